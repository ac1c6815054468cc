// The Sobel, Scharr, Laplacian and low-pass exports against a direct 2-D model (integer-valued 32f
// images keep every sum exact, so every variant compares exactly), their check order, the worked
// examples, and a cross-check with the peer.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "filter_fixed/fixed_frame.h"
#include "ozkcv.h"
#include "support/border_model.h"
#include "support/core_double.h"
#include "support/guarded.h"
#include "support/scalar.h"

#ifdef OZK_HAVE_PEER
#include <opencv2/imgproc.hpp>
#endif

namespace {

// Runs the exported filters through one table of type-erased calls and compares destination pixels
// with a direct 2-D sum. checkCase does the work: it fills a padded random image, asks the export
// for its buffer size, runs it, confirms that nothing around the destination changed, and scales
// or rounds the model's sum as the destination type requires. The names in the table steer it too,
// since Laplacian and Lowpass entries are recognised by their text. The other tests use
// hand-worked pixels, error codes, in-place runs and, where OZK_HAVE_PEER is defined, OpenCV
// results.
enum Kind { K32f, K16s, K8s, K8u };

using Taps = std::vector<int>;
// One export together with the taps that describe it to the model, row taps across x and column
// taps down y. An empty list makes Model::sum return 0, so checkCase has to skip or special-case
// such entries before summing.
struct FilterCase {
    const char* name;
    Kind kind;
    bool hasMask;
    Taps row3, col3, row5, col5;  // 5x5 empty when there is no mask; Laplacian 5x5 adds its second pair
    Taps row5b, col5b;
    // Takes source, source step, destination, destination step, size, mask, border, border value,
    // divisor and buffer. Steps are in bytes, and the wrappers drop the mask or the divisor where
    // the export has none.
    std::function<OzkResult(const void*, int, void*, int, OzkRoiSize, int, int, double, int, uint8_t*)> call;
    std::function<OzkResult(OzkRoiSize, int, int32_t*)> size;
};

// These adapters restore the typed pointers that the table's common signature hides. The border
// value travels as a double, which holds both the float of the 32f exports and the int of the 8u
// ones exactly.
#define CALL32(fn) \
    [](const void* s, int ss, void* d, int ds, OzkRoiSize r, int m, int b, double v, int, uint8_t* buf) { \
        return fn(static_cast<const float*>(s), ss, static_cast<float*>(d), ds, r, m, b, float(v), buf);   \
    }
#define CALL16(fn) \
    [](const void* s, int ss, void* d, int ds, OzkRoiSize r, int m, int b, double v, int, uint8_t* buf) {     \
        return fn(static_cast<const uint8_t*>(s), ss, static_cast<int16_t*>(d), ds, r, m, b, int(v), buf); \
    }
// Passes the divisor on, which the 32f and 16s adapters ignore.
#define CALL8S(fn) \
    [](const void* s, int ss, void* d, int ds, OzkRoiSize r, int m, int b, double v, int div, uint8_t* buf) { \
        return fn(static_cast<const uint8_t*>(s), ss, static_cast<int8_t*>(d), ds, r, m, b, int(v), div, buf); \
    }
// The Scharr exports have one kernel size, so the mask argument is left unnamed and goes nowhere.
#define SCH32(fn) \
    [](const void* s, int ss, void* d, int ds, OzkRoiSize r, int, int b, double v, int, uint8_t* buf) { \
        return fn(static_cast<const float*>(s), ss, static_cast<float*>(d), ds, r, b, float(v), buf);    \
    }
#define SCH16(fn) \
    [](const void* s, int ss, void* d, int ds, OzkRoiSize r, int, int b, double v, int, uint8_t* buf) {   \
        return fn(static_cast<const uint8_t*>(s), ss, static_cast<int16_t*>(d), ds, r, b, int(v), buf); \
    }
#define SCH8S(fn) \
    [](const void* s, int ss, void* d, int ds, OzkRoiSize r, int, int b, double v, int div, uint8_t* buf) { \
        return fn(static_cast<const uint8_t*>(s), ss, static_cast<int8_t*>(d), ds, r, b, int(v), div, buf); \
    }
// Size queries follow the same split: QM hands the mask on, QS drops it.
#define QM(fn) [](OzkRoiSize r, int m, int32_t* p) { return fn(r, m, p); }
#define QS(fn) [](OzkRoiSize r, int, int32_t* p) { return fn(r, p); }

// Tap 0 falls on the left or upper neighbour, so 1, 0, -1 means left minus right: pixels 0, 9, 255
// give -255.
const Taps kD3 = {-1, 0, 1}, kND3 = {1, 0, -1}, kS3 = {1, 2, 1}, kSD3 = {1, -2, 1}, kSch = {3, 10, 3}, kB3 = {1, 1, 1};
// Apart from the five ones, these are three-tap lists smoothed once more with 1, 2, 1: 1, 0, -1
// becomes 1, 2, 0, -2, -1, and 1, -2, 1 becomes 1, 0, -2, 0, 1.
const Taps kND5 = {1, 2, 0, -2, -1}, kD5 = {-1, -2, 0, 2, 1}, kS5 = {1, 4, 6, 4, 1}, kSD5 = {1, 0, -2, 0, 1},
           kB5 = {1, 1, 1, 1, 1};
// Paired with the row taps 1, 0, -1 the two minus signs cancel, so the NegVert exports compute
// right minus left with weights 1, 2, 1 or 1, 4, 6, 4, 1.
const Taps kNS3 = {-1, -2, -1}, kNS5 = {-1, -4, -6, -4, -1};

// The table is built on the first call and returned by reference, so callers can hold references
// to its entries. Fields are filled by position: swapping row3 and col3 would still compile, but
// would transpose the model's kernel.
const std::vector<FilterCase>& cases() {
    static const std::vector<FilterCase> c = {
        {"ScharrHoriz32f", K32f, false, kSch, kD3, {}, {}, {}, {}, SCH32(ozkiFilterScharrHorizBorder_32f_C1R),
         QS(ozkiFilterScharrHorizGetBufferSize_32f_C1R)},
        {"ScharrVert32f", K32f, false, kD3, kSch, {}, {}, {}, {}, SCH32(ozkiFilterScharrVertBorder_32f_C1R),
         QS(ozkiFilterScharrVertGetBufferSize_32f_C1R)},
        {"ScharrHoriz16s", K16s, false, kSch, kD3, {}, {}, {}, {}, SCH16(ozkiFilterScharrHorizBorder_8u16s_C1R),
         QS(ozkiFilterScharrHorizGetBufferSize_8u16s_C1R)},
        {"ScharrVert16s", K16s, false, kD3, kSch, {}, {}, {}, {}, SCH16(ozkiFilterScharrVertBorder_8u16s_C1R),
         QS(ozkiFilterScharrVertGetBufferSize_8u16s_C1R)},
        {"ScharrHoriz8s", K8s, false, kSch, kD3, {}, {}, {}, {}, SCH8S(ozkiFilterScharrHorizBorder_8u8s_C1R),
         QS(ozkiFilterScharrHorizGetBufferSize_8u8s_C1R)},
        {"ScharrVert8s", K8s, false, kD3, kSch, {}, {}, {}, {}, SCH8S(ozkiFilterScharrVertBorder_8u8s_C1R),
         QS(ozkiFilterScharrVertGetBufferSize_8u8s_C1R)},
        {"Cross32f", K32f, true, kND3, kD3, kND5, kD5, {}, {}, CALL32(ozkiFilterSobelCrossBorder_32f_C1R),
         QM(ozkiFilterSobelCrossGetBufferSize_32f_C1R)},
        {"Cross16s", K16s, true, kND3, kD3, kND5, kD5, {}, {}, CALL16(ozkiFilterSobelCrossBorder_8u16s_C1R),
         QM(ozkiFilterSobelCrossGetBufferSize_8u16s_C1R)},
        {"Cross8s", K8s, true, kND3, kD3, kND5, kD5, {}, {}, CALL8S(ozkiFilterSobelCrossBorder_8u8s_C1R),
         QM(ozkiFilterSobelCrossGetBufferSize_8u8s_C1R)},
        {"Horiz8s", K8s, true, kS3, kD3, kS5, kD5, {}, {}, CALL8S(ozkiFilterSobelHorizBorder_8u8s_C1R),
         QM(ozkiFilterSobelHorizGetBufferSize_8u8s_C1R)},
        {"HorizSecond32f", K32f, true, kS3, kSD3, kS5, kSD5, {}, {}, CALL32(ozkiFilterSobelHorizSecondBorder_32f_C1R),
         QM(ozkiFilterSobelHorizSecondGetBufferSize_32f_C1R)},
        {"HorizSecond16s", K16s, true, kS3, kSD3, kS5, kSD5, {}, {},
         CALL16(ozkiFilterSobelHorizSecondBorder_8u16s_C1R), QM(ozkiFilterSobelHorizSecondGetBufferSize_8u16s_C1R)},
        {"HorizSecond8s", K8s, true, kS3, kSD3, kS5, kSD5, {}, {}, CALL8S(ozkiFilterSobelHorizSecondBorder_8u8s_C1R),
         QM(ozkiFilterSobelHorizSecondGetBufferSize_8u8s_C1R)},
        {"Vert8s", K8s, true, kND3, kS3, kND5, kS5, {}, {}, CALL8S(ozkiFilterSobelVertBorder_8u8s_C1R),
         QM(ozkiFilterSobelVertGetBufferSize_8u8s_C1R)},
        {"NegVert32f", K32f, true, kND3, kNS3, kND5, kNS5, {}, {}, CALL32(ozkiFilterSobelNegVertBorder_32f_C1R),
         QM(ozkiFilterSobelNegVertGetBufferSize_32f_C1R)},
        {"NegVert16s", K16s, true, kND3, kNS3, kND5, kNS5, {}, {}, CALL16(ozkiFilterSobelNegVertBorder_8u16s_C1R),
         QM(ozkiFilterSobelNegVertGetBufferSize_8u16s_C1R)},
        {"NegVert8s", K8s, true, kND3, kNS3, kND5, kNS5, {}, {}, CALL8S(ozkiFilterSobelNegVertBorder_8u8s_C1R),
         QM(ozkiFilterSobelNegVertGetBufferSize_8u8s_C1R)},
        {"VertSecond32f", K32f, true, kSD3, kS3, kSD5, kS5, {}, {}, CALL32(ozkiFilterSobelVertSecondBorder_32f_C1R),
         QM(ozkiFilterSobelVertSecondGetBufferSize_32f_C1R)},
        {"VertSecond16s", K16s, true, kSD3, kS3, kSD5, kS5, {}, {}, CALL16(ozkiFilterSobelVertSecondBorder_8u16s_C1R),
         QM(ozkiFilterSobelVertSecondGetBufferSize_8u16s_C1R)},
        {"VertSecond8s", K8s, true, kSD3, kS3, kSD5, kS5, {}, {}, CALL8S(ozkiFilterSobelVertSecondBorder_8u8s_C1R),
         QM(ozkiFilterSobelVertSecondGetBufferSize_8u8s_C1R)},
        {"Laplacian32f", K32f, true, {}, {}, kS5, kSD5, kSD5, kS5, CALL32(ozkiFilterLaplacianBorder_32f_C1R),
         QM(ozkiFilterLaplacianGetBufferSize_32f_C1R)},
        {"Laplacian16s", K16s, true, {}, {}, kS5, kSD5, kSD5, kS5, CALL16(ozkiFilterLaplacianBorder_8u16s_C1R),
         QM(ozkiFilterLaplacianGetBufferSize_8u16s_C1R)},
        {"Laplacian8s", K8s, true, {}, {}, kS5, kSD5, kSD5, kS5, CALL8S(ozkiFilterLaplacianBorder_8u8s_C1R),
         QM(ozkiFilterLaplacianGetBufferSize_8u8s_C1R)},
        {"Lowpass32f", K32f, true, kB3, kB3, kB5, kB5, {}, {}, CALL32(ozkiFilterLowpassBorder_32f_C1R),
         QM(ozkiFilterLowpassGetBufferSize_32f_C1R)},
        {"Lowpass8u", K8u, true, kB3, kB3, kB5, kB5, {}, {},
         [](const void* s, int ss, void* d, int ds, OzkRoiSize r, int m, int b, double v, int, uint8_t* buf) {
             // Spelled out here because the adapters above write 32f, 16s and 8s destinations, not
             // 8u.
             return ozkiFilterLowpassBorder_8u_C1R(static_cast<const uint8_t*>(s), ss, static_cast<uint8_t*>(d), ds, r,
                                                   m, b, int(v), buf);
         },
         QM(ozkiFilterLowpassGetBufferSize_8u_C1R)},
    };
    return c;
}

// Five taps reach 2 pixels, so codes that read neighbours from memory stay inside this padding.
constexpr int kPadRows = 3, kPadCols = 4;

// The source pixel (x, y) of the model: outside rows and columns by the border code.
struct Model {
    // Holds 8-bit pixels even for the 32f exports, which get a float copy, so the model's sums are
    // exact integers.
    std::vector<uint8_t> plane;
    int w, h, step;
    // Resolves the row first and the column second, which decides the corners. Under rule 0
    // without a row flag the border value is returned before x is looked at, while a row read from
    // memory still has its outside columns resolved. ra and rb are the kernel's reach in y and x.
    int at(int x, int y, int t, int value, int ra, int rb) const {
        // Clears the row flags 0x10 and 0x20 and keeps the rule and the column flags, so 0x14
        // becomes 4.
        const int f = t & 0xCF;
        const int rule = f & 0xF;
        if (y < 0 || y >= h) {
            const bool mem = y < 0 ? (t & 0x10) : (t & 0x20);
            if (!mem) {
                if (rule == 0) return value;
                // Rule 0 has already returned, so the optional is read without a test. From here
                // on y is the row that supplies the pixels.
                y = *ozktest::borderSource(y, h, rule, (t & 0x10) ? ra : 0, (t & 0x20) ? ra : 0);
            }
        }
        if (x < 0 || x >= w) {
            // An empty result stands for the border value. With a column flag set, the index may
            // still lie outside 0 to w - 1 and is then read from the padding.
            const std::optional<int> i = ozktest::rowBorderSource(x, w, 2 * rb + 1, rb, f);
            if (!i) return value;
            x = *i;
        }
        return plane[std::size_t(y + kPadRows) * step + x + kPadCols];
    }
    // Multiplies out the whole kernel for each pixel instead of filtering rows and then columns,
    // so it shares no intermediate step with a separable filter. The reach is half the tap count:
    // for five taps the first product reads x - 2, y - 2.
    long sum(int x, int y, const Taps& row, const Taps& col, int t, int value) const {
        long s = 0;
        const int a = int(col.size()) / 2, b = int(row.size()) / 2;
        for (std::size_t i = 0; i < col.size(); ++i)
            for (std::size_t j = 0; j < row.size(); ++j)
                s += long(col[i]) * row[j] * at(x + int(j) - b, y + int(i) - a, t, value, a, b);
        return s;
    }
};

long laplace3(const Model& m, int x, int y, int t, int v) {
    // This is (1, 2, 1) times (1, -2, 1) added in both orientations: corners 1 + 1 = 2, edges 2 -
    // 2 = 0, centre -4 - 4 = -8. It is no single row-by-column product, so Model::sum can't give
    // it in one call.
    const int K[3][3] = {{2, 0, 2}, {0, -8, 0}, {2, 0, 2}};
    long s = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) s += K[i][j] * m.at(x + j - 1, y + i - 1, t, v, 1, 1);
    return s;
}

