// Image plane fills and copies.
#include "frame/plane.h"

#include <cpuid.h>
#include <immintrin.h>

#include <cstring>

#include "frame/checks.h"
#include "frame/simd.h"
#include "frame/unaligned.h"
#include "ozkcore.h"

namespace ozk {

namespace {


// ---- Fills ---------------------------------------------------------------------------------------

// The fill of one run of P-byte pixels from a pattern of Period bytes (a whole number of pixels
// and of 16-byte vectors) followed by its first 16 bytes again. After the unaligned head store the
// pattern is re-read at the head's shift, so that every later 16-byte store keeps the pixel
// boundaries of the run; the last pixels that do not fill a vector are written whole from the
// run's end backwards (they may overlap bytes that already hold the same values).
template <int P, int Period>
OZK_INLINE void fillRun(const uint8_t* pattern, uint8_t* d, std::size_t b, bool nonTemporal) {
    constexpr int kVectors = Period / 16;
    static_assert(Period % 16 == 0 && Period % P == 0);
    std::size_t shift = 0;
    if (b >= 64) {
        if (const uintptr_t mis = addressOf(d) & 15) {
            simd::storeu(d, simd::loadu(pattern));
            const uintptr_t skip = 16 - mis;
            d += skip;
            b -= skip;
            if constexpr (P > 1) shift = skip;
        }
    }
    __m128i v[kVectors];
    for (int i = 0; i < kVectors; ++i) v[i] = simd::loadu(pattern + (shift + 16 * std::size_t(i)) % Period);
    int j = 0;
    auto nextVector = [&]() {
        const __m128i r = v[j];
        if constexpr (kVectors > 1) j = j + 1 == kVectors ? 0 : j + 1;
        return r;
    };
    if (b >= 64) {
        if (nonTemporal) {
            for (; b >= 64; b -= 64, d += 64)
                for (int k = 0; k < 64; k += 16) simd::stream(d + k, nextVector());
            simd::fence();
        } else if constexpr (kVectors == 1) {
            // One 16-byte period: 32-byte stores from the next 32-byte boundary.
            if (addressOf(d) & 16) {
                simd::store(d, v[0]);
                d += 16;
                b -= 16;
            }
            const __m256i w = simd::join(v[0], v[0]);
            for (; b >= 128; b -= 128, d += 128) {
                simd::store32(d, w);
                simd::store32(d + 32, w);
                simd::store32(d + 64, w);
                simd::store32(d + 96, w);
            }
            for (; b >= 64; b -= 64, d += 64) {
                simd::store32(d, w);
                simd::store32(d + 32, w);
            }
        } else {
            for (; b >= 64; b -= 64, d += 64)
                for (int k = 0; k < 64; k += 16) simd::store(d + k, nextVector());
        }
    }
    for (; b >= 16; b -= 16, d += 16) simd::storeu(d, nextVector());
    for (std::ptrdiff_t off = std::ptrdiff_t(b) - P; off > -P; off -= P) std::memcpy(d + off, pattern, P);
}

// Non-temporal stores pay off when the plane is more than 1 MiB and at least as large as the
// largest cache; the core layer is asked only for such planes.
bool fillNonTemporal(int64_t total) {
    if (total <= kPlaneLargeBytes) return false;
    int32_t cache = 0;
    if (ozkGetMaxCacheSizeB(&cache) != 0) return false;
    return total >= cache;
}

template <bool Wide>
void fillPlane(const uint8_t* pattern, uint8_t* d, int32_t step, int64_t rowBytes, int32_t height) {
    const int64_t total = rowBytes * height;
    int64_t run = rowBytes;
    int32_t rows = height;
    if (int64_t(step) == rowBytes) {
        run = total;
        rows = 1;
    }
    const bool nt = fillNonTemporal(total);
    for (int32_t y = 0; y < rows; ++y, d += step) {
        if constexpr (Wide)
            setRowKernel_16u(pattern, d, std::size_t(run), nt);
        else
            setRowKernel_8u(pattern, d, std::size_t(run), nt);
    }
}

// ---- Copies --------------------------------------------------------------------------------------

// Rows below 64 bytes: pieces of 32, 16, 8 and 4 bytes as the length's bits say, then the last 0 to
// 3 bytes singly from the row's end backwards.
OZK_INLINE void copyShortRow(const uint8_t* s, uint8_t* d, std::size_t b) {
    std::size_t i = 0;
    if (b & 32) {
        simd::storeu(d, simd::loadu(s));
        simd::storeu(d + 16, simd::loadu(s + 16));
        i += 32;
    }
    if (b & 16) {
        simd::storeu(d + i, simd::loadu(s + i));
        i += 16;
    }
    if (b & 8) {
        std::memcpy(d + i, s + i, 8);
        i += 8;
    }
    if (b & 4) {
        std::memcpy(d + i, s + i, 4);
        i += 4;
    }
    for (std::size_t j = b; j > i; --j) d[j - 1] = s[j - 1];
}

// Forward tail below 64 bytes: 32, 16, 8, 4, 2, 1.
OZK_INLINE void copyTail(const uint8_t* s, uint8_t* d, std::size_t b) {
    if (b & 32) {
        simd::storeu(d, simd::loadu(s));
        simd::storeu(d + 16, simd::loadu(s + 16));
        s += 32;
        d += 32;
    }
    copyBytesBelow32(s, d, b);
}

// 64-byte blocks at a 16-byte-aligned destination, from its next 32-byte boundary on as 32-byte
// moves.
OZK_INLINE void copyBlocksForward(const uint8_t*& s, uint8_t*& d, std::size_t& b) {
    if (b < 64) return;
    if (addressOf(d) & 16) {
        simd::store(d, simd::loadu(s));
        s += 16;
        d += 16;
        b -= 16;
    }
    for (; b >= 64; b -= 64, s += 64, d += 64) {
        const __m256i v0 = simd::loadu32(s);
        const __m256i v1 = simd::loadu32(s + 32);
        simd::store32(d, v0);
        simd::store32(d + 32, v1);
    }
}

// Both pointers 16-byte aligned: the odd pieces at the row's end first, then 64-byte blocks
// towards the start.
OZK_INLINE void copyRowBackward(const uint8_t* s, uint8_t* d, std::size_t b) {
    std::size_t end = b;
    if (b & 1) { end -= 1; d[end] = s[end]; }
    if (b & 2) { end -= 2; std::memcpy(d + end, s + end, 2); }
    if (b & 4) { end -= 4; std::memcpy(d + end, s + end, 4); }
    if (b & 8) { end -= 8; std::memcpy(d + end, s + end, 8); }
    if (b & 16) { end -= 16; simd::store(d + end, simd::load(s + end)); }
    if (b & 32) {
        end -= 32;
        const __m128i v0 = simd::load(s + end), v1 = simd::load(s + end + 16);
        simd::store(d + end + 16, v1);
        simd::store(d + end, v0);
    }
    while (end != 0) {
        end -= 64;
        const __m128i v3 = simd::load(s + end + 48), v2 = simd::load(s + end + 32);
        const __m128i v1 = simd::load(s + end + 16), v0 = simd::load(s + end);
        simd::store(d + end + 48, v3);
        simd::store(d + end + 32, v2);
        simd::store(d + end + 16, v1);
        simd::store(d + end, v0);
    }
}

// Copies the first 16 bytes of a row of at least 16 unaligned and moves both pointers to the
// destination's next 16-byte boundary.
OZK_INLINE void alignDestination(const uint8_t*& s, uint8_t*& d, std::size_t& b) {
    if (const uintptr_t mis = addressOf(d) & 15) {
        simd::storeu(d, simd::loadu(s));
        const uintptr_t skip = 16 - mis;
        s += skip;
        d += skip;
        b -= skip;
    }
}

// Rows from this length on that do not overlap go to the C library's copy, which moves cached
// data at the processor's full width (without reading the destination lines first where the
// processor can).
constexpr std::size_t kLibraryCopyBytes = 512;

// Rows of 64 bytes or more with ordinary stores.
void copyLongRow(const uint8_t* s, uint8_t* d, std::size_t b) {
    if (b >= kLibraryCopyBytes && (addressOf(s) + b <= addressOf(d) || addressOf(d) + b <= addressOf(s))) {
        std::memcpy(d, s, b);
        return;
    }
    alignDestination(s, d, b);
    if ((addressOf(s) & 15) == 0) {
        // A destination just ahead of the source within its page would make each load wait on
        // the stores just before it; that row is copied backwards.
        const uintptr_t ahead = ((addressOf(d) & 4095) - (addressOf(s) & 4095)) & 4095;
        if (ahead >= 1 && ahead <= 160) {
            copyRowBackward(s, d, b);
            return;
        }
    }
    copyBlocksForward(s, d, b);
    copyTail(s, d, b);
}

// Touch one byte of every 64 of a source block (front to back, or from its end back to the
// start) so that the block is in the cache before its non-temporal copy.
OZK_INLINE void touchForward(const uint8_t* s, std::size_t bytes) {
    uint32_t acc = 0;
    for (std::size_t off = 0; off < bytes; off += 64) acc += *reinterpret_cast<const volatile uint8_t*>(s + off);
    asm volatile("" : : "r"(acc));
}
OZK_INLINE void touchBackward(const uint8_t* s, std::size_t bytes) {
    uint32_t acc = 0;
    for (std::size_t off = bytes; off >= 64;) {
        off -= 64;
        acc += *reinterpret_cast<const volatile uint8_t*>(s + off);
    }
    asm volatile("" : : "r"(acc));
}

OZK_INLINE void streamBytes(const uint8_t*& s, uint8_t*& d, std::size_t n) {
    for (; n >= 64; n -= 64, s += 64, d += 64) {
        const __m128i v0 = simd::loadu(s), v1 = simd::loadu(s + 16), v2 = simd::loadu(s + 32), v3 = simd::loadu(s + 48);
        simd::stream(d, v0);
        simd::stream(d + 16, v1);
        simd::stream(d + 32, v2);
        simd::stream(d + 48, v3);
    }
    for (; n >= 16; n -= 16, s += 16, d += 16) simd::stream(d, simd::loadu(s));
}

void copyRowBlocks(const uint8_t* s, uint8_t* d, std::size_t b) {
    for (; b != 0 && (addressOf(d) & 15); --b) *d++ = *s++;
    for (; b >= kPlaneCopyBlock; b -= kPlaneCopyBlock) {
        touchForward(s, kPlaneCopyBlock);
        streamBytes(s, d, kPlaneCopyBlock);
    }
    touchBackward(s, b);
    streamBytes(s, d, b);
    for (b &= 15; b != 0; --b) *d++ = *s++;
}

// The cache size found by the processor's own descriptors.
int32_t detectCacheSize() { return cacheSizeFromProbe(readCacheProbe()); }

// Descriptor byte and size code c, standing for (c >> 4) << ((c & 15) + 18) bytes; largest first,
// ended by a zero descriptor.
constexpr uint8_t cacheDescriptorTable[][2] = {
    {0xEC, 0xC3},
    {0xEB, 0x93},
    {0x4D, 0x16},
    {0xEA, 0x34}, {0x4C, 0x34},
    {0xE4, 0x15}, {0xDE, 0x15}, {0x4B, 0x15}, {0x47, 0x15},
    {0x4E, 0x33}, {0x4A, 0x33},
    {0xE3, 0x14}, {0xDD, 0x14}, {0xD8, 0x14}, {0x49, 0x14}, {0x29, 0x14}, {0x46, 0x14},
    {0x48, 0x32},
    {0xE2, 0x13}, {0xDC, 0x13}, {0xD7, 0x13}, {0xD2, 0x13}, {0x25, 0x13}, {0x7D, 0x13}, {0x85, 0x13}, {0x45, 0x13},
    {0xD6, 0x12}, {0xD1, 0x12}, {0x23, 0x12}, {0x87, 0x12}, {0x7C, 0x12}, {0x78, 0x12}, {0x84, 0x12}, {0x44, 0x12},
    {0xD0, 0x11}, {0x22, 0x11}, {0x7B, 0x11}, {0x80, 0x11}, {0x86, 0x11}, {0x3E, 0x11}, {0x7F, 0x11}, {0x83, 0x11},
    {0x43, 0x11},
    {0x00, 0x00},
};
static_assert(sizeof(cacheDescriptorTable) == 44 * 2);

constexpr char kDescriptorVendor[12] = {'G', 'e', 'n', 'u', 'i', 'n', 'e', 'I', 'n', 't', 'e', 'l'};

struct Run {
    int64_t rowBytes;
    int32_t rows;
};

// A plane whose rows follow each other without gaps is one run.
OZK_INLINE Run planeRun(int64_t rowBytes, int32_t srcStep, int32_t dstStep, int32_t rows) {
    if (rowBytes == srcStep && rowBytes == dstStep) return {rowBytes * rows, 1};
    return {rowBytes, rows};
}

void copyPlaneWith(const uint8_t* s, int32_t srcStep, uint8_t* d, int32_t dstStep, int64_t rowBytes, int32_t rows,
                   int32_t (*cacheSize)()) {
    copyPlaneOnPath(chooseCopyPath(rowBytes, srcStep, dstStep, rows, cacheSize), s, srcStep, d, dstStep, rowBytes,
                    rows);
}

template <int PixelBytes, class T>
OzkResult copyEntry(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, int32_t width, int32_t height) {
    if (OzkResult r = checkImageRows(width, height, {{pSrc, srcStep, kAnyStep}, {pDst, dstStep, kAnyStep}});
        r != ozkResultNoError)
        return r;
    copyPlaneKernel_8u(reinterpret_cast<const uint8_t*>(pSrc), srcStep, reinterpret_cast<uint8_t*>(pDst), dstStep,
                       int64_t(width) * PixelBytes, height);
    return ozkResultNoError;
}

}  // namespace

#define OZK_SET_ROW_KERNEL(name, P, Period)                                                   \
    void name(const uint8_t* pattern, uint8_t* pDst, std::size_t byteCount, bool nonTemporal) { \
        fillRun<P, Period>(pattern, pDst, byteCount, nonTemporal);                               \
    }
OZK_SET_ROW_KERNEL(setRowKernel_8u, 1, 16)
OZK_SET_ROW_KERNEL(setRowKernel_16u, 2, 16)
OZK_SET_ROW_KERNEL(setRowKernel_8u_C3, 3, 48)
OZK_SET_ROW_KERNEL(setRowKernel_32s, 4, 16)
OZK_SET_ROW_KERNEL(setRowKernel_16u_C3, 6, 48)
OZK_SET_ROW_KERNEL(setRowKernel_16u_C4, 8, 16)
OZK_SET_ROW_KERNEL(setRowKernel_32s_C3, 12, 48)
OZK_SET_ROW_KERNEL(setRowKernel_32s_C4, 16, 16)
#undef OZK_SET_ROW_KERNEL

OzkResult setPlane_8u_C1(int32_t value, uint8_t* pDst, int32_t dstStep, int32_t width, int32_t height) {
    if (OzkResult r = checkImageRows(width, height, {{pDst, dstStep, kAnyStep}}); r != ozkResultNoError) return r;
    alignas(16) uint8_t pattern[16];
    std::memset(pattern, uint8_t(value), sizeof pattern);
    fillPlane<false>(pattern, pDst, dstStep, width, height);
    return ozkResultNoError;
}

OzkResult setPlane_16u_C1(int32_t value, uint16_t* pDst, int32_t dstStep, int32_t width, int32_t height) {
    if (OzkResult r = checkImageRows(width, height, {{pDst, dstStep, kAnyStep}}); r != ozkResultNoError) return r;
    alignas(16) uint16_t pattern[16];
    for (uint16_t& e : pattern) e = uint16_t(value);
    fillPlane<true>(reinterpret_cast<const uint8_t*>(pattern), reinterpret_cast<uint8_t*>(pDst), dstStep,
                    int64_t(width) * 2, height);
    return ozkResultNoError;
}

CacheProbe readCacheProbe() {
    CacheProbe p{};
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid(0, &a, &b, &c, &d) == 0) return p;
    std::memcpy(p.vendor, &b, 4);
    std::memcpy(p.vendor + 4, &d, 4);
    std::memcpy(p.vendor + 8, &c, 4);
    if (a < 2) return p;
    __cpuid(2, a, b, c, d);
    p.leaf2[0] = a;
    p.leaf2[1] = b;
    p.leaf2[2] = c;
    p.leaf2[3] = d;
    return p;
}

