// The polygon cutter and slicer: builds the clipper adapter's subject from the region, hands
// it the cutting rectangle, strips or polygons, and stores what comes back.
#include "zyrbase/polygon/PolyMaker.h"

#include <cmath>
#include <memory>

#include "zyrbase/geometry/GGeometryEngine.h"
#include "zyrbase/geometry/GLine3D.h"
#include "zyrbase/geometry/GPoint3D.h"
#include "zyrbase/geometry/GVector.h"
#include "zyrbase/polygon/GClipPolybyVatti.h"
#include "zyrbase/platform/ZyrAssert.h"

namespace {

// Appends a new array to the list, which then owns it (released when the list cannot grow).
void addOwned(CPolyMaker::PolygonList& list, std::unique_ptr<CPolyMaker::PointArray> poly) {
  // The list stores the raw pointer before the unique_ptr gives it up, so an exception from Add
  // still leaves one owner to free the array.
  list.Add(poly.get());
  poly.release();
}

// The lists hold raw pointers, and each array must be deleted before RemoveAll drops the only
// pointer to it.
void deleteAll(CPolyMaker::PolygonList& list) {
  for (int i = 0; i < list.GetSize(); ++i) delete list[i];
  list.RemoveAll();
}

// A bad index answers 0 and leaves poly as it was. On success poly is emptied before the copy, so
// it must not be the stored array itself.
int copyStored(const CPolyMaker::PolygonList& list, int nIndex, CPolyMaker::PointArray& poly) {
  if (nIndex < 0 || nIndex >= list.GetSize()) return 0;
  poly.RemoveAll();
  poly.Copy(*list[nIndex]);
  return 1;
}

}  // namespace

CPolyMaker::CPolyMaker() = default;

// The polygon lists own their arrays through raw pointers, so they have to be freed here
// explicitly.
CPolyMaker::~CPolyMaker() { ResetAll(); }

// ---- Input ----

void CPolyMaker::SetOutterPoly(CArray<QRX_3dp, QRX_3dp&>& poly) { m_arOutterPoly.Copy(poly); }

// Stores a copy, so the caller keeps its own array. A hole of any size is accepted and counted
// here; buildSubject later passes over those with fewer than 3 vertices.
void CPolyMaker::AddInnerPoly(CArray<QRX_3dp, QRX_3dp&>& poly) {
  addOwned(m_arInnerPolys, std::make_unique<PointArray>(poly));
}

// The order of the two points matters: MakeResult keeps the part of the region to the left when
// looking from first to second.
void CPolyMaker::SetCuttingLine(QRX_3dp& first, QRX_3dp& second) {
  // Copied before the line is emptied: the points may be the stored line's own.
  QRX_3dp start = first, end = second;
  m_arCuttingLine.RemoveAll();
  m_arCuttingLine.Add(start);
  m_arCuttingLine.Add(end);
}

// Turns n lines into n - 1 strips, each between two consecutive lines; fewer than two lines give
// none. Cutting polygons added earlier are dropped as well. Four lines give strips 0, 1 and 2:
// strips 0 and 2 go to m_arCutPolys, strip 1 to m_arOddCutPolys.
void CPolyMaker::SetSlicingLines(CArray<QRX_Line3d, QRX_Line3d&>& lines) {
  RemoveAllCutPolys();
  for (int i = 0; i + 1 < lines.GetSize(); ++i) {
    auto strip = std::make_unique<PointArray>();
    // The second line is walked backwards, p2 before p1, so that the four corners go round the
    // strip. This needs neighbouring lines to run the same way; with opposite directions the
    // outline would cross itself.
    strip->Add(lines[i].p1);
    strip->Add(lines[i].p2);
    strip->Add(lines[i + 1].p2);
    strip->Add(lines[i + 1].p1);
    addOwned(i % 2 == 0 ? m_arCutPolys : m_arOddCutPolys, std::move(strip));
  }
}

// Added polygons share the list of the even strips, the only list _MakeCuttingResult reads.
void CPolyMaker::AddCuttingPoly(CArray<QRX_3dp, QRX_3dp&>& poly) {
  addOwned(m_arCutPolys, std::make_unique<PointArray>(poly));
}

// ---- Shared steps of the operations ----

