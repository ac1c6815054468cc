// What the Gaussian filters share with their size query: the pipelines' work sizes for each data
// type and channel count, and the work-buffer formula.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

struct GaussianShape {
    int32_t type;
    int32_t channels;
    int64_t (*rowBytes)(int channels, int64_t k);                       // row core work area
    OzkResult (*colQuery)(OzkRoiSize roi, int32_t k, int32_t* bytes);  // column work area
};

// Null for a data type or channel count the Gaussian filters do not take.
const GaussianShape* gaussianShape(int32_t type, int32_t channels);

// Work-buffer bytes for an ROI, in 64 bits (INT64_MAX when a pipeline size does not fit).
int64_t gaussianBufferBytes(const GaussianShape& g, OzkRoiSize roi, int64_t k);

}  // namespace ozk
