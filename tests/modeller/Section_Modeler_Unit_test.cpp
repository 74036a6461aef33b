// Unit factors, the document's unit change and the section-mesh export.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "tests/support/ModellerSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "tests/support/TestSupport.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

// The allowed error grows with the size of the expected value, so moduli near 1e10 and lengths
// near 0.01 can share one bound. An expected -1.0e8 with rel 1e-12 may be off by 1e-4. An expected
// zero allows no error, which is why the comparison is "less or equal": an untouched zero still
// passes.
void expectRelative(double actual, double expected, double rel, const char* what) {
  EXPECT_LE(std::fabs(actual - expected), rel * std::fabs(expected)) << what << ": " << actual << " vs " << expected;
}

// A document with one of everything that carries a magnitude.
void fill(Section_Modeler& doc) {
  // The two points get ids 1 and 2 in a fresh document. The curve below names them by those ids,
  // and the tests look them up the same way, so the order of these calls matters.
  zyrtest::AddPoint(doc, 1000.0, 500.0);
  zyrtest::AddPoint(doc, -250.0, 75.5);
  Curve c;
  c.id = doc.NextCurveId();
  c.width = 10.0;
  c.point_ids = {1, 2};
  doc.AddEntity(c);
  Material m;
  m.id = 1;
  m.elastic_modulus = 2.1e4;
  m.poisson_ratio = 0.3;
  doc.AddEntity(m);
  UCS u;
  u.id = doc.NextUCSId();
  u.name = "U";
  u.definition_method = 1;
  u.input_origin[0] = 1000.0;
  u.input_origin[1] = 500.0;
  u.input_angle = 30.0;
  u.gcs_x_axis_uv_1[0] = 1000.0;
  u.gcs_x_axis_uv_1[1] = 500.0;
  u.gcs_x_axis_uv_2[0] = 2000.0;
  u.gcs_x_axis_uv_2[1] = 1500.0;
  // The translation equals point 1 on purpose: after a unit change the origin of this system must
  // still coincide with that point, and a test compares the two.
  u.gcs_translation[0] = 1000.0;
  u.gcs_translation[1] = 500.0;
  u.gcs_angle = 45.0;
  doc.AddEntity(u);
  Section s;
  s.id = doc.NextSectionId();
  s.has_location = true;
  s.location = 3000.0;
  s.min_uv[0] = -250.0;
  s.min_uv[1] = 75.5;
  s.max_uv[0] = 1000.0;
  s.max_uv[1] = 500.0;
  s.properties_valid = true;
  s.area = 2.0e5;
  s.ixx = 3.0e9;
  s.iyy = 4.0e9;
  s.ixy = -1.0e8;
  s.torsion_constant = 5.0e9;
  for (double& v : s.property_lengths) v = 120.0;
  s.property_values[0] = 0.7;
  s.property_values[1] = 1.3;
  // Vertices, nodes and elements are held by pointer in maps keyed by id, so the key and the id
  // field must be kept equal by hand.
  auto* v = new Section::Vertex;
  v->id = 1;
  v->x = 1000.0;
  v->y = 500.0;
  s.vertices[1] = v;
  auto* n = new Section::Node;
  n->id = 1;
  n->x = 1000.0;
  n->y = 250.0;
  // Neither this value nor the element's 4.0 is a length, and both are non-zero, so a conversion
  // that wrongly scaled them would show.
  n->values[0] = 9.0;
  s.nodes[1] = n;
  auto* e = new Section::Element;
  e->id = 1;
  e->node_ids = {1, 1, 1};
  e->value = 4.0;
  s.elements[1] = e;
  doc.AddEntity(s);
}

// Every stored magnitude of a filled document, in a fixed order.
std::vector<double> magnitudes(const Section_Modeler& doc) {
  // Two results are compared index by index, so they must come from the same set of entities. A
  // magnitude added to fill() has to be added here as well, or the round trip will not notice it.
  std::vector<double> out = {doc.tolerance, doc.mesh_size};
  for (const auto& p : doc.points) out.insert(out.end(), {p.second->x, p.second->y});
  for (const auto& c : doc.curves) out.push_back(c.second->width);
  // Poisson's ratio, like the angles below, does not depend on the unit. It is listed so that the
  // round trip also proves it was left alone.
  for (const auto& m : doc.materials) out.insert(out.end(), {m.second->elastic_modulus, m.second->poisson_ratio});
  for (const auto& u : doc.ucss) {
    const UCS& w = *u.second;
    out.insert(out.end(), {w.input_origin[0], w.input_origin[1], w.input_angle, w.gcs_x_axis_uv_1[0],
                           w.gcs_x_axis_uv_1[1], w.gcs_x_axis_uv_2[0], w.gcs_x_axis_uv_2[1], w.gcs_translation[0],
                           w.gcs_translation[1], w.gcs_angle});
  }
  for (const auto& e : doc.sections) {
    const Section& s = *e.second;
    out.insert(out.end(), {s.location, s.min_uv[0], s.min_uv[1], s.max_uv[0], s.max_uv[1], s.area, s.ixx, s.iyy,
                           s.ixy, s.torsion_constant, s.property_values[0], s.property_values[1]});
    out.insert(out.end(), std::begin(s.property_lengths), std::end(s.property_lengths));
    for (const auto& v : s.vertices) out.insert(out.end(), {v.second->x, v.second->y});
    for (const auto& n : s.nodes) {
      out.insert(out.end(), {n.second->x, n.second->y});
      out.insert(out.end(), std::begin(n.second->values), std::end(n.second->values));
    }
    for (const auto& el : s.elements) out.push_back(el.second->value);
  }
  return out;
}

