// The page-hosting tab control: pages added with their titles over the page area, selection by
// program or by click telling the leaving page first and the new page after, and a page that
// refuses to be left keeping its tab.
#include "ui/controls/CMyTabelator.h"

#include "platform/controls/TabMessages.h"
#include "tests/ui/controls/SkinnedControlFixture.h"
#include "ui/controls/ITabPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tabelatortest {
namespace {

// A page: a child window of the dialog beside the tab control, recording what it is told.
class TestPage : public CWnd, public ITabPage {
public:
    TestPage(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}

    CWnd* GetPageWnd() override { return this; }
    void SetTabControl(CMyTabelator* tabs) override { m_tabs = tabs; }
    CMyTabelator* GetTabControl() const override { return m_tabs; }
    int OnPageActivated() override
    {
        m_log.push_back(m_name + " activated, shown " + std::to_string(IsWindowVisible()));
        return 0;
    }
    int OnPageDeactivating() override
    {
        m_log.push_back(m_name + " leaving");
        return leaveAnswer;
    }

    int leaveAnswer = 0;

private:
    std::vector<std::string>& m_log;
    std::string m_name;
    CMyTabelator* m_tabs = nullptr;
};

class Tabelator : public skintest::SkinnedControlTest {
protected:
    static constexpr RECT kPlace{10, 10, 370, 200};

    void SetUp() override
    {
        SkinnedControlTest::SetUp();
        m_tabs = std::make_unique<CMyTabelator>();
        ASSERT_TRUE(m_tabs->Create(WS_CHILD | WS_VISIBLE, kPlace, m_parent.get(), 60));
    }
    void TearDown() override
    {
        m_tabs.reset();
        m_pages.clear();
        SkinnedControlTest::TearDown();
    }

    // A hidden page titled `title` made on the shared parent at its top left.
    TestPage& Page(const std::string& title)
    {
        auto page = std::make_unique<TestPage>(m_log, title);
        const std::wstring text(title.begin(), title.end());
        EXPECT_TRUE(page->CreateEx(0, AfxRegisterWndClass(0), text.c_str(), WS_CHILD, 0, 0, 50, 50,
                                   m_parent->GetSafeHwnd(), nullptr));
        m_pages.push_back(std::move(page));
        return *m_pages.back();
    }

    std::wstring TabText(int tab) const
    {
        wchar_t text[64] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 64;
        EXPECT_TRUE(m_tabs->GetItem(tab, &item));
        return text;
    }

    // The page area in the parent's coordinates, worked from the tab row: the frame of 2 pixels
    // inside the control and below the row.
    skintest::Sides PageArea() const
    {
        CRect tab;
        EXPECT_TRUE(m_tabs->GetItemRect(0, &tab));
        return skintest::Sides{kPlace.left + 2, kPlace.top + tab.bottom + 2, kPlace.right - 2, kPlace.bottom - 2};
    }

    // A press and release of the left button on the middle of a tab.
    void Click(int tab) const
    {
        CRect rect;
        ASSERT_TRUE(m_tabs->GetItemRect(tab, &rect));
        POINT point = rect.CenterPoint();
        ClientToScreen(m_tabs->GetSafeHwnd(), &point);
        uitest::DeliverMouse(platform::InputKind::ButtonDown, point);
        uitest::DeliverMouse(platform::InputKind::ButtonUp, point);
        qvtest::DrainQueue();
    }

    skintest::Sides PlaceOf(CWnd& page) const
    {
        CRect rect;
        page.GetWindowRect(&rect);
        m_parent->ScreenToClient(&rect);
        return skintest::SidesOf(rect);
    }

    std::vector<std::string> m_log;
    std::vector<std::unique_ptr<TestPage>> m_pages;
    std::unique_ptr<CMyTabelator> m_tabs;
};

}

