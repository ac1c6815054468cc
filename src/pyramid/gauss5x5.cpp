// The octave pyramid: Gaussian 5x5 halving (1 4 6 4 1 in both directions, every second sample of
// every second row) and doubling (the same kernel with inserted zeros), with their buffer sizes.
#include <immintrin.h>

#include <cstring>
#include <type_traits>
#include <vector>

#include "frame/checks.h"
#include "frame/saturate.h"
#include "frame/simd.h"
#include "pyramid/levels.h"
#include "pyramid_kernels/rate2.h"

namespace ozk::pyr {
namespace {

// Channels are tested before the type, so a call wrong in both gets the channel error. r is
// written only when the result is true; the callers leave it uninitialised and read it only in
// that case.
bool badChannelsOrType(int32_t channels, int32_t dataType, OzkResult& r) {
    if (channels != 1 && channels != 3) {
        r = ozkResultBadNumChannels;
        return true;
    }
    if (dataType != ozkElem8u && dataType != ozkElem8s && dataType != ozkElem32f) {
        r = ozkResultBadDataType;
        return true;
    }
    return false;
}

// ---- Down -----------------------------------------------------------------------------------------

// Sums of integer types in 32 bits, rounded as (sum + 128) >> 8 (toward minus infinity for 8s);
// 32f in single precision, ((a + e) + 4 (b + d)) + 6 c, scaled by 2^-8.
template <class T>
struct DownArith {
    using Acc = std::conditional_t<std::is_floating_point_v<T>, float, int32_t>;
    // For floats the order of the additions decides the last bits. The vector loops in downRing
    // repeat this grouping, so a value does not depend on whether a vector step or the scalar tail
    // produced it. The weights add up to 16, and two passes therefore give a gain of 256.
    static OZK_INLINE Acc five(Acc a, Acc b, Acc c, Acc d, Acc e) {
        if constexpr (std::is_floating_point_v<T>)
            return ((a + e) + 4.0f * (b + d)) + 6.0f * c;
        else
            return a + 4 * b + 6 * c + 4 * d + e;
    }
    // No saturation is needed because the result is a weighted mean. Flat 255 gives (65280 + 128)
    // >> 8 = 255, and flat -128 gives (-32768 + 128) >> 8 = -128. Halves go up: a sum of -128
    // yields 0, while -129 yields -1.
    static OZK_INLINE T out(Acc s) {
        if constexpr (std::is_floating_point_v<T>)
            return s * 0.00390625f;
        else
            return T((s + 128) >> 8);
    }
};

// Any size: every output from the source with folded indices.
template <class T, int NC>
void downDirect(const T* src, int32_t srcStep, T* dst, int32_t dstStep, int32_t w, int32_t h) {
    using A = DownArith<T>;
    using Acc = typename A::Acc;
    for (int32_t y = 0; y < halfUp(h); ++y)
        for (int32_t x = 0; x < halfUp(w); ++x)
            for (int k = 0; k < NC; ++k) {
                Acc rows[5];
                for (int i = 0; i < 5; ++i) {
                    // The row index is widened before it is multiplied by the byte step, so the
                    // offset of a far row does not overflow 32 bits. reflectIndex is needed here
                    // because one mirror step can still miss the image: with h = 2, row -2 mirrors
                    // to 2, which is outside again.
                    const T* s = byteOffset(src, std::ptrdiff_t(reflectIndex(2 * y + i - 2, h)) * srcStep);
                    auto p = [&](int j) { return Acc(s[reflectIndex(2 * x + j - 2, w) * NC + k]); };
                    rows[i] = A::five(p(0), p(1), p(2), p(3), p(4));
                }
                byteOffset(dst, std::ptrdiff_t(y) * dstStep)[x * NC + k] = A::out(A::five(rows[0], rows[1], rows[2], rows[3], rows[4]));
            }
}

// Even (odd) floats of the sixteen at p, in order.
OZK_INLINE __m256 deinterleave(const float* p, int imm) {
    const __m256 a = simd::loadu8f(p), b = simd::loadu8f(p + 8);
    // The 128-bit halves are regrouped first because the shuffle works inside each half. For
    // inputs 0..15, lo holds 0-3 and 8-11 and hi holds 4-7 and 12-15; the shuffle then gives 0 2 4
    // 6 8 10 12 14 without a further permute.
    const __m256 lo = _mm256_permute2f128_ps(a, b, 0x20), hi = _mm256_permute2f128_ps(a, b, 0x31);
    return imm == 0 ? _mm256_shuffle_ps(lo, hi, 0x88) : _mm256_shuffle_ps(lo, hi, 0xDD);
}
OZK_INLINE __m256 evenFloats(const float* p) { return deinterleave(p, 0); }
OZK_INLINE __m256 oddFloats(const float* p) { return deinterleave(p, 1); }

// One filtered value of a one-channel float row at output column x, edges mirrored.
OZK_INLINE float filteredAt(const float* s, int32_t w, int32_t x) {
    auto p = [&](int j) {
        const int32_t i = 2 * x + j - 2;
        // One mirror step is enough only because downRing runs with w >= 3. The farthest index is
        // w + 1, reached at the last column of an odd width, and it maps to w - 3, which is still
        // a valid column.
        return s[i < 0 ? -i : (i > w - 1 ? 2 * (w - 1) - i : i)];
    };
    return DownArith<float>::five(p(0), p(1), p(2), p(3), p(4));
}

// Width and height >= 3: each source row filtered once at the even columns into a ring of five
// rows (slot = row mod 5), each output row from the five rows of its window.
template <class T, int NC>
void downRing(const T* src, int32_t srcStep, T* dst, int32_t dstStep, int32_t w, int32_t h, void* buffer) {
    using A = DownArith<T>;
    using Acc = typename A::Acc;
    const int32_t dw = halfUp(w), n = dw * NC;
    // A ring row holds only the halved columns. Five of them fit easily in the size reported by
    // ozkiPyrDownGetBufSize_Gauss5x5, which counts six rows of the full width at four bytes a
    // value.
    const int64_t rowBytes = roundUpTo(int64_t(n) * int64_t(sizeof(Acc)), 16);
    Acc* ring[5];
    int32_t tag[5];
    for (int i = 0; i < 5; ++i) {
        ring[i] = reinterpret_cast<Acc*>(static_cast<uint8_t*>(buffer) + i * rowBytes);
        // Source rows are never negative, so -1 marks a slot that holds no row yet.
        tag[i] = -1;
    }
    auto filtered = [&](int32_t q) -> const Acc* {
        Acc* hrow = ring[q % 5];
        // Consecutive windows share three rows. Output row 3 reads source rows 4 to 8 and row 4
        // reads 6 to 10, so only 9 and 10 are filtered anew, and they replace rows 4 and 5 in
        // slots 4 and 0.
        if (tag[q % 5] == q) return hrow;
        tag[q % 5] = q;
        const T* s = byteOffset(src, std::ptrdiff_t(q) * srcStep);
        int32_t x = 0;
        if constexpr (std::is_same_v<T, float> && NC == 1) {
            // Eight outputs per step from the even and odd samples of three 16-float blocks that
            // start two samples apart; same grouping as five().
            for (x = 1; 2 * x + 17 <= w - 1; x += 8) {
                // Starting at x = 1 keeps the first load at sample 0 or later. The last block
                // reads up to sample 2x + 17, which the loop condition holds to w - 1, so the
                // vector steps need no mirroring.
                const __m256 e0 = evenFloats(s + 2 * x - 2), o0 = oddFloats(s + 2 * x - 2);
                const __m256 e1 = evenFloats(s + 2 * x), o1 = oddFloats(s + 2 * x), e2 = evenFloats(s + 2 * x + 2);
                const __m256 v = _mm256_add_ps(_mm256_add_ps(_mm256_add_ps(e0, e2), _mm256_mul_ps(_mm256_set1_ps(4.0f), _mm256_add_ps(o0, o1))),
                                               _mm256_mul_ps(_mm256_set1_ps(6.0f), e1));
                simd::storeu8f(hrow + x, v);
            }
            // Column 0 reaches samples -2 and -1 and is left out of the vector loop. The loop
            // after it starts wherever the vector steps stopped, which is column 1 for a narrow
            // row.
            hrow[0] = filteredAt(s, w, 0);
            for (; x < dw; ++x) hrow[x] = filteredAt(s, w, x);
            return hrow;
        }
        for (; x < dw; ++x)
            for (int k = 0; k < NC; ++k) {
                const int32_t c = 2 * x;
                auto p = [&](int j) {
                    // The mirroring is done on pixel columns and the channel is added afterwards,
                    // so a mirrored three-channel sample stays in its own channel.
                    const int32_t i = c + j - 2;
                    return Acc(s[(i < 0 ? -i : (i > w - 1 ? 2 * (w - 1) - i : i)) * NC + k]);
                };
                hrow[x * NC + k] = A::five(p(0), p(1), p(2), p(3), p(4));
            }
        return hrow;
    };
    for (int32_t y = 0; y < halfUp(h); ++y) {
        const Acc* F[5];
        for (int i = 0; i < 5; ++i) {
            const int32_t q = 2 * y + i - 2;
            // The rows of one window, after mirroring, lie within five consecutive source rows.
            // Different rows thus have different slots, and a later call in this loop cannot
            // overwrite a row that F already points to. At y = 0 the rows are 2, 1, 0, 1, 2.
            F[i] = filtered(q < 0 ? -q : (q > h - 1 ? 2 * (h - 1) - q : q));
        }
        T* d = byteOffset(dst, std::ptrdiff_t(y) * dstStep);
        int32_t e = 0;
        if constexpr (std::is_same_v<T, float>) {
            const __m256 four = _mm256_set1_ps(4.0f), six = _mm256_set1_ps(6.0f), scale = _mm256_set1_ps(0.00390625f);
            // The vertical pass combines equal positions of five rows, so it can ignore channel
            // boundaries and run over all n elements at once.
            for (; e + 8 <= n; e += 8) {
                auto ld = [&](int i) { return simd::loadu8f(F[i] + e); };
                const __m256 v = _mm256_add_ps(_mm256_add_ps(_mm256_add_ps(ld(0), ld(4)), _mm256_mul_ps(four, _mm256_add_ps(ld(1), ld(3)))),
                                               _mm256_mul_ps(six, ld(2)));
                simd::storeu8f(d + e, _mm256_mul_ps(v, scale));
            }
        }
        // Finishes the float elements that do not fill a vector, and handles the whole row for the
        // integer types.
        for (; e < n; ++e) d[e] = A::out(A::five(F[0][e], F[1][e], F[2][e], F[3][e], F[4][e]));
    }
}

// Checks the images, then picks one of three routes: the direct form for tiny images, the 16-bit
// rate-2 kernel for one-channel 8u, and the ring for the rest. Steps are in bytes.
template <class T, int NC>
OzkResult pyrDown(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, OzkRoiSize roi, uint8_t* pBuffer) {
    const int32_t pixel = NC * int32_t(sizeof(T)), e = sizeof(T) == 4 ? 4 : 1;
    // The destination holds half the columns (rounded up).
    if (OzkResult r = checkImageRows(roi.width, roi.height,
                                     {{pSrc, srcStep, rowBytes(roi.width, pixel), e},
                                      {pDst, dstStep, rowBytes(halfUp(roi.width), pixel), e}},
                                     {pBuffer});
        r != ozkResultNoError)
        return r;
    const int32_t w = roi.width, h = roi.height;
    // Below three columns or rows a single mirror step can leave the image, so these sizes go to
    // the direct form, which works without the buffer.
    if (w < 3 || h < 3) {
        downDirect<T, NC>(pSrc, srcStep, pDst, dstStep, w, h);
        return ozkResultNoError;
    }
    // The 64 bytes added by the size query pay for this alignment, which can skip up to 63 bytes
    // of the caller's buffer.
    uint8_t* buffer = alignUp(pBuffer, 64);
    if constexpr (std::is_same_v<T, uint8_t> && NC == 1) {
        // Two bytes a value are enough here, since a filtered 8u row reaches at most 16 x 255 =
        // 4080.
        const int64_t rowBytes = roundUpTo(int64_t(halfUp(w)) * 2, 16);
        uint16_t* ring[5];
        for (int i = 0; i < 5; ++i) ring[i] = reinterpret_cast<uint16_t*>(buffer + i * rowBytes);
        const uint8_t* rows[5];
        pyrdown::binomialRate2(pSrc, srcStep, pDst, dstStep, w, h, rows, ring, 3);
    } else {
        downRing<T, NC>(pSrc, srcStep, pDst, dstStep, w, h, buffer);
    }
    return ozkResultNoError;
}

// ---- Up -------------------------------------------------------------------------------------------

// One line of n samples into 2n values scaled by 8: even s[i-1] + 6 s[i] + s[i+1], odd
// 4 (s[i] + s[i+1]), s[-1] = s[1], s[n] = s[n-1] (32f in the listed groupings).
template <class T, int NC, class V>
void upLine(const T* s, int32_t n, std::ptrdiff_t stride, V* out) {
    // The stride counts elements between neighbouring samples, not bytes.
    auto S = [&](int32_t i, int k) { return V(s[std::ptrdiff_t(i) * stride + k]); };
    for (int32_t i = 0; i < n; ++i)
        for (int k = 0; k < NC; ++k) {
            const V c = S(i, k);
            // The two ends follow different rules: the left neighbour of the first sample is
            // sample 1, while the right neighbour of the last is that sample itself. For 10, 20,
            // 30 the output is 100, 120, 160, 200, 230, 240, which is 8 times 12.5, 15, 20, 25,
            // 28.75, 30.
            const V l = n == 1 ? c : S(i == 0 ? 1 : i - 1, k);
            const V r = i + 1 < n ? S(i + 1, k) : c;
            V even, odd;
            if constexpr (std::is_floating_point_v<V>) {
                if (n == 1) {
                    even = c;  // 1x1: the sample itself (scale handled by the caller)
                    odd = c;
                } else if (i == 0) {
                    // At the first sample both neighbours are sample 1, so they are added as one
                    // doubled term.
                    even = 6.0f * c + 2.0f * r;
                } else if (i == n - 1) {
                    even = (c + 6.0f * c) + l;
                } else {
                    even = (6.0f * c + l) + r;
                }
                if (n > 1) odd = 4.0f * (c + r);
            } else {
                // A single sample needs no special case for integers: l and r both equal c, so
                // even and odd are both 8c, in line with the usual scale.
                even = l + 6 * c + r;
                odd = 4 * (c + r);
            }
            out[(2 * i) * NC + k] = even;
            out[(2 * i + 1) * NC + k] = odd;
        }
}

// 8u one channel: eight source pixels per step into sixteen 16-bit values.
void upRow8uC1(const uint8_t* s, int32_t n, int16_t* out) {
    auto one = [&](int32_t i) {
        // Needs n >= 2, because the first sample reads s[1]. pyrUp ensures this by handling
        // one-column images before it gets here. The largest value is 8 x 255 = 2040, well inside
        // 16 bits.
        const int16_t c = s[i], l = s[i == 0 ? 1 : i - 1], r = i + 1 < n ? s[i + 1] : c;
        out[2 * i] = int16_t(l + 6 * c + r);
        out[2 * i + 1] = int16_t(4 * (c + r));
    };
    one(0);
    int32_t i = 1;
    for (; i + 8 <= n - 1; i += 8) {
        // The block of right neighbours ends at s[i + 8], so the loop stops while that is still
        // inside the row. The last sample is left to the scalar code, which repeats the edge.
        const __m128i l = simd::widenLo8u16(simd::loadLow64(s + i - 1));
        const __m128i c = simd::widenLo8u16(simd::loadLow64(s + i));
        const __m128i r = simd::widenLo8u16(simd::loadLow64(s + i + 1));
        const __m128i even = _mm_add_epi16(_mm_add_epi16(l, r), _mm_add_epi16(_mm_slli_epi16(c, 2), _mm_slli_epi16(c, 1)));
        const __m128i odd = _mm_slli_epi16(_mm_add_epi16(c, r), 2);
        // Interleaving puts each odd value right after its even one, so the sixteen results land
        // in output order.
        simd::storeu(out + 2 * i, _mm_unpacklo_epi16(even, odd));
        simd::storeu(out + 2 * i + 8, _mm_unpackhi_epi16(even, odd));
    }
    for (; i < n; ++i) one(i);
}

// Rows of the destination from three rows of horizontal values: even (p + 6c + n + 32) >> 6, odd
// (4 (c + n) + 32) >> 6, in 16-bit lanes (every sum of 8-bit samples fits).
template <class T>
void upCombine16(const int16_t* p, const int16_t* c, const int16_t* nx, T* evenRow, T* oddRow, int32_t count) {
    constexpr bool kSigned = std::is_signed_v<T>;
    const __m128i round = _mm_set1_epi16(32);
    // Unsigned samples give sums that are never negative, so a logical shift is enough; signed
    // ones need the arithmetic shift to keep the sign. The largest 8u sum is 8 x 2040 + 32 =
    // 16352, and 16352 >> 6 = 255.
    auto sh = [](__m128i v) { return kSigned ? _mm_srai_epi16(v, 6) : _mm_srli_epi16(v, 6); };
    auto pack = [](__m128i a, __m128i b) { return kSigned ? simd::packSat16s8s(a, b) : simd::packSat16s8u(a, b); };
    int32_t x = 0;
    for (; x + 16 <= count; x += 16) {
        __m128i ev[2], od[2];
        for (int h = 0; h < 2; ++h) {
            const __m128i vp = simd::loadu(p + x + 8 * h), vc = simd::loadu(c + x + 8 * h), vn = simd::loadu(nx + x + 8 * h);
            const __m128i six = _mm_add_epi16(_mm_slli_epi16(vc, 2), _mm_slli_epi16(vc, 1));
            ev[h] = sh(_mm_add_epi16(_mm_add_epi16(_mm_add_epi16(vp, vn), six), round));
            od[h] = sh(_mm_add_epi16(_mm_slli_epi16(_mm_add_epi16(vc, vn), 2), round));
        }
        simd::storeu(evenRow + x, pack(ev[0], ev[1]));
        simd::storeu(oddRow + x, pack(od[0], od[1]));
    }
    for (; x < count; ++x) {
        // Same formula as the vector part, so the split point does not show. A flat value of 100
        // arrives as 800 and gives (800 + 4800 + 800 + 32) >> 6 = 100.
        evenRow[x] = T((p[x] + 6 * c[x] + nx[x] + 32) >> 6);
        oddRow[x] = T((4 * (c[x] + nx[x]) + 32) >> 6);
    }
}

// Each source row is widened horizontally into values 8 times too large, and each pair of output
// rows is then built from three such rows, where the remaining factor is divided out.
template <class T, int NC>
OzkResult pyrUp(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, OzkRoiSize roi, uint8_t* pBuffer) {
    const int32_t pixel = NC * int32_t(sizeof(T)), e = sizeof(T) == 4 ? 4 : 1;
    // The destination holds twice the columns.
    if (OzkResult r = checkImageRows(roi.width, roi.height,
                                     {{pSrc, srcStep, rowBytes(roi.width, pixel), e},
                                      {pDst, dstStep, 2 * rowBytes(roi.width, pixel), e}},
                                     {pBuffer});
        r != ozkResultNoError)
        return r;
    const int32_t w = roi.width, h = roi.height, n = 2 * w * NC;
    auto dstRow = [&](int32_t y) { return byteOffset(pDst, std::ptrdiff_t(y) * dstStep); };
    constexpr bool kFloat = std::is_floating_point_v<T>;
    using V = std::conditional_t<kFloat, float, int32_t>;

    // The general path takes row 1 as the neighbour above row 0 and sample 1 as the left neighbour
    // of sample 0. Neither exists in a single line, so this case is separate. It uses heap vectors
    // instead of pBuffer.
    if (w == 1 || h == 1) {
        // One line: each value x 8 is the sum of the line repeated in the other direction.
        const int32_t len = h == 1 ? w : h;
        std::vector<V> line(size_t(2) * len * NC);
        std::vector<T> samples(size_t(len) * NC);
        // Gathers the line into packed samples so that a column and a row go through the same
        // upLine call.
        for (int32_t i = 0; i < len; ++i)
            for (int k = 0; k < NC; ++k)
                samples[size_t(i) * NC + k] = h == 1 ? pSrc[i * NC + k] : byteOffset(pSrc, std::ptrdiff_t(i) * srcStep)[k];
        upLine<T, NC, V>(samples.data(), len, NC, line.data());
        for (int32_t i = 0; i < 2 * len; ++i)
            for (int k = 0; k < NC; ++k) {
                const V v = line[size_t(i) * NC + k];
                T out;
                // A 1x1 float image comes back from upLine unscaled and must not be multiplied by
                // 1/8. The integer version carries the 8: a sample of 77 gives 616, and (4928 +
                // 32) >> 6 = 77.
                if constexpr (kFloat)
                    out = len == 1 ? v : 0.125f * v;
                else
                    out = T((8 * v + 32) >> 6);
                // A single row is written to two equal output rows; a single column is written to
                // two equal pixels in each output row.
                if (h == 1) {
                    dstRow(0)[i * NC + k] = out;
                    dstRow(1)[i * NC + k] = out;
                } else {
                    dstRow(i)[k] = out;
                    dstRow(i)[NC + k] = out;
                }
            }
        return ozkResultNoError;
    }

    // Three rows of horizontal values, source row q in slot q mod 3, each made once.
    using H = std::conditional_t<kFloat, float, int16_t>;
    uint8_t* buffer = alignUp(pBuffer, 64);
    // A row has 2 x w x NC values of at most four bytes, hence 8 x w x NC. This must stay in step
    // with ozkiPyrUpGetBufSize_Gauss5x5; the 16-bit rows use half of it.
    const int64_t rowBytes16 = roundUpTo(int64_t(8) * w * NC, 16);
    H* rows[3];
    int32_t tag[3] = {-1, -1, -1};
    for (int i = 0; i < 3; ++i) rows[i] = reinterpret_cast<H*>(buffer + i * rowBytes16);
    auto get = [&](int32_t q) -> const H* {
        // Rows y - 1, y and y + 1 fall in three different slots, so fetching y + 1 replaces only
        // row y - 2 and leaves Hp and Hc valid.
        if (tag[q % 3] != q) {
            const T* s = byteOffset(pSrc, std::ptrdiff_t(q) * srcStep);
            if constexpr (std::is_same_v<T, uint8_t> && NC == 1)
                upRow8uC1(s, w, rows[q % 3]);
            else
                upLine<T, NC, H>(s, w, NC, rows[q % 3]);
            tag[q % 3] = q;
        }
        return rows[q % 3];
    };
    for (int32_t y = 0; y < h; ++y) {
        // The vertical edges follow the rule of upLine: row 1 stands in above the first row, and
        // the last row is repeated below itself.
        const H* Hp = get(y == 0 ? 1 : y - 1);
        const H* Hc = get(y);
        const H* Hn = get(y + 1 < h ? y + 1 : y);
        T* ev = dstRow(2 * y);
        T* od = dstRow(2 * y + 1);
        if constexpr (kFloat) {
            for (int32_t x = 0; x < n; ++x) {
                ev[x] = 0.015625f * ((6.0f * Hc[x] + Hp[x]) + Hn[x]);
                // The weights 4 and 4 over 64 reduce to 1/16, so one multiplication is enough.
                od[x] = 0.0625f * (Hc[x] + Hn[x]);
            }
        } else {
            upCombine16<T>(Hp, Hc, Hn, ev, od, n);
        }
    }
    return ozkResultNoError;
}

}  // namespace
}  // namespace ozk::pyr

