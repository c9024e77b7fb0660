// The views the main frame puts into a pane in place of another (3D, analysis, projection), the
// registration working areas, the reset of the stored projection parameters and the frame's
// single tool windows, over fakes of the views, panes, segments and windows they call.
#include "app/notify/NotificationCode.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/Options.h"
#include "frames/neighbours/QuantitativeAnalysis.h"
#include "frames/neighbours/Registration.h"
#include "frames/neighbours/Rois.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/SectionViews.h"
#include "frames/neighbours/Signatures.h"
#include "frames/neighbours/ThreeDViews.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/WorkingAreas.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/ProjectionTest.h"
#include "objectmodel/VirtualImage_C.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "studies/CProgressDlg.h"
#include "studies/CWorkerThread.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/frames/fakes/FakeScreenSegments.h"
#include "tests/frames/main/OrderTestSeries.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace viewreplacementtest {

using viewfakes::As;
using viewfakes::SeriesPtr;

using viewfakes::FakePane;

// A view of the view fakes whose settings and modes the record logs.
class View final : public viewfakes::View {
public:
    // The bodies of both overrides stand further down, because they write to the record, and the
    // record itself needs this type for its pointers.
    void ApplyViewSettings(const ImageData::ViewSettings* settings, bool resetUnset) override;
    void SetViewMode(int mode, bool reset) override;
};

// A view of the view fakes with its name.
View Named(const std::string& name)
{
    View view;
    view.name = name;
    return view;
}

// An image selection: its series and key, and whether its images form a volume.
struct Selection {
    odm::SeriesSubset subset;
    bool formsVolume = true;
};

// What the fakes were asked, in order, and what they answer.
struct Record {
    // The tests compare this list as a whole, so a call too many, a missing call and a changed
    // order each fail.
    std::vector<std::string> calls;
    View* made3D = nullptr;       // the view Create3DView answers (null: it cannot be made)
    View* madeAnalysis = nullptr; // the view CreateAnalysisView answers
    bool owner = true;            // the active view's pane has an embedded-area owner
    // Only the address matters: Areas hands it out as the opened window and later recognises the
    // window by it. Nothing in the fakes reads it as a window.
    int embedded = 0;             // stands for an opened embedded area
    int ownerToken = 0;           // stands for the owner of embedded areas
    viewfakes::FakeWorkingArea* inner = nullptr; // the opened area's inner working area
    std::vector<std::wstring> boxes;
    std::vector<UINT> boxStyles;
};

// The record outlives the single test, so the fixture's constructor assigns a fresh one. Without
// that, calls and answers of one test would show up in the next.
Record& TheRecord()
{
    static Record record;
    return record;
}

void Log(const std::string& call)
{
    TheRecord().calls.push_back(call);
}

// The cast holds only for views of this test's own View type, so other view fakes must not be put
// into the panes here. A null view is logged as "none" instead of being dereferenced.
std::string NameOf(IFrameView* view)
{
    return view != nullptr ? As<View>(view)->name : std::string("none");
}

void View::ApplyViewSettings(const ImageData::ViewSettings*, bool)
{
    Log("settings for " + name);
}

void View::SetViewMode(int mode, bool)
{
    Log("mode " + std::to_string(mode) + " for " + name);
}

// Stands in for the message box while the fixture has it registered: it keeps text and style and
// answers IDOK at once, so no test waits for a user. A null text is kept as an empty string.
int RecordingBox(HWND, LPCWSTR text, LPCWSTR, UINT style, WORD)
{
    TheRecord().boxes.emplace_back(text != nullptr ? text : L"");
    TheRecord().boxStyles.push_back(style);
    return IDOK;
}

class Views final : public viewfakes::FakeViewBase {
public:
    odm::SeriesSubset GetSelectionSubset(const CImageSelection& selection) override
    {
        // Selections in these tests are Selection objects behind a CImageSelection pointer, made
        // by SelectionOf or by BuildImageSelection below. The cast back relies on that.
        return As<const Selection>(&selection)->subset;
    }
    bool CanBuildVolumeFromSelection(int purpose, const CImageSelection& selection) override
    {
        // Any purpose but 5 is answered with false, so the cases that expect a 3D view also check
        // which purpose the frame asks about.
        return purpose == 5 && As<const Selection>(&selection)->formsVolume;
    }
    std::shared_ptr<CImageSelection> BuildImageSelection(int mode, const SeriesPtr& series) override
    {
        Log("selection of mode " + std::to_string(mode));
        auto* selection = new Selection{odm::SeriesSubset(series)};
        // The deleter casts back before it deletes, because the object was allocated as a
        // Selection. Deleting it through the CImageSelection pointer would be undefined behaviour.
        return {As<CImageSelection>(selection), [](CImageSelection* made) { delete As<Selection>(made); }};
    }
};

