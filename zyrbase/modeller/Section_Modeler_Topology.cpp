// Topology of a plane section: the edges are linked at their shared vertices, every face
// boundary is walked with the face on the left, the closed walks become face loops (kind 1)
// and hole loops (kind 2), dead-end walks open chains (kind 3), and the loops are grouped into
// domains, one per face loop; each facet goes to the domain that contains it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "zyrbase/math/ExactAngles.h"
#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Modeler_ChainEnds.h"
#include "zyrbase/modeller/Modeler_LoopSums.h"
#include "zyrbase/modeller/Modeler_SegmentGrid.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

// Sum of the signed angles at c over every segment of the loop's edges; false for a missing
// edge or vertex.
bool angleSum(const Section* section, const Section::Loop* loop, const double c[2], double& sum) {
  sum = 0.0;
  for (const int edgeId : loop->edge_ids) {
    const Section::Edge* edge = section->GetEdge(std::abs(edgeId));
    if (!edge) return false;
    for (size_t k = 0; k + 1 < edge->vertex_ids.size(); ++k) {
      const Section::Vertex* a = section->GetVertex(edge->vertex_ids[k]);
      const Section::Vertex* b = section->GetVertex(edge->vertex_ids[k + 1]);
      if (!a || !b) return false;
      sum += exact_angles::Seen(c[0], c[1], a->x, a->y, b->x, b->y);
    }
  }
  return true;
}

// The loop's edges (every one present, each walked forward) run head to tail and the last ends
// where the first begins.
bool runsRound(const Section* section, const Section::Loop* loop) {
  if (loop->edge_ids.empty()) return false;
  int at = 0;
  for (size_t k = 0; k <= loop->edge_ids.size(); ++k) {
    const Section::Edge* edge = section->GetEdge(loop->edge_ids[k % loop->edge_ids.size()]);
    if (!edge || edge->vertex_ids.empty()) return false;
    if (k > 0 && edge->vertex_ids.front() != at) return false;
    at = edge->vertex_ids.back();
  }
  return true;
}

using modeler_loops::LoopSegments;

template <class T>
void deleteAll(std::map<int, T*>& map) {
  for (auto& entry : map) delete entry.second;
  map.clear();
}

}  // namespace

