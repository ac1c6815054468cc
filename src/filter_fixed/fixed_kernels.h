// The kernel library of the fixed-kernel border filters: row kernels (32f and 8u-to-16s) with
// their wide-row variants, and column kernels (32f, 16s, 16s-to-8s, 16s-to-8u). Kernels test
// nothing; the filters check every argument first.
#pragma once

#include <cstdint>

#include "filter_fixed/fixed_fused.h"
#include "frame/common.h"
#include "frame/saturate.h"

namespace ozk {

// Row kernel numbers, shared by every fixed-kernel filter and both element types.
// taps (left to right):  0 Diff3 [-1 0 1]   1 Scharr3 [3 10 3]   2 NegDiff3 [1 0 -1]
//   3 NegDiff5 [1 2 0 -2 -1]   4 SecondDiff3 [1 -2 1]   5 SecondDiff5 [1 0 -2 0 1]
//   6 Smooth3 [1 2 1]   7 Smooth5 [1 4 6 4 1]   8 Box3 [1 1 1]   9 Box5 [1 1 1 1 1]
//   10 Laplace3: [1 0 1] into the first plane, 8 x centre into the second
enum fixedRowKernelNumber : int32_t {
    // Not usable as an index: the border-kernel table is subscripted by kernel number, so -1 has
    // to be tested for before a lookup. row32f[-1] would read memory in front of the array.
    kRowNone = -1,
    // The numbers 0 to 9 double as row indices of row32f and row8u16s, so they must stay dense and
    // in step with the table's contents. Swapping two of them without moving the table rows would
    // pair a general kernel with wide variants of different taps. On the pixels 10 20 40, Diff3 at
    // the centre gives 40 - 10 = 30.
    kRowDiff3 = 0,
    // The taps sum to 16 and the row result keeps that factor: 10 20 40 gives 30 + 200 + 120 =
    // 350, where the weighted mean would be about 22.
    kRowScharr3 = 1,
    // Diff3 with the sign turned round: 10 20 40 gives 10 - 40 = -30. The sign belongs to the
    // kernel number, so exchanging the two numbers negates the output.
    kRowNegDiff3 = 2,
    // The weights cancel, so a flat row gives 0. On 10 20 40 60 70 the centre gives 10 + 40 - 120
    // - 70 = -140; rising pixels come out negative.
    kRowNegDiff5 = 3,
    // Both a flat row and an even ramp give 0, for example 10 - 2 x 20 + 30. Only a change of
    // slope shows: 10 20 40 gives 10 - 40 + 40 = 10.
    kRowSecondDiff3 = 4,
    // The taps at distance 1 are zero, yet the reach is still 2, so this kernel needs two border
    // pixels on each side like the other 5-tap rows. On 10 20 40 60 70 the centre gives 10 - 80 +
    // 70 = 0, whatever the 20 and the 60 are.
    kRowSecondDiff5 = 5,
    kRowSmooth3 = 6,
    // These taps are what Smooth3 applied twice amounts to, and they sum to 16. On 10 20 40 60 70
    // the centre gives 10 + 80 + 240 + 240 + 70 = 640, where the weighted mean is 40.
    kRowSmooth5 = 7,
    // A plain sum without division: 10 20 40 gives 70, not 23. Whoever uses the rows has to
    // account for the factor of 3, or of 5 for Box5.
    kRowBox3 = 8,
    kRowBox5 = 9,
    // Serves as a kernel number and also as the row count of row32f and row8u16s. It must
    // therefore stay one above the last single-plane kernel: a new single-plane kernel goes in
    // before it and shifts it up, and 10 itself is out of bounds for those two arrays. Its
    // variants are found in laplace32f and laplace8u16s.
    kRowLaplace3 = 10,
};
// The wide-row variants take one border rule each (an entry of the border-kernel table): Constant,
// Replicate, Wrap, Reflect and, for 5-tap rows, ReflectEdge.

// ---- 32f row kernels ----------------------------------------------------------------------------
// src: pixel 0 of the first row; rows[i] receives row i (16-byte aligned for wide rows); scratch:
// border-row scratch (aligned up to 16 inside); srcStep in floats; anchor k/2.
using FixedRowKernel_32f = void (*)(const float* src, float* const* rows, void* scratch, int32_t srcStep,
                                    int32_t anchor, int32_t width, int32_t rowCount, int32_t border, float value);
// Wide variants: n = width - anchor outputs before the right-border ones; gap in bytes from the end
// of one source row to the start of the next. The Laplace3 variants take the second plane's byte
// offset before the value.
using FixedWideKernel_32f = void (*)(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                     int32_t gapBytes, float value, int32_t border);
using FixedWidePlaneKernel_32f = void (*)(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                          int32_t gapBytes, int32_t planeOffsetBytes, float value, int32_t border);

// The eleven general 32f kernels share this parameter list, so one FixedRowKernel_32f pointer can
// hold whichever was chosen. Mind the order of the last two arguments: border then value here,
// value then border in the wide variants. int32_t and float convert into each other implicitly, so
// a direct call with the two swapped still compiles.
void rowDiff3Kernel_32f(const float* src, float* const* rows, void* scratch, int32_t srcStep, int32_t anchor,
                        int32_t width, int32_t rowCount, int32_t border, float value);
// With 3 taps the anchor is 3 / 2 = 1, so one output at each end of the row depends on a border
// pixel. At width 20 those are outputs 0 and 19; outputs 1 to 18 use source pixels alone.
void rowScharr3Kernel_32f(const float* src, float* const* rows, void* scratch, int32_t srcStep, int32_t anchor,
                          int32_t width, int32_t rowCount, int32_t border, float value);
void rowNegDiff3Kernel_32f(const float* src, float* const* rows, void* scratch, int32_t srcStep, int32_t anchor,
                           int32_t width, int32_t rowCount, int32_t border, float value);
// With 5 taps the anchor is 5 / 2 = 2, so two outputs at each end depend on the border rule. At
// width 20 those are 0, 1, 18 and 19, while 2 to 17 use source pixels alone.
void rowNegDiff5Kernel_32f(const float* src, float* const* rows, void* scratch, int32_t srcStep, int32_t anchor,
                           int32_t width, int32_t rowCount, int32_t border, float value);
void rowSecondDiff3Kernel_32f(const float* src, float* const* rows, void* scratch, int32_t srcStep, int32_t anchor,
                              int32_t width, int32_t rowCount, int32_t border, float value);
// srcStep counts floats, not bytes. An image whose rows lie 128 bytes apart is passed as 32;
// passing the byte step would make the second row start four rows too far down.
void rowSecondDiff5Kernel_32f(const float* src, float* const* rows, void* scratch, int32_t srcStep, int32_t anchor,
                              int32_t width, int32_t rowCount, int32_t border, float value);
void rowSmooth3Kernel_32f(const float* src, float* const* rows, void* scratch, int32_t srcStep, int32_t anchor,
                          int32_t width, int32_t rowCount, int32_t border, float value);
// In very narrow rows the border supplies most of the input: at width 1, four of the five taps
// fall outside the row. The void return leaves no way to refuse such a width, so the limits have
// to be settled before the call.
void rowSmooth5Kernel_32f(const float* src, float* const* rows, void* scratch, int32_t srcStep, int32_t anchor,
                          int32_t width, int32_t rowCount, int32_t border, float value);
void rowBox3Kernel_32f(const float* src, float* const* rows, void* scratch, int32_t srcStep, int32_t anchor,
                       int32_t width, int32_t rowCount, int32_t border, float value);
void rowBox5Kernel_32f(const float* src, float* const* rows, void* scratch, int32_t srcStep, int32_t anchor,
                       int32_t width, int32_t rowCount, int32_t border, float value);
// Writes two planes per row but takes no plane offset, unlike its wide variants; laplacePlane_32f
// gives the start of the second plane from the width. A rows[i] buffer must hold both: at width 5
// the second plane starts at element 8, so at least 13 floats are needed. The pixels 10 20 40 give
// 50 in the first plane and 160 in the second.
void rowLaplace3Kernel_32f(const float* src, float* const* rows, void* scratch, int32_t srcStep, int32_t anchor,
                           int32_t width, int32_t rowCount, int32_t border, float value);
// n leaves out the outputs that touch the right border: width 20 with anchor 1 gives n = 19 and
// one output after those. Under the constant rule, value stands in for the pixels outside the row.
// For a row starting 10 20 with value 7, output 0 is 20 - 7 = 13.
void rowDiff3ConstantKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                                float value, int32_t border);
// The edge pixel stands in for its missing neighbour: a row starting 10 20 gives 20 - 10 = 10 at
// output 0. value remains in the parameter list because the variants in row32f are called through
// a single pointer type.
void rowDiff3ReplicateKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                 int32_t gapBytes, float value, int32_t border);
// The left neighbour of pixel 0 is the last pixel of the same row. As n is width - anchor and the
// anchor is 1 here, that pixel is src[n]: width 20 gives n = 19. Passing the full width as n would
// move this position one pixel beyond the row.
void rowDiff3WrapKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                            float value, int32_t border);
// For a 3-tap row only one pixel is missing on each side. A mirror that repeats the edge pixel
// would supply the same pixel as replication there, so the two rules differ only from a reach of 2
// onwards.
void rowDiff3ReflectKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                               float value, int32_t border);
// gapBytes is measured from the end of the row, not from its start, and in bytes although the
// general kernels take srcStep in floats. With width 10 and a step of 16 floats the gap is (16 -
// 10) x 4 = 24 bytes. Tightly packed rows have a gap of 0.
void rowScharr3ConstantKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                  int32_t gapBytes, float value, int32_t border);
void rowScharr3ReplicateKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                   int32_t gapBytes, float value, int32_t border);
void rowScharr3WrapKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                              float value, int32_t border);
void rowScharr3ReflectKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                 int32_t gapBytes, float value, int32_t border);
// rows[i] has to be 16-byte aligned for this and the other wide variants. The kernels do not test
// it, so a row buffer taken from a plain float array must be aligned by its owner first.
void rowNegDiff3ConstantKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                   int32_t gapBytes, float value, int32_t border);
void rowNegDiff3ReplicateKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                    int32_t gapBytes, float value, int32_t border);
void rowNegDiff3WrapKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                               float value, int32_t border);
void rowNegDiff3ReflectKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                  int32_t gapBytes, float value, int32_t border);
// In the 5-tap variants n is width - 2, so two outputs follow the first n. Width 20 gives n = 18,
// and outputs 18 and 19 are those that need pixels past the right end.
void rowNegDiff5ConstantKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                   int32_t gapBytes, float value, int32_t border);
void rowNegDiff5ReplicateKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                    int32_t gapBytes, float value, int32_t border);
// With the anchor at 2, the row's last pixel is src[n + 1], not src[n] as in the 3-tap variants.
// Outputs 0 and 1 take their missing neighbours from the last two pixels of the row: at width 20,
// pixels 18 and 19.
void rowNegDiff5WrapKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                               float value, int32_t border);
void rowNegDiff5ReflectKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                  int32_t gapBytes, float value, int32_t border);
// The fifth rule has variants for the 5-tap kernels only. At a reach of 2 a mirror with the edge
// repeated and replication part ways: left of a row a b c the first supplies b a, the second a a.
// A new 5-tap kernel therefore needs five variants, a new 3-tap kernel four.
void rowNegDiff5ReflectEdgeKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                      int32_t gapBytes, float value, int32_t border);
void rowSecondDiff3ConstantKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                      int32_t gapBytes, float value, int32_t border);
void rowSecondDiff3ReplicateKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                       int32_t gapBytes, float value, int32_t border);
void rowSecondDiff3WrapKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                  int32_t gapBytes, float value, int32_t border);
void rowSecondDiff3ReflectKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                     int32_t gapBytes, float value, int32_t border);
void rowSecondDiff5ConstantKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                      int32_t gapBytes, float value, int32_t border);
void rowSecondDiff5ReplicateKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                       int32_t gapBytes, float value, int32_t border);
void rowSecondDiff5WrapKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                  int32_t gapBytes, float value, int32_t border);
void rowSecondDiff5ReflectKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                     int32_t gapBytes, float value, int32_t border);
void rowSecondDiff5ReflectEdgeKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                         int32_t gapBytes, float value, int32_t border);
void rowSmooth3ConstantKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                  int32_t gapBytes, float value, int32_t border);
void rowSmooth3ReplicateKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                   int32_t gapBytes, float value, int32_t border);
void rowSmooth3WrapKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                              float value, int32_t border);
void rowSmooth3ReflectKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                 int32_t gapBytes, float value, int32_t border);
// Both missing left pixels are value here. For a row starting 10 20 40 with value 0, output 0 is 6
// x 10 + 4 x 20 + 40 = 180, while the same taps inside a flat area of 10 would give 160.
void rowSmooth5ConstantKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                  int32_t gapBytes, float value, int32_t border);
void rowSmooth5ReplicateKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                   int32_t gapBytes, float value, int32_t border);
void rowSmooth5WrapKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                              float value, int32_t border);
void rowSmooth5ReflectKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                 int32_t gapBytes, float value, int32_t border);
void rowSmooth5ReflectEdgeKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                     int32_t gapBytes, float value, int32_t border);
void rowBox3ConstantKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                               float value, int32_t border);
void rowBox3ReplicateKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                                float value, int32_t border);
void rowBox3WrapKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                           float value, int32_t border);
void rowBox3ReflectKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                              float value, int32_t border);
void rowBox5ConstantKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                               float value, int32_t border);
void rowBox5ReplicateKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                                float value, int32_t border);
void rowBox5WrapKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                           float value, int32_t border);
void rowBox5ReflectKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                              float value, int32_t border);
void rowBox5ReflectEdgeKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                  int32_t gapBytes, float value, int32_t border);
// planeOffsetBytes is in bytes, whereas laplacePlane_32f returns elements, so the result must be
// multiplied by 4: width 5 gives element 8 and an offset of 32. The extra argument gives these
// variants a pointer type of their own, which is why they cannot sit in row32f.
void rowLaplace3ConstantKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                   int32_t gapBytes, int32_t planeOffsetBytes, float value, int32_t border);
void rowLaplace3ReplicateKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                    int32_t gapBytes, int32_t planeOffsetBytes, float value, int32_t border);
void rowLaplace3WrapKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount, int32_t gapBytes,
                               int32_t planeOffsetBytes, float value, int32_t border);