int32_t cacheSizeFromProbe(const CacheProbe& probe) {
    if (std::memcmp(probe.vendor, kDescriptorVendor, 12) != 0) return 0;
    if ((probe.leaf2[0] & 0xFF) != 1) return 0;
    uint8_t bytes[16];
    int count = 0;
    for (int r = 0; r < 4; ++r) {
        const uint32_t v = probe.leaf2[r];
        if ((v & 0x80000000u) || v == 0) continue;
        for (int i = r == 0 ? 1 : 0; i < 4; ++i) bytes[count++] = uint8_t(v >> (8 * i));
    }
    for (const auto& e : cacheDescriptorTable) {
        if (e[0] == 0) break;
        for (int i = 0; i < count; ++i)
            if (bytes[i] == e[0]) return int32_t((e[1] >> 4) << ((e[1] & 15) + 18));
    }
    return 0;
}

CopyPath chooseCopyPath(int64_t rowBytes, int32_t srcStep, int32_t dstStep, int32_t rows, int32_t (*cacheSize)()) {
    const int64_t total = rowBytes * rows;
    if (total > INT32_MAX) return CopyPath::Blocks;
    const Run run = planeRun(rowBytes, srcStep, dstStep, rows);
    if (run.rowBytes < 64) return CopyPath::Short;
    if (total >= kPlaneLargeBytes) {
        const int32_t cache = cacheSize();
        if (cache > 0 && 2 * total >= cache) return CopyPath::Blocks;
    }
    return CopyPath::Rows;
}

