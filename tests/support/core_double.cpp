/*
 * Serves the allocation, free and cache-size calls from process-wide atomics that the CoreDouble
 * setters write and its getters read. Settings last until they are reset, so they carry over from
 * one test to the next. Nothing here zeroes the call and query counts, so compare readings taken
 * before and after.
 */
#include "support/core_double.h"

#include <atomic>
#include <cstdlib>

#include "ozkcore.h"

namespace ozktest {
namespace {

constexpr int32_t kDefaultCache = 8 * 1024 * 1024;

std::atomic<int32_t> gCacheSize{kDefaultCache};
std::atomic<int32_t> gCacheStatus{0};
std::atomic<int64_t> gLive{0};
std::atomic<int64_t> gCalls{0};
std::atomic<int64_t> gQueries{0};
std::atomic<int32_t> gLastSize{0};
std::atomic<int> gSkip{0};
std::atomic<int> gFail{0};

}  // namespace

void CoreDouble::setCache(int32_t sizeB, int32_t status) {
    gCacheSize = sizeB;
    gCacheStatus = status;
}
void CoreDouble::resetCache() { setCache(kDefaultCache, 0); }
void CoreDouble::failAllocations(int skip, int count) {
    gSkip = skip;
    gFail = count;
}
void CoreDouble::resetAllocations() { failAllocations(0, 0); }
int64_t CoreDouble::liveBlocks() { return gLive; }
int64_t CoreDouble::allocationCalls() { return gCalls; }
int64_t CoreDouble::cacheQueries() { return gQueries; }
int32_t CoreDouble::lastAllocationSize() { return gLastSize; }

}  // namespace ozktest

using namespace ozktest;

extern "C" void* ozkMalloc(int32_t len) {
    ++gCalls;
    gLastSize = len;
    if (len < 1) return nullptr;
    // Skips are used up before failures: with skip 2 and count 1, the third call returns null and
    // the fourth succeeds. A negative count is never decremented, so failure lasts until the
    // reset. Lengths below 1 use up neither.
    if (gSkip > 0) {
        --gSkip;
    } else if (gFail != 0) {
        if (gFail > 0) --gFail;
        return nullptr;
    }
    void* p = nullptr;
    if (posix_memalign(&p, 64, static_cast<size_t>(len)) != 0) return nullptr;
    ++gLive;
    return p;
}

extern "C" void ozkFree(void* ptr) {
    if (ptr == nullptr) return;
    --gLive;
    std::free(ptr);
}

extern "C" int32_t ozkGetMaxCacheSizeB(int32_t* pSizeB) {
    ++gQueries;
    if (pSizeB == nullptr) return -8;
    const int32_t status = gCacheStatus;
    if (status != 0) return status;
    *pSizeB = gCacheSize;
    return 0;
}
