// Means and standard deviations: argument checks, exact integer results on every layout, the
// float kernel choice and its precision scopes, the second pass, and long single-precision runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "mean_reference.h"
#include "statistics/mean_stddev.h"

namespace {

using namespace ozktest;

// Compares the combined mean and standard-deviation exports, and the float kernels beneath them,
// with sums recomputed here. Most tests fill an image and a byte mask, build reference moments
// from them, and make the call through Api<T>::stdDev, which picks the masked or unmasked export
// for one or three channels. Integers and small-integer floats are compared exactly, floats of
// mixed size within a tolerance. Two tests also call the kernels directly, so a kernel stays
// covered whichever one an export selects. Outputs mostly start at kUnset, so a result that was
// never written shows up as -7.25.
constexpr double kUnset = -7.25;

// Rows that break two arguments at once fix which check must report first; rows that break one fix
// the code it returns. A null source with zero width, for example, must give the null pointer code
// and not the size code.
TEST(MeanStdDev, ChecksInOrderForEveryExport) {
    std::vector<CheckCase> cases;
    // One buffer serves as both source and mask. Static storage zero-fills it, so the masked calls
    // that pass the checks select no pixel and must still succeed. The largest image here, 4x2
    // with three float channels, needs 96 bytes.
    alignas(16) static uint8_t buf[4096];
    const uint8_t* m = buf;
    forEachType([&]<class T>() {
        for (int ch : {1, 3})
            for (bool masked : {false, true}) {
                const std::string name =
                    std::string(typeName<T>()) + (ch == 1 ? " C1" : " C3C") + (masked ? "MR: " : "R: ");
                const T* s = reinterpret_cast<const T*>(buf);
                const int e = int(sizeof(T));
                // Bytes in a tight row of four pixels, from 4 for one 8-bit channel to 48 for
                // three floats. It is the smallest step accepted at width 4, so k - 1 is one short
                // and k + 1 or k + 2 is long enough but may break the multiple rule.
                const int k = 4 * e * ch;
                // Both lambdas copy what they use, because the stored calls run after this loop
                // iteration's locals are gone. The add helper can capture by reference since it is
                // used only within the iteration.
                auto call = [=](const T* src, int ss, const uint8_t* msk, int ms, int w, int h, int coi) {
                    return [=]() {
                        // Both results are preset so that a rejected call can be shown to have
                        // written neither of them.
                        double mean = kUnset, dev = kUnset;
                        const OzkResult r =
                            Api<T>::stdDev(src, ss, msk, ms, masked, w, h, ch, coi, &mean, &dev);
                        if (r != ozkResultNoError) {
                            EXPECT_EQ(kUnset, mean);
                            EXPECT_EQ(kUnset, dev);
                        }
                        return r;
                    };
                };
                auto add = [&](const char* what, std::function<OzkResult()> f, OzkResult want) {
                    cases.push_back({name + what, f, want});
                };
                // Channel 2 is passed for one-channel images as well; Api drops the argument
                // there.
                add("valid", call(s, k, m, 4, 4, 2, 2), ozkResultNoError);
                add(
                    "null results are ignored",
                    [=] { return Api<T>::stdDev(s, k, m, 4, masked, 4, 2, ch, 2, nullptr, nullptr); },
                    ozkResultNoError);
                add("null source", call(nullptr, k, m, 4, 4, 2, 2), ozkResultNullPointer);
                add("null source with zero width", call(nullptr, k, m, 4, 0, 2, 2), ozkResultNullPointer);
                // Api hands the mask and its step only to the masked exports, so a bad mask is an
                // error for those and irrelevant to the others. The same split explains the mask
                // step rows below.
                add("null mask", call(s, k, nullptr, 4, 4, 2, 2),
                    masked ? ozkResultNullPointer : ozkResultNoError);
                // Both steps are zero too, and the size code is still the one expected.
                add("zero width", call(s, 0, m, 0, 0, 2, 2), ozkResultBadSize);
                add("zero height", call(s, k, m, 4, 4, 0, 2), ozkResultBadSize);
                add("source step one short", call(s, k - 1, m, 4, 4, 2, 2), ozkResultBadStep);
                add("mask step one short", call(s, k, m, 3, 4, 2, 2),
                    masked ? ozkResultBadStep : ozkResultNoError);
                // With three channels this puts the step check ahead of the channel check. With
                // one channel the 0 is never passed on, and the row repeats the plain short step.
                add("step short before bad coi", call(s, k - 1, m, 4, 4, 2, 0), ozkResultBadStep);
                if (e == 2) {
                    add("odd step", call(s, k + 1, m, 4, 4, 2, 2), ozkResultStepNotMultiple);
                    // For 16-bit sources the multiple rule on the source step comes before the
                    // mask step check. Float sources use the opposite order, as the rows for
                    // 4-byte elements show, so the two cannot share one expectation.
                    add("odd step before short mask step", call(s, k + 1, m, 3, 4, 2, 2),
                        ozkResultStepNotMultiple);
                }
                if (e == 4) {
                    add("step not a multiple of 4", call(s, k + 2, m, 4, 4, 2, 2), ozkResultStepNotMultiple);
                    add("short mask step before step multiple", call(s, k + 2, m, 3, 4, 2, 2),
                        masked ? ozkResultBadStep : ozkResultStepNotMultiple);
                }
                if (e == 1) add("odd steps are fine", call(s, k + 1, m, 5, 4, 2, 2), ozkResultNoError);
                if (ch == 3) {
                    add("coi 1", call(s, k, m, 4, 4, 2, 1), ozkResultNoError);
                    add("coi 3", call(s, k, m, 4, 4, 2, 3), ozkResultNoError);
                    add("coi 0", call(s, k, m, 4, 4, 2, 0), ozkResultBadChannelOfInterest);
                    add("coi 4", call(s, k, m, 4, 4, 2, 4), ozkResultBadChannelOfInterest);
                    // A range check that first computes coi - 1 would overflow on this value, so
                    // it is listed apart from the ordinary out-of-range channels 0 and 4.
                    add("coi INT32_MIN", call(s, k, m, 4, 4, 2, INT32_MIN), ozkResultBadChannelOfInterest);
                }
            }
    });
    // Until here the table only holds the calls; building it runs none of them.
    expectChecks(cases);
}

// Integer layouts are exact; float images hold small integers here, so every single-precision
// partial sum is exact too and the results match the double-precision reference bit for bit.
// Row lengths cover the vector blocks and their rests, offsets move the ROI inside its plane, and
// unpadded ROIs end against a no-access page.
TEST(MeanStdDev, EveryLayoutMatchesReference) {
    Rng rng(3);
    forEachType([&]<class T>() {
        for (int ch : {1, 3})
            for (bool masked : {false, true})
                for (int w : {1, 3, 4, 7, 8, 9, 15, 16, 17, 31, 33, 47, 50, 97})
                    for (int pad : {0, 2}) {
                        // Narrow images get more rows to make up for their few pixels. Both
                        // heights are odd, so a kernel that takes rows in pairs is left with a
                        // single last row.
                        const int h = w < 8 ? 9 : 3;
                        GuardedImage<T> img(w, h, ch, pad * ch, pad > 0 ? 1 : 0, 4 * pad);
                        GuardedImage<uint8_t> mask(w, h, 1, pad, 0, pad);
                        if constexpr (std::is_floating_point_v<T>)
                            img.fillAll([&](int, int, int) { return T(rng.uniformInt(-100, 100)); });
                        else
                            fillRandom(img, rng);
                        // The mask bytes include 2 and 128 as well as 1 and 255, so a kernel that
                        // looks at a single bit or compares with 255 would miss selected pixels.
                        fillMask(mask, rng);
                        for (int coi = 1; coi <= ch; ++coi) {
                            SCOPED_TRACE(::testing::Message()
                                         << typeName<T>() << " ch " << ch << " masked " << masked << " w "
                                         << w << " pad " << pad << " coi " << coi);
                            // The reference counts channels from 0 and the exports count from 1. A
                            // null mask makes the reference take all pixels, matching the unmasked
                            // exports, which never see the mask.
                            const RefMoments r = refMoments(img, masked ? &mask : nullptr, coi - 1);
                            double mean = kUnset, dev = kUnset;
                            ASSERT_EQ(ozkResultNoError,
                                      Api<T>::stdDev(img.roi(), img.step(), mask.roi(), mask.step(), masked,
                                                     w, h, ch, coi, &mean, &dev));
                            EXPECT_EQ(refMean(r), mean);
                            EXPECT_EQ(refDev(r), dev);
                            // One result alone.
                            double only = kUnset;
                            // Leaving out one result must not change the other. The deviation
                            // depends on the mean, so the mean has to be worked out even when the
                            // caller does not ask for it.
                            ASSERT_EQ(ozkResultNoError,
                                      Api<T>::stdDev(img.roi(), img.step(), mask.roi(), mask.step(), masked,
                                                     w, h, ch, coi, nullptr, &only));
                            EXPECT_EQ(dev, only);
                            ASSERT_EQ(ozkResultNoError,
                                      Api<T>::stdDev(img.roi(), img.step(), mask.roi(), mask.step(), masked,
                                                     w, h, ch, coi, &only, nullptr));
                            EXPECT_EQ(mean, only);
                        }
                    }
    });
}

TEST(MeanStdDev, EmptySelectionConstantsAndSinglePixels) {
    forEachType([&]<class T>() {
        for (int ch : {1, 3}) {
            SCOPED_TRACE(::testing::Message() << typeName<T>() << " ch " << ch);
            GuardedImage<T> img(21, 3, ch);
            // Nonzero pixels under an all-zero mask: any pixel that slipped into the sums would
            // move the mean away from zero.
            img.fillRoi([](int x, int, int) { return T(x + 1); });
            GuardedImage<uint8_t> mask(21, 3);
            mask.fillRoi([](int, int, int) { return uint8_t(0); });
            double mean = kUnset, dev = kUnset;
            ASSERT_EQ(ozkResultNoError, Api<T>::stdDev(img.roi(), img.step(), mask.roi(), mask.step(), true,
                                                       21, 3, ch, ch, &mean, &dev));
            // Comparing bits also rejects -0.0, which an ordinary floating-point comparison treats
            // as equal to 0.0. An empty selection must not divide by its zero count either, since
            // that would give NaN.
            EXPECT_EQ(0u, bitsOf(mean));
            EXPECT_EQ(0u, bitsOf(dev));
            // Constant images: 100 for the integers, 1.0 for floats (whose second pass runs).
            img.fillRoi([](int, int, int) { return T(std::is_floating_point_v<T> ? 1 : 100); });
            for (bool masked : {false, true}) {
                // Columns get 0, 1, 2 in turn, so 14 of 21 are selected in each row, 42 pixels in
                // all. For integers the sums are 4200 and 420000; the averages are 100 and 10000,
                // and 10000 - 100 * 100 leaves exactly zero.
                mask.fillRoi([](int x, int, int) { return uint8_t(x % 3); });
                ASSERT_EQ(ozkResultNoError, Api<T>::stdDev(img.roi(), img.step(), mask.roi(), mask.step(),
                                                           masked, 21, 3, ch, 1, &mean, &dev));
                EXPECT_EQ(std::is_floating_point_v<T> ? 1.0 : 100.0, mean);
                EXPECT_EQ(0.0, dev);
            }
        }
    });
    // The most negative value has the largest square, 16384, which no longer fits in 8 bits. The
    // results start at 0 and 1, different from the expected -128 and 0, so both must really be
    // written.
    int8_t px = -128;
    double mean = 0, dev = 1;
    ASSERT_EQ(ozkResultNoError, ozkiMean_StdDev_8s_C1R(&px, 1, {1, 1}, &mean, &dev));
    EXPECT_EQ(-128.0, mean);
    EXPECT_EQ(0.0, dev);
}

// The 8-bit exports change from kernels to 64-bit sums at a pixel count (and the masked 8u
// one-channel export always sums itself); both sides are exact.
TEST(MeanStdDev, PixelCountLimits) {
    Rng rng(9);
    // Allocates the taller image once and checks it with the last row left out and then included,
    // which puts the two calls on either side of the pixel limit. The mask does not affect w * h,
    // so a masked call is placed by its full size.
    auto run = [&]<class T>(int w, int hBig, int ch, bool masked) {
        GuardedImage<T> img(w, hBig, ch);
        GuardedImage<uint8_t> mask(w, hBig);
        fillRandom(img, rng);
        fillMask(mask, rng, 0.1);
        for (int h : {hBig - 1, hBig}) {
            SCOPED_TRACE(::testing::Message()
                         << typeName<T>() << " " << w << "x" << h << " ch " << ch << " masked " << masked);
            // Summed here because refMoments covers the full image height, while the first pass of
            // this loop uses one row fewer.
            RefMoments r;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (!masked || mask.at(x, y)) {
                        // Widened before squaring: 65535 * 65535 = 4294836225 does not fit in a
                        // 32-bit int. The totals stay far below 2^53, so their later conversion to
                        // double is exact.
                        const long long v = img.at(x, y, ch - 1);
                        r.si += v;
                        r.qi += (unsigned long long)(v * v);
                        ++r.n;
                    }
            double mean = kUnset, dev = kUnset;
            ASSERT_EQ(ozkResultNoError, Api<T>::stdDev(img.roi(), img.step(), mask.roi(), mask.step(), masked,
                                                       w, h, ch, ch, &mean, &dev));
            EXPECT_EQ(refMean(r), mean);
            EXPECT_EQ(refDev(r), dev);
        }
    };
    for (bool masked : {false, true}) {
        run.template operator()<uint8_t>(2048, 4096, 1, masked);  // 0x800000
        run.template operator()<int8_t>(4096, 4096, 1, masked);   // 0x1000000
    }
    run.template operator()<uint8_t>(2048, 4096, 3, false);
    run.template operator()<int8_t>(4096, 4096, 3, true);
    // Long rows cross the integer lane folds.
    run.template operator()<uint16_t>(70001, 2, 1, false);
    // The long row lengths are odd, so a block with an even number of pixels leaves a rest to be
    // added after the folds.
    run.template operator()<uint16_t>(70001, 2, 3, true);
    run.template operator()<uint8_t>(140001, 2, 3, true);

    // All-255 pixels give the largest sums an 8-bit image can reach at this size. With 4096 rows
    // the values add up to 8388608 * 255 = 2139095040, just under 2^31, and the squares to
    // 545469235200, far beyond 32 bits.
    GuardedImage<uint8_t> full(2048, 4096);
    full.fillRoi([](int, int, int) { return uint8_t(255); });
    for (int h : {4095, 4096}) {
        double mean = kUnset, dev = kUnset;
        ASSERT_EQ(ozkResultNoError, ozkiMean_StdDev_8u_C1R(full.roi(), full.step(), {2048, h}, &mean, &dev));
        EXPECT_EQ(255.0, mean);
        EXPECT_EQ(0.0, dev);
    }
}

// One float plane of width x height (plus an optional start offset in bytes and extra step) whose
// channel c holds `big` at pixel (0, 0) and 1.0 at pixel (0, oneRow), zeros elsewhere, the other
// channels 1e30. A single-precision sum that holds both gives 2^24; a double sum 2^24 + 1.
struct ScopeProbe {
    // Owns the pixels. base points into this vector, so it is valid only while the vector lives
    // and is not reallocated.
    std::vector<uint8_t> bytes;
    float* base;
    int step;
    int ch;
    ScopeProbe(int w, int h, int channels, int c, int oneRow, int offset = 0, int extraStep = 0)
        : ch(channels) {
        step = w * ch * 4 + extraStep;
        // The 64 spare bytes take up the alignment lead of at most 32 bytes plus the small start
        // offset.
        bytes.assign(std::size_t(step) * h + 64, 0);
        // Moves to the next 32-byte boundary and then adds the offset, so the offset alone decides
        // the alignment of the first row. An address 16 past a boundary skips 16 bytes; one
        // already on a boundary skips a full 32.
        const std::size_t start = (32 - (reinterpret_cast<uintptr_t>(bytes.data()) & 31)) + offset;
        base = reinterpret_cast<float*>(bytes.data() + start);
        // The whole plane is written before the two marked pixels, which would otherwise be
        // overwritten. The 1e30 in the other channels swamps the sum if a kernel reads the wrong
        // channel.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int k = 0; k < ch; ++k) put(x, y, k, k == c ? 0.0f : 1e30f);
        put(0, 0, c, 16777216.0f);
        put(0, oneRow, c, 1.0f);
    }
    // Copies bytes instead of storing through a float pointer, because an offset of 2 leaves the
    // pixels off their natural alignment.
    void put(int x, int y, int k, float v) {
        std::memcpy(reinterpret_cast<uint8_t*>(base) + std::size_t(y) * step + (std::size_t(x) * ch + k) * 4,
                    &v, 4);
    }
};

// Returns the mean of one probe plane, from which the caller can tell whether the two marked
// pixels met in one single-precision sum. coi counts from 1 and is ignored for one channel.
// Passing null for the deviation asks for the mean alone.
double probeMean(int w, int h, int ch, int oneRow, int offset = 0, int extraStep = 0, int coi = 2) {
    const int c = ch == 1 ? 0 : coi - 1;
    ScopeProbe p(w, h, ch, c, oneRow, offset, extraStep);
    double mean = kUnset;
    const OzkResult r = ch == 1 ? ozkiMean_StdDev_32f_C1R(p.base, p.step, {w, h}, &mean, nullptr)
                                : ozkiMean_StdDev_32f_C3CR(p.base, p.step, {w, h}, coi, &mean, nullptr);
    EXPECT_EQ(ozkResultNoError, r);
    return mean;
}

TEST(MeanStdDev, FloatKernelChoiceShowsInPrecisionScope) {
    // 2^24 + 1 has no single-precision form and rounds back to 2^24, so the 1.0 vanishes if it is
    // added to the large value in a float. When the two sit in separate partial sums joined in
    // double, it survives.
    const double one = 16777216.0, both = 16777217.0;
    struct Case {
        const char* what;
        int w, h, ch, oneRow, offset, extraStep;
        // Expected numerator of the mean: one if both marked pixels share a single-precision sum,
        // both if they do not.
        double sum;
    };
    // oneRow picks the scope under test. Row 1 shares a pair with row 0 but not a row, which
    // separates the aligned kernel from the general one; row 2 lies in the next pair, so losing
    // the 1.0 there means a wider sum. The two step cases both give 4004 bytes, 4 past a multiple
    // of 16, and stay below 100000 pixels so that the count cannot be the cause.
    const Case cases[] = {
        // One channel: at most 5000 pixels or narrower than 4 is one single-precision sum.
        {"C1 5000 pixels", 100, 50, 1, 2, 0, 0, one},
        {"C1 5001 pixels", 1667, 3, 1, 2, 0, 0, both},
        {"C1 width 3", 3, 2000, 1, 1500, 0, 0, one},
        {"C1 width 4", 4, 1500, 1, 1499, 0, 0, both},
        // The general kernel sums a pair of rows in single precision, the aligned one a row.
        {"C1 99000 pixels, aligned", 1000, 99, 1, 1, 0, 0, both},
        {"C1 100000 pixels", 1000, 100, 1, 1, 0, 0, one},
        {"C1 address 4 past a boundary", 1000, 99, 1, 1, 4, 0, both},
        {"C1 address not a multiple of 4", 1000, 99, 1, 1, 2, 0, one},
        {"C1 step not a multiple of 16", 1001, 99, 1, 1, 0, 0, one},
        {"C1 step 4 past a multiple of 16", 1000, 99, 1, 1, 0, 4, one},
        {"C1 general, the one in the next pair", 1000, 100, 1, 2, 0, 0, both},
        // Three channels: fewer than 5000 pixels is one sum; otherwise pairs of rows, aligned
        // or not.
        {"C3 4999 pixels", 1, 4999, 3, 4000, 0, 0, one},
        {"C3 5000 pixels", 100, 50, 3, 2, 0, 0, both},
        {"C3 5000 pixels, same pair", 100, 50, 3, 1, 0, 0, one},
        {"C3 unaligned", 100, 50, 3, 2, 4, 0, both},
    };
    // The division is done in double, which keeps the two outcomes apart: over 5000 pixels they
    // are 3355.4432 and 3355.4434. Three-channel cases run once per channel.
    for (const Case& c : cases)
        for (int coi = 1; coi <= (c.ch == 3 ? 3 : 1); ++coi)
            EXPECT_EQ(c.sum / (double(c.w) * c.h),
                      probeMean(c.w, c.h, c.ch, c.oneRow, c.offset, c.extraStep, coi))
                << c.what << " coi " << coi;
}

// Every float kernel straight against exact sums: small integers make each single-precision
// partial sum exact, whatever its scope. Rows start at every 4-byte offset within 16 bytes
// (16-byte aligned rows where a kernel needs them), with widths around the vector blocks; the
// plane ends against a no-access page when no alignment padding is needed.
TEST(MeanStdDev, FloatKernelsMatchExactSums) {
    using namespace ozk;
    // What a kernel demands of its rows: Any takes any 4-byte offset and step, AlignedStep a step
    // that is a multiple of 16, and Aligned16 a 16-byte aligned start as well.
    enum Need { Any, AlignedStep, Aligned16 };
    struct K {
        const char* name;
        int ch;
        Need need;
        // masked means the kernel reads the mask and, in the first pass, reports a count. dev
        // marks a second-pass kernel, which returns one sum of squared deviations in the first
        // output.
        bool masked, dev;
        std::function<void(const float*, int, const uint8_t*, int, int, int, int, float, double*, double*,
                           int64_t*)>
            run;
    };
    // The adapters give the kernels one signature and drop what each does not take. Units differ
    // underneath: three-channel kernels get the row length as 3 * w floats, and the masked ones
    // get the channel as 4 * c where the unmasked ones get c.
    const K kernels[] = {
        {"small C1", 1, Any, false, false,
         [](const float* s, int st, const uint8_t*, int, int w, int h, int, float, double* S, double* Q,
            int64_t*) { meanStdDevSmallKernel_32f_C1(s, st, w, h, S, Q); }},
        {"general C1", 1, Any, false, false,
         [](const float* s, int st, const uint8_t*, int, int w, int h, int, float, double* S, double* Q,
            int64_t*) { meanStdDevKernel_32f_C1(s, st, w, h, S, Q); }},
        {"aligned C1", 1, AlignedStep, false, false,
         [](const float* s, int st, const uint8_t*, int, int w, int h, int, float, double* S, double* Q,
            int64_t*) { meanStdDevAlignedKernel_32f_C1(s, st, w, h, S, Q); }},
        {"small C3C", 3, Any, false, false,
         [](const float* s, int st, const uint8_t*, int, int w, int h, int c, float, double* S, double* Q,
            int64_t*) { meanStdDevSmallKernel_32f_C3C(s, st, 3 * w, h, c, S, Q); }},
        {"general C3C", 3, Any, false, false,
         [](const float* s, int st, const uint8_t*, int, int w, int h, int c, float, double* S, double* Q,
            int64_t*) { meanStdDevKernel_32f_C3C(s, st, 3 * w, h, c, S, Q); }},
        {"aligned C3C", 3, Aligned16, false, false,
         [](const float* s, int st, const uint8_t*, int, int w, int h, int c, float, double* S, double* Q,
            int64_t*) { meanStdDevAlignedKernel_32f_C3C(s, st, 3 * w, h, c, S, Q); }},
        {"masked C1", 1, Any, true, false,
         [](const float* s, int st, const uint8_t* m, int ms, int w, int h, int, float, double* S, double* Q,
            int64_t* n) { meanStdDevKernel_32f_C1M(s, st, m, ms, w, h, S, Q, n); }},
        {"masked C3C", 3, Any, true, false,
         [](const float* s, int st, const uint8_t* m, int ms, int w, int h, int c, float, double* S,
            double* Q, int64_t* n) { meanStdDevKernel_32f_C3CM(s, st, m, ms, 3 * w, h, 4 * c, S, Q, n); }},
        {"second pass C1", 1, Any, false, true,
         [](const float* s, int st, const uint8_t*, int, int w, int h, int, float m, double* D, double*,
            int64_t*) { sqDevSumKernel_32f_C1(s, st, w, h, &m, D); }},
        {"second pass C3C", 3, Any, false, true,
         [](const float* s, int st, const uint8_t*, int, int w, int h, int c, float m, double* D, double*,
            int64_t*) { sqDevSumKernel_32f_C3C(s, st, 3 * w, h, c, &m, D); }},
        {"second pass C1M", 1, Any, true, true,
         [](const float* s, int st, const uint8_t* mk, int ms, int w, int h, int, float m, double* D, double*,
            int64_t*) { sqDevSumKernel_32f_C1M(s, st, mk, ms, w, h, &m, D); }},
        {"second pass C3CM", 3, Any, true, true,
         [](const float* s, int st, const uint8_t* mk, int ms, int w, int h, int c, float m, double* D,
            double*, int64_t*) { sqDevSumKernel_32f_C3CM(s, st, mk, ms, 3 * w, h, 4 * c, &m, D); }},
    };
    Rng rng(31);
    for (const K& k : kernels)
        for (int w : {1, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 33})
            for (int h : {1, 2, 5})
                for (int offset : {0, 4, 8, 12}) {
                    if (k.need == Aligned16 && offset != 0) continue;
                    const int rowBytes = 4 * k.ch * w;
                    // Kernels without a step rule get 0, 4 or 8 bytes of padding, the others a row
                    // rounded up to 16 bytes plus 16 more for odd widths. With one channel and w =
                    // 5 a row has 20 bytes, giving steps of 28 and 48.
                    const int step =
                        k.need == Any ? rowBytes + 4 * (w % 3) : (rowBytes + 15) / 16 * 16 + 16 * (w % 2);
                    // The plane's start lies at `offset` past a 16-byte boundary: the buffer ends at a page,
                    // so the bytes after the last row make up the difference.
                    const std::size_t used = std::size_t(h - 1) * step + rowBytes;
                    // With one channel, w = 5, h = 2 and offset 4, used is 28 + 20 = 48, so tail
                    // is 12 and the buffer 60 bytes. Ending on a page boundary, it starts 4 past a
                    // multiple of 16. The outer remainder turns a tail of 16 into 0.
                    const std::size_t tail = (16 - (used + offset) % 16) % 16;
                    GuardedBuffer buf(used + tail);
                    float* src = buf.as<float>();
                    // Confirms the tail arithmetic, without which the loop could test the same
                    // alignment four times unnoticed.
                    ASSERT_EQ(std::size_t(offset), reinterpret_cast<uintptr_t>(src) % 16);
                    std::vector<uint8_t> mask(std::size_t(w) * h);
                    // Selected pixels carry 128, whose lowest bit is clear, so the kernels must
                    // test for nonzero.
                    for (auto& b : mask) b = uint8_t(rng.uniformInt(0, 2) == 0 ? 0 : 128);
                    for (int c = 0; c < k.ch; ++c) {
                        SCOPED_TRACE(::testing::Message() << k.name << " w " << w << " h " << h << " offset "
                                                          << offset << " channel " << c);
                        double S = 0, Q = 0, D = 0;
                        long long n = 0;
                        // An integer mean keeps the squared deviations whole. The largest is 103 *
                        // 103 = 10609, and 165 pixels of it reach 1750485, still below 2^24.
                        const float m = 3.0f;
                        for (int y = 0; y < h; ++y)
                            for (int x = 0; x < w; ++x)
                                for (int e = 0; e < k.ch; ++e) {
                                    // The plane is refilled for each channel, with 1e30 in the
                                    // channels not under test. Its square overflows single
                                    // precision to infinity, so a leak cannot go unseen.
                                    const float v = e == c ? float(rng.uniformInt(-100, 100)) : 1e30f;
                                    std::memcpy(
                                        buf.data() + std::size_t(y) * step + (std::size_t(x) * k.ch + e) * 4,
                                        &v, 4);
                                    if (e != c) continue;
                                    const bool sel = !k.masked || mask[std::size_t(y) * w + x] != 0;
                                    if (sel) {
                                        S += v;
                                        Q += double(v) * v;
                                        ++n;
                                    }
                                    D += sel ? (double(v) - m) * (double(v) - m) : 0.0;
                                }
                        double gs = -1, gq = -1;
                        int64_t gn = -1;
                        // The mask has no row padding, so its step is the width.
                        k.run(src, step, mask.data(), w, w, h, c, m, &gs, &gq, &gn);
                        if (k.dev) {
                            EXPECT_EQ(D, gs);
                        } else {
                            EXPECT_EQ(S, gs);
                            EXPECT_EQ(Q, gq);
                            // Kernels without a mask have no count output, and gn is still -1
                            // after them.
                            if (k.masked) {
                                EXPECT_EQ(n, gn);
                            }
                        }
                    }
                }
}

// A row of width 4 starting 4 bytes past a 16-byte boundary: three single pixels, no block, one
// more pixel; each pixel counts once.
TEST(MeanStdDev, AlignedRowsWithoutABlock) {
    // Enough pixels and just enough width to get past the small-image kernel, with a step of 16
    // that the aligned kernel accepts.
    const int w = 4, h = 1300;  // 5200 pixels
    GuardedBuffer buf(std::size_t(16) * h + 16, Guard::After);
    const std::size_t lead = (16 - (reinterpret_cast<uintptr_t>(buf.data()) & 15)) & 15;
    // The last row ends at lead + 20804 and the buffer holds 20816 bytes, so the layout fits for a
    // lead of up to 12.
    ASSERT_LE(lead + 4 + std::size_t(16) * (h - 1) + 16, buf.size() + 0);
    float* src = reinterpret_cast<float*>(buf.data() + lead + 4);
    double want = 0.0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The values are all positive, so a skipped or repeated pixel changes the total.
            const float v = float(1 + x + 10 * (y % 7));
            std::memcpy(reinterpret_cast<uint8_t*>(src) + std::size_t(y) * 16 + 4 * x, &v, 4);
            want += v;
        }
    double mean = kUnset;
    ASSERT_EQ(ozkResultNoError, ozkiMean_StdDev_32f_C1R(src, 16, {w, h}, &mean, nullptr));
    EXPECT_EQ(want / (w * h), mean);
    double s = 0, q = 0;
    // Called directly as well, so the aligned kernel is checked whatever the export chose.
    ozk::meanStdDevAlignedKernel_32f_C1(src, 16, w, h, &s, &q);
    EXPECT_EQ(want, s);
}

