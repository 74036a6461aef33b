// Construction of one plane section from an island of free curves: the curves are checked,
// their points become vertices normalised by the bounding box, the outer loop is traced and
// turned counter-clockwise, edges outside it are dropped, and the facets and the topology are
// built before the area flags are set and the positions scaled back.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

const char* const kNotConnected =
    "Cannot construct a closed outer loop of the plane section.\n\nConnect all curves correctly and then try again.";
const char* const kOpenLoop =
    "Cannot construct a closed outer loop of the plane section.\n\nConnect all curves or exclude the outside "
    "curves of the closed loop in selection.";
const char* const kOverlap = "Cannot generate a new plane section.\n\nCurves [%d] and [%d] overlap or cross each other.";

bool contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// Winding sum at c over the segments of the loop's edges (all stored forward here).
double windingSum(const Section& section, const Section::Loop& loop, const double c[2]) {
  double sum = 0.0;
  for (const int edgeId : loop.edge_ids) {
    const Section::Edge* edge = section.GetEdge(edgeId);
    if (!edge) continue;
    for (size_t k = 0; k + 1 < edge->vertex_ids.size(); ++k) {
      const Section::Vertex* a = section.GetVertex(edge->vertex_ids[k]);
      const Section::Vertex* b = section.GetVertex(edge->vertex_ids[k + 1]);
      if (a && b) sum += math_lib::angle_2d(c[0], c[1], a->x, a->y, b->x, b->y);
    }
  }
  return sum;
}

}  // namespace

