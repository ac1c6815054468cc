/*
 * Wraps the core layer's cache query, discarding its output on any nonzero status.
 */
#include "frame/cache.h"

#include "ozkcore.h"

namespace ozk {

int32_t queryMaxCacheSize() {
    int32_t size = kFallbackCacheSize;
    if (ozkGetMaxCacheSizeB(&size) != 0) return kFallbackCacheSize;
    return size;
}

}  // namespace ozk
