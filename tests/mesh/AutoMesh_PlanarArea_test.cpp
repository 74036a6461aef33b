// CAutoMesh_PlanarArea end to end: planar areas of known area meshed in every element type on
// both paths, the outlines and counts handed back, the stop question, failures with their
// boxes, and the arrays put back after a stop or a failure.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/mesh/MeshToolFixture.h"
#include "tests/support/PlanarAreas.h"
#include "zyrbase/base/MsgDll.h"
#include "zyrbase/mesh/AutoMesh_PlanarArea.h"
#include "zyrbase/mesh/BaseMeshTool.h"
#include "zyrbase/platform/KeyPoll.h"
#include "zyrbase/platform/MessageBox.h"

using zyrtest::PlanarLines;

namespace {

using meshtooltest::g_boxes;

// What one run hands back.
struct Outcome {
  int answer = 0;
  double minSize = -7.0;
  CArray<int, int> counts;
  std::vector<std::vector<std::pair<double, double>>> outlines;
};

Outcome run(CAutoMesh_PlanarArea& mesher, PlanarLines& lines, const AUTOMESH_ARGUMENTS& args,
            CArray<double, double&>* marks = nullptr, CArray<T_POINT3D, T_POINT3D&>* points = nullptr) {
  Outcome o;
  CArray<double, double&> noMarks;
  CArray<T_POINT3D, T_POINT3D&> noPoints;
  CArray<CMeshOutline*, CMeshOutline*> outlines;
  o.answer = mesher.AutoMesh_PlanarArea(lines, points ? *points : noPoints, args, 0, 0, o.counts, o.minSize,
                                        marks ? *marks : noMarks, outlines);
  for (int i = 0; i < outlines.GetSize(); ++i) {
    o.outlines.emplace_back();
    for (int k = 0; k < outlines[i]->GetSize(); ++k) o.outlines.back().emplace_back((*outlines[i])[k].x, (*outlines[i])[k].y);
  }
  zyrtest::deleteOutlines(outlines);
  return o;
}

bool hasNodeAt(CAutoMesh_PlanarArea& m, double x, double y) {
  for (int i = 0; i < m.AllNodes().GetSize(); ++i)
    if (std::fabs(m.AllNodes()[i].x - x) < 1e-9 && std::fabs(m.AllNodes()[i].y - y) < 1e-9) return true;
  return false;
}

int countType(CAutoMesh_PlanarArea& m, int type) {
  int n = 0;
  for (int j = 0; j < m.AllElems().GetSize(); ++j) n += m.AllElems()[j].nType == type;
  return n;
}

class AutoMeshTest : public meshtooltest::MessageBoxTest {};

// Element type × mesher choice: the path each pair takes and what it answers on the
// 10 × 5 rectangle, whose 30 boundary seeds are even.
struct TypeCase {
  int elemType, mesher;
  const char* name;
};
const TypeCase kTypeCases[] = {
    {2, 2, "triangles, kit"},      {2, 0, "triangles, kit by choice 0"}, {2, 1, "triangles, in-house"},
    {1, 2, "quad-dominant, kit"},  {1, 0, "quad-dominant, in-house"},    {1, 1, "quad-dominant, in-house 1"},
    {0, 2, "quadrilaterals, kit"}, {0, 0, "quadrilaterals, in-house"},   {0, 1, "quadrilaterals, in-house 1"},
};

}  // namespace

