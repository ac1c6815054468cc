// Threshold primitives against per-pixel models: check order, the rules at and around the level,
// row starts at every alignment inside guarded planes, in place and out of place, the 8u-to-32s
// step rounding and the 16u cache decision.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "frame/threshold.h"
#include "support/check_table.h"
#include "support/core_double.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

using ozktest::bitsOf;
using ozktest::CacheScope;
using ozktest::CheckCase;
using ozktest::CoreDouble;
using ozktest::GuardedImage;

constexpr OzkRoiSize roi(int w, int h) { return OzkRoiSize{w, h}; }

// Every width up to 40, and wider rows that reach the 32-byte blocks (8u) and 64-element blocks
// (16u) after an alignment head and end in each tail.
const std::vector<int>& widths() {
    // The list is built once, on the first call, and handed out by reference to a static. A
    // range-for over widths() therefore walks an object that outlives the loop, and repeated
    // sweeps don't rebuild it.
    static const std::vector<int> w = [] {
        std::vector<int> v;
        for (int i = 1; i <= 40; ++i) v.push_back(i);
        for (int i : {47, 48, 63, 64, 65, 71, 72, 79, 95, 100, 129, 137}) v.push_back(i);
        return v;
    }();
    return w;
}

// Both comparisons are strict, so a pixel equal to the level stays as it is. With level 100 and
// value 77, "above" turns 101 into 77 and keeps 100, while "below" turns 99 into 77 and keeps 100.
// For unsigned types, "below" at level 0 and "above" at the type's maximum change nothing.
template <class T>
T valueModel(T s, T level, T value, bool above) {
    return (above ? s > level : s < level) ? value : s;
}
// The operand order carries the NaN rule: a comparison with NaN is false, so NaN falls through to
// the level on both sides. Equal values also take the level, so a source of -0 against level +0
// gives +0, and the reverse gives -0. std::min(s, level) would return the NaN instead, so the
// conditional must not be folded into it.
float levelModel(float s, float level, bool above) {
    return above ? (s < level ? s : level) : (s > level ? s : level);
}

TEST(Threshold, CheckOrder) {
    uint8_t b8[64] = {};
    uint16_t b16[64] = {};
    int32_t b32[64] = {};
    float bf[64] = {};
    using namespace ozk;
    // Several rows break more than one rule at once, and the expected code shows which check wins.
    // The 8u, 16u and 8u32s entries test the side first, then pointers, size and steps. The 32f
    // entry tests the side last, after pointers, size and steps. "zero width, zero step" expects
    // ozkResultBadSize, which places the size check ahead of the step check.
    const std::vector<CheckCase> cases = {
        {"8u side 1", [&] { return thresholdToValue_8u_C1(b8, 8, b8, 8, roi(8, 2), 0, 0, 1); }, ozkResultUnsupportedMode},
        {"16u side 2", [&] { return thresholdToValue_16u_C1(b16, 16, b16, 16, roi(8, 2), 0, 0, 2); }, ozkResultUnsupportedMode},
        {"8u32s side -4", [&] { return thresholdToValue_8u32s_C1(b8, 8, b32, 32, roi(8, 2), 0, 0, -4); }, ozkResultUnsupportedMode},
        {"32f side 1", [&] { return thresholdToLevel_32f_C1(bf, 32, bf, 32, roi(8, 2), 0, 1); }, ozkResultUnsupportedMode},
        {"8u side before null", [&] { return thresholdToValue_8u_C1(nullptr, 8, b8, 8, roi(0, 2), 0, 0, 1); }, ozkResultUnsupportedMode},
        {"16u side before null", [&] { return thresholdToValue_16u_C1(b16, 16, nullptr, 16, roi(8, 2), 0, 0, 5); }, ozkResultUnsupportedMode},
        {"8u32s side before null", [&] { return thresholdToValue_8u32s_C1(nullptr, 8, b32, 32, roi(8, 2), 0, 0, 1); }, ozkResultUnsupportedMode},
        {"32f null before side", [&] { return thresholdToLevel_32f_C1(nullptr, 32, bf, 32, roi(8, 2), 0, 1); }, ozkResultNullPointer},
        {"32f size before side", [&] { return thresholdToLevel_32f_C1(bf, 32, bf, 32, roi(8, 0), 0, 1); }, ozkResultBadSize},
        {"32f step before side", [&] { return thresholdToLevel_32f_C1(bf, 0, bf, 32, roi(8, 2), 0, 1); }, ozkResultBadStep},
        {"null with zero width", [&] { return thresholdToValue_8u_C1(b8, 8, nullptr, 8, roi(0, 2), 0, 0, 4); }, ozkResultNullPointer},
        {"zero width, zero step", [&] { return thresholdToValue_16u_C1(b16, 0, b16, 0, roi(0, 2), 0, 0, 0); }, ozkResultBadSize},
        {"zero height", [&] { return thresholdToValue_8u32s_C1(b8, 8, b32, 32, roi(8, 0), 0, 0, 4); }, ozkResultBadSize},
        {"source step 0", [&] { return thresholdToValue_8u_C1(b8, 0, b8, 8, roi(8, 2), 0, 0, 4); }, ozkResultBadStep},
        {"negative destination step", [&] { return thresholdToValue_16u_C1(b16, 16, b16, -16, roi(8, 2), 0, 0, 0); }, ozkResultBadStep},
        {"32f negative step", [&] { return thresholdToLevel_32f_C1(bf, 32, bf, -1, roi(8, 2), 0, 0); }, ozkResultBadStep},
        // Steps need only be positive: shorter than a row and odd are both accepted.
        {"16u odd short steps", [&] { return thresholdToValue_16u_C1(b16, 3, b16, 3, roi(8, 2), 0, 0, 4); }, ozkResultNoError},
        {"32f step 1", [&] { return thresholdToLevel_32f_C1(bf, 1, bf, 1, roi(4, 2), 0, 4); }, ozkResultNoError},
        {"fixed-side forwarders", [&] { return thresholdAboveToValue_8u_C1(nullptr, 8, b8, 8, roi(8, 2), 0, 0); }, ozkResultNullPointer},
        {"fixed-side 16u", [&] { return thresholdAboveToValue_16u_C1(b16, 16, b16, 16, roi(8, -1), 0, 0); }, ozkResultBadSize},
        {"fixed-side 32f", [&] { return thresholdBelowToLevel_32f_C1(bf, 32, bf, 0, roi(8, 2), 0); }, ozkResultBadStep},
    };
    ozktest::expectChecks(cases);
}

