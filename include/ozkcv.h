/*
 * ozkCV: computer-vision primitives with a C interface.
 *
 * Every function works on images that the caller owns: a pointer to the first pixel of the region
 * of interest (ROI), the row step in bytes and the ROI size in pixels. Every function but
 * ozkcvGetLibVersion returns an OzkResult: 0 is success, a negative value is an error (nothing or
 * only part of the output was written), a positive value is a warning (the output is complete).
 *
 * The declarations are grouped by subsystem, in the order of the library's layers.
 */
#ifndef OZKCV_H
#define OZKCV_H

#include <stdint.h>

#ifdef __cplusplus
#define OZK_EXTERN_C extern "C"
#else
#define OZK_EXTERN_C extern
#endif

#if defined(OZKCV_BUILD)
#define OZKAPI OZK_EXTERN_C __attribute__((visibility("default")))
#else
#define OZKAPI OZK_EXTERN_C
#endif

/* ============================================================================================== */
/* Library frame: records, result codes and shared codes                                          */
/* ============================================================================================== */

/* A result code: 0 success, negative error, positive warning. */
typedef int32_t OzkResult;
enum {
    ozkResultNoError              = 0,
    ozkResultBadLength            = -2,
    ozkResultBadArgument          = -5,
    ozkResultBadSize              = -6,
    ozkResultEmptyRange           = -7,
    ozkResultNullPointer          = -8,
    ozkResultNoMemory             = -9,
    ozkResultOutOfRange           = -11,
    ozkResultBadDataType          = -12,
    ozkResultBadStep              = -14,
    ozkResultBadStateKind         = -17,
    ozkResultBadThreshold         = -18,
    ozkResultBadMaskSize          = -33,
    ozkResultBadAnchor            = -34,
    ozkResultBadChannelCount      = -47,
    ozkResultBadChannelOfInterest = -52,
    ozkResultBadNumChannels       = -53,
    ozkResultBadMetric            = -56,
    ozkResultStepNotMultiple      = -108,
    ozkResultBadBorder            = -225,
    ozkResultUnsupportedNorm      = -229,
    ozkResultBadFilterKind        = -230,
    ozkResultInPlaceNotSupported  = -9997,
    ozkResultUnsupportedMode      = -9999,
    ozkResultNegativeSqrtArgument = 3,
    ozkResultDivisionByZero       = 6,
    ozkResultSizeOverflow         = 12,
    ozkResultTooManyResults       = 33,
    ozkResultAsymmetricKernel     = 38,
    ozkResultRoiTrimmed           = 48
};

/* Width and height of an ROI, image, mask, window or kernel area. */
typedef struct OzkRoiSize {
    int32_t width;
    int32_t height;
} OzkRoiSize;

/* A pixel position: column x, row y. */
typedef struct OzkPixelPos {
    int32_t x;
    int32_t y;
} OzkPixelPos;

/* A sub-pixel position. */
typedef struct OzkSubpixelPos {
    float x;
    float y;
} OzkSubpixelPos;

/* A rectangle: top-left corner and size. */
typedef struct OzkBox {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
} OzkBox;

/* The library's version record (constant; never changed or freed by the caller). */
typedef struct OzkVersionInfo {
    int32_t majorVersion;
    int32_t minorVersion;
    int32_t updateNumber;
    int32_t buildNumber;
    char targetCode[4];      /* processor target, NUL-filled */
    const char* libraryName; /* "ozkCV AVX (q4)" */
    const char* versionText; /* "major.minor.update (rbuild)" */
    const char* buildDate;   /* "Mmm dd yyyy" */
} OzkVersionInfo;

/* Border rule (low four bits) and flags for sides read from the memory around the ROI. */
typedef int32_t OzkBorderMode;
enum {
    ozkEdgeConstant        = 0,
    ozkEdgeReplicate       = 1,
    ozkEdgeWrap            = 2,
    ozkEdgeReflect         = 3, /* mirror without repeating the edge pixel */
    ozkEdgeReflectWithEdge = 4, /* mirror repeating the edge pixel */
    ozkEdgeFromMemory      = 6, /* every side read from memory */
    ozkEdgeMemAbove        = 0x10,
    ozkEdgeMemBelow        = 0x20,
    ozkEdgeMemLeft         = 0x40,
    ozkEdgeMemRight        = 0x80
};

/* Size of a fixed square mask. */
typedef int32_t OzkFixedMask;
enum { ozkFixedMask3x3 = 33, ozkFixedMask5x5 = 55 };

