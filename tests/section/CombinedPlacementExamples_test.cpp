// Combined steel outlines against their placement table: each part drawn by its builder, turned
// and moved by the table's rule, vertex by vertex against the generator's part, for every code
// and for parts of several proportions (flanges reaching below the H, plates wider than the
// channels, tees wider than the H is high).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

using T = CZyrBase_SectTool;
using Polys = T::PolygonArray;

// The fields follow the order in which GetMaxMin hands back its results, so boxOf can pass them
// straight through.
struct Box {
  double xmax, xmin, ymax, ymin;
  double cx() const { return (xmax + xmin) / 2; }
  double cy() const { return (ymax + ymin) / 2; }
  double w() const { return xmax - xmin; }
  double h() const { return ymax - ymin; }
};
Box boxOf(const ZYR_GSEC_POLYGON& p) {
  Box b{};
  p.GetMaxMin(b.xmax, b.xmin, b.ymax, b.ymin);
  return b;
}
void move(ZYR_GSEC_POLYGON& p, double dx, double dy) { p.Translate(ZYR_GSEC_VERTEX(dx, dy)); }

// What a field means depends on the code: h and b1 are the thickness and width of a plate under
// the channel codes, while HP takes b1 as the plate's thickness and h as the spacing of the
// plates, and 4L takes h as the gap between the angles. B2 is read only as a gap, and placed never
// reads tf2.
struct Blocks {
  double H, B1, tw, tf1, B2, tf2;  // first block
  double h, b1, tw2, tf12;         // second block: H', B1', tw', tf1'
};

// Both flanges get the same B and tf, because B2 of the block holds a gap for some codes and must
// not reach the builder as a flange width.
ZYR_GSEC_POLYGON hPart(double H, double B, double tw, double tf) {
  ZYR_GSEC_POLYGON p;
  T::MakePolygon_H(H, B, tw, tf, B, tf, 0, 0, p, 8);
  return p;
}
// The turn is in degrees. Where the rotation leaves the part does not matter, since placed
// measures the box afterwards and shifts by it.
ZYR_GSEC_POLYGON channel(double H, double B, double tw, double tf, double turn) {
  ZYR_GSEC_POLYGON p;
  T::MakePolygon_CRev(H, B, tw, tf, B, tf, 0, 0, p, 8);
  p.Rotate(turn);
  return p;
}
ZYR_GSEC_POLYGON tee(double H, double B, double tw, double tf, int flip, double turn = 0) {
  ZYR_GSEC_POLYGON p;
  T::MakePolygon_T(H, B, tw, tf, p, flip);
  if (turn != 0) p.Rotate(turn);
  return p;
}
ZYR_GSEC_POLYGON plate(double B, double H) {
  ZYR_GSEC_POLYGON p;
  T::MakePolygon_Rect(0, 0, B, H, p);
  return p;
}

