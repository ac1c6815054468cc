// Gaussian foreground model: the worked first calls, the windowed rule on exactly one call, ranking,
// runs against a reference written from the rules, allocation failures and check orders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "motion/background_gaussian.h"
#include "motion/background_fixture.h"
#include "ozkcv.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

using ozk::ForegroundGaussianState;

// Gives a reference into the live state, valid until the state is freed. Ch must match the layout
// the state was built with, since the casts check nothing. idx counts pixels row by row, y * w +
// x.
template <int Ch>
ozk::ForegroundGaussianPixelRecord<Ch>& recordAt(OzkForegroundGaussianState* s, int idx) {
    auto* st = reinterpret_cast<ForegroundGaussianState*>(s);
    return *static_cast<ozk::ForegroundGaussianPixelRecord<Ch>*>(st->pixelRecords[idx]);
}

// Both layouts share one signature, so a test templated on Ch can call either. Any Ch other than 1
// selects the three-channel function.
template <int Ch>
OzkResult initAlloc(const uint8_t* src, int step, OzkRoiSize roi, OzkForegroundGaussianState** pp) {
    static const int model = 0;
    return Ch == 1 ? ozkiForegroundGaussianInitAlloc_8u_C1R(src, step, roi, &model, pp)
                   : ozkiForegroundGaussianInitAlloc_8u_C3R(src, step, roi, &model, pp);
}
template <int Ch>
OzkResult work(const uint8_t* src, int step, uint8_t* bg, int bgStep, uint8_t* fg, int fgStep, OzkRoiSize roi,
               OzkForegroundGaussianState* s) {
    return Ch == 1 ? ozkiForegroundGaussian_8u_C1R(src, step, bg, bgStep, fg, fgStep, roi, s)
                   : ozkiForegroundGaussian_8u_C3R(src, step, bg, bgStep, fg, fgStep, roi, s);
}

