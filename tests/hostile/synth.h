// Well-formed calls of any export, made from a byte source: an ROI of up to 24x24 pixels inside
// canary-framed planes (8 pixels and 8 rows of margin on every side, 32 bytes a pixel, so every
// type and layout fits), small kernel and mask sizes, border codes with memory flags, hostile
// floating-point values, and the work buffer its own size query asks for, allocated to the exact
// byte. The fuzz targets and the concurrency test call exports through it; exports that take a
// state object are left to their families' own targets.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "hostile/hostile_table.h"

namespace ozkhostile {

// Bytes of the fuzz input, read from the front; zeros once they run out.
class ByteSource {
public:
    ByteSource(const uint8_t* p, std::size_t n) : p_(p), n_(n) {}
    uint32_t next(uint32_t bound) {  // 0 .. bound-1
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | (pos_ < n_ ? p_[pos_++] : 0u);
        return bound ? v % bound : v;
    }
    int32_t range(int32_t lo, int32_t hi) { return lo + int32_t(next(uint32_t(hi - lo + 1))); }
    // n bytes of the input repeated from position `from` (a fixed ramp when the input is empty).
    void fill(uint8_t* dst, std::size_t n, std::size_t from) const {
        if (n_ == 0) {
            for (std::size_t i = 0; i < n; ++i) dst[i] = uint8_t((i + from) * 37);
            return;
        }
        std::size_t at = from % n_;
        for (std::size_t done = 0; done < n;) {
            const std::size_t len = std::min(n - done, n_ - at);
            std::memcpy(dst + done, p_ + at, len);
            done += len;
            at = 0;
        }
    }

private:
    const uint8_t* p_;
    std::size_t n_;
    std::size_t pos_ = 0;
};

// A fixed 64-byte input for run `variant` of item `index`, for tests that replay calls.
inline std::vector<uint8_t> seedBytes(std::size_t index, int variant) {
    std::vector<uint8_t> s(64);
    uint32_t x = uint32_t(index * 2654435761u + variant * 40503u + 12345u);
    for (uint8_t& b : s) {
        x = x * 1664525u + 1013904223u;
        b = uint8_t(x >> 24);
    }
    return s;
}

inline bool paramIsPointer(const Param& p) { return !p.type.empty() && p.type.back() == '*'; }
inline bool paramIsRowArray(const Param& p) {
    return paramIsPointer(p) && p.type.find('*') != p.type.rfind('*');
}
inline bool has(const std::string& s, const char* w) { return s.find(w) != std::string::npos; }

// Exports the generic caller cannot build arguments for: state objects and prepared records.
inline bool takesState(const Export& e) {
    for (const Param& p : e.params)
        if (has(p.type, "void") || has(p.type, "Spec") || has(p.type, "State") || has(p.name, "State") ||
            has(p.name, "Spec"))
            return true;
    return false;
}

inline bool isQueryName(const std::string& n) {
    return has(n, "GetSize") || has(n, "GetBufferSize") || has(n, "GetBufSize");
}

// Functions whose work buffer a query of an unrelated name sizes: (function prefix, query).
struct SharedQuery {
    const char* function;
    const char* query;
};
inline const SharedQuery kSharedQueries[] = {
    {"ozkiCreateMapCameraUndistort_", "ozkiUndistortGetSize"},
};

// A name split before its type suffix: "ozkiFloodFill_Range4Con" and "8u_C1IR" (the suffix starts at
// the first "_<digit>").
struct NameParts {
    std::string base, type;
};
inline NameParts splitName(const std::string& n) {
    for (std::size_t i = 0; i + 1 < n.size(); ++i)
        if (n[i] == '_' && n[i + 1] >= '0' && n[i + 1] <= '9') return {n.substr(0, i), n.substr(i + 1)};
    return {n, ""};
}
// A type suffix without its in-place and ROI letters ("8u_C1IR" and "8u_C1R" are both "8u_C1").
inline std::string layoutOf(std::string type) {
    while (!type.empty() && (type.back() == 'R' || type.back() == 'I')) type.pop_back();
    return type;
}

inline std::string stripQueryWord(std::string n) {
    for (const char* w : {"GetBufferSize", "GetBufSize", "GetSize"}) {
        const std::size_t at = n.find(w);
        if (at != std::string::npos) n.erase(at, std::strlen(w));
    }
    return n;
}

// The size query of a function that takes a work buffer: a shared query above, the query of the
// same name, else the one whose name (without its type) begins the function's name and whose
// type, if it has one, begins the function's type (ozkiFloodFillGetSize for ozkiFloodFill_Range4Con_8u_C1IR,
// ozkiMorphReconstructGetBufferSize_8u_C1 for ozkiMorphReconstructDilate_8u_C1IR); the longest such
// name wins, a typed query before an untyped one.
inline const Export* queryFor(const Export& e) {
    for (const SharedQuery& s : kSharedQueries)
        if (e.name.rfind(s.function, 0) == 0)
            for (const Export& q : exports())
                if (q.name == s.query) return &q;
    std::vector<std::string> forms = {e.name};
    for (const char* w : {"BorderReplicate", "Border"}) {
        const std::size_t at = e.name.find(w);
        if (at != std::string::npos) forms.push_back(std::string(e.name).erase(at, std::strlen(w)));
    }
    for (const Export& q : exports()) {
        if (!isQueryName(q.name)) continue;
        const std::string base = stripQueryWord(q.name);
        for (const std::string& f : forms)
            if (base == f) return &q;
    }
    const NameParts en = splitName(e.name);
    const Export* best = nullptr;
    std::size_t bestScore = 0;
    for (const Export& q : exports()) {
        if (!isQueryName(q.name)) continue;
        const NameParts qn = splitName(stripQueryWord(q.name));
        if (en.base.rfind(qn.base, 0) != 0) continue;
        if (!qn.type.empty() && layoutOf(en.type).rfind(layoutOf(qn.type), 0) != 0) continue;
        const std::size_t score = qn.base.size() * 2 + (qn.type.empty() ? 0 : 1);
        if (score > bestScore) best = &q, bestScore = score;
    }
    return best;
}

// Element code and channel count of a function's type suffix ("8u32f_C1R": 8u, 1 channel), for
// the size queries that take them as arguments.
inline int32_t elemCodeOf(const std::string& type) {
    static const std::pair<const char*, int32_t> codes[] = {{"1u", 0},  {"8u", 1},  {"8s", 3}, {"16u", 5},
                                                            {"16s", 7}, {"32f", 13}, {"64f", 19}};
    for (const auto& [t, c] : codes)
        if (type.rfind(t, 0) == 0) return c;
    return 1;
}
inline int32_t channelsOf(const std::string& type) {
    const std::size_t at = type.find("_C");
    return at != std::string::npos && at + 2 < type.size() ? type[at + 2] - '0' : 1;
}

inline bool needsBuffer(const Export& e) {
    for (const Param& p : e.params)
        if (paramIsPointer(p) && (p.name == "pBuffer" || p.name == "pBuf")) return true;
    return false;
}

// Whether calls of e can be synthesised.
inline bool synthesizable(const Export& e) {
    if (takesState(e) || isQueryName(e.name)) return false;
    return !needsBuffer(e) || queryFor(e) != nullptr;
}

class Synth {
public:
    static constexpr int kMargin = 8, kMaxRoi = 24, kPixel = 32;
    static constexpr int32_t kStep = (kMaxRoi + 2 * kMargin) * kPixel;
    // Rows for a destination of twice the ROI's height (the doubling pyramid step).
    static constexpr int kRowsTotal = 2 * kMaxRoi + 2 * kMargin;
    static constexpr std::size_t kPlane = std::size_t(kStep) * kRowsTotal;