TEST_F(AutoMeshTest, TheRectangleMeshesInEveryElementTypeOnBothPaths) {
  for (const TypeCase& c : kTypeCases) {
    SCOPED_TRACE(c.name);
    PlanarLines lines;
    zyrtest::addRectangle(lines, 0, 0, 10, 5, 2.5);
    CAutoMesh_PlanarArea m;
    const Outcome o = run(m, lines, zyrtest::meshArguments(c.elemType, c.mesher, 1.0));
    // The 30 seeds are even and both parities of the rectangle give coarse segments that
    // cross nothing: quadrilaterals only, as asked, on both paths.
    EXPECT_EQ(o.answer, 0);
    if (c.elemType == 0) {
      EXPECT_EQ(countType(m, 5), 0);
    }
    EXPECT_EQ(o.minSize, -7.0);  // written only for answer 1
    EXPECT_NEAR(zyrtest::meshArea(m.AllNodes(), m.AllElems()), 50.0, 1e-9);
    ASSERT_EQ(o.counts.GetSize(), 1);
    EXPECT_EQ(o.counts[0], m.AllElems().GetSize());
    for (int i = 0; i <= 10; ++i) EXPECT_TRUE(hasNodeAt(m, i, 0) && hasNodeAt(m, i, 5)) << i;
    for (int j = 0; j <= 5; ++j) EXPECT_TRUE(hasNodeAt(m, 0, j) && hasNodeAt(m, 10, j)) << j;
    for (int i = 0; i < m.AllNodes().GetSize(); ++i) EXPECT_EQ(m.AllNodes()[i].z, 2.5);
    ASSERT_EQ(o.outlines.size(), 1u);
    const std::set<std::pair<double, double>> corners(o.outlines[0].begin(), o.outlines[0].end());
    EXPECT_EQ(o.outlines[0].size(), 4u);
    EXPECT_EQ(corners, (std::set<std::pair<double, double>>{{0, 0}, {10, 0}, {10, 5}, {0, 5}}));
    if (c.elemType == 2) {
      EXPECT_EQ(countType(m, 9), 0);
    }
    // About 50 unit elements (100 triangles).
    const int unit = c.elemType == 2 ? 2 : 1;
    EXPECT_GE(m.AllElems().GetSize(), 40 * unit);
    EXPECT_LE(m.AllElems().GetSize(), 80 * unit);
  }
}

TEST_F(AutoMeshTest, AnEvenSquareGetsQuadrilateralsOnly) {
  for (int mesher : {2, 0}) {
    SCOPED_TRACE(mesher);
    PlanarLines lines;
    zyrtest::addRectangle(lines, 0, 0, 5, 5);
    CAutoMesh_PlanarArea m;
    const Outcome o = run(m, lines, zyrtest::meshArguments(0, mesher, 2.5));
    EXPECT_EQ(o.answer, 0);
    EXPECT_EQ(countType(m, 5), 0);
    EXPECT_GT(countType(m, 9), 0);
    EXPECT_NEAR(zyrtest::meshArea(m.AllNodes(), m.AllElems()), 25.0, 1e-9);
  }
}

TEST_F(AutoMeshTest, AnOddBoundaryAsksQuadrilateralsOnlyAndGetsAMixedMesh) {
  // A mark of 1.0 keeps the bottom line in one piece: 1 + 5 + 10 + 5 = 21 boundary seeds.
  for (int mesher : {2, 0}) {
    SCOPED_TRACE(mesher);
    PlanarLines lines;
    zyrtest::addRectangle(lines, 0, 0, 10, 5);
    CArray<double, double&> marks;
    for (double v : {1.0, 0.0, 0.0, 0.0}) marks.Add(v);
    CAutoMesh_PlanarArea m;
    const Outcome o = run(m, lines, zyrtest::meshArguments(0, mesher, 1.0), &marks);
    EXPECT_EQ(o.answer, 2);
    EXPECT_NEAR(zyrtest::meshArea(m.AllNodes(), m.AllElems()), 50.0, 1e-9);
    EXPECT_FALSE(hasNodeAt(m, 5, 0));
    EXPECT_GT(countType(m, 5), 0);
  }
}

TEST_F(AutoMeshTest, ALineShorterThanTheElementSizeTurnsTheRunQuadDominant) {
  // The rectangle with its left side cut at y = 0.5 and its top at x = 9.7: the first short
  // line in line order (0.5) gives the minimum size, not the shorter one after it (0.3).
  PlanarLines ordered;
  zyrtest::addPolygon(ordered, {{0, 0.5}, {0, 0}, {10, 0}, {10, 5}, {9.7, 5}, {0, 5}});
  PlanarLines lines(ordered);
  CAutoMesh_PlanarArea m;
  const Outcome o = run(m, ordered, zyrtest::meshArguments(0, 2, 1.0));
  EXPECT_EQ(o.answer, 1);
  EXPECT_NEAR(o.minSize, 0.5, 1e-12);
  EXPECT_NEAR(m.GetMinMeshSize(), 0.5, 1e-12);
  EXPECT_NEAR(zyrtest::meshArea(m.AllNodes(), m.AllElems()), 50.0, 1e-9);

  // Division by count: no change of element type, even with the short lines.
  AUTOMESH_ARGUMENTS byCount = zyrtest::meshArguments(0, 2, 1.0);
  byCount.MeshSize.nMethod = 1;
  byCount.MeshSize.nDivision = 2;
  CAutoMesh_PlanarArea m2;
  const Outcome o2 = run(m2, lines, byCount);
  EXPECT_EQ(o2.answer, 0);
  EXPECT_EQ(o2.minSize, -7.0);
  EXPECT_EQ(countType(m2, 5), 0);
}

