// Curve chaining against a plain reference chaining on shuffled, partly reversed paths and
// rings with branches; duplicate deletion on the listed cases and against a pairwise
// reference search; separation of shared points; the selection filters, the whole-loop
// checks, name keys and the invalidation of section properties.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/support/ModellerSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddPoint;
using zyrtest::DumpModeller;

namespace {

// ---- Reference chaining: the rules applied by rescanning the list ----

void referenceChain(const Section_Modeler& doc, const std::vector<int>& ids, std::vector<int>& chain,
                    std::vector<int>& rest) {
  chain.clear();
  rest.clear();
  for (const int id : ids)
    if (!doc.GetCurve(id)) return;
  auto F = [&](int id) { return doc.GetCurve(id)->point_ids.front(); };
  auto L = [&](int id) { return doc.GetCurve(id)->point_ids.back(); };
  if (ids.size() == 1) {
    chain = ids;
    return;
  }
  if (ids.size() == 2) {
    const int a = ids[0], b = ids[1];
    if (L(a) == F(b))
      chain = {a, b};
    else if (F(a) == L(b))
      chain = {b, a};
    else if (F(a) == F(b))
      chain = {-a, b};
    else if (L(a) == L(b))
      chain = {a, -b};
    else
      chain = {a}, rest = {b};
    return;
  }
  auto endOfOther = [&](int p, int self) {
    for (const int o : ids)
      if (o != self && (F(o) == p || L(o) == p)) return true;
    return false;
  };
  int start = 0, sp = 0, ep = 0;
  for (const int id : ids)
    if (!start && !endOfOther(F(id), id)) start = id, sp = F(id), ep = L(id);
  if (!start)
    for (const int id : ids)
      if (!start && !endOfOther(L(id), id)) start = -id, sp = L(id), ep = F(id);
  if (!start) start = ids[0], sp = F(ids[0]), ep = L(ids[0]);
  chain = {start};
  auto inChain = [&](int id) {
    return std::find(chain.begin(), chain.end(), id) != chain.end() ||
           std::find(chain.begin(), chain.end(), -id) != chain.end();
  };
  for (bool attached = true; attached;) {
    attached = false;
    for (const int id : ids) {
      if (inChain(id)) continue;
      attached = true;
      if (ep == F(id))
        chain.push_back(id), ep = L(id);
      else if (sp == L(id))
        chain.insert(chain.begin(), id), sp = F(id);
      else if (sp == F(id))
        chain.insert(chain.begin(), -id), sp = L(id);
      else if (ep == L(id))
        chain.push_back(-id), ep = F(id);
      else
        attached = false;
      if (attached) break;
    }
  }
  for (const int id : ids)
    if (!inChain(id)) rest.push_back(id);
}

// ---- Reference duplicate search: every pair, as the rules read, with loop curves kept ----

bool refHalf(const Section_Modeler& doc, const Curve& c, double out[2]) {
  double len = 0;
  for (size_t i = 0; i < c.point_ids.size(); ++i)
    if (!doc.GetPoint(c.point_ids[i])) return false;
  auto P = [&](size_t i) { return doc.GetPoint(c.point_ids[i]); };
  for (size_t i = 0; i + 1 < c.point_ids.size(); ++i) len += std::hypot(P(i + 1)->x - P(i)->x, P(i + 1)->y - P(i)->y);
  double h = len * 0.5;
  for (size_t i = 0; i + 1 < c.point_ids.size(); ++i) {
    const double s = std::hypot(P(i + 1)->x - P(i)->x, P(i + 1)->y - P(i)->y);
    if (s > h || std::fabs(s - h) < doc.tolerance) {
      out[0] = P(i)->x + h / s * (P(i + 1)->x - P(i)->x);
      out[1] = P(i)->y + h / s * (P(i + 1)->y - P(i)->y);
      return true;
    }
    h -= s;
  }
  return false;
}

// The curve ids DeleteDuplicateCurves should delete, in marking order.
std::vector<int> referenceDuplicates(const Section_Modeler& doc) {
  const double T = doc.tolerance;
  std::vector<int> obsolete;
  auto isObsolete = [&](int id) { return std::find(obsolete.begin(), obsolete.end(), id) != obsolete.end(); };
  auto mark = [&](const Curve* c) {
    if (c->closed_loop_ids.empty() && !isObsolete(c->id)) obsolete.push_back(c->id);
  };
  auto d = [](const Point* a, const Point* b) { return std::hypot(a->x - b->x, a->y - b->y); };
  for (const auto& ea : doc.curves) {
    const Curve* a = ea.second;
    if (a->section_id != 0 || isObsolete(a->id)) continue;
    if (a->point_ids.size() < 2 || !doc.GetPoint(a->point_ids.front()) || !doc.GetPoint(a->point_ids.back())) {
      mark(a);
      continue;
    }
    const Point* af = doc.GetPoint(a->point_ids.front());
    const Point* al = doc.GetPoint(a->point_ids.back());
    for (const auto& eb : doc.curves) {
      const Curve* b = eb.second;
      if (b == a || b->section_id != 0 || isObsolete(b->id) || b->point_ids.size() != a->point_ids.size()) continue;
      const Point* bf = doc.GetPoint(b->point_ids.front());
      const Point* bl = doc.GetPoint(b->point_ids.back());
      if (!bf || !bl) {
        mark(b);
        continue;
      }
      if (!((d(af, bf) < T && d(al, bl) < T) || (d(af, bl) < T && d(al, bf) < T))) continue;
      if (a->point_ids.size() == 2) {
        mark(b);
        continue;
      }
      double ha[2], hb[2];
      if (!refHalf(doc, *a, ha)) {
        mark(a);
        continue;
      }
      if (!refHalf(doc, *b, hb)) {
        mark(b);
        continue;
      }
      if (std::hypot(ha[0] - hb[0], ha[1] - hb[1]) < T) mark(b);
    }
  }
  return obsolete;
}

std::vector<int> curveIds(const Section_Modeler& doc) {
  std::vector<int> out;
  for (const auto& e : doc.curves) out.push_back(e.first);
  return out;
}

// A three-point arc-like curve from a to b bulging by h to the left.
int addBent(Section_Modeler& doc, double ax, double ay, double bx, double by, double h) {
  const int a = AddPoint(doc, ax, ay)->id;
  const double mx = (ax + bx) / 2, my = (ay + by) / 2, len = std::hypot(bx - ax, by - ay);
  const int m = AddPoint(doc, mx - h * (by - ay) / len, my + h * (bx - ax) / len)->id;
  const int b = AddPoint(doc, bx, by)->id;
  return AddCurve(doc, {a, m, b})->id;
}

}  // namespace

