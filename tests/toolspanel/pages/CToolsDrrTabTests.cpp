// The reprojection page on the headless host over the frames' fakes: reading the coordinate
// edits, the window size and point checks of Update, the Update button of a computed view, one
// computation for two presses, the new view put into the active view's cell, a cancelled first
// computation, and a point picked into the focused target edits.
#include "toolspanel/pages/CToolsDrrTab.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "frames/neighbours/SectionViews.h"
#include "frames/neighbours/ViewBase.h"
#include "platform/controls/EditMessages.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageBox.h"
#include "studies/CProgressDlg.h"
#include "studies/CWorkerThread.h"
#include "studies/HeadlessProgressDlg.h"
#include "tests/MessageQueue.h"
#include "tests/WindowScreenshot.h"
#include "tests/frames/fakes/AsFake.h"
#include "tests/frames/fakes/FakePane.h"
#include "tests/frames/fakes/FakeReprojectionView.h"
#include "tests/frames/fakes/FakeScreenSegments.h"
#include "tests/frames/fakes/FakeSegment.h"
#include "tests/frames/fakes/FakeSectionViewServices.h"
#include "tests/frames/fakes/FakeView.h"
#include "tests/toolspanel/drr/DrrPhantom.h"
#include "tests/toolspanel/pages/PageFrameScene.h"
#include "workspace/segments/CSegment_Image.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

// The selection a volume tool works on is the whole series the fake view shows.
class SeriesSelections final : public ViewBaseStandIn {
public:
    // The object that really stands behind the CImageSelection pointers handed out below. The page
    // sees only the opaque type, and this class converts it back.
    struct Selection {
        odm::SeriesSubset subset;
    };
    std::shared_ptr<CImageSelection> GetVolumeSelectionForView(int viewType, IFrameView* view) override
    {
        // Recorded before the view is examined, so a request that ends with no selection is
        // counted as well.
        types.push_back(viewType);
        auto* fake = dynamic_cast<framestest::FakeView*>(view);
        if (fake == nullptr || !fake->series)
            return nullptr;
        auto* made = new Selection{odm::SeriesSubset(fake->series)};
        // The deleter converts the pointer back to Selection before deleting it, so the right
        // destructor runs and the subset with its hold on the series is released.
        return {framestest::As<CImageSelection>(made), [](CImageSelection* s) { delete framestest::As<Selection>(s); }};
    }
    odm::SeriesSubset GetSelectionSubset(const CImageSelection& selection) override
    {
        // Valid only for selections made by GetVolumeSelectionForView above, since the conversion
        // does not check the type.
        return framestest::As<const Selection>(&selection)->subset;
    }
    std::vector<int> types;
};

// One pane with a single cell that shows the image view, and an active view chosen by each test.
// The computation is passed to the page as a function, so the tests can count its runs, cancel it
// and look at the job without computing a real film.
class DrrTab : public toolstest::PageFrameScene {
protected:
    void SetUp() override
    {
        toolstest::PageFrameScene::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before its frame and host are used.
        if (HasFatalFailure())
            return;
        auto selections = std::make_unique<SeriesSelections>();
        // The plain pointer is taken before the ownership moves to the service holder. It lets a
        // test read the recorded view types and is valid until TearDown replaces the services.
        m_selections = selections.get();
        SetViewBaseServices(std::move(selections));
        m_series = drrtest::MakePhantomSeries(drrtest::Phantom{});
        // The pane gets a real window because new reprojection views are created in it; a test
        // compares the parent they were given with this very object.
        ASSERT_TRUE(m_paneWindow.CreateEx(0, AfxRegisterWndClass(0), L"pane", WS_POPUP | WS_VISIBLE, 600, 100, 200, 200,
                                          nullptr, nullptr));
        m_pane.window = &m_paneWindow;
        m_pane.views = {&m_imageView};
        m_pane.selected = 0;
        // The casts give both entries the same pointer type, which a braced list in a range loop
        // needs. Both views share the series, the pane and the segment, but only the image view is
        // placed in the cell.
        for (framestest::FakeView* view :
             {static_cast<framestest::FakeView*>(&m_imageView), static_cast<framestest::FakeView*>(&m_reprojection)}) {
            view->series = m_series;
            view->framePane = &m_pane;
            view->frameSegment = &m_segment;
        }
        m_reprojection.selection = odm::SeriesSubset(m_series);
        m_reprojection.outputSize = 16;
    }
    void TearDown() override
    {
        // Several tests destroy the page's window themselves at the end of a round and leave the
        // object, so the window is destroyed here only if it still exists.
        if (m_page && m_page->GetSafeHwnd() != nullptr)
            m_page->DestroyWindow();
        m_page.reset();
        if (m_paneWindow.GetSafeHwnd() != nullptr)
            m_paneWindow.DestroyWindow();
        // From here on m_selections must not be used, because the object it points to belonged to
        // the services replaced here.
        SetViewBaseServices(nullptr);
        if (m_series)
            m_series->Clear();
        toolstest::PageFrameScene::TearDown();
    }

