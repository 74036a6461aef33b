// CMathFunc: static geometry and vector mathematics that the section, outline, girder and
// meshing code stand on. Angles at the interface are in degrees, counter-clockwise positive.
#pragma once

#include "zyrbase/platform/Export.h"
#include "zyrbase/platform/WinTypes.h"

class ZYRBASE_API CMathFunc {
 public:
  // ---- Constants, vector basics, elementary functions, angles, lengths, rotations, planes,
  //      intersections, coordinate transforms and surface projections ----

  CMathFunc();
  CMathFunc(const CMathFunc& other);
  virtual ~CMathFunc();
  CMathFunc& operator=(const CMathFunc& other);

  // Set at load, in this order, before the library's entry runs.
  static double m_pi;     // 4 * atan(1)
  static double m_trang;  // radians to degrees: 180 / m_pi
  static double m_trrad;  // degrees to radians: m_pi / 180
  // Zero tolerance for vector lengths and for snapping sine and cosine results.
  static double m_NormalZero;

  static double Get_pi();
  static double Get_trrad();
  static double Get_trang();
  static double Get_NormalZero();

  // 4x4 matrices are four rows; a homogeneous vector multiplies from the left (v' = v * M).
  // Every product is built in a temporary, so the output may alias an input.
  static void mathMxIdentity(double m[4][4]);
  static void mathMxCopy(const double src[4][4], double dst[4][4]);
  static void mathMxMult(const double a[4][4], const double b[4][4], double c[4][4]);
  static void mathVecMult(const double v[4], const double m[4][4], double out[4]);
  static double mathVecDot(const double a[3], const double b[3]);
  // out := (a x b, 1)
  static void mathVecCross(const double a[3], const double b[3], double out[4]);
  // Dot products clamped to [-1, 1], ready for an arc cosine of unit vectors.
  static double mathDot(const double a[3], const double b[3]);
  static double mathDot(double x1, double y1, double x2, double y2);
  static void mathCross(const double a[3], const double b[3], double out[3]);
  // Unscaled normals: a x b, and (p2 - p1) x (p3 - p1).
  static void mathNormal(const double a[3], const double b[3], double out[3]);
  static void mathNormal(const double p1[3], const double p2[3], const double p3[3], double out[3]);
  // 1 counter-clockwise, -1 clockwise, 0 collinear (determinant within 1e-10).
  static int math_ccw(double x1, double y1, double x2, double y2, double x3, double y3);

  // Interpolation with the parameter clamped to [0, 1]; bilinear: a at (0, 0), b at (1, 0),
  // c at (0, 1), d at (1, 1).
  static double mathInterpolate(double a, double b, double t);
  static double mathInterpolate(double a, double b, double c, double d, double s, double t);
  // Radians. Sine and cosine snap to exactly 0, 1 or -1 within m_NormalZero; the inverse
  // functions clamp their argument to [-1, 1]; the square root of a negative value is 0.
  static double mathSin(double x);
  static double mathCos(double x);
  static double mathAsin(double x);
  static double mathAcos(double x);
  static double mathSqrt(double x);
  static int mathAbs(int x);
  static double mathAbs(double x);
  // x truncated toward zero, or the next integer up when x lies less than tol below it.
  static int RealToInt(double x, double tol);

  // Angles in degrees. Direction of the segment (x1, y1)-(x2, y2): full 0 gives (-90, 90],
  // full non-zero the counter-clockwise direction in [0, 360); 0 for a segment below 0.001.
  static double GetAngle(double x1, double y1, double x2, double y2, int full);
  static double mathCrossAngle(const double a[3], const double b[3]);  // unit vectors
  static double mathCrossAngleNormalize(const double a[3], const double b[3]);
  // Signed by the first clear component (z, x, y) of a x b.
  static double mathCrossAngleNormalizeWithSign(const double a[3], const double b[3]);
  static double mathCrossAngle2D(double x1, double y1, double x2, double y2);  // unsigned
  // Signed angle from a to b (z components 0), positive counter-clockwise.
  static double mathCrossAngle2D(const double a[3], const double b[3]);
  static double mathLength(double x, double y, double z);
  static double mathLength(double x1, double y1, double x2, double y2);
  static double mathLength(double x1, double y1, double z1, double x2, double y2, double z2);
  static double mathDistanceToPoint(const double p[3], const double q[3]);
  static double mathArea(const double p1[3], const double p2[3], const double p3[3]);
  static double mathArea2d(double x1, double y1, double x2, double y2, double x3, double y3);
  static double mathArea2d(int n, const double* x, const double* y);
  // 1 with the unit vector; 0 when shorter than m_NormalZero (the array form then leaves out
  // untouched, the reference forms write zeros). out may be in.
  static int mathNormalize(const double in[3], double out[3]);
  static int mathNormalize(double x, double y, double z, double& ox, double& oy, double& oz);
  static int mathNormalize(double x, double y, double& ox, double& oy);

  // Rotations in degrees, right-handed, of a point in place.
  static void mathRotateX(double angle, double& x, double& y, double& z);
  static void mathRotateY(double angle, double& x, double& y, double& z);
  static void mathRotateZ(double angle, double& x, double& y, double& z);
  static void mathRotate(double angle, double ax, double ay, double az, double& x, double& y,
                         double& z);
  static void mathRotate(double angle, double cx, double cy, double cz, double ax, double ay,
                         double az, double& x, double& y, double& z);
  // Turning about X by -a1, then about Y by -a2, lays (x, y, z) on the positive Z axis.
  static void mathVec2Ang(double x, double y, double z, double& a1, double& a2);

