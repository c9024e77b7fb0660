// The commands every frame answers the same way: the numbers that popup menus of views and
// choice buttons build at run time, taken before the message map, and the fixed commands of the
// generic map (stop, invalidate, About, manual).
#include "app/core/CViewContext.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/StoredWindowLevelPreset.h"
#include "frames/generic/UserManual.h"
#include "frames/neighbours/ReportWindows.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFrameImageView.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameSegmentManager.h"
#include "frames/roles/IFrameView.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/ModalitySettings.h"
#include "ui/menus/PointerChoiceSlot.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

using SeriesPtr = CGenericFrameWnd::SeriesPtr;

constexpr UINT WM_APPLY_TO_IMAGE = 0x409;
constexpr UINT WM_APPLY_TO_ALL_IMAGES = 0x40A;

bool InRange(WPARAM command, UINT first, UINT last)
{
    return command >= first && command <= last;
}

// The numbers OnCommand takes itself; wParam is compared whole, so a notification code in its
// high word never matches.
bool IsDynamicCommand(WPARAM command)
{
    return (command >= ID_MENUITEM_SERIES && command <= ID_MENUITEM_CUTLINES) || command == ID_APPLY ||
           command == ID_APPLY_TO_ALL || InRange(command, ID_FUSION_SERIES_WLPRESET_FIRST, ID_SERIES_WLPRESET_LAST);
}

SeriesPtr SeriesShownBy(IFrameView& view)
{
    CViewContext* context = view.GetViewContext();
    return context != nullptr ? utility::dynamic_pointer_cast<odm::SeriesBase_C>(context->GetCurrentSeries()) : nullptr;
}

// The series the pointer-choice popup left in the thread's slot.
SeriesPtr ChosenSeries()
{
    return SeriesPtr(static_cast<odm::SeriesBase_C*>(*GetPointerChoiceSlot()));
}

void ShowChosenSeries(CGenericFrameWnd& frame, IFrameView& view)
{
    const SeriesPtr chosen = ChosenSeries();
    if (!chosen)
        return;
    if (chosen->GetImageCount() == 0 && frame.DisplayImage(&view, nullptr, chosen, 0))
        return;
    IFrameSegment* segment = view.GetFrameSegment();
    const bool showsKeyObjects = segment != nullptr && GetScreenSegmentServices().ShowsKeyObjectSelection(*segment);
    if (chosen == SeriesShownBy(view) && !showsKeyObjects)
        return;
    if (IFrameSegmentManager* manager = frame.GetSegmentManager())
        manager->ShowSeriesInView(view, chosen, false);
}

void ShowChosenFusedSeries(CGenericFrameWnd& frame, IFrameView& view, int layer)
{
    const SeriesPtr chosen = ChosenSeries();
    if (!chosen || !view.IsFusionView() || chosen == view.GetFusedSeries(layer))
        return;
    if (IFrameSegmentManager* manager = frame.GetSegmentManager())
        GetScreenSegmentServices().SetFusedSeries(*manager, view, chosen, layer);
}

void SendApply(CGenericFrameWnd& frame, IFrameView& view, UINT message, int mask)
{
    IFrameView* host = view.GetFrameHostView();
    IFrameView& source = host != nullptr ? *host : view;
    frame.SendMessage(message, source.GetPendingChangeMask(mask),
                      static_cast<LPARAM>(GetViewBaseServices().ViewToMessageValue(&view)));
}

// The stored preset `index` of the modality as the view applies it; false when there is none,
// when its window is no finite number (the conversion refuses it), or when the view cannot apply
// it.
bool StoredPreset(IFrameView& view, const std::string& modality, std::size_t index,
                  ImageData::WindowLevelPreset& preset)
{
    std::vector<std::wstring> names;
    if (Settings::GetWindowLevelPresetNames(modality, &names) <= index)
        return false;
    Settings::ModalityPreset stored;
    int curve = 1;
    Settings::GetWindowLevelPreset(stored, modality, names[index], &curve);
    if (stored.Name.empty())
        return false;
    constexpr int kSuvWidthCentre = 4;
    constexpr int kSuvLowerUpper = 5;
    if (stored.Type == kSuvWidthCentre || stored.Type == kSuvLowerUpper) {
        IFrameImageView* imageView = view.AsFrameImageView();
        if (imageView == nullptr || !imageView->HasSuvConversion())
            return false;
    }
    const std::optional<ImageData::WindowLevelPreset> made =
        frames::MakeStoredWindowLevelPreset(stored, curve, view.IsSubtractionOn());
    if (!made)
        return false;
    preset = *made;
    return true;
}

// Preset `number` of the view's current image, with the modality's default shape.
bool ImagePreset(IFrameView& view, const std::string& modality, std::uint32_t number,
                 ImageData::WindowLevelPreset& preset)
{
    IFrameImageView* imageView = view.AsFrameImageView();
    if (imageView == nullptr || !imageView->GetImageWindowLevelPreset(number, preset))
        return false;
    if (preset.name.empty()) {
        // Appended rather than concatenated: GCC 12 warns wrongly about the inserting form.
        preset.name = '\t';
        preset.name += std::to_string(number);
    }
    preset.shapeValue = static_cast<std::int32_t>(Settings::GetModalityDefaultShapeVal(modality));
    return true;
}

