// The modeller document: construction, counters, current UCS, settings, selections, entity
// helpers, the point search against a scan and the point-to-curves index.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "tests/support/ModellerSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

Curve* addCurve(Section_Modeler& doc, std::vector<int> pointIds) {
  Curve c;
  c.id = doc.NextCurveId();
  c.point_ids = std::move(pointIds);
  return doc.AddEntity(c);
}

// The point search as a plain scan in ascending id order.
int scanPointAt(const Section_Modeler& doc, const double xy[2]) {
  const double tol = doc.tolerance;
  for (const auto& e : doc.points) {
    const Point& p = *e.second;
    if (std::fabs(p.x - xy[0]) <= tol && std::fabs(p.y - xy[1]) <= tol && math_lib::distance_2d(p.x, p.y, xy[0], xy[1]) < tol)
      return e.first;
  }
  return 0;
}

std::vector<int> scanCurvesUsing(const Section_Modeler& doc, int pointId) {
  std::vector<int> out;
  for (const auto& e : doc.curves)
    for (int p : e.second->point_ids)
      if (p == pointId) {
        out.push_back(e.first);
        break;
      }
  return out;
}

}  // namespace

TEST(SectionModeler, NewDocument) {
  Section_Modeler doc(0.001);
  ASSERT_EQ(doc.ucss.size(), 1u);
  UCS* gcs = doc.GetCurrentUCS();
  ASSERT_NE(gcs, nullptr);
  EXPECT_EQ(gcs->id, 0);
  EXPECT_EQ(gcs->name, "GCS");
  EXPECT_EQ(doc.GetUCS(0), gcs);
  EXPECT_EQ(doc.NextPointId(), 1);
  EXPECT_EQ(doc.NextPointId(), 2);
  EXPECT_EQ(doc.NextSectionId(), 1);
  EXPECT_EQ(doc.NextClosedLoopId(), 1);
  EXPECT_EQ(doc.NextCurveId(), 1);
  EXPECT_EQ(doc.NextUCSId(), 1);
  EXPECT_EQ(doc.NextGroupId(), 1);
  EXPECT_EQ(doc.tolerance, 0.001);
  EXPECT_EQ(doc.length_unit, 3);
  EXPECT_EQ(doc.force_unit, 3);
  EXPECT_EQ(doc.mesh_division_count_1, 50);
  EXPECT_EQ(doc.mesh_division_count_2, 50);
  EXPECT_EQ(doc.mesh_size, 100.0);
  EXPECT_EQ(doc.GetCurrentUndoStep(), nullptr);
  EXPECT_EQ(doc.GetCurrentRedoStep(), nullptr);
  EXPECT_EQ(doc.GetPoint(1), nullptr);
  EXPECT_FALSE(doc.IsInterrupted(0));
}

TEST(SectionModeler, HooksGoToTheHostsHandler) {
  zyrtest::RecordingMessageHandler rec;
  Section_Modeler doc(0.001, rec);
  EXPECT_EQ(&doc.message_handler, &rec);
  Section_Modeler stub(0.001);
  EXPECT_EQ(stub.message_handler.Ask("?", 2), 1);
}

TEST(SectionModeler, CurrentUCSFallsBackToTheGlobalSystem) {
  Section_Modeler doc(0.001);
  UCS u;
  u.id = doc.NextUCSId();
  u.name = "U";
  doc.AddEntity(u);
  EXPECT_EQ(doc.SetCurrentUCS(1)->id, 1);
  EXPECT_EQ(doc.current_ucs_id, 1);
  ASSERT_TRUE(doc.DeleteEntity<UCS>(1));
  EXPECT_EQ(doc.GetCurrentUCS()->id, 0);
  EXPECT_EQ(doc.current_ucs_id, 0);
  EXPECT_EQ(doc.SetCurrentUCS(42)->id, 0);
  EXPECT_FALSE(doc.DeleteEntity<UCS>(0));  // the global system stays
  EXPECT_EQ(doc.ucss.size(), 1u);
  EXPECT_EQ(doc.current_ucs_id, 0);
  doc.current_ucs_id = 5;
  EXPECT_EQ(doc.SetCurrentUCSToGCS()->id, 0);
  EXPECT_EQ(doc.current_ucs_id, 0);
}

