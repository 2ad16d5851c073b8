// The fast path of exactSin, exactCos and exactAtan (exact_math_paths.h): a short evaluation
// from tables with a proven error bound, then a test whether the rounding is certain.
//
// Error analysis. Each evaluation gives y as an unevaluated pair yh + yl (|yl| at most half
// an ulp of yh) with |yh + yl - f(x)| < 2^-67 |yh| + A, where A is the error the reduction
// by k pi/2 may leave (below |k| 2^-119, and 0 for |x| < 0.785 and for atan):
//  - sin, cos: |x| is reduced to r = i/256 + t with |t| <= 2^-9, and
//      sin r = S + C t + S (cos t - 1) + C (sin t - t),  cos r = C - S t + C (cos t - 1) - S (sin t - t)
//    with S, C = sin, cos(i/256) from the table (26-bit heads and the rest, to 2^-79). The
//    head times t is exact. Worst is sin at i = 1, where S may be 2|y|: S (cos t - 1) is below
//    2^-18 |y| and carries six roundings (2^-68.4 |y|), C (sin t - t) below 2^-20.6 |y| with
//    eight (2^-70.6 |y|); the last two additions round by 2^-71 and 2^-73.5 |y|, the table and
//    the other small terms by 2^-76 |y|, and the series leave out t^9/9! and t^8/8! (2^-86 |y|):
//    in all under 2^-67.8 |y|. (Measured against mpmath on 100,000 arguments each: 2^-69.9.)
//  - atan: |x| <= 1 is split as atan(j/256) + atan(u), |x| > 1 as pi/2 - atan(j/256) - atan(u),
//    with |u| <= 2^-9 worked out as a pair to 2^-100 of itself; the series to u^7 leaves out
//    u^9/9 (2^-75 |y|); u^3/3 is below 2^-19.6 |y| (at j = 1) with six roundings, and the
//    sums round below 2^-72 |y|: in all under 2^-69 |y| (measured: 2^-70.0).
// The test: when yh + (yl + e) and yh + (yl - e) both round to yh, with e = 2^-64 |yh| + |k|
// 2^-118 (more than the bound above, and than what rounding yl + e can take away, 2^-105 |yh|),
// then so do both ends of the interval around yh + yl that holds f(x), and rounding to nearest
// is monotonic: yh is the correctly rounded f(x). Otherwise (fewer than one argument in a thousand)
// the accurate path decides.
//
// Only +, -, *, / on doubles, bit copies and table loads; the build forbids fused
// multiply-adds, so every operation rounds once, the same on every machine.
#include <cstdint>
#include <cstring>

#include "match/double_double.h"
#include "match/exact_math_paths.h"
#include "match/exact_math_tables.h"

