// Radial undistortion: every kernel bit for bit against the scalar model (with and without a work
// buffer, odd widths, ROIs inside padded planes), the identity at k1 = k2 = 0, NaN parameters, the
// buffer's extent, the caller's MXCSR under every rounding mode, the checks, and the peer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "motion/undistort_model.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/netpbm.h"
#include "support/scalar.h"
#include "ozkcv.h"

#ifdef OZK_HAVE_PEER
#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#endif

using camtest::modelUndistort;
using camtest::radialConsts;
using ozktest::GuardedImage;

namespace {

// Checks a radial lens undistortion on three pixel types, each with one and three channels, mostly
// by running a kernel and a scalar model on the same random image. One function type covers the
// kernels, so templated helpers pick an entry point by pixel type and channel count, and the tests
// only choose sizes, lenses and buffers. Destinations are filled before a call because pixels that
// a kernel skips must keep their old value. Other tests pin the order of argument checks, the work
// buffer's size and the floating-point control register. The last test, built only with OpenCV
// present, compares positions and pixels on a photograph.
template <class T>
using UndistortFn = OzkResult (*)(const T*, int32_t, T*, int32_t, OzkRoiSize, float, float, float, float, float, float,
                                  uint8_t*);

// The primary template has no body, so asking for a type and channel pair without a specialization
// below fails at link time instead of picking a wrong kernel.
template <class T, int C>
UndistortFn<T> undistortFn();
template <>
UndistortFn<uint8_t> undistortFn<uint8_t, 1>() { return ozkiUndistortRadial_8u_C1R; }
template <>
UndistortFn<uint8_t> undistortFn<uint8_t, 3>() { return ozkiUndistortRadial_8u_C3R; }
template <>
UndistortFn<uint16_t> undistortFn<uint16_t, 1>() { return ozkiUndistortRadial_16u_C1R; }
template <>
UndistortFn<uint16_t> undistortFn<uint16_t, 3>() { return ozkiUndistortRadial_16u_C3R; }
template <>
UndistortFn<float> undistortFn<float, 1>() { return ozkiUndistortRadial_32f_C1R; }
template <>
UndistortFn<float> undistortFn<float, 3>() { return ozkiUndistortRadial_32f_C3R; }

// Filled by position in the order the kernels take their parameters, so reordering the fields
// would silently change every brace-initialized lens.
struct Lens {
    float fx, fy, cx, cy, k1, k2;
};

// Floats stay within -100 to 100, which keeps NaN and infinity out of the images and limits
// special values to the tests that pass them as parameters.
template <class T>
T sample(ozktest::Rng& rng) {
    if constexpr (std::is_same_v<T, float>)
        return float(rng.uniformReal(-100.0, 100.0));
    else
        return rng.value<T>();
}

// Uses EXPECT because a function that returns a value cannot contain ASSERT. If the query fails,
// the test is marked failed and the caller goes on with the initial 0.
int32_t bufferSize(int w, int h) {
    int32_t size = 0;
    EXPECT_EQ(ozkResultNoError, ozkiUndistortGetSize({w, h}, &size));
    return size;
}

// One call against the model: source and destination inside padded guarded planes, the
// destination pre-filled, every destination byte (ROI and padding) compared. buffered: a work
// buffer from the size query at the given misalignment.
template <class T, int C>
void expectModel(int w, int h, const Lens& L, bool buffered, uint32_t seed, int misalign = 0) {
    SCOPED_TRACE(::testing::Message() << "w " << w << " h " << h << " C " << C << " buffered " << buffered
                                      << " misalign " << misalign);
    ozktest::Rng rng(seed);
    GuardedImage<T> src(w, h, C, 3 * C, 2, 4);
    src.fillAll([&](int, int, int) { return sample<T>(rng); });
    GuardedImage<T> dst(w, h, C, 2 * C, 1, 8);
    dst.fillAll([&](int, int, int) { return sample<T>(rng); });
    GuardedImage<T> want(w, h, C, 2 * C, 1, 8);
    // The model must start from the same pixels as the kernel. Neither writes a pixel whose source
    // position falls outside, so without this copy those pixels would differ by their random fill
    // alone.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < C; ++c) want.at(x, y, c) = dst.at(x, y, c);
    // The queried size already includes 32 bytes for alignment. The extra 64 cover up to 31 bytes
    // to reach a boundary plus up to 31 of misalignment, and still leave marked bytes past the
    // arrays to check.
    std::vector<uint8_t> buffer(std::size_t(bufferSize(w, h)) + 64, 0xC3);
    uint8_t* pBuffer = nullptr;
    if (buffered) {
        // Rounds up to a 32-byte boundary first, so that adding misalign gives exactly that
        // remainder modulo 32 wherever the vector was allocated.
        uint8_t* b = buffer.data();
        b += (32 - reinterpret_cast<uintptr_t>(b) % 32) % 32;
        pBuffer = b + misalign;
    }
    const Lens l = L;
    // The model is told whether a buffer is in use, so this flag and the pointer handed to the
    // kernel must change together.
    modelUndistort<T, C>(src.roi(), src.step(), want.roi(), want.step(), w, h,
                         radialConsts(w, h, l.fx, l.fy, l.cx, l.cy, l.k1, l.k2), buffered);
    // The parentheses around the call keep the comma in the template arguments from splitting the
    // macro's arguments. A failed ASSERT leaves only this helper; the calling sweep continues with
    // its next case.
    ASSERT_EQ(ozkResultNoError, (undistortFn<T, C>()(src.roi(), src.step(), dst.roi(), dst.step(), {w, h}, l.fx, l.fy,
                                                     l.cx, l.cy, l.k1, l.k2, pBuffer)));
    // Bits are compared, not values, so for float images 0 and -0 count as different. The 8-bit
    // and 16-bit values convert to float exactly, so one comparison serves all three types.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < C; ++c)
                ASSERT_EQ(ozktest::bitsOf(float(want.at(x, y, c))), ozktest::bitsOf(float(dst.at(x, y, c))))
                    << "pixel " << x << "," << y << " channel " << c;
    EXPECT_TRUE(dst.outsideUnchanged());
    if (buffered) {
        // Used from the next 32-byte boundary: nothing before it, and no more than 12 x W4 (8u, 16u)
        // or 24 x W4 (32f) bytes after it.
        const uint8_t* aligned = pBuffer + (32 - reinterpret_cast<uintptr_t>(pBuffer) % 32) % 32;
        // Rounds the width up to a multiple of four. For w = 5 this gives 8, hence 96 bytes for
        // the integer types and 192 for float, within the 224 that the size query returns for that
        // width.
        const std::size_t w4 = (std::size_t(w) + 3) / 4 * 4;
        const std::size_t used = (std::is_same_v<T, float> ? 24 : 12) * w4;
        for (const uint8_t* q = buffer.data(); q < aligned; ++q) ASSERT_EQ(0xC3, *q) << "byte before the boundary";
        for (const uint8_t* q = aligned + used; q < buffer.data() + buffer.size(); ++q)
            ASSERT_EQ(0xC3, *q) << "byte past the arrays";
    }
}

template <class T, int C>
void sweepModel() {
    // Barrel and pincushion lenses, the principal point off the centre: some positions fall
    // outside, many between pixels.
    uint32_t seed = 1;
    // The widths sit on and around multiples of 4, 8 and 16, so both full groups of pixels and
    // leftovers of different lengths occur, down to images narrower than one group of four.
    for (int w : {1, 2, 3, 4, 5, 7, 8, 9, 13, 16, 17, 31, 40})
        for (int h : {1, 2, 5, 9}) {
            // The lenses scale with the image so that small and large sizes are distorted
            // comparably. For w = 8 and h = 5 the pincushion lens has fx 9.5, fy 9.3, cx 3.6 and
            // cy 2.75.
            const Lens barrel{0.8f * w + 1.3f, 0.9f * w + 2.1f, 0.5f * w - 0.3f, 0.5f * h + 0.2f, -0.31f, 0.07f};
            const Lens pincushion{1.1f * w + 0.7f, 1.2f * h + 3.3f, 0.45f * w, 0.55f * h, 0.42f, 0.21f};
            for (const Lens& l : {barrel, pincushion})
                for (bool buffered : {false, true}) {
                    // The seed also sets the misalignment. The buffered call is the second of each
                    // pair, so it gets the odd seeds: 3, 5 and so on up to 31, then 1 again. The
                    // aligned buffer is left to LargerFramesMatchModel, which uses the default of
                    // 0.
                    ++seed;
                    expectModel<T, C>(w, h, l, buffered, seed, int(seed % 32));
                }
        }
}

TEST(UndistortRadial, MatchesModel_8u_C1) { sweepModel<uint8_t, 1>(); }
TEST(UndistortRadial, MatchesModel_8u_C3) { sweepModel<uint8_t, 3>(); }
TEST(UndistortRadial, MatchesModel_16u_C1) { sweepModel<uint16_t, 1>(); }
TEST(UndistortRadial, MatchesModel_16u_C3) { sweepModel<uint16_t, 3>(); }
TEST(UndistortRadial, MatchesModel_32f_C1) { sweepModel<float, 1>(); }
TEST(UndistortRadial, MatchesModel_32f_C3) { sweepModel<float, 3>(); }

TEST(UndistortRadial, LargerFramesMatchModel) {
    // The width of 203 is 50 groups of four plus 3 pixels, so long rows are tested with a leftover
    // as well.
    const Lens l{300.0f, 310.0f, 97.5f, 61.25f, -0.28f, 0.09f};
    for (bool buffered : {false, true}) {
        expectModel<uint8_t, 1>(203, 121, l, buffered, 7);
        expectModel<uint16_t, 3>(203, 121, l, buffered, 8);
        expectModel<float, 3>(203, 121, l, buffered, 9);
        expectModel<float, 1>(203, 121, l, buffered, 10);
    }
}

// k1 = k2 = 0: each pixel but the last row and column is copied; those two are never written.
template <class T, int C>
void expectIdentity(bool buffered) {
    // With these sizes, columns 0 to 17 and rows 0 to 5 must equal the source, while column 18 and
    // row 6 must keep the fill value 7.
    const int w = 19, h = 7;
    ozktest::Rng rng(3);
    GuardedImage<T> src(w, h, C, C, 1);
    src.fillAll([&](int, int, int) { return sample<T>(rng); });
    GuardedImage<T> dst(w, h, C, C, 1);
    dst.fillAll([](int, int, int) { return T(7); });
    std::vector<uint8_t> buffer(std::size_t(bufferSize(w, h)));
    // The focal lengths and centre are ordinary nonzero values with fractions. With both
    // coefficients zero they must have no effect on the positions, not even through rounding.
    ASSERT_EQ(ozkResultNoError, (undistortFn<T, C>()(src.roi(), src.step(), dst.roi(), dst.step(), {w, h}, 50.0f, 40.0f,
                                                     9.3f, 3.1f, 0.0f, 0.0f, buffered ? buffer.data() : nullptr)));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < C; ++c) {
                const T want = x <= w - 2 && y <= h - 2 ? src.at(x, y, c) : T(7);
                ASSERT_EQ(want, dst.at(x, y, c)) << x << "," << y << "," << c << " buffered " << buffered;
            }
    EXPECT_TRUE(dst.outsideUnchanged());
}

