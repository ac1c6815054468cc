// A scalar model of inpainting, written from its description: the box and the neighbour records of
// the state, the ring, band and distance gradients, the fill order, the weighted means of both
// flags over whole and cut windows (the 4-neighbour fallback and, for flag 0, the direction term)
// and the gradient updates after each restored pixel. Single-precision steps are written one
// operation at a time in the described order, so the results are the bits the description fixes;
// the reciprocal square root is the processor's estimate with one Newton-Raphson step, as there.
#pragma once

#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <tuple>
#include <vector>

namespace inpmodel {

// One Newton-Raphson step, 0.5 * e * (3 - z * e * e), with the signs turned round; regrouping it
// would change the last bits. z must not be 0, because the estimate is then infinite and 0 *
// infinity gives NaN. The callers pass squared lengths of nonzero offsets or gradients.
inline float rs(float z) {
    const float e = _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(z)));
    return (e * -0.5f) * ((z * e) * e - 3.0f);
}

// How often each path ran, so that a test can tell that its case reaches them.
struct Paths {
    int whole = 0, cut = 0;                   // restored pixels by window
    int wholeFallback = 0, cutFallback = 0;   // weights below 1e-4 (per channel for flag 1)
    int directionDecides = 0;                 // flag 0: values the direction term changed
};

// image uses ROI coordinates, grad and distGrad use box coordinates. With an empty mask, image is
// a copy of the source and the box and gradients stay empty.
struct Output {
    std::vector<uint8_t> image;  // the ROI, w x h x channels
    int boxX = 0, boxY = 0, boxW = 0, boxH = 0;
    std::vector<int16_t> grad;      // box pixels x channels x (gx, gy) after the fill
    std::vector<int16_t> distGrad;  // box pixels x (tx, ty), flag 0
    Paths paths;
};

class Inpainting {
public:
    // src: w x h x ch, mask: w x h (nonzero to restore), dist: w x h.
    Inpainting(const std::vector<uint8_t>& src, int w, int h, int ch, const std::vector<uint8_t>& mask,
               const std::vector<float>& dist, float radius, int flag)
        : ch_(ch), flag_(flag), r_(int(radius)), radius_(radius) {
        out_.image = src;
        // The limits start inverted, so x1 is still -1 if the mask has no pixel, and the
        // constructor stops with the source as the result.
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (mask[std::size_t(y) * w + x] != 0)
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        if (x1 < 0) return;
        // The box is the mask's bounding rectangle widened by r_ + 1 on each side. Mask columns 10
        // to 12 with r_ = 3 give bx = 6 and bw = 3 + 6 + 2 = 11, that is columns 6 to 16.
        int bx = x0 - r_ - 1, by = y0 - r_ - 1, bw = x1 - x0 + 1 + 2 * r_ + 2, bh = y1 - y0 + 1 + 2 * r_ + 2;
        // A negative origin is taken off the width before it is set to 0, so the far edge stays in
        // place: bx = -2 with bw = 11 becomes columns 0 to 8.
        if (bx < 0) bw += bx, bx = 0;
        if (by < 0) bh += by, by = 0;
        bw = std::min(bw, w - bx);
        bh = std::min(bh, h - by);
        out_.boxX = bx, out_.boxY = by, out_.boxW = bw, out_.boxH = bh;
        w_ = w, bw_ = bw, bh_ = bh;
        // known_ changes during the fill, while inMask_ keeps the original mask. known_ is 1
        // throughout until fill() clears the mask pixels.
        known_.assign(std::size_t(bw) * bh, 1);
        inMask_.assign(std::size_t(bw) * bh, 0);
        T_.resize(std::size_t(bw) * bh);
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x) {
                inMask_[idx(x, y)] = mask[std::size_t(by + y) * w + bx + x] != 0;
                T_[idx(x, y)] = dist[std::size_t(by + y) * w + bx + x];
            }
        out_.grad.assign(std::size_t(bw) * bh * ch * 2, 0);
        out_.distGrad.assign(std::size_t(bw) * bh * 2, 0);
        // The order matters: gradients() must read the image before fill() changes it, and fill()
        // needs both the records and the gradients.
        records();
        gradients();
        fill();
    }

    const Output& output() const { return out_; }

