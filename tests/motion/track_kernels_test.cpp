// The tracker's plane operations and window routines against scalar models.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "motion/track_planes.h"
#include "motion/track_windows.h"
#include "ozkcv.h"
#include "subpix_model.h"
#include "support/core_double.h"

using namespace ozktest;

namespace {

// Runs the plane and window routines on small, fixed inputs and compares each result with one
// computed here: literal tables, scalar formulas, or the exported ozki copies. Outputs that should
// stay partly untouched start from a marker value, which is checked afterwards. The scalar
// formulas round with nearbyint, so they count on the default mode, nearest with ties to even. The
// function below keeps the low 16 bits of value, forms the product exactly in double, and only
// then rounds and clamps: 2.5 gives 2 and 40000 gives 32767.
int16_t modelMul16s(int32_t value, int32_t src, int32_t sf) {
    const double exact = double(int16_t(value)) * src * std::ldexp(1.0, -sf);
    const double r = std::nearbyint(exact);  // ties to even
    return int16_t(std::clamp(r, -32768.0, 32767.0));
}

TEST(MulConstPlane16s, RoundsToEvenAndSaturates) {
    struct Case {
        int32_t value, src, sf, expected;
    };
    // -32768 x -32768 is 2^30, so sf 30 gives 1, sf 31 gives the tie 0.5 and hence 0, and sf 0
    // saturates. A negative sf multiplies: 20000 with sf -1 is 40000, clamped to 32767. 0x10003
    // counts only by its low 16 bits, 3, and 3 x 7 = 21.
    const Case cases[] = {
        {-32768, -32768, 0, 32767}, {-32768, -32768, 30, 1}, {-32768, -32768, 31, 0}, {1, 1, 1, 0},
        {1, 3, 1, 2},  {1, -1, 1, 0}, {1, -3, 1, -2}, {1, 5, 1, 2}, {20000, 1, -1, 32767},
        {-2, 5, -20, -32768}, {-2, -5, -20, 32767}, {-2, 0, -20, 0}, {0, 1234, -5, 0}, {0x10003, 7, 0, 21},
        {7, -11, 2, -19}, {3, 6, 2, 4},  // 18/4 = 4.5 -> 4, -77/4 = -19.25 -> -19
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " x " << c.src << " sf " << c.sf);
        // No case expects -1, so a call that reported success without writing d would fail.
        int16_t s = int16_t(c.src), d = -1;
        ASSERT_EQ(ozkResultNoError, ozk::mulConstPlane_16s_Sfs(&s, 2, c.value, &d, 2, {1, 1}, c.sf));
        EXPECT_EQ(c.expected, d);
    }
}

TEST(MulConstPlane16s, VectorRowsMatchTheModelAndInPlaceMatchesSeparate) {
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> any(-32768, 32767);
    // step is in bytes: 96, or 48 elements, of which 45 are used. 45 is no multiple of 4, 8 or 16,
    // so vector loops of those widths leave a remainder.
    const int w = 45, h = 3, step = 2 * (w + 3);
    std::vector<int16_t> src(std::size_t(step / 2) * h);
    for (auto& v : src) v = int16_t(any(rng));
    // At sf -20 every nonzero product saturates; at 31 even the largest, 2^30, is only 0.5 and
    // rounds to 0.
    for (int sf : {-20, -14, -3, -1, 0, 1, 2, 7, 15, 30, 31})
        for (int32_t value : {1, 4, -3, 1000, -32768}) {
            SCOPED_TRACE(::testing::Message() << "value " << value << " sf " << sf);
            // The second call gets inplace as both source and destination, so reading an element
            // after overwriting it would show up against dst.
            std::vector<int16_t> dst(src.size(), 0), inplace = src;
            ASSERT_EQ(ozkResultNoError, ozk::mulConstPlane_16s_Sfs(src.data(), step, value, dst.data(), step, {w, h}, sf));
            ASSERT_EQ(ozkResultNoError,
                      ozk::mulConstPlane_16s_Sfs(inplace.data(), step, value, inplace.data(), step, {w, h}, sf));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const std::size_t i = std::size_t(y) * (step / 2) + x;
                    ASSERT_EQ(modelMul16s(value, src[i], sf), dst[i]) << x << "," << y;
                    ASSERT_EQ(dst[i], inplace[i]);
                }
        }
}

