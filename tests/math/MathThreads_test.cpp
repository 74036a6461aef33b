// The stateless math families called from several threads at once: vector and plane basics,
// rotations, 2D outline tests and offsets, arcs, volumes, comparators, sorts and chart lookups
// give on every thread the bits they give alone.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "tests/support/ThreadsSupport.h"
#include "zyrbase/math/ChartFunc.h"
#include "zyrbase/math/CompFunc.h"
#include "zyrbase/math/MathFunc.h"
#include "zyrbase/math/Qsort.h"
#include "zyrbase/math/math_lib.h"

namespace {

using zyrtest::ExpectSameOnThreads;
using zyrtest::Trace;
using zyrtest::TracedCall;

// A star outline of n points whose radius alternates, turned by `turn` radians.
std::vector<std::array<double, 2>> star(int n, double r0, double r1, double turn) {
  // Vertices run counter-clockwise in steps of 2 pi / n, even ones at r0 and odd ones at r1. An
  // odd n would put r0 at both ends of the closing edge, so callers pass even counts.
  std::vector<std::array<double, 2>> p(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double a = turn + 2.0 * M_PI * i / n;
    const double r = (i % 2) ? r1 : r0;
    p[static_cast<size_t>(i)] = {r * std::cos(a), r * std::sin(a)};
  }
  return p;
}

TEST(MathThreads, MathFuncGivesTheSerialBitsOnEveryThread) {
  std::vector<TracedCall> calls;
  for (int s = 0; s < 8; ++s) {
    // k runs from 0.37 to 6.74: never 0, and 0.1 * k stays below 1, within the domain of the arc
    // cosine.
    const double k = 0.37 + 0.91 * s;
    // k is captured by value because the calls run after the loop, when a reference to it would
    // dangle.
    calls.push_back([k](Trace& t) {
      const double a[3] = {k, 2.0 - k, 0.5 * k}, b[3] = {1.0, k, -k}, c[3] = {-k, 0.25, 3.0};
      double n[3], u[3], cross[4];
      CMathFunc::mathNormal(a, b, c, n);
      CMathFunc::mathVecCross(a, b, cross);
      // The call and the outputs it fills share one chain, which relies on C++17 evaluating the
      // left operand of << before the right. The call has to stay to the left of its outputs.
      t << CMathFunc::mathNormalize(a, u) << u[0] << u[1] << u[2] << n[0] << n[1] << n[2] << cross[0];
      t << CMathFunc::mathCrossAngleNormalizeWithSign(a, b) << CMathFunc::mathArea(a, b, c);
      t << CMathFunc::GetAngle(0, 0, k, -1.0, 1) << CMathFunc::mathSin(k) << CMathFunc::mathAcos(0.1 * k);
      double x = k, y = 1.0, z = -2.0;
      CMathFunc::mathRotate(17.0 * k, 0.3, 0.4, 1.0, 1.0, 0.0, 1.0, x, y, z);
      t << x << y << z;
      double pa, pb, pc, pd;
      t << CMathFunc::mathPlaneEquation(a, b, c, pa, pb, pc, pd) << pa << pb << pc << pd;
      double fx, fy, fz, tt;
      CMathFunc::mathPLCrossPoint(0, 0, 0, 1, k, 0.5, 3, 2, 1, fx, fy, fz, tt);
      t << fx << fy << fz << tt << CMathFunc::mathDistanceToLine(a, b, c);
      double m[3][3] = {{1, 0, 0}, {0, std::cos(k), -std::sin(k)}, {0, std::sin(k), std::cos(k)}};
      double gx = 1.0, gy = k, gz = 2.0;
      CMathFunc::mathGCS2UCS(gx, gy, gz, m);
      t << gx << gy << gz;
      // out is traced whatever status comes back, so it starts at zero to give a call that leaves
      // it alone defined values to record.
      double ps[3] = {2.0 * k, 1.0, 0.5}, out[3] = {0, 0, 0};
      t << static_cast<int>(CMathFunc::project_on_sphere_normal(ps, 1.5, 1e-9, out)) << out[0] << out[1] << out[2];
    });
    calls.push_back([k, s](Trace& t) {
      auto p = star(10 + 2 * s, 3.0 + k, 1.0, 0.1 * k);
      const int n = static_cast<int>(p.size());
      // poly views p's own storage as rows of two doubles. The offset below rewrites p in place,
      // so the inside, centroid and overlap queries have to come before it to see the original
      // star.
      const auto* poly = reinterpret_cast<const double(*)[2]>(p.data());
      const int rot = CMathFunc::GetRotationType(n, poly);
      t << rot;
      // Eleven points on the line y = 0.3x, from x = -4 to 3.5, passing close to the star's
      // centre.
      for (double x = -4.0; x <= 4.0; x += 0.75) {
        const double q[2] = {x, 0.3 * x};
        t << CMathFunc::mathIsInsidePoint2D(q, n, poly, 1);
      }
      std::vector<double> xs, ys;
      for (auto& v : p) xs.push_back(v[0]), ys.push_back(v[1]);
      double cx, cy, area;
      t << CMathFunc::mathPolyCentroid(n, xs.data(), ys.data(), cx, cy, area) << cx << cy << area;
      t << CMathFunc::mathArea2d(n, xs.data(), ys.data());
      auto q = star(8, 2.0, 2.5, 0.3);
      t << CMathFunc::IsOverLap_Polyline(n, poly, 8, reinterpret_cast<const double(*)[2]>(q.data()));
      // A negative distance shrinks the outline. The orientation found above is passed in, where 0
      // would leave it to be worked out.
      t << CMathFunc::mathOffsetOfPolyline(-0.2, n, reinterpret_cast<double(*)[2]>(p.data()), rot);
      for (auto& v : p) t << v[0] << v[1];
      const double p1[2] = {0, 0}, p2[2] = {k, 1.0 + k}, p3[2] = {2.0 * k + 1.0, 0.0};
      double centre[2], radius, start, sweep, rise;
      t << CMathFunc::mathArcForm3Point(p1, p2, p3, centre, radius, start, sweep, rise);
      t << centre[0] << centre[1] << radius << start << sweep << rise;
      const double chord[2][2] = {{0, 0}, {2.0 + k, 1.0}};
      // centre is reused here, so the arc's centre has to be traced before this line.
      t << CMathFunc::GetBulge(chord, 3.0 + k, 1) << CMathFunc::GetCenter_Bulge(chord, 0.4, centre) << centre[0];
      const double box[8][3] = {{0, 0, 0}, {k, 0, 0}, {k, 1, 0}, {0, 1, 0}, {0, 0, 2}, {k, 0, 2}, {k, 1, 2}, {0, 1, 2}};
      t << CMathFunc::mathVolume(8, box);
      double vc[3], vol;
      const double block[4][3] = {{0, 0, 0}, {3.0, 0, 0.5 * k}, {3.0, 2.0, k}, {0, 2.0, 0.1}};
      t << CMathFunc::Get_VolmCenter(vc, vol, 4, block, 1) << vc[0] << vc[1] << vc[2] << vol;
    });
    calls.push_back([k](Trace& t) {
      const double ax[3] = {std::cos(k), std::sin(k), 0}, ay[3] = {-std::sin(k), std::cos(k), 0}, az[3] = {0, 0, 1};
      double pts[3][3] = {{1, 2, 3}, {k, -1, 0.5}, {0, 0, k}};
      CMathFunc::mathTranUCS(ax, ay, az, 3, pts);
      for (auto& p : pts) t << p[0] << p[1] << p[2];
      const double p[3] = {2.0, k, 1.0}, a[3] = {0, 0, 0}, b[3] = {0, 0, 5}, ref[3] = {1, 0, 0};
      double cyl[3];
      CMathFunc::mathConvertToCylinderCoordi(p, cyl, a, b, ref);
      t << cyl[0] << cyl[1] << cyl[2];
      const double A[3] = {0, 0, 0}, B[3] = {1, k, 0}, C[3] = {3, 0.5, 0}, v[3] = {0, 1, 0};
      // The four projections share out without a reset. A call that writes nothing records what
      // the one before it left, so their order is part of the expected trace.
      double out[3] = {0, 0, 0};
      t << static_cast<int>(CMathFunc::project_on_quad_curve_normal(A, B, C, p, 1e-9, out)) << out[0] << out[1];
      t << static_cast<int>(CMathFunc::project_on_quad_curve_vector(A, B, C, p, v, 1e-9, out)) << out[0] << out[1];
      t << static_cast<int>(CMathFunc::project_on_cone_vector(p, v, 2.0, 1.0, 3.0, 1e-9, out)) << out[2];
      t << static_cast<int>(CMathFunc::project_on_plane_vector(p, v, A, B, ref, 1e-9, out)) << out[0];
      // The directions (k, 1) and (-1, 2k) have cross product 2k^2 + 1, so the lines are never
      // parallel. They meet inside both segments: for k = 0.37 at about (0.215, 0.581).
      const double line1[2][2] = {{0, 0}, {k, 1}}, line2[2][2] = {{1, 0}, {0, 2 * k}};
      double cross[2] = {0, 0};
      t << CMathFunc::mathLineLineCross2D(line1, line2, cross) << cross[0] << cross[1];
      const double u[2] = {k, 1.0}, w[2] = {-1.0, k};
      double unit[2];
      t << CMathFunc::mathCross2D(u, w) << CMathFunc::mathNormalize2D(u, unit) << unit[0] << unit[1];
      t << CMathFunc::mathCrossAngle2DSign(1.0, 0.0, std::cos(k), std::sin(k));
      t << CMathFunc::mathInterpolate(1.0, 2.0, 3.0, 5.0, 0.3 * k, 0.7) << CMathFunc::RealToInt(k * 3.0, 1e-6);
      // A vector with no direction. nz starts at -1 so that the trace shows whether the function
      // wrote to it.
      double zero[3] = {0, 0, 0}, nz[3] = {-1, -1, -1};
      t << CMathFunc::mathNormalize(zero, nz) << nz[0];
    });
  }
  ExpectSameOnThreads(calls);
}

TEST(MathThreads, MathLibGivesTheSerialBitsOnEveryThread) {
  std::vector<TracedCall> calls;
  for (int s = 0; s < 8; ++s) {
    const double k = 0.29 + 0.77 * s;
    calls.push_back([k](Trace& t) {
      double m[3][3], inv[3][3], e[3];
      math_lib::rotation_matrix_from_euler_angle(m, k, 0.5 * k, -k);
      math_lib::inverse_matrix_3x3(m, inv);
      math_lib::euler_angle_from_rotation_matrix(m, e[0], e[1], e[2]);
      for (auto& row : inv) t << row[0] << row[1] << row[2];
      t << e[0] << e[1] << e[2];
      const double a[3] = {k, 1, 2}, b[3] = {-1, k, 0.5};
      double u[3], v[3], p[3] = {1.0, 2.0, k};
      // a and b are never parallel, and their dot product is 1 for every k, so b always has a part
      // along a for the orthogonalisation to remove.
      math_lib::gram_schmidt_orthonormal_basis_3d(a, b, u, v);
      // The angle is in degrees, about the axis from a to b, so p turns in place by roughly 0.09
      // to 1.7 degrees.
      math_lib::rotate_about_general_axis_3d(p, a, b, 0.3 * k);
      t << u[0] << u[1] << u[2] << v[0] << v[1] << v[2] << p[0] << p[1] << p[2];
      t << math_lib::angle_3d(a, b) << math_lib::angle_2d(1.0, k, -k, 0.5);
      // k stays below 6, so the argument is 5 to 10, and 10! = 3628800 fits a 32-bit int.
      t << math_lib::factorial(5 + static_cast<int>(k));
      t << math_lib::round_off(k * 10.5) << static_cast<int>(math_lib::is_on_line_2d(0, 0, 2, 2 * k, 1, k, 1e-9));
    });
  }
  ExpectSameOnThreads(calls);
}

TEST(MathThreads, ComparatorsAndSortsGiveTheSerialOrderOnEveryThread) {
  std::vector<TracedCall> calls;
  for (int s = 0; s < 8; ++s) {
    calls.push_back([s](Trace& t) {
      // A fixed pseudo-random sequence per call, from a local generator.
      unsigned state = 12345u + 977u * static_cast<unsigned>(s);
      // Unsigned arithmetic wraps by definition, so each thread draws the same numbers. The state
      // is local to the call, unlike that of std::rand. Every draw advances it, so reordering the
      // draws changes all later data.
      auto next = [&state] { return state = state * 1103515245u + 12345u; };
      std::vector<double> d(300);
      std::vector<int> idx(300), iv(300);
      std::vector<CString> strs(60);
      std::vector<UINT> sidx(60);
      for (size_t i = 0; i < d.size(); ++i) {
        d[i] = static_cast<double>(next() % 1000) / 7.0;
        // 300 draws from 50 values guarantee duplicates, so the sort has to cope with runs of
        // equal keys.
        iv[i] = static_cast<int>(next() % 50);
        idx[i] = static_cast<int>(i);
      }
      for (size_t i = 0; i < strs.size(); ++i) {
        strs[i].Format("n%u", next() % 97);
        sidx[i] = static_cast<UINT>(i);
      }
      CQSortD::QSortDblWithIndex(idx.data(), d.data(), d.size());
      CQSortD::QSortInt(iv.data(), iv.size());
      CQSortD::QSortStringWithIndex(sidx.data(), strs.data(), strs.size());
      std::vector<UINT> keys(80);
      std::vector<std::int64_t> wide(80);
      for (size_t i = 0; i < keys.size(); ++i) {
        keys[i] = next();
        // The product reaches about 4.2e12 and 2^40 is about 1.1e12, so values of both signs
        // beyond 32 bits occur. They stay below 2^53, which keeps the cast to double in the trace
        // exact.
        wide[i] = static_cast<std::int64_t>(next()) * 977 - (1ll << 40);
      }
      CQSortD::QSortKey20Serial12(keys.data(), keys.size());
      CQSortD::QSortInt64(wide.data(), wide.size());
      for (size_t i = 0; i < keys.size(); ++i) t << keys[i] << static_cast<double>(wide[i]);
      for (size_t i = 0; i < d.size(); ++i) t << d[i] << idx[i] << iv[i];
      for (size_t i = 0; i < strs.size(); ++i) t << std::string(strs[i].str()) << sidx[i];
      // The descending sort works on a copy, leaving d ascending for the lookups below.
      std::vector<double> e = d;
      std::qsort(e.data(), e.size(), sizeof(double), CCompFunc::doubleDesc);
      for (double v : e) t << v;
      // 33.3 is 233.1 / 7, between the possible values 233 / 7 and 234 / 7, so no element equals
      // the key and the nearest one has to be chosen by distance.
      const double key = 33.3;
      t << CCompFunc::FindNearest(&key, d.data(), d.size(), sizeof(double), CCompFunc::doubleDist);
      // Neighbours in the sorted d are either equal or at least 1/7 apart, far more than the
      // tolerance.
      t << CCompFunc::CompRealTol(d[3], d[4], 1e-3) << CCompFunc::SafeCompDouble(d[7], d[8]);
    });
  }
  ExpectSameOnThreads(calls);
}

TEST(MathThreads, ChartLookupsGiveTheSerialValuesOnEveryThread) {
  std::vector<ZYR_CHART_POINTLIST_D> charts(4);
  for (int c = 0; c < 4; ++c) {
    // The two bits of c give the four axis pairings: c = 0 is linear in both, 1 logarithmic in x,
    // 2 in y and 3 in both.
    charts[static_cast<size_t>(c)].bLogX = c & 1;
    charts[static_cast<size_t>(c)].bLogY = (c >> 1) & 1;
    for (int i = 1; i <= 12; ++i) {
      ZYR_CHART_POINT p;
      p.x = i * (1.0 + 0.3 * c);
      // i starts at 1, so x and y are positive, as logarithmic axes need. y falls along the chart,
      // except that for c = 3 it rises at the end from about 12.643 to 12.667, so a y in that band
      // occurs twice.
      p.y = 100.0 / (i + c) + 0.5 * i;
      charts[static_cast<size_t>(c)].arPoint.Add(p);
    }
  }
  std::vector<TracedCall> calls;
  for (int c = 0; c < 4; ++c) {
    // All threads read the same chart objects. The reference captured below stays valid because
    // charts is not resized after filling and outlives the run.
    const ZYR_CHART_POINTLIST_D& chart = charts[static_cast<size_t>(c)];
    calls.push_back([&chart](Trace& t) {
      for (int mode = 0; mode <= 6; ++mode) {
        // The sweep starts below the first x of every chart and passes the last x of chart 0,
        // which is 12, so lookups off the ends are traced too. The y queries likewise start at
        // 3.4, under every curve.
        for (double x = 0.5; x < 20.0; x += 1.3) {
          ZYR_CHART_POINT r;
          t << CChartFunc::Get_FindValue_X(chart, x, r, mode) << r.x << r.y;
          t << CChartFunc::Get_FindValue_Y(chart, 0.8 * x + 3.0, r, mode) << r.x << r.y;
        }
        t << CChartFunc::Get_Area(chart, 1.5, 11.0, 0, mode) << CChartFunc::Get_Area(chart, 4.0, 9.0, 1, mode);
      }
    });
  }
  ExpectSameOnThreads(calls);
}

}  // namespace
