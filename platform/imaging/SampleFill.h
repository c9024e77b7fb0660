#pragma once
// The kit's fill of 16-bit samples (byte fills are std::memset).
#include <cstddef>
#include <cstdint>

// Sets `count` samples from `samples` on to `value`. False, with nothing written, for a null
// pointer or a count <= 0.
[[nodiscard]] bool FillSamples16(std::int16_t* samples, std::ptrdiff_t count, std::int16_t value);
