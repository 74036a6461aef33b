// Facets of a plane section by an advancing front of directed vertex-to-vertex sides: every
// active side is closed by the boundary vertex on its left that sees it under the largest
// angle and whose connecting sides cross no side of the front. No vertex is added.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace facet_helper {

// A directed side of the front; the triangle that closes it lies on its left.
struct Facet_Front {
  int vertex_ids[2] = {0, 0};
  // Whether each vertex may still be offered as the apex of the triangle being searched.
  bool candidate[2] = {false, false};
  bool active = true;
};

}  // namespace facet_helper

namespace {

using facet_helper::Facet_Front;

double cross(const Section::Vertex* o, const Section::Vertex* a, const Section::Vertex* b) {
  return (a->x - o->x) * (b->y - o->y) - (a->y - o->y) * (b->x - o->x);
}

// P lies on the open segment AB (collinear within a relative 1e-10 and strictly between).
bool liesInside(const Section::Vertex* a, const Section::Vertex* b, const Section::Vertex* p) {
  const double dx = b->x - a->x;
  const double dy = b->y - a->y;
  const double len2 = dx * dx + dy * dy;
  if (!(len2 > 0.0)) return false;
  const double c = cross(a, b, p);
  if (c * c > 1e-20 * len2 * len2) return false;
  const double t = ((p->x - a->x) * dx + (p->y - a->y) * dy) / len2;
  return t > 1e-9 && t < 1.0 - 1e-9;
}

bool crosses(const Section::Vertex* p, const Section::Vertex* q, const Section::Vertex* r, const Section::Vertex* s) {
  const double a[2] = {p->x, p->y};
  const double b[2] = {q->x, q->y};
  const double c[2] = {r->x, r->y};
  const double d[2] = {s->x, s->y};
  return math_lib::check_line_line_intersection_2d(a, b, c, d);
}

// Signed area of the loops of kind 1 (counter-clockwise positive); false for a missing record.
bool outerLoopArea(const Section* section, double& area) {
  area = 0.0;
  for (const auto& entry : section->loops) {
    const Section::Loop* loop = entry.second;
    if (loop->kind != 1) continue;
    for (const int edgeId : loop->edge_ids) {
      const Section::Edge* edge = section->GetEdge(std::abs(edgeId));
      if (!edge) return false;
      for (size_t k = 0; k + 1 < edge->vertex_ids.size(); ++k) {
        const Section::Vertex* a = section->GetVertex(edge->vertex_ids[k]);
        const Section::Vertex* b = section->GetVertex(edge->vertex_ids[k + 1]);
        if (!a || !b) return false;
        const double term = a->x * b->y - b->x * a->y;
        area += edgeId < 0 ? -term : term;
      }
    }
  }
  area *= 0.5;
  return true;
}

}  // namespace

