// Image plane fills and copies. Planes are a pointer to the first ROI pixel, a row step in bytes
// and the ROI width and height in pixels. The entries test their pointers and the ROI size only:
// a step smaller than a row, or negative, is used as given. The 16-bit entries serve signed and
// unsigned data, the 32-bit copies integer and float data. Source and destination of a copy must
// not overlap.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/common.h"

namespace ozk {

// Fill the ROI with the low 8 (16) bits of value.
OzkResult setPlane_8u_C1(int32_t value, uint8_t* pDst, int32_t dstStep, int32_t width, int32_t height);
OzkResult setPlane_16u_C1(int32_t value, uint16_t* pDst, int32_t dstStep, int32_t width, int32_t height);

// Copy the ROI; pixel sizes 1, 2, 2, 3, 4, 12 and 16 bytes.
OzkResult copyPlane_8u_C1(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, int32_t width,
                          int32_t height);
OzkResult copyPlane_16s_C1(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep, int32_t width,
                           int32_t height);
OzkResult copyPlane_16u_C1(const uint16_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep, int32_t width,
                           int32_t height);
OzkResult copyPlane_8u_C3(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, int32_t width,
                          int32_t height);
OzkResult copyPlane_32s_C1(const int32_t* pSrc, int32_t srcStep, int32_t* pDst, int32_t dstStep, int32_t width,
                           int32_t height);
OzkResult copyPlane_32s_C3(const int32_t* pSrc, int32_t srcStep, int32_t* pDst, int32_t dstStep, int32_t width,
                           int32_t height);
OzkResult copyPlane_32s_C4(const int32_t* pSrc, int32_t srcStep, int32_t* pDst, int32_t dstStep, int32_t width,
                           int32_t height);

// Row fills (no checks): byteCount bytes from a 16-byte pattern (8-bit) or a 32-byte pattern of two
// copies of eight 16-bit values (16-bit; byteCount a whole number of elements). With nonTemporal
// the 64-byte blocks use non-temporal stores followed by a store fence.
void setRowKernel_8u(const uint8_t* pattern, uint8_t* pDst, std::size_t byteCount, bool nonTemporal);
void setRowKernel_16u(const uint8_t* pattern, uint8_t* pDst, std::size_t byteCount, bool nonTemporal);

// Row fills of other pixel layouts, in the same form. The pattern holds one period (16 or 48
// bytes: a whole number of pixels) followed by its first 16 bytes again; byteCount is a whole
// number of pixels.
void setRowKernel_8u_C3(const uint8_t* pattern, uint8_t* pDst, std::size_t byteCount, bool nonTemporal);   // 48
void setRowKernel_32s(const uint8_t* pattern, uint8_t* pDst, std::size_t byteCount, bool nonTemporal);     // 16
void setRowKernel_16u_C3(const uint8_t* pattern, uint8_t* pDst, std::size_t byteCount, bool nonTemporal);  // 48
void setRowKernel_16u_C4(const uint8_t* pattern, uint8_t* pDst, std::size_t byteCount, bool nonTemporal);  // 16
void setRowKernel_32s_C3(const uint8_t* pattern, uint8_t* pDst, std::size_t byteCount, bool nonTemporal);  // 48
void setRowKernel_32s_C4(const uint8_t* pattern, uint8_t* pDst, std::size_t byteCount, bool nonTemporal);  // 16

// Copies rows rows of rowBytes bytes each (no checks). Planes of at least 1 MiB that are at least
// half the processor's largest cache go through the block path (source blocks touched first,
// then written with non-temporal stores).
void copyPlaneKernel_8u(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, int64_t rowBytes,
                        int32_t rows);

// The pieces of the copy kernel, open to callers that fix the path themselves (and to tests).
enum class CopyPath { Short, Rows, Blocks };

// Processor identification as the copy kernel's cache detection reads it: the 12-byte vendor
// identification of leaf 0 and the four result registers of leaf 2.
struct CacheProbe {
    char vendor[12];
    uint32_t leaf2[4];  // eax, ebx, ecx, edx
};
CacheProbe readCacheProbe();
// The largest cache that the leaf-2 descriptors report, in bytes; 0 when there is none (another
// vendor, a leaf-2 count other than 1, or no known descriptor).
int32_t cacheSizeFromProbe(const CacheProbe& probe);

// The path the copy kernel takes for a plane of rows rows of rowBytes bytes; cacheSize is asked
// only for planes of at least 1 MiB with rows of 64 bytes or more.
CopyPath chooseCopyPath(int64_t rowBytes, int32_t srcStep, int32_t dstStep, int32_t rows, int32_t (*cacheSize)());
// Runs one path: Short only for rows (after gapless rows are joined into one run) below 64 bytes,
// Rows only for rows of 64 bytes or more, Blocks for any.
void copyPlaneOnPath(CopyPath path, const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                     int64_t rowBytes, int32_t rows);

// One row of bytes with ordinary stores (any length), and with non-temporal stores from the
// destination's first 16-byte boundary on (no store fence: the caller ends the run with one).
void copyRow_8u(const uint8_t* pSrc, uint8_t* pDst, std::size_t bytes);
void streamRow_8u(const uint8_t* pSrc, uint8_t* pDst, std::size_t bytes);

// Plane size in bytes above which the fills ask the core layer for the cache size, and from which
// the copies detect it.
constexpr int64_t kPlaneLargeBytes = 0x100000;
// Bytes a block copy touches and then writes at a time.
constexpr std::size_t kPlaneCopyBlock = 0x40000;

}  // namespace ozk
