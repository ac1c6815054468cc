// Rectangle standard deviations: the six recipes bit for bit (vector steps and leftover pixels),
// the upright forms against a direct double-precision deviation of the pixels, the worked
// examples, scale factors and the check order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "ozkcv.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

using ozktest::GuardedImage;

// Tables of an image, upright ((w + 1) x (h + 1)) or tilted ((w + 2) x (h + 2)), dense rows.
struct Tables {
    // The row step in bytes is 4 * cols for s32f, s32s and q32s and 8 * cols for q64f. One index
    // addresses the same table position in all four vectors.
    int cols = 0, rows = 0;
    std::vector<float> s32f;
    std::vector<int32_t> s32s, q32s;
    std::vector<double> q64f;
};

// The image must be dense, as w is passed as its step. Both calls start from 0 and use the same
// pixels, so s32s can be paired with q64f, as the 32s32f forms need, although the two come from
// different calls.
Tables makeTables(const std::vector<uint8_t>& img, int w, int h, bool tilted) {
    Tables t;
    t.cols = w + (tilted ? 2 : 1);
    t.rows = h + (tilted ? 2 : 1);
    const std::size_t n = std::size_t(t.cols) * t.rows;
    t.s32f.resize(n);
    t.s32s.resize(n);
    t.q32s.resize(n);
    t.q64f.resize(n);
    std::vector<int32_t> scratch(n);
    const OzkRoiSize roi{w, h};
    if (!tilted) {
        // EXPECT and not ASSERT: a fatal googletest assertion returns without a value and so does
        // not compile in a function that returns Tables.
        EXPECT_EQ(0, ozkiSqrIntegral_8u32f64f_C1R(img.data(), w, t.s32f.data(), 4 * t.cols, t.q64f.data(), 8 * t.cols,
                                                  roi, 0, 0));
        EXPECT_EQ(0, ozkiSqrIntegral_8u32s_C1R(img.data(), w, t.s32s.data(), 4 * t.cols, t.q32s.data(), 4 * t.cols,
                                               roi, 0, 0));
    } else {
        EXPECT_EQ(0, ozkiTiltedSqrIntegral_8u32f64f_C1R(img.data(), w, t.s32f.data(), 4 * t.cols, t.q64f.data(),
                                                        8 * t.cols, roi, 0, 0));
        EXPECT_EQ(0, ozkiTiltedSqrIntegral_8u32s_C1R(img.data(), w, t.s32s.data(), 4 * t.cols, t.q32s.data(),
                                                     4 * t.cols, roi, 0, 0));
    }
    return t;
}

// The factor is 2^-sf: sf = 2 gives 0.25 and sf = -1 gives 2. Powers of two are exact in float, so
// the division does not round. The shift limits sf to -30 .. 30; the larger factors in
// WorkedExamples are checked against fixed values instead.
double scaleOf(int sf) { return sf >= 0 ? double(1.0f / float(1 << sf)) : double(1 << -sf); }
// Halves round up: 3 * 0.5 + 0.5 = 2, so a root of 3 at scale factor 1 gives 2. The model does not
// saturate, so the product must fit an int32_t.
int32_t scaled(double root, double f) { return int32_t(std::floor(root * f + 0.5)); }

