// The clipper adapter: point arrays in and out of the scan-beam clipper, and the pieces of a
// cutting line inside the subject's material.
#include "zyrbase/polygon/GClipPolybyVatti.h"

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "zyrbase/geometry/GVector.h"
#include "zyrbase/polygon/kpc_clip.h"

namespace {

// Appends one contour built from the x and y of the points; the clipper copies it.
template <class Points, class GetXY>
void appendContour(kpc_polygon* polygon, Points& points, int nHole, GetXY getXY) {
  const int n = points.GetSize();
  std::vector<kpc_vertex> vertices(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) getXY(points[i], vertices[static_cast<size_t>(i)]);
  kpc_vertex_list contour;
  contour.num_vertices = n;
  contour.vertex = n > 0 ? vertices.data() : nullptr;
  kpc_append_contour(polygon, &contour, nHole);
}

void fromQrx(QRX_3dp& p, kpc_vertex& v) {
  v.x = p.m_x;
  v.y = p.m_y;
}

void fromPoint(const GPoint3D& p, kpc_vertex& v) {
  v.x = p.x;
  v.y = p.y;
}

// Copies result contour nIndex into the array through setXY(point, x, y).
template <class Points, class SetXY>
int copyContour(const kpc_polygon& result, int nIndex, Points& points, SetXY setXY) {
  if (nIndex < 0 || nIndex > result.num_contours - 1) return 0;
  const kpc_vertex_list& contour = result.contour[nIndex];
  points.RemoveAll();
  points.SetSize(contour.num_vertices);
  for (int i = 0; i < contour.num_vertices; ++i) setXY(points[i], contour.vertex[i].x, contour.vertex[i].y);
  return 1;
}

int compareCoordinate(double a, double b) {
  if (IsEqualDouble(a, b)) return 0;
  return b > a ? -1 : 1;
}

const GPoint3D& pointAt(const void* p) { return **static_cast<const GPoint3D* const*>(p); }

}  // namespace

GClipPolybyVatti::GClipPolybyVatti() = default;

GClipPolybyVatti::~GClipPolybyVatti() { FreeAllPolygons(); }

void GClipPolybyVatti::AddSubjectContour(CArray<QRX_3dp, QRX_3dp&>& points, int nHole) {
  appendContour(&m_SubjectPolygon, points, nHole != 0 ? 1 : 0, fromQrx);
}

void GClipPolybyVatti::AddSubjectContour(CArray<GPoint3D, GPoint3D&>& points, int nHole) {
  appendContour(&m_SubjectPolygon, points, nHole != 0 ? 1 : 0, fromPoint);
}

void GClipPolybyVatti::AddSubjectContour(CArray<GPoint3D, GPoint3D>& points, int nHole) {
  appendContour(&m_SubjectPolygon, points, nHole != 0 ? 1 : 0, fromPoint);
}

void GClipPolybyVatti::AddClipContour(CArray<QRX_3dp, QRX_3dp&>& points) {
  appendContour(&m_ClipPolygon, points, 0, fromQrx);
}

void GClipPolybyVatti::AddClipContour(CArray<GPoint3D, GPoint3D&>& points) {
  appendContour(&m_ClipPolygon, points, 0, fromPoint);
}

void GClipPolybyVatti::AddClipContour(CArray<GPoint3D, GPoint3D>& points) {
  appendContour(&m_ClipPolygon, points, 0, fromPoint);
}

void GClipPolybyVatti::Intersect() {
  FreeResultPolygon();
  kpc_clip_polygons(kpc_op_intersection, &m_SubjectPolygon, &m_ClipPolygon, &m_ResultPolygon);
}

void GClipPolybyVatti::Union() {
  FreeResultPolygon();
  kpc_clip_polygons(kpc_op_union, &m_SubjectPolygon, &m_ClipPolygon, &m_ResultPolygon);
}

void GClipPolybyVatti::Difference() {
  FreeResultPolygon();
  kpc_clip_polygons(kpc_op_difference, &m_SubjectPolygon, &m_ClipPolygon, &m_ResultPolygon);
}

