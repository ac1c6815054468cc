// ozkcore: the platform layer under ozkCV. Memory blocks aligned to 64 bytes and the size of the
// largest processor cache.
#include "ozkcore.h"

#include <cpuid.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kBlockAlign = 64;

// Sum of the deterministic cache parameters of one cpuid leaf (4 or 0x8000001D): the largest
// data or unified cache, in bytes.
std::int64_t largestFromDeterministicLeaf(unsigned leaf) {
    std::int64_t best = 0;
    for (unsigned sub = 0; sub < 16; ++sub) {
        unsigned a = 0, b = 0, c = 0, d = 0;
        __cpuid_count(leaf, sub, a, b, c, d);
        const unsigned type = a & 0x1F;
        if (type == 0) break;
        if (type == 2) continue;  // instruction cache
        const std::int64_t ways = ((b >> 22) & 0x3FF) + 1;
        const std::int64_t parts = ((b >> 12) & 0x3FF) + 1;
        const std::int64_t line = (b & 0xFFF) + 1;
        const std::int64_t sets = std::int64_t(c) + 1;
        const std::int64_t size = ways * parts * line * sets;
        if (size > best) best = size;
    }
    return best;
}

std::int64_t largestFromCpuid() {
    unsigned maxLeaf = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid(0, &maxLeaf, &b, &c, &d) == 0) return 0;
    char vendor[13];
    std::memcpy(vendor + 0, &b, 4);
    std::memcpy(vendor + 4, &d, 4);
    std::memcpy(vendor + 8, &c, 4);
    vendor[12] = 0;
    if (std::strcmp(vendor, "GenuineIntel") == 0) {
        if (maxLeaf >= 4) return largestFromDeterministicLeaf(4);
        return 0;
    }
    if (std::strcmp(vendor, "AuthenticAMD") == 0 || std::strcmp(vendor, "HygonGenuine") == 0) {
        unsigned maxExt = 0, eb = 0, ec = 0, ed = 0;
        __cpuid(0x80000000u, maxExt, eb, ec, ed);
        if (maxExt >= 0x8000001Du) {
            unsigned fa = 0, fb = 0, fc = 0, fd = 0;
            __cpuid(0x80000001u, fa, fb, fc, fd);
            if (fc & (1u << 22)) {  // topology extensions: leaf 0x8000001D is valid
                const std::int64_t s = largestFromDeterministicLeaf(0x8000001Du);
                if (s > 0) return s;
            }
        }
        if (maxExt >= 0x80000006u) {
            unsigned a6 = 0, b6 = 0, c6 = 0, d6 = 0;
            __cpuid(0x80000006u, a6, b6, c6, d6);
            const std::int64_t l2 = std::int64_t(c6 >> 16) * 1024;
            const std::int64_t l3 = std::int64_t(d6 >> 18) * 512 * 1024;
            return l3 > l2 ? l3 : l2;
        }
    }
    return 0;
}

std::int64_t largestFromSysconf() {
    std::int64_t best = 0;
#if defined(_SC_LEVEL1_DCACHE_SIZE)
    const int names[] = {_SC_LEVEL1_DCACHE_SIZE, _SC_LEVEL2_CACHE_SIZE, _SC_LEVEL3_CACHE_SIZE,
                         _SC_LEVEL4_CACHE_SIZE};
    for (int n : names) {
        const long v = sysconf(n);
        if (v > best) best = v;
    }
#endif
    return best;
}

}  // namespace

extern "C" {

void* ozkMalloc(int32_t len) {
    if (len < 1) return nullptr;
    void* p = nullptr;
    if (posix_memalign(&p, kBlockAlign, static_cast<std::size_t>(len)) != 0) return nullptr;
    return p;
}

void ozkFree(void* ptr) { std::free(ptr); }

int32_t ozkGetMaxCacheSizeB(int32_t* pSizeB) {
    if (pSizeB == nullptr) return -8;
    // The processor does not change while the library is loaded: ask it once (cpuid is slow in
    // virtual machines, and the large-image paths ask on every call).
    static const std::int64_t size = [] {
        std::int64_t s = largestFromCpuid();
        if (s <= 0) s = largestFromSysconf();
        return s;
    }();
    if (size <= 0 || size > INT32_MAX) return -1;
    *pSizeB = static_cast<int32_t>(size);
    return 0;
}

}  // extern "C"
