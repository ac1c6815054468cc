// The watershed distance method: every unlabelled pixel takes the label of the seed that reaches
// it at the least cost (grey level in the high bits, path length below), relaxed by raster sweeps
// forward and backward until a backward sweep changes nothing. One routine serves the three
// neighbour sets (4, 8, eikonal) and the three sweep roles (first, back, repeated); costs add with
// saturation at INT32_MAX, so a long path never wraps.
#include <cstdint>

#include "segmentation/watershed.h"

namespace ozk {

// Indexed by the cost difference of the two neighbours, 0 to 63. Equal neighbours shorten the step
// most, from 63 to 44, and the correction has faded to 0 before the index runs out, so pair can
// leave it off for larger differences without a jump.
const int32_t eikonalCorrectionTable[64] = {19, 18, 18, 17, 17, 16, 16, 15, 15, 14, 14, 14, 13, 13, 12, 12,
                                            11, 11, 11, 10, 10, 9,  9,  9,  8,  8,  8,  7,  7,  7,  6,  6,
                                            6,  5,  5,  5,  4,  4,  4,  4,  3,  3,  3,  3,  2,  2,  2,  2,
                                            2,  1,  1,  1,  1,  1,  1,  1,  0,  0,  0,  0,  0,  0,  0,  0};

namespace {

// Lies above the highest possible grey floor, 255 << 23 = 0x7F800000, so a seed's starting cost is
// below it at any grey level. A step from an unreached pixel costs still more and therefore does
// not beat an untouched one.
constexpr int32_t kUnreached = 0x7FC00000;

// b must not be negative, or INT32_MAX - b would itself overflow. The callers pass weights from 0
// to 63 or the constant 1.
OZK_INLINE int32_t satAdd(int32_t a, int32_t b) { return a > INT32_MAX - b ? INT32_MAX : a + b; }

enum class NSet { Four, Eight, Eikonal };
// First initialises rows and overwrites without comparing in its main pass; Back examines every
// pixel that is not a seed; Repeat examines only pending pixels in flagged rows.
enum class Role { First, Back, Repeat };

// A neighbour of a step: offset, weight, direction code.
struct Cand {
    // The offset reads the cost and label of the neighbour, and the weight is added on top of the
    // fixed 1 that each step costs.
    int32_t dx, dy, weight;
    // Written to the state plane when the neighbour is taken. It indexes the offset table of
    // watershedDistance, running from 1 for right through 3 for up, 5 for left and 7 for down to 8
    // for down-right, so the two must agree.
    uint8_t code;
};

// Works on planes owned by the caller and keeps nothing of its own between calls, so each kernel
// call can build a new object and carry on from the costs, states and pending marks that the last
// one left.
template <class T, NSet S>
class DistanceSweeps {
public:
    // pending: the pending plane's row -1; rowFlags: the flag of row 0 (rows -1 and h exist);
    // offsets: the neighbour offset table. The first sweep passes null for all three.
    DistanceSweeps(const uint8_t* src, int32_t srcStep, T* marker, int32_t markerStep, int32_t w, int32_t h,
                   int32_t* cost, uint8_t* state, uint8_t* pending, uint8_t* rowFlags, const int32_t* offsets,
                   int32_t d, int32_t wo, int32_t wd)
        : src_(src), srcStep_(srcStep), mk_(marker), mkStep_(markerStep), w_(w), h_(h), cost_(cost), state_(state),
          pending_(pending == nullptr ? nullptr : pending + d), flags_(rowFlags), offsets_(offsets), d_(d), wo_(wo),
          wd_(wd) {}

    // Row 0: seeds start at their grey level, then one pass each way along the row.
    void firstRow() {
        // The states of unlabelled pixels must already be nonzero here, because initRow writes the
        // state of seeds only.
        initRow(0);
        const Cand left{-1, 0, wo_, 5}, right{1, 0, wo_, 1};
        // Takes the left neighbour without comparing, even when that neighbour has no label yet;
        // the pixel then holds label 0 and a cost above kUnreached, which the pass back can
        // undercut.
        for (int32_t x = 1; x < w_; ++x)
            if (st(x, 0) != 0) take(x, 0, left, single(x, 0, left));
        for (int32_t x = w_ - 2; x >= 0; --x)
            if (st(x, 0) != 0) {
                // With grey 10 throughout, weight 10 and a single seed at x = 2, pixel 1 gets
                // 83886080 + 11 and pixel 0 gets 83886080 + 22. On a tie the label from the left
                // stays.
                const int32_t c = single(x, 0, right);
                if (c < cst(x, 0)) take(x, 0, right, c);
            }
    }

