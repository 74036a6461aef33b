// Contour clip of the scan-beam clipper, and the polygon record operations.
#include <cfloat>
#include <cstring>
#include <memory>

#include "zyrbase/polygon/kpc_sweep.h"

using namespace kpc_detail;

namespace {

// Builds output contours as vertex chains; merged contours share one owner, found through
// the owner links (halved as they are followed, so merging stays near-linear).
class ContourOutput {
 public:
  // Forgets the last x, so that the first vertex on a new boundary is not taken for a repeat of
  // one left by an earlier boundary.
  void startBoundary() { px_ = -DBL_MAX; }

  // Emits the vertices for one edge crossing the scan line yb. An edge that opens a horizontal run
  // leaves its contour in cf_, and the edge that ends the run takes it from there, so calls must
  // follow the order of edges along the line. Example: kExtMin at x = 2 starts a contour at (2,
  // yb); kExtRight at x = 5 appends (5, yb) and carries the contour upward. Were both at x = 2,
  // px_ would suppress the second vertex.
  void boundary(int vclass, Edge* e, double yb) {
    const double x = e->x_bottom;
    switch (vclass) {
      case kIntMin:
      case kExtMin:
        newContour(e, x, yb);
        px_ = x;
        cf_ = e->out[kAbove];
        break;
      case kExtRight:
        if (x != px_) {
          append(cf_, x, yb);
          px_ = x;
        }
        e->out[kAbove] = cf_;
        cf_ = nullptr;
        break;
      // The contour arriving from below turns into a horizontal run here, so it is put in cf_ for
      // the edge that ends the run.
      case kExtLeft:
        prepend(e->out[kBelow], x, yb);
        px_ = x;
        cf_ = e->out[kBelow];
        break;
      case kExtMax:
        if (x != px_) {
          prepend(cf_, x, yb);
          px_ = x;
        }
        joinRight(cf_, e->out[kBelow]);
        cf_ = nullptr;
        break;
      case kIntLeft:
        if (x != px_) {
          prepend(cf_, x, yb);
          px_ = x;
        }
        e->out[kAbove] = cf_;
        cf_ = nullptr;
        break;
      case kIntRight:
        append(e->out[kBelow], x, yb);
        px_ = x;
        cf_ = e->out[kBelow];
        e->out[kBelow] = nullptr;
        break;
      case kIntMax:
        if (x != px_) {
          append(cf_, x, yb);
          px_ = x;
        }
        joinLeft(cf_, e->out[kBelow]);
        cf_ = nullptr;
        e->out[kBelow] = nullptr;
        break;
      // The contour from below is joined while cf_ still holds the run's contour; then a new one
      // starts at the same point and takes over cf_. Reversing this would join the new contour
      // instead.
      case kIntMaxMin:
        if (x != px_) {
          append(cf_, x, yb);
          px_ = x;
        }
        joinLeft(cf_, e->out[kBelow]);
        e->out[kBelow] = nullptr;
        newContour(e, x, yb);
        cf_ = e->out[kAbove];
        break;
      case kExtMaxMin:
        if (x != px_) {
          prepend(cf_, x, yb);
          px_ = x;
        }
        joinRight(cf_, e->out[kBelow]);
        e->out[kBelow] = nullptr;
        newContour(e, x, yb);
        cf_ = e->out[kAbove];
        break;
      // A vertex is needed only where the edge starts at this scan line. An edge merely passing
      // through hands its contour from below to above unchanged.
      case kLeftEdge:
        if (e->bottom.y == yb) prepend(e->out[kBelow], x, yb);
        e->out[kAbove] = e->out[kBelow];
        px_ = x;
        break;
      case kRightEdge:
        if (e->bottom.y == yb) append(e->out[kBelow], x, yb);
        e->out[kAbove] = e->out[kBelow];
        px_ = x;
        break;
      default:
        break;
    }
  }