// Runs one export on a padded image and compares every destination pixel with the model.
void checkCase(const FilterCase& fc, int mask, int t, int w, int h, ozktest::Rng& rng, int divisor = 3) {
    // The export gets the code as the test wrote it, while the model gets the rewritten t. For
    // 0x16 the call sees 0x16 and the model 0xF0, so the export's own handling of rule 6 is put to
    // the test.
    const int callBorder = t;
    const bool five = mask == 55;
    // Entries without a mask argument are 3x3, so they run under mask 33 and are skipped under 55.
    if (five && !fc.hasMask) return;
    // Laplacian has no three-tap lists but still runs at 33 through laplace3. Another entry
    // without them is skipped, as its model sum would be 0.
    if (!five && fc.row3.empty() && std::string(fc.name).find("Laplacian") == std::string::npos) return;
    Model m;
    t = (t & 0xF) == 6 ? 0xF0 : t;  // the model reads every side from memory
    m.w = w;
    m.h = h;
    m.step = w + 2 * kPadCols + 3;
    m.plane.resize(std::size_t(m.step) * (h + 2 * kPadRows));
    for (auto& v : m.plane) v = uint8_t(rng.uniformInt(0, 255));
    const int value = 77;
    const int es = fc.kind == K32f ? 4 : 1;
    std::vector<float> srcF;
    const void* src;
    int srcStep;
    if (fc.kind == K32f) {
        // The padding is converted as well, because codes with memory flags make the export read
        // it.
        srcF.assign(m.plane.begin(), m.plane.end());
        src = srcF.data() + std::size_t(kPadRows) * m.step + kPadCols;
        srcStep = m.step * 4;
    } else {
        src = m.plane.data() + std::size_t(kPadRows) * m.step + kPadCols;
        srcStep = m.step;
    }
    const int de = fc.kind == K32f ? 4 : (fc.kind == K16s ? 2 : 1);
    // The image is laid out in bytes, w * de wide, so one type fits destinations of 4, 2 and 1
    // bytes per pixel.
    ozktest::GuardedImage<uint8_t> dst(w * de, h, 1, 8, 1, 4);
    int32_t size = 0;
    // The buffer gets exactly the queried size, so the size query is exercised together with the
    // filter.
    ASSERT_EQ(ozkResultNoError, fc.size({w, h}, mask, &size));
    ozktest::GuardedBuffer buf(std::size_t(size), ozktest::Guard::After);
    ASSERT_EQ(ozkResultNoError,
              fc.call(src, srcStep, dst.roi(), dst.step(), {w, h}, mask, callBorder, value, divisor, buf.data()));
    // Comes before the pixel loop, whose first mismatch would return and hide a write outside the
    // ROI.
    ASSERT_TRUE(dst.outsideUnchanged());
    (void)es;
    const bool laplace = std::string(fc.name).find("Laplacian") != std::string::npos;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = reinterpret_cast<const uint8_t*>(dst.roi()) + std::ptrdiff_t(y) * dst.step();
        for (int x = 0; x < w; ++x) {
            // At mask 55 the Laplacian is the sum of two separable kernels, one with the second
            // difference down the columns and one with it along the rows.
            long s;
            if (laplace)
                s = five ? m.sum(x, y, fc.row5, fc.col5, t, value) + m.sum(x, y, fc.row5b, fc.col5b, t, value)
                         : laplace3(m, x, y, t, value);
            else
                s = five ? m.sum(x, y, fc.row5, fc.col5, t, value) : m.sum(x, y, fc.row3, fc.col3, t, value);
            const bool lowpass = std::string(fc.name).find("Lowpass") != std::string::npos;
            switch (fc.kind) {
                case K32f: {
                    float got;
                    // Copies the bytes because the row is stored as uint8_t; reading it through a
                    // float pointer would break the aliasing rules.
                    std::memcpy(&got, row + 4 * x, 4);
                    // Scales the finished sum with a single float multiplication. The comparison
                    // is exact, and dividing by 9 or 25 instead could differ in the last bit.
                    const float e = lowpass ? (five ? 0.04f : 0.11111111f) * float(s) : float(s);
                    ASSERT_EQ(e, got) << fc.name << " mask " << mask << " t " << t << " at " << x << "," << y;
                    break;
                }
                case K16s: {
                    int16_t got;
                    std::memcpy(&got, row + 2 * x, 2);
                    // No clamp is needed. The widest kernel here is the 5x5 Laplacian, whose
                    // positive weights add up to 56, and 56 x 255 = 14280 fits in 16 bits.
                    ASSERT_EQ(s, got) << fc.name << " mask " << mask << " t " << t << " at " << x << "," << y;
                    break;
                }
                case K8s: {
                    int e;
                    // The 5x5 Laplacian clamps and then truncates toward zero, while the other 8s
                    // filters round. With divisor 3 a sum of -5 is -1.67, which becomes -1 here
                    // and -2 in the other branch.
                    if (laplace && five) {
                        float f = float(s) * (1.0f / float(divisor));
                        f = f > 127.0f ? 127.0f : (f < -128.0f ? -128.0f : f);
                        e = int(std::trunc(f));
                    } else {
                        e = ozktest::saturateTo<int8_t>(ozktest::roundCurrentMode(float(s) * (1.0f / float(divisor))));
                    }
                    ASSERT_EQ(e, int8_t(row[x])) << fc.name << " mask " << mask << " t " << t << " at " << x << "," << y;
                    break;
                }
                case K8u: {
                    const int n = five ? 25 : 9;
                    // Rounds to nearest in integers: with n = 9 a sum of 13 gives 35 / 18 = 1 and
                    // 14 gives 37 / 18 = 2. An odd n leaves no ties, and a sum of at most 255 x n
                    // keeps the result within 255.
                    ASSERT_EQ((2 * s + n) / (2 * n), row[x]) << fc.name << " mask " << mask << " at " << x << "," << y;
                    break;
                }
            }
        }
    }
}

