// Histogram foreground model: the worked decisions and learning steps (on tables set up through the
// state where a case needs one), the colour-prior rule, cleared change masks at creation, the two
// layouts agreeing on gray video, allocation failures and check orders.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "motion/background_histogram.h"
#include "motion/background_fixture.h"
#include "ozkcv.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

using ozk::ForegroundHistogramPixelRecord;
using ozk::ForegroundHistogramState;
// A null model pointer is refused with ozkResultNullPointer, so the creating calls below that
// should get past that check pass the address of this int.
const int kModel = 0;

// Reaches the internal state behind the opaque public handle, so tests can read and set tables
// directly. The handle is dereferenced at once, so it must come from a creation that succeeded.
ForegroundHistogramState& stateOf(OzkForegroundHistogramState* s) {
    return *reinterpret_cast<ForegroundHistogramState*>(s);
}
// The entries hang off the pixel record as an untyped pointer, so the cast can't check Ch: it must
// be 1 for a state made by the C1R call and 3 for one made by C3R. idx counts pixels row by row.
template <int Ch>
ozk::ColorFeatureRecord<Ch>* colorOf(OzkForegroundHistogramState* s, int idx) {
    return static_cast<ozk::ColorFeatureRecord<Ch>*>(stateOf(s).pixelRecords[idx].colorEntries);
}
// The same cast for the change table, whose records hold a pair of colours, previous and current.
// Ch has to fit the state's layout here too.
template <int Ch>
ozk::ChangeFeatureRecord<Ch>* changeOf(OzkForegroundHistogramState* s, int idx) {
    return static_cast<ozk::ChangeFeatureRecord<Ch>*>(stateOf(s).pixelRecords[idx].changeEntries);
}

// Owns a one-channel state for the length of a test. Frames are tightly packed, with the step
// equal to w, so every vector passed in needs w * h bytes. foreground() leaves its result in mask
// and update() leaves the reference image in ref.
struct Model1 {
    OzkForegroundHistogramState* s = nullptr;
    int w, h;
    std::vector<uint8_t> mask, ref;
    Model1(const std::vector<uint8_t>& first, int w_, int h_) : w(w_), h(h_), mask(w_ * h_), ref(w_ * h_) {
        // EXPECT and not ASSERT, because gtest's ASSERT macros return from the function and can't
        // be used in a constructor. After a failure here the test body goes on.
        EXPECT_EQ(ozkResultNoError, ozkiForegroundHistogramInitAlloc_8u_C1R(first.data(), w, {w, h}, &kModel, &s));
    }
    ~Model1() { ozkiForegroundHistogramFree_8u_C1R(s); }
    // A failed ASSERT leaves this helper but not the calling test, which then goes on with the old
    // mask.
    void foreground(const std::vector<uint8_t>& f) {
        ASSERT_EQ(ozkResultNoError, ozkiForegroundHistogram_8u_C1R(f.data(), w, mask.data(), w, {w, h}, s));
    }
    // m marks foreground with nonzero bytes and background with 0. It is passed separately from
    // the mask member, so a test can train the model with a marking that foreground() did not
    // produce.
    void update(const std::vector<uint8_t>& f, const std::vector<uint8_t>& m) {
        ASSERT_EQ(ozkResultNoError,
                  ozkiForegroundHistogramUpdate_8u_C1R(f.data(), w, m.data(), w, ref.data(), w, {w, h}, s));
    }
};

TEST(ForegroundHistogram, TheFirstFrameIsBackground) {
    const int w = 6, h = 4;
    std::vector<uint8_t> img(3 * w * h);
    // The product wraps at 256, for example i = 9 gives 261 and is stored as 5, so neighbouring
    // channels and pixels differ.
    for (std::size_t i = 0; i < img.size(); ++i) img[i] = uint8_t(i * 29);
    OzkForegroundHistogramState* s = nullptr;
    ASSERT_EQ(ozkResultNoError, ozkiForegroundHistogramInitAlloc_8u_C3R(img.data(), 3 * w, {w, h}, &kModel, &s));
    ozktest::GuardedImage<uint8_t> mask(w, h, 1, 2, 1);
    // Filled with a value that is neither 0 nor 255, so a pixel the call fails to write shows up
    // as 9 in the comparison.
    mask.fillRoi([](int, int, int) { return uint8_t(9); });
    ASSERT_EQ(ozkResultNoError, ozkiForegroundHistogram_8u_C3R(img.data(), 3 * w, mask.roi(), mask.step(), {w, h}, s));
    EXPECT_EQ(std::vector<uint8_t>(w * h, 0), mask.roiCopy());
    EXPECT_TRUE(mask.outsideUnchanged());
    EXPECT_EQ(ozkResultNoError, ozkiForegroundHistogramFree_8u_C3R(s));
}

