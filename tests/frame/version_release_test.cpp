/*
 * Checks the library's version record, its state release functions and its cache size query. The
 * release test walks a table of functions and watches the live block count of CoreDouble, which
 * must rise by one on allocation and return to its start on release. The cache test sets up each
 * condition with a CacheScope and then queries. The tests share no variables beyond that constant
 * table.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "frame/cache.h"
#include "frame/vector.h"
#include "ozkcv.h"
#include "support/core_double.h"

namespace {

using ozktest::CoreDouble;

TEST(Version, ConstantRecord) {
    const OzkVersionInfo* a = ozkcvGetLibVersion();
    const OzkVersionInfo* b = ozkcvGetLibVersion();
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(a, b);
    // Compares four bytes, so the zeros after "q4" count too; a string comparison would stop at
    // the first one.
    EXPECT_EQ(0, std::memcmp(a->targetCode, "q4\0\0", 4));
    EXPECT_STREQ("ozkCV AVX (q4)", a->libraryName);
    char expect[64];
    // Rebuilds the text from the numeric fields, so a number changed without its string fails
    // here.
    std::snprintf(expect, sizeof expect, "%d.%d.%d (r%d)", a->majorVersion, a->minorVersion, a->updateNumber,
                  a->buildNumber);
    EXPECT_STREQ(expect, a->versionText);
    // "Mmm dd yyyy": a month, a right-aligned day, a year.
    const std::string date = a->buildDate;
    // Stops the test on a wrong length, because the checks below index up to date[10].
    ASSERT_EQ(11u, date.size());
    EXPECT_NE(std::string("JanFebMarAprMayJunJulAugSepOctNovDec").find(date.substr(0, 3)), std::string::npos);
    EXPECT_EQ(' ', date[3]);
    // On the 7th, date[4] is a space and date[5] is '7'; on the 23rd they are '2' and '3'.
    EXPECT_TRUE(date[4] == ' ' || (date[4] >= '1' && date[4] <= '3'));
    EXPECT_TRUE(date[5] >= '0' && date[5] <= '9');
    EXPECT_EQ(' ', date[6]);
    for (int i = 7; i < 11; ++i) EXPECT_TRUE(date[i] >= '0' && date[i] <= '9');
}

using ReleaseFn = OzkResult (*)(void*);
struct ReleaseExport {
    const char* name;
    ReleaseFn fn;
};

const ReleaseExport kReleases[] = {
    {"ozkiMorphologyFree", ozkiMorphologyFree},
    {"ozkiInpaintFree_8u_C1R", ozkiInpaintFree_8u_C1R},
    {"ozkiInpaintFree_8u_C3R", ozkiInpaintFree_8u_C3R},
    {"ozkiPyramidFree", ozkiPyramidFree},
    {"ozkiPyramidLayerDownFree_8u_C1R", ozkiPyramidLayerDownFree_8u_C1R},
    {"ozkiPyramidLayerDownFree_8u_C3R", ozkiPyramidLayerDownFree_8u_C3R},
    {"ozkiPyramidLayerDownFree_16u_C1R", ozkiPyramidLayerDownFree_16u_C1R},
    {"ozkiPyramidLayerDownFree_16u_C3R", ozkiPyramidLayerDownFree_16u_C3R},
    {"ozkiPyramidLayerDownFree_32f_C1R", ozkiPyramidLayerDownFree_32f_C1R},
    {"ozkiPyramidLayerDownFree_32f_C3R", ozkiPyramidLayerDownFree_32f_C3R},
    {"ozkiPyramidLayerUpFree_8u_C1R", ozkiPyramidLayerUpFree_8u_C1R},
    {"ozkiPyramidLayerUpFree_8u_C3R", ozkiPyramidLayerUpFree_8u_C3R},
    {"ozkiPyramidLayerUpFree_16u_C1R", ozkiPyramidLayerUpFree_16u_C1R},
    {"ozkiPyramidLayerUpFree_16u_C3R", ozkiPyramidLayerUpFree_16u_C3R},
    {"ozkiPyramidLayerUpFree_32f_C1R", ozkiPyramidLayerUpFree_32f_C1R},
    {"ozkiPyramidLayerUpFree_32f_C3R", ozkiPyramidLayerUpFree_32f_C3R},
};

TEST(Release, EveryExportFreesThroughTheCoreLayer) {
    for (const ReleaseExport& e : kReleases) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(ozkResultNullPointer, e.fn(nullptr));
        // Taken as a baseline, so blocks already live elsewhere do not disturb the check.
        const int64_t before = CoreDouble::liveBlocks();
        // A plain block takes the place of a state: no initialiser runs before the release.
        uint8_t* state = ozk::vecMalloc_8u(100);
        ASSERT_NE(nullptr, state);
        EXPECT_EQ(before + 1, CoreDouble::liveBlocks());
        EXPECT_EQ(ozkResultNoError, e.fn(state));
        EXPECT_EQ(before, CoreDouble::liveBlocks());
    }
}

TEST(CacheQuery, ReportsTheCoreSizeOrTheFallback) {
    {
        ozktest::CacheScope c(3 * 1024 * 1024);
        EXPECT_EQ(3 * 1024 * 1024, ozk::queryMaxCacheSize());
    }
    {
        // With -1 as second argument the query must give the fallback, not the 123 passed beside
        // it.
        ozktest::CacheScope c(123, -1);
        EXPECT_EQ(ozk::kFallbackCacheSize, ozk::queryMaxCacheSize());
    }
}

}  // namespace
