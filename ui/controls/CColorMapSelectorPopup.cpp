// The selector's popup: one colour-bar item per offered map, separators for the empty entries and
// after a default entry, shown below the button; the chosen item becomes the selection.
#include "platform/base/Utf8.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/resources/MenuTemplate.h"
#include "platform/window/WindowFunctions.h"
#include "ui/controls/CColorMapSelector.h"
#include "ui/controls/ColorBarPainting.h"
#include "ui/menus/CColorMapMenuButton.h"
#include "ui/menus/ColorMapMenuItemText.h"

#include <string>
#include <vector>

void CColorMapSelector::NotifyClicked()
{
    ShowColorMapPopup();
}

void CColorMapSelector::ShowColorMapPopup()
{
    // The manager shows nothing while another chain of the thread is open; the items' payload
    // entries would then outlive this popup until that chain closes.
    if (m_hWnd == nullptr || CMFCPopupMenu::GetActiveMenu() != nullptr)
        return;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    CRect window;
    GetWindowRect(&window);
    for (std::size_t i = 0; i < colorMaps.size(); ++i) {
        const ColorMaps::ColorMap& entry = colorMaps[i];
        if (!entry) {
            menu.AppendMenu(MF_SEPARATOR);
        } else {
            // The default entry reads as the map it stands for, marked, once the owner has a
            // map of its own in force; otherwise as any bar of that map.
            const std::string name = entry.GetDisplayName();
            const std::wstring label = i == 0 && hasDefaultEntry && currentColorMap && !name.empty()
                                           ? L"* " + platform::Utf8ToWide(name)
                                           : GetColorMapLabel(entry);
            const std::wstring text = menus::BuildColorMapMenuItemText(label, entry, PartnerOf(entry), window.Width());
            menu.AppendMenu(MF_STRING, kFirstColorMapCommand + i, text.c_str());
        }
        if (i == 0 && hasDefaultEntry)
            menu.AppendMenu(MF_SEPARATOR);
    }
    menus::RegisterColorMapMenuButton();
    // The commands number the list as it is now; the owner may replace it while the popup is
    // open, so the choice is kept as the map the user saw.
    const std::vector<ColorMaps::ColorMap> offered = colorMaps;
    const bool offeredDefault = hasDefaultEntry;
    const HWND self = m_hWnd;
    const UINT command = TrackPopupMenuOfApplication(menu.GetSafeHmenu(), window.left, window.bottom, this);
    menu.DestroyMenu();
    // The owner may have closed the selector while its popup was open.
    if (!::IsWindow(self))
        return;
    if (command < kFirstColorMapCommand || command - kFirstColorMapCommand >= offered.size())
        return;
    const std::size_t chosen = command - kFirstColorMapCommand;
    const int index = IndexOfChoice(offered[chosen], chosen == 0 && offeredDefault, chosen);
    if (index < 0)
        return;
    SetSelectedIndex(index);
    NotifyChoice();
}

int CColorMapSelector::IndexOfChoice(const ColorMaps::ColorMap& map, bool wasDefault, std::size_t offeredAt) const
{
    // The default entry stands for "whatever applies by default": it is chosen only while the
    // list still has that default.
    if (wasDefault)
        return hasDefaultEntry && !colorMaps.empty() && colorMaps.front() == map ? 0 : -1;
    const std::size_t first = hasDefaultEntry ? 1 : 0;
    if (offeredAt >= first && offeredAt < colorMaps.size() && colorMaps[offeredAt] == map)
        return static_cast<int>(offeredAt);
    for (std::size_t i = first; i < colorMaps.size(); ++i)
        if (colorMaps[i] == map)
            return static_cast<int>(i);
    return -1;
}
