// The tests' one border model, written from the definitions independently of the library's
// border rule: which pixel makes position x of an axis of n pixels (a row or a column) under a
// border mode, when memory supplies memLow positions below 0 and memHigh positions above n-1.
// Every family's tests take outside positions from here.
#pragma once

#include <optional>

#include "ozkcv.h"

namespace ozktest {

// A position to read (inside 0..n-1 or in a side read from memory), or nothing for the border
// value. `mode` is the low four bits of a border code.
inline std::optional<int> borderSource(int x, int n, int mode, int memLow, int memHigh) {
    if (x >= 0 && x < n) return x;
    auto inMemory = [&](int p) { return (p < 0 && p >= -memLow) || (p >= n && p <= n - 1 + memHigh); };
    if (inMemory(x)) return x;
    auto mod = [](int v, int m) { return ((v % m) + m) % m; };
    switch (mode) {
        case ozkEdgeConstant: return std::nullopt;
        case ozkEdgeReplicate: return x < 0 ? 0 : n - 1;
        case ozkEdgeWrap: return mod(x, n);
        case ozkEdgeReflect:
        case ozkEdgeReflectWithEdge: {
            const bool edge = mode == ozkEdgeReflectWithEdge;
            if (memLow == 0 && memHigh == 0) {  // the periodic mirror
                if (!edge && n == 1) return 0;
                const int period = edge ? 2 * n : 2 * n - 2;
                const int q = mod(x, period);
                return q < n ? q : (edge ? period - 1 - q : period - q);
            }
            // With a side in memory, fold one end at a time; a fold into that side's memory stops.
            if (!edge && n == 1) return inMemory(-x) ? -x : 0;
            int p = x;
            while (p < 0 || p >= n) {
                p = p < 0 ? (edge ? -p - 1 : -p) : (edge ? 2 * n - 1 - p : 2 * n - 2 - p);
                if (inMemory(p)) return p;
            }
            return p;
        }
        default: return x < 0 ? 0 : n - 1;
    }
}

// The same for a row of width w filtered by a kernel of length k with anchor a under a full
// border code (flags 0x40 / 0x80 or mode 6 read the left / right side from memory).
inline std::optional<int> rowBorderSource(int x, int w, int k, int a, int code) {
    const int t = code & 0xF;
    const bool memLeft = t == ozkEdgeFromMemory || (code & ozkEdgeMemLeft);
    const bool memRight = t == ozkEdgeFromMemory || (code & ozkEdgeMemRight);
    return borderSource(x, w, t, memLeft ? a : 0, memRight ? k - 1 - a : 0);
}

// A column of height h: flags 0x10 / 0x20 or mode 6 read the rows above / below from memory.
inline std::optional<int> columnBorderSource(int y, int h, int k, int a, int code) {
    const int t = code & 0xF;
    const bool memAbove = t == ozkEdgeFromMemory || (code & ozkEdgeMemAbove);
    const bool memBelow = t == ozkEdgeFromMemory || (code & ozkEdgeMemBelow);
    return borderSource(y, h, t, memAbove ? a : 0, memBelow ? k - 1 - a : 0);
}

}  // namespace ozktest
