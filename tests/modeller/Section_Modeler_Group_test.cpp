// UCS, material and group commands: a UCS made by two points in a rotated UCS, against the
// rotation worked out here, and lines drawn in it; the identical-system and equal-name
// questions; the refused definition method; the material checks and the rule that invalidates
// only sections whose active domains mix the material with another; group add, expel, merge
// (never into itself), prune and the queries. Refusals and questions answered no leave the
// state dump as it was; every command round-trips through the journal.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/ModellerCommandSupport.h"
#include "tests/support/ModellerSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddPoint;
using zyrtest::RecordingDoc;
using zyrtest::RefusedUnchanged;
using zyrtest::UndoRedoRoundTrip;

namespace {

// This origin stands in where the method takes two points and the origin plays no part, and serves
// as the real origin where a new system has to coincide with GCS.
const double kZero[2] = {0.0, 0.0};

// One domain of a test section. Material 0 means the domain has none, and an inactive domain does
// not count when a section is judged to mix materials.
struct DomainMaterial {
  int material;
  bool active;
};

// A section with valid properties and one domain per entry.
void addSection(Section_Modeler& doc, int id, const std::vector<DomainMaterial>& domains) {
  Section s;
  s.id = id;
  // The flag is set by hand with no calculation behind it, so a later false can come from nothing
  // but the command under test.
  s.properties_valid = true;
  int key = 1;
  for (const DomainMaterial& m : domains) {
    auto* d = new Section::Domain;
    d->id = key;
    d->active = m.active;
    d->material_id = m.material;
    // The key rises only after the domain has taken it as its id, so map key and domain id agree,
    // starting from 1.
    s.domains[key++] = d;
  }
  doc.AddEntity(s);
}

// The answers proposed with the questions asked; every conflict question proposes no (2).
std::vector<int> proposedAnswers(const zyrtest::RecordingMessageHandler& h) {
  // Calls to other hooks are skipped and the order of the questions is kept, so the result can be
  // compared element by element with a list of expected answers.
  std::vector<int> out;
  for (const auto& call : h.calls())
    if (call.hook == "Ask") out.push_back(call.number);
  return out;
}

}  // namespace

// ---- UCS ----

TEST(ModelerUCS, TwoPointsInARotatedSystemAndLinesDrawnInIt) {
  RecordingDoc d;
  const double pi = std::acos(-1.0);
  // The expected values below are built on this system: origin (5, 3), turned by 30 degrees.
  const int base = zyrtest::AddUCS(d.doc, 5.0, 3.0, 30.0);
  d.doc.SetCurrentUCS(base);
  // p2 lies 4 units from p1 in a direction of 25 degrees, measured in the base system. The global
  // angle of the new x-axis must therefore be 30 + 25 = 55 degrees.
  const double p1[2] = {2.0, 1.0}, p2[2] = {2.0 + 4.0 * std::cos(25 * pi / 180), 1.0 + 4.0 * std::sin(25 * pi / 180)};
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.CreateUCS(1, "", kZero, 0.0, p1, p2); }));
  // The base system already holds id 1, so the new one gets 2, and the empty name passed in is
  // replaced by one made from that id.
  const UCS* u = d.doc.GetUCS(2);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->name, "UCS-2");
  // Creating a system does not switch to it; the test has to do that itself before it draws.
  EXPECT_EQ(d.doc.current_ucs_id, base);
  double g1[2];
  // The first point becomes the origin of the new system. In numbers, x = 5 + 2 cos 30 - 1 sin 30
  // = 6.232 and y = 3 + 2 sin 30 + 1 cos 30 = 4.866.
  zyrtest::UcsToGlobal(*d.doc.GetUCS(base), p1, g1);
  EXPECT_NEAR(u->gcs_translation[0], g1[0], 1e-9);
  EXPECT_NEAR(u->gcs_translation[1], g1[1], 1e-9);
  EXPECT_NEAR(u->gcs_angle, 55.0, 1e-9);
  EXPECT_EQ(d.h.texts("Print").front(), "New UCS [UCS-2] is created.");
  // Step 1 is the creation itself, so the helper that added the base system left no undo step
  // behind.
  EXPECT_EQ(d.doc.undo_steps.at(1)->message, "Create new UCS [UCS-2]");

  // A line drawn in the new system lands where the rotation by 55 degrees about g1 puts it.
  d.doc.SetCurrentUCS(2);
  const double a[2] = {1.0, 2.0}, b[2] = {-3.0, 7.0};
  ASSERT_TRUE(d.doc.CreateLine(a, b, 1, 0.0));
  const double c = std::cos(55 * pi / 180), s = std::sin(55 * pi / 180);
  // The document held no curve before, so the first entry is the line just drawn.
  const Curve* line = d.doc.curves.begin()->second;
  const double* ends[2] = {a, b};
  // The ends are compared in order, start with a and finish with b. For a = (1, 2) the global
  // position is x = 6.232 + 0.574 - 1.638 = 5.167 and y = 4.866 + 0.819 + 1.147 = 6.832.
  for (int k = 0; k < 2; ++k) {
    const Point* p = d.doc.GetPoint(line->point_ids[size_t(k)]);
    EXPECT_NEAR(p->x, g1[0] + c * ends[k][0] - s * ends[k][1], 1e-9);
    EXPECT_NEAR(p->y, g1[1] + s * ends[k][0] + c * ends[k][1], 1e-9);
  }
}

