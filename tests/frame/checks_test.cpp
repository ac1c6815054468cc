// The shared argument checks, exercised through a model function that tests a two-image call in
// the library's common order.
#include <gtest/gtest.h>

#include <cstdint>

#include "frame/checks.h"
#include "support/check_table.h"

namespace {

using ozktest::CheckCase;

// A two-image, one-channel-of-interest function as every export writes its checks.
template <class T>
OzkResult modelCall(const T* src, int srcStep, T* dst, int dstStep, int w, int h, int channels, int coi) {
    using namespace ozk;
    if (anyNull(src, dst)) return ozkResultNullPointer;
    if (badRoi(w, h)) return ozkResultBadSize;
    const int pix = int(sizeof(T)) * channels;
    if (OzkResult r = checkSteps(w, {{srcStep, pix}, {dstStep, pix}}); r != ozkResultNoError) return r;
    if (sizeof(T) > 1)
        if (OzkResult r = checkStepMultiples(int(sizeof(T)), {srcStep, dstStep}); r != ozkResultNoError)
            return r;
    if (channels == 3 && badCoi(coi)) return ozkResultBadChannelOfInterest;
    return ozkResultNoError;
}

TEST(ArgumentChecks, CommonOrder) {
    uint8_t b8[64] = {};
    uint16_t b16[64] = {};
    const std::vector<CheckCase> cases = {
        {"null image with zero width", [&] { return modelCall<uint8_t>(nullptr, 8, b8, 8, 0, 1, 1, 1); },
         ozkResultNullPointer},
        {"null destination, bad step", [&] { return modelCall<uint8_t>(b8, 0, nullptr, 0, 4, 1, 1, 1); },
         ozkResultNullPointer},
        {"zero width with too small step", [&] { return modelCall<uint8_t>(b8, 0, b8, 0, 0, 1, 1, 1); },
         ozkResultBadSize},
        {"negative height", [&] { return modelCall<uint8_t>(b8, 8, b8, 8, 4, -1, 1, 1); }, ozkResultBadSize},
        {"step equal to the row", [&] { return modelCall<uint8_t>(b8, 4, b8, 4, 4, 2, 1, 1); }, ozkResultNoError},
        {"step one byte short", [&] { return modelCall<uint8_t>(b8, 3, b8, 4, 4, 2, 1, 1); }, ozkResultBadStep},
        {"second step short", [&] { return modelCall<uint8_t>(b8, 4, b8, 3, 4, 2, 1, 1); }, ozkResultBadStep},
        {"8-bit odd step passes", [&] { return modelCall<uint8_t>(b8, 5, b8, 7, 4, 2, 1, 1); }, ozkResultNoError},
        {"16-bit odd step", [&] { return modelCall<uint16_t>(b16, 9, b16, 8, 4, 2, 1, 1); },
         ozkResultStepNotMultiple},
        {"16-bit odd second step", [&] { return modelCall<uint16_t>(b16, 8, b16, 11, 4, 2, 1, 1); },
         ozkResultStepNotMultiple},
        {"16-bit short step before multiple", [&] { return modelCall<uint16_t>(b16, 7, b16, 9, 4, 2, 1, 1); },
         ozkResultBadStep},
        {"row bytes beyond 32 bits", [&] { return modelCall<uint16_t>(b16, INT32_MAX - 1, b16, INT32_MAX - 1,
                                                                       0x40000000, 1, 1, 1); },
         ozkResultBadStep},
        {"coi 1", [&] { return modelCall<uint8_t>(b8, 12, b8, 12, 4, 1, 3, 1); }, ozkResultNoError},
        {"coi 3", [&] { return modelCall<uint8_t>(b8, 12, b8, 12, 4, 1, 3, 3); }, ozkResultNoError},
        {"coi 0", [&] { return modelCall<uint8_t>(b8, 12, b8, 12, 4, 1, 3, 0); }, ozkResultBadChannelOfInterest},
        {"coi 4", [&] { return modelCall<uint8_t>(b8, 12, b8, 12, 4, 1, 3, 4); }, ozkResultBadChannelOfInterest},
        {"coi -1", [&] { return modelCall<uint8_t>(b8, 12, b8, 12, 4, 1, 3, -1); }, ozkResultBadChannelOfInterest},
        {"coi INT32_MIN", [&] { return modelCall<uint8_t>(b8, 12, b8, 12, 4, 1, 3, INT32_MIN); },
         ozkResultBadChannelOfInterest},
        {"step checked before coi", [&] { return modelCall<uint8_t>(b8, 11, b8, 12, 4, 1, 3, 0); },
         ozkResultBadStep},
    };
    ozktest::expectChecks(cases);
}

TEST(ArgumentChecks, Helpers) {
    EXPECT_TRUE(ozk::stepsNotMultiple(4, 8, 16, 2));
    EXPECT_FALSE(ozk::stepsNotMultiple(4, 8, 16, 4));
    EXPECT_TRUE(ozk::stepsNotMultiple(2, -3));
    EXPECT_EQ(int64_t(0x40000000) * 4, ozk::rowBytes(0x40000000, 4));
    EXPECT_TRUE(ozk::fitsInt32(INT32_MAX));
    EXPECT_FALSE(ozk::fitsInt32(int64_t(INT32_MAX) + 1));
}

// The screen with a step multiple per image: an 8-bit source step may be odd while a 16-bit
// destination step may not; each failure in the common order.
TEST(ArgumentChecks, ImagesWithOwnElementSizes) {
    using ozk::checkImagesEach;
    uint8_t b[64] = {};
    EXPECT_EQ(ozkResultNullPointer, checkImagesEach(0, 0, {{b, 5, 1, 1}, {nullptr, 0, 2, 2}}));
    EXPECT_EQ(ozkResultNullPointer, checkImagesEach(4, 1, {{b, 5, 1, 1}, {b, 8, 2, 2}}, {nullptr}));
    EXPECT_EQ(ozkResultBadSize, checkImagesEach(4, 0, {{b, 3, 1, 1}, {b, 7, 2, 2}}, {b}));
    EXPECT_EQ(ozkResultBadStep, checkImagesEach(4, 1, {{b, 5, 1, 1}, {b, 7, 2, 2}}));
    EXPECT_EQ(ozkResultStepNotMultiple, checkImagesEach(4, 1, {{b, 5, 1, 1}, {b, 9, 2, 2}}));
    EXPECT_EQ(ozkResultNoError, checkImagesEach(4, 1, {{b, 5, 1, 1}, {b, 10, 2, 2}}, {b}));
}


// Images with their own rows: a destination of another width, a row that only has to be positive
// or is not tested, and an optional image the call leaves out (skipped by every test, its null
// pointer included). Each failure in the common order.
TEST(ArgumentChecks, ImagesWithOwnRows) {
    using ozk::checkImageRows;
    using ozk::kAnyStep;
    using ozk::kPositiveStep;
    uint8_t b[64] = {};
    const std::vector<CheckCase> cases = {
        {"null optional image left out", [&] { return checkImageRows(4, 1, {{b, 4, 4}, {nullptr, 0, 4, 4, false}}); },
         ozkResultNoError},
        {"null optional image used", [&] { return checkImageRows(4, 1, {{b, 4, 4}, {nullptr, 0, 4, 4, true}}); },
         ozkResultNullPointer},
        {"null other pointer before size", [&] { return checkImageRows(0, 1, {{b, 4, 4}}, {nullptr}); },
         ozkResultNullPointer},
        {"size before a short row", [&] { return checkImageRows(4, 0, {{b, 1, 4}}); }, ozkResultBadSize},
        {"row longer than the ROI", [&] { return checkImageRows(4, 1, {{b, 4, 4}, {b, 7, 8}}); }, ozkResultBadStep},
        {"row of the longer image fits", [&] { return checkImageRows(4, 1, {{b, 4, 4}, {b, 8, 8}}); },
         ozkResultNoError},
        {"positive step: 1 passes", [&] { return checkImageRows(9, 1, {{b, 1, kPositiveStep}}); }, ozkResultNoError},
        {"positive step: 0 fails", [&] { return checkImageRows(9, 1, {{b, 0, kPositiveStep}}); }, ozkResultBadStep},
        {"any step: negative passes", [&] { return checkImageRows(9, 1, {{b, INT32_MIN, kAnyStep}}); },
         ozkResultNoError},
        {"any step still tests the multiple", [&] { return checkImageRows(9, 1, {{b, -6, kAnyStep, 4}}); },
         ozkResultStepNotMultiple},
        {"every row before any multiple", [&] { return checkImageRows(4, 1, {{b, 6, 4, 4}, {b, 3, 4}}); },
         ozkResultBadStep},
        {"unused image's bad step ignored", [&] { return checkImageRows(4, 1, {{b, 4, 4}, {b, 1, 8, 4, false}}); },
         ozkResultNoError},
    };
    ozktest::expectChecks(cases);
}

}  // namespace
