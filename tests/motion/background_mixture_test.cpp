// Gaussian-mixture background model: the first frames' worked results, the rate schedule, model
// replacement, check orders, and multi-frame runs compared bit for bit (masks, background images
// and every plane of the model) with a one-pixel-at-a-time model written from the rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "motion/background_fixture.h"
#include "motion/background_mixture.h"
#include "ozkcv.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

using ozk::FGMMState;

// Returned by value, so a test can alter its own copy without touching the others.
OzkFGMMModelRecord defaultModel() { return ozktest::mixtureDefaults(false); }

// A model in a vector sized by the query, at a chosen misalignment of the buffer start.
struct Model {
    // start and the plane pointers inside the buffer are plain addresses into buf. A copied Model
    // would still point into the source's memory, so the tests build each one in place.
    std::vector<uint8_t> buf;
    uint8_t* start = nullptr;
    int w, h;
    Model(int w_, int h_, int n, const OzkFGMMModelRecord& m, std::size_t offset = 3) : w(w_), h(h_) {
        int32_t size = 0;
        EXPECT_EQ(ozkResultNoError, ozkiFGMMGetBufferSize_8u_C3R({w, h}, n, &size));
        // The 64 extra bytes make room for the offset and leave a tail of 0xEE behind the model.
        // offset has to stay below 64, or start[size] would lie outside the vector.
        buf.assign(std::size_t(size) + 64, 0xEE);
        start = buf.data() + offset;
        EXPECT_EQ(ozkResultNoError, ozkiFGMMInit_8u_C3R({w, h}, n, &m, start));
    }
    // The caller's pointer may be misaligned, and fgmmState() finds the state behind it. Going
    // through it each time avoids assuming that the state begins at start.
    FGMMState& st() { return *ozk::fgmmState(start); }
    std::size_t idx(int x, int y) const { return std::size_t(y) * w + x; }
};

// The rules one pixel at a time, written independently of the library's planes.
struct RefPixel {
    // Mean colour and one variance shared by the three channels. The order of the floats matters,
    // because sameModel() rebuilds the library's 16-byte record from them.
    struct Comp {
        float m0 = 0, m1 = 0, m2 = 0, v = 0;
    };
    int count = 0;
    // Indexed by rank, as is slot. rec is indexed by slot, so the component at rank k is
    // rec[slot[k]], and reordering ranks never moves a record.
    std::vector<float> weight;
    std::vector<int> slot;
    std::vector<Comp> rec;
    // Ranks start out mapped to the slots of the same number, the state that Init gives the
    // library's rank planes.
    explicit RefPixel(int n) : weight(n, 0.0f), slot(n), rec(n) {
        for (int k = 0; k < n; ++k) slot[k] = k;
    }
};

struct RefModel {
    OzkFGMMModelRecord p;
    int w, h, n;
    // n is the capacity fixed at creation, while p.gaussCount is the limit in force and may be
    // lower. frames counts calls from 1, since it is raised before it is used.
    unsigned frames = 0;
    std::vector<RefPixel> px;
    RefModel(int w_, int h_, int n_, const OzkFGMMModelRecord& m) : p(m), w(w_), h(h_), n(n_), px(w_ * h_, RefPixel(n_)) {
        // A new model may use its full capacity, whatever count the record carries. The record's
        // own gaussCount takes effect once it is passed to frame().
        p.gaussCount = n_;
    }

    // Weight and slot travel together; swapping one without the other would tie a weight to the
    // wrong component.
    void swapRanks(RefPixel& q, int a, int b) {
        std::swap(q.weight[a], q.weight[b]);
        std::swap(q.slot[a], q.slot[b]);
    }