// The rules for one pixel, written out again.
template <int Ch>
struct RefPixel {
    // Variance and mean are kept per channel, while hits and weight are shared by all channels of
    // the component. After each frame c is ordered by rank, with the strongest component first.
    struct Comp {
        int hits = 0;
        double weight = 0, var[Ch], mean[Ch];
    } c[5];
    // The initial frame counts as one observation, so component 0 starts with one hit and full
    // weight. The other four start with no hits, mean 0 and the same variance, which still lets
    // them match a dark pixel.
    explicit RefPixel(const uint8_t* px) {
        for (int k = 0; k < 5; ++k)
            for (int ch = 0; ch < Ch; ++ch) {
                c[k].var[ch] = 12.5;
                c[k].mean[ch] = k == 0 ? px[ch] : 0;
            }
        c[0].hits = 1;
        c[0].weight = 1;
    }
    // Advances the pixel by one frame: match, update, replace if nothing matched, rank, then write
    // background and mask. The caller decides which frame uses the windowed rule.
    void frame(const uint8_t* px, bool windowed, uint8_t* bg, uint8_t& mask) {
        int flag[5] = {}, m = -1;
        // The first component that passes wins, in rank order, even if a later one is closer.
        // Components without hits are tried as well.
        for (int k = 0; k < 5 && m < 0; ++k) {
            double v = 0, d2 = 0;
            for (int ch = 0; ch < Ch; ++ch) {
                v += c[k].var[ch];
                d2 += (c[k].mean[ch] - px[ch]) * (c[k].mean[ch] - px[ch]);
            }
            // Both sides are summed over the channels and the comparison is strict. With one
            // channel and variance 12.5 the limit is 78.125, so a difference of 8 (64) matches and
            // one of 9 (81) does not.
            if (6.25 * v > d2) m = k;
        }
        if (m >= 0) flag[m] = 1;
        // d is taken before the mean moves, and the variance uses that same d. With rho 0.5, d = 4
        // and variance 12.5, the mean rises by 2 and the variance becomes 12.5 + 0.5 * (16 - 12.5)
        // = 14.25.
        auto move = [&](Comp& g, double rho) {
            for (int ch = 0; ch < Ch; ++ch) {
                const double d = px[ch] - g.mean[ch];
                g.mean[ch] += rho * d;
                g.var[ch] += rho * (d * d - g.var[ch]);
            }
        };
        // The last slot holds the lowest-ranked component after the previous frame's sort. Its
        // weight is left to the caller, because the two rules compute it differently.
        auto replaceLast = [&] {
            c[4].hits = 1;
            for (int ch = 0; ch < Ch; ++ch) {
                c[4].var[ch] = 900;
                c[4].mean[ch] = px[ch];
            }
        };
        if (windowed) {
            for (int k = 0; k < 5; ++k) {
                // The weight must change before it is used for rho. A matched component with
                // weight 0 goes to 0.005, which gives rho = 1 and moves its mean right onto the
                // pixel; with weight 1 rho is 0.005. Hits stay as they are under this rule.
                c[k].weight += (flag[k] - c[k].weight) / 200.0;
                if (flag[k]) move(c[k], 1.0 / (200.0 * c[k].weight));
            }
            if (m < 0) {
                replaceLast();
                // The sum is taken after the replacement, so it includes the new component's
                // single hit and cannot be zero.
                int s = 0;
                for (const Comp& g : c) s += g.hits;
                c[4].weight = 1.0 / s;
                // This comes on top of the decay already applied in the loop above, so on an
                // unmatched frame these four weights shrink twice.
                for (int k = 0; k < 4; ++k) c[k].weight *= 1.0 - 1.0 / 200.0;
            }
        } else {
            // Counted before this frame's hit is added, hence the 1.0 + n below. On the first call
            // n is 1, and a match leaves weight 1 at 1 + (1 - 1) / 2 = 1.
            int n = 0;
            for (const Comp& g : c) n += g.hits;
            for (int k = 0; k < 5; ++k) {
                // Raising hits first keeps 1.0 / hits defined for a component that had none; its
                // rho is then 1.
                c[k].hits += flag[k];
                c[k].weight += (flag[k] - c[k].weight) / (1.0 + n);
                if (flag[k]) move(c[k], 1.0 / c[k].hits);
            }
            if (m < 0) {
                replaceLast();
                // The replaced component's old hits are gone, so the total is taken afresh and all
                // weights are rebuilt from it, overriding the loop above. One old hit and one new
                // hit give 0.5 each.
                int s = 0;
                for (const Comp& g : c) s += g.hits;
                for (Comp& g : c) g.weight = double(g.hits) / s;
            }
        }
        // Ranks by weight over the root of the summed variance, so steady components come first.
        // At weight 0.5, variance 12.5 gives about 0.141 and variance 900 about 0.017. Components
        // without hits get 0.
        auto key = [](const Comp& g) {
            double v = 0;
            for (int ch = 0; ch < Ch; ++ch) v += g.var[ch];
            return g.hits > 0 ? g.weight / std::sqrt(v) : 0.0;
        };
        // The sort must be stable: unused components all have key 0, and the tests compare
        // components position by position.
        std::stable_sort(std::begin(c), std::end(c), [&](const Comp& a, const Comp& b) { return key(a) > key(b); });
        // Means are not negative, so this rounds halves up: 99.5 becomes 100.
        for (int ch = 0; ch < Ch; ++ch) bg[ch] = uint8_t(std::trunc(0.5 + c[0].mean[ch]));
        mask = 255;
        double cum = 0;
        // Flags are looked at up to and including the position where the summed weight passes 0.7.
        // With weights 0.5 and 0.5 that is positions 0 and 1. If nothing matched, no flag is set
        // and the mask stays 255.
        for (int j = 0; j < 5; ++j) {
            if (flag[j]) mask = 0;
            cum += c[j].weight;
            if (cum > 0.7) break;
        }
    }
};