TEST_F(AutoMeshTest, AHalfDiscCoversThePolygonThroughItsArcSeeds) {
  const double r = 2.0;
  PlanarLines lines;
  zyrtest::addArc(lines, 0, 0, r, 0.0, std::numbers::pi);
  zyrtest::addLine(lines, -r, 0, r, 0);
  AUTOMESH_ARGUMENTS args = zyrtest::meshArguments(2, 2, 0.3);
  args.MeshSize.nMethod = 1;
  args.MeshSize.nDivision = 16;
  CAutoMesh_PlanarArea m;
  const Outcome o = run(m, lines, args);
  ASSERT_EQ(o.answer, 0);
  // 16 chords of pi/16 each: 16 triangles of area r^2 sin(pi/16) / 2 about the centre.
  EXPECT_NEAR(zyrtest::meshArea(m.AllNodes(), m.AllElems()), 8 * r * r * std::sin(std::numbers::pi / 16), 1e-9);
  for (int k = 0; k <= 16; ++k) {
    const double a = std::numbers::pi * k / 16;
    EXPECT_TRUE(hasNodeAt(m, r * std::cos(a), r * std::sin(a))) << k;
  }
}

// One division a line: the triangle's wire is its three corners, closed, and its outline is
// handed back all the same.
TEST_F(AutoMeshTest, ATriangleOfOneSegmentALineHandsBackItsThreeCorners) {
  PlanarLines lines;
  zyrtest::addPolygon(lines, {{0, 0}, {4, 0}, {0, 3}});
  AUTOMESH_ARGUMENTS args = zyrtest::meshArguments(2, 2, 1.0);
  args.MeshSize.nMethod = 1;
  args.MeshSize.nDivision = 1;
  CAutoMesh_PlanarArea m;
  const Outcome o = run(m, lines, args);
  ASSERT_EQ(o.answer, 0);
  EXPECT_NEAR(zyrtest::meshArea(m.AllNodes(), m.AllElems()), 6.0, 1e-9);
  ASSERT_EQ(o.outlines.size(), 1u);
  const std::set<std::pair<double, double>> corners(o.outlines[0].begin(), o.outlines[0].end());
  EXPECT_EQ(o.outlines[0].size(), 3u);
  EXPECT_EQ(corners, (std::set<std::pair<double, double>>{{0, 0}, {4, 0}, {0, 3}}));
}

TEST_F(AutoMeshTest, TwoRectanglesSharingAnEdgeMergeToTheirDistinctPositions) {
  PlanarLines lines;
  zyrtest::addPolygon(lines, {{0, 0}, {10, 0}, {10, 5}, {0, 5}});
  zyrtest::addLine(lines, 10, 0, 20, 0);
  zyrtest::addLine(lines, 20, 0, 20, 5);
  zyrtest::addLine(lines, 20, 5, 10, 5);
  CAutoMesh_PlanarArea m;
  const Outcome o = run(m, lines, zyrtest::meshArguments(1, 2, 1.0));
  ASSERT_EQ(o.answer, 0);
  ASSERT_EQ(o.counts.GetSize(), 2);
  EXPECT_EQ(o.counts[0] + o.counts[1], m.AllElems().GetSize());
  EXPECT_EQ(o.outlines.size(), 2u);
  int shared = 0;
  std::set<std::pair<double, double>> distinct;
  for (int i = 0; i < m.AllNodes().GetSize(); ++i) {
    const T_MESH_NODE_D& n = m.AllNodes()[i];
    shared += std::fabs(n.x - 10) < 1e-12;
    distinct.insert({n.x, n.y});
  }
  EXPECT_EQ(shared, 12);  // the 6 seeds of the shared edge, once per domain
  const double area = zyrtest::meshArea(m.AllNodes(), m.AllElems());
  EXPECT_NEAR(area, 100.0, 1e-9);

  CMeshIndexMap merged, moved;
  ASSERT_EQ(CBaseMeshTool::Merge2DMesh(m.AllNodes(), m.AllElems(), merged, moved, 1e-6, 0), 1);
  EXPECT_EQ(m.AllNodes().GetSize(), static_cast<int>(distinct.size()));
  EXPECT_EQ(merged.GetCount(), 6);
  EXPECT_NEAR(zyrtest::meshArea(m.AllNodes(), m.AllElems()), area, 1e-12);
}

