// The irregular 5x5 row kernels and the backward pass kernels of the 32f chamfer transform
// against scalar models of their row contracts, bit for bit: widths up to 40, ROIs at offsets
// inside padded planes whose padding and forbidden pixels hold values that would change a result
// if read, the source row against a no-access page, and every byte a kernel may not write
// compared afterwards.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "distance/chamfer_rows_32f.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

using ozk::ChamferIrregularWeightRecord;
using ozktest::GuardedImage;

constexpr float kFmax = std::numeric_limits<float>::max();

float clampedSum(float v, float w) {
    const float s = v + w;
    return s < kFmax ? s : kFmax;
}
float lesser(float x, float y) { return x < y ? x : y; }

// The folded weights of an irregular metric (a, b, c), as the transform forms them.
ChamferIrregularWeightRecord fold(float a, float b, float c) {
    ChamferIrregularWeightRecord r{};
    const float b5 = lesser(a + a, b);
    r.c = c;
    r.ae = lesser(c * 3.0f, a);
    r.be = lesser(c + c, b5);
    r.s2 = lesser(c + c, lesser(r.be + r.be, r.ae + r.ae));
    r.d2 = lesser(c + r.ae, r.be + r.be);
    r.t = lesser(c, lesser(r.be, a));
    return r;
}

// The 12 cells of the causal half window (forward; the backward window is its mirror).
struct Cell {
    int dx, dy;
    float ChamferIrregularWeightRecord::*w;
};
const Cell kCells[] = {{-1, 0, &ChamferIrregularWeightRecord::ae}, {-2, 0, &ChamferIrregularWeightRecord::s2},
                       {0, -1, &ChamferIrregularWeightRecord::ae}, {0, -2, &ChamferIrregularWeightRecord::s2},
                       {-1, -1, &ChamferIrregularWeightRecord::be}, {1, -1, &ChamferIrregularWeightRecord::be},
                       {-2, -2, &ChamferIrregularWeightRecord::d2}, {2, -2, &ChamferIrregularWeightRecord::d2},
                       {-2, -1, &ChamferIrregularWeightRecord::c},  {2, -1, &ChamferIrregularWeightRecord::c},
                       {-1, -2, &ChamferIrregularWeightRecord::c},  {1, -2, &ChamferIrregularWeightRecord::c}};

// Weight sets: knight cheaper than the edge, all equal (many values exactly at the threshold),
// a cheap knight, real-valued weights, and sums that overflow to infinity before the clamp.
const float kSets[][3] = {{10, 15, 6},      {1, 1, 1},       {3, 5, 4},
                          {0.7f, 1.9f, 1.2f}, {1, 1.3f, 0.45f}, {3e38f, 3e38f, 2e38f}};

// A distance-like value: features, values at the threshold, the unreached value, and others.
float sampleValue(ozktest::Rng& rng, float t) {
    switch (rng.uniformInt(0, 7)) {
    case 0: return 0.0f;
    case 1: return t;
    case 2: return kFmax;
    default: return float(rng.uniformReal(0.0, 40.0));
    }
}

uint32_t bits(float f) { return ozktest::bitsOf(f); }

TEST(ChamferRows32f, IrregularForwardRowEqualsTheScalarRow) {
    ozktest::Rng rng(7);
    for (const auto& m : kSets) {
        const ChamferIrregularWeightRecord r = fold(m[0], m[1], m[2]);
        for (int w = 5; w <= 40; ++w)
            for (int pad : {0, 3}) {
                SCOPED_TRACE(testing::Message() << "width " << w << " pad " << pad << " weights " << m[0] << ","
                                                << m[1] << "," << m[2]);
                // Rows y - 2, y - 1 and y = 2 of the destination; the padding keeps the canary (a
                // negative float) and row y's last two pixels are negative too, so a read of
                // either would lower some result.
                GuardedImage<float> d(w, 3, 1, pad, pad > 0 ? 1 : 0, 4 * (w % 3));
                d.fillRoi([&](int x, int y, int) {
                    if (y < 2 || x < 2) return sampleValue(rng, r.t);
                    return x >= w - 2 ? -1.0f : std::numeric_limits<float>::quiet_NaN();
                });
                // The source bytes of pixels 2 .. w - 3 only, the last against a no-access page.
                GuardedImage<uint8_t> s(w - 4, 1);
                s.fillRoi([&](int, int, int) {
                    return uint8_t(rng.uniformInt(0, 4) == 0 ? 0 : rng.uniformInt(1, 255));
                });

                std::vector<float> want(w);
                for (int x = 0; x < w; ++x) want[x] = d.at(x, 2);
                for (int x = 2; x <= w - 3; ++x) {
                    if (s.at(x - 2, 0) == 0) {
                        want[x] = 0.0f;
                        continue;
                    }
                    float v = kFmax;
                    for (const Cell& c : kCells) {
                        const float n = c.dy == 0 ? want[x + c.dx] : d.at(x + c.dx, 2 + c.dy);
                        v = lesser(v, clampedSum(n, r.*c.w));
                    }
                    want[x] = v;
                }
                const std::vector<float> before = d.roiCopy();
                ozk::chamfer5x5FwdRowKernel2_8u32f(s.roi(), &d.at(2, 0), &r, s.step(), d.step(), w - 4);
                for (int x = 0; x < w; ++x) ASSERT_EQ(bits(want[x]), bits(d.at(x, 2))) << "pixel " << x;
                for (int i = 0; i < 2 * w; ++i) ASSERT_EQ(bits(before[i]), bits(d.at(i % w, i / w))) << "row above";
                EXPECT_TRUE(d.outsideUnchanged());
                EXPECT_TRUE(s.outsideUnchanged());
            }
    }
}

