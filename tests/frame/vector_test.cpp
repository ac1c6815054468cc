// Vector allocation, zero, set and copy against byte models, at the size thresholds and every
// alignment, with guard pages and canaries around the destination.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <x86intrin.h>

#include <cstring>
#include <vector>

#include "frame/vector.h"
#include "support/core_double.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

using ozktest::CacheScope;
using ozktest::CoreDouble;
using ozktest::Guard;
using ozktest::GuardedBuffer;

// Runs fills and copies on known data and compares the result with a byte pattern or model buffer
// built by the test itself. GuardedBuffer puts a block at a chosen offset or against a guard page,
// and slackIntact shows whether bytes around it changed. CoreDouble answers for the core layer
// through shared static state: its counters run on from call to call, so tests read them first and
// check the difference. The sizes lie on and beside powers of two to reach both sides of a size
// switch, and they count elements, so a 32-bit fill covers four times as many bytes.
const int kSizes[] = {1, 2, 3, 4, 7, 8, 15, 16, 31, 32, 33, 63, 64, 65, 127, 128, 129, 255, 256, 257,
                      300, 1000, 0x3FFF, 0x4000, 0x4001, 0x7FFF, 0x8000, 0x8001};

TEST(VecEntries, ChecksAndAllocation) {
    uint8_t b[16];
    // The pointer is checked before the length: null with length 0 gives the null error, not the
    // size error.
    EXPECT_EQ(ozkResultNullPointer, ozk::vecZero_8u(nullptr, 0));
    EXPECT_EQ(ozkResultBadSize, ozk::vecZero_8u(b, 0));
    EXPECT_EQ(ozkResultBadSize, ozk::vecZero_8u(b, -3));
    EXPECT_EQ(ozkResultNullPointer, ozk::vecSet_16s(1, nullptr, 4));
    EXPECT_EQ(ozkResultBadSize, ozk::vecSet_32s(1, reinterpret_cast<int32_t*>(b), 0));
    EXPECT_EQ(ozkResultNullPointer, ozk::vecCopy_8u(nullptr, b, 0));
    EXPECT_EQ(ozkResultNullPointer, ozk::vecCopy_8u(b, nullptr, 4));
    EXPECT_EQ(ozkResultBadSize, ozk::vecCopy_32s(reinterpret_cast<int32_t*>(b), reinterpret_cast<int32_t*>(b), 0));
    // Byte counts beyond 32 bits are refused, not wrapped.
    EXPECT_EQ(ozkResultBadSize, ozk::vecZero_32s(reinterpret_cast<int32_t*>(b), 0x20000000));
    // 0x40000000 elements of 2 bytes make 2^31 bytes, one more than a signed 32-bit count can
    // hold. The buffer has only 16 bytes, so the refusal must come before the first write.
    EXPECT_EQ(ozkResultBadSize, ozk::vecSet_16s(0, reinterpret_cast<int16_t*>(b), 0x40000000));
    std::memset(b, 7, sizeof b);
    EXPECT_EQ(ozkResultBadSize, ozk::vecSet_8u(1, b, -1));
    for (uint8_t v : b) EXPECT_EQ(7, v);

    // The four requests below must be refused before they reach the allocator, which the unchanged
    // call count proves.
    const int64_t calls = CoreDouble::allocationCalls();
    EXPECT_EQ(nullptr, ozk::vecMalloc_8u(0));
    EXPECT_EQ(nullptr, ozk::vecMalloc_32s(-5));
    EXPECT_EQ(nullptr, ozk::vecMalloc_16s(0x40000000));  // 2^31 bytes
    EXPECT_EQ(nullptr, ozk::vecMalloc_32s(0x20000000));
    EXPECT_EQ(calls, CoreDouble::allocationCalls());

    int32_t* p = ozk::vecMalloc_32s(10);
    ASSERT_NE(nullptr, p);
    // The allocator is asked for exactly the element bytes, 10 * 4 = 40, with no padding added by
    // the vector layer.
    EXPECT_EQ(40, CoreDouble::lastAllocationSize());
    ozk::vecFree(p);
    int16_t* q = ozk::vecMalloc_16s(3);
    EXPECT_EQ(6, CoreDouble::lastAllocationSize());
    ozk::vecFree(q);
    // An allocator failure must come back as null. The setting is shared, so it is reset below
    // before other tests allocate.
    CoreDouble::failAllocations(0, 1);
    EXPECT_EQ(nullptr, ozk::vecMalloc_8u(10));
    CoreDouble::resetAllocations();
}

