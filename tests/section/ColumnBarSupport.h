// Sections and column bar layers for the bar-layout and tie tests: a regular section record,
// one layer of three face groups with their first sizes set (the second left 0, to be filled in
// from the first) and a record of layers.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "zyrbase/section/ZyrBase_BarRecord.h"
#include "zyrbase/section/ZyrBase_SectRecord.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

namespace zyrtest {

// A type 1 section of the code with its leading dimensions and reference point.
inline ZYR_GSEC_SHAPE_D regularSection(const char* code, std::initializer_list<double> dims, double ox, double oy) {
  ZYR_GSEC_SHAPE_D s;
  s.nType = 1;
  s.strShape = code;
  int i = 0;
  for (double d : dims) s.dSize[i++] = d;
  s.dRefPos[0] = ox;
  s.dRefPos[1] = oy;
  return s;
}

// General-section bars of 20 (area 314.159) at the points.
inline CZyrBase_SectTool::BarArray barsAt(const std::vector<std::pair<double, double>>& pts) {
  CZyrBase_SectTool::BarArray b;
  for (auto [x, y] : pts) {
    ZYR_GSEC_MBAR_GEN bar;
    bar.dX = x, bar.dY = y, bar.dDia = 20, bar.dArea = 314.159;
    b.Add(bar);
  }
  return b;
}

// The area of a bar of diameter d.
inline double barArea(double d) { return 3.14159265358979323846 * d * d / 4.0; }

// A general column's user bars of diameter dia at the points (area barArea(dia) unless given),
// placed absolutely (absPos 1) or from the reference point (0), and stirrups whose two lengths
// give a core reduction s: 12 + 4 s and 12.
inline ZYR_GSEC_REBAR_COLUMN tiedUserBars(const std::vector<std::pair<double, double>>& pts, double dia, double s,
                                          int absPos, double area = -1) {
  ZYR_GSEC_REBAR_COLUMN rebar;
  rebar.nAbsPos = absPos;
  for (auto [x, y] : pts) {
    ZYR_GSEC_MBAR_GEN bar;
    bar.dX = x, bar.dY = y, bar.dDia = dia, bar.dArea = area < 0 ? barArea(dia) : area;
    rebar.arUserBar.Add(bar);
  }
  rebar.StBar.dLength[0] = 12 + 4 * s, rebar.StBar.dLength[1] = 12;
  return rebar;
}

inline ZYR_GSEC_MBAR_COLUMN columnLayer(double cover, int n0, int n1, int n2, double dia = 25) {
  ZYR_GSEC_MBAR_COLUMN l{};
  l.dCover = cover;
  l.nNum[0] = n0;
  l.nNum[1] = n1;
  l.nNum[2] = n2;
  for (int g = 0; g < 3; ++g) {
    l.dDia[g][0] = dia;
    l.dArea[g][0] = barArea(dia);
  }
  return l;
}

inline ZYR_GSEC_REBAR_COLUMN columnRebar(std::initializer_list<ZYR_GSEC_MBAR_COLUMN> layers) {
  ZYR_GSEC_REBAR_COLUMN r{};
  for (ZYR_GSEC_MBAR_COLUMN l : layers) r.arMBar.Add(l);
  return r;
}

}  // namespace zyrtest