void rowLaplace3ReflectKernel_32f(const float* src, float* const* rows, int32_t n, int32_t rowCount,
                                  int32_t gapBytes, int32_t planeOffsetBytes, float value, int32_t border);

// ---- 8u-to-16s row kernels -----------------------------------------------------------------------
// src: pixel 0 of the first row; rows[i] receives row i (16-byte aligned for wide rows); workRow:
// at least 6 (3-tap) or 12 (5-tap) bytes; srcStep in bytes. Return 0.
using FixedRowKernel_8u16s = int32_t (*)(const uint8_t* src, int16_t* const* rows, uint8_t* workRow,
                                         int32_t srcStep, int32_t anchor, int32_t width, int32_t rowCount,
                                         int32_t border, int32_t value);
using FixedWideKernel_8u16s = int32_t (*)(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                          int32_t stepRemainder, int32_t value, int32_t border);
using FixedWidePlaneKernel_8u16s = int32_t (*)(const uint8_t* src, int16_t* const* rows, int32_t n,
                                               int32_t rowCount, int32_t stepRemainder, int32_t planeOffsetBytes,
                                               int32_t value, int32_t border);

// border and value are both int32_t in this family, and the general kernels take them in the
// opposite order from the wide variants. Swapped arguments compile without a type mismatch, so
// check the order at each direct call. With pixels and border value in 0..255 the result lies in
// -255..255, which is why the rows are signed.
int32_t rowDiff3Kernel_8u16s(const uint8_t* src, int16_t* const* rows, uint8_t* workRow, int32_t srcStep,
                             int32_t anchor, int32_t width, int32_t rowCount, int32_t border, int32_t value);
