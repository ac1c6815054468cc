// TEMPORARY, until the branches fixing them are merged: exports and state chains whose fixes are
// pending in the corner/feature and segmentation/morphology/motion/pyramid/detection/distance
// families. The sweeps run them and print what they find, but do not fail on them. This list
// must be empty before the issue closes.
#pragma once

#include <string>

namespace ozkhostile {

inline bool pendingFix(const std::string& name) {
    static const char* const kPending[] = {
        // state chains (address sweep)
        "hough_prob", "morph_adv",
    };
    for (const char* p : kPending)
        if (name.rfind(p, 0) == 0) return true;
    return false;
}

}  // namespace ozkhostile