TEST_F(Tabelator, AddedPagesGetATabWithTheirTitleAndStandOverThePageArea)
{
    TestPage& first = Page("First");
    TestPage& second = Page("Second");
    TestPage& inserted = Page("Inserted");
    EXPECT_TRUE(m_tabs->AddPage(&first));
    EXPECT_TRUE(m_tabs->AddPage(&second, -1, 7)); // beyond the count: appended
    EXPECT_TRUE(m_tabs->AddPage(&inserted, -1, 1));
    EXPECT_FALSE(m_tabs->AddPage(nullptr));

    ASSERT_EQ(m_tabs->GetItemCount(), 3);
    EXPECT_EQ(TabText(0), L"First");
    EXPECT_EQ(TabText(1), L"Inserted");
    EXPECT_EQ(TabText(2), L"Second");
    EXPECT_EQ(m_tabs->GetPage(0), &first);
    EXPECT_EQ(m_tabs->GetPage(1), &inserted);
    EXPECT_EQ(m_tabs->GetPage(2), &second);
    EXPECT_EQ(m_tabs->GetPage(3), nullptr);
    for (TestPage* page : {&first, &second, &inserted}) {
        EXPECT_EQ(page->GetTabControl(), m_tabs.get());
        EXPECT_EQ(PlaceOf(*page), PageArea());
    }

    // An image index given puts the image on the tab; none leaves it without.
    TestPage& imaged = Page("Imaged");
    EXPECT_TRUE(m_tabs->AddPage(&imaged, 4));
    TCITEMW item{};
    item.mask = TCIF_IMAGE;
    ASSERT_TRUE(m_tabs->GetItem(3, &item));
    EXPECT_EQ(item.iImage, 4);
    ASSERT_TRUE(m_tabs->GetItem(0, &item));
    EXPECT_EQ(item.iImage, -1);
}

TEST_F(Tabelator, SelectingTellsTheLeavingPageFirstAndShowsTheNewOne)
{
    TestPage& first = Page("First");
    TestPage& second = Page("Second");
    ASSERT_TRUE(m_tabs->AddPage(&first));
    ASSERT_TRUE(m_tabs->AddPage(&second));
    EXPECT_EQ(m_tabs->SelectPage(0), -1);
    EXPECT_TRUE(first.IsWindowVisible());
    m_log.clear();

    EXPECT_EQ(m_tabs->SelectPage(1), 0);
    EXPECT_EQ(m_tabs->GetCurSel(), 1);
    EXPECT_FALSE(first.IsWindowVisible());
    EXPECT_TRUE(second.IsWindowVisible());
    // The new page learns of its activation before it is shown.
    EXPECT_EQ(m_log, (std::vector<std::string>{"First leaving", "Second activated, shown 0"}));

    // A click selects the same way.
    m_log.clear();
    Click(0);
    EXPECT_EQ(m_tabs->GetCurSel(), 0);
    EXPECT_TRUE(first.IsWindowVisible());
    EXPECT_FALSE(second.IsWindowVisible());
    EXPECT_EQ(m_log, (std::vector<std::string>{"Second leaving", "First activated, shown 0"}));
}

TEST_F(Tabelator, APageThatRefusesToBeLeftKeepsItsTab)
{
    TestPage& first = Page("First");
    TestPage& second = Page("Second");
    ASSERT_TRUE(m_tabs->AddPage(&first));
    ASSERT_TRUE(m_tabs->AddPage(&second));
    m_tabs->SelectPage(0);
    first.leaveAnswer = 1;
    m_log.clear();

    EXPECT_EQ(m_tabs->SelectPage(1), -1);
    EXPECT_EQ(m_tabs->GetCurSel(), 0);
    EXPECT_TRUE(first.IsWindowVisible());
    EXPECT_FALSE(second.IsWindowVisible());

    Click(1);
    EXPECT_EQ(m_tabs->GetCurSel(), 0);
    EXPECT_TRUE(first.IsWindowVisible());
    EXPECT_FALSE(second.IsWindowVisible());
    EXPECT_EQ(m_log, (std::vector<std::string>{"First leaving", "First leaving"})) << "nobody else was told";
}

}