TEST(UndistortRadial, ZeroCoefficientsCopyAllButLastRowAndColumn) {
    for (bool b : {false, true}) {
        expectIdentity<uint8_t, 1>(b);
        expectIdentity<uint8_t, 3>(b);
        expectIdentity<uint16_t, 1>(b);
        expectIdentity<uint16_t, 3>(b);
        expectIdentity<float, 1>(b);
        expectIdentity<float, 3>(b);
    }
}

// A NaN in any parameter makes every position NaN: the call succeeds and writes nothing. A
// negative focal length gives the image of the positive one.
TEST(UndistortRadial, NanParametersWriteNothingAndFocalSignDoesNotMatter) {
    const int w = 12, h = 6;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<uint8_t> src(w * h * 3), dst(w * h * 3, 0x55), buf(std::size_t(bufferSize(w, h)));
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = uint8_t(i * 7);
    // A valid lens in the order fx, fy, cx, cy, k1, k2. Each pass replaces one entry with NaN, so
    // the index in a failure message names the parameter responsible.
    const float base[6] = {10.0f, 11.0f, 5.5f, 2.5f, 0.1f, 0.01f};
    for (int which = 0; which < 6; ++which)
        for (uint8_t* b : {static_cast<uint8_t*>(nullptr), buf.data()}) {
            float p[6];
            std::memcpy(p, base, sizeof p);
            p[which] = nan;
            EXPECT_EQ(ozkResultNoError,
                      ozkiUndistortRadial_8u_C3R(src.data(), 3 * w, dst.data(), 3 * w, {w, h}, p[0], p[1], p[2], p[3], p[4], p[5], b));
            // The destination is not refilled between calls, since each of them must leave all of
            // it at 0x55.
            for (uint8_t v : dst) ASSERT_EQ(0x55, v) << "NaN parameter " << which;
        }
    // Both results start at -1, a value the source cannot produce because it runs from 0 to 4.
    // Pixels that neither call writes therefore still compare equal, and a pixel written by only
    // one of them shows up.
    std::vector<float> s(w * h), a(w * h, -1.0f), b2(w * h, -1.0f);
    for (int i = 0; i < w * h; ++i) s[i] = float(i % 17) * 0.25f;
    ASSERT_EQ(ozkResultNoError, ozkiUndistortRadial_32f_C1R(s.data(), 4 * w, a.data(), 4 * w, {w, h}, 9.0f, 7.0f, 5.2f,
                                                            2.9f, -0.2f, 0.03f, nullptr));
    ASSERT_EQ(ozkResultNoError, ozkiUndistortRadial_32f_C1R(s.data(), 4 * w, b2.data(), 4 * w, {w, h}, -9.0f, -7.0f,
                                                            5.2f, 2.9f, -0.2f, 0.03f, nullptr));
    EXPECT_EQ(0, std::memcmp(a.data(), b2.data(), a.size() * 4));
}