// 6 and 0x16 are the codes that checkCase rewrites for the model. 0x43 and 0x82 set one column
// flag each, and 0x10 and 0x20 combine one row flag with the constant rule.
const int kBorderCodes[] = {0, 1, 2, 3, 4, 6, 0x16, 0x11, 0x23, 0x43, 0x82, 0x10, 0x20, 0x14};

TEST(FixedFilters, EveryExportAgainstThe2DModel) {
    ozktest::Rng rng(41);
    for (const FilterCase& fc : cases()) {
        for (int mask : {33, 55}) {
            for (int t : kBorderCodes) {
                for (int h : {1, 2, 3, 19}) {
                    // Widths 1 and 2 and heights 1 and 2 are smaller than the kernels, so one
                    // window can pass opposite edges at once.
                    for (int w : {1, 2, 9, 18, 37}) {
                        SCOPED_TRACE(testing::Message() << fc.name << " w " << w << " h " << h);
                        checkCase(fc, mask, t, w, h, rng);
                        // A fatal assertion leaves checkCase but not this test, so without this
                        // line the loops would carry on through the remaining cases.
                        if (HasFatalFailure()) return;
                    }
                }
            }
        }
    }
}

// The images have 1023 x 1024 = 1047552 and 1024 x 1024 = 1048576 pixels. Each is compared with
// the model rather than with the other, so an error common to both sizes would show as well.
TEST(FixedFilters, SameResultsOnBothSidesOfTheOnePassThreshold) {
    ozktest::Rng rng(42);
    for (const FilterCase& fc : cases()) {
        const std::string n = fc.name;
        // The names must match the table exactly. An entry renamed there would be skipped here and
        // the test would still pass.
        if (n != "ScharrHoriz16s" && n != "Cross16s" && n != "HorizSecond32f") continue;
        checkCase(fc, 33, 1, 1023, 1024, rng);
        checkCase(fc, 33, 1, 1024, 1024, rng);
    }
}

