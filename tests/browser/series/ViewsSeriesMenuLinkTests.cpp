// The views' context menus get their series submenus from the browser once it registered; the
// other folders' answers to the views keep their own slots beside it, and a real view's menu
// shows both.
#include "browser/BrowserRegistration.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "frames/neighbours/StudyBrowser.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "studies/ApplicationFrames.h"
#include "studies/ExternalSenderDetector.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "tests/HeadlessScreen.h"
#include "tests/browser/series/DoeOpenStudies.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "tests/workspace/ThreadFrame.h"
#include "ui/menus/CPointerChoicePopupMenuButton.h"
#include "ui/menus/MenuPayloadTable.h"
#include "views/image/CImageView.h"
#include "views/menus/CViewContextMenu.h"
#include "views/neighbours/Measurements.h"
#include "views/neighbours/StudyBrowser.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment_Image.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A measurements answer of the views that a test can tell from the stand-in.
class MeasurementsFake final : public views::MeasurementStandIn {};

}

TEST(ViewsSeriesMenuLink, TheViewsSeriesSubmenusComeFromTheBrowserBesideTheOtherFoldersAnswers)
{
    const browsertest::DoeOpenStudies doe({""});
    const browsertest::DoeOpenStudies::SeriesPtr scout = doe.Series("", 4);
    const browsertest::DoeOpenStudies::SeriesPtr score = doe.Series("", 5);
    {
        CMenu before;
        ASSERT_TRUE(before.CreatePopupMenu());
        EXPECT_FALSE(views::GetStudyBrowserServices().BuildSeriesMenu(before, {scout, score}, {scout},
                                                                      ID_MENUITEM_SERIES, {}))
            << "no series items before the browser registered";
        EXPECT_EQ(before.GetMenuItemCount(), 0u);
    }

    views::SetMeasurementServices(std::make_unique<MeasurementsFake>());
    browser::RegisterStudyBrowser();
    EXPECT_NE(dynamic_cast<MeasurementsFake*>(&views::GetMeasurementServices()), nullptr)
        << "the browser's registration leaves the measurements' answers";

    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    EXPECT_TRUE(views::GetStudyBrowserServices().BuildSeriesMenu(menu, {scout, score}, {scout}, ID_MENUITEM_SERIES_FUSION,
                                                                 {}));
    ASSERT_EQ(menu.GetMenuItemCount(), 2u);
    int checked = 0;
    for (UINT i = 0; i < 2; ++i) {
        EXPECT_EQ(menu.GetMenuItemID(static_cast<int>(i)), static_cast<UINT>(ID_MENUITEM_SERIES_FUSION))
            << "every entry carries the view's command";
        if ((menu.GetMenuState(i, MF_BYPOSITION) & MF_CHECKED) != 0)
            ++checked;
    }
    EXPECT_EQ(checked, 1);

    views::SetStudyBrowserServices(nullptr);
    views::SetMeasurementServices(nullptr);
    SetStudyBrowserServices(nullptr);
    ExternalSenderDetector::Register(nullptr);
    menus::MenuPayloadTable::DropAll();
}

namespace {

// The measurement manager as far as a view's context menu asks it: a manager whose current tool
// measures distances, with no measurement active in any view. Its manager belongs to a later
// folder: an address that is never read through stands for it.
class DistanceToolFake final : public MeasurementManagerStandIn {
public:
    CMeasurementManager* GetMeasurementManager() override { return reinterpret_cast<CMeasurementManager*>(&m_manager); }
    int GetCurrentTool(CMeasurementManager&) override { return frames::DISTANCE; }

private:
    int m_manager = 0;
};

// The thread's frame window, where the menu's hidden ribbon bar is made.
class MenuHostFrame final : public CFrameWndEx, public IFrameWindow {
public:
    void RunInFrameThread(const std::function<void()>& work) override { work(); }
    HWND GetSafeHwnd() override { return m_hWnd; }
};

// An image view whose frame is the test's (the frame keeps the current mouse action).
class FramedImageView final : public CImageView {
public:
    void UseFrame(CGenericFrameWnd* frame) { m_frame = frame; }
};

// A segment that shows the series it is given.
class SeriesSegment final : public CSegment_Image {
public:
    void ShowSeries(SeriesPtr series) { m_selection.series = std::move(series); }
};

// The entries of a series submenu: the series each names and whether it is checked.
struct SeriesEntry {
    const void* series = nullptr;
    UINT command = 0;
    bool checked = false;
};

std::vector<SeriesEntry> ReadSeriesEntries(HMENU handle)
{
    std::vector<SeriesEntry> entries;
    CMenu* menu = CMenu::FromHandle(handle);
    for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) {
        std::wstring text;
        menu->GetMenuString(i, text, MF_BYPOSITION);
        SeriesEntry entry;
        entry.command = menu->GetMenuItemID(static_cast<int>(i));
        entry.checked = (menu->GetMenuState(i, MF_BYPOSITION) & MF_CHECKED) != 0;
        if (text.starts_with(CPointerChoicePopupMenuButton::kMarker)) {
            const auto number =
                menus::MenuPayloadTable::ParseNumber(text.substr(CPointerChoicePopupMenuButton::kMarker.size()));
            if (number)
                entry.series = menus::MenuPayloadTable::FindPointer(menus::MenuPayloadKind::PointerChoice, *number);
        }
        entries.push_back(entry);
    }
    return entries;
}

