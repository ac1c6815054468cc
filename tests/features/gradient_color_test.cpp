// Colour gradient to gray: 8u and 16u against their formulas over sampled grids of channel
// triples (vector blocks and scalar tails), 32f against double precision within a few ulp, an
// overlapping destination, the documented values and the check order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "ozkcv.h"
#include "support/check_table.h"
#include "support/guarded.h"

using namespace ozktest;

namespace {

// The integer model for 8-bit channels, where norm 0 is the largest channel, norm 1 the rounded
// mean and every other value the rounded root mean square. For (1, 0, 0) the mean gives (1 + 1) /
// 3 = 0, while the root mean square gives sqrt(1/3) = 0.577, which rounds to 1.
int model8u(int a, int b, int c, int norm) {
    if (norm == 0) return std::max(std::max(a, b), c);
    if (norm == 1) return (a + b + c + 1) / 3;  // s / 3 to nearest (thirds never tie)
    // The sum of squares is at most 3 * 255 * 255 = 195075, so it converts to float exactly and
    // only the division rounds. The root is then taken in double of that single-precision
    // quotient.
    const float m = float(a * a + b * b + c * c) / 3.0f;
    return int(std::floor(std::sqrt(double(m)) + 0.5));
}

int model16u(int a, int b, int c, int norm) {
    if (norm == 0) return std::max(std::max(a, b), c);
    const int64_t s = int64_t(a) + b + c;
    // The mean is a fixed-point product with 5461 / 16384, slightly below one third, so it is not
    // the exact mean for large sums. A sum of 8195 gives 2731, where the rounded mean would be
    // 2732.
    if (norm == 1) return int((s * 5461 + 8192) >> 14);
    // The channels go to double first because 65535 squared does not fit a 32-bit int; in double
    // the three squares and their sum are exact.
    const double x = a, y = b, z = c;
    return int(std::floor(std::sqrt(((x * x + y * y) + z * z) / 3.0) + 0.5));
}

template <class T, class F>
OzkResult call(F f, const std::vector<T>& src, std::vector<T>& dst, int w, int h, int norm) {
    // Steps are in bytes and the rows are packed, so a source row is 3 * w elements and a
    // destination row w elements, each times sizeof(T).
    return f(src.data(), int32_t(3 * w * sizeof(T)), dst.data(), int32_t(w * sizeof(T)), OzkRoiSize{w, h}, norm);
}

// Every triple of the grid, laid out in rows of an odd width, against the model.
template <class T, class F, class M>
void gridAgainstModel(const std::vector<int>& values, F f, M model) {
    // Each triple becomes one source pixel, so n values give n * n * n pixels; the 89 entries of
    // the 8u test give 704969.
    std::vector<T> src;
    for (int a : values)
        for (int b : values)
            for (int c : values) {
                src.push_back(T(a));
                src.push_back(T(b));
                src.push_back(T(c));
            }
    const int w = 131;
    while (src.size() % (3 * w) != 0) src.push_back(T(values.back()));
    // The loop above has padded the source to whole rows, so this division is exact and the last
    // row is complete.
    const int h = int(src.size() / (3 * w));
    for (int norm : {0, 1, 2}) {
        std::vector<T> dst(std::size_t(w) * h);
        // A failed ASSERT leaves only this helper, and the calling test goes on with its next
        // statement.
        ASSERT_EQ(ozkResultNoError, call<T>(f, src, dst, w, h, norm));
        long bad = 0;
        for (std::size_t i = 0; i < dst.size(); ++i) {
            const int want = model(src[3 * i], src[3 * i + 1], src[3 * i + 2], norm);
            // The count goes up on every mismatch, because bad++ runs whenever the values differ,
            // but only the first five are printed. The total is checked after the loop.
            if (int(dst[i]) != want && bad++ < 5)
                ADD_FAILURE() << "norm " << norm << " (" << int(src[3 * i]) << ", " << int(src[3 * i + 1]) << ", "
                              << int(src[3 * i + 2]) << "): " << int(dst[i]) << ", want " << want;
        }
        EXPECT_EQ(0, bad) << "norm " << norm;
    }
}

TEST(GradientColorToGray, Exact8uOverGrid) {
    std::vector<int> v;
    // The loop already ends on 255 = 3 * 85. The entries appended after it add the neighbours 254
    // and 1, and the last one, 1, is also what pads the final row.
    for (int i = 0; i <= 255; i += 3) v.push_back(i);
    v.push_back(254);
    v.push_back(255);
    v.push_back(1);
    gridAgainstModel<uint8_t>(v, ozkiGradientColorToGray_8u_C3C1R, model8u);
}

TEST(GradientColorToGray, Exact16uOverGrid) {
    // 2731 in all three channels sums to 8193 and 2732 to 8196, so these entries lie on both sides
    // of 8194, the last sum at which the fixed-point mean equals the rounded one.
    std::vector<int> v = {0, 1, 2, 3, 4, 5, 2730, 2731, 2732, 65534, 65535};
    for (int i = 7; i < 65535; i += 1297) v.push_back(i);
    gridAgainstModel<uint16_t>(v, ozkiGradientColorToGray_16u_C3C1R, model16u);
    // Sums up to 8194 give the rounded mean.
    for (int s = 0; s <= 8194; ++s) EXPECT_EQ((s + 1) / 3, model16u(s / 3, s / 3, s - 2 * (s / 3), 1)) << s;
}

TEST(GradientColorToGray, Float32WithinUlps) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> d(-1000.0f, 1000.0f);
    const int w = 37, h = 9;
    std::vector<float> src(std::size_t(3) * w * h);
    // About one channel in five is scaled down to at most 1e-17 in magnitude, which mixes tiny and
    // ordinary values within a pixel.
    for (float& f : src) f = d(rng) * (rng() % 5 == 0 ? 1e-20f : 1.0f);
    // The first pixel has a negative channel and exact results: the largest magnitude is 3 and the
    // sum of magnitudes is 6.
    src[0] = -3, src[1] = 1, src[2] = 2;
    for (int norm : {0, 1, 2}) {
        std::vector<float> dst(std::size_t(w) * h);
        ASSERT_EQ(ozkResultNoError, call<float>(ozkiGradientColorToGray_32f_C3C1R, src, dst, w, h, norm));
        for (std::size_t i = 0; i < dst.size(); ++i) {
            const double a = std::fabs(double(src[3 * i])), b = std::fabs(double(src[3 * i + 1])),
                         c = std::fabs(double(src[3 * i + 2]));
            // The float form works on magnitudes and does not divide by three, unlike the integer
            // models: norm 1 is the plain sum and norm 2 the plain Euclidean length.
            const double want = norm == 0 ? std::max(std::max(a, b), c)
                                : norm == 1 ? a + b + c
                                            : std::sqrt(a * a + b * b + c * c);
            // ldexp(1, ilogb(want) - 23) is the spacing of floats near the expected value. For
            // want = 6 the exponent is 2, so the limit is 3 * 2^-21, about 1.4e-6.
            EXPECT_LE(std::fabs(double(dst[i]) - want), 3.0 * std::ldexp(1.0, std::ilogb(want) - 23)) << norm << " " << i;
        }
        if (norm == 0) {
            EXPECT_EQ(3.0f, dst[0]);
        } else if (norm == 1) {
            EXPECT_EQ(6.0f, dst[0]);
        }
    }
}