TEST(PlaneOperations, ConvertAndScaleFloats) {
    // 65535 and 0 convert exactly; a gapless 3-wide plane runs as one row.
    std::vector<uint16_t> s = {0, 65535, 7, 1, 2, 3};
    std::vector<float> d(6, -1);
    ASSERT_EQ(ozkResultNoError, ozk::convertPlane_16u32f(s.data(), 6, d.data(), 12, {3, 2}));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(float(s[i]), d[i]);
    EXPECT_EQ(ozkResultBadStep, ozk::convertPlane_16u32f(s.data(), 0, d.data(), 12, {3, 2}));
    EXPECT_EQ(ozkResultBadSize, ozk::convertPlane_16u32f(s.data(), 6, d.data(), 12, {0, 2}));
    EXPECT_EQ(ozkResultNullPointer, ozk::mulConstPlane_32f(nullptr, 4, 1.0f, d.data(), 4, {1, 1}));

    // Large planes stream when they reach the cache size the core layer reports.
    const int w = 700, h = 300;
    // 7919 is odd, so 65536 consecutive indices wrap onto every uint16_t value once; 210000
    // elements cover the whole input range.
    std::vector<uint16_t> big(std::size_t(w) * h);
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = uint16_t(i * 7919);
    std::vector<float> out(big.size() + 8);
    // Source and destination take 420000 + 840000 bytes, above the first setting and far below the
    // second.
    for (int32_t cache : {1 << 20, 64 << 20}) {
        CacheScope scope(cache);
        float* dst = out.data() + 1;  // not 16-byte aligned: the head runs singly
        ASSERT_EQ(ozkResultNoError, ozk::convertPlane_16u32f(big.data(), 2 * w, dst, 4 * w, {w, h}));
        for (std::size_t i = 0; i < big.size(); ++i) ASSERT_EQ(float(big[i]), dst[i]);
    }

    // Scaling by 1/32 is exact; rows of every alignment, in place and separate.
    std::vector<float> f(40 * 3), g(40 * 3, 0.0f);
    for (std::size_t i = 0; i < f.size(); ++i) f[i] = float(i) * 1.37f - 40.0f;
    // Rows hold 40 floats and start at element 1, so 39 is the widest that fits. 0.03125 is 2^-5
    // and changes only the exponent, which is why equality can be asked for.
    for (int w2 : {1, 15, 16, 17, 33, 39}) {
        std::vector<float> copy = f;
        ASSERT_EQ(ozkResultNoError, ozk::mulConstPlane_32f(f.data() + 1, 160, 0.03125f, g.data() + 1, 160, {w2, 3}));
        ASSERT_EQ(ozkResultNoError, ozk::mulConstPlane_32f(copy.data() + 1, 160, 0.03125f, copy.data() + 1, 160, {w2, 3}));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < w2; ++x) {
                const std::size_t i = std::size_t(y) * 40 + 1 + x;
                ASSERT_EQ(f[i] / 32.0f, g[i]);
                ASSERT_EQ(g[i], copy[i]);
            }
    }
}

