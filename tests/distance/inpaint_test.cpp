// Inpainting: the gradient-plane kernels on ramps and cut boxes, the state layout (box cut to the
// ROI, neighbour counts, sorted keys with raster ties, the empty-mask state), argument checks and
// failure paths that release everything, the fixed behaviours of the fill (copy for an empty
// mask, flat value for a one-pixel hole, repeatability), three channels equal to three one-channel
// runs, a model of the whole fill compared bit for bit on a real photograph whose holes touch the
// ROI edge, and agreement with the peer on a real photograph with painted-over text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "distance/inpaint_state.h"
#include "inpaint_model.h"
#include "ozkcv.h"
#include "support/core_double.h"
#include "support/guarded.h"
#include "support/netpbm.h"
#include "support/scalar.h"

#ifdef OZK_HAVE_PEER
#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>
#endif

namespace {

using ozktest::CoreDouble;

// Distances of a mask by the fast-marching export (band of the given radius).
std::vector<float> distances(const std::vector<uint8_t>& mask, int w, int h, float radius) {
    int32_t size = 0;
    EXPECT_EQ(0, ozkiFastMarchingGetBufferSize_8u32f_C1R({w, h}, &size));
    std::vector<uint8_t> buf(static_cast<std::size_t>(size));
    std::vector<float> d(std::size_t(w) * h);
    EXPECT_EQ(0, ozkiFastMarching_8u32f_C1R(mask.data(), w, d.data(), 4 * w, {w, h}, radius, buf.data()));
    return d;
}

struct Scene {
    int w, h;
    std::vector<uint8_t> mask;
    std::vector<float> dist;
};

Scene rectScene(int w, int h, int x0, int y0, int x1, int y1, float radius) {
    Scene s{w, h, std::vector<uint8_t>(std::size_t(w) * h, 0), {}};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) s.mask[std::size_t(y) * w + x] = 1;
    s.dist = distances(s.mask, w, h, radius);
    return s;
}

OzkInpaintState* build(const Scene& s, float radius, int flag, int channels, OzkResult want = 0) {
    OzkInpaintState* st = nullptr;
    auto init = channels == 1 ? ozkiInpaintInitAlloc_8u_C1R : ozkiInpaintInitAlloc_8u_C3R;
    EXPECT_EQ(want, init(&st, s.dist.data(), 4 * s.w, s.mask.data(), s.w, {s.w, s.h}, radius, flag));
    return st;
}

const ozk::InpaintState& view(const OzkInpaintState* p) { return *reinterpret_cast<const ozk::InpaintState*>(p); }

const int16_t* byteOffsetOf(const int16_t* p, std::ptrdiff_t bytes) {
    return reinterpret_cast<const int16_t*>(reinterpret_cast<const uint8_t*>(p) + bytes);
}

// ---- Gradient planes ----------------------------------------------------------------------------

