// Chart lookups on linear and logarithmic axes against hand-worked interpolations, and
// areas under charts against trapezoid sums worked out here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "zyrbase/math/ChartFunc.h"

namespace {

ZYR_CHART_POINTLIST_D makeChart(std::initializer_list<std::pair<double, double>> points, int logX = 0,
                                int logY = 0) {
  ZYR_CHART_POINTLIST_D chart;
  for (const auto& p : points) {
    ZYR_CHART_POINT point;
    point.x = p.first;
    point.y = p.second;
    chart.arPoint.Add(point);
  }
  chart.bLogX = logX;
  chart.bLogY = logY;
  return chart;
}

struct LookupCase {
  const char* what;
  double x;
  int mode;
  int expectedCode;
  double expectedY;  // 0 after a failed lookup
};

TEST(ChartFunc, LookupByXWithEveryExtensionMode) {
  const ZYR_CHART_POINTLIST_D chart = makeChart({{1, 10}, {2, 20}, {3, 30}});
  const LookupCase cases[] = {
      {"inside", 1.5, 0, 1, 15},
      {"at a shared point", 2, 0, 1, 20},
      {"at the first point", 1, 0, 1, 10},
      {"at the last point", 3, 0, 1, 30},
      {"below, no extension", 0.5, 0, -2, 0},
      {"above, no extension", 3.5, 0, -1, 0},
      {"below, linear", 0.5, 1, 1, 5},
      {"above, linear", 3.5, 1, 1, 35},
      {"below, linear first only", 0.5, 2, 1, 5},
      {"above, linear first only", 3.5, 2, -1, 0},
      {"below, linear last only", 0.5, 3, -2, 0},
      {"above, linear last only", 3.5, 3, 1, 35},
      {"below, constant", 0.5, 4, 1, 10},
      {"above, constant", 3.5, 4, 1, 30},
      {"below, constant first only", 0.5, 5, 1, 10},
      {"above, constant first only", 3.5, 5, -1, 0},
      {"below, constant last only", 0.5, 6, -2, 0},
      {"above, constant last only", 3.5, 6, 1, 30},
      {"unknown mode", 3.5, 7, -1, 0},
      {"negative mode", 0.5, -1, -2, 0},
      {"NaN", std::numeric_limits<double>::quiet_NaN(), 1, -2, 0},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.what);
    double y = -99;
    EXPECT_EQ(CChartFunc::Get_FindValue_X(chart, c.x, y, c.mode), c.expectedCode);
    EXPECT_DOUBLE_EQ(y, c.expectedY);
    ZYR_CHART_POINT point;
    EXPECT_EQ(CChartFunc::Get_FindValue_X(chart, c.x, point, c.mode), c.expectedCode);
    if (!std::isnan(c.x)) {
      EXPECT_DOUBLE_EQ(point.x, c.x);
    }
    EXPECT_DOUBLE_EQ(point.y, c.expectedY);
  }
}

TEST(ChartFunc, ExtensionFollowsPointOrderNotCoordinateSize) {
  // x falls from point to point: the first point is the one with x = 3.
  const ZYR_CHART_POINTLIST_D chart = makeChart({{3, 30}, {2, 20}, {1, 10}});
  double y = 0;
  EXPECT_EQ(CChartFunc::Get_FindValue_X(chart, 3.5, y, 2), 1);
  EXPECT_DOUBLE_EQ(y, 35);
  EXPECT_EQ(CChartFunc::Get_FindValue_X(chart, 0.5, y, 2), -2);
  EXPECT_EQ(CChartFunc::Get_FindValue_X(chart, 0.5, y, 3), 1);
  EXPECT_DOUBLE_EQ(y, 5);
  EXPECT_EQ(CChartFunc::Get_FindValue_X(chart, 4.0, y, 6), -1);
  EXPECT_EQ(CChartFunc::Get_FindValue_X(chart, 4.0, y, 5), 1);
  EXPECT_DOUBLE_EQ(y, 30);
}

