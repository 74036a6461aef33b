// Ties and cores that would cross themselves. A miter offset moves every edge and meets the
// neighbours' lines again; an edge shorter than the shrink turns round and the polygon loops
// (a solid octagon's chamfer within the cover). The tie of a convex outline is then what lies
// the cover inside every edge. Over a wide gap between bars the arch reaches far into the core;
// on a shallow column the arches from opposite faces can cross, and the outline traced arch
// after arch then crosses itself. The region it stands for is the offset bar polygon less every
// arch segment (for a hole's tie, with every segment added), which the clipper gives piece by
// piece.
#include <algorithm>
#include <cmath>
#include <vector>

#include "zyrbase/polygon/kpc_clip.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

using BarArray = CZyrBase_SectTool::BarArray;
using PolygonArray = CZyrBase_SectTool::PolygonArray;

namespace {

constexpr double kSliverShare = 1e-12;  // of the offset tie's box area
constexpr double kCollinear = 1e-9;     // sine of the turn below which three points are in line
constexpr double kCircleStep = 5.0;     // degrees between the points of a circle, as on the arches

// Twice the signed area of the triangle a, b, c (positive counter-clockwise).
double orient(const ZYR_GSEC_VERTEX& a, const ZYR_GSEC_VERTEX& b, const ZYR_GSEC_VERTEX& c) {
  return (b.dX - a.dX) * (c.dY - a.dY) - (b.dY - a.dY) * (c.dX - a.dX);
}

bool properlyCross(const ZYR_GSEC_VERTEX& a, const ZYR_GSEC_VERTEX& b, const ZYR_GSEC_VERTEX& c,
                   const ZYR_GSEC_VERTEX& d) {
  const double abc = orient(a, b, c), abd = orient(a, b, d);
  const double cda = orient(c, d, a), cdb = orient(c, d, b);
  return ((abc > 0.0 && abd < 0.0) || (abc < 0.0 && abd > 0.0)) && ((cda > 0.0 && cdb < 0.0) || (cda < 0.0 && cdb > 0.0));
}

double signedArea(const kpc_vertex_list& c) {
  double a = 0.0;
  for (int k = 0; k < c.num_vertices; ++k) {
    const kpc_vertex& p = c.vertex[k];
    const kpc_vertex& q = c.vertex[(k + 1) % c.num_vertices];
    a += p.x * q.y - q.x * p.y;
  }
  return a / 2.0;
}

// The points as one contour (no hole) of a clipper polygon of their own.
void setContour(const std::vector<kpc_vertex>& pts, kpc_polygon& p) {
  kpc_vertex_list c;
  c.num_vertices = static_cast<int>(pts.size());
  c.vertex = const_cast<kpc_vertex*>(pts.data());
  kpc_append_contour(&p, &c, 0);
}

// The polygon's vertices as clipper points.
std::vector<kpc_vertex> contourPoints(const ZYR_GSEC_POLYGON& poly) {
  const auto& v = poly.arVertex;
  std::vector<kpc_vertex> pts(v.GetSize());
  for (int i = 0; i < v.GetSize(); ++i) pts[i] = {v[i].dX, v[i].dY};
  return pts;
}

// The region less the polygon of the points.
void cutPiece(kpc_polygon& region, const std::vector<kpc_vertex>& piece) {
  kpc_polygon p;
  setContour(piece, p);
  kpc_clip_polygons(kpc_op_difference, &region, &p, &region);
  kpc_release_polygon(&p);
}

// A result contour as a polygon running counter-clockwise when bCcw, else clockwise.
ZYR_GSEC_POLYGON toPolygon(const kpc_vertex_list& c, bool bCcw) {
  ZYR_GSEC_POLYGON poly;
  const int n = c.num_vertices;
  poly.arVertex.SetSize(n);
  const bool bReverse = (signedArea(c) > 0.0) != bCcw;
  for (int k = 0; k < n; ++k) {
    const kpc_vertex& v = c.vertex[bReverse ? n - 1 - k : k];
    poly.arVertex[k].Set(v.x, v.y);
  }
  return poly;
}

// Twice the signed area of the polygon (positive counter-clockwise).
double doubleArea(const ZYR_GSEC_POLYGON& poly) {
  const auto& v = poly.arVertex;
  const int n = v.GetSize();
  double a = 0.0;
  for (int i = 0; i < n; ++i) a += v[i].dX * v[(i + 1) % n].dY - v[(i + 1) % n].dX * v[i].dY;
  return a;
}

// The vertices without their repeats: a vertex given again in a row, or the first one again at
// the end, bounds an edge of no length, which turns neither way and has no side.
std::vector<ZYR_GSEC_VERTEX> distinctVertices(const ZYR_GSEC_POLYGON& poly) {
  std::vector<ZYR_GSEC_VERTEX> v;
  for (int i = 0; i < poly.arVertex.GetSize(); ++i) {
    const ZYR_GSEC_VERTEX& p = poly.arVertex[i];
    if (v.empty() || p.dX != v.back().dX || p.dY != v.back().dY) v.push_back(p);
  }
  while (v.size() > 1 && v.front().dX == v.back().dX && v.front().dY == v.back().dY) v.pop_back();
  return v;
}

bool isConvexPolygon(const ZYR_GSEC_POLYGON& poly) {
  // The turns are taken between edges that have a length: at a vertex given twice both turns
  // run through the edge of no length, and the turn the outline makes there went unseen (an L
  // with its inner corner given twice passed for convex).
  const std::vector<ZYR_GSEC_VERTEX> v = distinctVertices(poly);
  const int n = static_cast<int>(v.size());
  if (n < 3) return false;
  int sign = 0;
  for (int i = 0; i < n; ++i) {
    const ZYR_GSEC_VERTEX &a = v[i], &b = v[(i + 1) % n], &c = v[(i + 2) % n];
    // Bars along a slanted face are collinear only to rounding; that turns neither way.
    const double o = orient(a, b, c);
    const double tol = kCollinear * std::hypot(b.dX - a.dX, b.dY - a.dY) * std::hypot(c.dX - b.dX, c.dY - b.dY);
    const int si = o > tol ? 1 : (o < -tol ? -1 : 0);
    if (si == 0) continue;
    if (sign != 0 && si != sign) return false;
    sign = si;
  }
  return sign != 0;
}

bool shrinkConvexPolygon(double d, ZYR_GSEC_POLYGON& poly) {
  const auto& v = poly.arVertex;
  const int n = v.GetSize();
  const double side = doubleArea(poly) > 0.0 ? 1.0 : -1.0;  // the inside lies left of a counter-clockwise edge
  std::vector<kpc_vertex> kept = contourPoints(poly), next;
  // Sutherland-Hodgman: keep what lies at least d inside the line of each edge in turn.
  for (int i = 0; i < n && !kept.empty(); ++i) {
    const double ax = v[i].dX, ay = v[i].dY;
    const double ex = v[(i + 1) % n].dX - ax, ey = v[(i + 1) % n].dY - ay;
    const double len = std::hypot(ex, ey);
    if (!(len > 0.0)) continue;
    const double nx = -side * ey / len, ny = side * ex / len;
    auto inside = [&](const kpc_vertex& p) { return (p.x - ax) * nx + (p.y - ay) * ny - d; };
    next.clear();
    const int m = static_cast<int>(kept.size());
    for (int k = 0; k < m; ++k) {
      const kpc_vertex& p = kept[k];
      const kpc_vertex& q = kept[(k + 1) % m];
      const double fp = inside(p), fq = inside(q);
      if (fp >= 0.0) next.push_back(p);
      if ((fp >= 0.0) != (fq >= 0.0)) {
        const double t = fp / (fp - fq);
        next.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
      }
    }
    kept.swap(next);
  }
  // A clip line through a vertex repeats it.
  next.clear();
  for (const kpc_vertex& p : kept)
    if (next.empty() || p.x != next.back().x || p.y != next.back().y) next.push_back(p);
  while (next.size() > 1 && next.front().x == next.back().x && next.front().y == next.back().y) next.pop_back();
  if (next.size() < 3) return false;
  poly.arVertex.SetSize(static_cast<int>(next.size()));
  for (int k = 0; k < static_cast<int>(next.size()); ++k) poly.arVertex[k].Set(next[k].x, next[k].y);
  return true;
}

// What of a simple polygon lies at least d inside every edge: the polygon less a band of width d
// along each edge and the wedge inside each re-entrant vertex. false (region empty) when the
// polygon has no area or an edge of no length, or a re-entrant vertex turns back on itself.
bool bandCutRegion(double d, const ZYR_GSEC_POLYGON& poly, kpc_polygon& region) {
  const auto& v = poly.arVertex;
  const int n = v.GetSize();
  if (n < 3 || !(d > 0.0)) return false;
  const double area2 = doubleArea(poly);
  if (area2 == 0.0) return false;
  const bool bCcw = area2 > 0.0;
  const double side = bCcw ? 1.0 : -1.0;
  // Unit directions and inward normals of the edges.
  std::vector<double> ux(n), uy(n);
  for (int i = 0; i < n; ++i) {
    const double ex = v[(i + 1) % n].dX - v[i].dX, ey = v[(i + 1) % n].dY - v[i].dY;
    const double len = std::hypot(ex, ey);
    if (!(len > 0.0)) return false;
    ux[i] = ex / len;
    uy[i] = ey / len;
  }
  const std::vector<kpc_vertex> pts = contourPoints(poly);
  setContour(pts, region);
  auto cut = [&region](const std::vector<kpc_vertex>& piece) { cutPiece(region, piece); };
  bool bRefused = false;
  for (int i = 0; i < n && !bRefused; ++i) {
    const double nx = -side * uy[i], ny = side * ux[i];
    const kpc_vertex a = {v[i].dX, v[i].dY}, b = {v[(i + 1) % n].dX, v[(i + 1) % n].dY};
    cut({a, b, {b.x + d * nx, b.y + d * ny}, {a.x + d * nx, a.y + d * ny}});
    // The wedge inside a re-entrant vertex at the edge's end, up to the meeting of the two
    // moved lines, which the bands leave.
    const int k = (i + 1) % n;
    const double turn = ux[i] * uy[k] - uy[i] * ux[k];
    if (turn * side >= 0.0) continue;
    const double mx = -side * uy[k], my = side * ux[k];
    const double c = 1.0 + nx * mx + ny * my;
    if (c < 1e-2) {
      bRefused = true;
      break;
    }
    cut({b, {b.x + d * nx, b.y + d * ny}, {b.x + d * (nx + mx) / c, b.y + d * (ny + my) / c}, {b.x + d * mx, b.y + d * my}});
  }
  if (bRefused) {
    kpc_release_polygon(&region);
    return false;
  }
  return true;
}

// What of a closed polygon that crosses itself (read even-odd) lies at least d from every edge:
// the polygon less the rectangle 2d wide about each edge and, about each vertex, a polygon
// holding the circle of radius d. At a re-entrant vertex the corner comes out rounded. false
// (region empty) when the polygon has fewer than three vertices.
bool bufferCutRegion(double d, const ZYR_GSEC_POLYGON& poly, kpc_polygon& region) {
  const auto& v = poly.arVertex;
  const int n = v.GetSize();
  if (n < 3 || !(d > 0.0)) return false;
  const std::vector<kpc_vertex> pts = contourPoints(poly);
  setContour(pts, region);
  auto cut = [&region](const std::vector<kpc_vertex>& piece) { cutPiece(region, piece); };
  const int m = static_cast<int>(std::lround(360.0 / kCircleStep));
  const double step = 8.0 * std::atan(1.0) / m, r = d / std::cos(step / 2.0);  // the circle touches every side
  std::vector<kpc_vertex> circle(m);
  for (int i = 0; i < n; ++i) {
    const kpc_vertex a = pts[i], b = pts[(i + 1) % n];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    if (len > 0.0) {
      const double nx = -(b.y - a.y) / len * d, ny = (b.x - a.x) / len * d;
      cut({{a.x - nx, a.y - ny}, {b.x - nx, b.y - ny}, {b.x + nx, b.y + ny}, {a.x + nx, a.y + ny}});
    }
    for (int k = 0; k < m; ++k) circle[k] = {a.x + r * std::cos(k * step), a.y + r * std::sin(k * step)};
    cut(circle);
  }
  return true;
}

int shrinkSimplePolygon(double d, ZYR_GSEC_POLYGON& poly) {
  kpc_polygon region;
  if (!bandCutRegion(d, poly, region)) return -1;
  const bool bCcw = doubleArea(poly) > 0.0;
  int result = -1;
  int outer = 0, holes = 0, at = -1;
  for (int c = 0; c < region.num_contours; ++c) {
    if (region.contour[c].num_vertices < 3 || !(std::fabs(signedArea(region.contour[c])) > 0.0)) continue;
    if (region.hole[c] != 0) {
      ++holes;
    } else {
      ++outer;
      at = c;
    }
  }
  if (outer == 0 && holes == 0) {
    result = 0;
  } else if (outer == 1 && holes == 0) {
    poly = toPolygon(region.contour[at], bCcw);
    result = 1;
  }
  kpc_release_polygon(&region);
  return result;
}

}  // namespace

