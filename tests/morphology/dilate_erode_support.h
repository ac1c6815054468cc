// Shared pieces of the dilation and erosion export tests: the exports of each type and layout in
// one table, states built the way a caller builds them (exactly the queried bytes, against a
// no-access page), and the brute-force reference with sides read from memory.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "morph_support.h"
#include "ozkcv.h"
#include "support/guarded.h"

namespace ozktest {

// Gives the dilation and erosion tests one way to reach the exports, prepare their memory and
// compute expected results. Traits select the functions by element type and channel count, and
// builders use them to query sizes, allocate blocks that end at a no-access page and initialise
// states there. The border-aware state travels with a work buffer, while the first-generation
// state stands alone. A brute-force reference evaluates masks directly from the definition, and a
// list of named masks supplies the shapes. A type and channel pair without a specialization fails
// to compile.
template <class T, int Ch>
struct FlatApi;

template <>
struct FlatApi<uint8_t, 1> {
    static constexpr int32_t elem = ozkElem8u;
    // Storing the exports as constexpr function pointers lets a test choose between dilate and
    // erode with a conditional expression, since both have the same type.
    static constexpr auto borderGetSize = ozkiMorphologyBorderGetSize_8u_C1R;
    static constexpr auto borderInit = ozkiMorphologyBorderInit_8u_C1R;
    static constexpr auto dilate = ozkiDilateBorder_8u_C1R;
    static constexpr auto erode = ozkiErodeBorder_8u_C1R;
};
template <>
struct FlatApi<uint8_t, 3> {
    static constexpr int32_t elem = ozkElem8u;
    static constexpr auto borderGetSize = ozkiMorphologyBorderGetSize_8u_C3R;
    static constexpr auto borderInit = ozkiMorphologyBorderInit_8u_C3R;
    static constexpr auto dilate = ozkiDilateBorder_8u_C3R;
    static constexpr auto erode = ozkiErodeBorder_8u_C3R;
};
template <>
struct FlatApi<uint8_t, 4> {
    static constexpr int32_t elem = ozkElem8u;
    static constexpr auto borderGetSize = ozkiMorphologyBorderGetSize_8u_C4R;
    static constexpr auto borderInit = ozkiMorphologyBorderInit_8u_C4R;
    static constexpr auto dilate = ozkiDilateBorder_8u_C4R;
    static constexpr auto erode = ozkiErodeBorder_8u_C4R;
};
template <>
struct FlatApi<float, 1> {
    static constexpr int32_t elem = ozkElem32f;
    static constexpr auto borderGetSize = ozkiMorphologyBorderGetSize_32f_C1R;
    static constexpr auto borderInit = ozkiMorphologyBorderInit_32f_C1R;
    static constexpr auto dilate = ozkiDilateBorder_32f_C1R;
    static constexpr auto erode = ozkiErodeBorder_32f_C1R;
};
template <>
struct FlatApi<float, 3> {
    static constexpr int32_t elem = ozkElem32f;
    static constexpr auto borderGetSize = ozkiMorphologyBorderGetSize_32f_C3R;
    static constexpr auto borderInit = ozkiMorphologyBorderInit_32f_C3R;
    static constexpr auto dilate = ozkiDilateBorder_32f_C3R;
    static constexpr auto erode = ozkiErodeBorder_32f_C3R;
};
template <>
struct FlatApi<float, 4> {
    static constexpr int32_t elem = ozkElem32f;
    static constexpr auto borderGetSize = ozkiMorphologyBorderGetSize_32f_C4R;
    static constexpr auto borderInit = ozkiMorphologyBorderInit_32f_C4R;
    static constexpr auto dilate = ozkiDilateBorder_32f_C4R;
    static constexpr auto erode = ozkiErodeBorder_32f_C4R;
};
// The 16-bit types have a specialization for one channel only.
template <>
struct FlatApi<int16_t, 1> {
    static constexpr int32_t elem = ozkElem16s;
    static constexpr auto borderGetSize = ozkiMorphologyBorderGetSize_16s_C1R;
    static constexpr auto borderInit = ozkiMorphologyBorderInit_16s_C1R;
    static constexpr auto dilate = ozkiDilateBorder_16s_C1R;
    static constexpr auto erode = ozkiErodeBorder_16s_C1R;
};
template <>
struct FlatApi<uint16_t, 1> {
    static constexpr int32_t elem = ozkElem16u;
    static constexpr auto borderGetSize = ozkiMorphologyBorderGetSize_16u_C1R;
    static constexpr auto borderInit = ozkiMorphologyBorderInit_16u_C1R;
    static constexpr auto dilate = ozkiDilateBorder_16u_C1R;
    static constexpr auto erode = ozkiErodeBorder_16u_C1R;
};

// These functions take no border code at initialisation and no separate work buffer. There is no
// 16-bit specialization, so a test written for both generations is limited to uint8_t and float.
template <class T, int Ch>
struct FirstApi;
template <>
struct FirstApi<uint8_t, 1> {
    static constexpr auto getSize = ozkiMorphologyGetSize_8u_C1R;
    static constexpr auto init = ozkiMorphologyInit_8u_C1R;
    static constexpr auto initAlloc = ozkiMorphologyInitAlloc_8u_C1R;
    static constexpr auto dilate = ozkiDilateBorderReplicate_8u_C1R;
    static constexpr auto erode = ozkiErodeBorderReplicate_8u_C1R;
};
template <>
struct FirstApi<uint8_t, 3> {
    static constexpr auto getSize = ozkiMorphologyGetSize_8u_C3R;
    static constexpr auto init = ozkiMorphologyInit_8u_C3R;
    static constexpr auto initAlloc = ozkiMorphologyInitAlloc_8u_C3R;
    static constexpr auto dilate = ozkiDilateBorderReplicate_8u_C3R;
    static constexpr auto erode = ozkiErodeBorderReplicate_8u_C3R;
};
template <>
struct FirstApi<uint8_t, 4> {
    static constexpr auto getSize = ozkiMorphologyGetSize_8u_C4R;
    static constexpr auto init = ozkiMorphologyInit_8u_C4R;
    static constexpr auto initAlloc = ozkiMorphologyInitAlloc_8u_C4R;
    static constexpr auto dilate = ozkiDilateBorderReplicate_8u_C4R;
    static constexpr auto erode = ozkiErodeBorderReplicate_8u_C4R;
};
template <>
struct FirstApi<float, 1> {
    static constexpr auto getSize = ozkiMorphologyGetSize_32f_C1R;
    static constexpr auto init = ozkiMorphologyInit_32f_C1R;
    static constexpr auto initAlloc = ozkiMorphologyInitAlloc_32f_C1R;
    static constexpr auto dilate = ozkiDilateBorderReplicate_32f_C1R;
    static constexpr auto erode = ozkiErodeBorderReplicate_32f_C1R;
};
template <>
struct FirstApi<float, 3> {
    static constexpr auto getSize = ozkiMorphologyGetSize_32f_C3R;
    static constexpr auto init = ozkiMorphologyInit_32f_C3R;
    static constexpr auto initAlloc = ozkiMorphologyInitAlloc_32f_C3R;
    static constexpr auto dilate = ozkiDilateBorderReplicate_32f_C3R;
    static constexpr auto erode = ozkiErodeBorderReplicate_32f_C3R;
};
template <>
struct FirstApi<float, 4> {
    static constexpr auto getSize = ozkiMorphologyGetSize_32f_C4R;
    static constexpr auto init = ozkiMorphologyInit_32f_C4R;
    static constexpr auto initAlloc = ozkiMorphologyInitAlloc_32f_C4R;
    static constexpr auto dilate = ozkiDilateBorderReplicate_32f_C4R;
    static constexpr auto erode = ozkiErodeBorderReplicate_32f_C4R;
};


// Memory of a state or buffer: the asked bytes (rounded up to a pointer) ending at a no-access page.
inline std::unique_ptr<GuardedBuffer> guardedBlock(int32_t bytes) {
    // The block ends at the no-access page, so its size decides where it starts, and rounding up
    // to the pointer alignment keeps that start aligned. With 8-byte pointers a request for 13
    // bytes gets 16, so an overrun reaches the page only after the 3 bytes of padding. A request
    // of 0 or less is treated as 1 byte and gets 8.
    const std::size_t a = alignof(void*);
    return std::make_unique<GuardedBuffer>((std::size_t(bytes > 0 ? bytes : 1) + a - 1) / a * a, Guard::After);
}

// A border-aware state and work buffer for ROIs up to roiWidth.
template <class T, int Ch>
struct Spec {
    // Both blocks are owned here and must stay alive while the state is in use. The unique
    // pointers make a Spec movable but not copyable.
    std::unique_ptr<GuardedBuffer> spec, buffer;
    OzkMorphologyState* get() { return spec->as<OzkMorphologyState>(); }
    int32_t specBytes = 0, bufferBytes = 0;
};

// The calls must run in this order: query the sizes, allocate exactly those, then initialise. The
// result serves both dilation and erosion for ROIs up to roiWidth with this mask.
template <class T, int Ch>
Spec<T, Ch> makeSpec(int32_t roiWidth, const Mask& m) {
    using A = FlatApi<T, Ch>;
    Spec<T, Ch> s;
    // EXPECT is used because gtest's ASSERT macros need a function returning void. If the query
    // fails without setting the sizes, they stay 0 and the allocations below still yield small
    // valid blocks.
    EXPECT_EQ(ozkResultNoError, A::borderGetSize(roiWidth, OzkRoiSize{m.w, m.h}, &s.specBytes, &s.bufferBytes));
    s.spec = guardedBlock(s.specBytes);
    s.buffer = guardedBlock(s.bufferBytes);
    // Only the mask size is passed, not an anchor, so tests compare these exports with the anchor
    // (w - 1) >> 1, (h - 1) >> 1.
    EXPECT_EQ(ozkResultNoError,
              A::borderInit(roiWidth, m.data(), OzkRoiSize{m.w, m.h}, s.get(), s.buffer->data()));
    return s;
}

// A first-generation state in exactly the queried bytes.
template <class T, int Ch>
std::unique_ptr<GuardedBuffer> makeFirstState(int32_t roiWidth, const Mask& m, int ax, int ay) {
    using A = FirstApi<T, Ch>;
    int32_t size = 0;
    // This query takes the mask bytes as well as the mask size, unlike the border-aware one, which
    // takes only the size.
    EXPECT_EQ(ozkResultNoError, A::getSize(roiWidth, m.data(), OzkRoiSize{m.w, m.h}, &size));
    auto b = guardedBlock(size);
    // The anchor becomes part of the state here, so a different anchor needs a new state.
    EXPECT_EQ(ozkResultNoError, A::init(roiWidth, m.data(), OzkRoiSize{m.w, m.h}, OzkPixelPos{ax, ay},
                                        b->as<OzkMorphologyState>()));
    return b;
}

template <class T>
T randomValue(std::mt19937& rng) {
    // The floats are multiples of 0.25 from -250 to 250, all exactly representable and never NaN,
    // so results can be compared for equality. Converting to int before subtracting 1000 keeps the
    // difference from wrapping as unsigned. The other types take the low bits of the generator's
    // output.
    if constexpr (std::is_same_v<T, float>) return float(int(rng() % 2001) - 1000) * 0.25f;
    else return T(rng());
}

// Dilation (isMax) or erosion of the ROI of src by the set bytes of m with anchor (ax, ay); code
// is a border code as the 8u / 16-bit / 32f exports decode it (a low nibble of 6: all sides in
// memory). Positions beyond a replicated side take the nearest ROI pixel, beyond a side in memory
// the pixel there.
template <class T>
std::vector<T> refBorder(const GuardedImage<T>& src, const Mask& m, int ax, int ay, int code, bool isMax,
                         bool widenSix = true) {
    const int W = src.width(), H = src.height(), ch = src.channels();
    // Bits above the low byte are dropped, so 0x106 behaves like 6.
    int c0 = code & 0xFF;
    // With widenSix, every code whose low nibble is 6 means all four sides, so 0x16 becomes 0xF6.
    // Without it only exactly 6 does, and 0x16 keeps just the rows above.
    if (widenSix && (c0 & 0xF) == 6) c0 |= 0xF0;
    if (!widenSix && c0 == 6) c0 = 0xF6;
    const bool above = c0 & 0x10, below = c0 & 0x20, left = c0 & 0x40, right = c0 & 0x80;
    std::vector<T> out;
    // The result is packed without row padding: channel c of pixel (x, y) is at index (y * W + x)
    // * ch + c.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < ch; ++c) {
                // The first selected value is taken unconditionally, so no smallest or largest
                // starting value is needed for each type.
                bool have = false;
                T r{};
                for (int j = 0; j < m.h; ++j)
                    for (int i = 0; i < m.w; ++i) {
                        if (!m.at(i, j)) continue;
                        // The mask is applied without mirroring, for dilation and erosion alike.
                        // With anchor column 1, mask column 2 reads the pixel to the right, x + 1.
                        int sx = x - ax + i, sy = y - ay + j;
                        // Each axis is clamped on its own, and only on sides not in memory. At x =
                        // 0 with anchor column 1, mask column 0 gives -1, which becomes 0 when the
                        // left side is replicated and stays -1 otherwise.
                        if (sx < 0 && !left) sx = 0;
                        if (sx >= W && !right) sx = W - 1;
                        if (sy < 0 && !above) sy = 0;
                        if (sy >= H && !below) sy = H - 1;
                        // Positions outside the ROI are read here when a side is in memory, so src
                        // needs margins at least as large as the mask's reach.
                        const T v = src.at(sx, sy, c);
                        if (!have || (isMax ? v > r : v < r)) r = v;
                        have = true;
                    }
                // If the mask has no set byte, nothing was selected and the source pixel passes
                // through unchanged, for both operations.
                out.push_back(have ? r : src.at(x, y, c));
            }
    return out;
}

