// Table-driven tests of argument-check order: each row makes one call with one or more bad
// arguments and names the code that must come back.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ozkcv.h"

namespace ozktest {

struct CheckCase {
    std::string what;
    std::function<OzkResult()> call;
    OzkResult expected;
};

inline void expectChecks(const std::vector<CheckCase>& cases) {
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.expected, c.call()) << c.what;
    }
}

}  // namespace ozktest
