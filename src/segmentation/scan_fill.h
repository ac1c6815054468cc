// The scan-line traversal behind the plain and range fills, over every type, channel count and
// connectivity, with the pixel criterion (equality with the seed, or an interval around it) as a
// template argument. The exports are split by fill kind and channel count over several files.
#pragma once

#include <immintrin.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "frame/checks.h"
#include "frame/saturate.h"
#include "frame/simd.h"
#include "segmentation/flood_fill.h"
#include "segmentation/flood_region.h"

namespace ozk {

// The first pixel of a block of compare results (bit i for pixel i): the lowest set bit of a mask
// that has one (the first pixel outside an interval), and the lowest clear bit of a 16-bit mask
// that is not all ones (the first pixel that differs from the seed).
OZK_INLINE int32_t scanFirstSetBit(unsigned bits) { return __builtin_ctz(bits); }
OZK_INLINE int32_t scanFirstClearBit(unsigned bits) { return scanFirstSetBit(~bits & 0xFFFFu); }

// The seed run, grown pixel by pixel: the fill value goes into column x untested, then the run
// grows left and then right while the next pixel matches, each taken pixel written at once.
// *pLeft and *pRight receive the run's first and last column.
template <class T, class Match>
OZK_INLINE void growSeedRun(T* pRow, int32_t width, int32_t x, Match match, T fillValue, int32_t* pLeft,
                            int32_t* pRight) {
    pRow[x] = fillValue;
    int32_t a = x, b = x;
    while (a > 0 && match(pRow[a - 1])) pRow[--a] = fillValue;
    while (b < width - 1 && match(pRow[b + 1])) pRow[++b] = fillValue;
    *pLeft = a;
    *pRight = b;
}
// Plain 32f criterion: equal to the seed value (NaN matches nothing, -0.0 matches +0.0).
OZK_INLINE void fillRun_32f_C1(float* pRow, int32_t width, int32_t x, float seedValue, float fillValue,
                               int32_t* pLeft, int32_t* pRight) {
    growSeedRun(pRow, width, x, [seedValue](float v) { return v == seedValue; }, fillValue, pLeft, pRight);
}
// Range 8u criterion: lo <= v <= hi.
OZK_INLINE void fillRangeRun_8u_C1(uint8_t* pRow, int32_t width, int32_t x, uint8_t lo, uint8_t hi, uint8_t fillValue,
                                   int32_t* pLeft, int32_t* pRight) {
    growSeedRun(pRow, width, x, [lo, hi](uint8_t v) { return lo <= v && v <= hi; }, fillValue, pLeft, pRight);
}

namespace fill {

// Vector width of the one-channel run growth: 16 bytes of integers, 8 floats.
template <class T>
struct RunLanes {
    static constexpr bool kFloat = std::is_same_v<T, float>;
    static constexpr int32_t kPixels = kFloat ? 8 : int32_t(16 / sizeof(T));
    static constexpr unsigned kAll = kFloat ? 0xFFu : 0xFFFFu;
    // Index of the first failing pixel of a block whose pass bits are not all set.
    static OZK_INLINE int32_t firstFail(unsigned bits) {
        if constexpr (kFloat)
            return scanFirstSetBit(~bits & kAll);
        else
            return scanFirstClearBit(bits) / int32_t(sizeof(T));
    }
};

// Plain criterion: every channel equal to the seed value (floats by ==).
template <class T, int C>
struct EqualTo {
    T s[C];
    OZK_INLINE bool operator()(const T* p) const {
        for (int c = 0; c < C; ++c)
            if (!(p[c] == s[c])) return false;
        return true;
    }
    // Pass bits of RunLanes<T>::kPixels one-channel pixels.
    OZK_INLINE unsigned bits(const T* p) const {
        if constexpr (std::is_same_v<T, float>) {
            return unsigned(_mm256_movemask_ps(_mm256_cmp_ps(simd::loadu8f(p), _mm256_set1_ps(s[0]), _CMP_EQ_OQ)));
        } else {
            using L = simd::Lanes<T>;
            return unsigned(_mm_movemask_epi8(L::eq(L::load(p), L::splat(s[0]))));
        }
    }
};

// Range criterion: lo <= v <= hi in every channel (ordered comparisons: NaN is never in range).
template <class T, int C>
struct WithinRange {
    T lo[C];
    T hi[C];
    OZK_INLINE bool operator()(const T* p) const {
        for (int c = 0; c < C; ++c)
            if (!(lo[c] <= p[c] && p[c] <= hi[c])) return false;
        return true;
    }
    OZK_INLINE unsigned bits(const T* p) const {
        if constexpr (std::is_same_v<T, float>) {
            const __m256 v = simd::loadu8f(p);
            const __m256 in = _mm256_and_ps(_mm256_cmp_ps(v, _mm256_set1_ps(lo[0]), _CMP_GE_OQ),
                                            _mm256_cmp_ps(v, _mm256_set1_ps(hi[0]), _CMP_LE_OQ));
            return unsigned(_mm256_movemask_ps(in));
        } else {
            using L = simd::Lanes<T>;
            const typename L::Vec v = L::load(p);
            const __m128i in = _mm_and_si128(L::eq(L::max(v, L::splat(lo[0])), v), L::eq(L::min(v, L::splat(hi[0])), v));
            return unsigned(_mm_movemask_epi8(in));
        }
    }
};

// The traversal. Visit keeps a visited bit per pixel (range fills whose fill value is in range);
// otherwise a written pixel no longer meets the criterion and the image marks what was visited.
template <class T, int C, bool Eight, class Crit, bool Visit>
class ScanFill {
public:
    ScanFill(T* image, int32_t step, int32_t w, int32_t h, const Crit& crit, const T* fill, uint8_t* visited)
        : image_(reinterpret_cast<uint8_t*>(image)), step_(step), w_(w), h_(h), crit_(crit), visited_(visited) {
        for (int c = 0; c < C; ++c) fill_[c] = fill[c];
    }

