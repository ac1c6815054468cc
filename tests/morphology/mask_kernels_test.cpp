// General-mask kernels (8u C1/C3/C4, 16s, 16u, 32f C1/C3/C4) against a scalar model of the
// definition, bit for bit: widths around every block boundary, destination offsets 0-15 bytes,
// mask widths 1-6, 16 and 17, mask heights up to 17 (the gathered single-element path), the
// window placed against a no-access page after its last element (over-reads fault) and, with
// aligned rows, at aligned addresses (the aligned-load variants), and the destination between
// canaries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "frame/simd.h"
#include "morphology/mask_kernels.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

using namespace ozktest;

template <class T>
using MaskKernel = void (*)(const T*, int32_t, T*, int32_t, const void*, int32_t, int32_t);

template <class T>
struct Kernel {
    const char* name;
    MaskKernel<T> fn;
    int channels;
    bool dilate;
};

// ---- the model ------------------------------------------------------------------------------------

template <class T>
T smallest() {
    return std::is_floating_point_v<T> ? T(-FLT_MAX) : std::numeric_limits<T>::min();
}
template <class T>
T largest() {
    return std::is_floating_point_v<T> ? T(FLT_MAX) : std::numeric_limits<T>::max();
}
// The vector lane of a member (non-member) in the dilation (erosion) table.
template <class T>
T vectorValue(bool dilate, bool member) {
    return dilate == member ? largest<T>() : smallest<T>();
}
template <class T>
T initValue(bool dilate) {
    return dilate ? smallest<T>() : largest<T>();
}
template <class T>
T inner(bool dilate, T v, T s) {
    if constexpr (std::is_unsigned_v<T>) return dilate ? T(v & s) : T(v | s);
    else return dilate ? (v < s ? v : s) : (v > s ? v : s);
}
template <class T>
T outer(bool dilate, T acc, T t) {
    return dilate ? (acc > t ? acc : t) : (acc < t ? acc : t);
}

template <class T>
std::vector<uint8_t> makeVectors(const std::vector<uint8_t>& mask, bool dilate) {
    std::vector<uint8_t> v(mask.size() * 16);
    for (std::size_t k = 0; k < mask.size(); ++k) {
        const T lane = vectorValue<T>(dilate, mask[k] != 0);
        for (int l = 0; l < 16 / int(sizeof(T)); ++l) std::memcpy(&v[16 * k + l * sizeof(T)], &lane, sizeof(T));
    }
    return v;
}

// Element e of window row i (rows may start at any address).
template <class T>
T elementAt(const T* p, int step, int i, int e) {
    T v;
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(p) + std::ptrdiff_t(i) * step + std::ptrdiff_t(e) * sizeof(T),
                sizeof(T));
    return v;
}

template <class T>
std::vector<T> model(const T* src, int step, int width, int C, const std::vector<uint8_t>& mask, int mW, int mH,
                     bool dilate) {
    std::vector<T> out(std::size_t(width) * C);
    for (int e = 0; e < width * C; ++e) {
        T acc = initValue<T>(dilate);
        for (int i = 0; i < mH; ++i)
            for (int j = 0; j < mW; ++j)
                acc = outer(dilate, acc, inner(dilate, vectorValue<T>(dilate, mask[i * mW + j] != 0), elementAt(src, step, i, e + j * C)));
        out[e] = acc;
    }
    return out;
}

// ---- data -------------------------------------------------------------------------------------------

template <class T>
T sample(Rng& rng) {
    if constexpr (std::is_floating_point_v<T>) {
        switch (rng.uniformInt(0, 19)) {
            case 0: return std::numeric_limits<T>::infinity();
            case 1: return -std::numeric_limits<T>::infinity();
            case 2: return T(0.0);
            case 3: return T(-0.0);
            case 4: return FLT_MAX;
            default: return rng.value<T>();
        }
    } else {
        return rng.value<T>();
    }
}