TEST(InpaintGradients, RampsFlatImagesAndNarrowBoxes) {
    const int w = 6, h = 3;
    std::vector<uint8_t> img(w * h), ring(w * h, 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img[y * w + x] = uint8_t(10 * x);
    std::vector<int16_t> g(2 * w * h, 77);
    ozk::ringGradientKernel_8u_C1(img.data(), w, g.data(), 4 * w, ring.data(), w, w, h);
    EXPECT_EQ(10, g[0]);               // forward at the first column
    EXPECT_EQ(40, g[2 * 2]);           // twice the two-pixel difference inside
    EXPECT_EQ(10, g[2 * (w - 1)]);     // backward at the last column
    EXPECT_EQ(0, g[1]);                // no vertical change
    ozk::ringAbsGradientKernel_8u_C1(img.data(), w, g.data(), 4 * w, ring.data(), w, w, h);
    EXPECT_EQ(20, g[0]);
    EXPECT_EQ(20, g[2 * 2]);
    EXPECT_EQ(20, g[2 * (w - 1)]);

    // Pixels off the ring keep their values; a one-pixel-wide box gives gx 0.
    std::vector<uint8_t> partial(w * h, 0);
    partial[7] = 255;
    std::fill(g.begin(), g.end(), int16_t(5));
    ozk::ringGradientKernel_8u_C1(img.data(), w, g.data(), 4 * w, partial.data(), w, w, h);
    EXPECT_EQ(40, g[2 * 7]);
    EXPECT_EQ(5, g[2 * 8]);
    ozk::ringGradientKernel_8u_C1(img.data() + 3, w, g.data(), 4 * w, ring.data(), w, 1, h);
    EXPECT_EQ(0, g[0]);

    // A flat three-channel image gives zero pairs with both flags.
    std::vector<uint8_t> flat(3 * w * h, 90);
    std::vector<int16_t> g3(6 * w * h, 9);
    ozk::ringGradientKernel_8u_C3(flat.data(), 3 * w, g3.data(), 12 * w, ring.data(), w, w, h);
    for (int16_t v : g3) ASSERT_EQ(0, v);
    std::fill(g3.begin(), g3.end(), int16_t(9));
    ozk::ringAbsGradientKernel_8u_C3(flat.data(), 3 * w, g3.data(), 12 * w, ring.data(), w, w, h);
    for (int16_t v : g3) ASSERT_EQ(0, v);
}

TEST(InpaintGradients, BandTowardKnownPixels) {
    // Row 1 of a 5 x 3 box: mask at columns 1 and 3, band pixel at column 2 between them.
    const int w = 5, h = 3;
    std::vector<uint8_t> img(w * h), mask(w * h, 0), band(w * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img[y * w + x] = uint8_t(7 * x + 30 * y);
    mask[w + 1] = mask[w + 3] = 255;
    band[w + 2] = band[w + 0] = band[w + 4] = 255;
    std::vector<int16_t> g(2 * w * h, 0);
    ozk::ringGradientKernel_8u_C1(img.data(), w, g.data(), 4 * w, band.data(), w, w, h);
    ozk::bandGradientKernel_8u_C1(img.data(), w, g.data(), 4 * w, band.data(), w, mask.data(), w, w, h);
    EXPECT_EQ(0, g[2 * (w + 2)]);        // both horizontal neighbours unknown
    EXPECT_EQ(120, g[2 * (w + 2) + 1]);  // vertical neighbours known: the ring value stays
    EXPECT_EQ(0, g[2 * (w + 0)]);        // next unknown at the first column: backward form is 0
    EXPECT_EQ(0, g[2 * (w + 4)]);        // previous unknown at the last column: forward form is 0
    // One side unknown inside the box: the one-sided form toward the known neighbour.
    mask[w + 3] = 0;
    band[w + 3] = 255;
    ozk::bandAbsGradientKernel_8u_C1(img.data(), w, g.data(), 4 * w, band.data(), w, mask.data(), w, w, h);
    EXPECT_EQ(14, g[2 * (w + 2)]);  // previous (column 1) unknown: 2 |I(3) - I(2)|
}

TEST(InpaintGradients, DistanceGradientAndFillUpdate) {
    const int w = 4, h = 3;
    std::vector<float> t(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t[y * w + x] = 0.5f * float(x) + 2.0f * float(y);
    std::vector<uint8_t> mask(w * h, 255);
    std::vector<int16_t> g(2 * w * h, 0);
    ozk::distGradientKernel_32f16s_C1(t.data(), 4 * w, g.data(), 4 * w, mask.data(), w, w, h, -12);
    EXPECT_EQ(2048, g[0]);          // 4096 * 0.5 forward
    EXPECT_EQ(8192, g[1]);          // 4096 * 2 forward
    EXPECT_EQ(2048, g[2 * 5]);      // (4096 * 0.5) * 1.0 central
    EXPECT_EQ(8192, g[2 * 5 + 1]);  // (4096 * 0.5) * 4
    // Only the low 16 bits of the truncated value are kept.
    const float jump[2] = {0.0f, 10.0f};
    ozk::distGradientKernel_32f16s_C1(jump, 8, g.data(), 8, mask.data(), 2, 2, 1, -12);
    EXPECT_EQ(int16_t(40960 - 65536), g[0]);
    EXPECT_EQ(0, g[1]);  // one row: no vertical component

    // Fill update at (1, 1) of a ramp with everything known but (2, 1).
    std::vector<uint8_t> img(w * h), work(w * h, 0);
    for (int i = 0; i < w * h; ++i) img[i] = uint8_t(10 * (i % w) + 100 * (i / w));
    work[w + 2] = 255;
    std::fill(g.begin(), g.end(), int16_t(-1));
    ozk::fillUpdateKernel_8u_C1(img.data(), w, g.data(), 4 * w, work.data(), w, w, h, 1, 1);
    EXPECT_EQ(10, g[2 * (w + 1)]);        // own gx: only the left neighbour known, backward
    EXPECT_EQ(400, g[2 * (w + 1) + 1]);   // own gy: central
    EXPECT_EQ(100, g[2 * 1 + 1]);         // upper neighbour at row 0: forward toward p
    EXPECT_EQ(100, g[2 * (2 * w + 1) + 1]);  // lower neighbour at the last row: backward
    EXPECT_EQ(10, g[2 * (w + 0)]);        // left neighbour at column 0: forward toward p
    EXPECT_EQ(40, g[2 * (w + 2)]);        // right neighbour: central over columns 1 and 3, unknown or not
}

// ---- State ----------------------------------------------------------------------------------

TEST(InpaintState, LayoutBoxNeighboursAndKeys) {
    // Neighbour counts by radius.
    const Scene mid = rectScene(40, 30, 15, 10, 22, 14, 0);
    const std::pair<float, int> counts[] = {{1.0f, 4}, {1.5f, 8}, {2.0f, 12}, {2.9f, 24}};
    for (const auto& [radius, n] : counts)
        for (int flag : {0, 1}) {
            OzkInpaintState* st = build(mid, radius, flag, 1);
            ASSERT_NE(nullptr, st);
            const auto& s = view(st);
            EXPECT_EQ(n, s.neighbourCount) << radius;
            // Ordered by dy, then dx; the first record is the upper-left-most offset.
            for (int k = 1; k < s.neighbourCount; ++k) {
                const auto &p = s.neighbours[k - 1], &q = s.neighbours[k];
                EXPECT_TRUE(-p.negDy < -q.negDy || (p.negDy == q.negDy && -p.negDx < -q.negDx));
            }
            const int r = int(radius);
            EXPECT_EQ(15 - r - 1, s.boxX);
            EXPECT_EQ(10 - r - 1, s.boxY);
            EXPECT_EQ(7 + 2 * r + 2, s.boxWidth);
            EXPECT_EQ(4 + 2 * r + 2, s.boxHeight);
            EXPECT_EQ(28, s.maskCount);
            EXPECT_EQ(1, s.channels);
            EXPECT_EQ(flag, s.flag);
            EXPECT_EQ(0, s.maskStride % 64);
            EXPECT_GE(s.maskStride, s.boxWidth);
            EXPECT_EQ(flag == 0 ? s.distStride : 0, s.distGradStride);
            EXPECT_EQ(flag == 0, s.distGradPlane != nullptr);
            for (const void* p : {(const void*)s.maskPlane, (const void*)s.bandPlane, (const void*)s.distPlane,
                                  (const void*)s.gradPlane, (const void*)s.orderKeys, (const void*)s.neighbours})
                EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(p) % 64);
            if (flag == 0) {
                EXPECT_EQ(reinterpret_cast<const uint8_t*>(s.gradPlane) + std::ptrdiff_t(s.boxHeight) * s.gradStride,
                          reinterpret_cast<const uint8_t*>(s.distGradPlane));
            }
            EXPECT_EQ(0, ozkiInpaintFree_8u_C1R(st));
        }

    // Keys: ascending distance, equal distances in raster order of the box, indices at the mask.
    OzkInpaintState* st = build(mid, 2.0f, 0, 3);
    const auto& s = view(st);
    EXPECT_EQ(3, s.channels);
    EXPECT_EQ(0, s.gradStride % 64);
    EXPECT_GE(s.gradStride, 12 * s.boxWidth);
    double prevD = -1;
    int prevIndex = -1;
    for (int k = 0; k < s.maskCount; ++k) {
        uint64_t bits;
        std::memcpy(&bits, &s.orderKeys[k], 8);
        const int index = int(bits & ((1u << 28) - 1));
        const int x = index % s.boxWidth + s.boxX, y = index / s.boxWidth + s.boxY;
        ASSERT_NE(0, mid.mask[std::size_t(y) * mid.w + x]);
        const double d = mid.dist[std::size_t(y) * mid.w + x];
        ASSERT_TRUE(d > prevD || (d == prevD && index > prevIndex)) << k;
        prevD = d;
        prevIndex = index;
    }
    EXPECT_EQ(0, ozkiInpaintFree_8u_C3R(st));

    // A mask at the ROI corner: the box is cut back to the ROI.
    const Scene corner = rectScene(20, 12, 0, 9, 3, 12, 0);
    st = build(corner, 3.0f, 1, 1);
    EXPECT_EQ(0, view(st).boxX);
    EXPECT_EQ(5, view(st).boxY);
    EXPECT_EQ(3 + 4, view(st).boxWidth);
    EXPECT_EQ(7, view(st).boxHeight);
    EXPECT_EQ(0, ozkiInpaintFree_8u_C1R(st));

    // An empty mask: the small state with its fields only.
    Scene empty{9, 7, std::vector<uint8_t>(63, 0), std::vector<float>(63, 0.0f)};
    st = build(empty, 2.5f, 1, 3);
    const auto& e = view(st);
    EXPECT_EQ(0, e.maskCount);
    EXPECT_EQ(nullptr, e.maskPlane);
    EXPECT_EQ(nullptr, e.orderKeys);
    EXPECT_EQ(nullptr, e.squareMorph);
    EXPECT_EQ(9, e.roiWidth);
    EXPECT_EQ(7, e.roiHeight);
    EXPECT_EQ(3, e.channels);
    EXPECT_EQ(1, e.flag);
    EXPECT_EQ(2.5f, e.radius);
    EXPECT_EQ(0, e.boxWidth);
    EXPECT_EQ(0, ozkiInpaintFree_8u_C3R(st));
}

TEST(InpaintState, ChecksAndFailuresReleaseEverything) {
    const Scene s = rectScene(24, 16, 8, 5, 14, 9, 0);
    const int64_t live = CoreDouble::liveBlocks();
    OzkInpaintState* st = reinterpret_cast<OzkInpaintState*>(uintptr_t(0x1234));
    OzkInpaintState* const untouched = st;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Bad {
        const uint8_t* mask;
        const float* dist;
        bool nullState;
        int maskStep, distStep;
        OzkRoiSize roi;
        float radius;
        int flag;
        OzkResult want;
    };
    const Bad bad[] = {
        {nullptr, s.dist.data(), false, 24, 96, {24, 16}, 2, 0, ozkResultNullPointer},
        {s.mask.data(), nullptr, false, 24, 96, {24, 16}, 2, 0, ozkResultNullPointer},
        {s.mask.data(), s.dist.data(), true, 24, 96, {0, 16}, 2, 0, ozkResultNullPointer},
        {s.mask.data(), s.dist.data(), false, 24, 96, {24, 0}, 2, 0, ozkResultBadSize},
        {s.mask.data(), s.dist.data(), false, 23, 96, {24, 16}, 2, 0, ozkResultBadStep},
        {s.mask.data(), s.dist.data(), false, 24, 92, {24, 16}, 2, 0, ozkResultBadStep},
        {s.mask.data(), s.dist.data(), false, 24, 98, {24, 15}, 2, 0, ozkResultStepNotMultiple},
        {s.mask.data(), s.dist.data(), false, 24, 96, {24, 16}, 2, 2, ozkResultBadArgument},
        {s.mask.data(), s.dist.data(), false, 24, 96, {24, 16}, 0.9f, 0, ozkResultBadArgument},
        {s.mask.data(), s.dist.data(), false, 24, 96, {24, 16}, nan, 1, ozkResultBadArgument},
        {s.mask.data(), s.dist.data(), false, 24, 96, {24, 16}, inf, 1, ozkResultBadArgument},
    };
    for (const Bad& b : bad) {
        EXPECT_EQ(b.want, ozkiInpaintInitAlloc_8u_C1R(b.nullState ? nullptr : &st, b.dist, b.distStep, b.mask,
                                                      b.maskStep, b.roi, b.radius, b.flag));
        EXPECT_EQ(untouched, st);
        EXPECT_EQ(live, CoreDouble::liveBlocks());
    }

    // A mask pixel without a positive, finite distance is refused after the allocations.
    for (float v : {0.0f, -1.0f, nan, inf}) {
        Scene broken = s;
        broken.dist[6 * 24 + 10] = v;
        EXPECT_EQ(ozkResultBadArgument, ozkiInpaintInitAlloc_8u_C3R(&st, broken.dist.data(), 96, broken.mask.data(),
                                                                    24, {24, 16}, 2, 0));
        EXPECT_EQ(untouched, st);
        EXPECT_EQ(live, CoreDouble::liveBlocks());
    }

    // Every allocation failing in turn: the state block, the temporary masks and the dilation
    // builds' own memory all come back, the caller's pointer is untouched.
    bool succeeded = false;
    for (int skip = 0; skip < 20 && !succeeded; ++skip) {
        CoreDouble::failAllocations(skip, 1);
        const OzkResult r = ozkiInpaintInitAlloc_8u_C1R(&st, s.dist.data(), 96, s.mask.data(), 24, {24, 16}, 3, 0);
        CoreDouble::resetAllocations();
        if (r == 0) {
            succeeded = true;
            EXPECT_EQ(live + 1, CoreDouble::liveBlocks());  // one block
            EXPECT_EQ(0, ozkiInpaintFree_8u_C1R(st));
        } else {
            EXPECT_EQ(ozkResultNoMemory, r) << skip;
            EXPECT_EQ(untouched, st);
        }
        EXPECT_EQ(live, CoreDouble::liveBlocks()) << skip;
    }
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(ozkResultNullPointer, ozkiInpaintFree_8u_C1R(nullptr));
}

// ---- Fill -----------------------------------------------------------------------------------

std::vector<uint8_t> run(const std::vector<uint8_t>& src, int w, int h, int ch, OzkInpaintState* st,
                         OzkResult want = 0) {
    std::vector<uint8_t> dst(src.size(), 0xEE);
    auto fn = ch == 1 ? ozkiInpaint_8u_C1R : ozkiInpaint_8u_C3R;
    EXPECT_EQ(want, fn(src.data(), w * ch, dst.data(), w * ch, {w, h}, st));
    return dst;
}

TEST(Inpaint, EmptyMaskCopiesAndOnePixelHoleTakesTheFlatValue) {
    ozktest::Rng rng(4);
    const int w = 13, h = 9;
    std::vector<uint8_t> src(3 * w * h);
    for (auto& v : src) v = uint8_t(rng.uniformInt(0, 255));
    Scene empty{w, h, std::vector<uint8_t>(w * h, 0), std::vector<float>(w * h, -1.0f)};
    for (int ch : {1, 3})
        for (int flag : {0, 1}) {
            OzkInpaintState* st = build(empty, 3, flag, ch);
            const std::vector<uint8_t> in(src.begin(), src.begin() + std::ptrdiff_t(ch) * w * h);
            EXPECT_EQ(in, run(in, w, h, ch, st));
            EXPECT_EQ(0, ozkiInpaintFree_8u_C1R(st));
        }

    // A one-pixel hole in a flat image, away from and at the ROI border.
    for (auto [hx, hy] : {std::pair{6, 4}, std::pair{0, 0}, std::pair{12, 8}}) {
        Scene one{w, h, std::vector<uint8_t>(w * h, 0), {}};
        one.mask[hy * w + hx] = 1;
        one.dist = distances(one.mask, w, h, 0);
        for (int ch : {1, 3})
            for (int flag : {0, 1})
                for (float radius : {1.0f, 2.5f}) {
                    std::vector<uint8_t> flat(std::size_t(ch) * w * h);
                    for (std::size_t i = 0; i < flat.size(); ++i) flat[i] = uint8_t(ch == 1 ? 140 : 60 + 50 * (i % 3));
                    for (int c = 0; c < ch; ++c) flat[std::size_t(hy * w + hx) * ch + c] = 3;
                    OzkInpaintState* st = build(one, radius, flag, ch);
                    const auto out = run(flat, w, h, ch, st);
                    for (int c = 0; c < ch; ++c)
                        EXPECT_EQ(ch == 1 ? 140 : 60 + 50 * c, out[std::size_t(hy * w + hx) * ch + c])
                            << hx << "," << hy << " flag " << flag << " radius " << radius;
                    EXPECT_EQ(0, ozkiInpaintFree_8u_C1R(st));
                }
    }
}

TEST(Inpaint, ChecksAndStateKind) {
    const Scene s = rectScene(16, 10, 5, 3, 9, 6, 0);
    OzkInpaintState* st1 = build(s, 2, 0, 1);
    OzkInpaintState* st3 = build(s, 2, 1, 3);
    std::vector<uint8_t> src(3 * 16 * 10, 7), dst(3 * 16 * 10, 1);
    EXPECT_EQ(ozkResultNullPointer, ozkiInpaint_8u_C1R(nullptr, 16, dst.data(), 16, {16, 10}, st1));
    EXPECT_EQ(ozkResultNullPointer, ozkiInpaint_8u_C1R(src.data(), 16, nullptr, 16, {16, 10}, st1));
    EXPECT_EQ(ozkResultNullPointer, ozkiInpaint_8u_C1R(src.data(), 16, dst.data(), 16, {0, 10}, nullptr));
    EXPECT_EQ(ozkResultBadSize, ozkiInpaint_8u_C1R(src.data(), 16, dst.data(), 16, {16, 0}, st1));
    EXPECT_EQ(ozkResultBadSize, ozkiInpaint_8u_C1R(src.data(), 16, dst.data(), 16, {15, 10}, st1));
    EXPECT_EQ(ozkResultBadStep, ozkiInpaint_8u_C1R(src.data(), 15, dst.data(), 16, {16, 10}, st1));
    EXPECT_EQ(ozkResultBadStep, ozkiInpaint_8u_C3R(src.data(), 48, dst.data(), 47, {16, 10}, st3));
    EXPECT_EQ(ozkResultBadStateKind, ozkiInpaint_8u_C3R(src.data(), 48, dst.data(), 48, {16, 10}, st1));
    EXPECT_EQ(ozkResultBadStateKind, ozkiInpaint_8u_C1R(src.data(), 16, dst.data(), 16, {16, 10}, st3));
    for (uint8_t v : dst) ASSERT_EQ(1, v);
    EXPECT_EQ(0, ozkiInpaintFree_8u_C1R(st1));
    EXPECT_EQ(0, ozkiInpaintFree_8u_C3R(st3));
}

// A textured image with a few strokes painted over it, as a mask and its distances.
struct Painted {
    int w, h;
    std::vector<uint8_t> rgb, gray, mask;
    std::vector<float> dist;
};

Painted painted(int w, int h, uint32_t seed) {
    Painted p{w, h, std::vector<uint8_t>(3 * w * h), std::vector<uint8_t>(w * h), std::vector<uint8_t>(w * h, 0), {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 3; ++c)
                p.rgb[3 * (y * w + x) + c] = uint8_t(128 + 90 * std::sin(0.21 * x * (c + 1) + 0.13 * y) * std::cos(0.07 * y));
            p.gray[y * w + x] = p.rgb[3 * (y * w + x) + 1];
        }
    ozktest::Rng rng(seed);
    for (int k = 0; k < 6; ++k) {
        int x = rng.uniformInt(0, w - 1), y = rng.uniformInt(0, h - 1);
        for (int s = 0; s < 25; ++s) {
            for (int t = 0; t < 2; ++t)
                if (x + t < w) p.mask[y * w + x + t] = 1;
            x = std::clamp(x + rng.uniformInt(-1, 1), 0, w - 1);
            y = std::clamp(y + rng.uniformInt(-1, 1), 0, h - 1);
        }
    }
    p.dist = distances(p.mask, w, h, 0);
    return p;
}

TEST(Inpaint, RepeatableAndThreeChannelsEqualThreeSingleChannels) {
    const Painted p = painted(57, 41, 11);
    Scene s{p.w, p.h, p.mask, p.dist};
    for (int flag : {0, 1})
        for (float radius : {1.0f, 2.0f, 4.5f}) {
            OzkInpaintState* st3 = build(s, radius, flag, 3);
            OzkInpaintState* st1 = build(s, radius, flag, 1);
            const auto a = run(p.rgb, p.w, p.h, 3, st3);
            EXPECT_EQ(a, run(p.rgb, p.w, p.h, 3, st3)) << "second run with one state";
            int restored = 0;
            for (int c = 0; c < 3; ++c) {
                std::vector<uint8_t> plane(std::size_t(p.w) * p.h);
                for (std::size_t i = 0; i < plane.size(); ++i) plane[i] = p.rgb[3 * i + c];
                const auto one = run(plane, p.w, p.h, 1, st1);
                for (std::size_t i = 0; i < plane.size(); ++i) {
                    ASSERT_EQ(one[i], a[3 * i + c]) << "flag " << flag << " radius " << radius << " at " << i;
                    if (p.mask[i] == 0) ASSERT_EQ(plane[i], one[i]);
                    else restored += one[i] != plane[i];
                }
            }
            EXPECT_GT(restored, 0);
            EXPECT_EQ(0, ozkiInpaintFree_8u_C3R(st3));
            EXPECT_EQ(0, ozkiInpaintFree_8u_C1R(st1));
        }
}

// City-block distances to the nearest zero pixel (two raster passes): whole numbers, so many
// pixels to restore tie (raster order decides) and the distance gradient is often exactly 0.
std::vector<float> cityBlock(const std::vector<uint8_t>& mask, int w, int h) {
    std::vector<float> d(mask.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float& v = d[std::size_t(y) * w + x];
            v = mask[std::size_t(y) * w + x] == 0 ? 0.0f : 1e6f;
            if (x > 0) v = std::min(v, d[std::size_t(y) * w + x - 1] + 1);
            if (y > 0) v = std::min(v, d[std::size_t(y - 1) * w + x] + 1);
        }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            float& v = d[std::size_t(y) * w + x];
            if (x + 1 < w) v = std::min(v, d[std::size_t(y) * w + x + 1] + 1);
            if (y + 1 < h) v = std::min(v, d[std::size_t(y + 1) * w + x] + 1);
        }
    return d;
}

// A crop of a real photograph (texture and flat red paint) with holes that touch the ROI edge
// (left side, top-right corner, a one-pixel slit from the top, bottom side) and strokes inside,
// restored by both flags, radii whose windows hold 4 to 48 neighbours and both channel counts,
// and compared with the model bit for bit: the image, and the gradient planes that the fill
// updates leave behind. The ROIs sit in padded planes with different steps; fast-marching
// distances, plain and banded (negative outside the mask), and whole-number distances.
TEST(Inpaint, MatchesTheModelOnAPhotographWithHolesAtTheEdge) {
    const auto rgb = ozktest::readNetpbm(ozktest::testDataPath("motorcycle_left.ppm"));
    const auto gray = ozktest::readNetpbm(ozktest::testDataPath("motorcycle_left.pgm"));
    ASSERT_FALSE(rgb.empty());
    ASSERT_FALSE(gray.empty());
    const int w = 61, h = 45, cx = 510, cy = 225;
    std::vector<uint8_t> mask(std::size_t(w) * h, 0);
    auto paint = [&](int x0, int y0, int x1, int y1) {
        for (int y = std::max(y0, 0); y < std::min(y1, h); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, w); ++x) mask[std::size_t(y) * w + x] = 1;
    };
    paint(0, 12, 4, 21);      // against the left side
    paint(w - 5, 0, w, 3);    // in the top-right corner
    paint(w - 2, 3, w, 7);
    paint(34, 0, 35, 4);      // a slit from the top
    paint(20, h - 2, 27, h);  // on the bottom side
    ozktest::Rng rng(62);
    for (int k = 0; k < 4; ++k) {  // strokes
        int x = rng.uniformInt(8, w - 9), y = rng.uniformInt(6, h - 7);
        for (int s = 0; s < 18; ++s) {
            paint(x, y, x + 2, y + 1);
            x = std::clamp(x + rng.uniformInt(-1, 1), 1, w - 2);
            y = std::clamp(y + rng.uniformInt(-1, 1), 1, h - 2);
        }
    }
    const std::vector<float> dists[] = {distances(mask, w, h, 0), distances(mask, w, h, 3), cityBlock(mask, w, h)};
    inpmodel::Paths paths[2];
    for (int ch : {1, 3}) {
        std::vector<uint8_t> src(std::size_t(w) * h * ch);
        const auto& img = ch == 1 ? gray : rgb;
        for (int y = 0; y < h; ++y)
            for (int i = 0; i < w * ch; ++i)
                src[std::size_t(y) * w * ch + i] = img.pixels[(std::size_t(cy + y) * img.width + cx) * ch + i];
        for (int kind = 0; kind < 3; ++kind) {
            const Scene scene{w, h, mask, dists[kind]};
            for (int flag : {0, 1})
                for (float radius : {1.0f, 1.5f, 2.5f, 4.0f}) {
                    SCOPED_TRACE(::testing::Message() << "channels " << ch << " flag " << flag << " radius " << radius
                                                      << " distances " << kind);
                    const inpmodel::Output want = inpmodel::inpaint(src, w, h, ch, mask, scene.dist, radius, flag);
                    inpmodel::Paths& p = paths[flag];
                    p.whole += want.paths.whole;
                    p.cut += want.paths.cut;
                    p.wholeFallback += want.paths.wholeFallback;
                    p.cutFallback += want.paths.cutFallback;
                    p.directionDecides += want.paths.directionDecides;
                    OzkInpaintState* st = build(scene, radius, flag, ch);
                    ASSERT_NE(nullptr, st);
                    const auto& s = view(st);
                    ASSERT_EQ(want.boxX, s.boxX);
                    ASSERT_EQ(want.boxY, s.boxY);
                    ASSERT_EQ(want.boxW, s.boxWidth);
                    ASSERT_EQ(want.boxH, s.boxHeight);
                    ozktest::GuardedImage<uint8_t> in(w, h, ch, 5, 2), out(w, h, ch, 3, 1, 7);
                    in.fillRoi([&](int x, int y, int c) { return src[(std::size_t(y) * w + x) * ch + c]; });
                    auto fn = ch == 1 ? ozkiInpaint_8u_C1R : ozkiInpaint_8u_C3R;
                    ASSERT_EQ(0, fn(in.roi(), in.step(), out.roi(), out.step(), {w, h}, st));
                    EXPECT_TRUE(out.outsideUnchanged());
                    EXPECT_TRUE(in.outsideUnchanged());
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x)
                            for (int c = 0; c < ch; ++c)
                                ASSERT_EQ(int(want.image[(std::size_t(y) * w + x) * ch + c]), int(out.at(x, y, c)))
                                    << "at " << x << "," << y << " channel " << c;
                    for (int y = 0; y < s.boxHeight; ++y)
                        for (int x = 0; x < s.boxWidth; ++x) {
                            const int16_t* g = byteOffsetOf(s.gradPlane, std::ptrdiff_t(y) * s.gradStride) + 2 * ch * x;
                            for (int k = 0; k < 2 * ch; ++k)
                                ASSERT_EQ(want.grad[(std::size_t(y) * s.boxWidth + x) * 2 * ch + k], g[k])
                                    << "gradient " << k << " of box pixel " << x << "," << y;
                            if (flag != 0) continue;
                            const int16_t* t =
                                byteOffsetOf(s.distGradPlane, std::ptrdiff_t(y) * s.distGradStride) + 2 * x;
                            for (int k = 0; k < 2; ++k)
                                ASSERT_EQ(want.distGrad[(std::size_t(y) * s.boxWidth + x) * 2 + k], t[k])
                                    << "distance gradient " << k << " of box pixel " << x << "," << y;
                        }
                    EXPECT_EQ(0, ozkiInpaintFree_8u_C1R(st));
                }
        }
    }
    // The case reaches every path of the fill, for both flags.
    for (int flag : {0, 1}) {
        const inpmodel::Paths& p = paths[flag];
        std::printf("flag %d: %d whole and %d cut windows, fallbacks %d whole and %d cut, direction term decided %d\n",
                    flag, p.whole, p.cut, p.wholeFallback, p.cutFallback, p.directionDecides);
        EXPECT_GT(p.whole, 0);
        EXPECT_GT(p.cut, 0);
        EXPECT_GT(p.wholeFallback, 0);
        EXPECT_GT(p.cutFallback, 0);
        if (flag == 0) {
            EXPECT_GT(p.directionDecides, 0);
        }
    }
}