// The parts of one code placed by the table.
std::vector<ZYR_GSEC_POLYGON> placed(const std::string& code, const Blocks& k) {
  std::vector<ZYR_GSEC_POLYGON> P;
  // Lifts the whole group by the depth of one part below y = 0, so the parts keep their places
  // relative to each other. It has to run after the moves, and ref must be the part that can reach
  // lowest.
  const auto liftIfBelow = [&](int ref) {
    const double ymin = boxOf(P[ref]).ymin;
    if (ymin < 0)
      for (auto& p : P) move(p, 0, -ymin);
  };
  if (code == "2H" || code == "HT") {
    P = {code == "2H" ? hPart(k.H, k.B1, k.tw, k.tf1) : tee(k.H, k.B1, k.tw, k.tf1, 0), hPart(k.h, k.b1, k.tw2, k.tf12)};
    P[1].Rotate(90);
    const Box b0 = boxOf(P[0]), b1 = boxOf(P[1]);
    const double W = std::max(b0.w(), b1.w());
    // The turned H has its web level at mid-height, and the first part stands on top of that web,
    // between the flanges. With b1 150 and tw' 8 the web fills 71 to 79, so the first part starts
    // at 79.
    move(P[0], W / 2 - b0.cx(), (k.b1 + k.tw2) / 2 - b0.ymin);
    move(P[1], W / 2 - b1.cx(), -b1.ymin);
  } else if (code == "HC1" || code == "HC2") {
    P = {hPart(k.H, k.B1, k.tw, k.tf1), channel(k.h, k.b1, k.tw2, k.tf12, code == "HC1" ? 90 : 270)};
    const Box b0 = boxOf(P[0]), b1 = boxOf(P[1]);
    const double W = std::max(b0.w(), b1.w());
    move(P[0], W / 2 - b0.cx(), -b0.ymin);
    if (code == "HC1") {
      // The channel's web lies on top of the H and its flanges hang down past it, so its top is at
      // H + tw'. For H 200, b1 400 and tw' 10 its bottom comes to -190, and the lift then raises
      // both parts by 190.
      move(P[1], W / 2 - b1.cx(), b0.h() - (b1.ymin + k.b1 - k.tw2));
      liftIfBelow(1);
    } else {
      move(P[1], W / 2 - b1.cx(), b0.h() - b1.ymin);
    }
  } else if (code == "2T1" || code == "2T2" || code == "WOH") {
    // For these three codes the B2 slot is the clear gap: the second part fills 0 to h and the
    // first starts at h + g, for example at 250 + 20 = 270.
    const double g = k.B2;
    if (code == "WOH")
      P = {hPart(k.H, k.B1, k.tw, k.tf1), hPart(k.h, k.b1, k.tw2, k.tf12)};
    else
      P = {tee(k.H, k.B1, k.tw, k.tf1, code == "2T1" ? 0 : 1), tee(k.h, k.b1, k.tw2, k.tf12, code == "2T1" ? 1 : 0)};
    const Box b0 = boxOf(P[0]), b1 = boxOf(P[1]);
    const double W = std::max(b0.w(), b1.w());
    move(P[0], W / 2 - b0.cx(), k.h + g - b0.ymin);
    move(P[1], W / 2 - b1.cx(), -b1.ymin);
  } else if (code == "H2T") {
    P = {hPart(k.H, k.B1, k.tw, k.tf1), tee(k.h, k.b1, k.tw2, k.tf12, 0, 90), tee(k.h, k.b1, k.tw2, k.tf12, 0, 270)};
    const Box b0 = boxOf(P[0]), b1 = boxOf(P[1]), b2 = boxOf(P[2]);
    // The width is the web plus a tee on either side, so each tee ends at a web face: with tw 10
    // and h 250, W is 510 and the web lies from 250 to 260.
    const double W = k.tw + 2 * k.h;
    move(P[0], W / 2 - b0.cx(), -b0.ymin);
    move(P[1], -b1.xmin, k.H / 2 - b1.cy());
    move(P[2], W - b2.xmax, k.H / 2 - b2.cy());
    // Both tees share one height and centre, so checking one is enough. With H 200 and b1 400 they
    // reach down to -100.
    liftIfBelow(1);
  } else if (code == "2CW1" || code == "2CW2") {
    const bool one = code == "2CW1";
    P = {channel(k.H, k.B1, k.tw, k.tf1, one ? 270 : 90), channel(k.H, k.B1, k.tw, k.tf1, one ? 90 : 270),
         plate(k.b1, k.h)};
    const Box b0 = boxOf(P[0]), b1 = boxOf(P[1]), b2 = boxOf(P[2]);
    const double W = std::max(k.H, k.b1);
    // For 2CW1 the stack is channel, plate, channel, with the upper one starting at B1 + h. For
    // 2CW2 the webs lie against the plate and the flanges run past it, so the upper channel's top
    // is at 2 tw + h; with tw 12, h 120 and B1 300 its bottom is at -156 and everything is lifted.
    move(P[0], W / 2 - b0.cx(), (one ? k.B1 + k.h : 2 * k.tw + k.h - k.B1) - b0.ymin);
    move(P[1], W / 2 - b1.cx(), -b1.ymin);
    move(P[2], W / 2 - b2.cx(), (one ? k.B1 : k.tw) - b2.ymin);
    if (!one) liftIfBelow(0);
  } else if (code == "1CW1" || code == "1CW2") {
    const bool one = code == "1CW1";
    P = {channel(k.H, k.B1, k.tw, k.tf1, one ? 90 : 270), plate(k.b1, k.h)};
    const Box b0 = boxOf(P[0]), b1 = boxOf(P[1]);
    const double W = std::max(k.H, k.b1);
    // For 1CW1 the web lies on the plate with the flanges hanging down beside it, which puts the
    // channel's top at h + tw; for 1CW2 the whole channel stands above the plate.
    move(P[0], W / 2 - b0.cx(), (one ? k.tw + k.h - k.B1 : k.h) - b0.ymin);
    move(P[1], W / 2 - b1.cx(), -b1.ymin);
    if (one) liftIfBelow(0);
  } else if (code == "4L") {
    ZYR_GSEC_POLYGON l, r;
    T::MakePolygon_L(k.H, k.B1, k.tw, k.tf1, l, 0);
    T::MakePolygon_LRev(k.H, k.B1, k.tw, k.tf1, r, 0);
    P = {l, r, l, r};
    P[2].Mirror(0);
    P[3].Mirror(0);
    const double g = k.h;
    const Box b0 = boxOf(P[0]), b2 = boxOf(P[2]);
    move(P[0], k.B1 + g - b0.xmin, -b0.ymin);
    // The reversed angles are shifted by the box of the plain ones, which relies on both builders
    // drawing into the same box. The pairs end up B1 + g apart across and H + g apart upwards, 450
    // and 550 for the first block.
    move(P[1], -b0.xmin, -b0.ymin);
    move(P[2], k.B1 + g - b2.xmin, k.H + g - b2.ymin);
    move(P[3], -b2.xmin, k.H + g - b2.ymin);
  } else if (code == "HP") {
    P = {hPart(k.H, k.B1, k.tw, k.tf1), plate(k.b1, k.H - 2 * k.tf1), plate(k.b1, k.H - 2 * k.tf1)};
    const double g = k.h;
    const Box b0 = boxOf(P[0]), b1 = boxOf(P[1]), b2 = boxOf(P[2]);
    // Here g runs from centre to centre of the plates, so together they take b1 + g. With B1 200,
    // b1 150 and g 250, W is 400 and the centres are at 75 and 325.
    const double W = std::max(k.B1, k.b1 + g);
    move(P[0], W / 2 - b0.cx(), -b0.ymin);
    move(P[1], (W - g) / 2 - b1.cx(), k.tf1 - b1.ymin);
    move(P[2], (W + g) / 2 - b2.cx(), k.tf1 - b2.ymin);
  }
  // A code with no branch above gives an empty list, which the test's part count then reports.
  return P;
}

