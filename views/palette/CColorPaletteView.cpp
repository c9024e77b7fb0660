// The palette's life beside its pane, the notifications that mark its maps stale, and the view it
// follows with the maps it reads from there.
#include "views/palette/CColorPaletteView.h"

#include "app/core/CViewContext.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "imagedata/DICOM.h"
#include "objectmodel/Image.h"
#include "settings/ViewToolSettings.h"
#include "views/base/CBaseView.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/ISegmentView.h"

#include <bit>
#include <utility>

namespace {

// The view classes of these folders are the ones that answer colour maps.
CBaseView* AsBaseView(ISegmentView* view)
{
    // A null view and a view of another class both give null, so callers need only one check.
    return dynamic_cast<CBaseView*>(view);
}

// A view that shows a colour image (more than one sample per pixel) shows no colour map.
bool ShowsColourImage(CBaseView& view)
{
    // A cross-cast to a sibling base: a view without that base counts as not coloured and keeps
    // its map.
    auto* context = dynamic_cast<CViewContext*>(&view);
    if (context == nullptr)
        return false;
    const utility::intrusive_ptr<odm::Image> image = context->GetCurrentImage();
    if (!image)
        return false;
    const utility::intrusive_ptr<ImageData::DICOM> source = image->GetFrameSource();
    // One sample per pixel gives false and three, as in RGB, give true; an image without a frame
    // source gives false too.
    return source && source->geometry.samplesPerPixel > 1;
}

// Senders of the view notifications pass the view as a CBaseView; the sends are synchronous
// on this thread, so the view lives while its notification is handled.
CBaseView* SendingView(UINT_PTR sender)
{
    // The bits are taken back unchanged, so a sender must have been converted from exactly a
    // CBaseView pointer; a pointer to another base of the same view could hold a different
    // address.
    return std::bit_cast<CBaseView*>(sender);
}

}