    // Rows first to last of one sweep: forward (ascending, V the row above) when first < last or
    // when they are equal and direction is positive, else backward. The first sweep initialises
    // each row before it; the repeated sweeps skip rows whose flag is clear. The number of rows
    // that changed (back and repeated sweeps).
    template <Role R>
    int32_t rows(int32_t first, int32_t last, int32_t direction) {
        // The direction argument matters for single-row ranges: with h = 2 the back sweep covers
        // row 0 to row 0 and the forward sweep row 1 to row 1, where first and last say nothing
        // about the side to read from.
        const bool forward = first < last || (first == last && direction > 0);
        const int32_t step = forward ? 1 : -1;
        int32_t changed = 0;
        for (int32_t y = first; forward ? y <= last : y >= last; y += step) {
            // The flag is read when the row is reached, so a row flagged by the row just swept is
            // still handled in the same sweep, and a change can cross the whole image in one go.
            if constexpr (R == Role::Repeat)
                if (flags_[y] == 0) continue;
            // The row is initialised just before its sweep, which reads only this row and the one
            // above, so the first sweep has to run downwards.
            if constexpr (R == Role::First) initRow(y);
            if (sweepRow<R>(y, forward ? -1 : 1, !forward)) ++changed;
        }
        return changed;
    }

private:
    T& lab(int32_t x, int32_t y) const { return mk_[std::ptrdiff_t(y) * mkStep_ + x]; }
    int32_t& cst(int32_t x, int32_t y) const { return cost_[std::ptrdiff_t(y) * d_ + x]; }
    uint8_t& st(int32_t x, int32_t y) const { return state_[std::ptrdiff_t(y) * d_ + x]; }
    // y may run from -1 to h, since the plane has a spare row on each side; x must stay within 0
    // to w - 1.
    uint8_t& pd(int32_t x, int32_t y) const { return pending_[std::ptrdiff_t(y) * d_ + x]; }
    // The lowest cost a pixel can have. The shift leaves 23 bits for the path length, so any path
    // shorter than 8388608 ranks below one more grey level, and 255 << 23 still fits a signed
    // 32-bit value.
    int32_t floor(int32_t x, int32_t y) const { return int32_t(src_[std::ptrdiff_t(y) * srcStep_ + x]) << 23; }

    void initRow(int32_t y) {
        for (int32_t x = 0; x < w_; ++x) {
            if (lab(x, y) != 0) {
                cst(x, y) = floor(x, y);
                // State 0 marks a seed. The first and back sweeps skip it, and in the offset table
                // it leads back to the pixel itself.
                st(x, y) = 0;
            } else {
                cst(x, y) = kUnreached;
            }
        }
    }

    // Cost of reaching the pixel through one neighbour. The extra 1 makes longer paths dearer even
    // where the weight is 0. From a neighbour at 50 << 23 with weight 10, a pixel of grey 50 gets
    // 419430411, while one of grey 60 gets its floor, 503316480, and the path length starts again
    // from there.
    OZK_INLINE int32_t single(int32_t x, int32_t y, const Cand& n) const {
        const int32_t c = satAdd(satAdd(cst(x + n.dx, y + n.dy), n.weight), 1);
        const int32_t f = floor(x, y);
        return c > f ? c : f;
    }
    // The label is a copy of what the neighbour holds now. If the neighbour is relabelled later,
    // the stored code lets update find it again and follow.
    OZK_INLINE void take(int32_t x, int32_t y, const Cand& n, int32_t c) {
        lab(x, y) = lab(x + n.dx, y + n.dy);
        cst(x, y) = c;
        st(x, y) = n.code;
    }