// Floats are compared through their bits because == would reject two identical NaNs and accept -0
// for +0, and the level rule fixes both results. Integers are widened to int64_t, which keeps
// their value and makes a failing uint8_t print as a number rather than a character.
template <class T>
auto bitsOrValue(T v) {
    if constexpr (std::is_floating_point_v<T>)
        return bitsOf(v);
    else
        return int64_t(v);
}

// Runs call(src, srcStep, dst, dstStep, roi) on guarded planes for widths 1..40 and several row
// offsets, out of place and (same types) in place, and compares every pixel with the model.
template <class S, class D, class Call, class Model>
void sweepRows(Call call, Model model, const std::vector<S>& samples) {
    ozktest::Rng rng(7);
    const int h = 3;
    // The second pass, in place, exists only when source and destination share a type. For uint8_t
    // to int32_t the bound is 1, so that pair runs out of place only.
    for (int inPlace = 0; inPlace < (std::is_same_v<S, D> ? 2 : 1); ++inPlace)
        for (int w : widths())
            for (int pad = 0; pad < 4; ++pad) {
                SCOPED_TRACE(testing::Message() << "width " << w << " pad " << pad << " in place " << inPlace);
                // The source uses pad and the destination 3 - pad for the same argument, so 0
                // meets 3 and 1 meets 2. The two are never equal, which keeps the kernel from
                // relying on matching layouts of the two planes.
                GuardedImage<S> src(w, h, 1, pad, 1, pad * int(sizeof(S)));
                GuardedImage<D> dst(w, h, 1, 3 - pad, 1, 4);
                src.fillAll([&](int, int, int) { return samples[std::size_t(rng.uniformInt(0, int(samples.size()) - 1))]; });
                // 0x5A is 90, which is neither a sample nor a replacement value in the integer
                // sweeps. A destination pixel the kernel skips therefore can't match the model by
                // accident.
                dst.fillAll([](int, int, int) { return D(0x5A); });
                // The input is copied before the call because the in-place pass overwrites it, and
                // the model needs the original pixels.
                const std::vector<S> in = src.roiCopy();
                std::vector<D> out;
                // This has to be if constexpr: the in-place call passes the source pointer as the
                // destination as well, which would not compile for S = uint8_t and D = int32_t.
                // The run-time flag is then tested inside.
                if constexpr (std::is_same_v<S, D>) {
                    if (inPlace) {
                        ASSERT_EQ(ozkResultNoError, call(src.roi(), src.step(), src.roi(), src.step(), roi(w, h)));
                        out = src.roiCopy();
                        EXPECT_TRUE(src.outsideUnchanged());
                    }
                }
                if (!inPlace) {
                    ASSERT_EQ(ozkResultNoError, call(src.roi(), src.step(), dst.roi(), dst.step(), roi(w, h)));
                    out = dst.roiCopy();
                    EXPECT_TRUE(dst.outsideUnchanged());
                }
                // ASSERT_EQ returns from sweepRows alone. The first wrong pixel ends this sweep,
                // but the calling test still goes on to its next side and level.
                for (std::size_t i = 0; i < in.size(); ++i)
                    ASSERT_EQ(bitsOrValue(model(in[i])), bitsOrValue(out[i])) << "element " << i;
            }
}