    // The page with `active` as the frame's active view, made from its template and shown; the
    // computation counts its runs and does what `compute` says (by default: the view is computed).
    ::testing::AssertionResult MakePage(framestest::FakeView* active)
    {
        // Set before the page is created and updated, so the page finds the intended view from its
        // first look at the frame.
        m_frame->activeView = active;
        // Assigning over a former page deletes that object. Tests that call MakePage in a loop
        // destroy the old window first.
        m_page = std::make_unique<CToolsDrrTab>([this](toolspanel::DrrJob& job, CWorkerThread& worker) {
            ++m_computations;
            m_jobSeries = job.seriesObject;
            if (m_cancelComputation) {
                // A cancelled run leaves the job's image and up vector as they were, so nothing
                // but the worker's cancelled state tells the page how it ended.
                worker.Cancel();
            } else {
                // A film of ones, and the up vector the run used: the page makes the view computed.
                const auto side = static_cast<std::size_t>(job.imageSize);
                // The film is square: an image size of 16 gives 256 values, all 1.
                job.image = toolspanel::DrrImage{std::vector<std::int32_t>(side * side, 1), 1, 1};
                job.upVector = zolib::Point3{0.0, 0.0, 1.0};
            }
            return std::intptr_t{0};
        });
        if (!m_page->Create(IDD_TOOLS_DRR_TAB, m_frame))
            return ::testing::AssertionFailure() << "the page is not made from its template";
        m_page->ShowWindow(SW_SHOW);
        // A page destroyed before took the focus with it.
        m_frame->SetFocus();
        m_page->UpdateFromView();
        qvtest::DrainQueue();
        return ::testing::AssertionSuccess();
    }

    // For a look at what was drawn: the screen as a PNG in QV_SCREENSHOT_DIR when it is set.
    void SaveScreenWhenAsked(const char* name)
    {
        // Without the variable nothing is written and the test goes on, so the picture is an aid
        // for the eye and not a condition.
        const char* folder = std::getenv("QV_SCREENSHOT_DIR");
        if (folder == nullptr)
            return;
        std::string error;
        EXPECT_TRUE(m_host->SaveScreenshot(std::filesystem::path(folder) / name, error)) << error;
    }

    // The id must belong to an edit of the page's template that is a CEditEx, because the result
    // of the cast is dereferenced without a check.
    CEditEx& Edit(int id) { return *dynamic_cast<CEditEx*>(m_page->GetDlgItem(id)); }
    bool IsEnabled(int id) { return m_page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // The click notice goes straight to the page and not through the button, so the page's handler
    // runs even when the button is disabled. Tests that care about the button's state ask
    // IsEnabled separately.
    void Click(int id)
    {
        m_page->SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(id), static_cast<WORD>(BN_CLICKED)),
                            reinterpret_cast<LPARAM>(m_page->GetDlgItem(id)->GetSafeHwnd()));
    }
    void Type(int id, const wchar_t* text)
    {
        Edit(id).SetWindowText(text);
        // The change notice is sent explicitly, so the page's handler runs after the new text is
        // in place, whatever the control itself reports.
        m_page->SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(id), static_cast<WORD>(EN_CHANGE)),
                            reinterpret_cast<LPARAM>(Edit(id).GetSafeHwnd()));
    }
    // Every edit filled: the six coordinates and the window size.
    void TypeAll(const wchar_t* view, const wchar_t* target, const wchar_t* size)
    {
        // Relies on the x, y and z edits of each group having consecutive ids. One text fills all
        // three, so "7" for the view gives the point (7, 7, 7).
        for (int i = 0; i < 3; ++i) {
            Type(CToolsDrrTab::kViewXId + i, view);
            Type(CToolsDrrTab::kTargetXId + i, target);
        }
        Type(CToolsDrrTab::kWindowSizeId, size);
    }

    // Not owned; the view services hold the object.
    SeriesSelections* m_selections = nullptr;
    SeriesPtr m_series;
    framefakes::FakeSectionViewServices m_sections;
    // Must stay declared after m_sections: members are built in order and destroyed in reverse, so
    // the override begins and ends while the fake it refers to is alive.
    app::ServiceOverride<SectionViewServices> m_sectionsInPlace = OverrideSectionViewServices(m_sections);
    CWnd m_paneWindow;
    framestest::FakePane m_pane{"pane"};
    CSegment_Image m_segment;
    framestest::FakeView m_imageView{"image view"};
    framefakes::FakeReprojectionView m_reprojection{"computed reprojection"};
    std::unique_ptr<CToolsDrrTab> m_page;
    // Atomic because the computation is handed to a worker while the test reads the count from its
    // own thread.
    std::atomic<int> m_computations{0};
    SeriesPtr m_jobSeries;
    // Read when the computation runs and not when the page is made, so it has to be set before
    // Update is pressed.
    bool m_cancelComputation = false;
};

