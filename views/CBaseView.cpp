// Owner: base. Construction, the window lifecycle, the notification map, the provider answers
// and the base behaviour of the view's virtual operations that no other concern owns.
#include "views/CBaseView.h"

#include "platform/mfc/core/WindowMessageEntries.h"
#include "settings/ViewKindNames.h"
#include "studies/ViewLoadQueue.h"
#include "ui/dialogs/animate/Animation.h"
#include "ui/dialogs/animate/Bitmap.h"
#include "views/CViewRenderer.h"
#include "views/ViewServices.h"

#include <cmath>

namespace {

// The serial number of the next view; the first view gets 1.
std::atomic<std::int32_t> g_nextSerialNumber{1};

}

// The table and the map are constexpr statics inside the function, so the returned pointer stays
// valid for the whole run and is shared by every view. The map also holds the address of the
// parent's map function; a message that is not listed here is looked up there next.
const MessageMap* CBaseView::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CBaseView::OnCreate>(),   WindowMessageEntry<WM_SIZE, &CBaseView::OnSize>(),
        WindowMessageEntry<WM_DESTROY, &CBaseView::OnDestroy>(), WindowMessageEntry<WM_TIMER, &CBaseView::OnTimer>(),
        WindowMessageEntry<WM_PAINT, &CBaseView::OnPaint>(),
    };
    static constexpr MessageMap map{&CQueuableRedrawWnd::GetThisMessageMap, entries};
    return &map;
}

// Pairs each notification code with one member handler, and names the root map as the parent for
// codes that are not listed. A derived view can often leave this table alone and override the hook
// that a handler calls, as with OnPointSelectionChanged and OnRepaintRequest.
const NotificationMap& CBaseView::GetNotificationMap() const
{
    // The end marker has to stay last; a new entry goes above it.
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
    // Built on the first call; the language guarantees that this happens once, even when two
    // threads ask at the same time.
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

// fetch_add returns the value before the addition: the first view takes 1 and leaves 2 for the
// next. The step is atomic, so views made on different threads get different numbers, and the
// number of a destroyed view is not given out again. The paint time starts at construction, so an
// interval measured from it is valid before the first paint.
CBaseView::CBaseView()
    : m_serialNumber(g_nextSerialNumber.fetch_add(1)), m_lastPaintTime(std::chrono::steady_clock::now())
{
    // Describes an uncompressed picture of 24 bits a pixel; Windows requires the plane count to be
    // 1. Width and height are not set here and must be filled in before use. Rows of such a bitmap
    // are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and occupy 16.
    m_bitmapHeader.biSize = sizeof(BITMAPINFOHEADER);
    m_bitmapHeader.biPlanes = 1;
    m_bitmapHeader.biBitCount = 24;
    m_bitmapHeader.biCompression = BI_RGB;
    m_changedMarks = 0;
    m_modifiedMarks = 0;
}

// The derived part of the object is already gone here, so virtual calls, including those caused by
// messages during DestroyWindow, reach this class's versions. The order is renderer, window,
// drawers: the drawers still exist while the window handles its last messages.
CBaseView::~CBaseView()
{
    // Also sets m_renderer to null, so a size message that arrives while the window goes down
    // finds nothing to reset.
    ReleaseRenderer();
    // The handle is null when the window was never created or has already been destroyed, for
    // example together with its parent.
    if (m_hWnd != nullptr)
        DestroyWindow();
    // The view owns its drawers through raw pointers; nothing else in this class frees them once
    // the view dies.
    for (views::CDrawer* drawer : m_drawers)
        delete drawer;
    m_drawers.clear();
}

int CBaseView::OnCreate(CREATESTRUCTW* create)
{
    // Returning -1 from WM_CREATE makes Windows abandon the window, so the failure of the base has
    // to be passed on and the style left alone.
    if (CQueuableRedrawWnd::OnCreate(create) == -1)
        return -1;
    // Keeps the view's painting out of its child windows and out of siblings that overlap it. The
    // first argument, 0, removes no style.
    ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    return 0;
}

// The parameters are not needed, because Default hands on the message being handled with its
// original values. The renderer is reset only after that, and a view that has none yet skips the
// step.
void CBaseView::OnSize(UINT type, int cx, int cy)
{
    (void)type;
    (void)cx;
    (void)cy;
    Default();
    if (m_renderer != nullptr)
        m_renderer->Reset(false);
}

void CBaseView::OnDestroy()
{
    CQueuableRedrawWnd::OnDestroy();
}

// Gives every timer message the default handling, whatever its id. Ticks for a drawer take another
// way, through OnHookTimer.
void CBaseView::OnTimer(UINT_PTR id)
{
    (void)id;
    Default();
}

// --- Virtual operations: base behaviour ------------------------------------------------------------

bool CBaseView::IsActionAvailable(int)
{
    // Refuses whatever the code is; a view that supports an action has to say so in its override.
    return false;
}

bool CBaseView::IsInMammoFrame()
{
    return false;
}

std::int32_t CBaseView::GetViewValue()
{
    return m_viewValue;
}

// Points into the view itself, so it must not be kept longer than the view. A write through it
// shows at once in GetViewValue, with no notification or repaint.
std::int32_t* CBaseView::GetViewValueField()
{
    return &m_viewValue;
}

// The string is left as the caller passed it, so its content means something only when the answer
// is true.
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
    // Cleared before the loop because it refers to a drawer without owning it; otherwise
    // OnHookTimer could later tick a deleted object.
    m_hotDrawer = nullptr;
    for (views::CDrawer* drawer : m_drawers) {
        // A drawer is detached while it is still alive, and only then deleted.
        drawer->Detach();
        delete drawer;
    }
    // Without this the destructor would delete the same drawers a second time.
    m_drawers.clear();
}