TEST(ForegroundGaussian, FirstCallOnTheFirstFrameIsBackground) {
    const int w = 6, h = 3;
    std::vector<uint8_t> img(w * h);
    // The product wraps at 256, so pixel 7 holds 287 - 256 = 31.
    for (int i = 0; i < w * h; ++i) img[i] = uint8_t(i * 41);
    OzkForegroundGaussianState* s = nullptr;
    ASSERT_EQ(ozkResultNoError, initAlloc<1>(img.data(), w, {w, h}, &s));
    ozktest::GuardedImage<uint8_t> bg(w, h, 1, 2, 1), fg(w, h, 1, 3, 1);
    ASSERT_EQ(ozkResultNoError, work<1>(img.data(), w, bg.roi(), bg.step(), fg.roi(), fg.step(), {w, h}, s));
    EXPECT_EQ(img, bg.roiCopy());
    EXPECT_EQ(std::vector<uint8_t>(w * h, 0), fg.roiCopy());
    EXPECT_TRUE(bg.outsideUnchanged());
    EXPECT_TRUE(fg.outsideUnchanged());
    const auto& r = recordAt<1>(s, 7);
    // One hit comes from initialisation and one from this call, so rho is 1/2 and the variance
    // goes from 12.5 to 12.5 + 0.5 * (0 - 12.5) = 6.25. These values are exact in binary, which
    // allows plain equality.
    EXPECT_EQ(2, r.c[0].hits);
    EXPECT_EQ(1.0, r.c[0].weight);
    EXPECT_EQ(6.25, r.c[0].variance[0]);
    EXPECT_EQ(double(img[7]), r.c[0].mean[0]);
    EXPECT_EQ(ozkResultNoError, ozkiForegroundGaussianFree_8u_C1R(s));
}

TEST(ForegroundGaussian, AnUnmatchedPixelReplacesTheLastComponentAndRanksIt) {
    // A distance of 9 gives 81, above the limit of 78.125. The value 13 must also miss the unused
    // components at mean 0, and 169 does.
    const uint8_t first[2] = {100, 4}, next[2] = {109, 13};  // both 9 away: no component matches
    OzkForegroundGaussianState* s = nullptr;
    ASSERT_EQ(ozkResultNoError, initAlloc<1>(first, 2, {2, 1}, &s));
    uint8_t bg[2], fg[2];
    ASSERT_EQ(ozkResultNoError, work<1>(next, 2, bg, 2, fg, 2, {2, 1}, s));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto& r = recordAt<1>(s, i);
        EXPECT_EQ(255, fg[i]);
        // The background still shows the old value, because the first component keeps the higher
        // key.
        EXPECT_EQ(first[i], bg[i]);
        EXPECT_EQ(1, r.c[0].hits);
        EXPECT_EQ(0.5, r.c[0].weight);
        EXPECT_EQ(double(first[i]), r.c[0].mean[0]);
        EXPECT_EQ(1, r.c[1].hits);  // the new component ranks second (key 0.5 / 30)
        EXPECT_EQ(0.5, r.c[1].weight);
        EXPECT_EQ(900.0, r.c[1].variance[0]);
        EXPECT_EQ(double(next[i]), r.c[1].mean[0]);
        for (int k = 2; k < 5; ++k) EXPECT_EQ(0, r.c[k].hits);
    }
    EXPECT_EQ(ozkResultNoError, ozkiForegroundGaussianFree_8u_C1R(s));
}

TEST(ForegroundGaussian, TheWindowedRuleRunsOnTheTwoHundredthCallOnly) {
    const uint8_t px[3] = {50, 60, 70};
    OzkForegroundGaussianState* s = nullptr;
    ASSERT_EQ(ozkResultNoError, initAlloc<3>(px, 3, {1, 1}, &s));
    uint8_t bg[3], fg;
    for (int call = 1; call <= 201; ++call) {
        ASSERT_EQ(ozkResultNoError, work<3>(px, 3, bg, 3, &fg, 1, {1, 1}, s));
        const auto& r = recordAt<3>(s, 0);
        // The count rule adds a hit per matched call; the windowed one does not.
        const int hits = call < 200 ? 1 + call : call;
        ASSERT_EQ(hits, r.c[0].hits) << "call " << call;
    }
    EXPECT_EQ(ozkResultNoError, ozkiForegroundGaussianFree_8u_C3R(s));
}

