// The rules' sin, cos and atan give the correctly rounded result, the same in every build:
// checked against values worked out to quad precision, among them arguments where the
// desktop's C library is one bit off.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "match/exact_math.h"

namespace br {
namespace {

enum class Fn { Sin, Cos, Atan };

struct Case {
    Fn fn;
    double x;
    double expected;
};

double call(Fn fn, double x) {
    switch (fn) {
    case Fn::Sin: return exactSin(x);
    case Fn::Cos: return exactCos(x);
    case Fn::Atan: return exactAtan(x);
    }
    return 0;
}

TEST(ExactMath, CorrectlyRoundedToTheLastBit) {
    const Case cases[] = {
        // Float32 angles (the game's) and quotients where glibc 2.36 is one bit off.
        {Fn::Cos, 0x1.91a852p-1, 0x1.6a5e480dbec59p-1},
        {Fn::Cos, 0x1.17697p+0, 0x1.d844047eed089p-2},
        {Fn::Sin, 0x1.c22c14p-1, 0x1.8a5efff2e8b53p-1},
        {Fn::Sin, 0x1.dd235ap-2, 0x1.cc0f193cb8ebbp-2},
        {Fn::Sin, 0x1.995adep-2, 0x1.8e89e5f42c1e3p-2},
        {Fn::Cos, 0x1.45c2b6p-1, 0x1.9bd0ffc4dbbd9p-1},
        {Fn::Cos, 0x1.0409a2p+0, 0x1.0dce394e25f9fp-1},
        {Fn::Sin, 0x1.2d1214p-3, 0x1.2bfcc4c91f42bp-3},
        {Fn::Atan, 0x1.649bde10eeaa6p-3, 0x1.6111a6964718p-3},
        {Fn::Atan, 0x1.4d04fede5a29p-4, 0x1.4c49e378cdddbp-4},
        {Fn::Atan, -0x1.4a047d3f7e528p+0, -0x1.d273afb682e53p-1},
        {Fn::Atan, -0x1.dc0e0f2071a38p-4, -0x1.d9edb8491d498p-4},
        // The serve's 0.8, as the float32 the state keeps and as a double.
        {Fn::Sin, static_cast<double>(0.8f), 0x1.6f494c7357ac6p-1},
        {Fn::Cos, static_cast<double>(0.8f), 0x1.64b6bd9da4771p-1},
        {Fn::Sin, 0x1.999999999999ap-1, 0x1.6f494c2bffecdp-1},
        {Fn::Cos, 0x1.999999999999ap-1, 0x1.64b6bde719865p-1},
        // Quarter turns, tiny, negative and larger angles.
        {Fn::Sin, 0x1.921fb54442d18p+0, 0x1p+0},
        {Fn::Cos, 0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54},
        {Fn::Sin, 0x1.999999999999ap-4, 0x1.98eaecb8bcb2cp-4},
        {Fn::Cos, 0x1.999999999999ap-4, 0x1.fd712f9a817c1p-1},
        {Fn::Sin, 0x1.b7cdfd9d7bdbbp-34, 0x1.b7cdfd9d7bdbbp-34},
        {Fn::Cos, 0x1.b7cdfd9d7bdbbp-34, 0x1p+0},
        {Fn::Sin, 0x1.8p+1, 0x1.210386db6d55bp-3},
        {Fn::Cos, 0x1.8p+1, -0x1.fae04be85e5d2p-1},
        {Fn::Sin, -0x1.4p+1, -0x1.326af0dcfcab1p-1},
        {Fn::Cos, -0x1.4p+1, -0x1.9a2f7ef858b7dp-1},
        {Fn::Sin, 0x1.9p+6, -0x1.03425b78c4db8p-1},
        {Fn::Cos, 0x1.9p+6, 0x1.b981dbf665fdfp-1},
        {Fn::Atan, 0x1p+0, 0x1.921fb54442d18p-1},
        {Fn::Atan, -0x1p+0, -0x1.921fb54442d18p-1},
        {Fn::Atan, 0x1.999999999999ap-3, 0x1.94441f8f7260cp-3},
        {Fn::Atan, 0x1.4p+2, 0x1.5f97315254857p+0},
        {Fn::Atan, 0x1.2a05f2p+33, 0x1.921fb543d4dep+0},
        {Fn::Atan, -0x1.01b2b29a4692bp-25, -0x1.01b2b29a4692ap-25},
        {Fn::Atan, 0x1.7e43c8800759cp+996, 0x1.921fb54442d18p+0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(call(c.fn, c.x), c.expected) << "fn " << static_cast<int>(c.fn) << " at " << std::hexfloat << c.x;
    }
}

TEST(ExactMath, ZerosInfinitiesAndNaN) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::signbit(exactSin(-0.0)));
    EXPECT_EQ(exactSin(-0.0), 0.0);
    EXPECT_EQ(exactCos(-0.0), 1.0);
    EXPECT_TRUE(std::signbit(exactAtan(-0.0)));
    EXPECT_EQ(exactAtan(inf), 0x1.921fb54442d18p+0);
    EXPECT_EQ(exactAtan(-inf), -0x1.921fb54442d18p+0);
    for (double x : {inf, -inf, nan}) {
        EXPECT_TRUE(std::isnan(exactSin(x)));
        EXPECT_TRUE(std::isnan(exactCos(x)));
    }
    EXPECT_TRUE(std::isnan(exactAtan(nan)));
    // Far beyond any angle of play the results are only consistent, but still sines.
    for (double x : {1e15, -1e200, 1.7e308}) {
        EXPECT_LE(std::fabs(exactSin(x)), 1.0) << x;
        EXPECT_LE(std::fabs(exactCos(x)), 1.0) << x;
    }
}

}  // namespace
}  // namespace br