// The x axis of a UCS made by two points runs through both, also when it lies within a tenth of
// a degree of the global x axis: the angle is the direction worked out by hand from the arc
// tangent, and the second point has the local y 0. Redefinition takes the same angle.
TEST(ModelerUCS, TwoPointsNearlyAlongTheGlobalXAxis) {
  const double pi = std::acos(-1.0);
  struct Case {
    double dx, dy;
  };
  const Case cases[] = {{1000.0, 1.0}, {1000.0, -1.0}, {-1000.0, 1.0}, {-1000.0, -1.0}, {0.5, 3e-4}, {3.0, 4.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    const double expected = std::atan2(c.dy, c.dx) * 180.0 / pi;
    const double length = std::hypot(c.dx, c.dy);
    const double p1[2] = {7.0, -2.0}, p2[2] = {7.0 + c.dx, -2.0 + c.dy};
    RecordingDoc d;
    ASSERT_TRUE(d.doc.CreateUCS(1, "A", kZero, 0.0, p1, p2));
    const UCS* u = d.doc.GetUCS(1);
    ASSERT_NE(u, nullptr);
    EXPECT_NEAR(u->gcs_angle, expected, 1e-9);
    double local[2];
    u->ToLocal(p2, local);
    EXPECT_NEAR(local[0], length, 1e-9 * length);
    EXPECT_NEAR(local[1], 0.0, 1e-9 * length);

    const double q1[2] = {0.0, 0.0}, q2[2] = {c.dx, c.dy};
    ASSERT_TRUE(d.doc.RedefineUCS(1, 1, "", kZero, 0.0, q1, q2));
    EXPECT_NEAR(d.doc.GetUCS(1)->gcs_angle, expected, 1e-9);
  }

  // A hair below the negative x axis is the turn of 180 degrees, as the angle function gives it,
  // so it still meets a UCS of angle 180 at the same origin as identical.
  RecordingDoc d;
  const double p1[2] = {1.0, 1.0}, p2[2] = {-999.0, 1.0 - 1e-7};
  ASSERT_TRUE(d.doc.CreateUCS(1, "A", kZero, 0.0, p1, p2));
  EXPECT_EQ(d.doc.GetUCS(1)->gcs_angle, 180.0);
  d.h.ScriptAnswers({2});
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.CreateUCS(0, "B", p1, 180.0, nullptr, nullptr); }));
  EXPECT_EQ(d.h.texts("Ask").size(), 1u);
}

// Coordinates or an angle that are no finite number define no UCS (every position given in it
// would become NaN): both commands refuse them as a missing position and change nothing.
TEST(ModelerUCS, NonFiniteDefinitionsAreRefused) {
  using namespace zyrtest::nonfinite;
  RecordingDoc d;
  // A valid system has to exist first, or the redefinitions below would be refused for an unknown
  // id instead of for their values.
  ASSERT_TRUE(d.doc.CreateUCS(0, "B", q, 15.0, nullptr, nullptr));
  const int id = 1;  // the first UCS after the global one
  ASSERT_NE(d.doc.GetUCS(id), nullptr);
  d.h.clear();
  // Each entry spoils one value that its method reads: origin or angle for method 0, one of the
  // two points for method 1. The other arguments stay usable, so the refusal can be traced to that
  // value. The redefinitions pass the system's own name, which is no conflict.
  const std::vector<std::function<bool()>> refused = {
      [&] { return d.doc.CreateUCS(0, "A", nanX, 10.0, p, q); },
      [&] { return d.doc.CreateUCS(0, "A", p, kNaN, p, q); },
      [&] { return d.doc.CreateUCS(0, "A", p, kInf, p, q); },
      [&] { return d.doc.CreateUCS(1, "A", p, 0.0, infY, q); },
      [&] { return d.doc.CreateUCS(1, "A", p, 0.0, p, nanX); },
      [&] { return d.doc.RedefineUCS(id, 0, "B", infY, 10.0, p, q); },
      [&] { return d.doc.RedefineUCS(id, 0, "B", p, kNaN, p, q); },
      [&] { return d.doc.RedefineUCS(id, 1, "B", p, 0.0, p, nanX); },
  };
  for (const auto& command : refused) EXPECT_TRUE(RefusedUnchanged(d.doc, command));
  // The vector holds the same text once per command, so a command that reported twice, or with
  // another message, would fail the comparison.
  EXPECT_EQ(d.h.texts("Error"), std::vector<std::string>(refused.size(), "A position defining the UCS is missing."));
}