TEST(GradientColorToGray, DocumentedValues) {
    struct V {
        int a, b, c, norm, want;
    };
    for (const V& v : {V{255, 255, 255, 1, 255}, V{1, 0, 0, 1, 0}, V{1, 1, 0, 1, 1}, V{255, 255, 255, 2, 255},
                       V{1, 1, 1, 2, 1}, V{1, 0, 0, 2, 1}}) {
        std::vector<uint8_t> s = {uint8_t(v.a), uint8_t(v.b), uint8_t(v.c)}, d(1);
        ASSERT_EQ(ozkResultNoError, call<uint8_t>(ozkiGradientColorToGray_8u_C3C1R, s, d, 1, 1, v.norm));
        EXPECT_EQ(v.want, d[0]) << v.a << "," << v.b << "," << v.c << " norm " << v.norm;
    }
    // The full-scale mean is not 65535: 196605 * 5461 + 8192 = 1073668097, and shifting right by
    // 14 gives 65531.
    std::vector<uint16_t> s = {65535, 65535, 65535}, d(1);
    ASSERT_EQ(ozkResultNoError, call<uint16_t>(ozkiGradientColorToGray_16u_C3C1R, s, d, 1, 1, 1));
    EXPECT_EQ(65531, d[0]);
}

TEST(GradientColorToGray, OverlappingRowsAndGuards) {
    // The destination is the source buffer itself: the result is still the per-pixel formula.
    std::mt19937 rng(9);
    const int w = 45, h = 3;
    std::vector<uint8_t> src(std::size_t(3) * w * h);
    for (uint8_t& b : src) b = uint8_t(rng());
    for (int norm : {0, 1, 2}) {
        // The call overwrites its own input, so each norm starts from a fresh copy and the model
        // reads the untouched src.
        std::vector<uint8_t> buf = src;
        // Both steps are 3 * w, so each gray row starts where its source row starts and covers the
        // first third of it.
        ASSERT_EQ(ozkResultNoError,
                  ozkiGradientColorToGray_8u_C3C1R(buf.data(), 3 * w, buf.data(), 3 * w, {w, h}, norm));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = &src[std::size_t(y) * 3 * w + 3 * x];
                EXPECT_EQ(model8u(p[0], p[1], p[2], norm), buf[std::size_t(y) * 3 * w + x]) << norm << " " << x;
            }
    }
    // A destination in a guarded plane: nothing outside the ROI changes.
    GuardedImage<uint16_t> dst(19, 4, 1, 2, 1, 2);
    // With 77 in every channel the root mean square is 77 as well, so the last pixel, (18, 3), has
    // a known value.
    std::vector<uint16_t> s16(std::size_t(3) * 19 * 4, 77);
    ASSERT_EQ(ozkResultNoError,
              ozkiGradientColorToGray_16u_C3C1R(s16.data(), 3 * 19 * 2, dst.roi(), dst.step(), {19, 4}, 2));
    EXPECT_TRUE(dst.outsideUnchanged());
    EXPECT_EQ(77, dst.at(18, 3));
}

