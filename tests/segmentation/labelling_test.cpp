// Marker labelling against a connected-components oracle, speckle marking against a blob oracle,
// and segment boundaries on the worked examples; check orders as tables; cross-checks with the
// peer's connected components and speckle filter.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <vector>

#include "ozkcv.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/netpbm.h"
#include "support/scalar.h"

#ifdef OZK_HAVE_PEER
#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

using ozktest::GuardedBuffer;
using ozktest::GuardedImage;

// Components of the pixels with in(x, y), labelled 1, 2, ... in raster order of their first pixel
// (0 elsewhere), through 4- or 8-neighbour steps allowed by joins(x, y, nx, ny).
template <class In, class Joins>
std::vector<int> components(int w, int h, bool eight, In in, Joins joins) {
    // Row-major, one entry per pixel. A 0 means either outside the mask or not reached yet, so a
    // non-zero entry doubles as the visited mark.
    std::vector<int> lab(std::size_t(w) * h, 0);
    int next = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A pixel that gets past this test is the first of its component in raster order,
            // which is what makes the numbering follow that order.
            if (!in(x, y) || lab[std::size_t(y) * w + x]) continue;
            lab[std::size_t(y) * w + x] = ++next;
            std::deque<std::pair<int, int>> q{{x, y}};
            while (!q.empty()) {
                auto [px, py] = q.front();
                q.pop_front();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        // When dx and dy are both non-zero the step is diagonal, so it is dropped
                        // for 4-neighbour components.
                        if ((dx == 0 && dy == 0) || (!eight && dx && dy)) continue;
                        const int nx = px + dx, ny = py + dy;
                        // The range tests must stand before the lookup in lab: they short-circuit,
                        // so the index is never built from a negative or too large coordinate.
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || lab[std::size_t(ny) * w + nx]) continue;
                        // The rule is applied to each single step, not to the whole component.
                        // With a tolerance of 2 the values 1, 3, 5 in a row form one blob although
                        // 1 and 5 differ by 4.
                        if (!in(nx, ny) || !joins(px, py, nx, ny)) continue;
                        // The label is written when the pixel is queued, not when it is popped, so
                        // a pixel with several labelled neighbours still enters the queue only
                        // once.
                        lab[std::size_t(ny) * w + nx] = next;
                        q.push_back({nx, ny});
                    }
            }
        }
    return lab;
}

// Asks through the 8u query only; expectLabels passes a buffer of this size to the 16u and the
// 8u32s call as well. EXPECT is used because ASSERT returns without a value and cannot stand in a
// function that returns one.
int32_t labelBufferSize(int w, int h) {
    int32_t size = 0;
    EXPECT_EQ(ozkResultNoError, ozkiLabelMarkersGetBufferSize_8u_C1R({w, h}, &size));
    return size;
}

// The three labelling exports on one marker pattern, labels first .. last cycling.
void expectLabels(int w, int h, const std::vector<uint8_t>& markers, int first, int last, int norm) {
    SCOPED_TRACE(::testing::Message() << w << "x" << h << " labels " << first << ".." << last << " norm " << norm);
    // The norm picks the neighbourhood, 8 steps for chessboard and 4 otherwise. The joining rule
    // accepts every step, so touching markers merge whatever their values are.
    const std::vector<int> want =
        components(w, h, norm == ozkMetricChessboard, [&](int x, int y) { return markers[std::size_t(y) * w + x] != 0; },
                   [](int, int, int, int) { return true; });
    int comps = 0;
    // The oracle numbers components without gaps, so the largest label is the count, and 0 when
    // there is no marker.
    for (int v : want) comps = std::max(comps, v);
    // Maps an oracle component to the label expected in the image. With first 2 and last 3,
    // components 1, 2, 3 give 2, 3 and 2 + 2 % 2 = 2; the background stays 0.
    auto labelOf = [&](int c) { return c == 0 ? 0 : first + (c - 1) % (last - first + 1); };
    // Each call gets data() + 3, so the three extra bytes shift the start while exactly the
    // queried size remains up to the guarded end.
    GuardedBuffer buf(std::size_t(labelBufferSize(w, h)) + 3);
    {
        GuardedImage<uint8_t> img(w, h, 1, 3, 1);
        img.fillRoi([&](int x, int y, int) { return markers[std::size_t(y) * w + x]; });
        // No valid count is -1, so a call that leaves count unwritten fails even on a pattern
        // without markers, where 0 is expected.
        int32_t count = -1;
        // ASSERT leaves only this helper: the remaining blocks are skipped for this pattern, and
        // the calling test goes on with its next one.
        ASSERT_EQ(ozkResultNoError, ozkiLabelMarkers_8u_C1IR(img.roi(), img.step(), {w, h}, first, last, norm, &count, buf.data() + 3));
        EXPECT_EQ(comps, count);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) ASSERT_EQ(labelOf(want[std::size_t(y) * w + x]), img.at(x, y)) << x << "," << y;
        EXPECT_TRUE(img.outsideUnchanged());
    }
    {
        GuardedImage<uint16_t> img(w, h, 1, 1, 1);
        // The factor brings in values above 8 bits, wrapped to 16. No non-zero 8-bit marker
        // becomes 0 this way, but 64 becomes 19200, or 0x4B00, whose low byte is 0, so a marker
        // has to be recognised by all 16 bits.
        img.fillRoi([&](int x, int y, int) { return uint16_t(markers[std::size_t(y) * w + x] * 300); });
        int32_t count = -1;
        // The buffer still holds what the previous call left in it, so the result must not depend
        // on cleared memory.
        ASSERT_EQ(ozkResultNoError, ozkiLabelMarkers_16u_C1IR(img.roi(), img.step(), {w, h}, first, last, norm, &count, buf.data() + 3));
        EXPECT_EQ(comps, count);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) ASSERT_EQ(labelOf(want[std::size_t(y) * w + x]), img.at(x, y));
        EXPECT_TRUE(img.outsideUnchanged());
    }
    {
        GuardedImage<uint8_t> src(w, h, 1, 2, 0);
        src.fillRoi([&](int x, int y, int) { return markers[std::size_t(y) * w + x]; });
        GuardedImage<int32_t> dst(w, h, 1, 2, 1);
        int32_t count = -1;
        ASSERT_EQ(ozkResultNoError, ozkiLabelMarkers_8u32s_C1R(src.roi(), src.step(), dst.roi(), dst.step(), {w, h}, first, last, norm, &count, buf.data() + 3));
        EXPECT_EQ(comps, count);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                ASSERT_EQ(labelOf(want[std::size_t(y) * w + x]), dst.at(x, y));
                // The markers are a separate input here and have to survive the call, unlike in
                // the two in-place variants above.
                ASSERT_EQ(markers[std::size_t(y) * w + x], src.at(x, y));
            }
        EXPECT_TRUE(dst.outsideUnchanged());
        EXPECT_TRUE(src.outsideUnchanged());
    }
}

