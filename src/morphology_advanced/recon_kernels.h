// Morphological reconstruction: the row kernels, the 64f running maximum and minimum rows, the
// scan routines and their table.
//
// Row kernels propagate a marker row along itself under a mask row (dilation: new = min(max(p,
// x[i]), k[i]); erosion: new = max(min(p, x[i]), k[i]); p the previous result, starting as the first
// source element). Their flag byte reports whether the marker row changed: the 8u kernels store a
// bit per lane of the blocks of 8 (bit 0 for elements outside whole blocks), the others 0 or 1
// (the 32f and 64f row-change kernels OR into the old byte and keep bit 0 only).
//
// Scan routines take row steps in elements. The first scans propagate down (forward) or up
// (backward) and along every row; the iterated passes visit flagged rows and return how many
// rows changed.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

// Entry k (0..7) holds 0xFF in byte k, entry 8 + j (0..7) 0xFF in byte 7 - j; 16 bytes each.
extern const uint8_t reconLaneMaskTable[256];

// ---- Row kernels ----------------------------------------------------------------------------

void reconDilateRowKernel_8u(const uint8_t* pMaskRow, uint8_t* pMarkerRow, int32_t width);
void reconErodeRowKernel_8u(const uint8_t* pMaskRow, uint8_t* pMarkerRow, int32_t width);
void reconDilateRowKernel_16u(const uint16_t* pMaskRow, uint16_t* pMarkerRow, int32_t width);
void reconErodeRowKernel_16u(const uint16_t* pMaskRow, uint16_t* pMarkerRow, int32_t width);
void reconDilateRowKernel_32f(const float* pMaskRow, float* pMarkerRow, int32_t width);
void reconErodeRowKernel_32f(const float* pMaskRow, float* pMarkerRow, int32_t width);
void reconDilateRowKernel_64f(const double* pMaskRow, double* pMarkerRow, int32_t width);
void reconErodeRowKernel_64f(const double* pMaskRow, double* pMarkerRow, int32_t width);

void reconDilateRowChangeKernel_8u(const uint8_t* pMaskRow, uint8_t* pMarkerRow, int32_t width, uint8_t* pRowFlag);
void reconErodeRowChangeKernel_8u(const uint8_t* pMaskRow, uint8_t* pMarkerRow, int32_t width, uint8_t* pRowFlag);
void reconDilateRowChangeKernel_16u(const uint16_t* pMaskRow, uint16_t* pMarkerRow, int32_t width,
                                    uint8_t* pRowFlag);
void reconErodeRowChangeKernel_16u(const uint16_t* pMaskRow, uint16_t* pMarkerRow, int32_t width,
                                   uint8_t* pRowFlag);
void reconDilateRowChangeKernel_32f(const float* pMaskRow, float* pMarkerRow, int32_t width, uint8_t* pRowFlag);
void reconErodeRowChangeKernel_32f(const float* pMaskRow, float* pMarkerRow, int32_t width, uint8_t* pRowFlag);
void reconDilateRowChangeKernel_64f(const double* pMaskRow, double* pMarkerRow, int32_t width, uint8_t* pRowFlag);
void reconErodeRowChangeKernel_64f(const double* pMaskRow, double* pMarkerRow, int32_t width, uint8_t* pRowFlag);

void reconDilateMergeRowKernel_8u(const uint8_t* pMergeRow, const uint8_t* pMaskRow, uint8_t* pMarkerRow,
                                  int32_t width, uint8_t* pRowFlag);
void reconErodeMergeRowKernel_8u(const uint8_t* pMergeRow, const uint8_t* pMaskRow, uint8_t* pMarkerRow,
                                 int32_t width, uint8_t* pRowFlag);
void reconDilateMergeRowKernel_16u(const uint16_t* pMergeRow, const uint16_t* pMaskRow, uint16_t* pMarkerRow,
                                   int32_t width, uint8_t* pRowFlag);
void reconErodeMergeRowKernel_16u(const uint16_t* pMergeRow, const uint16_t* pMaskRow, uint16_t* pMarkerRow,
                                  int32_t width, uint8_t* pRowFlag);
