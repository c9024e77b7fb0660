#pragma once
// Which vector instructions the drawing module's pixel loops may use. Internal to the module: its
// loops are compiled plainly and for AVX2 and pick their form per call with this, asked of the
// processor itself (the loader's indirect functions resolve before a sanitizer's runtime is
// ready).

// The attribute that compiles a function for AVX2.
#define QV_GDI_TARGET_AVX2 __attribute__((target("avx2")))

namespace platform {

// Whether the processor runs AVX2 instructions; asked once.
bool DrawingHasAvx2();
}
