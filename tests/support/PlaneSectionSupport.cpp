// Plane-section test helpers: drawing rings as curves and checking facets and domains.
#include "tests/support/PlaneSectionSupport.h"

#include <cmath>
#include <map>

#include "tests/support/ModellerSupport.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace zyrtest {

namespace {

// Twice the signed area of the triangle o, a, b: positive when b lies left of the line from o to
// a. For (0, 0), (2, 0), (0, 3) it gives 6. The area checks halve it; the centroid check uses only
// its sign.
double cross(double ox, double oy, double ax, double ay, double bx, double by) {
  return (ax - ox) * (by - oy) - (ay - oy) * (bx - ox);
}

struct Tri {
  double x[3], y[3];
};

// Answers false at the first vertex id the section cannot resolve, leaving t partly filled, so
// callers use t only after true.
bool triFromFacet(const Section& s, const Section::Facet& f, Tri& t) {
  for (int k = 0; k < 3; ++k) {
    const Section::Vertex* v = s.GetVertex(f.vertex_ids[k]);
    if (!v) return false;
    t.x[k] = v->x;
    t.y[k] = v->y;
  }
  return true;
}

}  // namespace

std::vector<int> AddRingCurves(Section_Modeler& doc, const Ring& ring, bool one_curve) {
  std::vector<int> pts, ids;
  for (const Pt& p : ring) pts.push_back(AddPoint(doc, p.x, p.y)->id);
  if (one_curve) {
    // Repeating the first id closes the curve without a second point at the same place: four
    // corners give a list of five ids.
    pts.push_back(pts.front());
    ids.push_back(AddCurve(doc, pts)->id);
  } else {
    // The modulo leads the last side back to the first point, so neighbouring curves share point
    // ids. With four points the last curve is {pts[3], pts[0]}.
    for (size_t i = 0; i < pts.size(); ++i) ids.push_back(AddCurve(doc, {pts[i], pts[(i + 1) % pts.size()]})->id);
  }
  return ids;
}

int AddPolylineCurve(Section_Modeler& doc, int first_point, const std::vector<Pt>& inside, int last_point) {
  std::vector<int> pts{first_point};
  for (const Pt& p : inside) pts.push_back(AddPoint(doc, p.x, p.y)->id);
  pts.push_back(last_point);
  return AddCurve(doc, pts)->id;
}

int AddPlaneSection(Section_Modeler& doc, const Ring& ring, const std::string& name) {
  std::vector<int> ids = AddRingCurves(doc, ring, false);
  const int color[3] = {0, 0, 0};
  const int id = doc.BuildPlaneSection(name, ids, false, 0.0, color);
  if (id != 0)
    for (const int c : doc.GetSection(id)->curve_ids) doc.GetCurve(c)->section_id = id;
  return id;
}

int RingPointId(const Section_Modeler& doc, const std::vector<int>& curves, bool one_curve, size_t k) {
  // A single curve holds all ring vertices, so k indexes its points. With one curve per side,
  // vertex k is the start of curve k.
  if (one_curve) return doc.GetCurve(curves.front())->point_ids[k];
  return doc.GetCurve(curves[k])->point_ids[0];
}

void AddVertices(Section& s, const Ring& positions) {
  for (const Pt& p : positions) {
    auto* v = new Section::Vertex;
    // Ids run on from the counter, so a second call continues the numbering instead of replacing
    // earlier vertices.
    v->id = s.next_vertex_id++;
    v->x = p.x;
    v->y = p.y;
    s.vertices[v->id] = v;
  }
}

// Adds one cross term for each pair of neighbouring vertices within an edge. No closing term is
// added, so the edges must themselves lead back to the start.
double LoopArea(const Section& s, const Section::Loop& loop) {
  double a = 0.0;
  for (const int id : loop.edge_ids) {
    const Section::Edge* e = s.GetEdge(id);
    // A missing edge or vertex gives NaN, which survives every later sum and fails the negated
    // comparisons of the checks below.
    if (!e) return NAN;
    for (size_t k = 0; k + 1 < e->vertex_ids.size(); ++k) {
      const Section::Vertex* p = s.GetVertex(e->vertex_ids[k]);
      const Section::Vertex* q = s.GetVertex(e->vertex_ids[k + 1]);
      if (!p || !q) return NAN;
      a += p->x * q->y - q->x * p->y;
    }
  }
  return 0.5 * a;
}