TEST(Threshold, ValueRules8u) {
    // The samples sit on and next to the levels, and on both sides of 127/128, where a signed byte
    // comparison would go wrong: 200 read as a signed byte is -56 and would count as below 100.
    // The replacement 77 is not among the samples, so a replaced pixel can't be mistaken for a
    // kept one.
    const std::vector<uint8_t> samples = {0, 1, 2, 99, 100, 101, 127, 128, 200, 254, 255};
    for (int side : {ozk::ozkSideBelow, ozk::ozkSideAbove})
        for (uint8_t level : {0, 100, 128, 255}) {
            SCOPED_TRACE(testing::Message() << "side " << side << " level " << int(level));
            sweepRows<uint8_t, uint8_t>(
                [&](const uint8_t* s, int ss, uint8_t* d, int ds, OzkRoiSize r) {
                    return ozk::thresholdToValue_8u_C1(s, ss, d, ds, r, level, 77, side);
                },
                [&](uint8_t s) { return valueModel<uint8_t>(s, level, 77, side == ozk::ozkSideAbove); }, samples);
        }
}

TEST(Threshold, ValueRules16u) {
    // 255 and 256 differ in the high byte, and 32767 and 32768 straddle the sign bit, so a
    // comparison of low bytes or of signed words gives a different answer from the model. The
    // replacement 4321 is not a sample.
    const std::vector<uint16_t> samples = {0, 1, 255, 256, 999, 1000, 1001, 32767, 32768, 65534, 65535};
    for (int side : {ozk::ozkSideBelow, ozk::ozkSideAbove})
        for (uint16_t level : {0, 1000, 32768, 65535}) {
            SCOPED_TRACE(testing::Message() << "side " << side << " level " << level);
            sweepRows<uint16_t, uint16_t>(
                [&](const uint16_t* s, int ss, uint16_t* d, int ds, OzkRoiSize r) {
                    return ozk::thresholdToValue_16u_C1(s, ss, d, ds, r, level, 4321, side);
                },
                [&](uint16_t s) { return valueModel<uint16_t>(s, level, 4321, side == ozk::ozkSideAbove); }, samples);
        }
}

TEST(Threshold, ValueRules8u32s) {
    const std::vector<uint8_t> samples = {0, 1, 9, 10, 11, 128, 255};
    for (int side : {ozk::ozkSideBelow, ozk::ozkSideAbove})
        for (uint8_t level : {0, 10, 255}) {
            SCOPED_TRACE(testing::Message() << "side " << side << " level " << int(level));
            // Neither value fits in a byte, so the replacement has to travel at its full 32 bits.
            // Kept pixels must be zero-extended: source 255 that isn't replaced has to arrive as
            // 255, not as -1.
            const int32_t value = side == ozk::ozkSideAbove ? 0x7FFFFFFF : -5;
            sweepRows<uint8_t, int32_t>(
                [&](const uint8_t* s, int ss, int32_t* d, int ds, OzkRoiSize r) {
                    return ozk::thresholdToValue_8u32s_C1(s, ss, d, ds, r, level, value, side);
                },
                [&](uint8_t s) {
                    return (side == ozk::ozkSideAbove ? s > level : s < level) ? value : int32_t(s);
                },
                samples);
        }
}

