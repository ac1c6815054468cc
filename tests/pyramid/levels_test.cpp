// Level sizes and the pyramid record.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ozkcv.h"
#include "pyramid/pyramid_record.h"
#include "support/core_double.h"

using ozktest::CoreDouble;

namespace {

OzkRoiSize down(int w, int h, float rate) {
    OzkRoiSize d{-1, -1};
    EXPECT_EQ(ozkiGetPyramidDownROI(OzkRoiSize{w, h}, &d, rate), ozkResultNoError);
    return d;
}
std::pair<OzkRoiSize, OzkRoiSize> up(int w, int h, float rate) {
    OzkRoiSize lo{-1, -1}, hi{-1, -1};
    EXPECT_EQ(ozkiGetPyramidUpROI(OzkRoiSize{w, h}, &lo, &hi, rate), ozkResultNoError);
    return {lo, hi};
}

}  // namespace

TEST(PyramidLevels, ExamplesOfTheDownAndUpRules) {
    struct Case {
        float rate;
        int n, want;
    };
    const Case downs[] = {{2.0f, 1, 1},   {2.0f, 2, 1},   {2.0f, 3, 2},   {2.0f, 4, 2},   {2.0f, 5, 3},
                          {2.0f, 640, 320}, {2.0f, 641, 321}, {1.5f, 3, 2},   {1.5f, 4, 3},   {1.5f, 5, 4},
                          {1.5f, 10, 7},  {1.5f, 11, 8},  {10.0f, 10, 1}, {10.0f, 11, 2}};
    for (const auto& c : downs) {
        const OzkRoiSize d = down(c.n, c.n, c.rate);
        EXPECT_EQ(d.width, c.want) << c.n << " at " << c.rate;
        EXPECT_EQ(d.height, c.want);
    }
    const OzkRoiSize d73 = down(7, 3, 1.5f);
    EXPECT_EQ(d73.width, 5);
    EXPECT_EQ(d73.height, 2);
    struct UpCase {
        float rate;
        int n, lo, hi;
    };
    // 3 at rate 1.5 gives 4 to 4 by the rule (lower max(4, trunc(2 x 1.5) + 1), upper max(4, 4)).
    const UpCase ups[] = {{2.0f, 1, 1, 2}, {2.0f, 320, 639, 640}, {1.5f, 3, 4, 4}, {1.5f, 7, 10, 10}, {9.9f, 1, 1, 9}};
    for (const auto& c : ups) {
        const auto r = up(c.n, c.n, c.rate);
        EXPECT_EQ(r.first.width, c.lo) << c.n << " at " << c.rate;
        EXPECT_EQ(r.second.width, c.hi) << c.n << " at " << c.rate;
        EXPECT_EQ(r.first.height, c.lo);
        EXPECT_EQ(r.second.height, c.hi);
    }
}

TEST(PyramidLevels, DownSizeLiesInTheUpperRangeOfItsSize) {
    for (float rate : {1.0001f, 1.1f, 1.5f, 1.99999f, 2.0f, 2.00001f, 2.5f, 3.7f, 7.3f, 10.0f})
        for (int n = 1; n <= 700; n += (n < 100 ? 1 : 37)) {
            const OzkRoiSize d = down(n, 1 + n % 5, rate);
            const auto r = up(d.width, d.height, rate);
            ASSERT_LE(r.first.width, n) << n << " " << rate;
            ASSERT_GE(r.second.width, n) << n << " " << rate;
            ASSERT_LE(r.first.height, 1 + n % 5);
            ASSERT_GE(r.second.height, 1 + n % 5);
            // Consecutive ranges join: upper(d) + 1 = lower(d + 1).
            const auto next = up(n + 1, 1, rate);
            ASSERT_EQ(up(n, 1, rate).second.width + 1, next.first.width) << n << " " << rate;
        }
}