double DomainArea(const Section& s, const Section::Domain& d) {
  double a = 0.0;
  for (const int id : d.loop_ids) {
    const Section::Loop* loop = s.GetLoop(id);
    if (!loop) return NAN;
    a += LoopArea(s, *loop);
  }
  return a;
}

std::vector<double> DomainAreas(const Section& s) {
  std::vector<double> areas;
  for (const auto& dom : s.domains) areas.push_back(DomainArea(s, *dom.second));
  return areas;
}

double FacetArea(const Section& s, const Section::Facet& f) {
  Tri t;
  if (!triFromFacet(s, f, t)) return NAN;
  return 0.5 * cross(t.x[0], t.y[0], t.x[1], t.y[1], t.x[2], t.y[2]);
}

::testing::AssertionResult FacetsCover(const Section& s, double area) {
  std::vector<Tri> tris;
  double total = 0.0;
  for (const auto& f : s.facets) {
    Tri t;
    if (!triFromFacet(s, *f.second, t)) return ::testing::AssertionFailure() << "facet " << f.first << ": no vertex";
    const double a = 0.5 * cross(t.x[0], t.y[0], t.x[1], t.y[1], t.x[2], t.y[2]);
    // Written as a negated test so that a NaN area fails as well as a zero or clockwise one.
    if (!(a > 0.0)) return ::testing::AssertionFailure() << "facet " << f.first << " is not counter-clockwise";
    total += a;
    tris.push_back(t);
  }
  if (!(std::fabs(total - area) <= 1e-9 * std::fabs(area)))
    return ::testing::AssertionFailure() << "facet areas add up to " << total << ", not " << area;
  // Matching totals alone could hide an overlap balanced by a gap, so each centroid is also tried
  // against every other facet. The work grows with the square of the facet count.
  for (size_t i = 0; i < tris.size(); ++i) {
    const double cx = (tris[i].x[0] + tris[i].x[1] + tris[i].x[2]) / 3.0;
    const double cy = (tris[i].y[0] + tris[i].y[1] + tris[i].y[2]) / 3.0;
    for (size_t j = 0; j < tris.size(); ++j) {
      if (i == j) continue;
      const Tri& t = tris[j];
      bool inside = true;
      // Inside means strictly left of all three sides, which holds only because the first loop has
      // shown every facet counter-clockwise. A centroid exactly on a side does not count.
      for (int k = 0; k < 3 && inside; ++k)
        inside = cross(t.x[k], t.y[k], t.x[(k + 1) % 3], t.y[(k + 1) % 3], cx, cy) > 0.0;
      if (inside) return ::testing::AssertionFailure() << "the centroid of facet " << i << " lies in facet " << j;
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult FacetsFillDomains(const Section& s, double slack) {
  std::map<int, double> byDomain;
  for (const auto& f : s.facets) byDomain[f.second->domain_id] += FacetArea(s, *f.second);
  for (const auto& d : s.domains) {
    const double want = DomainArea(s, *d.second);
    // The lookup creates a zero entry for a domain without facets, so its loop area is then
    // compared with 0.
    const double got = byDomain[d.first];
    if (!(std::fabs(got - want) <= 1e-9 * std::fabs(want) + slack))
      return ::testing::AssertionFailure() << "domain " << d.first << ": facets " << got << ", loops " << want;
    // Removing each checked domain leaves only sums filed under ids the section has no domain for.
    // The last loop rejects those unless they are exactly zero.
    byDomain.erase(d.first);
  }
  for (const auto& rest : byDomain)
    if (rest.second != 0.0) return ::testing::AssertionFailure() << "facets of no domain (" << rest.first << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace zyrtest