// The kernel updates pixels at or above the threshold, the scalar rule those above it: as every
// folded weight is at least the threshold, no candidate lies below it, so a pixel at the
// threshold keeps its value either way. The model uses the scalar rule.
TEST(ChamferRows32f, IrregularBackwardRowsEqualTheScalarRows) {
    ozktest::Rng rng(11);
    for (const auto& m : kSets) {
        const ChamferIrregularWeightRecord r0 = fold(m[0], m[1], m[2]);
        for (int w = 5; w <= 40; ++w) {
            const int h = 6 + w % 6;
            const int pad = w % 2 == 0 ? 0 : 2;
            SCOPED_TRACE(testing::Message() << w << "x" << h << " pad " << pad << " weights " << m[0] << "," << m[1]
                                            << "," << m[2]);
            // Row 0 and rows h - 2, h - 1 lie outside what the kernel may read: negative values.
            GuardedImage<float> d(w, h, 1, pad, pad > 0 ? 1 : 0, 4 * (w % 4));
            d.fillRoi([&](int, int y, int) { return y == 0 || y >= h - 2 ? -1.0f : sampleValue(rng, r0.t); });
            std::vector<float> want = d.roiCopy();
            auto at = [&](int x, int y) -> float& { return want[std::size_t(y) * w + x]; };
            for (int y = h - 5; y >= 1; --y)
                for (int x = w - 1; x >= 0; --x) {
                    float v = at(x, y);
                    if (!(v > r0.t)) continue;
                    for (const Cell& c : kCells) {
                        const int cx = x - c.dx, cy = y - c.dy;
                        if (cx < 0 || cx >= w) continue;
                        v = lesser(v, clampedSum(at(cx, cy), r0.*c.w));
                    }
                    at(x, y) = v;
                }
            ChamferIrregularWeightRecord r = r0;
            ozk::chamfer5x5BackRowKernel_8u32f(&d.at(w - 5, h - 5), &r, d.step(), w - 4, h - 5);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) ASSERT_EQ(bits(at(x, y)), bits(d.at(x, y))) << x << ", " << y;
            EXPECT_TRUE(d.outsideUnchanged());
        }
    }
}

// The backward pass kernels of the 3x3 full form and of the regular 5x5 metric against the
// pixel-by-pixel rule: from the right end of each row, a pixel above the threshold takes the
// least of itself and its clamped candidates inside the ROI. Rows below the last that a kernel
// writes are final and must stay as they are.
TEST(ChamferRows32f, BackwardPassKernelsEqualThePixelRule) {
    struct Mask {
        int dx, dy, weight;  // weight 0 = a, 1 = b (b5), 2 = c
    };
    const std::vector<Mask> m3 = {{1, 0, 0}, {1, 1, 1}, {0, 1, 0}, {-1, 1, 1}};
    const std::vector<Mask> m5 = {{1, 0, 0},  {2, 1, 2},  {1, 1, 1}, {0, 1, 0},
                                  {-1, 1, 1}, {-2, 1, 2}, {1, 2, 2}, {-1, 2, 2}};
    const float sets[][3] = {
        {0.955f, 1.3693f, 2.0f}, {1, 1.4f, 2.1969f}, {1, 1, 2.5f}, {0.3f, 0.5f, 0.9f}, {3e38f, 3e38f, 3e38f}};
    ozktest::Rng rng(5);
    for (const bool five : {false, true})
        for (const auto& wt : sets)
            for (int w = five ? 5 : 2; w <= 40; ++w) {
                const int h = (five ? 3 : 2) + w % 5;
                const int pad = w % 3;
                SCOPED_TRACE(testing::Message() << (five ? "5x5 " : "3x3 ") << w << "x" << h << " weights " << wt[0]
                                                << "," << wt[1] << "," << wt[2]);
                const float t = wt[0];  // the threshold of both forms: the edge weight
                GuardedImage<float> d(w, h, 1, pad, pad > 0 ? 1 : 0, 0);
                d.fillRoi([&](int, int, int) { return sampleValue(rng, t); });
                std::vector<float> want = d.roiCopy();
                auto at = [&](int x, int y) -> float& { return want[std::size_t(y) * w + x]; };
                const int below = five ? 2 : 1;
                for (int y = h - 1 - below; y >= 0; --y)
                    for (int x = w - 1; x >= 0; --x) {
                        float v = at(x, y);
                        if (!(v > t)) continue;
                        for (const Mask& c : five ? m5 : m3) {
                            const int cx = x + c.dx, cy = y + c.dy;
                            if (cx < 0 || cx >= w || cy >= h) continue;
                            v = lesser(v, clampedSum(at(cx, cy), wt[c.weight]));
                        }
                        at(x, y) = v;
                    }
                if (five) {
                    const ozk::Chamfer5x5WeightRecord r{wt[2], wt[1], wt[0], t};
                    ozk::chamfer5x5PassKernel_32f(d.roi(), &r, d.step() / 4, w, h);
                } else {
                    const ozk::ChamferWeightRecord r{wt[0], wt[1], t};
                    ozk::chamfer3x3PassKernel_32f(d.roi(), &r, d.step() / 4, w, h);
                }
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) ASSERT_EQ(bits(at(x, y)), bits(d.at(x, y))) << x << ", " << y;
                EXPECT_TRUE(d.outsideUnchanged());
            }
}

}  // namespace
