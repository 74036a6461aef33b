// Element matrices of the Prandtl stress-function torsion problem (Laplacian of phi = -2, unit
// shear modulus and rate of twist) for linear triangles and for quadrilaterals of four
// triangles about their centre, and the elements' shares of J = 2 x integral of phi.
// Points are arrays of two doubles. Nothing here allocates memory.
#pragma once

#include "zyrbase/platform/Export.h"

// K and F of a triangle; an element without area gets a zero matrix and load.
ZYRBASE_API void TriangleTorsionMatrix(const double* p1, const double* p2, const double* p3, double K[3][3],
                                       double F[3]);
// K and F of a quadrilateral with its centre condensed out; zero without area.
ZYRBASE_API void QuadTorsionMatrix(const double* p1, const double* p2, const double* p3, const double* p4,
                                   double K[4][4], double F[4]);
// Share of J of a triangle: 2 s1 s2 A / 3 (phi1 + phi2 + phi3).
ZYRBASE_API double TriangleTorsionConstant(const double* p1, const double* p2, const double* p3, double phi1,
                                           double phi2, double phi3, double s1, double s2);
// Share of J of a quadrilateral; phi[0..3] are the corner values, phi[4] receives the centre's.
ZYRBASE_API double QuadTorsionConstant(const double* p1, const double* p2, const double* p3, const double* p4,
                                       double phi[5], double s1, double s2);