// With inputs in 0..255 the largest result is 16 x 255 = 4080, well inside 16 bits. It shares that
// peak with Smooth5, the highest of the row kernels, and it bounds what a column pass receives.
int32_t rowScharr3Kernel_8u16s(const uint8_t* src, int16_t* const* rows, uint8_t* workRow, int32_t srcStep,
                               int32_t anchor, int32_t width, int32_t rowCount, int32_t border, int32_t value);
int32_t rowNegDiff3Kernel_8u16s(const uint8_t* src, int16_t* const* rows, uint8_t* workRow, int32_t srcStep,
                                int32_t anchor, int32_t width, int32_t rowCount, int32_t border, int32_t value);
// The positive and the negative taps each sum to 3, so the result stays within -765..765 for
// inputs in 0..255. workRow must offer 12 bytes here; a buffer sized for a 3-tap kernel is too
// short.
int32_t rowNegDiff5Kernel_8u16s(const uint8_t* src, int16_t* const* rows, uint8_t* workRow, int32_t srcStep,
                                int32_t anchor, int32_t width, int32_t rowCount, int32_t border, int32_t value);
// Positive and negative weights of 2 each bound the result to -510..510 for inputs in 0..255.
// SecondDiff5 has the same bounds, because its zero taps add nothing.
int32_t rowSecondDiff3Kernel_8u16s(const uint8_t* src, int16_t* const* rows, uint8_t* workRow, int32_t srcStep,
                                   int32_t anchor, int32_t width, int32_t rowCount, int32_t border, int32_t value);
