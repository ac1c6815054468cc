// The strip scheme shared by the Gaussian filters. Intermediate rows R(y) (source row y filtered
// along the row, y from -r to h-1+r) are addressed through a pointer array whose entry e holds
// R(y0 - r + e) while destination rows y0 .. are computed. Images no taller than the kernel are
// filtered in one pass, rows outside the image being aliases of the rows they repeat; taller ones
// in strips of `stripRows` (at least k) destination rows, the window moving by exchanging 2r
// pointers. Entries 0 .. stripRows+2r-1 must then point at distinct rows.
#pragma once

#include <cstdint>

#include "frame/border.h"
#include "frame/common.h"

namespace ozk {

// How rows outside the image are made when they are not read from memory: the low four bits of a
// border code; border::outsideIndex says which image row an outside row repeats.
enum class OutsideRows : int32_t { Constant = 0, Replicate = 1, Wrap = 2, Reflect = 3, ReflectWithEdge = 4 };

// P supplies the row type `Row` and:
//   filter(y, count, entry)  row-filter source rows y .. y+count-1 through entries entry ..
//   column(y0, count, e)     destination rows y0 .. y0+count-1 from entries e .. e+count+2r-1
//   fill(Row)                a row of the border value;  copy(from, to)  one row
// `rows` holds the initial entries: ring rows for the image and for rows read from memory, the
// border slots (already holding the border value for Constant) for the others.
// A strip is filtered in blocks of `blockRows` destination rows (the row pass of a block, then its
// column pass), so a block's intermediate rows are still in the cache when the column pass reads
// them; for k = 3, whose column calls start where strips of k start, blockRows is a multiple of 3.
template <class P>
void runGaussianStrips(P& p, typename P::Row* rows, int32_t h, int32_t k, int32_t stripRows, OutsideRows mode,
                       bool memAbove, bool memBelow, int32_t blockRows = INT32_MAX) {
    using Row = typename P::Row;
    const int32_t r = k / 2;
    if (h <= k) {
        if (mode != OutsideRows::Constant) {
            for (int32_t i = 0; i < r; ++i) {
                if (!memAbove) rows[r - 1 - i] = rows[r + border::outsideIndex(-1 - i, h, int32_t(mode))];
                if (!memBelow) rows[h + r + i] = rows[r + border::outsideIndex(h + i, h, int32_t(mode))];
            }
        }
        const int32_t first = memAbove ? -r : 0;
        const int32_t last = memBelow ? h - 1 + r : h - 1;
        p.filter(first, last - first + 1, memAbove ? 0 : r);
        p.column(0, h, 0);
        return;
    }

    int32_t y0 = 0;             // first destination row of the window
    int32_t filtered = 0;       // image rows 0 .. filtered-1 are done
    int32_t below = h;          // next row below the image to make
    auto entry = [&](int32_t y) { return y - y0 + r; };
    // Rows below the image, in order, up to and including row `upTo`.
    auto makeBelow = [&](int32_t upTo) {
        if (below > upTo) return;
        if (memBelow) {
            p.filter(below, upTo - below + 1, entry(below));
            below = upTo + 1;
            return;
        }
        for (; below <= upTo; ++below) {
            Row dst = rows[entry(below)];
            if (mode == OutsideRows::Constant) {
                p.fill(dst);
                continue;
            }
            const int32_t src = border::outsideIndex(below, h, int32_t(mode));
            if (src >= y0 - r)
                p.copy(rows[entry(src)], dst);
            else
                p.filter(src, 1, entry(below));
        }
    };

    p.filter(memAbove ? -r : 0, memAbove ? 2 * r : r, memAbove ? 0 : r);
    filtered = r;
    if (!memAbove && mode != OutsideRows::Constant) {
        for (int32_t y = -1; y >= -r; --y) {
            const int32_t src = border::outsideIndex(y, h, int32_t(mode));
            if (src < filtered)
                p.copy(rows[entry(src)], rows[entry(y)]);
            else
                p.filter(src, 1, entry(y));
        }
    }

    // Destination rows y0 .. end-1 of the current window, block by block: each block first filters
    // the image rows and makes the rows below the image it reads.
    auto blocks = [&](int32_t end) {
        for (int32_t yb = y0, cnt = 0; yb < end; yb += cnt) {
            cnt = end - yb < blockRows ? end - yb : blockRows;
            const int32_t need = yb + cnt - 1 + r;
            const int32_t last = need < h - 1 ? need : h - 1;
            if (filtered <= last) {
                p.filter(filtered, last - filtered + 1, entry(filtered));
                filtered = last + 1;
            }
            makeBelow(need);
            p.column(yb, cnt, yb - y0);
        }
    };
    const int32_t H = stripRows;
    const int32_t strips = h % H == 0 ? h / H - 1 : h / H;
    for (int32_t s = 0; s < strips; ++s) {
        y0 = s * H;
        blocks(y0 + H);
        for (int32_t j = 0; j < 2 * r; ++j) {
            Row t = rows[j];
            rows[j] = rows[j + H];
            rows[j + H] = t;
        }
    }
    y0 = strips * H;
    blocks(h);
}

}  // namespace ozk
