/*
 * Maps a private run of pages, closes the first and last to access, and places the buffer between
 * them, so that running over the guarded end faults at once. The slack left in the open pages
 * holds a canary byte. Checking it afterwards reveals stray writes there, which cannot fault.
 */
#include "support/guarded.h"

#include <sys/mman.h>
#include <unistd.h>

#include <stdexcept>

namespace ozktest {

namespace {
std::size_t pageSize() { return std::size_t(sysconf(_SC_PAGESIZE)); }
std::size_t roundUp(std::size_t v, std::size_t a) { return (v + a - 1) / a * a; }
}  // namespace

GuardedBuffer::GuardedBuffer(std::size_t size, Guard guard, std::size_t offset) : size_(size) {
    const std::size_t page = pageSize();
    // The extra byte keeps at least one open page even for size 0. With 4096-byte pages, size 4096
    // and offset 0 give a body of 8192.
    const std::size_t body = roundUp(size + offset + 1, page);
    mapSize_ = body + 2 * page;
    void* m = mmap(nullptr, mapSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) throw std::runtime_error("mmap failed");
    map_ = static_cast<uint8_t*>(m);
    mprotect(map_, page, PROT_NONE);
    mprotect(map_ + page + body, page, PROT_NONE);
    accessBegin_ = map_ + page;
    accessEnd_ = accessBegin_ + body;
    // After ignores the offset here and aligns the end, not the start: size 10 starts 10 bytes
    // below the guard page.
    data_ = guard == Guard::After ? accessEnd_ - size : accessBegin_ + offset;
    fillSlack();
}

GuardedBuffer::~GuardedBuffer() {
    if (map_ != nullptr) munmap(map_, mapSize_);
}

void GuardedBuffer::fillSlack(uint8_t canary) {
    for (uint8_t* p = accessBegin_; p < data_; ++p) *p = canary;
    for (uint8_t* p = data_ + size_; p < accessEnd_; ++p) *p = canary;
}

bool GuardedBuffer::slackIntact(uint8_t canary) const {
    for (const uint8_t* p = accessBegin_; p < data_; ++p)
        if (*p != canary) return false;
    for (const uint8_t* p = data_ + size_; p < accessEnd_; ++p)
        if (*p != canary) return false;
    return true;
}

}  // namespace ozktest
