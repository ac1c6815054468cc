// Shared pieces of the background-model tests: the mixture parameters and the allocation-failure
// sweep of an allocating initialiser.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "ozkcv.h"
#include "motion/background_params.h"
#include "support/core_double.h"

namespace ozktest {

// init(pp) makes `blocks` allocations. Failing each one in turn gives ozkResultNoMemory, leaves *pp
// alone and frees what was allocated; a successful build holds exactly `blocks` blocks, and
// release(p) frees them all.
template <class State>
void expectInitFailuresLeakNothing(int blocks, const std::function<OzkResult(State**)>& init,
                                   const std::function<OzkResult(State*)>& release) {
    for (int skip = 0; skip < blocks; ++skip) {
        SCOPED_TRACE(testing::Message() << "failing allocation " << skip);
        const int64_t live = CoreDouble::liveBlocks();
        int sentinel = 0;
        State* const marker = reinterpret_cast<State*>(&sentinel);
        State* s = marker;
        CoreDouble::failAllocations(skip);
        const OzkResult r = init(&s);
        CoreDouble::resetAllocations();
        EXPECT_EQ(ozkResultNoMemory, r);
        EXPECT_EQ(marker, s);
        EXPECT_EQ(live, CoreDouble::liveBlocks());
    }
    const int64_t live = CoreDouble::liveBlocks();
    State* s = nullptr;
    ASSERT_EQ(ozkResultNoError, init(&s));
    EXPECT_EQ(live + blocks, CoreDouble::liveBlocks());
    EXPECT_EQ(ozkResultNoError, release(s));
    EXPECT_EQ(live, CoreDouble::liveBlocks());
}

}  // namespace ozktest
