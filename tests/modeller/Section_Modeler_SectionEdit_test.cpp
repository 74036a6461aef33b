// Section editing commands: redefinition with its questions, translation and rotation with
// the split of shared points, deletion with and without curves; every carried-out command is
// undone and redone exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/ModellerCommandSupport.h"
#include "tests/support/ModellerSupport.h"
#include "tests/support/PlaneSectionSupport.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddLineSection;
using zyrtest::AddPlaneSection;
using zyrtest::AddPoint;
using zyrtest::AddUCS;
using zyrtest::DumpModeller;
using zyrtest::RecordingDoc;
using zyrtest::RefusedUnchanged;
using zyrtest::UndoRedoRoundTrip;

namespace {

// Every curve's points exist.
::testing::AssertionResult CurvesOnLivePoints(const Section_Modeler& doc) {
  // The first id that GetPoint cannot resolve ends the walk, so a failure names one curve and one
  // point even where more are lost. A document without curves passes.
  for (const auto& c : doc.curves)
    for (const int p : c.second->point_ids)
      if (!doc.GetPoint(p)) return ::testing::AssertionFailure() << "curve " << c.first << " uses lost point " << p;
  return ::testing::AssertionSuccess();
}

// A lost point ends the helper at ASSERT_NE, before the pointer is read. That returns from the
// helper alone, so the calling test goes on with its later checks. The margin of 1e-12 leaves room
// for the rounding of rotated coordinates.
void ExpectAt(const Section_Modeler& doc, int point, double x, double y) {
  const Point* p = doc.GetPoint(point);
  ASSERT_NE(p, nullptr) << "point " << point;
  EXPECT_NEAR(p->x, x, 1e-12) << "point " << point;
  EXPECT_NEAR(p->y, y, 1e-12) << "point " << point;
}

// Valid properties with a centroid point of its own and a mesh of one node.
void GiveProperties(Section_Modeler& doc, int sectionId, int centroid, double nodeX, double nodeY) {
  // The section must exist, since the pointer is used unchecked. A centroid id of 0 stands for no
  // centroid point, as the single-section rotation below passes it.
  Section* s = doc.GetSection(sectionId);
  s->properties_valid = true;
  // 8 is the area of the 4 by 2 rectangles that the tests give properties to.
  s->area = 8.0;
  s->centroid_point_id = centroid;
  auto* node = new Section::Node;
  // Taking the id from the section's own counter and advancing it keeps a later node from getting
  // the same key in the map.
  node->id = s->next_node_id++;
  node->x = nodeX;
  node->y = nodeY;
  s->nodes[node->id] = node;
  // The element names no nodes: the tests look at whether the section still has elements, not at
  // their shape.
  auto* element = new Section::Element;
  element->id = s->next_element_id++;
  s->elements[element->id] = element;
}

}  // namespace

