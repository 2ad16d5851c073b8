// The rules' sin, cos and atan give the correctly rounded result, the same in every build:
// checked against values worked out to quad precision, among them arguments where the
// desktop's C library is one bit off, and arguments whose value lies nearest the middle
// between two doubles. The fast path must agree with the accurate one wherever it answers.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "match/exact_math.h"
#include "match/exact_math_paths.h"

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

double callAccurate(Fn fn, double x) {
    switch (fn) {
    case Fn::Sin: return exact_math::accurateSin(x);
    case Fn::Cos: return exact_math::accurateCos(x);
    case Fn::Atan: return exact_math::accurateAtan(x);
    }
    return 0;
}

bool callFast(Fn fn, double x, double& y) {
    switch (fn) {
    case Fn::Sin: return exact_math::fastSin(x, y);
    case Fn::Cos: return exact_math::fastCos(x, y);
    case Fn::Atan: return exact_math::fastAtan(x, y);
    }
    return false;
}

uint64_t bitsOf(double x) { return std::bit_cast<uint64_t>(x); }

const char* name(Fn fn) { return fn == Fn::Sin ? "sin" : fn == Fn::Cos ? "cos" : "atan"; }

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
    // Far beyond any angle of play (the exact values: HugeAnglesAreReducedWithEnoughBitsOfPi).
    for (double x : {1e15, -1e200, 1.7e308}) {
        EXPECT_LE(std::fabs(exactSin(x)), 1.0) << x;
        EXPECT_LE(std::fabs(exactCos(x)), 1.0) << x;
    }
}

// Below 2^-27 the rounded results are x (sin, atan) and 1 (cos); atan once lost a
// subnormal's bits (2^-1074 gave 0) and gave NaN near the largest double.
TEST(ExactMath, SubnormalsAndTheLargestDoubles) {
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double halfPi = 0x1.921fb54442d18p+0;
    for (double x : {tiny, -tiny, 0x0.fffffffffffffp-1022, 0x1p-1022, 0x1.3cd00e9ccf159p-1021, 0x1.fffffffffffffp-28}) {
        EXPECT_EQ(bitsOf(exactAtan(x)), bitsOf(x)) << std::hexfloat << x;
        EXPECT_EQ(bitsOf(exactSin(x)), bitsOf(x)) << std::hexfloat << x;
        EXPECT_EQ(exactCos(x), 1.0) << std::hexfloat << x;
    }
    for (double x : {DBL_MAX, 0x1.ffffffffffff1p+1023, 0x1p+1000, 0x1p+53, 0x1.fffffffffffffp+52}) {
        EXPECT_EQ(exactAtan(x), halfPi) << std::hexfloat << x;
        EXPECT_EQ(exactAtan(-x), -halfPi) << std::hexfloat << x;
    }
}

// Beyond 2^30 rad the angle was once reduced by the double nearest 2 pi, which is not the
// sine at all; now by enough bits of 2/pi. Values worked out with mpmath at 3000 bits.
TEST(ExactMath, HugeAnglesAreReducedWithEnoughBitsOfPi) {
    const Case cases[] = {
        {Fn::Sin, 0x1.0000000000001p+30, -0x1.3c122eebfba67p-1},
        {Fn::Cos, 0x1.0000000000001p+30, 0x1.92cb4b9968dc8p-1},
        {Fn::Sin, 1e22, -0x1.b453ab76bf397p-1},
        {Fn::Cos, 1e22, 0x1.0be2cef01c8f4p-1},
        {Fn::Sin, -0x1.8p+100, 0x1.ffe924199aa6bp-1},
        {Fn::Cos, -0x1.8p+100, -0x1.31fa3df04ceecp-6},
        {Fn::Sin, 0x1.921fb54442d18p+31, -0x1.1a62633145bf9p-23},
        {Fn::Cos, 0x1.921fb54442d18p+31, 0x1.fffffffffffb2p-1},
        {Fn::Sin, 0x1p+1023, 0x1.205248cbdb76p-1},
        {Fn::Cos, 0x1p+1023, -0x1.a719f26c232bfp-1},
        {Fn::Sin, DBL_MAX, 0x1.452fc98b34e97p-8},
        {Fn::Cos, DBL_MAX, -0x1.fffe62ecfab75p-1},
        // The doubles nearest a multiple of pi/2: of all (2^-60.9 away) and below 2^30 (2^-60.5).
        {Fn::Sin, 0x1.6ac5b262ca1ffp+849, 0x1p+0},
        {Fn::Cos, 0x1.6ac5b262ca1ffp+849, -0x1.14ae72e6ba22fp-61},
        {Fn::Sin, 0x1.6c6cbc45dc8dep+5, 0x1p+0},
        {Fn::Cos, 0x1.6c6cbc45dc8dep+5, -0x1.6d61b58c99c43p-61},
    };
    for (const Case& c : cases) {
        const double y = call(c.fn, c.x), yOfMinusX = call(c.fn, -c.x);
        EXPECT_EQ(y, c.expected) << name(c.fn) << " at " << std::hexfloat << c.x << " gave " << y;
        EXPECT_EQ(yOfMinusX, c.fn == Fn::Cos ? c.expected : -c.expected)
            << name(c.fn) << " at -" << std::hexfloat << c.x << " gave " << yOfMinusX;
    }
}

