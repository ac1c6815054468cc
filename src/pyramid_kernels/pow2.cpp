// 2^-n as a float, the scale of the integer smoothing kernels.
#include <bit>
#include <cstdint>

#include "pyramid_kernels/pyramid_down.h"

namespace ozk {
namespace {

// Bit patterns of 2^-i for i = -128 .. 150: +infinity, the normal powers, the denormals, 0.
constexpr uint32_t pow2NegBits(int32_t i) {
    if (i <= -128) return 0x7F800000u;
    if (i >= 150) return 0u;
    if (i <= 126) return uint32_t(127 - i) << 23;
    return 1u << (149 - i);
}

struct Pow2Table {
    uint32_t bits[279];
    constexpr Pow2Table() : bits() {
        for (int32_t i = -128; i <= 150; ++i) bits[i + 128] = pow2NegBits(i);
    }
};
constexpr Pow2Table kPow2Neg;

}  // namespace

float pow2Neg_32f(int32_t n) {
    const int32_t i = n < -128 ? -128 : (n > 150 ? 150 : n);
    return std::bit_cast<float>(kPow2Neg.bits[i + 128]);
}

}  // namespace ozk