    // The smallest cost + weight over the list (earlier wins ties); sets the candidate cost.
    OZK_INLINE const Cand& choose(int32_t x, int32_t y, const Cand* list, int n, int32_t& c) const {
        // The list needs at least one entry, and the result refers into it, so the list must
        // outlive the use. Its order decides ties, because only a strictly smaller value replaces
        // the best one.
        int best = 0;
        int32_t v = satAdd(cst(x + list[0].dx, y + list[0].dy), list[0].weight);
        for (int i = 1; i < n; ++i) {
            const int32_t vi = satAdd(cst(x + list[i].dx, y + list[i].dy), list[i].weight);
            if (vi < v) v = vi, best = i;
        }
        // The fixed step of 1 is the same for every neighbour, so it is added after the
        // comparison. A left cost of 1000 with weight 10 loses to a diagonal cost of 995 with
        // weight 14, and the candidate is 1009 + 1 = 1010, unless the floor is higher.
        c = satAdd(v, 1);
        const int32_t f = floor(x, y);
        if (f > c) c = f;
        return list[best];
    }
    // The eikonal pair of a horizontal neighbour h and the vertical neighbour v.
    OZK_INLINE const Cand& pair(int32_t x, int32_t y, const Cand& hn, const Cand& vn, int32_t& c) const {
        // Both arrival costs use the eikonal step of 63; the label comes from the cheaper
        // neighbour alone, the horizontal one on a tie, while the other neighbour only shortens
        // the step.
        const int32_t a = satAdd(cst(x + hn.dx, y + hn.dy), 63);
        const int32_t b = satAdd(cst(x + vn.dx, y + vn.dy), 63);
        const bool takeV = b < a;
        int32_t lo = takeV ? b : a;
        const int32_t dd = (takeV ? a : b) - lo;
        // Two neighbours at 1000 give 1063 - 19 + 1 = 1045. Neighbours at 1000 and 1050 differ by
        // 50, so the correction is 1 and the result 1063. Beyond 63 the cheaper neighbour counts
        // alone.
        if (dd <= 63) lo -= eikonalCorrectionTable[dd];
        c = satAdd(lo, 1);
        const int32_t f = floor(x, y);
        if (f > c) c = f;
        return takeV ? vn : hn;
    }

    // One step of pixel (x, y) against its chosen neighbour with candidate cost c.
    template <Role R>
    OZK_INLINE void update(int32_t x, int32_t y, const Cand& n, int32_t c, bool unconditional, bool& rowChanged) {
        // The first sweep leaves the pending plane, the row flags and the offset table alone,
        // which is why it may be given null for them.
        if constexpr (R == Role::First) {
            if (unconditional || c < cst(x, y)) take(x, y, n, c);
            return;
        } else {
            bool changed = false;
            // Only a strictly smaller cost is taken, so each such step lowers a cost that is
            // bounded by its floor. A seed already sits at its floor and can't be taken here, even
            // when a repeated sweep examines it as pending.
            if (c < cst(x, y)) {
                take(x, y, n, c);
                changed = true;
            } else {
                // The cost stands, but the parent may have changed its label since it was taken,
                // so the label is fetched again through the stored code. With state 5 the offset
                // is -1, the left pixel; states 0 and 9 give the pixel itself and change nothing.
                T& own = lab(x, y);
                const T parent = (&own)[offsets_[st(x, y)]];
                if (parent != own) {
                    own = parent;
                    changed = true;
                }
            }
            if (changed) {
                // A change can lower the cost or alter the label of the neighbours, so they are
                // examined again. Columns need a guard, rows do not, because the pending plane has
                // a row above and below the image.
                if (x > 0) pd(x - 1, y) = 1;
                if (x + 1 < w_) pd(x + 1, y) = 1;
                pd(x, y - 1) = 1;
                pd(x, y + 1) = 1;
                // The marked pixels must match those that can read this one: the diagonals are
                // candidates only in the 8-set.
                if constexpr (S == NSet::Eight) {
                    if (x > 0) pd(x - 1, y - 1) = 1, pd(x - 1, y + 1) = 1;
                    if (x + 1 < w_) pd(x + 1, y - 1) = 1, pd(x + 1, y + 1) = 1;
                }
                rowChanged = true;
            }
            // Cleared in the left-to-right pass, the mark comes back if a neighbour changes
            // afterwards, and the pass back then examines the pixel again.
            pd(x, y) = 0;
        }
    }

    template <Role R>
    OZK_INLINE bool examined(int32_t x, int32_t y) const {
        if constexpr (R == Role::Repeat)
            return pd(x, y) != 0;
        else
            return st(x, y) != 0;
    }