// Plain errors come first, then the questions answered no, and last a conflict that is accepted.
// The recorder is cleared between these stages because each one checks the complete list of
// messages.
TEST(ModelerUCS, RefusalsAndQuestions) {
  RecordingDoc d;
  const double p[2] = {1.0, 1.0}, q[2] = {3.0, 1.0};
  // Both points are the same, so they give no direction for the x-axis.
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.CreateUCS(1, "A", kZero, 0.0, p, p); }));
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.CreateUCS(2, "A", kZero, 0.0, p, q); }));
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.CreateUCS(-1, "A", kZero, 10.0, p, q); }));
  // Method 0 needs the origin, so a null one is refused even though two good points are passed
  // along. The next call is the counterpart: method 1 with its second point missing.
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.CreateUCS(0, "A", nullptr, 10.0, p, q); }));
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.CreateUCS(1, "A", kZero, 10.0, p, nullptr); }));
  // An assertion rather than an expectation, because the lines below index into this list and
  // would read past its end if it were shorter.
  ASSERT_EQ(d.h.texts("Error").size(), 5u);
  EXPECT_EQ(d.h.texts("Error")[3], "A position defining the UCS is missing.");
  EXPECT_EQ(d.h.texts("Error")[0], "Two points defining the x-axis are indentical.");
  EXPECT_EQ(d.h.texts("Error")[1],
            "UCS definition method is invalid.\n\nIt should be 0 (origin and angle) or 1 (two points on the x-axis).");
  d.h.clear();

  // Identical with GCS: asked, no.
  d.h.ScriptAnswers({2});
  // Origin (0, 0) with angle 0 is the global system itself. The two points may be null here since
  // method 0 does not use them.
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.CreateUCS(0, "A", kZero, 0.0, nullptr, nullptr); }));
  EXPECT_EQ(d.h.texts("Ask"),
            std::vector<std::string>{"New UCS will be identical with GCS.\n\nCreate the new conflicting UCS anyway?"});
  EXPECT_EQ(proposedAnswers(d.h), std::vector<int>{2});
  d.h.clear();
  const double o[2] = {4.0, 5.0};
  // This system, at (4, 5) and 20 degrees, is the one the following calls collide with. No
  // question is asked for it, as neither its name nor its position is taken.
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.CreateUCS(0, "A", o, 20.0, nullptr, nullptr); }));
  EXPECT_TRUE(d.h.texts("Ask").empty());
  // Equal names: GCS and UCS A; then the system of A again.
  d.h.clear();
  // One answer for each of the three calls below, used up in order.
  d.h.ScriptAnswers({2, 2, 2});
  // The angle of 1 degree keeps the system different from both GCS and A, so the name is the sole
  // conflict. The third call reverses this: a free name with A's origin and angle.
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.CreateUCS(0, "GCS", o, 1.0, nullptr, nullptr); }));
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.CreateUCS(0, "A", o, 1.0, nullptr, nullptr); }));
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.CreateUCS(0, "B", o, 20.0, nullptr, nullptr); }));
  EXPECT_EQ(d.h.texts("Ask"),
            (std::vector<std::string>{"Name \"GCS\" is already used by GCS.\n\nCreate tne new conflicting UCS anyway?",
                                      "Name \"A\" is already used by UCS [A].\n\nCreate the new conflicting UCS anyway?",
                                      "New UCS will be identical with UCS [A].\n\nCreate the new conflicting UCS anyway?"}));
  EXPECT_EQ(proposedAnswers(d.h), (std::vector<int>{2, 2, 2}));
  // The stub answers yes: the conflicting system is made. Names compare exactly.
  d.h.clear();
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.CreateUCS(0, "a", o, 20.0, nullptr, nullptr); }));
  // The single question is about the identical system. The name "a" raises none beside "A".
  EXPECT_EQ(d.h.texts("Ask").size(), 1u);
}

