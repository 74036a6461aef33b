// Thin-walled sections given as plate lines: area, centroid, moments of inertia, extreme
// fibres, stress-check points and torsion (open plates plus multi-cell closed flows).
//
// The owner CLineSectOwner holds the host's outline polygons, plate lines, flat cell list and
// the property record; CalcLineSection builds a working model (T_SECTION) from them, analyses
// it and writes the results back. Outline x is the record's y axis, outline y its z axis.
#pragma once

#include <vector>

#include "zyrbase/platform/CArray.h"
#include "zyrbase/platform/Export.h"
#include "zyrbase/section/ZyrBase_SectRecord.h"

// One outline vertex.
struct T_POINT {
  double x = 0.0;
  double y = 0.0;
};

// One plate line: consecutive points form its segments.
struct T_CURVE {
  std::vector<int> point_index;
  int align = 1;  // 1 centred, 2 left of first -> second point, 3 right
  double thickness = 0.0;
  bool has_effective_thickness = false;
  double effective_thickness = 0.0;
  double torsion_stress = 0.0;  // shear stress per unit torque, written by the analysis
  double line_value = 0.0;      // carried through unchanged
  int cell_count = 0;           // 0 open plate, 1 cell wall, 2 wall shared by two cells
};

// One closed cell: signed curve indices along its boundary (-k runs curve k backwards).
// Curve 0 has no negative form; its direction in the loop follows from its joints.
struct T_CELL {
  std::vector<int> curve_index;
};

// A design group: the area of the merged curves is lumped onto the design curves.
struct T_DESIGN {
  std::vector<int> merged_curve_index;
  std::vector<int> design_curve_index;
};

// Results; the two shear areas are never computed and stay 0.
struct T_RESULT {
  double centroid_x = 0.0;
  double centroid_y = 0.0;
  double area = 0.0;
  double shear_area_x = 0.0;
  double shear_area_y = 0.0;
  double inertia_x = 0.0;  // about the horizontal centroidal axis
  double inertia_y = 0.0;  // about the vertical centroidal axis
  double product = 0.0;
  double torsion = 0.0;
  double fibre_px = 0.0;
  double fibre_mx = 0.0;
  double fibre_py = 0.0;
  double fibre_my = 0.0;
};

struct T_SECTION {
  std::vector<T_POINT> points;
  std::vector<T_CURVE> curves;
  std::vector<T_CELL> cells;
  std::vector<T_DESIGN> designs[4];
  T_RESULT result;
};

// The owner of a line section: exactly the five members the analysis reads and writes.
class ZYRBASE_API CLineSectOwner {
 public:
  // Only the first polygon is used: the plate lines index its vertices.
  CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&> arPolygon;
  // dReserved[0] is carried through, dReserved[1] receives the torsion stress per unit torque.
  CArray<ZYR_GSEC_LINE, ZYR_GSEC_LINE&> arLine;
  // Flat cell list: a count n, then n signed line indices, then the next count, ...
  CArray<int, int> arCell;
  ZYR_SECT_STIFFNESS SectProp;
  // Centroid measured from the lower-left corner of the first polygon's bounding box.
  double dCentroid[2] = {0.0, 0.0};

  // 1 done; 0 refused (no outline, a vertex or thickness not finite, a negative thickness, a
  // line or cell index out of range, a truncated cell list, a cell without lines, no area, a
  // cell wall without thickness, stresses that overflow), nothing written.
  int CalcLineSection();
};

// Fills the result and the curves' torsion stresses; false when the section cannot be
// analysed (a point or thickness not finite, a negative thickness, indices out of range, no
// area, a cell wall of no thickness, a singular cell system, stresses or moments that overflow).
ZYRBASE_API bool AnalyzeSection(T_SECTION& section);
// Four stress-check points (up-left, up-right, down-right, down-left) as offsets from the
// centroid (cx, cy), which is measured from the lower-left corner of the first polygon.
ZYRBASE_API int CalcStressPoints(const CLineSectOwner& owner, double cx, double cy, double points[4][2]);
// Lumps each design group's merged area onto its design curves (effective thickness).
ZYRBASE_API int ApplyDesignThickness(T_SECTION& section);
// Plate area of a curve with its nominal thickness.
ZYRBASE_API double GetCurveArea(const T_SECTION& section, const T_CURVE& curve);
// True when the curve index is a design curve of some design group.
ZYRBASE_API bool IsDesignCurve(const T_SECTION& section, int curveIndex);
// Integral of the squared coordinate over a triangle: area (a^2 + b^2 + d^2 + 9c^2) / 12, with
// a, b, d the vertex coordinates and c the centroid's.
ZYRBASE_API double TriangleSecondMoment(double area, double c, double a, double b, double d);
// Integral of x y over a triangle with centroid c and vertices p1, p2, p3.
ZYRBASE_API double TriangleProductMoment(double area, const double* c, const double* p1, const double* p2,
                                         const double* p3);