TEST(ChartFunc, LookupByY) {
  const ZYR_CHART_POINTLIST_D chart = makeChart({{1, 10}, {2, 20}, {3, 30}});
  ZYR_CHART_POINT point;
  EXPECT_EQ(CChartFunc::Get_FindValue_Y(chart, 25, point, 0), 1);
  EXPECT_DOUBLE_EQ(point.x, 2.5);
  EXPECT_DOUBLE_EQ(point.y, 25);
  double x = 0;
  EXPECT_EQ(CChartFunc::Get_FindValue_Y(chart, 5, x, 1), 1);
  EXPECT_DOUBLE_EQ(x, 0.5);
  EXPECT_EQ(CChartFunc::Get_FindValue_Y(chart, 40, point, 0), -1);
  EXPECT_DOUBLE_EQ(point.x, 0);  // the preset (0, value)
  EXPECT_DOUBLE_EQ(point.y, 40);

  // A peaked chart: the first segment holding the value wins.
  const ZYR_CHART_POINTLIST_D peak = makeChart({{0, 0}, {10, 10}, {20, 0}});
  EXPECT_EQ(CChartFunc::Get_FindValue_Y(peak, 5, x, 0), 1);
  EXPECT_DOUBLE_EQ(x, 5);

  // Any axis other than 0 searches by y and still writes (x, y).
  EXPECT_EQ(CChartFunc::Get_FindValue(chart, 15, 2, point, 0), 1);
  EXPECT_DOUBLE_EQ(point.x, 1.5);
  EXPECT_DOUBLE_EQ(point.y, 15);
  EXPECT_EQ(CChartFunc::Get_FindValue(chart, 99, -1, point, 0), -1);
  EXPECT_DOUBLE_EQ(point.x, 0);
  EXPECT_DOUBLE_EQ(point.y, 99);
}

