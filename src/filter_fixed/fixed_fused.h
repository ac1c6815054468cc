// Fused 3x3 kernels of the fixed-kernel filters: each source row is reduced once by the row taps
// into a ring of three rows of row sums, and the column taps combine them into one destination row.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

// Kernel numbers (row taps, then column taps):
//   0 SmoothDiff  [1 2 1] / [-1 0 1]     1 ScharrDiff [3 10 3] / [-1 0 1]
//   2 NegDiffDiff [1 0 -1] / [-1 0 1]    3 NegDiffSmooth [1 0 -1] / [1 2 1]
//   4 NegDiffNegSmooth [1 0 -1] / -[1 2 1]   5 SmoothSecondDiff [1 2 1] / [1 -2 1]
//   6 SecondDiffSmooth [1 -2 1] / [1 2 1]    7 DiffScharr [-1 0 1] / [3 10 3]
enum FixedFused : int32_t {
    // Lies outside 0..7, the numbers that select a kernel. fused32f indexes the table of wide
    // kernels with such a number, so this value has to be tested for before a lookup.
    kFusedNone = -1,
    // From here on the values are array indices as well as names: the kernel structs carry them as
    // K::number, and fused32f finds its wide variant with them. Reordering or inserting a value
    // needs the same change in the table's row order. On a picture that brightens by 1 per row,
    // SmoothDiff gets row sums 4y and outputs 4(y+1) - 4(y-1) = 8.
    kFusedSmoothDiff = 0,
    kFusedScharrDiff = 1,
    // A mixed derivative with its sign turned: for pixels x*y a row sum is (x-1)y - (x+1)y = -2y,
    // and -2(y+1) + 2(y-1) = -4.
    kFusedNegDiffDiff = 2,
    // The left neighbour counts positive, so brightness rising by 1 per column gives row sums of
    // -2 and an output of -2 * (1 + 2 + 1) = -8.
    kFusedNegDiffSmooth = 3,
    // The minus in the column taps cancels the one in the row taps: the same ramp gives 8, as [-1
    // 0 1] with [1 2 1] would.
    kFusedNegDiffNegSmooth = 4,
    // Pixels y*y have row sums 4y*y, and 4((y-1)^2 - 2y^2 + (y+1)^2) = 8; a flat or evenly rising
    // picture gives 0.
    kFusedSmoothSecondDiff = 5,
    kFusedSecondDiffSmooth = 6,
    // The row difference is right minus left here, opposite to the NegDiff kernels, so a ramp of 1
    // per column gives 2 * (3 + 10 + 3) = 32 with a plus sign.
    kFusedDiffScharr = 7,
};

// ring[0] holds the row sums of the row above source row 0; ring[1], ring[2] are free rows. Writes
// destination rows 0 .. rows-1 from source rows 0 .. rows; on return ring[0] and ring[1] name the
// row sums of source rows rows-1 and rows. Steps in elements (8u source: bytes).
using FusedKernel_32f = int32_t (*)(const float* src, int32_t srcStep, float* dst, int32_t dstStep, float** ring,
                                    float* workRow, int32_t anchor, int32_t width, int32_t rows, int32_t border,
                                    float value, int32_t fitsInCache);
using FusedKernel_8u16s = int32_t (*)(const uint8_t* src, int32_t srcStep, int16_t* dst, int32_t dstStep,
                                      int16_t** ring, uint8_t* workRow, int32_t anchor, int32_t width, int32_t rows,
                                      int32_t border, int32_t value, int32_t fitsInCache);
// Wide-row variants (one per border rule): lastColumn / count = width - 1, srcRows = rows + 1,
// gaps in bytes from the end of one row to the start of the next.
using FusedWideKernel_32f = void (*)(const float* src, float* dst, float** ring, int32_t lastColumn,
                                     int32_t srcRows, int32_t srcGapBytes, int32_t dstGapBytes, int32_t fitsInCache,
                                     const float* value, int32_t border);
using FusedWideKernel_8u16s = void (*)(const uint8_t* src, int16_t* dst, int16_t** ring, int32_t count,
                                       int32_t srcRows, int32_t srcSkip, int32_t dstSkipBytes, int32_t fitsInCache,
                                       int32_t value, int32_t border);

