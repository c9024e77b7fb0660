// The slab group of the view context menu: preset thicknesses, the thickness edit with its spin
// steps and the projection mode, all acting on the view's segment directly.
#include "views/menus/CViewContextMenu.h"

#include "platform/mfc/bars/CMFCRibbonButton.h"
#include "platform/mfc/bars/CMFCRibbonButtonsGroup.h"
#include "platform/mfc/bars/CMFCRibbonPanel.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "ui/controls/CRibbonChoiceButton.h"
#include "views/base/CBaseView.h"
#include "views/image/CImageView.h"
#include "views/menus/CSlabModeComboBox.h"
#include "views/menus/CSlabThicknessEdit.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"

#include <algorithm>
#include <cwchar>
#include <memory>
#include <string>

namespace {

// Writes one decimal and the unit, so 3.14159 shows as "3.1 mm". The rounding is for display only:
// the callers hand the unrounded number to the segment or its manager.
std::wstring FormatThickness(double thickness)
{
    wchar_t text[64];
    std::swprintf(text, std::size(text), L"%.1f mm", thickness);
    return text;
}

}

void CViewContextMenu::AddSlabGroup(std::vector<CMFCRibbonBaseElement*>& shown)
{
    if (m_view == nullptr || !m_view->IsSlabAvailable())
        return;
    const double scale = GetGlobalData().GetRibbonImageScale();
    auto group = std::make_unique<CMFCRibbonButtonsGroup>();

    auto presets = std::make_unique<CRibbonChoiceButton>(ID_SLAB, GetImageIndex(ID_SLAB));
    presets->SetDefaultCommand(TRUE);
    struct Preset {
        const wchar_t* text;
        double thickness;
    };
    static constexpr Preset kPresets[] = {
        {L"2 mm slab", 2}, {L"3 mm slab", 3}, {L"5 mm slab", 5}, {L"10 mm slab", 10}, {L"20 mm slab", 20},
    };
    for (const Preset& preset : kPresets) {
        const double thickness = preset.thickness;
        // The thickness is captured by value because the choice runs long after the loop. The menu
        // is captured as a bare pointer, so it must outlive the button.
        presets->AddChoice(0, preset.text,
                           [this, thickness](CRibbonChoicePopupMenuButton*) { ApplySlabThickness(thickness); });
    }
    group->AddButton(std::move(presets));

    auto edit = std::make_unique<CSlabThicknessEdit>(ID_SLAB_THICKNESS, static_cast<int>(63 * scale), this);
    edit->EnableSpinButtons(0, 1);
    group->AddButton(std::move(edit));

    const UINT modes[] = {IDS_MIP, IDS_MINIP, IDS_AVGIP};
    // A floor of 10 scaled pixels, raised to the widest text plus 8 scaled pixels of padding. At
    // scale 1.5 a text 40 pixels wide asks for 40 + 12 = 52, well above the floor of 15.
    int width = static_cast<int>(10 * scale);
    std::vector<std::wstring> texts;
    {
        CClientDC dc(m_ribbonBar);
        // Texts are measured in the ribbon's regular font, as another font would give wrong
        // widths. The previous font goes back before the DC is released.
        const HGDIOBJ old = dc.SelectObject(static_cast<HFONT>(GetGlobalData().fontRegular));
        for (const UINT mode : modes) {
            texts.push_back(LoadStringText(mode));
            width = std::max(width, static_cast<int>(dc.GetTextExtent(texts.back()).cx) + static_cast<int>(8 * scale));
        }
        dc.SelectObject(old);
    }
    auto combo = std::make_unique<CSlabModeComboBox>(ID_SLAB_PROJECTION, width, this);
    // The item data is the projection mode itself, counted from 1, since mode 0 means the slab is
    // off. UpdateSlabControls looks items up by this number, so reordering the modes array would
    // change what each entry selects.
    for (std::size_t index = 0; index < texts.size(); ++index)
        combo->AddItem(texts[index].c_str(), static_cast<DWORD_PTR>(index + 1));
    group->AddButton(std::move(combo));

    if (dynamic_cast<CImageView*>(m_view) != nullptr)
        group->AddButton(
            std::make_unique<CMFCRibbonButton>(ID_SLAB_EACH_SLICE_MODE, L"", GetImageIndex(ID_SLAB_EACH_SLICE_MODE)));
    // The pointer is noted before the move, which leaves the local one null. The panel owns the
    // group, so the list only borrows it.
    shown.push_back(group.get());
    m_panel->Add(std::move(group));
}

CSegmentManager* CViewContextMenu::GetSegmentManager() const
{
    CMultipleViewPane* pane = m_view != nullptr ? m_view->GetPane() : nullptr;
    return pane != nullptr ? pane->GetSegmentManager() : nullptr;
}

// While the slab is off the series thickness counts, the same value that committing and stepping
// write in that state.
double CViewContextMenu::GetCurrentThickness(const CSegment& segment)
{
    return segment.GetSlabMode() != 0 ? segment.GetSlabThickness() : segment.GetSeriesSlabThickness();
}

CSlabThicknessEdit* CViewContextMenu::GetShownThicknessEdit()
{
    // Looked up by command at each call instead of being stored; null when the panel bar holds no
    // such control, so callers have to check.
    return dynamic_cast<CSlabThicknessEdit*>(m_wndPanelBar.FindByID(ID_SLAB_THICKNESS));
}

CSlabModeComboBox* CViewContextMenu::GetShownModeComboBox()
{
    return dynamic_cast<CSlabModeComboBox*>(m_wndPanelBar.FindByID(ID_SLAB_PROJECTION));
}

