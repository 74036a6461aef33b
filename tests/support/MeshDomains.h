// Test and benchmark domains for the triangle engine: nodes and boundary segments built from
// polygons whose sides are seeded at a given spacing. Header-only, so the benchmarks can use
// it without the test support library.
#pragma once

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace zyrtest {

struct MeshDomain {
  std::vector<double> xy;      // node i at (xy[2i], xy[2i + 1])
  std::vector<unsigned> seg;   // segment k from seg[2k] to seg[2k + 1]
  std::vector<unsigned> hard;  // hard nodes and their sizes
  std::vector<double> hardSize;

  unsigned addNode(double x, double y) {
    xy.push_back(x);
    xy.push_back(y);
    return static_cast<unsigned>(xy.size() / 2 - 1);
  }
  unsigned nodeCount() const { return static_cast<unsigned>(xy.size() / 2); }
  unsigned segmentCount() const { return static_cast<unsigned>(seg.size() / 2); }
};

// A closed wire through the corners in the order given, each side cut into equal pieces no
// longer than h. Answers the wire's node numbers in order (the first not repeated).
inline std::vector<unsigned> addWire(MeshDomain& d, const std::vector<std::array<double, 2>>& corners, double h) {
  std::vector<unsigned> wire;
  for (size_t i = 0; i < corners.size(); ++i) {
    const auto& a = corners[i];
    const auto& b = corners[(i + 1) % corners.size()];
    const double len = std::hypot(b[0] - a[0], b[1] - a[1]);
    const int pieces = std::max(1, static_cast<int>(std::ceil(len / h - 1e-9)));
    for (int k = 0; k < pieces; ++k) {
      const double t = static_cast<double>(k) / pieces;
      wire.push_back(d.addNode(a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])));
    }
  }
  for (size_t i = 0; i < wire.size(); ++i) {
    d.seg.push_back(wire[i]);
    d.seg.push_back(wire[(i + 1) % wire.size()]);
  }
  return wire;
}

// A regular polygon of n sides on the circle, counter-clockwise or clockwise (a hole).
inline std::vector<std::array<double, 2>> circlePoints(double cx, double cy, double r, int n, bool clockwise) {
  std::vector<std::array<double, 2>> p;
  for (int k = 0; k < n; ++k) {
    const double a = 2 * std::numbers::pi * k / n * (clockwise ? -1 : 1);
    p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return p;
}

// An open line from node `from` (an existing node) to (x, y) in equal pieces, given both ways.
inline void addOpenLine(MeshDomain& d, unsigned from, double x, double y, int pieces) {
  const double x0 = d.xy[2 * from], y0 = d.xy[2 * from + 1];
  std::vector<unsigned> line{from};
  for (int k = 1; k <= pieces; ++k) {
    const double t = static_cast<double>(k) / pieces;
    line.push_back(d.addNode(x0 + t * (x - x0), y0 + t * (y - y0)));
  }
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    d.seg.push_back(line[i]);
    d.seg.push_back(line[i + 1]);
  }
  for (size_t i = line.size() - 1; i > 0; --i) {
    d.seg.push_back(line[i]);
    d.seg.push_back(line[i - 1]);
  }
}

// The unit square with a circular hole of radius 0.2 at its centre, seeded at h.
inline MeshDomain squareWithCircularHole(double h) {
  MeshDomain d;
  addWire(d, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, h);
  const int n = static_cast<int>(std::ceil(2 * std::numbers::pi * 0.2 / h));
  addWire(d, circlePoints(0.5, 0.5, 0.2, n, true), 1e9);
  return d;
}

// The outline of an H section of depth 400, width 200, web 8 and flanges 13, seeded at h.
inline MeshDomain hSection(double h) {
  const double H = 400, B = 200, tw = 8, tf = 13;
  MeshDomain d;
  addWire(d,
          {{-B / 2, -H / 2}, {B / 2, -H / 2}, {B / 2, -H / 2 + tf}, {tw / 2, -H / 2 + tf}, {tw / 2, H / 2 - tf},
           {B / 2, H / 2 - tf}, {B / 2, H / 2}, {-B / 2, H / 2}, {-B / 2, H / 2 - tf}, {-tw / 2, H / 2 - tf},
           {-tw / 2, -H / 2 + tf}, {-B / 2, -H / 2 + tf}},
          h);
  return d;
}

}  // namespace zyrtest