int GClipPolybyVatti::GetResultContourIndices(int nHole, CArray<int, int>& indices) {
  indices.RemoveAll();
  if (nHole != 0 && nHole != 1) return 0;
  for (int i = 0; i < m_ResultPolygon.num_contours; ++i) {
    const int flag = m_ResultPolygon.hole[i];
    if ((nHole == 1 && flag == 1) || (nHole == 0 && flag == 0)) indices.Add(i);
  }
  return indices.GetSize();
}

int GClipPolybyVatti::GetResultContour(int nIndex, CArray<QRX_3dp, QRX_3dp&>& points) {
  return copyContour(m_ResultPolygon, nIndex, points, [](QRX_3dp& p, double x, double y) { p.Set(x, y, 0.0); });
}

int GClipPolybyVatti::GetResultContour(int nIndex, CArray<GPoint3D, GPoint3D&>& points) {
  return copyContour(m_ResultPolygon, nIndex, points, [](GPoint3D& p, double x, double y) { p.Set(x, y, 0.0); });
}

int GClipPolybyVatti::GetResultContour(int nIndex, CArray<GPoint3D, GPoint3D>& points) {
  return copyContour(m_ResultPolygon, nIndex, points, [](GPoint3D& p, double x, double y) { p.Set(x, y, 0.0); });
}

void GClipPolybyVatti::FreeSubjectPolygon() { kpc_release_polygon(&m_SubjectPolygon); }
void GClipPolybyVatti::FreeClipPolygon() { kpc_release_polygon(&m_ClipPolygon); }
void GClipPolybyVatti::FreeResultPolygon() { kpc_release_polygon(&m_ResultPolygon); }

void GClipPolybyVatti::FreeAllPolygons() {
  FreeSubjectPolygon();
  FreeClipPolygon();
  FreeResultPolygon();
}

int GClipPolybyVatti::ComparePointX(const void* a, const void* b) {
  return compareCoordinate(static_cast<const GPoint3D*>(a)->x, static_cast<const GPoint3D*>(b)->x);
}

int GClipPolybyVatti::ComparePointY(const void* a, const void* b) {
  return compareCoordinate(static_cast<const GPoint3D*>(a)->y, static_cast<const GPoint3D*>(b)->y);
}

int GClipPolybyVatti::ComparePointZ(const void* a, const void* b) {
  return compareCoordinate(static_cast<const GPoint3D*>(a)->z, static_cast<const GPoint3D*>(b)->z);
}

bool GClipPolybyVatti::GetLineIntersection(const GLine3D& line1, const GLine3D& line2, GPoint3D& point) {
  const double d1x = line1.p2.x - line1.p1.x, d1y = line1.p2.y - line1.p1.y;
  const double d2x = line2.p2.x - line2.p1.x, d2y = line2.p2.y - line2.p1.y;
  const double den = d2x * d1y - d1x * d2y;
  // den is the product of the two lengths and the sine between the lines: the zero tolerance
  // on it alone is an area, which in a small model (a 10 mm part in metres) takes lines some
  // 1e-6 apart in angle for parallel and drops their crossing. Lines are parallel only when
  // the sine is within the tolerance too; for lengths whose product is 1 or more that holds
  // whenever den is.
  const double lengths = std::hypot(d1x, d1y) * std::hypot(d2x, d2y);
  if ((IsZero(den) || IsZero(-den)) && (lengths == 0.0 || IsZero(den / lengths))) {
    point.Set(0.0, 0.0, 0.0);
    return false;
  }
  const GPoint3D& P1 = line1.p1;
  const GPoint3D& P3 = line2.p1;
  // Taken on the offset between the two start points: products of the directions with
  // absolute coordinates cancel away the digits of a shallow crossing far from the origin.
  const double t = (d2x * (P3.y - P1.y) - d2y * (P3.x - P1.x)) / den;
  point.Set(P1.x + d1x * t, P1.y + d1y * t, 0.0);
  return true;
}