// The float32 arguments (every one in [2^-27, pi] for sin and cos, in [2^-27, 2^31] for atan)
// whose value lies nearest the middle between two doubles, how near in units of the last
// place. Found by evaluating every such float32 and keeping those within 2^-14; the values
// are mpmath's (Debian's python3-mpmath) at 200 bits, rounded to nearest, and agree at 400
// and 1000 bits. The fast path cannot decide these; the accurate path must.
TEST(ExactMath, HardestFloat32Arguments) {
    const Case cases[] = {
        {Fn::Sin, 0x1.5p-20, 0x1.4fffffffff9f9p-20},         // 2^-32.9
        {Fn::Sin, 0x1.bp-20, 0x1.afffffffff33p-20},          // 2^-31.1
        {Fn::Sin, 0x1.a414fp-4, 0x1.a35882d12bf82p-4},       // 2^-28.9
        {Fn::Sin, 0x1.f2a788p-4, 0x1.f16c6ed8f4f1p-4},       // 2^-28.5
        {Fn::Sin, 0x1.d56548p-12, 0x1.d56546f8fb51bp-12},    // 2^-26.9
        {Fn::Sin, 0x1.5e309ap+0, 0x1.f58018962982ap-1},      // 2^-26.9
        {Fn::Sin, 0x1.bf131ep-3, 0x1.bb884516b1658p-3},      // 2^-26.8
        {Fn::Sin, 0x1.5939c4p-1, 0x1.3fa7b35db7cf7p-1},      // 2^-25.6
        {Fn::Cos, 0x1.41d418p-1, 0x1.9e2400180659ep-1},      // 2^-32.0
        {Fn::Cos, 0x1.8dc0f2p-23, 0x1.fffffffffff66p-1},     // 2^-29.2
        {Fn::Cos, 0x1.c48c6p-25, 0x1.ffffffffffff4p-1},      // 2^-27.2
        {Fn::Cos, 0x1.b941aap-14, 0x1.ffffffd076cb3p-1},     // 2^-27.2
        {Fn::Cos, 0x1.eebfe2p-3, 0x1.f121ebfdba78p-1},       // 2^-26.7
        {Fn::Cos, 0x1.f29252p-11, 0x1.fffff0d409a89p-1},     // 2^-26.6
        {Fn::Cos, 0x1.6a09e6p-27, 0x1p+0},                   // 2^-25.8
        {Fn::Cos, 0x1.77a75cp-1, 0x1.7c4388aee768dp-1},      // 2^-25.1
        {Fn::Atan, 0x1.8p-25, 0x1.7fffffffffffcp-25},        // 2^-47.4
        {Fn::Atan, 0x1.2p-22, 0x1.1ffffffffff87p-22},        // 2^-37.5
        {Fn::Atan, 0x1.ep-22, 0x1.dfffffffffdcep-22},        // 2^-33.8
        {Fn::Atan, 0x1.6052cap-9, 0x1.605292638fc8ap-9},     // 2^-28.5
        {Fn::Atan, 0x1.f51a62p-26, 0x1.f51a61ffffffep-26},   // 2^-28.3
        {Fn::Atan, 0x1.15a9a6p-1, 0x1.fcd8969c7ad2p-2},      // 2^-28.2
        {Fn::Atan, 0x1.8463c8p+16, 0x1.921f0c876855ap+0},    // 2^-27.1
        {Fn::Atan, 0x1.9127p-17, 0x1.9126ffffadea2p-17},     // 2^-27.0
        {Fn::Atan, 0x1.250bfep-26, 0x1.250bfep-26},          // 2^-26.9
        {Fn::Atan, 0x1.08p-19, 0x1.07fffffffe89bp-19},       // 2^-26.1
    };
    for (const Case& c : cases) {
        const double y = call(c.fn, c.x), accurate = callAccurate(c.fn, c.x);
        EXPECT_EQ(y, c.expected) << name(c.fn) << " at " << std::hexfloat << c.x << " gave " << y;
        EXPECT_EQ(accurate, c.expected) << name(c.fn) << " at " << std::hexfloat << c.x << " gave " << accurate;
        double fast;
        EXPECT_FALSE(callFast(c.fn, c.x, fast)) << name(c.fn) << " at " << std::hexfloat << c.x << " gave " << fast;
    }
}