    // Builds the arguments of e from src. False when the buffer's query refuses them.
    bool build(const Export& e, ByteSource& src) {
        e_ = &e;
        const std::size_t n = e.params.size();
        planes_.assign(n, std::vector<uint8_t>());
        rows_.assign(n, std::vector<void*>());
        args_.v.assign(n, Value{});
        buffer_.reset();
        roi_ = {src.range(1, kMaxRoi), src.range(1, kMaxRoi)};
        for (std::size_t k = 0; k < n; ++k) fillParam(k, src);
        for (std::size_t k = 0; k < n; ++k) {
            const Param& p = e.params[k];
            if (!paramIsPointer(p)) continue;
            if (p.name == "pBuffer" || p.name == "pBuf") continue;
            planes_[k].resize(kPlane + 64);
            src.fill(plane(k), kPlane, 131 * k);
            if (paramIsRowArray(p)) {
                rows_[k].resize(kRowsTotal);
                for (int r = 0; r < kRowsTotal; ++r) rows_[k][r] = planeAt(k, r);
                args_.v[k].ptr = rows_[k].data();
            } else {
                args_.v[k].ptr = planeAt(k, kMargin);
            }
        }
        if (needsBuffer(e)) {
            const Export* q = queryFor(e);
            Args qa;
            qa.v.assign(q->params.size(), Value{});
            int32_t size = -1;
            for (std::size_t j = 0; j < q->params.size(); ++j) {
                const Param& qp = q->params[j];
                if (j + 1 == q->params.size()) {
                    qa.v[j].ptr = &size;
                    continue;
                }
                bool named = false;
                for (std::size_t k = 0; k < n; ++k)
                    if (e.params[k].name == qp.name) qa.v[j] = args_.v[k], named = true;
                if (named) continue;
                // Arguments the query takes and the function does not: from its ROI and type.
                const std::string type = splitName(e.name).type;
                if (qp.name == "roiWidth") {
                    for (std::size_t k = 0; k < n; ++k)
                        if (e.params[k].type == "OzkRoiSize") {
                            qa.v[j].i = args_.v[k].roi.width;
                            break;
                        }
                } else if (qp.name == "dataType") {
                    qa.v[j].i = elemCodeOf(type);
                } else if (qp.name == "channels" || qp.name == "numChannels") {
                    qa.v[j].i = channelsOf(type);
                }
            }
            if (q->call(qa) < 0 || size < 0) return false;
            bufferBytes_ = std::size_t(size);
            buffer_.reset(new uint8_t[(bufferBytes_ ? bufferBytes_ : 1) + std::size_t(bufferOffset_)]);
            for (std::size_t k = 0; k < n; ++k)
                if (e.params[k].name == "pBuffer" || e.params[k].name == "pBuf")
                    args_.v[k].ptr = buffer_.get() + bufferOffset_;
        }
        return true;
    }

