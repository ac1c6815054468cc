// The largest processor cache, as the core layer reports it.
#pragma once

#include <cstdint>

namespace ozk {

// Size used when the core layer cannot report one.
constexpr int32_t kFallbackCacheSize = 8 * 1024 * 1024;

// The largest cache size in bytes (kFallbackCacheSize when the core query fails).
int32_t queryMaxCacheSize();

}  // namespace ozk
