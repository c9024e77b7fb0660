// The tools panel's tab strip on a headless screen: pages in tab order with and without tabs,
// the selection moving when a selected tab goes, the tab order set from a partial list, the strip
// and its pages placed beside each other at either edge, the tabs drawn and clicked, and the
// strip's accessible name.
#include "toolspanel/panel/CToolsTabCtrl.h"

#include "platform/access/AccessibleFunctions.h"
#include "platform/access/Bstr.h"
#include "platform/access/Variant.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/mfc/controls/CImageList.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowClass.h"
#include "tests/WindowScreenshot.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/ui/controls/ControlPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace toolstabstriptest {

namespace {

constexpr int kPageCount = 4;

class TabStripTest : public qvtest::HeadlessDialogTest {
protected:
    void SetUp() override
    {
        qvtest::HeadlessDialogTest::SetUp();
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), L"panel", WS_POPUP | WS_VISIBLE, 10, 10, 400, 420,
                                     nullptr, nullptr));
        for (int index = 0; index < kPageCount; ++index) {
            m_pages.push_back(std::make_unique<CWnd>());
            ASSERT_TRUE(m_pages.back()->Create(AfxRegisterWndClass(0), L"page", WS_CHILD | WS_VISIBLE,
                                               CRect(0, 0, 150 + 10 * index, 100), &m_owner, 100 + index));
        }
        NewStrip();
    }
    // A new strip over the pages, all shown again, as none was added yet.
    void NewStrip(int height = 400)
    {
        if (m_strip != nullptr)
            m_strip->DestroyWindow();
        for (const auto& page : m_pages)
            page->ShowWindow(SW_SHOW);
        m_strip = std::make_unique<CToolsTabCtrl>(&m_owner);
        ASSERT_TRUE(m_strip->Create(WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 25, height), 1));
    }
    void TearDown() override
    {
        m_strip->DestroyWindow();
        for (const auto& page : m_pages)
            page->DestroyWindow();
        m_owner.DestroyWindow();
        qvtest::HeadlessDialogTest::TearDown();
    }
    void AddPages(int count)
    {
        for (int index = 0; index < count; ++index)
            ASSERT_TRUE(m_strip->AddPage(m_pages[index].get(), index, index, L"", L"tip", false));
    }
    // The pages with a tab, in tab order.
    std::vector<int> TabbedPages() const
    {
        std::vector<int> tabbed;
        for (const CToolsTabCtrl::PageRecord& record : m_strip->GetPages())
            if (record.hasTab)
                tabbed.push_back(record.page);
        return tabbed;
    }
    CRect WindowInOwner(const CWnd& window) const
    {
        CRect rect;
        window.GetWindowRect(&rect);
        m_owner.ScreenToClient(&rect);
        return rect;
    }

    CWnd m_owner;
    std::vector<std::unique_ptr<CWnd>> m_pages;
    std::unique_ptr<CToolsTabCtrl> m_strip;
};

struct Step {
    enum class Kind { Show, ShowAndSelect, Hide, Order } kind;
    int page = -1;
    std::vector<int> order = {};
};

struct PageCase {
    const char* name;
    int added;
    std::vector<Step> steps;
    int selected;
    std::vector<int> tabbed;
    std::vector<int> order;
};

using Kind = Step::Kind;

}

