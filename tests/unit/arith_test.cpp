/*
 * Pins down the arithmetic helpers. round16 rounds to nearest with halves to even and clamps to
 * the int16 range, add16 and mul16 clamp instead of wrapping, and toFloat32 gives the float
 * nearest a double.
 */
#include <gtest/gtest.h>

#include "match/arith.h"

namespace br {
namespace {

TEST(Arith, Round16IsNearestWithHalvesToEvenAndSaturates) {
    struct Case { double in; int16_t out; };
    const Case cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {75.05, 75}, {66.666, 67},
                          {0.49999, 0}, {32767.4, 32767}, {40000, 32767}, {-40000, -32768},
                          {1e300, 32767}, {-1e300, -32768}};
    for (const Case& c : cases) EXPECT_EQ(round16(c.in), c.out) << c.in;
}

TEST(Arith, Int16SumsAndProductsSaturateInsteadOfWrapping) {
    EXPECT_EQ(add16(32767, 1), 32767);
    EXPECT_EQ(add16(-32768, -5), -32768);
    EXPECT_EQ(add16(6, -5), 1);
    EXPECT_EQ(mul16(10, 32767), 32767);
    EXPECT_EQ(mul16(-10, 32767), -32768);
    EXPECT_EQ(mul16(10, 3), 30);
}

TEST(Arith, Float32StorageRoundsTheDoubleResult) {
    EXPECT_EQ(toFloat32(0.2), 0.2f);
    // The double sum is not exactly 0.4, yet it must round to the same float as 0.4.
    EXPECT_EQ(toFloat32(static_cast<double>(0.2f) + 0.2), 0.4f);
}

}  // namespace
}  // namespace br