    OzkResult call() const { return e_->call(args_); }
    bool hasBuffer() const { return buffer_ != nullptr; }
    // The work buffer is placed this many bytes past an aligned address (the next build on).
    void setBufferOffset(int offset) { bufferOffset_ = offset; }

    // The bytes of every written parameter (planes of non-const pointers), for comparisons.
    std::vector<uint8_t> outputs() const {
        std::vector<uint8_t> out;
        for (std::size_t k = 0; k < planes_.size(); ++k)
            if (!planes_[k].empty() && e_->params[k].type.rfind("const", 0) != 0)
                out.insert(out.end(), plane(k), plane(k) + kPlane);
        return out;
    }

private:
    // Planes start on a 64-byte boundary, so results that depend on addresses are repeatable.
    uint8_t* plane(std::size_t k) {
        uint8_t* p = planes_[k].data();
        return p + (64 - reinterpret_cast<uintptr_t>(p) % 64) % 64;
    }
    const uint8_t* plane(std::size_t k) const { return const_cast<Synth*>(this)->plane(k); }
    uint8_t* planeAt(std::size_t k, int row) { return plane(k) + std::size_t(row) * kStep + kMargin * kPixel; }

    void fillParam(std::size_t k, ByteSource& src) {
        const Param& p = e_->params[k];
        Value& v = args_.v[k];
        static const double kFloats[] = {1.0, 0.0, -1.0, 0.5, 2.0, 3.0, 1e-3, 255.0, 1e30, -0.0,
                                         std::numeric_limits<double>::infinity(),
                                         std::numeric_limits<double>::quiet_NaN(), 0.04, 10.0, 1.5, 100.0};
        if (paramIsPointer(p)) return;
        if (p.type == "OzkRoiSize") {
            if (has(p.name, "mask") || has(p.name, "Mask") || has(p.name, "kernel") || has(p.name, "Kernel") ||
                has(p.name, "win") || has(p.name, "Win"))
                v.roi = {src.range(1, 5), src.range(1, 5)};
            else
                v.roi = roi_;
        } else if (p.type == "float" || p.type == "double") {
            v.f = kFloats[src.next(16)];
        } else if (has(p.name, "Step") || p.name == "step") {
            v.i = kStep;
        } else if (p.type == "OzkFixedMask") {
            static const int32_t masks[] = {33, 55, 33, 55, 0, 35};
            v.i = masks[src.next(6)];
        } else if (p.type == "OzkPixelPos") {
            v.pos = {src.range(0, 4), src.range(0, 4)};
        } else if (p.type == "OzkBox") {
            // Windows stay inside the margins, straight or tilted (a tilted window spans w + h).
            v.box = {src.range(0, 1), src.range(0, 1), src.range(1, 2), src.range(1, 2)};
        } else if (p.type == "OzkSubpixelPos") {
            v.sub = {float(src.range(-8, 8)) * 0.5f, float(src.range(-8, 8)) * 0.5f};
        } else if (has(p.name, "order") || has(p.name, "Border")) {
            static const int32_t modes[] = {0, 1, 2, 3, 4, 6, 7, 15};
            static const int32_t flags[] = {0, 0x10, 0x20, 0x40, 0x80, 0xF0, 0x30, 0xC0};
            v.i = modes[src.next(8)] | flags[src.next(8)];
        } else if (has(p.name, "nchor")) {
            v.i = src.range(0, 4);
        } else if (has(p.name, "ivisor")) {
            static const int32_t d[] = {1, 2, 3, 16, 256, 0, -5, 1000};
            v.i = d[src.next(8)];
        } else if (has(p.name, "cale")) {
            v.i = src.range(-10, 20);
        } else {
            v.i = src.range(0, 7);
        }
    }

    const Export* e_ = nullptr;
    OzkRoiSize roi_{1, 1};
    std::vector<std::vector<uint8_t>> planes_;
    std::vector<std::vector<void*>> rows_;
    std::unique_ptr<uint8_t[]> buffer_;
    std::size_t bufferBytes_ = 0;
    int bufferOffset_ = 0;
    Args args_;
};

}  // namespace ozkhostile
