// Minimum and maximum with positions: all sixteen members against a raster-order reference on
// images full of ties, masks of several densities and every channel of interest; the fixed
// quirks (start values, the empty mask); the check order; the peer's minMaxLoc.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "ozkcv.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/scalar.h"

#ifdef OZK_HAVE_PEER
#include <opencv2/core.hpp>
#endif

// Found by argument lookup for the global record; internal to this file.
static bool operator==(const OzkPixelPos& a, const OzkPixelPos& b) { return a.x == b.x && a.y == b.y; }
static std::ostream& operator<<(std::ostream& o, const OzkPixelPos& p) {
    return o << "(" << p.x << ", " << p.y << ")";
}

namespace {

using ozktest::GuardedImage;

struct Result {
    float minVal = -12345.0f, maxVal = -12345.0f;
    OzkPixelPos minPos{-9, -9}, maxPos{-9, -9};
};


// One member of element type T: a C1 or C3C layout, masked or not. The caller passes a mask
// pointer and coi to every one; the wrapper drops what its layout does not take.
template <class T>
struct Member {
    std::string name;
    int channels;
    bool masked;
    std::function<OzkResult(const T*, int, const uint8_t*, int, OzkRoiSize, int, Result&)> call;
};

#define OZK_MEMBERS(t, T)                                                                                     \
    std::vector<Member<T>> members(T) {                                                                       \
        return {                                                                                              \
            {"C1R", 1, false,                                                                                 \
             [](const T* s, int st, const uint8_t*, int, OzkRoiSize r, int, Result& o) {                      \
                 return ozkiMinMaxIndx_##t##_C1R(s, st, r, &o.minVal, &o.maxVal, &o.minPos, &o.maxPos);       \
             }},                                                                                              \
            {"C1MR", 1, true,                                                                                 \
             [](const T* s, int st, const uint8_t* m, int ms, OzkRoiSize r, int, Result& o) {                 \
                 return ozkiMinMaxIndx_##t##_C1MR(s, st, m, ms, r, &o.minVal, &o.maxVal, &o.minPos, &o.maxPos); \
             }},                                                                                              \
            {"C3CR", 3, false,                                                                                \
             [](const T* s, int st, const uint8_t*, int, OzkRoiSize r, int coi, Result& o) {                  \
                 return ozkiMinMaxIndx_##t##_C3CR(s, st, r, coi, &o.minVal, &o.maxVal, &o.minPos, &o.maxPos); \
             }},                                                                                              \
            {"C3CMR", 3, true,                                                                                \
             [](const T* s, int st, const uint8_t* m, int ms, OzkRoiSize r, int coi, Result& o) {             \
                 return ozkiMinMaxIndx_##t##_C3CMR(s, st, m, ms, r, coi, &o.minVal, &o.maxVal, &o.minPos,     \
                                                   &o.maxPos);                                                \
             }},                                                                                              \
        };                                                                                                    \
    }
OZK_MEMBERS(8u, uint8_t)
OZK_MEMBERS(8s, int8_t)
OZK_MEMBERS(16u, uint16_t)
OZK_MEMBERS(32f, float)
#undef OZK_MEMBERS

template <class T>
double startMin() {
    return std::is_same_v<T, float> ? double(FLT_MAX) : double(std::numeric_limits<T>::max());
}
template <class T>
double startMax() {
    return std::is_same_v<T, float> ? -double(FLT_MAX) : double(std::numeric_limits<T>::min());
}

// Raster-order reference: strict comparisons from the start values (unmasked) or from the first
// selected pixel (masked); an empty selection gives zeros at (0, 0).
template <class T>
Result reference(const GuardedImage<T>& img, const GuardedImage<uint8_t>* mask, int coi) {
    Result r;
    r.minPos = r.maxPos = {0, 0};
    double mn = startMin<T>(), mx = startMax<T>();
    bool first = mask != nullptr;
    if (first) mn = mx = 0.0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (mask != nullptr && mask->at(x, y) == 0) continue;
            const double v = double(img.at(x, y, coi - 1));
            if (first) {
                mn = mx = v;
                r.minPos = r.maxPos = {x, y};
                first = false;
                continue;
            }
            if (v < mn) mn = v, r.minPos = {x, y};
            if (v > mx) mx = v, r.maxPos = {x, y};
        }
    r.minVal = float(mn);
    r.maxVal = float(mx);
    return r;
}

