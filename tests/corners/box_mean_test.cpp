// Box means against the window-sum model (integer-valued images keep every running sum exact, so
// the comparison is bit for bit), every border kind and flag, in place, the copy path, the size
// query, and the constant-border copy of 4-byte images.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "corner_model.h"
#include "corners/box_mean.h"
#include "frame/border_copy.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/scalar.h"

using namespace cornertest;
using ozktest::GuardedBuffer;
using ozktest::GuardedImage;

namespace {

// Compares the box filter with a direct sum over each window of an extended image, then covers the
// 1 x 1 window, refused border codes, the order of the argument checks, the buffer arithmetic and
// the constant-border copy. A BoxCase goes to expectBox, which fills a padded source, works out
// all expected means, and then runs the filter on a guarded buffer of the size that boxSize
// reports. The expected values must be complete before the call, because an in-place run
// overwrites the source that the model reads.
struct BoxCase {
    int w, h, mw, mh, border;
    bool inPlace;
};

// EXPECT rather than ASSERT, because an ASSERT can only return from a void function and this one
// hands back the size.
int32_t boxSize(int w, int h, int mw, int mh) {
    int32_t size = 0;
    EXPECT_EQ(ozkResultNoError, ozk::boxMeanGetBufferSize(w, h, mw, mh, ozkElem32f, 1, &size));
    return size;
}

void expectBox(const BoxCase& c, uint32_t seed) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " mask " << c.mw << "x" << c.mh << " border 0x" << std::hex
                                      << c.border << (c.inPlace ? " in place" : ""));
    ozktest::Rng rng(seed);
    // Border codes that read memory need real pixels around the ROI. The widest window used with
    // such a code is 9 x 9, which reaches 4 pixels out, so 8 is enough.
    const int pad = 8;
    GuardedImage<float> src(c.w, c.h, 1, pad, pad);
    // The largest window, 64 x 2, sums to at most 128 * 500 = 64000, far below 2^24, so float
    // holds each window sum exactly.
    src.fillAll([&](int, int, int) { return float(rng.uniformInt(-500, 500)); });
    const GuardedImage<float>& model = src;
    std::vector<float> want(std::size_t(c.w) * c.h);
    const float value = 3.0f;
    const Extended<float> ext{model, c.border, value};
    // Even masks lean to the right and downwards: a width of 4 gives ax = 1 and offsets -1 to 2, a
    // width of 5 gives ax = 2 and offsets -2 to 2.
    const int ax = (c.mw - 1) / 2, ay = (c.mh - 1) / 2;
    const float recip = 1.0f / float(c.mw * c.mh);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            double s = 0;
            for (int j = -ay; j < c.mh - ay; ++j)
                for (int i = -ax; i < c.mw - ax; ++i) s += ext(x + i, y + j);
            // The sum is multiplied by the rounded reciprocal, not divided by the area; a division
            // could differ in the last bit and break the exact comparison.
            want[std::size_t(y) * c.w + x] = recip * float(s);
        }
    GuardedImage<float> dst(c.w, c.h, 1, 2, 1);
    GuardedBuffer buf(std::size_t(boxSize(c.w, c.h, c.mw, c.mh)));
    int32_t bits;
    // The filter takes the border value through an int32_t pointer, so the float's bit pattern is
    // copied, not its value converted.
    std::memcpy(&bits, &value, 4);
    float* out = c.inPlace ? src.roi() : dst.roi();
    const int outStep = c.inPlace ? src.step() : dst.step();
    ASSERT_EQ(ozkResultNoError, ozk::boxMeanBorder_32f_C1(src.roi(), src.step(), out, outStep, c.w, c.h, c.mw, c.mh,
                                                          c.border, &bits, buf.data()));
    const GuardedImage<float>& got = c.inPlace ? src : dst;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) ASSERT_EQ(want[std::size_t(y) * c.w + x], got.at(x, y)) << x << "," << y;
    if (!c.inPlace) {
        EXPECT_TRUE(dst.outsideUnchanged());
    }
}

}  // namespace

TEST(BoxMean, MatchesWindowSums) {
    const int borders[] = {ozkEdgeConstant, ozkEdgeReplicate, ozkEdgeFromMemory, ozkEdgeReplicate | ozkEdgeMemAbove,
                           ozkEdgeConstant | ozkEdgeMemLeft | ozkEdgeMemBelow, ozkEdgeReplicate | ozkEdgeMemRight,
                           ozkEdgeConstant | 0xF0, 0x16};
    const std::pair<int, int> masks[] = {{3, 3}, {4, 2}, {1, 5}, {6, 1}, {7, 7}};
    // 8 border codes, 5 masks and 4 runs give 160 cases, each with its own seed and so its own
    // image.
    uint32_t seed = 1;
    for (int border : borders)
        for (auto [mw, mh] : masks) {
            expectBox({41, 23, mw, mh, border, false}, seed++);
            expectBox({41, 23, mw, mh, border, true}, seed++);
            expectBox({5, 3, mw, mh, border, false}, seed++);  // window not smaller than the ROI: the copy path
            expectBox({1, 9, mw, mh, border, true}, seed++);
        }
}

