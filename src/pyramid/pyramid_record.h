// The pyramid record: level sizes, scales and the caller's level images and steps. Built by
// ozkiPyramidInitAlloc in one block (the header, then the sizes, image pointers, scales and steps),
// released by ozkiPyramidFree; the optical-flow tracker reads it.
#pragma once

#include <cstdint>

#include "ozkcv.h"

namespace ozk {

struct PyramidRecord {
    void** levelImages;     // levelCount + 1 image pointers, set by the caller (entry 0: the base)
    OzkRoiSize* levelRois;  // entry 0 the base size, entry i + 1 the down size of entry i
    double* levelRates;     // rate^-i
    int32_t* levelSteps;    // row steps in bytes, set by the caller
    void* layerState;       // reserved for the caller, never read by the library
    int32_t levelCount;     // levels above the base
};

}  // namespace ozk