// getline drops the line ends, so an empty line inside the text stays as an empty string while a
// final newline adds no extra entry. Expected lists can therefore end with the last visible line.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

}  // namespace

TEST(ModelerUnits, FactorsAgreeWithTheSIDefinitions) {
  // Metres per unit: m, cm, mm, ft, in. Newtons per unit: N, kN, kgf, tonf, lbf, kip.
  const double metres[] = {1.0, 0.01, 0.001, 0.3048, 0.0254};
  const double newtons[] = {1.0, 1000.0, 9.80665, 9806.65, 4.4482216152605, 4448.2216152605};
  // Codes start at 1 and the arrays at 0, hence the -1. The factor turns a value in unit s into
  // one in unit t: from 4 to 5 it is 0.3048 / 0.0254 = 12.
  for (int s = 1; s <= 5; ++s)
    for (int t = 1; t <= 5; ++t)
      expectRelative(Section_Modeler::LengthUnitFactor(s, t), metres[s - 1] / metres[t - 1], 1e-6, "length");
  for (int s = 1; s <= 6; ++s)
    for (int t = 1; t <= 6; ++t)
      expectRelative(Section_Modeler::ForceUnitFactor(s, t), newtons[s - 1] / newtons[t - 1], 1e-6, "force");
}

// Exact comparison pins the constants as they are written, not the ideal ratio: 5 to 4 is
// 0.083333333333 and not the double nearest 1/12. The forward and backward entries are thus not
// perfect reciprocals, which the round-trip test has to allow for.
TEST(ModelerUnits, TableConstantsExactly) {
  EXPECT_EQ(Section_Modeler::LengthUnitFactor(3, 1), 0.001);
  EXPECT_EQ(Section_Modeler::LengthUnitFactor(1, 3), 1000.0);
  EXPECT_EQ(Section_Modeler::LengthUnitFactor(4, 5), 12.0);
  EXPECT_EQ(Section_Modeler::LengthUnitFactor(5, 4), 0.083333333333);
  EXPECT_EQ(Section_Modeler::LengthUnitFactor(1, 4), 3.280839895013);
  EXPECT_EQ(Section_Modeler::ForceUnitFactor(3, 1), 9.80665);
  EXPECT_EQ(Section_Modeler::ForceUnitFactor(1, 3), 0.101971621298);
  EXPECT_EQ(Section_Modeler::ForceUnitFactor(6, 5), 1000.0);
  EXPECT_EQ(Section_Modeler::ForceUnitFactor(3, 5), 2.204621935546);
  EXPECT_EQ(Section_Modeler::ForceUnitFactor(5, 3), 0.453592511204);
  EXPECT_EQ(Section_Modeler::ForceUnitFactor(2, 5), 224.808873116298);
  // 0 and -1 lie below both tables and 7 lies above both. An unknown code on either side gives
  // 1.0, which leaves a multiplied value as it was.
  for (int bad : {0, 7, -1}) {
    EXPECT_EQ(Section_Modeler::LengthUnitFactor(bad, 1), 1.0);
    EXPECT_EQ(Section_Modeler::LengthUnitFactor(1, bad), 1.0);
    EXPECT_EQ(Section_Modeler::ForceUnitFactor(bad, 2), 1.0);
    EXPECT_EQ(Section_Modeler::ForceUnitFactor(2, bad), 1.0);
  }
  // 6 is a valid force code but one past the last length code, so the two tables need separate
  // upper limits.
  EXPECT_EQ(Section_Modeler::LengthUnitFactor(6, 1), 1.0);
  EXPECT_EQ(Section_Modeler::ForceUnitFactor(4, 4), 1.0);
}