// Windows of 32 columns or more, and long rows (eight-lane column sums with tails).
TEST(BoxMean, WideWindowsAndLongRows) {
    expectBox({300, 40, 33, 3, ozkEdgeReplicate, false}, 5);
    expectBox({301, 45, 9, 9, ozkEdgeFromMemory, false}, 6);
    // Only 71 - 63 = 8 columns have their whole 64-wide window inside the ROI; the window reaches
    // 31 columns left and 32 right of its pixel.
    expectBox({71, 70, 64, 2, ozkEdgeConstant, false}, 7);
}

TEST(BoxMean, OneByOneCopiesAndBadBorders) {
    GuardedImage<float> src(10, 10), dst(10, 10);
    ozktest::Rng rng(3);
    // Steps of 0.25 are exact in binary, so the copy can be compared for equality although the
    // values aren't integers.
    src.fillRoi([&](int, int, int) { return float(rng.uniformInt(-1000, 1000)) * 0.25f; });
    std::vector<uint8_t> buf(std::size_t(boxSize(10, 10, 3, 3)));
    // A 1 x 1 window copies the source whatever the border code (exactly while the running sums
    // are exact, as they are for these values).
    ASSERT_EQ(ozkResultNoError, ozk::boxMeanBorder_32f_C1(src.roi(), src.step(), dst.roi(), dst.step(), 10, 10, 1, 1, 3,
                                                          nullptr, buf.data()));
    EXPECT_EQ(src.roiCopy(), dst.roiCopy());
    // Border 3 with a 3 x 3 window: -225 after the 8 x 8 interior is written.
    dst.fillRoi([](int, int, int) { return -7.0f; });
    EXPECT_EQ(ozkResultBadBorder, ozk::boxMeanBorder_32f_C1(src.roi(), src.step(), dst.roi(), dst.step(), 10, 10, 3, 3,
                                                            3, nullptr, buf.data()));
    // A 3 x 3 window fits inside the ROI for x and y from 1 to 8, so (5, 5) has been overwritten
    // while the corner still holds the fill value.
    EXPECT_NE(-7.0f, dst.at(5, 5));
    EXPECT_EQ(-7.0f, dst.at(0, 0));
    // A one-pixel-wide ROI takes the copy path and refuses the code before writing.
    dst.fillRoi([](int, int, int) { return -7.0f; });
    EXPECT_EQ(ozkResultBadBorder, ozk::boxMeanBorder_32f_C1(src.roi(), src.step(), dst.roi(), dst.step(), 1, 10, 1, 1,
                                                            4, nullptr, buf.data()));
    EXPECT_EQ(-7.0f, dst.at(0, 5));
    int32_t v = 0;
    // The closure runs later, from the table, so it copies the arguments and refers only to dst,
    // which outlives it.
    auto call = [&](const float* s, int ss, int ds, int w, int mw, int border, const int32_t* pv, uint8_t* b) {
        return [=, &dst] { return ozk::boxMeanBorder_32f_C1(s, ss, dst.roi(), ds, w, 10, mw, 3, border, pv, b); };
    };
    const float* S = src.roi();
    uint8_t* B = buf.data();
    // Some rows break two rules at once to pin the order of the checks: step 0 comes with width 0
    // and must report the step, width 0 comes with mask 0 and must report the size.
    ozktest::expectChecks({
        {"null buffer", call(S, 40, 40, 10, 3, 1, &v, nullptr), ozkResultNullPointer},
        {"step 0 before size", call(S, 0, 40, 0, 3, 1, &v, B), ozkResultBadStep},
        {"width 0", call(S, 40, 40, 0, 0, 1, &v, B), ozkResultBadSize},
        {"mask 0", call(S, 40, 40, 10, 0, 1, &v, B), ozkResultBadMaskSize},
        {"constant without value", call(S, 40, 40, 10, 3, 0, nullptr, B), ozkResultNullPointer},
        {"replicate without value", call(S, 40, 40, 10, 3, 1, nullptr, B), ozkResultNoError},
    });
}

