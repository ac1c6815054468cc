// Camera undistortion maps: both models bit for bit against the scalar model with and without a
// buffer, identity at zero coefficients, the kernel choice (signed zeros, NaN), streaming stores,
// the buffer's extent, untouched row padding, the checks and the peer's maps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "motion/undistort_model.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/scalar.h"
#include "ozkcv.h"

#ifdef OZK_HAVE_PEER
#include <opencv2/calib3d.hpp>
#endif

using ozktest::bitsOf;
using ozktest::GuardedImage;

namespace {

struct Camera {
    float fx, fy, cx, cy, k1, k2, p1, p2;
};

// Maps of one call in padded planes (padElems shifts the rows off 16-byte alignment) against the
// model; the padding must stay as it was.
void expectMaps(int w, int h, const Camera& c, bool buffered, int padElems, int misalign = 0) {
    SCOPED_TRACE(::testing::Message() << "w " << w << " h " << h << " buffered " << buffered << " pad " << padElems);
    GuardedImage<float> xm(w, h, 1, padElems, 1, 4 * (padElems % 2)), ym(w, h, 1, padElems, 2, 8);
    xm.fillAll([](int, int, int) { return -7.0f; });
    ym.fillAll([](int, int, int) { return -9.0f; });
    std::vector<float> wantX(std::size_t(w) * h), wantY(std::size_t(w) * h);
    camtest::modelMaps(wantX.data(), 4 * w, wantY.data(), 4 * w, w, h, c.fx, c.fy, c.cx, c.cy, c.k1, c.k2, c.p1, c.p2);
    int32_t size = 0;
    ASSERT_EQ(ozkResultNoError, ozkiUndistortGetSize({w, h}, &size));
    std::vector<uint8_t> buffer(std::size_t(size) + 64, 0xC3);
    uint8_t* base = buffer.data() + (32 - reinterpret_cast<uintptr_t>(buffer.data()) % 32) % 32;
    uint8_t* pBuffer = buffered ? base + misalign : nullptr;
    ASSERT_EQ(ozkResultNoError,
              ozkiCreateMapCameraUndistort_32f_C1R(xm.roi(), xm.step(), ym.roi(), ym.step(), {w, h}, c.fx, c.fy, c.cx,
                                                   c.cy, c.k1, c.k2, c.p1, c.p2, pBuffer));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            ASSERT_EQ(bitsOf(wantX[std::size_t(y) * w + x]), bitsOf(xm.at(x, y))) << "x map " << x << "," << y;
            ASSERT_EQ(bitsOf(wantY[std::size_t(y) * w + x]), bitsOf(ym.at(x, y))) << "y map " << x << "," << y;
        }
    EXPECT_TRUE(xm.outsideUnchanged());
    EXPECT_TRUE(ym.outsideUnchanged());
    if (buffered) {
        const uint8_t* aligned = pBuffer + (32 - reinterpret_cast<uintptr_t>(pBuffer) % 32) % 32;
        const std::size_t used = 12 * ((std::size_t(w) + 3) / 4 * 4);
        for (const uint8_t* q = buffer.data(); q < aligned; ++q) ASSERT_EQ(0xC3, *q) << "byte before the boundary";
        for (const uint8_t* q = aligned + used; q < buffer.data() + buffer.size(); ++q)
            ASSERT_EQ(0xC3, *q) << "byte past the three arrays";
    }
}

TEST(CameraMap, BothModelsMatchModelWithAndWithoutBuffer) {
    int misalign = 0;
    for (int w : {1, 2, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 33})
        for (int h : {1, 3, 6}) {
            const Camera radial{0.9f * w + 1.7f, 0.8f * w + 2.2f, 0.5f * w - 0.4f, 0.5f * h + 0.3f, -0.27f, 0.08f, 0, 0};
            const Camera tangential{1.1f * w + 0.3f, 1.3f * h + 1.1f, 0.45f * w, 0.6f * h, 0.19f, -0.04f, 0.013f, -0.021f};
            for (const Camera& c : {radial, tangential})
                for (bool buffered : {false, true})
                    for (int pad : {0, 1, 4}) expectMaps(w, h, c, buffered, pad, misalign++ % 32);
        }
}

