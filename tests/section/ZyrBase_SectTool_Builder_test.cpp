// Polygon builders of the section outlines: vertex order of the straight-sided builders, the
// arcs of the filleted channel, H and lipped channel against their formulas, clamps of radii
// and steps, circles and tracks, the trough rib and the stiffened box and pipe.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "tests/support/OutlineArea.h"
#include "tests/support/TestSupport.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

using T = CZyrBase_SectTool;
using zyrtest::crossesItself;
using XY = std::vector<std::pair<double, double>>;
const double kPi = 4 * std::atan(1.0);

XY coords(const ZYR_GSEC_POLYGON& p) {
  XY out;
  for (int i = 0; i < p.arVertex.GetSize(); ++i) out.push_back({p.arVertex[i].dX, p.arVertex[i].dY});
  return out;
}

void expectNear(const XY& got, const XY& want, double tol) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].first, want[i].first, tol) << "vertex " << i;
    EXPECT_NEAR(got[i].second, want[i].second, tol) << "vertex " << i;
  }
}

ZYR_GSEC_POLYGON build(const std::function<void(ZYR_GSEC_POLYGON&)>& f) {
  ZYR_GSEC_POLYGON p;
  f(p);
  return p;
}

// Appends the arc (cx + r fx(t), cy + r fy(t)) for t = i * 90 / n degrees, i = 0 .. n.
void arc(XY& xy, int n, const std::function<std::pair<double, double>(double)>& f) {
  for (int i = 0; i <= n; ++i) xy.push_back(f(i * (kPi / 2) / n));
}

}  // namespace