namespace br::exact_math {
namespace {

// A double's bits (the browser build's C++ library has no bit_cast yet).
uint64_t bitsOf(double x) {
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

double magnitude(double x) {
    const uint64_t bits = bitsOf(x) & ~(1ull << 63);
    double out;
    std::memcpy(&out, &bits, sizeof out);
    return out;
}

// Adding 1.5 * 2^52 rounds |v| < 2^51 to a whole number, which then sits in the low bits.
constexpr double kRounder = 0x1.8p52;

// h * a exactly, for h with at most 26 significant bits and |a| < 2^995: a is split into two
// halves of at most 26 bits, and h times each is exact.
DD twoProdShort(double h, double a) {
    const double c = 134217729.0 * a;  // 2^27 + 1
    const double ah = c - (c - a), al = a - ah;
    const double p = h * a;
    return {p, (h * ah - p) + h * al};
}

// a * b exactly (Dekker), for |a|, |b| < 2^995.
DD twoProd(double a, double b) {
    const double ca = 134217729.0 * a, cb = 134217729.0 * b;
    const double ah = ca - (ca - a), al = a - ah;
    const double bh = cb - (cb - b), bl = b - bh;
    const double p = a * b;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

bool roundingIsCertain(DD y, double e) { return y.hi + (y.lo + e) == y.hi && y.hi + (y.lo - e) == y.hi; }

// sin or cos of r = a + al, 0 <= a <= pi/4 + 2^-20, |al| <= 2^-53 a.
DD sinOrCosOfReduced(double a, double al, bool wantCos) {
    const double shifted = a * 256.0 + kRounder;
    const SinCosEntry& e = kSinCos[bitsOf(shifted) & 0xff];
    const double th = a - (shifted - kRounder) * (1.0 / 256);  // exact: |th| <= 2^-9
    const double t2 = th * th + (2 * th) * al;
    const double cosTMinus1 = t2 * (-0.5 + t2 * (1.0 / 24 + t2 * (-1.0 / 720)));
    const double sinTMinusT = (th * t2) * (-1.0 / 6 + t2 * (1.0 / 120 + t2 * (-1.0 / 5040)));
    const double s = e.sinHi + e.sinLo, c = e.cosHi + e.cosLo;
    if (!wantCos) {
        const DD p = twoProdShort(e.cosHi, th);
        const DD head = quickTwoSum(e.sinHi, p.hi);
        const double rest =
            ((((p.lo + head.lo) + e.sinLo) + (c * al + e.cosLo * th)) + c * sinTMinusT) + s * cosTMinus1;
        return quickTwoSum(head.hi, rest);
    }
    const DD p = twoProdShort(e.sinHi, th);
    const DD head = quickTwoSum(e.cosHi, -p.hi);
    const double rest =
        ((((head.lo - p.lo) + e.cosLo) - (s * al + e.sinLo * th)) - s * sinTMinusT) + c * cosTMinus1;
    return quickTwoSum(head.hi, rest);
}

// sin x (or cos x, which is sin(x + pi/2)) for |x| <= 2^30.
bool fastSinOrCos(double x, bool wantCos, double& y) {
    const double ax = magnitude(x);
    if (!(ax <= 0x1p30)) return false;  // NaN, infinities and huge angles
    // sin x = x - x^3/6 + ... and cos x = 1 - x^2/2 + ...: below 2^-26 and 2^-27 the second
    // term is under half of the last bit, so x and 1 are the rounded results.
    if (!wantCos && ax < 0x1p-26) {
        y = x;
        return true;
    }
    if (wantCos && ax < 0x1p-27) {
        y = 1;
        return true;
    }
    double rh = x, rl = 0, k = 0;
    unsigned quarter = 0;
    if (ax >= 0x1.92p-1) {
        // r = x - k pi/2 with pi/2 in four pieces: k times the first three is exact, x minus
        // k times the first is exact (the two are within a factor 2), so is the next
        // difference (both are multiples of 2^-53 and below 1); one more exact sum, and the
        // last piece's product and the sum with it round: |k| 2^-119 at most, with what the
        // pieces leave out.
        const double shifted = x * 0x1.45f306dc9c883p-1 + kRounder;  // x 2/pi
        quarter = static_cast<unsigned>(bitsOf(shifted) & 3);
        k = shifted - kRounder;
        const DD h = twoSum((x - k * kPio2Pieces[0]) - k * kPio2Pieces[1], -k * kPio2Pieces[2]);
        const DD r = quickTwoSum(h.hi, h.lo - k * kPio2Pieces[3]);
        rh = r.hi;
        rl = r.lo;
    }
    if (wantCos) ++quarter;
    const bool useCos = (quarter & 1) != 0;
    bool negate = (quarter & 2) != 0;
    if (!useCos && rh < 0) negate = !negate;  // sin(-r) = -sin r, cos(-r) = cos r
    const DD v = sinOrCosOfReduced(magnitude(rh), rh < 0 ? -rl : rl, useCos);
    if (!roundingIsCertain(v, magnitude(v.hi) * 0x1p-64 + magnitude(k) * 0x1p-118)) return false;
    y = negate ? -v.hi : v.hi;
    return true;
}

}  // namespace

bool fastSin(double x, double& y) { return fastSinOrCos(x, false, y); }

bool fastCos(double x, double& y) { return fastSinOrCos(x, true, y); }

bool fastAtan(double x, double& y) {
    const double a = magnitude(x);
    if (!(a < 0x1p53)) {
        if (a != a) return false;  // NaN
        // Within 2^-53 below pi/2, which lies 2^-53.9 above this double: it is the rounding.
        y = x < 0 ? -0x1.921fb54442d18p+0 : 0x1.921fb54442d18p+0;
        return true;
    }
    if (a < 0x1p-27) {  // x - x^3/3 + ...: the cube is under a quarter of the last bit
        y = x;
        return true;
    }
    // u = (a - c) / (1 + a c) for a <= 1, and (1 - a c) / (a + c) for a > 1, with c = j/256
    // nearest a, or 1/a: numerator and denominator as exact pairs, then one division and a
    // correction for the pair u.
    const bool inverted = a > 1;
    const double shifted = (inverted ? 1 / a : a) * 256.0 + kRounder;
    const AtanEntry& e = kAtan[bitsOf(shifted) & 0x1ff];
    const double c = (shifted - kRounder) * (1.0 / 256);
    const DD ac = twoProdShort(c, a);  // c has at most 9 bits
    DD num, den;
    if (!inverted) {
        num = {a - c, 0};  // exact: both are multiples of a's last bit, 2^-9 apart at most
        den = quickTwoSum(1, ac.hi);
        den.lo += ac.lo;
    } else {
        num = quickTwoSum(1 - ac.hi, -ac.lo);  // a c lies in [1/2, 2], or is 0: exact
        den = quickTwoSum(a, c);
    }
    const double inverse = 1 / den.hi;
    const double uh = num.hi * inverse;
    const DD q = twoProd(uh, den.hi);  // within 2^-51 of num.hi, so num.hi - q.hi is exact
    const double ul = ((((num.hi - q.hi) - q.lo) + num.lo) - uh * den.lo) * inverse;
    const double u2 = uh * uh;
    const double atanUMinusU = (uh * u2) * (-1.0 / 3 + u2 * (1.0 / 5 + u2 * (-1.0 / 7)));
    DD v;
    if (!inverted) {
        const DD head = quickTwoSum(e.atanHi, uh);
        v = quickTwoSum(head.hi, ((head.lo + e.atanLo) + ul) + atanUMinusU);
    } else {
        const DD head = quickTwoSum(e.complementHi, -uh);
        v = quickTwoSum(head.hi, ((head.lo + e.complementLo) - ul) - atanUMinusU);
    }
    if (!roundingIsCertain(v, v.hi * 0x1p-64)) return false;
    y = x < 0 ? -v.hi : v.hi;
    return true;
}

}  // namespace br::exact_math
