// The main frame's bar, pane and window commands on the headless screen: the toolbar images and
// switches, the panes they show and hide, the full-screen commands, the floating toolbars that
// dock back, the external tools, the options sheet, and the main toolbar's optional buttons by
// the modalities of the open series.
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/core/CGuiThread.h"
#include "app/core/GuiThreadSlot.h"
#include "app/core/OpenStudies.h"
#include "app/state/Global_C.h"
#include "app/tools/CExternalTool.h"
#include "app/tools/CExternalToolsInstance.h"
#include "frames/generic/CTCmdUI.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/BarsPanes.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/Options.h"
#include "frames/neighbours/Signatures.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "frames/neighbours/ToolsPanel.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/bars/CMFCRibbonStatusBar.h"
#include "platform/mfc/docking/CBasePane.h"
#include "platform/mfc/docking/CDockSite.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CPane.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/CachedGetters.h"
#include "settings/GeneralTextSettings.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "studies/StudiesContainer_C.h"
#include "tests/MessageQueue.h"
#include "tests/SolidPicture.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/settings/FakeCommandTable.h"
#include "tests/studies/StudyTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace bar_commands_tests {

using Commands = std::vector<UINT>;

// What the recording services were asked, and what they answer.
struct BarsRecord {
    // The ids are kept in call order and compared as a whole list, so a command that loaded the
    // images twice would fail its test.
    std::vector<UINT> imagesLoaded;
    // Holds one entry per call, with the complete list of that call; a 0 inside a list is a
    // separator.
    std::vector<Commands> optionalButtons;
    std::vector<bool> textSwitches;
    int quickAccessRefreshes = 0;
    int mainToolbarDockedBack = 0;
    // This is the answer to the question whether the main toolbar can dock back. While it is false
    // the recorder refuses, and mainToolbarDockedBack stays where it is.
    bool mainToolbarIsOwn = false;
    // Answered for whatever pane is asked about. The pointer is borrowed, so a test that sets it
    // to a local window has to clear it again before the window goes.
    CWnd* autoHideFrame = nullptr;
    // The site that is the tools panel's own for the quick-access toolbar.
    CDockSite* quickAccessSite = nullptr;
    // While true, GetBarOfPalette answers null, which tells the frame that the palette has no bar
    // of its own.
    bool paletteInToolsPanel = false;
    int thumbnailsPageSelected = 0;
    // One entry per opened sheet; 0 means that no particular start page was asked for.
    std::vector<UINT> optionsPages;
    // The tools panel's sub-dialogs.
    std::vector<CWnd*> subDialogs;
    // The signature pane's object while its check box is checked (else null), and what the
    // palettes were asked, in order: "signature object", "update studies, reload".
    utility::intrusive_ptr<odm::SeriesBase_C> signatureObject;
    std::vector<std::string> paletteCalls;
    // The touch-screen window: how often its thread was started, and whether that went.
    int touchModeStarts = 0;
    bool touchModeStarted = true;
    // What the measurement manager was asked, in order, with whether the main window was hidden
    // then: "release linked views (hidden)" or "... (shown)".
    std::vector<std::string> measurementCalls;
    // A test has to set this before it runs the touch command: IsWindowVisible gives FALSE for a
    // null handle, so the call would be logged as hidden whatever the window's state.
    HWND mainWindow = nullptr;
};

// One static record is shared by the recorders and the tests, so the recorders need no pointer to
// the fixture. It outlives each test, which is why SetUp assigns a fresh one.
BarsRecord& Record()
{
    static BarsRecord record;
    return record;
}

// Overrides the calls whose arguments or answers the tests care about; the rest keep the behaviour
// of BarsPaneStandIn, which also supplies the panes that the tests show, hide and float.
class RecordingBars final : public BarsPaneStandIn {
public:
    void LoadMainToolbarImages(CBasePane& toolbar, UINT resourceId) override
    {
        Record().imagesLoaded.push_back(resourceId);
        // The call still goes on to the base class after it is recorded, so recording does not
        // take the base behaviour away.
        BarsPaneStandIn::LoadMainToolbarImages(toolbar, resourceId);
    }
    bool ShowMainToolbarCommands(CBasePane&, const std::vector<UINT>& commands) override
    {
        Record().optionalButtons.push_back(commands);
        return true;
    }
    void ShowMainToolbarText(CBasePane&, bool show) override { Record().textSwitches.push_back(show); }
    bool DockMainToolbarBack(CBasePane&) override
    {
        // The refusal comes before the count, so the counter gives the dockings that were accepted
        // and not the times the frame asked.
        if (!Record().mainToolbarIsOwn)
            return false;
        ++Record().mainToolbarDockedBack;
        return true;
    }
    void RefreshQuickAccessButtons(CQuickAccessToolbar&) override { ++Record().quickAccessRefreshes; }
    bool StartTouchModeThread() override
    {
        ++Record().touchModeStarts;
        // The start is counted before the answer is given, so a refused start counts too; one
        // successful and one failed try make 2.
        return Record().touchModeStarted;
    }
    CWnd* GetAutoHideFrameOf(CBasePane&) override { return Record().autoHideFrame; }
    // Sites are compared by address. With a null quickAccessSite the answer is false for every
    // site, since a reference has no null address.
    bool IsQuickAccessDockSite(CDockSite& site) override { return &site == Record().quickAccessSite; }
    CImageThumbnailsBar* GetBarOfPalette(CThumbnailPaletteWnd& palette) override
    {
        return Record().paletteInToolsPanel ? nullptr : BarsPaneStandIn::GetBarOfPalette(palette);
    }
};

