// Gaussian 5x5 halving and doubling: buffer sizes, checks, every export against a scalar model
// over small and odd sizes with guarded buffers, and the peer's pyrDown / pyrUp for 8u.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ozkcv.h"
#include "support/guarded.h"
#include "support/scalar.h"

#ifdef OZK_HAVE_PEER
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

// Reflects an index into 0..n-1 without repeating the edge sample, so the pattern has period
// 2(n-1). For n = 4 the period is 6: -1 becomes 5 and then 6 - 5 = 1, and 4 becomes 2. A length of
// 1 has to return early, because its period would be 0 and the modulo below undefined.
int fold(int q, int n) {
    if (n == 1) return 0;
    const int period = 2 * (n - 1);
    q %= period;
    // The remainder of a negative number is zero or negative in C++, so it is shifted up by one
    // period before the comparison.
    if (q < 0) q += period;
    return q < n ? q : period - q;
}

// The one signature shared by the one- and three-channel exports in both directions. Both steps
// are in bytes, and the size passed is that of the source, from which the destination size
// follows.
template <class T>
using G5 = OzkResult (*)(const T*, int32_t, T*, int32_t, OzkRoiSize, uint8_t*);

// Expected output sample (x, y): the 25 neighbours of source sample (2x, 2y), weighted by the
// outer product of 1 4 6 4 1 with itself. The weights sum to 16 x 16 = 256, which the final
// scaling removes.
template <class T>
T downModel(const ozktest::GuardedImage<T>& s, int w, int h, int x, int y, int c) {
    if constexpr (std::is_floating_point_v<T>) {
        // Results are compared for equality, and float addition depends on its order, so the outer
        // pair, the inner pair and the centre must be added in this grouping. Rows are combined
        // first, then the five row sums in the same way.
        auto five = [](float a, float b, float cc, float d, float e) { return ((a + e) + 4.0f * (b + d)) + 6.0f * cc; };
        float rows[5];
        for (int i = 0; i < 5; ++i) {
            auto p = [&](int j) { return s.at(fold(2 * x + j - 2, w), fold(2 * y + i - 2, h), c); };
            rows[i] = five(p(0), p(1), p(2), p(3), p(4));
        }
        // The factor is 1/256, exact in binary, so scaling adds no rounding of its own for normal
        // values.
        return five(rows[0], rows[1], rows[2], rows[3], rows[4]) * 0.00390625f;
    } else {
        static const int b[5] = {1, 4, 6, 4, 1};
        int sum = 0;
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j) sum += b[i] * b[j] * s.at(fold(2 * x + j - 2, w), fold(2 * y + i - 2, h), c);
        // Adding half of 256 before the arithmetic shift rounds halves upwards. With all samples
        // at 255 the result is (65280 + 128) >> 8 = 255, so the cast cannot overflow.
        return T((sum + 128) >> 8);
    }
}

// One-dimensional doubling of a line (scale 8): even s[i-1] + 6 s[i] + s[i+1], odd 4 (s[i] + s[i+1]),
// s[-1] = s[1], s[n] = s[n-1]; 32f in the documented groupings.
template <class V, class Get>
V upValue(Get s, int n, int k) {
    const int i = k / 2;
    // The left neighbour mirrors to sample 1 at the start, while the right one repeats the last
    // sample at the end. A line of one sample has no sample 1, so both neighbours become the
    // sample itself and each output is 8 times it.
    const V c = s(i), l = n == 1 ? c : s(i == 0 ? 1 : i - 1), r = i + 1 < n ? s(i + 1) : c;
    if constexpr (std::is_floating_point_v<V>) {
        if (k % 2) return 4.0f * (c + r);
        if (i == 0) return 6.0f * c + 2.0f * r;
        // On the last even position r equals c, and the two are added before the left neighbour,
        // which gives a different float rounding from the interior grouping below.
        if (i == n - 1) return (c + 6.0f * c) + l;
        return (6.0f * c + l) + r;
    } else {
        return k % 2 ? 4 * (c + r) : l + 6 * c + r;
    }
}

