// Reconstruction exports: the check order, the size queries, the buffer layout against guard
// pages, and the results against a naive fixpoint on random and real images for every type,
// operation and neighbourhood; the worked schedules; NaN elements that must not stop the end.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "ozkcv.h"
#include "recon_reference.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/netpbm.h"
#include "support/scalar.h"

namespace {

using recontest::Op;

template <class T>
struct Api;
template <>
struct Api<uint8_t> {
    static constexpr auto dilate = ozkiMorphReconstructDilate_8u_C1IR;
    static constexpr auto erode = ozkiMorphReconstructErode_8u_C1IR;
    static constexpr auto size = ozkiMorphReconstructGetBufferSize_8u_C1;
    static constexpr OzkElemType type = ozkElem8u;
};
template <>
struct Api<uint16_t> {
    static constexpr auto dilate = ozkiMorphReconstructDilate_16u_C1IR;
    static constexpr auto erode = ozkiMorphReconstructErode_16u_C1IR;
    static constexpr auto size = ozkiMorphReconstructGetBufferSize_16u_C1;
    static constexpr OzkElemType type = ozkElem16u;
};
template <>
struct Api<float> {
    static constexpr auto dilate = ozkiMorphReconstructDilate_32f_C1IR;
    static constexpr auto erode = ozkiMorphReconstructErode_32f_C1IR;
    static constexpr auto size = ozkiMorphReconstructGetBufferSize_32f_C1;
    static constexpr OzkElemType type = ozkElem32f;
};
template <>
struct Api<double> {
    static constexpr auto dilate = ozkiMorphReconstructDilate_64f_C1IR;
    static constexpr auto erode = ozkiMorphReconstructErode_64f_C1IR;
    static constexpr auto size = ozkiMorphReconstructGetBufferSize_64f_C1;
    static constexpr OzkElemType type = ozkElem64f;
};

// Runs one reconstruction on images inside padded guarded planes with a work buffer of exactly the
// queried size (ending against a guard page, or starting `bufOffset` bytes after one), and checks
// that nothing outside the marker ROI and the buffer changed. Returns the marker.
template <class T>
std::vector<T> runExport(Op op, bool chessboard, const std::vector<T>& marker, const std::vector<T>& mask, int w, int h,
                         int bufOffset = -1) {
    ozktest::GuardedImage<T> k(w, h, 1, 3, 1, 8), m(w, h, 1, 2, 2, 0);
    k.fillAll([](int, int, int) { return T(7); });
    m.fillAll([](int, int, int) { return T(5); });
    k.fillRoi([&](int x, int y, int) { return mask[std::size_t(y * w + x)]; });
    m.fillRoi([&](int x, int y, int) { return marker[std::size_t(y * w + x)]; });
    int32_t bytes = 0;
    EXPECT_EQ(ozkResultNoError, Api<T>::size({w, h}, &bytes));
    ozktest::GuardedBuffer buf(std::size_t(bytes), bufOffset < 0 ? ozktest::Guard::After : ozktest::Guard::Before,
                               std::size_t(bufOffset < 0 ? 0 : bufOffset));
    std::memset(buf.data(), 0x5A, buf.size());  // stale flags and rows from an earlier call
    auto fn = op == Op::Dilate ? Api<T>::dilate : Api<T>::erode;
    EXPECT_EQ(ozkResultNoError, fn(k.roi(), k.step(), m.roi(), m.step(), {w, h}, buf.data(),
                                   chessboard ? ozkMetricChessboard : ozkMetricCityBlock));
    EXPECT_TRUE(buf.slackIntact());
    EXPECT_TRUE(m.outsideUnchanged());
    EXPECT_TRUE(k.outsideUnchanged());
    EXPECT_TRUE(recontest::sameBits(mask[0], k.at(0, 0)));
    return m.roiCopy();
}

template <class T>
::testing::AssertionResult sameImage(const std::vector<T>& want, const std::vector<T>& got) {
    for (std::size_t i = 0; i < want.size(); ++i)
        if (!(want[i] == got[i] || (recontest::nan(want[i]) && recontest::nan(got[i]))))
            return ::testing::AssertionFailure() << "element " << i << ": want " << double(want[i]) << ", got "
                                                 << double(got[i]);
    return ::testing::AssertionSuccess();
}

template <class T>
T randomLevel(ozktest::Rng& rng, int levels) {
    return T(rng.uniformInt(0, levels - 1) * (std::is_same_v<T, uint8_t> ? 25 : 1000));
}

// Random masks of few levels (large flat regions to spread over) and sparse markers.
template <class T>
void randomCases() {
    ozktest::Rng rng(11);
    const int sizes[][2] = {{1, 1}, {1, 9}, {9, 1}, {2, 2}, {3, 5}, {4, 3}, {7, 7}, {17, 6}, {33, 19}, {40, 23}};
    int iteration = 0;
    for (const auto& s : sizes)
        for (Op op : {Op::Dilate, Op::Erode})
            for (bool chess : {false, true})
                for (int rep = 0; rep < 3; ++rep, ++iteration) {
                    const int w = s[0], h = s[1];
                    SCOPED_TRACE(::testing::Message() << w << "x" << h << (op == Op::Dilate ? " dilate" : " erode")
                                                      << (chess ? " chessboard" : " city block") << " rep " << rep);
                    std::vector<T> mask(std::size_t(w * h)), marker(std::size_t(w * h));
                    for (T& v : mask) v = randomLevel<T>(rng, 6);
                    for (std::size_t i = 0; i < marker.size(); ++i) {
                        const int r = rng.uniformInt(0, 9);
                        if (op == Op::Dilate) marker[i] = r < 7 ? T(0) : randomLevel<T>(rng, 7);
                        else marker[i] = r < 7 ? randomLevel<T>(rng, 1) + T(6 * (std::is_same_v<T, uint8_t> ? 25 : 1000))
                                               : randomLevel<T>(rng, 7);
                    }
                    const std::vector<T> want = recontest::naiveReconstruct(op, chess, marker, mask, w, h);
                    ASSERT_TRUE(sameImage(want, runExport(op, chess, marker, mask, w, h, iteration % 37)));
                    if (w == 1) {
                        ASSERT_TRUE(sameImage(want, runExport(op, !chess, marker, mask, w, h)));
                    }
                }
}

TEST(ReconExports, RandomImages8u) { randomCases<uint8_t>(); }
TEST(ReconExports, RandomImages16u) { randomCases<uint16_t>(); }
TEST(ReconExports, RandomImages32f) { randomCases<float>(); }
TEST(ReconExports, RandomImages64f) { randomCases<double>(); }

// A crop of a scanned page: marker = image - 40 (saturated), mask = image, and the dual.
template <class T>
void realImage(const ozktest::NetpbmImage& img) {
    const int w = 96, h = 64, x0 = 150, y0 = 60;
    std::vector<T> mask(std::size_t(w * h)), low(mask.size()), high(mask.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int v = img.pixels[std::size_t((y0 + y) * img.width + x0 + x)];
            const std::size_t i = std::size_t(y * w + x);
            mask[i] = T(v);
            low[i] = T(v >= 40 ? v - 40 : 0);
            high[i] = T(v <= 215 ? v + 40 : 255);
        }
    for (bool chess : {false, true}) {
        ASSERT_TRUE(sameImage(recontest::naiveReconstruct(Op::Dilate, chess, low, mask, w, h),
                              runExport(Op::Dilate, chess, low, mask, w, h)));
        ASSERT_TRUE(sameImage(recontest::naiveReconstruct(Op::Erode, chess, high, mask, w, h),
                              runExport(Op::Erode, chess, high, mask, w, h)));
    }
}

TEST(ReconExports, RealImage) {
    const ozktest::NetpbmImage img = ozktest::readNetpbm(ozktest::testDataPath("page.pgm"));
    ASSERT_EQ(1, img.channels) << "tests/data/page.pgm missing";
    realImage<uint8_t>(img);
    realImage<uint16_t>(img);
    realImage<float>(img);
    realImage<double>(img);
}

// The worked schedules: the first scans leave a corner that only the passes reach.
TEST(ReconExports, WorkedSchedules) {
    using V = std::vector<uint8_t>;
    EXPECT_EQ((V{0, 9, 9, 9, 9, 9, 0, 9}),
              runExport<uint8_t>(Op::Dilate, false, V{0, 0, 0, 0, 0, 0, 0, 9}, V{0, 9, 9, 9, 9, 9, 0, 9}, 4, 2));
    EXPECT_EQ((V{0, 9, 9, 9, 9, 9, 0, 9}),
              runExport<uint8_t>(Op::Dilate, true, V{0, 0, 0, 0, 0, 0, 0, 9}, V{0, 9, 9, 9, 9, 9, 0, 9}, 4, 2));
    EXPECT_EQ((V{9, 9, 0, 9, 0, 0}), runExport<uint8_t>(Op::Dilate, false, V{0, 0, 0, 9, 0, 0}, V{9, 9, 0, 9, 0, 9}, 3, 2));
    EXPECT_EQ((V{9, 9, 0, 9, 0, 9}), runExport<uint8_t>(Op::Dilate, true, V{0, 0, 0, 9, 0, 0}, V{9, 9, 0, 9, 0, 9}, 3, 2));
    // A diagonal ridge with a seed at one end: reached by the chessboard neighbourhood only.
    V ridge(25, 0), seed(25, 0);
    for (int i = 0; i < 5; ++i) ridge[std::size_t(i * 6)] = 200;
    seed[24] = 200;
    EXPECT_EQ(ridge, runExport<uint8_t>(Op::Dilate, true, seed, ridge, 5, 5));
    EXPECT_EQ(seed, runExport<uint8_t>(Op::Dilate, false, seed, ridge, 5, 5));
}

// NaN elements must not keep the passes going. A NaN marker element takes its mask value in the
// first scan, so the result is the fixpoint of a marker that is +inf there (erosion: -inf). A NaN
// mask element bounds nothing in the passes, but the row kernels of the first scans put NaN there
// and the right-to-left sweep refills it from the right, so a value that reached it from the row
// below in the backward scan can be lost; the outcome is pinned on a small case, and random
// placements must end with every other element between its start value and its mask.
template <class T>
void nanMarker(Op op, bool chess, int w, int h, int at) {
    ozktest::Rng rng(uint32_t(at + 31 * w));
    std::vector<T> mask(std::size_t(w * h)), marker(mask.size());
    for (std::size_t i = 0; i < mask.size(); ++i) {
        mask[i] = T(rng.uniformInt(0, 3) * 10);
        marker[i] = op == Op::Dilate ? T(rng.uniformInt(0, 9) == 0 ? 35 : 0) : T(rng.uniformInt(0, 9) == 0 ? -5 : 40);
    }
    marker[std::size_t(at)] = std::numeric_limits<T>::quiet_NaN();
    EXPECT_TRUE(sameImage(recontest::naiveReconstruct(op, chess, marker, mask, w, h), runExport(op, chess, marker, mask, w, h)))
        << w << "x" << h << " NaN marker at " << at;
}

template <class T>
void nanMask(Op op, bool chess, int w, int h, int at) {
    ozktest::Rng rng(uint32_t(at + 17 * w));
    std::vector<T> mask(std::size_t(w * h)), marker(mask.size());
    for (std::size_t i = 0; i < mask.size(); ++i) {
        mask[i] = T(rng.uniformInt(0, 3) * 10);
        marker[i] = op == Op::Dilate ? T(rng.uniformInt(0, 4) == 0 ? 35 : 0) : T(rng.uniformInt(0, 4) == 0 ? -5 : 40);
    }
    mask[std::size_t(at)] = std::numeric_limits<T>::quiet_NaN();
    const std::vector<T> got = runExport(op, chess, marker, mask, w, h);
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (int(i) == at) continue;
        const T lo = op == Op::Dilate ? (marker[i] < mask[i] ? marker[i] : mask[i]) : mask[i];
        const T hi = op == Op::Dilate ? mask[i] : (marker[i] > mask[i] ? marker[i] : mask[i]);
        EXPECT_TRUE(got[i] >= lo && got[i] <= hi) << w << "x" << h << " NaN mask at " << at << ", element " << i;
    }
}

