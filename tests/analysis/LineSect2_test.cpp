// Line sections against closed forms: open plates (L t^3 / 3), one rectangular cell and a
// symmetric two-cell box (Bredt's thin-walled flow), the H as three plates beside the section
// engine's thin-walled J, and the refusals that leave the owner untouched.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "tests/analysis/LineSectSupport.h"
#include "zyrbase/analysis/LineSect2.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

using linesecttest::makeOwner;
using linesecttest::Plate;

// The trailing values by value: the packed line record leaves its doubles unaligned, so no
// reference may bind to them.
double reserved(const ZYR_GSEC_LINE& line, int i) { return line.dReserved[i]; }

// Mid-line rectangle a x b, corners counter-clockwise from the origin.
const std::vector<std::pair<double, double>> kBox = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
constexpr double kA = 200, kB = 100, kT = 5;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN(), kInf = std::numeric_limits<double>::infinity();

double cellJ(double a, double b, double t) { return 2 * a * a * b * b * t / (a + b); }

}  // namespace

TEST(LineSect2, OpenPlateMatchesTheThinPlateFormulas) {
  const double L = 100, t = 10;
  CLineSectOwner o = makeOwner({{0, 0}, {L, 0}}, {{0, 1, t, 1}});
  // Shear areas are not computed and come back 0: they once kept what the record held, so a
  // reused record showed another section's. The product of inertia keeps what it held.
  o.SectProp.dAsy = 123;
  o.SectProp.dAsz = 456;
  o.SectProp.dIyz = 7;
  o.arLine[0].dReserved[0] = 42;
  o.arLine[0].dReserved[1] = 1.0;  // an open plate's stress is overwritten
  ASSERT_EQ(o.CalcLineSection(), 1);
  EXPECT_NEAR(o.SectProp.dArea, L * t, 1e-9);
  EXPECT_NEAR(o.SectProp.dExtra, L * t, 1e-9);
  EXPECT_NEAR(o.SectProp.dIyy, L * t * t * t / 12, 1e-6);
  EXPECT_NEAR(o.SectProp.dIzz, t * L * L * L / 12, 1e-6);
  EXPECT_NEAR(o.SectProp.dJ, L * t * t * t / 3, 1e-6);
  EXPECT_NEAR(reserved(o.arLine[0], 1), 3 / (L * t * t), 1e-15);
  EXPECT_EQ(reserved(o.arLine[0], 0), 42);
  EXPECT_EQ(o.SectProp.dAsy, 0.0);
  EXPECT_EQ(o.SectProp.dAsz, 0.0);
  EXPECT_EQ(o.SectProp.dIyz, 7);
  // Fibres from the centroid (50, 0) to the plate's corners; centroid from the lower-left vertex.
  EXPECT_NEAR(o.SectProp.dCyp, 50, 1e-12);
  EXPECT_NEAR(o.SectProp.dCym, 50, 1e-12);
  EXPECT_NEAR(o.SectProp.dCzp, 5, 1e-12);
  EXPECT_NEAR(o.SectProp.dCzm, 5, 1e-12);
  EXPECT_NEAR(o.dCentroid[0], 50, 1e-12);
  EXPECT_NEAR(o.dCentroid[1], 0, 1e-12);
}