int32_t rowSecondDiff5Kernel_8u16s(const uint8_t* src, int16_t* const* rows, uint8_t* workRow, int32_t srcStep,
                                   int32_t anchor, int32_t width, int32_t rowCount, int32_t border, int32_t value);
// The taps sum to 4, so 8-bit input gives 0..1020.
int32_t rowSmooth3Kernel_8u16s(const uint8_t* src, int16_t* const* rows, uint8_t* workRow, int32_t srcStep,
                               int32_t anchor, int32_t width, int32_t rowCount, int32_t border, int32_t value);
int32_t rowSmooth5Kernel_8u16s(const uint8_t* src, int16_t* const* rows, uint8_t* workRow, int32_t srcStep,
                               int32_t anchor, int32_t width, int32_t rowCount, int32_t border, int32_t value);
// The sum of three 8-bit pixels is at most 765. Three such rows added in a column pass reach 2295,
// still inside 16 bits.
int32_t rowBox3Kernel_8u16s(const uint8_t* src, int16_t* const* rows, uint8_t* workRow, int32_t srcStep,
                            int32_t anchor, int32_t width, int32_t rowCount, int32_t border, int32_t value);
// The sum of five 8-bit pixels is at most 1275, and five such rows added together reach 6375, so
// 16-bit addition does not overflow.
int32_t rowBox5Kernel_8u16s(const uint8_t* src, int16_t* const* rows, uint8_t* workRow, int32_t srcStep,
                            int32_t anchor, int32_t width, int32_t rowCount, int32_t border, int32_t value);
