// Plane fills and copies against byte models: sizes around every switch of the kernels, ROIs at
// every alignment inside guarded planes with gaps between the rows, every copy path forced and
// chosen, and both answers of the core layer's cache query for the fills.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "frame/plane.h"
#include "support/check_table.h"
#include "support/core_double.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

using ozktest::CacheScope;
using ozktest::CoreDouble;
using ozktest::Guard;
using ozktest::GuardedBuffer;

constexpr uint8_t kOutside = 0xA5;

// A plane of rows rows of rowBytes bytes and the given step inside a guarded buffer; the ROI starts
// at byte `offset` of a page (Guard::Before) or its last row ends against a no-access page
// (Guard::After). Every byte starts as kOutside, or random with fillRandom.
struct TestPlane {
    TestPlane(int64_t rowBytes_, int rows_, int step_, std::size_t offset, Guard guard = Guard::Before)
        : rowBytes(rowBytes_), rows(rows_), step(step_),
          buf(std::size_t(rows_ - 1) * std::size_t(step_) + std::size_t(rowBytes_), guard, offset) {
        std::memset(buf.data(), kOutside, buf.size());
    }
    uint8_t* roi() { return buf.data(); }
    uint8_t* row(int y) { return buf.data() + std::size_t(y) * std::size_t(step); }
    void fillRandom(ozktest::Rng& rng) { rng.fill(buf.data(), buf.size()); }
    // Every ROI byte as f(y, i) gives it, every other byte kOutside (the slack of the guarded
    // buffer included).
    template <class F>
    ::testing::AssertionResult holds(F f) {
        for (int y = 0; y < rows; ++y) {
            const uint8_t* r = row(y);
            for (int64_t i = 0; i < rowBytes; ++i)
                if (r[i] != f(y, i))
                    return ::testing::AssertionFailure() << "row " << y << " byte " << i << " is " << int(r[i])
                                                         << ", expected " << int(f(y, i));
            if (y + 1 < rows)
                for (int64_t i = rowBytes; i < step; ++i)
                    if (r[i] != kOutside) return ::testing::AssertionFailure() << "gap after row " << y << " written";
        }
        if (!buf.slackIntact(kOutside)) return ::testing::AssertionFailure() << "write outside the plane";
        return ::testing::AssertionSuccess();
    }
    int64_t rowBytes;
    int rows, step;
    GuardedBuffer buf;
};

// ---- Fills ----------------------------------------------------------------------------------

const int kFillWidths[] = {1, 2, 3, 7, 15, 16, 17, 31, 33, 47, 48, 49, 63, 64, 65, 79, 80, 81, 127, 128, 129, 200};

// Byte model of a 16-bit fill: little-endian elements from the ROI's first byte.
uint8_t fill16Byte(int32_t value, int64_t i) { return uint8_t(uint16_t(value) >> (8 * (i & 1))); }

TEST(SetPlane, EveryWidthAlignmentAndLayout) {
    for (int w : kFillWidths) {
        for (std::size_t align = 0; align < 64; ++align) {
            for (int gap : {0, 3}) {  // gap 0: the plane is one run
                SCOPED_TRACE(testing::Message() << "width " << w << " align " << align << " gap " << gap);
                TestPlane p8(w, 3, w + gap, align);
                ASSERT_EQ(ozkResultNoError, ozk::setPlane_8u_C1(0x3C, p8.roi(), w + gap, w, 3));
                ASSERT_TRUE(p8.holds([](int, int64_t) { return 0x3C; }));
                // 16-bit elements at odd addresses too.
                TestPlane p16(2 * w, 3, 2 * w + gap, align);
                ASSERT_EQ(ozkResultNoError, ozk::setPlane_16u_C1(0xBEEF, reinterpret_cast<uint16_t*>(p16.roi()),
                                                                 2 * w + gap, w, 3));
                ASSERT_TRUE(p16.holds([](int, int64_t i) { return fill16Byte(0xBEEF, i); }));
            }
        }
    }
}

