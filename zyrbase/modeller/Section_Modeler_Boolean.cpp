// Union, intersection and subtraction of plane sections. They work on curves: both sections'
// curves are cut where they meet and coincident pieces kept once; every piece is classified as
// inside the other section or not; the pieces that cannot bound the result are deleted and the
// rest rebuilt into one section under the first id. One undo step, rolled back on failure.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "zyrbase/math/ExactAngles.h"
#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Modeler_AreaTest.h"
#include "zyrbase/modeller/Modeler_CurveGraph.h"
#include "zyrbase/modeller/Modeler_IdLists.h"
#include "zyrbase/modeller/Modeler_Index.h"
#include "zyrbase/modeller/Modeler_SegmentGrid.h"
#include "zyrbase/modeller/Modeler_SegmentPairs.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace modeler_area {

AreaFacets::AreaFacets(const Section& section) {
  triangles_.reserve(section.facets.size());
  for (const auto& entry : section.facets) {
    const Section::Facet& f = *entry.second;
    const Section::Domain* d = section.GetDomain(f.domain_id);
    if (!d || !d->active) continue;
    Triangle t;
    bool complete = true;
    for (int k = 0; k < 3; ++k) {
      const Section::Vertex* v = section.GetVertex(f.vertex_ids[k]);
      if (!v) {
        complete = false;
        break;
      }
      t.x[k] = v->x;
      t.y[k] = v->y;
    }
    if (!complete) continue;
    t.xmin = std::min({t.x[0], t.x[1], t.x[2]});
    t.xmax = std::max({t.x[0], t.x[1], t.x[2]});
    t.ymin = std::min({t.y[0], t.y[1], t.y[2]});
    t.ymax = std::max({t.y[0], t.y[1], t.y[2]});
    triangles_.push_back(t);
  }
}

namespace {

// Signed angle in degrees under which p sees the side from a to b, from atan2 at any scale. A
// straight angle (the cosine within the zero tolerance of -1) of a point within the reach of
// the side's line counts as lying on the side: 180 without a sign. The library's angle function
// would answer 0 for a side shorter than about 1.4e-3 and snap angles within 0.081 degree of 0,
// which misjudges points of sections a few centimetres across.
double sideAngle(const double p[2], double ax, double ay, double bx, double by, double reach) {
  const double ux = ax - p[0], uy = ay - p[1], vx = bx - p[0], vy = by - p[1];
  const double lengths = std::hypot(ux, uy) * std::hypot(vx, vy);
  if (!(lengths > 0.0)) return 0.0;
  if (math_lib::is_zero(1.0 + (ux * vx + uy * vy) / lengths)) {
    const double a[2] = {ax, ay}, b[2] = {bx, by};
    if (!std::isfinite(reach) || math_lib::distance_line_point_2d(a, b, p) < reach) return 180.0;
  }
  return exact_angles::Seen(p[0], p[1], ax, ay, bx, by);
}

}  // namespace

bool AreaFacets::Contains(const double p[2], double onSideReach) const {
  for (const Triangle& t : triangles_) {
    // Outside a triangle's box the angle sum is about 0: the sum need not be formed.
    if (p[0] < t.xmin || p[0] > t.xmax || p[1] < t.ymin || p[1] > t.ymax) continue;
    const double sum = sideAngle(p, t.x[0], t.y[0], t.x[1], t.y[1], onSideReach) +
                       sideAngle(p, t.x[1], t.y[1], t.x[2], t.y[2], onSideReach) +
                       sideAngle(p, t.x[2], t.y[2], t.x[0], t.y[0], onSideReach);
    if (std::fabs(sum) > 350.0) return true;
  }
  return false;
}

std::vector<std::array<double, 2>> AreaFacets::Centroids() const {
  std::vector<std::array<double, 2>> out;
  out.reserve(triangles_.size());
  for (const Triangle& t : triangles_)
    out.push_back({(t.x[0] + t.x[1] + t.x[2]) / 3.0, (t.y[0] + t.y[1] + t.y[2]) / 3.0});
  return out;
}

bool AreaFacets::NearSide(const double p[2], double reach) const {
  for (const Triangle& t : triangles_) {
    if (p[0] < t.xmin - reach || p[0] > t.xmax + reach || p[1] < t.ymin - reach || p[1] > t.ymax + reach) continue;
    for (int k = 0; k < 3; ++k) {
      const double a[2] = {t.x[k], t.y[k]}, b[2] = {t.x[(k + 1) % 3], t.y[(k + 1) % 3]};
      const double d = math_lib::is_zero(math_lib::distance_2d(a, b)) ? math_lib::distance_2d(a, p)
                                                                       : math_lib::distance_segment_point_2d(a, b, p);
      if (!(d > reach)) return true;
    }
  }
  return false;
}

}  // namespace modeler_area