// Its address serves as a non-null manager pointer. The int is no CMeasurementManager, so the
// pointer may be passed around and compared but not used to reach members.
int g_measurementManagerToken = 0;

class RecordingMeasurements final : public MeasurementManagerStandIn {
public:
    CMeasurementManager* GetMeasurementManager() override
    {
        return reinterpret_cast<CMeasurementManager*>(&g_measurementManagerToken);
    }
    void ReleaseLinkedMeasurementViews(CMeasurementManager&) override
    {
        // The visibility is read at the moment of the call, not after the command. That is what
        // lets a test prove that the window was hidden first and the views released afterwards.
        const bool hidden = ::IsWindowVisible(Record().mainWindow) == FALSE;
        Record().measurementCalls.push_back(std::string("release linked views") + (hidden ? " (hidden)" : " (shown)"));
    }
};

class RecordingToolsPanel final : public ToolsPanelStandIn {
public:
    void SelectThumbnailsPage(CToolsGenericDlg&) override { ++Record().thumbnailsPageSelected; }
    std::vector<CWnd*> GetSubDialogs(CToolsGenericDlg&) override { return Record().subDialogs; }
};

// As with the measurement manager, only the address counts: it is a pane pointer that must not be
// dereferenced.
int g_signaturePaneToken = 0;

class RecordingSignatures final : public SignatureStandIn {
public:
    CSignatureInformationPaneDlg* CreatePane(CGenericFrameWnd&, const utility::intrusive_ptr<odm::SeriesBase_C>&,
                                             std::function<void()>) override
    {
        // The object and the callback passed in are ignored. What the pane offers afterwards is
        // decided by Record().signatureObject through GetCurrentObject.
        return reinterpret_cast<CSignatureInformationPaneDlg*>(&g_signaturePaneToken);
    }
    utility::intrusive_ptr<odm::SeriesBase_C> GetCurrentObject(CSignatureInformationPaneDlg&) override
    {
        return Record().signatureObject;
    }
};

class RecordingPalettes final : public ThumbnailPaletteStandIn {
public:
    void ShowSignatureObject(CThumbnailPaletteWnd&, const utility::intrusive_ptr<odm::SeriesBase_C>& object) override
    {
        // Compares identity, not content: the text tells whether the frame handed on the very
        // object that the pane offered.
        Record().paletteCalls.push_back(object == Record().signatureObject ? "signature object" : "another object");
    }
    void UpdateStudies(CThumbnailPaletteWnd&, bool reloadLists) override
    {
        Record().paletteCalls.push_back(reloadLists ? "update studies, reload" : "update studies");
    }
};

class RecordingOptions final : public OptionsServices {
public:
    // Returns at once instead of running a modal sheet, so the command comes back to the test
    // without user input.
    void RunOptionsDialog(CWnd&, UINT startPage) override { Record().optionsPages.push_back(startPage); }
};

// An external tool run is recorded instead of starting a program.
struct ToolRun {
    std::wstring tool;
    bool shift = false;
    // Compares both the name and the shift flag, which lets a test compare whole run lists with
    // EXPECT_EQ.
    bool operator==(const ToolRun&) const = default;
};

// Replaces just the last step of an external tool command. Finding the tool by its number and
// reading the shift key remain the work of CMainFrame, and so are covered by the tests.
class ToolRecordingFrame final : public CMainFrame {
public:
    void RunExternalTool(CExternalTool& tool, IFrameView*, bool shift) override
    {
        runs.push_back({tool.GetName(), shift});
    }
    std::vector<ToolRun> runs;
};