void reconDilateMergeRowKernel_32f(const float* pMergeRow, const float* pMaskRow, float* pMarkerRow, int32_t width,
                                   uint8_t* pRowFlag);
void reconErodeMergeRowKernel_32f(const float* pMergeRow, const float* pMaskRow, float* pMarkerRow, int32_t width,
                                  uint8_t* pRowFlag);
void reconDilateMergeRowKernel_64f(const double* pMergeRow, const double* pMaskRow, double* pMarkerRow,
                                   int32_t width, uint8_t* pRowFlag);
void reconErodeMergeRowKernel_64f(const double* pMergeRow, const double* pMaskRow, double* pMarkerRow,
                                  int32_t width, uint8_t* pRowFlag);

void reconDilateMergeRowRevKernel_8u(const uint8_t* pMergeRow, const uint8_t* pMaskRow, uint8_t* pMarkerRow,
                                     int32_t width, uint8_t* pRowFlag);
void reconErodeMergeRowRevKernel_8u(const uint8_t* pMergeRow, const uint8_t* pMaskRow, uint8_t* pMarkerRow,
                                    int32_t width, uint8_t* pRowFlag);
void reconDilateMergeRowRevKernel_16u(const uint16_t* pMergeRow, const uint16_t* pMaskRow, uint16_t* pMarkerRow,
                                      int32_t width, uint8_t* pRowFlag);
void reconErodeMergeRowRevKernel_16u(const uint16_t* pMergeRow, const uint16_t* pMaskRow, uint16_t* pMarkerRow,
                                     int32_t width, uint8_t* pRowFlag);

// ---- 64f running maximum and minimum rows ----------------------------------------------------
// (src, dst, len, window, anchor): dst[x] is the extreme of src[max(0, x - anchor) ..
// min(len - 1, x - anchor + window - 1)]. The 3-wide kernels take window 3 only, the generic ones
// any window of 2 or more.

void rowMax3Kernel_64f_C1(const double* pSrc, double* pDst, int32_t len, int32_t window, int32_t anchor);
void rowMin3Kernel_64f_C1(const double* pSrc, double* pDst, int32_t len, int32_t window, int32_t anchor);
void rowMaxKernel_64f_C1(const double* pSrc, double* pDst, int32_t len, int32_t window, int32_t anchor);
void rowMinKernel_64f_C1(const double* pSrc, double* pDst, int32_t len, int32_t window, int32_t anchor);

// ---- Scan routines -------------------------------------------------------------------------

// First scans: (pMask, maskStep, pMarker, markerStep, width, startRow, stopRow, firstRowAlone
// [, pRowBuffer for the chessboard routines]).
template <class T>
using ReconFirstScanL1 = void (*)(const T*, int32_t, T*, int32_t, int32_t, int32_t, int32_t, int32_t);
template <class T>
using ReconFirstScanInf = void (*)(const T*, int32_t, T*, int32_t, int32_t, int32_t, int32_t, int32_t, T*);
// Iterated passes: (pMask, maskStep, pMarker, markerStep, width, startRow, stopRow, sweepMode,
// pRowFlags, pMergeRow [, pRowBuffer]) -> number of changed rows.
template <class T>
using ReconPassL1 = int32_t (*)(const T*, int32_t, T*, int32_t, int32_t, int32_t, int32_t, int32_t, uint8_t*, T*);
template <class T>
using ReconPassInf = int32_t (*)(const T*, int32_t, T*, int32_t, int32_t, int32_t, int32_t, int32_t, uint8_t*, T*,
                                 T*);

#define OZK_RECON_FIRST_L1(name, T) \
    void name(const T* pMask, int32_t maskStep, T* pMarker, int32_t markerStep, int32_t width, int32_t startRow, \
              int32_t stopRow, int32_t firstRowAlone);
#define OZK_RECON_FIRST_INF(name, T) \
    void name(const T* pMask, int32_t maskStep, T* pMarker, int32_t markerStep, int32_t width, int32_t startRow, \
              int32_t stopRow, int32_t firstRowAlone, T* pRowBuffer);
#define OZK_RECON_PASS_L1(name, T) \
    int32_t name(const T* pMask, int32_t maskStep, T* pMarker, int32_t markerStep, int32_t width, int32_t startRow, \
                 int32_t stopRow, int32_t sweepMode, uint8_t* pRowFlags, T* pMergeRow);
