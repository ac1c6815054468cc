// Norms against the peer, the selecting 32f kernels that no export calls, and rows that do not
// start on an element boundary.
#include "statistics/norm_model.h"

namespace {

using namespace normmodel;

// ---- Peer ---------------------------------------------------------------------------------------

#ifdef OZK_HAVE_PEER
template <class T>
int cvDepth() {
    // Any type other than the three integer ones ends as CV_32F, so a new element type needs its
    // own branch here.
    if constexpr (std::is_same_v<T, uint8_t>)
        return CV_8U;
    else if constexpr (std::is_same_v<T, int8_t>)
        return CV_8S;
    else if constexpr (std::is_same_v<T, uint16_t>)
        return CV_16U;
    else
        return CV_32F;
}

template <class T>
void crossCheck(uint32_t seed) {
    Rng rng(seed);
    // 643 is 80 · 8 + 3, so every row runs through the vector blocks and also leaves single pixels
    // at its end.
    const int width = 643, height = 479;
    for (const Member& mb : membersOf<T>()) {
        Planes<T> p = randomPlanes<T>(rng, width, height, mb.channels);
        // Without this, a reference whose selected pixels are all zero would return
        // ozkResultDivisionByZero and stop at the ASSERT below. Masked-out zeros are replaced too,
        // which changes no result.
        if (mb.measure == Measure::Rel)  // keep the reference away from zero
            for (T& v : p.b)
                if (v == T(0)) v = T(1);
        // The matrices wrap the vectors' memory without copying, so p must outlive them and must
        // not be resized. Rows are packed: a.step is 643 · 3 · 2 = 3858 bytes for three-channel
        // 16u.
        cv::Mat a(height, width, CV_MAKETYPE(cvDepth<T>(), mb.channels), p.a.data());
        cv::Mat b(height, width, a.type(), p.b.data());
        cv::Mat m(height, width, CV_8U, p.m.data());
        const int type = mb.kind == Kind::Inf  ? cv::NORM_INF
                         : mb.kind == Kind::L1 ? cv::NORM_L1
                                               : cv::NORM_L2;
        for (int coi = 1; coi <= mb.channels; ++coi) {
            // These copies share pixels with a and b. extractChannel needs a one-channel output,
            // so it allocates new storage for ca and cb and leaves the interleaved images intact
            // for the export.
            cv::Mat ca = a, cb = b;
            if (mb.channels == 3) {
                cv::extractChannel(a, ca, coi - 1);
                cv::extractChannel(b, cb, coi - 1);
            }
            double peer = 0;
            if (mb.measure == Measure::One)
                peer = cv::norm(ca, type, m);
            else if (mb.measure == Measure::Diff)
                peer = cv::norm(ca, cb, type, m);
            else
                peer = cv::norm(ca, cb, type | cv::NORM_RELATIVE, m);
            double out = 0;
            // The export reads the interleaved image and picks the channel itself, while the peer
            // got the extracted plane.
            ASSERT_EQ(ozkResultNoError, mb.call(a.data, int(a.step), b.data, int(b.step), m.data, int(m.step),
                                                OzkRoiSize{width, height}, coi, &out))
                << mb.name;
            // The peer adds a small epsilon to relative denominators and sums floats in its own way.
            const double tol =
                (std::is_same_v<T, float> || sizeof(T) == 2 || mb.measure == Measure::Rel) ? 1e-6 : 0.0;
            // A tolerance of 0 demands equality for the 8-bit One and Diff norms. Their sums are
            // whole numbers of at most 643 · 479 · 255², about 2.0e10, which a double holds
            // exactly.
            EXPECT_NEAR(peer, out, tol * std::fabs(peer)) << mb.name << " coi " << coi;
        }
    }
}

TEST(NormPeer, AgreesWithPeerWithMaskAndExtractedChannel) {
    crossCheck<uint8_t>(31);
    crossCheck<int8_t>(32);
    crossCheck<uint16_t>(33);
    crossCheck<float>(34);
}
#endif

// The 32f kernels that no export calls: selection by the mask, float results.
TEST(NormKernels32f, SelectingKernelsMatchTheirModel) {
    Rng rng(41);
    for (int width : {1, 3, 4, 7, 8, 13, 33}) {
        for (int channels : {1, 3}) {
            const Planes<float> p = randomPlanes<float>(rng, width, 3, channels);
            // Steps are in bytes: 4 per float and no padding. The mask has one byte per pixel, so
            // its step is the width, which is why width appears twice in the calls below.
            const int step = width * channels * 4;
            for (int c = 0; c < channels; ++c) {
                SCOPED_TRACE(std::to_string(width) + " channels " + std::to_string(channels) + " c " +
                             std::to_string(c));
                float mx = 0, mxd = 0;
                double l1 = 0, l2 = 0;
                for (int y = 0; y < p.height; ++y) {
                    // Each row is summed in single precision and then added to a double total. The
                    // totals are narrowed to float before the comparison because the kernels
                    // return floats.
                    float r1 = 0, r2 = 0;
                    for (int x = 0; x < width; ++x) {
                        // Unselected pixels are skipped, not multiplied by 0 as in floatModel, so
                        // a NaN under a clear mask byte would not reach these sums.
                        if (!p.M(x, y)) continue;
                        const float v = p.A(x, y, c);
                        mx = std::max(mx, std::fabs(v));
                        mxd = std::max(mxd, std::fabs(v - p.B(x, y, c)));
                        r1 += std::fabs(v);
                        r2 += v * v;
                    }
                    l1 += r1;
                    l2 += r2;
                }
                // No norm is negative, so -1 left in place shows that the first kernel wrote
                // nothing.
                float got = -1;
                if (channels == 1) {
                    ozk::normL1Kernel_32f_C1M(p.a.data(), p.m.data(), &got, step, width, p.height, width);
                    EXPECT_EQ(float(l1), got);
                    ozk::normL2Kernel_32f_C1M(p.a.data(), p.m.data(), &got, step, width, p.height, width);
                    EXPECT_EQ(float(l2), got);
                    ozk::normDiffInfKernel_32f_C1M(p.a.data(), p.b.data(), p.m.data(), &got, step, step,
                                                   width, p.height, width);
                    EXPECT_EQ(mxd, got);
                } else {
                    // The three-channel kernels take each step right after its pointer and the
                    // result last, unlike the one-channel calls above.
                    ozk::normInfKernel_32f_C3CM(p.a.data(), step, p.m.data(), width, width, p.height, c,
                                                &got);
                    EXPECT_EQ(mx, got);
                    ozk::normL1Kernel_32f_C3CM(p.a.data(), step, p.m.data(), width, width, p.height, c, &got);
                    EXPECT_EQ(float(l1), got);
                    ozk::normL2Kernel_32f_C3CM(p.a.data(), step, p.m.data(), width, width, p.height, c, &got);
                    EXPECT_EQ(float(l2), got);
                    // Table entry p keeps channel c of the pixels whose bit in p is clear, sign cleared.
                    alignas(16) uint32_t table[16][16] = {};
                    // Four pixels of three channels fill elements 0 to 11, and 12 to 15 stay zero.
                    // With c = 1 and pattern 2, pixel 1 is dropped: element 4 is zero and elements
                    // 1, 7 and 10 hold 0x7FFFFFFF, which keeps all bits but the sign and so yields
                    // the absolute value.
                    for (int pattern = 0; pattern < 16; ++pattern)
                        for (int e = 0; e < 12; ++e)
                            table[pattern][e] = (e % 3 == c && !(pattern >> (e / 3) & 1)) ? 0x7FFFFFFFu : 0u;
                    // The table depends on c, so it is rebuilt for each channel and must agree
                    // with the channel passed last.
                    ozk::normDiffInfKernel_32f_C3CM(p.a.data(), p.b.data(), p.m.data(), &got,
                                                    reinterpret_cast<const uint8_t*>(table), step, step,
                                                    width, p.height, width, c);
                    EXPECT_EQ(mxd, got);
                }
            }
        }
    }
}


// 16-bit and 32f rows need whole-element steps but not an aligned start: a first pixel one byte
// past an element boundary gives the same results.
template <class T>
void checkUnalignedRows(uint32_t seed) {
    Rng rng(seed);
    for (const Member& mb : membersOf<T>()) {
        for (int width : {5, 29}) {
            const Planes<T> p = randomPlanes<T>(rng, width, 3, mb.channels);
            // Three spare elements separate the rows, and a step of whole elements keeps every row
            // off by the same byte. Five three-channel floats give (15 + 3) · 4 = 72, so rows
            // start at bytes 1, 73 and 145.
            const int step = (width * mb.channels + 3) * int(sizeof(T));
            // The extra byte makes room for the shift. b takes its size from a, so a must be
            // declared first.
            std::vector<uint8_t> a(std::size_t(step) * p.height + 1), b(a.size());
            for (int y = 0; y < p.height; ++y) {
                const std::size_t n = std::size_t(width) * mb.channels;
                // The target is not aligned for T, so the row is copied as bytes instead of being
                // assigned through a T pointer.
                std::memcpy(&a[1 + std::size_t(y) * step], &p.a[n * y], n * sizeof(T));
                std::memcpy(&b[1 + std::size_t(y) * step], &p.b[n * y], n * sizeof(T));
            }
            for (int coi = 1; coi <= mb.channels; ++coi) {
                SCOPED_TRACE(mb.name + " width " + std::to_string(width) + " coi " + std::to_string(coi));
                double out = -7;
                const OzkResult st = mb.call(&a[1], step, &b[1], step, p.m.data(), width,
                                             OzkRoiSize{width, p.height}, coi, &out);
                expectOutcome(model(p, mb.measure, mb.kind, coi - 1), Outcome{st, out}, exactFor<T>(mb));
            }
        }
    }
}

// Byte types are left out because every address is an element boundary for them.
TEST(Norm, RowsNeedNotStartOnAnElementBoundary) {
    checkUnalignedRows<uint16_t>(51);
    checkUnalignedRows<float>(52);
}

}  // namespace