TEST(ModelerChain, ListedCases) {
  Section_Modeler doc(0.001);
  for (int i = 0; i < 8; ++i) AddPoint(doc, i, 0);
  const int a = AddCurve(doc, {1, 2})->id;  // 1
  const int b = AddCurve(doc, {2, 3})->id;  // 2
  const int c = AddCurve(doc, {4, 3})->id;  // 3, against the path
  const int free = AddCurve(doc, {6, 7})->id;
  std::vector<int> chain, rest;

  doc.ChainCurves({a}, chain, rest);
  EXPECT_EQ(chain, std::vector<int>{a});
  EXPECT_TRUE(rest.empty());
  doc.ChainCurves({a, free}, chain, rest);
  EXPECT_EQ(chain, std::vector<int>{a});
  EXPECT_EQ(rest, std::vector<int>{free});
  doc.ChainCurves({b, a}, chain, rest);
  EXPECT_EQ(chain, (std::vector<int>{a, b}));
  doc.ChainCurves({b, c}, chain, rest);
  EXPECT_EQ(chain, (std::vector<int>{b, -c}));

  // Middle, last, first: starts at the first listed curve whose first point is free (c, at
  // point 4) and runs from there.
  doc.ChainCurves({b, c, a}, chain, rest);
  EXPECT_EQ(chain, (std::vector<int>{c, -b, -a}));
  EXPECT_TRUE(rest.empty());

  // A ring starts with the first listed curve forwards and takes every curve.
  const int d = AddCurve(doc, {4, 1})->id;
  doc.ChainCurves({c, a, d, b}, chain, rest);
  EXPECT_EQ(chain, (std::vector<int>{-b, -a, -d, c}));
  EXPECT_TRUE(rest.empty());

  // A branch off an inner joint lands in the rest.
  const int branch = AddCurve(doc, {2, 8})->id;
  doc.ChainCurves({a, b, branch, c}, chain, rest);
  EXPECT_EQ(chain, (std::vector<int>{a, b, -c}));
  EXPECT_EQ(rest, std::vector<int>{branch});

  // An id that names no curve leaves both lists empty.
  doc.ChainCurves({a, 99, b}, chain, rest);
  EXPECT_TRUE(chain.empty());
  EXPECT_TRUE(rest.empty());
}