// Values from a small set, so that every extreme occurs many times and first occurrences matter.
template <class T>
T smallRangeValue(ozktest::Rng& rng) {
    if constexpr (std::is_same_v<T, float>) {
        const float set[] = {-3.5f, -0.0f, 0.0f, 1.25f, 2.0f, 1.0e30f, -1.0e30f};
        return set[rng.uniformInt(0, 6)];
    } else {
        const int lo = int(std::numeric_limits<T>::min()), hi = int(std::numeric_limits<T>::max());
        const int v = rng.uniformInt(0, 12);
        return T(v < 2 ? lo + v : v > 10 ? hi - (v - 11) : lo + (hi - lo) / 2 + v);
    }
}

template <class T>
void expectMatches(const Result& want, const Result& got) {
    EXPECT_EQ(want.minVal, got.minVal);  // -0 and +0 compare equal, as the column pass does
    EXPECT_EQ(want.maxVal, got.maxVal);
    EXPECT_EQ(want.minPos, got.minPos);
    EXPECT_EQ(want.maxPos, got.maxPos);
}

template <class T>
void sweepType() {
    ozktest::Rng rng(77);
    const int widths[] = {1, 3, 8, 15, 16, 17, 31, 32, 33, 40, 47, 64, 65, 100};
    for (const Member<T>& m : members(T()))
        for (int w : widths)
            for (int h : {1, 5})
                for (int density : {0, 1, 2, 30}) {  // 0: every pixel selected, 30: a few
                    if (!m.masked && density != 0) continue;
                    const int pad = (w + density) % 5;
                    GuardedImage<T> img(w, h, m.channels, pad * m.channels, 1);
                    GuardedImage<uint8_t> mask(w, h, 1, 3, 1, 1);
                    img.fillRoi([&](int, int, int) { return smallRangeValue<T>(rng); });
                    mask.fillRoi([&](int, int, int) {
                        return uint8_t(density == 0 || rng.uniformInt(0, density) == 0 ? rng.uniformInt(1, 255) : 0);
                    });
                    for (int coi = 1; coi <= m.channels; ++coi) {
                        SCOPED_TRACE(::testing::Message() << m.name << " width " << w << " height " << h
                                                          << " density " << density << " coi " << coi);
                        Result got;
                        ASSERT_EQ(ozkResultNoError,
                                  m.call(img.roi(), img.step(), mask.roi(), mask.step(), {w, h}, coi, got));
                        expectMatches<T>(reference(img, m.masked ? &mask : nullptr, coi), got);
                    }
                }
}

TEST(MinMaxIndx, Matches8uReference) { sweepType<uint8_t>(); }
TEST(MinMaxIndx, Matches8sReference) { sweepType<int8_t>(); }
TEST(MinMaxIndx, Matches16uReference) { sweepType<uint16_t>(); }
TEST(MinMaxIndx, Matches32fReference) { sweepType<float>(); }

