// Sections seen mirrored or turned: a regular section that is symmetric by construction has
// matching figures on both sides of its axis of symmetry (fibre distances, plastic axes, stress
// points, no product of inertia), and a general polygon section reflected in an axis or turned
// by quarter turns keeps its area and moments, with the fibre distances and the moments
// swapped as the turn maps the axes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/section/ColumnBarSupport.h"
#include "tests/support/OutlineArea.h"
#include "tests/support/PolygonIntegrator.h"
#include "zyrbase/section/ZyrBase_SectTool.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

using Polys = CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>;
using zyrtest::Pt;
using zyrtest::Ring;

enum Skip : unsigned {
  kNone = 0,
  kPna = 1,     // no plastic-axis distances
  kStress = 2,  // stress points on a nominal width, not the outline's
};

struct Symmetric {
  const char* code;
  double d[8];
  bool aboutVertical;    // x -> -x maps the section onto itself
  bool aboutHorizontal;  // y -> -y
  unsigned skip = kNone;
};

const Symmetric kSymmetric[] = {
    {"H", {400, 200, 8, 13, 220, 15, 16, 4}, true, false},
    {"H", {400, 200, 8, 13, 200, 13, 16, 4}, true, true},
    {"T", {300, 200, 10, 15}, true, false},
    {"C", {300, 90, 9, 13, 90, 13, 10, 5}, false, true},
    {"B", {400, 300, 10, 20, 250, 25}, true, false},
    {"B", {400, 300, 10, 20, 250, 20}, true, true},
    {"P", {100, 5}, true, true},
    {"SR", {80}, true, true},
    {"SB", {200, 100}, true, true},
    {"2L", {100, 80, 8, 10, 10}, true, false},
    {"2C", {300, 90, 9, 13, 10}, true, false},
    {"URIB", {260, 320, 200, 8, 40}, true, false, kStress},
    {"OCT", {300, 200, 40, 60, 10}, true, true, kPna},
    {"SOCT", {300, 200, 40, 60}, true, true},
    {"TRK", {100, 200, 10}, true, true, kPna},
    {"STRK", {100, 200}, true, true, kPna},
    {"CB", {200, 100, 4, 8}, true, true},
};

std::vector<Ring> rings(const Polys& polys) {
  std::vector<Ring> out;
  for (int i = 0; i < polys.GetSize(); ++i) {
    Ring r;
    for (int k = 0; k < polys[i].arVertex.GetSize(); ++k)
      r.push_back({polys[i].arVertex[k].dX, polys[i].arVertex[k].dY});
    out.push_back(r);
  }
  return out;
}

// Whether the four points (Y, Z), each reflected to (sy Y, sz Z), are the same four points.
bool mapsOntoItself(const double* Y, const double* Z, double sy, double sz, double tol) {
  bool used[4] = {false, false, false, false};
  for (int i = 0; i < 4; ++i) {
    int match = -1;
    for (int j = 0; j < 4 && match < 0; ++j)
      if (!used[j] && std::fabs(sy * Y[i] - Y[j]) <= tol && std::fabs(sz * Z[i] - Z[j]) <= tol) match = j;
    if (match < 0) return false;
    used[match] = true;
  }
  return true;
}

