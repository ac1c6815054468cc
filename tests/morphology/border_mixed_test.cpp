// Mixed-border source blocks: all sixteen combinations of sides in memory, corners included,
// against the tests' border model, for every member; the bytes past each block row and around the
// block untouched; the codes 6 and 0xF6, flags given directly, and the check order.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "morphology/border_mixed.h"
#include "support/border_model.h"
#include "support/check_table.h"
#include "support/guarded.h"

namespace {

using namespace ozktest;

// Checks block builders that copy a source region into a larger block and fill the margins, either
// from memory next to the source or by replicating its edge. The sweep turns each geometry and
// side combination into a border code and hands both to a runner, which lays out a source with
// readable surroundings, calls the builder and compares every element with a separately computed
// position. The runner also looks for writes into the row slack, before the block and into the
// source's surroundings. The other tests use literal codes, byte steps that are not whole floats,
// and argument sets that must be refused in a fixed order.
template <class T>
using Builder = OzkResult (*)(const T*, int32_t, T*, int32_t, int32_t, int32_t, int32_t, int32_t, OzkBorderMode,
                              int32_t, int32_t);

// The block is left + srcW + right wide and top + srcH + bottom high. The first entry below, {7,
// 5, 2, 3, 1, 2}, therefore gives 12 by 8. Only top and left are passed to the builder; it has to
// derive right and bottom from the block size.
struct Geometry {
    int srcW, srcH, top, left, bottom, right;
};

// The entries cover a single source pixel that supplies every replicated margin, a block without
// margins, a bottom margin taller than its source (3 rows against 2), and a right margin as wide
// as its source.
const std::vector<Geometry> kGeometries = {
    {7, 5, 2, 3, 1, 2}, {1, 1, 2, 2, 2, 2}, {16, 3, 0, 0, 0, 0}, {33, 2, 1, 4, 3, 0}, {5, 6, 0, 1, 2, 5},
};

// The expected sides come as separate bools instead of being decoded from code, so a test can pair
// a literal code with the meaning it should have. The first mismatch ends the run and is returned
// as the failure text.
template <class T>
::testing::AssertionResult runBlock(Builder<T> build, int ch, const Geometry& g, int32_t code, bool above, bool below,
                                    bool left, bool right) {
    // The source region inside a plane that has memory on every side; every element distinct.
    GuardedImage<T> src(g.srcW, g.srcH, ch, (g.left + g.right + 1) * ch, g.top + g.bottom + 1, 3 * int(sizeof(T)));
    // Values below 4093 are exact in float, so the comparison needs no tolerance. For uint8_t the
    // cast keeps the low eight bits, so 1 and 257 both store 1.
    int counter = 1;
    src.fillAll([&](int, int, int) { return T(counter++ % 4093); });
    const int bw = g.left + g.srcW + g.right, bh = g.top + g.srcH + g.bottom;
    const int P = ch * int(sizeof(T));
    // For 8u C1 and a block 12 wide this is 12 + 2 + 4 = 18 bytes. With float pixels it remains a
    // multiple of 4, so rounding a step down to whole floats does not move the rows.
    const int blockStep = bw * P + 2 * P + 4;  // slack after every row
    const uint8_t canary = 0x6B;
    // The extra 64 bytes are 16 in front of the block and 48 behind its last full row.
    std::vector<uint8_t> block(std::size_t(blockStep) * bh + 64, canary);
    T* pBlock = reinterpret_cast<T*>(block.data() + 16);
    const OzkResult r = build(src.roi(), src.step(), pBlock, g.srcW, g.srcH, blockStep, bw, bh, code, g.top, g.left);
    if (r != ozkResultNoError) return ::testing::AssertionFailure() << "result " << r;
    for (int y = 0; y < bh; ++y) {
        // Block row y lies y - top rows from the source's first row, so with top 2 the first block
        // row asks for row -2. A margin of 0 tells the model that no rows are in memory on that
        // side, which leaves replication.
        const auto sy = borderSource(y - g.top, g.srcH, ozkEdgeReplicate, above ? g.top : 0, below ? g.bottom : 0);
        for (int x = 0; x < bw; ++x) {
            // Columns are resolved independently of rows. A corner with memory above but not on
            // the left therefore takes its row from memory and its column from the edge.
            const auto sx = borderSource(x - g.left, g.srcW, ozkEdgeReplicate, left ? g.left : 0, right ? g.right : 0);
            for (int c = 0; c < ch; ++c) {
                T got;
                // Copying the bytes out avoids reading the byte buffer through a T pointer. The
                // offset repeats the 16 leading bytes because it counts from the start of the
                // vector.
                std::memcpy(&got, block.data() + 16 + std::size_t(y) * blockStep + std::size_t(x * P + c * int(sizeof(T))),
                            sizeof(T));
                if (got != src.at(*sx, *sy, c))
                    return ::testing::AssertionFailure() << "block pixel (" << x << ", " << y << ") channel " << c;
            }
        }
        // The first byte checked is the one right after the last pixel, so even a one-byte overrun
        // of a row shows up.
        for (int b = bw * P; b < blockStep; ++b)
            if (block[16 + std::size_t(y) * blockStep + std::size_t(b)] != canary)
                return ::testing::AssertionFailure() << "row " << y << " written past its pixels";
    }
    for (std::size_t i = 0; i < 16; ++i)
        if (block[i] != canary) return ::testing::AssertionFailure() << "written before the block";
    // The builder reads the surroundings of the source when a side is in memory, but must not
    // change them.
    if (!src.outsideUnchanged()) return ::testing::AssertionFailure() << "source written";
    return ::testing::AssertionSuccess();
}

template <class T>
void allCombinations(const char* name, Builder<T> build, int ch) {
    for (const Geometry& g : kGeometries)
        for (int flags = 0; flags < 16; ++flags) {
            // Bits 0 to 3 of flags stand for above, below, left and right. For example, flags 5
            // sets above and left, and the code is built from the same two sides.
            const bool above = flags & 1, below = flags & 2, left = flags & 4, right = flags & 8;
            const int32_t code = ozkEdgeReplicate | (above ? ozkEdgeMemAbove : 0) | (below ? ozkEdgeMemBelow : 0) |
                                 (left ? ozkEdgeMemLeft : 0) | (right ? ozkEdgeMemRight : 0);
            SCOPED_TRACE(testing::Message() << name << " " << g.srcW << "x" << g.srcH << " code " << code);
            // A failed expectation does not stop the loop, so one run reports every failing
            // combination, each with the geometry and code from the trace.
            EXPECT_TRUE(runBlock(build, ch, g, code, above, below, left, right));
        }
}

TEST(CopyExtendBorderMixed, AllSidesAndCorners) {
    // The channel count has to match the builder, since the runner derives pixel size, row step
    // and source margins from it.
    allCombinations<uint8_t>("8u C1", ozk::copyExtendBorderMixed_8u_C1, 1);
    allCombinations<uint8_t>("8u C3", ozk::copyExtendBorderMixed_8u_C3, 3);
    allCombinations<uint8_t>("8u C4", ozk::copyExtendBorderMixed_8u_C4, 4);
    allCombinations<float>("32f C1", ozk::copyExtendBorderMixed_32f_C1, 1);
    allCombinations<float>("32f C3", ozk::copyExtendBorderMixed_32f_C3, 3);
    allCombinations<float>("32f C4", ozk::copyExtendBorderMixed_32f_C4, 4);
}

TEST(CopyExtendBorderMixed, CodesThatNameTheSides) {
    const Geometry g{6, 4, 2, 2, 2, 2};
    // Exactly 6 and 0xF6: all four sides; 0x16 given directly: only the rows above (the low
    // nibble counts only through the test for exactly 6); 1: none; higher bits ignored.
    EXPECT_TRUE(runBlock<uint8_t>(ozk::copyExtendBorderMixed_8u_C1, 1, g, 6, true, true, true, true));
    EXPECT_TRUE(runBlock<uint8_t>(ozk::copyExtendBorderMixed_8u_C1, 1, g, 0xF6, true, true, true, true));
    EXPECT_TRUE(runBlock<float>(ozk::copyExtendBorderMixed_32f_C4, 4, g, 0x16, true, false, false, false));
    EXPECT_TRUE(runBlock<float>(ozk::copyExtendBorderMixed_32f_C1, 1, g, 1, false, false, false, false));
    // This code is put together without ozkEdgeReplicate, and the three sides not in memory are
    // still expected to replicate.
    EXPECT_TRUE(runBlock<uint8_t>(ozk::copyExtendBorderMixed_8u_C3, 3, g, 0x100 | ozkEdgeMemLeft, false, false, true,
                                  false));
}

TEST(CopyExtendBorderMixed, FloatStepsInWholeFloats) {
    // A step that is not a multiple of 4 is used rounded down.
    std::vector<float> src(4 * 9, 0.0f);
    for (int i = 0; i < 36; ++i) src[std::size_t(i)] = float(i);
    std::vector<float> blk(4 * 4, -1.0f);
    // The source step of 39 bytes counts as 9 floats and the block step of 18 bytes as 4. All
    // margins are 0, so this is a plain 3 by 3 copy.
    ASSERT_EQ(ozkResultNoError,
              ozk::copyExtendBorderMixed_32f_C1(src.data(), 4 * 9 + 3, blk.data(), 3, 3, 16 + 2, 3, 3, 1, 0, 0));
    // Source row y starts at value 9 * y and block row y at element 4 * y, so block element 8 must
    // hold 18.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(float(y * 9 + x), blk[std::size_t(y) * 4 + x]);
}

TEST(CopyExtendBorderMixed, Checks) {
    std::vector<uint8_t> src(64, 1), blk(256, 0x77);
    const uint8_t* s = src.data();
    uint8_t* b = blk.data();
    // The border code is fixed at 1 here, so each table row varies only pointers, steps, sizes and
    // margins.
    auto call = [&](const uint8_t* ps, int32_t ss, uint8_t* pb, int32_t sw, int32_t sh, int32_t bs, int32_t bw,
                    int32_t bh, int32_t top, int32_t left) {
        return ozk::copyExtendBorderMixed_8u_C1(ps, ss, pb, sw, sh, bs, bw, bh, 1, top, left);
    };
    // Entries with two bad arguments pin the order: a null pointer wins over a bad step, and a bad
    // step over a bad size. The limits are tested on both sides: left 3 plus width 4 exceeds the
    // block width 6 and is refused, while left 2 fits exactly and leaves no right margin.
    expectChecks({
        {"null source, bad step", [&] { return call(nullptr, 0, b, 4, 4, 16, 6, 6, 1, 1); }, ozkResultNullPointer},
        {"null block", [&] { return call(s, 8, nullptr, 4, 4, 16, 6, 6, 1, 1); }, ozkResultNullPointer},
        {"source step 0, bad size", [&] { return call(s, 0, b, 0, 4, 16, 6, 6, 1, 1); }, ozkResultBadStep},
        {"block step -1", [&] { return call(s, 8, b, 4, 4, -1, 6, 6, 1, 1); }, ozkResultBadStep},
        {"no source rows (one-row mask bands)", [&] { return call(s, 8, b, 4, 0, 16, 6, 6, 1, 1); }, ozkResultBadSize},
        {"source width 0", [&] { return call(s, 8, b, 0, 4, 16, 6, 6, 1, 1); }, ozkResultBadSize},
        {"block height 0", [&] { return call(s, 8, b, 4, 4, 16, 6, 0, 1, 1); }, ozkResultBadSize},
        {"top -1", [&] { return call(s, 8, b, 4, 4, 16, 6, 6, -1, 1); }, ozkResultBadSize},
        {"left -1", [&] { return call(s, 8, b, 4, 4, 16, 6, 6, 1, -1); }, ozkResultBadSize},
        {"one column too many", [&] { return call(s, 8, b, 4, 4, 16, 6, 6, 1, 3); }, ozkResultBadSize},
        {"one row too many", [&] { return call(s, 8, b, 4, 4, 16, 6, 6, 3, 1); }, ozkResultBadSize},
        {"no right columns", [&] { return call(s, 8, b, 4, 4, 16, 6, 6, 1, 2); }, ozkResultNoError},
    });
    // Only the accepted call wrote (6 rows of 6 pixels from byte 0).
    for (std::size_t i = 0; i < blk.size(); ++i)
        EXPECT_EQ(i < 6 * 16 && i % 16 < 6 ? 1 : 0x77, blk[i]) << i;
}

}  // namespace