TEST(ModelerUCS, RedefineAndDelete) {
  RecordingDoc d;
  const double o[2] = {4.0, 5.0}, o2[2] = {1.0, 2.0};
  ASSERT_TRUE(d.doc.CreateUCS(0, "A", o, 20.0, nullptr, nullptr));
  ASSERT_TRUE(d.doc.CreateUCS(0, "B", o2, 0.0, nullptr, nullptr));
  d.h.clear();
  // Id 0 is the global system, which cannot be redefined. The next two calls use an id that does
  // not exist and a method that is neither 0 nor 1.
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.RedefineUCS(0, 0, "X", o, 3.0, nullptr, nullptr); }));
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.RedefineUCS(9, 0, "X", o, 3.0, nullptr, nullptr); }));
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.RedefineUCS(2, 5, "X", o, 3.0, nullptr, nullptr); }));
  d.h.ScriptAnswers({2, 2});
  // B keeps its own origin and angle here, so the question can only be about the name. The call
  // after it passes an empty name, which keeps B, and takes A's origin and angle, so that question
  // is about the system.
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.RedefineUCS(2, 0, "A", o2, 0.0, nullptr, nullptr); }));
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.RedefineUCS(2, 0, "", o, 20.0, nullptr, nullptr); }));
  const std::vector<std::string> asks = d.h.texts("Ask");
  ASSERT_EQ(asks.size(), 2u);
  EXPECT_EQ(asks[0], "Name \"A\" is already used by UCS [A].\n\nRename UCS [B] anyway?");
  EXPECT_EQ(asks[1], "This redefinition will make UCS [B] be identical with UCS [A].\n\nRedefine UCS [B] anyway?");
  EXPECT_EQ(proposedAnswers(d.h), (std::vector<int>{2, 2}));
  EXPECT_EQ(d.h.calls()[0].hook, "InvalidUCSId");
  // Its own values and name are no conflict; an empty name keeps the name.
  d.h.clear();
  const double p1[2] = {0.0, 0.0}, p2[2] = {0.0, 2.0};
  // The points run from (0, 0) to (0, 2), straight up the y-axis, which gives 90 degrees. The
  // origin and angle also passed are B's old ones and have no effect under method 1.
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.RedefineUCS(2, 1, "", o2, 0.0, p1, p2); }));
  EXPECT_TRUE(d.h.texts("Ask").empty());
  const UCS* b = d.doc.GetUCS(2);
  EXPECT_EQ(b->name, "B");
  EXPECT_EQ(b->definition_method, 1);
  EXPECT_NEAR(b->gcs_angle, 90.0, 1e-9);
  // The entry at the undo count is the latest step, here the redefinition that the round trip has
  // left redone.
  EXPECT_EQ(d.doc.undo_steps.at(d.doc.undo_count)->message, "Redefine UCS [B]");

  // The system is made current first, so that deleting it has to bring the document back to the
  // global system, id 0, instead of leaving a dangling current id.
  d.doc.SetCurrentUCS(2);
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.DeleteUCS(2); }));
  EXPECT_EQ(d.doc.current_ucs_id, 0);
  EXPECT_EQ(d.doc.GetUCS(2), nullptr);
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.DeleteUCS(0); }));
}

// ---- Materials ----

TEST(ModelerMaterial, CreationChecks) {
  RecordingDoc d;
  // The ratio sits just under 0.5, which is itself excluded, as the cases below show for both 0.5
  // and 0.
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.CreateMaterial(3, "S355", 210000.0, 0.499999); }));
  EXPECT_EQ(d.doc.undo_steps.at(1)->message, "Create new material [3:S355]");
  // Each case has one bad value and leaves the rest acceptable. NaN is listed because a plain test
  // for "less than or equal to 0" is false for it, so the check must be written to catch it.
  struct Case {
    int id;
    double e, nu;
    const char* error;
  } cases[] = {
      {0, 1.0, 0.3, "Material ID is invalid."},
      {3, 1.0, 0.3, "Material ID [3] is already used."},
      {4, 0.0, 0.3, "Elastic modulus should be greater than 0."},
      {4, std::nan(""), 0.3, "Elastic modulus should be greater than 0."},
      {4, 1.0, 0.5, "Poisson's ratio should be in the range of 0~0.5."},
      {4, 1.0, 0.0, "Poisson's ratio should be in the range of 0~0.5."},
  };
  for (const Case& cs : cases) {
    // Cleared per case, so the comparison sees the error of this case alone.
    d.h.clear();
    EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.CreateMaterial(cs.id, "M", cs.e, cs.nu); }));
    EXPECT_EQ(d.h.texts("Error"), std::vector<std::string>{cs.error});
  }
  d.h.clear();
  d.h.ScriptAnswers({2});
  // Id and values are valid and the name alone collides with material 3, so the answer no is what
  // stops the creation.
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.CreateMaterial(4, "S355", 1.0, 0.3); }));
  EXPECT_EQ(d.h.texts("Ask"), std::vector<std::string>{"Name \"S355\" is already used by material [3:S355].\n\nCreate "
                                                        "the new conflicted material anyway?"});
  EXPECT_EQ(proposedAnswers(d.h), std::vector<int>{2});
}