namespace {

// The region as the adapter's subject: the outer polygon, then every hole of 3 or more vertices.
void buildSubject(CPolyMaker& maker, GClipPolybyVatti& clipper) {
  clipper.AddSubjectContour(maker.m_arOutterPoly, 0);
  for (int i = 0; i < maker.m_arInnerPolys.GetSize(); ++i) {
    // A shorter hole would make GetCuttingEdges refuse the whole subject.
    if (maker.m_arInnerPolys[i]->GetSize() >= 3) clipper.AddSubjectContour(*maker.m_arInnerPolys[i], 1);
  }
}

// Appends the adapter's outer result contours, then its holes, to the result lists.
void collectResults(CPolyMaker& maker, GClipPolybyVatti& clipper) {
  // Results are appended and nothing is cleared here, so an operation calls RemoveAllResult once
  // at its start and may then collect several times.
  CArray<int, int> indices;
  for (int hole = 0; hole <= 1; ++hole) {
    CPolyMaker::PolygonList& list = hole == 0 ? maker.m_arResultPolys : maker.m_arResultHolePolys;
    clipper.GetResultContourIndices(hole, indices);
    for (int k = 0; k < indices.GetSize(); ++k) {
      auto poly = std::make_unique<CPolyMaker::PointArray>();
      clipper.GetResultContour(indices[k], *poly);
      addOwned(list, std::move(poly));
    }
  }
}

void addClipContours(CPolyMaker::PolygonList& list, GClipPolybyVatti& clipper) {
  for (int i = 0; i < list.GetSize(); ++i) clipper.AddClipContour(*list[i]);
}

}  // namespace

// ---- Operations ----

int CPolyMaker::MakeResult() {
  // Cleared before the checks, so a refused call leaves no results of an earlier one behind.
  RemoveAllResult();
  if (m_arOutterPoly.GetSize() < 3 || m_arCuttingLine.GetSize() < 2) return 0;

  GPoint3D p1(m_arCuttingLine[0].m_x, m_arCuttingLine[0].m_y, 0.0);
  GPoint3D p2(m_arCuttingLine[1].m_x, m_arCuttingLine[1].m_y, 0.0);
  // Two coincident points give no direction and no side: nothing can be cut.
  if (p1.x == p2.x && p1.y == p2.y) return 0;

  GClipPolybyVatti clipper;
  buildSubject(*this, clipper);

  // The outer polygon has at least 3 points here, so the box is always filled in; d is its
  // diagonal.
  QRX_3dp boxMin, boxMax;
  GetBoundingBox(boxMin, boxMax);
  const double d = std::hypot(boxMax.m_x - boxMin.m_x, boxMax.m_y - boxMin.m_y);

  GVector along(p1, p2);
  along.Normalize();
  // The z axis crossed with the direction turns it a quarter turn counter-clockwise: (1, 0) gives
  // (0, 1).
  const GVector left = GVector(0.0, 0.0, 1.0).CrossProduct(along);

  // Lengthened by d at both ends and reaching 2d to the left, the rectangle takes in the
  // part of the region left of the line whenever the given points lie near the region. For
  // points further off, the rectangle is stretched until it takes in the region's box, so
  // that the line cuts the region along its whole length, wherever the points were taken.
  const double length = std::hypot(p2.x - p1.x, p2.y - p1.y);
  // For a box from (0, 0) to (3, 4), d is 5. A line from (100, 0) to (101, 0) sees the corners at
  // t from -100 to -97, so before grows to 105 and the start moves to x = -5, while beyond stays 5
  // and reach stays 10.
  double before = d, beyond = d, reach = 2.0 * d;
  {
    double tmin = 0.0, tmax = 0.0, hmax = 0.0;
    const double xs[2] = {boxMin.m_x, boxMax.m_x}, ys[2] = {boxMin.m_y, boxMax.m_y};
    for (int i = 0; i < 4; ++i) {
      const double cx = xs[i % 2] - p1.x, cy = ys[i / 2] - p1.y;
      // Here t is the corner's distance along the line from p1 and h its distance to the left;
      // both can be negative.
      const double t = cx * along.x + cy * along.y;
      const double h = cx * left.x + cy * left.y;
      // The first corner seeds the extremes, since all four may lie on one side of p1 and a start
      // at 0 would then be wrong.
      tmin = i == 0 ? t : std::fmin(tmin, t);
      tmax = i == 0 ? t : std::fmax(tmax, t);
      hmax = i == 0 ? h : std::fmax(hmax, h);
    }
    if (-tmin > before) before = -tmin + d;
    // Since t counts from p1, the line's own length is taken off to get the overhang past p2.
    if (tmax - length > beyond) beyond = tmax - length + d;
    if (hmax > reach) reach = hmax + d;
  }
  p1 = GPoint3D(p1.x - before * along.x, p1.y - before * along.y, 0.0);
  p2 = GPoint3D(p2.x + beyond * along.x, p2.y + beyond * along.y, 0.0);
  CArray<GPoint3D, GPoint3D&> rect;
  rect.Add(p1);
  rect.Add(p2);
  // The far corners build on the already lengthened ends, so this must follow the two moves above.
  GPoint3D p3(p2.x + reach * left.x, p2.y + reach * left.y, 0.0);
  GPoint3D p4(p1.x + reach * left.x, p1.y + reach * left.y, 0.0);
  rect.Add(p3);
  rect.Add(p4);
  clipper.AddClipContour(rect);
  clipper.Intersect();
  collectResults(*this, clipper);

  CArray<CuttingEdge, CuttingEdge&> edges;
  if (!clipper.GetCuttingEdges(edges, GLine3D(p1, p2))) return 0;
  // Edges keep the adapter's order, ascending x or, on a steep line, ascending y, so they may run
  // against the direction of the cutting line.
  for (int i = 0; i < edges.GetSize(); ++i) {
    QRX_Line3d edge;
    edge.p1.Set(edges[i].p1.x, edges[i].p1.y, 0.0);
    edge.p2.Set(edges[i].p2.x, edges[i].p2.y, 0.0);
    m_arCuttingEdges.Add(edge);
  }
  return 1;
}