// The second pass runs when the first-pass variance is below a twentieth of the squared mean:
// 4095 and 4097 have squares that single precision rounds, so the first pass sees no variance at
// all and only the second pass finds the deviation 1. With 0 and 4097 the variance is large and
// the first pass (one rounded square) stands.
TEST(MeanStdDev, FloatSecondPass) {
    for (int ch : {1, 3})
        for (bool masked : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "ch " << ch << " masked " << masked);
            GuardedImage<float> img(3, 2, ch);
            GuardedImage<uint8_t> mask(3, 2);
            // Selected pixels (0,0) = a and (1,0) = b; the others are masked out (or equal to
            // the mean when not masked).
            auto set = [&](float a, float b, float rest) {
                // The channel is ignored, so all channels hold the same picture and testing the
                // last one is enough here.
                img.fillRoi([&](int x, int y, int) {
                    return y == 0 && x == 0 ? a : y == 0 && x == 1 ? b : rest;
                });
                mask.fillRoi([](int x, int y, int) { return uint8_t(y == 0 && x < 2 ? 1 : 0); });
            };
            double mean = kUnset, dev = kUnset;
            // A failing ASSERT returns from this lambda only, and the expectations after run() are
            // still evaluated.
            auto run = [&] {
                ASSERT_EQ(ozkResultNoError, Api<float>::stdDev(img.roi(), img.step(), mask.roi(), mask.step(),
                                                               masked, 3, 2, ch, ch, &mean, &dev));
            };
            if (masked) {
                set(4095.0f, 4097.0f, 1e6f);
                run();
                // In single precision the two squares add up to 33554432. Half of that is exactly
                // 4096 * 4096, so the first-pass variance is zero and the deviation of 1 can only
                // come from the second pass. The masked-out 1e6 would ruin both results if it were
                // counted.
                EXPECT_EQ(4096.0, mean);
                EXPECT_EQ(1.0, dev);
                set(0.0f, 4097.0f, -1e6f);
                run();
                const double q = double(4097.0f * 4097.0f);  // 16785408, one less than exact
                EXPECT_EQ(2048.5, mean);
                // The variance is about 4196352, far above a twentieth of the squared mean, about
                // 209818, so the rounded square must show in the result. A second pass would give
                // exactly 2048.5 instead.
                EXPECT_EQ(std::sqrt(std::fabs(q / 2 - 2048.5 * 2048.5)), dev);
            } else {
                set(4095.0f, 4097.0f, 4096.0f);  // six pixels, variance 1/3
                run();
                EXPECT_EQ(4096.0, mean);
                // The four pixels equal to the mean add nothing, leaving 1 + 1 over six pixels.
                // Near 4096 * 4096 = 2^24 neighbouring floats are 2 apart or 1 just below, too
                // coarse for a variance of 1/3.
                EXPECT_EQ(std::sqrt(2.0 / 6.0), dev);
            }
        }
}