    // Classifies one colour and updates its mixture in the same pass: 0 for background,
    // shadowValue for shadow, 255 for foreground. The order of the float operations is part of the
    // contract, since the results are compared bit for bit.
    uint8_t pixel(RefPixel& q, float x0, float x1, float x2, float alpha, float oneMinus, float prune) {
        // A model passed partway can lower gaussCount below the number of components a pixel
        // holds. The ranks above the new limit then drop out here.
        const int K0 = std::min(q.count, p.gaussCount);
        int K = K0;
        bool matched = false, background = false;
        float sum = 0;
        for (int k = 0; k < K; ++k) {
            float w = oneMinus * q.weight[k] - prune;
            bool here = false;
            if (!matched) {
                RefPixel::Comp& c = q.rec[q.slot[k]];
                const float D = (c.m0 - x0) * (c.m0 - x0) + (c.m1 - x1) * (c.m1 - x1) + (c.m2 - x2) * (c.m2 - x2);
                // sum holds the weight of the ranks before this one, so rank 0 always qualifies
                // when bgRatio is positive. The background test has its own threshold and comes
                // before the match test, so a component can make the pixel background without
                // being the one that gets updated.
                if (sum < p.bgRatio && D < p.bgThreshold * c.v) background = true;
                if (D < p.matchThreshold * c.v) {
                    matched = here = true;
                    // The weight is raised before rho is taken, so rho = alpha / w uses the new
                    // weight. With alpha 0.1, no pruning and an old weight of 0.5, w becomes 0.45
                    // + 0.1 = 0.55 and rho about 0.18.
                    w = w + alpha;
                    const float rho = alpha / w;
                    q.weight[k] = w;
                    // D was measured against the old mean, and the variance has to use that
                    // distance, not one taken after the means have moved.
                    const float nv = c.v + rho * (D - c.v);
                    c.m0 = c.m0 - rho * (c.m0 - x0);
                    c.m1 = c.m1 - rho * (c.m1 - x1);
                    c.m2 = c.m2 - rho * (c.m2 - x2);
                    const float lo = nv > p.minVariance ? nv : p.minVariance;
                    c.v = lo < p.maxVariance ? lo : p.maxVariance;
                    // Moves the matched component up past every lighter or equally heavy rank.
                    // Those ranks were already decayed in this pass, so the comparison is between
                    // up-to-date weights.
                    for (int j = k; j > 0 && w >= q.weight[j - 1]; --j) swapRanks(q, j - 1, j);
                }
            }
            if (w < prune) {
                // Pruning lowers the end of the loop as well. With three ranks and rank 1 pruned,
                // K falls to 2 and rank 2 is not visited, so it keeps its old weight without
                // decay.
                --K;
                // For a match the weight is already stored, perhaps at a higher rank. Position k
                // may now hold the neighbour that was moved down, and writing to it would destroy
                // that weight. The same holds for the store below.
                if (!here) q.weight[k] = 0;
            } else {
                sum = sum + w;
                if (!here) q.weight[k] = w;
            }
        }
        // sum is 0 when each visited component was pruned, and dividing by it would fill the
        // weights with invalid values.
        if (sum != 0)
            for (int k = 0; k < K; ++k) q.weight[k] = q.weight[k] / sum;
        // Pruned ranks still count: the number of components comes from K0, not from the reduced
        // K.
        int count = K0;
        if (!matched) {
            // Adds a component while there is room, otherwise overwrites the last rank, which t
            // then names in both cases.
            count = std::min(K0 + 1, p.gaussCount);
            const int t = count - 1;
            q.weight[t] = count == 1 ? 1.0f : alpha;
            // The others shrink to make room. A lone component normalised to 1 becomes 0.75 at
            // alpha 0.25, and the newcomer takes the 0.25.
            for (int i = 0; i < t; ++i) q.weight[i] = q.weight[i] * oneMinus;
            q.rec[q.slot[t]] = {x0, x1, x2, p.initVariance};
            // Lifts the newcomer over ranks no heavier than alpha. The loop does not stop at the
            // first pair it leaves alone, so every pair up to rank 0 is tested against alpha, and
            // a rewrite must keep that.
            for (int i = count - 1; i > 0; --i)
                if (q.weight[i - 1] <= alpha) swapRanks(q, i - 1, i);
        }
        q.count = count;
        if (background) return 0;
        if (!p.shadowDetection) return 255;
        // Looks for a component that is the same colour but brighter. a is the scale that brings
        // the mean closest to the pixel: mean (100, 100, 100) and pixel (70, 70, 70) give 21000 /
        // 30000 = 0.7 with almost no distance left, a shadow if shadowRatio allows 0.7.
        float cum = 0;
        for (int k = 0; k < count; ++k) {
            const RefPixel::Comp& c = q.rec[q.slot[k]];
            const float num = c.m0 * x0 + c.m1 * x1 + c.m2 * x2;
            const float den = c.m0 * c.m0 + c.m1 * c.m1 + c.m2 * c.m2;
            // A black mean can't be scaled to anything, and the division below would be by zero.
            if (den == 0) return 255;
            if (num <= den && num >= p.shadowRatio * den) {
                const float a = num / den;
                const float d = (a * c.m0 - x0) * (a * c.m0 - x0) + (a * c.m1 - x1) * (a * c.m1 - x1) +
                                (a * c.m2 - x2) * (a * c.m2 - x2);
                // The allowed distance shrinks with the square of a, because a darkened colour
                // varies less in the same proportion.
                if (d < c.v * p.bgThreshold * a * a) return p.shadowValue;
            }
            cum = cum + q.weight[k];
            // Checked after adding the weight, so the component that takes the total past bgRatio
            // has itself been tried.
            if (cum > p.bgRatio) return 255;
        }
        return 255;
    }

