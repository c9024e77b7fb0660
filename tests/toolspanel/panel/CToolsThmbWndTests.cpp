// The Thumbnails page hosting a palette window on a headless screen: the palette fills the page
// and follows its size, goes back where it came from or to a new parent, and outlives the page.
#include "toolspanel/panel/CToolsThmbWnd.h"

#include "platform/window/WindowClass.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace toolsthumbnailspagetest {

namespace {

class ThumbnailsPageTest : public qvtest::HeadlessDialogTest {
protected:
    void SetUp() override
    {
        qvtest::HeadlessDialogTest::SetUp();
        ASSERT_TRUE(m_panel.CreateEx(0, AfxRegisterWndClass(0), L"panel", WS_POPUP | WS_VISIBLE, 0, 0, 300, 500,
                                     nullptr, nullptr));
        ASSERT_TRUE(m_bar.CreateEx(0, AfxRegisterWndClass(0), L"bar", WS_POPUP | WS_VISIBLE, 400, 0, 200, 300, nullptr,
                                   nullptr));
        ASSERT_TRUE(m_palette.Create(AfxRegisterWndClass(0), L"palette", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 300),
                                     &m_bar, 7));
        m_page = std::make_unique<CToolsThmbWnd>();
        ASSERT_TRUE(m_page->Create(WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, CRect(0, 0, 150, 400), &m_panel, 1));
    }
    void TearDown() override
    {
        m_page->DestroyWindow();
        m_palette.DestroyWindow();
        m_bar.DestroyWindow();
        m_panel.DestroyWindow();
        qvtest::HeadlessDialogTest::TearDown();
    }
    CRect PaletteInPage() const
    {
        CRect rect;
        m_palette.GetWindowRect(&rect);
        m_page->ScreenToClient(&rect);
        return rect;
    }

    CWnd m_panel;
    CWnd m_bar;
    CWnd m_palette;
    std::unique_ptr<CToolsThmbWnd> m_page;
};

}

TEST_F(ThumbnailsPageTest, TheHostedPaletteFillsThePageAndFollowsItsSize)
{
    wchar_t text[16] = {};
    GetWindowTextW(m_page->GetSafeHwnd(), text, 16);
    EXPECT_EQ(std::wstring(text), L"THMB");
    m_page->HostPalette(&m_palette);
    EXPECT_EQ(m_page->GetPalette(), &m_palette);
    EXPECT_EQ(::GetParent(m_palette.GetSafeHwnd()), m_page->GetSafeHwnd());
    EXPECT_EQ(PaletteInPage(), CRect(0, 0, 150, 400));
    m_page->MoveWindow(0, 0, 180, 350);
    EXPECT_EQ(PaletteInPage(), CRect(0, 0, 180, 350));
    m_page->HostPalette(&m_palette);
    EXPECT_EQ(::GetParent(m_palette.GetSafeHwnd()), m_page->GetSafeHwnd()) << "hosting it again keeps it";
}

TEST_F(ThumbnailsPageTest, AReleasedPaletteGoesBackAndIsForgotten)
{
    const struct {
        const char* name;
        bool toPanel;
    } cases[] = {{"back where it came from", false}, {"to the parent given", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_page->HostPalette(&m_palette);
        EXPECT_EQ(m_page->ReleasePalette(c.toPanel ? &m_panel : nullptr), &m_palette);
        EXPECT_EQ(m_page->GetPalette(), nullptr);
        EXPECT_EQ(::GetParent(m_palette.GetSafeHwnd()), c.toPanel ? m_panel.GetSafeHwnd() : m_bar.GetSafeHwnd());
        EXPECT_EQ(m_page->ReleasePalette(&m_panel), nullptr) << "nothing is hosted any more";
        m_palette.SetParent(&m_bar);
    }
}

TEST_F(ThumbnailsPageTest, ThePaletteOutlivesThePage)
{
    m_page->HostPalette(&m_palette);
    m_page->DestroyWindow();
    ASSERT_NE(::IsWindow(m_palette.GetSafeHwnd()), FALSE) << "the palette is the main frame's";
    EXPECT_EQ(::GetParent(m_palette.GetSafeHwnd()), m_bar.GetSafeHwnd());
    EXPECT_EQ(m_page->GetPalette(), nullptr);
}

}
