/*
 * Sets up and tears down the palette window and routes its Windows messages to their handlers. The
 * constructor builds the event handlers and the header font without a window; Create then makes
 * the window, and its WM_CREATE brings control to OnCreate, which adds the child controls before
 * it opens the sources of callbacks. OnDestroy stops those sources again, while the study blocks
 * survive until the destructor. The arrangement flag m_vertical decides which scroll bar is
 * active, and m_layoutStale defers position work to a later layout pass.
 */
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "app/core/CQuenryApp.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/docking/CImageThumbnailsBar.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/roles/IFramePane.h"
#include "platform/controls/PopupMenuLoop.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowTree.h"
#include "studies/ApplicationFrames.h"
#include "studies/CQueueManager.h"
#include "studies/StudyLoadProgress.h"
#include "thumbnails/model/CThmbStudyInfo.h"
#include "ui/dialogs/animate/Animation.h"
#include "ui/dialogs/animate/Bitmap.h"

const MessageMap* CThumbnailPaletteWnd::GetThisMessageMap()
{
    // The tip-text entry spans the whole identifier range, so a request is handled whichever tool
    // it comes from. kPlanDispatchMessage is posted by load completions on other threads, which
    // brings their follow-up work back to this window's thread.
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CThumbnailPaletteWnd::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CThumbnailPaletteWnd::OnDestroy>(),
        WindowMessageEntry<WM_CLOSE, &CThumbnailPaletteWnd::OnCloseWindow>(),
        WindowMessageEntry<WM_PAINT, &CThumbnailPaletteWnd::OnPaint>(),
        WindowMessageEntry<WM_SIZE, &CThumbnailPaletteWnd::OnSize>(),
        WindowMessageEntry<WM_TIMER, &CThumbnailPaletteWnd::OnTimer>(),
        MessageEntry<CThumbnailPaletteWnd::kPlanDispatchMessage, &CThumbnailPaletteWnd::OnPlanDispatch>(),
        WindowMessageEntry<WM_ERASEBKGND, &CThumbnailPaletteWnd::OnEraseBkgnd>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CThumbnailPaletteWnd::OnLButtonDown>(),
        WindowMessageEntry<WM_LBUTTONUP, &CThumbnailPaletteWnd::OnLButtonUp>(),
        WindowMessageEntry<WM_LBUTTONDBLCLK, &CThumbnailPaletteWnd::OnLButtonDblClk>(),
        WindowMessageEntry<WM_RBUTTONUP, &CThumbnailPaletteWnd::OnRButtonUp>(),
        WindowMessageEntry<WM_MOUSEWHEEL, &CThumbnailPaletteWnd::OnMouseWheel>(),
        WindowMessageEntry<WM_HSCROLL, &CThumbnailPaletteWnd::OnHScroll>(),
        WindowMessageEntry<WM_VSCROLL, &CThumbnailPaletteWnd::OnVScroll>(),
        WindowMessageEntry<WM_MOUSELEAVE, &CThumbnailPaletteWnd::OnMouseLeave>(),
        MessageEntry<WM_MENUSELECT, &CThumbnailPaletteWnd::OnMenuSelect>(),
        NotifyRangeEntry<static_cast<int>(TTN_NEEDTEXTW), 0, 0xFFFFFFFFu, &CThumbnailPaletteWnd::OnToolTipNeedText>(),
        MessageEntry<CThumbnailPaletteWnd::kGridDoubleClickMessage, &CThumbnailPaletteWnd::OnGridDoubleClick>(),
        MessageEntry<CThumbnailPaletteWnd::kClearOtherSelectionsMessage,
                     &CThumbnailPaletteWnd::OnClearOtherSelections>(),
    };
    // Messages without an entry above go on to CWnd's map.
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

namespace {

// Null when the thread has no main window or when that window is of another type, so callers test
// the result.
CGenericFrameWnd* ThreadMainFrame()
{
    return dynamic_cast<CGenericFrameWnd*>(CGenericFrameWnd::GetThreadMainWnd());
}

}

