// Double-double arithmetic's two exact sums, shared by both paths of the rules' sin, cos and
// atan: a value kept as an unevaluated sum hi + lo, |lo| at most half an ulp of hi. Only +
// and -, which IEEE 754 rounds the same everywhere.
#pragma once

namespace br::exact_math {

struct DD {
    double hi = 0, lo = 0;
};

// a + b exactly, for |a| >= |b| (or a == 0).
inline DD quickTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a + b exactly, for any a and b.
inline DD twoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

}  // namespace br::exact_math