std::vector<uint8_t> randomMask(int mW, int mH, Rng& rng) {
    std::vector<uint8_t> m(std::size_t(mW) * mH);
    for (auto& b : m) b = rng.uniformInt(0, 1) ? uint8_t(rng.uniformInt(1, 255)) : 0;
    return m;
}

// Where the window lies: its last byte against a no-access page (rows a step that is not a
// multiple of 16), or `offset` bytes past a page start with 16-byte multiple steps.
struct Placement {
    bool atPageEnd;
    int offset;
};

struct Case {
    int width, mW, mH, dstOffset;
    Placement where;
    bool stepZero = false;
};

std::string describe(const char* name, const Case& c) {
    return std::string(name) + " width " + std::to_string(c.width) + " mask " + std::to_string(c.mW) + "x" +
           std::to_string(c.mH) + " dst+" + std::to_string(c.dstOffset) +
           (c.where.atPageEnd ? " at page end" : " src+" + std::to_string(c.where.offset)) +
           (c.stepZero ? " step 0" : "");
}

template <class T>
using Sampler = T (*)(Rng&);

template <class T>
::testing::AssertionResult run(const Kernel<T>& k, const Case& c, const std::vector<uint8_t>& mask, Rng& rng,
                               Sampler<T> draw = sample<T>) {
    const int sz = int(sizeof(T)), C = k.channels;
    const int rowElems = (c.width + c.mW - 1) * C;
    const int rowBytes = rowElems * sz;
    int step = (rowBytes + 15) / 16 * 16 + (c.where.atPageEnd ? sz : 0);
    const int rows = c.stepZero ? 1 : c.mH;
    if (c.stepZero) step = 0;
    const std::size_t size = std::size_t(rows - 1) * step + rowBytes;
    GuardedBuffer src(size, c.where.atPageEnd ? Guard::After : Guard::Before, c.where.offset);
    for (std::size_t b = 0; b + sz <= size; b += sz) {
        const T v = draw(rng);
        std::memcpy(src.data() + b, &v, sz);
    }
    const std::vector<uint8_t> vectors = makeVectors<T>(mask, k.dilate);
    const std::size_t dstBytes = std::size_t(c.width) * C * sz;
    GuardedBuffer dst(dstBytes, Guard::Before, c.dstOffset);
    std::memset(dst.data(), 0x3C, dstBytes);

    const T* s = src.as<T>();
    k.fn(s, step, dst.as<T>(), c.width, vectors.data(), c.mW, c.mH);
    ozk::simd::fence();

    const std::vector<T> want = model(s, step, c.width, C, mask, c.mW, c.mH, k.dilate);
    for (int e = 0; e < c.width * C; ++e) {
        T got;
        std::memcpy(&got, dst.data() + std::size_t(e) * sz, sz);
        if (std::memcmp(&got, &want[e], sz) != 0)
            return ::testing::AssertionFailure() << describe(k.name, c) << ": element " << e << " is " << +got
                                                 << ", want " << +want[e];
    }
    if (!dst.slackIntact()) return ::testing::AssertionFailure() << describe(k.name, c) << ": wrote outside the row";
    return ::testing::AssertionSuccess();
}

std::vector<int> range(int lo, int hi, std::vector<int> more = {}) {
    std::vector<int> v;
    for (int i = lo; i <= hi; ++i) v.push_back(i);
    v.insert(v.end(), more.begin(), more.end());
    return v;
}

// Every width of `widths` with every mask width and destination offset (all sixteen for the
// widths in `everyOffset`), mask heights 1 and 3, in both placements.
template <class T>
void sweep(const Kernel<T>& k, const std::vector<int>& widths, const std::vector<int>& dstOffsets,
           const std::vector<int>& everyOffset = {}) {
    Rng rng(uint32_t(std::hash<std::string>{}(k.name)));
    const std::vector<int> all = range(0, 15);
    for (int width : widths)
        for (int mW : {1, 2, 3, 4, 5, 6, 16, 17})
            for (int mH : {1, 3})
                for (int d : std::find(everyOffset.begin(), everyOffset.end(), width) != everyOffset.end() ? all : dstOffsets) {
                    const std::vector<uint8_t> mask = randomMask(mW, mH, rng);
                    for (Placement where : {Placement{true, 0}, Placement{false, d % 16}})
                        ASSERT_TRUE(run(k, Case{width, mW, mH, d, where}, mask, rng));
                }
}

