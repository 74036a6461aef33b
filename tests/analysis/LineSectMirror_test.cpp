// Line sections reflected in an axis or turned by quarter turns: the same plates seen another
// way keep their area, moments, torsion constant and wall stresses, with fibre distances and
// stress points swapped as the image maps the sides. A reflection turns the plates' left into
// their right, so a plate set to one side of its line goes to the other side code. Beside them,
// the shear factors of a triangle mesh and its images: every node keeps its factors, the two
// directions swapped by a quarter turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/analysis/LineSectSupport.h"
#include "tests/support/TorsionFe.h"
#include "zyrbase/analysis/B_Section.h"

namespace {

using linesecttest::Plate;
using Points = std::vector<std::pair<double, double>>;

// Two unequal cells, side plates on the outer walls and an open lip: no symmetry of its own,
// and no vertex at the centroid's height.
const Points kPoints = {{0, 0}, {300, 0}, {300, 210}, {0, 190}, {140, 0}, {150, 205}, {345, 262}};
const std::vector<Plate> kPlates = {
    {0, 4, 12, 2}, {4, 1, 14, 2}, {1, 2, 8, 3}, {2, 5, 16, 1},
    {5, 3, 11, 1}, {3, 0, 10, 2}, {4, 5, 6, 1}, {2, 6, 5, 2},
};
const std::vector<int> kCells = {4, 0, 6, 4, 5, 4, 1, 2, 3, -6};

struct Image {
  const char* name;
  std::function<std::pair<double, double>(std::pair<double, double>)> map;
  bool reflects;
  bool quarter;
};

std::vector<Image> images() {
  using P = std::pair<double, double>;
  return {
      {"x -> -x", [](P p) { return P{-p.first, p.second}; }, true, false},
      {"y -> -y", [](P p) { return P{p.first, -p.second}; }, true, false},
      {"turn 90", [](P p) { return P{-p.second, p.first}; }, false, true},
      {"turn 180", [](P p) { return P{-p.first, -p.second}; }, false, false},
      {"turn 270", [](P p) { return P{p.second, -p.first}; }, false, true},
  };
}

CLineSectOwner imageOf(const Image& im) {
  Points pts = kPoints;
  for (auto& p : pts) p = im.map(p);
  std::vector<Plate> plates = kPlates;
  if (im.reflects)
    for (Plate& p : plates) p.side = p.side == 2 ? 3 : p.side == 3 ? 2 : p.side;
  return linesecttest::makeOwner(pts, plates, kCells);
}

TEST(LineSectMirror, ReflectedAndTurnedSectionsKeepTheirFigures) {
  CLineSectOwner base = linesecttest::makeOwner(kPoints, kPlates, kCells);
  ASSERT_EQ(base.CalcLineSection(), 1);
  const ZYR_SECT_STIFFNESS& s = base.SectProp;
  const double size = s.dCyp + s.dCym + s.dCzp + s.dCzm;
  const double moment = s.dIyy + s.dIzz;
  for (const Image& im : images()) {
    CLineSectOwner o = imageOf(im);
    ASSERT_EQ(o.CalcLineSection(), 1) << im.name;
    const ZYR_SECT_STIFFNESS& t = o.SectProp;
    EXPECT_NEAR(t.dArea, s.dArea, 1e-12 * s.dArea) << im.name;
    EXPECT_NEAR(t.dIyy, im.quarter ? s.dIzz : s.dIyy, 1e-11 * moment) << im.name;
    EXPECT_NEAR(t.dIzz, im.quarter ? s.dIyy : s.dIzz, 1e-11 * moment) << im.name;
    EXPECT_NEAR(t.dJ, s.dJ, 1e-11 * s.dJ) << im.name;
    for (int k = 0; k < base.arLine.GetSize(); ++k)
      EXPECT_NEAR(o.arLine[k].dReserved[1], base.arLine[k].dReserved[1], 1e-11 * base.arLine[k].dReserved[1])
          << im.name << ", line " << k;
    // Fibre distances {+y, -y, +z, -z} of the image.
    const std::string n = im.name;
    double f[4] = {s.dCyp, s.dCym, s.dCzp, s.dCzm};
    if (n == "x -> -x") f[0] = s.dCym, f[1] = s.dCyp;
    if (n == "y -> -y") f[2] = s.dCzm, f[3] = s.dCzp;
    if (n == "turn 90") f[0] = s.dCzm, f[1] = s.dCzp, f[2] = s.dCyp, f[3] = s.dCym;
    if (n == "turn 180") f[0] = s.dCym, f[1] = s.dCyp, f[2] = s.dCzm, f[3] = s.dCzp;
    if (n == "turn 270") f[0] = s.dCzp, f[1] = s.dCzm, f[2] = s.dCym, f[3] = s.dCyp;
    EXPECT_NEAR(t.dCyp, f[0], 1e-12 * size) << im.name;
    EXPECT_NEAR(t.dCym, f[1], 1e-12 * size) << im.name;
    EXPECT_NEAR(t.dCzp, f[2], 1e-12 * size) << im.name;
    EXPECT_NEAR(t.dCzm, f[3], 1e-12 * size) << im.name;
    // Stress points up-left, up-right, down-right, down-left: a reflection in the vertical
    // axis swaps left and right, one in the horizontal axis up and down.
    const int swapX[4] = {1, 0, 3, 2}, swapY[4] = {3, 2, 1, 0};
    if (im.reflects) {
      const bool inX = n == "x -> -x";
      for (int i = 0; i < 4; ++i) {
        const int j = inX ? swapX[i] : swapY[i];
        EXPECT_NEAR(t.dStressY[i], inX ? -s.dStressY[j] : s.dStressY[j], 1e-12 * size) << im.name << ", point " << i;
        EXPECT_NEAR(t.dStressZ[i], inX ? s.dStressZ[j] : -s.dStressZ[j], 1e-12 * size) << im.name << ", point " << i;
      }
    }
  }
}

// A section symmetric about the vertical axis (a two-cell box with a central web, side plates
// inside the outline) has its centroid on the axis and stress points in mirror pairs.
TEST(LineSectMirror, SymmetricBoxHasSymmetricFigures) {
  const Points pts = {{-200, 0}, {0, 0}, {200, 0}, {200, 150}, {0, 150}, {-200, 150}};
  const std::vector<Plate> plates = {
      {0, 1, 12, 2}, {1, 2, 12, 2}, {2, 3, 9, 2}, {3, 4, 16, 2}, {4, 5, 16, 2}, {5, 0, 9, 2}, {1, 4, 7, 1},
  };
  CLineSectOwner o = linesecttest::makeOwner(pts, plates, {4, 0, 6, 4, 5, 4, 1, 2, 3, -6});
  ASSERT_EQ(o.CalcLineSection(), 1);
  const ZYR_SECT_STIFFNESS& s = o.SectProp;
  EXPECT_NEAR(s.dCyp, s.dCym, 1e-12 * s.dCyp);
  EXPECT_NEAR(o.dCentroid[0], 200.0, 1e-12 * 200.0);
  EXPECT_NEAR(s.dStressY[0], -s.dStressY[1], 1e-12 * 200.0);
  EXPECT_NEAR(s.dStressZ[0], s.dStressZ[1], 1e-12 * 200.0);
  EXPECT_NEAR(s.dStressY[3], -s.dStressY[2], 1e-12 * 200.0);
  EXPECT_NEAR(s.dStressZ[3], s.dStressZ[2], 1e-12 * 200.0);
  EXPECT_NEAR(o.arLine[0].dReserved[1], o.arLine[1].dReserved[1], 1e-12 * o.arLine[0].dReserved[1]);
  EXPECT_NEAR(o.arLine[2].dReserved[1], o.arLine[5].dReserved[1], 1e-12 * o.arLine[2].dReserved[1]);
}

// An L of grid cells with a hole in its foot, meshed in triangles (no symmetry of its own).
zyrtest::FeMesh lMesh() {
  const std::vector<double> xs = zyrtest::gridAxis({0, 1, 2, 5}, {2, 2, 6});
  const std::vector<double> ys = zyrtest::gridAxis({0, 1, 2, 3, 5}, {2, 2, 2, 4});
  zyrtest::FeMesh m =
      zyrtest::gridMesh(xs, ys, {{0, 0, 5, 1}, {0, 1, 1, 2}, {2, 1, 5, 2}, {0, 2, 5, 3}, {0, 3, 1, 5}}, true);
  m.outer = {{0, 0}, {5, 0}, {5, 3}, {1, 3}, {1, 5}, {0, 5}};
  m.holes = {zyrtest::rectangle(1, 1, 2, 2)};
  return m;
}

std::vector<std::pair<double, double>> shearFactors(const zyrtest::FeMesh& m) {
  const zyrtest::AreaProps g = zyrtest::integrate({m.outer}, m.holes);
  const double props[5] = {g.cx, g.cy, 0.0, g.ixx, g.iyy};
  B_Section s;
  B_NodeTable nodes;
  B_ElementTable elements;
  zyrtest::buildShearModel(m, s, nodes, elements);
  CalcShearFactors(s, nodes, elements, props);
  std::vector<std::pair<double, double>> f;
  for (size_t i = 0; i < m.nodes.size(); ++i) {
    const B_Node* n = GetNode(nodes, static_cast<int>(i) + 1);
    f.push_back(n ? std::make_pair(n->shear_factor_y, n->shear_factor_z) : std::make_pair(-1.0, -1.0));
  }
  return f;
}

TEST(LineSectMirror, ShearFactorsOfAReflectedOrTurnedMeshFollowItsNodes) {
  const zyrtest::FeMesh base = lMesh();
  const std::vector<std::pair<double, double>> ref = shearFactors(base);
  for (const Image& im : images()) {
    zyrtest::FeMesh m = base;
    const auto map = [&](zyrtest::Pt p) {
      const auto q = im.map({p.x, p.y});
      return zyrtest::Pt{q.first, q.second};
    };
    for (auto& p : m.nodes) p = map(p);
    for (auto& p : m.outer) p = map(p);
    for (auto& h : m.holes)
      for (auto& p : h) p = map(p);
    // The elements stay counter-clockwise.
    if (im.reflects)
      for (auto& e : m.elems) std::reverse(e.begin(), e.end());
    const std::vector<std::pair<double, double>> f = shearFactors(m);
    ASSERT_EQ(f.size(), ref.size());
    for (size_t i = 0; i < f.size(); ++i) {
      const double wantY = im.quarter ? ref[i].second : ref[i].first;
      const double wantZ = im.quarter ? ref[i].first : ref[i].second;
      EXPECT_NEAR(f[i].first, wantY, 1e-9 * (1 + std::fabs(wantY)))
          << im.name << ", node " << i << " at (" << base.nodes[i].x << ", " << base.nodes[i].y << ")";
      EXPECT_NEAR(f[i].second, wantZ, 1e-9 * (1 + std::fabs(wantZ)))
          << im.name << ", node " << i << " at (" << base.nodes[i].x << ", " << base.nodes[i].y << ")";
    }
  }
}

}  // namespace