// Expected output sample (X, Y) of the doubling, built from upValue along the row and then along
// the column. Each pass scales by 8, so the product is divided by 64.
template <class T>
T upModel(const ozktest::GuardedImage<T>& s, int w, int h, int X, int Y, int c) {
    if constexpr (std::is_floating_point_v<T>) {
        if (w == 1 && h == 1) return s.at(0, 0, c);
        // A float image of a single row or column gets one pass and a division by 8. A second pass
        // over equal values could round differently.
        if (h == 1) return 0.125f * upValue<float>([&](int i) { return s.at(i, 0, c); }, w, X);
        if (w == 1) return 0.125f * upValue<float>([&](int i) { return s.at(0, i, c); }, h, Y);
        auto H = [&](int row) { return upValue<float>([&](int i) { return s.at(i, row, c); }, w, X); };
        const int y = Y / 2;
        // Height is at least 2 here, so row 1 exists for the mirrored top row. At the bottom the
        // last row stands in for its missing successor.
        const float hc = H(y), hn = H(y + 1 < h ? y + 1 : y), hp = H(y == 0 ? 1 : y - 1);
        // Odd rows weigh both neighbours by 4, and 4/64 folds into the single factor 1/16. Even
        // rows keep 1/64.
        return Y % 2 ? 0.0625f * (hc + hn) : 0.015625f * ((6.0f * hc + hp) + hn);
    } else {
        auto H = [&](int row) { return upValue<int>([&](int i) { return int(s.at(i, row, c)); }, w, X); };
        // The integer path needs no case for a single row: the row 0 64 gives 4 x 64 = 256 at X =
        // 1, the column pass makes it 2048, and (2048 + 32) >> 6 = 32.
        return T((upValue<int>(H, h, Y) + 32) >> 6);
    }
}

// Runs one export on a random image and compares each output sample with the model. The seed
// determines the pixels and also varies the source layout and the buffer placement, so a failing
// case can be repeated.
template <class T, int NC>
void checkGauss(G5<T> fn, bool upward, int w, int h, uint32_t seed) {
    // Halving rounds up, so 301 columns become 151. Doubling is exact.
    const int dw = upward ? 2 * w : (w + 1) / 2, dh = upward ? 2 * h : (h + 1) / 2;
    constexpr int type = std::is_same_v<T, uint8_t> ? ozkElem8u : std::is_same_v<T, int8_t> ? ozkElem8s : ozkElem32f;
    int32_t size = 0;
    ASSERT_EQ((upward ? ozkiPyrUpGetBufSize_Gauss5x5 : ozkiPyrDownGetBufSize_Gauss5x5)(w, type, NC, &size), 0);
    // The work buffer is requested at exactly the size the query returned, so the query is tested
    // together with the export.
    ozktest::GuardedBuffer buffer(std::size_t(size), ozktest::Guard::After, seed % 7);
    ozktest::GuardedImage<T> src(w, h, NC, 0, 0, int(sizeof(T)) * (seed % 2));
    ozktest::GuardedImage<T> dst(dw, dh, NC, 1, 1);
    ozktest::Rng rng(seed);
    src.fillRoi([&](int, int, int) {
        if constexpr (std::is_floating_point_v<T>)
            return T(rng.uniformReal(-50, 50));
        else
            return rng.value<T>();
    });
    ASSERT_EQ(fn(src.roi(), src.step(), dst.roi(), dst.step(), OzkRoiSize{w, h}, buffer.data()), ozkResultNoError);
    EXPECT_TRUE(dst.outsideUnchanged());
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x)
            for (int c = 0; c < NC; ++c) {
                const T want = upward ? upModel(src, w, h, x, y, c) : downModel(src, w, h, x, y, c);
                ASSERT_EQ(dst.at(x, y, c), want) << (upward ? "up " : "down ") << w << "x" << h << " at " << x << "," << y;
            }
}

