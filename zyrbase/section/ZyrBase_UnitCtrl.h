// CZyrBase_UnitCtrl: converts section, property and bar records in place from one unit setting
// to another. Lengths are divided by the length factor L, areas by L^2, second moments by L^4
// and so on; only the length and force indices of the two settings count. Every converter answers
// 1 when done and 0 when a unit is unknown (the record is then unchanged, except inside an
// array, where the elements before the failure stay converted).
#pragma once

#include "zyrbase/base/ZyrBaseUnit.h"
#include "zyrbase/platform/Export.h"
#include "zyrbase/section/ZyrBase_BarRecord.h"
#include "zyrbase/section/ZyrBase_SectRecord.h"

class ZYRBASE_API CZyrBase_UnitCtrl : public CZyrBaseUnit {
 public:
  CZyrBase_UnitCtrl();
  CZyrBase_UnitCtrl(const CZyrBase_UnitCtrl& other);
  CZyrBase_UnitCtrl& operator=(const CZyrBase_UnitCtrl& other);
  ~CZyrBase_UnitCtrl() override;

  // ---- Outline and section records ----
  int ConvertUnit_ZYR_GSEC_VERTEX(ZYR_GSEC_VERTEX& rec, T_ZYR_UNIT_INDEX src, T_ZYR_UNIT_INDEX tgt);
  int ConvertUnit_ZYR_GSEC_POLYGON(ZYR_GSEC_POLYGON& rec, T_ZYR_UNIT_INDEX src, T_ZYR_UNIT_INDEX tgt);
  int ConvertUnit_ZYR_GSEC_LINE(ZYR_GSEC_LINE& rec, T_ZYR_UNIT_INDEX src, T_ZYR_UNIT_INDEX tgt);
  int ConvertUnit_ZYR_GSEC_SHAPE_D(ZYR_GSEC_SHAPE_D& rec, T_ZYR_UNIT_INDEX src, T_ZYR_UNIT_INDEX tgt);

  // ---- Property records ----
  // Every field by its own power of length; dExtra and the principal-angle tangent keep theirs.
  int ConvertUnit_ZYR_SECT_STIFFNESS(ZYR_SECT_STIFFNESS& rec, T_ZYR_UNIT_INDEX src, T_ZYR_UNIT_INDEX tgt);
  int ConvertUnit_ZYR_SPSC_SECT_STIFFNESS(ZYR_SPSC_SECT_STIFFNESS& rec, T_ZYR_UNIT_INDEX src, T_ZYR_UNIT_INDEX tgt);
  // 0 also when the two coordinate lists differ in length.
  int ConvertUnit_ZYR_SPSC_COOR(ZYR_SPSC_COOR& rec, T_ZYR_UNIT_INDEX src, T_ZYR_UNIT_INDEX tgt);

  // ---- Bar records ----
  int ConvertUnit_ZYR_GSEC_MBAR_GEN(ZYR_GSEC_MBAR_GEN& rec, T_ZYR_UNIT_INDEX src, T_ZYR_UNIT_INDEX tgt);
  int ConvertUnit_ZYR_GSEC_MBAR_BEAM(ZYR_GSEC_MBAR_BEAM& rec, T_ZYR_UNIT_INDEX src, T_ZYR_UNIT_INDEX tgt);
  int ConvertUnit_ZYR_GSEC_HBAR_BEAM(ZYR_GSEC_HBAR_BEAM& rec, T_ZYR_UNIT_INDEX src, T_ZYR_UNIT_INDEX tgt);
  int ConvertUnit_ZYR_GSEC_STBAR_BEAM(ZYR_GSEC_STBAR_BEAM& rec, T_ZYR_UNIT_INDEX src, T_ZYR_UNIT_INDEX tgt);
  int ConvertUnit_ZYR_GSEC_REBAR_BEAM(ZYR_GSEC_REBAR_BEAM& rec, T_ZYR_UNIT_INDEX src, T_ZYR_UNIT_INDEX tgt);
  int ConvertUnit_ZYR_GSEC_MBAR_COLUMN(ZYR_GSEC_MBAR_COLUMN& rec, T_ZYR_UNIT_INDEX src, T_ZYR_UNIT_INDEX tgt);
  int ConvertUnit_ZYR_GSEC_STBAR_COLUMN(ZYR_GSEC_STBAR_COLUMN& rec, T_ZYR_UNIT_INDEX src, T_ZYR_UNIT_INDEX tgt);
  int ConvertUnit_ZYR_GSEC_REBAR_COLUMN(ZYR_GSEC_REBAR_COLUMN& rec, T_ZYR_UNIT_INDEX src, T_ZYR_UNIT_INDEX tgt);
  int ConvertUnit_ZYR_GSEC_MBAR_PSC(ZYR_GSEC_MBAR_PSC& rec, T_ZYR_UNIT_INDEX src, T_ZYR_UNIT_INDEX tgt);
  int ConvertUnit_ZYR_GSEC_SBAR_PSC(ZYR_GSEC_SBAR_PSC& rec, T_ZYR_UNIT_INDEX src, T_ZYR_UNIT_INDEX tgt);
  int ConvertUnit_ZYR_GSEC_REBAR_PSC(ZYR_GSEC_REBAR_PSC& rec, T_ZYR_UNIT_INDEX src, T_ZYR_UNIT_INDEX tgt);
};
