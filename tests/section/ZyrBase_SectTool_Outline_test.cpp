// Regular section outlines through the facade and the worker's entries: areas by the shoelace
// formula against the property calculators and against areas worked by hand, centroids and
// second moments through the polygon integrator, vertex counts and orientations, the move to
// the target with its box, refusals, the record path and the polygon-array operations.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "tests/support/OutlineArea.h"
#include "tests/support/PolygonIntegrator.h"
#include "tests/support/TestSupport.h"
#include "zyrbase/section/ZyrBase_SectTool.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

using Polys = CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>;
const double kPi = 4 * std::atan(1.0);

using zyrtest::signedArea;
using zyrtest::shoelace;

struct Outline {
  Polys out, in;
  double pos[6] = {-1, -1, -1, -1, -1, -1};
  int result = -1;
};

// Through the facade's 16-value entry by code (density 1).
Outline draw16(const char* code, std::vector<double> d, int nMirror = 0, int nA = 0, int nB = 0, double x0 = 0,
               double y0 = 0) {
  d.resize(16, 0.0);
  Outline o;
  o.result = CZyrBase_Tool::Get_SectionPolygonData16(CString(code), d.data(), o.out, o.in, o.pos, x0, y0, nMirror,
                                                     nA, nB);
  return o;
}

// Through the facade's 8-value entry by code.
Outline draw8(const char* code, std::vector<double> d, int nDensity = 1, int nMirror = 0) {
  d.resize(8, 0.0);
  Outline o;
  o.result = CZyrBase_Tool::Get_SectionPolygonData(CString(code), d.data(), o.out, o.in, o.pos, 0, 0, nMirror,
                                                   nDensity);
  return o;
}

ZYR_SECT_STIFFNESS calc(const char* code, std::vector<double> d) {
  d.resize(8, 0.0);
  ZYR_SECT_STIFFNESS s;
  EXPECT_EQ(CZyrBase_Tool::Calc_SectRegular(CString(code), d.data(), s, CString()), 1) << code;
  return s;
}

double rel(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

// Area of a full circle drawn as m chords.
double inscribed(double R, int m) { return m / 2.0 * R * R * std::sin(2 * kPi / m); }

// One step's chord cuts (r^2 / 2)(d - sin d) off its sector; n steps per quarter arc.
double chordLoss(double r, int n) {
  const double d = kPi / 2 / n;
  return n * r * r / 2 * (d - std::sin(d));
}

}  // namespace

