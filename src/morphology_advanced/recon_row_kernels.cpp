// The reconstruction row kernels by name, and the lane masks of the 8u and 16u blocks.
#include "morphology_advanced/recon_kernels.h"
#include "morphology_advanced/recon_row.h"

namespace ozk {

using recon::Dilate;
using recon::Erode;

// Entries 0..7: lane 0..7 (left-to-right kernels); entries 8..15: lane 7..0 (right-to-left).
alignas(16) const uint8_t reconLaneMaskTable[256] = {
    0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

// The marker row is both source and output, which works because each element or block of eight is
// loaded before its result is stored. The width must be at least 1, since the first element is
// read before the width is looked at. Marker 5 1 1 9 under mask 7 6 3 8 becomes 5 5 3 8: the 5
// spreads right, is cut to 3, and the closing 9 is cut to 8.
void reconDilateRowKernel_8u(const uint8_t* k, uint8_t* m, int32_t w) { recon::rowKernel<uint8_t, Dilate>(k, m, w); }
// Here the mask is a floor. Marker 5 9 9 1 over mask 3 4 6 2 becomes 5 5 6 2: the low 5 spreads,
// is lifted to 6, and the closing 1 is lifted to 2.
void reconErodeRowKernel_8u(const uint8_t* k, uint8_t* m, int32_t w) { recon::rowKernel<uint8_t, Erode>(k, m, w); }
// A width of 19 gives two blocks of eight; elements 16 to 18 then go through the scalar step,
// which carries on from the last lane of the second block.
void reconDilateRowKernel_16u(const uint16_t* k, uint16_t* m, int32_t w) { recon::rowKernel<uint16_t, Dilate>(k, m, w); }
void reconErodeRowKernel_16u(const uint16_t* k, uint16_t* m, int32_t w) { recon::rowKernel<uint16_t, Erode>(k, m, w); }
// A NaN in the mask stops the spread. Marker 5 1 1 under mask 9 NaN 9 becomes 5 NaN 1, because a
// NaN running value loses the comparison and the next element starts afresh.
void reconDilateRowKernel_32f(const float* k, float* m, int32_t w) { recon::rowKernel<float, Dilate>(k, m, w); }
void reconErodeRowKernel_32f(const float* k, float* m, int32_t w) { recon::rowKernel<float, Erode>(k, m, w); }
void reconDilateRowKernel_64f(const double* k, double* m, int32_t w) { recon::rowKernel<double, Dilate>(k, m, w); }
void reconErodeRowKernel_64f(const double* k, double* m, int32_t w) { recon::rowKernel<double, Erode>(k, m, w); }

// The flag byte is overwritten with lane bits, not with 0 or 1. For width 20, a change at element
// 10 sets bit 2 and one at element 17, outside the blocks, sets bit 0, so the flag is 5. Test it
// for nonzero.
void reconDilateRowChangeKernel_8u(const uint8_t* k, uint8_t* m, int32_t w, uint8_t* f) { recon::rowChangeKernel<uint8_t, Dilate>(k, m, w, f); }
void reconErodeRowChangeKernel_8u(const uint8_t* k, uint8_t* m, int32_t w, uint8_t* f) { recon::rowChangeKernel<uint8_t, Erode>(k, m, w, f); }
// For 16u the lane bits are reduced to 0 or 1 before the flag is overwritten.
void reconDilateRowChangeKernel_16u(const uint16_t* k, uint16_t* m, int32_t w, uint8_t* f) { recon::rowChangeKernel<uint16_t, Dilate>(k, m, w, f); }
void reconErodeRowChangeKernel_16u(const uint16_t* k, uint16_t* m, int32_t w, uint8_t* f) { recon::rowChangeKernel<uint16_t, Erode>(k, m, w, f); }
// The float versions add to the flag instead of replacing it: a 1 already there survives an
// unchanged row. The caller must therefore set the flag before the first row.
void reconDilateRowChangeKernel_32f(const float* k, float* m, int32_t w, uint8_t* f) { recon::rowChangeKernel<float, Dilate>(k, m, w, f); }
void reconErodeRowChangeKernel_32f(const float* k, float* m, int32_t w, uint8_t* f) { recon::rowChangeKernel<float, Erode>(k, m, w, f); }
void reconDilateRowChangeKernel_64f(const double* k, double* m, int32_t w, uint8_t* f) { recon::rowChangeKernel<double, Dilate>(k, m, w, f); }
void reconErodeRowChangeKernel_64f(const double* k, double* m, int32_t w, uint8_t* f) { recon::rowChangeKernel<double, Erode>(k, m, w, f); }

// The new row is computed from g and k alone; the old content of m serves only for the change
// test. Whatever m held must already be part of g if it is to count.
void reconDilateMergeRowKernel_8u(const uint8_t* g, const uint8_t* k, uint8_t* m, int32_t w, uint8_t* f) { recon::mergeRowKernel<uint8_t, Dilate, false>(g, k, m, w, f); }
void reconErodeMergeRowKernel_8u(const uint8_t* g, const uint8_t* k, uint8_t* m, int32_t w, uint8_t* f) { recon::mergeRowKernel<uint8_t, Erode, false>(g, k, m, w, f); }
void reconDilateMergeRowKernel_16u(const uint16_t* g, const uint16_t* k, uint16_t* m, int32_t w, uint8_t* f) { recon::mergeRowKernel<uint16_t, Dilate, false>(g, k, m, w, f); }
void reconErodeMergeRowKernel_16u(const uint16_t* g, const uint16_t* k, uint16_t* m, int32_t w, uint8_t* f) { recon::mergeRowKernel<uint16_t, Erode, false>(g, k, m, w, f); }
// With the skipping rule, g = 5 NaN 2 under mask 9 9 4 gives 5 5 4, where the exact rule would
// give 5 9 4. The flag is replaced here, unlike in the float row-change kernels.
void reconDilateMergeRowKernel_32f(const float* g, const float* k, float* m, int32_t w, uint8_t* f) { recon::mergeRowKernel<float, Dilate, false>(g, k, m, w, f); }
void reconErodeMergeRowKernel_32f(const float* g, const float* k, float* m, int32_t w, uint8_t* f) { recon::mergeRowKernel<float, Erode, false>(g, k, m, w, f); }
void reconDilateMergeRowKernel_64f(const double* g, const double* k, double* m, int32_t w, uint8_t* f) { recon::mergeRowKernel<double, Dilate, false>(g, k, m, w, f); }
void reconErodeMergeRowKernel_64f(const double* g, const double* k, double* m, int32_t w, uint8_t* f) { recon::mergeRowKernel<double, Erode, false>(g, k, m, w, f); }

// Right to left, the blocks are laid from the row end. For width 20 they cover 12..19, then 4..11,
// and elements 3 down to 0 follow one by one. A change at element 13 sets bit 1, its lane within
// the block.
void reconDilateMergeRowRevKernel_8u(const uint8_t* g, const uint8_t* k, uint8_t* m, int32_t w, uint8_t* f) { recon::mergeRowKernel<uint8_t, Dilate, true>(g, k, m, w, f); }
void reconErodeMergeRowRevKernel_8u(const uint8_t* g, const uint8_t* k, uint8_t* m, int32_t w, uint8_t* f) { recon::mergeRowKernel<uint8_t, Erode, true>(g, k, m, w, f); }
// The integer block scan takes no step rule, so the skipping choice made by the merge body has no
// effect on this type.
void reconDilateMergeRowRevKernel_16u(const uint16_t* g, const uint16_t* k, uint16_t* m, int32_t w, uint8_t* f) { recon::mergeRowKernel<uint16_t, Dilate, true>(g, k, m, w, f); }
void reconErodeMergeRowRevKernel_16u(const uint16_t* g, const uint16_t* k, uint16_t* m, int32_t w, uint8_t* f) { recon::mergeRowKernel<uint16_t, Erode, true>(g, k, m, w, f); }

}  // namespace ozk
