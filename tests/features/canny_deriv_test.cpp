// Canny edges from derivative images: the size query, the exports against the scalar model on
// random, structured and real derivatives, the 16s column split, thresholds and the check order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "features/canny.h"
#include "canny_model.h"
#include "ozkcv.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/netpbm.h"

using namespace ozktest;

namespace {

// Tests the exports that take ready-made derivative planes, in 16-bit integers and in float. Api
// maps the element type to its export, so runDeriv and expectModel are written once for both. A
// test builds dx and dy, expectModel passes them to runDeriv and to the scalar model and compares
// the two edge images; tests with known results call runDeriv directly. The buffer size comes from
// querySize for the same width and height, and has to be known before the export is called.
template <class D>
struct Api;
template <>
struct Api<int16_t> {
    static constexpr auto run = ozkiCanny_16s8u_C1R;
};
template <>
struct Api<float> {
    static constexpr auto run = ozkiCanny_32f8u_C1R;
};

int32_t querySize(int w, int h) {
    // Starts at -1 so that a query which succeeds without writing a size does not go unnoticed.
    int32_t size = -1;
    EXPECT_EQ(ozkResultNoError, ozkiCannyGetSize({w, h}, &size));
    return size;
}

// Runs the export on derivative planes placed at an offset inside padded guarded images, with a
// guarded buffer of exactly the queried size starting `bufOffset` bytes into a page; checks the
// bytes around the destination ROI and returns the ROI.
template <class D>
std::vector<uint8_t> runDeriv(const std::vector<D>& dx, const std::vector<D>& dy, int w, int h, float low,
                              float high, std::size_t bufOffset = 0) {
    GuardedImage<D> gx(w, h, 1, 3, 1), gy(w, h, 1, 1, 2, 2 * int(sizeof(D)));
    // Non-zero derivatives around the ROI would show up as false magnitudes if the export read
    // beyond it. These fills have to come before fillRoi, which they would otherwise overwrite.
    gx.fillAll([](int, int, int) { return D(7); });
    gy.fillAll([](int, int, int) { return D(-9); });
    gx.fillRoi([&](int x, int y, int) { return dx[std::size_t(y) * w + x]; });
    gy.fillRoi([&](int x, int y, int) { return dy[std::size_t(y) * w + x]; });
    GuardedImage<uint8_t> dst(w, h, 1, 5, 1, 3);
    // Fills the surroundings with varying bytes, so that a stray write next to the ROI is likely
    // to change one.
    dst.fillAll([](int x, int y, int) { return uint8_t(x * 3 + y + 1); });
    // With offset 0 the guard follows the last byte of the buffer; with any other offset it
    // precedes the first.
    GuardedBuffer buf(std::size_t(querySize(w, h)), bufOffset == 0 ? Guard::After : Guard::Before, bufOffset);
    EXPECT_EQ(ozkResultNoError,
              Api<D>::run(gx.roi(), gx.step(), gy.roi(), gy.step(), dst.roi(), dst.step(), {w, h}, low, high,
                          buf.data()));
    EXPECT_TRUE(dst.outsideUnchanged());
    std::vector<uint8_t> out(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out[std::size_t(y) * w + x] = dst.at(x, y);
    return out;
}

// Compares one run of the export with the model for the same planes and thresholds, and reports
// the number of differing pixels as a single failure.
template <class D>
void expectModel(const std::vector<D>& dx, const std::vector<D>& dy, int w, int h, float low, float high,
                 std::size_t bufOffset = 0) {
    SCOPED_TRACE(testing::Message() << w << "x" << h << " low " << low << " high " << high);
    const std::vector<uint8_t> got = runDeriv(dx, dy, w, h, low, high, bufOffset);
    const std::vector<uint8_t> want = canny::derivModel(dx, dy, w, h, low, high);
    int bad = 0;
    for (std::size_t i = 0; i < got.size(); ++i) bad += got[i] != want[i];
    EXPECT_EQ(0, bad) << "pixels differ";
}

// Smooth random field plus noise: many ties and chains.
template <class D>
void makeField(std::mt19937& rng, int w, int h, int amplitude, std::vector<D>& dx, std::vector<D>& dy) {
    dx.assign(std::size_t(w) * h, D(0));
    dy.assign(dx.size(), D(0));
    // Pixels are drawn independently. The standard leaves the distribution's algorithm open, so a
    // fixed seed repeats a field with the same library but not necessarily with another.
    std::uniform_int_distribution<int> v(-amplitude, amplitude), pick(0, 7);
    for (std::size_t i = 0; i < dx.size(); ++i) {
        const int kind = pick(rng);
        // One pixel in eight gets dx = 0 and another one in eight a dx cut to an eighth, which
        // favours steep directions: amplitude 300 then gives -37 to 37.
        dx[i] = D(kind == 0 ? 0 : v(rng) / (kind == 1 ? 8 : 1));
        // Kind 2 gives a purely horizontal gradient and kind 3 an exact diagonal. Kind 3 reads
        // dx[i], so dx has to be set first.
        dy[i] = D(kind == 2 ? 0 : kind == 3 ? int(dx[i]) : v(rng));
    }
}

}  // namespace

TEST(CannyDeriv, SizeQuery) {
    // 3 * 15 + 16 + 160 = 221, the narrow formula at its smallest size.
    EXPECT_EQ(221, querySize(1, 1));
    // (w + 2)(5h + 10) + 16w + 160 narrow, (w + 2)(9h + 18) + 16w + 160 wide.
    EXPECT_EQ(int32_t(int64_t(65534) * (5 * 3 + 10) + 16 * 65532 + 160), querySize(65532, 3));
    // One more column than the query above switches to the wide formula, at 4 more bytes per cell
    // of the framed image. The next query shows that the height alone triggers it too.
    EXPECT_EQ(int32_t(int64_t(65535) * (9 * 3 + 18) + 16 * 65533 + 160), querySize(65533, 3));
    EXPECT_EQ(int32_t(int64_t(5) * (9 * 65533 + 18) + 16 * 3 + 160), querySize(3, 65533));
    // Must survive the failing queries. 30000 x 30000 needs about 4.5e9 bytes, and for a width of
    // INT32_MAX even w + 2 overflows 32 bits.
    int32_t size = 77;
    EXPECT_EQ(ozkResultBadSize, ozkiCannyGetSize({30000, 30000}, &size));
    EXPECT_EQ(ozkResultBadSize, ozkiCannyGetSize({INT32_MAX, 1}, &size));
    EXPECT_EQ(77, size);
    expectChecks({{"null size", [] { return ozkiCannyGetSize({1, 1}, nullptr); }, ozkResultNullPointer},
                  {"zero width", [&] { return ozkiCannyGetSize({0, 1}, &size); }, ozkResultBadSize},
                  {"zero height", [&] { return ozkiCannyGetSize({1, 0}, &size); }, ozkResultBadSize}});
}

TEST(CannyDeriv, RandomFieldsMatchModel) {
    std::mt19937 rng(27);
    // Widths around 4, 8, 16 and 24 give full vector groups with and without leftover columns, and
    // the smallest images have no interior at all.
    const int widths[] = {1, 2, 3, 4, 5, 7, 8, 9, 11, 12, 15, 16, 17, 23, 24, 33};
    for (int h = 1; h <= 6; ++h)
        for (int w : widths) {
            std::vector<int16_t> sx, sy;
            makeField(rng, w, h, 300, sx, sy);
            // The offset is never 0 for these sizes, here or in the float run, so the small fields
            // have the guard in front of the buffer. The larger images below use the default of 0
            // and put it behind.
            expectModel(sx, sy, w, h, 60.0f, 250.0f, std::size_t(w + h) % 32);
            std::vector<float> fx, fy;
            makeField(rng, w, h, 300, fx, fy);
            // Scaling dx alone makes it fractional and turns the directions: a former diagonal now
            // has dy / dx = 1 / 0.37, about 2.7, which is steeper than 67.5 degrees.
            for (float& v : fx) v *= 0.37f;
            expectModel(fx, fy, w, h, 50.5f, 210.25f, std::size_t(w * h) % 29);
        }
    // Larger images: long chains through the trace.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{67, 41}, {128, 9}, {5, 90}}) {
        std::vector<int16_t> sx, sy;
        makeField(rng, w, h, 200, sx, sy);
        // A low threshold far below the amplitude admits most pixels while few exceed 300, so
        // edges grow from few seeds along weak candidates.
        expectModel(sx, sy, w, h, 20.0f, 300.0f);
        // The float planes hold the same numbers, so the second export meets the same ties.
        std::vector<float> fx(sx.begin(), sx.end()), fy(sy.begin(), sy.end());
        expectModel(fx, fy, w, h, 20.0f, 300.0f);
    }
}