// The second plane holds the larger values: 8 x 255 = 2040 against 2 x 255 = 510 in the first. It
// starts at laplacePlane_16s(width), so a row buffer needs room for that start plus another width
// of elements. At width 9 this is 16 + 9 = 25 int16_t values at least.
int32_t rowLaplace3Kernel_8u16s(const uint8_t* src, int16_t* const* rows, uint8_t* workRow, int32_t srcStep,
                                int32_t anchor, int32_t width, int32_t rowCount, int32_t border, int32_t value);
// Same call shape as the 32f wide variants, but stepRemainder replaces gapBytes and value is an
// integer placed before border. The return value is 0 in this family, so it carries no error
// report; a bad argument cannot be noticed from it.
int32_t rowDiff3ConstantKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                     int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowDiff3ReplicateKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                      int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowDiff3WrapKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                 int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowDiff3ReflectKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                    int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowScharr3ConstantKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                       int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowScharr3ReplicateKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                        int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowScharr3WrapKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                   int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowScharr3ReflectKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                      int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowNegDiff3ConstantKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                        int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowNegDiff3ReplicateKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                         int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowNegDiff3WrapKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                    int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowNegDiff3ReflectKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                       int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowNegDiff5ConstantKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                        int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowNegDiff5ReplicateKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                         int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowNegDiff5WrapKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                    int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowNegDiff5ReflectKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                       int32_t stepRemainder, int32_t value, int32_t border);
// As in the 32f family, this rule is declared for NegDiff5, SecondDiff5, Smooth5 and Box5 and for
// none of the 3-tap kernels. Code that fills a 3-tap table row has four functions for five entries
// and must decide what the remaining one holds.
int32_t rowNegDiff5ReflectEdgeKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                           int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowSecondDiff3ConstantKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                           int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowSecondDiff3ReplicateKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                            int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowSecondDiff3WrapKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                       int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowSecondDiff3ReflectKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                          int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowSecondDiff5ConstantKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                           int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowSecondDiff5ReplicateKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                            int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowSecondDiff5WrapKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                       int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowSecondDiff5ReflectKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                          int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowSecondDiff5ReflectEdgeKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                              int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowSmooth3ConstantKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                       int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowSmooth3ReplicateKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                        int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowSmooth3WrapKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                   int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowSmooth3ReflectKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                      int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowSmooth5ConstantKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                       int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowSmooth5ReplicateKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                        int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowSmooth5WrapKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                   int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowSmooth5ReflectKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                      int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowSmooth5ReflectEdgeKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                          int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowBox3ConstantKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                    int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowBox3ReplicateKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                     int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowBox3WrapKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowBox3ReflectKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                   int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowBox5ConstantKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                    int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowBox5ReplicateKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                     int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowBox5WrapKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowBox5ReflectKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                   int32_t stepRemainder, int32_t value, int32_t border);
int32_t rowBox5ReflectEdgeKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                       int32_t stepRemainder, int32_t value, int32_t border);
// The plane offset is in bytes and laplacePlane_16s counts int16_t elements, so the factor is 2
// here, not the 4 of the 32f rows. Width 9 gives element 16 and an offset of 32.
int32_t rowLaplace3ConstantKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                        int32_t stepRemainder, int32_t planeOffsetBytes, int32_t value,
                                        int32_t border);
int32_t rowLaplace3ReplicateKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                         int32_t stepRemainder, int32_t planeOffsetBytes, int32_t value,
                                         int32_t border);
int32_t rowLaplace3WrapKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                    int32_t stepRemainder, int32_t planeOffsetBytes, int32_t value, int32_t border);
int32_t rowLaplace3ReflectKernel_8u16s(const uint8_t* src, int16_t* const* rows, int32_t n, int32_t rowCount,
                                       int32_t stepRemainder, int32_t planeOffsetBytes, int32_t value,
                                       int32_t border);

