#pragma once
// The kit's process-wide set-up: which compiled form of its hot loops runs, and over how many
// threads the resize and the filter split large targets.

// The forms a hot loop is compiled in.
enum class ImagingCodePath {
    Plain,
    Avx2,
};

// Fixes, once for the process, which form of each hot loop runs: the AVX2 form where the
// processor has AVX2, the plain one otherwise. Later calls change nothing and give the same
// answer; a loop that runs before the first call fixes the choice itself. Thread-safe.
ImagingCodePath InitImagingKit();
// Whether the loops run their AVX2 form (fixes the choice when nothing has yet).
bool ImagingKitUsesAvx2();

// The threads the resize and the filter split a large target over: clamped to 1 .. the
// processor's hardware threads (a count <= 0 gives 1). 1 until the first call.
void SetImagingThreadCount(int count);
int GetImagingThreadCount();
