// User coordinate systems whose angles differ by whole turns are the same system: the question
// about an identical system is asked for them as for equal angles, and for no other angle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ModellerCommandSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::RecordingDoc;
using zyrtest::RefusedUnchanged;

namespace {

const char* const kIdenticalWithGcs = "New UCS will be identical with GCS.\n\nCreate the new conflicting UCS anyway?";
const char* const kIdenticalWithA = "New UCS will be identical with UCS [A].\n\nCreate the new conflicting UCS anyway?";

}  // namespace

TEST(ModellerUcsAngle, AnglesAWholeTurnApartNameTheSameSystem) {
  struct Case {
    double angle;
    bool identical;
  };
  // At the global origin, against the global system (angle 0).
  const Case cases[] = {{360.0, true},  {-360.0, true},  {720.0, true},        {359.9999999, true},
                        {-1e-12, true}, {0.0, true},     {360.001, false},     {180.0, false},
                        {-180.0, false}, {359.99, false}, {90.0, false}};
  const double origin[2] = {0.0, 0.0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    RecordingDoc d;
    d.h.ScriptAnswers({2});
    if (c.identical) {
      EXPECT_TRUE(
          RefusedUnchanged(d.doc, [&] { return d.doc.CreateUCS(0, "A", origin, c.angle, nullptr, nullptr); }));
      EXPECT_EQ(d.h.texts("Ask"), std::vector<std::string>{kIdenticalWithGcs});
    } else {
      EXPECT_TRUE(d.doc.CreateUCS(0, "A", origin, c.angle, nullptr, nullptr));
      EXPECT_TRUE(d.h.texts("Ask").empty());
    }
  }
}

TEST(ModellerUcsAngle, AnAngleGivenPastAHalfTurnMeetsTheSameAxisByTwoPoints) {
  // Two points give the direction in (-180, 180]: straight down is -90, which a host may give
  // as 270; straight left is 180, given as -180 or 540.
  const double p1[2] = {1.0, 1.0}, down[2] = {1.0, -5.0}, left[2] = {-3.0, 1.0};
  for (const double angle : {270.0, -90.0, -450.0}) {
    SCOPED_TRACE(angle);
    RecordingDoc d;
    ASSERT_TRUE(d.doc.CreateUCS(1, "A", nullptr, 0.0, p1, down));
    d.h.ScriptAnswers({2});
    EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.CreateUCS(0, "B", p1, angle, nullptr, nullptr); }));
    EXPECT_EQ(d.h.texts("Ask"), std::vector<std::string>{kIdenticalWithA});
  }
  for (const double angle : {-180.0, 540.0}) {
    SCOPED_TRACE(angle);
    RecordingDoc d;
    ASSERT_TRUE(d.doc.CreateUCS(1, "A", nullptr, 0.0, p1, left));
    const double elsewhere[2] = {4.0, 5.0};
    ASSERT_TRUE(d.doc.CreateUCS(0, "B", elsewhere, 30.0, nullptr, nullptr));
    // Redefined onto A's system: asked about A.
    d.h.ScriptAnswers({2});
    EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.RedefineUCS(2, 0, "", p1, angle, nullptr, nullptr); }));
    EXPECT_EQ(d.h.texts("Ask"),
              std::vector<std::string>{
                  "This redefinition will make UCS [B] be identical with UCS [A].\n\nRedefine UCS [B] anyway?"});
  }
}
