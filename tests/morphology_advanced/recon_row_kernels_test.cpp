// Reconstruction row kernels against the scalar recurrence: every width from 1 to 40, rows at
// every address offset against guard pages, separate and shared merge rows, and the exact flag
// bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "morphology_advanced/recon_kernels.h"
#include "recon_reference.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

using recontest::Op;
using ozktest::Guard;
using ozktest::GuardedBuffer;

// Widths 1 to 40 give zero to five whole blocks of 8 with each remainder from 0 to 7, and the 8u
// flag byte depends on both.
constexpr int kMaxWidth = 40;
// Sized for the widest element tested, a double: 40 * 8 = 320 bytes, so one buffer holds the
// longest row of each type.
constexpr std::size_t kRowBytes = kMaxWidth * 8;
constexpr uint8_t kCanary = 0xA5;

// Rows of one role at chosen placements: against the page after the row, or a given number of
// bytes after a no-access page.
class RowSlots {
public:
    // Offsets 0 to 15 give a row each position relative to a 16-byte boundary.
    RowSlots() : after_(kRowBytes, Guard::After) {
        for (int o = 0; o < 16; ++o) before_.push_back(std::make_unique<GuardedBuffer>(kRowBytes, Guard::Before, o));
    }
    // placement 0..15: offset after a guard page; 16: ending against a guard page.
    template <class T>
    T* place(int placement, int w) {
        cur_ = placement == 16 ? &after_ : before_[std::size_t(placement)].get();
        // Wipes the whole row area, so a row handed out earlier from this buffer is lost. Without
        // the refill, intact() would take leftovers of a wider row for stray writes.
        std::memset(cur_->data(), kCanary, kRowBytes);
        // Placement 16 pushes the row to the end of the buffer: three uint16_t elements take bytes
        // 314 to 319, so touching a fourth runs into the guard page. The other placements start at
        // byte 0, their offset being built into the buffer.
        begin_ = placement == 16 ? kRowBytes - std::size_t(w) * sizeof(T) : 0;
        end_ = begin_ + std::size_t(w) * sizeof(T);
        // The pointer may be misaligned for T, such as a double at offset 1, so the test's own
        // code reaches the elements through memcpy.
        return reinterpret_cast<T*>(cur_->data() + begin_);
    }
    // The bytes of the current buffer beside the row.
    bool intact() const {
        // Looks only at the buffer chosen by the last place() call, so it has to run before the
        // next one.
        for (std::size_t i = 0; i < kRowBytes; ++i)
            if ((i < begin_ || i >= end_) && cur_->data()[i] != kCanary) return false;
        return true;
    }
    // The slack around every buffer (filled once, when the buffers were made).
    bool slackIntact() const {
        for (const auto& b : before_)
            if (!b->slackIntact(kCanary)) return false;
        return after_.slackIntact(kCanary);
    }

private:
    GuardedBuffer after_;
    std::vector<std::unique_ptr<GuardedBuffer>> before_;
    GuardedBuffer* cur_ = nullptr;
    std::size_t begin_ = 0, end_ = 0;
};

template <class T>
std::vector<T> valuePool(bool withNaN) {
    // 127 and 128 here, like 0x7FFF and 0x8000 below, sit on either side of the sign bit, where a
    // signed compare would order them the wrong way round.
    if constexpr (std::is_same_v<T, uint8_t>) return {0, 1, 2, 5, 9, 127, 128, 200, 255};
    else if constexpr (std::is_same_v<T, uint16_t>) return {0, 1, 2, 9, 255, 256, 0x7FFF, 0x8000, 0xFFFF};
    else {
        // -0.0 and 0 compare equal but differ in their bits, so a tie between them shows which
        // operand a kernel picked. The pool is small to make such ties frequent.
        std::vector<T> v = {-std::numeric_limits<T>::infinity(), T(-2), T(-0.0), T(0), T(1), T(3), T(9),
                            std::numeric_limits<T>::infinity()};
        if (withNaN) v.push_back(std::numeric_limits<T>::quiet_NaN());
        return v;
    }
}

template <class T>
void fill(ozktest::Rng& rng, const std::vector<T>& pool, T* p, int w) {
    for (int i = 0; i < w; ++i) {
        const T v = pool[std::size_t(rng.uniformInt(0, int(pool.size()) - 1))];
        std::memcpy(p + i, &v, sizeof(T));
    }
}

