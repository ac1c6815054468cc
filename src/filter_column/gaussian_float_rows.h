// The 8u Gaussian filters on float intermediate rows. Where the sums of both passes are exact in
// single precision (the divisor a power of two and the taps small enough, as every record made for
// 8u data is), the order of the products and sums cannot change a result, and the integer rows
// the row core would round to can be kept as floats: the column pass then reads them without
// widening, in whole 256-bit lanes, and the row pass never narrows.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

// True when every sum of both passes over 8u data with these Q(shift) taps is exact in single
// precision and the intermediate rows need no clamp (see the source for the bounds).
bool gaussianFloatRowsExact8u(const int16_t* taps, int32_t k, int32_t shift);

// The whole filter over an image taller than the kernel, with float rows carved from `buffer`
// (`bufferBytes` of it usable). False, with nothing written, when the buffer holds too few rows.
// `value` points to the border value of each channel.
bool gaussianFloatRows8u_C1(const uint8_t* src, int32_t srcStep, uint8_t* dst, int32_t dstStep, OzkRoiSize roi,
                            int32_t k, int32_t border, const uint8_t* value, const int16_t* taps, int32_t shift,
                            uint8_t* buffer, int64_t bufferBytes);
bool gaussianFloatRows8u_C3(const uint8_t* src, int32_t srcStep, uint8_t* dst, int32_t dstStep, OzkRoiSize roi,
                            int32_t k, int32_t border, const uint8_t* value, const int16_t* taps, int32_t shift,
                            uint8_t* buffer, int64_t bufferBytes);

}  // namespace ozk