TEST(FixedFilters, ScalingTiesAndSaturation) {
    // Scharr 8u8s, divisor 32: rows (0, 0, v) give 16 v at the middle row: 80 -> 2.5 -> 2, 112 -> 3.5 -> 4.
    std::vector<uint8_t> src(3 * 8, 0);
    int32_t size = 0;
    ASSERT_EQ(ozkResultNoError, ozkiFilterScharrHorizGetBufferSize_8u8s_C1R({8, 3}, &size));
    std::vector<uint8_t> buf(static_cast<std::size_t>(size));
    std::vector<int8_t> dst(24);
    // Replicated borders keep each row uniform, so the row taps 3, 10, 3 act as a factor of 16.
    // The middle output row is source row 2 minus source row 0, that is 16 v - 0.
    for (int v : {5, 7}) {
        for (int x = 0; x < 8; ++x) src[16 + x] = uint8_t(v);
        ASSERT_EQ(ozkResultNoError,
                  ozkiFilterScharrHorizBorder_8u8s_C1R(src.data(), 8, dst.data(), 8, {8, 3}, 1, 0, 32, buf.data()));
        for (int x = 0; x < 8; ++x) EXPECT_EQ(v == 5 ? 2 : 4, dst[8 + x]) << v << " at " << x;
    }
    // Sobel Vert 8u8s, divisor 1: a step from 0 to 255 saturates to -128.
    std::vector<uint8_t> step(3 * 6);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x) step[y * 6 + x] = x < 3 ? 0 : 255;
    ASSERT_EQ(ozkResultNoError, ozkiFilterSobelVertGetBufferSize_8u8s_C1R({6, 3}, 33, &size));
    // The buffer was sized for the Scharr export, so it is resized from the new query before the
    // Sobel call.
    buf.assign(std::size_t(size), 0);
    std::vector<int8_t> d(18);
    ASSERT_EQ(ozkResultNoError,
              ozkiFilterSobelVertBorder_8u8s_C1R(step.data(), 6, d.data(), 6, {6, 3}, 33, 1, 0, 1, buf.data()));
    // Row 1, column 2 has 0 on its left and 255 on its right. Left minus right with the column
    // weights 1, 2, 1 gives -255 x 4 = -1020, far below the 8s range.
    EXPECT_EQ(-128, d[6 + 2]);
    ASSERT_EQ(ozkResultNoError,
              ozkiFilterSobelVertBorder_8u8s_C1R(step.data(), 6, d.data(), 6, {6, 3}, 33, 1, 0, 8, buf.data()));
    EXPECT_EQ(-128, d[6 + 2]);  // -127.5 ties to even
}