TEST(ModelerChain, MatchesTheReferenceOnShuffledPathsAndRings) {
  std::mt19937 rng(11);
  for (int trial = 0; trial < 300; ++trial) {
    Section_Modeler doc(0.001);
    std::vector<int> ids;
    int nextPoint = 0;
    auto point = [&] {
      ++nextPoint;
      return AddPoint(doc, nextPoint, trial)->id;
    };
    auto add = [&](int p, int q) {
      // Partly reversed, some with an inner point.
      std::vector<int> pts = rng() % 3 ? std::vector<int>{p, q} : std::vector<int>{p, point(), q};
      if (rng() % 2) std::reverse(pts.begin(), pts.end());
      ids.push_back(AddCurve(doc, pts)->id);
    };
    const int pieces = 1 + int(rng() % 4);
    std::vector<int> joints;
    for (int piece = 0; piece < pieces; ++piece) {
      const int len = 1 + int(rng() % 8);
      const bool ring = len > 2 && rng() % 3 == 0;
      const int first = point();
      int at = first;
      for (int k = 0; k < len; ++k) {
        const int next = ring && k == len - 1 ? first : point();
        add(at, next);
        joints.push_back(at);
        at = next;
      }
    }
    // Branches off joints, and now and then a curve between two joints.
    for (int k = int(rng() % 3); k > 0; --k) add(joints[rng() % joints.size()], point());
    if (rng() % 4 == 0) add(joints[rng() % joints.size()], joints[rng() % joints.size()]);
    // Now and then a curve listed twice: one curve, chained once.
    if (rng() % 8 == 0) ids.push_back(ids[rng() % ids.size()]);
    std::shuffle(ids.begin(), ids.end(), rng);
    std::vector<int> chain, rest, refChain, refRest;
    doc.ChainCurves(ids, chain, rest);
    referenceChain(doc, ids, refChain, refRest);
    ASSERT_EQ(chain, refChain) << "trial " << trial;
    ASSERT_EQ(rest, refRest) << "trial " << trial;
    // The chain is connected in travel order.
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
      const Curve* x = doc.GetCurve(std::abs(chain[i]));
      const Curve* y = doc.GetCurve(std::abs(chain[i + 1]));
      const int xEnd = chain[i] > 0 ? x->point_ids.back() : x->point_ids.front();
      const int yStart = chain[i + 1] > 0 ? y->point_ids.front() : y->point_ids.back();
      ASSERT_EQ(xEnd, yStart) << "trial " << trial;
    }
  }
}

