// Canny edges of 8u images with derivatives computed by the library: the size query, the export
// against a per-pixel model of the border rule, stencils, codes and suppression, the check order,
// the trace's stack end, and the peer.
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

#ifdef OZK_HAVE_PEER
#include <opencv2/imgproc.hpp>
#endif

using namespace ozktest;

namespace {

// Checks the 8u Canny export by recomputing the edge image one pixel at a time and comparing
// bytes. A Case carries the arguments of one call; expectBorderModel hands the same Case and image
// to runBorder, which calls the export on guarded memory, and to borderModel, which derives
// gradients, magnitudes, direction codes, suppression and hysteresis from pixelModel. The scratch
// buffer has to be sized by borderSize for the same image size and mask before the export runs.
// Further tests pin the size formula, ties, the trace's stack limit and the order of argument
// checks, and compare with OpenCV where the peer is built.
struct Case {
    int filter, mask, border, norm;
    uint8_t value;
    float low, high;
};

// The per-pixel border rule, written from its definition.
int pixelModel(const GuardedImage<uint8_t>& img, int u, int v, int border, uint8_t value) {
    const int w = img.width(), h = img.height();
    const int nibble = border & 0xF;
    // A border of exactly 6 reads all four sides from memory. Once side bits are set they decide
    // instead: 0xA6 takes below (0x20) and right (0x80) from memory, and left and above are made
    // up.
    const bool all = nibble == 6 && (border & 0xF0) == 0;
    const bool memL = all || (border & 0x40), memR = all || (border & 0x80), memA = all || (border & 0x10),
               memB = all || (border & 0x20);
    // A coordinate is "built" when it lies outside on a side that is not in memory. The axes are
    // judged apart, which settles the corners: border 0x41 at (-1, -1) has left in memory but not
    // above, so v alone is clamped and the result is the padding pixel at (-1, 0).
    const bool uBuilt = (u < 0 && !memL) || (u >= w && !memR);
    const bool vBuilt = (v < 0 && !memA) || (v >= h && !memB);
    if (!uBuilt && !vBuilt) return img.at(u, v);
    // One built axis is enough to yield the constant, so border 0x40 at (-1, -1) gives value
    // although the left side is in memory.
    if (nibble != 1) return value;
    if (uBuilt) u = u < 0 ? 0 : w - 1;
    if (vBuilt) v = v < 0 ? 0 : h - 1;
    return img.at(u, v);
}

// Works in two passes, because suppression compares neighbouring magnitudes and therefore needs
// the whole plane filled first.
std::vector<uint8_t> borderModel(const GuardedImage<uint8_t>& img, const Case& c) {
    const int w = img.width(), h = img.height(), R = c.mask == 55 ? 2 : 1;
    const int nibble = c.border & 0xF;
    const bool all = nibble == 6 && (c.border & 0xF0) == 0;
    const bool topBuilt = !(all || (c.border & 0x10)), bottomBuilt = !(all || (c.border & 0x20));
    // Magnitudes start at 0 and stay there for pixels that fail the low threshold, so a rejected
    // neighbour competes as 0 in suppression.
    canny::MagPlane p{w, h, std::vector<double>(std::size_t(w) * h, 0.0)};
    std::vector<int> code(std::size_t(w) * h, 4);
    for (int y = 0; y < h; ++y) {
        // Rows whose kernel reaches past a built top or bottom are classified with the
        // single-column bound throughout. With mask 55, border 0 and h = 7 these are rows 0, 1, 5
        // and 6; with h = 3 they are all the rows.
        const bool edgeRow = (topBuilt && y < R) || (bottomBuilt && y >= h - R);
        for (int x = 0; x < w; ++x) {
            auto P = [&](int u, int v) { return pixelModel(img, u, v, c.border, c.value); };
            int dx = 0, dy = 0;
            if (R == 1) {
                // Filter 5 weights the three rows 3, 10, 3 and the other filter 1, 2, 1, so a step
                // of one grey level across the window gives 16 or 4.
                const int q0 = c.filter == 5 ? 3 : 1, q1 = c.filter == 5 ? 10 : 2;
                dx = q0 * (P(x + 1, y - 1) - P(x - 1, y - 1)) + q1 * (P(x + 1, y) - P(x - 1, y)) +
                     q0 * (P(x + 1, y + 1) - P(x - 1, y + 1));
                dy = q0 * (P(x - 1, y + 1) - P(x - 1, y - 1)) + q1 * (P(x, y + 1) - P(x, y - 1)) +
                     q0 * (P(x + 1, y + 1) - P(x + 1, y - 1));
            } else {
                // The 5x5 kernel smooths with 1, 4, 6, 4, 1 and differentiates with -1, -2, 0, 2,
                // 1. The same unit step gives 16 * (1 + 2) = 48.
                const int s[5] = {1, 4, 6, 4, 1};
                for (int i = -2; i <= 2; ++i) {
                    dx += s[i + 2] * ((P(x + 2, y + i) - P(x - 2, y + i)) + 2 * (P(x + 1, y + i) - P(x - 1, y + i)));
                    dy += s[i + 2] * ((P(x + i, y + 2) - P(x + i, y - 2)) + 2 * (P(x + i, y + 1) - P(x + i, y - 1)));
                }
            }
            const float ax = float(std::abs(dx)), ay = float(std::abs(dy));
            // The squares are summed in float and only the root is taken in double. The rounding
            // has to match the export's, since one unit in the last place can break or create a
            // tie.
            const float m = c.norm == 2 ? ax + ay : float(std::sqrt(double(ax * ax + ay * ay)));
            // Written as a negated comparison so that a NaN low threshold rejects the pixel too; m
            // <= c.low would let it through.
            if (!(m > c.low)) continue;
            const std::size_t i = std::size_t(y) * w + x;
            p.m[i] = m;
            // Full groups of eight columns use one form of the steep bound and the leftover
            // columns another. For w = 17 columns 0 to 15 are in groups and column 16 is not; for
            // w = 7 no column is.
            const bool block = !edgeRow && w >= 8 && x < (w / 8) * 8;
            // Both forms stand for the same bound, but they round differently in float, so a pixel
            // lying right on it can change class with its column.
            const float t3 = block ? canny::kTan67 * ax : (ax + ax) + canny::kTan22 * ax;
            // Code 3 is a mostly vertical gradient and 1 a mostly horizontal one; in between, 2
            // means dx and dy differ in sign and 4 that they agree.
            code[i] = ay > t3 ? 3 : ay < canny::kTan22 * ax ? 1 : ((dx < 0) != (dy < 0)) ? 2 : 4;
        }
    }
    std::vector<uint8_t> cand(std::size_t(w) * h, 0), strong(cand.size(), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            if (!canny::survives(p, x, y, code[i])) continue;
            cand[i] = 1;
            // Strictly greater, so a magnitude equal to the high threshold stays a weak candidate
            // and a NaN threshold makes nothing strong.
            strong[i] = p.m[i] > c.high;
        }
    return canny::hysteresis(cand, strong, w, h);
}

int32_t borderSize(int w, int h, int mask) {
    // Starts at a value no valid query returns, so a call that leaves the output alone does not
    // pass for a size. Filter 2 and border 1 are fixed here; runBorder uses the result for the
    // other filters and borders as well.
    int32_t size = -1;
    EXPECT_EQ(ozkResultNoError, ozkiCannyBorderGetSize({w, h}, 2, mask, 1, &size));
    return size;
}

std::vector<uint8_t> runBorder(GuardedImage<uint8_t>& img, const Case& c, std::size_t bufOffset = 0) {
    const int w = img.width(), h = img.height();
    GuardedImage<uint8_t> dst(w, h, 1, 3, 1, 1);
    // The pattern fills the surroundings of the ROI as well, which is what outsideUnchanged
    // compares against after the call.
    dst.fillAll([](int x, int y, int) { return uint8_t(x + 5 * y + 3); });
    // The buffer has exactly the queried size. Offset 0 puts the guard behind it to catch an
    // overrun; any other offset puts the guard in front and shifts the start, which also varies
    // the alignment.
    GuardedBuffer buf(std::size_t(borderSize(w, h, c.mask)), bufOffset == 0 ? Guard::After : Guard::Before, bufOffset);
    EXPECT_EQ(ozkResultNoError, ozkiCannyBorder_8u_C1R(img.roi(), img.step(), dst.roi(), dst.step(), {w, h}, c.filter,
                                                       c.mask, c.border, c.value, c.low, c.high, c.norm, buf.data()));
    EXPECT_TRUE(dst.outsideUnchanged());
    std::vector<uint8_t> out(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out[std::size_t(y) * w + x] = dst.at(x, y);
    return out;
}

void expectBorderModel(GuardedImage<uint8_t>& img, const Case& c, std::size_t bufOffset = 0) {
    SCOPED_TRACE(testing::Message() << img.width() << "x" << img.height() << " filter " << c.filter << " mask "
                                    << c.mask << " border 0x" << std::hex << c.border << std::dec << " norm "
                                    << c.norm);
    const std::vector<uint8_t> got = runBorder(img, c, bufOffset), want = borderModel(img, c);
    // Mismatches are counted so that a broken case reports one failure instead of one per pixel.
    int bad = 0;
    for (std::size_t i = 0; i < got.size(); ++i) bad += got[i] != want[i];
    EXPECT_EQ(0, bad) << "pixels differ";
}

// An image whose padding (two pixels and rows on each side) holds data too, for sides in memory.
std::unique_ptr<GuardedImage<uint8_t>> makeImage(int w, int h, uint32_t seed, int kind) {
    // Two pixels of padding match the reach of the 5x5 kernel, the larger of the two, so borders
    // read from memory stay inside the image's own storage.
    auto img = std::make_unique<GuardedImage<uint8_t>>(w, h, 1, 2, 2, 3);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> v(0, 255);
    img->fillAll([&](int x, int y, int) {
        if (kind == 0) return uint8_t(v(rng));
        if (kind == 1) return uint8_t((x * x + 3 * y * y) % 97 < 40 ? 200 : 30);  // blobs with curved edges
        return uint8_t((x + 2 * y) * 9 + (v(rng) & 15));                         // ramps plus noise
    });
    return img;
}

// Covers the constant (0), replicated (1) and in-memory (6) borders alone, then mixed with side
// bits. 0xF0 marks all four sides in memory without using 6, and 0x51 replicates only right and
// below.
const int kBorders[] = {0, 1, 6, 0x10, 0x21, 0x40, 0x81, 0xF0, 0x51, 0xA6};

}  // namespace

TEST(CannyBorder, SizeQuery) {
    // (w + c)(9 (h + c) + 16) + 64: room for one stack entry per possible candidate.
    EXPECT_EQ(3 * (9 * 3 + 16) + 64, borderSize(1, 1, 33));
    EXPECT_EQ(5 * (9 * 5 + 16) + 64, borderSize(1, 1, 55));
    // 1922 * 9754 + 64 = 18747252, which still fits the 32-bit result.
    EXPECT_EQ(int32_t(int64_t(1922) * (9 * 1082 + 16) + 64), borderSize(1920, 1080, 33));
    // A marker value: the failing queries below must leave it alone, as the last check confirms.
    // For 20000 x 20000 the formula gives about 3.6e9, beyond INT32_MAX.
    int32_t size = 9;
    expectChecks({
        {"null size", [] { return ozkiCannyBorderGetSize({1, 1}, 2, 33, 1, nullptr); }, ozkResultNullPointer},
        {"bad size before mask", [&] { return ozkiCannyBorderGetSize({0, 1}, 2, 77, 1, &size); }, ozkResultBadSize},
        {"bad mask", [&] { return ozkiCannyBorderGetSize({1, 1}, 2, 77, 1, &size); }, ozkResultBadMaskSize},
        {"too large", [&] { return ozkiCannyBorderGetSize({20000, 20000}, 2, 33, 1, &size); }, ozkResultBadSize},
        {"too large, 32-bit sides", [&] { return ozkiCannyBorderGetSize({INT32_MAX, INT32_MAX}, 2, 55, 1, &size); },
         ozkResultBadSize},
    });
    EXPECT_EQ(9, size);
}

TEST(CannyBorder, MatchesModelOnEveryBorderAndFilter) {
    // The thresholds rise with the kernel gain, so that weak and strong pixels both occur for each
    // filter.
    const Case filters[] = {{2, 33, 0, 2, 0, 60, 160},   {2, 33, 0, 4, 0, 60, 160},  {5, 33, 0, 2, 0, 300, 900},
                            {5, 33, 0, 4, 0, 300, 900},  {2, 55, 0, 2, 0, 500, 1500}, {2, 55, 0, 4, 0, 500, 1500}};
    // Widths lie on both sides of 8 and 16 to exercise full column groups and leftovers, and the
    // smallest images are narrower than the kernel, so one window can cross opposite sides.
    const int sizes[][2] = {{1, 1}, {2, 3}, {3, 1}, {5, 2}, {7, 4}, {8, 3}, {9, 6}, {15, 5}, {16, 7}, {17, 9}, {33, 12}};
    uint32_t seed = 1;
    for (const auto& sz : sizes)
        for (const Case& f : filters)
            for (int border : kBorders) {
                Case c = f;
                c.border = border;
                // The running seed also picks the border value (modulo 256), the image kind and
                // the buffer offset, so these vary independently of the border list. Seeds
                // divisible by 31 give offset 0 and with it the guard behind the buffer.
                c.value = uint8_t(seed * 37);
                auto img = makeImage(sz[0], sz[1], seed, int(seed % 3));
                expectBorderModel(*img, c, seed % 31);
                ++seed;
            }
}

TEST(CannyBorder, RealImageMatchesModel) {
    const NetpbmImage g = readNetpbm(testDataPath("coins.pgm"));
    ASSERT_GT(g.width, 16);
    GuardedImage<uint8_t> img(g.width, g.height, 1, 2, 2);
    // The padding repeats the nearest edge pixel, so a side read from memory holds the same values
    // that replication would make.
    img.fillAll([&](int x, int y, int) {
        const int u = x < 0 ? 0 : x >= g.width ? g.width - 1 : x, v = y < 0 ? 0 : y >= g.height ? g.height - 1 : y;
        return g.pixels[std::size_t(v) * g.width + u];
    });
    for (const Case& c : {Case{2, 33, 1, 4, 0, 50, 150}, Case{5, 33, 0x41, 2, 0, 400, 1200},
                          Case{2, 55, 0xF0, 4, 0, 600, 2000}, Case{2, 55, 0, 2, 128, 600, 2000}})
        expectBorderModel(img, c);
}

TEST(CannyBorder, StepEdgesAndTies) {
    // A vertical step from 0 to 255 at column 5, replicated: the left of the two equal columns
    // survives, over the full height.
    GuardedImage<uint8_t> img(12, 6, 1, 2, 2);
    // Columns 4 and 5 both see the full step and get 4 * 255 = 1020. That is above all the finite
    // thresholds used on this image, so the later runs can be compared with the same result.
    img.fillAll([](int x, int, int) { return uint8_t(x >= 5 ? 255 : 0); });
    const std::vector<uint8_t> got = runBorder(img, {2, 33, 1, 4, 0, 100, 500});
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 12; ++x) EXPECT_EQ(x == 4 ? 255 : 0, got[std::size_t(y) * 12 + x]) << x << "," << y;
    // A uniform image has no edges, with a constant border equal to the grey level.
    GuardedImage<uint8_t> flat(9, 9, 1, 2, 2);
    // The constant has to equal the grey level; any other value would create a gradient along the
    // built sides. Zero magnitudes do not exceed the threshold of 0.
    flat.fillAll([](int, int, int) { return uint8_t(77); });
    EXPECT_EQ(std::vector<uint8_t>(81, 0), runBorder(flat, {2, 55, 0, 2, 77, 0, 0}));
    // NaN thresholds pass the checks: a NaN low threshold admits no magnitude, a NaN high one
    // makes no pixel strong; the destination is all 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(std::vector<uint8_t>(72, 0), runBorder(img, {2, 33, 1, 2, 0, nan, 10}));
    EXPECT_EQ(std::vector<uint8_t>(72, 0), runBorder(img, {2, 33, 1, 2, 0, 10, nan}));
    // low = high: every candidate is strong; low = -0.0 is accepted.
    EXPECT_EQ(got, runBorder(img, {2, 33, 1, 4, 0, 1000, 1000}));
    EXPECT_EQ(got, runBorder(img, {2, 33, 1, 4, 0, -0.0f, 0}));
}

