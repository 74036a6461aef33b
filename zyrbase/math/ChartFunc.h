// Chart curves: polylines whose x axis, y axis or both may be logarithmic (base 10), read by
// linear interpolation between neighbouring points (in the logarithmic space of a log axis),
// with optional extension beyond the first and last points, and the area under a chart.
#pragma once

#include "zyrbase/platform/CArray.h"
#include "zyrbase/platform/Export.h"

// One point of a chart.
struct ZYR_CHART_POINT {
  double x;
  double y;

  ZYR_CHART_POINT() { Initialize(); }
  ZYR_CHART_POINT(const ZYR_CHART_POINT& other) = default;
  ZYR_CHART_POINT& operator=(const ZYR_CHART_POINT& other) = default;
  void Initialize() {
    x = 0.0;
    y = 0.0;
  }
};

// A chart: its points in polyline order (never sorted; need not be monotonic) and its axes.
struct ZYR_CHART_POINTLIST_D {
  CArray<ZYR_CHART_POINT, const ZYR_CHART_POINT&> arPoint;
  int bLogX;  // non-zero: logarithmic x axis
  int bLogY;  // non-zero: logarithmic y axis

  ZYR_CHART_POINTLIST_D() { Initialize(); }
  ZYR_CHART_POINTLIST_D(const ZYR_CHART_POINTLIST_D& other) = default;
  ZYR_CHART_POINTLIST_D& operator=(const ZYR_CHART_POINTLIST_D& other) = default;
  void Initialize() {
    arPoint.RemoveAll();
    bLogX = 0;
    bLogY = 0;
  }
  ZYR_CHART_POINT& operator[](int index) { return arPoint[index]; }
  const ZYR_CHART_POINT& operator[](int index) const { return arPoint[index]; }
};

class ZYRBASE_API CChartFunc {
 public:
  CChartFunc();
  CChartFunc(const CChartFunc& other);
  virtual ~CChartFunc();
  CChartFunc& operator=(const CChartFunc& other);

  // Extension modes beyond the first / last point in polyline order:
  // 0 none; 1 linear both; 2 linear first only; 3 linear last only; 4 constant both;
  // 5 constant first only; 6 constant last only; any other value none.

  // Looks up value along the search axis (0: by x, giving y; any other: by y, giving x) and
  // writes the point (x, y). Answers 1 found, 0 for fewer than two points, -1 above the
  // chart, -2 below it (or a value that compares with nothing). On failure result holds
  // (value, 0) when searching by x, (0, value) when searching by y.
  static int Get_FindValue(const ZYR_CHART_POINTLIST_D& chart, double value, int axis,
                           ZYR_CHART_POINT& result, int mode);
  static int Get_FindValue_X(const ZYR_CHART_POINTLIST_D& chart, double x, ZYR_CHART_POINT& result,
                             int mode);
  static int Get_FindValue_Y(const ZYR_CHART_POINTLIST_D& chart, double y, ZYR_CHART_POINT& result,
                             int mode);
  // The found coordinate alone; 0 after a failed lookup.
  static int Get_FindValue_X(const ZYR_CHART_POINTLIST_D& chart, double x, double& y, int mode);
  static int Get_FindValue_Y(const ZYR_CHART_POINTLIST_D& chart, double y, double& x, int mode);

  // Area under the chart between the abscissas a and b (in either order), by trapezoids on
  // the stored points; with swap non-zero the chart is read with x and y exchanged. Ordinates
  // at a, b and the chart's ends come from the lookup with the given mode, 0 where it fails.
  static double Get_Area(const ZYR_CHART_POINTLIST_D& chart, double a, double b, int swap,
                         int mode);
};
