/*
 * Holds the fixed table of mouse button actions and finds an entry by its position.
 */
#include "app/notify/MouseButtonActions.h"

#include "platform/resources/ResourceIdentifiers.h"

// Each entry's index must equal its position, because the lookup never reads the index field: 4
// finds the fifth row, whose index is 4 and whose action code is 12. A new row also needs the
// array size changed in the header.
const std::array<MouseButtonAction, 8> MouseButtonActions{{
    {0, IDS__NO_ACTION_, MouseButtonPress::None, MouseButtonRelease::None, 0},
    {1, IDS_MSACTION_MOVE, MouseButtonPress::Move, MouseButtonRelease::Shared, 4},
    {2, IDS_MSACTION_ZOOM, MouseButtonPress::Zoom, MouseButtonRelease::Shared, 8},
    {3, IDS_MSACTION_ROTATE, MouseButtonPress::Rotate, MouseButtonRelease::Shared, 6},
    {4, IDS_MSACTION_GRAY, MouseButtonPress::Gray, MouseButtonRelease::Gray, 12},
    {5, IDS_MSACTION_GRAYRECT, MouseButtonPress::GrayRect, MouseButtonRelease::GrayRect, 14},
    {6, IDS_MSACTION_MAGNIFY, MouseButtonPress::Magnify, MouseButtonRelease::Shared, 78},
    {7, IDS_MSACTION_STACK, MouseButtonPress::Stack, MouseButtonRelease::Shared, 80},
}};

const MouseButtonAction* GetMouseButtonAction(int index) noexcept
{
    // Compared as unsigned, so a negative index is out of range too.
    const auto position = static_cast<unsigned>(index);
    // For example, -1 becomes 4294967295, which is not below 8, so the answer is null.
    return position < MouseButtonActions.size() ? &MouseButtonActions[position] : nullptr;
}
