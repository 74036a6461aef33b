// Section union, intersection and subtraction: results checked by domain areas worked out
// from the vertices, one undo step restoring the model exactly, complete roll-back with the
// selections restored on every failure, the messages, and the rebuild's tidying of curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ModellerSupport.h"
#include "tests/support/PlaneSectionSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "tests/support/ScanBeamClip.h"
#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddPoint;
using zyrtest::AddRingCurves;
using zyrtest::DomainArea;
using zyrtest::DumpModeller;
using zyrtest::Ring;

namespace {

struct Fixture {
  Fixture() : doc(0.001, handler) {}
  int Section(const Ring& ring, const std::string& name) {
    const int color[3] = {0, 0, 0};
    return doc.GenerateSection(name, 1, AddRingCurves(doc, ring, false), false, 0.0, color, "");
  }
  // Sections A (0, 0)-(2, 2) and B (1, 1)-(3, 3), with an undo step open for the Boolean steps.
  std::pair<int, int> OverlappingSquares() {
    const int a = Section(zyrtest::rectangle(0, 0, 2, 2), "A"), b = Section(zyrtest::rectangle(1, 1, 3, 3), "B");
    doc.BeginUndoStep();
    return {a, b};
  }
  // The curves of both sections, A's first.
  std::vector<int> CurvesOf(int a, int b) {
    std::vector<int> ids = doc.GetSection(a)->curve_ids;
    const std::vector<int>& second = doc.GetSection(b)->curve_ids;
    ids.insert(ids.end(), second.begin(), second.end());
    return ids;
  }
  // A section of the outer ring with one hole.
  int SectionWithHole(const Ring& outer, const Ring& hole, const std::string& name) {
    std::vector<int> curves = AddRingCurves(doc, outer, false);
    const std::vector<int> inner = AddRingCurves(doc, hole, false);
    curves.insert(curves.end(), inner.begin(), inner.end());
    const int color[3] = {0, 0, 0};
    return doc.GenerateSection(name, 1, curves, false, 0.0, color, "");
  }
  // A section generated from polylines through the given points, one point per position (y
  // scaled by yScale); 0 when refused.
  int SectionOfLines(const std::vector<std::vector<zyrtest::Pt>>& lines, const std::string& name, double yScale = 1.0) {
    std::vector<std::pair<zyrtest::Pt, int>> points;
    const auto pointAt = [&](const zyrtest::Pt& p) {
      for (const auto& known : points)
        if (known.first.x == p.x && known.first.y == p.y) return known.second;
      points.push_back({p, AddPoint(doc, p.x, p.y * yScale)->id});
      return points.back().second;
    };
    std::vector<int> curves;
    for (const auto& line : lines) {
      std::vector<int> ids;
      for (const auto& p : line) ids.push_back(pointAt(p));
      curves.push_back(AddCurve(doc, ids)->id);
    }
    const int color[3] = {0, 0, 0};
    return doc.GenerateSection(name, 1, curves, false, 0.0, color, "");
  }
  // Area of the section's area domains.
  double Area(int id) const {
    const ::Section* s = doc.GetSection(id);
    double a = 0.0;
    for (const auto& d : s->domains)
      if (d.second->active) a += DomainArea(*s, *d.second);
    return a;
  }
  int AreaDomains(int id) const {
    int n = 0;
    for (const auto& d : doc.GetSection(id)->domains) n += d.second->active;
    return n;
  }
  std::string LastError() const {
    const auto t = handler.texts("Error");
    return t.empty() ? std::string() : t.back();
  }
  zyrtest::RecordingMessageHandler handler;
  Section_Modeler doc;
};

Ring square(double x, double y, double size) { return zyrtest::rectangle(x, y, x + size, y + size); }

// The part of a ring inside a convex counter-clockwise ring (clipping by each side in turn).
Ring clipByConvex(const Ring& subject, const Ring& convex) {
  Ring out = subject;
  for (size_t i = 0; i < convex.size() && !out.empty(); ++i) {
    const zyrtest::Pt a = convex[i], b = convex[(i + 1) % convex.size()];
    const auto side = [&](const zyrtest::Pt& p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    const Ring in = out;
    out.clear();
    for (size_t j = 0; j < in.size(); ++j) {
      const zyrtest::Pt p = in[j], q = in[(j + 1) % in.size()];
      const double sp = side(p), sq = side(q);
      if (sp >= 0) out.push_back(p);
      if ((sp >= 0) != (sq >= 0)) out.push_back({p.x + sp / (sp - sq) * (q.x - p.x), p.y + sp / (sp - sq) * (q.y - p.y)});
    }
  }
  return out;
}

// The ring turned by a quarter turn `turn % 4` times about the origin, then mirrored in the
// y axis for turns 4 to 7 (and listed backwards, so that it keeps its sense).
Ring turned(Ring r, int turn) {
  for (zyrtest::Pt& p : r) {
    for (int k = 0; k < turn % 4; ++k) p = {-p.y, p.x};
    if (turn >= 4) p.x = -p.x;
  }
  if (turn >= 4) std::reverse(r.begin(), r.end());
  return r;
}

// What a section's active domains hold: their area, their count and their holes.
struct DomainTally {
  double area = 0.0;
  int islands = 0, holes = 0;
};

DomainTally tallyDomains(const ::Section& s) {
  DomainTally t;
  for (const auto& d : s.domains) {
    if (!d.second->active) continue;
    t.area += DomainArea(s, *d.second);
    ++t.islands;
    t.holes += int(d.second->loop_ids.size()) - 1;
  }
  return t;
}

enum Op { kUnite, kIntersect, kSubtract };

bool run(Section_Modeler& doc, Op op, int a, int b, bool keep = false) {
  switch (op) {
    case kUnite: return doc.UniteSections(a, b, keep);
    case kIntersect: return doc.IntersectSections(a, b);
    default: return doc.SubtractSection(a, b);
  }
}

// The scan-beam clipper's a op b, an implementation of the Booleans independent of the
// modeller's facets; either operand may have one hole.
zyrtest::ClipResult clipRings(kpc_op op, const Ring& a, const Ring& b, const Ring* holeOfA = nullptr,
                              const Ring* holeOfB = nullptr) {
  zyrtest::ClipPolygon pa{{a}, {}}, pb{{b}, {}};
  if (holeOfA) pa.holes.push_back(*holeOfA);
  if (holeOfB) pb.holes.push_back(*holeOfB);
  return zyrtest::ScanBeamClip(op, pa, pb);
}

// Operation op of four on the sections a and b: the union, the intersection, a - b and, for
// op 3, b - a; result is the section that then holds it.
bool runOfFour(Section_Modeler& doc, int op, int a, int b, int& result) {
  result = op == 3 ? b : a;
  return op == 3 ? doc.SubtractSection(b, a) : run(doc, Op(op), a, b);
}

// The scan-beam clipper's answer to operation op of the four on the rings a and b.
zyrtest::ClipResult clipOfFour(int op, const Ring& a, const Ring& b) {
  static const kpc_op kOps[4] = {kpc_op_union, kpc_op_intersection, kpc_op_difference, kpc_op_difference};
  return op == 3 ? clipRings(kOps[op], b, a) : clipRings(kOps[op], a, b);
}

// How an operation on a fresh pair of sections went.
enum class Outcome { kNoSections, kRefused, kDone };

// Operation `op` of runOfFour (4: the union keeping the inner curves) on fresh sections of the
// rings a and b: kNoSections when either cannot be generated, kRefused when the operation
// refuses (which must leave the model as it was), else kDone after check(fixture, result id).
template <class Check>
Outcome operateOnFreshPair(const Ring& a, const Ring& b, int op, Check&& check) {
  Fixture f;
  const int first = f.Section(a, "A"), second = f.Section(b, "B");
  if (!first || !second) return Outcome::kNoSections;
  const std::string before = DumpModeller(f.doc);
  int result = first;
  if (!(op == 4 ? f.doc.UniteSections(first, second, true) : runOfFour(f.doc, op, first, second, result))) {
    EXPECT_EQ(DumpModeller(f.doc), before);
    return Outcome::kRefused;
  }
  check(f, result);
  return Outcome::kDone;
}

// The area of the facets of the section's area domains.
double facetedArea(const ::Section& s) {
  double area = 0.0;
  for (const auto& f : s.facets) {
    const ::Section::Domain* d = s.GetDomain(f.second->domain_id);
    if (d && d->active) area += zyrtest::FacetArea(s, *f.second);
  }
  return area;
}

}  // namespace

TEST(ModelerBoolean, OverlappingSquaresOneUndoStepEach) {
  struct Case {
    Op op;
    double area;
    const char* undo;
    const char* closing;
  } cases[] = {
      {kUnite, 7.0, "Unite sections [A] and [B]", "Section [A] is changed by union with section [B]."},
      {kIntersect, 1.0, "Intersect sections [A] and [B]", "Section [A] is changed by intersection with section [B]."},
      {kSubtract, 3.0, "Subtract section [B] from section [A]", "Section [A] is changed by subtracting section [B]."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.undo);
    Fixture f;
    const int a = f.Section(square(0, 0, 2), "A"), b = f.Section(square(1, 1, 2), "B");
    ASSERT_TRUE(a && b);
    f.handler.clear();
    ASSERT_TRUE(run(f.doc, c.op, a, b));
    // The operation prints its closing line alone; the curves it deletes are not reported.
    EXPECT_EQ(f.handler.texts("Print"), std::vector<std::string>{c.closing});
    ASSERT_TRUE(f.doc.Undo(false));
    EXPECT_TRUE(zyrtest::UndoRedoRoundTrip(f.doc, [&] { return run(f.doc, c.op, a, b); }));
    EXPECT_EQ(f.doc.GetCurrentUndoStep()->message, c.undo);
    ASSERT_EQ(f.doc.sections.size(), 1u);
    ASSERT_NE(f.doc.GetSection(a), nullptr);
    EXPECT_EQ(f.doc.GetSection(a)->name, "A");
    EXPECT_EQ(f.doc.GetSection(a)->domains.size(), 1u);
    EXPECT_NEAR(f.Area(a), c.area, 1e-12);
    for (const int cid : f.doc.GetSection(a)->curve_ids) EXPECT_EQ(f.doc.GetCurve(cid)->section_id, a);
    // Every curve left in the model belongs to the result, and every point to one of them.
    EXPECT_EQ(f.doc.curves.size(), f.doc.GetSection(a)->curve_ids.size());
    for (const auto& p : f.doc.points) EXPECT_FALSE(f.doc.GetCurvesUsingPoint(p.first).empty()) << p.first;
    const auto prints = f.handler.texts("Print");
    EXPECT_NE(std::find(prints.begin(), prints.end(), c.closing), prints.end());
  }
}

TEST(ModelerBoolean, KeepInnerCurvesGivesThreeDomains) {
  Fixture f;
  const int a = f.Section(square(0, 0, 2), "A"), b = f.Section(square(1, 1, 2), "B");
  ASSERT_TRUE(f.doc.UniteSections(a, b, true));
  const Section& s = *f.doc.GetSection(a);
  ASSERT_EQ(s.domains.size(), 3u);
  EXPECT_EQ(f.AreaDomains(a), 3);
  EXPECT_NEAR(f.Area(a), 7.0, 1e-12);
}

TEST(ModelerBoolean, SharedBottomEdgeIsNudgedIntoItsOwnSection) {
  // The bottom piece from x = 1 to 2 is shared with both squares above it.
  for (const Op op : {kUnite, kSubtract}) {
    Fixture f;
    const int a = f.Section(square(0, 0, 2), "A"), b = f.Section(zyrtest::rectangle(1, 0, 3, 1), "B");
    ASSERT_TRUE(run(f.doc, op, a, b));
    const Section& s = *f.doc.GetSection(a);
    ASSERT_EQ(s.domains.size(), 1u);
    EXPECT_NEAR(f.Area(a), op == kUnite ? 5.0 : 3.0, 1e-12);
    // The union keeps the piece y = 0, 1 <= x <= 2 (joined into the long bottom edge); the
    // difference has no boundary there.
    bool bottomThroughMiddle = false;
    for (const int cid : s.curve_ids) {
      const Curve* c = f.doc.GetCurve(cid);
      const Point* p = f.doc.GetPoint(c->point_ids.front());
      const Point* q = f.doc.GetPoint(c->point_ids.back());
      if (p->y == 0.0 && q->y == 0.0 && std::min(p->x, q->x) < 1.5 && std::max(p->x, q->x) > 1.5)
        bottomThroughMiddle = true;
    }
    EXPECT_EQ(bottomThroughMiddle, op == kUnite);
  }
}

// A triangle of base 4 and height 4 (area 8) drawn with its base in three curves, and a strip
// 2 wide and h high standing on the base's middle curve, which the triangle's copy of it
// outlives. That copy is pushed into the triangle to be judged: less than h, not a hundredth
// of the height of the triangle's facet over it, or it would land above the strip.
TEST(ModelerBoolean, AThinStripOnASideIsJudgedFromJustAboveTheSide) {
  for (const double h : {0.03, 0.005}) {
    const double want[3] = {8.0, 2 * h, 8.0 - 2 * h};
    for (const Op op : {kUnite, kIntersect, kSubtract}) {
      SCOPED_TRACE(::testing::Message() << "h " << h << " operation " << int(op));
      Fixture f;
      const int a = f.Section({{0, 0}, {1, 0}, {3, 0}, {4, 0}, {2, 4}}, "A");
      const int b = f.Section(zyrtest::rectangle(1, 0, 3, h), "B");
      ASSERT_TRUE(a && b);
      ASSERT_TRUE(run(f.doc, op, a, b)) << f.LastError();
      EXPECT_EQ(f.AreaDomains(a), 1);
      EXPECT_NEAR(f.Area(a), want[op], 1e-12);
    }
  }
}

// Two sections generated from the same points side by side, sharing the bent side
// (2, 0)-(2.5, 1)-(2, 2): the second section gets its own copies of the shared points, and the
// union is the whole 4 x 2 rectangle, one area domain. Their intersection and difference have no
// common area to work on and are refused.
TEST(ModelerBoolean, SectionsSharingABentSideUniteIntoOne) {
  const std::vector<std::pair<double, double>> corners = {{0, 0}, {2, 0}, {2.5, 1}, {2, 2}, {0, 2}, {4, 2}, {4, 0}};
  for (const Op op : {kUnite, kIntersect, kSubtract}) {
    Fixture f;
    std::vector<int> p;
    for (const auto& [x, y] : corners) p.push_back(AddPoint(f.doc, x, y)->id);
    const int color[3] = {0, 0, 0};
    const int a = f.doc.GenerateSection("A", 1,
                                        {AddCurve(f.doc, {p[0], p[1]})->id, AddCurve(f.doc, {p[1], p[2], p[3]})->id,
                                         AddCurve(f.doc, {p[3], p[4]})->id, AddCurve(f.doc, {p[4], p[0]})->id},
                                        false, 0.0, color, "");
    const int b = f.doc.GenerateSection("B", 1,
                                        {AddCurve(f.doc, {p[3], p[2], p[1]})->id, AddCurve(f.doc, {p[1], p[6]})->id,
                                         AddCurve(f.doc, {p[6], p[5]})->id, AddCurve(f.doc, {p[5], p[3]})->id},
                                        false, 0.0, color, "");
    ASSERT_TRUE(a != 0 && b != 0);
    ASSERT_NEAR(f.Area(a), 4.5, 1e-12);  // 2 x 2 and the bulge of 0.5
    ASSERT_NEAR(f.Area(b), 3.5, 1e-12);
    EXPECT_EQ(run(f.doc, op, a, b), op == kUnite) << op << ": " << f.LastError();
    if (op != kUnite) continue;
    EXPECT_EQ(f.AreaDomains(a), 1);
    EXPECT_NEAR(f.Area(a), 8.0, 1e-12);
  }
}

TEST(ModelerBoolean, ASharedPieceKeptOnlyByTheSecondSectionStillBoundsTheDifference) {
  // The second section's edge x = 2 from y = 0.5 to 1.5 lies on the first square's right edge,
  // the sections on opposite sides; the split leaves the second section's copy (lower id).
  Fixture f;
  const int a = f.Section(square(0, 0, 2), "A");
  const int b = f.Section({{2, 0.5}, {3, 0.5}, {3, 3}, {1, 3}, {1, 1.5}, {2, 1.5}}, "B");
  ASSERT_TRUE(f.doc.SubtractSection(a, b)) << f.LastError();
  EXPECT_NEAR(f.Area(a), 4.0 - 0.5, 1e-12);
}

// A and B meet along a polyline of three points from (2, 0) over (2.5, 1) to (2, 2) bulging into
// B; B's copy has its middle point 0.0004 further right, within the tolerance, so neither copy
// cuts the other and they are recognised as one piece by their ends and middle points: the
// union is the one domain of the outer 4 x 2 rectangle.
TEST(ModelerBoolean, CoincidentPolylinePiecesAreKeptOnce) {
  Fixture f;
  std::vector<int> p;
  for (const auto& xy : std::vector<std::array<double, 2>>{
           {0, 0}, {2, 0}, {2.5, 1}, {2, 2}, {0, 2}, {4, 2}, {4, 0}, {2, 0}, {2.5004, 1}, {2, 2}})
    p.push_back(AddPoint(f.doc, xy[0], xy[1])->id);
  const int color[3] = {0, 0, 0};
  const std::vector<int> first = {AddCurve(f.doc, {p[0], p[1]})->id, AddCurve(f.doc, {p[1], p[2], p[3]})->id,
                                  AddCurve(f.doc, {p[3], p[4]})->id, AddCurve(f.doc, {p[4], p[0]})->id};
  const std::vector<int> second = {AddCurve(f.doc, {p[9], p[8], p[7]})->id, AddCurve(f.doc, {p[7], p[6]})->id,
                                   AddCurve(f.doc, {p[6], p[5]})->id, AddCurve(f.doc, {p[5], p[9]})->id};
  const int a = f.doc.GenerateSection("A", 1, first, false, 0.0, color, "");
  const int b = f.doc.GenerateSection("B", 1, second, false, 0.0, color, "");
  ASSERT_TRUE(a && b);
  ASSERT_NEAR(f.Area(a), 4.5, 1e-12);
  ASSERT_TRUE(f.doc.UniteSections(a, b, false)) << f.LastError();
  EXPECT_EQ(f.doc.GetSection(a)->domains.size(), 1u);
  EXPECT_NEAR(f.Area(a), 8.0, 1e-12);
  // Nothing of the result runs through the bulge.
  for (const int cid : f.doc.GetSection(a)->curve_ids)
    for (const int pid : f.doc.GetCurve(cid)->point_ids) EXPECT_NE(f.doc.GetPoint(pid)->y, 1.0);
}

// A 10 x 10 square with a 4 x 4 hole, and a 2 x 2 square inside the hole: the two have no
// common area; their union keeps the hole round the small square.
TEST(ModelerBoolean, ASquareInTheHoleOfAnother) {
  for (const Op op : {kUnite, kIntersect, kSubtract}) {
    SCOPED_TRACE(int(op));
    Fixture f;
    const int a = f.SectionWithHole(square(0, 0, 10), square(3, 3, 4), "A");
    const int b = f.Section(square(4, 4, 2), "B");
    ASSERT_TRUE(a && b);
    ASSERT_NEAR(f.Area(a), 84.0, 1e-12);
    if (op != kUnite) {
      const std::string before = DumpModeller(f.doc);
      EXPECT_FALSE(run(f.doc, op, a, b));
      EXPECT_EQ(DumpModeller(f.doc), before);
      continue;
    }
    f.handler.ScriptAnswers({1});
    ASSERT_TRUE(run(f.doc, op, a, b)) << f.LastError();
    EXPECT_EQ(f.AreaDomains(a), 2);
    EXPECT_NEAR(f.Area(a), 88.0, 1e-12);
  }
}

// The same holed square and a 2 x 2 square in the hole's lower left corner, sharing two hole
// sides with it. The hole is a domain of its own with facets standing on those sides: the
// shared pieces are pushed into the area of the holed square, not into its hole, so they lie
// outside the small square. The union fills the corner (84 + 4, the hole's rest an L of 12, the
// edges between the two gone); there is no common area to intersect or subtract.
TEST(ModelerBoolean, ASquareInTheCornerOfAHole) {
  for (const Op op : {kUnite, kIntersect, kSubtract}) {
    SCOPED_TRACE(int(op));
    Fixture f;
    const int a = f.SectionWithHole(square(0, 0, 10), square(3, 3, 4), "A");
    const int b = f.Section(square(3, 3, 2), "B");
    ASSERT_TRUE(a && b);
    if (op != kUnite) {
      const std::string before = DumpModeller(f.doc);
      EXPECT_FALSE(run(f.doc, op, a, b));
      EXPECT_EQ(f.LastError().rfind("Two selected sections do not have the common area.", 0), 0u);
      EXPECT_EQ(DumpModeller(f.doc), before);
      continue;
    }
    ASSERT_TRUE(run(f.doc, op, a, b)) << f.LastError();
    const Section& s = *f.doc.GetSection(a);
    EXPECT_EQ(s.domains.size(), 2u);
    EXPECT_EQ(f.AreaDomains(a), 1);
    EXPECT_NEAR(f.Area(a), 88.0, 1e-12);
    // Nothing of the result runs between (3, 3) and (5, 3) or between (3, 3) and (3, 5).
    for (const int cid : s.curve_ids) {
      const Curve* c = f.doc.GetCurve(cid);
      for (size_t k = 0; k + 1 < c->point_ids.size(); ++k) {
        const Point* p = f.doc.GetPoint(c->point_ids[k]);
        const Point* q = f.doc.GetPoint(c->point_ids[k + 1]);
        const double mx = (p->x + q->x) / 2, my = (p->y + q->y) / 2;
        EXPECT_FALSE((mx == 4 && my == 3) || (mx == 3 && my == 4)) << cid;
      }
    }
  }
}

// A 10 x 10 square with a 4 x 4 hole (area 84) and a 6 x 6 square over the hole (36): their
// common area is 36 - 16 = 20, the union 84 + 36 - 20 = 100 and the difference 84 - 20 = 64.
// The hole inside the intersection is a domain of the result, but lies in one operand only.
TEST(ModelerBoolean, ASquareOverTheHoleOfAnother) {
  struct Case {
    Op op;
    double area;
    int areaDomains;
  } cases[] = {{kUnite, 100.0, 1}, {kIntersect, 20.0, 1}, {kSubtract, 64.0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.op));
    Fixture f;
    const int a = f.SectionWithHole(square(0, 0, 10), square(3, 3, 4), "A");
    const int b = f.Section(square(2, 2, 6), "B");
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(run(f.doc, c.op, a, b)) << f.LastError();
    EXPECT_EQ(f.AreaDomains(a), c.areaDomains);
    EXPECT_NEAR(f.Area(a), c.area, 1e-12);
  }
}