// Compares bits, not values: -0.0 does not match 0, while a NaN matches a NaN with the same bits.
// With == both answers would be reversed.
template <class T>
bool sameRow(const T* a, const std::vector<T>& b, int w) {
    for (int i = 0; i < w; ++i) {
        T v;
        std::memcpy(&v, a + i, sizeof(T));
        if (!recontest::sameBits(v, b[std::size_t(i)])) return false;
    }
    return true;
}

// Mask, marker, width; the marker row is updated in place.
template <class T>
using RowFn = void (*)(const T*, T*, int32_t);
template <class T>
using RowChangeFn = void (*)(const T*, T*, int32_t, uint8_t*);
// Source row, mask, marker, width, flag. The source may be the marker row itself.
template <class T>
using MergeFn = void (*)(const T*, const T*, T*, int32_t, uint8_t*);

template <class T>
struct KernelSet {
    // Must agree with the kernels beside it, as it selects the scalar rule they are compared with.
    Op op;
    RowFn<T> row;
    RowChangeFn<T> rowChange;
    MergeFn<T> merge;
    MergeFn<T> mergeRev;  // null for floats
};

// hits comes from runRow, and old is the flag byte before the call. Only the float row-change
// kernels let old through, and then just its bit 0: without hits, 0xFE gives 0 and 0x03 gives 1.
template <class T>
uint8_t expectedFlag(const std::vector<int>& hits, int w, bool reverse, bool rowChange, uint8_t old) {
    const bool any = !hits.empty();
    if constexpr (std::is_same_v<T, uint8_t>) return recontest::laneBits(hits, w, reverse);
    else if constexpr (std::is_same_v<T, uint16_t>) return any ? 1 : 0;
    else return rowChange ? uint8_t((old | (any ? 1 : 0)) & 1) : uint8_t(any ? 1 : 0);
}

template <class T>
void checkKernels(const KernelSet<T>& ks, bool withNaN) {
    // The fixed seed makes a failure repeatable, and shifting it by operation and NaN setting
    // gives each run different rows.
    ozktest::Rng rng(7 + int(ks.op) + (withNaN ? 100 : 0));
    const std::vector<T> pool = valuePool<T>(withNaN);
    RowSlots markerSlots, maskSlots, mergeSlots;
    // 0xFE lacks only the lowest bit and 0x03 has one bit beyond it, so these values tell apart a
    // kernel that overwrites the flag, one that ORs into it and one that also masks it.
    const uint8_t oldFlags[] = {0, 1, 0xFE, 0x03};
    for (int w = 1; w <= kMaxWidth; ++w) {
        for (int pl = 0; pl <= 16; ++pl) {
            // kind 0 row, 1 row-change, 2 merge from a separate row, 3 merge from the marker row
            // itself, 4 and 5 the reverse merges.
            for (int kind = 0; kind < 6; ++kind) {
                if (kind >= 4 && ks.mergeRev == nullptr) continue;
                SCOPED_TRACE(::testing::Message() << "width " << w << " placement " << pl << " kind " << kind);
                T* marker = markerSlots.place<T>(pl, w);
                // 17 is prime, so while pl runs from 0 to 16 both formulas also visit each
                // placement once, in another order: pl 0 puts the mask at 3 and the merge row at
                // 11, pl 16 at 13 and 6.
                T* mask = maskSlots.place<T>((pl * 7 + 3) % 17, w);
                T* merge = mergeSlots.place<T>((pl * 5 + 11) % 17, w);
                fill(rng, pool, marker, w);
                fill(rng, pool, mask, w);
                fill(rng, pool, merge, w);
                const bool shared = kind == 3 || kind == 5;
                const T* source = kind <= 1 || shared ? marker : merge;
                const bool reverse = kind >= 4;
                const std::size_t n = static_cast<std::size_t>(w);
                // These copies must be taken before the kernel runs, because it overwrites the
                // marker and, for the shared kinds, its own source. They also give runRow properly
                // aligned rows.
                std::vector<T> want(n), k(n), x(n);
                std::memcpy(want.data(), marker, std::size_t(w) * sizeof(T));
                std::memcpy(k.data(), mask, std::size_t(w) * sizeof(T));
                std::memcpy(x.data(), source, std::size_t(w) * sizeof(T));
                // want still holds the old marker at this point, so hits lists the elements that
                // differ from the marker, even when the values come from a separate merge row.
                const std::vector<int> hits = recontest::runRow(ks.op, kind >= 2, reverse, x.data(), k.data(),
                                                                want.data(), w);
                // The 17 placements step through all four old values at each width.
                const uint8_t old = oldFlags[(w + pl) % 4];
                uint8_t flag = old;
                switch (kind) {
                    case 0: ks.row(mask, marker, w); break;
                    case 1: ks.rowChange(mask, marker, w, &flag); break;
                    case 2: case 3: ks.merge(source, mask, marker, w, &flag); break;
                    default: ks.mergeRev(source, mask, marker, w, &flag); break;
                }
                ASSERT_TRUE(sameRow(marker, want, w));
                // The plain row kernel gets no flag pointer. For the others the flag follows
                // changed(), not the bits: -0.0 replaced by 0 alters the row yet counts as no
                // change.
                if (kind == 0) EXPECT_EQ(old, flag);
                else EXPECT_EQ(expectedFlag<T>(hits, w, reverse, kind == 1, old), flag);
                ASSERT_TRUE(markerSlots.intact() && maskSlots.intact() && mergeSlots.intact());
            }
        }
        ASSERT_TRUE(markerSlots.slackIntact() && maskSlots.slackIntact() && mergeSlots.slackIntact());
    }
}