#ifdef OZK_HAVE_PEER
double psnrOnMask(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, const std::vector<uint8_t>& mask,
                  int ch) {
    double se = 0;
    int n = 0;
    for (std::size_t i = 0; i < mask.size(); ++i)
        if (mask[i] != 0)
            for (int c = 0; c < ch; ++c) {
                const double d = double(a[i * ch + c]) - b[i * ch + c];
                se += d * d;
                ++n;
            }
    return 10 * std::log10(255.0 * 255.0 / (se / n + 1e-12));
}

// Text painted over a real photograph, restored by both flags and by the peer's method that
// propagates along the distance; PSNR against the original on the masked pixels.
TEST(InpaintPeer, RealPhotographWithPaintedText) {
    const auto img = ozktest::readNetpbm(ozktest::testDataPath("motorcycle_left.ppm"));
    ASSERT_FALSE(img.pixels.empty());
    const int w = img.width, h = img.height;
    cv::Mat text(h, w, CV_8UC1, cv::Scalar(0));
    for (int k = 0; k < 6; ++k)
        cv::putText(text, "ozk inpaint 2026", {10 + 7 * k, 40 + k * h / 7}, cv::FONT_HERSHEY_SIMPLEX, 1.1, 255, 3);
    std::vector<uint8_t> mask(text.data, text.data + std::size_t(w) * h);
    std::vector<uint8_t> damaged = img.pixels;
    for (std::size_t i = 0; i < mask.size(); ++i)
        if (mask[i]) damaged[3 * i] = 255, damaged[3 * i + 1] = 255, damaged[3 * i + 2] = 255;
    const auto dist = distances(mask, w, h, 0);
    Scene s{w, h, mask, dist};
    const float radius = 3;
    cv::Mat peerOut;
    cv::inpaint(cv::Mat(h, w, CV_8UC3, damaged.data()), text, peerOut, radius, cv::INPAINT_TELEA);
    std::vector<uint8_t> peer(peerOut.data, peerOut.data + 3 * std::size_t(w) * h);
    const double psnrPeer = psnrOnMask(peer, img.pixels, mask, 3);
    for (int flag : {0, 1}) {
        OzkInpaintState* st = build(s, radius, flag, 3);
        const auto out = run(damaged, w, h, 3, st);
        const double psnr = psnrOnMask(out, img.pixels, mask, 3);
        const double agree = psnrOnMask(out, peer, mask, 3);
        std::printf("flag %d: PSNR %.2f dB against the original (peer %.2f dB), %.2f dB against the peer\n", flag, psnr,
                    psnrPeer, agree);
        EXPECT_GT(psnr, psnrPeer - 3.0) << flag;
        EXPECT_EQ(0, ozkiInpaintFree_8u_C3R(st));
    }
}
#endif

}  // namespace
