// The element matrices assembled by the caller (tests/support/TorsionFe) on structured meshes,
// against closed forms: J of a square, a 2 x 1 rectangle, a disc and two tubes, each approached
// from below as the mesh is refined (the stress-function solution underestimates J), and the
// H without fillets beside the section engine's thin-walled J. Then shear areas
// I^2 / integral of (shear factor)^2 dA from the shear-factor pass, beside the engine's. Last,
// J and the shear factors of sections turned, mirrored, scaled and moved far off.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/support/TorsionFe.h"
#include "zyrbase/section/ZyrBase_Tool.h"

using zyrtest::FeMesh;
using zyrtest::gridAxis;
using zyrtest::gridMesh;

namespace {

const double kPi = std::acos(-1.0);

ZYR_SECT_STIFFNESS engine(const char* shape, std::initializer_list<double> d) {
  double dims[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  int i = 0;
  for (double v : d) dims[i++] = v;
  ZYR_SECT_STIFFNESS s;
  EXPECT_EQ(CZyrBase_Tool::Calc_SectRegular(CString(shape), dims, s, CString()), 1);
  return s;
}

FeMesh rectangleMesh(double w, double h, int nx, int ny, bool triangles) {
  FeMesh m = gridMesh(gridAxis({0, w}, {nx}), gridAxis({0, h}, {ny}), {{0, 0, w, h}}, triangles);
  m.outer = zyrtest::rectangle(0, 0, w, h);
  return m;
}

// H 400 x 200 x 8 x 13 without fillets, web centred on x = 0: each flange outstand in nOut
// cells, the web's thickness in nWeb, each flange's thickness in nFl, the web's height in nH.
FeMesh hMesh(int nOut, int nWeb, int nFl, int nH, bool triangles) {
  const std::vector<double> xs = gridAxis({-100, -4, 4, 100}, {nOut, nWeb, nOut});
  const std::vector<double> ys = gridAxis({0, 13, 387, 400}, {nFl, nH, nFl});
  FeMesh m = gridMesh(xs, ys, {{-100, 0, 100, 13}, {-4, 13, 4, 387}, {-100, 387, 100, 400}}, triangles);
  m.outer = zyrtest::RingBuilder()
                .to(-100, 0).to(100, 0).to(100, 13).to(4, 13).to(4, 387).to(100, 387)
                .to(100, 400).to(-100, 400).to(-100, 387).to(-4, 387).to(-4, 13).to(-100, 13)
                .ring();
  return m;
}

// The mesh and its outlines turned by angle (radians), mirrored in x first when asked, scaled and
// moved; a mirror leaves every element and ring listed clockwise.
FeMesh moved(FeMesh m, double angle, bool mirror, double scale, double dx, double dy) {
  auto move = [&](zyrtest::Pt& p) {
    const double x = (mirror ? -p.x : p.x) * scale, y = p.y * scale;
    p = {std::cos(angle) * x - std::sin(angle) * y + dx, std::sin(angle) * x + std::cos(angle) * y + dy};
  };
  for (zyrtest::Pt& p : m.nodes) move(p);
  for (zyrtest::Pt& p : m.outer) move(p);
  for (zyrtest::Ring& h : m.holes)
    for (zyrtest::Pt& p : h) move(p);
  for (double& a : m.holeArea) a *= scale * scale;
  return m;
}

}  // namespace

TEST(TorsionFe, SquareAndRectangleApproachTheSeriesValuesFromBelow) {
  struct Case {
    double w, h, exact;  // exact = coefficient x h^4 ... of the series solution
  };
  // Square a = 1: 0.140577 a^4; rectangle 2 x 1: 0.457363 (beta b t^3 with beta = 0.228682).
  const Case cases[] = {{1, 1, 0.140577}, {2, 1, 0.457363}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    const int n = 40;
    const double coarse = zyrtest::solveTorsionJ(rectangleMesh(c.w, c.h, static_cast<int>(n / 2 * c.w), n / 2, false));
    const double fine = zyrtest::solveTorsionJ(rectangleMesh(c.w, c.h, static_cast<int>(n * c.w), n, false));
    EXPECT_LT(coarse, fine);
    EXPECT_LT(fine, c.exact);
    EXPECT_GT(fine, c.exact * (1 - 0.003));
    // Triangles of the same grid are stiffer: below the quadrilaterals of four triangles.
    const double tri = zyrtest::solveTorsionJ(rectangleMesh(c.w, c.h, static_cast<int>(n * c.w), n, true));
    EXPECT_LT(tri, fine);
    EXPECT_GT(tri, c.exact * (1 - 0.01));
  }
}

TEST(TorsionFe, DiscAndTubesApproachTheirClosedFormsFromBelow) {
  // pi (R^4 - r^4) / 2; a tube's hole ring is one unknown, loaded with twice the hole's area.
  struct Case {
    double r;
    int radial;
  };
  for (const Case& c : {Case{0, 8}, Case{0.8, 4}, Case{0.95, 2}}) {
    SCOPED_TRACE(testing::Message() << "r = " << c.r);
    const double exact = kPi * (1 - std::pow(c.r, 4)) / 2;
    const double coarse = zyrtest::solveTorsionJ(zyrtest::annulusMesh(1, c.r, c.radial, 64));
    const double fine = zyrtest::solveTorsionJ(zyrtest::annulusMesh(1, c.r, 2 * c.radial, 128));
    EXPECT_LT(coarse, fine);
    EXPECT_LT(fine, exact);
    EXPECT_GT(fine, exact * (1 - 0.005));
  }
}

TEST(TorsionFe, HWithoutFilletsIsBelowTheThinWalledValue) {
  // The thin-walled sum of b t^3 / 3 over the plates (358 981) overestimates the solid H: the
  // converged value is about 3.50e5, 2.5 % under it.
  const double thin = engine("H", {400, 200, 8, 13, 200, 13, 0, 0}).dJ;
  EXPECT_NEAR(thin, 358981.33, 0.01);
  const double coarse = zyrtest::solveTorsionJ(hMesh(48, 4, 6, 187, false));
  const double fine = zyrtest::solveTorsionJ(hMesh(96, 8, 12, 374, false));
  EXPECT_LT(coarse, fine);
  EXPECT_LT(fine, 3.50e5);
  EXPECT_GT(fine, 3.50e5 * (1 - 0.01));
  EXPECT_LT(fine, thin * (1 - 0.02));
}

TEST(TorsionFe, ShearAreasOfRectangleDiscAndTube) {
  // Rectangle and disc beside the engine's solid rectangle and solid round: 5/6 and 0.9 of A.
  const ZYR_SECT_STIFFNESS sb = engine("SB", {1, 2});
  const zyrtest::ShearAreas rect = zyrtest::shearAreas(rectangleMesh(2, 1, 40, 20, true));
  EXPECT_NEAR(rect.props.area, 2, 1e-12);
  EXPECT_NEAR(rect.asy / rect.props.area, sb.dAsy / sb.dArea, 0.005);
  EXPECT_NEAR(rect.asz / rect.props.area, sb.dAsz / sb.dArea, 0.005);
  EXPECT_NEAR(sb.dAsz / sb.dArea, 5.0 / 6, 1e-12);

  const ZYR_SECT_STIFFNESS sr = engine("SR", {2});
  const zyrtest::ShearAreas disc = zyrtest::shearAreas(zyrtest::annulusMesh(1, 0, 8, 64));
  EXPECT_NEAR(disc.asy / disc.props.area, sr.dAsy / sr.dArea, 0.005);
  EXPECT_NEAR(disc.asz / disc.props.area, sr.dAsz / sr.dArea, 0.005);
  EXPECT_NEAR(sr.dAsz / sr.dArea, 0.9, 1e-12);

  // Tube R = 1, r = 0.95: the cuts run straight across the whole section (two wall crossings
  // each), not across the wall, so the area is 0.6675 A rather than the thin tube's A / 2.
  const zyrtest::ShearAreas tube = zyrtest::shearAreas(zyrtest::annulusMesh(1, 0.95, 2, 128));
  EXPECT_NEAR(tube.asy / tube.props.area, 0.6675, 0.002);
  EXPECT_NEAR(tube.asz / tube.props.area, 0.6675, 0.002);
}

TEST(TorsionFe, ShearAreasOfTheH) {
  // Vertical shear about 3 154.5 beside the engine's web area H tw = 3 200; horizontal shear
  // about 4 667.6 beside its 5/6 of the flanges 4 333.3. Elements count whole by their centroid,
  // so the thin flanges' first moments carry an error of the order of the element size: the
  // areas approach their limits as 1/h, both from below, and the limit is 2 A(h/2) - A(h).
  const ZYR_SECT_STIFFNESS h = engine("H", {400, 200, 8, 13, 200, 13, 0, 0});
  EXPECT_NEAR(h.dAsz, 3200, 1e-9);
  EXPECT_NEAR(h.dAsy, 4333.33, 0.01);
  const zyrtest::ShearAreas coarse = zyrtest::shearAreas(hMesh(24, 2, 3, 94, true));
  const zyrtest::ShearAreas fine = zyrtest::shearAreas(hMesh(48, 4, 6, 188, true));
  EXPECT_LT(coarse.asy, fine.asy);
  EXPECT_LT(coarse.asz, fine.asz);
  EXPECT_NEAR(2 * fine.asz - coarse.asz, 3154.5, 0.005 * 3154.5);
  EXPECT_NEAR(2 * fine.asy - coarse.asy, 4667.6, 0.005 * 4667.6);
}

TEST(TorsionFe, JDoesNotDependOnWhereAndHowTheSectionLies) {
  // The 2 x 1 rectangle as triangles and as quadrilaterals, and a tube: turned, mirrored (every
  // element clockwise), moved far off and scaled; J scales as the fourth power of the size.
  struct Move {
    double angle;
    bool mirror;
    double scale, dx, dy;
  };
  const Move moves[] = {{0.5, false, 1, 0, 0},    {0, true, 1, 0, 0},       {2.2, true, 1, 1e5, -3e4},
                        {0, false, 1, -7e5, 2e5}, {0.3, false, 1e-3, 0, 0}, {1.1, true, 1e3, 5e6, 5e6}};
  const FeMesh meshes[] = {rectangleMesh(2, 1, 32, 16, true), rectangleMesh(2, 1, 32, 16, false),
                           zyrtest::annulusMesh(1, 0.8, 4, 64)};
  for (const FeMesh& mesh : meshes) {
    const double j0 = zyrtest::solveTorsionJ(mesh);
    for (const Move& m : moves) {
      SCOPED_TRACE(testing::Message() << mesh.elems[0].size() << " corners, " << mesh.holes.size() << " holes, turned "
                                      << m.angle << (m.mirror ? " mirrored" : "") << ", scale " << m.scale
                                      << ", moved (" << m.dx << ", " << m.dy << ")");
      const double j = zyrtest::solveTorsionJ(moved(mesh, m.angle, m.mirror, m.scale, m.dx, m.dy));
      EXPECT_NEAR(j / std::pow(m.scale, 4), j0, 1e-9 * j0);
    }
  }
}

TEST(TorsionFe, ShearFactorsDoNotDependOnWhereTheSectionLies) {
  // The rectangle's rows of elements count whole and exactly, so each node has the first moment
  // over the width: Q / b = (h^2 / 4 - eta^2) / 2 across a horizontal cut, with eta its height
  // over the centroid, and likewise across a vertical one. The section touches the axes, ends
  // at the origin, straddles it and lies far off: the cut lines run from the box's bounds, which
  // each stay at 0, double or shrink to 0 with the section's place.
  const double w = 2, h = 1;
  for (const auto& [dx, dy] : std::vector<std::pair<double, double>>{{0, 0}, {-2, -1}, {-1, -0.5}, {1e5, -3e4}}) {
    SCOPED_TRACE(testing::Message() << "rectangle moved (" << dx << ", " << dy << ")");
    const FeMesh mesh = moved(rectangleMesh(w, h, 16, 8, true), 0, false, 1, dx, dy);
    B_Section section;
    B_NodeTable nodes;
    B_ElementTable elements;
    zyrtest::buildShearModel(mesh, section, nodes, elements);
    const double props[5] = {dx + w / 2, dy + h / 2, 0, w * h * h * h / 12, h * w * w * w / 12};
    CalcShearFactors(section, nodes, elements, props);
    for (const auto& [id, n] : nodes) {
      const double eta = n->y - props[1], xi = n->x - props[0];
      EXPECT_NEAR(n->shear_factor_z, (h * h / 4 - eta * eta) / 2, 1e-9) << "node " << n->x << ", " << n->y;
      EXPECT_NEAR(n->shear_factor_y, (w * w / 4 - xi * xi) / 2, 1e-9) << "node " << n->x << ", " << n->y;
    }
  }

  // An L of no symmetry, 4 x 1 along the bottom with a 1 x 2 leg up the left: mirrored in x and
  // moved into each quadrant, every node keeps its factors.
  const FeMesh l = [] {
    FeMesh m = zyrtest::gridMesh(gridAxis({0, 1, 4}, {4, 12}), gridAxis({0, 1, 3}, {4, 8}),
                                 {{0, 0, 4, 1}, {0, 1, 1, 3}}, true);
    m.outer = zyrtest::RingBuilder().to(0, 0).to(4, 0).to(4, 1).to(1, 1).to(1, 3).to(0, 3).ring();
    return m;
  }();
  // A = 6, centroid (1.5, 1); moments of the two rectangles about it.
  const double ixx = 4.0 / 12 + 4 * 0.25 + 8.0 / 12 + 2 * 1.0, iyy = 64.0 / 12 + 4 * 0.25 + 1.0 / 12 + 2 * 1.0;
  auto factors = [&](bool mirror, double dx, double dy) {
    const FeMesh m = moved(l, 0, mirror, 1, dx, dy);
    B_Section section;
    B_NodeTable nodes;
    B_ElementTable elements;
    zyrtest::buildShearModel(m, section, nodes, elements);
    const double props[5] = {dx + (mirror ? -1.5 : 1.5), dy + 1, 0, ixx, iyy};
    CalcShearFactors(section, nodes, elements, props);
    std::vector<std::pair<double, double>> f;
    for (const auto& [id, n] : nodes) f.push_back({n->shear_factor_y, n->shear_factor_z});
    return f;
  };
  const std::vector<std::pair<double, double>> base = factors(false, 0, 0);
  for (const auto& [mirror, dx, dy] : std::vector<std::tuple<bool, double, double>>{
           {true, 0, 0}, {false, -4, -3}, {true, 4, -3}, {false, 1e5, 2e5}, {true, -3e6, 1e6}}) {
    SCOPED_TRACE(testing::Message() << "L" << (mirror ? " mirrored" : "") << " moved (" << dx << ", " << dy << ")");
    const std::vector<std::pair<double, double>> f = factors(mirror, dx, dy);
    ASSERT_EQ(f.size(), base.size());
    for (size_t i = 0; i < f.size(); ++i) {
      EXPECT_NEAR(f[i].first, base[i].first, 1e-9) << "node " << i + 1;
      EXPECT_NEAR(f[i].second, base[i].second, 1e-9) << "node " << i + 1;
    }
  }
}

TEST(TorsionFe, ShearFactorsDoNotDependOnTheUnitOfLength) {
  // A 100 x 5 tube and a 100 disc outlined by 128 chords, drawn in millimetres and again at about
  // a thousandth (as in metres), a sixteen-thousandth and sixteen times the size: every node's
  // factors are the millimetre ones times the scale squared. The scales are powers of two, so
  // every coordinate scales exactly and no comparison of a node with an element's centroid can
  // turn. Small, the wall is thinner than a fixed merging distance of hits, and the chords near
  // the top and bottom are short and nearly along the cut.
  for (const auto& [R, r] : std::vector<std::pair<double, double>>{{50, 45}, {50, 0}}) {
    const FeMesh mm = zyrtest::annulusMesh(R, r, 2, 128);
    auto factors = [&](double scale) {
      const FeMesh m = moved(mm, 0, false, scale, 0, 0);
      const zyrtest::AreaProps p = zyrtest::integrate({m.outer}, m.holes);
      B_Section section;
      B_NodeTable nodes;
      B_ElementTable elements;
      zyrtest::buildShearModel(m, section, nodes, elements);
      const double props[5] = {p.cx, p.cy, 0, p.ixx, p.iyy};
      CalcShearFactors(section, nodes, elements, props);
      std::vector<std::pair<double, double>> f;
      for (const auto& [id, n] : nodes) f.push_back({n->shear_factor_y, n->shear_factor_z});
      return f;
    };
    const std::vector<std::pair<double, double>> base = factors(1);
    for (double scale : {0x1p-10, 0x1p-14, 0x1p4}) {
      SCOPED_TRACE(testing::Message() << "R " << R << ", r " << r << ", scale " << scale);
      const std::vector<std::pair<double, double>> f = factors(scale);
      ASSERT_EQ(f.size(), base.size());
      int wrong = 0;
      for (size_t i = 0; i < f.size(); ++i) {
        const double tol = 1e-9 * R * R * scale * scale;
        if (std::fabs(f[i].first - base[i].first * scale * scale) > tol ||
            std::fabs(f[i].second - base[i].second * scale * scale) > tol)
          ++wrong;
      }
      EXPECT_EQ(wrong, 0) << "of " << f.size() << " nodes";
    }
  }
}