// The recipes, with c[0..3] = TL, TR, BL, BR (upright) or top, right, bottom, left (tilted).
float upright32f(const float* s, const double* q, int a) {
    // The four sums are combined in float while the squares below stay in double. For the pixels 0
    // and 2 in a 2 x 1 box: S = 2, m = 1, qq = 4 / 2 = 2, v = 1 and the result is 1.
    const float S = (s[0] - s[1]) + (s[3] - s[2]);
    // Multiplying by the rounded reciprocal can differ in the last bit from dividing by a, so the
    // two are not interchangeable in a bit-exact model.
    const double r = 1.0 / double(float(a));
    const double m = double(S) * r, qq = ((q[0] - q[1]) + (q[3] - q[2])) * r;
    float v = float(qq - m * m);
    // Rounding can push the variance of a nearly constant box just below 0, and sqrt would then
    // return NaN.
    if (v < 0) v = 0;
    return std::sqrt(v);
}
float upright32s32f(const int32_t* s, const double* q, int a, bool vectorOrder) {
    const float A = float(a);
    // The corner sum is taken in integers and is exact; only its conversion and the division
    // round.
    const float m = float(s[0] - s[1] - s[2] + s[3]) / A;
    // The squares are narrowed to float before they are subtracted. Table values above 2^24 may
    // lose low bits here, which makes this form less exact than upright32f.
    const float q0 = float(q[0]), q1 = float(q[1]), q2 = float(q[2]), q3 = float(q[3]);
    // The two groupings can round differently. The caller picks one by the position of the pixel
    // in its row.
    const float Q = vectorOrder ? ((q0 - q1) - q2) + q3 : (q0 - q1) + (q3 - q2);
    float v = Q / A - m * m;
    if (v < 0) v = 0;
    return std::sqrt(v);
}
int32_t upright32s(const int32_t* s, const int32_t* q, int a, int sf) {
    const float A = float(a);
    // Both corner differences are taken in integers, right column minus left column, and converted
    // once. This gives the same S as the other upright forms without rounding the table values
    // first.
    const float m = float((s[3] - s[1]) - (s[2] - s[0])) / A;
    const float qq = float((q[3] - q[1]) - (q[2] - q[0])) / A;
    float v = qq - m * m;
    if (v < 0) v = 0;
    // The variance is a float, but the root and the scaling are computed in double, so the root is
    // not rounded to float before the final rounding.
    return scaled(std::sqrt(double(v)), scaleOf(sf));
}
float tilted32f(const float* s, const double* q, int a) {
    // Going round the corners the signs alternate: top minus right plus bottom minus left. Unlike
    // the upright float form, everything is widened to double first and divided by the area, not
    // multiplied by a reciprocal.
    const double m = (((double(s[0]) - s[1]) + s[2]) - s[3]) / double(a);
    const double qq = (((q[0] - q[1]) + q[2]) - q[3]) / double(a);
    double v = qq - m * m;
    if (v < 0) v = 0;
    // The variance is narrowed to float before the root and the root is narrowed again. Leaving
    // out the inner cast could change the last bit.
    return float(std::sqrt(double(float(v))));
}
float tilted32s32f(const int32_t* s, const double* q, int a) {
    // The mean is divided in float and widened afterwards, whereas the squares are divided in
    // double. The mixture is deliberate in the sense that each cast affects the bits being
    // compared.
    const double m = double(float((s[0] - s[1]) + (s[2] - s[3])) / float(a));
    const double qq = (((q[0] - q[1]) + q[2]) - q[3]) / double(float(a));
    double v = qq - m * m;
    if (v < 0) v = 0;
    return float(std::sqrt(double(float(v))));
}
int32_t tilted32s(const int32_t* s, const int32_t* q, int a, int sf) {
    const double m = double(float((s[0] - s[1]) + (s[2] - s[3])) / float(a));
    // Here both quotients are rounded to float, and only the product and the subtraction run in
    // double.
    const double qq = double(float((q[0] - q[1]) + (q[2] - q[3])) / float(a));
    double v = qq - m * m;
    if (v < 0) v = 0;
    // In contrast to upright32s, the root passes through float before it is scaled and rounded.
    return scaled(double(float(std::sqrt(double(float(v))))), scaleOf(sf));
}

// The size of the output and the box whose deviation is written at each output pixel.
struct Case {
    int w, h;
    OzkBox r;
};

