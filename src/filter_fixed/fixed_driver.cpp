// The strip driver and the one-pass 3x3 path of the fixed-kernel filters. The driver filters the
// source rows into a ring of rows in the caller's buffer, 16 output rows per strip, and runs the
// column kernel over the ring; the rows above and below the ROI are made first and last, so the
// column kernels never see a border.
#include <cstddef>
#include <type_traits>
#include <utility>

#include "filter_fixed/fixed_frame.h"
#include "frame/saturate.h"
#include "frame/border.h"

namespace ozk {
namespace {

// The variant-specific pieces: element types, kernels, constant rows, step units.
struct Sep32f {
    using S = float;
    using Rt = float;
    using V = float;
    using Tap = float;
    static constexpr int ringRound = 4, fitShift = 3;
    static int64_t rowPart(int w, int h, int k) { return fixedRowPart32f(w, h, k); }
    static int64_t colPart(int w, int h, int k) { return fixedColPart32f(w, h, k); }
    static void row(int n, const S* src, Rt* const* rows, uint8_t* buf, int32_t srcStep, int32_t a, int32_t w,
                    int32_t count, int32_t f, V v) {
        fixedKernelTables.row32f[n](src, rows, buf, srcStep / 4, a, w, count, f, v);
    }
    static const Tap* taps(int n) { return fixedTapVectors.row32f[n]; }
    static Rt constant(const Tap* taps, int len, V v) {
        float sum = 0.0f;
        for (int i = 0; i < len; ++i) sum = sum + taps[i];
        return v * sum;
    }
};
struct Sep8u {
    using S = uint8_t;
    using Rt = int16_t;
    using V = int32_t;
    using Tap = int16_t;
    static constexpr int ringRound = 8, fitShift = 1;
    static int64_t rowPart(int w, int h, int k) { return fixedRowPart8u16s(w, h, k); }
    static int64_t colPart(int w, int h, int k) { return fixedColPart16s(w, h, k); }
    static void row(int n, const S* src, Rt* const* rows, uint8_t* buf, int32_t srcStep, int32_t a, int32_t w,
                    int32_t count, int32_t f, V v) {
        fixedKernelTables.row8u16s[n](src, rows, buf, srcStep, a, w, count, f, v & 0xFF);
    }
    static const Tap* taps(int n) { return fixedTapVectors.row16s[n]; }
    static Rt constant(const Tap* taps, int len, V v) {
        int32_t sum = 0;
        for (int i = 0; i < len; ++i) sum += taps[i];
        return saturate<int16_t>(sum * (v & 0xFF));
    }
};

template <class T, class Col>
void sepDriver(const typename T::S* src, int32_t srcStep, int32_t width, int32_t height, const typename T::Tap* rowTaps,
               int32_t m, int32_t n, int32_t t, typename T::V value, uint8_t* buf, int32_t rowKernel, Col&& col) {
    using Rt = typename T::Rt;
    const int b = m / 2;
    const int a = n / 2;
    const int32_t f = fixedKernelBorder(t);
    const int rule = f & 0xF;
    int64_t S = roundUpTo(width, T::ringRound);
    if (rowKernel == kRowLaplace3) S *= 2;
    const int64_t rowPart = T::rowPart(width, height, m);
    const int64_t colPart = T::colPart(width, height, n);
    Rt** entries = alignUpAs<Rt*>(buf + rowPart + colPart, 32);
    Rt* ring = alignUpAs<Rt>(entries + 3 * n + 30, 32);
    auto ringRow = [&](int i) { return ring + std::ptrdiff_t(i) * S; };
    for (int k = 0; k < 2 * n + 30; ++k) entries[n + k] = ringRow(n + k % (n + 15));
    const auto srcRow = [&](int y) { return byteOffset(src, std::ptrdiff_t(y) * srcStep); };
    auto filterOne = [&](int y, Rt* into) {
        entries[0] = into;
        T::row(rowKernel, srcRow(y), entries, buf, srcStep, b, width, 1, f, value);
    };
    auto fillConstant = [&](Rt* into) {
        const Rt c = T::constant(rowTaps, m, value);
        for (int x = 0; x < width; ++x) into[x] = c;
    };
    // Rows outside the ROI by the border rule, with the memory flags of both sides (a mirrored
    // row may land in the other side's memory).
    const border::Axis column(height, rule, (t & ozkEdgeMemAbove) ? a : 0, (t & ozkEdgeMemBelow) ? a : 0);

    // Rows above: entries n-a .. n-1, the topmost first.
    if (t & ozkEdgeMemAbove) {
        for (int j = 0; j < a; ++j) entries[n - a + j] = ringRow(j);
        T::row(rowKernel, srcRow(-a), entries + (n - a), buf, srcStep, b, width, a, f, value);
    } else if (rule == 0) {
        fillConstant(ringRow(0));
        for (int j = 0; j < a; ++j) entries[n - a + j] = ringRow(0);
    } else if (rule == 1) {
        for (int j = 0; j < a; ++j) entries[n - a + j] = ringRow(n);
    } else {
        for (int j = 0; j < a; ++j) {
            filterOne(column.resolve(-1 - j).pos, ringRow(a - 1 - j));
            entries[n - 1 - j] = ringRow(a - 1 - j);
        }
    }

    // Strips of 16 output rows.
    int rp = n, cp = n - a, remaining = height, y = 0, emitted = 0;
    bool first = true;
    while (remaining > 0) {
        int rowsIn = first ? 16 + a : 16;
        int rowsOut = 16;
        if (rowsIn > remaining) {
            rowsOut = 16 + remaining - rowsIn;
            if (rowsOut < 0) rowsOut = 0;
            rowsIn = remaining;
        }
        first = false;
        T::row(rowKernel, srcRow(y), entries + rp, buf, srcStep, b, width, rowsIn, f, value);
        col(entries + cp, emitted, rowsOut);
        y += rowsIn;
        emitted += rowsOut;
        rp += rowsIn;
        cp += rowsOut;
        if (rp >= 2 * n + 15) rp -= n + 15;
        if (cp >= 2 * n + 15) cp -= n + 15;
        remaining -= rowsIn;
    }

    // Rows below: the a entries after the last ROI row's entry of the window.
    const int e = height - emitted;
    const int below = cp + a + e;
    if (t & ozkEdgeMemBelow) {
        for (int j = 0; j < a; ++j) entries[below + j] = ringRow(a + 1 + j);
        T::row(rowKernel, srcRow(height), entries + below, buf, srcStep, b, width, a, f, value);
    } else if (rule == 0) {
        fillConstant(ringRow(a));
        for (int j = 0; j < a; ++j) entries[below + j] = ringRow(a);
    } else if (rule == 1) {
        for (int j = 0; j < a; ++j) entries[below + j] = entries[below - 1];
    } else {
        for (int j = 0; j < a; ++j) {
            filterOne(column.resolve(height + j).pos, ringRow(a + 1 + j));
            entries[below + j] = ringRow(a + 1 + j);
        }
    }
    col(entries + cp, emitted, e);
}

// One-pass 3x3 path.
template <class T, class Fused, class Col>
void fusedPath(const typename T::S* src, int32_t srcStep, int32_t width, int32_t height, int32_t t,
               typename T::V value, uint8_t* buf, int32_t rowKernel, Fused&& fused, Col&& col) {
    using Rt = typename T::Rt;
    const int32_t f = fixedKernelBorder(t);
    const int rule = f & 0xF;
    const int64_t F = roundUpTo(width, 16);
    const int64_t rowPart = T::rowPart(width, height, 3);
    const int64_t colPart = T::colPart(width, height, 3);
    Rt** slots = alignUpAs<Rt*>(buf + rowPart + colPart, 32);
    Rt* ring = alignUpAs<Rt>(slots + 39, 64);
    auto R = [&](int i) { return ring + std::ptrdiff_t(i) * F; };
    const auto srcRow = [&](int y) { return byteOffset(src, std::ptrdiff_t(y) * srcStep); };
    auto filterOne = [&](int y, Rt* into) {
        slots[0] = into;
        T::row(rowKernel, srcRow(y), slots, buf, srcStep, 1, width, 1, f, value);
    };
    auto fillConstant = [&](Rt* into) {
        const Rt c = T::constant(T::taps(rowKernel), 3, value);
        for (int x = 0; x < width; ++x) into[x] = c;
    };
    const border::Axis column(height, rule, (t & ozkEdgeMemAbove) ? 1 : 0, (t & ozkEdgeMemBelow) ? 1 : 0);
    // Row above into R0.
    if (t & ozkEdgeMemAbove) {
        filterOne(-1, R(0));
    } else if (rule == 0) {
        fillConstant(R(0));
    } else {
        filterOne(column.resolve(-1).pos, R(0));
    }
    slots[2] = R(0);
    slots[3] = R(3);
    slots[4] = R(4);
    if (height >= 2)
        fused(slots + 2, height - 1);
    else
        filterOne(0, R(3));
    // Row below into slot 4.
    const bool tall = height >= 2;
    if (t & ozkEdgeMemBelow) {
        filterOne(height, tall ? R(2) : R(5));
        slots[4] = tall ? R(2) : R(5);
    } else if (rule == 0) {
        fillConstant(tall ? R(1) : R(4));
        slots[4] = tall ? R(1) : R(4);
    } else if (rule == 1) {
        slots[4] = slots[3];
    } else {
        filterOne(column.resolve(height).pos, tall ? R(2) : R(5));
        slots[4] = tall ? R(2) : R(5);
    }
    col(slots + 2, height - 1, 1);
}

}  // namespace

void filterFixedSepBorder_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width,
                              int32_t height, const float* rowTaps, int32_t rowLength, const float*, int32_t colLength,
                              int32_t t, float value, uint8_t* pBuffer, int32_t rowKernel, int32_t colKernel,
                              const float*, int32_t, int32_t) {
    const int32_t fits = fixedFitsInCache(width, height, 3);
    uint8_t* colScratch = pBuffer + fixedRowPart32f(width, height, rowLength);
    const FixedColKernel_32f ck = fixedKernelTables.col32f[colKernel];
    sepDriver<Sep32f>(pSrc, srcStep, width, height, rowTaps, rowLength, colLength, t, value, pBuffer, rowKernel,
                      [&](float** window, int first, int rows) {
                          ck(window, byteOffset(pDst, std::ptrdiff_t(first) * dstStep), dstStep / 4, width, rows,
                             colScratch, fits);
                      });
}