TEST(ModelerDuplicates, StraightCurvesAndArcs) {
  zyrtest::RecordingMessageHandler rec;
  Section_Modeler doc(0.01, rec);
  for (int i = 0; i < 6; ++i) AddPoint(doc, i, 0);
  AddPoint(doc, 0.001, 0.002);  // 7, within the tolerance of point 1
  for (int i = 0; i < 2; ++i) AddCurve(doc, {5, 6});
  AddCurve(doc, {1, 2});                  // 3
  for (int i = 0; i < 3; ++i) AddCurve(doc, {3, 4});
  AddCurve(doc, {2, 7});                  // 7: curve 3 reversed, over a nearby point
  doc.BeginUndoStep();
  doc.DeleteDuplicateCurves();
  EXPECT_EQ(curveIds(doc), (std::vector<int>{1, 3, 4}));
  // (The first two and 4..6 duplicate each other too.)
  EXPECT_EQ(rec.texts("Print"), std::vector<std::string>{"4 duplicate curves are deleted."});
  // The deleted curves can be undone; their points stayed.
  EXPECT_EQ(doc.points.size(), 7u);
  ASSERT_TRUE(doc.Undo(false));
  EXPECT_EQ(doc.curves.size(), 7u);

  Section_Modeler two(0.01, rec);
  rec.clear();
  AddPoint(two, 0, 0);
  AddPoint(two, 1, 1);
  for (int i = 0; i < 2; ++i) AddCurve(two, {});  // ids 1, 2 with no points
  AddCurve(two, {1, 2});                           // 3
  for (int i = 0; i < 3; ++i) AddCurve(two, {});
  AddCurve(two, {2, 1});                           // 7
  for (const int id : {1, 2, 4, 5, 6}) two.DeleteEntity<Curve>(id);
  two.BeginUndoStep();
  two.DeleteDuplicateCurves();
  EXPECT_EQ(curveIds(two), std::vector<int>{3});
  EXPECT_EQ(rec.texts("Print"), std::vector<std::string>{"1 duplicate curve is deleted."});

  // Arcs with the same ends bulging to opposite sides differ; equal arcs run either way match.
  Section_Modeler arcs(0.01, rec);
  rec.clear();
  const int up = addBent(arcs, 0, 0, 4, 0, 1);
  const int down = addBent(arcs, 0, 0, 4, 0, -1);
  const int upBack = addBent(arcs, 4, 0, 0, 0, -1);
  arcs.BeginUndoStep();
  arcs.DeleteDuplicateCurves();
  EXPECT_EQ(curveIds(arcs), (std::vector<int>{up, down}));
  EXPECT_EQ(arcs.GetCurve(upBack), nullptr);
}

TEST(ModelerDuplicates, SectionAndLoopCurves) {
  Section_Modeler doc(0.01);
  AddPoint(doc, 0, 0);
  AddPoint(doc, 1, 0);
  for (int i = 0; i < 5; ++i) AddCurve(doc, {1, 2});
  // Curves of a section are never deleted and never the kept one.
  doc.GetCurve(1)->section_id = 4;
  // Mended: a curve of a registered closed loop is never deleted as a duplicate; it may be
  // the kept one, and a free curve before it that it duplicates goes.
  doc.GetCurve(3)->closed_loop_ids = {1};
  doc.GetCurve(5)->closed_loop_ids = {2};
  doc.BeginUndoStep();
  doc.DeleteDuplicateCurves();
  EXPECT_EQ(curveIds(doc), (std::vector<int>{1, 3, 5}));
}