// Feeds the same frames to the library and to one RefPixel per pixel, then compares the mask, the
// background and each stored component after each frame.
template <int Ch>
void runAgainstReference() {
    const int w = 7, h = 4;
    ozktest::Rng rng(31 + Ch);
    // Draws from the shared generator, so frames must be made once each and in order of t to keep
    // the sequence repeatable.
    auto frame = [&](int t) {
        std::vector<uint8_t> img(Ch * w * h);
        for (int i = 0; i < w * h; ++i)
            for (int c = 0; c < Ch; ++c) {
                int v = 60 + 20 * c + 7 * (i % w) + rng.uniformInt(-4, 4);
                // Two of every nine consecutive pixel indices are covered, and the pattern shifts
                // by one index per frame, so a given pixel is covered in two frames out of nine.
                if ((i + t) % 9 < 2) v = 220 - 10 * c;   // a moving object
                // Comes last so that it overrides both the background and the object; it hits a
                // given pixel once in 17 frames.
                if ((i * 7 + t) % 17 == 0) v = rng.uniformInt(0, 255);
                img[Ch * i + c] = uint8_t(std::clamp(v, 0, 255));
            }
        return img;
    };
    std::vector<uint8_t> img = frame(0);
    std::vector<RefPixel<Ch>> ref;
    // The reference must start from frame 0, the same image that initAlloc receives below.
    for (int i = 0; i < w * h; ++i) ref.emplace_back(&img[Ch * i]);
    OzkForegroundGaussianState* s = nullptr;
    ozktest::GuardedImage<uint8_t> src(w, h, Ch, 3, 1), bg(w, h, Ch, 2, 1), fg(w, h, 1, 1, 2);
    src.fillRoi([&](int x, int y, int c) { return img[Ch * (y * w + x) + c]; });
    ASSERT_EQ(ozkResultNoError, initAlloc<Ch>(src.roi(), src.step(), {w, h}, &s));
    // Going past 200 also checks that the count rule carries on correctly from the state the
    // windowed call leaves.
    for (int t = 1; t <= 205; ++t) {
        img = frame(t);
        src.fillRoi([&](int x, int y, int c) { return img[Ch * (y * w + x) + c]; });
        ASSERT_EQ(ozkResultNoError, work<Ch>(src.roi(), src.step(), bg.roi(), bg.step(), fg.roi(), fg.step(), {w, h}, s));
        std::vector<uint8_t> wantBg(Ch * w * h), wantFg(w * h);
        // t equals the library's call number, because initialisation does not count as a call.
        for (int i = 0; i < w * h; ++i) ref[i].frame(&img[Ch * i], t == 200, &wantBg[Ch * i], wantFg[i]);
        ASSERT_EQ(wantFg, fg.roiCopy()) << "frame " << t;
        ASSERT_EQ(wantBg, bg.roiCopy()) << "frame " << t;
        for (int i = 0; i < w * h; ++i)
            for (int k = 0; k < 5; ++k) {
                const auto& g = recordAt<Ch>(s, i).c[k];
                ASSERT_EQ(ref[i].c[k].hits, g.hits);
                // Equality is exact, so RefPixel has to keep its order of floating-point
                // operations; an algebraically equal rewrite can differ in the last bit.
                ASSERT_EQ(ref[i].c[k].weight, g.weight) << "frame " << t << " pixel " << i << " component " << k;
                for (int c = 0; c < Ch; ++c) {
                    ASSERT_EQ(ref[i].c[k].mean[c], g.mean[c]);
                    ASSERT_EQ(ref[i].c[k].var[c], g.variance[c]);
                }
            }
    }
    EXPECT_TRUE(bg.outsideUnchanged());
    EXPECT_TRUE(fg.outsideUnchanged());
    EXPECT_EQ(ozkResultNoError, ozkiForegroundGaussianFree_8u_C1R(s));
}

TEST(ForegroundGaussian, RunsMatchTheReferenceOneChannel) { runAgainstReference<1>(); }
TEST(ForegroundGaussian, RunsMatchTheReferenceThreeChannels) { runAgainstReference<3>(); }

TEST(ForegroundGaussian, AllocationFailuresLeakNothing) {
    const uint8_t img[12] = {};
    using S = OzkForegroundGaussianState;
    // The 5 is the number of allocations one init makes, so it must follow any change there. S is
    // given explicitly because it cannot be deduced from a lambda passed as std::function.
    ozktest::expectInitFailuresLeakNothing<S>(
        5, [&](S** pp) { return initAlloc<1>(img, 4, {4, 1}, pp); }, ozkiForegroundGaussianFree_8u_C1R);
    ozktest::expectInitFailuresLeakNothing<S>(
        5, [&](S** pp) { return initAlloc<3>(img, 12, {4, 1}, pp); }, ozkiForegroundGaussianFree_8u_C3R);
}

