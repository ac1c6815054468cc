// The hostile-input sweep's view of the exports: each function with its declared parameters and a
// caller that converts an argument pack to the declared types.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "ozkcv.h"

namespace ozkhostile {

// One argument: a pointer, an integer, a floating-point value or a record passed by value.
struct Value {
    void* ptr = nullptr;
    int64_t i = 0;
    double f = 0.0;
    OzkRoiSize roi{0, 0};
    OzkPixelPos pos{0, 0};
    OzkSubpixelPos sub{0.0f, 0.0f};
    OzkBox box{0, 0, 0, 0};
};

struct Args {
    std::vector<Value> v;

    template <class T>
    T get(int k) const {
        const Value& x = v[std::size_t(k)];
        if constexpr (std::is_pointer_v<T>) return reinterpret_cast<T>(x.ptr);
        else if constexpr (std::is_same_v<T, OzkRoiSize>) return x.roi;
        else if constexpr (std::is_same_v<T, OzkPixelPos>) return x.pos;
        else if constexpr (std::is_same_v<T, OzkSubpixelPos>) return x.sub;
        else if constexpr (std::is_same_v<T, OzkBox>) return x.box;
        else if constexpr (std::is_floating_point_v<T>) return T(x.f);
        else if constexpr (std::is_integral_v<T>) return T(x.i);
        else static_assert(sizeof(T) == 0, "a parameter type the sweep does not know");
    }
};

struct Param {
    std::string type;
    std::string name;
};

struct Export {
    std::string name;
    std::vector<Param> params;
    OzkResult (*call)(const Args&);
};

const std::vector<Export>& exports();

}  // namespace ozkhostile
