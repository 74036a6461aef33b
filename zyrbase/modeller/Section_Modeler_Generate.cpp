// Section generation: free curves become a plane section (built one island at a time by the
// plane-section construction, several islands merged into one section after a question) or a
// line section. The island build and merge is shared with the rebuild of Boolean results.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Modeler_IdLists.h"
#include "zyrbase/modeller/Modeler_SegmentPairs.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

const char* const kOwnedCurve =
    "Curve [%d] cannot be used to generate a new section.\n\nA curve can belong to only one section.\n\nIt already "
    "belongs to the section [%s].";
const char* const kIslandQuestion =
    "Selected curves define the plane section composed of %d island domains.\n\nIs it your intended plane section?";

// Copies every record of `from` into `into` under ids shifted by the receiver's counters, then
// advances the counters by the giver's. Only the ids, links, kinds, area flags and positions
// travel; every other member keeps its constructor's value. A vertex has no other member, so
// the vertex records themselves move (the bulk of an island: it keeps a vertex for every point
// of the curves that were left when it was built) and `from` is left without vertices.
void mergeRecords(Section& into, Section& from) {
  const int domainOffset = into.next_domain_id;
  const int loopOffset = into.next_loop_id;
  const int edgeOffset = into.next_edge_id;
  const int facetOffset = into.next_facet_id;
  const int vertexOffset = into.next_vertex_id;
  // The shifted ids come in ascending order past the receiver's own, so each record goes in at
  // the end of its map in constant time: an island's records are copied in time linear in their
  // number.
  for (auto& entry : from.vertices) {
    std::unique_ptr<Section::Vertex> v(std::exchange(entry.second, nullptr));
    v->id = entry.first + vertexOffset;
    AdoptRecord(into.vertices, v->id, std::move(v));
  }
  from.vertices.clear();
  for (const auto& entry : from.facets) {
    auto f = std::make_unique<Section::Facet>();
    f->id = entry.first + facetOffset;
    f->domain_id = entry.second->domain_id + domainOffset;
    for (int k = 0; k < 3; ++k) f->vertex_ids[k] = entry.second->vertex_ids[k] + vertexOffset;
    AdoptRecord(into.facets, f->id, std::move(f));
  }
  for (const auto& entry : from.edges) {
    auto e = std::make_unique<Section::Edge>();
    e->id = entry.first + edgeOffset;
    if (entry.second->reverse_edge_id != 0) e->reverse_edge_id = entry.second->reverse_edge_id + edgeOffset;
    e->spare = entry.second->spare;
    for (const int vid : entry.second->vertex_ids) e->vertex_ids.push_back(vid + vertexOffset);
    AdoptRecord(into.edges, e->id, std::move(e));
  }
  for (const auto& entry : from.loops) {
    auto l = std::make_unique<Section::Loop>();
    l->id = entry.first + loopOffset;
    l->kind = entry.second->kind;
    for (const int eid : entry.second->edge_ids) l->edge_ids.push_back(eid + edgeOffset);
    AdoptRecord(into.loops, l->id, std::move(l));
  }
  for (const auto& entry : from.domains) {
    auto d = std::make_unique<Section::Domain>();
    d->id = entry.first + domainOffset;
    d->active = entry.second->active;
    for (const int lid : entry.second->loop_ids) d->loop_ids.push_back(lid + loopOffset);
    AdoptRecord(into.domains, d->id, std::move(d));
  }
  into.next_domain_id += from.next_domain_id;
  into.next_loop_id += from.next_loop_id;
  into.next_edge_id += from.next_edge_id;
  into.next_facet_id += from.next_facet_id;
  into.next_vertex_id += from.next_vertex_id;
}

}  // namespace

