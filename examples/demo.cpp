// Demo host: the library's main job. Computes the properties of a regular section from its
// shape code and dimensions through the section facade and prints every field of the record
// with its name and its power of the length unit.
//
//   zyrbase_demo                      H 400 x 200 x 8 x 13, root radius 16
//   zyrbase_demo CODE D0 [D1 ... D7]  any regular shape code and up to eight dimensions
#include <cstdio>
#include <cstdlib>

#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

struct Field {
  const char* name;
  const char* unit;  // power of the length unit L
  double value;
};

int usage() {
  std::fprintf(stderr, "usage: zyrbase_demo [CODE D0 [D1 ... D7]]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const char* code = "H";
  double dims[8] = {400.0, 200.0, 8.0, 13.0, 0.0, 0.0, 16.0, 0.0};
  if (argc > 1) {
    if (argc < 3 || argc > 10) return usage();
    code = argv[1];
    for (double& d : dims) d = 0.0;
    for (int i = 2; i < argc; ++i) {
      char* end = nullptr;
      dims[i - 2] = std::strtod(argv[i], &end);
      if (end == argv[i] || *end != '\0') return usage();
    }
  }

  std::printf("shape \"%s\", dimensions:", code);
  for (double d : dims) std::printf(" %g", d);
  std::printf("\n");

  ZYR_SECT_STIFFNESS s;
  const int done = CZyrBase_Tool::Calc_SectRegular(CString(code), dims, s, CString());
  std::printf("Calc_SectRegular answered %d\n", done);
  if (!done) return 1;

  const Field fields[] = {
      {"dArea", "L^2", s.dArea},         {"dCy", "L", s.dCy},             {"dCz", "L", s.dCz},
      {"dIyy", "L^4", s.dIyy},           {"dIzz", "L^4", s.dIzz},         {"dRy", "L", s.dRy},
      {"dRz", "L", s.dRz},               {"dAsy", "L^2", s.dAsy},         {"dAsz", "L^2", s.dAsz},
      {"dJ", "L^4", s.dJ},               {"dCyp", "L", s.dCyp},           {"dCym", "L", s.dCym},
      {"dCzp", "L", s.dCzp},             {"dCzm", "L", s.dCzm},           {"dQyb", "L^2", s.dQyb},
      {"dQzb", "L^2", s.dQzb},           {"dExtra", "-", s.dExtra},       {"dStressY[0]", "L", s.dStressY[0]},
      {"dStressY[1]", "L", s.dStressY[1]}, {"dStressY[2]", "L", s.dStressY[2]}, {"dStressY[3]", "L", s.dStressY[3]},
      {"dStressZ[0]", "L", s.dStressZ[0]}, {"dStressZ[1]", "L", s.dStressZ[1]}, {"dStressZ[2]", "L", s.dStressZ[2]},
      {"dStressZ[3]", "L", s.dStressZ[3]}, {"dRmin", "L", s.dRmin},       {"dZy", "L^3", s.dZy},
      {"dZz", "L^3", s.dZz},             {"dZpy", "L^3", s.dZpy},         {"dZpz", "L^3", s.dZpz},
      {"dPeriOut", "L", s.dPeriOut},     {"dPeriIn", "L", s.dPeriIn},     {"dTanTheta", "-", s.dTanTheta},
      {"dCw", "L^6", s.dCw},             {"dPnaYp", "L", s.dPnaYp},       {"dPnaYm", "L", s.dPnaYm},
      {"dPnaZp", "L", s.dPnaZp},         {"dPnaZm", "L", s.dPnaZm},       {"dIyz", "L^4", s.dIyz},
  };
  int no = 0;
  for (const Field& f : fields) std::printf("%2d  %-12s %-4s %.10g\n", no++, f.name, f.unit, f.value);
  return 0;
}
