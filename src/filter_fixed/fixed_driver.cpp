// The one driver of the fixed-kernel filters, for every element-type variant. In strips it filters
// the source rows into a ring of rows in the caller's buffer, 16 output rows per strip, and runs
// the column kernel over the ring; in the one-pass 3x3 form the fused kernel filters the interior
// over a ring of three rows. Either way the rows above and below the ROI are made first and last,
// so the column and fused kernels never see a border.
#include <cstddef>

#include "filter_fixed/fixed_frame.h"
#include "frame/border.h"
#include "frame/saturate.h"

namespace ozk {
namespace {

// Holds one call's arguments and what is derived from them, so the helpers serve all variants; Var
// settles element types, step units and the divisor at compile time. strips() or onePass() must
// set header_ before filterOne runs.
template <class D>
class Driver {
    using Var = FixedVariant<D>;
    using S = typename Var::S;
    using Rt = typename Var::Rt;
    using V = typename Var::V;

public:
    Driver(const S* src, int32_t srcStep, D* dst, int32_t dstStep, int32_t width, int32_t height, int32_t t, V value,
           int32_t divisor, uint8_t* buf, const FixedPass<D>& pass)
        : src_(src), srcStep_(srcStep), dst_(dst), dstStep_(dstStep), width_(width), height_(height), t_(t),
          f_(fixedKernelBorder(t)), value_(value), divisor_(divisor), buf_(buf), pass_(pass),
          fits_(fixedFitsInCache(width, height, Var::fitShift, Var::fitsOrEqual)),
          rowPart_(Var::rowPart(width, height, pass.rowLength)) {}

    void strips();
    void onePass();

private:
    // The low four bits select the rule: 0 is the constant mode, 1 repeats the edge row, and the
    // rest find their row through border::Axis.
    int rule() const { return f_ & 0xF; }
    // y may be negative or reach past height_ when the caller has memory there. Widening before
    // the product matters for large images: row 40000 at a step of 65536 is 2621440000 bytes in,
    // past 32 bits.
    const S* srcRow(int y) const { return byteOffset(src_, std::ptrdiff_t(y) * srcStep_); }
    // Source rows y .. y + count - 1 into rows[0 .. count - 1].
    OZK_INLINE void rowKernel(int y, Rt* const* rows, int count) const {
        // The float kernel counts its step in elements, hence the division by 4. An 8-bit border
        // value is cut to its low byte, so 300 would arrive as 44.
        if constexpr (Var::k32f)
            pass_.row(srcRow(y), rows, buf_, srcStep_ / 4, pass_.rowLength / 2, width_, count, f_, value_);
        else
            pass_.row(srcRow(y), rows, buf_, srcStep_, pass_.rowLength / 2, width_, count, f_, value_ & 0xFF);
    }
    // Destination rows first .. first + rows - 1 from window entries 0 .. rows + k - 2.
    OZK_INLINE void colKernel(Rt** window, int first, int rows) const {
        // first counts output rows, and window[0] must be the filtered row k / 2 above it; 16
        // output rows of a three-tap column take 18 entries.
        D* d = byteOffset(dst_, std::ptrdiff_t(first) * dstStep_);
        // The column scratch starts behind the row stage's part of the buffer, so it does not
        // overlay ring rows still in the window.
        uint8_t* scratch = buf_ + rowPart_;
        if constexpr (Var::hasDivisor)
            pass_.col(window, d, dstStep_, width_, rows, divisor_, scratch, fits_);
        else
            pass_.col(window, d, dstStep_ / Var::dstElem, width_, rows, scratch, fits_);
    }
    // One row by the one-entry list in header slot 0.
    void filterOne(int y, Rt* into) const {
        // Slot 0 is free for this, since the windows start at entry n - a in strips and at 2 in
        // onePass.
        header_[0] = into;
        rowKernel(y, header_, 1);
    }
    // A row of the constant border mode: the border value times the sum of the row taps.
    void fillConstant(Rt* into) const {
        // All source pixels of such a row are equal, so one product replaces a kernel run: taps
        // summing to 16 give 4080 for the value 255, and taps summing to 0 give zeros.
        Rt c;
        if constexpr (Var::k32f) {
            float sum = 0.0f;
            for (int i = 0; i < pass_.rowLength; ++i) sum = sum + pass_.taps[i];
            c = value_ * sum;
        } else {
            int32_t sum = 0;
            for (int i = 0; i < pass_.rowLength; ++i) sum += pass_.taps[i];
            // Clamped, not wrapped: a tap sum of 129 with the value 255 is 32895 and is stored as
            // 32767.
            c = saturate<int16_t>(sum * (value_ & 0xFF));
        }
        for (int x = 0; x < width_; ++x) into[x] = c;
    }
    // Rows outside the ROI by the border rule, with the memory flags of both sides (a mirrored
    // row may land in the other side's memory).
    border::Axis columnAxis(int a) const {
        return border::Axis(height_, rule(), (t_ & ozkEdgeMemAbove) ? a : 0, (t_ & ozkEdgeMemBelow) ? a : 0);
    }

