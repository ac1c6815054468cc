// Change masks of two 8-bit images: 255 where the absolute difference of a channel exceeds a
// threshold derived from the images' own difference histogram, 0 elsewhere. No argument is tested;
// callers have screened the ROI.
#pragma once

#include <cstdint>

namespace ozk {

void changeMask_8u_C1(const uint8_t* pA, int32_t stepA, const uint8_t* pB, int32_t stepB, uint8_t* pMask,
                      int32_t maskStep, int32_t width, int32_t height);
void changeMask_8u_C3(const uint8_t* pA, int32_t stepA, const uint8_t* pB, int32_t stepB, uint8_t* pMask,
                      int32_t maskStep, int32_t width, int32_t height);

// The threshold of one channel from its histogram of absolute differences: the largest of 10 and
// the standard deviations of every upper tail of the histogram.
double changeThreshold(const uint32_t (&bins)[256]);

}  // namespace ozk