TEST(ForegroundGaussian, ChecksComeInOrder) {
    uint8_t img[64] = {}, bg[64] = {}, fg[64] = {};
    const int model = 0;
    OzkForegroundGaussianState *s1 = nullptr, *s3 = nullptr, *untouched = nullptr;
    // Both states are for 4x2 pixels but differ in layout. The rows below use s1 with another ROI
    // and with the three-channel function, and expect a size error both times.
    ASSERT_EQ(ozkResultNoError, initAlloc<1>(img, 4, {4, 2}, &s1));
    ASSERT_EQ(ozkResultNoError, initAlloc<3>(img, 12, {4, 2}, &s3));
    // Several rows break later arguments too, which is what fixes the order: a null source with
    // ROI 0x0 and step 0 must still report the null pointer. The bad steps are one byte short,
    // such as 11 where 3 * 4 = 12 are needed.
    ozktest::expectChecks({
        {"init: null source", [&] { return ozkiForegroundGaussianInitAlloc_8u_C1R(nullptr, 0, {0, 0}, &model, &untouched); },
         ozkResultNullPointer},
        {"init: null model", [&] { return ozkiForegroundGaussianInitAlloc_8u_C3R(img, 0, {0, 0}, nullptr, &untouched); },
         ozkResultNullPointer},
        {"init: null out", [&] { return ozkiForegroundGaussianInitAlloc_8u_C1R(img, 0, {0, 0}, &model, nullptr); },
         ozkResultNullPointer},
        {"init: roi", [&] { return ozkiForegroundGaussianInitAlloc_8u_C1R(img, 0, {0, 2}, &model, &untouched); },
         ozkResultBadSize},
        {"init: step", [&] { return ozkiForegroundGaussianInitAlloc_8u_C3R(img, 11, {4, 2}, &model, &untouched); },
         ozkResultBadStep},
        {"init: block too large",
         [&] { return ozkiForegroundGaussianInitAlloc_8u_C1R(img, 65536, {65536, 65536}, &model, &untouched); },
         ozkResultBadSize},
        {"work: null", [&] { return ozkiForegroundGaussian_8u_C1R(img, 0, bg, 0, nullptr, 0, {0, 0}, s1); },
         ozkResultNullPointer},
        {"work: null state", [&] { return ozkiForegroundGaussian_8u_C1R(img, 0, bg, 0, fg, 0, {0, 0}, nullptr); },
         ozkResultNullPointer},
        {"work: roi", [&] { return ozkiForegroundGaussian_8u_C1R(img, 0, bg, 0, fg, 0, {-1, 2}, s1); },
         ozkResultBadSize},
        {"work: src step", [&] { return ozkiForegroundGaussian_8u_C3R(img, 11, bg, 12, fg, 4, {4, 2}, s3); },
         ozkResultBadStep},
        {"work: bg step", [&] { return ozkiForegroundGaussian_8u_C3R(img, 12, bg, 11, fg, 4, {4, 2}, s3); },
         ozkResultBadStep},
        {"work: fg step", [&] { return ozkiForegroundGaussian_8u_C1R(img, 4, bg, 4, fg, 3, {4, 2}, s1); },
         ozkResultBadStep},
        {"work: another roi", [&] { return ozkiForegroundGaussian_8u_C1R(img, 4, bg, 4, fg, 4, {4, 1}, s1); },
         ozkResultBadSize},
        {"work: another layout", [&] { return ozkiForegroundGaussian_8u_C3R(img, 12, bg, 12, fg, 4, {4, 2}, s1); },
         ozkResultBadSize},
        {"free: null", [&] { return ozkiForegroundGaussianFree_8u_C1R(nullptr); }, ozkResultNullPointer},
        {"free: null (three channels)", [&] { return ozkiForegroundGaussianFree_8u_C3R(nullptr); },
         ozkResultNullPointer},
    });
    // No rejected init may write its output pointer.
    EXPECT_EQ(nullptr, untouched);
    // Rejected work calls must not count as frames, since the count decides when the windowed rule
    // runs, and must leave both output images unwritten.
    EXPECT_EQ(0, reinterpret_cast<ForegroundGaussianState*>(s1)->frameCount);
    for (uint8_t v : fg) EXPECT_EQ(0, v);
    for (uint8_t v : bg) EXPECT_EQ(0, v);
    ozkiForegroundGaussianFree_8u_C1R(s1);
    ozkiForegroundGaussianFree_8u_C3R(s3);
}

}  // namespace
