// The palette's context menu: which menu, which entries, their marks, and the chosen command.
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "app/core/CViewContext.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/DicomDump.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameView.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/core/TrackMouseLeave.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/CachedGetters.h"
#include "settings/ThumbnailPaneSettings.h"
#include "thumbnails/model/CThmbStudyInfo.h"
#include "thumbnails/model/CThumbItemInfo.h"
#include "thumbnails/windows/DisplayModeCommands.h"
#include "thumbnails/windows/DisplayModeMarks.h"
#include "ui/menus/RemoveStraySeparators.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// The image orders the menu names, with their commands; bit 0 of an order reverses it.
constexpr std::pair<std::int32_t, UINT> kImageOrderCommands[] = {
    {2, ID_SORTIMAGESBY_INDEXNUMBER},
    {4, ID_SORTIMAGESBY_INSTANCENUMBER},
    {6, ID_SORTIMAGESBY_ACQUISITIONNUMBER},
    {8, ID_SORTIMAGESBY_SLICEPOSITION},
};
constexpr std::int32_t kReverseBit = 1;

void DeleteCommands(CMenu& popup, std::initializer_list<UINT> commands)
{
    for (const UINT command : commands)
        popup.DeleteMenu(command, MF_BYCOMMAND);
}

// Deletes the first top-level submenu of `popup` that holds `command`, when there is one.
void RemoveSubmenuHolding(CMenu& popup, UINT command)
{
    const int position = CThumbnailPaletteWnd::FindSubmenuPosition(popup, command);
    if (position >= 0)
        popup.DeleteMenu(static_cast<UINT>(position), MF_BYPOSITION);
}

// Enables or greys `command` in every top-level submenu of `popup`.
void EnableInTopLevelSubmenus(CMenu& popup, UINT command, bool enable)
{
    const int count = static_cast<int>(popup.GetMenuItemCount());
    for (int position = 0; position < count; ++position) {
        const HMENU submenu = ::GetSubMenu(popup.GetSafeHmenu(), position);
        if (submenu != nullptr)
            ::EnableMenuItem(submenu, command, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
    }
}

// The reverse bit checks the reverse entry; the order proper radio-checks its entry, when the
// menu names it.
void MarkImageOrder(CMenu& popup, std::int32_t sortMode)
{
    popup.CheckMenuItem(ID_SORTIMAGESBY_REVERSESORTMODE,
                        MF_BYCOMMAND | ((sortMode & kReverseBit) != 0 ? MF_CHECKED : MF_UNCHECKED));
    const std::int32_t proper = sortMode & ~kReverseBit;
    for (const auto& [order, command] : kImageOrderCommands) {
        if (order == proper)
            popup.CheckMenuRadioItem(ID_SORTIMAGESBY_INSTANCENUMBER, ID_SORTIMAGESBY_INDEXNUMBER, command,
                                     MF_BYCOMMAND);
    }
}

// Visits the menus of the tree under `root` level by level, the root first, each with its parent
// and its position there (null and -1 for the root), until the visitor answers true.
void WalkBreadthFirst(HMENU root, const std::function<bool(HMENU menu, HMENU parent, int position)>& visit)
{
    struct Entry {
        HMENU menu;
        HMENU parent;
        int position;
    };
    std::deque<Entry> waiting{{root, nullptr, -1}};
    while (!waiting.empty()) {
        const Entry entry = waiting.front();
        waiting.pop_front();
        if (visit(entry.menu, entry.parent, entry.position))
            return;
        const int count = ::GetMenuItemCount(entry.menu);
        for (int position = 0; position < count; ++position) {
            if (const HMENU submenu = ::GetSubMenu(entry.menu, position))
                waiting.push_back({submenu, entry.menu, position});
        }
    }
}

bool HoldsDirectly(HMENU menu, UINT command)
{
    const int count = ::GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        if (::GetSubMenu(menu, position) == nullptr && ::GetMenuItemID(menu, position) == command)
            return true;
    }
    return false;
}

void Notify(NotificationCode code, UINT_PTR first, UINT_PTR second)
{
    NotificationManagerHolder::Get().Send(code, first, second);
}

bool IsEmptyItem(const CThumbItemInfo& item)
{
    return item.GetObject().index() == ThumbObject::kEmpty;
}

}