int Section_Modeler::buildIslands(const std::string& name, const std::vector<int>& curve_ids, bool has_location,
                                  double location, const int* color, const char* question_format) {
  std::vector<int> rest_curve_id_list = curve_ids;
  std::vector<int> section_id_list;
  const auto discardAll = [&]() {
    for (const int id : section_id_list) DeleteEntity<Section>(id);
  };
  while (true) {
    // The curves left after the first island are part of the list that passed the pair checks.
    const int id =
        buildPlaneSection(name, rest_curve_id_list, has_location, location, color, !section_id_list.empty());
    if (id == 0) {
      discardAll();
      for (const int cid : curve_ids)
        if (Curve* c = GetCurve(cid)) c->mark = 0;
      return 0;
    }
    section_id_list.push_back(id);
    const Section* built = GetSection(id);
    if (!built) {
      message_handler.InvalidSectionId(id);
      discardAll();
      return 0;
    }
    const std::unordered_set<int> used(built->curve_ids.begin(), built->curve_ids.end());
    const size_t before = rest_curve_id_list.size();
    rest_curve_id_list.erase(std::remove_if(rest_curve_id_list.begin(), rest_curve_id_list.end(),
                                            [&](int cid) { return used.count(cid) != 0; }),
                             rest_curve_id_list.end());
    if (rest_curve_id_list.empty()) break;
    // A built section always keeps its outer loop's curves; without progress the build would
    // repeat for ever.
    if (rest_curve_id_list.size() == before) {
      discardAll();
      message_handler.InternalError("Failed to generate a new section");
      return 0;
    }
  }

  if (section_id_list.size() >= 2) {
    // While the question is open the facets point at no domain; their domains come back after.
    for (const int id : section_id_list) {
      for (auto& f : GetSection(id)->facets) {
        f.second->spare = f.second->domain_id;
        f.second->domain_id = 0;
      }
    }
    char text[kModelerMessageBufferSize];
    PrintfToBuffer(text, question_format, int(section_id_list.size()));
    if (message_handler.Ask(text, 1) == 2) {
      for (const int id : section_id_list) {
        for (const int cid : GetSection(id)->curve_ids)
          if (Curve* c = GetCurve(cid)) c->section_id = 0;
      }
      discardAll();
      return 0;
    }
    for (const int id : section_id_list) {
      for (auto& f : GetSection(id)->facets) {
        f.second->domain_id = f.second->spare;
        f.second->spare = 0;
      }
    }
  }

  Section* master = GetSection(section_id_list.front());
  for (size_t k = 1; k < section_id_list.size(); ++k) {
    std::unique_ptr<Section> island = DetachEntity<Section>(section_id_list[k]);
    mergeRecords(*master, *island);
    master->curve_ids.insert(master->curve_ids.end(), island->curve_ids.begin(), island->curve_ids.end());
  }
  if (section_id_list.size() >= 2) modeler_ids::SortUnique(master->curve_ids);
  return master->id;
}

