#pragma once
// What the tests of the palette's context menu share: blocks of loaded studies laid out and
// painted in the palette scene's window, the menu the palette shows read inside its wait for
// input (the items of the tracked popup with their submenus, marks and greying) and then
// answered with injected keys or dismissed, a receiver of the display notifications, and the
// thumbnail settings kept and put back.
#include "tests/thumbnails/paletteblocks/PaletteBlocksScene.h"

#include "app/notify/CNotificationManager.h"
#include "app/notify/ManagerNotificationSender.h"
#include "app/notify/NotificationManagerHolder.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/controls/TooltipControl.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "settings/ThumbnailPaneSettings.h"
#include "tests/MenuScript.h"
#include "thumbnails/windows/CThumbGrid.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace contextmenutest {

using paletteblockstest::SeriesPtr;
using paletteblockstest::StudyPtr;

// One item of the shown popup as its bar holds it.
struct ShownItem {
    UINT id = 0;
    bool separator = false;
    bool disabled = false;
    bool checked = false;
    bool radio = false;
    std::vector<ShownItem> items; // A submenu's items.

    bool Selectable() const { return !separator && !disabled; }
};

// The shown popup: its items, or nothing when no menu opened.
struct ShownMenu {
    bool shown = false;
    std::vector<ShownItem> items;

    // The first item with the command, anywhere in the tree; null when none.
    const ShownItem* Find(UINT command) const { return FindIn(items, command); }
    bool Has(UINT command) const { return Find(command) != nullptr; }
    bool Checked(UINT command) const { return Has(command) && Find(command)->checked; }
    bool Disabled(UINT command) const { return Has(command) && Find(command)->disabled; }
    // Whether a top-level submenu holds the command directly or deeper.
    bool HasSubmenuHolding(UINT command) const
    {
        for (const ShownItem& item : items) {
            if (!item.items.empty() && FindIn(item.items, command) != nullptr)
                return true;
        }
        return false;
    }
    // The keys that choose the command from the top: downs to it at each level, right into each
    // submenu on the way, then Enter; empty when it cannot be chosen.
    std::vector<UINT> KeysFor(UINT command) const
    {
        std::vector<UINT> keys;
        return KeysIn(items, command, true, keys) ? keys : std::vector<UINT>{};
    }

private:
    static const ShownItem* FindIn(const std::vector<ShownItem>& list, UINT command)
    {
        for (const ShownItem& item : list) {
            if (!item.separator && item.items.empty() && item.id == command)
                return &item;
            if (const ShownItem* found = FindIn(item.items, command))
                return found;
        }
        return nullptr;
    }
    static bool KeysIn(const std::vector<ShownItem>& list, UINT command, bool top, std::vector<UINT>& keys)
    {
        // At the top nothing is highlighted yet; a submenu opened by key highlights its first.
        int downs = top ? 1 : 0;
        for (const ShownItem& item : list) {
            if (!item.Selectable())
                continue;
            std::vector<UINT> deeper;
            const bool here = item.items.empty() && item.id == command;
            if (here || (!item.items.empty() && KeysIn(item.items, command, false, deeper))) {
                keys.insert(keys.end(), static_cast<std::size_t>(downs), VK_DOWN);
                if (here) {
                    keys.push_back(VK_RETURN);
                } else {
                    keys.push_back(VK_RIGHT);
                    keys.insert(keys.end(), deeper.begin(), deeper.end());
                }
                return true;
            }
            ++downs;
        }
        return false;
    }
};

inline std::vector<ShownItem> ReadBar(const CMFCPopupMenuBar& bar);

