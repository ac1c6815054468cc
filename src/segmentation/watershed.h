// Watershed segmentation: the node and level records of the queue method (shared with gradient
// segmentation), the distance method and the boundary drawing after it.
#pragma once

#include <cstdint>

#include "frame/common.h"

namespace ozk {

// One pixel in a level queue or in the free list.
struct WatershedNodeRecord {
    WatershedNodeRecord* next;
    int32_t workIndex;
    int32_t srcOffset;
};

// A first-in first-out queue of nodes.
struct WatershedLevelRecord {
    WatershedNodeRecord* head;
    WatershedNodeRecord* tail;

    OZK_INLINE void push(WatershedNodeRecord* n) {
        n->next = nullptr;
        if (tail != nullptr)
            tail->next = n;
        else
            head = n;
        tail = n;
    }
    OZK_INLINE WatershedNodeRecord* pop() {
        WatershedNodeRecord* n = head;
        head = n->next;
        if (head == nullptr) tail = nullptr;
        return n;
    }
};

// The free list of a node pool chained in address order.
struct WatershedFreeList {
    WatershedNodeRecord* head;

    WatershedFreeList(WatershedNodeRecord* pool, int64_t n) : head(pool) {
        for (int64_t i = 0; i + 1 < n; ++i) pool[i].next = &pool[i + 1];
        pool[n - 1].next = nullptr;
    }
    OZK_INLINE WatershedNodeRecord* take(int32_t workIndex, int32_t srcOffset) {
        WatershedNodeRecord* n = head;
        head = n->next;
        n->workIndex = workIndex;
        n->srcOffset = srcOffset;
        return n;
    }
    OZK_INLINE void give(WatershedNodeRecord* n) {
        n->next = head;
        head = n;
    }
};

// The queue method: the export's arguments after its checks.
OzkResult watershedQueueFill_8u_C1(const uint8_t* pSrc, int32_t srcStep, uint8_t* pMarker, int32_t markerStep,
                                   OzkRoiSize roi, int32_t norm, int32_t flag, uint8_t* pBuffer);
OzkResult watershedQueueFill_8u16u_C1(const uint8_t* pSrc, int32_t srcStep, uint16_t* pMarker, int32_t markerStep,
                                      OzkRoiSize roi, int32_t norm, int32_t flag, uint8_t* pBuffer);

// The distance method on carved planes (see the exports for the layout); labels are written into
// the marker image, the final costs stay in the cost plane (stride d cells).
template <class T>
void watershedDistance(const uint8_t* pSrc, int32_t srcStep, T* pMarker, int32_t markerStep, int32_t w, int32_t h,
                       int32_t norm, int32_t* pCost, uint8_t* pState, uint8_t* pPending, uint8_t* pRowFlags,
                       int32_t d);

// The sweep kernels of the distance method, by neighbour set (4, 8, Fm the eikonal set), role and
// marker type. Rows firstRow to lastRow; the marker step in labels; d the stride of the cost,
// state and pending planes (pPending at the plane's first row, which lies above row 0); pRowFlags
// at the flag of row 0. The first sweep initialises each row and runs forward; the back and
// repeated sweeps run forward when firstRow < lastRow, or when they are equal and direction is
// positive, else backward, and add the rows they changed to pCounters[counterSlot]. A repeated
// sweep examines only flagged rows and pending pixels.
template <class T>
using WatershedFirstSweepKernel = void (*)(int32_t counterSlot, const uint8_t* pSrc, int32_t srcStep, T* pMarker,
                                           int32_t markerStep, uint8_t* pState, int32_t* pCost, int32_t d, int32_t w,
                                           int32_t h, int32_t firstRow, int32_t lastRow, int32_t orthWeight,
                                           int32_t diagWeight);
template <class T>
using WatershedLaterSweepKernel = void (*)(int32_t counterSlot, const uint8_t* pSrc, int32_t srcStep, T* pMarker,
                                           int32_t markerStep, uint8_t* pState, uint8_t* pPending, int32_t* pCost,
                                           int32_t d, int32_t w, int32_t h, int32_t firstRow, int32_t lastRow,
                                           int32_t orthWeight, int32_t diagWeight, uint8_t* pRowFlags,
                                           const int32_t* pNeighbourOffsets, int32_t* pCounters, int32_t direction);
void watershedFirst4Kernel_8u_C1(int32_t counterSlot, const uint8_t* pSrc, int32_t srcStep, uint8_t* pMarker,
                                 int32_t markerStep, uint8_t* pState, int32_t* pCost, int32_t d, int32_t w, int32_t h,
                                 int32_t firstRow, int32_t lastRow, int32_t orthWeight, int32_t diagWeight);
void watershedFirst8Kernel_8u_C1(int32_t counterSlot, const uint8_t* pSrc, int32_t srcStep, uint8_t* pMarker,
                                 int32_t markerStep, uint8_t* pState, int32_t* pCost, int32_t d, int32_t w, int32_t h,
                                 int32_t firstRow, int32_t lastRow, int32_t orthWeight, int32_t diagWeight);
void watershedFirstFmKernel_8u_C1(int32_t counterSlot, const uint8_t* pSrc, int32_t srcStep, uint8_t* pMarker,
                                  int32_t markerStep, uint8_t* pState, int32_t* pCost, int32_t d, int32_t w, int32_t h,
                                  int32_t firstRow, int32_t lastRow, int32_t orthWeight, int32_t diagWeight);
void watershedFirst4Kernel_8u16u_C1(int32_t counterSlot, const uint8_t* pSrc, int32_t srcStep, uint16_t* pMarker,
                                    int32_t markerStep, uint8_t* pState, int32_t* pCost, int32_t d, int32_t w,
                                    int32_t h, int32_t firstRow, int32_t lastRow, int32_t orthWeight,
                                    int32_t diagWeight);
void watershedFirst8Kernel_8u16u_C1(int32_t counterSlot, const uint8_t* pSrc, int32_t srcStep, uint16_t* pMarker,
                                    int32_t markerStep, uint8_t* pState, int32_t* pCost, int32_t d, int32_t w,
                                    int32_t h, int32_t firstRow, int32_t lastRow, int32_t orthWeight,
                                    int32_t diagWeight);
void watershedFirstFmKernel_8u16u_C1(int32_t counterSlot, const uint8_t* pSrc, int32_t srcStep, uint16_t* pMarker,
                                     int32_t markerStep, uint8_t* pState, int32_t* pCost, int32_t d, int32_t w,
                                     int32_t h, int32_t firstRow, int32_t lastRow, int32_t orthWeight,
                                     int32_t diagWeight);
void watershedBack4Kernel_8u_C1(int32_t counterSlot, const uint8_t* pSrc, int32_t srcStep, uint8_t* pMarker,
                                int32_t markerStep, uint8_t* pState, uint8_t* pPending, int32_t* pCost, int32_t d,
                                int32_t w, int32_t h, int32_t firstRow, int32_t lastRow, int32_t orthWeight,
                                int32_t diagWeight, uint8_t* pRowFlags, const int32_t* pNeighbourOffsets,
                                int32_t* pCounters, int32_t direction);
void watershedBack8Kernel_8u_C1(int32_t counterSlot, const uint8_t* pSrc, int32_t srcStep, uint8_t* pMarker,
                                int32_t markerStep, uint8_t* pState, uint8_t* pPending, int32_t* pCost, int32_t d,
                                int32_t w, int32_t h, int32_t firstRow, int32_t lastRow, int32_t orthWeight,
                                int32_t diagWeight, uint8_t* pRowFlags, const int32_t* pNeighbourOffsets,
                                int32_t* pCounters, int32_t direction);
void watershedBackFmKernel_8u_C1(int32_t counterSlot, const uint8_t* pSrc, int32_t srcStep, uint8_t* pMarker,
                                 int32_t markerStep, uint8_t* pState, uint8_t* pPending, int32_t* pCost, int32_t d,
                                 int32_t w, int32_t h, int32_t firstRow, int32_t lastRow, int32_t orthWeight,
                                 int32_t diagWeight, uint8_t* pRowFlags, const int32_t* pNeighbourOffsets,
                                 int32_t* pCounters, int32_t direction);
void watershedSweep4Kernel_8u_C1(int32_t counterSlot, const uint8_t* pSrc, int32_t srcStep, uint8_t* pMarker,
                                 int32_t markerStep, uint8_t* pState, uint8_t* pPending, int32_t* pCost, int32_t d,
                                 int32_t w, int32_t h, int32_t firstRow, int32_t lastRow, int32_t orthWeight,
                                 int32_t diagWeight, uint8_t* pRowFlags, const int32_t* pNeighbourOffsets,
                                 int32_t* pCounters, int32_t direction);
void watershedSweep8Kernel_8u_C1(int32_t counterSlot, const uint8_t* pSrc, int32_t srcStep, uint8_t* pMarker,
                                 int32_t markerStep, uint8_t* pState, uint8_t* pPending, int32_t* pCost, int32_t d,
                                 int32_t w, int32_t h, int32_t firstRow, int32_t lastRow, int32_t orthWeight,
                                 int32_t diagWeight, uint8_t* pRowFlags, const int32_t* pNeighbourOffsets,
                                 int32_t* pCounters, int32_t direction);
void watershedSweepFmKernel_8u_C1(int32_t counterSlot, const uint8_t* pSrc, int32_t srcStep, uint8_t* pMarker,
                                  int32_t markerStep, uint8_t* pState, uint8_t* pPending, int32_t* pCost, int32_t d,
                                  int32_t w, int32_t h, int32_t firstRow, int32_t lastRow, int32_t orthWeight,
                                  int32_t diagWeight, uint8_t* pRowFlags, const int32_t* pNeighbourOffsets,
                                  int32_t* pCounters, int32_t direction);
void watershedBack4Kernel_8u16u_C1(int32_t counterSlot, const uint8_t* pSrc, int32_t srcStep, uint16_t* pMarker,
                                   int32_t markerStep, uint8_t* pState, uint8_t* pPending, int32_t* pCost, int32_t d,
                                   int32_t w, int32_t h, int32_t firstRow, int32_t lastRow, int32_t orthWeight,
                                   int32_t diagWeight, uint8_t* pRowFlags, const int32_t* pNeighbourOffsets,
                                   int32_t* pCounters, int32_t direction);
void watershedBack8Kernel_8u16u_C1(int32_t counterSlot, const uint8_t* pSrc, int32_t srcStep, uint16_t* pMarker,
                                   int32_t markerStep, uint8_t* pState, uint8_t* pPending, int32_t* pCost, int32_t d,
                                   int32_t w, int32_t h, int32_t firstRow, int32_t lastRow, int32_t orthWeight,
                                   int32_t diagWeight, uint8_t* pRowFlags, const int32_t* pNeighbourOffsets,
                                   int32_t* pCounters, int32_t direction);
void watershedBackFmKernel_8u16u_C1(int32_t counterSlot, const uint8_t* pSrc, int32_t srcStep, uint16_t* pMarker,
                                    int32_t markerStep, uint8_t* pState, uint8_t* pPending, int32_t* pCost, int32_t d,
                                    int32_t w, int32_t h, int32_t firstRow, int32_t lastRow, int32_t orthWeight,
                                    int32_t diagWeight, uint8_t* pRowFlags, const int32_t* pNeighbourOffsets,
                                    int32_t* pCounters, int32_t direction);
void watershedSweep4Kernel_8u16u_C1(int32_t counterSlot, const uint8_t* pSrc, int32_t srcStep, uint16_t* pMarker,
                                    int32_t markerStep, uint8_t* pState, uint8_t* pPending, int32_t* pCost, int32_t d,
                                    int32_t w, int32_t h, int32_t firstRow, int32_t lastRow, int32_t orthWeight,
                                    int32_t diagWeight, uint8_t* pRowFlags, const int32_t* pNeighbourOffsets,
                                    int32_t* pCounters, int32_t direction);
void watershedSweep8Kernel_8u16u_C1(int32_t counterSlot, const uint8_t* pSrc, int32_t srcStep, uint16_t* pMarker,
                                    int32_t markerStep, uint8_t* pState, uint8_t* pPending, int32_t* pCost, int32_t d,
                                    int32_t w, int32_t h, int32_t firstRow, int32_t lastRow, int32_t orthWeight,
                                    int32_t diagWeight, uint8_t* pRowFlags, const int32_t* pNeighbourOffsets,
                                    int32_t* pCounters, int32_t direction);
void watershedSweepFmKernel_8u16u_C1(int32_t counterSlot, const uint8_t* pSrc, int32_t srcStep, uint16_t* pMarker,
                                     int32_t markerStep, uint8_t* pState, uint8_t* pPending, int32_t* pCost, int32_t d,
                                     int32_t w, int32_t h, int32_t firstRow, int32_t lastRow, int32_t orthWeight,
                                     int32_t diagWeight, uint8_t* pRowFlags, const int32_t* pNeighbourOffsets,
                                     int32_t* pCounters, int32_t direction);

// Boundary drawing from the final costs: of two neighbouring pixels with different labels the one
// with the larger cost (the later one on equal costs) becomes b.
void watershedDrawBoundary_8u_C1(uint8_t* pMarker, int32_t markerStep, const int32_t* pCost, int32_t costStep,
                                 int32_t width, int32_t height, int32_t b, int32_t fourNeighbours);
void watershedDrawBoundary_8u16u_C1(uint16_t* pMarker, int32_t markerStep, const int32_t* pCost, int32_t costStep,
                                    int32_t width, int32_t height, int32_t b, int32_t fourNeighbours);

// Two-neighbour correction of the eikonal steps, by the difference of the two neighbour values.
extern const int32_t eikonalCorrectionTable[64];

}  // namespace ozk