#define OZK_RECON_PASS_INF(name, T) \
    int32_t name(const T* pMask, int32_t maskStep, T* pMarker, int32_t markerStep, int32_t width, int32_t startRow, \
                 int32_t stopRow, int32_t sweepMode, uint8_t* pRowFlags, T* pMergeRow, T* pRowBuffer);

OZK_RECON_FIRST_L1(reconDilateFirstForwardScan_L1_8u, uint8_t)
OZK_RECON_FIRST_INF(reconDilateFirstForwardScan_Inf_8u, uint8_t)
OZK_RECON_FIRST_L1(reconDilateFirstBackwardScan_L1_8u, uint8_t)
OZK_RECON_FIRST_INF(reconDilateFirstBackwardScan_Inf_8u, uint8_t)
OZK_RECON_PASS_L1(reconDilateForwardPass_L1_8u, uint8_t)
OZK_RECON_PASS_INF(reconDilateForwardPass_Inf_8u, uint8_t)
OZK_RECON_PASS_L1(reconDilateBackwardPass_L1_8u, uint8_t)
OZK_RECON_PASS_INF(reconDilateBackwardPass_Inf_8u, uint8_t)
OZK_RECON_FIRST_L1(reconErodeFirstForwardScan_L1_8u, uint8_t)
OZK_RECON_FIRST_INF(reconErodeFirstForwardScan_Inf_8u, uint8_t)
OZK_RECON_FIRST_L1(reconErodeFirstBackwardScan_L1_8u, uint8_t)
OZK_RECON_FIRST_INF(reconErodeFirstBackwardScan_Inf_8u, uint8_t)
OZK_RECON_PASS_L1(reconErodeForwardPass_L1_8u, uint8_t)
OZK_RECON_PASS_INF(reconErodeForwardPass_Inf_8u, uint8_t)
OZK_RECON_PASS_L1(reconErodeBackwardPass_L1_8u, uint8_t)
OZK_RECON_PASS_INF(reconErodeBackwardPass_Inf_8u, uint8_t)

OZK_RECON_FIRST_L1(reconDilateFirstForwardScan_L1_16u, uint16_t)
OZK_RECON_FIRST_INF(reconDilateFirstForwardScan_Inf_16u, uint16_t)
OZK_RECON_FIRST_L1(reconDilateFirstBackwardScan_L1_16u, uint16_t)
OZK_RECON_FIRST_INF(reconDilateFirstBackwardScan_Inf_16u, uint16_t)
OZK_RECON_PASS_L1(reconDilateForwardPass_L1_16u, uint16_t)
OZK_RECON_PASS_INF(reconDilateForwardPass_Inf_16u, uint16_t)
OZK_RECON_PASS_L1(reconDilateBackwardPass_L1_16u, uint16_t)
OZK_RECON_PASS_INF(reconDilateBackwardPass_Inf_16u, uint16_t)
OZK_RECON_FIRST_L1(reconErodeFirstForwardScan_L1_16u, uint16_t)
OZK_RECON_FIRST_INF(reconErodeFirstForwardScan_Inf_16u, uint16_t)
OZK_RECON_FIRST_L1(reconErodeFirstBackwardScan_L1_16u, uint16_t)
OZK_RECON_FIRST_INF(reconErodeFirstBackwardScan_Inf_16u, uint16_t)
OZK_RECON_PASS_L1(reconErodeForwardPass_L1_16u, uint16_t)
OZK_RECON_PASS_INF(reconErodeForwardPass_Inf_16u, uint16_t)
OZK_RECON_PASS_L1(reconErodeBackwardPass_L1_16u, uint16_t)
OZK_RECON_PASS_INF(reconErodeBackwardPass_Inf_16u, uint16_t)

