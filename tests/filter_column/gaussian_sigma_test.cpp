// The Gaussian filter from sigma against two references: one assembled from the definition (R(y)
// from the row core for the row the border rule names, the column pass over the same strips),
// which must match bit for bit, and a plain double-precision 2-D convolution of the extended image
// with the same taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "filter_row/row_pipeline.h"
#include "ozkcv.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

using ozktest::expectChecks;
using ozktest::GuardedBuffer;
using ozktest::GuardedImage;

// Builds the k normalised taps in float, with only the exponential taken in double and rounded
// back. references feeds them to a bit-for-bit comparison, so the precision of each step and the
// order of the additions matter: a double sum could change the last bit of every tap. For k = 3,
// sigma = 1 the raw values are 0.6065, 1, 0.6065 with sum 2.2131, giving 0.2741, 0.4519, 0.2741.
std::vector<float> sigmaTaps(int k, float sigma) {
    std::vector<float> g(k);
    float sum = 0;
    for (int i = 0; i < k; ++i) {
        const float d = float(i - k / 2);
        const float a = -(d * d) / (sigma * (sigma + sigma));
        g[i] = float(std::exp(double(a)));
        sum += g[i];
    }
    for (float& t : g) t /= sum;
    return g;
}

// The image index that outside index y repeats, from the border table.
int repeated(int y, int n, int base) {
    // The remainder of a negative int is negative in C++, so m is added and the remainder taken
    // again. That lets y lie several periods outside: for n = 2, wrapping y = -5 gives -1, then 1.
    auto mod = [](int v, int m) { return ((v % m) + m) % m; };
    switch (base) {
        case ozkEdgeWrap: return mod(y, n);
        case ozkEdgeReflect: {
            // The mirror period 2 * (n - 1) is 0 for a single pixel, and taking a remainder by 0
            // is undefined.
            if (n == 1) return 0;
            // The edge pixel is not repeated, so n = 5 has period 8: y = -1 gives q = 7 and index
            // 1, and y = 5 gives index 3.
            const int q = mod(y, 2 * (n - 1));
            return q < n ? q : 2 * (n - 1) - q;
        }
        case ozkEdgeReflectWithEdge: {
            // The edge pixel is repeated, so n = 5 has period 10: y = -1 gives q = 9 and index 0,
            // and y = 5 gives index 4.
            const int q = mod(y, 2 * n);
            return q < n ? q : 2 * n - 1 - q;
        }
        default: return y < 0 ? 0 : n - 1;
    }
}

// The low four bits of border hold the rule; the ozkEdgeMemAbove and ozkEdgeMemBelow bits make the
// rows on that side come from memory instead.
struct Case {
    int w, h, k, border;
};

// Both vectors are packed row by row without padding, so pixel (x, y) is at y * w + x, the same
// layout runCase expects from roiCopy.
struct Result {
    std::vector<float> exact, approx;
};