// The three ring rows of a fused kernel while it runs: P the row sums of the row above, M of the
// middle row, N the row being made. advance() moves down one row; handBack() leaves the last two
// in ring[0] and ring[1].
template <class T>
struct FusedRing {
    // The pointers are borrowed from the caller's ring; nothing here allocates, frees or copies
    // row sums. The three must name different buffers, because N is filled while P and M are still
    // needed for the same output row.
    T* P;
    T* M;
    T* N;
    // Copies the three pointers and leaves the ring array as it was, so after the first advance()
    // the array is out of date until handBack(). M holds no usable sums yet: the kernel first
    // fills it from source row 0.
    OZK_INLINE explicit FusedRing(T** ring) : P(ring[0]), M(ring[1]), N(ring[2]) {}
    // Rotates the names instead of moving data, so a step costs the same for every width. Buffers
    // a, b, c as P, M, N become b, c, a: the oldest row is the next to be overwritten. After three
    // steps the names are back where they started. Call it after the output row is written, since
    // it gives up P.
    OZK_INLINE void advance() {
        // Saved first, because the next line overwrites P; without it the buffer would be lost and
        // another one named twice.
        T* t = P;
        P = M;
        M = N;
        N = t;
    }
    // Belongs after the last advance(), when P holds source row rows-1 and M source row rows. With
    // rows = 0 no step has run: P is still the caller's upper row and M is row 0, which fits the
    // same rule. ring[2] is not written and keeps its old pointer, so after one step from a, b, c
    // the array reads b, c, c.
    OZK_INLINE void handBack(T** ring) const {
        // A following call whose source starts rows further down reads this pointer as its row
        // above; it makes the sums of its own first row anew.
        ring[0] = P;
        ring[1] = M;
    }
};

// Processes one band of rows. ring[0] is taken as given, so the sums of the row above must have
// been made with the same row taps beforehand. src must be readable for rows + 1 rows, one more
// than is written, because the last output needs the row below it. workRow serves the narrow path;
// the wide one ignores it.
int32_t fused3x3SmoothDiffKernel_32f(const float* src, int32_t srcStep, float* dst, int32_t dstStep, float** ring,
                                     float* workRow, int32_t anchor, int32_t width, int32_t rows, int32_t border,
                                     float value, int32_t fitsInCache);
// For pixels and border values in 0..255 a row sum lies in 0..1020 and the difference of two in
// -1020..1020, so int16_t holds both. A step counts elements, which is one byte for src and two
// for dst.
int32_t fused3x3SmoothDiffKernel_8u16s(const uint8_t* src, int32_t srcStep, int16_t* dst, int32_t dstStep,
                                       int16_t** ring, uint8_t* workRow, int32_t anchor, int32_t width,
                                       int32_t rows, int32_t border, int32_t value, int32_t fitsInCache);
// The unnamed parameters follow FusedWideKernel_32f: source, destination, ring, lastColumn,
// srcRows, srcGapBytes, dstGapBytes, fitsInCache, value, border. Five int32_t stand side by side,
// so a swapped pair still compiles. A width of 20 with 4 output rows is passed as 19 and 5.
void fused3x3SmoothDiffConstantKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t,
                                          int32_t, const float*, int32_t);
// The rule is fixed by the function and also passed as the last argument; fused32f passes the same
// border number it chose the variant with.
void fused3x3SmoothDiffReplicateKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t,
                                           int32_t, const float*, int32_t);
void fused3x3SmoothDiffWrapKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t, int32_t,
                                      const float*, int32_t);
void fused3x3SmoothDiffReflectKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t, int32_t,
                                         const float*, int32_t);
// Here value is an int32_t passed directly, where the 32f variants take a pointer, so seven
// int32_t follow the ring. The signature must stay equal to FusedWideKernel_8u16s for the function
// to fit a pointer of that type.
void fused3x3SmoothDiffConstantKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t, int32_t,
                                            int32_t, int32_t, int32_t);
void fused3x3SmoothDiffReplicateKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t,
                                             int32_t, int32_t, int32_t, int32_t);
void fused3x3SmoothDiffWrapKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t, int32_t,
                                        int32_t, int32_t, int32_t);
void fused3x3SmoothDiffReflectKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t, int32_t,
                                           int32_t, int32_t, int32_t);
