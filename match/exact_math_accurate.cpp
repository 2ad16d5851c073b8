// The accurate path of exactSin, exactCos and exactAtan (exact_math_paths.h): double-double
// (about 106 bits) from the argument to the last rounding. It decides whenever the fast path
// cannot prove its rounding, and its results for the angles and quotients of play are the
// ones the game has always had.
#include <cmath>
#include <limits>

#include "match/exact_math_paths.h"

namespace br::exact_math {
namespace {

// A value as an unevaluated sum hi + lo with |lo| <= half an ulp of hi.
struct DD {
    double hi = 0, lo = 0;
};

DD quickTwoSum(double a, double b) {  // |a| >= |b|
    const double s = a + b;
    return {s, b - (s - a)};
}

DD twoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// Veltkamp's split into two 26-bit halves whose products are exact; very large values are
// scaled first so the splitting constant cannot overflow.
void split(double a, double& hi, double& lo) {
    if (std::fabs(a) > 0x1p995) {
        split(a * 0x1p-28, hi, lo);
        hi *= 0x1p28;
        lo *= 0x1p28;
        return;
    }
    const double c = 134217729.0 * a;  // 2^27 + 1
    hi = c - (c - a);
    lo = a - hi;
}

// a * b exactly, without a fused multiply-add (the build forbids them).
DD twoProd(double a, double b) {
    const double p = a * b;
    double ah, al, bh, bl;
    split(a, ah, al);
    split(b, bh, bl);
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

DD add(DD a, DD b) {
    DD s = twoSum(a.hi, b.hi);
    const DD t = twoSum(a.lo, b.lo);
    s.lo += t.hi;
    s = quickTwoSum(s.hi, s.lo);
    s.lo += t.lo;
    return quickTwoSum(s.hi, s.lo);
}

DD neg(DD a) { return {-a.hi, -a.lo}; }
DD sub(DD a, DD b) { return add(a, neg(b)); }

DD mul(DD a, DD b) {
    DD p = twoProd(a.hi, b.hi);
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return quickTwoSum(p.hi, p.lo);
}

DD mul(DD a, double b) {
    DD p = twoProd(a.hi, b);
    p.lo += a.lo * b;
    return quickTwoSum(p.hi, p.lo);
}

DD div(DD a, DD b) {
    const double q1 = a.hi / b.hi;
    DD r = sub(a, mul(b, q1));
    const double q2 = r.hi / b.hi;
    r = sub(r, mul(b, q2));
    const double q3 = r.hi / b.hi;
    return add(quickTwoSum(q1, q2), DD{q3, 0});
}

DD div(DD a, double b) { return div(a, DD{b, 0}); }

DD sqrt(DD a) {
    if (a.hi <= 0) return {0, 0};
    const double s = std::sqrt(a.hi);
    const DD s2 = twoProd(s, s);
    const double r = (((a.hi - s2.hi) - s2.lo) + a.lo) / (2 * s);
    return quickTwoSum(s, r);
}

// pi/2 to about 160 bits, in three doubles.
constexpr double kHalfPi1 = 0x1.921fb54442d18p+0;
constexpr double kHalfPi2 = 0x1.1a62633145c07p-54;
constexpr double kHalfPi3 = -0x1.f1976b7ed8fbcp-110;

// x - k pi/2, with k the nearest whole number to x / (pi/2). Exact enough for every angle
// the game makes. Beyond 2^30 rad, where no play goes, the angle is first taken modulo the
// double nearest 2 pi (fmod is exact everywhere): consistent, not accurate.
DD reduce(double x, double& k) {
    if (std::fabs(x) > 0x1p30) x = std::fmod(x, 4 * kHalfPi1);
    k = std::nearbyint(x * (1 / kHalfPi1));
    DD r = sub(DD{x, 0}, twoProd(k, kHalfPi1));
    r = sub(r, twoProd(k, kHalfPi2));
    return sub(r, twoProd(k, kHalfPi3));
}

// The series' coefficients as double-doubles, worked out once by the same arithmetic on
// every machine: (-1)^n / (2n+1)! for sine, (-1)^n / (2n)! for cosine, (-1)^n / (2n+1) for
// atan.
constexpr int kSinCosTerms = 15;  // |r| <= pi/4: the 15th term is below 2^-110 of the sum
constexpr int kAtanTerms = 24;    // |t| <= tan(pi/16): likewise

struct Coefficients {
    DD sin[kSinCosTerms];
    DD cos[kSinCosTerms];
    DD atan[kAtanTerms];
    Coefficients() {
        DD factorial{1, 0};  // k!
        for (int k = 0; k < 2 * kSinCosTerms; ++k) {
            if (k > 0) factorial = mul(factorial, static_cast<double>(k));
            const int n = k / 2;
            const DD c = div(DD{n % 2 == 0 ? 1.0 : -1.0, 0}, factorial);
            if (k % 2 == 0) cos[n] = c;
            else sin[n] = c;
        }
        for (int n = 0; n < kAtanTerms; ++n) {
            atan[n] = div(DD{1, 0}, static_cast<double>(2 * n + 1));
            if (n % 2 == 1) atan[n] = neg(atan[n]);
        }
    }
};

const Coefficients& coefficients() {
    static const Coefficients c;
    return c;
}

// sum of c[n] x^n for n = 0 .. count-1, by Horner's rule.
DD polynomial(const DD* c, int count, DD x) {
    DD sum = c[count - 1];
    for (int n = count - 2; n >= 0; --n) sum = add(mul(sum, x), c[n]);
    return sum;
}

DD sinSeries(DD r) { return mul(r, polynomial(coefficients().sin, kSinCosTerms, mul(r, r))); }
DD cosSeries(DD r) { return polynomial(coefficients().cos, kSinCosTerms, mul(r, r)); }

// Which quarter turn k falls in, 0..3, for any whole k a double can hold.
int quadrant(double k) {
    const double q = std::fmod(k, 4.0);
    return static_cast<int>(q < 0 ? q + 4 : q);
}

// atan for 0 <= t <= 1: two halvings of the angle bring t below tan(pi/16), where the
// series converges fast.
DD atanUnit(DD t) {
    for (int i = 0; i < 2; ++i) t = div(t, add(DD{1, 0}, sqrt(add(DD{1, 0}, mul(t, t)))));
    return mul(mul(t, polynomial(coefficients().atan, kAtanTerms, mul(t, t))), 4.0);
}

}  // namespace

double accurateSin(double x) {
    if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    if (x == 0) return x;  // keeps the sign of zero
    double k;
    const DD r = reduce(x, k);
    switch (quadrant(k)) {
    case 0: return sinSeries(r).hi;
    case 1: return cosSeries(r).hi;
    case 2: return -sinSeries(r).hi;
    default: return -cosSeries(r).hi;
    }
}

double accurateCos(double x) {
    if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    double k;
    const DD r = reduce(x, k);
    switch (quadrant(k)) {
    case 0: return cosSeries(r).hi;
    case 1: return -sinSeries(r).hi;
    case 2: return -cosSeries(r).hi;
    default: return sinSeries(r).hi;
    }
}

double accurateAtan(double x) {
    if (std::isnan(x)) return x;
    if (x == 0) return x;
    const double a = std::fabs(x);
    DD r;
    if (std::isinf(a)) {
        r = {kHalfPi1, kHalfPi2};
    } else if (a <= 1) {
        r = atanUnit(DD{a, 0});
    } else {
        r = sub(DD{kHalfPi1, kHalfPi2}, atanUnit(div(DD{1, 0}, a)));
    }
    return x < 0 ? -r.hi : r.hi;
}

}  // namespace br::exact_math
