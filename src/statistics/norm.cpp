// Norms, difference norms and relative norms over a mask. The integer members share one walk
// (statistics/norm_engine.h) instantiated per type, layout, norm and measure; the 32f members run
// their own loop here, with the mask applied as a weight of 1.0 or 0.0.
#include "statistics/norm.h"

#include <immintrin.h>

#include <cmath>
#include <cstring>

#include "frame/checks.h"
#include "frame/saturate.h"
#include "statistics/norm_engine.h"
#include "frame/simd.h"

namespace ozk {
namespace {

using norm::Kind;
using norm::Measure;

// ---- Reducer and result of each integer kernel ---------------------------------------------------

// 16u L2 grouping of single-precision squares by measure and layout (see SumSqU16).
template <Measure M, int Ch>
inline constexpr int kSquareGroup = Ch == 3 ? (M == Measure::One ? 2 : 4) : (M == Measure::Diff ? 4 : 8);
// True for three-channel difference and relative norms, false for the one-image norm and for every
// one-channel layout. It is handed to SumSqU16 as its second parameter, next to the group size: C3
// Diff and C3 Rel get (4, true), C3 One gets (2, false), C1 Diff gets (4, false), C1 One and C1
// Rel get (8, false). Single-precision grouping decides how squares round, so a changed value here
// can alter the last digits of a 16u L2 result.
template <Measure M, int Ch>
inline constexpr bool kTailDouble = Ch == 3 && M != Measure::One;

// Maps element type, norm kind, measure and channel count to the accumulator that norm::walk
// fills. The primary template is declared without a body, so a Kind that has no specialisation
// below stops compilation instead of picking a wrong reducer.
template <class T, Kind K, Measure M, int Ch>
struct ReducerFor;
// The choice depends on the element size alone, so int8_t and uint8_t share MaxU8. An unsigned
// maximum suits both: the largest 8s magnitude is |-128| = 128 and the widest 8s difference is 127
// - (-128) = 255, and neither fits in int8_t.
template <class T, Measure M, int Ch>
struct ReducerFor<T, Kind::Inf, M, Ch> {
    using type = std::conditional_t<sizeof(T) == 1, norm::MaxU8, norm::MaxU16>;
};
// As for the maximum, signed and unsigned bytes share one sum type. Which total is read from
// SumU8, the integer one or the double one, is settled later by the output pointer type passed to
// store.
template <class T, Measure M, int Ch>
struct ReducerFor<T, Kind::L1, M, Ch> {
    using type = std::conditional_t<sizeof(T) == 1, norm::SumU8, norm::SumU16>;
};
// The 8-bit reducer takes no parameters and ends in an int64_t, while the 16-bit one is
// parameterised by grouping and tail mode and ends in a double. One 16u square can reach 65535 ·
// 65535 = 4294836225, which already exceeds 32 signed bits.
template <class T, Measure M, int Ch>
struct ReducerFor<T, Kind::L2, M, Ch> {
    using type = std::conditional_t<sizeof(T) == 1, norm::SumSqU8,
                                    norm::SumSqU16<kSquareGroup<M, Ch>, kTailDouble<M, Ch>>>;
};

// The store overloads are the last step of each kernel: overload resolution on the reducer type
// and the output pointer type picks the conversion. A pair that is not listed does not compile,
// which ties a kernel's declared result type to its reducer.
OZK_INLINE void store(const norm::MaxU8& r, uint8_t* out) { *out = uint8_t(r.value()); }
// The cast narrows to 16 bits, which is enough because magnitudes and differences of uint16_t
// values lie between 0 and 65535.
OZK_INLINE void store(const norm::MaxU16& r, uint16_t* out) { *out = uint16_t(r.value()); }
// Unlike the other overloads this one adds to *out, so the destination must hold 0.0 on entry. The
// exports meet this by value-initialising the variable they pass, and normL1WideKernel_8u_C1M by
// using a local zero. A destination holding 7.0 would come back 7.0 too large.
OZK_INLINE void store(const norm::SumU8& r, double* out) { *out += r.totalD; }
// Reads the integer total instead of totalD and overwrites the destination. The caller has to keep
// the pixel count low enough for 32 bits; ozkiNorm_L1_8u_C1MR does so with its 0x400000 limit.
OZK_INLINE void store(const norm::SumU8& r, int32_t* out) { *out = int32_t(r.total); }
// Assigns rather than adds, so 16u L1 kernels do not depend on what the destination held before.
OZK_INLINE void store(const norm::SumU16& r, double* out) { *out = r.value(); }
// Hands over the sum of squares as an integer; the square root is taken later in finish or
// quotient, so the kernel result of an L2 norm is still squared.
OZK_INLINE void store(const norm::SumSqU8& r, int64_t* out) { *out = r.value(); }
// Templated on both parameters so that each grouping chosen by kSquareGroup and kTailDouble ends
// in the same conversion to double.
template <int G, bool TD>
OZK_INLINE void store(const norm::SumSqU16<G, TD>& r, double* out) {
    *out = r.value();
}

// Loads one 16-byte row of a constant table as the bias vector that norm::walk receives. Flipping
// the top bit of an int8_t maps -128..127 onto 0..255 and leaves differences unchanged: 5 and -3
// become 133 and 125, still 8 apart. That is why 8s two-source kernels pass a sign pattern while
// unsigned ones pass zero.
OZK_INLINE __m128i biasOf(const uint8_t* row) {
    return simd::load(row);
}

// Shared body of the one-image integer kernels: build the reducer, run one masked walk, store the
// result. Steps come before height and width, and c is the zero-based channel, which is 0 for
// one-channel data.
template <class T, int Ch, Kind K, class Out>
OZK_INLINE void oneKernel(const T* src, const uint8_t* mask, Out* result, int32_t srcStep, int32_t maskStep,
                          int32_t height, int32_t width, int32_t c) {
    typename ReducerFor<T, K, Measure::One, Ch>::type r;
    // The walk takes two reducers because relative norms need a denominator as well. The empty one
    // fills that slot for measures that have none.
    norm::NoReducer unused;
    // The walk has a two-source signature, so the same image and step are given twice. The bias is
    // zero even for int8_t, since no difference between two images is formed under Measure::One.
    norm::walk<T, Ch, Measure::One>(src, srcStep, src, srcStep, mask, maskStep, height, width, c,
                                    _mm_setzero_si128(), r, unused);
    store(r, result);
}

// Shared body of the difference kernels. The bias is a parameter because it depends on the element
// type and on where the named kernel gets its constant: zero for unsigned types, and for 8s a
// passed block, a table row or an immediate 0x80 pattern.
template <class T, int Ch, Kind K, class Out>
OZK_INLINE void diffKernel(const T* src1, const T* src2, const uint8_t* mask, Out* result, int32_t src1Step,
                           int32_t src2Step, int32_t maskStep, int32_t height, int32_t width, int32_t c,
                           __m128i bias) {
    typename ReducerFor<T, K, Measure::Diff, Ch>::type r;
    norm::NoReducer unused;
    // Source order is kept as given. The result does not depend on it mathematically, since |a -
    // b| and (a - b)² are symmetric, whereas the relative kernel below does depend on it.
    norm::walk<T, Ch, Measure::Diff>(src1, src1Step, src2, src2Step, mask, maskStep, height, width, c, bias,
                                     r, unused);
    store(r, result);
}

// Shared body of the relative kernels. A single walk feeds two reducers of the same type, so
// numerator and denominator cover the same pixels under the same mask. The division is left to
// quotient, because a zero denominator needs its own result code.
template <class T, int Ch, Kind K, class Out>
OZK_INLINE void relKernel(const T* src1, const T* src2, const uint8_t* mask, Out* num, Out* den,
                          int32_t src1Step, int32_t src2Step, int32_t maskStep, int32_t height, int32_t width,
                          int32_t c, __m128i bias) {
    typename ReducerFor<T, K, Measure::Rel, Ch>::type n, d;
    // The reducer order matters: n, stored to num, gathers the difference, and d, stored to den,
    // gathers the reference image. Swapping them would invert the ratio.
    norm::walk<T, Ch, Measure::Rel>(src1, src1Step, src2, src2Step, mask, maskStep, height, width, c, bias, n,
                                    d);
    store(n, num);
    store(d, den);
}

}  // namespace

// ---- Named kernels ------------------------------------------------------------------------------

void normInfKernel_8u_C1M(const uint8_t* src, const uint8_t* mask, uint8_t* result, int32_t srcStep,
                          int32_t maskStep, int32_t height, int32_t width) {
    // The trailing 0 is the channel index, fixed for one-channel data.
    oneKernel<uint8_t, 1, Kind::Inf>(src, mask, result, srcStep, maskStep, height, width, 0);
}
// c is zero-based here, while the exports take a channel number from 1 and subtract 1 before the
// call. Passing the public number straight through would measure the next channel.
void normInfKernel_8u_C3CM(const uint8_t* src, const uint8_t* mask, uint8_t* result, int32_t srcStep,
                           int32_t maskStep, int32_t height, int32_t width, int32_t c) {
    oneKernel<uint8_t, 3, Kind::Inf>(src, mask, result, srcStep, maskStep, height, width, c);
}
// The result is uint8_t although the source is signed, because the magnitude of -128 is 128 and
// would not fit in int8_t.
void normInfKernel_8s_C1M(const int8_t* src, const uint8_t* mask, uint8_t* result, int32_t srcStep,
                          int32_t maskStep, int32_t height, int32_t width) {
    oneKernel<int8_t, 1, Kind::Inf>(src, mask, result, srcStep, maskStep, height, width, 0);
}
void normInfKernel_8s_C3CM(const int8_t* src, const uint8_t* mask, uint8_t* result, int32_t srcStep,
                           int32_t maskStep, int32_t height, int32_t width, int32_t c) {
    oneKernel<int8_t, 3, Kind::Inf>(src, mask, result, srcStep, maskStep, height, width, c);
}
// Same walk with 16-bit reducers; steps are still byte counts, not element counts, as in the rest
// of the kernels.
void normInfKernel_16u_C1M(const uint16_t* src, const uint8_t* mask, uint16_t* result, int32_t srcStep,
                           int32_t maskStep, int32_t height, int32_t width) {
    oneKernel<uint16_t, 1, Kind::Inf>(src, mask, result, srcStep, maskStep, height, width, 0);
}
void normInfKernel_16u_C3CM(const uint16_t* src, const uint8_t* mask, uint16_t* result, int32_t srcStep,
                            int32_t maskStep, int32_t height, int32_t width, int32_t c) {
    oneKernel<uint16_t, 3, Kind::Inf>(src, mask, result, srcStep, maskStep, height, width, c);
}
// The int32_t result selects the integer store overload, so the sum must stay below 2^31. At 255
// per pixel that holds up to 8421504 pixels, and the export switches to the wide kernel well
// before that.
void normL1Kernel_8u_C1M(const uint8_t* src, const uint8_t* mask, int32_t* result, int32_t srcStep,
                         int32_t maskStep, int32_t height, int32_t width) {
    oneKernel<uint8_t, 1, Kind::L1>(src, mask, result, srcStep, maskStep, height, width, 0);
}
// Same reduction as normL1Kernel_8u_C1M but with a double result, for regions whose sum may not
// fit in 32 bits.
void normL1WideKernel_8u_C1M(const uint8_t* src, const uint8_t* mask, double* result, int32_t srcStep,
                             int32_t maskStep, int32_t height, int32_t width) {
    // The local zero is needed because the SumU8-to-double store adds to its destination. Going
    // through it makes this kernel overwrite *result, so its caller need not clear the output
    // first.
    double total = 0.0;
    oneKernel<uint8_t, 1, Kind::L1>(src, mask, &total, srcStep, maskStep, height, width, 0);
    *result = total;
}
// Writes straight into *result through the adding store overload, so the caller must set *result
// to 0.0 first. oneExport does this with its value-initialised raw variable.
void normL1Kernel_8u_C3CM(const uint8_t* src, const uint8_t* mask, double* result, int32_t srcStep,
                          int32_t maskStep, int32_t height, int32_t width, int32_t c) {
    oneKernel<uint8_t, 3, Kind::L1>(src, mask, result, srcStep, maskStep, height, width, c);
}
// Has a double result and no 32-bit variant. It uses the adding store overload too, so the same
// rule holds: *result must be 0.0 on entry.
void normL1Kernel_8s_C1M(const int8_t* src, const uint8_t* mask, double* result, int32_t srcStep,
                         int32_t maskStep, int32_t height, int32_t width) {
    oneKernel<int8_t, 1, Kind::L1>(src, mask, result, srcStep, maskStep, height, width, 0);
}
void normL1Kernel_8s_C3CM(const int8_t* src, const uint8_t* mask, double* result, int32_t srcStep,
                          int32_t maskStep, int32_t height, int32_t width, int32_t c) {
    oneKernel<int8_t, 3, Kind::L1>(src, mask, result, srcStep, maskStep, height, width, c);
}
// SumU16 stores by assignment, so unlike the 8-bit double kernels this one needs no cleared
// destination.
void normL1Kernel_16u_C1M(const uint16_t* src, const uint8_t* mask, double* result, int32_t srcStep,
                          int32_t maskStep, int32_t height, int32_t width) {
    oneKernel<uint16_t, 1, Kind::L1>(src, mask, result, srcStep, maskStep, height, width, 0);
}
void normL1Kernel_16u_C3CM(const uint16_t* src, const uint8_t* mask, double* result, int32_t srcStep,
                           int32_t maskStep, int32_t height, int32_t width, int32_t c) {
    oneKernel<uint16_t, 3, Kind::L1>(src, mask, result, srcStep, maskStep, height, width, c);
}
// The result is the sum of squares, not its root. It is 64-bit because 255 · 255 = 65025 per pixel
// passes the int32_t limit after 33026 full-scale pixels.
void normL2Kernel_8u_C1M(const uint8_t* src, const uint8_t* mask, int64_t* result, int32_t srcStep,
                         int32_t maskStep, int32_t height, int32_t width) {
    oneKernel<uint8_t, 1, Kind::L2>(src, mask, result, srcStep, maskStep, height, width, 0);
}
void normL2Kernel_8u_C3CM(const uint8_t* src, const uint8_t* mask, int64_t* result, int32_t srcStep,
                          int32_t maskStep, int32_t height, int32_t width, int32_t c) {
    oneKernel<uint8_t, 3, Kind::L2>(src, mask, result, srcStep, maskStep, height, width, c);
}
// A signed byte contributes at most 128 · 128 = 16384, and squaring removes the sign, so the same
// unsigned-style reducer and int64_t result serve 8s data.
void normL2Kernel_8s_C1M(const int8_t* src, const uint8_t* mask, int64_t* result, int32_t srcStep,
                         int32_t maskStep, int32_t height, int32_t width) {
    oneKernel<int8_t, 1, Kind::L2>(src, mask, result, srcStep, maskStep, height, width, 0);
}
void normL2Kernel_8s_C3CM(const int8_t* src, const uint8_t* mask, int64_t* result, int32_t srcStep,
                          int32_t maskStep, int32_t height, int32_t width, int32_t c) {
    oneKernel<int8_t, 3, Kind::L2>(src, mask, result, srcStep, maskStep, height, width, c);
}
// Uses the group size 8 without a double tail. The result is a double because single-precision
// partial sums are involved, so it is not an exact integer count as in the 8-bit kernels.
void normL2Kernel_16u_C1M(const uint16_t* src, const uint8_t* mask, double* result, int32_t srcStep,
                          int32_t maskStep, int32_t height, int32_t width) {
    oneKernel<uint16_t, 1, Kind::L2>(src, mask, result, srcStep, maskStep, height, width, 0);
}
// The one 16u L2 kernel with group size 2; the three-channel difference and relative versions use
// 4.
void normL2Kernel_16u_C3CM(const uint16_t* src, const uint8_t* mask, double* result, int32_t srcStep,
                           int32_t maskStep, int32_t height, int32_t width, int32_t c) {
    oneKernel<uint16_t, 3, Kind::L2>(src, mask, result, srcStep, maskStep, height, width, c);
}
// Unsigned bytes need no sign handling, hence the zero bias. The result covers the range 0 to 255.
void normDiffInfKernel_8u_C1M(const uint8_t* src1, const uint8_t* src2, const uint8_t* mask, uint8_t* result,
                              int32_t src1Step, int32_t src2Step, int32_t maskStep, int32_t height,
                              int32_t width) {
    diffKernel<uint8_t, 1, Kind::Inf>(src1, src2, mask, result, src1Step, src2Step, maskStep, height, width,
                                      0, _mm_setzero_si128());
}
void normDiffInfKernel_8u_C3CM(const uint8_t* src1, const uint8_t* src2, const uint8_t* mask, uint8_t* result,
                               int32_t src1Step, int32_t src2Step, int32_t maskStep, int32_t height,
                               int32_t width, int32_t c) {
    diffKernel<uint8_t, 3, Kind::Inf>(src1, src2, mask, result, src1Step, src2Step, maskStep, height, width,
                                      c, _mm_setzero_si128());
}
// Takes its bias through an extra pointer argument. That extra parameter is what diffExport
// detects to know that it must pass biasBlock_8s, so adding or removing a parameter here changes
// which call is generated there.
void normDiffInfKernel_8s_C1M(const int8_t* src1, const int8_t* src2, const uint8_t* mask, uint8_t* result,
                              const BiasBlock8s* bias, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                              int32_t height, int32_t width) {
    diffKernel<int8_t, 1, Kind::Inf>(src1, src2, mask, result, src1Step, src2Step, maskStep, height, width, 0,
                                     biasOf(bias->bytes + kBiasRowOffset));
}
// The three-channel version reads its bias from a row of the channel mask table, so it needs no
// block argument and keeps the same parameter list as the unsigned three-channel kernels.
void normDiffInfKernel_8s_C3CM(const int8_t* src1, const int8_t* src2, const uint8_t* mask, uint8_t* result,
                               int32_t src1Step, int32_t src2Step, int32_t maskStep, int32_t height,
                               int32_t width, int32_t c) {
    diffKernel<int8_t, 3, Kind::Inf>(src1, src2, mask, result, src1Step, src2Step, maskStep, height, width, c,
                                     biasOf(coiMaskTable8Bit.bytes + kCoiConstantRow));
}
void normDiffInfKernel_16u_C1M(const uint16_t* src1, const uint16_t* src2, const uint8_t* mask,
                               uint16_t* result, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                               int32_t height, int32_t width) {
    diffKernel<uint16_t, 1, Kind::Inf>(src1, src2, mask, result, src1Step, src2Step, maskStep, height, width,
                                       0, _mm_setzero_si128());
}
// Differences are taken on 16-bit values with an unsigned result, so 0 against 65535 gives 65535
// whichever image holds the larger value.
void normDiffInfKernel_16u_C3CM(const uint16_t* src1, const uint16_t* src2, const uint8_t* mask,
                                uint16_t* result, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                                int32_t height, int32_t width, int32_t c) {
    diffKernel<uint16_t, 3, Kind::Inf>(src1, src2, mask, result, src1Step, src2Step, maskStep, height, width,
                                       c, _mm_setzero_si128());
}
// A difference sum goes directly to double, with no 32-bit variant as in the one-image case, and
// is added to *result, which therefore has to start at 0.0.
void normDiffL1Kernel_8u_C1M(const uint8_t* src1, const uint8_t* src2, const uint8_t* mask, double* result,
                             int32_t src1Step, int32_t src2Step, int32_t maskStep, int32_t height,
                             int32_t width) {
    diffKernel<uint8_t, 1, Kind::L1>(src1, src2, mask, result, src1Step, src2Step, maskStep, height, width, 0,
                                     _mm_setzero_si128());
}
void normDiffL1Kernel_8u_C3CM(const uint8_t* src1, const uint8_t* src2, const uint8_t* mask, double* result,
                              int32_t src1Step, int32_t src2Step, int32_t maskStep, int32_t height,
                              int32_t width, int32_t c) {
    diffKernel<uint8_t, 3, Kind::L1>(src1, src2, mask, result, src1Step, src2Step, maskStep, height, width, c,
                                     _mm_setzero_si128());
}
// The sign pattern is built in place instead of being passed in, so this signature has five
// integer parameters after the result and diffExport calls it like an unsigned kernel. The sum is
// added to *result, which must be 0.0 on entry.
void normDiffL1Kernel_8s_C1M(const int8_t* src1, const int8_t* src2, const uint8_t* mask, double* result,
                             int32_t src1Step, int32_t src2Step, int32_t maskStep, int32_t height,
                             int32_t width) {
    diffKernel<int8_t, 1, Kind::L1>(src1, src2, mask, result, src1Step, src2Step, maskStep, height, width, 0,
                                    _mm_set1_epi8(char(0x80)));
}
// Same table row as the other three-channel 8s kernels; c selects the zero-based channel and
// *result must be cleared beforehand.
void normDiffL1Kernel_8s_C3CM(const int8_t* src1, const int8_t* src2, const uint8_t* mask, double* result,
                              int32_t src1Step, int32_t src2Step, int32_t maskStep, int32_t height,
                              int32_t width, int32_t c) {
    diffKernel<int8_t, 3, Kind::L1>(src1, src2, mask, result, src1Step, src2Step, maskStep, height, width, c,
                                    biasOf(coiMaskTable8Bit.bytes + kCoiConstantRow));
}
void normDiffL1Kernel_16u_C1M(const uint16_t* src1, const uint16_t* src2, const uint8_t* mask, double* result,
                              int32_t src1Step, int32_t src2Step, int32_t maskStep, int32_t height,
                              int32_t width) {
    diffKernel<uint16_t, 1, Kind::L1>(src1, src2, mask, result, src1Step, src2Step, maskStep, height, width,
                                      0, _mm_setzero_si128());
}
void normDiffL1Kernel_16u_C3CM(const uint16_t* src1, const uint16_t* src2, const uint8_t* mask,
                               double* result, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                               int32_t height, int32_t width, int32_t c) {
    diffKernel<uint16_t, 3, Kind::L1>(src1, src2, mask, result, src1Step, src2Step, maskStep, height, width,
                                      c, _mm_setzero_si128());
}
// The square of a difference is at most 255 · 255 = 65025, the same bound as for a single image,
// so int64_t is used for the same reason.
void normDiffL2Kernel_8u_C1M(const uint8_t* src1, const uint8_t* src2, const uint8_t* mask, int64_t* result,
                             int32_t src1Step, int32_t src2Step, int32_t maskStep, int32_t height,
                             int32_t width) {
    diffKernel<uint8_t, 1, Kind::L2>(src1, src2, mask, result, src1Step, src2Step, maskStep, height, width, 0,
                                     _mm_setzero_si128());
}
void normDiffL2Kernel_8u_C3CM(const uint8_t* src1, const uint8_t* src2, const uint8_t* mask, int64_t* result,
                              int32_t src1Step, int32_t src2Step, int32_t maskStep, int32_t height,
                              int32_t width, int32_t c) {
    diffKernel<uint8_t, 3, Kind::L2>(src1, src2, mask, result, src1Step, src2Step, maskStep, height, width, c,
                                     _mm_setzero_si128());
}
// The second kernel that takes the bias block as an argument. The block pointer sits between the
// result and the steps, and the call in diffExport relies on that position.
void normDiffL2Kernel_8s_C1M(const int8_t* src1, const int8_t* src2, const uint8_t* mask, int64_t* result,
                             const BiasBlock8s* bias, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                             int32_t height, int32_t width) {
    diffKernel<int8_t, 1, Kind::L2>(src1, src2, mask, result, src1Step, src2Step, maskStep, height, width, 0,
                                    biasOf(bias->bytes + kBiasRowOffset));
}
void normDiffL2Kernel_8s_C3CM(const int8_t* src1, const int8_t* src2, const uint8_t* mask, int64_t* result,
                              int32_t src1Step, int32_t src2Step, int32_t maskStep, int32_t height,
                              int32_t width, int32_t c) {
    diffKernel<int8_t, 3, Kind::L2>(src1, src2, mask, result, src1Step, src2Step, maskStep, height, width, c,
                                    biasOf(coiMaskTable8Bit.bytes + kCoiConstantRow));
}
// Differences use group size 4 here, where the one-image and relative one-channel kernels use 8,
// so it may round differently from normRelL2Kernel_16u_C1M's numerator on the same images.
void normDiffL2Kernel_16u_C1M(const uint16_t* src1, const uint16_t* src2, const uint8_t* mask, double* result,
                              int32_t src1Step, int32_t src2Step, int32_t maskStep, int32_t height,
                              int32_t width) {
    diffKernel<uint16_t, 1, Kind::L2>(src1, src2, mask, result, src1Step, src2Step, maskStep, height, width,
                                      0, _mm_setzero_si128());
}
// Group size 4 together with the double tail, the pairing shared by the three-channel difference
// and relative kernels.
void normDiffL2Kernel_16u_C3CM(const uint16_t* src1, const uint16_t* src2, const uint8_t* mask,
                               double* result, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                               int32_t height, int32_t width, int32_t c) {
    diffKernel<uint16_t, 3, Kind::L2>(src1, src2, mask, result, src1Step, src2Step, maskStep, height, width,
                                      c, _mm_setzero_si128());
}
// num receives the largest |src1 - src2| and den the largest |src2| over the masked pixels. With
// an all-zero mask both come out as the reducer's starting value, and quotient deals with a zero
// denominator.
void normRelInfKernel_8u_C1M(const uint8_t* src1, const uint8_t* src2, const uint8_t* mask, uint8_t* num,
                             uint8_t* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                             int32_t height, int32_t width) {
    relKernel<uint8_t, 1, Kind::Inf>(src1, src2, mask, num, den, src1Step, src2Step, maskStep, height, width,
                                     0, _mm_setzero_si128());
}
void normRelInfKernel_8u_C3CM(const uint8_t* src1, const uint8_t* src2, const uint8_t* mask, uint8_t* num,
                              uint8_t* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                              int32_t height, int32_t width, int32_t c) {
    relKernel<uint8_t, 3, Kind::Inf>(src1, src2, mask, num, den, src1Step, src2Step, maskStep, height, width,
                                     c, _mm_setzero_si128());
}
// Unlike normDiffInfKernel_8s_C1M, this builds the 0x80 pattern itself, so relExport needs no
// special case for a bias argument.
void normRelInfKernel_8s_C1M(const int8_t* src1, const int8_t* src2, const uint8_t* mask, uint8_t* num,
                             uint8_t* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                             int32_t height, int32_t width) {
    relKernel<int8_t, 1, Kind::Inf>(src1, src2, mask, num, den, src1Step, src2Step, maskStep, height, width,
                                    0, _mm_set1_epi8(char(0x80)));
}
void normRelInfKernel_8s_C3CM(const int8_t* src1, const int8_t* src2, const uint8_t* mask, uint8_t* num,
                              uint8_t* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                              int32_t height, int32_t width, int32_t c) {
    relKernel<int8_t, 3, Kind::Inf>(src1, src2, mask, num, den, src1Step, src2Step, maskStep, height, width,
                                    c, biasOf(coiMaskTable8Bit.bytes + kCoiConstantRow));
}
// Both outputs share the element's width: neither a 16u difference nor a 16u magnitude can exceed
// 65535.
void normRelInfKernel_16u_C1M(const uint16_t* src1, const uint16_t* src2, const uint8_t* mask, uint16_t* num,
                              uint16_t* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                              int32_t height, int32_t width) {
    relKernel<uint16_t, 1, Kind::Inf>(src1, src2, mask, num, den, src1Step, src2Step, maskStep, height, width,
                                      0, _mm_setzero_si128());
}
void normRelInfKernel_16u_C3CM(const uint16_t* src1, const uint16_t* src2, const uint8_t* mask, uint16_t* num,
                               uint16_t* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                               int32_t height, int32_t width, int32_t c) {
    relKernel<uint16_t, 3, Kind::Inf>(src1, src2, mask, num, den, src1Step, src2Step, maskStep, height, width,
                                      c, _mm_setzero_si128());
}
// Both stores add to their destinations, so *num and *den must each be 0.0 on entry. Leftover
// content in den would silently shrink the ratio.
void normRelL1Kernel_8u_C1M(const uint8_t* src1, const uint8_t* src2, const uint8_t* mask, double* num,
                            double* den, int32_t src1Step, int32_t src2Step, int32_t maskStep, int32_t height,
                            int32_t width) {
    relKernel<uint8_t, 1, Kind::L1>(src1, src2, mask, num, den, src1Step, src2Step, maskStep, height, width,
                                    0, _mm_setzero_si128());
}
void normRelL1Kernel_8u_C3CM(const uint8_t* src1, const uint8_t* src2, const uint8_t* mask, double* num,
                             double* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                             int32_t height, int32_t width, int32_t c) {
    relKernel<uint8_t, 3, Kind::L1>(src1, src2, mask, num, den, src1Step, src2Step, maskStep, height, width,
                                    c, _mm_setzero_si128());
}
void normRelL1Kernel_8s_C1M(const int8_t* src1, const int8_t* src2, const uint8_t* mask, double* num,
                            double* den, int32_t src1Step, int32_t src2Step, int32_t maskStep, int32_t height,
                            int32_t width) {
    relKernel<int8_t, 1, Kind::L1>(src1, src2, mask, num, den, src1Step, src2Step, maskStep, height, width, 0,
                                   _mm_set1_epi8(char(0x80)));
}
// Combines the table-row bias with the adding double stores: numerator and denominator have to be
// cleared by the caller.
void normRelL1Kernel_8s_C3CM(const int8_t* src1, const int8_t* src2, const uint8_t* mask, double* num,
                             double* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                             int32_t height, int32_t width, int32_t c) {
    relKernel<int8_t, 3, Kind::L1>(src1, src2, mask, num, den, src1Step, src2Step, maskStep, height, width, c,
                                   biasOf(coiMaskTable8Bit.bytes + kCoiConstantRow));
}
void normRelL1Kernel_16u_C1M(const uint16_t* src1, const uint16_t* src2, const uint8_t* mask, double* num,
                             double* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                             int32_t height, int32_t width) {
    relKernel<uint16_t, 1, Kind::L1>(src1, src2, mask, num, den, src1Step, src2Step, maskStep, height, width,
                                     0, _mm_setzero_si128());
}
void normRelL1Kernel_16u_C3CM(const uint16_t* src1, const uint16_t* src2, const uint8_t* mask, double* num,
                              double* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                              int32_t height, int32_t width, int32_t c) {
    relKernel<uint16_t, 3, Kind::L1>(src1, src2, mask, num, den, src1Step, src2Step, maskStep, height, width,
                                     c, _mm_setzero_si128());
}
// num and den are sums of squares; the root is taken once, of their ratio, in quotient.
void normRelL2Kernel_8u_C1M(const uint8_t* src1, const uint8_t* src2, const uint8_t* mask, int64_t* num,
                            int64_t* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                            int32_t height, int32_t width) {
    relKernel<uint8_t, 1, Kind::L2>(src1, src2, mask, num, den, src1Step, src2Step, maskStep, height, width,
                                    0, _mm_setzero_si128());
}
void normRelL2Kernel_8u_C3CM(const uint8_t* src1, const uint8_t* src2, const uint8_t* mask, int64_t* num,
                             int64_t* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                             int32_t height, int32_t width, int32_t c) {
    relKernel<uint8_t, 3, Kind::L2>(src1, src2, mask, num, den, src1Step, src2Step, maskStep, height, width,
                                    c, _mm_setzero_si128());
}
// The bias serves the difference side. The reference side is bounded by 128 · 128 = 16384 per
// pixel, while the difference side can reach 255 · 255 = 65025.
void normRelL2Kernel_8s_C1M(const int8_t* src1, const int8_t* src2, const uint8_t* mask, int64_t* num,
                            int64_t* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                            int32_t height, int32_t width) {
    relKernel<int8_t, 1, Kind::L2>(src1, src2, mask, num, den, src1Step, src2Step, maskStep, height, width, 0,
                                   _mm_set1_epi8(char(0x80)));
}
void normRelL2Kernel_8s_C3CM(const int8_t* src1, const int8_t* src2, const uint8_t* mask, int64_t* num,
                             int64_t* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                             int32_t height, int32_t width, int32_t c) {
    relKernel<int8_t, 3, Kind::L2>(src1, src2, mask, num, den, src1Step, src2Step, maskStep, height, width, c,
                                   biasOf(coiMaskTable8Bit.bytes + kCoiConstantRow));
}
// Both reducers use group size 8 and no double tail, since the measure and layout that choose the
// grouping are the same for numerator and denominator.
void normRelL2Kernel_16u_C1M(const uint16_t* src1, const uint16_t* src2, const uint8_t* mask, double* num,
                             double* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                             int32_t height, int32_t width) {
    relKernel<uint16_t, 1, Kind::L2>(src1, src2, mask, num, den, src1Step, src2Step, maskStep, height, width,
                                     0, _mm_setzero_si128());
}
// Group size 4 with the double tail applies to both sums, so numerator and denominator are rounded
// by the same scheme.
void normRelL2Kernel_16u_C3CM(const uint16_t* src1, const uint16_t* src2, const uint8_t* mask, double* num,
                              double* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                              int32_t height, int32_t width, int32_t c) {
    relKernel<uint16_t, 3, Kind::L2>(src1, src2, mask, num, den, src1Step, src2Step, maskStep, height, width,
                                     c, _mm_setzero_si128());
}

// ---- 32f kernels that select pixels ------------------------------------------------------------

namespace {

// Scalar loop that skips unselected pixels instead of multiplying them by 0.0. A NaN or infinity
// under a zero mask byte therefore leaves the result alone, whereas infinity · 0.0 would be NaN;
// replacing one method by the other changes results. For L2 the return value is the sum of
// squares, with no square root.
template <Kind K, int Ch>
float selected32f(const float* src, int32_t srcStep, const uint8_t* mask, int32_t maskStep, int32_t height,
                  int32_t width, int32_t c) {
    float mx = 0.0f;
    double total = 0.0;
    for (int32_t y = 0; y < height; ++y) {
        // Steps are in bytes, and the widening to ptrdiff_t comes before the multiplication. With
        // y = 50000 and a step of 50000 the offset is 2500000000, which would overflow a 32-bit
        // product.
        const float* r = byteOffset(src, std::ptrdiff_t(y) * srcStep);
        const uint8_t* m = byteOffset(mask, std::ptrdiff_t(y) * maskStep);
        // The single-precision subtotal restarts on each row. A float stops registering an added 1
        // at 16777216, so a subtotal over the whole image would lose small values sooner; the
        // double total carries the rows.
        float row = 0.0f;
        for (int32_t x = 0; x < width; ++x) {
            // Any non-zero mask byte selects the pixel, so 1 and 255 mean the same.
            if (m[x] == 0) continue;
            // Index of channel c in interleaved data: with Ch = 3, x = 2 and c = 1 this is element
            // 7.
            const float v = norm::element(r, Ch * x + c);
            if constexpr (K == Kind::Inf)
                mx = maxFirstIfGreater(mx, std::fabs(v));
            else if constexpr (K == Kind::L1)
                row += std::fabs(v);
            else
                row += v * v;
        }
        // For Kind::Inf the row subtotal was never changed, so this adds 0.0 and the maximum in mx
        // is what gets returned.
        total += double(row);
    }
    // The double total is rounded to float once, at the end, because these kernels report a float.
    return K == Kind::Inf ? mx : float(total);
}

// One step of the scalar maximum. The index is in elements, so three-channel callers pass 3 · x +
// c and one-channel callers pass x.
OZK_INLINE float diffInfPixel(float mx, const float* a, const float* b, int32_t i) {
    return maxFirstIfGreater(mx, std::fabs(norm::element(a, i) - norm::element(b, i)));
}

}  // namespace

// The parameter order differs from the C1M kernels: each step follows its pointer, width comes
// before height, and the result is last. The call below swaps the two sizes back. Both are
// int32_t, so a mix-up here would compile without complaint.
void normInfKernel_32f_C3CM(const float* src, int32_t srcStep, const uint8_t* mask, int32_t maskStep,
                            int32_t width, int32_t height, int32_t c, float* result) {
    *result = selected32f<Kind::Inf, 3>(src, srcStep, mask, maskStep, height, width, c);
}
// Follows the common order with height before width. Row subtotals are in single precision, so the
// value can differ slightly from ozkiNorm_L1_32f_C1MR, which adds each pixel to a double.
void normL1Kernel_32f_C1M(const float* src, const uint8_t* mask, float* result, int32_t srcStep,
                          int32_t maskStep, int32_t height, int32_t width) {
    *result = selected32f<Kind::L1, 1>(src, srcStep, mask, maskStep, height, width, 0);
}
void normL1Kernel_32f_C3CM(const float* src, int32_t srcStep, const uint8_t* mask, int32_t maskStep,
                           int32_t width, int32_t height, int32_t c, float* result) {
    *result = selected32f<Kind::L1, 3>(src, srcStep, mask, maskStep, height, width, c);
}
// Returns the sum of squares: masked values 3 and 4 give 25, not 5. A caller that wants the norm
// has to take the root.
void normL2Kernel_32f_C1M(const float* src, const uint8_t* mask, float* result, int32_t srcStep,
                          int32_t maskStep, int32_t height, int32_t width) {
    *result = selected32f<Kind::L2, 1>(src, srcStep, mask, maskStep, height, width, 0);
}
// Width precedes height, as in the other three-channel 32f kernels with this signature, and the
// result is again the unrooted sum of squares.
void normL2Kernel_32f_C3CM(const float* src, int32_t srcStep, const uint8_t* mask, int32_t maskStep,
                           int32_t width, int32_t height, int32_t c, float* result) {
    *result = selected32f<Kind::L2, 3>(src, srcStep, mask, maskStep, height, width, c);
}

// Plain scalar version that tests the mask per pixel. An empty mask leaves the starting value, so
// the result is 0.0.
void normDiffInfKernel_32f_C1M(const float* src1, const float* src2, const uint8_t* mask, float* result,
                               int32_t src1Step, int32_t src2Step, int32_t maskStep, int32_t height,
                               int32_t width) {
    float mx = 0.0f;
    for (int32_t y = 0; y < height; ++y) {
        const float* a = byteOffset(src1, std::ptrdiff_t(y) * src1Step);
        const float* b = byteOffset(src2, std::ptrdiff_t(y) * src2Step);
        const uint8_t* m = byteOffset(mask, std::ptrdiff_t(y) * maskStep);
        for (int32_t x = 0; x < width; ++x)
            if (m[x] != 0) mx = diffInfPixel(mx, a, b, x);
    }
    *result = mx;
}

// Handles four pixels at a time through a lookup table of AND masks, and the remainder one by one.
// The vector loop never uses c: the channel is built into maskTable, so the caller must pass the
// table that matches c, or body and tail would measure different channels.
void normDiffInfKernel_32f_C3CM(const float* src1, const float* src2, const uint8_t* mask, float* result,
                                const uint8_t* maskTable, int32_t src1Step, int32_t src2Step,
                                int32_t maskStep, int32_t height, int32_t width, int32_t c) {
    // Two running maxima are kept, one per lane for the table-driven blocks and one scalar for the
    // tail. They are merged after the last row, so no horizontal step is needed per row.
    __m128 mx4 = _mm_setzero_ps();
    float mx = 0.0f;
    for (int32_t y = 0; y < height; ++y) {
        const float* a = byteOffset(src1, std::ptrdiff_t(y) * src1Step);
        const float* b = byteOffset(src2, std::ptrdiff_t(y) * src2Step);
        const uint8_t* m = byteOffset(mask, std::ptrdiff_t(y) * maskStep);
        int32_t x = 0;
        for (; x + 4 <= width; x += 4) {
            // Bit k is set when mask byte k is zero, so a set bit means a pixel that is switched
            // off. For mask bytes 255, 0, 1, 0 the bits 1 and 3 are set and the pattern is 10.
            const int32_t pattern =
                (m[x] == 0) | (m[x + 1] == 0) << 1 | (m[x + 2] == 0) << 2 | (m[x + 3] == 0) << 3;
            // Each of the 16 patterns has a 64-byte entry, of which the loop reads the first 48
            // bytes as three vectors. Pattern 10 starts at byte 640. The 64-byte stride gives each
            // entry the same 16-byte alignment as the table itself.
            const float* entry = reinterpret_cast<const float*>(maskTable + 64 * pattern);
            // Four pixels of three channels are 12 floats, hence three vectors of four. With x = 4
            // and k = 2 the load starts at float 3 · 4 + 4 · 2 = 20.
            for (int32_t k = 0; k < 3; ++k) {
                const __m128 d = _mm_sub_ps(simd::loadu4f(a + 3 * x + 4 * k), simd::loadu4f(b + 3 * x + 4 * k));
                // No separate absolute value is taken, so a table lane that keeps a value must
                // also clear its sign bit; otherwise a difference of -3 would lose to the starting
                // 0. Lanes of other channels or unselected pixels have to be zero, which leaves
                // the maximum as it was.
                mx4 = _mm_max_ps(mx4, _mm_and_ps(d, simd::load4f(entry + 4 * k)));
            }
        }
        // At most three pixels are left here. They are tested directly against the mask and use c,
        // which the table covered in the blocks.
        for (; x < width; ++x)
            if (m[x] != 0) mx = diffInfPixel(mx, a, b, 3 * x + c);
    }
    float lanes[4];
    simd::storeu4f(lanes, mx4);
    // Folds the four lane maxima into the scalar one. The lanes hold values of mixed pixels, which
    // does not matter for a maximum.
    for (float f : lanes) mx = maxFirstIfGreater(mx, f);
    *result = mx;
}

}  // namespace ozk

