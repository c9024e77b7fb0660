#pragma once
// The scene of the search page's tests: the page made from its own template inside a test
// explorer (a flat dialog that places its one page over its client area and asks the page before
// it closes with OK or Cancel, as the explorer does) on a headless screen of 1600 x 900, with the
// English pack's resources and the registry under the program's own home. Studies lists of the
// sources are cleared before and after, so that each test's page finds the local store's list
// empty and searches as soon as it shows.
#include "browser/explorer/CStudiesSearchDlg.h"
#include "platform/controls/HeaderMessages.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "studies/StudiesSourceRegistry.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/MessageQueue.h"
#include "tests/browser/DoeStudiesStore.h"
#include "tests/browser/SelectOnly.h"
#include "tests/browser/TestListOwner.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "ui/dialogs/CFlatDialog.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <memory>
#include <string>
#include <vector>

namespace searchtest {

using browsertest::kBrowserTestHome;

// The page's parent: places the page over its client area and closes only when the page lets
// it, as the studies explorer does.
class TestExplorer : public CFlatDialog {
public:
    TestExplorer() : CFlatDialog(0u) {}
    BOOL OnInitDialog() override
    {
        CFlatDialog::OnInitDialog();
        page = std::make_unique<CStudiesSearchDlg>(this, nullptr);
        created = page->Create(CStudiesSearchDlg::kTemplateId, this) != FALSE;
        if (created) {
            RECT client{};
            ::GetClientRect(m_hWnd, &client);
            ::SetWindowPos(page->GetSafeHwnd(), nullptr, 0, 0, client.right, client.bottom,
                           SWP_NOZORDER | SWP_SHOWWINDOW);
            ::SetWindowTextW(m_hWnd, L"Select Study");
        }
        return TRUE;
    }
    void OnOK() override
    {
        ++okAsked;
        if (page->CanClose(true))
            EndDialog(IDOK);
    }
    void OnCancel() override
    {
        ++cancelAsked;
        if (page->CanClose(false))
            EndDialog(IDCANCEL);
    }
    // The code the dialog ended with; -1 while it runs.
    int Result() const { return m_nModalResult; }

    std::unique_ptr<CStudiesSearchDlg> page; // Its window goes with this dialog's.
    bool created = false;
    int okAsked = 0;
    int cancelAsked = 0;
};

class SearchScene : public qvtest::HeadlessDialogTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kBrowserTestHome);
        m_host = platform::UseHeadlessDisplay({{{0, 0, 1600, 900}, {0, 0, 1600, 900}, true}});
        platform::ResetInputState();
        ASSERT_TRUE(m_host);
        StudiesSourceRegistry::ClearStudiesLists();
    }
    void TearDown() override
    {
        if (m_explorer && m_explorer->GetSafeHwnd() != nullptr)
            m_explorer->DestroyWindow();
        qvtest::DrainQueue();
        m_explorer.reset();
        StudiesSourceRegistry::ClearStudiesLists();
        HeadlessDialogTest::TearDown();
    }

    // The explorer, modeless, with its page; the page's first search has not run yet (it is
    // posted) unless `pump`.
    void OpenExplorer(bool pump = true)
    {
        using Builder = qvtest::DialogTemplateBuilder;
        Builder builder(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 20, 20, 600, 320, L"Explorer", 8,
                        L"MS Shell Dlg");
        m_template = builder.Build();
        m_explorer = std::make_unique<TestExplorer>();
        ASSERT_TRUE(m_explorer->CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(m_template.data())));
        ASSERT_TRUE(m_explorer->created) << "the page's template";
        SetActiveWindow(m_explorer->GetSafeHwnd());
        if (pump)
            qvtest::PumpDialogInput();
    }

    CStudiesSearchDlg& Page() { return *m_explorer->page; }
    CStudiesListCtrl& List() { return Page().GetList(); }
    HWND ListWindow() { return List().GetSafeHwnd(); }
    int ItemCount() { return static_cast<int>(::SendMessageW(ListWindow(), LVM_GETITEMCOUNT, 0, 0)); }
    std::vector<int> SelectedRows()
    {
        std::vector<int> rows;
        for (int row = -1;;) {
            row = static_cast<int>(::SendMessageW(ListWindow(), LVM_GETNEXTITEM, static_cast<WPARAM>(row),
                                                  static_cast<LPARAM>(LVNI_SELECTED)));
            if (row < 0)
                return rows;
            rows.push_back(row);
        }
    }
    void SelectOnly(int row)
    {
        browsertest::SelectOnly(ListWindow(), row);
        qvtest::PumpDialogInput();
    }
    bool OpenButtonEnabled() { return ::IsWindowEnabled(Page().GetOpenButton().GetSafeHwnd()) != FALSE; }
    HWND Header() { return reinterpret_cast<HWND>(::SendMessageW(ListWindow(), LVM_GETHEADER, 0, 0)); }
    // The header item of a column kind, in screen coordinates.
    RECT HeaderItemOnScreen(int kind)
    {
        RECT item{};
        ::SendMessageW(Header(), HDM_GETITEMRECT, static_cast<WPARAM>(List().ColumnToVisible(kind)),
                       reinterpret_cast<LPARAM>(&item));
        POINT corner{item.left, item.top};
        ::ClientToScreen(Header(), &corner);
        return RECT{corner.x, corner.y, corner.x + item.right - item.left, corner.y + item.bottom - item.top};
    }
    void Type(const wchar_t* text)
    {
        for (const wchar_t* c = text; *c != 0; ++c) {
            const wchar_t one[2] = {*c, 0};
            m_time += 40;
            qvtest::PressKey(static_cast<UINT>(std::towupper(*c)), one, m_time);
        }
    }
    void Click(POINT screen)
    {
        m_time += 5000;
        qvtest::ClickOnScreen(screen, m_time);
    }
    // The study UIDs of the rows, in row order.
    std::vector<std::string> RowUids()
    {
        std::vector<std::string> uids;
        uids.reserve(List().m_rows.size());
        for (const StudiesListItem& row : List().m_rows)
            uids.push_back(row.study ? row.GetStudyUID() : std::string());
        return uids;
    }

    std::vector<std::uint32_t> m_template;
    std::unique_ptr<TestExplorer> m_explorer;
    DWORD m_time = 1000;
};

// The scene over the six Doe studies filed into the application's local store; the page's first
// search lists them.
class DoeSearchScene : public SearchScene {
protected:
    void SetUp() override
    {
        SearchScene::SetUp();
        ASSERT_NO_FATAL_FAILURE(m_doe.Open(m_services));
        StudiesSourceRegistry::ClearStudiesLists();
    }

    browsertest::TestListServices m_services;
    browsertest::DoeStudiesStore m_doe;
};
}
