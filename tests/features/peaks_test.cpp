// 3x3 and four-neighbour peak search: a per-pixel model over quantised random images (plateaus,
// negatives, every border width), small fixtures for the rules a model shares by construction, the
// size query and the check order.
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

// The peak rule written from its definition, neighbour by neighbour.
template <class T>
std::vector<OzkPixelPos> modelPeaks(const std::vector<T>& img, int w, int h, T threshold, int norm, int border,
                                    int maxCount) {
    std::vector<OzkPixelPos> out;
    // A border of at least 1 is required, as the neighbour reads below have no bounds check. If
    // the border is half the size the range is empty: width 6 with border 3 runs from 3 to 2.
    for (int y = border; y <= h - border - 1; ++y)
        for (int x = border; x <= w - border - 1; ++x) {
            const T v = img[std::size_t(y) * w + x];
            // The magnitude must be strictly above the threshold. For integers INT32_MIN is ruled
            // out before the negation, which would overflow.
            bool strong;
            if constexpr (std::is_same_v<T, float>) strong = std::fabs(double(v)) > double(threshold);
            else strong = v != INT32_MIN && (v < 0 ? -v : v) > threshold;
            if (!strong) continue;
            // The sign selects the test: positive values must be maxima, the rest minima. Zero
            // falls in the second group, so a negative neighbour defeats it and a positive one
            // does not.
            const bool pos = std::is_same_v<T, float> ? v > 0 : v >= 1;
            bool peak = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (dx == 0 && dy == 0) continue;
                    // Norm 1 leaves out the diagonals and compares with the four direct neighbours
                    // only.
                    if (norm == 1 && dx != 0 && dy != 0) continue;
                    const T u = img[std::size_t(y + dy) * w + x + dx];
                    if (std::is_same_v<T, float>) {
                        // equal within the smallest normal float counts as not exceeding
                        const float d = float(u) - float(v);
                        if (pos ? (d > 1.1754943508222875e-38f) : (d < -1.1754943508222875e-38f)) peak = false;
                    } else if (pos ? u > v : u < v) {
                        peak = false;
                    }
                }
            if (!peak) continue;
            out.push_back({x, y});
            // Stops at the limit, so a limited result is the start of the full raster-order list.
            if (int(out.size()) == maxCount) return out;
        }
    return out;
}

template <class T>
OzkResult callPeaks(const T* src, int32_t step, OzkRoiSize roi, T threshold, OzkPixelPos* peaks, int32_t maxCount,
                    int32_t* count, int norm, int border, uint8_t* buf) {
    // Chosen at compile time because the two exports take different pointer types, and the branch
    // for the other type would not compile.
    if constexpr (std::is_same_v<T, float>)
        return ozkiFindPeaks3x3_32f_C1R(src, step, roi, threshold, peaks, maxCount, count, norm, border, buf);
    else
        return ozkiFindPeaks3x3_32s_C1R(src, step, roi, threshold, peaks, maxCount, count, norm, border, buf);
}

// Runs the export on img inside a padded plane, with a guarded buffer of the queried size.
template <class T>
std::vector<OzkPixelPos> runPeaks(const std::vector<T>& img, int w, int h, T threshold, int norm, int border,
                                  int maxCount, OzkResult* result = nullptr) {
    GuardedImage<T> plane(w, h, 1, 3, 2, 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) plane.at(x, y) = img[std::size_t(y) * w + x];
    int32_t size = 0;
    // The 32f query also serves the int32_t runs; both element types are four bytes wide.
    EXPECT_EQ(ozkResultNoError, ozkiFindPeaks3x3GetBufferSize_32f_C1R(w, &size));
    GuardedBuffer buf{std::size_t(size)};
    // The extra last element keeps -7 unless the export stores more than maxCount positions.
    std::vector<OzkPixelPos> peaks(std::size_t(maxCount) + 1, OzkPixelPos{-7, -7});
    int32_t count = -1;
    const OzkResult r = callPeaks<T>(plane.roi(), plane.step(), {w, h}, threshold, peaks.data(), maxCount, &count, norm,
                                     border, buf.data());
    if (result) *result = r;
    EXPECT_EQ(-7, peaks[std::size_t(maxCount)].x) << "wrote past maxPeakCount";
    // A count still at -1 means nothing was stored and gives an empty list.
    peaks.resize(std::size_t(count < 0 ? 0 : count));
    return peaks;
}

bool samePeaks(const std::vector<OzkPixelPos>& a, const std::vector<OzkPixelPos>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
}