namespace {

using namespace ozk;
using norm::Kind;

// ---- Argument checks ------------------------------------------------------------------------------

// One source: pointers, size, source step, source step multiple, mask step, channel of interest.
template <int Ch, class T>
OZK_INLINE OzkResult checkOne(const T* src, int32_t srcStep, const uint8_t* mask, int32_t maskStep,
                              OzkRoiSize roi, int32_t coi, const double* result) {
    // The result pointer is checked with the inputs, so nothing is dereferenced before each
    // pointer has been tested. The sequence of tests also fixes which code a caller sees when
    // several arguments are wrong.
    if (anyNull(src, mask, result)) return ozkResultNullPointer;
    if (badRoi(roi.width, roi.height)) return ozkResultBadSize;
    // The minimum row size counts interleaved channels: a three-channel 32f pixel takes 12 bytes,
    // so a 10-pixel row needs a step of 120.
    if (stepTooSmall(srcStep, roi.width, Ch * int32_t(sizeof(T)))) return ozkResultBadStep;
    // Every step is a multiple of one byte, so the test is left out for 8-bit types. For wider
    // types it keeps the elements of each row at the same alignment as in the first row.
    if (sizeof(T) > 1 && stepsNotMultiple(int32_t(sizeof(T)), srcStep)) return ozkResultStepNotMultiple;
    // The mask has one byte per pixel whatever the channel count of the source, hence the fixed 1.
    if (stepTooSmall(maskStep, roi.width, 1)) return ozkResultBadStep;
    // One-channel exports pass a constant 1, so the channel is examined only for three-channel
    // data. A value let through here is later reduced by 1 and used as an index.
    if (Ch == 3 && badCoi(coi)) return ozkResultBadChannelOfInterest;
    return ozkResultNoError;
}

// Two sources: pointers, size, all three steps, both source step multiples, channel of interest.
template <int Ch, class T>
OZK_INLINE OzkResult checkTwo(const T* src1, int32_t src1Step, const T* src2, int32_t src2Step,
                              const uint8_t* mask, int32_t maskStep, OzkRoiSize roi, int32_t coi,
                              const double* result) {
    // The element size serves twice below: times the channel count it gives the bytes per pixel,
    // and alone it is the unit each source step must be a multiple of. The mask entry uses 1 for
    // both.
    constexpr int32_t e = int32_t(sizeof(T));
    // The two sources and the mask go through one call as triples of pointer, step and sizes, with
    // the result passed separately because it has no step. Its order of tests determines which
    // error is reported first.
    if (OzkResult r = checkImagesEach(
            roi.width, roi.height,
            {{src1, src1Step, Ch * e, e}, {src2, src2Step, Ch * e, e}, {mask, maskStep, 1, 1}}, {result});
        r != ozkResultNoError)
        return r;
    // Checked last, so a bad pointer, size or step is reported in preference to a bad channel.
    if (Ch == 3 && badCoi(coi)) return ozkResultBadChannelOfInterest;
    return ozkResultNoError;
}

// ---- Results ------------------------------------------------------------------------------------

template <Kind K, class Out>
OZK_INLINE double finish(Out raw) {
    // L2 kernels deliver a sum of squares, so the root belongs here: a raw value of 25 becomes
    // 5.0. Inf and L1 values are just widened to double.
    if constexpr (K == Kind::L2)
        return std::sqrt(double(raw));
    else
        return double(raw);
}

// The integer exports: check, run the named kernel over the whole ROI, convert its result.
template <Kind K, int Ch, class T, class Out, class... Rest>
OzkResult oneExport(const T* src, int32_t srcStep, const uint8_t* mask, int32_t maskStep, OzkRoiSize roi,
                    int32_t coi, double* result, void (*kernel)(const T*, const uint8_t*, Out*, Rest...)) {
    // The bare test relies on ozkResultNoError being zero. On failure the function returns before
    // *result is touched.
    if (OzkResult st = checkOne<Ch>(src, srcStep, mask, maskStep, roi, coi, result)) return st;
    // Value-initialisation is required, not cosmetic: the 8-bit L1 kernels with a double result
    // add to this variable.
    Out raw{};
    // One-channel kernels have no channel parameter, so the two calls differ in argument count and
    // the unused one must be discarded at compile time. The public channel number, counted from 1,
    // turns zero-based in the other branch.
    if constexpr (Ch == 1)
        kernel(src, mask, &raw, srcStep, maskStep, roi.height, roi.width);
    else
        kernel(src, mask, &raw, srcStep, maskStep, roi.height, roi.width, coi - 1);
    *result = finish<K>(raw);
    return ozkResultNoError;
}

// Out and Rest are deduced from the kernel pointer, so the kernel's signature alone fixes the type
// of the raw result and the shape of the call.
template <Kind K, int Ch, class T, class Out, class... Rest>
OzkResult diffExport(const T* src1, int32_t src1Step, const T* src2, int32_t src2Step, const uint8_t* mask,
                     int32_t maskStep, OzkRoiSize roi, int32_t coi, double* result,
                     void (*kernel)(const T*, const T*, const uint8_t*, Out*, Rest...)) {
    // Runs before any kernel work, so kernels can take pointers, steps and the channel as already
    // checked.
    if (OzkResult st = checkTwo<Ch>(src1, src1Step, src2, src2Step, mask, maskStep, roi, coi, result))
        return st;
    // Zeroed because the 8-bit L1 difference kernels add their total to it.
    Out raw{};
    // Three channels must be tested first. A C3 kernel has three steps, height, width and channel
    // after the result, which is six parameters, and a C1 kernel with the bias block also has six.
    // Testing the count first would confuse the two; the remaining C1 kernels have five.
    if constexpr (Ch == 3)
        kernel(src1, src2, mask, &raw, src1Step, src2Step, maskStep, roi.height, roi.width, coi - 1);
    else if constexpr (sizeof...(Rest) == 6)  // the kernels that take the sign-flip block
        kernel(src1, src2, mask, &raw, &biasBlock_8s, src1Step, src2Step, maskStep, roi.height, roi.width);
    else
        kernel(src1, src2, mask, &raw, src1Step, src2Step, maskStep, roi.height, roi.width);
    *result = finish<K>(raw);
    return ozkResultNoError;
}

// N / D (the square root of it for L2); a zero denominator gives NaN (N = 0), +inf (N > 0) or
// -inf (N a NaN), with a warning. A NaN denominator counts as non-zero.
OZK_INLINE OzkResult quotient(Kind k, double n, double d, double* result) {
    // For L2 both inputs are sums of squares, and the root of the ratio equals the ratio of the
    // norms: n = 9 and d = 4 give sqrt(2.25) = 1.5. A NaN denominator passes this test and yields
    // NaN through the division.
    if (d != 0.0) {
        *result = k == Kind::L2 ? std::sqrt(n / d) : n / d;
        return ozkResultNoError;
    }
    // The bit patterns are spelled out so that sign and NaN payload are fixed and no division by
    // zero is executed. A NaN numerator fails both comparisons and therefore lands in the last
    // case.
    const uint64_t bits = n == 0.0  ? 0xFFF8000000000000ull
                          : n > 0.0 ? 0x7FF0000000000000ull
                                    : 0xFFF0000000000000ull;
    // Copies the bits unchanged into the double. The result is written even though the return code
    // below is not ozkResultNoError, so callers can use the value after this code.
    std::memcpy(result, &bits, sizeof bits);
    return ozkResultDivisionByZero;
}

// The kernel pointer repeats Out for numerator and denominator, so a kernel whose two outputs
// differ in type would not match.
template <Kind K, int Ch, class T, class Out, class... Rest>
OzkResult relExport(const T* src1, int32_t src1Step, const T* src2, int32_t src2Step, const uint8_t* mask,
                    int32_t maskStep, OzkRoiSize roi, int32_t coi, double* result,
                    void (*kernel)(const T*, const T*, const uint8_t*, Out*, Out*, Rest...)) {
    if (OzkResult st = checkTwo<Ch>(src1, src1Step, src2, src2Step, mask, maskStep, roi, coi, result))
        return st;
    // Both start at zero because the 8-bit L1 relative kernels add to them.
    Out n{}, d{};
    if constexpr (Ch == 1)
        kernel(src1, src2, mask, &n, &d, src1Step, src2Step, maskStep, roi.height, roi.width);
    else
        kernel(src1, src2, mask, &n, &d, src1Step, src2Step, maskStep, roi.height, roi.width, coi - 1);
    // finish is not used here: the raw values go to quotient, which takes the root itself for L2.
    // Calling both would take it twice.
    return quotient(K, double(n), double(d), result);
}

// ---- 32f ----------------------------------------------------------------------------------------
// Per pixel, w = 1.0 where the mask byte is non-zero, else 0.0. One image: t = |x| · w (L2:
// u = x · w). Difference: t = |(a - b) · w|; reference side of the relative norms u = |w · b|.
// Inf keeps a single-precision maximum; L1 adds double(t); L2 adds double(t · t). One-channel
// rows run eight pixels at a time from the first 32-byte boundary of the row that sets the
// alignment (the source, or the second source of two); three-channel rows in gathered blocks of
// eight pixels from the row's start.

struct Acc32f {
    // Single precision is enough for a maximum, which is always one of the input magnitudes and
    // accumulates no error. Sums are kept in double. A given Kind uses one of the two pairs, and
    // the maxD and sumD members stay 0 unless the measure is relative.
    float maxN = 0.0f, maxD = 0.0f;
    double sumN = 0.0, sumD = 0.0;
};

// Scalar twin of block32f, used for pixels before and after the vector blocks. The two must apply
// the same operations in the same precision, because address and width decide which of them
// handles a given pixel.
template <Measure M, Kind K>
OZK_INLINE void pixel32f(Acc32f& acc, float a, float b, uint8_t m) {
    // The mask becomes a factor, so an unselected finite pixel still goes through the arithmetic
    // and contributes 0.0.
    const float w = m != 0 ? 1.0f : 0.0f;
    float t;
    if constexpr (M == Measure::One)
        t = K == Kind::L2 ? a * w : std::fabs(a) * w;
    else
        t = std::fabs((a - b) * w);
    // Widening happens after the single-precision work: for L2 the square is formed in float and
    // then converted, matching the vector path.
    if constexpr (K == Kind::Inf)
        acc.maxN = maxFirstIfGreater(acc.maxN, t);
    else if constexpr (K == Kind::L1)
        acc.sumN += double(t);
    else
        acc.sumN += double(t * t);
    // The denominator depends on b alone, the second source, which makes the second image the
    // reference of a relative norm.
    if constexpr (M == Measure::Rel) {
        const float u = std::fabs(w * b);
        if constexpr (K == Kind::Inf)
            acc.maxD = maxFirstIfGreater(acc.maxD, u);
        else if constexpr (K == Kind::L1)
            acc.sumD += double(u);
        else
            acc.sumD += double(u * u);
    }
}

// Vector counterpart of Acc32f, kept across the rows of the image and folded into the scalar
// accumulators once at the end.
struct Vec32f {
    __m256 maxN = _mm256_setzero_ps(), maxD = _mm256_setzero_ps();
    // Eight floats widen to two vectors of four doubles, so each sum is held in two halves: index
    // 0 for the lower four lanes and index 1 for the upper four.
    __m256d sumN0 = _mm256_setzero_pd(), sumN1 = _mm256_setzero_pd();
    __m256d sumD0 = _mm256_setzero_pd(), sumD1 = _mm256_setzero_pd();
};

// 1.0 in the lanes whose mask byte (low 8 bytes of `bytes`, lane order) is non-zero, else 0.0.
OZK_INLINE __m256 weights8(__m128i bytes) {
    // Compares with zero, so a byte becomes 0xFF where the pixel is off. This treats any non-zero
    // mask byte alike, with no need for it to be 255.
    const __m128i off = _mm_cmpeq_epi8(bytes, _mm_setzero_si128());
    // The widening has to be signed: 0xFF must become 0xFFFFFFFF, since 0x000000FF would clear
    // just the low bits of 1.0 further down. The byte shift by 4 brings mask bytes 4 to 7 into
    // position for the upper half.
    const __m128i lo = simd::widen8s32(off), hi = simd::widen8s32(_mm_srli_si128(off, 4));
    const __m256 offMask = _mm256_castsi256_ps(simd::join(lo, hi));
    // AND-NOT keeps 1.0 where the lane is not marked off. Mask bytes 0, 7, 255, 0 thus start the
    // vector with 0.0, 1.0, 1.0, 0.0.
    return _mm256_andnot_ps(offMask, _mm256_set1_ps(1.0f));
}

// Channel c of eight interleaved pixels in one vector: the elements j, j + 8 and j + 16 of a
// block belong to three different channels, so each of the block's three 8-float loads keeps the
// lanes of channel c and their OR holds one pixel per lane (pixel pixelOf[j] in lane j). The mask
// bytes are shuffled into the same order.
struct Gather32fC3 {
    // Lane masks for the first, second and third group of eight floats in a 24-float block. For
    // any lane exactly one of the three is set, which is what lets a plain OR merge them.
    __m256 sel0, sel1, sel2;
    // Byte shuffle that puts mask bytes into the same scrambled pixel order as the gathered
    // values.
    __m128i order;
    // Lane-to-pixel map within a block. For channel 0 it is 0, 3, 6, 1, 4, 7, 2, 5: lane 1, for
    // example, comes from element 9, which is pixel 3.
    int8_t pixelOf[8];
    // Expects a zero-based channel from 0 to 2. With any other value no element would match and
    // pixelOf would stay unset.
    explicit Gather32fC3(int32_t c) {
        alignas(32) int32_t keep[3][8];
        alignas(16) int8_t shuffle[16];
        for (int32_t k = 0; k < 3; ++k)
            for (int32_t j = 0; j < 8; ++j) {
                // Element e of the block belongs to channel e mod 3 and pixel e / 3. Because j, j
                // + 8 and j + 16 leave three different remainders modulo 3, each pixelOf[j] is set
                // exactly once over the two loops.
                const int32_t e = 8 * k + j;
                keep[k][j] = e % 3 == c ? -1 : 0;
                if (e % 3 == c) pixelOf[j] = int8_t(e / 3);
            }
        // A shuffle index with its top bit set writes a zero byte, so the upper eight bytes are
        // cleared. The lower eight, which weights8 uses, follow pixelOf.
        for (int32_t j = 0; j < 16; ++j) shuffle[j] = j < 8 ? pixelOf[j] : int8_t(-128);
        sel0 = _mm256_castsi256_ps(simd::load32(keep[0]));
        sel1 = _mm256_castsi256_ps(simd::load32(keep[1]));
        sel2 = _mm256_castsi256_ps(simd::load32(keep[2]));
        order = simd::load(shuffle);
    }
    // Reads exactly 24 floats, that is eight whole pixels, so the caller must have eight pixels
    // left in the row. The lanes come out in pixelOf order, not in image order.
    OZK_INLINE __m256 values(const float* p) const {
        const __m256 a = _mm256_and_ps(simd::loadu8f(p), sel0);
        const __m256 b = _mm256_and_ps(simd::loadu8f(p + 8), sel1);
        const __m256 c = _mm256_and_ps(simd::loadu8f(p + 16), sel2);
        return _mm256_or_ps(_mm256_or_ps(a, b), c);
    }
    // Reads eight mask bytes and shuffles them before the weights are made. Without the shuffle,
    // lane 1 of channel 0 would carry pixel 3 but be weighted by the mask of pixel 1.
    OZK_INLINE __m256 weights(const uint8_t* m) const {
        return weights8(_mm_shuffle_epi8(simd::loadLow64(m), order));
    }
};

// Converts to double before adding, so each lane of a block enters the sum with its full float
// value and rounding occurs in double precision.
OZK_INLINE void addWide(__m256d& s0, __m256d& s1, __m256 v) {
    s0 = _mm256_add_pd(s0, _mm256_cvtps_pd(simd::lo128(v)));
    s1 = _mm256_add_pd(s1, _mm256_cvtps_pd(simd::hi128(v)));
}

// Processes eight pixels whose values and weights are in the same lane order. For one image bv is
// ignored, and callers pass zeros there.
template <Measure M, Kind K>
OZK_INLINE void block32f(Vec32f& v, __m256 x, __m256 bv, __m256 w) {
    // Clearing the top bit of a float gives its absolute value without a branch.
    const __m256 absMask = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
    __m256 t;
    if constexpr (M == Measure::One) {
        // L2 skips the absolute value because squaring removes the sign anyway.
        t = K == Kind::L2 ? _mm256_mul_ps(x, w) : _mm256_mul_ps(_mm256_and_ps(x, absMask), w);
    } else {
        // Subtraction and weighting are done in single precision before the sign is cleared, the
        // same sequence as in pixel32f.
        t = _mm256_and_ps(_mm256_mul_ps(_mm256_sub_ps(x, bv), w), absMask);
    }
    // Operand order matters for NaN: this instruction returns its second operand when either one
    // is NaN, so a NaN in t enters the maximum and a later block's t takes its place again.
    // Swapping the operands would ignore NaN inputs instead.
    if constexpr (K == Kind::Inf)
        v.maxN = _mm256_max_ps(v.maxN, t);
    else if constexpr (K == Kind::L1)
        addWide(v.sumN0, v.sumN1, t);
    else
        addWide(v.sumN0, v.sumN1, _mm256_mul_ps(t, t));
    // The weight is applied to the reference too, so pixels that are masked off drop out of
    // numerator and denominator alike.
    if constexpr (M == Measure::Rel) {
        const __m256 u = _mm256_and_ps(_mm256_mul_ps(w, bv), absMask);
        if constexpr (K == Kind::Inf)
            v.maxD = _mm256_max_ps(v.maxD, u);
        else if constexpr (K == Kind::L1)
            addWide(v.sumD0, v.sumD1, u);
        else
            addWide(v.sumD0, v.sumD1, _mm256_mul_ps(u, u));
    }
}

// Folds eight lane maxima into the scalar one in lane order, beginning from the value the scalar
// pixels reached.
OZK_INLINE float maxLanes(float start, __m256 v) {
    float lanes[8];
    simd::storeu8f(lanes, v);
    for (float f : lanes) start = maxFirstIfGreater(start, f);
    return start;
}
// Adds the two halves lane by lane and then pairs the four results. Floating-point addition is not
// associative, so a different pairing could change the last bits of the total.
OZK_INLINE double sumLanes(__m256d a, __m256d b) {
    double lanes[4];
    simd::storeu4d(lanes, _mm256_add_pd(a, b));
    return (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]);
}