namespace {

using modeler_area::AreaFacets;

// The side from a to b passes through p: p lies strictly between its ends, on its line within
// the library's in-line margin and within reach of it.
inline bool sidePassesThrough(const double a[2], const double b[2], const double p[2], double reach) {
  // The in-line test asks for a straight angle at the point between the directions to the
  // ends: where they make a right angle or less (no negative dot product), it fails.
  const double ux = a[0] - p[0], uy = a[1] - p[1];
  const double wx = b[0] - p[0], wy = b[1] - p[1];
  if (ux * wx + uy * wy >= 0.0) return false;
  if (!math_lib::is_in_line_2d(a, b, p, 1e-6)) return false;
  // The in-line test bounds an angle: near an end of a long side it also passes points off the
  // side by more than the reach, which are plainly on one side of it.
  return math_lib::distance_line_point_2d(a, b, p) < reach;
}

// The curve's points and its polyline's length; false, with the missing point's id (0 for a curve
// without points), when a point does not exist.
bool polylineOf(const Section_Modeler& doc, const Curve& curve, std::vector<const Point*>& pts, double& total,
                int& missing) {
  pts.reserve(curve.point_ids.size());
  for (const int id : curve.point_ids) {
    const Point* p = doc.GetPoint(id);
    if (!p) {
      missing = id;
      return false;
    }
    pts.push_back(p);
  }
  if (pts.empty()) {
    missing = 0;
    return false;
  }
  total = 0.0;
  for (size_t k = 0; k + 1 < pts.size(); ++k)
    total += math_lib::distance_2d(pts[k]->x, pts[k]->y, pts[k + 1]->x, pts[k + 1]->y);
  return true;
}

// The point half-way along the curve's polyline: the first segment longer than the rest of
// the half length, or within the tolerance of it, holds it. False, with the missing point's
// id, when a point does not exist.
bool middlePoint(const Section_Modeler& doc, const Curve& curve, double out[2], int& missing) {
  std::vector<const Point*> pts;
  double total = 0.0;
  if (!polylineOf(doc, curve, pts, total, missing)) return false;
  double h = 0.5 * total;
  out[0] = pts.back()->x;
  out[1] = pts.back()->y;
  for (size_t k = 0; k + 1 < pts.size(); ++k) {
    const double len = math_lib::distance_2d(pts[k]->x, pts[k]->y, pts[k + 1]->x, pts[k + 1]->y);
    if (len > h || std::fabs(len - h) < doc.tolerance) {
      const double r = len > 0.0 ? h / len : 0.0;
      out[0] = pts[k]->x + r * (pts[k + 1]->x - pts[k]->x);
      out[1] = pts[k]->y + r * (pts[k + 1]->y - pts[k]->y);
      return true;
    }
    h -= len;
  }
  return true;
}

// The point at the fraction of the curve's polyline length and the direction of the segment
// holding it; false when a point is missing or the polyline has no length.
bool pointAlong(const Section_Modeler& doc, const Curve& curve, double fraction, double out[2], double dir[2]) {
  std::vector<const Point*> pts;
  double total = 0.0;
  int missing = 0;
  if (!polylineOf(doc, curve, pts, total, missing) || !(total > 0.0)) return false;
  double h = fraction * total;
  for (size_t k = 0; k + 1 < pts.size(); ++k) {
    const double len = math_lib::distance_2d(pts[k]->x, pts[k]->y, pts[k + 1]->x, pts[k + 1]->y);
    if (len > 0.0 && (h <= len || k + 2 == pts.size())) {
      const double r = std::min(h / len, 1.0);
      dir[0] = (pts[k + 1]->x - pts[k]->x) / len;
      dir[1] = (pts[k + 1]->y - pts[k]->y) / len;
      out[0] = pts[k]->x + r * (pts[k + 1]->x - pts[k]->x);
      out[1] = pts[k]->y + r * (pts[k + 1]->y - pts[k]->y);
      return true;
    }
    h -= len;
  }
  return false;
}

// The segments of the loops of a section's area domains, as coordinate quadruples, each from
// the vertex its loop passes first: the domain lies on their left (face loops run
// counter-clockwise, hole loops clockwise).
std::vector<std::array<double, 4>> areaBoundary(const Section& s) {
  std::vector<std::array<double, 4>> out;
  for (const auto& d : s.domains) {
    if (!d.second->active) continue;
    for (const int lid : d.second->loop_ids) {
      const Section::Loop* loop = s.GetLoop(lid);
      if (!loop) continue;
      for (const int eid : loop->edge_ids) {
        const Section::Edge* e = s.GetEdge(eid);
        if (!e) continue;
        for (size_t k = 0; k + 1 < e->vertex_ids.size(); ++k) {
          const Section::Vertex* a = s.GetVertex(e->vertex_ids[k]);
          const Section::Vertex* b = s.GetVertex(e->vertex_ids[k + 1]);
          if (a && b) out.push_back({a->x, a->y, b->x, b->y});
        }
      }
    }
  }
  return out;
}

// Moves the point one hundredth of the way towards the third vertex of the first area facet
// of the section one of whose sides holds it, but no farther from that side than three times
// the tolerance; false when no side holds it. A fixed share of the facet's height stepped
// right across a thin other section lying on the side (a strip 0.03 high on the base of a
// triangle 4 high), which then counted as lying on the far side and the rebuild failed. Three
// tolerances keep the point out of the inside test's reach of the side it left.
bool nudgeIntoFacet(const Section& s, double p[2], double tolerance) {
  for (const auto& entry : s.facets) {
    const Section::Facet& f = *entry.second;
    const Section::Domain* d = s.GetDomain(f.domain_id);
    if (!d || !d->active) continue;
    const Section::Vertex* v[3];
    bool complete = true;
    for (int k = 0; k < 3; ++k) complete = (v[k] = s.GetVertex(f.vertex_ids[k])) != nullptr && complete;
    if (!complete) continue;
    for (int i = 0; i < 3; ++i) {
      const Section::Vertex* a = v[i];
      const Section::Vertex* b = v[(i + 1) % 3];
      const Section::Vertex* c = v[(i + 2) % 3];
      if (!math_lib::is_in_line_2d(a->x, a->y, b->x, b->y, p[0], p[1], 1e-6)) continue;
      // The height of the third vertex over the side.
      const double side = math_lib::distance_2d(a->x, a->y, b->x, b->y);
      const double height = std::fabs((b->x - a->x) * (c->y - a->y) - (b->y - a->y) * (c->x - a->x)) / side;
      const double share = tolerance > 0.0 && 100.0 * 3.0 * tolerance < height ? 3.0 * tolerance / height : 0.01;
      p[0] += (c->x - p[0]) * share;
      p[1] += (c->y - p[1]) * share;
      return true;
    }
  }
  return false;
}

using Corners = std::array<std::array<double, 2>, 3>;

// A facet of a result domain: the radius of its inscribed circle and its corners.
struct DomainFacet {
  double radius;
  Corners corners;
};

std::array<double, 2> centroidOf(const Corners& c) {
  return {(c[0][0] + c[1][0] + c[2][0]) / 3.0, (c[0][1] + c[1][1] + c[2][1]) / 3.0};
}

// The points a facet is tried at: its centroid, then six points of weights 1/2, 1/(2 phi),
// 1/(2 phi^2) on the corners (phi the golden ratio): irrational weights, which seldom put a
// point on a side running between grid corners, as simple fractions of the corners do.
std::array<std::array<double, 2>, 7> trialPoints(const Corners& c) {
  static const double w[3] = {0.5, 0.30901699437494745, 0.19098300562505255};
  static const int order[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  std::array<std::array<double, 2>, 7> points;
  points[0] = centroidOf(c);
  for (int j = 0; j < 6; ++j)
    for (int d = 0; d < 2; ++d)
      points[j + 1][d] = w[order[j][0]] * c[0][d] + w[order[j][1]] * c[1][d] + w[order[j][2]] * c[2][d];
  return points;
}

// The point a domain is judged at. The roundest facet (the largest inscribed circle) keeps
// the operands' sides at least two thirds of that radius from its centroid; a sliver's
// centroid lies next to them, where it sees a side under a straight angle within the angle
// function's margin and counts as lying on it (a sliver 1.8e-4 off the cut side of a
// subtraction was taken for inside the second operand, and an island of area 1.05 was lost).
// A facet can still reach across a side that the operation deleted (one the two operands
// shared, with their areas on either side of it), and its centroid can fall on a corner or a
// side of an operand, where the inside test is not to be trusted (the union of a square with
// a hole and a square in the hole's corner lost its whole area that way). So the facets are
// tried roundest first (of equally round ones the first listed) at their trial points, and
// the first point that `clear` accepts is the sample; the roundest facet's centroid serves
// when none is.
template <class Clear>
std::array<double, 2> domainSample(std::vector<DomainFacet>& facets, const Clear& clear) {
  std::stable_sort(facets.begin(), facets.end(),
                   [](const DomainFacet& x, const DomainFacet& y) { return x.radius > y.radius; });
  for (const DomainFacet& f : facets)
    for (const auto& p : trialPoints(f.corners))
      if (clear(p)) return p;
  return centroidOf(facets.front().corners);
}

// Which sides of a piece of the two operands' curves the operation's result lies on, from the
// sides each operand's area lies on at a point of the piece: the area lies to the left of every
// segment of its domains' loops, so an outline has it on one side and an inner curve, passed by
// the loops of the domains on both sides, on both. The piece's own section tells that, and the
// other too where the piece is shared (lies on its boundary as well); otherwise the other's area
// lies on both sides or on neither, as the piece's classification says. The points tried are the
// middle of the piece and four points of irrational fractions of its length (a segment's end,
// which no segment passes through, seldom lies there), the first where the loops tell.
class PieceSides {
 public:
  struct Result {
    bool known = false;
    bool twoSided = false;  // one operand's area lies on both sides
    bool common = false;    // both operands' areas lie on one side
    bool left = false, right = false;
  };

  PieceSides(const Section_Modeler& doc, const Section& first, const Section& second, int mode)
      : doc_(doc), first_id_(first.id), mode_(mode), boundaries_{Boundary(first), Boundary(second)} {}

  Result Of(const Curve& c, bool shared, bool in) {
    const int index = c.section_id == first_id_ ? 0 : 1;
    const auto key = std::make_pair(c.id, shared);
    auto it = masks_.find(key);
    if (it == masks_.end()) it = masks_.emplace(key, masksOf(c, index, shared)).first;
    const int own = it->second[0], other = shared ? it->second[1] : in ? 3 : 0;
    Result r;
    if (own == 0 || (shared && other == 0)) return r;
    r.known = true;
    r.twoSided = own == 3 || (shared && other == 3);
    const int firstSides = index == 0 ? own : other, secondSides = index == 0 ? other : own;
    r.common = (firstSides & secondSides) != 0;
    r.left = resultOn(firstSides & 1, secondSides & 1);
    r.right = resultOn(firstSides & 2, secondSides & 2);
    return r;
  }

 private:
  bool resultOn(int a, int b) const { return mode_ == 0 ? a || b : mode_ == 1 ? a && b : a && !b; }

  // A section's area boundary, its segments by cell.
  class Boundary {
   public:
    explicit Boundary(const Section& s) : segments_(areaBoundary(s)), grid_(gridOver(segments_)), cells_(grid_) {
      for (size_t k = 0; k < segments_.size(); ++k)
        cells_.Add(k, segments_[k][0], segments_[k][1], segments_[k][2], segments_[k][3]);
    }
    // Calls fn(segment) for every segment that can pass within reach of p.
    template <class Fn>
    void ForEachNear(const double p[2], double reach, Fn fn) {
      cells_.ForEachIn(grid_.Cells(p[0] - reach, p[1] - reach, p[0] + reach, p[1] + reach),
                       [&](size_t k) { fn(segments_[k]); });
    }

   private:
    static SegmentGrid gridOver(const std::vector<std::array<double, 4>>& segments) {
      double lo[2] = {HUGE_VAL, HUGE_VAL}, hi[2] = {-HUGE_VAL, -HUGE_VAL};
      for (const auto& seg : segments)
        for (int k = 0; k < 2; ++k) {
          lo[k] = std::min({lo[k], seg[k], seg[k + 2]});
          hi[k] = std::max({hi[k], seg[k], seg[k + 2]});
        }
      return SegmentGrid(lo[0], lo[1], hi[0], hi[1], segments.size());
    }
    std::vector<std::array<double, 4>> segments_;
    SegmentGrid grid_;
    GridSegmentCells cells_;
  };

  // 1 the left of the direction, 2 the right, 3 both; 0 when no segment passes through p.
  int sidesAt(int index, const double p[2], const double dir[2]) {
    const double reach = doc_.tolerance;
    int sides = 0;
    // A piece cut at a vertex of the other section within the tolerance of its side leaves that
    // side at an angle: none passes through its points in line, though one runs within the
    // tolerance of them. The nearest such side, p lying beside it between its ends, tells then.
    double nearest = reach;
    int nearestSides = 0;
    boundaries_[index].ForEachNear(p, reach, [&](const std::array<double, 4>& seg) {
      const double a[2] = {seg[0], seg[1]}, b[2] = {seg[2], seg[3]};
      const double along = (b[0] - a[0]) * dir[0] + (b[1] - a[1]) * dir[1];
      if (along == 0.0) return;
      if (sidePassesThrough(a, b, p, reach)) {
        sides |= along > 0.0 ? 1 : 2;
        return;
      }
      const double ux = a[0] - p[0], uy = a[1] - p[1], wx = b[0] - p[0], wy = b[1] - p[1];
      if (ux * wx + uy * wy >= 0.0) return;
      const double d = math_lib::distance_line_point_2d(a, b, p);
      if (d < nearest) {
        nearest = d;
        nearestSides = along > 0.0 ? 1 : 2;
      }
    });
    return sides != 0 ? sides : nearestSides;
  }

  std::array<int, 2> masksOf(const Curve& c, int index, bool shared) {
    static const double fractions[5] = {0.5, 0.38196601125010515, 0.6180339887498949, 0.2360679774997897,
                                        0.7639320225002103};
    for (const double f : fractions) {
      double p[2], dir[2];
      if (!pointAlong(doc_, c, f, p, dir)) break;
      const int own = sidesAt(index, p, dir);
      const int other = shared ? sidesAt(1 - index, p, dir) : 0;
      if (own != 0 && (!shared || other != 0)) return {own, other};
    }
    return {0, 0};
  }

  const Section_Modeler& doc_;
  int first_id_;
  int mode_;
  Boundary boundaries_[2];
  std::map<std::pair<int, bool>, std::array<int, 2>> masks_;
};

struct OperationTexts {
  const char* undo;
  const char* no_overlap;  // null: the operation has no such refusal
  const char* closing;
  bool undo_second_first;  // the undo message names the second section first
};

const OperationTexts kTexts[3] = {
    {"Unite sections [%s] and [%s]", nullptr, "Section [%s] is changed by union with section [%s].", false},
    {"Intersect sections [%s] and [%s]", "Two selected sections do not have the common area.",
     "Section [%s] is changed by intersection with section [%s].", false},
    {"Subtract section [%s] from section [%s]",
     "Two selected sections do not have the common area.\n\nDelete the section [%s] using [Model]-[Section]-[Delete].",
     "Section [%s] is changed by subtracting section [%s].", true},
};

// The pieces of the list that lie inside the other section, appended to `invading`. With
// `stubsAtFarEnd`, a piece whose middle lies within the tolerance of a side of the other section
// while one of its ends lies farther from that side's line is judged at that end instead of
// being pushed into its own section: it leaves the side, as a stub from a crossing to a vertex
// just beside the side does, and pushed three tolerances into its own section its middle can
// cross the side.
bool classifyPieces(Section_Modeler& doc, int first_id, int second_id, const std::vector<int>& curve_ids,
                    std::vector<int>& invading_curve_ids, bool stubsAtFarEnd) {
  const double tolerance = doc.tolerance;
  const Section* sections_[2] = {doc.GetSection(first_id), doc.GetSection(second_id)};
  if (!sections_[0]) return doc.message_handler.InvalidSectionId(first_id);
  if (!sections_[1]) return doc.message_handler.InvalidSectionId(second_id);
  const AreaFacets areas[2] = {AreaFacets(*sections_[0]), AreaFacets(*sections_[1])};
  const std::vector<std::array<double, 4>> boundaries[2] = {areaBoundary(*sections_[0]), areaBoundary(*sections_[1])};
  for (const int id : curve_ids) {
    const Curve* c = doc.GetCurve(id);
    if (!c) return doc.message_handler.InvalidCurveId(id);
    double center_uv[2];
    int missing = 0;
    // A piece whose points are gone cannot be placed; it counts as outside.
    if (!middlePoint(doc, *c, center_uv, missing)) continue;
    for (int k = 0; k < 2; ++k) {
      const int tested_id = k == 0 ? first_id : second_id;
      if (tested_id == c->section_id) continue;
      // A piece on the other section's boundary is pushed into its own section's inside, so
      // that it counts as inside exactly when both sections lie on the same side of it.
      for (const auto& seg : boundaries[k]) {
        const double a[2] = {seg[0], seg[1]}, b[2] = {seg[2], seg[3]};
        if (!sidePassesThrough(a, b, center_uv, tolerance)) continue;
        if (stubsAtFarEnd) {
          const Point* front = doc.GetPoint(c->point_ids.front());
          const Point* back = doc.GetPoint(c->point_ids.back());
          const double f[2] = {front->x, front->y}, e[2] = {back->x, back->y};
          const double df = math_lib::distance_line_point_2d(a, b, f), de = math_lib::distance_line_point_2d(a, b, e);
          if (df > tolerance || de > tolerance) {
            center_uv[0] = df > de ? f[0] : e[0];
            center_uv[1] = df > de ? f[1] : e[1];
            break;
          }
        }
        const Section* own = c->section_id == first_id ? sections_[0] : c->section_id == second_id ? sections_[1] : nullptr;
        if (own && nudgeIntoFacet(*own, center_uv, tolerance)) break;
      }
      if (areas[k].Contains(center_uv, tolerance)) {
        invading_curve_ids.push_back(id);
        break;
      }
    }
  }
  return true;
}

}  // namespace

bool Section_Modeler::UniteSections(int first_id, int second_id, bool keep_inner_curves) {
  return combineSections(0, first_id, second_id, keep_inner_curves);
}

bool Section_Modeler::IntersectSections(int first_id, int second_id) {
  return combineSections(1, first_id, second_id, false);
}

bool Section_Modeler::SubtractSection(int first_id, int second_id) {
  return combineSections(2, first_id, second_id, false);
}

bool Section_Modeler::AcceptIdPair(int, int) { return true; }

bool Section_Modeler::combineSections(int mode, int first_id, int second_id, bool keep_inner_curves) {
  const OperationTexts& texts = kTexts[mode];
  Section* first = GetSection(first_id);
  if (!first) return message_handler.InvalidSectionId(first_id);
  Section* second = GetSection(second_id);
  if (!second) return message_handler.InvalidSectionId(second_id);
  if (first->type != 1 || second->type != 1)
    return message_handler.Error("Boolean operation can be applied only to the plane sections.");
  // One section cannot be combined with itself: both operands would be removed and deleted.
  if (first_id == second_id)
    return message_handler.Error("Boolean operation can be applied only to two different plane sections.");
  const std::string first_name = first->name;
  const std::string second_name = second->name;

  // The selection lists collect the pieces made by the split; every failure from here on puts
  // them back and undoes the whole step.
  const std::vector<int> newcomer_curve_id_list = selected_curves;
  const std::vector<int> newcomer_point_id_list = selected_points;
  ClearCurveSelection();
  ClearPointSelection();
  const auto fail = [&]() {
    selected_curves = newcomer_curve_id_list;
    selected_points = newcomer_point_id_list;
    RollBackUndoStep();
    return false;
  };

  char text[kModelerMessageBufferSize];
  BeginUndoStep();
  if (texts.undo_second_first)
    PrintfToBuffer(text, texts.undo, second_name.c_str(), first_name.c_str());
  else
    PrintfToBuffer(text, texts.undo, first_name.c_str(), second_name.c_str());
  SetUndoMessage(text);
  RecordOldSection(first, false);
  RecordOldSection(second, false);

  std::vector<int> curve_id_list = first->curve_ids;
  curve_id_list.insert(curve_id_list.end(), second->curve_ids.begin(), second->curve_ids.end());
  std::vector<int> duplicate_curve_id_list;
  if (!SplitCurvesAtIntersections(first_id, second_id, curve_id_list, duplicate_curve_id_list)) return fail();
  takeOwnPoints(curve_id_list);
  std::vector<int> invading_curve_id_list;
  if (!ClassifyCurvesAgainstSection(first_id, second_id, curve_id_list, invading_curve_id_list)) return fail();
  // The rules below take a shared piece to lie on the outer boundary of both operands, on the
  // side of each that its classification found. Where the loops of the operands' domains tell
  // the sides their areas lie on (both sides of an inner curve), the result is told from them;
  // a piece that bounds nothing and lies on no cycle of the kept pieces is not kept either.
  const std::unordered_set<int> duplicate(duplicate_curve_id_list.begin(), duplicate_curve_id_list.end());
  PieceSides pieceSides(*this, *first, *second, mode);
  // The classification pushes a shared piece into its own section's area, which lies on both
  // sides of an inner curve: a triangle drawn over a triangle domain of the other section had
  // every piece shared and pushed out, and was refused as without common area. A shared piece
  // with both areas on one side of it shows the common area.
  const auto commonAlongShared = [&]() {
    return std::any_of(duplicate_curve_id_list.begin(), duplicate_curve_id_list.end(), [&](int id) {
      const Curve* c = GetCurve(id);
      return c && pieceSides.Of(*c, true, false).common;
    });
  };
  if (mode != 0 && invading_curve_id_list.empty() && !commonAlongShared()) {
    fail();
    if (mode == 1) return message_handler.Error(texts.no_overlap);
    PrintfToBuffer(text, texts.no_overlap, second_name.c_str());
    return message_handler.Error(text);
  }

  // The pieces that cannot bound the result.
  const AreaFacets operandAreas[2] = {AreaFacets(*first), AreaFacets(*second)};
  const auto obsoleteOf = [&](const std::vector<int>& invading_ids) {
    const std::unordered_set<int> invading(invading_ids.begin(), invading_ids.end());
    std::vector<int> obsolete_ids;
    for (const int id : curve_id_list) {
      const Curve* c = GetCurve(id);
      if (!c) continue;
      const bool in = invading.count(id) != 0;
      const bool shared = duplicate.count(id) != 0;
      bool obsolete = false;
      if (mode == 0) {
        // Inside the other, or shared with the sections on opposite sides.
        obsolete = in != shared;
      } else if (mode == 1) {
        obsolete = !in;
      } else if (shared) {
        // A shared piece bounds the difference only with the sections on opposite sides,
        // whichever section's copy survived the split.
        obsolete = in;
      } else if (c->section_id == first_id) {
        obsolete = in;
      } else if (c->section_id == second_id) {
        obsolete = !in;
      }
      // A shared piece is judged by the sides the operands' areas lie on, where the loops tell
      // them: it bounds the result where the result lies on one side only, and an inner curve of
      // an operand stays as an inner curve of the result where the result lies on both. Pushed
      // a hundredth of the way into a facet ten tolerances high, the piece's middle stayed within
      // the tolerance of the other's side and counted as inside it.
      if (shared) {
        const PieceSides::Result r = pieceSides.Of(*c, true, in);
        if (r.known) obsolete = r.twoSided ? !r.left && !r.right : r.left == r.right;
      }
      if (obsolete) obsolete_ids.push_back(id);
    }
    modeler_ids::SortUnique(obsolete_ids);
    // Of the pieces kept, one with the result on neither side goes (an inner curve of the second
    // section inside the first, in a hole of a difference: it would join the islands of the
    // result across the hole). One with the result on both sides is an inner curve of the result;
    // it goes where it lies on no cycle of the pieces kept, with one face on both sides: where it
    // ends and no other kept piece does (it ran on into a part of its operand that the operation
    // drops), or where it joins two parts only through itself (a curve from the outline to a
    // closed inner curve once the curves beside it went). The construction refuses both.
    std::vector<int> kept;
    std::vector<bool> innerOfResult;  // per kept piece: the result lies on both its sides
    std::vector<int> sideless;        // kept out of obsolete_ids while it is searched
    for (const int id : curve_id_list) {
      const Curve* c = GetCurve(id);
      if (!c || c->point_ids.empty() || std::binary_search(obsolete_ids.begin(), obsolete_ids.end(), id)) continue;
      const PieceSides::Result r = pieceSides.Of(*c, duplicate.count(id) != 0, invading.count(id) != 0);
      if (r.known && !r.left && !r.right) {
        sideless.push_back(id);
      } else {
        kept.push_back(id);
        innerOfResult.push_back(r.known && r.left && r.right);
      }
    }
    obsolete_ids.insert(obsolete_ids.end(), sideless.begin(), sideless.end());
    // The ends are taken by place: the operands' own points lie apart where their vertices meet.
    const std::vector<char> bridge =
        modeler_pieces::Bridges(*this, kept, modeler_pieces::EndPlaces(*this, kept, tolerance));
    for (size_t k = 0; k < kept.size(); ++k)
      if (bridge[k] && innerOfResult[k]) obsolete_ids.push_back(kept[k]);
    modeler_ids::SortUnique(obsolete_ids);
    return obsolete_ids;
  };
  // How many times the pieces that stay end at each point.
  const auto endsOf = [&](const std::vector<int>& obsolete_ids) {
    return modeler_pieces::EndCounts(*this, curve_id_list,
                               [&](int id) { return std::binary_search(obsolete_ids.begin(), obsolete_ids.end(), id); });
  };
  std::vector<int> obsolete_curve_id_list;
  if (!(mode == 0 && keep_inner_curves)) {
    obsolete_curve_id_list = obsoleteOf(invading_curve_id_list);
    // A stub from a crossing to a vertex beside a side of the other section can be pushed across
    // that side and misjudged. A piece that stays then ends alone where the stub does (a triangle
    // whose tip lies 0.0017 inside the top of a square, tolerance 0.001: one of the tip's two
    // pieces counted as outside, and the intersection and the square less the triangle were
    // refused as not connected), or both stubs stay, the pieces end three times where they meet
    // the side, and the piece of the side between them is too short for the construction (a tip
    // 0.0019 across a side: both its pieces counted as inside, and the intersection was refused
    // as the tolerance too large). Only then are the pieces judged again, stubs at their far end,
    // and the new judgement is taken where every point closes its loops.
    const auto ends = endsOf(obsolete_curve_id_list);
    const auto tooShort = [&](int id) {
      const Curve* c = GetCurve(id);
      const bool gone = std::binary_search(obsolete_curve_id_list.begin(), obsolete_curve_id_list.end(), id);
      if (!c || gone || c->point_ids.size() != 2) return false;
      const Point* p = GetPoint(c->point_ids[0]);
      const Point* q = GetPoint(c->point_ids[1]);
      return p && q && modeler_pieces::TooShortToBuild(math_lib::distance_2d(p->x, p->y, q->x, q->y), tolerance);
    };
    const bool loose = modeler_pieces::Any(ends, [](int n) { return n == 1; });
    const bool odd = !modeler_pieces::AllEven(ends);
    if (loose || (odd && std::any_of(curve_id_list.begin(), curve_id_list.end(), tooShort))) {
      std::vector<int> again;
      if (!classifyPieces(*this, first_id, second_id, curve_id_list, again, true)) return fail();
      std::vector<int> obsolete_again = obsoleteOf(again);
      if (modeler_pieces::AllEven(endsOf(obsolete_again))) obsolete_curve_id_list = std::move(obsolete_again);
    }
    for (const int id : obsolete_curve_id_list) {
      Curve* c = GetCurve(id);
      RecordOldCurve(c, false);
      c->section_id = 0;
    }
    if (!obsolete_curve_id_list.empty()) DeleteCurves(obsolete_curve_id_list, true, false, false);
  }

  // The survivors are free curves of the result.
  curve_id_list.erase(std::remove_if(curve_id_list.begin(), curve_id_list.end(), [&](int id) { return !GetCurve(id); }),
                      curve_id_list.end());
  for (const int id : curve_id_list) {
    Curve* c = GetCurve(id);
    RecordOldCurve(c, false);
    c->section_id = 0;
  }

  // The operands leave the model; the rebuilt section takes the first id.
  std::unique_ptr<Section> old_first = DetachEntity<Section>(first_id);
  std::unique_ptr<Section> old_second = DetachEntity<Section>(second_id);
  if (!RebuildBooleanSection(first_id, first_name, curve_id_list, old_first->has_location, old_first->location,
                             old_first->color_rgb))
    return fail();  // the roll-back puts both operands back from the journal

  // A domain belongs to the result's area when a point of it lies in the operands as the
  // operation asks. The rebuild's own rule (a domain touching the outer boundary is area)
  // fails for a hole that touches the boundary at a vertex, so every mode sets the flags here.
  {
    Section* result = GetSection(first_id);
    const AreaFacets& firstArea = operandAreas[0];
    const AreaFacets& secondArea = operandAreas[1];
    // A point farther than the tolerance from every facet side of both operands.
    const auto clearOfSides = [&](const std::array<double, 2>& p) {
      return !firstArea.NearSide(p.data(), tolerance) && !secondArea.NearSide(p.data(), tolerance);
    };
    // Per domain, its facets in ascending facet id.
    std::map<int, std::vector<DomainFacet>> facetsOf;
    for (const auto& f : result->facets) {
      const Section::Vertex* v[3];
      bool complete = true;
      for (int k = 0; k < 3; ++k) complete = (v[k] = result->GetVertex(f.second->vertex_ids[k])) != nullptr && complete;
      if (!complete) continue;
      const double twiceArea =
          std::fabs((v[1]->x - v[0]->x) * (v[2]->y - v[0]->y) - (v[1]->y - v[0]->y) * (v[2]->x - v[0]->x));
      const double perimeter = std::hypot(v[1]->x - v[0]->x, v[1]->y - v[0]->y) +
                               std::hypot(v[2]->x - v[1]->x, v[2]->y - v[1]->y) +
                               std::hypot(v[0]->x - v[2]->x, v[0]->y - v[2]->y);
      const double radius = perimeter > 0.0 ? twiceArea / perimeter : 0.0;
      facetsOf[f.second->domain_id].push_back({radius, {{{v[0]->x, v[0]->y}, {v[1]->x, v[1]->y}, {v[2]->x, v[2]->y}}}});
    }
    std::map<int, std::array<double, 2>> samples;
    for (auto& [domain_id, facets] : facetsOf) samples[domain_id] = domainSample(facets, clearOfSides);
    for (auto& d : result->domains) {
      // A domain without a facet has no sample point: it keeps the flag the rebuild gave it.
      const auto it = samples.find(d.first);
      if (it == samples.end()) continue;
      const double* sample = it->second.data();
      // Only within the tolerance of a side's line does a straight angle count as lying on it.
      const bool inFirst = firstArea.Contains(sample, tolerance);
      const bool inSecond = secondArea.Contains(sample, tolerance);
      d.second->active = mode == 0 ? inFirst || inSecond : mode == 1 ? inFirst && inSecond : inFirst && !inSecond;
    }
  }

  // The operands' centroid points go unless a curve still uses them.
  for (const Section* old : {old_first.get(), old_second.get()}) {
    if (!old->properties_valid) continue;
    Point* centroid = GetPoint(old->centroid_point_id);
    if (!centroid) continue;
    bool used = false;
    for (const int cid : GetCurvesUsingPoint(centroid->id)) {
      const Curve* c = GetCurve(cid);
      if (c && c->section_id != second_id) used = true;
    }
    if (used) continue;
    RecordOldPoint(centroid, false);
    DeleteEntity<Point>(centroid->id);
  }

  PrintfToBuffer(text, texts.closing, first_name.c_str(), second_name.c_str());
  message_handler.Print(text, 0);
  return true;
}

// A cut takes the point it finds at its place, which can be a point of a section outside the
// operation (sections share no points, so one lies wherever another's vertex does). The rebuild
// merges only points that no section's curve uses, and the pieces ending there stayed apart from
// those ending at the operands' own point (a union was refused as not connected). Such a point is
// replaced in the pieces by one copy of it; the curves outside keep theirs.
void Section_Modeler::takeOwnPoints(const std::vector<int>& curve_ids) {
  const std::unordered_set<int> listed(curve_ids.begin(), curve_ids.end());
  std::map<int, int> copies;
  for (const int id : curve_ids) {
    const Curve* c = GetCurve(id);
    if (!c) continue;
    for (const int pid : c->point_ids) {
      const Point* p = GetPoint(pid);
      const std::vector<int>& users = GetCurvesUsingPoint(pid);
      if (!p || copies.count(pid) ||
          std::all_of(users.begin(), users.end(), [&](int u) { return listed.count(u) != 0 || !GetCurve(u); }))
        continue;
      Point copy = *p;
      copy.id = freshPointId();
      copy.mark = 0;
      AddEntity(copy);
      RecordNewPoint(copy.id, false);
      copies[pid] = copy.id;
    }
  }
  replacePointsOfCurves(curve_ids, copies);
}

bool Section_Modeler::SplitCurvesAtIntersections(int first_id, int second_id, std::vector<int>& curve_ids,
                                                 std::vector<int>& duplicate_curve_ids) {
  if (!GetSection(first_id)) return message_handler.InvalidSectionId(first_id);
  if (!GetSection(second_id)) return message_handler.InvalidSectionId(second_id);
  // The polylines by list position, as coordinates.
  struct Polyline {
    int section_id;
    std::vector<double> xy;
  };
  std::vector<Polyline> lines;
  lines.reserve(curve_ids.size());
  for (const int id : curve_ids) {
    const Curve* c = GetCurve(id);
    if (!c) return message_handler.InvalidCurveId(id);
    Polyline line{c->section_id, {}};
    for (const int pid : c->point_ids) {
      const Point* p = GetPoint(pid);
      if (!p) return message_handler.InvalidPointId(pid);
      line.xy.push_back(p->x);
      line.xy.push_back(p->y);
    }
    lines.push_back(std::move(line));
  }

  // Every segment with its polyline, its length and the polyline's length up to its end.
  struct Piece {
    size_t line;
    size_t index;
    double length;
    double upToEnd;
  };
  std::vector<Piece> pieces;
  std::vector<double> lineLength(lines.size(), 0.0);
  for (size_t ci = 0; ci < lines.size(); ++ci) {
    const std::vector<double>& xy = lines[ci].xy;
    for (size_t k = 0; k + 1 < xy.size() / 2; ++k) lineLength[ci] += math_lib::distance_2d(&xy[2 * k], &xy[2 * k + 2]);
    double s = 0.0;
    for (size_t k = 0; k + 1 < xy.size() / 2; ++k) {
      const double d = math_lib::distance_2d(&xy[2 * k], &xy[2 * k + 2]);
      s += d;
      pieces.push_back({ci, k, d, s});
    }
  }

  // Relative positions along each curve where a curve of another section meets it: those
  // segment P-Q of curve `ci` gives with segment U-V of another section. An end of U-V that the
  // in-line test puts on P-Q while it lies the tolerance or more off its line gives a cut of its
  // own kind, with that end: it only keeps the end clear of the pieces of P-Q.
  struct Beside {
    double g;
    const double* end;
  };
  std::vector<std::vector<double>> cuts(lines.size());
  std::vector<std::vector<Beside>> beside(lines.size());
  const auto cutsOn = [&](const Piece& pq, const Piece& uv) {
    const size_t ci = pq.line;
    const double* p = &lines[ci].xy[2 * pq.index];
    const double* q = p + 2;
    const double* u = &lines[uv.line].xy[2 * uv.index];
    const double* v = u + 2;
    const double d = pq.length, s = pq.upToEnd, length = lineLength[ci];
    // A cut within the zero tolerance of an end, in the curve's relative length, is that end,
    // unless it lies farther than the modelling tolerance from it: a curve thousands of times
    // longer than the tolerance lost crossings a few tolerances from its ends.
    // `end`: the end of U-V beside P-Q that the cut is made for, or none.
    const auto keep = [&](double xi, const double* end) {
      const double g = (s - d + d * xi) / length;
      const bool atStart = !math_lib::is_not_zero(g) && g * length < tolerance;
      const bool atEnd = !math_lib::is_not_zero(g - 1.0) && (1.0 - g) * length < tolerance;
      if (atStart || atEnd) return;
      if (end)
        beside[ci].push_back({g, end});
      else
        cuts[ci].push_back(g);
    };
    // Segments whose boxes, grown by a hundredth of the longer one, stay apart can neither
    // meet nor hold an end point of the other within the on-segment test's angle margin.
    const double pxmin = std::min(p[0], q[0]), pxmax = std::max(p[0], q[0]);
    const double pymin = std::min(p[1], q[1]), pymax = std::max(p[1], q[1]);
    const double grow = 0.01 * std::max(d, std::fabs(u[0] - v[0]) + std::fabs(u[1] - v[1])) + 1e-9;
    if (std::min(u[0], v[0]) > pxmax + grow || std::max(u[0], v[0]) < pxmin - grow ||
        std::min(u[1], v[1]) > pymax + grow || std::max(u[1], v[1]) < pymin - grow)
      return;
    // Parallel by the sine alone: a cut a rounding off a side of the other (sine 1e-15, cross
    // product 1.5e-6 for sides 1.3e4 and 1.2e5 long) crossed it anywhere along it, and the piece
    // cut there matched none of the other's. A crossing of the line of a side just past its end
    // (within the parameters' slack) put a cut that far along the next side of the polyline,
    // beside the true crossing, and the piece between was too short to build: a crossing counts
    // only within the tolerance of both segments.
    double xi = 0.0, eta = 0.0;
    if (modeler_pairs::Crossing(p, q, u, v, tolerance, xi, eta)) {
      keep(xi, nullptr);
      return;
    }
    for (const double* w : {u, v})
      if (math_lib::is_in_line_2d(p, q, w, 1e-6))
        keep(math_lib::distance_2d(p, w) / d, math_lib::distance_line_point_2d(p, q, w) < tolerance ? nullptr : w);
    // A vertex of this curve on the other's segment running along it, or at its end, is a cut,
    // as it is where the segments cross there: the other curve is cut at that vertex, and this
    // one, left whole over it, matched none of the other's pieces, so both copies of the stretch
    // they share were kept or both deleted.
    const auto meets = [&](const double* w) {
      return math_lib::is_in_line_2d(u, v, w, 1e-6) || math_lib::distance_2d(u, w) < tolerance ||
             math_lib::distance_2d(v, w) < tolerance;
    };
    if (meets(p)) keep(0.0, nullptr);
    if (meets(q)) keep(1.0, nullptr);
  };
  // The pairs come through a grid of the segments' boxes, each grown by a hundredth of its own
  // length (the larger of its two lengths for the test above) and a little more for rounding:
  // any pair the test lets through has overlapping boxes. The cuts are sorted before they are
  // made, so the order in which the pairs are met changes nothing.
  std::vector<modeler_pairs::Box> boxes;
  std::vector<int> owners;
  for (const Piece& piece : pieces) {
    const double* u = &lines[piece.line].xy[2 * piece.index];
    const double* v = u + 2;
    const double grow = 0.01 * (std::fabs(u[0] - v[0]) + std::fabs(u[1] - v[1])) + 1e-9 +
                        1e-12 * (std::fabs(u[0]) + std::fabs(u[1]) + std::fabs(v[0]) + std::fabs(v[1]));
    boxes.push_back({{std::min(u[0], v[0]) - grow, std::min(u[1], v[1]) - grow},
                     {std::max(u[0], v[0]) + grow, std::max(u[1], v[1]) + grow}});
    owners.push_back(lines[piece.line].section_id);
  }
  modeler_pairs::ForCandidatePairs(boxes, owners, [&](size_t i, size_t j) {
    cutsOn(pieces[i], pieces[j]);
    cutsOn(pieces[j], pieces[i]);
  });
  // A cut beside an end gives way to another cut within the tolerance of it along the curve, one
  // far enough from the end for the piece between them to be built. The split merges the two,
  // and where the cut beside the end was the one kept, the crossing moved under the end (a vertex
  // 5 above a side and 0.5 along from where the other's side crosses it, tolerance 1: the piece
  // to the vertex then ran on in line with the next side, the rebuild joined them and the vertex
  // was lost), while the crossing alone keeps the end clear of the pieces beside it. A piece too
  // short to build goes in the rebuild, and there the cut beside the end stays as before.
  for (size_t ci = 0; ci < lines.size(); ++ci) {
    const Curve* c = beside[ci].empty() ? nullptr : GetCurve(curve_ids[ci]);
    const size_t others = cuts[ci].size();
    for (const Beside& b : beside[ci]) {
      const auto givesWay = [&](double h) {
        double at[2], dir[2];
        return std::fabs(b.g - h) * lineLength[ci] < tolerance && c && pointAlong(*this, *c, h, at, dir) &&
               !modeler_pieces::TooShortToBuild(math_lib::distance_2d(at, b.end), tolerance);
      };
      if (std::none_of(cuts[ci].begin(), cuts[ci].begin() + std::ptrdiff_t(others), givesWay)) cuts[ci].push_back(b.g);
    }
  }
  for (size_t ci = 0; ci < lines.size(); ++ci) {
    if (cuts[ci].empty()) continue;
    Curve* c = GetCurve(curve_ids[ci]);
    if (!c) return false;
    RecordOldCurve(c, false);
    // Cuts farther apart than the tolerance are kept however long the curve: two crossings
    // close together on a long edge both bound pieces.
    splitCurve(c, cuts[ci], false, tolerance);
  }
  // The pieces the cuts selected join the list; a list that is the selection itself holds them
  // already (and a vector may not insert a range of its own).
  if (&curve_ids != &selected_curves) curve_ids.insert(curve_ids.end(), selected_curves.begin(), selected_curves.end());
  modeler_ids::SortUnique(curve_ids);

  // Coincident pieces: the lower id survives and names the pair in the duplicate list.
  for (const int id : curve_ids)
    if (Curve* c = GetCurve(id)) c->mark = 1;
  struct Ends {
    Curve* curve;
    const Point* front;
    const Point* back;
  };
  std::vector<Ends> ends;
  ends.reserve(curve_ids.size());
  for (const int id : curve_ids) {
    Curve* c = GetCurve(id);
    if (!c) continue;
    const Point* front = c->point_ids.empty() ? nullptr : GetPoint(c->point_ids.front());
    const Point* back = c->point_ids.empty() ? nullptr : GetPoint(c->point_ids.back());
    ends.push_back({c, front, back});
  }
  const auto near = [&](const Point* a, const Point* b) {
    return math_lib::distance_2d(a->x, a->y, b->x, b->y) < tolerance;
  };
  // A piece of fewer than two points or without its end points is dropped and matches none.
  for (Ends& a : ends)
    if (a.curve->point_ids.size() < 2 || !a.front || !a.back) a.curve->mark = 0;
  // Only a piece whose first point lies within the tolerance of one of a's ends can match a:
  // the candidates come from a grid of first points, as in the duplicate search of the chain
  // commands. A tolerance too large for cells makes every piece a candidate.
  Modeler_Index firstPoints;
  firstPoints.ResetGrid(tolerance);
  for (size_t k = 0; k < ends.size(); ++k)
    if (ends[k].curve->mark != 0) firstPoints.AddPoint(int(k), ends[k].front->x, ends[k].front->y);
  std::vector<int> candidates;
  const auto candidatesOf = [&](const Ends& a) {
    candidates.clear();
    if (firstPoints.GridUsable()) {
      firstPoints.CollectNear(a.front->x, a.front->y, candidates);
      firstPoints.CollectNear(a.back->x, a.back->y, candidates);
    } else if (tolerance > 0.0) {
      for (size_t k = 0; k < ends.size(); ++k) candidates.push_back(int(k));
    }
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  };
  // Whether no other piece of the list than `other` uses one of a's ends.
  const std::unordered_set<int> listed(curve_ids.begin(), curve_ids.end());
  const auto endsAlone = [&](const Ends& a, const Ends& other) {
    for (const int pid : {a.curve->point_ids.front(), a.curve->point_ids.back()}) {
      bool alone = true;
      for (const int cid : GetCurvesUsingPoint(pid))
        if (cid != a.curve->id && cid != other.curve->id && listed.count(cid)) alone = false;
      if (alone) return true;
    }
    return false;
  };
  for (Ends& a : ends) {
    if (a.curve->mark == 0) continue;
    double aMiddle[2] = {0.0, 0.0};
    bool aMiddleKnown = false;
    candidatesOf(a);
    // Two straight pieces of one section coincide where a tip of it pokes across a side of the
    // other narrower than the tolerance: the cuts on both sides of the tip merge. The pair bounds
    // no area; where the operation kept its survivor, that piece ended at the tip alone and the
    // rebuild refused the curves as not connected. A piece that matches only such a piece of its
    // own section goes with it.
    if (a.curve->point_ids.size() == 2) {
      Ends* only = nullptr;
      int matches = 0;
      for (const int k : candidates) {
        Ends& b = ends[size_t(k)];
        if (&b == &a || b.curve->mark == 0 || b.curve->point_ids.size() != 2) continue;
        if ((near(a.front, b.front) && near(a.back, b.back)) || (near(a.front, b.back) && near(a.back, b.front))) {
          only = &b;
          ++matches;
        }
      }
      if (matches == 1 && only->curve->section_id == a.curve->section_id && endsAlone(a, *only)) {
        a.curve->mark = 0;
        only->curve->mark = 0;
        continue;
      }
    }
    for (const int k : candidates) {
      Ends& b = ends[size_t(k)];
      if (&b == &a || b.curve->mark == 0 || b.curve->point_ids.size() != a.curve->point_ids.size()) continue;
      const bool match = (near(a.front, b.front) && near(a.back, b.back)) || (near(a.front, b.back) && near(a.back, b.front));
      if (!match) continue;
      if (a.curve->point_ids.size() > 2) {
        int missing = 0;
        if (!aMiddleKnown && !middlePoint(*this, *a.curve, aMiddle, missing)) {
          a.curve->mark = 0;
          break;
        }
        aMiddleKnown = true;
        double bMiddle[2];
        if (!middlePoint(*this, *b.curve, bMiddle, missing)) {
          b.curve->mark = 0;
          continue;
        }
        if (!(math_lib::distance_2d(aMiddle, bMiddle) < tolerance)) continue;
      }
      b.curve->mark = 0;
      duplicate_curve_ids.push_back(a.curve->id);
    }
  }
  modeler_ids::SortUnique(duplicate_curve_ids);

  std::vector<int> to_delete;
  std::vector<int> kept;
  for (const int id : curve_ids) {
    Curve* c = GetCurve(id);
    if (!c) continue;
    if (c->mark == 0) {
      RecordOldCurve(c, false);
      c->section_id = 0;
      to_delete.push_back(id);
    } else {
      kept.push_back(id);
    }
  }
  curve_ids = std::move(kept);
  if (!to_delete.empty()) DeleteCurves(to_delete, true, false, false);
  return true;
}

bool Section_Modeler::ClassifyCurvesAgainstSection(int first_id, int second_id, const std::vector<int>& curve_ids,
                                                   std::vector<int>& invading_curve_ids) {
  // The invading ids are appended: a list that is also the one classified is read from a copy.
  if (&curve_ids == &invading_curve_ids) {
    const std::vector<int> copy = curve_ids;
    return classifyPieces(*this, first_id, second_id, copy, invading_curve_ids, false);
  }
  return classifyPieces(*this, first_id, second_id, curve_ids, invading_curve_ids, false);
}