bool CZyrBase_SectTool::crossesItself(const ZYR_GSEC_POLYGON& poly) {
  const auto& v = poly.arVertex;
  const int n = v.GetSize();
  if (n < 4) return false;
  // Edges by their smallest x; a pair is tested only while their x ranges overlap.
  struct Edge {
    int i;
    double xmin, xmax, ymin, ymax;
  };
  std::vector<Edge> edges(n);
  for (int i = 0; i < n; ++i) {
    const ZYR_GSEC_VERTEX& a = v[i];
    const ZYR_GSEC_VERTEX& b = v[(i + 1) % n];
    edges[i] = {i, std::min(a.dX, b.dX), std::max(a.dX, b.dX), std::min(a.dY, b.dY), std::max(a.dY, b.dY)};
  }
  std::sort(edges.begin(), edges.end(), [](const Edge& p, const Edge& q) { return p.xmin < q.xmin; });
  for (int p = 0; p < n; ++p) {
    const Edge& e = edges[p];
    for (int q = p + 1; q < n && edges[q].xmin <= e.xmax; ++q) {
      const Edge& f = edges[q];
      if (f.ymin > e.ymax || f.ymax < e.ymin) continue;
      const int gap = std::abs(e.i - f.i);
      if (gap == 1 || gap == n - 1) continue;  // neighbours share a vertex
      if (properlyCross(v[e.i], v[(e.i + 1) % n], v[f.i], v[(f.i + 1) % n])) return true;
    }
  }
  return false;
}