// One-image L2 over three-channel rows: each row's squares are summed in single precision in a
// fixed order (eight partial sums, pixel x into sum x mod 8, for the first 8·floor(width/8)
// pixels, combined as ((s0 + s4) + (s2 + s6)) + ((s1 + s5) + (s3 + s7)), then the rest one by
// one) and the row total is added to the double total.
OZK_INLINE double rowSquares32fC3(const Gather32fC3& g, const float* row, const uint8_t* m, int32_t width,
                                  int32_t c) {
    // Rounds the width down to whole blocks: a width of 21 gives 16 and leaves five pixels for the
    // scalar loop.
    const int32_t n8 = width / 8 * 8;
    // Eight single-precision sums, restarted for each row. Unlike the other sums in this section
    // they are not widened per pixel.
    __m256 acc = _mm256_setzero_ps();
    for (int32_t x = 0; x < n8; x += 8) {
        const __m256 u = _mm256_mul_ps(g.values(row + 3 * x), g.weights(m + x));
        acc = _mm256_add_ps(acc, _mm256_mul_ps(u, u));
    }
    float lanes[8], s[8];
    simd::storeu8f(lanes, acc);
    // Undoes the gathering order, so s[k] is the sum over pixels whose index is k modulo 8.
    // Without this step the pairing below, and with it the rounding, would depend on which channel
    // was picked.
    for (int32_t j = 0; j < 8; ++j) s[g.pixelOf[j]] = lanes[j];
    // Pairs sums four apart and then combines even and odd groups. The order is part of the
    // result's exact value, so rewriting it as a simple loop could change the last bits.
    const float a0 = s[0] + s[4], a1 = s[1] + s[5], a2 = s[2] + s[6], a3 = s[3] + s[7];
    float total = (a0 + a2) + (a1 + a3);
    // Leftover pixels are added one at a time to the combined float total, after the blocks; their
    // weight is formed as in pixel32f.
    for (int32_t x = n8; x < width; ++x) {
        const float u = norm::element(row, 3 * x + c) * (m[x] != 0 ? 1.0f : 0.0f);
        total += u * u;
    }
    return double(total);
}