TEST_F(TabStripTest, PagesTabsAndTheSelectionFollowEachOperation)
{
    const PageCase cases[] = {
        {"added pages have tabs and none is selected", 3, {}, -1, {0, 1, 2}, {0, 1, 2}},
        {"showing with select selects", 3, {{Kind::ShowAndSelect, 1}}, 1, {0, 1, 2}, {0, 1, 2}},
        {"hiding the selected tab selects the next",
         3,
         {{Kind::ShowAndSelect, 1}, {Kind::Hide, 1}},
         2,
         {0, 2},
         {0, 1, 2}},
        {"hiding the selected last tab selects the previous",
         3,
         {{Kind::ShowAndSelect, 2}, {Kind::Hide, 2}},
         1,
         {0, 1},
         {0, 1, 2}},
        {"the next tab passes over a page without a tab",
         4,
         {{Kind::Hide, 2}, {Kind::ShowAndSelect, 1}, {Kind::Hide, 1}},
         3,
         {0, 3},
         {0, 1, 2, 3}},
        {"hiding the only tab leaves none selected", 1, {{Kind::ShowAndSelect, 0}, {Kind::Hide, 0}}, -1, {}, {0}},
        {"hiding another tab keeps the selection",
         3,
         {{Kind::ShowAndSelect, 0}, {Kind::Hide, 2}},
         0,
         {0, 1},
         {0, 1, 2}},
        {"a page shown again gets its tab back in its place",
         3,
         {{Kind::Hide, 1}, {Kind::Show, 1}},
         -1,
         {0, 1, 2},
         {0, 1, 2}},
        {"showing a number the strip does not hold does nothing", 2, {{Kind::ShowAndSelect, 7}}, -1, {0, 1}, {0, 1}},
        {"hiding a page twice changes nothing more",
         3,
         {{Kind::ShowAndSelect, 0}, {Kind::Hide, 1}, {Kind::Hide, 1}},
         0,
         {0, 2},
         {0, 1, 2}},
        {"a partial order puts the listed pages first", 4, {{Kind::Order, -1, {3, 1}}}, -1, {3, 1, 0, 2}, {3, 1, 0, 2}},
        {"unknown and repeated numbers in an order are passed over",
         4,
         {{Kind::Order, -1, {9, 2, 2, 0}}},
         -1,
         {2, 0, 1, 3},
         {2, 0, 1, 3}},
        {"pages without a tab keep their place in the order",
         3,
         {{Kind::Hide, 1}, {Kind::Order, -1, {1, 2}}},
         -1,
         {2, 0},
         {1, 2, 0}},
        {"the selection stays on its page through a new order",
         3,
         {{Kind::ShowAndSelect, 1}, {Kind::Order, -1, {2, 1, 0}}},
         1,
         {2, 1, 0},
         {2, 1, 0}},
        {"the neighbour of a hidden tab is the next in tab order, not by number",
         3,
         {{Kind::Order, -1, {2, 0, 1}}, {Kind::ShowAndSelect, 0}, {Kind::Hide, 0}},
         1,
         {2, 1},
         {2, 0, 1}},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewStrip();
        AddPages(c.added);
        for (const Step& step : c.steps) {
            switch (step.kind) {
            case Kind::Show:
                m_strip->ShowPage(step.page, false);
                break;
            case Kind::ShowAndSelect:
                m_strip->ShowPage(step.page, true);
                break;
            case Kind::Hide:
                m_strip->HidePage(step.page);
                break;
            case Kind::Order:
                m_strip->SetPageOrder(step.order);
                break;
            }
        }
        EXPECT_EQ(m_strip->GetSelectedPage(), c.selected);
        EXPECT_EQ(TabbedPages(), c.tabbed);
        std::vector<int> order{42};
        m_strip->GetPageOrder(order);
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(m_strip->GetFirstTabbedPage(), c.tabbed.empty() ? -1 : c.tabbed.front());
        for (int page = 0; page < c.added; ++page) {
            SCOPED_TRACE(page);
            EXPECT_EQ(m_strip->HasTab(page), std::find(c.tabbed.begin(), c.tabbed.end(), page) != c.tabbed.end());
            // Only the selected page's window shows; added pages are hidden until selected.
            EXPECT_EQ(m_pages[page]->IsWindowVisible() != FALSE, page == c.selected);
        }
    }
}

TEST_F(TabStripTest, APageNumberIsAddedOnlyOnce)
{
    AddPages(1);
    EXPECT_FALSE(m_strip->AddPage(m_pages[1].get(), 5, 0, L"again", L"", true));
    ASSERT_EQ(m_strip->GetPages().size(), 1u);
    EXPECT_EQ(m_strip->GetPages()[0].window, m_pages[0].get());
    EXPECT_EQ(m_strip->GetPages()[0].image, 0);
    EXPECT_NE(m_pages[1]->IsWindowVisible(), FALSE) << "the refused window is left as it was";
    EXPECT_FALSE(m_strip->HasTab(5));
    EXPECT_EQ(m_strip->GetFirstTabbedPage(), 0);
}

