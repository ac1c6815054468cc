// 1u general-mask kernels and bit-block builders against bit-level models: every source and
// destination bit offset, widths around the byte steps, mask widths that need one, two or three
// source bytes per step, the window's last byte against a no-access page, destination bits
// outside the row untouched; the builders for every side in memory or replicated.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "morphology/mask_kernels.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

using namespace ozktest;

using BitKernel = void (*)(const uint8_t*, int32_t, int32_t, uint8_t*, int32_t, int32_t, const uint8_t*, int32_t,
                           int32_t);

bool bitOf(const uint8_t* p, long bit) { return (p[bit >> 3] >> (bit & 7)) & 1; }

std::vector<uint8_t> vectorsOf(const std::vector<uint8_t>& mask, bool dilate) {
    std::vector<uint8_t> v(mask.size());
    for (std::size_t k = 0; k < mask.size(); ++k) v[k] = (mask[k] != 0) == dilate ? 0xFF : 0x00;
    return v;
}

struct BitCase {
    int srcBit, dstBit, width, mW, mH;
};

std::string describe(bool dilate, const BitCase& c) {
    return std::string(dilate ? "dilate" : "erode") + " srcBit " + std::to_string(c.srcBit) + " dstBit " +
           std::to_string(c.dstBit) + " width " + std::to_string(c.width) + " mask " + std::to_string(c.mW) + "x" +
           std::to_string(c.mH);
}

::testing::AssertionResult runBits(bool dilate, const BitCase& c, const std::vector<uint8_t>& mask, Rng& rng) {
    const BitKernel fn = dilate ? ozk::dilateMaskKernel_1u_C1 : ozk::erodeMaskKernel_1u_C1;
    const int rowBytes = (c.srcBit + c.width + c.mW - 1 + 7) / 8;
    const int step = rowBytes + 1;
    const std::size_t size = std::size_t(c.mH - 1) * step + rowBytes;
    GuardedBuffer src(size, Guard::After);
    for (std::size_t i = 0; i < size; ++i) src.data()[i] = uint8_t(rng.uniformInt(0, 255));
    const std::size_t dstBytes = (c.dstBit + c.width + 7) / 8;
    GuardedBuffer dst(dstBytes, Guard::Before);
    for (std::size_t i = 0; i < dstBytes; ++i) dst.data()[i] = uint8_t(rng.uniformInt(0, 255));
    const std::vector<uint8_t> before(dst.data(), dst.data() + dstBytes);

    fn(src.data(), step, c.srcBit, dst.data(), c.dstBit, c.width, vectorsOf(mask, dilate).data(), c.mW, c.mH);

    for (long k = 0; k < long(dstBytes) * 8; ++k) {
        const long x = k - c.dstBit;
        bool want;
        if (x < 0 || x >= c.width) {
            want = bitOf(before.data(), k);
        } else {
            bool hit = false;  // a member over a 1 (dilation) or over a 0 (erosion)
            for (int j = 0; j < c.mH && !hit; ++j)
                for (int i = 0; i < c.mW && !hit; ++i)
                    hit = mask[j * c.mW + i] != 0 && bitOf(src.data() + j * step, c.srcBit + x + i) == dilate;
            want = dilate ? hit : !hit;
        }
        if (bitOf(dst.data(), k) != want)
            return ::testing::AssertionFailure() << describe(dilate, c) << ": destination bit " << k << " is "
                                                 << !want << (x < 0 || x >= c.width ? " (outside the row)" : "");
    }
    if (!dst.slackIntact()) return ::testing::AssertionFailure() << describe(dilate, c) << ": wrote past the row";
    return ::testing::AssertionSuccess();
}

std::vector<uint8_t> randomMask(int mW, int mH, Rng& rng, int density) {
    std::vector<uint8_t> m(std::size_t(mW) * mH);
    for (auto& b : m) b = rng.uniformInt(0, 99) < density ? 1 : 0;
    return m;
}

// Byte steps read one source byte per mask row for a one-column group, two for more: mask
// widths 1, 8, 9 (two groups, the second of one column), 10 and 17.
TEST(MaskKernels1u, KernelsMatchTheDefinition) {
    Rng rng(21);
    for (bool dilate : {true, false})
        for (int srcBit = 0; srcBit < 8; ++srcBit)
            for (int dstBit : {0, 3, 5, 7})
                for (int width : {1, 2, 5, 7, 8, 9, 15, 16, 17, 23, 24, 31, 40})
                    for (int mW : {1, 3, 8, 9, 10, 17})
                        for (int mH : {1, 3}) {
                            // Sparse masks so that erosion does not always give 0 and dilation 1.
                            const int density = dilate ? 15 : 85;
                            const BitCase c{srcBit, dstBit, width, mW, mH};
                            ASSERT_TRUE(runBits(dilate, c, randomMask(mW, mH, rng, density), rng));
                        }
}

// Every destination bit offset, and taller masks.
TEST(MaskKernels1u, EveryDestinationOffset) {
    Rng rng(22);
    for (bool dilate : {true, false})
        for (int dstBit = 0; dstBit < 8; ++dstBit)
            for (int srcBit : {0, 1, 6})
                for (int width : {3, 8, 13, 29})
                    for (int mH : {2, 5, 9})
                        ASSERT_TRUE(runBits(dilate, BitCase{srcBit, dstBit, width, 4, mH},
                                            randomMask(4, mH, rng, dilate ? 10 : 90), rng));
}