// Needs ring rows summed with [3 10 3]. Rows left by a SmoothDiff call have the same layout but
// other weights: a flat area of value v sums to 16v here and to 4v there.
int32_t fused3x3ScharrDiffKernel_32f(const float* src, int32_t srcStep, float* dst, int32_t dstStep, float** ring,
                                     float* workRow, int32_t anchor, int32_t width, int32_t rows, int32_t border,
                                     float value, int32_t fitsInCache);
// Row sums reach 16 * 255 = 4080 and outputs lie in -4080..4080, still inside int16_t.
int32_t fused3x3ScharrDiffKernel_8u16s(const uint8_t* src, int32_t srcStep, int16_t* dst, int32_t dstStep,
                                       int16_t** ring, uint8_t* workRow, int32_t anchor, int32_t width,
                                       int32_t rows, int32_t border, int32_t value, int32_t fitsInCache);
void fused3x3ScharrDiffConstantKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t,
                                          int32_t, const float*, int32_t);
void fused3x3ScharrDiffReplicateKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t,
                                           int32_t, const float*, int32_t);
void fused3x3ScharrDiffWrapKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t, int32_t,
                                      const float*, int32_t);
void fused3x3ScharrDiffReflectKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t, int32_t,
                                         const float*, int32_t);
void fused3x3ScharrDiffConstantKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t, int32_t,
                                            int32_t, int32_t, int32_t);
void fused3x3ScharrDiffReplicateKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t,
                                             int32_t, int32_t, int32_t, int32_t);
void fused3x3ScharrDiffWrapKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t, int32_t,
                                        int32_t, int32_t, int32_t);
void fused3x3ScharrDiffReflectKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t, int32_t,
                                           int32_t, int32_t, int32_t);
// The middle row has weight 0 in the output, yet its sums must be kept, because they become the
// row above one step later.
int32_t fused3x3NegDiffDiffKernel_32f(const float* src, int32_t srcStep, float* dst, int32_t dstStep, float** ring,
                                      float* workRow, int32_t anchor, int32_t width, int32_t rows, int32_t border,
                                      float value, int32_t fitsInCache);
// A row sum is a signed difference in -255..255, hence signed ring rows for an unsigned source;
// the difference of two lies in -510..510.
int32_t fused3x3NegDiffDiffKernel_8u16s(const uint8_t* src, int32_t srcStep, int16_t* dst, int32_t dstStep,
                                        int16_t** ring, uint8_t* workRow, int32_t anchor, int32_t width,
                                        int32_t rows, int32_t border, int32_t value, int32_t fitsInCache);
// fitsInCache is part of the shared signature; the 32f implementation accepts it and does not use
// it, so it has no effect on the values.
void fused3x3NegDiffDiffConstantKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t,
                                           int32_t, const float*, int32_t);
void fused3x3NegDiffDiffReplicateKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t,
                                            int32_t, const float*, int32_t);
void fused3x3NegDiffDiffWrapKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t, int32_t,
                                       const float*, int32_t);
void fused3x3NegDiffDiffReflectKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t,
                                          int32_t, const float*, int32_t);
void fused3x3NegDiffDiffConstantKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t,
                                             int32_t, int32_t, int32_t, int32_t);
void fused3x3NegDiffDiffReplicateKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t,
                                              int32_t, int32_t, int32_t, int32_t);
void fused3x3NegDiffDiffWrapKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t, int32_t,
                                         int32_t, int32_t, int32_t);
void fused3x3NegDiffDiffReflectKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t, int32_t,
                                            int32_t, int32_t, int32_t);
// Has the row taps of NegDiffDiff and NegDiffNegSmooth: the three build equal row sums and differ
// in the column step alone.
int32_t fused3x3NegDiffSmoothKernel_32f(const float* src, int32_t srcStep, float* dst, int32_t dstStep,
                                        float** ring, float* workRow, int32_t anchor, int32_t width, int32_t rows,
                                        int32_t border, float value, int32_t fitsInCache);
int32_t fused3x3NegDiffSmoothKernel_8u16s(const uint8_t* src, int32_t srcStep, int16_t* dst, int32_t dstStep,
                                          int16_t** ring, uint8_t* workRow, int32_t anchor, int32_t width,
                                          int32_t rows, int32_t border, int32_t value, int32_t fitsInCache);
void fused3x3NegDiffSmoothConstantKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t,
                                             int32_t, const float*, int32_t);
void fused3x3NegDiffSmoothReplicateKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t,
                                              int32_t, const float*, int32_t);
void fused3x3NegDiffSmoothWrapKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t, int32_t,
                                         const float*, int32_t);
void fused3x3NegDiffSmoothReflectKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t,
                                            int32_t, const float*, int32_t);
void fused3x3NegDiffSmoothConstantKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t,
                                               int32_t, int32_t, int32_t, int32_t);
void fused3x3NegDiffSmoothReplicateKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t,
                                                int32_t, int32_t, int32_t, int32_t);
void fused3x3NegDiffSmoothWrapKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t, int32_t,
                                           int32_t, int32_t, int32_t);
void fused3x3NegDiffSmoothReflectKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t,
                                              int32_t, int32_t, int32_t, int32_t);
// In 32f the sign of a zero can depend on the width: a flat area gives +0 in wide rows and -0 in
// narrow ones. The two compare equal but differ in their bits.
int32_t fused3x3NegDiffNegSmoothKernel_32f(const float* src, int32_t srcStep, float* dst, int32_t dstStep,
                                           float** ring, float* workRow, int32_t anchor, int32_t width,
                                           int32_t rows, int32_t border, float value, int32_t fitsInCache);
int32_t fused3x3NegDiffNegSmoothKernel_8u16s(const uint8_t* src, int32_t srcStep, int16_t* dst, int32_t dstStep,
                                             int16_t** ring, uint8_t* workRow, int32_t anchor, int32_t width,
                                             int32_t rows, int32_t border, int32_t value, int32_t fitsInCache);
// The gaps are bytes, while the steps of the general entry are elements: a step of 32 floats with
// a width of 20 is a gap of (32 - 20) * 4 = 48 bytes. A gap of 0 means rows packed end to end.
void fused3x3NegDiffNegSmoothConstantKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t,
                                                int32_t, const float*, int32_t);
void fused3x3NegDiffNegSmoothReplicateKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t,
                                                 int32_t, const float*, int32_t);
void fused3x3NegDiffNegSmoothWrapKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t,
                                            int32_t, const float*, int32_t);
void fused3x3NegDiffNegSmoothReflectKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t,
                                               int32_t, const float*, int32_t);
void fused3x3NegDiffNegSmoothConstantKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t,
                                                  int32_t, int32_t, int32_t, int32_t);
void fused3x3NegDiffNegSmoothReplicateKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t,
                                                   int32_t, int32_t, int32_t, int32_t);
void fused3x3NegDiffNegSmoothWrapKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t,
                                              int32_t, int32_t, int32_t, int32_t);
void fused3x3NegDiffNegSmoothReflectKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t,
                                                 int32_t, int32_t, int32_t, int32_t);
// The three ring rows count in each output, the middle one with weight -2. On a flat area of value
// v the sums are 4v, and 4v - 8v + 4v = 0.
int32_t fused3x3SmoothSecondDiffKernel_32f(const float* src, int32_t srcStep, float* dst, int32_t dstStep,
                                           float** ring, float* workRow, int32_t anchor, int32_t width,
                                           int32_t rows, int32_t border, float value, int32_t fitsInCache);
// Outputs reach 2 * 1020 = 2040 when the outer rows are 255 and the middle one is 0, and -2040 the
// other way round.
int32_t fused3x3SmoothSecondDiffKernel_8u16s(const uint8_t* src, int32_t srcStep, int16_t* dst, int32_t dstStep,
                                             int16_t** ring, uint8_t* workRow, int32_t anchor, int32_t width,
                                             int32_t rows, int32_t border, int32_t value, int32_t fitsInCache);
void fused3x3SmoothSecondDiffConstantKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t,
                                                int32_t, const float*, int32_t);
void fused3x3SmoothSecondDiffReplicateKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t,
                                                 int32_t, const float*, int32_t);
void fused3x3SmoothSecondDiffWrapKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t,
                                            int32_t, const float*, int32_t);
void fused3x3SmoothSecondDiffReflectKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t,
                                               int32_t, const float*, int32_t);
void fused3x3SmoothSecondDiffConstantKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t,
                                                  int32_t, int32_t, int32_t, int32_t);
void fused3x3SmoothSecondDiffReplicateKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t,
                                                   int32_t, int32_t, int32_t, int32_t);
void fused3x3SmoothSecondDiffWrapKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t,
                                              int32_t, int32_t, int32_t, int32_t);
void fused3x3SmoothSecondDiffReflectKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t,
                                                 int32_t, int32_t, int32_t, int32_t);
// A row sum is l - 2c + r, so a straight ramp such as 5, 8, 11 gives 5 - 16 + 11 = 0 and a bend in
// the row is what remains.
int32_t fused3x3SecondDiffSmoothKernel_32f(const float* src, int32_t srcStep, float* dst, int32_t dstStep,
                                           float** ring, float* workRow, int32_t anchor, int32_t width,
                                           int32_t rows, int32_t border, float value, int32_t fitsInCache);
// A row sum runs from -510 (middle pixel 255, neighbours 0) to 510, and the weights 1, 2, 1 bring
// the output to -2040..2040.
int32_t fused3x3SecondDiffSmoothKernel_8u16s(const uint8_t* src, int32_t srcStep, int16_t* dst, int32_t dstStep,
                                             int16_t** ring, uint8_t* workRow, int32_t anchor, int32_t width,
                                             int32_t rows, int32_t border, int32_t value, int32_t fitsInCache);
void fused3x3SecondDiffSmoothConstantKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t,
                                                int32_t, const float*, int32_t);
void fused3x3SecondDiffSmoothReplicateKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t,
                                                 int32_t, const float*, int32_t);
void fused3x3SecondDiffSmoothWrapKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t,
                                            int32_t, const float*, int32_t);
void fused3x3SecondDiffSmoothReflectKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t,
                                               int32_t, const float*, int32_t);
void fused3x3SecondDiffSmoothConstantKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t,
                                                  int32_t, int32_t, int32_t, int32_t);
void fused3x3SecondDiffSmoothReplicateKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t,
                                                   int32_t, int32_t, int32_t, int32_t);
void fused3x3SecondDiffSmoothWrapKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t,
                                              int32_t, int32_t, int32_t, int32_t);
void fused3x3SecondDiffSmoothReflectKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t,
                                                 int32_t, int32_t, int32_t, int32_t);
int32_t fused3x3DiffScharrKernel_32f(const float* src, int32_t srcStep, float* dst, int32_t dstStep, float** ring,
                                     float* workRow, int32_t anchor, int32_t width, int32_t rows, int32_t border,
                                     float value, int32_t fitsInCache);
// Row sums stay in -255..255, and the column weights 3, 10, 3 raise the output to at most 16 * 255
// = 4080 in magnitude.
int32_t fused3x3DiffScharrKernel_8u16s(const uint8_t* src, int32_t srcStep, int16_t* dst, int32_t dstStep,
                                       int16_t** ring, uint8_t* workRow, int32_t anchor, int32_t width,
                                       int32_t rows, int32_t border, int32_t value, int32_t fitsInCache);
void fused3x3DiffScharrConstantKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t,
                                          int32_t, const float*, int32_t);
// The 32f code reads value for every source row whatever the border rule, so it must point to a
// float even where no constant is used.
void fused3x3DiffScharrReplicateKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t,
                                           int32_t, const float*, int32_t);
void fused3x3DiffScharrWrapKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t, int32_t,
                                      const float*, int32_t);
// Each ring row needs room for lastColumn + 1 floats. Outputs are made from the same column of the
// three rows, so no extra room at the row ends is needed.
void fused3x3DiffScharrReflectKernel_32f(const float*, float*, float**, int32_t, int32_t, int32_t, int32_t, int32_t,
                                         const float*, int32_t);
void fused3x3DiffScharrConstantKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t, int32_t,
                                            int32_t, int32_t, int32_t);
void fused3x3DiffScharrReplicateKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t,
                                             int32_t, int32_t, int32_t, int32_t);
void fused3x3DiffScharrWrapKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t, int32_t,
                                        int32_t, int32_t, int32_t);
void fused3x3DiffScharrReflectKernel_8u16s(const uint8_t*, int16_t*, int16_t**, int32_t, int32_t, int32_t, int32_t,
                                           int32_t, int32_t, int32_t);

}  // namespace ozk