// Laplacian weights add up to 0 and low-pass weights to 1. A uniform image must therefore give 0
// or itself as long as the border repeats image pixels, and a constant border shows just where the
// kernel hangs over the edge.
TEST(FixedFilters, UniformImagesAndConstantBorders) {
    const int w = 12, h = 7;
    for (int mask : {33, 55}) {
        int32_t size = 0;
        ASSERT_EQ(ozkResultNoError, ozkiFilterLaplacianGetBufferSize_32f_C1R({w, h}, mask, &size));
        std::vector<uint8_t> buf(static_cast<std::size_t>(size));
        // The destination starts at -1, so a pixel the filter skipped can't pass for a computed 0.
        std::vector<float> src(w * h, 10.0f), dst(w * h, -1.0f);
        for (int border : {1, 2, 3, 4}) {
            ASSERT_EQ(ozkResultNoError, ozkiFilterLaplacianBorder_32f_C1R(src.data(), w * 4, dst.data(), w * 4, {w, h},
                                                                          mask, border, 0.0f, buf.data()));
            for (float v : dst) ASSERT_EQ(0.0f, v) << border;
        }
        if (mask == 33) {
            ASSERT_EQ(ozkResultNoError, ozkiFilterLaplacianBorder_32f_C1R(src.data(), w * 4, dst.data(), w * 4, {w, h},
                                                                          33, 0, 0.0f, buf.data()));
            // The corner has one diagonal neighbour inside, 2 x 10 - 8 x 10 = -60. Column 5 of the
            // top row has two, 40 - 80 = -40, and in row 1 four diagonals balance the centre.
            EXPECT_EQ(-60.0f, dst[0]);
            EXPECT_EQ(-40.0f, dst[5]);
            EXPECT_EQ(0.0f, dst[w + 5]);
        }
        ASSERT_EQ(ozkResultNoError, ozkiFilterLowpassGetBufferSize_8u_C1R({w, h}, mask, &size));
        buf.assign(std::size_t(size), 0);
        // 255 shows whether the scaling falls short, as truncating 254.99 would give 254, and 1
        // does the same at the low end. 90 is a multiple of 9, so the constant-border results
        // below are whole numbers.
        for (int value : {255, 1, 90}) {
            std::vector<uint8_t> s8(w * h, uint8_t(value)), d8(w * h);
            ASSERT_EQ(ozkResultNoError, ozkiFilterLowpassBorder_8u_C1R(s8.data(), w, d8.data(), w, {w, h}, mask, 1, 0,
                                                                       buf.data()));
            for (uint8_t v : d8) ASSERT_EQ(value, v);
            if (value == 90 && mask == 33) {
                ASSERT_EQ(ozkResultNoError, ozkiFilterLowpassBorder_8u_C1R(s8.data(), w, d8.data(), w, {w, h}, 33, 0, 0,
                                                                           buf.data()));
                // With zeros outside, 4 of the 9 pixels count at the corner, 4 x 90 / 9 = 40, and
                // 6 at the top edge, 6 x 90 / 9 = 60.
                EXPECT_EQ(40, d8[0]);
                EXPECT_EQ(60, d8[5]);
            }
        }
    }
    // ScharrHoriz 32f, constant 2.0 on an image of 1.0: first and last rows -16 and 16.
    int32_t size = 0;
    ASSERT_EQ(ozkResultNoError, ozkiFilterScharrHorizGetBufferSize_32f_C1R({w, h}, &size));
    std::vector<uint8_t> buf(static_cast<std::size_t>(size));
    std::vector<float> ones(w * h, 1.0f), out(w * h);
    ASSERT_EQ(ozkResultNoError,
              ozkiFilterScharrHorizBorder_32f_C1R(ones.data(), w * 4, out.data(), w * 4, {w, h}, 0, 2.0f, buf.data()));
    // The top row is 16 x 1 from below minus 16 x 2 from above. Column 5 lies away from both
    // sides, so the constant enters through the outside rows alone.
    EXPECT_EQ(-16.0f, out[5]);
    EXPECT_EQ(16.0f, out[(h - 1) * w + 5]);
    EXPECT_EQ(0.0f, out[3 * w + 5]);
}

