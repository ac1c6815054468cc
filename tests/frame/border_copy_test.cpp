// Replicated and constant borders against a pixel model: every pixel size, geometries with and
// without each border, ROIs at odd offsets inside guarded planes whose surroundings must stay
// unchanged, the in-place form writing above and left of its pointer, and the check order.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "frame/border_copy.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

using ozktest::GuardedImage;
using Image = GuardedImage<uint8_t>;  // byte planes with one "channel" per pixel byte

// Entries seen as byte planes.
using CopyFn = std::function<OzkResult(const uint8_t*, int32_t, int32_t, int32_t, uint8_t*, int32_t, int32_t,
                                       int32_t, int32_t, int32_t)>;
using InPlaceFn = std::function<OzkResult(uint8_t*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)>;

// The typed function is a template argument, so each instantiation has the plain byte signature
// that CopyFn stores. Only the pointers are cast; steps, sizes and borders pass through unchanged.
template <class T, OzkResult (*F)(const T*, int32_t, int32_t, int32_t, T*, int32_t, int32_t, int32_t, int32_t,
                                   int32_t)>
OzkResult asBytes(const uint8_t* s, int32_t ss, int32_t sw, int32_t sh, uint8_t* d, int32_t ds, int32_t dw, int32_t dh,
                  int32_t t, int32_t l) {
    return F(reinterpret_cast<const T*>(s), ss, sw, sh, reinterpret_cast<T*>(d), ds, dw, dh, t, l);
}
// One pointer and one step serve as both source and destination, so there is no second pair to
// pass on.
template <class T, OzkResult (*F)(T*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)>
OzkResult asBytesInPlace(uint8_t* p, int32_t st, int32_t sw, int32_t sh, int32_t dw, int32_t dh, int32_t t, int32_t l) {
    return F(reinterpret_cast<T*>(p), st, sw, sh, dw, dh, t, l);
}

// pixel is the size of a whole pixel in bytes, 12 for 32s C3 for instance. The tests use it as the
// channel count of their byte images, which lets one model check all formats.
struct Entry {
    const char* name;
    int pixel;
    CopyFn copy;
    InPlaceFn inPlace;  // null for the forwarding entries
};

const std::vector<Entry>& entries() {
    using namespace ozk;
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. A null second function makes the in-place test skip that format, including its run
    // through the copy form.
    static const std::vector<Entry> e = {
        {"8u C1", 1, asBytes<uint8_t, copyExtendBorder_8u_C1>, asBytesInPlace<uint8_t, extendBorderInPlace_8u_C1>},
        {"8u C3", 3, asBytes<uint8_t, copyExtendBorder_8u_C3>, asBytesInPlace<uint8_t, extendBorderInPlace_8u_C3>},
        {"8u C4", 4, asBytes<uint8_t, copyExtendBorder_8u_C4>, asBytesInPlace<uint8_t, extendBorderInPlace_8u_C4>},
        {"16s C1", 2, asBytes<int16_t, copyExtendBorder_16s_C1>, asBytesInPlace<int16_t, extendBorderInPlace_16s_C1>},
        {"16u C1", 2, asBytes<uint16_t, copyExtendBorder_16u_C1>, nullptr},
        {"32s C1", 4, asBytes<int32_t, copyExtendBorder_32s_C1>, asBytesInPlace<int32_t, extendBorderInPlace_32s_C1>},
        {"32s C3", 12, asBytes<int32_t, copyExtendBorder_32s_C3>, asBytesInPlace<int32_t, extendBorderInPlace_32s_C3>},
        {"32s C4", 16, asBytes<int32_t, copyExtendBorder_32s_C4>, asBytesInPlace<int32_t, extendBorderInPlace_32s_C4>},
        {"32f C1", 4, asBytes<float, copyExtendBorder_32f_C1>, nullptr},
        {"32f C3", 12, asBytes<float, copyExtendBorder_32f_C3>, nullptr},
        {"32f C4", 16, asBytes<float, copyExtendBorder_32f_C4>, nullptr},
    };
    return e;
}