const int kDims[] = {1, 2, 3, 4, 5, 6, 7, 8, 13, 16, 17, 33, 40};

// Cases with a side below 4 all run, because there the five taps meet both borders. Larger ones
// are thinned to those where 7w + h divides by 3: 5x4 gives 39 and runs, 8x8 gives 64 and is
// skipped.
template <class T, int NC>
void sweep(G5<T> fn, bool upward) {
    uint32_t seed = 1;
    for (int w : kDims)
        for (int h : kDims)
            if ((w * 7 + h) % 3 == 0 || w < 4 || h < 4) checkGauss<T, NC>(fn, upward, w, h, seed++);
}

}  // namespace

TEST(Gauss5x5, DownMatchesModel) {
    sweep<uint8_t, 1>(ozkiPyrDown_Gauss5x5_8u_C1R, false);
    sweep<uint8_t, 3>(ozkiPyrDown_Gauss5x5_8u_C3R, false);
    sweep<int8_t, 1>(ozkiPyrDown_Gauss5x5_8s_C1R, false);
    sweep<int8_t, 3>(ozkiPyrDown_Gauss5x5_8s_C3R, false);
    sweep<float, 1>(ozkiPyrDown_Gauss5x5_32f_C1R, false);
    sweep<float, 3>(ozkiPyrDown_Gauss5x5_32f_C3R, false);
    // A row far longer than those in kDims, with an odd width.
    checkGauss<uint8_t, 1>(ozkiPyrDown_Gauss5x5_8u_C1R, false, 301, 9, 77);
}

TEST(Gauss5x5, UpMatchesModel) {
    sweep<uint8_t, 1>(ozkiPyrUp_Gauss5x5_8u_C1R, true);
    sweep<uint8_t, 3>(ozkiPyrUp_Gauss5x5_8u_C3R, true);
    sweep<int8_t, 1>(ozkiPyrUp_Gauss5x5_8s_C1R, true);
    sweep<int8_t, 3>(ozkiPyrUp_Gauss5x5_8s_C3R, true);
    sweep<float, 1>(ozkiPyrUp_Gauss5x5_32f_C1R, true);
    sweep<float, 3>(ozkiPyrUp_Gauss5x5_32f_C3R, true);
    checkGauss<uint8_t, 1>(ozkiPyrUp_Gauss5x5_8u_C1R, true, 301, 5, 78);
}

// Fixed values worked out by hand, independent of the models above.
TEST(Gauss5x5, NamedValues) {
    uint8_t buf[512];
    // 2x2 of 1, 1, 1, 2: each sample weighs 64, (320 + 128) >> 8 = 1.
    const uint8_t s22[4] = {1, 1, 1, 2};
    uint8_t d = 0;
    ASSERT_EQ(ozkiPyrDown_Gauss5x5_8u_C1R(s22, 2, &d, 1, OzkRoiSize{2, 2}, buf), 0);
    EXPECT_EQ(d, 1);
    const int8_t m1 = -1;
    int8_t d8 = 0;
    ASSERT_EQ(ozkiPyrDown_Gauss5x5_8s_C1R(&m1, 1, &d8, 1, OzkRoiSize{1, 1}, buf), 0);
    // The sum is -256, and (-256 + 128) >> 8 = -1. A division truncating towards zero would give
    // 0.
    EXPECT_EQ(d8, -1);
    // Up: one row 0 64 gives 16 32 56 64 in both rows; 8s -128 127 gives -64 0 95 127.
    const uint8_t row[2] = {0, 64};
    uint8_t up[8];
    ASSERT_EQ(ozkiPyrUp_Gauss5x5_8u_C1R(row, 2, up, 4, OzkRoiSize{2, 1}, buf), 0);
    // At scale 8 the line is 128, 256, 448, 512: the first value takes 64 from both sides through
    // the mirror, the third is 0 + 384 + 64.
    EXPECT_EQ(std::vector<uint8_t>(up, up + 8), (std::vector<uint8_t>{16, 32, 56, 64, 16, 32, 56, 64}));
    const float rowf[2] = {0, 64};
    float upf[8];
    ASSERT_EQ(ozkiPyrUp_Gauss5x5_32f_C1R(rowf, 8, upf, 16, OzkRoiSize{2, 1}, buf), 0);
    EXPECT_EQ(std::vector<float>(upf, upf + 4), (std::vector<float>{16, 32, 56, 64}));
    const int8_t rows8[2] = {-128, 127};
    int8_t up8[8];
    ASSERT_EQ(ozkiPyrUp_Gauss5x5_8s_C1R(rows8, 2, up8, 4, OzkRoiSize{2, 1}, buf), 0);
    // The first value shows rounding below zero: 127 - 768 + 127 = -514, times 8 is -4112, and
    // (-4112 + 32) >> 6 = -64.
    EXPECT_EQ(std::vector<int8_t>(up8, up8 + 4), (std::vector<int8_t>{-64, 0, 95, 127}));
}

