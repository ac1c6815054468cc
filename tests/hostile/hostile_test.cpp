// Hostile-input sweep over every export of the public header: each function is called in a forked
// child, with a time limit, with one hostile argument at a time — a null pointer, an empty,
// negative or minimal ROI, a zero or negative step — while its other arguments point into canary-
// filled arenas. The sweep checks that no call crashes, hangs or trips a sanitizer, that every such
// call returns an error (never success or a warning) and writes nothing, and that size queries
// swept to INT32_MAX never return a negative or wrapped size.
//
// A new export needs nothing here: the table is generated from ozkcv.h. Where the interface lets a
// function accept one of these arguments (an optional pointer, a step it does not read), list it in
// kAccepted with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "hostile/forked.h"
#include "hostile/hostile_table.h"
#include "hostile/images.h"
#include "hostile/synth.h"
#include "support/guarded.h"

namespace {

using ozkhostile::Args;
using ozkhostile::Export;
using ozkhostile::Param;

enum class Variant { NullPointer, BadRoi, BadStep, SizeQuery, ShortStep, OddStep, HugeRoi, ExtremeInt };

const char* variantName(Variant v) {
    switch (v) {
        case Variant::NullPointer: return "null pointer";
        case Variant::BadRoi: return "bad ROI";
        case Variant::BadStep: return "bad step";
        case Variant::SizeQuery: return "size query";
        case Variant::ShortStep: return "short step";
        case Variant::OddStep: return "odd step";
        case Variant::HugeRoi: return "huge ROI";
        case Variant::ExtremeInt: return "extreme integer";
    }
    return "?";
}

// Arguments the interface lets a function accept: (function pattern, parameter, variant, reason).
struct Accepted {
    const char* function;  // a prefix of the function names
    const char* param;
    Variant variant;
    const char* reason;
};
const std::vector<Accepted> kAccepted = {
    {"ozkiMean_StdDev_", "pMean", Variant::NullPointer, "either output may be null"},
    {"ozkiMean_StdDev_", "pStdDev", Variant::NullPointer, "either output may be null"},
    {"ozkiMinMaxIndx_", "pMinVal", Variant::NullPointer, "each output may be null"},
    {"ozkiMinMaxIndx_", "pMaxVal", Variant::NullPointer, "each output may be null"},
    {"ozkiMinMaxIndx_", "pMinIndex", Variant::NullPointer, "each output may be null"},
    {"ozkiMinMaxIndx_", "pMaxIndex", Variant::NullPointer, "each output may be null"},
    {"ozkiFGMMForeground_", "pModel", Variant::NullPointer, "a null model keeps the stored parameters"},
    {"ozkiUndistortRadial_", "pBuffer", Variant::NullPointer, "the work buffer is optional"},
    {"ozkiCreateMapCameraUndistort_", "pBuffer", Variant::NullPointer, "the work buffer is optional"},
    // Size queries that read the mask of maskSize: masks larger than the arena are not swept.
    {"ozkiMorphologyGetSize_8u_C3R", "maskSize", Variant::SizeQuery, "analyses the mask"},
    {"ozkiMorphologyGetSize_8u_C4R", "maskSize", Variant::SizeQuery, "analyses the mask"},
    {"ozkiMorphologyGetSize_32f_C3R", "maskSize", Variant::SizeQuery, "analyses the mask"},
    {"ozkiMorphologyGetSize_32f_C4R", "maskSize", Variant::SizeQuery, "analyses the mask"},
    // Images whose rows are shorter than the ROI's.
    {"ozkiPyrDown_Gauss5x5_", "dstStep", Variant::ShortStep,
     "halving to (width + 1) / 2 x (height + 1) / 2: the destination's rows are half the ROI's"},
    // A region larger than the image is cut to it.
    {"ozkiFastN_8u_C1R", "roiSize", Variant::HugeRoi,
     "the region is cropped to the image, which returns the warning ozkResultRoiTrimmed"},
    // Row-pointer arrays, which hold a pointer per row and are read (each tested for null) before
    // the steps.
    {"ozkiFilterRowBorderPipeline_", "roiSize", Variant::HugeRoi,
     "the row filter pipeline writes ROI row y through ppDst[y]: height entries, each tested for null first"},
    {"ozkiFilterColumnPipeline_", "dstRoiSize", Variant::HugeRoi,
     "the column pipeline reads rows y .. y + k - 1 through pSrc: height + k - 1 entries, each tested for null "
     "first"},
    {"ozkiFilterColumnPipeline_", "kernelSize", Variant::ExtremeInt,
     "the column pipeline reads rows y .. y + k - 1 through pSrc: height + k - 1 entries, each tested for null "
     "first"},
    // Lengths of the caller's arrays, which no call can check.
    {"ozkiGenSobelKernel_", "kernelSize", Variant::ExtremeInt,
     "the 1-D Sobel kernel of odd length k: the destination holds kernelSize taps"},
    {"ozkibFastArctan_32f", "len", Variant::ExtremeInt, "the arrays hold len values"},
    {"ozkiHoughLine_", "maxLineCount", Variant::ExtremeInt,
     "more qualifying peaks than maxLineCount: the strongest are written (the output holds maxLineCount lines, "
     "the buffer is the size query's for it)"},
};


bool accepted(const std::string& fn, const std::string& param, Variant v) {
    for (const Accepted& a : kAccepted)
        if (a.variant == v && param == a.param && fn.rfind(a.function, 0) == 0) return true;
    return false;
}

bool isPointer(const Param& p) { return !p.type.empty() && p.type.back() == '*'; }
bool isRowArray(const Param& p) { return isPointer(p) && p.type.find('*') != p.type.rfind('*'); }
bool isOutput(const Param& p) { return isPointer(p) && p.type.rfind("const", 0) != 0; }
bool isRoi(const Param& p) { return p.type == "OzkRoiSize"; }
bool isFloat(const Param& p) { return p.type == "float" || p.type == "double"; }
bool isStep(const Param& p) { return !isPointer(p) && (p.name.find("Step") != std::string::npos || p.name == "step"); }
bool isSizeQuery(const Export& e) {
    bool query = false;
    for (const char* w : {"GetSize", "GetBufferSize", "GetBufSize", "GetSpecSize"})
        query = query || e.name.find(w) != std::string::npos;
    return query && !e.params.empty() && e.params.back().type == "int32_t*";
}

constexpr std::size_t kArena = 16384;  // bytes of each pointer argument's arena
constexpr std::size_t kAhead = 8192;   // of them ahead of the pointer (rows a filter reads above)
constexpr int kRows = 64;              // entries of a row-pointer array
constexpr int32_t kStep = 256;
constexpr uint8_t kCanary = 0x5A;

// The arenas of one export and the baseline arguments pointing into them.
class Frame {
public:
    explicit Frame(const Export& e) : e_(e) {
        const std::size_t n = e.params.size();
        arenas_.assign(n, std::vector<uint8_t>(kArena + 64));
        rowArrays_.assign(n, std::vector<void*>(kRows));
        base_.v.resize(n);
        for (std::size_t k = 0; k < n; ++k) {
            const Param& p = e.params[k];
            ozkhostile::Value& x = base_.v[k];
            if (isRowArray(p)) {
                for (int r = 0; r < kRows; ++r) rowArrays_[k][r] = arena(k) + (r * kStep) % (kArena - kStep);
                x.ptr = rowArrays_[k].data();
            } else if (isPointer(p)) {
                x.ptr = arena(k) + kAhead;
            } else if (isRoi(p)) {
                x.roi = {8, 8};
            } else if (isFloat(p)) {
                x.f = 1.0;
            } else if (isStep(p)) {
                x.i = kStep;
            } else if (p.type == "OzkFixedMask") {
                x.i = ozkFixedMask3x3;
            } else if (p.type == "OzkPixelPos") {
                x.pos = {1, 1};
            } else if (p.type == "OzkBox") {
                x.box = {0, 0, 4, 4};
            } else if (p.type == "OzkSubpixelPos") {
                x.sub = {1.0f, 1.0f};
            } else if (p.name.find("order") != std::string::npos || p.name.find("Border") != std::string::npos) {
                x.i = ozkEdgeReplicate;
            } else {
                x.i = 3;
            }
        }
    }