// Structured derivatives: rings of a radial gradient give every direction and many exact ties.
TEST(CannyDeriv, RadialAndRealDerivativesMatchModel) {
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{31, 29}, {40, 4}, {64, 64}}) {
        std::vector<int16_t> sx(std::size_t(w) * h), sy(sx.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The centre is off the middle vertically, which keeps the rows from mirroring
                // each other.
                const int u = x - w / 2, v = y - h / 3;
                // The factor is 0 wherever u * u + v * v is a multiple of 5, as at (1, 2), which
                // cuts the field into rings. The largest value here is 42 * 7 * 4 = 1176, well
                // within 16 bits.
                sx[std::size_t(y) * w + x] = int16_t(u * 7 * ((u * u + v * v) % 5));
                sy[std::size_t(y) * w + x] = int16_t(v * 7 * ((u * u + v * v) % 5));
            }
        expectModel(sx, sy, w, h, 10.0f, 100.0f);
        std::vector<float> fx(sx.begin(), sx.end()), fy(sy.begin(), sy.end());
        expectModel(fx, fy, w, h, 10.0f, 100.0f);
    }
    const NetpbmImage img = readNetpbm(testDataPath("coins.pgm"));
    ASSERT_GT(img.width, 8);
    // The outermost pixels have no full 3x3 window, so the planes are two smaller each way and (x,
    // y) maps to image pixel (x + 1, y + 1).
    const int w = img.width - 2, h = img.height - 2;
    std::vector<int16_t> sx(std::size_t(w) * h), sy(sx.size());
    auto P = [&](int x, int y) { return int(img.pixels[std::size_t(y) * img.width + x]); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int X = x + 1, Y = y + 1;
            // The weights add up to 4 on each side, so the result stays within 4 * 255 = 1020 and
            // fits the 16-bit type.
            sx[std::size_t(y) * w + x] = int16_t(P(X + 1, Y - 1) + 2 * P(X + 1, Y) + P(X + 1, Y + 1) - P(X - 1, Y - 1) -
                                                 2 * P(X - 1, Y) - P(X - 1, Y + 1));
            sy[std::size_t(y) * w + x] = int16_t(P(X - 1, Y + 1) + 2 * P(X, Y + 1) + P(X + 1, Y + 1) - P(X - 1, Y - 1) -
                                                 2 * P(X, Y - 1) - P(X + 1, Y - 1));
        }
    expectModel(sx, sy, w, h, 80.0f, 200.0f);
    std::vector<float> fx(sx.begin(), sx.end()), fy(sy.begin(), sy.end());
    // 1.0625 is 17 / 16, so the products are exact in float but no longer all whole numbers.
    for (float& v : fx) v *= 1.0625f;
    expectModel(fx, fy, w, h, 80.0f, 200.0f);
}