TEST(ModelerUnits, MillimetresToMetres) {
  Section_Modeler doc(0.5);
  fill(doc);
  // The document starts with length and force codes 3, so the length factor is 0.001 and the force
  // factor 1. Passing true converts without asking.
  doc.ChangeUnitSystem(1, 3, true);
  EXPECT_EQ(doc.length_unit, 1);
  EXPECT_EQ(doc.force_unit, 3);
  EXPECT_DOUBLE_EQ(doc.GetPoint(1)->x, 1.0);
  EXPECT_DOUBLE_EQ(doc.GetPoint(1)->y, 0.5);
  EXPECT_DOUBLE_EQ(doc.tolerance, 0.0005);
  EXPECT_DOUBLE_EQ(doc.mesh_size, 0.1);
  EXPECT_DOUBLE_EQ(doc.GetCurve(1)->width, 0.01);
  // The modulus is a force per squared length, so it is divided by the length factor twice: 2.1e4
  // / 0.001^2 = 2.1e10.
  EXPECT_DOUBLE_EQ(doc.GetMaterial(1)->elastic_modulus, 2.1e10);
  EXPECT_EQ(doc.GetMaterial(1)->poisson_ratio, 0.3);
  const Section& s = *doc.GetSection(1);
  EXPECT_DOUBLE_EQ(s.location, 3.0);
  // Area goes with the square of the length factor, 2.0e5 * 1e-6 = 0.2; second moments and the
  // torsion constant go with its fourth power, 3.0e9 * 1e-12 = 3.0e-3.
  EXPECT_DOUBLE_EQ(s.area, 0.2);
  EXPECT_DOUBLE_EQ(s.ixx, 3.0e-3);
  EXPECT_DOUBLE_EQ(s.torsion_constant, 5.0e-3);
  EXPECT_DOUBLE_EQ(s.property_lengths[2], 0.12);
  EXPECT_EQ(s.property_values[0], 0.7);
  EXPECT_DOUBLE_EQ(s.GetVertex(1)->x, 1.0);
  // The point search follows the new unit.
  const double at[2] = {1.0002, 0.5};
  // The probe is 0.0002 from point 1, inside the converted tolerance of 0.0005. It is found only
  // if the search uses the new coordinates.
  EXPECT_EQ(doc.FindPointAt(at), 1);
}

// Coordinate systems, bounding boxes and mesh node positions move with the unit; angles,
// Poisson's ratios and the other node and element values stay.
TEST(ModelerUnits, CoordinateSystemsBoxesAndNodesFollowTheUnit) {
  Section_Modeler doc(0.5);
  fill(doc);
  doc.ChangeUnitSystem(1, 3, true);
  const UCS& u = *doc.GetUCS(1);
  EXPECT_DOUBLE_EQ(u.gcs_translation[0], 1.0);
  EXPECT_DOUBLE_EQ(u.gcs_translation[1], 0.5);
  EXPECT_DOUBLE_EQ(u.input_origin[0], 1.0);
  EXPECT_DOUBLE_EQ(u.gcs_x_axis_uv_1[1], 0.5);
  EXPECT_DOUBLE_EQ(u.gcs_x_axis_uv_2[0], 2.0);
  EXPECT_DOUBLE_EQ(u.gcs_x_axis_uv_2[1], 1.5);
  EXPECT_EQ(u.gcs_angle, 45.0);
  EXPECT_EQ(u.input_angle, 30.0);
  // The UCS origin still stands on point 1.
  const double origin[2] = {0.0, 0.0};
  double g[2];
  // Rotation does not move a local (0, 0), so the result is the translation alone, whatever the 45
  // degrees do: (1000, 500) has become (1.0, 0.5).
  u.ToGlobal(origin, g);
  EXPECT_DOUBLE_EQ(g[0], doc.GetPoint(1)->x);
  EXPECT_DOUBLE_EQ(g[1], doc.GetPoint(1)->y);
  const Section& s = *doc.GetSection(1);
  EXPECT_DOUBLE_EQ(s.min_uv[0], -0.25);
  EXPECT_DOUBLE_EQ(s.min_uv[1], 0.0755);
  EXPECT_DOUBLE_EQ(s.max_uv[0], 1.0);
  EXPECT_DOUBLE_EQ(s.GetNode(1)->x, 1.0);
  EXPECT_DOUBLE_EQ(s.GetNode(1)->y, 0.25);
  EXPECT_EQ(s.GetNode(1)->values[0], 9.0);
  EXPECT_EQ(s.GetElement(1)->value, 4.0);
  // A document without points or materials still carries its coordinate systems along.
  Section_Modeler bare(0.5);
  UCS w;
  w.id = bare.NextUCSId();
  w.gcs_translation[0] = 1000.0;
  bare.AddEntity(w);
  bare.ChangeUnitSystem(1, 3, false);
  EXPECT_DOUBLE_EQ(bare.GetUCS(1)->gcs_translation[0], 1.0);
}

