// Line sampling: the worked lines, the rounding of the minor offset (halves towards the first
// point) on random lines against an independent formula, three-channel order, exact float copies
// and the checks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include "support/check_table.h"
#include "support/guarded.h"
#include "support/scalar.h"
#include "ozkcv.h"

namespace {

using Points = std::vector<std::pair<int, int>>;

// A 16u image whose pixel (x, y) holds 100 y + x: the copied values name the pixels.
Points sampled(OzkPixelPos a, OzkPixelPos b, int w = 10, int h = 8) {
    // The encoding can be undone only while x stays below 100, so w must not exceed 100. The
    // largest image used here, 61 x 47, reaches 4660, well within 16 bits.
    std::vector<uint16_t> img(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img[std::size_t(y) * w + x] = uint16_t(100 * y + x);
    // Both end points are included: (0, 0) to (2, 1) gives max(2, 1) + 1 = 3 pixels.
    const int n = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) + 1;
    // One extra element holds 0xFFFF, which no pixel of these images has, so a write past the line
    // is noticed.
    std::vector<uint16_t> out(std::size_t(n) + 1, 0xFFFF);
    EXPECT_EQ(ozkResultNoError, ozkiSampleLine_16u_C1R(img.data(), 2 * w, {w, h}, out.data(), a, b));
    EXPECT_EQ(0xFFFF, out[std::size_t(n)]) << "wrote past the line";
    Points p;
    // Undoes the encoding: the value 201 is pixel (1, 2).
    for (int k = 0; k < n; ++k) p.push_back({out[std::size_t(k)] % 100, out[std::size_t(k)] / 100});
    return p;
}

TEST(SampleLine, WorkedLines) {
    EXPECT_EQ((Points{{3, 4}}), sampled({3, 4}, {3, 4}));
    EXPECT_EQ((Points{{0, 0}, {1, 0}, {2, 1}}), sampled({0, 0}, {2, 1}));
    // The same segment reversed visits another middle pixel. The offset at k = 1 is exactly one
    // half and goes towards the first point, so row 0 is chosen going forward and row 1 going
    // back.
    EXPECT_EQ((Points{{2, 1}, {1, 1}, {0, 0}}), sampled({2, 1}, {0, 0}));
    EXPECT_EQ((Points{{5, 2}, {4, 2}, {3, 2}, {2, 2}, {1, 2}}), sampled({5, 2}, {1, 2}));
    EXPECT_EQ((Points{{0, 0}, {1, 1}, {2, 2}, {3, 3}}), sampled({0, 0}, {3, 3}));
    // With y as the major axis the x offsets are 0, 1/3, 2/3 and 1, which round to 0, 0, 1 and 1.
    EXPECT_EQ((Points{{0, 0}, {0, 1}, {1, 2}, {1, 3}}), sampled({0, 0}, {1, 3}));
    EXPECT_EQ((Points{{9, 0}, {8, 1}, {7, 2}, {6, 3}, {5, 4}, {4, 5}, {3, 6}, {2, 7}}), sampled({9, 0}, {2, 7}));
}

// Pixel k lies k steps along the major axis; its minor offset is k * minor / major rounded to
// nearest, an exact half rounding towards the first point.
TEST(SampleLine, RandomLinesFollowTheRoundingRule) {
    ozktest::Rng rng(4);
    const int w = 61, h = 47;
    for (int i = 0; i < 400; ++i) {
        const OzkPixelPos a{rng.uniformInt(0, w - 1), rng.uniformInt(0, h - 1)};
        const OzkPixelPos b{rng.uniformInt(0, w - 1), rng.uniformInt(0, h - 1)};
        const Points got = sampled(a, b, w, h);
        const int dx = b.x - a.x, dy = b.y - a.y;
        // A tie counts as y major, which changes nothing: with equal extents the offset equals k,
        // so both axes advance together.
        const bool xMajor = std::abs(dx) > std::abs(dy);
        const int major = std::max(std::abs(dx), std::abs(dy)), minor = std::min(std::abs(dx), std::abs(dy));
        ASSERT_EQ(std::size_t(major) + 1, got.size());
        for (int k = 0; k <= major; ++k) {
            // round(k * minor / major) with halves down: floor((2 k minor + major - 1) / (2 major)).
            const int off = major == 0 ? 0 : (2 * k * minor + major - 1) / (2 * major);
            // For major 2 and minor 1, k = 1 gives (2 + 1) / 4 = 0, the half rounded down, and k =
            // 2 gives (4 + 1) / 4 = 1. A single-point line has major 0 and skips the division. The
            // offset is unsigned, so the signs are applied here; a zero extent takes sign 1, but
            // is then multiplied by 0.
            const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
            const std::pair<int, int> want = xMajor ? std::pair{a.x + sx * k, a.y + sy * off}
                                                    : std::pair{a.x + sx * off, a.y + sy * k};
            ASSERT_EQ(want, got[std::size_t(k)]) << "line " << a.x << "," << a.y << " to " << b.x << "," << b.y << " k " << k;
        }
    }
}

// Three channels in channel order; floats bit for bit (a signalling NaN and -0 included), from
// ROI rows at a step with slack.
TEST(SampleLine, ChannelsAndExactCopies) {
    const int w = 5, h = 4;
    ozktest::GuardedImage<float> img(w, h, 3, 3, 1, 8);
    // Each channel of each pixel gets its own value, so a swapped channel or a wrong pixel cannot
    // go unnoticed.
    img.fillRoi([](int x, int y, int c) { return float(100 * y + 10 * x + c); });
    // The special values sit in pixel (2, 1), the end of the sampled line, so they really are
    // copied. Arithmetic on a signalling NaN would normally set its quiet bit, which the
    // comparison of bits reveals.
    img.at(2, 1, 1) = ozktest::floatFromBits(0x7F800001u);
    img.at(2, 1, 2) = -0.0f;
    std::vector<float> out(9);
    ASSERT_EQ(ozkResultNoError, ozkiSampleLine_32f_C3R(img.roi(), img.step(), {w, h}, out.data(), {0, 0}, {2, 1}));
    // x major, minor 1 over 2: offsets 0, 0.5 (a half, towards the first point: 0), 1.
    const std::vector<std::pair<int, int>> pts = {{0, 0}, {1, 0}, {2, 1}};
    for (std::size_t k = 0; k < pts.size(); ++k)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(ozktest::bitsOf(img.at(pts[k].first, pts[k].second, c)), ozktest::bitsOf(out[3 * k + c]))
                << k << " " << c;
    std::vector<uint8_t> rgb(std::size_t(w) * h * 3), line(6 * 3, 0);
    // The image has 5 * 4 * 3 = 60 bytes, so the values do not wrap and all differ.
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(i);
    // A vertical line walked upwards in the last column: pixel k comes from row 3 - k.
    ASSERT_EQ(ozkResultNoError, ozkiSampleLine_8u_C3R(rgb.data(), 3 * w, {w, h}, line.data(), {4, 3}, {4, 0}));
    for (int k = 0; k < 4; ++k)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(rgb[std::size_t((3 - k) * w + 4) * 3 + c], line[std::size_t(3 * k + c)]);
    std::vector<uint16_t> rgb16(std::size_t(w) * h * 3), line16(9);
    for (std::size_t i = 0; i < rgb16.size(); ++i) rgb16[i] = uint16_t(1000 + i);
    // A diagonal: pixel k is (1 + k, 1 + k). The step is 6 * w bytes, three channels of two bytes
    // each.
    ASSERT_EQ(ozkResultNoError, ozkiSampleLine_16u_C3R(rgb16.data(), 6 * w, {w, h}, line16.data(), {1, 1}, {3, 3}));
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(rgb16[std::size_t((1 + k) * w + 1 + k) * 3 + c], line16[std::size_t(3 * k + c)]);
    std::vector<float> one(8), oneOut(1);
    // Index 7 is pixel (1, 3), the last of the 2 x 4 image, so a single-point line in the far
    // corner must be accepted.
    one[3 * 2 + 1] = 5.5f;
    ASSERT_EQ(ozkResultNoError, ozkiSampleLine_32f_C1R(one.data(), 8, {2, 4}, oneOut.data(), {1, 3}, {1, 3}));
    EXPECT_EQ(5.5f, oneOut[0]);
}

TEST(SampleLine, Checks) {
    uint8_t b8[64] = {}, o8[64] = {};
    uint16_t b16[64] = {}, o16[64] = {};
    float b32[64] = {}, o32[64] = {};
    // Valid points have x from 0 to 3 and y from 0 to 2, so x = 4 and y = 3 are the first refused.
    const OzkRoiSize roi{4, 3};
    // Rows with two faults fix the order: null pointers, size, step below a row, step multiple,
    // then the points. The 32f C3 step of 44 is a multiple of 4 but below the 48-byte row, so only
    // the row test can refuse it; the 16u C3 step of 25 clears its 24-byte row and fails only as
    // an odd number.
    ozktest::expectChecks({
        {"null source", [&] { return ozkiSampleLine_8u_C1R(nullptr, 4, roi, o8, {0, 0}, {1, 1}); }, ozkResultNullPointer},
        {"null destination before bad size", [&] { return ozkiSampleLine_8u_C1R(b8, 4, {0, 3}, nullptr, {0, 0}, {1, 1}); }, ozkResultNullPointer},
        {"width 0", [&] { return ozkiSampleLine_16u_C1R(b16, 8, {0, 3}, o16, {0, 0}, {0, 0}); }, ozkResultBadSize},
        {"height 0 before bad step", [&] { return ozkiSampleLine_16u_C1R(b16, 0, {4, 0}, o16, {0, 0}, {0, 0}); }, ozkResultBadSize},
        {"8u C3 step below 3w", [&] { return ozkiSampleLine_8u_C3R(b8, 11, roi, o8, {0, 0}, {1, 1}); }, ozkResultBadStep},
        {"32f C3 step 12w-4", [&] { return ozkiSampleLine_32f_C3R(b32, 44, roi, o32, {0, 0}, {1, 1}); }, ozkResultBadStep},
        {"odd 8u step accepted", [&] { return ozkiSampleLine_8u_C1R(b8, 5, roi, o8, {0, 0}, {3, 2}); }, ozkResultNoError},
        {"odd 16u step", [&] { return ozkiSampleLine_16u_C1R(b16, 9, roi, o16, {0, 0}, {1, 1}); }, ozkResultStepNotMultiple},
        {"odd 16u C3 step", [&] { return ozkiSampleLine_16u_C3R(b16, 25, roi, o16, {0, 0}, {1, 1}); }, ozkResultStepNotMultiple},
        {"32f step not a multiple of 4", [&] { return ozkiSampleLine_32f_C1R(b32, 18, roi, o32, {0, 0}, {1, 1}); }, ozkResultStepNotMultiple},
        {"bad step before bad point", [&] { return ozkiSampleLine_32f_C1R(b32, 18, roi, o32, {-1, 0}, {1, 1}); }, ozkResultStepNotMultiple},
        {"x = width", [&] { return ozkiSampleLine_8u_C1R(b8, 4, roi, o8, {4, 0}, {1, 1}); }, ozkResultOutOfRange},
        {"y = height", [&] { return ozkiSampleLine_8u_C1R(b8, 4, roi, o8, {0, 0}, {1, 3}); }, ozkResultOutOfRange},
        {"negative x", [&] { return ozkiSampleLine_16u_C3R(b16, 24, roi, o16, {0, 0}, {-1, 1}); }, ozkResultOutOfRange},
        {"negative y", [&] { return ozkiSampleLine_32f_C3R(b32, 48, roi, o32, {0, -1}, {1, 1}); }, ozkResultOutOfRange},
        {"corners accepted", [&] { return ozkiSampleLine_32f_C3R(b32, 48, roi, o32, {3, 2}, {0, 0}); }, ozkResultNoError},
    });
}

}  // namespace