bool Section_Modeler::BuildSectionTopology(Section* section) {
  const auto dataError = [&]() { return message_handler.SectionDataError(section->id, section->name); };

  // The loop edges of the domains, in order.
  std::vector<Section::Edge*> loopEdges;
  for (const auto& d : section->domains) {
    for (const int loopId : d.second->loop_ids) {
      const Section::Loop* loop = section->GetLoop(loopId);
      if (!loop) return dataError();
      for (const int edgeId : loop->edge_ids) {
        Section::Edge* edge = section->GetEdge(std::abs(edgeId));
        if (!edge) return dataError();
        const bool bounding = loop->kind == 1 || loop->kind == 2;
        const bool inner = loop->kind == 3 || loop->kind == 4;
        edge->two_way = inner;
        edge->remaining = bounding ? 1 : inner ? 3 : 0;
        edge->start_travels.clear();
        edge->end_travels.clear();
        loopEdges.push_back(edge);
      }
    }
  }

  // Travel records between every pair of loop edges. Only edges that start or end where e
  // starts or ends can follow it: they are found by their end vertices and visited in the
  // order of the list.
  std::unordered_map<int, std::vector<size_t>> edgesByEnd;
  for (size_t k = 0; k < loopEdges.size(); ++k) {
    const std::vector<int>& fc = loopEdges[k]->vertex_ids;
    if (fc.size() < 2) continue;
    edgesByEnd[fc.front()].push_back(k);
    if (fc.back() != fc.front()) edgesByEnd[fc.back()].push_back(k);
  }
  std::vector<size_t> meeting;
  for (Section::Edge* e : loopEdges) {
    const std::vector<int>& ec = e->vertex_ids;
    if (ec.size() < 2) continue;
    const int a0 = ec.front();
    const int aL = ec.back();
    // The vertex before the last, and below each F's vertex after its first, pass over repeats of
    // the end vertex (points of a curve closer than the vertex merge share one): a step of no
    // length tells nothing of turning straight back.
    const int aL1 = modeler_chain::NextToBack(ec);
    meeting.clear();
    for (const int end : {a0, aL}) {
      const auto it = edgesByEnd.find(end);
      if (it != edgesByEnd.end()) meeting.insert(meeting.end(), it->second.begin(), it->second.end());
    }
    std::sort(meeting.begin(), meeting.end());
    meeting.erase(std::unique(meeting.begin(), meeting.end()), meeting.end());
    for (const size_t k : meeting) {
      const Section::Edge* f = loopEdges[k];
      if (f == e) continue;
      const std::vector<int>& fc = f->vertex_ids;
      if (fc.size() < 2) continue;
      const int f0 = fc.front();
      const int f1 = modeler_chain::NextToFront(fc);
      const int fL = fc.back();
      if (a0 == f0 && e->two_way) e->AddStartTravel(f->id, true);
      if (a0 == fL && e->two_way && f->two_way) e->AddStartTravel(f->id, false);
      if (aL == fL && f->two_way) e->AddEndTravel(f->id, false);
      if (aL == f0 && aL1 != f1) e->AddEndTravel(f->id, true);
    }
  }

  // Walks: closed ones into the first traced map, dead ends into the second. Each walk starts
  // at the edge Section::FindStartEdge gives: the first, in its order, with directions left.
  // Walking only uses directions up, and the loops do not change meanwhile, so that edge is
  // found by resuming the scan of that order where it last stopped, not by scanning afresh.
  std::vector<int> startOrder;
  for (int kind = 1; kind <= 4; ++kind)
    for (const auto& d : section->domains)
      for (const int loopId : d.second->loop_ids) {
        const Section::Loop* loop = section->GetLoop(loopId);
        if (loop && loop->kind == kind) startOrder.insert(startOrder.end(), loop->edge_ids.begin(), loop->edge_ids.end());
      }
  size_t startAt = 0;
  const auto nextStart = [&]() {
    for (; startAt < startOrder.size(); ++startAt) {
      const Section::Edge* edge = section->GetEdge(startOrder[startAt]);
      if (edge && edge->remaining != 0) return startOrder[startAt];
    }
    return 0;
  };
  std::vector<int> walk;
  for (int start = nextStart(); start != 0; start = nextStart()) {
    walk.clear();
    const Section::Edge* e0 = section->GetEdge(start);
    if (!e0) return dataError();
    int edgeId = e0->remaining == 2 ? -start : start;
    if (!e0->vertex_ids.empty() && e0->vertex_ids.front() == e0->vertex_ids.back()) {
      section->AddTracedLoop({edgeId});
      continue;
    }
    bool closed = false;
    while (edgeId != 0) {
      size_t p = 0;
      while (p < walk.size() && std::abs(walk[p]) != std::abs(edgeId)) ++p;
      if (p < walk.size()) {
        const Section::Edge* last = section->GetEdge(std::abs(walk.back()));
        if (!last) return dataError();
        // The first entry is a lead-in when the last edge leads on to the second entry as it was
        // walked: the list at the end the walk arrived by (told by the entry's sign), a record of
        // the second entry's edge in the direction walked. Told by the edge's remaining
        // directions, an inner edge walked forward gave the list at its start, and any record
        // of the edge counted: where the walk had passed that vertex before (two holes, or two
        // inner loops, meeting at a corner) the loop's first edge was left out and it did not
        // close.
        const std::vector<Section::Edge::Travel>& list = walk.back() > 0 ? last->end_travels : last->start_travels;
        if (p + 1 < walk.size() && walk.size() != 3) {
          for (const Section::Edge::Travel& t : list) {
            if (t.edge_id == std::abs(walk[p + 1]) && t.forward == (walk[p + 1] > 0)) {
              ++p;
              break;
            }
          }
        }
        section->AddTracedLoop(std::vector<int>(walk.begin() + static_cast<std::ptrdiff_t>(p), walk.end()));
        closed = true;
        break;
      }
      walk.push_back(edgeId);
      edgeId = section->NextEdgeByAngle(edgeId);
    }
    if (closed) continue;

    // Dead end: the open chain is what follows the last branch.
    size_t from = 0;
    for (size_t q = walk.size() >= 2 ? walk.size() - 1 : 0; q-- > 0;) {
      const Section::Edge* e = section->GetEdge(std::abs(walk[q]));
      if (!e) return dataError();
      const std::vector<Section::Edge::Travel>& list = walk[q] > 0 ? e->end_travels : e->start_travels;
      bool branch = false;
      for (const Section::Edge::Travel& t : list) {
        const Section::Edge* n = section->GetEdge(t.edge_id);
        if (n && n->remaining != 0 && t.edge_id != std::abs(walk[q + 1])) {
          branch = true;
          break;
        }
      }
      if (branch) {
        from = q + 1;
        break;
      }
    }
    section->AddTracedChain(std::vector<int>(walk.begin() + static_cast<std::ptrdiff_t>(from), walk.end()));
  }

  // Closed walks: edges walked backward get a reversed twin; kind by the angle sum. The test
  // points look for their nearest segments in an index that takes each twin as it is made.
  SectionSegments walkedSegments(*section);
  for (auto& entry : section->traced_closed_loops) {
    Section::Loop* loop = entry.second;
    for (int& id : loop->edge_ids) {
      if (id >= 0) continue;
      Section::Edge* e = section->GetEdge(-id);
      if (!e) return dataError();
      auto newEdge = std::make_unique<Section::Edge>();
      newEdge->id = section->next_edge_id++;
      newEdge->spare = e->spare;
      Section::Edge* r = AdoptRecord(section->edges, newEdge->id, std::move(newEdge));
      r->vertex_ids.assign(e->vertex_ids.rbegin(), e->vertex_ids.rend());
      id = r->id;
      e->reverse_edge_id = r->id;
      r->reverse_edge_id = e->id;
      walkedSegments.AddEdge(*section, *r);
    }
    loop->kind = 4;
    // A walk that came back along an edge it had taken the other way (a line from the outline to
    // a contour closed at the line's end) ends where that edge does, not where it began. Its
    // angle sum is that of no boundary: it stays unclassified, and the section is refused.
    if (!runsRound(section, loop)) continue;
    double c[2] = {0.0, 0.0};
    section->GetLoopTestPoint(loop, c, walkedSegments);
    double sum = 0.0;
    if (!angleSum(section, loop, c, sum)) return dataError();
    const double s = std::fabs(sum);
    if (s > 350.0) loop->kind = 1;
    if (s < 10.0) loop->kind = 2;
  }
  // Open walks run forward: an edge walked backward is turned round in place.
  for (auto& entry : section->traced_open_loops) {
    for (int& id : entry.second->edge_ids) {
      if (id >= 0) continue;
      Section::Edge* e = section->GetEdge(-id);
      if (!e) return dataError();
      id = -id;
      std::reverse(e->vertex_ids.begin(), e->vertex_ids.end());
    }
  }

  // The loops become the traced walks.
  deleteAll(section->loops);
  section->next_loop_id = 1;
  const auto addLoop = [&](int kind, const std::vector<int>& ids) {
    auto newLoop = std::make_unique<Section::Loop>();
    newLoop->id = section->next_loop_id++;
    newLoop->kind = kind;
    AdoptRecord(section->loops, newLoop->id, std::move(newLoop))->edge_ids = ids;
  };
  for (const auto& entry : section->traced_closed_loops) addLoop(entry.second->kind, entry.second->edge_ids);
  for (const auto& entry : section->traced_open_loops) addLoop(3, entry.second->edge_ids);
  section->ClearTracedLoops();
  for (const auto& entry : section->loops)
    for (const int id : entry.second->edge_ids)
      if (!section->GetEdge(id)) return dataError();

  // Each loop's test point, found once: the nesting tests below ask for it once per face loop.
  // A loop without one (NaN) lies in no loop. The open walks have turned edges round since
  // the index above was made, so the test points take a new one.
  // They are listed by loop id, ascending.
  std::vector<std::pair<int, std::array<double, 2>>> loopPoints;
  {
    SectionSegments loopSegments(*section);
    for (const auto& entry : section->loops) {
      std::array<double, 2> c = {std::nan(""), std::nan("")};
      section->GetLoopTestPoint(entry.second, c.data(), loopSegments);
      loopPoints.emplace_back(entry.first, c);
    }
  }
  // A loop not listed has no test point either.
  const std::array<double, 2> noPoint = {std::nan(""), std::nan("")};
  const auto testPointOf = [&](int id) -> const std::array<double, 2>& {
    const auto it = std::lower_bound(loopPoints.begin(), loopPoints.end(), id,
                                     [](const auto& entry, int key) { return entry.first < key; });
    return it != loopPoints.end() && it->first == id ? it->second : noPoint;
  };
  // The loops' segments, looked up once for the nesting tests and the facets.
  std::map<int, LoopSegments> segments;
  const auto segmentsFor = [&](const Section::Loop* loop) -> const LoopSegments& {
    auto it = segments.find(loop->id);
    if (it == segments.end()) it = segments.emplace(loop->id, modeler_loops::SegmentsOf(*section, *loop)).first;
    return it->second;
  };
  const auto pointInLoop = [&](const std::array<double, 2>& c, const Section::Loop* outer,
                               const LoopSegments& outerSegments) {
    if (std::isnan(c[0])) return false;
    if (!outerSegments.closed) return section->IsPointInLoop(c.data(), outer);
    return std::fabs(outerSegments.angleSum(c.data())) > 350.0;
  };
  const auto inLoop = [&](int id, const Section::Loop* outer) {
    return pointInLoop(testPointOf(id), outer, segmentsFor(outer));
  };

  // One domain per face loop, with every loop inside it.
  deleteAll(section->domains);
  section->next_domain_id = 1;
  for (const auto& l1 : section->loops) {
    if (l1.second->kind != 1) continue;
    auto newDomain = std::make_unique<Section::Domain>();
    newDomain->id = section->next_domain_id++;
    newDomain->active = true;
    Section::Domain* domain = AdoptRecord(section->domains, newDomain->id, std::move(newDomain));
    domain->loop_ids.push_back(l1.first);
    const LoopSegments& outerSegments = segmentsFor(l1.second);
    for (const auto& l2 : loopPoints)
      if (l2.first != l1.first && pointInLoop(l2.second, l1.second, outerSegments)) domain->loop_ids.push_back(l2.first);
  }

  // Loops of a face nested inside a domain's face belong to the nested face's domain.
  std::vector<int> obsolete;
  for (auto& entry : section->domains) {
    Section::Domain* domain = entry.second;
    std::vector<const Section::Loop*> outerLoops;
    for (const int id : domain->loop_ids) {
      const Section::Loop* loop = section->GetLoop(id);
      if (!loop) return dataError();
      if (loop->kind == 1) outerLoops.push_back(loop);
    }
    for (size_t n = 1; n < outerLoops.size(); ++n) {
      std::vector<int> kept;
      for (const int id : domain->loop_ids) {
        const Section::Loop* loop = section->GetLoop(id);
        if (!loop) return dataError();
        if (!inLoop(id, outerLoops[n])) kept.push_back(id);
      }
      domain->loop_ids = kept;
    }
    if (domain->loop_ids.empty()) obsolete.push_back(domain->id);
  }
  for (const int id : obsolete) {
    const auto it = section->domains.find(id);
    if (it == section->domains.end()) continue;
    delete it->second;
    section->domains.erase(it);
  }

  bool anyArea = false;
  for (auto& entry : section->domains) {
    bool hasFace = false;
    for (const int id : entry.second->loop_ids) {
      const Section::Loop* loop = section->GetLoop(id);
      if (!loop) return dataError();
      hasFace = hasFace || loop->kind == 1;
    }
    if (!hasFace) entry.second->active = true;
    anyArea = anyArea || entry.second->active;
  }
  if (!anyArea)
    for (auto& entry : section->domains) entry.second->active = true;

  // Each facet goes to the first domain it is not outside of. The domains' loops and their
  // segments are looked up once for all facets (a missing loop stays null and is reported
  // when a facet reaches it).
  struct DomainLoop {
    const Section::Loop* loop;
    const LoopSegments* segments;
  };
  std::vector<std::pair<int, std::vector<DomainLoop>>> domainLoops;
  for (const auto& d : section->domains) {
    std::vector<DomainLoop> loops;
    for (const int id : d.second->loop_ids) {
      const Section::Loop* loop = section->GetLoop(id);
      const bool bounding = loop && (loop->kind == 1 || loop->kind == 2);
      loops.push_back({loop, bounding ? &segmentsFor(loop) : nullptr});
    }
    domainLoops.emplace_back(d.first, std::move(loops));
  }
  for (auto& entry : section->facets) {
    Section::Facet* facet = entry.second;
    const Section::Vertex* v[3];
    for (int k = 0; k < 3; ++k) {
      v[k] = section->GetVertex(facet->vertex_ids[k]);
      if (!v[k]) return dataError();
    }
    const double c[2] = {(v[0]->x + v[1]->x + v[2]->x) / 3.0, (v[0]->y + v[1]->y + v[2]->y) / 3.0};
    for (const auto& d : domainLoops) {
      bool outside = false;
      for (const DomainLoop& l : d.second) {
        if (!l.loop) return dataError();
        if (!l.segments) continue;
        if (!l.segments->complete) return false;
        const double s = std::fabs(l.segments->angleSum(c));
        if ((l.loop->kind == 1 && s < 15.0) || (l.loop->kind == 2 && s > 345.0)) {
          outside = true;
          break;
        }
      }
      if (!outside) {
        facet->domain_id = d.first;
        break;
      }
    }
  }
  return true;
}