class BarCommands : public framestest::MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        // The frame's menu, toolbars and texts are the English pack's, as in the program.
        AfxSetResourceHandle(m_texts);
        // The record is cleared before the recorders are installed, so nothing from the test
        // before can be counted in this one.
        Record() = BarsRecord{};
        // The services are in place before a test calls Load, so whatever the frame asks of them
        // while it is being created reaches the recorders as well.
        SetBarsPaneServices(std::make_unique<RecordingBars>());
        SetToolsPanelServices(std::make_unique<RecordingToolsPanel>());
        SetOptionsServices(std::make_unique<RecordingOptions>());
        SetSignatureServices(std::make_unique<RecordingSignatures>());
        SetThumbnailPaletteServices(std::make_unique<RecordingPalettes>());
        SetMeasurementManagerServices(std::make_unique<RecordingMeasurements>());
        // The result is kept so that TearDown unbinds the thread only when this fixture's call
        // bound it.
        m_bound = NotificationManagerHolder::Get().BindCurrentThread();
    }
    void TearDown() override
    {
        // The base class tears down first, while the recorders are still installed: a frame that
        // asks a service on its way out still finds it. The services are then replaced in the
        // reverse order of SetUp.
        MainFrameTest::TearDown();
        if (m_bound)
            NotificationManagerHolder::Get().UnbindCurrentThread();
        SetMeasurementManagerServices(nullptr);
        SetThumbnailPaletteServices(nullptr);
        SetSignatureServices(nullptr);
        SetOptionsServices(nullptr);
        SetToolsPanelServices(nullptr);
        SetBarsPaneServices(nullptr);
        // The tools that WriteExternalTools stores live in the profile, not in the fixture. Left
        // there, they would give a toolbar to the test that expects none.
        Profile::DeleteSubKey(L"Settings", L"ExternalTools");
        std::error_code ignored;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not stop the rest of the clean-up. Most tests have no folder at all, which is no error
        // either.
        std::filesystem::remove_all(m_toolPictures, ignored);
        CExternalToolsInstance::DeleteInstance();
        // The open studies belong to the global instance, so studies opened by one test would
        // otherwise change the toolbar buttons of the next.
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        // The switches these commands store go back to their defaults.
        Settings::SetIsLargeToolbar(false);
        Settings::SetShowTextOnToolbar(false);
        Settings::SetIsStatusbarVisible(true);
        Settings::SetApplicationLook(1);
    }

    // ASSERT macros need a function returning void, so this one reports a failed load with EXPECT
    // and returns null. Each test therefore checks the pointer itself before using it.
    ToolRecordingFrame* Load()
    {
        ToolRecordingFrame* frame = LoadFrameFrom<ToolRecordingFrame>(128);
        EXPECT_NE(frame, nullptr);
        // Several tests read window visibility, and a child of a hidden frame does not count as
        // visible for IsWindowVisible.
        if (frame != nullptr)
            frame->ShowWindow(SW_SHOW);
        return frame;
    }

    // Calls the handler directly through the command routing and then drains the queue, so posted
    // work is done before the test looks. The enabled state is not consulted on this way, so a
    // disabled command reaches its handler too. The routing result is dropped; tests judge by the
    // effects.
    static void Command(CMainFrame& frame, UINT id)
    {
        frame.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
        qvtest::DrainQueue();
    }

    // The update rule's answer: enabled, and the check mark (-1 when the rule left it alone).
    static std::pair<bool, int> State(CMainFrame& frame, UINT id) { return framestest::CommandState(frame, id); }

    // External tools by name and command, all with one picture; the next frame reads them.
    bool WriteExternalTools(const std::vector<std::pair<std::wstring, std::wstring>>& tools)
    {
        std::filesystem::create_directories(m_toolPictures);
        const std::wstring picture = qvtest::WriteSolidPicture(m_toolPictures / "tool.png", 16, 16);
        for (const auto& [name, command] : tools) {
            // Each tool has a subsection named after it: for "Notes" this is the tools section
            // followed by a backslash and "Notes".
            const std::wstring section = std::wstring(kExternalToolsSection) + L"\\" + name;
            // The first failed write ends the function with false, before the tools instance is
            // dropped; callers assert on the result.
            if (!Profile::WriteString(section.c_str(), L"Command", command.c_str()) ||
                !Profile::WriteString(section.c_str(), L"Image", picture.c_str()))
                return false;
        }
        // Dropped last, once the profile is complete, so the next instance is built from the new
        // entries. Call this function before Load, because the frame takes its tools from that
        // instance.
        CExternalToolsInstance::DeleteInstance();
        return true;
    }

private:
    bool m_bound = false;
    // A folder of this process's own: a run of the suite beside this one removes its folder in
    // TearDown, and its tools' pictures with it.
    const std::filesystem::path m_toolPictures =
        std::filesystem::temp_directory_path() / ("qv-bar-commands-tools-" + std::to_string(::getpid()));
};

TEST_F(BarCommands, TheLargeToolbarSwitchLoadsTheImagesOfTheLookAndTheNewSize)
{
    struct Case {
        int look;
        bool largeBefore;
        UINT loaded;
    };
    // The command flips the size and loads the images of the size it flips to. With look 1 and
    // small images stored it stores large and loads 403; run from large, it goes back to small and
    // loads 402.
    const Case cases[] = {
        {1, false, 403},
        {1, true, 402},
        {5, false, 405},
        {5, true, 404},
    };
    ToolRecordingFrame* frame = Load();
    ASSERT_NE(frame, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "look " << c.look << (c.largeBefore ? ", large" : ", small"));
        // The look is only stored here and no change is announced, so the image load seen below
        // comes from the command itself.
        Settings::SetApplicationLook(c.look);
        Settings::SetIsLargeToolbar(c.largeBefore);
        // Loading the frame and the cases before this one may have recorded images as well; the
        // comparison is meant for this one command.
        Record().imagesLoaded.clear();
        Command(*frame, ID_MAIN_TOOLBAR_LARGE);
        EXPECT_EQ(Record().imagesLoaded, Commands{c.loaded});
        EXPECT_EQ(Settings::GetIsLargeToolbar(), !c.largeBefore);
        EXPECT_EQ(State(*frame, ID_MAIN_TOOLBAR_LARGE).second, c.largeBefore ? 0 : 1);
    }
}

TEST_F(BarCommands, TheLookChangeReloadsTheImagesAndRefreshesBothToolbars)
{
    // The images are those of the new look in the stored size, which the test sets itself.
    struct Case {
        int look;
        bool large;
        UINT loaded;
    };
    // The size is not flipped here, so the flags read differently from the table of the size
    // switch: look 5 with large images gives 405, which the switch reaches when it starts from
    // small.
    const Case cases[] = {
        {5, false, 404},
        {5, true, 405},
        {1, false, 402},
        {1, true, 403},
    };
    ToolRecordingFrame* frame = Load();
    ASSERT_NE(frame, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "look " << c.look << (c.large ? ", large" : ", small"));
        Settings::SetIsLargeToolbar(c.large);
        // Reset after the load, so the counts of exactly one below belong to this single
        // notification.
        Record() = BarsRecord{};
        // The stored look and the one sent are the same, so the result does not depend on which of
        // the two a receiver reads.
        Settings::SetApplicationLook(c.look);
        NotificationManagerHolder::Get().Send(NotificationCode::ApplicationLookChanged, c.look);
        // Notifications may be delivered by way of the queue, so it is emptied before the record
        // is read.
        qvtest::DrainQueue();
        EXPECT_EQ(Record().imagesLoaded, Commands{c.loaded});
        EXPECT_EQ(Record().optionalButtons.size(), 1u);
        EXPECT_EQ(Record().quickAccessRefreshes, 1);
    }
}

