// The message and notification maps and the base behaviour of the view's virtual operations that
// no other concern owns.
#include "views/base/CBaseView.h"

#include "app/core/CQuenryApp.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/IStudy.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/window/InputFunctions.h"
#include "views/drawers/CDrawer.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "settings/ViewKindNames.h"
#include "studies/ViewLoadQueue.h"
#include "ui/dialogs/animate/Animation.h"
#include "ui/dialogs/animate/Bitmap.h"
#include "views/drawers/CMouseDrawer.h"
#include "views/render/CViewRenderer.h"

#include <algorithm>
#include <cmath>

const MessageMap* CBaseView::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CBaseView::OnCreate>(),
        WindowMessageEntry<WM_SIZE, &CBaseView::OnSize>(),
        WindowMessageEntry<WM_DESTROY, &CBaseView::OnDestroy>(),
        WindowMessageEntry<WM_TIMER, &CBaseView::OnTimer>(),
        WindowMessageEntry<WM_PAINT, &CBaseView::OnPaint>(),
        // The mouse routing.
        WindowMessageEntry<WM_LBUTTONDOWN, &CBaseView::OnLButtonDown>(),
        WindowMessageEntry<WM_LBUTTONUP, &CBaseView::OnLButtonUp>(),
        WindowMessageEntry<WM_LBUTTONDBLCLK, &CBaseView::OnLButtonDblClk>(),
        WindowMessageEntry<WM_RBUTTONDOWN, &CBaseView::OnRButtonDown>(),
        WindowMessageEntry<WM_RBUTTONUP, &CBaseView::OnRButtonUp>(),
        WindowMessageEntry<WM_RBUTTONDBLCLK, &CBaseView::OnRButtonDblClk>(),
        WindowMessageEntry<WM_MBUTTONDOWN, &CBaseView::OnMButtonDown>(),
        WindowMessageEntry<WM_MBUTTONUP, &CBaseView::OnMButtonUp>(),
        WindowMessageEntry<WM_MBUTTONDBLCLK, &CBaseView::OnMButtonDblClk>(),
        MessageEntry<WM_XBUTTONDOWN, &CBaseView::OnXButtonDown>(),
        MessageEntry<WM_XBUTTONUP, &CBaseView::OnXButtonUp>(),
        MessageEntry<WM_XBUTTONDBLCLK, &CBaseView::OnXButtonDblClk>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CBaseView::OnMouseMove>(),
        WindowMessageEntry<WM_MOUSEWHEEL, &CBaseView::OnMouseWheel>(),
        WindowMessageEntry<WM_SETCURSOR, &CBaseView::OnSetCursor>(),
        WindowMessageEntry<WM_CAPTURECHANGED, &CBaseView::OnCaptureChanged>(),
        WindowMessageEntry<WM_CONTEXTMENU, &CBaseView::OnContextMenu>(),
    };
    static constexpr MessageMap map{&CQueuableRedrawWnd::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CBaseView::GetNotificationMap() const
{
    if (m_endingAsView && m_registeredNotificationMap != nullptr)
        return *m_registeredNotificationMap;
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CBaseView::OnLoadPriorityNotification>(kNotifyLoadPriority),
        NotificationEntry<&CBaseView::OnDisplayOptionNotification>(kNotifyDisplayOption),
        NotificationEntry<&CBaseView::OnRebuildDrawersNotification>(kNotifyRebuildDrawers),
        NotificationEntry<&CBaseView::OnViewChangedRequestNotification>(kNotifyViewChangedRequest),
        NotificationEntry<&CBaseView::OnPointSelectionNotification>(kNotifyPointSelection),
        NotificationEntry<&CBaseView::OnRepaintNotification>(kNotifyRepaint),
        NotificationEntry<&CBaseView::OnSegmentNotification>(kNotifySegment),
        NotificationEntry<&CBaseView::OnRedrawNotification>(kNotifyRedraw),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

// --- Virtual operations: base behaviour ------------------------------------------------------------

bool CBaseView::IsActionAvailable(int code)
{
    switch (code) {
    case 4:
    case 6:
    case 8:
    case 10:
    case 12:
    case 14:
    case 78:
    case 80:
    case 82:
    case 88:
    case 90:
    case 92:
    case 94:
        return CQuenryApp::HasOpenStudies(true);
    default:
        return false;
    }
}

bool CBaseView::IsInMammoFrame()
{
    return false;
}

std::int32_t CBaseView::GetViewValue()
{
    return m_viewValue;
}

std::int32_t* CBaseView::GetViewValueField()
{
    return &m_viewValue;
}

bool CBaseView::GetPatientOrientation(std::wstring&)
{
    return false;
}

bool CBaseView::GetShuttersVisible()
{
    return false;
}

bool CBaseView::GetCurvesVisible()
{
    return false;
}

CBaseView::ScrollInfo CBaseView::GetScrollInfo()
{
    return {};
}

std::int32_t CBaseView::GetFramePosition()
{
    return 0;
}

bool CBaseView::RestoreDisplayStateFromImage(std::uint32_t)
{
    return false;
}

bool CBaseView::StoreDisplayStateInImage(std::uint32_t)
{
    return false;
}

void CBaseView::RemoveAllDrawers()
{
    m_informationContainer = nullptr;
    m_informationContainerMouse = nullptr;
    for (const auto& drawer : m_drawers)
        drawer->Detach();
    m_drawers.clear();
}

void CBaseView::CreateDrawers() {}

void CBaseView::ResetWindowLevel() {}

int CBaseView::GetActionCode(UINT, POINT)
{
    // The frame keeps the current mouse action as its view mode.
    CGenericFrameWnd* frame = GetFrame();
    return frame != nullptr ? frame->GetViewMode() : 0;
}

int CBaseView::GetCursorActionCode()
{
    // The frame keeps no cursor code of its own: the cursor follows the current action.
    CGenericFrameWnd* frame = GetFrame();
    return frame != nullptr ? frame->GetViewMode() : 0;
}

void CBaseView::SetZoom(double) {}

bool CBaseView::IsZoomInLimits(double)
{
    return true;
}

double CBaseView::GetZoom()
{
    return 0;
}

bool CBaseView::ShowLabelEntry()
{
    return false;
}

bool CBaseView::CanTakeSelection(const std::shared_ptr<CImageSelection>&)
{
    return false;
}

std::vector<std::int32_t> CBaseView::GetImageDimensionPosition()
{
    return {};
}

bool CBaseView::AcceptsSubFusionSeries(const SeriesRef&)
{
    return false;
}

bool CBaseView::AcceptsFusionSeries(const SeriesRef&)
{
    return false;
}

bool CBaseView::IsSlabAvailable()
{
    return false;
}

bool CBaseView::CanStartViewDrag(UINT flags, POINT)
{
    // Left button with Ctrl, and nothing else held.
    constexpr UINT kLeftWithControl = MK_LBUTTON | MK_CONTROL;
    // The print composer's cells are never dragged.
    if (flags != kLeftWithControl || frames::ToViewType(GetViewType()) == frames::ViewType::Print)
        return false;
    CSegment* segment = GetSegment();
    if (segment == nullptr || segment->IsLinkedPair())
        return false;
    m_viewDragMode = 1;
    return true;
}

void CBaseView::OnLeaveDrag()
{
    m_viewDragMode = 0;
    RefreshCursor();
}

void CBaseView::SwitchSubtraction() {}

void CBaseView::SwitchSubtractionOption() {}

void CBaseView::OnProcessingReserved() {}

std::uint32_t CBaseView::GetStoredOrientationCode()
{
    return 0;
}

void CBaseView::CopyInputState(const CBaseView& other)
{
    m_lastMousePoint = other.m_lastMousePoint;
    m_heldButtons = other.m_heldButtons;
    m_alignment = other.m_alignment;
    m_zoomMode = other.m_zoomMode;
    m_browseDirection = other.m_browseDirection;
    m_actionInProgress = other.m_actionInProgress;
}

CGenericFrameWnd* CBaseView::GetFrame()
{
    if (m_frame != nullptr)
        return m_frame;
    CWorkingAreaWnd* area = m_pane != nullptr ? m_pane->GetWorkingAreaWnd() : nullptr;
    return area != nullptr ? area->GetHostFrame() : nullptr;
}

std::string CBaseView::GetWindowLevelName()
{
    return m_windowLevel.name;
}

double CBaseView::ToDisplayCentre(double centre)
{
    return centre;
}

double CBaseView::ToDisplayWidth(double width)
{
    return width;
}

double CBaseView::FromDisplayCentre(double centre)
{
    return std::round(centre);
}

double CBaseView::FromDisplayWidth(double width)
{
    return std::round(width);
}

double CBaseView::RescaleValue(double value)
{
    return value;
}

const odm::SuvConverter* CBaseView::GetSuvConverter()
{
    return nullptr;
}

bool CBaseView::HoldsSuvData()
{
    const odm::SuvConverter* converter = GetSuvConverter();
    return converter != nullptr && converter->HasSuvData();
}

void CBaseView::NotifyViewChanged()
{
    NotificationManagerHolder::Get().Send(NotificationCode::ViewWindowLevelChanged, reinterpret_cast<UINT_PTR>(this));
}

void CBaseView::OnDeactivate() {}

bool CBaseView::IsEmpty()
{
    return true;
}

void CBaseView::ToggleCutLineSourceFromMenu() {}

void CBaseView::RebuildGraph(std::uint32_t, std::uint32_t) {}

bool CBaseView::ShowsPointSelection()
{
    return m_pointSelectionShown;
}

std::wstring CBaseView::GetTitle()
{
    return {};
}

void CBaseView::StopAndRelease() {}

bool CBaseView::RecallPreviousPreset(WindowLevelPreset& preset)
{
    if (preset.shape == WindowLevelPreset::kShapeData || preset.name.empty())
        return false;
    if (m_previousWindowLevel == WindowLevelPreset{} || m_previousWindowLevel.name != preset.name)
        return false;
    preset = m_previousWindowLevel;
    return true;
}

int CBaseView::GetWindowLevelSign()
{
    return -1;
}

int CBaseView::GetImageProviderFlag()
{
    return 0;
}

double CBaseView::GetZoomFactor()
{
    return 1.0;
}

bool CBaseView::GetDefaultWindowLevelPreset(WindowLevelPreset&)
{
    return false;
}

void CBaseView::OnMouseLeave() {}

HRESULT CBaseView::HitTestScreenPoint(POINT point)
{
    return m_hWnd != nullptr && ::WindowFromPoint(point) == m_hWnd ? S_OK : E_FAIL;
}

HRESULT CBaseView::HitTestClientPoint(POINT point)
{
    if (m_hWnd == nullptr)
        return E_FAIL;
    CRect client;
    GetClientRect(&client);
    return client.PtInRect(point) ? S_OK : E_FAIL;
}

void CBaseView::ZoomToRect(const RECT&) {}

void CBaseView::SetManualShutter(int, const zolib::Point2&, const zolib::Point2&) {}

void CBaseView::ClearManualShutter() {}

bool CBaseView::HasManualShutter()
{
    return false;
}

bool CBaseView::IsPointInShutter(POINT)
{
    return false;
}

void CBaseView::SetNativeSize(bool) {}

void CBaseView::GetZoomLimits(double&, double&) {}

bool CBaseView::Supports(views::ViewCapability)
{
    return false;
}

bool CBaseView::GetZoomFactors(double&, double&)
{
    return false;
}

void CBaseView::CancelPolygonEdit() {}

void CBaseView::OnDisplayChanged() {}

void CBaseView::InvalidateThroughHook()
{
    Invalidate();
}

void CBaseView::SaveWindowLevel()
{
    m_windowLevelAtButtonDown = m_windowLevel;
}

void CBaseView::ClearSavedWindowLevel()
{
    m_windowLevelAtButtonDown = WindowLevelPreset{};
}

void CBaseView::Invalidate(BOOL erase)
{
    if (m_hWnd != nullptr)
        InvalidateRect(nullptr, erase);
}

bool CBaseView::AddDrawer(std::unique_ptr<views::CDrawer> drawer)
{
    if (drawer == nullptr)
        return false;
    // A drawer that refuses the view goes at once, and is no container of it.
    if (!drawer->Attach(this)) {
        if (drawer.get() == m_informationContainer) {
            m_informationContainer = nullptr;
            m_informationContainerMouse = nullptr;
        }
        return false;
    }
    if (m_informationContainer == nullptr && drawer->GetDrawerKind() == views::DrawerKind::InformationContainer) {
        if (auto* mouse = dynamic_cast<views::CMouseDrawer*>(drawer.get())) {
            m_informationContainer = drawer.get();
            m_informationContainerMouse = mouse;
        }
    }
    m_drawers.push_back(std::move(drawer));
    return true;
}

void CBaseView::OnHookTimer(UINT_PTR id)
{
    if (views::CMouseDrawer* container = ContainerTakingMouse())
        RedrawFor(container->OnTimer(id));
}

void CBaseView::OnLoadFinished() {}

bool CBaseView::RefusesPress(const void*)
{
    return false;
}

void CBaseView::OnStateReserved() {}

void CBaseView::OnPointSelectionChanged()
{
    if (ShowsPointSelection())
        Invalidate();
}

void CBaseView::OnRepaintRequest()
{
    Invalidate();
}

int CBaseView::GetReservedZero()
{
    return 0;
}

void CBaseView::RefreshToolCursorOfHook(UINT flags, POINT point)
{
    RefreshToolCursor(flags, point);
}

void CBaseView::OnBeforeCloseStudy(const std::string& studyUid)
{
    if (m_cutLineSources.empty())
        return;
    if (studyUid.empty()) {
        m_cutLineSources.clear();
        return;
    }
    std::erase_if(m_cutLineSources, [&](const SeriesRef& source) {
        if (source == nullptr)
            return false;
        const utility::intrusive_ptr<odm::IStudy> study = source->GetStudy();
        return study != nullptr && study->GetStudyInstanceUID() == studyUid;
    });
}

// --- The provider answers ------------------------------------------------------------------------

CBaseView::WindowLevelPreset CBaseView::GetWindowLevelPreset()
{
    return m_windowLevel;
}

ImageData::DataProperties& CBaseView::GetDataProperties()
{
    return m_dataProperties;
}

ImageData::ImageProcessingType& CBaseView::GetProcessingType()
{
    return m_processing;
}

bool CBaseView::IsInverted()
{
    return m_invert;
}

bool CBaseView::IsSubtractionOn()
{
    return (m_processing.flags & 0x03) != 0;
}

bool CBaseView::UsesImageMasks()
{
    return (m_processing.flags & 0x02) != 0;
}

bool CBaseView::UsesViewMasks()
{
    return (m_processing.flags & 0x01) != 0;
}

bool CBaseView::ShowsAnatomicBackground()
{
    return (m_processing.flags & 0x04) != 0;
}

bool CBaseView::IsFilterOn()
{
    return (m_processing.flags & 0x18) != 0;
}

bool CBaseView::IsRotationOn()
{
    return (m_processing.flags & 0x20) != 0;
}

bool CBaseView::CanFilter()
{
    return false;
}

bool CBaseView::CanProcess()
{
    return false;
}

bool CBaseView::SetFilter(std::int32_t, std::int32_t, bool)
{
    // The base view shows no image to filter.
    return false;
}

ColorMaps::ColorMap CBaseView::GetColorMap()
{
    return {};
}

void CBaseView::GetClientSize(std::int32_t& width, std::int32_t& height)
{
    width = 0;
    height = 0;
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    width = client.Width();
    height = client.Height();
}

std::int32_t CBaseView::GetAlignment()
{
    return static_cast<std::int32_t>(m_alignment);
}

int CBaseView::GetTextFontHeight() const
{
    for (const auto& drawer : m_drawers)
        if (drawer->GetDrawerClass() == views::DrawerClass::Texts)
            return drawer->GetTextFontHeight();
    return 0;
}

std::wstring CBaseView::GetViewKindName()
{
    return Settings::kEmptyViewKind;
}
