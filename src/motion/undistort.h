// Radial undistortion and camera maps: the record of derived constants, the MXCSR scopes and the
// kernels by name.
#pragma once

#include <immintrin.h>

#include <cstdint>

#include "frame/common.h"

namespace ozk {

// Keeps the caller's whole MXCSR word (rounding control and sticky flags): restored exactly when
// the scope ends, whatever the code inside raised or changed.
class MxcsrKeep {
public:
    MxcsrKeep() : saved_(_mm_getcsr()) { asm volatile("" ::: "memory"); }
    ~MxcsrKeep() {
        asm volatile("" ::: "memory");
        _mm_setcsr(saved_);
    }
    MxcsrKeep(const MxcsrKeep&) = delete;
    MxcsrKeep& operator=(const MxcsrKeep&) = delete;

private:
    unsigned saved_;
};

// Ties a float to this point of the program: arithmetic on it cannot be moved above an MXCSR
// save that precedes the call.
OZK_INLINE void pinFloat(float& v) { asm volatile("" : "+x"(v)); }

// Rounding toward zero for one scope, every other MXCSR bit kept; the saved word comes back on
// exit, so flags raised inside do not reach the caller. The barriers keep the compiler from
// moving loads and stores (and the arithmetic that depends on them) across the mode change.
class RoundTowardZeroScope {
public:
    RoundTowardZeroScope() : saved_(_mm_getcsr()) {
        _mm_setcsr(saved_ | kRoundTowardZero);
        asm volatile("" ::: "memory");
    }
    ~RoundTowardZeroScope() {
        asm volatile("" ::: "memory");
        _mm_setcsr(saved_);
    }
    RoundTowardZeroScope(const RoundTowardZeroScope&) = delete;
    RoundTowardZeroScope& operator=(const RoundTowardZeroScope&) = delete;

    static constexpr unsigned kRoundTowardZero = 0x6000u;  // both rounding-control bits

private:
    unsigned saved_;
};

// Constants of one radial undistortion call, derived by the export in the caller's rounding mode.
struct alignas(32) UndistortRadialState {
    float negCx, negCy;      // principal point, negated
    float ifx2, ify2;        // 1 / (fx * fx), 1 / (fy * fy)
    float k1, k2, twoK2;     // radial coefficients and k2 + k2
    float lastColumn;        // (float)(width - 1): positions must lie below it
    float lastRow;           // (float)(height - 1)
};

// Kernels: source, destination, [work buffer at its 32-byte boundary,] constants, destination row
// pad in bytes, height, width in pixels, source row step in elements of one channel.
void undistortRadialKernel_8u_C1(const uint8_t*, uint8_t*, const UndistortRadialState*, int32_t, int32_t, int32_t,
                                 int32_t);
void undistortRadialKernel_8u_C3(const uint8_t*, uint8_t*, const UndistortRadialState*, int32_t, int32_t, int32_t,
                                 int32_t);
void undistortRadialKernel_16u_C1(const uint16_t*, uint16_t*, const UndistortRadialState*, int32_t, int32_t,
                                  int32_t, int32_t);
void undistortRadialKernel_16u_C3(const uint16_t*, uint16_t*, const UndistortRadialState*, int32_t, int32_t,
                                  int32_t, int32_t);
void undistortRadialKernel_32f_C1(const float*, float*, const UndistortRadialState*, int32_t, int32_t, int32_t,
                                  int32_t);
void undistortRadialKernel_32f_C3(const float*, float*, const UndistortRadialState*, int32_t, int32_t, int32_t,
                                  int32_t);
void undistortRadialBufKernel_8u_C1(const uint8_t*, uint8_t*, float*, const UndistortRadialState*, int32_t, int32_t,
                                    int32_t, int32_t);
void undistortRadialBufKernel_8u_C3(const uint8_t*, uint8_t*, float*, const UndistortRadialState*, int32_t, int32_t,
                                    int32_t, int32_t);
void undistortRadialBufKernel_16u_C1(const uint16_t*, uint16_t*, float*, const UndistortRadialState*, int32_t,
                                     int32_t, int32_t, int32_t);
void undistortRadialBufKernel_16u_C3(const uint16_t*, uint16_t*, float*, const UndistortRadialState*, int32_t,
                                     int32_t, int32_t, int32_t);
void undistortRadialBufKernel_32f_C1(const float*, float*, float*, const UndistortRadialState*, int32_t, int32_t,
                                     int32_t, int32_t);
void undistortRadialBufKernel_32f_C3(const float*, float*, float*, const UndistortRadialState*, int32_t, int32_t,
                                     int32_t, int32_t);

// Constants of one camera-map call (single precision, the caller's rounding mode).
struct alignas(32) UndistortMapParams {
    float cx, cy, k1, k2;
    float ifx2, ify2, twoK2;           // radial model
    float ifx, ify, twoP1, twoP2;      // tangential model
    float fxP2, fyP1;
};

// Map kernels: [work buffer at its 32-byte boundary,] x map, y map, constants, x-map row pad and
// y-map row pad in bytes, height, width.
void undistortMapRadialKernel_32f(float*, float*, const UndistortMapParams*, int32_t, int32_t, int32_t, int32_t);
void undistortMapTangentialKernel_32f(float*, float*, const UndistortMapParams*, int32_t, int32_t, int32_t, int32_t);
void undistortMapRadialBufKernel_32f(float*, float*, float*, const UndistortMapParams*, int32_t, int32_t, int32_t,
                                     int32_t);
void undistortMapTangentialBufKernel_32f(float*, float*, float*, const UndistortMapParams*, int32_t, int32_t,
                                         int32_t, int32_t);

// Maps of at least this many elements with 16-byte-aligned rows are written with streaming stores.
constexpr int64_t kMapStreamElements = 131072;

}  // namespace ozk