TEST_F(DrrTab, CoordinateEditsAreReadAsNumbersAndShownWithOneDecimal)
{
    ASSERT_TRUE(MakePage(&m_imageView));
    struct Case {
        const wchar_t* text;
        bool accepted;
        double value;         // stored when accepted
        const wchar_t* shown; // the edit's text afterwards
    };
    // Reading stops at the first character that is not part of a number, so "10abc" gives 10. The
    // edit shows a rounded text while the value keeps its digits: 12.345 is stored, 12.3 is shown.
    // A refused text stays as typed. "-0" keeps its sign in the text, yet compares equal to 0.0.
    const Case cases[] = {
        {L"0", true, 0.0, L"0.0"},          {L"0.0", true, 0.0, L"0.0"},      {L"-0", true, 0.0, L"-0.0"},
        {L"abc", false, 0.0, L"abc"},       {L"", false, 0.0, L""},           {L"12.345", true, 12.345, L"12.3"},
        {L"10abc", true, 10.0, L"10.0"},    {L"1e999", false, 0.0, L"1e999"}, // beyond the range of a double
        {L"-1e999", false, 0.0, L"-1e999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << std::string(c.text, c.text + std::wcslen(c.text)) << "\"");
        CEditEx& edit = Edit(CToolsDrrTab::kViewXId);
        edit.SetWindowText(c.text);
        // A value no case yields. Finding it unchanged after a refusal proves that the parser does
        // not touch its output when it returns false.
        double value = -77.0;
        EXPECT_EQ(m_page->ParseCoordinateEdit(edit, value), c.accepted);
        EXPECT_EQ(value, c.accepted ? c.value : -77.0);
        std::wstring shown;
        edit.GetWindowText(shown);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(DrrTab, WindowSizesOutsideFiftyToFiveThousandAreRefusedWithTheWholeTextSelected)
{
    struct Case {
        const wchar_t* size;
        bool refused;
    };
    // Both limits belong to the range: 50 and 5000 pass, 49.9 and 5000.1 do not. Text without a
    // number is refused with the same message as a size out of range.
    for (const Case& c :
         {Case{L"50", false}, Case{L"5000", false}, Case{L"49.9", true}, Case{L"5000.1", true}, Case{L"big", true}}) {
        SCOPED_TRACE(std::string(c.size, c.size + std::wcslen(c.size)));
        // Each round starts with the image view in the cell, whatever an accepted round before it
        // has put there.
        m_pane.views = {&m_imageView};
        ASSERT_TRUE(MakePage(&m_imageView));
        // The view and target points differ, so only the window size can be the reason for a
        // refusal.
        TypeAll(L"1", L"2", c.size);
        platform::ClearRecordedMessageBoxCalls();
        Click(CToolsDrrTab::kUpdateId);
        const auto boxes = platform::RecordedMessageBoxCalls();
        if (c.refused) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, LoadStringText(IDS_DRR_VALID_WINDOW_SIZE));
            EXPECT_EQ(boxes[0].style & MB_ICONWARNING, static_cast<UINT>(MB_ICONWARNING));
            CEditEx& edit = Edit(CToolsDrrTab::kWindowSizeId);
            EXPECT_EQ(::GetFocus(), edit.GetSafeHwnd());
            // Starting values that cannot pass the checks below: if the edit did not answer, 1 and
            // 0 would remain. For "49.9" the whole text is the range 0 to 4.
            DWORD start = 1, end = 0;
            edit.SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            EXPECT_EQ(start, 0u);
            EXPECT_EQ(end, static_cast<DWORD>(edit.GetWindowTextLength()));
        } else {
            EXPECT_TRUE(boxes.empty());
            ASSERT_FALSE(m_sections.MadeReprojectionViews().empty());
            // The typed size must reach the view that was made, not just pass the check.
            EXPECT_EQ(m_sections.MadeReprojectionViews().back()->parameters.windowSize, std::wcstod(c.size, nullptr));
        }
        m_page->DestroyWindow();
    }
}

