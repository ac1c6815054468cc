// States and work buffers at any address: nothing in the interface asks the caller to align the
// memory of a state or a buffer, so a state built at 1, 2 or 4 bytes past an 8-byte boundary (and
// used with a buffer placed the same way) must give exactly what an aligned one gives. Run under
// the sanitizer build, any header or record read through a misaligned pointer is reported.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "dilate_erode_support.h"
#include "morph_support.h"
#include "ozkcv.h"

namespace {

using ozktest::FirstApi;
using ozktest::FlatApi;
using ozktest::Mask;
using ozktest::maskOf;

// Memory for `bytes` bytes starting `offset` bytes past an 8-byte boundary.
struct Placed {
    std::vector<uint64_t> store;
    uint8_t* p = nullptr;
    Placed(int32_t bytes, int offset) : store(std::size_t(bytes) / 8 + 2, 0x5A5A5A5A5A5A5A5Aull) {
        p = reinterpret_cast<uint8_t*>(store.data()) + offset;
    }
};

constexpr int kOffsets[] = {1, 2, 4};

// Masks of every class the builders make: general, rectangle, one run a row (row runs for the
// 16-bit types), empty.
std::vector<Mask> masks() {
    return {maskOf({".#.", "###", ".#."}), maskOf({"###", "###"}), maskOf({"..#..", ".###.", "#####"}),
            maskOf({"...", "..."})};
}

// A W x H image of values from (x, y, c), its rows padded by `pad` pixels on every side.
template <class T, int Ch>
struct Image {
    int w, h, pad, step;
    std::vector<T> data;
    Image(int w_, int h_, int pad_) : w(w_), h(h_), pad(pad_), step(int(sizeof(T)) * Ch * (w_ + 2 * pad_)) {
        data.resize(std::size_t(w + 2 * pad) * Ch * (h + 2 * pad));
        for (std::size_t i = 0; i < data.size(); ++i) data[i] = T((i * 37 + i / 7) % 101);
    }
    T* roi() { return data.data() + std::size_t(pad) * (w + 2 * pad) * Ch + std::size_t(pad) * Ch; }
};

template <class T, int Ch>
std::vector<T> runBorder(const Mask& m, int offset, int32_t border, bool dilate) {
    using A = FlatApi<T, Ch>;
    const int W = 13, H = 7;
    int32_t specBytes = 0, bufferBytes = 0;
    EXPECT_EQ(ozkResultNoError, A::borderGetSize(W, OzkRoiSize{m.w, m.h}, &specBytes, &bufferBytes));
    Placed spec(specBytes, offset), buffer(bufferBytes, offset);
    auto* st = reinterpret_cast<OzkMorphologyState*>(spec.p);
    EXPECT_EQ(ozkResultNoError, A::borderInit(W, m.data(), OzkRoiSize{m.w, m.h}, st, buffer.p));
    Image<T, Ch> src(W, H, 6), dst(W, H, 0);
    const auto op = dilate ? A::dilate : A::erode;
    EXPECT_EQ(ozkResultNoError, op(src.roi(), src.step, dst.roi(), dst.step, OzkRoiSize{W, H}, OzkBorderMode(border), T(0), st,
                                   buffer.p));
    return dst.data;
}

template <class T, int Ch>
void borderStatesAtAnyAddress() {
    for (const Mask& m : masks())
        for (int32_t border : {int32_t(ozkEdgeReplicate), int32_t(ozkEdgeFromMemory)})
            for (bool dilate : {true, false}) {
                SCOPED_TRACE(::testing::Message() << m.w << "x" << m.h << " border " << border << " dilate " << dilate);
                const std::vector<T> aligned = runBorder<T, Ch>(m, 0, border, dilate);
                for (int off : kOffsets) {
                    SCOPED_TRACE(::testing::Message() << "at " << off << " mod 8");
                    EXPECT_EQ(aligned, (runBorder<T, Ch>(m, off, border, dilate)));
                }
            }
}

TEST(StateAddress, BorderStates) {
    borderStatesAtAnyAddress<uint8_t, 1>();
    borderStatesAtAnyAddress<uint8_t, 3>();
    borderStatesAtAnyAddress<uint8_t, 4>();
    borderStatesAtAnyAddress<float, 1>();
    borderStatesAtAnyAddress<float, 3>();
    borderStatesAtAnyAddress<float, 4>();
    borderStatesAtAnyAddress<int16_t, 1>();
    borderStatesAtAnyAddress<uint16_t, 1>();
}

template <class T, int Ch>
std::vector<T> runFirst(const Mask& m, int offset, bool dilate) {
    using A = FirstApi<T, Ch>;
    const int W = 11, H = 6;
    int32_t size = 0;
    EXPECT_EQ(ozkResultNoError, A::getSize(W, m.data(), OzkRoiSize{m.w, m.h}, &size));
    Placed state(size, offset);
    auto* st = reinterpret_cast<OzkMorphologyState*>(state.p);
    EXPECT_EQ(ozkResultNoError, A::init(W, m.data(), OzkRoiSize{m.w, m.h}, OzkPixelPos{m.w / 2, m.h - 1}, st));
    Image<T, Ch> src(W, H, 0), dst(W, H, 0);
    const auto op = dilate ? A::dilate : A::erode;
    EXPECT_EQ(ozkResultNoError, op(src.roi(), src.step, dst.roi(), dst.step, OzkRoiSize{W, H}, ozkEdgeReplicate, st));
    return dst.data;
}

template <class T, int Ch>
void firstStatesAtAnyAddress() {
    for (const Mask& m : masks())
        for (bool dilate : {true, false}) {
            SCOPED_TRACE(::testing::Message() << m.w << "x" << m.h << " dilate " << dilate);
            const std::vector<T> aligned = runFirst<T, Ch>(m, 0, dilate);
            for (int off : kOffsets) {
                SCOPED_TRACE(::testing::Message() << "at " << off << " mod 8");
                EXPECT_EQ(aligned, (runFirst<T, Ch>(m, off, dilate)));
            }
        }
}

TEST(StateAddress, FirstGenerationStates) {
    firstStatesAtAnyAddress<uint8_t, 1>();
    firstStatesAtAnyAddress<uint8_t, 3>();
    firstStatesAtAnyAddress<uint8_t, 4>();
    firstStatesAtAnyAddress<float, 1>();
    firstStatesAtAnyAddress<float, 3>();
    firstStatesAtAnyAddress<float, 4>();
}

// 1u: rows of bits, the state and the buffer at any address.
std::vector<uint8_t> runBits(const Mask& m, int offset, int32_t border, bool dilate) {
    const int W = 29, H = 6, stepBytes = 8;
    int32_t specBytes = 0, bufferBytes = 0;
    EXPECT_EQ(ozkResultNoError, ozkiMorphologyBorderGetSize_1u_C1R(W, OzkRoiSize{m.w, m.h}, &specBytes, &bufferBytes));
    Placed spec(specBytes, offset), buffer(bufferBytes, offset);
    auto* st = reinterpret_cast<OzkMorphologyState*>(spec.p);
    EXPECT_EQ(ozkResultNoError, ozkiMorphologyBorderInit_1u_C1R(W, m.data(), OzkRoiSize{m.w, m.h}, st, buffer.p));
    std::vector<uint8_t> src(std::size_t(stepBytes) * (H + 8)), dst(std::size_t(stepBytes) * H, 0);
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = uint8_t(i * 73 + 11);
    const uint8_t* s = src.data() + 4 * stepBytes + 2;
    const auto op = dilate ? ozkiDilateBorder_1u_C1R : ozkiErodeBorder_1u_C1R;
    EXPECT_EQ(ozkResultNoError, op(s, stepBytes, 3, dst.data(), stepBytes, 0, OzkRoiSize{W, H},
                                   OzkBorderMode(border), 0, st, buffer.p));
    return dst;
}

TEST(StateAddress, BitStates) {
    for (const Mask& m : masks())
        for (int32_t border : {int32_t(ozkEdgeReplicate), int32_t(ozkEdgeFromMemory)})
            for (bool dilate : {true, false}) {
                SCOPED_TRACE(::testing::Message() << m.w << "x" << m.h << " border " << border << " dilate " << dilate);
                const std::vector<uint8_t> aligned = runBits(m, 0, border, dilate);
                for (int off : kOffsets) EXPECT_EQ(aligned, runBits(m, off, border, dilate)) << "at " << off;
            }
}

}  // namespace