TEST(ModelerRedefineSection, NamesLocationsAndColour) {
  // One command and its outcome. An empty name or a false flag leaves that part out of the
  // request; the scripted answers are 1 for yes and 2 for no. The result is true if at least one
  // part was carried out, so it can be true beside a refused name.
  struct Case {
    const char* label;
    std::string name;
    bool setLocation;
    double location;
    bool setColor;
    std::vector<int> answers;
    bool result;
    std::vector<std::string> asks;
    std::string nameAfter;
    double locationAfter;
  };
  // Two other sections bear the name \"Sec\", yet one question is expected, not one for each of
  // them.
  const std::string nameQuestion =
      "Name \"Sec\" is already used by the section [Sec].\n\nRename the section [A] anyway?";
  // The location is shown with three decimals, so 2.0000005 and 2 both read as 2.000.
  const std::string locationQuestion =
      "Location 2.000 is already assigned to the section [Sec].\n\nRelocate the section [A] to the same location anyway?";
  // The offsets 5e-7 and 2e-6 from section 2's location lie on either side of the distance at
  // which two locations count as the same: the first raises the question, the second does not. A
  // no to the name does not stop a colour asked for in the same call, so that case still succeeds.
  const Case cases[] = {
      {"own name: no question", "A", false, 0, false, {}, true, {}, "A", 1.0},
      {"name of two others, yes", "Sec", false, 0, false, {1}, true, {nameQuestion}, "Sec", 1.0},
      {"name of two others, no", "Sec", false, 0, false, {2}, false, {nameQuestion}, "A", 1.0},
      {"name refused, colour set", "Sec", false, 0, true, {2}, true, {nameQuestion}, "A", 1.0},
      {"location 5e-7 away, no", "", true, 2.0 + 5e-7, false, {2}, false, {locationQuestion}, "A", 1.0},
      {"location 5e-7 away, yes", "", true, 2.0 + 5e-7, false, {1}, true, {locationQuestion}, "A", 2.0 + 5e-7},
      {"location 2e-6 away", "", true, 2.0 + 2e-6, false, {}, true, {}, "A", 2.0 + 2e-6},
      {"colour only", "", false, 0, true, {}, true, {}, "A", 1.0},
      {"nothing asked for", "", false, 0, false, {}, false, {}, "A", 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RecordingDoc r;
    Section_Modeler& doc = r.doc;
    const char* names[3] = {"A", "Sec", "Sec"};
    for (int k = 0; k < 3; ++k) {
      // The ids must come out as 1, 2 and 3, because the command and the checks below use them as
      // literals. The rectangles start 10 apart and are 4 wide, so they do not touch.
      ASSERT_EQ(AddPlaneSection(doc, zyrtest::rectangle(10.0 * k, 0, 10.0 * k + 4, 2), names[k]), k + 1);
      // Section 3 stores a location of 3 but has the flag off, so it has no location assigned;
      // sections 1 and 2 have 1 and 2.
      doc.GetSection(k + 1)->has_location = k < 2;
      doc.GetSection(k + 1)->location = k + 1.0;
    }
    const int color[3] = {7, 8, 9};
    // The answers have to be in place before the command runs, because it asks its questions while
    // it works.
    r.h.ScriptAnswers(c.answers);
    const auto run = [&] { return doc.RedefineSection(1, c.name, c.setLocation, c.location, c.setColor, color); };
    if (c.result) {
      ASSERT_TRUE(UndoRedoRoundTrip(doc, run));
      // The undo step is named after the section as it was before the command, the report after
      // it. With the name changed to Sec, the step still says [A] and the report says [Sec].
      EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Redefine section [A]");
      EXPECT_EQ(r.h.texts("Print").front(), "Section [" + c.nameAfter + "] is redefined.");
    } else {
      EXPECT_TRUE(RefusedUnchanged(doc, run));
    }
    // Each question is asked once, proposing no.
    EXPECT_EQ(r.h.texts("Ask"), c.asks);
    for (const auto& call : r.h.calls())
      if (call.hook == "Ask") {
        EXPECT_EQ(call.number, 2);
      }
    const Section& s = *doc.GetSection(1);
    EXPECT_EQ(s.name, c.nameAfter);
    // Exact comparison holds because the location is stored as given: 2.0 + 5e-7 is not rounded to
    // the 2.0 it was found equal to.
    EXPECT_EQ(s.location, c.locationAfter);
    EXPECT_TRUE(s.has_location);
    // The section starts with colour 0, so 7 shows that the values were taken and 0 that they were
    // not.
    EXPECT_EQ(s.color_rgb[0], c.result && c.setColor ? 7 : 0);
  }
}

// A colour asked for without its values sets no colour: alone it is nothing to do, beside a
// name only the name changes.
TEST(ModelerRedefineSection, ColourFlagWithoutValues) {
  RecordingDoc r;
  Section_Modeler& doc = r.doc;
  ASSERT_EQ(AddPlaneSection(doc, zyrtest::rectangle(0, 0, 4, 2), "A"), 1);
  // A value other than the initial 0 makes it visible if the missing colour values were taken as
  // zeros.
  doc.GetSection(1)->color_rgb[0] = 5;
  EXPECT_TRUE(RefusedUnchanged(doc, [&] { return doc.RedefineSection(1, "", false, 0, true, nullptr); }));
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.RedefineSection(1, "B", false, 0, true, nullptr); }));
  EXPECT_EQ(doc.GetSection(1)->name, "B");
  EXPECT_EQ(doc.GetSection(1)->color_rgb[0], 5);
}