TEST_F(DrrTab, AnUnreadableCoordinateStopsUpdateAtItsEditKeepingThoseReadBefore)
{
    ASSERT_TRUE(MakePage(&m_imageView));
    Click(CToolsDrrTab::kArbitraryId);
    TypeAll(L"7", L"8", L"300");
    // Only the target's y is spoilt. The edits are read from the view's x to the target's z, so
    // the four before it have been stored by then: the view point is (7, 7, 7) and the target's x
    // is 8.
    Type(CToolsDrrTab::kTargetXId + 1, L"y?");
    platform::ClearRecordedMessageBoxCalls();
    Click(CToolsDrrTab::kUpdateId);
    const auto boxes = platform::RecordedMessageBoxCalls();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, LoadStringText(IDS_ENTER_VALID_FLOATING_VALUE));
    // The focus goes to the very edit that could not be read, so the user can correct it at once.
    EXPECT_EQ(::GetFocus(), Edit(CToolsDrrTab::kTargetXId + 1).GetSafeHwnd());
    EXPECT_EQ(m_page->GetParameters().viewPoint, (zolib::Point3{7.0, 7.0, 7.0}));
    EXPECT_EQ(m_page->GetParameters().target.x, 8.0);
    EXPECT_EQ(m_computations.load(), 0);
}

TEST_F(DrrTab, EqualPointsInTheFreeDirectionAreRefused)
{
    ASSERT_TRUE(MakePage(&m_imageView));
    Click(CToolsDrrTab::kArbitraryId);
    // Direction 3 is the free one, in which the coordinate edits can be changed; the other
    // directions are presets.
    EXPECT_EQ(m_page->GetParameters().direction, 3);
    EXPECT_TRUE(IsEnabled(CToolsDrrTab::kViewXId));
    // Both points become (5, 5, 5). The size 300 is within the limits, so the refusal can only
    // come from the equal points.
    TypeAll(L"5", L"5", L"300");
    platform::ClearRecordedMessageBoxCalls();
    Click(CToolsDrrTab::kUpdateId);
    const auto boxes = platform::RecordedMessageBoxCalls();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, LoadStringText(IDS_PLS_ENTER_DIFF_TARGET_AND_VIEW));
    EXPECT_EQ(::GetFocus(), Edit(CToolsDrrTab::kTargetXId).GetSafeHwnd());
    EXPECT_EQ(m_computations.load(), 0);
    EXPECT_TRUE(m_sections.MadeReprojectionViews().empty());
}

TEST_F(DrrTab, AComputedReprojectionViewDisablesUpdateUntilAnEditChanges)
{
    m_reprojection.computed = true;
    // View point, target, window size and direction, in this order. Direction 2 is a preset, so
    // the coordinate edits are expected to be disabled.
    m_reprojection.parameters = {{0.0, 0.0, 900.0}, {0.0, 0.0, 10.0}, 250.0, 2};
    ASSERT_TRUE(MakePage(&m_reprojection));
    EXPECT_EQ(m_page->GetParameters().takenFromView, 1);
    EXPECT_EQ(m_page->GetParameters().windowSize, 250.0);
    std::wstring text;
    // The third view edit holds z, so 900 is shown there with one decimal.
    Edit(CToolsDrrTab::kViewXId + 2).GetWindowText(text);
    EXPECT_EQ(text, L"900.0");
    EXPECT_FALSE(IsEnabled(CToolsDrrTab::kUpdateId));
    EXPECT_TRUE(IsEnabled(CToolsDrrTab::kWindowSizeId));
    // The coordinates are editable only for the free direction.
    EXPECT_FALSE(IsEnabled(CToolsDrrTab::kViewXId));
    // The new size differs from the view's 250, so the page no longer matches the computed view
    // and there is something to compute again.
    Type(CToolsDrrTab::kWindowSizeId, L"260");
    EXPECT_TRUE(IsEnabled(CToolsDrrTab::kUpdateId));
}

TEST_F(DrrTab, UpdateTwiceWithoutChangesComputesOnce)
{
    // The active view is itself a reprojection view that has not been computed. Update therefore
    // fills this view in place, and its computed flag is what the test looks at.
    ASSERT_TRUE(MakePage(&m_reprojection));
    Click(CToolsDrrTab::kTopId);
    Click(CToolsDrrTab::kUpdateId);
    EXPECT_EQ(m_computations.load(), 1);
    EXPECT_TRUE(m_reprojection.computed);
    // The job carries the active view's series.
    EXPECT_EQ(m_jobSeries, m_series);
    // This press reaches the page's handler even if the button is disabled, so the unchanged count
    // shows that the handler itself declines to compute the same view again.
    Click(CToolsDrrTab::kUpdateId);
    EXPECT_EQ(m_computations.load(), 1);
    // Now the page mirrors the computed view.
    EXPECT_EQ(m_page->GetParameters().takenFromView, 1);
    EXPECT_FALSE(IsEnabled(CToolsDrrTab::kUpdateId));
}