TEST(SectionModeler, MeshDensityIsKeptEven) {
  Section_Modeler doc(0.001);
  doc.SetMeshDensity(3, 4, 10.0);
  EXPECT_EQ(doc.mesh_division_count_1, 4);
  EXPECT_EQ(doc.mesh_division_count_2, 4);
  EXPECT_EQ(doc.mesh_size, 10.0);
  doc.SetMeshDensity(-3, 0, 1.0);
  EXPECT_EQ(doc.mesh_division_count_1, -2);
  EXPECT_EQ(doc.mesh_division_count_2, 0);
  EXPECT_EQ(doc.mesh_size, 1.0);
  // Mended: the largest int is odd and raising it overflowed; it goes to the even count
  // below it. The smallest int is even and stays.
  doc.SetMeshDensity(std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 1.0);
  EXPECT_EQ(doc.mesh_division_count_1, std::numeric_limits<int>::max() - 1);
  EXPECT_EQ(doc.mesh_division_count_2, std::numeric_limits<int>::min());
}

TEST(SectionModeler, SelectionsAreCleanedWhenRead) {
  Section_Modeler doc(0.001);
  for (int i = 1; i <= 9; ++i) addCurve(doc, {});
  doc.DeleteEntity<Curve>(9);
  doc.SelectCurves({5, 3, 5, 9}, true);
  std::vector<int> out;
  doc.GetSelectedCurves(out);
  EXPECT_EQ(out, (std::vector<int>{3, 5}));
  EXPECT_EQ(doc.selected_curves, (std::vector<int>{3, 5}));

  zyrtest::AddPoint(doc, 0, 0);
  zyrtest::AddPoint(doc, 1, 0);
  doc.SelectPoints({2}, true);
  doc.SelectPoints({1, 7}, false);
  EXPECT_EQ(doc.selected_points, (std::vector<int>{2, 1, 7}));
  doc.SelectPoints({1}, true);
  EXPECT_EQ(doc.selected_points, (std::vector<int>{1}));
  doc.SelectPoint(2, false);
  EXPECT_EQ(doc.selected_points, (std::vector<int>{1, 2}));
  doc.SelectPoint(2, true);
  EXPECT_EQ(doc.selected_points, (std::vector<int>{2}));
  doc.ClearPointSelection();
  EXPECT_TRUE(doc.selected_points.empty());

  doc.SelectClosedLoop(4, false);
  doc.SelectClosedLoops({1}, false);
  doc.GetSelectedClosedLoops(out);  // no closed loop exists
  EXPECT_TRUE(out.empty());
  doc.SelectSection(3, true);
  doc.SelectSections({3, 2}, false);
  doc.GetSelectedSections(out);
  EXPECT_TRUE(out.empty());
  doc.SelectSection(3, true);
  doc.ClearSectionSelection();
  doc.ClearCurveSelection();
  EXPECT_TRUE(doc.selected_sections.empty());
  EXPECT_TRUE(doc.selected_curves.empty());
}

TEST(SectionModeler, EntityHelpersKeepKeysAndIds) {
  Section_Modeler doc(0.001);
  Point* p = zyrtest::AddPoint(doc, 1.0, 2.0);
  ASSERT_NE(p, nullptr);
  Point same;
  same.id = p->id;
  EXPECT_EQ(doc.AddEntity(same), nullptr);  // the id is taken
  EXPECT_EQ(doc.points.size(), 1u);
  auto taken = doc.DetachEntity<Point>(p->id);
  ASSERT_TRUE(taken);
  EXPECT_TRUE(doc.points.empty());
  const double at[2] = {1.0, 2.0};
  EXPECT_EQ(doc.FindPointAt(at), 0);
  EXPECT_NE(doc.AdoptEntity(std::move(taken)), nullptr);
  EXPECT_EQ(doc.FindPointAt(at), 1);
  EXPECT_FALSE(doc.DeleteEntity<Point>(99));
  EXPECT_FALSE(doc.DetachEntity<Material>(1));

  Material m;
  m.id = 7;
  m.name = "C30";
  ASSERT_NE(doc.AddEntity(m), nullptr);
  EXPECT_EQ(doc.GetMaterial(7)->name, "C30");
  Section s;
  s.id = 4;
  s.name = "S";
  s.vertices[1] = new Section::Vertex{1, 2.0, 3.0};
  Section* added = doc.AddEntity(s);
  ASSERT_NE(added, nullptr);
  EXPECT_NE(added->GetVertex(1), s.GetVertex(1));
  EXPECT_EQ(added->GetVertex(1)->y, 3.0);
}

