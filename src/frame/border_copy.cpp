// Replicated and constant borders around whole planes.
#include "frame/border_copy.h"

#include <immintrin.h>

#include <cstring>

#include "frame/plane.h"
#include "frame/simd.h"

namespace ozk {

namespace {

// Entries fill this by position as {srcW, srcH, dstW, dstH, top, left}; all six are int32_t, so a
// swapped pair still compiles. Sizes and offsets are in pixels. right() is non-negative only for a
// geometry that badGeometry accepts: dstW 10, left 2 and srcW 5 leave 3.
struct Geometry {
    int32_t srcW, srcH, dstW, dstH, top, left;
    int32_t right() const { return dstW - left - srcW; }
};

// Sizes below 1, negative borders, or a destination that cannot hold the image at (top, left);
// the sums are formed in 64 bits.
OZK_INLINE bool badGeometry(const Geometry& g) {
    // In 32 bits a srcW of 2147483647 plus a left of 1 would wrap negative and pass; in 64 bits it
    // exceeds every dstW. Passing also proves that left + srcW fits 32 bits, which the row code
    // relies on when it adds them as int32_t.
    return g.srcW < 1 || g.srcH < 1 || g.dstW < 1 || g.dstH < 1 || g.top < 0 || g.left < 0 ||
           int64_t(g.dstW) < int64_t(g.srcW) + g.left || int64_t(g.dstH) < int64_t(g.srcH) + g.top;
}

// Both factors are widened before the product, so 200000000 pixels of 16 bytes give 3200000000
// rather than an overflow. count must not be negative, as the conversion would make it huge.
OZK_INLINE std::size_t pixelsBytes(int32_t count, int P) { return std::size_t(count) * std::size_t(P); }

// count copies of one P-byte pixel.
template <int P>
OZK_INLINE void repeatPixel(uint8_t* d, const uint8_t* px, int32_t count) {
    if constexpr (P == 1) {
        // A zero or negative count takes the loop and writes nothing, so it never reaches memset
        // as a huge unsigned length.
        if (count >= 16)
            std::memset(d, *px, std::size_t(count));
        else
            for (int32_t k = 0; k < count; ++k) d[k] = *px;
    } else {
        // The pixel is held in a local, so the run never rereads px, which in the in-place form
        // lies in the same buffer as d. memcpy also avoids any alignment demand on d.
        uint8_t v[P];
        std::memcpy(v, px, P);
        for (int32_t k = 0; k < count; ++k) std::memcpy(d + std::size_t(k) * P, v, P);
    }
}

// One destination row: left copies of the source row's first pixel, the row, and the right
// border of copies of its last pixel. d is the row's first (left-border) pixel.
template <int P>
OZK_INLINE void replicateRow(const uint8_t* s, uint8_t* d, const Geometry& g) {
    // With P 3, left 2, srcW 4 and dstW 8, the left run fills bytes 0 to 5, the image bytes 6 to
    // 17, and the right run bytes 18 to 23 from the source pixel at byte 9.
    repeatPixel<P>(d, s, g.left);
    // false selects ordinary stores, which need no fence after each row.
    copyRunKernel_8u(s, d + pixelsBytes(g.left, P), pixelsBytes(g.srcW, P), false);
    repeatPixel<P>(d + pixelsBytes(g.left + g.srcW, P), s + pixelsBytes(g.srcW - 1, P), g.right());
}

// The copy form, row by row from the top: each destination row is built from the nearest source
// row.
template <int P>
void extendCopy(const uint8_t* s, int32_t srcStep, uint8_t* d, int32_t dstStep, const Geometry& g) {
    for (int32_t y = 0; y < g.dstH; ++y) {
        int32_t sy = y - g.top;
        // Clamping picks the nearest row: with top 2, srcH 3 and dstH 7, destination rows 0 to 6
        // read source rows 0, 0, 0, 1, 2, 2, 2.
        sy = sy < 0 ? 0 : sy >= g.srcH ? g.srcH - 1 : sy;
        replicateRow<P>(imageRow(s, srcStep, sy), imageRow(d, dstStep, y), g);
    }
}

// The in-place form: the image rows get their left and right borders, then the completed first
// and last rows are copied into the rows above and below (moves: a step below the buffer's row
// length makes the rows overlap).
template <int P>
void extendInPlace(uint8_t* img, int32_t step, const Geometry& g) {
    // img points at the first image pixel, so going back leftBytes from any image row gives the
    // start of that buffer row.
    const std::size_t leftBytes = pixelsBytes(g.left, P);
    const std::size_t rowBytes = pixelsBytes(g.dstW, P);
    // The side borders have to be finished before the vertical copies below, because those copy
    // whole rows of dstW pixels and get their corner pixels from them. The image pixels themselves
    // stay where they are.
    for (int32_t y = 0; y < g.srcH; ++y) {
        uint8_t* r = imageRow(img, step, y);
        repeatPixel<P>(r - leftBytes, r, g.left);
        repeatPixel<P>(r + pixelsBytes(g.srcW, P), r + pixelsBytes(g.srcW - 1, P), g.right());
    }
    const uint8_t* first = imageRow(img, step, 0) - leftBytes;
    // Row -y lies y steps above the image's first row. With top 0 the loop does not run.
    for (int32_t y = 1; y <= g.top; ++y) std::memmove(imageRow(img, step, -int64_t(y)) - leftBytes, first, rowBytes);
    const uint8_t* last = imageRow(img, step, g.srcH - 1) - leftBytes;
    // y counts from the image's first row, so the buffer's last row is dstH - top - 1. With srcH
    // 3, dstH 7 and top 2, rows 3 and 4 are written.
    for (int32_t y = g.srcH; y < g.dstH - g.top; ++y) std::memmove(imageRow(img, step, y) - leftBytes, last, rowBytes);
}

// P is the size of a whole pixel in bytes and is independent of T, which only types the pointer:
// three int32_t channels use P 12. Steps are in bytes, since rows are addressed through uint8_t
// pointers.
template <int P, class T>
OzkResult inPlaceEntry(T* pImg, int32_t step, const Geometry& g) {
    if (pImg == nullptr) return ozkResultNullPointer;
    if (step < 1) return ozkResultBadStep;
    if (badGeometry(g)) return ozkResultBadSize;
    extendInPlace<P>(reinterpret_cast<uint8_t*>(pImg), step, g);
    return ozkResultNoError;
}

template <int P, class T>
OzkResult copyEntry(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, const Geometry& g) {
    // This test comes before the null test, yet two null pointers still give ozkResultNullPointer,
    // from inPlaceEntry. On this path pDst is taken as the first image pixel, with the border
    // lying before it, and not as the top-left pixel of the buffer.
    if (pSrc == pDst) return inPlaceEntry<P>(pDst, dstStep, g);
    if (pSrc == nullptr || pDst == nullptr) return ozkResultNullPointer;
    if (srcStep < 1 || dstStep < 1) return ozkResultBadStep;
    if (badGeometry(g)) return ozkResultBadSize;
    extendCopy<P>(reinterpret_cast<const uint8_t*>(pSrc), srcStep, reinterpret_cast<uint8_t*>(pDst), dstStep, g);
    return ozkResultNoError;
}

// ---- Constant border ------------------------------------------------------------------------

// The row fills of the constant border, from the 16-byte (8-bit) or 32-byte (16- and 32-bit)
// pattern.
template <class T>
OZK_INLINE void fillElems(const uint8_t* pattern, uint8_t* d, std::size_t count) {
    // Empty side runs are ordinary (left 0, or an image that reaches the right edge), and the
    // kernels are not called for them.
    if (count == 0) return;
    // The kernels take a length in bytes while count is in elements: 10 elements of 16 bits become
    // 20 bytes.
    if constexpr (sizeof(T) == 1)
        setRowKernel_8u(pattern, d, count, false);
    else if constexpr (sizeof(T) == 2)
        setRowKernel_16u(pattern, d, count * 2, false);
    else
        setRowKernel_32s(pattern, d, count * 4, false);
}

// The rows of a constant-border copy of P-byte pixels; fill(row, count) writes count border
// pixels.
template <int P, class Fill>
OZK_INLINE void constBorderRows(const uint8_t* s, int32_t srcStep, uint8_t* d, int32_t dstStep, const Geometry& g,
                                Fill fill) {
    for (int32_t y = 0; y < g.dstH; ++y) {
        uint8_t* r = imageRow(d, dstStep, y);
        const int32_t sy = y - g.top;
        // Rows above and below the image have no source row, so they are one fill of the full
        // width. In the other rows the left run, right run and image are disjoint and together
        // cover dstW pixels.
        if (sy < 0 || sy >= g.srcH) {
            fill(r, std::size_t(g.dstW));
            continue;
        }
        fill(r, std::size_t(g.left));
        fill(r + pixelsBytes(g.left + g.srcW, P), std::size_t(g.right()));
        copyRow_8u(imageRow(s, srcStep, sy), r + pixelsBytes(g.left, P), pixelsBytes(g.srcW, P));
    }
}

template <class T>
void constBorder(const T* src, int32_t srcStep, T* dst, int32_t dstStep, const Geometry& g, int32_t value) {
    // The array is 32 bytes for every T: 32, 16 or 8 elements.
    alignas(16) T pattern[32 / sizeof(T)];
    // The cast keeps the low bits, so for uint8_t a value of 300 fills with 44 and -1 fills with
    // 255.
    for (T& e : pattern) e = T(value);
    const uint8_t* pat = reinterpret_cast<const uint8_t*>(pattern);
    // The pixel size is sizeof(T), so this serves single-channel images only. The lambda borrows
    // pat, which outlives the call.
    constBorderRows<int(sizeof(T))>(reinterpret_cast<const uint8_t*>(src), srcStep, reinterpret_cast<uint8_t*>(dst),
                                    dstStep, g, [&](uint8_t* r, std::size_t n) { fillElems<T>(pat, r, n); });
}

// Three-channel bytes: the 48-byte period of the three values, then its first 16 bytes again.
void constBorder8uC3(const uint8_t* src, int32_t srcStep, uint8_t* dst, int32_t dstStep, const Geometry& g,
                     const uint8_t* value) {
    alignas(16) uint8_t pattern[64];
    // 48 is the smallest length that both 16 and 3 divide. The 16-byte blocks at 0, 16 and 32
    // start on channels 0, 1 and 2, and the block at 48 starts on channel 0 again.
    for (int i = 0; i < 64; ++i) pattern[i] = value[(i % 48) % 3];
    constBorderRows<3>(src, srcStep, dst, dstStep, g, [&](uint8_t* r, std::size_t n) {
        // n counts pixels and the kernel takes bytes, so 5 pixels are 15 bytes. Each run begins at
        // a pixel boundary, which is why starting at pattern byte 0 keeps the channels in order.
        if (n != 0) setRowKernel_8u_C3(pattern, r, 3 * n, false);
    });
}

template <class T>
OzkResult constEntry(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, const Geometry& g, int32_t value) {
    if (pSrc == nullptr || pDst == nullptr) return ozkResultNullPointer;
    if (srcStep < 1 || dstStep < 1) return ozkResultBadStep;
    // This must precede the fill: constBorderRows converts right() to size_t, where a negative
    // border would become an enormous count.
    if (badGeometry(g)) return ozkResultBadSize;
    constBorder<T>(pSrc, srcStep, pDst, dstStep, g, value);
    return ozkResultNoError;
}

}  // namespace

void copyRunKernel_8u(const uint8_t* pSrc, uint8_t* pDst, std::size_t byteCount, bool nonTemporal) {
    if (!nonTemporal) {
        copyRow_8u(pSrc, pDst, byteCount);
        return;
    }
    streamRow_8u(pSrc, pDst, byteCount);
    // Non-temporal stores are weakly ordered; the fence completes them before any later store,
    // such as a flag telling another thread that the data is ready. A caller streaming many runs
    // pays for one fence per run.
    simd::fence();
}

// The caller must already have ensured what badGeometry tests. Equal pointers are not redirected
// to the in-place form here, unlike in copyEntry.
void copyExtendBorderKernel_8u_C1(const uint8_t* pSrc, int32_t srcStep, int32_t srcW, int32_t srcH, uint8_t* pDst,
                                  int32_t dstStep, int32_t dstW, int32_t dstH, int32_t top, int32_t left) {
    extendCopy<1>(pSrc, srcStep, pDst, dstStep, {srcW, srcH, dstW, dstH, top, left});
}

void copyConstBorderKernel_8u_C1(const uint8_t* pSrc, int32_t srcStep, int32_t srcW, int32_t srcH, uint8_t* pDst,
                                 int32_t dstStep, int32_t dstW, int32_t dstH, int32_t top, int32_t left,
                                 int32_t value) {
    constBorder<uint8_t>(pSrc, srcStep, pDst, dstStep, {srcW, srcH, dstW, dstH, top, left}, value);
}

// The three bytes at pValue are read into the pattern before the first destination row is written.
void copyConstBorderKernel_8u_C3(const uint8_t* pSrc, int32_t srcStep, int32_t srcW, int32_t srcH, uint8_t* pDst,
                                 int32_t dstStep, int32_t dstW, int32_t dstH, int32_t top, int32_t left,
                                 const uint8_t* pValue) {
    constBorder8uC3(pSrc, srcStep, pDst, dstStep, {srcW, srcH, dstW, dstH, top, left}, pValue);
}

void copyConstBorderKernel_32s_C1(const int32_t* pSrc, int32_t srcStep, int32_t srcW, int32_t srcH, int32_t* pDst,
                                  int32_t dstStep, int32_t dstW, int32_t dstH, int32_t top, int32_t left,
                                  const int32_t* pValue) {
    // The pattern is read once, before any pixel is written, and pValue must not be null.
    constBorder<int32_t>(pSrc, srcStep, pDst, dstStep, {srcW, srcH, dstW, dstH, top, left}, *pValue);
}

// P is given in bytes, so the three-channel 32-bit entry passes 12 and the four-channel one 16.
#define OZK_COPY_EXTEND_BORDER(name, T, P)                                                                \
    OzkResult name(const T* pSrc, int32_t srcStep, int32_t srcW, int32_t srcH, T* pDst, int32_t dstStep, \
                   int32_t dstW, int32_t dstH, int32_t top, int32_t left) {                              \
        return copyEntry<P>(pSrc, srcStep, pDst, dstStep, {srcW, srcH, dstW, dstH, top, left});           \
    }
OZK_COPY_EXTEND_BORDER(copyExtendBorder_8u_C1, uint8_t, 1)
OZK_COPY_EXTEND_BORDER(copyExtendBorder_8u_C3, uint8_t, 3)
OZK_COPY_EXTEND_BORDER(copyExtendBorder_8u_C4, uint8_t, 4)
OZK_COPY_EXTEND_BORDER(copyExtendBorder_16s_C1, int16_t, 2)
OZK_COPY_EXTEND_BORDER(copyExtendBorder_32s_C1, int32_t, 4)
OZK_COPY_EXTEND_BORDER(copyExtendBorder_32s_C3, int32_t, 12)
OZK_COPY_EXTEND_BORDER(copyExtendBorder_32s_C4, int32_t, 16)
#undef OZK_COPY_EXTEND_BORDER

// The unsigned 16-bit and float entries are the signed 16-bit and 32-bit ones.
OzkResult copyExtendBorder_16u_C1(const uint16_t* s, int32_t ss, int32_t sw, int32_t sh, uint16_t* d, int32_t ds,
                                  int32_t dw, int32_t dh, int32_t top, int32_t left) {
    // Pixels are only moved, never computed with, so the signedness of the type has no effect on
    // the result.
    return copyExtendBorder_16s_C1(reinterpret_cast<const int16_t*>(s), ss, sw, sh, reinterpret_cast<int16_t*>(d), ds,
                                   dw, dh, top, left);
}
// No float arithmetic takes place, so NaN payloads and negative zeros arrive bit for bit.
#define OZK_FORWARD_32F(name, target)                                                                     \
    OzkResult name(const float* s, int32_t ss, int32_t sw, int32_t sh, float* d, int32_t ds, int32_t dw,  \
                   int32_t dh, int32_t top, int32_t left) {                                               \
        return target(reinterpret_cast<const int32_t*>(s), ss, sw, sh, reinterpret_cast<int32_t*>(d), ds, dw, dh, \
                      top, left);                                                                         \
    }
OZK_FORWARD_32F(copyExtendBorder_32f_C1, copyExtendBorder_32s_C1)
OZK_FORWARD_32F(copyExtendBorder_32f_C3, copyExtendBorder_32s_C3)
OZK_FORWARD_32F(copyExtendBorder_32f_C4, copyExtendBorder_32s_C4)
#undef OZK_FORWARD_32F

#define OZK_EXTEND_BORDER_IN_PLACE(name, T, P)                                                             \
    OzkResult name(T* pImg, int32_t step, int32_t srcW, int32_t srcH, int32_t dstW, int32_t dstH, int32_t top, \
                   int32_t left) {                                                                          \
        return inPlaceEntry<P>(pImg, step, {srcW, srcH, dstW, dstH, top, left});                           \
    }
OZK_EXTEND_BORDER_IN_PLACE(extendBorderInPlace_8u_C1, uint8_t, 1)
OZK_EXTEND_BORDER_IN_PLACE(extendBorderInPlace_8u_C3, uint8_t, 3)
OZK_EXTEND_BORDER_IN_PLACE(extendBorderInPlace_8u_C4, uint8_t, 4)
OZK_EXTEND_BORDER_IN_PLACE(extendBorderInPlace_16s_C1, int16_t, 2)
OZK_EXTEND_BORDER_IN_PLACE(extendBorderInPlace_32s_C1, int32_t, 4)
OZK_EXTEND_BORDER_IN_PLACE(extendBorderInPlace_32s_C3, int32_t, 12)
OZK_EXTEND_BORDER_IN_PLACE(extendBorderInPlace_32s_C4, int32_t, 16)
#undef OZK_EXTEND_BORDER_IN_PLACE

OzkResult copyConstBorder_8u_C1(const uint8_t* pSrc, int32_t srcStep, int32_t srcW, int32_t srcH, uint8_t* pDst,
                                int32_t dstStep, int32_t dstW, int32_t dstH, int32_t top, int32_t left,
                                int32_t value) {
    return constEntry<uint8_t>(pSrc, srcStep, pDst, dstStep, {srcW, srcH, dstW, dstH, top, left}, value);
}

// Does the complete 16-bit operation, argument checks included; copyConstBorder_16u_C1 passes its
// arguments on unchanged, so both return the same codes. A value of 70000 fills with 4464, its low
// 16 bits.
OzkResult copyConstBorderBody_16u_C1(const uint16_t* pSrc, int32_t srcStep, int32_t srcW, int32_t srcH,
                                     uint16_t* pDst, int32_t dstStep, int32_t dstW, int32_t dstH, int32_t top,
                                     int32_t left, int32_t value) {
    return constEntry<uint16_t>(pSrc, srcStep, pDst, dstStep, {srcW, srcH, dstW, dstH, top, left}, value);
}

OzkResult copyConstBorder_16u_C1(const uint16_t* pSrc, int32_t srcStep, int32_t srcW, int32_t srcH, uint16_t* pDst,
                                 int32_t dstStep, int32_t dstW, int32_t dstH, int32_t top, int32_t left,
                                 int32_t value) {
    return copyConstBorderBody_16u_C1(pSrc, srcStep, srcW, srcH, pDst, dstStep, dstW, dstH, top, left, value);
}

OzkResult copyConstBorderBody_32s_C1(const int32_t* pSrc, int32_t srcStep, int32_t srcW, int32_t srcH,
                                     int32_t* pDst, int32_t dstStep, int32_t dstW, int32_t dstH, int32_t top,
                                     int32_t left, int32_t value) {
    // At this width the cast of value changes nothing, so a float border is given as its bits:
    // 0x3F800000 for 1.0f.
    return constEntry<int32_t>(pSrc, srcStep, pDst, dstStep, {srcW, srcH, dstW, dstH, top, left}, value);
}

OzkResult copyConstBorder_32s_C1(const int32_t* pSrc, int32_t srcStep, int32_t srcW, int32_t srcH, int32_t* pDst,
                                 int32_t dstStep, int32_t dstW, int32_t dstH, int32_t top, int32_t left,
                                 int32_t value) {
    // The checks run once, in the called function.
    return copyConstBorderBody_32s_C1(pSrc, srcStep, srcW, srcH, pDst, dstStep, dstW, dstH, top, left, value);
}

}  // namespace ozk