TEST(ModelerUnits, RoundTripRestoresEveryMagnitude) {
  for (int unit : {1, 2, 4, 5}) {
    Section_Modeler doc(0.5);
    fill(doc);
    const std::vector<double> before = magnitudes(doc);
    doc.ChangeUnitSystem(unit, 3, true);
    doc.ChangeUnitSystem(3, 3, true);
    const std::vector<double> after = magnitudes(doc);
    ASSERT_EQ(before.size(), after.size());
    // The metric factors are exact decimal reciprocals; the imperial ones only to the
    // table's printed digits.
    const double rel = (unit == 1 || unit == 2) ? 1e-12 : 1e-9;
    // Powers enlarge the error of a factor pair: a pair that misses 1 by 1e-12 leaves ixx, which
    // scales with the fourth power, off by about 4e-12. The bound must cover that and not just the
    // plain lengths.
    for (size_t i = 0; i < before.size(); ++i) expectRelative(after[i], before[i], rel, "magnitude");
  }
  // Force: kgf -> N -> kgf, whose two table entries are reciprocal to about 2e-12.
  Section_Modeler doc(0.5);
  fill(doc);
  // The length code stays 3, so the modulus changes by the force factor alone.
  doc.ChangeUnitSystem(3, 1, true);
  EXPECT_DOUBLE_EQ(doc.GetMaterial(1)->elastic_modulus, 2.1e4 * 9.80665);
  doc.ChangeUnitSystem(3, 3, true);
  expectRelative(doc.GetMaterial(1)->elastic_modulus, 2.1e4, 1e-11, "modulus");
}

TEST(ModelerUnits, JournalFollowsTheUnit) {
  // Undo after a unit change puts back what stood before the command, in the new unit: a
  // point moved in millimetres comes back at its old place in metres, a curve's old width
  // and a material's old modulus likewise; redo brings the command's values, also converted.
  Section_Modeler doc(0.5);
  fill(doc);
  Point* p = doc.GetPoint(1);
  doc.BeginUndoStep();
  // The records take the values as they stand, so they must be made after the step is opened and
  // before the point, width and modulus are changed.
  doc.RecordOldPoint(p, false);
  doc.RecordOldCurve(doc.GetCurve(1), false);
  doc.RecordOldMaterial(doc.GetMaterial(1), false);
  doc.MovePoint(p, 2000.0, 0.0);
  doc.GetCurve(1)->width = 20.0;
  doc.GetMaterial(1)->elastic_modulus = 4.2e4;
  // The change of unit adds no undo step of its own: the Undo below reverts the edit, and the
  // document stays in metres.
  doc.ChangeUnitSystem(1, 3, true);
  ASSERT_TRUE(doc.Undo(false));
  EXPECT_DOUBLE_EQ(doc.GetPoint(1)->x, 1.0);
  EXPECT_DOUBLE_EQ(doc.GetPoint(1)->y, 0.5);
  EXPECT_DOUBLE_EQ(doc.GetCurve(1)->width, 0.01);
  // The recorded 2.1e4 was converted inside the journal by 1 / 0.001^2 = 1e6, just as a live
  // modulus would be.
  EXPECT_DOUBLE_EQ(doc.GetMaterial(1)->elastic_modulus, 2.1e4 * 1e6);
  const double at[2] = {1.0, 0.5};
  EXPECT_EQ(doc.FindPointAt(at), 1);
  // The redo step made by that undo is converted by the next change.
  doc.ChangeUnitSystem(3, 3, true);
  ASSERT_TRUE(doc.Redo());
  // Undo ran in metres, so its redo step held x = 2.0; the change back to millimetres multiplies
  // that by 1000. A journal left out of the conversion would give 2.0 here.
  EXPECT_NEAR(doc.GetPoint(1)->x, 2000.0, 1e-9);
  EXPECT_NEAR(doc.GetPoint(1)->y, 0.0, 1e-12);
  EXPECT_NEAR(doc.GetCurve(1)->width, 20.0, 1e-12);
  EXPECT_NEAR(doc.GetMaterial(1)->elastic_modulus, 4.2e4, 1e-6);
}