TEST(ModelerRedefineSection, MissingSection) {
  RecordingDoc r;
  // A new name is passed along, so the call does ask for something and the refusal comes from the
  // missing id, not from an empty request.
  EXPECT_TRUE(RefusedUnchanged(r.doc, [&] { return r.doc.RedefineSection(4, "X", false, 0, false, nullptr); }));
  ASSERT_EQ(r.h.calls().size(), 1u);
  EXPECT_EQ(r.h.calls()[0].hook, "InvalidSectionId");
  EXPECT_EQ(r.h.calls()[0].id, 4);
}

TEST(ModelerMoveSections, RefusalsChangeNothing) {
  const double origin[2] = {0.0, 0.0};
  const double kNaN = std::numeric_limits<double>::quiet_NaN(), kInf = std::numeric_limits<double>::infinity();
  // A finite number after the centre: only the centre's own y may refuse it.
  const double nanCentre[3] = {0.0, kNaN, 0.0};
  // The document is a parameter of the run because a new one is built for each case. Where the
  // hook carries no text or no id, the empty string or 0 is expected.
  struct Case {
    const char* label;
    std::function<bool(Section_Modeler&)> run;
    const char* hook;
    const char* text;
    int id;
  };
  // An interval of 5e-7 is under both limits and gets the first message, so the test for zero
  // comes before the one against the tolerance; 2e-6 passes the first and fails the second. In the
  // list {1, 7} the valid section comes first: the ids have to be checked before anything moves,
  // or section 1 would be shifted by a refused command.
  const Case cases[] = {
      {"interval 5e-7", [](Section_Modeler& d) { return d.TranslateSections({1}, 0.0, 5e-7); }, "Error",
       "Interval should be greater than 0.", 0},
      {"interval below the tolerance", [](Section_Modeler& d) { return d.TranslateSections({1}, 0.0, 0.0005); },
       "Error", "Interval is too small. It is less than the tolerance.", 0},
      {"interval just above 1e-6", [](Section_Modeler& d) { return d.TranslateSections({1}, 2e-6, 0.0); }, "Error",
       "Interval is too small. It is less than the tolerance.", 0},
      {"rotation by 1e-7", [&](Section_Modeler& d) { return d.RotateSections({1}, origin, 1e-7); }, "Error",
       "Rotation angle cannot be 0.", 0},
      {"no centre", [](Section_Modeler& d) { return d.RotateSections({1}, nullptr, 10.0); }, "Error",
       "The position is missing.", 0},
      // Not finite: carried out, these would turn every point of the section into NaN or inf.
      {"infinite interval", [&](Section_Modeler& d) { return d.TranslateSections({1}, kInf, 0.0); }, "Error",
       "Interval should be greater than 0.", 0},
      {"rotation by NaN", [&](Section_Modeler& d) { return d.RotateSections({1}, origin, kNaN); }, "Error",
       "Rotation angle cannot be 0.", 0},
      {"rotation by inf", [&](Section_Modeler& d) { return d.RotateSections({1}, origin, -kInf); }, "Error",
       "Rotation angle cannot be 0.", 0},
      {"rotation by 1e308, too large for its radians", [&](Section_Modeler& d) {
         // 1e308 is itself finite, but multiplied by pi it passes the largest double, about
         // 1.8e308. A check of the degrees alone would let it through.
         return d.RotateSections({1}, origin, 1e308);
       },
       "Error", "Rotation angle cannot be 0.", 0},
      {"centre NaN", [&](Section_Modeler& d) { return d.RotateSections({1}, nanCentre, 10.0); }, "Error",
       "The position is missing.", 0},
      {"missing section", [](Section_Modeler& d) { return d.TranslateSections({1, 7}, 1.0, 0.0); },
       "InvalidSectionId", "", 7},
      {"missing curve", [&](Section_Modeler& d) { return d.RotateSections({2}, origin, 5.0); }, "InvalidCurveId", "",
       40},
      {"missing point", [](Section_Modeler& d) { return d.DeleteSections({3}, true, true, true); }, "InvalidPointId",
       "", 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RecordingDoc r;
    Section_Modeler& doc = r.doc;
    ASSERT_EQ(AddPlaneSection(doc, zyrtest::rectangle(0, 0, 4, 2)), 1);
    Section broken;  // names curve 40, which does not exist
    broken.id = 2;
    broken.type = 2;
    broken.curve_ids = {40};
    doc.AddEntity(broken);
    // Point 1 is a corner of the rectangle and point 99 does not exist. Section 3 is built on this
    // curve, so the deletion meets the missing point two levels down, from section to curve to
    // point.
    const int stray = AddCurve(doc, {1, 99})->id;
    AddLineSection(doc, 3, {stray});
    // The broken sections are in the document for all cases, but matter just to those that name
    // section 2 or 3.
    EXPECT_TRUE(RefusedUnchanged(doc, [&] { return c.run(doc); }));
    // One message and no more: the command stops at the first fault it finds.
    ASSERT_EQ(r.h.calls().size(), 1u);
    EXPECT_EQ(r.h.calls()[0].hook, c.hook);
    EXPECT_EQ(r.h.calls()[0].text, c.text);
    EXPECT_EQ(r.h.calls()[0].id, c.id);
  }
}

TEST(ModelerMoveSections, TranslationByExactlyTheTolerance) {
  RecordingDoc r;
  ASSERT_EQ(AddPlaneSection(r.doc, zyrtest::rectangle(0, 0, 4, 2)), 1);
  // The limit itself is allowed: 0.001 is carried out where 0.0005 was refused, so the comparison
  // with the tolerance is a strict less-than.
  ASSERT_TRUE(UndoRedoRoundTrip(r.doc, [&] { return r.doc.TranslateSections({1}, 0.001, 0.0); }));
  ExpectAt(r.doc, 1, 0.001, 0.0);
}

TEST(ModelerMoveSections, PointSharedWithAFreeCurveIsSplitOff) {
  for (const bool rotate : {false, true}) {
    SCOPED_TRACE(rotate ? "rotation" : "translation");
    RecordingDoc r;
    Section_Modeler& doc = r.doc;
    ASSERT_EQ(AddPlaneSection(doc, zyrtest::rectangle(0, 0, 4, 2)), 1);
    // Free curve 5 from the section's corner point 1 at (0, 0) to point 5.
    const int far = AddPoint(doc, -3, 0)->id;
    const int freeCurve = AddCurve(doc, {1, far})->id;
    // The centre is the section's corner (4, 0). Corner (0, 0) lies at (-4, 0) from it, a quarter
    // turn counter-clockwise makes that (0, -4), and so the twin ends at (4, -4).
    const double centre[2] = {4.0, 0.0};
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] {
      return rotate ? doc.RotateSections({1}, centre, 90.0) : doc.TranslateSections({1}, 10.0, 0.0);
    }));
    // The free curve keeps point 1 where it was; the section's curves run through its twin.
    EXPECT_EQ(doc.GetCurve(freeCurve)->point_ids, (std::vector<int>{1, far}));
    ExpectAt(doc, 1, 0, 0);
    // The twin takes the next free point id: the corners are 1 to 4, the far point is 5, the twin
    // 6.
    const int twin = far + 1;
    ASSERT_NE(doc.GetPoint(twin), nullptr);
    // Curve 1 starts at the shared corner and curve 4 ends there. The twin must replace point 1 in
    // both, at the same place in the list, or the outline would no longer close.
    EXPECT_EQ(doc.GetCurve(1)->point_ids.front(), twin);
    EXPECT_EQ(doc.GetCurve(4)->point_ids.back(), twin);
    if (rotate)
      ExpectAt(doc, twin, 4, -4);
    else
      ExpectAt(doc, twin, 10, 0);
    // The point made by the split is selected afterwards; where no point is split off, as in the
    // next test, the selection stays as it was.
    EXPECT_EQ(doc.selected_points, std::vector<int>{twin});
    EXPECT_EQ(r.h.texts("Print").front(), rotate ? "1 section is moved by rotation." : "1 section is moved by translation.");
  }
}