// Every pair that the symmetry should make equal (or opposite) and does not, one line each.
std::string asymmetries(const Symmetric& s, const double* d) {
  std::ostringstream os;
  os.precision(10);
  ZYR_SECT_STIFFNESS p;
  if (CZyrBase_Tool::Calc_SectRegular(CString(s.code), d, p, CString("")) != 1) return "refused\n";
  Polys out, in;
  double pos[6] = {};
  if (CZyrBase_Tool::Get_SectionPolygonData(CString(s.code), d, out, in, pos, 0, 0, 0, 1) != 1) return "no outline\n";
  const zyrtest::AreaProps g = zyrtest::integrate(rings(out), rings(in));
  const double w = g.xmax - g.xmin, h = g.ymax - g.ymin, size = std::max(w, h);
  auto same = [&](double a, double b, const char* what) {
    if (!(std::fabs(a - b) <= 1e-9 * size)) os << "  " << what << ": " << a << " vs " << b << "\n";
  };
  const double* Y = p.dStressY;
  const double* Z = p.dStressZ;
  if (std::fabs(p.dIyz) > 1e-9 * std::sqrt(p.dIyy * p.dIzz)) os << "  Iyz " << p.dIyz << "\n";
  if (std::fabs(p.dTanTheta) > 1e-9) os << "  tan theta " << p.dTanTheta << "\n";
  if (std::fabs(g.ixy) > 1e-9 * std::sqrt(g.ixx * g.iyy)) os << "  outline product " << g.ixy << "\n";
  if (s.aboutVertical) {
    same(p.dCyp, p.dCym, "Cyp = Cym");
    same(g.cx - g.xmin, g.xmax - g.cx, "outline centroid in the middle of the width");
    if (!(s.skip & kPna)) same(p.dPnaYp, p.dPnaYm, "PnaYp = PnaYm");
    if (!(s.skip & kStress) && !mapsOntoItself(Y, Z, -1.0, 1.0, 1e-9 * size))
      os << "  stress points not in mirror pairs\n";
  }
  if (s.aboutHorizontal) {
    same(p.dCzp, p.dCzm, "Czp = Czm");
    same(g.cy - g.ymin, g.ymax - g.cy, "outline centroid in the middle of the height");
    if (!(s.skip & kPna)) same(p.dPnaZp, p.dPnaZm, "PnaZp = PnaZm");
    if (!(s.skip & kStress) && !mapsOntoItself(Y, Z, 1.0, -1.0, 1e-9 * size))
      os << "  stress points not in mirror pairs\n";
  }
  return os.str();
}

// Sections symmetric by construction, as listed and with their entries scaled (the entries
// that the symmetry ties together by the same factor).
TEST(SectionMirror, RegularSectionsSymmetricByConstructionHaveSymmetricFigures) {
  std::mt19937 rng(20261229);
  std::uniform_real_distribution<double> f(0.6, 1.8);
  for (const Symmetric& s : kSymmetric) {
    for (int trial = 0; trial < 40; ++trial) {
      double d[8];
      std::copy(std::begin(s.d), std::end(s.d), d);
      if (trial > 0) {
        double k[8];
        for (double& x : k) x = f(rng);
        // Equal flanges stay equal: the H and the box tie the second flange to the first.
        if (std::string(s.code) == "H" && s.aboutHorizontal) k[4] = k[1], k[5] = k[3];
        if (std::string(s.code) == "B" && s.aboutHorizontal) k[5] = k[3];
        if (std::string(s.code) == "C") k[4] = k[1], k[5] = k[3];
        for (int i = 0; i < 8; ++i) d[i] *= k[i];
        ZYR_SECT_STIFFNESS probe;
        if (CZyrBase_Tool::Calc_SectRegular(CString(s.code), d, probe, CString("")) != 1) continue;
      }
      const std::string bad = asymmetries(s, d);
      std::ostringstream dims;
      for (double x : d) dims << x << " ";
      EXPECT_TRUE(bad.empty()) << s.code << " {" << dims.str() << "}\n" << bad;
    }
  }
}

// ---- General polygon sections ----

struct Image {
  const char* name;
  std::function<Pt(Pt)> map;
  bool quarter;  // the axes change places
  // Fibre distances of the image from those of the section: {Cyp, Cym, Czp, Czm}.
  std::function<std::vector<double>(const ZYR_SECT_STIFFNESS&)> fibres;
};

std::vector<Image> images() {
  using S = ZYR_SECT_STIFFNESS;
  return {
      {"x -> -x", [](Pt p) { return Pt{-p.x, p.y}; }, false,
       [](const S& s) { return std::vector<double>{s.dCym, s.dCyp, s.dCzp, s.dCzm}; }},
      {"y -> -y", [](Pt p) { return Pt{p.x, -p.y}; }, false,
       [](const S& s) { return std::vector<double>{s.dCyp, s.dCym, s.dCzm, s.dCzp}; }},
      {"turn 90", [](Pt p) { return Pt{-p.y, p.x}; }, true,
       [](const S& s) { return std::vector<double>{s.dCzm, s.dCzp, s.dCyp, s.dCym}; }},
      {"turn 180", [](Pt p) { return Pt{-p.x, -p.y}; }, false,
       [](const S& s) { return std::vector<double>{s.dCym, s.dCyp, s.dCzm, s.dCzp}; }},
      {"turn 270", [](Pt p) { return Pt{p.y, -p.x}; }, true,
       [](const S& s) { return std::vector<double>{s.dCzp, s.dCzm, s.dCym, s.dCyp}; }},
  };
}

