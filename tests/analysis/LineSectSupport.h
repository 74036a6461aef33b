// Line-section owners of the analysis tests: one outline of vertices and the plates that run
// between them, with the cells given by their line numbers.
#pragma once

#include <utility>
#include <vector>

#include "zyrbase/analysis/LineSect2.h"

namespace linesecttest {

struct Plate {
  int start, end;
  double t;
  int side;
};

inline CLineSectOwner makeOwner(const std::vector<std::pair<double, double>>& pts, const std::vector<Plate>& plates,
                                const std::vector<int>& cells = {}) {
  CLineSectOwner o;
  ZYR_GSEC_POLYGON poly;
  for (const auto& [x, y] : pts) {
    ZYR_GSEC_VERTEX v(x, y);
    poly.arVertex.Add(v);
  }
  o.arPolygon.Add(poly);
  for (const Plate& p : plates) {
    ZYR_GSEC_LINE line{};
    line.nStart = p.start;
    line.nEnd = p.end;
    line.dThick = p.t;
    line.nPlateSide = p.side;
    o.arLine.Add(line);
  }
  for (int c : cells) o.arCell.Add(c);
  return o;
}

}  // namespace linesecttest