// The same arguments with and without a buffer give the same bits (checked through the model);
// zero coefficients are the identity exactly.
TEST(CameraMap, ZeroCoefficientsAreTheIdentity) {
    const int w = 13, h = 5;
    std::vector<uint8_t> buf(1024);
    for (uint8_t* b : {static_cast<uint8_t*>(nullptr), buf.data() + 5}) {
        std::vector<float> xm(w * h, -1.0f), ym(w * h, -1.0f);
        ASSERT_EQ(ozkResultNoError, ozkiCreateMapCameraUndistort_32f_C1R(xm.data(), 4 * w, ym.data(), 4 * w, {w, h},
                                                                         30.0f, 20.0f, 6.3f, 2.7f, 0, 0, 0, 0, b));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                ASSERT_EQ(float(x), xm[y * w + x]);
                ASSERT_EQ(float(y), ym[y * w + x]);
            }
    }
}

// p1 = -0 with p2 = 0 is the radial model; a NaN coefficient or focal length makes every element
// NaN; the radial and tangential forms differ in the last bits, so the choice is visible.
TEST(CameraMap, KernelChoice) {
    const int w = 21, h = 4;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Camera base{23.3f, 19.1f, 10.2f, 1.7f, -0.33f, 0.12f, 0, 0};
    for (float p1 : {-0.0f, 0.0f}) {
        Camera c = base;
        c.p1 = p1;
        c.p2 = -0.0f;
        expectMaps(w, h, c, false, 0);
        expectMaps(w, h, c, true, 0);
    }
    // The tangential form at p = 0 really does give other bits for this camera.
    std::vector<float> rx(w * h), ry(w * h), tx(w * h), ty(w * h);
    camtest::modelMaps(rx.data(), 4 * w, ry.data(), 4 * w, w, h, base.fx, base.fy, base.cx, base.cy, base.k1, base.k2, 0, 0);
    camtest::modelMaps(tx.data(), 4 * w, ty.data(), 4 * w, w, h, base.fx, base.fy, base.cx, base.cy, base.k1, base.k2,
                       1e-30f, 0);
    EXPECT_NE(rx, tx);
    for (int which : {0, 1, 2, 3}) {  // NaN p1, NaN p2, NaN fx, NaN fy
        Camera c = base;
        if (which == 0) c.p1 = nan;
        if (which == 1) c.p2 = nan;
        if (which == 2) c.fx = nan;
        if (which == 3) c.fy = nan;
        std::vector<float> xm(w * h, 0.0f), ym(w * h, 0.0f);
        ASSERT_EQ(ozkResultNoError, ozkiCreateMapCameraUndistort_32f_C1R(xm.data(), 4 * w, ym.data(), 4 * w, {w, h}, c.fx,
                                                                         c.fy, c.cx, c.cy, c.k1, c.k2, c.p1, c.p2, nullptr));
        for (int i = 0; i < w * h; ++i) {
            ASSERT_TRUE(std::isnan(xm[i])) << which << " " << i;
            ASSERT_TRUE(std::isnan(ym[i])) << which << " " << i;
        }
    }
}

// At 2^17 elements with 16-byte-aligned rows the groups are streamed: the values are the same as
// those of ordinary stores. One element fewer, or rows off alignment, stores normally.
TEST(CameraMap, StreamedMapsHoldTheSameValues) {
    const Camera radial{400.0f, 410.0f, 255.5f, 128.25f, -0.2f, 0.05f, 0, 0};
    const Camera tangential{400.0f, 410.0f, 255.5f, 128.25f, -0.2f, 0.05f, 0.002f, -0.003f};
    for (const Camera& c : {radial, tangential}) {
        expectMaps(512, 256, c, false, 0);
        expectMaps(512, 256, c, true, 0, 7);
        expectMaps(511, 256, c, false, 0);
        expectMaps(512, 256, c, false, 1);
    }
}