TEST(ReconRowKernels, MatchTheRecurrence8u) {
    // The braces fill KernelSet by position. The merge and reverse merge kernels share a
    // signature, so swapping them would compile and show up only as failing rows.
    checkKernels<uint8_t>({Op::Dilate, ozk::reconDilateRowKernel_8u, ozk::reconDilateRowChangeKernel_8u,
                           ozk::reconDilateMergeRowKernel_8u, ozk::reconDilateMergeRowRevKernel_8u},
                          false);
    checkKernels<uint8_t>({Op::Erode, ozk::reconErodeRowKernel_8u, ozk::reconErodeRowChangeKernel_8u,
                           ozk::reconErodeMergeRowKernel_8u, ozk::reconErodeMergeRowRevKernel_8u},
                          false);
}

TEST(ReconRowKernels, MatchTheRecurrence16u) {
    checkKernels<uint16_t>({Op::Dilate, ozk::reconDilateRowKernel_16u, ozk::reconDilateRowChangeKernel_16u,
                            ozk::reconDilateMergeRowKernel_16u, ozk::reconDilateMergeRowRevKernel_16u},
                           false);
    checkKernels<uint16_t>({Op::Erode, ozk::reconErodeRowKernel_16u, ozk::reconErodeRowChangeKernel_16u,
                            ozk::reconErodeMergeRowKernel_16u, ozk::reconErodeMergeRowRevKernel_16u},
                           false);
}

// Floats with signed zeros, infinities and NaN: the row kernels follow the exact rule, the merge
// kernels the skipping rule, bit for bit.
TEST(ReconRowKernels, MatchTheRecurrence32f) {
    // The round without NaN comes first, so a failure seen only in the second round points at NaN
    // handling.
    for (bool withNaN : {false, true}) {
        checkKernels<float>({Op::Dilate, ozk::reconDilateRowKernel_32f, ozk::reconDilateRowChangeKernel_32f,
                             ozk::reconDilateMergeRowKernel_32f, nullptr},
                            withNaN);
        checkKernels<float>({Op::Erode, ozk::reconErodeRowKernel_32f, ozk::reconErodeRowChangeKernel_32f,
                             ozk::reconErodeMergeRowKernel_32f, nullptr},
                            withNaN);
    }
}

TEST(ReconRowKernels, MatchTheRecurrence64f) {
    for (bool withNaN : {false, true}) {
        checkKernels<double>({Op::Dilate, ozk::reconDilateRowKernel_64f, ozk::reconDilateRowChangeKernel_64f,
                              ozk::reconDilateMergeRowKernel_64f, nullptr},
                             withNaN);
        checkKernels<double>({Op::Erode, ozk::reconErodeRowKernel_64f, ozk::reconErodeRowChangeKernel_64f,
                              ozk::reconErodeMergeRowKernel_64f, nullptr},
                             withNaN);
    }
}

