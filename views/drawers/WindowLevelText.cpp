#include "views/drawers/WindowLevelText.h"

namespace views {

void GetWindowLevelText(CBaseView* /*view*/, std::wstring& /*text*/, bool /*second*/, bool /*withName*/) {}

std::wstring WindowAndLevelText(CBaseView* /*view*/)
{
    return {};
}

std::wstring WindowLevelPresetText(CBaseView* /*view*/)
{
    return {};
}

}