void CThumbnailPaletteWnd::ShowContextMenu(CPoint point)
{
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    if (m_layoutStale)
        RecalcLayout();
    if (!client.PtInRect(point) || m_blocks.empty())
        return;

    // The block: the one hit (expanded blocks anywhere, collapsed ones on their header), else the
    // only one.
    CPoint content = point;
    content -= GetScrollOffset();
    bool overReports = false;
    bool overSignatures = false;
    CThmbStudyInfo* block = HitTestBlock(content, true, false, overReports, overSignatures);
    if (block == nullptr) {
        if (m_blocks.size() != 1)
            return;
        block = m_blocks.front();
    }

    CPoint screen = point;
    ClientToScreen(&screen);
    const CThumbItemInfo item = block->GetItemAtScreenPoint(screen);
    const ThumbObjectType itemType = item.GetObject().GetType();
    const std::int32_t sortMode = block->m_imagesSortMode;

    std::vector<CThumbItemInfo> selected;
    block->AppendSelectedItems(selected);
    // A point on no item is never on a selected one, whatever empty items a selection holds.
    const bool onSelection = !IsEmptyItem(item) && std::find(selected.begin(), selected.end(), item) != selected.end();

    CMenu menu;
    if (!menu.LoadMenu(onSelection ? kSelectionMenu : kItemMenu))
        return;
    // A temporary object: the loaded menu owns the popup.
    CMenu* const popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return;

    CViewContext* viewContext = nullptr;
    IFrameView* activeView = m_frame != nullptr ? m_frame->GetActiveView() : nullptr;
    if (activeView != nullptr)
        viewContext = activeView->GetViewContext();
    if (viewContext == nullptr)
        activeView = nullptr;

    if (activeView != nullptr && !Settings::GetExperimentalSortSeries()) {
        RemoveSubmenuHolding(*popup, ID_SORT_SERIES_BY_INSTANCE);
        DeleteCommands(*popup, {ID_SORT_SERIES_BY_INSTANCE, ID_SORT_SERIES_BY_TIME});
    }

    // The entries no part of the program carries out: offered as the view allows, and doing
    // nothing when chosen.
    if (item.GetSeries() != nullptr && item.GetImage() == nullptr)
        popup->EnableMenuItem(ID_THMB_DELETEIMAGE, MF_BYCOMMAND | MF_GRAYED);
    if (activeView != nullptr) {
        IFramePane* pane = activeView->GetFramePane();
        EnableInTopLevelSubmenus(*popup, ID_THMB_INSERTVIEWSCREENSHOT, viewContext->GetShownObject(true) != nullptr);
        EnableInTopLevelSubmenus(*popup, ID_THMB_INSERTIMAGECOPY, viewContext->GetCurrentImage() != nullptr);
        EnableInTopLevelSubmenus(*popup, ID_THMB_INSERTWASCREENSHOT,
                                 pane != nullptr && pane->GetFrameWorkingArea() != nullptr);
    } else {
        EnableInTopLevelSubmenus(*popup, ID_THMB_INSERTIMAGECOPY, false);
    }

    const std::int32_t effectiveMode = block->GetSeriesDisplayMode();
    if (onSelection) {
        DeleteCommands(*popup, {ID_THMB_INSERT_MULTI, ID_THMB_DELETE_MULTI});
    } else if (block->IsAnnotationsFilterOn()) {
        DeleteCommands(*popup, {ID_THMB_DICOM_DUMP});
        for (const UINT command :
             {ID_SORT_SERIES_BY_INSTANCE, ID_SHOWSERIES_TABBED, ID_DISPLAYITEMS_ALL, ID_SORTIMAGESBY_INDEXNUMBER})
            RemoveSubmenuHolding(*popup, command);
        DeleteCommands(*popup, {ID_SHOWSERIES_INFO});
    } else if (effectiveMode == CThmbStudyInfo::kSignatureMode) {
        if (itemType == ThumbObjectType::MissingObject)
            DeleteCommands(*popup, {ID_THMB_DICOM_DUMP});
        RemoveSubmenuHolding(*popup, ID_SHOWSERIES_TABBED);
        DeleteCommands(*popup, {ID_SHOWSERIES_INFO, ID_THMB_DELETEIMAGE, ID_THMB_INSERT_MULTI, ID_THMB_DELETE_MULTI});
        RemoveSubmenuHolding(*popup, ID_THMB_INSERTIMAGECOPY);
        MarkImageOrder(*popup, sortMode);
        WalkBreadthFirst(menu.GetSafeHmenu(), [](HMENU candidate, HMENU parent, int position) {
            if (parent == nullptr || !HoldsDirectly(candidate, ID_DISPLAYITEMS_ALL))
                return false;
            ::DeleteMenu(parent, static_cast<UINT>(position), MF_BYPOSITION);
            return true;
        });
    } else {
        DeleteCommands(*popup, {ID_THMB_DICOM_DUMP});
        if (itemType == ThumbObjectType::Kos) {
            DeleteCommands(*popup, {ID_THMB_DELETEIMAGE, ID_THMB_INSERT_MULTI, ID_THMB_DELETE_MULTI});
            RemoveSubmenuHolding(*popup, ID_THMB_INSERTIMAGECOPY);
        } else if (selected.size() > 1 && std::any_of(selected.begin(), selected.end(), [](const CThumbItemInfo& one) {
                       return one.GetImage() == nullptr;
                   })) {
            popup->EnableMenuItem(ID_THMB_DELETE_MULTI, MF_BYCOMMAND | MF_GRAYED);
        }
        MarkImageOrder(*popup, sortMode);
        popup->CheckMenuItem(ID_SHOWSERIES_INFO,
                             MF_BYCOMMAND | (Settings::GetThumbnailsShowSeriesInfo() ? MF_CHECKED : MF_UNCHECKED));
        // Series captions are always shown in All: the entry keeps its mark but cannot be chosen.
        popup->EnableMenuItem(ID_SHOWSERIES_INFO,
                              MF_BYCOMMAND |
                                  (block->m_seriesDisplayMode == CThmbStudyInfo::kAllMode ? MF_DISABLED : MF_ENABLED));
        const std::int32_t imagesMode = block->m_imagesDisplayMode;
        const std::int32_t seriesMode = block->m_seriesDisplayMode;
        thumbnails::MarkDisplayMode(menu.GetSafeHmenu(), thumbnails::kImagesDisplayModeCommands, imagesMode);
        thumbnails::MarkDisplayMode(menu.GetSafeHmenu(), thumbnails::kSeriesDisplayModeCommands, seriesMode);
    }

    DeleteCommands(*popup, {ID_OPEN_PRIOR_STUDIES_THMB, ID_RELOAD_STUDY, ID_CLOSE_STUDY_NO_SAVING});

    if (m_blocks.size() < 2) {
        DeleteCommands(*popup, {ID_COLLAPSE_ALL_STUDIES, ID_EXPAND_ALL_STUDIES});
    } else {
        const auto expanded = [](const CThmbStudyInfo* one) { return one->m_expanded; };
        if (std::none_of(m_blocks.begin(), m_blocks.end(), expanded))
            DeleteCommands(*popup, {ID_COLLAPSE_ALL_STUDIES});
        if (std::all_of(m_blocks.begin(), m_blocks.end(), expanded))
            DeleteCommands(*popup, {ID_EXPAND_ALL_STUDIES});
    }

    if (itemType == ThumbObjectType::Waveform) {
        RemoveSubmenuHolding(*popup, ID_THMB_INSERTIMAGECOPY);
        DeleteCommands(*popup, {ID_THMB_INSERT_MULTI});
    }

    const auto check = [popup](UINT command, bool on) {
        popup->CheckMenuItem(command, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
    };
    check(ID_SORT_STUDIES_BY_PATIENT_ID, Settings::GetThumbnailsStudiesGroupByPatientID());
    check(ID_SORT_STUDIES_BY_STUDY_DATE, Settings::GetThumbnailsStudiesSortingByDate());
    check(ID_SORT_STUDIES_BY_REVERSE, Settings::GetThumbnailsStudiesReverseSorting());
    const int seriesSorting = Settings::GetThumbnailsSeriesSortingMode();
    if (seriesSorting == 0 || seriesSorting == 1)
        popup->CheckMenuRadioItem(ID_SORT_SERIES_BY_INSTANCE, ID_SORT_SERIES_BY_TIME,
                                  seriesSorting == 0 ? ID_SORT_SERIES_BY_INSTANCE : ID_SORT_SERIES_BY_TIME,
                                  MF_BYCOMMAND);

    // The entries taken out leave their separators behind; a menu left with no entries (the
    // annotations filter may take every one a language pack gives) is not shown.
    const HMENU popupMenu = popup->GetSafeHmenu();
    menus::RemoveStraySeparators(popupMenu);
    if (::GetMenuItemCount(popupMenu) <= 0)
        return;

    // The menu runs a message loop: the block, and the study it shows, may go while it is open
    // (the study closed from elsewhere). The study is held so that the check below cannot take
    // another study's block made at the same address for this one.
    const CThmbStudyInfo::StudyPtr study = block->m_study;

    // The menu holds the pointer while it is open: the palette asks for the leave again after.
    platform::CancelMouseLeave(m_hWnd);
    if (m_tooltipCtrl != nullptr && m_tooltipCtrl->GetSafeHwnd() != nullptr)
        m_tooltipCtrl->Pop();
    const UINT command = TrackPopupMenuOfApplication(popupMenu, screen.x, screen.y, this);
    if (m_hWnd != nullptr)
        platform::TrackMouseLeave(m_hWnd);

    // The commands of the palette's settings and of all its blocks need no block.
    switch (command) {
    case ID_COLLAPSE_ALL_STUDIES:
        CollapseBlocks(nullptr);
        return;
    case ID_EXPAND_ALL_STUDIES:
        ExpandAll();
        return;
    case ID_SHOWSERIES_INFO:
        Settings::SetThumbnailsShowSeriesInfo(!Settings::GetThumbnailsShowSeriesInfo());
        Notify(NotificationCode::ThumbnailSeriesModeChanged, 1, static_cast<UINT_PTR>(-1));
        return;
    case ID_SORT_STUDIES_BY_PATIENT_ID:
        Settings::SetThumbnailsStudiesGroupByPatientID(!Settings::GetThumbnailsStudiesGroupByPatientID());
        Notify(NotificationCode::StudySortOrderChanged, 0, 0);
        return;
    case ID_SORT_STUDIES_BY_STUDY_DATE:
        Settings::SetThumbnailsStudiesSortingByDate(!Settings::GetThumbnailsStudiesSortingByDate());
        Notify(NotificationCode::StudySortOrderChanged, 0, 0);
        return;
    case ID_SORT_STUDIES_BY_REVERSE:
        Settings::SetThumbnailsStudiesReverseSorting(!Settings::GetThumbnailsStudiesReverseSorting());
        Notify(NotificationCode::StudySortOrderChanged, 0, 0);
        return;
    case ID_SORT_SERIES_BY_INSTANCE:
    case ID_SORT_SERIES_BY_TIME:
        Settings::SetThumbnailsSeriesSortingMode(command == ID_SORT_SERIES_BY_INSTANCE ? 0 : 1);
        Notify(NotificationCode::SeriesSortOrderChanged, 0, 0);
        return;
    case ID_THMB_DELETEIMAGE:
    case ID_THMB_INSERTVIEWSCREENSHOT:
    case ID_THMB_INSERTIMAGECOPY:
    case ID_THMB_INSERTWASCREENSHOT:
    case ID_THMB_DELETE_MULTI:
    case ID_THMB_INSERT_MULTI:
        return;
    default:
        break;
    }

    // The rest act on the block, or compare with its modes: nothing when it has gone.
    if (std::find(m_blocks.begin(), m_blocks.end(), block) == m_blocks.end() || block->m_study != study)
        return;

    switch (command) {
    case ID_THMB_DICOM_DUMP:
        if (const auto object = item.GetObject().GetDicomObject())
            GetDicomDumpServices().ShowForObject(object, this, true);
        return;
    case ID_CLOSE_STUDY:
        if (study != nullptr)
            CloseStudy(study->GetStudyInstanceUID());
        return;
    case ID_SORTIMAGESBY_INSTANCENUMBER:
    case ID_SORTIMAGESBY_ACQUISITIONNUMBER:
    case ID_SORTIMAGESBY_SLICEPOSITION:
    case ID_SORTIMAGESBY_INDEXNUMBER:
    case ID_SORTIMAGESBY_REVERSESORTMODE: {
        std::int32_t order = sortMode;
        if (command == ID_SORTIMAGESBY_REVERSESORTMODE) {
            order = (sortMode & ~kReverseBit) | ((sortMode & kReverseBit) == 0 ? kReverseBit : 0);
        } else {
            for (const auto& [proper, entry] : kImageOrderCommands) {
                if (entry == command)
                    order = (sortMode & kReverseBit) | proper;
            }
        }
        // The block follows when the study's notification comes back.
        if (order != block->m_imagesSortMode && study != nullptr)
            study->SetSeriesSortingMode(order);
        return;
    }
    case ID_THMB_CLEAR_MULTI:
        block->ApplySelection(false, false, nullptr);
        return;
    default:
        break;
    }

    // Any other command, the dismissed menu's 0 among them: a display mode, when it is one.
    const std::int32_t imagesMode =
        thumbnails::ModeOfCommand(thumbnails::kImagesDisplayModeCommands, command).value_or(block->m_imagesDisplayMode);
    const std::int32_t seriesMode =
        thumbnails::ModeOfCommand(thumbnails::kSeriesDisplayModeCommands, command).value_or(block->m_seriesDisplayMode);
    const std::int32_t shownSeriesMode = block->m_seriesDisplayMode;
    if (imagesMode != block->m_imagesDisplayMode) {
        Settings::SetThumbnailsImageMode(imagesMode);
        Notify(NotificationCode::ThumbnailImageModeChanged, 0, static_cast<UINT_PTR>(static_cast<INT_PTR>(imagesMode)));
    }
    if (seriesMode != shownSeriesMode) {
        Settings::SetThumbnailsMode(seriesMode);
        Notify(NotificationCode::ThumbnailSeriesModeChanged, 0,
               static_cast<UINT_PTR>(static_cast<INT_PTR>(seriesMode)));
    }
}
