// Pyramidal Lucas-Kanade tracking of 2000 corners between a real frame and a shifted copy, window
// 21x21, levels 0..3, 8u, 30 iterations or a step below 0.01 px, against cv::calcOpticalFlowPyrLK.
// Pyramid building is outside the timed calls of both (the peer gets prebuilt pyramids without
// derivatives, so both compute their derivatives inside the call).
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include <cstdio>
#include <memory>
#include <vector>

#include "../tests/support/netpbm.h"
#include "bench_common.h"
#include "ozkcv.h"
#include "pyramid/pyramid_record.h"

namespace {

// Times pyramidal Lucas-Kanade tracking on one frame pair, with two kinds of ozk state against the
// same peer call. Registration happens during static initialisation and only stores callables. The
// first callable to run loads the frame, makes the shifted copy, finds the corners and builds both
// sets of pyramids, and later calls reuse them. The callables share one set of result vectors.
constexpr int kWin = 21, kMaxLevel = 3, kCorners = 2000, kIter = 30;
constexpr float kEps = 0.01f;

struct Frames {
    cv::Mat f0, f1;
    std::vector<cv::Point2f> corners;
    std::vector<cv::Mat> pyr0, pyr1;            // the peer's
    std::vector<cv::Mat> lv0, lv1;              // ours, at the record's sizes
    void* rec0 = nullptr;
    void* rec1 = nullptr;
    void* state = nullptr;       // levels below the base in whole-level planes
    void* stateWindow = nullptr; // every level per window
};

// Fills an already initialised record: its levelCount and levelRois decide how many levels are
// made and how large they are.
void fillRecord(void* rec, const cv::Mat& base, std::vector<cv::Mat>& levels) {
    auto* r = static_cast<ozk::PyramidRecord*>(rec);
    // levelCount leaves out the base, so a count of 3 needs four images.
    levels.resize(std::size_t(r->levelCount) + 1);
    levels[0] = base;
    // Each level is reduced from the one above it, so they have to be made in ascending order.
    for (int l = 1; l <= r->levelCount; ++l)
        cv::resize(levels[l - 1], levels[l], cv::Size(r->levelRois[l].width, r->levelRois[l].height), 0, 0,
                   cv::INTER_AREA);
    for (int l = 0; l <= r->levelCount; ++l) {
        // The record keeps bare pointers to the pixels, so the level images must live, without
        // reallocation, as long as the record is used. Frames holds both together for that reason.
        r->levelImages[l] = levels[l].data;
        r->levelSteps[l] = int32_t(levels[l].step);
    }
}

Frames* frames() {
    static std::unique_ptr<Frames> f;
    if (f) return f.get();
    f = std::make_unique<Frames>();
    const ozktest::NetpbmImage img = ozktest::readNetpbm(ozktest::testDataPath("motorcycle_left.pgm"));
    // A zero width is taken as a failed read, and there is nothing to time without the frame.
    if (img.width == 0) std::abort();
    // The clone gives the frame its own pixels, since img is local and its buffer goes away on
    // return.
    f->f0 = cv::Mat(img.height, img.width, CV_8U, const_cast<uint8_t*>(img.pixels.data())).clone();
    // A forward translation by (2.4, -1.7): content at (100, 100) appears at (102.4, 98.3). The
    // fractional parts make the tracker resolve subpixel motion.
    const cv::Mat shift = (cv::Mat_<double>(2, 3) << 1.0, 0.0, 2.4, 0.0, 1.0, -1.7);
    cv::warpAffine(f->f0, f->f1, shift, f->f0.size(), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    // kCorners is an upper limit; the line printed below shows how many were found.
    cv::goodFeaturesToTrack(f->f0, f->corners, kCorners, 0.0005, 3);
    cv::buildOpticalFlowPyramid(f->f0, f->pyr0, cv::Size(kWin, kWin), kMaxLevel, false);
    cv::buildOpticalFlowPyramid(f->f1, f->pyr1, cv::Size(kWin, kWin), kMaxLevel, false);
    const OzkRoiSize roi{img.width, img.height};
    ozkiPyramidInitAlloc(&f->rec0, kMaxLevel, roi, 2.0f);
    ozkiPyramidInitAlloc(&f->rec1, kMaxLevel, roi, 2.0f);
    fillRecord(f->rec0, f->f0, f->lv0);
    fillRecord(f->rec1, f->f1, f->lv1);
    ozkiOpticalFlowPyrLKInitAlloc_8u_C1R(&f->state, roi, kWin, 0);
    // Differs from the first state only in its 1 x 1 size; both are used on the same full-size
    // pyramids.
    ozkiOpticalFlowPyrLKInitAlloc_8u_C1R(&f->stateWindow, {1, 1}, kWin, 0);
    std::printf("optical flow: %d x %d frame, %zu corners\n", img.width, img.height, f->corners.size());
    return f.get();
}

void registerAll() {
    struct Out {
        std::vector<OzkSubpixelPos> prev, next;
        std::vector<int8_t> status;
        std::vector<float> error;
        std::vector<cv::Point2f> pNext;
        std::vector<uint8_t> pStatus;
        std::vector<float> pErr;
    };
    // Held by shared_ptr because the callables outlive this function.
    auto out = std::make_shared<Out>();
    // Returns the timed callable; planes picks which of the two states it passes.
    auto ozkRun = [out](bool planes) {
        return [out, planes] {
            Frames* f = frames();
            if (out->prev.empty())
                for (const cv::Point2f& c : f->corners) out->prev.push_back({c.x, c.y});
            // Puts the positions back to the start before each call, so no run begins from the
            // points the previous one left.
            out->next = out->prev;
            out->status.resize(out->prev.size());
            out->error.resize(out->prev.size());
            ozkiOpticalFlowPyrLK_8u_C1R(f->rec0, f->rec1, out->prev.data(), out->next.data(), out->status.data(),
                                        out->error.data(), int32_t(out->prev.size()), kWin, kMaxLevel, kIter, kEps,
                                        planes ? f->state : f->stateWindow);
        };
    };
    ozkbench::registerPair("OpticalFlowPyrLK_8u/2000pts_21x21_L3", kCorners, ozkRun(true), [out] {
        Frames* f = frames();
        // No initial-flow flag is given, so the peer too starts its search at the original
        // corners.
        cv::calcOpticalFlowPyrLK(f->pyr0, f->pyr1, f->corners, out->pNext, out->pStatus, out->pErr,
                                 cv::Size(kWin, kWin), kMaxLevel,
                                 cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, kIter, kEps));
    });
    ozkbench::registerPair("OpticalFlowPyrLK_8u/2000pts_21x21_L3_windowDerivatives", kCorners, ozkRun(false), [out] {
        Frames* f = frames();
        cv::calcOpticalFlowPyrLK(f->pyr0, f->pyr1, f->corners, out->pNext, out->pStatus, out->pErr,
                                 cv::Size(kWin, kWin), kMaxLevel,
                                 cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, kIter, kEps));
    });
}

// The comma expression runs the registration before main; the value itself carries nothing.
const bool kRegistered = (registerAll(), true);

}  // namespace
