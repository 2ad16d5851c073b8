// The two ways exactSin, exactCos and exactAtan (exact_math.h) work a result out, apart so
// the tests can hold one against the other.
//
// The fast path evaluates with a proven bound on its error, then asks whether every value
// within that bound rounds to the same double; if so that double is the correctly rounded
// result and it answers, otherwise it declines (for fewer than one argument in a thousand, and
// for NaN, infinities and angles beyond 2^30 rad). The accurate path then works in
// double-double throughout and always answers. Both give the correctly rounded result, so
// which one answered never shows in the bits.
#pragma once

namespace br::exact_math {

// True, with the correctly rounded result in y, when the fast evaluation can prove it.
bool fastSin(double x, double& y);
bool fastCos(double x, double& y);
bool fastAtan(double x, double& y);

double accurateSin(double x);
double accurateCos(double x);
double accurateAtan(double x);

}  // namespace br::exact_math