void CBaseView::CreateDrawers() {}

void CBaseView::ResetWindowLevel() {}

int CBaseView::GetActionCode(UINT, POINT)
{
    return 0;
}

int CBaseView::GetCursorActionCode()
{
    return 0;
}

void CBaseView::SetZoom(double) {}

// The base sets no limits, so any zoom passes. GetZoomLimits accordingly leaves both of its
// references unchanged, and a caller must initialise them first.
bool CBaseView::IsZoomInLimits(double)
{
    return true;
}

// Answers 0, which cannot be used as a divisor; GetZoomFactor answers 1.0, which is neutral in a
// multiplication.
double CBaseView::GetZoom()
{
    return 0;
}

bool CBaseView::ShowLabelEntry()
{
    return false;
}

bool CBaseView::CanTakeSelection(std::shared_ptr<CImageSelection>)
{
    return false;
}

std::vector<std::int32_t> CBaseView::GetImageDimensionPosition()
{
    return {};
}

bool CBaseView::AcceptsSelection(int, const CImageSelection&)
{
    return false;
}

bool CBaseView::CanShowSelection(const CImageSelection&)
{
    return false;
}

bool CBaseView::AcceptsSubFusionSeries(SeriesRef)
{
    return false;
}

bool CBaseView::AcceptsFusionSeries(SeriesRef)
{
    return false;
}

bool CBaseView::IsSlabAvailable()
{
    return false;
}

bool CBaseView::CanStartViewDrag(UINT, POINT)
{
    return false;
}

void CBaseView::DropViewDrag(UINT, POINT) {}

void CBaseView::OnLeaveDrag()
{
    m_viewDragMode = 0;
}

void CBaseView::SwitchSubtraction() {}

void CBaseView::SwitchSubtractionOption() {}

void CBaseView::OnProcessingReserved() {}

void CBaseView::Rotate(int, bool) {}

std::uint32_t CBaseView::GetStoredOrientationCode()
{
    return 0;
}

// Takes over only the input side: mouse point, held buttons, alignment, zoom mode, browse
// direction and the running action. Window level, drawers, pin state and marks stay those of this
// view.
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
    return m_frame;
}

std::string CBaseView::GetWindowLevelName()
{
    return m_windowLevel.name;
}

// The base shows values in the unit in which they are stored, so this direction changes nothing;
// the way back rounds.
double CBaseView::ToDisplayCentre(double centre)
{
    return centre;
}

double CBaseView::ToDisplayWidth(double width)
{
    return width;
}

// Rounds to a whole number, halves away from zero: 40.5 gives 41 and -40.5 gives -41. A stored
// 40.4 that goes to the display and back therefore returns as 40.
double CBaseView::FromDisplayCentre(double centre)
{
    return std::round(centre);
}

// A width below 0.5 becomes 0, so a caller that divides by the result has to check it.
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

