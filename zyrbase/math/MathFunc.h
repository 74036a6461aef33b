// CMathFunc: static geometry and vector mathematics that the section, outline, girder and
// meshing code stand on. Angles at the interface are in degrees, counter-clockwise positive.
#pragma once

#include "zyrbase/platform/Export.h"
#include "zyrbase/platform/WinTypes.h"

class ZYRBASE_API CMathFunc {
 public:
  // ---- Constants, vector basics, elementary functions, angles, lengths, rotations, planes,
  //      intersections, coordinate transforms and surface projections ----

  // ---- 2D vectors, lines and segments, point in polygon and orientation, outline offset,
  //      circles, arcs and bulges, element volumes and stress blocks ----
 public:
  // 2D points and vectors are double[2] (x, y); a line or segment is double[2][2].
  static double mathCross2D(const double a[2], const double b[2]);
  static int mathNormalize2D(const double in[2], double out[2]);
  static void mathSwap2D(double a[2], double b[2]);
  static void mathCrossPoint2D(const double a[2], const double b[2], const double p[2], double out[2]);
  static double mathDistanceFromIntersectPointToLine2D(const double a[2], const double b[2], const double p[2],
                                                       int& position);
  static double mathCrossAngle2DSign(double x1, double y1, double x2, double y2);
  static int mathIsPointOfLine2D(const double a[2], const double b[2], const double p[2], int onEnd);
  static int mathIntersect_ccw2D(const double p1[2], const double p2[2], const double p3[2], const double p4[2]);
  static int mathLineLineCross2D(const double line1[2][2], const double line2[2][2], double out[2]);
  static int mathLineSegCross2D(const double line[2][2], const double s1[2], const double s2[2], double out[2]);

  // Closed outlines of n rows (x, y), closed implicitly; orientation 1 counter-clockwise, 2 clockwise.
  static int mathIsInsidePoint2D(const double point[2], int n, const double polygon[][2], int onEdge);
  static int GetRotationType(int n, const double polygon[][2]);
  static int IsOverLap_Polyline(int nP, const double P[][2], int nQ, const double Q[][2]);
  static int mathOffsetOfPolyline(double dist, int n, double points[][2], int rotType);

  // Circles, arcs (degrees, counter-clockwise positive) and bulges.
  static int mathCircleForm3Point(const double p1[2], const double p2[2], const double p3[2], double centre[2],
                                  double& radius);
  static int mathArcForm3Point(const double p1[2], const double p2[2], const double p3[2], double centre[2],
                               double& radius, double& start, double& sweep);
  static int mathArcForm3Point(const double p1[2], const double p2[2], const double p3[2], double centre[2],
                               double& radius, double& start, double& sweep, double& rise);
  static int GetCenter_Bulge(const double chord[2][2], double bulge, double centre[2]);
  static double GetBulge(const double chord[2][2], double radius, int minor);

  // Element volumes (rows of x, y, z) and the volume centre of a stress block.
  static double mathVolume(int n, const double p[][3]);
  static int Get_VolmCenter(double centre[3], double& volume, int n, const double points[][3], int plane);

 protected:
  static double Solid_4(const double p[][3]);
  static double Solid_6(const double p[][3]);
  static double Solid_8(const double p[][3]);
};