TEST_F(BarCommands, TheTextSwitchIsStoredAndHandedToTheToolbar)
{
    ToolRecordingFrame* frame = Load();
    ASSERT_NE(frame, nullptr);
    Command(*frame, ID_MAIN_TOOLBAR_TEXT);
    EXPECT_TRUE(Settings::GetShowTextOnToolbar());
    EXPECT_EQ(State(*frame, ID_MAIN_TOOLBAR_TEXT).second, 1);
    Command(*frame, ID_MAIN_TOOLBAR_TEXT);
    // The whole history is compared: the first press gives true from the default false, the second
    // gives false. A call made while the frame loads would show up here as an extra entry.
    EXPECT_EQ(Record().textSwitches, (std::vector<bool>{true, false}));
    EXPECT_EQ(State(*frame, ID_MAIN_TOOLBAR_TEXT).second, 0);
}

TEST_F(BarCommands, EachPaneCommandTogglesItsPaneAndItsCheckFollows)
{
    ToolRecordingFrame* frame = Load();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetToolsPane(), nullptr);
    ASSERT_NE(frame->GetQuickAccessToolBar(), nullptr);
    struct Case {
        const char* what;
        UINT command;
        CBasePane* pane;
    };
    const Case cases[] = {
        {"tools pane", ID_VIEW_TOOLSPANEL, GetToolsPanelServices().GetPaneOf(*frame->GetToolsPane())},
        {"quick-access toolbar", ID_WINDOWS_CONTEXTBAR_SMALL,
         GetBarsPaneServices().GetQuickAccessPane(*frame->GetQuickAccessToolBar())},
        {"status bar", ID_SHOW_STATUSBAR, &frame->GetStatusBar()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.pane, nullptr);
        // The test does not assume how a pane starts. A pane that is visible is expected hidden
        // after the first press and visible after the second, so each case also leaves its pane as
        // it found it.
        const bool before = c.pane->IsVisible() != FALSE;
        for (const bool expected : {!before, before}) {
            Command(*frame, c.command);
            EXPECT_EQ(c.pane->IsVisible() != FALSE, expected);
            EXPECT_EQ(State(*frame, c.command), std::make_pair(true, expected ? 1 : 0));
        }
    }
    // A third press leaves the bar in the state opposite to its first one, so the stored setting
    // is checked against a real change. TearDown puts the setting back.
    Command(*frame, ID_SHOW_STATUSBAR);
    EXPECT_EQ(Settings::GetIsStatusbarVisible(), frame->GetStatusBar().IsVisible() != FALSE)
        << "the status bar's state is stored";
}

TEST_F(BarCommands, ThePaletteInTheToolsPanelBringsUpItsPageAndIsThenCheckedAndDisabled)
{
    ToolRecordingFrame* frame = Load();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetToolsPane(), nullptr);
    // The bar has to exist before the rest of the test: its second half dereferences
    // GetMainThumbnailsBar.
    ASSERT_NE(frame->CreateThumbnailsBar(false, true), nullptr);
    Record().paletteInToolsPanel = true;
    // The pane is hidden first, so the command has to show the pane as well as select the page.
    // While it is hidden the command is enabled and unchecked.
    frame->ShowToolsPane(false);
    EXPECT_EQ(State(*frame, ID_VIEW_MAINTHUMBNAILPALETTE), std::make_pair(true, 0));
    Command(*frame, ID_VIEW_MAINTHUMBNAILPALETTE);
    EXPECT_NE(GetToolsPanelServices().GetPaneOf(*frame->GetToolsPane())->IsVisible(), FALSE);
    EXPECT_EQ(Record().thumbnailsPageSelected, 1);
    EXPECT_EQ(State(*frame, ID_VIEW_MAINTHUMBNAILPALETTE), std::make_pair(false, 1));

    // In its bar the command shows and hides the bar.
    Record().paletteInToolsPanel = false;
    CDockablePane* bar = GetBarsPaneServices().GetThumbnailsPane(*frame->GetMainThumbnailsBar());
    // Again relative to the state found: if the bar was visible, the command hides it and the
    // check mark goes from 1 to 0.
    const bool before = bar->IsVisible() != FALSE;
    Command(*frame, ID_VIEW_MAINTHUMBNAILPALETTE);
    EXPECT_EQ(bar->IsVisible() != FALSE, !before);
    EXPECT_EQ(State(*frame, ID_VIEW_MAINTHUMBNAILPALETTE), std::make_pair(true, before ? 0 : 1));
}

TEST_F(BarCommands, EachFullScreenCommandTogglesItsModeWithModeZero)
{
    ToolRecordingFrame* frame = Load();
    ASSERT_NE(frame, nullptr);
    struct Case {
        UINT command;
        int mode;
    };
    const Case cases[] = {
        {ID_FULLSCREEN_HIDE_TITLEBAR, 1},
        {ID_FULLSCREEN_HIDE_MENU, 2},
        {ID_FULLSCREEN_HIDE_TOOLBARS, 3},
    };
    // Every case ends in mode 0, so the next one starts outside full screen and the modes do not
    // build on each other.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Command(*frame, c.command);
        EXPECT_EQ(frame->GetFullScreenMode(), c.mode);
        EXPECT_EQ(State(*frame, c.command), std::make_pair(true, 1));
        Command(*frame, c.command);
        EXPECT_EQ(frame->GetFullScreenMode(), 0) << "pressed twice";
        EXPECT_EQ(State(*frame, c.command), std::make_pair(true, 0));
    }
}