    const Args& base() const { return base_; }

    void fill() {
        for (std::size_t k = 0; k < arenas_.size(); ++k) {
            std::memset(arenas_[k].data(), kCanary, arenas_[k].size());
            for (int r = 0; r < kRows; ++r) rowArrays_[k][r] = arena(k) + (r * kStep) % (kArena - kStep);
        }
    }
    // The first output parameter whose arena changed, or -1.
    int changedOutput() const {
        for (std::size_t k = 0; k < arenas_.size(); ++k) {
            if (!isOutput(e_.params[k])) continue;
            for (uint8_t b : arenas_[k])
                if (b != kCanary) return int(k);
        }
        return -1;
    }

private:
    uint8_t* arena(std::size_t k) {
        uint8_t* p = arenas_[k].data();
        return p + (64 - reinterpret_cast<uintptr_t>(p) % 64) % 64;
    }
    const Export& e_;
    std::vector<std::vector<uint8_t>> arenas_;
    std::vector<std::vector<void*>> rowArrays_;
    Args base_;
};

// The ROI and step of the guarded-image variants: every image is exactly step x kRoiH bytes with
// a no-access page after it, so a row read with the wrong step faults.
constexpr int32_t kRoiW = 32, kRoiH = 4;

bool is32BitInteger(const Param& p) {
    if (isPointer(p) || isFloat(p) || isStep(p)) return false;
    if (p.type == "int32_t" || p.type == "uint32_t") return true;
    for (const char* t : {"OzkBorderMode", "OzkFixedMask", "OzkMetric", "OzkElemType", "OzkDerivFilter",
                          "OzkDerivKind", "OzkMagnitudeRule", "OzkCallerHint"})
        if (p.type == t) return true;
    return false;
}

// Codes and sizes a call of e most likely accepts, by type and name.
void likelyValue(const Export& e, const Param& p, ozkhostile::Value& x) {
    const std::string type = ozkhostile::splitName(e.name).type;
    auto named = [&](const char* w) { return p.name.find(w) != std::string::npos; };
    if (p.type == "OzkDerivFilter") x.i = ozkDerivFilterSobel;
    else if (p.type == "OzkMagnitudeRule") x.i = ozkMagnitudeAbsSum;
    else if (p.type == "OzkMetric") x.i = ozkMetricCityBlock;
    else if (p.type == "OzkDerivKind") x.i = ozkDerivSobel;
    else if (p.type == "OzkElemType" || named("dataType")) x.i = ozkhostile::elemCodeOf(type);
    else if (named("hannels")) x.i = ozkhostile::channelsOf(type);
    else if (p.name == "coi") x.i = 1;
    else if (p.name == "roiWidth") x.i = kRoiW;
    else if (named("cale") || named("BitOffset")) x.i = 0;
    else if (named("ivisor") || named("count") || named("Count")) x.i = 1;
}

// Valid states for the step variants of exports that take one, for the ROI kRoiW x kRoiH: the
// maker puts the state (and its work buffer) into storage and their addresses into the arguments.
using Storage = std::vector<std::vector<uint8_t>>;
void setPointer(const Export& e, Args& a, const char* name, void* p) {
    for (std::size_t k = 0; k < e.params.size(); ++k)
        if (e.params[k].name == name) a.v[k].ptr = p;
}
bool makeFastState(const Export& e, Args& a, Storage& st) {
    const OzkRoiSize image{kRoiW, kRoiH};
    int32_t specSize = 0, bufferSize = 0;
    // With the score map, so that its step is checked too.
    const int32_t options = 0x04 | ozkFastNScore;
    if (ozkiFastNGetSize(image, 1, 5, 1, options, ozkElem8u, 1, &specSize) < 0) return false;
    uint8_t* spec = st.emplace_back(std::size_t(specSize)).data();
    if (ozkiFastNInit(image, 1, 5, 1, options, 10.0f, ozkElem8u, 1, spec) < 0) return false;
    if (ozkiFastNGetBufferSize(spec, image, &bufferSize) < 0) return false;
    setPointer(e, a, "pSpecBuffer", spec);
    setPointer(e, a, "pBuffer", st.emplace_back(std::size_t(bufferSize) + 1).data());
    for (std::size_t k = 0; k < e.params.size(); ++k)
        if (e.params[k].type == "OzkPixelPos") a.v[k].pos = {0, 0};
    return true;
}
bool makeHoughProbState(const Export& e, Args& a, Storage& st) {
    const OzkRoiSize roi{kRoiW, kRoiH};
    int32_t specSize = 0, bufferSize = 0;
    if (ozkiHoughProbLineGetSize_8u_C1R(roi, 1.0f, 0.1f, &specSize, &bufferSize) < 0) return false;
    uint8_t* spec = st.emplace_back(std::size_t(specSize)).data();
    if (ozkiHoughProbLineInit_8u32f_C1R(roi, 1.0f, 0.1f, 0, reinterpret_cast<OzkHoughProbLineSpec*>(spec)) < 0)
        return false;
    setPointer(e, a, "pSpec", spec);
    setPointer(e, a, "pBuffer", st.emplace_back(std::size_t(bufferSize) + 1).data());
    return true;
}
struct StateMaker {
    const char* function;  // a prefix of the function names
    bool (*make)(const Export&, Args&, Storage&);
};
const StateMaker kStateMakers[] = {
    {"ozkiFastN_8u_C1R", makeFastState},
    {"ozkiFastN2DToVec_8u", makeFastState},
    {"ozkiHoughProbLine_8u32f_C1R", makeHoughProbState},
};

// Turns base into a call that succeeds with the nominal steps where it can: the likely values of
// each code, then, while the call fails, each integer parameter in turn over a few common values.
// The calls run in the arenas (ROI in the middle of each), with images at their nominal steps.
template <class Run, class Say>
bool wellFormed(const Export& e, const Frame& frame, Run& run, Say& say,
                const std::vector<ozkhostile::ImageParam>& images, std::vector<int64_t>& nominal,
                std::vector<int32_t>& imageRows, Args& base, bool withState) {
    for (std::size_t i = 0; i < images.size(); ++i) base.v[images[i].step].i = nominal[i];
    auto tryIt = [&](const Args& a) { return run(Variant::ShortStep, "(finding a well-formed call)", a, false, false) >= 0; };
    (void)frame;
    // A state object in the arena is not one: only its checks can be reached, unless a maker
    // built a real one.
    if (ozkhostile::takesState(e) && !withState && e.name.find("InitAlloc") == std::string::npos) return false;
    if (tryIt(base)) {
        say("WELLFORMED");
        return true;
    }
    // Images larger than the ROI: one or two pixels and rows more (integral tables) or twice as
    // many (doubling), each image alone or every image but the sources.
    const std::pair<int32_t, int32_t> larger[] = {{kRoiW + 1, kRoiH + 1}, {kRoiW + 2, kRoiH + 2}, {2 * kRoiW, 2 * kRoiH}};
    for (auto [width, height] : larger) {
        std::vector<std::vector<std::size_t>> groups;
        std::vector<std::size_t> notSources;
        for (std::size_t i = 0; i < images.size(); ++i) {
            groups.push_back({i});
            if (images[i].name->rfind("pSrc", 0) != 0) notSources.push_back(i);
        }
        groups.push_back(notSources);
        for (const std::vector<std::size_t>& g : groups) {
            Args a = base;
            std::vector<int64_t> rows = nominal;
            std::vector<int32_t> heights = imageRows;
            for (std::size_t i : g) {
                rows[i] = ozkhostile::imageRowBytes(images[i], width, 0);
                heights[i] = height;
                a.v[images[i].step].i = rows[i];
            }
            if (!g.empty() && tryIt(a)) {
                base = a;
                nominal = rows;
                imageRows = heights;
                say("WELLFORMED");
                return true;
            }
        }
    }
    const int64_t common[] = {0, 1, 2, 3, 4, 5, 8, 33, 55, 16};
    for (std::size_t k = 0; k < e.params.size(); ++k) {
        if (!is32BitInteger(e.params[k])) continue;
        for (int64_t v : common) {
            Args a = base;
            a.v[k].i = v;
            if (tryIt(a)) {
                base = a;
                say("WELLFORMED");
                return true;
            }
        }
    }
    return false;
}

// The variants that put every image in a guarded buffer of exactly its step times its rows: a
// step one element short of the row, a step that is not a multiple of the element size, and ROIs
// far larger than the images with the steps of the small images. Each must fail at a step or size
// check and touch nothing.
template <class Run, class Say>
void sweepImages(const Export& e, const Frame& frame, Run& run, Say& say, Args& extremeBase, Storage& states,
                 bool& withState) {
    Args base;
    const std::vector<ozkhostile::ImageParam> images = ozkhostile::imagesOf(e);
    base = frame.base();
    for (std::size_t k = 0; k < e.params.size(); ++k)
        if (isRoi(e.params[k])) base.v[k].roi = ozkhostile::isImageRoi(e.params[k]) ? OzkRoiSize{kRoiW, kRoiH}
                                                                                    : OzkRoiSize{3, 3};
    for (std::size_t k = 0; k < e.params.size(); ++k)
        if (is32BitInteger(e.params[k])) likelyValue(e, e.params[k], base.v[k]);
    std::vector<int64_t> nominal;
    for (const ozkhostile::ImageParam& im : images)
        nominal.push_back(ozkhostile::imageRowBytes(im, kRoiW, im.bitOffset >= 0 ? base.v[std::size_t(im.bitOffset)].i : 0));
    std::vector<int32_t> imageRows(images.size(), kRoiH);  // rows of each image
    for (const StateMaker& m : kStateMakers)
        if (e.name.rfind(m.function, 0) == 0) withState = m.make(e, base, states);
    // Without a call that succeeds, the extreme integers start from the arena's arguments with
    // the likely codes (an 8 x 8 ROI with roomy steps).
    if (isSizeQuery(e) || !wellFormed(e, frame, run, say, images, nominal, imageRows, base, withState)) {
        Args plain = frame.base();
        for (std::size_t k = 0; k < e.params.size(); ++k)
            if (is32BitInteger(e.params[k])) likelyValue(e, e.params[k], plain.v[k]);
        extremeBase = plain;
    } else {
        extremeBase = base;
    }
    if (images.empty()) return;

    auto guarded = [&](Variant v, const std::string& what, Args a, const std::vector<int64_t>& steps) {
        std::vector<std::unique_ptr<ozktest::GuardedBuffer>> bufs;
        for (std::size_t i = 0; i < images.size(); ++i) {
            const std::size_t bytes = std::size_t(steps[i]) * std::size_t(imageRows[i]);
            bufs.push_back(std::make_unique<ozktest::GuardedBuffer>(bytes, ozktest::Guard::After));
            std::memset(bufs.back()->data(), kCanary, bytes);
            a.v[images[i].ptr].ptr = bufs.back()->data();
            a.v[images[i].step].i = steps[i];
        }
        const OzkResult r = run(v, what, a, true, true);
        if (r >= 0) return;
        for (std::size_t i = 0; i < images.size(); ++i) {
            const uint8_t* p = bufs[i]->data();
            for (std::size_t b = 0; b < bufs[i]->size(); ++b)
                if (p[b] != kCanary) {
                    say("FAIL " + std::string(variantName(v)) + " " + what + ": wrote to " + *images[i].name +
                        " and returned " + std::to_string(r));
                    break;
                }
        }
    };

    for (std::size_t i = 0; i < images.size(); ++i) {
        const ozkhostile::ImageParam& im = images[i];
        const std::string& stepName = e.params[im.step].name;
        if (!accepted(e.name, stepName, Variant::ShortStep)) {
            std::vector<int64_t> steps = nominal;
            steps[i] -= im.bitOffset >= 0 ? 1 : im.elem;
            guarded(Variant::ShortStep, stepName + " " + std::to_string(steps[i]), base, steps);
        }
        if (im.elem > 1 && !accepted(e.name, stepName, Variant::OddStep)) {
            std::vector<int64_t> steps = nominal;
            steps[i] += im.elem / 2;
            guarded(Variant::OddStep, stepName + " " + std::to_string(steps[i]), base, steps);
        }
    }
    std::vector<int> rois;
    for (const ozkhostile::ImageParam& im : images)
        if (im.roi >= 0 && std::find(rois.begin(), rois.end(), im.roi) == rois.end()) rois.push_back(im.roi);
    for (int r : rois) {
        const std::string& name = e.params[std::size_t(r)].name;
        if (accepted(e.name, name, Variant::HugeRoi)) continue;
        const OzkRoiSize huge[] = {{46341, 46341}, {65536, 65536}, {INT_MAX, INT_MAX}};
        for (OzkRoiSize roi : huge) {
            Args a = base;
            a.v[std::size_t(r)].roi = roi;
            guarded(Variant::HugeRoi, name + " " + std::to_string(roi.width) + "x" + std::to_string(roi.height), a,
                    nominal);
        }
    }
}

// Every integer parameter (sizes, counts, scale factors, levels, codes) at INT_MAX and INT_MIN, and
// the sizes and positions that are not an image's ROI with such fields: no crash, hang or
// undefined behaviour, and nothing written when the call fails.
// The calls start from the prepared arguments (likely codes, a call that succeeds where one was
// found). A state object the sweep cannot build is left to the state chains: the interface asks
// for one made by its initialiser, and the arena holds none (nor is it the queried size of one).
// The allocating initialisers are swept.
template <class Run>
void sweepExtremeIntegers(const Export& e, const Args& base, bool withState, Run& run) {
    if (isSizeQuery(e)) return;  // swept to the 32-bit ends with its own checks
    if (ozkhostile::takesState(e) && !withState && e.name.find("InitAlloc") == std::string::npos) return;
    const bool hasImages = !ozkhostile::imagesOf(e).empty();
    for (std::size_t k = 0; k < e.params.size(); ++k) {
        const Param& p = e.params[k];
        if (accepted(e.name, p.name, Variant::ExtremeInt)) continue;
        auto one = [&](const std::string& what, const Args& a) { run(Variant::ExtremeInt, p.name + " " + what, a, false, true); };
        if (is32BitInteger(p)) {
            for (int64_t v : {int64_t(INT_MAX), int64_t(INT_MIN)}) {
                Args a = base;
                a.v[k].i = v;
                one(std::to_string(v), a);
            }
        } else if (isRoi(p) && (!hasImages || !ozkhostile::isImageRoi(p))) {
            const OzkRoiSize vals[] = {{INT_MAX, INT_MAX}, {INT_MAX, 3}, {3, INT_MAX}, {INT_MIN, INT_MIN}};
            for (OzkRoiSize v : vals) {
                Args a = base;
                a.v[k].roi = v;
                one(std::to_string(v.width) + "x" + std::to_string(v.height), a);
            }
        } else if (p.type == "OzkPixelPos") {
            const OzkPixelPos vals[] = {{INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MAX, 0}, {0, INT_MIN}};
            for (OzkPixelPos v : vals) {
                Args a = base;
                a.v[k].pos = v;
                one(std::to_string(v.x) + "," + std::to_string(v.y), a);
            }
        }
    }
}

// Runs in the child: every variant of one export; failures and progress go to say().
template <class Say>
void sweepExport(const Export& e, Say& say, long* calls) {
    Frame frame(e);
    // OZK_HOSTILE_TRACE=<name prefix> lists every call of those exports with its result.
    const char* only = std::getenv("OZK_HOSTILE_TRACE");
    const bool trace = only != nullptr && e.name.rfind(only, 0) == 0;
    auto run = [&](Variant v, const std::string& what, const Args& a, bool expectError, bool expectUntouched) {
        frame.fill();
        say("CALL " + std::string(variantName(v)) + ": " + what);
        const OzkResult r = e.call(a);
        ++*calls;
        if (trace) std::fprintf(stderr, "%s: %s %s -> %d\n", e.name.c_str(), variantName(v), what.c_str(), r);
        if (expectError && r >= 0)
            say("FAIL " + std::string(variantName(v)) + " " + what + ": returned " + std::to_string(r) + ", not an error");
        if (expectUntouched && r < 0) {
            const int k = frame.changedOutput();
            if (k >= 0)
                say("FAIL " + std::string(variantName(v)) + " " + what + ": wrote to " + e.params[std::size_t(k)].name +
                    " and returned " + std::to_string(r));
        }
        return r;
    };

    for (std::size_t k = 0; k < e.params.size(); ++k) {
        const Param& p = e.params[k];
        if (isPointer(p)) {
            Args a = frame.base();
            a.v[k].ptr = nullptr;
            const bool ok = accepted(e.name, p.name, Variant::NullPointer);
            run(Variant::NullPointer, p.name, a, !ok, true);
        }
        if (isRoi(p) && !isSizeQuery(e)) {
            const OzkRoiSize bad[] = {{0, 8}, {8, 0}, {-1, 8}, {8, -1}, {INT_MIN, 8}, {8, INT_MIN}, {0, 0}};
            for (OzkRoiSize roi : bad) {
                Args a = frame.base();
                a.v[k].roi = roi;
                const bool ok = accepted(e.name, p.name, Variant::BadRoi);
                run(Variant::BadRoi, p.name + " " + std::to_string(roi.width) + "x" + std::to_string(roi.height), a, !ok,
                    true);
            }
        }
        if (isStep(p)) {
            const int64_t bad[] = {0, -kStep, INT_MIN};
            for (int64_t s : bad) {
                Args a = frame.base();
                a.v[k].i = s;
                const bool ok = accepted(e.name, p.name, Variant::BadStep);
                run(Variant::BadStep, p.name + " " + std::to_string(s), a, !ok, true);
            }
        }
    }

    Args prepared;
    Storage states;
    bool withState = false;
    sweepImages(e, frame, run, say, prepared, states, withState);
    sweepExtremeIntegers(e, prepared, withState, run);

    if (isSizeQuery(e)) {
        const std::size_t out = e.params.size() - 1;
        const int32_t dims[] = {1, 7, 4096, 46341, 65535, 65536, INT32_MAX / 2, INT32_MAX};
        std::vector<Args> cases;
        for (std::size_t k = 0; k < out; ++k) {
            const Param& p = e.params[k];
            if (isRoi(p)) {
                const bool readsIt = accepted(e.name, p.name, Variant::SizeQuery);
                for (int32_t w : dims)
                    for (int32_t h : dims) {
                        if (readsIt && int64_t(w) * h > int64_t(kArena)) continue;
                        Args a = frame.base();
                        a.v[k].roi = {w, h};
                        cases.push_back(a);
                    }
            } else if (!isPointer(p) && !isFloat(p) && p.type.rfind("Ozk", 0) != 0) {
                const int64_t vals[] = {INT32_MIN, -1, 0, 1, 2, 31, 65536, INT32_MAX};
                for (int64_t v : vals) {
                    Args a = frame.base();
                    a.v[k].i = v;
                    cases.push_back(a);
                }
            }
        }
        for (const Args& a : cases) {
            frame.fill();
            int32_t* size = static_cast<int32_t*>(a.v[out].ptr);
            say("CALL size query");
            const OzkResult r = e.call(a);
            ++*calls;
            int32_t got;
            std::memcpy(&got, size, 4);
            const int32_t canary = int32_t(0x5A5A5A5A);
            if (r >= 0 && got < 0) say("FAIL size query: success with a negative size " + std::to_string(got));
            if (r < 0 && got != canary) say("FAIL size query: wrote a size and returned " + std::to_string(r));
        }
    }
}

struct Outcome {
    std::vector<std::string> failures;
    long calls = 0;
    bool wellFormed = false;  // the image variants started from a call that succeeds
};

Outcome sweepInChild(const Export& e) {
    Outcome o;
    const ozkhostile::ChildRun run = ozkhostile::runForked(20, [&](auto& say) {
        long calls = 0;
        sweepExport(e, say, &calls);
        say("CALLS " + std::to_string(calls));
    });
    std::string lastCall;
    for (const std::string& line : run.lines) {
        if (line.rfind("CALL ", 0) == 0) lastCall = line.substr(5);
        if (line.rfind("CALLS ", 0) == 0) o.calls = std::stol(line.substr(6));
        if (line.rfind("FAIL ", 0) == 0) o.failures.push_back(line.substr(5));
        if (line == "WELLFORMED") o.wellFormed = true;
    }
    if (!run.ok()) o.failures.push_back(run.ending() + " in " + lastCall);
    return o;
}

TEST(Hostile, EveryExportRefusesHostileArguments) {
    const auto t0 = std::chrono::steady_clock::now();
    long calls = 0;
    int failing = 0, withImages = 0, wellFormed = 0;
    std::string notWellFormed;
    for (const Export& e : ozkhostile::exports()) {
        const Outcome o = sweepInChild(e);
        calls += o.calls;
        if (!ozkhostile::imagesOf(e).empty() && !ozkhostile::takesState(e)) {
            ++withImages;
            wellFormed += o.wellFormed;
            if (!o.wellFormed) notWellFormed += " " + e.name;
        }
        if (!o.failures.empty()) ++failing;
        for (const std::string& f : o.failures) ADD_FAILURE() << e.name << ": " << f;
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("hostile sweep: %zu exports, %ld calls, %.1f s, %d failing; the step variants of %d of %d exports "
                "with images and no state start from a call that succeeds\n",
                ozkhostile::exports().size(), calls, s, failing, wellFormed, withImages);
    if (std::getenv("OZK_HOSTILE_TRACE") != nullptr) std::printf("not well-formed:%s\n", notWellFormed.c_str());
}

TEST(Hostile, TableCoversEveryExport) {
    // The linker's export list (from the same header, by another reader) against the table: every
    // exported function but the version query is swept.
    std::FILE* f = std::fopen(OZK_EXPORTS_LIST, "r");
    ASSERT_NE(nullptr, f) << OZK_EXPORTS_LIST;
    std::vector<std::string> names;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        std::string n(line);
        while (!n.empty() && (n.back() == '\n' || n.back() == '\r')) n.pop_back();
        if (!n.empty()) names.push_back(n);
    }
    std::fclose(f);
    std::vector<std::string> swept;
    for (const Export& e : ozkhostile::exports()) swept.push_back(e.name);
    for (const std::string& n : names) {
        if (n == "ozkcvGetLibVersion") continue;
        EXPECT_NE(swept.end(), std::find(swept.begin(), swept.end(), n)) << n << " is exported but not swept";
    }
    EXPECT_EQ(names.size() - 1, swept.size());
}

}  // namespace
