// Standard Hough lines: bin counts at the angle and rho-step limits, votes, peaks and list order
// against a full-accumulator model (coarse and fine steps, guarded buffers at every start
// alignment), the +33 warning, the region window, the size query and the check order, and the
// peer on a real image's edges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "hough_model.h"
#include "ozkcv.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/netpbm.h"

#ifdef OZK_HAVE_PEER
#include <opencv2/imgproc.hpp>
#endif

using namespace ozktest;

namespace {

// What one call produced: the result code and the line list cut to the count the call reported.
struct LineRun {
    std::vector<OzkPolarLine> lines;
    OzkResult result;
};

// The size starts at -1 so that a query which reports success without writing it does not pass for
// a plausible size.
int32_t sizeFor(int w, int h, float dr, float dt, int maxLines) {
    int32_t size = -1;
    EXPECT_EQ(ozkResultNoError, ozkiHoughLineGetSize_8u_C1R({w, h}, dr, dt, maxLines, &size));
    return size;
}

// The export on img (rows padded by 3 bytes), buffer of exactly the queried size with a no-access
// page after it; the Region form when a window is given.
LineRun runHough(const std::vector<uint8_t>& img, int w, int h, float dr, float dt, int threshold, int maxLines,
             OzkPolarLine* window = nullptr) {
    // The step differs from the width, so code that took one for the other would read the wrong
    // pixels. The three padding bytes stay 0 and can't pass for edges.
    const int step = w + 3;
    std::vector<uint8_t> src(std::size_t(step) * h, 0);
    for (int y = 0; y < h; ++y) std::memcpy(&src[std::size_t(y) * step], &img[std::size_t(y) * w], std::size_t(w));
    const int32_t size = sizeFor(w, h, dr, dt, maxLines);
    GuardedBuffer buf(std::size_t(size), Guard::After);
    // One record more than maxLines is allocated and filled with -1; the check after the call
    // reads that last record to detect a write past the limit.
    std::vector<OzkPolarLine> lines(std::size_t(maxLines) + 1, OzkPolarLine{-1.0f, -1.0f});
    int32_t count = -1;
    LineRun run;
    // The two forms take their arguments in a different order: the Region form has the line array,
    // window and limit before the steps and threshold.
    run.result = window ? ozkiHoughLine_Region_8u32f_C1R(src.data(), step, {w, h}, lines.data(), window, maxLines,
                                                         &count, dr, dt, threshold, buf.data())
                        : ozkiHoughLine_8u32f_C1R(src.data(), step, {w, h}, dr, dt, threshold, lines.data(), maxLines,
                                                  &count, buf.data());
    EXPECT_EQ(-1.0f, lines[std::size_t(maxLines)].rho) << "wrote past maxLineCount";
    // A count still at -1 becomes an empty list; converted directly to size_t it would ask for a
    // huge vector.
    lines.resize(std::size_t(count < 0 ? 0 : count));
    run.lines = lines;
    return run;
}

// The buffer starting `offset` bytes into a page after a no-access page, canaries in the slack.
LineRun runHoughAt(const std::vector<uint8_t>& img, int w, int h, float dr, float dt, int threshold, int maxLines,
               std::size_t offset) {
    const int32_t size = sizeFor(w, h, dr, dt, maxLines);
    GuardedBuffer buf(std::size_t(size), Guard::Before, offset);
    std::vector<OzkPolarLine> lines{std::size_t(maxLines), OzkPolarLine{}};
    int32_t count = -1;
    LineRun run;
    // The canaries must be laid down before the call, since slackIntact afterwards compares
    // against them.
    buf.fillSlack();
    // The source is passed unpadded here, with the step equal to the width, which the padded runs
    // of runHough do not cover.
    run.result = ozkiHoughLine_8u32f_C1R(img.data(), w, {w, h}, dr, dt, threshold, lines.data(), maxLines, &count,
                                         buf.data());
    EXPECT_TRUE(buf.slackIntact());
    lines.resize(std::size_t(count < 0 ? 0 : count));
    run.lines = lines;
    return run;
}

// Builds a test image from scattered noise pixels and straight lines. Noise values run from 1 to
// 255, so an edge is any nonzero pixel, not just 255; positions may repeat, so noise is an upper
// bound on the scattered pixels.
std::vector<uint8_t> randomEdges(std::mt19937& rng, int w, int h, int lines, int noise) {
    std::vector<uint8_t> img(std::size_t(w) * h, 0);
    for (int i = 0; i < noise; ++i) img[rng() % img.size()] = uint8_t(1 + rng() % 255);
    for (int l = 0; l < lines; ++l) {
        // Directions cover half a turn in 3600 steps, 0.05 degrees apart.
        const double a = double(rng() % 3600) / 3600.0 * M_PI;
        const double x0 = rng() % w, y0 = rng() % h;
        // Half-pixel steps out to w + h pixels on both sides of the start point reach past the
        // image wherever the line starts, so it crosses the whole image; the bounds test below
        // drops what lies outside.
        for (int t = -2 * (w + h); t <= 2 * (w + h); ++t) {
            const int x = int(std::lround(x0 + t * 0.5 * std::cos(a))), y = int(std::lround(y0 + t * 0.5 * std::sin(a)));
            if (x >= 0 && x < w && y >= 0 && y < h) img[std::size_t(y) * w + x] = 255;
        }
    }
    return img;
}

::testing::AssertionResult sameLines(const std::vector<OzkPolarLine>& want, const std::vector<OzkPolarLine>& got) {
    // The sizes are compared first because the loop indexes both lists by the length of the first.
    if (want.size() != got.size())
        return ::testing::AssertionFailure() << "model " << want.size() << " lines, export " << got.size();
    // The comparison is by position and by bit pattern, so the order of the lines counts and 0.0
    // differs from -0.0.
    for (std::size_t i = 0; i < want.size(); ++i)
        if (bitsOf(want[i].rho) != bitsOf(got[i].rho) || bitsOf(want[i].theta) != bitsOf(got[i].theta))
            return ::testing::AssertionFailure() << "line " << i << ": model (" << want[i].rho << ", " << want[i].theta
                                                 << "), export (" << got[i].rho << ", " << got[i].theta << ")";
    return ::testing::AssertionSuccess();
}

TEST(HoughLine, MatchesModel) {
    std::mt19937 rng(21);
    struct Steps {
        float dr, dt;
    };
    // These angle steps give very different numbers of angles. One degree gives int(3.14159 /
    // 0.0174533) = 179 steps and so 180 angles, 0.3 gives 11, and 1.5707951 lies just above half
    // of 3.14159 and gives only two.
    const Steps steps[] = {{1.0f, float(M_PI / 180)}, {0.7f, 0.05f}, {3.0f, 0.3f}, {1.0f, 1.5707951f}};
    for (int trial = 0; trial < 24; ++trial) {
        const int w = 5 + int(rng() % 60), h = 3 + int(rng() % 40);
        auto img = randomEdges(rng, w, h, 1 + trial % 4, int(rng() % 40));
        if (trial == 0) img.assign(img.size(), 9);  // every pixel: the edge lists at their largest
        for (const Steps& s : steps) {
            // Besides the listed step, rho steps tied to the image size give very few bins. With s
            // = w + h, the count int((2s + 1) / dr) is 2 for s, 3 for s / 1.5 and 14 for s / 7.
            for (float dr : {s.dr, float(w + h), float(w + h) / 1.5f, float(w + h) / 7.0f}) {
                const int threshold = 1 + int(rng() % 8);
                // Every third trial allows only 1 to 4 lines, so that the cut of a longer list and
                // its warning are compared as well.
                const int maxLines = trial % 3 == 0 ? 1 + int(rng() % 4) : 500;
                SCOPED_TRACE(::testing::Message() << w << "x" << h << " dr " << dr << " dt " << s.dt << " threshold "
                                                  << threshold << " max " << maxLines);
                // The model sees the same image without padding; result code, order and values
                // must all match.
                const HoughModelResult want = houghLineModel(img, w, h, dr, s.dt, threshold, maxLines);
                const LineRun got = runHough(img, w, h, dr, s.dt, threshold, maxLines);
                EXPECT_EQ(want.result, got.result);
                EXPECT_TRUE(sameLines(want.lines, got.lines));
            }
        }
    }
}

TEST(HoughLine, BufferAtEveryAlignment) {
    std::mt19937 rng(4);
    const auto img = randomEdges(rng, 23, 17, 3, 30);
    const HoughModelResult want = houghLineModel(img, 23, 17, 1.0f, 0.1f, 3, 40);
    // Offsets 0 to 31 take the buffer start through every position modulo 32. The expected list is
    // computed once, because alignment must not change the result.
    for (std::size_t off = 0; off < 32; ++off) {
        const LineRun got = runHoughAt(img, 23, 17, 1.0f, 0.1f, 3, 40, off);
        EXPECT_EQ(want.result, got.result) << off;
        EXPECT_TRUE(sameLines(want.lines, got.lines)) << off;
    }
}

TEST(HoughLine, RoundingModeOfTheCaller) {
    // Votes round with the caller's mode; the model does the same in each mode.
    std::mt19937 rng(6);
    const auto img = randomEdges(rng, 41, 29, 3, 20);
    for (unsigned csr : {kMxcsrNearest, kMxcsrDown, kMxcsrUp, kMxcsrTowardZero}) {
        // The model must run inside this scope too, since it rounds its votes with the mode
        // currently set.
        MxcsrScope scope(csr);
        const HoughModelResult want = houghLineModel(img, 41, 29, 0.5f, 0.02f, 4, 300);
        const LineRun got = runHough(img, 41, 29, 0.5f, 0.02f, 4, 300);
        EXPECT_TRUE(sameLines(want.lines, got.lines)) << std::hex << csr;
        // Arithmetic sets the sticky exception flags, so they are masked out; the remaining
        // control bits must be as they were before the call.
        EXPECT_EQ(csr, _mm_getcsr() & ~kMxcsrFlagBits);
    }
}

TEST(HoughLine, AngleAndStepLimits) {
    std::vector<uint8_t> img(20 * 10, 0);
    // Ten pixels in one column put 10 votes into a single cell at angle 0, and the value 1 is
    // enough to count as an edge.
    for (int y = 0; y < 10; ++y) img[std::size_t(y) * 20 + 5] = 1;  // the column x = 5
    // 3.1415899 gives angles 0 and 3.1415899: the column is seen at both, with rho 5 and -5.
    LineRun r = runHough(img, 20, 10, 1.0f, 3.1415899f, 5, 10);
    EXPECT_EQ(ozkResultNoError, r.result);
    ASSERT_EQ(2u, r.lines.size());
    // The size gives 61 bins with offset 30. At angle 0 the vote is (5 * 1024 + 512) >> 10 = 5; at
    // the second angle the cosine truncates to -1023, and (-5115 + 512) >> 10 = -5.
    EXPECT_EQ(5.0f, r.lines[0].rho);
    EXPECT_EQ(0.0f, r.lines[0].theta);
    EXPECT_EQ(-5.0f, r.lines[1].rho);
    EXPECT_EQ(3.1415899f, r.lines[1].theta);
    // maxLineCount 1 keeps the first of two equal peaks and warns.
    r = runHough(img, 20, 10, 1.0f, 3.1415899f, 5, 1);
    EXPECT_EQ(ozkResultTooManyResults, r.result);
    ASSERT_EQ(1u, r.lines.size());
    EXPECT_EQ(0.0f, r.lines[0].theta);
    // A cell with exactly threshold votes is not a peak.
    EXPECT_TRUE(runHough(img, 20, 10, 1.0f, 3.1415899f, 10, 10).lines.empty());
    // The same ten votes do exceed a threshold of 9, at both angles.
    EXPECT_EQ(2u, runHough(img, 20, 10, 1.0f, 3.1415899f, 9, 10).lines.size());
    // 3.14159 / 2 in single precision gives n = 1: two angles, the second at 1.5707951.
    r = runHough(img, 20, 10, 1.0f, 1.5707951f, 1, 10);
    for (const OzkPolarLine& l : r.lines) EXPECT_TRUE(l.theta == 0.0f || l.theta == 1.5707951f) << l.theta;
    // No edge pixel: no line, result 0.
    std::vector<uint8_t> empty(200, 0);
    r = runHough(empty, 20, 10, 1.0f, 0.01f, 1, 10);
    EXPECT_EQ(ozkResultNoError, r.result);
    EXPECT_TRUE(r.lines.empty());
    // deltaRho = width + height: two bins, offset 0, accepted.
    r = runHough(img, 20, 10, 30.0f, 0.5f, 1, 10);
    // int(61 / 30) = 2 bins and (2 - 1) / 2 = 0 for the offset, so the reported rho values are
    // small multiples of 30.
    EXPECT_EQ(ozkResultNoError, r.result);
    for (const OzkPolarLine& l : r.lines) EXPECT_TRUE(l.rho == 0.0f || l.rho == 30.0f || l.rho == -30.0f) << l.rho;

    // Bin counts of the size query: 2 (w + h) + 1 = 61 bins, 180 angles.
    int32_t size = 0;
    ASSERT_EQ(ozkResultNoError, ozkiHoughLineGetSize_8u_C1R({20, 10}, 1.0f, float(M_PI / 180), 7, &size));
    // 179 is the index of the last angle and 7 the line limit. The terms add up as 976 + 112 +
    // 1280 + 1432 + 264 + 32 = 4096 bytes.
    EXPECT_EQ(16 * 61 + 16 * 7 + (4 * 20 + 48) * 10 + 8 * 179 + 264 + 32, size);
    // The size query accepts this angle step, which leaves only angle 0, whereas the working call
    // refuses the same value in the table below. int(61 / 3.1415901) gives the 19 bins.
    ASSERT_EQ(ozkResultNoError, ozkiHoughLineGetSize_8u_C1R({20, 10}, 3.1415901f, 3.1415901f, 1, &size));
    EXPECT_EQ(16 * 19 + 16 + (4 * 20 + 48) * 10 + 264 + 32, size);  // n = 0

    std::vector<uint8_t> buf(100000);
    OzkPolarLine lines[4];
    int32_t count = 0;
    const uint8_t* s = img.data();
    auto call = [&](const uint8_t* src, int32_t step, OzkRoiSize roi, float dr, float dt, int thr, OzkPolarLine* l,
                    int max, int32_t* c, uint8_t* b) {
        // The closure copies its arguments, because it runs later, inside expectChecks; the
        // pointers it holds lead to locals of this test, which are still alive then.
        return [=] { return ozkiHoughLine_8u32f_C1R(src, step, roi, dr, dt, thr, l, max, c, b); };
    };
    // Several rows carry more than one bad argument and so fix the order: a zero step wins over
    // zero width, and zero width or a zero line limit wins over zero steps and threshold. With
    // deltaRho 1e-6 one pixel step is about 1.02e9 in 10-bit fixed point, so x = 19 is far beyond
    // 32 bits.
    expectChecks({
        {"null source", call(nullptr, 20, {20, 10}, 1, 0.1f, 1, lines, 4, &count, buf.data()), ozkResultNullPointer},
        {"null buffer", call(s, 20, {20, 10}, 1, 0.1f, 1, lines, 4, &count, nullptr), ozkResultNullPointer},
        {"step before size", call(s, 0, {0, 10}, 1, 0.1f, 1, lines, 4, &count, buf.data()), ozkResultBadStep},
        {"step below the width", call(s, 19, {20, 1}, 1, 0.1f, 1, lines, 4, &count, buf.data()), ozkResultBadStep},
        {"step of the width", call(s, 20, {20, 1}, 1, 0.1f, 1, lines, 4, &count, buf.data()), ozkResultNoError},
        {"zero width", call(s, 20, {0, 10}, 0, 0, 0, lines, 4, &count, buf.data()), ozkResultBadSize},
        {"maxLineCount 0", call(s, 20, {20, 10}, 0, 0, 0, lines, 0, &count, buf.data()), ozkResultBadSize},
        {"deltaRho 0", call(s, 20, {20, 10}, 0, 0.1f, 1, lines, 4, &count, buf.data()), ozkResultBadArgument},
        {"deltaRho NaN", call(s, 20, {20, 10}, NAN, 0.1f, 1, lines, 4, &count, buf.data()), ozkResultBadArgument},
        {"deltaRho above w + h", call(s, 20, {20, 10}, 30.001f, 0.1f, 1, lines, 4, &count, buf.data()),
         ozkResultBadArgument},
        {"deltaTheta 3.1415901", call(s, 20, {20, 10}, 1, 3.1415901f, 1, lines, 4, &count, buf.data()),
         ozkResultBadArgument},
        {"deltaTheta 0", call(s, 20, {20, 10}, 1, 0, 1, lines, 4, &count, buf.data()), ozkResultBadArgument},
        {"threshold 0", call(s, 20, {20, 10}, 1, 0.1f, 0, lines, 4, &count, buf.data()), ozkResultBadArgument},
        {"votes beyond 32 bits", call(s, 20, {20, 10}, 1e-6f, 0.1f, 1, lines, 4, &count, buf.data()),
         ozkResultBadArgument},
        {"angle count beyond 32 bits", call(s, 20, {20, 10}, 1, 1e-12f, 1, lines, 4, &count, buf.data()),
         ozkResultBadArgument},
    });
}

TEST(HoughLine, SizeQuery) {
    int32_t size = 12345;
    // Everything except the line limit is bad here, and the missing output pointer must be
    // reported first.
    EXPECT_EQ(ozkResultNullPointer, ozkiHoughLineGetSize_8u_C1R({0, 0}, 0, 0, 1, nullptr));
    EXPECT_EQ(ozkResultBadSize, ozkiHoughLineGetSize_8u_C1R({0, 5}, 1, 1, 1, &size));
    EXPECT_EQ(ozkResultBadArgument, ozkiHoughLineGetSize_8u_C1R({5, 5}, 0, 1, 1, &size));
    EXPECT_EQ(ozkResultBadArgument, ozkiHoughLineGetSize_8u_C1R({5, 5}, 1, -1, 1, &size));
    EXPECT_EQ(ozkResultBadArgument, ozkiHoughLineGetSize_8u_C1R({5, 5}, 1, 1e-12f, 1, &size));
    // Any positive deltaRho that leaves a rho bin: 2 (w + h) + 1 = 17 for a 4 x 4 ROI gives one bin;
    // a larger one leaves none and is refused, as by the working functions.
    EXPECT_EQ(ozkResultNoError, ozkiHoughLineGetSize_8u_C1R({4, 4}, 17.0f, 1, 1, &size));
    // The marker is set again because the accepted query just above wrote a real size; the refused
    // ones that follow must leave it alone.
    size = 12345;
    EXPECT_EQ(ozkResultBadArgument, ozkiHoughLineGetSize_8u_C1R({4, 4}, 100.0f, 1, 1, &size));
    // 17 / 17.5 is below 1 and truncates to no bin at all, so this step lies just past the largest
    // accepted one.
    EXPECT_EQ(ozkResultBadArgument, ozkiHoughLineGetSize_8u_C1R({4, 4}, 17.5f, 1, 1, &size));
    EXPECT_EQ(ozkResultBadArgument, ozkiHoughLineGetSize_8u_C1R({5, 5}, 1000.0f, 1, 1, &size));
    EXPECT_EQ(12345, size);
    // A size beyond 32 bits is refused, never wrapped.
    size = 12345;
    // 46341 squared is 2147488281, just above the largest 32-bit signed value, and the size needs
    // several bytes per pixel.
    EXPECT_EQ(ozkResultBadSize, ozkiHoughLineGetSize_8u_C1R({46341, 46341}, 1, 0.01f, 1, &size));
    // Here the image is small and the line limit alone, at 16 bytes per line, goes beyond 32 bits.
    EXPECT_EQ(ozkResultBadSize, ozkiHoughLineGetSize_8u_C1R({100, 100}, 1, 0.01f, INT32_MAX, &size));
    EXPECT_EQ(ozkResultBadArgument, ozkiHoughLineGetSize_8u_C1R({100, 100}, 1e-7f, 0.01f, 1, &size));  // 4e9 bins
    EXPECT_EQ(12345, size);
}

TEST(HoughLine, Region) {
    std::mt19937 rng(13);
    for (int trial = 0; trial < 16; ++trial) {
        const int w = 10 + int(rng() % 50), h = 10 + int(rng() % 30);
        const auto img = randomEdges(rng, w, h, 3, 30);
        const float dr = trial % 2 ? 1.0f : 2.5f, dt = trial % 3 ? 0.02f : 0.2f;
        // The low corner has rho from -39 to 0 and theta below 1, the high corner rho from 0 to 39
        // and theta from 1 to 3.49. The window is therefore never inverted, but its upper angle
        // can lie past 3.14159 and need clamping.
        OzkPolarLine win[2] = {{-float(rng() % 40), float(rng() % 100) * 0.01f},
                               {float(rng() % 40), 1.0f + float(rng() % 250) * 0.01f}};
        // The first trial puts both angles outside the range, so both ends are certain to be
        // clamped.
        if (trial == 0) win[0].theta = -1.0f, win[1].theta = 4.0f;
        OzkPolarLine clamped[2] = {win[0], win[1]};
        // The upper limit is applied in double and then rounded to float, which turns 3.14159 into
        // 3.1415901, the value expected below for the first trial.
        for (OzkPolarLine& c : clamped) c.theta = std::max(0.0f, float(std::min(double(c.theta), 3.14159)));
        const HoughModelResult want = houghLineModel(img, w, h, dr, dt, 3, 50, clamped);
        const LineRun got = runHough(img, w, h, dr, dt, 3, 50, win);
        EXPECT_EQ(want.result, got.result) << trial;
        EXPECT_TRUE(sameLines(want.lines, got.lines)) << trial;
        // The call writes the clamped angles back into the caller's window, so win is compared
        // after the run.
        EXPECT_EQ(clamped[0].theta, win[0].theta);
        EXPECT_EQ(clamped[1].theta, win[1].theta);
        if (trial == 0) {
            EXPECT_EQ(0.0f, win[0].theta);
            EXPECT_EQ(3.1415901f, win[1].theta);
        }
    }
    // An empty window: -7, count 0, the records unchanged.
    std::vector<uint8_t> img(100, 1), buf(100000);
    OzkPolarLine lines[4];
    int32_t count = 9;
    // The first window has its angles in the wrong order and the second its rho values; either one
    // alone makes the range empty.
    for (const OzkPolarLine* bad : {(const OzkPolarLine[2]){{0, 1}, {5, 0.5f}}, (const OzkPolarLine[2]){{5, 0}, {4, 1}}}) {
        OzkPolarLine win[2] = {bad[0], bad[1]};
        // Count is set to a nonzero value before each call, so the 0 checked below must have been
        // written by it.
        count = 9;
        EXPECT_EQ(ozkResultEmptyRange,
                  ozkiHoughLine_Region_8u32f_C1R(img.data(), 10, {10, 10}, lines, win, 4, &count, 1, 0.1f, 1, buf.data()));
        EXPECT_EQ(0, count);
        EXPECT_EQ(bad[0].theta, win[0].theta);
    }
    EXPECT_EQ(ozkResultNullPointer,
              ozkiHoughLine_Region_8u32f_C1R(img.data(), 10, {10, 10}, lines, nullptr, 4, &count, 1, 0.1f, 1, buf.data()));
}

#ifdef OZK_HAVE_PEER
// The peer's lines on the Canny edges of a real image: its votes round x cos + y sin in floating
// point where these take a 10-bit fixed point, so a few cells differ by a vote; the strongest
// lines should nearly all be shared.
TEST(HoughLine, AgreesWithPeerOnRealEdges) {
    const NetpbmImage g = readNetpbm(testDataPath("motorcycle_left.pgm"));
    if (g.empty()) GTEST_SKIP() << "test image missing";
    // The matrix wraps the pixels of g without copying them, so g has to outlive it. The cast is
    // there because the constructor takes a non-const pointer; Canny only reads its input.
    const cv::Mat src(g.height, g.width, CV_8UC1, const_cast<uint8_t*>(g.pixels.data()));
    cv::Mat edges;
    cv::Canny(src, edges, 80.0, 200.0);
    std::vector<cv::Vec2f> peer;
    const int threshold = 120;
    cv::HoughLines(edges, peer, 1.0, CV_PI / 180, threshold);
    // Copying total() bytes in one piece relies on the rows being contiguous, which holds for a
    // matrix that Canny has allocated itself.
    std::vector<uint8_t> img(edges.data, edges.data + edges.total());
    // The limit is set high so that the list is not cut; a cut would show as a warning result and
    // fail the next check.
    const LineRun got = runHough(img, g.width, g.height, 1.0f, float(CV_PI / 180), threshold, 100000);
    ASSERT_EQ(ozkResultNoError, got.result);
    ASSERT_FALSE(got.lines.empty());
    // Lines as (rho, angle) bins; a line is shared when the other side has one within one bin.
    const double step = CV_PI / 180;
    std::set<std::pair<long, long>> peerBins;
    // The rho step is 1, so rounding rho gives its bin directly; theta is divided by the
    // one-degree step first.
    for (const cv::Vec2f& l : peer) peerBins.insert({std::lround(l[0]), std::lround(l[1] / step)});
    auto shared = [&](const OzkPolarLine& l) {
        for (long dr = -1; dr <= 1; ++dr)
            for (long dt = -1; dt <= 1; ++dt)
                if (peerBins.count({std::lround(l.rho) + dr, std::lround(l.theta / step) + dt})) return true;
        return false;
    };
    std::size_t all = 0, top = 0;
    // Lines come in order of falling votes, so the first 50 are the strongest.
    const std::size_t topCount = std::min<std::size_t>(50, got.lines.size());
    for (std::size_t i = 0; i < got.lines.size(); ++i) {
        const bool s = shared(got.lines[i]);
        all += s;
        if (i < topCount) top += s;
    }
    std::printf("peer HoughLines: %zu lines, ozk %zu; %zu of ozk's (and %zu of its strongest %zu) within one bin of a "
                "peer line\n",
                peer.size(), got.lines.size(), all, top, topCount);
    EXPECT_GE(double(all), 0.9 * double(got.lines.size()));
    EXPECT_GE(double(top), 0.9 * double(topCount));
    // The two list lengths may differ by a tenth of the peer's plus 5, so 200 peer lines allow a
    // difference of 25.
    EXPECT_NEAR(double(peer.size()), double(got.lines.size()), 0.1 * double(peer.size()) + 5);
}
#endif

}  // namespace
