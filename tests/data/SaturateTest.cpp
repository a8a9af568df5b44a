// Whole numbers from growth formulas stay within the int range instead of wrapping round.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <ostream>

#include "data/Saturate.h"

namespace lh::test {
namespace {

// A float and the int that TruncateToInt must give for it, including values no int can hold.
struct TruncateCase {
  float value;
  int expected;
};
void PrintTo(const TruncateCase& c, std::ostream* out) { *out << c.value; }


class TruncateTest : public ::testing::TestWithParam<TruncateCase> {};

// A plain cast of a float outside the int range is undefined behaviour in C++, which is why the
// limits need rows of their own.
TEST_P(TruncateTest, TowardZeroAndHeldToTheRange) { EXPECT_EQ(TruncateToInt(GetParam().value), GetParam().expected); }

// -3.9 must give -3, where rounding down would give -4. Floats near 2^31 are 128 apart, so
// 2147483520 is the last that fits and INT_MAX itself has no exact float. -2^31 is exact and
// equals INT_MIN. NaN gives 0.
INSTANTIATE_TEST_SUITE_P(
    Saturate, TruncateTest,
    ::testing::Values(TruncateCase{3.9f, 3}, TruncateCase{-3.9f, -3}, TruncateCase{0.0f, 0},
                      TruncateCase{2147483520.0f, 2147483520},  // the largest float below 2^31
                      TruncateCase{2147483648.0f, INT_MAX}, TruncateCase{1e20f, INT_MAX},
                      TruncateCase{-2147483648.0f, INT_MIN}, TruncateCase{-1e20f, INT_MIN},
                      TruncateCase{std::numeric_limits<float>::infinity(), INT_MAX},
                      TruncateCase{-std::numeric_limits<float>::infinity(), INT_MIN},
                      TruncateCase{std::nanf(""), 0}));

// One pair of operands with the expected result of both operations, so a pair may overflow in one
// and not in the other.
struct ArithmeticCase {
  int a, b;
  int sum, product;
};
void PrintTo(const ArithmeticCase& c, std::ostream* out) { *out << c.a << " and " << c.b; }


class SaturatingArithmeticTest : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(SaturatingArithmeticTest, HeldToTheRange) {
  const ArithmeticCase& c = GetParam();
  EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum);
  EXPECT_EQ(SaturatingMultiply(c.a, c.b), c.product);
}

// INT_MIN times -1 is 2147483648, one above INT_MAX, so it is held there. INT_MIN plus 60 fits and
// must stay exact, while the product of the same pair is held at INT_MIN.
INSTANTIATE_TEST_SUITE_P(Saturate, SaturatingArithmeticTest,
                         ::testing::Values(ArithmeticCase{2, 3, 5, 6}, ArithmeticCase{-2, 3, 1, -6},
                                           ArithmeticCase{INT_MAX, 1, INT_MAX, INT_MAX},
                                           ArithmeticCase{INT_MIN, -1, INT_MIN, INT_MAX},
                                           ArithmeticCase{INT_MAX, 60, INT_MAX, INT_MAX},
                                           ArithmeticCase{INT_MIN, 60, INT_MIN + 60, INT_MIN},
                                           ArithmeticCase{-INT_MAX, -60, INT_MIN, INT_MAX}));

}  // namespace
}  // namespace lh::test