void filterFixedSepBorder_8u16s(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep, int32_t width,
                                int32_t height, const int16_t* rowTaps, int32_t rowLength, const int16_t*,
                                int32_t colLength, int32_t t, int32_t value, uint8_t* pBuffer, int32_t rowKernel,
                                int32_t colKernel, const uint8_t*, int32_t, int32_t) {
    const int32_t fits = fixedFitsInCache(width, height, 1);
    uint8_t* colScratch = pBuffer + fixedRowPart8u16s(width, height, rowLength);
    const FixedColKernel_16s ck = fixedKernelTables.col16s[colKernel];
    sepDriver<Sep8u>(pSrc, srcStep, width, height, rowTaps, rowLength, colLength, t, value, pBuffer, rowKernel,
                     [&](int16_t** window, int first, int rows) {
                         ck(window, byteOffset(pDst, std::ptrdiff_t(first) * dstStep), dstStep / 2, width, rows,
                            colScratch, fits);
                     });
}

void filterFixedSepBorder_8u8s(const uint8_t* pSrc, int32_t srcStep, int8_t* pDst, int32_t dstStep, int32_t width,
                               int32_t height, const int16_t* rowTaps, int32_t rowLength, const int16_t*,
                               int32_t colLength, int32_t t, int32_t value, int32_t divisor, uint8_t* pBuffer,
                               int32_t rowKernel, int32_t colKernel, const uint8_t*, int32_t, int32_t) {
    const int32_t fits = fixedFitsInCache(width, height, 1);
    uint8_t* colScratch = pBuffer + fixedRowPart8u16s(width, height, rowLength);
    const FixedColKernel_16s8s ck = fixedKernelTables.col16s8s[colKernel];
    sepDriver<Sep8u>(pSrc, srcStep, width, height, rowTaps, rowLength, colLength, t, value, pBuffer, rowKernel,
                     [&](int16_t** window, int first, int rows) {
                         ck(window, pDst + std::ptrdiff_t(first) * dstStep, dstStep, width, rows, divisor,
                            colScratch, fits);
                     });
}