void CViewContextMenu::ApplySlabThickness(double thickness)
{
    CSegment* segment = m_view != nullptr ? m_view->GetSegment() : nullptr;
    CSegmentManager* manager = GetSegmentManager();
    if (segment != nullptr && manager != nullptr && m_view->IsSlabAvailable()) {
        // An active mode is kept; otherwise the segment's default mode switches the slab on, and
        // mode 1 serves when there is no default. With the slab off and a default of 3, the 5 mm
        // preset applies mode 3 at 5 mm.
        std::int32_t mode = segment->GetSlabMode();
        if (mode == 0)
            mode = segment->GetDefaultSlabMode();
        if (mode == 0)
            mode = 1;
        // The segment keeps the thickness within its limits.
        manager->UpdateGroupOfView(m_view, mode, thickness);
    }
    // Runs even when nothing was applied, so the controls go back to showing the segment's own
    // state.
    UpdateSlabControls();
}

void CViewContextMenu::ApplySlabMode(std::int32_t mode)
{
    CSegment* segment = m_view != nullptr ? m_view->GetSegment() : nullptr;
    CSegmentManager* manager = GetSegmentManager();
    if (segment != nullptr && manager != nullptr && m_view->IsSlabAvailable()) {
        if (segment->GetSlabMode() != 0)
            manager->SetSlabModeOfView(m_view, mode);
        else
            segment->SetDefaultSlabMode(mode); // offered at the next switch-on
    }
    UpdateSlabControls();
}

void CViewContextMenu::CommitSlabThickness(double value, bool switchOn)
{
    CSlabThicknessEdit* edit = GetShownThicknessEdit();
    CSegment* segment = m_view != nullptr ? m_view->GetSegment() : nullptr;
    CSegmentManager* manager = GetSegmentManager();
    if (edit == nullptr || GetShownModeComboBox() == nullptr || segment == nullptr || manager == nullptr)
        return;
    // The upper limit is applied last. With limits of 1 and 50, an input of 0.2 becomes 1 and one
    // of 80 becomes 50.
    const double thickness = std::min(std::max(value, segment->GetMinSlabThickness()), segment->GetMaxSlabThickness());
    const std::int32_t mode = segment->GetSlabMode();
    // An unchanged thickness ends the commit only while the slab is on. While it is off, the same
    // value may still have to switch it on.
    if (mode != 0 && thickness == GetCurrentThickness(*segment))
        return;
    edit->SetEditText(FormatThickness(thickness));
    // An active slab is updated in its current mode. An inactive one is either switched on through
    // ApplySlabThickness or merely has its series thickness changed.
    if (mode != 0)
        manager->UpdateGroupOfView(m_view, mode, thickness);
    else if (switchOn)
        ApplySlabThickness(thickness);
    else
        segment->SetSeriesSlabThickness(thickness);
}

void CViewContextMenu::StepSlabThickness(int delta)
{
    CSlabThicknessEdit* edit = GetShownThicknessEdit();
    CSegment* segment = m_view != nullptr ? m_view->GetSegment() : nullptr;
    CSegmentManager* manager = GetSegmentManager();
    if (edit == nullptr || segment == nullptr || manager == nullptr)
        return;
    // The minimum thickness is both the step and the lower bound. With a minimum of 0.7, a step
    // down from 2.0 gives 1.3, and the next would give 0.6 and is held at 0.7.
    const double step = segment->GetMinSlabThickness();
    const double current = GetCurrentThickness(*segment);
    const double thickness = std::min(std::max(current + delta * step, step), segment->GetMaxSlabThickness());
    // At a limit, a further step changes nothing and leaves the text and the segment alone.
    if (thickness == current)
        return;
    edit->SetEditText(FormatThickness(thickness));
    if (const std::int32_t mode = segment->GetSlabMode(); mode != 0)
        manager->UpdateGroupOfView(m_view, mode, thickness);
    else
        segment->SetSeriesSlabThickness(thickness);
}

void CViewContextMenu::UpdateSlabControls()
{
    CSlabThicknessEdit* edit = GetShownThicknessEdit();
    CSlabModeComboBox* combo = GetShownModeComboBox();
    if (edit == nullptr || combo == nullptr)
        return;
    // Without a segment the edit shows "1.0 mm", and mode 0 matches no combo item, so the
    // selection stays as it was.
    std::int32_t mode = 0;
    double thickness = 1;
    if (CSegment* segment = m_view != nullptr ? m_view->GetSegment() : nullptr) {
        mode = segment->GetSlabMode();
        thickness = segment->GetSlabThickness();
        if (mode == 0) {
            // While the slab is off, the controls show what switching it on would start from.
            mode = segment->GetDefaultSlabMode();
            thickness = segment->GetSeriesSlabThickness();
        }
    }
    edit->SetEditText(FormatThickness(thickness));
    for (int index = 0; index < combo->GetCount(); ++index) {
        if (combo->GetItemData(index) == static_cast<DWORD_PTR>(mode)) {
            if (combo->GetCurSel() != index)
                combo->SelectItem(index);
            break;
        }
    }
}

double CViewContextMenu::ReadWindowNumber(CWnd& control)
{
    std::wstring text;
    control.GetWindowText(text);
    // Reading stops at the first character that is no part of the number, so "3.5 mm" gives 3.5.
    // Text without a leading number gives 0.
    return std::wcstod(text.c_str(), nullptr);
}