TEST(Threshold, LevelRules32f) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Because the sweep compares bits, 1e-40f also tests denormal handling: below level 0 it must
    // come out unchanged, and flushing it to zero would fail. The two signed zeros, run against
    // both +0 and -0 as level, check that a tie takes the sign of the level.
    const std::vector<float> samples = {-3.5f, -0.0f, 0.0f, 1.0f, 2.0f, 3.0f, nan, -nan, inf, -inf, 1e-40f};
    for (int side : {ozk::ozkSideBelow, ozk::ozkSideAbove})
        for (float level : {0.0f, -0.0f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << "side " << side << " level " << level);
            sweepRows<float, float>(
                [&](const float* s, int ss, float* d, int ds, OzkRoiSize r) {
                    return ozk::thresholdToLevel_32f_C1(s, ss, d, ds, r, level, side);
                },
                [&](float s) { return levelModel(s, level, side == ozk::ozkSideAbove); }, samples);
        }
}

TEST(Threshold, WorkedExamples) {
    // 32f below 0: -3.5, -0, NaN give +0; 2 stays. Above 1: 1 and 3 and NaN give 1.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    float v[5] = {-3.5f, -0.0f, nan, 2.0f, 0.5f};
    ASSERT_EQ(ozkResultNoError, ozk::thresholdBelowToLevel_32f_C1(v, 20, v, 20, roi(5, 1), 0.0f));
    const uint32_t expectBelow[5] = {0, 0, 0, bitsOf(2.0f), bitsOf(0.5f)};
    // The loop compares bit patterns since -0.0f == 0.0f holds for floats; a result that kept the
    // minus sign would pass an ordinary comparison.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(expectBelow[i], bitsOf(v[i])) << i;
    float u[4] = {1.0f, 3.0f, nan, -7.0f};
    ASSERT_EQ(ozkResultNoError, ozk::thresholdToLevel_32f_C1(u, 16, u, 16, roi(4, 1), 1.0f, ozk::ozkSideAbove));
    EXPECT_EQ(1.0f, u[0]);
    EXPECT_EQ(1.0f, u[1]);
    EXPECT_EQ(1.0f, u[2]);
    EXPECT_EQ(-7.0f, u[3]);

    // Marker images: non-zero becomes the value, zero stays.
    uint8_t m[6] = {0, 1, 2, 0, 200, 255};
    ASSERT_EQ(ozkResultNoError, ozk::thresholdAboveToValue_8u_C1(m, 3, m, 3, roi(3, 2), 0, 255));
    const uint8_t expect8[6] = {0, 255, 255, 0, 255, 255};
    EXPECT_EQ(0, std::memcmp(m, expect8, 6));
    const uint8_t src[4] = {0, 1, 255, 9};
    int32_t dst[4];
    ASSERT_EQ(ozkResultNoError, ozk::thresholdToValue_8u32s_C1(src, 4, dst, 16, roi(3, 1), 0, 0x7FFFFFFF, ozk::ozkSideAbove));
    EXPECT_EQ(0, dst[0]);
    EXPECT_EQ(0x7FFFFFFF, dst[1]);
    EXPECT_EQ(0x7FFFFFFF, dst[2]);
    // The source pointer moves to the fourth byte, which the previous call left out of its
    // three-pixel ROI. 9 is less than 10, so dst[0] changes from 0 to -1, a negative value that
    // has to be stored as a full int32_t.
    ASSERT_EQ(ozkResultNoError, ozk::thresholdToValue_8u32s_C1(src + 3, 1, dst, 16, roi(1, 1), 10, -1, ozk::ozkSideBelow));
    EXPECT_EQ(-1, dst[0]);
}

TEST(Threshold, DestinationStepOf8u32sDropsItsRemainder) {
    // A step of 4001 bytes moves 1000 elements; a step of 3 keeps writing the first row.
    const int w = 9, h = 3;
    std::vector<uint8_t> src(std::size_t(w) * h);
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = uint8_t(i % 4);
    // With 4001 / 4 = 1000, the rows begin at elements 0, 1000 and 2000, and 3009 elements hold
    // them with room to spare. The fill value -7 is never a result here, so dst[w] still being -7
    // shows that the first row stopped after its nine pixels.
    std::vector<int32_t> dst(3000 + w, -7);
    ASSERT_EQ(ozkResultNoError, ozk::thresholdToValue_8u32s_C1(src.data(), w, dst.data(), 4001, roi(w, h), 1, 100, ozk::ozkSideAbove));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t s = src[std::size_t(y) * w + x];
            EXPECT_EQ(s > 1 ? 100 : s, dst[std::size_t(y) * 1000 + x]) << x << "," << y;
        }
    EXPECT_EQ(-7, dst[w]);
    // 3 / 4 = 0, so the three rows are written over each other and the last one remains. It starts
    // at source index 18, with bytes 2, 3, 0, which become 100, 100, 0. The first row would have
    // left 0, 1, 100, so the two can't be confused.
    std::vector<int32_t> one(w, -7);
    ASSERT_EQ(ozkResultNoError, ozk::thresholdToValue_8u32s_C1(src.data(), w, one.data(), 3, roi(w, h), 1, 100, ozk::ozkSideAbove));
    for (int x = 0; x < w; ++x) {
        const uint8_t s = src[std::size_t(h - 1) * w + x];
        EXPECT_EQ(s > 1 ? 100 : s, one[std::size_t(x)]);
    }
}

