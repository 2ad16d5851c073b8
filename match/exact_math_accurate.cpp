// The accurate path of exactSin, exactCos and exactAtan (exact_math_paths.h): double-double
// (about 106 bits) from the argument to the last rounding. It decides whenever the fast path
// cannot prove its rounding, and its results for the angles and quotients of play are the
// ones the game has always had.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "match/double_double.h"
#include "match/exact_math_paths.h"
#include "match/exact_math_tables.h"

namespace br::exact_math {
namespace {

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

// Which quarter turn k falls in, 0..3, for any whole k a double can hold.
int quadrant(double k) {
    const double q = std::fmod(k, 4.0);
    return static_cast<int>(q < 0 ? q + 4 : q);
}

DD reduceHuge(double x, int& quarter);

// x - k pi/2, with k the nearest whole number to x / (pi/2), and k's quarter turn 0..3.
// Up to 2^30 rad, pi/2 to 160 bits leaves an error below 2^-132: under 2^-72 of r even
// where such a double comes nearest to a multiple of pi/2 (2^-60.5), and far less for the
// angles of play.
DD reduce(double x, int& quarter) {
    if (std::fabs(x) > 0x1p30) return reduceHuge(x, quarter);
    const double k = std::nearbyint(x * (1 / kHalfPi1));
    quarter = quadrant(k);
    DD r = sub(DD{x, 0}, twoProd(k, kHalfPi1));
    r = sub(r, twoProd(k, kHalfPi2));
    return sub(r, twoProd(k, kHalfPi3));
}

// The same beyond 2^30 rad, where no play goes but a script can set any angle, and where
// pi/2 to 160 bits no longer does. |x| = m 2^e is multiplied, in whole numbers, by the 256
// bits of 2/pi that matter to it: the bits worth more give multiples of four quarter turns,
// those worth less move the result by under 2^-200. The product's top two bits are the
// quarter turn, the rest the fraction of one, which is never below 2^-61.5 for a double (the
// nearest any double comes to a multiple of pi/2 is 2^-60.9), so it keeps over 130 good
// bits; the fraction times pi/2 is r.
DD reduceHuge(double x, int& quarter) {
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const int e = static_cast<int>((bits >> 52) & 0x7ff) - 1075;  // e >= -22 here
    const uint64_t m = (bits & 0xfffffffffffffull) | (1ull << 52);
    // The 256 bits of 2/pi from the one worth 2^-(e-1), most significant word first: that
    // bit is bit e + 30 of kTwoOverPi.
    uint32_t window[8];
    for (int j = 0; j < 8; ++j) {
        const int bit = e + 30 + 32 * j, word = bit / 32, shift = bit % 32;
        window[j] = shift == 0 ? kTwoOverPi[word]
                               : (kTwoOverPi[word] << shift) | (kTwoOverPi[word + 1] >> (32 - shift));
    }
    // m times the window, least significant word first; a unit is worth 2^-254 quarter turns.
    uint32_t product[10] = {};
    const uint64_t mWords[2] = {m & 0xffffffff, m >> 32};
    for (int i = 0; i < 2; ++i) {
        uint64_t carry = 0;
        for (int j = 0; j < 8; ++j) {
            const uint64_t t = mWords[i] * window[7 - j] + product[i + j] + carry;
            product[i + j] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        product[i + 8] = static_cast<uint32_t>(carry);
    }
    quarter = static_cast<int>(product[7] >> 30);
    product[7] &= 0x3fffffff;
    // From half a quarter turn on, the next quarter turn is the nearer: r is then negative,
    // 1 - fraction quarter turns (2^254 minus the fraction's 254 bits).
    const bool past = (product[7] >> 29) != 0;
    if (past) {
        quarter = (quarter + 1) & 3;
        uint64_t carry = 1;
        for (int i = 0; i < 8; ++i) {
            const uint64_t t = static_cast<uint64_t>(~product[i]) + carry;
            product[i] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        product[7] &= 0x3fffffff;
    }
    DD f{0, 0};
    double unit = 0x1p-254;
    for (int i = 0; i < 8; ++i) {
        f = add(f, DD{product[i] * unit, 0});  // each word and its weight exact
        unit *= 0x1p32;
    }
    DD r = mul(f, DD{kHalfPi1, kHalfPi2});
    if (past) r = neg(r);
    if (x < 0) {
        r = neg(r);
        quarter = (4 - quarter) & 3;
    }
    return r;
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
    int quarter;
    const DD r = reduce(x, quarter);
    switch (quarter) {
    case 0: return sinSeries(r).hi;
    case 1: return cosSeries(r).hi;
    case 2: return -sinSeries(r).hi;
    default: return -cosSeries(r).hi;
    }
}

double accurateCos(double x) {
    if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    int quarter;
    const DD r = reduce(x, quarter);
    switch (quarter) {
    case 0: return cosSeries(r).hi;
    case 1: return -sinSeries(r).hi;
    case 2: return -cosSeries(r).hi;
    default: return sinSeries(r).hi;
    }
}

double accurateAtan(double x) {
    if (std::isnan(x)) return x;
    const double a = std::fabs(x);
    // atan x = x - x^3/3 + ...: below 2^-27 the cube is under a quarter of x's last bit, so x
    // is the rounded result (the halvings below would lose a subnormal's few bits).
    if (a < 0x1p-27) return x;
    // From 2^53 on, atan x lies within 2^-53 below pi/2, and pi/2 lies 2^-53.9 above the
    // double nearest it: that double is the rounded result (near the largest double, the
    // split of x in the reciprocal below overflowed and gave NaN).
    if (a >= 0x1p53) return x < 0 ? -kHalfPi1 : kHalfPi1;
    DD r;
    if (a <= 1) {
        r = atanUnit(DD{a, 0});
    } else {
        r = sub(DD{kHalfPi1, kHalfPi2}, atanUnit(div(DD{1, 0}, a)));
    }
    return x < 0 ? -r.hi : r.hi;
}

}  // namespace br::exact_math