// Central loop of the 32f exports for every measure, norm kind and layout. Rows feed the scalar
// and the vector accumulators, and the two are merged after the last row. For L2 the sums returned
// are still squared.
template <Measure M, Kind K, int Ch>
Acc32f accumulate32f(const float* src1, int32_t step1, const float* src2, int32_t step2, const uint8_t* mask,
                     int32_t maskStep, int32_t height, int32_t width, int32_t c) {
    Acc32f acc;
    Vec32f vec;
    // Built once per call because its tables depend on the channel alone. One-channel
    // instantiations never read it, and passing 0 there keeps the constructor's index valid.
    const Gather32fC3 gather(Ch == 3 ? c : 0);
    for (int32_t y = 0; y < height; ++y) {
        const float* a = byteOffset(src1, std::ptrdiff_t(y) * step1);
        // With one image b simply aliases a, so src2 and step2 play no part.
        const float* b = M == Measure::One ? a : byteOffset(src2, std::ptrdiff_t(y) * step2);
        const uint8_t* m = byteOffset(mask, std::ptrdiff_t(y) * maskStep);
        int32_t x = 0;
        if constexpr (Ch == 1) {
            // With two images the second source sets the alignment, so the first may be loaded at
            // any offset. Which pixels fall into vector blocks thus depends on the address, and so
            // can the rounding of a sum.
            const uintptr_t at = addressOf(M == Measure::One ? a : b);
            // Number of floats up to the next 32-byte boundary. If the address is 8 past a
            // boundary, 24 bytes or 6 floats remain; on a boundary the outer mask turns 32 into 0.
            const int32_t lead = int32_t(((32 - (at & 31)) & 31) / 4);
            // An address that is not a multiple of 4 can never reach the boundary in whole floats,
            // so such a row is done by the scalar loop. The width test demands room for at least
            // one block after the lead: with a lead of 6, a width of 13 stays scalar and 14 gets
            // one block.
            if ((at & 3) == 0 && width >= lead + 8) {
                // Single pixels up to the boundary; x carries on into the block loop, so no pixel
                // is counted twice.
                for (; x < lead; ++x) pixel32f<M, K>(acc, norm::element(a, x), norm::element(b, x), m[x]);
                for (; x + 8 <= width; x += 8)
                    block32f<M, K>(vec, simd::loadu8f(a + x),
                                   M == Measure::One ? _mm256_setzero_ps() : simd::loadu8f(b + x),
                                   weights8(simd::loadLow64(m + x)));
            }
            // Finishes the row after the blocks, or processes the whole row when the condition
            // above was not met.
            for (; x < width; ++x) pixel32f<M, K>(acc, norm::element(a, x), norm::element(b, x), m[x]);
        } else if constexpr (M == Measure::One && K == Kind::L2) {
            // This combination has its own row routine with a fixed single-precision order. It
            // bypasses vec, whose sums remain zero and add nothing at the end.
            acc.sumN += rowSquares32fC3(gather, a, m, width, c);
        } else {
            // No alignment step here: blocks start at pixel 0, so the split between blocks and
            // tail depends on the width alone. The bound x + 8 <= width keeps the 24-float reads
            // inside the row.
            for (; x + 8 <= width; x += 8)
                block32f<M, K>(vec, gather.values(a + 3 * x),
                               M == Measure::One ? _mm256_setzero_ps() : gather.values(b + 3 * x),
                               gather.weights(m + x));
            for (; x < width; ++x)
                pixel32f<M, K>(acc, norm::element(a, 3 * x + c), norm::element(b, 3 * x + c), m[x]);
        }
    }
    // Merging once at the end is valid because both parts of each accumulator start at zero. For
    // measures without a denominator the D members are still zero and the merge leaves them so.
    if constexpr (K == Kind::Inf) {
        acc.maxN = maxLanes(acc.maxN, vec.maxN);
        acc.maxD = maxLanes(acc.maxD, vec.maxD);
    } else {
        acc.sumN += sumLanes(vec.sumN0, vec.sumN1);
        acc.sumD += sumLanes(vec.sumD0, vec.sumD1);
    }
    return acc;
}

