// Seeded sessions that generate sections in the middle of other work: rectangles and lines
// drawn over each other (shared corners, overlaps, crossings), plane and line sections made of
// random picks of the free curves, then arranged, given materials, grouped and deleted, with
// undo and redo between them. Every command's steps undo to the document before it and redo
// to the one after it; every section's records hold together and its facets fill its domains.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/support/ModellerSupport.h"
#include "tests/support/PlaneSectionSupport.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::DumpModeller;

namespace {

// Ids a section's records name are records of the section; its curves are its own and lie
// on living points. `slack` is what the loop sums lose to positions far from the origin.
::testing::AssertionResult SectionsHoldTogether(const Section_Modeler& doc, double slack) {
  for (const auto& e : doc.sections) {
    const Section& s = *e.second;
    const auto fail = [&](const char* what, int id) {
      return ::testing::AssertionFailure() << "section " << e.first << ": " << what << " " << id;
    };
    for (const int c : s.curve_ids) {
      const Curve* curve = doc.GetCurve(c);
      if (!curve || curve->section_id != s.id) return fail("curve not its own", c);
      for (const int p : curve->point_ids)
        if (!doc.GetPoint(p)) return fail("curve on a lost point", p);
    }
    for (const auto& f : s.facets) {
      if (!s.GetDomain(f.second->domain_id)) return fail("facet of no domain", f.first);
      for (const int v : f.second->vertex_ids)
        if (!s.GetVertex(v)) return fail("facet on no vertex", f.first);
      if (f.first >= s.next_facet_id) return fail("facet past the counter", f.first);
    }
    for (const auto& ed : s.edges) {
      for (const int v : ed.second->vertex_ids)
        if (!s.GetVertex(v)) return fail("edge on no vertex", ed.first);
      if (ed.second->reverse_edge_id != 0 && !s.GetEdge(ed.second->reverse_edge_id)) return fail("lost twin", ed.first);
      if (ed.first >= s.next_edge_id) return fail("edge past the counter", ed.first);
    }
    for (const auto& l : s.loops)
      for (const int ed : l.second->edge_ids)
        if (!s.GetEdge(std::abs(ed))) return fail("loop on no edge", l.first);
    for (const auto& d : s.domains) {
      for (const int l : d.second->loop_ids)
        if (!s.GetLoop(l)) return fail("domain on no loop", d.first);
      if (d.first >= s.next_domain_id) return fail("domain past the counter", d.first);
    }
    for (const auto& v : s.vertices)
      if (v.first >= s.next_vertex_id) return fail("vertex past the counter", v.first);
    if (s.type == 1 && !s.facets.empty()) {
      const ::testing::AssertionResult filled = zyrtest::FacetsFillDomains(s, slack);
      if (!filled) return fail("facets do not fill the domains", 0) << ": " << filled.message();
    }
  }
  return ::testing::AssertionSuccess();
}

// The box of a section worked from its curves: the points of a plane section; for a line
// section the strips of the curve's width beside each segment (centred, to its left or to
// its right).
void SectionBox(const Section_Modeler& doc, const Section& s, double box[4]) {
  box[0] = box[1] = 1e300;
  box[2] = box[3] = -1e300;
  const auto widen = [&](double x, double y) {
    box[0] = std::min(box[0], x);
    box[1] = std::min(box[1], y);
    box[2] = std::max(box[2], x);
    box[3] = std::max(box[3], y);
  };
  for (const int c : s.curve_ids) {
    const Curve& curve = *doc.GetCurve(c);
    for (size_t k = 0; k < curve.point_ids.size(); ++k) {
      const Point& b = *doc.GetPoint(curve.point_ids[k]);
      if (s.type == 1) {
        widen(b.x, b.y);
        continue;
      }
      if (k == 0) continue;
      const Point& a = *doc.GetPoint(curve.point_ids[k - 1]);
      const double length = std::hypot(b.x - a.x, b.y - a.y);
      const double nx = -(b.y - a.y) / length, ny = (b.x - a.x) / length;
      const double from = curve.alignment == 1 ? -curve.width / 2 : curve.alignment == 2 ? 0 : -curve.width;
      for (const double t : {from, from + curve.width}) {
        widen(a.x + t * nx, a.y + t * ny);
        widen(b.x + t * nx, b.y + t * ny);
      }
    }
  }
}

// The cells of an arrangement worked here: the order of the sections, and the centre of the
// cell of each, row by row from the top left of a matrix centred on the origin.
std::map<int, std::pair<double, double>> ArrangedCells(const Section_Modeler& doc, const std::vector<int>& ids,
                                                       int order, int rows, int columns) {
  const int n = int(ids.size());
  if (rows > 0 && columns > 0 && (n <= rows || n <= columns || rows * columns < n)) columns = 0;
  const auto up = [](double v) { return int(v) + (v - int(v) > 1e-6 ? 1 : 0); };
  if (rows <= 0) rows = columns > 0 ? up(double(n) / columns) : up(std::sqrt(double(n)));
  if (columns <= 0) columns = up(double(n) / rows);
  double width = 0, height = 0;
  for (const int id : ids) {
    double box[4];
    SectionBox(doc, *doc.GetSection(id), box);
    width = std::max(width, box[2] - box[0]);
    height = std::max(height, box[3] - box[1]);
  }
  const double gap = std::max(width, height) / 20;
  const double cellWidth = width + gap, cellHeight = height + gap;
  std::vector<int> ordered = ids;
  const auto value = [&](int id, double& v) {
    const Section& s = *doc.GetSection(id);
    if (order == 2) {
      v = s.location;
      return s.has_location;
    }
    const double values[5] = {s.area, s.ixx, s.iyy, s.ixy, s.torsion_constant};
    v = values[order - 3];
    return s.properties_valid;
  };
  if (order == 0) {
    std::sort(ordered.begin(), ordered.end());
  } else if (order == 1) {
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](int a, int b) { return doc.GetSection(a)->name < doc.GetSection(b)->name; });
  } else {
    std::vector<std::pair<double, int>> carried;
    std::vector<int> rest;
    for (const int id : ids) {
      double v = 0;
      if (value(id, v))
        carried.emplace_back(v, id);
      else
        rest.push_back(id);
    }
    std::sort(carried.begin(), carried.end());
    std::sort(rest.begin(), rest.end());
    ordered.clear();
    for (const auto& c : carried) ordered.push_back(c.second);
    ordered.insert(ordered.end(), rest.begin(), rest.end());
    if (order == 2 && !carried.empty()) std::reverse(ordered.begin(), ordered.end());
  }
  std::map<int, std::pair<double, double>> cells;
  for (size_t k = 0; k < ordered.size(); ++k)
    cells[ordered[k]] = {-cellWidth * columns / 2 + cellWidth * (double(k % size_t(columns)) + 0.5),
                         cellHeight * rows / 2 - cellHeight * (double(k / size_t(columns)) + 0.5)};
  return cells;
}

