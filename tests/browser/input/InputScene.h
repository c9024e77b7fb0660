#pragma once
// The scene of the input tests: the studies list on its page with the default columns, rows
// made from records (expanded rows over spacer rows, embedded series lists with the embedded
// lists' control id), full-row selection as a search page gives it, icons of a known size, and
// a record of the selection messages the list posts to its page. Keys, clicks and wheel turns
// go through the headless host; every press gets a time of its own so that no two clicks make
// a double click unless a test means one.
#include "browser/list/CListCtrlPlus.h"
#include "browser/list/CStudiesListCtrl.h"
#include "browser/list/StudiesListItem.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/window/HookFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/browser/RowInvariants.h"
#include "tests/browser/TestListOwner.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "ui/controls/CListCtrlWrapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace inputtest {

using namespace browsertest;

// A study of the local store with a patient name.
inline STUDY NamedRecord(const std::string& uid, const std::string& patientName)
{
    STUDY record;
    record.studyInstanceUID = uid;
    record.patientName = patientName;
    record.sourceKey = {zodcm::StudiesSourceKey::kLocalStudies, -1};
    return record;
}

// Counts the selection messages retrieved for one window while it lives. One at a time: the
// hook has no room for an object of its own.
class SelectionMessages {
public:
    explicit SelectionMessages(HWND page)
    {
        s_page = page;
        s_count = 0;
        m_hook = SetWindowsHookExW(WH_GETMESSAGE, &Hook, nullptr, GetCurrentThreadId());
    }
    ~SelectionMessages()
    {
        if (m_hook != nullptr)
            UnhookWindowsHookEx(m_hook);
        s_page = nullptr;
    }
    SelectionMessages(const SelectionMessages&) = delete;
    SelectionMessages& operator=(const SelectionMessages&) = delete;

    bool IsSet() const { return m_hook != nullptr; }
    int Count() const { return s_count; }
    void Reset() { s_count = 0; }

private:
    static LRESULT Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* message = reinterpret_cast<const MSG*>(lParam);
        if (code == HC_ACTION && wParam == PM_REMOVE && message->hwnd == s_page &&
            message->message == CStudiesListCtrl::kSelectionChangedMessage)
            ++s_count;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline HWND s_page = nullptr;
    static inline int s_count = 0;
    HHOOK m_hook = nullptr;
};

// A top-level row of the scene: its study's patient name, and whether it is expanded with an
// embedded list over that many spacer rows right below it.
struct RowPlan {
    std::string name;
    bool expanded = false;
    int spacers = 0;
};