// The destination size includes the borders, so right and bottom are implied: {130, 4, 171, 9, 3,
// 33} leaves 171 - 33 - 130 = 8 columns on the right and 9 - 3 - 4 = 2 rows below. Note that top
// comes before left.
struct Geo {
    int srcW, srcH, dstW, dstH, top, left;
};

// Plain copy, no right or bottom border, 1x1 source, borders on every side, rows around the
// 64-byte row-copy switch, and a wide image.
const Geo kGeometries[] = {
    {7, 5, 7, 5, 0, 0},     {5, 3, 8, 6, 3, 3},     {1, 1, 9, 4, 2, 5},    {1, 1, 1, 1, 0, 0},
    {5, 3, 12, 9, 2, 4},    {63, 2, 70, 5, 1, 3},   {64, 3, 66, 4, 0, 2},  {65, 2, 65, 6, 4, 0},
    {130, 4, 171, 9, 3, 33}, {3, 4, 20, 4, 0, 17},
};

// Maps a border coordinate to the nearest edge pixel: with n = 5, -3 becomes 0 and 7 becomes 4. n
// must be at least 1, because 0 would yield index -1.
int clampTo(int v, int n) { return v < 0 ? 0 : v >= n ? n - 1 : v; }

// A random source image at an odd offset inside a padded plane.
Image makeSource(const Geo& g, int P, ozktest::Rng& rng) {
    Image src(g.srcW, g.srcH, P, 3 * P + 1, 1, 5);
    // Random bytes can form any bit pattern in the float formats, NaNs included. That does no
    // harm, as the results are compared byte by byte and not as numbers.
    src.fillAll([&](int, int, int) { return uint8_t(rng.uniformInt(0, 255)); });
    return src;
}

// Destination pixel (x, y) with the replicated border.
::testing::AssertionResult replicated(const Image& src, const Image& dstPlane, int dx, int dy, const Geo& g, int P) {
    // Walks the whole destination, image and borders alike, and stops at the first byte that
    // differs. dx and dy shift the destination rectangle inside dstPlane.
    for (int y = 0; y < g.dstH; ++y)
        for (int x = 0; x < g.dstW; ++x)
            for (int c = 0; c < P; ++c) {
                // Subtracting the border gives source coordinates, and clamping then picks the
                // edge pixel. With left = 4 and srcW = 5, columns 0..4 read source column 0 and
                // columns 8..11 read source column 4.
                const uint8_t want = src.at(clampTo(x - g.left, g.srcW), clampTo(y - g.top, g.srcH), c);
                const uint8_t got = dstPlane.at(dx + x, dy + y, c);
                if (want != got)
                    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") byte " << c << " is "
                                                         << int(got) << ", expected " << int(want);
            }
    return ::testing::AssertionSuccess();
}

TEST(CopyExtendBorder, EveryPixelSizeAndGeometry) {
    ozktest::Rng rng(21);
    for (const Entry& e : entries()) {
        for (const Geo& g : kGeometries) {
            // The padding varies the destination's placement, while makeSource uses one fixed
            // layout for the source.
            for (int pad : {0, 1, 7}) {
                // An ASSERT ends the test at the first failure, so the trace has to name the
                // format, geometry and padding that were running.
                SCOPED_TRACE(testing::Message() << e.name << " " << g.srcW << "x" << g.srcH << " in " << g.dstW << "x"
                                                << g.dstH << " at (" << g.top << ", " << g.left << ") pad " << pad);
                Image src = makeSource(g, e.pixel, rng);
                Image dst(g.dstW, g.dstH, e.pixel, pad, 1, pad);
                ASSERT_EQ(ozkResultNoError, e.copy(src.roi(), src.step(), g.srcW, g.srcH, dst.roi(), dst.step(),
                                                   g.dstW, g.dstH, g.top, g.left));
                ASSERT_TRUE(replicated(src, dst, 0, 0, g, e.pixel));
                // The pixel model looks only at the destination rectangle; this catches writes
                // that land around it.
                ASSERT_TRUE(dst.outsideUnchanged());
            }
        }
    }
}