TEST(RectStdDev, SixRecipesBitExact) {
    const int W = 40, H = 30;
    ozktest::Rng rng(5);
    std::vector<uint8_t> img(W * H);
    for (auto& p : img) p = uint8_t(rng.uniformInt(0, 255));
    const Tables up = makeTables(img, W, H, false), tl = makeTables(img, W, H, true);
    // Output widths of 1 and 7 have no full block of 8, 8 and 24 have nothing left over, and 13
    // and 17 have both.
    const Case cases[] = {{1, 1, {0, 0, 1, 1}}, {7, 3, {2, 1, 5, 4}}, {8, 5, {0, 0, 3, 3}},
                          {13, 4, {1, 2, 7, 2}}, {17, 6, {3, 0, 9, 11}}, {24, 9, {4, 3, 6, 5}}};
    const int sfs[] = {0, 2, -1};
    for (const Case& c : cases)
        for (int tilted = 0; tilted < 2; ++tilted) {
            SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " box " << c.r.x << "," << c.r.y << ","
                                            << c.r.width << "," << c.r.height << (tilted ? " tilted" : ""));
            const Tables& t = tilted ? tl : up;
            // Tilted reads reach ry + rh columns left of the pixel: start the pointer there.
            const int x0 = tilted ? c.r.y + c.r.height : 0;
            const int cols = t.cols;
            // Computes the four table indices for output pixel (i, j), in the corner order the
            // recipes expect.
            auto corners = [&](int i, int j, int* idx) {
                if (!tilted) {
                    // Box {2, 1, 5, 4} at pixel (0, 0) in a table of 41 columns gives the indices
                    // 43, 48, 207 and 212.
                    const int x = i + c.r.x, y = j + c.r.y;
                    idx[0] = y * cols + x;
                    idx[1] = y * cols + x + c.r.width;
                    idx[2] = (y + c.r.height) * cols + x;
                    idx[3] = (y + c.r.height) * cols + x + c.r.width;
                } else {
                    // The box origin is rotated too: its top lies at column x - y and row x + y.
                    // From there the width runs down to the right and the height down to the left.
                    // Box {2, 1, 5, 4} at pixel (0, 0) has x0 = 5 and the corners (6, 3), (11, 8),
                    // (7, 12) and (2, 7). The left corner always falls in column i + x, so it
                    // cannot become negative.
                    const int tx = x0 + i + c.r.x - c.r.y, ty = j + c.r.x + c.r.y;
                    idx[0] = ty * cols + tx;
                    idx[1] = (ty + c.r.width) * cols + tx + c.r.width;
                    idx[2] = (ty + c.r.width + c.r.height) * cols + tx + c.r.width - c.r.height;
                    idx[3] = (ty + c.r.height) * cols + tx - c.r.height;
                }
            };
            // A tilted box covers two pixels for each unit of width times height, so its divisor
            // is doubled.
            const int a = c.r.width * c.r.height * (tilted ? 2 : 1);
            GuardedImage<float> o1(c.w, c.h, 1, 2, 1), o2(c.w, c.h, 1, 2, 1);
            GuardedImage<int32_t> o3(c.w, c.h, 1, 2, 1);
            const int sstep = 4 * cols, qstep = 8 * cols;
            const OzkRoiSize roi{c.w, c.h};
            if (!tilted) {
                ASSERT_EQ(0, ozkiRectStdDev_32f_C1R(t.s32f.data(), sstep, t.q64f.data(), qstep, o1.roi(), o1.step(), roi,
                                                    c.r));
                ASSERT_EQ(0, ozkiRectStdDev_32s32f_C1R(t.s32s.data(), sstep, t.q64f.data(), qstep, o2.roi(), o2.step(),
                                                       roi, c.r));
            } else {
                // The tables are passed from column x0 on, while corners() counts from the start
                // of the row and adds x0 itself. Both sides have to use the same x0.
                ASSERT_EQ(0, ozkiTiltedRectStdDev_32f_C1R(t.s32f.data() + x0, sstep, t.q64f.data() + x0, qstep, o1.roi(),
                                                          o1.step(), roi, c.r));
                ASSERT_EQ(0, ozkiTiltedRectStdDev_32s32f_C1R(t.s32s.data() + x0, sstep, t.q64f.data() + x0, qstep,
                                                             o2.roi(), o2.step(), roi, c.r));
            }
            // o3 is overwritten for each scale factor, so its values are compared inside this
            // loop. q32s has 4-byte elements and shares the step of the sums.
            for (int sf : sfs) {
                if (!tilted)
                    ASSERT_EQ(0, ozkiRectStdDev_32s_C1RSfs(t.s32s.data(), sstep, t.q32s.data(), sstep, o3.roi(),
                                                           o3.step(), roi, c.r, sf));
                else
                    ASSERT_EQ(0, ozkiTiltedRectStdDev_32s_C1RSfs(t.s32s.data() + x0, sstep, t.q32s.data() + x0, sstep,
                                                                 o3.roi(), o3.step(), roi, c.r, sf));
                for (int j = 0; j < c.h; ++j)
                    for (int i = 0; i < c.w; ++i) {
                        int idx[4];
                        corners(i, j, idx);
                        const int32_t s[4] = {t.s32s[idx[0]], t.s32s[idx[1]], t.s32s[idx[2]], t.s32s[idx[3]]};
                        const int32_t q[4] = {t.q32s[idx[0]], t.q32s[idx[1]], t.q32s[idx[2]], t.q32s[idx[3]]};
                        ASSERT_EQ(tilted ? tilted32s(s, q, a, sf) : upright32s(s, q, a, sf), o3.at(i, j))
                            << i << ", " << j << " sf " << sf;
                    }
            }
            for (int j = 0; j < c.h; ++j)
                for (int i = 0; i < c.w; ++i) {
                    int idx[4];
                    corners(i, j, idx);
                    // sf holds the four float corners here, not a scale factor.
                    const float sf[4] = {t.s32f[idx[0]], t.s32f[idx[1]], t.s32f[idx[2]], t.s32f[idx[3]]};
                    const int32_t s[4] = {t.s32s[idx[0]], t.s32s[idx[1]], t.s32s[idx[2]], t.s32s[idx[3]]};
                    const double q[4] = {t.q64f[idx[0]], t.q64f[idx[1]], t.q64f[idx[2]], t.q64f[idx[3]]};
                    // The first w - w % 8 pixels of a row use the block order and the rest the
                    // leftover order: for w = 13 that is pixels 0 to 7 and 8 to 12. Only
                    // upright32s32f depends on it.
                    const bool vectorOrder = i < c.w - c.w % 8;
                    const float e1 = tilted ? tilted32f(sf, q, a) : upright32f(sf, q, a);
                    const float e2 = tilted ? tilted32s32f(s, q, a) : upright32s32f(s, q, a, vectorOrder);
                    // Bit patterns are compared, so even a difference in the last place or in the
                    // sign of zero fails.
                    ASSERT_EQ(ozktest::bitsOf(e1), ozktest::bitsOf(o1.at(i, j))) << i << ", " << j;
                    ASSERT_EQ(ozktest::bitsOf(e2), ozktest::bitsOf(o2.at(i, j))) << i << ", " << j;
                }
            EXPECT_TRUE(o1.outsideUnchanged());
            EXPECT_TRUE(o2.outsideUnchanged());
            EXPECT_TRUE(o3.outsideUnchanged());
        }
}