// Picks the member that the given Kind filled. For L2 this is the sum of squares, with the root
// left to finish or quotient.
template <Kind K>
OZK_INLINE double numerator(const Acc32f& acc) {
    return K == Kind::Inf ? double(acc.maxN) : acc.sumN;
}
// Meaningful after a Measure::Rel run; for the other measures the denominator members are never
// written and stay 0.
template <Kind K>
OZK_INLINE double denominator(const Acc32f& acc) {
    return K == Kind::Inf ? double(acc.maxD) : acc.sumD;
}

// One-image path for 32f. It uses accumulate32f rather than a named kernel, and one-channel
// exports reach it with coi = 1, which becomes channel index 0.
template <Kind K, int Ch>
OzkResult norm32f(const float* src, int32_t srcStep, const uint8_t* mask, int32_t maskStep, OzkRoiSize roi,
                  int32_t coi, double* result) {
    if (OzkResult st = checkOne<Ch>(src, srcStep, mask, maskStep, roi, coi, result)) return st;
    // The source is passed twice to fit the two-source signature; the second copy is not followed
    // under Measure::One.
    const Acc32f acc = accumulate32f<Measure::One, K, Ch>(src, srcStep, src, srcStep, mask, maskStep,
                                                          roi.height, roi.width, coi - 1);
    *result = finish<K>(numerator<K>(acc));
    return ozkResultNoError;
}