bool CZyrBase_SectTool::comesNearer(const ZYR_GSEC_POLYGON& from, const ZYR_GSEC_POLYGON& moved, double d) {
  const auto& v = from.arVertex;
  const auto& w = moved.arVertex;
  const int n = v.GetSize(), m = w.GetSize();
  // Distance from the point p to the segment a-b.
  const auto toSegment = [](const ZYR_GSEC_VERTEX& p, const ZYR_GSEC_VERTEX& a, const ZYR_GSEC_VERTEX& b) {
    const double ex = b.dX - a.dX, ey = b.dY - a.dY, len2 = ex * ex + ey * ey;
    const double t = len2 > 0.0 ? std::clamp(((p.dX - a.dX) * ex + (p.dY - a.dY) * ey) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.dX - a.dX - t * ex, p.dY - a.dY - t * ey);
  };
  for (int k = 0; k < m; ++k) {
    const ZYR_GSEC_VERTEX &p = w[k], &q = w[(k + 1) % m];
    for (int i = 0; i < n; ++i) {
      const ZYR_GSEC_VERTEX &a = v[i], &b = v[(i + 1) % n];
      if (std::min(a.dX, b.dX) - std::max(p.dX, q.dX) >= d || std::min(p.dX, q.dX) - std::max(a.dX, b.dX) >= d ||
          std::min(a.dY, b.dY) - std::max(p.dY, q.dY) >= d || std::min(p.dY, q.dY) - std::max(a.dY, b.dY) >= d)
        continue;
      // Segments that cross lie 0 apart; else the nearest pair includes an end.
      if (properlyCross(a, b, p, q)) return true;
      if (std::min({toSegment(p, a, b), toSegment(q, a, b), toSegment(a, p, q), toSegment(b, p, q)}) < d) return true;
    }
  }
  return false;
}

