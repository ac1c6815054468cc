// 32f smoothing kernels. Every value is a chain of single-precision operations whose grouping is
// fixed per kernel and region (it decides the last bit); the policies below write each grouping
// once and the frame runs them. Mirrored neighbours come straight from the row for three and five
// taps and from the edge buffers for the longer kernels.
#include "pyramid_kernels/down_frame.h"

namespace ozk {
namespace pyrdown {
namespace {

// Smooths float images with a symmetric kernel in two passes, each policy supplying both to
// runKernel. A policy's row() turns one source row into a filtered row h, and its column() weights
// 2r + 1 filtered rows F into one output row. The policies hold only the width, the radius and a
// pointer to taps owned by the kernel state, so they keep nothing between rows. The any-length
// policies also write the state's edge buffers, picked by the index j, before they read them back
// through edgeSum.
struct F32Base {
    using Src = float;
    using Ring = float;
    using Work = float;
    // The width counts pixels, so three-channel loops run to 3 * width; a kernelSize of 5 gives r
    // = 2 and taps at distances 0 to 2.
    int32_t width, r;
    const float* taps;  // four copies per distance
    F32Base(const PyramidDownKernelState* ks, int32_t width_, int32_t kernelSize)
        : width(width_), r(kernelSize / 2), taps(static_cast<const float*>(ks->laneTaps)) {}
    // One tap per distance suffices because the kernel is symmetric; t(2) reads taps[8], the first
    // of its four copies.
    OZK_INLINE float t(int32_t d) const { return taps[4 * d]; }
};

// Sum of pairs in 8 or 16 lanes: lane 0 of the first accumulator starts with acc, the pair l of a
// block goes to lane l mod 8 of accumulator l / 8; then V = A + B, W_j = V_j + V_(j+4),
// acc = (W_0 + W_2) + (W_1 + W_3).
template <int Lanes, class Term>
OZK_INLINE float laneBlocks(float acc, int32_t first, int32_t count, Term term) {
    // Starting acc in A[0] rounds it together with the lane 0 terms instead of adding it at the
    // end.
    float A[8] = {acc, 0, 0, 0, 0, 0, 0, 0}, B[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    for (int32_t k = 0; k < count; ++k) {
        // With 16 lanes, k = 1 and k = 17 both land in A[1], while k = 9 lands in B[1]. The
        // callers pass a count that is a multiple of Lanes and add the remaining pairs themselves.
        const int32_t l = k % Lanes;
        if (l < 8)
            A[l] = A[l] + term(first + k);
        else
            B[l - 8] = B[l - 8] + term(first + k);
    }
    float V[8], W[4];
    for (int j = 0; j < 8; ++j) V[j] = Lanes == 16 ? A[j] + B[j] : A[j];
    for (int j = 0; j < 4; ++j) W[j] = V[j] + V[j + 4];
    return (W[0] + W[2]) + (W[1] + W[3]);
}

// Edge output of the general kernels from a buffer E centred at position s + r.
template <int NC>
OZK_INLINE float edgeSum(const F32Base& b, const float* E, int32_t s) {
    const int32_t r = b.r;
    // Here k runs from the outermost pair inwards, so the tap distance is r - k. With one channel,
    // r = 4 and s = 1 the centre is E[5], and pair(0) is (E[1] + E[9]) * t(4).
    auto pair = [&](int32_t k) { return (E[(s + k) * NC] + E[(s + 2 * r - k) * NC]) * b.t(r - k); };
    float acc = E[(s + r) * NC] * b.t(0);
    int32_t k = 0, q = 0;
    if constexpr (NC == 1) {
        // p is the number of single pairs needed until s + k is a multiple of 8, which is a
        // 32-byte boundary in the aligned edge buffer. For s = 3 and r = 21, p is 5 and q is 21,
        // so pairs 0 to 4 go singly and 5 to 20 form one block; with r = 20 there is no block at
        // all.
        const int32_t p = (8 - s % 8) % 8;
        if (r >= 16 + p) {
            for (; k < p; ++k) acc = acc + pair(k);
            q = r - ((r - p) % 16);
            acc = laneBlocks<16>(acc, p, q - p, pair);
            k = q;
        }
    } else {
        // Three channels have no alignment lead-in: r = 13 puts pairs 0 to 7 in lanes and leaves 8
        // to 12 to the loop below.
        if (r >= 8) {
            q = 8 * (r / 8);
            acc = laneBlocks<8>(acc, 0, q, pair);
            k = q;
        }
    }
    for (; k < r; ++k) acc = acc + pair(k);
    return acc;
}

// Vertical pass of the general kernels: (((S2 t2 + S3 t3) + S1 t1) + C t0), then + S_d t_d for
// d = 4 .. r.
OZK_INLINE void columnAny(const F32Base& b, float* const* F, float* out, int32_t n) {
    const int32_t r = b.r;
    for (int32_t e = 0; e < n; ++e) {
        auto S = [&](int32_t d) { return F[r - d][e] + F[r + d][e]; };
        // Distance 3 is read unconditionally, so r must be at least 3; a smaller radius would
        // index before F[0].
        float v = (((S(2) * b.t(2) + S(3) * b.t(3)) + S(1) * b.t(1)) + F[r][e] * b.t(0));
        for (int32_t d = 4; d <= r; ++d) v = v + S(d) * b.t(d);
        out[e] = v;
    }
}

struct Filter3C1 : F32Base {
    // The unnamed last argument is ignored by this and the other float policies.
    Filter3C1(const PyramidDownKernelState* ks, int32_t w, int32_t k, int32_t) : F32Base(ks, w, k) {}
    void row(const float* p, float* h, PyramidDownKernelState*, int32_t) const {
        const float t0 = t(0), t1 = t(1);
        // The border pixel is not repeated: both neighbours of column 0 are p[1], and both of the
        // last column are p[width - 2]. This needs a width of at least 2.
        h[0] = (p[1] + p[1]) * t1 + p[0] * t0;
        for (int32_t x = 1; x < width - 1; ++x) h[x] = (p[x - 1] + p[x + 1]) * t1 + p[x] * t0;
        h[width - 1] = (p[width - 2] + p[width - 2]) * t1 + p[width - 1] * t0;
    }
    void column(float* const* F, float* out) const {
        const float t0 = t(0), t1 = t(1);
        for (int32_t e = 0; e < width; ++e) out[e] = (F[0][e] + F[2][e]) * t1 + F[1][e] * t0;
    }
};

struct Filter5C1 : F32Base {
    Filter5C1(const PyramidDownKernelState* ks, int32_t w, int32_t k, int32_t) : F32Base(ks, w, k) {}
    void row(const float* p, float* h, PyramidDownKernelState*, int32_t) const {
        const float t0 = t(0), t1 = t(1), t2 = t(2);
        auto P = [&](int32_t q) { return p[mirror(q, width)]; };
        // Edge columns add the distance 2 pair before the distance 1 pair, the reverse of the
        // interior. At width 3 column 1 is listed twice and simply gets the same value again.
        for (int32_t x : {int32_t(0), int32_t(1), width - 2, width - 1})
            h[x] = (P(x) * t0 + (P(x - 2) + P(x + 2)) * t2) + (P(x - 1) + P(x + 1)) * t1;
        // These bounds keep p[x - 2] and p[x + 2] inside the row, so no mirroring is needed; for
        // widths up to 4 the loop is empty.
        for (int32_t x = 2; x < width - 2; ++x)
            h[x] = (p[x] * t0 + (p[x - 1] + p[x + 1]) * t1) + (p[x - 2] + p[x + 2]) * t2;
    }
    void column(float* const* F, float* out) const {
        const float t0 = t(0), t1 = t(1), t2 = t(2);
        for (int32_t e = 0; e < width; ++e)
            out[e] = (F[2][e] * t0 + (F[1][e] + F[3][e]) * t1) + (F[0][e] + F[4][e]) * t2;
    }
};

struct Filter3C3 : F32Base {
    Filter3C3(const PyramidDownKernelState* ks, int32_t w, int32_t k, int32_t) : F32Base(ks, w, k) {}
    void row(const float* p, float* h, PyramidDownKernelState*, int32_t) const {
        const float t0 = t(0), t1 = t(1);
        const int32_t n = 3 * width;
        // Elements 4 .. 12c + 3 of rows of 9 pixels and more are not folded.
        const int32_t unfoldedEnd = width >= 9 ? 12 * ((n - 10) / 12) + 3 : -1;
        for (int32_t e = 0; e < n; ++e) {
            const int32_t x = e / 3, c = e % 3;
            const float L = p[mirror(x - 1, width) * 3 + c], R = p[mirror(x + 1, width) * 3 + c];
            // At width 9, n is 27 and unfoldedEnd is 12 * (17 / 12) + 3 = 15. The range counts
            // elements, not pixels, so channel 0 of pixel 1 (element 3) is folded while its
            // channels 1 and 2 are not. The -1 for narrow rows makes this test fail everywhere.
            if (e >= 4 && e <= unfoldedEnd)
                h[e] = (L * t1 + p[e] * t0) + R * t1;
            else
                h[e] = p[e] * t0 + (L + R) * t1;
        }
    }
    void column(float* const* F, float* out) const {
        const float t0 = t(0), t1 = t(1);
        for (int32_t e = 0; e < 3 * width; ++e) out[e] = F[1][e] * t0 + (F[0][e] + F[2][e]) * t1;
    }
};

struct Filter5C3 : F32Base {
    Filter5C3(const PyramidDownKernelState* ks, int32_t w, int32_t k, int32_t) : F32Base(ks, w, k) {}
    void row(const float* p, float* h, PyramidDownKernelState*, int32_t) const {
        const float t0 = t(0), t1 = t(1), t2 = t(2);
        for (int32_t x = 0; x < width; ++x)
            for (int32_t c = 0; c < 3; ++c) {
                auto P = [&](int32_t q) { return p[mirror(q, width) * 3 + c]; };
                const float C = P(x), S1 = P(x - 1) + P(x + 1), S2 = P(x - 2) + P(x + 2);
                float v;
                // Only the two leftmost pixels of rows at least 7 wide have groupings of their
                // own; the right edge uses the general one.
                if (width >= 7 && x == 0)
                    v = (S1 * t1 + S2 * t2) + C * t0;
                else if (width >= 7 && x == 1)
                    v = S2 * t2 + (C * t0 + S1 * t1);
                else
                    v = (S2 * t2 + S1 * t1) + C * t0;
                h[x * 3 + c] = v;
            }
    }
    void column(float* const* F, float* out) const {
        const float t0 = t(0), t1 = t(1), t2 = t(2);
        for (int32_t e = 0; e < 3 * width; ++e)
            out[e] = (F[2][e] * t0 + (F[1][e] + F[3][e]) * t1) + (F[0][e] + F[4][e]) * t2;
    }
};

struct FilterAnyC1 : F32Base {
    FilterAnyC1(const PyramidDownKernelState* ks, int32_t w, int32_t k, int32_t) : F32Base(ks, w, k) {}
    void row(const float* p, float* h, PyramidDownKernelState* st, int32_t j) const {
        float* left = static_cast<float*>(st->leftEdgeTable[j]);
        float* right = static_cast<float*>(st->rightEdgeTable[j]);
        fillEdgeBuffers<float, 1>(p, left, right, width, r);
        for (int32_t x = 0; x < r; ++x) {
            // edgeSum takes its centre at index x + r, so left[x + r] must be pixel x and right[x
            // + r] must be pixel width - r + x.
            h[x] = edgeSum<1>(*this, left, x);
            h[width - r + x] = edgeSum<1>(*this, right, x);
        }
        auto S = [&](int32_t x, int32_t d) { return p[x - d] + p[x + d]; };
        int32_t x = r;
        // For radii above 4 the groups stop earlier than they would have to. With width 30 and r =
        // 5 the limit is 20, so groups start at 5, 9, 13 and 17, and columns 21 to 24 take the
        // other grouping below although a fifth group would fit.
        const int32_t groupEnd = width - r - (r > 4 ? r : 4);  // last start of a group of four
        for (; x <= groupEnd; x += 4)
            for (int32_t i = x; i < x + 4; ++i) {
                float v = ((S(i, 1) * t(1) + p[i] * t(0)) + S(i, 3) * t(3)) + S(i, 2) * t(2);
                // The far pairs are added from the outermost inwards, whereas columnAny adds them
                // from distance 4 outwards.
                for (int32_t d = r; d >= 4; --d) v = v + S(i, d) * t(d);
                h[i] = v;
            }
        for (; x < width - r; ++x) {
            float v = (S(x, 3) * t(3) + S(x, 1) * t(1)) + (S(x, 2) * t(2) + p[x] * t(0));
            for (int32_t d = r; d >= 4; --d) v = v + S(x, d) * t(d);
            h[x] = v;
        }
    }
    void column(float* const* F, float* out) const { columnAny(*this, F, out, width); }
};

struct FilterAnyC3 : F32Base {
    FilterAnyC3(const PyramidDownKernelState* ks, int32_t w, int32_t k, int32_t) : F32Base(ks, w, k) {}
    void row(const float* p, float* h, PyramidDownKernelState* st, int32_t j) const {
        float* left = static_cast<float*>(st->leftEdgeTable[j]);
        float* right = static_cast<float*>(st->rightEdgeTable[j]);
        fillEdgeBuffers<float, 3>(p, left, right, width, r);
        for (int32_t x = 0; x < r; ++x)
            for (int32_t c = 0; c < 3; ++c) {
                // Offsetting the buffer by c selects the channel; edgeSum<3> then steps by whole
                // pixels.
                h[x * 3 + c] = edgeSum<3>(*this, left + c, x);
                h[(width - r + x) * 3 + c] = edgeSum<3>(*this, right + c, x);
            }
        const int32_t n = 3 * width;
        auto S = [&](int32_t e, int32_t d) { return p[e - 3 * d] + p[e + 3 * d]; };
        int32_t e = 3 * r;
        if (width >= 3 * r + 1) {
            // This works out to width - 2r - 2, so exactly two interior elements are left over.
            // For width 10 and r = 3, a is 2, the groups cover elements 9 to 18, and 19 and 20 go
            // to the loop below.
            const int32_t a = (n - 6 * r - 4) / 3;
            for (int32_t k = 0; k <= a; ++k)
                for (int32_t i = 3 * r + 3 * k; i <= 3 * r + 3 * k + 3; ++i) {
                    float v = (S(i, 2) * t(2) + S(i, 1) * t(1)) + p[i] * t(0);
                    // The loop ends at 3, not 4 as in the one-channel row, because the starting
                    // sum holds only distances 0 to 2.
                    for (int32_t d = r; d >= 3; --d) v = v + S(i, d) * t(d);
                    h[i] = v;
                }
            e = 3 * r + 3 * a + 4;
        }
        // Rows no wider than 3r pixels have their whole interior computed here.
        for (; e < n - 3 * r; ++e) {
            float acc = p[e] * t(0);
            int32_t d = 1;
            // For r = 20, distances 1 to 16 go through the lanes with the centre term as the
            // starting value, and 17 to 20 are added singly.
            if (r >= 16) {
                const int32_t blocks = 16 * (r / 16);
                acc = laneBlocks<16>(acc, 1, blocks, [&](int32_t dd) { return S(e, dd) * t(dd); });
                d = blocks + 1;
            }
            for (; d <= r; ++d) acc = acc + S(e, d) * t(d);
            h[e] = acc;
        }
    }
    void column(float* const* F, float* out) const { columnAny(*this, F, out, 3 * width); }
};

}  // namespace
}  // namespace pyrdown

using namespace pyrdown;

void pyrDownFilter3Kernel_32f_C1(OZK_PYR_DOWN_ARGS(float, float)) { runKernel<Filter3C1>(src, srcStep, work, kernelState, workStep, width, height, kernelSize, shift, stripFlags, slot); }
void pyrDownFilter5Kernel_32f_C1(OZK_PYR_DOWN_ARGS(float, float)) { runKernel<Filter5C1>(src, srcStep, work, kernelState, workStep, width, height, kernelSize, shift, stripFlags, slot); }
// The any-length kernels, this one and the three-channel one, need a kernelSize of at least 7
// because columnAny reads rows at distance 3.
void pyrDownFilterKernel_32f_C1(OZK_PYR_DOWN_ARGS(float, float)) { runKernel<FilterAnyC1>(src, srcStep, work, kernelState, workStep, width, height, kernelSize, shift, stripFlags, slot); }
void pyrDownFilter3Kernel_32f_C3(OZK_PYR_DOWN_ARGS(float, float)) { runKernel<Filter3C3>(src, srcStep, work, kernelState, workStep, width, height, kernelSize, shift, stripFlags, slot); }
void pyrDownFilter5Kernel_32f_C3(OZK_PYR_DOWN_ARGS(float, float)) { runKernel<Filter5C3>(src, srcStep, work, kernelState, workStep, width, height, kernelSize, shift, stripFlags, slot); }
void pyrDownFilterKernel_32f_C3(OZK_PYR_DOWN_ARGS(float, float)) { runKernel<FilterAnyC3>(src, srcStep, work, kernelState, workStep, width, height, kernelSize, shift, stripFlags, slot); }

}  // namespace ozk