// Difference path: check both images, accumulate, then take the root for L2. The denominator
// members of acc stay unused.
template <Kind K, int Ch>
OzkResult diff32f(const float* src1, int32_t src1Step, const float* src2, int32_t src2Step,
                  const uint8_t* mask, int32_t maskStep, OzkRoiSize roi, int32_t coi, double* result) {
    if (OzkResult st = checkTwo<Ch>(src1, src1Step, src2, src2Step, mask, maskStep, roi, coi, result))
        return st;
    const Acc32f acc = accumulate32f<Measure::Diff, K, Ch>(src1, src1Step, src2, src2Step, mask, maskStep,
                                                           roi.height, roi.width, coi - 1);
    *result = finish<K>(numerator<K>(acc));
    return ozkResultNoError;
}

// Relative path. Unlike the two functions above it can return ozkResultDivisionByZero after valid
// arguments, when the second image is zero over the masked pixels.
template <Kind K, int Ch>
OzkResult rel32f(const float* src1, int32_t src1Step, const float* src2, int32_t src2Step,
                 const uint8_t* mask, int32_t maskStep, OzkRoiSize roi, int32_t coi, double* result) {
    if (OzkResult st = checkTwo<Ch>(src1, src1Step, src2, src2Step, mask, maskStep, roi, coi, result))
        return st;
    const Acc32f acc = accumulate32f<Measure::Rel, K, Ch>(src1, src1Step, src2, src2Step, mask, maskStep,
                                                          roi.height, roi.width, coi - 1);
    // Passes the raw sums so that quotient can divide first and take one root, as for the integer
    // types.
    return quotient(K, numerator<K>(acc), denominator<K>(acc), result);
}

}  // namespace

// ---- Exports --------------------------------------------------------------------------------------