// The handlers capture `this` but stay silent until SubscribeEvents runs in OnCreate. m_frame is
// the thread's frame window, while the shared animation below comes from its main window; either
// can be null.
CThumbnailPaletteWnd::CThumbnailPaletteWnd(bool mainPalette)
    : m_waiting(new Animate::CWaiting([this] {
          // The waiting object can tick while no window exists, hence the test. FALSE skips the
          // background erase for these frequent redraws.
          if (m_hWnd != nullptr)
              Invalidate(FALSE);
      })),
      m_frame(dynamic_cast<CGenericFrameWnd*>(GetThreadFrameWnd())),
      m_mainPalette(mainPalette),
      m_signatureFilterHandler([this](const SignaturePtr& signature, bool on) { OnSignatureFilter(signature, on); },
                               events::detail::domain::Current()),
      m_signatureAddedHandler(
          [this](const SignaturePtr&) {
              InvalidateFrom(0);
              if (m_hWnd != nullptr)
                  Invalidate();
          },
          events::detail::domain::Current()),
      m_signatureDeletedHandler([this](const sig::SignatureList& signatures) { OnSignaturesDeleted(signatures); },
                                events::detail::domain::Current()),
      m_signatureMergedHandler([this](const SignaturePtr& signature,
                                      const sig::SignatureList& merged) { OnSignatureMerged(signature, merged); },
                               events::detail::domain::Current()),
      m_signatureModifiedHandler([this](const SignaturePtr& signature) { OnSignatureChanged(signature); },
                                 events::detail::domain::Current()),
      m_signatureStateChangedHandler([this](const SignaturePtr& signature) { OnSignatureChanged(signature); },
                                     events::detail::domain::Current()),
      m_keyObjectLinkChangedHandler(
          [this](const utility::intrusive_ptr<kos::ObjectSelection>& selection) {
              // The shared routine takes a list, so the single selection is wrapped in a list of
              // one.
              OnKeyObjectLinksChanged({selection});
          },
          events::detail::domain::Current())
{
    if (IMainFrame* mainFrame = ApplicationFrames::MainFrame())
        m_queueManager = &mainFrame->GetQueueManager();
    // m_vertical starts false, so this call passes SetVertical's equality test and makes the first
    // header font. With true as the initial value it would return early and leave the font null.
    SetVertical(true);
    SetControlName(L"ThumbnailsPalette");
    if (CGenericFrameWnd* frame = ThreadMainFrame())
        m_frameAnimation = frame->GetSharedAnimation();
}

CThumbnailPaletteWnd::~CThumbnailPaletteWnd()
{
    // Planned tasks hold plain block pointers, so they have to go before the loop below ends the
    // blocks.
    CancelAllPlannedLoading();
    // Destroyed here, the window still reaches the palette's own destroy handling while the
    // members it stops and frees exist.
    if (m_hWnd != nullptr)
        DestroyWindow();
    // A palette whose window went another way (or never came) may still have a writer running;
    // a thread left joinable would end the program.
    StopThumbnailWriter();
    m_headerFont.reset();
    // The loop walks m_blocks itself, so DestroyBlock must not add to or remove from that list.
    for (CThmbStudyInfo* block : m_blocks)
        block->DestroyBlock();
    // The collapsed list and the last clicked block refer to the same objects, so all three are
    // cleared together.
    m_blocks.clear();
    m_collapsedBlocks.clear();
    m_lastClickedBlock = nullptr;
    // The tooltip control's object goes with the members, after the blocks that point at it.
}

bool CThumbnailPaletteWnd::Create(CWnd* parent)
{
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr)
        return false;
    // Without CS_DBLCLKS Windows sends a second button press instead of WM_LBUTTONDBLCLK, and
    // OnLButtonDblClk would not be reached.
    const LPCWSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW));
    CRect client;
    parent->GetClientRect(&client);
    // A -1 from OnCreate makes the window creation fail, which comes back here as false.
    return CWnd::Create(windowClass, L"ThumbnailPaletteWnd", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, client, parent,
                        static_cast<UINT>(-1)) != FALSE;
}

int CThumbnailPaletteWnd::OnCreate(CREATESTRUCTW*)
{
    if (Default() == -1)
        return -1;
    // A window created again reuses the existing object, so tooltip pointers already given to
    // blocks stay valid.
    if (m_tooltipWindow == nullptr)
        m_tooltipWindow = std::make_unique<CToolTipCtrl>();
    if (m_tooltipWindow->Create(this, TTS_BALLOON) == FALSE)
        return -1;
    ::SetWindowPos(m_tooltipWindow->m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Setting a maximum width also makes the control honour line breaks in the tip text.
    m_tooltipWindow->SetMaxTipWidth(3000);
    m_tooltipCtrl = m_tooltipWindow.get();

    // A provisional size: the bars start hidden, and the layout pass places the active one.
    const CRect barRect(0, 0, 100, 100);
    (void)m_vScrollBar.Create(WS_CHILD | SBS_VERT, barRect, this, kScrollBarId);
    (void)m_hScrollBar.Create(WS_CHILD | SBS_HORZ, barRect, this, kScrollBarId);
    UpdateScrollRange();
    // The annotations filter box's "on" and "off" images, which every block's header draws from.
    // Without them the box shows its fill alone.
    constexpr WORD kFilterBoxBitmap = 769;
    if (m_bitmap.GetSafeHandle() == nullptr)
        (void)m_bitmap.Attach(::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kFilterBoxBitmap)));

    // The pane may already show a series when the palette appears, so it is read now instead of at
    // the next notification.
    if (m_frame != nullptr && m_frame->GetActivePane() != nullptr &&
        m_frame->GetActivePane()->GetSelectedCellView() != nullptr)
        OnUpdateDisplayedSeries();
    // Reports arrive on the loading thread and the callback captures `this`, so OnDestroy has to
    // unsubscribe with this identifier. Both failure returns lie above, so a failed create leaves
    // nothing subscribed here.
    m_progressWindowId =
        StudyLoadProgress::Subscribe([this](const StudyLoadProgress& report) { OnStudyLoadProgress(report); });
    // SetTimer returns 0 on failure, the value OnDestroy reads as no timer to stop.
    m_timerId = static_cast<std::uint32_t>(SetTimer(kProgressTimerId, kProgressTimerPeriod, nullptr));
    SubscribeEvents();
    NotificationManagerHolder::Get().Register(*this);
    return 0;
}