int CPolyMaker::MakeSlicedPolygons() {
  RemoveAllResult();
  if (m_arOutterPoly.GetSize() < 3) return 0;
  // Neighbouring strips share a side; two clippers keep them out of the same clip polygon. Results
  // of the even strips come first in the lists, then those of the odd ones.
  GClipPolybyVatti even, odd;
  buildSubject(*this, even);
  buildSubject(*this, odd);

  // Strips of one group never touch, so all of them go into one clip at once.
  addClipContours(m_arCutPolys, even);
  even.Intersect();
  collectResults(*this, even);
  addClipContours(m_arOddCutPolys, odd);
  odd.Intersect();
  collectResults(*this, odd);
  return 1;
}

// Clips one strip at a time, unlike MakeSlicedPolygons, so the pieces are stored strip by strip:
// for strips 0, 1 and 2 in the order 0, 2, 1.
int CPolyMaker::MakeSlicedPolygons2() {
  RemoveAllResult();
  if (m_arOutterPoly.GetSize() < 3) return 0;
  GClipPolybyVatti even, odd;
  buildSubject(*this, even);
  buildSubject(*this, odd);
  for (int group = 0; group <= 1; ++group) {
    PolygonList& strips = group == 0 ? m_arCutPolys : m_arOddCutPolys;
    GClipPolybyVatti& clipper = group == 0 ? even : odd;
    for (int i = 0; i < strips.GetSize(); ++i) {
      // AddClipContour appends, so without this the previous strips would still take part. The
      // subject is kept and serves every strip of its group.
      clipper.FreeClipPolygon();
      clipper.FreeResultPolygon();
      clipper.AddClipContour(*strips[i]);
      clipper.Intersect();
      collectResults(*this, clipper);
    }
  }
  return 1;
}

int CPolyMaker::MakeCuttingResult_Intersect() { return _MakeCuttingResult(1); }
int CPolyMaker::MakeCuttingResult_Extract() { return _MakeCuttingResult(2); }
int CPolyMaker::MakeCuttingResult_Merge() { return _MakeCuttingResult(3); }

// Modes 1, 2 and 3 are intersection, difference and union with the polygons of m_arCutPolys;
// strips in m_arOddCutPolys take no part.
int CPolyMaker::_MakeCuttingResult(int nMode) {
  RemoveAllResult();
  if (m_arOutterPoly.GetSize() < 3) return 0;
  GClipPolybyVatti clipper;
  buildSubject(*this, clipper);
  addClipContours(m_arCutPolys, clipper);
  switch (nMode) {
    case 1:
      clipper.Intersect();
      break;
    case 2:
      clipper.Difference();
      break;
    case 3:
      clipper.Union();
      break;
    default:
      break;
  }
  collectResults(*this, clipper);
  return 1;
}