TEST(ModelerMoveSections, SectionsSharingAPointAndRepeatedIds) {
  RecordingDoc r;
  Section_Modeler& doc = r.doc;
  ASSERT_EQ(AddPlaneSection(doc, zyrtest::rectangle(0, 0, 4, 2)), 1);
  // Line section 2 starts at the plane section's corner point 3 at (4, 2).
  const int tip = AddPoint(doc, 9, 2)->id;
  AddLineSection(doc, 2, {AddCurve(doc, {3, tip})->id});
  const size_t pointsBefore = doc.points.size();
  doc.SelectPoints({tip}, true);
  // Point 3 belongs to both sections and both ids are given twice. Moved once it goes from (4, 2)
  // to (7, 3); a second move would put it at (10, 4). As the two users of the point move together,
  // it needs no twin.
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.TranslateSections({1, 2, 1, 2}, 3.0, 1.0); }));
  // Each section and the shared point move once; no twin is made.
  EXPECT_EQ(doc.points.size(), pointsBefore);
  ExpectAt(doc, 3, 7, 3);
  ExpectAt(doc, tip, 12, 3);
  // The section's vertices hold coordinates of their own beside the document's points, so they
  // have to be moved as well: the left edge goes from x = 0 to 3.
  double minX = 1e9;
  for (const auto& v : doc.GetSection(1)->vertices) minX = std::min(minX, v.second->x);
  EXPECT_EQ(minX, 3.0);
  EXPECT_EQ(doc.selected_points, std::vector<int>{tip});
  EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Translate 2 sections");
  EXPECT_EQ(r.h.texts("Print").front(), "2 sections are moved by translation.");
}

