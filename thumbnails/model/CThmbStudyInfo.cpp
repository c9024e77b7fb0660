/*
 * Builds a study's block, ties it to the study's events and the application's notifications, and
 * takes all of that down again. CreateBlock constructs the block, makes its window and registers
 * it; the constructor has by then set up the tab strip, the subscriptions and the two grids that
 * need no series. The event handlers only record what changed, in a locked set and an atomic flag,
 * and leave the work to later steps. The effective display mode decides which grids are counted
 * and in what order accessibility lists them. DestroyBlock ends the block, and its destructor runs
 * DestroyGrids.
 */
#include "thumbnails/model/CThmbStudyInfo.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "core/dicomtext/DicomDateTime.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "measurements/manager/CMeasurementManager.h"
#include "objectmodel/Slice_C.h"
#include "platform/controls/TabMessages.h"
#include "platform/resources/DialogStyles.h"
#include "platform/window/WindowFunctions.h"
#include "platform/mfc/core/CGlobalData.h"
#include "settings/ThumbnailPaneSettings.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/neighbours/Signatures.h"
#include "thumbnails/windows/CThumbGrid.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"
#include "ui/controls/SurfaceAccent.h"

#include <cstring>
#include <cwchar>
#include <iterator>

namespace {

// The header's date text: the user's short date, then the time when its hour is known; empty
// while any part of the date is unknown, whatever the time.
std::wstring FormatStudyDateTime(const odm::DateTimeRecord& date, const odm::DateTimeRecord& time)
{
    // -1 marks a part as unknown, and one unknown part is enough to give up the whole text.
    if (date.dayOfMonth == -1 || date.month == -1 || date.year == -1)
        return {};
    // The record counts years from 1900 and months from 0: year 124, month 0, day 15 goes in as
    // 2024, 1, 15.
    const int day = DicomDateTime::DateToJulian(date.year + 1900, date.month + 1, date.dayOfMonth);
    wchar_t buffer[50] = {};
    const std::size_t written = DicomDateTime::FormatDateW(day, L"%x", std::size(buffer), buffer);
    std::wstring text(buffer, written);
    // Only the hour decides whether a time follows. Hour 9, minute 5, second 0 adds " 09:05:00"
    // after the date.
    if (time.hour != -1) {
        wchar_t clock[32] = {};
        std::swprintf(clock, std::size(clock), L"%02d:%02d:%02d", time.hour, time.minute, time.second);
        text += L' ';
        text += clock;
    }
    return text;
}

// A copy of the global font turned to run from bottom to top, made again only when the global
// font changed since the cached description was taken.
CFont* TurnedFont(const CFont& global, LOGFONTW& cached, CFont& turned)
{
    LOGFONTW current{};
    global.GetLogFont(&current);
    // The cache holds the global font's own description, not the turned one; with the turned
    // angles in it the comparison would fail and the font would be made anew at each call.
    if (std::memcmp(&current, &cached, sizeof(LOGFONTW)) != 0) {
        cached = current;
        LOGFONTW description = current;
        description.lfEscapement = 900;
        description.lfOrientation = 2700;
        // The object still holds the font of the former description, which has to go before a new
        // one is made in its place. Callers keep the same CFont pointer, but its handle changes
        // here.
        turned.DeleteObject();
        turned.CreateFontIndirect(&description);
    }
    return &turned;
}

}

CThmbStudyInfo* CThmbStudyInfo::CreateBlock(StudyPtr study, CThumbnailPaletteWnd* palette, CToolTipCtrl* tooltipCtrl)
{
    auto* block = new CThmbStudyInfo(std::move(study), palette, tooltipCtrl);
    // A block without a window still serves the palette's layout and painting, which work on
    // its members; so a failed creation is not reported.
    (void)block->Create(nullptr, L"", kBlockStyle, RECT{}, palette, kBlockControlId);
    // Registered only after construction, so that a notification meets a complete block. The
    // destructor holds the matching Unregister.
    NotificationManagerHolder::Get().Register(*block);
    return block;
}