TEST(BoxMean, BufferSizeAndLayout) {
    int32_t layout[4];
    ASSERT_EQ(ozkResultNoError, ozk::boxMeanBufferLayout(100, 50, 5, 3, ozkElem32f, 1, layout));
    // ax = 2, ay = 1: strips 8 ((2*3 - 1 - 2)(5 + 99) + (2*5 - 2 - 2)(3 + 49)), sums (5 + 101) * 4,
    // copy 4 * 104 * 52, reserve (1 + 1) * 4.
    EXPECT_EQ(8 * (3 * 104 + 6 * 52), layout[0]);
    EXPECT_EQ(106 * 4, layout[1]);
    EXPECT_EQ(4 * 104 * 52, layout[2]);
    EXPECT_EQ(8, layout[3]);
    int32_t size = 0;
    ASSERT_EQ(ozkResultNoError, ozk::boxMeanGetBufferSize(100, 50, 5, 3, ozkElem8u, 1, &size));
    // 4992 + 424 + 21632 + 8 = 27056 bytes. The layout was asked for floats and the size for
    // bytes, so the two types must need the same room.
    EXPECT_EQ(layout[0] + layout[1] + layout[2] + layout[3], size);
    ASSERT_EQ(ozkResultNoError, ozk::boxMeanGetBufferSize(100, 50, 5, 3, ozkElem32f, 3, &size));
    // With three channels the strips and the copy triple, but an entry of the sums row takes 16
    // bytes rather than 12, and the reserve stays at 8.
    EXPECT_EQ(3 * layout[0] + 106 * 16 + 3 * layout[2] + 8, size);
    auto q = [&](int w, int mw, int type, int ch, int32_t* p) {
        return [=] { return ozk::boxMeanGetBufferSize(w, 10, mw, 3, type, ch, p); };
    };
    ozktest::expectChecks({
        {"null", q(10, 3, ozkElem32f, 1, nullptr), ozkResultNullPointer},
        {"width 0", q(0, 0, ozkElem32f, 1, &size), ozkResultBadSize},
        {"mask 0", q(10, 0, 99, 1, &size), ozkResultBadMaskSize},
        {"type 8s", q(10, 3, ozkElem8s, 1, &size), ozkResultBadDataType},
        {"2 channels", q(10, 3, ozkElem32f, 2, &size), ozkResultBadNumChannels},
        {"too large", q(2000000000, 3, ozkElem32f, 4, &size), ozkResultBadSize},
    });
}

TEST(CopyConstBorder, FourBytePixels) {
    GuardedImage<int32_t> src(5, 3, 1, 1, 0);
    // The padding columns are filled too, with 100y - 1 on the left and 100y + 5 on the right, so
    // reading past the ROI would show up where -9 belongs.
    src.fillAll([](int x, int y, int) { return 100 * y + x; });
    // The first case has a border above, left and right, the second only a single column on the
    // left, the third one row above, three below and four columns on the right.
    for (auto [dw, dh, top, left] : {std::tuple{5 + 2 + 1, 3 + 2, 2, 2}, std::tuple{6, 3, 0, 1}, std::tuple{9, 7, 1, 0}}) {
        GuardedImage<int32_t> dst(dw, dh);
        ASSERT_EQ(ozkResultNoError, ozk::copyConstBorder_32s_C1(src.roi(), src.step(), 5, 3, dst.roi(), dst.step(), dw,
                                                                dh, top, left, -9));
        for (int y = 0; y < dh; ++y)
            for (int x = 0; x < dw; ++x) {
                const bool inside = x >= left && x < left + 5 && y >= top && y < top + 3;
                EXPECT_EQ(inside ? 100 * (y - top) + (x - left) : -9, dst.at(x, y)) << x << "," << y;
            }
        EXPECT_TRUE(dst.outsideUnchanged());
    }
    int32_t d[64];
    auto call = [&](const int32_t* s, int ss, int sw, int dw, int top) {
        return [=, &d] { return ozk::copyConstBorder_32s_C1(s, ss, sw, 2, d, 32, dw, 4, top, 0, 0); };
    };
    // The source is 2 rows high and the destination 4, so top = 3 puts the last source row at 3 +
    // 2 = 5, beyond the end.
    ozktest::expectChecks({
        {"null", call(nullptr, 0, 0, 4, 0), ozkResultNullPointer},
        {"step 0 before size", call(src.roi(), 0, 0, 4, 0), ozkResultBadStep},
        {"source wider", call(src.roi(), 28, 5, 4, 0), ozkResultBadSize},
        {"negative top", call(src.roi(), 28, 2, 4, -1), ozkResultBadSize},
        {"too low", call(src.roi(), 28, 2, 4, 3), ozkResultBadSize},
    });
}