    // Fills from the seed; the seed pixel is written whatever the criterion says of it.
    OzkResult run(OzkPixelPos seed, FillSegmentRecord* stack, int64_t capacity, FillRegion& region) {
        T* row = rowAt(seed.y);
        int32_t left, right;
        if constexpr (std::is_same_v<Crit, EqualTo<float, 1>>) {
            fillRun_32f_C1(row, w_, seed.x, crit_.s[0], fill_[0], &left, &right);
            mark(seed.y, left, right);
        } else if constexpr (std::is_same_v<Crit, WithinRange<uint8_t, 1>>) {
            fillRangeRun_8u_C1(row, w_, seed.x, crit_.lo[0], crit_.hi[0], fill_[0], &left, &right);
            mark(seed.y, left, right);
        } else {
            left = growLeft(row, seed.y, seed.x);
            right = growRight(row, seed.y, seed.x + 1) - 1;
            put(row, seed.y, left, right);
        }
        region.start(seed.y, left, right);
        if (h_ == 1) return ozkResultNoError;
        top_ = stack;
        end_ = stack + capacity;
        if (top_ == end_) return kFillStackFull;
        *top_++ = {seed.y, left, right, right + 1, right, seed.y == h_ - 1 ? -1 : 1};
        while (top_ != stack) {
            const FillSegmentRecord s = *--top_;
            const int32_t lo = Eight ? (s.left > 0 ? s.left - 1 : 0) : s.left;
            const int32_t hi = Eight ? (s.right < w_ - 1 ? s.right + 1 : w_ - 1) : s.right;
            const int32_t fwd = s.row - s.dir;
            if (fwd >= 0 && fwd < h_ && !scan(fwd, lo, hi, s.left, s.right, s.dir, region)) return kFillStackFull;
            const int32_t back = s.row + s.dir;
            if (!scan(back, lo, s.parentLeft - 1, s.left, s.right, -s.dir, region)) return kFillStackFull;
            if (!scan(back, s.parentRight + 1, hi, s.left, s.right, -s.dir, region)) return kFillStackFull;
        }
        return ozkResultNoError;
    }

private:
    T* rowAt(int32_t y) const { return reinterpret_cast<T*>(image_ + std::ptrdiff_t(y) * step_); }