std::vector<int> FreeCurves(const Section_Modeler& doc) {
  std::vector<int> ids;
  for (const auto& c : doc.curves)
    if (c.second->section_id == 0) ids.push_back(c.first);
  return ids;
}

}  // namespace

TEST(ModelerGenerateSession, RandomSessionsRoundTrip) {
  int generated = 0, islands = 0;
  // Sixteen sessions: since a line section of no curves is refused, the first twelve take other
  // paths and generate only two sections of several domains.
  for (unsigned seed = 1; seed <= 16; ++seed) {
    std::mt19937 rng(seed);
    Section_Modeler doc(0.001);
    // Every third session is drawn in centimetre steps far from the origin.
    const double unit = seed % 3 == 0 ? 0.01 : 1.0, x0 = seed % 3 == 0 ? 120000.0 : 0.0, y0 = -x0 / 4;
    const double slack = seed % 3 == 0 ? 1e-6 : 1e-12;
    ASSERT_TRUE(doc.CreateMaterial(1, "M1", 100.0, 0.2));
    ASSERT_TRUE(doc.CreateMaterial(2, "M2", 200.0, 0.3));
    doc.ClearUndoSteps();
    // The dumps before each carried-out command and the steps it took.
    std::vector<std::pair<std::string, int>> done;
    std::string current = DumpModeller(doc);
    for (int move = 0; move < 60; ++move) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " move " << move);
      const int what = int(rng() % 11);
      if (what == 10) {
        // Valid properties with a centroid point (its own, or a corner of the section) start
        // a new journal: the generation must keep its curves off such points.
        if (doc.sections.empty()) continue;
        auto it = doc.sections.begin();
        std::advance(it, long(rng() % doc.sections.size()));
        Section& s = *it->second;
        if (s.properties_valid || s.curve_ids.empty()) continue;
        s.properties_valid = true;
        s.area = double(rng() % 5);
        s.centroid_point_id =
            rng() % 2 ? zyrtest::AddPoint(doc, x0 + unit * double(rng() % 9), y0 + unit * double(rng() % 9))->id
                      : doc.GetCurve(s.curve_ids[0])->point_ids[0];
        doc.ClearUndoSteps();
        done.clear();
        current = DumpModeller(doc);
        continue;
      }
      if (what == 0 && !done.empty()) {
        // Undo the last command, check, redo it.
        const int steps = done.back().second;
        for (int k = 0; k < steps; ++k) ASSERT_TRUE(doc.Undo(false));
        ASSERT_EQ(DumpModeller(doc), done.back().first) << "undo";
        ASSERT_TRUE(SectionsHoldTogether(doc, slack));
        for (int k = 0; k < steps; ++k) ASSERT_TRUE(doc.Redo());
        ASSERT_EQ(DumpModeller(doc), current) << "redo";
        continue;
      }
      std::vector<int> sections, picked;
      for (const auto& e : doc.sections) sections.push_back(e.first);
      for (const int id : sections)
        if (rng() % 2) picked.push_back(id);
      const std::vector<int> free = FreeCurves(doc);
      const int before = doc.undo_count;
      bool ok = false;
      switch (what) {
        case 1:
        case 2:
        case 3: {
          const double a[2] = {x0 + unit * double(rng() % 9), y0 + unit * double(rng() % 9)};
          const double b[2] = {a[0] + unit * double(1 + rng() % 4), a[1] + unit * double(1 + rng() % 4)};
          if (what == 3) {
            ok = doc.CreateLine(a, b, 1 + rng() % 3, 0.5 * unit * (rng() % 3));
          } else {
            const int first = doc.next_curve_id;
            ok = doc.CreateRectangle(a, b, 1, 0.0);
            // Some outlines are registered as closed loops, which a line section must take whole.
            std::vector<int> drawn;
            for (int c = first; c < doc.next_curve_id; ++c)
              if (doc.GetCurve(c)) drawn.push_back(c);
            if (ok && what == 2 && !drawn.empty()) doc.RegisterClosedLoop(drawn);
          }
          break;
        }
        case 4:
        case 5:
        case 6: {
          // The curves of the last few drawn, or a random pick of the free curves.
          std::vector<int> curves;
          if (rng() % 2) {
            const size_t take = std::min<size_t>(free.size(), 4 + rng() % 5);
            curves.assign(free.end() - long(take), free.end());
          } else {
            for (const int c : free)
              if (rng() % 3) curves.push_back(c);
          }
          if (!curves.empty() && rng() % 5 == 0) curves.push_back(curves.front());
          const int colour[3] = {1, 2, 3};
          const int type = what == 6 ? 2 : rng() % 7 == 0 ? 3 : 1;
          const int id = doc.GenerateSection(rng() % 2 ? "S" : "", type, curves, rng() % 2, 1.5, colour,
                                             rng() % 2 ? "G" : "");
          ok = doc.undo_count != before || id != 0;
          if (id != 0) {
            ++generated;
            if (doc.GetSection(id)->domains.size() > 1) ++islands;
          }
          break;
        }
        case 7: {
          const int order = int(rng() % 8), rows = int(rng() % 3), columns = int(rng() % 3);
          std::map<int, std::pair<double, double>> cells;
          if (picked.size() > 1) cells = ArrangedCells(doc, picked, order, rows, columns);
          ok = doc.ArrangeSections(picked, order, rows, columns, true);
          ASSERT_EQ(ok, picked.size() > 1);
          // Each section's box is centred in its cell (a line section of no curve has none).
          for (const auto& [id, centre] : cells) {
            double box[4];
            SectionBox(doc, *doc.GetSection(id), box);
            if (box[0] > box[2]) continue;
            EXPECT_NEAR((box[0] + box[2]) / 2, centre.first, 1e-9 * (1 + std::fabs(x0))) << "section " << id;
            EXPECT_NEAR((box[1] + box[3]) / 2, centre.second, 1e-9 * (1 + std::fabs(x0))) << "section " << id;
          }
          break;
        }
        case 8: {
          std::vector<Section_Domain> domains;
          for (const int s : picked)
            for (const auto& d : doc.GetSection(s)->domains) domains.push_back({s, d.first});
          if (!domains.empty() && rng() % 2) domains.pop_back();
          // What the assignment must leave: the named domains of the material, the others as
          // they were, and valid properties kept only by the sections of at most one area
          // domain, or whose every domain is named and whose area domains, in ascending id,
          // keep the first material met (domains before it may have none).
          const int material = int(rng() % 3);
          std::map<std::pair<int, int>, int> wantMaterial;
          std::map<int, bool> wantValid;
          for (const auto& e : doc.sections) {
            const Section& s = *e.second;
            for (const auto& d : s.domains) wantMaterial[{e.first, d.first}] = d.second->material_id;
            wantValid[e.first] = s.properties_valid;
          }
          for (const Section_Domain& d : domains) {
            const Section& s = *doc.GetSection(d.section_id);
            wantMaterial[{d.section_id, d.domain_id}] = material;
            int area = 0, first = 0;
            bool mixed = false, allNamed = true;
            for (const auto& dom : s.domains) {
              if (dom.second->active) {
                ++area;
                mixed = mixed || (first != 0 && dom.second->material_id != first);
                if (first == 0) first = dom.second->material_id;
              }
              allNamed = allNamed && std::any_of(domains.begin(), domains.end(), [&](const Section_Domain& n) {
                           return n.section_id == s.id && n.domain_id == dom.first;
                         });
            }
            if (area > 1 && (mixed || !allNamed)) wantValid[s.id] = false;
          }
          ok = doc.AssignDomainMaterial(domains, material, rng() % 2);
          ASSERT_TRUE(ok);
          for (const auto& e : doc.sections) {
            EXPECT_EQ(e.second->properties_valid, wantValid[e.first]) << "section " << e.first;
            for (const auto& d : e.second->domains)
              EXPECT_EQ(d.second->material_id, (wantMaterial[{e.first, d.first}])) << e.first << ":" << d.first;
          }
          break;
        }
        case 9:
          if (rng() % 2) {
            ok = doc.DeleteSections(picked, rng() % 2, true, false);
          } else {
            // Reports and queries leave the document as it is.
            for (const int id : sections) doc.ReportSection(id);
            std::vector<int> out, curvesOut, pointsOut;
            doc.SelectSectionsByAreaAbove(1.0, out);
            doc.SelectSectionsByName("S", out);
            doc.GetGroupMembers("G", out, curvesOut, pointsOut);
            doc.GetGroupClosedLoops("G", out);
            doc.ReportGroup("G");
          }
          break;
      }
      ASSERT_TRUE(SectionsHoldTogether(doc, slack)) << "command " << what;
      const int steps = doc.undo_count - before;
      if (steps == 0) {
        ASSERT_EQ(DumpModeller(doc), current) << "a command without a step changed the document, " << what;
        continue;
      }
      (void)ok;
      done.emplace_back(current, steps);
      current = DumpModeller(doc);
      // Each command's steps undo to the document before it and redo to the one after.
      for (int k = 0; k < steps; ++k) ASSERT_TRUE(doc.Undo(false));
      ASSERT_EQ(DumpModeller(doc), done.back().first) << "undo of command " << what;
      for (int k = 0; k < steps; ++k) ASSERT_TRUE(doc.Redo());
      ASSERT_EQ(DumpModeller(doc), current) << "redo of command " << what;
    }
    while (!done.empty()) {
      for (int k = 0; k < done.back().second; ++k) ASSERT_TRUE(doc.Undo(false));
      ASSERT_EQ(DumpModeller(doc), done.back().first);
      ASSERT_TRUE(SectionsHoldTogether(doc, slack));
      done.pop_back();
    }
  }
  // The sessions generated sections, some of several domains.
  EXPECT_GT(generated, 20);
  EXPECT_GT(islands, 2);
}