TEST(ModelerBoolean, SquareInsideALargerOne) {
  Fixture f;
  const int a = f.Section(square(0, 0, 4), "A"), b = f.Section(square(1, 1, 2), "B");
  ASSERT_TRUE(f.doc.SubtractSection(a, b));
  const Section& s = *f.doc.GetSection(a);
  EXPECT_EQ(f.AreaDomains(a), 1);
  EXPECT_NEAR(f.Area(a), 12.0, 1e-12);
  EXPECT_EQ(s.curve_ids.size(), 8u);
}

TEST(ModelerBoolean, DisjointUnionAsksTheIslandQuestion) {
  for (const int answer : {1, 2}) {
    SCOPED_TRACE(answer);
    Fixture f;
    const int a = f.Section(square(0, 0, 1), "A"), b = f.Section(square(3, 0, 1), "B");
    f.doc.selected_curves = {2, 99};
    f.doc.selected_points = {3};
    const std::string before = DumpModeller(f.doc);
    const int undo = f.doc.undo_count;
    f.handler.ScriptAnswers({answer});
    const bool done = f.doc.UniteSections(a, b, false);
    ASSERT_EQ(f.handler.texts("Ask").size(), 1u);
    EXPECT_EQ(f.handler.texts("Ask")[0],
              "Boolean operation results in the plane section composed of 2 island domains.\n\nIs it your intended "
              "result?");
    if (answer == 1) {
      ASSERT_TRUE(done);
      EXPECT_EQ(f.doc.GetSection(a)->domains.size(), 2u);
      EXPECT_EQ(f.AreaDomains(a), 2);
      EXPECT_EQ(f.doc.GetSection(b), nullptr);
      continue;
    }
    EXPECT_FALSE(done);
    EXPECT_EQ(DumpModeller(f.doc), before);
    EXPECT_EQ(f.doc.undo_count, undo);
    EXPECT_EQ(f.doc.selected_curves, (std::vector<int>{2, 99}));
    EXPECT_EQ(f.doc.selected_points, std::vector<int>{3});
  }
}

TEST(ModelerBoolean, FailuresChangeNothingAndRestoreTheSelections) {
  struct Case {
    Op op;
    Ring second;
    const char* text;
  } cases[] = {
      {kIntersect, square(1, 0, 1), "Two selected sections do not have the common area."},
      {kSubtract, square(1, 0, 1),
       "Two selected sections do not have the common area.\n\nDelete the section [B] using [Model]-[Section]-[Delete]."},
      {kSubtract, square(5, 5, 1),
       "Two selected sections do not have the common area.\n\nDelete the section [B] using [Model]-[Section]-[Delete]."},
  };
  for (const Case& c : cases) {
    Fixture f;
    const int a = f.Section(square(0, 0, 1), "A"), b = f.Section(c.second, "B");
    f.doc.selected_curves = {1, 5};
    f.doc.selected_points = {7, 2};
    const std::string before = DumpModeller(f.doc);
    const int undo = f.doc.undo_count;
    EXPECT_FALSE(run(f.doc, c.op, a, b));
    EXPECT_EQ(f.LastError(), c.text);
    EXPECT_EQ(DumpModeller(f.doc), before);
    EXPECT_EQ(f.doc.undo_count, undo);
    EXPECT_TRUE(f.doc.IsRedoEmpty());
    EXPECT_EQ(f.doc.selected_curves, (std::vector<int>{1, 5}));
    EXPECT_EQ(f.doc.selected_points, (std::vector<int>{7, 2}));
  }
}

TEST(ModelerBoolean, OperandsAreCheckedBeforeTheStep) {
  Fixture f;
  const int a = f.Section(square(0, 0, 2), "A");
  const int color[3] = {0, 0, 0};
  const int p = AddPoint(f.doc, 5, 5)->id, q = AddPoint(f.doc, 6, 5)->id;
  const int line = f.doc.GenerateSection("L", 2, {AddCurve(f.doc, {p, q})->id}, false, 0.0, color, "");
  ASSERT_NE(line, 0);
  const std::string before = DumpModeller(f.doc);
  const int undo = f.doc.undo_count;
  for (const Op op : {kUnite, kIntersect, kSubtract}) {
    EXPECT_FALSE(run(f.doc, op, a, line));
    EXPECT_EQ(f.LastError(), "Boolean operation can be applied only to the plane sections.");
    EXPECT_FALSE(run(f.doc, op, line, a));
    EXPECT_FALSE(run(f.doc, op, a, 77));
    EXPECT_EQ(f.handler.calls().back().hook, "InvalidSectionId");
    EXPECT_EQ(f.handler.calls().back().id, 77);
    // A section with itself would be removed twice.
    EXPECT_FALSE(run(f.doc, op, a, a));
    EXPECT_EQ(f.LastError(), "Boolean operation can be applied only to two different plane sections.");
  }
  EXPECT_EQ(DumpModeller(f.doc), before);
  EXPECT_EQ(f.doc.undo_count, undo);
}

TEST(ModelerBoolean, OperandCentroidPointsGoUnlessUsed) {
  Fixture f;
  const int a = f.Section(square(0, 0, 2), "A"), b = f.Section(square(1, 1, 2), "B");
  const int ca = AddPoint(f.doc, 1, 1)->id, cb = AddPoint(f.doc, 2, 2)->id;
  f.doc.GetSection(a)->properties_valid = true;
  f.doc.GetSection(a)->centroid_point_id = ca;
  f.doc.GetSection(b)->properties_valid = true;
  f.doc.GetSection(b)->centroid_point_id = cb;
  EXPECT_TRUE(zyrtest::UndoRedoRoundTrip(f.doc, [&] { return f.doc.UniteSections(a, b, false); }));
  EXPECT_EQ(f.doc.GetPoint(ca), nullptr);
  EXPECT_EQ(f.doc.GetPoint(cb), nullptr);
}

// The curve list handed in may be the document's own curve selection, which the cutting
// rewrites: the pieces and duplicates come out as they do from a copy of the list.
TEST(ModelerBoolean, SplitGivenTheDocumentsCurveSelection) {
  std::vector<std::vector<int>> lists;
  for (const bool own : {false, true}) {
    Fixture f;
    const auto [a, b] = f.OverlappingSquares();
    std::vector<int> ids = f.CurvesOf(a, b);
    f.doc.selected_curves = ids;
    std::vector<int> duplicates;
    ASSERT_TRUE(f.doc.SplitCurvesAtIntersections(a, b, own ? f.doc.selected_curves : ids, duplicates));
    lists.push_back(own ? f.doc.selected_curves : ids);
    EXPECT_TRUE(duplicates.empty());
  }
  EXPECT_EQ(lists[0].size(), 12u);
  EXPECT_EQ(lists[1], lists[0]);
}

TEST(ModelerBoolean, SplitAndClassifyOnTheirOwn) {
  Fixture f;
  const auto [a, b] = f.OverlappingSquares();
  std::vector<int> ids = f.CurvesOf(a, b);
  std::vector<int> duplicates;
  ASSERT_TRUE(f.doc.SplitCurvesAtIntersections(a, b, ids, duplicates));
  // The top and right sides of A and the bottom and left sides of B are cut in two.
  EXPECT_EQ(ids.size(), 12u);
  EXPECT_TRUE(duplicates.empty());
  std::vector<int> invading;
  ASSERT_TRUE(f.doc.ClassifyCurvesAgainstSection(a, b, ids, invading));
  // Two pieces of each square lie inside the other.
  EXPECT_EQ(invading.size(), 4u);
  for (const int id : invading) {
    double mx = 0, my = 0;
    for (const int p : f.doc.GetCurve(id)->point_ids) {
      mx += f.doc.GetPoint(p)->x / 2;
      my += f.doc.GetPoint(p)->y / 2;
    }
    EXPECT_TRUE(mx >= 1 && mx <= 2 && my >= 1 && my <= 2) << mx << "," << my;
  }
  EXPECT_FALSE(f.doc.SplitCurvesAtIntersections(a, 9, ids, duplicates));
  EXPECT_FALSE(f.doc.ClassifyCurvesAgainstSection(9, b, ids, invading));
  EXPECT_TRUE(f.doc.AcceptIdPair(0, 0));
}

// Free curves (owned by neither section) are not pushed off a side: their middle points are
// judged where they are. A point on a side of the area, or off it by less than the tolerance
// while seeing it under a straight angle, counts as inside; a corner sees its own two sides
// under no angle and lies in no facet, and a point farther off lies plainly outside. The
// triangles are one facet each; T's hypotenuse runs from (4, 0) to (0, 4), U lies far off.
TEST(ModelerBoolean, FreeCurvesOnTheSidesOfASectionCountAsInside) {
  struct Case {
    double x0, y0, x1, y1;  // the curve; its middle point is exact in binary
    bool inside;
    const char* where;
  } cases[] = {
      {0.5, 3.5, 1.5, 2.5, true, "on T's hypotenuse, at (1, 3)"},
      {0.5002, 3.5002, 1.5002, 2.5002, true, "2.8e-4 outside T's hypotenuse, near its end (0, 4)"},
      {0.5, 0, 1.5, 0, true, "on T's bottom side, the lower edge of its box"},
      {0, 0.5, 0, 1.5, true, "on T's left side, the left edge of its box"},
      {0.5015, 3.5015, 1.5015, 2.5015, false, "2.1e-3 outside T's hypotenuse"},
      {1, 1, 1.5, 1.5, true, "inside T"},
      {19, 21, 21, 19, false, "at U's corner (20, 20)"},
      {21, 22, 23, 20, false, "at U's corner (22, 21)"},
      {22, 24, 24, 22, false, "at U's corner (23, 23), up and right of the others"},
  };
  Fixture f;
  const int t = f.Section({{0, 0}, {4, 0}, {0, 4}}, "T");
  const int u = f.Section({{20, 20}, {22, 21}, {23, 23}}, "U");
  ASSERT_TRUE(t && u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const int curve = AddCurve(f.doc, {AddPoint(f.doc, c.x0, c.y0)->id, AddPoint(f.doc, c.x1, c.y1)->id})->id;
    std::vector<int> invading;
    ASSERT_TRUE(f.doc.ClassifyCurvesAgainstSection(t, u, {curve}, invading));
    EXPECT_EQ(invading, c.inside ? std::vector<int>{curve} : std::vector<int>{});
  }
}