TEST(ModelerMaterial, OnlySectionsMixingTheMaterialLoseTheirProperties) {
  RecordingDoc d;
  ASSERT_TRUE(d.doc.CreateMaterial(1, "C30", 30000.0, 0.2));
  ASSERT_TRUE(d.doc.CreateMaterial(2, "S355", 210000.0, 0.3));
  // The four sections cover the rule: one material, two materials, two with one inactive, and a
  // material beside a domain without any. The last counts as mixed.
  addSection(d.doc, 1, {{1, true}, {1, true}});   // material 1 alone
  addSection(d.doc, 2, {{1, true}, {2, true}});   // mixed
  addSection(d.doc, 3, {{1, true}, {2, false}});  // the other domain inactive: alone
  addSection(d.doc, 4, {{2, true}, {0, true}});   // material 2 and none
  d.h.clear();
  // The same values change nothing in sections; a new name alone neither.
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.RedefineMaterial(1, "", 30000.0, 0.2); }));
  // An empty name replaces the old one here, unlike in the redefinition of a UCS, where it keeps
  // the name.
  EXPECT_EQ(d.doc.GetMaterial(1)->name, "");
  EXPECT_TRUE(d.doc.GetSection(2)->properties_valid);
  // Only the modulus changes, from 30000 to 34000. Section 2 depends on the ratio between its two
  // materials and loses its properties; sections 1 and 3 have material 1 alone in their active
  // domains, and section 4 does not use it.
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.RedefineMaterial(1, "C35", 34000.0, 0.2); }));
  EXPECT_TRUE(d.doc.GetSection(1)->properties_valid);
  EXPECT_FALSE(d.doc.GetSection(2)->properties_valid);
  EXPECT_TRUE(d.doc.GetSection(3)->properties_valid);
  EXPECT_TRUE(d.doc.GetSection(4)->properties_valid);
  // The list covers both redefinitions since the last clear, with their undo and redo. One entry
  // means that the first redefinition warned of nothing and that redo does not repeat the warning.
  EXPECT_EQ(d.h.texts("Warning"),
            std::vector<std::string>{"The properties of 1 plane section are invalidated.\n\nRe-calculate the properties "
                                     "using [Properties]-[Calculate]."});
  // The message carries the name from before the command, which the earlier redefinition had
  // emptied, hence nothing after the colon.
  EXPECT_EQ(d.doc.undo_steps.at(d.doc.undo_count)->message, "Redefine material [1:]");
  d.h.clear();
  // Deleting material 2 invalidates section 4 (2 with none) and, from the undo above, nothing
  // else with valid properties mixes it.
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.DeleteMaterial(2); }));
  EXPECT_EQ(d.doc.GetMaterial(2), nullptr);
  EXPECT_FALSE(d.doc.GetSection(4)->properties_valid);
  // Section 2 mixes material 2 as well but was already invalid, so the count is 1 and not 2. The
  // advice differs from that of a redefinition because the domain now needs another material.
  EXPECT_EQ(d.h.texts("Warning"),
            std::vector<std::string>{
                "The properties of 1 plane section are invalidated.\n\nChange the domain material and re-calculate the "
                "properties.\n\n(Use [Model]-[Section]-[Assign Domain Material] and [Properties]-[Calculate])"});
  ASSERT_TRUE(d.doc.CreateMaterial(5, "Q", 1.0, 0.2));
  d.h.clear();
  d.h.ScriptAnswers({2});
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.RedefineMaterial(1, "Q", 1.0, 0.2); }));
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.RedefineMaterial(7, "X", 1.0, 0.2); }));
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.RedefineMaterial(1, "X", 1.0, 0.7); }));
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.DeleteMaterial(7); }));
  // Four commands, one recorded call each: the question about the name "Q", then the refusals for
  // an unknown id, a ratio of 0.7 and an unknown id to delete.
  EXPECT_EQ(d.h.calls().size(), 4u);
  EXPECT_EQ(proposedAnswers(d.h), std::vector<int>{2});
}