// Tall masks: the single elements gather 16 (8u) or 8 (16-bit) mask rows at a time.
template <class T>
void sweepTall(const Kernel<T>& k, const std::vector<int>& widths, const std::vector<int>& dstOffsets) {
    Rng rng(uint32_t(std::hash<std::string>{}(k.name)) + 1);
    for (int width : widths)
        for (int mH : {7, 8, 9, 15, 16, 17})
            for (int mW : {1, 2, 5})
                for (int d : dstOffsets)
                    ASSERT_TRUE(run(k, Case{width, mW, mH, d, Placement{true, 0}}, randomMask(mW, mH, rng), rng));
}

const Kernel<uint8_t> k8u[] = {
    {"dilate 8u C1", ozk::dilateMaskKernel_8u_C1, 1, true}, {"erode 8u C1", ozk::erodeMaskKernel_8u_C1, 1, false},
    {"dilate 8u C3", ozk::dilateMaskKernel_8u_C3, 3, true}, {"erode 8u C3", ozk::erodeMaskKernel_8u_C3, 3, false},
    {"dilate 8u C4", ozk::dilateMaskKernel_8u_C4, 4, true}, {"erode 8u C4", ozk::erodeMaskKernel_8u_C4, 4, false},
};
const Kernel<int16_t> k16s[] = {
    {"dilate 16s", ozk::dilateMaskKernel_16s_C1, 1, true},
    {"erode 16s", ozk::erodeMaskKernel_16s_C1, 1, false},
};
const Kernel<uint16_t> k16u[] = {
    {"dilate 16u", ozk::dilateMaskKernel_16u_C1, 1, true},
    {"erode 16u", ozk::erodeMaskKernel_16u_C1, 1, false},
};
const Kernel<float> k32f[] = {
    {"dilate 32f C1", ozk::dilateMaskKernel_32f_C1, 1, true}, {"erode 32f C1", ozk::erodeMaskKernel_32f_C1, 1, false},
    {"dilate 32f C3", ozk::dilateMaskKernel_32f_C3, 3, true}, {"erode 32f C3", ozk::erodeMaskKernel_32f_C3, 3, false},
    {"dilate 32f C4", ozk::dilateMaskKernel_32f_C4, 4, true}, {"erode 32f C4", ozk::erodeMaskKernel_32f_C4, 4, false},
};

// Widths (pixels) per layout: around the prologue threshold (47 bytes), the block count and the
// tail steps.
std::vector<int> widthsOf8u(int C) {
    if (C == 1) return range(1, 20, {31, 32, 33, 46, 47, 48, 49, 63, 64, 65, 100});
    if (C == 3) return range(1, 5, {10, 11, 15, 16, 17, 21, 22, 33});
    return range(1, 4, {8, 11, 12, 13, 16, 20, 21});
}

TEST(MaskKernels, Bytes) {
    for (const auto& k : k8u) {
        const std::vector<int> boundary = k.channels == 1 ? std::vector<int>{16, 31, 32, 46, 47, 48, 63, 64}
                                          : k.channels == 3 ? std::vector<int>{15, 16, 17}
                                                            : std::vector<int>{11, 12, 13};
        sweep(k, widthsOf8u(k.channels), {0, 3, 8, 13}, boundary);
    }
}

TEST(MaskKernels, BytesTallMasks) {
    for (const auto& k : k8u) sweepTall(k, k.channels == 1 ? range(1, 9, {47, 50}) : range(1, 3, {16}), {0, 1, 7});
}