// Computes both references from the same taps. The source must have r readable rows beyond the ROI
// on each side that the border flags take from memory.
Result references(GuardedImage<float>& src, const Case& c, float sigma, float value) {
    const int w = c.w, h = c.h, k = c.k, r = k / 2;
    const int base = c.border & 0xF;
    const bool memAbove = c.border & ozkEdgeMemAbove, memBelow = c.border & ozkEdgeMemBelow;
    const std::vector<float> g = sigmaTaps(k, sigma);
    // With one row or column, every repeating rule yields index 0, so the nonzero rules are
    // replaced by replicate before the row core or repeated sees them.
    const int vBase = (h == 1 && base != 0) ? ozkEdgeReplicate : base;
    const int hBase = (w == 1 && base != 0) ? ozkEdgeReplicate : base;

    // Row pass through the core, R(y) for y = -r .. h-1+r.
    alignas(32) float tapVec[8 * 16];
    for (int i = 0; i < k; ++i)
        for (int j = 0; j < 8; ++j) tapVec[8 * i + j] = g[i];
    std::vector<uint8_t> work(ozk::rowPipelineBufferBytes_32f(1, k));
    // Rounds the row length up to 16 floats, or 64 bytes, so that every row starts on a 64-byte
    // boundary once the first one does. A width of 17 takes 32 floats.
    const int slot = (w + 15) / 16 * 16;
    // The 16 spare floats cover what is lost when base0 is moved up to the next 64-byte boundary,
    // which is at most 60 bytes.
    std::vector<float> block(std::size_t(h + 2 * r) * slot + 16);
    float* base0 = reinterpret_cast<float*>((reinterpret_cast<uintptr_t>(block.data()) + 63) & ~uintptr_t(63));
    std::vector<float*> R(h + 2 * r);
    for (int i = 0; i < h + 2 * r; ++i) R[i] = base0 + std::size_t(i) * slot;
    for (int y = -r; y < h + r; ++y) {
        float* out = R[y + r];
        const bool inside = y >= 0 && y < h;
        const bool mem = (y < 0 && memAbove) || (y >= h && memBelow);
        // Such a row is set to the value itself rather than filtered. The rounded taps need not
        // sum to exactly 1, so filtering a constant row could change its last bits and break the
        // exact match.
        if (!inside && !mem && base == ozkEdgeConstant) {
            for (int x = 0; x < w; ++x) out[x] = value;
            continue;
        }
        // A row inside the image or taken from memory keeps its own index, which may be negative
        // or at least h; other rows are replaced by the one the rule repeats.
        const int row = inside || mem ? y : repeated(y, h, vBase);
        ozk::filterRowBorder_32f_C1(&src.at(0, row), src.step(), &out, w, 1, tapVec, k, r, hBase, value,
                                    work.data());
    }
    Result res;
    res.exact.resize(std::size_t(w) * h);
    std::vector<uint8_t> colWork(32 * k + 64);
    // R starts at image row -r, so R.data() + y0 points at row y0 - r, the first of the k rows
    // that output row y0 needs.
    auto column = [&](int y0, int count) {
        ozkiFilterColumnPipeline_32f_C1R(R.data() + y0, res.exact.data() + std::size_t(y0) * w, 4 * w, {w, count},
                                         g.data(), k, colWork.data());
    };
    if (h <= k) {
        column(0, h);
    } else {
        // The last strip must hold between 1 and k rows, so an exact multiple of k gives up one
        // full strip: h = 3k runs two strips and then k rows, while h = k + 1 runs one strip and
        // then 1 row.
        const int strips = h % k == 0 ? h / k - 1 : h / k;
        for (int s = 0; s < strips; ++s) column(s * k, k);
        column(strips * k, h - strips * k);
    }

    // The 2-D definition in double precision.
    auto pixel = [&](int x, int y) -> double {
        const bool rowMem = (y < 0 && memAbove) || (y >= h && memBelow);
        if (!rowMem && (y < 0 || y >= h)) {
            if (base == ozkEdgeConstant) return value;
            y = repeated(y, h, vBase);
        }
        if (x < 0 || x >= w) {
            if (base == ozkEdgeConstant) return value;
            x = repeated(x, w, hBase);
        }
        return src.at(x, y);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double s = 0;
            for (int i = 0; i < k; ++i) {
                double row = 0;
                // The taps are applied without reversal, which makes no difference because they
                // are symmetric about r.
                for (int j = 0; j < k; ++j) row += double(g[j]) * pixel(x + j - r, y + i - r);
                s += double(g[i]) * row;
            }
            res.approx.push_back(float(s));
        }
    return res;
}

void runCase(const Case& c, uint32_t seed) {
    SCOPED_TRACE(::testing::Message() << "w=" << c.w << " h=" << c.h << " k=" << c.k << " border=0x" << std::hex
                                      << c.border);
    // Sigma grows with k, from 1.05 at k = 3 to 3.85 at k = 11, so the outer taps stay large
    // enough to affect the result.
    const float sigma = 0.35f * c.k, value = 42.5f;
    const int r = c.k / 2;
    GuardedImage<float> src(c.w, c.h, 1, 0, r, 12), dst(c.w, c.h, 1, 3, 1);
    ozktest::Rng rng(seed);
    // The rows around the ROI get random values too, so taking a row from memory where the rule
    // should supply it, or the reverse, changes the result.
    src.fillAll([&](int, int, int) { return float(rng.uniformReal(-100.0, 100.0)); });
    int32_t bytes = 0;
    ASSERT_EQ(ozkResultNoError, ozkiFilterGaussGetBufferSize_32f_C1R({c.w, c.h}, c.k, &bytes));
    // The buffer has exactly the size the query reported, so the filter has to manage with that
    // amount.
    GuardedBuffer work(bytes);
    ASSERT_EQ(ozkResultNoError, ozkiFilterGaussBorder_32f_C1R(src.roi(), src.step(), dst.roi(), dst.step(),
                                                             {c.w, c.h}, c.k, sigma, c.border, value, work.data()));
    EXPECT_TRUE(dst.outsideUnchanged());
    const Result want = references(src, c, sigma, value);
    const std::vector<float> got = dst.roiCopy();
    for (std::size_t i = 0; i < got.size(); ++i) {
        // The bit comparison ties the filter to the assembled passes; the tolerance ties it to the
        // definition, so an error shared by the filter and the row or column core still shows. The
        // loop stops at the first bad pixel to keep the log short.
        if (std::memcmp(&got[i], &want.exact[i], 4) != 0 || std::fabs(got[i] - want.approx[i]) > 2e-4f) {
            ADD_FAILURE() << "pixel " << i % c.w << "," << i / c.w << ": " << got[i] << " vs " << want.exact[i]
                          << " (double " << want.approx[i] << ")";
            break;
        }
    }
}