// A 10 x 6 image of 100s with chosen minima and maxima: the first in raster order wins, whether
// it is further left in a later row or in the same row.
TEST(MinMaxIndx, FirstOccurrenceInRasterOrder) {
    struct Case {
        std::vector<OzkPixelPos> minima, maxima;
        OzkPixelPos minAt, maxAt;
    };
    const Case cases[] = {
        {{{5, 2}, {1, 3}}, {{9, 0}, {0, 1}}, {5, 2}, {9, 0}},
        {{{5, 2}, {1, 2}}, {{3, 5}, {2, 5}}, {1, 2}, {2, 5}},
        {{{0, 5}}, {{9, 5}, {0, 0}}, {0, 5}, {0, 0}},
    };
    for (const Case& c : cases) {
        GuardedImage<uint16_t> img(10, 6);
        img.fillRoi([](int, int, int) { return uint16_t(100); });
        for (auto p : c.minima) img.at(p.x, p.y) = 3;
        for (auto p : c.maxima) img.at(p.x, p.y) = 60000;
        Result r;
        ASSERT_EQ(ozkResultNoError,
                  ozkiMinMaxIndx_16u_C1R(img.roi(), img.step(), {10, 6}, &r.minVal, &r.maxVal, &r.minPos, &r.maxPos));
        EXPECT_EQ(c.minAt, r.minPos);
        EXPECT_EQ(c.maxAt, r.maxPos);
        EXPECT_EQ(3.0f, r.minVal);
        EXPECT_EQ(60000.0f, r.maxVal);
    }
}

TEST(MinMaxIndx, FixedResults) {
    // All pixels equal, and a 1 x 1 ROI: both extremes at (0, 0).
    GuardedImage<int8_t> same(33, 4);
    same.fillRoi([](int, int, int) { return int8_t(-7); });
    Result r;
    ASSERT_EQ(ozkResultNoError,
              ozkiMinMaxIndx_8s_C1R(same.roi(), same.step(), {33, 4}, &r.minVal, &r.maxVal, &r.minPos, &r.maxPos));
    EXPECT_EQ(-7.0f, r.minVal);
    EXPECT_EQ(-7.0f, r.maxVal);
    EXPECT_EQ((OzkPixelPos{0, 0}), r.minPos);
    EXPECT_EQ((OzkPixelPos{0, 0}), r.maxPos);
    ASSERT_EQ(ozkResultNoError,
              ozkiMinMaxIndx_8s_C1R(same.roi(), same.step(), {1, 1}, &r.minVal, &r.maxVal, &r.minPos, &r.maxPos));
    EXPECT_EQ(-7.0f, r.minVal);

    // The 8s range ends in one image.
    GuardedImage<int8_t> ends(40, 2);
    ends.fillRoi([](int x, int, int) { return int8_t(x); });
    ends.at(35, 1) = -128;
    ends.at(20, 0) = 127;
    ASSERT_EQ(ozkResultNoError,
              ozkiMinMaxIndx_8s_C1R(ends.roi(), ends.step(), {40, 2}, &r.minVal, &r.maxVal, &r.minPos, &r.maxPos));
    EXPECT_EQ(-128.0f, r.minVal);
    EXPECT_EQ(127.0f, r.maxVal);
    EXPECT_EQ((OzkPixelPos{35, 1}), r.minPos);
    EXPECT_EQ((OzkPixelPos{20, 0}), r.maxPos);

    // An all-+inf 32f image: no pixel is below the start minimum, the largest finite float.
    GuardedImage<float> inf(24, 3);
    inf.fillRoi([](int, int, int) { return std::numeric_limits<float>::infinity(); });
    ASSERT_EQ(ozkResultNoError,
              ozkiMinMaxIndx_32f_C1R(inf.roi(), inf.step(), {24, 3}, &r.minVal, &r.maxVal, &r.minPos, &r.maxPos));
    EXPECT_EQ(FLT_MAX, r.minVal);
    EXPECT_EQ(std::numeric_limits<float>::infinity(), r.maxVal);
    EXPECT_EQ((OzkPixelPos{0, 0}), r.minPos);
    EXPECT_EQ((OzkPixelPos{0, 0}), r.maxPos);
}