// The 16s split: |dx| = |dy| = 32768 saturates only in the eight-wide kernel columns, and direction
// pairs on which the single- and double-precision bounds disagree are classified by column.
TEST(CannyDeriv, SixteenBitColumnSplit) {
    // Pairs (ax, ay) where the two bound forms classify differently.
    std::vector<std::pair<int, int>> pairs;
    // Searches for pairs right at the two direction bounds, where rounding can tip the class. The
    // limit of 32767 keeps both parts, with either sign, inside the 16-bit type.
    for (int ax = 1; ax <= 32767 && pairs.size() < 12; ++ax) {
        const float a = float(ax);
        for (int ay : {int(std::floor(a * canny::kTan67)), int(std::ceil(a * canny::kTan22))})
            if (ay <= 32767 && canny::directionClass(a, float(ay), false, false) !=
                                   canny::directionClass(a, float(ay), false, true))
                pairs.push_back({ax, ay});
    }
    // Without a pair the comparison would prove nothing, and the modulo by pairs.size() below
    // would divide by zero.
    ASSERT_FALSE(pairs.empty());
    for (int h : {1, 2, 3, 5}) {
        for (int w : {6, 9, 13, 16}) {
            std::vector<int16_t> dx(std::size_t(w) * h, 0), dy(dx.size(), 0);
            for (std::size_t i = 0; i < dx.size(); ++i) {
                const auto& p = pairs[i % pairs.size()];
                // Isolated peaks on a chequer so each pixel is judged by its own class.
                if ((i + i / w) % 2) continue;
                // dx is negative where i is a multiple of 3 and dy where it is a multiple of 5, so
                // both diagonal classes occur.
                dx[i] = int16_t((i % 3) ? p.first : -p.first);
                dy[i] = int16_t((i % 5) ? p.second : -p.second);
            }
            // The magnitude of -32768 does not fit a signed 16-bit value. Placing it first and
            // last puts it in different column kinds for widths such as 9, where column 0 is in a
            // group of eight and column 8 is left over.
            dx[0] = dy[0] = -32768;
            dx[dx.size() - 1] = dy[dy.size() - 1] = -32768;
            // The high threshold truncates to 65535. An exact sum of 65536 is above it and strong,
            // while a sum saturated at 65535 is not, so the two column kinds give different edges.
            expectModel(dx, dy, w, h, 0.0f, 65535.5f);
            expectModel(dx, dy, w, h, 1000.0f, 30000.0f);
        }
    }
}