OZK_RECON_FIRST_L1(reconDilateFirstForwardScan_L1_32f, float)
OZK_RECON_FIRST_INF(reconDilateFirstForwardScan_Inf_32f, float)
OZK_RECON_FIRST_L1(reconDilateFirstBackwardScan_L1_32f, float)
OZK_RECON_FIRST_INF(reconDilateFirstBackwardScan_Inf_32f, float)
OZK_RECON_PASS_L1(reconDilateForwardPass_L1_32f, float)
OZK_RECON_PASS_INF(reconDilateForwardPass_Inf_32f, float)
OZK_RECON_PASS_L1(reconDilateBackwardPass_L1_32f, float)
OZK_RECON_PASS_INF(reconDilateBackwardPass_Inf_32f, float)
OZK_RECON_FIRST_L1(reconErodeFirstForwardScan_L1_32f, float)
OZK_RECON_FIRST_INF(reconErodeFirstForwardScan_Inf_32f, float)
OZK_RECON_FIRST_L1(reconErodeFirstBackwardScan_L1_32f, float)
OZK_RECON_FIRST_INF(reconErodeFirstBackwardScan_Inf_32f, float)
OZK_RECON_PASS_L1(reconErodeForwardPass_L1_32f, float)
OZK_RECON_PASS_INF(reconErodeForwardPass_Inf_32f, float)
OZK_RECON_PASS_L1(reconErodeBackwardPass_L1_32f, float)
OZK_RECON_PASS_INF(reconErodeBackwardPass_Inf_32f, float)

OZK_RECON_FIRST_L1(reconDilateFirstForwardScan_L1_64f, double)
OZK_RECON_FIRST_INF(reconDilateFirstForwardScan_Inf_64f, double)
OZK_RECON_FIRST_L1(reconDilateFirstBackwardScan_L1_64f, double)
OZK_RECON_FIRST_INF(reconDilateFirstBackwardScan_Inf_64f, double)
OZK_RECON_PASS_L1(reconDilateForwardPass_L1_64f, double)
OZK_RECON_PASS_INF(reconDilateForwardPass_Inf_64f, double)
OZK_RECON_PASS_L1(reconDilateBackwardPass_L1_64f, double)
OZK_RECON_PASS_INF(reconDilateBackwardPass_Inf_64f, double)
OZK_RECON_FIRST_L1(reconErodeFirstForwardScan_L1_64f, double)
OZK_RECON_FIRST_INF(reconErodeFirstForwardScan_Inf_64f, double)
OZK_RECON_FIRST_L1(reconErodeFirstBackwardScan_L1_64f, double)
OZK_RECON_FIRST_INF(reconErodeFirstBackwardScan_Inf_64f, double)
OZK_RECON_PASS_L1(reconErodeForwardPass_L1_64f, double)
OZK_RECON_PASS_INF(reconErodeForwardPass_Inf_64f, double)
OZK_RECON_PASS_L1(reconErodeBackwardPass_L1_64f, double)
OZK_RECON_PASS_INF(reconErodeBackwardPass_Inf_64f, double)

#undef OZK_RECON_FIRST_L1
#undef OZK_RECON_FIRST_INF
#undef OZK_RECON_PASS_L1
#undef OZK_RECON_PASS_INF

// One block of the scan table: the eight slots of one operation and type, in slot order (city
// block, then chessboard, for each of the four kinds).
template <class T>
struct ReconScanBlock {
    ReconFirstScanL1<T> firstForwardL1;
    ReconFirstScanInf<T> firstForwardInf;
    ReconFirstScanL1<T> firstBackwardL1;
    ReconFirstScanInf<T> firstBackwardInf;
    ReconPassL1<T> forwardPassL1;
    ReconPassInf<T> forwardPassInf;
    ReconPassL1<T> backwardPassL1;
    ReconPassInf<T> backwardPassInf;
};

// The eight blocks in table order: dilation 16u, 32f, 64f, 8u, then erosion in the same order.
struct ReconScanTable {
    ReconScanBlock<uint16_t> dilate16u;
    ReconScanBlock<float> dilate32f;
    ReconScanBlock<double> dilate64f;
    ReconScanBlock<uint8_t> dilate8u;
    ReconScanBlock<uint16_t> erode16u;
    ReconScanBlock<float> erode32f;
    ReconScanBlock<double> erode64f;
    ReconScanBlock<uint8_t> erode8u;
};
extern const ReconScanTable reconScanTable;

}  // namespace ozk
