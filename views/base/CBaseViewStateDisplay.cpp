// What a view shows and how it redraws: its cut-line sources, drawing switch, the visibility of
// its standard drawers, redraw requests, zoom mode and alignment.
#include "views/base/CBaseView.h"

#include "app/core/CViewContext.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/ViewTypes.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/Image.h"
#include "settings/CachedGetters.h"
#include "settings/ViewKindSettings.h"
#include "views/drawers/CDrawer.h"
#include "views/neighbours/Sections.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"

namespace {

// The two masks are disjoint, bits 4 to 6 for horizontal and bits 0 to 2 for vertical, so one
// value carries both alignments and either can change alone.
constexpr std::uint32_t kHorizontalAlignment = 0x70;
constexpr std::uint32_t kVerticalAlignment = 0x07;
// A synchronous repaint: invalidate, erase and update now.
constexpr UINT kRepaintNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

// Every drawer of the class (with `firstOnly` the first) takes the visibility.
void SetClassVisible(const std::vector<std::unique_ptr<views::CDrawer>>& drawers, views::DrawerClass drawerClass,
                     bool on, bool firstOnly)
{
    for (const auto& drawer : drawers) {
        // The list may hold empty slots, so the null test has to come before the class is asked
        // for.
        if (drawer == nullptr || drawer->GetDrawerClass() != drawerClass)
            continue;
        drawer->SetVisible(on);
        if (firstOnly)
            return;
    }
}

}

// --- Cut lines ------------------------------------------------------------------------------------

CBaseView::SeriesRef CBaseView::GetCutLineSource(std::size_t index)
{
    return index < m_cutLineSources.size() ? m_cutLineSources[index] : SeriesRef{};
}

void CBaseView::RemoveCutLineSourceAt(std::size_t index)
{
    // Erasing moves the later sources down by one, so an index taken before this call may then
    // name another source. An index past the end changes nothing.
    if (index < m_cutLineSources.size())
        m_cutLineSources.erase(m_cutLineSources.begin() + static_cast<std::ptrdiff_t>(index));
}

void CBaseView::SetAutoCutLines(bool on)
{
    m_autoCutLines = on;
    // The automatic cut lines replace the chosen ones; switching them off keeps what was chosen.
    if (on)
        m_cutLineSources.clear();
    Invalidate();
}

// --- Drawing ----------------------------------------------------------------------------------------

void CBaseView::SetDrawingEnabled(bool on)
{
    m_drawingEnabled = on;
    // Switching drawing off requests no repaint; only switching it on does.
    if (on && ::IsWindow(m_hWnd))
        RedrawWindow(nullptr, nullptr, kRepaintNow);
}

void CBaseView::SetCursorDrawn(bool drawn)
{
    m_cursorDrawn = drawn;
}

// --- Drawer visibility ------------------------------------------------------------------------------

bool CBaseView::IsCprView()
{
    return frames::HasViewTypeBits(GetViewType(), frames::ViewType::CurvedReformation);
}

void CBaseView::ShowRulers(bool on)
{
    SetClassVisible(m_drawers, views::DrawerClass::Rulers, on, false);
    Invalidate();
}

void CBaseView::ShowTexts(bool on)
{
    // Only the first text drawer takes the flag; any later one keeps its own visibility.
    SetClassVisible(m_drawers, views::DrawerClass::Texts, on, true);
    Invalidate();
}

void CBaseView::ShowMeasurements(bool on)
{
    SetClassVisible(m_drawers, views::DrawerClass::Measurements, on, false);
    m_measurementsVisible = on;
    // A measurement cannot go on while the measurements are hidden.
    if (!on) {
        // Action 0 with `true` also resets the frame's last view mode. If the current code is odd,
        // the drag form, SetCurrentAction cancels the active tools as well.
        const int code = GetActionCode(0, m_lastMousePoint);
        if (code == frames::VM_MEASURE || code == frames::VM_ACTIVE_MEASURE)
            SetCurrentAction(0, true);
    }
    Invalidate();
}

void CBaseView::ShowSectionLines(bool on, bool cprView)
{
    // The call is meant for one kind of view, curved reformation or the rest, and a view of the
    // other kind ignores it.
    if (cprView != IsCprView())
        return;
    // One call changes at most one drawer, the first whose visibility differs. With two hidden
    // drawers, a first call with `on` shows the first and a second call shows the other. If all
    // match already, neither the highlight is cleared nor a redraw requested.
    for (const auto& drawer : m_drawers) {
        if (drawer == nullptr || drawer->GetDrawerClass() != views::DrawerClass::SectionLines ||
            drawer->IsVisible() == on)
            continue;
        drawer->SetVisible(on);
        views::GetSectionServices().ClearSectionLineHighlight();
        Invalidate();
        return;
    }
}