TEST(ModelerMoveSections, TranslationKeepsPropertiesAndTurnsWithTheUcs) {
  RecordingDoc r;
  Section_Modeler& doc = r.doc;
  ASSERT_EQ(AddPlaneSection(doc, zyrtest::rectangle(0, 0, 4, 2)), 1);
  const int centroid = AddPoint(doc, 2, 1)->id;
  // No curve uses this centroid point, so moving the points of the curves would leave it behind;
  // it has to be moved along with the mesh node.
  GiveProperties(doc, 1, centroid, 1.0, 1.0);
  doc.SetCurrentUCS(AddUCS(doc, 50, 50, 90));
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.TranslateSections({1}, 1.0, 0.0); }));
  // (1, 0) in a UCS turned by 90 degrees is (0, 1) globally; the origin does not shift it.
  const Section& s = *doc.GetSection(1);
  EXPECT_TRUE(s.properties_valid);
  ExpectAt(doc, centroid, 2, 2);
  ExpectAt(doc, 1, 0, 1);
  EXPECT_NEAR(s.nodes.begin()->second->x, 1.0, 1e-12);
  EXPECT_NEAR(s.nodes.begin()->second->y, 2.0, 1e-12);
  EXPECT_TRUE(r.h.texts("Warning").empty());
}

