// Scalar references and floating-point helpers for tests.
#pragma once

#include <emmintrin.h>
#include <xmmintrin.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <type_traits>
#include <vector>

namespace ozktest {

// Sets the vector unit's control and status register for one scope and restores it on exit.
class MxcsrScope {
public:
    explicit MxcsrScope(unsigned csr) : saved_(_mm_getcsr()) { _mm_setcsr(csr); }
    MxcsrScope() : saved_(_mm_getcsr()) {}
    ~MxcsrScope() { _mm_setcsr(saved_); }
    MxcsrScope(const MxcsrScope&) = delete;
    MxcsrScope& operator=(const MxcsrScope&) = delete;
    unsigned saved() const { return saved_; }

private:
    unsigned saved_;
};

// Rounding-control values of the MXCSR (bits 13-14) with every exception masked.
constexpr unsigned kMxcsrNearest = 0x1F80;
constexpr unsigned kMxcsrDown = 0x3F80;
constexpr unsigned kMxcsrUp = 0x5F80;
constexpr unsigned kMxcsrTowardZero = 0x7F80;
constexpr unsigned kMxcsrFlagBits = 0x3F;

// Round to nearest with ties to even, whatever the current mode.
inline double roundHalfEven(double v) {
    const double f = std::floor(v);
    const double d = v - f;
    if (d > 0.5) return f + 1;
    if (d < 0.5) return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

// Round with the vector unit's current rounding mode.
inline int roundCurrentMode(double v) { return _mm_cvtsd_si32(_mm_set_sd(v)); }
inline int roundCurrentMode(float v) { return _mm_cvtss_si32(_mm_set_ss(v)); }

template <class T>
T saturateTo(long long v) {
    if (v < (long long)std::numeric_limits<T>::min()) return std::numeric_limits<T>::min();
    if (v > (long long)std::numeric_limits<T>::max()) return std::numeric_limits<T>::max();
    return T(v);
}

template <class T>
T saturateRoundHalfEven(double v) {
    if (std::isnan(v)) return std::numeric_limits<T>::min();
    if (v <= (double)std::numeric_limits<T>::min()) return std::numeric_limits<T>::min();
    if (v >= (double)std::numeric_limits<T>::max()) return std::numeric_limits<T>::max();
    return T(roundHalfEven(v));
}

// Bit patterns of floats, for exact comparisons of NaN and signed zero.
inline uint32_t bitsOf(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}
inline uint64_t bitsOf(double d) {
    uint64_t u;
    std::memcpy(&u, &d, 8);
    return u;
}
inline float floatFromBits(uint32_t u) {
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}
inline double doubleFromBits(uint64_t u) {
    double d;
    std::memcpy(&d, &u, 8);
    return d;
}

// Deterministic random data.
class Rng {
public:
    explicit Rng(uint32_t seed = 12345) : gen_(seed) {}
    int uniformInt(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
    double uniformReal(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen_); }
    template <class T>
    T value() {
        if constexpr (std::is_floating_point_v<T>)
            return T(uniformReal(-1000.0, 1000.0));
        else
            return T(std::uniform_int_distribution<long long>(std::numeric_limits<T>::min(),
                                                              std::numeric_limits<T>::max())(gen_));
    }
    template <class T>
    void fill(T* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) p[i] = value<T>();
    }
    std::mt19937& engine() { return gen_; }

private:
    std::mt19937 gen_;
};

}  // namespace ozktest