// The in-place form writes the dstW x dstH buffer around the image, above and left of its
// pointer, and nothing outside it; the copy form with pSrc equal to pDst is the same call.
TEST(ExtendBorderInPlace, EveryPixelSizeAndGeometry) {
    ozktest::Rng rng(22);
    for (const Entry& e : entries()) {
        // The copy form with equal pointers is left out here too for formats without an in-place
        // function.
        if (!e.inPlace) continue;
        for (const Geo& g : kGeometries) {
            for (bool viaCopy : {false, true}) {
                SCOPED_TRACE(testing::Message() << e.name << " " << g.srcW << "x" << g.srcH << " in " << g.dstW << "x"
                                                << g.dstH << " at (" << g.top << ", " << g.left << ") via copy "
                                                << viaCopy);
                Image src = makeSource(g, e.pixel, rng);
                // The buffer has the full destination size, with the image placed inside it at
                // (left, top). src stays apart as the reference.
                Image buf(g.dstW, g.dstH, e.pixel, 2 * e.pixel + 3, 2, 3);
                for (int y = 0; y < g.srcH; ++y)
                    for (int x = 0; x < g.srcW; ++x)
                        for (int c = 0; c < e.pixel; ++c) buf.at(g.left + x, g.top + y, c) = src.at(x, y, c);
                // Taken once the image is in place and before the call, so later comparisons start
                // from the state the call sees.
                buf.snapshot();
                // Points at the image's first pixel, not at the buffer's corner. The call has to
                // step back top rows and left pixels from here to reach the start of the border.
                uint8_t* img = &buf.at(g.left, g.top);
                // srcStep 0 is not looked at when the pointers are equal.
                const OzkResult r = viaCopy ? e.copy(img, 0, g.srcW, g.srcH, img, buf.step(), g.dstW, g.dstH, g.top,
                                                     g.left)
                                            : e.inPlace(img, buf.step(), g.srcW, g.srcH, g.dstW, g.dstH, g.top, g.left);
                ASSERT_EQ(ozkResultNoError, r);
                // Comparing with src and not with buf also reveals a call that damages the image
                // pixels while it fills the border.
                ASSERT_TRUE(replicated(src, buf, 0, 0, g, e.pixel));
                ASSERT_TRUE(buf.outsideUnchanged());
            }
        }
    }
}