// Every kind appears in the dump; work marks and selections do not.
TEST(SectionModeler, DumpLeavesOutWorkMarksAndSelections) {
  Section_Modeler doc(0.25);
  zyrtest::AddPoint(doc, 1, 2);
  addCurve(doc, {1});
  const std::string before = zyrtest::DumpModeller(doc);
  doc.GetPoint(1)->mark = 5;
  doc.GetCurve(1)->mark = 3;
  doc.SelectPoint(1, true);
  doc.NextPointId();
  EXPECT_EQ(zyrtest::DumpModeller(doc), before);
  doc.MovePoint(doc.GetPoint(1), 1, 3);
  EXPECT_NE(zyrtest::DumpModeller(doc), before);
}

TEST(SectionModelerFindPointAt, PartCases) {
  Section_Modeler doc(0.25);
  zyrtest::AddPoint(doc, 1.25, 0.0);  // exactly one tolerance from (1, 0)
  const double q[2] = {1.0, 0.0};
  EXPECT_EQ(doc.FindPointAt(q), 0);
  zyrtest::AddPoint(doc, 1.125, 0.0);  // half a tolerance
  EXPECT_EQ(doc.FindPointAt(q), 2);
  zyrtest::AddPoint(doc, 0.875, 0.0);
  EXPECT_EQ(doc.FindPointAt(q), 2);  // two within: the lower id
  // In the box but outside the circle: dx = dy = 0.1875, distance 0.265.
  Section_Modeler box(0.25);
  zyrtest::AddPoint(box, 1.1875, 0.1875);
  EXPECT_EQ(box.FindPointAt(q), 0);
  box.SetTolerance(0.5);
  EXPECT_EQ(box.FindPointAt(q), 1);
  // A tolerance written to the field directly is honoured as well.
  box.tolerance = 0.25;
  EXPECT_EQ(box.FindPointAt(q), 0);
  box.tolerance = 2.0;
  const double farther[2] = {2.5, 0.0};
  EXPECT_EQ(box.FindPointAt(farther), 1);
}