// The exports: one line per name. The integer types run their named kernel through the shared
// check-run-convert template, 32f its own loops.
OZK_EXPORT OzkResult ozkiNorm_Inf_8u_C1MR(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                          int32_t maskStep, OzkRoiSize roiSize, double* pNorm) {
    return oneExport<Kind::Inf, 1>(pSrc, srcStep, pMask, maskStep, roiSize, 1, pNorm, normInfKernel_8u_C1M);
}
// coi counts channels from 1; the template checks it and subtracts 1. One-channel exports pass a
// constant 1 in the same place.
OZK_EXPORT OzkResult ozkiNorm_Inf_8u_C3CMR(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                           int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return oneExport<Kind::Inf, 3>(pSrc, srcStep, pMask, maskStep, roiSize, coi, pNorm, normInfKernel_8u_C3CM);
}
// The reported value can be 128, for a pixel of -128, which is why the kernel pointer carries a
// uint8_t result.
OZK_EXPORT OzkResult ozkiNorm_Inf_8s_C1MR(const int8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                          int32_t maskStep, OzkRoiSize roiSize, double* pNorm) {
    return oneExport<Kind::Inf, 1>(pSrc, srcStep, pMask, maskStep, roiSize, 1, pNorm, normInfKernel_8s_C1M);
}
OZK_EXPORT OzkResult ozkiNorm_Inf_8s_C3CMR(const int8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                           int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return oneExport<Kind::Inf, 3>(pSrc, srcStep, pMask, maskStep, roiSize, coi, pNorm, normInfKernel_8s_C3CM);
}
OZK_EXPORT OzkResult ozkiNorm_Inf_16u_C1MR(const uint16_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                           int32_t maskStep, OzkRoiSize roiSize, double* pNorm) {
    return oneExport<Kind::Inf, 1>(pSrc, srcStep, pMask, maskStep, roiSize, 1, pNorm, normInfKernel_16u_C1M);
}
OZK_EXPORT OzkResult ozkiNorm_Inf_16u_C3CMR(const uint16_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                            int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return oneExport<Kind::Inf, 3>(pSrc, srcStep, pMask, maskStep, roiSize, coi, pNorm, normInfKernel_16u_C3CM);
}
// Runs the weighted 32f loop, where an unselected pixel is multiplied by 0.0 rather than skipped.
OZK_EXPORT OzkResult ozkiNorm_Inf_32f_C1MR(const float* pSrc, int32_t srcStep, const uint8_t* pMask,
                                           int32_t maskStep, OzkRoiSize roiSize, double* pNorm) {
    return norm32f<Kind::Inf, 1>(pSrc, srcStep, pMask, maskStep, roiSize, 1, pNorm);
}
OZK_EXPORT OzkResult ozkiNorm_Inf_32f_C3CMR(const float* pSrc, int32_t srcStep, const uint8_t* pMask,
                                            int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return norm32f<Kind::Inf, 3>(pSrc, srcStep, pMask, maskStep, roiSize, coi, pNorm);
}
OZK_EXPORT OzkResult ozkiNorm_L1_8u_C1MR(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                         int32_t maskStep, OzkRoiSize roiSize, double* pNorm) {
    // Checks the arguments itself instead of using oneExport, because the kernel is chosen at run
    // time by region size and the two kernels have different result types.
    if (OzkResult st = checkOne<1>(pSrc, srcStep, pMask, maskStep, roiSize, 1, pNorm)) return st;
    // Below this pixel count one 32-bit total cannot overflow (255 · 0x3FFFFF < 2^31).
    if (int64_t(roiSize.width) * roiSize.height < 0x400000) {
        // The 32-bit kernel covers the small case. The area for the test is computed in 64 bits,
        // so a large width times height cannot wrap around and look small.
        int32_t total = 0;
        normL1Kernel_8u_C1M(pSrc, pMask, &total, srcStep, maskStep, roiSize.height, roiSize.width);
        *pNorm = double(total);
    } else {
        // The wide kernel assigns its result, so pNorm can be passed directly without being
        // cleared.
        normL1WideKernel_8u_C1M(pSrc, pMask, pNorm, srcStep, maskStep, roiSize.height, roiSize.width);
    }
    return ozkResultNoError;
}
// There is no size switch for three channels: the kernel sums into a double, which oneExport has
// set to zero.
OZK_EXPORT OzkResult ozkiNorm_L1_8u_C3CMR(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                          int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return oneExport<Kind::L1, 3>(pSrc, srcStep, pMask, maskStep, roiSize, coi, pNorm, normL1Kernel_8u_C3CM);
}
OZK_EXPORT OzkResult ozkiNorm_L1_8s_C1MR(const int8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                         int32_t maskStep, OzkRoiSize roiSize, double* pNorm) {
    return oneExport<Kind::L1, 1>(pSrc, srcStep, pMask, maskStep, roiSize, 1, pNorm, normL1Kernel_8s_C1M);
}
OZK_EXPORT OzkResult ozkiNorm_L1_8s_C3CMR(const int8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                          int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return oneExport<Kind::L1, 3>(pSrc, srcStep, pMask, maskStep, roiSize, coi, pNorm, normL1Kernel_8s_C3CM);
}
OZK_EXPORT OzkResult ozkiNorm_L1_16u_C1MR(const uint16_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                          int32_t maskStep, OzkRoiSize roiSize, double* pNorm) {
    return oneExport<Kind::L1, 1>(pSrc, srcStep, pMask, maskStep, roiSize, 1, pNorm, normL1Kernel_16u_C1M);
}
OZK_EXPORT OzkResult ozkiNorm_L1_16u_C3CMR(const uint16_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                           int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return oneExport<Kind::L1, 3>(pSrc, srcStep, pMask, maskStep, roiSize, coi, pNorm, normL1Kernel_16u_C3CM);
}
// Each pixel is widened to double before it is added, so long rows do not lose small values to a
// single-precision subtotal.
OZK_EXPORT OzkResult ozkiNorm_L1_32f_C1MR(const float* pSrc, int32_t srcStep, const uint8_t* pMask,
                                          int32_t maskStep, OzkRoiSize roiSize, double* pNorm) {
    return norm32f<Kind::L1, 1>(pSrc, srcStep, pMask, maskStep, roiSize, 1, pNorm);
}
OZK_EXPORT OzkResult ozkiNorm_L1_32f_C3CMR(const float* pSrc, int32_t srcStep, const uint8_t* pMask,
                                           int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return norm32f<Kind::L1, 3>(pSrc, srcStep, pMask, maskStep, roiSize, coi, pNorm);
}
// The kernel returns an exact 64-bit sum of squares and the root is taken in double: selected
// pixels 6 and 8 give sqrt(100) = 10.
OZK_EXPORT OzkResult ozkiNorm_L2_8u_C1MR(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                         int32_t maskStep, OzkRoiSize roiSize, double* pNorm) {
    return oneExport<Kind::L2, 1>(pSrc, srcStep, pMask, maskStep, roiSize, 1, pNorm, normL2Kernel_8u_C1M);
}
OZK_EXPORT OzkResult ozkiNorm_L2_8u_C3CMR(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                          int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return oneExport<Kind::L2, 3>(pSrc, srcStep, pMask, maskStep, roiSize, coi, pNorm, normL2Kernel_8u_C3CM);
}
OZK_EXPORT OzkResult ozkiNorm_L2_8s_C1MR(const int8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                         int32_t maskStep, OzkRoiSize roiSize, double* pNorm) {
    return oneExport<Kind::L2, 1>(pSrc, srcStep, pMask, maskStep, roiSize, 1, pNorm, normL2Kernel_8s_C1M);
}
OZK_EXPORT OzkResult ozkiNorm_L2_8s_C3CMR(const int8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                          int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return oneExport<Kind::L2, 3>(pSrc, srcStep, pMask, maskStep, roiSize, coi, pNorm, normL2Kernel_8s_C3CM);
}
OZK_EXPORT OzkResult ozkiNorm_L2_16u_C1MR(const uint16_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                          int32_t maskStep, OzkRoiSize roiSize, double* pNorm) {
    return oneExport<Kind::L2, 1>(pSrc, srcStep, pMask, maskStep, roiSize, 1, pNorm, normL2Kernel_16u_C1M);
}
OZK_EXPORT OzkResult ozkiNorm_L2_16u_C3CMR(const uint16_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                           int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return oneExport<Kind::L2, 3>(pSrc, srcStep, pMask, maskStep, roiSize, coi, pNorm, normL2Kernel_16u_C3CM);
}
// Squares are formed in single precision and summed in double. The row's address decides how many
// pixels are handled before the first vector block.
OZK_EXPORT OzkResult ozkiNorm_L2_32f_C1MR(const float* pSrc, int32_t srcStep, const uint8_t* pMask,
                                          int32_t maskStep, OzkRoiSize roiSize, double* pNorm) {
    return norm32f<Kind::L2, 1>(pSrc, srcStep, pMask, maskStep, roiSize, 1, pNorm);
}
// The one 32f export that sums rows in single precision, through rowSquares32fC3. Its rounding
// does not depend on the row's address, but differs from that of the one-channel version.
OZK_EXPORT OzkResult ozkiNorm_L2_32f_C3CMR(const float* pSrc, int32_t srcStep, const uint8_t* pMask,
                                           int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return norm32f<Kind::L2, 3>(pSrc, srcStep, pMask, maskStep, roiSize, coi, pNorm);
}
OZK_EXPORT OzkResult ozkiNormDiff_Inf_8u_C1MR(const uint8_t* pSrc1, int32_t src1Step, const uint8_t* pSrc2,
                                              int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                              OzkRoiSize roiSize, double* pNorm) {
    return diffExport<Kind::Inf, 1>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, 1, pNorm,
                                    normDiffInfKernel_8u_C1M);
}
OZK_EXPORT OzkResult ozkiNormDiff_Inf_8u_C3CMR(const uint8_t* pSrc1, int32_t src1Step, const uint8_t* pSrc2,
                                               int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                               OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return diffExport<Kind::Inf, 3>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, coi, pNorm,
                                    normDiffInfKernel_8u_C3CM);
}
// Resolves to the diffExport branch that supplies biasBlock_8s, because the kernel has six
// parameters after its result. The largest value it can report is 255.
OZK_EXPORT OzkResult ozkiNormDiff_Inf_8s_C1MR(const int8_t* pSrc1, int32_t src1Step, const int8_t* pSrc2,
                                              int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                              OzkRoiSize roiSize, double* pNorm) {
    return diffExport<Kind::Inf, 1>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, 1, pNorm,
                                    normDiffInfKernel_8s_C1M);
}
OZK_EXPORT OzkResult ozkiNormDiff_Inf_8s_C3CMR(const int8_t* pSrc1, int32_t src1Step, const int8_t* pSrc2,
                                               int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                               OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return diffExport<Kind::Inf, 3>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, coi, pNorm,
                                    normDiffInfKernel_8s_C3CM);
}
OZK_EXPORT OzkResult ozkiNormDiff_Inf_16u_C1MR(const uint16_t* pSrc1, int32_t src1Step, const uint16_t* pSrc2,
                                               int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                               OzkRoiSize roiSize, double* pNorm) {
    return diffExport<Kind::Inf, 1>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, 1, pNorm,
                                    normDiffInfKernel_16u_C1M);
}
OZK_EXPORT OzkResult ozkiNormDiff_Inf_16u_C3CMR(const uint16_t* pSrc1, int32_t src1Step, const uint16_t* pSrc2,
                                                int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                                OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return diffExport<Kind::Inf, 3>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, coi, pNorm,
                                    normDiffInfKernel_16u_C3CM);
}
// Vector blocks are aligned to pSrc2. Swapping the images leaves the maximum difference as it is
// but may move the block boundaries.
OZK_EXPORT OzkResult ozkiNormDiff_Inf_32f_C1MR(const float* pSrc1, int32_t src1Step, const float* pSrc2,
                                               int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                               OzkRoiSize roiSize, double* pNorm) {
    return diff32f<Kind::Inf, 1>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, 1, pNorm);
}
OZK_EXPORT OzkResult ozkiNormDiff_Inf_32f_C3CMR(const float* pSrc1, int32_t src1Step, const float* pSrc2,
                                                int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                                OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return diff32f<Kind::Inf, 3>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, coi, pNorm);
}
OZK_EXPORT OzkResult ozkiNormDiff_L1_8u_C1MR(const uint8_t* pSrc1, int32_t src1Step, const uint8_t* pSrc2,
                                             int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                             OzkRoiSize roiSize, double* pNorm) {
    return diffExport<Kind::L1, 1>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, 1, pNorm,
                                   normDiffL1Kernel_8u_C1M);
}
OZK_EXPORT OzkResult ozkiNormDiff_L1_8u_C3CMR(const uint8_t* pSrc1, int32_t src1Step, const uint8_t* pSrc2,
                                              int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                              OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return diffExport<Kind::L1, 3>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, coi, pNorm,
                                   normDiffL1Kernel_8u_C3CM);
}
// Its kernel builds the sign pattern itself, so this 8s export takes the plain five-parameter
// call, unlike the Inf and L2 versions.
OZK_EXPORT OzkResult ozkiNormDiff_L1_8s_C1MR(const int8_t* pSrc1, int32_t src1Step, const int8_t* pSrc2,
                                             int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                             OzkRoiSize roiSize, double* pNorm) {
    return diffExport<Kind::L1, 1>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, 1, pNorm,
                                   normDiffL1Kernel_8s_C1M);
}
OZK_EXPORT OzkResult ozkiNormDiff_L1_8s_C3CMR(const int8_t* pSrc1, int32_t src1Step, const int8_t* pSrc2,
                                              int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                              OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return diffExport<Kind::L1, 3>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, coi, pNorm,
                                   normDiffL1Kernel_8s_C3CM);
}
OZK_EXPORT OzkResult ozkiNormDiff_L1_16u_C1MR(const uint16_t* pSrc1, int32_t src1Step, const uint16_t* pSrc2,
                                              int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                              OzkRoiSize roiSize, double* pNorm) {
    return diffExport<Kind::L1, 1>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, 1, pNorm,
                                   normDiffL1Kernel_16u_C1M);
}
OZK_EXPORT OzkResult ozkiNormDiff_L1_16u_C3CMR(const uint16_t* pSrc1, int32_t src1Step, const uint16_t* pSrc2,
                                               int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                               OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return diffExport<Kind::L1, 3>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, coi, pNorm,
                                   normDiffL1Kernel_16u_C3CM);
}
// A difference is formed in float and then added as a double, so the subtraction is the first
// place where precision can be lost.
OZK_EXPORT OzkResult ozkiNormDiff_L1_32f_C1MR(const float* pSrc1, int32_t src1Step, const float* pSrc2,
                                              int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                              OzkRoiSize roiSize, double* pNorm) {
    return diff32f<Kind::L1, 1>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, 1, pNorm);
}
OZK_EXPORT OzkResult ozkiNormDiff_L1_32f_C3CMR(const float* pSrc1, int32_t src1Step, const float* pSrc2,
                                               int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                               OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return diff32f<Kind::L1, 3>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, coi, pNorm);
}
OZK_EXPORT OzkResult ozkiNormDiff_L2_8u_C1MR(const uint8_t* pSrc1, int32_t src1Step, const uint8_t* pSrc2,
                                             int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                             OzkRoiSize roiSize, double* pNorm) {
    return diffExport<Kind::L2, 1>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, 1, pNorm,
                                   normDiffL2Kernel_8u_C1M);
}
OZK_EXPORT OzkResult ozkiNormDiff_L2_8u_C3CMR(const uint8_t* pSrc1, int32_t src1Step, const uint8_t* pSrc2,
                                              int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                              OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return diffExport<Kind::L2, 3>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, coi, pNorm,
                                   normDiffL2Kernel_8u_C3CM);
}
// Like the Inf version, this goes through the branch that passes the bias block. A single pair of
// 127 and -128 gives a raw 65025 and a norm of 255.
OZK_EXPORT OzkResult ozkiNormDiff_L2_8s_C1MR(const int8_t* pSrc1, int32_t src1Step, const int8_t* pSrc2,
                                             int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                             OzkRoiSize roiSize, double* pNorm) {
    return diffExport<Kind::L2, 1>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, 1, pNorm,
                                   normDiffL2Kernel_8s_C1M);
}
OZK_EXPORT OzkResult ozkiNormDiff_L2_8s_C3CMR(const int8_t* pSrc1, int32_t src1Step, const int8_t* pSrc2,
                                              int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                              OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return diffExport<Kind::L2, 3>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, coi, pNorm,
                                   normDiffL2Kernel_8s_C3CM);
}
OZK_EXPORT OzkResult ozkiNormDiff_L2_16u_C1MR(const uint16_t* pSrc1, int32_t src1Step, const uint16_t* pSrc2,
                                              int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                              OzkRoiSize roiSize, double* pNorm) {
    return diffExport<Kind::L2, 1>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, 1, pNorm,
                                   normDiffL2Kernel_16u_C1M);
}
OZK_EXPORT OzkResult ozkiNormDiff_L2_16u_C3CMR(const uint16_t* pSrc1, int32_t src1Step, const uint16_t* pSrc2,
                                               int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                               OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return diffExport<Kind::L2, 3>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, coi, pNorm,
                                   normDiffL2Kernel_16u_C3CM);
}
OZK_EXPORT OzkResult ozkiNormDiff_L2_32f_C1MR(const float* pSrc1, int32_t src1Step, const float* pSrc2,
                                              int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                              OzkRoiSize roiSize, double* pNorm) {
    return diff32f<Kind::L2, 1>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, 1, pNorm);
}
// Unlike the one-image norm with this layout, squares go through gathered blocks into double sums,
// because the row routine is reserved for Measure::One.
OZK_EXPORT OzkResult ozkiNormDiff_L2_32f_C3CMR(const float* pSrc1, int32_t src1Step, const float* pSrc2,
                                               int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                               OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return diff32f<Kind::L2, 3>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, coi, pNorm);
}
// Divides the largest difference by the largest value of pSrc2: 10 against 40 gives 0.25. The
// images are not interchangeable, since the second one is the reference.
OZK_EXPORT OzkResult ozkiNormRel_Inf_8u_C1MR(const uint8_t* pSrc1, int32_t src1Step, const uint8_t* pSrc2,
                                             int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                             OzkRoiSize roiSize, double* pNorm) {
    return relExport<Kind::Inf, 1>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, 1, pNorm,
                                   normRelInfKernel_8u_C1M);
}
OZK_EXPORT OzkResult ozkiNormRel_Inf_8u_C3CMR(const uint8_t* pSrc1, int32_t src1Step, const uint8_t* pSrc2,
                                              int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                              OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return relExport<Kind::Inf, 3>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, coi, pNorm,
                                   normRelInfKernel_8u_C3CM);
}
// The denominator is the largest magnitude of pSrc2, at most 128, while the numerator can reach
// 255, so ratios above 1 are possible.
OZK_EXPORT OzkResult ozkiNormRel_Inf_8s_C1MR(const int8_t* pSrc1, int32_t src1Step, const int8_t* pSrc2,
                                             int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                             OzkRoiSize roiSize, double* pNorm) {
    return relExport<Kind::Inf, 1>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, 1, pNorm,
                                   normRelInfKernel_8s_C1M);
}
OZK_EXPORT OzkResult ozkiNormRel_Inf_8s_C3CMR(const int8_t* pSrc1, int32_t src1Step, const int8_t* pSrc2,
                                              int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                              OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return relExport<Kind::Inf, 3>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, coi, pNorm,
                                   normRelInfKernel_8s_C3CM);
}
OZK_EXPORT OzkResult ozkiNormRel_Inf_16u_C1MR(const uint16_t* pSrc1, int32_t src1Step, const uint16_t* pSrc2,
                                              int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                              OzkRoiSize roiSize, double* pNorm) {
    return relExport<Kind::Inf, 1>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, 1, pNorm,
                                   normRelInfKernel_16u_C1M);
}
OZK_EXPORT OzkResult ozkiNormRel_Inf_16u_C3CMR(const uint16_t* pSrc1, int32_t src1Step, const uint16_t* pSrc2,
                                               int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                               OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return relExport<Kind::Inf, 3>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, coi, pNorm,
                                   normRelInfKernel_16u_C3CM);
}
// A maximum of 0 in pSrc2 over the mask gives NaN or an infinity together with
// ozkResultDivisionByZero, the same rule as for the integer types.
OZK_EXPORT OzkResult ozkiNormRel_Inf_32f_C1MR(const float* pSrc1, int32_t src1Step, const float* pSrc2,
                                              int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                              OzkRoiSize roiSize, double* pNorm) {
    return rel32f<Kind::Inf, 1>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, 1, pNorm);
}
OZK_EXPORT OzkResult ozkiNormRel_Inf_32f_C3CMR(const float* pSrc1, int32_t src1Step, const float* pSrc2,
                                               int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                               OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return rel32f<Kind::Inf, 3>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, coi, pNorm);
}
// Both sums are doubles regardless of region size, so this needs no counterpart to the 32-bit
// switch in ozkiNorm_L1_8u_C1MR.
OZK_EXPORT OzkResult ozkiNormRel_L1_8u_C1MR(const uint8_t* pSrc1, int32_t src1Step, const uint8_t* pSrc2,
                                            int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                            OzkRoiSize roiSize, double* pNorm) {
    return relExport<Kind::L1, 1>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, 1, pNorm,
                                  normRelL1Kernel_8u_C1M);
}
OZK_EXPORT OzkResult ozkiNormRel_L1_8u_C3CMR(const uint8_t* pSrc1, int32_t src1Step, const uint8_t* pSrc2,
                                             int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                             OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return relExport<Kind::L1, 3>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, coi, pNorm,
                                  normRelL1Kernel_8u_C3CM);
}
OZK_EXPORT OzkResult ozkiNormRel_L1_8s_C1MR(const int8_t* pSrc1, int32_t src1Step, const int8_t* pSrc2,
                                            int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                            OzkRoiSize roiSize, double* pNorm) {
    return relExport<Kind::L1, 1>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, 1, pNorm,
                                  normRelL1Kernel_8s_C1M);
}
OZK_EXPORT OzkResult ozkiNormRel_L1_8s_C3CMR(const int8_t* pSrc1, int32_t src1Step, const int8_t* pSrc2,
                                             int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                             OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return relExport<Kind::L1, 3>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, coi, pNorm,
                                  normRelL1Kernel_8s_C3CM);
}
OZK_EXPORT OzkResult ozkiNormRel_L1_16u_C1MR(const uint16_t* pSrc1, int32_t src1Step, const uint16_t* pSrc2,
                                             int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                             OzkRoiSize roiSize, double* pNorm) {
    return relExport<Kind::L1, 1>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, 1, pNorm,
                                  normRelL1Kernel_16u_C1M);
}
OZK_EXPORT OzkResult ozkiNormRel_L1_16u_C3CMR(const uint16_t* pSrc1, int32_t src1Step, const uint16_t* pSrc2,
                                              int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                              OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return relExport<Kind::L1, 3>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, coi, pNorm,
                                  normRelL1Kernel_16u_C3CM);
}
// Numerator and denominator are gathered in the same pass, so each selected pixel of pSrc2 enters
// both sums.
OZK_EXPORT OzkResult ozkiNormRel_L1_32f_C1MR(const float* pSrc1, int32_t src1Step, const float* pSrc2,
                                             int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                             OzkRoiSize roiSize, double* pNorm) {
    return rel32f<Kind::L1, 1>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, 1, pNorm);
}
OZK_EXPORT OzkResult ozkiNormRel_L1_32f_C3CMR(const float* pSrc1, int32_t src1Step, const float* pSrc2,
                                              int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                              OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return rel32f<Kind::L1, 3>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, coi, pNorm);
}
// The ratio of the 64-bit sums is taken in double and then rooted: 25 over 100 gives 0.5.
OZK_EXPORT OzkResult ozkiNormRel_L2_8u_C1MR(const uint8_t* pSrc1, int32_t src1Step, const uint8_t* pSrc2,
                                            int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                            OzkRoiSize roiSize, double* pNorm) {
    return relExport<Kind::L2, 1>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, 1, pNorm,
                                  normRelL2Kernel_8u_C1M);
}
OZK_EXPORT OzkResult ozkiNormRel_L2_8u_C3CMR(const uint8_t* pSrc1, int32_t src1Step, const uint8_t* pSrc2,
                                             int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                             OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return relExport<Kind::L2, 3>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, coi, pNorm,
                                  normRelL2Kernel_8u_C3CM);
}
// Uses the common relExport call; the kernel needs no bias block argument although the matching
// difference kernel does.
OZK_EXPORT OzkResult ozkiNormRel_L2_8s_C1MR(const int8_t* pSrc1, int32_t src1Step, const int8_t* pSrc2,
                                            int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                            OzkRoiSize roiSize, double* pNorm) {
    return relExport<Kind::L2, 1>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, 1, pNorm,
                                  normRelL2Kernel_8s_C1M);
}
OZK_EXPORT OzkResult ozkiNormRel_L2_8s_C3CMR(const int8_t* pSrc1, int32_t src1Step, const int8_t* pSrc2,
                                             int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                             OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return relExport<Kind::L2, 3>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, coi, pNorm,
                                  normRelL2Kernel_8s_C3CM);
}
// Sums arrive as doubles built from grouped single-precision squares, so a ratio may differ in its
// last digits from one computed with exact integers.
OZK_EXPORT OzkResult ozkiNormRel_L2_16u_C1MR(const uint16_t* pSrc1, int32_t src1Step, const uint16_t* pSrc2,
                                             int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                             OzkRoiSize roiSize, double* pNorm) {
    return relExport<Kind::L2, 1>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, 1, pNorm,
                                  normRelL2Kernel_16u_C1M);
}
OZK_EXPORT OzkResult ozkiNormRel_L2_16u_C3CMR(const uint16_t* pSrc1, int32_t src1Step, const uint16_t* pSrc2,
                                              int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                              OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return relExport<Kind::L2, 3>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, coi, pNorm,
                                  normRelL2Kernel_16u_C3CM);
}
// Block boundaries follow the alignment of pSrc2, and numerator and denominator share them.
OZK_EXPORT OzkResult ozkiNormRel_L2_32f_C1MR(const float* pSrc1, int32_t src1Step, const float* pSrc2,
                                             int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                             OzkRoiSize roiSize, double* pNorm) {
    return rel32f<Kind::L2, 1>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, 1, pNorm);
}
// Both sums come from gathered blocks starting at pixel 0. Values and mask bytes are permuted
// alike, so a lane always compares the same pixel of both images under its own weight.
OZK_EXPORT OzkResult ozkiNormRel_L2_32f_C3CMR(const float* pSrc1, int32_t src1Step, const float* pSrc2,
                                              int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                              OzkRoiSize roiSize, int32_t coi, double* pNorm) {
    return rel32f<Kind::L2, 3>(pSrc1, src1Step, pSrc2, src2Step, pMask, maskStep, roiSize, coi, pNorm);
}
