/*
 * ozkCV: computer-vision primitives with a C interface.
 *
 * Every function works on images that the caller owns: a pointer to the first pixel of the region
 * of interest (ROI), the row step in bytes and the ROI size in pixels. Every function but
 * ozkcvGetLibVersion returns an OzkResult: 0 is success, a negative value is an error (nothing or
 * only part of the output was written), a positive value is a warning (the output is complete).
 *
 * The declarations are grouped by subsystem, in the order of the library's layers.
 *
 * Reading a name: ozki<Operation>[_<Variant>]_<types>_<channels and letters>, for example
 * ozkiFilterSobelHorizSecondBorder_8u16s_C1R. ozkib names a function on arrays of len elements
 * (ozkibFastArctan_32f), ozkcv the library's own information.
 *   Types: 1u (packed bits), 8u, 8s, 16u, 16s, 32s, 32f, 64f (u unsigned, s signed integer,
 *     f float, by bits). One type serves source and destination; two name the source, then the
 *     destination (8u16s: 8u in, 16s out; 16s8u: 16s in, 8u out) or, for the Haar classifiers, the
 *     second input (32s32f: 32s sums, 32f norms); three add a second output (8u32f64f: 8u in, 32f
 *     sums, 64f sums of squares).
 *   Channels: C1 one, C3 three and C4 four interleaved channels; C3C three channels of which the
 *     channel of interest (coi, 1 to 3) is used; C3C1 a three-channel source, a one-channel result.
 *   Letters after the channels: R the function works on a region of interest (pointer, step and
 *     size); I in place (one of the images is both read and written); M masked (only pixels whose
 *     8u mask byte is non-zero count); Sfs an integer scaleFactor argument (results scaled by
 *     2^-scaleFactor; each comment says how).
 *   In the operation: Border, the pixels outside the ROI are made by a border rule (an
 *     OzkBorderMode argument or the one in the function's prepared state); BorderReplicate, by
 *     replicating the edge pixels only. Other functions say in their comment what they read around
 *     the ROI (ozkiHarrisCorner_* and ozkiLineSuppression_8u_C1R take a rule without the word).
 *     Init builds a state in caller memory, InitAlloc allocates it (released by the matching Free).
 *   Variants: 4Con and 8Con connectivity, Grad and Range fill rules, L1, L2 and Inf norms, 3x3 and
 *     5x5 masks, Gauss5x5 the kernel, PSF2x2 and PSF3x3 the point-spread size, Low 16-bit sums that
 *     wrap, Region a Hough transform over a range of lines.
 *
 * Size queries: every function that takes a work buffer (pBuffer or pBuf) has a query for its size.
 * Its name is the function's stem (up to the first underscore), or that stem without a trailing
 * Border, BorderReplicate or Init, followed by GetBufferSize, GetSize or GetBufSize, with the
 * function's suffix, a shorter one (ozkiHoughLineGetSize_8u_C1R serves ozkiHoughLine_8u32f_C1R,
 * ozkiLabelMarkersGetBufferSize_8u_C1R ozkiLabelMarkers_8u_C1IR, ozkiFloodFillGetSize_Grad the
 * gradient fills) or none (a size that does not depend on the type, or one that takes the type and
 * channel count as arguments): ozkiCannyBorder_8u_C1R has ozkiCannyBorderGetSize,
 * ozkiFilterLaplacianBorder_8u16s_C1R has ozkiFilterLaplacianGetBufferSize_8u16s_C1R,
 * ozkiPyrDown_Gauss5x5_8u_C1R has ozkiPyrDownGetBufSize_Gauss5x5. Where a stem has both, GetSize
 * sizes a prepared state and GetBufferSize the work buffer (ozkiFastNGetSize,
 * ozkiFastNGetBufferSize). The exceptions take the query of the state or model they work with:
 *   ozkiDilateBorder_*, ozkiErodeBorder_*: ozkiMorphologyBorderGetSize_*;
 *   ozkiMorphOpenBorder_*, ozkiMorphCloseBorder_*, ozkiMorphTophatBorder_*,
 *     ozkiMorphBlackhatBorder_*, ozkiMorphGradientBorder_*: ozkiMorphAdvGetSize_*;
 *   ozkiMorphReconstructDilate_*, ozkiMorphReconstructErode_*: ozkiMorphReconstructGetBufferSize
 *     (_8u_C1 and the others, or the form with type and channel arguments);
 *   ozkiFGMMForeground_8u_C3R, ozkiFGMMBackground_8u_C3R: ozkiFGMMGetBufferSize_8u_C3R;
 *   ozkiUndistortRadial_*, ozkiCreateMapCameraUndistort_32f_C1R: ozkiUndistortGetSize.
 * The results and their codes are listed in docs/result-codes.md.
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
/* The accumulator is a one-channel 32f image updated in place; masked members rewrite every
 * element, using a factor of 1.0 (AddWeighted: alpha) where the mask byte is non-zero and +0.0
 * where it is zero. AddWeighted computes a + alpha * (s - a). */
OZKAPI OzkResult ozkiAdd_8u32f_C1IR(const uint8_t* pSrc, int32_t srcStep, float* pSrcDst,
                                    int32_t srcDstStep, OzkRoiSize roiSize);
OZKAPI OzkResult ozkiAdd_8u32f_C1IMR(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                     int32_t maskStep, float* pSrcDst, int32_t srcDstStep,
                                     OzkRoiSize roiSize);
OZKAPI OzkResult ozkiAdd_8s32f_C1IR(const int8_t* pSrc, int32_t srcStep, float* pSrcDst,
                                    int32_t srcDstStep, OzkRoiSize roiSize);
OZKAPI OzkResult ozkiAdd_8s32f_C1IMR(const int8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                     int32_t maskStep, float* pSrcDst, int32_t srcDstStep,
                                     OzkRoiSize roiSize);
OZKAPI OzkResult ozkiAdd_16u32f_C1IR(const uint16_t* pSrc, int32_t srcStep, float* pSrcDst,
                                     int32_t srcDstStep, OzkRoiSize roiSize);
OZKAPI OzkResult ozkiAdd_16u32f_C1IMR(const uint16_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                      int32_t maskStep, float* pSrcDst, int32_t srcDstStep,
                                      OzkRoiSize roiSize);
OZKAPI OzkResult ozkiAdd_32f_C1IMR(const float* pSrc, int32_t srcStep, const uint8_t* pMask,
                                   int32_t maskStep, float* pSrcDst, int32_t srcDstStep,
                                   OzkRoiSize roiSize);
OZKAPI OzkResult ozkiAddSquare_8u32f_C1IR(const uint8_t* pSrc, int32_t srcStep, float* pSrcDst,
                                          int32_t srcDstStep, OzkRoiSize roiSize);
OZKAPI OzkResult ozkiAddSquare_8u32f_C1IMR(const uint8_t* pSrc, int32_t srcStep,
                                           const uint8_t* pMask, int32_t maskStep, float* pSrcDst,
                                           int32_t srcDstStep, OzkRoiSize roiSize);
OZKAPI OzkResult ozkiAddSquare_8s32f_C1IR(const int8_t* pSrc, int32_t srcStep, float* pSrcDst,
                                          int32_t srcDstStep, OzkRoiSize roiSize);
OZKAPI OzkResult ozkiAddSquare_8s32f_C1IMR(const int8_t* pSrc, int32_t srcStep,
                                           const uint8_t* pMask, int32_t maskStep, float* pSrcDst,
                                           int32_t srcDstStep, OzkRoiSize roiSize);
OZKAPI OzkResult ozkiAddSquare_16u32f_C1IR(const uint16_t* pSrc, int32_t srcStep, float* pSrcDst,
                                           int32_t srcDstStep, OzkRoiSize roiSize);
OZKAPI OzkResult ozkiAddSquare_16u32f_C1IMR(const uint16_t* pSrc, int32_t srcStep,
                                            const uint8_t* pMask, int32_t maskStep, float* pSrcDst,
                                            int32_t srcDstStep, OzkRoiSize roiSize);
OZKAPI OzkResult ozkiAddSquare_32f_C1IR(const float* pSrc, int32_t srcStep, float* pSrcDst,
                                        int32_t srcDstStep, OzkRoiSize roiSize);
OZKAPI OzkResult ozkiAddSquare_32f_C1IMR(const float* pSrc, int32_t srcStep, const uint8_t* pMask,
                                         int32_t maskStep, float* pSrcDst, int32_t srcDstStep,
                                         OzkRoiSize roiSize);
OZKAPI OzkResult ozkiAddProduct_8u32f_C1IR(const uint8_t* pSrc1, int32_t src1Step,
                                           const uint8_t* pSrc2, int32_t src2Step, float* pSrcDst,
                                           int32_t srcDstStep, OzkRoiSize roiSize);
OZKAPI OzkResult ozkiAddProduct_8u32f_C1IMR(const uint8_t* pSrc1, int32_t src1Step,
                                            const uint8_t* pSrc2, int32_t src2Step,
                                            const uint8_t* pMask, int32_t maskStep, float* pSrcDst,
                                            int32_t srcDstStep, OzkRoiSize roiSize);
OZKAPI OzkResult ozkiAddProduct_8s32f_C1IR(const int8_t* pSrc1, int32_t src1Step,
                                           const int8_t* pSrc2, int32_t src2Step, float* pSrcDst,
                                           int32_t srcDstStep, OzkRoiSize roiSize);
OZKAPI OzkResult ozkiAddProduct_8s32f_C1IMR(const int8_t* pSrc1, int32_t src1Step,
                                            const int8_t* pSrc2, int32_t src2Step,
                                            const uint8_t* pMask, int32_t maskStep, float* pSrcDst,
                                            int32_t srcDstStep, OzkRoiSize roiSize);
OZKAPI OzkResult ozkiAddProduct_16u32f_C1IR(const uint16_t* pSrc1, int32_t src1Step,
                                            const uint16_t* pSrc2, int32_t src2Step, float* pSrcDst,
                                            int32_t srcDstStep, OzkRoiSize roiSize);
OZKAPI OzkResult ozkiAddProduct_16u32f_C1IMR(const uint16_t* pSrc1, int32_t src1Step,
                                             const uint16_t* pSrc2, int32_t src2Step,
                                             const uint8_t* pMask, int32_t maskStep, float* pSrcDst,
                                             int32_t srcDstStep, OzkRoiSize roiSize);
OZKAPI OzkResult ozkiAddProduct_32f_C1IR(const float* pSrc1, int32_t src1Step, const float* pSrc2,
                                         int32_t src2Step, float* pSrcDst, int32_t srcDstStep,
                                         OzkRoiSize roiSize);
OZKAPI OzkResult ozkiAddProduct_32f_C1IMR(const float* pSrc1, int32_t src1Step, const float* pSrc2,
                                          int32_t src2Step, const uint8_t* pMask, int32_t maskStep,
                                          float* pSrcDst, int32_t srcDstStep, OzkRoiSize roiSize);
OZKAPI OzkResult ozkiAddWeighted_8u32f_C1IR(const uint8_t* pSrc, int32_t srcStep, float* pSrcDst,
                                            int32_t srcDstStep, OzkRoiSize roiSize, float alpha);
OZKAPI OzkResult ozkiAddWeighted_8u32f_C1IMR(const uint8_t* pSrc, int32_t srcStep,
                                             const uint8_t* pMask, int32_t maskStep, float* pSrcDst,
                                             int32_t srcDstStep, OzkRoiSize roiSize, float alpha);
OZKAPI OzkResult ozkiAddWeighted_8s32f_C1IR(const int8_t* pSrc, int32_t srcStep, float* pSrcDst,
                                            int32_t srcDstStep, OzkRoiSize roiSize, float alpha);
OZKAPI OzkResult ozkiAddWeighted_8s32f_C1IMR(const int8_t* pSrc, int32_t srcStep,
                                             const uint8_t* pMask, int32_t maskStep, float* pSrcDst,
                                             int32_t srcDstStep, OzkRoiSize roiSize, float alpha);
OZKAPI OzkResult ozkiAddWeighted_16u32f_C1IR(const uint16_t* pSrc, int32_t srcStep, float* pSrcDst,
                                             int32_t srcDstStep, OzkRoiSize roiSize, float alpha);
OZKAPI OzkResult ozkiAddWeighted_16u32f_C1IMR(const uint16_t* pSrc, int32_t srcStep,
                                              const uint8_t* pMask, int32_t maskStep,
                                              float* pSrcDst, int32_t srcDstStep,
                                              OzkRoiSize roiSize, float alpha);
OZKAPI OzkResult ozkiAddWeighted_32f_C1IR(const float* pSrc, int32_t srcStep, float* pSrcDst,
                                          int32_t srcDstStep, OzkRoiSize roiSize, float alpha);
OZKAPI OzkResult ozkiAddWeighted_32f_C1IMR(const float* pSrc, int32_t srcStep, const uint8_t* pMask,
                                           int32_t maskStep, float* pSrcDst, int32_t srcDstStep,
                                           OzkRoiSize roiSize, float alpha);
/* pDst = pSrc2 + alpha * (pSrc1 - pSrc2); neither source is written. */
OZKAPI OzkResult ozkiAddWeighted_32f_C1R(const float* pSrc1, int32_t src1Step, const float* pSrc2,
                                         int32_t src2Step, float* pDst, int32_t dstStep,
                                         OzkRoiSize roiSize, float alpha);


/* ---- Absolute differences --------------------------------------------------------------------- */
/* |a - b| per element; the 32f result is the difference with its sign bit cleared. The integer
 * constant of AbsDiffC is clamped to the element type's range first. */
OZKAPI OzkResult ozkiAbsDiff_8u_C1R(const uint8_t* pSrc1, int32_t src1Step, const uint8_t* pSrc2,
                                    int32_t src2Step, uint8_t* pDst, int32_t dstStep,
                                    OzkRoiSize roiSize);
OZKAPI OzkResult ozkiAbsDiff_8u_C3R(const uint8_t* pSrc1, int32_t src1Step, const uint8_t* pSrc2,
                                    int32_t src2Step, uint8_t* pDst, int32_t dstStep,
                                    OzkRoiSize roiSize);
OZKAPI OzkResult ozkiAbsDiff_16u_C1R(const uint16_t* pSrc1, int32_t src1Step, const uint16_t* pSrc2,
                                     int32_t src2Step, uint16_t* pDst, int32_t dstStep,
                                     OzkRoiSize roiSize);
OZKAPI OzkResult ozkiAbsDiff_32f_C1R(const float* pSrc1, int32_t src1Step, const float* pSrc2,
                                     int32_t src2Step, float* pDst, int32_t dstStep,
                                     OzkRoiSize roiSize);
OZKAPI OzkResult ozkiAbsDiffC_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                     int32_t dstStep, OzkRoiSize roiSize, int32_t value);
OZKAPI OzkResult ozkiAbsDiffC_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                      int32_t dstStep, OzkRoiSize roiSize, int32_t value);
OZKAPI OzkResult ozkiAbsDiffC_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst,
                                      int32_t dstStep, OzkRoiSize roiSize, float value);


/* ---- Masked means ----------------------------------------------------------------------------- */

/* Mean of the pixels whose mask byte is non-zero (C3CM: of channel coi - 1, coi 1..3, of those
   pixels); 0.0 when the mask selects nothing. */
OZKAPI OzkResult ozkiMean_8u_C1MR(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep,
                                 OzkRoiSize roiSize, double* pMean);
OZKAPI OzkResult ozkiMean_8s_C1MR(const int8_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep,
                                 OzkRoiSize roiSize, double* pMean);
OZKAPI OzkResult ozkiMean_16u_C1MR(const uint16_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep,
                                 OzkRoiSize roiSize, double* pMean);
OZKAPI OzkResult ozkiMean_32f_C1MR(const float* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep,
                                 OzkRoiSize roiSize, double* pMean);
OZKAPI OzkResult ozkiMean_8u_C3CMR(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep,
                                  OzkRoiSize roiSize, int32_t coi, double* pMean);
OZKAPI OzkResult ozkiMean_8s_C3CMR(const int8_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep,
                                  OzkRoiSize roiSize, int32_t coi, double* pMean);
OZKAPI OzkResult ozkiMean_16u_C3CMR(const uint16_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep,
                                  OzkRoiSize roiSize, int32_t coi, double* pMean);
OZKAPI OzkResult ozkiMean_32f_C3CMR(const float* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep,
                                  OzkRoiSize roiSize, int32_t coi, double* pMean);

/* ---- Means and standard deviations ------------------------------------------------------------ */

/* Mean and population standard deviation of the ROI (C1R), of the pixels a mask selects (C1MR),
   of channel coi - 1 (C3CR) or of that channel of the selected pixels (C3CMR). Either result
   pointer may be null; both are 0.0 when the mask selects nothing. */
OZKAPI OzkResult ozkiMean_StdDev_8u_C1R(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize, double* pMean,
                                        double* pStdDev);
OZKAPI OzkResult ozkiMean_StdDev_8u_C1MR(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                         int32_t maskStep, OzkRoiSize roiSize, double* pMean, double* pStdDev);
OZKAPI OzkResult ozkiMean_StdDev_8u_C3CR(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize, int32_t coi,
                                         double* pMean, double* pStdDev);
OZKAPI OzkResult ozkiMean_StdDev_8u_C3CMR(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                          int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pMean,
                                          double* pStdDev);
OZKAPI OzkResult ozkiMean_StdDev_8s_C1R(const int8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize, double* pMean,
                                        double* pStdDev);
OZKAPI OzkResult ozkiMean_StdDev_8s_C1MR(const int8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                         int32_t maskStep, OzkRoiSize roiSize, double* pMean, double* pStdDev);
OZKAPI OzkResult ozkiMean_StdDev_8s_C3CR(const int8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize, int32_t coi,
                                         double* pMean, double* pStdDev);
OZKAPI OzkResult ozkiMean_StdDev_8s_C3CMR(const int8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                          int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pMean,
                                          double* pStdDev);
OZKAPI OzkResult ozkiMean_StdDev_16u_C1R(const uint16_t* pSrc, int32_t srcStep, OzkRoiSize roiSize, double* pMean,
                                        double* pStdDev);
OZKAPI OzkResult ozkiMean_StdDev_16u_C1MR(const uint16_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                         int32_t maskStep, OzkRoiSize roiSize, double* pMean, double* pStdDev);
OZKAPI OzkResult ozkiMean_StdDev_16u_C3CR(const uint16_t* pSrc, int32_t srcStep, OzkRoiSize roiSize, int32_t coi,
                                         double* pMean, double* pStdDev);
OZKAPI OzkResult ozkiMean_StdDev_16u_C3CMR(const uint16_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                          int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pMean,
                                          double* pStdDev);
OZKAPI OzkResult ozkiMean_StdDev_32f_C1R(const float* pSrc, int32_t srcStep, OzkRoiSize roiSize, double* pMean,
                                        double* pStdDev);
OZKAPI OzkResult ozkiMean_StdDev_32f_C1MR(const float* pSrc, int32_t srcStep, const uint8_t* pMask,
                                         int32_t maskStep, OzkRoiSize roiSize, double* pMean, double* pStdDev);
OZKAPI OzkResult ozkiMean_StdDev_32f_C3CR(const float* pSrc, int32_t srcStep, OzkRoiSize roiSize, int32_t coi,
                                         double* pMean, double* pStdDev);
OZKAPI OzkResult ozkiMean_StdDev_32f_C3CMR(const float* pSrc, int32_t srcStep, const uint8_t* pMask,
                                          int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pMean,
                                          double* pStdDev);

/* ---- Norms ------------------------------------------------------------------------------------ */

