// CPolyMaker: one planar region (an outer polygon and any number of holes) cut by a directed
// line, sliced into strips between consecutive lines, combined with cutting polygons, or
// offset inward. Polygons are open vertex lists, closed implicitly. The cutting operations use
// x and y only and give points with z = 0.
#pragma once

#include "zyrbase/geometry/QRX_Geom.h"
#include "zyrbase/platform/CArray.h"
#include "zyrbase/platform/Export.h"

class ZYRBASE_API CPolyMaker {
 public:
  typedef CArray<QRX_3dp, QRX_3dp&> PointArray;
  typedef CArray<PointArray*, PointArray*> PolygonList;

  CPolyMaker();
  virtual ~CPolyMaker();
  // The cutter owns the polygons of its lists.
  CPolyMaker(const CPolyMaker&) = delete;
  CPolyMaker& operator=(const CPolyMaker&) = delete;

  // ---- Input ----
  void SetOutterPoly(CArray<QRX_3dp, QRX_3dp&>& poly);
  void AddInnerPoly(CArray<QRX_3dp, QRX_3dp&>& poly);
  void SetCuttingLine(QRX_3dp& first, QRX_3dp& second);
  // Replaces every cutting polygon by the strips between consecutive lines: strip i runs
  // start i, end i, end i + 1, start i + 1 and goes to the even group (i even) or the odd one.
  void SetSlicingLines(CArray<QRX_Line3d, QRX_Line3d&>& lines);
  void AddCuttingPoly(CArray<QRX_3dp, QRX_3dp&>& poly);

  // ---- Operations: 1 done, 0 refused (outer polygon of fewer than 3 vertices, ...) ----
  // Each first empties the results. Inner polygons of fewer than 3 vertices are skipped.
  // Keeps the part of the region on the left of the cutting line (seen from its first point
  // to its second) and stores the pieces of the line inside the material as cutting edges.
  // 0 also for a cutting line of fewer than 2 points or of two coincident points.
  int MakeResult();
  // The pieces of the region inside the strips: first those of the even group, then those of
  // the odd group, each group in the clipper's order.
  int MakeSlicedPolygons();
  // The same pieces strip by strip: strips 0, 2, 4, ... then 1, 3, 5, ...
  int MakeSlicedPolygons2();
  // Region intersected with, minus, or united with the cutting polygons (odd strips unused).
  int MakeCuttingResult_Intersect();
  int MakeCuttingResult_Extract();
  int MakeCuttingResult_Merge();

  // ---- Output ----
  int GetResultPolyCount();
  int GetResultHolePolyCount();
  int GetCuttingEdgeCount();
  int GetInnerPolyCount();
  // 1 and a copy of the stored polygon; 0 with the array untouched for an index out of range.
  int GetResultPoly(int nIndex, CArray<QRX_3dp, QRX_3dp&>& poly);
  int GetResultHolePoly(int nIndex, CArray<QRX_3dp, QRX_3dp&>& poly);
  int GetCuttingEdge(int nIndex, QRX_3dp& start, QRX_3dp& end);
  void GetOutterPoly(CArray<QRX_3dp, QRX_3dp&>& poly);
  // A debug assertion, and the array untouched, for an index out of range.
  void GetInnerPoly(int nIndex, CArray<QRX_3dp, QRX_3dp&>& poly);
  // Box of x and y over the outer and every inner polygon (z = 0); 0 for an empty outer polygon.
  int GetBoundingBox(QRX_3dp& minPt, QRX_3dp& maxPt);

  // ---- Removers ----
  void RemoveAllOutterPoly();
  void RemoveAllInnerPolys();
  void RemoveAllResult();
  void RemoveAllCutPolys();
  void ResetAll();

 protected:
  // Mode 1 intersection, 2 difference, 3 union; any other mode gives an empty result.
  int _MakeCuttingResult(int nMode);
  // Moves every edge of the source inward by dDist (dDist times the perimeter when bRatio);
  // the destination is replaced only on success. The offset operation's answer.
  int PolygonShrink(CArray<QRX_3dp, QRX_3dp&>& src, CArray<QRX_3dp, QRX_3dp&>& dst, double dDist, int bRatio);

 public:
  PointArray m_arOutterPoly;
  PolygonList m_arInnerPolys;
  PointArray m_arCuttingLine;
  PolygonList m_arResultPolys;
  PolygonList m_arResultHolePolys;
  CArray<QRX_Line3d, QRX_Line3d&> m_arCuttingEdges;
  PolygonList m_arCutPolys;
  PolygonList m_arOddCutPolys;
};