// Where a menu of the tree shows a separator with no entry before or after it, or two in a row:
// "" when none does; else the path of submenu positions to that menu and what is wrong there.
inline std::string StraySeparator(const std::vector<ShownItem>& items, const std::string& path = "the popup")
{
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (!items[index].separator) {
            const std::string found = StraySeparator(items[index].items, path + " > submenu " + std::to_string(index));
            if (!found.empty())
                return found;
            continue;
        }
        if (index == 0)
            return path + " starts with a separator";
        if (index + 1 == items.size())
            return path + " ends with a separator";
        if (items[index + 1].separator)
            return path + " has two separators in a row at " + std::to_string(index);
    }
    return {};
}

inline std::vector<ShownItem> ReadButtons(const std::vector<const CMFCToolBarButton*>& buttons)
{
    std::vector<ShownItem> items;
    for (const CMFCToolBarButton* button : buttons) {
        ShownItem item;
        item.id = button->m_nID;
        item.separator = button->IsSeparator() != FALSE;
        item.disabled = (button->GetStyle() & TBBS_DISABLED) != 0;
        item.checked = (button->GetStyle() & TBBS_CHECKED) != 0;
        if (const auto* menuButton = dynamic_cast<const CMFCToolBarMenuButton*>(button)) {
            item.radio = menuButton->IsRadio() != FALSE;
            std::vector<const CMFCToolBarButton*> children;
            for (const auto& child : menuButton->GetCommands())
                children.push_back(child.get());
            item.items = ReadButtons(children);
        }
        items.push_back(std::move(item));
    }
    return items;
}

inline std::vector<ShownItem> ReadBar(const CMFCPopupMenuBar& bar)
{
    std::vector<const CMFCToolBarButton*> buttons;
    for (int index = 0; index < bar.GetCount(); ++index)
        buttons.push_back(bar.GetButton(index));
    return ReadButtons(buttons);
}

// The display notifications as a receiver of them sees them: code and payload; the image-order
// notification's UID text as its first value's text.
struct SeenNotification {
    std::uint32_t code = 0;
    std::int64_t first = 0;
    std::int64_t second = 0;
    std::string text;
    bool operator==(const SeenNotification&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const SeenNotification& seen)
{
    return out << seen.code << "(" << seen.first << ", " << seen.second << ", '" << seen.text << "')";
}

class DisplayNotifications : public CNotificationTarget {
public:
    DisplayNotifications() { NotificationManagerHolder::Get().Register(*this); }
    ~DisplayNotifications() override { NotificationManagerHolder::Get().Unregister(*this); }
    DisplayNotifications(const DisplayNotifications&) = delete;
    DisplayNotifications& operator=(const DisplayNotifications&) = delete;

    const NotificationMap& GetNotificationMap() const override;

    void OnImageOrder(UINT_PTR first, UINT_PTR second)
    {
        const std::string uid = first != 0 ? *reinterpret_cast<const std::string*>(first) : std::string();
        seen.push_back({109, 0, static_cast<std::int64_t>(second), uid});
        if (onImageOrder)
            onImageOrder(uid, static_cast<int>(second));
    }
    void OnImageMode(UINT_PTR first, UINT_PTR second) { Add(110, first, second); }
    void OnSeriesMode(UINT_PTR first, UINT_PTR second) { Add(111, first, second); }
    void OnStudyOrder(UINT_PTR first, UINT_PTR second) { Add(134, first, second); }
    void OnSeriesOrder(UINT_PTR first, UINT_PTR second) { Add(135, first, second); }

