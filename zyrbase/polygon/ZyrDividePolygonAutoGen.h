// CZyrDividePolygonAutoGen: spreads a number of divisions over the edges of a closed polygon,
// one at a time to the edge whose segments are currently the longest, and recognises a
// polygon that approximates a circle so that it can be divided evenly by angle instead.
#pragma once

#include "zyrbase/geometry/UserDefType.h"
#include "zyrbase/platform/CArray.h"
#include "zyrbase/platform/Export.h"

// One edge and the number of segments it is cut into.
struct ZYRBASE_API T_DIV_LEN_OBJ {
  int nIndex;      // edge index in the polygon; -1 in a fresh record
  double dLength;  // edge length
  int nDivNum;     // segments, at least 1

  T_DIV_LEN_OBJ();
  void Initialize();
  // Length of one segment (0 for an edge of no length, with a debug assertion).
  double GetDivLen() const;
  int GetDivNum() const;
  void IncDivNum();
  void SetDivNum(int nNum);
};

class ZYRBASE_API CZyrDividePolygonAutoGen {
 public:
  CZyrDividePolygonAutoGen();
  virtual ~CZyrDividePolygonAutoGen();

  // Back to the new state: no polygon, no circle.
  void Initialize();
  // Replaces the polygon and gives every edge one segment. An empty polygon is refused (debug
  // assertion): the object is left without a polygon.
  void SetPolygon(const CArray<T_POINT2D>& poly);

  // Adds nDiv divisions, each to the edge with the longest current segment; aDivNum receives
  // the segment count of every edge in polygon order. A later call continues from the counts
  // this one leaves. 0 (aDivNum empty) for nDiv < 1, without a polygon, for an edge whose
  // length is not finite, or when the counts would sum past the int range.
  int DivideEdge(long long nDiv, CArray<int>& aDivNum);

  // 1 when the closed polygon has at least 13 edges of nearly equal length (within 1/20 of the
  // shortest) and its vertices lie within the same margin of one radius; the centre is kept.
  // 0 for a polygon with a vertex that is not finite.
  int CheckCircleType(const CArray<T_POINT2D>& poly);
  // Centre of the circle through three points; 0 (centre untouched) when they are collinear
  // or one is not finite.
  int CalcCircleCenterFrom3P(const T_POINT2D& p1, const T_POINT2D& p2, const T_POINT2D& p3, T_POINT2D& center);
  // nPoints points evenly spaced on the recognised circle (radius to the polygon's vertex 0),
  // the first one step counter-clockwise from the top point, the last on the top point.
  // 0 (aPoints empty) without a recognised circle or polygon, or for a negative count.
  int DivideEdge_forCircle(long long nPoints, int nUnused, CArray<T_POINT2D>& aPoints);

  static double NormSquare(const double v[3]);
  static double VectorDot(const double a[3], const double b[3]);

 private:
  void InitData(CArray<T_POINT2D>& poly);

 public:
  int m_bInitData;
  CArray<T_POINT2D> m_aPolygon;
  CArray<T_DIV_LEN_OBJ> m_aLenObj;
  int m_bCircle;
  T_POINT2D m_ptCenter;
};
