/*
 * Each function tries the fast path first, which fills y and returns true when it settles the
 * rounding; otherwise the accurate path decides.
 */
#include "match/exact_math.h"

#include "match/exact_math_paths.h"

namespace br {

// y is read only after the fast path returned true.
double exactSin(double x) {
    double y;
    return exact_math::fastSin(x, y) ? y : exact_math::accurateSin(x);
}

double exactCos(double x) {
    double y;
    return exact_math::fastCos(x, y) ? y : exact_math::accurateCos(x);
}

double exactAtan(double x) {
    double y;
    return exact_math::fastAtan(x, y) ? y : exact_math::accurateAtan(x);
}

}  // namespace br