int Section_Modeler::BuildSectionFacets(Section* section) {
  // Inconsistent data end the work with 0 whatever the hook answers (1 would mean interrupted).
  const auto dataError = [&]() {
    message_handler.SectionDataError(section->id, section->name);
    return 0;
  };
  std::vector<Facet_Front> front;
  front.reserve(5000);

  // The sides of the loops; open and inner edges face both ways.
  for (const auto& entry : section->loops) {
    const Section::Loop* loop = entry.second;
    for (const int edgeId : loop->edge_ids) {
      const Section::Edge* edge = section->GetEdge(edgeId);
      if (!edge) return dataError();
      for (size_t k = 0; k + 1 < edge->vertex_ids.size(); ++k) {
        Facet_Front side;
        side.vertex_ids[0] = edge->vertex_ids[k];
        side.vertex_ids[1] = edge->vertex_ids[k + 1];
        front.push_back(side);
        if (loop->kind == 3 || loop->kind == 4) {
          std::swap(side.vertex_ids[0], side.vertex_ids[1]);
          front.push_back(side);
        }
      }
    }
  }
  // A side listed twice (same direction) stays once.
  for (size_t i = 0; i < front.size(); ++i)
    for (size_t j = front.size(); j-- > i + 1;)
      if (front[j].vertex_ids[0] == front[i].vertex_ids[0] && front[j].vertex_ids[1] == front[i].vertex_ids[1])
        front.erase(front.begin() + static_cast<std::ptrdiff_t>(j));
  const size_t boundary = front.size();

  for (size_t i = 0; i < front.size(); ++i) {
    if (IsInterrupted(0)) return 1;
    if (!front[i].active) continue;
    const int ia = front[i].vertex_ids[0];
    const int ib = front[i].vertex_ids[1];
    const Section::Vertex* a = section->GetVertex(ia);
    const Section::Vertex* b = section->GetVertex(ib);
    if (!a || !b) return dataError();
    for (size_t j = 0; j < boundary; ++j) front[j].candidate[0] = front[j].candidate[1] = j != i;

    const Section::Vertex* apex = nullptr;
    while (true) {
      // The boundary vertex that sees A-B under the largest angle, the first on ties.
      double best = 0.0;
      const Section::Vertex* c = nullptr;
      size_t cj = 0;
      int cw = 0;
      for (size_t j = 0; j < boundary; ++j) {
        for (int w = 0; w < 2; ++w) {
          if (!front[j].candidate[w]) continue;
          const Section::Vertex* v = section->GetVertex(front[j].vertex_ids[w]);
          if (!v) return dataError();
          const double angle = math_lib::angle_2d(v->x, v->y, a->x, a->y, b->x, b->y);
          if (angle > best) {
            best = angle;
            c = v;
            cj = j;
            cw = w;
          }
        }
      }
      if (!c) break;
      // Rejected when a connecting side crosses a side of the front, or runs through one of
      // its vertices (that would overlap the facet beyond the vertex).
      bool rejected = false;
      for (size_t k = 0; k < front.size() && !rejected; ++k) {
        if (k == i) continue;
        const Section::Vertex* p = section->GetVertex(front[k].vertex_ids[0]);
        const Section::Vertex* q = section->GetVertex(front[k].vertex_ids[1]);
        if (!p || !q) return dataError();
        rejected = crosses(c, a, p, q) || crosses(c, b, p, q);
        for (const Section::Vertex* v : {p, q})
          if (!rejected && v != a && v != b && v != c) rejected = liesInside(c, a, v) || liesInside(c, b, v);
      }
      if (!rejected) {
        apex = c;
        break;
      }
      front[cj].candidate[cw] = false;
    }
    if (!apex) continue;

    Section::Facet* facet = new Section::Facet;
    facet->id = section->next_facet_id++;
    facet->vertex_ids[0] = ia;
    facet->vertex_ids[1] = ib;
    facet->vertex_ids[2] = apex->id;
    section->facets[facet->id] = facet;
    front[i].active = false;

    const int ic = apex->id;
    bool r1 = false, r2 = false, u1 = false, u2 = false;
    for (size_t k = 0; k < front.size(); ++k) {
      Facet_Front& s = front[k];
      if (s.vertex_ids[0] == ic && s.vertex_ids[1] == ib) r1 = true;
      if (s.vertex_ids[0] == ia && s.vertex_ids[1] == ic) r2 = true;
      if (s.vertex_ids[0] == ib && s.vertex_ids[1] == ic) {
        s.active = false;
        u1 = true;
        if (k < boundary) r1 = true;
      }
      if (s.vertex_ids[0] == ic && s.vertex_ids[1] == ia) {
        s.active = false;
        u2 = true;
        if (k < boundary) r2 = true;
      }
    }
    const auto append = [&front](int from, int to, bool active) {
      Facet_Front s;
      s.vertex_ids[0] = from;
      s.vertex_ids[1] = to;
      s.active = active;
      front.push_back(s);
    };
    if (!u1) append(ib, ic, false);
    if (!u2) append(ic, ia, false);
    if (!r1) append(ic, ib, true);
    if (!r2) append(ia, ic, true);
  }

  // The facets must cover the outer loop exactly once: their areas add up to its area.
  double outer = 0.0;
  if (!outerLoopArea(section, outer)) return dataError();
  double total = 0.0;
  for (const auto& entry : section->facets) {
    const Section::Vertex* p = section->GetVertex(entry.second->vertex_ids[0]);
    const Section::Vertex* q = section->GetVertex(entry.second->vertex_ids[1]);
    const Section::Vertex* r = section->GetVertex(entry.second->vertex_ids[2]);
    if (!p || !q || !r) return dataError();
    total += 0.5 * cross(p, q, r);
  }
  if (std::fabs(total - outer) > 1e-9 * std::fabs(outer)) return 0;
  return 2;
}
