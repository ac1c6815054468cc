// The pyramid record: level sizes, scales and the caller's level images and steps. Built by
// ozkiPyramidInitAlloc in one block (the header, then the sizes, image pointers, scales and steps),
// released by ozkiPyramidFree; the optical-flow tracker reads it.
#pragma once

#include <cstddef>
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

// The public header declares the same record for callers.
static_assert(sizeof(PyramidRecord) == sizeof(OzkPyramidRecord));
static_assert(offsetof(PyramidRecord, levelImages) == offsetof(OzkPyramidRecord, levelImages));
static_assert(offsetof(PyramidRecord, levelRois) == offsetof(OzkPyramidRecord, levelRois));
static_assert(offsetof(PyramidRecord, levelRates) == offsetof(OzkPyramidRecord, levelRates));
static_assert(offsetof(PyramidRecord, levelSteps) == offsetof(OzkPyramidRecord, levelSteps));
static_assert(offsetof(PyramidRecord, layerState) == offsetof(OzkPyramidRecord, layerState));
static_assert(offsetof(PyramidRecord, levelCount) == offsetof(OzkPyramidRecord, levelCount));

}  // namespace ozk