template <class T>
void nanPinned(Op op, bool chess) {
    const T s = op == Op::Dilate ? T(1) : T(-1);  // erosion: the negated images
    const T n = std::numeric_limits<T>::quiet_NaN();
    // Marker NaN: the element takes its mask value and spreads.
    EXPECT_TRUE(sameImage(std::vector<T>{5 * s, 9 * s, 9 * s},
                          runExport<T>(op, chess, {0, n, 0}, {5 * s, 9 * s, 9 * s}, 3, 1)));
    // Mask NaN in the top left corner: the 8 from below reaches it in the backward scan, the row
    // kernel puts NaN there, the sweep refills it with the 3 on its right.
    EXPECT_TRUE(sameImage(std::vector<T>{3 * s, 3 * s, 8 * s, 8 * s},
                          runExport<T>(op, chess, {0, 0, 8 * s, 0}, {n, 3 * s, 9 * s, 9 * s}, 2, 2)));
}

TEST(ReconExports, NaNElementsEnd) {
    for (Op op : {Op::Dilate, Op::Erode})
        for (bool chess : {false, true}) {
            SCOPED_TRACE(::testing::Message() << (op == Op::Dilate ? "dilate" : "erode") << (chess ? " chessboard" : ""));
            nanPinned<float>(op, chess);
            nanPinned<double>(op, chess);
            for (int at = 0; at < 36; ++at) {
                nanMarker<float>(op, chess, 12, 3, at);
                nanMask<float>(op, chess, 12, 3, at);
                nanMarker<double>(op, chess, 9, 4, at);
                nanMask<double>(op, chess, 9, 4, at);
            }
            nanMarker<float>(op, chess, 1, 4, 2);
            nanMask<float>(op, chess, 1, 4, 2);
            nanMask<float>(op, chess, 5, 1, 4);
        }
}