// What happens to the active view while the progress window runs its loop, on the interface
// thread: a closing study or an ended load may take it out of its cell or make another view active.
enum class DuringComputation { Nothing, ActiveViewGone, ViewLeftItsCell };

// In each case the new view is made and the computation runs once. What differs is the end: the
// view goes into the cell only if the run was not cancelled, the active view is still active and
// it is still in its cell; otherwise it is destroyed.
TEST_F(DrrTab, ANewViewReplacesTheActiveViewInItsCellOnlyWhenComputedAndTheViewIsStillThere)
{
    struct Case {
        const char* name;
        bool cancel;
        DuringComputation during;
        bool replaced; // else the new view is destroyed
    };
    const Case cases[] = {
        {"computed", false, DuringComputation::Nothing, true},
        {"cancelled", true, DuringComputation::Nothing, false},
        {"computed, the active view gone meanwhile", false, DuringComputation::ActiveViewGone, false},
        {"computed, the active view out of its cell meanwhile", false, DuringComputation::ViewLeftItsCell, false},
    };
    framestest::FakeView other{"another view"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh fakes: nothing seen by one case counts for the next.
        framefakes::FakeSectionViewServices sections;
        // Takes the place of the fixture's own section services for this round. Declared after the
        // fake, it goes out of scope first.
        const auto inPlace = OverrideSectionViewServices(sections);
        m_pane.replacements.clear();
        m_pane.views = {&m_imageView};
        m_cancelComputation = c.cancel;
        m_computations = 0;
        CProgressDlg::RegisterMaker(
            [this, &c, &other](const std::wstring& caption, CWorkerThread& worker, bool cancellable, HWND parent) {
                auto made = std::make_unique<HeadlessProgressDlg>(caption, worker, cancellable, parent);
                // The opening of the progress window is the moment for the disturbance: the new
                // view already has to exist, and the page has yet to decide where it goes.
                made->onOpened = [this, &c, &other](HeadlessProgressDlg&) {
                    if (c.during == DuringComputation::ActiveViewGone)
                        m_frame->activeView = nullptr;
                    else if (c.during == DuringComputation::ViewLeftItsCell)
                        m_pane.views = {&other};
                };
                return made;
            });
        ASSERT_TRUE(MakePage(&m_imageView));
        Click(CToolsDrrTab::kRightId);
        Click(CToolsDrrTab::kUpdateId);
        // The maker refers to this round's case, so it is removed before the first assertion that
        // could leave the test.
        CProgressDlg::RegisterMaker(nullptr);
        EXPECT_EQ(m_computations.load(), 1);
        // Holds for the cancelled and disturbed cases too, because the new view is created in the
        // pane's window before the outcome is known.
        ASSERT_EQ(sections.createdIn.size(), 1u);
        EXPECT_EQ(sections.createdIn[0], &m_paneWindow);
        if (c.replaced) {
            ASSERT_EQ(m_pane.replacements.size(), 1u);
            ASSERT_EQ(sections.MadeReprojectionViews().size(), 1u);
            framefakes::FakeReprojectionView* made = sections.MadeReprojectionViews().front().get();
            EXPECT_EQ(sections.destroyed, 0);
            // Cell 0 is the one the fixture selected and in which the active view stood. The old
            // view is to be destroyed by the replacement, since the new one takes its place.
            EXPECT_EQ(m_pane.replacements[0].cell, 0);
            EXPECT_EQ(m_pane.replacements[0].view, made);
            EXPECT_TRUE(m_pane.replacements[0].destroyOld);
            // Made on the page's selection with the preset from the right.
            EXPECT_EQ(made->selection, odm::SeriesSubset(m_series));
            EXPECT_EQ(made->parameters.direction, 1);
            // Direction 1 looks from the right: the view point lies 1000 along x from the centre
            // of the series, with y and z unchanged.
            EXPECT_EQ(made->parameters.viewPoint, (drrtest::CentreOf(m_series) + zolib::Point3{1000.0, 0.0, 0.0}));
        } else {
            EXPECT_TRUE(m_pane.replacements.empty());
            // Exactly one destruction and no view left over: the unused view is neither leaked nor
            // destroyed twice.
            EXPECT_EQ(sections.destroyed, 1);
            EXPECT_TRUE(sections.MadeReprojectionViews().empty());
        }
        m_page->DestroyWindow();
        // Leaves no active view behind between rounds; MakePage sets it again.
        m_frame->activeView = nullptr;
    }
}

