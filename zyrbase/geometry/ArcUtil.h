// CArcUtil: circles through three points, swept angles, and the division of an arc into a
// multiple of 8 steps with the points and running arc lengths of that division. Angles are
// in degrees; a point or vector is three doubles.
#pragma once

#include "zyrbase/geometry/UserDefType.h"
#include "zyrbase/platform/CArray.h"
#include "zyrbase/platform/Export.h"

class ZYRBASE_API CArcUtil {
 public:
  CArcUtil();
  ~CArcUtil();

  // Circle through three points: 1 with the centre and the axes (x along p1 -> p3, z the
  // normal of the turn p1, p2, p3), 0 for collinear or coinciding points (nothing written).
  static int CalcCurvInfoFrom3P(const double p1[3], const double p2[3], const double p3[3],
                                double centre[3], double axes[3][3]);
  // The same with the normal only.
  static int CalcCurvInfoFrom3P(const double p1[3], const double p2[3], const double p3[3],
                                double centre[3], double normal[3]);
  // Rise of the arc p1 -> p2 -> p3 over its chord p1 -> p3, and the beta angle of the chord
  // member whose local z is the arc's normal.
  static int CalcCurvInfoFrom3P(const double p1[3], const double p2[3], const double p3[3],
                                double& rise, double& planeAngle);

  // Angle swept counter-clockwise about the normal from P1 to P2, in [0, 360).
  static double CalcAngleBetween(T_POINT3D P1, T_POINT3D P2, T_POINT3D centre,
                                 const double normal[3]);
  static double CalcAngleBetween(const double P1[3], const double P2[3], const double centre[3],
                                 const double normal[3]);

  // Step count: the least multiple of 8 whose steps are no larger than maxStep, at most a
  // million; a maxStep of 0 or less leaves both outputs as preset.
  static void CalcArcUnitAngle(double arcAngle, double maxStep, double& stepAngle,
                               int& stepCount);

  // Points of the arc's division (the end points too when withEnds is not 0) and, when
  // lengths is given, the arc length from P1 to each. Always 1.
  static int MakeCurvPoints(T_POINT3D P1, T_POINT3D P2, T_POINT3D centre, const double normal[3],
                            CArray<T_POINT3D>& points, int withEnds, double maxStep,
                            CArray<double>* lengths);
  // Appends the division's points between the arc lengths startLength and endLength, the two
  // boundary points interpolated on the chords between generated points. 0 appends nothing.
  static int MakeCurvPoints_inner(T_POINT3D P1, T_POINT3D P2, double startLength,
                                  double endLength, T_POINT3D centre, const double normal[3],
                                  CArray<T_POINT3D>& output, int withEnds, double maxStep);

 protected:
  // The point at ratio of the way from A to B; 0 when A and B coincide.
  static int GetMiddlePosByRatio(double ratio, const T_POINT3D& A, const T_POINT3D& B,
                                 T_POINT3D& result);
  static double NormSquare(const double v[3]);
  static double VectorDot(const double u[3], const double v[3]);
};