// With one colour seen throughout, its probability after n updates at rate 0.1 is 1 - 0.9^n. That
// gives 0.8906 after 21 updates and 0.9015 after 22, the first value above the 0.9 at which the
// table counts as learned.
TEST(ForegroundHistogram, AStillBackgroundPixelLearnsItsColourOnTheTwentySecondUpdate) {
    const std::vector<uint8_t> frame = {80, 80}, background = {0, 0};
    Model1 m(frame, 2, 1);
    float expected = 0.0f;
    for (int n = 1; n <= 23; ++n) {
        m.foreground(frame);
        m.update(frame, background);
        // Float for float the expected recurrence, since the comparison below is exact. The first
        // update creates the entry at 0.1. The flag set by update 22 takes effect from the next
        // one, so update 23 is the first to use 0.005: about 0.9015 x 0.995 + 0.005 = 0.9020.
        expected = expected == 0.0f ? 0.1f : expected * (1.0f - (n <= 22 ? 0.1f : 0.005f)) + (n <= 22 ? 0.1f : 0.005f);
        const ozk::ColorFeatureRecord<1>* e = colorOf<1>(m.s, 1);
        ASSERT_EQ(expected, e[0].probability) << "update " << n;
        // The repeated colour keeps matching entry 0, so no second entry may appear.
        EXPECT_EQ(0.0f, e[1].probability);
        EXPECT_EQ(n >= 22 ? 1 : 0, stateOf(m.s).pixelRecords[1].colorLearned) << "update " << n;
        if (n == 21) {
            EXPECT_NEAR(0.8906, expected, 1e-4);
        }
        if (n == 22) {
            EXPECT_NEAR(0.9015, expected, 1e-4);
        }
    }
    EXPECT_EQ(frame, m.ref);
}

TEST(ForegroundHistogram, TheColourPriorTurnsToItsComplementAfterAReestimate) {
    // Marked foreground on every update: the colour prior stays 0 until the table's mass passes
    // 0.9, the background probabilities are re-estimated from it, and the prior becomes 1 - 0.
    const std::vector<uint8_t> frame = {40}, foreground = {255};
    Model1 m(frame, 1, 1);
    // A reference into the live state, so the checks in the loop see what each update has just
    // written.
    const ForegroundHistogramPixelRecord& rec = stateOf(m.s).pixelRecords[0];
    for (int n = 1; n <= 22; ++n) {
        m.foreground(frame);
        m.update(frame, foreground);
        const ozk::ColorFeatureRecord<1>& e = colorOf<1>(m.s, 0)[0];
        if (n < 22) {
            ASSERT_EQ(0.0f, rec.colorPrior) << n;
            ASSERT_EQ(0, rec.colorLearned);
        } else {
            EXPECT_EQ(1.0f, rec.colorPrior);
            EXPECT_EQ(1, rec.colorLearned);
            // Before the re-estimate no update had counted as background. Equality here shows that
            // the background probability was taken from the table itself and not from the
            // markings.
            EXPECT_EQ(e.probability, e.backgroundProbability);
        }
    }
    // The change table's prior only decays (it started at 0) and is never complemented.
    EXPECT_EQ(0.0f, rec.changePrior);
    EXPECT_EQ(frame, m.ref);  // a foreground pixel keeps its reference
}

TEST(ForegroundHistogram, ChangeMasksStartClearSoAnEarlyUpdateBlendsTheReference) {
    const std::vector<uint8_t> first = {100, 100, 100}, next = {200, 100, 100}, background = {0, 0, 0};
    Model1 m(first, 3, 1);
    // No foreground() call comes first, so the change masks still hold what creation put there. If
    // they started out set, pixel 0 would not take the blending path.
    m.update(next, background);
    // 100 x 0.9 + 200 x 0.1 = 110, with the fraction cut off and not rounded. Replacing the
    // reference would give 200 and leaving it alone would give 100, so the three outcomes can be
    // told apart.
    EXPECT_EQ(uint8_t(std::trunc(100.0f * (1.0f - 0.1f) + 200.0f * 0.1f)), m.ref[0]);
    EXPECT_EQ(100, m.ref[1]);
}