// A fixed sample of arguments: float32 angles of play, doubles of every size up to 2^30 and
// beyond, those next to a multiple of pi/2 and to the tables' steps, and quotients like the
// step's. Under the sanitizers, where the accurate path is slow, a tenth of it.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSample = 5000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kSample = 5000;
#else
constexpr int kSample = 50000;
#endif
#else
constexpr int kSample = 50000;
#endif

struct Random {  // splitmix64
    uint64_t state;
    uint64_t next() {
        uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    double unit() { return static_cast<double>(next() >> 11) * 0x1p-53; }
    double sign() { return next() & 1 ? 1.0 : -1.0; }
    double logUniform(double low, double high) { return std::exp2(std::log2(low) + unit() * std::log2(high / low)); }
};

std::vector<double> angleSample() {
    Random r{22};
    std::vector<double> out;
    for (int i = 0; i < kSample; ++i) {
        out.push_back(static_cast<float>(r.unit() * 1.5707963267948966));   // angles of play
        out.push_back(static_cast<float>(r.logUniform(0x1p-27, 4)));
        out.push_back(r.sign() * r.logUniform(0x1p-30, 0x1p30));           // any double to 2^30
        out.push_back(r.sign() * r.logUniform(0x1p30, 0x1p1000));          // and beyond
        const double k = std::floor(r.logUniform(1, 0x1p29));                // next to k pi/2
        out.push_back(k * 1.5707963267948966 + (r.unit() - 0.5) * r.logUniform(0x1p-40, 1));
        const double step = std::floor(r.unit() * 202) + 0.5;                 // where the table's
        out.push_back((step + (r.unit() - 0.5) * 0x1p-30) / 256);             // entry changes
    }
    return out;
}

std::vector<double> quotientSample() {
    Random r{23};
    std::vector<double> out;
    for (int i = 0; i < kSample; ++i) {
        const double ballTop = static_cast<float>(r.unit() * 1000 - 499), ballLeft = static_cast<float>(r.unit() * 933);
        const double figureLeft = std::round(r.unit() * 900);
        if (ballLeft != figureLeft) out.push_back((ballTop - 448) / (figureLeft - ballLeft));  // quotients of play
        out.push_back(r.sign() * r.logUniform(0x1p-60, 0x1p60));
        out.push_back(static_cast<float>(r.logUniform(0x1p-27, 0x1p31)));
        const double step = std::floor(r.unit() * 256) + 0.5;                 // where the table's
        const double near = (step + (r.unit() - 0.5) * 0x1p-30) / 256;        // entry changes,
        out.push_back(near);                                                  // below 1
        out.push_back(1 / near);                                              // and above
        out.push_back(1 + (r.unit() - 0.5) * r.logUniform(0x1p-52, 0x1p-4));  // next to 1
    }
    return out;
}

// Wherever the fast path answers, it answers what the accurate path does, to the bit; and it
// leaves few arguments to the accurate path.
TEST(ExactMath, FastPathAgreesWithTheAccurateOne) {
    const std::vector<double> angles = angleSample(), quotients = quotientSample();
    for (Fn fn : {Fn::Sin, Fn::Cos, Fn::Atan}) {
        const std::vector<double>& sample = fn == Fn::Atan ? quotients : angles;
        int declined = 0, mismatches = 0;
        for (double x : sample) {
            double y;
            if (!callFast(fn, x, y)) {
                ++declined;
            } else if (bitsOf(y) != bitsOf(callAccurate(fn, x)) && ++mismatches <= 5) {
                ADD_FAILURE() << name(fn) << " at " << std::hexfloat << x << ": fast " << y << ", accurate "
                              << callAccurate(fn, x);
            }
        }
        EXPECT_EQ(mismatches, 0) << name(fn);
        // Angles beyond 2^30 (a sixth of the angles) always go to the accurate path.
        const double huge = fn == Fn::Atan ? 0 : sample.size() / 6.0;
        EXPECT_LT(declined - huge, 0.005 * static_cast<double>(sample.size())) << name(fn);
    }
}

}  // namespace
}  // namespace br