TEST(LabelMarkers, ComponentsAndLabelCyclingMatchTheOracle) {
    // The fixed seed gives the same patterns on each run, so a failing size or label range can be
    // reproduced.
    ozktest::Rng rng(5);
    for (int i = 0; i < 40; ++i) {
        const int w = rng.uniformInt(1, 40), h = rng.uniformInt(1, 12);
        std::vector<uint8_t> m(std::size_t(w) * h);
        for (auto& v : m) v = uint8_t(rng.uniformInt(0, 2) == 0 ? rng.uniformInt(1, 254) : 0);
        const int first = rng.uniformInt(1, 5);
        // Odd rounds span at most three labels, so cycling sets in after a few components; even
        // rounds span up to 201 and cycle rarely.
        const int last = first + rng.uniformInt(0, i % 2 ? 2 : 200);
        // i % 2 is also the norm, 0 for chessboard and 1 for city block, so the short label ranges
        // go with 4-neighbour steps. 254 is the highest last label the 8u call accepts.
        expectLabels(w, h, m, first, std::min(last, 254), i % 2);
    }
    // Corner-touching pixels: one component with norm 0, two with norm 1; 7 and 200 touching.
    expectLabels(2, 2, {1, 0, 0, 1}, 1, 10, ozkMetricChessboard);
    expectLabels(2, 2, {1, 0, 0, 1}, 1, 10, ozkMetricCityBlock);
    // With first equal to last the modulus is 1 and each component gets that label: 4, 4, 0 is
    // expected, from one component.
    expectLabels(3, 1, {7, 200, 0}, 4, 4, ozkMetricCityBlock);
    // Five components, labels 2, 3, 2, 3, 2; three components all labelled 5; no markers at all.
    expectLabels(9, 1, {1, 0, 1, 0, 1, 0, 1, 0, 1}, 2, 3, ozkMetricCityBlock);
    expectLabels(5, 1, {1, 0, 1, 0, 1}, 5, 5, ozkMetricChessboard);
    expectLabels(4, 3, std::vector<uint8_t>(12, 0), 1, 254, ozkMetricChessboard);
    // A comb of teeth: the worst stack of the plain fills, labelled in the queried buffer.
    std::vector<uint8_t> comb(std::size_t(63) * 17);
    // The even columns are 32 teeth that look like separate components for 16 rows and meet only
    // in row 16, so the expected count is 1.
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 63; ++x) comb[std::size_t(y) * 63 + x] = uint8_t(x % 2 == 0 || y == 16);
    expectLabels(63, 17, comb, 1, 254, ozkMetricCityBlock);
}