// The expected values agree with calling a pixel foreground when the matched probability is at
// least 2 x prior x background probability. Row three gives 2 x 0.9 x 0.45 = 0.81 against 0.5, so
// background; row four gives 2 x 0.9 x 0.1 = 0.18 against 0.5, so foreground.
TEST(ForegroundHistogram, DecisionsOfLearnedTables) {
    // Pixel 1 of a 3-pixel row changes (so both masks mark it); the others stay.
    struct Case {
        const char* what;
        bool learned;
        float probability, backgroundProbability, prior;
        uint8_t previousValue;
        uint8_t expected;
    };
    const Case cases[] = {
        {"unlearned change table: foreground", false, 0.5f, 0.1f, 0.5f, 150, 255},
        {"no entry above 0.005: 0 >= 0", true, 0.004f, 0.0f, 0.5f, 150, 255},
        {"matching entry mostly background", true, 0.5f, 0.45f, 0.9f, 150, 0},
        {"matching entry mostly foreground", true, 0.5f, 0.1f, 0.9f, 155, 255},
        {"previous value beyond 8 does not match", true, 0.5f, 0.45f, 0.9f, 159, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model1 m({20, 20, 20}, 3, 1);
        ForegroundHistogramPixelRecord& rec = stateOf(m.s).pixelRecords[1];
        // Setting the flag and the prior by hand stands in for the many updates a table needs
        // before it counts as learned. The fresh model in each round keeps one case from leaking
        // into the next.
        rec.changeLearned = c.learned;
        rec.changePrior = c.prior;
        ozk::ChangeFeatureRecord<1>& e = changeOf<1>(m.s, 1)[0];
        // The stored previousValue is what varies against the new byte 150. A stored 155 is 5 away
        // and matches, while 159 is 9 away and does not, which leaves both sums at 0 and so gives
        // foreground. The last field stays 0 in each case.
        e = {c.probability, c.backgroundProbability, {c.previousValue}, {0}};
        // 150 differs from the 20 held in both the previous frame and the reference. That sends
        // pixel 1 to the change table; its neighbours are unchanged and must come out 0.
        m.foreground({20, 150, 20});
        EXPECT_EQ((std::vector<uint8_t>{0, c.expected, 0}), m.mask);
    }
    // Same frame as the previous one but another reference: only the colour table decides.
    Model1 m({20, 20, 20}, 3, 1);
    // The all-foreground mask matters: it keeps the reference at 20 while the previous frame moves
    // on to 150. A background mask would blend the reference toward the new value.
    m.update({20, 150, 20}, {255, 255, 255});  // the previous frame becomes the new one
    m.foreground({20, 150, 20});
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 0}), m.mask) << "unlearned colour table: background";
    ForegroundHistogramPixelRecord& rec = stateOf(m.s).pixelRecords[1];
    rec.colorLearned = 1;
    rec.colorPrior = 0.5f;
    // 152 is 2 away from the pixel's 150 and counts as a match. The same comparison gives 2 x 0.5
    // x 0.1 = 0.1 against 0.6, so the pixel turns to foreground.
    colorOf<1>(m.s, 1)[0] = {0.6f, 0.1f, {152}};
    m.foreground({20, 150, 20});
    EXPECT_EQ((std::vector<uint8_t>{0, 255, 0}), m.mask) << "a learned colour that is mostly foreground";
}

TEST(ForegroundHistogram, ANewFeatureReplacesTheLastEntryAndMovesUp) {
    Model1 m({60}, 1, 1);
    ozk::ColorFeatureRecord<1>* e = colorOf<1>(m.s, 0);
    // Fills entries 0 to 24 in strictly falling order of probability, 0.3, 0.15, 0.075 and so on,
    // with the values 0, 10, 20 up to 240. The falling order is what lets a new entry find its
    // place by moving up.
    for (int k = 0; k < 25; ++k) e[k] = {0.3f / float(1 << k) + 1e-6f, 0.0f, {uint8_t(k * 10)}};
    m.update({250}, {0});  // unlearned: rate 0.1; 250 is beyond 4 of every stored value
    const float keep = 1.0f - 0.1f;
    // Entries that don't match decay by the factor 0.9: 0.3 becomes 0.27 and 0.15 becomes 0.135,
    // both still above the newcomer's 0.1, so they keep ranks 0 and 1.
    EXPECT_EQ((0.3f + 1e-6f) * keep, e[0].probability);
    EXPECT_EQ((0.15f + 1e-6f) * keep, e[1].probability);
    EXPECT_EQ(0.1f, e[2].probability);  // first entry not above 0.1 was (0.075 + 1e-6) x 0.9
    EXPECT_EQ(250, e[2].value[0]);
    // The update marked the pixel as background, so the new entry starts with the same 0.1 as its
    // background probability.
    EXPECT_EQ(0.1f, e[2].backgroundProbability);
    // Old entry 2, with value 20, has moved down one place to make room.
    EXPECT_EQ(20, e[3].value[0]);
    EXPECT_EQ(230, e[24].value[0]);  // entry 24 (value 240) was lost, 23 moved down
}

