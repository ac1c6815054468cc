// The border-kernel table of the fixed-kernel filters: one row per kernel, one entry per border
// rule (constant, replicate, wrap, mirror, mirror with the edge pixel). A 3-tap row repeats the
// replicate variant as its mirror-with-edge entry: with one outside pixel per side they agree.
#include "filter_fixed/fixed_fused.h"
#include "filter_fixed/fixed_kernels.h"

namespace ozk {

namespace {
template <class F>
constexpr FixedKernelPtr any(F f) {
    return reinterpret_cast<FixedKernelPtr>(f);
}
}  // namespace

#define OZK_ROW3(Name, T) \
    {any(row##Name##ConstantKernel_##T), any(row##Name##ReplicateKernel_##T), any(row##Name##WrapKernel_##T), \
     any(row##Name##ReflectKernel_##T), any(row##Name##ReplicateKernel_##T)}
#define OZK_ROW5(Name, T) \
    {any(row##Name##ConstantKernel_##T), any(row##Name##ReplicateKernel_##T), any(row##Name##WrapKernel_##T), \
     any(row##Name##ReflectKernel_##T), any(row##Name##ReflectEdgeKernel_##T)}
#define OZK_ROWS(T)                                                                                  \
    OZK_ROW3(Diff3, T), OZK_ROW3(Scharr3, T), OZK_ROW3(NegDiff3, T), OZK_ROW5(NegDiff5, T),           \
        OZK_ROW3(SecondDiff3, T), OZK_ROW5(SecondDiff5, T), OZK_ROW3(Smooth3, T), OZK_ROW5(Smooth5, T), \
        OZK_ROW3(Box3, T), OZK_ROW5(Box5, T), OZK_ROW3(Laplace3, T)

#define OZK_FUSED(Name, T)                                                                                 \
    {any(fused3x3##Name##ConstantKernel_##T), any(fused3x3##Name##ReplicateKernel_##T),                      \
     any(fused3x3##Name##WrapKernel_##T), any(fused3x3##Name##ReflectKernel_##T),                             \
     any(fused3x3##Name##ReplicateKernel_##T)}
#define OZK_FUSED_ROWS(T)                                                                                  \
    OZK_FUSED(SmoothDiff, T), OZK_FUSED(ScharrDiff, T), OZK_FUSED(NegDiffDiff, T), OZK_FUSED(NegDiffSmooth, T), \
        OZK_FUSED(NegDiffNegSmooth, T), OZK_FUSED(SmoothSecondDiff, T), OZK_FUSED(SecondDiffSmooth, T),       \
        OZK_FUSED(DiffScharr, T)

const FixedKernelPtr fixedBorderKernelTable[kFixedBorderTableRows][5] = {
    OZK_ROWS(32f),
    OZK_ROWS(8u16s),
    OZK_FUSED_ROWS(32f),
    OZK_FUSED_ROWS(8u16s),
};

#undef OZK_ROW3
#undef OZK_ROW5
#undef OZK_ROWS
#undef OZK_FUSED
#undef OZK_FUSED_ROWS

}  // namespace ozk