TEST_F(AutoMeshTest, ASecondRunAppendsAfterTheFirst) {
  PlanarLines a, b;
  zyrtest::addRectangle(a, 0, 0, 10, 5);
  zyrtest::addRectangle(b, 20, 0, 24, 4);
  CAutoMesh_PlanarArea m;
  const Outcome first = run(m, a, zyrtest::meshArguments(2, 2, 1.0));
  ASSERT_EQ(first.answer, 0);
  const int nodes = m.AllNodes().GetSize(), elems = m.AllElems().GetSize();
  CArray<int, int> counts;
  counts.Add(elems);
  CArray<double, double&> marks;
  CArray<T_POINT3D, T_POINT3D&> points;
  CArray<CMeshOutline*, CMeshOutline*> outlines;
  double minSize = 0;
  ASSERT_EQ(m.AutoMesh_PlanarArea(b, points, zyrtest::meshArguments(1, 2, 1.0), 0, 0, counts, minSize, marks, outlines),
            0);
  zyrtest::deleteOutlines(outlines);
  ASSERT_EQ(counts.GetSize(), 2);  // the list is added to, not emptied
  EXPECT_EQ(counts[1], m.AllElems().GetSize() - elems);
  EXPECT_NEAR(zyrtest::meshArea(m.AllNodes(), m.AllElems(), elems), 16.0, 1e-9);
  for (int j = elems; j < m.AllElems().GetSize(); ++j)
    for (int k = 0; k < m.AllElems()[j].aNodes.GetSize(); ++k) EXPECT_GE(m.AllElems()[j].aNodes[k], unsigned(nodes));
}

TEST_F(AutoMeshTest, AGivenPointBecomesANodeOfItsDomain) {
  PlanarLines lines;
  zyrtest::addRectangle(lines, 0, 0, 10, 5);
  CArray<T_POINT3D, T_POINT3D&> points;
  T_POINT3D p(3.3, 2.7, 99.0);
  points.Add(p);
  for (int mesher : {2, 1}) {
    CAutoMesh_PlanarArea m;
    const Outcome o = run(m, lines, zyrtest::meshArguments(2, mesher, 1.0), nullptr, &points);
    ASSERT_EQ(o.answer, 0) << mesher;
    EXPECT_TRUE(hasNodeAt(m, 3.3, 2.7)) << mesher;
    EXPECT_NEAR(zyrtest::meshArea(m.AllNodes(), m.AllElems()), 50.0, 1e-9);
  }
}