// A progress window whose window cannot be made: it ends at once without letting the worker run.
class UnmadeProgressWindow final : public CProgressDlg {
public:
    UnmadeProgressWindow(const std::wstring& caption, CWorkerThread& worker, bool cancellable, HWND parent)
        : CProgressDlg(caption, worker, cancellable, parent)
    {
    }
    // Returns as a cancelled dialog does and never starts the worker, so the page itself has to
    // bring the computation to an end.
    INT_PTR DoModal() override { return IDCANCEL; }
    HWND GetSafeHwnd() const override { return nullptr; }
};

TEST_F(DrrTab, AProgressWindowThatCannotBeMadeLeavesTheComputationCancelledNotWaitingForEver)
{
    CProgressDlg::RegisterMaker([](const std::wstring& caption, CWorkerThread& worker, bool cancellable, HWND parent) {
        return std::make_unique<UnmadeProgressWindow>(caption, worker, cancellable, parent);
    });
    ASSERT_TRUE(MakePage(&m_imageView));
    bool cancelledWhenRun = false;
    // The page from MakePage is replaced by one whose computation notes whether the cancel request
    // was already there when it began. The frame keeps the active view set by the first page's
    // creation.
    m_page = std::make_unique<CToolsDrrTab>([&](toolspanel::DrrJob&, CWorkerThread& worker) {
        ++m_computations;
        // The flag is read inside the computation, because a request that came only afterwards
        // would not have stopped a real run.
        cancelledWhenRun = worker.cancelRequested.load();
        return std::intptr_t{0};
    });
    ASSERT_TRUE(m_page->Create(IDD_TOOLS_DRR_TAB, m_frame));
    m_page->ShowWindow(SW_SHOW);
    m_page->UpdateFromView();
    Click(CToolsDrrTab::kTopId);
    Click(CToolsDrrTab::kUpdateId);
    CProgressDlg::RegisterMaker(nullptr);
    // The computation still runs once, already cancelled, and the press returns. A page that
    // waited for a worker nobody started would hang here.
    EXPECT_EQ(m_computations.load(), 1);
    EXPECT_TRUE(cancelledWhenRun);
    // Cancelled: the new view is in no cell and goes.
    EXPECT_TRUE(m_pane.replacements.empty());
    EXPECT_EQ(m_sections.destroyed, 1);
}

TEST_F(DrrTab, APointPickedWhileTheTargetEditsHaveTheFocusFillsTheTarget)
{
    ASSERT_TRUE(MakePage(&m_imageView));
    Click(CToolsDrrTab::kArbitraryId);
    // The focus is really moved and the notice is sent as well: the page learns its group from the
    // notice, while the later check of the focus needs a real starting point.
    Edit(CToolsDrrTab::kTargetXId + 1).SetFocus();
    m_page->SendMessage(WM_COMMAND,
                        MAKELONG(static_cast<WORD>(CToolsDrrTab::kTargetXId + 1), static_cast<WORD>(EN_SETFOCUS)),
                        reinterpret_cast<LPARAM>(Edit(CToolsDrrTab::kTargetXId + 1).GetSafeHwnd()));
    // The groups are numbered 1 for the view point and 2 for the target. A negative number means
    // that no group is active and tells which one was left last, so 2 becomes -2 after the pick.
    ASSERT_EQ(m_page->GetFocusedGroup(), 2);
    // The focused group's edits are drawn white on black, the others on their usual white.
    m_page->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    SaveScreenWhenAsked("drr-page-target-group.png");
    // Right of the text, halfway down.
    CRect client;
    Edit(CToolsDrrTab::kViewXId).GetClientRect(&client);
    // Three pixels from the right edge, clear of the short number in the edit, so the pixel shows
    // the background and not a digit.
    const POINT inside{client.right - 3, client.bottom / 2};
    EXPECT_EQ(qvtest::ScreenPixel(Edit(CToolsDrrTab::kTargetXId + 2).GetSafeHwnd(), inside), RGB(0, 0, 0));
    EXPECT_NE(qvtest::ScreenPixel(Edit(CToolsDrrTab::kViewXId).GetSafeHwnd(), inside), RGB(0, 0, 0));
    // The point is given with the page's own series, which is the condition for it to be taken
    // into the target.
    Global_C::Instance().SetPointSelection(std::nullopt, zolib::Point3{3.0, -4.5, 12.7},
                                           utility::intrusive_ptr<odm::Series>(m_series.get()));
    // The page is given the chance to handle the new point through the message queue before its
    // state is read.
    qvtest::DrainQueue();
    EXPECT_EQ(m_page->GetParameters().target, (zolib::Point3{3.0, -4.5, 12.7}));
    EXPECT_EQ(m_page->GetFocusedGroup(), -2);
    EXPECT_EQ(::GetFocus(), Edit(CToolsDrrTab::kWindowSizeId).GetSafeHwnd());
    std::wstring text;
    Edit(CToolsDrrTab::kTargetXId + 2).GetWindowText(text);
    EXPECT_EQ(text, L"12.7");
    // The point selection is global, so it is cleared here to keep it from reaching the tests that
    // follow.
    Global_C::Instance().ClearPointSelection();
    m_page->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_NE(qvtest::ScreenPixel(Edit(CToolsDrrTab::kTargetXId + 2).GetSafeHwnd(), inside), RGB(0, 0, 0));
}