TEST(ReconExports, SizeQueries) {
    int32_t s = -1;
    EXPECT_EQ(ozkResultNoError, ozkiMorphReconstructGetBufferSize_8u_C1({1, 1}, &s));
    EXPECT_EQ(166, s);
    EXPECT_EQ(ozkResultNoError, ozkiMorphReconstructGetBufferSize_16u_C1({1, 1}, &s));
    EXPECT_EQ(332, s);
    EXPECT_EQ(ozkResultNoError, ozkiMorphReconstructGetBufferSize_32f_C1({1, 1}, &s));
    EXPECT_EQ(181, s);
    EXPECT_EQ(ozkResultNoError, ozkiMorphReconstructGetBufferSize_64f_C1({1, 1}, &s));
    EXPECT_EQ(201, s);
    EXPECT_EQ(ozkResultNoError, ozkiMorphReconstructGetBufferSize({1920, 1080}, ozkElem32f, 1, &s));
    EXPECT_EQ(16 * 1920 + 1080 + 164, s);
    EXPECT_EQ(ozkResultNoError, ozkiMorphReconstructGetBufferSize({100, 7}, ozkElem16u, 1, &s));
    EXPECT_EQ(8 * 100 + 2 * 7 + 322, s);
    // Sizes beyond 32 bits are refused and nothing is written.
    s = -1;
    EXPECT_EQ(ozkResultBadSize, ozkiMorphReconstructGetBufferSize_64f_C1({INT32_MAX / 16, 1}, &s));
    EXPECT_EQ(ozkResultBadSize, ozkiMorphReconstructGetBufferSize_8u_C1({INT32_MAX / 4, 1000}, &s));
    EXPECT_EQ(ozkResultBadSize, ozkiMorphReconstructGetBufferSize({1, INT32_MAX}, ozkElem8u, 1, &s));
    EXPECT_EQ(-1, s);
    ozktest::expectChecks({
        {"null size pointer before the size", [] { return ozkiMorphReconstructGetBufferSize({0, 0}, ozkElem8u, 1, nullptr); }, ozkResultNullPointer},
        {"null size pointer, typed", [] { return ozkiMorphReconstructGetBufferSize_16u_C1({0, 5}, nullptr); }, ozkResultNullPointer},
        {"empty ROI", [&] { return ozkiMorphReconstructGetBufferSize({0, 5}, ozkElem8u, 1, &s); }, ozkResultBadSize},
        {"empty ROI, typed", [&] { return ozkiMorphReconstructGetBufferSize_32f_C1({5, 0}, &s); }, ozkResultBadSize},
        {"16s is no reconstruction type", [&] { return ozkiMorphReconstructGetBufferSize({5, 5}, ozkElem16s, 3, &s); }, ozkResultBadDataType},
        {"data type before channels", [&] { return ozkiMorphReconstructGetBufferSize({5, 5}, ozkElem8s, 1, &s); }, ozkResultBadDataType},
        {"three channels", [&] { return ozkiMorphReconstructGetBufferSize({5, 5}, ozkElem8u, 3, &s); }, ozkResultBadNumChannels},
    });
}