TEST(ModelerMoveSections, RotationInvalidatesProperties) {
  RecordingDoc r;
  Section_Modeler& doc = r.doc;
  ASSERT_EQ(AddPlaneSection(doc, zyrtest::rectangle(0, 0, 4, 2)), 1);
  ASSERT_EQ(AddPlaneSection(doc, zyrtest::rectangle(10, 0, 14, 2)), 2);
  // This section gets no properties, which is why the warning below counts 2 sections while the
  // undo step and the report count 3.
  ASSERT_EQ(AddPlaneSection(doc, zyrtest::rectangle(20, 0, 24, 2)), 3);
  const int centroid = AddPoint(doc, 2, 1)->id;
  GiveProperties(doc, 1, centroid, 1.0, 1.0);
  // Section 2's centroid is a point of a free curve: it stays.
  const int used = AddPoint(doc, 12, 1)->id;
  AddCurve(doc, {used, AddPoint(doc, 12, 5)->id});
  GiveProperties(doc, 2, used, 11.0, 1.0);
  // The centre (0, 0) of a UCS at (2, 0) is global (2, 0).
  doc.SetCurrentUCS(AddUCS(doc, 2, 0, 0));
  const double centre[2] = {0.0, 0.0};
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.RotateSections({1, 2, 3}, centre, 90.0); }));
  for (const int id : {1, 2}) {
    const Section& s = *doc.GetSection(id);
    EXPECT_FALSE(s.properties_valid) << id;
    EXPECT_TRUE(s.nodes.empty() && s.elements.empty()) << id;
    EXPECT_EQ(s.centroid_point_id, 0) << id;
  }
  // No curve or other section uses this centroid point, so it is deleted with the properties that
  // referred to it.
  EXPECT_EQ(doc.GetPoint(centroid), nullptr);
  ExpectAt(doc, used, 12, 1);
  ExpectAt(doc, 1, 2, -2);  // (0, 0) about (2, 0)
  ExpectAt(doc, 3, 0, 2);   // (4, 2)
  // The vertices are searched by position, so the check does not depend on their ids. The corner
  // (4, 2) is (2, 2) from the centre, turns to (-2, 2) and must turn up at (0, 2).
  bool vertexSeen = false;
  for (const auto& v : doc.GetSection(1)->vertices)
    if (std::fabs(v.second->x - 0.0) < 1e-12 && std::fabs(v.second->y - 2.0) < 1e-12) vertexSeen = true;
  EXPECT_TRUE(vertexSeen);
  EXPECT_EQ(r.h.texts("Warning"),
            std::vector<std::string>{"The properties of 2 sections are invalidated.\n\nRe-calculate the properties "
                                     "using [Properties]-[Calculate]."});
  EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Rotate 3 sections");
  EXPECT_EQ(r.h.texts("Print").front(), "3 sections are moved by rotation.");

  // A second document checks the singular wording: the one section is given twice and must be
  // counted once, in the warning as in the report.
  RecordingDoc one;
  ASSERT_EQ(AddPlaneSection(one.doc, zyrtest::rectangle(0, 0, 4, 2)), 1);
  GiveProperties(one.doc, 1, 0, 1.0, 1.0);
  ASSERT_TRUE(one.doc.RotateSections({1, 1}, centre, -30.0));
  EXPECT_EQ(one.h.texts("Warning"), std::vector<std::string>{"The properties of 1 section are invalidated.\n\nRe-"
                                                             "calculate the properties using [Properties]-[Calculate]."});
  EXPECT_EQ(one.h.texts("Print").front(), "1 section is moved by rotation.");
}