TEST(ChartFunc, LogarithmicAxesInterpolateInLogSpace) {
  struct Case {
    const char* what;
    ZYR_CHART_POINTLIST_D chart;
    double x;
    int mode;
    double expectedY;
  } const cases[] = {
      // log10 x runs 0 .. 1; sqrt(10) is halfway.
      {"log x", makeChart({{1, 10}, {10, 20}}, 1, 0), std::sqrt(10.0), 0, 15},
      {"log x, extended to 100", makeChart({{1, 10}, {10, 20}}, 1, 0), 100, 1, 30},
      // log10 y runs 0 .. 2 over x 0 .. 2: y = 10^x.
      {"log y", makeChart({{0, 1}, {2, 100}}, 0, 1), 1, 0, 10},
      {"log y, extended", makeChart({{0, 1}, {2, 100}}, 0, 1), 3, 1, 1000},
      // A straight line on log-log paper: y = x^2.
      {"log-log", makeChart({{1, 1}, {100, 10000}}, 1, 1), 10, 0, 100},
      {"log-log, extended", makeChart({{1, 1}, {100, 10000}}, 1, 1), 1000, 1, 1e6},
      {"log-log, constant", makeChart({{1, 1}, {100, 10000}}, 1, 1), 1000, 4, 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZYR_CHART_POINT point;
    EXPECT_EQ(CChartFunc::Get_FindValue_X(c.chart, c.x, point, c.mode), 1);
    EXPECT_NEAR(point.y, c.expectedY, 1e-12 * c.expectedY);
    EXPECT_NEAR(point.x, c.x, 1e-12 * c.x);
  }
  const ZYR_CHART_POINTLIST_D logX = makeChart({{1, 10}, {10, 20}}, 1, 0);
  double x = 0;
  EXPECT_EQ(CChartFunc::Get_FindValue_Y(logX, 15, x, 0), 1);
  EXPECT_NEAR(x, std::sqrt(10.0), 1e-12);
  // The caller's chart keeps its own coordinates.
  EXPECT_EQ(logX[0].x, 1);
  EXPECT_EQ(logX[1].x, 10);
}

TEST(ChartFunc, SharedPointsAndSteps) {
  // x = 1 ends the first segment and starts a step down: the earlier segment answers.
  const ZYR_CHART_POINTLIST_D chart = makeChart({{0, 0}, {1, 5}, {1, -3}, {2, 0}});
  double y = 0;
  EXPECT_EQ(CChartFunc::Get_FindValue_X(chart, 1, y, 0), 1);
  EXPECT_DOUBLE_EQ(y, 5);
  EXPECT_EQ(CChartFunc::Get_FindValue_X(chart, 1.5, y, 0), 1);
  EXPECT_DOUBLE_EQ(y, -1.5);

  // A step hit exactly: the ordinate of smaller magnitude, the later one on equal magnitudes.
  struct Case {
    double first, second, expected;
  } const steps[] = {{2, -5, 2}, {-5, 2, 2}, {7, -7, -7}, {-7, 7, 7}};
  for (const Case& c : steps) {
    const ZYR_CHART_POINTLIST_D step = makeChart({{0, c.first}, {0, c.second}, {1, 0}});
    EXPECT_EQ(CChartFunc::Get_FindValue_X(step, 0, y, 0), 1);
    EXPECT_DOUBLE_EQ(y, c.expected);
  }
}

TEST(ChartFunc, FewerThanTwoPointsFindNothing) {
  ZYR_CHART_POINTLIST_D chart;
  ZYR_CHART_POINT point;
  EXPECT_EQ(CChartFunc::Get_FindValue_X(chart, 2, point, 1), 0);
  EXPECT_EQ(point.x, 2);
  EXPECT_EQ(point.y, 0);
  chart = makeChart({{1, 1}});
  EXPECT_EQ(CChartFunc::Get_FindValue_Y(chart, 3, point, 4), 0);
  EXPECT_EQ(point.x, 0);
  EXPECT_EQ(point.y, 3);
  EXPECT_EQ(CChartFunc::Get_Area(chart, 0, 5, 0, 4), 0);
  EXPECT_EQ(CChartFunc::Get_Area(ZYR_CHART_POINTLIST_D(), 0, 5, 0, 4), 0);
}

TEST(ChartFunc, AreaHandWorked) {
  const ZYR_CHART_POINTLIST_D ramp = makeChart({{0, 0}, {10, 10}});
  EXPECT_DOUBLE_EQ(CChartFunc::Get_Area(ramp, 2, 4, 0, 0), 6);  // one segment spans it
  EXPECT_DOUBLE_EQ(CChartFunc::Get_Area(ramp, 4, 2, 0, 0), 6);
  EXPECT_DOUBLE_EQ(CChartFunc::Get_Area(ramp, 3, 3, 0, 1), 0);
  EXPECT_DOUBLE_EQ(CChartFunc::Get_Area(ramp, -5, 5, 0, 0), 12.5);
  EXPECT_DOUBLE_EQ(CChartFunc::Get_Area(ramp, -5, 5, 0, 1), 0);  // the extension adds -12.5
  EXPECT_DOUBLE_EQ(CChartFunc::Get_Area(ramp, 0, 10, 0, 0), 50);

  // Wholly beyond the chart with constant extension: width times the last ordinate.
  const ZYR_CHART_POINTLIST_D chart = makeChart({{1, 10}, {2, 20}, {3, 30}});
  EXPECT_DOUBLE_EQ(CChartFunc::Get_Area(chart, 5, 7, 0, 4), 60);
  EXPECT_DOUBLE_EQ(CChartFunc::Get_Area(chart, 7, 5, 0, 4), 60);

  // Against the y axis: x = 2y from y = 0 to 5.
  const ZYR_CHART_POINTLIST_D flat = makeChart({{0, 0}, {10, 5}});
  EXPECT_DOUBLE_EQ(CChartFunc::Get_Area(flat, 0, 5, 1, 0), 25);
  EXPECT_DOUBLE_EQ(CChartFunc::Get_Area(flat, 0, 10, 0, 0), 25);

  // Log y: the stored points make the trapezoids; looked-up ordinates are 10^(x/5).
  const ZYR_CHART_POINTLIST_D logY = makeChart({{0, 1}, {10, 100}}, 0, 1);
  EXPECT_DOUBLE_EQ(CChartFunc::Get_Area(logY, 0, 10, 0, 0), 505);
  EXPECT_NEAR(CChartFunc::Get_Area(logY, 0, 5, 0, 0), 27.5, 1e-12);
}

// The chart as a function of x, extended per mode (1 linear, 4 constant, 0 none: 0 outside).
double chartAt(const std::vector<double>& xs, const std::vector<double>& ys, double t, int mode) {
  const size_t n = xs.size();
  if (t < xs.front()) {
    if (mode == 4) return ys.front();
    if (mode == 1) return ys[0] + (ys[1] - ys[0]) / (xs[1] - xs[0]) * (t - xs[0]);
    return 0;
  }
  if (t > xs.back()) {
    if (mode == 4) return ys.back();
    if (mode == 1) return ys[n - 2] + (ys[n - 1] - ys[n - 2]) / (xs[n - 1] - xs[n - 2]) * (t - xs[n - 2]);
    return 0;
  }
  for (size_t i = 0; i + 1 < n; ++i)
    if (t <= xs[i + 1]) return ys[i] + (ys[i + 1] - ys[i]) / (xs[i + 1] - xs[i]) * (t - xs[i]);
  return ys.back();
}

// Trapezoids between every breakpoint in [lo, hi]: exact for a piecewise-linear function.
double trapezoidSum(const std::vector<double>& xs, const std::vector<double>& ys, double lo, double hi,
                    int mode) {
  std::vector<double> cuts{lo, hi};
  for (double x : xs)
    if (lo < x && x < hi) cuts.push_back(x);
  std::sort(cuts.begin(), cuts.end());
  double sum = 0;
  for (size_t i = 0; i + 1 < cuts.size(); ++i)
    sum += (cuts[i + 1] - cuts[i]) * (chartAt(xs, ys, cuts[i], mode) + chartAt(xs, ys, cuts[i + 1], mode)) / 2;
  return sum;
}

TEST(ChartFunc, AreaOfRandomChartsMatchesTheTrapezoidSum) {
  std::mt19937 rng(12);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int round = 0; round < 300; ++round) {
    const int n = 2 + int(rng() % 8);
    std::vector<double> xs, ys;
    double x = -20 + 10 * unit(rng);
    ZYR_CHART_POINTLIST_D chart;
    for (int i = 0; i < n; ++i) {
      x += 0.5 + 5 * unit(rng);
      xs.push_back(x);
      ys.push_back(-10 + 30 * unit(rng));
      ZYR_CHART_POINT p;
      p.x = xs.back();
      p.y = ys.back();
      chart.arPoint.Add(p);
    }
    const double span = xs.back() - xs.front();
    // Inside the chart every mode agrees; beyond it the extension decides.
    const double a = xs.front() + span * unit(rng), b = xs.front() + span * unit(rng);
    const double c = xs.front() - 10 + (span + 20) * unit(rng), d = xs.front() - 10 + (span + 20) * unit(rng);
    SCOPED_TRACE(round);
    for (int mode : {0, 1, 4}) {
      EXPECT_NEAR(CChartFunc::Get_Area(chart, a, b, 0, mode), trapezoidSum(xs, ys, std::min(a, b), std::max(a, b), mode),
                  1e-9 * (1 + span * 30));
    }
    for (int mode : {1, 4}) {
      EXPECT_NEAR(CChartFunc::Get_Area(chart, c, d, 0, mode), trapezoidSum(xs, ys, std::min(c, d), std::max(c, d), mode),
                  1e-9 * (1 + (span + 20) * 400));
    }
  }
}

}  // namespace
