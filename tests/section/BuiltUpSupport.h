// Section records for the built-up outline tests: a record of a type and code with its leading
// dimensions, and a general composite whose girder is a polygon and whose slab is two thick
// lines on a polygon of its own.
#pragma once

#include <initializer_list>

#include "zyrbase/section/ZyrBase_SectTool.h"

namespace zyrtest {

inline ZYR_GSEC_SHAPE_D record(int nType, const char* code, std::initializer_list<double> d,
                               std::initializer_list<double> d2 = {}) {
  ZYR_GSEC_SHAPE_D s;
  s.nType = nType;
  s.strShape = code;
  int i = 0;
  for (double v : d) s.dSize[i++] = v;
  i = 0;
  for (double v : d2) s.dSize2[i++] = v;
  return s;
}

// Girder 40..60 x -60..-10 (part 0); slab 0..100 x 0..10 drawn by its lines 0-1 (2 thick) and
// 2-3 (3 thick, side 1) (part 1).
inline ZYR_GSEC_SHAPE_D generalComposite() {
  ZYR_GSEC_SHAPE_D s = record(16, "CP_G", {});
  ZYR_GSEC_POLYGON girder, slab;
  CZyrBase_SectTool::MakePolygon_Rect(40, -60, 60, -10, girder);
  CZyrBase_SectTool::MakePolygon_Rect(0, 0, 100, 10, slab);
  s.arOutPoly.Add(girder);
  s.arOutPoly.Add(slab);
  ZYR_GSEC_LINE a{0, 1, 2.0, 0, {0, 0}}, b{2, 3, 3.0, 1, {0, 0}};
  s.arLine.Add(a);
  s.arLine.Add(b);
  ZYR_GSEC_PART p0, p1;
  p0.nFirst[0] = 0, p0.nLast[0] = 1;
  p1.nFirst[0] = 1, p1.nLast[0] = 2, p1.nFirst[2] = 0, p1.nLast[2] = 2;
  s.arPart.Add(p0);
  s.arPart.Add(p1);
  s.nGirderPartNum = 1;
  return s;
}

}  // namespace zyrtest