// The trace refuses to push past the stack room it is given and writes nothing there.
TEST(CannyBorder, TraceStopsAtTheStackEnd) {
    const int w = 6, h = 3;
    // The map has a frame of one zero cell around the ROI, so looking at the neighbours of a
    // border pixel needs no range check.
    std::vector<uint8_t> map(std::size_t(w + 2) * (h + 2), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) map[std::size_t(y + 1) * (w + 2) + x + 1] = 0x80;
    std::vector<uint8_t> dst(std::size_t(w) * h, 0);
    GuardedBuffer stack(2 * 2 * sizeof(int32_t));  // two entries
    int32_t* s = stack.as<int32_t>();
    // An entry is a row and a column: the seed is row 1, column 2, already marked in the
    // destination. All eight of its neighbours are candidates, far more than the two entries hold.
    s[0] = 1, s[1] = 2;
    dst[1 * w + 2] = 255;
    EXPECT_FALSE(ozk::cannyTrace(map.data(), w, s, 2, 4, dst.data(), w));
    // The refused trace may have marked some pixels, so the destination is reset. The map is
    // reused as it was left.
    std::fill(dst.begin(), dst.end(), 0);
    dst[1 * w + 2] = 255;
    // Two integers for each cell of the framed map are enough for every candidate to be pushed
    // once. The capacity is passed in integers, not entries.
    std::vector<int32_t> big(2 * std::size_t(w + 2) * (h + 2));
    big[0] = 1, big[1] = 2;
    EXPECT_TRUE(ozk::cannyTrace(map.data(), w, big.data(), 2, int64_t(big.size()), dst.data(), w));
    EXPECT_EQ(std::vector<uint8_t>(std::size_t(w) * h, 255), dst);
}