TEST(RectStdDev, UprightFormsEqualTheDirectDeviation) {
    const int W = 37, H = 21;
    ozktest::Rng rng(9);
    std::vector<uint8_t> img(W * H);
    for (auto& p : img) p = uint8_t(rng.uniformInt(0, 255));
    const Tables t = makeTables(img, W, H, false);
    const OzkBox r{2, 1, 6, 5};
    // The box reaches 2 + 6 = 8 columns and 1 + 5 = 6 rows past an output pixel, so the output
    // shrinks by these amounts to keep each box inside the image.
    const int w = W - 8, h = H - 6;
    std::vector<float> a(w * h), b(w * h);
    std::vector<int32_t> c(w * h);
    ASSERT_EQ(0, ozkiRectStdDev_32f_C1R(t.s32f.data(), 4 * t.cols, t.q64f.data(), 8 * t.cols, a.data(), 4 * w, {w, h}, r));
    ASSERT_EQ(0, ozkiRectStdDev_32s32f_C1R(t.s32s.data(), 4 * t.cols, t.q64f.data(), 8 * t.cols, b.data(), 4 * w, {w, h},
                                           r));
    // Scale factor -4 multiplies the result by 16, which leaves four fractional bits in the
    // integer output.
    ASSERT_EQ(0, ozkiRectStdDev_32s_C1RSfs(t.s32s.data(), 4 * t.cols, t.q32s.data(), 4 * t.cols, c.data(), 4 * w, {w, h},
                                           r, -4));
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            double s = 0, q = 0;
            for (int y = 0; y < r.height; ++y)
                for (int x = 0; x < r.width; ++x) {
                    // Box pixel (x, y) of output (i, j) lies at column i + 2 + x and row j + 1 +
                    // y; no table is involved in this sum.
                    const double p = img[(j + r.y + y) * W + i + r.x + x];
                    s += p;
                    q += p * p;
                }
            const double n = r.width * r.height, sd = std::sqrt(q / n - (s / n) * (s / n));
            EXPECT_NEAR(sd, a[j * w + i], 1e-3 * sd + 1e-3);
            // The absolute tolerance is wider than for a because this form narrows the squares to
            // float. Their total can reach 37 * 21 * 65025 = 50524425, beyond 2^24, where float no
            // longer holds every integer.
            EXPECT_NEAR(sd, b[j * w + i], 1e-3 * sd + 2e-2);
            // Rounding to an integer alone accounts for an error of up to 0.5, and the rest allows
            // for the float arithmetic after scaling by 16.
            EXPECT_NEAR(sd * 16, c[j * w + i], 1.01);
        }
}

