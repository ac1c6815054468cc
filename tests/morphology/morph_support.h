// Shared pieces of the flat-morphology tests: masks from pictures, the analysis on test-owned
// scratch, and the brute-force dilation / erosion with a replicated border.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "morphology/morph_build.h"
#include "morphology/morph_state.h"

namespace ozktest {

constexpr bool k32 = sizeof(void*) == 4;

// Sizes exact with 4-byte pointers; with wider pointers the library may need more, never less.
#define EXPECT_SIZE(expected32, actual)                            \
    do {                                                           \
        if (::ozktest::k32) EXPECT_EQ((expected32), (actual));     \
        else EXPECT_GE((actual), (expected32));                    \
    } while (0)

// A mask from rows of '#' (set) and '.' (unset).
struct Mask {
    int w = 0, h = 0;
    std::vector<uint8_t> bytes;
    const uint8_t* data() const { return bytes.data(); }
    bool at(int x, int y) const { return bytes[std::size_t(y) * w + x] != 0; }
};

inline Mask maskOf(std::initializer_list<const char*> rows) {
    Mask m;
    m.h = int(rows.size());
    for (const char* r : rows) {
        const std::string s(r);
        m.w = int(s.size());
        for (char c : s) m.bytes.push_back(c == '#' ? uint8_t(1 + (m.bytes.size() % 200)) : 0);
    }
    return m;
}

// The analysis with scratch that the test owns; the record (and its arrays) stays valid as long
// as the Analysis lives.
struct Analysis {
    std::vector<int32_t> arrays;
    std::vector<uint64_t> record;  // pointer-aligned record storage
    ozk::MaskShapeClass cls{};
    const ozk::MaskShapeRecord& rec() const { return *reinterpret_cast<const ozk::MaskShapeRecord*>(record.data()); }
};

inline Analysis analyse(const Mask& m, int ax, int ay, int missStart = 0) {
    Analysis a;
    a.arrays.assign(std::size_t(6) * m.h, -7);
    a.record.assign(std::size_t(ozk::maskScratchRecordBytes(m.h) + 7) / 8, 0);
    const ozk::MaskScratch sc =
        ozk::maskScratchAt(a.arrays.data(), reinterpret_cast<uint8_t*>(a.record.data()), m.h);
    a.cls = ozk::analyseMaskShape(m.data(), m.w, m.h, ax, ay, missStart, sc);
    return a;
}

inline std::vector<int32_t> arrayOf(const int32_t* p, int n) { return std::vector<int32_t>(p, p + n); }

// Dilation (isMax) or erosion of a W x H plane of ch interleaved channels by the set bytes of the
// mask with the anchor on each pixel, positions outside the plane replaced by the nearest pixel.
template <class T>
std::vector<T> refMorph(const std::vector<T>& src, int W, int H, int ch, const Mask& m, int ax, int ay, bool isMax) {
    std::vector<T> out(src.size());
    auto clampTo = [](int v, int n) { return v < 0 ? 0 : v >= n ? n - 1 : v; };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < ch; ++c) {
                bool have = false;
                T r{};
                for (int j = 0; j < m.h; ++j)
                    for (int i = 0; i < m.w; ++i) {
                        if (!m.at(i, j)) continue;
                        const int sx = clampTo(x + i - ax, W), sy = clampTo(y + j - ay, H);
                        const T v = src[(std::size_t(sy) * W + sx) * ch + c];
                        if (!have || (isMax ? v > r : v < r)) r = v;
                        have = true;
                    }
                out[(std::size_t(y) * W + x) * ch + c] = r;
            }
    return out;
}

}  // namespace ozktest
