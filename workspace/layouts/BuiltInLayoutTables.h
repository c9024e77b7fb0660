#pragma once
// The stored layouts the program carries in its data pack, back to back in each block: the 23
// default layouts of the layout store (version 7), the six layouts of the orthogonal MPR working
// area and the waveform working area's layout (version 10). Empty when the pack lacks a block.
#include <cstdint>
#include <span>

namespace Layouts {

std::span<const std::uint8_t> DefaultLayoutTable();
std::span<const std::uint8_t> OrthogonalLayoutTable();
std::span<const std::uint8_t> WaveformLayoutTable();
}