template <class T>
void randomAgainstModel() {
    // Seeded inside the function, so the float and int32_t runs go through the same sizes, borders
    // and limits.
    std::mt19937 rng(11);
    for (int trial = 0; trial < 120; ++trial) {
        const int w = 2 + int(rng() % 37), h = 2 + int(rng() % 23);
        const int maxBorder = std::min(w, h) / 2;
        // Both sides are at least 2, so a border of 1 always fits. For 7 x 5 the border is 1 or 2,
        // and 2 leaves just row 2 with columns 2 to 4.
        const int border = 1 + int(rng() % std::max(1, maxBorder));
        std::vector<T> img(std::size_t(w) * h);
        // Few levels, so plateaus and equal neighbours are common; both signs.
        for (T& v : img) v = T(int(rng() % 7) - 3) * T(trial % 3 == 0 ? 1 : 5);
        // Plants one awkward pixel: a denormal, whose distance from zero is below the tolerance,
        // or the integer that has no positive counterpart.
        if (trial % 10 == 0) img[rng() % img.size()] = std::is_same_v<T, float> ? T(1e-39f) : T(INT32_MIN);
        // Ranges from -1 to 2. At -1 zeros pass the magnitude test and can be peaks themselves.
        const T threshold = T(int(rng() % 4) - 1);
        for (int norm : {0, 1}) {
            // The small limit is drawn inside the norm loop, so the two norms may get different
            // ones. Otherwise w * h cannot be reached, since border pixels are never reported.
            const int maxCount = trial % 4 == 0 ? 1 + int(rng() % 5) : w * h;
            SCOPED_TRACE(::testing::Message() << w << "x" << h << " border " << border << " norm " << norm << " max "
                                              << maxCount << " threshold " << threshold);
            if (2 * border > w || 2 * border > h) continue;
            const auto want = modelPeaks(img, w, h, threshold, norm, border, maxCount);
            OzkResult r;
            const auto got = runPeaks(img, w, h, threshold, norm, border, maxCount, &r);
            EXPECT_EQ(ozkResultNoError, r);
            EXPECT_TRUE(samePeaks(want, got)) << "model " << want.size() << " peaks, export " << got.size();
        }
    }
}

TEST(FindPeaks, MatchesModel32f) { randomAgainstModel<float>(); }
TEST(FindPeaks, MatchesModel32s) { randomAgainstModel<int32_t>(); }

TEST(FindPeaks, RulesOnFixtures) {
    // 5x5, centre 5 among 3s, diagonal 6: a cross peak, not a 3x3 peak.
    std::vector<int32_t> a = {0, 0, 0, 0, 0,  //
                              0, 3, 3, 6, 0,  //
                              0, 3, 5, 3, 0,  //
                              0, 3, 3, 3, 0,  //
                              0, 0, 0, 0, 0};
    // Border 2 on a 5 x 5 image leaves the centre as the only candidate, so the 6 can suppress a
    // peak but not be reported as one.
    auto p = runPeaks<int32_t>(a, 5, 5, 4, 1, 2, 10);
    ASSERT_EQ(1u, p.size());
    EXPECT_EQ(2, p[0].x);
    EXPECT_EQ(2, p[0].y);
    EXPECT_TRUE(runPeaks<int32_t>(a, 5, 5, 4, 0, 2, 10).empty());

    // A negative minimum -5 among -3s is a peak below magnitude 5, not at 5.
    std::vector<float> n(25, -3.0f);
    n[12] = -5.0f;
    EXPECT_EQ(1u, runPeaks<float>(n, 5, 5, 4.9f, 0, 2, 10).size());
    EXPECT_TRUE(runPeaks<float>(n, 5, 5, 5.0f, 0, 2, 10).empty());

    // A plateau of equal values above the threshold reports every pixel, in raster order.
    std::vector<float> plateau(36, 0.0f);
    for (int y = 1; y <= 4; ++y)
        for (int x = 1; x <= 4; ++x) plateau[std::size_t(y) * 6 + x] = 9.0f;
    auto q = runPeaks<float>(plateau, 6, 6, 1.0f, 0, 1, 100);
    // Border 1 on 6 x 6 leaves exactly the 4 x 4 plateau. Equal neighbours do not suppress each
    // other, hence 16 peaks from (1,1) to (4,4).
    ASSERT_EQ(16u, q.size());
    EXPECT_EQ(1, q[0].x);
    EXPECT_EQ(4, q[15].y);
    // maxPeakCount 1 returns only the first, result 0.
    OzkResult r;
    q = runPeaks<float>(plateau, 6, 6, 1.0f, 0, 1, 1, &r);
    EXPECT_EQ(ozkResultNoError, r);
    ASSERT_EQ(1u, q.size());
    EXPECT_EQ(1, q[0].x);
    EXPECT_EQ(1, q[0].y);

    // Zero is a peak only with a negative threshold; the border band is never reported.
    std::vector<int32_t> z(36, 1);
    // Index 14 is column 2, row 2, well inside the border.
    z[14] = 0;
    EXPECT_EQ(15u, runPeaks<int32_t>(z, 6, 6, 0, 0, 1, 100).size());  // the 1s inside, all equal; 0 is not above 0
    std::vector<int32_t> zeros(36, 0);
    EXPECT_TRUE(runPeaks<int32_t>(zeros, 6, 6, 0, 0, 1, 100).empty());
    EXPECT_EQ(16u, runPeaks<int32_t>(zeros, 6, 6, -1, 0, 1, 100).size());
    std::vector<int32_t> edge(36, 0);
    // Three corners, each far above the threshold but inside the excluded band.
    edge[0] = edge[5] = edge[35] = 50;
    EXPECT_TRUE(runPeaks<int32_t>(edge, 6, 6, 1, 0, 1, 100).empty());

    // A border of half an even width leaves no column: count 0, result 0.
    q = runPeaks<float>(plateau, 6, 6, 1.0f, 0, 3, 100, &r);
    EXPECT_EQ(ozkResultNoError, r);
    EXPECT_TRUE(q.empty());
}