TEST(LineSect2, PlatesAwayFromTheOriginReduceToTheirCentroid) {
  // A 100 x 10 flange centred on y = 0 from x = 0 to 100 and a 10 x 100 web centred on x = 0
  // from y = 50 to 150: each of area 1000, own centroids (50, 0) and (0, 100), so the section's
  // centroid is (25, 50). Parallel axes:
  //   Ixx = 100 * 10^3 / 12 + 1000 * 50^2 + 10 * 100^3 / 12 + 1000 * 50^2 = 5841666.67
  //   Iyy = 10 * 100^3 / 12 + 1000 * 25^2 + 100 * 10^3 / 12 + 1000 * 25^2 = 2091666.67
  //   Ixy = 1000 * (50 - 25) * (0 - 50) + 1000 * (0 - 25) * (100 - 50) = -2500000
  const std::vector<std::pair<double, double>> pts = {{0, 0}, {100, 0}, {0, 50}, {0, 150}};
  const std::vector<Plate> plates = {{0, 1, 10, 1}, {2, 3, 10, 1}};
  const double ixx = 100 * 1000 / 12.0 + 2 * 1000 * 2500.0 + 10 * 1e6 / 12;
  const double iyy = 10 * 1e6 / 12 + 2 * 1000 * 625.0 + 100 * 1000 / 12.0;
  CLineSectOwner o = makeOwner(pts, plates);
  ASSERT_EQ(o.CalcLineSection(), 1);
  EXPECT_NEAR(o.SectProp.dArea, 2000, 1e-9);
  EXPECT_NEAR(o.dCentroid[0], 25, 1e-9);
  EXPECT_NEAR(o.dCentroid[1], 50, 1e-9);
  EXPECT_NEAR(o.SectProp.dIyy, ixx, 1e-9 * ixx);
  EXPECT_NEAR(o.SectProp.dIzz, iyy, 1e-9 * iyy);
  // Fibres from (25, 50) to the plates' outer edges: x 100 and -5, y 150 and -5.
  EXPECT_NEAR(o.SectProp.dCyp, 75, 1e-9);
  EXPECT_NEAR(o.SectProp.dCym, 30, 1e-9);
  EXPECT_NEAR(o.SectProp.dCzp, 100, 1e-9);
  EXPECT_NEAR(o.SectProp.dCzm, 55, 1e-9);

  // The product of inertia is only in the working model's result.
  T_SECTION s;
  for (const auto& [x, y] : pts) s.points.push_back({x, y});
  for (const Plate& p : plates) {
    T_CURVE c;
    c.point_index = {p.start, p.end};
    c.thickness = p.t;
    s.curves.push_back(c);
  }
  ASSERT_TRUE(AnalyzeSection(s));
  EXPECT_NEAR(s.result.inertia_x, ixx, 1e-9 * ixx);
  EXPECT_NEAR(s.result.product, -2500000, 1e-9 * 2500000);
}

TEST(LineSect2, PlatesFarFromTheOriginKeepTheirMoments) {
  // The section of the test above, and a lone 1000 x 10 plate lying flat (Ixx = 1000 * 10^3 / 12),
  // moved far off: the moments about the centroid are those worked by hand above, whatever the
  // offset. Summed about the origin, the reduction to the centroid cancelled all but a few digits
  // of A d^2 (the lone plate 1e6 off gave Ixx 83332, 1e7 off 83200).
  const double tIxx = 100 * 1000 / 12.0 + 2 * 1000 * 2500.0 + 10 * 1e6 / 12;
  const double tIyy = 10 * 1e6 / 12 + 2 * 1000 * 625.0 + 100 * 1000 / 12.0;
  struct Case {
    std::vector<std::pair<double, double>> pts;
    std::vector<Plate> plates;
    double cx, cy, ixx, iyy, ixy;
  };
  const Case shapes[] = {
      {{{0, 0}, {100, 0}, {0, 50}, {0, 150}}, {{0, 1, 10, 1}, {2, 3, 10, 1}}, 25, 50, tIxx, tIyy, -2500000},
      {{{0, 0}, {1000, 0}}, {{0, 1, 10, 1}}, 500, 0, 1e6 / 12, 1e10 / 12, 0},
  };
  for (const Case& c : shapes) {
    for (const auto& [ox, oy] : std::vector<std::pair<double, double>>{{1e6, 1e6}, {-1e7, 3e7}, {123456.7, -7654321}}) {
      SCOPED_TRACE(testing::Message() << c.plates.size() << " plates off (" << ox << ", " << oy << ")");
      T_SECTION s;
      for (const auto& [x, y] : c.pts) s.points.push_back({x + ox, y + oy});
      for (const Plate& p : c.plates) {
        T_CURVE curve;
        curve.point_index = {p.start, p.end};
        curve.thickness = p.t;
        s.curves.push_back(curve);
      }
      ASSERT_TRUE(AnalyzeSection(s));
      EXPECT_NEAR(s.result.centroid_x, c.cx + ox, 1e-6);
      EXPECT_NEAR(s.result.centroid_y, c.cy + oy, 1e-6);
      EXPECT_NEAR(s.result.inertia_x, c.ixx, 1e-9 * c.ixx);
      EXPECT_NEAR(s.result.inertia_y, c.iyy, 1e-9 * c.iyy);
      EXPECT_NEAR(s.result.product, c.ixy, 1e-9 * c.iyy);
    }
  }
}

