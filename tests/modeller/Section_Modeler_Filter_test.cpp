// Section filters (the bounds of each, the list emptied first) and the section report (the
// eight header forms, domain and base material lines, properties and centroid).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/ModellerCommandSupport.h"
#include "tests/support/ModellerSupport.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddPoint;
using zyrtest::AddUCS;
using zyrtest::DumpModeller;
using zyrtest::RecordingDoc;

namespace {

// The local Section ends with this call, so the reference returned is looked up in the document by
// id. Later changes through it therefore reach the section that the filters and the report read.
Section& AddSection(Section_Modeler& doc, int id, const std::string& name, int type = 1) {
  Section s;
  s.id = id;
  s.name = name;
  s.type = type;
  doc.AddEntity(s);
  return *doc.GetSection(id);
}

// Raises the validity flag together with the five values. A test that wants stale values has to
// lower the flag after this call, not before it.
void SetProperties(Section& s, double a, double ixx, double iyy, double ixy, double j) {
  s.properties_valid = true;
  s.area = a;
  s.ixx = ixx;
  s.iyy = iyy;
  s.ixy = ixy;
  s.torsion_constant = j;
}

// The map entry holds the only pointer to the new domain. Each call on one section needs a fresh
// id, since a repeated one would overwrite the pointer to the earlier domain.
void AddDomain(Section& s, int id, bool active, int material) {
  auto* d = new Section::Domain;
  d->id = id;
  d->active = active;
  d->material_id = material;
  s.domains[id] = d;
}

}  // namespace

// Runs every filter over the same four sections, whose values sit exactly on the bounds asked for,
// so a strict comparison gives a different list from an inclusive one.
TEST(ModelerSectionFilters, Bounds) {
  RecordingDoc r;
  Section_Modeler& doc = r.doc;
  // 1 "Sec1" plane at 2.0000005, A 10; 2 "sec1" line at 2.000002, A 12; 3 "Sec1" plane
  // without location, properties out of date (A 20 kept); 4 line at 0, A 8 with negative Ixy.
  Section& s1 = AddSection(doc, 1, "Sec1");
  s1.has_location = true;
  // Lies 5e-7 from the 2.0 asked for and must be found, while section 2 lies 2e-6 away and must
  // not. The match therefore has a tolerance between those two distances.
  s1.location = 2.0000005;
  SetProperties(s1, 10, 100, 50, 0, 7);
  Section& s2 = AddSection(doc, 2, "sec1", 2);
  s2.has_location = true;
  s2.location = 2.000002;
  SetProperties(s2, 12, 90, 60, 5, 9);
  Section& s3 = AddSection(doc, 3, "Sec1");
  SetProperties(s3, 20, 200, 200, 20, 20);
  // The values stay in place with only the flag lowered. Area 20 would pass "A above 10" if the
  // filter looked at the number alone, so the expected {2} shows that stale properties are
  // skipped.
  s3.properties_valid = false;
  // The trailing space makes this a different name, so a lookup of "Sec1" that trimmed its input
  // would wrongly add 4 to {1, 3}.
  Section& s4 = AddSection(doc, 4, "Sec1 ", 2);
  s4.has_location = true;
  s4.location = 0.0;
  SetProperties(s4, 8, 100, 40, -3, 7);

  using Filter = std::function<void(std::vector<int>&)>;
  struct Case {
    const char* label;
    Filter filter;
    std::vector<int> ids;
  };
  // The expected ids are compared in order, ascending. Example for the bounds: Ixx is 100, 90, 200
  // (stale) and 100, so "above 100" gives nothing and "below 100" gives only section 2.
  const Case cases[] = {
      {"name Sec1, exact", [&](std::vector<int>& o) { doc.SelectSectionsByName("Sec1", o); }, {1, 3}},
      {"name sec1", [&](std::vector<int>& o) { doc.SelectSectionsByName("sec1", o); }, {2}},
      {"name nobody has", [&](std::vector<int>& o) { doc.SelectSectionsByName("SEC1", o); }, {}},
      {"type 1", [&](std::vector<int>& o) { doc.SelectSectionsByType(1, o); }, {1, 3}},
      {"type 2", [&](std::vector<int>& o) { doc.SelectSectionsByType(2, o); }, {2, 4}},
      {"location 2.0", [&](std::vector<int>& o) { doc.SelectSectionsByLocation(2.0, o); }, {1}},
      {"location 0 skips the unlocated", [&](std::vector<int>& o) { doc.SelectSectionsByLocation(0.0, o); }, {4}},
      {"without location", [&](std::vector<int>& o) { doc.SelectSectionsWithoutLocation(o); }, {3}},
      {"A above 10", [&](std::vector<int>& o) { doc.SelectSectionsByAreaAbove(10, o); }, {2}},
      {"A below 10", [&](std::vector<int>& o) { doc.SelectSectionsByAreaBelow(10, o); }, {4}},
      {"A above 0", [&](std::vector<int>& o) { doc.SelectSectionsByAreaAbove(0, o); }, {1, 2, 4}},
      {"Ixx above 100", [&](std::vector<int>& o) { doc.SelectSectionsByIxxAbove(100, o); }, {}},
      {"Ixx below 100", [&](std::vector<int>& o) { doc.SelectSectionsByIxxBelow(100, o); }, {2}},
      {"Iyy above 40", [&](std::vector<int>& o) { doc.SelectSectionsByIyyAbove(40, o); }, {1, 2}},
      {"Iyy below 60", [&](std::vector<int>& o) { doc.SelectSectionsByIyyBelow(60, o); }, {1, 4}},
      {"Ixy above 0", [&](std::vector<int>& o) { doc.SelectSectionsByIxyAbove(0, o); }, {2}},
      {"Ixy below 0", [&](std::vector<int>& o) { doc.SelectSectionsByIxyBelow(0, o); }, {4}},
      {"J above 7", [&](std::vector<int>& o) { doc.SelectSectionsByJAbove(7, o); }, {2}},
      {"J below 9", [&](std::vector<int>& o) { doc.SelectSectionsByJBelow(9, o); }, {1, 4}},
  };
  const std::string before = DumpModeller(doc);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // No section has id 99 or 98, so either one left in the result means the filter appended to
    // the list. The cases that match nothing check that the list is emptied even then.
    std::vector<int> out{99, 98};
    c.filter(out);
    EXPECT_EQ(out, c.ids);
  }
  // Selecting must only read: the dump is unchanged, no undo step appears and the message handler
  // is never called.
  EXPECT_EQ(DumpModeller(doc), before);
  EXPECT_TRUE(doc.IsUndoEmpty());
  EXPECT_TRUE(r.h.calls().empty());
}

