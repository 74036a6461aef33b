// Planar areas for the auto-mesher's tests and benchmarks: edge lists of polygons, arcs and
// grids, the option record of a run, and the element areas of a finished mesh. Header-only,
// so the benchmarks can use it without the test support library.
#pragma once

#include <array>
#include <cmath>
#include <vector>

#include "zyrbase/geometry/UserDefType.h"
#include "zyrbase/mesh/AutoMesh_PlanarArea.h"

namespace zyrtest {

using PlanarLines = CArray<T_LINE_G, T_LINE_G&>;

inline void addLine(PlanarLines& lines, double x0, double y0, double x1, double y1, double z = 0.0) {
  T_LINE_G line;
  line.Set(T_POINT3D(x0, y0, z), T_POINT3D(x1, y1, z));
  lines.Add(line);
}

// The closed polygon through the corners, one line per side.
inline void addPolygon(PlanarLines& lines, const std::vector<std::array<double, 2>>& corners, double z = 0.0) {
  for (size_t i = 0; i < corners.size(); ++i) {
    const auto& a = corners[i];
    const auto& b = corners[(i + 1) % corners.size()];
    addLine(lines, a[0], a[1], b[0], b[1], z);
  }
}

inline void addRectangle(PlanarLines& lines, double x0, double y0, double x1, double y1, double z = 0.0) {
  addPolygon(lines, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, z);
}

// The counter-clockwise arc about (cx, cy) from angle a0 to a1 (radians) in the plane z.
inline void addArc(PlanarLines& lines, double cx, double cy, double r, double a0, double a1, double z = 0.0) {
  T_LINE_G arc;
  arc.Set(T_POINT3D(cx + r * std::cos(a0), cy + r * std::sin(a0), z),
          T_POINT3D(cx + r * std::cos(a1), cy + r * std::sin(a1), z), 1, T_POINT3D(cx, cy, z),
          T_POINT3D(0.0, 0.0, 1.0));
  lines.Add(arc);
}

// An H outline (depth 400, width 200, web 40, flanges 60) with a rectangular hole of 20 × 200
// in its web.
inline void addHWithHole(PlanarLines& lines) {
  const double H = 400, B = 200, tw = 40, tf = 60;
  addPolygon(lines, {{-B / 2, -H / 2}, {B / 2, -H / 2}, {B / 2, -H / 2 + tf}, {tw / 2, -H / 2 + tf},
                     {tw / 2, H / 2 - tf}, {B / 2, H / 2 - tf}, {B / 2, H / 2}, {-B / 2, H / 2},
                     {-B / 2, H / 2 - tf}, {-tw / 2, H / 2 - tf}, {-tw / 2, -H / 2 + tf}, {-B / 2, -H / 2 + tf}});
  addRectangle(lines, -10, -100, 10, 100);
}
inline constexpr double kHWithHoleArea = 200.0 * 400.0 - 2 * 80.0 * 280.0 - 20.0 * 200.0;

// An n × n grid of unit squares of side s from the origin: every grid line once, cut at every
// crossing, so each square is a domain of its own.
inline void addSquareGrid(PlanarLines& lines, int n, double s) {
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i < n; ++i) {
      addLine(lines, i * s, j * s, (i + 1) * s, j * s);
      addLine(lines, j * s, i * s, j * s, (i + 1) * s);
    }
}

// Options of a run: element type, mesher choice, element size of the interior and of the
// edge division (method 0).
inline AUTOMESH_ARGUMENTS meshArguments(int elemType, int mesher, double size) {
  AUTOMESH_ARGUMENTS a;
  a.nElemType = elemType;
  a.nMesher = mesher;
  a.dElemSize = size;
  a.MeshSize.nMethod = 0;
  a.MeshSize.dElemSize = size;
  return a;
}

// Signed area of element j by the shoelace formula over its corner nodes.
inline double elementArea(const CArray<T_MESH_NODE_D, T_MESH_NODE_D&>& nodes, const T_MESH_ELEM_D& e) {
  const int n = e.nType == 5 ? 3 : 4;
  double a = 0.0;
  for (int k = 0; k < n; ++k) {
    const T_MESH_NODE_D& p = nodes[static_cast<int>(e.aNodes[k])];
    const T_MESH_NODE_D& q = nodes[static_cast<int>(e.aNodes[(k + 1) % n])];
    a += p.x * q.y - q.x * p.y;
  }
  return a / 2.0;
}

inline double meshArea(const CArray<T_MESH_NODE_D, T_MESH_NODE_D&>& nodes,
                       const CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&>& elems, int from = 0) {
  double sum = 0.0;
  for (int j = from; j < elems.GetSize(); ++j) sum += elementArea(nodes, elems[j]);
  return sum;
}

// Deletes the outlines a run handed back.
inline void deleteOutlines(CArray<CMeshOutline*, CMeshOutline*>& outlines) {
  for (int i = 0; i < outlines.GetSize(); ++i) delete outlines[i];
  outlines.RemoveAll();
}

}  // namespace zyrtest
