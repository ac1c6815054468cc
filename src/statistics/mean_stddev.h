// Means and standard deviations: kernels that return the sum S and the sum of squares Q of the
// selected values (and their count where a mask selects), and the second-pass kernels of the
// float functions that sum squared deviations from the first-pass mean. No checks; coiIndex is
// coi - 1; "advanced" sources point at the channel.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

void meanStdDevKernel_8u_C1(const uint8_t* pSrc, int32_t step, int32_t width, int32_t height, int64_t* pS,
                            double* pQ);
void meanStdDevKernel_8s_C1(const int8_t* pSrc, int32_t step, int32_t width, int32_t height, int32_t* pS,
                            int64_t* pQ);
void meanStdDevKernel_16u_C1(const uint16_t* pSrc, int32_t step, int32_t width, int32_t height, double* pS,
                             double* pQ);
// Advanced source; rowBytes is 3 * width.
void meanStdDevKernel_8u_C3C(const uint8_t* pSrc, int32_t step, int32_t rowBytes, int32_t height,
                             int32_t coiIndex, int64_t* pS, double* pQ);
void meanStdDevKernel_8s_C3C(const int8_t* pSrc, int32_t step, int32_t width, int32_t height,
                             int32_t coiIndex, int32_t* pS, int64_t* pQ);
void meanStdDevKernel_16u_C3C(const uint16_t* pSrc, int32_t step, int32_t width, int32_t height,
                              int32_t coiIndex, double* pS, double* pQ);
void meanStdDevKernel_8s_C1M(const int8_t* pSrc, int32_t step, const uint8_t* pMask, int32_t maskStep,
                             int32_t width, int32_t height, int32_t* pS, int64_t* pQ, int64_t* pCount);
void meanStdDevKernel_16u_C1M(const uint16_t* pSrc, int32_t step, const uint8_t* pMask, int32_t maskStep,
                              int32_t width, int32_t height, double* pS, double* pQ, int64_t* pCount);
// Advanced source; rowBytes is 3 * width.
void meanStdDevKernel_8u_C3CM(const uint8_t* pSrc, int32_t step, const uint8_t* pMask, int32_t maskStep,
                              int32_t rowBytes, int32_t height, int32_t coiIndex, int64_t* pS, double* pQ,
                              int64_t* pCount);
void meanStdDevKernel_8s_C3CM(const int8_t* pSrc, int32_t step, const uint8_t* pMask, int32_t maskStep,
                              int32_t rowBytes, int32_t height, int32_t coiIndex, int32_t* pS, int64_t* pQ,
                              int64_t* pCount);
void meanStdDevKernel_16u_C3CM(const uint16_t* pSrc, int32_t step, const uint8_t* pMask, int32_t maskStep,
                               int32_t width, int32_t height, int32_t coiIndex, double* pS, double* pQ,
                               int64_t* pCount);

// Float kernels: single-precision sums over the whole ROI (Small), over each pair of rows (the
// general kernels and the three-channel aligned one) or over each row (the one-channel aligned
// kernel and the masked ones), each scope's totals added in double precision. Three-channel
// sources are not advanced; rowElems is 3 * width.
void meanStdDevSmallKernel_32f_C1(const float* pSrc, int32_t step, int32_t width, int32_t height, double* pS,
                                  double* pQ);
void meanStdDevKernel_32f_C1(const float* pSrc, int32_t step, int32_t width, int32_t height, double* pS,
                             double* pQ);
void meanStdDevAlignedKernel_32f_C1(const float* pSrc, int32_t step, int32_t width, int32_t height,
                                    double* pS, double* pQ);
void meanStdDevSmallKernel_32f_C3C(const float* pSrc, int32_t step, int32_t rowElems, int32_t height,
                                   int32_t coiIndex, double* pS, double* pQ);
void meanStdDevKernel_32f_C3C(const float* pSrc, int32_t step, int32_t rowElems, int32_t height,
                              int32_t coiIndex, double* pS, double* pQ);
void meanStdDevAlignedKernel_32f_C3C(const float* pSrc, int32_t step, int32_t rowElems, int32_t height,
                                     int32_t coiIndex, double* pS, double* pQ);
void meanStdDevKernel_32f_C1M(const float* pSrc, int32_t step, const uint8_t* pMask, int32_t maskStep,
                              int32_t width, int32_t height, double* pS, double* pQ, int64_t* pCount);
// coiOffset is the byte offset 4 * (coi - 1) of the channel.
void meanStdDevKernel_32f_C3CM(const float* pSrc, int32_t step, const uint8_t* pMask, int32_t maskStep,
                               int32_t rowElems, int32_t height, int32_t coiOffset, double* pS, double* pQ,
                               int64_t* pCount);

// Sum over the whole ROI, in single precision, of (x - m)^2; unselected pixels count as m.
void sqDevSumKernel_32f_C1(const float* pSrc, int32_t step, int32_t width, int32_t height, const float* pM,
                           double* pD);
void sqDevSumKernel_32f_C3C(const float* pSrc, int32_t step, int32_t rowElems, int32_t height,
                            int32_t coiIndex, const float* pM, double* pD);
void sqDevSumKernel_32f_C1M(const float* pSrc, int32_t step, const uint8_t* pMask, int32_t maskStep,
                            int32_t width, int32_t height, const float* pM, double* pD);
void sqDevSumKernel_32f_C3CM(const float* pSrc, int32_t step, const uint8_t* pMask, int32_t maskStep,
                             int32_t rowElems, int32_t height, int32_t coiOffset, const float* pM,
                             double* pD);

}  // namespace ozk