// Fills b bytes at every alignment mod 64 and compares with the pattern; nothing around changes.
template <class Fill>
void checkFillAtAlignments(int bytes, int elem, const uint8_t* pattern, Fill fill) {
    // Stepping by the element size keeps the destination on its element grid: a 4-byte element
    // gives 16 positions, a 1-byte element all 64.
    for (int align = 0; align < 64; align += elem) {
        GuardedBuffer buf(std::size_t(bytes), Guard::Before, std::size_t(align));
        // 0x11 occurs in none of the patterns used, so a byte the fill skipped cannot pass as
        // filled, even when the fill value is zero.
        std::memset(buf.data(), 0x11, std::size_t(bytes));
        ASSERT_EQ(ozkResultNoError, fill(buf.data()));
        for (int i = 0; i < bytes; ++i)
            ASSERT_EQ(pattern[i % elem], buf.data()[i]) << "byte " << i << " align " << align;
        ASSERT_TRUE(buf.slackIntact()) << "write outside, size " << bytes << " align " << align;
    }
    // Here the block ends at the guard page, so a write past the end faults at once instead of
    // being found afterwards.
    GuardedBuffer tail(std::size_t(bytes), Guard::After);
    ASSERT_EQ(ozkResultNoError, fill(tail.data()));
    for (int i = 0; i < bytes; ++i) ASSERT_EQ(pattern[i % elem], tail.data()[i]);
}

TEST(VecFill, EverySizeAndAlignment) {
    const uint8_t zero[1] = {0};
    const uint8_t v8[1] = {0xC3};
    const int16_t v16 = int16_t(0xBEEF);
    const int32_t v32 = int32_t(0x89ABCDEF);
    uint8_t p16[2], p32[4];
    // Taking the pattern from the value's own memory gives the machine's byte order: 0xBEEF is EF
    // BE on a little-endian machine.
    std::memcpy(p16, &v16, 2);
    std::memcpy(p32, &v32, 4);
    for (int n : kSizes) {
        SCOPED_TRACE(n);
        checkFillAtAlignments(n, 1, zero, [&](uint8_t* p) { return ozk::vecZero_8u(p, n); });
        checkFillAtAlignments(n, 1, v8, [&](uint8_t* p) { return ozk::vecSet_8u(0xC3, p, n); });
        checkFillAtAlignments(2 * n, 2, p16,
                              [&](uint8_t* p) { return ozk::vecSet_16s(v16, reinterpret_cast<int16_t*>(p), n); });
        checkFillAtAlignments(4 * n, 4, p32,
                              [&](uint8_t* p) { return ozk::vecSet_32s(v32, reinterpret_cast<int32_t*>(p), n); });
        // An element size of 1 is passed although the elements are wider, so the zero calls also
        // get odd addresses. This works because a zero pattern has no phase, unlike the 16-bit and
        // 32-bit sets above.
        checkFillAtAlignments(2 * n, 1, zero,
                              [&](uint8_t* p) { return ozk::vecZero_16s(reinterpret_cast<int16_t*>(p), n); });
        checkFillAtAlignments(4 * n, 1, zero,
                              [&](uint8_t* p) { return ozk::vecZero_32s(reinterpret_cast<int32_t*>(p), n); });
    }
}

TEST(VecFill, MisalignedElementsAreFilledOneByOne) {
    const int16_t v16 = 0x1234;
    const int32_t v32 = 0x01020304;
    uint8_t p16[2], p32[4];
    std::memcpy(p16, &v16, 2);
    std::memcpy(p32, &v32, 4);
    // The last count takes the 16-bit fill to 0x200002 bytes, just past 2 MiB.
    for (int n : {1, 5, 200, 0x5000, 0x100001}) {
        for (int off : {1, 3}) {
            SCOPED_TRACE(testing::Message() << n << " at offset " << off);
            GuardedBuffer a(std::size_t(2 * n), Guard::Before, std::size_t(off));
            ASSERT_EQ(ozkResultNoError, ozk::vecSet_16s(v16, reinterpret_cast<int16_t*>(a.data()), n));
            // The pattern starts at the first byte of the block, not at an aligned address. With
            // 0x1234 stored as 34 12, a fill that lost its phase at an odd offset would show 12
            // 34.
            for (int i = 0; i < 2 * n; ++i) ASSERT_EQ(p16[i % 2], a.data()[i]);
            ASSERT_TRUE(a.slackIntact());
            GuardedBuffer b(std::size_t(4 * n), Guard::Before, std::size_t(off + 1));
            ASSERT_EQ(ozkResultNoError, ozk::vecSet_32s(v32, reinterpret_cast<int32_t*>(b.data()), n));
            for (int i = 0; i < 4 * n; ++i) ASSERT_EQ(p32[i % 4], b.data()[i]);
            ASSERT_TRUE(b.slackIntact());
        }
    }
}