// The pane of the views: the cells it takes and its grid are recorded with the calls; it has an
// embedded-area owner while the record says so.
class ReplacingPane final : public FakePane {
public:
    void ReplaceCellView(std::int32_t cell, IFrameView* view, bool redraw, bool destroyOld) override
    {
        // For cell 1, the view "new" and both flags set, this gives "cell 1 takes new, redrawn,
        // old view destroyed". The flags are part of the text, so a changed flag fails the
        // comparison of the calls.
        Log("cell " + std::to_string(cell) + " takes " + NameOf(view) + (redraw ? ", redrawn" : "") +
            (destroyOld ? ", old view destroyed" : ""));
        // The base still gets the call, so that the cell really changes: the projection test
        // expects the frame to answer the view found there afterwards.
        FakePane::ReplaceCellView(cell, view, redraw, destroyOld);
    }
    bool SetGrid(std::int32_t columns, std::int32_t rows) override
    {
        // Only the request is recorded. The cells set by the fixture stay as they are, whatever
        // grid is asked for.
        Log("grid " + std::to_string(columns) + " x " + std::to_string(rows));
        return true;
    }
    CEmbeddedWorkingAreaGenericOwner* GetEmbeddedWorkingAreaOwner() const override
    {
        return TheRecord().owner ? As<CEmbeddedWorkingAreaGenericOwner>(&TheRecord().ownerToken) : nullptr;
    }
};

class Areas final : public viewfakes::FakeWorkingAreas {
public:
    CEmbeddedWorkingAreaWnd* OpenRegistrationArea(CEmbeddedWorkingAreaGenericOwner&, int kind,
                                                  const std::shared_ptr<CImageSelection>& selection) override
    {
        Log("open area " + std::to_string(kind) + (selection ? " with the selection" : ""));
        return As<CEmbeddedWorkingAreaWnd>(&TheRecord().embedded);
    }
    IFrameWorkingArea* GetInnerWorkingArea(CEmbeddedWorkingAreaWnd& area) override
    {
        // The inner area is given only for the window that OpenRegistrationArea handed out. For
        // another window the answer is null, so the frame has to pass on the one it opened.
        return &area == As<CEmbeddedWorkingAreaWnd>(&TheRecord().embedded) ? TheRecord().inner : nullptr;
    }
};

class SegmentManager final : public framefakes::FakeSegmentManager {
public:
    void ShowObjectInView(IFrameView& view, const utility::intrusive_ptr<odm::Image>& image, std::int32_t frame,
                          bool restartCine, bool redraw) override
    {
        // The closing bracket belongs to the last choice, so it is written with or without the
        // redraw. An image at frame 0 in the view "old" with both flags gives "an image shown in
        // old (frame 0, cine restarted, redrawn)".
        Log(std::string(image ? "an image" : "nothing") + " shown in " + NameOf(&view) + " (frame " +
            std::to_string(frame) + (restartCine ? ", cine restarted" : "") + (redraw ? ", redrawn)" : ")"));
    }
};

class Segments final : public framefakes::FakeScreenSegments {
public:
    // The base keeps working with the manager passed here, which the fixture owns as a member, so
    // Segments does not own it.
    explicit Segments(SegmentManager& manager) : FakeScreenSegments(&manager) {}
    bool ShowSelectionInView(IFrameSegmentManager&, IFrameView& view, const CImageSelection&, int role) override
    {
        Log("selection in " + NameOf(&view) + " as role " + std::to_string(role));
        return true;
    }
    void ApplyViewSettings(IFrameSegment&, const ImageData::ViewSettings&, bool reapply, bool replace) override
    {
        Log(std::string("settings for the segment") + (reapply ? ", reapplied" : "") + (replace ? ", replaced" : ""));
    }
};

class ThreeDViews final : public ThreeDViewStandIn {
public:
    IFrameView* Create3DView(IFramePane&, const std::shared_ptr<CImageSelection>&) override
    {
        // Logged before the answer is known, so the attempt appears in the calls even when made3D
        // is null. That is how a failed creation differs from one that was never tried.
        Log("3D view made");
        return As<IFrameView>(TheRecord().made3D);
    }
};

class Analyses final : public QuantitativeAnalysisStandIn {
public:
    IFrameView* CreateAnalysisView(IFramePane&, CQuantitativeAnalysis&) override
    {
        // Nothing is logged here. A null answer therefore leaves the calls empty unless the frame
        // touches the pane, which the analysis test uses to show that the grid is left alone.
        return As<IFrameView>(TheRecord().madeAnalysis);
    }
};

struct WindowsLog {
    int administrationsMade = 0;
    int administrationsShown = 0;
    std::vector<std::pair<CWnd*, UINT>> optionsRun;
    int panesMade = 0;
    std::vector<SeriesPtr> panesShown;
    std::function<void()> paneClosed;
};

