// Means and population standard deviations, whole or masked, of one-channel images and of one
// channel of three-channel images.
#include "statistics/mean_stddev.h"

#include <cmath>

#include "frame/checks.h"
#include "statistics/mean.h"
#include "frame/simd.h"

namespace ozk {

namespace {

// ---- Integer kernels ------------------------------------------------------------------------------

template <class T, int Ch, bool Masked, class Total, class S, class Q>
void intKernel(const T* src, int32_t step, const uint8_t* mask, int32_t maskStep, int32_t width,
               int32_t height, S* pS, Q* pQ, int64_t* pCount) {
    // The flag true after Masked asks roiSums for squares along with plain sums. Total is the type
    // the sums are requested in, while S and Q are deduced from the output pointers, so the casts
    // below may narrow and the caller must keep the image small enough for them.
    const auto t = stat::roiSums<T, Ch, Masked, true, Total>(src, step, mask, maskStep, width, height);
    *pS = S(t.s);
    *pQ = Q(t.q);
    // Unmasked kernels pass null here because their caller already knows the count as width *
    // height.
    if (pCount != nullptr) *pCount = t.n;
}

// ---- Float kernels --------------------------------------------------------------------------------

// How far a single-precision sum runs before its total joins the double-precision sum.
enum class Scope { Roi, RowPair, Row };

// Sums of channel C of Ch-channel rows: S and Q of the (selected) values, or with Dev the sum
// of (x - m)^2 into S, unselected pixels counting as m. Aligned: one-channel rows start with
// single pixels up to the first 16-byte boundary and then take aligned blocks; three-channel
// rows are 16-byte aligned.
template <int Ch, int C, bool Masked, bool Dev, bool Aligned, Scope kScope>
void floatSums(const float* src, int32_t step, const uint8_t* mask, int32_t maskStep, int32_t width,
               int32_t height, float m, double* pS, double* pQ, int64_t* pCount) {
    // Both accumulators live across rows and are drained at the end of each scope. They are reused
    // for the next scope, so the result depends on total() also emptying them; otherwise earlier
    // rows would be added again.
    stat::PairwiseF32 s, q;
    const __m256 mv = _mm256_set1_ps(m);
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones8 = _mm_set1_epi8(1);
    double S = 0.0, Q = 0.0;
    int64_t count = 0;
    // Takes one pixel, for row starts and tails. An unselected pixel is replaced by a neutral
    // value instead of being skipped, and the selected ones are counted here, whereas addEight
    // leaves counting to the row loop.
    auto addOne = [&](float v, bool sel) {
        if constexpr (Dev) {
            // An unselected pixel gives m - m = 0 and adds nothing. With m = 10, a selected 13
            // adds 9.
            const float d = (sel ? v : m) - m;
            s.add(d * d);
        } else {
            const float x = sel ? v : 0.0f;
            s.add(x);
            q.add(x * x);
            count += sel;
        }
    };
    // Takes eight pixels of one channel. mp is read just in masked sums, so callers without a mask
    // may pass null.
    auto addEight = [&](__m256 v, const uint8_t* mp) {
        if constexpr (Masked) {
            // Lanes whose mask byte is zero are set in z. Those lanes become m when summing
            // deviations and 0 otherwise, the same neutral values addOne uses, so blocks and
            // single pixels agree.
            const __m256 z = stat::unselected8(mp);
            v = Dev ? simd::select8f(z, mv, v) : _mm256_andnot_ps(z, v);
        }
        if constexpr (Dev) {
            const __m256 d = _mm256_sub_ps(v, mv);
            s.add(_mm256_mul_ps(d, d));
        } else {
            s.add(v);
            q.add(_mm256_mul_ps(v, v));
        }
    };
    for (int32_t y = 0; y < height; ++y) {
        // Steps are in bytes, not elements. Widening y to ptrdiff_t before the multiplication
        // keeps the offset of a far row from overflowing 32 bits.
        const float* row = byteOffset(src, std::ptrdiff_t(y) * step);
        const uint8_t* mr = Masked ? mask + std::ptrdiff_t(y) * maskStep : nullptr;
        // The mask bytes of pixel x; no offset is ever applied to the null row of an unmasked sum.
        auto maskAt = [mr](int32_t x) { return Masked ? mr + x : nullptr; };
        // Selected pixels of this row's blocks, held as two 64-bit lanes and folded into count
        // after the block loop.
        __m128i c64 = zero;
        int32_t x = 0;
        if constexpr (Aligned && Ch == 1) {
            // The aligned one-channel path has no counting step for its blocks and hands a null
            // mask to the four-pixel block, so it cannot serve masked sums.
            static_assert(!Masked);
            // Pixels before the next 16-byte boundary. A row address ending in 4 gives (16 - 4) /
            // 4 = 3 single pixels, and an aligned row gives 0. The address must be a multiple of
            // 4, or whole floats would never reach the boundary.
            const int32_t lead = int32_t(((16 - (addressOf(row) & 15)) & 15) / 4);
            for (; x < lead && x < width; ++x) addOne(loadElement(row + x), !Masked || mr[x] != 0);
            // Blocks are built from two 4-float loads because the row is aligned to 16 bytes at
            // this point, not necessarily to 32.
            for (; x + 8 <= width; x += 8)
                addEight(_mm256_insertf128_ps(_mm256_castps128_ps256(simd::load4f(row + x)),
                                              simd::load4f(row + x + 4), 1),
                         maskAt(x));
            // Four to seven leftover pixels still yield one half-filled block. Its zero upper
            // lanes add nothing to the sums of values and squares; this holds because the aligned
            // variants are instantiated with Dev false, as with deviations each zero lane would
            // add m * m.
            if (x + 4 <= width) {
                addEight(_mm256_insertf128_ps(_mm256_setzero_ps(), simd::load4f(row + x), 0), nullptr);
                x += 4;
            }
        } else {
            for (; x + 8 <= width; x += 8) {
                // Counts nonzero mask bytes: the comparison marks zero bytes, andnot turns the
                // others into 1, and sad adds them up. Mask bytes 0, 255, 1, 0, 7, 0, 0, 0 count
                // as 3, so any nonzero value selects a pixel once. The deviation pass needs no
                // count, as its caller keeps the one from the first pass.
                if constexpr (Masked && !Dev)
                    c64 = _mm_add_epi64(
                        c64,
                        _mm_sad_epu8(_mm_andnot_si128(
                                         _mm_cmpeq_epi8(
                                             simd::loadLow64(mr + x), zero),
                                         ones8),
                                     zero));
                // One-channel rows are loaded as they lie; three-channel rows have channel C of
                // eight interleaved pixels, 24 floats, gathered into one vector.
                if constexpr (Ch == 1)
                    addEight(simd::loadu8f(row + x), maskAt(x));
                else
                    addEight(stat::gather32f<C, Aligned>(row + std::ptrdiff_t(x) * 3), maskAt(x));
            }
        }
        // Must follow the block loop and precede the next row, where c64 starts again from zero.
        // In unmasked sums it adds 0.
        count += int64_t(stat::lanes64(c64));
        // Finishes what the blocks left over. For width 19 in the unaligned path, blocks cover
        // pixels 0 to 15 and this loop takes 16 to 18, reading element 3 * x + C in three-channel
        // rows.
        for (; x < width; ++x)
            addOne(loadElement(row + std::ptrdiff_t(x) * Ch + C), !Masked || mr[x] != 0);
        // The last row ends every scope, so nothing stays behind in the accumulators. With RowPair
        // and height 5, totals are taken after rows 1, 3 and 4; with Roi, after row 4 alone.
        const bool scopeEnds = kScope == Scope::Row ||
                               (kScope == Scope::RowPair && (y % 2 == 1 || y == height - 1)) ||
                               y == height - 1;
        if (scopeEnds) {
            // Shorter scopes limit how large the float total grows before it moves to double,
            // which limits the rounding error of large images.
            S += double(s.total());
            if constexpr (!Dev) Q += double(q.total());
        }
    }
    *pS = S;
    // Deviation sums are delivered through pS and leave pQ null.
    if (pQ != nullptr) *pQ = Q;
    // In unmasked sums count covers just the single pixels, since blocks do not count themselves,
    // so the number is taken from the dimensions instead.
    if (pCount != nullptr) *pCount = Masked ? count : int64_t(width) * height;
}

// Turns the run-time channel into a template argument, so the inner loops carry no channel test.
// channel is zero-based; anything other than 0 or 1 selects the third channel, and one-channel
// images ignore it.
template <int Ch, bool Masked, bool Dev, bool Aligned, Scope kScope>
void floatSumsAt(int32_t channel, const float* src, int32_t step, const uint8_t* mask, int32_t maskStep,
                 int32_t width, int32_t height, float m, double* pS, double* pQ, int64_t* pCount) {
    if constexpr (Ch == 1) {
        floatSums<1, 0, Masked, Dev, Aligned, kScope>(src, step, mask, maskStep, width, height, m, pS, pQ,
                                                      pCount);
    } else {
        switch (channel) {
            case 0:
                floatSums<3, 0, Masked, Dev, Aligned, kScope>(src, step, mask, maskStep, width, height, m, pS,
                                                              pQ, pCount);
                break;
            case 1:
                floatSums<3, 1, Masked, Dev, Aligned, kScope>(src, step, mask, maskStep, width, height, m, pS,
                                                              pQ, pCount);
                break;
            default:
                floatSums<3, 2, Masked, Dev, Aligned, kScope>(src, step, mask, maskStep, width, height, m, pS,
                                                              pQ, pCount);
                break;
        }
    }
}

}  // namespace

// S is a 64-bit integer while Q is handed out as double, although both are totalled as int64_t
// inside intKernel.
void meanStdDevKernel_8u_C1(const uint8_t* pSrc, int32_t step, int32_t width, int32_t height, int64_t* pS,
                            double* pQ) {
    intKernel<uint8_t, 1, false, int64_t>(pSrc, step, nullptr, 0, width, height, pS, pQ, nullptr);
}
// The sum leaves as int32_t, so the caller must bound the pixel count; integerMoments does this
// with kStdDev8sLimit.
void meanStdDevKernel_8s_C1(const int8_t* pSrc, int32_t step, int32_t width, int32_t height, int32_t* pS,
                            int64_t* pQ) {
    intKernel<int8_t, 1, false, int64_t>(pSrc, step, nullptr, 0, width, height, pS, pQ, nullptr);
}
// 16-bit sums are totalled as double. Whole numbers stay exact there up to 2^53, and a full-scale
// pixel adds almost 2^32 to Q, so exactness lasts for about two million such pixels; beyond that Q
// may round.
void meanStdDevKernel_16u_C1(const uint16_t* pSrc, int32_t step, int32_t width, int32_t height, double* pS,
                             double* pQ) {
    intKernel<uint16_t, 1, false, double>(pSrc, step, nullptr, 0, width, height, pS, pQ, nullptr);
}
// The row length comes in bytes, three per pixel, hence the division. The unnamed channel argument
// is ignored: pSrc must already point at the wanted channel of the first pixel, as it does for the
// other three-channel integer kernels.
void meanStdDevKernel_8u_C3C(const uint8_t* pSrc, int32_t step, int32_t rowBytes, int32_t height, int32_t,
                             int64_t* pS, double* pQ) {
    intKernel<uint8_t, 3, false, int64_t>(pSrc, step, nullptr, 0, rowBytes / 3, height, pS, pQ, nullptr);
}
// Unlike the 8u kernel above and the masked 8s kernel, this one takes the width in pixels. Passing
// 3 * width would read past the rows.
void meanStdDevKernel_8s_C3C(const int8_t* pSrc, int32_t step, int32_t width, int32_t height, int32_t,
                             int32_t* pS, int64_t* pQ) {
    intKernel<int8_t, 3, false, int64_t>(pSrc, step, nullptr, 0, width, height, pS, pQ, nullptr);
}
void meanStdDevKernel_16u_C3C(const uint16_t* pSrc, int32_t step, int32_t width, int32_t height, int32_t,
                              double* pS, double* pQ) {
    intKernel<uint16_t, 3, false, double>(pSrc, step, nullptr, 0, width, height, pS, pQ, nullptr);
}
// Masked kernels also report how many pixels were selected, and the mean must be divided by that
// number, not by the image area.
void meanStdDevKernel_8s_C1M(const int8_t* pSrc, int32_t step, const uint8_t* pMask, int32_t maskStep,
                             int32_t width, int32_t height, int32_t* pS, int64_t* pQ, int64_t* pCount) {
    intKernel<int8_t, 1, true, int64_t>(pSrc, step, pMask, maskStep, width, height, pS, pQ, pCount);
}
void meanStdDevKernel_16u_C1M(const uint16_t* pSrc, int32_t step, const uint8_t* pMask, int32_t maskStep,
                              int32_t width, int32_t height, double* pS, double* pQ, int64_t* pCount) {
    intKernel<uint16_t, 1, true, double>(pSrc, step, pMask, maskStep, width, height, pS, pQ, pCount);
}
void meanStdDevKernel_8u_C3CM(const uint8_t* pSrc, int32_t step, const uint8_t* pMask, int32_t maskStep,
                              int32_t rowBytes, int32_t height, int32_t, int64_t* pS, double* pQ,
                              int64_t* pCount) {
    intKernel<uint8_t, 3, true, int64_t>(pSrc, step, pMask, maskStep, rowBytes / 3, height, pS, pQ, pCount);
}
// The row length is in bytes here, and the sum is again limited to int32_t, so the same pixel
// limit applies as without a mask.
void meanStdDevKernel_8s_C3CM(const int8_t* pSrc, int32_t step, const uint8_t* pMask, int32_t maskStep,
                              int32_t rowBytes, int32_t height, int32_t, int32_t* pS, int64_t* pQ,
                              int64_t* pCount) {
    intKernel<int8_t, 3, true, int64_t>(pSrc, step, pMask, maskStep, rowBytes / 3, height, pS, pQ, pCount);
}
// Width is in pixels, not bytes, matching the unmasked 16u kernel.
void meanStdDevKernel_16u_C3CM(const uint16_t* pSrc, int32_t step, const uint8_t* pMask, int32_t maskStep,
                               int32_t width, int32_t height, int32_t, double* pS, double* pQ,
                               int64_t* pCount) {
    intKernel<uint16_t, 3, true, double>(pSrc, step, pMask, maskStep, width, height, pS, pQ, pCount);
}

// Keeps one float accumulation for the whole image and converts it once, which suits small images
// or very narrow rows.
void meanStdDevSmallKernel_32f_C1(const float* pSrc, int32_t step, int32_t width, int32_t height, double* pS,
                                  double* pQ) {
    floatSumsAt<1, false, false, false, Scope::Roi>(0, pSrc, step, nullptr, 0, width, height, 0.0f, pS, pQ,
                                                    nullptr);
}
// Moves the float totals to double after every two rows, so it tolerates large images, and it
// accepts any row alignment.
void meanStdDevKernel_32f_C1(const float* pSrc, int32_t step, int32_t width, int32_t height, double* pS,
                             double* pQ) {
    floatSumsAt<1, false, false, false, Scope::RowPair>(0, pSrc, step, nullptr, 0, width, height, 0.0f, pS,
                                                        pQ, nullptr);
}
// Needs pSrc to be a multiple of 4 and the step a multiple of 16, so that each row reaches a
// 16-byte boundary after the same number of single pixels. floatExport checks both before choosing
// it.
void meanStdDevAlignedKernel_32f_C1(const float* pSrc, int32_t step, int32_t width, int32_t height,
                                    double* pS, double* pQ) {
    floatSumsAt<1, false, false, true, Scope::Row>(0, pSrc, step, nullptr, 0, width, height, 0.0f, pS, pQ,
                                                   nullptr);
}
// rowElems is three times the width. Unlike the integer kernels, the float ones expect pSrc at the
// first channel of the first pixel and use the zero-based coiIndex to pick the channel.
void meanStdDevSmallKernel_32f_C3C(const float* pSrc, int32_t step, int32_t rowElems, int32_t height,
                                   int32_t coiIndex, double* pS, double* pQ) {
    floatSumsAt<3, false, false, false, Scope::Roi>(coiIndex, pSrc, step, nullptr, 0, rowElems / 3, height,
                                                    0.0f, pS, pQ, nullptr);
}
void meanStdDevKernel_32f_C3C(const float* pSrc, int32_t step, int32_t rowElems, int32_t height,
                              int32_t coiIndex, double* pS, double* pQ) {
    floatSumsAt<3, false, false, false, Scope::RowPair>(coiIndex, pSrc, step, nullptr, 0, rowElems / 3,
                                                        height, 0.0f, pS, pQ, nullptr);
}
// Each row must start on a 16-byte boundary, because three-channel rows get no single-pixel lead
// to reach one. Both pSrc and step therefore have to be multiples of 16.
void meanStdDevAlignedKernel_32f_C3C(const float* pSrc, int32_t step, int32_t rowElems, int32_t height,
                                     int32_t coiIndex, double* pS, double* pQ) {
    floatSumsAt<3, false, false, true, Scope::RowPair>(coiIndex, pSrc, step, nullptr, 0, rowElems / 3, height,
                                                       0.0f, pS, pQ, nullptr);
}
void meanStdDevKernel_32f_C1M(const float* pSrc, int32_t step, const uint8_t* pMask, int32_t maskStep,
                              int32_t width, int32_t height, double* pS, double* pQ, int64_t* pCount) {
    floatSumsAt<1, true, false, false, Scope::Row>(0, pSrc, step, pMask, maskStep, width, height, 0.0f, pS,
                                                   pQ, pCount);
}
// The channel arrives as a byte offset, not an index: coi 3 gives index 2, is passed as 8, and 8 /
// 4 restores 2.
void meanStdDevKernel_32f_C3CM(const float* pSrc, int32_t step, const uint8_t* pMask, int32_t maskStep,
                               int32_t rowElems, int32_t height, int32_t coiOffset, double* pS, double* pQ,
                               int64_t* pCount) {
    floatSumsAt<3, true, false, false, Scope::Row>(coiOffset / 4, pSrc, step, pMask, maskStep, rowElems / 3,
                                                   height, 0.0f, pS, pQ, pCount);
}

// Second pass of the float functions: the sum of (x - *pM)^2, not yet divided by the count. pD
// takes the place of pS, and there is no sum of squares.
void sqDevSumKernel_32f_C1(const float* pSrc, int32_t step, int32_t width, int32_t height, const float* pM,
                           double* pD) {
    floatSumsAt<1, false, true, false, Scope::Roi>(0, pSrc, step, nullptr, 0, width, height, *pM, pD, nullptr,
                                                   nullptr);
}
void sqDevSumKernel_32f_C3C(const float* pSrc, int32_t step, int32_t rowElems, int32_t height,
                            int32_t coiIndex, const float* pM, double* pD) {
    floatSumsAt<3, false, true, false, Scope::Roi>(coiIndex, pSrc, step, nullptr, 0, rowElems / 3, height,
                                                   *pM, pD, nullptr, nullptr);
}
// Returns no count, so the caller divides by the number of selected pixels found in the first
// pass, which must have used the same mask.
void sqDevSumKernel_32f_C1M(const float* pSrc, int32_t step, const uint8_t* pMask, int32_t maskStep,
                            int32_t width, int32_t height, const float* pM, double* pD) {
    floatSumsAt<1, true, true, false, Scope::Roi>(0, pSrc, step, pMask, maskStep, width, height, *pM, pD,
                                                  nullptr, nullptr);
}
// Takes the channel as a byte offset like the masked first-pass kernel, while the unmasked version
// takes an index.
void sqDevSumKernel_32f_C3CM(const float* pSrc, int32_t step, const uint8_t* pMask, int32_t maskStep,
                             int32_t rowElems, int32_t height, int32_t coiOffset, const float* pM,
                             double* pD) {
    floatSumsAt<3, true, true, false, Scope::Roi>(coiOffset / 4, pSrc, step, pMask, maskStep, rowElems / 3,
                                                  height, *pM, pD, nullptr, nullptr);
}

}  // namespace ozk