// The selection is asked for as a reprojection view's, and a view whose segment is a linked
// pair leaves nothing to compute: every control of the page is disabled.
TEST_F(DrrTab, TheSelectionIsAReprojectionViewsAndALinkedPairDisablesThePage)
{
    framefakes::FakeScreenSegments screenSegments;
    framefakes::FakeSegment segment;
    struct Case {
        const char* name;
        bool linkedPair;
        bool enabled; // the direction buttons, the window size and Update
    };
    for (const Case& c : {Case{"a plain segment", false, true}, Case{"a linked pair", true, false}}) {
        SCOPED_TRACE(c.name);
        // Emptied for each round, so the types checked below come from this round's page.
        m_selections->types.clear();
        segment.linkedPair = c.linkedPair;
        m_imageView.frameSegment = &segment;
        // The services receive their own copy of the fake, so the local one is still there to be
        // copied for the next round.
        SetScreenSegmentServices(std::make_unique<framefakes::FakeScreenSegments>(screenSegments));
        ASSERT_TRUE(MakePage(&m_imageView));
        // The loop below would pass without a single check if nothing had been asked for.
        ASSERT_FALSE(m_selections->types.empty());
        for (const int type : m_selections->types)
            EXPECT_EQ(type, 0x203);
        // Expected in both rounds: the linked pair disables the controls, but the selection is
        // still taken over.
        EXPECT_EQ(m_page->GetParameters().selection, odm::SeriesSubset(m_series));
        for (const int id : {CToolsDrrTab::kAnteriorId, CToolsDrrTab::kRightId, CToolsDrrTab::kTopId,
                             CToolsDrrTab::kArbitraryId, CToolsDrrTab::kWindowSizeId, CToolsDrrTab::kUpdateId})
            EXPECT_EQ(IsEnabled(id), c.enabled) << id;
        m_page->DestroyWindow();
        // The view goes back to the fixture's segment and the usual services are registered again,
        // so nothing refers to this test's local fakes after it ends.
        m_imageView.frameSegment = &m_segment;
        RegisterScreenSegmentServices();
    }
}