// Short images (aliases, several periods of wrap and mirror) and tall ones (strips, tails shorter
// than, equal to and longer than r), every rule, rows above or below from memory.
TEST(GaussBorder, MatchesReferencesForEveryRule) {
    const int borders[] = {0, 1, 2, 3, 4, 0x13, 0x21, 0x32, 0x14, 0x30};
    uint32_t seed = 5;
    for (int k : {3, 5, 7, 11}) {
        const int r = k / 2;
        for (int h : {1, 2, k - 1, k, k + 1, 2 * k, 2 * k + r - 1, 2 * k + r, 2 * k + r + 1, 3 * k})
            for (int border : borders) {
                // Widths 1 and 2 are narrower than r for the longer filters, and the others run
                // from 9 to 21. The seed sets both width and pixel data, so inserting a border or
                // height changes the later cases as well.
                const int w = seed % 4 == 0 ? 1 : seed % 4 == 1 ? 2 : 9 + int(seed % 13);
                runCase({w, h, k, border}, seed++);
            }
    }
    // A wide image whose 40 rows split into four strips of 9 and a tail of 4, which equals r.
    runCase({300, 40, 9, 1}, 77);
}

// A constant image stays constant with replicate; with the constant rule and another value only
// the rows and columns within r of the edges move.
TEST(GaussBorder, ConstantImage) {
    const int w = 24, h = 19, k = 5;
    GuardedImage<float> src(w, h), dst(w, h);
    src.fillRoi([](int, int, int) { return 10.0f; });
    int32_t bytes = 0;
    ASSERT_EQ(ozkResultNoError, ozkiFilterGaussGetBufferSize_32f_C1R({w, h}, k, &bytes));
    std::vector<uint8_t> work(bytes);
    ASSERT_EQ(ozkResultNoError, ozkiFilterGaussBorder_32f_C1R(src.roi(), src.step(), dst.roi(), dst.step(), {w, h}, k,
                                                             1.0f, ozkEdgeReplicate, 0.0f, work.data()));
    for (float v : dst.roiCopy()) EXPECT_NEAR(10.0f, v, 1e-5f);
    ASSERT_EQ(ozkResultNoError, ozkiFilterGaussBorder_32f_C1R(src.roi(), src.step(), dst.roi(), dst.step(), {w, h}, k,
                                                             1.0f, ozkEdgeConstant, 0.0f, work.data()));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The 2 is r for k = 5. Even a pixel that loses only its outermost tap, about 0.0545
            // at sigma 1, falls from 10 to about 9.46, well under the 9.9 limit.
            const bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
            if (edge)
                EXPECT_LT(dst.at(x, y), 9.9f) << x << "," << y;
            else
                EXPECT_NEAR(10.0f, dst.at(x, y), 1e-5f) << x << "," << y;
        }
}

