// A scalar model of the watershed distance method, written from its description: the row-0
// passes, the first sweep, the back sweep and the repeated sweeps with their pending bytes, row
// flags and change counter, the neighbour lists in their comparison order (earlier wins on equal
// values), the eikonal pair and the parent check. Costs are kept in 64 bits; the cases the tests
// feed it stay far below the signed 32-bit limit, where the method's arithmetic is fixed.
#pragma once

#include <cstdint>
#include <vector>

namespace wsmodel {

// Direction codes and the neighbour each one names: 1 right, 2 up-right, 3 up, 4 up-left,
// 5 left, 6 down-left, 7 down, 8 down-right; 0 (seed) and 9 (unreached) name the pixel itself.
inline constexpr int kCodeDx[10] = {0, 1, 1, 0, -1, -1, -1, 0, 1, 0};
inline constexpr int kCodeDy[10] = {0, 0, -1, -1, -1, 0, 1, 1, 1, 0};

struct Result {
    std::vector<int> labels;    // w x h
    std::vector<int64_t> cost;  // w x h
    std::vector<int> state;     // w x h: 0 seed, 1..8 parent direction, 9 unreached
};

class DistanceMethod {
public:
    enum class Set { Four, Eight, Eikonal };

    // src and labels: w x h, row by row; norm 0 chessboard, 1 city block, 2 Euclid, 3 eikonal.
    DistanceMethod(int w, int h, const std::vector<int>& src, const std::vector<int>& labels, int norm)
        : w_(w), h_(h), src_(src), lab_(labels), cost_(std::size_t(w) * h, kUnreached),
          state_(std::size_t(w) * h, 9), pending_(std::size_t(w) * (h + 2), 0), flags_(std::size_t(h) + 2, 1) {
        if (w == 1 || norm == 1) {
            set_ = Set::Four, wo_ = 0, wd_ = 0;
        } else if (norm == 0) {
            set_ = Set::Eight, wo_ = 0, wd_ = 0;
        } else if (norm == 2) {
            set_ = Set::Eight, wo_ = 10, wd_ = 14;
        } else {
            set_ = Set::Eikonal, wo_ = 63, wd_ = 0;
        }
    }

    Result run() {
        initRow(0);
        for (int x = 1; x < w_; ++x)
            if (state(x, 0) != 0) assign(x, 0, {-1, 0, wo_, 5}, single(x, 0, {-1, 0, wo_, 5}));
        for (int x = w_ - 2; x >= 0; --x)
            if (state(x, 0) != 0) {
                const int64_t c = single(x, 0, {1, 0, wo_, 1});
                if (c < cost(x, 0)) assign(x, 0, {1, 0, wo_, 1}, c);
            }
        if (h_ > 1) {
            for (int y = 1; y < h_; ++y) {
                initRow(y);
                row(y, true, Role::First);
            }
            int64_t counter = 1;
            for (int y = h_ - 2; y >= 0; --y) counter += row(y, false, Role::Back);
            do {
                for (int y = 1; y < h_; ++y)
                    if (flag(y) != 0) counter += row(y, true, Role::ForwardRepeat);
                counter = 0;
                for (int y = h_ - 2; y >= 0; --y)
                    if (flag(y) != 0) counter += row(y, false, Role::BackwardRepeat);
            } while (counter != 0);
        }
        return {lab_, cost_, state_};
    }

private:
    static constexpr int64_t kUnreached = 0x7FC00000;
    enum class Role { First, Back, ForwardRepeat, BackwardRepeat };

    // A neighbour of a step: offset from the pixel (dy relative to the pixel), weight, code.
    struct N {
        int dx, dy;
        int64_t weight;
        int code;
    };

    int& label(int x, int y) { return lab_[std::size_t(y) * w_ + x]; }
    int64_t& cost(int x, int y) { return cost_[std::size_t(y) * w_ + x]; }
    int& state(int x, int y) { return state_[std::size_t(y) * w_ + x]; }
    uint8_t& pending(int x, int y) { return pending_[std::size_t(y + 1) * w_ + x]; }
    uint8_t& flag(int y) { return flags_[std::size_t(y + 1)]; }
    int64_t floorOf(int x, int y) const { return int64_t(src_[std::size_t(y) * w_ + x]) << 23; }

    void initRow(int y) {
        for (int x = 0; x < w_; ++x)
            if (label(x, y) != 0) {
                cost(x, y) = floorOf(x, y);
                state(x, y) = 0;
            } else {
                cost(x, y) = kUnreached;
            }
    }

    int64_t atLeastFloor(int x, int y, int64_t c) const { return c < floorOf(x, y) ? floorOf(x, y) : c; }
    int64_t single(int x, int y, N n) { return atLeastFloor(x, y, cost(x + n.dx, y + n.dy) + n.weight + 1); }

    // The listed neighbours in comparison order: a later one replaces the choice only when its
    // value is strictly smaller.
    N choose(int x, int y, const std::vector<N>& list, int64_t& c) {
        N best = list[0];
        int64_t v = cost(x + best.dx, y + best.dy) + best.weight;
        for (std::size_t i = 1; i < list.size(); ++i) {
            const int64_t vi = cost(x + list[i].dx, y + list[i].dy) + list[i].weight;
            if (vi < v) v = vi, best = list[i];
        }
        c = atLeastFloor(x, y, v + 1);
        return best;
    }