TEST(CannyBorder, CheckOrder) {
    // 4096 bytes exceed the 768 that the size formula gives for 4 x 4 with mask 55, so the row
    // expected to succeed can really run.
    uint8_t src[256] = {}, dst[256] = {}, buf[4096] = {};
    const OzkRoiSize r{4, 4};
    auto call = [&](const uint8_t* s, uint8_t* d, OzkRoiSize roi, int filter, int mask, int border, float lo, float hi,
                    int norm, uint8_t* b) {
        return ozkiCannyBorder_8u_C1R(s, 8, d, 8, roi, filter, mask, border, 0, lo, hi, norm, b);
    };
    // Rows with several bad arguments show which check wins: the mask comes before null pointers,
    // size and step before the filter, and thresholds before the border.
    expectChecks({
        {"scharr 5x5 before null", [&] { return call(nullptr, nullptr, r, 5, 55, 1, 1, 2, 2, nullptr); },
         ozkResultBadMaskSize},
        {"mask 77 before null", [&] { return call(nullptr, nullptr, r, 2, 77, 1, 1, 2, 2, nullptr); },
         ozkResultBadMaskSize},
        {"null src", [&] { return call(nullptr, dst, r, 2, 33, 1, 1, 2, 2, buf); }, ozkResultNullPointer},
        {"null dst", [&] { return call(src, nullptr, r, 2, 33, 1, 1, 2, 2, buf); }, ozkResultNullPointer},
        {"null buffer", [&] { return call(src, dst, r, 2, 33, 1, 1, 2, 2, nullptr); }, ozkResultNullPointer},
        {"bad size before filter", [&] { return call(src, dst, {0, 4}, 8, 33, 2, 1, 2, 2, buf); }, ozkResultBadSize},
        {"central filter", [&] { return call(src, dst, r, 8, 33, 2, 1, 2, 2, buf); }, ozkResultBadArgument},
        {"bad norm", [&] { return call(src, dst, r, 2, 33, 2, 1, 2, 3, buf); }, ozkResultBadArgument},
        {"low above high before border", [&] { return call(src, dst, r, 2, 33, 2, 10, 5, 2, buf); },
         ozkResultBadArgument},
        {"negative low", [&] { return call(src, dst, r, 2, 33, 1, -1, 5, 2, buf); }, ozkResultBadArgument},
        {"border nibble 2 last", [&] { return call(src, dst, r, 2, 33, 2, 1, 2, 2, buf); }, ozkResultBadBorder},
        {"border nibble 4", [&] { return call(src, dst, r, 2, 55, 4, 1, 2, 4, buf); }, ozkResultBadBorder},
        {"source step below the width",
         [&] { return ozkiCannyBorder_8u_C1R(src, 3, dst, 4, r, 2, 33, 1, 0, 1, 2, 2, buf); }, ozkResultBadStep},
        {"destination step below the width",
         [&] { return ozkiCannyBorder_8u_C1R(src, 4, dst, 3, r, 2, 33, 1, 0, 1, 2, 2, buf); }, ozkResultBadStep},
        {"step before the filter",
         [&] { return ozkiCannyBorder_8u_C1R(src, 4, dst, -4, r, 8, 33, 9, 0, 1, 2, 3, buf); }, ozkResultBadStep},
        {"steps of the width", [&] { return ozkiCannyBorder_8u_C1R(src, 4, dst, 4, r, 2, 33, 1, 0, 1, 2, 2, buf); },
         ozkResultNoError},
    });
}