int CZyrBase_SectTool::shrinkPolygon(double d, ZYR_GSEC_POLYGON& poly) {
  if (isConvexPolygon(poly)) return shrinkConvexPolygon(d, poly) ? 1 : 0;
  return crossesItself(poly) ? -1 : shrinkSimplePolygon(d, poly);
}

void CZyrBase_SectTool::splitCrossedCore(double s, BarArray& arChain, ZYR_GSEC_POLYGON& core,
                                         PolygonArray& arMorePieces, const ZYR_GSEC_POLYGON* pTie) {
  const bool bCrossed = crossesItself(core);
  if (!bCrossed && !(s < 0.0)) return;
  ZYR_GSEC_POLYGON_EX e;
  bool bFolded = false;
  if (!ArchedCoreOutline(s, arChain, e, &bFolded) || !(bCrossed || bFolded)) return;
  const int m = e.arVertex.GetSize();
  // The offset bar polygon: the outline's corners, without the arches' starts (the bulged
  // vertices) and ends (the vertex after each). The ends lie on the lines of the offset edges
  // but not always between their corners: at an acute corner an arch can begin or end past it,
  // and a polygon through them crossed itself there. Where the corners' polygon crosses itself,
  // or folded onto itself, the offset turned the chain inside out somewhere: an outer chain
  // along both faces of a wall thinner than twice the reduction keeps nothing of that wall, and
  // the region is what lies |s| inside every edge of the chain, in the pieces either side of the
  // wall. A hole's chain is otherwise kept as traced: its crossing is not the arches'.
  ZYR_GSEC_POLYGON offsetTie;
  std::vector<kpc_vertex> pts;
  for (int k = 0; k < m; ++k) {
    if (e.arVertex[k].dBulge != 0.0 || (k > 0 && e.arVertex[k - 1].dBulge != 0.0)) continue;
    ZYR_GSEC_VERTEX corner(e.arVertex[k].dX, e.arVertex[k].dY);
    offsetTie.arVertex.Add(corner);
    pts.push_back({corner.dX, corner.dY});
  }
  ZYR_GSEC_POLYGON centres;
  centres.arVertex.SetSize(arChain.GetSize());
  for (int i = 0; i < arChain.GetSize(); ++i) centres.arVertex[i] = arChain[i].GetVertex();
  kpc_polygon region;
  if (pts.size() >= 3 && !bFolded && !crossesItself(offsetTie)) {
    setContour(pts, region);
  } else if (!(s < 0.0)) {
    return;
  } else if (crossesItself(centres) || !bandCutRegion(-s, centres, region)) {
    // Bar rows closer than the on-edge tolerance (the two faces of a thin leg) are each taken
    // into both faces' edges, and the chain zigzags across the leg and back, crossing itself
    // or turning almost back at its bars. What lies |s| from every edge of it is left of the
    // leg only where the leg is wider than 2|s|. A bar so taken early is missing where it
    // belongs, and the chain can cut across past the tie there: the region is kept |s| inside
    // the tie as well.
    if (!bufferCutRegion(-s, centres, region)) return;
    if (pTie != nullptr) {
      kpc_polygon inTie;
      if (!bandCutRegion(-s, *pTie, inTie)) setContour(contourPoints(*pTie), inTie);  // the tie, where shrinking fails
      kpc_clip_polygons(kpc_op_intersection, &region, &inTie, &region);
      kpc_release_polygon(&inTie);
    }
  }
  const kpc_op op = s > 0.0 ? kpc_op_union : kpc_op_difference;
  // One segment at a time: overlapping segments given together would cancel under even-odd.
  // Each segment reaches back from its chord to the bar line, |s| away from the arc: with the
  // chord along the region's edge the clipper could keep a segment as a hole on that edge. The
  // strip between the chord and the bar line lies outside the offset polygon.
  const double back = std::fabs(s);
  for (int k = 0; k < m; ++k) {
    const double h = e.arVertex[k].dBulge;
    if (h == 0.0) continue;
    ZYR_GSEC_POLYGON_EX arch, arc;
    arch.arVertex.Add(e.arVertex[k]);
    arch.arVertex.Add(e.arVertex[(k + 1) % m]);
    ConvertBulgeToPolyline(arch, arc, 0);
    const int na = arc.arVertex.GetSize();
    if (na < 3) continue;
    const ZYR_GSEC_VERTEX_EX &a = arc.arVertex[0], &b = arc.arVertex[na - 1];
    const double len = std::hypot(b.dX - a.dX, b.dY - a.dY);
    // A positive bulge puts the arc on the right of the chord: the bar line lies on its left.
    const double ux = (b.dX - a.dX) / len, uy = (b.dY - a.dY) / len;
    const double bx = (h > 0.0 ? -uy : uy) * back, by = (h > 0.0 ? ux : -ux) * back;
    pts.resize(na + 2);
    pts[0] = {a.dX + bx, a.dY + by};
    for (int j = 0; j < na; ++j) pts[j + 1] = {arc.arVertex[j].dX, arc.arVertex[j].dY};
    pts[na + 1] = {b.dX + bx, b.dY + by};
    kpc_polygon segment;
    setContour(pts, segment);
    kpc_clip_polygons(op, &region, &segment, &region);
    kpc_release_polygon(&segment);
  }
  const bool bCcw = GetRotationType(centres) == 1;
  // The clipper can leave a sliver of no area where an arch ends on another.
  double xmax, xmin, ymax, ymin;
  offsetTie.GetMaxMin(xmax, xmin, ymax, ymin);
  const double minArea = kSliverShare * (xmax - xmin) * (ymax - ymin);
  PolygonArray arPieces;
  bool bHole = false;
  for (int c = 0; c < region.num_contours; ++c) {
    if (region.contour[c].num_vertices < 3 || !(std::fabs(signedArea(region.contour[c])) > minArea)) continue;
    bHole = bHole || region.hole[c] != 0;
    ZYR_GSEC_POLYGON piece = toPolygon(region.contour[c], bCcw);
    // Where a segment's side meets the chain's edge at the arch's end, the clipper can give
    // that point two or three times a rounding apart, and the outline steps out and back.
    RemoveRedundantVertex(piece);
    arPieces.Add(piece);
  }
  kpc_release_polygon(&region);
  // Segments cut into a simple polygon from its sides leave no hole, nor do segments added to
  // it; should the clipper find one, the outline stays.
  if (bHole) return;
  if (arPieces.GetSize() == 0) {
    core.Initialize();  // arches that leave nothing between them
    return;
  }
  core = arPieces[0];
  for (int k = 1; k < arPieces.GetSize(); ++k) arMorePieces.Add(arPieces[k]);
}

