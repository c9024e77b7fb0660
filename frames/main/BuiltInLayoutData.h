#pragma once
// The stored layouts the program carries in its own data, generated at build time from the table
// tools/layouts/BuiltInLayouts.table. Each block holds complete stored layouts back to back, in
// the form the layout services read.
#include <cstdint>
#include <span>

namespace frames {

// The five layouts of the 3D tools, in the order they are offered.
std::span<const std::uint8_t> BuiltInLayoutBlock();
// The layout "predefQA": an image pane above an analysis view, for a study with analyses.
std::span<const std::uint8_t> AnalysisLayoutRecord();
}
