// Chart-curve lookup and the area under a chart.
#include "zyrbase/math/ChartFunc.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Interpolated other coordinate at search coordinate v on the line through (s0, f0), (s1, f1).
double alongSegment(double s0, double s1, double f0, double f1, double v) {
  return f0 + (f1 - f0) / (s1 - s0) * (v - s0);
}

bool extendsFirst(int mode) { return mode == 1 || mode == 2 || mode == 4 || mode == 5; }
bool extendsLast(int mode) { return mode == 1 || mode == 3 || mode == 4 || mode == 6; }
bool extendsLinearly(int mode) { return mode >= 1 && mode <= 3; }

}  // namespace

CChartFunc::CChartFunc() {}
CChartFunc::CChartFunc(const CChartFunc&) {}
CChartFunc::~CChartFunc() {}
CChartFunc& CChartFunc::operator=(const CChartFunc&) { return *this; }

int CChartFunc::Get_FindValue(const ZYR_CHART_POINTLIST_D& chart, double value, int axis,
                              ZYR_CHART_POINT& result, int mode) {
  // Every axis other than 0 searches by y, and the result is always written as (x, y).
  const bool byX = axis == 0;
  result.x = byX ? value : 0.0;
  result.y = byX ? 0.0 : value;

  const int n = chart.arPoint.GetSize();
  if (n < 2) return 0;

  // The search coordinate s and the other coordinate f of every point, in the space of the
  // axes (logarithmic where flagged); the caller's chart stays as it is.
  std::vector<double> s(static_cast<size_t>(n)), f(static_cast<size_t>(n));
  double v = value;
  if (byX ? chart.bLogX : chart.bLogY) v = std::log10(v);
  for (int i = 0; i < n; ++i) {
    double x = chart.arPoint[i].x;
    double y = chart.arPoint[i].y;
    if (chart.bLogX) x = std::log10(x);
    if (chart.bLogY) y = std::log10(y);
    s[size_t(i)] = byX ? x : y;
    f[size_t(i)] = byX ? y : x;
  }

  auto write = [&](double other) {
    double x = byX ? v : other;
    double y = byX ? other : v;
    if (chart.bLogX) x = std::pow(10.0, x);
    if (chart.bLogY) y = std::pow(10.0, y);
    result.x = x;
    result.y = y;
    return 1;
  };

  double maxS = s[0];
  for (int i = 0; i + 1 < n; ++i) {
    const double s0 = s[size_t(i)], s1 = s[size_t(i) + 1];
    const double f0 = f[size_t(i)], f1 = f[size_t(i) + 1];
    maxS = std::max(maxS, std::max(s0, s1));
    if (std::min(s0, s1) <= v && v <= std::max(s0, s1)) {
      // The first segment that holds v; on a step, the ordinate of smaller magnitude.
      if (s0 == s1) return write(std::fabs(f0) < std::fabs(f1) ? f0 : f1);
      return write(alongSegment(s0, s1, f0, f1, v));
    }
  }
  // The points after the last segment visited do not change the maximum: all were visited.
  const int beyondCode = v > maxS ? -1 : -2;
  if (mode == 0) return beyondCode;

  // Beyond the first point (in polyline order), on the far side from the second.
  {
    const double s0 = s[0], s1 = s[1], f0 = f[0], f1 = f[1];
    if ((s1 - s0) * (s1 - v) > 0 && extendsFirst(mode))
      return write(extendsLinearly(mode) ? alongSegment(s0, s1, f0, f1, v) : f0);
  }
  // Beyond the last point, on the far side from the one before it.
  {
    const size_t last = size_t(n) - 1;
    const double s0 = s[last - 1], s1 = s[last], f0 = f[last - 1], f1 = f[last];
    if ((s0 - s1) * (s0 - v) > 0 && extendsLast(mode))
      return write(extendsLinearly(mode) ? alongSegment(s0, s1, f0, f1, v) : f1);
  }
  return beyondCode;
}