TEST(Threshold, LargeSixteenBitImagesAskForTheCacheOnlyAboveTheLimit) {
    // 2 * w * h bytes: 0x40000 exactly does not ask; one row more does. The results are the same
    // whether the stores bypass the cache (small cache, distinct planes), the query fails, or the
    // call runs in place.
    struct Case {
        int w, h;
        int32_t cache, status;
        bool inPlace;
        int64_t queries;
    };
    // 2 * 512 * 256 is 262144, exactly 0x40000, hence no query; 257 rows make 263168 bytes and one
    // query. An in-place call still asks once. The 1001-pixel rows are 2002 bytes apart, which is
    // 2 more than a multiple of 16, so successive rows start at different alignments.
    const Case cases[] = {
        {512, 256, 1024, 0, false, 0}, {512, 257, 1024, 0, false, 1}, {600, 600, 1024, 0, true, 1},
        {600, 600, 1024, -1, false, 1}, {600, 600, 1 << 30, 0, false, 1}, {1001, 301, 1024, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " cache " << c.cache << " in place " << c.inPlace);
        CacheScope cache(c.cache, c.status);
        // Results can only be 0 or 65535, so the initial 1 in dst exposes an element that was
        // never written.
        std::vector<uint16_t> src(std::size_t(c.w) * c.h), dst(src.size(), 1);
        // 7919 leaves 4 when divided by 5, so the pixels repeat 0, 4, 3, 2, 1. One pixel in five
        // is zero and must stay zero, and the zero moves through the vector positions.
        for (std::size_t i = 0; i < src.size(); ++i) src[i] = uint16_t((i * 7919) % 5);
        const std::vector<uint16_t> in = src;
        uint16_t* out = c.inPlace ? src.data() : dst.data();
        // The counter is read before and after, and only the difference is checked, so queries
        // made by earlier cases don't matter.
        const int64_t before = CoreDouble::cacheQueries();
        ASSERT_EQ(ozkResultNoError, ozk::thresholdAboveToValue_16u_C1(src.data(), 2 * c.w, out, 2 * c.w, roi(c.w, c.h), 0, 65535));
        EXPECT_EQ(c.queries, CoreDouble::cacheQueries() - before);
        for (std::size_t i = 0; i < in.size(); ++i) ASSERT_EQ(in[i] ? 65535 : 0, out[i]) << i;
    }
}

