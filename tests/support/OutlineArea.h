// Areas of outline polygons by the shoelace formula, for tests that check drawn outlines
// against areas worked by hand or by the property calculators.
#pragma once

#include "zyrbase/section/ZyrBase_SectRecord.h"

namespace zyrtest {

// Signed area: positive for a counter-clockwise polygon.
double signedArea(const ZYR_GSEC_POLYGON& poly);
// Outer polygons minus inner ones, whatever their orientations.
double shoelace(const CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& out,
                const CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& in);

}  // namespace zyrtest