TEST(FindPeaks, SizeAndChecks) {
    int32_t size = 0;
    EXPECT_EQ(ozkResultNoError, ozkiFindPeaks3x3GetBufferSize_32s_C1R(10, &size));
    // Width plus two, rounded up to a multiple of four: 10 gives 12, and 12 * 32 + 32 = 416 bytes.
    EXPECT_EQ(((10 + 5) / 4 * 4) * 32 + 32, size);
    // Width 0 is invalid as well, so this also shows that the pointer is checked before the size.
    EXPECT_EQ(ozkResultNullPointer, ozkiFindPeaks3x3GetBufferSize_32f_C1R(0, nullptr));
    EXPECT_EQ(ozkResultBadSize, ozkiFindPeaks3x3GetBufferSize_32f_C1R(0, &size));
    // Adding to this width or multiplying it would overflow 32 bits, so it must be refused rather
    // than wrapped.
    EXPECT_EQ(ozkResultBadSize, ozkiFindPeaks3x3GetBufferSize_32f_C1R(INT32_MAX, &size));

    std::vector<float> img(64, 1.0f);
    // More than the 416 bytes the formula gives for width 8, which matters for the last row of the
    // table, where the call succeeds.
    std::vector<uint8_t> buf(2048);
    OzkPixelPos peaks[4];
    int32_t count = 0;
    auto call = [&](const float* s, int32_t step, OzkRoiSize roi, OzkPixelPos* p, int32_t max, int32_t* c, int norm,
                    int border, uint8_t* b) {
        // The closure keeps copies of its arguments because it is called later, from the table.
        return [=] { return ozkiFindPeaks3x3_32f_C1R(s, step, roi, 0.5f, p, max, c, norm, border, b); };
    };
    const float* s = img.data();
    // A row of 8 floats takes 32 bytes: step 28 is too short, while 34 is long enough but not a
    // multiple of four. The second row also has a bad step, width and norm, so the null buffer
    // must be found before them. In the last row border 4 is exactly half of 8, which is still
    // allowed.
    expectChecks({
        {"null source", call(nullptr, 32, {8, 8}, peaks, 4, &count, 0, 1, buf.data()), ozkResultNullPointer},
        {"null buffer first", call(s, 0, {0, 8}, peaks, 4, &count, 9, 1, nullptr), ozkResultNullPointer},
        {"null count", call(s, 32, {8, 8}, peaks, 4, nullptr, 0, 1, buf.data()), ozkResultNullPointer},
        {"zero width before step", call(s, 0, {0, 8}, peaks, 4, &count, 0, 1, buf.data()), ozkResultBadSize},
        {"maxPeakCount 0", call(s, 32, {8, 8}, peaks, 0, &count, 0, 1, buf.data()), ozkResultBadSize},
        {"border 0", call(s, 32, {8, 8}, peaks, 4, &count, 0, 0, buf.data()), ozkResultBadSize},
        {"border beyond half height", call(s, 32, {8, 4}, peaks, 4, &count, 0, 3, buf.data()), ozkResultBadSize},
        {"step below a row", call(s, 28, {8, 8}, peaks, 4, &count, 0, 1, buf.data()), ozkResultBadStep},
        {"step not a multiple", call(s, 34, {8, 8}, peaks, 4, &count, 0, 1, buf.data()), ozkResultStepNotMultiple},
        {"norm 2", call(s, 32, {8, 8}, peaks, 4, &count, 2, 1, buf.data()), ozkResultBadArgument},
        {"border at half", call(s, 32, {8, 8}, peaks, 4, &count, 0, 4, buf.data()), ozkResultNoError},
    });
}

}  // namespace