    std::vector<SeenNotification> seen;
    // Runs at each image-order notification, as a frame's handler would.
    std::function<void(const std::string& uid, int order)> onImageOrder;

private:
    void Add(std::uint32_t code, UINT_PTR first, UINT_PTR second)
    {
        seen.push_back({code,
                        static_cast<std::int64_t>(static_cast<INT_PTR>(first)),
                        static_cast<std::int64_t>(static_cast<INT_PTR>(second)),
                        {}});
    }
};

inline const NotificationMapEntry kDisplayNotificationEntries[] = {
    NotificationEntry<&DisplayNotifications::OnImageOrder>(NotificationCode::ImageSortOrderChanged),
    NotificationEntry<&DisplayNotifications::OnImageMode>(NotificationCode::ThumbnailImageModeChanged),
    NotificationEntry<&DisplayNotifications::OnSeriesMode>(NotificationCode::ThumbnailSeriesModeChanged),
    NotificationEntry<&DisplayNotifications::OnStudyOrder>(NotificationCode::StudySortOrderChanged),
    NotificationEntry<&DisplayNotifications::OnSeriesOrder>(NotificationCode::SeriesSortOrderChanged),
    kEndOfNotificationMap,
};
inline const NotificationMap kDisplayNotificationMap{&CNotificationTarget::RootNotificationMap(),
                                                     kDisplayNotificationEntries};
inline const NotificationMap& DisplayNotifications::GetNotificationMap() const
{
    return kDisplayNotificationMap;
}

// The thumbnail settings the menu writes, at their defaults from the start to the end of a
// test, whatever the profile held before.
class ThumbnailSettingsKept {
public:
    ThumbnailSettingsKept() { Clear(); }
    ~ThumbnailSettingsKept() { Clear(); }
    ThumbnailSettingsKept(const ThumbnailSettingsKept&) = delete;
    ThumbnailSettingsKept& operator=(const ThumbnailSettingsKept&) = delete;

private:
    static void Clear()
    {
        for (const wchar_t* name : {L"ThumbnailsImageMode", L"ThumbnailsMode", L"ThumbnailsShowSeriesInfo",
                                    L"ThumbnailsSeriesSortingMode", L"ThumbnailsStudiesGroupByPatientID",
                                    L"ThumbnailsStudiesSortingByDate", L"ThumbnailsStudiesReverseSorting"})
            Profile::DeleteValue(L"Settings", name);
        Settings::ResetCache();
    }
};

// The block's grids whose windows are shown, in list order.
inline std::vector<CThmbStudyInfo::GridPtr> VisibleGrids(const CThmbStudyInfo& block)
{
    std::vector<CThmbStudyInfo::GridPtr> visible;
    for (const CThmbStudyInfo::GridPtr& grid : block.m_grids) {
        if (grid != nullptr && grid->GetSafeHwnd() != nullptr && grid->IsWindowVisible() != FALSE)
            visible.push_back(grid);
    }
    return visible;
}

// The palette's context menu at `point` (client coordinates): what it showed, after choosing
// `command` from it by keys (0: dismissed by Escape). A command the menu does not offer
// dismisses it and fails the test. `whileOpen` runs once the menu is read, while it is open.
inline ShownMenu OpenMenu(CThumbnailPaletteWnd& palette, CPoint point, UINT command = 0,
                          const std::function<void()>& whileOpen = {})
{
    ShownMenu menu;
    auto keys = std::make_shared<std::deque<UINT>>();
    std::vector<qvtest::MenuStep> steps;
    steps.emplace_back([&menu, keys, command, &whileOpen](HWND) {
        CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
        if (popup == nullptr)
            return;
        menu.shown = true;
        menu.items = ReadBar(*popup->GetMenuBar());
        if (whileOpen)
            whileOpen();
        const std::vector<UINT> path = command != 0 ? menu.KeysFor(command) : std::vector<UINT>{};
        EXPECT_TRUE(command == 0 || !path.empty()) << "the menu does not offer " << command;
        keys->assign(path.begin(), path.end());
        if (keys->empty())
            keys->push_back(VK_ESCAPE);
        qvtest::InjectKey(keys->front());
        keys->pop_front();
    });
    // One key at each wait; the script ends the menu should the keys leave it open.
    for (int step = 0; step < 24; ++step) {
        steps.emplace_back([keys](HWND) {
            if (keys->empty()) {
                ::EndMenu();
                return;
            }
            qvtest::InjectKey(keys->front());
            keys->pop_front();
        });
    }
    {
        qvtest::MenuScript script(steps);
        palette.ShowContextMenu(point);
    }
    qvtest::DrainQueue();
    return menu;
}

class ContextMenuScene : public paletteblockstest::PaletteBlocksScene {
protected:
    void SetUp() override
    {
        PaletteBlocksScene::SetUp();
        ::SetFocus(parent.GetSafeHwnd());
        m_sender = NotificationSender::Get();
        InstallManagerNotificationSender();
    }
    void TearDown() override { NotificationSender::Register(m_sender); }