using namespace ozk;
using namespace ozk::pyr;

OZK_EXPORT OzkResult ozkiPyrDownGetBufSize_Gauss5x5(int32_t roiWidth, int32_t dataType, int32_t channels, int32_t* pBufSize) {
    if (pBufSize == nullptr) return ozkResultNullPointer;
    if (roiWidth < 1) return ozkResultBadSize;
    OzkResult r;
    if (badChannelsOrType(channels, dataType, r)) return r;
    // Computed in 64 bits, so a large width does not wrap before writeSize gets it. For width 101
    // and one channel a row takes 404 bytes, rounded to 416, and the result is 6 x 416 + 64 =
    // 2560.
    return writeSize(6 * ((int64_t(4) * roiWidth * channels + 15) & ~int64_t(15)) + 64, pBufSize);
}

OZK_EXPORT OzkResult ozkiPyrUpGetBufSize_Gauss5x5(int32_t roiWidth, int32_t dataType, int32_t channels, int32_t* pBufSize) {
    if (pBufSize == nullptr) return ozkResultNullPointer;
    if (roiWidth < 1) return ozkResultBadSize;
    OzkResult r;
    if (badChannelsOrType(channels, dataType, r)) return r;
    // Three rows plus room for the alignment. Height plays no part, because the rows are reused as
    // the image is walked. Width 100 with three channels needs 3 x 2400 + 64 = 7264 bytes.
    return writeSize(3 * roundUpTo(int64_t(8) * roiWidth * channels, 16) + 64, pBufSize);
}