TEST(LabelMarkers, ChecksRunInOrder) {
    std::vector<uint8_t> m8(64, 1);
    std::vector<uint16_t> m16(64, 1);
    std::vector<int32_t> d32(64, 0);
    std::vector<uint8_t> buf(4096);
    // A recognisable value that the refused calls below must leave as it is.
    int32_t count = 77;
    uint8_t* b = buf.data();
    int32_t size = 0;
    // Many rows break several rules at once and so fix which error wins. The null count row also
    // has width 0 and step 0, yet the null pointer is reported; the height 0 row also has a bad
    // step, labels and norm, yet the size is reported. Rows near the end break a single rule.
    ozktest::expectChecks({
        {"size null", [] { return ozkiLabelMarkersGetBufferSize_16u_C1R({0, 0}, nullptr); }, ozkResultNullPointer},
        {"size w 0", [&] { return ozkiLabelMarkersGetBufferSize_8u32s_C1R({0, 3}, &size); }, ozkResultBadSize},
        {"null marker", [&] { return ozkiLabelMarkers_8u_C1IR(nullptr, 8, {4, 4}, 1, 2, 0, &count, b); }, ozkResultNullPointer},
        {"null count", [&] { return ozkiLabelMarkers_16u_C1IR(m16.data(), 0, {0, 4}, 1, 2, 0, nullptr, b); }, ozkResultNullPointer},
        {"null buffer", [&] { return ozkiLabelMarkers_8u32s_C1R(m8.data(), 8, d32.data(), 16, {4, 4}, 1, 2, 0, &count, nullptr); }, ozkResultNullPointer},
        {"height 0", [&] { return ozkiLabelMarkers_8u_C1IR(m8.data(), 0, {4, 0}, 0, 0, 9, &count, b); }, ozkResultBadSize},
        {"8u step < w", [&] { return ozkiLabelMarkers_8u_C1IR(m8.data(), 3, {4, 4}, 0, 0, 9, &count, b); }, ozkResultBadStep},
        {"16u step 2w + 1", [&] { return ozkiLabelMarkers_16u_C1IR(m16.data(), 9, {4, 4}, 0, 0, 9, &count, b); }, ozkResultStepNotMultiple},
        {"32s step 4w - 1", [&] { return ozkiLabelMarkers_8u32s_C1R(m8.data(), 4, d32.data(), 15, {4, 4}, 1, 2, 0, &count, b); }, ozkResultBadStep},
        {"32s step 4w + 2", [&] { return ozkiLabelMarkers_8u32s_C1R(m8.data(), 5, d32.data(), 18, {4, 4}, 0, 2, 0, &count, b); }, ozkResultStepNotMultiple},
        {"first label 0", [&] { return ozkiLabelMarkers_8u_C1IR(m8.data(), 8, {4, 4}, 0, 5, 0, &count, b); }, ozkResultBadArgument},
        {"8u last 255", [&] { return ozkiLabelMarkers_8u_C1IR(m8.data(), 8, {4, 4}, 1, 255, 0, &count, b); }, ozkResultBadArgument},
        {"16u last 65535", [&] { return ozkiLabelMarkers_16u_C1IR(m16.data(), 8, {4, 4}, 1, 65535, 1, &count, b); }, ozkResultBadArgument},
        {"32s last max", [&] { return ozkiLabelMarkers_8u32s_C1R(m8.data(), 4, d32.data(), 16, {4, 4}, 1, INT32_MAX, 1, &count, b); }, ozkResultBadArgument},
        {"last < first", [&] { return ozkiLabelMarkers_8u_C1IR(m8.data(), 8, {4, 4}, 6, 5, 0, &count, b); }, ozkResultBadArgument},
        {"norm 2", [&] { return ozkiLabelMarkers_8u_C1IR(m8.data(), 8, {4, 4}, 1, 5, 2, &count, b); }, ozkResultBadArgument},
    });
    // A refused call writes neither the count nor the markers.
    EXPECT_EQ(77, count);
    for (uint8_t v : m8) EXPECT_EQ(1, v);
    // The limits just inside the refused ones are accepted: 254 here and 65534 in the 16u call
    // that follows.
    EXPECT_EQ(ozkResultNoError, ozkiLabelMarkers_8u_C1IR(m8.data(), 8, {8, 8}, 1, 254, 0, &count, b));
    EXPECT_EQ(ozkResultNoError, ozkiLabelMarkers_16u_C1IR(m16.data(), 16, {4, 4}, 1, 65534, 1, &count, b));
    EXPECT_EQ(1, count);
}

// Speckles: blobs by the oracle, the small ones set to the marker value.
template <class T>
void expectSpeckles(int w, int h, const std::vector<T>& v, T mark, int maxBlob, T maxDiff) {
    // maxDiff goes through double because a stream prints an 8-bit integer as a character.
    SCOPED_TRACE(::testing::Message() << w << "x" << h << " maxBlob " << maxBlob << " maxDiff " << double(maxDiff));
    // A NaN equals no mark, so it counts as a blob pixel.
    auto notMark = [&](int x, int y) { return !(v[std::size_t(y) * w + x] == mark); };
    // Always 4-neighbour steps, in line with the norm argument 1 that the calls below pass.
    const std::vector<int> blob = components(w, h, false, notMark, [&](int x, int y, int nx, int ny) {
        const double a = double(v[std::size_t(y) * w + x]), b = double(v[std::size_t(ny) * w + nx]);
        // The comparison is false for a NaN, so a NaN joins nothing, not even another NaN. It is
        // also false for a negative maxDiff, as an absolute difference is at least 0, so every
        // pixel is then a blob of its own.
        if constexpr (std::is_same_v<T, float>)
            return std::fabs(float(a) - float(b)) <= maxDiff;
        else
            return std::fabs(a - b) <= double(maxDiff);
    });
    // Entry 0 collects the pixels equal to the mark and real blobs start at 1. In the extreme case
    // each pixel is a blob, hence w * h + 1 entries.
    std::vector<int> size(std::size_t(w) * h + 1, 0);
    for (int b : blob) ++size[std::size_t(b)];
    GuardedImage<T> img(w, h, 1, 2, 1);
    img.fillRoi([&](int x, int y, int) { return v[std::size_t(y) * w + x]; });
    int32_t bytes = 0;
    // Any T other than the three integer types falls through to 32f. A new element type needs a
    // case here and a call below.
    const OzkElemType type = std::is_same_v<T, uint8_t> ? ozkElem8u : std::is_same_v<T, uint16_t> ? ozkElem16u
                             : std::is_same_v<T, int16_t> ? ozkElem16s : ozkElem32f;
    ASSERT_EQ(ozkResultNoError, ozkiMarkSpecklesGetBufferSize({w, h}, type, 1, &bytes));
    // Exactly the queried size, so the query itself is under test along with the marking.
    GuardedBuffer buf{std::size_t(bytes)};
    // Set by exactly one of the four branches, as T is one of these types in each use here.
    OzkResult r;
    if constexpr (std::is_same_v<T, uint8_t>) r = ozkiMarkSpeckles_8u_C1IR(img.roi(), img.step(), {w, h}, mark, maxBlob, maxDiff, 1, buf.data());
    if constexpr (std::is_same_v<T, uint16_t>) r = ozkiMarkSpeckles_16u_C1IR(img.roi(), img.step(), {w, h}, mark, maxBlob, maxDiff, 1, buf.data());
    if constexpr (std::is_same_v<T, int16_t>) r = ozkiMarkSpeckles_16s_C1IR(img.roi(), img.step(), {w, h}, mark, maxBlob, maxDiff, 1, buf.data());
    if constexpr (std::is_same_v<T, float>) r = ozkiMarkSpeckles_32f_C1IR(img.roi(), img.step(), {w, h}, mark, maxBlob, maxDiff, 1, buf.data());
    ASSERT_EQ(ozkResultNoError, r);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int b = blob[std::size_t(y) * w + x];
            // The limit is inclusive: a blob of exactly maxBlob pixels is replaced. A blob has at
            // least one pixel, so a maxBlob of 0 or less replaces nothing.
            const T expect = (b != 0 && size[std::size_t(b)] <= maxBlob) ? mark : v[std::size_t(y) * w + x];
            // Compares bytes because a NaN that is kept would not compare equal to itself.
            ASSERT_EQ(0, std::memcmp(&expect, &img.at(x, y), sizeof(T))) << x << "," << y;
        }
    EXPECT_TRUE(img.outsideUnchanged());
}