TEST(MaskKernels, Words) {
    // Odd destinations take the whole row one element at a time; 15 outputs left after the
    // head is where a 16-element look-ahead would leave the window (mask widths 1 and 17).
    const std::vector<int> widths = range(1, 9, {14, 15, 16, 17, 22, 23, 24, 31, 32, 40});
    const std::vector<int> offsets = {0, 1, 2, 6, 14, 15};
    for (const auto& k : k16s) sweep(k, widths, offsets);
    for (const auto& k : k16u) sweep(k, widths, offsets);
}

TEST(MaskKernels, WordsTallMasks) {
    for (const auto& k : k16s) sweepTall(k, {1, 5, 20}, {0, 1, 4});
    for (const auto& k : k16u) sweepTall(k, {1, 5, 20}, {0, 1, 4});
}

TEST(MaskKernels, Floats) {
    // 32f C3: 4 and 5 pixels are 12 and 15 floats, the block threshold; destinations a multiple
    // of 16, of 4 but not 16, and not of 4.
    const std::vector<int> offsets = {0, 4, 8, 12, 2};
    for (const auto& k : k32f) {
        const std::vector<int> widths =
            k.channels == 1   ? range(1, 9, {12, 13, 16, 17, 31, 32, 33, 44, 47})
            : k.channels == 3 ? range(1, 7, {9, 10, 12, 16, 17})
                              : range(1, 5, {6, 7, 8, 9, 11});
        sweep(k, widths, offsets);
    }
}

// Masks of more members than the member-only path takes (here 153) run the general schedule
// over the same widths and destination offsets.
TEST(MaskKernels, ManyMemberMasks) {
    Rng rng(11);
    const int mW = 17, mH = 9;
    const std::vector<uint8_t> full(std::size_t(mW) * mH, 1);
    for (const auto& k : k8u)
        for (int width : widthsOf8u(k.channels))
            for (int d : {0, 3, 8, 13}) ASSERT_TRUE(run(k, Case{width, mW, mH, d, Placement{true, 0}}, full, rng));
    const std::vector<int> widths = range(1, 9, {14, 15, 16, 17, 23, 24, 32, 40});
    for (int width : widths)
        for (int d : {0, 1, 6}) {
            for (const auto& k : k16s) ASSERT_TRUE(run(k, Case{width, mW, mH, d, Placement{true, 0}}, full, rng));
            for (const auto& k : k16u) ASSERT_TRUE(run(k, Case{width, mW, mH, d, Placement{true, 0}}, full, rng));
        }
}

// A window of one row read with step 0 equals one whose rows are copies of it.
TEST(MaskKernels, StepZero) {
    Rng rng(7);
    for (int mH : {1, 4, 8, 16, 17}) {
        const std::vector<uint8_t> mask = randomMask(3, mH, rng);
        for (int width : {1, 9, 50}) {
            ASSERT_TRUE(run(k8u[0], Case{width, 3, mH, 0, Placement{true, 0}, true}, mask, rng));
            ASSERT_TRUE(run(k16s[1], Case{width, 3, mH, 0, Placement{true, 0}, true}, mask, rng));
            ASSERT_TRUE(run(k32f[2], Case{width, 3, mH, 0, Placement{true, 0}, true}, mask, rng));
        }
    }
}

// ---- the definition itself, without the model ------------------------------------------------------

