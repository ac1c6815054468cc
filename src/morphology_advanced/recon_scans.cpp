// The reconstruction scan routines by name and the table the exports pick them from.
#include "morphology_advanced/recon_scans.h"

namespace ozk {

// Each scan wrapper fixes four template arguments: the element type, Dilate or Erode, a flag that
// is true for the Inf names and false for the L1 names, and 1 or -1 for Forward or Backward.
// Nothing else is decided here, so a change inside firstScan reaches every First wrapper, while a
// wrong template argument affects a single name.
void reconDilateFirstForwardScan_L1_8u(const uint8_t* k, int32_t ks, uint8_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone) {
    // The L1 form has no b parameter, so nullptr fills the last argument. Code that runs with the
    // flag false must not read or write through that pointer.
    recon::firstScan<uint8_t, recon::Dilate, false, 1>(k, ks, m, ms, w, r0, r1, alone, nullptr);
}
// The signature is the same as that of the forward scan, so exchanging the two compiles without
// complaint, both in a call and in the table below. The sign in the template arguments is the only
// thing that tells them apart.
void reconDilateFirstBackwardScan_L1_8u(const uint8_t* k, int32_t ks, uint8_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone) {
    // r0 and r1 keep their order for the backward direction. The wrapper does not swap them, so a
    // caller passes the pair the same way for both directions and the template works out the rest
    // from the sign.
    recon::firstScan<uint8_t, recon::Dilate, false, -1>(k, ks, m, ms, w, r0, r1, alone, nullptr);
}
// A pass hands back the int32_t of iteratedPass unchanged, where the first scans return nothing.
// mode stands in the same eighth position, with the same type, as alone in the first scans, so a
// value meant for one is accepted silently by the other.
int32_t reconDilateForwardPass_L1_8u(const uint8_t* k, int32_t ks, uint8_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, uint8_t* g) {
    return recon::iteratedPass<uint8_t, recon::Dilate, false, 1>(k, ks, m, ms, w, r0, r1, mode, f, g, nullptr);
}
// In the 8u passes f and g are both uint8_t pointers, so a swapped pair still compiles. In the
// wider types f stays a byte pointer while g takes the element type, and the compiler rejects the
// swap.
int32_t reconDilateBackwardPass_L1_8u(const uint8_t* k, int32_t ks, uint8_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, uint8_t* g) {
    return recon::iteratedPass<uint8_t, recon::Dilate, false, -1>(k, ks, m, ms, w, r0, r1, mode, f, g, nullptr);
}
// b is the one thing the Inf form takes beyond the L1 form. It is writable, has the element type,
// and is handed on as it comes with no null check at this level, so the caller provides and keeps
// the memory.
void reconDilateFirstForwardScan_Inf_8u(const uint8_t* k, int32_t ks, uint8_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone, uint8_t* b) {
    recon::firstScan<uint8_t, recon::Dilate, true, 1>(k, ks, m, ms, w, r0, r1, alone, b);
}
void reconDilateFirstBackwardScan_Inf_8u(const uint8_t* k, int32_t ks, uint8_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone, uint8_t* b) {
    recon::firstScan<uint8_t, recon::Dilate, true, -1>(k, ks, m, ms, w, r0, r1, alone, b);
}
// Three byte pointers stand side by side here, so only their order f, g, b keeps them apart. The
// call below must repeat that order exactly.
int32_t reconDilateForwardPass_Inf_8u(const uint8_t* k, int32_t ks, uint8_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, uint8_t* g, uint8_t* b) {
    return recon::iteratedPass<uint8_t, recon::Dilate, true, 1>(k, ks, m, ms, w, r0, r1, mode, f, g, b);
}
int32_t reconDilateBackwardPass_Inf_8u(const uint8_t* k, int32_t ks, uint8_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, uint8_t* g, uint8_t* b) {
    return recon::iteratedPass<uint8_t, recon::Dilate, true, -1>(k, ks, m, ms, w, r0, r1, mode, f, g, b);
}
// With Erode the minimum spreads and the mask bounds from below. For a running value of 4, an
// element of 9 and a mask of 3, erosion gives max(min(4, 9), 3) = 4, where dilation gives
// min(max(4, 9), 3) = 3. Copying a Dilate wrapper and leaving the operation unchanged would still
// compile and give the wrong one of these two.
void reconErodeFirstForwardScan_L1_8u(const uint8_t* k, int32_t ks, uint8_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone) {
    recon::firstScan<uint8_t, recon::Erode, false, 1>(k, ks, m, ms, w, r0, r1, alone, nullptr);
}
void reconErodeFirstBackwardScan_L1_8u(const uint8_t* k, int32_t ks, uint8_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone) {
    recon::firstScan<uint8_t, recon::Erode, false, -1>(k, ks, m, ms, w, r0, r1, alone, nullptr);
}
// An erosion step cannot leave an integer value below its mask: with a running value of 4, an
// element of 2 and a mask of 6, the minimum is 2 and the mask lifts it to 6.
int32_t reconErodeForwardPass_L1_8u(const uint8_t* k, int32_t ks, uint8_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, uint8_t* g) {
    return recon::iteratedPass<uint8_t, recon::Erode, false, 1>(k, ks, m, ms, w, r0, r1, mode, f, g, nullptr);
}
int32_t reconErodeBackwardPass_L1_8u(const uint8_t* k, int32_t ks, uint8_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, uint8_t* g) {
    return recon::iteratedPass<uint8_t, recon::Erode, false, -1>(k, ks, m, ms, w, r0, r1, mode, f, g, nullptr);
}
// The parameter list equals that of the dilating Inf scan, so the type system does not separate
// the two operations either. Only the name and the second template argument do.
void reconErodeFirstForwardScan_Inf_8u(const uint8_t* k, int32_t ks, uint8_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone, uint8_t* b) {
    recon::firstScan<uint8_t, recon::Erode, true, 1>(k, ks, m, ms, w, r0, r1, alone, b);
}
void reconErodeFirstBackwardScan_Inf_8u(const uint8_t* k, int32_t ks, uint8_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone, uint8_t* b) {
    recon::firstScan<uint8_t, recon::Erode, true, -1>(k, ks, m, ms, w, r0, r1, alone, b);
}
int32_t reconErodeForwardPass_Inf_8u(const uint8_t* k, int32_t ks, uint8_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, uint8_t* g, uint8_t* b) {
    return recon::iteratedPass<uint8_t, recon::Erode, true, 1>(k, ks, m, ms, w, r0, r1, mode, f, g, b);
}
int32_t reconErodeBackwardPass_Inf_8u(const uint8_t* k, int32_t ks, uint8_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, uint8_t* g, uint8_t* b) {
    return recon::iteratedPass<uint8_t, recon::Erode, true, -1>(k, ks, m, ms, w, r0, r1, mode, f, g, b);
}
// The 16u dilations fill the first row of reconScanTable although the 8u ones are defined first;
// the order of definitions here has no bearing on the table. ks and ms are passed on as given,
// without scaling by the element size.
void reconDilateFirstForwardScan_L1_16u(const uint16_t* k, int32_t ks, uint16_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone) {
    recon::firstScan<uint16_t, recon::Dilate, false, 1>(k, ks, m, ms, w, r0, r1, alone, nullptr);
}
void reconDilateFirstBackwardScan_L1_16u(const uint16_t* k, int32_t ks, uint16_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone) {
    recon::firstScan<uint16_t, recon::Dilate, false, -1>(k, ks, m, ms, w, r0, r1, alone, nullptr);
}
// f remains a byte pointer for every element type, while g follows the type of the rows. Storage
// for g must therefore be sized in 16-bit elements, not in bytes.
int32_t reconDilateForwardPass_L1_16u(const uint16_t* k, int32_t ks, uint16_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, uint16_t* g) {
    return recon::iteratedPass<uint16_t, recon::Dilate, false, 1>(k, ks, m, ms, w, r0, r1, mode, f, g, nullptr);
}
int32_t reconDilateBackwardPass_L1_16u(const uint16_t* k, int32_t ks, uint16_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, uint16_t* g) {
    return recon::iteratedPass<uint16_t, recon::Dilate, false, -1>(k, ks, m, ms, w, r0, r1, mode, f, g, nullptr);
}
void reconDilateFirstForwardScan_Inf_16u(const uint16_t* k, int32_t ks, uint16_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone, uint16_t* b) {
    recon::firstScan<uint16_t, recon::Dilate, true, 1>(k, ks, m, ms, w, r0, r1, alone, b);
}
void reconDilateFirstBackwardScan_Inf_16u(const uint16_t* k, int32_t ks, uint16_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone, uint16_t* b) {
    recon::firstScan<uint16_t, recon::Dilate, true, -1>(k, ks, m, ms, w, r0, r1, alone, b);
}
// g and b now share the type uint16_t*, so exchanging those two goes unnoticed by the compiler,
// although f can no longer be mixed up with either. The same holds for the float and double
// passes.
int32_t reconDilateForwardPass_Inf_16u(const uint16_t* k, int32_t ks, uint16_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, uint16_t* g, uint16_t* b) {
    return recon::iteratedPass<uint16_t, recon::Dilate, true, 1>(k, ks, m, ms, w, r0, r1, mode, f, g, b);
}
int32_t reconDilateBackwardPass_Inf_16u(const uint16_t* k, int32_t ks, uint16_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, uint16_t* g, uint16_t* b) {
    return recon::iteratedPass<uint16_t, recon::Dilate, true, -1>(k, ks, m, ms, w, r0, r1, mode, f, g, b);
}
// For integers the exact and the skipping step rules give equal results, so the way a row is
// walked brings no difference in the step itself. That stops being true for the float wrappers
// that follow.
void reconErodeFirstForwardScan_L1_16u(const uint16_t* k, int32_t ks, uint16_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone) {
    recon::firstScan<uint16_t, recon::Erode, false, 1>(k, ks, m, ms, w, r0, r1, alone, nullptr);
}
void reconErodeFirstBackwardScan_L1_16u(const uint16_t* k, int32_t ks, uint16_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone) {
    recon::firstScan<uint16_t, recon::Erode, false, -1>(k, ks, m, ms, w, r0, r1, alone, nullptr);
}
int32_t reconErodeForwardPass_L1_16u(const uint16_t* k, int32_t ks, uint16_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, uint16_t* g) {
    return recon::iteratedPass<uint16_t, recon::Erode, false, 1>(k, ks, m, ms, w, r0, r1, mode, f, g, nullptr);
}
int32_t reconErodeBackwardPass_L1_16u(const uint16_t* k, int32_t ks, uint16_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, uint16_t* g) {
    return recon::iteratedPass<uint16_t, recon::Erode, false, -1>(k, ks, m, ms, w, r0, r1, mode, f, g, nullptr);
}
void reconErodeFirstForwardScan_Inf_16u(const uint16_t* k, int32_t ks, uint16_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone, uint16_t* b) {
    recon::firstScan<uint16_t, recon::Erode, true, 1>(k, ks, m, ms, w, r0, r1, alone, b);
}
void reconErodeFirstBackwardScan_Inf_16u(const uint16_t* k, int32_t ks, uint16_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone, uint16_t* b) {
    recon::firstScan<uint16_t, recon::Erode, true, -1>(k, ks, m, ms, w, r0, r1, alone, b);
}
int32_t reconErodeForwardPass_Inf_16u(const uint16_t* k, int32_t ks, uint16_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, uint16_t* g, uint16_t* b) {
    return recon::iteratedPass<uint16_t, recon::Erode, true, 1>(k, ks, m, ms, w, r0, r1, mode, f, g, b);
}
int32_t reconErodeBackwardPass_Inf_16u(const uint16_t* k, int32_t ks, uint16_t* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, uint16_t* g, uint16_t* b) {
    return recon::iteratedPass<uint16_t, recon::Erode, true, -1>(k, ks, m, ms, w, r0, r1, mode, f, g, b);
}
// From the 32f wrappers on, NaN matters. The right-to-left loops of the scans pass over a NaN
// element and keep the running value, so results on rows with NaN can depend on the direction a
// value came from. Tests that compare scans should cover such rows separately.
void reconDilateFirstForwardScan_L1_32f(const float* k, int32_t ks, float* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone) {
    recon::firstScan<float, recon::Dilate, false, 1>(k, ks, m, ms, w, r0, r1, alone, nullptr);
}
void reconDilateFirstBackwardScan_L1_32f(const float* k, int32_t ks, float* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone) {
    recon::firstScan<float, recon::Dilate, false, -1>(k, ks, m, ms, w, r0, r1, alone, nullptr);
}
int32_t reconDilateForwardPass_L1_32f(const float* k, int32_t ks, float* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, float* g) {
    return recon::iteratedPass<float, recon::Dilate, false, 1>(k, ks, m, ms, w, r0, r1, mode, f, g, nullptr);
}
int32_t reconDilateBackwardPass_L1_32f(const float* k, int32_t ks, float* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, float* g) {
    return recon::iteratedPass<float, recon::Dilate, false, -1>(k, ks, m, ms, w, r0, r1, mode, f, g, nullptr);
}
// A scan over floats keeps no NaN marker of its own at this level: b is an ordinary float pointer,
// and the wrapper neither fills nor inspects it before the call.
void reconDilateFirstForwardScan_Inf_32f(const float* k, int32_t ks, float* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone, float* b) {
    recon::firstScan<float, recon::Dilate, true, 1>(k, ks, m, ms, w, r0, r1, alone, b);
}
void reconDilateFirstBackwardScan_Inf_32f(const float* k, int32_t ks, float* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone, float* b) {
    recon::firstScan<float, recon::Dilate, true, -1>(k, ks, m, ms, w, r0, r1, alone, b);
}
int32_t reconDilateForwardPass_Inf_32f(const float* k, int32_t ks, float* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, float* g, float* b) {
    return recon::iteratedPass<float, recon::Dilate, true, 1>(k, ks, m, ms, w, r0, r1, mode, f, g, b);
}
int32_t reconDilateBackwardPass_Inf_32f(const float* k, int32_t ks, float* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, float* g, float* b) {
    return recon::iteratedPass<float, recon::Dilate, true, -1>(k, ks, m, ms, w, r0, r1, mode, f, g, b);
}
// The skipping rule mirrored for erosion: a running 3, a NaN element and a mask of 1 give 3, since
// the NaN is passed over and 3 already lies above the mask. The exact rule would give the mask, 1.
void reconErodeFirstForwardScan_L1_32f(const float* k, int32_t ks, float* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone) {
    recon::firstScan<float, recon::Erode, false, 1>(k, ks, m, ms, w, r0, r1, alone, nullptr);
}
void reconErodeFirstBackwardScan_L1_32f(const float* k, int32_t ks, float* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone) {
    recon::firstScan<float, recon::Erode, false, -1>(k, ks, m, ms, w, r0, r1, alone, nullptr);
}
int32_t reconErodeForwardPass_L1_32f(const float* k, int32_t ks, float* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, float* g) {
    return recon::iteratedPass<float, recon::Erode, false, 1>(k, ks, m, ms, w, r0, r1, mode, f, g, nullptr);
}
int32_t reconErodeBackwardPass_L1_32f(const float* k, int32_t ks, float* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, float* g) {
    return recon::iteratedPass<float, recon::Erode, false, -1>(k, ks, m, ms, w, r0, r1, mode, f, g, nullptr);
}
// Infinities need no special case in the step. A positive infinity in the marker never lowers the
// running value, so with a running 3 and a mask of 1 the result is 3.
void reconErodeFirstForwardScan_Inf_32f(const float* k, int32_t ks, float* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone, float* b) {
    recon::firstScan<float, recon::Erode, true, 1>(k, ks, m, ms, w, r0, r1, alone, b);
}
void reconErodeFirstBackwardScan_Inf_32f(const float* k, int32_t ks, float* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone, float* b) {
    recon::firstScan<float, recon::Erode, true, -1>(k, ks, m, ms, w, r0, r1, alone, b);
}
int32_t reconErodeForwardPass_Inf_32f(const float* k, int32_t ks, float* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, float* g, float* b) {
    return recon::iteratedPass<float, recon::Erode, true, 1>(k, ks, m, ms, w, r0, r1, mode, f, g, b);
}
int32_t reconErodeBackwardPass_Inf_32f(const float* k, int32_t ks, float* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, float* g, float* b) {
    return recon::iteratedPass<float, recon::Erode, true, -1>(k, ks, m, ms, w, r0, r1, mode, f, g, b);
}
// Only the element type differs from the 32f group. It is spelled out rather than deduced, so it
// must agree with the pointer types in the signature and with the suffix of the name.
void reconDilateFirstForwardScan_L1_64f(const double* k, int32_t ks, double* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone) {
    recon::firstScan<double, recon::Dilate, false, 1>(k, ks, m, ms, w, r0, r1, alone, nullptr);
}
void reconDilateFirstBackwardScan_L1_64f(const double* k, int32_t ks, double* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone) {
    recon::firstScan<double, recon::Dilate, false, -1>(k, ks, m, ms, w, r0, r1, alone, nullptr);
}
int32_t reconDilateForwardPass_L1_64f(const double* k, int32_t ks, double* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, double* g) {
    return recon::iteratedPass<double, recon::Dilate, false, 1>(k, ks, m, ms, w, r0, r1, mode, f, g, nullptr);
}
int32_t reconDilateBackwardPass_L1_64f(const double* k, int32_t ks, double* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, double* g) {
    return recon::iteratedPass<double, recon::Dilate, false, -1>(k, ks, m, ms, w, r0, r1, mode, f, g, nullptr);
}
void reconDilateFirstForwardScan_Inf_64f(const double* k, int32_t ks, double* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone, double* b) {
    recon::firstScan<double, recon::Dilate, true, 1>(k, ks, m, ms, w, r0, r1, alone, b);
}
void reconDilateFirstBackwardScan_Inf_64f(const double* k, int32_t ks, double* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone, double* b) {
    recon::firstScan<double, recon::Dilate, true, -1>(k, ks, m, ms, w, r0, r1, alone, b);
}
// g and b are double pointers here, so a buffer shared between types has to be large and aligned
// enough for doubles before it is passed to this pass.
int32_t reconDilateForwardPass_Inf_64f(const double* k, int32_t ks, double* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, double* g, double* b) {
    return recon::iteratedPass<double, recon::Dilate, true, 1>(k, ks, m, ms, w, r0, r1, mode, f, g, b);
}
int32_t reconDilateBackwardPass_Inf_64f(const double* k, int32_t ks, double* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, double* g, double* b) {
    return recon::iteratedPass<double, recon::Dilate, true, -1>(k, ks, m, ms, w, r0, r1, mode, f, g, b);
}
// These last eight fill the seventh row of the table, before the 8u erosions, which close it.
void reconErodeFirstForwardScan_L1_64f(const double* k, int32_t ks, double* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone) {
    recon::firstScan<double, recon::Erode, false, 1>(k, ks, m, ms, w, r0, r1, alone, nullptr);
}
void reconErodeFirstBackwardScan_L1_64f(const double* k, int32_t ks, double* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone) {
    recon::firstScan<double, recon::Erode, false, -1>(k, ks, m, ms, w, r0, r1, alone, nullptr);
}
int32_t reconErodeForwardPass_L1_64f(const double* k, int32_t ks, double* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, double* g) {
    return recon::iteratedPass<double, recon::Erode, false, 1>(k, ks, m, ms, w, r0, r1, mode, f, g, nullptr);
}
int32_t reconErodeBackwardPass_L1_64f(const double* k, int32_t ks, double* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, double* g) {
    return recon::iteratedPass<double, recon::Erode, false, -1>(k, ks, m, ms, w, r0, r1, mode, f, g, nullptr);
}
void reconErodeFirstForwardScan_Inf_64f(const double* k, int32_t ks, double* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone, double* b) {
    recon::firstScan<double, recon::Erode, true, 1>(k, ks, m, ms, w, r0, r1, alone, b);
}
void reconErodeFirstBackwardScan_Inf_64f(const double* k, int32_t ks, double* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t alone, double* b) {
    recon::firstScan<double, recon::Erode, true, -1>(k, ks, m, ms, w, r0, r1, alone, b);
}
// The returned value comes from iteratedPass as it is. A caller that alternates this pass with the
// backward one can treat both results alike, since the wrappers add no meaning of their own.
int32_t reconErodeForwardPass_Inf_64f(const double* k, int32_t ks, double* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, double* g, double* b) {
    return recon::iteratedPass<double, recon::Erode, true, 1>(k, ks, m, ms, w, r0, r1, mode, f, g, b);
}
int32_t reconErodeBackwardPass_Inf_64f(const double* k, int32_t ks, double* m, int32_t ms, int32_t w, int32_t r0, int32_t r1, int32_t mode, uint8_t* f, double* g, double* b) {
    return recon::iteratedPass<double, recon::Erode, true, -1>(k, ks, m, ms, w, r0, r1, mode, f, g, b);
}

// Entries are matched by position. Rows hold the four dilations, then the four erosions, each in
// the order 16u, 32f, 64f, 8u; columns hold first scans, then passes, forward before backward, L1
// before Inf. Counting from 0, the 32f backward Inf erosion pass is row 4 + 1 = 5, column 4 + 2 +
// 1 = 7. Forward and backward entries, and dilating and eroding rows of one type, have equal
// signatures, so a swap among them compiles. Being const, the table is visible elsewhere only if
// an extern declaration precedes this line.
const ReconScanTable reconScanTable = {
    {reconDilateFirstForwardScan_L1_16u, reconDilateFirstForwardScan_Inf_16u, reconDilateFirstBackwardScan_L1_16u, reconDilateFirstBackwardScan_Inf_16u,
     reconDilateForwardPass_L1_16u, reconDilateForwardPass_Inf_16u, reconDilateBackwardPass_L1_16u, reconDilateBackwardPass_Inf_16u},
    {reconDilateFirstForwardScan_L1_32f, reconDilateFirstForwardScan_Inf_32f, reconDilateFirstBackwardScan_L1_32f, reconDilateFirstBackwardScan_Inf_32f,
     reconDilateForwardPass_L1_32f, reconDilateForwardPass_Inf_32f, reconDilateBackwardPass_L1_32f, reconDilateBackwardPass_Inf_32f},
    {reconDilateFirstForwardScan_L1_64f, reconDilateFirstForwardScan_Inf_64f, reconDilateFirstBackwardScan_L1_64f, reconDilateFirstBackwardScan_Inf_64f,
     reconDilateForwardPass_L1_64f, reconDilateForwardPass_Inf_64f, reconDilateBackwardPass_L1_64f, reconDilateBackwardPass_Inf_64f},
    {reconDilateFirstForwardScan_L1_8u, reconDilateFirstForwardScan_Inf_8u, reconDilateFirstBackwardScan_L1_8u, reconDilateFirstBackwardScan_Inf_8u,
     reconDilateForwardPass_L1_8u, reconDilateForwardPass_Inf_8u, reconDilateBackwardPass_L1_8u, reconDilateBackwardPass_Inf_8u},
    {reconErodeFirstForwardScan_L1_16u, reconErodeFirstForwardScan_Inf_16u, reconErodeFirstBackwardScan_L1_16u, reconErodeFirstBackwardScan_Inf_16u,
     reconErodeForwardPass_L1_16u, reconErodeForwardPass_Inf_16u, reconErodeBackwardPass_L1_16u, reconErodeBackwardPass_Inf_16u},
    {reconErodeFirstForwardScan_L1_32f, reconErodeFirstForwardScan_Inf_32f, reconErodeFirstBackwardScan_L1_32f, reconErodeFirstBackwardScan_Inf_32f,
     reconErodeForwardPass_L1_32f, reconErodeForwardPass_Inf_32f, reconErodeBackwardPass_L1_32f, reconErodeBackwardPass_Inf_32f},
    {reconErodeFirstForwardScan_L1_64f, reconErodeFirstForwardScan_Inf_64f, reconErodeFirstBackwardScan_L1_64f, reconErodeFirstBackwardScan_Inf_64f,
     reconErodeForwardPass_L1_64f, reconErodeForwardPass_Inf_64f, reconErodeBackwardPass_L1_64f, reconErodeBackwardPass_Inf_64f},
    {reconErodeFirstForwardScan_L1_8u, reconErodeFirstForwardScan_Inf_8u, reconErodeFirstBackwardScan_L1_8u, reconErodeFirstBackwardScan_Inf_8u,
     reconErodeForwardPass_L1_8u, reconErodeForwardPass_Inf_8u, reconErodeBackwardPass_L1_8u, reconErodeBackwardPass_Inf_8u},
};

}  // namespace ozk