// An 8u image of alternating pixels lo, hi (each row) with a 2 x 1 box.
Tables alternating(int lo, int hi, int w, int h) {
    std::vector<uint8_t> img(w * h);
    // The parity of the column decides, so each row starts with lo. A 2 x 1 box then holds one lo
    // and one hi wherever it starts, and its deviation is (hi - lo) / 2.
    for (int i = 0; i < w * h; ++i) img[i] = uint8_t((i % w) % 2 ? hi : lo);
    return makeTables(img, w, h, false);
}

TEST(RectStdDev, WorkedExamples) {
    const int W = 10, H = 3;
    // The deviations are 1 for t02 and 3 for t06 at every position used below.
    const Tables t02 = alternating(0, 2, W, H), t06 = alternating(0, 6, W, H);
    const OzkBox box{0, 0, 2, 1};
    std::vector<float> f(8);
    // Sixteen elements, because the one-pixel box below writes two rows of 8 with a step of 32
    // bytes.
    std::vector<int32_t> d(16);
    ASSERT_EQ(0, ozkiRectStdDev_32f_C1R(t02.s32f.data(), 4 * t02.cols, t02.q64f.data(), 8 * t02.cols, f.data(), 32,
                                        {8, 1}, box));
    // Scale factor -1 doubles the deviation of 1 to 2.
    ASSERT_EQ(0, ozkiRectStdDev_32s_C1RSfs(t02.s32s.data(), 4 * t02.cols, t02.q32s.data(), 4 * t02.cols, d.data(), 32,
                                           {8, 1}, box, -1));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(1.0f, f[i]);
        EXPECT_EQ(2, d[i]);
    }
    // sqrt(v) = 3, scale factor 1: 1.5 rounds up to 2.
    ASSERT_EQ(0, ozkiRectStdDev_32s_C1RSfs(t06.s32s.data(), 4 * t06.cols, t06.q32s.data(), 4 * t06.cols, d.data(), 32,
                                           {8, 1}, box, 1));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(2, d[i]);
    // A one-pixel box has no deviation.
    ASSERT_EQ(0, ozkiRectStdDev_32s_C1RSfs(t06.s32s.data(), 4 * t06.cols, t06.q32s.data(), 4 * t06.cols, d.data(), 32,
                                           {8, 2}, {1, 1, 1, 1}, 0));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(0, d[i]);
    // Scale factors of magnitude above 30 give sound values.
    ASSERT_EQ(0, ozkiRectStdDev_32s_C1RSfs(t06.s32s.data(), 4 * t06.cols, t06.q32s.data(), 4 * t06.cols, d.data(), 32,
                                           {8, 1}, box, 40));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(0, d[i]);
    ASSERT_EQ(0, ozkiRectStdDev_32s_C1RSfs(t06.s32s.data(), 4 * t06.cols, t06.q32s.data(), 4 * t06.cols, d.data(), 32,
                                           {8, 1}, box, -40));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(INT32_MAX, d[i]);
    // The extremes of the argument: INT32_MIN (no negation exists) saturates like -40, INT32_MAX gives 0.
    for (int32_t sf : {INT32_MIN, INT32_MAX}) {
        const int32_t want = sf < 0 ? INT32_MAX : 0;
        ASSERT_EQ(0, ozkiRectStdDev_32s_C1RSfs(t06.s32s.data(), 4 * t06.cols, t06.q32s.data(), 4 * t06.cols, d.data(),
                                               32, {8, 1}, box, sf));
        for (int i = 0; i < 8; ++i) EXPECT_EQ(want, d[i]) << sf;
        // For a constant 3 the unit tilted box gives a mean of 6 / 2 = 3 and a mean square of 18 /
        // 2 = 9, so the variance is exactly 0 and no scale can lift it.
        const Tables tt = makeTables(std::vector<uint8_t>(W * H, 3), W, H, true);
        // The table pointers start one column in because the left corner of this box lies one
        // column to the left of the pixel.
        ASSERT_EQ(0, ozkiTiltedRectStdDev_32s_C1RSfs(tt.s32s.data() + 1, 4 * tt.cols, tt.q32s.data() + 1, 4 * tt.cols,
                                                     d.data(), 32, {W - 2, 1}, {0, 0, 1, 1}, sf));
        // A constant image has no deviation: 0 times any scale is 0 (NaN from 0 x infinity gives 0 too).
        for (int i = 0; i < W - 2; ++i) EXPECT_EQ(0, d[i]) << sf;
    }
}

