// The sweep's model of the images an export takes: each pointer followed by its row step, with its
// element size (from the pointer's type), its channel count (from the name's channel suffix; masks
// have one), the ROI its rows are measured by (a source's or destination's own ROI where the export
// has one) and, for bit images, the bit offset that its rows start at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hostile/hostile_table.h"

namespace ozkhostile {

struct ImageParam {
    std::size_t ptr = 0, step = 0;
    int roi = -1;        // the OzkRoiSize parameter its rows follow
    int elem = 1;        // bytes of one element
    int channels = 1;
    int bitOffset = -1;  // the parameter of its bit offset (bit images), else -1
    const std::string* name = nullptr;
};

inline bool isStepParam(const Param& p) {
    return p.type.back() != '*' && (p.name.find("Step") != std::string::npos || p.name == "step");
}

inline bool isImageRoi(const Param& p) {
    if (p.type != "OzkRoiSize") return false;
    for (const char* w : {"mask", "Mask", "kernel", "Kernel", "win", "Win"})
        if (p.name.find(w) != std::string::npos) return false;
    return true;
}

inline int elemBytesOf(std::string type) {
    for (const char* w : {"const ", "*", " "})
        for (std::size_t at; (at = type.find(w)) != std::string::npos;) type.erase(at, std::string(w).size());
    if (type == "int16_t" || type == "uint16_t") return 2;
    if (type == "int32_t" || type == "uint32_t" || type == "float") return 4;
    if (type == "double" || type == "int64_t" || type == "uint64_t") return 8;
    return 1;
}

// The channel counts of the suffix: "_C3C1R" gives {3, 1}, "_AC4R" {4}, none {1}.
inline std::vector<int> suffixChannels(const std::string& name) {
    std::vector<int> c;
    for (std::size_t at = name.rfind('_'); at != std::string::npos && at + 1 < name.size();) {
        for (std::size_t i = at + 1; i + 1 < name.size(); ++i)
            if (name[i] == 'C' && name[i + 1] >= '1' && name[i + 1] <= '4') c.push_back(name[i + 1] - '0');
        break;
    }
    if (c.empty()) c.push_back(1);
    return c;
}

inline std::vector<ImageParam> imagesOf(const Export& e) {
    std::vector<ImageParam> out;
    const std::vector<int> ch = suffixChannels(e.name);
    for (std::size_t k = 1; k < e.params.size(); ++k) {
        const Param& s = e.params[k];
        const Param& p = e.params[k - 1];
        if (!isStepParam(s) || p.type.back() != '*' || p.type.find('*') != p.type.rfind('*')) continue;
        ImageParam im;
        im.ptr = k - 1;
        im.step = k;
        im.name = &p.name;
        im.elem = elemBytesOf(p.type);
        // The channels of the suffix belong to the source, destination and image planes (a C3C1
        // destination has one); masks, markers, maps and the other planes have one.
        const bool dst = p.name.rfind("pDst", 0) == 0 && p.name.rfind("pDstEdges", 0) != 0;
        bool plane = dst || p.name.rfind("pSrc", 0) == 0;
        for (const char* n : {"pImage", "pBackground", "pForeground", "pRef"}) plane = plane || p.name == n;
        im.channels = !plane ? 1 : dst && ch.size() > 1 ? ch[1] : ch[0];
        // Its ROI: the source's or destination's own where there is one, else the first image ROI.
        const bool src = p.name.rfind("pSrc", 0) == 0 && p.name.rfind("pSrcDst", 0) != 0;
        for (std::size_t j = 0; j < e.params.size(); ++j) {
            const Param& r = e.params[j];
            if (!isImageRoi(r)) continue;
            const bool rs = r.name.rfind("src", 0) == 0, rd = r.name.rfind("dst", 0) == 0;
            if ((src && rs) || (dst && rd)) {
                im.roi = int(j);
                break;
            }
            if (im.roi < 0 && !rs && !rd) im.roi = int(j);
        }
        if (im.roi < 0)
            for (std::size_t j = 0; j < e.params.size() && im.roi < 0; ++j)
                if (isImageRoi(e.params[j])) im.roi = int(j);
        if (k + 1 < e.params.size() && e.params[k + 1].name.find("BitOffset") != std::string::npos)
            im.bitOffset = int(k + 1);
        out.push_back(im);
    }
    return out;
}

// Bytes of one row of the image over width pixels (bits from the bit offset on for bit images).
inline int64_t imageRowBytes(const ImageParam& im, int64_t width, int64_t bitOffset) {
    if (im.bitOffset >= 0) return (width + bitOffset + 7) / 8;
    return width * im.channels * im.elem;
}

}  // namespace ozkhostile