    // Runs one call of the model: takes over new parameters first, then sets the rates, then
    // classifies every pixel. Null for m keeps the parameters of earlier calls.
    std::vector<uint8_t> frame(const std::vector<uint8_t>& img, const OzkFGMMModelRecord* m, double rate) {
        if (m) p = *m;
        ++frames;
        double r = rate;
        // Written as !(rate >= 0) so that NaN is treated like a negative rate. The first call
        // ignores the caller's rate altogether. Frame 3 with a long history gives 1 / 6; frame 5
        // with a history of 6 gives 1 / min(10, 6) = 1 / 6.
        if (!(rate >= 0) || frames == 1) r = 1.0 / double(std::min(2u * frames, unsigned(p.historyLength)));
        // prune comes from the double r and is narrowed once. Deriving it from alpha, which is
        // already rounded to float, could change the last bit.
        const float alpha = float(r), oneMinus = 1.0f - alpha, prune = float(r * double(p.decay));
        std::vector<uint8_t> mask(w * h);
        for (int i = 0; i < w * h; ++i)
            mask[i] = pixel(px[i], img[3 * i], img[3 * i + 1], img[3 * i + 2], alpha, oneMinus, prune);
        return mask;
    }

    // Averages the means by weight over the leading ranks, without changing the model. A pixel
    // that has no component yet gives 0.
    std::vector<uint8_t> background() const {
        std::vector<uint8_t> out(3 * w * h);
        for (int i = 0; i < w * h; ++i) {
            const RefPixel& q = px[i];
            float cum = 0, s[3] = {0, 0, 0};
            for (int k = 0; k < q.count; ++k) {
                const RefPixel::Comp& c = q.rec[q.slot[k]];
                const float wk = q.weight[k];
                cum += wk;
                s[0] += wk * c.m0;
                s[1] += wk * c.m1;
                s[2] += wk * c.m2;
                // Tested after the sums, so the rank that crosses bgRatio is still part of the
                // average.
                if (cum > p.bgRatio) break;
            }
            for (int c = 0; c < 3; ++c) {
                // Multiplies by the reciprocal where a plain division could round differently and
                // shift a pixel that lies near a half.
                float v = cum == 0 ? 0.0f : s[c] * (1.0f / cum);
                v = std::min(std::max(v, 0.0f), 255.0f);
                // nearbyint follows the current rounding mode, by default ties to even, so 2.5
                // becomes 2.
                out[3 * i + c] = cum == 0 ? 0 : uint8_t(std::nearbyint(v));
            }
        }
        return out;
    }
};

// Every plane of the library's model equals the reference, bit for bit.
::testing::AssertionResult sameModel(Model& lib, const RefModel& ref) {
    FGMMState& st = lib.st();
    for (int i = 0; i < lib.w * lib.h; ++i) {
        const RefPixel& q = ref.px[i];
        if (st.countMap[i] != q.count) return ::testing::AssertionFailure() << "count of pixel " << i;
        // Runs over the full capacity and not just the pixel's count, so stale weights and records
        // beyond the live ranks must agree too.
        for (int k = 0; k < ref.n; ++k) {
            // Bytes are compared, not values, so 0 and -0 count as different and equal NaN
            // patterns count as the same.
            if (std::memcmp(&st.weightPlanes[k][i], &q.weight[k], 4) != 0)
                return ::testing::AssertionFailure() << "weight " << k << " of pixel " << i << ": "
                                                     << st.weightPlanes[k][i] << " vs " << q.weight[k];
            if (st.rankPlanes[k][i] != q.slot[k]) return ::testing::AssertionFailure() << "slot " << k << " of " << i;
            // k is a slot here, not a rank: records are compared where they are stored, and the
            // rank planes are checked separately above.
            const ozk::FGMMComponentRecord& c = st.recordPlanes[k][i];
            const float want[4] = {q.rec[k].m0, q.rec[k].m1, q.rec[k].m2, q.rec[k].v};
            if (std::memcmp(&c, want, 16) != 0) return ::testing::AssertionFailure() << "record " << k << " of " << i;
        }
    }
    return ::testing::AssertionSuccess();
}

// Frames of a scene: a few stable colours per pixel with noise, a moving bright block, and a
// darkened band (shadow-like) now and then.
std::vector<uint8_t> sceneFrame(int w, int h, int t, ozktest::Rng& rng) {
    // Each call advances the generator by three draws per pixel, even where the noise is
    // overwritten later. Frames therefore have to be made in order, once each, to repeat a scene.
    std::vector<uint8_t> img(3 * w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int i = y * w + x;
            // The block moves one column to the left per frame and one row up every three frames.
            const bool object = (x + t) % 7 < 2 && (y + t / 3) % 5 < 2;
            const bool shade = t % 9 == 4 && y % 3 == 0;
            const bool flicker = (x * 31 + y * 17 + t) % 23 == 0;
            for (int c = 0; c < 3; ++c) {
                int v = 40 + 50 * c + 9 * x + 5 * y + rng.uniformInt(-3, 3);
                // The steps build on one another: the object replaces a flicker, and the shade
                // then darkens whatever is there, so 100 becomes 70.
                if (flicker) v = 200 - v / 2;
                if (object) v = 240 - 20 * c;
                if (shade) v = v * 7 / 10;
                if ((x + y) % 11 == 5 && c == 1) v = 0;
                img[3 * i + c] = uint8_t(std::min(255, std::max(0, v)));
            }
            if ((x * 13 + y) % 29 == 3) img[3 * i] = img[3 * i + 1] = img[3 * i + 2] = 0;
        }
    return img;
}