    // One row: the column-0 step, left to right, right to left. vdir: the row V comes from. True
    // when a pixel of the row changed (back and repeated sweeps).
    template <Role R>
    bool sweepRow(int32_t y, int32_t vdir, bool backwardRepeat) {
        const bool fwd = vdir < 0;
        // V, VL and VR lie in the row swept before this one, above when running forward and below
        // when running backward, so their codes switch with the direction.
        const Cand V{0, vdir, wo_, uint8_t(fwd ? 3 : 7)};
        const Cand L{-1, 0, wo_, 5}, Rt{1, 0, wo_, 1};
        const Cand VL{-1, vdir, wd_, uint8_t(fwd ? 4 : 6)}, VR{1, vdir, wd_, uint8_t(fwd ? 2 : 8)};
        bool changed = false;
        int32_t c;
        // Column 0 has no left neighbour, so it is tried against the vertical one here; its right
        // neighbour follows in the pass back.
        if (examined<R>(0, y)) update<R>(0, y, V, single(0, y, V), true, changed);
        if constexpr (S == NSet::Four) {
            // Left stands before vertical and so wins ties.
            const Cand lv[2] = {L, V};
            for (int32_t x = 1; x < w_; ++x)
                if (examined<R>(x, y)) {
                    const Cand& n = choose(x, y, lv, 2, c);
                    update<R>(x, y, n, c, true, changed);
                }
            // Only the right neighbour is new in this pass, and it replaces the earlier choice
            // only when strictly cheaper. The start at w - 2 leaves out the last column, which has
            // no right neighbour.
            for (int32_t x = w_ - 2; x >= 0; --x)
                if (examined<R>(x, y)) update<R>(x, y, Rt, single(x, y, Rt), false, changed);
        } else if constexpr (S == NSet::Eight) {
            // The order settles ties between the diagonals: with VL and VR equally cheap and below
            // the rest, VL wins, except in backward repeated sweeps, where VR does. The back sweep
            // also runs backward but keeps the forward order, hence the extra test of the role.
            const Cand mid[4] = {L, backwardRepeat && R == Role::Repeat ? VR : VL, V,
                                 backwardRepeat && R == Role::Repeat ? VL : VR};
            // The last column has no right neighbour, so VR is left out; reading it would leave
            // the row.
            const Cand last[3] = {L, VL, V};
            for (int32_t x = 1; x < w_; ++x)
                if (examined<R>(x, y)) {
                    const Cand& n = x < w_ - 1 ? choose(x, y, mid, 4, c) : choose(x, y, last, 3, c);
                    update<R>(x, y, n, c, true, changed);
                }
            const Cand rv[2] = {Rt, V};
            for (int32_t x = w_ - 2; x >= 0; --x)
                if (examined<R>(x, y)) {
                    // The first sweep weighs the vertical neighbour once more against the right
                    // one; the later sweeps pass a count of 1 and so look at the right one only.
                    const Cand& n = choose(x, y, rv, R == Role::First ? 2 : 1, c);
                    update<R>(x, y, n, c, false, changed);
                }
        } else {
            for (int32_t x = 1; x < w_; ++x)
                if (examined<R>(x, y)) {
                    const Cand& n = pair(x, y, L, V, c);
                    update<R>(x, y, n, c, true, changed);
                }
            for (int32_t x = w_ - 2; x >= 0; --x)
                if (examined<R>(x, y)) {
                    // The vertical neighbour takes part again because the correction needs a pair,
                    // now with the right side.
                    const Cand& n = pair(x, y, Rt, V, c);
                    update<R>(x, y, n, c, false, changed);
                }
        }
        if constexpr (R != Role::First) {
            // Flags both adjacent rows: the one ahead is reached in this same sweep, the one
            // behind waits for the sweep in the other direction. Rows 0 and h - 1 write to the
            // spare flags at -1 and h.
            if (changed) {
                flags_[y - 1] = 1;
                flags_[y + 1] = 1;
            }
            flags_[y] = 0;
        }
        return changed;
    }