TEST(LineSect2, RectangularCellMatchesBredtListedEitherWayRound) {
  const double J = cellJ(kA, kB, kT);
  struct Case {
    const char* name;
    std::vector<Plate> plates;
    std::vector<int> cells;
  };
  const Case cases[] = {
      {"counter-clockwise", {{0, 1, kT, 1}, {1, 2, kT, 1}, {2, 3, kT, 1}, {3, 0, kT, 1}}, {4, 0, 1, 2, 3}},
      {"clockwise", {{0, 1, kT, 1}, {1, 2, kT, 1}, {2, 3, kT, 1}, {3, 0, kT, 1}}, {4, -3, -2, -1, 0}},
      // Line 0 drawn against the loop: -0 cannot say so, its joints do.
      {"line 0 reversed", {{1, 0, kT, 1}, {1, 2, kT, 1}, {2, 3, kT, 1}, {3, 0, kT, 1}}, {4, 0, 1, 2, 3}},
      {"line 0 reversed, last", {{0, 3, kT, 1}, {0, 1, kT, 1}, {1, 2, kT, 1}, {2, 3, kT, 1}}, {4, 1, 2, 3, 0}},
      // Walls drawn every which way but all listed forwards: the loop does not join head to
      // tail, and its centred walls still enclose the box.
      {"signs not matching the walls", {{0, 1, kT, 1}, {2, 1, kT, 1}, {2, 3, kT, 1}, {0, 3, kT, 1}}, {4, 0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLineSectOwner o = makeOwner(kBox, c.plates, c.cells);
    o.arLine[2].dReserved[1] = 1.0;  // a closed wall keeps a larger value it carries
    ASSERT_EQ(o.CalcLineSection(), 1);
    EXPECT_NEAR(o.SectProp.dJ, J, 1e-9 * J);
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(reserved(o.arLine[k], 1), k == 2 ? 1.0 : 1 / (2 * kA * kB * kT), 1e-15) << "line " << k;
  }
}

TEST(LineSect2, NonConvexCellsMatchBredtEitherWayRound) {
  // A U and an L whose vertex mean lies outside the cell (in the U's notch, in the L's corner):
  // J = 4 A^2 / (perimeter / t) with A the enclosed area by the shoelace formula, and every
  // wall carries 1 / (2 A t) per unit torque.
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> pts;
    double area, perimeter;
  };
  const Case cases[] = {
      {"U", {{0, 0}, {300, 0}, {300, 200}, {200, 200}, {200, 50}, {100, 50}, {100, 200}, {0, 200}}, 45000, 1300},
      {"L", {{0, 0}, {300, 0}, {300, 60}, {60, 60}, {60, 300}, {0, 300}}, 32400, 1200},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.pts.size());
    std::vector<Plate> plates;
    std::vector<int> ccw = {n}, cw = {n};
    for (int k = 0; k < n; ++k) {
      plates.push_back({k, (k + 1) % n, kT, 1});
      ccw.push_back(k);
      cw.push_back(-(n - 1 - k) % n);  // n-1, ..., 1, 0 backwards
    }
    for (const std::vector<int>& cells : {ccw, cw}) {
      SCOPED_TRACE(testing::Message() << c.name << (cells == ccw ? " counter-clockwise" : " clockwise"));
      CLineSectOwner o = makeOwner(c.pts, plates, cells);
      ASSERT_EQ(o.CalcLineSection(), 1);
      const double J = 4 * c.area * c.area / (c.perimeter / kT);
      EXPECT_NEAR(o.SectProp.dJ, J, 1e-9 * J);
      for (int k = 0; k < n; ++k) EXPECT_NEAR(reserved(o.arLine[k], 1), 1 / (2 * c.area * kT), 1e-15) << "line " << k;
    }
  }
}

TEST(LineSect2, CellJoinedAtCoincidentVerticesMatchesBredt) {
  // The L of the test above drawn as a host does: every wall between its own two vertices, so
  // each corner is two vertices at one place, one corner closed by a wall of no length between
  // them, and the lines listed out of order with some drawn against the loop. The walls join
  // head to tail by position, so the cell is the L whatever the order: J = 4 A^2 / (s / t).
  const std::vector<std::pair<double, double>> corners = {{0, 0}, {300, 0}, {300, 60}, {60, 60}, {60, 300}, {0, 300}};
  std::vector<std::pair<double, double>> pts;
  std::vector<Plate> walls;  // in loop order, counter-clockwise
  for (size_t k = 0; k < corners.size(); ++k) {
    const int a = static_cast<int>(pts.size());
    pts.push_back(corners[k]);
    pts.push_back(corners[(k + 1) % corners.size()]);
    walls.push_back({a, a + 1, kT, 1});
  }
  // The wall of no length at corner (60, 60), between the end of wall 2 and the start of wall 3.
  walls.insert(walls.begin() + 3, Plate{5, 6, kT, 1});
  const int n = static_cast<int>(walls.size());
  const int order[] = {4, 0, 6, 2, 5, 1, 3};  // line i is wall order[i]
  const bool drawnBack[] = {true, false, true, true, false, false, true};
  std::vector<Plate> plates(n);
  std::vector<int> lineOf(n);
  for (int i = 0; i < n; ++i) {
    Plate p = walls[order[i]];
    if (drawnBack[i]) std::swap(p.start, p.end);
    plates[i] = p;
    lineOf[order[i]] = i;
  }
  std::vector<int> cells = {n};
  for (int w = 0; w < n; ++w) cells.push_back(drawnBack[lineOf[w]] ? -lineOf[w] : lineOf[w]);
  ASSERT_TRUE(drawnBack[0]);  // line 0 is drawn against the loop: its joints tell
  CLineSectOwner o = makeOwner(pts, plates, cells);
  ASSERT_EQ(o.CalcLineSection(), 1);
  const double area = 32400, perimeter = 1200;
  const double J = 4 * area * area / (perimeter / kT);
  EXPECT_NEAR(o.SectProp.dJ, J, 1e-9 * J);
  for (int k = 0; k < n; ++k) EXPECT_NEAR(reserved(o.arLine[k], 1), 1 / (2 * area * kT), 1e-15) << "line " << k;
}

