// Hough transforms: the standard transform's row kernels and candidate list, and the probabilistic
// transform's angle record, generator and rounding control.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

// ---- Standard transform -------------------------------------------------------------------------

// One peak candidate: rho index, angle index, votes, and a word copied along.
struct HoughLineCandidateRecord {
    int32_t rho;
    int32_t angle;
    int32_t votes;
    int32_t spare;
};

// The edge points of an ROI: per row the count of non-zero bytes, the columns of all rows in one
// run, row after row, left to right.
struct HoughEdgeLists {
    const int32_t* counts;   // height entries
    const int32_t* columns;  // sum of the counts
    int32_t height;
};

// Votes of one angle into an accumulator row (cell 0 = rho index 0; cells -1 and rhoBins are guard
// cells and take the votes that fall on them). Rho index ((x cosQ + y sinQ, in single precision,
// rounded with the current mode) + 512) >> 10, plus rhoOffset. Blocks of eight points alternate
// their votes between row and row2 (the caller sums the two). lo and hi are lowered / raised to
// the lowest and highest index voted.
void houghVoteRowKernel_32s(const HoughEdgeLists& edges, int32_t rhoOffset, int32_t rhoBins, int32_t cosQ,
                            int32_t sinQ, int32_t* row, int32_t* row2, int32_t& lo, int32_t& hi);
// The same with the index in exact integer arithmetic, voting only inside [rhoLow, rhoHigh].
void houghVoteRowExactKernel_32s(const HoughEdgeLists& edges, int32_t rhoOffset, int32_t rhoBins, int32_t cosQ,
                                 int32_t sinQ, int32_t rhoLow, int32_t rhoHigh, int32_t* row, int32_t& lo,
                                 int32_t& hi);
// The peak rule over cells first .. last (first a multiple of 4, rows 16-byte aligned, readable from
// cell first - 1 to last + 4): peak[r] = centre[r] where centre[r] is above threshold, not below
// minKept, above centre[r - 1] and prev[r], not below centre[r + 1] and next[r]; else 0. Writes
// cells first .. last rounded up to a multiple of 4, plus 3.
void houghPeakRowKernel_32s(int32_t* peak, int32_t threshold, int32_t minKept, const int32_t* centre,
                            const int32_t* next, const int32_t* prev, int32_t first, int32_t last);

// ---- Probabilistic transform ----------------------------------------------------------------------

// The multiply-with-carry generator that orders the edge points.
struct HoughProbGenerator {
    uint32_t lo = 0xFFFFFFFFu;
    uint32_t hi = 0xFFFFFFFFu;
    OZK_INLINE uint32_t next() {
        const uint64_t t = uint64_t(lo) * 4164903690u + hi;
        lo = uint32_t(t);
        hi = uint32_t(t >> 32);
        return lo;
    }
};

// Replaces the MXCSR rounding field (bits 13-14) by `bits` when it differs; returns the previous
// register value.
uint32_t setRoundingMode(uint32_t bits);

}  // namespace ozk

// The probabilistic transform's angle record: the steps, the hint, and per angle the pair
// (cos(angle) / deltaRho, sin(angle) / deltaRho).
struct OzkHoughProbLineSpec {
    float deltaRho;
    float deltaTheta;
    int32_t hint;
    int32_t pad;
};  // 2 (n + 1) floats of the table follow

namespace ozk {
inline constexpr int32_t kHoughProbSpecHeader = 16;
OZK_INLINE const float* houghProbTable(const OzkHoughProbLineSpec* s) {
    return reinterpret_cast<const float*>(reinterpret_cast<const uint8_t*>(s) + kHoughProbSpecHeader);
}
OZK_INLINE float* houghProbTable(OzkHoughProbLineSpec* s) {
    return reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(s) + kHoughProbSpecHeader);
}
}  // namespace ozk