int Section_Modeler::GenerateSection(std::string name, int type, std::vector<int> curve_ids, bool has_location,
                                     double location, const int* color, std::string group_name) {
  // Nothing is merged or copied for a type that cannot be generated.
  if (type != 1 && type != 2) return 0;
  char text[kModelerMessageBufferSize];

  // 1. Free curves and their points.
  std::vector<int> point_id_list;
  for (const int id : curve_ids) {
    const Curve* c = GetCurve(id);
    if (!c) {
      message_handler.InvalidCurveId(id);
      return 0;
    }
    if (c->section_id != 0) {
      const Section* owner = GetSection(c->section_id);
      PrintfToBuffer(text, kOwnedCurve, id, owner ? owner->name.c_str() : "");
      message_handler.Error(text);
      return 0;
    }
    point_id_list.insert(point_id_list.end(), c->point_ids.begin(), c->point_ids.end());
  }
  modeler_ids::SortUnique(point_id_list);

  // 2. Coincident points become one; curves that became duplicates are gone.
  const double origin[2] = {0.0, 0.0};
  EqualizePointsInTolerance(point_id_list, tolerance, false, origin, true, false, true);
  curve_ids.erase(std::remove_if(curve_ids.begin(), curve_ids.end(), [&](int id) { return !GetCurve(id); }),
                  curve_ids.end());

  // 3. The new section must not take another section's centroid point: those points are
  // duplicated and the curves switched to the copies.
  std::map<int, int> m_point_pair;
  std::vector<int> v_centroid_id_list;
  bool stepOpened = false;
  const std::unordered_map<int, int> centroids = centroidPointSections();
  for (const int pid : point_id_list) {
    const Point* p = GetPoint(pid);
    if (!p) continue;
    if (!centroids.count(pid)) continue;
    Point copy(*p);
    copy.id = freshPointId();
    AddEntity(copy);
    RecordNewPoint(copy.id, !stepOpened);
    stepOpened = true;
    m_point_pair[pid] = copy.id;
    v_centroid_id_list.push_back(pid);
  }
  replacePointsOfCurves(curve_ids, m_point_pair);

  // 4. Line sections have a builder of their own.
  if (type == 2) return BuildLineSection(name, curve_ids, has_location, location, color, group_name);

  // 5 - 7. Islands, the question about several, the merge into the first. A curve listed twice
  // is one curve of the section, as it is of a line section.
  modeler_ids::KeepFirstOccurrences(curve_ids);
  const int master_id = buildIslands(name, curve_ids, has_location, location, color, kIslandQuestion);
  if (master_id == 0) return 0;
  Section* master = GetSection(master_id);

  // 8. Journal, selection and ownership.
  SelectSection(master_id, true);
  RecordNewSection(master_id, !stepOpened);
  PrintfToBuffer(text, "Generate new plane section [%s]", master->name.c_str());
  SetUndoMessage(text);
  for (const int cid : master->curve_ids) {
    Curve* c = GetCurve(cid);
    if (!c) {
      message_handler.InvalidCurveId(cid);
      return 0;
    }
    RecordOldCurve(c, false);
    c->section_id = master_id;
  }

  // 9. The section's curves share no point with other curves.
  SeparateSharedPoints(curve_ids);
  AddSectionToGroup(group_name, master_id);
  return master_id;
}

int Section_Modeler::GeneratePlaneSection(int type, std::vector<int> curve_ids) {
  const int color[3] = {0, 0, 0};
  return GenerateSection("NULL", type, std::move(curve_ids), false, 0.0, color, "");
}

