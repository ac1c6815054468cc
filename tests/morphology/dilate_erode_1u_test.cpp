// Dilation and erosion of packed bit images against the definition: bit offsets 0 to 7 and folded
// ones above, every border rule (0x16 reads only the rows above from memory), masks wider and
// taller than the ROI, a mask wide for the state's width, the untouched destination bits
// and the check order.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "dilate_erode_support.h"
#include "support/check_table.h"

namespace {

using namespace ozktest;

constexpr int kPadBytes = 12;  // bytes of memory left and right of every row
constexpr int kPadRows = 9;

// A bit plane: W pixels from bit `off` of each row's byte pointer, with memory around it.
struct BitPlane {
    int W, H, off, step;
    std::vector<uint8_t> bytes;
    BitPlane(int w, int h, int o) : W(w), H(h), off(o), step(kPadBytes * 2 + (o + w + 7) / 8) {
        bytes.assign(std::size_t(step) * (h + 2 * kPadRows), 0xA5);
    }
    uint8_t* row0() { return bytes.data() + std::size_t(kPadRows) * step + kPadBytes; }
    const uint8_t* row0() const { return const_cast<BitPlane*>(this)->row0(); }
    bool bit(int x, int y) const {
        const int64_t i = int64_t(off) + x;
        return (row0()[std::ptrdiff_t(y) * step + (i >> 3)] >> (i & 7)) & 1;
    }
};

// Expected destination bytes: the ROI bits from the definition, every other bit as it was.
std::vector<uint8_t> expected(const BitPlane& src, BitPlane dst, const Mask& m, int code, bool dilate) {
    const int ax = (m.w - 1) >> 1, ay = (m.h - 1) >> 1, c = code & 0xFF;
    const bool all = c == 6;
    const bool above = all || (c & 0x10), below = all || (c & 0x20), left = all || (c & 0x40),
               right = all || (c & 0x80);
    const bool empty = [&] {
        for (uint8_t b : m.bytes)
            if (b) return false;
        return true;
    }();
    for (int y = 0; y < src.H; ++y)
        for (int x = 0; x < src.W; ++x) {
            bool v = !dilate;
            if (empty) v = src.bit(x, y);
            for (int j = 0; j < m.h && !empty; ++j)
                for (int i = 0; i < m.w; ++i) {
                    if (!m.at(i, j)) continue;
                    int sx = x - ax + i, sy = y - ay + j;
                    if (sx < 0 && !left) sx = 0;
                    if (sx >= src.W && !right) sx = src.W - 1;
                    if (sy < 0 && !above) sy = 0;
                    if (sy >= src.H && !below) sy = src.H - 1;
                    if (dilate) v = v || src.bit(sx, sy);
                    else v = v && src.bit(sx, sy);
                }
            const int64_t i = int64_t(dst.off) + x;
            uint8_t& b = dst.row0()[std::ptrdiff_t(y) * dst.step + (i >> 3)];
            b = v ? uint8_t(b | (1u << (i & 7))) : uint8_t(b & ~(1u << (i & 7)));
        }
    return dst.bytes;
}

struct BitSpec {
    std::unique_ptr<GuardedBuffer> spec, buffer;
    OzkMorphologyState* get() { return spec->as<OzkMorphologyState>(); }
};

BitSpec bitSpec(int roiWidth, const Mask& m) {
    BitSpec s;
    int32_t specBytes = 0, bufferBytes = 0;
    EXPECT_EQ(ozkResultNoError, ozkiMorphologyBorderGetSize_1u_C1R(roiWidth, {m.w, m.h}, &specBytes, &bufferBytes));
    s.spec = guardedBlock(specBytes);
    s.buffer = guardedBlock(bufferBytes);
    EXPECT_EQ(ozkResultNoError, ozkiMorphologyBorderInit_1u_C1R(roiWidth, m.data(), {m.w, m.h}, s.get(),
                                                                 s.buffer->data()));
    return s;
}

TEST(DilateErode1u, MatchesTheDefinition) {
    std::mt19937 rng(11);
    const OzkRoiSize rois[] = {{1, 1}, {2, 9}, {9, 2}, {3, 3}, {13, 11}, {17, 6}, {40, 4}};
    const int32_t codes[] = {0x01, 0x06, 0x16, 0x21, 0x41, 0x81, 0x56, 0x66, 0xF1, 0x106, 0x101};
    const int offsets[][2] = {{0, 0}, {3, 5}, {7, 1}, {2, 7}, {9, 12}, {16, 3}};
    for (const NamedMask& nm : testMasks()) {
        BitSpec spec = bitSpec(40, nm.mask);
        for (OzkRoiSize roi : rois)
            for (const auto& o : offsets) {
                BitPlane src(roi.width, roi.height, o[0]), dst(roi.width, roi.height, o[1]);
                for (auto& b : src.bytes) b = uint8_t(rng() & rng());  // more zeros than ones
                for (int32_t code : codes) {
                    SCOPED_TRACE(::testing::Message() << nm.name << " roi " << roi.width << "x" << roi.height
                                                      << " offsets " << o[0] << "," << o[1] << " border 0x"
                                                      << std::hex << code);
                    for (bool dilate : {true, false}) {
                        BitPlane out = dst;
                        const auto f = dilate ? ozkiDilateBorder_1u_C1R : ozkiErodeBorder_1u_C1R;
                        ASSERT_EQ(ozkResultNoError, f(src.row0(), src.step, o[0], out.row0(), out.step, o[1], roi,
                                                      code, 0, spec.get(), spec.buffer->data()));
                        ASSERT_EQ(expected(src, dst, nm.mask, code, dilate), out.bytes);
                    }
                }
            }
    }
}

// 0x16 takes only the rows above from memory, 6 all four sides: they differ where the memory left
// of the ROI differs from the edge column.
TEST(DilateErode1u, SixteenReadsOnlyTheRowsAbove) {
    const Mask m = maskOf({"###", "###", "###"});
    BitSpec spec = bitSpec(8, m);
    BitPlane src(8, 4, 0), a(8, 4, 0), b(8, 4, 0);
    std::fill(src.bytes.begin(), src.bytes.end(), 0);
    src.row0()[-1] = 0x80;  // the pixel left of (0, 0), in memory
    src.row0()[-src.step] = 0x02;  // pixel (1, -1), in memory
    ASSERT_EQ(ozkResultNoError, ozkiDilateBorder_1u_C1R(src.row0(), src.step, 0, a.row0(), a.step, 0, {8, 4}, 0x16, 0,
                                                        spec.get(), spec.buffer->data()));
    EXPECT_EQ(expected(src, BitPlane(8, 4, 0), m, 0x16, true), a.bytes);
    EXPECT_EQ(0x07, a.row0()[0]);  // (0..2, 0) see (1, -1); the left memory bit does not count
    ASSERT_EQ(ozkResultNoError, ozkiDilateBorder_1u_C1R(src.row0(), src.step, 0, b.row0(), b.step, 0, {8, 4}, 6, 0,
                                                        spec.get(), spec.buffer->data()));
    EXPECT_EQ(0x07, b.row0()[0]);
    EXPECT_EQ(0x01, b.row0()[b.step]);  // (0, 1) sees (-1, 0)
    EXPECT_EQ(0x00, a.row0()[a.step]);
}

// A mask wider than the state's block rows were sized for (roiWidth 8, 140 columns):
// the block rows get the stride they need, within the queried buffer.
TEST(DilateErode1u, MaskWideForTheStateWidth) {
    std::string row(140, '.');
    row[0] = row[139] = row[70] = '#';
    const Mask m = maskOf({row.c_str(), row.c_str()});
    BitSpec spec = bitSpec(8, m);
    std::mt19937 rng(3);
    for (OzkRoiSize roi : {OzkRoiSize{8, 5}, OzkRoiSize{3, 1}}) {
        BitPlane src(roi.width, roi.height, 2), dst(roi.width, roi.height, 5);
        for (auto& b : src.bytes) b = uint8_t(rng());
        for (bool dilate : {true, false}) {
            BitPlane out = dst;
            ASSERT_EQ(ozkResultNoError, (dilate ? ozkiDilateBorder_1u_C1R : ozkiErodeBorder_1u_C1R)(
                                            src.row0(), src.step, 2, out.row0(), out.step, 5, roi, 1, 0, spec.get(),
                                            spec.buffer->data()));
            EXPECT_EQ(expected(src, dst, m, 1, dilate), out.bytes);
        }
    }
}

TEST(DilateErode1u, CheckOrder) {
    const Mask m = maskOf({"#.#", ".#.", "#.#"});
    BitSpec spec = bitSpec(16, m);
    std::vector<uint8_t> a(256, 0), b(256, 0);
    uint8_t* p = a.data() + 64;
    uint8_t* q = b.data() + 64;
    auto* S = spec.get();
    uint8_t* B = spec.buffer->data();
    expectChecks({
        {"null spec", [&] { return ozkiDilateBorder_1u_C1R(p, 2, 0, q, 2, 0, {16, 4}, 1, 0, nullptr, B); },
         ozkResultNullPointer},
        {"null dst before sizes", [&] { return ozkiErodeBorder_1u_C1R(p, 2, -1, nullptr, 2, 0, {0, 4}, 1, 0, S, B); },
         ozkResultNullPointer},
        {"negative offset", [&] { return ozkiDilateBorder_1u_C1R(p, 0, -1, q, 2, 0, {16, 4}, 1, 0, S, B); },
         ozkResultBadSize},
        {"empty ROI", [&] { return ozkiDilateBorder_1u_C1R(p, 0, 0, q, 2, 0, {16, 0}, 1, 0, S, B); },
         ozkResultBadSize},
        {"step below the row bytes", [&] { return ozkiDilateBorder_1u_C1R(p, 1, 0, q, 2, 0, {9, 4}, 1, 0, S, B); },
         ozkResultBadStep},
        {"step without the offset bits accepted",
         [&] { return ozkiDilateBorder_1u_C1R(p, 2, 7, q, 2, 0, {16, 4}, 1, 0, S, B); }, ozkResultNoError},
        {"border 2", [&] { return ozkiDilateBorder_1u_C1R(p, 3, 0, q, 3, 0, {17, 4}, 2, 0, S, B); },
         ozkResultBadBorder},
        {"width above the state's", [&] { return ozkiDilateBorder_1u_C1R(p, 3, 0, q, 3, 0, {17, 4}, 1, 0, S, B); },
         ozkResultBadSize},
        {"in place, other offsets", [&] { return ozkiDilateBorder_1u_C1R(p, 2, 0, p, 2, 3, {16, 4}, 1, 0, S, B); },
         ozkResultInPlaceNotSupported},
        {"in place after folding", [&] { return ozkiErodeBorder_1u_C1R(p, 3, 8, p + 1, 3, 0, {16, 4}, 1, 0, S, B); },
         ozkResultInPlaceNotSupported},
    });
}

}  // namespace
