// GClipPolybyVatti: the scan-beam clipper behind point arrays. It holds a subject, a clip and a
// result polygon, runs intersection, union and difference on them, hands the result back as
// point arrays selected by hole flag, and finds the pieces of a line that lie in the subject's
// material. Only x and y of the points are used; points handed out have z = 0.
#pragma once

#include "zyrbase/geometry/GLine3D.h"
#include "zyrbase/geometry/GPoint3D.h"
#include "zyrbase/geometry/QRX_Geom.h"
#include "zyrbase/geometry/kpc_polygon.h"
#include "zyrbase/platform/CArray.h"

class GClipPolybyVatti {
 public:
  GClipPolybyVatti();
  ~GClipPolybyVatti();
  // The adapter owns the arrays of its three polygons.
  GClipPolybyVatti(const GClipPolybyVatti&) = delete;
  GClipPolybyVatti& operator=(const GClipPolybyVatti&) = delete;

  // One subject contour; its hole flag is stored as 1 when nHole is non-zero, else 0. The
  // clipper itself fills by even-odd parity and ignores the flags.
  void AddSubjectContour(CArray<QRX_3dp, QRX_3dp&>& points, int nHole);
  void AddSubjectContour(CArray<GPoint3D, GPoint3D&>& points, int nHole);
  void AddSubjectContour(CArray<GPoint3D, GPoint3D>& points, int nHole);
  // One clip contour, hole flag 0.
  void AddClipContour(CArray<QRX_3dp, QRX_3dp&>& points);
  void AddClipContour(CArray<GPoint3D, GPoint3D&>& points);
  void AddClipContour(CArray<GPoint3D, GPoint3D>& points);

  // Replace the result by subject op clip; subject and clip stay as they are.
  void Intersect();
  void Union();
  void Difference();

  // Indices of the result contours whose hole flag is nHole (0 or 1; any other value selects
  // none), in result order; answers their number.
  int GetResultContourIndices(int nHole, CArray<int, int>& indices);
  // Result contour nIndex as (x, y, 0) points: 1, or 0 with the array untouched for an index
  // outside the result.
  int GetResultContour(int nIndex, CArray<QRX_3dp, QRX_3dp&>& points);
  int GetResultContour(int nIndex, CArray<GPoint3D, GPoint3D&>& points);
  int GetResultContour(int nIndex, CArray<GPoint3D, GPoint3D>& points);

  void FreeSubjectPolygon();
  void FreeClipPolygon();
  void FreeResultPolygon();
  void FreeAllPolygons();  // subject, clip, result

  // The pieces of the line that lie in the subject's material (inside an outer contour and in
  // no hole), in ascending x (ascending y for a line steeper than 45 degrees), each running
  // from its smaller to its greater coordinate. A piece is split wherever the supporting line
  // of any contour edge crosses the line. false for an empty subject or a subject contour of
  // fewer than 3 vertices.
  bool GetCuttingEdges(CArray<CuttingEdge, CuttingEdge&>& edges, const GLine3D& line);

  // Distance in x and y from point to the segment p1-p2 when the foot of the perpendicular
  // lies strictly between the ends (true); false otherwise, with the distance to p1 written
  // only for a segment of equal ends.
  bool GetDistanceToSegment(const GPoint3D& p1, const GPoint3D& p2, const GPoint3D& point,
                            double& distance);

  // Sort callbacks on two GPoint3D addresses: ascending, equal within 1e-9 (IsEqualDouble).
  static int ComparePointZ(const void* a, const void* b);

 protected:
  // Angle-sum containment test of a contour of at least 3 vertices. A point outside the
  // contour's box (by more than the zero tolerance) answers false and leaves *pOnEdge alone;
  // otherwise *pOnEdge is rewritten and set when the point lies on an edge, within the zero
  // tolerance (which then answers false).
  bool PointInPolygon(const kpc_vertex_list* pContour, GPoint3D point, bool* pOnEdge);
  // Meeting point of the unbounded lines through the two segments (x and y); false and
  // (0, 0, 0) for parallel lines.
  bool GetLineIntersection(const GLine3D& line1, const GLine3D& line2, GPoint3D& point);
  static int ComparePointX(const void* a, const void* b);
  static int ComparePointY(const void* a, const void* b);

 public:
  kpc_polygon m_SubjectPolygon;
  kpc_polygon m_ClipPolygon;
  kpc_polygon m_ResultPolygon;
};