// Works on its arguments alone and leaves the stored region untouched. dst is written only when
// the engine answers non-zero, and after src has been read in full, so both may be the same array.
int CPolyMaker::PolygonShrink(CArray<QRX_3dp, QRX_3dp&>& src, CArray<QRX_3dp, QRX_3dp&>& dst, double dDist,
                              int bRatio) {
  CArray<GPoint3D, GPoint3D&> in, out;
  in.SetSize(src.GetSize());
  for (int i = 0; i < src.GetSize(); ++i) in[i].Set(src[i].m_x, src[i].m_y, src[i].m_z);
  GGeometryEngine engine;
  const int result = engine.OffsetPolygon(in, out, dDist, bRatio);
  if (result) {
    dst.SetSize(out.GetSize());
    for (int i = 0; i < out.GetSize(); ++i) dst[i].Set(out[i].x, out[i].y, out[i].z);
  }
  return result;
}

// ---- Output ----

int CPolyMaker::GetResultPolyCount() { return m_arResultPolys.GetSize(); }
int CPolyMaker::GetResultHolePolyCount() { return m_arResultHolePolys.GetSize(); }
int CPolyMaker::GetCuttingEdgeCount() { return m_arCuttingEdges.GetSize(); }
int CPolyMaker::GetInnerPolyCount() { return m_arInnerPolys.GetSize(); }

int CPolyMaker::GetResultPoly(int nIndex, CArray<QRX_3dp, QRX_3dp&>& poly) {
  return copyStored(m_arResultPolys, nIndex, poly);
}

int CPolyMaker::GetResultHolePoly(int nIndex, CArray<QRX_3dp, QRX_3dp&>& poly) {
  return copyStored(m_arResultHolePolys, nIndex, poly);
}

// An index out of range answers 0 and leaves start and end unchanged.
int CPolyMaker::GetCuttingEdge(int nIndex, QRX_3dp& start, QRX_3dp& end) {
  if (nIndex < 0 || nIndex >= m_arCuttingEdges.GetSize()) return 0;
  start = m_arCuttingEdges[nIndex].p1;
  end = m_arCuttingEdges[nIndex].p2;
  return 1;
}

void CPolyMaker::GetOutterPoly(CArray<QRX_3dp, QRX_3dp&>& poly) { poly.Copy(m_arOutterPoly); }

void CPolyMaker::GetInnerPoly(int nIndex, CArray<QRX_3dp, QRX_3dp&>& poly) {
  const bool valid = nIndex >= 0 && nIndex < m_arInnerPolys.GetSize();
  // The assertion only reports and lets the program go on, so the test below is still needed; a
  // bad index leaves poly unchanged.
  ZYR_ASSERT(valid);
  if (valid) poly.Copy(*m_arInnerPolys[nIndex]);
}

// Answers 0 with both points untouched when there is no outer polygon. Holes widen the box too,
// including those too short to be cut.
int CPolyMaker::GetBoundingBox(QRX_3dp& minPt, QRX_3dp& maxPt) {
  if (m_arOutterPoly.GetSize() == 0) return 0;
  // Starting from the opposite ends of the double range lets the first point replace all four
  // limits.
  double xmin = 1.7976931348623157e308, ymin = 1.7976931348623157e308;
  double xmax = -1.7976931348623157e308, ymax = -1.7976931348623157e308;
  auto takeIn = [&](const PointArray& poly) {
    for (int i = 0; i < poly.GetSize(); ++i) {
      xmin = std::fmin(xmin, poly[i].m_x);
      xmax = std::fmax(xmax, poly[i].m_x);
      ymin = std::fmin(ymin, poly[i].m_y);
      ymax = std::fmax(ymax, poly[i].m_y);
    }
  };
  takeIn(m_arOutterPoly);
  for (int i = 0; i < m_arInnerPolys.GetSize(); ++i) takeIn(*m_arInnerPolys[i]);
  minPt.Set(xmin, ymin, 0.0);
  maxPt.Set(xmax, ymax, 0.0);
  return 1;
}

// ---- Removers ----

void CPolyMaker::RemoveAllOutterPoly() { m_arOutterPoly.RemoveAll(); }

void CPolyMaker::RemoveAllInnerPolys() { deleteAll(m_arInnerPolys); }

void CPolyMaker::RemoveAllResult() {
  deleteAll(m_arResultPolys);
  deleteAll(m_arResultHolePolys);
  m_arCuttingEdges.RemoveAll();
}

void CPolyMaker::RemoveAllCutPolys() {
  deleteAll(m_arCutPolys);
  deleteAll(m_arOddCutPolys);
}

// Also empties the outer polygon and the cutting line, so the object can be filled again from the
// start.
void CPolyMaker::ResetAll() {
  RemoveAllInnerPolys();
  m_arOutterPoly.RemoveAll();
  m_arCuttingLine.RemoveAll();
  RemoveAllResult();
  RemoveAllCutPolys();
}
