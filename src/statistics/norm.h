// Kernels of the norms, difference norms and relative norms of masked 8u, 8s and 16u images,
// one-channel (C1M) or one channel of interest of three-channel data (C3CM, c = coi - 1).
// They trust their arguments and walk the whole ROI.
//
// Results: Inf kernels the unsigned maximum of the element width; L1 8-bit kernels add each row's
// exact sum to the double already there (normL1Kernel_8u_C1M hands back one 32-bit total instead,
// normL1WideKernel_8u_C1M writes the double total once); L1 16u kernels write the exact sum as a
// double; L2 8-bit kernels write the exact 64-bit sum of squares; L2 16u kernels write the
// double sum of single-precision squares. Relative-norm kernels write the numerator (|a - b|)
// and the denominator (|b|) side by side.
#pragma once

#include <cstdint>

#include "frame/common.h"
#include "statistics/norm_tables.h"

namespace ozk {

// Steps are byte distances between row starts, and height comes before width. Any nonzero mask
// byte selects its pixel fully, so 1 and 255 act alike. An empty ROI or an all-zero mask gives 0,
// the starting value of the maximum.
void normInfKernel_8u_C1M(const uint8_t* src, const uint8_t* mask, uint8_t* result, int32_t srcStep,
                          int32_t maskStep, int32_t height, int32_t width);
// c is zero-based and picks a record of the channel mask table, so it must be 0, 1 or 2. The value
// of pixel x is element 3 * x + c: pixel 5 with c = 2 is element 17. Width counts pixels, and the
// mask has one byte per pixel, not three.
void normInfKernel_8u_C3CM(const uint8_t* src, const uint8_t* mask, uint8_t* result, int32_t srcStep,
                           int32_t maskStep, int32_t height, int32_t width, int32_t c);
// The result is unsigned because |-128| is 128, which int8_t cannot hold. The maximum must compare
// unsigned too: as a signed byte that magnitude would rank below 1.
void normInfKernel_8s_C1M(const int8_t* src, const uint8_t* mask, uint8_t* result, int32_t srcStep,
                          int32_t maskStep, int32_t height, int32_t width);
void normInfKernel_8s_C3CM(const int8_t* src, const uint8_t* mask, uint8_t* result, int32_t srcStep,
                           int32_t maskStep, int32_t height, int32_t width, int32_t c);
// A row of 23 pixels goes as two blocks of 8, one block of 4 and three single pixels, so nothing
// past the width is read from the image or the mask. Rows need not be aligned to two bytes.
void normInfKernel_16u_C1M(const uint16_t* src, const uint8_t* mask, uint16_t* result, int32_t srcStep,
                           int32_t maskStep, int32_t height, int32_t width);
// There is no block of 4 for three-channel rows: 23 pixels go as two blocks of 8 and seven single
// pixels.
void normInfKernel_16u_C3CM(const uint16_t* src, const uint8_t* mask, uint16_t* result, int32_t srcStep,
                            int32_t maskStep, int32_t height, int32_t width, int32_t c);
// The 32-bit total limits the ROI: 8,421,504 selected pixels of value 255 give 2,147,483,520, and
// one more would pass the int32_t range. Larger areas need normL1WideKernel_8u_C1M.
void normL1Kernel_8u_C1M(const uint8_t* src, const uint8_t* mask, int32_t* result, int32_t srcStep,
                         int32_t maskStep, int32_t height, int32_t width);
// What *result held before does not matter here, unlike in the other 8-bit L1 kernels that return
// a double, where it becomes part of the sum.
void normL1WideKernel_8u_C1M(const uint8_t* src, const uint8_t* mask, double* result, int32_t srcStep,
                             int32_t maskStep, int32_t height, int32_t width);
// The caller must set *result before the call, normally to 0.0. If it holds 10.0 and two rows sum
// to 5 and 7, it ends as 22.0.
void normL1Kernel_8u_C3CM(const uint8_t* src, const uint8_t* mask, double* result, int32_t srcStep,
                          int32_t maskStep, int32_t height, int32_t width, int32_t c);
// A selected -128 adds 128. An empty ROI or mask leaves *result at the value it came in with, so
// an unset double stays unset.
void normL1Kernel_8s_C1M(const int8_t* src, const uint8_t* mask, double* result, int32_t srcStep,
                         int32_t maskStep, int32_t height, int32_t width);
void normL1Kernel_8s_C3CM(const int8_t* src, const uint8_t* mask, double* result, int32_t srcStep,
                          int32_t maskStep, int32_t height, int32_t width, int32_t c);
// Overwrites *result, so no zeroing is needed before the call. The 32-bit lanes of SumU16 take at
// most 131,070 per block and are emptied every 8192 blocks, at no more than 1,073,725,440, which
// is why the sum stays exact.
void normL1Kernel_16u_C1M(const uint16_t* src, const uint8_t* mask, double* result, int32_t srcStep,
                          int32_t maskStep, int32_t height, int32_t width);
void normL1Kernel_16u_C3CM(const uint16_t* src, const uint8_t* mask, double* result, int32_t srcStep,
                           int32_t maskStep, int32_t height, int32_t width, int32_t c);
// The caller takes the square root: selected values 3 and 4 give 25, not 5. The result is 64-bit
// because 33,026 pixels of value 255 already exceed int32_t.
void normL2Kernel_8u_C1M(const uint8_t* src, const uint8_t* mask, int64_t* result, int32_t srcStep,
                         int32_t maskStep, int32_t height, int32_t width);
void normL2Kernel_8u_C3CM(const uint8_t* src, const uint8_t* mask, int64_t* result, int32_t srcStep,
                          int32_t maskStep, int32_t height, int32_t width, int32_t c);
// The sign drops out before squaring, and -128 contributes 16,384. SumSqU8 empties its 32-bit
// lanes every 4096 blocks, at no more than 1,065,369,600 each, so they cannot wrap.
void normL2Kernel_8s_C1M(const int8_t* src, const uint8_t* mask, int64_t* result, int32_t srcStep,
                         int32_t maskStep, int32_t height, int32_t width);
void normL2Kernel_8s_C3CM(const int8_t* src, const uint8_t* mask, int64_t* result, int32_t srcStep,
                          int32_t maskStep, int32_t height, int32_t width, int32_t c);
// Squares above 2^24 may be rounded before they are added: 65535² is 4,294,836,225 but becomes
// 4,294,836,224 as a float. The low bits also depend on how SumSqU16 groups the squares, so
// changing its Group or TailDouble can change the result.
void normL2Kernel_16u_C1M(const uint16_t* src, const uint8_t* mask, double* result, int32_t srcStep,
                          int32_t maskStep, int32_t height, int32_t width);
// Within a block the channel's values follow the order of the table's shuffle, so the partial sums
// may pair other pixels than in the one-channel kernel, and the last bits may differ for equal
// data.
void normL2Kernel_16u_C3CM(const uint16_t* src, const uint8_t* mask, double* result, int32_t srcStep,
                           int32_t maskStep, int32_t height, int32_t width, int32_t c);
// Each image has its own step. |a - b| is formed without wrapping: for 5 and 250 one saturated
// subtraction gives 0, the other 245, and their OR is 245.
void normDiffInfKernel_8u_C1M(const uint8_t* src1, const uint8_t* src2, const uint8_t* mask, uint8_t* result,
                              int32_t src1Step, int32_t src2Step, int32_t maskStep, int32_t height,
                              int32_t width);
void normDiffInfKernel_8u_C3CM(const uint8_t* src1, const uint8_t* src2, const uint8_t* mask, uint8_t* result,
                               int32_t src1Step, int32_t src2Step, int32_t maskStep, int32_t height,
                               int32_t width, int32_t c);
// Signed differences reach 255, so the result is unsigned. Flipping the sign bits first turns -128
// and 127 into 0 and 255, whose unsigned difference is the right one. Only this kernel and
// normDiffL2Kernel_8s_C1M take a bias block from the caller.
void normDiffInfKernel_8s_C1M(const int8_t* src1, const int8_t* src2, const uint8_t* mask, uint8_t* result,
                              const BiasBlock8s* bias, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                              int32_t height, int32_t width);
// Takes no bias argument, unlike the one-channel form, so the two cannot be called through one
// signature.
void normDiffInfKernel_8s_C3CM(const int8_t* src1, const int8_t* src2, const uint8_t* mask, uint8_t* result,
                               int32_t src1Step, int32_t src2Step, int32_t maskStep, int32_t height,
                               int32_t width, int32_t c);
// The full range fits the result: 0 against 65535 gives 65535.
void normDiffInfKernel_16u_C1M(const uint16_t* src1, const uint16_t* src2, const uint8_t* mask,
                               uint16_t* result, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                               int32_t height, int32_t width);
void normDiffInfKernel_16u_C3CM(const uint16_t* src1, const uint16_t* src2, const uint8_t* mask,
                                uint16_t* result, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                                int32_t height, int32_t width, int32_t c);
// Swapping the two images, with their steps, gives the same sum. As a running sum, *result must be
// set by the caller before the first row is added.
void normDiffL1Kernel_8u_C1M(const uint8_t* src1, const uint8_t* src2, const uint8_t* mask, double* result,
                             int32_t src1Step, int32_t src2Step, int32_t maskStep, int32_t height,
                             int32_t width);
void normDiffL1Kernel_8u_C3CM(const uint8_t* src1, const uint8_t* src2, const uint8_t* mask, double* result,
                              int32_t src1Step, int32_t src2Step, int32_t maskStep, int32_t height,
                              int32_t width, int32_t c);
// Differences are taken at full width: -100 against 100 adds 200, not a wrapped byte.
void normDiffL1Kernel_8s_C1M(const int8_t* src1, const int8_t* src2, const uint8_t* mask, double* result,
                             int32_t src1Step, int32_t src2Step, int32_t maskStep, int32_t height,
                             int32_t width);
void normDiffL1Kernel_8s_C3CM(const int8_t* src1, const int8_t* src2, const uint8_t* mask, double* result,
                              int32_t src1Step, int32_t src2Step, int32_t maskStep, int32_t height,
                              int32_t width, int32_t c);
// Stores the sum over the old *result, so 16u and 8-bit difference kernels need different handling
// by the caller when their results are combined over several calls.
void normDiffL1Kernel_16u_C1M(const uint16_t* src1, const uint16_t* src2, const uint8_t* mask, double* result,
                              int32_t src1Step, int32_t src2Step, int32_t maskStep, int32_t height,
                              int32_t width);
void normDiffL1Kernel_16u_C3CM(const uint16_t* src1, const uint16_t* src2, const uint8_t* mask,
                               double* result, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                               int32_t height, int32_t width, int32_t c);
// Holds the sum before the root: differences of 3 and -4 give 25.
void normDiffL2Kernel_8u_C1M(const uint8_t* src1, const uint8_t* src2, const uint8_t* mask, int64_t* result,
                             int32_t src1Step, int32_t src2Step, int32_t maskStep, int32_t height,
                             int32_t width);
// The other two channels have no effect: pixels (1, 50, 9) and (1, 47, 0) with c = 1 contribute 9.
void normDiffL2Kernel_8u_C3CM(const uint8_t* src1, const uint8_t* src2, const uint8_t* mask, int64_t* result,
                              int32_t src1Step, int32_t src2Step, int32_t maskStep, int32_t height,
                              int32_t width, int32_t c);
// A single pixel contributes at most 255² = 65,025, from -128 against 127.
void normDiffL2Kernel_8s_C1M(const int8_t* src1, const int8_t* src2, const uint8_t* mask, int64_t* result,
                             const BiasBlock8s* bias, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                             int32_t height, int32_t width);
void normDiffL2Kernel_8s_C3CM(const int8_t* src1, const int8_t* src2, const uint8_t* mask, int64_t* result,
                              int32_t src1Step, int32_t src2Step, int32_t maskStep, int32_t height,
                              int32_t width, int32_t c);
// The difference is exact and rounding starts with its square: a difference of 4097 squares to
// 16,785,409 but is held as 16,785,408 in single precision.
void normDiffL2Kernel_16u_C1M(const uint16_t* src1, const uint16_t* src2, const uint8_t* mask, double* result,
                              int32_t src1Step, int32_t src2Step, int32_t maskStep, int32_t height,
                              int32_t width);
void normDiffL2Kernel_16u_C3CM(const uint16_t* src1, const uint16_t* src2, const uint8_t* mask,
                               double* result, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                               int32_t height, int32_t width, int32_t c);
// src2 is the reference, so the images cannot be swapped. The two maxima are independent and may
// come from different pixels: pairs (10, 4) and (3, 8) give num 6 and den 8.
void normRelInfKernel_8u_C1M(const uint8_t* src1, const uint8_t* src2, const uint8_t* mask, uint8_t* num,
                             uint8_t* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                             int32_t height, int32_t width);
void normRelInfKernel_8u_C3CM(const uint8_t* src1, const uint8_t* src2, const uint8_t* mask, uint8_t* num,
                              uint8_t* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                              int32_t height, int32_t width, int32_t c);
// num can reach 255 but den only 128, the magnitude of -128.
void normRelInfKernel_8s_C1M(const int8_t* src1, const int8_t* src2, const uint8_t* mask, uint8_t* num,
                             uint8_t* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                             int32_t height, int32_t width);
void normRelInfKernel_8s_C3CM(const int8_t* src1, const int8_t* src2, const uint8_t* mask, uint8_t* num,
                              uint8_t* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                              int32_t height, int32_t width, int32_t c);
// No division is done here. den is 0 when the mask selects nothing or the selected reference
// pixels are all 0, so the caller must handle that before dividing.
void normRelInfKernel_16u_C1M(const uint16_t* src1, const uint16_t* src2, const uint8_t* mask, uint16_t* num,
                              uint16_t* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                              int32_t height, int32_t width);
void normRelInfKernel_16u_C3CM(const uint16_t* src1, const uint16_t* src2, const uint8_t* mask, uint16_t* num,
                               uint16_t* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                               int32_t height, int32_t width, int32_t c);
// Both num and den are running sums and both need a starting value from the caller; clearing only
// one spoils the ratio.
void normRelL1Kernel_8u_C1M(const uint8_t* src1, const uint8_t* src2, const uint8_t* mask, double* num,
                            double* den, int32_t src1Step, int32_t src2Step, int32_t maskStep, int32_t height,
                            int32_t width);
void normRelL1Kernel_8u_C3CM(const uint8_t* src1, const uint8_t* src2, const uint8_t* mask, double* num,
                             double* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                             int32_t height, int32_t width, int32_t c);
// A pair (-3, -5) adds 2 to num and 5 to den.
void normRelL1Kernel_8s_C1M(const int8_t* src1, const int8_t* src2, const uint8_t* mask, double* num,
                            double* den, int32_t src1Step, int32_t src2Step, int32_t maskStep, int32_t height,
                            int32_t width);
void normRelL1Kernel_8s_C3CM(const int8_t* src1, const int8_t* src2, const uint8_t* mask, double* num,
                             double* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                             int32_t height, int32_t width, int32_t c);
// num and den must point to different doubles, since both totals are stored.
void normRelL1Kernel_16u_C1M(const uint16_t* src1, const uint16_t* src2, const uint8_t* mask, double* num,
                             double* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                             int32_t height, int32_t width);
void normRelL1Kernel_16u_C3CM(const uint16_t* src1, const uint16_t* src2, const uint8_t* mask, double* num,
                              double* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                              int32_t height, int32_t width, int32_t c);
// The ratio of the two sums is the square of the relative norm, so the root is still to be taken:
// the pair (10, 4) gives num 36 and den 16, and the norm is 1.5.
void normRelL2Kernel_8u_C1M(const uint8_t* src1, const uint8_t* src2, const uint8_t* mask, int64_t* num,
                            int64_t* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                            int32_t height, int32_t width);
void normRelL2Kernel_8u_C3CM(const uint8_t* src1, const uint8_t* src2, const uint8_t* mask, int64_t* num,
                             int64_t* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                             int32_t height, int32_t width, int32_t c);
// Both sums cover the same selected pixels, since one mask test zeroes or skips the two magnitudes
// together.
void normRelL2Kernel_8s_C1M(const int8_t* src1, const int8_t* src2, const uint8_t* mask, int64_t* num,
                            int64_t* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                            int32_t height, int32_t width);
void normRelL2Kernel_8s_C3CM(const int8_t* src1, const int8_t* src2, const uint8_t* mask, int64_t* num,
                             int64_t* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                             int32_t height, int32_t width, int32_t c);
// Both sums carry single-precision rounding, so their ratio is approximate even where the inputs
// are small in number.
void normRelL2Kernel_16u_C1M(const uint16_t* src1, const uint16_t* src2, const uint8_t* mask, double* num,
                             double* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                             int32_t height, int32_t width);
// c applies to both images: the same channel is compared and used as the reference.
void normRelL2Kernel_16u_C3CM(const uint16_t* src1, const uint16_t* src2, const uint8_t* mask, double* num,
                              double* den, int32_t src1Step, int32_t src2Step, int32_t maskStep,
                              int32_t height, int32_t width, int32_t c);

// Masked 32f kernels that select pixels (no weighting) and write a float; no export calls them.
// Inf: the maximum of |x| from 0.0. L1 and L2 (sum of x², no square root): single-precision row
// sums in pixel order, added in double, the total rounded to float.
void normInfKernel_32f_C3CM(const float* src, int32_t srcStep, const uint8_t* mask, int32_t maskStep,
                            int32_t width, int32_t height, int32_t c, float* result);
// Where rows break affects the result: 16777216, 1, 1 in one row sums to 16777216 because each 1
// is lost in single precision, but with the two ones in a second row the total is 16777218.
void normL1Kernel_32f_C1M(const float* src, const uint8_t* mask, float* result, int32_t srcStep,
                          int32_t maskStep, int32_t height, int32_t width);
// The argument order differs from the one-channel form: each step follows its pointer, width comes
// before height and result is last. Swapped sizes still compile, as both are int32_t.
void normL1Kernel_32f_C3CM(const float* src, int32_t srcStep, const uint8_t* mask, int32_t maskStep,
                           int32_t width, int32_t height, int32_t c, float* result);
// A selected value beyond about 1.8e19 in magnitude has a square outside the float range, so the
// result becomes infinite.
void normL2Kernel_32f_C1M(const float* src, const uint8_t* mask, float* result, int32_t srcStep,
                          int32_t maskStep, int32_t height, int32_t width);
// Width precedes height here too, and channel c of pixel x is element 3 * x + c.
void normL2Kernel_32f_C3CM(const float* src, int32_t srcStep, const uint8_t* mask, int32_t maskStep,
                           int32_t width, int32_t height, int32_t c, float* result);
// The maximum of |src1 - src2| over selected pixels, from 0.0.
void normDiffInfKernel_32f_C1M(const float* src1, const float* src2, const uint8_t* mask, float* result,
                               int32_t src1Step, int32_t src2Step, int32_t maskStep, int32_t height,
                               int32_t width);
// The same for channel c of three-channel data, four pixels at a time through the caller's table
// of sixteen 64-byte entries: entry p (bit i set when the mask byte of pixel i is 0) holds three
// 16-byte masks ANDed with the twelve differences src1 - src2 of the four pixels before they
// enter the maximum (they keep the chosen lanes and clear their sign). Pixels left at a row's end
// are taken one by one. The table must be 16-byte aligned.
void normDiffInfKernel_32f_C3CM(const float* src1, const float* src2, const uint8_t* mask, float* result,
                                const uint8_t* maskTable, int32_t src1Step, int32_t src2Step,
                                int32_t maskStep, int32_t height, int32_t width, int32_t c);

}  // namespace ozk