    const S* src_;
    int32_t srcStep_;
    D* dst_;
    int32_t dstStep_;
    int32_t width_, height_, t_, f_;
    V value_;
    int32_t divisor_;
    uint8_t* buf_;
    // Only a reference, so the pass must outlive the driver; the braced temporaries of the
    // functions below live until their call ends.
    const FixedPass<D>& pass_;
    int32_t fits_;
    int64_t rowPart_;
    Rt** header_ = nullptr;  // of the layout the path lays out
};

// Output lags input by a rows, because an output row needs the a rows below it. With three column
// taps and height 40 the strips read 17, 16 and 7 rows and write 16, 16 and 7; the closing call
// writes the last one.
template <class D>
void Driver<D>::strips() {
    const int n = pass_.colLength;
    const int a = n / 2;
    const int height = height_;
    const FixedBufferLayout<Rt> layout =
        fixedSepBufferLayout<D>(buf_, width_, height_, pass_.rowLength, n, pass_.twoPlanes);
    header_ = layout.header;
    Rt** entries = header_;
    auto ringRow = [&](int i) { return layout.row(i); };
    // The list names the n + 15 ring rows twice, so a window crossing the end of the ring is still
    // a run of consecutive entries. With n = 3, entries 3 .. 20 name rows 3 .. 20 and entries 21
    // .. 38 name them again. Rows 0 .. n - 1 stay outside the ring for the border rows.
    for (int k = 0; k < 2 * n + 30; ++k) entries[n + k] = ringRow(n + k % (n + 15));
    const border::Axis column = columnAxis(a);
    const int r = rule();

    // Rows above: entries n-a .. n-1, the topmost first.
    if (t_ & ozkEdgeMemAbove) {
        for (int j = 0; j < a; ++j) entries[n - a + j] = ringRow(j);
        rowKernel(-a, entries + (n - a), a);
    } else if (r == 0) {
        fillConstant(ringRow(0));
        for (int j = 0; j < a; ++j) entries[n - a + j] = ringRow(0);
    } else if (r == 1) {
        // Ring row n will receive source row 0. It is not filled yet, but the first strip filters
        // into it before the column kernel runs.
        for (int j = 0; j < a; ++j) entries[n - a + j] = ringRow(n);
    } else {
        for (int j = 0; j < a; ++j) {
            filterOne(column.resolve(-1 - j).pos, ringRow(a - 1 - j));
            entries[n - 1 - j] = ringRow(a - 1 - j);
        }
    }

    // Strips of 16 output rows.
    int rp = n, cp = n - a, remaining = height, y = 0, emitted = 0;
    // rp is the entry for the next source row, cp the top entry of the next window.
    bool first = true;
    while (remaining > 0) {
        int rowsIn = first ? 16 + a : 16;
        int rowsOut = 16;
        if (rowsIn > remaining) {
            // In a short first strip this is remaining - a, later just remaining: height 10 with a
            // = 1 gives 9. A height of a or less gives 0, and the closing call writes all rows.
            rowsOut = 16 + remaining - rowsIn;
            if (rowsOut < 0) rowsOut = 0;
            rowsIn = remaining;
        }
        first = false;
        // Must precede the column call, whose window ends with these rows. The ring is just large
        // enough: n - 1 rows kept from before plus 16 new ones.
        rowKernel(y, entries + rp, rowsIn);
        colKernel(entries + cp, emitted, rowsOut);
        y += rowsIn;
        emitted += rowsOut;
        rp += rowsIn;
        cp += rowsOut;
        // One lap back names the same ring row: with n = 3, rp goes 3, 20, 36 and then back to 18.
        // After a full strip cp never drops below n, so the rows above stay out of later windows.
        if (rp >= 2 * n + 15) rp -= n + 15;
        if (cp >= 2 * n + 15) cp -= n + 15;
        remaining -= rowsIn;
    }

    // Rows below: the a entries after the last ROI row's entry of the window.
    const int e = height - emitted;
    // e is the smaller of a and height. With n = 3 and height 10, cp is 11 and e is 1, so below is
    // 13, just after entry 12 of source row 9.
    const int below = cp + a + e;
    if (t_ & ozkEdgeMemBelow) {
        // Ring rows a + 1 and up are used because a low ROI's last window may still hold the rows
        // above in rows 0 .. a - 1.
        for (int j = 0; j < a; ++j) entries[below + j] = ringRow(a + 1 + j);
        rowKernel(height, entries + below, a);
    } else if (r == 0) {
        fillConstant(ringRow(a));
        for (int j = 0; j < a; ++j) entries[below + j] = ringRow(a);
    } else if (r == 1) {
        for (int j = 0; j < a; ++j) entries[below + j] = entries[below - 1];
    } else {
        for (int j = 0; j < a; ++j) {
            // This reads the source after output rows were written, which is why these rules rule
            // out in-place work.
            filterOne(column.resolve(height + j).pos, ringRow(a + 1 + j));
            entries[below + j] = ringRow(a + 1 + j);
        }
    }
    colKernel(entries + cp, emitted, e);
}

// The fused kernel makes all output rows but the last, whose window still lacks the row below; the
// plain column kernel makes that one. For a variant without hasFused the body is empty, so its
// pass must leave fused null.
template <class D>
void Driver<D>::onePass() {
    if constexpr (Var::hasFused) {
        const int height = height_;
        const FixedBufferLayout<Rt> layout = fixedFusedBufferLayout<D>(buf_, width_, height_);
        header_ = layout.header;
        Rt** slots = header_;
        auto R = [&](int i) { return layout.row(i); };
        const border::Axis column = columnAxis(1);
        const int r = rule();
        // Row above into R0.
        if (t_ & ozkEdgeMemAbove) {
            filterOne(-1, R(0));
        } else if (r == 0) {
            fillConstant(R(0));
        } else {
            // Rule 1 comes here too, unlike in strips, so the three slots start on three distinct
            // rows.
            filterOne(column.resolve(-1).pos, R(0));
        }
        slots[2] = R(0);
        slots[3] = R(3);
        slots[4] = R(4);
        if (height >= 2) {
            if constexpr (Var::k32f)
                pass_.fused(src_, srcStep_ / 4, dst_, dstStep_ / 4, slots + 2, alignUpAs<float>(buf_, 16), 1, width_,
                            height - 1, f_, value_, fits_);
            else
                pass_.fused(src_, srcStep_, dst_, dstStep_ / 2, slots + 2, buf_, 1, width_, height - 1, f_,
                            value_ & 0xFF, fits_);
        } else {
            // A one-row ROI has no interior; its only row goes straight into slot 3.
            filterOne(0, R(3));
        }
        // Row below into slot 4.
        const bool tall = height >= 2;
        if (t_ & ozkEdgeMemBelow) {
            // The target must not be a row the window still uses. After the fused kernel, slots 2
            // and 3 may name R(0), R(3) or R(4); with one row only R(0) and R(3) are taken.
            filterOne(height, tall ? R(2) : R(5));
            slots[4] = tall ? R(2) : R(5);
        } else if (r == 0) {
            fillConstant(tall ? R(1) : R(4));
            slots[4] = tall ? R(1) : R(4);
        } else if (r == 1) {
            slots[4] = slots[3];
        } else {
            filterOne(column.resolve(height).pos, tall ? R(2) : R(5));
            slots[4] = tall ? R(2) : R(5);
        }
        // Needs slots 2 and 3 to name source rows height - 2 and height - 1 here, so the fused
        // kernel has to leave them in that order. With height 1, slot 2 is the row above.
        colKernel(slots + 2, height - 1, 1);
    }
}

}  // namespace

template <class D>
void fixedDriver(const typename FixedVariant<D>::S* pSrc, int32_t srcStep, D* pDst, int32_t dstStep, int32_t width,
                 int32_t height, int32_t t, typename FixedVariant<D>::V value, int32_t divisor, uint8_t* pBuffer,
                 const FixedPass<D>& pass) {
    Driver<D> driver(pSrc, srcStep, pDst, dstStep, width, height, t, value, divisor, pBuffer, pass);
    if (pass.fused != nullptr)
        driver.onePass();
    else
        driver.strips();
}
// The template body is visible in this file alone, so callers elsewhere link to these four
// instantiations; another destination type needs its own line.
template void fixedDriver<float>(const float*, int32_t, float*, int32_t, int32_t, int32_t, int32_t, float, int32_t,
                                 uint8_t*, const FixedPass<float>&);
template void fixedDriver<int16_t>(const uint8_t*, int32_t, int16_t*, int32_t, int32_t, int32_t, int32_t, int32_t,
                                   int32_t, uint8_t*, const FixedPass<int16_t>&);
template void fixedDriver<int8_t>(const uint8_t*, int32_t, int8_t*, int32_t, int32_t, int32_t, int32_t, int32_t,
                                  int32_t, uint8_t*, const FixedPass<int8_t>&);
template void fixedDriver<uint8_t>(const uint8_t*, int32_t, uint8_t*, int32_t, int32_t, int32_t, int32_t, int32_t,
                                   int32_t, uint8_t*, const FixedPass<uint8_t>&);

// The driver under its variant names.
void filterFixedSepBorder_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width,
                              int32_t height, const float* rowTaps, int32_t rowLength, const float*, int32_t colLength,
                              int32_t t, float value, uint8_t* pBuffer, int32_t rowKernel, int32_t colKernel,
                              const float*, int32_t, int32_t) {
    // The unnamed parameters are ignored. Comparing with kRowLaplace3 sets the two-plane flag that
    // the buffer layout depends on.
    fixedDriver<float>(pSrc, srcStep, pDst, dstStep, width, height, t, value, 1, pBuffer,
                       {fixedKernelTables.row32f[rowKernel], rowTaps, rowLength, rowKernel == kRowLaplace3,
                        fixedKernelTables.col32f[colKernel], colLength});
}
void filterFixedSepBorder_8u16s(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep, int32_t width,
                                int32_t height, const int16_t* rowTaps, int32_t rowLength, const int16_t*,
                                int32_t colLength, int32_t t, int32_t value, uint8_t* pBuffer, int32_t rowKernel,
                                int32_t colKernel, const uint8_t*, int32_t, int32_t) {
    fixedDriver<int16_t>(pSrc, srcStep, pDst, dstStep, width, height, t, value, 1, pBuffer,
                         {fixedKernelTables.row8u16s[rowKernel], rowTaps, rowLength, rowKernel == kRowLaplace3,
                          fixedKernelTables.col16s[colKernel], colLength});
}
void filterFixedSepBorder_8u8s(const uint8_t* pSrc, int32_t srcStep, int8_t* pDst, int32_t dstStep, int32_t width,
                               int32_t height, const int16_t* rowTaps, int32_t rowLength, const int16_t*,
                               int32_t colLength, int32_t t, int32_t value, int32_t divisor, uint8_t* pBuffer,
                               int32_t rowKernel, int32_t colKernel, const uint8_t*, int32_t, int32_t) {
    // All 8-bit variants share the row8u16s kernels and differ in the column table; this one also
    // hands on the divisor.
    fixedDriver<int8_t>(pSrc, srcStep, pDst, dstStep, width, height, t, value, divisor, pBuffer,
                        {fixedKernelTables.row8u16s[rowKernel], rowTaps, rowLength, rowKernel == kRowLaplace3,
                         fixedKernelTables.col16s8s[colKernel], colLength});
}
void filterFixedSepBorder_8u(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, int32_t width,
                             int32_t height, const int16_t* rowTaps, int32_t rowLength, const int16_t*,
                             int32_t colLength, int32_t t, int32_t value, uint8_t* pBuffer, int32_t rowKernel,
                             int32_t colKernel, const uint8_t*, int32_t, int32_t) {
    fixedDriver<uint8_t>(pSrc, srcStep, pDst, dstStep, width, height, t, value, 1, pBuffer,
                         {fixedKernelTables.row8u16s[rowKernel], rowTaps, rowLength, rowKernel == kRowLaplace3,
                          fixedKernelTables.col16s8u[colKernel], colLength});
}
void filterFixedFused3x3Border_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width,
                                   int32_t height, int32_t t, float value, uint8_t* pBuffer, int32_t rowKernel,
                                   int32_t colKernel, int32_t fusedKernel) {
    // The row and column kernels must belong to the same filter as the fused one, since they make
    // the border rows and the last output row. The taps are needed for the constant border row.
    fixedDriver<float>(pSrc, srcStep, pDst, dstStep, width, height, t, value, 1, pBuffer,
                       {fixedKernelTables.row32f[rowKernel], fixedTapVectors.row32f[rowKernel], 3, false,
                        fixedKernelTables.col32f[colKernel], 3, fixedKernelTables.fused32f[fusedKernel]});
}
void filterFixedFused3x3Border_8u16s(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                     int32_t width, int32_t height, int32_t t, int32_t value, uint8_t* pBuffer,
                                     int32_t rowKernel, int32_t colKernel, int32_t fusedKernel) {
    fixedDriver<int16_t>(pSrc, srcStep, pDst, dstStep, width, height, t, value, 1, pBuffer,
                         {fixedKernelTables.row8u16s[rowKernel], fixedTapVectors.row16s[rowKernel], 3, false,
                          fixedKernelTables.col16s[colKernel], 3, fixedKernelTables.fused8u16s[fusedKernel]});
}

}  // namespace ozk