TEST(FixedFilters, CheckOrderAndInPlace) {
    std::vector<uint8_t> buf(100000);
    std::vector<float> img(64 * 8, 1.0f);
    float* p = img.data();
    // Entries with two mistakes fix the order: null buffer before zero width, zero width before
    // border 5, border 5 and a zero divisor before mask 34. For 10 floats a step of 39 is too
    // short, and 42 is no multiple of 4. The error entries use a destination other than p, except
    // the first, which has no buffer. Among the last five, rule 3, differing steps of 256 and 128,
    // and the 5x5 Laplacian are each refused in place.
    const std::vector<std::pair<OzkResult, OzkResult>> rows = {
        {ozkResultNullPointer, ozkiFilterSobelCrossBorder_32f_C1R(p, 256, p, 256, {0, 8}, 33, 1, 0, nullptr)},
        {ozkResultBadSize, ozkiFilterSobelCrossBorder_32f_C1R(p, 256, p + 1, 256, {0, 8}, 33, 5, 0, buf.data())},
        {ozkResultBadStep, ozkiFilterSobelCrossBorder_32f_C1R(p, 39, p + 1, 256, {10, 8}, 33, 1, 0, buf.data())},
        {ozkResultStepNotMultiple, ozkiFilterSobelCrossBorder_32f_C1R(p, 42, p + 1, 256, {10, 8}, 33, 1, 0, buf.data())},
        {ozkResultBadArgument, ozkiFilterSobelCrossBorder_32f_C1R(p, 256, p + 1, 256, {10, 8}, 34, 5, 0, buf.data())},
        {ozkResultBadMaskSize, ozkiFilterSobelCrossBorder_32f_C1R(p, 256, p + 1, 256, {10, 8}, 34, 1, 0, buf.data())},
        {ozkResultBadArgument,
         ozkiFilterSobelCrossBorder_8u8s_C1R(reinterpret_cast<uint8_t*>(p), 64, reinterpret_cast<int8_t*>(p + 200), 64,
                                             {10, 8}, 34, 1, 0, 0, buf.data())},
        {ozkResultBadMaskSize,
         ozkiFilterSobelCrossBorder_8u8s_C1R(reinterpret_cast<uint8_t*>(p), 64, reinterpret_cast<int8_t*>(p + 200), 64,
                                             {10, 8}, 34, 1, 0, 1, buf.data())},
        // In place: sound for constant, replicate and rows below from memory; refused otherwise.
        {ozkResultNoError, ozkiFilterLowpassBorder_32f_C1R(p, 256, p, 256, {10, 4}, 33, 1, 0, buf.data())},
        {ozkResultNoError, ozkiFilterLowpassBorder_32f_C1R(p, 256, p, 256, {10, 4}, 33, 0, 0, buf.data())},
        {ozkResultInPlaceNotSupported, ozkiFilterLowpassBorder_32f_C1R(p, 256, p, 256, {10, 4}, 33, 3, 0, buf.data())},
        {ozkResultInPlaceNotSupported, ozkiFilterLowpassBorder_32f_C1R(p, 256, p, 128, {10, 4}, 33, 1, 0, buf.data())},
        {ozkResultInPlaceNotSupported, ozkiFilterLaplacianBorder_32f_C1R(p, 256, p, 256, {10, 4}, 55, 1, 0, buf.data())},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].first, rows[i].second) << "row " << i;
}

