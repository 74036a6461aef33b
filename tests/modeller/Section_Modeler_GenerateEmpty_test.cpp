// Section generation from an empty curve list: there is nothing to make a section of, so
// neither section type is made and the document and its journal stay as they were.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/ModellerCommandSupport.h"
#include "zyrbase/modeller/Section_Modeler.h"

TEST(ModelerGenerateEmpty, NoCurvesMakeNoSectionOfEitherType) {
  const int color[3] = {1, 2, 3};
  struct Case {
    const char* label;
    int (*run)(Section_Modeler&, const int*);
  } cases[] = {
      {"plane section", [](Section_Modeler& d, const int* c) { return d.GenerateSection("P", 1, {}, false, 0.0, c, "G"); }},
      {"line section", [](Section_Modeler& d, const int* c) { return d.GenerateSection("L", 2, {}, false, 0.0, c, "G"); }},
      {"line builder", [](Section_Modeler& d, const int* c) { return d.BuildLineSection("L", {}, false, 0.0, c, "G"); }},
      {"short entry", [](Section_Modeler& d, const int*) { return d.GeneratePlaneSection(2, {}); }},
  };
  for (const Case& c : cases) {
    zyrtest::RecordingDoc d;
    // A free line in the document, which no case names.
    ASSERT_GT(d.doc.AddLine(0.0, 0.0, 10.0, 0.0), 0);
    EXPECT_TRUE(zyrtest::RefusedUnchanged(d.doc, [&] { return c.run(d.doc, color) != 0; })) << c.label;
    EXPECT_TRUE(d.doc.sections.empty()) << c.label;
    EXPECT_TRUE(d.doc.groups.empty()) << c.label;
  }
}
