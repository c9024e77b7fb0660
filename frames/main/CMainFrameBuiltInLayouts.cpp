#include "frames/main/BuiltInLayoutData.h"
#include "frames/main/CMainFrame.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

const std::vector<LayoutInfoPtr>& CMainFrame::GetBuiltInLayouts()
{
    // Read once: the pickers keep pointers to these records, and a block that came out short
    // stays short rather than being read again on every call.
    if (m_bBuiltInLayoutsRead)
        return m_builtInLayouts;
    m_bBuiltInLayoutsRead = true;
    LayoutServices& layouts = GetLayoutServices();
    const std::span<const std::uint8_t> block = frames::BuiltInLayoutBlock();
    std::size_t position = 0;
    while (position < block.size()) {
        LayoutInfoPtr layout(layouts.NewLayoutInfo());
        if (!layout)
            break;
        bool error = false;
        const std::size_t taken = layouts.Read(*layout, block.subspan(position), error);
        if (!error) {
            layouts.SetBuiltIn(*layout);
            m_builtInLayouts.push_back(std::move(layout));
        }
        // A reader that refuses a header takes nothing: there is no later place to go on from,
        // and trying the same bytes again would never end.
        if (taken == 0)
            break;
        position += std::min(taken, block.size() - position);
    }
    return m_builtInLayouts;
}