using Gen = void (*)(const ZYR_GSEC_SHAPE_D&, Polys&, Polys&);
struct Code {
  const char* code;
  Gen gen;
};
// A new code needs an entry here and a branch in placed that lists its parts in the generator's
// order.
const Code kCodes[] = {{"2H", T::Get_PolygonData_Combined_2H},     {"HC1", T::Get_PolygonData_Combined_HC1},
                       {"HC2", T::Get_PolygonData_Combined_HC2},   {"HT", T::Get_PolygonData_Combined_HT},
                       {"2T1", T::Get_PolygonData_Combined_2T1},   {"2T2", T::Get_PolygonData_Combined_2T2},
                       {"H2T", T::Get_PolygonData_Combined_H2T},   {"WOH", T::Get_PolygonData_Combined_WOH},
                       {"2CW1", T::Get_PolygonData_Combined_2CW1}, {"2CW2", T::Get_PolygonData_Combined_2CW2},
                       {"1CW1", T::Get_PolygonData_Combined_1CW1}, {"1CW2", T::Get_PolygonData_Combined_1CW2},
                       {"4L", T::Get_PolygonData_Combined_4L},     {"HP", T::Get_PolygonData_Combined_HP}};

}  // namespace

TEST(CombinedPlacementExamples, EveryCodeVertexByVertexAgainstTheTable) {
  // First block H, B1, tw, tf1, B2 (a gap for 2T1, 2T2, WOH), tf2; second block H', B1', tw', tf1'.
  const Blocks blocks[] = {
      {300, 200, 10, 15, 20, 0, 250, 150, 8, 12},    // ordinary proportions
      {200, 300, 12, 20, 30, 0, 120, 400, 10, 18},   // wide second parts: long flanges, wide tees and plates
      {150, 100, 6, 9, 5, 0, 400, 260, 14, 22},      // tall second parts
      {100, 180, 20, 12, 0, 0, 60, 50, 5, 6},        // a short H and small second parts
  };
  for (const Blocks& k : blocks)
    for (const Code& c : kCodes) {
      ZYR_GSEC_SHAPE_D s;
      s.nType = 4;
      s.strShape = c.code;
      // The slots are filled in the order of the Blocks fields; the second block has only four
      // values, so its last two slots are 0.
      const double a[6] = {k.H, k.B1, k.tw, k.tf1, k.B2, k.tf2}, b[6] = {k.h, k.b1, k.tw2, k.tf12, 0, 0};
      for (int i = 0; i < 6; ++i) s.dSize[i] = a[i], s.dSize2[i] = b[i];
      Polys out, in;
      c.gen(s, out, in);
      const std::vector<ZYR_GSEC_POLYGON> want = placed(c.code, k);
      const std::string what = std::string(c.code) + " H " + std::to_string(k.H);
      // The counts are asserted before indexing, so want[p] and exp[i] stay in range. A failed
      // assertion ends the whole test, leaving later codes and blocks unchecked.
      ASSERT_EQ(out.GetSize(), static_cast<int>(want.size())) << what;
      EXPECT_EQ(in.GetSize(), 0) << what;
      for (int p = 0; p < out.GetSize(); ++p) {
        const auto& got = out[p].arVertex;
        const auto& exp = want[p].arVertex;
        ASSERT_EQ(got.GetSize(), exp.GetSize()) << what << ", part " << p;
        // Vertices are paired by index, so a part with the right shape but another starting vertex
        // or direction fails too.
        for (int i = 0; i < got.GetSize(); ++i) {
          ASSERT_NEAR(got[i].dX, exp[i].dX, 1e-9) << what << ", part " << p << " vertex " << i;
          ASSERT_NEAR(got[i].dY, exp[i].dY, 1e-9) << what << ", part " << p << " vertex " << i;
        }
      }
    }
}