    OZK_INLINE bool visited(int32_t y, int32_t x) const {
        const int64_t i = int64_t(y) * w_ + x;
        return (visited_[i >> 3] >> (i & 7)) & 1;
    }
    OZK_INLINE bool matches(const T* row, int32_t y, int32_t x) const {
        if constexpr (Visit)
            if (visited(y, x)) return false;
        return crit_(row + std::ptrdiff_t(x) * C);
    }
    // First column of the run that ends just left of x + 1: x itself when x - 1 does not match.
    OZK_INLINE int32_t growLeft(const T* row, int32_t y, int32_t x) const {
        while (x > 0 && matches(row, y, x - 1)) --x;
        return x;
    }
    // First column at or after x that does not match (or w).
    OZK_INLINE int32_t growRight(const T* row, int32_t y, int32_t x) const {
        if constexpr (C == 1 && !Visit) {
            using R = RunLanes<T>;
            while (x + R::kPixels <= w_) {
                const unsigned b = crit_.bits(row + x);
                if (b != R::kAll) return x + R::firstFail(b);
                x += R::kPixels;
            }
        }
        while (x < w_ && matches(row, y, x)) ++x;
        return x;
    }
    OZK_INLINE void put(T* row, int32_t y, int32_t a, int32_t b) {
        if constexpr (C == 1) {
            std::fill(row + a, row + b + 1, fill_[0]);
        } else {
            for (int32_t x = a; x <= b; ++x)
                for (int c = 0; c < C; ++c) row[std::ptrdiff_t(x) * C + c] = fill_[c];
        }
        mark(y, a, b);
    }
    // The visited bits of columns a .. b of row y (range fills whose fill value is in range).
    OZK_INLINE void mark(int32_t y, int32_t a, int32_t b) {
        if constexpr (Visit)
            for (int64_t i = int64_t(y) * w_ + a, e = int64_t(y) * w_ + b; i <= e; ++i)
                visited_[i >> 3] = uint8_t(visited_[i >> 3] | (1u << (i & 7)));
    }

    // Finds the runs of row y that start in from .. to, writes and pushes each.
    OZK_INLINE bool scan(int32_t y, int32_t from, int32_t to, int32_t l, int32_t r, int32_t dir, FillRegion& region) {
        T* row = rowAt(y);
        for (int32_t x = from; x <= to;) {
            if (!matches(row, y, x)) {
                ++x;
                continue;
            }
            const int32_t a = growLeft(row, y, x);
            const int32_t b = growRight(row, y, x + 1) - 1;
            put(row, y, a, b);
            if (top_ == end_) return false;
            *top_++ = {y, a, b, l, r, dir};
            region.add(y, a, b);
            x = b + 2;
        }
        return true;
    }

