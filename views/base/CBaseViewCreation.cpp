// The window creation of a view with the parent and pane it takes, the reset of the view, the
// rotation and flip of its orientation, the display options switched for every view, the events
// of the embedded working area its pane lies in, and two small accessors.
#include "views/base/CBaseView.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "imagedata/ImageProcessingType.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "views/services/ScopeHandOver.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"
#include "workspace/panes/MultipleViewPaneCast.h"

namespace {

using ImageData::ImageProcessingType;

// The embedded working area whose inner working area `area` is; null for any other area.
CEmbeddedWorkingAreaWnd* EmbeddedAreaAround(CWorkingAreaWnd* area)
{
    if (area == nullptr || area->GetSafeHwnd() == nullptr)
        return nullptr;
    auto* embedded = dynamic_cast<CEmbeddedWorkingAreaWnd*>(area->GetParent());
    return embedded != nullptr && embedded->GetInnerWorkingArea() == area ? embedded : nullptr;
}

}

// --- Creation ----------------------------------------------------------------------------------------

BOOL CBaseView::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parentWnd, UINT id,
                       CCreateContext* context)
{
    // The main window is a frame of its own: no frame of ours holds child frames, so it is its
    // own active frame.
    CWnd* const mainWindow = AfxGetMainWnd();
    CWnd* parent = parentWnd;
    if (parent == nullptr)
        parent = m_pane;
    if (parent == nullptr)
        parent = mainWindow;
    if (m_pane == nullptr) {
        if (auto* pane = dynamic_cast<CMultipleViewPane*>(parent))
            SetPane(pane);
        else if (auto* frame = dynamic_cast<CGenericFrameWnd*>(mainWindow))
            SetPane(ToMultipleViewPane(frame->GetActivePane()));
    }
    const BOOL created =
        CAccessibleWnd<CQueuableRedrawWnd>::Create(className, windowName, style, rect, parent, id, context);
    if (!created)
        return created;
    CreateDrawers();
    RefreshDrawerSettings();
    return TRUE;
}

// --- Reset -------------------------------------------------------------------------------------------

void CBaseView::ClearView(bool keep)
{
    if (!keep)
        ReleasePendingData();
    m_windowLevel = WindowLevelPreset{};
    m_previousWindowLevel = WindowLevelPreset{};
    m_windowLevelAtButtonDown = WindowLevelPreset{};
    m_processing.Reset();
    if (::IsWindow(m_hWnd))
        Invalidate();
}

// --- Orientation -------------------------------------------------------------------------------------

void CBaseView::Rotate(ImageProcessingType::OrientationOperation operation, bool toScope)
{
    if (toScope && views::HandOverToScope(
                       *this,
                       [operation](CScopeManager& scope, ISegmentView* side) {
                           return scope.ApplyOrientationOperation(side, operation);
                       },
                       [operation](CSegment& segment) { segment.ApplyOrientationOperation(operation); }))
        return;
    ApplyRotation(operation, true, false);
}

void CBaseView::ApplyRotation(ImageProcessingType::OrientationOperation operation, bool notify, bool announce)
{
    using Operation = ImageProcessingType::OrientationOperation;
    switch (operation) {
    case Operation::Reset: {
        // A stored code outside 0..7 (from a file) is taken modulo 8, as every other code is.
        const auto stored = static_cast<std::int32_t>(GetStoredOrientationCode() % 8);
        m_processing.SetOrientation(&stored, false, true);
        break;
    }
    case Operation::TurnRight:
    case Operation::TurnLeft:
    case Operation::FlipLeftRight:
    case Operation::FlipTopBottom:
        m_processing.ApplyOrientationOperation(operation);
        break;
    default:
        return;
    }
    if (notify)
        RebuildGraph(1, announce ? 1 : 0);
}

// --- Display options ---------------------------------------------------------------------------------

void CBaseView::OnDisplayItemToggled(UINT command, bool on)
{
    switch (command) {
    case ID_TEXT_CHANGED:
    case ID_BURNED_ANNOTATIONS_TEXT_CHANGED:
        // One command governs the texts of images with burned-in annotations, the other those of
        // every other image.
        if (ShowsBurnedInAnnotation() == (command == ID_BURNED_ANNOTATIONS_TEXT_CHANGED))
            ShowTexts(on);
        break;
    case ID_RULER_CHANGED:
        ShowRulers(on);
        break;
    case ID_MEASUREMENTS_CHANGED:
        ShowMeasurements(on);
        break;
    case ID_SHOW_SECTION_LINES:
        ShowSectionLines(on, false);
        break;
    case ID_SHOW_SECTION_LINES_IN_CPR:
        ShowSectionLines(on, true);
        break;
    case ID_REFERENCELINE_CURRENT:
    case ID_REFERENCELINE_FIRSTLAST:
    case ID_REFERENCELINE_CURRENTFIRSTLAST:
        Invalidate();
        break;
    default:
        break;
    }
}

void CBaseView::OnDisplayOptionNotification(UINT_PTR command, UINT_PTR shown)
{
    OnDisplayItemToggled(static_cast<UINT>(command), shown != 0);
}

// --- The embedded working area's events --------------------------------------------------------------

void CBaseView::SubscribeToEmbeddedArea(CEmbeddedWorkingAreaWnd& area)
{
    CEmbeddedWorkingAreaEvents& areaEvents = area;
    events::handler_pack::Connect(static_cast<const void*>(&area), areaEvents.event_EmbeddedWorkingAreaShown,
                                  [this](CEmbeddedWorkingAreaWnd*) { GetOnDemandLoader().Update(false); });
    events::handler_pack::Connect(static_cast<const void*>(&area), areaEvents.event_EmbeddedWorkingAreaHidden,
                                  [this](CEmbeddedWorkingAreaWnd*) { StopLoadingAnimation(); });
}

void CBaseView::RebindWorkingAreaEvents(CWorkingAreaWnd* area)
{
    CWorkingAreaWnd* const current = m_pane != nullptr ? m_pane->GetWorkingAreaWnd() : nullptr;
    if (current == area)
        return;
    // The pack's lock guards the handlers while they are cut; a call of theirs running on
    // another thread is waited for.
    if (CEmbeddedWorkingAreaWnd* left = EmbeddedAreaAround(current))
        DisconnectEmitter(left);
    if (CEmbeddedWorkingAreaWnd* entered = EmbeddedAreaAround(area))
        SubscribeToEmbeddedArea(*entered);
}

// --- Accessors ---------------------------------------------------------------------------------------

zolib::Point2 CBaseView::WindowToNormalized(POINT point)
{
    CRect window(0, 0, 0, 0);
    if (::IsWindow(m_hWnd))
        GetWindowRect(&window);
    const int width = window.Width();
    const int height = window.Height();
    return zolib::Point2(width != 0 ? static_cast<double>(point.x) / width : 0.0,
                         height != 0 ? static_cast<double>(point.y) / height : 0.0);
}

std::int32_t CBaseView::GetPaneTag() const
{
    return m_pane != nullptr ? m_pane->GetTag() : 0;
}