TEST(MinMaxIndx, MaskedSelections) {
    const int w = 40, h = 6;
    GuardedImage<float> img(w, h, 3);
    img.fillRoi([](int x, int y, int c) { return float(x * 10 + y + 100 * c) - 50.0f; });
    GuardedImage<uint8_t> mask(w, h);

    // Nothing selected: zeros at (0, 0), the outputs written anyway.
    mask.fillRoi([](int, int, int) { return uint8_t(0); });
    Result r;
    ASSERT_EQ(ozkResultNoError, ozkiMinMaxIndx_32f_C3CMR(img.roi(), img.step(), mask.roi(), mask.step(), {w, h}, 2,
                                                         &r.minVal, &r.maxVal, &r.minPos, &r.maxPos));
    EXPECT_EQ(0.0f, r.minVal);
    EXPECT_EQ(0.0f, r.maxVal);
    EXPECT_EQ((OzkPixelPos{0, 0}), r.minPos);
    EXPECT_EQ((OzkPixelPos{0, 0}), r.maxPos);

    // One selected pixel: both extremes are it.
    mask.at(7, 4) = 1;
    ASSERT_EQ(ozkResultNoError, ozkiMinMaxIndx_32f_C3CMR(img.roi(), img.step(), mask.roi(), mask.step(), {w, h}, 3,
                                                         &r.minVal, &r.maxVal, &r.minPos, &r.maxPos));
    EXPECT_EQ(img.at(7, 4, 2), r.minVal);
    EXPECT_EQ(img.at(7, 4, 2), r.maxVal);
    EXPECT_EQ((OzkPixelPos{7, 4}), r.minPos);
    EXPECT_EQ((OzkPixelPos{7, 4}), r.maxPos);

    // A +inf first selection is not displaced by later rows that select nothing.
    GuardedImage<float> one(w, h);
    one.fillRoi([](int, int, int) { return 1.0f; });
    one.at(3, 1) = std::numeric_limits<float>::infinity();
    mask.fillRoi([](int x, int y, int) { return uint8_t(x == 3 && y == 1); });
    ASSERT_EQ(ozkResultNoError, ozkiMinMaxIndx_32f_C1MR(one.roi(), one.step(), mask.roi(), mask.step(), {w, h},
                                                        &r.minVal, &r.maxVal, &r.minPos, &r.maxPos));
    EXPECT_EQ(std::numeric_limits<float>::infinity(), r.minVal);
    EXPECT_EQ((OzkPixelPos{3, 1}), r.minPos);

    // The unmasked extremes lie outside the selection.
    GuardedImage<uint8_t> b(50, 3);
    b.fillRoi([](int x, int y, int) { return uint8_t(x + y * 50); });
    mask = GuardedImage<uint8_t>(50, 3);
    mask.fillRoi([](int x, int y, int) { return uint8_t(y == 1 && x >= 10 && x < 20); });
    ASSERT_EQ(ozkResultNoError, ozkiMinMaxIndx_8u_C1MR(b.roi(), b.step(), mask.roi(), mask.step(), {50, 3}, &r.minVal,
                                                       &r.maxVal, &r.minPos, &r.maxPos));
    EXPECT_EQ(60.0f, r.minVal);
    EXPECT_EQ(69.0f, r.maxVal);
    EXPECT_EQ((OzkPixelPos{10, 1}), r.minPos);
    EXPECT_EQ((OzkPixelPos{19, 1}), r.maxPos);
}

TEST(MinMaxIndx, NullOutputsAreSkipped) {
    GuardedImage<uint8_t> img(20, 2);
    img.fillRoi([](int x, int y, int) { return uint8_t(200 - x - y); });
    float mx = 0;
    OzkPixelPos minPos{-1, -1};
    ASSERT_EQ(ozkResultNoError, ozkiMinMaxIndx_8u_C1R(img.roi(), img.step(), {20, 2}, nullptr, &mx, &minPos, nullptr));
    EXPECT_EQ(200.0f, mx);
    EXPECT_EQ((OzkPixelPos{19, 1}), minPos);
    ASSERT_EQ(ozkResultNoError, ozkiMinMaxIndx_8u_C1R(img.roi(), img.step(), {20, 2}, nullptr, nullptr, nullptr, nullptr));
}

