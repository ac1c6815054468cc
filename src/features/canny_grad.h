// The bordered Canny detector's gradient row kernels: 3x3 Sobel / Scharr and 5x5 Sobel derivatives
// of 8u rows with the border rule, the magnitude (sum of absolute values or Euclidean) above the
// low threshold into a float ring row, and a direction code 1..4 into the candidate map.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

// Which sides of the ROI are read from memory and how built sides are made.
struct CannySides {
    bool above, below, left, right;
    bool replicate;  // built sides repeat the edge pixels (else the border value)
};
// Nibble 6 without side flags reads every side from memory; with flags it builds the other sides
// from the border value, as nibble 0 does.
CannySides cannySides(int32_t border);

// The window of one ROI row: 2R + 1 row pointers at column 0 (null: a row of the border value).
// `blocks`: the eight-wide form (vector blocks, block bound for columns 0 .. 8 floor(w / 8) - 1).
template <int R>
void cannyGradRow(const uint8_t* const* rows, float* mag, uint8_t* map, int32_t width, bool scharr, bool euclid,
                  const CannySides& sides, uint8_t value, float low, bool blocks);

// The window rows of ROI row y of an image of height h by the border rule (any h).
template <int R>
void cannyWindowRows(const uint8_t* src, int32_t step, int32_t y, int32_t h, const CannySides& sides,
                     const uint8_t** rows);

void cannyGrad3TopRowKernel_8u(const uint8_t* src, int32_t step, float* mag, uint8_t* map, int32_t width,
                               int32_t filter, int32_t rule, int32_t border, uint8_t value, float low);
void cannyGrad3RowL1Kernel_8u(const uint8_t* src, int32_t step, float* mag, uint8_t* map, int32_t width,
                              int32_t filter, int32_t border, uint8_t value, float low);
void cannyGrad3RowL2Kernel_8u(const uint8_t* src, int32_t step, float* mag, uint8_t* map, int32_t width,
                              int32_t filter, int32_t border, uint8_t value, float low);
void cannyGrad3RowScalar_8u(const uint8_t* src, int32_t step, float* mag, uint8_t* map, int32_t width,
                            int32_t filter, int32_t rule, int32_t border, uint8_t value, float low);
void cannyGrad3BottomRowKernel_8u(const uint8_t* src, int32_t step, float* mag, uint8_t* map, int32_t width,
                                  int32_t filter, int32_t rule, int32_t border, uint8_t value, float low);
void cannyGrad5TopRowKernel_8u(const uint8_t* src, int32_t step, float* mag, uint8_t* map, int32_t width,
                               int32_t rule, int32_t border, uint8_t value, float low);
void cannyGrad5SecondRowKernel_8u(const uint8_t* src, int32_t step, float* mag, uint8_t* map, int32_t width,
                                  int32_t rule, int32_t border, uint8_t value, float low);
void cannyGrad5RowL1Kernel_8u(const uint8_t* src, int32_t step, float* mag, uint8_t* map, int32_t width,
                              int32_t border, uint8_t value, float low);
void cannyGrad5RowL2Kernel_8u(const uint8_t* src, int32_t step, float* mag, uint8_t* map, int32_t width,
                              int32_t border, uint8_t value, float low);
void cannyGrad5RowScalar_8u(const uint8_t* src, int32_t step, float* mag, uint8_t* map, int32_t width,
                            int32_t rule, int32_t border, uint8_t value, float low);
void cannyGrad5SecondLastRowKernel_8u(const uint8_t* src, int32_t step, float* mag, uint8_t* map, int32_t width,
                                      int32_t rule, int32_t border, uint8_t value, float low);
void cannyGrad5BottomRowKernel_8u(const uint8_t* src, int32_t step, float* mag, uint8_t* map, int32_t width,
                                  int32_t rule, int32_t border, uint8_t value, float low);

// Suppression of ROI row r by the direction codes in its map row: survivors get 0x80, strong ones
// are pushed as two int32 values (row, column).
void cannyNmsPushRow(const float* above, const float* mag, const float* below, uint8_t* map, int32_t width,
                     int32_t* stack, int32_t* count, float high, const int32_t* offsets, int32_t rowPlus2);

}  // namespace ozk