void CZyrBase_SectTool::coverHoleTie(const ZYR_GSEC_POLYGON& tie, const ZYR_GSEC_POLYGON& grown,
                                     ZYR_GSEC_POLYGON& core) {
  if (tie.arVertex.GetSize() < 3 || grown.arVertex.GetSize() < 3 || core.arVertex.GetSize() < 3) return;
  double xmax, xmin, ymax, ymin;
  tie.GetMaxMin(xmax, xmin, ymax, ymin);
  const double minArea = kSliverShare * (xmax - xmin) * (ymax - ymin);
  kpc_polygon left, held;
  setContour(contourPoints(tie), left);
  setContour(contourPoints(core), held);
  kpc_clip_polygons(kpc_op_difference, &left, &held, &left);
  double dLeft = 0.0;
  for (int c = 0; c < left.num_contours; ++c)
    dLeft += (left.hole[c] != 0 ? -1.0 : 1.0) * std::fabs(signedArea(left.contour[c]));
  kpc_release_polygon(&left);
  if (!(dLeft > minArea)) {
    kpc_release_polygon(&held);
    return;
  }
  kpc_polygon ring;
  setContour(contourPoints(grown), ring);
  kpc_clip_polygons(kpc_op_union, &held, &ring, &held);
  kpc_release_polygon(&ring);
  int nPiece = -1, nPieces = 0;
  bool bHole = false;
  for (int c = 0; c < held.num_contours; ++c) {
    if (held.contour[c].num_vertices < 3 || !(std::fabs(signedArea(held.contour[c])) > minArea)) continue;
    bHole = bHole || held.hole[c] != 0;
    nPiece = c;
    ++nPieces;
  }
  if (nPieces == 1 && !bHole) {
    ZYR_GSEC_POLYGON joined = toPolygon(held.contour[nPiece], GetRotationType(core) == 1);
    RemoveRedundantVertex(joined);
    core = joined;
  }
  kpc_release_polygon(&held);
}