void copyPlaneOnPath(CopyPath path, const uint8_t* s, int32_t srcStep, uint8_t* d, int32_t dstStep, int64_t rowBytes,
                     int32_t rows) {
    Run run{rowBytes, rows};
    if (rowBytes * rows <= INT32_MAX) run = planeRun(rowBytes, srcStep, dstStep, rows);
    const std::size_t b = std::size_t(run.rowBytes);
    for (int32_t y = 0; y < run.rows; ++y, s += srcStep, d += dstStep) {
        switch (path) {
            case CopyPath::Short: copyShortRow(s, d, b); break;
            case CopyPath::Rows: copyLongRow(s, d, b); break;
            case CopyPath::Blocks: copyRowBlocks(s, d, b); break;
        }
    }
    if (path == CopyPath::Blocks) simd::fence();
}

void copyRow_8u(const uint8_t* s, uint8_t* d, std::size_t b) {
    if (b < 64)
        copyShortRow(s, d, b);
    else
        copyLongRow(s, d, b);
}

void streamRow_8u(const uint8_t* s, uint8_t* d, std::size_t b) {
    if (b < 64) {
        copyShortRow(s, d, b);
        return;
    }
    alignDestination(s, d, b);
    streamBytes(s, d, b);
    copyShortRow(s, d, b & 15);
}