TEST(CannyDeriv, ThresholdsAndTies) {
    // low = high: 32f equality passes the low test but is not strong; 16s equality passes neither.
    const std::vector<float> fx = {0, 10, 0}, fy = {0, 0, 0};
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 0}), runDeriv(fx, fy, 3, 1, 10.0f, 10.0f));
    // The same peak with thresholds just below 10 is admitted and strong, so the empty result
    // above comes from the equality alone.
    EXPECT_EQ((std::vector<uint8_t>{0, 255, 0}), runDeriv(fx, fy, 3, 1, 9.0f, 9.99f));
    const std::vector<int16_t> sx = {0, 11, 0, 0, 10, 0}, sy(6, 0);
    // 16s thresholds truncate: 10.7 admits 11, not 10.
    EXPECT_EQ((std::vector<uint8_t>{0, 255, 0, 0, 0, 0}), runDeriv(sx, sy, 6, 1, 10.7f, 10.7f));
    // The largest 16s magnitude is 32768 + 32768 = 65536, which does not exceed this high
    // threshold, so no pixel can be strong.
    EXPECT_EQ((std::vector<uint8_t>(6, 0)), runDeriv(sx, sy, 6, 1, 0.0f, 65536.0f));
    // A horizontal run of equal magnitudes keeps its leftmost pixel; a vertical run its topmost.
    const std::vector<int16_t> rx = {0, 50, 50, 50, 0}, ry(5, 0);
    EXPECT_EQ((std::vector<uint8_t>{0, 255, 0, 0, 0}), runDeriv(rx, ry, 5, 1, 1.0f, 2.0f));
    const std::vector<float> vx(4, 0.0f), vy = {0, 5, 5, 0};
    EXPECT_EQ((std::vector<uint8_t>{0, 255, 0, 0}), runDeriv(vx, vy, 1, 4, 1.0f, 2.0f));
    // A 1 x 1 ROI is an edge exactly when strong.
    EXPECT_EQ((std::vector<uint8_t>{255}), runDeriv(std::vector<int16_t>{-3}, std::vector<int16_t>{4}, 1, 1, 6.0f, 6.5f));
    // The magnitude is |-3| + |4| = 7. It exceeds 6.5, truncated to 6, in the check above, but not
    // 7 here.
    EXPECT_EQ((std::vector<uint8_t>{0}), runDeriv(std::vector<int16_t>{-3}, std::vector<int16_t>{4}, 1, 1, 6.0f, 7.0f));
}

// Not-a-number thresholds pass the checks; a NaN low threshold admits no magnitude and a NaN high
// threshold makes no pixel strong, so the edge image is all 0.
TEST(CannyDeriv, NanThresholdsGiveNoEdges) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::mt19937 rng(5);
    std::vector<int16_t> sx, sy;
    makeField(rng, 20, 6, 300, sx, sy);
    std::vector<float> fx(sx.begin(), sx.end()), fy(sy.begin(), sy.end());
    const std::vector<uint8_t> none(120, 0);
    // The 16s export truncates its thresholds, and C++ leaves converting NaN to an integer
    // undefined, so the integer path needs this test as much as the float one.
    for (const auto& [lo, hi] : std::vector<std::pair<float, float>>{{nan, 100.0f}, {10.0f, nan}, {nan, nan}}) {
        EXPECT_EQ(none, runDeriv(sx, sy, 20, 6, lo, hi));
        EXPECT_EQ(none, runDeriv(fx, fy, 20, 6, lo, hi));
    }
}

