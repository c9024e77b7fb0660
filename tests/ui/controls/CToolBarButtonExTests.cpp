#include "ui/controls/CToolBarButtonEx.h"

#include "platform/base/Types.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageFunctions.h"
#include "tests/MessageQueue.h"
#include "tests/TestProgramPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

extern const CRuntimeClass* const g_linkedToolBarButtonEx;

namespace {

// A bar on a parent window with the English pack as the resource module, so that command ids
// have strings the bar's own rule would show: IDOK's is "OK".
class ToolBarButtonTip : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pack = LoadLibraryExW(qvtest::BesideThisProgram(QV_ENGLISH_PACK).wstring().c_str(), nullptr,
                                LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(m_pack, nullptr);
        m_previous = AfxGetResourceHandle();
        AfxSetResourceHandle(m_pack);
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, L"parent", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr));
        ASSERT_TRUE(m_bar.CreateEx(&m_parent, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS,
                                   CRect(1, 1, 1, 1), 500));
    }
    void TearDown() override
    {
        if (m_bar.GetSafeHwnd() != nullptr)
            m_bar.DestroyWindow();
        if (m_parent.GetSafeHwnd() != nullptr)
            m_parent.DestroyWindow();
        qvtest::DrainQueue();
        AfxSetResourceHandle(m_previous);
        FreeLibrary(m_pack);
    }
    // The tip the bar shows for its button `index`.
    std::wstring TipOf(int index)
    {
        std::wstring text;
        std::wstring description;
        m_bar.GetButtonToolTipText(index, text, description);
        return text;
    }

    HMODULE m_pack = nullptr;
    HINSTANCE m_previous = nullptr;
    CWnd m_parent;
    CMFCToolBar m_bar;
};

TEST_F(ToolBarButtonTip, TheButtonsOwnTipReplacesTheCommandsString)
{
    struct Case {
        const char* name;
        std::unique_ptr<CToolBarButtonEx> button;
        std::wstring tip;
    };
    Case cases[] = {
        {"string id", std::make_unique<CToolBarButtonEx>(IDOK, -1, L"Tool", static_cast<UINT>(IDCANCEL)), L"Cancel"},
        {"string id as a name", std::make_unique<CToolBarButtonEx>(IDOK, -1, L"Tool", MAKEINTRESOURCEW(IDCANCEL)),
         L"Cancel"},
        {"text", std::make_unique<CToolBarButtonEx>(IDOK, -1, L"Tool", L"Run the viewer"), L"Run the viewer"},
        {"null text", std::make_unique<CToolBarButtonEx>(IDOK, -1, L"Tool", static_cast<LPCWSTR>(nullptr)), L""},
    };
    // The plain button shows what the bar's rule gives without the own tip.
    ASSERT_GE(m_bar.InsertButton(CMFCToolBarButton(IDOK, -1, L"Tool"), -1), 0);
    EXPECT_EQ(TipOf(0), L"OK");
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int index = m_bar.InsertButton(*c.button, -1);
        ASSERT_GE(index, 0);
        // The bar keeps a copy made by class name.
        EXPECT_NE(dynamic_cast<CToolBarButtonEx*>(m_bar.GetButton(index)), nullptr);
        EXPECT_EQ(TipOf(index), c.tip);
    }
}

TEST_F(ToolBarButtonTip, CopyingKeepsTheTipUnlessTheSourceHasOne)
{
    CToolBarButtonEx target(IDOK, -1, L"Tool", L"own tip");
    const CMFCToolBarButton plain(IDCANCEL, 3, L"Plain");
    target.CopyFrom(plain);
    EXPECT_EQ(target.GetToolTipText(), L"own tip");
    EXPECT_EQ(target.m_nID, static_cast<UINT>(IDCANCEL));
    EXPECT_EQ(target.m_strText, L"Plain");

    const CToolBarButtonEx other(IDOK, -1, L"Other", L"other tip");
    target.CopyFrom(other);
    EXPECT_EQ(target.GetToolTipText(), L"other tip");
}

// A toolbar restored from its saved state makes its buttons by class name alone, so the class
// must reach the program through the linked unit even where no code names it.
TEST(ToolBarButtonEx, IsMadeByNameThroughTheLinkedUnit)
{
    EXPECT_EQ(g_linkedToolBarButtonEx, &CToolBarButtonEx::kRuntimeClass);
    EXPECT_EQ(CRuntimeClass::FromName("CToolBarButtonEx"), &CToolBarButtonEx::kRuntimeClass);
    const auto made = CreateObjectAs<CMFCToolBarButton>(CRuntimeClass::FromName("CToolBarButtonEx"));
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<CToolBarButtonEx*>(made.get()), nullptr);
}
}