// Scharr / 32: x the right minus left column smoothed 3, 10, 3; y likewise down the rows.
TEST(WindowScharr, SixteenBitIsTheExactResponseOver32RoundedToEven) {
    std::mt19937 rng(5);
    // The smoothing weights sum to 16, so the largest response is 16 x 32640 / 32 = 16320, which
    // fits int16_t.
    std::uniform_int_distribution<int> px(0, 32640);
    const int w = 13, h = 9;
    std::vector<int16_t> src(std::size_t(w) * h);
    for (auto& v : src) v = int16_t(px(rng));
    std::vector<int16_t> dx(std::size_t(w) * h, -7), dy(dx);
    std::vector<float> sx(std::size_t(w) * h), sy(sx);
    ozk::windowScharrKernel_16s(src.data(), 2 * w, w, h, dx.data(), 2 * w, dy.data(), 2 * w, sx.data(), sy.data());
    auto S = [&](int x, int y) { return int32_t(src[std::size_t(y) * w + x]); };
    // Output (x, y) comes from the 3x3 block whose top left is source (x, y), not from a block
    // centred there.
    for (int y = 0; y + 2 < h; ++y)
        for (int x = 0; x + 2 < w; ++x) {
            int32_t gx = 0, gy = 0;
            const int k[3] = {3, 10, 3};
            for (int i = 0; i < 3; ++i) {
                gx += k[i] * (S(x + 2, y + i) - S(x, y + i));
                gy += k[i] * (S(x + i, y + 2) - S(x + i, y));
            }
            // Division by 32.0 is exact in double, so real ties reach nearbyint: 16 / 32 = 0.5
            // becomes 0, 48 / 32 = 1.5 becomes 2.
            ASSERT_EQ(int16_t(std::nearbyint(gx / 32.0)), dx[std::size_t(y) * w + x]) << x << "," << y;
            ASSERT_EQ(int16_t(std::nearbyint(gy / 32.0)), dy[std::size_t(y) * w + x]) << x << "," << y;
        }
    // Only (w - 2) x (h - 2) outputs are written.
    EXPECT_EQ(-7, dx[std::size_t(h - 1) * w]);
    EXPECT_EQ(-7, dx[w - 1]);

    const int16_t ramp[9] = {0, 128, 256, 0, 128, 256, 0, 128, 256};
    // Across the ramp gx = 16 x 256 = 4096, and 4096 / 32 = 128. Its rows are equal, so gy is 0;
    // ry starts at 1 to show that the zero was written.
    int16_t rx = 0, ry = 1;
    float scr[9], scr2[9];
    ozk::windowScharrKernel_16s(ramp, 6, 3, 3, &rx, 2, &ry, 2, scr, scr2);
    EXPECT_EQ(128, rx);
    EXPECT_EQ(0, ry);
    float fx = 5, fy = 5;
    const float two[6] = {1, 2, 3, 4, 5, 6};
    ozk::windowScharrKernel_32f(two, 12, 3, 2, &fx, 4, &fy, 4, scr, scr2);
    EXPECT_EQ(5.0f, fx);  // height 2: nothing written
}

TEST(TrackCopies, WriteOnlyTheIntersectionOfTheExportedWindow) {
    std::mt19937 rng(9);
    const int ws = 17, hs = 12;
    std::vector<uint8_t> s8(std::size_t(ws) * hs);
    for (auto& v : s8) v = uint8_t(rng());
    std::vector<float> sf(s8.begin(), s8.end());
    const int n = 7;
    // The 7-wide window reaches 3 pixels either side of its centre. In turn it lies inside the
    // image, over the left and top edges, over the right and bottom edges, at a whole-number
    // position, and wholly outside on the left and on the right.
    const float centres[][2] = {{3.3f, 4.6f}, {0.2f, -1.4f}, {15.9f, 10.2f}, {8.0f, 6.0f}, {-30.0f, 5.0f}, {40.0f, 5.0f}};
    for (auto& c : centres) {
        SCOPED_TRACE(::testing::Message() << c[0] << "," << c[1]);
        const OzkSubpixelPos p{c[0], c[1]};
        // Scaled by 2^7, a sample is at most 255 x 128 = 32640, below 0xBEEF (48879), so the
        // marker cannot pass for a sample.
        std::vector<uint16_t> full(n * n), part(n * n, 0xBEEF);
        OzkPixelPos mn, mx, pmn, pmx;
        ASSERT_EQ(ozkResultNoError, ozkiCopySubpixIntersect_8u16u_C1R_Sfs(s8.data(), ws, {ws, hs}, full.data(), 2 * n,
                                                                          {n, n}, p, &mn, &mx, -7));
        ASSERT_EQ(ozkResultNoError, ozk::trackCopySubpixIntersect_8u16u(s8.data(), ws, {ws, hs}, part.data(), 2 * n,
                                                                        {n, n}, p, &pmn, &pmx, -7));
        EXPECT_EQ(mn.x, pmn.x);
        EXPECT_EQ(mn.y, pmn.y);
        EXPECT_EQ(mx.x, pmx.x);
        EXPECT_EQ(mx.y, pmx.y);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                // mn and mx come from the exported copy and are inclusive window indices.
                const bool inside = j >= mn.x && j <= mx.x && i >= mn.y && i <= mx.y;
                ASSERT_EQ(inside ? full[i * n + j] : 0xBEEF, part[i * n + j]) << j << "," << i;
            }
        // The float copy raises fy to 1e-6: the same values up to that weight.
        std::vector<float> ffull(n * n), fpart(n * n, -1.0f);
        ASSERT_EQ(ozkResultNoError, ozkiCopySubpixIntersect_32f_C1R(sf.data(), 4 * ws, {ws, hs}, ffull.data(), 4 * n,
                                                                    {n, n}, p, &mn, &mx));
        ASSERT_EQ(ozkResultNoError, ozk::trackCopySubpixIntersect_32f(sf.data(), 4 * ws, {ws, hs}, fpart.data(), 4 * n,
                                                                      {n, n}, p, &pmn, &pmx));
        // The 16-bit source holds the same values as the float one, so ffull serves as reference
        // for both copies. Pixels are never negative, which leaves -1 free as the marker.
        std::vector<uint16_t> s16(s8.begin(), s8.end());
        std::vector<float> hpart(n * n, -1.0f);
        ASSERT_EQ(ozkResultNoError, ozk::trackCopySubpixIntersect_16u32f(s16.data(), 2 * ws, {ws, hs}, hpart.data(),
                                                                         4 * n, {n, n}, p, &pmn, &pmx));
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const bool inside = j >= mn.x && j <= mx.x && i >= mn.y && i <= mx.y;
                if (!inside) {
                    ASSERT_EQ(-1.0f, fpart[i * n + j]);
                    ASSERT_EQ(-1.0f, hpart[i * n + j]);
                    continue;
                }
                // A weight off by 1e-6 on pixels up to 255 shifts the value by about 0.00026,
                // within the tolerance.
                ASSERT_NEAR(ffull[i * n + j], fpart[i * n + j], 1e-3f);
                ASSERT_NEAR(ffull[i * n + j], hpart[i * n + j], 1e-3f);
            }
    }
    // Uniform 200 at fx = fy = 0.5 gives 200 x 128.
    std::vector<uint8_t> flat(64, 200);
    uint16_t win[9];
    OzkPixelPos mn, mx;
    ASSERT_EQ(ozkResultNoError, ozk::trackCopySubpixIntersect_8u16u(flat.data(), 8, {8, 8}, win, 6, {3, 3}, {3.5f, 3.5f},
                                                                    &mn, &mx, -7));
    for (uint16_t v : win) EXPECT_EQ(25600, v);
    // Argument errors write nothing.
    EXPECT_EQ(ozkResultStepNotMultiple, ozk::trackCopySubpixIntersect_8u16u(flat.data(), 8, {8, 8}, win, 7, {3, 3},
                                                                            {3.5f, 3.5f}, &mn, &mx, -7));
    // The destination step of 7 is invalid for floats too, so the null pointer has to be reported
    // ahead of it.
    EXPECT_EQ(ozkResultNullPointer, ozk::trackCopySubpixIntersect_32f(nullptr, 8, {8, 8}, nullptr, 7, {3, 3},
                                                                      {3.5f, 3.5f}, &mn, &mx));
}