TEST(LineSect2, UnjoinedCellBesideAFarVertexMatchesBredt) {
  // The box's walls drawn every which way (the loop does not join head to tail) in an outline
  // whose first vertex lies far outside the cell and belongs to no line: the cell's centre is
  // the mean of its own points only, so it stays inside and the walls enclose the box.
  const std::vector<std::pair<double, double>> pts = {{-1000, 50}, {0, 0}, {200, 0}, {200, 100}, {0, 100}};
  const std::vector<Plate> plates = {{1, 2, kT, 1}, {3, 2, kT, 1}, {3, 4, kT, 1}, {1, 4, kT, 1}};
  CLineSectOwner o = makeOwner(pts, plates, {4, 0, 1, 2, 3});
  ASSERT_EQ(o.CalcLineSection(), 1);
  const double J = cellJ(kA, kB, kT);
  EXPECT_NEAR(o.SectProp.dJ, J, 1e-9 * J);
}

TEST(LineSect2, SidePlatesOfACellStayOnTheirSideHoweverDrawnOrListed) {
  // The box with its plates on one side of the walls: drawn counter-clockwise with the plates on
  // the left, or clockwise with them on the right, both put them inside; the other two codes put
  // them outside. The cell is listed either way round. The enclosed area is the sum of the
  // triangles from the loop's centre to each wall's mid-line, t/2 in from (or out of) the line
  // (the offset lines leave the corners open): a (b - t) / 2 + b (a - t) / 2 inside,
  // a (b + t) / 2 + b (a + t) / 2 outside. A clockwise drawing had every plate moved across its
  // line, so the box with its plates inside got the J of plates outside (1.435e7 for 1.235e7).
  struct Case {
    bool drawnClockwise;
    int side;
    bool inside;
  };
  const Case cases[] = {{false, 2, true}, {true, 3, true}, {false, 3, false}, {true, 2, false}};
  for (const Case& c : cases)
    for (bool listedClockwise : {false, true}) {
      SCOPED_TRACE(testing::Message() << (c.drawnClockwise ? "drawn clockwise" : "drawn counter-clockwise")
                                      << ", side " << c.side
                                      << (listedClockwise ? ", listed clockwise" : ", listed counter-clockwise"));
      std::vector<Plate> plates;
      std::vector<int> cells = {4};
      for (int k = 0; k < 4; ++k) {
        // Wall k joins corners k and k + 1 of the counter-clockwise box.
        if (c.drawnClockwise)
          plates.push_back({(k + 1) % 4, k, kT, c.side});
        else
          plates.push_back({k, (k + 1) % 4, kT, c.side});
        const int wall = listedClockwise ? 3 - k : k;
        cells.push_back(c.drawnClockwise != listedClockwise ? -wall : wall);
      }
      CLineSectOwner o = makeOwner(kBox, plates, cells);
      ASSERT_EQ(o.CalcLineSection(), 1);
      const double off = c.inside ? -kT : kT;
      const double enclosed = kA * (kB + off) / 2 + kB * (kA + off) / 2;
      const double q = 2 * enclosed / (2 * (kA + kB) / kT);
      EXPECT_NEAR(o.SectProp.dJ, 2 * q * enclosed, 1e-9 * o.SectProp.dJ);
      // The gross properties see the same plates: the outer size is the line box, or t more.
      EXPECT_NEAR(o.SectProp.dCyp + o.SectProp.dCym, c.inside ? kA : kA + 2 * kT, 1e-9);
      EXPECT_NEAR(o.SectProp.dCzp + o.SectProp.dCzm, c.inside ? kB : kB + 2 * kT, 1e-9);
    }
}