// A piece is judged at the middle of its polyline: the first segment longer than the rest of
// the half length, or shorter by less than the tolerance, holds it, even beyond its end. With
// the tolerance 2^-10 the free curve (0, 0)-(1, 0)-(1, 1 + e) has its middle 1/2^10 beyond
// the corner along the first segment, into the small square right of the corner, while e is
// short of 2^-9 (the first segment shorter by less than the tolerance); at e = 2^-9 exactly
// the middle lies on the second segment, above the corner and left of the square.
TEST(ModelerBoolean, TheMiddleOfAPieceIsOnTheFirstSegmentWithinTheTolerance) {
  struct Case {
    double e;
    bool inside;
  } cases[] = {{0x1p-9 - 0x1p-12, true}, {0x1p-9, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.e);
    zyrtest::RecordingMessageHandler handler;
    Section_Modeler doc(0x1p-10, handler);
    const int color[3] = {0, 0, 0};
    const Ring right = zyrtest::rectangle(1.0005, -0.005, 1.0105, 0.005);
    const int a = doc.GenerateSection("A", 1, AddRingCurves(doc, right, false), false, 0.0, color, "");
    const int b = doc.GenerateSection("B", 1, AddRingCurves(doc, square(5, 5, 1), false), false, 0.0, color, "");
    ASSERT_TRUE(a && b);
    const int curve =
        AddCurve(doc, {AddPoint(doc, 0, 0)->id, AddPoint(doc, 1, 0)->id, AddPoint(doc, 1, 1 + c.e)->id})->id;
    std::vector<int> invading;
    ASSERT_TRUE(doc.ClassifyCurvesAgainstSection(a, b, {curve}, invading));
    EXPECT_EQ(invading, c.inside ? std::vector<int>{curve} : std::vector<int>{});
  }
}

TEST(ModelerBoolean, RebuildJoinsStraightRunsAndTakesTheGivenId) {
  // A square whose bottom is three collinear pieces and whose right side is two pieces that
  // a third curve also touches at their shared point.
  Fixture f;
  const int p0 = AddPoint(f.doc, 0, 0)->id, p1 = AddPoint(f.doc, 1, 0)->id, p2 = AddPoint(f.doc, 2, 0)->id;
  const int p3 = AddPoint(f.doc, 3, 0)->id, p4 = AddPoint(f.doc, 3, 1.5)->id, p5 = AddPoint(f.doc, 3, 3)->id;
  const int p6 = AddPoint(f.doc, 0, 3)->id, p7 = AddPoint(f.doc, 1.5, 1.5)->id;
  const std::vector<int> ids = {AddCurve(f.doc, {p0, p1})->id, AddCurve(f.doc, {p1, p2})->id,
                                AddCurve(f.doc, {p2, p3})->id, AddCurve(f.doc, {p3, p4})->id,
                                AddCurve(f.doc, {p4, p5})->id, AddCurve(f.doc, {p5, p6})->id,
                                AddCurve(f.doc, {p6, p0})->id, AddCurve(f.doc, {p4, p7})->id,
                                AddCurve(f.doc, {p7, p0})->id};
  f.doc.BeginUndoStep();
  const int color[3] = {1, 2, 3};
  ASSERT_TRUE(f.doc.RebuildBooleanSection(42, "R", ids, true, 2.0, color));
  const Section& s = *f.doc.GetSection(42);
  EXPECT_EQ(s.name, "R");
  // The bottom run is one curve; the right side is not joined at p4.
  EXPECT_EQ(s.curve_ids.size(), 7u);
  EXPECT_EQ(f.doc.GetPoint(p1), nullptr);
  EXPECT_EQ(f.doc.GetPoint(p2), nullptr);
  EXPECT_NE(f.doc.GetPoint(p4), nullptr);
  EXPECT_EQ(f.doc.GetCurve(ids[0])->point_ids, (std::vector<int>{p0, p3}));
  for (const int c : s.curve_ids) EXPECT_EQ(f.doc.GetCurve(c)->section_id, 42);
  EXPECT_NEAR(f.Area(42), 9.0, 1e-12);
  // A negative answer to the island question is a failure of the rebuild.
  f.doc.RollBackUndoStep();
  EXPECT_EQ(f.doc.GetSection(42), nullptr);
}

TEST(ModelerBoolean, RebuildMergesPointsCloserThanTheTolerance) {
  // The last side ends 0.0004 from the first point: one point after the merge.
  Fixture f;
  const int p0 = AddPoint(f.doc, 0, 0)->id, p1 = AddPoint(f.doc, 2, 0)->id, p2 = AddPoint(f.doc, 2, 2)->id;
  const int p3 = AddPoint(f.doc, 0, 2)->id, p4 = AddPoint(f.doc, 0.0004, 0)->id;
  const std::vector<int> ids = {AddCurve(f.doc, {p0, p1})->id, AddCurve(f.doc, {p1, p2})->id,
                                AddCurve(f.doc, {p2, p3})->id, AddCurve(f.doc, {p3, p4})->id};
  f.doc.BeginUndoStep();
  const int color[3] = {0, 0, 0};
  ASSERT_TRUE(f.doc.RebuildBooleanSection(3, "R", ids, false, 0.0, color)) << f.LastError();
  EXPECT_EQ(f.doc.GetSection(3)->vertices.size(), 4u);
  EXPECT_NEAR(f.Area(3), 4.0, 1e-3);
}

// ---- Random curve sets: generation and the Booleans answer, and a failure changes nothing

TEST(ModelerBoolean, RandomCurveSetsNeverCrashAndFailuresChangeNothing) {
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> coord(0, 4), count(2, 9);
  // Grid points, some nudged by less than the tolerance so that points nearly coincide.
  double offset = 0.0;  // the second run's grid is moved off the first's half the time
  bool nudged = false;
  const auto point = [&] {
    const double nudge = rng() % 4 == 0 ? 0.0004 : 0.0;
    nudged = nudged || nudge != 0.0;
    const double x = coord(rng) + nudge + offset;
    return std::pair<double, double>(x, coord(rng) + offset);
  };
  int built = 0, pairs = 0, combined = 0;
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE(::testing::Message() << "trial " << trial);
    Fixture f;
    const int color[3] = {0, 0, 0};
    int ids[2] = {0, 0};
    nudged = false;
    for (int& id : ids) {
      offset = &id == &ids[1] && rng() % 2 ? 0.5 : 0.0;
      // A closed run of random points (crossing, doubling back, collinear) and a few stray lines.
      std::vector<int> curves;
      std::vector<std::pair<double, double>> run_points;
      for (int k = count(rng); k > 0; --k) run_points.push_back(point());
      // Half the runs go round a centre by angle through distinct points, without stray lines:
      // mostly simple outlines, so that the Booleans see many pairs.
      const bool tidy = rng() % 2;
      if (tidy) {
        const double cx = 2.0 + 0.1 * (rng() % 5) + offset, cy = 2.0 + 0.13 * (rng() % 5) + offset;
        std::sort(run_points.begin(), run_points.end(), [&](const auto& a, const auto& b) {
          return std::atan2(a.second - cy, a.first - cx) < std::atan2(b.second - cy, b.first - cx);
        });
        run_points.erase(std::unique(run_points.begin(), run_points.end()), run_points.end());
      }
      const int n = int(run_points.size());
      for (int k = 0; k < n; ++k) {
        const auto& a = run_points[size_t(k)];
        const auto& b = run_points[size_t((k + 1) % n)];
        const int c = f.doc.AddLine(a.first, a.second, b.first, b.second);
        if (c > 0) curves.push_back(c);
      }
      for (int k = tidy ? 0 : int(rng() % 3); k > 0; --k) {
        const auto a = point(), b = point();
        const int c = f.doc.AddLine(a.first, a.second, b.first, b.second);
        if (c > 0) curves.push_back(c);
      }
      if (rng() % 8 == 0 && !curves.empty()) curves.push_back(curves.front());  // a repeated id
      const std::string before = DumpModeller(f.doc);
      id = f.doc.GenerateSection("", 1, curves, false, 0.0, color, "");
      if (id == 0) {
        EXPECT_EQ(DumpModeller(f.doc), before);
      }
      built += id != 0;
    }
    if (ids[0] == 0 || ids[1] == 0) continue;
    ++pairs;
    // Each operation on the same pair: a success is undone exactly, a failure changes nothing.
    const std::string before = DumpModeller(f.doc);
    const double area_a = f.Area(ids[0]), area_b = f.Area(ids[1]);
    double areas[3] = {NAN, NAN, NAN};
    for (const Op op : {kUnite, kIntersect, kSubtract}) {
      SCOPED_TRACE(::testing::Message() << "operation " << int(op));
      if (run(f.doc, op, ids[0], ids[1], false)) {
        ++combined;
        ASSERT_NE(f.doc.GetSection(ids[0]), nullptr);
        EXPECT_EQ(f.doc.GetSection(ids[1]), nullptr);
        areas[op] = f.Area(ids[0]);
        EXPECT_TRUE(std::isfinite(areas[op]));
        ASSERT_TRUE(f.doc.Undo(false));
      }
      ASSERT_EQ(DumpModeller(f.doc), before);
    }
    // The three results must agree with each other and with the operands; points merged within
    // the tolerance move the outlines by up to the tolerance.
    const double scale = nudged ? 0.01 : 1e-9 * (area_a + area_b);
    if (!std::isnan(areas[kUnite]) && !std::isnan(areas[kIntersect])) {
      EXPECT_NEAR(areas[kUnite] + areas[kIntersect], area_a + area_b, scale);
    }
    if (!std::isnan(areas[kSubtract]) && !std::isnan(areas[kIntersect])) {
      EXPECT_NEAR(areas[kSubtract] + areas[kIntersect], area_a, scale);
    }
  }
  // Enough pairs are built for the Booleans to be exercised, not only the refusals.
  EXPECT_GT(built, 100);
  EXPECT_GT(pairs, 20);
  EXPECT_GT(combined, 50);
}

// A trapezoid with 45-degree sides less a rectangle under y = 0 leaves a strip 0.0029 high
// (tolerance 0.001) on the cut side from (0, 0) to (10, 0), both turned about the origin. The
// strip's roundest facet stands on the cut, and that facet's centroid lies within the
// tolerance of the cut, where the second operand counts it as on its side, though clear of
// every side of the first. The strip is judged at a point clear of both operands and kept.
TEST(ModelerBoolean, ThinStripIsJudgedClearOfBothOperands) {
  const double h = 0.0029;
  for (const double degrees : {0.0, 30.0, 135.0, 250.0}) {
    SCOPED_TRACE(degrees);
    const double c = std::cos(degrees * M_PI / 180), s = std::sin(degrees * M_PI / 180);
    const auto turned = [&](Ring r) {
      for (zyrtest::Pt& p : r) p = {c * p.x - s * p.y, s * p.x + c * p.y};
      return r;
    };
    Fixture f;
    const int a = f.Section(turned({{-5, -5}, {15, -5}, {10 - h, h}, {h, h}}), "A");
    const int b = f.Section(turned(zyrtest::rectangle(-6, -6, 16, 0)), "B");
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(f.doc.SubtractSection(a, b)) << f.LastError();
    EXPECT_EQ(f.AreaDomains(a), 1);
    EXPECT_NEAR(f.Area(a), (10 - h) * h, 1e-12);
  }
}

// A 5000 x 10 rectangle A (tolerance 0.001) and a 10.004 x 10 one B whose left side crosses
// A's long bottom side 0.004 from its end, 8e-7 of its length: a cut all the same. The common
// part is 0.004 x 5; the union 50000 + 100.04 - 0.02, and B less A 100.04 - 0.02 (A less B
// has a 0.004 step, in a section 5000 across).
TEST(ModelerBoolean, ACrossingNearTheEndOfALongSideCutsIt) {
  const double o = 0.004;
  struct Case {
    Op op;
    bool longFirst;
    double area;
  } cases[] = {
      {kUnite, true, 50000 + (10 + o) * 10 - o * 5},
      {kIntersect, true, o * 5},
      {kSubtract, false, (10 + o) * 10 - o * 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.op));
    Fixture f;
    const int a = f.Section(zyrtest::rectangle(0, 0, 5000, 10), "A");
    const int b = f.Section(zyrtest::rectangle(5000 - o, -5, 5010, 5), "B");
    ASSERT_TRUE(a && b);
    const int first = c.longFirst ? a : b;
    ASSERT_TRUE(run(f.doc, c.op, first, c.longFirst ? b : a)) << f.LastError();
    EXPECT_EQ(f.AreaDomains(first), 1);
    EXPECT_NEAR(f.Area(first), c.area, 1e-9);
  }
}

// A pentagon less a convex pentagon across its middle: two islands. Each domain's area flag is
// judged at a sample point; the centroid of the first facet of the lower island was a sliver's,
// 1.8e-4 off the second operand's cut side, seen under a straight angle within the angle
// function's margin and so taken for inside it: the island (1.05 of the 1.94) was lost.
TEST(ModelerBoolean, SubtractionIslandsAreJudgedAwayFromTheCut) {
  const Ring a{{-0.22826682614369082, 2.1368663345303349}, {-0.51333714535752617, -1.3888023752242977},
               {0.57930602932103525, -1.6402231191540275}, {0.87895001262835559, -1.3488115258069997},
               {1.1430379021502874, -0.39627509204803518}};
  const Ring b{{-0.65672644164411653, -0.46758093196306288}, {-0.07797274995887532, -1.0663684264570374},
               {1.6316755512115013, -0.12724811083782633}, {0.4683697865058315, 0.6011673626117483},
               {-0.43624645448729921, 0.21942212145118245}};
  // Worked out on the rings: A less the part of A inside the convex B.
  const double want = zyrtest::integrate({a}).area - zyrtest::integrate({clipByConvex(a, b)}).area;
  ASSERT_NEAR(want, 1.9414670, 1e-6);
  for (const double tolerance : {0.001, 1e-6}) {
    SCOPED_TRACE(tolerance);
    zyrtest::RecordingMessageHandler handler;
    Section_Modeler doc(tolerance, handler);
    const int color[3] = {0, 0, 0};
    const int first = doc.GenerateSection("A", 1, AddRingCurves(doc, a, false), false, 0.0, color, "");
    const int second = doc.GenerateSection("B", 1, AddRingCurves(doc, b, false), false, 0.0, color, "");
    ASSERT_TRUE(doc.SubtractSection(first, second));
    const ::Section& s = *doc.GetSection(first);
    double area = 0.0;
    int islands = 0;
    for (const auto& d : s.domains) {
      EXPECT_TRUE(d.second->active);
      area += d.second->active ? DomainArea(s, *d.second) : 0.0;
      ++islands;
    }
    EXPECT_EQ(islands, 2);
    // Points closer than the tolerance are merged before the rebuild: the area moves by about
    // the tolerance times the length of the cut.
    EXPECT_NEAR(area, want, 2.0 * tolerance);
  }
}

// A five-pointed star (radii 1 and 0.4) and a regular convex polygon of radius 0.6, both scaled
// to a few centimetres or millimetres. The angle function snaps angles near 0 and 180 and
// answers 0 near both ends of a short side, and the line intersection takes segments shorter
// than about 1e-3 for parallel: small sections lost crossings and misjudged domains (the
// unions came out short, the others refused as "not connected" or as crossing curves).
TEST(ModelerBoolean, SmallSectionsAgreeWithTheClippedRings) {
  struct Case {
    double scale;
    int sides;
    double cx, cy;  // centre of the convex polygon, in units of the scale
  } cases[] = {
      {0.01, 3, -0.60, -0.15}, {0.01, 4, 0.0, 0.45}, {0.02, 6, 0.45, -0.30}, {0.003, 3, -0.60, -0.45},
  };
  for (const Case& c : cases) {
    Ring star, convex;
    for (int k = 0; k < 10; ++k) {
      const double a = M_PI * k / 5 + M_PI / 2, r = k % 2 ? 0.4 : 1.0;
      star.push_back({c.scale * r * std::cos(a), c.scale * r * std::sin(a)});
    }
    for (int k = 0; k < c.sides; ++k) {
      const double a = 2 * M_PI * k / c.sides + 0.1;
      convex.push_back({c.scale * (c.cx + 0.6 * std::cos(a)), c.scale * (c.cy + 0.6 * std::sin(a))});
    }
    const double a = zyrtest::integrate({star}).area, b = zyrtest::integrate({convex}).area;
    const double common = zyrtest::integrate({clipByConvex(star, convex)}).area;
    ASSERT_GT(common, 0.01 * b);
    const double want[3] = {a + b - common, common, a - common};
    for (const Op op : {kUnite, kIntersect, kSubtract}) {
      SCOPED_TRACE(::testing::Message() << "scale " << c.scale << " sides " << c.sides << " operation " << int(op));
      zyrtest::RecordingMessageHandler handler;
      Section_Modeler doc(1e-6 * c.scale, handler);
      const int color[3] = {0, 0, 0};
      const int first = doc.GenerateSection("A", 1, AddRingCurves(doc, star, false), false, 0.0, color, "");
      const int second = doc.GenerateSection("B", 1, AddRingCurves(doc, convex, false), false, 0.0, color, "");
      ASSERT_TRUE(first && second);
      ASSERT_TRUE(run(doc, op, first, second)) << ::testing::PrintToString(handler.texts("Error"));
      const ::Section& s = *doc.GetSection(first);
      double area = 0.0;
      for (const auto& d : s.domains) area += d.second->active ? DomainArea(s, *d.second) : 0.0;
      EXPECT_NEAR(area, want[op], 1e-9 * (a + b));
    }
  }
}

