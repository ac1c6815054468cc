// Fused 3x3 kernels against a model that keeps each path's arithmetic: narrow 32f rows in double
// precision with the newest row sum unrounded, wide 32f rows in single precision with their own
// row-sum grouping in the groups of four and the single columns, 8u16s rows as exact integers.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "filter_fixed/fixed_fused.h"
#include "support/border_model.h"
#include "support/scalar.h"

namespace {

using ozktest::bitsOf;

// Pixel x of a row of a 3x3 kernel, extended by the border code.
template <class T>
T pixelOf(const T* s, int x, int w, int code, T value) {
    // An empty optional means that no source column stands behind x, and the constant value is
    // used. Here x runs from -1 to w, so both neighbours of an edge column pass through this call.
    const std::optional<int> i = ozktest::rowBorderSource(x, w, 3, 1, code);
    return i ? s[*i] : value;
}

// One kernel under test and its arithmetic twice over: rowGroup, rowSingle and out in float for
// wide rows, nRow and nOut in double for narrow ones. l, c, r are the left, centre and right
// pixels; P, M, N are the row sums from oldest to newest.
struct Fused32fModel {
    const char* name;
    ozk::FusedKernel_32f f;
    // Used for the columns x < 4 * ((w - 1) / 4) of a wide row; rowSingle takes the rest. For w =
    // 13 that is columns 0 to 11 here and column 12 there.
    float (*rowGroup)(float l, float c, float r);
    float (*rowSingle)(float l, float c, float r);
    float (*out)(float P, float M, float N);
    double (*nRow)(double l, double c, double r);
    // P and M arrive already rounded to float while N is still the double from nRow. edge is true
    // for the first and the last column, where some kernels add in another order.
    double (*nOut)(double P, double M, double N, bool edge);
};

// Floating-point addition is not associative, so the parentheses and operand order are part of the
// expected result; regrouping a term can change the last bit and fail the comparison. In
// NegDiffNegSmooth even the negation differs: a sum of +0 gives +0 through 0.0f - sum in wide
// rows, but -0 through the unary minus in narrow ones.
const Fused32fModel kFused32f[] = {
    {"SmoothDiff", ozk::fused3x3SmoothDiffKernel_32f, [](float l, float c, float r) { return (r + l) + (c + c); },
     [](float l, float c, float r) { return ((l + c) + c) + r; }, [](float P, float, float N) { return N - P; },
     [](double l, double c, double r) { return (2 * c + l) + r; }, [](double P, double, double N, bool) { return N - P; }},
    {"ScharrDiff", ozk::fused3x3ScharrDiffKernel_32f, [](float l, float c, float r) { return 3.0f * (r + l) + 10.0f * c; },
     [](float l, float c, float r) { return 3.0f * (l + r) + 10.0f * c; }, [](float P, float, float N) { return N - P; },
     [](double l, double c, double r) { return 10 * c + 3 * (l + r); }, [](double P, double, double N, bool) { return N - P; }},
    {"NegDiffDiff", ozk::fused3x3NegDiffDiffKernel_32f, [](float l, float, float r) { return l - r; },
     [](float l, float, float r) { return l - r; }, [](float P, float, float N) { return N - P; },
     [](double l, double, double r) { return l - r; }, [](double P, double, double N, bool) { return N - P; }},
    {"NegDiffSmooth", ozk::fused3x3NegDiffSmoothKernel_32f, [](float l, float, float r) { return l - r; },
     [](float l, float, float r) { return l - r; }, [](float P, float M, float N) { return (P + (M + M)) + N; },
     [](double l, double, double r) { return l - r; },
     [](double P, double M, double N, bool e) { return e ? N + (2 * M + P) : 2 * M + (N + P); }},
    {"NegDiffNegSmooth", ozk::fused3x3NegDiffNegSmoothKernel_32f, [](float l, float, float r) { return l - r; },
     [](float l, float, float r) { return l - r; }, [](float P, float M, float N) { return 0.0f - ((P + (M + M)) + N); },
     [](double l, double, double r) { return l - r; },
     [](double P, double M, double N, bool e) { return -(e ? N + (2 * M + P) : 2 * M + (N + P)); }},
    {"SmoothSecondDiff", ozk::fused3x3SmoothSecondDiffKernel_32f,
     [](float l, float c, float r) { return (r + l) + (c + c); }, [](float l, float c, float r) { return ((l + c) + c) + r; },
     [](float P, float M, float N) { return (P - (M + M)) + N; }, [](double l, double c, double r) { return (2 * c + l) + r; },
     [](double P, double M, double N, bool e) { return e ? N + (P - 2 * M) : (N - 2 * M) + P; }},
    {"SecondDiffSmooth", ozk::fused3x3SecondDiffSmoothKernel_32f,
     [](float l, float c, float r) { return (r + l) - (c + c); }, [](float l, float c, float r) { return ((l - c) - c) + r; },
     [](float P, float M, float N) { return (P + (M + M)) + N; }, [](double l, double c, double r) { return (l - 2 * c) + r; },
     [](double P, double M, double N, bool e) { return e ? N + (2 * M + P) : (N + 2 * M) + P; }},
    {"DiffScharr", ozk::fused3x3DiffScharrKernel_32f, [](float l, float, float r) { return r - l; },
     [](float l, float, float r) { return r - l; }, [](float P, float M, float N) { return 3.0f * (P + N) + 10.0f * M; },
     [](double l, double, double r) { return r - l; }, [](double P, double M, double N, bool) { return 10 * M + 3 * (N + P); }},
};

// Each code goes unchanged to the kernel and to the model's pixelOf, so both must read it the same
// way. The larger values set the bits 0x40 and 0x80 alone, together, or on top of a low code, as
// in 0x43 and 0x82.
const int kCodes[] = {0, 1, 2, 3, 4, 0x40, 0x43, 0x80, 0x82, 0xC0};

// Returns count row pointers, each on a 16-byte boundary. The memory belongs to store, so store
// must outlive the pointers and must not be reassigned while they are in use.
template <class T>
std::vector<T*> alignedRows(std::vector<std::vector<T>>& store, int count, int len) {
    // The 16 spare elements cover the shift to the boundary, which is at most 3 floats or 7
    // int16_t values, so len elements still fit behind the aligned pointer.
    store.assign(std::size_t(count), std::vector<T>(std::size_t(len) + 16));
    std::vector<T*> p;
    for (auto& r : store) {
        T* q = r.data();
        while (reinterpret_cast<uintptr_t>(q) & 15) ++q;
        p.push_back(q);
    }
    return p;
}

TEST(FusedKernels32f, NarrowAndWideRowsKeepTheirArithmetic) {
    ozktest::Rng rng(21);
    for (const Fused32fModel& m : kFused32f) {
        SCOPED_TRACE(m.name);
        // The model changes from narrow to wide at w = 9. Above that the widths vary the split
        // into groups and single columns: 9 gives 8 + 1, 12 gives 8 + 4, 16 gives 12 + 4, 17 gives
        // 16 + 1 and 30 gives 28 + 2.
        for (int w : {1, 2, 3, 5, 8, 9, 12, 13, 16, 17, 30}) {
            for (int code : kCodes) {
                const int rows = 3;  // output rows; source rows 0 .. rows
                // Steps count elements here, not bytes. With the 6 spare elements per row and the
                // start offset of 3, columns -1 and w of each row still lie inside src and hold
                // random samples.
                const int step = w + 6;
                std::vector<float> src(std::size_t(step) * (rows + 1) + 8);
                // Dividing by 37 gives values that mostly have no exact float form, so a different
                // order of additions shows up in the rounding.
                for (auto& v : src) v = float(rng.uniformInt(-4000, 4000)) / 37.0f;
                const float* s0 = src.data() + 3;
                std::vector<std::vector<float>> store;
                auto ringRows = alignedRows(store, 3, w);
                // The kernel expects ring[0] to hold the row sums of the source row above s0. They
                // are random rather than derived from src, so a kernel that ignored them would
                // give other results.
                for (int x = 0; x < w; ++x) ringRows[0][x] = float(rng.uniformInt(-100, 100)) / 3.0f;
                // This copy is taken before the call because five rows of sums (the one above and
                // source rows 0 to 3) pass through three ring rows, and the first one gets reused.
                std::vector<float> above(ringRows[0], ringRows[0] + w);
                float* ring[3] = {ringRows[0], ringRows[1], ringRows[2]};
                std::vector<float> dst(std::size_t(step) * rows + 4, 99.0f);
                float work[16];
                const float value = 1.25f;
                m.f(s0, step, dst.data(), step, ring, work, 1, w, rows, code, value, 1);

                // Model.
                const bool wide = w >= 9;
                // At the comparison for step y these are the float sums of source rows y - 2, y -
                // 1 and y, with the given row above standing in for row -1.
                std::vector<float> P = above, M(static_cast<std::size_t>(w)), N(static_cast<std::size_t>(w));
                // Returns one row of sums in float. In narrow rows it also leaves the unrounded
                // doubles in exact; in wide rows exact is not touched and not read later.
                auto sums = [&](const float* s, std::vector<double>* exact) {
                    std::vector<float> out(static_cast<std::size_t>(w));
                    for (int x = 0; x < w; ++x) {
                        const float l = pixelOf(s, x - 1, w, code, value), c = s[x], r = pixelOf(s, x + 1, w, code, value);
                        if (wide)
                            out[std::size_t(x)] = x < 4 * ((w - 1) / 4) ? m.rowGroup(l, c, r) : m.rowSingle(l, c, r);
                        else
                            (*exact)[std::size_t(x)] = m.nRow(l, c, r), out[std::size_t(x)] = float((*exact)[std::size_t(x)]);
                    }
                    return out;
                };
                // Each narrow call overwrites ex, so it belongs to the newest row when the output
                // is checked. The exact sums of row 0 are lost on purpose of the model: that row
                // takes part as M, rounded.
                std::vector<double> ex(static_cast<std::size_t>(w));
                M = sums(s0, &ex);
                // Output row y - 1 needs source row y. For y = 1, dst row 0 comes from the given
                // sums above, source row 0 and source row 1.
                for (int y = 1; y <= rows; ++y) {
                    N = sums(s0 + std::size_t(y) * step, &ex);
                    for (int x = 0; x < w; ++x) {
                        // For w = 5 columns 0 and 4 count as edges and 1 to 3 as interior; for w =
                        // 1 the single column is an edge.
                        const float e = wide ? m.out(P[x], M[x], N[x])
                                             : float(m.nOut(P[x], M[x], ex[std::size_t(x)], x == 0 || x == w - 1));
                        ASSERT_EQ(bitsOf(e), bitsOf(dst[std::size_t(y - 1) * step + x]))
                            << "w " << w << " code " << code << " row " << y - 1 << " x " << x;
                    }
                    // The element just behind the row must still hold the fill value, which
                    // catches a vector store that runs past w.
                    ASSERT_EQ(99.0f, dst[std::size_t(y - 1) * step + w]);
                    P = M;
                    M = N;
                }
                // The ring names the row sums of the last two source rows.
                for (int x = 0; x < w; ++x) {
                    // After the last shift P is source row 2 and M is row 3. A following call that
                    // starts at source row 3 needs just the sums of row 2 in ring[0], so this
                    // state lets strips be chained.
                    ASSERT_EQ(bitsOf(P[x]), bitsOf(ring[0][x]));
                    ASSERT_EQ(bitsOf(M[x]), bitsOf(ring[1][x]));
                }
            }
        }
    }
}

// r weighs the pixels of a row from left to right, c the row sums from oldest to newest. Integer
// sums have no rounding, so one model serves all widths.
struct Fused8u16sModel {
    const char* name;
    ozk::FusedKernel_8u16s f;
    int r[3], c[3];
};
const Fused8u16sModel kFused8u[] = {
    {"SmoothDiff", ozk::fused3x3SmoothDiffKernel_8u16s, {1, 2, 1}, {-1, 0, 1}},
    {"ScharrDiff", ozk::fused3x3ScharrDiffKernel_8u16s, {3, 10, 3}, {-1, 0, 1}},
    {"NegDiffDiff", ozk::fused3x3NegDiffDiffKernel_8u16s, {1, 0, -1}, {-1, 0, 1}},
    {"NegDiffSmooth", ozk::fused3x3NegDiffSmoothKernel_8u16s, {1, 0, -1}, {1, 2, 1}},
    {"NegDiffNegSmooth", ozk::fused3x3NegDiffNegSmoothKernel_8u16s, {1, 0, -1}, {-1, -2, -1}},
    {"SmoothSecondDiff", ozk::fused3x3SmoothSecondDiffKernel_8u16s, {1, 2, 1}, {1, -2, 1}},
    {"SecondDiffSmooth", ozk::fused3x3SecondDiffSmoothKernel_8u16s, {1, -2, 1}, {1, 2, 1}},
    {"DiffScharr", ozk::fused3x3DiffScharrKernel_8u16s, {-1, 0, 1}, {3, 10, 3}},
};

// The largest magnitude an output can reach is 4815, in DiffScharr: 3 * 500 from the given row
// above plus 13 * 255 from the image. Nothing saturates in int16_t, so plain int arithmetic is the
// exact expectation.
TEST(FusedKernels8u16s, ExactOnNarrowAndWideRows) {
    ozktest::Rng rng(22);
    for (const Fused8u16sModel& m : kFused8u) {
        SCOPED_TRACE(m.name);
        for (int w : {1, 2, 3, 9, 16, 17, 18, 24, 25, 40}) {
            for (int code : kCodes) {
                // The flag is passed as the last argument, and both settings must give the same
                // output.
                for (int fits : {0, 1}) {
                    const int rows = 4;
                    const int step = w + 5;
                    std::vector<uint8_t> src(std::size_t(step) * (rows + 1) + 8);
                    for (auto& v : src) v = uint8_t(rng.uniformInt(0, 255));
                    const uint8_t* s0 = src.data() + 2;
                    std::vector<std::vector<int16_t>> store;
                    auto rr = alignedRows(store, 3, w);
                    for (int x = 0; x < w; ++x) rr[0][x] = int16_t(rng.uniformInt(-500, 500));
                    std::vector<int> P(rr[0], rr[0] + w), M(static_cast<std::size_t>(w)), N(static_cast<std::size_t>(w));
                    int16_t* ring[3] = {rr[0], rr[1], rr[2]};
                    // 7777 lies beyond any result these inputs can produce, so a stray write
                    // cannot look like an untouched element.
                    std::vector<int16_t> dst(std::size_t(step) * rows + 8, 7777);
                    uint8_t work[16];
                    // The border value 0x133 does not fit in a byte. The model uses 0x33, so the
                    // kernel is expected to keep just the low 8 bits: 307 becomes 51.
                    m.f(s0, step, dst.data() + 8, step, ring, work, 1, w, rows, code, 0x133, fits);
                    auto sums = [&](const uint8_t* s) {
                        std::vector<int> o(static_cast<std::size_t>(w));
                        for (int x = 0; x < w; ++x)
                            o[std::size_t(x)] = m.r[0] * pixelOf<uint8_t>(s, x - 1, w, code, 0x33) + m.r[1] * s[x] +
                                                m.r[2] * pixelOf<uint8_t>(s, x + 1, w, code, 0x33);
                        return o;
                    };
                    M = sums(s0);
                    // As in the float test, row y completes output row y - 1, and the sums then
                    // move down one place.
                    for (int y = 1; y <= rows; ++y) {
                        N = sums(s0 + std::size_t(y) * step);
                        for (int x = 0; x < w; ++x)
                            ASSERT_EQ(m.c[0] * P[x] + m.c[1] * M[x] + m.c[2] * N[x], dst[8 + std::size_t(y - 1) * step + x])
                                << "w " << w << " code " << code << " row " << y - 1 << " x " << x;
                        ASSERT_EQ(7777, dst[8 + std::size_t(y - 1) * step + w]);
                        P = M;
                        M = N;
                    }
                    for (int x = 0; x < w; ++x) {
                        // With four output rows, ring[0] must end at source row 3 and ring[1] at
                        // row 4, whichever storage rows they point to.
                        ASSERT_EQ(P[x], ring[0][x]);
                        ASSERT_EQ(M[x], ring[1][x]);
                    }
                }
            }
        }
    }
}

}  // namespace
