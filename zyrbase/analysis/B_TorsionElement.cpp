// Torsion element matrices and element shares of the torsion constant.
#include "zyrbase/analysis/B_TorsionElement.h"

#include <cmath>

namespace {

// The area of a triangle from the cross product of two sides. Side lengths alone (Heron) lose it
// for a needle and leave corners on one line an area of rounding noise, which the stiffness
// divides by: a flat element got entries near 1e7 in place of none.
double triangleArea(const double* p1, const double* p2, const double* p3) {
  return 0.5 * std::fabs((p2[0] - p1[0]) * (p3[1] - p1[1]) - (p3[0] - p1[0]) * (p2[1] - p1[1]));
}

// The four triangles of a quadrilateral about its centre (point 4).
constexpr int kQuadTriangles[4][3] = {{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}};

// The five points of a quadrilateral: its corners and their mean.
void quadPoints(const double* p1, const double* p2, const double* p3, const double* p4, double pts[5][2]) {
  const double* corners[4] = {p1, p2, p3, p4};
  pts[4][0] = pts[4][1] = 0.0;
  for (int i = 0; i < 4; ++i) {
    pts[i][0] = corners[i][0];
    pts[i][1] = corners[i][1];
    pts[4][0] += corners[i][0];
    pts[4][1] += corners[i][1];
  }
  pts[4][0] /= 4.0;
  pts[4][1] /= 4.0;
}

// K5 and F5 of the four triangles, assembled by the triangles' point indices.
void quadAssemble(const double pts[5][2], double K5[5][5], double F5[5]) {
  for (int i = 0; i < 5; ++i) {
    F5[i] = 0.0;
    for (int j = 0; j < 5; ++j) K5[i][j] = 0.0;
  }
  for (const int* t : kQuadTriangles) {
    double k[3][3], f[3];
    TriangleTorsionMatrix(pts[t[0]], pts[t[1]], pts[t[2]], k, f);
    for (int i = 0; i < 3; ++i) {
      F5[t[i]] += f[i];
      for (int j = 0; j < 3; ++j) K5[t[i]][t[j]] += k[i][j];
    }
  }
}

}  // namespace

void TriangleTorsionMatrix(const double* p1, const double* p2, const double* p3, double K[3][3], double F[3]) {
  const double a[3] = {p3[0] - p2[0], p1[0] - p3[0], p2[0] - p1[0]};
  const double b[3] = {p2[1] - p3[1], p3[1] - p1[1], p1[1] - p2[1]};
  const double area = triangleArea(p1, p2, p3);
  // A degenerate element has no stiffness and no load (not infinite entries).
  const bool degenerate = !(area > 0.0) || !std::isfinite(0.25 / area);
  for (int i = 0; i < 3; ++i) {
    F[i] = degenerate ? 0.0 : 0.6666666666666666 * area;
    for (int j = 0; j < 3; ++j) K[i][j] = degenerate ? 0.0 : (a[i] * a[j] + b[i] * b[j]) * 0.25 / area;
  }
}

void QuadTorsionMatrix(const double* p1, const double* p2, const double* p3, const double* p4, double K[4][4],
                       double F[4]) {
  double pts[5][2], K5[5][5], F5[5];
  quadPoints(p1, p2, p3, p4, pts);
  quadAssemble(pts, K5, F5);
  // Every triangle about the centre degenerate: nothing to condense.
  const bool degenerate = !(K5[4][4] > 0.0);
  for (int i = 0; i < 4; ++i) {
    F[i] = degenerate ? 0.0 : F5[i] - K5[i][4] / K5[4][4] * F5[4];
    for (int j = 0; j < 4; ++j) K[i][j] = degenerate ? 0.0 : K5[i][j] - K5[i][4] / K5[4][4] * K5[4][j];
  }
}

double TriangleTorsionConstant(const double* p1, const double* p2, const double* p3, double phi1, double phi2,
                               double phi3, double s1, double s2) {
  const double area = triangleArea(p1, p2, p3);
  return 2.0 * s1 * s2 * area / 3.0 * (phi1 + phi2 + phi3);
}

double QuadTorsionConstant(const double* p1, const double* p2, const double* p3, const double* p4, double phi[5],
                           double s1, double s2) {
  double pts[5][2], K5[5][5], F5[5];
  quadPoints(p1, p2, p3, p4, pts);
  quadAssemble(pts, K5, F5);
  double rest = F5[4];
  for (int i = 0; i < 4; ++i) rest -= K5[4][i] * phi[i];
  phi[4] = K5[4][4] > 0.0 ? rest / K5[4][4] : 0.0;
  double j = 0.0;
  for (const int* t : kQuadTriangles)
    j += TriangleTorsionConstant(pts[t[0]], pts[t[1]], pts[t[2]], phi[t[0]], phi[t[1]], phi[t[2]], s1, s2);
  return j;
}