TEST_F(BarCommands, ModeTwoWithTheMainToolbarInTheAutoHideAreaIsReportedAsThree)
{
    ToolRecordingFrame* frame = Load();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->SetFullScreenMode(2));
    EXPECT_EQ(frame->GetFullScreenMode(), 2);
    CWnd autoHideArea;
    Record().autoHideFrame = &autoHideArea;
    // The mode held by the generic frame is still 2; only the answer of the main frame changes
    // while the toolbar has an auto-hide frame.
    EXPECT_EQ(frame->GetFullScreenMode(), 3);
    EXPECT_EQ(State(*frame, ID_FULLSCREEN_HIDE_TOOLBARS).second, 1);
    // The toggle has to compare with the reported mode. 3 is reported, so pressing the command for
    // 3 leads to 0; compared with the held mode 2, it would switch to 3 instead.
    Command(*frame, ID_FULLSCREEN_HIDE_TOOLBARS);
    EXPECT_EQ(frame->CGenericFrameWnd::GetFullScreenMode(), 0) << "the command leaves the mode it shows";
    // autoHideArea is a local window, but the frame lives on until TearDown and may ask again, so
    // the pointer is cleared here.
    Record().autoHideFrame = nullptr;
}

TEST_F(BarCommands, ClosingAFloatingToolbarDocksItBackInsteadOfHidingIt)
{
    ToolRecordingFrame* frame = Load();
    ASSERT_NE(frame, nullptr);
    // The service hands out a CBasePane, while floating and docking need the CPane interface; the
    // cast gives null if the toolbar is not one.
    auto* quickAccess = dynamic_cast<CPane*>(GetBarsPaneServices().GetQuickAccessPane(*frame->GetQuickAccessToolBar()));
    ASSERT_NE(quickAccess, nullptr);
    ASSERT_NE(quickAccess->FloatPane(CRect(100, 100, 300, 140)), FALSE);
    CPaneFrameWnd* miniFrame = quickAccess->GetParentMiniFrame();
    ASSERT_NE(miniFrame, nullptr);
    EXPECT_EQ(frame->OnCloseMiniFrame(miniFrame), FALSE) << "the mini frame is not closed";
    EXPECT_NE(quickAccess->IsDocked(), FALSE);
    EXPECT_NE(quickAccess->IsVisible(), FALSE);
    // The same when the user closes the floating toolbar's own window.
    ASSERT_NE(quickAccess->FloatPane(CRect(100, 100, 300, 140)), FALSE);
    // Floating again gives the toolbar a parent mini frame anew, so the pointer from the first
    // round must not be reused.
    miniFrame = quickAccess->GetParentMiniFrame();
    ASSERT_NE(miniFrame, nullptr);
    // This takes the way of the window itself instead of calling the frame's handler directly. The
    // queue is drained before the checks so that posted work of the closing is done.
    miniFrame->CloseMiniFrame();
    qvtest::DrainQueue();
    EXPECT_NE(quickAccess->IsDocked(), FALSE);
    EXPECT_NE(quickAccess->IsVisible(), FALSE);

    // The bars' own main toolbar docks back at its recent place; a plain one closes.
    auto* mainToolbar = dynamic_cast<CPane*>(frame->GetMainToolBar());
    ASSERT_NE(mainToolbar, nullptr);
    ASSERT_NE(mainToolbar->FloatPane(CRect(100, 200, 400, 240)), FALSE);
    miniFrame = mainToolbar->GetParentMiniFrame();
    ASSERT_NE(miniFrame, nullptr);
    // A result other than FALSE allows the closing, but the handler is called on its own and the
    // mini frame stays open. That is why the same pointer can be asked about again below.
    EXPECT_NE(frame->OnCloseMiniFrame(miniFrame), FALSE);
    EXPECT_EQ(Record().mainToolbarDockedBack, 0);
    Record().mainToolbarIsOwn = true;
    EXPECT_EQ(frame->OnCloseMiniFrame(miniFrame), FALSE);
    EXPECT_EQ(Record().mainToolbarDockedBack, 1);
}

