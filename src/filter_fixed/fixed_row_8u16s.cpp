// Fixed row kernels from 8u rows to 16s row sums. Every result is an exact integer well inside the
// 16-bit range, so the narrow path (element by element through a bordered work row) and the wide
// variants (eight 16-bit lanes per step, borders made in registers) give the same numbers.
#include <immintrin.h>

#include "filter_fixed/fixed_builders.h"
#include "filter_fixed/fixed_kernels.h"
#include "filter_fixed/fixed_taps.h"

namespace ozk {
namespace fixed {
namespace {

template <class K>
OZK_INLINE void storeScalar(int16_t* out, int16_t* out2, int x, int l2, int l1, int c, int r1, int r2) {
    out[x] = int16_t(K::form(l2, l1, c, r1, r2));
    if constexpr (kTwoPlanes<K>) out2[x] = int16_t(K::form2(c));
}

template <class K, int E>
int32_t wide8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount, int32_t stepRemainder,
                  int32_t planeOffsetBytes, int32_t value, int32_t border) {
    const int w = n + K::k / 2;
    for (int32_t i = 0; i < rowCount; ++i) {
        int16_t* out = rows[i];
        int16_t* out2 = kTwoPlanes<K> ? byteOffset(out, planeOffsetBytes) : nullptr;
        wideRow<K, E, Lanes8u16s>(src, out, out2, w, uint8_t(value), border);
        src += w + stepRemainder;
    }
    return 0;
}

template <class K>
int32_t row8u16s(const uint8_t* src, int16_t* const* rows, uint8_t* workRow, int32_t srcStep, int32_t anchor,
                 int32_t width, int32_t rowCount, int32_t border, int32_t value) {
    constexpr int k = K::k;
    const int a = anchor;
    const int w = width;
    if (w - a >= 16) {
        const FixedKernelPtr f = fixedBorderKernelTable[kFixedRow8u16sTableBase + K::number][fixedBorderEntry(border)];
        if constexpr (kTwoPlanes<K>)
            reinterpret_cast<FixedWidePlaneKernel_8u16s>(f)(src, rows, w - a, rowCount, srcStep - w,
                                                            2 * laplacePlane_16s(w), value & 0xFF, border);
        else
            reinterpret_cast<FixedWideKernel_8u16s>(f)(src, rows, w - a, rowCount, srcStep - w, value & 0xFF, border);
        return 0;
    }
    for (int32_t i = 0; i < rowCount; ++i, src += srcStep) {
        int16_t* out = rows[i];
        int16_t* out2 = kTwoPlanes<K> ? out + laplacePlane_16s(w) : nullptr;
        const int q = k == 3 ? buildBorderRow3_8u_C1(src, workRow, w, k, a, border, value)
                             : buildBorderRow5_8u_C1(src, workRow, w, k, a, border, value);
        auto fromWork = [&](const uint8_t* p, int x) {
            if constexpr (k == 3)
                storeScalar<K>(out, out2, x, p[1], p[0], p[1], p[2], p[1]);
            else
                storeScalar<K>(out, out2, x, p[0], p[1], p[2], p[3], p[4]);
        };
        const int head = w < a ? w : a;
        for (int x = 0; x < head; ++x) fromWork(workRow + x, x);
        for (int x = a; x < w - a; ++x) fromWork(src + x - a, x);
        const int e = a < w - a ? a : w - a;
        for (int j = 0; j < e; ++j) fromWork(workRow + q + j, w - e + j);
    }
    return 0;
}

}  // namespace
}  // namespace fixed

#define OZK_DEFINE_ROW8U16S(Name, N)                                                                             \
    int32_t row##Name##Kernel_8u16s(const uint8_t* src, int16_t* const* rows, uint8_t* workRow, int32_t srcStep, \
                                    int32_t anchor, int32_t width, int32_t rowCount, int32_t border,            \
                                    int32_t value) {                                                             \
        return fixed::row8u16s<fixed::Name>(src, rows, workRow, srcStep, anchor, width, rowCount, border, value); \
    }
OZK_FIXED_ROW_KERNELS(OZK_DEFINE_ROW8U16S)
#undef OZK_DEFINE_ROW8U16S

#define OZK_DEFINE_WIDE8U16S(Name, Variant, E)                                                             \
    int32_t row##Name##Variant##Kernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n,       \
                                             int32_t rowCount, int32_t stepRemainder, int32_t value,    \
                                             int32_t border) {                                           \
        return fixed::wide8u16s<fixed::Name, E>(src, rows, n, rowCount, stepRemainder, 0, value, border); \
    }
#define OZK_DEFINE_WIDE8U16S_PLANE(Name, Variant, E)                                                  \
    int32_t row##Name##Variant##Kernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n,  \
                                             int32_t rowCount, int32_t stepRemainder,              \
                                             int32_t planeOffsetBytes, int32_t value, int32_t border) { \
        return fixed::wide8u16s<fixed::Name, E>(src, rows, n, rowCount, stepRemainder, planeOffsetBytes, \
                                                value, border);                                   \
    }
OZK_FIXED_VARIANTS_3TAP(OZK_DEFINE_WIDE8U16S, Diff3)
OZK_FIXED_VARIANTS_3TAP(OZK_DEFINE_WIDE8U16S, Scharr3)
OZK_FIXED_VARIANTS_3TAP(OZK_DEFINE_WIDE8U16S, NegDiff3)
OZK_FIXED_VARIANTS_5TAP(OZK_DEFINE_WIDE8U16S, NegDiff5)
OZK_FIXED_VARIANTS_3TAP(OZK_DEFINE_WIDE8U16S, SecondDiff3)
OZK_FIXED_VARIANTS_5TAP(OZK_DEFINE_WIDE8U16S, SecondDiff5)
OZK_FIXED_VARIANTS_3TAP(OZK_DEFINE_WIDE8U16S, Smooth3)
OZK_FIXED_VARIANTS_5TAP(OZK_DEFINE_WIDE8U16S, Smooth5)
OZK_FIXED_VARIANTS_3TAP(OZK_DEFINE_WIDE8U16S, Box3)
OZK_FIXED_VARIANTS_5TAP(OZK_DEFINE_WIDE8U16S, Box5)
OZK_FIXED_VARIANTS_3TAP(OZK_DEFINE_WIDE8U16S_PLANE, Laplace3)
#undef OZK_DEFINE_WIDE8U16S
#undef OZK_DEFINE_WIDE8U16S_PLANE

}  // namespace ozk
