// Motion-history update: the rule on a table of cases (signed zeros, NaN, the threshold itself),
// random planes against a scalar loop for every width class and ROI offset, and the checks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "support/check_table.h"
#include "support/guarded.h"
#include "support/scalar.h"
#include "ozkcv.h"

using ozktest::bitsOf;
using ozktest::GuardedImage;

namespace {

// The three entry points share this signature up to the silhouette element S, so one sweep can
// drive them all: silhouette and step, MHI and step (read and written in place), size, timestamp,
// duration.
template <class S>
using MhiFn = OzkResult (*)(const S*, int32_t, float*, int32_t, OzkRoiSize, float, float);

// The rule, written plainly.
float reference(float s, float m, float ts, float duration) {
    // NaN compares unequal to zero, so it counts as motion, while -0 compares equal to zero and
    // does not.
    if (s != 0.0f) return ts;
    // The comparison is strict and false for NaN, so a value equal to the threshold or a NaN value
    // falls through and is kept. With ts 10 and duration 5 the threshold is 5: 4.999 clears, 5
    // stays. An infinite duration makes the threshold minus infinity, and nothing lies below that.
    if (m < ts - duration) return 0.0f;
    return m;
}

const float kNan = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Each case through every element position of a 19-wide row (vector body and masked tail) with the
// 32f silhouette, and through the integer silhouettes where the silhouette is an integer.
TEST(MotionHistory, RuleCases) {
    struct Case {
        const char* what;
        float s, m, ts, duration, want;
    };
    const std::vector<Case> cases = {
        {"motion sets the timestamp", 1, 3, 10, 5, 10},
        {"motion sets it over a later time", 2, 12, 10, 5, 10},
        {"later time without motion stays", 0, 12, 10, 5, 12},
        {"below the threshold clears", 0, 4.999f, 10, 5, 0},
        {"at the threshold stays", 0, 5, 10, 5, 5},
        {"duration 0 clears below the timestamp", 0, 9.5f, 10, 0, 0},
        {"duration 0 keeps the timestamp", 0, 10, 10, 0, 10},
        {"duration -0 is accepted and acts as 0", 0, 9.5f, 10, -0.0f, 0},
        {"silhouette -0 counts as no motion", -0.0f, 4, 10, 5, 0},
        {"silhouette 0.5 is motion", 0.5f, 4, 10, 5, 10},
        {"negative silhouette is motion", -3, 4, 10, 5, 10},
        {"NaN silhouette is motion", kNan, 4, 10, 5, 10},
        {"NaN MHI value stays", 0, kNan, 10, 5, kNan},
        {"-0 MHI at threshold 0 stays", 0, -0.0f, 5, 5, -0.0f},
        {"infinite duration keeps every value", 0, 1e30f, 10, kInf, 1e30f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int w = 19;
        for (int at = 0; at < w; ++at) {
            // Both planes are rebuilt for each position because the call updates the MHI in place.
            // The case occupies one element only; its neighbours hold no motion and the value 7.
            std::vector<float> sil(w, 0.0f), mhi(w, 7.0f);
            sil[at] = c.s;
            mhi[at] = c.m;
            // Steps are in bytes, so a 19-wide float row has a step of 76.
            ASSERT_EQ(ozkResultNoError, ozkiUpdateMotionHistory_32f_C1IR(sil.data(), 4 * w, mhi.data(), 4 * w, {w, 1},
                                                                         c.ts, c.duration));
            // Bits are compared because a float comparison would reject NaN against NaN and accept
            // -0 against 0.
            ASSERT_EQ(bitsOf(c.want), bitsOf(mhi[at])) << "position " << at;
            // Casting a negative, fractional or NaN silhouette to an unsigned type would test
            // another value or be undefined, so only whole values from 0 up go on. NaN fails the
            // floor equality, 0.5 and -3 are left out, and -0 passes and becomes integer 0.
            if (c.s == std::floor(c.s) && c.s >= 0) {
                std::vector<uint8_t> s8(w, 0);
                std::vector<uint16_t> s16(w, 0);
                s8[at] = uint8_t(c.s);
                s16[at] = uint16_t(c.s);
                // The 32f call has already overwritten its MHI, so each integer variant starts
                // from its own fresh copy.
                std::vector<float> m8(w, 7.0f), m16(w, 7.0f);
                m8[at] = m16[at] = c.m;
                ASSERT_EQ(ozkResultNoError,
                          ozkiUpdateMotionHistory_8u32f_C1IR(s8.data(), w, m8.data(), 4 * w, {w, 1}, c.ts, c.duration));
                ASSERT_EQ(ozkResultNoError, ozkiUpdateMotionHistory_16u32f_C1IR(s16.data(), 2 * w, m16.data(), 4 * w,
                                                                                {w, 1}, c.ts, c.duration));
                ASSERT_EQ(bitsOf(c.want), bitsOf(m8[at])) << "8u, position " << at;
                ASSERT_EQ(bitsOf(c.want), bitsOf(m16[at])) << "16u, position " << at;
            }
        }
    }
}

// Random planes inside padded guarded images: every width from 1 to 40 (single elements, blocks of
// 8 and 16, tails), the MHI row offset off 32-byte and 4-byte boundaries.
template <class S>
void sweep(MhiFn<S> fn) {
    ozktest::Rng rng(11);
    for (int w = 1; w <= 40; ++w)
        for (int pad : {0, 1, 3}) {
            const int h = 3;
            GuardedImage<S> sil(w, h, 1, pad, 1);
            // Most silhouette elements are zero so that the threshold branch is exercised often;
            // the nonzero values stop at 200, which fits the 8-bit type.
            sil.fillAll([&](int, int, int) { return rng.uniformInt(0, 3) == 0 ? S(rng.uniformInt(1, 200)) : S(0); });
            GuardedImage<float> mhi(w, h, 1, pad + 1, 1);
            // The values lie on both sides of the threshold 15 - 6 = 9: without motion 8 clears
            // and 9 stays, and 16, though later than the timestamp, stays too. Whole numbers
            // without NaN let plain vector equality do the comparison below.
            mhi.fillAll([&](int, int, int) { return float(rng.uniformInt(0, 20)); });
            // The expected plane has to be computed before the call, since fn overwrites the
            // values it is derived from. It is filled row by row, the order in which it is
            // compared with the ROI copy.
            std::vector<float> want;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) want.push_back(reference(float(sil.at(x, y)), mhi.at(x, y), 15.0f, 6.0f));
            ASSERT_EQ(ozkResultNoError, fn(sil.roi(), sil.step(), mhi.roi(), mhi.step(), {w, h}, 15.0f, 6.0f));
            EXPECT_EQ(want, mhi.roiCopy()) << "width " << w << " pad " << pad;
            // Catches a vector write that runs past the end of a row, which the comparison of the
            // ROI alone would miss.
            EXPECT_TRUE(mhi.outsideUnchanged());
        }
}

TEST(MotionHistory, RandomPlanesMatchTheRule) {
    sweep<uint8_t>(ozkiUpdateMotionHistory_8u32f_C1IR);
    sweep<uint16_t>(ozkiUpdateMotionHistory_16u32f_C1IR);
    sweep<float>(ozkiUpdateMotionHistory_32f_C1IR);
}

TEST(MotionHistory, Checks) {
    // The arrays are larger than the accepted calls need: a 4x4 ROI with a step of 16 bytes covers
    // 16 floats.
    uint8_t s8[64] = {};
    uint16_t s16[64] = {};
    float s32[64] = {}, m[64];
    // The value 1 survives both accepted calls in the table. With ts 2 and duration 1 the
    // threshold is 1, which 1 is not below, and a NaN duration makes the comparison false. The
    // loop at the end relies on this.
    for (float& v : m) v = 1.0f;
    // Rows with two bad arguments pin the order of the checks: null pointers, size, step below a
    // row, step multiple, duration. A step of 15 for four floats is both too short and no multiple
    // of 4, and must report the short step.
    ozktest::expectChecks({
        {"null silhouette", [&] { return ozkiUpdateMotionHistory_8u32f_C1IR(nullptr, 4, m, 16, {4, 4}, 2, 1); }, ozkResultNullPointer},
        {"null MHI before bad size", [&] { return ozkiUpdateMotionHistory_8u32f_C1IR(s8, 4, nullptr, 16, {0, 4}, 2, 1); }, ozkResultNullPointer},
        {"width 0", [&] { return ozkiUpdateMotionHistory_16u32f_C1IR(s16, 8, m, 16, {0, 4}, 2, 1); }, ozkResultBadSize},
        {"height 0 before bad step", [&] { return ozkiUpdateMotionHistory_32f_C1IR(s32, 0, m, 16, {4, 0}, 2, 1); }, ozkResultBadSize},
        {"silhouette step below a row", [&] { return ozkiUpdateMotionHistory_16u32f_C1IR(s16, 6, m, 16, {4, 4}, 2, 1); }, ozkResultBadStep},
        {"MHI step 4w-1 before the multiple test", [&] { return ozkiUpdateMotionHistory_8u32f_C1IR(s8, 4, m, 15, {4, 4}, 2, 1); }, ozkResultBadStep},
        {"odd 16u silhouette step", [&] { return ozkiUpdateMotionHistory_16u32f_C1IR(s16, 9, m, 16, {4, 4}, 2, 1); }, ozkResultStepNotMultiple},
        {"32f silhouette step not a multiple of 4", [&] { return ozkiUpdateMotionHistory_32f_C1IR(s32, 18, m, 16, {4, 2}, 2, 1); }, ozkResultStepNotMultiple},
        {"MHI step not a multiple of 4", [&] { return ozkiUpdateMotionHistory_8u32f_C1IR(s8, 4, m, 18, {4, 2}, 2, 1); }, ozkResultStepNotMultiple},
        {"bad multiple before negative duration", [&] { return ozkiUpdateMotionHistory_8u32f_C1IR(s8, 4, m, 18, {4, 2}, 2, -1); }, ozkResultStepNotMultiple},
        {"odd 8u silhouette step accepted", [&] { return ozkiUpdateMotionHistory_8u32f_C1IR(s8, 5, m, 16, {4, 2}, 2, 1); }, ozkResultNoError},
        {"duration -1", [&] { return ozkiUpdateMotionHistory_32f_C1IR(s32, 16, m, 16, {4, 4}, 0, -1); }, ozkResultOutOfRange},
        {"NaN duration passes", [&] { return ozkiUpdateMotionHistory_32f_C1IR(s32, 16, m, 16, {4, 4}, 2, std::nanf("")); }, ozkResultNoError},
    });
    // The refused duration left the MHI alone: zero silhouette and threshold 1 would have cleared
    // nothing anyway, so check with a threshold that would clear.
    EXPECT_EQ(ozkResultOutOfRange, ozkiUpdateMotionHistory_32f_C1IR(s32, 16, m, 16, {4, 4}, 100, -1));
    // With ts 100 and duration -1 the threshold would be 101, so an update that ran would turn
    // these ones into 0. The 16 elements are the whole 4x4 ROI.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(1.0f, m[i]);
}

}  // namespace