TEST_F(BarCommands, TheQuickAccessToolbarsSiteIsADockSiteOfTheFrameUnlessItIsTheToolsPanelsOwn)
{
    ToolRecordingFrame* frame = Load();
    ASSERT_NE(frame, nullptr);
    auto* quickAccess = dynamic_cast<CPane*>(GetBarsPaneServices().GetQuickAccessPane(*frame->GetQuickAccessToolBar()));
    ASSERT_NE(quickAccess, nullptr);
    // Remembered so that the toolbar can return there: the site made below is a local object and
    // ends with the test.
    CDockSite* home = quickAccess->GetParentDockSite();
    ASSERT_NE(home, nullptr);
    // A site of its own, as the tools panel makes one at its top.
    CDockSite site;
    ASSERT_NE(
        site.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 30), frame, CBRS_ALIGN_TOP, frames::kQuickAccessDockSite),
        FALSE);
    ASSERT_NE(quickAccess->DockPane(&site, nullptr, DM_RECT), FALSE);
    ASSERT_EQ(quickAccess->GetParentDockSite(), &site);
    // The baseline: the generic list lacks the site, so when the main frame lists it, the main
    // frame's own code has added it.
    const std::vector<CDockSite*> generic = frame->CGenericFrameWnd::GetDockSites();
    ASSERT_EQ(std::count(generic.begin(), generic.end(), &site), 0);
    struct Case {
        const char* what;
        bool panelsOwn;
        std::ptrdiff_t listed;
    };
    const Case cases[] = {
        {"another site", false, 1},
        {"the tools panel's own site", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With null no site counts as the panel's own, so the site is listed once. With its own
        // address set it is left out, and the count is 0.
        Record().quickAccessSite = c.panelsOwn ? &site : nullptr;
        const std::vector<CDockSite*> sites = frame->GetDockSites();
        EXPECT_EQ(std::count(sites.begin(), sites.end(), &site), c.listed);
        // Compares as many entries as the generic list has, so an added site may come after them
        // but not between them.
        EXPECT_TRUE(std::equal(generic.begin(), generic.end(), sites.begin())) << "the generic sites come first";
    }
    Record().quickAccessSite = nullptr;
    // The toolbar must leave the local site before that is destroyed at the end of the test, or it
    // would keep a parent that no longer exists.
    ASSERT_NE(quickAccess->DockPane(home, nullptr, DM_RECT), FALSE);
}

TEST_F(BarCommands, TheOptionsCommandsOpenTheSheetAtTheirPages)
{
    ToolRecordingFrame* frame = Load();
    ASSERT_NE(frame, nullptr);
    Command(*frame, ID_CUSTOMIZE_MAIN_TOOLBAR);
    Command(*frame, ID_CUSTOMIZE_QUICK_ACCESS_TOOLBAR);
    Command(*frame, ID_OPTIONS);
    // ID_OPTIONS passes 0, so it opens the sheet without naming a page. The comparison also fixes
    // the order of the three calls.
    EXPECT_EQ(Record().optionsPages, (Commands{IDD_OPTIONS_MAIN_TOOLBAR, IDD_OPTIONS_QAT, 0}));
    // The expected -1 says that the update rule enables the command without touching its check
    // mark, unlike the toggles tested above, which give 0 or 1.
    for (const UINT id : {ID_CUSTOMIZE_MAIN_TOOLBAR, ID_CUSTOMIZE_QUICK_ACCESS_TOOLBAR, ID_OPTIONS,
                          ID_CREATE_THUMBNAIL_PALETTE, ID_QA_SET_AS_REFERENCE, ID_DEFINE_VIEWS_GS,
                          ID_INDICATOR_CURR_POINT, ID_ECG_GAIN, ID_ECG_SPEED, ID_ECG_LAYOUT, ID_WF_STATUSBAR})
        EXPECT_EQ(State(*frame, id), std::make_pair(true, -1)) << id;
}