namespace {

// A seeded session of section commands in millimetres over plane and line sections with
// widths, locations, valid properties and mesh nodes, a material and a UCS.
void sectionSession(Section_Modeler& doc, unsigned seed) {
  std::mt19937 rng(seed);
  const int colour[3] = {1, 2, 3};
  doc.CreateMaterial(1, "M1", 100.0, 0.2);
  for (int k = 0; k < 4; ++k) {
    const double a[2] = {double(rng() % 6), double(rng() % 6)};
    const double b[2] = {a[0] + 1 + rng() % 3, a[1] + 1 + rng() % 3};
    const int first = doc.next_curve_id;
    doc.CreateRectangle(a, b, 1, 0.5);
    std::vector<int> curves;
    for (int c = first; c < doc.next_curve_id; ++c)
      if (doc.GetCurve(c)) curves.push_back(c);
    const int id = doc.GenerateSection("S", 1 + k % 2, curves, true, 1.0 * k, colour, "G");
    if (id <= 0 || rng() % 2) continue;
    Section* s = doc.GetSection(id);
    s->properties_valid = true;
    s->area = 7.0;
    s->ixx = 30.0;
    s->property_lengths[0] = 2.0;
    s->centroid_point_id = zyrtest::AddPoint(doc, 1.0, 1.0)->id;
    auto* node = new Section::Node;
    node->id = s->next_node_id++;
    node->x = 3.0;
    s->nodes[node->id] = node;
  }
  const double origin[2] = {10.0, 20.0};
  doc.CreateUCS(0, "U", origin, 30.0, origin, origin);
  for (int m = 0; m < 8; ++m) {
    std::vector<int> picked;
    for (const auto& e : doc.sections)
      if (rng() % 2) picked.push_back(e.first);
    const double centre[2] = {1.0, 2.0};
    switch (rng() % 5) {
      case 0: doc.TranslateSections(picked, 3.0, 4.0); break;
      case 1: doc.RotateSections(picked, centre, 45.0); break;
      case 2: doc.ArrangeSections(picked, 0, 0, 0, true); break;
      case 3: doc.RedefineMaterial(1, "M", 150.0 + m, 0.2); break;
      default: doc.DeleteSections(picked, rng() % 2, true, true); break;
    }
  }
}

}  // namespace

TEST(ModelerUnits, ChangeCommutesWithUndoAndRedo) {
  // Two equal sessions: one changes the unit and then undoes and redoes, the other undoes,
  // changes the unit and redoes. Each pair of documents is the same byte for byte, so what
  // the journal keeps follows the unit exactly as the document does.
  for (unsigned seed = 1; seed <= 20; ++seed) {
    for (int undos = 0; undos <= 10; ++undos) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " undos " << undos);
      Section_Modeler changedFirst(0.001), changedLater(0.001);
      sectionSession(changedFirst, seed);
      sectionSession(changedLater, seed);
      ASSERT_EQ(zyrtest::DumpModeller(changedFirst), zyrtest::DumpModeller(changedLater));
      changedFirst.ChangeUnitSystem(1, 2, true);
      for (int k = 0; k < undos; ++k) {
        changedFirst.Undo(false);
        changedLater.Undo(false);
      }
      changedLater.ChangeUnitSystem(1, 2, true);
      ASSERT_EQ(zyrtest::DumpModeller(changedFirst), zyrtest::DumpModeller(changedLater));
      for (int k = 0; k < undos; ++k) {
        changedFirst.Redo();
        changedLater.Redo();
      }
      ASSERT_EQ(zyrtest::DumpModeller(changedFirst), zyrtest::DumpModeller(changedLater));
    }
  }
}