// The caller's MXCSR, rounding control and sticky flags, is the same after the call under every
// rounding mode; the constants are derived in the caller's mode (the model says so bit for bit).
TEST(UndistortRadial, KeepsCallerMxcsrUnderEveryRoundingMode) {
    const int w = 23, h = 9;
    const Lens l{17.3f, 15.9f, 11.1f, 4.3f, -0.37f, 0.11f};
    ozktest::Rng rng(5);
    std::vector<uint16_t> src(w * h * 3);
    for (auto& v : src) v = rng.value<uint16_t>();
    // The 32 bytes on top of the queried size leave room for the buffered case to start 3 bytes
    // into the vector.
    std::vector<uint8_t> buf(std::size_t(bufferSize(w, h)) + 32);
    for (unsigned mode : {ozktest::kMxcsrNearest, ozktest::kMxcsrDown, ozktest::kMxcsrUp, ozktest::kMxcsrTowardZero})
        for (unsigned flags : {0u, 0x21u})  // none; inexact and invalid already raised
            for (uint8_t* b : {static_cast<uint8_t*>(nullptr), buf.data() + 3}) {
                std::vector<uint16_t> got(w * h * 3, 1), want(w * h * 3, 1);
                unsigned after = 0;
                {
                    // The expected constants depend on the rounding mode, so they must be derived
                    // inside this scope, under the same mode the kernel will see.
                    ozktest::MxcsrScope scope(mode | flags);
                    camtest::RadialConsts k = radialConsts(w, h, l.fx, l.fy, l.cx, l.cy, l.k1, l.k2);
                    // Deriving the constants can itself raise sticky flags such as inexact.
                    // Setting the register again gives the kernel exactly the mode and flags that
                    // are compared afterwards.
                    _mm_setcsr(mode | flags);
                    const OzkResult r = ozkiUndistortRadial_16u_C3R(src.data(), 6 * w, got.data(), 6 * w, {w, h}, l.fx,
                                                                    l.fy, l.cx, l.cy, l.k1, l.k2, b);
                    // Read directly after the call, because the model's arithmetic below could
                    // raise flags that would then be blamed on the kernel.
                    after = _mm_getcsr();
                    EXPECT_EQ(ozkResultNoError, r);
                    modelUndistort<uint16_t, 3>(src.data(), 6 * w, want.data(), 6 * w, w, h, k, b != nullptr);
                }
                EXPECT_EQ(mode | flags, after) << std::hex << "mode " << mode << " flags " << flags;
                EXPECT_EQ(want, got) << std::hex << "mode " << mode;
            }
    // A refused call restores it too.
    ozktest::MxcsrScope scope(ozktest::kMxcsrUp);
    // The refusal comes from the zero fy. The signaling NaN in fx is there because comparing it
    // raises the invalid flag, so the register matches below only if that flag is gone again on
    // return.
    uint8_t one = 0;
    EXPECT_EQ(ozkResultBadArgument,
              ozkiUndistortRadial_8u_C1R(&one, 1, &one, 1, {1, 1}, std::numeric_limits<float>::signaling_NaN(), 0.0f,
                                         0, 0, 0, 0, nullptr));
    EXPECT_EQ(ozktest::kMxcsrUp, _mm_getcsr());
}

