// Step checks against guard pages: each image of an export is a plane of exactly step x rows bytes
// followed by a no-access page (a step below 1 gets one row preceded by a no-access page, so that
// every row but the first faults). One image at a time gets a bad step; the export must refuse it
// with its code and leave every output plane as it was.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ozkcv.h"
#include "support/guarded.h"

namespace ozktest {

class StepPlane {
public:
    StepPlane(int32_t step, int32_t rows, int32_t rowBytes, uint8_t fill)
        : step_(step),
          bytes_(step >= 1 ? std::size_t(step) * std::size_t(rows) : std::size_t(rowBytes)),
          buf_(std::make_unique<GuardedBuffer>(bytes_, step >= 1 ? Guard::After : Guard::Before)) {
        std::memset(buf_->data(), fill, bytes_);
        original_.assign(buf_->data(), buf_->data() + bytes_);
    }
    uint8_t* data() { return buf_->data(); }
    int32_t step() const { return step_; }
    bool unchanged() const { return std::memcmp(buf_->data(), original_.data(), bytes_) == 0; }

private:
    int32_t step_;
    std::size_t bytes_;
    std::unique_ptr<GuardedBuffer> buf_;
    std::vector<uint8_t> original_;
};

// One image argument: its row in bytes, its row count, its element size (steps must be multiples
// of it), whether the export writes it, and the byte its plane is filled with.
struct StepImage {
    std::string name;
    int32_t rowBytes;
    int32_t rows;
    int32_t elemBytes = 1;
    bool output = false;
    uint8_t fill = 0;
};

// An export under test: its images and a call that takes one plane per image, in order. An export
// that tests step multiples before comparing steps with rows sets multipleFirst: a short step that
// is not a multiple then gives ozkResultStepNotMultiple.
struct StepExport {
    std::string name;
    std::vector<StepImage> images;
    std::function<OzkResult(std::vector<StepPlane>&)> call;
    bool multipleFirst = false;
    std::vector<uint8_t>* scratch = nullptr;  // a work buffer the call gets: untouched on refusal
};

// With every step exactly one row the call succeeds (or warns); then each image in turn gets a step
// one byte and one element short of its row, 0, minus its row, INT_MIN and (for elements wider than
// a byte) its row plus one byte, and the call must return ozkResultBadStep (ozkResultStepNotMultiple
// for the last) with every output plane untouched.
inline void expectStepChecks(const StepExport& e) {
    SCOPED_TRACE(e.name);
    auto planes = [&](int which, int32_t badStep) {
        std::vector<StepPlane> p;
        p.reserve(e.images.size());
        for (std::size_t i = 0; i < e.images.size(); ++i) {
            const StepImage& im = e.images[i];
            p.emplace_back(int(i) == which ? badStep : im.rowBytes, im.rows, im.rowBytes, im.fill);
        }
        return p;
    };
    {
        std::vector<StepPlane> p = planes(-1, 0);
        EXPECT_GE(e.call(p), 0) << "every step exactly one row";
    }
    for (std::size_t i = 0; i < e.images.size(); ++i) {
        const StepImage& im = e.images[i];
        struct Bad {
            const char* what;
            int32_t step;
            OzkResult want;
        };
        std::vector<Bad> bad = {{"one byte short", im.rowBytes - 1, ozkResultBadStep},
                                {"zero", 0, ozkResultBadStep},
                                {"minus the row", -im.rowBytes, ozkResultBadStep},
                                {"INT_MIN", INT_MIN, ozkResultBadStep}};
        if (im.elemBytes > 1) {
            bad.push_back({"one element short", im.rowBytes - im.elemBytes, ozkResultBadStep});
            bad.push_back({"row plus one byte", im.rowBytes + 1, ozkResultStepNotMultiple});
        }
        for (Bad& b : bad)
            if (e.multipleFirst && im.elemBytes > 1 && b.step % im.elemBytes != 0) b.want = ozkResultStepNotMultiple;
        for (const Bad& b : bad) {
            SCOPED_TRACE(im.name + " step " + b.what + " (" + std::to_string(b.step) + ")");
            std::vector<StepPlane> p = planes(int(i), b.step);
            if (e.scratch != nullptr) std::fill(e.scratch->begin(), e.scratch->end(), uint8_t(0x5A));
            EXPECT_EQ(b.want, e.call(p));
            if (e.scratch != nullptr) {
                EXPECT_EQ(e.scratch->end(), std::find_if(e.scratch->begin(), e.scratch->end(),
                                                         [](uint8_t v) { return v != 0x5A; }))
                    << "the work buffer was written";
            }
            for (std::size_t j = 0; j < p.size(); ++j) {
                EXPECT_TRUE(!e.images[j].output || p[j].unchanged()) << e.images[j].name << " was written";
            }
        }
    }
}

}  // namespace ozktest
