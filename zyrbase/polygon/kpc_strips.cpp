// Strip clip of the scan-beam clipper: the result area as triangle strips.
#include <algorithm>
#include <vector>

#include "zyrbase/polygon/kpc_sweep.h"

using namespace kpc_detail;

namespace {

// Each strip has a left and a right vertex list, both grown at their tails; the strip's
// vertices alternate between them.
class StripOutput {
 public:
  // Nothing is reset between boundaries: cf_ and cft_ keep their values until an edge class
  // overwrites them.
  void startBoundary() {}

  // Edges arrive from left to right at height yb. out[kBelow] is the strip that reaches up to this
  // boundary, out[kAbove] the one that goes on from it; Sweep::prepareNextBeam later moves the
  // latter into out[kBelow]. Each case therefore has to set or clear out[kAbove].
  void boundary(int vclass, Edge* e, double yb) {
    const double x = e->x_bottom;
    switch (vclass) {
      case kExtMin:
        newStrip(e, x, yb);
        cf_ = e;
        break;
      case kExtRight:
        if (!cf_) break;
        e->out[kAbove] = cf_->out[kAbove];
        // A flat bottom from x 2 to 5 needs both ends: (2, yb) came from kExtMin and (5, yb) is
        // added here. At a pointed minimum the x values are equal and one vertex serves both
        // edges.
        if (x != cf_->x_bottom) add(e, kAbove, kRight, x, yb);
        cf_ = nullptr;
        break;
      case kExtLeft:
        add(e, kBelow, kLeft, x, yb);
        e->out[kAbove] = nullptr;
        cf_ = e;
        break;
      case kExtMax:
        // The vertex is in the strip already only when the edge met before at this x closes
        // the same strip (a pointed maximum); an edge that began at this point belongs to
        // another strip, and skipping the vertex then dropped the strip's last triangle.
        if (cf_ && (x != cf_->x_bottom || cf_->out[kBelow] != e->out[kBelow])) add(e, kBelow, kRight, x, yb);
        e->out[kAbove] = nullptr;
        cf_ = nullptr;
        break;
      case kIntMin:
        if (!cf_) break;
        // The strip under a continuing left edge cannot simply go on, because the area above now
        // ends at e. A fresh strip is opened at cf_ first, so that the next line hands e the new
        // strip and not the old one.
        if (cft_ == kLeftEdge) openAtLeftEdge(yb);
        e->out[kAbove] = cf_->out[kAbove];
        add(e, kAbove, kRight, x, yb);
        break;
      case kIntLeft:
        newStrip(e, x, yb);
        cf_ = e;
        cft_ = kIntLeft;
        break;
      case kIntRight:
        if (cft_ == kLeftEdge && cf_) openAtLeftEdge(yb);
        add(e, kBelow, kRight, x, yb);
        e->out[kAbove] = nullptr;
        break;
      case kIntMax:
        add(e, kBelow, kLeft, x, yb);
        e->out[kAbove] = nullptr;
        // cf_ stays, since the area above still starts there, but the changed cft_ makes a
        // following right edge write its vertices explicitly.
        cft_ = kIntMax;
        break;
      case kIntMaxMin:
        if (!cf_) break;
        add(e, kBelow, kLeft, x, yb);
        e->out[kAbove] = cf_->out[kAbove];
        if (x != cf_->x_bottom) add(cf_, kAbove, kRight, x, yb);
        // The strip above is complete at e; as cf_, e now stands for the left end of the strip
        // below, which a following kExtMax compares against.
        cf_ = e;
        break;
      case kExtMaxMin:
        add(e, kBelow, kRight, x, yb);
        e->out[kAbove] = nullptr;
        newStrip(e, x, yb);
        cf_ = e;
        break;
      case kLeftEdge:
        // A vertex is needed only where the bound bends, that is where a new edge starts at yb.
        // Otherwise the strip runs on unchanged.
        if (e->bottom.y == yb) add(e, kBelow, kLeft, x, yb);
        e->out[kAbove] = e->out[kBelow];
        cf_ = e;
        cft_ = kLeftEdge;
        break;
      case kRightEdge:
        if (!cf_) break;
        e->out[kAbove] = cf_->out[kAbove];
        // Left and right edge both continue the same strip. If the left one bends here it has
        // already added its vertex and the right side adds the partner; if only the right one
        // bends, both are added now; if neither does, none is. The two lists thus grow in step,
        // which the alternation in store relies on.
        if (cft_ == kLeftEdge) {
          if (cf_->bottom.y == yb) {
            add(e, kBelow, kRight, x, yb);
          } else if (e->bottom.y == yb) {
            add(cf_, kBelow, kLeft, cf_->x_bottom, yb);
            add(e, kBelow, kRight, x, yb);
          }
        } else {
          // Another class came between the two edges, so the strip below ends with this vertex and
          // the strip above starts its right side with the same one.
          add(e, kBelow, kRight, x, yb);
          add(e, kAbove, kRight, x, yb);
        }
        cf_ = nullptr;
        break;
      default:
        break;
    }
  }

