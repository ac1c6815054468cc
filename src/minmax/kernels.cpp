// The copies, the in-place 16s rows and the kernel tables. The kernels by name: kernels_row_*.cpp
// (rows) and kernels_col.cpp (columns).
#include "minmax/kernels.h"

#include "frame/vector.h"
#include "minmax/column.h"
#include "minmax/running.h"

namespace ozk {

// ---- Copies ----------------------------------------------------------------------------------

void rowCopyKernel_8u_C1(const uint8_t* s, uint8_t* d, int32_t l, int32_t, int32_t) { vecCopy_8u(s, d, l); }
// The length arrives in pixels while vecCopy_8u takes a count of elements, so three interleaved
// channels need 3 * l: a row of 5 pixels copies 15 bytes. With a plain l only the first third of
// the row would be filled.
void rowCopyKernel_8u_C3(const uint8_t* s, uint8_t* d, int32_t l, int32_t, int32_t) { vecCopy_8u(s, d, 3 * l); }
// Four channels: 5 pixels copy 20 bytes. The product is formed in int32_t, so l has to stay below
// 2^29 here, and below 715827883 in the three-channel copies.
void rowCopyKernel_8u_C4(const uint8_t* s, uint8_t* d, int32_t l, int32_t, int32_t) { vecCopy_8u(s, d, 4 * l); }
// Floats move as 32-bit integers, so no float arithmetic touches them: NaN, -0 and the infinities
// arrive bit for bit. A window-1 row therefore does not hold its values to the finite range, which
// is why the finite column tables carry a copy kernel of their own in slot 1.
void rowCopyKernel_32f_C1(const float* s, float* d, int32_t l, int32_t, int32_t) {
    vecCopy_32s(reinterpret_cast<const int32_t*>(s), reinterpret_cast<int32_t*>(d), l);
}
// The count is in 32-bit elements, not bytes: 5 pixels give 15 elements, which is 60 bytes.
void rowCopyKernel_32f_C3(const float* s, float* d, int32_t l, int32_t, int32_t) {
    vecCopy_32s(reinterpret_cast<const int32_t*>(s), reinterpret_cast<int32_t*>(d), 3 * l);
}
// The fourth channel is copied like the other three; it is neither skipped nor set to a fixed
// value. 5 pixels give 20 elements.
void rowCopyKernel_32f_C4(const float* s, float* d, int32_t l, int32_t, int32_t) {
    vecCopy_32s(reinterpret_cast<const int32_t*>(s), reinterpret_cast<int32_t*>(d), 4 * l);
}
// With one channel, pixels and elements are the same count, so l passes unscaled. The 16-bit
// tables below are all single-channel, so they need no scaled variant.
void rowCopyKernel_16s_C1(const int16_t* s, int16_t* d, int32_t l, int32_t, int32_t) { vecCopy_16s(s, d, l); }

// The 16u tables reach the 16-bit copy through this adapter (same bits, other pointer type).
static void rowCopy16u(const uint16_t* s, uint16_t* d, int32_t l, int32_t w, int32_t a) {
    // A copy compares nothing, so signedness cannot change the result, and the language allows a
    // uint16_t object to be accessed as int16_t. w and a are handed on only to fill the shared
    // signature.
    rowCopyKernel_16s_C1(reinterpret_cast<const int16_t*>(s), reinterpret_cast<int16_t*>(d), l, w, a);
}

// ---- In-place 16s rows -----------------------------------------------------------------------

template <class Op>
static void vecInPlace16s(const int16_t* src, int16_t* srcDst, int32_t length) {
    using VO = OpLanes<Op, int16_t>;
    // One index runs through all three loops, each starting where the last stopped. For length 30
    // the first loop covers 0..15, the second 16..23 and the third 24..29. For a length of zero or
    // less no loop runs and nothing is written.
    int32_t i = 0;
    // The bound tests the end of the block, not its start, so a block is taken only when all 16
    // elements lie inside the row. For length 37 it runs at i = 0 and 16 and stops at 32, because
    // 48 is past the end.
    for (; i + 16 <= length; i += 16) {
        // Both operands are loaded before the store to the same place, so overwriting srcDst is
        // correct: an element depends only on its own index in the two rows. The operands keep the
        // order src, then srcDst in all three loops.
        VO::store(srcDst + i, VO::op(VO::load(src + i), VO::load(srcDst + i)));
        VO::store(srcDst + i + 8, VO::op(VO::load(src + i + 8), VO::load(srcDst + i + 8)));
    }
    // Fewer than 16 elements are left here, so this loop runs at most once.
    for (; i + 8 <= length; i += 8) VO::store(srcDst + i, VO::op(VO::load(src + i), VO::load(srcDst + i)));
    // The last 0 to 7 elements go one at a time. A further full-lane load or store here would
    // reach past the end of the row.
    for (; i < length; ++i) storeElement(srcDst + i, Op::apply(loadElement(src + i), loadElement(srcDst + i)));
}
// The second row is both operand and result: s = {3, -5} and d = {1, -2} leave d = {3, -2}. The
// lanes are int16_t, so unlike the copy this cannot serve 16u rows through a cast: the bits 0x8000
// rank lowest as signed and above 0x7FFF as unsigned.
void vecMaxInPlace_16s(const int16_t* s, int16_t* d, int32_t n) { vecInPlace16s<OpMax>(s, d, n); }
// With the same rows as for the maximum, s = {3, -5} and d = {1, -2}, d becomes {1, -5}. n counts
// elements.
void vecMinInPlace_16s(const int16_t* s, int16_t* d, int32_t n) { vecInPlace16s<OpMin>(s, d, n); }

// ---- Tables ----------------------------------------------------------------------------------

const minMaxRowKernelTable<uint8_t> rowMaxKernelTable_8u_C1 = {
    rowMaxKernel_8u_C1, rowCopyKernel_8u_C1, rowMax2Kernel_8u_C1, rowMax3Kernel_8u_C1,
    rowMax4Kernel_8u_C1, rowMax5Kernel_8u_C1, rowMax6Kernel_8u_C1, rowMax7Kernel_8u_C1,
    rowMaxKernel_8u_C1, rowMax9Kernel_8u_C1, rowMaxKernel_8u_C1, rowMax11Kernel_8u_C1,
    rowMaxKernel_8u_C1, rowMax13Kernel_8u_C1, rowMaxKernel_8u_C1, rowMax15Kernel_8u_C1};
// The position in the list is the contract: slot 5 has to hold the width-5 kernel. The compiler
// checks only the signature, so an entry moved by one place would still build and would filter
// with the wrong window.
const minMaxRowKernelTable<uint8_t> rowMinKernelTable_8u_C1 = {
    rowMinKernel_8u_C1, rowCopyKernel_8u_C1, rowMin2Kernel_8u_C1, rowMin3Kernel_8u_C1,
    rowMin4Kernel_8u_C1, rowMin5Kernel_8u_C1, rowMin6Kernel_8u_C1, rowMin7Kernel_8u_C1,
    rowMinKernel_8u_C1, rowMin9Kernel_8u_C1, rowMinKernel_8u_C1, rowMin11Kernel_8u_C1,
    rowMinKernel_8u_C1, rowMin13Kernel_8u_C1, rowMinKernel_8u_C1, rowMin15Kernel_8u_C1};
// The C1, C3 and C4 kernels of one element type share a pointer type, so a C1 kernel placed here
// would compile and then mix neighbouring channels.
const minMaxRowKernelTable<uint8_t> rowMaxKernelTable_8u_C3 = {
    rowMaxKernel_8u_C3, rowCopyKernel_8u_C3, rowMax2Kernel_8u_C3, rowMax3Kernel_8u_C3,
    rowMax4Kernel_8u_C3, rowMax5Kernel_8u_C3, rowMax6Kernel_8u_C3, rowMax7Kernel_8u_C3,
    rowMaxKernel_8u_C3, rowMax9Kernel_8u_C3, rowMaxKernel_8u_C3, rowMax11Kernel_8u_C3,
    rowMaxKernel_8u_C3, rowMax13Kernel_8u_C3, rowMaxKernel_8u_C3, rowMax15Kernel_8u_C3};
// Slot 1 is the same copy as in the maximum table, because the minimum and the maximum of a single
// pixel are both that pixel.
const minMaxRowKernelTable<uint8_t> rowMinKernelTable_8u_C3 = {
    rowMinKernel_8u_C3, rowCopyKernel_8u_C3, rowMin2Kernel_8u_C3, rowMin3Kernel_8u_C3,
    rowMin4Kernel_8u_C3, rowMin5Kernel_8u_C3, rowMin6Kernel_8u_C3, rowMin7Kernel_8u_C3,
    rowMinKernel_8u_C3, rowMin9Kernel_8u_C3, rowMinKernel_8u_C3, rowMin11Kernel_8u_C3,
    rowMinKernel_8u_C3, rowMin13Kernel_8u_C3, rowMinKernel_8u_C3, rowMin15Kernel_8u_C3};
// These kernels also fill the small-image table for 8u C4 further down, so a change to one of the
// fixed-width kernels reaches both tables.
const minMaxRowKernelTable<uint8_t> rowMaxKernelTable_8u_C4 = {
    rowMaxKernel_8u_C4, rowCopyKernel_8u_C4, rowMax2Kernel_8u_C4, rowMax3Kernel_8u_C4,
    rowMax4Kernel_8u_C4, rowMax5Kernel_8u_C4, rowMax6Kernel_8u_C4, rowMax7Kernel_8u_C4,
    rowMaxKernel_8u_C4, rowMax9Kernel_8u_C4, rowMaxKernel_8u_C4, rowMax11Kernel_8u_C4,
    rowMaxKernel_8u_C4, rowMax13Kernel_8u_C4, rowMaxKernel_8u_C4, rowMax15Kernel_8u_C4};
// The last valid index is 15. A window of 16 or more has no slot of its own, so the width has to
// be mapped to a slot, such as the generic slot 0, before the lookup.
const minMaxRowKernelTable<uint8_t> rowMinKernelTable_8u_C4 = {
    rowMinKernel_8u_C4, rowCopyKernel_8u_C4, rowMin2Kernel_8u_C4, rowMin3Kernel_8u_C4,
    rowMin4Kernel_8u_C4, rowMin5Kernel_8u_C4, rowMin6Kernel_8u_C4, rowMin7Kernel_8u_C4,
    rowMinKernel_8u_C4, rowMin9Kernel_8u_C4, rowMinKernel_8u_C4, rowMin11Kernel_8u_C4,
    rowMinKernel_8u_C4, rowMin13Kernel_8u_C4, rowMinKernel_8u_C4, rowMin15Kernel_8u_C4};
// Every entry is the address of a function, so the table is filled by constant initialization and
// can be used from other static initializers.
const minMaxRowKernelTable<float> rowMaxKernelTable_32f_C1 = {
    rowMaxKernel_32f_C1, rowCopyKernel_32f_C1, rowMax2Kernel_32f_C1, rowMax3Kernel_32f_C1,
    rowMax4Kernel_32f_C1, rowMax5Kernel_32f_C1, rowMax6Kernel_32f_C1, rowMax7Kernel_32f_C1,
    rowMaxKernel_32f_C1, rowMax9Kernel_32f_C1, rowMaxKernel_32f_C1, rowMax11Kernel_32f_C1,
    rowMaxKernel_32f_C1, rowMax13Kernel_32f_C1, rowMaxKernel_32f_C1, rowMax15Kernel_32f_C1};
// The generic kernel sits in slots 0, 8, 10, 12 and 14. One function can serve them all because it
// gets the actual width as an argument.
const minMaxRowKernelTable<float> rowMinKernelTable_32f_C1 = {
    rowMinKernel_32f_C1, rowCopyKernel_32f_C1, rowMin2Kernel_32f_C1, rowMin3Kernel_32f_C1,
    rowMin4Kernel_32f_C1, rowMin5Kernel_32f_C1, rowMin6Kernel_32f_C1, rowMin7Kernel_32f_C1,
    rowMinKernel_32f_C1, rowMin9Kernel_32f_C1, rowMinKernel_32f_C1, rowMin11Kernel_32f_C1,
    rowMinKernel_32f_C1, rowMin13Kernel_32f_C1, rowMinKernel_32f_C1, rowMin15Kernel_32f_C1};
const minMaxRowKernelTable<float> rowMaxKernelTable_32f_C3 = {
    rowMaxKernel_32f_C3, rowCopyKernel_32f_C3, rowMax2Kernel_32f_C3, rowMax3Kernel_32f_C3,
    rowMax4Kernel_32f_C3, rowMax5Kernel_32f_C3, rowMax6Kernel_32f_C3, rowMax7Kernel_32f_C3,
    rowMaxKernel_32f_C3, rowMax9Kernel_32f_C3, rowMaxKernel_32f_C3, rowMax11Kernel_32f_C3,
    rowMaxKernel_32f_C3, rowMax13Kernel_32f_C3, rowMaxKernel_32f_C3, rowMax15Kernel_32f_C3};
// The list has four entries a line: slots 0 to 3, 4 to 7, 8 to 11 and 12 to 15. The second entry
// of the third line is thus slot 9.
const minMaxRowKernelTable<float> rowMinKernelTable_32f_C3 = {
    rowMinKernel_32f_C3, rowCopyKernel_32f_C3, rowMin2Kernel_32f_C3, rowMin3Kernel_32f_C3,
    rowMin4Kernel_32f_C3, rowMin5Kernel_32f_C3, rowMin6Kernel_32f_C3, rowMin7Kernel_32f_C3,
    rowMinKernel_32f_C3, rowMin9Kernel_32f_C3, rowMinKernel_32f_C3, rowMin11Kernel_32f_C3,
    rowMinKernel_32f_C3, rowMin13Kernel_32f_C3, rowMinKernel_32f_C3, rowMin15Kernel_32f_C3};
const minMaxRowKernelTable<float> rowMaxKernelTable_32f_C4 = {
    rowMaxKernel_32f_C4, rowCopyKernel_32f_C4, rowMax2Kernel_32f_C4, rowMax3Kernel_32f_C4,
    rowMax4Kernel_32f_C4, rowMax5Kernel_32f_C4, rowMax6Kernel_32f_C4, rowMax7Kernel_32f_C4,
    rowMaxKernel_32f_C4, rowMax9Kernel_32f_C4, rowMaxKernel_32f_C4, rowMax11Kernel_32f_C4,
    rowMaxKernel_32f_C4, rowMax13Kernel_32f_C4, rowMaxKernel_32f_C4, rowMax15Kernel_32f_C4};
// The array length is fixed at 16. An entry too many fails to compile, but one too few leaves a
// null pointer in slot 15 without an error, so entries have to be replaced, not removed.
const minMaxRowKernelTable<float> rowMinKernelTable_32f_C4 = {
    rowMinKernel_32f_C4, rowCopyKernel_32f_C4, rowMin2Kernel_32f_C4, rowMin3Kernel_32f_C4,
    rowMin4Kernel_32f_C4, rowMin5Kernel_32f_C4, rowMin6Kernel_32f_C4, rowMin7Kernel_32f_C4,
    rowMinKernel_32f_C4, rowMin9Kernel_32f_C4, rowMinKernel_32f_C4, rowMin11Kernel_32f_C4,
    rowMinKernel_32f_C4, rowMin13Kernel_32f_C4, rowMinKernel_32f_C4, rowMin15Kernel_32f_C4};
// Slot 8 holds the width-7 kernel instead of the generic one, and slots 10, 12 and 14 hold widths
// 9, 11 and 13. A window of 8 thus reaches rowMax7Kernel_8u_C4 with the width argument still
// saying 8.
const minMaxSmallImageRowKernelTable<uint8_t> rowMaxSmallImageKernelTable_8u_C4 = {
    rowMaxKernel_8u_C4, rowCopyKernel_8u_C4, rowMax2Kernel_8u_C4, rowMax3Kernel_8u_C4,
    rowMax4Kernel_8u_C4, rowMax5Kernel_8u_C4, rowMax6Kernel_8u_C4, rowMax7Kernel_8u_C4,
    rowMax7Kernel_8u_C4, rowMax9Kernel_8u_C4, rowMax9Kernel_8u_C4, rowMax11Kernel_8u_C4,
    rowMax11Kernel_8u_C4, rowMax13Kernel_8u_C4, rowMax13Kernel_8u_C4, rowMax15Kernel_8u_C4};
// Slot 15 also stands for wider windows in this layout, so a window of 21 is looked up as 15, not
// as 0.
const minMaxSmallImageRowKernelTable<uint8_t> rowMinSmallImageKernelTable_8u_C4 = {
    rowMinKernel_8u_C4, rowCopyKernel_8u_C4, rowMin2Kernel_8u_C4, rowMin3Kernel_8u_C4,
    rowMin4Kernel_8u_C4, rowMin5Kernel_8u_C4, rowMin6Kernel_8u_C4, rowMin7Kernel_8u_C4,
    rowMin7Kernel_8u_C4, rowMin9Kernel_8u_C4, rowMin9Kernel_8u_C4, rowMin11Kernel_8u_C4,
    rowMin11Kernel_8u_C4, rowMin13Kernel_8u_C4, rowMin13Kernel_8u_C4, rowMin15Kernel_8u_C4};
// The even slots from 8 up take the next narrower kernel, not the next wider one. A wider one
// would draw in a pixel outside the window: a width-9 kernel used for a window of 8 could return
// the ninth pixel.
const minMaxSmallImageRowKernelTable<float> rowMaxSmallImageKernelTable_32f_C1 = {
    rowMaxKernel_32f_C1, rowCopyKernel_32f_C1, rowMax2Kernel_32f_C1, rowMax3Kernel_32f_C1,
    rowMax4Kernel_32f_C1, rowMax5Kernel_32f_C1, rowMax6Kernel_32f_C1, rowMax7Kernel_32f_C1,
    rowMax7Kernel_32f_C1, rowMax9Kernel_32f_C1, rowMax9Kernel_32f_C1, rowMax11Kernel_32f_C1,
    rowMax11Kernel_32f_C1, rowMax13Kernel_32f_C1, rowMax13Kernel_32f_C1, rowMax15Kernel_32f_C1};
const minMaxSmallImageRowKernelTable<float> rowMinSmallImageKernelTable_32f_C1 = {
    rowMinKernel_32f_C1, rowCopyKernel_32f_C1, rowMin2Kernel_32f_C1, rowMin3Kernel_32f_C1,
    rowMin4Kernel_32f_C1, rowMin5Kernel_32f_C1, rowMin6Kernel_32f_C1, rowMin7Kernel_32f_C1,
    rowMin7Kernel_32f_C1, rowMin9Kernel_32f_C1, rowMin9Kernel_32f_C1, rowMin11Kernel_32f_C1,
    rowMin11Kernel_32f_C1, rowMin13Kernel_32f_C1, rowMin13Kernel_32f_C1, rowMin15Kernel_32f_C1};
// The index is the window height here, not the width. Heights 3 and 5 have their own kernels; the
// other heights from 2 to 7 share the generic one, which gets the height as an argument.
const minMaxColumnKernelTable<uint8_t> colMaxKernelTable_8u = {colMaxKernel_8u, colCopyKernel_8u, colMaxKernel_8u, colMax3Kernel_8u,
    colMaxKernel_8u, colMax5Kernel_8u, colMaxKernel_8u, colMaxKernel_8u};
// Only indices 0 to 7 exist, half the range of the row tables, so an index that is valid for a row
// table can run past the end of this one.
const minMaxColumnKernelTable<uint8_t> colMinKernelTable_8u = {colMinKernel_8u, colCopyKernel_8u, colMinKernel_8u, colMin3Kernel_8u,
    colMinKernel_8u, colMin5Kernel_8u, colMinKernel_8u, colMinKernel_8u};
// Column tables carry no layout in their names: the channel count is an argument of the column
// kernel, so one table per type serves rows of one, three or four channels.
const minMaxColumnKernelTable<float> colMaxKernelTable_32f = {colMaxKernel_32f, colCopyKernel_32f, colMaxKernel_32f, colMax3Kernel_32f,
    colMaxKernel_32f, colMax5Kernel_32f, colMaxKernel_32f, colMaxKernel_32f};
// The column kernel and the row kernel handed to it must come from tables of the same operation. A
// minimum column over maximum rows has matching types and would compile.
const minMaxColumnKernelTable<float> colMinKernelTable_32f = {colMinKernel_32f, colCopyKernel_32f, colMinKernel_32f, colMin3Kernel_32f,
    colMinKernel_32f, colMin5Kernel_32f, colMinKernel_32f, colMinKernel_32f};
// Slot 1 is colCopyFiniteKernel_32f, not the plain copy. For a 1 x 1 window the row kernel is a
// bitwise copy, so without it +infinity would come out as it went in instead of as FLT_MAX.
const minMaxColumnKernelTable<float> colMaxFiniteKernelTable_32f = {colMaxFiniteKernel_32f, colCopyFiniteKernel_32f,
    colMaxFiniteKernel_32f, colMax3FiniteKernel_32f, colMaxFiniteKernel_32f, colMax5FiniteKernel_32f,
    colMaxFiniteKernel_32f, colMaxFiniteKernel_32f};
// A minimum needs the finite range as well: a window with -infinity in it gives -FLT_MAX, and a
// window holding nothing but +infinity gives FLT_MAX.
const minMaxColumnKernelTable<float> colMinFiniteKernelTable_32f = {colMinFiniteKernel_32f, colCopyFiniteKernel_32f,
    colMinFiniteKernel_32f, colMin3FiniteKernel_32f, colMinFiniteKernel_32f, colMin5FiniteKernel_32f,
    colMinFiniteKernel_32f, colMinFiniteKernel_32f};

// dilateRowRunsTable_16s_C1 below repeats these entries slot by slot, so a kernel replaced here
// has to be replaced there too if the filter and the row runs are to stay equal.
const minMaxRowKernelTable<int16_t> filterMaxRowTable_16s_C1 = {
    rowMaxKernel_16s_C1, rowCopyKernel_16s_C1, rowMax2Kernel_16s_C1, rowMax3Kernel_16s_C1,
    rowMax4Kernel_16s_C1, rowMax5Kernel_16s_C1, rowMax6Kernel_16s_C1, rowMax7Kernel_16s_C1,
    rowMaxKernel_16s_C1, rowMax9Kernel_16s_C1, rowMaxKernel_16s_C1, rowMax11Kernel_16s_C1,
    rowMaxKernel_16s_C1, rowMax13Kernel_16s_C1, rowMaxKernel_16s_C1, rowMax15Kernel_16s_C1};
// These kernels compare signed values, so the minimum of -1 and 1 is -1. Read as unsigned, the
// same bits would be 65535 and 1, with the minimum 1.
const minMaxRowKernelTable<int16_t> filterMinRowTable_16s_C1 = {
    rowMinKernel_16s_C1, rowCopyKernel_16s_C1, rowMin2Kernel_16s_C1, rowMin3Kernel_16s_C1,
    rowMin4Kernel_16s_C1, rowMin5Kernel_16s_C1, rowMin6Kernel_16s_C1, rowMin7Kernel_16s_C1,
    rowMinKernel_16s_C1, rowMin9Kernel_16s_C1, rowMinKernel_16s_C1, rowMin11Kernel_16s_C1,
    rowMinKernel_16s_C1, rowMin13Kernel_16s_C1, rowMinKernel_16s_C1, rowMin15Kernel_16s_C1};
// Only slot 1 borrows 16s code, through the adapter. The other slots need true uint16_t kernels,
// because a maximum depends on how the values are ordered.
const minMaxRowKernelTable<uint16_t> filterMaxRowTable_16u_C1 = {
    rowMaxKernel_16u_C1, rowCopy16u, rowMax2Kernel_16u_C1, rowMax3Kernel_16u_C1,
    rowMax4Kernel_16u_C1, rowMax5Kernel_16u_C1, rowMax6Kernel_16u_C1, rowMax7Kernel_16u_C1,
    rowMaxKernel_16u_C1, rowMax9Kernel_16u_C1, rowMaxKernel_16u_C1, rowMax11Kernel_16u_C1,
    rowMaxKernel_16u_C1, rowMax13Kernel_16u_C1, rowMaxKernel_16u_C1, rowMax15Kernel_16u_C1};
// The adapter in slot 1 is shared with the maximum table; a window of one pixel leaves nothing to
// compare.
const minMaxRowKernelTable<uint16_t> filterMinRowTable_16u_C1 = {
    rowMinKernel_16u_C1, rowCopy16u, rowMin2Kernel_16u_C1, rowMin3Kernel_16u_C1,
    rowMin4Kernel_16u_C1, rowMin5Kernel_16u_C1, rowMin6Kernel_16u_C1, rowMin7Kernel_16u_C1,
    rowMinKernel_16u_C1, rowMin9Kernel_16u_C1, rowMinKernel_16u_C1, rowMin11Kernel_16u_C1,
    rowMinKernel_16u_C1, rowMin13Kernel_16u_C1, rowMinKernel_16u_C1, rowMin15Kernel_16u_C1};
// The slot is the width of a row run here, so a run of 4 pixels takes rowMax4Kernel_16s_C1 and a
// run of one pixel is a plain copy.
const minMaxRowKernelTable<int16_t> dilateRowRunsTable_16s_C1 = {
    rowMaxKernel_16s_C1, rowCopyKernel_16s_C1, rowMax2Kernel_16s_C1, rowMax3Kernel_16s_C1,
    rowMax4Kernel_16s_C1, rowMax5Kernel_16s_C1, rowMax6Kernel_16s_C1, rowMax7Kernel_16s_C1,
    rowMaxKernel_16s_C1, rowMax9Kernel_16s_C1, rowMaxKernel_16s_C1, rowMax11Kernel_16s_C1,
    rowMaxKernel_16s_C1, rowMax13Kernel_16s_C1, rowMaxKernel_16s_C1, rowMax15Kernel_16s_C1};
// Erosion takes the minimum, so the entries are those of filterMinRowTable_16s_C1.
const minMaxRowKernelTable<int16_t> erodeRowRunsTable_16s_C1 = {
    rowMinKernel_16s_C1, rowCopyKernel_16s_C1, rowMin2Kernel_16s_C1, rowMin3Kernel_16s_C1,
    rowMin4Kernel_16s_C1, rowMin5Kernel_16s_C1, rowMin6Kernel_16s_C1, rowMin7Kernel_16s_C1,
    rowMinKernel_16s_C1, rowMin9Kernel_16s_C1, rowMinKernel_16s_C1, rowMin11Kernel_16s_C1,
    rowMinKernel_16s_C1, rowMin13Kernel_16s_C1, rowMinKernel_16s_C1, rowMin15Kernel_16s_C1};
// The same entries as filterMaxRowTable_16u_C1, including the adapter for runs of one pixel.
const minMaxRowKernelTable<uint16_t> dilateRowRunsTable_16u_C1 = {
    rowMaxKernel_16u_C1, rowCopy16u, rowMax2Kernel_16u_C1, rowMax3Kernel_16u_C1,
    rowMax4Kernel_16u_C1, rowMax5Kernel_16u_C1, rowMax6Kernel_16u_C1, rowMax7Kernel_16u_C1,
    rowMaxKernel_16u_C1, rowMax9Kernel_16u_C1, rowMaxKernel_16u_C1, rowMax11Kernel_16u_C1,
    rowMaxKernel_16u_C1, rowMax13Kernel_16u_C1, rowMaxKernel_16u_C1, rowMax15Kernel_16u_C1};
// Runs of 8, 10, 12 and 14 pixels go to the generic kernel, as in the filter tables; this is not
// the small-image layout.
const minMaxRowKernelTable<uint16_t> erodeRowRunsTable_16u_C1 = {
    rowMinKernel_16u_C1, rowCopy16u, rowMin2Kernel_16u_C1, rowMin3Kernel_16u_C1,
    rowMin4Kernel_16u_C1, rowMin5Kernel_16u_C1, rowMin6Kernel_16u_C1, rowMin7Kernel_16u_C1,
    rowMinKernel_16u_C1, rowMin9Kernel_16u_C1, rowMinKernel_16u_C1, rowMin11Kernel_16u_C1,
    rowMinKernel_16u_C1, rowMin13Kernel_16u_C1, rowMinKernel_16u_C1, rowMin15Kernel_16u_C1};

// The height-1 kernel serves 16u through the same body (it only runs the row kernel).
static void colCopy16u(const uint16_t* s, int32_t ss, uint16_t* d, int32_t ds, int32_t w, int32_t h, int32_t c,
                       int32_t mw, int32_t mh, int32_t ax, int32_t ay, MinMaxRowKernel<uint16_t> rk, uint16_t** rp) {
    // Casting the pixel pointers to reach the 16s kernel, as the row adapter does, would not be
    // enough here: the row kernel is a function pointer, and calling it through another function
    // type is undefined. Instantiating the template for uint16_t keeps its type. The run of
    // int32_t arguments must keep its order, since a swap would compile.
    colCopy<uint16_t>(s, ss, d, ds, w, h, c, mw, mh, ax, ay, rk, rp);
}
// colCopyKernel_16s stands only in the 16s tables; its row kernel and row pointers are int16_t, so
// the 16u tables use colCopy16u instead.
const minMaxColumnKernelTable<int16_t> filterMaxColTable_16s = {colMaxKernel_16s, colCopyKernel_16s, colMaxKernel_16s, colMax3Kernel_16s,
    colMaxKernel_16s, colMax5Kernel_16s, colMaxKernel_16s, colMaxKernel_16s};
// For height 1 both operations use the same copy kernel. Whether the result is a minimum or a
// maximum is then decided by the row kernel alone.
const minMaxColumnKernelTable<int16_t> filterMinColTable_16s = {colMinKernel_16s, colCopyKernel_16s, colMinKernel_16s, colMin3Kernel_16s,
    colMinKernel_16s, colMin5Kernel_16s, colMinKernel_16s, colMinKernel_16s};
// The row kernel passed along must be a uint16_t one, such as an entry of
// filterMaxRowTable_16u_C1; the element type is part of the signature, so a 16s kernel is refused
// at compile time.
const minMaxColumnKernelTable<uint16_t> filterMaxColTable_16u = {colMaxKernel_16u, colCopy16u, colMaxKernel_16u, colMax3Kernel_16u,
    colMaxKernel_16u, colMax5Kernel_16u, colMaxKernel_16u, colMaxKernel_16u};
// colCopy16u is static, so other sources can reach it only through slot 1 of this table and of the
// maximum table.
const minMaxColumnKernelTable<uint16_t> filterMinColTable_16u = {colMinKernel_16u, colCopy16u, colMinKernel_16u, colMin3Kernel_16u,
    colMinKernel_16u, colMin5Kernel_16u, colMinKernel_16u, colMinKernel_16u};

}  // namespace ozk