// The 8u and 16s level kernels, one, three and four (alpha) channels: per-channel levels, both
// sides, every width up to 40 and wider rows, ROIs at odd offsets, in place; the fourth element of
// an AC4 destination keeps its value.
TEST(ThresholdToLevelKernel, EveryLayoutAgainstModel) {
    // The void pointers and int levels hide the element type, so one loop can drive six kernels
    // with different signatures. Each adapter casts back to its own type, and a one-channel
    // adapter passes only the first level, by value.
    struct Kernel {
        const char* name;
        int elemBytes, channels;
        bool alpha;
        // pSrc, srcStep, pDst, dstStep, width, height, levels (three), above
        std::function<void(const void*, int, void*, int, int, int, const int*, int)> run;
    };
    auto c1_8u = [](const void* s, int ss, void* d, int ds, int w, int h, const int* l, int a) {
        ozk::thresholdToLevelKernel_8u_C1(static_cast<const uint8_t*>(s), ss, static_cast<uint8_t*>(d), ds, w, h,
                                          uint8_t(l[0]), a);
    };
    auto c1_16s = [](const void* s, int ss, void* d, int ds, int w, int h, const int* l, int a) {
        ozk::thresholdToLevelKernel_16s_C1(static_cast<const int16_t*>(s), ss, static_cast<int16_t*>(d), ds, w, h,
                                           int16_t(l[0]), a);
    };
    auto multi8u = [](auto fn) {
        // fn is captured by value because the returned adapter outlives the factory call. The
        // levels are narrowed into a local array that lives until the kernel returns.
        return [fn](const void* s, int ss, void* d, int ds, int w, int h, const int* l, int a) {
            const uint8_t lv[3] = {uint8_t(l[0]), uint8_t(l[1]), uint8_t(l[2])};
            fn(static_cast<const uint8_t*>(s), ss, static_cast<uint8_t*>(d), ds, w, h, lv, a);
        };
    };
    auto multi16s = [](auto fn) {
        return [fn](const void* s, int ss, void* d, int ds, int w, int h, const int* l, int a) {
            const int16_t lv[3] = {int16_t(l[0]), int16_t(l[1]), int16_t(l[2])};
            fn(static_cast<const int16_t*>(s), ss, static_cast<int16_t*>(d), ds, w, h, lv, a);
        };
    };
    const Kernel kernels[] = {
        {"8u C1", 1, 1, false, c1_8u},
        {"8u C3", 1, 3, false, multi8u(ozk::thresholdToLevelKernel_8u_C3)},
        {"8u AC4", 1, 4, true, multi8u(ozk::thresholdToLevelKernel_8u_AC4)},
        {"16s C1", 2, 1, false, c1_16s},
        {"16s C3", 2, 3, false, multi16s(ozk::thresholdToLevelKernel_16s_C3)},
        {"16s AC4", 2, 4, true, multi16s(ozk::thresholdToLevelKernel_16s_AC4)},
    };
    ozktest::Rng rng(41);
    for (const Kernel& k : kernels) {
        const bool is8u = k.elemBytes == 1;
        // The three levels differ so that a kernel mixing up its channels fails. The 16s set has a
        // negative, a large positive and a zero level, which also requires a signed comparison.
        // Each value fits its element type, so the narrowing in the adapters loses nothing.
        const int levels[3] = {is8u ? 100 : -1200, is8u ? 7 : 30000, is8u ? 250 : 0};
        for (int w : widths()) {
            for (int above : {0, 1}) {
                for (bool inPlace : {false, true}) {
                    SCOPED_TRACE(testing::Message() << k.name << " width " << w << " above " << above << " in place "
                                                    << inPlace);
                    const int h = 3, n = w * k.channels;
                    auto value = [&] { return is8u ? rng.uniformInt(0, 255) : rng.uniformInt(-32768, 32767); };
                    std::vector<int> src(std::size_t(n) * h), dstBefore(src.size());
                    for (int& v : src) v = value();
                    for (int& v : dstBefore) v = value();
                    // Only the type of tag matters, its value is never read. The pixels were drawn
                    // as int beforehand and are converted to T here, which is exact because the
                    // range was chosen to match the element size.
                    auto check = [&](auto tag) {
                        using T = decltype(tag);
                        GuardedImage<T> s(w, h, k.channels, 1 + w % 3, 1, w % 2 ? int(sizeof(T)) : 0);
                        GuardedImage<T> d(w, h, k.channels, 2, 1, 0);
                        for (int y = 0; y < h; ++y)
                            for (int i = 0; i < n; ++i) {
                                s.at(i / k.channels, y, i % k.channels) = T(src[std::size_t(y) * n + i]);
                                d.at(i / k.channels, y, i % k.channels) = T(dstBefore[std::size_t(y) * n + i]);
                            }
                        s.snapshot();
                        d.snapshot();
                        GuardedImage<T>& out = inPlace ? s : d;
                        k.run(s.roi(), s.step(), out.roi(), out.step(), w, h, levels, above);
                        for (int y = 0; y < h; ++y)
                            for (int i = 0; i < n; ++i) {
                                const int c = i % k.channels;
                                const int sv = src[std::size_t(y) * n + i];
                                int want;
                                // The alpha test must come before the level lookup, since levels
                                // has three entries and c reaches 3. Out of place, the fourth
                                // element keeps what the destination held before; in place, source
                                // and destination are the same plane, so that is the source value.
                                if (k.alpha && c == 3)
                                    want = inPlace ? sv : dstBefore[std::size_t(y) * n + i];
                                else
                                    want = above ? (sv < levels[c] ? sv : levels[c]) : (sv > levels[c] ? sv : levels[c]);
                                // A failure here leaves only the check lambda, so the remaining
                                // widths, sides and kernels still run.
                                ASSERT_EQ(T(want), out.at(i / k.channels, y, c)) << "row " << y << " element " << i;
                            }
                        ASSERT_TRUE(out.outsideUnchanged());
                    };
                    if (is8u)
                        check(uint8_t{});
                    else
                        check(int16_t{});
                }
            }
        }
    }
}

}  // namespace