// Compares the pair (previous, current) in all three channels with a tolerance of 8 per byte. Only
// the last byte of the current colour varies: 58 is 8 from the stored 50 and still matches, 59 is
// 9 away and does not.
TEST(ForegroundHistogram, ThreeChannelChangeFeaturesMatchOnAllSixBytes) {
    for (const uint8_t last : {58, 59}) {
        SCOPED_TRACE(int(last));
        const std::vector<uint8_t> first = {10, 10, 10};
        OzkForegroundHistogramState* s = nullptr;
        ASSERT_EQ(ozkResultNoError, ozkiForegroundHistogramInitAlloc_8u_C3R(first.data(), 3, {1, 1}, &kModel, &s));
        ozk::ChangeFeatureRecord<3>* e = changeOf<3>(s, 0);
        // The previous frame holds 10 in each channel, so the stored 2 is also exactly 8 away.
        // Both rounds therefore sit on the limit for the previous colour, and the current colour
        // alone decides.
        e[0] = {0.3f, 0.3f, {10, 10, 2}, {50, 50, 50}};
        const uint8_t now[3] = {50, 50, last}, bg = 0;
        uint8_t ref[3];
        ASSERT_EQ(ozkResultNoError, ozkiForegroundHistogramUpdate_8u_C3R(now, 3, &bg, 1, ref, 3, {1, 1}, s));
        if (last == 58) {
            // A match decays and is raised: 0.3 x 0.9 + 0.1 = 0.37. No new entry is made.
            EXPECT_EQ(0.3f * 0.9f + 0.1f, e[0].probability);
            EXPECT_EQ(0.0f, e[1].probability);
        } else {
            // Without a match the old entry only decays to 0.27. That is still above 0.1, so the
            // new entry lands behind it at index 1.
            EXPECT_EQ(0.3f * 0.9f, e[0].probability);
            EXPECT_EQ(0.1f, e[1].probability);
            EXPECT_EQ(59, e[1].currentValue[2]);
            // The new entry stores the bytes really seen, 10 and 59, and not those of the entry
            // that nearly matched.
            EXPECT_EQ(10, e[1].previousValue[2]);
        }
        ozkiForegroundHistogramFree_8u_C3R(s);
    }
}