// ---- Column kernels ------------------------------------------------------------------------------
// window[j .. j + k - 1] make output row j; destination step in elements (32f, 16s) or bytes (8s,
// 8u); fitsInCache zero streams the vector stores of 16-byte aligned destination rows.
// Column kernel numbers, one numbering for every column type (the 16s tables repeat kernels in the
// slots of the 32f-only ones).
enum fixedColKernelNumber : int32_t {
    // As with kRowNone, a negative number must be caught before it serves as a table index.
    kColNone = -1,
    // Column and row numbers are separate numberings: Scharr3 is 0 here and 1 among the row
    // kernels, Diff3 the other way round. Both enums are unscoped and convert to int32_t silently,
    // so the compiler does not object when a row number lands in a column table.
    kColScharr3 = 0,
    kColDiff3 = 1,
    kColSmooth3 = 2,
    kColSmooth5 = 3,
    kColDiff5 = 4,
    kColSecondDiff3 = 5,
    kColSecondDiff5 = 6,
    kColLaplace3 = 7,
    // Declared for 32f and 16s destinations only; there is no 16s-to-8s or 16s-to-8u kernel of
    // this name.
    kColSmooth5Add = 8,
    // The two BoxMean kernels exist for 32f and for 16s-to-8u, but not for 16s or 16s-to-8s. A
    // slot with this number in a table of those types therefore has no kernel of its own, and a
    // filter must not select it expecting a mean.
    kColBoxMean3 = 9,
    kColBoxMean5 = 10,
    // Comes after the BoxMean numbers, so the kernels that exist for 16s do not form one unbroken
    // range: they are 0 to 8, then 11 and 12. A plain upper-limit test is not enough to tell
    // whether a 16s kernel exists.
    kColNegSmooth3 = 11,
    kColNegSmooth5 = 12,
};
using FixedColKernel_32f = void (*)(const float* const* window, float* dst, int32_t dstStep, int32_t width,
                                    int32_t rowCount, void* scratch, int32_t fitsInCache);
using FixedColKernel_16s = void (*)(const int16_t* const* window, int16_t* dst, int32_t dstStep, int32_t width,
                                    int32_t rowCount, void* scratch, int32_t fitsInCache);
using FixedColKernel_16s8s = void (*)(const int16_t* const* window, int8_t* dst, int32_t dstStep, int32_t width,
                                      int32_t rowCount, int32_t divisor, void* scratch, int32_t fitsInCache);
using FixedColKernel_16s8u = void (*)(const int16_t* const* window, uint8_t* dst, int32_t dstStep, int32_t width,
                                      int32_t rowCount, void* scratch, int32_t fitsInCache);


// A call reads rowCount + k - 1 window pointers. Three taps and 4 output rows use window[0] to
// window[5], so a shorter pointer array is overrun. Neighbouring output rows share k - 1 of their
// source rows, which lets the owner keep the rows in a ring and rotate the pointers instead of
// copying pixels.
void colScharr3Kernel_32f(const float* const* window, float* dst, int32_t dstStep, int32_t width, int32_t rowCount,
                          void* scratch, int32_t fitsInCache);
// fitsInCache is a choice of speed and not of result. Streaming stores bypass the cache, which
// helps when the destination is too large to stay there; for a small image they would force the
// next reader back to main memory.
void colDiff3Kernel_32f(const float* const* window, float* dst, int32_t dstStep, int32_t width, int32_t rowCount,
                        void* scratch, int32_t fitsInCache);
void colSmooth3Kernel_32f(const float* const* window, float* dst, int32_t dstStep, int32_t width, int32_t rowCount,
                          void* scratch, int32_t fitsInCache);
// Five taps make the window longer: 4 output rows need 8 row pointers, window[0] to window[7]. To
// continue with the next 4 rows the window moves on by 4, and the last four pointers become the
// first four.
void colSmooth5Kernel_32f(const float* const* window, float* dst, int32_t dstStep, int32_t width, int32_t rowCount,
                          void* scratch, int32_t fitsInCache);
void colDiff5Kernel_32f(const float* const* window, float* dst, int32_t dstStep, int32_t width, int32_t rowCount,
                        void* scratch, int32_t fitsInCache);
void colSecondDiff3Kernel_32f(const float* const* window, float* dst, int32_t dstStep, int32_t width,
                              int32_t rowCount, void* scratch, int32_t fitsInCache);
void colSecondDiff5Kernel_32f(const float* const* window, float* dst, int32_t dstStep, int32_t width,
                              int32_t rowCount, void* scratch, int32_t fitsInCache);
// There is no argument for a second-plane offset; the list is the same as for the other 32f column
// kernels, so this one fits the same FixedColKernel_32f pointer.
void colLaplace3Kernel_32f(const float* const* window, float* dst, int32_t dstStep, int32_t width, int32_t rowCount,
                           void* scratch, int32_t fitsInCache);
void colSmooth5AddKernel_32f(const float* const* window, float* dst, int32_t dstStep, int32_t width,
                             int32_t rowCount, void* scratch, int32_t fitsInCache);