TEST(CopyExtendBorder, ArgumentChecks) {
    uint8_t s[64] = {}, d[256] = {};
    // A known pattern in the destination lets the loop at the end show that none of the rejected
    // calls wrote to it.
    std::memset(d, 0x5C, sizeof d);
    using ozk::copyExtendBorder_8u_C1;
    using ozk::extendBorderInPlace_32s_C1;
    // Shares storage with d, so the final loop covers the 32-bit calls as well. With a 16-byte
    // step, d32 + 5 is byte 20, which is row 1, pixel 1, leaving room for a border of one above
    // and to the left; d + 17 plays the same part for bytes.
    int32_t* d32 = reinterpret_cast<int32_t*>(d);
    // Several rows break two rules at once to pin the order: null pointers are reported before bad
    // steps, and bad steps before bad sizes. The INT32_MAX rows need a border plus image size that
    // does not fit in 32 bits, so a wrapped sum would wrongly pass as a small one. With equal
    // pointers the source step of -5 plays no part and the destination step of 0 gives the error.
    ozktest::expectChecks({
        {"null source", [&] { return copyExtendBorder_8u_C1(nullptr, 8, 2, 2, d, 16, 4, 4, 1, 1); },
         ozkResultNullPointer},
        {"null destination", [&] { return copyExtendBorder_8u_C1(s, 8, 2, 2, nullptr, 16, 4, 4, 1, 1); },
         ozkResultNullPointer},
        {"null as both is the in-place check", [&] { return copyExtendBorder_8u_C1(nullptr, 0, 0, 0, nullptr, 0, 0, 0, 0, 0); },
         ozkResultNullPointer},
        {"null before bad step", [&] { return copyExtendBorder_8u_C1(nullptr, 0, 2, 2, d, 16, 4, 4, 1, 1); },
         ozkResultNullPointer},
        {"source step 0, one row", [&] { return copyExtendBorder_8u_C1(s, 0, 2, 1, d, 16, 4, 4, 1, 1); },
         ozkResultBadStep},
        {"destination step -1", [&] { return copyExtendBorder_8u_C1(s, 8, 2, 2, d, -1, 4, 4, 1, 1); },
         ozkResultBadStep},
        {"bad step before bad size", [&] { return copyExtendBorder_8u_C1(s, 0, 0, 2, d, 16, 4, 4, 1, 1); },
         ozkResultBadStep},
        {"right border -1", [&] { return copyExtendBorder_8u_C1(s, 8, 3, 2, d, 16, 3, 4, 1, 1); }, ozkResultBadSize},
        {"bottom border -1", [&] { return copyExtendBorder_8u_C1(s, 8, 2, 3, d, 16, 4, 3, 1, 1); }, ozkResultBadSize},
        {"top -1", [&] { return copyExtendBorder_8u_C1(s, 8, 2, 2, d, 16, 4, 4, -1, 1); }, ozkResultBadSize},
        {"left -1", [&] { return copyExtendBorder_8u_C1(s, 8, 2, 2, d, 16, 4, 4, 1, -1); }, ozkResultBadSize},
        {"source width 0", [&] { return copyExtendBorder_8u_C1(s, 8, 0, 2, d, 16, 4, 4, 1, 1); }, ozkResultBadSize},
        {"destination height 0", [&] { return copyExtendBorder_8u_C1(s, 8, 1, 1, d, 16, 1, 0, 0, 0); },
         ozkResultBadSize},
        {"width sum beyond 32 bits", [&] { return copyExtendBorder_8u_C1(s, 8, 2, 2, d, 16, 4, 4, 0, INT32_MAX); },
         ozkResultBadSize},
        {"in place: null", [&] { return extendBorderInPlace_32s_C1(nullptr, 0, 0, 0, 0, 0, 0, 0); },
         ozkResultNullPointer},
        {"in place: step 0", [&] { return extendBorderInPlace_32s_C1(d32 + 5, 0, 1, 1, 2, 2, 1, 1); }, ozkResultBadStep},
        {"in place: height sum beyond 32 bits",
         [&] { return extendBorderInPlace_32s_C1(d32 + 5, 16, 1, 2, 2, 2, INT32_MAX, 1); }, ozkResultBadSize},
        {"same pointers use the in-place checks",
         [&] { return copyExtendBorder_8u_C1(d + 17, -5, 2, 2, d + 17, 0, 4, 4, 1, 1); }, ozkResultBadStep},
    });
    // Runs after all the calls, so a stray write by one of them shows up here without naming the
    // case.
    for (uint8_t v : d) ASSERT_EQ(0x5C, v);
}

// ---- Constant border ------------------------------------------------------------------------

template <class T>
::testing::AssertionResult constBordered(const GuardedImage<T>& src, const GuardedImage<T>& dst, const Geo& g, T value) {
    for (int y = 0; y < g.dstH; ++y)
        for (int x = 0; x < g.dstW; ++x) {
            // Half-open ranges: with left = 1 and srcW = 2, columns 1 and 2 belong to the image
            // and column 3 is already border.
            const bool inside = x >= g.left && x < g.left + g.srcW && y >= g.top && y < g.top + g.srcH;
            const T want = inside ? src.at(x - g.left, y - g.top) : value;
            if (dst.at(x, y) != want)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(dst.at(x, y))
                                                     << ", expected " << int(want);
        }
    return ::testing::AssertionSuccess();
}