// The parameter names here must match those in OZK_G5_FWD, which passes them on by name.
#define OZK_G5_ARGS(T) const T *pSrc, int32_t srcStep, T *pDst, int32_t dstStep, OzkRoiSize roiSize, uint8_t *pBuffer
#define OZK_G5_FWD pSrc, srcStep, pDst, dstStep, roiSize, pBuffer
OZK_EXPORT OzkResult ozkiPyrDown_Gauss5x5_8u_C1R(OZK_G5_ARGS(uint8_t)) { return pyrDown<uint8_t, 1>(OZK_G5_FWD); }
OZK_EXPORT OzkResult ozkiPyrDown_Gauss5x5_8u_C3R(OZK_G5_ARGS(uint8_t)) { return pyrDown<uint8_t, 3>(OZK_G5_FWD); }
OZK_EXPORT OzkResult ozkiPyrDown_Gauss5x5_8s_C1R(OZK_G5_ARGS(int8_t)) { return pyrDown<int8_t, 1>(OZK_G5_FWD); }
OZK_EXPORT OzkResult ozkiPyrDown_Gauss5x5_8s_C3R(OZK_G5_ARGS(int8_t)) { return pyrDown<int8_t, 3>(OZK_G5_FWD); }
OZK_EXPORT OzkResult ozkiPyrDown_Gauss5x5_32f_C1R(OZK_G5_ARGS(float)) { return pyrDown<float, 1>(OZK_G5_FWD); }
OZK_EXPORT OzkResult ozkiPyrDown_Gauss5x5_32f_C3R(OZK_G5_ARGS(float)) { return pyrDown<float, 3>(OZK_G5_FWD); }
OZK_EXPORT OzkResult ozkiPyrUp_Gauss5x5_8u_C1R(OZK_G5_ARGS(uint8_t)) { return pyrUp<uint8_t, 1>(OZK_G5_FWD); }
OZK_EXPORT OzkResult ozkiPyrUp_Gauss5x5_8u_C3R(OZK_G5_ARGS(uint8_t)) { return pyrUp<uint8_t, 3>(OZK_G5_FWD); }
OZK_EXPORT OzkResult ozkiPyrUp_Gauss5x5_8s_C1R(OZK_G5_ARGS(int8_t)) { return pyrUp<int8_t, 1>(OZK_G5_FWD); }
OZK_EXPORT OzkResult ozkiPyrUp_Gauss5x5_8s_C3R(OZK_G5_ARGS(int8_t)) { return pyrUp<int8_t, 3>(OZK_G5_FWD); }
OZK_EXPORT OzkResult ozkiPyrUp_Gauss5x5_32f_C1R(OZK_G5_ARGS(float)) { return pyrUp<float, 1>(OZK_G5_FWD); }
OZK_EXPORT OzkResult ozkiPyrUp_Gauss5x5_32f_C3R(OZK_G5_ARGS(float)) { return pyrUp<float, 3>(OZK_G5_FWD); }
#undef OZK_G5_FWD
#undef OZK_G5_ARGS