TEST(SetPlane, ValueBitsAboveTheElementAreIgnored) {
    uint8_t b[10] = {};
    uint16_t h[10] = {};
    ASSERT_EQ(ozkResultNoError, ozk::setPlane_8u_C1(0x1FF, b, 5, 5, 2));
    for (uint8_t v : b) EXPECT_EQ(0xFF, v);
    ASSERT_EQ(ozkResultNoError, ozk::setPlane_16u_C1(int32_t(0xFFFE1234u), h, 10, 5, 2));
    for (uint16_t v : h) EXPECT_EQ(0x1234, v);
}

// Rows written bottom-up through a negative step.
TEST(SetPlane, NegativeStep) {
    std::vector<uint8_t> b(3 * 80, 0);
    ASSERT_EQ(ozkResultNoError, ozk::setPlane_8u_C1(7, b.data() + 160, -80, 70, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 80; ++x) EXPECT_EQ(x < 70 ? 7 : 0, b[std::size_t(y * 80 + x)]) << y << " " << x;
}

// The core layer is asked above 1 MiB only; whatever it answers, the bytes are the same.
TEST(SetPlane, LargePlanesWithEveryCacheAnswer) {
    struct CacheCase {
        int32_t size, status;
    };
    const CacheCase caches[] = {{0x100000, 0}, {0x100001, 0}, {0x800000, 0}, {0x100000, 1}};
    struct Shape {
        int w, h, gap;
    };
    // 0x100000 bytes exactly as one run and as rows; 0x100001 bytes; a large 16-bit plane.
    const Shape shapes[] = {{0x400, 0x400, 0}, {0x400, 0x400, 16}, {0x100001, 1, 0}, {1031, 1017, 5}};
    for (const CacheCase& c : caches) {
        CacheScope scope(c.size, c.status);
        for (const Shape& s : shapes) {
            for (std::size_t align : {0, 1, 16, 63}) {
                SCOPED_TRACE(testing::Message() << "cache " << c.size << "/" << c.status << " shape " << s.w << "x"
                                                << s.h << "+" << s.gap << " align " << align);
                TestPlane p8(s.w, s.h, s.w + s.gap, align);
                const int64_t q = CoreDouble::cacheQueries();
                ASSERT_EQ(ozkResultNoError, ozk::setPlane_8u_C1(0x81, p8.roi(), s.w + s.gap, s.w, s.h));
                EXPECT_EQ(int64_t(s.w) * s.h > 0x100000 ? q + 1 : q, CoreDouble::cacheQueries());
                ASSERT_TRUE(p8.holds([](int, int64_t) { return 0x81; }));
                TestPlane p16(2 * s.w, s.h, 2 * s.w + s.gap, align);
                ASSERT_EQ(ozkResultNoError, ozk::setPlane_16u_C1(0x0102, reinterpret_cast<uint16_t*>(p16.roi()),
                                                                 2 * s.w + s.gap, s.w, s.h));
                ASSERT_TRUE(p16.holds([](int, int64_t i) { return fill16Byte(0x0102, i); }));
            }
        }
    }
}

// A plane of 2^31 bytes (written over one row with step 0): its size is formed in 64 bits, so it
// counts as a large plane and asks the core layer.
TEST(SetPlane, SizeBeyond32Bits) {
    CacheScope scope(0x800000, 1);  // failed query: ordinary stores
    TestPlane p(0x8000, 1, 0x8000, 0);
    const int64_t q = CoreDouble::cacheQueries();
    ASSERT_EQ(ozkResultNoError, ozk::setPlane_8u_C1(0x42, p.roi(), 0, 0x8000, 0x10000));
    EXPECT_EQ(q + 1, CoreDouble::cacheQueries());
    ASSERT_TRUE(p.holds([](int, int64_t) { return 0x42; }));
}

// The row kernels with and without non-temporal stores, at every alignment.
TEST(SetRowKernels, OrdinaryAndNonTemporalAgree) {
    alignas(16) uint8_t pat8[16];
    std::memset(pat8, 0xE7, 16);
    alignas(16) uint16_t pat16[16];
    for (uint16_t& e : pat16) e = 0xA1B2;
    for (std::size_t n : {1, 2, 15, 16, 17, 63, 64, 65, 66, 78, 79, 80, 128, 130, 1000, 4098}) {
        for (std::size_t align = 0; align < 64; ++align) {
            for (bool nt : {false, true}) {
                SCOPED_TRACE(testing::Message() << n << " bytes align " << align << " nt " << nt);
                TestPlane a(int64_t(n), 1, int(n), align);
                ozk::setRowKernel_8u(pat8, a.roi(), n, nt);
                ASSERT_TRUE(a.holds([](int, int64_t) { return 0xE7; }));
                if (n % 2) continue;
                TestPlane b(int64_t(n), 1, int(n), align);
                ozk::setRowKernel_16u(reinterpret_cast<const uint8_t*>(pat16), b.roi(), n, nt);
                ASSERT_TRUE(b.holds([](int, int64_t i) { return fill16Byte(0xA1B2, i); }));
            }
        }
    }
}

// The fills of wider pixels: the pattern's pixel boundaries hold from the run's start at every
// alignment, across the head store, the 16-byte blocks and the tail.
TEST(SetRowKernels, WiderPixelLayouts) {
    using Kernel = void (*)(const uint8_t*, uint8_t*, std::size_t, bool);
    struct K {
        const char* name;
        Kernel fn;
        int pixel, period;
    };
    const K kernels[] = {
        {"8u C3", ozk::setRowKernel_8u_C3, 3, 48},    {"32s", ozk::setRowKernel_32s, 4, 16},
        {"16u C3", ozk::setRowKernel_16u_C3, 6, 48},  {"16u C4", ozk::setRowKernel_16u_C4, 8, 16},
        {"32s C3", ozk::setRowKernel_32s_C3, 12, 48}, {"32s C4", ozk::setRowKernel_32s_C4, 16, 16},
    };
    for (const K& k : kernels) {
        uint8_t pixel[16];
        for (int i = 0; i < k.pixel; ++i) pixel[i] = uint8_t(0x11 * (i + 1) + 3);
        std::vector<uint8_t> pattern(std::size_t(k.period + 16));
        for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = pixel[i % std::size_t(k.pixel)];
        for (int pixels : {1, 2, 3, 5, 15, 16, 17, 21, 22, 33, 100}) {
            const std::size_t n = std::size_t(pixels) * std::size_t(k.pixel);
            for (std::size_t align = 0; align < 64; ++align) {
                for (bool nt : {false, true}) {
                    TestPlane p(int64_t(n), 1, int(n), align);
                    k.fn(pattern.data(), p.roi(), n, nt);
                    ASSERT_TRUE(p.holds([&](int, int64_t i) { return pixel[i % k.pixel]; }))
                        << k.name << " " << pixels << " pixels align " << align << " nt " << nt;
                }
            }
        }
    }
}

TEST(SetPlane, ArgumentChecks) {
    uint8_t b[4] = {9, 9, 9, 9};
    ozktest::expectChecks({
        {"null 8u", [&] { return ozk::setPlane_8u_C1(1, nullptr, 4, 4, 1); }, ozkResultNullPointer},
        {"null with bad size", [&] { return ozk::setPlane_16u_C1(1, nullptr, 4, 0, 0); }, ozkResultNullPointer},
        {"width 0", [&] { return ozk::setPlane_8u_C1(1, b, 4, 0, 1); }, ozkResultBadSize},
        {"height -1", [&] { return ozk::setPlane_16u_C1(1, reinterpret_cast<uint16_t*>(b), 4, 2, -1); },
         ozkResultBadSize},
    });
    for (uint8_t v : b) EXPECT_EQ(9, v);
}

// ---- Copies ---------------------------------------------------------------------------------

const int kCopyRowBytes[] = {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 48, 63, 64, 65, 79, 80,
                             81, 95, 96, 127, 128, 129, 176, 200, 255, 1000, 4097};

// Copies a random source plane on the path given (or the kernel's own choice) and checks the
// destination against the source, and that nothing outside either ROI changed.
::testing::AssertionResult copyMatches(int64_t rowBytes, int rows, int srcGap, int dstGap, std::size_t srcOff,
                                       std::size_t dstOff, const ozk::CopyPath* path, ozktest::Rng& rng) {
    TestPlane src(rowBytes, rows, int(rowBytes) + srcGap, srcOff);
    TestPlane dst(rowBytes, rows, int(rowBytes) + dstGap, dstOff);
    for (int y = 0; y < rows; ++y) rng.fill(src.row(y), std::size_t(rowBytes));
    std::vector<uint8_t> model(src.buf.data(), src.buf.data() + src.buf.size());
    if (path != nullptr)
        ozk::copyPlaneOnPath(*path, src.roi(), src.step, dst.roi(), dst.step, rowBytes, rows);
    else
        ozk::copyPlaneKernel_8u(src.roi(), src.step, dst.roi(), dst.step, rowBytes, rows);
    if (std::memcmp(model.data(), src.buf.data(), model.size()) != 0)
        return ::testing::AssertionFailure() << "source changed";
    return dst.holds([&](int y, int64_t i) { return model[std::size_t(y) * std::size_t(src.step) + std::size_t(i)]; });
}

TEST(CopyPlane, EveryPathAtEveryAlignment) {
    ozktest::Rng rng(11);
    for (int b : kCopyRowBytes) {
        std::vector<ozk::CopyPath> paths = {ozk::CopyPath::Blocks};
        paths.push_back(b < 64 ? ozk::CopyPath::Short : ozk::CopyPath::Rows);
        for (ozk::CopyPath path : paths) {
            for (std::size_t da = 0; da < 64; ++da) {
                for (std::size_t sa : {std::size_t(0), da, (da + 4) % 64, (da * 7 + 3) % 64}) {
                    for (int gap : {0, 5}) {
                        ASSERT_TRUE(copyMatches(b, 3, gap, gap == 0 ? 0 : 16, sa, da, &path, rng))
                            << b << " bytes, path " << int(path) << ", src " << sa << " dst " << da << " gap " << gap;
                    }
                }
            }
        }
    }
}

// Destinations ahead of the source within the page by 1 to 160 bytes are copied backwards; the
// bytes are the same as for every other offset.
TEST(CopyPlane, PageOffsetsAroundTheBackwardCopy) {
    ozktest::Rng rng(12);
    for (int b : {64, 65, 100, 127, 191, 1000, 4096, 5000}) {
        for (std::size_t srcOff : {0, 48, 4000}) {
            for (std::size_t ahead = 0; ahead <= 176; ++ahead) {
                const std::size_t dstOff = (srcOff + ahead) % 4096;
                ASSERT_TRUE(copyMatches(b, 2, 16, 32, srcOff, dstOff, nullptr, rng))
                    << b << " bytes, src page offset " << srcOff << ", destination ahead by " << ahead;
            }
            // Destinations behind the source.
            for (std::size_t behind : {16, 32, 160, 4080})
                ASSERT_TRUE(copyMatches(b, 2, 16, 32, srcOff + 4096 - behind, srcOff, nullptr, rng));
        }
    }
}

// Source planes that end against a no-access page are not read past their end.
TEST(CopyPlane, NoReadPastTheSource) {
    ozktest::Rng rng(13);
    for (int b : kCopyRowBytes) {
        for (int rows : {1, 2}) {
            for (ozk::CopyPath path : {b < 64 ? ozk::CopyPath::Short : ozk::CopyPath::Rows, ozk::CopyPath::Blocks}) {
                TestPlane src(b, rows, b + 3, 0, Guard::After);
                TestPlane dst(b, rows, b + 1, 7, Guard::After);
                src.fillRandom(rng);
                ozk::copyPlaneOnPath(path, src.roi(), src.step, dst.roi(), dst.step, b, rows);
                for (int y = 0; y < rows; ++y) ASSERT_EQ(0, std::memcmp(src.row(y), dst.row(y), std::size_t(b)));
            }
        }
    }
}

// The block path around its 256 KiB blocks.
TEST(CopyPlane, BlockPathAroundItsBlockSize) {
    ozktest::Rng rng(14);
    const ozk::CopyPath blocks = ozk::CopyPath::Blocks;
    for (int64_t b : {int64_t(0x40000) - 1, int64_t(0x40000), int64_t(0x40000) + 17, int64_t(0x80000) + 100})
        for (std::size_t da : {0, 1, 15})
            ASSERT_TRUE(copyMatches(b, 2, 7, 0, 3, da, &blocks, rng)) << b << " bytes, dst " << da;
    ASSERT_TRUE(copyMatches(0x100000 + 37, 1, 0, 0, 5, 9, nullptr, rng));
}

int32_t gCacheAsked = 0;
int32_t gCacheAnswer = 0;
int32_t fakeCache() {
    ++gCacheAsked;
    return gCacheAnswer;
}

TEST(CopyPlane, PathChoice) {
    using ozk::CopyPath;
    struct Case {
        const char* what;
        int64_t rowBytes;
        int32_t srcStep, dstStep, rows, cache;
        CopyPath path;
        bool asked;
    };
    const Case cases[] = {
        {"short rows", 63, 100, 100, 100000, 0x200000, CopyPath::Short, false},
        {"64-byte rows", 64, 100, 100, 10, 0x200000, CopyPath::Rows, false},
        {"short rows joined into one run", 32, 32, 32, 0x8000, 0x200000, CopyPath::Blocks, true},
        {"short rows with a gap stay short", 32, 33, 32, 0x8000, 0x200000, CopyPath::Short, false},
        {"just below 1 MiB", 0xFFFFF, 0xFFFFF, 0xFFFFF, 1, 0x1000, CopyPath::Rows, false},
        {"1 MiB, half the cache", 0x1000, 0x1000, 0x2000, 0x100, 0x200000, CopyPath::Blocks, true},
        {"1 MiB, less than half the cache", 0x1000, 0x1000, 0x2000, 0x100, 0x200001, CopyPath::Rows, true},
        {"no cache found", 0x1000, 0x1000, 0x2000, 0x1000, 0, CopyPath::Rows, true},
        {"beyond 32 bits", 0x10000, 0x10000, 0x10000, 0x8000, 0, CopyPath::Blocks, false},
        {"beyond 32 bits, short rows", 32, 32, 32, 0x7FFFFFFF, 0, CopyPath::Blocks, false},
    };
    for (const Case& c : cases) {
        gCacheAsked = 0;
        gCacheAnswer = c.cache;
        EXPECT_EQ(int(c.path), int(ozk::chooseCopyPath(c.rowBytes, c.srcStep, c.dstStep, c.rows, fakeCache)))
            << c.what;
        EXPECT_EQ(c.asked ? 1 : 0, gCacheAsked) << c.what;
    }
}

ozk::CacheProbe probe(const char* vendor, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    ozk::CacheProbe p{};
    std::memcpy(p.vendor, vendor, 12);
    p.leaf2[0] = a;
    p.leaf2[1] = b;
    p.leaf2[2] = c;
    p.leaf2[3] = d;
    return p;
}

TEST(CopyPlane, CacheDescriptors) {
    const char* vendor = "GenuineIntel";
    struct Case {
        const char* what;
        ozk::CacheProbe probe;
        int32_t size;
    };
    const Case cases[] = {
        {"4 MiB in ebx", probe(vendor, 0x00000001, 0x00004900, 0, 0), 4 << 20},
        {"16 MiB in the top byte of eax", probe(vendor, 0x4D000001, 0, 0, 0), 16 << 20},
        {"24 MiB", probe(vendor, 0x1, 0xEC, 0, 0), 24 << 20},
        {"largest of several", probe(vendor, 0x43000001, 0x00480000, 0x7D, 0x0000EA00), 12 << 20},
        {"18 MiB", probe(vendor, 0x00EB0001, 0, 0, 0), 18 << 20},
        {"3 MiB", probe(vendor, 0x1, 0, 0, 0x48000000), 3 << 20},
        {"512 KiB", probe(vendor, 0x1, 0, 0x43, 0), 512 << 10},
        {"register with bit 31 ignored", probe(vendor, 0x1, 0x800000EC, 0x43, 0), 512 << 10},
        {"eax with bit 31 set: its descriptors ignored", probe(vendor, 0x804D0001, 0x43, 0, 0), 512 << 10},
        {"only small or unknown descriptors", probe(vendor, 0x1, 0x2C0D0E40, 0xFF, 0), 0},
        {"count other than 1", probe(vendor, 0x2, 0xEC, 0, 0), 0},
        {"another vendor", probe("AuthenticAMD", 0x1, 0xEC, 0, 0), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.size, ozk::cacheSizeFromProbe(c.probe)) << c.what;
    // The host's own answer is some size or none; a copy of any size works with it.
    const int32_t host = ozk::cacheSizeFromProbe(ozk::readCacheProbe());
    EXPECT_TRUE(host == 0 || host >= (512 << 10));
}

// The copy entries seen as byte planes.
using CopyEntry = OzkResult (*)(const uint8_t*, int32_t, uint8_t*, int32_t, int32_t, int32_t);
template <class T, OzkResult (*F)(const T*, int32_t, T*, int32_t, int32_t, int32_t)>
OzkResult asBytes(const uint8_t* s, int32_t ss, uint8_t* d, int32_t ds, int32_t w, int32_t h) {
    return F(reinterpret_cast<const T*>(s), ss, reinterpret_cast<T*>(d), ds, w, h);
}

TEST(CopyPlane, EntriesByPixelSize) {
    ozktest::Rng rng(15);
    struct E {
        const char* name;
        int pixel;
        CopyEntry fn;
    };
    const E entries[] = {
        {"8u C1", 1, asBytes<uint8_t, ozk::copyPlane_8u_C1>},    {"16s C1", 2, asBytes<int16_t, ozk::copyPlane_16s_C1>},
        {"16u C1", 2, asBytes<uint16_t, ozk::copyPlane_16u_C1>}, {"8u C3", 3, asBytes<uint8_t, ozk::copyPlane_8u_C3>},
        {"32s C1", 4, asBytes<int32_t, ozk::copyPlane_32s_C1>},  {"32s C3", 12, asBytes<int32_t, ozk::copyPlane_32s_C3>},
        {"32s C4", 16, asBytes<int32_t, ozk::copyPlane_32s_C4>},
    };
    for (const E& e : entries) {
        for (int w : {1, 5, 21, 64, 333}) {
            const int64_t b = int64_t(w) * e.pixel;
            TestPlane src(b, 4, int(b) + 4, 4);
            TestPlane dst(b, 4, int(b) + 12, 12);
            src.fillRandom(rng);
            ASSERT_EQ(ozkResultNoError, e.fn(src.roi(), src.step, dst.roi(), dst.step, w, 4));
            ASSERT_TRUE(dst.holds([&](int y, int64_t i) { return src.row(y)[i]; })) << e.name << " width " << w;
        }
        uint8_t a[16] = {}, z[16] = {};
        ozktest::expectChecks({
            {"null source", [&] { return e.fn(nullptr, 16, z, 16, 1, 1); }, ozkResultNullPointer},
            {"null destination", [&] { return e.fn(a, 16, nullptr, 16, 1, 1); }, ozkResultNullPointer},
            {"null with bad size", [&] { return e.fn(nullptr, 16, z, 16, 0, 0); }, ozkResultNullPointer},
            {"width 0", [&] { return e.fn(a, 16, z, 16, 0, 1); }, ozkResultBadSize},
            {"height 0", [&] { return e.fn(a, 16, z, 16, 1, 0); }, ozkResultBadSize},
        });
    }
}

// Steps are not checked: a negative step walks the planes upwards.
TEST(CopyPlane, NegativeSteps) {
    ozktest::Rng rng(16);
    for (int w : {10, 100}) {
        std::vector<uint8_t> s(std::size_t(3 * 128)), d(std::size_t(3 * 128), 0);
        rng.fill(s.data(), s.size());
        ASSERT_EQ(ozkResultNoError, ozk::copyPlane_8u_C1(s.data() + 256, -128, d.data() + 256, -128, w, 3));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 128; ++x)
                EXPECT_EQ(x < w ? s[std::size_t(y * 128 + x)] : 0, d[std::size_t(y * 128 + x)]);
    }
}

}  // namespace