TEST(VecFill, FloatBitsAreStoredUnchanged) {
    // A NaN with a payload, negative zero, negative infinity and the smallest denormal. Only a
    // comparison of bits works, since NaN is unequal to itself and -0.0 equals 0.0.
    for (uint32_t bits : {0x7FC00001u, 0x80000000u, 0xFF800000u, 0x00000001u}) {
        std::vector<float> v(37);
        ASSERT_EQ(ozkResultNoError, ozk::vecSet_32f(ozktest::floatFromBits(bits), v.data(), 37));
        for (float f : v) EXPECT_EQ(bits, ozktest::bitsOf(f));
    }
}

// Large blocks: the core layer is asked for the cache size only above 2 MiB, and every cache
// answer (non-temporal path or not) writes the same bytes.
TEST(VecFill, LargeBlocksWithEveryCacheAnswer) {
    struct CacheCase {
        int32_t size, status;
    };
    // Besides two usable sizes, the answers include a non-zero status, a zero size and a negative
    // size.
    const CacheCase caches[] = {{0x200000, 0}, {0x400000, 0}, {0x200000, 1}, {0, 0}, {-5, 0}};
    // Exactly 2 MiB must make no cache query and one byte more must make one; the other two
    // lengths add 64 and 127 bytes to vary the tail.
    const int32_t sizes[] = {0x200000, 0x200001, 0x200040, 0x20007F};
    for (const CacheCase& c : caches) {
        CacheScope scope(c.size, c.status);
        for (int32_t n : sizes) {
            for (int align : {0, 1, 17, 63}) {
                SCOPED_TRACE(testing::Message() << "cache " << c.size << "/" << c.status << " n " << n << " align "
                                                << align);
                GuardedBuffer buf(std::size_t(n), Guard::Before, std::size_t(align));
                const int64_t q = CoreDouble::cacheQueries();
                ASSERT_EQ(ozkResultNoError, ozk::vecSet_8u(0x5A, buf.data(), n));
                EXPECT_EQ(n > 0x200000 ? q + 1 : q, CoreDouble::cacheQueries());
                // A plain comparison keeps the assertion macro out of a loop of over two million
                // steps that runs for 80 buffers.
                for (int32_t i = 0; i < n; ++i)
                    if (buf.data()[i] != 0x5A) FAIL() << "byte " << i;
                ASSERT_TRUE(buf.slackIntact());
            }
        }
    }
    // The 32-bit fill switches to the large kernel above 0x80000 elements.
    CacheScope scope(0x200000, 0);
    // 0x80000 elements of 4 bytes are 0x200000 bytes, so this is the same 2 MiB limit counted in
    // elements.
    for (int32_t n : {0x80000, 0x80001, 0x80003}) {
        GuardedBuffer buf(std::size_t(n) * 4, Guard::Before, 4);
        const int64_t q = CoreDouble::cacheQueries();
        ASSERT_EQ(ozkResultNoError, ozk::vecSet_32s(-2, buf.as<int32_t>(), n));
        EXPECT_EQ(n > 0x80000 ? q + 1 : q, CoreDouble::cacheQueries());
        for (int32_t i = 0; i < n; ++i)
            if (buf.as<int32_t>()[i] != -2) FAIL() << "element " << i;
        ASSERT_TRUE(buf.slackIntact());
        // The same counts give the 16-bit zero only about 1 MiB, so it stays below that limit.
        GuardedBuffer z(std::size_t(n) * 2, Guard::Before, 2);
        std::memset(z.data(), 1, std::size_t(n) * 2);
        ASSERT_EQ(ozkResultNoError, ozk::vecZero_16s(z.as<int16_t>(), n));
        for (int32_t i = 0; i < 2 * n; ++i)
            if (z.data()[i] != 0) FAIL() << "byte " << i;
        ASSERT_TRUE(z.slackIntact());
    }
}

TEST(VecCopy, EverySizeAndAlignment) {
    ozktest::Rng rng(7);
    for (int n : kSizes) {
        std::vector<uint8_t> model(static_cast<std::size_t>(n));
        rng.fill(model.data(), model.size());
        // Both steps are odd, so source and destination each reach every remainder mod 8, in all
        // combinations.
        for (int sa = 0; sa < 64; sa += 5) {
            for (int da = 0; da < 64; da += 3) {
                GuardedBuffer src(std::size_t(n), Guard::Before, std::size_t(sa));
                GuardedBuffer dst(std::size_t(n), Guard::Before, std::size_t(da));
                std::memcpy(src.data(), model.data(), model.size());
                ASSERT_EQ(ozkResultNoError, ozk::vecCopy_8u(src.data(), dst.data(), n));
                ASSERT_EQ(0, std::memcmp(model.data(), dst.data(), model.size()))
                    << "n " << n << " src " << sa << " dst " << da;
                ASSERT_TRUE(dst.slackIntact()) << "n " << n << " src " << sa << " dst " << da;
            }
        }
        // A source that ends at a guard page is not read past its end.
        GuardedBuffer src(std::size_t(n), Guard::After);
        // The destination ends at a guard page too, so a write past its end also faults.
        GuardedBuffer dst(std::size_t(n), Guard::After);
        std::memcpy(src.data(), model.data(), model.size());
        ASSERT_EQ(ozkResultNoError, ozk::vecCopy_8u(src.data(), dst.data(), n));
        ASSERT_EQ(0, std::memcmp(model.data(), dst.data(), model.size()));
    }
}

