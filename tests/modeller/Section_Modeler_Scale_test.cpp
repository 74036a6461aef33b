// Plane sections and their union, intersection and difference built in millimetres and again
// in metres, inches and thousands of millimetres and far from the origin, the tolerance scaled
// with the model: the same domains, loops and facets, and facet areas equal to the closed-form
// areas of the outlines scaled by the square of the unit.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/PlaneSectionSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::Ring;

namespace {

// A model unit (millimetres times scale) and a shift of the origin, in model units.
struct Place {
  double scale, dx, dy;
};

const Place kPlaces[] = {{1, 0, 0},       {1e-3, 0, 0},      {1 / 25.4, 0, 0}, {1e3, 0, 0},
                         {1, 1e4, 1e4},   {1, 1e6, -1e6},    {1e-3, 10, 10},   {1e-3, 1e3, -1e3}};

struct Model {
  explicit Model(const Place& p) : place(p), doc(0.001 * p.scale, handler) {}
  Ring ring(const std::vector<zyrtest::Pt>& mm) const {
    Ring r;
    for (const zyrtest::Pt& q : mm) r.push_back({place.dx + place.scale * q.x, place.dy + place.scale * q.y});
    return r;
  }
  int Generate(std::vector<int> curves) {
    const int color[3] = {0, 0, 0};
    return doc.GenerateSection("S" + std::to_string(++named), 1, curves, false, 0.0, color, "");
  }
  int Rectangle(double x0, double y0, double x1, double y1) {
    return Generate(zyrtest::AddRingCurves(doc, ring({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}), false));
  }
  // A rectangle with a rectangular hole.
  int Box(double x0, double y0, double x1, double y1, double wall) {
    std::vector<int> c = zyrtest::AddRingCurves(doc, ring({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}), false);
    const std::vector<int> h = zyrtest::AddRingCurves(
        doc, ring({{x0 + wall, y0 + wall}, {x1 - wall, y0 + wall}, {x1 - wall, y1 - wall}, {x0 + wall, y1 - wall}}),
        false);
    c.insert(c.end(), h.begin(), h.end());
    return Generate(c);
  }
  // A circle drawn by the circle command: a regular polygon of 360 / step sides.
  int Circle(double cx, double cy, double r, double step) {
    const double centre[2] = {place.dx + place.scale * cx, place.dy + place.scale * cy};
    if (!doc.CreateCircle(centre, r * place.scale, step, 1, 0.0, 0.0)) return 0;
    return doc.curves.rbegin()->first;
  }
  Place place;
  zyrtest::RecordingMessageHandler handler;
  Section_Modeler doc;
  int named = 0;
};

// The area of a regular n-gon inscribed in a circle of radius r.
double polygonArea(double r, int n) { return 0.5 * n * r * r * std::sin(2 * std::acos(-1.0) / n); }

struct Shape {
  int domains = 0;
  size_t loops = 0, edges = 0, facets = 0;
  double area = 0.0;  // of the facets of area domains, in square millimetres
};

Shape shapeOf(const Model& m, int id) {
  Shape s;
  const ::Section* section = m.doc.GetSection(id);
  if (!section) return s;
  for (const auto& d : section->domains) s.domains += d.second->active;
  s.loops = section->loops.size();
  s.edges = section->edges.size();
  s.facets = section->facets.size();
  for (const auto& f : section->facets) {
    const ::Section::Domain* d = section->GetDomain(f.second->domain_id);
    if (d && d->active) s.area += zyrtest::FacetArea(*section, *f.second);
  }
  s.area /= m.place.scale * m.place.scale;
  return s;
}

}  // namespace

TEST(ModelerScale, SectionsAndBooleansAtEveryUnitAndPlace) {
  const double circle = polygonArea(20, 72);
  struct Case {
    const char* name;
    // Builds the model and answers the section that holds the result (0: refused).
    std::function<int(Model&)> build;
    double area;
    int domains;
    size_t loops;
  };
  const auto tee = [](Model& m, int op) {
    const int a = m.Rectangle(0, 0, 100, 8), b = m.Rectangle(46, -150, 54, 4);
    const bool done = op == 0 ? m.doc.UniteSections(a, b, false)
                              : op == 1 ? m.doc.IntersectSections(a, b) : m.doc.SubtractSection(a, b);
    return done ? a : 0;
  };
  const Case cases[] = {
      {"T united", [&](Model& m) { return tee(m, 0); }, 100 * 8 + 8 * 150, 1, 1},
      {"T intersected", [&](Model& m) { return tee(m, 1); }, 8 * 4, 1, 1},
      {"T subtracted", [&](Model& m) { return tee(m, 2); }, 100 * 8 - 8 * 4, 1, 1},
      {"box", [](Model& m) { return m.Box(0, 0, 300, 200, 8); }, 300 * 200 - 284 * 184, 1, 3},
      {"box cut by a web",
       [](Model& m) {
         const int a = m.Box(0, 0, 300, 200, 8), b = m.Rectangle(146, -10, 154, 210);
         return m.doc.SubtractSection(a, b) ? a : 0;
       },
       300 * 200 - 284 * 184 - 2 * 8 * 8, 2, 2},
      {"plate with a hole",
       [](Model& m) {
         std::vector<int> c = zyrtest::AddRingCurves(m.doc, m.ring({{0, 0}, {200, 0}, {200, 100}, {0, 100}}), false);
         c.push_back(m.Circle(100, 50, 20, 5));
         return m.Generate(c);
       },
       200 * 100 - circle, 1, 3},
      {"plate less a circle",
       [](Model& m) {
         const int a = m.Rectangle(0, 0, 200, 100), b = m.Generate({m.Circle(100, 50, 20, 5)});
         return m.doc.SubtractSection(a, b) ? a : 0;
       },
       200 * 100 - circle, 1, 3},
      {"plate and a circle intersected",
       [](Model& m) {
         const int a = m.Rectangle(0, 0, 200, 100), b = m.Generate({m.Circle(100, 50, 20, 5)});
         return m.doc.IntersectSections(a, b) ? a : 0;
       },
       circle, 1, 1},
  };
  for (const Case& c : cases) {
    Shape mm;
    for (const Place& p : kPlaces) {
      SCOPED_TRACE(::testing::Message() << c.name << " at scale " << p.scale << " shifted " << p.dx << ", " << p.dy);
      Model m(p);
      const int id = c.build(m);
      ASSERT_NE(id, 0) << (m.handler.texts("Error").empty() ? "" : m.handler.texts("Error").back());
      const Shape s = shapeOf(m, id);
      if (&p == &kPlaces[0]) mm = s;
      EXPECT_NEAR(s.area, c.area, 1e-9 * c.area);
      EXPECT_EQ(s.domains, c.domains);
      EXPECT_EQ(s.loops, c.loops);
      EXPECT_EQ(s.edges, mm.edges);
      EXPECT_EQ(s.facets, mm.facets);
    }
  }
}
