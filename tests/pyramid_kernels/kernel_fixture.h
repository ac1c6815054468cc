// Test fixture of the smoothing kernels: a kernel state with its tables, ring rows and edge
// buffers on 32-byte boundaries followed by canaries, and scalar models of every kernel that
// work on the whole image with mirrored indices (no ring, no edge buffers).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "pyramid_kernels/pyramid_down.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace pyrtest {

constexpr uint8_t kCanary = 0xA5;

struct AlignedBytes {
    explicit AlignedBytes(std::size_t n) : size(n) {
        void* p = nullptr;
        if (posix_memalign(&p, 64, n < 64 ? 64 : n) != 0) std::abort();
        data.reset(static_cast<uint8_t*>(p));
        std::memset(data.get(), kCanary, n);
    }
    struct Free {
        void operator()(uint8_t* p) const { std::free(p); }
    };
    std::unique_ptr<uint8_t, Free> data;
    std::size_t size;
};

inline int mirrorIndex(int q, int n) {
    while (q < 0 || q > n - 1) q = q < 0 ? -q : 2 * (n - 1) - q;
    return q;
}

// A kernel state for kernelSize taps (int16 lane taps + float copies, or float taps), rows of
// ringElems elements of ringBytes each, edge buffers of 3r pixels of nc elements of srcBytes.
class KernelBox {
public:
    KernelBox(int kernelSize, int ringElems, int ringBytes, int edgeElems, int srcBytes, int extraRows = 0)
        : K_(kernelSize), r_(kernelSize / 2), rows_(kernelSize + extraRows), ringUsed_(std::size_t(ringElems) * ringBytes),
          edgeUsed_(std::size_t(edgeElems) * srcBytes), ringStride_((ringUsed_ + 64 + 31) & ~std::size_t(31)),
          edgeStride_((edgeUsed_ + 64 + 31) & ~std::size_t(31)), ringMem_(ringStride_ * rows_),
          edgeMem_(edgeStride_ * rows_ * 2), lane_(16 * (r_ + 1)), aux_(16 * (r_ + 1)) {
        srcRows_.assign(rows_, nullptr);
        for (int j = 0; j < rows_; ++j) {
            ring_.push_back(ringMem_.data.get() + j * ringStride_);
            left_.push_back(edgeMem_.data.get() + 2 * j * edgeStride_);
            right_.push_back(edgeMem_.data.get() + (2 * j + 1) * edgeStride_);
        }
        st_.srcRowTable = srcRows_.data();
        st_.leftEdgeTable = left_.data();
        st_.rightEdgeTable = right_.data();
        st_.filteredRowTable = ring_.data();
        st_.laneTaps = lane_.data.get();
        st_.auxTaps = nullptr;
        slots_[0] = &st_;
        slots_[1] = &st_;
        st_.slotTable = slots_;
        st_.extraRowCount = extraRows;
        st_.rate2Code = 0;
    }
    void setTaps16(const std::vector<int16_t>& t) {  // centre first
        auto* lane = reinterpret_cast<int16_t*>(lane_.data.get());
        auto* aux = reinterpret_cast<float*>(aux_.data.get());
        for (int d = 0; d <= r_; ++d)
            for (int i = 0; i < 8; ++i) {
                lane[8 * d + i] = t[d];
                if (i < 4) aux[4 * d + i] = float(t[d]);
            }
        st_.auxTaps = aux;
    }
    void setTaps32f(const std::vector<float>& t) {
        auto* lane = reinterpret_cast<float*>(lane_.data.get());
        for (int d = 0; d <= r_; ++d)
            for (int i = 0; i < 4; ++i) lane[4 * d + i] = t[d];
    }
    ozk::PyramidDownKernelState* state() { return &st_; }
    bool canariesIntact() const {
        for (int j = 0; j < rows_; ++j) {
            const uint8_t* ringBase = ringMem_.data.get() + j * ringStride_;
            for (std::size_t b = ringUsed_; b < ringStride_; ++b)
                if (ringBase[b] != kCanary) return false;
            for (int side = 0; side < 2; ++side) {
                const uint8_t* e = edgeMem_.data.get() + (2 * j + side) * edgeStride_;
                for (std::size_t b = edgeUsed_; b < edgeStride_; ++b)
                    if (e[b] != kCanary) return false;
            }
        }
        return true;
    }
    // Ring row pointers as a table never moves its rows out of the block: check it is a permutation.
    bool ringIsPermutation() const {
        std::vector<int> seen(rows_, 0);
        for (void* p : ring_) {
            const std::size_t off = static_cast<uint8_t*>(p) - ringMem_.data.get();
            if (off % ringStride_ != 0 || off / ringStride_ >= std::size_t(rows_)) return false;
            ++seen[off / ringStride_];
        }
        for (int s : seen)
            if (s != 1) return false;
        return true;
    }

private:
    int K_, r_, rows_;
    std::size_t ringUsed_, edgeUsed_, ringStride_, edgeStride_;
    AlignedBytes ringMem_, edgeMem_, lane_, aux_;
    std::vector<const void*> srcRows_;
    std::vector<void*> ring_, left_, right_;
    ozk::PyramidDownKernelState st_{};
    ozk::PyramidDownKernelState* slots_[2];
};

