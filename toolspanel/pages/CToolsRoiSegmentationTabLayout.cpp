// The rows of the two variants: the template holds the image rows, then the section rows, then the
// rows both variants show. The variant's own rows are shown and what follows them moves up to close
// the gap of the rows it hides.
#include "toolspanel/pages/CToolsRoiSegmentationTab.h"

#include "measurements/tools/CRoiSegmentationTool.h"

namespace {

// The control's rectangle in the page's client coordinates; empty without the control.
CRect PlaceOf(const CWnd& page, const CWnd* control)
{
    CRect rect;
    if (control == nullptr || control->GetSafeHwnd() == nullptr)
        return rect;
    control->GetWindowRect(&rect);
    page.ScreenToClient(&rect);
    return rect;
}

}

void CToolsRoiSegmentationTab::CaptureRowLayout()
{
    m_rows.clear();
    const auto record = [this](CWnd& control, bool inImages, bool inSections) {
        if (control.GetSafeHwnd() != nullptr)
            m_rows.push_back(RowEntry{&control, PlaceOf(*this, &control), inImages, inSections});
    };
    for (CWnd* control :
         {static_cast<CWnd*>(&m_firstLabel), static_cast<CWnd*>(&m_first), static_cast<CWnd*>(&m_firstSpin),
          static_cast<CWnd*>(&m_lastLabel), static_cast<CWnd*>(&m_last), static_cast<CWnd*>(&m_lastSpin)})
        record(*control, true, false);
    for (CWnd* control :
         {static_cast<CWnd*>(&m_startLabel), static_cast<CWnd*>(&m_start), static_cast<CWnd*>(&m_startUnit),
          static_cast<CWnd*>(&m_startSlider), static_cast<CWnd*>(&m_endLabel), static_cast<CWnd*>(&m_end),
          static_cast<CWnd*>(&m_endUnit), static_cast<CWnd*>(&m_endSlider), static_cast<CWnd*>(&m_intervalLabel),
          static_cast<CWnd*>(&m_intervalEdit), static_cast<CWnd*>(&m_intervalSpin),
          static_cast<CWnd*>(&m_intervalUnit)})
        record(*control, false, true);
    for (CWnd* control :
         {static_cast<CWnd*>(&m_constrain), static_cast<CWnd*>(&m_optionsHeading), static_cast<CWnd*>(&m_adding),
          static_cast<CWnd*>(&m_removing), static_cast<CWnd*>(&m_holes), static_cast<CWnd*>(&m_singlePolygon),
          static_cast<CWnd*>(&m_startButton), static_cast<CWnd*>(&m_cancelButton)})
        record(*control, true, true);
    m_sectionOffset = PlaceOf(*this, &m_startLabel).top - PlaceOf(*this, &m_firstLabel).top;
    m_imageOffset = PlaceOf(*this, &m_constrain).top - PlaceOf(*this, &m_start).top;
}

void CToolsRoiSegmentationTab::ApplyRowLayout()
{
    CRoiSegmentationTool* tool = GetTool();
    if (tool == nullptr)
        return;
    const bool sections = tool->m_inSectionView;
    bool changed = false;
    for (const RowEntry& row : m_rows) {
        if (row.window == nullptr || row.window->GetSafeHwnd() == nullptr)
            continue;
        const bool visible = sections ? row.inSectionVariant : row.inImageVariant;
        // The control's own flag: the page may itself be hidden (its tab not shown yet).
        const bool shownNow = (row.window->GetStyle() & WS_VISIBLE) != 0;
        const UINT showFlag = visible == shownNow ? 0 : (visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
        const UINT keep = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
        if (!row.inSectionVariant) {
            // The image rows stand in their template place in the variant that shows them.
            if (showFlag != 0) {
                row.window->SetWindowPos(nullptr, 0, 0, 0, 0, keep | SWP_NOMOVE | showFlag);
                changed = true;
            }
            continue;
        }
        const int offset = !row.inImageVariant || sections ? m_sectionOffset : m_imageOffset;
        const CPoint target(row.templateRect.left, row.templateRect.top - offset);
        const CRect current = PlaceOf(*this, row.window);
        if (current.TopLeft() != target || showFlag != 0) {
            row.window->SetWindowPos(nullptr, target.x, target.y, 0, 0, keep | showFlag);
            changed = true;
        }
    }
    if (changed) {
        for (const RowEntry& row : m_rows) {
            if (row.window != nullptr && row.window->GetSafeHwnd() != nullptr)
                row.window->Invalidate();
        }
    }
}