TEST(CameraMap, Checks) {
    float a[64] = {}, b[64] = {};
    const float nz = -0.0f;
    ozktest::expectChecks({
        {"null x map", [&] { return ozkiCreateMapCameraUndistort_32f_C1R(nullptr, 16, b, 16, {4, 4}, 1, 1, 0, 0, 0, 0, 0, 0, nullptr); }, ozkResultNullPointer},
        {"null y map before bad size", [&] { return ozkiCreateMapCameraUndistort_32f_C1R(a, 16, nullptr, 16, {0, 4}, 1, 1, 0, 0, 0, 0, 0, 0, nullptr); }, ozkResultNullPointer},
        {"width 0", [&] { return ozkiCreateMapCameraUndistort_32f_C1R(a, 16, b, 16, {0, 4}, 1, 1, 0, 0, 0, 0, 0, 0, nullptr); }, ozkResultBadSize},
        {"height -1", [&] { return ozkiCreateMapCameraUndistort_32f_C1R(a, 16, b, 16, {4, -1}, 1, 1, 0, 0, 0, 0, 0, 0, nullptr); }, ozkResultBadSize},
        {"x step below a row", [&] { return ozkiCreateMapCameraUndistort_32f_C1R(a, 12, b, 16, {4, 4}, 1, 1, 0, 0, 0, 0, 0, 0, nullptr); }, ozkResultBadStep},
        {"y step below a row before multiple", [&] { return ozkiCreateMapCameraUndistort_32f_C1R(a, 18, b, 12, {4, 4}, 1, 1, 0, 0, 0, 0, 0, 0, nullptr); }, ozkResultBadStep},
        {"x step not a multiple of 4", [&] { return ozkiCreateMapCameraUndistort_32f_C1R(a, 18, b, 16, {4, 2}, 1, 1, 0, 0, 0, 0, 0, 0, nullptr); }, ozkResultStepNotMultiple},
        {"y step not a multiple of 4", [&] { return ozkiCreateMapCameraUndistort_32f_C1R(a, 16, b, 17, {4, 2}, 1, 1, 0, 0, 0, 0, 0, 0, nullptr); }, ozkResultStepNotMultiple},
        {"fx -0", [&] { return ozkiCreateMapCameraUndistort_32f_C1R(a, 16, b, 16, {4, 4}, nz, 1, 0, 0, 0, 0, 0, 0, nullptr); }, ozkResultBadArgument},
        {"fy 0", [&] { return ozkiCreateMapCameraUndistort_32f_C1R(a, 16, b, 16, {4, 4}, 1, 0, 0, 0, 0, 0, 0.1f, 0, nullptr); }, ozkResultBadArgument},
    });
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(0.0f, a[i]);
        EXPECT_EQ(0.0f, b[i]);
    }
}

#ifdef OZK_HAVE_PEER
// The peer's maps for the same camera matrix, k1, k2, p1, p2 and an identity rectification.
TEST(CameraMap, AgreesWithPeer) {
    const int w = 640, h = 480;
    struct Case {
        float k1, k2, p1, p2;
    };
    for (const Case& k : {Case{-0.28f, 0.07f, 0.0f, 0.0f}, Case{-0.28f, 0.07f, 0.0012f, -0.0009f}, Case{0.11f, -0.02f, -0.003f, 0.002f}}) {
        const float fx = 520.5f, fy = 518.25f, cx = 321.7f, cy = 238.4f;
        const cv::Matx33d K(fx, 0, cx, 0, fy, cy, 0, 0, 1);
        const std::vector<double> dist = {k.k1, k.k2, k.p1, k.p2};
        cv::Mat px, py;
        cv::initUndistortRectifyMap(K, dist, cv::Matx33d::eye(), K, {w, h}, CV_32FC1, px, py);
        std::vector<float> xm(w * h), ym(w * h);
        ASSERT_EQ(ozkResultNoError, ozkiCreateMapCameraUndistort_32f_C1R(xm.data(), 4 * w, ym.data(), 4 * w, {w, h}, fx,
                                                                         fy, cx, cy, k.k1, k.k2, k.p1, k.p2, nullptr));
        double worst = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                worst = std::max({worst, std::fabs(double(xm[y * w + x]) - px.at<float>(y, x)),
                                  std::fabs(double(ym[y * w + x]) - py.at<float>(y, x))});
        std::printf("camera map vs peer (k1 %g k2 %g p1 %g p2 %g): largest difference %.3g px\n", k.k1, k.k2, k.p1, k.p2,
                    worst);
        EXPECT_LT(worst, 2e-3);
    }
}
#endif

}  // namespace
