// The 3x3 Laplacian of wide 32f images in one pass. Per source row the pair sums
// S(x) = p(x + 1) + p(x - 1) are the first plane of the Laplace3 row kernel, and each output is the
// Laplace3 column form 2 (S(y - 1) + S(y + 1)) - 8 p(y): the same operations on the same operands
// as the row kernel's wide variants followed by the column kernel, so every result has the same
// bits. Two rows of pair sums in the work buffer take the place of the ring: while output row y is
// written, the sums of row y + 1 replace those of row y - 1. Each source row is read while the
// output row above it is written, so the filter also runs in place where the strips may.
#include <immintrin.h>

#include <cstddef>
#include <utility>

#include "filter_fixed/fixed_frame.h"
#include "filter_fixed/fixed_taps.h"
#include "frame/border.h"
#include "frame/simd.h"

namespace ozk {
namespace fixed {
namespace {

template <int E>
class Laplace3Pass {
public:
    Laplace3Pass(const float* src, int32_t srcStep, float* dst, int32_t dstStep, int32_t w, int32_t h, int32_t t,
                 float value, float constantSum, bool stream)
        : src_(src), srcStep_(srcStep), dst_(dst), dstStep_(dstStep), w_(w), h_(h), t_(t), value_(value),
          constantSum_(constantSum), stream_(stream), sides_(w, fixedKernelBorder(t)) {}

    void run(float* a, float* b, float* c) const;

private:
    const float* row(int32_t y) const { return byteOffset(src_, std::ptrdiff_t(y) * srcStep_); }

    // The pair sum at x of row s (its outside pixels in left / right), as the row kernel forms it.
    OZK_INLINE float pairSum(const float* s, const float* left, const float* right, int x) const {
        const float c = s[x];
        return Laplace3::form<float>(c, extended(s, w_, left, right, x - 1), c, extended(s, w_, left, right, x + 1),
                                     c);
    }
    // The pair sums of row s into out.
    void sums(const float* s, float* out) const;
    // Output row y from the pair sums above (prev, replaced by those below) and the row below: the
    // source row next, or its sums in nextSums when next is null.
    void outputRow(int32_t y, float* prev, const float* next, const float* nextSums) const;