TEST_F(TabStripTest, TheStripAndThePagesLieBesideEachOtherAtEitherEdge)
{
    ASSERT_EQ(GetSystemMetrics(SM_CXBORDER), 1) << "the places below are worked for one-pixel borders";
    ASSERT_EQ(m_strip->GetTabThickness(), 22);
    AddPages(3); // client widths 150, 160, 170
    m_strip->SetPageArea(CRect(0, 10, 400, 410));
    const struct {
        const char* name;
        bool left;
        CRect strip;
        int pageLeft;
        int requiredWidth;
    } cases[] = {
        // Tabs right: pages 3 pixels in, the 25-pixel strip 4 past the widest page; the panel
        // needs up to the strip's right edge.
        {"right", false, CRect(174, 10, 199, 410), 3, 199},
        // Tabs left: the strip at the edge, pages 27 in; the panel needs up to a page's right edge
        // and one more.
        {"left", true, CRect(0, 10, 25, 410), 27, 198},
    };
    EXPECT_EQ(m_strip->GetPlacement(), CToolsTabCtrl::kTabsRight) << "a new strip runs along the right edge";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.left)
            m_strip->PlaceTabsLeft();
        else
            m_strip->PlaceTabsRight();
        EXPECT_EQ(m_strip->GetPlacement(), c.left ? CToolsTabCtrl::kTabsLeft : CToolsTabCtrl::kTabsRight);
        EXPECT_EQ(WindowInOwner(*m_strip), c.strip);
        for (int page = 0; page < 3; ++page)
            EXPECT_EQ(WindowInOwner(*m_pages[page]), CRect(c.pageLeft, 12, c.pageLeft + 170, 408)) << page;
        EXPECT_EQ(m_strip->GetRequiredWidth(), c.requiredWidth);
    }
    for (int page = 0; page < 3; ++page)
        m_strip->HidePage(page);
    EXPECT_EQ(m_strip->GetRequiredWidth(), 25) << "with the tabs left and no tabbed page, the strip alone";
}

TEST_F(TabStripTest, TabsShareTheStripUpToFourWidthsLong)
{
    const struct {
        int height;
        int tabs;
        int length;
    } cases[] = {
        {420, 3, 88},  // (420 - 6 - 10) / 3 = 134, held at 4 x 22
        {500, 12, 38}, // (500 - 24 - 10) / 12
    };
    std::vector<std::unique_ptr<CWnd>> extra;
    for (int index = kPageCount; index < 12; ++index) {
        extra.push_back(std::make_unique<CWnd>());
        ASSERT_TRUE(extra.back()->Create(AfxRegisterWndClass(0), L"", WS_CHILD, CRect(0, 0, 150, 100), &m_owner, 0));
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tabs);
        NewStrip(c.height);
        m_strip->SetPageArea(CRect(0, 0, 400, c.height));
        for (int page = 0; page < c.tabs; ++page)
            m_strip->AddPage(page < kPageCount ? m_pages[page].get() : extra[page - kPageCount].get(), -1, page, L"",
                             L"", false);
        for (int page = 0; page < c.tabs; ++page) {
            const int top = 2 + page * (c.length + 2);
            EXPECT_EQ(m_strip->GetTabRect(page), CRect(0, top, 22, top + c.length)) << page;
        }
        m_strip->HidePage(0);
        EXPECT_TRUE(m_strip->GetTabRect(0).IsRectEmpty()) << "a page without a tab has no tab rectangle";
    }
    m_strip->DestroyWindow();
    for (const auto& window : extra)
        window->DestroyWindow();
}

namespace {

// An image list of one 16 x 16 image per colour.
void AddSolidImages(CImageList& images, const std::vector<COLORREF>& colours)
{
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24, 0, 4));
    for (const COLORREF colour : colours) {
        const std::vector<std::uint32_t> bits(
            16 * 16, 0xFF000000u | static_cast<std::uint32_t>(GetRValue(colour)) << 16 |
                         static_cast<std::uint32_t>(GetGValue(colour)) << 8 | GetBValue(colour));
        const platform::GdiHandle<HBITMAP> bitmap(CreateBitmap(16, 16, 1, 32, bits.data()));
        ASSERT_NE(ImageList_Add(images.GetSafeHandle(), bitmap.Get(), nullptr), -1);
    }
}

}