TEST(FixedFilters, InPlaceEqualsOutOfPlace) {
    ozktest::Rng rng(43);
    const int w = 40, h = 37;
    std::vector<float> src(w * h);
    for (auto& v : src) v = float(rng.uniformInt(0, 255));
    for (int mask : {33, 55}) {
        // 0x21 is the replicate rule with the rows below read from memory. The ROI stops two rows
        // short of the image, which covers the reach of the 5x5 mask.
        for (int border : {0, 1, 0x21}) {
            int32_t size = 0;
            ASSERT_EQ(ozkResultNoError, ozkiFilterLowpassGetBufferSize_32f_C1R({w, h - 2}, mask, &size));
            std::vector<uint8_t> buf(static_cast<std::size_t>(size));
            std::vector<float> a = src, out(w * h);
            // Rows below from memory: filter the first h - 2 rows, the last two rows are memory.
            ASSERT_EQ(ozkResultNoError, ozkiFilterLowpassBorder_32f_C1R(a.data(), w * 4, out.data(), w * 4, {w, h - 2},
                                                                        mask, border, 3.0f, buf.data()));
            // Has to follow the separate run, which reads a while it still holds the source; this
            // call overwrites it.
            ASSERT_EQ(ozkResultNoError, ozkiFilterLowpassBorder_32f_C1R(a.data(), w * 4, a.data(), w * 4, {w, h - 2},
                                                                        mask, border, 3.0f, buf.data()));
            // Stops before the last two rows, which are input to the filter and have no
            // counterpart in out.
            for (int i = 0; i < w * (h - 2); ++i) ASSERT_EQ(out[i], a[i]) << mask << "/" << border << " at " << i;
        }
    }
}