  void crossing(int vclass, Edge* e0, Edge* e1, double ix, double iy) {
    OutContour* p = e0->out[kAbove];
    OutContour* q = e1->out[kAbove];
    // Classes that use a neighbour strip are skipped when there is no such neighbour.
    Edge* l = nullptr;
    Edge* r = nullptr;
    const bool needsLeft = vclass == kExtRight || vclass == kIntMin || vclass == kIntRight ||
                           vclass == kIntMax || vclass == kIntMaxMin;
    const bool needsRight = vclass == kExtLeft || vclass == kIntMin || vclass == kIntLeft ||
                            vclass == kIntMax || vclass == kIntMaxMin;
    if (needsLeft && !(l = neighbour(e0, false))) return;
    if (needsRight && !(r = neighbour(e1, true))) return;
    // A crossing waits until its two bundles are neighbours, so it can come after crossings
    // above it in the beam. A strip grows upwards only: taken at its own height, the crossing
    // gave a strip that already held a higher vertex one below it, and the strip folded back
    // over its neighbours. Such a crossing is taken at the height of the strips' highest
    // vertex instead, the height at which it is handled, with its x held between its two
    // edges' x there (a nearly horizontal edge runs far in x over a small rise).
    double least = iy;
    for (const OutContour* s : {p, q, l ? l->out[kAbove] : nullptr, r ? r->out[kAbove] : nullptr})
      if (s)
        for (const OutVertex* t : s->tail)
          if (t) least = std::max(least, t->y);
    if (least > iy) {
      const double x0 = xAt(*e0, least), x1 = xAt(*e1, least);
      ix = std::clamp(ix, std::min(x0, x1), std::max(x0, x1));
      iy = least;
    }
    const double xl = l ? xAt(*l, iy) : 0, xr = r ? xAt(*r, iy) : 0;
    switch (vclass) {
      case kExtMin:
        newStrip(e1, ix, iy);
        e0->out[kAbove] = e1->out[kAbove];
        break;
      case kExtRight:
        if (p) {
          add(l, kAbove, kLeft, xl, iy);
          add(e0, kAbove, kRight, ix, iy);
          e1->out[kAbove] = e0->out[kAbove];
          e0->out[kAbove] = nullptr;
        }
        break;
      case kExtLeft:
        if (q) {
          add(e1, kAbove, kLeft, ix, iy);
          add(r, kAbove, kRight, xr, iy);
          e0->out[kAbove] = e1->out[kAbove];
          e1->out[kAbove] = nullptr;
        }
        break;
      case kExtMax:
        if (p && q) {
          add(e0, kAbove, kLeft, ix, iy);
          e0->out[kAbove] = e1->out[kAbove] = nullptr;
        }
        break;
      case kIntMin:
        openAroundCrossing(e0, e1, ix, iy, l, xl, r, xr);
        break;
      case kIntLeft:
        if (p) {
          add(e0, kAbove, kLeft, ix, iy);
          add(r, kAbove, kRight, xr, iy);
          e1->out[kAbove] = e0->out[kAbove];
          e0->out[kAbove] = nullptr;
        }
        break;
      case kIntRight:
        if (q) {
          add(e1, kAbove, kRight, ix, iy);
          add(l, kAbove, kLeft, xl, iy);
          e0->out[kAbove] = e1->out[kAbove];
          e1->out[kAbove] = nullptr;
        }
        break;
      case kIntMax:
        if (p && q) {
          add(e0, kAbove, kRight, ix, iy);
          add(e1, kAbove, kLeft, ix, iy);
          e0->out[kAbove] = e1->out[kAbove] = nullptr;
          add(l, kAbove, kLeft, xl, iy);
          newStrip(l, xl, iy);
          add(r, kAbove, kRight, xr, iy);
          r->out[kAbove] = l->out[kAbove];
          add(r, kAbove, kRight, xr, iy);
        }
        break;
      case kIntMaxMin:
        if (p && q) {
          add(e0, kAbove, kRight, ix, iy);
          add(e1, kAbove, kLeft, ix, iy);
          openAroundCrossing(e0, e1, ix, iy, l, xl, r, xr);
        }
        break;
      case kExtMaxMin:
        if (p && q) {
          add(e0, kAbove, kLeft, ix, iy);
          newStrip(e1, ix, iy);
          e0->out[kAbove] = e1->out[kAbove];
        }
        break;
      default:
        break;
    }
  }