/* Neighbourhood and distance metric. */
typedef int32_t OzkMetric;
enum { ozkMetricChessboard = 0, ozkMetricCityBlock = 1, ozkMetricEuclid = 2, ozkMetricEikonal = 3 };

/* Gradient magnitude rule. */
typedef int32_t OzkMagnitudeRule;
enum { ozkMagnitudeAbsSum = 2, ozkMagnitudeEuclid = 4 };

/* Derivative filter of the edge and corner functions. */
typedef int32_t OzkDerivFilter;
enum { ozkDerivFilterSobel = 2, ozkDerivFilterScharr = 5, ozkDerivFilterCentral = 8 };

/* Derivative kernel of the eigenvalue functions. */
typedef int32_t OzkDerivKind;
enum { ozkDerivSobel = 0, ozkDerivScharr = 1 };

/* Element type of size queries and state objects. */
typedef int32_t OzkElemType;
enum {
    ozkElem1u  = 0,
    ozkElem8u  = 1,
    ozkElem8s  = 3,
    ozkElem16u = 5,
    ozkElem16s = 7,
    ozkElem32f = 13,
    ozkElem64f = 19
};

/* ---- Version ---------------------------------------------------------------------------------- */

/* The library's constant version record; the same pointer on every call. */
OZKAPI const OzkVersionInfo* ozkcvGetLibVersion(void);

/* ---- Release of state objects ----------------------------------------------------------------- */
/* One release serves the morphology, inpainting, pyramid and pyramid-layer states. */

OZKAPI OzkResult ozkiMorphologyFree(void* pState);
OZKAPI OzkResult ozkiInpaintFree_8u_C1R(void* pState);
OZKAPI OzkResult ozkiInpaintFree_8u_C3R(void* pState);
OZKAPI OzkResult ozkiPyramidFree(void* pState);
OZKAPI OzkResult ozkiPyramidLayerDownFree_8u_C1R(void* pState);
OZKAPI OzkResult ozkiPyramidLayerDownFree_8u_C3R(void* pState);
OZKAPI OzkResult ozkiPyramidLayerDownFree_16u_C1R(void* pState);
OZKAPI OzkResult ozkiPyramidLayerDownFree_16u_C3R(void* pState);
OZKAPI OzkResult ozkiPyramidLayerDownFree_32f_C1R(void* pState);
OZKAPI OzkResult ozkiPyramidLayerDownFree_32f_C3R(void* pState);
OZKAPI OzkResult ozkiPyramidLayerUpFree_8u_C1R(void* pState);
OZKAPI OzkResult ozkiPyramidLayerUpFree_8u_C3R(void* pState);
OZKAPI OzkResult ozkiPyramidLayerUpFree_16u_C1R(void* pState);
OZKAPI OzkResult ozkiPyramidLayerUpFree_16u_C3R(void* pState);
OZKAPI OzkResult ozkiPyramidLayerUpFree_32f_C1R(void* pState);
OZKAPI OzkResult ozkiPyramidLayerUpFree_32f_C3R(void* pState);

/* ============================================================================================== */
/* Pixel arithmetic and statistics                                                                */
/* ============================================================================================== */

/* ---- Accumulation into 32f images ------------------------------------------------------------- */

/* ---- Absolute differences --------------------------------------------------------------------- */

/* ---- Masked means ----------------------------------------------------------------------------- */

/* ---- Means and standard deviations ------------------------------------------------------------ */

/* ---- Norms ------------------------------------------------------------------------------------ */

/* ---- Difference norms ------------------------------------------------------------------------- */

/* ---- Relative norms --------------------------------------------------------------------------- */

/* ---- Minimum and maximum with positions ------------------------------------------------------- */

/* ============================================================================================== */
/* Row filter pipeline                                                                            */
/* ============================================================================================== */

/* An OzkRowPointerArray is an array of row pointers without a step: entry y points to the first
   element of row y, and rows may lie anywhere. Functions that write rows take it as T** (one entry
   per ROI row); functions that read rows take it as const T* const* (entries y .. y + k - 1 for
   output row y of a k-row kernel). */

/* ============================================================================================== */
/* Column filter pipeline and Gaussian filters                                                    */
/* ============================================================================================== */

/* ---- Column filter pipeline ------------------------------------------------------------------- */

/* ---- Gaussian filters ------------------------------------------------------------------------- */

/* ---- Sobel kernel generation ------------------------------------------------------------------ */

/* ============================================================================================== */
/* Fixed-kernel border filters                                                                    */
/* ============================================================================================== */

/* ---- Buffer sizes ----------------------------------------------------------------------------- */

/* ---- Scharr filters --------------------------------------------------------------------------- */