void copyPlaneKernel_8u(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, int64_t rowBytes,
                        int32_t rows) {
    copyPlaneWith(pSrc, srcStep, pDst, dstStep, rowBytes, rows, detectCacheSize);
}

OzkResult copyPlane_8u_C1(const uint8_t* s, int32_t ss, uint8_t* d, int32_t ds, int32_t w, int32_t h) {
    return copyEntry<1>(s, ss, d, ds, w, h);
}
OzkResult copyPlane_16s_C1(const int16_t* s, int32_t ss, int16_t* d, int32_t ds, int32_t w, int32_t h) {
    return copyEntry<2>(s, ss, d, ds, w, h);
}
OzkResult copyPlane_16u_C1(const uint16_t* s, int32_t ss, uint16_t* d, int32_t ds, int32_t w, int32_t h) {
    return copyPlane_16s_C1(reinterpret_cast<const int16_t*>(s), ss, reinterpret_cast<int16_t*>(d), ds, w, h);
}
OzkResult copyPlane_8u_C3(const uint8_t* s, int32_t ss, uint8_t* d, int32_t ds, int32_t w, int32_t h) {
    return copyEntry<3>(s, ss, d, ds, w, h);
}
OzkResult copyPlane_32s_C1(const int32_t* s, int32_t ss, int32_t* d, int32_t ds, int32_t w, int32_t h) {
    return copyEntry<4>(s, ss, d, ds, w, h);
}
OzkResult copyPlane_32s_C3(const int32_t* s, int32_t ss, int32_t* d, int32_t ds, int32_t w, int32_t h) {
    return copyEntry<12>(s, ss, d, ds, w, h);
}
OzkResult copyPlane_32s_C4(const int32_t* s, int32_t ss, int32_t* d, int32_t ds, int32_t w, int32_t h) {
    return copyEntry<16>(s, ss, d, ds, w, h);
}

}  // namespace ozk