CThmbStudyInfo::CThmbStudyInfo(StudyPtr study, CThumbnailPaletteWnd* palette, CToolTipCtrl* tooltipCtrl)
    : m_palette(palette),
      m_tabs(this),
      m_study(std::move(study)),
      m_toolTip(tooltipCtrl, palette),
      m_virtualSeriesUpdatedHandler([this](const SeriesPtr& series) { OnVirtualSeriesUpdated(series); }),
      m_virtualImageReplacedHandler([this] { OnVirtualImageReplaced(); }),
      m_newImageAddedHandler([this](const utility::intrusive_ptr<Slice_C>& slice) { OnNewImageAdded(slice); })
{
    m_imagesDisplayMode = Settings::GetThumbnailsImageMode();
    m_seriesDisplayMode = Settings::GetThumbnailsMode();

    (void)CreateTabControl();

    // Without a study both header texts stay empty.
    if (m_study) {
        m_studyName = m_study->GetPatientName();
        m_studyDateTime = FormatStudyDateTime(m_study->GetStudyDate(), m_study->GetStudyTime());
    }

    m_grids.clear();
    // These two grids are made for any block, even one without a study. A grid that cannot be made
    // is left out, so no null enters the list here.
    for (const std::int32_t kind : {CThumbGridInfo::kAnnotationsGrid, CThumbGridInfo::kAllImagesGrid}) {
        utility::intrusive_ptr<CThumbGridInfo> record(new CThumbGridInfo(nullptr, kind, CThumbGridInfo::kNoSubKind));
        if (GridPtr grid = CThumbGrid::CreateThumbGrid(this, std::move(record), CThumbGrid::kImageModeAll))
            m_grids.push_back(std::move(grid));
    }
    m_rcHeaderImage = RECT{};
}

CThmbStudyInfo::~CThmbStudyInfo()
{
    DestroyGrids();
    // The block registered with the manager the application had; one is made here only when
    // none is left, so that the unregistration has a manager to run against.
    NotificationManagerHolder::Get().Unregister(*this);
    {
        std::lock_guard guard(m_updateLock);
        m_updatedVirtualSeries.clear();
    }
    // The members' declared order ends the rest: the handlers before the set they fill, the
    // grids last.
}

void CThmbStudyInfo::DestroyGrids()
{
    // The subscriptions go first, so that no study event starts work on a block whose strip and
    // grids are being taken down.
    UnsubscribeAll();
    m_toolTip.Hide(0);
    if (::IsWindow(m_tabs.GetSafeHwnd()) != FALSE)
        m_tabs.DestroyWindow();
    // The copy holds a reference to each grid and keeps the loop valid even if closing one changes
    // m_grids.
    const GridList grids = m_grids;
    for (const GridPtr& grid : grids)
        grid->Close();
    m_grids.clear();
}

void CThmbStudyInfo::DestroyBlock()
{
    if (m_headerIcon != nullptr) {
        ::DestroyIcon(m_headerIcon);
        m_headerIcon = nullptr;
    }
    // The tab strip is a child of the palette, not of this window, so it is still there afterwards
    // and goes with DestroyGrids in the destructor.
    if (::IsWindow(m_hWnd) != FALSE)
        DestroyWindow();
    // Deletes directly rather than by releasing a reference, so nothing may use the block after
    // this call.
    delete this;
}

void CThmbStudyInfo::SubscribeStudyEvents()
{
    // CreateTabControl comes here on each successful call; starting afresh keeps each handler
    // connected once.
    UnsubscribeAll();
    if (!m_study)
        return;
    Connect(m_virtualSeriesUpdatedHandler, m_study->VirtualSeriesUpdated);
    Connect(m_virtualImageReplacedHandler, m_study->VirtualImageReplaced);
    Connect(m_newImageAddedHandler, m_study->NewImageAdded);
}

bool CThmbStudyInfo::CreateTabControl()
{
    if (m_palette == nullptr || ::IsWindow(m_palette->GetSafeHwnd()) == FALSE)
        return false;
    // A strip that already has its window is kept, and the call then only renews the
    // subscriptions.
    if (::IsWindow(m_tabs.GetSafeHwnd()) == FALSE) {
        // Hidden and turned until the block's layout places and shows it and sets its orientation.
        constexpr DWORD kTabStripStyle =
            WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP | TCS_FOCUSNEVER | TCS_TOOLTIPS | TCS_VERTICAL;
        constexpr UINT kTabStripControlId = 110;
        if (m_tabs.Create(kTabStripStyle, RECT{}, m_palette, kTabStripControlId) == FALSE)
            return false;
        m_tabs.ShowWindow(SW_HIDE);
    }
    SubscribeStudyEvents();
    return true;
}

void CThmbStudyInfo::OnVirtualSeriesUpdated(const SeriesPtr& series)
{
    std::lock_guard guard(m_updateLock);
    // A set keeps one entry per series, so a series updated five times before the next processing
    // waits there once.
    m_updatedVirtualSeries.insert(series);
}

void CThmbStudyInfo::OnVirtualImageReplaced()
{
    // Any number of events before the next refresh leave a single mark, and so cost one recount.
    m_countsChanged.exchange(true);
}

void CThmbStudyInfo::OnNewImageAdded(const utility::intrusive_ptr<Slice_C>&)
{
    m_countsChanged.exchange(true);
}