// An empty mask gives the starting value everywhere; a mask whose one member is (i, j) copies
// window row i shifted by j pixels (floats clamped to +-FLT_MAX).
template <class T>
void checkDefinition(const Kernel<T>& k) {
    const int C = k.channels, mW = 4, mH = 3, width = 37;
    const int rowElems = (width + mW - 1) * C;
    Rng rng(3);
    std::vector<T> src(std::size_t(rowElems) * mH);
    for (auto& v : src) v = sample<T>(rng);
    std::vector<T> dst(std::size_t(width) * C);
    const int step = rowElems * int(sizeof(T));

    const std::vector<uint8_t> empty(mW * mH, 0);
    k.fn(src.data(), step, dst.data(), width, makeVectors<T>(empty, k.dilate).data(), mW, mH);
    ozk::simd::fence();
    for (const T& v : dst) ASSERT_EQ(v, initValue<T>(k.dilate)) << k.name;

    for (int i = 0; i < mH; ++i)
        for (int j = 0; j < mW; ++j) {
            std::vector<uint8_t> one(mW * mH, 0);
            one[i * mW + j] = 1;
            k.fn(src.data(), step, dst.data(), width, makeVectors<T>(one, k.dilate).data(), mW, mH);
            ozk::simd::fence();
            for (int e = 0; e < width * C; ++e) {
                T want = src[std::size_t(i) * rowElems + e + j * C];
                if constexpr (std::is_floating_point_v<T>) want = want > FLT_MAX ? FLT_MAX : want < -FLT_MAX ? -FLT_MAX : want;
                ASSERT_EQ(dst[e], want) << k.name << " member (" << i << ", " << j << ") element " << e;
            }
        }
}

TEST(MaskKernels, EmptyAndSingleMemberMasks) {
    for (const auto& k : k8u) checkDefinition(k);
    for (const auto& k : k16s) checkDefinition(k);
    for (const auto& k : k16u) checkDefinition(k);
    for (const auto& k : k32f) checkDefinition(k);
}

// Infinities under members come out as +-FLT_MAX; no output is infinite.
TEST(MaskKernels, FloatInfinitiesClampToLargestFinite) {
    for (const auto& k : k32f) {
        const int C = k.channels, mW = 5, mH = 2, width = 11;
        const int rowElems = (width + mW - 1) * C;
        const std::vector<uint8_t> full(mW * mH, 1);
        const float inf = std::numeric_limits<float>::infinity();
        std::vector<float> dst(std::size_t(width) * C);
        for (float fill : {inf, -inf}) {
            std::vector<float> src(std::size_t(rowElems) * mH, fill);
            k.fn(src.data(), rowElems * 4, dst.data(), width, makeVectors<float>(full, k.dilate).data(), mW, mH);
            ozk::simd::fence();
            const float want = fill > 0 ? FLT_MAX : -FLT_MAX;
            for (float v : dst) ASSERT_EQ(ozktest::bitsOf(v), ozktest::bitsOf(want)) << k.name << " fill " << fill;
        }
    }
}

// 16u values compare unsigned: 0x8000 lies above 0x7FFF.
TEST(MaskKernels, WordsUnsignedOrder) {
    const uint16_t src[2] = {0x7FFF, 0x8000};
    const std::vector<uint8_t> full = {1, 1};
    uint16_t out = 0;
    ozk::dilateMaskKernel_16u_C1(src, 4, &out, 1, makeVectors<uint16_t>(full, true).data(), 2, 1);
    EXPECT_EQ(out, 0x8000);
    ozk::erodeMaskKernel_16u_C1(src, 4, &out, 1, makeVectors<uint16_t>(full, false).data(), 2, 1);
    EXPECT_EQ(out, 0x7FFF);
}

// ---- shaped masks on long rows -------------------------------------------------------------------
// Rows of several 1152-byte chunks, where mask columns share their row sets (ellipse, disc,
// diamond, a ring with a hole, a frame, a cross with a thick bar, columns of nested sets): the
// buffered column extremes, their nesting, the chunk seams and the last, longer chunk. The
// crosses, the ellipse and the disc (also with other rows in their sets) take the row sets held in
// registers: short rows, where the row's ends are most of it, and long ones.

std::vector<uint8_t> maskOf(const std::vector<const char*>& rows) {
    std::vector<uint8_t> m;
    for (const char* r : rows)
        for (const char* c = r; *c; ++c) m.push_back(*c == '#' ? 1 : 0);
    return m;
}

struct Shape {
    const char* name;
    std::vector<const char*> rows;
};