std::vector<Ring> mapped(const std::vector<Ring>& rs, const std::function<Pt(Pt)>& m) {
  std::vector<Ring> out = rs;
  for (Ring& r : out)
    for (Pt& p : r) p = m(p);
  return out;
}

struct General {
  const char* name;
  std::vector<Ring> solids;
  std::vector<Ring> holes;
};

std::vector<General> generals() {
  const Ring lShape = {{0, 0}, {300, 0}, {300, 40}, {40, 40}, {40, 200}, {0, 200}};
  const Ring tri = {{10, 5}, {410, 5}, {110, 305}};
  const Ring quad = {{-120, -35}, {260, 10}, {180, 240}, {-60, 190}};
  return {
      {"L", {lShape}, {}},
      {"triangle", {tri}, {}},
      {"quadrilateral with an off-centre hole", {quad}, {zyrtest::rectangle(-20, 20, 60, 120)}},
      {"two pieces", {zyrtest::rectangle(0, 0, 100, 20), tri}, {}},
  };
}

TEST(SectionMirror, GeneralSectionsReflectedOrTurnedKeepTheirFigures) {
  for (const General& g : generals()) {
    Polys out = zyrtest::polygonsOf(g.solids), in = zyrtest::polygonsOf(g.holes);
    ZYR_SECT_STIFFNESS s;
    ASSERT_EQ(CZyrBase_Tool::Calc_SectGeneral(out, in, s, 0, 0.0, 0.0), 1) << g.name;
    const double size = s.dCyp + s.dCym + s.dCzp + s.dCzm;
    for (const Image& im : images()) {
      const std::string what = std::string(g.name) + ", " + im.name;
      Polys o = zyrtest::polygonsOf(mapped(g.solids, im.map)), h = zyrtest::polygonsOf(mapped(g.holes, im.map));
      ZYR_SECT_STIFFNESS t;
      ASSERT_EQ(CZyrBase_Tool::Calc_SectGeneral(o, h, t, 0, 0.0, 0.0), 1) << what;
      EXPECT_NEAR(t.dArea, s.dArea, 1e-12 * s.dArea) << what;
      const double iyy = im.quarter ? s.dIzz : s.dIyy, izz = im.quarter ? s.dIyy : s.dIzz;
      EXPECT_NEAR(t.dIyy, iyy, 1e-10 * (s.dIyy + s.dIzz)) << what;
      EXPECT_NEAR(t.dIzz, izz, 1e-10 * (s.dIyy + s.dIzz)) << what;
      const std::vector<double> f = im.fibres(s);
      EXPECT_NEAR(t.dCyp, f[0], 1e-12 * size) << what;
      EXPECT_NEAR(t.dCym, f[1], 1e-12 * size) << what;
      EXPECT_NEAR(t.dCzp, f[2], 1e-12 * size) << what;
      EXPECT_NEAR(t.dCzm, f[3], 1e-12 * size) << what;
      EXPECT_NEAR(t.dCy, t.dCym, 1e-12 * size) << what;
      EXPECT_NEAR(t.dCz, t.dCzm, 1e-12 * size) << what;
    }
  }
}

// A section and its mirror image joined side by side: the centroid lies on the joint.
TEST(SectionMirror, GeneralSectionJoinedToItsMirrorImageIsCentredOnTheJoint) {
  for (const General& g : generals()) {
    std::vector<Ring> solids = g.solids, holes = g.holes;
    // Shift the section to the right of x = 0, then add its reflection in that line.
    double xmin = 1e300;
    for (const Ring& r : solids)
      for (const Pt& p : r) xmin = std::min(xmin, p.x);
    for (auto* rs : {&solids, &holes})
      for (Ring& r : *rs)
        for (Pt& p : r) p.x += 10.0 - xmin;
    const std::vector<Ring> ms = mapped(solids, [](Pt p) { return Pt{-p.x, p.y}; });
    const std::vector<Ring> mh = mapped(holes, [](Pt p) { return Pt{-p.x, p.y}; });
    solids.insert(solids.end(), ms.begin(), ms.end());
    holes.insert(holes.end(), mh.begin(), mh.end());
    Polys o = zyrtest::polygonsOf(solids), h = zyrtest::polygonsOf(holes);
    ZYR_SECT_STIFFNESS s;
    ASSERT_EQ(CZyrBase_Tool::Calc_SectGeneral(o, h, s, 0, 0.0, 0.0), 1) << g.name;
    const zyrtest::AreaProps ref = zyrtest::integrate(solids, holes);
    EXPECT_NEAR(s.dCyp, s.dCym, 1e-12 * (s.dCyp + s.dCym)) << g.name;
    EXPECT_NEAR(s.dIzz, ref.iyy, 1e-9 * ref.iyy) << g.name;
    EXPECT_NEAR(s.dIyy, ref.ixx, 1e-9 * ref.ixx) << g.name;
  }
}