void CBaseView::NotifyViewChanged() {}

void CBaseView::OnDeactivate() {}

// A view without content of its own counts as empty; one that shows something must override this.
bool CBaseView::IsEmpty()
{
    return true;
}

void CBaseView::OnContextCommand(POINT) {}

UINT CBaseView::GetContextCommand()
{
    return 235;
}

void CBaseView::ToggleCutLineSourceFromMenu() {}

void CBaseView::UpdateContextMenu(CMenu*) {}

void CBaseView::RebuildGraph(std::uint32_t, std::uint32_t) {}

bool CBaseView::ShowsPointSelection()
{
    return m_pointSelectionShown;
}

void CBaseView::ClearView(bool) {}

std::wstring CBaseView::GetTitle()
{
    return {};
}

void CBaseView::StopAndRelease() {}

bool CBaseView::RecallPreviousPreset(WindowLevelPreset&)
{
    return false;
}

int CBaseView::GetWindowLevelSign()
{
    return -1;
}

void CBaseView::CopyViewSettingsTo(ImageData::ViewSettings&) {}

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

void CBaseView::DispatchMouseMove(UINT, POINT) {}

HCURSOR CBaseView::GetCursorForAction(int)
{
    return nullptr;
}

void CBaseView::OnMouseLeave() {}

// Failure stands for no hit, so callers test the HRESULT rather than compare it with a code of
// their own.
HRESULT CBaseView::HitTestScreenPoint(POINT)
{
    return E_FAIL;
}

HRESULT CBaseView::HitTestClientPoint(POINT)
{
    return E_FAIL;
}

void CBaseView::DispatchButtonAction(UINT, UINT, POINT) {}

void CBaseView::DispatchButtonUpAction(UINT, UINT, POINT) {}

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

void CBaseView::OnWindowLevelDrag(const WindowLevelPreset&, POINT) {}

void CBaseView::OnActionStarted(UINT, POINT) {}

// Copies the whole preset, name included, so later changes to the current window level do not
// reach the saved one.
void CBaseView::SaveWindowLevel()
{
    m_windowLevelAtButtonDown = m_windowLevel;
}

// Puts a default preset in the saved place; the window level in use is not touched.
void CBaseView::ClearSavedWindowLevel()
{
    m_windowLevelAtButtonDown = WindowLevelPreset{};
}

// Does nothing before the window exists or after it is gone. The null rectangle marks the whole
// client area, and the drawing itself follows later with WM_PAINT.
void CBaseView::Invalidate(BOOL erase)
{
    if (m_hWnd != nullptr)
        InvalidateRect(nullptr, erase);
}

// Takes ownership of the drawer in every case. After a false answer the pointer must not be used
// again, since a drawer that fails to attach has been deleted. The same drawer must not be added
// twice, because each list entry is deleted on its own.
bool CBaseView::AddDrawer(views::CDrawer* drawer)
{
    if (drawer == nullptr)
        return false;
    if (!drawer->Attach(*this)) {
        // The refused drawer may already be the hot one; the reference has to go before the object
        // does.
        if (m_hotDrawer == drawer)
            m_hotDrawer = nullptr;
        delete drawer;
        return false;
    }
    // Only attached drawers enter the list, in the order of adding, which decides the drawer that
    // GetTextFontHeight finds first.
    m_drawers.push_back(drawer);
    return true;
}

// Only the hot drawer receives ticks; without one the tick is dropped.
void CBaseView::OnHookTimer(UINT_PTR id)
{
    if (m_hotDrawer != nullptr)
        m_hotDrawer->Tick(id);
}

void CBaseView::OnLoadFinished() {}

bool CBaseView::RefusesPress(const void*)
{
    return false;
}

void CBaseView::OnStateReserved() {}

void CBaseView::OnPointSelectionChanged() {}

void CBaseView::OnRepaintRequest() {}

int CBaseView::GetReservedZero()
{
    return 0;
}

void CBaseView::RefreshToolCursor(UINT, POINT) {}

// Goes through the ordinary operation, so an override of RefreshToolCursor serves this path as
// well.
void CBaseView::RefreshToolCursorOfHook(UINT flags, POINT point)
{
    RefreshToolCursor(flags, point);
}

void CBaseView::OnBeforeCloseStudy(const std::string&) {}