TEST(LineSect2, SymmetricTwoCellBoxHasTheOuterCellsJ) {
  // Two a x b cells side by side: by symmetry the shared wall carries no flow, so J is that of
  // the one 2a x b cell, and the shared wall keeps the larger (here equal) of its two values.
  const std::vector<std::pair<double, double>> pts = {{0, 0}, {kA, 0}, {2 * kA, 0}, {2 * kA, kB}, {kA, kB}, {0, kB}};
  const std::vector<Plate> plates = {{0, 1, kT, 1}, {1, 2, kT, 1}, {2, 3, kT, 1}, {3, 4, kT, 1},
                                     {4, 5, kT, 1}, {5, 0, kT, 1}, {1, 4, kT, 1}};
  CLineSectOwner o = makeOwner(pts, plates, {4, 0, 6, 4, 5, 4, 1, 2, 3, -6});
  ASSERT_EQ(o.CalcLineSection(), 1);
  const double J = cellJ(2 * kA, kB, kT);
  EXPECT_NEAR(o.SectProp.dJ, J, 1e-9 * J);
  const double tau = 1 / (2 * 2 * kA * kB * kT);
  for (int k = 0; k < 7; ++k) EXPECT_NEAR(reserved(o.arLine[k], 1), tau, 1e-12 * tau) << "line " << k;
}

TEST(LineSect2, UnequalTwoCellBoxMatchesTheTwoFlowEquations) {
  // Cells of widths a1 and a2, height b: the 2 x 2 flow system solved by hand.
  const double a1 = 100, a2 = 300, b = 100, t = 4;
  const std::vector<std::pair<double, double>> pts = {{0, 0}, {a1, 0}, {a1 + a2, 0}, {a1 + a2, b}, {a1, b}, {0, b}};
  const std::vector<Plate> plates = {{0, 1, t, 1}, {1, 2, t, 1}, {2, 3, t, 1}, {3, 4, t, 1},
                                     {4, 5, t, 1}, {5, 0, t, 1}, {1, 4, t, 1}};
  CLineSectOwner o = makeOwner(pts, plates, {4, 0, 6, 4, 5, 4, 1, 2, 3, -6});
  ASSERT_EQ(o.CalcLineSection(), 1);
  const double k11 = 2 * (a1 + b) / t, k22 = 2 * (a2 + b) / t, k12 = -b / t;
  const double b1 = 2 * a1 * b, b2 = 2 * a2 * b;
  const double det = k11 * k22 - k12 * k12;
  const double q1 = (b1 * k22 - k12 * b2) / det, q2 = (k11 * b2 - k12 * b1) / det;
  const double J = 2 * q1 * a1 * b + 2 * q2 * a2 * b;
  EXPECT_NEAR(o.SectProp.dJ, J, 1e-9 * J);
  // The shared wall keeps the larger of the two cells' stresses.
  EXPECT_NEAR(reserved(o.arLine[6], 1), std::max(q1, q2) / J / t, 1e-15);
}

TEST(LineSect2, AWorkingModelAnalysedAgainKeepsItsFlows) {
  // The unequal two-cell box as a working model, analysed twice: the second run counts each
  // wall's cells afresh. Counted on top of the first run's counts, the shared wall had four
  // cells, lost its coupling terms and J came out 15 % low (2.2e7 for 2.58e7).
  const double a1 = 100, a2 = 300, b = 100, t = 4;
  T_SECTION s;
  s.points = {{0, 0}, {a1, 0}, {a1 + a2, 0}, {a1 + a2, b}, {a1, b}, {0, b}};
  for (const auto& [p, q] : std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}, {1, 4}}) {
    T_CURVE c;
    c.point_index = {p, q};
    c.thickness = t;
    s.curves.push_back(c);
  }
  s.cells = {{{0, 6, 4, 5}}, {{1, 2, 3, -6}}};
  const double k11 = 2 * (a1 + b) / t, k22 = 2 * (a2 + b) / t, k12 = -b / t;
  const double det = k11 * k22 - k12 * k12;
  const double q1 = (2 * a1 * b * k22 - k12 * 2 * a2 * b) / det, q2 = (k11 * 2 * a2 * b - k12 * 2 * a1 * b) / det;
  const double J = 2 * q1 * a1 * b + 2 * q2 * a2 * b;
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(testing::Message() << "run " << run);
    ASSERT_TRUE(AnalyzeSection(s));
    EXPECT_NEAR(s.result.torsion, J, 1e-9 * J);
    EXPECT_EQ(s.curves[6].cell_count, 2);
    EXPECT_EQ(s.curves[0].cell_count, 1);
    EXPECT_NEAR(s.curves[1].torsion_stress, q2 / J / t, 1e-12 * q2 / J / t);
  }
}