// Straight-sided shapes and unfilleted channels and H: the outline is the calculator's section,
// so area, centroid and second moments agree to rounding.
TEST(SectOutline, ExactShapesMatchTheirCalculators) {
  struct Case {
    const char* code;
    std::vector<double> d;
    int flip;
  };
  const Case cases[] = {
      {"L", {150, 90, 10, 12}, 0},
      {"T", {200, 150, 9, 14}, 0},
      {"B", {300, 250, 9, 16, 200, 12}, 0},  // flanges overhang the webs
      {"B", {300, 200, 9, 16, 0, 0}, 0},     // plain box
      {"B", {300, 250, 9, 16, 200, 0}, 0},   // overhanging flanges of one thickness
      {"B", {300, 200, 9, 16, 0, 12}, 0},    // plain box, flanges of two thicknesses
      {"SB", {120, 80}, 0},
      {"2L", {100, 75, 8, 10, 12}, 0},
      {"2C", {200, 80, 7.5, 11, 10}, 0},
      {"OCT", {400, 300, 60, 80, 12}, 0},
      {"OCT", {400, 300, 20, 10, 40}, 0},  // small cuts, thick wall: the inside is a rectangle
      {"SOCT", {400, 300, 60, 80}, 0},
      {"C", {250, 90, 9, 13, 70, 10}, 0},
      {"H", {400, 200, 8, 13, 150, 10}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const Outline o = draw16(c.code, c.d, c.flip);
    ASSERT_EQ(o.result, 1);
    const ZYR_SECT_STIFFNESS s = calc(c.code, c.d);
    EXPECT_LT(rel(shoelace(o.out, o.in), s.dArea), 1e-9);
    const zyrtest::AreaProps p = zyrtest::outlineIntegrals(o.out, o.in);
    EXPECT_LT(rel(p.cx, s.dCy), 1e-9);
    EXPECT_LT(rel(p.cy, s.dCz), 1e-9);
    EXPECT_LT(rel(p.ixx, s.dIyy), 1e-9);
    EXPECT_LT(rel(p.iyy, s.dIzz), 1e-9);
  }
}

// Round shapes: the drawn area is the inscribed polygon's, worked by hand (72 k chords per
// circle; a track's two half-circles of 35 k + 1 chords each); the calculators' exact areas
// exceed it by at most the chords' loss of the larger circle.
TEST(SectOutline, RoundShapesAreTheirInscribedPolygons) {
  struct Case {
    const char* code;
    std::vector<double> d;
    int density;
    double drawn;  // worked by hand
    double R;      // radius of the larger circle
    int m;         // chords per full circle
  };
  const double D = 300, t = 10, H = 200, B = 500;
  const int m1 = 72, m2 = 144, t1 = 72, t2 = 2 * (70 + 1);
  const Case cases[] = {
      {"P", {D, t}, 1, inscribed(D / 2, m1) - inscribed(D / 2 - t, m1), D / 2, m1},
      {"P", {D, t}, 2, inscribed(D / 2, m2) - inscribed(D / 2 - t, m2), D / 2, m2},
      {"SR", {D}, 1, inscribed(D / 2, m1), D / 2, m1},
      {"SR", {D}, 3, inscribed(D / 2, 216), D / 2, 216},
      // A track's two half-circles make one circle of 72 chords per unit of density.
      {"STRK", {H, B}, 1, (B - H) * H + inscribed(H / 2, t1), H / 2, t1},
      {"TRK", {H, B, t}, 1, (B - H) * H + inscribed(H / 2, t1) - (B - H) * (H - 2 * t) - inscribed(H / 2 - t, t1),
       H / 2, t1},
      {"TRK", {H, B, t}, 2, (B - H) * H + inscribed(H / 2, t2) - (B - H) * (H - 2 * t) - inscribed(H / 2 - t, t2),
       H / 2, t2},
      {"HTRK", {H, B}, 1, (B - H / 2) * H + inscribed(H / 2, t1) / 2, H / 2, t1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " density " << c.density);
    const Outline o = draw8(c.code, c.d, c.density);
    ASSERT_EQ(o.result, 1);
    const double drawn = shoelace(o.out, o.in);
    EXPECT_LT(rel(drawn, c.drawn), 1e-12);
    const ZYR_SECT_STIFFNESS s = calc(c.code, c.d);
    const double loss = s.dArea - drawn;
    EXPECT_GT(loss, 0);
    EXPECT_LE(loss, (kPi * c.R * c.R - inscribed(c.R, c.m)) * (1 + 1e-9));
  }
}

// Filleted H: the calculator's area holds the exact fillets (root spandrels added, toe
// spandrels taken off); the 8 chords per arc add to each concave root fillet and cut off each
// toe, one chord segment (r^2 / 2)(d - sin d) per step.
TEST(SectOutline, FilletedHIsItsCalculatorPlusTheChordLoss) {
  const std::vector<double> d = {400, 200, 8, 13, 0, 0, 16, 5};
  const Outline o = draw8("H", d);
  ASSERT_EQ(o.result, 1);
  const ZYR_SECT_STIFFNESS s = calc("H", d);
  const double expected = s.dArea + 4 * chordLoss(16, 8) - 4 * chordLoss(5, 8);
  EXPECT_LT(rel(shoelace(o.out, o.in), expected), 1e-12);
}

// Filleted channel, worked by hand: plates, two root spandrels in, two toe spandrels out, the
// chords' effect on each.
TEST(SectOutline, FilletedChannelAreaWorkedByHand) {
  const double H = 250, B1 = 90, tw = 9, tf1 = 13, B2 = 80, tf2 = 11, r1 = 12, r2 = 6;
  const Outline o = draw8("C", {H, B1, tw, tf1, B2, tf2, r1, r2});
  ASSERT_EQ(o.result, 1);
  const double spandrel = 1 - kPi / 4;
  const double expected = B1 * tf1 + B2 * tf2 + tw * (H - tf1 - tf2) + 2 * spandrel * r1 * r1 -
                          2 * spandrel * r2 * r2 + 2 * chordLoss(r1, 8) - 2 * chordLoss(r2, 8);
  EXPECT_LT(rel(shoelace(o.out, o.in), expected), 1e-12);
}

// Cold-formed shapes. A bend of inner radius r and outer R = r + t drawn with n chords each side
// holds (n/2) sin(d) (R^2 - r^2); its centre-line arc carries the exact annulus
// (pi/4)(R^2 - r^2), and the flat parts are the same plates in both, so the calculators exceed
// the drawing by the chords' loss alone. A square corner (r = 0) is the one exception: its
// centre-line arc of radius t/2 carries pi t^2 / 4 where the drawn corner is the t x t square,
// (1 - pi/4) t^2 more per bend.
namespace {

double bendDrawn(double r, double t, int n) {
  const double R = r + t, d = kPi / 2 / n;
  return n / 2.0 * std::sin(d) * (R * R - r * r);
}
double bendExact(double r, double t) { return kPi / 4 * ((r + t) * (r + t) - r * r); }

}  // namespace

TEST(SectOutline, ColdFormedShapesWorkedByHandAndAgainstTheCentreLine) {
  const double spandrel = 1 - kPi / 4;
  {  // lipped channel with bends
    const double H = 200, B = 75, t = 2.5, r = 4, C = 20, R = r + t;
    const Outline o = draw8("CC", {H, B, t, r, C});
    const double flats = t * (H - 2 * R) + 2 * t * (B - 2 * R) + 2 * t * (C - R);
    const double drawn = flats + 4 * bendDrawn(r, t, 8);
    EXPECT_LT(rel(shoelace(o.out, o.in), drawn), 1e-12);
    EXPECT_LT(rel(calc("CC", {H, B, t, r, C}).dArea, drawn + 4 * (bendExact(r, t) - bendDrawn(r, t, 8))), 1e-12);
  }
  {  // lipped channel with square corners
    const double H = 200, B = 75, t = 2.5, C = 20;
    const Outline o = draw8("CC", {H, B, t, 0, C});
    const double drawn = t * H + 2 * t * (B - 2 * t) + 2 * t * C;
    EXPECT_LT(rel(shoelace(o.out, o.in), drawn), 1e-12);
    EXPECT_NEAR(drawn - calc("CC", {H, B, t, 0, C}).dArea, 4 * spandrel * t * t, 1e-9 * drawn);
  }
  {  // channel without lips (lip depth 0): web and two flanges of the full width B, square corners
    const double H = 200, B = 75, t = 2.5;
    const Outline o = draw8("CC", {H, B, t, 0, 0});
    const double drawn = t * H + 2 * t * (B - t);
    EXPECT_LT(rel(shoelace(o.out, o.in), drawn), 1e-12);
    EXPECT_NEAR(drawn - calc("CC", {H, B, t, 0, 0}).dArea, 2 * spandrel * t * t, 1e-9 * drawn);
  }
  {  // trough rib: bottom flat, two bends of three steps, two webs t wide square at the top
    const double H = 260, Bt = 300, Bb = 180, t = 8, r = 40, R = r + t;
    const Outline o = draw8("URIB", {H, Bt, Bb, t, r});
    const double a = std::atan((Bt - Bb) / (2 * H)), g = kPi / 2 - a;
    const double w = (Bb - 2 * R * std::tan(g / 2)) / 2;
    // Web length along its own direction, from the bend's end to the square top edge.
    const double webTop[2] = {Bt / 2 - t * std::sin(a) * std::tan(a), H - t * std::sin(a)};
    const double bendEnd[2] = {w + R * std::cos(a), R - R * std::sin(a)};
    const double Lw = (webTop[0] - bendEnd[0]) * std::sin(a) + (webTop[1] - bendEnd[1]) * std::cos(a);
    const double bend = 1.5 * std::sin(g / 3) * (R * R - r * r);
    const double drawn = 2 * w * t + 2 * bend + 2 * t * Lw;
    EXPECT_LT(rel(shoelace(o.out, o.in), drawn), 1e-12);
    const double exactBends = g / 2 * (R * R - r * r);
    EXPECT_LT(rel(calc("URIB", {H, Bt, Bb, t, r}).dArea, drawn + 2 * (exactBends - bend)), 1e-9);
  }
}

// The closed tube "CB" is drawn whole: outer outline and hole with corners of outside radius R
// and inside R - t (it used to be one lipped channel B/2 wide: half a tube, with lips).
TEST(SectOutline, ClosedTubeIsDrawnWhole) {
  {
    const double H = 200, B = 100, t = 4, R = 8;
    const Outline o = draw8("CB", {H, B, t, R});
    ASSERT_EQ(o.result, 1);
    ASSERT_EQ(o.out.GetSize(), 1);
    ASSERT_EQ(o.in.GetSize(), 1);
    EXPECT_EQ(o.out[0].arVertex.GetSize(), 36);
    EXPECT_EQ(o.in[0].arVertex.GetSize(), 36);
    const double drawn = 2 * t * (H - 2 * R) + 2 * t * (B - 2 * R) + 4 * bendDrawn(R - t, t, 8);
    EXPECT_LT(rel(shoelace(o.out, o.in), drawn), 1e-12);
    const ZYR_SECT_STIFFNESS s = calc("CB", {H, B, t, R});
    EXPECT_LT(rel(s.dArea, drawn + 4 * (bendExact(R - t, t) - bendDrawn(R - t, t, 8))), 1e-12);
    const zyrtest::AreaProps p = zyrtest::outlineIntegrals(o.out, o.in);
    EXPECT_NEAR(p.cx, B / 2, 1e-9);
    EXPECT_NEAR(p.cy, H / 2, 1e-9);
    const double expectedBox[6] = {0, 0, B, 0, H, 0};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(o.pos[i], expectedBox[i], 1e-12) << i;
  }
  {  // square corners: 4 vertices each. The calculator refuses them (its centre-line corner
     // radius R - t/2 would be negative: a corner radius below half the wall is no cold-formed
     // box), so only the drawn outline is checked.
    const double H = 200, B = 100, t = 4;
    const Outline o = draw8("CB", {H, B, t, 0});
    EXPECT_EQ(o.out[0].arVertex.GetSize(), 4);
    EXPECT_EQ(o.in[0].arVertex.GetSize(), 4);
    const double drawn = B * H - (B - 2 * t) * (H - 2 * t);
    EXPECT_LT(rel(shoelace(o.out, o.in), drawn), 1e-12);
    const double d[8] = {H, B, t, 0, 0, 0, 0, 0};
    ZYR_SECT_STIFFNESS s;
    EXPECT_EQ(CZyrBase_Tool::Calc_SectRegular(CString("CB"), d, s, CString()), 0);
  }
}

// Codes without a calculator, against areas worked by hand.
TEST(SectOutline, OutlineOnlyCodesWorkedByHand) {
  {  // rectangle with an octagonal hole: four corner triangles Da x Db / 2 stay solid
    const double H = 400, B = 300, Da = 30, Db = 40, tx = 12, ty = 16;
    const Outline o = draw8("ROCT", {H, B, Da, Db, tx, ty});
    EXPECT_NEAR(shoelace(o.out, o.in), B * H - ((B - 2 * tx) * (H - 2 * ty) - 2 * Da * Db), 1e-7);
  }
  {  // stiffened box: plates plus the stiffeners, two faces of each kind
    const double H = 800, B = 600, tf = 20, tw = 16, sf = 150, hf = 120, tsf = 12, sw = 200, hw = 100, tsw = 10;
    const Outline o = draw16("BSTF", {H, B, tf, tw, sf, hf, tsf, sw, hw, tsw}, 0, 3, 2);
    ASSERT_EQ(o.result, 1);
    EXPECT_NEAR(shoelace(o.out, o.in),
                B * H - (B - 2 * tw) * (H - 2 * tf) + 2 * 3 * hf * tsf + 2 * 2 * hw * tsw, 1e-7);
  }
  {  // stiffened pipe with four axis stiffeners, by the fan of triangles from the centre: per
     // bay the notch (Q0..Q3), the step from Q3 to the inner face, six inner-face chords and the
     // step to the next notch (the mirror image of the first step)
    const double D = 600, t = 12, h = 80, ts = 14;
    const Outline o = draw16("PSTF", {D, t, h, ts}, 0, 4);
    ASSERT_EQ(o.result, 1);
    const double Ri = D / 2 - t, Rs = Ri - h, a = ts / 2, e = std::sqrt(Ri * Ri - a * a), s = kPi / 16;
    const double bay = 2 * a * (e - Rs) - 2 * a * Rs + 2 * (a * Ri * std::cos(s) - e * Ri * std::sin(s)) -
                       6 * Ri * Ri * std::sin(s);
    const double voidArea = std::fabs(4 * bay) / 2;
    EXPECT_NEAR(shoelace(o.out, o.in), inscribed(D / 2, 32) - voidArea, 1e-6);
  }
  {
    const double H = 300, B = 200, tw = 10, tf = 14;
    EXPECT_NEAR(shoelace(draw8("CR", {H, B, tw, tf}).out, Polys()), B * tf + H * tw - tw * tf, 1e-9);
  }
  {
    const double H = 300, B1 = 80, B2 = 60, tw = 10, tf = 14;
    EXPECT_NEAR(shoelace(draw8("UDT", {H, B1, B2, tw, tf}).out, Polys()), (B1 + tw + B2) * tf + tw * (H - tf),
                1e-9);
  }
  {  // two lipped channels: twice one channel's drawn area; "2CCI" reaches from x = -B
    const double H = 200, B = 75, t = 2.5, r = 4, C = 20;
    const double one = shoelace(draw8("CC", {H, B, t, r, C}).out, Polys());
    const Outline i = draw8("2CCI", {H, B, t, r, C});
    const Outline b = draw8("2CCB", {H, B, t, r, C});
    ASSERT_EQ(i.result, 1);
    ASSERT_EQ(b.result, 1);
    EXPECT_NEAR(shoelace(i.out, i.in), 2 * one, 1e-9);
    EXPECT_NEAR(shoelace(b.out, b.in), 2 * one, 1e-9);
    EXPECT_NEAR(i.pos[2], B, 1e-12);
    EXPECT_NEAR(i.pos[3], -B, 1e-12);
    EXPECT_NEAR(b.pos[2], 2 * B, 1e-12);
    EXPECT_NEAR(b.pos[3], 0, 1e-12);
    // The webs touch at x = 0 (2CCI); the lips meet at x = B (2CCB).
    double xmax, xmin, ymax, ymin;
    i.out[1].GetMaxMin(xmax, xmin, ymax, ymin);
    EXPECT_NEAR(xmax, 0, 1e-12);
    b.out[1].GetMaxMin(xmax, xmin, ymax, ymin);
    EXPECT_NEAR(xmin, B, 1e-12);
  }
}

// Vertex counts per polygon and orientation (by the sign of the shoelace area).
TEST(SectOutline, VertexCountsAndOrientations) {
  struct Case {
    const char* code;
    std::vector<double> d;
    int nA, nB;
    std::vector<int> outCounts, inCounts;
    int outSign, inSign;  // +1 counter-clockwise, -1 clockwise
  };
  const Case cases[] = {
      {"L", {150, 90, 10, 12}, 0, 0, {6}, {}, -1, 0},
      {"C", {250, 90, 9, 13, 0, 0, 12, 6}, 0, 0, {40}, {}, 1, 0},
      {"C", {250, 90, 9, 13}, 0, 0, {8}, {}, 1, 0},
      {"H", {400, 200, 8, 13, 0, 0, 16, 5}, 0, 0, {76}, {}, -1, 0},
      {"H", {400, 200, 8, 13}, 0, 0, {12}, {}, -1, 0},
      {"T", {200, 150, 9, 14}, 0, 0, {8}, {}, -1, 0},
      {"B", {300, 200, 9, 16}, 0, 0, {12}, {4}, -1, -1},
      {"P", {300, 10}, 0, 0, {72}, {72}, -1, -1},
      {"SR", {300}, 0, 0, {72}, {}, -1, 0},
      {"SB", {120, 80}, 0, 0, {4}, {}, -1, 0},
      {"2L", {100, 75, 8, 10, 12}, 0, 0, {6, 6}, {}, -1, 0},
      {"CC", {200, 75, 2.5, 4, 20}, 0, 0, {76}, {}, -1, 0},
      {"URIB", {260, 300, 180, 8, 40}, 0, 0, {20}, {}, -1, 0},
      {"OCT", {400, 300, 60, 80, 12}, 0, 0, {8}, {8}, 1, 1},
      {"SOCT", {400, 300, 60, 80}, 0, 0, {8}, {}, 1, 0},
      {"TRK", {200, 500, 10}, 0, 0, {74}, {74}, 1, 1},
      {"STRK", {200, 500}, 0, 0, {74}, {}, 1, 0},
      {"HTRK", {200, 500}, 0, 0, {39}, {}, 1, 0},
      {"ROCT", {400, 300, 30, 40, 12, 16}, 0, 0, {4}, {8}, -1, 1},
      {"BSTF", {800, 600, 20, 16, 150, 120, 12, 200, 100, 10}, 3, 2, {4}, {4 + 8 * 5}, 1, -1},
      {"BSTF", {800, 600, 20, 16, 150, 120, 12, 200, 100, 10}, 0, 0, {4}, {4}, 1, -1},
      {"PSTF", {600, 12, 80, 14}, 4, 0, {32}, {4 * (8 + 3)}, 1, -1},
      {"PSTF", {600, 12, 80, 14}, 3, 0, {33}, {3 * (11 + 3)}, 1, -1},
      {"PSTF", {600, 12, 80, 14}, 1, 0, {32}, {35}, 1, -1},
      {"PSTF", {600, 12, 80, 14}, 40, 0, {40}, {40 * 4}, 1, -1},
      {"PSTF", {600, 12, 80, 14}, 0, 0, {72}, {72}, -1, -1},
      {"CR", {300, 200, 10, 14}, 0, 0, {12}, {}, -1, 0},
      {"UDT", {300, 80, 60, 10, 14}, 0, 0, {8}, {}, 1, 0},
      {"CB", {200, 100, 4, 8}, 0, 0, {36}, {36}, -1, -1},
      {"2CCI", {200, 75, 2.5, 4, 20}, 0, 0, {76, 76}, {}, -1, 0},
      {"2CCB", {200, 75, 2.5, 4, 20}, 0, 0, {76, 76}, {}, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.nA << " " << c.nB);
    const Outline o = draw16(c.code, c.d, 0, c.nA, c.nB);
    ASSERT_EQ(o.result, 1);
    ASSERT_EQ(o.out.GetSize(), static_cast<int>(c.outCounts.size()));
    ASSERT_EQ(o.in.GetSize(), static_cast<int>(c.inCounts.size()));
    for (int i = 0; i < o.out.GetSize(); ++i) {
      EXPECT_EQ(o.out[i].arVertex.GetSize(), c.outCounts[i]);
      EXPECT_EQ(signedArea(o.out[i]) > 0 ? 1 : -1, c.outSign);
    }
    for (int i = 0; i < o.in.GetSize(); ++i) {
      EXPECT_EQ(o.in[i].arVertex.GetSize(), c.inCounts[i]);
      EXPECT_EQ(signedArea(o.in[i]) > 0 ? 1 : -1, c.inSign);
    }
  }
  // The second channel of "2C" runs counter-clockwise.
  const Outline o = draw8("2C", {200, 80, 7.5, 11, 10});
  EXPECT_LT(signedArea(o.out[0]), 0);
  EXPECT_GT(signedArea(o.out[1]), 0);
}

TEST(SectOutline, DensityAndItsFloor) {
  for (int density : {-5, 0, 1, 2, 3}) {
    const Outline o = draw8("P", {300, 10}, density);
    const int expected = 72 * std::max(density, 1);
    EXPECT_EQ(o.out[0].arVertex.GetSize(), expected) << density;
    EXPECT_EQ(o.in[0].arVertex.GetSize(), expected) << density;
  }
  EXPECT_EQ(draw8("TRK", {200, 500, 10}, 2).out[0].arVertex.GetSize(), 4 + 2 * 70);
  EXPECT_EQ(draw8("HTRK", {200, 500}, 2).out[0].arVertex.GetSize(), 4 + 70);
  // The 16-value facade fixes the density at 1.
  EXPECT_EQ(draw16("SR", {300}).out[0].arVertex.GetSize(), 72);
}

// Each generator builds in its own frame with the box's lower-left corner at the origin; the
// target moves every vertex, outer and inner, and the box is the moved outer one's.
TEST(SectOutline, MovedByTheTargetWithItsBox) {
  const std::vector<double> d = {300, 250, 9, 16, 200, 12};
  const Outline at0 = draw16("B", d);
  const Outline moved = draw16("B", d, 0, 0, 0, 100, 50);
  ASSERT_EQ(moved.result, 1);
  const double box0[6] = {0, 0, 250, 0, 300, 0};
  const double box1[6] = {100, 50, 350, 100, 350, 50};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(at0.pos[i], box0[i]) << i;
    EXPECT_EQ(moved.pos[i], box1[i]) << i;
  }
  for (int i = 0; i < at0.out[0].arVertex.GetSize(); ++i) {
    EXPECT_EQ(moved.out[0].arVertex[i].dX, at0.out[0].arVertex[i].dX + 100);
    EXPECT_EQ(moved.out[0].arVertex[i].dY, at0.out[0].arVertex[i].dY + 50);
  }
  for (int i = 0; i < at0.in[0].arVertex.GetSize(); ++i) {
    EXPECT_EQ(moved.in[0].arVertex[i].dX, at0.in[0].arVertex[i].dX + 100);
    EXPECT_EQ(moved.in[0].arVertex[i].dY, at0.in[0].arVertex[i].dY + 50);
  }
  // The hole is not in the box: a pipe's box is its outer circle's.
  const Outline p = draw16("P", {300, 10}, 0, 0, 0, -20, 30);
  double xmax, xmin, ymax, ymin;
  p.out[0].GetMaxMin(xmax, xmin, ymax, ymin);
  const double expected[6] = {-20, 30, xmax, xmin, ymax, ymin};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(p.pos[i], expected[i]) << i;
  EXPECT_NEAR(ymax, 330, 1e-12);
  EXPECT_NEAR(ymin, 30, 1e-9);
}

