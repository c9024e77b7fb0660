// The window/level page's presets menu: the presets the shown image carries, the presets stored
// for the modality of the active pane's series with their function keys, an item that makes a new
// stored preset through the preset editor and a sub-menu that deletes one. Choosing a preset does
// not apply it here: its command goes to the active frame, whose handlers apply it, and the
// sliders then read the view again.
#include "toolspanel/pages/CToolsWLTab.h"

#include "app/core/CViewContext.h"
#include "app/core/LanguagePacks.h"
#include "core/diagnostics/LogFile.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/StoredWindowLevelPreset.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameView.h"
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/Series.h"
#include "objectmodel/Slice_C.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageBox.h"
#include "settings/ModalitySettings.h"
#include "settings/WindowLevelPresets.h"
#include "toolspanel/base/ActiveFrameView.h"
#include "toolspanel/neighbours/Options.h"
#include "views/base/CBaseView.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

using ImageData::WindowLevelPreset;

// Each group of the menu has its own run of command identifiers. Past the image presets' run an
// item would carry a stored preset's command, past the stored presets' run the new-preset
// command and then the delete commands of other presets: each group lists only as many items as
// its run holds.
constexpr std::uint32_t kImagePresetItems = ID_DICOM_WLPRESET_LAST - ID_DICOM_WLPRESET_FIRST + 1;
constexpr std::size_t kModalityPresetItems = ID_SERIES_WLPRESET_LAST - ID_SERIES_WLPRESET_FIRST + 1;
// The delete item of a stored preset carries its apply item's identifier plus this.
constexpr UINT kDeleteOffset = ID_SERIES_WLPRESET_DEL_FIRST - ID_SERIES_WLPRESET_FIRST;
static_assert(ID_SERIES_WLPRESET_DEL_LAST - ID_SERIES_WLPRESET_DEL_FIRST + 1 == kModalityPresetItems);
// A modality keeps at most this many presets; a new one is refused while it has as many.
constexpr std::size_t kModalityPresetLimit = 100;
// The function keys a stored preset can be bound to: F1 to F12.
constexpr int kFirstFunctionKey = 1;
constexpr int kLastFunctionKey = 12;

bool InRange(UINT command, UINT first, UINT last)
{
    return command >= first && command <= last;
}

// A name such as "%PRESET2" stands for one of the image's own presets and is no preset of the
// modality's to list or delete.
bool IsPresetReference(const std::wstring& name)
{
    long number = 0;
    return ImageData::ParsePresetNumber(platform::WideToUtf8(name), number);
}

// The name, with its function key after a tab when it has one. A key the store holds outside the
// function keys (settings edited by hand) names no key that could select the preset.
std::wstring PresetLabel(const std::wstring& name, int key)
{
    if (key < kFirstFunctionKey || key > kLastFunctionKey)
        return name;
    return name + L"\tF" + std::to_wstring(key);
}

bool IsSuvKind(int displayKind)
{
    return displayKind == WindowLevelPreset::kFormSuvWidthCentre ||
           displayKind == WindowLevelPreset::kFormSuvLowerUpper;
}

// The modality of the series that the selected view of the main frame's active pane shows, read
// under the series' lock; nothing without a pane, a selected view that is a view context, its
// series or a modality: the stored presets belong to a modality, and an empty name is none.
std::optional<std::string> ActivePaneModality()
{
    CGenericFrameWnd* frame = toolspanel::ActiveMainFrame();
    IFramePane* pane = frame != nullptr ? frame->GetActivePane() : nullptr;
    IFrameView* selected = pane != nullptr ? pane->GetSelectedCellView() : nullptr;
    auto* view = dynamic_cast<CBaseView*>(selected);
    CViewContext* context = view != nullptr ? view->GetViewContext() : nullptr;
    const utility::intrusive_ptr<odm::Series> series = context != nullptr ? context->GetCurrentSeries() : nullptr;
    if (!series)
        return std::nullopt;
    std::string modality;
    {
        std::lock_guard guard(series->GetLock());
        modality = series->GetModality();
    }
    if (modality.empty())
        return std::nullopt;
    return modality;
}

std::vector<std::wstring> PresetNames(const std::string& modality)
{
    std::vector<std::wstring> names;
    Settings::GetWindowLevelPresetNames(modality, &names);
    return names;
}

