// Running maximum and minimum rows of 64-bit floats for the chessboard scans of reconstruction:
// the generic block kernel of the min/max family and a 3-wide kernel that shares one comparison
// between each pair of neighbouring outputs.
#include "minmax/running.h"
#include "morphology_advanced/recon_kernels.h"

namespace ozk {

namespace {

// Window 3 and any anchor 0..2: the left part (windows cut at the row start), pairs of outputs
// whose windows overlap in two elements, then the right part (windows reaching the row end).
template <class Op>
void rowTriple64f(const double* src, double* dst, int32_t len, int32_t /*window*/, int32_t anchor) {
    using P = Pix<Op, double, 1>;
    const int32_t e = rowLeftPart<Op, double, 1>(src, dst, len, 3, anchor);
    int32_t next = e;
    if (len >= 5) {
        const int32_t pairs = (((len + 1) & ~1) - 3) / 2;
        for (int32_t j = 0; j < pairs; ++j) {
            const int32_t i = 2 * j;
            const double m = P::op(P::load(src + i + 2), P::load(src + i + 3));
            P::store(dst + e + i, P::op(m, P::load(src + i + 1)));
            P::store(dst + e + i + 1, P::op(m, P::load(src + i + 4)));
        }
        next = e + 2 * pairs;
    }
    rowRightPart<Op, double, 1>(src, dst, len, anchor, next);
}

}  // namespace

void rowMax3Kernel_64f_C1(const double* s, double* d, int32_t l, int32_t w, int32_t a) { rowTriple64f<OpMax>(s, d, l, w, a); }
void rowMin3Kernel_64f_C1(const double* s, double* d, int32_t l, int32_t w, int32_t a) { rowTriple64f<OpMin>(s, d, l, w, a); }
void rowMaxKernel_64f_C1(const double* s, double* d, int32_t l, int32_t w, int32_t a) { rowGeneric<OpMax, double, 1>(s, d, l, w, a); }
void rowMinKernel_64f_C1(const double* s, double* d, int32_t l, int32_t w, int32_t a) { rowGeneric<OpMin, double, 1>(s, d, l, w, a); }

}  // namespace ozk