// ---- Groups ----

namespace {

// Curves 1 (points 1, 2) and 2 (points 2, 3); section 1 owns curve 2.
void addMembers(Section_Modeler& doc) {
  // The literal ids used below depend on this order and on a document that has no points, curves
  // or sections yet.
  AddPoint(doc, 0, 0);
  AddPoint(doc, 1, 0);
  AddPoint(doc, 1, 1);
  AddCurve(doc, {1, 2});
  AddCurve(doc, {2, 3});
  Section s;
  s.id = 1;
  s.curve_ids = {2};
  doc.AddEntity(s);
  // The link is kept on both sides: the section lists the curve and the curve names its section.
  // The entity is added directly, so the second half is set here by hand.
  doc.GetCurve(2)->section_id = 1;
}

}  // namespace

// Names identify groups exactly, so "G" and "g" can exist side by side, and after the rename the
// old name finds nothing although the group keeps id 1.
TEST(ModelerGroup, CreateRenameDeleteAndReport) {
  RecordingDoc d;
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.CreateGroup(""); }));
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.CreateGroup("G"); }));
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.CreateGroup("G"); }));
  EXPECT_EQ(d.h.texts("Warning"), std::vector<std::string>{"Group \"G\" already exists."});
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.CreateGroup("g"); }));
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.RenameGroup("G", "H"); }));
  EXPECT_EQ(d.doc.GetGroup(1)->name, "H");
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.RenameGroup("G", "K"); }));
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.RenameGroup("H", ""); }));
  addMembers(d.doc);
  // Section 1 brings curve 2 with points 2 and 3, curve 1 brings points 1 and 2. Point 2 counts
  // once, which gives the 2 curves and 3 points reported below.
  ASSERT_TRUE(d.doc.AddToGroup("H", {1}, {1}, {}, true));
  d.h.clear();
  ASSERT_TRUE(d.doc.ReportGroup("H"));
  EXPECT_EQ(d.h.texts("Print"), std::vector<std::string>{"Group [H] - Section: 1, Curve: 2, Point: 3"});
  EXPECT_FALSE(d.doc.ReportGroup("G"));
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.DeleteGroup("H"); }));
  EXPECT_EQ(d.doc.groups.size(), 1u);
  // Deleting a group removes the grouping alone; its members stay in the document.
  EXPECT_NE(d.doc.GetCurve(1), nullptr);
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.DeleteGroup("H"); }));
}

TEST(ModelerGroup, AddBringsCurvesAndPointsAndExpelTakesOnlyWhatIsListed) {
  RecordingDoc d;
  addMembers(d.doc);
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.AddToGroup("", {1}, {}, {}, true); }));
  // A new group is made by the addition; missing sections and curves are passed over, points
  // are taken as given.
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.AddToGroup("G", {1, 8}, {9}, {7, 3}, true); }));
  // The journal replaces the group object: look it up afresh.
  auto group = [&] { return d.doc.GetGroup(1); };
  ASSERT_NE(group(), nullptr);
  // Section 8 and curve 9 do not exist and are left out. Curve 2 was not listed but comes with
  // section 1, and brings points 2 and 3.
  EXPECT_EQ(group()->section_ids, std::vector<int>{1});
  EXPECT_EQ(group()->curve_ids, std::vector<int>{2});
  // Point 7 is kept although the document has no such point, point 3 appears once though it came
  // in twice, and the ids are in ascending order.
  EXPECT_EQ(group()->point_ids, (std::vector<int>{2, 3, 7}));
  EXPECT_EQ(d.doc.undo_steps.at(d.doc.undo_count)->message, "Add to group [G]");
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.AddToGroup("G", {}, {1}, {}, true); }));
  EXPECT_EQ(group()->curve_ids, (std::vector<int>{1, 2}));
  EXPECT_EQ(group()->point_ids, (std::vector<int>{1, 2, 3, 7}));
  // Expelling section 1 leaves its curve 2 and that curve's points in the group, the reverse of
  // how adding works. Point 5 is no member and is ignored.
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.ExpelFromGroup("G", {1}, {}, {7, 5}); }));
  EXPECT_TRUE(group()->section_ids.empty());
  EXPECT_EQ(group()->curve_ids, (std::vector<int>{1, 2}));
  EXPECT_EQ(group()->point_ids, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.ExpelFromGroup("X", {}, {1}, {}); }));

  // Inside the caller's step, as section generation adds its sections.
  d.doc.BeginUndoStep();
  d.doc.SetUndoMessage("generate");
  // This call must open no undo step of its own, or the caller's work would fall into two steps.
  // The message still being "generate" shows that it does not. The call with an empty name adds
  // nothing.
  d.doc.AddSectionToGroup("S", 1);
  d.doc.AddSectionToGroup("", 1);
  EXPECT_EQ(d.doc.groups.size(), 2u);
  EXPECT_EQ(d.doc.GetGroup(2)->curve_ids, std::vector<int>{2});
  EXPECT_EQ(d.doc.undo_steps.at(d.doc.undo_count)->message, "generate");
  // One undo takes back the whole step, the new group "S" included.
  ASSERT_TRUE(d.doc.Undo(false));
  EXPECT_EQ(d.doc.groups.size(), 1u);
}