// A star's tip 3.8e-5 off a side of the convex polygon (sections 0.14 across): the union's
// rebuild has a sliver there whose sides are about 1e-4 long, seen from its apex under an angle
// the angle function gives as 0 so near both ends; the facets skipped it and the union failed.
TEST(ModelerBoolean, UnionWithASliverAtAStarTip) {
  const Ring star{{-0.065968911773158001, 0.01865729197529007},  {-0.024296853189004146, -0.0028576913797253405},
                  {-0.060383664892144535, -0.033758444415999213}, {-0.016299428250450193, -0.020644629431366159},
                  {-0.020058640651812707, -0.070923834884582176}, {0.0029714122667936784, -0.025263738457730611},
                  {0.031895339062739038, -0.057051131913915698},  {0.022529338555692519, -0.017787451140231531},
                  {0.066712158420440149, -0.018867496590392441},  {0.02659760099308453, 0.0031282954417204008},
                  {0.064462821426290784, 0.036038961495711105},   {0.016959082123308756, 0.021480137864476612},
                  {0.018466669738021597, 0.065294904978976873},   {-0.0032618170725772474, 0.027732837458960859},
                  {-0.0303159079739149, 0.054226006549353833},    {-0.020507714162057225, 0.016191330373667705}};
  const Ring convex{{0.010347379558101572, 0.06792613524588452},   {-0.018700310107746688, 0.06838762462228247},
                    {-0.0388817043703766, 0.043678157029793441},    {-0.039639209662579569, 0.035144163561189129},
                    {-0.0011521960565616649, 0.0015426085695931064}, {0.023380252433191206, 0.015462175953279075}};
  const double a = zyrtest::integrate({star}).area, b = zyrtest::integrate({convex}).area;
  const double want = a + b - zyrtest::integrate({clipByConvex(star, convex)}).area;
  ASSERT_NEAR(want, 0.00699566212, 1e-11);
  zyrtest::RecordingMessageHandler handler;
  Section_Modeler doc(7e-8, handler);
  const int color[3] = {0, 0, 0};
  const int first = doc.GenerateSection("A", 1, AddRingCurves(doc, star, false), false, 0.0, color, "");
  const int second = doc.GenerateSection("B", 1, AddRingCurves(doc, convex, false), false, 0.0, color, "");
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(doc.UniteSections(first, second, false)) << ::testing::PrintToString(handler.texts("InternalError"));
  const ::Section& s = *doc.GetSection(first);
  double area = 0.0;
  for (const auto& d : s.domains) area += d.second->active ? DomainArea(s, *d.second) : 0.0;
  EXPECT_NEAR(area, want, 1e-9 * (a + b));
  EXPECT_TRUE(zyrtest::FacetsCover(s, area));
}

TEST(ModelerBoolean, RebuildKeepsTheCurvesOfARegisteredClosedLoop) {
  // The triangle inside the square touches its bottom at (10, 0) and cuts it there; after the
  // union the two in-line pieces would be joined into one, deleting a curve that the
  // registered closed loop of the square still names.
  Fixture f;
  const std::vector<int> outer = AddRingCurves(f.doc, square(0, 0, 20), false);
  ASSERT_TRUE(f.doc.RegisterClosedLoop(outer));
  const int color[3] = {0, 0, 0};
  const int big = f.doc.GenerateSection("Big", 1, outer, false, 0.0, color, "");
  const int small = f.Section({{10, 0}, {15, 10}, {5, 10}}, "Small");
  ASSERT_NE(big, 0);
  ASSERT_NE(small, 0);
  EXPECT_TRUE(zyrtest::UndoRedoRoundTrip(f.doc, [&] { return f.doc.UniteSections(big, small, false); }));
  EXPECT_NEAR(f.Area(big), 400.0, 1e-9);
  ASSERT_EQ(f.doc.closed_loops.size(), 1u);
  const Closed_Loop& loop = *f.doc.closed_loops.begin()->second;
  EXPECT_EQ(loop.curve_ids.size(), 5u);  // the bottom stays in two pieces
  for (const int signedId : loop.curve_ids) {
    const Curve* c = f.doc.GetCurve(std::abs(signedId));
    ASSERT_NE(c, nullptr) << "the loop names deleted curve " << signedId;
    EXPECT_EQ(c->section_id, big);
  }
}

// A 10 x 10 square and a triangle (4, 9), (9, 9), (-30, 40) whose arm reaches up and back
// over the square's corner, united keeping the inner curves. The part of the triangle inside
// the square is a trapezoid from y = 9 to y = 10, 5 wide at the bottom and 5 - 5/31 at the
// top: 305/62. The rebuild's start edge lies on the far side of the arm, where the first walk
// round goes clockwise; walked that way only, the overlap was lost between two islands and the
// island question was asked.
TEST(ModelerBoolean, UnionKeepingInnerCurvesOfAnArmReachingBack) {
  Fixture f;
  const int a = f.Section(square(0, 0, 10), "A");
  const int b = f.Section({{4, 9}, {9, 9}, {-30, 40}}, "B");
  ASSERT_TRUE(a && b);
  ASSERT_TRUE(f.doc.UniteSections(a, b, true)) << f.LastError();
  EXPECT_TRUE(f.handler.texts("Ask").empty());
  const ::Section& s = *f.doc.GetSection(a);
  std::vector<double> areas;
  for (const auto& d : s.domains) {
    EXPECT_TRUE(d.second->active);
    areas.push_back(DomainArea(s, *d.second));
  }
  std::sort(areas.begin(), areas.end());
  const double common = 305.0 / 62.0;
  ASSERT_EQ(areas.size(), 3u);
  EXPECT_NEAR(areas[0], common, 1e-12);
  EXPECT_NEAR(areas[1], 77.5 - common, 1e-12);
  EXPECT_NEAR(areas[2], 100.0 - common, 1e-12);
  EXPECT_TRUE(zyrtest::FacetsFillDomains(s));
}

// Random star-shaped polygons (3 to 16 corners, every corner seen from the centre) of radius
// 0.01 to 10, placed anywhere near the origin, the second off the first's centre, the first
// with a hole half the time: crossing arms, islands, holes and one inside the other. Each of
// the three Booleans gives the area and the island and hole counts of the scan-beam clipper's
// result, and the facets of its area domains add up to that area; the union keeping the inner
// curves gives the union's area in one area domain per island of the two differences and the
// intersection. A refusal leaves the model as it was and is one of the two that the tolerance
// rules give (a cut piece shorter than twice the tolerance, or a corner seen under a straight
// angle from another segment); they are rare.
TEST(ModelerBoolean, RandomStarsAgreeWithTheScanBeamClipper) {
  std::mt19937 rng(2026);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int done = 0, refused = 0, holed = 0;
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE(::testing::Message() << "trial " << trial);
    const double scale = std::pow(10.0, -2.0 + 3.0 * unit(rng));
    const double ox = (unit(rng) - 0.5) * 20 * scale, oy = (unit(rng) - 0.5) * 20 * scale;
    Ring rings[2];
    for (int w = 0; w < 2; ++w) {
      const int n = 3 + int(rng() % 14);
      const double cx = ox + (w ? (unit(rng) - 0.5) * 1.2 * scale : 0.0);
      const double cy = oy + (w ? (unit(rng) - 0.5) * 1.2 * scale : 0.0);
      for (int k = 0; k < n; ++k) {
        const double angle = 2 * M_PI * (k + 0.8 * unit(rng)) / n, r = scale * (0.2 + 0.8 * unit(rng));
        rings[w].push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
      }
    }
    // Half the time the first has a regular hole about its centre, within 0.3 to 0.7 of the
    // distance from the centre to its nearest side (the ring is star-shaped about the centre).
    Ring hole;
    if (rng() % 2) {
      double clear = scale;
      for (size_t k = 0; k < rings[0].size(); ++k) {
        const zyrtest::Pt& p = rings[0][k];
        const zyrtest::Pt& q = rings[0][(k + 1) % rings[0].size()];
        const double cp[2] = {ox, oy}, pp[2] = {p.x, p.y}, qp[2] = {q.x, q.y};
        clear = std::min(clear, math_lib::distance_segment_point_2d(pp, qp, cp));
      }
      const int m = 3 + int(rng() % 6);
      const double r = (0.3 + 0.4 * unit(rng)) * clear, phase = unit(rng);
      for (int k = 0; k < m; ++k)
        hole.push_back({ox + r * std::cos(2 * M_PI * (k + phase) / m), oy + r * std::sin(2 * M_PI * (k + phase) / m)});
    }
    const Ring* holeOfA = hole.empty() ? nullptr : &hole;
    const double a = zyrtest::integrate({rings[0]}, hole.empty() ? std::vector<Ring>{} : std::vector<Ring>{hole}).area;
    const double b = zyrtest::integrate({rings[1]}).area;
    const zyrtest::ClipResult want[3] = {clipRings(kpc_op_union, rings[0], rings[1], holeOfA),
                             clipRings(kpc_op_intersection, rings[0], rings[1], holeOfA),
                             clipRings(kpc_op_difference, rings[0], rings[1], holeOfA)};
    const double common = want[kIntersect].area;
    // Pairs that barely meet, and one just inside the other, are left to the cases above.
    if (common < 1e-3 * std::min(a, b)) continue;
    const bool inside = std::fabs(a - common) < 1e-9 * a || std::fabs(b - common) < 1e-9 * b;
    if (!inside && (a - common < 1e-3 * a || b - common < 1e-3 * b)) continue;
    // The union keeping the inner curves has one area domain per island of the three parts.
    const int parts = want[kSubtract].outers + want[kIntersect].outers +
                      clipRings(kpc_op_difference, rings[1], rings[0], nullptr, holeOfA).outers;
    for (const int mode : {0, 1, 2, 3}) {
      const bool keep = mode == 3;
      const Op op = keep ? kUnite : Op(mode);
      if (op == kSubtract && a - common < 1e-3 * a) continue;  // nothing left
      SCOPED_TRACE(::testing::Message() << "operation " << int(op) << (keep ? " keeping the inner curves" : ""));
      zyrtest::RecordingMessageHandler handler;
      Section_Modeler doc(1e-6 * scale, handler);
      const int color[3] = {0, 0, 0};
      std::vector<int> curves = AddRingCurves(doc, rings[0], false);
      if (holeOfA) {
        const std::vector<int> inner = AddRingCurves(doc, hole, false);
        curves.insert(curves.end(), inner.begin(), inner.end());
      }
      const int first = doc.GenerateSection("A", 1, curves, false, 0.0, color, "");
      const int second = doc.GenerateSection("B", 1, AddRingCurves(doc, rings[1], false), false, 0.0, color, "");
      ASSERT_TRUE(first && second);
      const std::string before = DumpModeller(doc);
      ++done;
      holed += holeOfA != nullptr;
      if (!run(doc, op, first, second, keep)) {
        ++refused;
        EXPECT_EQ(DumpModeller(doc), before);
        const auto errors = handler.texts("Error");
        ASSERT_FALSE(errors.empty());
        EXPECT_TRUE(errors.back().find("is too large") != std::string::npos ||
                    errors.back().find("overlap or cross each other") != std::string::npos)
            << errors.back();
        continue;
      }
      const ::Section& s = *doc.GetSection(first);
      const auto [area, islands, holes] = tallyDomains(s);
      // Points merged within the tolerance move the outline by up to the tolerance.
      EXPECT_NEAR(area, want[op].area, 1e-7 * (a + b));
      if (keep) {
        EXPECT_EQ(islands, parts);
      } else {
        EXPECT_EQ(islands, want[op].outers);
        EXPECT_EQ(holes, want[op].holes);
      }
      double faceted = 0.0;
      for (const auto& f : s.facets) {
        const ::Section::Domain* d = s.GetDomain(f.second->domain_id);
        if (d && d->active) faceted += zyrtest::FacetArea(s, *f.second);
      }
      EXPECT_NEAR(faceted, area, 1e-9 * (a + b));
    }
  }
  EXPECT_GT(done, 500);
  EXPECT_GT(holed, 200);
  EXPECT_LT(refused, done / 50);
}

// Two outlines that meet at their common corner (2, 7) and close a pocket of area 5/6 there:
// the union's outline passes that corner twice, once round the outside and once round the
// pocket. The rebuild's start edge is a side of the pocket; its first walk comes round
// clockwise round the whole area and is kept, since walked the other way it only encloses the
// pocket. Turned and mirrored every way, the area is the scan-beam clipper's and the pocket
// stays a hole of the one section.
TEST(ModelerBoolean, AUnionClosingAPocketAtACommonCorner) {
  const Ring a0{{3, 1}, {3, 2}, {2, 7}, {1, 5}, {-5, 2}, {-7, 2}, {-2, -2}};
  const Ring b0{{2, 5}, {0, 4}, {1, 6}, {2, 7}, {-2, 7}, {-6, 3}, {-3, -2}, {2, -1}};
  for (int turn = 0; turn < 8; ++turn) {
    SCOPED_TRACE(turn);
    const Ring a = turned(a0, turn), b = turned(b0, turn);
    Fixture f;
    const int first = f.Section(a, "A"), second = f.Section(b, "B");
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(f.doc.UniteSections(first, second, false)) << f.LastError();
    EXPECT_TRUE(f.handler.texts("Ask").empty());
    EXPECT_EQ(f.AreaDomains(first), 1);
    EXPECT_NEAR(f.Area(first), clipRings(kpc_op_union, a, b).area, 1e-9);
  }
}

// The union, keeping its inner curves, of a star with a hole and a star crossing it (radius up
// to 0.47, tolerance 1e-6 of that). One facet side has a vertex about 5e-5 to its right, seen
// under an angle within 0.081 degree of 180 that the angle function gives as 180: taken as the
// apex, it made an inverted facet, the facets fell short of the outline and the union failed
// with "Failed to generate a new section". Only vertices on the left or on the segment are
// apexes now.
TEST(ModelerBoolean, NoFacetTakesAnApexJustBehindItsSide) {
  const Ring a{{-2.4666818854449564, 0.060836579002648314}, {-2.6379277594105717, 0.32227371507654623},
      {-2.7101035667045692, 0.32904745873975433}, {-2.9303894289111589, 0.31512930227937952},
      {-2.9772803118601141, 0.040543667725112073}, {-3.00916066897542, 0.019056788519239979},
      {-3.0651634821690981, -0.066338471870249827}, {-3.1157543381675827, -0.24914304453780295},
      {-3.0050145717878105, -0.27157010863394215}, {-2.8480957596993779, -0.19710918354484305},
      {-2.7007856920874325, -0.29226210772999339}, {-2.579678182941922, -0.17637063151526503}};
  const Ring b{{-2.6617277215287718, 0.20495639518835271}, {-2.9268506874067639, 0.30221541274544383},
      {-2.8420902277859086, 0.54090394948198872}, {-3.0391857408459027, 0.55380840480702642},
      {-3.1083057725980696, 0.3060185439285934}, {-3.2764285244556253, 0.36451984578963903},
      {-3.3913165412848896, 0.22948700860953886}, {-3.1629707552497854, 0.14659950895568125},
      {-3.3905081838848661, -0.010055553091907921}, {-3.3175903063859011, -0.19281102545391585},
      {-3.0779295795427175, -0.25634272354619947}, {-3.0080506938478657, -0.018428313665570323},
      {-2.8396846748458207, -0.089495705417252464}, {-2.8657767558924254, 0.13467776418904459}};
  const Ring hole{{-2.8620564966247874, 0.019106140644307958}, {-2.9155311408549083, 0.031743345879258658},
      {-2.9532126037362736, -0.0082484518648855594}, {-2.9374194223875181, -0.060877454843980494},
      {-2.8839447781573972, -0.073514660078931204}, {-2.8462633152760319, -0.033522862334787032}};
  zyrtest::RecordingMessageHandler handler;
  Section_Modeler doc(1e-6 * 0.4671445537129208, handler);
  const int color[3] = {0, 0, 0};
  std::vector<int> curves = AddRingCurves(doc, a, false);
  const std::vector<int> inner = AddRingCurves(doc, Ring(hole.rbegin(), hole.rend()), false);
  curves.insert(curves.end(), inner.begin(), inner.end());
  const int first = doc.GenerateSection("A", 1, curves, false, 0.0, color, "");
  const int second = doc.GenerateSection("B", 1, AddRingCurves(doc, b, false), false, 0.0, color, "");
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(doc.UniteSections(first, second, true)) << ::testing::PrintToString(handler.texts("InternalError"));
  const ::Section& s = *doc.GetSection(first);
  double area = 0.0, faceted = 0.0;
  for (const auto& d : s.domains)
    if (d.second->active) area += DomainArea(s, *d.second);
  for (const auto& f : s.facets) {
    const ::Section::Domain* d = s.GetDomain(f.second->domain_id);
    if (d && d->active) faceted += zyrtest::FacetArea(s, *f.second);
    EXPECT_GT(zyrtest::FacetArea(s, *f.second), 0.0) << "facet " << f.first;
  }
  EXPECT_NEAR(area, clipRings(kpc_op_union, a, b, &hole).area, 1e-9);
  EXPECT_NEAR(faceted, area, 1e-12);
}