TEST(PyramidLevels, ArgumentChecks) {
    OzkRoiSize a, b;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(ozkiGetPyramidUpROI(OzkRoiSize{4, 4}, nullptr, &b, 2.0f), ozkResultNullPointer);
    EXPECT_EQ(ozkiGetPyramidUpROI(OzkRoiSize{4, 4}, &a, nullptr, 2.0f), ozkResultNullPointer);
    EXPECT_EQ(ozkiGetPyramidUpROI(OzkRoiSize{0, 4}, &a, nullptr, 2.0f), ozkResultNullPointer);
    EXPECT_EQ(ozkiGetPyramidUpROI(OzkRoiSize{4, 0}, &a, &b, 0.5f), ozkResultBadSize);
    for (float r : {1.0f, 10.0001f, nan, -2.0f}) {
        EXPECT_EQ(ozkiGetPyramidUpROI(OzkRoiSize{4, 4}, &a, &b, r), ozkResultBadArgument);
        EXPECT_EQ(ozkiGetPyramidDownROI(OzkRoiSize{4, 4}, &a, r), ozkResultBadArgument);
    }
    EXPECT_EQ(ozkiGetPyramidDownROI(OzkRoiSize{4, 4}, nullptr, 2.0f), ozkResultNullPointer);
    EXPECT_EQ(ozkiGetPyramidDownROI(OzkRoiSize{4, -1}, &a, 2.0f), ozkResultBadSize);
    EXPECT_EQ(ozkiGetPyramidDownROI(OzkRoiSize{4, 4}, &a, 10.0f), ozkResultNoError);
    // An upper range beyond 32 bits is refused with nothing written.
    a = b = OzkRoiSize{-7, -7};
    EXPECT_EQ(ozkiGetPyramidUpROI(OzkRoiSize{INT32_MAX, 4}, &a, &b, 10.0f), ozkResultBadSize);
    EXPECT_EQ(a.width, -7);
}

TEST(PyramidRecord, SizesScalesAndLevelCounts) {
    struct Case {
        int w, h, level;
        float rate;
        int count;
        std::vector<OzkRoiSize> sizes;
    };
    const Case cases[] = {
        {640, 480, 3, 2.0f, 3, {{640, 480}, {320, 240}, {160, 120}, {80, 60}}},
        {4, 4, 10, 2.0f, 2, {{4, 4}, {2, 2}, {1, 1}}},
        {8, 2, 5, 2.0f, 3, {{8, 2}, {4, 1}, {2, 1}, {1, 1}}},
        {1, 1, 4, 1.5f, 0, {{1, 1}}},
    };
    for (const auto& c : cases) {
        void* p = nullptr;
        ASSERT_EQ(ozkiPyramidInitAlloc(&p, c.level, OzkRoiSize{c.w, c.h}, c.rate), ozkResultNoError);
        auto* rec = static_cast<OzkPyramidRecord*>(p);  // read as a caller does, through the public record
        ASSERT_EQ(rec->levelCount, c.count);
        EXPECT_EQ(rec->layerState, nullptr);
        double scale = 1.0;
        for (int j = 0; j <= c.count; ++j) {
            EXPECT_EQ(rec->levelRois[j].width, c.sizes[j].width) << j;
            EXPECT_EQ(rec->levelRois[j].height, c.sizes[j].height) << j;
            EXPECT_EQ(rec->levelRates[j], scale);
            EXPECT_EQ(rec->levelImages[j], nullptr);
            EXPECT_EQ(rec->levelSteps[j], 0);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(rec->levelRates) % 8, 0u);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(rec->levelRois) % 8, 0u);
            scale *= 1.0 / double(c.rate);
        }
        EXPECT_EQ(ozkiPyramidFree(p), ozkResultNoError);
    }
    EXPECT_EQ(ozkiPyramidFree(nullptr), ozkResultNullPointer);
}

TEST(PyramidRecord, ChecksAndAllocationFailures) {
    void* p = reinterpret_cast<void*>(uintptr_t(0x1234));
    EXPECT_EQ(ozkiPyramidInitAlloc(nullptr, 3, OzkRoiSize{8, 8}, 2.0f), ozkResultNullPointer);
    EXPECT_EQ(ozkiPyramidInitAlloc(&p, 3, OzkRoiSize{8, 0}, 2.0f), ozkResultBadSize);
    EXPECT_EQ(ozkiPyramidInitAlloc(&p, 3, OzkRoiSize{8, 8}, 1.0f), ozkResultBadArgument);
    EXPECT_EQ(ozkiPyramidInitAlloc(&p, 0, OzkRoiSize{8, 8}, 2.0f), ozkResultBadArgument);
    EXPECT_EQ(ozkiPyramidInitAlloc(&p, -1, OzkRoiSize{8, 8}, 2.0f), ozkResultBadArgument);
    const int64_t live = CoreDouble::liveBlocks();
    for (int skip = 0; skip < 2; ++skip) {
        CoreDouble::failAllocations(skip, 1);
        EXPECT_EQ(ozkiPyramidInitAlloc(&p, 3, OzkRoiSize{64, 48}, 2.0f), ozkResultNoMemory) << skip;
        CoreDouble::resetAllocations();
        EXPECT_EQ(CoreDouble::liveBlocks(), live);
        EXPECT_EQ(p, reinterpret_cast<void*>(uintptr_t(0x1234)));
    }
}