// The focus leaving a coordinate edit keeps its group while the main window stays active (the
// user is picking a point in a view); another top-level window coming forward ends the group.
TEST_F(DrrTab, LeavingAnEditEndsItsGroupOnlyForAnotherTopLevelWindow)
{
    CWnd elsewhere;
    ASSERT_TRUE(elsewhere.CreateEx(0, AfxRegisterWndClass(0), L"elsewhere", WS_POPUP | WS_VISIBLE, 900, 100, 100, 100,
                                   nullptr, nullptr));
    struct Case {
        const char* name;
        bool otherWindowActive;
        int group; // afterwards
    };
    // The two rounds take the same steps and differ only in the active window. Group 2 stays 2
    // while the frame is active and becomes -2, left, when the other window is.
    for (const Case& c : {Case{"the main window active", false, 2}, Case{"another window active", true, -2}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(MakePage(&m_imageView));
        Click(CToolsDrrTab::kArbitraryId);
        CEditEx& edit = Edit(CToolsDrrTab::kTargetXId);
        m_page->SendMessage(WM_COMMAND,
                            MAKELONG(static_cast<WORD>(CToolsDrrTab::kTargetXId), static_cast<WORD>(EN_SETFOCUS)),
                            reinterpret_cast<LPARAM>(edit.GetSafeHwnd()));
        ASSERT_EQ(m_page->GetFocusedGroup(), 2);
        // The frame must be the application's main window, otherwise activating it would not stand
        // for the user turning to a view.
        ASSERT_EQ(AfxGetThread()->GetMainWnd(), m_frame);
        ::SetActiveWindow(c.otherWindowActive ? elsewhere.GetSafeHwnd() : m_frame->GetSafeHwnd());
        // Makes sure the activation took effect before the focus notice is sent, because that
        // notice is judged by the window active at that time.
        ASSERT_EQ(::GetActiveWindow(), c.otherWindowActive ? elsewhere.GetSafeHwnd() : m_frame->GetSafeHwnd());
        m_page->SendMessage(WM_COMMAND,
                            MAKELONG(static_cast<WORD>(CToolsDrrTab::kTargetXId), static_cast<WORD>(EN_KILLFOCUS)),
                            reinterpret_cast<LPARAM>(edit.GetSafeHwnd()));
        EXPECT_EQ(m_page->GetFocusedGroup(), c.group);
        m_page->DestroyWindow();
    }
    elsewhere.DestroyWindow();
}

// A point picked in a view of another series is not the selection's: the target stays, and the
// group is left as for any pick.
TEST_F(DrrTab, APointOfAnotherSeriesLeavesTheTargetUnchanged)
{
    ASSERT_TRUE(MakePage(&m_imageView));
    Click(CToolsDrrTab::kArbitraryId);
    const zolib::Point3 before = m_page->GetParameters().target;
    m_page->SendMessage(WM_COMMAND,
                        MAKELONG(static_cast<WORD>(CToolsDrrTab::kTargetXId), static_cast<WORD>(EN_SETFOCUS)),
                        reinterpret_cast<LPARAM>(Edit(CToolsDrrTab::kTargetXId).GetSafeHwnd()));
    ASSERT_EQ(m_page->GetFocusedGroup(), 2);
    // Made from the same phantom values as the page's series but as a separate object, so equal
    // contents alone must not make its point acceptable.
    const SeriesPtr other = drrtest::MakePhantomSeries(drrtest::Phantom{});
    Global_C::Instance().SetPointSelection(std::nullopt, zolib::Point3{3.0, -4.5, 12.7},
                                           utility::intrusive_ptr<odm::Series>(other.get()));
    qvtest::DrainQueue();
    EXPECT_EQ(m_page->GetParameters().target, before);
    // The pick ends the group although its point was not used, so the user is not left in a
    // picking state.
    EXPECT_EQ(m_page->GetFocusedGroup(), -2);
    Global_C::Instance().ClearPointSelection();
    other->Clear();
}

// The control key held down (to pick a point in a view) gives the focus back to the group left
// last and keeps it there; let go, the group is left for the window size.
TEST_F(DrrTab, TheControlKeyReturnsTheFocusToTheGroupLeftAndHoldsItThere)
{
    ASSERT_TRUE(MakePage(&m_imageView));
    Click(CToolsDrrTab::kArbitraryId);
    Edit(CToolsDrrTab::kViewXId + 1).SetFocus();
    m_page->SendMessage(WM_COMMAND,
                        MAKELONG(static_cast<WORD>(CToolsDrrTab::kViewXId + 1), static_cast<WORD>(EN_SETFOCUS)),
                        reinterpret_cast<LPARAM>(Edit(CToolsDrrTab::kViewXId + 1).GetSafeHwnd()));
    // The group is left by a direct call, which turns 1 into -1. The remembered number is what the
    // control key uses to find its way back.
    m_page->LeaveCoordinateGroup(true);
    ASSERT_EQ(m_page->GetFocusedGroup(), -1);
    // Delivered to this page alone and at once, so the state can be checked on the next line
    // without emptying the queue.
    NotificationManagerHolder::Get().SendTo(*m_page, static_cast<std::uint32_t>(NotificationCode::ControlKeyDown));
    // The focus returns to the first edit of the group, x, although it was in y before the group
    // was left.
    EXPECT_EQ(::GetFocus(), Edit(CToolsDrrTab::kViewXId).GetSafeHwnd());
    EXPECT_EQ(m_page->GetFocusedGroup(), 1);
    // Held: the group is not left.
    m_page->LeaveCoordinateGroup(true);
    EXPECT_EQ(m_page->GetFocusedGroup(), 1);
    // The test does not ask for the group to be left this time; letting the key go does it and
    // moves the focus on to the window size.
    NotificationManagerHolder::Get().SendTo(*m_page, static_cast<std::uint32_t>(NotificationCode::ControlKeyUp));
    EXPECT_EQ(m_page->GetFocusedGroup(), -1);
    EXPECT_EQ(::GetFocus(), Edit(CToolsDrrTab::kWindowSizeId).GetSafeHwnd());
}
}