// The submenu of the popup titled `title`; null when it has none.
HMENU SubmenuTitled(HMENU popup, const std::wstring& title)
{
    CMenu* menu = CMenu::FromHandle(popup);
    for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) {
        std::wstring text;
        menu->GetMenuString(i, text, MF_BYPOSITION);
        if (text == title)
            if (CMenu* sub = menu->GetSubMenu(static_cast<int>(i)))
                return sub->GetSafeHmenu();
    }
    return nullptr;
}

// A real image view in a pane whose segment shows CT series 4 of Doe^Peter's studies (the CT
// study open alone, also in the process's open studies that the views list their series from), in a frame whose current action measures; the measurement manager's fake
// installed before anything else.
class ViewMenuWithBrowserLink : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_display = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(OpenStudies().InsertStudy(doe.StudyOf("")));
        SetMeasurementManagerServices(std::make_unique<DistanceToolFake>());
        menuHost = new MenuHostFrame;
        ASSERT_TRUE(menuHost->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 600, 500}));
        m_threadFrame = std::make_unique<workspacetest::ThreadFrame>(menuHost);
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"Views", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, nullptr,
                                  nullptr));
        ASSERT_TRUE(view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 300}, &host,
                                CImageView::kImageViewControlId));
        segment.ShowSeries(scout);
        pane.SetSegment(&segment);
        view.SetPane(&pane);
        view.UseFrame(&frame);
        frame.SetFrameViewMode(frames::VM_MEASURE);
    }
    void TearDown() override
    {
        qvtest::CloseOpenPopups();
        if (view.GetSafeHwnd() != nullptr)
            view.DestroyWindow();
        view.SetPane(nullptr);
        pane.SetSegment(nullptr);
        if (host.GetSafeHwnd() != nullptr)
            host.DestroyWindow();
        if (::IsWindow(menuHost->m_hWnd))
            menuHost->DestroyWindow();
        m_threadFrame.reset();
        views::SetStudyBrowserServices(nullptr);
        SetStudyBrowserServices(nullptr);
        ExternalSenderDetector::Register(nullptr);
        SetMeasurementManagerServices(nullptr);
        menus::MenuPayloadTable::DropAll();
        OpenStudies().RemoveStudy(doe.StudyOf(""));
        qvtest::UseStandardHeadlessDisplay();
    }

    // The popup of the menu a right click in the view opens; null when none opened.
    HMENU RightClick()
    {
        view.OnContextCommand(POINT{20, 20});
        CViewContextMenu* opened = CViewContextMenu::GetCurrent();
        return opened != nullptr ? opened->GetPopup() : nullptr;
    }

    const browsertest::DoeOpenStudies doe{{""}};
    const browsertest::DoeOpenStudies::SeriesPtr scout = doe.Series("", 4);
    const browsertest::DoeOpenStudies::SeriesPtr score = doe.Series("", 5);
    CContextMenuManager manager;
    MenuHostFrame* menuHost = nullptr; // Deletes itself with its window.
    workspacetest::KindFrame frame{frames::kMainFrameKind};
    CWnd host;
    CMultipleViewPane pane{1, 0};
    SeriesSegment segment;
    FramedImageView view;

private:
    std::shared_ptr<platform::DisplayHeadless> m_display;
    std::unique_ptr<workspacetest::ThreadFrame> m_threadFrame;
};

TEST_F(ViewMenuWithBrowserLink, TheViewsMenuHoldsTheBrowsersSeriesBesideTheMeasurementToolsStopEntry)
{
    const std::wstring seriesTitle = LoadStringText(IDS_PROMPT_SELECT_SERIES);
    const std::wstring stopDistance = LoadStringText(IDS_STOP_DISTANCE_);
    // The stop entry of the measurement tool, with its text, heads the popup.
    const auto expectStopEntry = [&](HMENU popup) {
        ASSERT_NE(popup, nullptr);
        std::wstring text;
        CMenu::FromHandle(popup)->GetMenuString(0, text, MF_BYPOSITION);
        EXPECT_EQ(::GetMenuItemID(popup, 0), static_cast<UINT>(ID_MEASURE_DISTANCE));
        EXPECT_EQ(text, stopDistance);
    };

    {
        SCOPED_TRACE("before the browser registered");
        HMENU popup = RightClick();
        ASSERT_NE(popup, nullptr);
        expectStopEntry(popup);
        EXPECT_EQ(SubmenuTitled(popup, seriesTitle), nullptr) << "no series submenu without the browser";
        qvtest::CloseOpenPopups();
        ASSERT_EQ(CViewContextMenu::GetCurrent(), nullptr);
    }

    browser::RegisterStudyBrowser();
    SCOPED_TRACE("after the browser registered");
    HMENU popup = RightClick();
    ASSERT_NE(popup, nullptr);
    expectStopEntry(popup);
    HMENU series = SubmenuTitled(popup, seriesTitle);
    ASSERT_NE(series, nullptr);
    const std::vector<SeriesEntry> entries = ReadSeriesEntries(series);
    ASSERT_EQ(entries.size(), 2u) << "the open study's two series, as direct entries";
    const struct {
        const void* series;
        bool checked;
    } expected[] = {{scout.get(), true}, {score.get(), false}};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].series, expected[i].series);
        EXPECT_EQ(entries[i].checked, expected[i].checked) << "the view's series is the checked one";
        EXPECT_EQ(entries[i].command, static_cast<UINT>(ID_MENUITEM_SERIES));
    }
}

}