// Two squares with a common side drawn twice: the pieces on it are found by their first
// points in a grid of cells four tolerances wide, near the origin and where the cell numbers
// run to some 1e15 (1e13 away at tolerance 0.001). The copy goes and the union is one domain
// of twice the square.
TEST(ModelerBoolean, SquaresSharingASideUniteIntoOneNearOrFarFromTheOrigin) {
  for (const double at : {0.0, -3e4, 1e13}) {
    SCOPED_TRACE(at);
    Fixture f;
    const int a = f.Section(square(at, at, 2), "A");
    const int b = f.Section(square(at + 2, at, 2), "B");
    ASSERT_TRUE(a != 0 && b != 0) << f.LastError();
    ASSERT_TRUE(f.doc.UniteSections(a, b, false)) << f.LastError();
    EXPECT_EQ(f.AreaDomains(a), 1);
    EXPECT_NEAR(f.Area(a), 8.0, 1e-9 * (1.0 + std::fabs(at)));
  }
}

namespace {

// A and B turned and mirrored every way, united keeping the inner curves: the area is the
// scan-beam clipper's union (within `tolerance`), in one area domain per island of the two
// differences and the intersection, with no island question; each domain's facets fill it
// (within `slack` for domains far smaller than the union).
void expectUnionsKeepingInnerCurves(const Ring& a0, const Ring& b0, double tolerance, double slack = 0.0) {
  for (int turn = 0; turn < 8; ++turn) {
    SCOPED_TRACE(::testing::Message() << a0.size() << " corners, turn " << turn);
    const Ring a = turned(a0, turn), b = turned(b0, turn);
    const int parts = clipRings(kpc_op_difference, a, b).outers + clipRings(kpc_op_intersection, a, b).outers +
                      clipRings(kpc_op_difference, b, a).outers;
    Fixture f;
    const int first = f.Section(a, "A"), second = f.Section(b, "B");
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(f.doc.UniteSections(first, second, true)) << f.LastError();
    EXPECT_TRUE(f.handler.texts("Ask").empty());
    EXPECT_EQ(f.AreaDomains(first), parts);
    EXPECT_NEAR(f.Area(first), clipRings(kpc_op_union, a, b).area, tolerance);
    EXPECT_TRUE(zyrtest::FacetsFillDomains(*f.doc.GetSection(first), slack));
  }
}

}  // namespace

// Two outlines that share a corner and overlap beside it, united keeping the inner curves. The
// shared corner lies farthest from the centre of the rebuild's vertices, and the edges meeting
// there include a side of the overlap that runs inside the union. Started from that side, the
// outer walk closed round one face and the overlap fell between two islands: the union kept
// 11.14 of its 15.32 (and 19.41 of 57.21 for the second pair) and asked the island question.
TEST(ModelerBoolean, UnionKeepingInnerCurvesOfOutlinesSharingAFarCorner) {
  expectUnionsKeepingInnerCurves({{0, 0}, {4, 0}, {2, 4}}, {{4, 0}, {5, 4}, {-1, 3}}, 1e-9);
  expectUnionsKeepingInnerCurves({{12, 6}, {8, 6}, {6, 8}, {4, 5}, {4, 3}, {5, 1}, {9, -1}},
                                 {{13, 7}, {9, 7}, {2, 8}, {3, 4}, {9, -1}}, 1e-9);
}

// A square of side 100 and a triangle whose tip pokes 0.0058 out of the square's bottom, just
// beside the corner, united keeping the inner curves (tolerance 0.001). Where the bottom meets
// the tip, the outer walk came in along the bottom and had three ways on: the tip's side, 0.006
// long, the bottom between the tip's sides, 0.0034 long, and the triangle's side back up into
// the square. On the positions normalised by the section's size the angle function saw no angle
// between the bottom and either short way and took the long side back: the walk closed round the
// outline less the overlap, whose 1806.84 of the union's 14327.70 then got no facets and no
// domain, while the union was reported done. Now the walk turns into the tip: five domains
// (each difference in two islands, the intersection in one).
TEST(ModelerBoolean, UnionKeepingInnerCurvesWithATipJustAcrossASide) {
  const Ring square{{0, 0}, {-100, 0}, {-100, -100}, {0, -100}};
  const Ring tip{{-45.681842529745381, 60.226279216052887}, {-131.41738715582304, 32.313156394396827},
                 {-98.292396056518655, -100.00584710345078}};
  // The tip's domain of 1e-5 keeps its area to about 1e-12 in the loop sums about the origin.
  expectUnionsKeepingInnerCurves(square, tip, 1e-9 * 20000, 1e-10);
}

// Random star-shaped outlines on the integer grid, the second starting at a corner of the
// first and overlapping it, united keeping the inner curves: the area is the scan-beam
// clipper's union. (About one pair in thirty lost part of its area or was refused.)
TEST(ModelerBoolean, RandomOutlinesSharingACornerUniteKeepingTheirInnerCurves) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int done = 0;
  for (int trial = 0; trial < 800; ++trial) {
    Ring rings[2];
    for (int w = 0; w < 2; ++w) {
      const int n = 3 + int(rng() % 6);
      const double cx = w ? (unit(rng) - 0.5) * 6 : 0, cy = w ? (unit(rng) - 0.5) * 6 : 0;
      for (int k = 0; k < n; ++k) {
        const double angle = 2 * M_PI * (k + 0.8 * unit(rng)) / n, r = 1 + 4 * unit(rng);
        rings[w].push_back({std::round(cx + r * std::cos(angle)), std::round(cy + r * std::sin(angle))});
      }
    }
    rings[1][0] = rings[0][rng() % rings[0].size()];
    // Rounding may fold a ring or repeat a corner: such pairs are left out.
    bool plain = true;
    for (const Ring& r : rings) {
      plain = plain && zyrtest::integrate({r}).area > 0.5 && clipRings(kpc_op_union, r, r).outers == 1;
      for (size_t i = 0; i < r.size(); ++i)
        for (size_t j = i + 1; j < r.size(); ++j) plain = plain && !(r[i].x == r[j].x && r[i].y == r[j].y);
    }
    if (!plain || clipRings(kpc_op_intersection, rings[0], rings[1]).area < 1e-3) continue;
    SCOPED_TRACE(::testing::Message() << "trial " << trial);
    Fixture f;
    const int first = f.Section(rings[0], "A"), second = f.Section(rings[1], "B");
    if (!first || !second) continue;
    ++done;
    ASSERT_TRUE(f.doc.UniteSections(first, second, true)) << f.LastError();
    EXPECT_NEAR(f.Area(first), clipRings(kpc_op_union, rings[0], rings[1]).area, 1e-9);
    EXPECT_TRUE(zyrtest::FacetsFillDomains(*f.doc.GetSection(first)));
  }
  EXPECT_GT(done, 300);
}

// A vertex of the second outline 0.014 inside a side of the first (tolerance 0.001), its two
// sides leaving it at 0.023 rad to that side and steeply: the split cuts the side beside the
// vertex, and the intersection's rebuild joined the side's two pieces again, so that the vertex
// lay on the joined side as the plane-section check sees it and the intersection was refused.
// Every operation agrees with the scan-beam clipper; the two areas that add up to the operands'
// are checked that way too.
TEST(ModelerBoolean, AVertexJustInsideASideOfTheOther) {
  const Ring c{{-50.48003732237062, -471.62607028821122},
               {-191.57393736905649, -454.22705988813124},
               {-286.23277685755318, 447.52764089542973},
               {-86.48154987109146, 513.03318105600158}};
  const Ring d{{-136.99791336821201, 1030.2869120891078}, {-791.85476957349044, 710.70576771751735},
               {-844.59685530600564, 667.33052883468372}, {-857.78635072940619, 393.01003474864774},
               {-567.4196577822886, -127.22891915914289}, {-228.07735557307228, -90.242998716747536},
               {-237.23742458465517, -19.082839770999271}, {-64.495228044708824, 229.50783863802178},
               {151.48864300889028, 32.439976105512869},  {-21.335219815749838, 404.03699921749921}};
  const double a = zyrtest::integrate({c}).area, b = zyrtest::integrate({d}).area;
  // Union, intersection, C - D and D - C.
  double got[4];
  for (int op = 0; op < 4; ++op) {
    SCOPED_TRACE(op);
    Fixture f;
    const int first = f.Section(c, "C"), second = f.Section(d, "D");
    ASSERT_TRUE(first && second);
    int result = 0;
    ASSERT_TRUE(runOfFour(f.doc, op, first, second, result)) << f.LastError();
    got[op] = f.Area(result);
    const zyrtest::ClipResult want = clipOfFour(op, c, d);
    EXPECT_NEAR(got[op], want.area, 1e-9 * (a + b));
    EXPECT_EQ(f.AreaDomains(result), want.outers);
    EXPECT_TRUE(zyrtest::FacetsCover(*f.doc.GetSection(result), got[op]));
  }
  EXPECT_NEAR(got[0] + got[1], a + b, 1e-9 * (a + b));
  EXPECT_NEAR(got[2] + got[1], a, 1e-9 * (a + b));
  EXPECT_NEAR(got[3] + got[1], b, 1e-9 * (a + b));
}

// Random outlines a few hundred across (tolerance 0.001), a vertex of the second put 2 to 100
// tolerances off a side of the first, on either side, and half the time a side of the second
// leaving it at under 0.05 rad to that side: the four operations agree with the scan-beam
// clipper, and a refusal changes nothing. (One operation in fifteen was refused, most where the
// rebuild joined a cut side again under a vertex beside it.) Where two cuts lie between one and
// two tolerances apart, the rebuild makes the piece between them one point, which moves the
// outline by less than the tolerance: such a result lies within the tolerance times the sides'
// length of the clipper's, and only a few results are not exact.
TEST(ModelerBoolean, RandomOutlinesWithAVertexBesideASideAgreeWithTheClipper) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int done = 0, refused = 0, moved = 0;
  for (int trial = 0; trial < 300; ++trial) {
    Ring rings[2];
    for (int w = 0; w < 2; ++w) {
      const int n = 3 + int(rng() % 9);
      const double cx = w ? (unit(rng) - 0.5) * 600 : 0, cy = w ? (unit(rng) - 0.5) * 600 : 0;
      for (int k = 0; k < n; ++k) {
        const double angle = 2 * M_PI * (k + 0.8 * unit(rng)) / n, r = 500 * (0.2 + 0.8 * unit(rng));
        rings[w].push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
      }
    }
    const size_t i = rng() % rings[0].size(), j = rng() % rings[1].size();
    const zyrtest::Pt p = rings[0][i], q = rings[0][(i + 1) % rings[0].size()];
    const double along = 0.1 + 0.8 * unit(rng), off = std::pow(10.0, -2.7 + 1.7 * unit(rng)) * (rng() % 2 ? 1 : -1);
    const double dx = q.x - p.x, dy = q.y - p.y, length = std::hypot(dx, dy);
    rings[1][j] = {p.x + along * dx - off * dy / length, p.y + along * dy + off * dx / length};
    if (rng() % 2) {
      const size_t next = (j + (rng() % 2 ? 1 : rings[1].size() - 1)) % rings[1].size();
      const double angle = (unit(rng) - 0.5) * 0.1, reach = (30 + 100 * unit(rng)) * (rng() % 2 ? 1 : -1);
      const double ux = reach * dx / length, uy = reach * dy / length;
      rings[1][next] = {rings[1][j].x + ux * std::cos(angle) - uy * std::sin(angle),
                        rings[1][j].y + ux * std::sin(angle) + uy * std::cos(angle)};
    }
    // A ring the move folded over itself is left out: its even-odd area is not its signed one.
    bool plain = true;
    for (const Ring& r : rings) {
      const zyrtest::ClipResult self = clipRings(kpc_op_union, r, r);
      const double area = zyrtest::integrate({r}).area;
      plain = plain && area > 0.0 && self.outers == 1 && self.holes == 0 && std::fabs(self.area - area) < 1e-9 * area;
    }
    if (!plain) continue;
    const double a = zyrtest::integrate({rings[0]}).area, b = zyrtest::integrate({rings[1]}).area;
    const zyrtest::ClipResult want[4] = {clipOfFour(0, rings[0], rings[1]), clipOfFour(1, rings[0], rings[1]),
                                         clipOfFour(2, rings[0], rings[1]), clipOfFour(3, rings[0], rings[1])};
    // Pairs that barely meet, or where one nearly covers the other, are left to other cases.
    if (want[1].area < 1e-3 * std::min(a, b) || a - want[1].area < 1e-3 * a || b - want[1].area < 1e-3 * b) continue;
    for (int op = 0; op < 4; ++op) {
      SCOPED_TRACE(::testing::Message() << "trial " << trial << " operation " << op);
      const Outcome o = operateOnFreshPair(rings[0], rings[1], op, [&](Fixture& f, int result) {
        const double off = std::fabs(f.Area(result) - want[op].area);
        moved += off > 1e-7 * (a + b);
        EXPECT_LT(off, 1e-7 * (a + b) + 0.001 * (zyrtest::perimeter(rings[0]) + zyrtest::perimeter(rings[1])));
      });
      done += o != Outcome::kNoSections;
      refused += o == Outcome::kRefused;
    }
  }
  EXPECT_GT(done, 500);
  EXPECT_LT(refused, done / 50);
  EXPECT_LT(moved, done / 50);
}

// A triangle through the bottom of a square of side 100 whose tip pokes 0.002 out of the top
// (tolerance 0.001): its sides cross the top 0.00092 apart, the two cuts merge, and the tip's two
// pieces coincide. They were kept as a piece the sections share, one of them ended at the tip
// alone, and both subtractions were refused as not connected. Both pieces go: the square less
// the triangle is two domains meeting where the tip crosses, and the triangle less the square
// loses the tip of 1e-6 that the clipper keeps as a second outline. Merging the cuts closes the
// tip's gap in the top, which moves the areas by up to the tolerance times the height.
TEST(ModelerBoolean, ATipNarrowerThanTheToleranceAcrossASide) {
  const Ring square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  const Ring tip{{20, -30}, {80, -30}, {50.0001, 100.002}};
  const int domains[4] = {1, 1, 2, 1};
  for (int op = 0; op < 4; ++op) {
    SCOPED_TRACE(op);
    Fixture f;
    const int first = f.Section(square, "A"), second = f.Section(tip, "B");
    ASSERT_TRUE(first && second);
    int result = 0;
    ASSERT_TRUE(runOfFour(f.doc, op, first, second, result)) << f.LastError();
    EXPECT_TRUE(f.handler.texts("Ask").empty());
    EXPECT_NEAR(f.Area(result), clipOfFour(op, square, tip).area, 0.001 * 100);
    EXPECT_EQ(f.AreaDomains(result), domains[op]);
  }
}