// Adds narrow destination rows (below 8 bytes) and borders of exactly 8 and 9 bytes.
const Geo kConstGeometries[] = {
    {7, 5, 7, 5, 0, 0},   {1, 1, 3, 3, 1, 1},     {2, 2, 5, 3, 1, 2},    {3, 2, 11, 4, 1, 8},
    {3, 2, 12, 4, 1, 9},  {3, 2, 20, 4, 1, 8},    {5, 3, 12, 9, 2, 4},   {63, 2, 80, 5, 1, 9},
    {64, 3, 200, 4, 0, 70}, {130, 4, 171, 9, 3, 33},
};

// Runs both value widths over the same geometries and paddings, each with its own random source.
TEST(CopyConstBorder, EveryGeometryAndValue) {
    ozktest::Rng rng(23);
    for (const Geo& g : kConstGeometries) {
        for (int pad : {0, 1, 5}) {
            SCOPED_TRACE(testing::Message() << g.srcW << "x" << g.srcH << " in " << g.dstW << "x" << g.dstH << " at ("
                                            << g.top << ", " << g.left << ") pad " << pad);
            GuardedImage<uint8_t> s8(g.srcW, g.srcH, 1, 3, 1, 1), d8(g.dstW, g.dstH, 1, pad, 1, pad);
            s8.fillAll([&](int, int, int) { return uint8_t(rng.uniformInt(0, 255)); });
            // The value is wider than a pixel on purpose: 0x1C3 must be cut to its low byte, 0xC3,
            // and neither saturate to 0xFF nor be rejected.
            ASSERT_EQ(ozkResultNoError, ozk::copyConstBorder_8u_C1(s8.roi(), s8.step(), g.srcW, g.srcH, d8.roi(),
                                                                   d8.step(), g.dstW, g.dstH, g.top, g.left, 0x1C3));
            ASSERT_TRUE(constBordered<uint8_t>(s8, d8, g, 0xC3));
            ASSERT_TRUE(d8.outsideUnchanged());

            GuardedImage<uint16_t> s16(g.srcW, g.srcH, 1, 3, 1, 2), d16(g.dstW, g.dstH, 1, pad, 1, 2 * pad);
            s16.fillAll([&](int, int, int) { return uint16_t(rng.uniformInt(0, 0xFFFF)); });
            // The same rule for 16 bits: of 0xABCD1234 only the low half, 0x1234, may reach the
            // border, although the argument is negative as an int32_t.
            ASSERT_EQ(ozkResultNoError,
                      ozk::copyConstBorder_16u_C1(s16.roi(), s16.step(), g.srcW, g.srcH, d16.roi(), d16.step(),
                                                  g.dstW, g.dstH, g.top, g.left, int32_t(0xABCD1234u)));
            ASSERT_TRUE(constBordered<uint16_t>(s16, d16, g, 0x1234));
            ASSERT_TRUE(d16.outsideUnchanged());
        }
    }
}