class InputScene : public StudiesListScene {
protected:
    void SetUp() override
    {
        StudiesListScene::SetUp();
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
        list->SetupColumns(nullptr, nullptr, false);
        list->m_iconWidth = kIcon;
        list->m_iconHeight = kIcon;
        // Column 0 as wide as one icon and its margin, as for a source without locked studies.
        list->SetColumnWidth(0, kIcon + 3);
        m_source.key = zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kLocalStudies);
        list->m_sourceKey = m_source.key;
        m_messages = std::make_unique<SelectionMessages>(page.GetSafeHwnd());
        ASSERT_TRUE(m_messages->IsSet());
    }
    void TearDown() override
    {
        m_messages.reset();
        StudiesListScene::TearDown();
    }

    static constexpr int kIcon = 16;

    // Top-level rows of the named studies, in order; an expanded one is followed by its spacer
    // rows with its embedded list lying over them (UIDs "7.1", "7.2", ... in plan order).
    void ShowRows(const std::vector<RowPlan>& plan)
    {
        std::vector<STUDY> records;
        for (std::size_t index = 0; index < plan.size(); ++index)
            records.push_back(NamedRecord("7." + std::to_string(index + 1), plan[index].name));
        m_shown = MakeStudiesList(records);
        std::vector<SavedExpandedRow> saved;
        for (std::size_t index = 0; index < plan.size(); ++index) {
            if (!plan[index].expanded)
                continue;
            SavedExpandedRow& row = saved.emplace_back();
            row.row = StudiesListItem(FindStudy(m_shown, "7." + std::to_string(index + 1)), 0);
            row.row.state = StudiesListItem::kExpanded;
            row.row.childRows = plan[index].spacers;
            row.row.seriesList = MakeEmbeddedList(-1, 3);
        }
        ShowStudies(m_shown, m_source, false, saved);
        ASSERT_TRUE(RowsKeepTheirLayout(*list));
        for (std::size_t row = 0; row < list->m_rows.size(); ++row)
            if (CListCtrlPlus* lines = list->m_rows[row].GetSeriesList()) {
                lines->m_ownerRow = static_cast<int>(row);
                PlaceOverSpacers(static_cast<int>(row));
            }
        qvtest::PumpDialogInput();
    }

    // An embedded list of `lines` lines with the six 100-pixel series columns, made as the list
    // makes its own: a child of the studies list with the embedded lists' control id.
    std::unique_ptr<CListCtrlPlus> MakeEmbeddedList(int row, int lines) const
    {
        auto series = std::make_unique<CListCtrlPlus>();
        EXPECT_TRUE(series->CreateEx(
            0, L"SysListView32", L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, 0, 0, 200,
            60, ListWindow(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(CStudiesListCtrl::kSeriesListId))));
        for (int column = 0; column < CStudiesListCtrl::kSeriesColumnCount; ++column)
            series->InsertColumn(column, L"Series", LVCFMT_LEFT, 100);
        series->SetItemCount(lines);
        series->m_ownerRow = row;
        return series;
    }

    // Lays the row's embedded list (its wrapper, which stands in its place) over its spacer rows.
    void PlaceOverSpacers(int row) const
    {
        const StudiesListItem& owner = list->m_rows[static_cast<std::size_t>(row)];
        RECT first = RowRect(row + 1);
        const RECT last = RowRect(row + owner.childRows);
        ::SetWindowPos(owner.GetSeriesList()->GetWrapper().GetSafeHwnd(), nullptr, first.left + 40, first.top, 240,
                       last.bottom - first.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }

    CListCtrlPlus& Lines(int row) const { return *list->m_rows[static_cast<std::size_t>(row)].GetSeriesList(); }

    // The row's bounds in the list's client area.
    RECT RowRect(int row) const
    {
        RECT bounds{};
        bounds.left = LVIR_BOUNDS;
        ::SendMessageW(ListWindow(), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
        return bounds;
    }
    // A point of the row `x` pixels right of its left edge, on the screen.
    POINT RowPoint(int row, int x) const
    {
        const RECT bounds = RowRect(row);
        POINT point{bounds.left + x, (bounds.top + bounds.bottom) / 2};
        ::ClientToScreen(ListWindow(), &point);
        return point;
    }
    // A point in the middle of the row's cell of visible column `column`, on the screen.
    POINT CellPoint(int row, int column) const
    {
        RECT cell{};
        cell.top = column;
        cell.left = LVIR_BOUNDS;
        ::SendMessageW(ListWindow(), LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
        POINT point{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
        ::ClientToScreen(ListWindow(), &point);
        return point;
    }

    void Choose(int row) const
    {
        list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        qvtest::PumpDialogInput();
    }

    // A press of the left button and its release, each a moment after the last input.
    void Click(POINT screen)
    {
        m_time += kApart;
        qvtest::ClickOnScreen(screen, m_time);
    }
    void DoubleClick(POINT screen)
    {
        m_time += kApart;
        qvtest::ClickOnScreen(screen, m_time);
        qvtest::ClickOnScreen(screen, m_time + 20);
    }
    // A click with a key (VK_SHIFT, VK_CONTROL) held.
    void ClickHolding(UINT key, POINT screen)
    {
        m_time += kApart;
        qvtest::DeliverKey(platform::InputKind::KeyDown, key, L"", m_time);
        qvtest::ClickOnScreen(screen, m_time);
        qvtest::DeliverKey(platform::InputKind::KeyUp, key, L"", m_time);
    }
    void RightClick(POINT screen, UINT heldKey = 0)
    {
        m_time += kApart;
        if (heldKey != 0)
            qvtest::DeliverKey(platform::InputKind::KeyDown, heldKey, L"", m_time);
        platform::InputRecord record;
        record.point = screen;
        record.button = platform::MouseButton::Right;
        record.time = m_time;
        for (const platform::InputKind kind : {platform::InputKind::ButtonDown, platform::InputKind::ButtonUp}) {
            record.kind = kind;
            platform::DeliverInput(record);
            qvtest::PumpDialogInput();
        }
        if (heldKey != 0)
            qvtest::DeliverKey(platform::InputKind::KeyUp, heldKey, L"", m_time);
    }
    // A key pressed and let go on the focused window, typing `characters`.
    void Press(UINT key, const wchar_t* characters = L"")
    {
        m_time += kApart;
        qvtest::PressKey(key, characters, m_time);
    }
    // A key pressed with Ctrl held.
    void PressWithControl(UINT key)
    {
        m_time += kApart;
        qvtest::DeliverKey(platform::InputKind::KeyDown, VK_CONTROL, L"", m_time);
        qvtest::PressKey(key, L"", m_time);
        qvtest::DeliverKey(platform::InputKind::KeyUp, VK_CONTROL, L"", m_time);
    }
    void Wheel(POINT screen, int delta)
    {
        m_time += kApart;
        platform::InputRecord record;
        record.kind = platform::InputKind::Wheel;
        record.point = screen;
        record.wheelDelta = delta;
        record.time = m_time;
        platform::DeliverInput(record);
        qvtest::PumpDialogInput();
    }
    void FocusList() const
    {
        ::SetFocus(ListWindow());
        qvtest::PumpDialogInput();
    }

    static constexpr DWORD kApart = 5000;
    DWORD m_time = 1000;
    zodcm::StudiesSource m_source;
    ListPtr m_shown;
    std::unique_ptr<SelectionMessages> m_messages;
};

}
