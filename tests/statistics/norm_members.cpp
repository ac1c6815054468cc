// The norm exports behind one signature, by element type.
#include "statistics/norm_model.h"

namespace normmodel {

// The lambda captures nothing and has the Call signature, so tests can loop over Members without
// knowing which arguments an export takes. This wrapper casts the untyped pointer back to T and
// drops the second image, its step and the channel index, which is why a one-image member may be
// called with nullptr as its second image.
#define ONE_C1(fn, T)                                                                                     \
    [](const void* s, int st, const void*, int, const uint8_t* m, int ms, OzkRoiSize r, int, double* o) { \
        return fn(static_cast<const T*>(s), st, m, ms, r, o);                                             \
    }
// The channel index goes through unchanged and counts from 1, while the scalar model counts from
// 0.
#define ONE_C3(fn, T)                                                                                       \
    [](const void* s, int st, const void*, int, const uint8_t* m, int ms, OzkRoiSize r, int c, double* o) { \
        return fn(static_cast<const T*>(s), st, m, ms, r, c, o);                                            \
    }
#define TWO_C1(fn, T)                                                                             \
    [](const void* a, int sa, const void* b, int sb, const uint8_t* m, int ms, OzkRoiSize r, int, \
       double* o) { return fn(static_cast<const T*>(a), sa, static_cast<const T*>(b), sb, m, ms, r, o); }
#define TWO_C3(fn, T)                                                                               \
    [](const void* a, int sa, const void* b, int sb, const uint8_t* m, int ms, OzkRoiSize r, int c, \
       double* o) { return fn(static_cast<const T*>(a), sa, static_cast<const T*>(b), sb, m, ms, r, c, o); }

// The name string and the function come from the same arguments, so a lookup by name cannot reach
// another export. K = L2 and tn = 8u give ozkiNorm_L2_8u_C1MR first, then five more members.
#define KIND_MEMBERS(K, T, tn)                                                                               \
    Member{"ozkiNorm_" #K "_" #tn "_C1MR", Measure::One, Kind::K, 1, ONE_C1(ozkiNorm_##K##_##tn##_C1MR, T)}, \
        Member{"ozkiNorm_" #K "_" #tn "_C3CMR", Measure::One, Kind::K, 3,                                    \
               ONE_C3(ozkiNorm_##K##_##tn##_C3CMR, T)},                                                      \
        Member{"ozkiNormDiff_" #K "_" #tn "_C1MR", Measure::Diff, Kind::K, 1,                                \
               TWO_C1(ozkiNormDiff_##K##_##tn##_C1MR, T)},                                                   \
        Member{"ozkiNormDiff_" #K "_" #tn "_C3CMR", Measure::Diff, Kind::K, 3,                               \
               TWO_C3(ozkiNormDiff_##K##_##tn##_C3CMR, T)},                                                  \
        Member{"ozkiNormRel_" #K "_" #tn "_C1MR", Measure::Rel, Kind::K, 1,                                  \
               TWO_C1(ozkiNormRel_##K##_##tn##_C1MR, T)},                                                    \
        Member {                                                                                             \
        "ozkiNormRel_" #K "_" #tn "_C3CMR", Measure::Rel, Kind::K, 3,                                        \
            TWO_C3(ozkiNormRel_##K##_##tn##_C3CMR, T)                                                        \
    }

// Three kinds of six members give 18 per type. checkAgainstModel draws from one generator across
// the whole list, so reordering it changes the random images each member gets.
#define TYPE_MEMBERS(T, tn) KIND_MEMBERS(Inf, T, tn), KIND_MEMBERS(L1, T, tn), KIND_MEMBERS(L2, T, tn)

// The header declares these specializations and gives the primary template no body, so a new
// element type needs both a declaration there and a definition here.
template <>
std::vector<Member> membersOf<uint8_t>() {
    // The suffix 8u is not an identifier, but it pastes into one because an underscore always
    // comes before it.
    return {TYPE_MEMBERS(uint8_t, 8u)};
}
template <>
std::vector<Member> membersOf<int8_t>() {
    return {TYPE_MEMBERS(int8_t, 8s)};
}
template <>
std::vector<Member> membersOf<uint16_t>() {
    return {TYPE_MEMBERS(uint16_t, 16u)};
}
template <>
std::vector<Member> membersOf<float>() {
    return {TYPE_MEMBERS(float, 32f)};
}

}  // namespace normmodel