TEST(LineSect2, ThreeCellBoxMatchesTheThreeFlowEquations) {
  // Three a x b cells in a row, walls all t: the outer cells share no wall, so K[0][2] = 0.
  // With D = 2 (a + b) / t and e = b / t, symmetry gives q1 = q3 and
  //   D q1 - e q2 = 2ab,  -2e q1 + D q2 = 2ab  =>  q1 = 2ab (D + e) / (D^2 - 2e^2),
  //   q2 = 2ab (D + 2e) / (D^2 - 2e^2),  J = 2ab (2 q1 + q2).
  const double a = 100, b = 80, t = 4;
  const std::vector<std::pair<double, double>> pts = {{0, 0}, {a, 0}, {2 * a, 0}, {3 * a, 0},
                                                      {0, b}, {a, b}, {2 * a, b}, {3 * a, b}};
  const std::vector<Plate> plates = {{0, 1, t, 1}, {1, 2, t, 1}, {2, 3, t, 1}, {3, 7, t, 1}, {7, 6, t, 1},
                                     {6, 5, t, 1}, {5, 4, t, 1}, {4, 0, t, 1}, {1, 5, t, 1}, {2, 6, t, 1}};
  CLineSectOwner o = makeOwner(pts, plates, {4, 0, 8, 6, 7, 4, 1, 9, 5, -8, 4, 2, 3, 4, -9});
  ASSERT_EQ(o.CalcLineSection(), 1);
  const double D = 2 * (a + b) / t, e = b / t, det = D * D - 2 * e * e;
  const double q1 = 2 * a * b * (D + e) / det, q2 = 2 * a * b * (D + 2 * e) / det;
  const double J = 2 * a * b * (2 * q1 + q2);
  EXPECT_NEAR(o.SectProp.dJ, J, 1e-9 * J);
  // The middle cell's own top wall, and an outer cell's bottom wall.
  EXPECT_NEAR(reserved(o.arLine[5], 1), q2 / J / t, 1e-12 * q2 / J / t);
  EXPECT_NEAR(reserved(o.arLine[0], 1), q1 / J / t, 1e-12 * q1 / J / t);
}

TEST(LineSect2, HAsThreePlatesHasTheEnginesThinWalledJ) {
  // H 400 x 200 x 8 x 13: flanges on their mid-lines 387 apart, the web between them.
  const double H = 400, B = 200, tw = 8, tf = 13, h = (H - tf) / 2;
  const std::vector<std::pair<double, double>> pts = {{-B / 2, -h}, {B / 2, -h}, {-B / 2, h}, {B / 2, h}, {0, -h}, {0, h}};
  CLineSectOwner o = makeOwner(pts, {{0, 1, tf, 1}, {2, 3, tf, 1}, {4, 5, tw, 1}});
  ASSERT_EQ(o.CalcLineSection(), 1);
  EXPECT_NEAR(o.SectProp.dJ, 358981.33, 0.01);
  const double dims[8] = {H, B, tw, tf, B, tf, 0, 0};
  ZYR_SECT_STIFFNESS engine;
  ASSERT_EQ(CZyrBase_Tool::Calc_SectRegular(CString("H"), dims, engine, CString()), 1);
  EXPECT_NEAR(o.SectProp.dJ, engine.dJ, 1e-9 * engine.dJ);
  // Stress points: the flange tips, up-left, up-right, down-right, down-left, from the centroid.
  const double y[4] = {-100, 100, 100, -100}, z[4] = {h, h, -h, -h};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(o.SectProp.dStressY[i], y[i], 1e-9) << i;
    EXPECT_NEAR(o.SectProp.dStressZ[i], z[i], 1e-9) << i;
  }
}

TEST(LineSect2, StressPointTiesGoToTheLargerHeight) {
  // Two upper vertices whose up-right values differ by less than 0.0001: the higher one wins.
  CLineSectOwner o = makeOwner({{0, 0}, {10, 0}, {10, 10}, {10.00005, 9.99996}}, {});
  double pts[4][2];
  ASSERT_EQ(CalcStressPoints(o, 5, 5, pts), 1);
  EXPECT_NEAR(pts[1][0], 5, 1e-12);
  EXPECT_NEAR(pts[1][1], 5, 1e-12);
  // Down-left: the origin, in the lower zone.
  EXPECT_NEAR(pts[3][0], -5, 1e-12);
  EXPECT_NEAR(pts[3][1], -5, 1e-12);

  // A tie of equal height keeps the vertex found first.
  CLineSectOwner level = makeOwner({{0, 0}, {10, 0}, {10, 10}, {10.00005, 10}}, {});
  ASSERT_EQ(CalcStressPoints(level, 5, 5, pts), 1);
  EXPECT_NEAR(pts[1][0], 5, 1e-12);
  EXPECT_NEAR(pts[1][1], 5, 1e-12);
}

