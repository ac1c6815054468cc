/* The shared library needs no start-up work of its own: loading runs only the C runtime's. */
#include "ozkcv.h"
