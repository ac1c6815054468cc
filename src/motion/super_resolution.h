// The super-resolution state: the PSF table copied from the caller, with the PSF size and count
// it was built for, so that working calls refuse other states and indices past the table.
#pragma once

#include <cstdint>

#include "frame/common.h"

struct OzkSRHNState {
    uint32_t tag;      // kSrhnTag2x2 or kSrhnTag3x3 while the state is alive
    int32_t count;     // number of PSFs in the table
    float* psfTable;   // count x 4 floats (2x2) or count x 12 floats (3x3: rows of three and a 0)
};

namespace ozk {

using SRHNState = OzkSRHNState;

constexpr uint32_t kSrhnTag2x2 = 0x32485253u;  // "SRH2"
constexpr uint32_t kSrhnTag3x3 = 0x33485253u;  // "SRH3"

// Floats per PSF in the state's table.
constexpr int32_t srhnTableFloats(int32_t k) { return k == 2 ? 4 : 12; }

}  // namespace ozk
