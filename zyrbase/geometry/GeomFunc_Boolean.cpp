// Union, intersection and subtraction of two polygons with holes. The polygons are drawn as
// line curves into a private section modeller, each turned into a plane section, combined by
// the modeller's section Boolean, and the result's area domains read back as polygons.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "zyrbase/geometry/GeomFunc.h"
#include "zyrbase/modeller/Modeler_AreaTest.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

enum BooleanMode { kUnion = 0, kIntersection = 1, kSubtraction = 2 };

// The library's silent hooks, except that the driver learns whether an intersection or a
// subtraction was refused for want of a common area (and not for another reason).
class BooleanHooks : public Message_Handler {
 public:
  bool Error(std::string text) override {
    static const std::string kNoCommonArea = "Two selected sections do not have the common area.";
    if (text.compare(0, kNoCommonArea.size(), kNoCommonArea) == 0) no_common_area = true;
    return false;
  }
  bool no_common_area = false;
};

// One line curve per edge of the ring (point j to point j + 1); false when an edge is shorter
// than the modelling tolerance.
bool drawRing(Section_Modeler& doc, const T_POLYGON2D& ring, std::vector<int>& curve_ids) {
  const int n = ring.points.GetSize();
  for (int j = 0; j + 1 < n; ++j) {
    const T_POINT2D& a = ring.points[j];
    const T_POINT2D& b = ring.points[j + 1];
    const int id = doc.AddLine(a.x, a.y, b.x, b.y);
    if (id < 0) return false;
    curve_ids.push_back(id);
  }
  return true;
}

bool drawPolygon(Section_Modeler& doc, const T_COMPLEX_POLYGON2D& polygon, std::vector<int>& curve_ids) {
  if (!drawRing(doc, polygon.outer, curve_ids)) return false;
  for (int h = 0; h < polygon.holes.GetSize(); ++h)
    if (!drawRing(doc, polygon.holes[h], curve_ids)) return false;
  return true;
}

