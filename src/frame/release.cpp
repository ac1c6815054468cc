// The one release of the state objects that live in a single block from the core allocator
// (morphology, inpainting, pyramid and pyramid-layer states).
#include "frame/common.h"
#include "frame/release.h"
#include "frame/vector.h"

namespace ozk {

OzkResult releaseState(void* pState) {
    if (pState == nullptr) return ozkResultNullPointer;
    vecFree(pState);
    return ozkResultNoError;
}

// The layer states release through one entry that forwards its argument.
static OzkResult releaseLayerState(void* pState) { return releaseState(pState); }

}  // namespace ozk

OZK_EXPORT OzkResult ozkiMorphologyFree(void* pState) { return ozk::releaseState(pState); }
OZK_EXPORT OzkResult ozkiInpaintFree_8u_C1R(void* pState) { return ozk::releaseState(pState); }
OZK_EXPORT OzkResult ozkiInpaintFree_8u_C3R(void* pState) { return ozk::releaseState(pState); }
OZK_EXPORT OzkResult ozkiPyramidFree(void* pState) { return ozk::releaseState(pState); }

#define OZK_LAYER_FREE(name) \
    OZK_EXPORT OzkResult name(void* pState) { return ozk::releaseLayerState(pState); }
OZK_LAYER_FREE(ozkiPyramidLayerDownFree_8u_C1R)
OZK_LAYER_FREE(ozkiPyramidLayerDownFree_8u_C3R)
OZK_LAYER_FREE(ozkiPyramidLayerDownFree_16u_C1R)
OZK_LAYER_FREE(ozkiPyramidLayerDownFree_16u_C3R)
OZK_LAYER_FREE(ozkiPyramidLayerDownFree_32f_C1R)
OZK_LAYER_FREE(ozkiPyramidLayerDownFree_32f_C3R)
OZK_LAYER_FREE(ozkiPyramidLayerUpFree_8u_C1R)
OZK_LAYER_FREE(ozkiPyramidLayerUpFree_8u_C3R)
OZK_LAYER_FREE(ozkiPyramidLayerUpFree_16u_C1R)
OZK_LAYER_FREE(ozkiPyramidLayerUpFree_16u_C3R)
OZK_LAYER_FREE(ozkiPyramidLayerUpFree_32f_C1R)
OZK_LAYER_FREE(ozkiPyramidLayerUpFree_32f_C3R)
#undef OZK_LAYER_FREE