template <class T>
void randomSpeckles(T lo, T hi, T mark) {
    ozktest::Rng rng(9);
    for (int i = 0; i < 25; ++i) {
        const int w = rng.uniformInt(1, 30), h = rng.uniformInt(1, 10);
        std::vector<T> v(std::size_t(w) * h);
        // Values lie on evenly spaced levels, for 10 to 70 these are 10, 20, ... 70, so neighbours
        // are often equal or a few levels apart and blobs of different sizes arise.
        for (auto& e : v) e = rng.uniformInt(0, 9) == 0 ? mark : T(double(lo) + double(rng.uniformInt(0, 6)) * (double(hi) - double(lo)) / 6.0);
        // The first rounds pin the extremes: 0 and -3 mark nothing, and w * h is large enough to
        // mark every blob.
        const int maxBlob = i == 0 ? 0 : i == 1 ? -3 : i == 2 ? w * h : rng.uniformInt(1, 8);
        // The tolerance is a whole number of level spacings, for example 0, 10 or 20, so many
        // differences land exactly on the limit and tell <= from <.
        const T diff = T((double(hi) - double(lo)) / 6.0 * rng.uniformInt(0, 2));
        expectSpeckles<T>(w, h, v, mark, maxBlob, diff);
    }
}

TEST(MarkSpeckles, BlobsMatchTheOracleForEveryType) {
    // In these four calls the mark is none of the levels, so marked input pixels come only from
    // the separate draw in randomSpeckles.
    randomSpeckles<uint8_t>(10, 70, 0);
    randomSpeckles<uint16_t>(0, 60000, 5);
    randomSpeckles<int16_t>(-300, 300, -1);
    randomSpeckles<float>(-3.0f, 3.0f, 99.0f);
    // A lone 10 in a field of 200; negative 16s differences join nothing; a NaN is its own blob.
    std::vector<uint8_t> field(25, 200);
    // Index 12 is the centre of the 5 x 5 field. Its blob of one pixel is replaced by 0 while the
    // 24 pixels around it stay.
    field[12] = 10;
    expectSpeckles<uint8_t>(5, 5, field, 0, 1, 5);
    // With a tolerance of -1 each 4 is a blob of one pixel, so the whole image is expected to
    // become -1.
    expectSpeckles<int16_t>(3, 2, {4, 4, -1, 4, 4, 4}, -1, 1, -1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The five 1s connect through the lower row and stay; the NaN is a blob of size 1 and becomes
    // 0.
    expectSpeckles<float>(3, 2, {1, nan, 1, 1, 1, 1}, 0.0f, 1, 10.0f);
    // With maxBlob 0 the NaN has to come through unchanged, bit for bit.
    expectSpeckles<float>(3, 2, {1, nan, 1, 1, 1, 1}, 0.0f, 0, 10.0f);
}

// Blobs that wind through a larger image: runs that meet several runs of the row above, U shapes
// closed rows later, a spiral whose arms join only at its end; random walks of values give blobs
// of every size with many meetings.
TEST(MarkSpeckles, WindingBlobsMatchTheOracle) {
    ozktest::Rng rng(21);
    for (int i = 0; i < 6; ++i) {
        const int w = rng.uniformInt(40, 130), h = rng.uniformInt(20, 60);
        std::vector<int16_t> v(std::size_t(w) * h);
        int16_t walk = 0;
        for (auto& e : v) {
            // Steps reach 3 while the 16s call tolerates 2, so runs along a row break now and
            // then. At most 130 * 60 steps of 3 add up to 23400, which fits in 16 bits.
            walk = int16_t(walk + rng.uniformInt(-3, 3));
            // The walk goes on behind a mark pixel, so values on both sides of the hole stay close
            // and may still join by way of other rows.
            e = rng.uniformInt(0, 30) == 0 ? int16_t(-16) : walk;
        }
        expectSpeckles<int16_t>(w, h, v, -16, rng.uniformInt(1, 60), 2);
        std::vector<uint8_t> v8(v.size());
        // Keeps the low three bits, so negative values fold into 0 to 7 too (-1 gives 7). Those
        // that give 7 equal the mark passed below and act as holes.
        for (std::size_t j = 0; j < v.size(); ++j) v8[j] = uint8_t(v[j] & 7);
        expectSpeckles<uint8_t>(w, h, v8, 7, rng.uniformInt(1, 200), 1);
    }
    // A spiral of 1s on 0s, and combs whose teeth join at the bottom or at the top.
    const int w = 31, h = 31;
    std::vector<uint8_t> spiral(std::size_t(w) * h, 0);
    int x0 = 0, y0 = 0, x1 = w - 1, y1 = h - 1;
    // Each pass draws one square ring and moves in by two pixels, which leaves a one-pixel
    // corridor of 0s between the arms.
    while (x0 <= x1 && y0 <= y1) {
        for (int x = x0; x <= x1; ++x) spiral[std::size_t(y0) * w + x] = 1;
        for (int y = y0; y <= y1; ++y) spiral[std::size_t(y) * w + x1] = 1;
        for (int x = x0; x <= x1; ++x) spiral[std::size_t(y1) * w + x] = 1;
        // Starting two rows down leaves a gap at y0 + 1, so the left side does not close the ring
        // and the 0s inside stay connected to those outside.
        for (int y = y0 + 2; y <= y1; ++y) spiral[std::size_t(y) * w + x0] = 1;
        // Links the end of the left side to the top left corner of the next ring, which makes all
        // the 1s a single blob.
        if (x0 + 2 <= x1) spiral[std::size_t(y0 + 2) * w + x0 + 1] = 1;
        x0 += 2;
        y0 += 2;
        x1 -= 2;
        y1 -= 2;
    }
    // The 1s form one blob of 511 pixels and the 0s one of 450. Limits 1 and 400 therefore mark
    // nothing and 10000 marks everything; a missed merge could show up as pieces of 400 pixels or
    // fewer.
    for (int maxBlob : {1, 400, 10000}) expectSpeckles<uint8_t>(w, h, spiral, 9, maxBlob, 0);
    std::vector<uint8_t> comb(std::size_t(w) * h), combTop(comb.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The teeth and the bottom row form one blob of 511 pixels that stays. Each gap is one
            // column of 30 pixels, below the limit of 100, and becomes 0.
            comb[std::size_t(y) * w + x] = uint8_t(x % 2 == 0 || y == h - 1 ? 50 : 90);
            // Here the gaps are two columns wide, 60 pixels each, and still fall under the limit,
            // while the 361 pixels joined along the top row stay.
            combTop[std::size_t(y) * w + x] = uint8_t(x % 3 == 0 || y == 0 ? 50 : 90);
        }
    expectSpeckles<uint8_t>(w, h, comb, 0, 100, 10);
    expectSpeckles<uint8_t>(w, h, combTop, 0, 100, 10);
}

// Under every rounding mode the float blobs are those of exact differences.
TEST(MarkSpeckles, FloatBlobsUnderEveryRoundingMode) {
    for (unsigned csr : {ozktest::kMxcsrUp, ozktest::kMxcsrDown, ozktest::kMxcsrTowardZero}) {
        SCOPED_TRACE(::testing::Message() << "MXCSR " << std::hex << csr);
        ozktest::MxcsrScope scope(csr);
        // The values are whole numbers from -3 to 3 or 99 and the tolerances are whole too, so
        // each float subtraction is exact. The oracle runs inside the scope as well and finds the
        // same blobs in each mode.
        randomSpeckles<float>(-3.0f, 3.0f, 99.0f);
    }
}

TEST(MarkSpeckles, ChecksRunInOrder) {
    std::vector<int16_t> img(16, 3);
    // 13 bytes per pixel for 16 pixels, the same rate the size query is held to below.
    std::vector<uint8_t> buf(13 * 16);
    int32_t size = 5;
    uint8_t* img8 = reinterpret_cast<uint8_t*>(img.data());
    uint16_t* img16u = reinterpret_cast<uint16_t*>(img.data());
    float* img32 = reinterpret_cast<float*>(img.data());
    // The order is pinned by rows with several errors: 64f with three channels reports the type,
    // and a short step with norm 0 reports the step. The oversized ROIs reach past 32 bits in
    // different ways: 46341 squared is just above INT32_MAX, and 65536 squared is 2 to the 32nd,
    // which would wrap to 0.
    ozktest::expectChecks({
        {"size null", [] { return ozkiMarkSpecklesGetBufferSize({0, 0}, 99, 3, nullptr); }, ozkResultNullPointer},
        {"size w 0", [&] { return ozkiMarkSpecklesGetBufferSize({0, 1}, 99, 3, &size); }, ozkResultBadSize},
        {"size 64f", [&] { return ozkiMarkSpecklesGetBufferSize({4, 4}, ozkElem64f, 1, &size); }, ozkResultBadDataType},
        {"size 64f C3", [&] { return ozkiMarkSpecklesGetBufferSize({4, 4}, ozkElem64f, 3, &size); }, ozkResultBadDataType},
        {"size 8u C3", [&] { return ozkiMarkSpecklesGetBufferSize({4, 4}, ozkElem8u, 3, &size); }, ozkResultBadNumChannels},
        {"size too large", [&] { return ozkiMarkSpecklesGetBufferSize({20000, 20000}, ozkElem16s, 1, &size); }, ozkResultBadSize},
        {"size 65536 x 65536", [&] { return ozkiMarkSpecklesGetBufferSize({65536, 65536}, ozkElem8u, 1, &size); }, ozkResultBadSize},
        {"size max x max", [&] { return ozkiMarkSpecklesGetBufferSize({INT32_MAX, INT32_MAX}, ozkElem8u, 1, &size); }, ozkResultBadSize},
        {"null image", [&] { return ozkiMarkSpeckles_16s_C1IR(nullptr, 8, {0, 4}, 0, 1, 1, 0, buf.data()); }, ozkResultNullPointer},
        {"null buffer", [&] { return ozkiMarkSpeckles_8u_C1IR(img8, 8, {4, 4}, 0, 1, 1, 1, nullptr); }, ozkResultNullPointer},
        {"w 0", [&] { return ozkiMarkSpeckles_16s_C1IR(img.data(), 1, {0, 4}, 0, 1, 1, 0, buf.data()); }, ozkResultBadSize},
        // ROIs whose buffer the query refuses, with the steps of a small image.
        {"ROI 65536 x 65536", [&] { return ozkiMarkSpeckles_8u_C1IR(img8, 4, {65536, 65536}, 0, 1, 1, 0, buf.data()); }, ozkResultBadSize},
        {"ROI 46341 x 46341", [&] { return ozkiMarkSpeckles_16u_C1IR(img16u, 8, {46341, 46341}, 0, 1, 1, 1, buf.data()); }, ozkResultBadSize},
        {"ROI max x max", [&] { return ozkiMarkSpeckles_32f_C1IR(img32, 16, {INT32_MAX, INT32_MAX}, 0, 1, 1, 1, buf.data()); }, ozkResultBadSize},
        {"8u step w - 1", [&] { return ozkiMarkSpeckles_8u_C1IR(img8, 3, {4, 4}, 0, 1, 1, 0, buf.data()); }, ozkResultBadStep},
        {"8u step 0", [&] { return ozkiMarkSpeckles_8u_C1IR(img8, 0, {4, 4}, 0, 1, 1, 1, buf.data()); }, ozkResultBadStep},
        {"16s step 2w - 2", [&] { return ozkiMarkSpeckles_16s_C1IR(img.data(), 6, {4, 4}, 0, 1, 1, 0, buf.data()); }, ozkResultBadStep},
        {"16s step min", [&] { return ozkiMarkSpeckles_16s_C1IR(img.data(), INT32_MIN, {4, 4}, 0, 1, 1, 1, buf.data()); }, ozkResultBadStep},
        {"16u step 2w + 1", [&] { return ozkiMarkSpeckles_16u_C1IR(img16u, 9, {4, 2}, 0, 1, 1, 0, buf.data()); }, ozkResultStepNotMultiple},
        {"32f step 4w + 2", [&] { return ozkiMarkSpeckles_32f_C1IR(img32, 10, {2, 2}, 0, 1, 1, 0, buf.data()); }, ozkResultStepNotMultiple},
        {"norm 0", [&] { return ozkiMarkSpeckles_16s_C1IR(img.data(), 8, {4, 4}, 0, 1, 1, 0, buf.data()); }, ozkResultUnsupportedNorm},
        {"norm 2", [&] { return ozkiMarkSpeckles_32f_C1IR(img32, 8, {2, 2}, 0, 1, 1, 2, buf.data()); }, ozkResultUnsupportedNorm},
    });
    // None of the refused queries may write the size.
    EXPECT_EQ(5, size);
    for (int16_t v : img) EXPECT_EQ(3, v);
    EXPECT_EQ(ozkResultNoError, ozkiMarkSpecklesGetBufferSize({4, 3}, ozkElem32f, 1, &size));
    EXPECT_EQ(13 * 12, size);
    // The size depends on the pixel count and not on the element type: 7 * 5 * 13 = 455, at the
    // same rate as for 32f.
    EXPECT_EQ(ozkResultNoError, ozkiMarkSpecklesGetBufferSize({7, 5}, ozkElem16s, 1, &size));
    EXPECT_EQ(455, size);
    // The largest ROI the query sizes is accepted (nothing beyond the first row is needed to see it).
    EXPECT_EQ(ozkResultNoError, ozkiMarkSpecklesGetBufferSize({INT32_MAX / 13, 1}, ozkElem8u, 1, &size));
}

// The buffer of exactly the queried size is used from its first byte at any address: every pixel
// its own blob fills the stack, the labels and the flags up to the last byte.
TEST(MarkSpeckles, BufferOfTheQueriedSizeAtAnyAddress) {
    const int w = 7, h = 5;
    int32_t bytes = 0;
    ASSERT_EQ(ozkResultNoError, ozkiMarkSpecklesGetBufferSize({w, h}, ozkElem16s, 1, &bytes));
    ASSERT_EQ(13 * w * h, bytes);
    for (std::size_t offset = 0; offset < 8; ++offset) {
        SCOPED_TRACE(::testing::Message() << "buffer at " << offset << " mod 8");
        // A buffer that ends at a no-access page and starts at the chosen offset from 8.
        GuardedBuffer space{std::size_t(bytes) + 8};
        const std::size_t misalign = reinterpret_cast<uintptr_t>(space.data()) % 8;
        // Moves forward by 0 to 7 bytes to the next address that is offset mod 8. With data() at 1
        // mod 8 and offset 0 the shift is (8 + 0 - 1) % 8 = 7. The added 8 keeps the unsigned
        // difference from going below zero.
        uint8_t* buf = space.data() + (8 + offset - misalign) % 8;
        // The shift is at most 7 of the 8 spare bytes, so at least one byte is left behind the
        // buffer to hold the pattern.
        const std::size_t room = std::size_t(space.data() + space.size() - buf);
        uint8_t* last = buf + bytes;  // the bytes from here to the guard page stay as they are
        std::memset(last, 0xA5, room - std::size_t(bytes));
        GuardedImage<int16_t> img(w, h, 1, 0, 0);
        // Neighbouring values differ by at least 100 and none is 0, so with tolerance 0 each pixel
        // is a blob of size 1 and the whole image must turn into the mark 0.
        img.fillRoi([&](int x, int y, int) { return int16_t(100 * (x + w * y) + 1); });
        ASSERT_EQ(ozkResultNoError, ozkiMarkSpeckles_16s_C1IR(img.roi(), img.step(), {w, h}, 0, 1, 0, 1, buf));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) EXPECT_EQ(0, img.at(x, y)) << x << "," << y;
        // Catches writes just past the queried size that would not yet reach the guard page.
        for (std::size_t i = 0; i < room - std::size_t(bytes); ++i) EXPECT_EQ(0xA5, last[i]);
    }
    // Exactly the queried bytes against the guard page (455 bytes start at 1 mod 8).
    GuardedBuffer exact{std::size_t(bytes)};
    GuardedImage<int16_t> img(w, h, 1, 0, 0);
    // Runs from -1 down to -3401, so again no pixel equals the mark or its neighbour, this time
    // with negative values.
    img.fillRoi([&](int x, int y, int) { return int16_t(-100 * (x + w * y) - 1); });
    ASSERT_EQ(ozkResultNoError, ozkiMarkSpeckles_16s_C1IR(img.roi(), img.step(), {w, h}, 0, 1, 0, 1, exact.data()));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) EXPECT_EQ(0, img.at(x, y)) << x << "," << y;
}