TEST(UndistortRadial, SizeQuery) {
    int32_t size = -1;
    // The sizes follow 24 bytes per pixel of the width rounded up to four, plus 32 for alignment:
    // w = 5 gives 24 x 8 + 32 = 224 and w = 9 gives 24 x 12 + 32 = 320. The query takes no pixel
    // type, so it has to cover the float kernels, which need the most.
    for (auto [w, want] : std::vector<std::pair<int, int32_t>>{{1, 128}, {2, 128}, {4, 128}, {5, 224}, {8, 224}, {9, 320}}) {
        EXPECT_EQ(ozkResultNoError, ozkiUndistortGetSize({w, 3}, &size));
        EXPECT_EQ(want, size) << w;
    }
    // A marker that must survive the refused queries below: an error may not store a size.
    size = -1;
    // In the last row the rounded width is 2^31, and 24 times that no longer fits the 32-bit
    // result.
    ozktest::expectChecks({
        {"null size", [] { return ozkiUndistortGetSize({4, 4}, nullptr); }, ozkResultNullPointer},
        {"width 0", [&] { return ozkiUndistortGetSize({0, 4}, &size); }, ozkResultBadSize},
        {"height 0", [&] { return ozkiUndistortGetSize({4, 0}, &size); }, ozkResultBadSize},
        {"size past 32 bits", [&] { return ozkiUndistortGetSize({INT32_MAX, 1}, &size); }, ozkResultBadSize},
    });
    EXPECT_EQ(-1, size);
}