void filterFixedSepBorder_8u(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, int32_t width,
                             int32_t height, const int16_t* rowTaps, int32_t rowLength, const int16_t*,
                             int32_t colLength, int32_t t, int32_t value, uint8_t* pBuffer, int32_t rowKernel,
                             int32_t colKernel, const uint8_t*, int32_t, int32_t) {
    const int32_t fits = fixedFitsInCache(width, height, 1, true);
    uint8_t* colScratch = pBuffer + fixedRowPart8u16s(width, height, rowLength);
    const FixedColKernel_16s8u ck = fixedKernelTables.col16s8u[colKernel];
    sepDriver<Sep8u>(pSrc, srcStep, width, height, rowTaps, rowLength, colLength, t, value, pBuffer, rowKernel,
                     [&](int16_t** window, int first, int rows) {
                         ck(window, pDst + std::ptrdiff_t(first) * dstStep, dstStep, width, rows, colScratch, fits);
                     });
}

void filterFixedFused3x3Border_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width,
                                   int32_t height, int32_t t, float value, uint8_t* pBuffer, int32_t rowKernel,
                                   int32_t colKernel, int32_t fusedKernel) {
    const int32_t fits = fixedFitsInCache(width, height, 3);
    const int32_t f = fixedKernelBorder(t);
    uint8_t* colScratch = pBuffer + fixedRowPart32f(width, height, 3);
    fusedPath<Sep32f>(
        pSrc, srcStep, width, height, t, value, pBuffer, rowKernel,
        [&](float** ring, int rows) {
            fixedKernelTables.fused32f[fusedKernel](pSrc, srcStep / 4, pDst, dstStep / 4, ring,
                                                    alignUpAs<float>(pBuffer, 16), 1, width, rows, f,
                                                    value, fits);
        },
        [&](float** window, int first, int rows) {
            fixedKernelTables.col32f[colKernel](window, byteOffset(pDst, std::ptrdiff_t(first) * dstStep),
                                                dstStep / 4, width, rows, colScratch, fits);
        });
}

void filterFixedFused3x3Border_8u16s(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                     int32_t width, int32_t height, int32_t t, int32_t value, uint8_t* pBuffer,
                                     int32_t rowKernel, int32_t colKernel, int32_t fusedKernel) {
    const int32_t fits = fixedFitsInCache(width, height, 1);
    const int32_t f = fixedKernelBorder(t);
    uint8_t* colScratch = pBuffer + fixedRowPart8u16s(width, height, 3);
    fusedPath<Sep8u>(
        pSrc, srcStep, width, height, t, value, pBuffer, rowKernel,
        [&](int16_t** ring, int rows) {
            fixedKernelTables.fused8u16s[fusedKernel](pSrc, srcStep, pDst, dstStep / 2, ring, pBuffer, 1, width,
                                                      rows, f, value & 0xFF, fits);
        },
        [&](int16_t** window, int first, int rows) {
            fixedKernelTables.col16s[colKernel](window, byteOffset(pDst, std::ptrdiff_t(first) * dstStep),
                                                dstStep / 2, width, rows, colScratch, fits);
        });
}

}  // namespace ozk
