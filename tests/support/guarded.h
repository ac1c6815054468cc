// Buffers placed against no-access pages, so that a read or write past the bytes a function may
// touch faults, and images with ROIs at chosen offsets inside larger planes whose untouched bytes
// can be checked afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace ozktest {

enum class Guard {
    After,   // the byte after the buffer is the first byte of a no-access page
    Before,  // the byte before the buffer lies in a no-access page (the buffer starts a page,
             // plus an optional offset)
};

class GuardedBuffer {
public:
    // size bytes (0 allowed); with Guard::Before the start is `offset` bytes into the first
    // accessible page (the bytes before it are accessible slack, filled with the canary).
    explicit GuardedBuffer(std::size_t size, Guard guard = Guard::After, std::size_t offset = 0);
    ~GuardedBuffer();
    GuardedBuffer(const GuardedBuffer&) = delete;
    GuardedBuffer& operator=(const GuardedBuffer&) = delete;

    uint8_t* data() { return data_; }
    const uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    template <class T>
    T* as() { return reinterpret_cast<T*>(data_); }

    // Fills the accessible slack around the buffer with the canary byte; slackIntact() tells
    // whether it is still there.
    void fillSlack(uint8_t canary = 0xA5);
    bool slackIntact(uint8_t canary = 0xA5) const;

private:
    uint8_t* map_ = nullptr;
    std::size_t mapSize_ = 0;
    uint8_t* accessBegin_ = nullptr;
    uint8_t* accessEnd_ = nullptr;
    uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

// A 2-D plane of T with an ROI inside it. The plane is `pad` elements wider on each side and
// `padRows` rows taller above and below than the ROI; the ROI starts at an element offset inside
// a buffer whose last byte lies against a no-access page (the row after the plane faults).
template <class T>
class GuardedImage {
public:
    GuardedImage(int width, int height, int channels = 1, int padElems = 0, int padRows = 0,
                 int extraStepBytes = 0)
        : width_(width), height_(height), channels_(channels), padElems_(padElems), padRows_(padRows) {
        const std::size_t rowElems = std::size_t(width) * channels + 2 * std::size_t(padElems);
        step_ = int(rowElems * sizeof(T)) + extraStepBytes;
        const int rows = height + 2 * padRows;
        // The last row ends at its last plane element: a step's slack after it would be unused.
        total_ = rows > 0 ? std::size_t(rows - 1) * step_ + rowElems * sizeof(T) : 0;
        buf_ = std::make_unique<GuardedBuffer>(total_, Guard::After);
        std::memset(buf_->data(), kCanary, total_);
        original_.assign(buf_->data(), buf_->data() + total_);
    }

    T* roi() { return reinterpret_cast<T*>(buf_->data() + std::size_t(padRows_) * step_) + padElems_; }
    const T* roi() const { return const_cast<GuardedImage*>(this)->roi(); }
    int step() const { return step_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int channels() const { return channels_; }
    // Element c of pixel (x, y); x and y may lie in the padding (negative or past the ROI).
    T& at(int x, int y, int c = 0) {
        return *reinterpret_cast<T*>(reinterpret_cast<uint8_t*>(roi()) + std::ptrdiff_t(y) * step_ +
                                     (std::ptrdiff_t(x) * channels_ + c) * std::ptrdiff_t(sizeof(T)));
    }
    T at(int x, int y, int c = 0) const { return const_cast<GuardedImage*>(this)->at(x, y, c); }

    template <class F>
    void fillRoi(F f) {  // f(x, y, c) -> T
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                for (int c = 0; c < channels_; ++c) at(x, y, c) = f(x, y, c);
        snapshot();
    }
    template <class F>
    void fillAll(F f) {  // the padding too: f(x, y, c) with x, y relative to the ROI
        for (int y = -padRows_; y < height_ + padRows_; ++y)
            for (int x = -padElems_ / channels_; x < width_ + padElems_ / channels_; ++x)
                for (int c = 0; c < channels_; ++c) at(x, y, c) = f(x, y, c);
        snapshot();
    }
    // Remembers the current bytes; outsideUnchanged() compares every byte outside the ROI with
    // them.
    void snapshot() { original_.assign(buf_->data(), buf_->data() + total_); }
    ::testing::AssertionResult outsideUnchanged() const;
    std::vector<T> roiCopy() const {
        std::vector<T> v;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_ * channels_; ++x) v.push_back(at(x / channels_, y, x % channels_));
        return v;
    }

    static constexpr uint8_t kCanary = 0xA5;

private:
    bool inRoi(std::size_t byte) const {
        const std::size_t row = byte / step_;
        const std::size_t col = byte % step_;
        if (row < std::size_t(padRows_) || row >= std::size_t(padRows_ + height_)) return false;
        const std::size_t c0 = std::size_t(padElems_) * sizeof(T);
        return col >= c0 && col < c0 + std::size_t(width_) * channels_ * sizeof(T);
    }

    int width_, height_, channels_, padElems_, padRows_;
    int step_ = 0;
    std::size_t total_ = 0;
    std::unique_ptr<GuardedBuffer> buf_;
    std::vector<uint8_t> original_;
};

template <class T>
::testing::AssertionResult GuardedImage<T>::outsideUnchanged() const {
    const uint8_t* p = buf_->data();
    for (std::size_t i = 0; i < total_; ++i)
        if (!inRoi(i) && p[i] != original_[i])
            return ::testing::AssertionFailure()
                   << "byte " << i << " outside the ROI changed (row " << i / step_ << ", column byte "
                   << i % step_ << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace ozktest
