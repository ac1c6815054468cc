// Scalar models of the Canny detectors: direction classes, suppression with the tie rules, and
// hysteresis by 8-connected flood fill.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ozktest::canny {

constexpr float kTan22 = 0.41421357f;
constexpr float kTan67 = 2.4142137f;

// 1 horizontal, 2 anti-diagonal (signs differ), 3 vertical, 4 main diagonal.
inline int directionClass(float ax, float ay, bool anti, bool doubleBounds) {
    float t67, t22;
    if (doubleBounds) {
        t67 = float(double(ax) * 2.414213562373095);
        t22 = float(double(ax) * 0.41421356237309503);
    } else {
        t67 = kTan67 * ax;
        t22 = kTan22 * ax;
    }
    if (ay > t67) return 3;
    if (ay < t22) return 1;
    return anti ? 2 : 4;
}

// Magnitudes (0 where not admitted) in a w x h plane, read with 0 outside.
struct MagPlane {
    int w, h;
    std::vector<double> m;
    double at(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0.0 : m[std::size_t(y) * w + x]; }
};

// Survival of pixel (x, y) with class k: the first neighbour strictly, the second strictly for the
// diagonals and not below for 1 and 3.
inline bool survives(const MagPlane& p, int x, int y, int k) {
    const double m = p.at(x, y);
    if (m == 0) return false;
    double a, b;
    switch (k) {
        case 1: a = p.at(x - 1, y), b = p.at(x + 1, y); break;
        case 3: a = p.at(x, y - 1), b = p.at(x, y + 1); break;
        case 2: a = p.at(x + 1, y - 1), b = p.at(x - 1, y + 1); break;
        default: a = p.at(x - 1, y - 1), b = p.at(x + 1, y + 1); break;
    }
    return m > a && (m > b || ((k == 1 || k == 3) && m == b));
}

// 255 on candidates joined through 8-connected candidates to a strong one.
inline std::vector<uint8_t> hysteresis(const std::vector<uint8_t>& cand, const std::vector<uint8_t>& strong, int w,
                                       int h) {
    std::vector<uint8_t> out(std::size_t(w) * h, 0);
    std::vector<int> todo;
    for (int i = 0; i < w * h; ++i)
        if (strong[i]) out[i] = 255, todo.push_back(i);
    while (!todo.empty()) {
        const int i = todo.back();
        todo.pop_back();
        const int x = i % w, y = i / w;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int u = x + dx, v = y + dy;
                if (u < 0 || v < 0 || u >= w || v >= h) continue;
                const int j = v * w + u;
                if (cand[j] && !out[j]) out[j] = 255, todo.push_back(j);
            }
    }
    return out;
}

inline bool negative(int16_t v) { return v < 0; }
inline bool negative(float v) { return std::signbit(v); }

// The derivative detectors: 16s magnitudes saturate at 65535 in the eight-wide kernel columns and
// use double-precision bounds outside the four-wide kernel columns and in the last two rows.
template <class D>
std::vector<uint8_t> derivModel(const std::vector<D>& dx, const std::vector<D>& dy, int w, int h, float low,
                                float high) {
    constexpr bool is16s = sizeof(D) == 2;
    MagPlane p{w, h, std::vector<double>(std::size_t(w) * h, 0.0)};
    const int32_t lowI = !(low < 65536.0f) ? 65536 : int32_t(low);
    const int32_t highI = !(high < 65536.0f) ? 65536 : int32_t(high);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            if constexpr (is16s) {
                int32_t m = std::abs(int32_t(dx[i])) + std::abs(int32_t(dy[i]));
                if (w >= 8 && x < (w / 8) * 8 && m > 65535) m = 65535;
                p.m[i] = m > lowI ? m : 0;
            } else {
                const float m = std::fabs(dx[i]) + std::fabs(dy[i]);
                p.m[i] = m >= low ? m : 0;
            }
        }
    std::vector<uint8_t> cand(std::size_t(w) * h, 0), strong(cand.size(), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            const bool dbl = is16s && !(y < h - 2 && w >= 4 && x < (w / 4) * 4);
            const int k = directionClass(std::fabs(float(dx[i])), std::fabs(float(dy[i])),
                                         negative(dx[i]) != negative(dy[i]), dbl);
            if (!survives(p, x, y, k)) continue;
            cand[i] = 1;
            strong[i] = is16s ? p.m[i] > highI : p.m[i] > high;
        }
    return hysteresis(cand, strong, w, h);
}

}  // namespace ozktest::canny