    const float* src_;
    int32_t srcStep_;
    float* dst_;
    int32_t dstStep_;
    int32_t w_, h_, t_;
    float value_, constantSum_;
    bool stream_;
    WideOutside<E, 1> sides_;
};

template <int E>
void Laplace3Pass<E>::sums(const float* s, float* out) const {
    float left[2] = {}, right[2] = {};
    sides_.load(s, value_, left, right);
    out[0] = pairSum(s, left, right, 0);
    int x = 1;
    for (; x + 8 <= w_ - 1; x += 8)
        simd::storeu8f(out + x, Laplace3::form<F8>(F8(0.0f), simd::loadu8f(s + x - 1), F8(0.0f),
                                                     simd::loadu8f(s + x + 1), F8(0.0f))
                                    .v);
    for (; x < w_; ++x) out[x] = pairSum(s, left, right, x);
}

template <int E>
void Laplace3Pass<E>::outputRow(int32_t y, float* prev, const float* next, const float* nextSums) const {
    const float* c = row(y);
    float* d = byteOffset(dst_, std::ptrdiff_t(y) * dstStep_);
    float left[2] = {}, right[2] = {};
    if (next != nullptr) sides_.load(next, value_, left, right);
    auto one = [&](int x) {
        const float n = next != nullptr ? pairSum(next, left, right, x) : nextSums[x];
        const float o = Laplace3::column<float>(prev[x], n, Laplace3::form2<float>(c[x]));
        prev[x] = n;
        d[x] = o;
    };
    // Single outputs up to the first 32-byte aligned destination (every output is written once:
    // the source row may be the destination row), whole vectors, then single outputs again.
    const int last = w_ - 1;  // the vectors stay clear of the last column's outside pixel
    int x = 1 + elementsToAligned<32>(d + 1);
    if (x > last) x = last;
    one(0);
    for (int i = 1; i < x; ++i) one(i);
    const bool stream = stream_ && isAligned(d + x, 16);
    if (next != nullptr) {
        for (; x + 8 <= last; x += 8) {
            const F8 n = Laplace3::form<F8>(F8(0.0f), simd::loadu8f(next + x - 1), F8(0.0f),
                                            simd::loadu8f(next + x + 1), F8(0.0f));
            const F8 o = Laplace3::column<F8>(simd::loadu8f(prev + x), n, Laplace3::form2<F8>(simd::loadu8f(c + x)));
            simd::storeu8f(prev + x, n.v);
            simd::storeOrStream8f(d + x, o.v, stream);
        }
    } else {
        for (; x + 8 <= last; x += 8) {
            const F8 n = simd::loadu8f(nextSums + x);
            const F8 o = Laplace3::column<F8>(simd::loadu8f(prev + x), n, Laplace3::form2<F8>(simd::loadu8f(c + x)));
            simd::storeu8f(prev + x, n.v);
            simd::storeOrStream8f(d + x, o.v, stream);
        }
    }
    for (; x < w_; ++x) one(x);
}

// a, b, c: three rows of w floats. The rows outside the ROI follow the strips' rules: a side read
// from memory first, then the constant row (the border value times the sum of the row taps), the
// replicated edge row, or the row the column axis names.
template <int E>
void Laplace3Pass<E>::run(float* a, float* b, float* c) const {
    const int rule = t_ & 0xF;
    const border::Axis column(h_, rule, (t_ & ozkEdgeMemAbove) ? 1 : 0, (t_ & ozkEdgeMemBelow) ? 1 : 0);
    const float constant = value_ * constantSum_;
    const bool memAbove = (t_ & ozkEdgeMemAbove) != 0, memBelow = (t_ & ozkEdgeMemBelow) != 0;
    float* prev = a;  // the sums of row y - 1
    float* cur = b;   // of row y
    if (memAbove)
        sums(row(-1), prev);
    else if (rule == 0)
        for (int x = 0; x < w_; ++x) prev[x] = constant;
    else if (rule == 1)
        sums(row(0), prev);
    else
        sums(row(column.resolve(-1).pos), prev);
    sums(row(0), cur);
    if (!memBelow && rule == 0)
        for (int x = 0; x < w_; ++x) c[x] = constant;
    for (int32_t y = 0; y < h_; ++y) {
        if (y + 1 < h_ || memBelow)
            outputRow(y, prev, row(y + 1), nullptr);
        else if (rule == 0)
            outputRow(y, prev, nullptr, c);
        else if (rule == 1)
            outputRow(y, prev, nullptr, cur);
        else
            outputRow(y, prev, row(column.resolve(h_).pos), nullptr);
        std::swap(prev, cur);
    }
    if (stream_) simd::fence();
}

template <int E>
void laplace3Run(const float* src, int32_t srcStep, float* dst, int32_t dstStep, int32_t w, int32_t h, int32_t t,
                 float value, float constantSum, bool stream, float* rows, std::ptrdiff_t stride) {
    Laplace3Pass<E>(src, srcStep, dst, dstStep, w, h, t, value, constantSum, stream)
        .run(rows, rows + stride, rows + 2 * stride);
}

}  // namespace
}  // namespace fixed

void fusedLaplace3Kernel_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width,
                             int32_t height, int32_t t, float value, uint8_t* pBuffer) {
    const FixedBufferLayout<float> layout = fixedSepBufferLayout<float>(pBuffer, width, height, 3, 3, true);
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) sum = sum + fixedTapVectors.row32f[kRowLaplace3][i];
    const bool stream = fixedFitsInCache(width, height, FixedVariant<float>::fitShift) == 0;
    float* rows = layout.row(0);
    const std::ptrdiff_t stride = std::ptrdiff_t(layout.stride);
    switch (fixedBorderEntry(fixedKernelBorder(t))) {
        case fixed::kConstant:
            fixed::laplace3Run<fixed::kConstant>(pSrc, srcStep, pDst, dstStep, width, height, t, value, sum, stream,
                                                 rows, stride);
            break;
        case fixed::kWrap:
            fixed::laplace3Run<fixed::kWrap>(pSrc, srcStep, pDst, dstStep, width, height, t, value, sum, stream,
                                             rows, stride);
            break;
        case fixed::kReflect:
            fixed::laplace3Run<fixed::kReflect>(pSrc, srcStep, pDst, dstStep, width, height, t, value, sum, stream,
                                                rows, stride);
            break;
        default:  // replicate, and the mirror with the edge pixel, which gives the same outside pixel
            fixed::laplace3Run<fixed::kReplicate>(pSrc, srcStep, pDst, dstStep, width, height, t, value, sum,
                                                  stream, rows, stride);
            break;
    }
}

}  // namespace ozk