TEST(UndistortRadial, Checks) {
    uint8_t b8[64] = {};
    uint16_t b16[64] = {};
    float b32[64] = {};
    // Negative zero compares equal to zero, so it has to be refused as a focal length too,
    // although its sign bit is set.
    const float nz = -0.0f;
    // Rows with two bad arguments fix which one is reported: null pointers come before sizes,
    // sizes before steps, and steps before focal lengths. Steps are in bytes and can fail in two
    // ways. For a 16-bit row of four pixels, a step under 8 is too short, whereas 9 is long enough
    // but not a multiple of the 2-byte element.
    ozktest::expectChecks({
        {"null source", [&] { return ozkiUndistortRadial_8u_C1R(nullptr, 4, b8, 4, {4, 4}, 1, 1, 0, 0, 0, 0, nullptr); }, ozkResultNullPointer},
        {"null destination before bad size", [&] { return ozkiUndistortRadial_8u_C1R(b8, 4, nullptr, 4, {0, 4}, 1, 1, 0, 0, 0, 0, nullptr); }, ozkResultNullPointer},
        {"width 0", [&] { return ozkiUndistortRadial_8u_C1R(b8, 4, b8, 4, {0, 4}, 1, 1, 0, 0, 0, 0, nullptr); }, ozkResultBadSize},
        {"height 0 before bad step", [&] { return ozkiUndistortRadial_8u_C1R(b8, 0, b8, 4, {4, 0}, 1, 1, 0, 0, 0, 0, nullptr); }, ozkResultBadSize},
        {"source step below a row", [&] { return ozkiUndistortRadial_8u_C3R(b8, 11, b8, 12, {4, 4}, 1, 1, 0, 0, 0, 0, nullptr); }, ozkResultBadStep},
        {"destination step below a row", [&] { return ozkiUndistortRadial_8u_C3R(b8, 12, b8, 11, {4, 4}, 1, 1, 0, 0, 0, 0, nullptr); }, ozkResultBadStep},
        {"negative step", [&] { return ozkiUndistortRadial_32f_C1R(b32, -16, b32, 16, {4, 4}, 1, 1, 0, 0, 0, 0, nullptr); }, ozkResultBadStep},
        {"odd 8u step accepted", [&] { return ozkiUndistortRadial_8u_C1R(b8, 5, b8, 7, {4, 4}, 1, 1, 0, 0, 0, 0, nullptr); }, ozkResultNoError},
        {"16u step 2w+1", [&] { return ozkiUndistortRadial_16u_C1R(b16, 9, b16, 8, {4, 4}, 1, 1, 0, 0, 0, 0, nullptr); }, ozkResultStepNotMultiple},
        {"16u destination step odd", [&] { return ozkiUndistortRadial_16u_C3R(b16, 24, b16, 25, {4, 2}, 1, 1, 0, 0, 0, 0, nullptr); }, ozkResultStepNotMultiple},
        {"32f step 4w+2", [&] { return ozkiUndistortRadial_32f_C1R(b32, 18, b32, 16, {4, 4}, 1, 1, 0, 0, 0, 0, nullptr); }, ozkResultStepNotMultiple},
        {"32f C3 step 12w+2", [&] { return ozkiUndistortRadial_32f_C3R(b32, 48, b32, 50, {4, 1}, 1, 1, 0, 0, 0, 0, nullptr); }, ozkResultStepNotMultiple},
        {"bad step before bad focal length", [&] { return ozkiUndistortRadial_32f_C1R(b32, 18, b32, 16, {4, 4}, 0, 1, 0, 0, 0, 0, nullptr); }, ozkResultStepNotMultiple},
        {"fx -0", [&] { return ozkiUndistortRadial_8u_C1R(b8, 4, b8, 4, {4, 4}, nz, 1, 0, 0, 0, 0, nullptr); }, ozkResultBadArgument},
        {"fy 0", [&] { return ozkiUndistortRadial_16u_C1R(b16, 8, b16, 8, {4, 4}, 1, 0, 0, 0, 0, 0, nullptr); }, ozkResultBadArgument},
        {"NaN fx passes", [&] { return ozkiUndistortRadial_32f_C3R(b32, 48, b32, 48, {4, 1}, std::nanf(""), 1, 0, 0, 0, 0, nullptr); }, ozkResultNoError},
        {"width 1 writes nothing", [&] { return ozkiUndistortRadial_8u_C1R(b8, 1, b8 + 32, 1, {1, 8}, 1, 1, 0, 0, 0, 0, b8); }, ozkResultNoError},
    });
    // Bytes 32 to 39 are the destination of the table's last row, eight image rows of one byte
    // each.
    for (int i = 32; i < 40; ++i) EXPECT_EQ(0, b8[i]);
}

