// sin, cos and atan for the rules, the same bits on every machine and in every build. The
// platforms' maths libraries disagree in the last bit for many angles (the browser's and the
// desktop's differ for about one float32 angle in ten near 1 rad), and a last bit can move a
// stored float32. These use only +, -, *, / and sqrt, which IEEE 754 makes exact-rounded
// everywhere, working in double-double (about 106 bits) and rounding once at the end: the
// correctly rounded result for any argument the game can make.
#pragma once

namespace br {

double exactSin(double x);
double exactCos(double x);
double exactAtan(double x);

}  // namespace br
