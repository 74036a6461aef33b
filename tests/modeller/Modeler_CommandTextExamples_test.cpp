// The texts of the UCS, material and group commands that the other tests leave out: the
// questions of a redefinition against GCS and against another material's name, the undo
// messages (with the name before a rename) and the result lines.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/ModellerCommandSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::RecordingDoc;
using zyrtest::RefusedUnchanged;

namespace {

const double kOrigin[2] = {0.0, 0.0};
const double kElsewhere[2] = {4.0, 5.0};

std::string currentMessage(const Section_Modeler& doc) { return doc.undo_steps.at(doc.undo_count)->message; }

}  // namespace

// A redefinition that would meet GCS asks, proposing no; answered no, nothing changes.
TEST(ModelerCommandTextExamples, RedefinitionQuestionsAgainstTheGlobalSystem) {
  const struct {
    const char* label;
    std::function<bool(Section_Modeler&)> run;
    const char* question;
  } cases[] = {
      {"the name of GCS",
       [](Section_Modeler& doc) { return doc.RedefineUCS(1, 0, "GCS", kElsewhere, 30.0, nullptr, nullptr); },
       "Name \"GCS\" is already used by GCS.\n\nRename UCS [A] anyway?"},
      {"the system of GCS", [](Section_Modeler& doc) { return doc.RedefineUCS(1, 0, "", kOrigin, 0.0, nullptr, nullptr); },
       "This redefinition will make UCS [A] be identical with GCS.\n\nRedefine UCS [A] anyway?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    RecordingDoc d;
    ASSERT_TRUE(d.doc.CreateUCS(0, "A", kElsewhere, 20.0, nullptr, nullptr));
    d.h.clear();
    d.h.ScriptAnswers({2});
    EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return c.run(d.doc); }));
    ASSERT_EQ(d.h.calls().size(), 1u);
    EXPECT_EQ(d.h.calls()[0].hook, "Ask");
    EXPECT_EQ(d.h.calls()[0].text, c.question);
    EXPECT_EQ(d.h.calls()[0].number, 2);
  }
}

// The undo message names the UCS as it was, the result line as it is.
TEST(ModelerCommandTextExamples, UcsMessagesAndResultLines) {
  RecordingDoc d;
  ASSERT_TRUE(d.doc.CreateUCS(0, "A", kElsewhere, 20.0, nullptr, nullptr));
  d.h.clear();
  ASSERT_TRUE(d.doc.RedefineUCS(1, 0, "B", kElsewhere, 35.0, nullptr, nullptr));
  EXPECT_EQ(currentMessage(d.doc), "Redefine UCS [A]");
  EXPECT_EQ(d.h.texts("Print"), std::vector<std::string>{"UCS [B] is redefined."});
  d.h.clear();
  ASSERT_TRUE(d.doc.DeleteUCS(1));
  EXPECT_EQ(currentMessage(d.doc), "Delete UCS [B]");
  EXPECT_EQ(d.h.texts("Print"), std::vector<std::string>{"UCS [B] is deleted."});
}

TEST(ModelerCommandTextExamples, GroupUndoMessages) {
  RecordingDoc d;
  const struct {
    const char* label;
    std::function<bool(Section_Modeler&)> run;
    const char* message;
  } steps[] = {
      {"create", [](Section_Modeler& doc) { return doc.CreateGroup("G"); }, "Create new group [G]"},
      {"rename", [](Section_Modeler& doc) { return doc.RenameGroup("G", "H"); }, "Rename group [G]"},
      {"expel", [](Section_Modeler& doc) { return doc.ExpelFromGroup("H", {}, {}, {1}); }, "Expel from group [H]"},
      {"delete", [](Section_Modeler& doc) { return doc.DeleteGroup("H"); }, "Delete group [H]"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.label);
    const int before = d.doc.undo_count;
    ASSERT_TRUE(s.run(d.doc));
    EXPECT_EQ(d.doc.undo_count, before + 1);
    EXPECT_EQ(currentMessage(d.doc), s.message);
  }
  EXPECT_TRUE(d.h.texts("Print").empty());
}

// A new name that another material holds asks, naming both; the undo message keeps the old
// name.
TEST(ModelerCommandTextExamples, MaterialRenameQuestionAndMessage) {
  RecordingDoc d;
  ASSERT_TRUE(d.doc.CreateMaterial(1, "A", 1.0, 0.2));
  ASSERT_TRUE(d.doc.CreateMaterial(2, "B", 2.0, 0.3));
  d.h.clear();
  d.h.ScriptAnswers({2});
  EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.RedefineMaterial(2, "A", 2.0, 0.3); }));
  EXPECT_EQ(d.h.texts("Ask"), std::vector<std::string>{"Name \"A\" is already used by material [1:A].\n\nRename "
                                                       "material [2:B] anyway?"});
  d.h.clear();
  ASSERT_TRUE(d.doc.RedefineMaterial(2, "A", 2.0, 0.3));  // the stub's yes
  EXPECT_EQ(d.doc.GetMaterial(2)->name, "A");
  EXPECT_EQ(currentMessage(d.doc), "Redefine material [2:B]");
  EXPECT_TRUE(d.h.texts("Print").empty());
}
