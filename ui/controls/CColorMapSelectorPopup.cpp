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
#include "ui/menus/ColorMapMenuItemText.h"

#include <string>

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
    const HWND self = m_hWnd;
    const UINT command = TrackPopupMenuOfApplication(menu.GetSafeHmenu(), window.left, window.bottom, this);
    menu.DestroyMenu();
    // The owner may have closed the selector while its popup was open.
    if (!::IsWindow(self))
        return;
    if (command < kFirstColorMapCommand || command - kFirstColorMapCommand >= colorMaps.size())
        return;
    SetSelectedIndex(static_cast<int>(command - kFirstColorMapCommand));
    NotifyChoice();
}