// The address of this static object also serves as the fake dialog and the fake pane below. The
// fixture resets it by assignment, which keeps the address the same.
WindowsLog& TheWindows()
{
    static WindowsLog log;
    return log;
}

class Rois final : public RoiStandIn {
public:
    CRoiAdministrationDlg* CreateAdministrationDialog(CWnd&) override
    {
        ++TheWindows().administrationsMade;
        // The frame only needs a non-null pointer to hold on to. It comes back as the argument of
        // ShowAdministrationDialog, which counts the call and does not read the dialog.
        return As<CRoiAdministrationDlg>(&TheWindows());
    }
    void ShowAdministrationDialog(CRoiAdministrationDlg&) override { ++TheWindows().administrationsShown; }
};

class Signatures final : public SignatureStandIn {
public:
    // Creation counts as showing the object: it is added to panesShown just as ShowObject does.
    // The close callback is kept, so that a test can play the closing of the pane by calling it.
    CSignatureInformationPaneDlg* CreatePane(CGenericFrameWnd&, const SeriesPtr& object,
                                             std::function<void()> onClose) override
    {
        ++TheWindows().panesMade;
        TheWindows().panesShown.push_back(object);
        TheWindows().paneClosed = std::move(onClose);
        return As<CSignatureInformationPaneDlg>(&TheWindows());
    }
    void ShowObject(CSignatureInformationPaneDlg&, const SeriesPtr& object) override
    {
        TheWindows().panesShown.push_back(object);
    }
};

class Options final : public OptionsStandIn {
public:
    void RunOptionsDialog(CWnd& parent, UINT page) override { TheWindows().optionsRun.emplace_back(&parent, page); }
};

// A projection job: its thread waits until the progress window lets it end (the result has been
// put into the view's cell by then) or until it is cancelled.
class ProjectionJob final : public CWorkerThread {
public:
    ProjectionJob() : CWorkerThread(nullptr, nullptr) {}
    std::intptr_t Work() override
    {
        // A promise gives out its future only once, so a job can do its work a single time. The
        // wait ends through End, which is called by the progress window or by Cancel.
        m_end.get_future().wait();
        return 0;
    }
    void Cancel() override
    {
        // The base takes note of the request first, then End releases the waiting thread. Without
        // End a cancelled job would wait for good, and so would whoever waits for its thread.
        CWorkerThread::Cancel();
        End();
    }
    void End()
    {
        // The window and Cancel may both end the job, possibly from different threads. The
        // exchange lets only the first one through, because setting a promise's value a second
        // time throws.
        if (!m_ended.exchange(true))
            m_end.set_value();
    }

private:
    std::promise<void> m_end;
    std::atomic<bool> m_ended{false};
};

// What the projection's job and window were given and saw.
struct ProjectionLog {
    bool makeJob = true;
    int jobsMade = 0;
    CGenericFrameWnd* jobFrame = nullptr;
    CMIPCreateInfo info;
    bool quiet = false;
    std::wstring caption;
    bool cancellable = false;
    HWND parent = nullptr;
    bool runningWhileShown = false; // the job's thread ran while the window was up
    bool windowKnownToJob = false;  // the job reports to that window
    INT_PTR answer = IDOK;          // how the window ends
    View* result = nullptr;         // the job's result, put into `cell` while the window is up
    IFramePane* pane = nullptr;
    int cell = -1;
    bool cancelled = false;
};

ProjectionLog& TheProjection()
{
    static ProjectionLog log;
    return log;
}

class SectionViews final : public SectionViewStandIn {
public:
    std::unique_ptr<CWorkerThread> CreateProjectionJob(CGenericFrameWnd& frame, const CMIPCreateInfo& info,
                                                       bool quiet) override
    {
        ProjectionLog& log = TheProjection();
        // Leaves before anything is recorded, so jobsMade stays 0 and the log shows nothing of a
        // job that could not be made.
        if (!log.makeJob)
            return nullptr;
        ++log.jobsMade;
        log.jobFrame = &frame;
        // A copy, so the test can check the parameters after the frame has returned from
        // ShowProjection.
        log.info = info;
        log.quiet = quiet;
        return std::make_unique<ProjectionJob>();
    }
};