TEST(FGMMModel, FirstFrameMakesOneComponentPerPixelAndSecondIsBackground) {
    const int w = 7, h = 3;
    for (const bool shadows : {false, true}) {
        SCOPED_TRACE(shadows ? "shadow detection" : "no shadow detection");
        OzkFGMMModelRecord m = defaultModel();
        m.shadowDetection = shadows;
        Model lib(w, h, 5, m);
        std::vector<uint8_t> img(3 * w * h);
        // 251 is prime and i stays below it, so only byte 0 is zero. That leaves pixel 4, cleared
        // below, as the one fully black pixel.
        for (std::size_t i = 0; i < img.size(); ++i) img[i] = uint8_t(i * 37 % 251);
        std::memset(img.data() + 3 * 4, 0, 3);  // pixel 4 black
        std::vector<uint8_t> mask(w * h, 0xCC);
        ASSERT_EQ(ozkResultNoError, ozkiFGMMForeground_8u_C3R(img.data(), 3 * w, mask.data(), w, {w, h}, lib.start,
                                                              nullptr, 0.01));
        FGMMState& st = lib.st();
        EXPECT_EQ(1, st.frameCount);
        for (int i = 0; i < w * h; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(1, st.countMap[i]);
            EXPECT_EQ(1.0f, st.weightPlanes[0][i]);
            const ozk::FGMMComponentRecord& c = st.recordPlanes[st.rankPlanes[0][i]][i];
            EXPECT_EQ(float(img[3 * i]), c.mean0);
            EXPECT_EQ(float(img[3 * i + 1]), c.mean1);
            EXPECT_EQ(float(img[3 * i + 2]), c.mean2);
            EXPECT_EQ(m.initVariance, c.variance);
            const bool black = i == 4;
            // The shadow test also sees the component just made from the pixel, which fits it
            // exactly at scale 1, so the first frame reads as shadow when detection is on. The
            // black pixel has a zero denominator and stays 255.
            EXPECT_EQ(!shadows || black ? 255 : m.shadowValue, mask[i]);
        }
        ASSERT_EQ(ozkResultNoError, ozkiFGMMForeground_8u_C3R(img.data(), 3 * w, mask.data(), w, {w, h}, lib.start,
                                                              nullptr, 0.01));
        // The mean equals the pixel, so the distance is 0 and rank 0 matches as background. The
        // background test comes before the shadow test, so the black pixel is 0 as well.
        for (int i = 0; i < w * h; ++i) EXPECT_EQ(0, mask[i]) << i;
    }
}