// Long runs of ones: a single-precision sum taken one value at a time would stop at 2^24.
TEST(MeanStdDev, LongSinglePrecisionRunsDoNotStall) {
    // More than 2^24 = 16777216. A sum stuck there would give a mean of 0.8388608 instead of 1.
    const int n = 20000000;
    {
        std::vector<float> ones(n, 1.0f);
        double mean = kUnset, dev = kUnset;
        // The same ones are read as a column one pixel wide, then as a single row, then as a row
        // under a full mask, since each shape can take a different summing path.
        ASSERT_EQ(ozkResultNoError, ozkiMean_StdDev_32f_C1R(ones.data(), 4, {1, n}, &mean, &dev));
        EXPECT_EQ(1.0, mean);
        EXPECT_EQ(0.0, dev);
        ASSERT_EQ(ozkResultNoError, ozkiMean_StdDev_32f_C1R(ones.data(), 4 * n, {n, 1}, &mean, &dev));
        EXPECT_EQ(1.0, mean);
        std::vector<uint8_t> sel(n, 1);
        ASSERT_EQ(ozkResultNoError,
                  ozkiMean_StdDev_32f_C1MR(ones.data(), 4 * n, sel.data(), n, {n, 1}, &mean, &dev));
        EXPECT_EQ(1.0, mean);
        EXPECT_EQ(0.0, dev);
    }
}