TEST(ModelerDuplicates, MatchTheReferenceSearch) {
  // Random curves over a lattice of points with jitter below the tolerance, copies run either
  // way, section and loop curves, curves with points that name nothing.
  std::mt19937 rng(5);
  for (int trial = 0; trial < 40; ++trial) {
    Section_Modeler doc(0.1);
    std::uniform_int_distribution<int> lattice(0, 6);
    std::uniform_real_distribution<double> jitter(-0.03, 0.03);
    auto pointNear = [&](int x, int y) { return AddPoint(doc, x + jitter(rng), y + jitter(rng))->id; };
    for (int k = 0; k < 60; ++k) {
      const int x0 = lattice(rng), y0 = lattice(rng), x1 = lattice(rng), y1 = lattice(rng);
      std::vector<int> pts{pointNear(x0, y0)};
      const int inner = int(rng() % 3);
      for (int m = 1; m <= inner; ++m)
        pts.push_back(pointNear(x0 + (x1 - x0) * m / (inner + 1), y0 + (y1 - y0) * m / (inner + 1) + int(rng() % 2)));
      pts.push_back(pointNear(x1, y1));
      if (rng() % 2) std::reverse(pts.begin(), pts.end());
      if (rng() % 25 == 0) pts[rng() % pts.size()] = 100000 + k;  // a point that does not exist
      Curve* c = AddCurve(doc, pts);
      if (rng() % 10 == 0) c->section_id = 1;
      if (rng() % 8 == 0) c->closed_loop_ids = {1};
    }
    // Copies of some curves, forwards or backwards, over fresh points nearby.
    std::vector<int> base = curveIds(doc);
    for (int k = 0; k < 30; ++k) {
      const Curve* c = doc.GetCurve(base[rng() % base.size()]);
      std::vector<int> pts;
      for (const int p : c->point_ids) {
        const Point* q = doc.GetPoint(p);
        pts.push_back(q ? AddPoint(doc, q->x + jitter(rng) / 3, q->y + jitter(rng) / 3)->id : p);
      }
      if (rng() % 2) std::reverse(pts.begin(), pts.end());
      AddCurve(doc, pts);
    }
    const std::vector<int> expected = referenceDuplicates(doc);
    const std::vector<int> all = curveIds(doc);
    std::set<int> remaining(all.begin(), all.end());
    for (const int id : expected) remaining.erase(id);
    const std::string before = DumpModeller(doc);
    doc.BeginUndoStep();
    doc.DeleteDuplicateCurves();
    const std::vector<int> left = curveIds(doc);
    ASSERT_EQ(std::set<int>(left.begin(), left.end()), remaining) << "trial " << trial;
    EXPECT_EQ(doc.GetCurrentUndoStep()->old_curves.size(), expected.size());
    ASSERT_TRUE(doc.Undo(false));
    EXPECT_EQ(DumpModeller(doc), before);
  }
}

TEST(ModelerDuplicates, WithinAList) {
  zyrtest::RecordingMessageHandler rec;
  Section_Modeler doc(0.01, rec);
  AddPoint(doc, 0, 0);
  AddPoint(doc, 1, 0);
  for (int i = 0; i < 6; ++i) AddCurve(doc, {1, 2});
  doc.GetCurve(2)->section_id = 3;
  doc.BeginUndoStep();
  // The first in list order of a set of duplicates remains; curves outside the list stay.
  doc.DeleteDuplicateCurvesOf({5, 3, 2, 6, 42, 5});
  EXPECT_EQ(curveIds(doc), (std::vector<int>{1, 2, 4, 5}));
  EXPECT_EQ(rec.texts("Print"), std::vector<std::string>{"2 duplicate curves are deleted."});
  EXPECT_EQ(doc.GetCurve(5)->mark, 1);

  // Mended: a curve of a registered closed loop is never deleted; as the kept curve it takes
  // its free duplicates with it, even one listed before it.
  rec.clear();
  for (int i = 0; i < 2; ++i) AddCurve(doc, {1, 2});  // 7, 8
  doc.GetCurve(7)->closed_loop_ids = {1};
  doc.DeleteDuplicateCurvesOf({8, 7, 5});
  EXPECT_EQ(curveIds(doc), (std::vector<int>{1, 2, 4, 7}));
  EXPECT_EQ(rec.texts("Print"), std::vector<std::string>{"2 duplicate curves are deleted."});
  EXPECT_EQ(doc.GetCurve(7)->mark, 1);
}

TEST(ModelerSeparate, OneCopyServesEveryOutsideCurve) {
  Section_Modeler doc(0.001);
  for (int i = 0; i < 4; ++i) AddPoint(doc, i, i * i);
  const int listed = AddCurve(doc, {1, 2})->id;
  const int out1 = AddCurve(doc, {2, 3})->id;
  const int out2 = AddCurve(doc, {4, 2})->id;
  EXPECT_TRUE(zyrtest::UndoRedoRoundTrip(doc, [&] {
    doc.BeginUndoStep();
    doc.SeparateSharedPoints({listed});
    return true;
  }));
  ASSERT_EQ(doc.points.size(), 5u);
  EXPECT_EQ(doc.GetCurve(out1)->point_ids, (std::vector<int>{5, 3}));
  EXPECT_EQ(doc.GetCurve(out2)->point_ids, (std::vector<int>{4, 5}));
  EXPECT_EQ(doc.GetCurve(listed)->point_ids, (std::vector<int>{1, 2}));
  EXPECT_EQ(doc.GetPoint(5)->x, doc.GetPoint(2)->x);
  EXPECT_EQ(doc.GetPoint(5)->y, doc.GetPoint(2)->y);
  EXPECT_EQ(doc.GetPoint(2)->mark, 5);
  EXPECT_EQ(doc.GetPoint(1)->mark, 0);
  EXPECT_EQ(doc.selected_points, std::vector<int>{5});
  EXPECT_EQ(doc.GetCurvesUsingPoint(2), std::vector<int>{listed});
  EXPECT_EQ(doc.GetCurvesUsingPoint(5), (std::vector<int>{out1, out2}));
}