// The progress window: it sees the running job, takes the job's result into the cell as the
// job's message would, and lets the job end (or ends itself as told, leaving the job running).
class ProjectionProgress final : public CProgressDlg {
public:
    // The cast to ProjectionJob holds because the section view services of this fixture make no
    // other kind of job. The window keeps a reference only, so the job has to outlive it.
    ProjectionProgress(const std::wstring& caption, CWorkerThread& worker, bool cancellable, HWND parent)
        : CProgressDlg(caption, worker, cancellable, parent), m_job(static_cast<ProjectionJob&>(worker))
    {
        ProjectionLog& log = TheProjection();
        log.caption = caption;
        log.cancellable = cancellable;
        log.parent = parent;
    }
    INT_PTR DoModal() override
    {
        ProjectionLog& log = TheProjection();
        // The job cannot finish before End or Cancel is called, so this reading does not depend on
        // how fast the thread is.
        log.runningWhileShown = !m_job.done.load();
        log.windowKnownToJob = m_job.progressWindow == this;
        // The result goes into the cell before the job is let go, so the new view is already in
        // place when the job ends and the window closes.
        if (log.result != nullptr && log.pane != nullptr)
            log.pane->ReplaceCellView(log.cell, As<IFrameView>(log.result), true, true);
        // With another answer the job goes on waiting after the window has closed. The frame must
        // then cancel it, or the thread would never end.
        if (log.answer == IDOK)
            m_job.End();
        return log.answer;
    }
    HWND GetSafeHwnd() const override { return nullptr; }
    // Read as late as possible, when the frame gives up the window. A cancellation counts in the
    // log only if the frame asks for it before that, while the window still exists.
    ~ProjectionProgress() override { TheProjection().cancelled = m_job.cancelRequested.load(); }

private:
    ProjectionJob& m_job;
};

// A correlation of a given kind; it maps nothing.
class Correlation final : public odm::CorrelationBase_C {
public:
    explicit Correlation(std::int32_t kind) : odm::CorrelationBase_C("1.2.3.1", "1.2.3.2", kind) {}
    zolib::Plane MapPlane(const zolib::Plane& plane) const override { return plane; }
    zolib::Point3 MapPoint(const zolib::Point3& point) const override { return point; }
    zolib::Transformation3 GetTransformation() const override { return {}; }
    // The same answer for each correlation, so the kind passed to the base is what tells the
    // registration cases apart.
    std::int32_t GetType() const override { return 0; }
};

class ViewReplacement : public ::testing::Test {
protected:
    // The members exist by now, among them m_fakes, so the services set here take the place of
    // those it brought. The frame is made last, when its services, its area and its pane are in
    // place.
    ViewReplacement()
    {
        TheRecord() = Record{};
        TheWindows() = WindowsLog{};
        SetViewBaseServices(std::make_unique<Views>());
        SetWorkingAreaServices(std::make_unique<Areas>());
        SetScreenSegmentServices(std::make_unique<Segments>(m_segmentManager));
        SetThreeDViewServices(std::make_unique<ThreeDViews>());
        SetQuantitativeAnalysisServices(std::make_unique<Analyses>());
        SetRoiServices(std::make_unique<Rois>());
        SetSignatureServices(std::make_unique<Signatures>());
        SetOptionsServices(std::make_unique<Options>());
        SetSectionViewServices(std::make_unique<SectionViews>());
        TheProjection() = ProjectionLog{};
        platform::RegisterMessageBoxReplacement(&RecordingBox);
        TheRecord().inner = &m_inner;
        m_area.panes = {&m_pane};
        viewfakes::TheWorld().areas = {&m_area};
        // The cells are numbered from 0: "left" is cell 0 and "old" cell 1. With 1 selected, "old"
        // is the active view, which the expected calls name.
        m_pane.views = viewfakes::Cells({&m_left, &m_old});
        m_pane.selected = 1;
        // m_new points to the pane although it lies in no cell yet. It gets there only when a test
        // makes the frame replace a view.
        m_left.pane = m_old.pane = m_new.pane = &m_pane;
        m_frame.emplace();
    }
    ~ViewReplacement() override
    {
        // The frame goes first, while the services and the message box replacement it may call are
        // still set.
        m_frame.reset();
        platform::RemoveMessageBoxReplacement();
        SetSectionViewServices(nullptr);
        SetOptionsServices(nullptr);
        SetSignatureServices(nullptr);
        SetRoiServices(nullptr);
        SetQuantitativeAnalysisServices(nullptr);
        SetThreeDViewServices(nullptr);
    }

    // A selection of the series' images; released with the test.
    std::shared_ptr<CImageSelection> SelectionOf(const SeriesPtr& series, bool formsVolume = true)
    {
        auto selection = std::make_shared<Selection>(Selection{odm::SeriesSubset(series), formsVolume});
        m_selections.push_back(selection);
        // The returned pointer shares ownership with the Selection but shows it as a
        // CImageSelection. The last owner therefore destroys it as the type it was made as, and
        // m_selections keeps it until the fixture ends.
        return {selection, As<CImageSelection>(selection.get())};
    }
    // A series of three axial images 2 mm apart, or of three images with no place in space.
    SeriesPtr StackSeries(bool placed)
    {
        SeriesPtr series = m_maker.Series(1);
        for (int instance = 1; instance <= 3; ++instance) {
            std::optional<double> z;
            // Gives the positions 2.0, 4.0 and 6.0 for the instances 1 to 3. Otherwise z stays
            // empty, and the image is made without a position.
            if (placed)
                z = 2.0 * instance;
            m_maker.Image(series, instance, z);
        }
        return series;
    }