  // Foot of the perpendicular from (px, py, pz) on the line through (ax, ay, az) along
  // (dx, dy, dz); t is the foot's parameter in units of the direction.
  static void mathPLCrossPoint(double ax, double ay, double az, double dx, double dy, double dz,
                               double px, double py, double pz, double& fx, double& fy,
                               double& fz);
  static void mathPLCrossPoint(double ax, double ay, double az, double dx, double dy, double dz,
                               double px, double py, double pz, double& fx, double& fy,
                               double& fz, double& t);
  // Unit-normal plane a*x + b*y + c*z + d = 0 through three points; 0 when collinear.
  static int mathPlaneEquation(const double p1[3], const double p2[3], const double p3[3],
                               double& a, double& b, double& c, double& d);
  static double mathDistanceToLine(const double a[3], const double b[3], const double p[3]);
  static double mathDistanceToLine2D(double x1, double y1, double x2, double y2, double px,
                                     double py);
  static double mathDistanceFromIntersectPointToLine(const double a[3], const double b[3],
                                                     const double p[3]);
  // -1 for a plane whose normal is shorter than m_NormalZero.
  static double mathDistanceToPlane(double a, double b, double c, double d, double x, double y,
                                    double z);
  static double mathDistanceToPlaneWithSign(double a, double b, double c, double d, double x,
                                            double y, double z);
  static int mathIncludePointInPlane(const double p1[3], const double p2[3], const double p3[3],
                                     const double p[3], double tol);
  // Common perpendicular of the lines ab and cd; -1 for a degenerate or parallel pair.
  static double mathDistanceLine(const double a[3], const double b[3], const double c[3],
                                 const double d[3]);

  // Intersections answer 1 with the point written, 0 with the point at zero.
  static int mathIntersectLine2D(double x1, double y1, double x2, double y2, double x3,
                                 double y3, double x4, double y4, double& ox, double& oy,
                                 int segments);
  // dir and n are scaled to unit length in place.
  static int mathIntersectPointToPlane(double dir[3], const double p0[3], double n[3],
                                       const double q[3], double out[3]);
  // n is scaled to unit length in place; over is how far the point lies beyond the segment.
  static int mathIntersectPointToPlane(const double a[3], const double b[3], double n[3],
                                       const double q[3], double out[3], double& over);
  // out is the crossing on the second line; dist the distance between the lines.
  static int mathIntersectLine(const double a[3], const double b[3], const double c[3],
                               const double d[3], double tol, double& dist, double out[3]);
  static int mathIntersectLine2(const double a[3], const double b[3], const double c[3],
                                const double d[3], double tol, double& dist, double out[3]);

  // User coordinate systems given by their axes in global coordinates (no origin).
  static void mathTranUCS(const double ax[3], const double ay[3], const double az[3], int n,
                          double pts[][3]);
  static void mathGCS2UCS(double& x, double& y, double& z, const double m[3][3]);
  static void mathUCS2GCS(double& x, double& y, double& z, const double m[3][3]);
  // out := (r, theta in degrees from ref about the axis ab, signed axial position from a).
  static void mathConvertToCylinderCoordi(const double p[3], double out[3], const double a[3],
                                          const double b[3], const double ref[3]);
  static int mathPolyCentroid(int n, const double* x, const double* y, double& cx, double& cy,
                              double& area);

  // Projections onto surfaces of revolution about the Z axis, planes through A, B, C and the
  // parabola y = a*x^2 + b*x + c through A, B, C; false leaves out untouched.
  static bool project_on_cylinder_normal(const double p[3], double R, double H, double tol,
                                         double out[3]);
  static bool project_on_cylinder_vector(const double p[3], const double v[3], double R,
                                         double H, double tol, double out[3]);
  static bool project_on_cone_normal(const double p[3], double r1, double r2, double h,
                                     double tol, double out[3]);
  static bool project_on_cone_vector(const double p[3], const double v[3], double r1, double r2,
                                     double h, double tol, double out[3]);
  static bool project_on_sphere_normal(const double p[3], double R, double tol, double out[3]);
  static bool project_on_sphere_vector(const double p[3], const double v[3], double R, double tol,
                                       double out[3]);
  static bool project_on_ellipsoid_normal(const double p[3], double a, double c, double tol,
                                          double out[3]);
  static bool project_on_ellipsoid_vector(const double p[3], const double v[3], double a,
                                          double c, double tol, double out[3]);
  static bool project_on_plane_normal(const double p[3], const double A[3], const double B[3],
                                      const double C[3], double tol, double out[3]);
  static bool project_on_plane_vector(const double p[3], const double v[3], const double A[3],
                                      const double B[3], const double C[3], double tol,
                                      double out[3]);
  static bool project_on_plane_vector_for_CuttingPlane(const double p[3], const double v[3],
                                                       const double A[3], const double B[3],
                                                       const double C[3], double out[3]);
  static bool project_on_quad_curve_normal(const double A[3], const double B[3],
                                           const double C[3], const double p[3], double tol,
                                           double out[3]);
  static bool project_on_quad_curve_vector(const double A[3], const double B[3],
                                           const double C[3], const double p[3],
                                           const double v[3], double tol, double out[3]);
  static bool check_quad_curve(const double A[3], const double B[3], const double C[3],
                               double tol);

  // ---- 2D vectors, lines and segments, point in polygon and orientation, outline offset,
  //      circles, arcs and bulges, element volumes and stress blocks ----
};