TEST(ModelerUnits, QuestionAndShortCuts) {
  zyrtest::RecordingMessageHandler rec;
  {
    // Answered no: only the codes change.
    Section_Modeler doc(0.5, rec);
    fill(doc);
    const std::string before = zyrtest::DumpModeller(doc);
    rec.ScriptAnswers({2});
    doc.ChangeUnitSystem(1, 2, false);
    ASSERT_EQ(rec.texts("Ask"), (std::vector<std::string>{"Change the magnitudes for the new unit system?"}));
    EXPECT_EQ(rec.calls().back().number, 1);
    EXPECT_EQ(doc.length_unit, 1);
    EXPECT_EQ(doc.force_unit, 2);
    std::string expected = before;
    // Both texts are 26 characters long. Swapping just the codes in the old dump and comparing the
    // whole shows that nothing else in it moved.
    expected.replace(expected.find("length_unit=3 force_unit=3"), 26, "length_unit=1 force_unit=2");
    EXPECT_EQ(zyrtest::DumpModeller(doc), expected);
    const double at[2] = {1000.0, 500.0};
    // The point is still found at its old numbers, so the search was not rescaled either.
    EXPECT_EQ(doc.FindPointAt(at), 1);
  }
  rec.clear();
  {
    // Empty document: tolerance and mesh size change without a question.
    Section_Modeler doc(0.5, rec);
    // The factor from code 3 to code 2 is 0.1: the tolerance goes from 0.5 to 0.05 and the default
    // mesh size from 100 to 10.
    doc.ChangeUnitSystem(2, 3, false);
    EXPECT_TRUE(rec.calls().empty());
    EXPECT_DOUBLE_EQ(doc.tolerance, 0.05);
    EXPECT_DOUBLE_EQ(doc.mesh_size, 10.0);
    EXPECT_EQ(doc.length_unit, 2);
  }
  {
    // Only the force unit, no material: the code and nothing else.
    Section_Modeler doc(0.5, rec);
    zyrtest::AddPoint(doc, 10, 10);
    // The document has a point, but with the length unit unchanged and no modulus there is no
    // magnitude to convert, so false raises no question.
    doc.ChangeUnitSystem(3, 1, false);
    EXPECT_TRUE(rec.calls().empty());
    EXPECT_EQ(doc.force_unit, 1);
    EXPECT_EQ(doc.tolerance, 0.5);
    EXPECT_EQ(doc.GetPoint(1)->x, 10.0);
    // Only the force unit with a material: the modulus changes, lengths stay.
    Material m;
    m.id = 2;
    m.elastic_modulus = 1000.0;
    doc.AddEntity(m);
    // From code 1 to code 2 the force factor is 0.001, and the length factor is 1, so 1000 becomes
    // 1.0.
    doc.ChangeUnitSystem(3, 2, true);
    EXPECT_DOUBLE_EQ(doc.GetMaterial(2)->elastic_modulus, 1.0);
    EXPECT_EQ(doc.GetPoint(1)->x, 10.0);
    // Same codes: nothing at all.
    doc.ChangeUnitSystem(3, 2, false);
    // The document now holds a point and a material, and the last call passed false. Silence shows
    // that equal codes end the command before it gets to the question.
    EXPECT_TRUE(rec.calls().empty());
  }
}

// Sets up a one-triangle section and an output folder of its own for each test. The section is
// handed straight to ExportSectionMesh and is not added to the document, which supplies just the
// unit codes and the message handler.
class ModelerExport : public ::testing::Test {
 protected:
  void SetUp() override {
    section_.name = "S1";
    addNode(1, 0, 0, 1);
    addNode(2, 10, 0, 0);
    addNode(3, 0, 7.5, 0);
    addElement(1, 0, {1, 2, 3});
  }
  void addNode(int id, double x, double y, int fixed) {
    auto* n = new Section::Node;
    n->id = id;
    n->x = x;
    n->y = y;
    n->fixed = fixed;
    // The map holds plain pointers, so the id must be new: storing over an entry would lose the
    // earlier node. The same holds for elements.
    section_.nodes[id] = n;
  }
  void addElement(int id, int material, std::vector<int> nodes) {
    auto* e = new Section::Element;
    e->id = id;
    e->material_id = material;
    e->node_ids = std::move(nodes);
    section_.elements[id] = e;
  }

  // Members are built in this order and destroyed in reverse. env_ reads the path of dir_, and
  // doc_ takes rec_, so dir_ and rec_ must come before them.
  zyrtest::TempDir dir_;
  zyrtest::ScopedEnv env_{"ZYRBASE_OUTPUT_DIR", dir_.path().c_str()};
  zyrtest::RecordingMessageHandler rec_;
  Section_Modeler doc_{0.001, rec_};
  Section section_;
};

TEST_F(ModelerExport, WritesTheAnalysisModel) {
  doc_.ExportSectionMesh(&section_);
  // The element has material 0, which is written as 1, and its missing fourth node is written as
  // 0. Node 1 is the one fixed node, so it alone is listed under the supports, with a 1 for each
  // of the six directions.
  const std::vector<std::string> expected = {
      "*UNIT",
      "; FORCE, LENGTH",
      "KGF, MM",
      "",
      "*NODE",
      "; iNO, X, Y, Z",
      "1, 0, 0, 0.0",
      "2, 10, 0, 0.0",
      "3, 0, 7.5, 0.0",
      "",
      "*ELEMENT",
      "; iEL, TYPE, iMAT, iPRO, iN1, iN2, iN3, iN4, iSUB, iWID          ; Planar Element",
      "1, PLATE, 1, 1, 1, 2, 3, 0, 1, 0",
      "",
      "*CONSTRAINT    ; Supports",
      "; NODE_LIST, CONST(Dx,Dy,Dz,Rx,Ry,Rz)",
      "1, 111111",
      "*ENDDATA",
  };
  const std::string path = dir_.file("S1.ksx");
  EXPECT_EQ(lines(zyrtest::readFile(path)), expected);
  EXPECT_EQ(rec_.texts("Print"),
            (std::vector<std::string>{"* DEBUG: Section mesh are exported to \"" + path + "\" [Vorn KSX file].",
                                      "* DEBUG: > Mesh: node [3], element [1]"}));
}