// --- The provider answers ------------------------------------------------------------------------

CBaseView::WindowLevelPreset CBaseView::GetWindowLevelPreset()
{
    // Hands out a copy: changing it does not change the view. GetDataProperties and
    // GetProcessingType, in contrast, return references to the view's own fields.
    return m_windowLevel;
}

bool CBaseView::ResolveWindowLevelPreset(WindowLevelPreset&)
{
    return false;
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
    return false;
}

bool CBaseView::UsesImageMasks()
{
    return false;
}

bool CBaseView::UsesViewMasks()
{
    return false;
}

bool CBaseView::ShowsAnatomicBackground()
{
    return false;
}

bool CBaseView::IsFilterOn()
{
    return false;
}

bool CBaseView::IsRotationOn()
{
    return false;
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
    return false;
}

void CBaseView::OnSubtractionRemoved() {}

void CBaseView::OnSubtractionUnavailable() {}

std::pair<ColorMaps::ColorMap, ColorMaps::ColorMap> CBaseView::GetColorMaps(const char*)
{
    return {};
}

ColorMaps::ColorMap CBaseView::GetColorMap()
{
    return {};
}

void CBaseView::GetClientSize(std::int32_t& width, std::int32_t& height)
{
    // Set first, so that a view without a window reports 0 by 0 instead of leaving the caller's
    // values.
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

// --- Segment, frame and pin ------------------------------------------------------------------------

CSegment* CBaseView::GetSegment()
{
    // The base knows a segment only while it is pinned; otherwise the answer is null and callers
    // must allow for it.
    if (IsPinned())
        return m_pinnedSegment;
    return nullptr;
}

CScopeManager* CBaseView::GetScopeManager()
{
    return nullptr;
}

CToolsHandler* CBaseView::GetToolsHandler()
{
    return nullptr;
}

bool CBaseView::SetPinState(std::int32_t state, CSegment* segment)
{
    // The new state is stored before IsPinned is asked. When the answer is no, the segment passed
    // in is ignored and the old pointer is dropped, so GetSegment cannot return a stale one. The
    // view does not own the segment.
    m_pinState = state;
    m_pinnedSegment = IsPinned() ? segment : nullptr;
    return IsPinned();
}

bool CBaseView::IsSelectedInPane()
{
    return false;
}

bool CBaseView::GetPhysicalSize(double& width, double& height)
{
    width = 0;
    height = 0;
    return false;
}

void CBaseView::MapPointFromChildPaneView(POINT&) {}

void CBaseView::MapPointFromHostView(POINT&) {}

// Appends without looking for duplicates; the position in the list is the index that
// GetCutLineSource and RemoveCutLineSourceAt take.
void CBaseView::AddCutLineSource(SeriesRef series)
{
    m_cutLineSources.push_back(std::move(series));
}

bool CBaseView::HasAnalysisROIs()
{
    return false;
}

// The first drawer of the Texts class decides and later ones are not asked; 0 means that there is
// none.
int CBaseView::GetTextFontHeight() const
{
    for (const views::CDrawer* drawer : m_drawers)
        if (drawer->GetDrawerClass() == views::DrawerClass::Texts)
            return drawer->GetTextFontHeight();
    return 0;
}

std::wstring CBaseView::GetViewKindName()
{
    return Settings::kEmptyViewKind;
}

// --- Notifications ---------------------------------------------------------------------------------

void CBaseView::OnLoadPriorityNotification(UINT_PTR, UINT_PTR) {}

void CBaseView::OnDisplayOptionNotification(UINT_PTR, UINT_PTR) {}

void CBaseView::OnRebuildDrawersNotification(UINT_PTR, UINT_PTR) {}

void CBaseView::OnViewChangedRequestNotification(UINT_PTR, UINT_PTR) {}

// Drops both parameters and calls the hook, so an override learns that the selection changed but
// not how.
void CBaseView::OnPointSelectionNotification(UINT_PTR, UINT_PTR)
{
    OnPointSelectionChanged();
}

void CBaseView::OnRepaintNotification(UINT_PTR, UINT_PTR)
{
    OnRepaintRequest();
}

void CBaseView::OnSegmentNotification(UINT_PTR, UINT_PTR) {}

void CBaseView::OnRedrawNotification(UINT_PTR, UINT_PTR) {}