TEST(ModelerGenerateSession, PolylineOutlinesFarFromTheOrigin) {
  // A 48-gon of radius 0.5 m about (250000, -40000) drawn as one closed curve, a 20-gon hole of
  // radius 0.2 m off its centre, and a separate triangle: one section of two islands whose area
  // domains hold the drawn area, the hole's domain left out. The areas come from the rings
  // themselves, integrated about the centre so that no digit is lost to the distance.
  const double cx = 250000.0, cy = -40000.0;
  const auto around = [&](double dx, double dy, double r, int n) {
    zyrtest::Ring ring;
    for (int k = 0; k < n; ++k) {
      const double t = 2 * M_PI * k / n;
      ring.push_back({cx + dx + r * std::cos(t), cy + dy + r * std::sin(t)});
    }
    return ring;
  };
  const auto area = [&](const zyrtest::Ring& ring) {
    double twice = 0;
    for (size_t k = 0; k < ring.size(); ++k) {
      const zyrtest::Pt& a = ring[k];
      const zyrtest::Pt& b = ring[(k + 1) % ring.size()];
      twice += (a.x - cx) * (b.y - cy) - (b.x - cx) * (a.y - cy);
    }
    return twice / 2;
  };
  const zyrtest::Ring outer = around(0, 0, 0.5, 48), hole = around(0.1, -0.05, 0.2, 20);
  const zyrtest::Ring triangle = {{cx + 1, cy}, {cx + 1.6, cy}, {cx + 1, cy + 0.3}};
  Section_Modeler doc(0.001);
  std::vector<int> curves = zyrtest::AddRingCurves(doc, outer, true);
  for (const zyrtest::Ring* ring : {&hole, &triangle}) {
    const std::vector<int> more = zyrtest::AddRingCurves(doc, *ring, ring == &triangle);
    curves.insert(curves.end(), more.begin(), more.end());
  }
  const int colour[3] = {0, 0, 0};
  const int id = doc.GenerateSection("", 1, curves, false, 0.0, colour, "");
  ASSERT_NE(id, 0);
  const Section& s = *doc.GetSection(id);
  std::map<int, double> facetArea;
  for (const auto& f : s.facets) {
    const Section::Vertex* v[3];
    for (int k = 0; k < 3; ++k) v[k] = s.vertices.at(f.second->vertex_ids[k]);
    facetArea[f.second->domain_id] += ((v[1]->x - v[0]->x) * (v[2]->y - v[0]->y) -
                                       (v[2]->x - v[0]->x) * (v[1]->y - v[0]->y)) / 2;
  }
  double inArea = 0, inHoles = 0;
  for (const auto& d : s.domains) (d.second->active ? inArea : inHoles) += facetArea[d.first];
  EXPECT_NEAR(inArea, area(outer) - area(hole) + area(triangle), 1e-9);
  EXPECT_NEAR(inHoles, area(hole), 1e-9);
  EXPECT_EQ(s.name, "Section-1");
  EXPECT_EQ(s.curve_ids.size(), curves.size());
}