// In place, every rule on short and tall images, rows above and below from memory as well: the
// out-of-place result, except where a row the filter reads comes from a destination row already
// written (wrapped rows below a tall image made from the image's first rows), which is refused
// with nothing written.
TEST(GaussBorder, InPlace) {
    const int w = 17, k = 5, r = k / 2;
    for (int border : {0, 1, 2, 3, 4, 0x12, 0x22, 0x32, 0x13, 0x24, 0x30})
        for (int h : {4, 5, 6, 30}) {
            SCOPED_TRACE(::testing::Message() << "border 0x" << std::hex << border << std::dec << " h " << h);
            GuardedImage<float> a(w, h, 1, 0, r), b(w, h, 1, 0, r);
            ozktest::Rng rng(3);
            a.fillAll([&](int, int, int) { return float(rng.uniformReal(0, 1)); });
            // Copies the surrounding rows as well as the ROI, so both calls read the same pixels
            // when a flag takes rows from memory.
            b.fillAll([&](int x, int y, int) { return a.at(x, y); });
            int32_t bytes = 0;
            ASSERT_EQ(ozkResultNoError, ozkiFilterGaussGetBufferSize_32f_C1R({w, h}, k, &bytes));
            std::vector<uint8_t> work(bytes);
            GuardedImage<float> out(w, h);
            ASSERT_EQ(ozkResultNoError, ozkiFilterGaussBorder_32f_C1R(a.roi(), a.step(), out.roi(), out.step(), {w, h},
                                                                     k, 1.3f, border, 0.5f, work.data()));
            // Erases what the first call left in the buffer, so that a refused call can be shown
            // not to have touched it.
            std::fill(work.begin(), work.end(), uint8_t(0x5A));
            const OzkResult res = ozkiFilterGaussBorder_32f_C1R(b.roi(), b.step(), b.roi(), b.step(), {w, h}, k, 1.3f,
                                                                border, 0.5f, work.data());
            EXPECT_TRUE(b.outsideUnchanged());
            // With h = 6, output row 5 needs rows 6 and 7, which wrap to rows 0 and 1, and the
            // first strip has already overwritten those. Up to h = k there is a single strip, and
            // with rows below from memory nothing wraps there, so both must succeed.
            if ((border & 0xF) == ozkEdgeWrap && (border & ozkEdgeMemBelow) == 0 && h > k) {
                EXPECT_EQ(ozkResultInPlaceNotSupported, res);
                EXPECT_EQ(a.roiCopy(), b.roiCopy());
                EXPECT_EQ(std::vector<uint8_t>(work.size(), 0x5A), work);
            } else {
                ASSERT_EQ(ozkResultNoError, res);
                EXPECT_EQ(out.roiCopy(), b.roiCopy());
            }
        }
}