// Random floats of mixed magnitude against double-precision sums, every layout.
TEST(MeanStdDev, FloatAccuracyOnRandomData) {
    Rng rng(21);
    // The sizes fall on different sides of the kernel limits: one narrower than 4, one of 4270
    // pixels, and two above 100000.
    for (int ch : {1, 3})
        for (bool masked : {false, true})
            for (auto [w, h] : {std::pair{3, 3000}, {61, 70}, {257, 400}, {1000, 120}}) {
                GuardedImage<float> img(w, h, ch, ch, 1);
                GuardedImage<uint8_t> mask(w, h);
                fillRandom(img, rng, 100.0, 1000.0);
                fillMask(mask, rng);
                const RefMoments r = refMoments(img, masked ? &mask : nullptr, ch - 1);
                double mean = kUnset, dev = kUnset;
                ASSERT_EQ(ozkResultNoError, Api<float>::stdDev(img.roi(), img.step(), mask.roi(), mask.step(),
                                                               masked, w, h, ch, ch, &mean, &dev));
                EXPECT_NEAR(refMean(r), mean, 1e-3) << w << "x" << h << " ch " << ch << " masked " << masked;
                // The deviation comes from the difference of two large averages, so rounding
                // weighs more on it than on the mean, and its tolerance is five times wider.
                EXPECT_NEAR(refDev(r), dev, 5e-3) << w << "x" << h << " ch " << ch << " masked " << masked;
            }
}