// When the three channels are equal, they all match an entry or all miss it, so the three-channel
// tables should evolve exactly like the one-channel ones.
TEST(ForegroundHistogram, GrayVideoGivesTheSameMasksInBothLayouts) {
    const int w = 11, h = 5;
    ozktest::Rng rng(21);
    // Builds frame t from a left-to-right ramp with noise of up to 2. The generator is captured by
    // reference, so the video depends on calling this once per frame in rising order of t.
    auto frame = [&](int t) {
        std::vector<uint8_t> f(w * h);
        for (int i = 0; i < w * h; ++i) {
            int v = 70 + 3 * (i % w) + rng.uniformInt(-2, 2);
            // Two of every six columns in rows 1 to 3 form a bright block, which moves one column
            // to the left per frame.
            if ((i % w + t) % 6 < 2 && i / w >= 1 && i / w <= 3) v = 210;
            // On frames 7, 17, 27 and so on, every third pixel jumps by 40. The block then reaches
            // 210 + 40 = 250.
            if (t % 10 == 7 && i % 3 == 0) v += 40;
            f[i] = uint8_t(std::min(v, 255));
        }
        return f;
    };
    std::vector<uint8_t> g = frame(0), c3(3 * w * h);
    auto widen = [&](const std::vector<uint8_t>& f) {
        for (int i = 0; i < w * h; ++i) c3[3 * i] = c3[3 * i + 1] = c3[3 * i + 2] = f[i];
    };
    widen(g);
    OzkForegroundHistogramState *s1 = nullptr, *s3 = nullptr;
    ASSERT_EQ(ozkResultNoError, ozkiForegroundHistogramInitAlloc_8u_C1R(g.data(), w, {w, h}, &kModel, &s1));
    ASSERT_EQ(ozkResultNoError, ozkiForegroundHistogramInitAlloc_8u_C3R(c3.data(), 3 * w, {w, h}, &kModel, &s3));
    std::vector<uint8_t> m1(w * h), m3(w * h), r1(w * h), r3(3 * w * h);
    int marked = 0;
    for (int t = 1; t < 60; ++t) {
        g = frame(t);
        widen(g);
        // Classify first, update second: the update takes the mask just computed, so a wrong
        // decision would feed back into the tables and show in later frames.
        ASSERT_EQ(ozkResultNoError, ozkiForegroundHistogram_8u_C1R(g.data(), w, m1.data(), w, {w, h}, s1));
        ASSERT_EQ(ozkResultNoError, ozkiForegroundHistogram_8u_C3R(c3.data(), 3 * w, m3.data(), w, {w, h}, s3));
        ASSERT_EQ(m1, m3) << "frame " << t;
        // Counts foreground pixels over the run. Without it, two layouts that never mark anything
        // would agree and the test would prove nothing.
        for (uint8_t v : m1) marked += v != 0;
        ASSERT_EQ(ozkResultNoError,
                  ozkiForegroundHistogramUpdate_8u_C1R(g.data(), w, m1.data(), w, r1.data(), w, {w, h}, s1));
        ASSERT_EQ(ozkResultNoError, ozkiForegroundHistogramUpdate_8u_C3R(c3.data(), 3 * w, m3.data(), w, r3.data(),
                                                                         3 * w, {w, h}, s3));
        // r3 is compared through its last channel, so index 3 * i + 2 pairs with pixel i of the
        // one-channel reference.
        for (int i = 0; i < w * h; ++i) ASSERT_EQ(r1[i], r3[3 * i + 2]) << "frame " << t;
    }
    EXPECT_GT(marked, 0);
    ozkiForegroundHistogramFree_8u_C1R(s1);
    ozkiForegroundHistogramFree_8u_C3R(s3);
}

// Both layouts go through the helper, each with its own free function. The 12 bytes of img cover a
// 4 x 1 image in three channels; the one-channel call reads its row from the same array.
TEST(ForegroundHistogram, AllocationFailuresLeakNothing) {
    const uint8_t img[12] = {};
    using S = OzkForegroundHistogramState;
    ozktest::expectInitFailuresLeakNothing<S>(
        8, [&](S** pp) { return ozkiForegroundHistogramInitAlloc_8u_C1R(img, 4, {4, 1}, &kModel, pp); },
        ozkiForegroundHistogramFree_8u_C1R);
    ozktest::expectInitFailuresLeakNothing<S>(
        8, [&](S** pp) { return ozkiForegroundHistogramInitAlloc_8u_C3R(img, 12, {4, 1}, &kModel, pp); },
        ozkiForegroundHistogramFree_8u_C3R);
}