  // Handles two edges meeting at (ix, iy) between boundaries, so it works on the kAbove links
  // alone. Where a contour continues, it changes edges: for kExtRight it leaves e0 and goes on
  // along e1. Except at a minimum, a null link means there is no contour to extend, and the case
  // does nothing.
  void crossing(int vclass, Edge* e0, Edge* e1, double ix, double iy) {
    OutContour* p = e0->out[kAbove];
    OutContour* q = e1->out[kAbove];
    switch (vclass) {
      case kExtMin:
      case kIntMin:
        newContour(e0, ix, iy);
        e1->out[kAbove] = e0->out[kAbove];
        break;
      case kExtRight:
        if (p) {
          append(p, ix, iy);
          e1->out[kAbove] = p;
          e0->out[kAbove] = nullptr;
        }
        break;
      case kExtLeft:
        if (q) {
          prepend(q, ix, iy);
          e0->out[kAbove] = q;
          e1->out[kAbove] = nullptr;
        }
        break;
      case kExtMax:
        if (p && q) {
          prepend(p, ix, iy);
          joinRight(p, q);
          e0->out[kAbove] = e1->out[kAbove] = nullptr;
        }
        break;
      case kIntLeft:
        if (p) {
          prepend(p, ix, iy);
          e1->out[kAbove] = p;
          e0->out[kAbove] = nullptr;
        }
        break;
      case kIntRight:
        if (q) {
          append(q, ix, iy);
          e0->out[kAbove] = q;
          e1->out[kAbove] = nullptr;
        }
        break;
      case kIntMax:
        if (p && q) {
          append(p, ix, iy);
          joinLeft(p, q);
          e0->out[kAbove] = e1->out[kAbove] = nullptr;
        }
        break;
      // p and q were read before the switch, so the join still sees the old contours although
      // newContour then replaces the link of e0.
      case kIntMaxMin:
        if (p && q) {
          append(p, ix, iy);
          joinLeft(p, q);
          newContour(e0, ix, iy);
          e1->out[kAbove] = e0->out[kAbove];
        }
        break;
      case kExtMaxMin:
        if (p && q) {
          prepend(p, ix, iy);
          joinRight(p, q);
          newContour(e0, ix, iy);
          e1->out[kAbove] = e0->out[kAbove];
        }
        break;
      default:
        break;
    }
  }

  // Stores the contours of three or more vertices, newest first, each read from its left end
  // to its right end and stored from the last index down.
  void store(kpc_polygon* result) {
    int count = 0;
    for (OutContour* c = list_; c; c = c->next) {
      // A merged contour's vertices already hang in its owner's chain; counting it too would
      // output them twice.
      if (owner(c) != c) continue;
      int n = 0;
      for (OutVertex* v = c->end[kLeft]; v; v = v->next) ++n;
      // From here on active holds the vertex count, with 0 marking a contour too short to store;
      // the second pass relies on it.
      c->active = n > 2 ? n : 0;
      if (c->active) ++count;
    }
    result->num_contours = count;
    result->hole = nullptr;
    result->contour = nullptr;
    if (count == 0) return;
    result->hole = new int[static_cast<size_t>(count)];
    result->contour = new kpc_vertex_list[static_cast<size_t>(count)];
    int k = 0;
    for (OutContour* c = list_; c; c = c->next) {
      if (owner(c) != c || !c->active) continue;
      result->hole[k] = c->hole;
      kpc_vertex_list& out = result->contour[k];
      out.num_vertices = c->active;
      out.vertex = new kpc_vertex[static_cast<size_t>(c->active)];
      int i = c->active - 1;
      for (OutVertex* v = c->end[kLeft]; v; v = v->next, --i) out.vertex[i] = kpc_vertex{v->x, v->y};
      ++k;
    }
  }

 private:
  // Returns the root, which is its own owner. With a owned by b and b by c, the first step links a
  // directly to c.
  OutContour* owner(OutContour* c) {
    while (c->owner != c) {
      c->owner = c->owner->owner;
      c = c->owner;
    }
    return c;
  }

  void newContour(Edge* e, double x, double y) {
    OutContour* c = pool_.contour();
    c->owner = c;
    c->next = list_;
    list_ = c;
    // One vertex serves as both ends, so the chain can grow from either side at once.
    c->end[kLeft] = c->end[kRight] = pool_.vertex(x, y);
    e->out[kAbove] = c;
  }

  void prepend(OutContour* c, double x, double y) {
    if (!c) return;
    OutContour* o = owner(c);
    OutVertex* v = pool_.vertex(x, y);
    v->next = o->end[kLeft];
    o->end[kLeft] = v;
  }

  void append(OutContour* c, double x, double y) {
    if (!c) return;
    OutContour* o = owner(c);
    OutVertex* v = pool_.vertex(x, y);
    o->end[kRight]->next = v;
    o->end[kRight] = v;
  }