    // Blocks of `count` loaded studies, each with `series` series of `images` images, laid out
    // and painted, so that their grid windows stand where they show.
    std::vector<CThmbStudyInfo*> Blocks(int count, int series = 1, int images = 2)
    {
        std::vector<StudyPtr> studies;
        for (int index = 0; index < count; ++index) {
            studies.push_back(LoadedStudy(std::to_string(index + 1)));
            for (int number = 1; number <= series; ++number)
                AddSeries(studies.back(), number, images);
        }
        palette->SyncBlocks(Listed(studies), false);
        std::vector<CThmbStudyInfo*> blocks;
        for (const StudyPtr& study : studies)
            blocks.push_back(palette->FindBlock(study));
        Repaint();
        return blocks;
    }
    void Repaint()
    {
        palette->RecalcLayout();
        palette->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        qvtest::DrainQueue();
    }

    // The palette client point at the centre of item `index` of the block's first shown grid.
    CPoint ItemPoint(CThmbStudyInfo* block, int index = 0)
    {
        for (const CThmbStudyInfo::GridPtr& grid : VisibleGrids(*block)) {
            RECT cell{};
            if (!grid->GetItemRect(index, cell))
                continue;
            POINT centre{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
            grid->ClientToScreen(&centre);
            palette->ScreenToClient(&centre);
            return CPoint(centre);
        }
        ADD_FAILURE() << "the block shows no grid with that item";
        return CPoint(0, 0);
    }
    // The first shown grid of the block; null when none.
    static CThmbStudyInfo::GridPtr ShownGrid(const CThmbStudyInfo* block)
    {
        const std::vector<CThmbStudyInfo::GridPtr> visible = VisibleGrids(*block);
        return visible.empty() ? nullptr : visible.front();
    }
    // A palette client point in the block's header band.
    CPoint HeaderPoint(CThmbStudyInfo* block)
    {
        const RECT header = block->GetHeaderRectInPalette(false, true);
        return CPoint((header.left + header.right) / 2, (header.top + header.bottom) / 2);
    }

    // A tip of the palette's own tooltip over the whole palette, shown after a rest at `point`;
    // false when it does not show.
    bool ShowTip(CPoint point)
    {
        CToolTipCtrl& tip = *palette->m_tooltipCtrl;
        RECT all{};
        palette->GetClientRect(&all);
        if (tip.AddTool(palette.get(), L"A tip", &all, kTipTool) == FALSE)
            return false;
        MSG rest{palette->m_hWnd,
                 WM_MOUSEMOVE,
                 0,
                 static_cast<LPARAM>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y))),
                 0,
                 {}};
        tip.RelayEvent(&rest);
        tip.SendMessage(WM_TIMER, platform::TooltipControl::kInitialTimer);
        return TipShown();
    }
    bool TipShown() const { return palette->m_tooltipCtrl->IsWindowVisible() != FALSE; }
    void RemoveTip() { palette->m_tooltipCtrl->DelTool(palette.get(), kTipTool); }

    ShownMenu Open(CPoint point, UINT command = 0, const std::function<void()>& whileOpen = {})
    {
        return OpenMenu(*palette, point, command, whileOpen);
    }

    ThumbnailSettingsKept kept;
    DisplayNotifications notifications;

private:
    static constexpr UINT_PTR kTipTool = 0x7A11;
    std::shared_ptr<NotificationSender> m_sender;
};

}