using namespace ozk;

namespace {

// Pixel counts from which the 8-bit functions sum in 64 bits themselves.
constexpr int64_t kStdDev8uLimit = 0x800000;
// Below this limit an 8s sum fits in int32_t: at most 0xFFFFFF pixels of magnitude 128 give 2^31 -
// 128. Raising the limit would let the sum overflow in the kernel's int32_t output.
constexpr int64_t kStdDev8sLimit = 0x1000000;

// What the first pass hands to firstPass: the sum of values, the sum of squares and the number of
// pixels they cover. Doubles serve as the common form for all pixel types.
struct Moments {
    double s = 0.0;
    double q = 0.0;
    int64_t n = 0;
};

// S, Q and N of an integer image: the kernel of its type and layout, or for 8-bit images at or
// above their pixel-count limit (and always for masked one-channel 8u) 64-bit sums.
template <class T, int Ch, bool Masked>
Moments integerMoments(const T* src, int32_t step, const uint8_t* mask, int32_t maskStep, int32_t width,
                       int32_t height, int32_t coi) {
    // coi is one-based. For three channels the pointer moves to the wanted channel, so coi 2
    // starts at src + 1 and the sums then step from pixel to pixel. One-channel images ignore coi.
    const T* p = src + (Ch == 3 ? coi - 1 : 0);
    const int32_t c = coi - 1;
    const int64_t n = int64_t(width) * height;
    Moments r;
    // The full area is the right count without a mask. Masked kernels overwrite it through pCount,
    // which is null otherwise.
    r.n = n;
    int64_t* pCount = Masked ? &r.n : nullptr;
    // 16-bit kernels return doubles, so they need no pixel limit and serve all sizes.
    if constexpr (sizeof(T) == 2) {
        if constexpr (Ch == 1 && !Masked) meanStdDevKernel_16u_C1(p, step, width, height, &r.s, &r.q);
        if constexpr (Ch == 1 && Masked)
            meanStdDevKernel_16u_C1M(p, step, mask, maskStep, width, height, &r.s, &r.q, pCount);
        if constexpr (Ch == 3 && !Masked) meanStdDevKernel_16u_C3C(p, step, width, height, c, &r.s, &r.q);
        if constexpr (Ch == 3 && Masked)
            meanStdDevKernel_16u_C3CM(p, step, mask, maskStep, width, height, c, &r.s, &r.q, pCount);
        return r;
    } else {
        constexpr bool kSigned = std::is_signed_v<T>;
        // False just for masked one-channel 8u, which has no kernel here and goes straight to the
        // sums at the end.
        constexpr bool kHasKernel = kSigned || Ch == 3 || !Masked;
        // The test uses the whole area even with a mask, since the mask might select every pixel.
        if (kHasKernel && n < (kSigned ? kStdDev8sLimit : kStdDev8uLimit)) {
            if constexpr (kSigned) {
                // Local variables of the kernel's integer types are needed because Moments holds
                // doubles.
                int32_t s = 0;
                int64_t q = 0;
                if constexpr (Ch == 1 && !Masked) meanStdDevKernel_8s_C1(p, step, width, height, &s, &q);
                if constexpr (Ch == 1 && Masked)
                    meanStdDevKernel_8s_C1M(p, step, mask, maskStep, width, height, &s, &q, pCount);
                if constexpr (Ch == 3 && !Masked) meanStdDevKernel_8s_C3C(p, step, width, height, c, &s, &q);
                if constexpr (Ch == 3 && Masked)
                    meanStdDevKernel_8s_C3CM(p, step, mask, maskStep, 3 * width, height, c, &s, &q, pCount);
                r.s = double(s);
                r.q = double(q);
                return r;
            } else if constexpr (kHasKernel) {
                int64_t s = 0;
                // No mask test is needed: a masked one-channel 8u image cannot get here, as
                // kHasKernel is false for it.
                if constexpr (Ch == 1) meanStdDevKernel_8u_C1(p, step, width, height, &s, &r.q);
                if constexpr (Ch == 3 && !Masked)
                    meanStdDevKernel_8u_C3C(p, step, 3 * width, height, c, &s, &r.q);
                if constexpr (Ch == 3 && Masked)
                    meanStdDevKernel_8u_C3CM(p, step, mask, maskStep, 3 * width, height, c, &s, &r.q, pCount);
                r.s = double(s);
                return r;
            }
        }
        // Reached by images at or above the limit and by masked one-channel 8u of any size. The
        // int64_t totals are converted straight to double without passing through int32_t.
        const auto t = stat::roiSums<T, Ch, Masked, true, int64_t>(p, step, mask, maskStep, width, height);
        r.s = double(t.s);
        r.q = double(t.q);
        r.n = t.n;
        return r;
    }
}

// Computes the mean as s / n and the deviation as the root of q / n - mean^2. For 2, 4 and 6: s =
// 12, q = 56 and n = 3 give mean 4 and variance 56 / 3 - 16 = 2.67, so the deviation is about
// 1.63.
OZK_INLINE void firstPass(const Moments& m, double& mean, double& dev) {
    // A mask that selects nothing yields 0 for both results and avoids dividing by zero.
    if (m.n == 0) {
        mean = dev = 0.0;
        return;
    }
    const double n = double(m.n);
    mean = m.s / n;
    // For nearly constant images, rounding can push the difference slightly below zero; fabs keeps
    // sqrt from returning NaN.
    dev = std::sqrt(std::fabs(m.q / n - mean * mean));
}

// Either result pointer may be null, and that result is then dropped without an error.
OZK_INLINE void store(double mean, double dev, double* pMean, double* pStdDev) {
    if (pMean != nullptr) *pMean = mean;
    if (pStdDev != nullptr) *pStdDev = dev;
}

// Null pointers are reported before steps, size and channel are examined. The mask pointer counts
// only for masked functions, since the others pass null on purpose.
template <class T, int Ch, bool Masked>
OZK_INLINE OzkResult check(const T* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep,
                           OzkRoiSize roi, int32_t coi) {
    if (anyNull(pSrc) || (Masked && anyNull(pMask))) return ozkResultNullPointer;
    return checkStatArgs<T, Ch, Masked>(srcStep, maskStep, roi.width, roi.height, coi);
}

template <class T, int Ch, bool Masked>
OzkResult integerExport(const T* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep,
                        OzkRoiSize roi, int32_t coi, double* pMean, double* pStdDev) {
    // Any nonzero result is an error and returns at once, leaving *pMean and *pStdDev untouched.
    if (OzkResult r = check<T, Ch, Masked>(pSrc, srcStep, pMask, maskStep, roi, coi)) return r;
    double mean, dev;
    firstPass(integerMoments<T, Ch, Masked>(pSrc, srcStep, pMask, maskStep, roi.width, roi.height, coi), mean,
              dev);
    store(mean, dev, pMean, pStdDev);
    return ozkResultNoError;
}

// Float images: the first pass by layout and size, then, when the variance is small against the
// squared mean, the deviation again from the squared distances to the mean.
template <int Ch, bool Masked>
OzkResult floatExport(const float* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep,
                      OzkRoiSize roi, int32_t coi, double* pMean, double* pStdDev) {
    if (OzkResult r = check<float, Ch, Masked>(pSrc, srcStep, pMask, maskStep, roi, coi)) return r;
    const int32_t w = roi.width, h = roi.height, c = coi - 1;
    const int64_t n = int64_t(w) * h;
    Moments mo;
    mo.n = n;
    if constexpr (Ch == 1 && !Masked) {
        // Narrow or small images take the single-scope kernel. Of the rest, 200 x 100 = 20000
        // pixels with suitable address and step use the aligned kernel, while 640 x 480 = 307200
        // go to the row-pair kernel whatever their alignment.
        if (n <= 5000 || w < 4)
            meanStdDevSmallKernel_32f_C1(pSrc, srcStep, w, h, &mo.s, &mo.q);
        else if (n >= 100000 || (addressOf(pSrc) & 3) != 0 || (srcStep & 15) != 0)
            meanStdDevKernel_32f_C1(pSrc, srcStep, w, h, &mo.s, &mo.q);
        else
            meanStdDevAlignedKernel_32f_C1(pSrc, srcStep, w, h, &mo.s, &mo.q);
    } else if constexpr (Ch == 3 && !Masked) {
        // Here 5000 pixels already count as large, unlike the one-channel case, and alignment
        // alone decides between the two other kernels.
        if (n < 5000)
            meanStdDevSmallKernel_32f_C3C(pSrc, srcStep, 3 * w, h, c, &mo.s, &mo.q);
        else if ((addressOf(pSrc) & 15) == 0 && (srcStep & 15) == 0)
            meanStdDevAlignedKernel_32f_C3C(pSrc, srcStep, 3 * w, h, c, &mo.s, &mo.q);
        else
            meanStdDevKernel_32f_C3C(pSrc, srcStep, 3 * w, h, c, &mo.s, &mo.q);
    } else if constexpr (Ch == 1) {
        // Masked images use one kernel for all sizes. It replaces mo.n by the selected count,
        // which both the mean and the second pass rely on.
        meanStdDevKernel_32f_C1M(pSrc, srcStep, pMask, maskStep, w, h, &mo.s, &mo.q, &mo.n);
    } else {
        meanStdDevKernel_32f_C3CM(pSrc, srcStep, pMask, maskStep, 3 * w, h, 4 * c, &mo.s, &mo.q, &mo.n);
    }
    double mean, dev;
    firstPass(mo, mean, dev);
    // When the variance is below 5 % of the squared mean, q / n and mean^2 are close and their
    // difference loses digits. Mean 100 with deviation 10 gives 500 > 100 and is recomputed;
    // deviation 30 gives 500 > 900, which is false. An empty selection gives 0 > 0, so the
    // division by mo.n below is not reached with zero.
    if (pStdDev != nullptr && (mean * 0.05) * mean > dev * dev) {
        // The kernels work in single precision, so distances are taken from the rounded mean. The
        // reported mean stays the unrounded double.
        const float m = float(mean);
        double d = 0.0;
        if constexpr (Ch == 1 && !Masked) sqDevSumKernel_32f_C1(pSrc, srcStep, w, h, &m, &d);
        if constexpr (Ch == 3 && !Masked) sqDevSumKernel_32f_C3C(pSrc, srcStep, 3 * w, h, c, &m, &d);
        if constexpr (Ch == 1 && Masked) sqDevSumKernel_32f_C1M(pSrc, srcStep, pMask, maskStep, w, h, &m, &d);
        if constexpr (Ch == 3 && Masked)
            sqDevSumKernel_32f_C3CM(pSrc, srcStep, pMask, maskStep, 3 * w, h, 4 * c, &m, &d);
        dev = std::sqrt(d / double(mo.n));
    }
    store(mean, dev, pMean, pStdDev);
    return ozkResultNoError;
}

}  // namespace