TEST_F(BarCommands, AFurtherThumbnailsBarShowsTheStudiesAndTheSignaturePanesObjectWhileItIsOffered)
{
    ToolRecordingFrame* frame = Load();
    ASSERT_NE(frame, nullptr);
    // Only the identity of this object matters; the recorder compares pointers and nothing is read
    // from it.
    const utility::intrusive_ptr<odm::SeriesBase_C> object = odm::SeriesBase_C::Create(nullptr);
    struct Case {
        const char* what;
        bool pane;
        bool offered;
        std::vector<std::string> calls;
    };
    // The order of the cases matters: once the signature pane has been made it stays with the
    // frame, so the case without a pane has to come first.
    const Case cases[] = {
        {"no signature pane", false, false, {"update studies, reload"}},
        {"the pane's check box unchecked", true, false, {"update studies, reload"}},
        {"the pane offers its object", true, true, {"signature object", "update studies, reload"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.pane)
            frame->ShowSignatureInformation(object);
        Record().signatureObject = c.offered ? object : nullptr;
        Record().paletteCalls.clear();
        // The frame is shared by the cases and each adds a palette, so the count is compared with
        // the one before the command. The new palette is taken from the end of the list.
        const std::size_t before = frame->GetThumbnailPalettes().size();
        Command(*frame, ID_CREATE_THUMBNAIL_PALETTE);
        ASSERT_EQ(frame->GetThumbnailPalettes().size(), before + 1);
        EXPECT_EQ(Record().paletteCalls, c.calls);
        CImageThumbnailsBar* bar = GetBarsPaneServices().GetBarOfPalette(*frame->GetThumbnailPalettes().back());
        ASSERT_NE(bar, nullptr);
        EXPECT_NE(GetBarsPaneServices().GetThumbnailsPane(*bar)->IsVisible(), FALSE) << "the new bar is shown";
    }
    // The record is static and holds a reference, so without this the object would live on after
    // the test.
    Record().signatureObject = nullptr;
}

TEST_F(BarCommands, TheAccessibleChildrenAreThePanelsPagesAndTheBarsBeforeTheGenericOnes)
{
    CWnd first;
    CWnd second;
    Record().subDialogs = {&first, &second};
    ToolRecordingFrame* frame = Load();
    ASSERT_NE(frame, nullptr);
    // These are the first five indexes in order: the two sub-dialogs at 0 and 1, then the main
    // toolbar, the quick-access toolbar and the tools pane at 4.
    CWnd* const own[] = {&first, &second, frame->GetMainToolBar(),
                         GetBarsPaneServices().GetQuickAccessPane(*frame->GetQuickAccessToolBar()),
                         GetToolsPanelServices().GetPaneOf(*frame->GetToolsPane())};
    const int generic = frame->CGenericFrameWnd::GetAccessibleChildCount();
    // Without any generic child the loop that checks their shifted places would run zero times and
    // prove nothing.
    ASSERT_GT(generic, 0);
    EXPECT_EQ(frame->GetAccessibleChildCount(), generic + 5);
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(frame->GetAccessibleChild(index), own[index]) << index;
    for (int index = 0; index < generic; ++index)
        EXPECT_EQ(frame->GetAccessibleChild(5 + index), frame->CGenericFrameWnd::GetAccessibleChild(index)) << index;
    // Both ends of the range answer null. With 3 generic children, for example, the valid indexes
    // run from 0 to 7, and 8 is the first beyond them.
    EXPECT_EQ(frame->GetAccessibleChild(-1), nullptr);
    EXPECT_EQ(frame->GetAccessibleChild(5 + generic), nullptr);
    // The sub-dialogs are local windows, while the frame is torn down after they are gone; the
    // list must not keep their addresses.
    Record().subDialogs.clear();
}

// --- The touch-screen window ------------------------------------------------------------------------

TEST_F(BarCommands, TheTouchScreenWindowHidesTheMainWindowWhichComesBackWhenNoneCanStart)
{
    ToolRecordingFrame* frame = Load();
    ASSERT_NE(frame, nullptr);
    const HWND window = frame->GetSafeHwnd();
    Record().mainWindow = window;
    for (const bool started : {true, false}) {
        SCOPED_TRACE(started ? "started" : "not started");
        ::ShowWindow(window, SW_SHOW);
        // The successful start leaves its entry in the list, so the list is emptied before the
        // second round counts again.
        frame->GetHiddenWindows().clear();
        Record().measurementCalls.clear();
        Record().touchModeStarted = started;
        Command(*frame, ID_TOUCH_MODE);
        EXPECT_EQ(::IsWindowVisible(window) != FALSE, !started);
        // The expected log is the same in both rounds: a start that fails is also preceded by the
        // hiding and the release, and the window is shown again only afterwards.
        EXPECT_EQ(Record().measurementCalls, std::vector<std::string>{"release linked views (hidden)"})
            << "the linked measurements let go of their views once the windows are hidden";
        const auto& hidden = frame->GetHiddenWindows();
        // A started thread leaves one entry for the main window, by which it can be found again;
        // after a failed start the entry has to be gone, since the window is visible.
        EXPECT_EQ(std::count_if(hidden.begin(), hidden.end(),
                                [window](const CMainFrame::HiddenWindow& entry) { return entry.window == window; }),
                  started ? 1 : 0);
    }
    EXPECT_EQ(Record().touchModeStarts, 2);
    EXPECT_EQ(State(*frame, ID_TOUCH_MODE), std::make_pair(true, 0)) << "no touch-screen window exists";
}

TEST_F(BarCommands, ATouchModeThreadThatIsNotRunningItsLoopYetIsLeftAlone)
{
    ToolRecordingFrame* frame = Load();
    ASSERT_NE(frame, nullptr);
    // Constructed but not started, so it is a thread object whose message loop does not run.
    CGuiThread starting;
    GetTouchModeThreadSlot().Put(&starting);
    Command(*frame, ID_TOUCH_MODE);
    // Taken out of the slot before the checks, because the slot holds the address of a local
    // object.
    GetTouchModeThreadSlot().Forget(&starting);
    EXPECT_NE(::IsWindowVisible(frame->GetSafeHwnd()), FALSE);
    EXPECT_TRUE(frame->GetHiddenWindows().empty());
    EXPECT_EQ(Record().touchModeStarts, 0);
}

// --- External tools ---------------------------------------------------------------------------------

TEST_F(BarCommands, AnExternalToolRunsWithTheShiftStateAndANumberWithoutAToolIsDisabled)
{
    // The tools have to be in the profile before the load, since the frame creates the external
    // tools bar only when there are tools.
    ASSERT_TRUE(WriteExternalTools({{L"Notes", L"notes"}}));
    ToolRecordingFrame* frame = Load();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetExternalToolsBar(), nullptr);

    // The single tool gets the first number of the range; the number after it has no tool and is
    // disabled.
    EXPECT_EQ(State(*frame, kFirstExternalToolCommand), std::make_pair(true, -1));
    EXPECT_FALSE(State(*frame, kFirstExternalToolCommand + 1).first);
    EXPECT_FALSE(State(*frame, 18199).first) << "the last number never has a tool";
    EXPECT_TRUE(State(*frame, ID_VIEW_EXTERNAL_TOOLS).first) << "the toolbar exists";

    frame->SetFocus();
    Command(*frame, kFirstExternalToolCommand);
    // The shift state is set by a delivered key and read when the command runs. The matching
    // key-up below keeps it from staying pressed for later commands and tests.
    qvtest::DeliverKey(platform::InputKind::KeyDown, VK_SHIFT);
    Command(*frame, kFirstExternalToolCommand);
    qvtest::DeliverKey(platform::InputKind::KeyUp, VK_SHIFT);
    // The command reaches the handler although it is disabled, so the handler itself has to cope
    // with a number that has no tool; the list below stays at two runs.
    Command(*frame, 18199);
    EXPECT_EQ(frame->runs, (std::vector<ToolRun>{{L"Notes", false}, {L"Notes", true}}));
}