TEST(LineSect2, StressPointsAreTheFurthestVerticesAlongTheDiagonals) {
  // (0, 0), (10, 0), (10, 10), (9, 12) with the centroid at (5, 5). Upper vertices (10, 10) and
  // (9, 12): up-left (largest y - x: 0, 3) and up-right (largest x + y: 20, 21) are both
  // (9, 12). Lower vertices: down-right (largest x - y: 0, 10) is (10, 0), down-left (largest
  // -x - y: 0, -10) the origin.
  CLineSectOwner o = makeOwner({{0, 0}, {10, 0}, {10, 10}, {9, 12}}, {});
  double pts[4][2];
  ASSERT_EQ(CalcStressPoints(o, 5, 5, pts), 1);
  const double want[4][2] = {{4, 7}, {4, 7}, {5, -5}, {-5, -5}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(pts[i][0], want[i][0], 1e-12) << i;
    EXPECT_NEAR(pts[i][1], want[i][1], 1e-12) << i;
  }
}

TEST(LineSect2, RefusalsWriteNothing) {
  const std::vector<Plate> box = {{0, 1, kT, 1}, {1, 2, kT, 1}, {2, 3, kT, 1}, {3, 0, kT, 1}};
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> pts;
    std::vector<Plate> plates;
    std::vector<int> cells;
    bool noPolygon;
  };
  const Case cases[] = {
      {"no polygon", kBox, box, {}, true},
      {"empty outline", {}, {}, {}, false},
      {"line end beyond the outline", kBox, {{0, 4, kT, 1}}, {}, false},
      {"negative line start", kBox, {{-1, 2, kT, 1}}, {}, false},
      {"cell index beyond the lines", kBox, box, {4, 0, 1, 2, 4}, false},
      {"negative cell index beyond the lines", kBox, box, {4, 0, 1, 2, -4}, false},
      {"truncated cell list", kBox, box, {4, 0, 1, 2}, false},
      {"cell without lines", kBox, box, {0}, false},
      {"no area", kBox, {{0, 1, 0, 1}, {1, 2, 0, 1}}, {}, false},
      {"cell wall without thickness", kBox, {{0, 1, kT, 1}, {1, 2, 0, 1}, {2, 3, kT, 1}, {3, 0, kT, 1}},
       {4, 0, 1, 2, 3}, false},
      // A vertex no line uses still sets the corner the centroid is measured from.
      {"vertex not a number", {{0, 0}, {200, 0}, {200, 100}, {0, 100}, {kNaN, 0}}, box, {}, false},
      {"infinite thickness", kBox, {{0, 1, kInf, 1}}, {}, false},
      // Its plate adds no area but would take L t^3 / 3 off J.
      {"negative thickness", kBox, {{0, 1, kT, 1}, {2, 3, -kT / 2, 1}}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLineSectOwner o = makeOwner(c.pts, c.plates, c.cells);
    if (c.noPolygon) o.arPolygon.RemoveAll();
    for (int k = 0; k < o.arLine.GetSize(); ++k) o.arLine[k].dReserved[1] = 9;
    o.SectProp.dArea = o.SectProp.dJ = -1;
    o.dCentroid[0] = o.dCentroid[1] = -1;
    const ZYR_SECT_STIFFNESS before = o.SectProp;
    EXPECT_EQ(o.CalcLineSection(), 0);
    EXPECT_EQ(std::memcmp(&before, &o.SectProp, sizeof before), 0);
    EXPECT_EQ(o.dCentroid[0], -1);
    EXPECT_EQ(o.dCentroid[1], -1);
    for (int k = 0; k < o.arLine.GetSize(); ++k) EXPECT_EQ(reserved(o.arLine[k], 1), 9);
  }
}

// Finite points far beyond any structure: a plate reaching 1e154 out overflows the second moment
// about the vertical axis (its square is past the doubles), which was reported as done with NaN.
TEST(LineSect2, MomentsBeyondTheDoublesAreRefused) {
  T_SECTION s;
  s.points = {{0, 1e-8}, {-1e154, 1e-8}, {100, 100}, {-1e154, -1}};
  T_CURVE a, b;
  a.point_index = {2, 0};
  a.thickness = 100;
  a.align = 2;
  b.point_index = {1, 3};
  b.thickness = 100;
  b.align = 0;
  s.curves = {a, b};
  EXPECT_FALSE(AnalyzeSection(s));
}