// Refusals before anything is built: -1, nothing added, no box.
TEST_F(AutoMeshTest, BadDivisionInputIsRefusedBeforeAnythingIsBuilt) {
  struct Case {
    const char* name;
    int method, division, marks;
  } cases[] = {
      {"marks shorter than the lines", 0, 0, 2},
      {"a division count of 0", 1, 0, 0},
      {"a method other than 0 and 1", 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanarLines lines;
    zyrtest::addRectangle(lines, 0, 0, 10, 5);
    AUTOMESH_ARGUMENTS args = zyrtest::meshArguments(2, 2, 1.0);
    args.MeshSize.nMethod = c.method;
    args.MeshSize.nDivision = c.division;
    CArray<double, double&> marks;
    for (double one = 1.0; marks.GetSize() < c.marks;) marks.Add(one);
    CAutoMesh_PlanarArea m;
    const Outcome o = run(m, lines, args, &marks);
    EXPECT_EQ(o.answer, -1);
    EXPECT_EQ(m.AllNodes().GetSize(), 0);
    EXPECT_EQ(o.counts.GetSize(), 0);
    EXPECT_TRUE(o.outlines.empty());
    EXPECT_TRUE(g_boxes.empty());
  }
  // No lines at all.
  PlanarLines none;
  CAutoMesh_PlanarArea m;
  EXPECT_EQ(run(m, none, zyrtest::meshArguments(2, 2, 1.0)).answer, -1);
}

// A domain of n boundary seeds has at least n - 2 triangles: a line that would take more seeds
// than the triangle engine's element limit (5e7) is refused, with a box, before any seed is
// made. A line kept whole by its mark of 1.0 takes its two ends only, whatever the seed size.
TEST_F(AutoMeshTest, ALineOfMoreSeedsThanTheElementLimitIsRefusedUpFront) {
  struct Case {
    const char* name;
    int method, division;
    double seedSize;
  } cases[] = {
      {"seed size 1e-7 on lines of 5 and 10", 0, 0, 1e-7},  // 1e8 + 1 seeds on the long lines
      {"6e7 divisions", 1, 60000000, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_boxes.clear();
    PlanarLines lines;
    zyrtest::addRectangle(lines, 0, 0, 10, 5);
    AUTOMESH_ARGUMENTS args = zyrtest::meshArguments(2, 2, 1.0);
    args.MeshSize.nMethod = c.method;
    args.MeshSize.nDivision = c.division;
    args.MeshSize.dElemSize = c.seedSize;
    CAutoMesh_PlanarArea m;
    const Outcome o = run(m, lines, args);
    EXPECT_EQ(o.answer, -1);
    EXPECT_EQ(m.AllNodes().GetSize(), 0);
    EXPECT_EQ(o.counts.GetSize(), 0);
    EXPECT_TRUE(o.outlines.empty());
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text, "\nPlease reduce the mesh size and try again.");
    EXPECT_EQ(g_boxes[0].caption, "Error Message");
    EXPECT_EQ(g_boxes[0].style, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));

    // Every line marked: four corner seeds, meshed at the interior size.
    g_boxes.clear();
    CArray<double, double&> marks;
    for (double one = 1.0; marks.GetSize() < lines.GetSize();) marks.Add(one);
    CAutoMesh_PlanarArea whole;
    const Outcome w = run(whole, lines, args, &marks);
    EXPECT_EQ(w.answer, 0);
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_NEAR(zyrtest::meshArea(whole.AllNodes(), whole.AllElems()), 50.0, 1e-9);
  }
}

TEST_F(AutoMeshTest, ADomainMakerFailureIsShownUnderItsCaption) {
  // Two lines that close nothing.
  PlanarLines lines;
  zyrtest::addLine(lines, 0, 0, 10, 0);
  zyrtest::addLine(lines, 10, 0, 10, 5);
  CAutoMesh_PlanarArea m;
  const Outcome o = run(m, lines, zyrtest::meshArguments(2, 2, 1.0));
  EXPECT_EQ(o.answer, -1);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, "No area can be defined from the selected edge(s).");
  EXPECT_EQ(g_boxes[0].caption, "Auto-Mesh Planar Area");
  EXPECT_EQ(g_boxes[0].style, 64u);
  EXPECT_EQ(m.AllNodes().GetSize(), 0);
}

TEST_F(AutoMeshTest, ASquareStandingOnAnUnsplitSideIsRefusedAtEveryElementSize) {
  // A 2 x 1 rectangle with its top drawn as one line, and a unit square on the right half of
  // that top, from (1, 1) to the corner (2, 1). Where (1, 1) falls inside a seed segment the
  // run is refused; where it is a seed point (sizes 1, 0.5, 0.25) the run answered 0 with the
  // rectangle's 2 and left the square out. Every size now asks for the top to be split.
  for (double size : {1.0, 0.5, 0.4, 0.3, 0.25}) {
    SCOPED_TRACE(size);
    g_boxes.clear();
    PlanarLines lines;
    zyrtest::addPolygon(lines, {{0, 0}, {2, 0}, {2, 1}, {0, 1}});
    zyrtest::addPolygon(lines, {{1, 1}, {1, 2}, {2, 2}, {2, 1}});
    lines.RemoveAt(lines.GetSize() - 1);  // the square's bottom is the rectangle's top
    CAutoMesh_PlanarArea m;
    const Outcome o = run(m, lines, zyrtest::meshArguments(2, 2, size));
    EXPECT_EQ(o.answer, -1);
    EXPECT_EQ(g_boxes.size(), 1u);
    if (!g_boxes.empty()) {
      EXPECT_EQ(g_boxes[0].text, "Crossing edges exist.\nSplit all edges and try again!");
    }
    EXPECT_EQ(m.AllElems().GetSize(), 0);
  }
  // With the top split at (1, 1) the two meshes to 3.
  PlanarLines split;
  zyrtest::addPolygon(split, {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}});
  zyrtest::addPolygon(split, {{1, 1}, {1, 2}, {2, 2}, {2, 1}});
  split.RemoveAt(split.GetSize() - 1);
  CAutoMesh_PlanarArea m;
  const Outcome o = run(m, split, zyrtest::meshArguments(2, 2, 0.5));
  EXPECT_EQ(o.answer, 0);
  EXPECT_NEAR(zyrtest::meshArea(m.AllNodes(), m.AllElems()), 3.0, 1e-9);
}