int CChartFunc::Get_FindValue_X(const ZYR_CHART_POINTLIST_D& chart, double x,
                                ZYR_CHART_POINT& result, int mode) {
  return Get_FindValue(chart, x, 0, result, mode);
}

int CChartFunc::Get_FindValue_Y(const ZYR_CHART_POINTLIST_D& chart, double y,
                                ZYR_CHART_POINT& result, int mode) {
  return Get_FindValue(chart, y, 1, result, mode);
}

int CChartFunc::Get_FindValue_X(const ZYR_CHART_POINTLIST_D& chart, double x, double& y, int mode) {
  ZYR_CHART_POINT point;
  const int found = Get_FindValue(chart, x, 0, point, mode);
  y = point.y;
  return found;
}

int CChartFunc::Get_FindValue_Y(const ZYR_CHART_POINTLIST_D& chart, double y, double& x, int mode) {
  ZYR_CHART_POINT point;
  const int found = Get_FindValue(chart, y, 1, point, mode);
  x = point.x;
  return found;
}

double CChartFunc::Get_Area(const ZYR_CHART_POINTLIST_D& chart, double a, double b, int swap,
                            int mode) {
  const int n = chart.arPoint.GetSize();
  if (n == 0) return 0.0;

  ZYR_CHART_POINTLIST_D c;
  if (!swap) {
    c = chart;
  } else {
    // Read against the y axis: every point and the axis flags exchanged.
    c.arPoint.SetSize(n);
    for (int i = 0; i < n; ++i) {
      c.arPoint[i].x = chart.arPoint[i].y;
      c.arPoint[i].y = chart.arPoint[i].x;
    }
    c.bLogX = chart.bLogY;
    c.bLogY = chart.bLogX;
  }

  const double lo = std::min(a, b), hi = std::max(a, b);
  auto ordinateAt = [&c, mode](double t) {
    double y = 0.0;
    Get_FindValue_X(c, t, y, mode);
    return y;
  };

  double sum = 0.0, minX = 0.0, maxX = 0.0;
  for (int i = 0; i + 1 < n; ++i) {
    const ZYR_CHART_POINT& p = c.arPoint[i];
    const ZYR_CHART_POINT& q = c.arPoint[i + 1];
    // L the end with the smaller x, U the other (on equal x, U is the segment's first point).
    const ZYR_CHART_POINT& lower = q.x > p.x ? p : q;
    const ZYR_CHART_POINT& upper = q.x > p.x ? q : p;
    if (i == 0) {
      minX = lower.x;
      maxX = upper.x;
    } else {
      minX = std::min(minX, lower.x);
      maxX = std::max(maxX, upper.x);
    }
    if (lo <= lower.x && upper.x <= hi) {
      sum += (upper.x - lower.x) * (lower.y + upper.y) / 2;
    } else if (upper.x <= lo || lower.x >= hi) {
      // no overlap
    } else if (lower.x <= lo && hi <= upper.x) {
      // One segment spans the whole interval.
      return (hi - lo) * (ordinateAt(lo) + ordinateAt(hi)) / 2;
    } else if (lower.x <= lo && lo <= upper.x) {
      sum += (upper.x - lo) * (ordinateAt(lo) + upper.y) / 2;
    } else if (lower.x <= hi && hi <= upper.x) {
      sum += (hi - lower.x) * (lower.y + ordinateAt(hi)) / 2;
    }
  }

  // An interval wholly outside the chart (touching counts) is one trapezoid of looked-up ends.
  if (lo >= maxX || minX >= hi) return (hi - lo) * (ordinateAt(lo) + ordinateAt(hi)) / 2;
  // Parts of the interval beyond the chart's ends.
  if (minX > lo) sum += (minX - lo) * (ordinateAt(lo) + ordinateAt(minX)) / 2;
  if (hi > maxX) sum += (hi - maxX) * (ordinateAt(maxX) + ordinateAt(hi)) / 2;
  return sum;
}
