// sin, cos and atan for the rules, the same bits on every machine and in every build. The
// platforms' maths libraries disagree in the last bit for many angles (the browser's and the
// desktop's differ for about one float32 angle in ten near 1 rad), and a last bit can move a
// stored float32. These use only +, -, *, / and sqrt, which IEEE 754 makes exact-rounded
// everywhere, and give the correctly rounded result for any argument the game can make: a
// short evaluation from tables settles the rounding almost always, and double-double
// arithmetic (about 106 bits) decides the rest (exact_math_paths.h).
#pragma once

namespace br {

double exactSin(double x);
double exactCos(double x);
double exactAtan(double x);

}  // namespace br