// The compression block of a reflected section turned the other way, and of a section given a
// quarter turn and then turned a quarter further: the same block, its centroid mapped back.
TEST(SectionMirror, CompressionBlockOfAReflectedOrTurnedSection) {
  for (const General& g : generals()) {
    Polys out = zyrtest::polygonsOf(g.solids), in = zyrtest::polygonsOf(g.holes);
    const Polys xo = zyrtest::polygonsOf(mapped(g.solids, [](Pt p) { return Pt{-p.x, p.y}; }));
    const Polys xi = zyrtest::polygonsOf(mapped(g.holes, [](Pt p) { return Pt{-p.x, p.y}; }));
    const Polys qo = zyrtest::polygonsOf(mapped(g.solids, [](Pt p) { return Pt{-p.y, p.x}; }));
    const Polys qi = zyrtest::polygonsOf(mapped(g.holes, [](Pt p) { return Pt{-p.y, p.x}; }));
    const zyrtest::AreaProps ref = zyrtest::integrate(g.solids, g.holes);
    const double size = std::max(ref.xmax - ref.xmin, ref.ymax - ref.ymin);
    for (double angle : {0.0, 17.0, 90.0, 133.0, -61.0}) {
      for (double ratio : {0.2, 0.55, 0.9}) {
        const std::string what = std::string(g.name) + ", angle " + std::to_string(angle) + ", ratio " +
                                 std::to_string(ratio);
        double cx = 0, cy = 0, f = 0;
        ASSERT_EQ(CZyrBase_Tool::Get_TriangleCompVolmCenter(out, in, angle, ratio, cx, cy, f), 1) << what;
        double mx = 0, my = 0, mf = 0;
        ASSERT_EQ(CZyrBase_Tool::Get_TriangleCompVolmCenter(xo, xi, -angle, ratio, mx, my, mf), 1) << what;
        EXPECT_NEAR(mx, -cx, 1e-9 * size) << what << ", reflected";
        EXPECT_NEAR(my, cy, 1e-9 * size) << what << ", reflected";
        EXPECT_NEAR(mf, f, 1e-9 * f) << what << ", reflected";
        double qx = 0, qy = 0, qf = 0;
        ASSERT_EQ(CZyrBase_Tool::Get_TriangleCompVolmCenter(qo, qi, angle + 90.0, ratio, qx, qy, qf), 1) << what;
        EXPECT_NEAR(qx, -cy, 1e-9 * size) << what << ", turned";
        EXPECT_NEAR(qy, cx, 1e-9 * size) << what << ", turned";
        EXPECT_NEAR(qf, f, 1e-9 * f) << what << ", turned";
      }
    }
  }
}

// ---- Ties and confined cores of general columns ----

using XY = std::vector<std::pair<double, double>>;

struct ColumnFigures {
  int ties = 0, cores = 0, tieVertices = 0;
  double tieArea = 0, coreArea = 0;
};

// The tie and the cores of a general column of one outline (its box from the origin) with bars
// of one diameter at the points, under the reduction s.
ColumnFigures columnFigures(const XY& outline, const XY& bars, double dia, double s) {
  ZYR_GSEC_SHAPE_D shape;
  shape.nType = 3;
  shape.strShape = "GEN";
  ZYR_GSEC_POLYGON poly = zyrtest::polygonOf(outline);
  shape.arOutPoly.Add(poly);
  ZYR_GSEC_REBAR_COLUMN rebar = zyrtest::tiedUserBars(bars, dia, s, 0);
  CZyrBase_SectTool tool;
  CZyrBase_SectTool::PolygonArray tie, tieIn, core, coreIn;
  double box[6];
  ColumnFigures f;
  EXPECT_EQ(tool.Get_TiePolygonData_Column(shape, rebar, tie, tieIn, box, 0, 0), 1);
  EXPECT_EQ(tool.Get_ConfinedConcretePolygonData_Column(shape, rebar, core, coreIn, 0, 0), 1);
  f.ties = tie.GetSize();
  f.cores = core.GetSize();
  for (int k = 0; k < tie.GetSize(); ++k) {
    f.tieArea += std::fabs(zyrtest::signedArea(tie[k]));
    f.tieVertices += tie[k].arVertex.GetSize();
  }
  for (int k = 0; k < core.GetSize(); ++k) f.coreArea += std::fabs(zyrtest::signedArea(core[k]));
  for (int k = 0; k < coreIn.GetSize(); ++k) f.coreArea -= std::fabs(zyrtest::signedArea(coreIn[k]));
  return f;
}