TEST(ReconRowKernels, LaneMaskTable) {
    for (int e = 0; e < 16; ++e)
        for (int b = 0; b < 16; ++b) {
            // Entries 0 to 7 select byte e and entries 8 to 15 count back down: entry 10 selects
            // byte 5 and entry 15 byte 0. The lane never exceeds 7, so the upper eight bytes of an
            // entry are zero.
            const int lane = e < 8 ? e : 15 - e;
            EXPECT_EQ(b == lane ? 0xFF : 0, ozk::reconLaneMaskTable[16 * e + b]) << "entry " << e << " byte " << b;
        }
}

// Small worked rows, and the lane bits of single changes.
TEST(ReconRowKernels, WorkedRows) {
    {
        // The 5 carries to element 1, the mask cuts it to 3 at element 2, and the cut value is
        // what travels on: element 3 gets 3 although its mask is 9.
        std::vector<uint8_t> m = {5, 0, 0, 0};
        const std::vector<uint8_t> k = {9, 9, 3, 9};
        ozk::reconDilateRowKernel_8u(k.data(), m.data(), 4);
        EXPECT_EQ((std::vector<uint8_t>{5, 5, 3, 3}), m);
    }
    {
        // The same from the right, with the marker as its own merge row: 5, 5, then 3 under the
        // mask 3, and 3 again at element 0.
        std::vector<uint8_t> m = {0, 0, 0, 5};
        const std::vector<uint8_t> k = {9, 3, 9, 9};
        uint8_t f = 0;
        ozk::reconDilateMergeRowRevKernel_8u(m.data(), k.data(), m.data(), 4, &f);
        EXPECT_EQ((std::vector<uint8_t>{3, 3, 5, 5}), m);
        EXPECT_NE(0, f);
    }
    {
        // Erosion carries the minimum and the mask lifts it: 0, 0, then 4 at element 2, and
        // element 3 takes min(4, 9) = 4.
        std::vector<uint8_t> m = {0, 9, 9, 9};
        const std::vector<uint8_t> k = {0, 0, 4, 0};
        ozk::reconErodeRowKernel_8u(k.data(), m.data(), 4);
        EXPECT_EQ((std::vector<uint8_t>{0, 0, 4, 4}), m);
    }
    // A change only at one element: width 16 element 9, width 17 element 16 (left to right), and
    // width 17 elements 16 and 0 right to left.
    struct Case {
        int w, at;
        bool reverse;
        uint8_t flag;
    };
    // Element 9 of 16 is lane 1 of the second block, giving 0x02. Element 16 of 17 is left over
    // after two blocks, giving bit 0. Right to left the blocks start at element 1, so element 16
    // is lane 7, giving 0x80, and element 0 is the leftover.
    for (const Case& c : {Case{16, 9, false, 0x02}, Case{17, 16, false, 0x01}, Case{17, 16, true, 0x80},
                          Case{17, 0, true, 0x01}}) {
        std::vector<uint8_t> m(std::size_t(c.w), 4), k(std::size_t(c.w), 4);
        m[std::size_t(c.at)] = 6;  // above the mask: clipped
        // Nonzero beforehand, so a kernel that ORs into the flag instead of writing it would fail.
        uint8_t f = 0xAA;
        if (c.reverse) ozk::reconDilateMergeRowRevKernel_8u(m.data(), k.data(), m.data(), c.w, &f);
        else ozk::reconDilateMergeRowKernel_8u(m.data(), k.data(), m.data(), c.w, &f);
        EXPECT_EQ(c.flag, f) << c.w << " " << c.at;
        EXPECT_EQ(std::vector<uint8_t>(std::size_t(c.w), 4), m);
    }
    // A fixed point writes flag 0, except the float row-change kernels, which keep a 1.
    {
        // The row already rises and stays below its mask, so no element changes, and the flag
        // shows only what each kernel does with the old 1.
        std::vector<float> m = {1, 2, 2}, k = {5, 5, 5};
        uint8_t f = 1;
        ozk::reconDilateRowChangeKernel_32f(k.data(), m.data(), 3, &f);
        EXPECT_EQ(1, f);
        ozk::reconDilateMergeRowKernel_32f(m.data(), k.data(), m.data(), 3, &f);
        EXPECT_EQ(0, f);
        f = 1;
        std::vector<uint16_t> m16 = {1, 2, 2}, k16 = {5, 5, 5};
        ozk::reconDilateRowChangeKernel_16u(k16.data(), m16.data(), 3, &f);
        EXPECT_EQ(0, f);
    }
}

}  // namespace
