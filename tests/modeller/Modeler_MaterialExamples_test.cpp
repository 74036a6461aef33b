// Material commands, cases by hand: the value limits at their very ends, the order of the
// checks when more than one would refuse, the change too small to count as one, and the
// warnings that count two invalidated sections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ModellerCommandSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::RecordingDoc;
using zyrtest::RefusedUnchanged;

namespace {

// A section with valid properties and two active domains of the two materials.
void addMixedSection(Section_Modeler& doc, int id, int first, int second) {
  Section s;
  s.id = id;
  s.properties_valid = true;
  int key = 1;
  for (const int material : {first, second}) {
    auto* d = new Section::Domain;
    d->id = key;
    d->active = true;
    d->material_id = material;
    s.domains[key++] = d;
  }
  doc.AddEntity(s);
}

}  // namespace

// The modulus is refused below 1e-6, the ratio below 1e-6 and above 0.499999: the limits
// themselves are accepted.
TEST(ModelerMaterialExamples, LimitsAreAcceptedAtTheirEnds) {
  const struct {
    double modulus, ratio;
    const char* error;  // null: accepted
  } cases[] = {
      {1e-6, 0.3, nullptr},
      {0.9e-6, 0.3, "Elastic modulus should be greater than 0."},
      {-1.0, 0.3, "Elastic modulus should be greater than 0."},
      {1.0, 1e-6, nullptr},
      {1.0, 0.9e-6, "Poisson's ratio should be in the range of 0~0.5."},
      {1.0, 0.499999, nullptr},
      {1.0, 0.4999991, "Poisson's ratio should be in the range of 0~0.5."},
      {1.0, -0.3, "Poisson's ratio should be in the range of 0~0.5."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.modulus << ", " << c.ratio);
    RecordingDoc d;
    if (c.error) {
      EXPECT_TRUE(RefusedUnchanged(d.doc, [&] { return d.doc.CreateMaterial(1, "M", c.modulus, c.ratio); }));
      EXPECT_EQ(d.h.texts("Error"), std::vector<std::string>{c.error});
    } else {
      EXPECT_TRUE(d.doc.CreateMaterial(1, "M", c.modulus, c.ratio));
      ASSERT_NE(d.doc.GetMaterial(1), nullptr);
      EXPECT_EQ(d.doc.GetMaterial(1)->elastic_modulus, c.modulus);
      EXPECT_EQ(d.doc.GetMaterial(1)->poisson_ratio, c.ratio);
    }
    // The redefinition applies the same limits to a material that exists.
    RecordingDoc r;
    ASSERT_TRUE(r.doc.CreateMaterial(1, "M", 5.0, 0.2));
    r.h.clear();
    if (c.error) {
      EXPECT_TRUE(RefusedUnchanged(r.doc, [&] { return r.doc.RedefineMaterial(1, "M", c.modulus, c.ratio); }));
      EXPECT_EQ(r.h.texts("Error"), std::vector<std::string>{c.error});
    } else {
      EXPECT_TRUE(r.doc.RedefineMaterial(1, "M", c.modulus, c.ratio));
      EXPECT_EQ(r.doc.GetMaterial(1)->elastic_modulus, c.modulus);
    }
  }
}

