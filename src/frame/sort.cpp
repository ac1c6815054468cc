// Iterative quicksort of doubles.
#include "frame/sort.h"

#include "frame/checks.h"

namespace ozk {

namespace {

OZK_INLINE void swapAt(double* a, int32_t i, int32_t j) {
    const double t = a[i];
    a[i] = a[j];
    a[j] = t;
}

// Moves every NaN to the end, keeping the numbers in front; returns the count of numbers.
int32_t moveUnorderedToEnd(double* a, int32_t n) {
    int32_t end = n;
    for (int32_t i = 0; i < end;) {
        if (a[i] != a[i])
            swapAt(a, i, --end);
        else
            ++i;
    }
    return end;
}

// Sorts a[first..last] by repeatedly moving the first of the largest values to the end.
void selectionSort(double* a, int32_t first, int32_t last) {
    for (int32_t e = last; e > first; --e) {
        int32_t m = first;
        for (int32_t k = first + 1; k <= e; ++k)
            if (a[k] > a[m]) m = k;
        const double v = a[m];
        a[m] = a[e];
        a[e] = v;
    }
}

struct Segment {
    int32_t first, last;
};

}  // namespace

void sortIncreasingKernel_64f(double* a, int32_t n, int32_t* pMaxPending) {
    // Without NaN every comparison below is ordered, which the partition needs to shrink.
    n = moveUnorderedToEnd(a, n);
    Segment stack[kSortStackSize];
    int32_t pending = 0, maxPending = 0;
    Segment cur{0, n - 1};
    while (n > 0) {
        const int32_t first = cur.first, last = cur.last;
        const int32_t m = last - first + 1;
        if (m > kSortSelectionMax) {
            const int32_t mid = first + m / 2;
            if (a[first] > a[last]) swapAt(a, first, last);
            if (a[mid] > a[last]) swapAt(a, mid, last);
            if (a[first] > a[mid]) swapAt(a, first, mid);
            const double p = a[mid];
            int32_t i = first + 1, j = last;
            for (;;) {
                while (i < j && a[i] <= p) ++i;
                while (j > i && a[j] > p) --j;
                if (i >= j) break;
                swapAt(a, i++, j--);
            }
            // Everything strictly between i and j equals the pivot and is in place.
            while (i > first && a[i] >= p) --i;
            while (j < last && a[j] <= p) ++j;
            const int32_t L = i - first, R = last - j;
            // The smaller part goes next; the larger waits, so at most log2(n) segments wait.
            if (L < R) {
                if (i != first) stack[pending++] = Segment{j, last};
                cur = i == first ? Segment{j, last} : Segment{first, i};
            } else {
                if (j != last) stack[pending++] = Segment{first, i};
                cur = j == last ? Segment{first, i} : Segment{j, last};
            }
            if (pending > maxPending) maxPending = pending;
            continue;
        }
        selectionSort(a, first, last);
        if (pending == 0) break;
        cur = stack[--pending];
    }
    if (pMaxPending) *pMaxPending = maxPending;
}

OzkResult vecSortIncreasing_64f(double* pData, int32_t n) {
    if (anyNull(pData)) return ozkResultNullPointer;
    if (n < 1) return ozkResultBadSize;
    if (n == 1) return ozkResultNoError;
    sortIncreasingKernel_64f(pData, n);
    return ozkResultNoError;
}

}  // namespace ozk