// dstStep counts floats. For a destination whose rows lie 256 bytes apart the argument is 64.
void colBoxMean3Kernel_32f(const float* const* window, float* dst, int32_t dstStep, int32_t width, int32_t rowCount,
                           void* scratch, int32_t fitsInCache);
void colBoxMean5Kernel_32f(const float* const* window, float* dst, int32_t dstStep, int32_t width, int32_t rowCount,
                           void* scratch, int32_t fitsInCache);
void colNegSmooth3Kernel_32f(const float* const* window, float* dst, int32_t dstStep, int32_t width,
                             int32_t rowCount, void* scratch, int32_t fitsInCache);
void colNegSmooth5Kernel_32f(const float* const* window, float* dst, int32_t dstStep, int32_t width,
                             int32_t rowCount, void* scratch, int32_t fitsInCache);
// dstStep counts int16_t elements here, so rows 256 bytes apart are passed as 128. The 16s-to-8s
// and 16s-to-8u kernels take bytes, which for their 8-bit destinations is again the number of
// elements.
void colScharr3Kernel_16s(const int16_t* const* window, int16_t* dst, int32_t dstStep, int32_t width,
                          int32_t rowCount, void* scratch, int32_t fitsInCache);
void colDiff3Kernel_16s(const int16_t* const* window, int16_t* dst, int32_t dstStep, int32_t width,
                        int32_t rowCount, void* scratch, int32_t fitsInCache);
void colSmooth3Kernel_16s(const int16_t* const* window, int16_t* dst, int32_t dstStep, int32_t width,
                          int32_t rowCount, void* scratch, int32_t fitsInCache);
void colSmooth5Kernel_16s(const int16_t* const* window, int16_t* dst, int32_t dstStep, int32_t width,
                          int32_t rowCount, void* scratch, int32_t fitsInCache);
void colDiff5Kernel_16s(const int16_t* const* window, int16_t* dst, int32_t dstStep, int32_t width,
                        int32_t rowCount, void* scratch, int32_t fitsInCache);
void colSecondDiff3Kernel_16s(const int16_t* const* window, int16_t* dst, int32_t dstStep, int32_t width,
                              int32_t rowCount, void* scratch, int32_t fitsInCache);
void colSecondDiff5Kernel_16s(const int16_t* const* window, int16_t* dst, int32_t dstStep, int32_t width,
                              int32_t rowCount, void* scratch, int32_t fitsInCache);
void colLaplace3Kernel_16s(const int16_t* const* window, int16_t* dst, int32_t dstStep, int32_t width,
                           int32_t rowCount, void* scratch, int32_t fitsInCache);
void colSmooth5AddKernel_16s(const int16_t* const* window, int16_t* dst, int32_t dstStep, int32_t width,
                             int32_t rowCount, void* scratch, int32_t fitsInCache);
void colNegSmooth3Kernel_16s(const int16_t* const* window, int16_t* dst, int32_t dstStep, int32_t width,
                             int32_t rowCount, void* scratch, int32_t fitsInCache);
void colNegSmooth5Kernel_16s(const int16_t* const* window, int16_t* dst, int32_t dstStep, int32_t width,
                             int32_t rowCount, void* scratch, int32_t fitsInCache);
// divisor sits between rowCount and scratch in the 16s-to-8s kernels and nowhere else, so these
// need their own pointer type. The void return cannot report an unusable divisor; it has to be
// checked before the call, like the other arguments.
void colScharr3Kernel_16s8s(const int16_t* const* window, int8_t* dst, int32_t dstStep, int32_t width,
                            int32_t rowCount, int32_t divisor, void* scratch, int32_t fitsInCache);
void colDiff3Kernel_16s8s(const int16_t* const* window, int8_t* dst, int32_t dstStep, int32_t width,
                          int32_t rowCount, int32_t divisor, void* scratch, int32_t fitsInCache);
void colSmooth3Kernel_16s8s(const int16_t* const* window, int8_t* dst, int32_t dstStep, int32_t width,
                            int32_t rowCount, int32_t divisor, void* scratch, int32_t fitsInCache);
void colSmooth5Kernel_16s8s(const int16_t* const* window, int8_t* dst, int32_t dstStep, int32_t width,
                            int32_t rowCount, int32_t divisor, void* scratch, int32_t fitsInCache);
void colDiff5Kernel_16s8s(const int16_t* const* window, int8_t* dst, int32_t dstStep, int32_t width,
                          int32_t rowCount, int32_t divisor, void* scratch, int32_t fitsInCache);
void colSecondDiff3Kernel_16s8s(const int16_t* const* window, int8_t* dst, int32_t dstStep, int32_t width,
                                int32_t rowCount, int32_t divisor, void* scratch, int32_t fitsInCache);
void colSecondDiff5Kernel_16s8s(const int16_t* const* window, int8_t* dst, int32_t dstStep, int32_t width,
                                int32_t rowCount, int32_t divisor, void* scratch, int32_t fitsInCache);