// Even-odd test of a point against a ring handed in (first point repeated at the end).
bool insideRing(const T_POLYGON2D& ring, double x, double y) {
  bool in = false;
  const int n = ring.points.GetSize() - 1;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const T_POINT2D& a = ring.points[i];
    const T_POINT2D& b = ring.points[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// Within the tolerance of an edge of the ring.
bool onRing(const T_POLYGON2D& ring, double x, double y, double tolerance) {
  for (int i = 0; i + 1 < ring.points.GetSize(); ++i) {
    const T_POINT2D& a = ring.points[i];
    const T_POINT2D& b = ring.points[i + 1];
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    double t = len2 > 0.0 ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0.0;
    t = t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t;
    if (std::hypot(x - a.x - t * dx, y - a.y - t * dy) < tolerance) return true;
  }
  return false;
}

// Every coordinate is finite and small enough for the tolerance to be resolved: beyond
// |x| * epsilon >= tolerance, neighbouring doubles lie farther apart than the tolerance and
// the modeller's merging and on-segment tests no longer mean what they say.
bool resolvable(const T_COMPLEX_POLYGON2D& polygon, double tolerance) {
  const double limit = tolerance / std::numeric_limits<double>::epsilon();
  const auto ok = [limit](const T_POLYGON2D& ring) {
    for (int k = 0; k < ring.points.GetSize(); ++k)
      if (!(std::fabs(ring.points[k].x) < limit) || !(std::fabs(ring.points[k].y) < limit)) return false;
    return true;
  };
  if (!ok(polygon.outer)) return false;
  for (int h = 0; h < polygon.holes.GetSize(); ++h)
    if (!ok(polygon.holes[h])) return false;
  return true;
}

// Every hole lies inside the outer ring (its vertices inside or on it): a hole elsewhere
// would be built as an island of area of its own.
bool holesInside(const T_COMPLEX_POLYGON2D& polygon, double tolerance) {
  for (int h = 0; h < polygon.holes.GetSize(); ++h) {
    const T_POLYGON2D& hole = polygon.holes[h];
    for (int k = 0; k < hole.points.GetSize(); ++k) {
      const T_POINT2D& p = hole.points[k];
      if (!insideRing(polygon.outer, p.x, p.y) && !onRing(polygon.outer, p.x, p.y, tolerance)) return false;
    }
  }
  return true;
}

// The area flags of the polygon's section as the rings say: a domain belongs to the area when
// a point inside it lies inside the outer ring and in no hole. (The construction counts a
// domain touching the outer boundary as area, which a hole touching it at a vertex does.)
void setAreaFromRings(Section& section, const T_COMPLEX_POLYGON2D& polygon) {
  for (auto& d : section.domains) {
    for (const auto& f : section.facets) {
      if (f.second->domain_id != d.first) continue;
      double x = 0.0, y = 0.0;
      bool complete = true;
      for (const int vid : f.second->vertex_ids) {
        const Section::Vertex* v = section.GetVertex(vid);
        if (!v) {
          complete = false;
          break;
        }
        x += v->x / 3.0;
        y += v->y / 3.0;
      }
      if (!complete) continue;
      bool area = insideRing(polygon.outer, x, y);
      for (int h = 0; area && h < polygon.holes.GetSize(); ++h) area = !insideRing(polygon.holes[h], x, y);
      d.second->active = area;
      break;
    }
  }
}

// Appends one polygon per area domain of the section: its face loop as the outer ring, its
// hole loops as holes. Each edge gives its vertices but the last, which starts the next edge.
void readBack(const Section& section, CArray<T_COMPLEX_POLYGON2D>& result) {
  for (const auto& d : section.domains) {
    if (!d.second->active) continue;
    T_COMPLEX_POLYGON2D complex_polygon;
    for (const int lid : d.second->loop_ids) {
      const Section::Loop* loop = section.GetLoop(lid);
      if (!loop || (loop->kind != 1 && loop->kind != 2)) continue;
      T_POLYGON2D ring;
      for (const int eid : loop->edge_ids) {
        const Section::Edge* edge = section.GetEdge(eid);
        if (!edge) continue;
        for (size_t k = 0; k + 1 < edge->vertex_ids.size(); ++k) {
          const Section::Vertex* v = section.GetVertex(edge->vertex_ids[k]);
          if (v) ring.points.Add(T_POINT2D(v->x, v->y));
        }
      }
      if (loop->kind == 1) {
        for (int k = 0; k < ring.points.GetSize(); ++k) complex_polygon.outer.points.Add(ring.points[k]);
      } else {
        complex_polygon.holes.Add(ring);
      }
    }
    result.Add(complex_polygon);
  }
}

// Some centroid of an area facet of `of` lies in the area of `in`; with `all`, every one does.
bool centroidsInside(const Section& of, const Section& in, bool all) {
  const modeler_area::AreaFacets area(in);
  const auto centroids = modeler_area::AreaFacets(of).Centroids();
  if (centroids.empty()) return false;
  for (const auto& c : centroids) {
    const bool inside = area.Contains(c.data());
    if (inside && !all) return true;
    if (!inside && all) return false;
  }
  return all;
}

// Every vertex of `of` lies in the area of `in` or within the tolerance of its sides: the
// facet centroids alone miss a corner of `of` that pokes out of `in`.
bool verticesWithin(const Section& of, const Section& in, double tolerance) {
  const modeler_area::AreaFacets area(in);
  for (const auto& v : of.vertices) {
    const double p[2] = {v.second->x, v.second->y};
    if (!area.Contains(p) && !area.NearSide(p, tolerance)) return false;
  }
  return true;
}

// No vertex of `of` lies inside the area of `in` farther than the tolerance from its sides.
bool noVertexInside(const Section& of, const Section& in, double tolerance) {
  const modeler_area::AreaFacets area(in);
  for (const auto& v : of.vertices) {
    const double p[2] = {v.second->x, v.second->y};
    if (area.Contains(p) && !area.NearSide(p, tolerance)) return false;
  }
  return true;
}

// Some edge of one polygon crosses an edge of the other, each edge's ends lying on either side
// of the other's line by more than the tolerance.
bool edgesCross(const T_COMPLEX_POLYGON2D& first, const T_COMPLEX_POLYGON2D& second, double tolerance) {
  const auto rings = [](const T_COMPLEX_POLYGON2D& polygon) {
    std::vector<const T_POLYGON2D*> out{&polygon.outer};
    for (int h = 0; h < polygon.holes.GetSize(); ++h) out.push_back(&polygon.holes[h]);
    return out;
  };
  // The distance of p from the line of a-b, signed by the side; 0 for a degenerate edge.
  const auto side = [](const T_POINT2D& a, const T_POINT2D& b, const T_POINT2D& p) {
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    return len > 0.0 ? ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / len : 0.0;
  };
  const auto apart = [tolerance](double u, double v) {
    return (u > tolerance && v < -tolerance) || (u < -tolerance && v > tolerance);
  };
  for (const T_POLYGON2D* r : rings(first))
    for (const T_POLYGON2D* t : rings(second))
      for (int i = 0; i + 1 < r->points.GetSize(); ++i)
        for (int j = 0; j + 1 < t->points.GetSize(); ++j) {
          const T_POINT2D &a = r->points[i], &b = r->points[i + 1], &c = t->points[j], &d = t->points[j + 1];
          if (std::max(a.x, b.x) < std::min(c.x, d.x) || std::max(c.x, d.x) < std::min(a.x, b.x) ||
              std::max(a.y, b.y) < std::min(c.y, d.y) || std::max(c.y, d.y) < std::min(a.y, b.y))
            continue;
          if (apart(side(a, b, c), side(a, b, d)) && apart(side(c, d, a), side(c, d, b))) return true;
        }
  return false;
}

// 1 when the result was computed and appended (an empty result appends nothing), 0 when an
// input was refused, the mode is unknown or the operation failed; the output is then as it was.
int CalcPolygonBoolean(const T_COMPLEX_POLYGON2D& first, const T_COMPLEX_POLYGON2D& second,
                       CArray<T_COMPLEX_POLYGON2D>& result, int mode, double tolerance) {
  if (mode != kUnion && mode != kIntersection && mode != kSubtraction) return 0;
  if (!resolvable(first, tolerance) || !resolvable(second, tolerance)) return 0;
  if (!holesInside(first, tolerance) || !holesInside(second, tolerance)) return 0;
  // Nothing is reported and every question is answered yes.
  BooleanHooks hooks;
  const auto doc = std::make_unique<Section_Modeler>(tolerance, hooks);
  std::vector<int> curve_id_list_1, curve_id_list_2;
  if (!drawPolygon(*doc, first, curve_id_list_1) || !drawPolygon(*doc, second, curve_id_list_2)) return 0;
  const int first_id = doc->GeneratePlaneSection(1, curve_id_list_1);
  if (first_id == 0) return 0;
  const int second_id = doc->GeneratePlaneSection(1, curve_id_list_2);
  if (second_id == 0) return 0;
  setAreaFromRings(*doc->GetSection(first_id), first);
  setAreaFromRings(*doc->GetSection(second_id), second);

  bool done = false;
  if (mode == kUnion)
    done = doc->UniteSections(first_id, second_id, false);
  else if (mode == kIntersection)
    done = doc->IntersectSections(first_id, second_id);
  else
    done = doc->SubtractSection(first_id, second_id);
  if (done) {
    const Section* combined = doc->GetSection(first_id);
    if (!combined) return 0;
    readBack(*combined, result);
    return 1;
  }

  // A failed operation left both sections as they were: tell an empty result from a failure.
  const Section* a = doc->GetSection(first_id);
  const Section* b = doc->GetSection(second_id);
  if (!a || !b || mode == kUnion) return 0;
  // The first inside the second: nothing is left of a subtraction (the rebuild found no curve).
  // Its facet centroids and vertices lying in the second are not enough: a hole of the second
  // can lie in the first clear of them all, and a side of the second can cross the first.
  if (mode == kSubtraction && centroidsInside(*a, *b, true) && verticesWithin(*a, *b, tolerance) &&
      noVertexInside(*b, *a, tolerance) && !edgesCross(first, second, tolerance))
    return 1;
  // Refused for want of a common area, and no facet of one lies in the other.
  const bool disjoint =
      hooks.no_common_area && !centroidsInside(*a, *b, false) && !centroidsInside(*b, *a, false);
  if (!disjoint) return 0;
  if (mode == kIntersection) return 1;
  // Nothing of the first is taken away: the difference is the first polygon.
  readBack(*a, result);
  return 1;
}

}  // namespace

int CGeomFunc::Union2Polygon(const T_COMPLEX_POLYGON2D& first, const T_COMPLEX_POLYGON2D& second,
                             CArray<T_COMPLEX_POLYGON2D>& result) {
  return CalcPolygonBoolean(first, second, result, kUnion, 0.001);
}

int CGeomFunc::Intersect2Polygon(const T_COMPLEX_POLYGON2D& first, const T_COMPLEX_POLYGON2D& second,
                                 CArray<T_COMPLEX_POLYGON2D>& result) {
  return CalcPolygonBoolean(first, second, result, kIntersection, 0.001);
}

int CGeomFunc::Subtract2Polygon(const T_COMPLEX_POLYGON2D& first, const T_COMPLEX_POLYGON2D& second,
                                CArray<T_COMPLEX_POLYGON2D>& result, double tolerance) {
  return CalcPolygonBoolean(first, second, result, kSubtraction, tolerance);
}
