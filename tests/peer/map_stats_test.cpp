// The "Statistics and accumulation" rows of docs/from-the-peer.md, each on the repository's
// photographs against the OpenCV call the row names: what the row calls exact is demanded equal,
// a stated tolerance is asserted.
#ifdef OZK_HAVE_PEER
#include <gtest/gtest.h>

#include <cmath>

#include <opencv2/imgproc.hpp>

#include "peer_images.h"

namespace {

using namespace ozkpeer;

// Compares accumulation, absolute difference, mean, deviation, norm and extreme functions with
// OpenCV on photographs. Each test builds its own Photos, stops if ok() is false, and passes one
// roi taken from a8 together with raw pointers and byte steps, so all pictures have to cover that
// size. Results go to buffers allocated beforehand or to a clone of the starting accumulator, and
// are then held equal or within a tolerance. The mask and the float pictures are derived from the
// two grey ones in the constructor.
struct Photos {
    cv::Mat a8, b8, mask, colour, a32, b32;
    // The members are filled in dependency order: mask and a32 need a8, b32 needs b8. An empty
    // picture skips its derived images, so a failed load is reported by ok() in the test body.
    Photos() {
        a8 = grayPhoto();
        b8 = secondGrayPhoto();
        colour = colourPhoto();
        // A mask with structure: the brighter half of the first picture.
        if (!a8.empty()) cv::compare(a8, cv::mean(a8)[0], mask, cv::CMP_GT);
        // Float versions with fractions, as an accumulator or a filtered image would hold.
        if (!a8.empty()) a8.convertTo(a32, CV_32F, 1.0 / 3.0, 0.125);
        // 0.7 v - 20 goes negative below v = 29 (v = 20 gives -6), so signed values can get into
        // the float tests.
        if (!b8.empty()) b8.convertTo(b32, CV_32F, 0.7, -20.0);
    }
    // Equal sizes of a8 and b8 matter because a single roi drives the reads from both.
    bool ok() const { return !a8.empty() && !b8.empty() && !colour.empty() && a8.size() == b8.size(); }
};

// accumulate, accumulateSquare and accumulateProduct (with and without a mask) into a 32f
// accumulator that already holds a photograph: exact for 8u sources.
TEST(MapStats, AccumulateExactOn8u) {
    const Photos p;
    ASSERT_TRUE(p.ok());
    const OzkRoiSize roi = roiOf(p.a8);
    // Each call makes a deep copy. Assigning p.b32 itself would share one buffer, and want and got
    // would then accumulate into the same pixels.
    auto start = [&] { return p.b32.clone(); };
    cv::Mat want, got;
    const int s8 = int(p.a8.step), sm = int(p.mask.step);

    want = start(); got = start();
    cv::accumulate(p.a8, want);
    ASSERT_EQ(ozkResultNoError, ozkiAdd_8u32f_C1IR(p.a8.data, s8, got.ptr<float>(), int(got.step), roi));
    EXPECT_EQ(0, maxDiff(want, got)) << "accumulate";

    want = start(); got = start();
    // Pixels where the mask is 0 keep their starting value, which the comparison covers as well
    // because it runs over the whole image.
    cv::accumulate(p.a8, want, p.mask);
    ASSERT_EQ(ozkResultNoError,
              ozkiAdd_8u32f_C1IMR(p.a8.data, s8, p.mask.data, sm, got.ptr<float>(), int(got.step), roi));
    EXPECT_EQ(0, maxDiff(want, got)) << "accumulate with mask";

    want = start(); got = start();
    // The largest square, 255 * 255 = 65025, is an exact float, so rounding can come in just at
    // the addition to the accumulator.
    cv::accumulateSquare(p.a8, want);
    ASSERT_EQ(ozkResultNoError, ozkiAddSquare_8u32f_C1IR(p.a8.data, s8, got.ptr<float>(), int(got.step), roi));
    EXPECT_EQ(0, maxDiff(want, got)) << "accumulateSquare";

    want = start(); got = start();
    cv::accumulateSquare(p.a8, want, p.mask);
    ASSERT_EQ(ozkResultNoError,
              ozkiAddSquare_8u32f_C1IMR(p.a8.data, s8, p.mask.data, sm, got.ptr<float>(), int(got.step), roi));
    EXPECT_EQ(0, maxDiff(want, got)) << "accumulateSquare with mask";

    want = start(); got = start();
    cv::accumulateProduct(p.a8, p.b8, want);
    ASSERT_EQ(ozkResultNoError, ozkiAddProduct_8u32f_C1IR(p.a8.data, s8, p.b8.data, int(p.b8.step),
                                                          got.ptr<float>(), int(got.step), roi));
    EXPECT_EQ(0, maxDiff(want, got)) << "accumulateProduct";

    want = start(); got = start();
    cv::accumulateProduct(p.a8, p.b8, want, p.mask);
    ASSERT_EQ(ozkResultNoError, ozkiAddProduct_8u32f_C1IMR(p.a8.data, s8, p.b8.data, int(p.b8.step), p.mask.data,
                                                           sm, got.ptr<float>(), int(got.step), roi));
    EXPECT_EQ(0, maxDiff(want, got)) << "accumulateProduct with mask";

    // 32f sources: the plain sum has only the masked form; a mask of non-zero bytes serves.
    const cv::Mat all(p.a8.size(), CV_8U, cv::Scalar(255));
    want = start(); got = start();
    cv::accumulate(p.a32, want);
    ASSERT_EQ(ozkResultNoError, ozkiAdd_32f_C1IMR(p.a32.ptr<float>(), int(p.a32.step), all.data, int(all.step),
                                                  got.ptr<float>(), int(got.step), roi));
    EXPECT_EQ(0, maxDiff(want, got)) << "accumulate 32f";
}

// accumulateWeighted: a + alpha (s - a) here, (1 - alpha) a + alpha s there; a running average
// over a sequence of frames agrees within 1e-4.
TEST(MapStats, AccumulateWeightedWithin1e4) {
    const Photos p;
    ASSERT_TRUE(p.ok());
    const OzkRoiSize roi = roiOf(p.a8);
    // One pair of accumulators lives through all eight frames, so rounding differences build up
    // and the final bound covers the whole sequence.
    cv::Mat want = p.b32.clone(), got = p.b32.clone();
    for (int frame = 0; frame < 8; ++frame) {
        // Even frames take b8, odd ones a8; frames 0 to 3 run unmasked and 4 to 7 masked, so the
        // masked updates start from an average already in progress.
        const cv::Mat& s = (frame & 1) ? p.a8 : p.b8;
        const bool masked = frame >= 4;
        if (masked) {
            cv::accumulateWeighted(s, want, 0.3, p.mask);
            ASSERT_EQ(ozkResultNoError, ozkiAddWeighted_8u32f_C1IMR(s.data, int(s.step), p.mask.data,
                                                                    int(p.mask.step), got.ptr<float>(),
                                                                    int(got.step), roi, 0.3f));
        } else {
            // With a = -6, s = 10 and alpha 0.3 both formulas give -1.2, yet they round at
            // different steps; 0.3f is also not the double 0.3, so equality is not asked for.
            cv::accumulateWeighted(s, want, 0.3);
            ASSERT_EQ(ozkResultNoError, ozkiAddWeighted_8u32f_C1IR(s.data, int(s.step), got.ptr<float>(),
                                                                   int(got.step), roi, 0.3f));
        }
    }
    const double d = maxDiff(want, got);
    EXPECT_LE(d, 1e-4);
    // Writes the measured difference into the test report, which shows how much of the tolerance
    // is used even when the test passes.
    RecordProperty("maxDifference", std::to_string(d));
}

// absdiff of two photographs (8u one and three channels, 16u, 32f) and with a constant: exact.
TEST(MapStats, AbsDiffExact) {
    const Photos p;
    ASSERT_TRUE(p.ok());
    const OzkRoiSize roi = roiOf(p.a8);
    // cv::absdiff allocates want with the type it needs each time, whereas got must already have
    // the right size and type, since the library sees just a pointer and a step.
    cv::Mat want, got(p.a8.size(), CV_8U);
    cv::absdiff(p.a8, p.b8, want);
    ASSERT_EQ(ozkResultNoError, ozkiAbsDiff_8u_C1R(p.a8.data, int(p.a8.step), p.b8.data, int(p.b8.step), got.data,
                                                   int(got.step), roi));
    EXPECT_EQ(0, maxDiff(want, got)) << "8u";

    const cv::Mat colourB = loadPhoto("motorcycle_right.png", cv::IMREAD_COLOR);
    ASSERT_EQ(p.colour.size(), colourB.size());
    cv::Mat got3(p.colour.size(), CV_8UC3);
    cv::absdiff(p.colour, colourB, want);
    ASSERT_EQ(ozkResultNoError, ozkiAbsDiff_8u_C3R(p.colour.data, int(p.colour.step), colourB.data,
                                                   int(colourB.step), got3.data, int(got3.step), roi));
    EXPECT_EQ(0, maxDiff(want, got3)) << "8u C3";

    cv::Mat a16, b16;
    p.a8.convertTo(a16, CV_16U, 257.0);
    // The scales spread bytes over 16 bits: a16 can reach 255 * 257 = 65535, b16 lies between 77
    // and 51077. A difference can be as large as 65535 - 77 = 65458, beyond what a signed 16-bit
    // intermediate could hold.
    p.b8.convertTo(b16, CV_16U, 200.0, 77.0);
    cv::Mat got16(p.a8.size(), CV_16U);
    cv::absdiff(a16, b16, want);
    ASSERT_EQ(ozkResultNoError, ozkiAbsDiff_16u_C1R(a16.ptr<uint16_t>(), int(a16.step), b16.ptr<uint16_t>(),
                                                    int(b16.step), got16.ptr<uint16_t>(), int(got16.step), roi));
    EXPECT_EQ(0, maxDiff(want, got16)) << "16u";

    cv::Mat got32(p.a8.size(), CV_32F);
    cv::absdiff(p.a32, p.b32, want);
    ASSERT_EQ(ozkResultNoError, ozkiAbsDiff_32f_C1R(p.a32.ptr<float>(), int(p.a32.step), p.b32.ptr<float>(),
                                                    int(p.b32.step), got32.ptr<float>(), int(got32.step), roi));
    EXPECT_EQ(0, maxDiff(want, got32)) << "32f";

    cv::absdiff(p.a8, cv::Scalar(97), want);
    ASSERT_EQ(ozkResultNoError, ozkiAbsDiffC_8u_C1R(p.a8.data, int(p.a8.step), got.data, int(got.step), roi, 97));
    EXPECT_EQ(0, maxDiff(want, got)) << "8u constant";
    // 40000 lies above 32767, so the constant too has to be taken as unsigned.
    cv::absdiff(a16, cv::Scalar(40000), want);
    ASSERT_EQ(ozkResultNoError, ozkiAbsDiffC_16u_C1R(a16.ptr<uint16_t>(), int(a16.step), got16.ptr<uint16_t>(),
                                                     int(got16.step), roi, 40000));
    EXPECT_EQ(0, maxDiff(want, got16)) << "16u constant";
    // 61.25 is exact in binary, so the double in the Scalar and the float argument are the same
    // number.
    cv::absdiff(p.b32, cv::Scalar(61.25), want);
    ASSERT_EQ(ozkResultNoError, ozkiAbsDiffC_32f_C1R(p.b32.ptr<float>(), int(p.b32.step), got32.ptr<float>(),
                                                     int(got32.step), roi, 61.25f));
    EXPECT_EQ(0, maxDiff(want, got32)) << "32f constant";
}

// mean with a mask: for 8u (one channel, and one channel of three through coi) the same double to
// its last bits (the sums are exact; OpenCV multiplies by the reciprocal of the count), for 32f
// within a relative 1e-5 (single-precision sums within rows); a mask of non-zero bytes gives the
// whole image's mean.
TEST(MapStats, MaskedMean8uToTheLastBits) {
    const Photos p;
    ASSERT_TRUE(p.ok());
    const OzkRoiSize roi = roiOf(p.a8);
    const cv::Mat all(p.a8.size(), CV_8U, cv::Scalar(1));
    // Runs with the structured mask and then with one that holds 1 everywhere; a mask byte of 1
    // has to count as much as 255.
    for (const cv::Mat* m : {&p.mask, &all}) {
        // -1 cannot be the mean of bytes, so a first call that leaves got untouched fails the
        // comparison.
        double got = -1;
        ASSERT_EQ(ozkResultNoError, ozkiMean_8u_C1MR(p.a8.data, int(p.a8.step), m->data, int(m->step), roi, &got));
        // EXPECT_DOUBLE_EQ allows four units in the last place, which leaves room for sum / n
        // against sum * (1 / n).
        EXPECT_DOUBLE_EQ(cv::mean(p.a8, *m)[0], got);
        for (int coi = 1; coi <= 3; ++coi) {
            ASSERT_EQ(ozkResultNoError, ozkiMean_8u_C3CMR(p.colour.data, int(p.colour.step), m->data, int(m->step),
                                                          roi, coi, &got));
            // coi counts channels from 1, the Scalar from 0: coi 3 is compared with element 2.
            EXPECT_DOUBLE_EQ(cv::mean(p.colour, *m)[coi - 1], got) << "coi " << coi;
        }
        ASSERT_EQ(ozkResultNoError,
                  ozkiMean_32f_C1MR(p.b32.ptr<float>(), int(p.b32.step), m->data, int(m->step), roi, &got));
        const double want32 = cv::mean(p.b32, *m)[0];
        // The tolerance grows with the mean, 6e-4 at a mean of 60, and needs a positive mean: a
        // negative one would make the bound negative.
        EXPECT_NEAR(want32, got, 1e-5 * want32);
    }
}

// meanStdDev: the population deviation; 8u the same doubles to their last bits (whole image, mask,
// one channel of three), 32f within 1e-4.
TEST(MapStats, MeanStdDev8uToTheLastBits) {
    const Photos p;
    ASSERT_TRUE(p.ok());
    const OzkRoiSize roi = roiOf(p.a8);
    cv::Scalar pm, ps;
    double m = -1, s = -1;
    cv::meanStdDev(p.a8, pm, ps);
    // The variance is divided by the count, not by count - 1: values 1 and 3 give mean 2 and
    // deviation 1.
    ASSERT_EQ(ozkResultNoError, ozkiMean_StdDev_8u_C1R(p.a8.data, int(p.a8.step), roi, &m, &s));
    EXPECT_DOUBLE_EQ(pm[0], m);
    EXPECT_DOUBLE_EQ(ps[0], s);
    cv::meanStdDev(p.a8, pm, ps, p.mask);
    ASSERT_EQ(ozkResultNoError,
              ozkiMean_StdDev_8u_C1MR(p.a8.data, int(p.a8.step), p.mask.data, int(p.mask.step), roi, &m, &s));
    EXPECT_DOUBLE_EQ(pm[0], m);
    EXPECT_DOUBLE_EQ(ps[0], s);
    cv::meanStdDev(p.colour, pm, ps);
    for (int coi = 1; coi <= 3; ++coi) {
        ASSERT_EQ(ozkResultNoError, ozkiMean_StdDev_8u_C3CR(p.colour.data, int(p.colour.step), roi, coi, &m, &s));
        EXPECT_DOUBLE_EQ(pm[coi - 1], m) << "coi " << coi;
        EXPECT_DOUBLE_EQ(ps[coi - 1], s) << "coi " << coi;
    }
    cv::meanStdDev(p.b32, pm, ps);
    ASSERT_EQ(ozkResultNoError, ozkiMean_StdDev_32f_C1R(p.b32.ptr<float>(), int(p.b32.step), roi, &m, &s));
    EXPECT_NEAR(pm[0], m, 1e-4);
    EXPECT_NEAR(ps[0], s, 1e-4);
    cv::meanStdDev(p.b32, pm, ps, p.mask);
    ASSERT_EQ(ozkResultNoError, ozkiMean_StdDev_32f_C1MR(p.b32.ptr<float>(), int(p.b32.step), p.mask.data,
                                                         int(p.mask.step), roi, &m, &s));
    EXPECT_NEAR(pm[0], m, 1e-4);
    EXPECT_NEAR(ps[0], s, 1e-4);
}

// norm, norm of a difference and NORM_RELATIVE with a mask, one channel of three like
// extractChannel first; exact for 8u, within 1e-6 relative for 32f. The relative norm has no
// epsilon: a zero reference gives the warning ozkResultDivisionByZero and an infinite result.
TEST(MapStats, NormsExactOn8u) {
    const Photos p;
    ASSERT_TRUE(p.ok());
    const OzkRoiSize roi = roiOf(p.a8);
    // The index t selects the same norm in types and in each function table below, so all of them
    // must keep the order Inf, L1, L2.
    const int types[3] = {cv::NORM_INF, cv::NORM_L1, cv::NORM_L2};
    using N1 = OzkResult (*)(const uint8_t*, int32_t, const uint8_t*, int32_t, OzkRoiSize, double*);
    using N2 = OzkResult (*)(const uint8_t*, int32_t, const uint8_t*, int32_t, const uint8_t*, int32_t, OzkRoiSize,
                             double*);
    using N1f = OzkResult (*)(const float*, int32_t, const uint8_t*, int32_t, OzkRoiSize, double*);
    using N2f = OzkResult (*)(const float*, int32_t, const float*, int32_t, const uint8_t*, int32_t, OzkRoiSize,
                              double*);
    using N1c = OzkResult (*)(const uint8_t*, int32_t, const uint8_t*, int32_t, OzkRoiSize, int32_t, double*);
    const N1 norm8[3] = {ozkiNorm_Inf_8u_C1MR, ozkiNorm_L1_8u_C1MR, ozkiNorm_L2_8u_C1MR};
    const N2 diff8[3] = {ozkiNormDiff_Inf_8u_C1MR, ozkiNormDiff_L1_8u_C1MR, ozkiNormDiff_L2_8u_C1MR};
    const N2 rel8[3] = {ozkiNormRel_Inf_8u_C1MR, ozkiNormRel_L1_8u_C1MR, ozkiNormRel_L2_8u_C1MR};
    const N1f norm32[3] = {ozkiNorm_Inf_32f_C1MR, ozkiNorm_L1_32f_C1MR, ozkiNorm_L2_32f_C1MR};
    const N2f diff32[3] = {ozkiNormDiff_Inf_32f_C1MR, ozkiNormDiff_L1_32f_C1MR, ozkiNormDiff_L2_32f_C1MR};
    const N2f rel32[3] = {ozkiNormRel_Inf_32f_C1MR, ozkiNormRel_L1_32f_C1MR, ozkiNormRel_L2_32f_C1MR};
    const N1c norm8c[3] = {ozkiNorm_Inf_8u_C3CMR, ozkiNorm_L1_8u_C3CMR, ozkiNorm_L2_8u_C3CMR};
    const uint8_t *a = p.a8.data, *b = p.b8.data, *m = p.mask.data;
    const int sa = int(p.a8.step), sb = int(p.b8.step), sm = int(p.mask.step);
    const float *fa = p.a32.ptr<float>(), *fb = p.b32.ptr<float>();
    const int sfa = int(p.a32.step), sfb = int(p.b32.step);
    for (int t = 0; t < 3; ++t) {
        SCOPED_TRACE(t);
        double got = -1;
        ASSERT_EQ(ozkResultNoError, norm8[t](a, sa, m, sm, roi, &got));
        EXPECT_EQ(cv::norm(p.a8, types[t], p.mask), got);
        ASSERT_EQ(ozkResultNoError, diff8[t](a, sa, b, sb, m, sm, roi, &got));
        EXPECT_EQ(cv::norm(p.a8, p.b8, types[t], p.mask), got);
        // The second picture is the reference: |a - b| / |b|, so a single pixel pair 10 and 8
        // gives 2 / 8 = 0.25. Swapping a and b would give 0.2.
        ASSERT_EQ(ozkResultNoError, rel8[t](a, sa, b, sb, m, sm, roi, &got));
        // The quotient is held to four units in the last place, while the plain norms above, built
        // from integer pixels, are held to exact equality.
        EXPECT_DOUBLE_EQ(cv::norm(p.a8, p.b8, types[t] | cv::NORM_RELATIVE, p.mask), got);
        for (int coi = 1; coi <= 3; ++coi) {
            cv::Mat ch;
            // cv::norm would take all three channels together, so the channel is pulled out first;
            // extractChannel counts from 0, coi from 1.
            cv::extractChannel(p.colour, ch, coi - 1);
            ASSERT_EQ(ozkResultNoError, norm8c[t](p.colour.data, int(p.colour.step), m, sm, roi, coi, &got));
            EXPECT_EQ(cv::norm(ch, types[t], p.mask), got) << "coi " << coi;
        }
        ASSERT_EQ(ozkResultNoError, norm32[t](fa, sfa, m, sm, roi, &got));
        const double n32 = cv::norm(p.a32, types[t], p.mask);
        EXPECT_NEAR(n32, got, 1e-6 * n32);
        ASSERT_EQ(ozkResultNoError, diff32[t](fa, sfa, fb, sfb, m, sm, roi, &got));
        const double d32 = cv::norm(p.a32, p.b32, types[t], p.mask);
        EXPECT_NEAR(d32, got, 1e-6 * d32);
        ASSERT_EQ(ozkResultNoError, rel32[t](fa, sfa, fb, sfb, m, sm, roi, &got));
        const double r32 = cv::norm(p.a32, p.b32, types[t] | cv::NORM_RELATIVE, p.mask);
        EXPECT_NEAR(r32, got, 1e-6 * r32);

        // A zero reference: OpenCV divides by DBL_EPSILON, here the division is by zero.
        const cv::Mat zero(p.a8.size(), CV_8U, cv::Scalar(0));
        // Masked pixels are brighter than the mean of a8 and therefore at least 1, so the
        // numerator is positive and the division gives infinity, not the NaN of 0 / 0.
        EXPECT_EQ(ozkResultDivisionByZero, rel8[t](a, sa, zero.data, int(zero.step), m, sm, roi, &got));
        EXPECT_GT(ozkResultDivisionByZero, 0) << "a warning, not an error";
        EXPECT_TRUE(std::isinf(got));
        // With DBL_EPSILON in the divisor even a numerator of 255 stays finite, around 1.1e18.
        EXPECT_TRUE(std::isfinite(cv::norm(p.a8, zero, types[t] | cv::NORM_RELATIVE, p.mask)));
    }
}

// minMaxLoc: the first extreme in raster order, with and without a mask, as float values.
TEST(MapStats, MinMaxLocFirstInRasterOrder) {
    const Photos p;
    ASSERT_TRUE(p.ok());
    const OzkRoiSize roi = roiOf(p.a8);
    for (bool masked : {false, true}) {
        SCOPED_TRACE(masked);
        for (const cv::Mat* img : {&p.a8, &p.b8}) {
            double mn, mx;
            cv::Point pmn, pmx;
            cv::minMaxLoc(*img, &mn, &mx, &pmn, &pmx, masked ? p.mask : cv::noArray());
            // Bytes are never negative and no pixel sits at -1, so these starting values show up
            // if a result is not written.
            float gmn = -1, gmx = -1;
            OzkPixelPos qmn{-1, -1}, qmx{-1, -1};
            if (masked)
                ASSERT_EQ(ozkResultNoError, ozkiMinMaxIndx_8u_C1MR(img->data, int(img->step), p.mask.data,
                                                                   int(p.mask.step), roi, &gmn, &gmx, &qmn, &qmx));
            else
                ASSERT_EQ(ozkResultNoError,
                          ozkiMinMaxIndx_8u_C1R(img->data, int(img->step), roi, &gmn, &gmx, &qmn, &qmx));
            EXPECT_EQ(float(mn), gmn);
            EXPECT_EQ(float(mx), gmx);
            // Ties are what this tests: with 5 0 0 in the top row and no other zero, the minimum
            // is at x = 1, y = 0. Another scan order or a <= comparison would report a different
            // pixel.
            EXPECT_EQ(pmn.x, qmn.x);
            EXPECT_EQ(pmn.y, qmn.y);
            EXPECT_EQ(pmx.x, qmx.x);
            EXPECT_EQ(pmx.y, qmx.y);
        }
        double mn, mx;
        cv::Point pmn, pmx;
        // b32 is an increasing function of b8, so equal bytes stay tied as floats and the raster
        // rule is tested here as well.
        cv::minMaxLoc(p.b32, &mn, &mx, &pmn, &pmx, masked ? p.mask : cv::noArray());
        float gmn = -1, gmx = -1;
        OzkPixelPos qmn{-1, -1}, qmx{-1, -1};
        if (masked)
            ASSERT_EQ(ozkResultNoError, ozkiMinMaxIndx_32f_C1MR(p.b32.ptr<float>(), int(p.b32.step), p.mask.data,
                                                                int(p.mask.step), roi, &gmn, &gmx, &qmn, &qmx));
        else
            ASSERT_EQ(ozkResultNoError,
                      ozkiMinMaxIndx_32f_C1R(p.b32.ptr<float>(), int(p.b32.step), roi, &gmn, &gmx, &qmn, &qmx));
        // OpenCV returns the float pixel widened to double, so the cast gives back the same value.
        EXPECT_EQ(float(mn), gmn);
        EXPECT_EQ(float(mx), gmx);
        EXPECT_EQ(pmn, cv::Point(qmn.x, qmn.y));
        EXPECT_EQ(pmx, cv::Point(qmx.x, qmx.y));
    }
}

}  // namespace
#endif