TEST(ModelerSeparate, ClosedOutsideCurveStaysClosed) {
  // Mended: only the first occurrence was replaced, so a closed outside curve through the
  // shared point opened and still shared it.
  Section_Modeler doc(0.001);
  for (int i = 0; i < 4; ++i) AddPoint(doc, i % 2, i / 2);
  const int listed = AddCurve(doc, {1, 4})->id;
  const int ring = AddCurve(doc, {1, 2, 3, 1})->id;
  doc.BeginUndoStep();
  doc.SeparateSharedPoints({listed});
  EXPECT_EQ(doc.GetCurve(ring)->point_ids, (std::vector<int>{5, 2, 3, 5}));
  EXPECT_EQ(doc.GetCurvesUsingPoint(1), std::vector<int>{listed});
  // A listed closed curve has nothing to separate from itself.
  doc.SeparateSharedPoints({ring});
  EXPECT_EQ(doc.points.size(), 5u);
}

TEST(ModelerFilters, DropAndCheck) {
  Section_Modeler doc(0.001);
  for (int i = 0; i < 9; ++i) AddPoint(doc, i, 0);
  for (int i = 1; i <= 8; ++i) AddCurve(doc, {i, i + 1});
  doc.GetCurve(2)->section_id = 1;
  doc.GetCurve(3)->section_id = 1;
  doc.GetCurve(5)->closed_loop_ids = {1};
  doc.GetCurve(6)->closed_loop_ids = {1};
  doc.GetCurve(7)->closed_loop_ids = {1};
  Closed_Loop loop;
  loop.id = doc.NextClosedLoopId();
  loop.curve_ids = {5, -6, 7};
  doc.AddEntity(loop);
  Section s;
  s.id = doc.NextSectionId();
  s.curve_ids = {2, 3, 77};
  s.properties_valid = true;
  s.centroid_point_id = 9;
  doc.AddEntity(s);

  std::vector<int> ids{1, 2, 3, 4, 99, 5};
  doc.DropSectionCurves(ids);  // two adjacent ones go; an unknown id stays
  EXPECT_EQ(ids, (std::vector<int>{1, 4, 99, 5}));
  doc.DropSectionAndLoopCurves(ids);
  EXPECT_EQ(ids, (std::vector<int>{1, 4, 99}));
  std::vector<int> none;
  doc.DropSectionCurves(none);
  EXPECT_TRUE(none.empty());

  std::vector<int> pts{1, 2, 3, 4, 5, 6, 9, 42};
  doc.DropSectionPoints(pts);  // 2, 3, 4 on section curves; 9 its centroid
  EXPECT_EQ(pts, (std::vector<int>{1, 5, 6, 42}));
  doc.GetSection(1)->properties_valid = false;
  pts = {9, 5, 6, 7, 8, 1};
  doc.DropSectionPoints(pts);
  EXPECT_EQ(pts, (std::vector<int>{9, 5, 6, 7, 8, 1}));
  doc.DropSectionAndLoopPoints(pts);  // 5..8 on the loop's curves
  EXPECT_EQ(pts, (std::vector<int>{9, 1}));

  EXPECT_TRUE(doc.CheckWholeClosedLoopCurves({}));
  EXPECT_FALSE(doc.CheckWholeClosedLoopCurves({1, 6}));
  EXPECT_TRUE(doc.CheckWholeClosedLoopCurves({7, 1, 5, 6}));
  EXPECT_TRUE(doc.CheckWholeClosedLoopCurves({1, 4, 42}));

  EXPECT_TRUE(doc.CheckWholeClosedLoopPoints({}));
  // Per curve: a loop curve with one listed point needs all of its points listed.
  EXPECT_TRUE(doc.CheckWholeClosedLoopPoints({1, 2, 9}));
  EXPECT_FALSE(doc.CheckWholeClosedLoopPoints({8}));
  EXPECT_FALSE(doc.CheckWholeClosedLoopPoints({5, 6, 7}));
  EXPECT_TRUE(doc.CheckWholeClosedLoopPoints({5, 6, 7, 8}));

  std::string key;
  doc.GetNameKey(" Steel A ", key);
  EXPECT_EQ(key, " Steel A ");
}