TEST(SectBuilder, StraightSidedVertexOrder) {
  const double H = 100, B = 60, tw = 8, tf = 10;
  struct Case {
    const char* name;
    std::function<void(ZYR_GSEC_POLYGON&)> f;
    XY want;
  };
  const Case cases[] = {
      {"Rect", [](ZYR_GSEC_POLYGON& p) { T::MakePolygon_Rect(1, 2, 5, 7, p); }, {{1, 2}, {1, 7}, {5, 7}, {5, 2}}},
      {"L flip", [&](ZYR_GSEC_POLYGON& p) { T::MakePolygon_L(H, B, tw, tf, p, 1); },
       {{0, 0}, {0, H}, {tw, H}, {tw, tf}, {B, tf}, {B, 0}}},
      {"L", [&](ZYR_GSEC_POLYGON& p) { T::MakePolygon_L(H, B, tw, tf, p, 0); },
       {{0, 0}, {0, H}, {B, H}, {B, H - tf}, {tw, H - tf}, {tw, 0}}},
      {"LRev flip", [&](ZYR_GSEC_POLYGON& p) { T::MakePolygon_LRev(H, B, tw, tf, p, 2); },
       {{0, 0}, {0, tf}, {B - tw, tf}, {B - tw, H}, {B, H}, {B, 0}}},
      {"LRev", [&](ZYR_GSEC_POLYGON& p) { T::MakePolygon_LRev(H, B, tw, tf, p, 0); },
       {{0, H}, {B, H}, {B, 0}, {B - tw, 0}, {B - tw, H - tf}, {0, H - tf}}},
      {"T flip", [&](ZYR_GSEC_POLYGON& p) { T::MakePolygon_T(H, B, tw, tf, p, 1); },
       {{0, 0}, {0, tf}, {26, tf}, {26, H}, {34, H}, {34, tf}, {B, tf}, {B, 0}}},
      {"T", [&](ZYR_GSEC_POLYGON& p) { T::MakePolygon_T(H, B, tw, tf, p, 0); },
       {{0, H}, {B, H}, {B, H - tf}, {34, H - tf}, {34, 0}, {26, 0}, {26, H - tf}, {0, H - tf}}},
      // No overhang: (0, tf2) and (0, H - tf1) twice each, in place.
      {"BoxOuter", [&](ZYR_GSEC_POLYGON& p) { T::MakePolygon_BoxOuter(H, B, tw, tf, B - tw, 12, p); },
       {{0, 0}, {0, 12}, {0, 12}, {0, H - tf}, {0, H - tf}, {0, H}, {B, H}, {B, H - tf}, {B, H - tf}, {B, 12},
        {B, 12}, {B, 0}}},
      {"CR", [&](ZYR_GSEC_POLYGON& p) { T::MakePolygon_CR(H, B, tw, tf, p); },
       {{0, 55}, {26, 55}, {26, H}, {34, H}, {34, 55}, {B, 55}, {B, 45}, {34, 45}, {34, 0}, {26, 0}, {26, 45},
        {0, 45}}},
      // A rectangle with its corners cut off, counter-clockwise from the top edge's left end.
      {"Octagon", [&](ZYR_GSEC_POLYGON& p) { T::MakePolygon_Octagon(H, B, 5, 7, p); },
       {{5, H}, {0, H - 7}, {0, 7}, {5, 0}, {B - 5, 0}, {B, 7}, {B, H - 7}, {B - 5, H}}},
      {"Octagon uncut", [&](ZYR_GSEC_POLYGON& p) { T::MakePolygon_Octagon(H, B, 0, 0, p); },
       {{0, H}, {0, H}, {0, 0}, {0, 0}, {B, 0}, {B, 0}, {B, H}, {B, H}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectNear(coords(build(c.f)), c.want, 1e-12);
  }
}

TEST(SectBuilder, InvertedTeeReplacesOthersAppend) {
  ZYR_GSEC_POLYGON p;
  T::MakePolygon_Rect(0, 0, 1, 1, p);
  T::MakePolygon_UDT(300, 80, 60, 10, 14, p);
  expectNear(coords(p), {{0, 0}, {150, 0}, {150, 14}, {90, 14}, {90, 300}, {80, 300}, {80, 14}, {0, 14}}, 0);
  T::MakePolygon_Rect(0, 0, 1, 1, p);
  EXPECT_EQ(p.arVertex.GetSize(), 12);
  T::MakePolygon_Ellipse(0, 0, 10, 10, p, 0);
  EXPECT_EQ(p.arVertex.GetSize(), 12 + 72);
  EXPECT_EQ(p.arVertex[8].dX, 0);  // the earlier vertices stay
}

TEST(SectBuilder, UnfilletedReversedChannel) {
  const double H = 200, B = 80, tw = 7.5, tf1 = 11, tf2 = 9;
  expectNear(coords(build([&](ZYR_GSEC_POLYGON& p) { T::MakePolygon_CRev(H, B, tw, tf1, B, tf2, 0, 0, p, 8); })),
             {{0, 0}, {0, tf2}, {B - tw, tf2}, {B - tw, H - tf1}, {0, H - tf1}, {0, H}, {B, H}, {B, 0}}, 0);
  // A wider top flange: moved right by B1 - B2 so that the box starts at 0.
  const XY wide = coords(build([&](ZYR_GSEC_POLYGON& p) { T::MakePolygon_CRev(H, 100, tw, tf1, B, tf2, 0, 0, p, 8); }));
  EXPECT_EQ(wide[0].first, 20);
  EXPECT_EQ(wide[5].first, 0);
}

// The filleted H, every vertex against the arc formulas in order: tips of r2, roots of r1.
TEST(SectBuilder, FilletedHVertexByVertex) {
  const double H = 400, B1 = 200, tw = 8, tf1 = 13, B2 = 180, tf2 = 11, r1 = 16, r2 = 5;
  const int n = 8;
  const ZYR_GSEC_POLYGON p = build([&](ZYR_GSEC_POLYGON& q) { T::MakePolygon_H(H, B1, tw, tf1, B2, tf2, r1, r2, q, n); });
  const double xL = (B2 - tw) / 2, xR = (B2 + tw) / 2, c = B2 / 2, hT = H - tf1;
  XY w;
  w.push_back({0, 0});
  arc(w, n, [&](double t) { return std::make_pair(r2 - r2 * std::cos(t), tf2 - r2 + r2 * std::sin(t)); });
  arc(w, n, [&](double t) { return std::make_pair(xL - r1 + r1 * std::sin(t), tf2 + r1 - r1 * std::cos(t)); });
  arc(w, n, [&](double t) { return std::make_pair(xL - r1 + r1 * std::cos(t), hT - r1 + r1 * std::sin(t)); });
  arc(w, n, [&](double t) { return std::make_pair(c - B1 / 2 + r2 - r2 * std::sin(t), hT + r2 - r2 * std::cos(t)); });
  w.push_back({c - B1 / 2, H});
  w.push_back({c + B1 / 2, H});
  arc(w, n, [&](double t) { return std::make_pair(c + B1 / 2 - r2 + r2 * std::cos(t), hT + r2 - r2 * std::sin(t)); });
  arc(w, n, [&](double t) { return std::make_pair(xR + r1 - r1 * std::sin(t), hT - r1 + r1 * std::cos(t)); });
  arc(w, n, [&](double t) { return std::make_pair(xR + r1 - r1 * std::cos(t), tf2 + r1 - r1 * std::sin(t)); });
  arc(w, n, [&](double t) { return std::make_pair(B2 - r2 + r2 * std::sin(t), tf2 - r2 + r2 * std::cos(t)); });
  w.push_back({B2, 0});
  // The top flange is the wider: the whole outline moves right by (B1 - B2) / 2.
  for (auto& v : w) v.first += (B1 - B2) / 2;
  expectNear(coords(p), w, 1e-12);
  EXPECT_EQ(coords(p)[37].first, 0);  // the top-left flange corner
  EXPECT_EQ(coords(p)[0].first, 10);  // the bottom flange starts at (B1 - B2) / 2
}

TEST(SectBuilder, FilletedChannelVertexByVertex) {
  const double H = 250, B1 = 90, tw = 9, tf1 = 13, B2 = 80, tf2 = 11, r1 = 12, r2 = 6;
  const int n = 8;
  const ZYR_GSEC_POLYGON p = build([&](ZYR_GSEC_POLYGON& q) { T::MakePolygon_C(H, B1, tw, tf1, B2, tf2, r1, r2, q, n); });
  const double hT = H - tf1;
  XY w = {{0, 0}, {B2, 0}};
  arc(w, n, [&](double t) { return std::make_pair(B2 - r2 + r2 * std::cos(t), tf2 - r2 + r2 * std::sin(t)); });
  arc(w, n, [&](double t) { return std::make_pair(tw + r1 - r1 * std::sin(t), tf2 + r1 - r1 * std::cos(t)); });
  arc(w, n, [&](double t) { return std::make_pair(tw + r1 - r1 * std::cos(t), hT - r1 + r1 * std::sin(t)); });
  arc(w, n, [&](double t) { return std::make_pair(B1 - r2 + r2 * std::sin(t), hT + r2 - r2 * std::cos(t)); });
  w.push_back({B1, H});
  w.push_back({0, H});
  expectNear(coords(p), w, 1e-12);
}

TEST(SectBuilder, LippedChannelVertexByVertex) {
  const double H = 200, B = 75, t = 2.5, r = 4, C = 20, R = r + t;
  const int n = 8;
  XY w = {{B, C}};
  arc(w, n, [&](double q) { return std::make_pair(B - R + R * std::cos(q), R - R * std::sin(q)); });
  arc(w, n, [&](double q) { return std::make_pair(R - R * std::sin(q), R - R * std::cos(q)); });
  arc(w, n, [&](double q) { return std::make_pair(R - R * std::cos(q), H - R + R * std::sin(q)); });
  arc(w, n, [&](double q) { return std::make_pair(B - R + R * std::sin(q), H - R + R * std::cos(q)); });
  w.push_back({B, H - C});
  w.push_back({B - t, H - C});
  arc(w, n, [&](double q) { return std::make_pair(B - t - r + r * std::cos(q), H - t - r + r * std::sin(q)); });
  arc(w, n, [&](double q) { return std::make_pair(t + r - r * std::sin(q), H - t - r + r * std::cos(q)); });
  arc(w, n, [&](double q) { return std::make_pair(t + r - r * std::cos(q), t + r - r * std::sin(q)); });
  arc(w, n, [&](double q) { return std::make_pair(B - t - r + r * std::sin(q), t + r - r * std::cos(q)); });
  w.push_back({B - t, C});
  expectNear(coords(build([&](ZYR_GSEC_POLYGON& p) { T::MakePolygon_CC(H, B, t, r, C, p, n); })), w, 1e-12);
}

// A lip depth of 0 is a channel without lips: square flange tips at x = B, the lips' inner
// corners on the flange's. It used to be drawn with the tips' t x t cut away and the outline
// running out along each flange's outer face to B and back, an edge folding onto the one before.
TEST(SectBuilder, ChannelWithoutLips) {
  const double H = 200, B = 75, t = 2.5;
  for (double r : {0.0, 4.0}) {
    SCOPED_TRACE(r);
    const XY v = coords(build([&](ZYR_GSEC_POLYGON& p) { T::MakePolygon_CC(H, B, t, r, 0, p, 8); }));
    expectNear(v,
               {{B, t}, {B, 0}, {0, 0}, {0, H}, {B, H}, {B, H - t}, {B - t, H - t}, {B - t, H - t}, {t, H - t},
                {t, t}, {B - t, t}, {B - t, t}},
               0);
  }
}

TEST(SectBuilder, RadiiAndStepsAreClamped) {
  // Unequal flanges B2 = 0 and tf2 = 0 take the top flange's.
  const XY same = coords(build([](ZYR_GSEC_POLYGON& p) { T::MakePolygon_H(400, 200, 8, 13, 0, 0, 16, 5, p, 8); }));
  const XY given =
      coords(build([](ZYR_GSEC_POLYGON& p) { T::MakePolygon_H(400, 200, 8, 13, 200, 13, 16, 5, p, 8); }));
  expectNear(same, given, 0);

  // H: a toe radius past the thinner flange is cut to it; a root radius past the outstand left
  // by the toe is cut to (B - tw) / 2 - r2, so the root arc ends on the toe arc's end.
  const double B = 100, tw = 10, tf = 8;
  const XY h = coords(build([&](ZYR_GSEC_POLYGON& p) { T::MakePolygon_H(300, B, tw, tf, 0, 0, 500, 50, p, 8); }));
  ASSERT_EQ(h.size(), 76u);
  EXPECT_EQ(h[1].second, 0);   // bottom left tip starts at (0, tf - r2) = (0, 0)
  EXPECT_EQ(h[9].first, h[10].first);  // tip end and root start coincide at x = r2
  EXPECT_EQ(h[9].first, tf);
  EXPECT_NEAR(h[18].first, (B - tw) / 2, 1e-12);  // root end on the web face

  // Channel: the root radius is limited by half the clear web height as well.
  const XY c = coords(build([](ZYR_GSEC_POLYGON& p) { T::MakePolygon_C(40, 90, 9, 10, 0, 0, 100, 0, p, 8); }));
  ASSERT_EQ(c.size(), 4u + 2 + 2 * 9);
  EXPECT_EQ(c[11].second, 10 + 10);  // bottom root ends at tf2 + (H - 2 tf) / 2
  EXPECT_EQ(c[12].second, 20);       // and the top root starts there

  // Steps: below 2 count as 2, above 90 as 90.
  for (auto [n, count] : {std::pair{0, 4 + 8 * 3}, {1, 4 + 8 * 3}, {2, 4 + 8 * 3}, {500, 4 + 8 * 91}}) {
    EXPECT_EQ(build([n = n](ZYR_GSEC_POLYGON& p) { T::MakePolygon_H(400, 200, 8, 13, 0, 0, 16, 5, p, n); })
                  .arVertex.GetSize(),
              count)
        << n;
  }

  // Lipped channel: r past min(H/2, C) - t is cut to it; a negative limit squares the corners.
  const XY cc = coords(build([](ZYR_GSEC_POLYGON& p) { T::MakePolygon_CC(200, 75, 2.5, 50, 20, p, 8); }));
  ASSERT_EQ(cc.size(), 76u);
  EXPECT_NEAR(cc[1].second, 20, 1e-12);  // outer bottom right bend starts at (B, R) = (B, C)
  EXPECT_EQ(build([](ZYR_GSEC_POLYGON& p) { T::MakePolygon_CC(200, 75, 2.5, 4, 2, p, 8); }).arVertex.GetSize(), 12);

  // Rounded rectangle: the radius is cut to half the smaller side.
  const XY rr = coords(build([](ZYR_GSEC_POLYGON& p) { T::MakePolygon_RoundRect(0, 0, 40, 100, 90, p, 8); }));
  ASSERT_EQ(rr.size(), 36u);
  EXPECT_NEAR(rr[8].first, 20, 1e-12);   // the bottom right corner's arc ends at the middle
  EXPECT_NEAR(rr[9].first, 20, 1e-12);   // where the bottom left one starts
}

TEST(SectBuilder, CirclesAndTracks) {
  // An ellipse in a non-square box, clockwise from the top.
  const XY e = coords(build([](ZYR_GSEC_POLYGON& p) { T::MakePolygon_Ellipse(10, 20, 50, 40, p, 2); }));
  ASSERT_EQ(e.size(), 144u);
  EXPECT_NEAR(e[0].first, 30, 1e-12);
  EXPECT_NEAR(e[0].second, 40, 1e-12);
  for (size_t i = 0; i < e.size(); ++i) {
    const double u = (e[i].first - 30) / 20, v = (e[i].second - 30) / 10;
    EXPECT_NEAR(u * u + v * v, 1, 1e-12);
    const double a = 2 * kPi * i / 144;
    EXPECT_NEAR(e[i].first, 30 + 20 * std::sin(a), 1e-12);
    EXPECT_NEAR(e[i].second, 30 + 10 * std::cos(a), 1e-12);
  }

  // Track: half-circles without their end points; the box is x 0 .. L + D, y 0 .. D.
  const double D = 100, L = 250;
  const ZYR_GSEC_POLYGON trk = build([&](ZYR_GSEC_POLYGON& p) { T::MakePolygon_Track(D, L, p, 1); });
  ASSERT_EQ(trk.arVertex.GetSize(), 74);
  double xmax, xmin, ymax, ymin;
  trk.GetMaxMin(xmax, xmin, ymax, ymin);
  EXPECT_NEAR(xmin, 0, 1e-12);
  EXPECT_NEAR(xmax, L + D, 1e-12);
  EXPECT_NEAR(ymin, 0, 1e-12);
  EXPECT_NEAR(ymax, D, 1e-12);
  EXPECT_EQ(trk.arVertex[0].dX, D / 2);
  EXPECT_EQ(trk.arVertex[0].dY, D);
  for (int i = 1; i <= 35; ++i) {  // left half-circle, from the top down
    const double phi = kPi * i / 36;
    EXPECT_NEAR(trk.arVertex[i].dX, D / 2 - D / 2 * std::sin(phi), 1e-12);
    EXPECT_NEAR(trk.arVertex[i].dY, D / 2 + D / 2 * std::cos(phi), 1e-12);
  }
  const ZYR_GSEC_POLYGON half = build([&](ZYR_GSEC_POLYGON& p) { T::MakePolygon_HalfTrack(D, L, p, 1); });
  ASSERT_EQ(half.arVertex.GetSize(), 39);
  half.GetMaxMin(xmax, xmin, ymax, ymin);
  EXPECT_NEAR(xmin, 0, 1e-12);
  EXPECT_NEAR(xmax, L + D / 2, 1e-12);
}

TEST(SectBuilder, TroughRib) {
  // Vertical webs: P5 is the outer top corner; after the move it is (Bt, H).
  const ZYR_GSEC_POLYGON p = build([](ZYR_GSEC_POLYGON& q) { T::MakePolygon_URIB(260, 200, 200, 8, 40, q); });
  ASSERT_EQ(p.arVertex.GetSize(), 20);
  EXPECT_NEAR(p.arVertex[5].dX, 200, 1e-12);
  EXPECT_NEAR(p.arVertex[5].dY, 260, 1e-12);
  EXPECT_NEAR(p.arVertex[4].dX, 200 - 8, 1e-12);
  // Mirror image: P(19 - i) mirrors Pi about the rib's axis.
  for (int i = 0; i < 10; ++i) {
    EXPECT_NEAR(p.arVertex[19 - i].dX, 200 - p.arVertex[i].dX, 1e-12);
    EXPECT_NEAR(p.arVertex[19 - i].dY, p.arVertex[i].dY, 1e-12);
  }
  // No height: no slope, finite vertices.
  const ZYR_GSEC_POLYGON flat = build([](ZYR_GSEC_POLYGON& q) { T::MakePolygon_URIB(0, 300, 180, 8, 40, q); });
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(std::isfinite(flat.arVertex[i].dX) && std::isfinite(flat.arVertex[i].dY));
}

TEST(SectBuilder, StiffenedBox) {
  ZYR_GSEC_POLYGON outer, inner;
  T::MakePolygon_BSTF(800, 600, 20, 16, 150, 120, 12, 200, 100, 10, 0, 0, outer, inner);
  expectNear(coords(outer), {{0, 800}, {0, 0}, {600, 0}, {600, 800}}, 0);
  expectNear(coords(inner), {{16, 780}, {584, 780}, {584, 20}, {16, 20}}, 0);
  // One flange stiffener sits at B / 2 whatever the spacing; the web ones are symmetric.
  T::MakePolygon_BSTF(800, 600, 20, 16, 999, 120, 12, 200, 100, 10, 1, 2, outer, inner);
  const XY v = coords(inner);
  ASSERT_EQ(v.size(), 4u + 8 * 3);
  expectNear({v.begin() + 1, v.begin() + 5}, {{294, 780}, {294, 660}, {306, 660}, {306, 780}}, 0);
  expectNear({v.begin() + 6, v.begin() + 14},
             {{584, 505}, {484, 505}, {484, 495}, {584, 495}, {584, 305}, {484, 305}, {484, 295}, {584, 295}}, 0);
}

// Pipe stiffeners: each notch's side faces lie ts/2 either side of its centre line, from the
// inner face (radius Ri) to the tip line at Rs from the centre; the inner face between them and
// the outer circle follow their radii.
TEST(SectBuilder, StiffenedPipeGeometry) {
  const double D = 600, t = 12, h = 80, ts = 14;
  const double c = D / 2, Ri = c - t, Rs = Ri - h, a = ts / 2;
  for (int N : {1, 3, 4, 7}) {
    SCOPED_TRACE(N);
    ZYR_GSEC_POLYGON outer, inner;
    T::MakePolygon_PSTF(D, t, h, ts, N, outer, inner);
    const int m = (32 + N - 1) / N;
    ASSERT_EQ(inner.arVertex.GetSize(), N * (m + 3));
    ASSERT_EQ(outer.arVertex.GetSize(), N * m);
    for (int i = 0; i < N; ++i) {
      const double p = 2 * kPi / N * i, ux = std::sin(p), uy = std::cos(p);
      const int k = i * (m + 3);
      // (along the centre line, across it towards the clockwise side) of a vertex
      auto local = [&](int j) {
        const double x = inner.arVertex[j].dX - c, y = inner.arVertex[j].dY - c;
        return std::make_pair(x * ux + y * uy, x * uy - y * ux);
      };
      const double across[4] = {-a, -a, a, a};
      for (int q = 0; q < 4; ++q) EXPECT_NEAR(local(k + q).second, across[q], 1e-9) << i << " " << q;
      EXPECT_NEAR(local(k + 1).first, Rs, 1e-9);
      EXPECT_NEAR(local(k + 2).first, Rs, 1e-9);
      // Side faces meet the inner face on the stiffener's own side of the centre, not across it.
      for (int q : {0, 3}) EXPECT_NEAR(local(k + q).first, std::sqrt(Ri * Ri - a * a), 1e-9) << i << " " << q;
      for (int l = 1; l < m; ++l) {
        const auto [al, ac] = local(k + 3 + l);
        EXPECT_NEAR(al * al + ac * ac, Ri * Ri, 1e-6);
      }
    }
    // Outer circle counter-clockwise from the top.
    EXPECT_NEAR(outer.arVertex[0].dX, c, 1e-12);
    EXPECT_NEAR(outer.arVertex[0].dY, D, 1e-12);
    EXPECT_LT(outer.arVertex[1].dX, c);
  }
}

// A stiffener's root takes up 2 asin(a / Ri) of the inner face, more than a step of the face
// when the stiffener is thick. The face's steps that fall there are the root point, so the void
// keeps its vertex count and does not cross itself; it used to run back on the inner face past
// the root and across the stiffener's side face (600 x 12 with four stiffeners 240 thick).
TEST(SectBuilder, StiffenedPipeFaceStepsClearOfThickStiffeners) {
  const double D = 600, t = 12, h = 80, ts = 240;
  const double c = D / 2, Ri = c - t, a = ts / 2, delta = std::asin(a / Ri);
  for (int N : {1, 4, 5}) {
    SCOPED_TRACE(N);
    ZYR_GSEC_POLYGON outer, inner;
    T::MakePolygon_PSTF(D, t, h, ts, N, outer, inner);
    const int m = (32 + N - 1) / N;
    ASSERT_EQ(inner.arVertex.GetSize(), N * (m + 3));
    ASSERT_EQ(outer.arVertex.GetSize(), N * m);
    EXPECT_FALSE(crossesItself(inner));
    int snapped = 0;
    for (int i = 0; i < N; ++i)
      for (int l = 1; l < m; ++l) {
        const ZYR_GSEC_VERTEX& v = inner.arVertex[i * (m + 3) + 3 + l];
        const ZYR_GSEC_VERTEX& root = inner.arVertex[i * (m + 3) + 3];
        const ZYR_GSEC_VERTEX& nextRoot = inner.arVertex[((i + 1) % N) * (m + 3)];
        if (v.IsSame(root) || v.IsSame(nextRoot)) {
          ++snapped;
          continue;
        }
        // Any other step lies on the inner face, clear of every stiffener's root.
        EXPECT_NEAR(std::hypot(v.dX - c, v.dY - c), Ri, 1e-9);
        for (int j = 0; j < N; ++j) {
          const double p = 2 * kPi / N * j;
          const double off = std::remainder(std::atan2(v.dX - c, v.dY - c) - p, 2 * kPi);
          EXPECT_GT(std::fabs(off), delta) << i << " " << l << " " << j;
        }
      }
    // The two steps after each stiffener and the two before the next (11.25 and 22.5 degrees off
    // for N = 1 and 4, 10.3 and 20.6 for N = 5) fall within the 24.6 degrees either side of it.
    EXPECT_EQ(snapped, 4 * N);
  }
}

// Flange stiffeners near the webs and web stiffeners near the flanges meet in the void's corners
// when they overlap both across and along; the void used to run through them and cross itself
// (three stiffeners on each face of an 800 x 600 box, 300 deep on the flanges and 130 on the
// webs: eight crossing edge pairs, the check of the dimensions answering 2). Such a layout is
// refused, with both polygons empty; a layout clear in either direction is drawn.
TEST(SectBuilder, StiffenedBoxCornerStiffeners) {
  struct Case {
    double hf, hw;
    bool drawn;
  };
  // Flange stiffeners reach x = 456 from the webs' 584 and down to y = 780 - hf; web
  // stiffeners reach x = 584 - hw and up to y = 605.
  const Case cases[] = {
      {300, 120, true},   // the web stiffeners end short of the flange stiffeners
      {100, 250, true},   // the flange stiffeners end above the web stiffeners
      {300, 130, false},  // 2 of overlap across
      {300, 250, false},
      {180, 130, false},  // 5 of overlap along
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hf << " " << c.hw);
    ZYR_GSEC_POLYGON outer, inner;
    zyrtest::AssertRecorder asserts;
    T::MakePolygon_BSTF(800, 600, 20, 16, 150, c.hf, 12, 200, c.hw, 10, 3, 3, outer, inner);
    if (c.drawn) {
      ASSERT_EQ(inner.arVertex.GetSize(), 4 + 8 * 6);
      EXPECT_EQ(outer.arVertex.GetSize(), 4);
      EXPECT_FALSE(crossesItself(inner));
      EXPECT_EQ(asserts.count(), 0);
    } else {
      EXPECT_EQ(inner.arVertex.GetSize(), 0);
      EXPECT_EQ(outer.arVertex.GetSize(), 0);
      EXPECT_GT(asserts.count(), 0);
    }
  }
}

// A lone stiffener may reach across the centre of the pipe; one whose tip passes the far side of
// the inner face is refused, both polygons empty (its tip corners lay outside the void, which
// crossed itself there: 600 x 12 with one stiffener 577 high, the check answering 2).
TEST(SectBuilder, StiffenedPipeLoneStiffenerAcrossTheCentre) {
  for (auto [h, drawn] : {std::pair{400.0, true}, {575.0, true}, {577.0, false}, {700.0, false}}) {
    SCOPED_TRACE(h);
    ZYR_GSEC_POLYGON outer, inner;
    zyrtest::AssertRecorder asserts;
    T::MakePolygon_PSTF(600, 12, h, 14, 1, outer, inner);
    if (drawn) {
      ASSERT_EQ(inner.arVertex.GetSize(), 35);
      EXPECT_FALSE(crossesItself(inner));
    } else {
      EXPECT_EQ(inner.arVertex.GetSize(), 0);
      EXPECT_EQ(outer.arVertex.GetSize(), 0);
      EXPECT_GT(asserts.count(), 0);
    }
  }
}