  // Copies the strips into arrays owned by the result, because the pool's vertices die with this
  // object. Strips with fewer than three vertices hold no triangle and are left out of both the
  // count and the copy.
  void store(kpc_strip_set* result) {
    int count = 0;
    for (OutContour* s : strips_)
      if (s->active > 2) ++count;
    result->num_strips = count;
    result->strip = nullptr;
    if (count == 0) return;
    result->strip = new kpc_vertex_list[static_cast<size_t>(count)];
    int k = 0;
    for (OutContour* s : strips_) {
      if (s->active <= 2) continue;
      std::vector<kpc_vertex> v;
      v.reserve(static_cast<size_t>(s->active));
      // Takes one vertex from each list in turn: left A, C and right B, D give A, B, C, D, hence
      // triangles ABC and BCD. When one list runs out, the rest of the other follows.
      for (OutVertex *lt = s->end[kLeft], *rt = s->end[kRight]; lt || rt;) {
        if (lt) {
          v.push_back(kpc_vertex{lt->x, lt->y});
          lt = lt->next;
        }
        if (rt) {
          v.push_back(kpc_vertex{rt->x, rt->y});
          rt = rt->next;
        }
      }
      kpc_vertex_list& out = result->strip[k++];
      out.num_vertices = static_cast<int>(v.size());
      out.vertex = new kpc_vertex[v.size()];
      for (size_t i = 0; i < v.size(); ++i) out.vertex[i] = v[i];
    }
  }

 private:
  // Starts with a single left vertex. The right tail is still null from pool_.contour(), which
  // tells add to set the list's head. Any strip e had above is no longer reachable through e, so
  // it must be finished beforehand.
  void newStrip(Edge* e, double x, double y) {
    OutContour* s = pool_.contour();
    s->active = 1;
    s->end[kLeft] = pool_.vertex(x, y);
    s->end[kRight] = nullptr;
    s->tail[kLeft] = s->end[kLeft];
    s->owner = s;
    strips_.push_back(s);
    e->out[kAbove] = s;
  }

  // Does nothing when the edge is null or has no strip at that level, so callers need not check.
  void add(Edge* e, int level, int side, double x, double y) {
    OutContour* s = e ? e->out[level] : nullptr;
    if (!s) return;
    OutVertex* v = pool_.vertex(x, y);
    OutVertex*& tail = s->tail[side];
    if (tail)
      tail->next = v;
    else
      s->end[side] = v;
    tail = v;
    ++s->active;
  }

  // Two new strips around a crossing: one from the left neighbour to e1, one from e0 to the
  // right neighbour.
  void openAroundCrossing(Edge* e0, Edge* e1, double ix, double iy, Edge* l, double xl, Edge* r, double xr) {
    // The strips open so far are finished at height iy before newStrip and the assignment to r
    // replace them.
    add(l, kAbove, kLeft, xl, iy);
    add(r, kAbove, kRight, xr, iy);
    newStrip(l, xl, iy);
    e1->out[kAbove] = l->out[kAbove];
    add(e1, kAbove, kRight, ix, iy);
    newStrip(e0, ix, iy);
    r->out[kAbove] = e0->out[kAbove];
    add(r, kAbove, kRight, xr, iy);
  }

  // The vertex below the left edge met earlier at this boundary, then a strip for it.
  void openAtLeftEdge(double yb) {
    // If the left edge starts at yb, the kLeftEdge case has already added this vertex, and a
    // second would upset the pairing.
    if (cf_->bottom.y != yb) add(cf_, kBelow, kLeft, cf_->x_bottom, yb);
    newStrip(cf_, cf_->x_bottom, yb);
  }

  // Nearest edge beside e (e itself excluded) with an open strip above.
  static Edge* neighbour(Edge* e, bool toRight) {
    for (Edge* d = toRight ? e->next : e->prev; d; d = toRight ? d->next : d->prev)
      if (d->out[kAbove]) return d;
    return nullptr;
  }

  // Owns every strip and vertex; its elements never move, so the pointers in the edges and in
  // strips_ hold while it lives.
  OutPool pool_;
  std::vector<OutContour*> strips_;  // creation order
  // The edge to the left that the next edges of the boundary pair with, or null when there is
  // none.
  Edge* cf_ = nullptr;
  // Starts at a value that matches no vertex class, so no left-edge branch is taken before a class
  // has been recorded.
  int cft_ = -1;
};

}  // namespace

void kpc_clip_to_strips(kpc_op op, kpc_polygon* subject, kpc_polygon* clip, kpc_strip_set* result) {
  if (!subject || !clip || !result) return;
  Sweep sweep;
  // Cleared before build, so an empty outcome still leaves a valid, empty set.
  result->num_strips = 0;
  result->strip = nullptr;
  if (!sweep.build(op, subject, clip)) return;
  StripOutput out;
  sweep.run(out);
  out.store(result);
}

void kpc_polygon_to_strips(kpc_polygon* p, kpc_strip_set* result) {
  kpc_polygon empty;
  // The difference sweep starts with the clip parity set, so an empty clip polygon takes nothing
  // away and the whole even-odd area remains. A null p is turned away by the called function,
  // which then leaves result untouched.
  kpc_clip_to_strips(kpc_op_difference, p, &empty, result);
}

// Expects arrays allocated with new[], as store makes them. The reset fields make a second call
// harmless.
void kpc_release_strips(kpc_strip_set* s) {
  if (!s) return;
  for (int i = 0; i < s->num_strips && s->strip; ++i) {
    delete[] s->strip[i].vertex;
    s->strip[i].vertex = nullptr;
  }
  delete[] s->strip;
  s->strip = nullptr;
  s->num_strips = 0;
}
