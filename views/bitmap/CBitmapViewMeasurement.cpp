// Owner: the bitmap view's shutter and measurement hooks. The label box of a new measurement and
// the measurement and section-line presses of bitmap views.
#include "views/bitmap/CBitmapView.h"

#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/MeasurementManager.h"
#include "imagedata/Graph.h"
#include "platform/mfc/core/CRect.h"
#include "settings/ViewKindSettings.h"
#include "ui/controls/CHelpComboBox.h"
#include "platform/window/MessageFunctions.h"
#include "views/neighbours/Measurements.h"
#include "views/neighbours/Sections.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The label box is placed with its top-left at the label point, in a square this large; the box
// sizes its width to its items itself.
constexpr LONG kLabelBoxSize = 100;
// A label longer than this is cut: the measurement stores labels of at most this length.
constexpr std::size_t kMaxLabelLength = 255;

}

void CBitmapView::LabelBoxRelease::operator()(CWnd* box) const noexcept
{
    if (box == nullptr)
        return;
    if (::IsWindow(box->GetSafeHwnd()) != FALSE)
        box->DestroyWindow();
    delete box;
}

void CBitmapView::DestroyLabelBox()
{
    if (m_labelBox == nullptr)
        return;
    m_labelBox.reset();
    MSG stale{};
    while (::PeekMessageW(&stale, m_hWnd, CHelpComboBox::kEndOfEntryMessage, CHelpComboBox::kEndOfEntryMessage,
                          PM_REMOVE) != FALSE) {
    }
}

bool CBitmapView::ShowLabelEntry()
{
    double x = 0;
    double y = 0;
    std::wstring text;
    int kind = 0;
    if (!views::GetMeasurementServices().QueryMeasurementLabel(*this, x, y, text, kind))
        return false;

    POINT at = NormalizedToViewPoint(zolib::Point2{x, y});
    CRect client(0, 0, 0, 0);
    GetClientRect(&client);
    at.x = std::clamp<LONG>(at.x, 0, client.right);
    at.y = std::clamp<LONG>(at.y, 0, client.bottom);
    CRect place(at.x, at.y, at.x + kLabelBoxSize, at.y + kLabelBoxSize);
    // The box is a pop-up owned by the view: its rectangle is on the screen.
    ClientToScreen(&place);

    // A box still open from an earlier label goes first.
    DestroyLabelBox();
    std::unique_ptr<CHelpComboBox> box = std::make_unique<CHelpComboBox>();
    if (box->Create(place, this, 0) == FALSE) {
        LabelBoxRelease{}(box.release());
        return false;
    }
    std::vector<std::wstring> recent;
    Settings::GetRecentMeasurementLabels(kind, recent);
    box->SetItems(recent);
    box->SetText(text);
    CHelpComboBox& shown = *box;
    m_labelBox.reset(box.release());
    shown.ShowWindow(SW_SHOW);
    const HWND focus = ::GetFocus();
    if (focus != shown.GetSafeHwnd() && ::IsChild(shown.GetSafeHwnd(), focus) == FALSE)
        shown.SetFocus();
    RecomputeAction(frames::VM_ACTIVE_MEASURE, m_lastMousePoint);
    Invalidate(FALSE);
    return true;
}

bool CBitmapView::IsLabelEntryOpen() const
{
    return m_labelBox != nullptr && ::IsWindow(m_labelBox->GetSafeHwnd()) != FALSE;
}

LRESULT CBitmapView::OnLabelEntered(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // An end of an entry without its box (sent by another window) has no text to enter.
    if (m_labelBox == nullptr)
        return 0;
    std::wstring text;
    m_labelBox->GetWindowText(text);
    if (text.size() > kMaxLabelLength)
        text.resize(kMaxLabelLength);
    const int code = views::GetMeasurementServices().SetMeasurementLabel(*this, text);
    DestroyLabelBox();
    Invalidate(FALSE);
    if (code != 0)
        RecomputeAction(code, m_lastMousePoint);
    else
        SetCurrentAction(0, false);
    return 0;
}

