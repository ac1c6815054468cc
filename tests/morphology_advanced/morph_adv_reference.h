// Brute-force model of the composite operations for the advanced-morphology tests.
//
// The source is read through get(x, y, c) at any position the model asks for (relative to the
// ROI's first pixel); a position beyond a side that is not read from memory is first clamped to
// the ROI's edge. The first pass is evaluated wherever the second one reads it, and the second
// pass clamps its own positions the same way, so a side in memory takes the intermediate values
// beyond the ROI and a replicated side the ones on its edge. An empty mask copies through both
// passes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <type_traits>
#include <vector>

namespace ozktest {

enum class AdvOp { Open, Close, Tophat, Blackhat, Gradient };

struct Sides {
    bool left = false, right = false, top = false, bottom = false;
};

// The sides a border code reads from memory (low nibble 6: all four).
inline Sides sidesOf(int32_t code) {
    if ((code & 0xF) == 6) return {true, true, true, true};
    return {(code & 0x40) != 0, (code & 0x80) != 0, (code & 0x10) != 0, (code & 0x20) != 0};
}

struct AdvMask {
    int w = 0, h = 0, ax = 0, ay = 0;
    std::vector<uint8_t> bytes;
    bool at(int i, int j) const { return bytes[std::size_t(j) * w + i] != 0; }
    bool empty() const {
        return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
    }
};

// A mask from rows of '#' (set, as assorted non-zero bytes) and '.', anchored at its centre
// ((w - 1) / 2, (h - 1) / 2), the anchor of the builders in caller memory.
inline AdvMask advMaskOf(std::initializer_list<const char*> rows) {
    AdvMask m;
    m.h = int(rows.size());
    for (const char* r : rows) {
        m.w = int(std::strlen(r));
        for (const char* c = r; *c; ++c) m.bytes.push_back(*c == '#' ? uint8_t(1 + m.bytes.size() % 7) : 0);
    }
    m.ax = (m.w - 1) >> 1;
    m.ay = (m.h - 1) >> 1;
    return m;
}

template <class T>
T saturatedDifference(T a, T b) {  // a - b
    if constexpr (std::is_floating_point_v<T>) {
        const T d = a - b;
        return d < T(0) ? T(0) : d;
    } else {
        const long long d = (long long)a - (long long)b;
        const long long lo = std::is_signed_v<T> ? (long long)std::numeric_limits<T>::min() : 0;
        const long long hi = (long long)std::numeric_limits<T>::max();
        return T(d < lo ? lo : d > hi ? hi : d);
    }
}

// W x H x ch results of op for mask m (anchor m.ax, m.ay), row by row.
template <class T, class Get>
std::vector<T> referenceComposite(AdvOp op, Get get, int W, int H, int ch, const AdvMask& m, Sides sd) {
    auto cx = [&](int x) { return (!sd.left && x < 0) ? 0 : (!sd.right && x >= W) ? W - 1 : x; };
    auto cy = [&](int y) { return (!sd.top && y < 0) ? 0 : (!sd.bottom && y >= H) ? H - 1 : y; };
    const bool empty = m.empty();
    // One flat pass at (x, y): dilation over the mask placed with its anchor, or (reflected) over
    // the mask mirrored through its anchor.
    auto pass = [&](auto src, bool dilate, bool reflected, int x, int y, int c) {
        if (empty) return src(cx(x), cy(y), c);
        bool have = false;
        T r{};
        for (int j = 0; j < m.h; ++j)
            for (int i = 0; i < m.w; ++i) {
                if (!m.at(i, j)) continue;
                const int sx = reflected ? x - i + m.ax : x + i - m.ax;
                const int sy = reflected ? y - j + m.ay : y + j - m.ay;
                const T v = src(cx(sx), cy(sy), c);
                if (!have || (dilate ? v > r : v < r)) r = v;
                have = true;
            }
        return r;
    };
    auto source = [&](int x, int y, int c) { return T(get(x, y, c)); };
    std::vector<T> out;
    out.reserve(std::size_t(W) * std::size_t(H) * std::size_t(ch));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < ch; ++c) {
                if (op == AdvOp::Gradient) {
                    out.push_back(
                        saturatedDifference(pass(source, true, false, x, y, c), pass(source, false, false, x, y, c)));
                    continue;
                }
                const bool open = op == AdvOp::Open || op == AdvOp::Tophat;
                auto firstPass = [&](int px, int py, int pc) { return pass(source, !open, false, px, py, pc); };
                const T oc = pass(firstPass, open, true, x, y, c);
                const T s = source(x, y, c);
                out.push_back(op == AdvOp::Tophat     ? saturatedDifference(s, oc)
                              : op == AdvOp::Blackhat ? saturatedDifference(oc, s)
                                                      : oc);
            }
    return out;
}

}  // namespace ozktest
