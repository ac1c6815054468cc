// Test double of the core layer: a settable cache size and status, allocation-failure injection
// and live-block accounting. Test binaries link it in place of libozkcore.
#pragma once

#include <cstdint>

namespace ozktest {

struct CoreDouble {
    // Cache query answer. The default is 8 MiB with status 0.
    static void setCache(int32_t sizeB, int32_t status = 0);
    static void resetCache();
    // The next `count` allocations fail after `skip` successful ones (count < 0: all of them).
    static void failAllocations(int skip, int count = 1);
    static void resetAllocations();
    static int64_t liveBlocks();
    static int64_t allocationCalls();
    static int64_t cacheQueries();
    static int32_t lastAllocationSize();
};

// Sets the cache answer for one scope and restores the default on exit.
class CacheScope {
public:
    explicit CacheScope(int32_t sizeB, int32_t status = 0) { CoreDouble::setCache(sizeB, status); }
    ~CacheScope() { CoreDouble::resetCache(); }
    CacheScope(const CacheScope&) = delete;
    CacheScope& operator=(const CacheScope&) = delete;
};

}  // namespace ozktest