TEST(SectOutline, IndicesWithoutAnOutlineAreRefused) {
  const double d[16] = {100, 50, 5, 8, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  zyrtest::AssertRecorder asserts;
  for (int index : {17, 21, 25, 50, 53, 54, -1, 100}) {
    Polys out, in;
    out.SetSize(2);
    in.SetSize(1);
    double pos[6] = {7, 7, 7, 7, 7, 7};
    EXPECT_EQ(CZyrBase_Tool::Get_SectionPolygonData16(index, d, out, in, pos, 0, 0, 0, 0, 0), 0) << index;
    EXPECT_EQ(out.GetSize(), 0);
    EXPECT_EQ(in.GetSize(), 0);
    for (double v : pos) EXPECT_EQ(v, 7);
  }
  EXPECT_EQ(asserts.count(), 0);  // a refusal, not a fault
  // Unknown codes count as index -1; the 8-value entry refuses the stiffened shapes.
  EXPECT_EQ(draw16("h", {400, 200, 8, 13}).result, 0);
  EXPECT_EQ(draw8("BSTF", {800, 600, 20, 16, 150, 120, 12, 200}).result, 0);
  EXPECT_EQ(draw8("PSTF", {600, 12, 80, 14}).result, 0);
  EXPECT_EQ(asserts.count(), 0);
  // Missing dimensions are a fault, in either entry.
  {
    Polys out, in;
    out.SetSize(1);
    EXPECT_EQ(CZyrBase_Tool::Get_SectionPolygonData(CString("H"), nullptr, out, in, nullptr, 0, 0, 0, 1), 0);
    EXPECT_EQ(out.GetSize(), 0);
    EXPECT_EQ(asserts.count(), 1);
    EXPECT_EQ(CZyrBase_Tool::Get_SectionPolygonData16(CString("H"), nullptr, out, in, nullptr, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(asserts.count(), 2);
  }
  // Through the 16-value entry the stiffened box takes its counts.
  const Outline o = draw16("BSTF", {800, 600, 20, 16, 150, 120, 12, 200, 100, 10}, 0, 2, 3);
  ASSERT_EQ(o.result, 1);
  EXPECT_EQ(o.in[0].arVertex.GetSize(), 4 + 8 * 5);
}

// Dimensions that cannot be drawn answer 0 with both arrays empty instead of vertices that are
// not numbers, negative array sizes or an overflowing vertex count.
TEST(SectOutline, UndrawableDimensionsAreRefused) {
  struct Case {
    const char* code;
    std::vector<double> d;
    int nA, nB, density;
  };
  const std::vector<double> box = {800, 600, 20, 16, 150, 120, 12, 200, 100, 10};
  const Case cases[] = {
      {"PSTF", {600, 12, 80, 2 * 288}, 4, 0, 1},       // half-thickness equal to the inner radius
      {"PSTF", {600, 12, 80, 700}, 3, 0, 1},           // thicker than the inside
      {"PSTF", {600, 400, 80, 14}, 4, 0, 1},           // no inside at all
      {"PSTF", {600, 12, 80, -700}, 4, 0, 1},          // a negative thickness past the inside
      {"PSTF", {600, 12, 200, 100}, 12, 0, 1},         // neighbours' side faces cross before their tips
      {"PSTF", {600, 12, 20, 240}, 8, 0, 1},           // neighbours' roots overlap on the inner face
      {"PSTF", {600, 12, 80, 2 * 287}, 3, 0, 1},       // as thick as the inside, three of them overlap
      {"PSTF", {600, 12, 80, 14}, -1, 0, 1},
      {"PSTF", {600, 12, 80, 14}, INT_MAX / 2, 0, 1},  // 4 vertices per stiffener overflow
      {"PSTF", {600, 12, 80, 14}, INT_MAX, 0, 1},      // the steps per bay must not overflow first
      {"BSTF", box, -1, 0, 1},
      {"BSTF", box, 0, -2, 1},
      {"BSTF", box, INT_MAX / 8, 1, 1},
      {"BSTF", {800, 600, 20, 16, 150, 300, 12, 200, 250, 10}, 3, 3, 1},  // flange and web stiffeners meet
      {"P", {300, 10}, 0, 0, INT_MAX / 72 + 1},
      {"SR", {300}, 0, 0, INT_MAX},
      {"TRK", {200, 500, 10}, 0, 0, INT_MAX / 70 + 1},
      {"HTRK", {200, 500}, 0, 0, INT_MAX / 35 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.nA << " " << c.nB << " " << c.density);
    std::vector<double> d = c.d;
    d.resize(16, 0.0);
    Polys out, in;
    out.SetSize(1);
    double pos[6] = {7, 7, 7, 7, 7, 7};
    zyrtest::AssertRecorder asserts;
    EXPECT_EQ(CZyrBase_SectTool::Get_SectionPolygonData16(CZyrBase_SectTool::Get_SectShapeIndex(CString(c.code)),
                                                          d.data(), out, in, pos, 0, 0, 0, c.nA, c.nB, c.density),
              0);
    EXPECT_EQ(out.GetSize(), 0);
    EXPECT_EQ(in.GetSize(), 0);
    EXPECT_EQ(pos[2], 7);
    EXPECT_GT(asserts.count(), 0);
  }
  // Just inside the limit a single stiffener is drawn, with finite vertices (three such
  // stiffeners overlap one another and were once drawn as a void crossing itself).
  const Outline o = draw16("PSTF", {600, 12, 80, 2 * 287}, 0, 1);
  ASSERT_EQ(o.result, 1);
  for (int i = 0; i < o.in[0].arVertex.GetSize(); ++i) {
    EXPECT_TRUE(std::isfinite(o.in[0].arVertex[i].dX));
    EXPECT_TRUE(std::isfinite(o.in[0].arVertex[i].dY));
  }
}

// Sizes or a target that are not finite give no outline: 0, both arrays empty, the position
// array untouched (once 1 with vertices and a box that were not numbers).
TEST(SectOutline, NonFiniteDimensionsOrTargetAreRefused) {
  const double kNaN = std::nan(""), kInf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* code;
    std::vector<double> d;
    double x0, y0;
  };
  const Case cases[] = {
      {"L", {300, 200, kNaN, 20}, 0, 0},
      {"T", {200, 120, kInf, 0}, 0, 0},
      {"H", {300, 300, 10, kInf, 0, 0, 18, 0}, 0, 0},
      {"B", {400, 300, 10, 20, 0, kNaN}, 0, 0},
      {"SB", {kInf, 100}, 0, 0},
      {"SB", {200, 100}, kNaN, 0},
      {"P", {400, 12}, 0, kInf},
      // Finite, but the move onto the target overflows (once 1 with vertices at infinity).
      {"SB", {100, 1.5e308}, 1e308, 0},
      {"P", {1.5e308, 12}, 0, 1e308},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " at " << c.x0 << ", " << c.y0);
    std::vector<double> d = c.d;
    d.resize(16, 0.0);
    Polys out, in;
    double pos[6] = {7, 7, 7, 7, 7, 7};
    EXPECT_EQ(CZyrBase_SectTool::Get_SectionPolygonData16(CZyrBase_SectTool::Get_SectShapeIndex(CString(c.code)),
                                                          d.data(), out, in, pos, c.x0, c.y0, 0, 0, 0, 1),
              0);
    EXPECT_EQ(out.GetSize(), 0);
    EXPECT_EQ(in.GetSize(), 0);
    EXPECT_EQ(pos[2], 7);
    ZYR_GSEC_SHAPE_D shape;
    shape.nType = 1;
    shape.strShape = c.code;
    for (size_t k = 0; k < c.d.size(); ++k) shape.dSize[k] = c.d[k];
    double box[4] = {1, 1, 1, 1};
    if (c.x0 == 0 && c.y0 == 0) {
      EXPECT_EQ(CZyrBase_Tool::Get_SectionBoundary(shape, box[0], box[1], box[2], box[3]), 0);
      for (double v : box) EXPECT_EQ(v, 0.0);
    }
  }
}

// Stiffened box, second moments worked by hand: the plates' box plus each stiffener's own
// moment and its area times the square of its distance from the centre (flange stiffeners sf
// apart about x = B/2, web stiffeners sw apart about y = H/2). The areas alone would not see
// where the stiffeners stand.
TEST(SectOutline, StiffenedBoxSecondMomentsWorkedByHand) {
  const double H = 800, B = 600, tf = 20, tw = 16, sf = 150, hf = 120, tsf = 12, sw = 200, hw = 100, tsw = 10;
  const int nf = 3, nw = 2;
  const Outline o = draw16("BSTF", {H, B, tf, tw, sf, hf, tsf, sw, hw, tsw}, 0, nf, nw);
  ASSERT_EQ(o.result, 1);
  const zyrtest::AreaProps p = zyrtest::outlineIntegrals(o.out, o.in);
  EXPECT_NEAR(p.cx, B / 2, 1e-9);
  EXPECT_NEAR(p.cy, H / 2, 1e-9);
  const double hi = H - 2 * tf, bi = B - 2 * tw;
  double ixx = (B * H * H * H - bi * hi * hi * hi) / 12;
  double iyy = (H * B * B * B - hi * bi * bi * bi) / 12;
  // Two flanges of nf stiffeners, hf deep and tsf thick, centred hf / 2 inside the flange.
  const double ef = H / 2 - tf - hf / 2;
  for (int i = 0; i < nf; ++i) {
    const double ex = (i - (nf - 1) / 2.0) * sf;
    ixx += 2 * (tsf * hf * hf * hf / 12 + tsf * hf * ef * ef);
    iyy += 2 * (hf * tsf * tsf * tsf / 12 + tsf * hf * ex * ex);
  }
  // Two webs of nw stiffeners, hw wide and tsw thick, centred hw / 2 inside the web.
  const double ew = B / 2 - tw - hw / 2;
  for (int i = 0; i < nw; ++i) {
    const double ey = (i - (nw - 1) / 2.0) * sw;
    ixx += 2 * (hw * tsw * tsw * tsw / 12 + hw * tsw * ey * ey);
    iyy += 2 * (tsw * hw * hw * hw / 12 + hw * tsw * ew * ew);
  }
  EXPECT_LT(rel(p.ixx, ixx), 1e-12);
  EXPECT_LT(rel(p.iyy, iyy), 1e-12);
}

TEST(SectOutline, DoubleShapesStandBackToBack) {
  const double H = 100, B = 75, tw = 8, tf = 10, g = 12;
  for (int flip : {0, 1}) {
    const Outline o = draw16("2L", {H, B, tw, tf, g}, flip);
    double xmax, xmin, ymax, ymin;
    o.out[0].GetMaxMin(xmax, xmin, ymax, ymin);
    EXPECT_EQ(xmin, 0);
    EXPECT_EQ(xmax, B);
    o.out[1].GetMaxMin(xmax, xmin, ymax, ymin);
    EXPECT_EQ(xmin, B + g);
    EXPECT_EQ(xmax, 2 * B + g);
    // The horizontal legs at the top for flip 0, at the bottom otherwise.
    const zyrtest::AreaProps p = zyrtest::outlineIntegrals(o.out, Polys());
    EXPECT_EQ(p.cy > H / 2, flip == 0) << flip;
  }
  const Outline c = draw8("2C", {200, 80, 7.5, 11, 10});
  // Webs back to back: the left channel's web is its right side, the right one's its left.
  EXPECT_EQ(c.out[0].arVertex[2].dX, 80 - 7.5);
  EXPECT_EQ(c.out[1].arVertex[3].dX, 80 + 10 + 7.5);
}

TEST(SectOutline, RecordPath) {
  ZYR_GSEC_SHAPE_D shape;
  shape.nType = 7;  // not looked at
  shape.strShape = "BSTF";
  const double box[10] = {800, 600, 20, 16, 150, 120, 12, 200, 100, 10};
  for (int i = 0; i < 10; ++i) shape.dSize[i] = box[i];
  shape.dSize[16] = 999;  // past the work array: not read
  shape.nStiffNum[0] = 2;
  shape.nStiffNum[1] = 1;
  Polys out, in;
  double pos[6];
  ASSERT_EQ(CZyrBase_SectTool::Get_SectionPolygonData_Regular(shape, out, in, pos, 10, 20, 1), 1);
  EXPECT_EQ(in[0].arVertex.GetSize(), 4 + 8 * 3);
  EXPECT_EQ(pos[0], 10);
  EXPECT_EQ(pos[3], 10);
  EXPECT_EQ(pos[5], 20);

  // The mirror flag flips an angle.
  shape.strShape = "L";
  shape.dSize[0] = 100, shape.dSize[1] = 60, shape.dSize[2] = 8, shape.dSize[3] = 10;
  shape.nMirror = 0;
  ASSERT_EQ(CZyrBase_SectTool::Get_SectionPolygonData_Regular(shape, out, in, pos, 0, 0, 1), 1);
  EXPECT_EQ(out[0].arVertex[2].dX, 60);  // (B, H): horizontal leg at the top
  shape.nMirror = 1;
  ASSERT_EQ(CZyrBase_SectTool::Get_SectionPolygonData_Regular(shape, out, in, pos, 0, 0, 1), 1);
  EXPECT_EQ(out[0].arVertex[2].dX, 8);  // (tw, H)

  // "GEN" takes the general outline, placed by its box corner.
  shape.strShape = "GEN";
  ZYR_GSEC_POLYGON sq;
  CZyrBase_SectTool::MakePolygon_Rect(5, 5, 15, 25, sq);
  shape.arOutPoly.RemoveAll();
  shape.arOutPoly.Add(sq);
  shape.nMirror = 0;
  ASSERT_EQ(CZyrBase_SectTool::Get_SectionPolygonData_Regular(shape, out, in, pos, 0, 0, 1), 1);
  const double expected[6] = {0, 0, 10, 0, 20, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(pos[i], expected[i]) << i;

  // Unknown code.
  shape.strShape = "XX";
  EXPECT_EQ(CZyrBase_SectTool::Get_SectionPolygonData_Regular(shape, out, in, pos, 0, 0, 1), 0);
  EXPECT_EQ(out.GetSize(), 0);
}

TEST(SectOutline, VertexLine) {
  CArray<ZYR_GSEC_VERTEX, ZYR_GSEC_VERTEX&> v;
  ZYR_GSEC_VERTEX a(1, 2), b(3, 4), c(5, 6);
  v.Add(a), v.Add(b), v.Add(c);
  ZYR_GSEC_LINE line{2, 0, 1.5, 3, {0, 0}};
  const ZYR_GSEC_VERTEXLINE l = CZyrBase_SectTool::GetVertexLine(v, line);
  EXPECT_TRUE(l.Start.IsSame(c));
  EXPECT_TRUE(l.End.IsSame(a));
  EXPECT_EQ(l.dThick, 1.5);
  EXPECT_EQ(l.nPlateSide, 3);
  for (ZYR_GSEC_LINE bad : {ZYR_GSEC_LINE{3, 0, 1.5, 3, {0, 0}}, ZYR_GSEC_LINE{0, -1, 1.5, 3, {0, 0}},
                            ZYR_GSEC_LINE{-1, 0, 1.5, 3, {0, 0}}, ZYR_GSEC_LINE{0, 3, 1.5, 3, {0, 0}}}) {
    const ZYR_GSEC_VERTEXLINE z = CZyrBase_SectTool::GetVertexLine(v, bad);
    EXPECT_TRUE(z.Start.IsSame(ZYR_GSEC_VERTEX(0, 0)));
    EXPECT_TRUE(z.End.IsSame(ZYR_GSEC_VERTEX(0, 0)));
    EXPECT_EQ(z.dThick, 0);
    EXPECT_EQ(z.nPlateSide, 0);
  }
}

TEST(SectOutline, PolygonArrayOperations) {
  Polys arr;
  double xmax = 1, xmin = 1, ymax = 1, ymin = 1;
  CZyrBase_SectTool::GetPolygonArrayMaxMin(arr, xmax, xmin, ymax, ymin);
  EXPECT_EQ(xmax, 0); EXPECT_EQ(xmin, 0); EXPECT_EQ(ymax, 0); EXPECT_EQ(ymin, 0);
  // A polygon wholly at x > 10 keeps its box; one without vertices does not pull it to 0.
  arr.SetSize(1);
  ZYR_GSEC_POLYGON p;
  CZyrBase_SectTool::MakePolygon_Rect(12, 3, 20, 9, p);
  arr.Add(p);
  CZyrBase_SectTool::MakePolygon_Rect(15, 1, 18, 4, p);
  arr.Add(p);
  CZyrBase_SectTool::GetPolygonArrayMaxMin(arr, xmax, xmin, ymax, ymin);
  EXPECT_EQ(xmax, 20); EXPECT_EQ(xmin, 12); EXPECT_EQ(ymax, 9); EXPECT_EQ(ymin, 1);

  CZyrBase_SectTool::TranslatePolygonArray(arr, ZYR_GSEC_VERTEX(-12, -1));
  CZyrBase_SectTool::GetPolygonArrayMaxMin(arr, xmax, xmin, ymax, ymin);
  EXPECT_EQ(xmax, 8); EXPECT_EQ(xmin, 0); EXPECT_EQ(ymax, 8); EXPECT_EQ(ymin, 0);
  {
    zyrtest::AssertRecorder asserts;  // the turn stays within the array
    CZyrBase_SectTool::RotatePolygonArray(arr, 90);
    EXPECT_EQ(asserts.count(), 0);
  }
  CZyrBase_SectTool::GetPolygonArrayMaxMin(arr, xmax, xmin, ymax, ymin);
  EXPECT_NEAR(xmax, 0, 1e-12); EXPECT_NEAR(xmin, -8, 1e-12); EXPECT_NEAR(ymax, 8, 1e-12);

  ZYR_GSEC_POLYGON sq;
  CZyrBase_SectTool::MakePolygon_Rect(0, 0, 10, 10, sq);  // clockwise
  EXPECT_EQ(CZyrBase_SectTool::GetRotationType(sq), 2);
  EXPECT_EQ(CZyrBase_SectTool::IsInsidePolygon(ZYR_GSEC_VERTEX(5, 5), sq, 9), 1);
  EXPECT_EQ(CZyrBase_SectTool::IsInsidePolygon(ZYR_GSEC_VERTEX(15, 5), sq, 9), 0);
  EXPECT_EQ(CZyrBase_SectTool::IsInsidePolygon(ZYR_GSEC_VERTEX(10, 5), sq, 9), 9);
  EXPECT_EQ(CZyrBase_SectTool::IsInsidePolygon(ZYR_GSEC_VERTEX(5, 5), ZYR_GSEC_POLYGON(), 9), 0);
  ASSERT_EQ(CZyrBase_SectTool::OffsetPolygon(2, sq, 0), 1);
  double a, b, c, d;
  sq.GetMaxMin(a, b, c, d);
  EXPECT_NEAR(a, 12, 1e-12); EXPECT_NEAR(b, -2, 1e-12); EXPECT_NEAR(c, 12, 1e-12); EXPECT_NEAR(d, -2, 1e-12);
  // Fewer than three vertices: refused, unchanged.
  ZYR_GSEC_POLYGON two;
  ZYR_GSEC_VERTEX v1(1, 1), v2(4, 5);
  two.arVertex.Add(v1), two.arVertex.Add(v2);
  EXPECT_EQ(CZyrBase_SectTool::OffsetPolygon(2, two, 0), 0);
  EXPECT_TRUE(two.arVertex[0].IsSame(v1));
  EXPECT_TRUE(two.arVertex[1].IsSame(v2));
}

TEST(SectOutline, DimensionSubstitutions) {
  // "L" and "2L" take tw for a zero tf, as their properties do; "T" takes tf as given (a tee
  // without flange is its stem, in the drawing and in the properties). The double angle once
  // drew legs of no thickness for a zero tf: an area of 2 x 8 x 100 = 1600 where its
  // properties give 2 x (60 x 8 + 92 x 8) = 2432.
  const Outline l = draw8("L", {100, 60, 8, 0});
  const Outline l8 = draw8("L", {100, 60, 8, 8});
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(l.out[0].arVertex[i].IsSame(l8.out[0].arVertex[i])) << i;
  const Outline dl = draw8("2L", {100, 60, 8, 0, 10});
  const Outline dl8 = draw8("2L", {100, 60, 8, 8, 10});
  ASSERT_EQ(dl.out.GetSize(), 2);
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(dl.out[k].arVertex[i].IsSame(dl8.out[k].arVertex[i])) << k << " " << i;
  EXPECT_NEAR(shoelace(dl.out, dl.in), 2 * (60 * 8 + 92 * 8), 1e-9);
  const Outline t = draw8("T", {100, 60, 8, 0});
  EXPECT_TRUE(t.out[0].arVertex[1].IsSame(t.out[0].arVertex[2]));  // (B, H) and (B, H - 0)
  EXPECT_NEAR(shoelace(t.out, t.in), 8 * 100, 1e-9);
  // "OCT" with one outer cut of 0 has an uncut (rectangular) hole.
  const Outline o = draw8("OCT", {400, 300, 0, 80, 12});
  EXPECT_NEAR(std::fabs(signedArea(o.in[0])), (400 - 24) * (300 - 24), 1e-9);
  // "PSTF" without stiffeners is the pipe of density 1.
  const Outline pstf = draw16("PSTF", {600, 12, 80, 14});
  const Outline pipe = draw8("P", {600, 12});
  ASSERT_EQ(pstf.out[0].arVertex.GetSize(), pipe.out[0].arVertex.GetSize());
  for (int i = 0; i < pipe.out[0].arVertex.GetSize(); ++i) {
    EXPECT_TRUE(pstf.out[0].arVertex[i].IsSame(pipe.out[0].arVertex[i]));
    EXPECT_TRUE(pstf.in[0].arVertex[i].IsSame(pipe.in[0].arVertex[i]));
  }
}

// Generators append to what the arrays hold (the built-up outlines call them in turn).
TEST(SectOutline, GeneratorsAppend) {
  const double d[16] = {200, 75, 2.5, 4, 20};
  Polys out, in;
  CZyrBase_SectTool::Get_PolygonData_SB(d, out, in);
  CZyrBase_SectTool::Get_PolygonData_2CC(d, out, in, 0);
  ASSERT_EQ(out.GetSize(), 3);
  EXPECT_EQ(out[0].arVertex.GetSize(), 4);
  EXPECT_EQ(out[1].arVertex.GetSize(), 76);
  EXPECT_EQ(out[2].arVertex.GetSize(), 76);
  // The second channel is the first turned half a turn about the origin and raised by H.
  for (int i = 0; i < 76; ++i) {
    EXPECT_NEAR(out[2].arVertex[i].dX, -out[1].arVertex[i].dX, 1e-12);
    EXPECT_NEAR(out[2].arVertex[i].dY, 200 - out[1].arVertex[i].dY, 1e-12);
  }
  EXPECT_EQ(in.GetSize(), 0);
}