TEST_F(ModelerExport, ElementLinesByNodeCount) {
  addNode(5, 1.25, 2.5, 0);
  addNode(6, 0.1, 123456789.0, 0);
  addElement(4, 2, {5, 6, 9, 8});
  addElement(5, 3, {5, 6});
  doc_.ChangeUnitSystem(1, 2, true);  // no point or material: only the codes and settings
  doc_.ExportSectionMesh(&section_);
  const std::vector<std::string> got = lines(zyrtest::readFile(dir_.file("S1.ksx")));
  ASSERT_GE(got.size(), 16u);
  EXPECT_EQ(got[2], "KN, M");
  EXPECT_EQ(got[9], "5, 1.25, 2.5, 0.0");
  // Six significant digits would move this node by 11 (it once read "1.23457e+08"); the
  // coordinate is written with the digits that give it back.
  EXPECT_EQ(got[10], "6, 0.1, 123456789, 0.0");
  EXPECT_EQ(got[15], "4, PLATE, 2, 1, 5, 6, 9, 8, 1, 0");
  EXPECT_EQ(got[16], "5, PLATE, 3, 1, 5, 6, ");
}

// Nodes of a section in millimetres a kilometre from the origin: with six significant digits
// the faces 1000000 and 1000004 of a 4 mm plate were both "1e+06" (two nodes on one place) and
// 1000.008 read back as 1000.01. Every coordinate reads back as the same double.
TEST_F(ModelerExport, NodeCoordinatesReadBackExactly) {
  const double xy[][2] = {{1000000, 1000004}, {1000008, -1000000.5}, {1000.008, 8 / 25.4}};
  for (int k = 0; k < 3; ++k) addNode(11 + k, xy[k][0], xy[k][1], 0);
  doc_.ExportSectionMesh(&section_);
  const std::vector<std::string> got = lines(zyrtest::readFile(dir_.file("S1.ksx")));
  ASSERT_GE(got.size(), 12u);
  for (int k = 0; k < 3; ++k) {
    const std::string& line = got[9 + size_t(k)];
    SCOPED_TRACE(line);
    int id = 0;
    char x[64] = {}, y[64] = {};
    ASSERT_EQ(std::sscanf(line.c_str(), "%d, %63[^,], %63[^,], 0.0", &id, x, y), 3);
    EXPECT_EQ(id, 11 + k);
    EXPECT_EQ(std::strtod(x, nullptr), xy[k][0]);
    EXPECT_EQ(std::strtod(y, nullptr), xy[k][1]);
  }
}

// A document converted from millimetres and kilogram-force to inches and pound-force exports
// the same file as the model built in those units: every node at its position times the
// length factor, every element and support as it was.
TEST_F(ModelerExport, ConvertedModelExportsAsTheModelScaledByTheFactor) {
  const double l = Section_Modeler::LengthUnitFactor(3, 5);
  const struct {
    int id, fixed;
    double x, y;
  } nodes[] = {{1, 1, 0.0, 0.0}, {2, 0, 1234.5, -0.25}, {3, 1, -987654.321, 25.4}, {4, 0, 7.5e-3, 3.0e7}};
  const auto build = [&](Section_Modeler& doc, const char* name, double scale) {
    Section s;
    s.id = doc.NextSectionId();
    s.name = name;
    for (const auto& n : nodes) {
      auto* node = new Section::Node;
      node->id = n.id;
      node->fixed = n.fixed;
      node->x = n.x * scale;
      node->y = n.y * scale;
      s.nodes[n.id] = node;
    }
    const std::vector<int> links[] = {{1, 2, 3}, {1, 2, 3, 4}, {4, 3}};
    for (int e = 0; e < 3; ++e) {
      auto* element = new Section::Element;
      element->id = 10 + e;
      element->material_id = e;
      element->node_ids = links[e];
      s.elements[element->id] = element;
    }
    doc.AddEntity(s);
  };
  // A point and a material: the change rescales the magnitudes.
  zyrtest::AddPoint(doc_, 10.0, 20.0);
  Material m;
  m.id = 1;
  m.elastic_modulus = 2.0e4;
  doc_.AddEntity(m);
  build(doc_, "converted", 1.0);
  doc_.ChangeUnitSystem(5, 5, true);
  doc_.ExportSectionMesh(doc_.GetSection(1));

  zyrtest::RecordingMessageHandler quiet;
  Section_Modeler direct(0.001, quiet);
  direct.length_unit = 5;
  direct.force_unit = 5;
  build(direct, "direct", l);
  direct.ExportSectionMesh(direct.GetSection(1));

  const std::vector<std::string> converted = lines(zyrtest::readFile(dir_.file("converted.ksx")));
  ASSERT_EQ(converted.size(), 22u);
  EXPECT_EQ(converted[2], "LBF, IN");
  // The converted coordinates are written with the digits that give them back (the table's
  // factor from millimetres to inches is 0.03937007874); six digits once gave 48.6024.
  EXPECT_EQ(converted[7], "2, 48.60236220453, -0.009842519685, 0.0");
  EXPECT_EQ(converted, lines(zyrtest::readFile(dir_.file("direct.ksx"))));
}

