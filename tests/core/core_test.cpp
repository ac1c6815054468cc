// The real core layer: aligned blocks and the cache query.
#include <gtest/gtest.h>

#include <cstdint>

#include "ozkcore.h"

// Checks the allocator's size rule and its 64-byte alignment, then the two outcomes the cache
// query may report.
TEST(CoreLayer, BlocksAreAlignedAndSizeChecked) {
    EXPECT_EQ(nullptr, ozkMalloc(0));
    EXPECT_EQ(nullptr, ozkMalloc(-1));
    for (int32_t n : {1, 3, 64, 1000, 1 << 20}) {
        void* p = ozkMalloc(n);
        ASSERT_NE(nullptr, p);
        EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(p) % 64);
        // Touching the last byte shows that the block is usable over its full n bytes; volatile
        // keeps the store from being dropped.
        static_cast<volatile uint8_t*>(p)[n - 1] = 1;
        ozkFree(p);
    }
    ozkFree(nullptr);
}

TEST(CoreLayer, CacheQuery) {
    EXPECT_NE(0, ozkGetMaxCacheSizeB(nullptr));
    int32_t size = -1;
    const int32_t status = ozkGetMaxCacheSizeB(&size);
    if (status == 0) {
        EXPECT_GE(size, 4096);
    } else {
        EXPECT_EQ(-1, size);  // nothing written on failure
    }
}