#ifdef OZK_HAVE_PEER
// The OpenCV calls use scale 1 and offset 0, so the 16s results have to agree exactly, borders
// included.
TEST(FixedFilters, AgreeWithThePeer) {
    ozktest::Rng rng(44);
    const int w = 321, h = 243;
    cv::Mat src(h, w, CV_8U);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) src.at<uint8_t>(y, x) = uint8_t(rng.uniformInt(0, 255));
    cv::Mat srcF;
    src.convertTo(srcF, CV_32F);
    struct Map {
        int ours, peer;
    };
    // Pairs each border rule with the OpenCV mode that extends the image in the same way: rule 3
    // mirrors without repeating the edge pixel, rule 4 repeats it.
    const Map borders[] = {{1, cv::BORDER_REPLICATE}, {3, cv::BORDER_REFLECT_101}, {4, cv::BORDER_REFLECT}};
    for (const Map& b : borders) {
        int32_t size = 0;
        ASSERT_EQ(ozkResultNoError, ozkiFilterLaplacianGetBufferSize_32f_C1R({w, h}, 55, &size));
        // Shared by the filter calls of this pass, so the 5x5 Laplacian size plus 4096 bytes has
        // to cover them all.
        std::vector<uint8_t> buf(std::size_t(size) + 4096);
        cv::Mat ours(h, w, CV_16S), peer;
        ASSERT_EQ(ozkResultNoError, ozkiFilterScharrHorizBorder_8u16s_C1R(src.data, int(src.step), ours.ptr<int16_t>(),
                                                                          int(ours.step), {w, h}, b.ours, 0, buf.data()));
        // Orders 0 in x and 1 in y match the Horiz export, which smooths along the row and takes
        // the row below minus the row above.
        cv::Scharr(src, peer, CV_16S, 0, 1, 1, 0, b.peer);
        // The infinity norm is the largest absolute difference, so 0 means that each pixel agrees.
        EXPECT_EQ(0, cv::norm(ours, peer, cv::NORM_INF)) << "Scharr " << b.ours;
        ASSERT_EQ(ozkResultNoError, ozkiFilterScharrVertBorder_8u16s_C1R(src.data, int(src.step), ours.ptr<int16_t>(),
                                                                         int(ours.step), {w, h}, b.ours, 0, buf.data()));
        cv::Scharr(src, peer, CV_16S, 1, 0, 1, 0, b.peer);
        EXPECT_EQ(0, cv::norm(ours, peer, cv::NORM_INF)) << "ScharrVert " << b.ours;
        for (int mask : {33, 55}) {
            const int k = mask == 33 ? 3 : 5;
            // OpenCV's first x derivative is right minus left, which is the sign of the NegVert
            // export.
            ASSERT_EQ(ozkResultNoError, ozkiFilterSobelNegVertBorder_8u16s_C1R(src.data, int(src.step),
                                                                              ours.ptr<int16_t>(), int(ours.step),
                                                                              {w, h}, mask, b.ours, 0, buf.data()));
            cv::Sobel(src, peer, CV_16S, 1, 0, k, 1, 0, b.peer);
            EXPECT_EQ(0, cv::norm(ours, peer, cv::NORM_INF)) << "Sobel dx " << k << " " << b.ours;
            ASSERT_EQ(ozkResultNoError, ozkiFilterSobelHorizSecondBorder_8u16s_C1R(src.data, int(src.step),
                                                                                  ours.ptr<int16_t>(), int(ours.step),
                                                                                  {w, h}, mask, b.ours, 0, buf.data()));
            cv::Sobel(src, peer, CV_16S, 0, 2, k, 1, 0, b.peer);
            EXPECT_EQ(0, cv::norm(ours, peer, cv::NORM_INF)) << "Sobel dyy " << k << " " << b.ours;
            ASSERT_EQ(ozkResultNoError, ozkiFilterLaplacianBorder_8u16s_C1R(src.data, int(src.step), ours.ptr<int16_t>(),
                                                                           int(ours.step), {w, h}, mask, b.ours, 0,
                                                                           buf.data()));
            // At aperture 3 OpenCV uses the kernel with 2 at the corners and -8 in the centre, the
            // same one as laplace3.
            cv::Laplacian(src, peer, CV_16S, k, 1, 0, b.peer);
            EXPECT_EQ(0, cv::norm(ours, peer, cv::NORM_INF)) << "Laplacian " << k << " " << b.ours;
            cv::Mat lp(h, w, CV_32F), peerF;
            ASSERT_EQ(ozkResultNoError, ozkiFilterLowpassBorder_32f_C1R(srcF.ptr<float>(), int(srcF.step), lp.ptr<float>(),
                                                                       int(lp.step), {w, h}, mask, b.ours, 0,
                                                                       buf.data()));
            cv::blur(srcF, peerF, cv::Size(k, k), cv::Point(-1, -1), b.peer);
            // Float averages may round differently in the two libraries, so this check allows a
            // small difference where the 16s ones allow none.
            EXPECT_LT(cv::norm(lp, peerF, cv::NORM_INF), 1e-3) << "blur " << k << " " << b.ours;
        }
    }
}
#endif

}  // namespace

namespace {

// A constant border with an infinite value makes rows of value x sum of the row taps: 16 x inf for
// the Scharr smoothing row, 0 x inf = NaN for the Scharr difference row.
TEST(FixedFilters, NonFiniteConstantBorderRows) {
    // With reach 1 and w = 12, column 5 never touches a side border, so the infinity gets there
    // through the outside rows alone.
    const int w = 12, h = 6;
    std::vector<float> src(w * h, 1.0f), dst(w * h);
    int32_t size = 0;
    ASSERT_EQ(ozkResultNoError, ozkiFilterScharrHorizGetBufferSize_32f_C1R({w, h}, &size));
    std::vector<uint8_t> buf(static_cast<std::size_t>(size));
    const float inf = std::numeric_limits<float>::infinity();
    ASSERT_EQ(ozkResultNoError,
              ozkiFilterScharrHorizBorder_32f_C1R(src.data(), w * 4, dst.data(), w * 4, {w, h}, 0, inf, buf.data()));
    EXPECT_EQ(-inf, dst[5]);                // row 1 (16) minus the row above (16 x inf)
    EXPECT_EQ(inf, dst[(h - 1) * w + 5]);   // the row below minus row h-2
    ASSERT_EQ(ozkResultNoError, ozkiFilterScharrVertGetBufferSize_32f_C1R({w, h}, &size));
    buf.assign(static_cast<std::size_t>(size), 0);
    ASSERT_EQ(ozkResultNoError,
              ozkiFilterScharrVertBorder_32f_C1R(src.data(), w * 4, dst.data(), w * 4, {w, h}, 0, inf, buf.data()));
    // NaN times the column tap 3 stays NaN after the finite rows are added. A shortcut that took a
    // tap sum of 0 for a row of zeros would give 0 here.
    EXPECT_TRUE(std::isnan(dst[5]));
    EXPECT_TRUE(std::isnan(dst[(h - 1) * w + 5]));
    // The window of row 2 holds no outside row, so the result must stay finite: 1 - 1 = 0.
    EXPECT_EQ(0.0f, dst[2 * w + 5]);
}

}  // namespace
