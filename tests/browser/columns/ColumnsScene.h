#pragma once
// The scene of the column tests: a studies list taken over from a report list of a template
// dialog (a flat dialog, or a plain one to see widths without dialog units), its owner, and a
// studies source of its own registered for the test, whose sort key nobody stored yet. The list
// sets its columns up from its own column table, or from that table changed by the test where it
// needs hiding masks or more kinds.
#include "app/core/LanguagePacks.h"
#include "browser/list/CStudiesListCtrl.h"
#include "browser/list/StudiesListOwner.h"
#include "dicom/StudiesSource.h"
#include "platform/controls/HeaderMessages.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/mfc/dialogs/CDialog.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "studies/CDICOMServices.h"
#include "studies/StudiesSourceRegistry.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/ui/controls/ControlInput.h"
#include "tests/ui/controls/TemplateDialog.h"
#include "ui/controls/CListCtrlWrapper.h"
#include "ui/dialogs/CFlatDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace columnstest {

inline constexpr WORD kListId = 100;
inline constexpr int kKinds = 13;
// The settings name of the test's source.
inline const std::string kListName = "ColumnsTestSource";

class TestOwner final : public StudiesListOwner {
public:
    zodcm::StudiesSourceKey GetSourceKey() const override { return key; }
    CDICOMServices& GetServices() override
    {
        if (!m_services)
            m_services = std::make_unique<CDICOMServices>(nullptr, nullptr);
        return *m_services;
    }
    void OpenSelected() override {}

    zodcm::StudiesSourceKey key;

private:
    std::unique_ptr<CDICOMServices> m_services;
};

// The list with its column steps over a table the test gives.
class ColumnsList final : public CStudiesListCtrl {
public:
    explicit ColumnsList(StudiesListOwner* owner) : CStudiesListCtrl(owner) {}
    using CStudiesListCtrl::SetColumnLayoutFrom;
    using CStudiesListCtrl::SetupColumnsFrom;
};

// Both hosts take the list over as a dialog class does, in their initialisation: before a
// skinned dialog would give the report list a skinned list object of its own.
template <typename Base>
class Host final : public Base {
public:
    explicit Host(CWnd& list) : m_list(list) {}
    BOOL OnInitDialog() override
    {
        taken = m_list.SubclassDlgItem(kListId, this) != FALSE;
        return Base::OnInitDialog();
    }
    void OnOK() override {}
    void OnCancel() override {}
    bool taken = false;

private:
    CWnd& m_list;
};

class FlatDialogBase : public CFlatDialog {
public:
    FlatDialogBase() : CFlatDialog(0u) {}
};

inline std::vector<int> ZeroTo(int count)
{
    std::vector<int> values;
    values.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int value = 0; value < count; ++value)
        values.push_back(value);
    return values;
}

inline void ForgetSortKey()
{
    Profile::DeleteValue(L"DICOM\\ColumnsTestSource", L"SortColumn");
    Settings::ResetCache();
}