// A triangle through the bottom of a square of side 100 whose tip pokes 0.004 out of the top
// (tolerance 0.001): its sides cross the top 0.0018 apart, more than the tolerance, so both
// cuts are made, and the piece of the top between them was too short for the construction.
// The intersection, the triangle less the square and the union keeping the inner curves were
// refused; the rebuild now makes that piece one point (the square less the triangle keeps both
// cuts and is built as before). The triangle less the square loses the
// tip of 3.7e-6 that the clipper keeps as a second outline, as for a tip narrower than the
// tolerance. Closing the gap in the top moves the areas by up to the tolerance times the
// triangle's height; turned and mirrored every way, the results keep the area identities.
TEST(ModelerBoolean, ATipBetweenOneAndTwoTolerancesAcrossASide) {
  const Ring square0{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  const Ring tip0{{20, -30}, {80, -30}, {50.0001, 100.004}};
  const double a = 10000.0, b = zyrtest::integrate({tip0}).area, reach = 0.001 * 130;
  // Union, intersection, square - tip, tip - square, union keeping the inner curves.
  const int domains[5] = {1, 1, 2, 1, 4};
  for (int turn = 0; turn < 8; ++turn) {
    SCOPED_TRACE(turn);
    const Ring square = turned(square0, turn), tip = turned(tip0, turn);
    double got[5];
    for (int op = 0; op < 5; ++op) {
      SCOPED_TRACE(op);
      Fixture f;
      const int first = f.Section(square, "A"), second = f.Section(tip, "B");
      ASSERT_TRUE(first && second);
      int result = first;
      // One undo step puts back the points the rebuild merged, and the redo merges them again.
      ASSERT_TRUE(zyrtest::UndoRedoRoundTrip(f.doc, [&] {
        return op == 4 ? f.doc.UniteSections(first, second, true) : runOfFour(f.doc, op, first, second, result);
      })) << f.LastError();
      // The square less the triangle is two islands 0.0018 apart.
      EXPECT_EQ(f.handler.texts("Ask").size(), op == 2 ? 1u : 0u);
      got[op] = f.Area(result);
      EXPECT_NEAR(got[op], clipOfFour(op % 4, square, tip).area, reach);
      EXPECT_EQ(f.AreaDomains(result), domains[op]);
      EXPECT_TRUE(zyrtest::FacetsCover(*f.doc.GetSection(result), got[op]));
      for (const auto& p : f.doc.points) EXPECT_FALSE(f.doc.GetCurvesUsingPoint(p.first).empty()) << p.first;
    }
    EXPECT_NEAR(got[0] + got[1], a + b, 2 * reach);
    EXPECT_NEAR(got[2] + got[1], a, 2 * reach);
    EXPECT_NEAR(got[3] + got[1], b, 2 * reach);
    EXPECT_NEAR(got[4], got[0], 2 * reach);
  }
}

// Random triangles through a side of a square of side 100, their tips 0.3 to 6.3 tolerances
// across it, turned and mirrored, either one first: the four operations and the union keeping
// the inner curves agree with the scan-beam clipper within the tolerance times the sides'
// length, and a refusal changes nothing. (Where the tip's sides cross the side between one and
// two tolerances apart, nearly one operation in five was refused.)
TEST(ModelerBoolean, RandomTipsAcrossASideAgreeWithTheClipper) {
  std::mt19937 rng(13);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int done = 0, refused = 0;
  for (int trial = 0; trial < 200; ++trial) {
    Ring rings[2] = {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {}};
    const double d = 0.0003 + 0.006 * unit(rng), tx = 10 + 80 * unit(rng), w = 5 + 40 * unit(rng);
    const double y0 = -30 - 50 * unit(rng), y1 = -30 - 50 * unit(rng), apex = tx + (unit(rng) - 0.5) * 20;
    rings[1] = {{tx - w, y0}, {tx + w, y1}, {apex, 100 + d}};
    const int turn = int(rng() % 8);
    for (Ring& r : rings) r = turned(r, turn);
    if (rng() % 2) std::swap(rings[0], rings[1]);
    const double reach = 0.001 * (zyrtest::perimeter(rings[0]) + zyrtest::perimeter(rings[1]));
    for (int op = 0; op < 5; ++op) {
      SCOPED_TRACE(::testing::Message() << "trial " << trial << " operation " << op);
      const Outcome o = operateOnFreshPair(rings[0], rings[1], op, [&](Fixture& f, int result) {
        const double area = f.Area(result);
        EXPECT_NEAR(area, clipOfFour(op % 4, rings[0], rings[1]).area, reach);
        EXPECT_TRUE(zyrtest::FacetsCover(*f.doc.GetSection(result), area));
      });
      ASSERT_NE(o, Outcome::kNoSections);
      ++done;
      refused += o == Outcome::kRefused;
    }
  }
  EXPECT_EQ(done, 1000);
  EXPECT_LT(refused, done / 50);
}

namespace {

// The operations `first_op` to 3 of the square of side 100 and a triangle tip beside one of its
// sides, turned and mirrored every way: each is built, its area lies within reach[op] of the
// clipper's, its facets cover it to 1e-9 of `scale`, and it has domains[op] area domains
// (unchecked where -1).
void expectTipOperations(const Ring& tip0, int first_op, const double (&reach)[4], const int (&domains)[4],
                         double scale) {
  const Ring square0{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  for (int turn = 0; turn < 8; ++turn) {
    SCOPED_TRACE(turn);
    const Ring square = turned(square0, turn), tip = turned(tip0, turn);
    for (int op = first_op; op < 4; ++op) {
      SCOPED_TRACE(op);
      Fixture f;
      const int first = f.Section(square, "A"), second = f.Section(tip, "B");
      ASSERT_TRUE(first && second);
      int result = 0;
      ASSERT_TRUE(runOfFour(f.doc, op, first, second, result)) << f.LastError();
      const double area = f.Area(result);
      EXPECT_NEAR(area, clipOfFour(op, square, tip).area, reach[op]);
      if (domains[op] >= 0) {
        EXPECT_EQ(f.AreaDomains(result), domains[op]);
      }
      EXPECT_NEAR(facetedArea(*f.doc.GetSection(result)), area, 1e-9 * (scale > 0 ? scale : area));
    }
  }
}

}  // namespace

// A triangle whose tip lies 0.0017 inside the top of a square of side 100 (tolerance 0.001),
// its sides leaving at shallow angles: the tip's two pieces run from the crossings on the top
// to the tip, their middles within the tolerance of the top. Each was pushed three tolerances
// into the triangle, across the top, and one of them counted as outside the square: the tip
// hung loose, and the intersection and the square less the triangle were refused as not
// connected. Judged at the tip, both lie inside. Turned and mirrored every way, the four
// operations give the clipper's areas.
TEST(ModelerBoolean, ATipJustInsideASideOfTheOther) {
  const Ring tip0{{50, 100 - 0.0017}, {350, 160}, {-150, 150}};
  const double ab = 10000.0 + zyrtest::integrate({tip0}).area, exact = 1e-9 * ab;
  // The union keeps the top between the crossings as a side of its two domains.
  expectTipOperations(tip0, 0, {exact, exact, exact, exact}, {-1, 1, 1, 1}, ab);
}

// A triangle whose tip pokes 0.0019 out of the left side of a square of side 100 (tolerance
// 0.001): its sides cross the side 0.001 apart, and the tip's two pieces, 0.002 long, both
// counted as inside the square. The intersection kept the tip, the pieces ended three times at
// the crossings, and the piece of the side between them was too short: the intersection and the
// square less the triangle were refused as the tolerance too large. Judged at the tip, both tip
// pieces lie outside; the intersection closes the gap in the side, which moves its area by up to
// the tolerance times the triangle's length, and the triangle less the square loses the tip of
// 2e-6 that the clipper keeps as a second outline. (The union, which keeps the two tip pieces, is
// still refused: each is too short, and merging both would move a point by more than the
// tolerance.)
TEST(ModelerBoolean, ATipNarrowlyAcrossASideOfTheOther) {
  const Ring tip0{{-0.0019, 24.9}, {135.2, -5.1}, {143, 69.1}};
  // Intersection, square - tip, tip - square; the facets to 1e-9 of the result's own area.
  expectTipOperations(tip0, 1, {0.0, 0.001 * 143, 1e-5, 1e-5}, {-1, 1, 2, 1}, 0.0);
}

// Random triangles whose tip lies 1.1 to 3 tolerances inside a side of a square of side 100,
// their sides leaving the tip at 0.05 to 0.6 rad to the side, turned and mirrored, either one
// first: the four operations agree with the scan-beam clipper, and a refusal changes nothing.
// (One operation in four was refused, where a piece of the tip hung loose.)
TEST(ModelerBoolean, RandomTipsJustInsideASideAgreeWithTheClipper) {
  std::mt19937 rng(17);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int done = 0, refused = 0;
  for (int trial = 0; trial < 200; ++trial) {
    const double depth = 0.001 * (1.1 + 1.9 * unit(rng)), x = 20 + 60 * unit(rng);
    const double right = 0.05 + 0.55 * unit(rng), left = 0.05 + 0.55 * unit(rng);
    const double reach = 150 + 150 * unit(rng), other = 150 + 150 * unit(rng);
    Ring rings[2] = {{{0, 0}, {100, 0}, {100, 100}, {0, 100}},
                     {{x, 100 - depth},
                      {x + reach * std::cos(right), 100 - depth + reach * std::sin(right)},
                      {x - other * std::cos(left), 100 - depth + other * std::sin(left)}}};
    const int turn = int(rng() % 8);
    for (Ring& r : rings) r = turned(r, turn);
    if (rng() % 2) std::swap(rings[0], rings[1]);
    const double a = zyrtest::integrate({rings[0]}).area, b = zyrtest::integrate({rings[1]}).area;
    for (int op = 0; op < 4; ++op) {
      SCOPED_TRACE(::testing::Message() << "trial " << trial << " operation " << op);
      const Outcome o = operateOnFreshPair(rings[0], rings[1], op, [&](Fixture& f, int result) {
        const double area = f.Area(result);
        EXPECT_NEAR(area, clipOfFour(op, rings[0], rings[1]).area, 1e-9 * (a + b));
        EXPECT_NEAR(facetedArea(*f.doc.GetSection(result)), area, 1e-9 * (a + b));
      });
      ASSERT_NE(o, Outcome::kNoSections);
      ++done;
      refused += o == Outcome::kRefused;
    }
  }
  EXPECT_EQ(done, 800);
  EXPECT_LT(refused, done / 50);
}

TEST(ModelerBoolean, AUnionWithAClosedCurveWhoseFirstVertexLiesOnASide) {
  // A hexagon drawn as one closed curve from its vertex (7, 6) on the left side of a
  // rectangle: the cut puts that vertex on the side, where the outer walk of the rebuild met the
  // closed curve from both ends. Both unions failed with "Failed to generate a new section".
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "keeping the inner curves" : "");
    Fixture f;
    const int color[3] = {0, 0, 0};
    const int a = f.Section(zyrtest::rectangle(7, 4.5, 8.5, 9.5), "A");
    Ring hexagon;
    for (int k = 0; k < 6; ++k)
      hexagon.push_back({6 + std::cos(k * M_PI / 3), 6 + std::sin(k * M_PI / 3)});
    const int b = f.doc.GenerateSection("B", 1, AddRingCurves(f.doc, hexagon, true), false, 0.0, color, "");
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(zyrtest::UndoRedoRoundTrip(f.doc, [&] { return f.doc.UniteSections(a, b, keep); }))
        << f.LastError();
    ASSERT_NE(f.doc.GetSection(a), nullptr);
    EXPECT_EQ(f.doc.sections.size(), 1u);
    EXPECT_NEAR(f.Area(a), 7.5 + 1.5 * std::sqrt(3.0), 1e-9);
    EXPECT_TRUE(zyrtest::FacetsFillDomains(*f.doc.GetSection(a)));
  }
}

TEST(ModelerBoolean, ADifferenceWithATinyTipIslandFarFromTheRest) {
  // B - A leaves a large piece and a tip island of about 0.0034 x 0.012, built first in
  // positions normalised by the box of all the curves, where it is about 1e-5 across. The
  // closing check of its facets measured the loop's area about a vertex of the other piece,
  // lost the last digits and refused the island: "Failed to generate a new section".
  const Ring a{{428.39, 40.68},   {334.61, 339.25},   {48.17, 394.08},     {-250.85, 340.79}, {-341.00, 160.00},
               {-457.34, -39.80}, {-293.63, -217.94}, {-122.42, -377.87}, {278.83, -354.02}, {151.82, -105.57}};
  const Ring b{{587.23, 265.34}, {137.49, 431.74}, {-8.52, -371.11}, {228.13, 122.99}, {540.23, 27.58}};
  const zyrtest::ClipResult want = clipOfFour(3, a, b);
  const Outcome o = operateOnFreshPair(a, b, 3, [&](Fixture& f, int result) {
    EXPECT_NEAR(f.Area(result), want.area, 1e-9 * want.area);
    EXPECT_EQ(f.AreaDomains(result), want.outers);
    EXPECT_NEAR(facetedArea(*f.doc.GetSection(result)), want.area, 1e-9 * want.area);
    // The island's loop summed about the origin, some 500 away, keeps about 1e-13 of its 1.6e-5.
    EXPECT_TRUE(zyrtest::FacetsFillDomains(*f.doc.GetSection(result), 1e-12));
  });
  EXPECT_EQ(o, Outcome::kDone) << "refused";
}

namespace {

// A section of two rings united keeping the inner curves: the overlap is a domain of its own,
// its sides inner curves with the section's area on both sides.
int unitedKeepingInnerCurves(Fixture& f, const Ring& a, const Ring& b, const std::string& name) {
  const int first = f.Section(a, name), second = f.Section(b, name + "'");
  return first && second && f.doc.UniteSections(first, second, true) ? first : 0;
}

// Operation `op` of eight between sections x and y: intersection x, y and y, x; x - y; y - x;
// the union x, y and y, x, without and then with the inner curves kept. The result's id.
bool runOfEight(Section_Modeler& doc, int op, int x, int y, int& result) {
  const bool xFirst = op == 0 || op == 2 || op == 4 || op == 6;
  result = xFirst ? x : y;
  const int other = xFirst ? y : x;
  if (op < 2) return doc.IntersectSections(result, other);
  if (op < 4) return doc.SubtractSection(result, other);
  return doc.UniteSections(result, other, op >= 6);
}

}  // namespace

// A strip 5 x 0.5 and a polygon reaching under it from the right, united keeping the inner curves,
// with a rectangle whose bottom runs along the strip's bottom: at its left end along the union's
// outline, further on along the strip's side inside the polygon, an inner curve with the union's
// area on both sides. The rules for a shared piece take the operands on one side of it each, and
// the intersection lost the strip's part in the polygon (22.0625 answered as done), whichever
// operand came first. Areas worked by hand, with the polygon's left side x = 4.5 + (y - 6.5) / 12:
// the strip in the rectangle 2.25, the polygon in it 23.75, both 1.96875.
TEST(ModelerBoolean, ARectangleAlongAnInnerCurveOfTheOtherOperand) {
  const Ring strip = zyrtest::rectangle(3.5, 7, 8.5, 7.5);
  const Ring polygon{{4.5, 6.5}, {4.6, 4}, {40, 4}, {40, 12.5}, {5, 12.5}};
  const Ring rectangle = zyrtest::rectangle(4, 7, 9.5, 12);
  const double united = 300.65625, common = 2.25 + 23.75 - 1.96875, box = 27.5;
  const double want[8] = {common,         common, united - common, box - common, united + box - common,
                          united + box - common, united + box - common, united + box - common};
  for (const bool rectangleFirst : {false, true}) {
    for (int op = 0; op < 8; ++op) {
      SCOPED_TRACE(::testing::Message() << "operation " << op << (rectangleFirst ? ", rectangle drawn first" : ""));
      Fixture f;
      int y = rectangleFirst ? f.Section(rectangle, "R") : 0;
      const int x = unitedKeepingInnerCurves(f, strip, polygon, "S");
      if (!rectangleFirst) y = f.Section(rectangle, "R");
      ASSERT_TRUE(x && y);
      ASSERT_NEAR(f.Area(x), united, 1e-12);
      int result = 0;
      ASSERT_TRUE(runOfEight(f.doc, op, x, y, result)) << f.LastError();
      EXPECT_NEAR(f.Area(result), want[op], 1e-9);
      EXPECT_NEAR(facetedArea(*f.doc.GetSection(result)), want[op], 1e-9);
      EXPECT_TRUE(zyrtest::FacetsFillDomains(*f.doc.GetSection(result)));
    }
  }
}

// The difference of a rectangle 3 x 2 and a section inside it touching its bottom and right side,
// two rectangles united keeping their inner curves. The difference is two islands, 2 and 1, on
// either side of the second section; the inner curve between its two rectangles, kept as a piece
// of the second section inside the first, ran across the hole from one island to the other and
// the rebuild was refused ("Cannot construct a closed outer loop").
TEST(ModelerBoolean, ADifferenceLeavesOutTheInnerCurvesOfWhatItTakesAway) {
  Fixture f;
  const int y = f.Section(zyrtest::rectangle(1, 3, 4, 5), "Y");
  const int x = unitedKeepingInnerCurves(f, zyrtest::rectangle(2, 3, 4, 4), zyrtest::rectangle(2, 3, 3, 5), "X");
  ASSERT_TRUE(x && y);
  ASSERT_TRUE(f.doc.SubtractSection(y, x)) << f.LastError();
  EXPECT_EQ(f.handler.texts("Ask").size(), 1u);  // the question about the two islands
  EXPECT_EQ(f.AreaDomains(y), 2);
  EXPECT_NEAR(f.Area(y), 3.0, 1e-12);
  EXPECT_TRUE(zyrtest::FacetsCover(*f.doc.GetSection(y), 3.0));
}

