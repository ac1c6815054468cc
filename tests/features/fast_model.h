// An independent scalar model of FAST corners: the circles from their first quarters, the
// segment test and score by brute force over every window of N contiguous points, the
// orientation sums, and the suppression over whole-image score maps.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace fastmodel {

struct Pt {
    int dx, dy;
};

inline std::vector<Pt> makeCircle(int radius) {
    static const std::vector<std::vector<int>> quarters = {
        {0, 1, -1, 1},
        {0, 2, -1, 2, -2, 1},
        {0, 3, -1, 3, -2, 2, -3, 1},
        {0, 5, -1, 5, -2, 5, -3, 4, -4, 3, -5, 2, -5, 1},
        {0, 7, -1, 7, -2, 7, -3, 6, -4, 6, -5, 5, -6, 4, -6, 3, -7, 2, -7, 1},
        {0, 9, -1, 9, -2, 9, -3, 9, -4, 8, -5, 8, -6, 7, -7, 6, -8, 5, -8, 4, -9, 3, -9, 2, -9, 1}};
    const int index = radius == 1 ? 0 : radius == 2 ? 1 : radius == 3 ? 2 : radius == 5 ? 3 : radius == 7 ? 4 : 5;
    const std::vector<int>& q = quarters[std::size_t(index)];
    std::vector<Pt> pts;
    for (std::size_t i = 0; i < q.size(); i += 2) pts.push_back({q[i], q[i + 1]});
    const std::size_t quarter = pts.size();
    for (int turn = 1; turn < 4; ++turn)
        for (std::size_t k = 0; k < quarter; ++k) {
            const Pt& p = pts[(std::size_t(turn) - 1) * quarter + k];
            pts.push_back({-p.dy, p.dx});
        }
    return pts;
}

struct Image {
    int width, height;
    std::vector<uint8_t> px;
    int at(int x, int y) const { return px[std::size_t(y) * width + x]; }
};

struct Corner {
    uint8_t type = 0;  // 0x40 brighter, 0x80 darker
    uint8_t score = 0;
};

inline const std::vector<Pt>& circle(int radius) {
    static const std::vector<Pt> all[6] = {makeCircle(1), makeCircle(2), makeCircle(3),
                                           makeCircle(5), makeCircle(7), makeCircle(9)};
    return all[radius == 1 ? 0 : radius == 2 ? 1 : radius == 3 ? 2 : radius == 5 ? 3 : radius == 7 ? 4 : 5];
}

// The segment test and score of pixel (x, y), which lies at least radius inside the image.
inline Corner test(const Image& img, int x, int y, int radius, int n, int t) {
    const std::vector<Pt>& pts = circle(radius);
    const int count = int(pts.size()), c = img.at(x, y);
    Corner best;
    for (int type = 0; type < 2; ++type) {
        int top = -1;
        for (int s = 0; s < count; ++s) {
            int m = 255;
            bool ok = true;
            for (int j = 0; j < n && ok; ++j) {
                const Pt& p = pts[std::size_t((s + j) % count)];
                const int d = img.at(x + p.dx, y + p.dy) - c, v = type == 0 ? d : -d;
                if (v > t)
                    m = v < m ? v : m;
                else
                    ok = false;
            }
            if (ok && m > top) top = m;
        }
        if (top >= 0) {
            best.type = type == 0 ? 0x40 : 0x80;
            best.score = uint8_t(top);
        }
    }
    return best;
}

// theta * binsPerRadian in exact arithmetic before truncation (how far the orientation lies from
// a bin boundary); NaN for a circle whose sums vanish, which has no direction.
inline double orientationValue(const Image& img, int x, int y, int radius, int bins) {
    const std::vector<Pt>& pts = circle(radius);
    const int count = int(pts.size()), c = img.at(x, y);
    double s = 0, cs = 0;
    for (int k = 0; k < count; ++k) {
        const double d = img.at(x + pts[std::size_t(k)].dx, y + pts[std::size_t(k)].dy) - c;
        s += d * std::sin(k * 2 * M_PI / count);
        cs += d * std::cos(k * 2 * M_PI / count);
    }
    if (std::hypot(s, cs) < 1e-6) return std::nan("");
    double theta = std::atan2(cs, s);
    if (theta < 0) theta += 2 * M_PI;
    return theta * bins / (2 * M_PI);
}

// Orientation bin, general path: single-precision point angles, double-precision products
// rounded to single, single-precision sums, double arctangent. The full turn gives bin 0.
inline int orientation(const Image& img, int x, int y, int radius, int bins) {
    const std::vector<Pt>& pts = circle(radius);
    const int count = int(pts.size()), c = img.at(x, y);
    const float step = 6.2831855f / float(count);
    float s = 0, cs = 0;
    for (int k = 0; k < count; ++k) {
        const double d = img.at(x + pts[std::size_t(k)].dx, y + pts[std::size_t(k)].dy) - c;
        const double phi = double(float(k) * step);
        s += float(d * std::sin(phi));
        cs += float(d * std::cos(phi));
    }
    float theta = float(std::atan2(double(cs), double(s)));
    if (theta < 0) theta = float(double(theta) + 2.0 * M_PI);
    const int bin = int(theta * (float(bins) * 0.15915494f));
    return bin >= bins ? 0 : bin;
}

// Corner and score maps of the whole image (zero outside the valid area).
struct Maps {
    std::vector<Corner> at;
    int width;
    const Corner& get(int x, int y) const { return at[std::size_t(y) * width + x]; }
};

inline Maps detectAll(const Image& img, int radius, int n, int t) {
    Maps m{std::vector<Corner>(img.px.size()), img.width};
    for (int y = radius; y < img.height - radius; ++y)
        for (int x = radius; x < img.width - radius; ++x)
            m.at[std::size_t(y) * img.width + x] = test(img, x, y, radius, n, t);
    return m;
}

// A corner that suppression keeps: its score is not below any of its eight neighbours'.
inline bool survives(const Maps& m, const Image& img, int x, int y) {
    const Corner& c = m.get(x, y);
    if (c.type == 0) return false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= img.width || ny >= img.height) continue;
            if (m.get(nx, ny).score > c.score) return false;
        }
    return true;
}

}  // namespace fastmodel