TEST(ReconExports, CheckOrder) {
    std::vector<uint8_t> b8(4096), img8(4096);
    std::vector<uint16_t> img16(2048);
    std::vector<float> img32(1024);
    uint8_t* buf = b8.data();
    uint8_t* m8 = img8.data();
    uint16_t* m16 = img16.data();
    float* m32 = img32.data();
    ozktest::expectChecks({
        {"null buffer with a bad metric", [&] { return ozkiMorphReconstructDilate_8u_C1IR(m8, 8, m8 + 100, 8, {8, 2}, nullptr, 2); }, ozkResultNullPointer},
        {"null mask", [&] { return ozkiMorphReconstructErode_16u_C1IR(nullptr, 16, m16, 16, {8, 2}, buf, 0); }, ozkResultNullPointer},
        {"null marker", [&] { return ozkiMorphReconstructDilate_32f_C1IR(m32, 32, nullptr, 32, {8, 2}, buf, 0); }, ozkResultNullPointer},
        {"empty ROI with a small step", [&] { return ozkiMorphReconstructDilate_8u_C1IR(m8, 1, m8 + 100, 1, {0, 2}, buf, 0); }, ozkResultBadSize},
        {"empty height", [&] { return ozkiMorphReconstructErode_64f_C1IR(reinterpret_cast<double*>(m32), 64, reinterpret_cast<double*>(m32) + 40, 64, {8, 0}, buf, 0); }, ozkResultBadSize},
        {"16u mask step below the row", [&] { return ozkiMorphReconstructDilate_16u_C1IR(m16, 15, m16 + 100, 16, {8, 2}, buf, 0); }, ozkResultBadStep},
        {"16u marker step below the row", [&] { return ozkiMorphReconstructDilate_16u_C1IR(m16, 16, m16 + 100, 15, {8, 2}, buf, 0); }, ozkResultBadStep},
        {"negative step", [&] { return ozkiMorphReconstructDilate_8u_C1IR(m8, -8, m8 + 100, 8, {8, 2}, buf, 0); }, ozkResultBadStep},
        {"16u odd step", [&] { return ozkiMorphReconstructDilate_16u_C1IR(m16, 17, m16 + 100, 16, {8, 2}, buf, 0); }, ozkResultStepNotMultiple},
        {"32f step not a multiple of 4", [&] { return ozkiMorphReconstructErode_32f_C1IR(m32, 32, m32 + 100, 34, {8, 2}, buf, 1); }, ozkResultStepNotMultiple},
        {"64f step not a multiple of 8", [&] { return ozkiMorphReconstructErode_64f_C1IR(reinterpret_cast<double*>(m32), 68, reinterpret_cast<double*>(m32) + 40, 64, {8, 2}, buf, 1); }, ozkResultStepNotMultiple},
        {"step multiple before the metric", [&] { return ozkiMorphReconstructDilate_32f_C1IR(m32, 33, m32 + 100, 32, {8, 2}, buf, 7); }, ozkResultStepNotMultiple},
        {"metric 2", [&] { return ozkiMorphReconstructDilate_8u_C1IR(m8, 8, m8 + 100, 8, {8, 2}, buf, 2); }, ozkResultBadArgument},
        {"metric -1", [&] { return ozkiMorphReconstructErode_16u_C1IR(m16, 16, m16 + 100, 16, {8, 2}, buf, -1); }, ozkResultBadArgument},
        {"8u odd steps are fine", [&] { return ozkiMorphReconstructDilate_8u_C1IR(m8, 9, m8 + 100, 11, {8, 2}, buf, 1); }, ozkResultNoError},
    });
}

// The same buffer serves a later call with a smaller ROI without clearing.
TEST(ReconExports, BufferReuse) {
    int32_t bytes = 0;
    ASSERT_EQ(ozkResultNoError, ozkiMorphReconstructGetBufferSize_8u_C1({16, 16}, &bytes));
    std::vector<uint8_t> buf(std::size_t(bytes), 0xFF);
    std::vector<uint8_t> mask(256, 100), marker(256, 0);
    marker[0] = 90;
    ASSERT_EQ(ozkResultNoError, ozkiMorphReconstructDilate_8u_C1IR(mask.data(), 16, marker.data(), 16, {16, 16}, buf.data(), 0));
    EXPECT_EQ(std::vector<uint8_t>(256, 90), marker);
    std::vector<uint8_t> small(16, 0);
    small[15] = 50;
    ASSERT_EQ(ozkResultNoError, ozkiMorphReconstructDilate_8u_C1IR(mask.data(), 4, small.data(), 4, {4, 4}, buf.data(), 1));
    EXPECT_EQ(std::vector<uint8_t>(16, 50), small);
}

}  // namespace