namespace {

struct ContourBox {
  double xmin, xmax, ymin, ymax;
};

ContourBox boxOf(const kpc_vertex_list* pContour) {
  ContourBox b{pContour->vertex[0].x, pContour->vertex[0].x, pContour->vertex[0].y, pContour->vertex[0].y};
  for (int i = 1; i < pContour->num_vertices; ++i) {
    b.xmin = std::fmin(b.xmin, pContour->vertex[i].x);
    b.xmax = std::fmax(b.xmax, pContour->vertex[i].x);
    b.ymin = std::fmin(b.ymin, pContour->vertex[i].y);
    b.ymax = std::fmax(b.ymax, pContour->vertex[i].y);
  }
  return b;
}

// PointInPolygon for a contour of 3 or more vertices whose box is given.
bool pointInContour(const kpc_vertex_list* pContour, const ContourBox& box, const GPoint3D& point, bool* pOnEdge) {
  const int n = pContour->num_vertices;
  // The box takes in points within the zero tolerance of it, as the angle test below takes in
  // points that close to an edge: a point a rounding error outside a hole's side is on that
  // side, as one a rounding error inside is.
  auto beyond = [](double lo, double v, double hi) { return (v < lo && !IsZero(lo - v)) || (v > hi && !IsZero(v - hi)); };
  if (beyond(box.xmin, point.x, box.xmax) || beyond(box.ymin, point.y, box.ymax)) return false;

  *pOnEdge = false;
  // Vectors from the point to the vertices; a vertex within the zero tolerance is the point
  // itself (as the cutting edges treat points that close as one) and keeps a zero vector
  // instead of a direction from rounding.
  std::vector<GVector> toVertex(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    GVector& v = toVertex[static_cast<size_t>(i)];
    v.Set(pContour->vertex[i].x - point.x, pContour->vertex[i].y - point.y, 0.0);
    if (IsZero(v.GetLength())) v.Set(0.0, 0.0, 0.0);
  }
  // The signed angles subtended by the edges add up to a full turn for an inside point and to
  // nothing for an outside one; an edge seen under a straight angle passes through the point.
  // The angle comes from both its sine and its cosine: from the cosine alone (acos near -1) a
  // point a rounding error off an edge is seen some 1e-8 short of a straight angle, misses
  // the on-edge test and counts as inside or outside by chance. An edge that passes within
  // the zero tolerance of the point is taken as through it too (near a vertex, or far from
  // the origin, a rounding error off the edge is more than 1e-9 of angle).
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    const GVector& ri = toVertex[static_cast<size_t>(i)];
    const GVector& rj = toVertex[static_cast<size_t>((i + 1) % n)];
    const double li = ri.GetLength(), lj = rj.GetLength();
    if (li == 0.0 || lj == 0.0) continue;
    const double cross = ri.CrossProduct(rj).z;
    const double dot = ri.DotProduct(rj);
    double angle = std::atan2(std::fabs(cross), dot);
    if (IsZero(angle)) continue;
    const double edge = std::hypot(rj.x - ri.x, rj.y - ri.y);
    if (IsEqualDouble(angle, 3.141592653589793) || (dot < 0.0 && IsZero(std::fabs(cross) / edge))) {
      *pOnEdge = true;
      continue;
    }
    if (cross < 0.0) angle = -angle;
    sum += angle;
  }
  return std::fabs(std::fabs(sum) - 6.283185307179586) <= 1e-4;
}

}  // namespace

bool GClipPolybyVatti::PointInPolygon(const kpc_vertex_list* pContour, GPoint3D point, bool* pOnEdge) {
  if (pContour->num_vertices < 3) return false;
  return pointInContour(pContour, boxOf(pContour), point, pOnEdge);
}

