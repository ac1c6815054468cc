// Running maximum and minimum kernels by name, their kernel tables and the 16-bit rectangular
// filters, for the rectangular filters, flat morphology and reconstruction.
//
// Row kernels: (src, dst, length in pixels, window width, anchor); dst[x] is the extreme of the
// source pixels max(0, x - anchor) .. min(length - 1, x - anchor + width - 1), channel by channel.
// Column kernels: the thirteen arguments of MinMaxColumnKernel; they drive one whole filter run.
#pragma once

#include <cstdint>

#include "frame/common.h"
#include "minmax/column.h"

namespace ozk {

// Row kernels: one name per operation, type, width and layout (generic, then widths 2 to 15).
void rowMaxKernel_8u_C1(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
// A window cut off at the row's ends gives the same result as one filled by repeating the edge
// pixel, as long as 0 <= anchor < width: the cut window still holds that edge pixel, and a
// repeated value cannot change a minimum or maximum. The row {4, 9, 2, 7, 1} with width 3 and
// anchor 1 gives {4, 2, 2, 1, 1}.
void rowMinKernel_8u_C1(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
// With two pixels the anchor decides the side: for {4, 9, 2, 7, 1}, anchor 0 looks right and gives
// {9, 9, 7, 7, 1}, while anchor 1 looks left and gives {4, 9, 9, 7, 7}.
void rowMax2Kernel_8u_C1(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
// The row {4, 9, 2, 7, 1} with anchor 1 gives {9, 9, 9, 7, 7}; the windows at both ends hold only
// two pixels.
void rowMax3Kernel_8u_C1(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax4Kernel_8u_C1(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
// The fixed-width kernels still take the width, because all row kernels share one pointer type and
// are called through a table without the caller knowing which one it got.
void rowMax5Kernel_8u_C1(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax6Kernel_8u_C1(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
// Width 7 is the last of the unbroken run of fixed widths; from here on only odd widths have
// kernels.
void rowMax7Kernel_8u_C1(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
// There is no width-8 kernel: in the plain tables a window of 8 goes to rowMaxKernel_8u_C1.
void rowMax9Kernel_8u_C1(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax11Kernel_8u_C1(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax13Kernel_8u_C1(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
// The widest fixed window. In the plain tables, wider ones are left to the generic kernel.
void rowMax15Kernel_8u_C1(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
// With anchor 0 the last pixel has no right neighbour and keeps its own value: {4, 9, 2, 7, 1}
// gives {4, 2, 2, 1, 1}.
void rowMin2Kernel_8u_C1(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin3Kernel_8u_C1(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin4Kernel_8u_C1(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
// Near the ends the window shrinks: with anchor 2 in a row of 10 pixels, pixel 0 sees pixels 0 to
// 2, pixel 5 sees 3 to 7 and pixel 9 sees 7 to 9.
void rowMin5Kernel_8u_C1(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin6Kernel_8u_C1(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin7Kernel_8u_C1(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin9Kernel_8u_C1(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin11Kernel_8u_C1(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin13Kernel_8u_C1(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
// A row may be shorter than the window. With length 4 and anchor 7 every window covers pixels 0 to
// 3, so the whole row becomes the minimum of the row.
void rowMin15Kernel_8u_C1(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);

// Three interleaved channels: channel c of pixel x is at 3 * x + c, and the length still counts
// pixels. The rows must hold 3 * length elements.
void rowMaxKernel_8u_C3(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
// Each channel takes its own extreme, so a result pixel need not occur in the source: the pixels
// (1, 20, 5) and (8, 3, 6) in one window give the minimum (1, 3, 5).
void rowMinKernel_8u_C3(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
// The pixels (1, 20, 5) and (8, 3, 6) give the maximum (8, 20, 6). The neighbour in the window is
// three elements away, not one.
void rowMax2Kernel_8u_C3(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax3Kernel_8u_C3(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax4Kernel_8u_C3(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax5Kernel_8u_C3(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax6Kernel_8u_C3(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
// The anchor is counted in pixels as well: with anchor 3, the window of pixel 10 runs from pixel 7
// to pixel 13, which is elements 21 to 41.
void rowMax7Kernel_8u_C3(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax9Kernel_8u_C3(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax11Kernel_8u_C3(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax13Kernel_8u_C3(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax15Kernel_8u_C3(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin2Kernel_8u_C3(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin3Kernel_8u_C3(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin4Kernel_8u_C3(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin5Kernel_8u_C3(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin6Kernel_8u_C3(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin7Kernel_8u_C3(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin9Kernel_8u_C3(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin11Kernel_8u_C3(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin13Kernel_8u_C3(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
// A window of 15 pixels spans 45 elements here, of which 15 belong to each channel.
void rowMin15Kernel_8u_C3(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);

// Four interleaved channels; the fourth is filtered like the others, so an alpha value gets its
// own maximum independently of the colours beside it.
void rowMaxKernel_8u_C4(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
// The generic kernel takes any width from its argument. It fills slot 0 of both the plain and the
// small-image tables.
void rowMinKernel_8u_C4(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax2Kernel_8u_C4(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax3Kernel_8u_C4(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax4Kernel_8u_C4(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax5Kernel_8u_C4(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax6Kernel_8u_C4(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
// In the small-image table this kernel also stands in slot 8, where it gets width 8. For 8u C4 the
// width argument can therefore be larger than the number in the name, and it must not be ignored.
void rowMax7Kernel_8u_C4(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
// Also reached with width 10, through slot 10 of the small-image table.
void rowMax9Kernel_8u_C4(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
// Also reached with width 12, through slot 12 of the small-image table.
void rowMax11Kernel_8u_C4(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
// Also reached with width 14, through slot 14 of the small-image table.
void rowMax13Kernel_8u_C4(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
// Serves every window of 15 or more in the small-image table, so its width argument has no fixed
// upper value.
void rowMax15Kernel_8u_C4(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin2Kernel_8u_C4(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin3Kernel_8u_C4(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin4Kernel_8u_C4(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin5Kernel_8u_C4(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin6Kernel_8u_C4(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
// The minimum kernels of widths 7, 9, 11 and 13 stand in for windows one pixel wider in the same
// way as the maximum ones, so both operations have to honour the width argument.
void rowMin7Kernel_8u_C4(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin9Kernel_8u_C4(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin11Kernel_8u_C4(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin13Kernel_8u_C4(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
// As with the maximum, the small-image table sends windows wider than 15 here; a version that
// assumed exactly 15 pixels would drop the far end of the window.
void rowMin15Kernel_8u_C4(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);

// The row kernels named here are the plain ones; the limit to the finite range belongs to the
// finite filters declared at the end.
void rowMaxKernel_32f_C1(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMinKernel_32f_C1(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax2Kernel_32f_C1(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax3Kernel_32f_C1(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax4Kernel_32f_C1(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax5Kernel_32f_C1(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax6Kernel_32f_C1(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
// 32f C1 is the other layout with a small-image table, so this kernel too can be called with width
// 8.
void rowMax7Kernel_32f_C1(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax9Kernel_32f_C1(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax11Kernel_32f_C1(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax13Kernel_32f_C1(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
// Called with widths above 15 through the small-image table, and with exactly 15 through the plain
// one.
void rowMax15Kernel_32f_C1(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin2Kernel_32f_C1(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin3Kernel_32f_C1(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin4Kernel_32f_C1(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin5Kernel_32f_C1(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin6Kernel_32f_C1(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
// Slot 8 of rowMinSmallImageKernelTable_32f_C1 points here, so width 8 has to give the minimum of
// eight pixels, not seven.
void rowMin7Kernel_32f_C1(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin9Kernel_32f_C1(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin11Kernel_32f_C1(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin13Kernel_32f_C1(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
// For a window of 21 found through slot 15 of the small-image table, the width argument is the
// only thing that tells this kernel how far to look.
void rowMin15Kernel_32f_C1(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);

// This layout has no small-image table, so the kernel found for windows of 8, 10, 12 and 14 is the
// generic one.
void rowMaxKernel_32f_C3(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMinKernel_32f_C3(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax2Kernel_32f_C3(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax3Kernel_32f_C3(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax4Kernel_32f_C3(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax5Kernel_32f_C3(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax6Kernel_32f_C3(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax7Kernel_32f_C3(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax9Kernel_32f_C3(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax11Kernel_32f_C3(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax13Kernel_32f_C3(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
// Reached through slot 15 of a plain table, so it stands for a window of exactly 15 pixels, 45
// floats across.
void rowMax15Kernel_32f_C3(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin2Kernel_32f_C3(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin3Kernel_32f_C3(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin4Kernel_32f_C3(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin5Kernel_32f_C3(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin6Kernel_32f_C3(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin7Kernel_32f_C3(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin9Kernel_32f_C3(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin11Kernel_32f_C3(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin13Kernel_32f_C3(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin15Kernel_32f_C3(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);

// Like 32f C3, this layout has only the plain tables; among the four-channel rows, small-image
// tables exist just for 8u.
void rowMaxKernel_32f_C4(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMinKernel_32f_C4(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax2Kernel_32f_C4(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax3Kernel_32f_C4(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax4Kernel_32f_C4(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax5Kernel_32f_C4(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax6Kernel_32f_C4(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax7Kernel_32f_C4(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax9Kernel_32f_C4(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax11Kernel_32f_C4(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax13Kernel_32f_C4(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
// A window of 15 pixels spans 60 floats. The length is in pixels here too, so a row of 100 pixels
// has 400 floats.
void rowMax15Kernel_32f_C4(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin2Kernel_32f_C4(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin3Kernel_32f_C4(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin4Kernel_32f_C4(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin5Kernel_32f_C4(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin6Kernel_32f_C4(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin7Kernel_32f_C4(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin9Kernel_32f_C4(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin11Kernel_32f_C4(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin13Kernel_32f_C4(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin15Kernel_32f_C4(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);

// Signed order: the bits 0xFFFF are -1 here, so the maximum of that and 1 is 1.
void rowMaxKernel_16s_C1(const int16_t* src, int16_t* dst, int32_t length, int32_t width, int32_t anchor);
// For a row that mixes signs, such as {5, -3, 0} with width 2 and anchor 0, the result is {-3, -3,
// 0}.
void rowMinKernel_16s_C1(const int16_t* src, int16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax2Kernel_16s_C1(const int16_t* src, int16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax3Kernel_16s_C1(const int16_t* src, int16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax4Kernel_16s_C1(const int16_t* src, int16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax5Kernel_16s_C1(const int16_t* src, int16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax6Kernel_16s_C1(const int16_t* src, int16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax7Kernel_16s_C1(const int16_t* src, int16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax9Kernel_16s_C1(const int16_t* src, int16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax11Kernel_16s_C1(const int16_t* src, int16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax13Kernel_16s_C1(const int16_t* src, int16_t* dst, int32_t length, int32_t width, int32_t anchor);
// The 16-bit kernels stand only in tables of the plain layout, so this one is looked up for a
// width of exactly 15.
void rowMax15Kernel_16s_C1(const int16_t* src, int16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin2Kernel_16s_C1(const int16_t* src, int16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin3Kernel_16s_C1(const int16_t* src, int16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin4Kernel_16s_C1(const int16_t* src, int16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin5Kernel_16s_C1(const int16_t* src, int16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin6Kernel_16s_C1(const int16_t* src, int16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin7Kernel_16s_C1(const int16_t* src, int16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin9Kernel_16s_C1(const int16_t* src, int16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin11Kernel_16s_C1(const int16_t* src, int16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin13Kernel_16s_C1(const int16_t* src, int16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin15Kernel_16s_C1(const int16_t* src, int16_t* dst, int32_t length, int32_t width, int32_t anchor);

// Unsigned order: the bits 0xFFFF are 65535 here and win against 1, where the 16s kernel would
// pick 1. The two sets are therefore not interchangeable, although their elements have the same
// size.
void rowMaxKernel_16u_C1(const uint16_t* src, uint16_t* dst, int32_t length, int32_t width, int32_t anchor);
// The same kernel serves the rectangular filter and the erosion's row runs; it is in slots 0, 8,
// 10, 12 and 14 of both tables.
void rowMinKernel_16u_C1(const uint16_t* src, uint16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax2Kernel_16u_C1(const uint16_t* src, uint16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax3Kernel_16u_C1(const uint16_t* src, uint16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax4Kernel_16u_C1(const uint16_t* src, uint16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax5Kernel_16u_C1(const uint16_t* src, uint16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax6Kernel_16u_C1(const uint16_t* src, uint16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax7Kernel_16u_C1(const uint16_t* src, uint16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax9Kernel_16u_C1(const uint16_t* src, uint16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax11Kernel_16u_C1(const uint16_t* src, uint16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax13Kernel_16u_C1(const uint16_t* src, uint16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMax15Kernel_16u_C1(const uint16_t* src, uint16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin2Kernel_16u_C1(const uint16_t* src, uint16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin3Kernel_16u_C1(const uint16_t* src, uint16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin4Kernel_16u_C1(const uint16_t* src, uint16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin5Kernel_16u_C1(const uint16_t* src, uint16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin6Kernel_16u_C1(const uint16_t* src, uint16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin7Kernel_16u_C1(const uint16_t* src, uint16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin9Kernel_16u_C1(const uint16_t* src, uint16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin11Kernel_16u_C1(const uint16_t* src, uint16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin13Kernel_16u_C1(const uint16_t* src, uint16_t* dst, int32_t length, int32_t width, int32_t anchor);
void rowMin15Kernel_16u_C1(const uint16_t* src, uint16_t* dst, int32_t length, int32_t width, int32_t anchor);

// Window-1 copies (they ignore width and anchor). The 16-bit copy serves 16s and 16u rows.
void rowCopyKernel_8u_C1(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
// The length is in pixels, so 3 * length elements are written.
void rowCopyKernel_8u_C3(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
// Writes 4 * length elements, the fourth channel included.
void rowCopyKernel_8u_C4(const uint8_t* src, uint8_t* dst, int32_t length, int32_t width, int32_t anchor);
// The values move as raw 32 bits. Infinities, NaN and -0 come through unchanged, so a caller that
// needs finite results has to limit them afterwards.
void rowCopyKernel_32f_C1(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowCopyKernel_32f_C3(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
void rowCopyKernel_32f_C4(const float* src, float* dst, int32_t length, int32_t width, int32_t anchor);
// A uint16_t row needs a pointer cast to get here; kernels.cpp has an adapter with the 16u
// signature so that the kernel tables can hold the copy.
void rowCopyKernel_16s_C1(const int16_t* src, int16_t* dst, int32_t length, int32_t width, int32_t anchor);

// Pair loops: dst[i] = extreme of src[i] and src[i + 1] for i < count (nothing for count <= 0).
void rowMax2BodyKernel_8u(const uint8_t* src, uint8_t* dst, int32_t count);
// count results need count + 1 source elements: {5, 2, 8} with count 2 reads all three and gives
// {2, 2}; the maximum loop gives {5, 8}.
void rowMin2BodyKernel_8u(const uint8_t* src, uint8_t* dst, int32_t count);
// count is in elements, and no end of row is handled here. For a row of n pixels with anchor 0, a
// count of n - 1 covers every full pair, and the last pixel is its own extreme. A row of one pixel
// gives count 0, which writes nothing.
void rowMax2BodyKernel_16s(const int16_t* src, int16_t* dst, int32_t count);
void rowMin2BodyKernel_16s(const int16_t* src, int16_t* dst, int32_t count);
// The pair loops have no width or anchor, so their type differs from that of a row kernel and they
// cannot be put in a kernel table.
void rowMax2BodyKernel_16u(const uint16_t* src, uint16_t* dst, int32_t count);
void rowMin2BodyKernel_16u(const uint16_t* src, uint16_t* dst, int32_t count);

// vecMaxInPlace_16s and vecMinInPlace_16s: column.h.

// Column kernels: generic, the height-3 and height-5 pairs, per operation and type; the copies.
void colMaxKernel_8u(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, int32_t width,
                     int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                     int32_t anchorY, MinMaxRowKernel<uint8_t> rowKernel, uint8_t** rowPtrs);
// The extreme of a rectangle is the extreme of its rows' extremes, so the work splits in two:
// rowKernel handles maskW along a row, and the column kernel combines maskH such rows. The nine
// values of a 3 x 3 window thus become three row results and then one value.
void colMax3Kernel_8u(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, int32_t width,
                      int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                      int32_t anchorY, MinMaxRowKernel<uint8_t> rowKernel, uint8_t** rowPtrs);
// rowKernel has to fit the other arguments: its layout must match channels, and its slot must suit
// maskW. Neither is part of its type, so a C3 kernel passed with channels = 1 compiles and gives
// wrong pixels.
void colMax5Kernel_8u(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, int32_t width,
                      int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                      int32_t anchorY, MinMaxRowKernel<uint8_t> rowKernel, uint8_t** rowPtrs);
// maskH and anchorY do for rows what the width and anchor of a row kernel do for pixels. With
// maskH 4 and anchorY 1, row 10 depends on source rows 9 to 12.
void colMinKernel_8u(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, int32_t width,
                     int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                     int32_t anchorY, MinMaxRowKernel<uint8_t> rowKernel, uint8_t** rowPtrs);
// The name fixes maskH at 3, but maskH is still an argument, because every column kernel is called
// through the same pointer type.
void colMin3Kernel_8u(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, int32_t width,
                      int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                      int32_t anchorY, MinMaxRowKernel<uint8_t> rowKernel, uint8_t** rowPtrs);
// Only the height is fixed at 5; the width stays free, since it is dealt with by whichever row
// kernel is passed in.
void colMin5Kernel_8u(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, int32_t width,
                      int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                      int32_t anchorY, MinMaxRowKernel<uint8_t> rowKernel, uint8_t** rowPtrs);
// One function serves 32f C1, C3 and C4, with the channel count as an argument. width and height
// describe the image, maskW and maskH the window.
void colMaxKernel_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width,
                      int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                      int32_t anchorY, MinMaxRowKernel<float> rowKernel, float** rowPtrs);
// Infinities are not limited here: a window with +infinity in it gives +infinity. The finite
// variant below turns that into FLT_MAX.
void colMax3Kernel_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width,
                       int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                       int32_t anchorY, MinMaxRowKernel<float> rowKernel, float** rowPtrs);
void colMax5Kernel_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width,
                       int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                       int32_t anchorY, MinMaxRowKernel<float> rowKernel, float** rowPtrs);
// rowPtrs has the element type of the image, so work rows of another type cannot be handed over by
// mistake.
void colMinKernel_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width,
                      int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                      int32_t anchorY, MinMaxRowKernel<float> rowKernel, float** rowPtrs);
void colMin3Kernel_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width,
                       int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                       int32_t anchorY, MinMaxRowKernel<float> rowKernel, float** rowPtrs);
// anchorX belongs to the row pass and anchorY to the column pass. Both are int32_t, so swapping
// them compiles and shifts the result unless they are equal.
void colMin5Kernel_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width,
                       int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                       int32_t anchorY, MinMaxRowKernel<float> rowKernel, float** rowPtrs);
// The 32f column kernels with every result held to the finite range (flat morphology).
void colMaxFiniteKernel_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width,
                            int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                            int32_t anchorY, MinMaxRowKernel<float> rowKernel, float** rowPtrs);
// The limit changes a result only when it is infinite: the window {1, +infinity, 2} gives FLT_MAX,
// and {1, 5, 2} still gives 5.
void colMax3FiniteKernel_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width,
                             int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                             int32_t anchorY, MinMaxRowKernel<float> rowKernel, float** rowPtrs);
// Limiting the row results first and the final result again is harmless: the limit keeps the order
// of values, so the maximum of limited values equals the limited maximum.
void colMax5FiniteKernel_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width,
                             int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                             int32_t anchorY, MinMaxRowKernel<float> rowKernel, float** rowPtrs);
// For the minimum, -infinity is the usual case: {-infinity, 3} gives -FLT_MAX. +infinity survives
// only when nothing smaller is in the window, and then comes out as FLT_MAX.
void colMinFiniteKernel_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width,
                            int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                            int32_t anchorY, MinMaxRowKernel<float> rowKernel, float** rowPtrs);
void colMin3FiniteKernel_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width,
                             int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                             int32_t anchorY, MinMaxRowKernel<float> rowKernel, float** rowPtrs);
// Takes slot 5 of colMinFiniteKernelTable_32f. The finite tables match the plain ones slot by
// slot, so the same height gives the same index in both.
void colMin5FiniteKernel_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width,
                             int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                             int32_t anchorY, MinMaxRowKernel<float> rowKernel, float** rowPtrs);
// A height of 1 needs its own finite kernel although there are no rows to combine, since the row
// kernel passed in may be the bitwise copy, which lets infinities through.
void colCopyFiniteKernel_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width,
                             int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                             int32_t anchorY, MinMaxRowKernel<float> rowKernel, float** rowPtrs);
// Among the 16-bit row kernels there are only single-channel ones, so the row kernels that fit
// here are the 16s C1 ones.
void colMaxKernel_16s(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep, int32_t width,
                      int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                      int32_t anchorY, MinMaxRowKernel<int16_t> rowKernel, int16_t** rowPtrs);
void colMax3Kernel_16s(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep, int32_t width,
                       int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                       int32_t anchorY, MinMaxRowKernel<int16_t> rowKernel, int16_t** rowPtrs);
void colMax5Kernel_16s(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep, int32_t width,
                       int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                       int32_t anchorY, MinMaxRowKernel<int16_t> rowKernel, int16_t** rowPtrs);
// Serves heights 2, 4, 6 and 7 from the table, as well as slot 0.
void colMinKernel_16s(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep, int32_t width,
                      int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                      int32_t anchorY, MinMaxRowKernel<int16_t> rowKernel, int16_t** rowPtrs);
void colMin3Kernel_16s(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep, int32_t width,
                       int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                       int32_t anchorY, MinMaxRowKernel<int16_t> rowKernel, int16_t** rowPtrs);
void colMin5Kernel_16s(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep, int32_t width,
                       int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                       int32_t anchorY, MinMaxRowKernel<int16_t> rowKernel, int16_t** rowPtrs);
// Apart from the element type, the argument list is that of the 16s kernel; the comparison is
// unsigned, as in the 16u row kernels, and must be so in both passes or large values would be
// ranked differently along rows and along columns.
void colMaxKernel_16u(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep, int32_t width,
                      int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                      int32_t anchorY, MinMaxRowKernel<uint16_t> rowKernel, uint16_t** rowPtrs);
void colMax3Kernel_16u(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep, int32_t width,
                       int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                       int32_t anchorY, MinMaxRowKernel<uint16_t> rowKernel, uint16_t** rowPtrs);
void colMax5Kernel_16u(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep, int32_t width,
                       int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                       int32_t anchorY, MinMaxRowKernel<uint16_t> rowKernel, uint16_t** rowPtrs);
// A 16u minimum over the values 40000 and 100 is 100. Compared as signed 16-bit numbers, 40000
// would be -25536 and would win.
void colMinKernel_16u(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep, int32_t width,
                      int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                      int32_t anchorY, MinMaxRowKernel<uint16_t> rowKernel, uint16_t** rowPtrs);
void colMin3Kernel_16u(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep, int32_t width,
                       int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                       int32_t anchorY, MinMaxRowKernel<uint16_t> rowKernel, uint16_t** rowPtrs);
void colMin5Kernel_16u(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep, int32_t width,
                       int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                       int32_t anchorY, MinMaxRowKernel<uint16_t> rowKernel, uint16_t** rowPtrs);
// With maskH 1 a destination row depends on one source row only, so there is nothing to combine:
// the row kernel alone produces the result. The operation is therefore that of rowKernel, and one
// copy serves both the maximum and the minimum table.
void colCopyKernel_8u(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, int32_t width,
                      int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                      int32_t anchorY, MinMaxRowKernel<uint8_t> rowKernel, uint8_t** rowPtrs);
// This is a copy only in the column direction: with maskW 5 the rows still get filtered by the row
// kernel.
void colCopyKernel_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width,
                       int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                       int32_t anchorY, MinMaxRowKernel<float> rowKernel, float** rowPtrs);
// For 16u, kernels.cpp puts an adapter with uint16_t types in the tables; no 16u name is declared
// here.
void colCopyKernel_16s(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep, int32_t width,
                       int32_t height, int32_t channels, int32_t maskW, int32_t maskH, int32_t anchorX,
                       int32_t anchorY, MinMaxRowKernel<int16_t> rowKernel, int16_t** rowPtrs);

// The three table layouts, per operation, type and layout of the filter:
//   minMaxRowKernelTable            16 slots: 0 generic, 1 copy, n the width-n kernel for n = 2..7,
//                                   9, 11, 13, 15; slots 8, 10, 12, 14 generic. Flat morphology's
//                                   row-run tables use the same layout (slot = run width).
//   minMaxSmallImageRowKernelTable  16 slots as above, but slots 8, 10, 12, 14 hold the widths 7,
//                                   9, 11, 13 (run with the wider window) and width 15 serves any
//                                   window of 15 or more (32f C1 and 8u C4 only).
//   minMaxColumnKernelTable         8 slots: 1 copy, 3 and 5 the height-3 and height-5 kernels,
//                                   0, 2, 4, 6, 7 generic.
template <class T>
using minMaxRowKernelTable = MinMaxRowKernel<T>[16];
// This names the same array type as minMaxRowKernelTable, so the compiler cannot tell the two
// layouts apart. Handing over the wrong one builds, yet slot 8 then means another kernel, and the
// rule for windows above 15 differs: slot 0 is generic, slot 15 the widest fixed kernel.
template <class T>
using minMaxSmallImageRowKernelTable = MinMaxRowKernel<T>[16];
// Indexed by the window height, valid from 0 to 7. A height of 9 needs the generic slot 0; used as
// an index it would read past the array.
template <class T>
using minMaxColumnKernelTable = MinMaxColumnKernel<T>[8];

// These extern declarations are needed by the definitions as well: a const object at namespace
// scope is otherwise private to its source file. The const applies to the entries, so a table
// cannot be changed at run time.
extern const minMaxRowKernelTable<uint8_t> rowMaxKernelTable_8u_C1, rowMinKernelTable_8u_C1;
// Layout and element type are spelled out only in the table's name; the type carries the element
// type but not the channel count.
extern const minMaxRowKernelTable<uint8_t> rowMaxKernelTable_8u_C3, rowMinKernelTable_8u_C3;
extern const minMaxRowKernelTable<uint8_t> rowMaxKernelTable_8u_C4, rowMinKernelTable_8u_C4;
// The plain table for 32f C1. The same lookup in the small-image table gives another kernel for
// windows of 8, 10, 12 and 14.
extern const minMaxRowKernelTable<float> rowMaxKernelTable_32f_C1, rowMinKernelTable_32f_C1;
extern const minMaxRowKernelTable<float> rowMaxKernelTable_32f_C3, rowMinKernelTable_32f_C3;
extern const minMaxRowKernelTable<float> rowMaxKernelTable_32f_C4, rowMinKernelTable_32f_C4;
// Same entries as the plain 8u C4 tables except in slots 8, 10, 12 and 14.
extern const minMaxSmallImageRowKernelTable<uint8_t> rowMaxSmallImageKernelTable_8u_C4,
    rowMinSmallImageKernelTable_8u_C4;
// For a window of 12, slot 12 gives the width-11 kernel here and the generic kernel in the plain
// table; both have to return the same pixels.
extern const minMaxSmallImageRowKernelTable<float> rowMaxSmallImageKernelTable_32f_C1,
    rowMinSmallImageKernelTable_32f_C1;
// A filter run needs one entry from each kind of table: for 8u C3 with a 5 x 3 window, slot 5 of
// rowMaxKernelTable_8u_C3 is the row kernel passed to slot 3 of colMaxKernelTable_8u.
extern const minMaxColumnKernelTable<uint8_t> colMaxKernelTable_8u, colMinKernelTable_8u;
// Shared by the one-, three- and four-channel 32f layouts, whose row tables are separate.
extern const minMaxColumnKernelTable<float> colMaxKernelTable_32f, colMinKernelTable_32f;
// The same slots held to the finite range: the tables of the finite 32f rectangle filters below.
extern const minMaxColumnKernelTable<float> colMaxFiniteKernelTable_32f, colMinFiniteKernelTable_32f;

// 16-bit tables: the rectangular filters' and the row-run drivers' row tables hold the same
// kernels.
extern const minMaxRowKernelTable<int16_t> filterMaxRowTable_16s_C1, filterMinRowTable_16s_C1;
// Slot 1 of both tables is a 16u adapter around the 16s copy.
extern const minMaxRowKernelTable<uint16_t> filterMaxRowTable_16u_C1, filterMinRowTable_16u_C1;
// Dilation is the maximum over a run and erosion the minimum. The tables are separate objects with
// equal contents, so changing one does not change the other.
extern const minMaxRowKernelTable<int16_t> dilateRowRunsTable_16s_C1, erodeRowRunsTable_16s_C1;
extern const minMaxRowKernelTable<uint16_t> dilateRowRunsTable_16u_C1, erodeRowRunsTable_16u_C1;
// Slots 3 and 5 are the fixed heights; slot 1 leaves all the work to the row kernel.
extern const minMaxColumnKernelTable<int16_t> filterMaxColTable_16s, filterMinColTable_16s;
// For a 16u window of 4 x 5, the pair is slot 4 of filterMaxRowTable_16u_C1 and slot 5 of
// filterMaxColTable_16u.
extern const minMaxColumnKernelTable<uint16_t> filterMaxColTable_16u, filterMinColTable_16u;

// 16-bit rectangular filters (internal; the arguments and checks of the exported filters, steps
// multiples of 2) and the size of their work buffer.
OzkResult filterMaxBorderReplicate_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor,
                                           uint8_t* pBuffer);
// The steps are in bytes although the pointers are int16_t, hence the multiple of 2: a tightly
// packed row of 100 pixels has a step of 200, not 100.
OzkResult filterMinBorderReplicate_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor,
                                           uint8_t* pBuffer);
// The border is replicated, which for a maximum amounts to cutting the window at the image edge:
// with the anchor inside the mask, repeating an edge pixel adds no new value.
OzkResult filterMaxBorderReplicate_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor,
                                           uint8_t* pBuffer);
// The caller owns pBuffer and passes it as plain bytes; its size comes from the function declared
// next.
OzkResult filterMinBorderReplicate_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor,
                                           uint8_t* pBuffer);
// One size function serves all four 16-bit filters, as their elements are equally large. It takes
// the mask and the width of the region but not its height, so a buffer made for one height also
// suits any other height with the same width and mask. Call it before the filter to learn how much
// to allocate.
OzkResult filterMaxGetBufferSize_16s_C1R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pBufferSize);

// The 32f rectangular filters of flat morphology (internal): the exported filters' checks and
// planes, every result held to the finite range (+-infinity to +-FLT_MAX; NaN and -0 kept), as
// the flat dilation and erosion give it on every path. The row kernels' results are held so as
// they are made, and the fused passes hold their results at the store.
OzkResult filterMaxFiniteBorderReplicate_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor,
                                                uint8_t* pBuffer);
// The limit works on each channel by itself: a window whose second channel has +infinity gives
// FLT_MAX in that channel and leaves the other two results alone.
OzkResult filterMaxFiniteBorderReplicate_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor,
                                                uint8_t* pBuffer);
// Four channels per pixel, all limited alike; a tightly packed row of 100 pixels has a step of
// 1600 bytes.
OzkResult filterMaxFiniteBorderReplicate_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor,
                                                uint8_t* pBuffer);
// A source pixel of -infinity spreads as -FLT_MAX to every result whose window covers it, as
// -infinity itself would in the plain minimum.
OzkResult filterMinFiniteBorderReplicate_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor,
                                                uint8_t* pBuffer);
// Even a 1 x 1 mask is more than a copy here: infinite pixels are changed to the nearest finite
// value, while NaN and -0 stay as they are.
OzkResult filterMinFiniteBorderReplicate_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor,
                                                uint8_t* pBuffer);
// As in the other finite filters, ordinary results equal those of the plain minimum, so the two
// differ only where the plain filter would return an infinity.
OzkResult filterMinFiniteBorderReplicate_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                                OzkRoiSize roiSize, OzkRoiSize maskSize, OzkPixelPos anchor,
                                                uint8_t* pBuffer);

}  // namespace ozk