TEST(ModelerInvalidate, SectionProperties) {
  Section_Modeler doc(0.001);
  AddPoint(doc, 0, 0);
  AddPoint(doc, 1, 0);
  const int centroidFree = AddPoint(doc, 0.5, 0.5)->id;
  AddCurve(doc, {1, 2});
  Section s;
  s.id = doc.NextSectionId();
  s.properties_valid = true;
  s.area = 12.0;
  s.centroid_point_id = centroidFree;
  Section* sec = doc.AddEntity(s);
  auto* n = new Section::Node;
  n->id = sec->next_node_id++;
  sec->nodes[n->id] = n;

  EXPECT_TRUE(zyrtest::UndoRedoRoundTrip(doc, [&] {
    doc.BeginUndoStep();
    doc.InvalidateSectionProperties(doc.GetSection(1));
    return true;
  }));
  sec = doc.GetSection(1);
  EXPECT_FALSE(sec->properties_valid);
  EXPECT_EQ(sec->area, 12.0);
  EXPECT_EQ(sec->centroid_point_id, 0);
  EXPECT_TRUE(sec->nodes.empty());
  EXPECT_EQ(doc.GetPoint(centroidFree), nullptr);

  // A centroid point that a curve uses stays.
  sec->properties_valid = true;
  sec->centroid_point_id = 2;
  doc.BeginUndoStep();
  doc.InvalidateSectionProperties(sec);
  EXPECT_NE(doc.GetPoint(2), nullptr);
  EXPECT_EQ(doc.GetSection(1)->centroid_point_id, 0);
  doc.InvalidateSectionProperties(nullptr);
}

TEST(ModelerFilters, CurvesOfPointsWithFarIds) {
  // Point ids given by hand far from the counter's, then the counter's range growing over
  // them: the point-to-curves index answers as a scan throughout.
  Section_Modeler doc(0.001);
  auto scan = [&](int p) {
    std::vector<int> out;
    for (const auto& e : doc.curves)
      if (std::find(e.second->point_ids.begin(), e.second->point_ids.end(), p) != e.second->point_ids.end())
        out.push_back(e.first);
    return out;
  };
  const int far[] = {3000, 1 << 30, 700, 5000, 12};
  for (const int id : far) {
    Point p;
    p.id = id;
    p.x = id;
    doc.AddEntity(p);
  }
  AddCurve(doc, {3000, 1 << 30});
  AddCurve(doc, {700, 5000, 12, 3000});
  for (int i = 0; i < 3000; ++i) {
    while (doc.GetPoint(doc.next_point_id)) doc.NextPointId();  // pass over the ids given by hand
    const int a = AddPoint(doc, -i, 1)->id;
    if (i % 3 == 0) AddCurve(doc, {a, 700});
    if (i % 500 == 0) doc.DeleteEntity<Curve>(2);
  }
  for (const int id : far) EXPECT_EQ(doc.GetCurvesUsingPoint(id), scan(id)) << id;
  for (int id = 1; id < 3100; id += 37) EXPECT_EQ(doc.GetCurvesUsingPoint(id), scan(id)) << id;
  doc.SetCurvePointIds(doc.GetCurve(1), {12, 1 << 30});
  EXPECT_EQ(doc.GetCurvesUsingPoint(3000), scan(3000));
  EXPECT_EQ(doc.GetCurvesUsingPoint(12), scan(12));
}