TEST(RectStdDev, TiltedUnitBoxCoversTwoPixels) {
    // A one-row image a, b, c, ...: the tilted box (0, 0, 1, 1) at pixel i covers pixels i - 1 and
    // i of the row above the table row, reading columns i - 1 .. i + 1 (pointer one column in).
    const int W = 9, H = 3;
    ozktest::Rng rng(1);
    std::vector<uint8_t> img(W * H);
    for (auto& p : img) p = uint8_t(rng.uniformInt(0, 255));
    const Tables t = makeTables(img, W, H, true);
    std::vector<float> out(W - 1);
    // Table rows 0 and 1 hold only the start 0, so the corner sum reduces to the bottom element in
    // row 2, which is img[i] + img[i + 1]. The output stops at W - 1 pixels, where the second
    // pixel of the pair is the last in the row.
    ASSERT_EQ(0, ozkiTiltedRectStdDev_32s32f_C1R(t.s32s.data() + 1, 4 * t.cols, t.q64f.data() + 1, 8 * t.cols, out.data(),
                                                 4 * (W - 1), {W - 1, 1}, {0, 0, 1, 1}));
    for (int i = 0; i < W - 1; ++i) {
        const double a = img[i], b = img[i + 1];
        // Two values deviate from their mean by half their distance: 10 and 4 give a mean of 7, a
        // mean square of 58, a variance of 9 and a result of 3.
        EXPECT_NEAR(std::fabs(a - b) / 2, out[i], 1e-4) << i;
    }
}