TEST(LineSect2, CellWallsWithoutASegmentAreRefused) {
  // The box as a working model, with a fifth curve of fewer than two points added to its cell:
  // such a wall has no ends to join the loop by.
  for (const std::vector<int>& wall : {std::vector<int>{}, std::vector<int>{2}}) {
    SCOPED_TRACE(testing::Message() << wall.size() << " points");
    T_SECTION s;
    for (const auto& [x, y] : kBox) s.points.push_back({x, y});
    for (int k = 0; k < 4; ++k) {
      T_CURVE c;
      c.point_index = {k, (k + 1) % 4};
      c.thickness = kT;
      s.curves.push_back(c);
    }
    T_CURVE odd;
    odd.point_index = wall;
    odd.thickness = kT;
    s.curves.push_back(odd);
    s.cells.push_back({{0, 1, 4, 2, 3}});
    EXPECT_FALSE(AnalyzeSection(s));
  }
}

TEST(LineSect2, DesignGroupsLumpTheMergedAreaOntoTheDesignCurves) {
  T_SECTION s;
  s.points = {{0, 0}, {100, 0}, {0, 50}, {100, 50}};
  T_CURVE c;
  c.point_index = {0, 1};
  c.thickness = 10;
  s.curves.push_back(c);  // 1000
  c.point_index = {2, 3};
  c.thickness = 5;
  s.curves.push_back(c);  // 500
  EXPECT_NEAR(GetCurveArea(s, s.curves[0]), 1000, 1e-9);
  EXPECT_NEAR(GetCurveArea(s, s.curves[1]), 500, 1e-9);
  s.designs[2].push_back({{0}, {1}});
  EXPECT_TRUE(IsDesignCurve(s, 1));
  EXPECT_FALSE(IsDesignCurve(s, 0));
  EXPECT_EQ(ApplyDesignThickness(s), 1);
  EXPECT_TRUE(s.curves[1].has_effective_thickness);
  EXPECT_NEAR(s.curves[1].effective_thickness, 5 * 1500.0 / 500.0, 1e-12);
  EXPECT_FALSE(s.curves[0].has_effective_thickness);

  // Indices past the lists are skipped: a point index past the points leaves out its segment,
  // a curve index past the curves adds no area and takes no thickness.
  T_CURVE beyond = s.curves[0];
  beyond.point_index = {0, 1, 4};
  EXPECT_NEAR(GetCurveArea(s, beyond), 1000, 1e-9);
  T_SECTION g = s;
  g.curves[1].has_effective_thickness = false;
  g.designs[2] = {{{0, 2}, {1, 2}}};
  EXPECT_EQ(ApplyDesignThickness(g), 1);
  EXPECT_NEAR(g.curves[1].effective_thickness, 15, 1e-12);
  // Design curves without area cannot carry the merged area: the group is passed over.
  T_SECTION thin = s;
  thin.curves[1].has_effective_thickness = false;
  thin.curves[1].thickness = 0;
  EXPECT_EQ(ApplyDesignThickness(thin), 1);
  EXPECT_FALSE(thin.curves[1].has_effective_thickness);
}

TEST(LineSect2, DesignCurvesAddNothingToTheOpenTorsionConstant) {
  // Two 100 long plates 10 and 5 thick; curve 0 is a design curve, so J is the other plate's
  // 100 * 5^3 / 3 alone, and both get stress thickness / J.
  T_SECTION s;
  s.points = {{0, 0}, {100, 0}, {0, 50}, {100, 50}};
  T_CURVE c;
  c.point_index = {0, 1};
  c.thickness = 10;
  s.curves.push_back(c);
  c.point_index = {2, 3};
  c.thickness = 5;
  s.curves.push_back(c);
  s.designs[0].push_back({{1}, {0}});
  ASSERT_TRUE(AnalyzeSection(s));
  const double J = 100 * 125 / 3.0;
  EXPECT_NEAR(s.result.torsion, J, 1e-9 * J);
  EXPECT_NEAR(s.curves[0].torsion_stress, 10 / J, 1e-15);
  EXPECT_NEAR(s.curves[1].torsion_stress, 5 / J, 1e-15);
}

TEST(LineSect2, TriangleMomentsMatchTheIntegrals) {
  // Right triangle (0,0), (1,0), (0,1): integral of y^2 is 1/12, of x y 1/24.
  const double c[2] = {1.0 / 3, 1.0 / 3}, p1[2] = {0, 0}, p2[2] = {1, 0}, p3[2] = {0, 1};
  EXPECT_NEAR(TriangleSecondMoment(0.5, c[1], p1[1], p2[1], p3[1]), 1.0 / 12, 1e-15);
  EXPECT_NEAR(TriangleProductMoment(0.5, c, p1, p2, p3), 1.0 / 24, 1e-15);
}
