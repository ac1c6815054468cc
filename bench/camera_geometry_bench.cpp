// Radial undistortion of a 1920 x 1080 8u frame (one and three channels) against cv::undistort with
// the same intrinsics and k1, k2, and the camera undistortion maps against
// cv::initUndistortRectifyMap (CV_32FC1 maps, identity rectification).
#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <vector>

#include "bench_common.h"
#include "ozkcv.h"

namespace {

// Four function templates build their images and buffers before the timing loop, so the loop holds
// the call under test and, on the peer side, the small camera matrix. The channel count or the
// presence of tangential terms is a template argument, and the registrations at the end pair
// matching instances by name. Both sides take the same constants and report the same byte count,
// which keeps their throughput columns comparable.
constexpr int kW = 1920, kH = 1080;
constexpr float kFx = 1400.0f, kFy = 1395.0f, kCx = 959.5f, kCy = 539.5f, kK1 = -0.21f, kK2 = 0.045f;
constexpr float kP1 = 0.0011f, kP2 = -0.0007f;

// Row-major with zero skew. The float constants are widened to double, so the peer works with the
// same rounded values that the library gets as float arguments.
cv::Matx33d cameraMatrix() { return cv::Matx33d(kFx, 0, kCx, 0, kFy, kCy, 0, 0, 1); }

cv::Mat frame(int type) {
    cv::Mat m(kH, kW, type);
    cv::randu(m, 0, 256);
    return m;
}

// The size is asked for the frame size alone, so the undistortion and the map cases share this
// query.
int32_t bufferSize() {
    int32_t size = 0;
    ozkiUndistortGetSize({kW, kH}, &size);
    return size;
}

template <int C>
void undistort_ozk(benchmark::State& s) {
    const cv::Mat src = frame(C == 1 ? CV_8UC1 : CV_8UC3);
    // The zero fill touches the pages before timing.
    cv::Mat dst(kH, kW, src.type(), cv::Scalar::all(0));
    std::vector<uint8_t> buffer(static_cast<std::size_t>(bufferSize()));
    // Both functions have the same signature, so an ordinary conditional can choose between the
    // pointers.
    auto fn = C == 1 ? ozkiUndistortRadial_8u_C1R : ozkiUndistortRadial_8u_C3R;
    for (auto _ : s) {
        fn(src.data, int(src.step), dst.data, int(dst.step), {kW, kH}, kFx, kFy, kCx, kCy, kK1, kK2, buffer.data());
        benchmark::ClobberMemory();
    }
    // Counts source bytes alone: 1920 * 1080 * 3 = 6,220,800 for three channels.
    ozkbench::setBytes(s, int64_t(kW) * kH * C);
}
template <int C>
void undistort_peer(benchmark::State& s) {
    // Keeps OpenCV's own loops on one thread. The setting is process-wide, so it stays in force
    // for cases that run later.
    cv::setNumThreads(1);
    const cv::Mat src = frame(C == 1 ? CV_8UC1 : CV_8UC3);
    cv::Mat dst(kH, kW, src.type(), cv::Scalar::all(0));
    // OpenCV's order is k1, k2, p1, p2; the zeros switch the tangential terms off.
    const std::vector<double> dist = {kK1, kK2, 0.0, 0.0};
    for (auto _ : s) {
        cv::undistort(src, dst, cameraMatrix(), dist);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(kW) * kH * C);
}

template <bool Tangential>
void maps_ozk(benchmark::State& s) {
    cv::Mat mx(kH, kW, CV_32FC1), my(kH, kW, CV_32FC1);
    std::vector<uint8_t> buffer(static_cast<std::size_t>(bufferSize()));
    for (auto _ : s) {
        ozkiCreateMapCameraUndistort_32f_C1R(mx.ptr<float>(), int(mx.step), my.ptr<float>(), int(my.step), {kW, kH}, kFx,
                                             kFy, kCx, kCy, kK1, kK2, Tangential ? kP1 : 0.0f, Tangential ? kP2 : 0.0f,
                                             buffer.data());
        benchmark::ClobberMemory();
    }
    // Two float maps are written, 4 + 4 bytes per pixel.
    ozkbench::setBytes(s, int64_t(kW) * kH * 8);
}
template <bool Tangential>
void maps_peer(benchmark::State& s) {
    cv::setNumThreads(1);
    cv::Mat mx(kH, kW, CV_32FC1), my(kH, kW, CV_32FC1);
    const std::vector<double> dist = {kK1, kK2, Tangential ? kP1 : 0.0, Tangential ? kP2 : 0.0};
    for (auto _ : s) {
        // The camera matrix is passed again as the new camera matrix, so the maps keep the
        // original focal lengths and centre. mx and my already have the requested size and type,
        // so OpenCV writes into them without reallocating.
        cv::initUndistortRectifyMap(cameraMatrix(), dist, cv::Matx33d::eye(), cameraMatrix(), {kW, kH}, CV_32FC1, mx, my);
        benchmark::ClobberMemory();
    }
    ozkbench::setBytes(s, int64_t(kW) * kH * 8);
}

}  // namespace

BENCHMARK(undistort_ozk<1>)->Name("UndistortRadial_8u_C1R_1920x1080/ozk")->Unit(benchmark::kMillisecond);
BENCHMARK(undistort_peer<1>)->Name("UndistortRadial_8u_C1R_1920x1080/peer")->Unit(benchmark::kMillisecond);
BENCHMARK(undistort_ozk<3>)->Name("UndistortRadial_8u_C3R_1920x1080/ozk")->Unit(benchmark::kMillisecond);
BENCHMARK(undistort_peer<3>)->Name("UndistortRadial_8u_C3R_1920x1080/peer")->Unit(benchmark::kMillisecond);
BENCHMARK(maps_ozk<false>)->Name("CreateMapCameraUndistort_radial_1920x1080/ozk")->Unit(benchmark::kMillisecond);
BENCHMARK(maps_peer<false>)->Name("CreateMapCameraUndistort_radial_1920x1080/peer")->Unit(benchmark::kMillisecond);
BENCHMARK(maps_ozk<true>)->Name("CreateMapCameraUndistort_tangential_1920x1080/ozk")->Unit(benchmark::kMillisecond);
BENCHMARK(maps_peer<true>)->Name("CreateMapCameraUndistort_tangential_1920x1080/peer")->Unit(benchmark::kMillisecond);