TEST(ForegroundHistogram, ChecksComeInOrder) {
    uint8_t img[64] = {}, mask[64] = {}, ref[64] = {};
    OzkForegroundHistogramState *s1 = nullptr, *s3 = nullptr, *untouched = nullptr;
    ASSERT_EQ(ozkResultNoError, ozkiForegroundHistogramInitAlloc_8u_C1R(img, 4, {4, 2}, &kModel, &s1));
    ASSERT_EQ(ozkResultNoError, ozkiForegroundHistogramInitAlloc_8u_C3R(img, 12, {4, 2}, &kModel, &s3));
    const std::vector<uint8_t> prev1(stateOf(s1).previousFrame, stateOf(s1).previousFrame + 8);
    // Many rows break several rules at once, and the expected result shows which check comes
    // first. Null pointers beat a zero size, and a size of {4, 0} with step 0 reports the size.
    // Three channels at width 4 need a step of 12, so 11 is refused. A one-channel call on the
    // three-channel state reports a size error.
    ozktest::expectChecks({
        {"init: null", [&] { return ozkiForegroundHistogramInitAlloc_8u_C1R(nullptr, 0, {0, 0}, &kModel, &untouched); },
         ozkResultNullPointer},
        {"init: null model", [&] { return ozkiForegroundHistogramInitAlloc_8u_C1R(img, 0, {0, 0}, nullptr, &untouched); },
         ozkResultNullPointer},
        {"init: null out", [&] { return ozkiForegroundHistogramInitAlloc_8u_C3R(img, 0, {0, 0}, &kModel, nullptr); },
         ozkResultNullPointer},
        {"init: roi", [&] { return ozkiForegroundHistogramInitAlloc_8u_C1R(img, 0, {4, 0}, &kModel, &untouched); },
         ozkResultBadSize},
        {"init: step", [&] { return ozkiForegroundHistogramInitAlloc_8u_C3R(img, 11, {4, 2}, &kModel, &untouched); },
         ozkResultBadStep},
        {"init: block too large",
         [&] { return ozkiForegroundHistogramInitAlloc_8u_C1R(img, 40000, {40000, 40000}, &kModel, &untouched); },
         ozkResultBadSize},
        {"fg: null", [&] { return ozkiForegroundHistogram_8u_C1R(img, 0, nullptr, 0, {0, 0}, s1); }, ozkResultNullPointer},
        {"fg: null state", [&] { return ozkiForegroundHistogram_8u_C1R(img, 0, mask, 0, {0, 0}, nullptr); },
         ozkResultNullPointer},
        {"fg: roi", [&] { return ozkiForegroundHistogram_8u_C1R(img, 0, mask, 0, {0, 2}, s1); }, ozkResultBadSize},
        {"fg: src step", [&] { return ozkiForegroundHistogram_8u_C3R(img, 11, mask, 4, {4, 2}, s3); }, ozkResultBadStep},
        {"fg: dst step", [&] { return ozkiForegroundHistogram_8u_C1R(img, 4, mask, 3, {4, 2}, s1); }, ozkResultBadStep},
        {"fg: another roi", [&] { return ozkiForegroundHistogram_8u_C1R(img, 4, mask, 4, {2, 2}, s1); }, ozkResultBadSize},
        {"fg: another layout", [&] { return ozkiForegroundHistogram_8u_C1R(img, 4, mask, 4, {4, 2}, s3); },
         ozkResultBadSize},
        {"up: null", [&] { return ozkiForegroundHistogramUpdate_8u_C1R(img, 0, mask, 0, nullptr, 0, {0, 0}, s1); },
         ozkResultNullPointer},
        {"up: null mask", [&] { return ozkiForegroundHistogramUpdate_8u_C1R(img, 0, nullptr, 0, ref, 0, {0, 0}, s1); },
         ozkResultNullPointer},
        {"up: roi", [&] { return ozkiForegroundHistogramUpdate_8u_C1R(img, 0, mask, 0, ref, 0, {4, -2}, s1); },
         ozkResultBadSize},
        {"up: src step", [&] { return ozkiForegroundHistogramUpdate_8u_C3R(img, 11, mask, 4, ref, 12, {4, 2}, s3); },
         ozkResultBadStep},
        {"up: mask step", [&] { return ozkiForegroundHistogramUpdate_8u_C3R(img, 12, mask, 3, ref, 12, {4, 2}, s3); },
         ozkResultBadStep},
        {"up: ref step", [&] { return ozkiForegroundHistogramUpdate_8u_C3R(img, 12, mask, 4, ref, 11, {4, 2}, s3); },
         ozkResultBadStep},
        {"up: another roi", [&] { return ozkiForegroundHistogramUpdate_8u_C1R(img, 4, mask, 4, ref, 4, {4, 1}, s1); },
         ozkResultBadSize},
        {"free: null", [&] { return ozkiForegroundHistogramFree_8u_C3R(nullptr); }, ozkResultNullPointer},
    });
    // The refused creations must leave the caller's pointer as it was.
    EXPECT_EQ(nullptr, untouched);
    // No row of the table gets as far as writing a pixel, so both outputs still hold their initial
    // zeros.
    for (uint8_t v : mask) EXPECT_EQ(0, v);
    for (uint8_t v : ref) EXPECT_EQ(0, v);
    ozkiForegroundHistogramFree_8u_C1R(s1);
    ozkiForegroundHistogramFree_8u_C3R(s3);
}

}  // namespace