// Sections share no points, so a cut where another section has a vertex takes that section's
// point. A rectangle with a smaller one in its corner, its corner on the larger one's right side
// where a third section's corner lies: the rebuild merges no point a section uses, and the pieces
// of the right side stayed apart from the smaller rectangle's own corner ("Curve [6] is not
// connected"). The third section keeps its points.
TEST(ModelerBoolean, ACutAtAnotherSectionsVertexJoinsThePieces) {
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "keeping the inner curves" : "");
    Fixture f;
    const int third = f.Section(zyrtest::rectangle(5, 1, 6, 5), "T");
    const int a = f.Section(zyrtest::rectangle(1, 0, 5, 2), "A"), b = f.Section(zyrtest::rectangle(4, 1, 5, 2), "B");
    ASSERT_TRUE(third && a && b);
    std::vector<std::vector<int>> thirdPoints;
    for (const int c : f.doc.GetSection(third)->curve_ids) thirdPoints.push_back(f.doc.GetCurve(c)->point_ids);
    ASSERT_TRUE(zyrtest::UndoRedoRoundTrip(f.doc, [&] { return f.doc.UniteSections(a, b, keep); })) << f.LastError();
    EXPECT_NEAR(f.Area(a), 8.0, 1e-12);
    EXPECT_EQ(f.AreaDomains(a), keep ? 2 : 1);
    std::vector<std::vector<int>> after;
    for (const int c : f.doc.GetSection(third)->curve_ids) after.push_back(f.doc.GetCurve(c)->point_ids);
    EXPECT_EQ(after, thirdPoints);
  }
}

// Two rectangles on a grid of whole numbers united, with their inner curves kept or not, and a
// third rectangle, drawn before or after them: every operation of eight against the areas
// clipped by hand (both rectangles convex). Shared sides, collinear overlaps and vertices on
// sides abound. Before, with the inner curves kept, one operation in seven was refused or lost
// area, and with the third rectangle drawn first, one union of the two in ten was refused.
TEST(ModelerBoolean, RandomRectanglesWithInnerCurvesAgreeWithTheClippedAreas) {
  const auto area = [](const Ring& r) { return std::fabs(zyrtest::integrate({r}).area); };
  std::mt19937 rng(11);
  int done = 0;
  for (int trial = 0; trial < 120; ++trial) {
    const auto rect = [&]() {
      int c[4];
      for (int& v : c) v = int(rng() % 7);
      if (c[0] > c[2]) std::swap(c[0], c[2]);
      if (c[1] > c[3]) std::swap(c[1], c[3]);
      return zyrtest::rectangle(c[0], c[1], std::max(c[2], c[0] + 1), std::max(c[3], c[1] + 1));
    };
    const Ring p = rect(), q = rect(), r = rect();
    const double pq = area(clipByConvex(p, q));
    if (pq <= 0.0) continue;  // the union must be one piece
    const double x = area(p) + area(q) - pq;
    const double xr = area(clipByConvex(p, r)) + area(clipByConvex(q, r)) - area(clipByConvex(clipByConvex(p, q), r));
    const double want[8] = {xr, xr, x - xr, area(r) - xr, x + area(r) - xr, x + area(r) - xr, x + area(r) - xr,
                            x + area(r) - xr};
    for (int variant = 0; variant < 4; ++variant) {
      const bool keep = variant & 1, rFirst = variant & 2;
      for (int op = 0; op < 8; ++op) {
        // Operands without common area are refused by the intersection and the differences.
        if (op < 4 && xr == 0.0) continue;
        if (want[op] == 0.0) continue;
        SCOPED_TRACE(::testing::Message() << "trial " << trial << " variant " << variant << " operation " << op);
        Fixture f;
        int y = rFirst ? f.Section(r, "R") : 0;
        const int first = f.Section(p, "P"), second = f.Section(q, "Q");
        ASSERT_TRUE(first && second && f.doc.UniteSections(first, second, keep)) << f.LastError();
        if (!rFirst) y = f.Section(r, "R");
        ASSERT_TRUE(y);
        int result = 0;
        ASSERT_TRUE(runOfEight(f.doc, op, first, y, result)) << f.LastError();
        EXPECT_NEAR(f.Area(result), want[op], 1e-9);
        EXPECT_TRUE(zyrtest::FacetsFillDomains(*f.doc.GetSection(result)));
        ++done;
      }
    }
  }
  EXPECT_GT(done, 800);
}

// Two outlines whose sides run 0.02 apart for over 100 and cross between, tolerance 0.001,
// united keeping the inner curves. Where they cross, the union's outline turns back along the
// other's side about 0.01 degree from its way in, and the overlap's outline leaves by two sides as
// close: the angle function answered 0 and 180 there, the walks took the sides listed first, and
// the overlap, 170,881 of the union's 508,759, was lost from the section answered as done.
TEST(ModelerBoolean, AUnionKeepingInnerCurvesWhereSidesCrossAtAHairsbreadth) {
  const Ring a{{255.2169218946166, 152.63027126519552},  {295.52258371116449, 363.83844720595499},
               {-50.772717786757056, 192.56336825853387}, {-386.52167148523705, 312.53424949484929},
               {-237.44384560437436, -102.57069528884877}, {-162.17007284646496, -398.17983037859858},
               {0.58081407428745702, -378.06415944837482}, {260.12889862273732, -109.99505849058666}};
  const Ring b{{333.51939436333089, 538.86971108250691},  {209.39879105897947, 551.78408254055012},
               {-173.48246406036736, 751.21640003016751}, {-294.7062774293438, 279.74977857573742},
               {-184.49121736017733, 240.34176238072919}, {-286.52838720505849, 60.653255706277122},
               {-122.12841339188938, -167.7022566680368}, {127.83057079306866, -130.87016415150038},
               {247.33304794817101, 174.24684747589288}};
  const double want = clipRings(kpc_op_union, a, b).area;
  const double common = clipRings(kpc_op_intersection, a, b).area;
  const Outcome o = operateOnFreshPair(a, b, 4, [&](Fixture& f, int result) {
    EXPECT_NEAR(f.Area(result), want, 1e-9 * want);
    EXPECT_NEAR(facetedArea(*f.doc.GetSection(result)), want, 1e-9 * want);
    // A domain of its own holds the overlap.
    const ::Section& s = *f.doc.GetSection(result);
    int overlaps = 0;
    for (const auto& d : s.domains) overlaps += std::fabs(DomainArea(s, *d.second) - common) < 1e-9 * common;
    EXPECT_EQ(overlaps, 1);
    EXPECT_TRUE(zyrtest::FacetsFillDomains(s));
  });
  EXPECT_EQ(o, Outcome::kDone) << "refused";
}

// A rectangle 6 x 4 united keeping the inner curves with a rectangle over its top left part,
// 4.5 x 2, and a square of side 1 inside it whose top runs along that part's bottom; then united,
// the inner curves dropped, with a rectangle 3 x 2 over the left of that bottom. The bottom's
// rest ended where the last rectangle's side went, and the union was refused as not connected.
// Without it, the top left part's right side has the one face beside the square on both sides, a
// curve from the outline to the square on no cycle of the curves, which the construction refuses
// ("Plane section should have a clear simply-connected geometry"). Both go; the square stays a
// domain in the rest, 1 and 23.
TEST(ModelerBoolean, AnInnerCurveLeftJoiningTheOutlineToAnInnerLoopGoes) {
  Fixture f;
  const int x = f.Section(zyrtest::rectangle(0, 0, 6, 4), "X");
  const int top = f.Section(zyrtest::rectangle(0, 2, 4.5, 4), "T");
  const int square = f.Section(zyrtest::rectangle(4, 1, 5, 2), "S");
  ASSERT_TRUE(x && top && square);
  ASSERT_TRUE(f.doc.UniteSections(x, top, true) && f.doc.UniteSections(x, square, true)) << f.LastError();
  ASSERT_EQ(f.AreaDomains(x), 3);
  const int y = f.Section(zyrtest::rectangle(0, 1, 3, 3), "Y");
  ASSERT_TRUE(zyrtest::UndoRedoRoundTrip(f.doc, [&] { return f.doc.UniteSections(x, y, false); })) << f.LastError();
  const ::Section& s = *f.doc.GetSection(x);
  std::vector<double> areas;
  for (const auto& d : s.domains) areas.push_back(DomainArea(s, *d.second));
  std::sort(areas.begin(), areas.end());
  EXPECT_EQ(areas, (std::vector<double>{1, 23}));
  EXPECT_EQ(f.AreaDomains(x), 2);
  EXPECT_TRUE(zyrtest::FacetsFillDomains(s));
}

// Chains of operations on sections made of the cells of an 8 x 8 grid: rectangles of whole
// cells, then the results of earlier operations, which carry holes, islands and the inner curves
// that the unions keeping them leave. Each section's region is a set of cells, so every result's
// area is a count of cells. The union with and without the inner curves, the intersection and the
// two differences; the second operand leaves the model and a new rectangle comes. Before, 58 of
// these 60 chains of forty steps ended in a refusal or a wrong area.
TEST(ModelerBoolean, ChainsOfOperationsOnGridCellsKeepTheCellCounts) {
  constexpr int kGrid = 8;
  using Cells = std::bitset<kGrid * kGrid>;
  int done = 0;
  for (int chain = 0; chain < 60; ++chain) {
    std::mt19937 rng{unsigned(chain)};
    Fixture f;
    std::vector<std::pair<int, Cells>> sections;
    const auto addRectangle = [&]() {
      int x0 = int(rng() % kGrid), x1 = int(rng() % kGrid), y0 = int(rng() % kGrid), y1 = int(rng() % kGrid);
      if (x0 > x1) std::swap(x0, x1);
      if (y0 > y1) std::swap(y0, y1);
      Cells cells;
      for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) cells.set(size_t(y * kGrid + x));
      const int id = f.Section(zyrtest::rectangle(x0, y0, x1 + 1, y1 + 1), "R");
      ASSERT_NE(id, 0);
      sections.push_back({id, cells});
    };
    for (int k = 0; k < 4; ++k) addRectangle();
    std::string steps;
    for (int step = 0; step < 40; ++step) {
      size_t i = rng() % sections.size(), j = rng() % sections.size();
      const int op = int(rng() % 5);
      if (i == j) continue;
      if (op == 4) std::swap(i, j);
      const Cells a = sections[i].second, b = sections[j].second;
      const Cells want = op <= 1 ? a | b : op == 2 ? a & b : a & ~b;
      // The intersection and the differences refuse operands without common area.
      if (want.none() || (op >= 2 && (a & b).none())) continue;
      const int first = sections[i].first, second = sections[j].first;
      steps += " " + std::to_string(op) + "(" + std::to_string(first) + "," + std::to_string(second) + ")";
      SCOPED_TRACE(::testing::Message() << "chain " << chain << ", operations" << steps);
      const bool ok = op <= 1   ? f.doc.UniteSections(first, second, op == 1)
                      : op == 2 ? f.doc.IntersectSections(first, second)
                                : f.doc.SubtractSection(first, second);
      ASSERT_TRUE(ok) << f.LastError();
      ASSERT_NEAR(f.Area(first), double(want.count()), 1e-9);
      ASSERT_TRUE(zyrtest::FacetsFillDomains(*f.doc.GetSection(first)));
      ++done;
      sections[i].second = want;
      sections.erase(sections.begin() + std::ptrdiff_t(j));
      addRectangle();
    }
  }
  EXPECT_GT(done, 1000);
}

// A section of 9 in three domains, generated from its curves: a triangle of 0.5, (2, 4), (3, 5),
// (2, 5), at its left, a domain of 5 above it and one of 3.5 below; then the same triangle
// drawn as a section of its own. Every piece of the second triangle is shared with the first
// one's sides, inner curves with the other section's area on both sides; pushed into that area
// away from the triangle, no piece counted as inside the other section, and both intersections
// were refused as without common area (with the triangle drawn first, both gave 0.5).
TEST(ModelerBoolean, ATriangleOverATriangleDomainOfTheOther) {
  const std::vector<std::vector<zyrtest::Pt>> sides = {
      {{2, 4}, {3, 5}},     {{5, 7}, {2, 7}},     {{2, 7}, {2, 5}},     {{4, 5}, {5, 6}}, {{5, 6}, {4.5, 6.5}},
      {{1, 3}, {3, 3}},     {{3, 3}, {3, 5}},     {{3, 5}, {2, 5}},     {{1, 5}, {1, 3}}, {{3.5, 5.5}, {4, 5}},
      {{4.5, 6.5}, {5, 7}}, {{3, 5}, {3.5, 5.5}}, {{2, 5}, {2, 4}},     {{2, 5}, {1, 5}}};
  for (const bool intersectTriangle : {true, false}) {
    SCOPED_TRACE(intersectTriangle ? "the triangle with the section" : "the section with the triangle");
    Fixture f;
    const int x = f.SectionOfLines(sides, "X");
    ASSERT_NE(x, 0) << f.LastError();
    ASSERT_EQ(f.AreaDomains(x), 3);
    ASSERT_NEAR(f.Area(x), 9.0, 1e-12);
    const int y = f.Section({{2, 4}, {3, 5}, {2, 5}}, "Y");
    ASSERT_NE(y, 0);
    const int result = intersectTriangle ? y : x;
    ASSERT_TRUE(intersectTriangle ? f.doc.IntersectSections(y, x) : f.doc.IntersectSections(x, y)) << f.LastError();
    EXPECT_NEAR(f.Area(result), 0.5, 1e-12);
    EXPECT_TRUE(zyrtest::FacetsFillDomains(*f.doc.GetSection(result)));
  }
}

// A section whose vertices lie on the sides of a diamond taken from it, flattened to a hundredth
// of its height: sides at slopes of 0.01, the section 0.03 to 0.06 high (tolerance 0.001). Two
// of its sides run along the diamond's; judged by a point pushed into the section, a hundredth
// of the way to a facet's far corner 0.01 off, the point lay a tenth of the tolerance from the
// diamond's side, counted as inside it, the pieces went and the difference was refused as not
// connected. The sides each area lies on are read from the loops: the shared pieces bound the
// difference, 10.5 (shoelace of its nine vertices by hand) times 0.01; at full height 10.5.
TEST(ModelerBoolean, ADifferenceAlongSidesOfAFlatDiamond) {
  const std::vector<std::vector<zyrtest::Pt>> sides = {
      {{6, 4}, {5, 5}}, {{5, 5}, {3, 5}}, {{3, 5}, {2.5, 4.5}}, {{5, 2}, {8, 5}},      {{8, 5}, {5, 8}},
      {{5, 8}, {2, 5}}, {{2, 5}, {2.5, 4.5}}, {{4.5, 2.5}, {5, 2}}, {{4.5, 2.5}, {6, 4}}};
  for (const double height : {0.01, 1.0}) {
    SCOPED_TRACE(height);
    Fixture f;
    const int x = f.SectionOfLines(sides, "X", height);
    const int y = f.Section({{4, 0}, {7, 3 * height}, {4, 6 * height}, {1, 3 * height}}, "Y");
    ASSERT_TRUE(x && y) << f.LastError();
    ASSERT_TRUE(f.doc.SubtractSection(x, y)) << f.LastError();
    EXPECT_NEAR(f.Area(x), 10.5 * height, 1e-12);
    EXPECT_EQ(f.AreaDomains(x), 1);
    EXPECT_TRUE(zyrtest::FacetsFillDomains(*f.doc.GetSection(x)));
  }
}

// A diamond drawn as one closed curve, less a section whose outline (partly one polyline) ends on
// the diamond's corner (4, 6) at a point 4e-15 off it, as merges leave points. The cut there took
// that point instead of the corner, and the diamond's piece ran (5, 7), (4, 6), the point; one
// point more than the other section's piece along it, it was not found to coincide with it, and
// the difference was refused as not connected. The corner within the tolerance is the cut's
// point now: the difference is the diamond's top right part, 4, and a quadrilateral of 1.25
// between its lower left side and the section's notch (shoelace by hand).
TEST(ModelerBoolean, ACutBesideAPolylinesCornerTakesTheCorner) {
  const double y = 6.000000000000004;
  const std::vector<std::vector<zyrtest::Pt>> outline = {
      {{4.5, 5.5}, {4, y}}, {{6, 5}, {5, 6}},  {{3, 4}, {6, 4}},       {{6, 4}, {6, 5}},
      {{5, 6}, {4.5, 5.5}}, {{5, 1}, {8, 4}, {5, 7}, {4, y}}, {{3, 5}, {2, 4}, {5, 1}}, {{3, 5}, {3, 4}}};
  Fixture f;
  const int section = f.SectionOfLines(outline, "S");
  const int color[3] = {0, 0, 0};
  const int diamond = f.doc.GenerateSection("D", 1, AddRingCurves(f.doc, {{6, 4}, {8, 6}, {6, 8}, {4, 6}}, true), false,
                                            0.0, color, "");
  ASSERT_TRUE(section && diamond) << f.LastError();
  ASSERT_NEAR(f.Area(section), 13.25, 1e-12);
  ASSERT_TRUE(f.doc.SubtractSection(diamond, section)) << f.LastError();
  EXPECT_NEAR(f.Area(diamond), 5.25, 1e-12);
  EXPECT_EQ(f.AreaDomains(diamond), 2);
  EXPECT_TRUE(zyrtest::FacetsFillDomains(*f.doc.GetSection(diamond)));
}

