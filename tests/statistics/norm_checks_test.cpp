// The argument checks of the norm, difference-norm and relative-norm exports, in each family's
// order, as one table.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ozkcv.h"
#include "support/check_table.h"

namespace {

// ---- Argument checks ----------------------------------------------------------------------------

TEST(Norm, ArgumentChecksInEachFamilysOrder) {
    alignas(16) static uint16_t w16[4 * 64 * 3];
    alignas(16) static float f32[4 * 64 * 3];
    alignas(16) static uint8_t u8[4 * 64 * 3];
    alignas(16) static uint8_t mk[4 * 64];
    double out = 0;
    const OzkRoiSize r{4, 2};
    using ozktest::CheckCase;
    std::vector<CheckCase> cases = {
        // One image: pointers, size, source step, source step multiple, mask step, coi.
        {"norm null source, width 0",
         [&] {
             return ozkiNorm_L1_16u_C1MR(nullptr, 8, mk, 4, {0, 2}, &out);
         },
         ozkResultNullPointer},
        {"norm null mask", [&] { return ozkiNorm_L1_16u_C1MR(w16, 8, nullptr, 4, r, &out); },
         ozkResultNullPointer},
        {"norm null result", [&] { return ozkiNorm_L1_16u_C1MR(w16, 8, mk, 4, r, nullptr); },
         ozkResultNullPointer},
        {"norm width 0",
         [&] {
             return ozkiNorm_L1_16u_C1MR(w16, 8, mk, 4, {0, 2}, &out);
         },
         ozkResultBadSize},
        {"norm height 0",
         [&] {
             return ozkiNorm_L1_16u_C1MR(w16, 8, mk, 4, {4, 0}, &out);
         },
         ozkResultBadSize},
        {"norm 16u step below a row", [&] { return ozkiNorm_L1_16u_C1MR(w16, 7, mk, 4, r, &out); },
         ozkResultBadStep},
        {"norm 16u odd step before small mask step",
         [&] { return ozkiNorm_L1_16u_C1MR(w16, 9, mk, 3, r, &out); }, ozkResultStepNotMultiple},
        {"norm 32f step not a multiple of 4 before small mask step",
         [&] { return ozkiNorm_L2_32f_C1MR(f32, 18, mk, 3, r, &out); }, ozkResultStepNotMultiple},
        {"norm mask step below width", [&] { return ozkiNorm_Inf_8u_C1MR(u8, 4, mk, 3, r, &out); },
         ozkResultBadStep},
        {"norm odd mask step accepted", [&] { return ozkiNorm_L1_16u_C1MR(w16, 8, mk, 5, r, &out); },
         ozkResultNoError},
        {"norm exact steps accepted (C3 16u)",
         [&] { return ozkiNorm_L2_16u_C3CMR(w16, 24, mk, 4, r, 3, &out); }, ozkResultNoError},
        {"norm C3 8u step below 3·width", [&] { return ozkiNorm_Inf_8u_C3CMR(u8, 11, mk, 4, r, 1, &out); },
         ozkResultBadStep},
        {"norm coi 0 after steps", [&] { return ozkiNorm_Inf_8u_C3CMR(u8, 12, mk, 4, r, 0, &out); },
         ozkResultBadChannelOfInterest},
        {"norm coi 4", [&] { return ozkiNorm_L1_32f_C3CMR(f32, 48, mk, 4, r, 4, &out); },
         ozkResultBadChannelOfInterest},
        {"norm small mask step before coi", [&] { return ozkiNorm_L1_32f_C3CMR(f32, 48, mk, 3, r, 4, &out); },
         ozkResultBadStep},
        {"norm negative step",
         [&] { return ozkiNorm_L1_8s_C1MR(reinterpret_cast<int8_t*>(u8), -4, mk, 4, r, &out); },
         ozkResultBadStep},
        // Two images: pointers, size, all three steps, then both step multiples, then coi.
        {"diff null second source, width 0",
         [&] {
             return ozkiNormDiff_L1_16u_C1MR(w16, 8, nullptr, 8, mk, 4, {0, 0}, &out);
         },
         ozkResultNullPointer},
        {"diff null mask", [&] { return ozkiNormDiff_Inf_8u_C1MR(u8, 4, u8, 4, nullptr, 4, r, &out); },
         ozkResultNullPointer},
        {"diff null result", [&] { return ozkiNormDiff_Inf_8u_C1MR(u8, 4, u8, 4, mk, 4, r, nullptr); },
         ozkResultNullPointer},
        {"diff height 0",
         [&] {
             return ozkiNormDiff_Inf_8u_C1MR(u8, 4, u8, 4, mk, 4, {4, 0}, &out);
         },
         ozkResultBadSize},
        {"diff small second step before odd first step",
         [&] { return ozkiNormDiff_L1_16u_C1MR(w16, 9, w16, 6, mk, 4, r, &out); }, ozkResultBadStep},
        {"diff small mask step before odd step",
         [&] { return ozkiNormDiff_L1_16u_C1MR(w16, 9, w16, 8, mk, 3, r, &out); }, ozkResultBadStep},
        {"diff odd second step",
         [&] { return ozkiNormDiff_L2_16u_C3CMR(w16, 24, w16, 25, mk, 4, r, 0, &out); },
         ozkResultStepNotMultiple},
        {"diff 32f second step not a multiple of 4",
         [&] { return ozkiNormDiff_Inf_32f_C1MR(f32, 16, f32, 18, mk, 4, r, &out); },
         ozkResultStepNotMultiple},
        {"diff 8u odd steps accepted",
         [&] { return ozkiNormDiff_L2_8u_C3CMR(u8, 13, u8, 15, mk, 5, r, 2, &out); }, ozkResultNoError},
        {"diff coi 4",
         [&] {
             return ozkiNormDiff_L2_8s_C3CMR(reinterpret_cast<int8_t*>(u8), 12, reinterpret_cast<int8_t*>(u8),
                                             12, mk, 4, r, 4, &out);
         },
         ozkResultBadChannelOfInterest},
        // Relative norms: the difference norms' order and codes.
        {"rel null first source", [&] { return ozkiNormRel_L2_16u_C1MR(nullptr, 8, w16, 8, mk, 4, r, &out); },
         ozkResultNullPointer},
        {"rel small mask step before odd step",
         [&] { return ozkiNormRel_L1_16u_C1MR(w16, 9, w16, 8, mk, 3, r, &out); }, ozkResultBadStep},
        {"rel 32f step not a multiple of 4",
         [&] { return ozkiNormRel_L1_32f_C3CMR(f32, 50, f32, 48, mk, 4, r, 1, &out); },
         ozkResultStepNotMultiple},
        {"rel coi 0", [&] { return ozkiNormRel_Inf_16u_C3CMR(w16, 24, w16, 24, mk, 4, r, 0, &out); },
         ozkResultBadChannelOfInterest},
    };
    ozktest::expectChecks(cases);

    // A failed check leaves the result alone.
    double untouched = 42.0;
    EXPECT_EQ(ozkResultBadChannelOfInterest,
              ozkiNormRel_Inf_8u_C3CMR(u8, 12, u8, 12, mk, 4, r, 4, &untouched));
    EXPECT_EQ(ozkResultBadChannelOfInterest, ozkiNorm_L2_8u_C3CMR(u8, 12, mk, 4, r, 0, &untouched));
    EXPECT_EQ(42.0, untouched);
}

}  // namespace