#ifdef OZK_HAVE_PEER
TEST(MeanStdDev, AgreesWithPeerOnAFullSizeImage) {
    const PeerImages im(78, 200);
    const int w = im.w, h = im.h;
    const cv::Mat &m8 = im.m8, &f32 = im.f32, &mask = im.mask;
    cv::Scalar pm, ps;
    double mean = 0, dev = 0;
    for (bool masked : {false, true}) {
        if (masked)
            cv::meanStdDev(m8, pm, ps, mask);
        else
            cv::meanStdDev(m8, pm, ps);
        ASSERT_EQ(ozkResultNoError,
                  masked ? ozkiMean_StdDev_8u_C1MR(m8.ptr<uint8_t>(), int(m8.step), mask.ptr<uint8_t>(),
                                                   int(mask.step), {w, h}, &mean, &dev)
                         : ozkiMean_StdDev_8u_C1R(m8.ptr<uint8_t>(), int(m8.step), {w, h}, &mean, &dev));
        // The 8-bit sums are whole numbers, so both libraries must reach the same mean. The
        // deviation passes through further rounded steps and is compared to within a few units in
        // the last place.
        EXPECT_EQ(pm[0], mean);
        EXPECT_DOUBLE_EQ(ps[0], dev);
        if (masked)
            cv::meanStdDev(f32, pm, ps, mask);
        else
            cv::meanStdDev(f32, pm, ps);
        ASSERT_EQ(ozkResultNoError,
                  masked ? ozkiMean_StdDev_32f_C1MR(f32.ptr<float>(), int(f32.step), mask.ptr<uint8_t>(),
                                                    int(mask.step), {w, h}, &mean, &dev)
                         : ozkiMean_StdDev_32f_C1R(f32.ptr<float>(), int(f32.step), {w, h}, &mean, &dev));
        // Single-precision sums within rows (pairs of rows) of values below 100 in magnitude.
        EXPECT_NEAR(pm[0], mean, 1e-4);
        EXPECT_NEAR(ps[0], dev, 1e-4);
    }
}
#endif

}  // namespace