// A rectangle and a diamond drawn as one closed curve from the rectangle's corner (6, 6), where
// they touch. The rebuild merges the two sections' points at the corner; the point merge took the
// closed curve's closing point, listed at both its ends, for two points of it apart and refused,
// reporting "This equivalence will make the curve [1] be overlaped in itself" from a union that
// then went on without the merge (in a chain of operations, one the construction refused).
TEST(ModelerBoolean, AClosedCurveTouchingTheOtherAtItsClosingPoint) {
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "keeping the inner curves" : "");
    Fixture f;
    const int color[3] = {0, 0, 0};
    const int diamond = f.doc.GenerateSection("D", 1, AddRingCurves(f.doc, {{6, 6}, {7, 7}, {6, 8}, {5, 7}}, true),
                                              false, 0.0, color, "");
    const int rectangle = f.Section(zyrtest::rectangle(2, 1, 6, 6), "R");
    ASSERT_TRUE(diamond && rectangle);
    ASSERT_TRUE(f.doc.UniteSections(rectangle, diamond, keep)) << f.LastError();
    EXPECT_TRUE(f.handler.texts("Error").empty()) << f.LastError();
    EXPECT_NEAR(f.Area(rectangle), 22.0, 1e-12);
    int atCorner = 0;
    for (const auto& p : f.doc.points) atCorner += p.second->x == 6 && p.second->y == 6;
    EXPECT_EQ(atCorner, 1);
  }
}

// Two circles of 100 chords united keeping the inner curves, then with a third circle over both
// and the lens between them: the union, the intersection and the difference, against areas by
// convex clipping (every ring convex, the lens too). The union was refused before.
TEST(ModelerBoolean, TwoCirclesUnitedKeepingTheirInnerCurvesThenWithAThird) {
  const Ring a = zyrtest::circle(0, 0, 100, 100), b = zyrtest::circle(60, 10, 80, 100);
  const Ring c = zyrtest::circle(30, -20, 50, 100);
  const auto area = [](const Ring& r) { return std::fabs(zyrtest::integrate({r}).area); };
  const double x = area(a) + area(b) - area(clipByConvex(a, b));
  const double xc = area(clipByConvex(a, c)) + area(clipByConvex(b, c)) - area(clipByConvex(clipByConvex(a, b), c));
  const double want[3] = {x + area(c) - xc, xc, x - xc};
  for (int op = 0; op < 3; ++op) {
    SCOPED_TRACE(op);
    Fixture f;
    const int first = unitedKeepingInnerCurves(f, a, b, "X");
    const int third = f.Section(c, "C");
    ASSERT_TRUE(first && third);
    ASSERT_TRUE(run(f.doc, Op(op), first, third)) << f.LastError();
    EXPECT_NEAR(f.Area(first), want[op], 1e-9 * want[op]);
    EXPECT_TRUE(zyrtest::FacetsFillDomains(*f.doc.GetSection(first)));
  }
}

// A square drawn as one polyline with a vertex in the middle of its bottom side, and a 2 x 2
// square drawn as one polyline along the middle of that side, below it or inside it: the
// square's vertex lies inside a side of the other, or at the other's closing point between two
// sides in line. Both curves are cut there, the stretch they share is kept once, and the
// areas are those worked by hand.
TEST(ModelerBoolean, PolylinesSharingAStretchThroughAVertexOfEither) {
  using zyrtest::Pt;
  const std::vector<Pt> square = {{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}};
  struct Case {
    const char* name;
    std::vector<Pt> other;
    double united, common, difference;  // a common or difference of 0: refused, no common area
  };
  const Case cases[] = {
      {"below, the vertex inside its top", {{1, 0}, {1, -2}, {3, -2}, {3, 0}, {1, 0}}, 20.0, 0.0, 0.0},
      {"below, the vertex at its closing point", {{2, 0}, {1, 0}, {1, -2}, {3, -2}, {3, 0}, {2, 0}}, 20.0, 0.0, 0.0},
      {"inside, the vertex inside its bottom", {{1, 0}, {3, 0}, {3, 2}, {1, 2}, {1, 0}}, 16.0, 4.0, 12.0},
      {"inside, the vertex at its closing point", {{2, 0}, {3, 0}, {3, 2}, {1, 2}, {1, 0}, {2, 0}}, 16.0, 4.0, 12.0},
  };
  for (const Case& c : cases) {
    for (int op = 0; op < 3; ++op) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(op);
      const double want = op == 0 ? c.united : op == 1 ? c.common : c.difference;
      Fixture f;
      const int a = f.SectionOfLines({square}, "A"), b = f.SectionOfLines({c.other}, "B");
      ASSERT_TRUE(a && b);
      if (want == 0.0) {
        EXPECT_FALSE(run(f.doc, Op(op), a, b));
        EXPECT_EQ(f.LastError().rfind("Two selected sections do not have the common area.", 0), 0u) << f.LastError();
        continue;
      }
      ASSERT_TRUE(run(f.doc, Op(op), a, b)) << f.LastError();
      EXPECT_NEAR(f.Area(a), want, 1e-12);
      EXPECT_EQ(f.AreaDomains(a), 1);
      EXPECT_TRUE(zyrtest::FacetsFillDomains(*f.doc.GetSection(a)));
    }
  }
}

namespace {

// The free curves made by one drawing command (or several), generated into a section.
template <class Draw>
int sectionOfDrawing(Fixture& f, const std::string& name, Draw&& draw) {
  const int last = f.doc.curves.empty() ? 0 : f.doc.curves.rbegin()->first;
  draw(f.doc);
  std::vector<int> ids;
  for (const auto& c : f.doc.curves)
    if (c.first > last) ids.push_back(c.first);
  const int color[3] = {0, 0, 0};
  return f.doc.GenerateSection(name, 1, ids, false, 0.0, color, "");
}

}  // namespace

// Squares against circles and half discs drawn with the circle, arc and line commands: a
// circle of twelve chords touching a square from outside or inside at a vertex, a circle whose
// chord lies along a side, and a half disc whose chord runs along a square's side. Areas from
// the chords: a regular n-gon of circumradius r has n r^2 sin(360/n) / 2. A refusal is the
// no-common-area text and leaves the model as it was; one undo step puts back each result.
TEST(ModelerBoolean, SquaresAgainstCirclesAndArcsDrawnByTheCommands) {
  const double r15 = 1.0 / std::cos(M_PI / 12.0), onChord = 3.0 * r15 * r15;  // a chord on x = 1
  struct Case {
    const char* name;
    double x0, y0, x1, y1;  // the square
    bool half;              // a half disc of radius 2 over (-2, 0)-(2, 0), else a circle about the origin
    double r, start;        // the circle, in steps of 30 degrees
    double united, common, difference;  // 0: refused
    int unitedDomains;
  };
  // The no-common-area refusal; a square taken wholly from the half disc leaves no curve to build.
  const std::string noCommonArea = "Two selected sections do not have the common area.";
  const std::string nothingLeft = "Cannot construct a closed outer loop of the plane section.";
  const Case cases[] = {
      {"a circle touching from outside at a vertex", 1, -1, 3, 1, false, 1.0, 0.0, 7.0, 0.0, 0.0, 2},
      {"a circle inside touching at a vertex", -3, -2, 1, 2, false, 1.0, 0.0, 16.0, 3.0, 13.0, 1},
      {"a circle inside with a chord along the side", -3, -2, 1, 2, false, r15, 15.0, 16.0, onChord, 16.0 - onChord,
       1},
      {"a circle outside with a chord along the side", 1, -1, 3, 1, false, r15, 15.0, 4.0 + onChord, 0.0, 0.0, 1},
      {"a square on the chord inside a half disc", -1, 0, 1, 1, true, 2.0, 0.0, 6.0, 2.0, 0.0, 1},
      {"a square on the chord below a half disc", -1, -1, 1, 0, true, 2.0, 0.0, 8.0, 0.0, 0.0, 1},
  };
  for (const Case& c : cases) {
    for (int op = 0; op < 3; ++op) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(op);
      Fixture f;
      const int square = sectionOfDrawing(f, "S", [&](Section_Modeler& doc) {
        const double p1[2] = {c.x0, c.y0}, p2[2] = {c.x1, c.y1};
        doc.CreateRectangle(p1, p2, 1, 0.0);
      });
      const int round = sectionOfDrawing(f, "C", [&](Section_Modeler& doc) {
        const double centre[2] = {0.0, 0.0}, left[2] = {-2.0, 0.0}, right[2] = {2.0, 0.0};
        if (c.half) {
          doc.CreateArc(centre, 2.0, 180.0, 30.0, 1, 0.0, 0.0);
          doc.CreateLine(left, right, 1, 0.0);
        } else {
          doc.CreateCircle(centre, c.r, 30.0, 1, 0.0, c.start);
        }
      });
      ASSERT_TRUE(square && round) << f.LastError();
      const double want = op == 0 ? c.united : op == 1 ? c.common : c.difference;
      const std::string before = DumpModeller(f.doc);
      if (want == 0.0) {
        EXPECT_FALSE(run(f.doc, Op(op), square, round));
        const std::string& refusal = c.half && c.y0 == 0.0 ? nothingLeft : noCommonArea;
        EXPECT_EQ(f.LastError().rfind(refusal, 0), 0u) << f.LastError();
        EXPECT_EQ(DumpModeller(f.doc), before);
        continue;
      }
      ASSERT_TRUE(run(f.doc, Op(op), square, round)) << f.LastError();
      EXPECT_NEAR(f.Area(square), want, 1e-12);
      if (op == 0) {
        EXPECT_EQ(f.AreaDomains(square), c.unitedDomains);
      }
      EXPECT_TRUE(zyrtest::FacetsFillDomains(*f.doc.GetSection(square)));
      EXPECT_EQ(f.doc.GetSection(round), nullptr);
      ASSERT_TRUE(f.doc.Undo(false));
      EXPECT_EQ(DumpModeller(f.doc), before);
    }
  }
}

namespace {

// The rings of a section's area domains, as the scan-beam clipper takes them.
zyrtest::ClipPolygon clipPolygonOf(const ::Section& s) {
  zyrtest::ClipPolygon p;
  for (const auto& d : s.domains) {
    if (!d.second->active) continue;
    for (const int id : d.second->loop_ids) {
      const ::Section::Loop* loop = s.GetLoop(id);
      if (!loop) continue;
      Ring ring;
      for (const int e : loop->edge_ids) {
        const ::Section::Edge* edge = s.GetEdge(std::abs(e));
        for (size_t k = 0; edge && k + 1 < edge->vertex_ids.size(); ++k) {
          const ::Section::Vertex* v = s.GetVertex(edge->vertex_ids[k]);
          ring.push_back({v->x, v->y});
        }
      }
      (loop->kind == 1 ? p.solids : p.holes).push_back(ring);
    }
  }
  return p;
}

// A random circle, ring of two circles, half disc, stadium or rectangle drawn with the
// commands, a few units across near the origin.
void drawRandomRound(Section_Modeler& doc, std::mt19937& rng) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double c[2] = {(unit(rng) - 0.5) * 8, (unit(rng) - 0.5) * 8}, r = 1 + 4 * unit(rng);
  const double steps[] = {5, 10, 15, 22.5, 30, 45, 7.3, 12.7};
  const double step = steps[rng() % 8], start = 360 * unit(rng), w = 0.5 + 4 * unit(rng), h = 0.5 + 4 * unit(rng);
  switch (rng() % 5) {
    case 0: doc.CreateCircle(c, r, step, 1, 0.0, start); break;
    case 1:
      doc.CreateCircle(c, r, step, 1, 0.0, start);
      doc.CreateCircle(c, r / 2, step, 1, 0.0, start + 7);
      break;
    case 2: {
      const double a = start * M_PI / 180, p[2] = {c[0] + r * std::cos(a), c[1] + r * std::sin(a)};
      const double q[2] = {2 * c[0] - p[0], 2 * c[1] - p[1]};
      doc.CreateArc(c, r, 180.0, step, 1, 0.0, start);
      doc.CreateLine(q, p, 1, 0.0);
      break;
    }
    case 3: {
      const double left[2] = {c[0] - w, c[1]}, right[2] = {c[0] + w, c[1]};
      const double a[2] = {c[0] + w, c[1] + r}, b[2] = {c[0] - w, c[1] + r};
      const double d[2] = {c[0] - w, c[1] - r}, e[2] = {c[0] + w, c[1] - r};
      doc.CreateArc(right, r, 180.0, step, 1, 0.0, -90.0);
      doc.CreateArc(left, r, 180.0, step, 1, 0.0, 90.0);
      doc.CreateLine(a, b, 1, 0.0);
      doc.CreateLine(d, e, 1, 0.0);
      break;
    }
    default: {
      const double p1[2] = {c[0] - w, c[1] - h}, p2[2] = {c[0] + w, c[1] + h};
      doc.CreateRectangle(p1, p2, 1, 0.0);
    }
  }
}

}  // namespace

// Twenty Booleans in a row on one section, each with a fresh circle, ring, half disc, stadium
// or rectangle drawn with the commands (tolerance 1e-6, so that no two features meet within
// it): each result has the scan-beam clipper's area and counts of outlines and holes for the
// rings the two sections held, its facets fill its domains, and undo and redo give back each
// step exactly. Where nothing is shared or nothing is left, the refusal changes nothing.
TEST(ModelerBoolean, ChainsOfOperationsWithCirclesAndArcsAgreeWithTheClipper) {
  std::mt19937 rng(2027);
  int done = 0;
  for (int chain = 0; chain < 4; ++chain) {
    zyrtest::RecordingMessageHandler handler;
    Section_Modeler doc(1e-6, handler);
    const int color[3] = {0, 0, 0};
    const auto generate = [&](const std::string& name, auto&& draw) {
      const int last = doc.curves.empty() ? 0 : doc.curves.rbegin()->first;
      draw();
      std::vector<int> ids;
      for (const auto& c : doc.curves)
        if (c.first > last && c.second->section_id == 0) ids.push_back(c.first);
      return doc.GenerateSection(name, 1, ids, false, 0.0, color, "");
    };
    const int a = generate("A", [&] {
      const double centre[2] = {0.0, 0.0};
      doc.CreateCircle(centre, 6.0, 10.0, 1, 0.0, 5.0);
    });
    ASSERT_NE(a, 0);
    for (int step = 0; step < 20; ++step) {
      SCOPED_TRACE(::testing::Message() << "chain " << chain << " step " << step);
      const int b = generate("B", [&] { drawRandomRound(doc, rng); });
      ASSERT_NE(b, 0);
      const Op op = Op(rng() % 3);
      static const kpc_op kOps[3] = {kpc_op_union, kpc_op_intersection, kpc_op_difference};
      const zyrtest::ClipPolygon pa = clipPolygonOf(*doc.GetSection(a)), pb = clipPolygonOf(*doc.GetSection(b));
      const zyrtest::ClipResult want = zyrtest::ScanBeamClip(kOps[op], pa, pb);
      const double common = zyrtest::ScanBeamClip(kpc_op_intersection, pa, pb).area;
      const std::string before = DumpModeller(doc);
      if (op != kUnite && (common < 1e-9 || want.area < 1e-9)) {
        EXPECT_FALSE(run(doc, op, a, b));
        const auto errors = handler.texts("Error");
        ASSERT_FALSE(errors.empty());
        EXPECT_TRUE(errors.back().rfind("Two selected sections do not have the common area.", 0) == 0 ||
                    errors.back().rfind("Cannot construct a closed outer loop", 0) == 0)
            << errors.back();
        EXPECT_EQ(DumpModeller(doc), before);
        continue;
      }
      ASSERT_TRUE(zyrtest::UndoRedoRoundTrip(doc, [&] { return run(doc, op, a, b); })) << handler.texts("Error").back();
      ++done;
      const ::Section& s = *doc.GetSection(a);
      const auto [area, islands, holes] = tallyDomains(s);
      EXPECT_NEAR(area, want.area, 1e-9 * (1 + want.area));
      EXPECT_EQ(islands, want.outers);
      EXPECT_EQ(holes, want.holes);
      EXPECT_TRUE(zyrtest::FacetsFillDomains(s));
      EXPECT_EQ(doc.GetSection(b), nullptr);
    }
  }
  EXPECT_GT(done, 40);
}
