#include "workspace/embedded/BuiltInAreaLayouts.h"

namespace embeddedareas {

BuiltInAreaLayouts ReadBuiltInAreaLayouts(std::span<const std::uint8_t> block)
{
    BuiltInAreaLayouts layouts;
    const std::uint8_t* position = block.data();
    const std::uint8_t* const end = block.data() + block.size();
    while (position != nullptr && position < end) {
        auto layout = std::make_unique<Layouts::LAYOUTINFO>();
        bool error = false;
        const std::uint8_t* next = layout->Read(position, static_cast<std::size_t>(end - position), error);
        if (error || next == nullptr || next <= position || next > end)
            break;
        position = next;
        if (!layout->IsValid())
            continue;
        layout->builtIn = true;
        layouts.list.push_back(layout.get());
        layouts.owned.push_back(std::move(layout));
    }
    return layouts;
}

}