// The kernels that take the border value through a pointer: three bytes for 8u C3, one 32-bit
// pattern for 4-byte pixels; the same model per channel.
TEST(CopyConstBorderKernel, ValueThroughPointer) {
    // These kernels are called directly, and no result code is compared; pixel contents and
    // untouched surroundings decide the outcome.
    ozktest::Rng rng(29);
    for (const Geo& g : kConstGeometries) {
        for (int pad : {0, 1, 5}) {
            SCOPED_TRACE(testing::Message() << g.srcW << "x" << g.srcH << " in " << g.dstW << "x" << g.dstH << " at ("
                                            << g.top << ", " << g.left << ") pad " << pad);
            GuardedImage<uint8_t> s3(g.srcW, g.srcH, 3, 3, 1, 1), d3(g.dstW, g.dstH, 3, pad, 1, pad);
            s3.fillAll([&](int, int, int) { return uint8_t(rng.uniformInt(0, 255)); });
            // Three different bytes, so a border that starts on the wrong channel or swaps two of
            // them cannot match.
            const uint8_t value3[3] = {0x11, 0xE2, 0x7F};
            ozk::copyConstBorderKernel_8u_C3(s3.roi(), s3.step(), g.srcW, g.srcH, d3.roi(), d3.step(), g.dstW, g.dstH,
                                             g.top, g.left, value3);
            for (int y = 0; y < g.dstH; ++y)
                for (int x = 0; x < g.dstW; ++x)
                    for (int c = 0; c < 3; ++c) {
                        // Same rectangle test as in constBordered, repeated here because the
                        // expected border differs from channel to channel.
                        const bool inside = x >= g.left && x < g.left + g.srcW && y >= g.top && y < g.top + g.srcH;
                        ASSERT_EQ(inside ? s3.at(x - g.left, y - g.top, c) : value3[c], d3.at(x, y, c))
                            << "pixel (" << x << ", " << y << ") channel " << c;
                    }
            ASSERT_TRUE(d3.outsideUnchanged());

            GuardedImage<int32_t> s32(g.srcW, g.srcH, 1, 3, 1, 4), d32(g.dstW, g.dstH, 1, pad, 1, 4 * pad);
            s32.fillAll([&](int, int, int) { return rng.value<int32_t>(); });
            // All four bytes differ, so a border filled from a single byte or half of the value
            // would be noticed.
            const int32_t value32 = int32_t(0x8BADF00Du);
            ozk::copyConstBorderKernel_32s_C1(s32.roi(), s32.step(), g.srcW, g.srcH, d32.roi(), d32.step(), g.dstW,
                                              g.dstH, g.top, g.left, &value32);
            ASSERT_TRUE(constBordered<int32_t>(s32, d32, g, value32));
            ASSERT_TRUE(d32.outsideUnchanged());
        }
    }
}

TEST(CopyConstBorder, ArgumentChecks) {
    uint8_t s[64] = {}, d[256];
    // The 16-bit view shares storage with d. Its rows read from the start and write from h + 64,
    // byte 128, so the closing loop checks their destination too.
    uint16_t* h = reinterpret_cast<uint16_t*>(d);
    std::memset(d, 0x5C, sizeof d);
    using ozk::copyConstBorder_16u_C1;
    using ozk::copyConstBorder_8u_C1;
    // The first row has a null source together with a 1x1 destination that cannot hold the 2x2
    // image, and the null pointer must win. The other rows break one rule each.
    ozktest::expectChecks({
        {"null source with a bad size", [&] { return copyConstBorder_8u_C1(nullptr, 8, 2, 2, d, 16, 1, 1, 1, 1, 0); },
         ozkResultNullPointer},
        {"null destination", [&] { return copyConstBorder_16u_C1(h, 8, 2, 2, nullptr, 16, 4, 4, 1, 1, 0); },
         ozkResultNullPointer},
        {"destination step 0", [&] { return copyConstBorder_8u_C1(s, 8, 2, 2, d, 0, 4, 4, 1, 1, 0); },
         ozkResultBadStep},
        {"source step 0", [&] { return copyConstBorder_16u_C1(h, 0, 2, 2, h + 64, 16, 4, 4, 1, 1, 0); },
         ozkResultBadStep},
        {"bottom border -1", [&] { return copyConstBorder_8u_C1(s, 8, 2, 3, d, 16, 4, 3, 1, 1, 0); },
         ozkResultBadSize},
        {"left -1", [&] { return copyConstBorder_16u_C1(h, 8, 2, 2, h + 64, 16, 4, 4, 1, -1, 0); }, ozkResultBadSize},
        {"width sum beyond 32 bits", [&] { return copyConstBorder_8u_C1(s, 8, 2, 2, d, 16, 4, 4, 0, INT32_MAX, 0); },
         ozkResultBadSize},
    });
    for (uint8_t v : d) ASSERT_EQ(0x5C, v);
}