TEST_F(AutoMeshTest, AFailedDomainFailsTheRunAndPutsTheArraysBack) {
  // The second rectangle's interior size is not finite: the triangle meshing refuses it.
  for (int elemType : {2, 1}) {
    SCOPED_TRACE(elemType);
    PlanarLines first, second;
    zyrtest::addRectangle(first, 0, 0, 10, 5);
    zyrtest::addRectangle(second, 20, 0, 24, 4);
    CAutoMesh_PlanarArea m;
    ASSERT_EQ(run(m, first, zyrtest::meshArguments(2, 2, 1.0)).answer, 0);
    const int nodes = m.AllNodes().GetSize(), elems = m.AllElems().GetSize();
    g_boxes.clear();
    AUTOMESH_ARGUMENTS args = zyrtest::meshArguments(elemType, 2, 1.0);
    args.dElemSize = std::nan("");
    const Outcome o = run(m, second, args);
    EXPECT_EQ(o.answer, -1);
    EXPECT_EQ(m.AllNodes().GetSize(), nodes);
    EXPECT_EQ(m.AllElems().GetSize(), elems);
    EXPECT_EQ(o.counts.GetSize(), 0);
    EXPECT_TRUE(o.outlines.empty());
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text, "\nPlease reduce the mesh size and try again.");
    EXPECT_EQ(g_boxes[0].caption, "Error Message");
    EXPECT_EQ(g_boxes[0].style, 48u);
  }
}

TEST_F(AutoMeshTest, AFreshObjectHasNoMeshAndNoMinimumSize) {
  CAutoMesh_PlanarArea m;
  EXPECT_EQ(m.GetMinMeshSize(), std::numeric_limits<double>::max());
  EXPECT_EQ(m.AllNodes().GetSize(), 0);
  EXPECT_EQ(m.AllElems().GetSize(), 0);
  EXPECT_EQ(m.BdyNodes().GetSize(), 0);
}

TEST_F(AutoMeshTest, SetBdyNodeFollowsAMerge) {
  CAutoMesh_PlanarArea m;
  for (int v : {1, 3, 5, 7}) m.BdyNodes().Add(v);
  CMeshIndexMap merged, moved;
  merged[3] = 1;
  moved[5] = 3;
  moved[7] = 4;
  m.SetBdyNode(merged, moved);
  ASSERT_EQ(m.BdyNodes().GetSize(), 3);
  EXPECT_EQ(m.BdyNodes()[0], 1);
  EXPECT_EQ(m.BdyNodes()[1], 3);
  EXPECT_EQ(m.BdyNodes()[2], 4);
}

// ---- The stop question

namespace {

int g_pollCount = 0;
int g_escAt = 0;  // the poll that finds Esc pending (0: none)
int escAtOnePoll() { return ++g_pollCount == g_escAt ? VK_ESCAPE : 0; }

int g_questions = 0;
int g_answer = IDYES;
int answerQuestion(const char* text, const char* caption, UINT style) {
  g_boxes.push_back({text, caption, style});
  if (style != (MB_YESNO | MB_ICONQUESTION)) return IDOK;
  ++g_questions;
  return g_answer;
}

class StopQuestionTest : public AutoMeshTest {
 protected:
  void SetUp() override {
    AutoMeshTest::SetUp();
    CMsgDll::RegStrRes("IDS_TM_MESH_QST_STOP_MESH", "Stop the meshing?", 2);
    m_keys = ZyrSetKeyPollHandler(&escAtOnePoll);
    ZyrSetMessageBoxHandler(&answerQuestion);
  }
  void TearDown() override {
    ZyrSetKeyPollHandler(m_keys);
    AutoMeshTest::TearDown();
  }
  // A first run of one rectangle, then a run of two rectangles with Esc at the given poll.
  Outcome stopRun(CAutoMesh_PlanarArea& m, int escAt, int answer, int elemType, int mesher) {
    g_escAt = 0;
    PlanarLines first, second;
    zyrtest::addRectangle(first, 0, 0, 10, 5);
    EXPECT_EQ(run(m, first, zyrtest::meshArguments(elemType, mesher, 1.0)).answer, 0);
    m_firstNodes = m.AllNodes().GetSize();
    m_firstElems = m.AllElems().GetSize();
    zyrtest::addRectangle(second, 20, 0, 24, 4);
    zyrtest::addRectangle(second, 30, 0, 34, 4);
    g_pollCount = 0;
    g_escAt = escAt;
    g_questions = 0;
    g_answer = answer;
    g_boxes.clear();
    return run(m, second, zyrtest::meshArguments(elemType, mesher, 1.0));
  }
  ZyrKeyPollHandler m_keys = nullptr;
  int m_firstNodes = 0, m_firstElems = 0;
};

}  // namespace