TEST_F(TabStripTest, TabsShowTheirImagesTheSelectedOneFramedAndAClickSelects)
{
    const std::vector<COLORREF> colours{RGB(200, 30, 30), RGB(30, 160, 40), RGB(40, 60, 210)};
    CImageList images;
    AddSolidImages(images, colours);
    EXPECT_EQ(m_strip->SetImageList(&images), nullptr);
    m_strip->SetPageArea(CRect(0, 0, 400, 420));
    AddPages(3);
    m_strip->ShowPage(0, true);
    uitest::PaintWhole(m_owner.GetSafeHwnd());
    qvtest::SaveWhenAsked(m_strip->GetSafeHwnd(), "tools-tab-strip.png");

    const CGlobalData& global = GetGlobalData();
    const HWND top = m_owner.GetSafeHwnd();
    const HWND strip = m_strip->GetSafeHwnd();
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        const CRect tab = m_strip->GetTabRect(page);
        ASSERT_EQ(tab.Height(), 88);
        EXPECT_EQ(uitest::ClientPixel(top, strip, tab.CenterPoint()), colours[page]) << "the image in the middle";
        // The selected tab is framed and filled; the others lie on the strip's face.
        const bool selected = page == 0;
        EXPECT_EQ(uitest::ClientPixel(top, strip, POINT{tab.left, tab.top + 10}),
                  selected ? global.clrBtnText : global.clrBtnFace);
        EXPECT_EQ(uitest::ClientPixel(top, strip, POINT{tab.left + 2, tab.top + 10}),
                  selected ? global.clrWindow : global.clrBtnFace);
        EXPECT_EQ(uitest::ClientPixel(top, strip, POINT{tab.right - 1, tab.top + 10}),
                  selected ? global.clrBtnText : global.clrBtnFace)
            << "the tab's right edge, 22 pixels in";
        EXPECT_EQ(uitest::ClientPixel(top, strip, POINT{tab.right + 1, tab.top + 10}), global.clrBtnFace)
            << "the strip beside the tab";
    }
    EXPECT_EQ(uitest::ClientPixel(top, strip, POINT{12, 300}), global.clrBtnFace) << "below the last tab";

    CRect third = m_strip->GetTabRect(2);
    m_strip->ClientToScreen(&third);
    qvtest::ClickOnScreen(third.CenterPoint());
    EXPECT_EQ(m_strip->GetSelectedPage(), 2);
    EXPECT_NE(m_pages[2]->IsWindowVisible(), FALSE);
    EXPECT_EQ(m_pages[0]->IsWindowVisible(), FALSE);
    uitest::PaintWhole(m_owner.GetSafeHwnd());
    EXPECT_EQ(uitest::ClientPixel(top, strip, POINT{0, m_strip->GetTabRect(2).top + 10}), global.clrBtnText);
    EXPECT_EQ(uitest::ClientPixel(top, strip, POINT{0, m_strip->GetTabRect(0).top + 10}), global.clrBtnFace);

    // A click below the tabs selects nothing else.
    CPoint below(12, 350);
    m_strip->ClientToScreen(&below);
    qvtest::ClickOnScreen(below);
    EXPECT_EQ(m_strip->GetSelectedPage(), 2);
    EXPECT_EQ(m_strip->SetImageList(nullptr), &images);
}

TEST_F(TabStripTest, TheStripIsNamedForAccessibility)
{
    IAccessible* object = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(m_strip->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                         reinterpret_cast<void**>(&object)),
              S_OK);
    BSTR name = nullptr;
    ASSERT_EQ(object->get_accName(platform::VariantOfLong(CHILDID_SELF), &name), S_OK);
    EXPECT_EQ(std::wstring(name), L"ToolsTabControl");
    SysFreeString(name);
    EXPECT_EQ(object->get_accName(platform::VariantOfLong(CHILDID_SELF), nullptr), E_INVALIDARG);
    VARIANT text{};
    text.vt = VT_BSTR;
    name = nullptr;
    EXPECT_EQ(object->get_accName(text, &name), E_INVALIDARG);
    EXPECT_EQ(name, nullptr);
    object->Release();
}

}
