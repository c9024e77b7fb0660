// A tab page's background: white on its own, the pane colour of the tab control hosting it, and
// back in line with the pane at the next colour request of a child after the pane changed.
#include "ui/dialogs/CSetupPage.h"

#include "platform/mfc/core/CGlobalData.h"
#include "platform/resources/DialogStyles.h"
#include "platform/resources/ResourcePack.h"
#include "platform/resources/ResourceModule.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/platform/resources/ResourcePackSamples.h"
#include "tests/ui/controls/SkinnedControlFixture.h"
#include "ui/controls/CMyTabelator.h"
#include "ui/controls/SurfaceAccent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace setuppagetest {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
// Pane colours no look uses, so that a probe tells where the page's colour came from.
constexpr COLORREF kFirstPane = RGB(200, 180, 160);
constexpr COLORREF kSecondPane = RGB(90, 140, 60);
constexpr int kLabelId = 30;

// A page of 160 x 80 dialog units with a label in its top left corner.
std::vector<std::uint32_t> PageTemplate()
{
    qvtest::DialogTemplateBuilder builder(DS_CONTROL | WS_CHILD | WS_VISIBLE, 0, 0, 160, 80, L"Page", 8,
                                          L"MS Shell Dlg");
    builder.Add({qvtest::DialogTemplateBuilder::ClassAtom(0x0082), L"Label", kLabelId, 0, 4, 4, 60, 10});
    return builder.Build();
}

// A page and, when asked, the tab control that hosts it, on the shared parent. The resource
// module in use holds no tab styles, so the pane has the button face's colour, which the test
// changes as a change of look would change the pane.
class SetupPage : public skintest::SkinnedControlTest {
protected:
    void SetUp() override
    {
        SkinnedControlTest::SetUp();
        std::string error;
        const auto pack = platform::EncodeResourcePack(
            {{platform::ResourceKey::Number(6), platform::ResourceKey::Number(1), qvtest::Utf32Text(L"none")}}, {},
            error);
        ASSERT_TRUE(pack.has_value()) << error;
        m_packFile = std::make_unique<qvtest::TemporaryFile>("setup-page.pack", *pack);
        m_pack = LoadLibraryW(m_packFile->Path().wstring().c_str());
        ASSERT_NE(m_pack, nullptr);
        m_previousModule = AfxGetResourceHandle();
        AfxSetResourceHandle(m_pack);
        m_buttonFace = GetGlobalData().clrBtnFace;
        GetGlobalData().clrBtnFace = kFirstPane;
    }
    void TearDown() override
    {
        if (m_page && m_page->GetSafeHwnd() != nullptr)
            m_page->DestroyWindow();
        m_page.reset();
        m_tabs.reset();
        GetGlobalData().clrBtnFace = m_buttonFace;
        AfxSetResourceHandle(m_previousModule);
        FreeLibrary(m_pack);
        SkinnedControlTest::TearDown();
    }

    CMyTabelator& Tabs()
    {
        m_tabs = std::make_unique<CMyTabelator>();
        // Pages lie over the pane as siblings of the tab control, which leaves them alone.
        EXPECT_TRUE(
            m_tabs->Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, RECT{10, 10, 390, 290}, m_parent.get(), 60));
        return *m_tabs;
    }

    CSetupPage& Page(CMyTabelator* host)
    {
        m_page = std::make_unique<CSetupPage>(0, m_parent.get());
        m_page->SetTabControl(host);
        const std::vector<std::uint32_t> bytes = PageTemplate();
        EXPECT_TRUE(m_page->CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()), m_parent.get()));
        ::SetWindowPos(m_page->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return *m_page;
    }

    COLORREF Background() const { return SolidBrushColor(m_page->GetBackgroundBrush(), CLR_INVALID); }
    HWND Label() const { return ::GetDlgItem(m_page->GetSafeHwnd(), kLabelId); }
    // A point of the page that no child covers.
    COLORREF PagePixel() const
    {
        RECT client{};
        ::GetClientRect(m_page->GetSafeHwnd(), &client);
        return Pixel(m_page->GetSafeHwnd(), POINT{client.right - 5, client.bottom - 5});
    }
    // A child asks for its colours as it paints.
    void RepaintLabel() const
    {
        ::InvalidateRect(Label(), nullptr, TRUE);
        ::UpdateWindow(Label());
    }

    std::unique_ptr<qvtest::TemporaryFile> m_packFile;
    HMODULE m_pack = nullptr;
    HINSTANCE m_previousModule = nullptr;
    COLORREF m_buttonFace = 0;
    std::unique_ptr<CMyTabelator> m_tabs;
    std::unique_ptr<CSetupPage> m_page;
};

}

TEST_F(SetupPage, APageWithoutTabControlIsWhite)
{
    CSetupPage& page = Page(nullptr);
    ASSERT_NE(page.GetSafeHwnd(), nullptr);
    EXPECT_EQ(Background(), kWhite);
    Paint();
    EXPECT_EQ(PagePixel(), kWhite);
    // Its children stand on the same white, and asking for their colours changes nothing.
    RepaintLabel();
    EXPECT_EQ(Pixel(Label(), POINT{58 * 3 / 2, 1}), kWhite);
    EXPECT_EQ(Background(), kWhite);
}

TEST_F(SetupPage, AHostedPageStartsInThePaneColour)
{
    CMyTabelator& tabs = Tabs();
    ASSERT_EQ(tabs.GetPaneColor(), kFirstPane);
    CSetupPage& page = Page(&tabs);
    ASSERT_NE(page.GetSafeHwnd(), nullptr);
    EXPECT_EQ(Background(), kFirstPane);
    Paint();
    EXPECT_EQ(PagePixel(), kFirstPane);
}

TEST_F(SetupPage, TheNextColourRequestOfAChildBringsThePageInLineWithThePane)
{
    CMyTabelator& tabs = Tabs();
    CSetupPage& page = Page(nullptr);
    ASSERT_TRUE(tabs.AddPage(&page));
    EXPECT_EQ(page.GetTabControl(), &tabs);
    EXPECT_EQ(page.GetPageWnd(), &page);
    EXPECT_EQ(Background(), kWhite) << "made before it was added";
    // The move over the pane is painted before the page changes colour.
    Paint();

    RepaintLabel();
    EXPECT_EQ(Background(), kFirstPane);
    Paint();
    EXPECT_EQ(PagePixel(), kFirstPane);
    Save("setup-page.png");

    // The look changes the pane; the page follows only when a child next asks.
    GetGlobalData().clrBtnFace = kSecondPane;
    ASSERT_EQ(tabs.GetPaneColor(), kSecondPane);
    EXPECT_EQ(Background(), kFirstPane);
    RepaintLabel();
    EXPECT_EQ(Background(), kSecondPane);
    Paint();
    EXPECT_EQ(PagePixel(), kSecondPane);
}

}