TEST(GradientColorToGray, Checks) {
    std::vector<uint8_t> b8(4096);
    std::vector<uint16_t> b16(4096);
    std::vector<float> b32(4096);
    // Rows with two bad arguments pin the order of the checks. Zero height also passes zero steps
    // and norm 9 yet must report the size; the short destination step comes with an odd source
    // step and must report the short one. For 10 pixels the smallest source steps are 30, 60 and
    // 120 bytes for 8u, 16u and 32f.
    expectChecks({
        {"null source", [&] { return ozkiGradientColorToGray_8u_C3C1R(nullptr, 30, b8.data(), 10, {10, 2}, 0); },
         ozkResultNullPointer},
        {"zero height", [&] { return ozkiGradientColorToGray_8u_C3C1R(b8.data(), 0, b8.data(), 0, {10, 0}, 9); },
         ozkResultBadSize},
        {"source step short", [&] { return ozkiGradientColorToGray_8u_C3C1R(b8.data(), 29, b8.data(), 10, {10, 2}, 9); },
         ozkResultBadStep},
        {"destination step short",
         [&] { return ozkiGradientColorToGray_16u_C3C1R(b16.data(), 61, b16.data(), 19, {10, 2}, 0); },
         ozkResultBadStep},
        {"16u odd step", [&] { return ozkiGradientColorToGray_16u_C3C1R(b16.data(), 61, b16.data(), 20, {10, 2}, 9); },
         ozkResultStepNotMultiple},
        {"32f step not a multiple of 4",
         [&] { return ozkiGradientColorToGray_32f_C3C1R(b32.data(), 122, b32.data(), 40, {10, 2}, 0); },
         ozkResultStepNotMultiple},
        {"8u odd steps accepted",
         [&] { return ozkiGradientColorToGray_8u_C3C1R(b8.data(), 31, b8.data() + 1000, 11, {10, 2}, 0); },
         ozkResultNoError},
        {"norm 3", [&] { return ozkiGradientColorToGray_32f_C3C1R(b32.data(), 120, b32.data(), 40, {10, 2}, 3); },
         ozkResultBadArgument},
        {"packed rows accepted",
         [&] { return ozkiGradientColorToGray_32f_C3C1R(b32.data(), 120, b32.data() + 2000, 40, {10, 2}, 2); },
         ozkResultNoError},
    });
}

}  // namespace