// Masks of every class and shape the paths tell apart.
struct NamedMask {
    const char* name;
    Mask mask;
};

// The asymmetric masks expose a mirrored mask or a wrong anchor, which symmetric ones would hide.
// For the even 4x4 mask, the centre formula (4 - 1) >> 1 gives 1, so it reaches one pixel to the
// left and two to the right. The empty mask exercises the pass-through case.
inline std::vector<NamedMask> testMasks() {
    return {
        {"rect 3x3", maskOf({"###", "###", "###"})},
        {"rect 5x5", maskOf({"#####", "#####", "#####", "#####", "#####"})},
        {"right column", maskOf({"..#", "..#", "..#"})},
        {"lower right 2x2 of 5x5", maskOf({".....", ".....", ".....", "...##", "...##"})},
        {"row above", maskOf({"###", "...", "..."})},
        {"cross", maskOf({".#.", "###", ".#."})},
        {"disc 7x7", maskOf({"..###..", ".#####.", "#######", "#######", "#######", ".#####.", "..###.."})},
        {"corners", maskOf({"#.#", "...", "#.#"})},
        {"one row gaps", maskOf({"#...#"})},
        {"tall general", maskOf({"#.", ".#", "#.", "##", ".#"})},
        {"wide general", maskOf({"#..#....#", ".#....##."})},
        {"even 4x4", maskOf({"#..#", ".##.", ".##.", "#..#"})},
        {"single", maskOf({"#"})},
        {"empty", maskOf({"...", "...", "..."})},
    };
}

}  // namespace ozktest