void CThumbnailPaletteWnd::OnDestroy()
{
    // The writer and the loads stop first, before the grids they work for are destroyed below.
    StopThumbnailWriter();
    StopPlannedLoading();
    if (m_timerId != 0)
        KillTimer(m_timerId);
    m_timerId = 0;
    m_pendingUpdates.clear();
    // No event, load report or notification reaches the palette once its window is going.
    UnsubscribeAll();
    StudyLoadProgress::Unsubscribe(m_progressWindowId);
    m_progressWindowId = 0;
    NotificationManagerHolder::Get().Unregister(*this);
    // The thread's clock outlives the palette: its waiting picture, whose redraw calls back into
    // the palette, leaves the animation, and the waiter is let go.
    DropSignatureWait();
    if (m_frame != nullptr)
        m_frame->RemoveThumbnailsPalette(this);
    m_displayedSeries = nullptr;
    // WM_DESTROY reaches a parent before its children, so the grid windows still exist here and
    // can be closed by their blocks.
    for (CThmbStudyInfo* block : m_blocks)
        block->DestroyGrids();
    // Only the window goes: the blocks keep pointing at the control, which then has no window.
    if (m_tooltipWindow != nullptr && m_tooltipWindow->m_hWnd != nullptr)
        m_tooltipWindow->DestroyWindow();
    Default();
}

void CThumbnailPaletteWnd::OnCloseWindow()
{
    // The default handling of WM_CLOSE destroys the window, so OnDestroy unregisters the palette a
    // second time on this path.
    NotificationManagerHolder::Get().Unregister(*this);
    Default();
}

void CThumbnailPaletteWnd::SetVertical(bool vertical)
{
    if (vertical == m_vertical)
        return;
    m_vertical = vertical;
    if (m_headerFont == nullptr)
        m_headerFont = std::make_unique<CFont>();
    LOGFONTW description{};
    GetGlobalData().fontRegular.GetLogFont(&description);
    if (!vertical) {
        // Escapement counts tenths of a degree: 900 turns the text line by 90 degrees, so captions
        // run upwards when blocks stand side by side.
        description.lfEscapement = 900;
        description.lfOrientation = 2700;
    }
    // The CFont object is reused between arrangements, so the old GDI font is released before a
    // new one is made in it.
    m_headerFont->DeleteObject();
    if (m_headerFont->CreateFontIndirect(&description) == FALSE)
        m_headerFont.reset();
    UpdateScrollBarVisibility();
}

void CThumbnailPaletteWnd::InvalidateFrom(int)
{
    // Sets a flag and nothing more, so several changes in a row cost one layout pass later.
    m_layoutStale = true;
}

void CThumbnailPaletteWnd::UpdateScrollBarVisibility()
{
    CThumbnailsScrollBar& active = ActiveScrollBar();
    CThumbnailsScrollBar& other = m_vertical ? m_hScrollBar : m_vScrollBar;
    // The constructor gets here through SetVertical before either bar has a window, so both
    // handles are tested.
    if (other.m_hWnd != nullptr)
        other.ShowWindow(SW_HIDE);
    if (active.m_hWnd != nullptr)
        active.ShowWindow(m_blocks.empty() ? SW_HIDE : SW_SHOW);
}

CImageThumbnailsBar* CThumbnailPaletteWnd::GetThumbnailsBar() const
{
    return m_hWnd != nullptr ? dynamic_cast<CImageThumbnailsBar*>(GetParent()) : nullptr;
}

int CThumbnailPaletteWnd::FindSubmenuPosition(CMenu& menu, UINT command)
{
    // A failed count is -1 after the cast, so the loop is skipped and the result is -1.
    const int count = static_cast<int>(menu.GetMenuItemCount());
    for (int position = 0; position < count; ++position) {
        CMenu* submenu = menu.GetSubMenu(position);
        // State 0 is a valid answer for an enabled, unchecked item, so the test is against -1.
        // With plain items at 0 and 1 and the command inside the submenu at 2, the first two give
        // a null submenu and the result is 2.
        if (submenu != nullptr && submenu->GetMenuState(command, MF_BYCOMMAND) != static_cast<UINT>(-1))
            return position;
    }
    return -1;
}