bool GClipPolybyVatti::GetCuttingEdges(CArray<CuttingEdge, CuttingEdge&>& edges, const GLine3D& line) {
  if (m_SubjectPolygon.num_contours == 0) return false;
  edges.RemoveAll();
  // Each contour's box is taken once here, not by every one of the tests of the midpoints below.
  std::vector<std::pair<const kpc_vertex_list*, ContourBox>> outers;
  std::vector<std::pair<const kpc_vertex_list*, ContourBox>> holes;
  for (int c = 0; c < m_SubjectPolygon.num_contours; ++c) {
    const kpc_vertex_list* contour = &m_SubjectPolygon.contour[c];
    if (contour->num_vertices < 3) return false;
    (m_SubjectPolygon.hole[c] == 0 ? outers : holes).emplace_back(contour, boxOf(contour));
  }

  // Every place where an edge's supporting line crosses the cutting line may start or end a
  // piece; the pieces between consecutive places are then tested by their midpoints.
  std::vector<GPoint3D> points;
  points.push_back(line.p1);
  for (int c = 0; c < m_SubjectPolygon.num_contours; ++c) {
    const kpc_vertex_list& contour = m_SubjectPolygon.contour[c];
    for (int i = 0; i < contour.num_vertices; ++i) {
      const kpc_vertex& a = contour.vertex[i];
      const kpc_vertex& b = contour.vertex[(i + 1) % contour.num_vertices];
      GPoint3D hit;
      if (GetLineIntersection(line, GLine3D(GPoint3D(a.x, a.y, 0.0), GPoint3D(b.x, b.y, 0.0)), hit)) {
        points.push_back(hit);
      }
    }
  }
  points.push_back(line.p2);

  // Sorted through an array of addresses: the points themselves are not plain bytes.
  std::vector<const GPoint3D*> order(points.size());
  for (size_t i = 0; i < points.size(); ++i) order[i] = &points[i];
  const bool byX = std::fabs(line.p1.y - line.p2.y) <= std::fabs(line.p1.x - line.p2.x);
  if (byX) {
    std::qsort(order.data(), order.size(), sizeof(const GPoint3D*),
               [](const void* a, const void* b) { return ComparePointX(&pointAt(a), &pointAt(b)); });
  } else {
    std::qsort(order.data(), order.size(), sizeof(const GPoint3D*),
               [](const void* a, const void* b) { return ComparePointY(&pointAt(a), &pointAt(b)); });
  }

  for (size_t k = 0; k + 1 < order.size(); ++k) {
    const GPoint3D& a = *order[k];
    const GPoint3D& b = *order[k + 1];
    if (a == b) continue;
    const GPoint3D mid((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, 0.0);
    for (const auto& outer : outers) {
      bool onOuterEdge = false;
      bool onHoleEdge = false;
      if (!pointInContour(outer.first, outer.second, mid, &onOuterEdge)) continue;
      if (onOuterEdge) break;
      bool inHole = false;
      for (const auto& hole : holes) {
        if (pointInContour(hole.first, hole.second, mid, &onHoleEdge) || onHoleEdge) {
          inHole = true;
          break;
        }
      }
      if (inHole) continue;
      CuttingEdge edge;
      edge.p1 = a;
      edge.p2 = b;
      if (edge.IsValid()) edges.Add(edge);
    }
  }
  return true;
}

bool GClipPolybyVatti::GetDistanceToSegment(const GPoint3D& p1, const GPoint3D& p2, const GPoint3D& point,
                                            double& distance) {
  if (p1 == p2) {
    distance = std::hypot(point.x - p1.x, point.y - p1.y);
    return false;
  }
  // The line a x + b y + c = 0 through both ends and the perpendicular through the point,
  // both evaluated on offsets from the point: with absolute coordinates the constant c is a
  // product of coordinates, whose rounding far from the origin is larger than the distance.
  const double a = p2.y - p1.y;
  const double b = p1.x - p2.x;
  const double dx1 = p1.x - point.x, dy1 = p1.y - point.y;
  const double dx2 = p2.x - point.x, dy2 = p2.y - point.y;
  // The perpendicular's sign at the two ends tells on which side of the foot each end lies.
  const double s1 = b * dx1 - a * dy1;
  const double s2 = b * dx2 - a * dy2;
  if (s1 * s2 >= 0.0) return false;
  const double e = a * dx1 + b * dy1;
  distance = std::sqrt(e * e / (a * a + b * b));
  return true;
}