TEST(Gauss5x5, BufferSizesAndChecks) {
    int32_t n = -1;
    EXPECT_EQ(ozkiPyrDownGetBufSize_Gauss5x5(640, ozkElem8u, 1, &n), 0);
    EXPECT_EQ(n, 15424);
    EXPECT_EQ(ozkiPyrDownGetBufSize_Gauss5x5(3, ozkElem32f, 3, &n), 0);
    EXPECT_EQ(n, 352);
    EXPECT_EQ(ozkiPyrUpGetBufSize_Gauss5x5(100, ozkElem8s, 1, &n), 0);
    EXPECT_EQ(n, 2464);
    EXPECT_EQ(ozkiPyrUpGetBufSize_Gauss5x5(100, ozkElem8u, 3, &n), 0);
    EXPECT_EQ(n, 7264);
    for (auto q : {ozkiPyrDownGetBufSize_Gauss5x5, ozkiPyrUpGetBufSize_Gauss5x5}) {
        EXPECT_EQ(q(10, ozkElem8u, 1, nullptr), ozkResultNullPointer);
        // Several arguments are wrong at once here, which fixes the order of the checks: width
        // before channel count, and channel count before data type on the next line.
        EXPECT_EQ(q(0, ozkElem16u, 2, &n), ozkResultBadSize);
        EXPECT_EQ(q(10, ozkElem16u, 2, &n), ozkResultBadNumChannels);
        EXPECT_EQ(q(10, ozkElem16u, 1, &n), ozkResultBadDataType);
        n = -1;
        // Three channels of this width are 1610612733 bytes, still within 32 bits, yet the query
        // must refuse and leave its output at -1.
        EXPECT_EQ(q(INT32_MAX / 4, ozkElem8u, 3, &n), ozkResultBadSize);
        EXPECT_EQ(n, -1);
    }
    uint8_t buf[4096];
    float s[64] = {}, d[256] = {};
    // A 4x4 float image: 16 bytes per source row, 8 per halved row and 32 per doubled row. The
    // steps below miss these by one byte, or exceed them by two and so are no multiple of 4.
    const OzkRoiSize r{4, 4};
    EXPECT_EQ(ozkiPyrDown_Gauss5x5_32f_C1R(s, 16, d, 8, r, nullptr), ozkResultNullPointer);
    EXPECT_EQ(ozkiPyrDown_Gauss5x5_32f_C1R(s, 16, d, 8, OzkRoiSize{0, 4}, buf), ozkResultBadSize);
    EXPECT_EQ(ozkiPyrDown_Gauss5x5_32f_C1R(s, 15, d, 8, r, buf), ozkResultBadStep);
    EXPECT_EQ(ozkiPyrDown_Gauss5x5_32f_C1R(s, 16, d, 7, r, buf), ozkResultBadStep);
    EXPECT_EQ(ozkiPyrDown_Gauss5x5_32f_C1R(s, 18, d, 8, r, buf), ozkResultStepNotMultiple);
    EXPECT_EQ(ozkiPyrUp_Gauss5x5_32f_C1R(s, 16, d, 31, r, buf), ozkResultBadStep);
    EXPECT_EQ(ozkiPyrUp_Gauss5x5_32f_C1R(s, 16, d, 34, r, buf), ozkResultStepNotMultiple);
    EXPECT_EQ(ozkiPyrUp_Gauss5x5_32f_C1R(s, 16, d, 32, OzkRoiSize{4, 0}, buf), ozkResultBadSize);
    EXPECT_EQ(ozkiPyrUp_Gauss5x5_32f_C1R(nullptr, 16, d, 32, r, buf), ozkResultNullPointer);
    // The widest ROIs with the steps of a small image: refused at the step, nothing formed past 32 bits.
    uint8_t s8[64] = {}, d8[64] = {};
    EXPECT_EQ(ozkiPyrDown_Gauss5x5_8u_C1R(s8, 16, d8, 8, OzkRoiSize{INT32_MAX, 4}, buf), ozkResultBadStep);
    EXPECT_EQ(ozkiPyrDown_Gauss5x5_32f_C3R(s, 16, d, 8, OzkRoiSize{INT32_MAX, INT32_MAX}, buf), ozkResultBadStep);
    EXPECT_EQ(ozkiPyrUp_Gauss5x5_8u_C3R(s8, 16, d8, 32, OzkRoiSize{INT32_MAX, 4}, buf), ozkResultBadStep);
    for (uint8_t v : d8) EXPECT_EQ(0, v);
}