int Section_Modeler::BuildPlaneSection(std::string name, std::vector<int>& curve_ids, bool has_location,
                                       double location, const int* color) {
  char text[1024];
  const auto error = [&]() { {
      message_handler.Error(text);
      return 0;
    } };

  // 1. The curves are free, their points exist; the bounding box.
  double xmin = 1e35, ymin = 1e35, xmax = -1e35, ymax = -1e35;
  for (const int id : curve_ids) {
    const Curve* curve = GetCurve(id);
    if (!curve) {
      message_handler.InvalidCurveId(id);
      return 0;
    }
    if (curve->section_id != 0) {
      const Section* owner = GetSection(curve->section_id);
      PrintfToBuffer(text,
                     "Curve [%d] cannot be used to generate a new section.\n\nA curve can belong to only one "
                     "section.\n\nIt already belongs to the section [%s].",
                     id, owner ? owner->name.c_str() : "");
      return error();
    }
    for (const int pid : curve->point_ids) {
      const Point* p = GetPoint(pid);
      if (!p) {
      message_handler.InvalidPointId(pid);
      return 0;
    }
      if (p->x < xmin) xmin = p->x;
      if (p->y < ymin) ymin = p->y;
      if (p->x > xmax) xmax = p->x;
      if (p->y > ymax) ymax = p->y;
    }
  }
  const double width = xmax - xmin;
  const double height = ymax - ymin;

  // 2. Pairs of segments: coincide, overlap or cross; the tolerance against each length.
  for (const int cid : curve_ids) {
    const Curve* c = GetCurve(cid);
    if (!c) {
      message_handler.InvalidCurveId(cid);
      return 0;
    }
    double length = 0.0;
    for (size_t i = 0; i + 1 < c->point_ids.size(); ++i) {
      const Point* a = GetPoint(c->point_ids[i]);
      if (!a) {
      message_handler.InvalidPointId(c->point_ids[i]);
      return 0;
    }
      const Point* b = GetPoint(c->point_ids[i + 1]);
      if (!b) {
      message_handler.InvalidPointId(c->point_ids[i + 1]);
      return 0;
    }
      length += math_lib::distance_2d(a->x, a->y, b->x, b->y);
      for (const int did : curve_ids) {
        if (did == cid) continue;
        const Curve* d = GetCurve(did);
        if (!d) {
      message_handler.InvalidCurveId(did);
      return 0;
    }
        for (size_t j = 0; j + 1 < d->point_ids.size(); ++j) {
          const Point* e = GetPoint(d->point_ids[j]);
          if (!e) {
      message_handler.InvalidPointId(d->point_ids[j]);
      return 0;
    }
          const Point* f = GetPoint(d->point_ids[j + 1]);
          if (!f) {
      message_handler.InvalidPointId(d->point_ids[j + 1]);
      return 0;
    }
          if ((a->id == e->id && b->id == f->id) || (a->id == f->id && b->id == e->id)) {
            PrintfToBuffer(text, "Cannot generate a new plane section.\n\nCurves [%d] and [%d] coincide.", cid, did);
            return error();
          }
          const double pa[2] = {a->x, a->y}, pb[2] = {b->x, b->y}, pe[2] = {e->x, e->y}, pf[2] = {f->x, f->y};
          // Also a proper crossing away from the end points: crossing edges give no valid section.
          if (math_lib::is_in_line_2d(pa, pb, pe, 1e-6) || math_lib::is_in_line_2d(pa, pb, pf, 1e-6) ||
              math_lib::is_in_line_2d(pe, pf, pa, 1e-6) || math_lib::is_in_line_2d(pe, pf, pb, 1e-6) ||
              math_lib::check_line_line_intersection_2d(pa, pb, pe, pf)) {
            PrintfToBuffer(text, kOverlap, cid, did);
            return error();
          }
        }
      }
    }
    if (tolerance + 1e-6 > 0.5 * length) {
      PrintfToBuffer(text,
                     "Tolerance [%.3lf] is too large.\n\nIt should be less than the half of the length [%.3lf] of "
                     "the shortest curve [%d].",
                     tolerance, length, cid);
      return error();
    }
  }

  // 3. Dangling ends.
  if (curve_ids.size() >= 2) {
    for (const int cid : curve_ids) {
      const Curve* c = GetCurve(cid);
      if (!c) {
      message_handler.InvalidCurveId(cid);
      return 0;
    }
      if (c->point_ids.empty() || c->point_ids.front() == c->point_ids.back()) continue;
      const int front = c->point_ids.front();
      const int back = c->point_ids.back();
      bool frontOk = false, backOk = false;
      for (const int did : curve_ids) {
        if (frontOk && backOk) break;
        if (did == cid) continue;
        const Curve* d = GetCurve(did);
        if (!d) {
      message_handler.InvalidCurveId(did);
      return 0;
    }
        if (d->point_ids.empty()) continue;
        frontOk = frontOk || front == d->point_ids.front() || front == d->point_ids.back();
        backOk = backOk || back == d->point_ids.front() || back == d->point_ids.back();
      }
      if (!frontOk || !backOk) {
        PrintfToBuffer(text,
                       "Cannot generate a new plane section.\n\nCurve [%d] is not connected with other curve(s) at "
                       "point [%d].",
                       cid, frontOk ? back : front);
        return error();
      }
    }
  }
  // Points on one horizontal or vertical line cannot be normalised and enclose nothing.
  if (!(width > 0.0) || !(height > 0.0)) {
    PrintfToBuffer(text, "%s", kNotConnected);
    return error();
  }

  // 4, 5. The section, its first domain and the empty outer loop.
  auto section = std::make_unique<Section>();
  section->id = NextSectionId();
  if (name.empty()) {
    PrintfToBuffer(text, "Section-%d", section->id);
    section->name = text;
  } else {
    section->name = name;
  }
  section->type = 1;
  section->has_location = has_location;
  section->location = location;
  section->properties_valid = false;
  if (color)
    for (int k = 0; k < 3; ++k) section->color_rgb[k] = color[k];
  Section::Domain* domain = new Section::Domain;
  domain->id = section->next_domain_id++;
  domain->active = true;
  Section::Loop* outer_loop = new Section::Loop;
  outer_loop->id = section->next_loop_id++;
  outer_loop->kind = 1;
  section->loops[outer_loop->id] = outer_loop;
  domain->loop_ids.push_back(outer_loop->id);
  section->domains[domain->id] = domain;

  // 6. Vertices (normalised) and one edge per curve.
  double center_uv[2] = {0.0, 0.0};
  int count = 0;
  for (const int cid : curve_ids) {
    Curve* curve = GetCurve(cid);
    if (!curve) {
      message_handler.InvalidCurveId(cid);
      return 0;
    }
    curve->mark = 0;
    section->curve_ids.push_back(cid);
    auto edge = std::make_unique<Section::Edge>();
    edge->id = section->next_edge_id++;
    curve->mark = edge->id;
    for (const int pid : curve->point_ids) {
      const Point* p = GetPoint(pid);
      if (!p) {
      message_handler.InvalidPointId(pid);
      return 0;
    }
      const double vertex_uv[2] = {p->x / width, p->y / height};
      int vertex_id = 0;
      for (const auto& v : section->vertices) {
        if (math_lib::distance_2d(v.second->x, v.second->y, vertex_uv[0], vertex_uv[1]) < 1e-6) {
          vertex_id = v.first;
          break;
        }
      }
      if (vertex_id == 0) {
        Section::Vertex* v = new Section::Vertex;
        v->id = section->next_vertex_id++;
        v->x = vertex_uv[0];
        v->y = vertex_uv[1];
        section->vertices[v->id] = v;
        center_uv[0] += v->x;
        center_uv[1] += v->y;
        ++count;
        vertex_id = v->id;
      }
      edge->vertex_ids.push_back(vertex_id);
    }
    const int edgeId = edge->id;
    section->edges[edgeId] = edge.release();
  }
  if (count > 0) {
    center_uv[0] /= count;
    center_uv[1] /= count;
  }

  const auto frontOf = [](const Section::Edge* e) { return e->vertex_ids.front(); };
  const auto backOf = [](const Section::Edge* e) { return e->vertex_ids.back(); };
  // Edges without vertices (curves without points) take no part in the loop.
  std::vector<int> invalid_edge_id_list;
  for (const auto& e : section->edges)
    if (e.second->vertex_ids.empty()) invalid_edge_id_list.push_back(e.first);

  // 7. The start edge: the farthest front from the centre whose both ends connect.
  Section::Edge* start = nullptr;
  double best = 0.0;
  while (!start) {
    Section::Edge* candidate = nullptr;
    for (const auto& e : section->edges) {
      if (contains(invalid_edge_id_list, e.first)) continue;
      const Section::Vertex* v = section->GetVertex(frontOf(e.second));
      const double d = math_lib::distance_2d(v->x, v->y, center_uv[0], center_uv[1]);
      if (d > best) {
        best = d;
        candidate = e.second;
      }
    }
    if (!candidate) {
      PrintfToBuffer(text, "%s", kNotConnected);
      return error();
    }
    if (frontOf(candidate) == backOf(candidate)) {
      start = candidate;
      break;
    }
    bool frontOk = false, backOk = false;
    for (const auto& e : section->edges) {
      if (e.first == candidate->id || contains(invalid_edge_id_list, e.first)) continue;
      frontOk = frontOk || frontOf(e.second) == frontOf(candidate) || backOf(e.second) == frontOf(candidate);
      backOk = backOk || frontOf(e.second) == backOf(candidate) || backOf(e.second) == backOf(candidate);
    }
    if (frontOk && backOk) {
      start = candidate;
    } else {
      invalid_edge_id_list.push_back(candidate->id);
      best = -1e35;
    }
  }

  // 8. Trace the outer loop, taking the rightmost way at every junction.
  {
    const Section::Vertex* f = section->GetVertex(frontOf(start));
    const Section::Vertex* b = section->GetVertex(backOf(start));
    if (math_lib::angle_2d(center_uv[0], center_uv[1], f->x, f->y, b->x, b->y) < 0.0)
      std::reverse(start->vertex_ids.begin(), start->vertex_ids.end());
  }
  outer_loop->edge_ids.push_back(start->id);
  if (frontOf(start) != backOf(start)) {
    std::vector<int> connected_edge_is_list{start->id};
    int endVertex = backOf(start);
    while (true) {
      std::vector<Section::Edge*> following;
      for (const auto& e : section->edges) {
        if (contains(connected_edge_is_list, e.first) || contains(invalid_edge_id_list, e.first)) continue;
        Section::Edge* edge = e.second;
        if (backOf(edge) == endVertex) std::reverse(edge->vertex_ids.begin(), edge->vertex_ids.end());
        if (frontOf(edge) == endVertex) following.push_back(edge);
      }
      if (following.empty()) break;
      Section::Edge* chosen = following.front();
      if (following.size() > 1) {
        const Section::Edge* last = section->GetEdge(outer_loop->edge_ids.back());
        const size_t n = last->vertex_ids.size();
        const Section::Vertex* j = section->GetVertex(last->vertex_ids[n - 1]);
        const Section::Vertex* p = section->GetVertex(last->vertex_ids[n - 2]);
        double bestTurn = 0.0;
        chosen = nullptr;
        for (Section::Edge* fe : following) {
          const Section::Vertex* s = section->GetVertex(fe->vertex_ids.size() > 1 ? fe->vertex_ids[1] : fe->vertex_ids[0]);
          double turn = math_lib::angle_2d(j->x, j->y, s->x, s->y, p->x, p->y);
          if (turn < 0.0) turn += 360.0;
          if (turn > bestTurn) {
            bestTurn = turn;
            chosen = fe;
          }
        }
        // No follower turns by a positive angle: there is no way on.
        if (!chosen) break;
      }
      outer_loop->edge_ids.push_back(chosen->id);
      connected_edge_is_list.push_back(chosen->id);
      endVertex = backOf(chosen);
      if (endVertex == frontOf(start)) break;
    }
  }
  if (frontOf(section->GetEdge(outer_loop->edge_ids.front())) != backOf(section->GetEdge(outer_loop->edge_ids.back()))) {
    PrintfToBuffer(text, "%s", kOpenLoop);
    return error();
  }

  // 9. The outer loop runs counter-clockwise.
  section->GetLoopTestPoint(outer_loop, center_uv);
  if (std::fabs(windingSum(*section, *outer_loop, center_uv)) < 350.0) {
    for (const int id : outer_loop->edge_ids) {
      Section::Edge* e = section->GetEdge(id);
      std::reverse(e->vertex_ids.begin(), e->vertex_ids.end());
    }
    std::reverse(outer_loop->edge_ids.begin(), outer_loop->edge_ids.end());
  }

  // 10. Edges with a vertex outside the outer loop are dropped.
  invalid_edge_id_list.clear();
  for (const auto& e : section->edges) {
    if (contains(outer_loop->edge_ids, e.first)) continue;
    for (const int vid : e.second->vertex_ids) {
      const Section::Vertex* v = section->GetVertex(vid);
      if (!v) continue;
      const double p[2] = {v->x, v->y};
      if (std::fabs(windingSum(*section, *outer_loop, p)) < 10.0) {
        invalid_edge_id_list.push_back(e.first);
        break;
      }
    }
  }
  for (const int id : invalid_edge_id_list) {
    delete section->edges[id];
    section->edges.erase(id);
  }

  // 11. Each inner edge is a loop of its own for now.
  for (const auto& e : section->edges) {
    if (contains(outer_loop->edge_ids, e.first)) continue;
    Section::Loop* loop = new Section::Loop;
    loop->id = section->next_loop_id++;
    loop->kind = 4;
    loop->edge_ids.push_back(e.first);
    section->loops[loop->id] = loop;
    domain->loop_ids.push_back(loop->id);
  }

  // 12. Curves whose edge was dropped leave the section; the marks are cleared.
  const std::vector<int> given = section->curve_ids;
  section->curve_ids.clear();
  for (const int cid : given) {
    Curve* curve = GetCurve(cid);
    if (!curve) {
      message_handler.InvalidCurveId(cid);
      return 0;
    }
    if (section->GetEdge(curve->mark)) section->curve_ids.push_back(cid);
    curve->mark = 0;
  }
  Section* built = AdoptEntity(std::move(section));
  if (!built) {
    PrintfToBuffer(text, "Failed to generate a new section");
    {
      message_handler.InternalError(text);
      return 0;
    }
  }
  const int id = built->id;

  // 13. Facets.
  const int facets = BuildSectionFacets(built);
  if (facets == 0) {
    DeleteEntity<Section>(id);
    message_handler.InternalError("Failed to generate a new section");
    return 0;
  }
  if (facets == 1) {
    for (auto& f : built->facets) delete f.second;
    built->facets.clear();
    built->next_facet_id = 1;
  } else {
    for (auto& f : built->facets) f.second->domain_id = domain->id;
  }

  // 14. Topology.
  std::vector<int> outer_loop_vertex_id_list;
  for (const int eid : outer_loop->edge_ids)
    for (const int vid : built->GetEdge(eid)->vertex_ids) outer_loop_vertex_id_list.push_back(vid);
  std::sort(outer_loop_vertex_id_list.begin(), outer_loop_vertex_id_list.end());
  outer_loop_vertex_id_list.erase(std::unique(outer_loop_vertex_id_list.begin(), outer_loop_vertex_id_list.end()),
                                  outer_loop_vertex_id_list.end());
  if (!BuildSectionTopology(built)) {
    DeleteEntity<Section>(id);
    message_handler.Error("Failed to generate a new section.");
    return 0;
  }

  // 15. Only face and hole loops may remain.
  for (const auto& l : built->loops) {
    if (l.second->kind == 3 || l.second->kind == 4) {
      DeleteEntity<Section>(id);
      message_handler.Error(
          "Plane section should have a clear simply-connected geometry.\n\n(All its domains should be defined by "
          "simply-connected curve-loops)");
      return 0;
    }
  }

  // 16. A domain touching the outer boundary belongs to the area; one enclosed is a hole.
  if (built->domains.size() >= 2) {
    for (auto& d : built->domains) {
      d.second->active = false;
      for (const int lid : d.second->loop_ids) {
        const Section::Loop* loop = built->GetLoop(lid);
        if (!loop) continue;
        for (const int eid : loop->edge_ids) {
          const Section::Edge* e = built->GetEdge(std::abs(eid));
          if (!e) continue;
          for (const int vid : e->vertex_ids)
            if (std::binary_search(outer_loop_vertex_id_list.begin(), outer_loop_vertex_id_list.end(), vid))
              d.second->active = true;
        }
      }
    }
  }

  // 17. Back to model coordinates.
  for (auto& v : built->vertices) {
    v.second->x *= width;
    v.second->y *= height;
  }
  return id;
}