int Section_Modeler::BuildLineSection(std::string name, const std::vector<int>& curve_ids, bool has_location,
                                      double location, const int* color, std::string group_name) {
  char text[kModelerMessageBufferSize];
  const auto badCurve = [&](int id) {
    message_handler.InvalidCurveId(id);
    return 0;
  };
  const auto badPoint = [&](int id) {
    message_handler.InvalidPointId(id);
    return 0;
  };
  const auto refuse = [&]() {
    message_handler.Error(text);
    return 0;
  };
  // No curves make no section, as a plane section of none is refused.
  if (curve_ids.empty()) return 0;

  // 1. No two segments of different curves coincide or overlap.
  for (const int cid : curve_ids) {
    const Curve* c = GetCurve(cid);
    if (!c) return badCurve(cid);
    for (size_t i = 0; i + 1 < c->point_ids.size(); ++i) {
      const Point* a = GetPoint(c->point_ids[i]);
      if (!a) return badPoint(c->point_ids[i]);
      const Point* b = GetPoint(c->point_ids[i + 1]);
      if (!b) return badPoint(c->point_ids[i + 1]);
      const double pa[2] = {a->x, a->y}, pb[2] = {b->x, b->y};
      for (const int did : curve_ids) {
        if (did == cid) continue;
        const Curve* d = GetCurve(did);
        if (!d) return badCurve(did);
        for (size_t j = 0; j + 1 < d->point_ids.size(); ++j) {
          const Point* e = GetPoint(d->point_ids[j]);
          if (!e) return badPoint(d->point_ids[j]);
          const Point* f = GetPoint(d->point_ids[j + 1]);
          if (!f) return badPoint(d->point_ids[j + 1]);
          const double pe[2] = {e->x, e->y}, pf[2] = {f->x, f->y};
          const bool same = math_lib::distance_2d(pa, pe) < tolerance && math_lib::distance_2d(pb, pf) < tolerance;
          const bool reversed =
              math_lib::distance_2d(pa, pf) < tolerance && math_lib::distance_2d(pb, pe) < tolerance;
          if (same || reversed) {
            PrintfToBuffer(text, "Cannot generate a new line section.\n\nCurves [%d] and [%d] coincide.", cid, did);
            return refuse();
          }
          const int inside = int(modeler_pairs::EndInside(pa, pb, pe, tolerance)) +
                             int(modeler_pairs::EndInside(pa, pb, pf, tolerance)) +
                             int(modeler_pairs::EndInside(pe, pf, pa, tolerance)) +
                             int(modeler_pairs::EndInside(pe, pf, pb, tolerance));
          if (inside > 1) {
            PrintfToBuffer(text, "Cannot generate a new line section.\n\nCurves [%d] and [%d] overlap.", cid, did);
            return refuse();
          }
        }
      }
    }
  }

  // 2. Free curves, and every registered closed loop they touch selected whole.
  std::vector<int> closed_loop_id_list;
  for (const int cid : curve_ids) {
    const Curve* c = GetCurve(cid);
    if (!c) return badCurve(cid);
    if (c->section_id != 0) {
      const Section* owner = GetSection(c->section_id);
      PrintfToBuffer(text, kOwnedCurve, cid, owner ? owner->name.c_str() : "");
      return refuse();
    }
    for (const int lid : c->closed_loop_ids)
      if (std::find(closed_loop_id_list.begin(), closed_loop_id_list.end(), lid) == closed_loop_id_list.end())
        closed_loop_id_list.push_back(lid);
  }
  const std::unordered_set<int> given(curve_ids.begin(), curve_ids.end());
  for (const int lid : closed_loop_id_list) {
    const Closed_Loop* loop = GetClosedLoop(lid);
    if (!loop) {
      message_handler.InvalidClosedLoopId(lid);
      return 0;
    }
    std::vector<int> unselected_curve_id_list;
    for (const int signedId : loop->curve_ids)
      if (!given.count(std::abs(signedId))) unselected_curve_id_list.push_back(std::abs(signedId));
    if (unselected_curve_id_list.empty()) continue;
    PrintfToBuffer(text, "Not all curves belonging to the closed loop [%d] are selected.\n\n", lid);
    std::string message_string = text;
    const bool one = unselected_curve_id_list.size() == 1;
    message_string += one ? "Curve [" : "Curves [";
    for (size_t k = 0; k < unselected_curve_id_list.size(); ++k) {
      const bool last = k + 1 == unselected_curve_id_list.size();
      PrintfToBuffer(text, last ? "%d]" : "%d:", unselected_curve_id_list[k]);
      message_string += text;
    }
    message_string += one ? " is not selected." : " are not selected.";
    message_handler.Error(message_string);
    return 0;
  }

  // 3. The section.
  std::unique_ptr<Section> section = newSectionRecord(2, name, has_location, location, color);
  // A curve named twice is still one member: listing it twice would count its segments twice.
  section->curve_ids = curve_ids;
  modeler_ids::KeepFirstOccurrences(section->curve_ids);
  const int id = section->id;
  Section* added = AdoptEntity(std::move(section));
  if (!added) {  // a guard: the fresh id names no section
    message_handler.InternalError("Failed to generate a new section");
    return 0;
  }
  SelectSection(id, true);
  RecordNewSection(id, true);
  PrintfToBuffer(text, "Generate new line section [%s]", added->name.c_str());
  SetUndoMessage(text);

  // 4. The curves belong to it.
  for (const int cid : added->curve_ids) {
    Curve* c = GetCurve(cid);
    if (!c) return badCurve(cid);
    RecordOldCurve(c, false);
    c->section_id = id;
  }

  // 5. Its curves share no point with other curves.
  SeparateSharedPoints(curve_ids);
  AddSectionToGroup(group_name, id);
  return id;
}
