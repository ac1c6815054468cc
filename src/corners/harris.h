// Harris response and line suppression: the ROI is cut into border strips, whose workers make the
// pixels beyond the image by the border rule, and interior tiles, whose workers read everything
// from memory. Each piece computes its derivatives, the products gx^2, gx*gy, gy^2 and their window
// means from scratch in the caller's buffer (aligned up to 64 bytes).
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

// Workers: pointers already moved to the piece. Strips take a region code (the border code with
// a flag set for every side on which real pixels continue); each returns the first failing inner
// status.
OzkResult harrisStrip_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width,
                          int32_t height, int32_t filterType, int32_t mask, int32_t avgWndSize, float k, float scale,
                          int32_t regionCode, float borderValue, uint8_t* pBuffer);
OzkResult harrisTile_32f(const float* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width,
                         int32_t height, int32_t filterType, int32_t mask, int32_t avgWndSize, float k, float scale,
                         uint8_t* pBuffer);
OzkResult harrisStrip_8u32f(const uint8_t* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width,
                            int32_t height, int32_t filterType, int32_t mask, int32_t avgWndSize, float k,
                            float scale, int32_t regionCode, uint8_t borderValue, uint8_t* pBuffer);
OzkResult harrisTile_8u32f(const uint8_t* pSrc, int32_t srcStep, float* pDst, int32_t dstStep, int32_t width,
                           int32_t height, int32_t filterType, int32_t mask, int32_t avgWndSize, float k, float scale,
                           uint8_t* pBuffer);
OzkResult lineSuppressionStrip_8u(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pFeature, int32_t featureStep,
                                  uint8_t* pDst, int32_t dstStep, int32_t width, int32_t height, int32_t filterType,
                                  int32_t mask, int32_t avgWndSize, float threshold, int32_t regionCode,
                                  uint8_t borderValue, uint8_t* pBuffer);
OzkResult lineSuppressionTile_8u(const uint8_t* pSrc, int32_t srcStep, const uint8_t* pFeature, int32_t featureStep,
                                 uint8_t* pDst, int32_t dstStep, int32_t width, int32_t height, int32_t filterType,
                                 int32_t mask, int32_t avgWndSize, float threshold, uint8_t* pBuffer);

// Buffer sizes of one tile or strip (64-bit arithmetic; ozkResultBadSize when it does not fit).
OzkResult harrisTileBufferSize(int32_t width, int32_t height, int32_t mask, int32_t avgWndSize, int32_t dataType,
                               int32_t numChannels, int32_t* pSize);
OzkResult harrisStripBufferSize(int32_t width, int32_t height, int32_t mask, int32_t avgWndSize, int32_t dataType,
                                int32_t numChannels, int32_t* pSize);

// Interior tile budgets in derivative-plane elements.
constexpr int32_t kHarrisTileBudget32f = 7111;
constexpr int32_t kHarrisTileBudget8u = 8827;

}  // namespace ozk