    // The view fakes' services, which the fixture's own replace in part.
    viewfakes::FakeServices m_fakes;
    SegmentManager m_segmentManager;
    ordertest::SeriesMaker m_maker;
    std::vector<std::shared_ptr<Selection>> m_selections;
    viewfakes::FakeWorkingArea m_area;
    viewfakes::FakeWorkingArea m_inner;
    ReplacingPane m_pane;
    View m_left = Named("left"), m_old = Named("old"), m_new = Named("new");
    std::optional<CMainFrame> m_frame;
};

TEST_F(ViewReplacement, A3DViewReplacesTheViewOnlyForAVolumeWithAPlaceInSpace)
{
    const SeriesPtr placed = StackSeries(true);
    const SeriesPtr unplaced = StackSeries(false);
    // Images still to be loaded: their volume is made as they load, so none is asked for now.
    const SeriesPtr loading = StackSeries(false);
    // Apart from this virtual image the series is built like `unplaced`. It alone turns the
    // outcome from images shown flat into a 3D view.
    loading->AddVirtualImage(utility::intrusive_ptr<odm::VirtualImage_C>(new odm::VirtualImage_C(
        "1.2.840.10008.5.1.4.1.1.2", "1.2.826.0.1.3680043.10.543.164.1", 4, loading, nullptr, nullptr)));
    const std::wstring failure = LoadStringText(IDS_FAILED_CREATE_3DVIEW_W32_OBJ);
    // An empty text would match a box without any text, since the recorder stores a null text as
    // empty, and the check of the message would prove nothing.
    ASSERT_FALSE(failure.empty());
    const std::string shownFlat = "an image shown in old (frame 0, cine restarted, redrawn)";

    struct Case {
        const char* name;
        SeriesPtr series;
        bool formsVolume;
        bool canMake;
        IFrameView* expected;
        std::vector<std::string> calls;
        bool box;
    };
    IFrameView* old = As<IFrameView>(&m_old);
    IFrameView* made = As<IFrameView>(&m_new);
    // The flat case of the unplaced series has no "3D view made" among its calls: the bounds are
    // checked before a view is asked for. In the failing case that entry stands before the flat
    // display, so the attempt came first.
    const Case cases[] = {
        {"a selection without a series keeps the view", nullptr, true, true, old, {}, false},
        {"so do images that form no volume", placed, false, true, old, {}, false},
        {"a volume without bounds shows its images flat in the old view",
         unplaced,
         true,
         true,
         old,
         {shownFlat},
         false},
        {"a view that cannot be made: the message, then the images flat",
         placed,
         true,
         false,
         old,
         {"3D view made", shownFlat},
         true},
        {"the new view takes the cell, the selection, the settings and the mode",
         placed,
         true,
         true,
         made,
         {"3D view made", "cell 1 takes new, redrawn, old view destroyed", "selection in new as role 0",
          "settings for new", "mode 120 for new"},
         false},
        {"images still loading need no bounds yet",
         loading,
         true,
         true,
         made,
         {"3D view made", "cell 1 takes new, redrawn, old view destroyed", "selection in new as role 0",
          "settings for new", "mode 120 for new"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TheRecord().calls.clear();
        TheRecord().boxes.clear();
        TheRecord().boxStyles.clear();
        TheRecord().made3D = c.canMake ? &m_new : nullptr;
        // A case that succeeded has left "new" in cell 1, so the cells are filled again to make
        // the cases independent of their order.
        m_pane.views = viewfakes::Cells({&m_left, &m_old});
        // Lives for one pass of the loop, so it holds only the notifications of this case.
        framestest::NotificationRecorder<NotificationCode::ViewModeChanged> announced;

        // The settings passed are null, yet a new view is still expected to get its "settings for
        // new" call. The 120 returns as the mode in "mode 120 for new".
        EXPECT_EQ(m_frame->ShowIn3DView(old, SelectionOf(c.series, c.formsVolume), nullptr, 120), c.expected);
        EXPECT_EQ(TheRecord().calls, c.calls);
        if (c.box) {
            ASSERT_EQ(TheRecord().boxes.size(), 1u);
            EXPECT_EQ(TheRecord().boxes[0], failure);
            // Only the button and icon parts of the style are compared; other flags the frame may
            // add are ignored.
            EXPECT_EQ(TheRecord().boxStyles[0] & (MB_TYPEMASK | MB_ICONMASK), MB_OK | MB_ICONERROR);
        } else {
            EXPECT_TRUE(TheRecord().boxes.empty());
        }
        if (c.expected == made) {
            ASSERT_EQ(announced.received.size(), 1u);
            // The sender is announced as the address of the frame's CGenericFrameWnd part. The
            // cast comes before the conversion to a number, because a base may lie at another
            // address than the whole object.
            EXPECT_EQ(announced.received[0].first,
                      reinterpret_cast<UINT_PTR>(static_cast<CGenericFrameWnd*>(&*m_frame)));
            EXPECT_EQ(announced.received[0].second, reinterpret_cast<UINT_PTR>(made));
        } else {
            EXPECT_TRUE(announced.received.empty());
        }
    }

    // Without a view, or with a view in no pane, nothing is done and nothing answers.
    TheRecord().calls.clear();
    EXPECT_EQ(m_frame->ShowIn3DView(nullptr, SelectionOf(placed), nullptr, 0), nullptr);
    // This view was never given a pane, so there is no cell in which it could be replaced.
    View loose = Named("loose");
    EXPECT_EQ(m_frame->ShowIn3DView(As<IFrameView>(&loose), SelectionOf(placed), nullptr, 0), nullptr);
    EXPECT_TRUE(TheRecord().calls.empty());
}

TEST_F(ViewReplacement, AnAnalysisViewMakesThePaneOneCellElseTheOldViewStays)
{
    // Any object will do as the analysis: the fake never looks at it, so the address of the series
    // maker is borrowed.
    CQuantitativeAnalysis* analysis = As<CQuantitativeAnalysis>(&m_maker);
    TheRecord().madeAnalysis = &m_new;
    // "old" lies in cell 1, but the pane is first reduced to a single cell, so the new view takes
    // cell 0.
    EXPECT_EQ(m_frame->ShowQuantitativeAnalysisView(As<IFrameView>(&m_old), *analysis), As<IFrameView>(&m_new));
    EXPECT_EQ(TheRecord().calls,
              (std::vector<std::string>{"grid 1 x 1", "cell 0 takes new, redrawn, old view destroyed"}));

    TheRecord().calls.clear();
    TheRecord().madeAnalysis = nullptr;
    // The view must be asked for before the grid is changed. Were the order reversed, a failure
    // would leave "grid 1 x 1" in the calls and the pane without its layout.
    EXPECT_EQ(m_frame->ShowQuantitativeAnalysisView(As<IFrameView>(&m_left), *analysis), As<IFrameView>(&m_left));
    View loose = Named("loose");
    EXPECT_EQ(m_frame->ShowQuantitativeAnalysisView(As<IFrameView>(&loose), *analysis), nullptr);
    EXPECT_EQ(m_frame->ShowQuantitativeAnalysisView(nullptr, *analysis), nullptr);
    EXPECT_TRUE(TheRecord().calls.empty());
}

TEST_F(ViewReplacement, AProjectionWithoutAViewOrAProjectableVolumeKeepsWhatWasThere)
{
    EXPECT_EQ(m_frame->ShowProjection(nullptr, StackSeries(true), nullptr), nullptr);
    // Parameters that hold no volume project nothing: the view stays, no job is made.
    m_old.series = nullptr;
    EXPECT_EQ(m_frame->ShowProjection(As<IFrameView>(&m_old), nullptr, nullptr), As<IFrameView>(&m_old));
    EXPECT_TRUE(TheRecord().calls.empty());
}

TEST_F(ViewReplacement, AProjectionRunsItsJobBehindTheProgressWindowAndAnswersTheViewItLeftInTheCell)
{
    const SeriesPtr series = StackSeries(true);
    // The projection subsystem would find the stack projectable.
    odm::RegisterProjectionSourceTest([&series](const utility::intrusive_ptr<odm::SeriesBase_C>& tested,
                                                const std::vector<std::int32_t>&) { return tested == series; });
    viewfakes::Segment segment;
    // The settings go to the segment of the view left in the cell, so the new view needs one for
    // the first case to log "settings for the segment, reapplied".
    m_new.segment = &segment;
    CProgressDlg::RegisterMaker([](const std::wstring& caption, CWorkerThread& worker, bool cancellable, HWND parent) {
        return std::unique_ptr<CProgressDlg>(
            std::make_unique<ProjectionProgress>(caption, worker, cancellable, parent));
    });
    const ImageData::ViewSettings settings;

    struct Case {
        const char* name;
        bool makeJob;
        INT_PTR answer;
        const ImageData::ViewSettings* settings;
        IFrameView* expected;
        bool cancelled;
        std::vector<std::string> calls;
    };
    IFrameView* old = As<IFrameView>(&m_old);
    IFrameView* made = As<IFrameView>(&m_new);
    // The third case still expects the new view: the window puts the result into the cell before
    // it returns IDCANCEL. Stopping the job does not take back a view that is already there.
    const Case cases[] = {
        {"the job's view, its segment given the settings",
         true,
         IDOK,
         &settings,
         made,
         false,
         {"cell 1 takes new, redrawn, old view destroyed", "settings for the segment, reapplied"}},
        {"without settings the segment is left alone",
         true,
         IDOK,
         nullptr,
         made,
         false,
         {"cell 1 takes new, redrawn, old view destroyed"}},
        {"a window that ends before the job stops the job",
         true,
         IDCANCEL,
         nullptr,
         made,
         true,
         {"cell 1 takes new, redrawn, old view destroyed"}},
        {"no job can be made: the view stays, no window opens", false, IDOK, &settings, old, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TheRecord().calls.clear();
        m_pane.views = viewfakes::Cells({&m_left, &m_old});
        ProjectionLog& log = TheProjection();
        // `log` refers to the shared object, so this reset and the values below are what the job
        // and window fakes will read.
        log = ProjectionLog{};
        log.makeJob = c.makeJob;
        log.answer = c.answer;
        log.result = &m_new;
        log.pane = &m_pane;
        log.cell = 1;
        // A region and a mode of an earlier projection are not taken over.
        m_frame->GetMIPCreateInfo().projectionMode = 2;

        EXPECT_EQ(m_frame->ShowProjection(old, series, c.settings), c.expected);
        EXPECT_EQ(TheRecord().calls, c.calls);
        if (!c.makeJob) {
            EXPECT_TRUE(log.caption.empty()) << "no progress window";
            // Without a job there is no window, and the rest of the log still has its defaults, so
            // the remaining checks would not apply.
            continue;
        }
        ASSERT_EQ(log.jobsMade, 1);
        EXPECT_EQ(log.jobFrame, static_cast<CGenericFrameWnd*>(&*m_frame));
        EXPECT_TRUE(log.quiet);
        // The series travels in the projection parameters, not as a separate argument of the job,
        // so this is where a mix-up with another series would show.
        EXPECT_EQ(log.info.volume.series, series);
        EXPECT_EQ(log.info.projectionMode, 0);
        EXPECT_EQ(log.info.hasRegion, 0);
        EXPECT_FALSE(log.info.region);
        EXPECT_EQ(log.caption, LoadStringText(IDS_MIP_PROGRESSDLG));
        EXPECT_TRUE(log.cancellable);
        EXPECT_TRUE(log.runningWhileShown) << "the job's thread runs while the window is shown";
        EXPECT_TRUE(log.windowKnownToJob);
        // True only in the case answered with IDCANCEL. After IDOK the job has ended by itself and
        // must not be cancelled.
        EXPECT_EQ(log.cancelled, c.cancelled);
    }
    CProgressDlg::RegisterMaker(nullptr);
    // Takes back the predicate while the series it refers to still exists.
    odm::RegisterProjectionSourceTest({});
    m_frame->GetMIPCreateInfo() = CMIPCreateInfo();
}

TEST_F(ViewReplacement, ARegistrationOpensTheAreaOfItsCorrelationsKindOverTheActiveViewsOwner)
{
    const SeriesPtr series = StackSeries(true);
    IFrameWorkingArea* inner = TheRecord().inner;
    struct Case {
        const char* name;
        std::int32_t kind; // 0: no correlation
        bool owner;
        IFrameWorkingArea* expected;
        std::vector<std::string> calls;
    };
    // Kind 8 opens area 3 and kind 6 area 2, followed by mode 18 for the active view. Kinds 5 and
    // 0 still log the selection, so it is built before the kind is looked at. Without an owner not
    // even that happens, so the owner is checked first.
    const Case cases[] = {
        {"multimodal", 8, true, inner, {"selection of mode 19", "open area 3 with the selection"}},
        {"manual: the active view combines",
         6,
         true,
         inner,
         {"selection of mode 19", "open area 2 with the selection", "mode 18 for old"}},
        {"another kind opens nothing", 5, true, nullptr, {"selection of mode 19"}},
        {"nor does a request without a correlation", 0, true, nullptr, {"selection of mode 19"}},
        {"a pane without an owner of embedded areas", 6, false, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TheRecord().calls.clear();
        TheRecord().owner = c.owner;
        RegistrationRequest request{series, nullptr};
        if (c.kind != 0)
            request.correlation = utility::intrusive_ptr<odm::CorrelationBase_C>(new Correlation(c.kind));
        EXPECT_EQ(m_frame->OpenRegistrationWorkingArea(&request), c.expected);
        EXPECT_EQ(TheRecord().calls, c.calls);
    }

    // Without a request or an active view nothing opens.
    TheRecord().calls.clear();
    TheRecord().owner = true;
    EXPECT_EQ(m_frame->OpenRegistrationWorkingArea(nullptr), nullptr);
    // The request is of kind 8 and the owner is there again, so the missing active view is the
    // only reason left for opening nothing.
    m_pane.selected = -1;
    RegistrationRequest request{series, utility::intrusive_ptr<odm::CorrelationBase_C>(new Correlation(8))};
    EXPECT_EQ(m_frame->OpenRegistrationWorkingArea(&request), nullptr);
    EXPECT_TRUE(TheRecord().calls.empty());
}

TEST_F(ViewReplacement, TheStoredProjectionIsForgottenUnlessAnotherStudyCloses)
{
    const SeriesPtr ofStudy = StackSeries(true);
    ofStudy->SetStudyInstanceUID("1.2.3");
    const SeriesPtr imageSeries = StackSeries(true);
    imageSeries->SetStudyInstanceUID("1.2.4");
    const utility::intrusive_ptr<odm::Image> startImage = imageSeries->GetImageList()->GetFirst();
    // A null start image would make the comparisons at the end of the loop meaningless, since
    // cleared parameters hold a null image too.
    ASSERT_TRUE(startImage);

    struct Case {
        const char* name;
        bool volume; // the volume is of the study 1.2.3
        bool image;  // the start image is of the study 1.2.4
        const char* closing;
        bool kept;
    };
    // An empty uid stands for all studies. In the third case 1.2.4 closes, which is the study of
    // the start image, but the volume belongs to 1.2.3, so the parameters are kept. Without a
    // volume the same uid clears them.
    const Case cases[] = {
        {"all studies close", true, true, "", false},
        {"the volume's study closes", true, true, "1.2.3", false},
        {"the volume decides before the start image", true, true, "1.2.4", true},
        {"another study closes", true, false, "1.2.9", true},
        {"without a volume the start image's study decides", false, true, "1.2.4", false},
        {"", false, true, "1.2.3", true},
        {"parameters of no study stay when one study closes", false, false, "1.2.3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A reference to the frame's own parameters, so the checks after the reset read what the
        // frame has changed.
        CMIPCreateInfo& info = m_frame->GetMIPCreateInfo();
        info = CMIPCreateInfo();
        if (c.volume)
            info.volume = odm::SeriesSubset(ofStudy, {});
        if (c.image)
            info.startImage = startImage;
        info.projectionMode = 1;
        info.hasRegion = 1;
        // 2.5 has an exact float value, so it can be compared for equality without a tolerance.
        info.regionValue = 2.5f;
        m_frame->ResetProjectionSettings(c.closing);
        EXPECT_EQ(info.projectionMode, c.kept ? 1 : 0);
        EXPECT_EQ(info.hasRegion, c.kept ? 1 : 0);
        EXPECT_EQ(info.regionValue, c.kept ? 2.5f : 0.0f);
        // Without a volume the series is null and differs from ofStudy whether or not the
        // parameters were kept, so the expectation needs both conditions. The start image below
        // follows the same rule.
        EXPECT_EQ(info.volume.series == ofStudy, c.kept && c.volume);
        EXPECT_EQ(info.startImage == startImage, c.kept && c.image);
    }
    m_frame->GetMIPCreateInfo() = CMIPCreateInfo();
}

TEST_F(ViewReplacement, TheFramesSingleToolWindowsAreMadeOnceAndShownEachTime)
{
    EXPECT_TRUE(m_frame->ShowRoiAdministration());
    EXPECT_TRUE(m_frame->ShowRoiAdministration());
    EXPECT_EQ(TheWindows().administrationsMade, 1);
    // Creating the dialog does not count as showing it, so the first call must do both: one dialog
    // made and two showings after two calls.
    EXPECT_EQ(TheWindows().administrationsShown, 2);

    // The signature pane: made for the first object, shown the next, made again after it closed.
    const SeriesPtr first = StackSeries(true);
    const SeriesPtr second = StackSeries(true);
    m_frame->ShowSignatureInformation(first);
    m_frame->ShowSignatureInformation(second);
    EXPECT_EQ(TheWindows().panesMade, 1);
    // The first entry comes from CreatePane and the second from ShowObject. If the frame also
    // called ShowObject right after creating the pane, `first` would appear twice.
    EXPECT_EQ(TheWindows().panesShown, (std::vector<SeriesPtr>{first, second}));
    // Calling an empty std::function throws, so the test stops here if the frame passed no
    // callback.
    ASSERT_TRUE(TheWindows().paneClosed);
    TheWindows().paneClosed();
    // The callback must have made the frame forget its pane. Otherwise this object would go to the
    // closed one, and panesMade would stay at 1.
    m_frame->ShowSignatureInformation(first);
    EXPECT_EQ(TheWindows().panesMade, 2);

    m_frame->OpenOptionsAtQuickAccessPage();
    ASSERT_EQ(TheWindows().optionsRun.size(), 1u);
    // The dialog's parent is compared as a CWnd pointer, the type in which the fake recorded it.
    EXPECT_EQ(TheWindows().optionsRun[0].first, static_cast<CWnd*>(&*m_frame));
    EXPECT_EQ(TheWindows().optionsRun[0].second, static_cast<UINT>(IDD_OPTIONS_QAT));
}

}
