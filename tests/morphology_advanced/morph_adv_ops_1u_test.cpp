// The composites of bit images against the brute-force model on 0/1 pixels: bit offsets of both
// images (also 8 and above), every border rule, masks wide enough to move the first pass back by
// bytes; bits outside the destination ROI keep their values; the offset-check order of each
// operation.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "morphology_advanced/morph_adv_reference.h"
#include "ozkcv.h"
#include "support/check_table.h"
#include "support/guarded.h"

namespace {

using ozktest::AdvMask;
using ozktest::AdvOp;

using BitOp = OzkResult (*)(const uint8_t*, int32_t, int32_t, uint8_t*, int32_t, int32_t, OzkRoiSize, OzkBorderMode,
                            uint8_t, OzkMorphAdvState*, uint8_t*);
const BitOp kOps[5] = {ozkiMorphOpenBorder_1u_C1R, ozkiMorphCloseBorder_1u_C1R, ozkiMorphTophatBorder_1u_C1R,
                       ozkiMorphBlackhatBorder_1u_C1R, ozkiMorphGradientBorder_1u_C1R};
const char* kOpNames[] = {"open", "close", "tophat", "blackhat", "gradient"};

AdvMask maskOf(std::initializer_list<const char*> rows) { return ozktest::advMaskOf(rows); }

// A bit plane: `rows` rows of `step` bytes; the ROI's rows start `top` rows down, at byte `byte`
// and bit offset `off` (any value >= 0) from that byte.
struct BitPlane {
    int step, rows, top, byte, off;
    std::vector<uint8_t> bytes;
    uint8_t* roi() { return bytes.data() + std::size_t(top) * step + byte; }
    // Pixel (x, y) relative to the ROI, x and y possibly outside it.
    int at(int x, int y) const {
        const long long k = (long long)byte * 8 + off + x;
        const uint8_t b = bytes[std::size_t(top + y) * step + std::size_t(k >> 3)];
        return (b >> (k & 7)) & 1;
    }
};

BitPlane plane(int step, int rows, int top, int byte, int off, uint32_t seed) {
    BitPlane p{step, rows, top, byte, off, std::vector<uint8_t>(std::size_t(step) * rows)};
    uint32_t h = seed * 2654435761u + 1;
    for (uint8_t& b : p.bytes) {
        h ^= h << 13;
        h ^= h >> 17;
        h ^= h << 5;
        b = uint8_t(h >> 7);
    }
    return p;
}

struct BitState {
    std::vector<uint64_t> block;
    std::vector<uint8_t> init;
    int32_t bufferSize = 0;
    OzkMorphAdvState* state() { return reinterpret_cast<OzkMorphAdvState*>(block.data()); }
};

void buildState(BitState& st, OzkRoiSize roi, const AdvMask& m) {
    int32_t spec = 0;
    ASSERT_EQ(ozkResultNoError, ozkiMorphAdvGetSize_1u_C1R(roi, {m.w, m.h}, &spec, &st.bufferSize));
    st.block.assign(std::size_t(spec + 7) / 8, 0);
    st.init.assign(std::size_t(st.bufferSize), 0);
    ASSERT_EQ(ozkResultNoError, ozkiMorphAdvInit_1u_C1R(roi, m.bytes.data(), {m.w, m.h}, st.state(), st.init.data()));
}

void checkBits(AdvOp op, BitState& st, const AdvMask& m, OzkRoiSize roi, int32_t code, int srcOff, int dstOff,
               uint32_t seed) {
    // Room for the widest reach: the mask twice on every side, in bytes.
    const int marginBytes = (2 * m.w + 15) / 8 + 1, marginRows = 2 * m.h;
    const int step = marginBytes * 2 + (roi.width + srcOff + dstOff) / 8 + 2;
    BitPlane src = plane(step, roi.height + 2 * marginRows, marginRows, marginBytes, srcOff, seed);
    BitPlane dst = plane(step, roi.height + 2, 1, 1, dstOff, seed + 99);
    const std::vector<uint8_t> srcBefore = src.bytes, dstBefore = dst.bytes;
    ozktest::GuardedBuffer work{std::size_t(st.bufferSize)};
    ASSERT_EQ(ozkResultNoError, kOps[int(op)](src.roi(), step, srcOff, dst.roi(), step, dstOff, roi, code, 0,
                                              st.state(), work.data()));
    const auto want = ozktest::referenceComposite<uint8_t>(
        op, [&](int x, int y, int) { return uint8_t(src.at(x, y)); }, roi.width, roi.height, 1, m,
        ozktest::sidesOf(code));
    for (int y = 0; y < roi.height; ++y)
        for (int x = 0; x < roi.width; ++x)
            ASSERT_EQ(want[std::size_t(y) * roi.width + x], dst.at(x, y)) << "pixel " << x << "," << y;
    EXPECT_EQ(srcBefore, src.bytes);
    // Every bit outside the ROI keeps its value.
    for (int r = 0; r < dst.rows; ++r)
        for (int k = 0; k < dst.step * 8; ++k) {
            const int y = r - dst.top, x = k - (dst.byte * 8 + dstOff);
            if (y >= 0 && y < roi.height && x >= 0 && x < roi.width) continue;
            const std::size_t i = std::size_t(r) * dst.step + std::size_t(k >> 3);
            ASSERT_EQ((dstBefore[i] >> (k & 7)) & 1, (dst.bytes[i] >> (k & 7)) & 1) << "row " << r << " bit " << k;
        }
}

TEST(MorphAdvBits, ModelOffsetsBordersAndMasks) {
    const AdvMask masks[] = {
        maskOf({"###", "###", "###"}),
        maskOf({".#.", "###", ".#."}),
        maskOf({"#.##", ".#.#"}),
        maskOf({"#.......#......##"}),  // 17 wide: the first pass starts a byte before the row
        maskOf({"..", ".."}),
    };
    const int32_t borders[] = {1, 0x11, 0x41, 0x81, 0xF1, 0x61, 6, 0x16};
    const int offsets[][2] = {{0, 0}, {3, 5}, {7, 1}, {13, 11}, {0, 6}};
    uint32_t seed = 3;
    for (const AdvMask& m : masks) {
        SCOPED_TRACE(std::to_string(m.w) + "x" + std::to_string(m.h));
        for (OzkRoiSize roi : {OzkRoiSize{5, 3}, OzkRoiSize{21, 4}}) {
            BitState st;
            buildState(st, roi, m);
            for (int32_t code : borders)
                for (const auto& o : offsets)
                    for (int op = 0; op < 5; ++op) {
                        SCOPED_TRACE(std::string(kOpNames[op]) + " border " + std::to_string(code) + " offsets " +
                                     std::to_string(o[0]) + "," + std::to_string(o[1]) + " width " +
                                     std::to_string(roi.width));
                        checkBits(AdvOp(op), st, m, roi, code, o[0], o[1], seed++);
                        if (::testing::Test::HasFatalFailure()) return;
                    }
        }
    }
}

// Opening, top-hat and gradient test the bit offsets with the ROI size; closing and black-hat after
// the steps.
TEST(MorphAdvBits, CheckOrder) {
    BitState st;
    const AdvMask m = maskOf({"###", "###", "###"});
    buildState(st, {16, 4}, m);
    std::vector<uint8_t> img(256, 0x0F), out(256, 0xF0), w(std::size_t(st.bufferSize));
    OzkMorphAdvState* s = st.state();
    auto call = [&](int op, int32_t srcStep, int32_t srcOff, int32_t dstOff, OzkRoiSize roi, int32_t code) {
        return kOps[op](img.data(), srcStep, srcOff, out.data(), 8, dstOff, roi, code, 0, s, w.data());
    };
    std::vector<ozktest::CheckCase> cases = {
        {"null state", [&] { return ozkiMorphCloseBorder_1u_C1R(img.data(), 8, 0, out.data(), 8, 0, {8, 2}, 1, 0, nullptr, w.data()); },
         ozkResultNullPointer},
        {"null buffer", [&] { return ozkiMorphGradientBorder_1u_C1R(img.data(), 8, -1, out.data(), 8, 0, {8, 2}, 1, 0, s, nullptr); },
         ozkResultNullPointer},
    };
    for (int op = 0; op < 5; ++op) {
        const bool offsetsFirst = op == 0 || op == 2 || op == 4;
        const std::string n = kOpNames[op];
        cases.push_back({n + ": short step with a negative offset", [=] { return call(op, 1, -1, 0, {16, 2}, 1); },
                         offsetsFirst ? ozkResultBadSize : ozkResultBadStep});
        cases.push_back({n + ": negative destination offset", [=] { return call(op, 8, 0, -3, {8, 2}, 1); },
                         ozkResultBadSize});
        cases.push_back({n + ": step of (W + 7) / 8 bytes is enough", [=] { return call(op, 2, 0, 0, {9, 2}, 3); },
                         ozkResultBadBorder});
        cases.push_back({n + ": border 0", [=] { return call(op, 8, 0, 0, {8, 2}, 0); }, ozkResultBadBorder});
        cases.push_back({n + ": wider than the first state", [=] { return call(op, 8, 0, 0, {19, 2}, 1); },
                         ozkResultBadSize});
    }
    ozktest::expectChecks(cases);
    for (uint8_t v : out) ASSERT_EQ(0xF0, v);
}

// Gradient, top-hat and black-hat of bits in place: equal byte pointers (whatever the bit offsets)
// are refused, nothing written.
TEST(MorphAdvBits, GradientAndHatsInPlaceRefused) {
    BitState st;
    buildState(st, {8, 2}, maskOf({"###"}));
    std::vector<uint8_t> w(std::size_t(st.bufferSize));
    using Fn = OzkResult (*)(const uint8_t*, int32_t, int32_t, uint8_t*, int32_t, int32_t, OzkRoiSize, OzkBorderMode,
                             uint8_t, OzkMorphAdvState*, uint8_t*);
    for (Fn f : {Fn(ozkiMorphGradientBorder_1u_C1R), Fn(ozkiMorphTophatBorder_1u_C1R), Fn(ozkiMorphBlackhatBorder_1u_C1R)})
        for (int32_t code : {1, 6}) {
            std::vector<uint8_t> img(16, 0x5A);
            EXPECT_EQ(ozkResultInPlaceNotSupported, f(img.data(), 8, 0, img.data(), 8, 3, {8, 2}, code, 0, st.state(), w.data()));
            EXPECT_EQ(std::vector<uint8_t>(16, 0x5A), img);
        }
}

}  // namespace