TEST(ModelerReportSection, HeaderForms) {
  struct Case {
    bool located, loops, elements;
    std::string header;
  };
  const Case cases[] = {
      {false, false, false, "Section [S] - \"LINE\", N(Curve): 3"},
      {false, false, true, "Section [S] - \"LINE\", N(Curve): 3, N(Element): 2"},
      {false, true, false, "Section [S] - \"LINE\", N(Closed loop): 2, N(Curve): 3"},
      {false, true, true, "Section [S] - \"LINE\", N(Closed loop): 2, N(Curve): 3, N(Element): 2"},
      {true, false, false, "Section [S] - \"LINE\", Location: 1.235, N(Curve): 3"},
      {true, false, true, "Section [S] - \"LINE\", Location: 1.235, N(Curve): 3, N(Element): 2"},
      {true, true, false, "Section [S] - \"LINE\", Location: 1.235, N(Closed loop): 2, N(Curve): 3"},
      {true, true, true, "Section [S] - \"LINE\", Location: 1.235, N(Closed loop): 2, N(Curve): 3, N(Element): 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    // A new document for each case restarts the numbering, which the fixed curve ids 1 to 3 below
    // rely on.
    RecordingDoc r;
    Section_Modeler& doc = r.doc;
    // Three curves of the line section (and a missing one); with loops, curves 1 and 2 share
    // closed loop 1 and curve 3 is also on loop 2.
    const int a = AddPoint(doc, 0, 0)->id, b = AddPoint(doc, 1, 0)->id;
    for (int k = 0; k < 3; ++k) AddCurve(doc, {a, b});
    // The curves name loops four times in all (1, 1, 1 and 2), but the header expects 2, the
    // number of distinct loops.
    if (c.loops) {
      doc.GetCurve(1)->closed_loop_ids = {1};
      doc.GetCurve(2)->closed_loop_ids = {1};
      doc.GetCurve(3)->closed_loop_ids = {1, 2};
    }
    Section& s = AddSection(doc, 1, "S", 2);
    s.curve_ids = {1, 2, 3};
    s.has_location = c.located;
    // Set even when the section counts as unlocated, so the header has to go by the flag and not
    // by the number. When shown, 1.23456 is rounded to 1.235.
    s.location = 1.23456;
    if (c.elements) {
      // A mesh has nodes as well (the section clears elements together with its nodes).
      s.nodes[1] = new Section::Node;
      for (int id : {1, 2}) s.elements[id] = new Section::Element;
    }
    ASSERT_TRUE(doc.ReportSection(1));
    EXPECT_EQ(r.h.texts("Print"), std::vector<std::string>{c.header});
  }
}

TEST(ModelerReportSection, PlaneSectionWithoutPropertiesIsOneLine) {
  RecordingDoc r;
  Section& s = AddSection(r.doc, 1, "P");
  // The curves are created just below and get ids 1 to 4 because the document is new.
  s.curve_ids = {1, 2, 3, 4};
  // Loops count for line sections only.
  for (int k = 0; k < 4; ++k) AddCurve(r.doc, {})->closed_loop_ids = {1};
  ASSERT_TRUE(r.doc.ReportSection(1));
  EXPECT_EQ(r.h.texts("Print"), std::vector<std::string>{"Section [P] - \"PLANE\", N(Curve): 4"});
  // Counts calls of every kind, so a material, property or centroid line, or an error, would fail
  // here.
  EXPECT_EQ(r.h.calls().size(), 1u);
  EXPECT_EQ(r.h.calls()[0].number, 0);

  // A second document starts with an empty call list, so the single call found must be the refusal
  // of id 3, with nothing printed.
  RecordingDoc missing;
  EXPECT_FALSE(missing.doc.ReportSection(3));
  ASSERT_EQ(missing.h.calls().size(), 1u);
  EXPECT_EQ(missing.h.calls()[0].hook, "InvalidSectionId");
  EXPECT_EQ(missing.h.calls()[0].id, 3);
}

TEST(ModelerReportSection, MaterialLines) {
  struct Case {
    const char* label;
    bool valid;
    int propertyMaterial, baseMaterial;
    std::vector<std::string> lines;
  };
  const std::string header = "Section [P] - \"PLANE\", N(Curve): 0";
  // Domain materials 5, 0, 7 and 5 shrink to two entries: 0 means none, the repeated 5 is listed
  // once, and 7 has no Material in the document.
  const std::string domains = "> Domain material: [5:Steel], [7:NOT DEFINED]";
  const std::string props = "> A: 12.5, Ixx: 1e+06, Iyy: 0.25, Ixy: -3, J: 7";
  // The property material replaces the base material only if the properties are valid and it is
  // not 0. In "base only" the 4 is ignored for lack of valid properties, so 3 is printed.
  const Case cases[] = {
      {"base only", false, 4, 3, {header, domains, "* Base material: [3:Concrete]"}},
      {"valid, property material 0", true, 0, 3, {header, domains, "* Base material: [3:Concrete]", props}},
      {"valid, property material wins", true, 5, 3, {header, domains, "* Base material: [5:Steel]", props}},
      {"undefined base", false, 0, 8, {header, domains, "* Base material: [8:NOT DEFINED]"}},
      {"no base", true, 0, 0, {header, domains, props}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RecordingDoc r;
    for (const auto& [id, name] : std::vector<std::pair<int, std::string>>{{3, "Concrete"}, {5, "Steel"}}) {
      Material m;
      m.id = id;
      m.name = name;
      r.doc.AddEntity(m);
    }
    Section& s = AddSection(r.doc, 1, "P");
    // Area domains of 5, 0, 7 and 5 again; a hole of material 3 does not count.
    AddDomain(s, 1, true, 5);
    AddDomain(s, 2, true, 0);
    AddDomain(s, 3, false, 3);
    AddDomain(s, 4, true, 7);
    AddDomain(s, 5, true, 5);
    if (c.valid) SetProperties(s, 12.5, 1e6, 0.25, -3, 7);
    s.property_material_id = c.propertyMaterial;
    s.base_material_id = c.baseMaterial;
    ASSERT_TRUE(r.doc.ReportSection(1));
    EXPECT_EQ(r.h.texts("Print"), c.lines);
  }
}

TEST(ModelerReportSection, CentroidLine) {
  for (const bool ucs : {false, true}) {
    SCOPED_TRACE(ucs ? "UCS" : "GCS");
    RecordingDoc r;
    Section& s = AddSection(r.doc, 1, "P");
    SetProperties(s, 1, 2, 3, 4, 5);
    // The first point of a new document gets id 1, the [1] in the expected text.
    s.centroid_point_id = AddPoint(r.doc, 12.0, 5.5)->id;
    // A UCS at (10, 5) turned by 90 degrees: global (12, 5.5) is local (0.5, -2).
    if (ucs) r.doc.SetCurrentUCS(AddUCS(r.doc, 10, 5, 90));
    ASSERT_TRUE(r.doc.ReportSection(1));
    // The offset from the UCS origin is (2, 0.5). After the quarter turn local x runs along global
    // y, giving 0.5, and local y runs along negative global x, giving -2.
    EXPECT_EQ(r.h.texts("Print").back(), ucs ? "> Centroid point [1] - UCS: (0.500, -2.000), GCS: (12.000, 5.500)"
                                              : "> Centroid point [1] - (12.000, 5.500)");
  }
}