void colLaplace3Kernel_16s8s(const int16_t* const* window, int8_t* dst, int32_t dstStep, int32_t width,
                             int32_t rowCount, int32_t divisor, void* scratch, int32_t fitsInCache);
void colNegSmooth3Kernel_16s8s(const int16_t* const* window, int8_t* dst, int32_t dstStep, int32_t width,
                               int32_t rowCount, int32_t divisor, void* scratch, int32_t fitsInCache);
void colNegSmooth5Kernel_16s8s(const int16_t* const* window, int8_t* dst, int32_t dstStep, int32_t width,
                               int32_t rowCount, int32_t divisor, void* scratch, int32_t fitsInCache);
// Takes no divisor, unlike the 16s-to-8s kernels. Rows made by the 8-bit Box3 kernel hold at most
// 765, and three of them sum to at most 2295; a ninth of that is 255, the top of the 8-bit range.
void colBoxMean3Kernel_16s8u(const int16_t* const* window, uint8_t* dst, int32_t dstStep, int32_t width,
                             int32_t rowCount, void* scratch, int32_t fitsInCache);
// Rows from the 8-bit Box5 kernel hold at most 1275. Five of them sum to at most 6375, and a
// twenty-fifth of that is again 255.
void colBoxMean5Kernel_16s8u(const int16_t* const* window, uint8_t* dst, int32_t dstStep, int32_t width,
                             int32_t rowCount, void* scratch, int32_t fitsInCache);

// ---- The border-kernel table ----------------------------------------------------------------------
// The wide-row variants of every kernel, 5 per row (the entry is the border rule: low nibble 1..4
// select 1..4, every other value entry 0), typed by kind: the 32f and 8u16s row kernels by row
// kernel number (Laplace3, whose variants also take the second plane, on its own row), and the
// fused 3x3 kernels by fused kernel number (filled by the fused-kernel family).
struct FixedBorderKernelTable {
    // Looked up as row32f[number][fixedBorderEntry(border)] with number in 0..9. The struct has no
    // default initialisers, so an entry left out of its aggregate initialiser is a null pointer,
    // and calling it would crash.
    FixedWideKernel_32f row32f[kRowLaplace3][5];
    // Indexed by the border entry alone. Code that picks a wide variant must branch on
    // kRowLaplace3 before it touches row32f, both because 10 is outside that array and because the
    // call needs one more argument.
    FixedWidePlaneKernel_32f laplace32f[5];
    // Uses the same indices as row32f, so one kernel number and one border entry select matching
    // variants for both element types. Reordering one array means reordering the other.
    FixedWideKernel_8u16s row8u16s[kRowLaplace3][5];
    FixedWidePlaneKernel_8u16s laplace8u16s[5];
    // The first index is a fused kernel number, a different numbering from the row kernels, so
    // valid values are 0 to 7. A ninth fused kernel needs this bound and the one of fused8u16s
    // raised together.
    FusedWideKernel_32f fused32f[8][5];
    FusedWideKernel_8u16s fused8u16s[8][5];
};
// extern is needed because a const object at namespace scope would otherwise have internal
// linkage. With it the including sources share one table, which must be defined exactly once.
extern const FixedBorderKernelTable fixedBorderKernelTable;

// The entry of fixedBorderKernelTable for a border code.
OZK_INLINE int fixedBorderEntry(int32_t border) {
    // Only the low four bits count, so higher bits of the code do not affect the choice: 0x13
    // gives 3. The same holds for negative codes: -1 masks to 15 and not to a negative index.
    const int rule = border & 0xF;
    // Keeps the result in 0..4, the bounds of the five-entry table rows. Codes whose low nibble is
    // 0 or 5 to 15 share entry 0, so an unknown rule is not reported but handled as entry 0: 0x25
    // masks to 5 and returns 0. A filter that wants to reject such codes has to do so before
    // calling this.
    return (rule >= 1 && rule <= 4) ? rule : 0;
}

// Second-plane start of the Laplace3 rows, in elements: 32f rows round the width up to 4,
// 16s rows to 8.
OZK_INLINE int32_t laplacePlane_32f(int32_t width) { return int32_t(roundUpTo(width, 4)); }
// Eight int16_t values are 16 bytes, as are four floats, so the second plane is 16-byte aligned
// whenever the row itself is. Width 9 gives 16 and width 8 stays 8, where the planes touch without
// a gap. The row writer and the reader of the second plane must both use this value; the plain
// width would be wrong for widths that are not multiples of 8.
OZK_INLINE int32_t laplacePlane_16s(int32_t width) { return int32_t(roundUpTo(width, 8)); }

}  // namespace ozk
