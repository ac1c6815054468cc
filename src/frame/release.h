// Release of the single-block state objects.
#pragma once

#include "frame/common.h"

namespace ozk {

// Frees a state block from vecMalloc_8u; null gives ozkResultNullPointer.
OzkResult releaseState(void* pState);

}  // namespace ozk
