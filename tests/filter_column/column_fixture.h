// Shared by the column filter tests: rows at chosen alignments, the per-type exports and scalar
// models of every column kernel.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "ozkcv.h"
#include "support/scalar.h"

namespace coltest {

// An element at any byte address (rows may start at odd addresses).
template <class T>
T ld(const T* p) {
    // Copying through memcpy is valid at any address; reading *p directly would be undefined for a
    // float or 16-bit row that starts at an odd byte.
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Rows of T, each in its own slot of a block and starting offsets[i] bytes past a 64-byte
// boundary; every byte outside the rows holds a canary. As a destination, row i starts at
// row(0) + i x step (all rows share one offset).
template <class T>
class RowBlock {
public:
    RowBlock(int width, const std::vector<int>& offsets, int extraStride = 0)
        : rowBytes_(std::size_t(width) * sizeof(T)), offsets_(offsets) {
        // Row bytes plus 64 are rounded up to a multiple of 64, so a row may start up to 64 bytes
        // into its slot and still end inside it. 19 int16_t take 38 bytes: 38 + 64 = 102, stride
        // 128. A nonzero extraStride can then break the multiple of 64 on request.
        stride_ = (rowBytes_ + 64 + 63) / 64 * 64 + std::size_t(extraStride);
        storage_.assign(stride_ * offsets.size() + 128, kCanary);
        // Moves up to the next 64-byte boundary: an address 16 past one gets 48 added, one already
        // on it gets 0. At most 63 of the 128 extra bytes are used.
        base_ = storage_.data() + ((64 - reinterpret_cast<uintptr_t>(storage_.data())) & 63);
        for (std::size_t i = 0; i < offsets.size(); ++i)
            rows_.push_back(reinterpret_cast<T*>(base_ + i * stride_ + std::size_t(offsets[i])));
    }
    // One offset for all rows makes row i lie exactly i x step() bytes after row 0, which a
    // destination passed as pointer and step needs.
    static RowBlock uniform(int width, int count, int offset, int extraStride = 0) {
        return RowBlock(width, std::vector<int>(std::size_t(count), offset), extraStride);
    }
    T* row(int i) { return rows_[std::size_t(i)]; }
    T get(int i, int x) const { return ld(rows_[std::size_t(i)] + x); }
    const T* const* rows() const { return rows_.data(); }
    int count() const { return int(rows_.size()); }
    int step() const { return int(stride_); }
    int width() const { return int(rowBytes_ / sizeof(T)); }
    template <class F>
    void fill(F f) {  // f(row, x) -> T
        for (int i = 0; i < count(); ++i)
            for (int x = 0; x < width(); ++x) {
                const T v = f(i, x);
                std::memcpy(rows_[std::size_t(i)] + x, &v, sizeof v);
            }
    }
    ::testing::AssertionResult outsideUnchanged() const {
        for (std::size_t b = 0; b < stride_ * rows_.size(); ++b) {
            const std::size_t slot = b / stride_, col = b % stride_;
            const std::size_t start = std::size_t(offsets_[slot]);
            if (col >= start && col < start + rowBytes_) continue;
            if (base_[b] != kCanary)
                return ::testing::AssertionFailure() << "byte " << col << " of row slot " << slot << " changed";
        }
        return ::testing::AssertionSuccess();
    }
    static constexpr uint8_t kCanary = 0x5C;

private:
    std::size_t rowBytes_, stride_ = 0;
    std::vector<int> offsets_;
    std::vector<uint8_t> storage_;
    // base_ and rows_ point into storage_, which is sized once in the constructor; resizing it
    // later would leave them dangling.
    uint8_t* base_ = nullptr;
    std::vector<T*> rows_;
};

// ---- scalar models -------------------------------------------------------------------------------

inline bool on16(const void* p) { return (reinterpret_cast<uintptr_t>(p) & 15) == 0; }

template <class D>
D convertFloat(float v) {
    // 2147483648.0f is 2^31, the first float too large for int32, so such values are settled
    // before rounding: 3e9 becomes 255 for uint8_t. -2^31 itself still fits and goes on.
    if (v >= 2147483648.0f) return std::numeric_limits<D>::max();
    if (v < -2147483648.0f) return std::numeric_limits<D>::min();
    return ozktest::saturateTo<D>(ozktest::roundCurrentMode(v));
}

// 16s rows into D: the block forms of each length and the one-at-a-time form of the row tails.
// rows = entries y .. y + k - 1; dstRow is the destination row (its alignment picks the block
// size of the length-5 16s kernel).
template <class D>
D model16s(const int16_t* const* rows, const int16_t* taps, int k, int divisor, int width, int y, int x,
           const D* dstRow) {
    // Blocks scale each tap by r before summing, tails scale the finished sum, and the two can
    // differ in the last bit, so the model must know which form computed x.
    const float r = 1.0f / float(divisor);
    std::vector<float> s(static_cast<std::size_t>(k)), e(static_cast<std::size_t>(k));
    for (int l = 0; l < k; ++l) {
        s[l] = r * float(taps[l]);
        e[l] = float(ld(rows[l] + x));
    }
    bool block;
    float v = 0;
    // The first output row of a length-3 kernel goes in blocks of 4, later rows in blocks of 8. At
    // width 13, x = 8 to 11 are block samples in row 0 and tail samples in row 1.
    if (k == 3 && y == 0) {
        block = x < (width & ~3);
        v = (s[0] * e[0] + s[1] * e[1]) + s[2] * e[2];
    } else if (k == 3) {
        block = x < (width & ~7);
        // Equal outer taps add their two rows before multiplying. Float addition is not
        // associative, so each order of terms here has to be kept for an exact match.
        v = taps[0] == taps[2] ? s[1] * e[1] + s[0] * (e[0] + e[2]) : s[2] * e[2] + (s[0] * e[0] + s[1] * e[1]);
    } else if (k == 5) {
        // Blocks of 8 need all five source rows on 16 bytes, and for 16-bit output the destination
        // too. At width 13 the wide form covers x < 8 and the narrow one x < 12.
        bool wide = on16(rows[0]) && on16(rows[1]) && on16(rows[2]) && on16(rows[3]) && on16(rows[4]);
        if (sizeof(D) == 2) wide = wide && on16(dstRow);
        block = x < (wide ? width & ~7 : width & ~3);
        v = (s[2] * e[2] + s[3] * e[3]) + (s[4] * e[4] + (s[0] * e[0] + s[1] * e[1]));
    } else {
        block = x < (width & ~15);
        v = s[0] * e[0];
        for (int l = 1; l < k; ++l) v += s[l] * e[l];
    }
    if (!block) {
        // Each product is exact in int, at most 2^30, before it becomes a float; the reciprocal is
        // applied once at the end.
        float acc = float(int(taps[0]) * int(ld(rows[0] + x)));
        for (int l = 1; l < k; ++l) acc += float(int(taps[l]) * int(ld(rows[l] + x)));
        v = r * acc;
    }
    return convertFloat<D>(v);
}

inline uint16_t model16u(const uint16_t* const* rows, const uint16_t* taps, int k, int divisor, int x) {
    float s = float(taps[0]) * float(ld(rows[0] + x));
    for (int l = 1; l < k; ++l) s += float(taps[l]) * float(ld(rows[l] + x));
    float v = s * (1.0f / float(divisor));
    if (v > 65535.0f) v = 65535.0f;
    // Written as a negated test so that NaN, like a negative value, becomes 0. Clamping comes
    // before rounding, so the result fits uint16_t.
    if (!(v > 0.0f)) v = 0.0f;
    return uint16_t(ozktest::roundCurrentMode(v));
}

inline float model32f(const float* const* rows, const float* taps, int k, int x) {
    float s = taps[0] * ld(rows[0] + x);
    for (int l = 1; l < k; ++l) s += taps[l] * ld(rows[l] + x);
    return s;
}

// Truncates toward zero: 3 gives 5461, and a divisor above 16384 or below -16384 gives 0, which
// makes every output 0.
inline int q14(int divisor) { return int(16384.0f / float(divisor)); }

inline int16_t modelLow(const int16_t* const* rows, const int16_t* taps, int k, int divisor, int x) {
    uint32_t acc = 0;
    // Unsigned arithmetic makes the overflow well defined, and the low 16 bits match those of the
    // signed sum: tap -1 on sample 5 is 65535 x 5 = 327675, whose low half is 65531, or -5.
    for (int l = 0; l < k; ++l) acc += uint32_t(uint16_t(taps[l])) * uint32_t(uint16_t(ld(rows[l] + x)));
    const int16_t s = int16_t(uint16_t(acc));
    if (divisor == 1) return s;
    return ozktest::saturateTo<int16_t>((int32_t(s) * q14(divisor)) >> 14);
}

// ---- the six element-type combinations -------------------------------------------------------------

#define COLTEST_EXPORTS(T)                                                                              \
    static OzkResult run(int ch, const Src* const* s, Dst* d, int step, OzkRoiSize roi, const Tap* t, int k, \
                         int div, uint8_t* b) {                                                         \
        return ch == 1 ? ozkiFilterColumnPipeline_##T##_C1R(s, d, step, roi, t, k, div, b)              \
                       : ozkiFilterColumnPipeline_##T##_C3R(s, d, step, roi, t, k, div, b);             \
    }                                                                                                   \
    static OzkResult size(int ch, OzkRoiSize roi, int k, int32_t* out) {                               \
        return ch == 1 ? ozkiFilterColumnPipelineGetBufferSize_##T##_C1R(roi, k, out)                   \
                       : ozkiFilterColumnPipelineGetBufferSize_##T##_C3R(roi, k, out);                  \
    }                                                                                                   \
    static constexpr const char* kName = #T;

// The macro's signatures use Src, Dst and Tap from this base; each derived struct adds run, size
// and kName for its own exports.
template <class D>
struct Int16Rows {
    using Src = int16_t;
    using Dst = D;
    using Tap = int16_t;
    static constexpr bool kDivisor = true;
    static Dst expect(const Src* const* rows, const Tap* taps, int k, int div, int width, int y, int x,
                      const Dst* dstRow) {
        return model16s<D>(rows, taps, k, div, width, y, x, dstRow);
    }
};
struct Fam16s8s : Int16Rows<int8_t> { COLTEST_EXPORTS(16s8s) };
struct Fam16s8u : Int16Rows<uint8_t> { COLTEST_EXPORTS(16s8u) };
struct Fam16s : Int16Rows<int16_t> { COLTEST_EXPORTS(16s) };

struct Fam16u {
    using Src = uint16_t;
    using Dst = uint16_t;
    using Tap = uint16_t;
    static constexpr bool kDivisor = true;
    COLTEST_EXPORTS(16u)
    static Dst expect(const Src* const* rows, const Tap* taps, int k, int div, int, int, int x, const Dst*) {
        return model16u(rows, taps, k, div, x);
    }
};

// Spelled out without the macro because the 32f exports take no divisor; run accepts one and drops
// it so that the same test templates fit.
struct Fam32f {
    using Src = float;
    using Dst = float;
    using Tap = float;
    static constexpr bool kDivisor = false;
    static OzkResult run(int ch, const Src* const* s, Dst* d, int step, OzkRoiSize roi, const Tap* t, int k, int,
                         uint8_t* b) {
        return ch == 1 ? ozkiFilterColumnPipeline_32f_C1R(s, d, step, roi, t, k, b)
                       : ozkiFilterColumnPipeline_32f_C3R(s, d, step, roi, t, k, b);
    }
    static OzkResult size(int ch, OzkRoiSize roi, int k, int32_t* out) {
        return ch == 1 ? ozkiFilterColumnPipelineGetBufferSize_32f_C1R(roi, k, out)
                       : ozkiFilterColumnPipelineGetBufferSize_32f_C3R(roi, k, out);
    }
    static constexpr const char* kName = "32f";
    static Dst expect(const Src* const* rows, const Tap* taps, int k, int, int, int, int x, const Dst*) {
        return model32f(rows, taps, k, x);
    }
};

struct FamLow {
    using Src = int16_t;
    using Dst = int16_t;
    using Tap = int16_t;
    static constexpr bool kDivisor = true;
    COLTEST_EXPORTS(Low_16s)
    static Dst expect(const Src* const* rows, const Tap* taps, int k, int div, int, int, int x, const Dst*) {
        return modelLow(rows, taps, k, div, x);
    }
};

#undef COLTEST_EXPORTS

// Floats compare by bits, so +0 and -0 differ and a NaN matches only the same NaN.
template <class T>
bool sameValue(T a, T b) {
    if constexpr (std::is_floating_point_v<T>)
        return ozktest::bitsOf(a) == ozktest::bitsOf(b);
    else
        return a == b;
}

}  // namespace coltest
