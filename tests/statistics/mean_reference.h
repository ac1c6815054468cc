// Scalar references and fixtures shared by the mean and the mean/standard-deviation tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "ozkcv.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/scalar.h"

#ifdef OZK_HAVE_PEER
#include <opencv2/core.hpp>
#endif

namespace ozktest {

template <class T>
constexpr const char* typeName() {
    if constexpr (std::is_same_v<T, uint8_t>) return "8u";
    if constexpr (std::is_same_v<T, int8_t>) return "8s";
    if constexpr (std::is_same_v<T, uint16_t>) return "16u";
    return "32f";
}

// Runs body.template operator()<T>() for every element type of the family.
template <class F>
void forEachType(F&& body) {
    body.template operator()<uint8_t>();
    body.template operator()<int8_t>();
    body.template operator()<uint16_t>();
    body.template operator()<float>();
}

template <class F>
void forEachIntegerType(F&& body) {
    body.template operator()<uint8_t>();
    body.template operator()<int8_t>();
    body.template operator()<uint16_t>();
}

// Random pixels: integers over the type's range, floats in [lo, hi).
template <class T>
void fillRandom(GuardedImage<T>& img, Rng& rng, double lo = -1000.0, double hi = 1000.0) {
    img.fillAll([&](int, int, int) {
        if constexpr (std::is_floating_point_v<T>)
            return T(rng.uniformReal(lo, hi));
        else
            return rng.value<T>();
    });
}

// A mask whose bytes are zero with probability zeroShare and otherwise 1, 2, 128 or 255.
inline void fillMask(GuardedImage<uint8_t>& m, Rng& rng, double zeroShare = 0.3) {
    static const uint8_t kOn[] = {1, 2, 128, 255};
    m.fillAll([&](int, int, int) {
        return rng.uniformReal(0, 1) < zeroShare ? uint8_t(0) : kOn[rng.uniformInt(0, 3)];
    });
}

// Exact moments of channel c of the selected pixels: integer types in 64-bit integers, floats
// in double precision (raster order).
struct RefMoments {
    long long si = 0;
    unsigned long long qi = 0;
    double sf = 0.0, qf = 0.0;
    long long n = 0;
    // One of the integer and float parts is zero, so the sums are exact conversions.
    double s() const { return double(si) + sf; }
    double q() const { return double(qi) + qf; }
};

template <class T>
RefMoments refMoments(const GuardedImage<T>& img, const GuardedImage<uint8_t>* mask, int c = 0) {
    RefMoments r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (mask != nullptr && mask->at(x, y) == 0) continue;
            const T v = img.at(x, y, c);
            if constexpr (std::is_floating_point_v<T>) {
                r.sf += double(v);
                r.qf += double(v) * double(v);
            } else {
                r.si += v;
                r.qi += (unsigned long long)((long long)v * v);
            }
            ++r.n;
        }
    return r;
}

inline double refMean(const RefMoments& m) {
    return m.n == 0 ? 0.0 : m.s() / double(m.n);
}
inline double refDev(const RefMoments& m) {
    if (m.n == 0) return 0.0;
    const double mean = m.s() / double(m.n);
    return std::sqrt(std::fabs(m.q() / double(m.n) - mean * mean));
}

// The exports of one element type behind one call shape: channels 1 or 3, optional mask.
template <class T>
struct Api;

#define OZK_TEST_API(T, sfx)                                                                               \
    template <>                                                                                            \
    struct Api<T> {                                                                                        \
        static OzkResult mean(const T* s, int ss, const uint8_t* m, int ms, int w, int h, int ch, int coi, \
                              double* out) {                                                               \
            return ch == 1 ? ozkiMean_##sfx##_C1MR(s, ss, m, ms, {w, h}, out)                              \
                           : ozkiMean_##sfx##_C3CMR(s, ss, m, ms, {w, h}, coi, out);                       \
        }                                                                                                  \
        static OzkResult stdDev(const T* s, int ss, const uint8_t* m, int ms, bool masked, int w, int h,   \
                                int ch, int coi, double* mean, double* dev) {                              \
            if (ch == 1)                                                                                   \
                return masked ? ozkiMean_StdDev_##sfx##_C1MR(s, ss, m, ms, {w, h}, mean, dev)              \
                              : ozkiMean_StdDev_##sfx##_C1R(s, ss, {w, h}, mean, dev);                     \
            return masked ? ozkiMean_StdDev_##sfx##_C3CMR(s, ss, m, ms, {w, h}, coi, mean, dev)            \
                          : ozkiMean_StdDev_##sfx##_C3CR(s, ss, {w, h}, coi, mean, dev);                   \
        }                                                                                                  \
    };
OZK_TEST_API(uint8_t, 8u)
OZK_TEST_API(int8_t, 8s)
OZK_TEST_API(uint16_t, 16u)
OZK_TEST_API(float, 32f)
#undef OZK_TEST_API

#ifdef OZK_HAVE_PEER
// A full-HD 8u and 32f image with a mask selecting about three pixels in four (byte maskOn).
struct PeerImages {
    static constexpr int w = 1920, h = 1080;
    cv::Mat m8 = cv::Mat(h, w, CV_8UC1), f32 = cv::Mat(h, w, CV_32FC1), mask = cv::Mat(h, w, CV_8UC1);
    PeerImages(uint32_t seed, uint8_t maskOn) {
        Rng rng(seed);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                m8.at<uint8_t>(y, x) = uint8_t(rng.uniformInt(0, 255));
                f32.at<float>(y, x) = float(rng.uniformReal(-100, 100));
                mask.at<uint8_t>(y, x) = rng.uniformInt(0, 3) == 0 ? uint8_t(0) : maskOn;
            }
    }
};
#endif

}  // namespace ozktest