TEST(TrackCopies, SixteenBitDerivativeWindowsRoundTheBilinearValue) {
    std::mt19937 rng(13);
    std::uniform_int_distribution<int> any(-16320, 16320);
    // Each output blends a 2x2 block, so the source needs one column and one row more than the
    // output.
    const int w = 11, h = 6, ws = w + 1;
    std::vector<int16_t> src(std::size_t(ws) * (h + 1));
    for (auto& v : src) v = int16_t(any(rng));
    for (OzkSubpixelPos p : {OzkSubpixelPos{10.3f, 7.8f}, OzkSubpixelPos{-2.6f, 3.25f}, OzkSubpixelPos{4.0f, 4.0f}}) {
        std::vector<int16_t> d(std::size_t(w) * h);
        ASSERT_EQ(ozkResultNoError, ozk::trackCopySubpix_16s(src.data(), 2 * ws, d.data(), 2 * w, 9, 9, w, h, p));
        // 4 is (9 - 1) / 2, the distance from the window's first sample to its centre. Only the
        // fraction matters here: src already starts at the first sample, so even p.x = -2.6 reads
        // from column 0.
        const float fx = fraction(p.x - 4.0f), fy = fraction(p.y - 4.0f);
        const float tl = (1 - fx) * (1 - fy), tr = (1 - fy) * fx, bl = (1 - fx) * fy, br = fx * fy;
        auto S = [&](int x, int y) { return float(src[std::size_t(y) * ws + x]); };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The sum must stay top pair plus bottom pair; another grouping can round
                // differently and break the exact comparison.
                const float v = (tl * S(x, y) + tr * S(x + 1, y)) + (bl * S(x, y + 1) + br * S(x + 1, y + 1));
                ASSERT_EQ(int16_t(std::nearbyint(v)), d[std::size_t(y) * w + x]);
            }
    }
}

}  // namespace