    // The eikonal pair of the horizontal neighbour hn and the vertical neighbour vn.
    N pair(int x, int y, N hn, N vn, int64_t& c) {
        static constexpr int kCorrection[64] = {19, 18, 18, 17, 17, 16, 16, 15, 15, 14, 14, 14, 13, 13, 12, 12,
                                                11, 11, 11, 10, 10, 9,  9,  9,  8,  8,  8,  7,  7,  7,  6,  6,
                                                6,  5,  5,  5,  4,  4,  4,  4,  3,  3,  3,  3,  2,  2,  2,  2,
                                                2,  1,  1,  1,  1,  1,  1,  1,  0,  0,  0,  0,  0,  0,  0,  0};
        const int64_t a = cost(x + hn.dx, y + hn.dy) + 63, b = cost(x + vn.dx, y + vn.dy) + 63;
        const bool vertical = b < a;
        int64_t lo = vertical ? b : a;
        const int64_t dd = (vertical ? a : b) - lo;
        if (dd <= 63) lo -= kCorrection[dd];
        c = atLeastFloor(x, y, lo + 1);
        return vertical ? vn : hn;
    }

    void assign(int x, int y, N n, int64_t c) {
        label(x, y) = label(x + n.dx, y + n.dy);
        cost(x, y) = c;
        state(x, y) = n.code;
    }

    // One step of the back or repeated sweeps: the cost test, else the parent check; a change
    // marks the neighbours of the set as pending.
    bool checked(int x, int y, N n, int64_t c) {
        bool changed = false;
        if (c < cost(x, y)) {
            assign(x, y, n, c);
            changed = true;
        } else {
            const int code = state(x, y);
            const int parent = label(x + kCodeDx[code], y + kCodeDy[code]);
            if (parent != label(x, y)) {
                label(x, y) = parent;
                changed = true;
            }
        }
        if (changed)
            for (int k = 1; k <= 8; ++k) {
                const bool diagonal = kCodeDx[k] != 0 && kCodeDy[k] != 0;
                if (diagonal && set_ != Set::Eight) continue;
                const int nx = x + kCodeDx[k];
                if (nx >= 0 && nx < w_) pending(nx, y + kCodeDy[k]) = 1;
            }
        pending(x, y) = 0;
        return changed;
    }

    // One row of a sweep; the number of changed rows it adds to the counter (0 or 1).
    int row(int y, bool forward, Role role) {
        const int vy = forward ? -1 : 1;
        const N L{-1, 0, wo_, 5}, R{1, 0, wo_, 1}, V{0, vy, wo_, forward ? 3 : 7};
        const N VL{-1, vy, wd_, forward ? 4 : 6}, VR{1, vy, wd_, forward ? 2 : 8};
        const bool first = role == Role::First;
        const bool repeat = role == Role::ForwardRepeat || role == Role::BackwardRepeat;
        bool changed = false;
        auto examined = [&](int x) { return repeat ? pending(x, y) == 1 : state(x, y) != 0; };
        // first: unconditional (left to right) or conditional (right to left); later sweeps:
        // conditional with the parent check.
        auto step = [&](int x, N n, int64_t c, bool unconditional) {
            if (!first)
                changed = checked(x, y, n, c) || changed;
            else if (unconditional || c < cost(x, y))
                assign(x, y, n, c);
        };
        if (examined(0)) step(0, V, single(0, y, V), true);
        int64_t c = 0;
        for (int x = 1; x < w_; ++x) {
            if (!examined(x)) continue;
            N n{};
            if (set_ == Set::Four) {
                n = choose(x, y, {L, V}, c);
            } else if (set_ == Set::Eikonal) {
                n = pair(x, y, L, V, c);
            } else if (x == w_ - 1) {
                n = choose(x, y, {L, VL, V}, c);
            } else if (role == Role::BackwardRepeat) {
                n = choose(x, y, {L, VR, V, VL}, c);
            } else {
                n = choose(x, y, {L, VL, V, VR}, c);
            }
            step(x, n, c, true);
        }
        for (int x = w_ - 2; x >= 0; --x) {
            if (!examined(x)) continue;
            N n{};
            if (set_ == Set::Eikonal)
                n = pair(x, y, R, V, c);
            else if (set_ == Set::Eight && first)
                n = choose(x, y, {R, V}, c);
            else
                n = R, c = single(x, y, R);
            step(x, n, c, false);
        }
        if (first) return 0;
        if (changed) flag(y - 1) = 1, flag(y + 1) = 1;
        flag(y) = 0;
        return changed ? 1 : 0;
    }

    int w_, h_;
    const std::vector<int>& src_;
    std::vector<int> lab_;
    std::vector<int64_t> cost_;
    std::vector<int> state_;
    std::vector<uint8_t> pending_;  // image row r at row r + 1
    std::vector<uint8_t> flags_;    // image row r at r + 1
    Set set_;
    int64_t wo_, wd_;
};

inline Result distanceMethod(int w, int h, const std::vector<int>& src, const std::vector<int>& labels, int norm) {
    return DistanceMethod(w, h, src, labels, norm).run();
}

}  // namespace wsmodel