    const uint8_t* src_;
    int32_t srcStep_;
    T* mk_;
    int32_t mkStep_, w_, h_;  // marker step in labels
    int32_t* cost_;
    // 0 for a seed, 1 to 8 for the direction of the parent, and the caller's initial 9 until a
    // neighbour is taken.
    uint8_t* state_;
    uint8_t* pending_;  // row 0 of the image; rows -1 and h exist
    uint8_t* flags_;    // index 0 is row 0; -1 and h exist
    const int32_t* offsets_;
    int32_t d_, wo_, wd_;
};

// The row 0 passes, which the driver runs before the first sweep.
template <class T, NSet S>
void sweepFirstRow(const uint8_t* pSrc, int32_t srcStep, T* pMarker, int32_t markerStep, uint8_t* pState,
                   int32_t* pCost, int32_t d, int32_t w, int32_t h, int32_t orthWeight) {
    // Row 0 uses horizontal neighbours only, so the diagonal weight is passed as 0.
    DistanceSweeps<T, S>(pSrc, srcStep, pMarker, markerStep, w, h, pCost, pState, nullptr, nullptr, nullptr, d,
                         orthWeight, 0)
        .firstRow();
}

// The first sweep (counter slot not used) and the back and repeated sweeps, which add the rows
// they changed to pCounters[counterSlot].
template <class T, NSet S>
void firstSweep(int32_t /*counterSlot*/, const uint8_t* pSrc, int32_t srcStep, T* pMarker, int32_t markerStep,
                uint8_t* pState, int32_t* pCost, int32_t d, int32_t w, int32_t h, int32_t firstRow, int32_t lastRow,
                int32_t orthWeight, int32_t diagWeight) {
    // Direction 1 keeps the sweep forward when the image has two rows and the range is row 1
    // alone. The returned count is dropped, as the first sweep does not record changes.
    DistanceSweeps<T, S>(pSrc, srcStep, pMarker, markerStep, w, h, pCost, pState, nullptr, nullptr, nullptr, d,
                         orthWeight, diagWeight)
        .template rows<Role::First>(firstRow, lastRow, 1);
}
template <class T, NSet S, Role R>
void laterSweep(int32_t counterSlot, const uint8_t* pSrc, int32_t srcStep, T* pMarker, int32_t markerStep,
                uint8_t* pState, uint8_t* pPending, int32_t* pCost, int32_t d, int32_t w, int32_t h, int32_t firstRow,
                int32_t lastRow, int32_t orthWeight, int32_t diagWeight, uint8_t* pRowFlags,
                const int32_t* pNeighbourOffsets, int32_t* pCounters, int32_t direction) {
    // The count is added, not stored, so the driver has to clear the counter before the sweep it
    // wants to judge.
    pCounters[counterSlot] += DistanceSweeps<T, S>(pSrc, srcStep, pMarker, markerStep, w, h, pCost, pState, pPending,
                                                   pRowFlags, pNeighbourOffsets, d, orthWeight, diagWeight)
                                  .template rows<R>(firstRow, lastRow, direction);
}

}  // namespace

// ---- The sweep kernels by neighbour set, role and marker type ----

#define OZK_WATERSHED_FIRST_SWEEP(NAME, T, SET)                                                                    \
    void NAME(int32_t counterSlot, const uint8_t* pSrc, int32_t srcStep, T* pMarker, int32_t markerStep,           \
              uint8_t* pState, int32_t* pCost, int32_t d, int32_t w, int32_t h, int32_t firstRow, int32_t lastRow,  \
              int32_t orthWeight, int32_t diagWeight) {                                                             \
        firstSweep<T, SET>(counterSlot, pSrc, srcStep, pMarker, markerStep, pState, pCost, d, w, h, firstRow,       \
                           lastRow, orthWeight, diagWeight);                                                        \
    }
// Each line defines one kernel with the signature declared in the header. The name, label type and
// neighbour set are paired by hand, and a wrong set would still compile.
OZK_WATERSHED_FIRST_SWEEP(watershedFirst4Kernel_8u_C1, uint8_t, NSet::Four)
OZK_WATERSHED_FIRST_SWEEP(watershedFirst8Kernel_8u_C1, uint8_t, NSet::Eight)
OZK_WATERSHED_FIRST_SWEEP(watershedFirstFmKernel_8u_C1, uint8_t, NSet::Eikonal)
OZK_WATERSHED_FIRST_SWEEP(watershedFirst4Kernel_8u16u_C1, uint16_t, NSet::Four)
OZK_WATERSHED_FIRST_SWEEP(watershedFirst8Kernel_8u16u_C1, uint16_t, NSet::Eight)
OZK_WATERSHED_FIRST_SWEEP(watershedFirstFmKernel_8u16u_C1, uint16_t, NSet::Eikonal)
#undef OZK_WATERSHED_FIRST_SWEEP

#define OZK_WATERSHED_LATER_SWEEP(NAME, T, SET, ROLE)                                                               \
    void NAME(int32_t counterSlot, const uint8_t* pSrc, int32_t srcStep, T* pMarker, int32_t markerStep,           \
              uint8_t* pState, uint8_t* pPending, int32_t* pCost, int32_t d, int32_t w, int32_t h, int32_t firstRow, \
              int32_t lastRow, int32_t orthWeight, int32_t diagWeight, uint8_t* pRowFlags,                         \
              const int32_t* pNeighbourOffsets, int32_t* pCounters, int32_t direction) {                            \
        laterSweep<T, SET, ROLE>(counterSlot, pSrc, srcStep, pMarker, markerStep, pState, pPending, pCost, d, w, h,  \
                                 firstRow, lastRow, orthWeight, diagWeight, pRowFlags, pNeighbourOffsets, pCounters, \
                                 direction);                                                                         \
    }
OZK_WATERSHED_LATER_SWEEP(watershedBack4Kernel_8u_C1, uint8_t, NSet::Four, Role::Back)
OZK_WATERSHED_LATER_SWEEP(watershedBack8Kernel_8u_C1, uint8_t, NSet::Eight, Role::Back)
OZK_WATERSHED_LATER_SWEEP(watershedBackFmKernel_8u_C1, uint8_t, NSet::Eikonal, Role::Back)
OZK_WATERSHED_LATER_SWEEP(watershedSweep4Kernel_8u_C1, uint8_t, NSet::Four, Role::Repeat)
OZK_WATERSHED_LATER_SWEEP(watershedSweep8Kernel_8u_C1, uint8_t, NSet::Eight, Role::Repeat)
OZK_WATERSHED_LATER_SWEEP(watershedSweepFmKernel_8u_C1, uint8_t, NSet::Eikonal, Role::Repeat)
OZK_WATERSHED_LATER_SWEEP(watershedBack4Kernel_8u16u_C1, uint16_t, NSet::Four, Role::Back)
OZK_WATERSHED_LATER_SWEEP(watershedBack8Kernel_8u16u_C1, uint16_t, NSet::Eight, Role::Back)
OZK_WATERSHED_LATER_SWEEP(watershedBackFmKernel_8u16u_C1, uint16_t, NSet::Eikonal, Role::Back)
OZK_WATERSHED_LATER_SWEEP(watershedSweep4Kernel_8u16u_C1, uint16_t, NSet::Four, Role::Repeat)
OZK_WATERSHED_LATER_SWEEP(watershedSweep8Kernel_8u16u_C1, uint16_t, NSet::Eight, Role::Repeat)
OZK_WATERSHED_LATER_SWEEP(watershedSweepFmKernel_8u16u_C1, uint16_t, NSet::Eikonal, Role::Repeat)
#undef OZK_WATERSHED_LATER_SWEEP

namespace {

// The three kernels of one neighbour set and marker type.
template <class T>
struct WatershedSweepKernels {
    WatershedFirstSweepKernel<T> first;
    // Has the same type as sweep, so the order in the initialisers of sweepKernels matters:
    // swapping the two would compile.
    WatershedLaterSweepKernel<T> back;
    WatershedLaterSweepKernel<T> sweep;
};
template <class T>
WatershedSweepKernels<T> sweepKernels(bool four, bool eight);
template <>
WatershedSweepKernels<uint8_t> sweepKernels<uint8_t>(bool four, bool eight) {
    // four is tested before eight, and neither means the eikonal set.
    if (four) return {watershedFirst4Kernel_8u_C1, watershedBack4Kernel_8u_C1, watershedSweep4Kernel_8u_C1};
    if (eight) return {watershedFirst8Kernel_8u_C1, watershedBack8Kernel_8u_C1, watershedSweep8Kernel_8u_C1};
    return {watershedFirstFmKernel_8u_C1, watershedBackFmKernel_8u_C1, watershedSweepFmKernel_8u_C1};
}
template <>
WatershedSweepKernels<uint16_t> sweepKernels<uint16_t>(bool four, bool eight) {
    if (four) return {watershedFirst4Kernel_8u16u_C1, watershedBack4Kernel_8u16u_C1, watershedSweep4Kernel_8u16u_C1};
    if (eight) return {watershedFirst8Kernel_8u16u_C1, watershedBack8Kernel_8u16u_C1, watershedSweep8Kernel_8u16u_C1};
    return {watershedFirstFmKernel_8u16u_C1, watershedBackFmKernel_8u16u_C1, watershedSweepFmKernel_8u16u_C1};
}

}  // namespace

// Runs row 0, the first sweep down, the back sweep up, and then pairs of repeated sweeps. The
// caller must have set the states to 9, the pending plane to 0 and the row flags to 1; the costs
// need no preparation, since initRow writes them.
template <class T>
void watershedDistance(const uint8_t* pSrc, int32_t srcStep, T* pMarker, int32_t markerStep, int32_t w, int32_t h,
                       int32_t norm, int32_t* pCost, uint8_t* pState, uint8_t* pPending, uint8_t* pRowFlags,
                       int32_t d) {
    // Neighbour set and weights: w = 1 or city block the 4-set, chessboard the 8-set with no
    // weights, Euclid the 8-set with 10 / 14, eikonal its own set with 63.
    const bool four = w == 1 || norm == ozkMetricCityBlock;
    // A single column has no diagonal or horizontal neighbours, so it uses the 4-set under any
    // norm and both weights are 0.
    const bool eight = !four && (norm == ozkMetricChessboard || norm == ozkMetricEuclid);
    const int32_t wo = four ? 0 : norm == ozkMetricEuclid ? 10 : norm == ozkMetricEikonal ? 63 : 0;
    const int32_t wd = !four && norm == ozkMetricEuclid ? 14 : 0;
    // The sweeps index the marker image in labels, so the byte step must be a multiple of the
    // label size.
    const int32_t s = markerStep / int32_t(sizeof(T));
    // Indexed by state. With s = 100, code 2 (up-right) gives -99 and code 7 (down) gives 100.
    const int32_t offsets[10] = {0, 1, 1 - s, -s, -s - 1, -1, s - 1, s, s + 1, 0};
    // Moves the pointer to the flag of row 0, so that index -1 is the spare entry in front.
    uint8_t* flags = pRowFlags + 1;
    int32_t counter = 1;
    const WatershedSweepKernels<T> k = sweepKernels<T>(four, eight);

    // The neighbour set is a template argument, so the choice made by sweepKernels is repeated
    // here, and the two must agree.
    if (four)
        sweepFirstRow<T, NSet::Four>(pSrc, srcStep, pMarker, s, pState, pCost, d, w, h, wo);
    else if (eight)
        sweepFirstRow<T, NSet::Eight>(pSrc, srcStep, pMarker, s, pState, pCost, d, w, h, wo);
    else
        sweepFirstRow<T, NSet::Eikonal>(pSrc, srcStep, pMarker, s, pState, pCost, d, w, h, wo);
    // With one row the two passes along it are the whole job, and the back sweep would start at
    // row -1.
    if (h == 1) return;
    k.first(0, pSrc, srcStep, pMarker, s, pState, pCost, d, w, h, 1, h - 1, wo, wd);
    // Starts at h - 2 because the last row has no row below it to read from.
    k.back(0, pSrc, srcStep, pMarker, s, pState, pPending, pCost, d, w, h, h - 2, 0, wo, wd, flags, offsets, &counter,
           -1);
    do {
        k.sweep(0, pSrc, srcStep, pMarker, s, pState, pPending, pCost, d, w, h, 1, h - 1, wo, wd, flags, offsets,
                &counter, 1);
        // Drops the counts of the back and forward sweeps, so the backward sweep alone decides
        // whether another pair is run.
        counter = 0;
        k.sweep(0, pSrc, srcStep, pMarker, s, pState, pPending, pCost, d, w, h, h - 2, 0, wo, wd, flags, offsets,
                &counter, -1);
    } while (counter != 0);
}

// The template body is defined here, so the two label types used by the exports must be
// instantiated explicitly.
template void watershedDistance<uint8_t>(const uint8_t*, int32_t, uint8_t*, int32_t, int32_t, int32_t, int32_t,
                                         int32_t*, uint8_t*, uint8_t*, uint8_t*, int32_t);
template void watershedDistance<uint16_t>(const uint8_t*, int32_t, uint16_t*, int32_t, int32_t, int32_t, int32_t,
                                          int32_t*, uint8_t*, uint8_t*, uint8_t*, int32_t);

// ---- Boundary drawing ----

namespace {

// Works in place from top to bottom, and later decisions see the pixels already drawn, so the
// order of the passes affects the result.
template <class T>
void drawBoundary(T* pMarker, int32_t markerStep, const int32_t* pCost, int32_t costStep, int32_t w, int32_t h, T b,
                  bool four) {
    const int32_t cs = costStep / 4;
    auto row = [&](int32_t y) { return byteOffset(pMarker, std::ptrdiff_t(y) * markerStep); };
    // Pair rule: the earlier pixel a gets b when its cost is larger, else the later one. True
    // when the later one got b.
    auto judge = [b](T& a, int32_t ca, T& l, int32_t cl) {
        // Costs 501 and 500 draw the earlier pixel; 500 and 500 draw the later one.
        if (ca > cl) {
            a = b;
            return false;
        }
        l = b;
        return true;
    };
    T* L = row(0);
    const int32_t* cL = pCost;
    for (int32_t x = 0; x + 1 < w;) {
        // Row 0 has horizontal pairs only. When the later pixel was drawn, the scan jumps past it,
        // since it would otherwise differ from its right neighbour and start a second boundary.
        if (L[x] != L[x + 1] && judge(L[x], cL[x], L[x + 1], cL[x + 1])) {
            x += 2;
            continue;
        }
        ++x;
    }
    for (int32_t y = 1; y < h; ++y) {
        T* U = L;
        const int32_t* cU = cL;
        L = row(y);
        cL = pCost + std::ptrdiff_t(y) * cs;
        int32_t x = 0;
        while (x + 1 < w) {
            // The vertical pair comes first. If it draws L[x], the horizontal comparison is
            // skipped; if it draws U[x], L[x] keeps its label and still has to be compared with
            // the right.
            if (U[x] != b && U[x] != L[x] && judge(U[x], cU[x], L[x], cL[x])) {
                ++x;
                continue;
            }
            if (L[x] != L[x + 1]) {
                // Steps past whichever pixel was drawn: by two for L[x + 1], by one for L[x].
                x += judge(L[x], cL[x], L[x + 1], cL[x + 1]) ? 2 : 1;
                continue;
            }
            ++x;
        }
        // The last column has no right neighbour, so only the vertical pair is left. x is already
        // w when the loop drew this pixel.
        if (x == w - 1 && U[x] != b && U[x] != L[x]) judge(U[x], cU[x], L[x], cL[x]);
        if (four) continue;
        // Diagonal pairs follow once the whole row has had its edge pairs, so pixels drawn there
        // no longer count. Column 0 has only the up-right diagonal.
        if (U[1] != b && L[0] != b && U[1] != L[0]) judge(U[1], cU[1], L[0], cL[0]);
        for (x = 1; x + 1 < w; ++x) {
            if (L[x] == b) continue;
            // Once the up-left pair has drawn L[x], the up-right pair is skipped.
            if (U[x - 1] != b && U[x - 1] != L[x] && judge(U[x - 1], cU[x - 1], L[x], cL[x])) continue;
            if (U[x + 1] != b && U[x + 1] != L[x]) judge(U[x + 1], cU[x + 1], L[x], cL[x]);
        }
        // The last column has only the up-left diagonal. Like the read of U[1], this needs a width
        // of at least 2.
        if (U[w - 2] != b && L[w - 1] != b && U[w - 2] != L[w - 1]) judge(U[w - 2], cU[w - 2], L[w - 1], cL[w - 1]);
    }
}

}  // namespace

void watershedDrawBoundary_8u_C1(uint8_t* pMarker, int32_t markerStep, const int32_t* pCost, int32_t costStep,
                                 int32_t width, int32_t height, int32_t b, int32_t fourNeighbours) {
    // Width 1 forces the 4-neighbour mode, which keeps the diagonal reads inside the row.
    drawBoundary<uint8_t>(pMarker, markerStep, pCost, costStep, width, height, uint8_t(b),
                          fourNeighbours == 1 || width == 1);
}
void watershedDrawBoundary_8u16u_C1(uint16_t* pMarker, int32_t markerStep, const int32_t* pCost, int32_t costStep,
                                    int32_t width, int32_t height, int32_t b, int32_t fourNeighbours) {
    drawBoundary<uint16_t>(pMarker, markerStep, pCost, costStep, width, height, uint16_t(b),
                           fourNeighbours == 1 || width == 1);
}

}  // namespace ozk