#ifdef OZK_HAVE_PEER
// The same lens through cv::undistort on a real image: the positions differ only by single-versus-
// double precision and the two bilinear schemes differ by the peer's 5-bit fixed-point weights.
TEST(UndistortRadial, AgreesWithPeerOnRealImage) {
    const ozktest::NetpbmImage img = ozktest::readNetpbm(ozktest::testDataPath("motorcycle_left.pgm"));
    ASSERT_FALSE(img.empty());
    const int w = img.width, h = img.height;
    const float fx = 0.9f * w, fy = 0.9f * w, cx = 0.5f * w - 3.5f, cy = 0.5f * h + 2.25f, k1 = -0.23f, k2 = 0.06f;
    // This header points at the pixels held by img and does not copy them, so img must outlive it.
    // The cast is needed only because the constructor takes a non-const pointer.
    const cv::Mat src(h, w, CV_8UC1, const_cast<uint8_t*>(img.pixels.data()));
    // Zeroed because the kernel leaves pixels with an outside position unwritten, and they would
    // otherwise hold indeterminate bytes.
    cv::Mat mine(h, w, CV_8UC1, cv::Scalar(0)), peer;
    const cv::Matx33d K(fx, 0, cx, 0, fy, cy, 0, 0, 1);
    // OpenCV reads these as k1, k2, p1, p2. The two tangential terms are zero because the kernel
    // has no counterpart for them.
    const std::vector<double> dist = {k1, k2, 0.0, 0.0};
    cv::undistort(src, peer, K, dist);
    ASSERT_EQ(ozkResultNoError, ozkiUndistortRadial_8u_C1R(src.data, int(src.step), mine.data, int(mine.step), {w, h},
                                                           fx, fy, cx, cy, k1, k2, nullptr));
    // Source positions: the scalar model of the kernel against the peer's map.
    cv::Mat mx, my;
    // K is passed as the new camera matrix as well, which matches what cv::undistort does by
    // default, so this map describes the same positions as the peer image above.
    cv::initUndistortRectifyMap(K, dist, cv::Matx33d::eye(), K, {w, h}, CV_32FC1, mx, my);
    const camtest::RadialConsts kc = radialConsts(w, h, fx, fy, cx, cy, k1, k2);
    double maxPos = 0;
    {
        // The positions are evaluated with rounding toward zero, while the constants were derived
        // before this scope in the ambient mode. Moving that derivation inside would change their
        // low bits.
        ozktest::MxcsrScope rz(ozktest::kMxcsrTowardZero);
        // The compiler does not treat the rounding mode as an input of float arithmetic. The
        // barrier keeps memory accesses from being moved across the mode switch, and the one after
        // the loops does the same at the end.
        asm volatile("" ::: "memory");
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float dx = float(x) + kc.negCx, dy = float(y) + kc.negCy;
                const float rx2 = (kc.ifx2 * dx) * dx, ry2 = (kc.ify2 * dy) * dy;
                // This is k1 r2 + k2 r2^2 multiplied out, with r2 = rx2 + ry2. For rx2 = 1, ry2 =
                // 2, k1 = 0.1, k2 = 0.01 and twoK2 = 0.02 the parts are 0.11, 0.04 and 0.24, which
                // add up to 0.39, the same as 0.1 x 3 + 0.01 x 9. The grouping decides the
                // rounding, so regrouping the terms can change the low bits.
                const float t = (kc.k2 * rx2 + kc.k1) * rx2 + (kc.twoK2 * ry2 * rx2 + (kc.k2 * ry2 + kc.k1) * ry2);
                // The source position is the pixel plus its offset from the centre times t, so a
                // pixel on the principal point maps to itself.
                const double ex = std::fabs(double(dx * t + float(x)) - mx.at<float>(y, x));
                const double ey = std::fabs(double(dy * t + float(y)) - my.at<float>(y, x));
                maxPos = std::max({maxPos, ex, ey});
            }
        asm volatile("" ::: "memory");
    }
    int maxDiff = 0;
    long sum = 0, n = 0;
    for (int y = 2; y < h - 2; ++y)
        for (int x = 2; x < w - 2; ++x) {
            const float sx = mx.at<float>(y, x), sy = my.at<float>(y, x);
            // Writing the range test in negated form also skips a NaN position, for which each
            // comparison is false. Pixels near the border are left out because the two libraries
            // treat outside positions differently.
            if (!(sx >= 1 && sx < w - 2 && sy >= 1 && sy < h - 2)) continue;  // both sample inside
            const int d = std::abs(int(mine.at<uint8_t>(y, x)) - int(peer.at<uint8_t>(y, x)));
            maxDiff = std::max(maxDiff, d);
            sum += d;
            ++n;
        }
    std::printf("undistort vs peer: largest position difference %.3g px, pixel difference max %d mean %.3f over %ld\n",
                maxPos, maxDiff, double(sum) / double(n), n);
    EXPECT_LT(maxPos, 1e-2);
    EXPECT_LE(maxDiff, 3);
    // If no pixel had passed the range test, 0 / 0 would give NaN and this comparison would fail,
    // so an empty sample cannot pass.
    EXPECT_LT(double(sum) / double(n), 0.5);
}
#endif

}  // namespace