// A trapezoidal column with its bars on the tie, and an L-shaped one with bars at its corners
// and along its faces: reflected in the middle lines of their boxes or given a quarter turn, the
// ties and cores keep their counts and areas.
TEST(SectionMirror, TiesAndCoresOfReflectedOrTurnedGeneralColumns) {
  struct Column {
    const char* name;
    XY outline, bars;
    double w, h, dia;
  };
  const std::vector<Column> columns = {
      {"trapezoid",
       {{0, 0}, {1200, 0}, {1000, 450}, {450, 450}},
       {{144.9, 60}, {282.4, 60}, {419.9, 60}, {557.5, 60}, {695, 60}, {832.6, 60}, {970.1, 60}, {1107.7, 60},
        {1034.3, 225}, {961, 390}, {839.5, 390}, {717.9, 390}, {596.4, 390}, {474.9, 390}, {392.4, 307.5},
        {309.9, 225}, {227.4, 142.5}},
       1200, 450, 25},
      {"L",
       {{0, 0}, {700, 0}, {700, 300}, {300, 300}, {300, 600}, {0, 600}},
       {{60, 60}, {350, 60}, {640, 60}, {640, 240}, {240, 240}, {240, 540}, {60, 540}, {60, 300}},
       700, 600, 22},
  };
  for (const Column& c : columns) {
    const double W = c.w, H = c.h;
    const std::vector<std::pair<const char*, std::function<std::pair<double, double>(std::pair<double, double>)>>>
        maps = {
            {"x -> -x", [W](std::pair<double, double> p) { return std::make_pair(W - p.first, p.second); }},
            {"y -> -y", [H](std::pair<double, double> p) { return std::make_pair(p.first, H - p.second); }},
            {"turn 90", [H](std::pair<double, double> p) { return std::make_pair(H - p.second, p.first); }},
            {"turn 180", [W, H](std::pair<double, double> p) { return std::make_pair(W - p.first, H - p.second); }},
        };
    for (double s : {10.0, 25.0, 40.0}) {
      const ColumnFigures ref = columnFigures(c.outline, c.bars, c.dia, s);
      ASSERT_GT(ref.coreArea, 0) << c.name;
      for (const auto& [name, map] : maps) {
        XY o = c.outline, b = c.bars;
        for (auto& p : o) p = map(p);
        for (auto& p : b) p = map(p);
        const ColumnFigures f = columnFigures(o, b, c.dia, s);
        const std::string what = std::string(c.name) + ", " + name + ", s " + std::to_string(s);
        EXPECT_EQ(f.ties, ref.ties) << what;
        EXPECT_EQ(f.cores, ref.cores) << what;
        EXPECT_EQ(f.tieVertices, ref.tieVertices) << what;
        EXPECT_NEAR(f.tieArea, ref.tieArea, 1e-9 * ref.tieArea) << what;
        EXPECT_NEAR(f.coreArea, ref.coreArea, 1e-6 * ref.coreArea) << what;
      }
    }
  }
}