// 16u and 32f rows starting at odd addresses, through the vector and the scalar parts of a row.
template <class T, class F>
void checkOddAddress(F call) {
    const int w = 70, h = 3;
    const int step = int(sizeof(T)) * (w + 2);
    std::vector<uint8_t> raw(std::size_t(step) * h + 1);
    uint8_t* base = raw.data() + 1;
    Result want;
    double mn = 1e9, mx = -1e9;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const T v = T((x * 37 + y * 11) % 101);
            std::memcpy(base + y * step + int(sizeof(T)) * x, &v, sizeof(T));
            if (v < mn) mn = v, want.minPos = {x, y};
            if (v > mx) mx = v, want.maxPos = {x, y};
        }
    want.minVal = float(mn);
    want.maxVal = float(mx);
    Result got;
    ASSERT_EQ(ozkResultNoError, call(reinterpret_cast<const T*>(base), step, OzkRoiSize{w, h}, got));
    expectMatches<T>(want, got);
}

TEST(MinMaxIndx, OddAddresses) {
    checkOddAddress<uint16_t>([](const uint16_t* p, int st, OzkRoiSize r, Result& o) {
        return ozkiMinMaxIndx_16u_C1R(p, st, r, &o.minVal, &o.maxVal, &o.minPos, &o.maxPos);
    });
    checkOddAddress<float>([](const float* p, int st, OzkRoiSize r, Result& o) {
        return ozkiMinMaxIndx_32f_C1R(p, st, r, &o.minVal, &o.maxVal, &o.minPos, &o.maxPos);
    });
}

TEST(MinMaxIndx, CheckOrder) {
    alignas(16) static uint8_t buf[4096];
    const uint8_t* u8 = buf;
    const int8_t* s8 = reinterpret_cast<const int8_t*>(buf);
    const uint16_t* u16 = reinterpret_cast<const uint16_t*>(buf);
    const float* f32 = reinterpret_cast<const float*>(buf);
    const uint8_t* m = buf;
    float v;
    OzkPixelPos p;
    const OzkRoiSize r{8, 2};
    ozktest::expectChecks({
        {"null source, bad coi", [&] { return ozkiMinMaxIndx_8u_C3CR(nullptr, 24, r, 0, &v, &v, &p, &p); }, ozkResultNullPointer},
        {"null mask, zero width", [&] { return ozkiMinMaxIndx_16u_C1MR(u16, 16, nullptr, 8, {0, 2}, &v, &v, &p, &p); }, ozkResultNullPointer},
        {"zero height", [&] { return ozkiMinMaxIndx_32f_C1R(f32, 32, {8, 0}, &v, &v, &p, &p); }, ozkResultBadSize},
        {"zero width, bad coi", [&] { return ozkiMinMaxIndx_8s_C3CMR(s8, 24, m, 8, {0, 2}, 9, &v, &v, &p, &p); }, ozkResultBadSize},
        {"8u step short", [&] { return ozkiMinMaxIndx_8u_C1R(u8, 7, r, &v, &v, &p, &p); }, ozkResultBadStep},
        {"8u odd step", [&] { return ozkiMinMaxIndx_8u_C1MR(u8, 9, m, 9, r, &v, &v, &p, &p); }, ozkResultNoError},
        {"mask step short", [&] { return ozkiMinMaxIndx_16u_C1MR(u16, 16, m, 7, r, &v, &v, &p, &p); }, ozkResultBadStep},
        {"16u odd step", [&] { return ozkiMinMaxIndx_16u_C1MR(u16, 17, m, 8, r, &v, &v, &p, &p); }, ozkResultStepNotMultiple},
        {"16u odd step, short mask", [&] { return ozkiMinMaxIndx_16u_C1MR(u16, 17, m, 7, r, &v, &v, &p, &p); }, ozkResultBadStep},
        {"C3 step holds one channel only", [&] { return ozkiMinMaxIndx_8u_C3CR(u8, 23, r, 1, &v, &v, &p, &p); }, ozkResultBadStep},
        {"16u C3 step short", [&] { return ozkiMinMaxIndx_16u_C3CR(u16, 46, r, 1, &v, &v, &p, &p); }, ozkResultBadStep},
        {"16u C3 odd step before coi", [&] { return ozkiMinMaxIndx_16u_C3CR(u16, 49, r, 0, &v, &v, &p, &p); }, ozkResultStepNotMultiple},
        {"32f C3 step not a multiple of 4", [&] { return ozkiMinMaxIndx_32f_C3CMR(f32, 98, m, 8, r, 2, &v, &v, &p, &p); }, ozkResultStepNotMultiple},
        {"coi 0", [&] { return ozkiMinMaxIndx_8u_C3CR(u8, 24, r, 0, &v, &v, &p, &p); }, ozkResultBadChannelOfInterest},
        {"coi 4", [&] { return ozkiMinMaxIndx_32f_C3CR(f32, 96, r, 4, &v, &v, &p, &p); }, ozkResultBadChannelOfInterest},
        {"coi -1", [&] { return ozkiMinMaxIndx_8s_C3CMR(s8, 24, m, 8, r, -1, &v, &v, &p, &p); }, ozkResultBadChannelOfInterest},
        {"coi 3", [&] { return ozkiMinMaxIndx_16u_C3CMR(u16, 48, m, 8, r, 3, &v, &v, &p, &p); }, ozkResultNoError},
        {"row beyond 32 bits", [&] { return ozkiMinMaxIndx_32f_C3CR(f32, INT32_MAX - 3, {0x10000000, 1}, 1, &v, &v, &p, &p); }, ozkResultBadStep},
    });
    // Nothing is written on an error.
    float mn = 5.0f;
    OzkPixelPos q{4, 4};
    ASSERT_EQ(ozkResultBadChannelOfInterest, ozkiMinMaxIndx_8u_C3CR(u8, 24, r, 0, &mn, &mn, &q, &q));
    EXPECT_EQ(5.0f, mn);
    EXPECT_EQ((OzkPixelPos{4, 4}), q);
}