TEST(FGMMModel, RateScheduleFollowsTheFrameCount) {
    // Frames 1..n-1 repeat one colour; frame n brings another, whose new component's weight is the
    // rate of call n (the old component keeps 1 - rate after the shared decay).
    struct Case {
        int n;
        int history;
        double learningRate;
        float expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Call 2 gives 1 / min(4, 500) = 0.25, and with history 3 it gives 1 / min(4, 3) = 1 / 3. On
    // call 1 the weight is 1 because a lone component takes it all, whatever the rate.
    const Case cases[] = {
        {1, 500, 0.01, 1.0f}, {2, 500, -1.0, 0.25f},   {3, 500, -1.0, float(1.0 / 6)}, {5, 6, -1.0, float(1.0 / 6)},
        {3, 500, nan, float(1.0 / 6)}, {3, 500, 0.125, 0.125f}, {2, 3, -0.5, float(1.0 / 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "call " << c.n << " history " << c.history << " rate " << c.learningRate);
        OzkFGMMModelRecord m = defaultModel();
        m.historyLength = c.history;
        // Without decay nothing is subtracted from the weights, so the new weight is the bare rate
        // and can be compared exactly.
        m.decay = 0.0f;
        Model lib(1, 1, 5, m);
        // The two colours are 42900 apart in squared distance (190, 80 and 20 per channel), so b
        // starts a component of its own.
        uint8_t a[3] = {10, 20, 30}, b[3] = {200, 100, 50}, mask = 0;
        for (int f = 1; f < c.n; ++f)
            ASSERT_EQ(ozkResultNoError, ozkiFGMMForeground_8u_C3R(a, 3, &mask, 1, {1, 1}, lib.start, nullptr, -1.0));
        ASSERT_EQ(ozkResultNoError, ozkiFGMMForeground_8u_C3R(b, 3, &mask, 1, {1, 1}, lib.start, nullptr,
                                                              c.learningRate));
        FGMMState& st = lib.st();
        // The highest rate for a second component here is 1 / 3, less than what the old one keeps,
        // so the newcomer stays at rank 1.
        const int newRank = c.n == 1 ? 0 : 1;
        EXPECT_EQ(c.expected, st.weightPlanes[newRank][0]);
        EXPECT_EQ(200.0f, st.recordPlanes[st.rankPlanes[newRank][0]][0].mean0);
    }
}

TEST(FGMMModel, AFullPixelReplacesItsLastRankAndAModelReplacesTheParameters) {
    OzkFGMMModelRecord m = defaultModel();
    m.gaussCount = 2;
    // Created with room for 3 while the record says 2. The lower limit arrives with the model
    // passed to the first call.
    Model lib(1, 1, 3, m);
    uint8_t mask = 0;
    const uint8_t colours[4][3] = {{10, 10, 10}, {100, 100, 100}, {200, 200, 200}, {50, 60, 70}};
    // gaussCount 2 from the model: the third colour replaces the component of the last rank.
    ASSERT_EQ(ozkResultNoError, ozkiFGMMForeground_8u_C3R(colours[0], 3, &mask, 1, {1, 1}, lib.start, &m, 0.1));
    ASSERT_EQ(ozkResultNoError, ozkiFGMMForeground_8u_C3R(colours[1], 3, &mask, 1, {1, 1}, lib.start, nullptr, 0.1));
    FGMMState& st = lib.st();
    EXPECT_EQ(2, st.countMap[0]);
    ASSERT_EQ(ozkResultNoError, ozkiFGMMForeground_8u_C3R(colours[2], 3, &mask, 1, {1, 1}, lib.start, nullptr, 0.1));
    EXPECT_EQ(2, st.countMap[0]);
    // The old colour keeps rank 0 by weight. 200 has replaced the 100 that stood at rank 1.
    EXPECT_EQ(10.0f, st.recordPlanes[st.rankPlanes[0][0]][0].mean0);
    EXPECT_EQ(200.0f, st.recordPlanes[st.rankPlanes[1][0]][0].mean0);
    EXPECT_EQ(255, mask);
    // Raised to 3: the next new colour takes the third rank; the stored parameters stay.
    m.gaussCount = 3;
    ASSERT_EQ(ozkResultNoError, ozkiFGMMForeground_8u_C3R(colours[3], 3, &mask, 1, {1, 1}, lib.start, &m, 0.1));
    EXPECT_EQ(3, st.countMap[0]);
    ASSERT_EQ(ozkResultNoError, ozkiFGMMForeground_8u_C3R(colours[3], 3, &mask, 1, {1, 1}, lib.start, nullptr, 0.1));
    EXPECT_EQ(3, st.gaussCount);
    // Refused models change nothing, frameCount included.
    const int frames = st.frameCount;
    // 4 is refused because the buffer was laid out for 3 components per pixel; more would need
    // planes that don't exist.
    for (int32_t bad : {0, -1, 4}) {
        m.gaussCount = bad;
        EXPECT_EQ(ozkResultBadArgument,
                  ozkiFGMMForeground_8u_C3R(colours[0], 3, &mask, 1, {1, 1}, lib.start, &m, 0.1));
    }
    EXPECT_EQ(frames, st.frameCount);
    EXPECT_EQ(3, st.gaussCount);
}

TEST(FGMMModel, BackgroundImageOfAFreshModelIsZeroAndFollowsTheComponents) {
    const int w = 5, h = 2;
    // Before the first frame each pixel has a count of 0, so the image must come out as zeros and
    // not as a division by zero.
    Model lib(w, h, 4, defaultModel());
    ozktest::GuardedImage<uint8_t> bg(w, h, 3, 6, 1);
    ASSERT_EQ(ozkResultNoError, ozkiFGMMBackground_8u_C3R(bg.roi(), bg.step(), {w, h}, lib.start));
    for (uint8_t v : bg.roiCopy()) EXPECT_EQ(0, v);
    EXPECT_TRUE(bg.outsideUnchanged());
    ozktest::Rng rng(5);
    RefModel ref(w, h, 4, defaultModel());
    std::vector<uint8_t> mask(w * h);
    for (int t = 0; t < 30; ++t) {
        const std::vector<uint8_t> img = sceneFrame(w, h, t, rng);
        ASSERT_EQ(ozkResultNoError, ozkiFGMMForeground_8u_C3R(img.data(), 3 * w, mask.data(), w, {w, h}, lib.start,
                                                              nullptr, -1.0));
        // Both models see the same frames with the same rate, so the images can be compared
        // exactly at the end.
        ref.frame(img, nullptr, -1.0);
    }
    ASSERT_EQ(ozkResultNoError, ozkiFGMMBackground_8u_C3R(bg.roi(), bg.step(), {w, h}, lib.start));
    EXPECT_EQ(ref.background(), bg.roiCopy());
    EXPECT_TRUE(bg.outsideUnchanged());
}

// Widths 1..9 (vector groups and single pixels), ROIs inside wider planes, several parameter sets
// (shadows, pruning so strong that every visited component goes, a lowered component count
// partway), 60 frames each: masks and all planes equal the reference after every frame.
TEST(FGMMModel, MultiFrameRunsMatchThePixelRulesBitForBit) {
    struct Params {
        const char* name;
        OzkFGMMModelRecord m;
        int maxCount;
        double rate;
    };
    std::vector<Params> sets;
    OzkFGMMModelRecord m = defaultModel();
    m.shadowDetection = 1;
    sets.push_back({"defaults with shadows", m, 5, -1.0});
    m = defaultModel();
    // At rate 0.2 this makes prune 0.2 x 6 = 1.2. Even a matched component of weight 1 comes to
    // 0.8 - 1.2 + 0.2 = -0.2 and is dropped, which drives the path where sum stays 0.
    m.decay = 6.0f;
    m.gaussCount = 3;
    sets.push_back({"strong pruning", m, 3, 0.2});
    m = defaultModel();
    m.matchThreshold = 30.0f;
    m.bgRatio = 0.5f;
    m.minVariance = 20.0f;
    m.shadowDetection = 1;
    m.shadowRatio = 0.3f;
    sets.push_back({"wide matches, fixed rate", m, 4, 0.05});
    for (const Params& ps : sets)
        for (int w = 1; w <= 9; ++w) {
            SCOPED_TRACE(testing::Message() << ps.name << ", width " << w);
            const int h = 3;
            // The offset runs through 0 to 4 with the width, so aligned and misaligned buffers are
            // both covered.
            Model lib(w, h, ps.maxCount, ps.m, std::size_t(w % 5));
            RefModel ref(w, h, ps.maxCount, ps.m);
            ozktest::GuardedImage<uint8_t> src(w, h, 3, 5, 1), dst(w, h, 1, 3, 1);
            ozktest::Rng rng(uint32_t(100 + w));
            OzkFGMMModelRecord model = ps.m;
            for (int t = 0; t < 60; ++t) {
                const std::vector<uint8_t> img = sceneFrame(w, h, t, rng);
                src.fillRoi([&](int x, int y, int c) { return img[3 * (y * w + x) + c]; });
                const OzkFGMMModelRecord* pm = nullptr;
                if (t == 35) {  // a new model with fewer components partway
                    // Pixels that already hold more components than the new limit must drop the
                    // excess. The later calls pass null again and so keep the lowered count.
                    model.gaussCount = std::max(1, ps.m.gaussCount - 2);
                    pm = &model;
                }
                ASSERT_EQ(ozkResultNoError, ozkiFGMMForeground_8u_C3R(src.roi(), src.step(), dst.roi(), dst.step(),
                                                                      {w, h}, lib.start, pm, ps.rate));
                const std::vector<uint8_t> want = ref.frame(img, pm, ps.rate);
                // ASSERT stops at the first frame that differs. The state carries over, so later
                // mismatches would only be consequences of it.
                ASSERT_EQ(want, dst.roiCopy()) << "frame " << t;
                ASSERT_TRUE(sameModel(lib, ref)) << "frame " << t;
                ASSERT_TRUE(dst.outsideUnchanged());
            }
        }
}

TEST(FGMMModel, VectorGroupsAgreeWithSinglePixels) {
    // The same rows through the grouped kernel and the one-pixel kernel over 50 frames.
    const int w = 9, h = 2;
    OzkFGMMModelRecord m = defaultModel();
    m.shadowDetection = 1;
    Model a(w, h, 5, m), b(w, h, 5, m);
    ozktest::Rng rng(9);
    std::vector<uint8_t> ma(w), mb(w);
    for (int t = 0; t < 50; ++t) {
        const std::vector<uint8_t> img = sceneFrame(w, h, t, rng);
        // The kernels are called directly, without the public function that counts frames, so the
        // test raises the counter itself.
        for (FGMMState* st : {&a.st(), &b.st()}) st->frameCount++;
        // The rates are also set by hand: 0.5 for the first frame, then a fixed 0.02. Both models
        // get the same struct, so any difference comes from the kernels.
        ozk::FGMMRates r{t == 0 ? 0.5f : 0.02f, 0, 0};
        r.oneMinus = 1.0f - r.alpha;
        r.prune = float(double(r.alpha) * 0.05);
        for (int y = 0; y < h; ++y) {
            // A kernel handles one row. It gets a pointer to that row's source and writes w mask
            // bytes, so ma and mb hold a single row.
            ozk::fgmmForegroundRowKernel_8u_C3(a.st(), r, y, img.data() + 3 * w * y, ma.data());
            ozk::fgmmForegroundRowScalarKernel_8u_C3(b.st(), r, y, img.data() + 3 * w * y, mb.data());
            ASSERT_EQ(mb, ma) << "frame " << t << " row " << y;
        }
    }
    // Count map and planes alike (the pointer tables differ: each points into its own buffer).
    const std::size_t pixels = w * h;
    EXPECT_EQ(0, std::memcmp(a.st().countMap, b.st().countMap, pixels));
    const uint8_t* pa = reinterpret_cast<uint8_t*>(a.st().weightPlanes[0]);
    const uint8_t* pb = reinterpret_cast<uint8_t*>(b.st().weightPlanes[0]);
    // A component takes 4 bytes of weight, 16 of record and 4 of slot per pixel, so 24 x 18 x 5 =
    // 2160 bytes are compared.
    EXPECT_EQ(0, std::memcmp(pa, pb, 24 * pixels * 5));
}

TEST(FGMMModel, SizeQueryLayoutAndRefusals) {
    int32_t size = 0;
    ASSERT_EQ(ozkResultNoError, ozkiFGMMGetBufferSize_8u_C3R({7, 3}, 5, &size));
    // Rounds up to a multiple of 32: the 21 counts take 32 bytes, and 4 x 21 x 5 = 420 becomes
    // 448.
    const auto a32 = [](int64_t v) { return (v + 31) / 32 * 32; };
    const int64_t wh = 21, n = 5, ptr = int64_t(sizeof(void*));
    EXPECT_EQ(384 + 3 * a32(ptr * n) + a32(wh) + 2 * a32(4 * wh * n) + a32(16 * wh * n), size);
    if (sizeof(void*) == 4) {
        EXPECT_EQ(384 + 3 * 32 + 32 + 2 * 448 + 1696, size);
    }
    // The planes lie where the layout puts them and stay inside the queried bytes.
    Model lib(7, 3, 5, defaultModel(), 5);
    FGMMState& st = lib.st();
    // The buffer was handed over at an offset of 5, so the state must have been placed at the next
    // aligned address inside it.
    EXPECT_EQ(0u, ozk::addressOf(&st) % 32);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(&st) + 96, st.countMap);
    // The slots begin right behind the last record, with no gap, although the size formula rounds
    // each area up.
    EXPECT_EQ(reinterpret_cast<uint8_t*>(st.recordPlanes[4] + wh), reinterpret_cast<uint8_t*>(st.rankPlanes[0]));
    // Counts from the caller's start, so the bytes skipped for alignment have to be covered by the
    // queried size.
    EXPECT_LE(reinterpret_cast<uint8_t*>(st.rankPlanes[4] + wh), lib.start + size);
    // Index 20 is the last of the 21 pixels, which shows that the planes were filled to their
    // ends.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(k, st.rankPlanes[k][20]);
    EXPECT_EQ(0xEE, lib.start[size]);  // Init clears exactly the queried bytes

    int32_t out = -77;
    // 65536 x 65536 is 2^32 pixels, a product that would wrap to 0 in 32 bits. The next case has
    // few enough pixels, but at 24 bytes for each of 200 components it needs 4.8 billion bytes.
    EXPECT_EQ(ozkResultBadSize, ozkiFGMMGetBufferSize_8u_C3R({65536, 65536}, 1, &out));
    EXPECT_EQ(ozkResultBadSize, ozkiFGMMGetBufferSize_8u_C3R({1000, 1000}, 200, &out));
    EXPECT_EQ(ozkResultBadSize, ozkiFGMMGetBufferSize_8u_C3R({INT32_MAX, INT32_MAX}, 255, &out));  // saturates
    // A refused query must not write its result, so the marker value survives all three.
    EXPECT_EQ(-77, out);
    EXPECT_EQ(ozkResultNoError, ozkiFGMMGetBufferSize_8u_C3R({1, 1}, 255, &out));
    std::vector<uint8_t> small(64);
    const OzkFGMMModelRecord m = defaultModel();
    // The buffer holds just 64 bytes, so the size has to be refused before anything is cleared.
    EXPECT_EQ(ozkResultBadSize, ozkiFGMMInit_8u_C3R({1000, 1000}, 200, &m, small.data()));
}

TEST(FGMMModel, ChecksComeInOrder) {
    using ozktest::CheckCase;
    const OzkFGMMModelRecord m = defaultModel();
    Model lib(4, 2, 3, m);
    uint8_t src[64] = {}, dst[64] = {}, buf[64] = {};
    int32_t size = 0;
    OzkFGMMModelRecord zeroHistory = m, tooMany = m, none = m;
    // gaussCount is set to 3, within the capacity, so that this record passes the count check and
    // fails on its history alone.
    zeroHistory.historyLength = 0;
    zeroHistory.gaussCount = 3;
    tooMany.gaussCount = 4;
    none.gaussCount = 0;
    uint8_t* B = lib.start;
    // Nearly all the foreground rows carry a model with gaussCount 0 as well, so any earlier error
    // shows that its check comes before the model's. Steps are checked before sizes in the
    // foreground and background calls. A history of 0 is refused on the first call even with a
    // rate of 0.5, because that call computes its own rate.
    ozktest::expectChecks({
        {"size: null", [&] { return ozkiFGMMGetBufferSize_8u_C3R({0, 0}, 0, nullptr); }, ozkResultNullPointer},
        {"size: roi", [&] { return ozkiFGMMGetBufferSize_8u_C3R({0, 1}, 0, &size); }, ozkResultBadSize},
        {"size: count 0", [&] { return ozkiFGMMGetBufferSize_8u_C3R({1, 1}, 0, &size); }, ozkResultBadArgument},
        {"size: count 256", [&] { return ozkiFGMMGetBufferSize_8u_C3R({1, 1}, 256, &size); }, ozkResultBadArgument},
        {"init: null model", [&] { return ozkiFGMMInit_8u_C3R({0, 0}, 0, nullptr, buf); }, ozkResultNullPointer},
        {"init: null buffer", [&] { return ozkiFGMMInit_8u_C3R({0, 0}, 0, &m, nullptr); }, ozkResultNullPointer},
        {"init: roi", [&] { return ozkiFGMMInit_8u_C3R({1, -1}, 0, &m, buf); }, ozkResultBadSize},
        {"init: count", [&] { return ozkiFGMMInit_8u_C3R({1, 1}, 256, &m, buf); }, ozkResultBadArgument},
        {"fg: null", [&] { return ozkiFGMMForeground_8u_C3R(src, 0, nullptr, 0, {0, 0}, B, &none, 0); },
         ozkResultNullPointer},
        {"fg: null buffer", [&] { return ozkiFGMMForeground_8u_C3R(src, 0, dst, 0, {0, 0}, nullptr, &none, 0); },
         ozkResultNullPointer},
        {"fg: steps before sizes", [&] { return ozkiFGMMForeground_8u_C3R(src, 0, dst, 4, {0, 0}, B, &none, 0); },
         ozkResultBadStep},
        {"fg: src step below a row", [&] { return ozkiFGMMForeground_8u_C3R(src, 11, dst, 4, {4, 2}, B, &none, 0); },
         ozkResultBadStep},
        {"fg: dst step below a row", [&] { return ozkiFGMMForeground_8u_C3R(src, 12, dst, 3, {4, 2}, B, &none, 0); },
         ozkResultBadStep},
        {"fg: roi", [&] { return ozkiFGMMForeground_8u_C3R(src, 12, dst, 4, {4, 0}, B, &none, 0); },
         ozkResultBadSize},
        {"fg: another roi", [&] { return ozkiFGMMForeground_8u_C3R(src, 12, dst, 4, {3, 2}, B, &none, 0); },
         ozkResultBadSize},
        {"fg: gaussCount 0", [&] { return ozkiFGMMForeground_8u_C3R(src, 12, dst, 4, {4, 2}, B, &none, 0); },
         ozkResultBadArgument},
        {"fg: gaussCount above max", [&] { return ozkiFGMMForeground_8u_C3R(src, 12, dst, 4, {4, 2}, B, &tooMany, 0); },
         ozkResultBadArgument},
        {"fg: history 0 on the first call",
         [&] { return ozkiFGMMForeground_8u_C3R(src, 12, dst, 4, {4, 2}, B, &zeroHistory, 0.5); },
         ozkResultBadArgument},
        {"bg: null", [&] { return ozkiFGMMBackground_8u_C3R(nullptr, 0, {0, 0}, B); }, ozkResultNullPointer},
        {"bg: step before size", [&] { return ozkiFGMMBackground_8u_C3R(dst, 0, {0, 0}, B); }, ozkResultBadStep},
        {"bg: step below a row", [&] { return ozkiFGMMBackground_8u_C3R(dst, 11, {4, 2}, B); }, ozkResultBadStep},
        {"bg: roi", [&] { return ozkiFGMMBackground_8u_C3R(dst, 12, {4, 0}, B); }, ozkResultBadSize},
        {"bg: another roi", [&] { return ozkiFGMMBackground_8u_C3R(dst, 12, {4, 3}, B); }, ozkResultBadSize},
    });
    // None of the refused calls may count as a frame, otherwise the rate schedule would move on
    // without any image.
    EXPECT_EQ(0, lib.st().frameCount);
    for (uint8_t v : dst) EXPECT_EQ(0, v);
    // historyLength 0 is fine with a caller's rate after the first call, refused with the computed one.
    ASSERT_EQ(ozkResultNoError, ozkiFGMMForeground_8u_C3R(src, 12, dst, 4, {4, 2}, B, nullptr, 0.5));
    EXPECT_EQ(ozkResultNoError, ozkiFGMMForeground_8u_C3R(src, 12, dst, 4, {4, 2}, B, &zeroHistory, 0.5));
    // The null model keeps the history of 0 stored by the call before, and the negative rate asks
    // for the computed one, which needs it.
    EXPECT_EQ(ozkResultBadArgument, ozkiFGMMForeground_8u_C3R(src, 12, dst, 4, {4, 2}, B, nullptr, -1.0));
    // Two calls succeeded; the refused third is not counted.
    EXPECT_EQ(2, lib.st().frameCount);
}

}  // namespace