TEST(GaussBorder, ChecksInOrderAndSizeQuery) {
    alignas(16) float src[16 * 8] = {}, dst[16 * 8] = {};
    std::vector<uint8_t> work(1 << 14, 0x5A);
    uint8_t* buf = work.data();
    const OzkRoiSize roi{10, 5};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto run = [&](const float* s, int ss, float* d, int ds, OzkRoiSize rs, int k, float sigma, int border, uint8_t* b) {
        return ozkiFilterGaussBorder_32f_C1R(s, ss, d, ds, rs, k, sigma, border, 0.0f, b);
    };
    // Where a case has two faults of different kinds, the expected code shows which check comes
    // first: pointers, size, step, then length. For w = 10 the smallest step is 40 bytes. A sigma
    // of 1e-30 is positive, but its square is too small for a float and becomes 0.
    expectChecks({
        {"null buffer before a bad size", [&] { return run(src, 64, dst, 64, {0, 0}, 3, 1, 1, nullptr); }, ozkResultNullPointer},
        {"null destination", [&] { return run(src, 64, nullptr, 64, roi, 3, 1, 1, buf); }, ozkResultNullPointer},
        {"zero height before a bad step", [&] { return run(src, 1, dst, 64, {10, 0}, 3, 1, 1, buf); }, ozkResultBadSize},
        {"step 4 w - 1", [&] { return run(src, 39, dst, 64, roi, 3, 1, 1, buf); }, ozkResultBadStep},
        {"destination step 4 w - 4", [&] { return run(src, 40, dst, 36, roi, 3, 1, 1, buf); }, ozkResultBadStep},
        {"step 4 w + 2 before a bad length", [&] { return run(src, 42, dst, 64, roi, 4, 1, 1, buf); }, ozkResultStepNotMultiple},
        {"length 4", [&] { return run(src, 40, dst, 40, roi, 4, 1, 1, buf); }, ozkResultBadArgument},
        {"length 1", [&] { return run(src, 40, dst, 40, roi, 1, 1, 1, buf); }, ozkResultBadArgument},
        // Lengths and ROIs the size query refuses have no buffer to work in.
        {"length too long for any ROI", [&] { return run(src, 40, dst, 40, roi, 30001, 1, 1, buf); }, ozkResultBadArgument},
        {"length INT32_MAX", [&] { return run(src, 40, dst, 40, roi, INT32_MAX, 1, 1, buf); }, ozkResultBadArgument},
        {"ROI too wide for a buffer",
         [&] { return run(src, 4 * (INT32_MAX / 8), dst, 4 * (INT32_MAX / 8), {INT32_MAX / 8, 1}, 31, 1, 1, buf); },
         ozkResultBadSize},
        {"sigma 0 before a bad border", [&] { return run(src, 40, dst, 40, roi, 3, 0, 6, buf); }, ozkResultBadArgument},
        {"NaN sigma", [&] { return run(src, 40, dst, 40, roi, 3, nan, 1, buf); }, ozkResultBadArgument},
        {"denominator underflows", [&] { return run(src, 40, dst, 40, roi, 3, 1e-30f, 1, buf); }, ozkResultBadArgument},
        {"border from memory", [&] { return run(src, 40, dst, 40, roi, 3, 1, 6, buf); }, ozkResultBadArgument},
        {"left side flag", [&] { return run(src, 40, dst, 40, roi, 3, 1, 0x41, buf); }, ozkResultBadArgument},
        {"in place, different steps", [&] { return run(src, 40, src, 44, roi, 3, 1, 1, buf); }, ozkResultInPlaceNotSupported},
    });
    // Relies on every call above being refused; a successful case added to the table would change
    // the buffer or destination and fail here.
    for (uint8_t b : work) ASSERT_EQ(0x5A, b) << "a failed call wrote the buffer";
    for (float v : dst) ASSERT_EQ(0.0f, v) << "a failed call wrote the destination";

    // W = 10, k = 3: 1176 bytes with 4-byte row pointers; each is sizeof(void*) here.
    int32_t bytes = -1;
    ASSERT_EQ(ozkResultNoError, ozkiFilterGaussGetBufferSize_32f_C1R({10, 1}, 3, &bytes));
    // Accounts for 2k = 6 row pointers, so with 8-byte pointers the expected size is 1176 + 24 =
    // 1200.
    EXPECT_EQ(1176 + 2 * 3 * (int(sizeof(void*)) - 4), bytes);
    int32_t tall = -1;
    ASSERT_EQ(ozkResultNoError, ozkiFilterGaussGetBufferSize_32f_C1R({10, 100000}, 3, &tall));
    EXPECT_EQ(bytes, tall) << "the size does not depend on the height";
    // Resets bytes before each call to show that a refused query leaves the output alone. This
    // overwrites the size found above, so the comparison with tall has to come first.
    auto query = [&](OzkRoiSize rs, int k, bool nullOut = false) {
        bytes = -1;
        const OzkResult res = ozkiFilterGaussGetBufferSize_32f_C1R(rs, k, nullOut ? nullptr : &bytes);
        if (res != ozkResultNoError) {
            EXPECT_EQ(-1, bytes);
        }
        return res;
    };
    expectChecks({
        {"null size before a bad ROI", [&] { return query({0, 0}, 4, true); }, ozkResultNullPointer},
        {"zero width before a bad length", [&] { return query({0, 3}, 4); }, ozkResultBadSize},
        {"even length", [&] { return query({3, 3}, 4); }, ozkResultBadArgument},
        {"length too long for any ROI", [&] { return query({1, 1}, 30001); }, ozkResultBadArgument},
        {"ROI too wide", [&] { return query({INT32_MAX / 8, 1}, 31); }, ozkResultBadSize},
    });
}

// The taps of k = 3, sigma = 1 reach the destination: a single bright pixel spreads as their
// outer product.
TEST(GaussBorder, ImpulseShowsTheTaps) {
    const float want[3] = {0.27406862f, 0.45186275f, 0.27406862f};
    GuardedImage<float> src(5, 5), dst(5, 5);
    src.fillRoi([](int x, int y, int) { return x == 2 && y == 2 ? 1.0f : 0.0f; });
    int32_t bytes = 0;
    ASSERT_EQ(ozkResultNoError, ozkiFilterGaussGetBufferSize_32f_C1R({5, 5}, 3, &bytes));
    std::vector<uint8_t> work(bytes);
    ASSERT_EQ(ozkResultNoError, ozkiFilterGaussBorder_32f_C1R(src.roi(), src.step(), dst.roi(), dst.step(), {5, 5}, 3,
                                                             1.0f, ozkEdgeConstant, 0.0f, work.data()));
    // The bright pixel is at (2, 2) and r is 1, so it reaches the 3 by 3 block starting at (1, 1):
    // about 0.2042 in the centre and 0.0751 in the corners.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_NEAR(want[y] * want[x], dst.at(x + 1, y + 1), 2e-8f) << x << "," << y;
    // Two pixels from the impulse is beyond r, so every term is zero and the result must be
    // exactly 0.
    EXPECT_EQ(0.0f, dst.at(0, 0));
}

}  // namespace