HRESULT CBitmapView::StartMeasurement(POINT point)
{
    const UINT flags = views::GetMeasurementServices().StartMeasurementAt(*this, point, IsLabelEntryOpen());
    if ((flags & views::MeasurementServices::kMeasurementWantsLabel) != 0)
        ShowLabelEntry();
    if ((flags & views::MeasurementServices::kMeasurementResetsTool) != 0) {
        MeasurementManagerServices& measurements = GetMeasurementManagerServices();
        if (CMeasurementManager* manager = measurements.GetMeasurementManager())
            measurements.ResetToolForView(*manager, *this);
    }
    Invalidate(FALSE);
    return S_OK;
}

void CBitmapView::StartMeasurement(UINT /*flags*/, POINT point)
{
    StartMeasurement(point);
}

HRESULT CBitmapView::OnMeasurementButtonDown(POINT point)
{
    m_actionInProgress = true;
    // Without the measurement tool a press only places the measurement the application holds
    // for this view.
    if (GetActionCode(0, point) == 0 && !views::GetMeasurementServices().HasPendingMeasurementFor(GetSerialNumber()))
        return E_FAIL;
    RecomputeAction(frames::VM_ACTIVE_MEASURE, point);
    return StartMeasurement(point);
}

void CBitmapView::OnMeasurementButtonDown(UINT /*flags*/, POINT point)
{
    OnMeasurementButtonDown(point);
}

void CBitmapView::OnMeasurementButtonUp(UINT /*flags*/, POINT point)
{
    m_actionInProgress = false;
    const UINT flags = views::GetMeasurementServices().MoveActiveMeasurement(*this, point);
    // The value ratio's click only picks a region: the view goes back to the measuring tool, on
    // which the next move picks the other region.
    if (IsValueRatioActive() && GetActionCode(0, point) == frames::VM_ACTIVE_MEASURE)
        SetCurrentAction(frames::VM_MEASURE, false);
    // A box that takes a text of its own asks for it once its second corner is down.
    if ((flags & views::MeasurementServices::kMeasurementWantsLabel) != 0 && !IsLabelEntryOpen())
        ShowLabelEntry();
}

void CBitmapView::RefreshProbeDisplays(bool frame, bool profiles)
{
    if (frame) {
        if (ImageData::Graph* graph = GetGraph(false))
            graph->GetOutputFrame();
        views::GetMeasurementServices().RetrackProbeTooltip(*this);
    }
    if (profiles) {
        const Global_C* global = Global_C::Existing();
        if (state::Measurements* measurements = global != nullptr ? global->GetMeasurements() : nullptr)
            measurements->UpdateDensityProfiles(this);
    }
}

HRESULT CBitmapView::OnSectionLineButtonDown(POINT point)
{
    if (views::GetSectionServices().IsSectionLineHighlighted()) {
        // The highlight may be left from a hover elsewhere: the press takes only a line it hits.
        views::GetSectionServices().HitTestSectionLines(*this, point);
        if (!views::GetSectionServices().IsSectionLineHighlighted()) {
            Invalidate(FALSE);
            return E_FAIL;
        }
    }
    m_actionInProgress = true;
    const int code = GetActionCode(0, point);
    const bool startsDrag = code == 0 || code == frames::VM_ROTATE || code == frames::VM_SECT_PLANE_MOVE ||
                            code == frames::VM_MANUAL_REGISTRATION_COMBINE || code == frames::VM_CPR_ADD_POINT ||
                            code == frames::VM_CPR_EDIT_POINT;
    if (startsDrag && views::GetSectionServices().BeginSectionLineDrag(*this, point)) {
        RecomputeAction(frames::VM_ACTIVE_SECTION_LINE, point);
        return S_OK;
    }
    return E_FAIL;
}

void CBitmapView::OnSectionLineButtonDown(UINT /*flags*/, POINT point)
{
    OnSectionLineButtonDown(point);
}

void CBitmapView::OnSectionLineButtonUp(UINT /*flags*/, POINT point)
{
    m_actionInProgress = false;
    views::GetSectionServices().EndSectionLineDrag(*this, point);
}