// Column bar layouts of sections symmetric about both axes, about the box's centre: the bars
// (positions and diameters) map onto themselves under both reflections.
TEST(SectionMirror, ColumnBarsOfSymmetricSectionsComeInMirrorPairs) {
  struct Column {
    const char* code;
    std::vector<double> dims;
    double w, h;
  };
  const std::vector<Column> columns = {
      {"SB", {600, 400}, 400, 600},           {"B", {1000, 800, 200, 180, 0}, 800, 1000},
      {"SR", {600}, 600, 600},                {"P", {600, 150}, 600, 600},
      {"STRK", {400, 900}, 900, 400},         {"TRK", {500, 1100, 120}, 1100, 500},
      {"SOCT", {800, 600, 150, 100}, 600, 800}, {"OCT", {900, 700, 160, 120, 150}, 700, 900},
      {"SOCT", {800, 600, 0, 0}, 600, 800},
  };
  const int counts[][3] = {{2, 0, 0}, {3, 2, 2}, {4, 3, 2}, {5, 1, 3}, {6, 4, 4}, {7, 2, 5}, {12, 5, 3}};
  for (const Column& c : columns)
    for (const auto& n : counts)
      for (double cover : {50.0, 90.0}) {
        ZYR_GSEC_SHAPE_D shape;
        shape.nType = 1;
        shape.strShape = c.code;
        for (size_t i = 0; i < c.dims.size(); ++i) shape.dSize[i] = c.dims[i];
        shape.dRefPos[0] = c.w / 2, shape.dRefPos[1] = c.h / 2;
        ZYR_GSEC_REBAR_COLUMN rebar = zyrtest::columnRebar({zyrtest::columnLayer(cover, n[0], n[1], n[2], 25)});
        CZyrBase_SectTool::BarArray bars;
        const std::string what = std::string(c.code) + ", bars " + std::to_string(n[0]) + " " +
                                 std::to_string(n[1]) + " " + std::to_string(n[2]) + ", cover " +
                                 std::to_string(cover);
        if (CZyrBase_SectTool().Get_RebarPosiData_Column(shape, rebar, bars, -c.w / 2, -c.h / 2) != 1) continue;
        // A ring of bars starts at the top: an odd count is symmetric about the vertical axis only.
        const bool ring = std::string(c.code) == "SR" || std::string(c.code) == "P";
        for (int sx : {-1, 1})
          for (int sy : {-1, 1}) {
            if (ring && sy == -1 && n[0] % 2 == 1) continue;
            std::vector<bool> used(static_cast<size_t>(bars.GetSize()), false);
            for (int i = 0; i < bars.GetSize(); ++i) {
              int match = -1;
              for (int j = 0; j < bars.GetSize() && match < 0; ++j)
                if (!used[j] && std::fabs(sx * bars[i].dX - bars[j].dX) < 1e-9 * c.w &&
                    std::fabs(sy * bars[i].dY - bars[j].dY) < 1e-9 * c.h && bars[i].dDia == bars[j].dDia)
                  match = j;
              EXPECT_GE(match, 0) << what << ", reflection (" << sx << ", " << sy << "), bar " << i << " at ("
                                  << bars[i].dX << ", " << bars[i].dY << ")";
              if (match >= 0) used[match] = true;
            }
          }
      }
}

// A plate 8 x 300 on either side of the y axis (the image of the other in it), in millimetres,
// metres and inches, turned by quarter turns: the block of a rectangle holds A (1 - ratio) / 2
// whichever side its compressed edge lies on.
TEST(SectionMirror, CompressionBlockOfAPlateOnEitherSideOfTheAxis) {
  for (double scale : {1.0, 1e-3, 1 / 25.4}) {
    const double w = 8 * scale, h = 300 * scale;
    for (double x0 : {0.0, -w}) {
      Polys out = zyrtest::polygonsOf({zyrtest::rectangle(x0, 0, x0 + w, h)}), in;
      for (double angle : {0.0, 90.0, 180.0, 270.0})
        for (double ratio : {0.0, 0.5, 0.8}) {
          double cx = 0, cy = 0, f = 0;
          ASSERT_EQ(CZyrBase_Tool::Get_TriangleCompVolmCenter(out, in, angle, ratio, cx, cy, f), 1);
          const double volume = w * h * (1 - ratio) / 2;
          EXPECT_NEAR(1 / f, volume, 1e-12 * volume) << "scale " << scale << ", plate from x = " << x0 << ", angle "
                                                     << angle << ", ratio " << ratio;
        }
    }
  }
}

