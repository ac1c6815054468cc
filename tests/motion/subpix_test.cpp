// Sub-pixel copies at a constant offset against scalar models of their weight and row rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "motion/subpix.h"
#include "ozkcv.h"
#include "subpix_model.h"
#include "support/check_table.h"

using namespace ozktest;

namespace {

// How a float result is formed, which matters because the two forms round differently: kDirect
// evaluates four products for each pixel, kPairs derives the second row of a pair from the first.
enum class Rows { kDirect, kPairs };

// Float destinations: direct rows, or row pairs whose middle row serves both (a last odd row
// direct), in single precision in the stated grouping.
template <class S>
std::vector<float> modelFloat(GuardedPlane<S>& s, int w, int h, float fx, float fy, Rows rows) {
    const float tl = (1 - fx) * (1 - fy), tr = (1 - fy) * fx, bl = (1 - fx) * fy, br = fx * fy;
    // Turns the lower-row share of one output row into the upper-row share of the next, since fy *
    // ratio = 1 - fy. With fy = 0.25 the ratio is 3, and 3 * 0.25 = 0.75. The pair path therefore
    // needs fy above 0; the direct path does not use the ratio.
    const float ratio = (1 - fy) / fy;
    std::vector<float> out(std::size_t(w) * h);
    auto S_ = [&](int x, int y) { return float(s.at(x, y)); };
    int y = 0;
    // Pairs take rows y and y + 1 and read source rows y to y + 2, which the h + 1 source rows
    // cover. A height of 5 gives pairs 0-1 and 2-3 and leaves row 4 to the direct loop.
    if (rows == Rows::kPairs)
        for (; y + 2 <= h; y += 2)
            for (int x = 0; x < w; ++x) {
                // The weighted middle source row, added as it is to the upper output row and
                // scaled by ratio for the lower one. Computing it afresh with tl and tr would
                // round differently and break the exact comparison.
                const float m = bl * S_(x, y + 1) + br * S_(x + 1, y + 1);
                out[y * w + x] = (tl * S_(x, y) + tr * S_(x + 1, y)) + m;
                out[(y + 1) * w + x] = ratio * m + (bl * S_(x, y + 2) + br * S_(x + 1, y + 2));
            }
    // Continues from the y the pair loop reached, so it handles every row for kDirect and at most
    // one row for kPairs.
    for (; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out[y * w + x] = (tl * S_(x, y) + tr * S_(x + 1, y)) + (bl * S_(x, y + 1) + br * S_(x + 1, y + 1));
    return out;
}

std::vector<uint32_t> modelQ14(GuardedPlane<uint8_t>& s, int w, int h, float dx, float dy, int shift) {
    // fractionQ14 adds 1 to a negative offset before subtracting the integer part, while fraction
    // adds it afterwards, so the two may differ in the last bit. An offset of -0.25 gives 0.75 in
    // both.
    const Q14 q = q14Weights(fractionQ14(dx), fractionQ14(dy));
    std::vector<uint32_t> out(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int32_t sum = int32_t(s.at(x, y) * q.w[0] + s.at(x + 1, y) * q.w[1] + s.at(x, y + 1) * q.w[2] +
                                        s.at(x + 1, y + 1) * q.w[3]);
            // The shift must be at least 1 for the rounding term to exist; the callers pass 6 to
            // 31. At 31 the term is 1 << 30, and adding the largest sum, 4177920, still fits in 32
            // signed bits.
            out[y * w + x] = uint32_t((sum + (1 << (shift - 1))) >> shift);
        }
    return out;
}

// Raises a fraction to the smallest value the float variants use. A fraction of 0 becomes lo,
// which also keeps the ratio in modelFloat finite.
float floorAt(float f, float lo) { return f < lo ? lo : f; }

struct Offset {
    float dx, dy;
};
// Covers no offset, one axis only, negative offsets and offsets beyond one pixel, of which just
// the fraction counts: -7.8 acts as 0.2. The value 0.99999 rounds up to the full Q14 weight 16384,
// leaving 0 for the left column.
const Offset kOffsets[] = {{0, 0}, {0.5f, 0}, {-0.25f, 0.75f}, {3.5f, -2.3f}, {0.99999f, 0.1f}, {-7.8f, 12.6f}};
// Widths and heights sit on both sides of the limits where the models change form: width 128 and
// height 4 for integer sources, 64 in both directions for float.
const int kWidths[] = {1, 2, 7, 8, 9, 16, 17, 63, 64, 65, 127, 128, 129, 131};
const int kHeights[] = {1, 2, 3, 4, 5, 6, 7, 64, 65};

// Runs every size and offset with the source exactly as large as the function may read, guarded
// on the given side, and the destination guarded after its last element.
template <class S, class D, class Call, class Model>
void sweep(Guard side, Call call, Model model) {
    std::mt19937 rng(7);
    for (int w : kWidths)
        for (int h : kHeights)
            for (const Offset& o : kOffsets) {
                SCOPED_TRACE(::testing::Message() << w << "x" << h << " dx " << o.dx << " dy " << o.dy);
                // One column more than the window is read, hence w + 1. The 0 to 2 padding
                // elements vary with the width, so both tightly packed and padded rows occur.
                const int srcStep = (w + 1) * int(sizeof(S)) + (w % 3) * int(sizeof(S));
                GuardedPlane<S> src(w + 1, h + 1, srcStep, side);
                src.fill([&](int, int) { return randomValue<S>(rng); });
                const int dstStep = w * int(sizeof(D)) + 4 * int(sizeof(D));
                GuardedPlane<D> dst(w, h, dstStep, Guard::After);
                ASSERT_EQ(ozkResultNoError, call(src, dst, w, h, o));
                const auto expect = model(src, w, h, o);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        if (D(expect[y * w + x]) != dst.at(x, y)) {
                            ADD_FAILURE() << "pixel " << x << "," << y << ": " << double(dst.at(x, y)) << " expected "
                                          << double(expect[y * w + x]);
                            // ADD_FAILURE does not leave the function, so this return limits a
                            // broken kernel to one report per sweep.
                            return;
                        }
            }
}

class CopySubpixSweep : public ::testing::TestWithParam<Guard> {};

TEST_P(CopySubpixSweep, EightBitQ14) {
    sweep<uint8_t, uint8_t>(
        GetParam(),
        [](auto& s, auto& d, int w, int h, Offset o) {
            return ozkiCopySubpix_8u_C1R(s.data(), s.step, d.data(), d.step, {w, h}, o.dx, o.dy);
        },
        [](auto& s, int w, int h, Offset o) { return modelQ14(s, w, h, o.dx, o.dy, 14); });
}

TEST_P(CopySubpixSweep, EightBitToSixteenWithScaleFactors) {
    // These factors give shifts from 6 to 31. At -8 a white source reaches 65280, which still fits
    // in 16 bits.
    for (int sf : {-8, -7, -1, 0, 3, 17}) {
        SCOPED_TRACE(sf);
        sweep<uint8_t, uint16_t>(
            GetParam(),
            [sf](auto& s, auto& d, int w, int h, Offset o) {
                return ozkiCopySubpix_8u16u_C1R_Sfs(s.data(), s.step, d.data(), d.step, {w, h}, o.dx, o.dy, sf);
            },
            [sf](auto& s, int w, int h, Offset o) { return modelQ14(s, w, h, o.dx, o.dy, sf + 14); });
    }
}

TEST_P(CopySubpixSweep, SixteenBitRoundsTheDirectValue) {
    sweep<uint16_t, uint16_t>(
        GetParam(),
        [](auto& s, auto& d, int w, int h, Offset o) {
            return ozkiCopySubpix_16u_C1R(s.data(), s.step, d.data(), d.step, {w, h}, o.dx, o.dy);
        },
        [](auto& s, int w, int h, Offset o) {
            // Fractions of 0 are passed on unraised here, which only the direct form allows, as
            // the pair form divides by fy.
            const auto f = modelFloat(s, w, h, fraction(o.dx), fraction(o.dy), Rows::kDirect);
            std::vector<uint16_t> r(f.size());
            for (std::size_t i = 0; i < f.size(); ++i) r[i] = uint16_t(std::nearbyint(f[i]));
            return r;
        });
}

// Integer sources to 32f: Large (width > 128) pairs every height; Small pairs from height 4.
template <class S>
void integerToFloat(Guard side, OzkResult (*fn)(const S*, int32_t, float*, int32_t, OzkRoiSize, float, float)) {
    sweep<S, float>(
        side, [fn](auto& s, auto& d, int w, int h, Offset o) { return fn(s.data(), s.step, d.data(), d.step, {w, h}, o.dx, o.dy); },
        [](auto& s, int w, int h, Offset o) {
            // At 128x3 rows are direct, at 129x3 the first two form a pair and the third is
            // direct, and at 128x4 both pairs are used. A height of 1 never forms a pair, whatever
            // the width.
            const Rows rows = (w > 128 || h >= 4) ? Rows::kPairs : Rows::kDirect;
            // The two floors differ: 1e-6 across and 1e-9 down. The 32f variant uses 1e-6 for
            // both.
            return modelFloat(s, w, h, floorAt(fraction(o.dx), 1e-6f), floorAt(fraction(o.dy), 1e-9f), rows);
        });
}

TEST_P(CopySubpixSweep, SixteenBitToFloat) { integerToFloat<uint16_t>(GetParam(), &ozkiCopySubpix_16u32f_C1R); }
TEST_P(CopySubpixSweep, EightBitToFloat) { integerToFloat<uint8_t>(GetParam(), &ozkiCopySubpix_8u32f_C1R); }

TEST_P(CopySubpixSweep, FloatPairsUpTo64x64AndStreamsLarger) {
    sweep<float, float>(
        GetParam(),
        [](auto& s, auto& d, int w, int h, Offset o) {
            return ozkiCopySubpix_32f_C1R(s.data(), s.step, d.data(), d.step, {w, h}, o.dx, o.dy);
        },
        [](auto& s, int w, int h, Offset o) {
            // Exceeding 64 in either direction is enough, so 64x64 still pairs while 65x1 is
            // direct.
            const Rows rows = (w > 64 || h > 64) ? Rows::kDirect : Rows::kPairs;
            return modelFloat(s, w, h, floorAt(fraction(o.dx), 1e-6f), floorAt(fraction(o.dy), 1e-6f), rows);
        });
}

INSTANTIATE_TEST_SUITE_P(GuardSides, CopySubpixSweep, ::testing::Values(Guard::After, Guard::Before),
                         [](const auto& i) { return i.param == Guard::After ? "After" : "Before"; });

TEST(CopySubpixQ14, CornerWeightsTakeTheExcessOffTheLargest) {
    struct Case {
        float fx, fy;
        uint32_t tl, tr, bl, br;
    };
    // Adding 0x4000 before a shift by 14 adds one whole unit to each weight, so the four exceed
    // 16384 and the largest gives up the excess. For (0.5, 0.5) each is 4097, the sum is 16388,
    // and tl drops by 4 to 4093.
    const Case cases[] = {
        {0.0f, 0.0f, 16381, 1, 1, 1},      // 16385, 1, 1, 1 before the correction
        {0.5f, 0.0f, 8189, 8193, 1, 1},    // tl and tr tie: tl takes it
        {0.5f, 0.5f, 4093, 4097, 4097, 4097},
        {0.99999f, 0.0f, 1, 16381, 1, 1},  // qx = 16384: ux = 0
        {0.0f, 0.75f, 4097, 1, 12285, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fx << "," << c.fy);
        const ozk::Q14Corners q = ozk::q14Corners(c.fx, c.fy);
        EXPECT_EQ(c.tl, q.tl);
        EXPECT_EQ(c.tr, q.tr);
        EXPECT_EQ(c.bl, q.bl);
        EXPECT_EQ(c.br, q.br);
        // A total of exactly 0x4000 is what keeps a constant image constant.
        EXPECT_EQ(0x4000u, q.tl + q.tr + q.bl + q.br);
    }
}

TEST(CopySubpixQ14, ZeroOffsetCopiesExactlyAndScaleFactorsReachTheirLimits) {
    std::vector<uint8_t> src(33 * 6);
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = uint8_t(i * 37 + 11);
    std::vector<uint8_t> dst(32 * 5);
    // Exact although the weights are 16381, 1, 1, 1: three neighbours shift the sum by at most
    // 765, less than the 8192 that would alter the rounded result. The source holds the extra
    // column and row that are read even at offset 0.
    ASSERT_EQ(ozkResultNoError, ozkiCopySubpix_8u_C1R(src.data(), 33, dst.data(), 32, {32, 5}, 0.0f, 0.0f));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(src[y * 33 + x], dst[y * 32 + x]);
    // Integer offsets are dropped: 2.0 and -3.0 copy too.
    ASSERT_EQ(ozkResultNoError, ozkiCopySubpix_8u_C1R(src.data(), 33, dst.data(), 32, {32, 5}, 2.0f, -3.0f));
    EXPECT_EQ(src[0], dst[0]);

    std::vector<uint8_t> white(20 * 3, 255);
    std::vector<uint16_t> out(19 * 2);
    // Scale factors far past 17 shift every sum to 0 (INT32_MAX included: no overflow on the way).
    for (auto [sf, v] : {std::pair{-7, 32640}, std::pair{-8, 65280}, std::pair{0, 255}, std::pair{8, 1},
                         std::pair{40, 0}, std::pair{INT32_MAX - 14, 0}, std::pair{INT32_MAX, 0}}) {
        ASSERT_EQ(ozkResultNoError,
                  ozkiCopySubpix_8u16u_C1R_Sfs(white.data(), 20, out.data(), 38, {19, 2}, 0.3f, 0.6f, sf));
        for (uint16_t o : out) ASSERT_EQ(v, o) << sf;
    }
}

TEST(CopySubpixFloat, FloorsMixInANeighbourAtZeroOffset) {
    // 32f with no offset takes a millionth of the right and lower neighbours: no exact copy.
    std::vector<float> src = {0, 1000000, 0, 0, 0, 0};
    float out = -1;
    ASSERT_EQ(ozkResultNoError, ozkiCopySubpix_32f_C1R(src.data(), 12, &out, 4, {1, 1}, 0.0f, 0.0f));
    EXPECT_NEAR(1.0f, out, 1e-3f);
    // 16u32f with dy = 0 (fy raised to 1e-9, ratio about 1e9): the Large kernel forms row y + 1
    // from the pair formula, which still gives the horizontal interpolation of source row y + 1.
    const int w = 129;
    std::vector<uint16_t> s16(std::size_t(w + 1) * 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x <= w; ++x) s16[y * (w + 1) + x] = uint16_t(x + 1000 * y);
    std::vector<float> d16(std::size_t(w) * 2);
    ASSERT_EQ(ozkResultNoError,
              ozkiCopySubpix_16u32f_C1R(s16.data(), 2 * (w + 1), d16.data(), 4 * w, {w, 2}, 0.5f, 0.0f));
    for (int x = 0; x < w; ++x) {
        EXPECT_NEAR(x + 0.5f, d16[x], 1e-3f);
        // Row 1 is about 1e9 * (1e-9 * (1000.5 + x)), and source row 2 adds only some 2e-6. The
        // tolerance is wider than for row 0 because the values are larger and pass through the
        // ratio.
        EXPECT_NEAR(1000.5f + x, d16[w + x], 1e-2f);
    }
}

TEST(CopySubpix, ChecksInOrder) {
    uint8_t b[64] = {};
    auto* s16 = reinterpret_cast<uint16_t*>(b);
    auto* f = reinterpret_cast<float*>(b);
    // Cases with two faults fix the order: null before size, size before step. In the last one the
    // source step 10 is no multiple of 4 and the destination step 4 is too short for two floats;
    // the short step is reported, so both lengths are checked before either multiple. A source
    // step of 5 for 16u passes the length check, which thus asks for the 2 elements of the region,
    // not the 3 that are read.
    std::vector<CheckCase> cases = {
        {"8u null src", [&] { return ozkiCopySubpix_8u_C1R(nullptr, 4, b, 4, {0, 0}, 0, 0); }, ozkResultNullPointer},
        {"8u null dst", [&] { return ozkiCopySubpix_8u_C1R(b, 4, nullptr, 4, {2, 2}, 0, 0); }, ozkResultNullPointer},
        {"8u height before step", [&] { return ozkiCopySubpix_8u_C1R(b, 0, b, 0, {2, 0}, 0, 0); }, ozkResultBadSize},
        {"8u width", [&] { return ozkiCopySubpix_8u_C1R(b, 4, b, 4, {0, 2}, 0, 0); }, ozkResultBadSize},
        {"8u src step", [&] { return ozkiCopySubpix_8u_C1R(b, 1, b, 2, {2, 2}, 0, 0); }, ozkResultBadStep},
        {"8u dst step", [&] { return ozkiCopySubpix_8u_C1R(b, 3, b, 1, {2, 2}, 0, 0); }, ozkResultBadStep},
        {"8u any step", [&] { return ozkiCopySubpix_8u_C1R(b, 3, b, 5, {2, 2}, 0, 0); }, ozkResultNoError},
        {"8u16u odd dst", [&] { return ozkiCopySubpix_8u16u_C1R_Sfs(b, 3, s16, 5, {2, 2}, 0, 0, 0); },
         ozkResultStepNotMultiple},
        {"8u16u dst step", [&] { return ozkiCopySubpix_8u16u_C1R_Sfs(b, 3, s16, 2, {2, 2}, 0, 0, 0); },
         ozkResultBadStep},
        {"16u odd src", [&] { return ozkiCopySubpix_16u_C1R(s16, 5, s16, 4, {2, 2}, 0, 0); },
         ozkResultStepNotMultiple},
        {"16u odd dst", [&] { return ozkiCopySubpix_16u_C1R(s16, 6, s16, 5, {2, 2}, 0, 0); },
         ozkResultStepNotMultiple},
        {"16u32f odd src", [&] { return ozkiCopySubpix_16u32f_C1R(s16, 5, f, 8, {2, 2}, 0, 0); },
         ozkResultStepNotMultiple},
        {"16u32f dst not 4", [&] { return ozkiCopySubpix_16u32f_C1R(s16, 6, f, 10, {2, 2}, 0, 0); },
         ozkResultStepNotMultiple},
        {"8u32f dst not 4", [&] { return ozkiCopySubpix_8u32f_C1R(b, 3, f, 10, {2, 2}, 0, 0); },
         ozkResultStepNotMultiple},
        {"32f src not 4", [&] { return ozkiCopySubpix_32f_C1R(f, 10, f, 8, {2, 2}, 0, 0); }, ozkResultStepNotMultiple},
        {"32f dst step", [&] { return ozkiCopySubpix_32f_C1R(f, 10, f, 4, {2, 2}, 0, 0); }, ozkResultBadStep},
    };
    expectChecks(cases);
}

}  // namespace