// A 1x1 member copies the window; no member gives 0 (dilation) or 1 (erosion); a single member
// in the last column and row reads the bottom-right window bit.
TEST(MaskKernels1u, EmptyAndSingleMemberMasks) {
    Rng rng(23);
    for (bool dilate : {true, false}) {
        ASSERT_TRUE(runBits(dilate, BitCase{3, 5, 30, 1, 1}, {1}, rng));
        ASSERT_TRUE(runBits(dilate, BitCase{0, 0, 30, 3, 2}, std::vector<uint8_t>(6, 0), rng));
        std::vector<uint8_t> corner(12, 0);
        corner.back() = 1;
        ASSERT_TRUE(runBits(dilate, BitCase{2, 1, 21, 4, 3}, corner, rng));
    }
}

// ---- bit blocks ----------------------------------------------------------------------------------

struct Sides {
    bool above, below, left, right;
};

// The sides a builder reads from memory for a code: exactly 6 means all four, else the flags.
Sides sidesOf(int code) {
    if (code == ozkEdgeFromMemory) return {true, true, true, true};
    return {(code & 0x10) != 0, (code & 0x20) != 0, (code & 0x40) != 0, (code & 0x80) != 0};
}

int mapAxis(int x, int n, bool lowInMemory, bool highInMemory) {
    if (x < 0) return lowInMemory ? x : 0;
    if (x >= n) return highInMemory ? x : n - 1;
    return x;
}

struct BlockCase {
    int code;  // -1: copyBitRows_1u_C1
    int srcBit, srcW, srcH, left, right, top, bottom;
};

::testing::AssertionResult runBlock(const BlockCase& c, Rng& rng) {
    constexpr int kMargin = 4;  // rows and bytes of memory around the region
    const int planeStep = kMargin * 2 + (c.srcBit + c.srcW + 7) / 8 + 4;
    const int planeRows = c.srcH + 2 * kMargin;
    std::vector<uint8_t> plane(std::size_t(planeStep) * planeRows);
    for (auto& b : plane) b = uint8_t(rng.uniformInt(0, 255));
    const uint8_t* pSrc = plane.data() + kMargin * planeStep + kMargin;
    auto srcBitAt = [&](int x, int y) { return bitOf(pSrc + long(y) * planeStep, long(c.srcBit) + x); };

    const int blockW = c.left + c.srcW + c.right, blockH = c.top + c.srcH + c.bottom;
    const int blockStep = (blockW + 7) / 8 + 1;
    std::vector<uint8_t> block(std::size_t(blockStep) * blockH);
    for (auto& b : block) b = uint8_t(rng.uniformInt(0, 255));
    const std::vector<uint8_t> before = block;

    const OzkResult r =
        c.code < 0 ? ozk::copyBitRows_1u_C1(pSrc, planeStep, c.srcBit, c.srcW, c.srcH, block.data(), blockStep, blockW,
                                            blockH, c.top, c.left)
                   : ozk::copyExtendBorderMixed_1u_C1(pSrc, planeStep, c.srcBit, c.srcW, c.srcH, block.data(), blockStep,
                                                      blockW, blockH, c.code, c.top, c.left);
    const std::string what = "code " + std::to_string(c.code) + " srcBit " + std::to_string(c.srcBit) + " " +
                             std::to_string(c.srcW) + "x" + std::to_string(c.srcH) + " left " +
                             std::to_string(c.left) + " right " + std::to_string(c.right) + " top " +
                             std::to_string(c.top) + " bottom " + std::to_string(c.bottom);
    if (r != ozkResultNoError) return ::testing::AssertionFailure() << what << ": result " << r;
    const Sides s = c.code < 0 ? Sides{false, false, false, false} : sidesOf(c.code);
    for (int row = 0; row < blockH; ++row)
        for (int bit = 0; bit < blockStep * 8; ++bit) {
            const bool got = bitOf(block.data() + row * blockStep, bit);
            const bool want = bit < blockW ? srcBitAt(mapAxis(bit - c.left, c.srcW, s.left, s.right),
                                                      mapAxis(row - c.top, c.srcH, s.above, s.below))
                                           : bitOf(before.data() + row * blockStep, bit);
            if (got != want) return ::testing::AssertionFailure() << what << ": block bit (" << bit << ", " << row << ")";
        }
    return ::testing::AssertionSuccess();
}

TEST(MaskKernels1u, BitBlocksFollowTheSideRules) {
    Rng rng(24);
    // 0x16 reads only the rows above (not "all sides"); 0xF6 and 6 read all four.
    for (int code : {-1, 1, 6, 0xF6, 0x16, 0x10, 0x20, 0x40, 0x80, 0x50, 0xA0, 0x21, 0xF1})
        for (int srcBit : {0, 2, 5, 7})
            for (int srcW : {1, 8, 13, 30})
                for (int srcH : {1, 3})
                    for (int left : {0, 5, 9})
                        for (int right : {0, 9})
                            for (int top : {0, 2})
                                for (int bottom : {0, 3})
                                    ASSERT_TRUE(runBlock(BlockCase{code, srcBit, srcW, srcH, left, right, top, bottom}, rng));
}

}  // namespace