// Angles and tees built the other way up: the flipped outline is the first one reflected in a
// horizontal line, the same area, second moments and box, the product of inertia negated.
TEST(SectionMirror, FlippedAnglesAndTeesAreReflectedOutlines) {
  const Symmetric cases[] = {
      {"L", {100, 80, 8, 10}, false, false},
      {"L", {150, 90, 12, 0}, false, false},
      {"T", {300, 200, 10, 15}, true, false},
      {"2L", {100, 80, 8, 10, 10}, true, false},
  };
  for (const Symmetric& c : cases) {
    zyrtest::AreaProps g[2];
    for (int flip = 0; flip < 2; ++flip) {
      Polys out, in;
      double pos[6] = {};
      ASSERT_EQ(CZyrBase_Tool::Get_SectionPolygonData(CString(c.code), c.d, out, in, pos, 0, 0, flip, 1), 1) << c.code;
      g[flip] = zyrtest::integrate(rings(out), rings(in));
    }
    const double size = std::max(g[0].xmax - g[0].xmin, g[0].ymax - g[0].ymin);
    EXPECT_NEAR(g[1].area, g[0].area, 1e-12 * g[0].area) << c.code;
    EXPECT_NEAR(g[1].ixx, g[0].ixx, 1e-10 * g[0].ixx) << c.code;
    EXPECT_NEAR(g[1].iyy, g[0].iyy, 1e-10 * g[0].iyy) << c.code;
    EXPECT_NEAR(g[1].ixy, -g[0].ixy, 1e-10 * std::sqrt(g[0].ixx * g[0].iyy)) << c.code;
    EXPECT_NEAR(g[1].xmax - g[1].xmin, g[0].xmax - g[0].xmin, 1e-12 * size) << c.code;
    EXPECT_NEAR(g[1].ymax - g[1].ymin, g[0].ymax - g[0].ymin, 1e-12 * size) << c.code;
    EXPECT_NEAR(g[1].cx - g[1].xmin, g[0].cx - g[0].xmin, 1e-12 * size) << c.code;
    EXPECT_NEAR(g[1].ymax - g[1].cy, g[0].cy - g[0].ymin, 1e-12 * size) << c.code;
  }
}

// Sections whose dimensions can be given turned by a quarter turn (depth and width, and the
// plates or chamfers along each, exchanged): the figures of the horizontal and the vertical
// axis change places, and the rest stays.
TEST(SectionMirror, QuarterTurnedDimensionsSwapTheAxesFigures) {
  struct Turned {
    const char* code;
    double d[8];
    double turned[8];
  };
  const Turned cases[] = {
      {"SB", {500, 300}, {300, 500}},
      {"SOCT", {800, 600, 150, 100}, {600, 800, 100, 150}},
      {"OCT", {900, 700, 160, 120, 150}, {700, 900, 120, 160, 150}},
      {"CB", {200, 100, 4, 8}, {100, 200, 4, 8}},
      {"CB", {300, 150, 6, 3}, {150, 300, 6, 3}},
  };
  using S = ZYR_SECT_STIFFNESS;
  const std::vector<std::pair<double S::*, double S::*>> pairs = {
      {&S::dArea, &S::dArea},   {&S::dIyy, &S::dIzz},     {&S::dRy, &S::dRz},       {&S::dAsy, &S::dAsz},
      {&S::dJ, &S::dJ},         {&S::dCyp, &S::dCzp},     {&S::dCym, &S::dCzm},     {&S::dQyb, &S::dQzb},
      {&S::dZy, &S::dZz},       {&S::dZpy, &S::dZpz},     {&S::dPeriOut, &S::dPeriOut},
      {&S::dPeriIn, &S::dPeriIn}, {&S::dPnaYp, &S::dPnaZp}, {&S::dPnaYm, &S::dPnaZm}, {&S::dRmin, &S::dRmin},
  };
  const char* names[] = {"A", "Iyy/Izz", "Ry/Rz", "Asy/Asz", "J", "Cyp/Czp", "Cym/Czm", "Qyb/Qzb", "Zy/Zz",
                         "Zpy/Zpz", "outer perimeter", "inner perimeter", "PnaYp/PnaZp", "PnaYm/PnaZm", "Rmin"};
  for (const Turned& c : cases) {
    ZYR_SECT_STIFFNESS a, b;
    ASSERT_EQ(CZyrBase_Tool::Calc_SectRegular(CString(c.code), c.d, a, CString("")), 1) << c.code;
    ASSERT_EQ(CZyrBase_Tool::Calc_SectRegular(CString(c.code), c.turned, b, CString("")), 1) << c.code;
    for (size_t k = 0; k < pairs.size(); ++k) {
      const double x = a.*pairs[k].first, y = b.*pairs[k].second;
      EXPECT_NEAR(y, x, 1e-9 * std::fabs(x)) << c.code << " " << names[k] << " (first, turned)";
      const double u = a.*pairs[k].second, v = b.*pairs[k].first;
      EXPECT_NEAR(v, u, 1e-9 * std::fabs(u)) << c.code << " " << names[k] << " (second, turned)";
    }
  }
}

}  // namespace