bool CBaseView::ShowsBurnedInAnnotation()
{
    auto* context = dynamic_cast<CViewContext*>(this);
    if (context == nullptr)
        return false;
    const utility::intrusive_ptr<odm::Image> image = context->GetCurrentImage();
    return image != nullptr && image->HasBurnedInAnnotation();
}

bool CBaseView::AreTextsVisibleBySettings()
{
    // For an image with burned-in annotation this setting decides alone, and the frame's text
    // setting is not consulted.
    if (ShowsBurnedInAnnotation())
        return Settings::GetShowTextOnBurnedAnnotations();
    return Settings::GetTextsVisibile(GetFrame(), Settings::TouchMode::OwnKeys);
}

bool CBaseView::AreSectionLinesVisibleBySettings()
{
    return IsCprView() ? Settings::GetIsSectionLineInCPRVisible() : Settings::GetIsSectionLineVisible();
}

// Sets the flags without invalidating, so the change shows with the next paint. Measurement
// drawers are left alone, and every section-line drawer is set, not just one as in
// ShowSectionLines.
void CBaseView::RefreshDrawerSettings()
{
    SetClassVisible(m_drawers, views::DrawerClass::Rulers,
                    Settings::GetRulersVisibile(GetFrame(), Settings::TouchMode::OwnKeys), false);
    SetClassVisible(m_drawers, views::DrawerClass::Texts, AreTextsVisibleBySettings(), true);
    SetClassVisible(m_drawers, views::DrawerClass::SectionLines, AreSectionLinesVisibleBySettings(), false);
}

void CBaseView::OnSegmentChanged()
{
    // Going through the Show methods adds their side effects: redraw requests, and the end of a
    // measuring action if measurements become hidden.
    ShowRulers(Settings::GetRulersVisibile(GetFrame(), Settings::TouchMode::OwnKeys));
    ShowTexts(AreTextsVisibleBySettings());
    ShowMeasurements(Settings::GetMeasurementsVisibile(GetFrame(), Settings::TouchMode::OwnKeys));
    ShowSectionLines(AreSectionLinesVisibleBySettings(), IsCprView());
}

// --- Redraw ---------------------------------------------------------------------------------------

BOOL CBaseView::RedrawWindow(const RECT* rect, HRGN region, UINT flags)
{
    if (!::IsWindow(m_hWnd))
        return FALSE;
    // The panes hold no redraw back, so every request goes to the thread's redraw queue.
    QueueRedraw(rect, region, flags);
    // TRUE means the request was queued, not that the window has been painted.
    return TRUE;
}

void CBaseView::RequestRedraw(int kind)
{
    // Kind 1 is throttled by the time since OnPaint last finished drawing. With an interval of 40
    // ms, a request after 50 ms repaints through RedrawWindow, while one after exactly 40 ms only
    // invalidates. Kind 2 skips the test.
    const bool intervalPassed = std::chrono::steady_clock::now() - m_lastPaintTime > m_immediateRedrawInterval;
    if (kind == 2 || (kind == 1 && intervalPassed))
        RedrawWindow(nullptr, nullptr, kRepaintNow);
    else
        Invalidate();
}

// --- Zoom mode and alignment --------------------------------------------------------------------

void CBaseView::SetZoomMode(int mode)
{
    m_zoomMode = mode;
    if (::IsWindow(m_hWnd))
        Invalidate();
}

void CBaseView::SetOrientationBits(std::uint32_t bits, bool toSegment)
{
    // SetOrientation passes false here, which keeps a view from handing the bits back to its
    // segment. A view without a segment falls through and sets its own alignment.
    if (toSegment) {
        if (CSegment* segment = GetSegment()) {
            // The segment hands the alignment to each of its views.
            ImageData::ViewSettings settings;
            settings.SetAlignment(static_cast<std::int32_t>(bits));
            segment->ApplyViewSettings(settings, true, false, nullptr, nullptr);
            return;
        }
    }
    // A zero field means "keep", so zero bits cannot clear an alignment. From 0x21, bits 0x40 give
    // 0x41: the horizontal part is replaced and the vertical 0x01 stays. No redraw is requested
    // here; SetOrientation invalidates when asked to.
    if ((bits & kHorizontalAlignment) != 0)
        m_alignment = (m_alignment & ~kHorizontalAlignment) | (bits & kHorizontalAlignment);
    if ((bits & kVerticalAlignment) != 0)
        m_alignment = (m_alignment & ~kVerticalAlignment) | (bits & kVerticalAlignment);
}