  // p's chain goes in front of q's; q becomes a hole.
  void joinLeft(OutContour* p, OutContour* q) {
    if (!p || !q) return;
    OutContour* po = owner(p);
    OutContour* qo = owner(q);
    // The flag is set before the test for a common owner, because a contour closing on itself
    // needs it as well.
    qo->hole = 1;
    // Both ends already belong to one chain; linking them would form a ring, and the walks in
    // store would never end.
    if (po == qo) return;
    // With p = a, b and q = c, d the chain becomes a, b, c, d under q's owner. The ends kept in po
    // are stale afterwards, hence the lookup through owner before each use.
    po->end[kRight]->next = qo->end[kLeft];
    qo->end[kLeft] = po->end[kLeft];
    po->owner = qo;
  }

  // p's chain goes behind q's; q becomes an outer contour.
  void joinRight(OutContour* p, OutContour* q) {
    if (!p || !q) return;
    OutContour* po = owner(p);
    OutContour* qo = owner(q);
    qo->hole = 0;
    if (po == qo) return;
    // Mirror of joinLeft: p = a, b and q = c, d give c, d, a, b.
    qo->end[kRight]->next = po->end[kLeft];
    qo->end[kRight] = po->end[kRight];
    po->owner = qo;
  }

  OutPool pool_;
  OutContour* list_ = nullptr;
  // Contour of the horizontal run in progress on the current boundary, null once the run has
  // ended.
  OutContour* cf_ = nullptr;
  // x of the latest vertex or edge on the current boundary, compared exactly to drop duplicates.
  double px_ = -DBL_MAX;
};

// Overwrites the fields without freeing anything, so arrays still owned by the polygon must be
// released first.
void makeEmpty(kpc_polygon* p) {
  p->num_contours = 0;
  p->hole = nullptr;
  p->contour = nullptr;
}

}  // namespace

// Copies the vertices of c, which stays the caller's; the polygon's own vertex arrays are kept,
// not copied.
void kpc_append_contour(kpc_polygon* p, const kpc_vertex_list* c, int hole) {
  if (!p || !c) return;
  const int n = p->num_contours;
  // Every array is made before the polygon changes: a failed allocation leaves it as it was.
  std::unique_ptr<int[]> holes(new int[static_cast<size_t>(n) + 1]);
  std::unique_ptr<kpc_vertex_list[]> contours(new kpc_vertex_list[static_cast<size_t>(n) + 1]);
  std::unique_ptr<kpc_vertex[]> vertices;
  if (c->num_vertices > 0) {
    vertices.reset(new kpc_vertex[static_cast<size_t>(c->num_vertices)]);
    std::memcpy(vertices.get(), c->vertex, sizeof(kpc_vertex) * static_cast<size_t>(c->num_vertices));
  }
  for (int i = 0; i < n; ++i) {
    holes[i] = p->hole[i];
    contours[i] = p->contour[i];  // the vertex arrays move with their records
  }
  holes[n] = hole;
  contours[n].num_vertices = c->num_vertices;
  contours[n].vertex = vertices.release();
  // Only the old record arrays go; the vertex arrays they pointed to now belong to the new
  // records.
  delete[] p->contour;
  delete[] p->hole;
  p->hole = holes.release();
  p->contour = contours.release();
  p->num_contours = n + 1;
}

// Frees the arrays but not the record itself, which is left empty and can be released again or
// reused.
void kpc_release_polygon(kpc_polygon* p) {
  if (!p) return;
  for (int c = 0; c < p->num_contours && p->contour; ++c) {
    delete[] p->contour[c].vertex;
    p->contour[c].vertex = nullptr;
  }
  delete[] p->hole;
  delete[] p->contour;
  makeEmpty(p);
}

// The result may be the same record as an input, which is then consumed. Otherwise its former
// contents are overwritten without being freed, so a used result has to be released beforehand.
void kpc_clip_polygons(kpc_op op, kpc_polygon* subject, kpc_polygon* clip, kpc_polygon* result) {
  if (!subject || !clip || !result) return;
  const bool aliased = (result == subject || result == clip);
  Sweep sweep;
  if (!sweep.build(op, subject, clip)) {
    if (aliased) kpc_release_polygon(result);
    makeEmpty(result);
    return;
  }
  // The edge tables hold all the sweep needs: an aliased input can go now.
  if (aliased) kpc_release_polygon(result);
  ContourOutput out;
  sweep.run(out);
  // Chains are complete only after the sweep, since a late join can still merge contours or change
  // a hole flag.
  out.store(result);
}
