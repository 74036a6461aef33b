// Library-internal: counts of steps in a span. A span worked out from points that the step
// divides exactly (a sweep from three points, the angle between two directions, a length in
// another unit) comes a few units in the last place off the whole number as often as not, so a
// plain quotient loses a step or gains one. The quotient is taken with a billionth to spare.
#pragma once

#include <cmath>

namespace whole_steps {

// The whole steps of `step` in `span` (both positive), as a double: the truncated quotient,
// with a billionth to spare; below 1 the step is larger than the span.
inline double Within(double span, double step) { return std::trunc(span / step * (1.0 + 1e-9)); }

// The fewest steps of at most `step` that cover `span` (both positive), as a double: the
// quotient rounded up, a billionth short.
inline double Covering(double span, double step) { return std::ceil(span / step * (1.0 - 1e-9)); }

}  // namespace whole_steps