// A Boolean cut takes the point it finds at its place, which can be the centroid point of a
// section outside the operation: the union of two rectangles crossing at (2, 2) runs through the
// centroid point of the square (0, 0)-(4, 4). Moving either section must leave the other where it
// is. The square's translation moved the shared point, so the union's curves ran out to (12, 2)
// past its own vertex at (2, 2); the union's translation, rotation or arrangement took the
// square's centroid along with its corner.
TEST(ModelerMoveSections, CentroidPointOnAnotherSectionsCurve) {
  const double origin[2] = {0.0, 0.0};
  struct Case {
    const char* label;
    std::function<bool(Section_Modeler&)> run;
    double square[2];  // where the square's centroid point lies after the command
  };
  const Case cases[] = {
      {"square translated", [](Section_Modeler& d) { return d.TranslateSections({1}, 10.0, 0.0); }, {12.0, 2.0}},
      {"union translated", [](Section_Modeler& d) { return d.TranslateSections({2}, 0.0, 10.0); }, {2.0, 2.0}},
      {"union rotated", [&](Section_Modeler& d) { return d.RotateSections({2}, origin, 90.0); }, {2.0, 2.0}},
      // The square 4 wide goes to the cell of 4.2 left of the origin, the union 3 x 3 to the right.
      {"both arranged", [](Section_Modeler& d) { return d.ArrangeSections({1, 2}, 0, 1, 2, true); }, {-2.1, 0.0}},
      {"arranged in a column", [](Section_Modeler& d) { return d.ArrangeSections({1, 2}, 0, 2, 1, true); },
       {0.0, 2.1}},
      // By name the union "A" comes first, so the square moves after it.
      {"union arranged first", [](Section_Modeler& d) { return d.ArrangeSections({1, 2}, 1, 1, 2, true); },
       {2.1, 0.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RecordingDoc r;
    Section_Modeler& doc = r.doc;
    ASSERT_EQ(AddPlaneSection(doc, zyrtest::rectangle(0, 0, 4, 4), "B"), 1);
    const int centroid = AddPoint(doc, 2, 2)->id;
    GiveProperties(doc, 1, centroid, 2.0, 2.0);
    ASSERT_EQ(AddPlaneSection(doc, zyrtest::rectangle(1, 0, 3, 2), "A"), 2);
    ASSERT_EQ(AddPlaneSection(doc, zyrtest::rectangle(2, 1, 4, 3)), 3);
    ASSERT_TRUE(doc.UniteSections(2, 3, false));
    ASSERT_EQ(doc.GetCurvesUsingPoint(centroid).size(), 2u);
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return c.run(doc); }));
    // Each section's curves run through its own vertices.
    for (const int id : {1, 2}) {
      const Section& s = *doc.GetSection(id);
      for (const int cid : s.curve_ids)
        for (const int pid : doc.GetCurve(cid)->point_ids) {
          const Point* p = doc.GetPoint(pid);
          bool onVertex = false;
          for (const auto& v : s.vertices)
            onVertex = onVertex || std::hypot(v.second->x - p->x, v.second->y - p->y) < 1e-9;
          EXPECT_TRUE(onVertex) << "section " << id << ": point " << pid << " at (" << p->x << ", " << p->y << ")";
        }
    }
    const Section& square = *doc.GetSection(1);
    EXPECT_TRUE(square.properties_valid);
    ExpectAt(doc, square.centroid_point_id, c.square[0], c.square[1]);
  }
}

TEST(ModelerDeleteSections, KeepingTheCurves) {
  RecordingDoc r;
  Section_Modeler& doc = r.doc;
  ASSERT_EQ(AddPlaneSection(doc, zyrtest::rectangle(0, 0, 4, 2)), 1);
  Closed_Loop loop;
  loop.id = 1;
  loop.curve_ids = {1, 2, 3, 4};
  doc.AddEntity(loop);
  // Loop and curve refer to each other, so the test sets both directions by hand; the checks after
  // the deletion look at both.
  for (int c = 1; c <= 4; ++c) doc.GetCurve(c)->closed_loop_ids = {1};
  // The centroid point is a corner of the section's own curves: the free curves keep it.
  GiveProperties(doc, 1, 1, 1.0, 1.0);
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.DeleteSections({1, 1}, false, true, true); }));
  EXPECT_TRUE(doc.sections.empty());
  for (int c = 1; c <= 4; ++c) {
    // A section id of 0 marks a free curve. Left at 1, it would name a section that is gone.
    EXPECT_EQ(doc.GetCurve(c)->section_id, 0);
    EXPECT_EQ(doc.GetCurve(c)->closed_loop_ids, std::vector<int>{1});
  }
  EXPECT_NE(doc.GetClosedLoop(1), nullptr);
  // The four corners are all there is: the centroid is one of them and must not be deleted with
  // the properties while curves 4 and 1 still meet at it.
  EXPECT_EQ(doc.points.size(), 4u);
  EXPECT_TRUE(CurvesOnLivePoints(doc));
  EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Delete 1 section");
  EXPECT_EQ(r.h.texts("Print").front(), "1 section is deleted.");
}