namespace {
// Gives the float functions the same template shape as integerExport. T has to be float, because
// pSrc is passed on as const float*.
template <class T, int Ch, bool Masked>
OzkResult floatExportT(const T* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roi,
                       int32_t coi, double* pMean, double* pStdDev) {
    return floatExport<Ch, Masked>(pSrc, srcStep, pMask, maskStep, roi, coi, pMean, pStdDev);
}
}  // namespace
// One-channel exports pass coi 1, which becomes channel index 0, and unmasked ones pass a null
// mask with step 0 that is not read.
OZK_EXPORT OzkResult ozkiMean_StdDev_8u_C1R(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize, double* pMean,
                                            double* pStdDev) {
    return integerExport<uint8_t, 1, false>(pSrc, srcStep, nullptr, 0, roiSize, 1, pMean, pStdDev);
}
// The one 8-bit export whose sums bypass the kernels at every image size.
OZK_EXPORT OzkResult ozkiMean_StdDev_8u_C1MR(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                             int32_t maskStep, OzkRoiSize roiSize, double* pMean, double* pStdDev) {
    return integerExport<uint8_t, 1, true>(pSrc, srcStep, pMask, maskStep, roiSize, 1, pMean, pStdDev);
}
// coi is one-based and passed on unchanged; the conversion to a pointer offset happens in
// integerMoments after the arguments have been checked.
OZK_EXPORT OzkResult ozkiMean_StdDev_8u_C3CR(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize, int32_t coi,
                                             double* pMean, double* pStdDev) {
    return integerExport<uint8_t, 3, false>(pSrc, srcStep, nullptr, 0, roiSize, coi, pMean, pStdDev);
}
OZK_EXPORT OzkResult ozkiMean_StdDev_8u_C3CMR(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                              int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pMean,
                                              double* pStdDev) {
    return integerExport<uint8_t, 3, true>(pSrc, srcStep, pMask, maskStep, roiSize, coi, pMean, pStdDev);
}
OZK_EXPORT OzkResult ozkiMean_StdDev_8s_C1R(const int8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize, double* pMean,
                                            double* pStdDev) {
    return integerExport<int8_t, 1, false>(pSrc, srcStep, nullptr, 0, roiSize, 1, pMean, pStdDev);
}
// The mean and deviation cover the selected pixels alone, and both become 0 if the mask selects
// none.
OZK_EXPORT OzkResult ozkiMean_StdDev_8s_C1MR(const int8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                             int32_t maskStep, OzkRoiSize roiSize, double* pMean, double* pStdDev) {
    return integerExport<int8_t, 1, true>(pSrc, srcStep, pMask, maskStep, roiSize, 1, pMean, pStdDev);
}
OZK_EXPORT OzkResult ozkiMean_StdDev_8s_C3CR(const int8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize, int32_t coi,
                                             double* pMean, double* pStdDev) {
    return integerExport<int8_t, 3, false>(pSrc, srcStep, nullptr, 0, roiSize, coi, pMean, pStdDev);
}
OZK_EXPORT OzkResult ozkiMean_StdDev_8s_C3CMR(const int8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                              int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pMean,
                                              double* pStdDev) {
    return integerExport<int8_t, 3, true>(pSrc, srcStep, pMask, maskStep, roiSize, coi, pMean, pStdDev);
}
OZK_EXPORT OzkResult ozkiMean_StdDev_16u_C1R(const uint16_t* pSrc, int32_t srcStep, OzkRoiSize roiSize,
                                             double* pMean, double* pStdDev) {
    return integerExport<uint16_t, 1, false>(pSrc, srcStep, nullptr, 0, roiSize, 1, pMean, pStdDev);
}
OZK_EXPORT OzkResult ozkiMean_StdDev_16u_C1MR(const uint16_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                              int32_t maskStep, OzkRoiSize roiSize, double* pMean,
                                              double* pStdDev) {
    return integerExport<uint16_t, 1, true>(pSrc, srcStep, pMask, maskStep, roiSize, 1, pMean, pStdDev);
}
OZK_EXPORT OzkResult ozkiMean_StdDev_16u_C3CR(const uint16_t* pSrc, int32_t srcStep, OzkRoiSize roiSize,
                                              int32_t coi, double* pMean, double* pStdDev) {
    return integerExport<uint16_t, 3, false>(pSrc, srcStep, nullptr, 0, roiSize, coi, pMean, pStdDev);
}
// The mask holds one byte per pixel, not per channel, so its rows have width bytes while a source
// row has 6 * width.
OZK_EXPORT OzkResult ozkiMean_StdDev_16u_C3CMR(const uint16_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                               int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pMean,
                                               double* pStdDev) {
    return integerExport<uint16_t, 3, true>(pSrc, srcStep, pMask, maskStep, roiSize, coi, pMean, pStdDev);
}
// Float results can depend slightly on image size and alignment, because these choose the kernel
// and with it the order of summation.
OZK_EXPORT OzkResult ozkiMean_StdDev_32f_C1R(const float* pSrc, int32_t srcStep, OzkRoiSize roiSize, double* pMean,
                                             double* pStdDev) {
    return floatExportT<float, 1, false>(pSrc, srcStep, nullptr, 0, roiSize, 1, pMean, pStdDev);
}
OZK_EXPORT OzkResult ozkiMean_StdDev_32f_C1MR(const float* pSrc, int32_t srcStep, const uint8_t* pMask,
                                              int32_t maskStep, OzkRoiSize roiSize, double* pMean,
                                              double* pStdDev) {
    return floatExportT<float, 1, true>(pSrc, srcStep, pMask, maskStep, roiSize, 1, pMean, pStdDev);
}
// Here the address and step must both be multiples of 16 for the aligned kernel; other images
// still work through the row-pair kernel.
OZK_EXPORT OzkResult ozkiMean_StdDev_32f_C3CR(const float* pSrc, int32_t srcStep, OzkRoiSize roiSize, int32_t coi,
                                              double* pMean, double* pStdDev) {
    return floatExportT<float, 3, false>(pSrc, srcStep, nullptr, 0, roiSize, coi, pMean, pStdDev);
}
// May read the image and mask twice, since the deviation pass goes over the same pixels again, so
// neither may change during the call.
OZK_EXPORT OzkResult ozkiMean_StdDev_32f_C3CMR(const float* pSrc, int32_t srcStep, const uint8_t* pMask,
                                               int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pMean,
                                               double* pStdDev) {
    return floatExportT<float, 3, true>(pSrc, srcStep, pMask, maskStep, roiSize, coi, pMean, pStdDev);
}