// Creation checks the id first (below 1, then in use), then the modulus, then the ratio; a
// redefinition checks the values before it looks the id up.
TEST(ModelerMaterialExamples, FirstFailingCheckSpeaks) {
  const struct {
    const char* label;
    bool redefine;
    int id;
    double modulus, ratio;
    const char* hook;
    const char* text;
  } cases[] = {
      {"id 0, bad modulus and ratio", false, 0, 0.0, 0.7, "Error", "Material ID is invalid."},
      {"id in use, bad modulus", false, 2, 0.0, 0.3, "Error", "Material ID [2] is already used."},
      {"bad modulus and ratio", false, 3, 0.0, 0.7, "Error", "Elastic modulus should be greater than 0."},
      {"unknown id, bad modulus", true, 9, 0.0, 0.3, "Error", "Elastic modulus should be greater than 0."},
      {"unknown id, bad ratio", true, 9, 1.0, 0.5, "Error", "Poisson's ratio should be in the range of 0~0.5."},
      {"unknown id, good values", true, 9, 1.0, 0.3, "InvalidMaterialId", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    RecordingDoc d;
    ASSERT_TRUE(d.doc.CreateMaterial(2, "S", 210000.0, 0.3));
    d.h.clear();
    EXPECT_TRUE(RefusedUnchanged(d.doc, [&] {
      return c.redefine ? d.doc.RedefineMaterial(c.id, "M", c.modulus, c.ratio)
                        : d.doc.CreateMaterial(c.id, "M", c.modulus, c.ratio);
    }));
    ASSERT_EQ(d.h.calls().size(), 1u);
    EXPECT_EQ(d.h.calls()[0].hook, c.hook);
    if (std::string(c.hook) == "Error") {
      EXPECT_EQ(d.h.calls()[0].text, c.text);
    } else {
      EXPECT_EQ(d.h.calls()[0].id, 9);
    }
  }
}

// A change of the modulus or ratio by less than 1e-6 is no change: mixed sections keep their
// properties. Two mixed sections are counted in the plural warnings.
TEST(ModelerMaterialExamples, InvalidationCountsAndTinyChanges) {
  RecordingDoc d;
  ASSERT_TRUE(d.doc.CreateMaterial(1, "C30", 30000.0, 0.2));
  ASSERT_TRUE(d.doc.CreateMaterial(2, "S355", 210000.0, 0.3));
  addMixedSection(d.doc, 1, 1, 2);
  addMixedSection(d.doc, 2, 2, 1);
  d.h.clear();

  ASSERT_TRUE(d.doc.RedefineMaterial(1, "C30", 30000.0 + 5e-7, 0.2 + 5e-7));
  EXPECT_TRUE(d.doc.GetSection(1)->properties_valid);
  EXPECT_TRUE(d.doc.GetSection(2)->properties_valid);
  EXPECT_TRUE(d.h.texts("Warning").empty());
  EXPECT_EQ(d.doc.GetMaterial(1)->elastic_modulus, 30000.0 + 5e-7);  // the values are stored all the same

  ASSERT_TRUE(d.doc.RedefineMaterial(1, "C30", 30000.0, 0.2 + 2e-6));
  EXPECT_FALSE(d.doc.GetSection(1)->properties_valid);
  EXPECT_FALSE(d.doc.GetSection(2)->properties_valid);
  EXPECT_EQ(d.h.texts("Warning"), std::vector<std::string>{"The properties of 2 plane sections are invalidated.\n\n"
                                                           "Re-calculate the properties using [Properties]-[Calculate]."});

  // Undone, both sections have valid properties again; deleting the other material then
  // invalidates both, and their domains keep its id.
  ASSERT_TRUE(d.doc.Undo(false));
  ASSERT_TRUE(d.doc.GetSection(1)->properties_valid);
  ASSERT_TRUE(d.doc.GetSection(2)->properties_valid);
  d.h.clear();
  ASSERT_TRUE(d.doc.DeleteMaterial(2));
  EXPECT_EQ(d.doc.GetMaterial(2), nullptr);
  EXPECT_FALSE(d.doc.GetSection(1)->properties_valid);
  EXPECT_FALSE(d.doc.GetSection(2)->properties_valid);
  EXPECT_EQ(d.doc.GetSection(1)->GetDomain(2)->material_id, 2);
  EXPECT_EQ(d.doc.GetSection(2)->GetDomain(1)->material_id, 2);
  EXPECT_EQ(d.h.texts("Warning"),
            std::vector<std::string>{"The properties of 2 plane sections are invalidated.\n\nChange the domain material "
                                     "and re-calculate the properties.\n\n(Use [Model]-[Section]-[Assign Domain "
                                     "Material] and [Properties]-[Calculate])"});
  EXPECT_EQ(d.doc.undo_steps.at(d.doc.undo_count)->message, "Delete material [2:S355]");
}