// Whether the view's preset is the stored preset as the view resolves it: the same window, level,
// shape and name.
bool ShowsResolved(const WindowLevelPreset& current, const WindowLevelPreset& resolved)
{
    return current.width == resolved.width && current.centre == resolved.centre &&
           current.shapeValue == resolved.shapeValue && current.name == resolved.name;
}

}

void CToolsWLTab::OnPresetsButton()
{
    const std::optional<std::string> modality = ActivePaneModality();
    if (!modality)
        return;
    CMenu menu;
    CMenu deleteMenu;
    if (!menu.CreatePopupMenu() || !deleteMenu.CreatePopupMenu())
        return;
    CBaseView* view = LiveView();
    const WindowLevelPreset current = view != nullptr ? view->GetWindowLevelPreset() : WindowLevelPreset{};
    UINT checked = 0;

    CViewContext* context = view != nullptr ? view->GetViewContext() : nullptr;
    const utility::intrusive_ptr<odm::Image> image = context != nullptr ? context->GetCurrentImage() : nullptr;
    if (auto* slice = dynamic_cast<Slice_C*>(image.get())) {
        const std::uint32_t count = std::min(slice->GetWindowLevelPresetCount(), kImagePresetItems);
        for (std::uint32_t index = 0; index < count; ++index) {
            WindowLevelPreset preset;
            std::wstring label;
            if (!view->FormatDicomPresetItem(image, index, preset, label))
                continue;
            const UINT id = ID_DICOM_WLPRESET_FIRST + index;
            menu.AppendMenu(MF_STRING, id, label.c_str());
            if (preset == current)
                checked = id;
        }
    }
    // The separator stands also without image presets: the stored presets always follow it.
    menu.AppendMenu(MF_SEPARATOR);

    const std::vector<std::wstring> names = PresetNames(*modality);
    const bool suv = view != nullptr && view->HoldsSuvData();
    int resolved = 0;
    for (std::size_t position = 0; position < std::min(names.size(), kModalityPresetItems); ++position) {
        const std::wstring& name = names[position];
        if (IsPresetReference(name))
            continue;
        Settings::ModalityPreset record;
        int curve = 1;
        Settings::GetWindowLevelPreset(record, *modality, name, &curve);
        if (IsSuvKind(record.Type) && !suv)
            continue;
        const UINT id = ID_SERIES_WLPRESET_FIRST + static_cast<UINT>(position);
        const std::wstring label = PresetLabel(name, record.Key);
        menu.AppendMenu(MF_STRING, id, label.c_str());
        deleteMenu.AppendMenu(MF_STRING, id + kDeleteOffset, label.c_str());
        if (view == nullptr)
            continue;
        // Made as the frame makes the preset it applies for the item, so that the check marks
        // what choosing the item gives.
        std::optional<WindowLevelPreset> preset =
            frames::MakeStoredWindowLevelPreset(record, curve, view->IsSubtractionOn());
        if (!preset || !view->ResolveWindowLevelPreset(*preset))
            continue;
        ++resolved;
        // A later match replaces an earlier one, an image preset's too.
        if (ShowsResolved(current, *preset))
            checked = id;
    }
    if (checked != 0)
        menu.CheckMenuRadioItem(ID_DICOM_WLPRESET_FIRST, ID_SERIES_WLPRESET_LAST, checked, MF_BYCOMMAND);
    if (resolved > 0)
        menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_NEW_WLPRESET, LoadResourceStringPart(IDS_NEW_PRESET_, -1).c_str());
    if (deleteMenu.GetMenuItemCount() > 0)
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(deleteMenu.Detach()),
                        LoadResourceStringPart(IDS_DELETE_PRESET, -1).c_str());

    CRect button;
    m_presets.GetWindowRect(&button);
    const UINT chosen = TrackPopupMenuOfApplication(menu.GetSafeHmenu(), button.right, button.top, &m_presets);
    menu.DestroyMenu();
    OnPresetMenuCommand(chosen, 0);
}