#ifdef OZK_HAVE_PEER
// The peer (aperture 3, replicated border, same thresholds) gives the same edge image on the real
// images; its integer thresholds and fixed-point direction bounds could split exact bound cases
// differently, which a handful of pixels would show.
TEST(CannyBorder, AgreesWithPeerOnRealImages) {
    for (const char* name : {"coins.pgm", "page.pgm", "motorcycle_left.pgm"}) {
        const NetpbmImage g = readNetpbm(testDataPath(name));
        if (g.empty() || g.channels != 1) continue;
        // The matrix wraps the pixels without copying them; the cast is needed because the
        // constructor takes a mutable pointer, and Canny only reads its source.
        const cv::Mat src(g.height, g.width, CV_8UC1, const_cast<uint8_t*>(g.pixels.data()));
        for (bool l2 : {false, true}) {
            cv::Mat peer;
            cv::Canny(src, peer, 50.0, 150.0, 3, l2);
            std::vector<uint8_t> dst(g.pixels.size());
            std::vector<uint8_t> buf(std::size_t(borderSize(g.width, g.height, 33)));
            ASSERT_EQ(ozkResultNoError,
                      ozkiCannyBorder_8u_C1R(g.pixels.data(), g.width, dst.data(), g.width, {g.width, g.height}, 2, 33,
                                             ozkEdgeReplicate, 0, 50.0f, 150.0f, l2 ? 4 : 2, buf.data()));
            long differ = 0, edges = 0;
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x) {
                    differ += dst[std::size_t(y) * g.width + x] != peer.at<uint8_t>(y, x);
                    edges += peer.at<uint8_t>(y, x) != 0;
                }
            std::printf("peer %s %s: %ld of %ld pixels differ (%ld peer edge pixels)\n", name, l2 ? "L2" : "L1", differ,
                        long(g.pixels.size()), edges);
            // The allowance grows with the number of edges, plus a small fixed part for images
            // with few: 1000 peer edge pixels allow up to 27 differences.
            EXPECT_LT(double(differ), 0.02 * double(edges) + 8) << name << (l2 ? " L2" : " L1");
        }
    }
}
#endif