const MessageMap* CColorPaletteView::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CColorPaletteView::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CColorPaletteView::OnDestroy>(),
        WindowMessageEntry<WM_PAINT, &CColorPaletteView::OnPaint>(),
        WindowMessageEntry<WM_CONTEXTMENU, &CColorPaletteView::OnContextMenu>(),
        WindowMessageEntry<WM_RBUTTONUP, &CColorPaletteView::OnRButtonUp>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CColorPaletteView::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CColorPaletteView::OnPaneNotification>(NotificationCode::ActiveViewChanged),
        NotificationEntry<&CColorPaletteView::OnPaneNotification>(NotificationCode::StudyContentChanged),
        NotificationEntry<&CColorPaletteView::OnViewFrameChanged>(NotificationCode::ViewFrameChanged),
        NotificationEntry<&CColorPaletteView::OnViewWindowLevelChanged>(NotificationCode::ViewWindowLevelChanged),
        NotificationEntry<&CColorPaletteView::OnAnyNotification>(NotificationCode::VolumeRenderingChanged),
        NotificationEntry<&CColorPaletteView::OnAnyNotification>(NotificationCode::OptionsChanged),
        NotificationEntry<&CColorPaletteView::OnAnyNotification>(NotificationCode::GeneralOptionsChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

// The closing-study handler is only built here; OnCreate connects it, so it cannot fire before the
// window exists.
CColorPaletteView::CColorPaletteView(CMultipleViewPane* pane)
    : CAccessibleChildWnd(this),
      m_closingStudy([this](const std::string&) { Refresh(); }),
      m_align(Settings::GetWorkingAreaColorPaletteAlign()),
      m_pane(pane)
{
    SetControlName(L"ColorPalette");
    EnableActiveAccessibility();
}

CColorPaletteView::~CColorPaletteView()
{
    // A window still there at this point goes while the object is still a palette, so that its
    // destruction finds the palette's own handlers.
    if (::IsWindow(m_hWnd) != FALSE && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    // After a normal WM_DESTROY this is the second Unregister for the same object, so it relies on
    // the manager accepting a target that is already gone.
    if (NotificationManagerHolder::Existing() != nullptr)
        NotificationManagerHolder::Get().Unregister(*this);
}

int CColorPaletteView::OnCreate(CREATESTRUCTW*)
{
    // Default processing comes first, so a failed creation leaves neither a subscription nor a
    // registration behind.
    if (Default() == -1)
        return -1;
    Connect(m_closingStudy, Global_C::Instance().BeforeCloseStudy);
    NotificationManagerHolder::Get().Register(*this);
    return 0;
}

void CColorPaletteView::OnDestroy()
{
    // Both sources of refreshes that OnCreate attached are cut before the default handling of the
    // destruction.
    NotificationManagerHolder::Get().Unregister(*this);
    UnsubscribeAll();
    Default();
}

void CColorPaletteView::Refresh()
{
    // The flag is set even without a window, so a change that comes before creation is not lost;
    // UpdateFromView clears it.
    m_needsUpdate = true;
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

void CColorPaletteView::OnPaneNotification(UINT_PTR sender, UINT_PTR)
{
    // Sender 0 addresses every palette, and a palette without a pane reacts to any sender.
    if (sender == 0 || m_pane == nullptr || sender == reinterpret_cast<UINT_PTR>(m_pane))
        Refresh();
}

void CColorPaletteView::OnViewFrameChanged(UINT_PTR sender, UINT_PTR)
{
    // Here a palette without a pane reacts to sender 0 alone. The tests for 0 and for the pane
    // come first because the sender is dereferenced after them.
    if (sender == 0 || (m_pane != nullptr && SendingView(sender)->GetPane() == m_pane))
        Refresh();
}

void CColorPaletteView::OnViewWindowLevelChanged(UINT_PTR sender, UINT_PTR)
{
    if (m_pane == nullptr)
        return;
    if (sender == 0) {
        Refresh();
        return;
    }
    CBaseView* view = SendingView(sender);
    CSegment* segment = m_pane->GetSegment();
    // A view in another pane of the same segment counts too. The null test keeps a pane without a
    // segment from matching views that have none either.
    if (view->GetPane() == m_pane || (segment != nullptr && view->GetSegment() == segment))
        Refresh();
}

void CColorPaletteView::OnAnyNotification(UINT_PTR, UINT_PTR)
{
    Refresh();
}

// The first rule that finds a view decides, even when that view is no CBaseView: the answer is
// then null and later rules are not tried.
CBaseView* CColorPaletteView::GetFollowedView() const
{
    if (m_pane == nullptr)
        return nullptr;
    if (ISegmentView* selected = m_pane->GetSelectedView(); selected != nullptr) {
        // A pinned view is followed even while empty; an empty unpinned one leaves the choice to
        // the rules below.
        if (selected->IsPinned() || !selected->IsEmpty())
            return AsBaseView(selected);
    }
    if (m_pane->GetColumns() == 1 && m_pane->GetRows() == 1) {
        if (ISegmentView* only = m_pane->GetView(0); only != nullptr && only->IsPinned())
            return AsBaseView(only);
    }
    if (CSegment* segment = m_pane->GetSegment()) {
        if (ISegmentView* shown = segment->GetViewAtOrAfter(true, nullptr))
            return AsBaseView(shown);
        if (ISegmentView* any = segment->GetViewAtOrAfter(false, nullptr))
            return AsBaseView(any);
    }
    // The last resort is the pane's first view, which may be null.
    return AsBaseView(m_pane->GetView(0));
}

void CColorPaletteView::UpdateFromView()
{
    CBaseView* view = GetFollowedView();
    if (view != nullptr) {
        m_invert = view->IsInverted();
    } else if (m_pane != nullptr) {
        CSegment* segment = m_pane->GetSegment();
        for (const CMultipleViewPane::Cell& cell : m_pane->GetCells()) {
            // Reached only when no view is followed, for example when the selected one is of
            // another class; the first cell of the pane's segment that holds a CBaseView supplies
            // the maps.
            if (cell.view != nullptr && cell.view->GetSegment() == segment) {
                view = AsBaseView(cell.view);
                if (view != nullptr)
                    break;
            }
        }
        // Inversion is taken from a followed view only, so it is off even when the loop found a
        // substitute.
        m_invert = false;
    }
    // Without a view the last maps stay.
    if (view != nullptr) {
        auto [first, second] = view->GetColorMaps("");
        m_firstColorMap = std::move(first);
        m_secondColorMap = std::move(second);
        // This must come after the assignment above; only the first map is emptied, the second
        // stays as the view gave it.
        if (ShowsColourImage(*view))
            m_firstColorMap = {};
    }
    // Cleared even when no view was found, so the next attempt waits for another Refresh.
    m_needsUpdate = false;
}