TEST(RectStdDev, CheckOrder) {
    std::vector<int32_t> s(4096), q(4096), d(4096);
    std::vector<double> q64(4096);
    std::vector<float> f(4096);
    // With n = 7 the shortest upright steps are 28 for 4-byte tables and 56 for 64f, and the
    // output needs 4 * 4 = 16. With n = 9 the tilted ones are 36 and 72.
    const OzkRoiSize roi{4, 3};
    const OzkBox box{1, 1, 2, 2};  // n = 7 upright, 4 + 1 + 1 + 2 + 2 - 1 = 9 tilted
    using ozktest::CheckCase;
    // Pointers are checked before the ROI. A box of width 0 reports ozkResultBadStep when the step
    // is also short, as 16 is for 4 * (4 + 1 + 0) = 20, and ozkResultBadSize once the steps are
    // long enough, so the step lengths come before the box. The steps 30 and 60 are long enough
    // but not multiples of 4 and 8.
    ozktest::expectChecks({
        {"null src", [&] { return ozkiRectStdDev_32s_C1RSfs(nullptr, 64, q.data(), 64, d.data(), 64, roi, box, 0); },
         ozkResultNullPointer},
        {"null dst", [&] { return ozkiRectStdDev_32s_C1RSfs(s.data(), 64, q.data(), 64, nullptr, 64, roi, box, 0); },
         ozkResultNullPointer},
        {"null sqr", [&] { return ozkiRectStdDev_32f_C1R(f.data(), 64, nullptr, 64, f.data(), 64, roi, box); },
         ozkResultNullPointer},
        {"bad roi", [&] { return ozkiRectStdDev_32s32f_C1R(s.data(), 64, q64.data(), 64, f.data(), 64, {0, 3}, box); },
         ozkResultBadSize},
        {"src step 4n - 4",
         [&] { return ozkiRectStdDev_32s32f_C1R(s.data(), 24, q64.data(), 64, f.data(), 64, roi, box); },
         ozkResultBadStep},
        {"src step 4n", [&] { return ozkiRectStdDev_32s32f_C1R(s.data(), 28, q64.data(), 56, f.data(), 16, roi, box); },
         0},
        {"dst step 4w - 1",
         [&] { return ozkiRectStdDev_32s32f_C1R(s.data(), 28, q64.data(), 56, f.data(), 15, roi, box); },
         ozkResultBadStep},
        {"sqr step 8n - 8",
         [&] { return ozkiRectStdDev_32s32f_C1R(s.data(), 28, q64.data(), 48, f.data(), 16, roi, box); },
         ozkResultBadStep},
        {"tilted src step 4n - 4",
         [&] { return ozkiTiltedRectStdDev_32f_C1R(f.data() + 8, 32, q64.data() + 8, 72, f.data(), 16, roi, box); },
         ozkResultBadStep},
        {"tilted 32s sqr step 4n - 4",
         [&] { return ozkiTiltedRectStdDev_32s_C1RSfs(s.data() + 8, 36, q.data() + 8, 32, d.data(), 16, roi, box, 0); },
         ozkResultBadStep},
        {"src step not a multiple",
         [&] { return ozkiRectStdDev_32s32f_C1R(s.data(), 30, q64.data(), 56, f.data(), 16, roi, box); },
         ozkResultStepNotMultiple},
        {"sqr 64f step not a multiple of 8",
         [&] { return ozkiRectStdDev_32f_C1R(f.data(), 28, q64.data(), 60, f.data(), 16, roi, box); },
         ozkResultStepNotMultiple},
        {"box width 0 with a short step",
         [&] { return ozkiRectStdDev_32f_C1R(f.data(), 16, q64.data(), 56, f.data(), 16, roi, {1, 1, 0, 2}); },
         ozkResultBadStep},
        {"box width 0 with a long step",
         [&] { return ozkiRectStdDev_32f_C1R(f.data(), 64, q64.data(), 64, f.data(), 16, roi, {1, 1, 0, 2}); },
         ozkResultBadSize},
        {"negative box x",
         [&] { return ozkiTiltedRectStdDev_32s32f_C1R(s.data(), 64, q64.data(), 128, f.data(), 16, roi, {-1, 1, 2, 2}); },
         ozkResultBadSize},
    });
}

}  // namespace