// Boundaries on the worked examples.
struct BoundCase {
    // in and out are row-major with w * h entries; norm is 0 for chessboard and 1 for city block.
    const char* what;
    int w, h, norm;
    std::vector<int> in, out;
};

TEST(BoundSegments, WorkedExamples) {
    const int B = 255;
    // The results can be traced by a raster scan that compares each pixel with its earlier
    // neighbours as already rewritten, where a boundary value does not count as another label. For
    // 1 2 2 3 the first 2 differs from 1 and becomes B, the next 2 sees only B and stays, and the
    // 3 differs from that 2 and becomes B.
    const std::vector<BoundCase> cases = {
        {"left and right halves", 4, 2, 1, {1, 1, 2, 2, 1, 1, 2, 2}, {1, 1, B, 2, 1, 1, B, 2}},
        {"top and bottom halves", 2, 3, 0, {1, 1, 2, 2, 2, 2}, {1, 1, B, B, 2, 2}},
        {"checkerboard norm 1", 4, 2, 1, {1, 2, 1, 2, 2, 1, 2, 1}, {1, B, 1, B, B, 1, B, 1}},
        {"lone pixel", 3, 3, 0, {1, 1, 1, 1, 3, 1, 1, 1, 1}, {1, 1, 1, 1, B, 1, 1, 1, 1}},
        {"lone pixel norm 1", 3, 3, 1, {1, 1, 1, 1, 3, 1, 1, 1, 1}, {1, 1, 1, 1, B, 1, 1, 1, 1}},
        {"label at the origin norm 0", 3, 2, 0, {3, 1, 1, 1, 1, 1}, {3, B, 1, B, B, 1}},
        {"label at the origin norm 1", 3, 2, 1, {3, 1, 1, 1, 1, 1}, {3, B, 1, B, 1, 1}},
        {"boundary input is kept and marks nothing", 3, 2, 0, {1, B, 2, 1, B, 2}, {1, B, 2, 1, B, 2}},
        {"one row", 4, 1, 0, {1, 2, 2, 3}, {1, B, 2, B}},
        {"one column", 1, 4, 0, {1, 2, 2, 3}, {1, B, 2, B}},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.what);
        GuardedImage<uint8_t> img(c.w, c.h, 1, 1, 1);
        img.fillRoi([&](int x, int y, int) { return uint8_t(c.in[std::size_t(y) * c.w + x]); });
        ASSERT_EQ(ozkResultNoError, ozkiBoundSegments_8u_C1IR(img.roi(), img.step(), {c.w, c.h}, B, c.norm));
        GuardedImage<uint16_t> img16(c.w, c.h, 1, 1, 1);
        // The same cases with labels moved up by 1000, so they need more than 8 bits, and with
        // 65535 in the place of B.
        img16.fillRoi([&](int x, int y, int) { const int v = c.in[std::size_t(y) * c.w + x]; return uint16_t(v == B ? 65535 : v + 1000); });
        ASSERT_EQ(ozkResultNoError, ozkiBoundSegments_16u_C1IR(img16.roi(), img16.step(), {c.w, c.h}, 65535, c.norm));
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const int o = c.out[std::size_t(y) * c.w + x];
                EXPECT_EQ(o, img.at(x, y)) << x << "," << y;
                EXPECT_EQ(o == B ? 65535 : o + 1000, img16.at(x, y)) << x << "," << y;
            }
        EXPECT_TRUE(img.outsideUnchanged());
        EXPECT_TRUE(img16.outsideUnchanged());
    }
    std::vector<uint16_t> m(16, 1);
    // The null row also has an empty size, step 0 and norm 9, and the step rows have norm 9 too,
    // so the norm is shown to be checked last.
    ozktest::expectChecks({
        {"null", [] { return ozkiBoundSegments_8u_C1IR(nullptr, 0, {0, 0}, 0, 9); }, ozkResultNullPointer},
        {"h 0", [&] { return ozkiBoundSegments_16u_C1IR(m.data(), 0, {4, 0}, 0, 9); }, ozkResultBadSize},
        {"8u step < w", [&] { return ozkiBoundSegments_8u_C1IR(reinterpret_cast<uint8_t*>(m.data()), 3, {4, 4}, 0, 9); }, ozkResultBadStep},
        {"16u step 2w + 1", [&] { return ozkiBoundSegments_16u_C1IR(m.data(), 9, {4, 4}, 0, 9); }, ozkResultStepNotMultiple},
        {"norm 2", [&] { return ozkiBoundSegments_16u_C1IR(m.data(), 8, {4, 4}, 0, 2); }, ozkResultBadArgument},
    });
    for (uint16_t v : m) EXPECT_EQ(1, v);
}

