// The host of the README: links the installed library and computes one section.
#include "zyrbase/section/ZyrBase_Tool.h"
#include <cstdio>

int main() {
  // H 400 x 200 x 8 x 13 with root radius 16, in millimetres.
  const double dims[8] = {400, 200, 8, 13, 0, 0, 16, 0};
  ZYR_SECT_STIFFNESS prop;
  if (!CZyrBase_Tool::Calc_SectRegular("H", dims, prop, "")) return 1;  // 0: refused
  std::printf("A = %g mm2, Iyy = %g mm4\n", prop.dArea, prop.dIyy);
}