TEST(ModelerDeleteSections, WithTheCurves) {
  RecordingDoc r;
  Section_Modeler& doc = r.doc;
  ASSERT_EQ(AddPlaneSection(doc, zyrtest::rectangle(0, 0, 4, 2)), 1);
  ASSERT_EQ(AddPlaneSection(doc, zyrtest::rectangle(10, 0, 14, 2)), 2);
  // Closed loop 1: section curve 1 (point 1 to 2) and free curve 9 back from 2 over 9 to 1.
  const int below = AddPoint(doc, 2, -1)->id;
  // The free curve uses corners 1 and 2 of section 1, so these two points have to outlive the
  // section's own curves.
  const int freeCurve = AddCurve(doc, {2, below, 1})->id;
  Closed_Loop loop;
  loop.id = 1;
  loop.curve_ids = {1, freeCurve};
  doc.AddEntity(loop);
  doc.GetCurve(1)->closed_loop_ids = {1};
  doc.GetCurve(freeCurve)->closed_loop_ids = {1};
  // Section 1's centroid is its own corner point 3, which nothing else uses; section 2's an
  // unused point of its own.
  GiveProperties(doc, 1, 3, 1.0, 1.0);
  const int lone = AddPoint(doc, 12, 1)->id;
  GiveProperties(doc, 2, lone, 11.0, 1.0);
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.DeleteSections({2, 1}, true, true, true); }));
  EXPECT_TRUE(doc.sections.empty());
  EXPECT_EQ(doc.curves.size(), 1u);
  // The loop loses curve 1 and can no longer close, so it is deleted too. The free curve that
  // remains must then drop the loop's id, or it would name a loop that does not exist.
  EXPECT_EQ(doc.GetClosedLoop(1), nullptr);
  EXPECT_TRUE(doc.GetCurve(freeCurve)->closed_loop_ids.empty());
  // Points 1 and 2 stay with the free curve; the rest go, centroids included.
  std::vector<int> left;
  for (const auto& p : doc.points) left.push_back(p.first);
  EXPECT_EQ(left, (std::vector<int>{1, 2, below}));
  EXPECT_TRUE(CurvesOnLivePoints(doc));
  EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Delete 2 sections");
  EXPECT_EQ(r.h.texts("Print").front(), "2 sections are deleted.");
}

TEST(ModelerDeleteSections, IntoTheCallersStepWithoutReport) {
  RecordingDoc r;
  Section_Modeler& doc = r.doc;
  ASSERT_EQ(AddPlaneSection(doc, zyrtest::rectangle(0, 0, 4, 2)), 1);
  // The dump is taken before the step is opened, so it is the state that a single undo has to
  // bring back.
  const std::string before = DumpModeller(doc);
  doc.BeginUndoStep();
  doc.SetUndoMessage("Host step");
  ASSERT_TRUE(doc.DeleteSections({1}, true, false, false));
  // The count stays at the caller's one step: with the last two arguments false, the deletion is
  // recorded in the open step and neither starts another nor prints a report.
  EXPECT_EQ(doc.undo_count, 1);
  EXPECT_TRUE(doc.points.empty() && doc.curves.empty() && doc.sections.empty());
  EXPECT_TRUE(r.h.calls().empty());
  // One undo restores points, curves and section together, which shows that the whole deletion
  // went into the caller's step.
  ASSERT_TRUE(doc.Undo(false));
  EXPECT_EQ(DumpModeller(doc), before);
}