TEST(ModelerGroup, MergeButNeverIntoItself) {
  RecordingDoc d;
  for (int k = 0; k < 3; ++k) AddPoint(d.doc, k, 0);
  ASSERT_TRUE(d.doc.AddToGroup("A", {}, {}, {1, 2}, true));
  ASSERT_TRUE(d.doc.AddToGroup("B", {}, {}, {2, 3}, true));
  // Both settings of the delete flag are tried, since with deletion a self-merge would remove the
  // very group that should receive the members.
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.MergeGroup("A", "A", true); }));
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.MergeGroup("A", "A", false); }));
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.MergeGroup("A", "C", false); }));
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.MergeGroup("", "B", false); }));
  // The first name is the source and the second the target. B becomes the union of {1, 2} and {2,
  // 3} with point 2 once, and A is unchanged because the flag is false.
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.MergeGroup("A", "B", false); }));
  EXPECT_EQ(d.doc.GetGroup(2)->point_ids, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(d.doc.GetGroup(1)->point_ids, (std::vector<int>{1, 2}));
  ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.MergeGroup("B", "A", true); }));
  EXPECT_EQ(d.doc.GetGroup(2), nullptr);
  EXPECT_EQ(d.doc.GetGroup(1)->point_ids, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(d.doc.undo_steps.at(d.doc.undo_count)->message, "Merge group [B] into group [A]");
}

TEST(ModelerGroup, MergeUndoneGivesBackIdsOfEntitiesAnUndoRestores) {
  // The merge drops the ids of deleted entities from both groups; undoing it and then the
  // deletion must give both groups back every member, with the delete flag or without.
  for (const bool deleteSource : {false, true}) {
    // Names the pass in any failure, as both passes run the same lines.
    SCOPED_TRACE(deleteSource ? "source deleted" : "source kept");
    RecordingDoc d;
    for (int k = 0; k < 4; ++k) AddPoint(d.doc, k, 0);
    ASSERT_TRUE(d.doc.AddToGroup("A", {}, {}, {1, 2}, true));
    ASSERT_TRUE(d.doc.AddToGroup("B", {}, {}, {3, 4}, true));
    // Taken before the deletion, so it can match again only after both the merge and the deletion
    // have been undone.
    const std::string before = zyrtest::DumpModeller(d.doc);
    // One point from each group, so that the merge meets a dead id in the source and another in
    // the target.
    ASSERT_TRUE(d.doc.DeletePoints({2, 4}, true));
    ASSERT_TRUE(UndoRedoRoundTrip(d.doc, [&] { return d.doc.MergeGroup("A", "B", deleteSource); }));
    EXPECT_EQ(d.doc.GetGroup(2)->point_ids, (std::vector<int>{1, 3}));
    // The first undo takes back the merge, the second the deletion. If the merge had not recorded
    // the dropped ids 2 and 4, the groups would come back without them.
    ASSERT_TRUE(d.doc.Undo(false));
    ASSERT_TRUE(d.doc.Undo(false));
    EXPECT_EQ(zyrtest::DumpModeller(d.doc), before);
    EXPECT_EQ(d.doc.GetGroup(1)->point_ids, (std::vector<int>{1, 2}));
    EXPECT_EQ(d.doc.GetGroup(2)->point_ids, (std::vector<int>{3, 4}));
  }
}