// The run copy with and without non-temporal stores.
TEST(CopyRunKernel, BothStoreKinds) {
    ozktest::Rng rng(24);
    // Lengths sit just below, at and just above 8 and 64, with 79 and 80 as a further pair; 4099
    // adds a long run with a tail of three bytes beyond 4096.
    for (std::size_t n : {1, 7, 8, 9, 63, 64, 65, 79, 80, 200, 4099}) {
        // Source and destination offsets vary independently, so runs with equal and with different
        // alignment are both covered.
        for (std::size_t sa : {0, 4, 8, 13}) {
            for (std::size_t da : {0, 1, 15}) {
                // The flag may change only how bytes are stored, so both settings face the same
                // comparison.
                for (bool nt : {false, true}) {
                    ozktest::GuardedBuffer s(n, ozktest::Guard::Before, sa), d(n, ozktest::Guard::Before, da);
                    rng.fill(s.data(), n);
                    ozk::copyRunKernel_8u(s.data(), d.data(), n, nt);
                    ASSERT_EQ(0, std::memcmp(s.data(), d.data(), n)) << n << " " << sa << " " << da << " " << nt;
                    // The comparison above covers just the n bytes of the run; this one looks at
                    // the slack beside them.
                    ASSERT_TRUE(d.slackIntact());
                }
            }
        }
    }
}

#ifdef OZK_HAVE_PEER
}  // namespace
#include <opencv2/core.hpp>
namespace {

// Built only when OZK_HAVE_PEER is defined. The unnamed namespace is closed around the OpenCV
// include so that the library's declarations stay out of it.
TEST(BorderCopies, MatchThePeerBorders) {
    ozktest::Rng rng(25);
    for (const Geo& g : kGeometries) {
        cv::Mat src(g.srcH, g.srcW, CV_8UC3);
        // A newly created Mat has no gaps between rows, so total() * 3 bytes fill the whole
        // three-channel image in one go.
        rng.fill(src.data, src.total() * 3);
        cv::Mat peer;
        // OpenCV takes the thickness of all four borders, so bottom and right are derived from the
        // sizes. For {5, 3, 12, 9, 2, 4} they are 9 - 3 - 2 = 4 and 12 - 5 - 4 = 3.
        cv::copyMakeBorder(src, peer, g.top, g.dstH - g.srcH - g.top, g.left, g.dstW - g.srcW - g.left,
                           cv::BORDER_REPLICATE);
        cv::Mat ours(g.dstH, g.dstW, CV_8UC3);
        ASSERT_EQ(ozkResultNoError, ozk::copyExtendBorder_8u_C3(src.data, int32_t(src.step), g.srcW, g.srcH, ours.data,
                                                                int32_t(ours.step), g.dstW, g.dstH, g.top, g.left));
        // NORM_INF is the largest absolute difference over all elements, so zero means the two
        // images are identical.
        ASSERT_EQ(0, cv::norm(peer, ours, cv::NORM_INF));
    }
    for (const Geo& g : kConstGeometries) {
        cv::Mat src(g.srcH, g.srcW, CV_16UC1);
        // Filled as 16-bit elements, so the count is total() and not a number of bytes.
        rng.fill(reinterpret_cast<uint16_t*>(src.data), src.total());
        cv::Mat peer;
        // The value fits in 16 bits, so both sides receive the same number and truncation plays no
        // part in this comparison.
        cv::copyMakeBorder(src, peer, g.top, g.dstH - g.srcH - g.top, g.left, g.dstW - g.srcW - g.left,
                           cv::BORDER_CONSTANT, cv::Scalar(0x4321));
        cv::Mat ours(g.dstH, g.dstW, CV_16UC1);
        ASSERT_EQ(ozkResultNoError,
                  ozk::copyConstBorder_16u_C1(reinterpret_cast<const uint16_t*>(src.data), int32_t(src.step), g.srcW,
                                              g.srcH, reinterpret_cast<uint16_t*>(ours.data), int32_t(ours.step),
                                              g.dstW, g.dstH, g.top, g.left, 0x4321));
        ASSERT_EQ(0, cv::norm(peer, ours, cv::NORM_INF));
    }
}
#endif

}  // namespace