#ifdef OZK_HAVE_PEER
TEST(Gauss5x5, EightBitMatchesPeer) {
    uint32_t seed = 9;
    for (int nc : {1, 3})
        for (int w : {3, 4, 5, 16, 17, 63, 64, 101})
            for (int h : {3, 4, 7, 16, 33}) {
                ozktest::Rng rng(seed++);
                cv::Mat m(h, w, nc == 1 ? CV_8UC1 : CV_8UC3);
                for (int i = 0; i < h; ++i)
                    for (int j = 0; j < w * nc; ++j) m.ptr<uint8_t>(i)[j] = uint8_t(rng.uniformInt(0, 255));
                cv::Mat pd, pu;
                cv::pyrDown(m, pd);
                cv::pyrUp(m, pu);
                std::vector<uint8_t> buf(1 << 16), od(std::size_t(pd.cols) * pd.rows * nc), ou(std::size_t(pu.cols) * pu.rows * nc);
                auto down = nc == 1 ? ozkiPyrDown_Gauss5x5_8u_C1R : ozkiPyrDown_Gauss5x5_8u_C3R;
                auto up = nc == 1 ? ozkiPyrUp_Gauss5x5_8u_C1R : ozkiPyrUp_Gauss5x5_8u_C3R;
                ASSERT_EQ(down(m.data, int(m.step), od.data(), pd.cols * nc, OzkRoiSize{w, h}, buf.data()), 0);
                ASSERT_EQ(up(m.data, int(m.step), ou.data(), pu.cols * nc, OzkRoiSize{w, h}, buf.data()), 0);
                // Rows are compared one by one, because the peer's matrix has its own step while
                // these outputs are packed.
                for (int i = 0; i < pd.rows; ++i)
                    ASSERT_EQ(0, std::memcmp(pd.ptr<uint8_t>(i), &od[std::size_t(i) * pd.cols * nc], std::size_t(pd.cols) * nc))
                        << "down " << w << "x" << h << " row " << i;
                for (int i = 0; i < pu.rows; ++i)
                    ASSERT_EQ(0, std::memcmp(pu.ptr<uint8_t>(i), &ou[std::size_t(i) * pu.cols * nc], std::size_t(pu.cols) * nc))
                        << "up " << w << "x" << h << " row " << i;
            }
}
#endif