TEST(ModelerGroup, QueriesAndReportLeaveMembersThatAnUndoBringsBack) {
  // A section, its curve and points, and a loose point in a group; the section is deleted with
  // its curves. The report and the queries pass over what is gone, but undoing the deletion
  // must give back the group as it was, members and all.
  RecordingDoc d;
  AddPoint(d.doc, 0, 0);
  AddPoint(d.doc, 4, 0);
  AddPoint(d.doc, 9, 9);
  AddCurve(d.doc, {1, 2});
  zyrtest::AddLineSection(d.doc, 1, {1});
  // Listing the section is enough to bring curve 1 and points 1 and 2. With the loose point 3 the
  // group holds 1 section, 1 curve and 3 points.
  ASSERT_TRUE(d.doc.AddToGroup("G", {1}, {}, {3}, true));
  const std::string before = zyrtest::DumpModeller(d.doc);
  ASSERT_TRUE(d.doc.DeleteSections({1}, true, true, false));
  d.h.clear();
  ASSERT_TRUE(d.doc.ReportGroup("G"));
  EXPECT_EQ(d.h.texts("Print"), std::vector<std::string>{"Group [G] - Section: 0, Curve: 0, Point: 1"});
  std::vector<int> sections, curves, points, loops;
  // All the queries run while the deletion is in force, because a query that removed dead ids from
  // the group itself would go unnoticed until the undo.
  d.doc.GetGroupMembers("G", sections, curves, points);
  d.doc.GetGroupClosedLoops("G", loops);
  EXPECT_TRUE(sections.empty());
  EXPECT_TRUE(curves.empty());
  EXPECT_EQ(points, std::vector<int>{3});
  EXPECT_TRUE(loops.empty());
  std::vector<int> s2, c2, p2;
  d.doc.GetGroupSections("G", s2);
  d.doc.GetGroupCurves("G", c2);
  d.doc.GetGroupPoints("G", p2);
  EXPECT_TRUE(s2.empty());
  EXPECT_TRUE(c2.empty());
  EXPECT_EQ(p2, std::vector<int>{3});
  // A single undo reaches the deletion, which also shows that the report and the queries added no
  // undo step.
  ASSERT_TRUE(d.doc.Undo(false));
  EXPECT_EQ(zyrtest::DumpModeller(d.doc), before);
  d.h.clear();
  ASSERT_TRUE(d.doc.ReportGroup("G"));
  EXPECT_EQ(d.h.texts("Print"), std::vector<std::string>{"Group [G] - Section: 1, Curve: 1, Point: 3"});
}

TEST(ModelerGroup, QueriesDropWhatIsGone) {
  RecordingDoc d;
  AddPoint(d.doc, 0, 0);
  AddPoint(d.doc, 4, 0);
  AddPoint(d.doc, 4, 4);
  AddCurve(d.doc, {1, 2});
  AddCurve(d.doc, {2, 3});
  AddCurve(d.doc, {3, 1});
  ASSERT_TRUE(d.doc.RegisterClosedLoop({1, 2, 3}));
  AddPoint(d.doc, 9, 9);
  AddCurve(d.doc, {3, 4});
  // Section 5, curve 6 and point 8 do not exist. Curves 1 and 4 bring points 1 to 4.
  ASSERT_TRUE(d.doc.AddToGroup("G", {5}, {1, 4, 6}, {4, 8}, true));
  std::vector<int> loops{7};
  d.doc.GetGroupClosedLoops("G", loops);
  // The loop is found although the group holds just one of its three curves. The 7 already in the
  // vector stays, so results are merged into what the caller passes, in ascending order.
  EXPECT_EQ(loops, (std::vector<int>{1, 7}));
  std::vector<int> sections{99}, curves, points;
  d.doc.GetGroupMembers("G", sections, curves, points);
  EXPECT_EQ(sections, std::vector<int>{99});
  EXPECT_EQ(curves, (std::vector<int>{1, 4}));
  EXPECT_EQ(points, (std::vector<int>{1, 2, 3, 4}));
  // Curve 4 takes point 4 with it, as no other curve uses that point. Point 3 survives because
  // curves 2 and 3 still end there.
  ASSERT_TRUE(d.doc.DeleteCurves({4}, true, false, true));
  std::vector<int> c2, p2;
  d.doc.GetGroupCurves("G", c2);
  d.doc.GetGroupPoints("G", p2);
  EXPECT_EQ(c2, std::vector<int>{1});
  EXPECT_EQ(p2, (std::vector<int>{1, 2, 3}));
  std::vector<int> none{5};
  d.doc.GetGroupSections("nobody", none);
  // One vector can serve for all three outputs because an empty name, like the unknown one before
  // it, leaves the outputs untouched.
  d.doc.GetGroupMembers("", none, none, none);
  EXPECT_EQ(none, std::vector<int>{5});
  // Nothing is checked afterwards; the test passes if pruning a null group simply returns.
  d.doc.PruneGroup(nullptr);
}