#ifdef OZK_HAVE_PEER
TEST(LabelMarkers, PeerFindsTheSameComponents) {
    const ozktest::NetpbmImage coins = ozktest::readNetpbm(ozktest::testDataPath("coins.pgm"));
    ASSERT_FALSE(coins.empty());
    // The Mat only wraps the pixels, so coins must outlive src. The const_cast is there because
    // the constructor takes a non-const pointer; the image is only read.
    cv::Mat src(coins.height, coins.width, CV_8U, const_cast<uint8_t*>(coins.pixels.data()));
    cv::Mat bin;
    cv::threshold(src, bin, 110, 1, cv::THRESH_BINARY);
    for (int norm : {ozkMetricChessboard, ozkMetricCityBlock}) {
        cv::Mat theirs;
        // The returned number includes the background label 0, hence n - 1 in the comparison
        // below.
        const int n = cv::connectedComponents(bin, theirs, norm == ozkMetricChessboard ? 8 : 4, CV_32S);
        cv::Mat ours(bin.size(), CV_32S);
        std::vector<uint8_t> buf(std::size_t(labelBufferSize(bin.cols, bin.rows)));
        int32_t count = 0;
        // INT32_MAX - 1 is the highest last label accepted, so labels do not cycle and each
        // component keeps a number of its own, which the one-to-one check needs.
        ASSERT_EQ(ozkResultNoError, ozkiLabelMarkers_8u32s_C1R(bin.data, int(bin.step), ours.ptr<int32_t>(), int(ours.step), {bin.cols, bin.rows}, 1, INT32_MAX - 1, norm, &count, buf.data()));
        EXPECT_EQ(n - 1, count);
        // Makes sure the thresholded image has enough components for the comparison to mean
        // something.
        EXPECT_GT(count, 10);
        // The same partition: labels correspond one to one (the peer numbers in its own order).
        std::vector<int> toTheirs(std::size_t(count) + 1, -1), toOurs(std::size_t(n), -1);
        bool same = true;
        for (int y = 0; y < bin.rows; ++y)
            for (int x = 0; x < bin.cols; ++x) {
                const int a = ours.at<int32_t>(y, x), b = theirs.at<int32_t>(y, x);
                // The first pixel seen with a label fixes its partner, and -1 stands for no
                // partner yet. Background 0 takes part like any other label.
                if (toTheirs[std::size_t(a)] < 0) toTheirs[std::size_t(a)] = b;
                if (toOurs[std::size_t(b)] < 0) toOurs[std::size_t(b)] = a;
                // Both directions are needed. If our labels 1 and 2 both lay in their component 5,
                // toTheirs alone would agree, but toOurs[5] is 1 and the pixel labelled 2 shows
                // the split.
                same = same && toTheirs[std::size_t(a)] == b && toOurs[std::size_t(b)] == a;
            }
        EXPECT_TRUE(same);
    }
}