    uint8_t* image_;
    int32_t step_, w_, h_;
    Crit crit_;
    T fill_[C];
    uint8_t* visited_;
    FillSegmentRecord* top_ = nullptr;
    FillSegmentRecord* end_ = nullptr;
};

template <class T, int C, bool Eight, class Crit, bool Visit>
OzkResult runScanFill(T* pImage, int32_t step, OzkRoiSize roi, OzkPixelPos seed, const Crit& crit, const T* fill,
                      OzkFillRegionRecord* pRegion, uint8_t* pBuffer, int64_t capacity) {
    FillSegmentRecord* stack = alignUpAs<FillSegmentRecord>(pBuffer, 8);
    uint8_t* visited = nullptr;
    if constexpr (Visit) {
        visited = reinterpret_cast<uint8_t*>(stack + capacity);
        std::memset(visited, 0, std::size_t(fillVisitedBytes(roi.width, roi.height)));
    }
    ScanFill<T, C, Eight, Crit, Visit> f(pImage, step, roi.width, roi.height, crit, fill, visited);
    FillRegion region;
    const OzkResult r = f.run(seed, stack, capacity, region);
    if (r == ozkResultNoError) region.write<T, C>(pRegion, fill);
    return r;
}

// The common checks of the plain and range fills; `more` are the further required pointers.
template <class T, int C>
OZK_INLINE OzkResult checkFill(const T* pImage, int32_t step, OzkRoiSize roi, OzkPixelPos seed,
                               std::initializer_list<const void*> more) {
    if (OzkResult r = checkImages(roi.width, roi.height, {{pImage, step, int32_t(C * sizeof(T))}}, int32_t(sizeof(T)),
                                  more);
        r != ozkResultNoError)
        return r;
    if (seed.x < 0 || seed.x >= roi.width || seed.y < 0 || seed.y >= roi.height) return ozkResultOutOfRange;
    return ozkResultNoError;
}

template <class T, int C>
OZK_INLINE const T* pixelAt(const T* pImage, int32_t step, OzkPixelPos p) {
    return byteOffset(pImage, std::ptrdiff_t(p.y) * step) + std::ptrdiff_t(p.x) * C;
}

template <class T, int C>
OZK_INLINE bool equalPixels(const T* a, const T* b) {
    for (int c = 0; c < C; ++c)
        if (!(a[c] == b[c])) return false;
    return true;
}

// Interval bound of the range fills: 8u and 16u clamp to the type, 32f is one float operation.
template <class T>
OZK_INLINE T lowerBound(T s, T delta) {
    if constexpr (std::is_same_v<T, float>) {
        return s - delta;
    } else {
        const int32_t v = int32_t(s) - int32_t(delta);
        return T(v < 0 ? 0 : v);
    }
}
template <class T>
OZK_INLINE T upperBound(T s, T delta) {
    if constexpr (std::is_same_v<T, float>) {
        return s + delta;
    } else {
        const int32_t v = int32_t(s) + int32_t(delta);
        const int32_t top = int32_t(T(~T(0)));
        return T(v > top ? top : v);
    }
}

template <class T, int C, bool Eight>
OzkResult floodFillRange(T* pImage, int32_t step, OzkRoiSize roi, OzkPixelPos seed, const T* fill, const T* lower,
                         const T* upper, OzkFillRegionRecord* pRegion, uint8_t* pBuffer) {
    if (OzkResult r = checkFill<T, C>(pImage, step, roi, seed, {pRegion, pBuffer, fill, lower, upper});
        r != ozkResultNoError)
        return r;
    const T* s = pixelAt<T, C>(pImage, step, seed);
    if (equalPixels<T, C>(s, fill)) return ozkResultNoError;
    WithinRange<T, C> crit;
    for (int c = 0; c < C; ++c) {
        crit.lo[c] = lowerBound(s[c], lower[c]);
        crit.hi[c] = upperBound(s[c], upper[c]);
    }
    const int64_t capacity = fillRunCapacity(roi.width, roi.height);
    if (crit(fill) && roi.height > 1)  // one row: only the seed run, grown away from the seed
        return runScanFill<T, C, Eight, WithinRange<T, C>, true>(pImage, step, roi, seed, crit, fill, pRegion, pBuffer,
                                                                 capacity);
    return runScanFill<T, C, Eight, WithinRange<T, C>, false>(pImage, step, roi, seed, crit, fill, pRegion, pBuffer,
                                                              capacity);
}

}  // namespace fill

template <class T, int C, bool Eight>
OzkResult floodFillPlainKernel(T* pImage, int32_t imageStep, OzkRoiSize roi, OzkPixelPos seed, const T* fill,
                               OzkFillRegionRecord* pRegion, uint8_t* pBuffer, int64_t capacity) {
    using namespace fill;
    EqualTo<T, C> crit;
    const T* s = pixelAt<T, C>(pImage, imageStep, seed);
    for (int c = 0; c < C; ++c) crit.s[c] = s[c];
    return runScanFill<T, C, Eight, EqualTo<T, C>, false>(pImage, imageStep, roi, seed, crit, fill, pRegion, pBuffer,
                                                          capacity);
}

template <class T, int C, bool Eight>
OzkResult floodFillPlain(T* pImage, int32_t imageStep, OzkRoiSize roi, OzkPixelPos seed, const T* fill,
                         OzkFillRegionRecord* pRegion, uint8_t* pBuffer) {
    using namespace fill;
    if (OzkResult r = checkFill<T, C>(pImage, imageStep, roi, seed, {pRegion, pBuffer, fill}); r != ozkResultNoError)
        return r;
    if (equalPixels<T, C>(pixelAt<T, C>(pImage, imageStep, seed), fill)) return ozkResultNoError;
    return floodFillPlainKernel<T, C, Eight>(pImage, imageStep, roi, seed, fill, pRegion, pBuffer,
                                             fillRunCapacity(roi.width, roi.height));
}

}  // namespace ozk
