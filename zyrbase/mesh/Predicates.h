// Library-internal: robust orientation and in-circle tests for the triangle engine. Each
// answers a value whose sign is exact: a fast floating-point estimate is taken when its
// error bound proves the sign, otherwise the determinant is evaluated exactly in
// floating-point expansion arithmetic. Points are arrays of two doubles.
#pragma once

namespace tri_engine {

// > 0 when a, b, c turn counter-clockwise, < 0 clockwise, 0 collinear.
double orient2d(const double* a, const double* b, const double* c);

// For a, b, c counter-clockwise: > 0 when d lies inside their circle, < 0 outside, 0 on it.
// (The sign flips for clockwise a, b, c.)
double incircle(const double* a, const double* b, const double* c, const double* d);

}  // namespace tri_engine
