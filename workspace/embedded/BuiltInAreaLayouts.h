#pragma once
// The built-in layouts of the embedded working areas, read from the blocks the program carries in
// its data: every blob of a block in turn, each marked built-in. A blob the reader refuses ends the
// block; one that reads as invalid is left out.
#include "workspace/layouts/Layouts.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace embeddedareas {

// The layouts of one block, kept for the whole run, and the list the areas hand out.
struct BuiltInAreaLayouts {
    std::vector<std::unique_ptr<Layouts::LAYOUTINFO>> owned;
    std::vector<const Layouts::LAYOUTINFO*> list;
};

BuiltInAreaLayouts ReadBuiltInAreaLayouts(std::span<const std::uint8_t> block);
}