void CThmbStudyInfo::OnApplicationLookChanged(UINT_PTR, UINT_PTR)
{
    if (m_headerIcon != nullptr) {
        ::DestroyIcon(m_headerIcon);
        // Null tells the next paint to make the icon and keeps DestroyBlock from destroying the
        // same handle twice.
        m_headerIcon = nullptr;
    }
    // Redrawing the shown grids comes with the block's painting.
}

const NotificationMap& CThmbStudyInfo::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CThmbStudyInfo::OnApplicationLookChanged>(NotificationCode::ApplicationLookChanged),
        kEndOfNotificationMap,
    };
    // The map and its entries are static because the caller receives a reference. The link to the
    // root map lets the lookup go on there.
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

std::int32_t CThmbStudyInfo::GetSeriesDisplayMode() const
{
    // Tested first, so that a signature filter overrides both the preferred mode and the
    // single-grid rule.
    if (m_signatureFilter)
        return kSignatureMode;
    // The preferred mode itself is not changed, so Tabbed returns once the condition ends. A new
    // block has m_singleImageSeries true: with preferred mode 0 and the setting on it reports 1,
    // with the setting off it reports 0.
    if (m_seriesDisplayMode == kTabbedMode && (m_singleImageSeries || m_singleSeries) &&
        Settings::GetThumbnailsSingleMode())
        return kSeparatedMode;
    return m_seriesDisplayMode;
}

std::int32_t CThmbStudyInfo::CountShownGrids() const
{
    return GetSeriesDisplayMode() == kSignatureMode ? CountSignatureGrids() : CountBaseGrids();
}

bool CThmbStudyInfo::HasAnnotations() const
{
    if (!m_study || m_signatureFilter)
        return false;
    CMeasurementManager* manager = CMeasurementManager::FromState();
    if (manager == nullptr)
        return false;
    const CGenericFrameWnd* frame = m_palette != nullptr ? m_palette->m_frame : nullptr;
    // Without a palette or a frame, measurements on planes count too.
    const bool countPlanes = frame == nullptr || frame->GetFrameKind() != frames::kDicomPrintFrameKind;
    return manager->HasImageMeasurementsOfStudy(m_study.get(), countPlanes);
}

void CThmbStudyInfo::GetHeaderFonts(CFont*& normal, CFont*& bold)
{
    CGlobalData& global = GetGlobalData();
    normal = &global.fontRegular;
    bold = &global.fontBold;
    if (m_palette == nullptr || !m_palette->m_vertical)
        return;
    // The turned fonts belong to the block, so these pointers must not outlive it. Each has its
    // own cached description, since the regular and bold fonts can change separately.
    normal = TurnedFont(global.fontRegular, m_lfVertical, m_fontVertical);
    bold = TurnedFont(global.fontBold, m_lfVerticalBold, m_fontVerticalBold);
}

COLORREF CThmbStudyInfo::GetBackgroundColor(CWnd*)
{
    return BarFaceBrushColor();
}

HBRUSH CThmbStudyInfo::GetBackgroundBrush(CWnd*)
{
    // The brush is the shared global one; whoever receives it must not delete it.
    return static_cast<HBRUSH>(GetGlobalData().brBarFace.GetSafeHandle());
}

int CThmbStudyInfo::GetAccessibleChildCount()
{
    // Must agree with the indexing in GetAccessibleChild: with three base grids, Tabbed mode
    // reports 4 children and Separated mode 3.
    const std::int32_t mode = GetSeriesDisplayMode();
    if (mode == kSignatureMode)
        return CountSignatureGrids() + 1;
    return CountBaseGrids() + (mode == kTabbedMode ? 1 : 0);
}

CAccessibleChild* CThmbStudyInfo::GetAccessibleChild(int index)
{
    if (index < 0)
        return nullptr;
    const std::int32_t mode = GetSeriesDisplayMode();
    if (mode == kTabbedMode || mode == kSignatureMode) {
        // The tab strip comes first, answering through its own window's object.
        if (index == 0)
            return static_cast<CAccessibleChildWnd*>(&m_tabs);
        // Takes the strip's place out of the index: child 1 in Tabbed mode is grid 0 of the shown
        // list.
        --index;
    }
    const GridList shown = mode == kSignatureMode ? SignatureGrids() : BaseGrids();
    if (index >= static_cast<int>(shown.size()))
        return nullptr;
    // The returned pointer carries no reference of its own. The local list ends here, and the grid
    // lives on through m_grids.
    return static_cast<CAccessibleChildWnd*>(shown[static_cast<std::size_t>(index)].get());
}