void CToolsWLTab::OnPresetMenuCommand(UINT command, LPARAM secondWord)
{
    // Only a menu's own command: a control's notification carries a handle or a code here.
    if (HIWORD(static_cast<UINT_PTR>(secondWord)) != 0)
        return;
    if (InRange(command, ID_DICOM_WLPRESET_FIRST, ID_SERIES_WLPRESET_LAST)) {
        CGenericFrameWnd* frame = toolspanel::ActiveMainFrame();
        CFrameWnd* activeFrame = frame != nullptr ? frame->GetActiveFrame() : nullptr;
        if (activeFrame == nullptr)
            return;
        activeFrame->SendMessage(WM_COMMAND, command, secondWord);
        if (CBaseView* view = LiveView()) {
            CViewContext* context = view->GetViewContext();
            if (context != nullptr && context->GetCurrentSeries() && context->GetCurrentImage())
                SyncSlidersFromView();
        }
    } else if (command == ID_NEW_WLPRESET && secondWord == 0) {
        AddStoredPreset();
    } else if (InRange(command, ID_SERIES_WLPRESET_DEL_FIRST, ID_SERIES_WLPRESET_DEL_LAST)) {
        DeleteStoredPreset(command - ID_SERIES_WLPRESET_DEL_FIRST);
    }
}

void CToolsWLTab::AddStoredPreset()
{
    const std::optional<std::string> modality = ActivePaneModality();
    if (!modality)
        return;
    if (PresetNames(*modality).size() >= kModalityPresetLimit) {
        AfxMessageBox(IDS_NO_ADD_MORE_PRESETS, MB_ICONINFORMATION);
        return;
    }
    UpdateData(TRUE);
    toolspanel::EditedWindowLevelPreset edited;
    if (toolspanel::GetOptionsServices().RunWindowLevelPresetEditor(*this, LiveView(), edited) != IDOK)
        return;
    // A display kind the store does not keep would save nothing: then no other preset loses its
    // key for it either. The page carries on; the log says what was dropped.
    if (edited.displayKind < WindowLevelPreset::kFormWidthCentre ||
        edited.displayKind > WindowLevelPreset::kFormSuvLowerUpper) {
        eventlog::TheLogger().Print(eventlog::kLevelWarning,
                                    "window/level page: new %s preset \"%s\" not saved: display kind %d is none",
                                    modality->c_str(), platform::WideToUtf8(edited.name).c_str(), edited.displayKind);
        return;
    }
    // The store keeps whole shapes, here on the shape slider's range whatever the editor answers.
    const int shape = std::clamp(Settings::TruncatedShape(edited.shape), kShapeMinimum, kShapeMaximum);
    // A function key selects one preset only: every other preset bound to the new one's key
    // loses it first.
    if (edited.key != 0) {
        for (const std::wstring& name : PresetNames(*modality)) {
            if (name == edited.name)
                continue;
            Settings::ModalityPreset other;
            Settings::GetWindowLevelPreset(other, *modality, name);
            if (other.Key != edited.key)
                continue;
            const Settings::StoredWindowLevelPreset unbound{name, other.Window, other.Level, other.Shape,
                                                            0,    other.Type};
            // The new preset is saved all the same: its own save takes the key from any preset
            // that still has it. The log says which one could not be written.
            if (!Settings::SaveWindowLevelPreset(*modality, unbound, Settings::KeyScan::Skip))
                eventlog::TheLogger().Print(eventlog::kLevelWarning,
                                            "window/level page: %s preset \"%s\" could not be saved without key F%d",
                                            modality->c_str(), platform::WideToUtf8(name).c_str(), edited.key);
        }
    }
    const Settings::StoredWindowLevelPreset created{
        edited.name, edited.window, edited.level, static_cast<double>(shape), edited.key, edited.displayKind};
    // The menu has no one to answer to: the log keeps the failure.
    if (!Settings::SaveWindowLevelPreset(*modality, created, Settings::KeyScan::ClearDuplicates))
        eventlog::TheLogger().Print(eventlog::kLevelError, "window/level page: new %s preset \"%s\" could not be saved",
                                    modality->c_str(), platform::WideToUtf8(edited.name).c_str());
}

void CToolsWLTab::DeleteStoredPreset(UINT position)
{
    const std::optional<std::string> modality = ActivePaneModality();
    if (!modality)
        return;
    const std::vector<std::wstring> names = PresetNames(*modality);
    if (position < names.size())
        Settings::DeleteModalityPreset(*modality, names[position]);
}