const Shape kShapes[] = {
    {"ellipse 5x5", {"..#..", "#####", "#####", "#####", "..#.."}},
    {"disc 7x7", {"...#...", ".#####.", "#######", "#######", "#######", ".#####.", "...#..."}},
    {"diamond 7x7", {"...#...", "..###..", ".#####.", "#######", ".#####.", "..###..", "...#..."}},
    {"ring 5x4", {".###.", "#...#", "#...#", ".###."}},
    {"frame 6x5", {"######", "#....#", "#....#", "#....#", "######"}},
    {"thick cross 5x5", {".###.", "#####", "#####", "#####", ".###."}},
    {"nested columns 4x6", {"#...", "##..", "###.", "####", "##..", "#..."}},
    {"empty rows 3x6", {"###", "...", "#.#", "...", "###", "..."}},
    {"cross 3x3", {".#.", "###", ".#."}},
    {"cross 5x5", {"..#..", "..#..", "#####", "..#..", "..#.."}},
    {"tall cross 3x6", {".#.", "###", "###", ".#.", ".#.", ".#."}},
    {"ellipse in 5x6", {"..#..", "#####", "#####", ".....", "#####", "..#.."}},
};

// Widths whose rows hold one longest chunk, a chunk and a short rest, two chunks and a longer
// rest, and a row of one vector and a bit (pixelBytes bytes a pixel).
std::vector<int> longWidths(int pixelBytes) {
    return {1728 / pixelBytes, 1800 / pixelBytes + 1, 2900 / pixelBytes + 1, 4000 / pixelBytes, 40 / pixelBytes + 1,
            16 / pixelBytes + 1, 48 / pixelBytes + 1, 64 / pixelBytes + 1};
}

template <class T>
void sweepShapes(const Kernel<T>& k, Sampler<T> draw = sample<T>) {
    Rng rng(uint32_t(std::hash<std::string>{}(k.name)) + 2);
    const int pixelBytes = k.channels * int(sizeof(T));
    for (const Shape& sh : kShapes) {
        const int mW = int(std::string(sh.rows[0]).size()), mH = int(sh.rows.size());
        const std::vector<uint8_t> mask = maskOf(sh.rows);
        for (int width : longWidths(pixelBytes))
            for (int d : {0, 5})
                for (Placement where : {Placement{true, 0}, Placement{false, d}})
                    ASSERT_TRUE(run(k, Case{width, mW, mH, d, where}, mask, rng, draw)) << sh.name;
    }
}

TEST(MaskKernels, ShapedMasksOnLongRows) {
    for (const auto& k : k8u) sweepShapes(k);
    for (const auto& k : k16s) sweepShapes(k);
    for (const auto& k : k16u) sweepShapes(k);
    for (const auto& k : k32f) sweepShapes(k);
}

// Floats with a rare NaN or -0: the chunks whose window holds one keep the definition's order
// (a NaN under a non-member reaches the result, a -0 and a +0 keep the later one), the others
// take the shared extremes; both agree with the model bit for bit.
float sparseSpecials(Rng& rng) {
    switch (rng.uniformInt(0, 2999)) {
        case 0: return std::numeric_limits<float>::quiet_NaN();
        case 1: return -0.0f;
        case 2: return 0.0f;
        default: return sample<float>(rng);
    }
}

// One NaN in about a hundred floats, of either sign: nearly every chunk's window holds one, so a
// chunk let through to the shared extremes with a NaN in its window shows.
float frequentNaN(Rng& rng) {
    switch (rng.uniformInt(0, 199)) {
        case 0: return std::numeric_limits<float>::quiet_NaN();
        case 1: return -std::numeric_limits<float>::quiet_NaN();
        default: return sample<float>(rng);
    }
}

TEST(MaskKernels, ShapedMasksWithSparseNaNAndNegativeZero) {
    for (const auto& k : k32f) sweepShapes(k, sparseSpecials);
    for (const auto& k : k32f) sweepShapes(k, frequentNaN);
}

}  // namespace