private:
    // An offset from the restored pixel to a neighbour, with the part of its weight that depends
    // on the offset alone.
    struct Record {
        int dx, dy;
        float weight;
    };

    std::size_t idx(int x, int y) const { return std::size_t(y) * bw_ + x; }
    bool inBox(int x, int y) const { return x >= 0 && y >= 0 && x < bw_ && y < bh_; }
    // Takes box coordinates but reads the output image, so later reads see the pixels already
    // restored.
    int I(int x, int y, int c) const {
        return out_.image[(std::size_t(out_.boxY + y) * w_ + out_.boxX + x) * ch_ + c];
    }
    int16_t& gx(int x, int y, int c) { return out_.grad[(idx(x, y) * ch_ + c) * 2]; }
    int16_t& gy(int x, int y, int c) { return out_.grad[(idx(x, y) * ch_ + c) * 2 + 1]; }

    // The difference forms along one axis from the previous, own and next values.
    int central(int prev, int own, int next) const {
        // Flag 0 keeps the sign, flag 1 adds up absolute steps. For 10, 20, 40 the results are 60
        // and 30. With 8-bit values neither goes beyond 510 in size, so the int16_t casts lose
        // nothing.
        return flag_ == 0 ? 2 * (next - prev) : std::abs(next - own) + std::abs(own - prev);
    }
    // For flag 1 the single step is doubled to match the two steps that central() adds; for flag 0
    // it stays a plain difference.
    int forward(int own, int next) const { return flag_ == 0 ? next - own : 2 * std::abs(next - own); }
    int backward(int prev, int own) const { return flag_ == 0 ? own - prev : 2 * std::abs(own - prev); }

    void records() {
        // Row by row, left to right. The weights are later summed in this order in single
        // precision, so another order could change the result bits.
        for (int dy = -r_; dy <= r_; ++dy)
            for (int dx = -r_; dx <= r_; ++dx) {
                const float q = float(dx * dx + dy * dy);
                // Tests against the unrounded radius, whereas a cut window uses r_ * r_. With
                // radius 2.5 the offset (2, 1) has q = 5: it passes here (6.25) but not in a cut
                // window (4).
                if ((dx == 0 && dy == 0) || !(q <= radius_ * radius_)) continue;
                float weight;
                if (flag_ == 0) {
                    const float c = rs(q);
                    // About 1 / distance^3, so 0.125 at distance 2. The grouping of the product is
                    // part of the result.
                    weight = (c * c) * c;
                } else {
                    // q is the squared distance, so distance 2 gives 1 / (17 * 2), about 0.029.
                    weight = 1.0f / ((1.0f + q * q) * std::sqrt(q));
                }
                records_.push_back({dx, dy, weight});
            }
    }

    // Ring, band and distance gradients, from the source (the image before any fill).
    void gradients() {
        for (int y = 0; y < bh_; ++y)
            for (int x = 0; x < bw_; ++x) {
                if (inMask_[idx(x, y)]) continue;
                bool ring = false, band = false;
                // A ring pixel has a mask pixel in the square of r_ around it, so it may
                // contribute to a restored pixel and needs gradients. A band pixel has one
                // directly above, below, left or right.
                for (int qy = std::max(y - r_, 0); qy <= std::min(y + r_, bh_ - 1); ++qy)
                    for (int qx = std::max(x - r_, 0); qx <= std::min(x + r_, bw_ - 1); ++qx) {
                        if (!inMask_[idx(qx, qy)]) continue;
                        ring = true;
                        band = band || std::abs(qx - x) + std::abs(qy - y) == 1;
                    }
                if (!ring) continue;
                for (int c = 0; c < ch_; ++c) {
                    // A box one pixel wide has no neighbour on this axis, and the component stays
                    // 0.
                    if (bw_ > 1)
                        gx(x, y, c) = int16_t(x == 0 ? forward(I(x, y, c), I(x + 1, y, c))
                                              : x == bw_ - 1 ? backward(I(x - 1, y, c), I(x, y, c))
                                                             : central(I(x - 1, y, c), I(x, y, c), I(x + 1, y, c)));
                    if (bh_ > 1)
                        gy(x, y, c) = int16_t(y == 0 ? forward(I(x, y, c), I(x, y + 1, c))
                                              : y == bh_ - 1 ? backward(I(x, y - 1, c), I(x, y, c))
                                                             : central(I(x, y - 1, c), I(x, y, c), I(x, y + 1, c)));
                }
                // The differences above may have read mask pixels beside this one, so the
                // components concerned are replaced here.
                if (band) bandAxis(x, y);
            }
        if (flag_ == 0)
            for (int y = 0; y < bh_; ++y)
                for (int x = 0; x < bw_; ++x) {
                    if (!inMask_[idx(x, y)]) continue;
                    auto T = [&](int qx, int qy) { return T_[idx(qx, qy)]; };
                    // Distance gradients are fixed-point numbers with 4096 for a slope of 1.
                    // Inside the box the difference spans two pixels, hence the factor 0.5: a rise
                    // of 2 gives 2048 * 2 = 4096.
                    const float f = 4096.0f;
                    int32_t tx = 0, ty = 0;
                    if (bw_ > 1)
                        tx = x == 0 ? int32_t(f * (T(1, y) - T(0, y)))
                             : x == bw_ - 1 ? int32_t(f * (T(x, y) - T(x - 1, y)))
                                            : int32_t((f * 0.5f) * (T(x + 1, y) - T(x - 1, y)));
                    if (bh_ > 1)
                        ty = y == 0 ? int32_t(f * (T(x, 1) - T(x, 0)))
                             : y == bh_ - 1 ? int32_t(f * (T(x, y) - T(x, y - 1)))
                                            : int32_t((f * 0.5f) * (T(x, y + 1) - T(x, y - 1)));
                    // Keeps the low 16 bits without saturating: a one-sided difference of 8 gives
                    // 32768, which is stored as -32768.
                    out_.distGrad[2 * idx(x, y)] = int16_t(uint16_t(uint32_t(tx)));
                    out_.distGrad[2 * idx(x, y) + 1] = int16_t(uint16_t(uint32_t(ty)));
                }
    }

    // A band pixel's components toward its known neighbours; outside the box a neighbour is the
    // pixel itself.
    void bandAxis(int x, int y) {
        for (int axis = 0; axis < 2; ++axis) {
            const int ax = axis == 0 ? 1 : 0, ay = axis == 0 ? 0 : 1;
            const bool prevIn = inBox(x - ax, y - ay), nextIn = inBox(x + ax, y + ay);
            const bool prevUnknown = prevIn && inMask_[idx(x - ax, y - ay)];
            const bool nextUnknown = nextIn && inMask_[idx(x + ax, y + ay)];
            for (int c = 0; c < ch_; ++c) {
                int16_t& g = axis == 0 ? gx(x, y, c) : gy(x, y, c);
                const int own = I(x, y, c);
                // With the pixel itself standing in for a neighbour outside the box, that
                // one-sided difference is 0. If neither neighbour is unknown, the component from
                // gradients() stays.
                const int prev = prevIn ? I(x - ax, y - ay, c) : own, next = nextIn ? I(x + ax, y + ay, c) : own;
                if (prevUnknown && nextUnknown) g = 0;
                else if (nextUnknown) g = int16_t(backward(prev, own));
                else if (prevUnknown) g = int16_t(forward(own, next));
            }
        }
    }

    // The contributors of p in order: (dx, dy, record weight; 0 for a cut window).
    std::vector<std::tuple<int, int, float>> contributors(int x, int y, bool whole) const {
        std::vector<std::tuple<int, int, float>> list;
        // A whole window lies inside the box, so the offsets need no bounds test. Pixels restored
        // earlier count as known and contribute too.
        if (whole) {
            for (const Record& e : records_)
                if (known_[idx(x + e.dx, y + e.dy)]) list.emplace_back(e.dx, e.dy, e.weight);
            return list;
        }
        for (int qy = std::max(y - r_, 0); qy <= std::min(y + r_, bh_ - 1); ++qy)
            for (int qx = std::max(x - r_, 0); qx <= std::min(x + r_, bw_ - 1); ++qx) {
                // The centre is still unknown while it is being restored, so it drops out and the
                // squared distance is at least 1.
                const int dx = qx - x, dy = qy - y;
                if (known_[idx(qx, qy)] && dx * dx + dy * dy <= r_ * r_) list.emplace_back(dx, dy, 0.0f);
            }
        return list;
    }

    // The known 4-neighbours of p inside the box: up, left, right, down.
    std::vector<std::pair<int, int>> knownFour(int x, int y) const {
        std::vector<std::pair<int, int>> n;
        const int nx[4] = {x, x - 1, x + 1, x}, ny[4] = {y - 1, y, y, y + 1};
        for (int k = 0; k < 4; ++k)
            if (inBox(nx[k], ny[k]) && known_[idx(nx[k], ny[k])]) n.emplace_back(nx[k], ny[k]);
        return n;
    }

    void set(int x, int y, int c, int v) {
        out_.image[(std::size_t(out_.boxY + y) * w_ + out_.boxX + x) * ch_ + c] = uint8_t(v);
    }

    void restoreAcross(int x, int y, bool whole) {  // flag 1
        const auto list = contributors(x, y, whole);
        for (int c = 0; c < ch_; ++c) {
            // The tiny start value keeps V / W defined when nothing contributes: 0 / 1e-30 is 0.
            float W = 1e-30f, V = 0.0f;
            for (const auto& [dx, dy, weight] : list) {
                const int qgx = gx(x + dx, y + dy, c), qgy = gy(x + dx, y + dy, c);
                // Cross product of offset and gradient, 0 when they are parallel. Offset (1, 0)
                // with gradient (0, 30) gives 30; divided by the gradient length that is 1, and
                // the record weight 1 / (2 * 1) makes it 0.5.
                const int cross = (-dx) * (-qgy) + (-dy) * qgx;
                const float a = float(std::abs(cross));
                const float g2 = float(qgx * qgx + qgy * qgy);
                float wt;
                if (whole) {
                    // A nonzero a implies a nonzero gradient, so rs() never gets 0 here.
                    wt = weight * (a != 0.0f ? a * rs(g2) : 1e-6f);
                } else {
                    const float d2 = float(dx * dx + dy * dy);
                    // The same weight as in a whole window, but computed in another order of
                    // operations, so the last bits can differ. The two forms must stay apart.
                    wt = (a != 0.0f ? a * rs(d2 * g2) : 1e-6f) / (d2 * d2 + 1.0f);
                }
                W += wt;
                V += float(I(x + dx, y + dy, c)) * wt;
            }
            // Where the gradients are 0, as in flat areas, each weight is at most about 5e-7, the
            // sum stays below the threshold and the direct neighbours decide.
            if (W < 1e-4f) {
                ++(whole ? out_.paths.wholeFallback : out_.paths.cutFallback);
                // The whole form replaces V but adds to W, while the cut form adds to both.
                // Neighbours 100 and 110 in a whole window give 255 * 210 / 510 = 105.
                if (whole) {
                    int sum = 0, n = 0;
                    for (auto [qx, qy] : knownFour(x, y)) sum += I(qx, qy, c), ++n;
                    V = 255.0f * float(sum);
                    W += 255.0f * float(n);
                } else {
                    for (auto [qx, qy] : knownFour(x, y)) {
                        W += 1.0f;
                        V += float(I(qx, qy, c));
                    }
                }
            }
            set(x, y, c, int(V / W + 0.5f));
        }
    }

    // The weights do not depend on the channel, so W and the fallback are shared by the channels.
    // The arrays hold three entries, so ch_ must not exceed 3.
    void restoreAlong(int x, int y, bool whole) {  // flag 0
        const int tx = out_.distGrad[2 * idx(x, y)], ty = out_.distGrad[2 * idx(x, y) + 1];
        const float tp = T_[idx(x, y)];
        float W = 1e-30f, V[3] = {0, 0, 0}, Sx[3] = {0, 0, 0}, Sy[3] = {0, 0, 0};
        for (const auto& [dx, dy, weight] : contributors(x, y, whole)) {
            const int negDx = -dx, negDy = -dy;
            // Distance gradient at p times the vector from the contributor to p. Contributors
            // along the gradient weigh most, and those at right angles to it keep a tiny nonzero
            // weight through zc.
            const float z = float(tx * negDx + ty * negDy);
            const float zc = std::fabs(z) < 2.5e-25f ? 2.5e-25f : z;
            // 0.000244140625 is 1 / 4096 and undoes the scale of the distance gradient. The
            // divisor lowers the weight of contributors whose distance value differs from that of
            // p.
            const float k = 0.000244140625f / (std::fabs(T_[idx(x + dx, y + dy)] - tp) + 1.0f);
            float e;
            if (whole) {
                e = std::fabs((k * weight) * zc);
            } else {
                const float c = rs(float(dx * dx + dy * dy));
                e = std::fabs((k * ((c * c) * c)) * zc);
            }
            W += e;
            for (int c = 0; c < ch_; ++c) {
                V[c] += float(I(x + dx, y + dy, c)) * e;
                Sx[c] -= float(gx(x + dx, y + dy, c) * negDx) * e;
                Sy[c] -= float(gy(x + dx, y + dy, c) * negDy) * e;
            }
        }
        if (W < 1e-4f) {
            ++(whole ? out_.paths.wholeFallback : out_.paths.cutFallback);
            const auto four = knownFour(x, y);
            // Clearing the direction sums makes the fallback a plain rounded mean.
            for (int c = 0; c < ch_; ++c) Sx[c] = Sy[c] = 0.0f;
            if (whole) {
                for (int c = 0; c < ch_; ++c) {
                    int sum = 0;
                    for (auto [qx, qy] : four) sum += I(qx, qy, c);
                    V[c] = 255.0f * float(sum);
                }
                W += 255.0f * float(four.size());
            } else {
                for (auto [qx, qy] : four) {
                    W += 1.0f;
                    for (int c = 0; c < ch_; ++c) V[c] += float(I(qx, qy, c));
                }
            }
        }
        for (int c = 0; c < ch_; ++c) {
            const float mean = V[c] / W, sum = Sx[c] + Sy[c];
            // The sum divided by the length of (Sx, Sy) lies within about 1.42 either way, so the
            // direction term shifts the mean by little: Sx = 3 and Sy = 4 give 7 / 5 = 1.4. With
            // both 0, the 1e-20 turns the quotient into 0.
            const float s = float(std::sqrt(double(Sx[c]) * double(Sx[c]) + double(Sy[c]) * double(Sy[c])));
            const double v = double(mean) + 0.5 + double(sum) / (double(s) + 1e-20);
            const int value = v >= 255.0 ? 255 : v > 0.0 ? int(v) : 0;
            const double plain = double(mean) + 0.5;
            if (value != (plain >= 255.0 ? 255 : int(plain))) ++out_.paths.directionDecides;
            set(x, y, c, value);
        }
    }

    // The gradients around p after it is restored (p already known).
    void update(int x, int y) {
        // Being inside the box is part of being known, so the tests below also cover the box
        // edges.
        auto known = [&](int qx, int qy) { return inBox(qx, qy) && known_[idx(qx, qy)]; };
        for (int c = 0; c < ch_; ++c) {
            const int own = I(x, y, c);
            const bool up = known(x, y - 1), down = known(x, y + 1), left = known(x - 1, y), right = known(x + 1, y);
            // Uses known neighbours only, central with two and one-sided with one. With none on an
            // axis the component keeps its value.
            if (up && down) gy(x, y, c) = int16_t(central(I(x, y - 1, c), own, I(x, y + 1, c)));
            else if (down) gy(x, y, c) = int16_t(forward(own, I(x, y + 1, c)));
            else if (up) gy(x, y, c) = int16_t(backward(I(x, y - 1, c), own));
            if (left && right) gx(x, y, c) = int16_t(central(I(x - 1, y, c), own, I(x + 1, y, c)));
            else if (right) gx(x, y, c) = int16_t(forward(own, I(x + 1, y, c)));
            else if (left) gx(x, y, c) = int16_t(backward(I(x - 1, y, c), own));
            // The neighbours' components along the axis through p now have a new value to use. The
            // first branch asks for the far pixel only; if the near one is still unknown, its
            // component is computed again when it is restored.
            if (y >= 1) {
                if (known(x, y - 2)) gy(x, y - 1, c) = int16_t(central(I(x, y - 2, c), I(x, y - 1, c), own));
                else if (up) gy(x, y - 1, c) = int16_t(forward(I(x, y - 1, c), own));
            }
            if (y + 1 < bh_) {
                if (known(x, y + 2)) gy(x, y + 1, c) = int16_t(central(own, I(x, y + 1, c), I(x, y + 2, c)));
                else if (down) gy(x, y + 1, c) = int16_t(backward(own, I(x, y + 1, c)));
            }
            if (x >= 1) {
                if (known(x - 2, y)) gx(x - 1, y, c) = int16_t(central(I(x - 2, y, c), I(x - 1, y, c), own));
                else if (left) gx(x - 1, y, c) = int16_t(forward(I(x - 1, y, c), own));
            }
            if (x + 1 < bw_) {
                if (known(x + 2, y)) gx(x + 1, y, c) = int16_t(central(own, I(x + 1, y, c), I(x + 2, y, c)));
                else if (right) gx(x + 1, y, c) = int16_t(backward(own, I(x + 1, y, c)));
            }
        }
    }

    void fill() {
        std::vector<std::pair<float, int>> order;
        for (int i = 0; i < bw_ * bh_; ++i)
            if (inMask_[std::size_t(i)]) {
                // Mask pixels become unknown together before the first restore, so none
                // contributes its old value.
                known_[std::size_t(i)] = 0;
                order.emplace_back(T_[std::size_t(i)], i);
            }
        // Smallest distance first, from the edge of the hole inwards. Equal distances follow the
        // box index, row by row, which keeps the order fixed.
        std::sort(order.begin(), order.end());
        for (const auto& [t, i] : order) {
            const int x = i % bw_, y = i / bw_;
            // Whole means that the square of r_ around p fits in the box. This chooses the
            // formulas as well as the loop, so results depend on it.
            const bool whole = y - r_ >= 0 && y + r_ < bh_ && x - r_ >= 0 && x + r_ < bw_;
            ++(whole ? out_.paths.whole : out_.paths.cut);
            if (flag_ == 0) restoreAlong(x, y, whole);
            else restoreAcross(x, y, whole);
            // Set after the restore, so p does not contribute to itself but does to the pixels
            // that follow.
            known_[std::size_t(i)] = 1;
            update(x, y);
        }
    }

    int ch_, flag_, r_;
    float radius_;
    int w_ = 0, bw_ = 0, bh_ = 0;
    std::vector<uint8_t> known_, inMask_;
    std::vector<float> T_;
    // Used for whole windows only; cut windows compute their weights on the spot.
    std::vector<Record> records_;
    Output out_;
};

inline Output inpaint(const std::vector<uint8_t>& src, int w, int h, int ch, const std::vector<uint8_t>& mask,
                      const std::vector<float>& dist, float radius, int flag) {
    // The result is copied out of the temporary object before that object is destroyed.
    return Inpainting(src, w, h, ch, mask, dist, radius, flag).output();
}

}  // namespace inpmodel
