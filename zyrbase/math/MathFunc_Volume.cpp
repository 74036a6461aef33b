// CMathFunc: volumes of linear solid elements by Gauss integration, and the volume and centroid
// of a stress block (a plane polygon with a linearly varying height over it).
#include <cmath>
#include <memory>

#include "zyrbase/math/MathFunc.h"
#include "zyrbase/platform/ZyrAssert.h"

namespace {

// Determinant of the Jacobian at one integration point: row r of J is the sum over the corners
// of the corner's (x, y, z) times the derivative of its shape function along natural axis r.
double jacobianDeterminant(int n, const double p[][3], const double dN[][3]) {
  double J[3][3] = {};
  for (int k = 0; k < n; ++k)
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) J[r][c] += dN[k][r] * p[k][c];
  return J[0][0] * (J[1][1] * J[2][2] - J[1][2] * J[2][1]) -
         J[0][1] * (J[1][0] * J[2][2] - J[1][2] * J[2][0]) +
         J[0][2] * (J[1][0] * J[2][1] - J[1][1] * J[2][0]);
}

// Wedge rule: four points on the triangle, stored to eight digits, on two Gauss levels.
constexpr double kWedgeS[4] = {0.33333333, 0.2, 0.6, 0.2};
constexpr double kWedgeT[4] = {0.33333333, 0.2, 0.2, 0.6};
constexpr double kWedgeW[4] = {-0.28125, 0.26041667, 0.26041667, 0.26041667};
constexpr double kWedgeU = 0.57735027;
// Hexahedron rule: 2 x 2 x 2 Gauss points at +-g, g to seven digits.
constexpr double kHexG = 0.5773503;
// Natural coordinates of the hexahedron's corners.
constexpr double kHexS[8] = {-1, 1, 1, -1, -1, 1, 1, -1};
constexpr double kHexT[8] = {-1, -1, 1, 1, -1, -1, 1, 1};
constexpr double kHexU[8] = {-1, -1, -1, -1, 1, 1, 1, 1};

// In-plane columns and value column of the stress-block plane codes 1, 2 and 3.
constexpr int kPlaneColumns[3][3] = {{0, 1, 2}, {2, 0, 1}, {0, 2, 1}};

}  // namespace

double CMathFunc::mathVolume(int n, const double p[][3]) {
  switch (n) {
    case 4:
      return Solid_4(p);
    case 6:
      return Solid_6(p);
    case 8:
      return Solid_8(p);
    default:
      ZYR_ASSERT(n == 4 || n == 6 || n == 8);
      return 0.0;
  }
}

double CMathFunc::Solid_4(const double p[][3]) {
  static constexpr double dN[4][3] = {{-1, -1, -1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  return jacobianDeterminant(4, p, dN) / 6.0;
}

double CMathFunc::Solid_6(const double p[][3]) {
  double volume = 0.0;
  for (double u : {-kWedgeU, kWedgeU}) {
    const double lo = (1.0 - u) / 2.0;
    const double hi = (1.0 + u) / 2.0;
    for (int g = 0; g < 4; ++g) {
      const double s = kWedgeS[g];
      const double t = kWedgeT[g];
      const double L[3] = {1.0 - s - t, s, t};
      const double dL[3][2] = {{-1.0, -1.0}, {1.0, 0.0}, {0.0, 1.0}};
      double dN[6][3];
      for (int k = 0; k < 3; ++k) {
        dN[k][0] = dL[k][0] * lo;
        dN[k][1] = dL[k][1] * lo;
        dN[k][2] = -L[k] / 2.0;
        dN[k + 3][0] = dL[k][0] * hi;
        dN[k + 3][1] = dL[k][1] * hi;
        dN[k + 3][2] = L[k] / 2.0;
      }
      volume += kWedgeW[g] * jacobianDeterminant(6, p, dN);
    }
  }
  return volume;
}

double CMathFunc::Solid_8(const double p[][3]) {
  double volume = 0.0;
  for (int g = 0; g < 8; ++g) {
    const double s = kHexS[g] * kHexG;
    const double t = kHexT[g] * kHexG;
    const double u = kHexU[g] * kHexG;
    double dN[8][3];
    for (int k = 0; k < 8; ++k) {
      const double fs = 1.0 + kHexS[k] * s;
      const double ft = 1.0 + kHexT[k] * t;
      const double fu = 1.0 + kHexU[k] * u;
      dN[k][0] = kHexS[k] * ft * fu / 8.0;
      dN[k][1] = fs * kHexT[k] * fu / 8.0;
      dN[k][2] = fs * ft * kHexU[k] / 8.0;
    }
    volume += jacobianDeterminant(8, p, dN);
  }
  return volume;
}

int CMathFunc::Get_VolmCenter(double centre[3], double& volume, int n, const double points[][3],
                              int plane) {
  centre[0] = centre[1] = centre[2] = 0.0;
  volume = 0.0;
  if (n < 3) return 0;
  if (plane < 1 || plane > 3) {
    ZYR_ASSERT(plane >= 1 && plane <= 3);
    return 0;
  }
  const int ix = kPlaneColumns[plane - 1][0];
  const int iy = kPlaneColumns[plane - 1][1];
  const int iv = kPlaneColumns[plane - 1][2];

  // Orientation from the sign of the projected outline's area, summed about its first vertex.
  // A test point beside one edge cannot tell: both sides of an edge that runs out along a slit
  // to a hole and back, or out along a spike and back, lie inside (or outside) the outline.
  double twiceArea = 0.0;
  const double x0 = points[0][ix], y0 = points[0][iy];
  for (int i = 0; i < n; ++i) {
    const int k = (i + 1) % n;
    twiceArea += (points[i][ix] - x0) * (points[k][iy] - y0) -
                 (points[k][ix] - x0) * (points[i][iy] - y0);
  }
  const bool counterClockwise = !(twiceArea < 0.0);

  // Rows in counter-clockwise order: (in-plane x, in-plane y, value).
  std::unique_ptr<double[][3]> w(new double[n][3]);
  for (int k = 0; k < n; ++k) {
    const int i = counterClockwise ? k : n - 1 - k;
    w[k][0] = points[i][ix];
    w[k][1] = points[i][iy];
    w[k][2] = points[i][iv];
  }

  // Fan of triangles from the first row. Each triangle adds its exact integrals for a linear
  // height: the volume and the first moments (x, y and the height's own moment).
  double mx = 0.0, my = 0.0, mv = 0.0;
  const double* r0 = w[0];
  for (int k = 0; k + 2 < n; ++k) {
    const double* r1 = w[k + 1];
    const double* r2 = w[k + 2];
    const double area =
        ((r1[0] - r0[0]) * (r2[1] - r0[1]) - (r1[1] - r0[1]) * (r2[0] - r0[0])) / 2.0;
    if (std::fabs(area) < m_NormalZero) continue;
    const double sum = r0[2] + r1[2] + r2[2];
    volume += area * sum / 3.0;
    for (const double* r : {r0, r1, r2}) {
      const double e = area * (r[2] + sum) / 12.0;
      mx += r[0] * e;
      my += r[1] * e;
      mv += r[2] * e / 2.0;
    }
  }

  // A block of no volume has no centroid.
  if (volume == 0.0) {
    volume = 0.0;  // not -0
    return 0;
  }
  centre[ix] = mx / volume;
  centre[iy] = my / volume;
  centre[iv] = mv / volume;
  return 1;
}