void ApplyPresetCommand(IFrameView& view, WPARAM command)
{
    const bool fused = InRange(command, ID_FUSION_SERIES_WLPRESET_FIRST, ID_FUSION_SERIES_WLPRESET_LAST);
    SeriesPtr series;
    if (fused)
        series = view.IsFusionView() ? view.GetFusedSeries(0) : nullptr;
    else
        series = SeriesShownBy(view);
    if (!series)
        return;
    std::string modality;
    {
        std::lock_guard<std::recursive_mutex> lock(series->GetLock());
        modality = series->GetModality();
    }
    ImageData::WindowLevelPreset preset;
    if (fused) {
        if (StoredPreset(view, modality, command - ID_FUSION_SERIES_WLPRESET_FIRST, preset)) {
            view.ApplyFusedWindowLevelPreset(preset);
            view.RedrawView();
        }
        return;
    }
    const bool found =
        InRange(command, ID_DICOM_WLPRESET_FIRST, ID_DICOM_WLPRESET_LAST)
            ? ImagePreset(view, modality, static_cast<std::uint32_t>(command - ID_DICOM_WLPRESET_FIRST), preset)
            : StoredPreset(view, modality, command - ID_SERIES_WLPRESET_FIRST, preset);
    if (!found || view.AsFrameImageView() == nullptr)
        return;
    view.ApplyWindowLevelPreset(preset, true, true);
}

void RunDynamicCommand(CGenericFrameWnd& frame, IFrameView& view, WPARAM command)
{
    switch (command) {
    case ID_MENUITEM_SERIES:
        ShowChosenSeries(frame, view);
        return;
    case ID_MENUITEM_SERIES_FUSION:
        ShowChosenFusedSeries(frame, view, 0);
        return;
    case ID_MENUITEM_SERIES_SUBFUSION:
        ShowChosenFusedSeries(frame, view, 1);
        return;
    case ID_MENUITEM_CUTLINES:
        view.ToggleCutLines();
        return;
    case ID_APPLY:
        SendApply(frame, view, WM_APPLY_TO_IMAGE, 0);
        return;
    case ID_APPLY_TO_ALL:
        SendApply(frame, view, WM_APPLY_TO_ALL_IMAGES, 1);
        return;
    default:
        ApplyPresetCommand(view, command);
        return;
    }
}

}

BOOL CGenericFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Menus and accelerators carry no control in lParam; a button's notification is the map's.
    const bool fromMenu = (static_cast<std::uint64_t>(lParam) & 0xFFFF0000u) == 0;
    if (fromMenu && IsDynamicCommand(wParam)) {
        if (auto* frame = dynamic_cast<CGenericFrameWnd*>(GetThreadMainWnd())) {
            IFramePane* pane = frame->GetActivePane();
            if (IFrameView* view = pane != nullptr ? pane->GetSelectedCellView() : nullptr) {
                RunDynamicCommand(*frame, *view, wParam);
                return TRUE;
            }
        }
    }
    return CMDIFrameWndEx::OnCommand(wParam, lParam);
}

void CGenericFrameWnd::OnActionStop()
{
    // An action in progress (an odd mode) ends with its own mouse release.
    if ((GetViewMode() & 1) != 0)
        return;
    if (IFrameView* view = GetActiveView())
        SetViewMode(view, 0);
}

void CGenericFrameWnd::OnUpdateActionStop(CCmdUI* cmdUI)
{
    cmdUI->Enable((GetViewMode() & 1) == 0);
}

void CGenericFrameWnd::OnInvalidateWorkingAreas()
{
    std::vector<IFrameWorkingArea*> areas;
    GetWorkingAreas(areas, true);
    for (IFrameWorkingArea* area : areas) {
        if (CWnd* window = area->GetAreaWindow())
            window->Invalidate(TRUE);
    }
    std::vector<IFramePane*> panes;
    GetPanes(panes);
    for (IFramePane* pane : panes)
        pane->RedrawViews(true);
}

void CGenericFrameWnd::OnAppAbout()
{
    GetReportWindowServices().ShowAboutBox(this);
}

void CGenericFrameWnd::OnHelpIndex()
{
    frames::OpenUserManual(GetSafeHwnd());
}

void CGenericFrameWnd::OnUpdateAlwaysEnabled(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
}

void CGenericFrameWnd::OnUpdatePresetCommand(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    // Whoever built the preset menu set its check marks; the update pass keeps them.
    if (cmdUI->m_pMenu != nullptr && (cmdUI->m_pMenu->GetMenuState(cmdUI->m_nID, MF_BYCOMMAND) & MF_CHECKED) != 0)
        cmdUI->SetCheck(1);
}