class ColumnsTest : public qvtest::HeadlessDialogTest {
protected:
    void SetUp() override
    {
        HeadlessDialogTest::SetUp();
        zodcm::StudiesSource source;
        source.key = zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kExternalStudies);
        source.identifier = kListName;
        source.secondFurtherFlag = true; // transient: removed again at the end
        StudiesSourceRegistry::AddSource(source);
        m_owner.key = source.key;
        ForgetSortKey();
    }
    void TearDown() override
    {
        if (m_host != nullptr)
            uitest::CloseTemplateDialog(*m_host);
        m_list.reset();
        m_hostObject.reset();
        StudiesSourceRegistry::RemoveTransientSources();
        ForgetSortKey();
        HeadlessDialogTest::TearDown();
    }

    // A report list of 300 x 150 dialog units in a dialog of the given kind, taken over by a
    // studies list of `owner` that shows the test's source; header items can be dragged.
    void Open(bool flat = true, StudiesListOwner* owner = nullptr)
    {
        using Builder = qvtest::DialogTemplateBuilder;
        Builder builder(WS_POPUP | WS_VISIBLE, 0, 0, 320, 180, L"Studies", 8, L"MS Shell Dlg");
        builder.Add({L"SysListView32", L"", kListId,
                     LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 4, 4, 300, 150});
        m_list = std::make_unique<ColumnsList>(owner != nullptr ? owner : &m_owner);
        if (flat)
            m_hostObject = std::make_unique<Host<FlatDialogBase>>(*m_list);
        else
            m_hostObject = std::make_unique<Host<CDialog>>(*m_list);
        m_host = m_hostObject.get();
        const std::vector<std::uint32_t> bytes = builder.Build();
        ASSERT_TRUE(m_host->CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data())));
        ASSERT_NE(m_list->GetSafeHwnd(), nullptr);
        ::SetActiveWindow(m_host->GetSafeHwnd());
        qvtest::PumpDialogInput();
        m_list->m_sourceKey = m_owner.key;
        m_list->SetExtendedStyle(m_list->GetExtendedStyle() | LVS_EX_HEADERDRAGDROP);
        qvtest::PumpDialogInput();
    }
    // Open, then the default layout of the column table.
    void OpenWithDefaultColumns(bool flat = true)
    {
        ASSERT_NO_FATAL_FAILURE(Open(flat));
        m_list->SetupColumns(nullptr, nullptr, false);
        qvtest::PumpDialogInput();
    }

    // Open, then every kind shown in kind order 30 pixels wide, so that the whole header is on
    // the screen.
    void OpenWithNarrowColumns()
    {
        ASSERT_NO_FATAL_FAILURE(Open());
        std::vector<std::int32_t> positions;
        positions.reserve(kKinds);
        for (int kind = 0; kind < kKinds; ++kind)
            positions.push_back(kind);
        const std::vector<std::int32_t> widths(kKinds, kNarrowWidth);
        m_list->SetupColumns(positions.data(), widths.data(), false);
        qvtest::PumpDialogInput();
    }
    static constexpr int kNarrowWidth = 30;

    ColumnsList& List() { return *m_list; }
    HWND Header() const { return m_list->GetHeaderCtrl()->GetSafeHwnd(); }
    int HeaderCount() const { return static_cast<int>(::SendMessageW(Header(), HDM_GETITEMCOUNT, 0, 0)); }

    // The header's display order (header item by slot).
    std::vector<int> HeaderOrder() const
    {
        std::vector<int> order(static_cast<std::size_t>(HeaderCount()));
        if (!order.empty())
            ::SendMessageW(Header(), HDM_GETORDERARRAY, order.size(), reinterpret_cast<LPARAM>(order.data()));
        return order;
    }
    // The column kinds shown, left to right on the screen.
    std::vector<int> KindsOnScreen() const
    {
        std::vector<int> kinds;
        for (const int item : HeaderOrder())
            kinds.push_back(m_list->VisibleToColumn(item));
        return kinds;
    }
    // The kinds of the header items, by item index.
    std::vector<int> KindsByItem() const
    {
        return std::vector<int>(m_list->m_visibleToColumn.begin(), m_list->m_visibleToColumn.begin() + HeaderCount());
    }
    std::vector<int> Positions() const
    {
        std::vector<int> positions;
        for (const auto& column : m_list->m_columns)
            positions.push_back(column.position);
        return positions;
    }
    std::wstring ItemText(int item) const
    {
        wchar_t text[128] = {};
        HDITEMW record{};
        record.mask = HDI_TEXT;
        record.pszText = text;
        record.cchTextMax = 128;
        ::SendMessageW(Header(), HDM_GETITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&record));
        return text;
    }
    int ItemFormat(int item) const
    {
        HDITEMW record{};
        record.mask = HDI_FORMAT;
        ::SendMessageW(Header(), HDM_GETITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&record));
        return record.fmt;
    }
    int ItemWidth(int item) const
    {
        HDITEMW record{};
        record.mask = HDI_WIDTH;
        ::SendMessageW(Header(), HDM_GETITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&record));
        return record.cxy;
    }
    RECT ItemRect(int item) const
    {
        RECT rect{};
        ::SendMessageW(Header(), HDM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    // A header point on the screen.
    POINT OnScreen(POINT headerPoint) const { return uitest::ClientOnScreen(Header(), headerPoint); }
    POINT ItemCentre(int item) const
    {
        const RECT rect = ItemRect(item);
        return OnScreen(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    }
    void ClickItem(int item) const { qvtest::ClickOnScreen(ItemCentre(item)); }
    // The left button pressed at `from`, moved in steps to `to` and let go there.
    static void Drag(POINT from, POINT to)
    {
        uitest::DeliverMouse(platform::InputKind::ButtonDown, from);
        qvtest::PumpDialogInput();
        for (int step = 1; step <= 4; ++step) {
            const POINT at{from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4};
            platform::InputRecord move;
            move.kind = platform::InputKind::MouseMove;
            move.point = at;
            move.button = platform::MouseButton::Left;
            move.time = 100;
            platform::DeliverInput(move);
            qvtest::PumpDialogInput();
        }
        uitest::DeliverMouse(platform::InputKind::ButtonUp, to);
        qvtest::PumpDialogInput();
    }
    // The divider right of the item, on the screen.
    POINT DividerOf(int item) const
    {
        const RECT rect = ItemRect(item);
        return OnScreen(POINT{rect.right - 1, (rect.top + rect.bottom) / 2});
    }

    // A double click on the divider right of the header item, as the header's messages.
    void DoubleClickDivider(int item) const
    {
        const RECT rect = ItemRect(item);
        const LPARAM at = static_cast<LPARAM>(MAKELONG(rect.right - 1, (rect.top + rect.bottom) / 2));
        ::SendMessageW(Header(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(Header(), WM_LBUTTONUP, 0, at);
        ::SendMessageW(Header(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        ::SendMessageW(Header(), WM_LBUTTONUP, 0, at);
        qvtest::PumpDialogInput();
    }

    // The layout record of the given integers, little-endian.
    static std::vector<std::uint8_t> Bytes(const std::vector<std::int32_t>& integers)
    {
        std::vector<std::uint8_t> bytes;
        for (const std::int32_t value : integers)
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> shift));
        return bytes;
    }

    TestOwner m_owner;
    std::unique_ptr<CDialog> m_hostObject;
    CDialog* m_host = nullptr;
    std::unique_ptr<ColumnsList> m_list;
};

}