TEST(SectionModelerFindPointAt, NoToleranceFindsNothing) {
  Section_Modeler doc(0.0);
  zyrtest::AddPoint(doc, 0, 0);
  const double q[2] = {0.0, 0.0};
  EXPECT_EQ(doc.FindPointAt(q), 0);
  doc.SetTolerance(-1.0);
  EXPECT_EQ(doc.FindPointAt(q), 0);
  doc.SetTolerance(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(doc.FindPointAt(q), 0);
  doc.SetTolerance(std::numeric_limits<double>::infinity());
  zyrtest::AddPoint(doc, 1e300, -1e300);
  const double far[2] = {-5e150, 7.0};
  EXPECT_EQ(doc.FindPointAt(far), 1);
  EXPECT_EQ(doc.FindPointAt(far), scanPointAt(doc, far));
  doc.SetTolerance(1.0);
  EXPECT_EQ(doc.FindPointAt(q), 1);
}

// The grid answers as the scan on lattice clouds with exact ties and exact tolerance
// distances, through moves, deletions and tolerance changes.
TEST(SectionModelerFindPointAt, MatchesTheScan) {
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> lattice(-40, 40);
  std::uniform_real_distribution<double> real(-5.5, 5.5);
  for (int round = 0; round < 6; ++round) {
    Section_Modeler doc(0.25);
    for (int i = 0; i < 600; ++i) zyrtest::AddPoint(doc, lattice(rng) * 0.125, lattice(rng) * 0.125);
    const double tolerances[] = {0.25, 0.5, 0.125, 0.3, 1e-3, 3.0};
    for (double tol : tolerances) {
      doc.SetTolerance(tol);
      for (int step = 0; step < 4; ++step) {
        for (int k = 0; k < 400; ++k) {
          const double q[2] = {k % 2 ? lattice(rng) * 0.0625 : real(rng), k % 3 ? lattice(rng) * 0.0625 : real(rng)};
          ASSERT_EQ(doc.FindPointAt(q), scanPointAt(doc, q)) << "tol " << tol << " at " << q[0] << "," << q[1];
        }
        // Move some points, delete some, add some.
        std::vector<int> ids;
        for (const auto& e : doc.points) ids.push_back(e.first);
        for (int k = 0; k < 60 && !ids.empty(); ++k) {
          const int id = ids[size_t(rng()) % ids.size()];
          if (Point* p = doc.GetPoint(id)) doc.MovePoint(p, lattice(rng) * 0.125, lattice(rng) * 0.125);
        }
        for (int k = 0; k < 30 && !ids.empty(); ++k) doc.DeleteEntity<Point>(ids[size_t(rng()) % ids.size()]);
        for (int k = 0; k < 30; ++k) zyrtest::AddPoint(doc, lattice(rng) * 0.125, lattice(rng) * 0.125);
      }
    }
  }
}

TEST(SectionModelerFindPointAt, FarCoordinatesAndTinyTolerances) {
  Section_Modeler doc(1e-300);
  zyrtest::AddPoint(doc, 1e12, 1e12);
  zyrtest::AddPoint(doc, -1e12, 3.0);
  zyrtest::AddPoint(doc, 0.0, 0.0);
  const double q1[2] = {1e12, 1e12};
  EXPECT_EQ(doc.FindPointAt(q1), 1);
  const double q2[2] = {std::nextafter(-1e12, 0.0), 3.0};
  EXPECT_EQ(doc.FindPointAt(q2), scanPointAt(doc, q2));
  doc.SetTolerance(1e-3);
  const double q3[2] = {1e12 + 1e-3, 1e12};
  EXPECT_EQ(doc.FindPointAt(q3), scanPointAt(doc, q3));
  // Points and queries off the number line are never found and break nothing.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  zyrtest::AddPoint(doc, nan, 0.0);
  zyrtest::AddPoint(doc, inf, -inf);
  const double queries[][2] = {{nan, 0.0}, {inf, -inf}, {0.0, nan}, {0.0, 0.0}};
  for (const auto& q : queries) EXPECT_EQ(doc.FindPointAt(q), scanPointAt(doc, q));
  EXPECT_TRUE(doc.DeleteEntity<Point>(4));
  EXPECT_TRUE(doc.DeleteEntity<Point>(5));
  EXPECT_EQ(doc.FindPointAt(queries[3]), 3);
}

TEST(SectionModeler, CurvesUsingAPointMatchTheScan) {
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> pid(1, 30);
  Section_Modeler doc(0.001);
  for (int i = 0; i < 30; ++i) zyrtest::AddPoint(doc, i, 0);
  auto check = [&] {
    for (int p = 0; p <= 31; ++p) ASSERT_EQ(doc.GetCurvesUsingPoint(p), scanCurvesUsing(doc, p)) << p;
  };
  for (int i = 0; i < 40; ++i) {
    std::vector<int> ids;
    for (int k = 0; k < 2 + i % 4; ++k) ids.push_back(pid(rng));
    if (i % 5 == 0) ids.push_back(ids.front());  // closed: the first id again
    addCurve(doc, ids);
  }
  check();
  for (int i = 0; i < 40; ++i) {
    const int c = 1 + int(rng() % 40u);
    if (i % 3 == 0)
      doc.DeleteEntity<Curve>(c);
    else if (Curve* curve = doc.GetCurve(c))
      doc.SetCurvePointIds(curve, {pid(rng), pid(rng), pid(rng)});
  }
  check();
  // A curve made by the caller's own object keeps the index in step too.
  auto own = std::make_unique<Curve>();
  own->id = doc.NextCurveId();
  own->point_ids = {3, 4};
  doc.AdoptEntity(std::move(own));
  check();
}

// Far point ids (given by hand) are met by the ids of a growing model counted up from 1: the
// lists stay those of a scan as each range of ids changes hands, also for a far id that is
// just the size the counted range grows to (2048, when id 1024 arrives).
TEST(SectionModeler, CurvesUsingFarAndCountedPointIdsMatchTheScan) {
  Section_Modeler doc(0.001);
  addCurve(doc, {1600, 2047, 2048, 2049, 3000});
  for (int id = 1; id <= 1200; ++id) addCurve(doc, {id, id + 1});
  for (const int p : {1600, 2047, 2048, 2049, 3000}) ASSERT_EQ(doc.GetCurvesUsingPoint(p), std::vector<int>{1}) << p;
  for (int p = 0; p <= 1202; ++p) ASSERT_EQ(doc.GetCurvesUsingPoint(p), scanCurvesUsing(doc, p)) << p;
}