TEST(MarkSpeckles, PeerFiltersTheSameSpeckles) {
    const ozktest::NetpbmImage coins = ozktest::readNetpbm(ozktest::testDataPath("coins.pgm"));
    ASSERT_FALSE(coins.empty());
    cv::Mat src(coins.height, coins.width, CV_8U, const_cast<uint8_t*>(coins.pixels.data()));
    cv::Mat disp;
    // Grey levels end up 4 apart, so a tolerance of 3 joins only equal levels and 12 joins levels
    // up to three apart. Grey 71 becomes 4 * 71 - 300 = -16, the mark itself, so the input can
    // already hold marked pixels.
    src.convertTo(disp, CV_16S, 4.0, -300.0);
    for (int maxSize : {5, 60}) {
        for (int maxDiff : {3, 12}) {
            // Both filters work in place, so each gets its own copy and disp stays as the
            // reference.
            cv::Mat theirs = disp.clone(), ours = disp.clone();
            cv::filterSpeckles(theirs, -16, maxSize, maxDiff);
            std::vector<uint8_t> buf(std::size_t(13) * disp.total() + 3);
            ASSERT_EQ(ozkResultNoError, ozkiMarkSpeckles_16s_C1IR(ours.ptr<int16_t>(), int(ours.step), {disp.cols, disp.rows}, -16, maxSize, int16_t(maxDiff), 1, buf.data()));
            // A largest absolute difference of 0 means that the two results agree in every pixel.
            EXPECT_EQ(0.0, cv::norm(ours, theirs, cv::NORM_INF)) << maxSize << " " << maxDiff;
            // The filter must have changed something; otherwise two calls that do nothing would
            // pass the comparison above.
            EXPECT_GT(cv::norm(ours, disp, cv::NORM_L1), 0.0);
        }
    }
}
#endif

}  // namespace