/* ---- Sobel filters ---------------------------------------------------------------------------- */

/* ---- Laplacian filters ------------------------------------------------------------------------ */

/* ---- Low-pass filters ------------------------------------------------------------------------- */

/* ============================================================================================== */
/* Rectangular minimum and maximum filters                                                        */
/* ============================================================================================== */

/* Each pixel becomes the maximum (minimum) of the source pixels in a maskSize window placed with
   its anchor on the pixel; pixels outside the ROI repeat the nearest edge pixel. pBuffer holds at
   least the bytes of the matching ...GetBufferSize query for the ROI width and mask; the source
   and destination must not be the same image. */
OZKAPI OzkResult ozkiFilterMaxBorderReplicate_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                 int32_t dstStep, OzkRoiSize roiSize, OzkRoiSize maskSize,
                                                 OzkPixelPos anchor, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterMaxBorderReplicate_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                 int32_t dstStep, OzkRoiSize roiSize, OzkRoiSize maskSize,
                                                 OzkPixelPos anchor, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterMaxBorderReplicate_8u_C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                 int32_t dstStep, OzkRoiSize roiSize, OzkRoiSize maskSize,
                                                 OzkPixelPos anchor, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterMaxBorderReplicate_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst,
                                                 int32_t dstStep, OzkRoiSize roiSize, OzkRoiSize maskSize,
                                                 OzkPixelPos anchor, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterMaxBorderReplicate_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst,
                                                 int32_t dstStep, OzkRoiSize roiSize, OzkRoiSize maskSize,
                                                 OzkPixelPos anchor, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterMaxBorderReplicate_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst,
                                                 int32_t dstStep, OzkRoiSize roiSize, OzkRoiSize maskSize,
                                                 OzkPixelPos anchor, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterMinBorderReplicate_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                 int32_t dstStep, OzkRoiSize roiSize, OzkRoiSize maskSize,
                                                 OzkPixelPos anchor, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterMinBorderReplicate_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                 int32_t dstStep, OzkRoiSize roiSize, OzkRoiSize maskSize,
                                                 OzkPixelPos anchor, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterMinBorderReplicate_8u_C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                 int32_t dstStep, OzkRoiSize roiSize, OzkRoiSize maskSize,
                                                 OzkPixelPos anchor, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterMinBorderReplicate_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst,
                                                 int32_t dstStep, OzkRoiSize roiSize, OzkRoiSize maskSize,
                                                 OzkPixelPos anchor, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterMinBorderReplicate_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst,
                                                 int32_t dstStep, OzkRoiSize roiSize, OzkRoiSize maskSize,
                                                 OzkPixelPos anchor, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterMinBorderReplicate_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst,
                                                 int32_t dstStep, OzkRoiSize roiSize, OzkRoiSize maskSize,
                                                 OzkPixelPos anchor, uint8_t* pBuffer);

/* Work-buffer sizes in bytes; they depend on the ROI width and the mask height only. */
OZKAPI OzkResult ozkiFilterMaxGetBufferSize_8u_C1R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterMaxGetBufferSize_8u_C3R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterMaxGetBufferSize_8u_C4R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterMaxGetBufferSize_32f_C1R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterMaxGetBufferSize_32f_C3R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterMaxGetBufferSize_32f_C4R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterMinGetBufferSize_8u_C1R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterMinGetBufferSize_8u_C3R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterMinGetBufferSize_8u_C4R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterMinGetBufferSize_32f_C1R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterMinGetBufferSize_32f_C3R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterMinGetBufferSize_32f_C4R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pBufferSize);

/* ============================================================================================== */
/* Flat morphology                                                                                */
/* ============================================================================================== */

/* ============================================================================================== */
/* Advanced morphology and reconstruction                                                         */
/* ============================================================================================== */

/* ============================================================================================== */
/* Corner measures and gradient filters                                                           */
/* ============================================================================================== */

/* ============================================================================================== */
/* Edges, keypoints, peaks and lines                                                              */
/* ============================================================================================== */

/* ============================================================================================== */
/* Image pyramids                                                                                 */
/* ============================================================================================== */

/* ============================================================================================== */
/* Motion analysis, tracking and camera geometry                                                  */
/* ============================================================================================== */

/* ============================================================================================== */
/* Integral images and Haar object detection                                                      */
/* ============================================================================================== */

/* ============================================================================================== */
/* Segmentation                                                                                   */
/* ============================================================================================== */

/* ============================================================================================== */
/* Distance transforms and inpainting                                                             */
/* ============================================================================================== */

#endif /* OZKCV_H */