TEST_F(BarCommands, AnExternalToolIsEnabledWhileItsMacrosCanBeGiven)
{
    // "Notes" needs nothing of the view; "Study" needs an open study for its identifier.
    ASSERT_TRUE(WriteExternalTools({{L"Notes", L"notes"}, {L"Study", L"ris %studyUID%"}}));
    ToolRecordingFrame* frame = Load();
    ASSERT_NE(frame, nullptr);
    // The numbers are looked up by name, so the test does not depend on the order of the tools. 0
    // means that the name was not found.
    const UINT notes = CExternalToolsInstance::GetInstance().FindCommand(L"Notes");
    const UINT study = CExternalToolsInstance::GetInstance().FindCommand(L"Study");
    ASSERT_NE(notes, 0u);
    ASSERT_NE(study, 0u);
    // What the application answers about its open studies.
    class OpenStudiesAnswer final : public IOpenStudies {
    public:
        // The flag can be changed while the object is registered, so one registration serves both
        // cases. No container is offered: the test relies on the yes or no answer alone.
        bool HasOpenStudies() override { return open; }
        StudiesContainer_C* GetStudiesContainer() override { return nullptr; }
        bool open = false;
    } openStudies;
    RegisterOpenStudies(&openStudies);
    struct Case {
        const char* what;
        bool studyOpen;
        bool studyToolEnabled;
    };
    const Case cases[] = {
        {"no open study", false, false},
        {"a study open", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openStudies.open = c.studyOpen;
        EXPECT_TRUE(State(*frame, notes).first);
        EXPECT_EQ(State(*frame, study).first, c.studyToolEnabled);
    }
    // The registered object is local to the test, so it is taken out before its lifetime ends.
    RegisterOpenStudies(nullptr);
}

TEST_F(BarCommands, WithoutExternalToolsTheirToolbarCommandIsDisabled)
{
    ToolRecordingFrame* frame = Load();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->GetExternalToolsBar(), nullptr);
    EXPECT_EQ(State(*frame, ID_VIEW_EXTERNAL_TOOLS), std::make_pair(false, 0));
    // Run although it is disabled and there is no bar: the handler has to manage with a null bar,
    // and the test passes if it returns without harm.
    Command(*frame, ID_VIEW_EXTERNAL_TOOLS);
    EXPECT_FALSE(State(*frame, kFirstExternalToolCommand).first);
}

// --- The main toolbar's optional buttons ----------------------------------------------------------------

TEST_F(BarCommands, TheOptionalButtonsAreThoseOfTheOpenModalitiesOrOfAll)
{
    const qvtest::CommandTableScope names;
    // A, B (CT or MR), a separator, C (MR), enlarge (a list with "All"); open study and close
    // patient are appended as every list gets them.
    ASSERT_TRUE(Profile::WriteString(L"Settings\\ToolBars", L"Main Toolbar",
                                     L"A;All|B;CT:MR|SEPARATOR;All|C;MR|ID_ENLARGE_VIEW;XA:All"));
    // The settings are cached, so the cache is dropped to make the table just written take effect;
    // the same is done again at the end after it is deleted.
    Settings::ResetCache();
    struct Case {
        const char* what;
        std::vector<std::string> modalities; // one open series each
        Commands expected;
    };
    // Of the table, A gives 1001, the separator 0 and the enlarge button 32906, all by their
    // "All"; 32987 and 33012 are the two appended commands. B and C do not list "All" and drop
    // out.
    const Commands onlyAll{1001, 0, 32906, 32987, 33012};
    // An MR series matches both B (CT:MR) and C (MR), which adds 1002 and 1003. CT matches B but
    // not C, and XA adds nothing, since the enlarge button is already there by "All".
    const Case cases[] = {
        {"no open series", {}, onlyAll},
        {"an MR series", {"MR"}, {1001, 1002, 0, 1003, 32906, 32987, 33012}},
        {"a CT and an XA series", {"CT", "XA"}, {1001, 1002, 0, 32906, 32987, 33012}},
        {"a modality the table does not name counts as All", {"ZZ"}, onlyAll},
    };
    ToolRecordingFrame* frame = Load();
    ASSERT_NE(frame, nullptr);
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The studies of the case before are closed first, so the buttons depend on this case's
        // modalities alone.
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        for (const std::string& modality : c.modalities) {
            // The counter runs on across the cases, so every study gets a uid of its own, even
            // after earlier ones were removed.
            const std::string uid = studytest::kRoot + "153." + std::to_string(++number);
            const auto study = Global_C::Instance().GetOpenStudies().OpenStudy(
                studytest::MakeRecord(uid, "Doe^Jane", "P1", 2460000), false);
            ASSERT_TRUE(study);
            studytest::SampleStore::MakeSeries(study, uid + ".1", 1, modality);
        }
        // The list starts with a value that is in no expected result, which proves that the
        // function replaces the content instead of appending to it.
        Commands commands{77};
        frame->GetMainToolbarCommands(commands);
        EXPECT_EQ(commands, c.expected);
        // Opening the studies may already have updated the toolbar, so the record is cleared to
        // leave just the one call made below.
        Record().optionalButtons.clear();
        frame->UpdateMainToolBar();
        EXPECT_EQ(Record().optionalButtons, std::vector<Commands>{c.expected}) << "the toolbar gets the list";
    }
    ASSERT_TRUE(Profile::DeleteValue(L"Settings\\ToolBars", L"Main Toolbar"));
    Settings::ResetCache();
}

}