// Wide stack entries from 65533 columns or rows on.
TEST(CannyDeriv, WideEntriesMatchModel) {
    // 65532 is the largest side that still uses narrow entries, so the last size checks the other
    // side of the switch.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{65533, 2}, {2, 65533}, {65532, 1}}) {
        std::vector<int16_t> sx(std::size_t(w) * h, 0), sy(sx.size(), 0);
        // Braces are needed: with parentheses this line would declare a function taking a
        // parameter named w.
        std::mt19937 rng{uint32_t(w)};
        std::uniform_int_distribution<int> v(-100, 100);
        // Steps by a varying gap, touching indices 0, 1, 3, 7, 15, 18, 24 and so on, so that most
        // of the long plane stays 0 and the edges are scattered along its whole length.
        for (std::size_t i = 0; i < sx.size(); i += 1 + i % 13) sx[i] = int16_t(v(rng)), sy[i] = int16_t(v(rng));
        expectModel(sx, sy, w, h, 20.0f, 60.0f);
        std::vector<float> fx(sx.begin(), sx.end()), fy(sy.begin(), sy.end());
        expectModel(fx, fy, w, h, 20.0f, 60.0f);
    }
}

TEST(CannyDeriv, CheckOrder) {
    int16_t s[64] = {};
    float f[64] = {};
    uint8_t d[64] = {}, buf[512] = {};
    // One row takes 8 bytes in 16s, 16 in float and 4 in the destination; the step cases below are
    // built around these numbers. The size query gives 344 bytes for this ROI, within the 512 of
    // buf.
    const OzkRoiSize r{4, 2};
    auto s16 = [&](const int16_t* x, int xs, const int16_t* y, int ys, uint8_t* o, int os, OzkRoiSize roi, float lo,
                   float hi, uint8_t* b) { return ozkiCanny_16s8u_C1R(x, xs, y, ys, o, os, roi, lo, hi, b); };
    auto f32 = [&](const float* x, int xs, const float* y, int ys, uint8_t* o, int os, OzkRoiSize roi, float lo,
                   float hi, uint8_t* b) { return ozkiCanny_32f8u_C1R(x, xs, y, ys, o, os, roi, lo, hi, b); };
    // The rows with two faults fix the order: null pointers, size, steps that are too short, steps
    // that are not a multiple of the element size, then thresholds. A step of 7 is both short and
    // odd and reports the first, while 9 is long enough and reports the second.
    expectChecks({
        {"null dx before bad size", [&] { return s16(nullptr, 8, s, 8, d, 4, {0, 0}, 1, 2, buf); }, ozkResultNullPointer},
        {"null dy", [&] { return s16(s, 8, nullptr, 8, d, 4, r, 1, 2, buf); }, ozkResultNullPointer},
        {"null dst", [&] { return f32(f, 16, f, 16, nullptr, 4, r, 1, 2, buf); }, ozkResultNullPointer},
        {"null buffer", [&] { return f32(f, 16, f, 16, d, 4, r, 1, 2, nullptr); }, ozkResultNullPointer},
        {"zero height before step", [&] { return s16(s, 0, s, 0, d, 0, {4, 0}, 1, 2, buf); }, ozkResultBadSize},
        {"dx step one short", [&] { return s16(s, 7, s, 8, d, 4, r, 1, 2, buf); }, ozkResultBadStep},
        {"dst step one short", [&] { return f32(f, 16, f, 16, d, 3, r, 1, 2, buf); }, ozkResultBadStep},
        {"odd 16s step", [&] { return s16(s, 9, s, 8, d, 4, r, 1, 2, buf); }, ozkResultStepNotMultiple},
        {"32f step not x4 before bad threshold", [&] { return f32(f, 16, f, 18, d, 4, r, -1, 2, buf); },
         ozkResultStepNotMultiple},
        {"odd dst step is fine", [&] { return s16(s, 8, s, 8, d, 5, r, 1, 2, buf); }, ozkResultNoError},
        {"exact steps", [&] { return f32(f, 16, f, 16, d, 4, r, 1, 2, buf); }, ozkResultNoError},
        {"negative low", [&] { return s16(s, 8, s, 8, d, 4, r, -0.5f, 2, buf); }, ozkResultBadArgument},
        {"low above high", [&] { return f32(f, 16, f, 16, d, 4, r, 3, 2, buf); }, ozkResultBadArgument},
    });
}
