// Scalar models of the two Hough transforms, written from their definitions: a full accumulator
// per call (every angle at once, 32-bit cells), the peak rule cell by cell and a stable sort for the
// standard transform; the point pool, generator, votes and walks one step at a time for the
// probabilistic one.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ozkcv.h"
#include "support/scalar.h"

namespace ozktest {

// The accumulator's shape: rhoBins cells per angle, angles 0 to n inclusive, and offset, the bin
// that stands for rho 0.
struct HoughModelBins {
    int rhoBins, n, offset;
};

// Both counts truncate. A 20 x 10 image with deltaRho 1 gives 61 bins and offset 30, and a
// one-degree step gives n = 179. The bins are divided in single precision and the angles in
// double, which decides the cases close to a whole number.
inline HoughModelBins houghModelBins(int w, int h, float deltaRho, float deltaTheta) {
    HoughModelBins b;
    b.rhoBins = int(float(2 * (w + h) + 1) / deltaRho);
    b.n = int(3.14159 / double(deltaTheta));
    b.offset = (b.rhoBins - 1) / 2;
    return b;
}

struct HoughModelResult {
    std::vector<OzkPolarLine> lines;
    OzkResult result = ozkResultNoError;
};

// window: null for the full transform, else {low, high} records (thetas already clamped).
inline HoughModelResult houghLineModel(const std::vector<uint8_t>& img, int w, int h, float deltaRho,
                                       float deltaTheta, int threshold, int maxLines,
                                       const OzkPolarLine* window = nullptr) {
    const HoughModelBins b = houghModelBins(w, h, deltaRho, deltaTheta);
    // Three extra cells per row hold bins -1, R and R + 1, so the peak test can read both
    // neighbours of bins 0 to R without a bounds check.
    const int R = b.rhoBins, cols = R + 3;
    std::vector<int> cosQ(b.n + 1), sinQ(b.n + 1);
    // Sines and cosines are stored in units of 1/1024 bin; the reciprocal of deltaRho is rounded
    // to single precision before it is widened.
    const double scale = 1024.0 * double(1.0f / deltaRho);
    float angle = 0.0f;
    for (int k = 0; k <= b.n; ++k) {
        cosQ[k] = int(std::trunc(std::cos(double(angle)) * scale));
        sinQ[k] = int(std::trunc(std::sin(double(angle)) * scale));
        // The angle is a running single-precision sum, whose rounding can differ from k *
        // deltaTheta. The window test and the reported theta use the product instead, so the two
        // must not be swapped.
        angle += deltaTheta;
    }
    int rhoLow = 0, rhoHigh = 0;
    if (window) {
        // The window's rho limits become inclusive bin numbers: with deltaRho 1 and offset 30, a
        // rho of -5 gives bin 25.
        rhoLow = int(std::trunc(window[0].rho / deltaRho + float(b.offset)));
        rhoHigh = int(std::trunc(window[1].rho / deltaRho + float(b.offset)));
    }
    auto angleIn = [&](int k) {
        const float a = float(k) * deltaTheta;
        return !window || (a >= window[0].theta && a <= window[1].theta);
    };
    // Rows -1 .. n + 1, cells -1 .. R + 1 (votes reach -1 .. R; a vote on R can make a line).
    std::vector<int> acc(std::size_t(b.n + 3) * cols, 0);
    auto cell = [&](int k, int r) -> int& { return acc[std::size_t(k + 1) * cols + std::size_t(r + 1)]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (img[std::size_t(y) * w + x] == 0) continue;
            for (int k = 0; k <= b.n; ++k) {
                int r;
                if (!window) {
                    // The full form sums in float and rounds with the caller's mode, while the
                    // window form below uses integers throughout, so the two can differ by a vote.
                    const int v = roundCurrentMode(float(x) * float(cosQ[k]) + float(y) * float(sinQ[k]));
                    // Adding 512 before the shift rounds to the nearest bin, and the shift rounds
                    // down for negative values: -4603 >> 10 is -5.
                    r = ((v + 512) >> 10) + b.offset;
                } else {
                    if (!angleIn(k)) continue;
                    r = ((x * cosQ[k] + y * sinQ[k] + 512) >> 10) + b.offset;
                    if (r < rhoLow || r > rhoHigh) continue;
                }
                // Votes that fall outside the guard cells are dropped.
                if (r >= -1 && r <= R) ++cell(k, r);
            }
        }
    struct Peak {
        int k, r, v;
    };
    std::vector<Peak> peaks;
    for (int k = 0; k <= b.n; ++k) {
        if (!angleIn(k)) continue;
        for (int r = 0; r <= R; ++r) {
            const int v = cell(k, r);
            // Angles before the first and after the last count as having no votes; there is no
            // wrap from one end of the angle range to the other.
            const int prev = k > 0 ? cell(k - 1, r) : 0, next = k < b.n ? cell(k + 1, r) : 0;
            if (v > threshold && v > cell(k, r - 1) && v >= cell(k, r + 1) && v > prev && v >= next)
                peaks.push_back({k, r, v});
        }
    }
    // Stability matters: peaks with equal votes keep the order in which they were found, by angle
    // and then by rho.
    std::stable_sort(peaks.begin(), peaks.end(), [](const Peak& a, const Peak& c) { return a.v > c.v; });
    HoughModelResult out;
    // The cut comes after the sort, so the strongest peaks are the ones that remain.
    if (int(peaks.size()) > maxLines) {
        out.result = ozkResultTooManyResults;
        peaks.resize(std::size_t(maxLines));
    }
    for (const Peak& p : peaks) out.lines.push_back({deltaRho * float(p.r - b.offset), deltaTheta * float(p.k)});
    return out;
}

struct ProbModelResult {
    std::vector<OzkLineSegment> segments;
    OzkResult result = ozkResultNoError;
};

// The probabilistic transform over (cos, sin) / deltaRho pairs built as the initialiser does; the
// arithmetic runs toward zero, as the transform's does.
inline ProbModelResult houghProbModel(const std::vector<uint8_t>& img, int w, int h, float deltaRho, float deltaTheta,
                                      int threshold, int lineLength, int lineGap, int maxLines) {
    const HoughModelBins b = houghModelBins(w, h, deltaRho, deltaTheta);
    std::vector<float> cs(std::size_t(b.n + 1)), sn(std::size_t(b.n + 1));
    {
        const double r = double(1.0f / deltaRho);
        float angle = 0.0f;
        for (int k = 0; k <= b.n; ++k) {
            // The tables are filled before the rounding mode changes below, so they still round in
            // the caller's mode.
            cs[k] = float(std::cos(double(angle)) * r);
            sn[k] = float(std::sin(double(angle)) * r);
            angle += deltaTheta;
        }
    }
    // Setting both rounding bits selects truncation, and it stays in force until the function
    // returns.
    MxcsrScope rz((_mm_getcsr() & ~0x6000u) | 0x6000u);
    const int R = b.rhoBins;
    std::vector<int> acc(std::size_t(R) * (b.n + 1), 0);
    std::vector<char> pool(std::size_t(w) * h, 0);
    struct P {
        int x, y;
    };
    // Points are listed row by row. Together with the fixed generator seed, this order decides
    // which point each draw picks.
    std::vector<P> pts;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (img[std::size_t(y) * w + x]) {
                pool[std::size_t(y) * w + x] = 1;
                pts.push_back({x, y});
            }
    auto index = [&](int k, int x, int y) {
        // Truncation goes toward zero, so 0.9 and -0.9 both land in the bin at offset.
        return int(_mm_cvttss_si32(_mm_set_ss(float(x) * cs[k] + float(y) * sn[k]))) + b.offset;
    };
    auto vote = [&](int x, int y, int d) {
        // Starting at threshold - 1 means that a cell needs at least threshold votes to win, where
        // the standard transform needs more than threshold. Among equal cells the first angle is
        // kept, and -1 means that none qualified.
        int best = threshold - 1, bestK = -1;
        for (int k = 0; k <= b.n; ++k) {
            const int i = index(k, x, y);
            if (i < 0 || i >= R) continue;
            int& c = acc[std::size_t(k) * R + i];
            c += d;
            if (c > best) best = c, bestK = k;
        }
        return bestK;
    };
    ProbModelResult out;
    uint32_t lo = 0xFFFFFFFFu, hi = 0xFFFFFFFFu;
    for (int remaining = int(pts.size()); remaining > 0; --remaining) {
        // A multiply-with-carry step: the low word of the product is the new value and the high
        // word is carried into the next step.
        const uint64_t t = uint64_t(lo) * 4164903690u + hi;
        lo = uint32_t(t);
        hi = uint32_t(t >> 32);
        const int at = int(lo % uint32_t(remaining));
        const P p = pts[at];
        // The last live point fills the drawn slot, so no entry is drawn twice. With 5 remaining
        // and slot 1 drawn, entry 4 moves to slot 1 and the next draw covers 0 to 3.
        pts[at] = pts[remaining - 1];
        // A pixel already removed by an earlier walk uses up a draw but casts no vote.
        if (!pool[std::size_t(p.y) * w + p.x]) continue;
        const int k = vote(p.x, p.y, 1);
        if (k < 0) continue;
        const float a = cs[k], bb = sn[k];
        int64_t sx, sy, fx, fy;
        // The walk follows (-bb, a), perpendicular to the line's normal, in 16-bit fixed point.
        // The longer axis moves one whole pixel per step and the other by the slope, starting half
        // a pixel in so that the shift rounds. With a = 0 and bb = 1 it moves one pixel left per
        // step and stays on its row.
        if (std::fabs(bb) > std::fabs(a)) {
            sx = int64_t(-bb > 0.0f ? 1 : -1) * 65536;
            sy = _mm_cvttss_si32(_mm_set_ss(a * 65536.0f / std::fabs(bb)));
            fx = int64_t(p.x) * 65536;
            fy = int64_t(p.y) * 65536 + 32768;
        } else {
            sy = int64_t(a > 0.0f ? 1 : -1) * 65536;
            sx = _mm_cvttss_si32(_mm_set_ss(-bb * 65536.0f / std::fabs(a)));
            fy = int64_t(p.y) * 65536;
            fx = int64_t(p.x) * 65536 + 32768;
        }
        int end[2][2];
        // Both walks start on the drawn point, which is still in the pool, so each end is set on
        // the first step.
        for (int dir = 0; dir < 2; ++dir) {
            const int64_t dx = dir ? -sx : sx, dy = dir ? -sy : sy;
            int64_t cx = fx, cy = fy;
            // Counts consecutive empty pixels: with lineGap 2, two are bridged and the third ends
            // the walk.
            int gap = 0;
            for (;;) {
                const int64_t ix = cx >> 16, iy = cy >> 16;
                if (ix < 0 || ix >= w || iy < 0 || iy >= h) break;
                if (pool[std::size_t(iy) * w + std::size_t(ix)]) {
                    gap = 0;
                    end[dir][0] = int(ix);
                    end[dir][1] = int(iy);
                } else if (++gap > lineGap) {
                    break;
                }
                cx += dx;
                cy += dy;
            }
        }
        // The length is the difference of the end coordinates along either axis, so 11 pixels in a
        // row have length 10.
        const bool accepted =
            std::abs(end[1][0] - end[0][0]) >= lineLength || std::abs(end[1][1] - end[0][1]) >= lineLength;
        // The same steps are repeated up to the recorded ends, so the indices stay inside the
        // image. Pixels leave the pool even when the segment is rejected, but votes are taken back
        // only for an accepted one. The start pixel is cleared in the first direction, so the
        // second does not take its votes back again.
        for (int dir = 0; dir < 2; ++dir) {
            const int64_t dx = dir ? -sx : sx, dy = dir ? -sy : sy;
            int64_t cx = fx, cy = fy;
            for (;;) {
                const int ix = int(cx >> 16), iy = int(cy >> 16);
                char& m = pool[std::size_t(iy) * w + ix];
                if (m) {
                    if (accepted) vote(ix, iy, -1);
                    m = 0;
                }
                if (ix == end[dir][0] && iy == end[dir][1]) break;
                cx += dx;
                cy += dy;
            }
        }
        if (!accepted) continue;
        // The limit is tested only once a further segment has been accepted, so exactly maxLines
        // segments give no warning.
        if (int(out.segments.size()) >= maxLines) {
            out.result = ozkResultTooManyResults;
            return out;
        }
        out.segments.push_back({end[0][0], end[0][1], end[1][0], end[1][1]});
    }
    return out;
}

}  // namespace ozktest