/* Infinity, L1 or L2 norm of the pixels a mask selects; C3CMR: channel coi - 1 only. */
OZKAPI OzkResult ozkiNorm_Inf_8u_C1MR(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNorm_Inf_8u_C3CMR(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNorm_Inf_8s_C1MR(const int8_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNorm_Inf_8s_C3CMR(const int8_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNorm_Inf_16u_C1MR(const uint16_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNorm_Inf_16u_C3CMR(const uint16_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNorm_Inf_32f_C1MR(const float* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNorm_Inf_32f_C3CMR(const float* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNorm_L1_8u_C1MR(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNorm_L1_8u_C3CMR(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNorm_L1_8s_C1MR(const int8_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNorm_L1_8s_C3CMR(const int8_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNorm_L1_16u_C1MR(const uint16_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNorm_L1_16u_C3CMR(const uint16_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNorm_L1_32f_C1MR(const float* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNorm_L1_32f_C3CMR(const float* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNorm_L2_8u_C1MR(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNorm_L2_8u_C3CMR(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNorm_L2_8s_C1MR(const int8_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNorm_L2_8s_C3CMR(const int8_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNorm_L2_16u_C1MR(const uint16_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNorm_L2_16u_C3CMR(const uint16_t* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNorm_L2_32f_C1MR(const float* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNorm_L2_32f_C3CMR(const float* pSrc, int32_t srcStep, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);

/* ---- Difference norms ------------------------------------------------------------------------- */

/* The same norms of the difference src1 - src2. */
OZKAPI OzkResult ozkiNormDiff_Inf_8u_C1MR(const uint8_t* pSrc1, int32_t src1Step, const uint8_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNormDiff_Inf_8u_C3CMR(const uint8_t* pSrc1, int32_t src1Step, const uint8_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNormDiff_Inf_8s_C1MR(const int8_t* pSrc1, int32_t src1Step, const int8_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNormDiff_Inf_8s_C3CMR(const int8_t* pSrc1, int32_t src1Step, const int8_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNormDiff_Inf_16u_C1MR(const uint16_t* pSrc1, int32_t src1Step, const uint16_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNormDiff_Inf_16u_C3CMR(const uint16_t* pSrc1, int32_t src1Step, const uint16_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNormDiff_Inf_32f_C1MR(const float* pSrc1, int32_t src1Step, const float* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNormDiff_Inf_32f_C3CMR(const float* pSrc1, int32_t src1Step, const float* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNormDiff_L1_8u_C1MR(const uint8_t* pSrc1, int32_t src1Step, const uint8_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNormDiff_L1_8u_C3CMR(const uint8_t* pSrc1, int32_t src1Step, const uint8_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNormDiff_L1_8s_C1MR(const int8_t* pSrc1, int32_t src1Step, const int8_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNormDiff_L1_8s_C3CMR(const int8_t* pSrc1, int32_t src1Step, const int8_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNormDiff_L1_16u_C1MR(const uint16_t* pSrc1, int32_t src1Step, const uint16_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNormDiff_L1_16u_C3CMR(const uint16_t* pSrc1, int32_t src1Step, const uint16_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNormDiff_L1_32f_C1MR(const float* pSrc1, int32_t src1Step, const float* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNormDiff_L1_32f_C3CMR(const float* pSrc1, int32_t src1Step, const float* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNormDiff_L2_8u_C1MR(const uint8_t* pSrc1, int32_t src1Step, const uint8_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNormDiff_L2_8u_C3CMR(const uint8_t* pSrc1, int32_t src1Step, const uint8_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNormDiff_L2_8s_C1MR(const int8_t* pSrc1, int32_t src1Step, const int8_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNormDiff_L2_8s_C3CMR(const int8_t* pSrc1, int32_t src1Step, const int8_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNormDiff_L2_16u_C1MR(const uint16_t* pSrc1, int32_t src1Step, const uint16_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNormDiff_L2_16u_C3CMR(const uint16_t* pSrc1, int32_t src1Step, const uint16_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNormDiff_L2_32f_C1MR(const float* pSrc1, int32_t src1Step, const float* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNormDiff_L2_32f_C3CMR(const float* pSrc1, int32_t src1Step, const float* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);

/* ---- Relative norms --------------------------------------------------------------------------- */

/* Norm of src1 - src2 divided by the norm of src2 (L2: square root of the quotient); a zero
   denominator writes NaN, +inf or -inf and returns ozkResultDivisionByZero. */
OZKAPI OzkResult ozkiNormRel_Inf_8u_C1MR(const uint8_t* pSrc1, int32_t src1Step, const uint8_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNormRel_Inf_8u_C3CMR(const uint8_t* pSrc1, int32_t src1Step, const uint8_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNormRel_Inf_8s_C1MR(const int8_t* pSrc1, int32_t src1Step, const int8_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNormRel_Inf_8s_C3CMR(const int8_t* pSrc1, int32_t src1Step, const int8_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNormRel_Inf_16u_C1MR(const uint16_t* pSrc1, int32_t src1Step, const uint16_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNormRel_Inf_16u_C3CMR(const uint16_t* pSrc1, int32_t src1Step, const uint16_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNormRel_Inf_32f_C1MR(const float* pSrc1, int32_t src1Step, const float* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNormRel_Inf_32f_C3CMR(const float* pSrc1, int32_t src1Step, const float* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNormRel_L1_8u_C1MR(const uint8_t* pSrc1, int32_t src1Step, const uint8_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNormRel_L1_8u_C3CMR(const uint8_t* pSrc1, int32_t src1Step, const uint8_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNormRel_L1_8s_C1MR(const int8_t* pSrc1, int32_t src1Step, const int8_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNormRel_L1_8s_C3CMR(const int8_t* pSrc1, int32_t src1Step, const int8_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNormRel_L1_16u_C1MR(const uint16_t* pSrc1, int32_t src1Step, const uint16_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNormRel_L1_16u_C3CMR(const uint16_t* pSrc1, int32_t src1Step, const uint16_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNormRel_L1_32f_C1MR(const float* pSrc1, int32_t src1Step, const float* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNormRel_L1_32f_C3CMR(const float* pSrc1, int32_t src1Step, const float* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNormRel_L2_8u_C1MR(const uint8_t* pSrc1, int32_t src1Step, const uint8_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNormRel_L2_8u_C3CMR(const uint8_t* pSrc1, int32_t src1Step, const uint8_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNormRel_L2_8s_C1MR(const int8_t* pSrc1, int32_t src1Step, const int8_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNormRel_L2_8s_C3CMR(const int8_t* pSrc1, int32_t src1Step, const int8_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNormRel_L2_16u_C1MR(const uint16_t* pSrc1, int32_t src1Step, const uint16_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNormRel_L2_16u_C3CMR(const uint16_t* pSrc1, int32_t src1Step, const uint16_t* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);
OZKAPI OzkResult ozkiNormRel_L2_32f_C1MR(const float* pSrc1, int32_t src1Step, const float* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, double* pNorm);
OZKAPI OzkResult ozkiNormRel_L2_32f_C3CMR(const float* pSrc1, int32_t src1Step, const float* pSrc2, int32_t src2Step, const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize, int32_t coi, double* pNorm);

/* ---- Minimum and maximum with positions ------------------------------------------------------- */
/* The smallest and largest value and the first position of each in raster order. The output
 * pointers may be null. Masked members with no selected pixel give 0.0 at (0, 0). */
OZKAPI OzkResult ozkiMinMaxIndx_8u_C1R(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize,
                                       float* pMinVal, float* pMaxVal, OzkPixelPos* pMinIndex,
                                       OzkPixelPos* pMaxIndex);
OZKAPI OzkResult ozkiMinMaxIndx_8u_C1MR(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                        int32_t maskStep, OzkRoiSize roiSize, float* pMinVal,
                                        float* pMaxVal, OzkPixelPos* pMinIndex,
                                        OzkPixelPos* pMaxIndex);
OZKAPI OzkResult ozkiMinMaxIndx_8u_C3CR(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize,
                                        int32_t coi, float* pMinVal, float* pMaxVal,
                                        OzkPixelPos* pMinIndex, OzkPixelPos* pMaxIndex);
OZKAPI OzkResult ozkiMinMaxIndx_8u_C3CMR(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                         int32_t maskStep, OzkRoiSize roiSize, int32_t coi,
                                         float* pMinVal, float* pMaxVal, OzkPixelPos* pMinIndex,
                                         OzkPixelPos* pMaxIndex);
OZKAPI OzkResult ozkiMinMaxIndx_8s_C1R(const int8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize,
                                       float* pMinVal, float* pMaxVal, OzkPixelPos* pMinIndex,
                                       OzkPixelPos* pMaxIndex);
OZKAPI OzkResult ozkiMinMaxIndx_8s_C1MR(const int8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                        int32_t maskStep, OzkRoiSize roiSize, float* pMinVal,
                                        float* pMaxVal, OzkPixelPos* pMinIndex,
                                        OzkPixelPos* pMaxIndex);
OZKAPI OzkResult ozkiMinMaxIndx_8s_C3CR(const int8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize,
                                        int32_t coi, float* pMinVal, float* pMaxVal,
                                        OzkPixelPos* pMinIndex, OzkPixelPos* pMaxIndex);
OZKAPI OzkResult ozkiMinMaxIndx_8s_C3CMR(const int8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                         int32_t maskStep, OzkRoiSize roiSize, int32_t coi,
                                         float* pMinVal, float* pMaxVal, OzkPixelPos* pMinIndex,
                                         OzkPixelPos* pMaxIndex);
OZKAPI OzkResult ozkiMinMaxIndx_16u_C1R(const uint16_t* pSrc, int32_t srcStep, OzkRoiSize roiSize,
                                        float* pMinVal, float* pMaxVal, OzkPixelPos* pMinIndex,
                                        OzkPixelPos* pMaxIndex);
OZKAPI OzkResult ozkiMinMaxIndx_16u_C1MR(const uint16_t* pSrc, int32_t srcStep,
                                         const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize,
                                         float* pMinVal, float* pMaxVal, OzkPixelPos* pMinIndex,
                                         OzkPixelPos* pMaxIndex);
OZKAPI OzkResult ozkiMinMaxIndx_16u_C3CR(const uint16_t* pSrc, int32_t srcStep, OzkRoiSize roiSize,
                                         int32_t coi, float* pMinVal, float* pMaxVal,
                                         OzkPixelPos* pMinIndex, OzkPixelPos* pMaxIndex);
OZKAPI OzkResult ozkiMinMaxIndx_16u_C3CMR(const uint16_t* pSrc, int32_t srcStep,
                                          const uint8_t* pMask, int32_t maskStep,
                                          OzkRoiSize roiSize, int32_t coi, float* pMinVal,
                                          float* pMaxVal, OzkPixelPos* pMinIndex,
                                          OzkPixelPos* pMaxIndex);
OZKAPI OzkResult ozkiMinMaxIndx_32f_C1R(const float* pSrc, int32_t srcStep, OzkRoiSize roiSize,
                                        float* pMinVal, float* pMaxVal, OzkPixelPos* pMinIndex,
                                        OzkPixelPos* pMaxIndex);
OZKAPI OzkResult ozkiMinMaxIndx_32f_C1MR(const float* pSrc, int32_t srcStep, const uint8_t* pMask,
                                         int32_t maskStep, OzkRoiSize roiSize, float* pMinVal,
                                         float* pMaxVal, OzkPixelPos* pMinIndex,
                                         OzkPixelPos* pMaxIndex);
OZKAPI OzkResult ozkiMinMaxIndx_32f_C3CR(const float* pSrc, int32_t srcStep, OzkRoiSize roiSize,
                                         int32_t coi, float* pMinVal, float* pMaxVal,
                                         OzkPixelPos* pMinIndex, OzkPixelPos* pMaxIndex);
OZKAPI OzkResult ozkiMinMaxIndx_32f_C3CMR(const float* pSrc, int32_t srcStep, const uint8_t* pMask,
                                          int32_t maskStep, OzkRoiSize roiSize, int32_t coi,
                                          float* pMinVal, float* pMaxVal, OzkPixelPos* pMinIndex,
                                          OzkPixelPos* pMaxIndex);


/* ============================================================================================== */
/* Row filter pipeline                                                                            */
/* ============================================================================================== */

/* An OzkRowPointerArray is an array of row pointers without a step: entry y points to the first
   element of row y, and rows may lie anywhere. Functions that write rows take it as T** (one entry
   per ROI row); functions that read rows take it as const T* const* (entries y .. y + k - 1 for
   output row y of a k-row kernel). */

/* Work-buffer sizes in bytes for kernel length kernelSize (width and height are checked but do not
   enter the size). A size that does not fit 32 bits gives ozkResultBadSize. */
OZKAPI OzkResult ozkiFilterRowBorderPipelineGetBufferSize_16s_C1R(OzkRoiSize roiSize, int32_t kernelSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterRowBorderPipelineGetBufferSize_16s_C3R(OzkRoiSize roiSize, int32_t kernelSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterRowBorderPipelineGetBufferSize_16u_C1R(OzkRoiSize roiSize, int32_t kernelSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterRowBorderPipelineGetBufferSize_16u_C3R(OzkRoiSize roiSize, int32_t kernelSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterRowBorderPipelineGetBufferSize_32f_C1R(OzkRoiSize roiSize, int32_t kernelSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterRowBorderPipelineGetBufferSize_32f_C3R(OzkRoiSize roiSize, int32_t kernelSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterRowBorderPipelineGetBufferSize_8u16s_C1R(OzkRoiSize roiSize, int32_t kernelSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterRowBorderPipelineGetBufferSize_8u16s_C3R(OzkRoiSize roiSize, int32_t kernelSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterRowBorderPipelineGetBufferSize_Low_16s_C1R(OzkRoiSize roiSize, int32_t kernelSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterRowBorderPipelineGetBufferSize_Low_16s_C3R(OzkRoiSize roiSize, int32_t kernelSize, int32_t* pBufferSize);

/* Convolves every source row horizontally (tap j weighs pixel x + j - xAnchor; pixels outside the
   row by borderType: ozkEdgeConstant with borderValue, ozkEdgeReplicate, or ozkEdgeFromMemory) and
   writes ROI row y through ppDst[y]. Integer variants scale by 1/divisor, round and saturate.
   pBuffer holds the size the matching query returns. C3 variants take three border values. */
OZKAPI OzkResult ozkiFilterRowBorderPipeline_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t** ppDst,
                                                     OzkRoiSize roiSize, const int16_t* pKernel, int32_t kernelSize,
                                                     int32_t xAnchor, OzkBorderMode borderType, int16_t borderValue,
                                                     int32_t divisor, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterRowBorderPipeline_16s_C3R(const int16_t* pSrc, int32_t srcStep, int16_t** ppDst,
                                                     OzkRoiSize roiSize, const int16_t* pKernel, int32_t kernelSize,
                                                     int32_t xAnchor, OzkBorderMode borderType,
                                                     const int16_t* borderValue, int32_t divisor, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterRowBorderPipeline_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t** ppDst,
                                                     OzkRoiSize roiSize, const uint16_t* pKernel, int32_t kernelSize,
                                                     int32_t xAnchor, OzkBorderMode borderType, uint16_t borderValue,
                                                     int32_t divisor, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterRowBorderPipeline_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t** ppDst,
                                                     OzkRoiSize roiSize, const uint16_t* pKernel, int32_t kernelSize,
                                                     int32_t xAnchor, OzkBorderMode borderType,
                                                     const uint16_t* borderValue, int32_t divisor, uint8_t* pBuffer);
/* Low_16s: sums wrap in 16 bits; a divisor other than 1 scales by trunc(16384 / divisor) >> 14. */
OZKAPI OzkResult ozkiFilterRowBorderPipeline_Low_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t** ppDst,
                                                         OzkRoiSize roiSize, const int16_t* pKernel,
                                                         int32_t kernelSize, int32_t xAnchor, OzkBorderMode borderType,
                                                         int16_t borderValue, int32_t divisor, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterRowBorderPipeline_Low_16s_C3R(const int16_t* pSrc, int32_t srcStep, int16_t** ppDst,
                                                         OzkRoiSize roiSize, const int16_t* pKernel,
                                                         int32_t kernelSize, int32_t xAnchor, OzkBorderMode borderType,
                                                         const int16_t* borderValue, int32_t divisor,
                                                         uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterRowBorderPipeline_32f_C1R(const float* pSrc, int32_t srcStep, float** ppDst,
                                                     OzkRoiSize roiSize, const float* pKernel, int32_t kernelSize,
                                                     int32_t xAnchor, OzkBorderMode borderType, float borderValue,
                                                     uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterRowBorderPipeline_32f_C3R(const float* pSrc, int32_t srcStep, float** ppDst,
                                                     OzkRoiSize roiSize, const float* pKernel, int32_t kernelSize,
                                                     int32_t xAnchor, OzkBorderMode borderType,
                                                     const float* borderValue, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterRowBorderPipeline_8u16s_C1R(const uint8_t* pSrc, int32_t srcStep, int16_t** ppDst,
                                                       OzkRoiSize roiSize, const int16_t* pKernel,
                                                       int32_t kernelSize, int32_t xAnchor, OzkBorderMode borderType,
                                                       uint8_t borderValue, int32_t divisor, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterRowBorderPipeline_8u16s_C3R(const uint8_t* pSrc, int32_t srcStep, int16_t** ppDst,
                                                       OzkRoiSize roiSize, const int16_t* pKernel,
                                                       int32_t kernelSize, int32_t xAnchor, OzkBorderMode borderType,
                                                       const uint8_t* borderValue, int32_t divisor, uint8_t* pBuffer);

/* ============================================================================================== */
/* Column filter pipeline and Gaussian filters                                                    */
/* ============================================================================================== */

/* ---- Column filter pipeline ------------------------------------------------------------------- */
/* Destination row y = (sum over k of pKernel[k] x row entry y + k) / divisor, converted to the
   destination type (rounded and saturated; Low_16s wraps in 16 bits and scales by a Q14
   reciprocal; 32f has no divisor). The caller supplies all height + kernelSize - 1 rows; C3 rows
   hold 3 x width interleaved samples. pBuffer holds at least the bytes that the matching size
   query returns. */

OZKAPI OzkResult ozkiFilterColumnPipeline_16s8s_C1R(const int16_t* const* pSrc, int8_t* pDst, int32_t dstStep,
                                                   OzkRoiSize dstRoiSize, const int16_t* pKernel,
                                                   int32_t kernelSize, int32_t divisor, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterColumnPipeline_16s8s_C3R(const int16_t* const* pSrc, int8_t* pDst, int32_t dstStep,
                                                   OzkRoiSize dstRoiSize, const int16_t* pKernel,
                                                   int32_t kernelSize, int32_t divisor, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterColumnPipeline_16s8u_C1R(const int16_t* const* pSrc, uint8_t* pDst, int32_t dstStep,
                                                   OzkRoiSize dstRoiSize, const int16_t* pKernel,
                                                   int32_t kernelSize, int32_t divisor, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterColumnPipeline_16s8u_C3R(const int16_t* const* pSrc, uint8_t* pDst, int32_t dstStep,
                                                   OzkRoiSize dstRoiSize, const int16_t* pKernel,
                                                   int32_t kernelSize, int32_t divisor, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterColumnPipeline_16s_C1R(const int16_t* const* pSrc, int16_t* pDst, int32_t dstStep,
                                                 OzkRoiSize dstRoiSize, const int16_t* pKernel, int32_t kernelSize,
                                                 int32_t divisor, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterColumnPipeline_16s_C3R(const int16_t* const* pSrc, int16_t* pDst, int32_t dstStep,
                                                 OzkRoiSize dstRoiSize, const int16_t* pKernel, int32_t kernelSize,
                                                 int32_t divisor, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterColumnPipeline_16u_C1R(const uint16_t* const* pSrc, uint16_t* pDst, int32_t dstStep,
                                                 OzkRoiSize dstRoiSize, const uint16_t* pKernel, int32_t kernelSize,
                                                 int32_t divisor, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterColumnPipeline_16u_C3R(const uint16_t* const* pSrc, uint16_t* pDst, int32_t dstStep,
                                                 OzkRoiSize dstRoiSize, const uint16_t* pKernel, int32_t kernelSize,
                                                 int32_t divisor, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterColumnPipeline_32f_C1R(const float* const* pSrc, float* pDst, int32_t dstStep,
                                                 OzkRoiSize dstRoiSize, const float* pKernel, int32_t kernelSize,
                                                 uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterColumnPipeline_32f_C3R(const float* const* pSrc, float* pDst, int32_t dstStep,
                                                 OzkRoiSize dstRoiSize, const float* pKernel, int32_t kernelSize,
                                                 uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterColumnPipeline_Low_16s_C1R(const int16_t* const* pSrc, int16_t* pDst, int32_t dstStep,
                                                     OzkRoiSize dstRoiSize, const int16_t* pKernel,
                                                     int32_t kernelSize, int32_t divisor, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterColumnPipeline_Low_16s_C3R(const int16_t* const* pSrc, int16_t* pDst, int32_t dstStep,
                                                     OzkRoiSize dstRoiSize, const int16_t* pKernel,
                                                     int32_t kernelSize, int32_t divisor, uint8_t* pBuffer);

/* Work-buffer sizes in bytes for the column pipeline. */
OZKAPI OzkResult ozkiFilterColumnPipelineGetBufferSize_16s8s_C1R(OzkRoiSize roiSize, int32_t kernelSize,
                                                             int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterColumnPipelineGetBufferSize_16s8s_C3R(OzkRoiSize roiSize, int32_t kernelSize,
                                                             int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterColumnPipelineGetBufferSize_16s8u_C1R(OzkRoiSize roiSize, int32_t kernelSize,
                                                             int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterColumnPipelineGetBufferSize_16s8u_C3R(OzkRoiSize roiSize, int32_t kernelSize,
                                                             int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterColumnPipelineGetBufferSize_16s_C1R(OzkRoiSize roiSize, int32_t kernelSize,
                                                             int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterColumnPipelineGetBufferSize_16s_C3R(OzkRoiSize roiSize, int32_t kernelSize,
                                                             int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterColumnPipelineGetBufferSize_16u_C1R(OzkRoiSize roiSize, int32_t kernelSize,
                                                             int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterColumnPipelineGetBufferSize_16u_C3R(OzkRoiSize roiSize, int32_t kernelSize,
                                                             int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterColumnPipelineGetBufferSize_32f_C1R(OzkRoiSize roiSize, int32_t kernelSize,
                                                             int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterColumnPipelineGetBufferSize_32f_C3R(OzkRoiSize roiSize, int32_t kernelSize,
                                                             int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterColumnPipelineGetBufferSize_Low_16s_C1R(OzkRoiSize roiSize, int32_t kernelSize,
                                                             int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterColumnPipelineGetBufferSize_Low_16s_C3R(OzkRoiSize roiSize, int32_t kernelSize,
                                                             int32_t* pBufferSize);

/* ---- Gaussian filters ------------------------------------------------------------------------- */

/* A prepared Gaussian filter record lives in caller memory of the size the query reports; it holds
   no pointers and is used at the address where it was initialised (its taps start at a 16-byte
   boundary of that address). */
typedef struct OzkFilterGaussianSpec OzkFilterGaussianSpec;

/* Taps from sigma: exp(-x^2 / (2 sigma^2)) normalised to sum 1, then Q12 (8u) or Q15 (16s, 16u)
   integers, or 32f. The work buffer (the one later passed to the filters) is used as scratch for
   4 k + 15 bytes. Border: ozkEdgeConstant, ozkEdgeReplicate or ozkEdgeFromMemory with any side
   flags, stored as given. */
/* Bytes of the filter record and of the work buffer for ROIs up to roiSize. */
OZKAPI OzkResult ozkiFilterGaussianGetBufferSize(OzkRoiSize roiSize, uint32_t kernelSize, OzkElemType dataType,
    int32_t numChannels, int32_t* pSpecSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterGaussianInit(OzkRoiSize roiSize, uint32_t kernelSize, float sigma, OzkBorderMode borderType,
    OzkElemType dataType, int32_t numChannels, OzkFilterGaussianSpec* pSpec, uint8_t* pBuffer);

/* Separable Gaussian smoothing with a filter record made for the same data type. Rows above and
   below the ROI come from memory with ozkEdgeMemAbove / ozkEdgeMemBelow (or ozkEdgeFromMemory),
   else by the filter record's rule: the border value or the edge row. In place only with equal
   steps. */
OZKAPI OzkResult ozkiFilterGaussianBorder_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, uint8_t borderValue, const OzkFilterGaussianSpec* pSpec, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterGaussianBorder_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, const uint8_t* borderValue, const OzkFilterGaussianSpec* pSpec, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterGaussianBorder_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, int16_t borderValue, const OzkFilterGaussianSpec* pSpec, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterGaussianBorder_16s_C3R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, const int16_t* borderValue, const OzkFilterGaussianSpec* pSpec, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterGaussianBorder_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, uint16_t borderValue, const OzkFilterGaussianSpec* pSpec, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterGaussianBorder_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, const uint16_t* borderValue, const OzkFilterGaussianSpec* pSpec, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterGaussianBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
    OzkRoiSize roiSize, float borderValue, const OzkFilterGaussianSpec* pSpec, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterGaussianBorder_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
    OzkRoiSize roiSize, const float* borderValue, const OzkFilterGaussianSpec* pSpec, uint8_t* pBuffer);

/* Gaussian smoothing of a 32f image with k taps computed from sigma at each call. Border: 0 to 4
   (constant, replicate, wrap, reflect, reflect with edge) for rows and columns alike, plus
   ozkEdgeMemAbove / ozkEdgeMemBelow to read the rows above / below from memory. In place only with
   equal steps, and not for tall images with the wrap rule. Both steps are checked: at least 4 x width
   bytes (ozkResultBadStep) and multiples of 4 (ozkResultStepNotMultiple). A kernel length or ROI whose
   work buffer the size query refuses is refused with the query's code. */
OZKAPI OzkResult ozkiFilterGaussGetBufferSize_32f_C1R(OzkRoiSize roiSize, int32_t kernelSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiFilterGaussBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
    OzkRoiSize roiSize, int32_t kernelSize, float sigma, OzkBorderMode borderType, float borderValue, uint8_t* pBuffer);

/* ---- Sobel kernel generation ------------------------------------------------------------------ */

/* The 1-D Sobel kernel of odd length k for derivative order dx (0 <= dx < k): the binomial row of
   order k - dx - 1 convolved with dx differences (-1, 1), last tap +1. A negative sign negates
   every tap (32f zeros become -0.0); 16s arithmetic wraps modulo 2^16. */
OZKAPI OzkResult ozkiGenSobelKernel_16s(int16_t* pDst, int32_t kernelSize, int32_t dx, int32_t sign);
OZKAPI OzkResult ozkiGenSobelKernel_32f(float* pDst, int32_t kernelSize, int32_t dx, int32_t sign);

/* ============================================================================================== */
/* Fixed-kernel border filters                                                                    */
/* ============================================================================================== */

/* ---- Buffer sizes ----------------------------------------------------------------------------- */

/* Work-buffer sizes in bytes of the Sobel, Scharr, Laplacian and low-pass filters for an ROI
   (and mask); pass a buffer of that size to the filter. */
OZKAPI OzkResult ozkiFilterSobelCrossGetBufferSize_32f_C1R(OzkRoiSize roiSize, OzkFixedMask mask, int32_t* pSize);
OZKAPI OzkResult ozkiFilterSobelHorizSecondGetBufferSize_32f_C1R(OzkRoiSize roiSize, OzkFixedMask mask, int32_t* pSize);
OZKAPI OzkResult ozkiFilterSobelNegVertGetBufferSize_32f_C1R(OzkRoiSize roiSize, OzkFixedMask mask, int32_t* pSize);
OZKAPI OzkResult ozkiFilterSobelVertSecondGetBufferSize_32f_C1R(OzkRoiSize roiSize, OzkFixedMask mask, int32_t* pSize);
OZKAPI OzkResult ozkiFilterSobelCrossGetBufferSize_8u16s_C1R(OzkRoiSize roiSize, OzkFixedMask mask, int32_t* pSize);
OZKAPI OzkResult ozkiFilterSobelHorizSecondGetBufferSize_8u16s_C1R(OzkRoiSize roiSize, OzkFixedMask mask, int32_t* pSize);
OZKAPI OzkResult ozkiFilterSobelNegVertGetBufferSize_8u16s_C1R(OzkRoiSize roiSize, OzkFixedMask mask, int32_t* pSize);
OZKAPI OzkResult ozkiFilterSobelVertSecondGetBufferSize_8u16s_C1R(OzkRoiSize roiSize, OzkFixedMask mask, int32_t* pSize);
OZKAPI OzkResult ozkiFilterSobelCrossGetBufferSize_8u8s_C1R(OzkRoiSize roiSize, OzkFixedMask mask, int32_t* pSize);
OZKAPI OzkResult ozkiFilterSobelHorizGetBufferSize_8u8s_C1R(OzkRoiSize roiSize, OzkFixedMask mask, int32_t* pSize);
OZKAPI OzkResult ozkiFilterSobelHorizSecondGetBufferSize_8u8s_C1R(OzkRoiSize roiSize, OzkFixedMask mask, int32_t* pSize);
OZKAPI OzkResult ozkiFilterSobelNegVertGetBufferSize_8u8s_C1R(OzkRoiSize roiSize, OzkFixedMask mask, int32_t* pSize);
OZKAPI OzkResult ozkiFilterSobelVertGetBufferSize_8u8s_C1R(OzkRoiSize roiSize, OzkFixedMask mask, int32_t* pSize);
OZKAPI OzkResult ozkiFilterSobelVertSecondGetBufferSize_8u8s_C1R(OzkRoiSize roiSize, OzkFixedMask mask, int32_t* pSize);
OZKAPI OzkResult ozkiFilterLaplacianGetBufferSize_32f_C1R(OzkRoiSize roiSize, OzkFixedMask mask, int32_t* pSize);
OZKAPI OzkResult ozkiFilterLaplacianGetBufferSize_8u16s_C1R(OzkRoiSize roiSize, OzkFixedMask mask, int32_t* pSize);
OZKAPI OzkResult ozkiFilterLaplacianGetBufferSize_8u8s_C1R(OzkRoiSize roiSize, OzkFixedMask mask, int32_t* pSize);
OZKAPI OzkResult ozkiFilterLowpassGetBufferSize_32f_C1R(OzkRoiSize roiSize, OzkFixedMask mask, int32_t* pSize);
OZKAPI OzkResult ozkiFilterLowpassGetBufferSize_8u_C1R(OzkRoiSize roiSize, OzkFixedMask mask, int32_t* pSize);
OZKAPI OzkResult ozkiFilterScharrHorizGetBufferSize_32f_C1R(OzkRoiSize roiSize, int32_t* pSize);
OZKAPI OzkResult ozkiFilterScharrVertGetBufferSize_32f_C1R(OzkRoiSize roiSize, int32_t* pSize);
OZKAPI OzkResult ozkiFilterScharrHorizGetBufferSize_8u16s_C1R(OzkRoiSize roiSize, int32_t* pSize);
OZKAPI OzkResult ozkiFilterScharrVertGetBufferSize_8u16s_C1R(OzkRoiSize roiSize, int32_t* pSize);
OZKAPI OzkResult ozkiFilterScharrHorizGetBufferSize_8u8s_C1R(OzkRoiSize roiSize, int32_t* pSize);
OZKAPI OzkResult ozkiFilterScharrVertGetBufferSize_8u8s_C1R(OzkRoiSize roiSize, int32_t* pSize);

/* ---- Scharr filters --------------------------------------------------------------------------- */

/* 3x3 Scharr derivatives: Horiz responds to horizontal edges (down the columns), Vert to vertical
   edges. 8u8s results are the sums times 1/divisor, rounded and saturated. */
OZKAPI OzkResult ozkiFilterScharrHorizBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, OzkRoiSize roiSize,
    OzkBorderMode borderType, float borderValue, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterScharrVertBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, OzkRoiSize roiSize,
    OzkBorderMode borderType, float borderValue, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterScharrHorizBorder_8u16s_C1R(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep, OzkRoiSize roiSize,
    OzkBorderMode borderType, int32_t borderValue, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterScharrVertBorder_8u16s_C1R(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep, OzkRoiSize roiSize,
    OzkBorderMode borderType, int32_t borderValue, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterScharrHorizBorder_8u8s_C1R(const uint8_t* pSrc, int32_t srcStep, int8_t* pDst, int32_t dstStep, OzkRoiSize roiSize,
    OzkBorderMode borderType, int32_t borderValue, int32_t divisor, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterScharrVertBorder_8u8s_C1R(const uint8_t* pSrc, int32_t srcStep, int8_t* pDst, int32_t dstStep, OzkRoiSize roiSize,
    OzkBorderMode borderType, int32_t borderValue, int32_t divisor, uint8_t* pBuffer);

/* ---- Sobel filters ---------------------------------------------------------------------------- */

/* Sobel derivatives with a 3x3 or 5x5 mask (ozkFixedMask3x3, ozkFixedMask5x5). */
OZKAPI OzkResult ozkiFilterSobelCrossBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
    OzkBorderMode borderType, float borderValue, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterSobelCrossBorder_8u16s_C1R(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
    OzkBorderMode borderType, int32_t borderValue, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterSobelCrossBorder_8u8s_C1R(const uint8_t* pSrc, int32_t srcStep, int8_t* pDst, int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
    OzkBorderMode borderType, int32_t borderValue, int32_t divisor, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterSobelHorizBorder_8u8s_C1R(const uint8_t* pSrc, int32_t srcStep, int8_t* pDst, int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
    OzkBorderMode borderType, int32_t borderValue, int32_t divisor, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterSobelHorizSecondBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
    OzkBorderMode borderType, float borderValue, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterSobelHorizSecondBorder_8u16s_C1R(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
    OzkBorderMode borderType, int32_t borderValue, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterSobelHorizSecondBorder_8u8s_C1R(const uint8_t* pSrc, int32_t srcStep, int8_t* pDst, int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
    OzkBorderMode borderType, int32_t borderValue, int32_t divisor, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterSobelVertBorder_8u8s_C1R(const uint8_t* pSrc, int32_t srcStep, int8_t* pDst, int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
    OzkBorderMode borderType, int32_t borderValue, int32_t divisor, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterSobelNegVertBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
    OzkBorderMode borderType, float borderValue, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterSobelNegVertBorder_8u16s_C1R(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
    OzkBorderMode borderType, int32_t borderValue, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterSobelNegVertBorder_8u8s_C1R(const uint8_t* pSrc, int32_t srcStep, int8_t* pDst, int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
    OzkBorderMode borderType, int32_t borderValue, int32_t divisor, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterSobelVertSecondBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
    OzkBorderMode borderType, float borderValue, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterSobelVertSecondBorder_8u16s_C1R(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
    OzkBorderMode borderType, int32_t borderValue, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterSobelVertSecondBorder_8u8s_C1R(const uint8_t* pSrc, int32_t srcStep, int8_t* pDst, int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
    OzkBorderMode borderType, int32_t borderValue, int32_t divisor, uint8_t* pBuffer);

/* ---- Laplacian filters ------------------------------------------------------------------------ */

/* Laplacians with a 3x3 or 5x5 mask. */
OZKAPI OzkResult ozkiFilterLaplacianBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
    OzkBorderMode borderType, float borderValue, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterLaplacianBorder_8u16s_C1R(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
    OzkBorderMode borderType, int32_t borderValue, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterLaplacianBorder_8u8s_C1R(const uint8_t* pSrc, int32_t srcStep, int8_t* pDst, int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
    OzkBorderMode borderType, int32_t borderValue, int32_t divisor, uint8_t* pBuffer);

/* ---- Low-pass filters ------------------------------------------------------------------------- */

/* 3x3 or 5x5 box means. */
OZKAPI OzkResult ozkiFilterLowpassBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, OzkRoiSize roiSize, OzkFixedMask mask,
    OzkBorderMode borderType, float borderValue, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFilterLowpassBorder_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, OzkRoiSize roiSize,
    OzkFixedMask mask, OzkBorderMode borderType, int32_t borderValue, uint8_t* pBuffer);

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

/* ---- Flat morphology: state, size queries and initialisers -------------------------------------- */

/* The flat-morphology state: a mask copy, its mask vectors and shape record in one block that
   points into itself, so it is used where it was built (memory aligned to a pointer). The newer
   interface builds it in caller memory for ROIs up to roiWidth pixels wide;
   every dilation or erosion with it takes a work buffer of the size the query reports. */
typedef struct OzkMorphologyState OzkMorphologyState;

/* Bytes of the state and of the work buffer for ROIs up to roiWidth pixels and any mask
   of maskSize; the mask's centre ((width - 1) / 2, (height - 1) / 2) is its anchor. A size that
   does not fit 32 bits gives ozkResultBadSize and nothing written. */
OZKAPI OzkResult ozkiMorphologyBorderGetSize_16s_C1R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pSpecSize,
    int32_t* pBufferSize);
OZKAPI OzkResult ozkiMorphologyBorderGetSize_16u_C1R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pSpecSize,
    int32_t* pBufferSize);
OZKAPI OzkResult ozkiMorphologyBorderGetSize_1u_C1R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pSpecSize,
    int32_t* pBufferSize);
OZKAPI OzkResult ozkiMorphologyBorderGetSize_32f_C1R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pSpecSize,
    int32_t* pBufferSize);
OZKAPI OzkResult ozkiMorphologyBorderGetSize_32f_C3R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pSpecSize,
    int32_t* pBufferSize);
OZKAPI OzkResult ozkiMorphologyBorderGetSize_32f_C4R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pSpecSize,
    int32_t* pBufferSize);
OZKAPI OzkResult ozkiMorphologyBorderGetSize_8u_C1R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pSpecSize,
    int32_t* pBufferSize);
OZKAPI OzkResult ozkiMorphologyBorderGetSize_8u_C3R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pSpecSize,
    int32_t* pBufferSize);
OZKAPI OzkResult ozkiMorphologyBorderGetSize_8u_C4R(int32_t roiWidth, OzkRoiSize maskSize, int32_t* pSpecSize,
    int32_t* pBufferSize);

/* Analyses the mask (maskSize.width x maskSize.height bytes, non-zero = set) and builds the
   state in pSpec, using pBuffer (the work buffer) as scratch; both of the sizes the query
   reports for the same roiWidth and maskSize. */
OZKAPI OzkResult ozkiMorphologyBorderInit_16s_C1R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
    OzkMorphologyState* pSpec, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphologyBorderInit_16u_C1R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
    OzkMorphologyState* pSpec, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphologyBorderInit_1u_C1R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
    OzkMorphologyState* pSpec, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphologyBorderInit_32f_C1R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
    OzkMorphologyState* pSpec, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphologyBorderInit_32f_C3R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
    OzkMorphologyState* pSpec, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphologyBorderInit_32f_C4R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
    OzkMorphologyState* pSpec, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphologyBorderInit_8u_C1R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
    OzkMorphologyState* pSpec, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphologyBorderInit_8u_C3R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
    OzkMorphologyState* pSpec, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphologyBorderInit_8u_C4R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
    OzkMorphologyState* pSpec, uint8_t* pBuffer);

/* First interface generation: the state also holds the work area of its dilation and erosion calls
   (ozkiDilateBorderReplicate_*, ozkiErodeBorderReplicate_*), so it serves one call at a time.
   The size query reports enough for every state Init builds for roiWidth and the mask, whatever
   the anchor; the one-channel queries do not read the mask, the others analyse it (memory from
   the core layer: ozkResultNoMemory). */
OZKAPI OzkResult ozkiMorphologyGetSize_8u_C1R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
    int32_t* pSize);
OZKAPI OzkResult ozkiMorphologyGetSize_8u_C3R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
    int32_t* pSize);
OZKAPI OzkResult ozkiMorphologyGetSize_8u_C4R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
    int32_t* pSize);
OZKAPI OzkResult ozkiMorphologyGetSize_32f_C1R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
    int32_t* pSize);
OZKAPI OzkResult ozkiMorphologyGetSize_32f_C3R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
    int32_t* pSize);
OZKAPI OzkResult ozkiMorphologyGetSize_32f_C4R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
    int32_t* pSize);
/* Builds the state in caller memory of the queried size (pointer-aligned), with the anchor inside
   the mask (else ozkResultBadAnchor); rows of one run covering the anchor column, rectangles and
   empty masks get their own evaluation. */
OZKAPI OzkResult ozkiMorphologyInit_8u_C1R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
    OzkPixelPos anchor, OzkMorphologyState* pState);
OZKAPI OzkResult ozkiMorphologyInit_8u_C3R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
    OzkPixelPos anchor, OzkMorphologyState* pState);
OZKAPI OzkResult ozkiMorphologyInit_8u_C4R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
    OzkPixelPos anchor, OzkMorphologyState* pState);
OZKAPI OzkResult ozkiMorphologyInit_32f_C1R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
    OzkPixelPos anchor, OzkMorphologyState* pState);
OZKAPI OzkResult ozkiMorphologyInit_32f_C3R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
    OzkPixelPos anchor, OzkMorphologyState* pState);
OZKAPI OzkResult ozkiMorphologyInit_32f_C4R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
    OzkPixelPos anchor, OzkMorphologyState* pState);
/* Allocates the state through the core layer and builds it; *ppState is written on success only.
   Release it with ozkiMorphologyFree. */
OZKAPI OzkResult ozkiMorphologyInitAlloc_8u_C1R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
    OzkPixelPos anchor, OzkMorphologyState** ppState);
OZKAPI OzkResult ozkiMorphologyInitAlloc_8u_C3R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
    OzkPixelPos anchor, OzkMorphologyState** ppState);
OZKAPI OzkResult ozkiMorphologyInitAlloc_8u_C4R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
    OzkPixelPos anchor, OzkMorphologyState** ppState);
OZKAPI OzkResult ozkiMorphologyInitAlloc_32f_C1R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
    OzkPixelPos anchor, OzkMorphologyState** ppState);
OZKAPI OzkResult ozkiMorphologyInitAlloc_32f_C3R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
    OzkPixelPos anchor, OzkMorphologyState** ppState);
OZKAPI OzkResult ozkiMorphologyInitAlloc_32f_C4R(int32_t roiWidth, const uint8_t* pMask, OzkRoiSize maskSize,
    OzkPixelPos anchor, OzkMorphologyState** ppState);

/* (end of Flat morphology) */

/* ---- Flat morphology: dilation and erosion ------------------------------------------------------ */

/* dst(x, y) is the maximum (dilation) or minimum (erosion) of src(x - anchorX + i, y - anchorY + j)
   over the set mask bytes (i, j); an empty mask copies the source. Pixels outside the ROI repeat
   the nearest ROI pixel, except on the sides the border code reads from memory: borderType & 0xF is
   ozkEdgeReplicate (the flags ozkEdgeMemAbove, ozkEdgeMemBelow, ozkEdgeMemLeft, ozkEdgeMemRight name
   sides in memory) or ozkEdgeFromMemory (all four sides), else ozkResultBadBorder; bits above 0xFF
   are ignored and borderValue is not read. pSpec comes from ozkiMorphologyBorderInit_* of the same
   type and layout, or from ozkiMorphologyInit* (whose rectangle and row-run states take a
   replicated border only: ozkResultBadBorder); a state of another kind gives
   ozkResultBadStateKind, an ROI wider than the state's ozkResultBadSize and pSrc equal to pDst
   ozkResultInPlaceNotSupported (checked last). pBuffer holds the work-buffer size of
   ozkiMorphologyBorderGetSize_*; a state is only read, so calls may share it. Steps: both are
   checked after the ROI size, each against one ROI row (ozkResultBadStep), then for 32f a multiple
   of 4 (ozkResultStepNotMultiple). A state and a buffer may lie at any address. */
OZKAPI OzkResult ozkiDilateBorder_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue, const OzkMorphologyState* pSpec, uint8_t* pBuffer);
OZKAPI OzkResult ozkiErodeBorder_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue, const OzkMorphologyState* pSpec, uint8_t* pBuffer);
OZKAPI OzkResult ozkiDilateBorder_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue, const OzkMorphologyState* pSpec, uint8_t* pBuffer);
OZKAPI OzkResult ozkiErodeBorder_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue, const OzkMorphologyState* pSpec, uint8_t* pBuffer);
OZKAPI OzkResult ozkiDilateBorder_8u_C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue, const OzkMorphologyState* pSpec, uint8_t* pBuffer);
OZKAPI OzkResult ozkiErodeBorder_8u_C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue, const OzkMorphologyState* pSpec, uint8_t* pBuffer);
OZKAPI OzkResult ozkiDilateBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue, const OzkMorphologyState* pSpec, uint8_t* pBuffer);
OZKAPI OzkResult ozkiErodeBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue, const OzkMorphologyState* pSpec, uint8_t* pBuffer);
OZKAPI OzkResult ozkiDilateBorder_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue, const OzkMorphologyState* pSpec, uint8_t* pBuffer);
OZKAPI OzkResult ozkiErodeBorder_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue, const OzkMorphologyState* pSpec, uint8_t* pBuffer);
OZKAPI OzkResult ozkiDilateBorder_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue, const OzkMorphologyState* pSpec, uint8_t* pBuffer);
OZKAPI OzkResult ozkiErodeBorder_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue, const OzkMorphologyState* pSpec, uint8_t* pBuffer);

/* 16s and 16u: as the 8u and 32f functions (steps even, else ozkResultStepNotMultiple); 16s
   compares signed, 16u unsigned. */
OZKAPI OzkResult ozkiDilateBorder_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, int16_t borderValue, const OzkMorphologyState* pSpec, uint8_t* pBuffer);
OZKAPI OzkResult ozkiErodeBorder_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, int16_t borderValue, const OzkMorphologyState* pSpec, uint8_t* pBuffer);
OZKAPI OzkResult ozkiDilateBorder_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, uint16_t borderValue, const OzkMorphologyState* pSpec, uint8_t* pBuffer);
OZKAPI OzkResult ozkiErodeBorder_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, uint16_t borderValue, const OzkMorphologyState* pSpec, uint8_t* pBuffer);

/* 1u: packed bit images, pixel k of a row is bit (bitOffset + k) & 7 of byte (bitOffset + k) >> 3,
   least significant bit first; offsets of 8 and more move the byte pointer. Dilation sets a pixel
   when a set mask element covers a 1, erosion clears it when one covers a 0; only the ROI's bits of
   the destination change. borderType exactly ozkEdgeReplicate replicates every side, exactly
   ozkEdgeFromMemory reads all four from memory, otherwise only the flagged sides come from memory
   (0x16: the rows above). A negative offset gives ozkResultBadSize, steps below (width + 7) / 8
   bytes ozkResultBadStep (the bit offset is not counted: each row provides bitOffset + width
   bits); the other checks as for 8u. */
OZKAPI OzkResult ozkiDilateBorder_1u_C1R(const uint8_t* pSrc, int32_t srcStep, int32_t srcBitOffset, uint8_t* pDst,
    int32_t dstStep, int32_t dstBitOffset, OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue,
    const OzkMorphologyState* pSpec, uint8_t* pBuffer);
OZKAPI OzkResult ozkiErodeBorder_1u_C1R(const uint8_t* pSrc, int32_t srcStep, int32_t srcBitOffset, uint8_t* pDst,
    int32_t dstStep, int32_t dstBitOffset, OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue,
    const OzkMorphologyState* pSpec, uint8_t* pBuffer);

/* First generation: the same result with a replicated border (borderType exactly ozkEdgeReplicate,
   else ozkResultBadArgument) and a state of ozkiMorphologyInit_* / ozkiMorphologyInitAlloc_*,
   whose own work area the call uses (one call at a time per state). */
OZKAPI OzkResult ozkiDilateBorderReplicate_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, OzkMorphologyState* pState);
OZKAPI OzkResult ozkiErodeBorderReplicate_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, OzkMorphologyState* pState);
OZKAPI OzkResult ozkiDilateBorderReplicate_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, OzkMorphologyState* pState);
OZKAPI OzkResult ozkiErodeBorderReplicate_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, OzkMorphologyState* pState);
OZKAPI OzkResult ozkiDilateBorderReplicate_8u_C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, OzkMorphologyState* pState);
OZKAPI OzkResult ozkiErodeBorderReplicate_8u_C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, OzkMorphologyState* pState);
OZKAPI OzkResult ozkiDilateBorderReplicate_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, OzkMorphologyState* pState);
OZKAPI OzkResult ozkiErodeBorderReplicate_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, OzkMorphologyState* pState);
OZKAPI OzkResult ozkiDilateBorderReplicate_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, OzkMorphologyState* pState);
OZKAPI OzkResult ozkiErodeBorderReplicate_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, OzkMorphologyState* pState);
OZKAPI OzkResult ozkiDilateBorderReplicate_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, OzkMorphologyState* pState);
OZKAPI OzkResult ozkiErodeBorderReplicate_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, OzkMorphologyState* pState);

/* (end of Flat morphology) */

/* ============================================================================================== */
/* Advanced morphology and reconstruction                                                         */
/* ============================================================================================== */

/* ---- Advanced morphology: opening, closing, top-hat, black-hat, gradient ------------------------ */

/* The state of the composite operations: two flat-morphology states (the mask and its point
   reflection with the reflected anchor), a temporary image and the work size of one flat pass.
   It points into itself and into the buffer given to Init: neither may move while it is used. */
typedef struct OzkMorphAdvState OzkMorphAdvState;

/* Bytes of the state (*pSpecSize) and of the work buffer (*pBufferSize) for roiSize and any mask
   of maskSize: the work buffer holds two flat work areas sized for ROIs maskSize.width - 1 wider
   than roiSize and a temporary image of (H + mH - 1) rows of up32((W + mW - 1) x pixel bytes)
   (1u: one byte a pixel). A size beyond 32 bits gives ozkResultBadSize. */
OZKAPI OzkResult ozkiMorphAdvGetSize_16s_C1R(OzkRoiSize roiSize, OzkRoiSize maskSize, int32_t* pSpecSize,
    int32_t* pBufferSize);
OZKAPI OzkResult ozkiMorphAdvGetSize_16u_C1R(OzkRoiSize roiSize, OzkRoiSize maskSize, int32_t* pSpecSize,
    int32_t* pBufferSize);
OZKAPI OzkResult ozkiMorphAdvGetSize_1u_C1R(OzkRoiSize roiSize, OzkRoiSize maskSize, int32_t* pSpecSize,
    int32_t* pBufferSize);
OZKAPI OzkResult ozkiMorphAdvGetSize_32f_C1R(OzkRoiSize roiSize, OzkRoiSize maskSize, int32_t* pSpecSize,
    int32_t* pBufferSize);
OZKAPI OzkResult ozkiMorphAdvGetSize_32f_C3R(OzkRoiSize roiSize, OzkRoiSize maskSize, int32_t* pSpecSize,
    int32_t* pBufferSize);
OZKAPI OzkResult ozkiMorphAdvGetSize_32f_C4R(OzkRoiSize roiSize, OzkRoiSize maskSize, int32_t* pSpecSize,
    int32_t* pBufferSize);
OZKAPI OzkResult ozkiMorphAdvGetSize_8u_C1R(OzkRoiSize roiSize, OzkRoiSize maskSize, int32_t* pSpecSize,
    int32_t* pBufferSize);
OZKAPI OzkResult ozkiMorphAdvGetSize_8u_C3R(OzkRoiSize roiSize, OzkRoiSize maskSize, int32_t* pSpecSize,
    int32_t* pBufferSize);
OZKAPI OzkResult ozkiMorphAdvGetSize_8u_C4R(OzkRoiSize roiSize, OzkRoiSize maskSize, int32_t* pSpecSize,
    int32_t* pBufferSize);

/* Builds the state in pState (*pSpecSize bytes) for ROIs up to roiSize, the anchor at the mask's
   centre ((mW - 1) / 2, (mH - 1) / 2); pBuffer (*pBufferSize bytes) is scratch during Init and
   holds the state's temporary image afterwards, so it must stay valid for gradients. */
OZKAPI OzkResult ozkiMorphAdvInit_16s_C1R(OzkRoiSize roiSize, const uint8_t* pMask, OzkRoiSize maskSize,
    OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphAdvInit_16u_C1R(OzkRoiSize roiSize, const uint8_t* pMask, OzkRoiSize maskSize,
    OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphAdvInit_1u_C1R(OzkRoiSize roiSize, const uint8_t* pMask, OzkRoiSize maskSize,
    OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphAdvInit_32f_C1R(OzkRoiSize roiSize, const uint8_t* pMask, OzkRoiSize maskSize,
    OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphAdvInit_32f_C3R(OzkRoiSize roiSize, const uint8_t* pMask, OzkRoiSize maskSize,
    OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphAdvInit_32f_C4R(OzkRoiSize roiSize, const uint8_t* pMask, OzkRoiSize maskSize,
    OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphAdvInit_8u_C1R(OzkRoiSize roiSize, const uint8_t* pMask, OzkRoiSize maskSize,
    OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphAdvInit_8u_C3R(OzkRoiSize roiSize, const uint8_t* pMask, OzkRoiSize maskSize,
    OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphAdvInit_8u_C4R(OzkRoiSize roiSize, const uint8_t* pMask, OzkRoiSize maskSize,
    OzkMorphAdvState* pState, uint8_t* pBuffer);

/* Allocates a state for ROIs up to roiSize with the caller's anchor (released by
   ozkiMorphAdvFree). Its borders: replicate only, or sides in memory where the mask is neither a
   rectangle nor row runs and the region does not widen past roiSize. */
OZKAPI OzkResult ozkiMorphAdvInitAlloc_32f_C1R(OzkMorphAdvState** ppState, OzkRoiSize roiSize,
    const uint8_t* pMask, OzkRoiSize maskSize, OzkPixelPos anchor);
OZKAPI OzkResult ozkiMorphAdvInitAlloc_32f_C3R(OzkMorphAdvState** ppState, OzkRoiSize roiSize,
    const uint8_t* pMask, OzkRoiSize maskSize, OzkPixelPos anchor);
OZKAPI OzkResult ozkiMorphAdvInitAlloc_32f_C4R(OzkMorphAdvState** ppState, OzkRoiSize roiSize,
    const uint8_t* pMask, OzkRoiSize maskSize, OzkPixelPos anchor);
OZKAPI OzkResult ozkiMorphAdvInitAlloc_8u_C1R(OzkMorphAdvState** ppState, OzkRoiSize roiSize,
    const uint8_t* pMask, OzkRoiSize maskSize, OzkPixelPos anchor);
OZKAPI OzkResult ozkiMorphAdvInitAlloc_8u_C3R(OzkMorphAdvState** ppState, OzkRoiSize roiSize,
    const uint8_t* pMask, OzkRoiSize maskSize, OzkPixelPos anchor);
OZKAPI OzkResult ozkiMorphAdvInitAlloc_8u_C4R(OzkMorphAdvState** ppState, OzkRoiSize roiSize,
    const uint8_t* pMask, OzkRoiSize maskSize, OzkPixelPos anchor);
OZKAPI OzkResult ozkiMorphAdvFree(OzkMorphAdvState* pState);

/* Opening (erosion, then dilation with the reflected mask), closing (dilation, then erosion with the
   reflected mask), top-hat (source - opening), black-hat (closing - source) and gradient (dilation -
   erosion), differences saturated at 0 (16s: to -32768 .. 32767). borderType & 0xF is
   ozkEdgeReplicate, with ozkEdgeMemAbove / Below / Left / Right naming sides read from the memory
   around the ROI (as far as both passes reach there), or ozkEdgeFromMemory (every side; the source
   provides mW - 1 columns and mH - 1 rows beyond what one pass reads); else ozkResultBadBorder.
   borderValue is not read. pBuffer: the size ozkiMorphAdvGetSize_* reports for the state's ROI
   and mask. A ROI wider than the state's (opening, closing and the hats; the gradient accepts
   mW - 1 more) or a region that does not fit the temporary image gives ozkResultBadSize before
   anything is written. Source and destination are different images; the gradient writes the
   state's temporary image, so two gradients never share a state. */
OZKAPI OzkResult ozkiMorphOpenBorder_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphOpenBorder_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphOpenBorder_8u_C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphOpenBorder_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, int16_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphOpenBorder_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, uint16_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphOpenBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphOpenBorder_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphOpenBorder_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphCloseBorder_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphCloseBorder_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphCloseBorder_8u_C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphCloseBorder_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, int16_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphCloseBorder_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, uint16_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphCloseBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphCloseBorder_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphCloseBorder_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphTophatBorder_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphTophatBorder_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphTophatBorder_8u_C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphTophatBorder_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, int16_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphTophatBorder_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, uint16_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphTophatBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphTophatBorder_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphTophatBorder_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphBlackhatBorder_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphBlackhatBorder_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphBlackhatBorder_8u_C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphBlackhatBorder_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, int16_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphBlackhatBorder_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, uint16_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphBlackhatBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphBlackhatBorder_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphBlackhatBorder_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphGradientBorder_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphGradientBorder_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphGradientBorder_8u_C4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphGradientBorder_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, int16_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphGradientBorder_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, uint16_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphGradientBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphGradientBorder_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphGradientBorder_32f_C4R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
    OzkRoiSize roiSize, OzkBorderMode borderType, float borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);

/* Bit images: pixel k of a row is bit (offset + k) & 7 of byte (offset + k) >> 3 from the row
   pointer, least significant bit first; any offset >= 0. Steps: both at least (width + 7) / 8
   bytes (the offset not counted; each row provides offset + width bits). Other types: both steps
   against one ROI row, then 16- and 32-bit steps a multiple of the element size, after the sizes;
   a state and a buffer may lie at any address. */
OZKAPI OzkResult ozkiMorphOpenBorder_1u_C1R(const uint8_t* pSrc, int32_t srcStep, int32_t srcBitOffset,
    uint8_t* pDst, int32_t dstStep, int32_t dstBitOffset, OzkRoiSize roiSize, OzkBorderMode borderType,
    uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphCloseBorder_1u_C1R(const uint8_t* pSrc, int32_t srcStep, int32_t srcBitOffset,
    uint8_t* pDst, int32_t dstStep, int32_t dstBitOffset, OzkRoiSize roiSize, OzkBorderMode borderType,
    uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphTophatBorder_1u_C1R(const uint8_t* pSrc, int32_t srcStep, int32_t srcBitOffset,
    uint8_t* pDst, int32_t dstStep, int32_t dstBitOffset, OzkRoiSize roiSize, OzkBorderMode borderType,
    uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphBlackhatBorder_1u_C1R(const uint8_t* pSrc, int32_t srcStep, int32_t srcBitOffset,
    uint8_t* pDst, int32_t dstStep, int32_t dstBitOffset, OzkRoiSize roiSize, OzkBorderMode borderType,
    uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMorphGradientBorder_1u_C1R(const uint8_t* pSrc, int32_t srcStep, int32_t srcBitOffset,
    uint8_t* pDst, int32_t dstStep, int32_t dstBitOffset, OzkRoiSize roiSize, OzkBorderMode borderType,
    uint8_t borderValue, OzkMorphAdvState* pState, uint8_t* pBuffer);

/* (end of Advanced morphology) */

/* ---- Gray-scale morphology ---------------------------------------------------------------------- */

/* A gray-scale structuring element: the mask size, its anchor, the largest ROI it serves and one
   weight per cell (int32 for 8u, float for 32f), in one block. It points into itself: use it where
   it was built. */
typedef struct OzkMorphGrayState OzkMorphGrayState;

/* Bytes of the state: the header plus 4 bytes per mask cell. roiSize and pMask are checked only. A
   size that does not fit 32 bits gives ozkResultBadSize. */
OZKAPI OzkResult ozkiMorphGrayGetSize_8u_C1R(OzkRoiSize roiSize, const int32_t* pMask, OzkRoiSize maskSize,
                                             int32_t* pSize);
OZKAPI OzkResult ozkiMorphGrayGetSize_32f_C1R(OzkRoiSize roiSize, const float* pMask, OzkRoiSize maskSize,
                                              int32_t* pSize);
/* Builds the state in caller memory of the queried size; the anchor must lie in the mask
   (ozkResultBadAnchor). */
OZKAPI OzkResult ozkiMorphGrayInit_8u_C1R(OzkMorphGrayState* pState, OzkRoiSize roiSize, const int32_t* pMask,
                                          OzkRoiSize maskSize, OzkPixelPos anchor);
OZKAPI OzkResult ozkiMorphGrayInit_32f_C1R(OzkMorphGrayState* pState, OzkRoiSize roiSize, const float* pMask,
                                           OzkRoiSize maskSize, OzkPixelPos anchor);
/* Allocates and builds; *ppState is written on success only. Release with the matching Free. */
OZKAPI OzkResult ozkiMorphGrayInitAlloc_8u_C1R(OzkMorphGrayState** ppState, OzkRoiSize roiSize,
                                               const int32_t* pMask, OzkRoiSize maskSize, OzkPixelPos anchor);
OZKAPI OzkResult ozkiMorphGrayInitAlloc_32f_C1R(OzkMorphGrayState** ppState, OzkRoiSize roiSize,
                                                const float* pMask, OzkRoiSize maskSize, OzkPixelPos anchor);
OZKAPI OzkResult ozkiMorphGrayFree_8u_C1R(OzkMorphGrayState* pState);
OZKAPI OzkResult ozkiMorphGrayFree_32f_C1R(OzkMorphGrayState* pState);

/* dst(x, y) = the largest (dilation) or smallest (erosion) of src(x - anchorX + mx, y - anchorY + my)
   + weight(mx, my) over every mask cell, the mask not reflected and the weight added in both;
   coordinates outside the ROI take the nearest ROI pixel. borderType must be exactly ozkEdgeReplicate
   (else ozkResultBadArgument); the ROI may not exceed the state's. 8u: exact sums saturated to 0..255
   (start values 0 and 255 take part). 32f: sums in double, a NaN sum never wins, the start value is
   -FLT_MAX (dilation) or FLT_MAX (erosion), one rounding to float. Steps: both against one ROI
   row (ozkResultBadStep), 32f a multiple of 4 (ozkResultStepNotMultiple), after the ROI size; the
   state may lie at any address. */
OZKAPI OzkResult ozkiGrayDilateBorder_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                             OzkRoiSize roiSize, OzkBorderMode borderType,
                                             const OzkMorphGrayState* pState);
OZKAPI OzkResult ozkiGrayDilateBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                              OzkRoiSize roiSize, OzkBorderMode borderType,
                                              const OzkMorphGrayState* pState);
OZKAPI OzkResult ozkiGrayErodeBorder_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                            OzkRoiSize roiSize, OzkBorderMode borderType,
                                            const OzkMorphGrayState* pState);
OZKAPI OzkResult ozkiGrayErodeBorder_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                             OzkRoiSize roiSize, OzkBorderMode borderType,
                                             const OzkMorphGrayState* pState);

/* (end of Gray-scale morphology) */

/* ---- Morphological reconstruction --------------------------------------------------------------- */

/* Work-buffer size of reconstruction of a roiSize image of dataType (ozkElem8u, ozkElem16u, ozkElem32f
   or ozkElem64f) with numChannels 1: 4W + H + 161 (8u), 8W + 2H + 322 (16u), 16W + H + 164 (32f),
   32W + H + 168 (64f) bytes. A size that does not fit 32 bits gives ozkResultBadSize. */
OZKAPI OzkResult ozkiMorphReconstructGetBufferSize(OzkRoiSize roiSize, OzkElemType dataType, int32_t numChannels,
                                                   int32_t* pBufSize);
OZKAPI OzkResult ozkiMorphReconstructGetBufferSize_8u_C1(OzkRoiSize roiSize, int32_t* pBufSize);
OZKAPI OzkResult ozkiMorphReconstructGetBufferSize_16u_C1(OzkRoiSize roiSize, int32_t* pBufSize);
OZKAPI OzkResult ozkiMorphReconstructGetBufferSize_32f_C1(OzkRoiSize roiSize, int32_t* pBufSize);
OZKAPI OzkResult ozkiMorphReconstructGetBufferSize_64f_C1(OzkRoiSize roiSize, int32_t* pBufSize);

/* Reconstruction of the marker pSrcDst under the mask pSrc, in place: dilation repeats "maximum over
   the element and its neighbours, then the minimum with the mask" until nothing changes (erosion the
   dual); norm ozkMetricChessboard (8 neighbours) or ozkMetricCityBlock (4 neighbours), pixels outside
   the ROI take no part. pBuf holds the size the matching query returns. Floats: a NaN marker element
   takes its mask value; a NaN mask element bounds nothing in the later passes, though the first
   scans may refill it only from its right; the iteration ends when a pass changes nothing (a NaN
   that stays NaN is no change). Steps: both against one ROI row, then (16u, 32f, 64f) a multiple
   of the element size, after the ROI size. */
OZKAPI OzkResult ozkiMorphReconstructDilate_8u_C1IR(const uint8_t* pSrc, int32_t srcStep, uint8_t* pSrcDst,
                                                    int32_t srcDstStep, OzkRoiSize roiSize, uint8_t* pBuf,
                                                    OzkMetric norm);
OZKAPI OzkResult ozkiMorphReconstructDilate_16u_C1IR(const uint16_t* pSrc, int32_t srcStep, uint16_t* pSrcDst,
                                                     int32_t srcDstStep, OzkRoiSize roiSize, uint8_t* pBuf,
                                                     OzkMetric norm);
OZKAPI OzkResult ozkiMorphReconstructDilate_32f_C1IR(const float* pSrc, int32_t srcStep, float* pSrcDst,
                                                     int32_t srcDstStep, OzkRoiSize roiSize, uint8_t* pBuf,
                                                     OzkMetric norm);
OZKAPI OzkResult ozkiMorphReconstructDilate_64f_C1IR(const double* pSrc, int32_t srcStep, double* pSrcDst,
                                                     int32_t srcDstStep, OzkRoiSize roiSize, uint8_t* pBuf,
                                                     OzkMetric norm);
OZKAPI OzkResult ozkiMorphReconstructErode_8u_C1IR(const uint8_t* pSrc, int32_t srcStep, uint8_t* pSrcDst,
                                                   int32_t srcDstStep, OzkRoiSize roiSize, uint8_t* pBuf,
                                                   OzkMetric norm);
OZKAPI OzkResult ozkiMorphReconstructErode_16u_C1IR(const uint16_t* pSrc, int32_t srcStep, uint16_t* pSrcDst,
                                                    int32_t srcDstStep, OzkRoiSize roiSize, uint8_t* pBuf,
                                                    OzkMetric norm);
OZKAPI OzkResult ozkiMorphReconstructErode_32f_C1IR(const float* pSrc, int32_t srcStep, float* pSrcDst,
                                                    int32_t srcDstStep, OzkRoiSize roiSize, uint8_t* pBuf,
                                                    OzkMetric norm);
OZKAPI OzkResult ozkiMorphReconstructErode_64f_C1IR(const double* pSrc, int32_t srcStep, double* pSrcDst,
                                                    int32_t srcDstStep, OzkRoiSize roiSize, uint8_t* pBuf,
                                                    OzkMetric norm);

/* (end of Morphological reconstruction) */

/* ============================================================================================== */
/* Corner measures and gradient filters                                                           */
/* ============================================================================================== */

/* ---- Harris corners and line suppression -------------------------------------------------------- */

/* Harris response scale * a^4 * (A*B - C^2 - k*(A + B)^2) of every pixel, where A, B and C are the
   means over the a x a window (a = avgWndSize; offsets -(a-1)/2 .. a/2) of gx^2, gy^2 and gx*gy,
   and gx, gy are the unnormalised first derivatives (filterType ozkDerivFilterSobel with mask 33
   or 55, ozkDerivFilterScharr or ozkDerivFilterCentral with mask 33). Border kinds 0 (borderValue
   around the source; products beyond the image count as 0 in the means), 1 (nearest pixel;
   products repeat the edge products) and 6 (all from memory), plus the side flags. pBuffer holds
   the bytes of ozkiHarrisCornerGetBufferSize for the same ROI, mask and window (dataType ozkElem32f
   for the 32f source, ozkElem8u for the 8u source); it is aligned to 64 bytes internally; a window
   for which that query fails gives ozkResultBadSize. Steps: 32f steps (both of the 32f function,
   the destination's of the 8u one) must be multiples of 4 (ozkResultStepNotMultiple, tested right
   after the ROI size); every step must be at least one row, 4W bytes for 32f images and W for the
   8u source (ozkResultBadStep, tested after the window). */
OZKAPI OzkResult ozkiHarrisCornerGetBufferSize(OzkRoiSize roiSize, OzkFixedMask mask, int32_t avgWndSize,
                                               OzkElemType dataType, int32_t numChannels, int32_t* pBufferSize);
OZKAPI OzkResult ozkiHarrisCorner_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          OzkRoiSize roiSize, OzkDerivFilter filterType, OzkFixedMask mask,
                                          int32_t avgWndSize, float k, float scale, OzkBorderMode borderType,
                                          float borderValue, uint8_t* pBuffer);
OZKAPI OzkResult ozkiHarrisCorner_8u32f_C1R(const uint8_t* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                            OzkRoiSize roiSize, OzkDerivFilter filterType, OzkFixedMask mask,
                                            int32_t avgWndSize, float k, float scale, OzkBorderMode borderType,
                                            uint8_t borderValue, uint8_t* pBuffer);

/* Copies pFeature to pDst, with 0 wherever the window means of the source's gradient products are
   line-like: (A + B)^2 > threshold * (A*B - C^2). Derivatives, windows and borders as the 8u
   Harris response; the size query is ozkiHarrisCornerGetBufferSize's (pass ozkElem8u). All three
   steps must be at least W bytes, any value above (ozkResultBadStep, tested after the window). */
OZKAPI OzkResult ozkiLineSuppressionGetBufferSize(OzkRoiSize roiSize, OzkFixedMask mask, int32_t avgWndSize,
                                                  OzkElemType dataType, int32_t numChannels, int32_t* pBufferSize);
OZKAPI OzkResult ozkiLineSuppression_8u_C1R(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pFeature,
                                            int32_t featureStep, uint8_t* pDst, int32_t dstStep, OzkRoiSize roiSize,
                                            OzkDerivFilter filterType, OzkFixedMask mask, int32_t avgWndSize,
                                            float threshold, OzkBorderMode borderType, uint8_t borderValue,
                                            uint8_t* pBuffer);


/* (end of Harris corners and line suppression) */

/* ---- Eigenvalues and minimum eigenvalue --------------------------------------------------------- */

/* The gradient structure tensor of every pixel: unscaled derivatives by the Sobel kind (0,
   aperture 3 or 5; x = left minus right) or the Scharr kind (1, aperture 3; x = right minus left),
   both y = lower minus upper row, with a replicated border; their products dx*dx, dy*dy and dx*dy
   averaged over a window x window mean (3 or 5, replicated border); the means times
   s = 1 / (2^(2 aperture - 2) * 255) (Scharr: times 0.6125) give a, b and c (the same s for 8u and
   32f sources). EigenValsVecs writes six floats per pixel: lambda1 >= lambda2, then the
   eigenvectors x1, y1 (of lambda1) and x2, y2. A degenerate pixel, min(a, b) < 0.01 max(a, b) or
   a*b - c^2 < 0.01 max(a, b), gets six zeros; the second test compares quantities of different
   scale, so it depends on s and the image's contrast (on an 8u photograph with Sobel 3 it clears
   about a third of the pixels, clean edges included). Where |c| < 0.01 max(a, b) the
   eigenvectors are the axes 1, 0, 0, 1. MinEigenVal writes the smaller eigenvalue, with no
   degenerate rule. pBuffer holds the bytes of the matching size query for the same ROI, aperture
   and window. */
OZKAPI OzkResult ozkiEigenValsVecsGetBufferSize_32f_C1R(OzkRoiSize roiSize, int32_t apertureSize, int32_t avgWindow,
                                                       int32_t* pBufferSize);
OZKAPI OzkResult ozkiEigenValsVecsGetBufferSize_8u32f_C1R(OzkRoiSize roiSize, int32_t apertureSize,
                                                         int32_t avgWindow, int32_t* pBufferSize);
OZKAPI OzkResult ozkiMinEigenValGetBufferSize_32f_C1R(OzkRoiSize roiSize, int32_t apertureSize, int32_t avgWindow,
                                                     int32_t* pBufferSize);
OZKAPI OzkResult ozkiMinEigenValGetBufferSize_8u32f_C1R(OzkRoiSize roiSize, int32_t apertureSize, int32_t avgWindow,
                                                       int32_t* pBufferSize);
OZKAPI OzkResult ozkiEigenValsVecs_32f_C1R(const float* pSrc, int32_t srcStep, float* pEigenVV, int32_t eigStep,
                                          OzkRoiSize roiSize, OzkDerivKind kernType, int32_t apertureSize,
                                          int32_t avgWindow, uint8_t* pBuffer);
OZKAPI OzkResult ozkiEigenValsVecs_8u32f_C1R(const uint8_t* pSrc, int32_t srcStep, float* pEigenVV, int32_t eigStep,
                                            OzkRoiSize roiSize, OzkDerivKind kernType, int32_t apertureSize,
                                            int32_t avgWindow, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMinEigenVal_32f_C1R(const float* pSrc, int32_t srcStep, float* pMinEigenVal, int32_t minValStep,
                                        OzkRoiSize roiSize, OzkDerivKind kernType, int32_t apertureSize,
                                        int32_t avgWindow, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMinEigenVal_8u32f_C1R(const uint8_t* pSrc, int32_t srcStep, float* pMinEigenVal,
                                          int32_t minValStep, OzkRoiSize roiSize, OzkDerivKind kernType,
                                          int32_t apertureSize, int32_t avgWindow, uint8_t* pBuffer);


/* (end of Eigenvalues and minimum eigenvalue) */

/* ============================================================================================== */
/* Edges, keypoints, peaks and lines                                                              */
/* ============================================================================================== */

/* ---- Canny edges -------------------------------------------------------------------------------- */

/* Canny edges of caller derivative images (x along a row, y down the columns): 255 on edges, 0
   elsewhere; bytes beyond the ROI untouched. Magnitude |dx| + |dy|; 16s: low test magnitude > low,
   32f: magnitude >= low; strong when magnitude > high. The buffer size comes from ozkiCannyGetSize;
   any alignment. */
OZKAPI OzkResult ozkiCannyGetSize(OzkRoiSize roiSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiCanny_16s8u_C1R(const int16_t* pSrcDx, int32_t srcDxStep, const int16_t* pSrcDy,
                                     int32_t srcDyStep, uint8_t* pDstEdges, int32_t dstEdgeStep,
                                     OzkRoiSize roiSize, float lowThresh, float highThresh, uint8_t* pBuffer);
OZKAPI OzkResult ozkiCanny_32f8u_C1R(const float* pSrcDx, int32_t srcDxStep, const float* pSrcDy,
                                     int32_t srcDyStep, uint8_t* pDstEdges, int32_t dstEdgeStep,
                                     OzkRoiSize roiSize, float lowThresh, float highThresh, uint8_t* pBuffer);

/* Canny edges of an 8u image: derivatives by filterType (ozkDerivFilterSobel with mask 33 or 55,
   ozkDerivFilterScharr with mask 33; x right minus left, y lower minus upper), magnitude by norm
   (ozkMagnitudeAbsSum or ozkMagnitudeEuclid) kept when above lowThresh, strong above highThresh.
   Border: low nibble ozkEdgeConstant (borderValue), ozkEdgeReplicate or ozkEdgeFromMemory, with
   side flags ozkEdgeMemAbove/Below/Left/Right reading 1 (3x3) or 2 (5x5) pixels around the ROI.
   Nibble 6 without flags reads every side from memory. Both steps must be at least W bytes
   (ozkResultBadStep, tested after the ROI size). */
OZKAPI OzkResult ozkiCannyBorderGetSize(OzkRoiSize roiSize, OzkDerivFilter filterType, OzkFixedMask mask,
                                        OzkElemType dataType, int32_t* pBufferSize);
OZKAPI OzkResult ozkiCannyBorder_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                        OzkRoiSize roiSize, OzkDerivFilter filterType, OzkFixedMask mask,
                                        OzkBorderMode border, uint8_t borderValue, float lowThresh,
                                        float highThresh, OzkMagnitudeRule norm, uint8_t* pBuffer);

/* (end of Canny edges) */

/* ---- FAST corners ------------------------------------------------------------------------------- */

/* Options of the FAST detector state (valid values: 0x04, 0x05, 0x24, 0x25, 0x26, 0x27). */
enum {
    ozkFastNOrientation = 0x01, /* an orientation bin per corner; orientationBins 1..64 */
    ozkFastNSuppression = 0x02, /* keep corners not exceeded in their 3x3 neighbourhood; needs Score */
    ozkFastNCornerMap   = 0x04, /* always set */
    ozkFastNScore       = 0x20  /* write a score map beside the corner map */
};
/* Corner-map byte: the type in the two high bits, the orientation bin in the low six. */
enum { ozkFastNDarker = 0x80, ozkFastNBrighter = 0x40 };

/* One listed corner (24 bytes). orientationBin -1 and angle -1.0 without ozkFastNOrientation;
   score -1.0 without ozkFastNScore. angle is orientationBin * 360 / orientationBins degrees. */
typedef struct OzkFastNCornerRecord {
    int32_t x;
    int32_t y;
    int32_t cornerType; /* 1 darker, 0 brighter */
    int32_t orientationBin;
    float angle;
    float score;
} OzkFastNCornerRecord;

/* FAST segment-test corners of 8u images. The state is built once per image size and parameters in
   caller memory (size from ozkiFastNGetSize; it has no release). radius 1, 2, 3, 5, 7 or 9 (8, 12,
   16, 28, 40, 52 circle points), segmentLength N with count/2 < N < count. threshold >= 0 (NaN is
   refused), truncated toward zero; a point is brighter when v - c > threshold, darker when
   c - v > threshold. dataType must be ozkElem8u and channels 1. */
OZKAPI OzkResult ozkiFastNGetSize(OzkRoiSize imageSize, int32_t radius, int32_t segmentLength,
                                  int32_t orientationBins, int32_t options, OzkElemType dataType, int32_t channels,
                                  int32_t* pSpecSize);
OZKAPI OzkResult ozkiFastNInit(OzkRoiSize imageSize, int32_t radius, int32_t segmentLength, int32_t orientationBins,
                               int32_t options, float threshold, OzkElemType dataType, int32_t channels,
                               uint8_t* pSpecBuffer);
/* Work-buffer size of a detection over a region of roiSize (the state is only tested for null). */
OZKAPI OzkResult ozkiFastNGetBufferSize(const uint8_t* pSpecBuffer, OzkRoiSize roiSize, int32_t* pBufferSize);
/* Corners of the region at roiOffset (image coordinates; pSrc is pixel (0, 0) of the whole image of
   the state's size) into the corner map pDst (and with ozkFastNScore the score map pScore), both of
   the region's size. Only pixels at least radius away from every image edge can be corners; the
   region is cropped to the image, which returns the warning ozkResultRoiTrimmed (a region wholly
   outside the image writes a count of 0 and nothing else). srcStep must be at least the image's
   width, dstStep (and scoreStep with ozkFastNScore) at least the width of the region as cropped to
   the image (ozkResultBadStep, after the state checks; a region wholly outside uses no map). */
OZKAPI OzkResult ozkiFastN_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                  uint8_t* pScore, int32_t scoreStep, int32_t* pNumCorners, OzkPixelPos roiOffset,
                                  OzkRoiSize roiSize, const uint8_t* pSpecBuffer, uint8_t* pBuffer);
/* Lists the corners of a corner map in raster order: at most maxCorners records, and the number of
   corners of the whole map in *pNumCorners. pScoreMap is read only with ozkFastNScore. The map steps
   must be at least the width (ozkResultBadStep): cornerMapStep after the sizes, scoreMapStep (only
   with ozkFastNScore) after the state checks. */
OZKAPI OzkResult ozkiFastN2DToVec_8u(const uint8_t* pCornerMap, int32_t cornerMapStep, const uint8_t* pScoreMap,
                                     int32_t scoreMapStep, OzkFastNCornerRecord* pCorners, OzkRoiSize roiSize,
                                     int32_t maxCorners, int32_t* pNumCorners, const uint8_t* pSpecBuffer);

/* (end of FAST corners) */

/* ---- Peaks, colour gradient, Hough lines, fast arctangent --------------------------------------- */

/* Local extrema of a one-channel image whose magnitude exceeds threshold, in raster order: a positive
   pixel is a peak when no neighbour is larger, a pixel of zero or below when no neighbour is smaller
   (32f: equal within the smallest normal float). norm ozkMetricChessboard tests the 3x3 window,
   ozkMetricCityBlock the four direct neighbours; `border` rows and columns along each edge (at least 1,
   at most half the width and height) are not tested. The search stops with ozkResultNoError once
   maxPeakCount peaks are listed. The buffer size depends on the ROI width only. */
OZKAPI OzkResult ozkiFindPeaks3x3GetBufferSize_32f_C1R(int32_t roiWidth, int32_t* pBufferSize);
OZKAPI OzkResult ozkiFindPeaks3x3GetBufferSize_32s_C1R(int32_t roiWidth, int32_t* pBufferSize);
OZKAPI OzkResult ozkiFindPeaks3x3_32f_C1R(const float* pSrc, int32_t srcStep, OzkRoiSize roiSize, float threshold,
                                          OzkPixelPos* pPeak, int32_t maxPeakCount, int32_t* pPeakCount,
                                          OzkMetric norm, int32_t border, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFindPeaks3x3_32s_C1R(const int32_t* pSrc, int32_t srcStep, OzkRoiSize roiSize, int32_t threshold,
                                          OzkPixelPos* pPeak, int32_t maxPeakCount, int32_t* pPeakCount,
                                          OzkMetric norm, int32_t border, uint8_t* pBuffer);

/* One gradient value per pixel from three interleaved channel gradients: norm ozkMetricChessboard
   the largest, ozkMetricCityBlock the sum, ozkMetricEuclid the Euclidean length (8u, 16u: sum and
   length divided by 3, rounded; 32f: of the absolute values). */
OZKAPI OzkResult ozkiGradientColorToGray_8u_C3C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                  int32_t dstStep, OzkRoiSize roiSize, OzkMetric norm);
OZKAPI OzkResult ozkiGradientColorToGray_16u_C3C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                   int32_t dstStep, OzkRoiSize roiSize, OzkMetric norm);
OZKAPI OzkResult ozkiGradientColorToGray_32f_C3C1R(const float* pSrc, int32_t srcStep, float* pDst,
                                                   int32_t dstStep, OzkRoiSize roiSize, OzkMetric norm);

/* A straight line in normal form rho = x cos(theta) + y sin(theta) (x column, y row of the ROI). */
typedef struct OzkPolarLine {
    float rho;
    float theta;
} OzkPolarLine;

/* Standard Hough lines of an 8u image (any non-zero byte votes): the strongest local maxima of the
   vote array with more than threshold votes, strongest first (equal votes: lower angle, then lower
   rho first). Angles 0, deltaTheta, ... up to 3.14159; rho steps deltaRho. More qualifying peaks
   than maxLineCount: the strongest are written and ozkResultTooManyResults returned. The Region form
   searches only the rho and theta window dstRoi[0] .. dstRoi[1] (inclusive; the theta bounds are
   clamped into [0, 3.14159] and written back). srcStep must be at least 1 and at least the width
   (ozkResultBadStep, tested before the sizes). Steps and bin counts whose vote arithmetic does not
   fit 32 bits give ozkResultBadArgument, and so does a deltaRho that leaves no rho bin, in the size
   query as well; a size that does not fit 32 bits ozkResultBadSize. */
OZKAPI OzkResult ozkiHoughLineGetSize_8u_C1R(OzkRoiSize roiSize, float deltaRho, float deltaTheta,
                                             int32_t maxLineCount, int32_t* pBufferSize);
OZKAPI OzkResult ozkiHoughLine_8u32f_C1R(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize, float deltaRho,
                                         float deltaTheta, int32_t threshold, OzkPolarLine* pLine,
                                         int32_t maxLineCount, int32_t* pLineCount, uint8_t* pBuffer);
OZKAPI OzkResult ozkiHoughLine_Region_8u32f_C1R(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize,
                                                OzkPolarLine* pLine, OzkPolarLine* dstRoi, int32_t maxLineCount,
                                                int32_t* pLineCount, float deltaRho, float deltaTheta,
                                                int32_t threshold, uint8_t* pBuffer);

/* A hint an initialiser stores in its state; nothing depends on it. */
#ifndef OZK_CALLER_HINT_DEFINED
#define OZK_CALLER_HINT_DEFINED
typedef int32_t OzkCallerHint;
#endif

/* A line segment from (x0, y0) to (x1, y1). */
typedef struct OzkLineSegment {
    int32_t x0;
    int32_t y0;
    int32_t x1;
    int32_t y1;
} OzkLineSegment;

/* Probabilistic Hough segments: edge points drawn in a fixed pseudo-random order vote; a point whose
   best angle reaches threshold is followed along that line both ways, bridging up to lineGap missing
   pixels; a segment whose larger extent is at least lineLength is reported and its votes withdrawn.
   The angle record (sized and built by the first two calls, reusable for any image of the ROI size)
   holds the steps and the angle table. ROIs wider or taller than 65536 give ozkResultBadSize; srcStep
   must be at least the width (ozkResultBadStep, after the sizes); a full output ends the call with
   ozkResultTooManyResults. The caller's MXCSR is the same after the call. */
typedef struct OzkHoughProbLineSpec OzkHoughProbLineSpec;
OZKAPI OzkResult ozkiHoughProbLineGetSize_8u_C1R(OzkRoiSize roiSize, float deltaRho, float deltaTheta,
                                                 int32_t* pSpecSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiHoughProbLineInit_8u32f_C1R(OzkRoiSize roiSize, float deltaRho, float deltaTheta,
                                                 OzkCallerHint hint, OzkHoughProbLineSpec* pSpec);
OZKAPI OzkResult ozkiHoughProbLine_8u32f_C1R(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize,
                                             int32_t threshold, int32_t lineLength, int32_t lineGap,
                                             OzkLineSegment* pLine, int32_t maxLineCount, int32_t* pLineCount,
                                             uint8_t* pBuffer, const OzkHoughProbLineSpec* pSpec);

/* Direction angles of (x, y) in degrees, 0 up to 360, by a quadratic approximation (error about
   0.14 degrees) for every pair of finite values, subnormals included: a pair whose larger magnitude
   lies below 1e-8 or above 2^62 is first scaled by a power of two. (0, 0) gives -0.1405, as (1, 0)
   does. Infinities give the directions of the exact two-argument arctangent to the same accuracy:
   an infinity beside a finite value its axis, two infinities the diagonal (the bits of (+-1, +-1)
   with their signs). */
OZKAPI OzkResult ozkibFastArctan_32f(const float* pSrcY, const float* pSrcX, float* pDst, int32_t len);

/* (end of Peaks) */

/* ============================================================================================== */
/* Image pyramids                                                                                 */
/* ============================================================================================== */

/* ---- Pyramid levels, records, layers and Gaussian 5x5 ------------------------------------------- */

/* Level sizes of a fractional-rate pyramid: the range of sizes the next larger level may have,
   and the one size of the next smaller level. rate in (1, 10]. Steps of the layer and Gaussian
   functions: the source's against one source ROI row, the destination's against one row of its
   own ROI (Gaussian: (width + 1) / 2 or 2 width pixels), then 16u and 32f steps a multiple of the
   element size. */
OZKAPI OzkResult ozkiGetPyramidUpROI(OzkRoiSize srcRoi, OzkRoiSize* pDstRoiMin, OzkRoiSize* pDstRoiMax, float rate);
OZKAPI OzkResult ozkiGetPyramidDownROI(OzkRoiSize srcRoi, OzkRoiSize* pDstRoi, float rate);

/* A pyramid record of up to `level` levels above the base (released with ozkiPyramidFree):
   *ppPyramid receives an OzkPyramidRecord. Its sizes and scales are set; the caller stores the first
   pixel and the row step of each level (entry 0: the base) before the tracker reads the record.
   The library never changes a record after creating it, and the level images stay the caller's. */
typedef struct OzkPyramidRecord {
    void** levelImages;     /* levelCount + 1 image pointers, all null at first */
    OzkRoiSize* levelRois;  /* entry 0 the base size, entry i + 1 the down size of entry i */
    double* levelRates;     /* entry i: rate^-i */
    int32_t* levelSteps;    /* levelCount + 1 row steps in bytes, all 0 at first */
    void* layerState;       /* the caller's, never read by the library */
    int32_t levelCount;     /* levels above the base */
} OzkPyramidRecord;
OZKAPI OzkResult ozkiPyramidInitAlloc(void** ppPyramid, int32_t level, OzkRoiSize roiSize, float rate);

/* Layer-down states (released with ozkiPyramidLayerDownFree_*): the caller's odd kernel, of which
   the centre and the left half are used, for sources up to srcRoi; mode 2. */
OZKAPI OzkResult ozkiPyramidLayerDownInitAlloc_8u_C1R(void** ppState, OzkRoiSize srcRoi, float rate,
                                                     const int16_t* pKernel, int32_t kernelSize, int32_t mode);
OZKAPI OzkResult ozkiPyramidLayerDownInitAlloc_8u_C3R(void** ppState, OzkRoiSize srcRoi, float rate,
                                                     const int16_t* pKernel, int32_t kernelSize, int32_t mode);
OZKAPI OzkResult ozkiPyramidLayerDownInitAlloc_16u_C1R(void** ppState, OzkRoiSize srcRoi, float rate,
                                                      const int16_t* pKernel, int32_t kernelSize, int32_t mode);
OZKAPI OzkResult ozkiPyramidLayerDownInitAlloc_16u_C3R(void** ppState, OzkRoiSize srcRoi, float rate,
                                                      const int16_t* pKernel, int32_t kernelSize, int32_t mode);
OZKAPI OzkResult ozkiPyramidLayerDownInitAlloc_32f_C1R(void** ppState, OzkRoiSize srcRoi, float rate,
                                                      const float* pKernel, int32_t kernelSize, int32_t mode);
OZKAPI OzkResult ozkiPyramidLayerDownInitAlloc_32f_C3R(void** ppState, OzkRoiSize srcRoi, float rate,
                                                      const float* pKernel, int32_t kernelSize, int32_t mode);

/* The next smaller level: smoothing at source resolution, then resampling at the state's rate;
   dstRoi must be the down size of srcRoi. */
OZKAPI OzkResult ozkiPyramidLayerDown_8u_C1R(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize srcRoi, uint8_t* pDst,
                                            int32_t dstStep, OzkRoiSize dstRoi, void* pState);
OZKAPI OzkResult ozkiPyramidLayerDown_8u_C3R(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize srcRoi, uint8_t* pDst,
                                            int32_t dstStep, OzkRoiSize dstRoi, void* pState);
OZKAPI OzkResult ozkiPyramidLayerDown_16u_C1R(const uint16_t* pSrc, int32_t srcStep, OzkRoiSize srcRoi,
                                             uint16_t* pDst, int32_t dstStep, OzkRoiSize dstRoi, void* pState);
OZKAPI OzkResult ozkiPyramidLayerDown_16u_C3R(const uint16_t* pSrc, int32_t srcStep, OzkRoiSize srcRoi,
                                             uint16_t* pDst, int32_t dstStep, OzkRoiSize dstRoi, void* pState);
OZKAPI OzkResult ozkiPyramidLayerDown_32f_C1R(const float* pSrc, int32_t srcStep, OzkRoiSize srcRoi, float* pDst,
                                             int32_t dstStep, OzkRoiSize dstRoi, void* pState);
OZKAPI OzkResult ozkiPyramidLayerDown_32f_C3R(const float* pSrc, int32_t srcStep, OzkRoiSize srcRoi, float* pDst,
                                             int32_t dstStep, OzkRoiSize dstRoi, void* pState);

/* Layer-up states (released with ozkiPyramidLayerUpFree_*) for destinations up to roi; mode 2. */
OZKAPI OzkResult ozkiPyramidLayerUpInitAlloc_8u_C1R(void** ppState, OzkRoiSize roi, float rate, const int16_t* pKernel,
                                                   int32_t kernelSize, int32_t mode);
OZKAPI OzkResult ozkiPyramidLayerUpInitAlloc_8u_C3R(void** ppState, OzkRoiSize roi, float rate, const int16_t* pKernel,
                                                   int32_t kernelSize, int32_t mode);
OZKAPI OzkResult ozkiPyramidLayerUpInitAlloc_16u_C1R(void** ppState, OzkRoiSize roi, float rate, const int16_t* pKernel,
                                                    int32_t kernelSize, int32_t mode);
OZKAPI OzkResult ozkiPyramidLayerUpInitAlloc_16u_C3R(void** ppState, OzkRoiSize roi, float rate, const int16_t* pKernel,
                                                    int32_t kernelSize, int32_t mode);
OZKAPI OzkResult ozkiPyramidLayerUpInitAlloc_32f_C1R(void** ppState, OzkRoiSize roi, float rate, const float* pKernel,
                                                    int32_t kernelSize, int32_t mode);
OZKAPI OzkResult ozkiPyramidLayerUpInitAlloc_32f_C3R(void** ppState, OzkRoiSize roi, float rate, const float* pKernel,
                                                    int32_t kernelSize, int32_t mode);

/* The next larger level: dstRoi within ozkiGetPyramidUpROI of srcRoi and not larger than the
   state's roi. Takes a temporary bordered copy from the core allocator. */
OZKAPI OzkResult ozkiPyramidLayerUp_8u_C1R(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize srcRoi, uint8_t* pDst,
                                          int32_t dstStep, OzkRoiSize dstRoi, void* pState);
OZKAPI OzkResult ozkiPyramidLayerUp_8u_C3R(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize srcRoi, uint8_t* pDst,
                                          int32_t dstStep, OzkRoiSize dstRoi, void* pState);
OZKAPI OzkResult ozkiPyramidLayerUp_16u_C1R(const uint16_t* pSrc, int32_t srcStep, OzkRoiSize srcRoi, uint16_t* pDst,
                                           int32_t dstStep, OzkRoiSize dstRoi, void* pState);
OZKAPI OzkResult ozkiPyramidLayerUp_16u_C3R(const uint16_t* pSrc, int32_t srcStep, OzkRoiSize srcRoi, uint16_t* pDst,
                                           int32_t dstStep, OzkRoiSize dstRoi, void* pState);
OZKAPI OzkResult ozkiPyramidLayerUp_32f_C1R(const float* pSrc, int32_t srcStep, OzkRoiSize srcRoi, float* pDst,
                                           int32_t dstStep, OzkRoiSize dstRoi, void* pState);
OZKAPI OzkResult ozkiPyramidLayerUp_32f_C3R(const float* pSrc, int32_t srcStep, OzkRoiSize srcRoi, float* pDst,
                                           int32_t dstStep, OzkRoiSize dstRoi, void* pState);

/* Gaussian 5x5 halving to (width + 1) / 2 x (height + 1) / 2 and doubling to 2 width x 2 height;
   dataType ozkElem8u, ozkElem8s or ozkElem32f, channels 1 or 3. */
OZKAPI OzkResult ozkiPyrDownGetBufSize_Gauss5x5(int32_t roiWidth, int32_t dataType, int32_t channels, int32_t* pBufSize);
OZKAPI OzkResult ozkiPyrDown_Gauss5x5_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                            OzkRoiSize roiSize, uint8_t* pBuffer);
OZKAPI OzkResult ozkiPyrDown_Gauss5x5_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                            OzkRoiSize roiSize, uint8_t* pBuffer);
OZKAPI OzkResult ozkiPyrDown_Gauss5x5_8s_C1R(const int8_t* pSrc, int32_t srcStep, int8_t* pDst, int32_t dstStep,
                                            OzkRoiSize roiSize, uint8_t* pBuffer);
OZKAPI OzkResult ozkiPyrDown_Gauss5x5_8s_C3R(const int8_t* pSrc, int32_t srcStep, int8_t* pDst, int32_t dstStep,
                                            OzkRoiSize roiSize, uint8_t* pBuffer);
OZKAPI OzkResult ozkiPyrDown_Gauss5x5_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                             OzkRoiSize roiSize, uint8_t* pBuffer);
OZKAPI OzkResult ozkiPyrDown_Gauss5x5_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                             OzkRoiSize roiSize, uint8_t* pBuffer);
OZKAPI OzkResult ozkiPyrUpGetBufSize_Gauss5x5(int32_t roiWidth, int32_t dataType, int32_t channels, int32_t* pBufSize);
OZKAPI OzkResult ozkiPyrUp_Gauss5x5_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                          OzkRoiSize roiSize, uint8_t* pBuffer);
OZKAPI OzkResult ozkiPyrUp_Gauss5x5_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                          OzkRoiSize roiSize, uint8_t* pBuffer);
OZKAPI OzkResult ozkiPyrUp_Gauss5x5_8s_C1R(const int8_t* pSrc, int32_t srcStep, int8_t* pDst, int32_t dstStep,
                                          OzkRoiSize roiSize, uint8_t* pBuffer);
OZKAPI OzkResult ozkiPyrUp_Gauss5x5_8s_C3R(const int8_t* pSrc, int32_t srcStep, int8_t* pDst, int32_t dstStep,
                                          OzkRoiSize roiSize, uint8_t* pBuffer);
OZKAPI OzkResult ozkiPyrUp_Gauss5x5_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, uint8_t* pBuffer);
OZKAPI OzkResult ozkiPyrUp_Gauss5x5_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, uint8_t* pBuffer);

/* (end of Pyramid levels) */

/* ============================================================================================== */
/* Motion analysis, tracking and camera geometry                                                  */
/* ============================================================================================== */

/* ---- Sub-pixel copies and optical flow ---------------------------------------------------------- */

/* Sub-pixel window copies: destination (x, y) is the bilinear sample of the source at
 * (x + fx, y + fy), fx and fy the fractional parts of dx and dy (the caller applies the integer
 * parts through pSrc). Reads source columns 0..width and rows 0..height. 8u variants use Q14
 * weights; the Sfs variant shifts by scaleFactor + 14 (defined for -8..17; larger factors give 0).
 * Steps: each against one row of the window (the caller provides the one column and row more that
 * are read), then a multiple of its element size. */
OZKAPI OzkResult ozkiCopySubpix_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                      OzkRoiSize roiSize, float dx, float dy);
OZKAPI OzkResult ozkiCopySubpix_8u16u_C1R_Sfs(const uint8_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                             OzkRoiSize roiSize, float dx, float dy, int32_t scaleFactor);
OZKAPI OzkResult ozkiCopySubpix_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                                       OzkRoiSize roiSize, float dx, float dy);
OZKAPI OzkResult ozkiCopySubpix_16u32f_C1R(const uint16_t* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                          OzkRoiSize roiSize, float dx, float dy);
OZKAPI OzkResult ozkiCopySubpix_8u32f_C1R(const uint8_t* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                         OzkRoiSize roiSize, float dx, float dy);
OZKAPI OzkResult ozkiCopySubpix_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                       OzkRoiSize roiSize, float dx, float dy);

/* Window of dstRoiSize centred on point (source ROI coordinates), cut by bilinear interpolation;
 * pixels whose 2x2 neighbourhood leaves the source take the nearest edge row or column,
 * interpolated along it. *pMin / *pMax receive the first and last window column and row whose
 * neighbourhood lies inside the source (an empty range has max = min - 1). Reads only the
 * source ROI. Steps: the source's against one source ROI row, the window's against one window
 * row, then each a multiple of its element size. */
OZKAPI OzkResult ozkiCopySubpixIntersect_8u_C1R(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize srcRoiSize,
                                               uint8_t* pDst, int32_t dstStep, OzkRoiSize dstRoiSize,
                                               OzkSubpixelPos point, OzkPixelPos* pMin, OzkPixelPos* pMax);
OZKAPI OzkResult ozkiCopySubpixIntersect_8u16u_C1R_Sfs(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize srcRoiSize,
                                                      uint16_t* pDst, int32_t dstStep, OzkRoiSize dstRoiSize,
                                                      OzkSubpixelPos point, OzkPixelPos* pMin, OzkPixelPos* pMax,
                                                      int32_t scaleFactor);
OZKAPI OzkResult ozkiCopySubpixIntersect_16u_C1R(const uint16_t* pSrc, int32_t srcStep, OzkRoiSize srcRoiSize,
                                                uint16_t* pDst, int32_t dstStep, OzkRoiSize dstRoiSize,
                                                OzkSubpixelPos point, OzkPixelPos* pMin, OzkPixelPos* pMax);
OZKAPI OzkResult ozkiCopySubpixIntersect_16u32f_C1R(const uint16_t* pSrc, int32_t srcStep, OzkRoiSize srcRoiSize,
                                                   float* pDst, int32_t dstStep, OzkRoiSize dstRoiSize,
                                                   OzkSubpixelPos point, OzkPixelPos* pMin, OzkPixelPos* pMax);
OZKAPI OzkResult ozkiCopySubpixIntersect_8u32f_C1R(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize srcRoiSize,
                                                  float* pDst, int32_t dstStep, OzkRoiSize dstRoiSize,
                                                  OzkSubpixelPos point, OzkPixelPos* pMin, OzkPixelPos* pMax);
OZKAPI OzkResult ozkiCopySubpixIntersect_32f_C1R(const float* pSrc, int32_t srcStep, OzkRoiSize srcRoiSize,
                                                float* pDst, int32_t dstStep, OzkRoiSize dstRoiSize,
                                                OzkSubpixelPos point, OzkPixelPos* pMin, OzkPixelPos* pMax);

/* Pyramidal Lucas-Kanade tracking. The state fixes the window side and a size limit: pyramid
 * levels narrower and lower than roiSize take whole-level derivative planes, larger ones
 * per-window derivatives. Any of the three release functions frees a state of any type. */
OZKAPI OzkResult ozkiOpticalFlowPyrLKInitAlloc_8u_C1R(void** ppState, OzkRoiSize roiSize, int32_t winSize, int32_t hint);
OZKAPI OzkResult ozkiOpticalFlowPyrLKInitAlloc_16u_C1R(void** ppState, OzkRoiSize roiSize, int32_t winSize, int32_t hint);
OZKAPI OzkResult ozkiOpticalFlowPyrLKInitAlloc_32f_C1R(void** ppState, OzkRoiSize roiSize, int32_t winSize, int32_t hint);
OZKAPI OzkResult ozkiOpticalFlowPyrLKFree_8u_C1R(void* pState);
OZKAPI OzkResult ozkiOpticalFlowPyrLKFree_16u_C1R(void* pState);
OZKAPI OzkResult ozkiOpticalFlowPyrLKFree_32f_C1R(void* pState);

/* Tracks count points from the first pyramid (records of ozkiPyramidInitAlloc whose level images
 * and steps the caller filled) to the second, from level maxLevel down to 0. pNext holds the
 * initial guesses and receives the results (level-0 coordinates). pStatus: 0 tracked, s >= 1 lost
 * at level s - 1; pError: RMS window difference of tracked points, 0 for lost ones. maxLevel may
 * not exceed either record's level count nor 126 (ozkResultBadArgument); the level images and
 * steps of levels 0..maxLevel are checked before any point is touched. */
OZKAPI OzkResult ozkiOpticalFlowPyrLK_8u_C1R(const void* pPyr1, const void* pPyr2, const OzkSubpixelPos* pPrev,
                                            OzkSubpixelPos* pNext, int8_t* pStatus, float* pError, int32_t count,
                                            int32_t winSize, int32_t maxLevel, int32_t maxIter, float threshold,
                                            void* pState);
OZKAPI OzkResult ozkiOpticalFlowPyrLK_16u_C1R(const void* pPyr1, const void* pPyr2, const OzkSubpixelPos* pPrev,
                                             OzkSubpixelPos* pNext, int8_t* pStatus, float* pError, int32_t count,
                                             int32_t winSize, int32_t maxLevel, int32_t maxIter, float threshold,
                                             void* pState);
OZKAPI OzkResult ozkiOpticalFlowPyrLK_32f_C1R(const void* pPyr1, const void* pPyr2, const OzkSubpixelPos* pPrev,
                                             OzkSubpixelPos* pNext, int8_t* pStatus, float* pError, int32_t count,
                                             int32_t winSize, int32_t maxLevel, int32_t maxIter, float threshold,
                                             void* pState);

/* (end of Sub-pixel copies and optical flow) */

/* ---- Background models -------------------------------------------------------------------------- */
/* Gaussian-mixture model of 8u three-channel video, kept in one caller buffer sized by the query
 * and laid out by Init (the same ROI and buffer pointer go to every call; the model records its
 * ROI and refuses another with ozkResultBadSize; steps are tested before the ROI, each against
 * one ROI row of its image). maxGaussCount is 1..255, a model's gaussCount
 * 1..maxGaussCount (else ozkResultBadArgument). A negative or NaN learningRate, and the first call
 * after Init, use the rate 1 / min(2 x frames, historyLength); historyLength 0 is then refused with
 * ozkResultBadArgument. The mask holds 0 (background), 255 (foreground) or shadowValue. */
typedef struct OzkFGMMModelRecord {
    int32_t historyLength;
    int32_t gaussCount;
    float initVariance;
    float minVariance;
    float maxVariance;
    float bgThreshold;
    float bgRatio;
    float matchThreshold;
    float decay;
    uint8_t shadowValue;
    uint8_t shadowDetection;
    float shadowRatio;
} OzkFGMMModelRecord;

OZKAPI OzkResult ozkiFGMMGetBufferSize_8u_C3R(OzkRoiSize roiSize, int32_t maxGaussCount, int32_t* pBufferSize);
OZKAPI OzkResult ozkiFGMMInit_8u_C3R(OzkRoiSize roiSize, int32_t maxGaussCount, const OzkFGMMModelRecord* pModel,
                                    uint8_t* pBuffer);
/* pModel may be null: the stored parameters are kept. */
OZKAPI OzkResult ozkiFGMMForeground_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                          OzkRoiSize roiSize, uint8_t* pBuffer, const OzkFGMMModelRecord* pModel,
                                          double learningRate);
OZKAPI OzkResult ozkiFGMMBackground_8u_C3R(uint8_t* pDst, int32_t dstStep, OzkRoiSize roiSize, uint8_t* pBuffer);

/* Five-component Gaussian foreground model (fixed parameters) built from a first frame; pModel must
 * not be null and is not read. Each call learns a frame and writes the background image and the
 * mask (0 background, 255 foreground). Working calls take the initialiser's ROI (another one gives
 * ozkResultBadSize). Every step is tested against one ROI row of its image, after the ROI size. */
typedef struct OzkForegroundGaussianState OzkForegroundGaussianState;

OZKAPI OzkResult ozkiForegroundGaussianInitAlloc_8u_C1R(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize,
                                                       const void* pModel, OzkForegroundGaussianState** ppState);
OZKAPI OzkResult ozkiForegroundGaussianInitAlloc_8u_C3R(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize,
                                                       const void* pModel, OzkForegroundGaussianState** ppState);
OZKAPI OzkResult ozkiForegroundGaussian_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pBackground,
                                              int32_t bgStep, uint8_t* pForeground, int32_t fgStep,
                                              OzkRoiSize roiSize, OzkForegroundGaussianState* pState);
OZKAPI OzkResult ozkiForegroundGaussian_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pBackground,
                                              int32_t bgStep, uint8_t* pForeground, int32_t fgStep,
                                              OzkRoiSize roiSize, OzkForegroundGaussianState* pState);
OZKAPI OzkResult ozkiForegroundGaussianFree_8u_C1R(OzkForegroundGaussianState* pState);
OZKAPI OzkResult ozkiForegroundGaussianFree_8u_C3R(OzkForegroundGaussianState* pState);

/* Histogram foreground model: per-pixel colour and change feature tables, built from a first frame
 * (pModel must not be null and is not read). Call the foreground function, then the update with the
 * caller's mask (0 marks background), on every frame. Calls take the initialiser's ROI (another one
 * gives ozkResultBadSize). Every step is tested against one ROI row of its image, after the ROI
 * size. */
typedef struct OzkForegroundHistogramState OzkForegroundHistogramState;

OZKAPI OzkResult ozkiForegroundHistogramInitAlloc_8u_C1R(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize,
                                                        const void* pModel, OzkForegroundHistogramState** ppState);
OZKAPI OzkResult ozkiForegroundHistogramInitAlloc_8u_C3R(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize,
                                                        const void* pModel, OzkForegroundHistogramState** ppState);
OZKAPI OzkResult ozkiForegroundHistogram_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                               int32_t dstStep, OzkRoiSize roiSize,
                                               OzkForegroundHistogramState* pState);
OZKAPI OzkResult ozkiForegroundHistogram_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                               int32_t dstStep, OzkRoiSize roiSize,
                                               OzkForegroundHistogramState* pState);
OZKAPI OzkResult ozkiForegroundHistogramUpdate_8u_C1R(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                                     int32_t maskStep, uint8_t* pRef, int32_t refStep,
                                                     OzkRoiSize roiSize, OzkForegroundHistogramState* pState);
OZKAPI OzkResult ozkiForegroundHistogramUpdate_8u_C3R(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pMask,
                                                     int32_t maskStep, uint8_t* pRef, int32_t refStep,
                                                     OzkRoiSize roiSize, OzkForegroundHistogramState* pState);
OZKAPI OzkResult ozkiForegroundHistogramFree_8u_C1R(OzkForegroundHistogramState* pState);
OZKAPI OzkResult ozkiForegroundHistogramFree_8u_C3R(OzkForegroundHistogramState* pState);

/* (end of Background models) */

/* ---- Undistortion, camera maps, motion history, line sampling, super-resolution ----------------- */
/* Radial undistortion: destination pixel (x, y) takes the source value at xs = x + dx * t,
 * ys = y + dy * t with dx = x - cx, dy = y - cy, t = k1 * r^2 + k2 * r^4, r^2 = dx^2/fx^2 + dy^2/fy^2
 * (coordinates relative to the ROI), sampled bilinearly in single precision rounded toward zero.
 * Pixels whose source position is not inside [0, width - 1) x [0, height - 1) are left unwritten,
 * so the last row and column are never written; a NaN parameter writes nothing. pBuffer may be
 * null; otherwise it is used from its first 32-byte boundary and must hold the bytes that
 * ozkiUndistortGetSize reports. The caller's MXCSR (control and flags) is kept. */
OZKAPI OzkResult ozkiUndistortGetSize(OzkRoiSize roiSize, int32_t* pSize);
OZKAPI OzkResult ozkiUndistortRadial_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                            OzkRoiSize roiSize, float fx, float fy, float cx, float cy, float k1,
                                            float k2, uint8_t* pBuffer);
OZKAPI OzkResult ozkiUndistortRadial_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                            OzkRoiSize roiSize, float fx, float fy, float cx, float cy, float k1,
                                            float k2, uint8_t* pBuffer);
OZKAPI OzkResult ozkiUndistortRadial_16u_C1R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                             int32_t dstStep, OzkRoiSize roiSize, float fx, float fy, float cx,
                                             float cy, float k1, float k2, uint8_t* pBuffer);
OZKAPI OzkResult ozkiUndistortRadial_16u_C3R(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                             int32_t dstStep, OzkRoiSize roiSize, float fx, float fy, float cx,
                                             float cy, float k1, float k2, uint8_t* pBuffer);
OZKAPI OzkResult ozkiUndistortRadial_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                             OzkRoiSize roiSize, float fx, float fy, float cx, float cy, float k1,
                                             float k2, uint8_t* pBuffer);
OZKAPI OzkResult ozkiUndistortRadial_32f_C3R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                             OzkRoiSize roiSize, float fx, float fy, float cx, float cy, float k1,
                                             float k2, uint8_t* pBuffer);

/* Camera undistortion maps: for each pixel (x, y) the position in the distorted image, with radial
 * (k1, k2) and tangential (p1, p2) terms, in single precision in the caller's rounding mode. pBuffer
 * may be null; otherwise it is used from its first 32-byte boundary (12 * W4 bytes, W4 the width
 * rounded up to 4; the size ozkiUndistortGetSize reports suffices). */
OZKAPI OzkResult ozkiCreateMapCameraUndistort_32f_C1R(float* pxMap, int32_t xMapStep, float* pyMap, int32_t yMapStep,
                                                      OzkRoiSize roiSize, float fx, float fy, float cx, float cy,
                                                      float k1, float k2, float p1, float p2, uint8_t* pBuffer);

/* Motion history, in place: where the silhouette is non-zero the MHI becomes timestamp; elsewhere
 * an MHI value below timestamp - duration becomes 0. duration < 0 gives ozkResultOutOfRange. */
OZKAPI OzkResult ozkiUpdateMotionHistory_8u32f_C1IR(const uint8_t* pSilhouette, int32_t silhouetteStep, float* pMhi,
                                                    int32_t mhiStep, OzkRoiSize roiSize, float timestamp,
                                                    float duration);
OZKAPI OzkResult ozkiUpdateMotionHistory_16u32f_C1IR(const uint16_t* pSilhouette, int32_t silhouetteStep,
                                                     float* pMhi, int32_t mhiStep, OzkRoiSize roiSize,
                                                     float timestamp, float duration);
OZKAPI OzkResult ozkiUpdateMotionHistory_32f_C1IR(const float* pSilhouette, int32_t silhouetteStep, float* pMhi,
                                                  int32_t mhiStep, OzkRoiSize roiSize, float timestamp,
                                                  float duration);

/* Line sampling: the max(|dx|, |dy|) + 1 pixels of the digital line from pt1 to pt2 (both inside
 * the ROI, else ozkResultOutOfRange), in order, into pDst (3 elements a pixel for C3). */
OZKAPI OzkResult ozkiSampleLine_8u_C1R(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize, uint8_t* pDst,
                                       OzkPixelPos pt1, OzkPixelPos pt2);
OZKAPI OzkResult ozkiSampleLine_8u_C3R(const uint8_t* pSrc, int32_t srcStep, OzkRoiSize roiSize, uint8_t* pDst,
                                       OzkPixelPos pt1, OzkPixelPos pt2);
OZKAPI OzkResult ozkiSampleLine_16u_C1R(const uint16_t* pSrc, int32_t srcStep, OzkRoiSize roiSize, uint16_t* pDst,
                                        OzkPixelPos pt1, OzkPixelPos pt2);
OZKAPI OzkResult ozkiSampleLine_16u_C3R(const uint16_t* pSrc, int32_t srcStep, OzkRoiSize roiSize, uint16_t* pDst,
                                        OzkPixelPos pt1, OzkPixelPos pt2);
OZKAPI OzkResult ozkiSampleLine_32f_C1R(const float* pSrc, int32_t srcStep, OzkRoiSize roiSize, float* pDst,
                                        OzkPixelPos pt1, OzkPixelPos pt2);
OZKAPI OzkResult ozkiSampleLine_32f_C3R(const float* pSrc, int32_t srcStep, OzkRoiSize roiSize, float* pDst,
                                        OzkPixelPos pt1, OzkPixelPos pt2);

/* Super-resolution residual and gradient over a table of 2x2 or 3x3 point-spread functions held by
 * a state. Sample i's window starts at element pOffsets[i] of the image, row r at r * step bytes
 * further (a negative step that is a multiple of 4 is accepted: rows then lie above). The state
 * records its PSF count and size: a PSF index at or above the count gives ozkResultBadArgument, a
 * state of the other size ozkResultBadStateKind; nothing is written then. That is the only step
 * test of these functions (the windows lie where the offsets put them). Undistortion, camera maps,
 * motion history and line sampling test every step against one ROI row of its image, then 16u
 * and 32f steps a multiple of the element size. */
typedef struct OzkSRHNState OzkSRHNState;
OZKAPI OzkResult ozkiSRHNInitAlloc_PSF2x2(OzkSRHNState** ppState, const float* pPsf, int32_t count);
OZKAPI OzkResult ozkiSRHNInitAlloc_PSF3x3(OzkSRHNState** ppState, const float* pPsf, int32_t count);
OZKAPI OzkResult ozkiSRHNFree_PSF2x2(OzkSRHNState* pState);
OZKAPI OzkResult ozkiSRHNFree_PSF3x3(OzkSRHNState* pState);
OZKAPI OzkResult ozkiSRHNCalcResidual_PSF2x2_8u32f_C1R(const float* pHighRes, int32_t highResStep,
                                                       const uint8_t* pLowRes, const int32_t* pOffsets,
                                                       const uint16_t* pPsfIndex, float* pResidual, int32_t length,
                                                       const OzkSRHNState* pState);
OZKAPI OzkResult ozkiSRHNCalcResidual_PSF2x2_16u32f_C1R(const float* pHighRes, int32_t highResStep,
                                                        const uint16_t* pLowRes, const int32_t* pOffsets,
                                                        const uint16_t* pPsfIndex, float* pResidual, int32_t length,
                                                        const OzkSRHNState* pState);
OZKAPI OzkResult ozkiSRHNCalcResidual_PSF3x3_8u32f_C1R(const float* pHighRes, int32_t highResStep,
                                                       const uint8_t* pLowRes, const int32_t* pOffsets,
                                                       const uint16_t* pPsfIndex, float* pResidual, int32_t length,
                                                       const OzkSRHNState* pState);
OZKAPI OzkResult ozkiSRHNCalcResidual_PSF3x3_16u32f_C1R(const float* pHighRes, int32_t highResStep,
                                                        const uint16_t* pLowRes, const int32_t* pOffsets,
                                                        const uint16_t* pPsfIndex, float* pResidual, int32_t length,
                                                        const OzkSRHNState* pState);
OZKAPI OzkResult ozkiSRHNUpdateGradient_PSF2x2_32f_C1R(float* pGradient, int32_t gradientStep,
                                                       const int32_t* pOffsets, const uint16_t* pPsfIndex,
                                                       const float* pResidual, const uint8_t* pWeightIndex,
                                                       int32_t length, const float* pWeights,
                                                       const OzkSRHNState* pState);
OZKAPI OzkResult ozkiSRHNUpdateGradient_PSF3x3_32f_C1R(float* pGradient, int32_t gradientStep,
                                                       const int32_t* pOffsets, const uint16_t* pPsfIndex,
                                                       const float* pResidual, const uint8_t* pWeightIndex,
                                                       int32_t length, const float* pWeights,
                                                       const OzkSRHNState* pState);

/* (end of Undistortion) */

/* ============================================================================================== */
/* Integral images and Haar object detection                                                      */
/* ============================================================================================== */

/* ---- Integral images, rectangle deviations and Haar classifiers --------------------------------- */
/* Integral tables: element (x, y) lies at y * step + elementSize * x from the table pointer.
 * Upright tables have (w + 1) x (h + 1) elements, start value in row 0 and column 0, and element
 * (x, y) = start + the sum of the pixels in columns 0..x-1 of rows 0..y-1. Tilted tables have
 * (w + 2) x (h + 2) elements, start value in rows 0 and 1, and hold 45-degree cone sums: the
 * tilted rectangle with corners top, right, bottom, left sums to top - right + bottom - left.
 * Integer tables wrap modulo 2^32. The 32f-from-32f table sums each row in single precision; the
 * 32f-from-8u tables sum each row exactly and round once per element; 64f squares are exact per
 * row. Bytes of a row past the last element are left alone. Steps: the source's against one ROI
 * row, each table's against its whole row (w + 1 or w + 2 elements), then table steps a multiple
 * of their element size. */
OZKAPI OzkResult ozkiIntegral_32f_C1R(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                      OzkRoiSize roiSize);
OZKAPI OzkResult ozkiIntegral_8u32f_C1R(const uint8_t* pSrc, int32_t srcStep, float* pDst,
                                        int32_t dstStep, OzkRoiSize roiSize, float sumStart);
OZKAPI OzkResult ozkiIntegral_8u32s_C1R(const uint8_t* pSrc, int32_t srcStep, int32_t* pDst,
                                        int32_t dstStep, OzkRoiSize roiSize, int32_t sumStart);
OZKAPI OzkResult ozkiSqrIntegral_8u32f64f_C1R(const uint8_t* pSrc, int32_t srcStep, float* pDst,
                                              int32_t dstStep, double* pSqr, int32_t sqrStep,
                                              OzkRoiSize roiSize, float sumStart, double sqrStart);
OZKAPI OzkResult ozkiSqrIntegral_8u32s64f_C1R(const uint8_t* pSrc, int32_t srcStep, int32_t* pDst,
                                              int32_t dstStep, double* pSqr, int32_t sqrStep,
                                              OzkRoiSize roiSize, int32_t sumStart, double sqrStart);
OZKAPI OzkResult ozkiSqrIntegral_8u32s_C1R(const uint8_t* pSrc, int32_t srcStep, int32_t* pDst,
                                           int32_t dstStep, int32_t* pSqr, int32_t sqrStep,
                                           OzkRoiSize roiSize, int32_t sumStart, int32_t sqrStart);
OZKAPI OzkResult ozkiTiltedIntegral_8u32f_C1R(const uint8_t* pSrc, int32_t srcStep, float* pDst,
                                              int32_t dstStep, OzkRoiSize roiSize, float sumStart);
OZKAPI OzkResult ozkiTiltedIntegral_8u32s_C1R(const uint8_t* pSrc, int32_t srcStep, int32_t* pDst,
                                              int32_t dstStep, OzkRoiSize roiSize, int32_t sumStart);
OZKAPI OzkResult ozkiTiltedSqrIntegral_8u32f64f_C1R(const uint8_t* pSrc, int32_t srcStep, float* pDst,
                                                    int32_t dstStep, double* pSqr, int32_t sqrStep,
                                                    OzkRoiSize roiSize, float sumStart,
                                                    double sqrStart);
OZKAPI OzkResult ozkiTiltedSqrIntegral_8u32s64f_C1R(const uint8_t* pSrc, int32_t srcStep, int32_t* pDst,
                                                    int32_t dstStep, double* pSqr, int32_t sqrStep,
                                                    OzkRoiSize roiSize, int32_t sumStart,
                                                    double sqrStart);
OZKAPI OzkResult ozkiTiltedSqrIntegral_8u32s_C1R(const uint8_t* pSrc, int32_t srcStep, int32_t* pDst,
                                                 int32_t dstStep, int32_t* pSqr, int32_t sqrStep,
                                                 OzkRoiSize roiSize, int32_t sumStart,
                                                 int32_t sqrStart);

/* Standard deviation of the pixels of a rectangle at a fixed offset from every output pixel, from
 * an integral table (pSrc) and a squared table (pSqr) addressed with the same element positions.
 * Upright: corners (i + x, j + y) and (i + x + width, j + y + height). Tilted: top corner
 * (i + x - y, j + x + y), width along the down-right and height along the down-left diagonal;
 * the caller positions the tables so that every element read lies inside them (only the row
 * length is tested). The forms differ in precision (single, double or integer corner sums);
 * the Sfs forms write sqrt(variance) * 2^-scaleFactor rounded half up (scale factors of
 * magnitude above 30 take the exact power of two of a double; INT32_MIN and INT32_MAX saturate).
 * Steps: the tables' against the row length the ROI and the box reach, the destination's against
 * one ROI row, then each a multiple of its element size. */
OZKAPI OzkResult ozkiRectStdDev_32f_C1R(const float* pSrc, int32_t srcStep, const double* pSqr,
                                        int32_t sqrStep, float* pDst, int32_t dstStep,
                                        OzkRoiSize roiSize, OzkBox rect);
OZKAPI OzkResult ozkiRectStdDev_32s32f_C1R(const int32_t* pSrc, int32_t srcStep, const double* pSqr,
                                           int32_t sqrStep, float* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, OzkBox rect);
OZKAPI OzkResult ozkiRectStdDev_32s_C1RSfs(const int32_t* pSrc, int32_t srcStep, const int32_t* pSqr,
                                           int32_t sqrStep, int32_t* pDst, int32_t dstStep,
                                           OzkRoiSize roiSize, OzkBox rect, int32_t scaleFactor);
OZKAPI OzkResult ozkiTiltedRectStdDev_32f_C1R(const float* pSrc, int32_t srcStep, const double* pSqr,
                                              int32_t sqrStep, float* pDst, int32_t dstStep,
                                              OzkRoiSize roiSize, OzkBox rect);
OZKAPI OzkResult ozkiTiltedRectStdDev_32s32f_C1R(const int32_t* pSrc, int32_t srcStep,
                                                 const double* pSqr, int32_t sqrStep, float* pDst,
                                                 int32_t dstStep, OzkRoiSize roiSize, OzkBox rect);
OZKAPI OzkResult ozkiTiltedRectStdDev_32s_C1RSfs(const int32_t* pSrc, int32_t srcStep,
                                                 const int32_t* pSqr, int32_t sqrStep, int32_t* pDst,
                                                 int32_t dstStep, OzkRoiSize roiSize, OzkBox rect,
                                                 int32_t scaleFactor);

/* One stage of a Haar cascade: weak classifiers, each a weighted sum of rectangle sums compared
 * with its threshold times the pixel's norm, picking belowValue (sum below) or aboveValue. The
 * object is opaque; the _32f builds hold float weights, thresholds and values, the _32s builds
 * int32 ones. Upright builds store two-rectangle weak classifiers first, then three-rectangle
 * ones, then the rest (each group in input order); tilted builds keep the input order and place
 * each box's top corner at (x, y), width down-right, height down-left (a box with height above
 * x + 1 is refused). Builds refuse a negative length, a length above 2^23, a rectangle count
 * below 1 and an object whose block does not fit 32 bits with ozkResultBadSize; a bad box gives
 * ozkResultBadArgument (the _32f upright build before allocating, leaving *ppState alone; the
 * others after it, setting *ppState to null). */
typedef struct OzkHaarClassifierState OzkHaarClassifierState;

OZKAPI OzkResult ozkiHaarClassifierInitAlloc_32f(OzkHaarClassifierState** ppState, const OzkBox* pRects,
                                                 const float* pWeights, const float* pThresholds,
                                                 const float* pBelowValues, const float* pAboveValues,
                                                 const int32_t* pRectCounts, int32_t length);
OZKAPI OzkResult ozkiHaarClassifierInitAlloc_32s(OzkHaarClassifierState** ppState, const OzkBox* pRects,
                                                 const int32_t* pWeights, const int32_t* pThresholds,
                                                 const int32_t* pBelowValues,
                                                 const int32_t* pAboveValues,
                                                 const int32_t* pRectCounts, int32_t length);
OZKAPI OzkResult ozkiTiltedHaarClassifierInitAlloc_32f(OzkHaarClassifierState** ppState,
                                                       const OzkBox* pRects, const float* pWeights,
                                                       const float* pThresholds,
                                                       const float* pBelowValues,
                                                       const float* pAboveValues,
                                                       const int32_t* pRectCounts, int32_t length);
OZKAPI OzkResult ozkiTiltedHaarClassifierInitAlloc_32s(OzkHaarClassifierState** ppState,
                                                       const OzkBox* pRects, const int32_t* pWeights,
                                                       const int32_t* pThresholds,
                                                       const int32_t* pBelowValues,
                                                       const int32_t* pAboveValues,
                                                       const int32_t* pRectCounts, int32_t length);
/* Turns the weak classifiers whose pMask byte (input order) is non-zero into tilted ones, once per
 * object: flag non-zero puts the top corner at the box's top-left corner, flag zero the bottom
 * corner at its bottom-left corner. A moved corner more than one column left of the window (or,
 * with flag zero, one row above it) gives ozkResultBadArgument and nothing changes; so does an
 * object that is already tilted. */
OZKAPI OzkResult ozkiTiltHaarFeatures_32f(const uint8_t* pMask, int32_t flag, OzkHaarClassifierState* pState);
OZKAPI OzkResult ozkiTiltHaarFeatures_32s(const uint8_t* pMask, int32_t flag, OzkHaarClassifierState* pState);
/* The window the features span: the largest right-corner x and bottom-corner y. */
OZKAPI OzkResult ozkiGetHaarClassifierSize_32f(const OzkHaarClassifierState* pState, OzkRoiSize* pSize);
OZKAPI OzkResult ozkiGetHaarClassifierSize_32s(const OzkHaarClassifierState* pState, OzkRoiSize* pSize);
OZKAPI OzkResult ozkiHaarClassifierFree_32f(OzkHaarClassifierState* pState);
OZKAPI OzkResult ozkiHaarClassifierFree_32s(OzkHaarClassifierState* pState);

/* Evaluates one stage at every pixel whose mask byte is non-zero, the window anchored at the
 * pixel: a stage sum below threshold clears the byte; *pPassCount receives the number of pixels
 * that pass (equality passes; a weighted sum equal to norm * threshold picks aboveValue). The
 * upright forms read pSrc only and treat every rectangle as upright; they take a temporary
 * corner-offset table from the core layer (ozkResultNoMemory when it is short). The mixed forms
 * read tilted weak classifiers from pTilted (one row and one column further in) and allocate
 * nothing. Arithmetic: the 32f forms in single precision; the 32s32f forms take 32-bit integer
 * rectangle sums and single-precision products; ozkiApplyHaarClassifier_32s_C1RSfs forms 32-bit
 * wrapping products and sums and ignores scaleFactor; ozkiApplyMixedHaarClassifier_32s_C1RSfs
 * forms 64-bit products and sums, multiplies the weighted sum by 2^-scaleFactor with saturation
 * and compares it with the 64-bit product norm * threshold (scaleFactor above 0 or below -63:
 * ozkResultBadArgument). Steps: each table's and the mask's against one ROI row of its elements,
 * table steps a multiple of 4. */
OZKAPI OzkResult ozkiApplyHaarClassifier_32f_C1R(const float* pSrc, int32_t srcStep, const float* pNorm,
                                                 int32_t normStep, uint8_t* pMask, int32_t maskStep,
                                                 OzkRoiSize roiSize, int32_t* pPassCount,
                                                 float threshold, const OzkHaarClassifierState* pState);
OZKAPI OzkResult ozkiApplyHaarClassifier_32s32f_C1R(const int32_t* pSrc, int32_t srcStep,
                                                    const float* pNorm, int32_t normStep,
                                                    uint8_t* pMask, int32_t maskStep,
                                                    OzkRoiSize roiSize, int32_t* pPassCount,
                                                    float threshold, const OzkHaarClassifierState* pState);
OZKAPI OzkResult ozkiApplyHaarClassifier_32s_C1RSfs(const int32_t* pSrc, int32_t srcStep,
                                                    const int32_t* pNorm, int32_t normStep,
                                                    uint8_t* pMask, int32_t maskStep,
                                                    OzkRoiSize roiSize, int32_t* pPassCount,
                                                    int32_t threshold, const OzkHaarClassifierState* pState,
                                                    int32_t scaleFactor);
OZKAPI OzkResult ozkiApplyMixedHaarClassifier_32f_C1R(const float* pSrc, int32_t srcStep,
                                                      const float* pTilted, int32_t tiltedStep,
                                                      const float* pNorm, int32_t normStep,
                                                      uint8_t* pMask, int32_t maskStep,
                                                      OzkRoiSize roiSize, int32_t* pPassCount,
                                                      float threshold, const OzkHaarClassifierState* pState);
OZKAPI OzkResult ozkiApplyMixedHaarClassifier_32s32f_C1R(const int32_t* pSrc, int32_t srcStep,
                                                         const int32_t* pTilted, int32_t tiltedStep,
                                                         const float* pNorm, int32_t normStep,
                                                         uint8_t* pMask, int32_t maskStep,
                                                         OzkRoiSize roiSize, int32_t* pPassCount,
                                                         float threshold,
                                                         const OzkHaarClassifierState* pState);
OZKAPI OzkResult ozkiApplyMixedHaarClassifier_32s_C1RSfs(const int32_t* pSrc, int32_t srcStep,
                                                         const int32_t* pTilted, int32_t tiltedStep,
                                                         const int32_t* pNorm, int32_t normStep,
                                                         uint8_t* pMask, int32_t maskStep,
                                                         OzkRoiSize roiSize, int32_t* pPassCount,
                                                         int32_t threshold,
                                                         const OzkHaarClassifierState* pState,
                                                         int32_t scaleFactor);


/* (end of Integral images) */

/* ============================================================================================== */
/* Segmentation                                                                                   */
/* ============================================================================================== */

/* ---- Flood fills -------------------------------------------------------------------------------- */

/* The region a flood fill filled: its pixel count, the fill value per channel (one-channel fills
   write value[1] = value[2] = 0) and its bounding box in ROI coordinates. Written once, at the end
   of a fill that did its work. */
typedef struct OzkFillRegionRecord {
    double area;
    double value[3];
    int32_t boxX;
    int32_t boxY;
    int32_t boxWidth;
    int32_t boxHeight;
} OzkFillRegionRecord;

/* Work-buffer sizes of the plain and range fills (and of marker labelling) and of the gradient
   fills; a buffer of that size always lets the fill complete. Every fill tests its step against
   one ROI row, then (16u, 32s, 32f) a multiple of the element size, after the ROI size. */
OZKAPI OzkResult ozkiFloodFillGetSize(OzkRoiSize roiSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiFloodFillGetSize_Grad(OzkRoiSize roiSize, int32_t* pBufferSize);

/* Plain fills: the 4- or 8-connected region of pixels equal to the seed pixel (32f: == , so -0.0
   matches +0.0 and NaN matches nothing) becomes fillValue. A seed already equal to fillValue
   returns 0 at once with nothing written. */
OZKAPI OzkResult ozkiFloodFill_4Con_8u_C1IR(uint8_t* pImage, int32_t imageStep, OzkRoiSize roiSize, OzkPixelPos seed,
                                          uint8_t fillValue, OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_4Con_16u_C1IR(uint16_t* pImage, int32_t imageStep, OzkRoiSize roiSize, OzkPixelPos seed,
                                          uint16_t fillValue, OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_4Con_32s_C1IR(int32_t* pImage, int32_t imageStep, OzkRoiSize roiSize, OzkPixelPos seed,
                                          int32_t fillValue, OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_4Con_32f_C1IR(float* pImage, int32_t imageStep, OzkRoiSize roiSize, OzkPixelPos seed,
                                          float fillValue, OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_8Con_8u_C1IR(uint8_t* pImage, int32_t imageStep, OzkRoiSize roiSize, OzkPixelPos seed,
                                          uint8_t fillValue, OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_8Con_16u_C1IR(uint16_t* pImage, int32_t imageStep, OzkRoiSize roiSize, OzkPixelPos seed,
                                          uint16_t fillValue, OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_8Con_32s_C1IR(int32_t* pImage, int32_t imageStep, OzkRoiSize roiSize, OzkPixelPos seed,
                                          int32_t fillValue, OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_8Con_32f_C1IR(float* pImage, int32_t imageStep, OzkRoiSize roiSize, OzkPixelPos seed,
                                          float fillValue, OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_4Con_8u_C3IR(uint8_t* pImage, int32_t imageStep, OzkRoiSize roiSize, OzkPixelPos seed,
                                          const uint8_t* pFillValue, OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_4Con_16u_C3IR(uint16_t* pImage, int32_t imageStep, OzkRoiSize roiSize, OzkPixelPos seed,
                                          const uint16_t* pFillValue, OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_4Con_32f_C3IR(float* pImage, int32_t imageStep, OzkRoiSize roiSize, OzkPixelPos seed,
                                          const float* pFillValue, OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_8Con_8u_C3IR(uint8_t* pImage, int32_t imageStep, OzkRoiSize roiSize, OzkPixelPos seed,
                                          const uint8_t* pFillValue, OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_8Con_16u_C3IR(uint16_t* pImage, int32_t imageStep, OzkRoiSize roiSize, OzkPixelPos seed,
                                          const uint16_t* pFillValue, OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_8Con_32f_C3IR(float* pImage, int32_t imageStep, OzkRoiSize roiSize, OzkPixelPos seed,
                                          const float* pFillValue, OzkFillRegionRecord* pRegion, uint8_t* pBuffer);

/* Range fills: the connected region of pixels within [seed - lowerDelta, seed + upperDelta] per
   channel (8u, 16u clamped to the type; 32f unclamped, NaN never in range) becomes fillValue. The
   region and the area are the same whether or not fillValue lies in the interval. */
OZKAPI OzkResult ozkiFloodFill_Range4Con_8u_C1IR(uint8_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                               OzkPixelPos seed, uint8_t fillValue, uint8_t lowerDelta, uint8_t upperDelta,
                                               OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_Range4Con_16u_C1IR(uint16_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                               OzkPixelPos seed, uint16_t fillValue, uint16_t lowerDelta, uint16_t upperDelta,
                                               OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_Range4Con_32f_C1IR(float* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                               OzkPixelPos seed, float fillValue, float lowerDelta, float upperDelta,
                                               OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_Range8Con_8u_C1IR(uint8_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                               OzkPixelPos seed, uint8_t fillValue, uint8_t lowerDelta, uint8_t upperDelta,
                                               OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_Range8Con_16u_C1IR(uint16_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                               OzkPixelPos seed, uint16_t fillValue, uint16_t lowerDelta, uint16_t upperDelta,
                                               OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_Range8Con_32f_C1IR(float* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                               OzkPixelPos seed, float fillValue, float lowerDelta, float upperDelta,
                                               OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_Range4Con_8u_C3IR(uint8_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                               OzkPixelPos seed, const uint8_t* pFillValue, const uint8_t* pLowerDelta,
                                               const uint8_t* pUpperDelta, OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_Range4Con_16u_C3IR(uint16_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                               OzkPixelPos seed, const uint16_t* pFillValue, const uint16_t* pLowerDelta,
                                               const uint16_t* pUpperDelta, OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_Range4Con_32f_C3IR(float* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                               OzkPixelPos seed, const float* pFillValue, const float* pLowerDelta,
                                               const float* pUpperDelta, OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_Range8Con_8u_C3IR(uint8_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                               OzkPixelPos seed, const uint8_t* pFillValue, const uint8_t* pLowerDelta,
                                               const uint8_t* pUpperDelta, OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_Range8Con_16u_C3IR(uint16_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                               OzkPixelPos seed, const uint16_t* pFillValue, const uint16_t* pLowerDelta,
                                               const uint16_t* pUpperDelta, OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_Range8Con_32f_C3IR(float* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                               OzkPixelPos seed, const float* pFillValue, const float* pLowerDelta,
                                               const float* pUpperDelta, OzkFillRegionRecord* pRegion, uint8_t* pBuffer);

/* Gradient fills: the region reached from the seed by steps to neighbours whose value lies within
   [reference - lowerDelta, reference + upperDelta] of the pixel they are reached from (32f:
   |0.5(lo - up) + c - r| <= 0.5(lo + up); negative bounds give -11; NaN never in range). Buffer
   from ozkiFloodFillGetSize_Grad. */
OZKAPI OzkResult ozkiFloodFill_Grad4Con_8u_C1IR(uint8_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                               OzkPixelPos seed, uint8_t fillValue, uint8_t lowerDelta, uint8_t upperDelta,
                                               OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_Grad4Con_16u_C1IR(uint16_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                               OzkPixelPos seed, uint16_t fillValue, uint16_t lowerDelta, uint16_t upperDelta,
                                               OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_Grad4Con_32f_C1IR(float* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                               OzkPixelPos seed, float fillValue, float lowerDelta, float upperDelta,
                                               OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_Grad8Con_8u_C1IR(uint8_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                               OzkPixelPos seed, uint8_t fillValue, uint8_t lowerDelta, uint8_t upperDelta,
                                               OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_Grad8Con_16u_C1IR(uint16_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                               OzkPixelPos seed, uint16_t fillValue, uint16_t lowerDelta, uint16_t upperDelta,
                                               OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_Grad8Con_32f_C1IR(float* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                               OzkPixelPos seed, float fillValue, float lowerDelta, float upperDelta,
                                               OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_Grad4Con_8u_C3IR(uint8_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                               OzkPixelPos seed, const uint8_t* pFillValue, const uint8_t* pLowerDelta,
                                               const uint8_t* pUpperDelta, OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_Grad4Con_16u_C3IR(uint16_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                               OzkPixelPos seed, const uint16_t* pFillValue, const uint16_t* pLowerDelta,
                                               const uint16_t* pUpperDelta, OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_Grad4Con_32f_C3IR(float* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                               OzkPixelPos seed, const float* pFillValue, const float* pLowerDelta,
                                               const float* pUpperDelta, OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_Grad8Con_8u_C3IR(uint8_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                               OzkPixelPos seed, const uint8_t* pFillValue, const uint8_t* pLowerDelta,
                                               const uint8_t* pUpperDelta, OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_Grad8Con_16u_C3IR(uint16_t* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                               OzkPixelPos seed, const uint16_t* pFillValue, const uint16_t* pLowerDelta,
                                               const uint16_t* pUpperDelta, OzkFillRegionRecord* pRegion, uint8_t* pBuffer);
OZKAPI OzkResult ozkiFloodFill_Grad8Con_32f_C3IR(float* pImage, int32_t imageStep, OzkRoiSize roiSize,
                                               OzkPixelPos seed, const float* pFillValue, const float* pLowerDelta,
                                               const float* pUpperDelta, OzkFillRegionRecord* pRegion, uint8_t* pBuffer);

/* (end of Flood fills) */

/* ---- Labelling, speckles, boundaries, watershed, gradient segmentation -------------------------- */

/* Marker labelling: every 4- (norm ozkMetricCityBlock) or 8-connected (ozkMetricChessboard)
   component of non-zero markers gets the next label of firstLabel .. lastLabel (then firstLabel
   again), in raster order of the components' first pixels; *pComponentCount counts the
   components. The buffer is the plain fills' (same size as ozkiFloodFillGetSize). Labelling,
   boundaries, watershed and gradient segmentation test every step against one ROI row of its
   image, then 16- and 32-bit steps a multiple of the element size, after the ROI size. */
OZKAPI OzkResult ozkiLabelMarkersGetBufferSize_8u_C1R(OzkRoiSize roiSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiLabelMarkersGetBufferSize_16u_C1R(OzkRoiSize roiSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiLabelMarkersGetBufferSize_8u32s_C1R(OzkRoiSize roiSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiLabelMarkers_8u_C1IR(uint8_t* pMarker, int32_t markerStep, OzkRoiSize roiSize, int32_t firstLabel,
                                          int32_t lastLabel, OzkMetric norm, int32_t* pComponentCount, uint8_t* pBuffer);
OZKAPI OzkResult ozkiLabelMarkers_16u_C1IR(uint16_t* pMarker, int32_t markerStep, OzkRoiSize roiSize, int32_t firstLabel,
                                           int32_t lastLabel, OzkMetric norm, int32_t* pComponentCount, uint8_t* pBuffer);
OZKAPI OzkResult ozkiLabelMarkers_8u32s_C1R(const uint8_t* pSrc, int32_t srcStep, int32_t* pDst, int32_t dstStep,
                                            OzkRoiSize roiSize, int32_t firstLabel, int32_t lastLabel, OzkMetric norm,
                                            int32_t* pComponentCount, uint8_t* pBuffer);

/* Speckle marking: every 4-connected blob of pixels other than markValue whose neighbours differ
   by at most maxNeighbourDiff, and which holds at most maxBlobSize pixels, becomes markValue. Only
   ozkMetricCityBlock is accepted (else ozkResultUnsupportedNorm). Checks: pointers, the ROI size
   (also ozkResultBadSize for a ROI whose buffer the query refuses), the step against one ROI row
   (ozkResultBadStep) and a multiple of the element size (ozkResultStepNotMultiple), then the norm.
   The buffer of 13 * w * h bytes is used from its first byte, at any address. */
OZKAPI OzkResult ozkiMarkSpecklesGetBufferSize(OzkRoiSize roiSize, OzkElemType dataType, int32_t numChannels,
                                               int32_t* pBufferSize);
OZKAPI OzkResult ozkiMarkSpeckles_8u_C1IR(uint8_t* pSrcDst, int32_t srcDstStep, OzkRoiSize roiSize, uint8_t markValue,
                                          int32_t maxBlobSize, uint8_t maxNeighbourDiff, OzkMetric norm, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMarkSpeckles_16u_C1IR(uint16_t* pSrcDst, int32_t srcDstStep, OzkRoiSize roiSize, uint16_t markValue,
                                           int32_t maxBlobSize, uint16_t maxNeighbourDiff, OzkMetric norm, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMarkSpeckles_16s_C1IR(int16_t* pSrcDst, int32_t srcDstStep, OzkRoiSize roiSize, int16_t markValue,
                                           int32_t maxBlobSize, int16_t maxNeighbourDiff, OzkMetric norm, uint8_t* pBuffer);
OZKAPI OzkResult ozkiMarkSpeckles_32f_C1IR(float* pSrcDst, int32_t srcDstStep, OzkRoiSize roiSize, float markValue,
                                           int32_t maxBlobSize, float maxNeighbourDiff, OzkMetric norm, uint8_t* pBuffer);

/* Segment boundaries: a pixel whose earlier neighbour in raster order (left and up; with
   ozkMetricChessboard also up-left and up-right) holds another label that is not boundaryValue
   becomes boundaryValue. */
OZKAPI OzkResult ozkiBoundSegments_8u_C1IR(uint8_t* pMarker, int32_t markerStep, OzkRoiSize roiSize, uint8_t boundaryValue,
                                           OzkMetric norm);
OZKAPI OzkResult ozkiBoundSegments_16u_C1IR(uint16_t* pMarker, int32_t markerStep, OzkRoiSize roiSize,
                                            uint16_t boundaryValue, OzkMetric norm);

/* Flag word of watershed and gradient segmentation: the watershed method (queue wins when both
   are set) and boundary marking (4 or 8 neighbours). */
enum {
    ozkWatershedByQueue    = 1,
    ozkWatershedByDistance = 2,
    ozkMarkBoundary4       = 0x40,
    ozkMarkBoundary8       = 0x80
};

/* Marker-controlled watershed of an 8u relief: labels (0 unlabelled) grow over the unlabelled
   pixels by a queue per grey level (norm 0 or 1) or by distance sweeps (norms 0 to 3); boundaries
   get 255 (8u markers) or 65535 (16u markers). */
OZKAPI OzkResult ozkiSegmentWatershedGetBufferSize_8u_C1R(OzkRoiSize roiSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiSegmentWatershedGetBufferSize_8u16u_C1R(OzkRoiSize roiSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiSegmentWatershed_8u_C1IR(const uint8_t* pSrc, int32_t srcStep, uint8_t* pMarker, int32_t markerStep,
                                              OzkRoiSize roiSize, OzkMetric norm, int32_t flag, uint8_t* pBuffer);
OZKAPI OzkResult ozkiSegmentWatershed_8u16u_C1IR(const uint8_t* pSrc, int32_t srcStep, uint16_t* pMarker,
                                                 int32_t markerStep, OzkRoiSize roiSize, OzkMetric norm, int32_t flag,
                                                 uint8_t* pBuffer);

/* Gradient segmentation: labels 1 .. 253 grow in order of the largest channel difference to the
   neighbour a pixel is reached from; 254 marks boundaries, 255 the ROI's frame. */
OZKAPI OzkResult ozkiSegmentGradientGetBufferSize_8u_C1R(OzkRoiSize roiSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiSegmentGradientGetBufferSize_8u_C3R(OzkRoiSize roiSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiSegmentGradient_8u_C1IR(const uint8_t* pSrc, int32_t srcStep, uint8_t* pMarker, int32_t markerStep,
                                             OzkRoiSize roiSize, OzkMetric norm, int32_t flag, uint8_t* pBuffer);
OZKAPI OzkResult ozkiSegmentGradient_8u_C3IR(const uint8_t* pSrc, int32_t srcStep, uint8_t* pMarker, int32_t markerStep,
                                             OzkRoiSize roiSize, OzkMetric norm, int32_t flag, uint8_t* pBuffer);

/* (end of Labelling) */

/* ============================================================================================== */
/* Distance transforms and inpainting                                                             */
/* ============================================================================================== */

/* ---- Distance transforms ------------------------------------------------------------------------ */
/* Chamfer weights recommended for a kernel size (3 or 5) and a metric (chessboard, city block,
 * Euclid): 3x3 edge, diagonal; 5x5 edge, diagonal, knight. The mask code of
 * ozkiGetDistanceTransformMask is 10 * kernel size + metric. */
OZKAPI OzkResult ozkiGetDistanceTransformMask_32s(int32_t kerSize, int32_t norm, int32_t* pMetrics);
OZKAPI OzkResult ozkiGetDistanceTransformMask_32f(int32_t kerSize, int32_t norm, float* pMetrics);
OZKAPI OzkResult ozkiGetDistanceTransformMask(int32_t maskType, float* pMetrics);

/* Chamfer distance of every pixel to the nearest zero pixel: the cheapest path of mask steps
 * inside the ROI (3x3: edge a, diagonal b; 5x5: also knight c), saturated at 255 or 65535; the
 * 32f forms write the largest finite float where no zero pixel is reached. Integer weights must be
 * at least 1, float weights above 0 (NaN refused): ozkResultBadMetric. A 5x5 call whose knight
 * step never pays (c >= a + min(b, 2a)) runs the 3x3 transform with a and b. Steps of every
 * distance function: both against one ROI row of their images, the destination's a multiple of
 * its element size, after the ROI size. */
OZKAPI OzkResult ozkiDistanceTransform_3x3_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                 int32_t dstStep, OzkRoiSize roiSize,
                                                 const int32_t* pMetrics);
OZKAPI OzkResult ozkiDistanceTransform_5x5_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                 int32_t dstStep, OzkRoiSize roiSize,
                                                 const int32_t* pMetrics);
OZKAPI OzkResult ozkiDistanceTransform_3x3_8u_C1IR(uint8_t* pSrcDst, int32_t srcDstStep, OzkRoiSize roiSize,
                                                  const int32_t* pMetrics);
OZKAPI OzkResult ozkiDistanceTransform_5x5_8u_C1IR(uint8_t* pSrcDst, int32_t srcDstStep, OzkRoiSize roiSize,
                                                  const int32_t* pMetrics);
OZKAPI OzkResult ozkiDistanceTransform_3x3_8u16u_C1R(const uint8_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                    int32_t dstStep, OzkRoiSize roiSize,
                                                    const int32_t* pMetrics);
OZKAPI OzkResult ozkiDistanceTransform_5x5_8u16u_C1R(const uint8_t* pSrc, int32_t srcStep, uint16_t* pDst,
                                                    int32_t dstStep, OzkRoiSize roiSize,
                                                    const int32_t* pMetrics);
OZKAPI OzkResult ozkiDistanceTransform_3x3_8u32f_C1R(const uint8_t* pSrc, int32_t srcStep, float* pDst,
                                                    int32_t dstStep, OzkRoiSize roiSize,
                                                    const float* pMetrics);
OZKAPI OzkResult ozkiDistanceTransform_5x5_8u32f_C1R(const uint8_t* pSrc, int32_t srcStep, float* pDst,
                                                    int32_t dstStep, OzkRoiSize roiSize,
                                                    const float* pMetrics);

/* Exact Euclidean distance to the nearest zero pixel (column pass, lower envelope of parabolas
 * per row, square root); 1.8446743e19 where the image has no zero pixel. Squares are formed in
 * 64 bits. The buffer size is 24 * max(a4(width), a4(height)) + 56 bytes, a4 rounding up to a
 * multiple of 4 (ozkResultBadSize when it does not fit 32 bits). */
OZKAPI OzkResult ozkiTrueDistanceTransformGetBufferSize_8u32f_C1R(OzkRoiSize roiSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiTrueDistanceTransform_8u32f_C1R(const uint8_t* pSrc, int32_t srcStep, float* pDst,
                                                     int32_t dstStep, OzkRoiSize roiSize, uint8_t* pBuffer);

/* Fast-marching distance: every nonzero pixel gets an approximate Euclidean distance to the
 * nearest zero pixel (unit-speed Eikonal solution on the 4-neighbour grid, by raster sweeps until
 * nothing changes). Radius 0: zero pixels get 0. A positive radius also gives the zero pixels
 * around the region negative distances: -1e-10 next to the region, down to -(radius + 1e-5)
 * further out, 0 beyond. A negative or NaN radius gives ozkResultBadArgument. The buffer size is
 * (height + 34) * (a32(width) + 5) + 40 bytes, a32 rounding up to a multiple of 32. */
OZKAPI OzkResult ozkiFastMarchingGetBufferSize_8u32f_C1R(OzkRoiSize roiSize, int32_t* pBufferSize);
OZKAPI OzkResult ozkiFastMarching_8u32f_C1R(const uint8_t* pSrc, int32_t srcStep, float* pDst, int32_t dstStep,
                                            OzkRoiSize roiSize, float radius, uint8_t* pBuffer);


/* (end of Distance transforms) */

/* ---- Inpainting --------------------------------------------------------------------------------- */
/* Restores the pixels of a mask in ascending order of a distance image (positive exactly at the
 * mask pixels, as ozkiFastMarching_8u32f_C1R gives it, zero or negative elsewhere), each from the
 * known pixels within the radius: flag 0 weights them along the distance gradient and corrects by
 * the image gradient, flag 1 weights them across the image gradient. The state, built once for a
 * mask, a distance image, a radius (at least 1, finite) and a flag, serves any number of images of
 * its ROI size, one call at a time, and is released by ozkiInpaintFree_8u_C1R / _C3R. A mask pixel
 * without a positive finite distance gives ozkResultBadArgument; a box (the mask's bounding box
 * widened by trunc(radius) + 1, cut to the ROI) above 2^28 pixels gives ozkResultBadSize; a state
 * of the other channel count gives ozkResultBadStateKind. Steps: the mask's and the distance
 * image's (a multiple of 4) against one ROI row, the source's and the destination's against one
 * ROI row of their pixels. */
typedef struct OzkInpaintState OzkInpaintState;
OZKAPI OzkResult ozkiInpaintInitAlloc_8u_C1R(OzkInpaintState** ppState, const float* pDist, int32_t distStep,
                                             const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize,
                                             float radius, int32_t flag);
OZKAPI OzkResult ozkiInpaintInitAlloc_8u_C3R(OzkInpaintState** ppState, const float* pDist, int32_t distStep,
                                             const uint8_t* pMask, int32_t maskStep, OzkRoiSize roiSize,
                                             float radius, int32_t flag);
OZKAPI OzkResult ozkiInpaint_8u_C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                    OzkRoiSize roiSize, OzkInpaintState* pState);
OZKAPI OzkResult ozkiInpaint_8u_C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                    OzkRoiSize roiSize, OzkInpaintState* pState);

/* (end of Inpainting) */

#endif /* OZKCV_H */