TEST_F(StopQuestionTest, YesBeforeTheRunChangesNothing) {
  CAutoMesh_PlanarArea m;
  const Outcome o = stopRun(m, 1, IDYES, 2, 2);
  EXPECT_EQ(o.answer, -1);
  EXPECT_EQ(g_questions, 1);
  EXPECT_EQ(g_boxes[0].text, "Stop the meshing?");
  EXPECT_EQ(g_boxes[0].caption, "");
  EXPECT_EQ(g_pollCount, 1);
  EXPECT_EQ(o.counts.GetSize(), 0);
  EXPECT_EQ(m.AllNodes().GetSize(), m_firstNodes);
  EXPECT_EQ(m.AllElems().GetSize(), m_firstElems);
}

// Esc at every poll of the run in turn: a stop (by the question's Yes, or through a stage's
// callback) answers -1 with the arrays of the first run; a No lets the run finish as without
// Esc. A stop inside the domain maker shows nothing. One test per element type, mesher and
// answer, so that the sanitizer build runs the four side by side.
struct StopCase {
  int elemType, mesher, answer;
};

class StopAtEveryPollTest : public StopQuestionTest, public testing::WithParamInterface<StopCase> {};

TEST_P(StopAtEveryPollTest, EscAtAnyPollStopsWithTheArraysAsBefore) {
  const auto [elemType, mesher, answer] = GetParam();
  CAutoMesh_PlanarArea dry;
  stopRun(dry, 0, IDNO, elemType, mesher);
  const int polls = g_pollCount;
  ASSERT_GE(polls, 4);  // before the run, before the packet, one per domain and the stages'
  const int fullNodes = dry.AllNodes().GetSize(), fullElems = dry.AllElems().GetSize();
  for (int k = 1; k <= polls; ++k) {
    SCOPED_TRACE(testing::Message() << "type " << elemType << " poll " << k << " answer " << answer);
    CAutoMesh_PlanarArea m;
    const Outcome o = stopRun(m, k, answer, elemType, mesher);
    if (g_questions == 1 && answer == IDNO) {
      EXPECT_EQ(o.answer, 0);
      EXPECT_EQ(m.AllNodes().GetSize(), fullNodes);
      EXPECT_EQ(m.AllElems().GetSize(), fullElems);
      EXPECT_EQ(o.counts.GetSize(), 2);
      continue;
    }
    EXPECT_EQ(o.answer, -1);
    EXPECT_EQ(m.AllNodes().GetSize(), m_firstNodes);
    EXPECT_EQ(m.AllElems().GetSize(), m_firstElems);
    EXPECT_EQ(o.counts.GetSize(), 0);
    EXPECT_TRUE(o.outlines.empty());
    // Only the question, or the in-house mesher's stop notice, is ever shown.
    for (const auto& b : g_boxes)
      EXPECT_TRUE(b.text == "Stop the meshing?" || b.text == "Auto-Mesh 2D interrupted!") << b.text;
  }
}

INSTANTIATE_TEST_SUITE_P(TypesMeshersAndAnswers, StopAtEveryPollTest,
                         testing::Values(StopCase{2, 2, IDYES}, StopCase{2, 2, IDNO}, StopCase{1, 1, IDYES},
                                         StopCase{1, 1, IDNO}),
                         [](const testing::TestParamInfo<StopCase>& info) {
                           return "Type" + std::to_string(info.param.elemType) + "Mesher" +
                                  std::to_string(info.param.mesher) + (info.param.answer == IDYES ? "Yes" : "No");
                         });