#ifdef OZK_HAVE_PEER
// The peer reports the first extreme in raster order as well; compared on unique-ish and tied data.
TEST(MinMaxIndx, AgreesWithPeer) {
    ozktest::Rng rng(31);
    for (int type : {CV_8UC1, CV_32FC1})
        for (int range : {4, 200}) {
            cv::Mat img(37, 91, type), mask(37, 91, CV_8UC1);
            cv::randu(img, 0, range);
            cv::randu(mask, 0, 2);
            for (bool masked : {false, true}) {
                double mn, mx;
                cv::Point pMin, pMax;
                cv::minMaxLoc(img, &mn, &mx, &pMin, &pMax, masked ? mask : cv::noArray());
                Result r;
                const OzkRoiSize roi{91, 37};
                OzkResult st;
                if (type == CV_8UC1)
                    st = masked ? ozkiMinMaxIndx_8u_C1MR(img.data, int(img.step), mask.data, int(mask.step), roi,
                                                         &r.minVal, &r.maxVal, &r.minPos, &r.maxPos)
                                : ozkiMinMaxIndx_8u_C1R(img.data, int(img.step), roi, &r.minVal, &r.maxVal, &r.minPos,
                                                        &r.maxPos);
                else
                    st = masked ? ozkiMinMaxIndx_32f_C1MR(img.ptr<float>(), int(img.step), mask.data, int(mask.step),
                                                          roi, &r.minVal, &r.maxVal, &r.minPos, &r.maxPos)
                                : ozkiMinMaxIndx_32f_C1R(img.ptr<float>(), int(img.step), roi, &r.minVal, &r.maxVal,
                                                         &r.minPos, &r.maxPos);
                ASSERT_EQ(ozkResultNoError, st);
                SCOPED_TRACE(::testing::Message() << "type " << type << " range " << range << " masked " << masked);
                EXPECT_EQ(float(mn), r.minVal);
                EXPECT_EQ(float(mx), r.maxVal);
                EXPECT_EQ((OzkPixelPos{pMin.x, pMin.y}), r.minPos);
                EXPECT_EQ((OzkPixelPos{pMax.x, pMax.y}), r.maxPos);
            }
        }
}
#endif

}  // namespace