// A unit code outside the table (set on the field directly) has no name in the file.
TEST_F(ModelerExport, UnitCodesOutsideTheTableHaveNoName) {
  // Force and length are looked up separately: a bad code empties its own name, while the other
  // name and the comma stay, as in ", IN" for force -1 and length 5.
  const struct {
    int force, length;
    const char* line;
  } cases[] = {{7, 6, ", "}, {0, 0, ", "}, {-1, 5, ", IN"}, {6, -1, "KIP, "}, {1, 1, "N, M"}};
  for (const auto& c : cases) {
    doc_.force_unit = c.force;
    doc_.length_unit = c.length;
    // Each pass writes S1.ksx again, so this also needs an existing export to be replaced by the
    // new one.
    doc_.ExportSectionMesh(&section_);
    const std::vector<std::string> got = lines(zyrtest::readFile(dir_.file("S1.ksx")));
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[2], c.line) << c.force << " " << c.length;
  }
}

TEST_F(ModelerExport, GoesToTheTemporaryFolderWithoutTheSetting) {
  zyrtest::TempDir tmp;
  zyrtest::ScopedEnv unset("ZYRBASE_OUTPUT_DIR", nullptr);
  // A second folder, different from dir_, shows which variable decided the place: the file can
  // turn up here only through TMPDIR.
  zyrtest::ScopedEnv tmpdir("TMPDIR", tmp.path().c_str());
  doc_.ExportSectionMesh(&section_);
  EXPECT_FALSE(zyrtest::readFile(tmp.file("S1.ksx")).empty());
  ASSERT_FALSE(rec_.texts("Print").empty());
  EXPECT_NE(rec_.texts("Print")[0].find(tmp.file("S1.ksx")), std::string::npos);
}

// A write that fails part-way, as on a full disk, keeps the earlier export byte for byte and
// tells nothing (the file was cut to the first 16 bytes of the new text).
TEST_F(ModelerExport, AFailedWriteKeepsTheEarlierFile) {
  const std::string path = dir_.file("S1.ksx");
  zyrtest::writeFile(path, "earlier export");
  // The messages are checked inside the callback and reported through its return value: 0 means
  // that the failed export printed nothing.
  EXPECT_EQ(zyrtest::runWithFileSizeLimit(16, [&]() {
              doc_.ExportSectionMesh(&section_);
              return rec_.calls().empty() ? 0 : 1;
            }),
            0);
  EXPECT_EQ(zyrtest::readFile(path), "earlier export");
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    (void)entry;
    ++files;
  }
  // One entry means that the failed attempt left no partial file beside the earlier export.
  EXPECT_EQ(files, 1u);
}

TEST_F(ModelerExport, SilentEnds) {
  // Path separators, a colon, an embedded null character and a name longer than file systems
  // usually accept. The explicit length 6 is needed because a string built from the literal alone
  // would stop at the null and become plain "nul".
  const std::string names[] = {"a/b", "..\\up", "c:x", std::string("nul\0/x", 6), std::string(1100, 'n')};
  for (const std::string& name : names) {
    section_.name = name;
    doc_.ExportSectionMesh(&section_);
  }
  // A link planted at the name is not followed.
  const std::string target = dir_.file("target.txt");
  zyrtest::writeFile(target, "keep");
  section_.name = "L";
  ASSERT_EQ(::symlink(target.c_str(), dir_.file("L.ksx").c_str()), 0);
  doc_.ExportSectionMesh(&section_);
  EXPECT_EQ(zyrtest::readFile(target), "keep");
  // No mesh, no file.
  Section empty;
  // The section gets a usable name, so the missing mesh is what stops the export.
  empty.name = "E";
  doc_.ExportSectionMesh(&empty);
  doc_.ExportSectionMesh(nullptr);
  // Checked once for the whole test: none of the refused names, the link, the empty section or the
  // null pointer may produce a message.
  EXPECT_TRUE(rec_.calls().empty());
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 2u);  // the target and the link
}