TEST(VecCopy, WideElements) {
    ozktest::Rng rng(9);
    // The largest count makes 0x8002 and 0x10004 bytes, so both widths go beyond 0x8000 bytes.
    for (int n : {1, 3, 100, 0x2000, 0x4001}) {
        std::vector<int16_t> s16(static_cast<std::size_t>(n)), d16(static_cast<std::size_t>(n));
        std::vector<int32_t> s32(static_cast<std::size_t>(n)), d32(static_cast<std::size_t>(n));
        rng.fill(s16.data(), s16.size());
        rng.fill(s32.data(), s32.size());
        ASSERT_EQ(ozkResultNoError, ozk::vecCopy_16s(s16.data(), d16.data(), n));
        ASSERT_EQ(ozkResultNoError, ozk::vecCopy_32s(s32.data(), d32.data(), n));
        EXPECT_EQ(s16, d16);
        EXPECT_EQ(s32, d32);
    }
}

// Runs a large copy with the direction flag set, and reports the flag on return.
__attribute__((noinline, no_sanitize("address", "undefined"))) bool copyWithDirectionFlagSet(const uint8_t* s,
                                                                                            uint8_t* d, int n) {
    // Bit 0x400 is the direction flag; while it is set, string instructions move downwards in
    // memory. Ordinary compiled code expects it clear, so nothing but the copy should run until it
    // is cleared, hence no inlining and no sanitizer instrumentation.
    __writeeflags(__readeflags() | 0x400);
    const OzkResult r = ozk::vecCopy_8u(s, d, n);
    // The flag must be read before the cld below, which would hide whether the copy restored it.
    const bool set = (__readeflags() & 0x400) != 0;
    __asm__ volatile("cld");
    return set && r == ozkResultNoError;
}

TEST(VecCopy, StringMoveRestoresTheDirectionFlag) {
    for (int n : {0x8000, 0x8001, 0x8003}) {
        for (int sa : {0, 1, 2, 3}) {
            std::vector<uint8_t> s(std::size_t(n) + 8), d(std::size_t(n) + 8, 0);
            // The factor 7 is odd, so 256 successive bytes all differ and a shifted or reversed
            // copy does not match.
            for (std::size_t i = 0; i < s.size(); ++i) s[i] = uint8_t(i * 7 + 1);
            EXPECT_TRUE(copyWithDirectionFlagSet(s.data() + sa, d.data() + 1, n));
            EXPECT_EQ(0, std::memcmp(s.data() + sa, d.data() + 1, std::size_t(n)));
            // The copy starts at d[1], so d[0] and d[n + 1] are the neighbours that must stay
            // zero.
            EXPECT_EQ(0, d[0]);
            EXPECT_EQ(0, d[std::size_t(n) + 1]);
        }
    }
}

#if !defined(__SANITIZE_ADDRESS__)
// A copy of more than 0x1FFFFFFF 32-bit elements goes in pieces of 0x7FFFFFE0 bytes.
TEST(VecCopy, CountsBeyondTheByteRange) {
    if (sizeof(void*) < 8) GTEST_SKIP() << "needs a 64-bit address space";
    // The smallest count above the limit. Its 0x80000000 bytes split into one piece of 0x7FFFFFE0
    // and a last one of 0x20, which is 8 elements.
    const std::size_t n = 0x20000000;
    const std::size_t bytes = n * 4;
    void* s = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    void* d = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (s == MAP_FAILED || d == MAP_FAILED) GTEST_SKIP() << "no memory for 2 x 2 GiB";
    auto* si = static_cast<int32_t*>(s);
    auto* di = static_cast<int32_t*>(d);
    // Each sample holds its own index, so data copied to the wrong offset shows. One element in
    // 4096 keeps the check short.
    for (std::size_t i = 0; i < n; i += 4096) si[i] = int32_t(i);
    // The last 16 elements span the seam between the pieces: 8 end the first piece and 8 form the
    // second.
    for (std::size_t i = n - 16; i < n; ++i) si[i] = int32_t(i);
    ASSERT_EQ(ozkResultNoError, ozk::vecCopy_32s(si, di, int32_t(n)));
    for (std::size_t i = 0; i < n; i += 4096) ASSERT_EQ(si[i], di[i]);
    for (std::size_t i = n - 16; i < n; ++i) ASSERT_EQ(si[i], di[i]);
    munmap(s, bytes);
    munmap(d, bytes);
}
#endif

}  // namespace