// A work image of height rows at workStep elements, each row followed by its slack up to the step
// and a canary tail; the untouched elements are checked by intact().
template <class W>
class WorkImage {
public:
    WorkImage(int rowElems, int workStep, int height, int offsetElems = 0)
        : n_(rowElems), step_(workStep), h_(height), off_(offsetElems),
          buf_(sizeof(W) * (std::size_t(workStep) * height + offsetElems) + 64, ozktest::Guard::After) {
        std::memset(buf_.data(), kCanary, buf_.size());
    }
    W* data() { return reinterpret_cast<W*>(buf_.data()) + off_; }
    W at(int y, int e) const {
        W v;
        std::memcpy(&v, buf_.data() + sizeof(W) * (off_ + std::size_t(y) * step_ + e), sizeof(W));
        return v;
    }
    int step() const { return step_; }
    bool slackIntact() const {
        for (int y = 0; y < h_; ++y)
            for (std::size_t b = sizeof(W) * (off_ + std::size_t(y) * step_ + n_);
                 b < sizeof(W) * (off_ + std::size_t(y + 1) * step_); ++b)
                if (buf_.data()[b] != kCanary) return false;
        return true;
    }

private:
    int n_, step_, h_, off_;
    ozktest::GuardedBuffer buf_;
};

// ---- Scalar models ----------------------------------------------------------------------------

// Integer kernels: taps t[0..r] (centre first), hshift 10 (16u) or 8 (8u); tapsKind 3, 5 or 0.
template <class S>
std::vector<std::vector<long long>> intHorizontal(const S* src, int srcStepElems, int w, int h, int nc, int r,
                                                  const std::vector<int16_t>& t, int hshift) {
    std::vector<std::vector<long long>> H(h, std::vector<long long>(std::size_t(w) * nc));
    for (int y = 0; y < h; ++y) {
        const S* row = src + std::ptrdiff_t(y) * srcStepElems;
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < nc; ++c) {
                long long s = (long long)t[0] * row[x * nc + c];
                for (int d = 1; d <= r; ++d)
                    s += (long long)t[d] * ((long long)row[mirrorIndex(x - d, w) * nc + c] + row[mirrorIndex(x + d, w) * nc + c]);
                long long v = s >> hshift;  // arithmetic: floor
                H[y][x * nc + c] = v;
            }
    }
    return H;
}

// Work value of element e of output row y. Block: s 2^-shift rounded half even (8u: clamped to
// 16 bits first); tail: from the float sum (3, 5 taps) or the exact sum (any), rounded half up.
template <class W>
W intVertical(const std::vector<std::vector<long long>>& H, int y, int e, int n, int r, const std::vector<int16_t>& t,
              int tapsKind, int shift) {
    const int h = int(H.size());
    auto F = [&](int d) { return H[mirrorIndex(y + d, h)][e]; };
    auto D = [&](int d) { return float(F(-d) + F(d)); };
    const float C = float(F(0));
    float s;
    if (tapsKind == 3)
        s = float(t[1]) * D(1) + float(t[0]) * C;
    else if (tapsKind == 5)
        s = float(t[0]) * C + (float(t[1]) * D(1) + float(t[2]) * D(2));
    else {
        s = float(t[0]) * C;
        for (int d = 1; d <= r; ++d) s = s + float(t[d]) * D(d);
    }
    const bool block = e < (n & ~7);
    constexpr double lo = double(std::numeric_limits<W>::min()), hi = double(std::numeric_limits<W>::max());
    double q;
    if (block) {
        q = ozktest::roundHalfEven(double(s) / std::ldexp(1.0, shift));
    } else if (tapsKind != 0) {
        q = std::floor((double(s) + std::ldexp(1.0, shift - 1)) / std::ldexp(1.0, shift));
    } else {
        long long T = (long long)t[0] * F(0);
        for (int d = 1; d <= r; ++d) T += (long long)t[d] * (F(-d) + F(d));
        q = double((T + (1LL << (shift - 1))) >> shift);
    }
    return W(q < lo ? lo : (q > hi ? hi : q));
}

}  // namespace pyrtest
