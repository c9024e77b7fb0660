#pragma once
// The instruction sets the pixel loops pick their compiled form by. Loops compiled for a set are
// chosen at run time with these, not through the loader's indirect functions, which resolve
// before a sanitizer's runtime is ready.

// Whether the processor runs AVX2 instructions; asked once.
bool HasAvx2();

// The attribute that compiles a function for AVX2 (no fused multiply-add: the AVX2 and plain forms
// of a loop then do the same float operations).
#define QV_TARGET_AVX2 __attribute__((target("avx2")))
