#pragma once
// The scene of the analysis-region tools: the image-input scene's view showing CT_small on a
// main frame that is the thread's main window (windowless), with the workspace's segment
// services, a current analysis as a token, and the analyses' region services as a stand-in that
// records what the view asks and answers from a list of regions laid out in client pixels.
#include "app/state/Global_C.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/QuantitativeAnalysis.h"
#include "frames/neighbours/WorkingAreas.h"
#include "platform/window/InputRecord.h"
#include "tests/MessageQueue.h"
#include "tests/frames/fakes/FakeWorkingArea.h"
#include "tests/views/SegmentServicesScope.h"
#include "tests/views/imageinput/ImageInputScene.h"
#include "tests/workspace/ThreadFrame.h"
#include "tests/views/ViewNeighbourFakes.h"
#include "views/base/ViewMouseHooks.h"
#include "workspace/neighbours/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace analysistest {

using imageinputtest::ImagePtr;

// The analysis the tests work with: a token the stand-ins compare, never looked into.
inline CQuantitativeAnalysis* TheAnalysis()
{
    static int token = 0;
    return reinterpret_cast<CQuantitativeAnalysis*>(&token);
}

// The current analysis and the study it belongs to; analysis views are counted, none is made.
class AnalysesStandIn final : public QuantitativeAnalysisStandIn {
public:
    std::shared_ptr<CQuantitativeAnalysis> GetCurrentAnalysis() override
    {
        return current ? std::shared_ptr<CQuantitativeAnalysis>(TheAnalysis(), [](CQuantitativeAnalysis*) {}) : nullptr;
    }
    std::string GetAnalysisStudyUid(CQuantitativeAnalysis&) override { return studyUid; }
    CBaseView* CreateAnalysisView(IFramePane& pane, CQuantitativeAnalysis&) override
    {
        ++viewsMade;
        madeIn = &pane;
        return made;
    }
    CQuantitativeAnalysisView* AsAnalysisView(IFrameView& view) override
    {
        const bool isOne = &view == made || &view == showing;
        return isOne ? reinterpret_cast<CQuantitativeAnalysisView*>(&view) : nullptr;
    }
    std::shared_ptr<CQuantitativeAnalysis> GetViewAnalysis(CQuantitativeAnalysisView&) override
    {
        return GetCurrentAnalysis();
    }

    bool current = true;
    // The view an analysis view is made as (null: none can be made), and a view taken as an
    // analysis view that already shows the current analysis.
    CBaseView* made = nullptr;
    CBaseView* showing = nullptr;
    IFramePane* madeIn = nullptr;
    std::string studyUid;
    int viewsMade = 0;
};

// The main frame's one working area, which lists the panes the test gives it.
class AreaStandIn final : public WorkingAreaStandIn {
public:
    IFrameWorkingArea* CreateWorkingArea(int, int) override { return &area; }
    framestest::FakeWorkingArea area;
};

// Registers the working-area stand-in while it lives.
struct FrameStandInsScope {
    FrameStandInsScope()
    {
        auto made = std::make_unique<AreaStandIn>();
        areas = made.get();
        SetWorkingAreaServices(std::move(made));
    }
    ~FrameStandInsScope() { SetWorkingAreaServices(nullptr); }
    FrameStandInsScope(const FrameStandInsScope&) = delete;
    FrameStandInsScope& operator=(const FrameStandInsScope&) = delete;
    AreaStandIn* areas = nullptr;
};

// The analysis' regions, each a rectangle of client pixels whose border is its outline.
class RegionsStandIn final : public views::QuantitativeAnalysisStandIn {
public:
    struct Region {
        RECT outline;
        std::set<const odm::Image*> images; // the images it applies to
    };
    struct Added {
        int kind;
        std::vector<zolib::Point2> outline;
        const odm::Image* image;
    };
    struct Combined {
        bool unite;
        const odm::Image* image;
    };

    bool IsLinkedAnalysis(const void* shown, const void* other) override
    {
        return other == shown || (other != nullptr && other == linkedAnalysis);
    }
    bool IsSeriesOfAnalysis(CQuantitativeAnalysis&, odm::Series& series, bool related) override
    {
        return ownSeries.contains(&series) || (related && relatedSeries.contains(&series));
    }
    bool AddROI(CQuantitativeAnalysis&, int kind, const zolib::Polygon& outline, const ImagePtr& image) override
    {
        added.push_back({kind, outline.GetPoints(), image.get()});
        return true;
    }
    bool CombineWithROI(CQuantitativeAnalysis&, const zolib::Polygon&, const ImagePtr& image, bool unite) override
    {
        combined.push_back({unite, image.get()});
        return combineSucceeds;
    }
    int GetROICount(CQuantitativeAnalysis&) override { return static_cast<int>(regions.size()); }
    bool HasOutline(CQuantitativeAnalysis&, int) override { return true; }
    bool AppliesToImage(CQuantitativeAnalysis&, int index, const ImagePtr& image) override
    {
        return regions[static_cast<std::size_t>(index)].images.contains(image.get());
    }
    int HitTestROI(CQuantitativeAnalysis&, int index, CBaseView&, const ImagePtr&, POINT point) override
    {
        const RECT& r = regions[static_cast<std::size_t>(index)].outline;
        const bool inside = point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom;
        const bool onBorder = point.x == r.left || point.x == r.right || point.y == r.top || point.y == r.bottom;
        return inside && onBorder ? kOutlineHit : 0;
    }

    bool IsHoldingROI() override { return edited != -1; }
    int GetEditedROI() override { return edited; }
    void BeginEdit(CBaseView&, const ImagePtr&, CQuantitativeAnalysis&, int index) override
    {
        edited = index;
        edits.push_back(index);
    }
    int HitTest(CBaseView&, POINT point) override
    {
        if (edited == -1)
            return kNothingHit;
        const RECT& r = regions[static_cast<std::size_t>(edited)].outline;
        return point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom ? 0 : kNothingHit;
    }
    void BeginDrag(POINT point) override { pressPoints.push_back(point); }
    void Drag(CBaseView&, POINT from, POINT to) override { drags.emplace_back(from, to); }
    void CommitDrag(CBaseView&, POINT from, POINT to, CQuantitativeAnalysis&) override
    {
        commits.emplace_back(from, to);
    }

    std::set<const odm::Series*> ownSeries;
    std::set<const odm::Series*> relatedSeries;
    std::vector<Region> regions;
    std::vector<Added> added;
    std::vector<Combined> combined;
    bool combineSucceeds = true;
    int edited = -1;
    std::vector<int> edits;
    int resets = 0;
    std::vector<POINT> pressPoints;
    std::vector<std::pair<POINT, POINT>> drags;
    std::vector<std::pair<POINT, POINT>> commits;
    // An analysis linked to whichever one a view shows.
    const void* linkedAnalysis = nullptr;
};

// The application's region editor, on the region the stand-in holds.
class EditorStandIn final : public state::RoiEditor {
public:
    explicit EditorStandIn(RegionsStandIn& regions) : m_regions(regions) {}
    bool IsEditing() const override { return m_regions.edited != -1; }
    void EndEdit() override {}
    void Reset() override
    {
        m_regions.edited = -1;
        ++m_regions.resets;
    }

private:
    RegionsStandIn& m_regions;
};

// The input view that counts the invalidations it gets.
class CountingView final : public imageinputtest::InputView {
public:
    void Invalidate(BOOL erase = TRUE) override
    {
        ++invalidations;
        InputView::Invalidate(erase);
    }
    // The images of the view's image-set entry; none set: the segment's.
    Images GetImageEntryOfView() override { return entry.empty() ? InputView::GetImageEntryOfView() : entry; }
    const zolib::Polygon& Outline() const { return m_qaOutline; }
    bool DrawStarted() const { return m_qaDrawStarted; }
    int invalidations = 0;
    Images entry;
};

class AnalysisScene : public imageinputtest::ImageInputScene {
protected:
    AnalysisScene()
    {
        // The input pane's cells hold the segments' stand-in views, whatever an earlier test of
        // the process registered for the views: the test's own view stands for the pane's view,
        // so the pane is no empty one to make an analysis view in.
        m_cellViewsOverride.emplace(workspace::OverrideViewServices(m_cellViews));
        auto analysesMade = std::make_unique<AnalysesStandIn>();
        analyses = analysesMade.get();
        SetQuantitativeAnalysisServices(std::move(analysesMade));
        m_regions = std::make_unique<RegionsStandIn>();
        regions = m_regions.get();
        m_regionsOverride.emplace(views::OverrideQuantitativeAnalysisServices(*regions));
        // A state object an earlier test left behind holds an editor made without this maker.
        Global_C::Destroy();
        state::MemberMaker<state::RoiEditor>::Register(
            [standIn = regions] { return std::make_unique<EditorStandIn>(*standIn); });
        Global_C::Instance();
    }
    ~AnalysisScene() override
    {
        if (inputPane != nullptr)
            inputPane->selected = nullptr;
        side.reset();
        if (analysisView != nullptr && ::IsWindow(analysisView->GetSafeHwnd()) != FALSE)
            analysisView->DestroyWindow();
        // The pane's own cell views took the main frame as theirs when they were made (once the
        // views' workspace services are registered they are image views): they go while it is
        // still there. The analysis view may stand in one of its cells, so it is deleted only
        // after the pane has let its cells go.
        if (inputPane != nullptr && ::IsWindow(inputPane->GetSafeHwnd()) != FALSE)
            inputPane->DestroyWindow();
        analysisView.reset();
        m_cellViewsOverride.reset();
        Global_C::Destroy();
        state::MemberMaker<state::RoiEditor>::Register(nullptr);
        m_regionsOverride.reset();
        m_regions.reset();
        SetQuantitativeAnalysisServices(nullptr);
    }

    void SetUp() override
    {
        image = ImportFile("CT_small.dcm");
        ASSERT_TRUE(image);
        inputPane = std::make_unique<imageinputtest::SelectingPane>(0);
        ASSERT_TRUE(
            inputPane->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, &host.window, 2));
        analysisView = std::make_unique<CountingView>();
        ASSERT_TRUE(analysisView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize},
                                         inputPane.get(), CImageView::kImageViewControlId));
        analysisView->SetPane(inputPane.get());
        analysisView->UseFrame(&stepFrame);
        side = std::make_unique<createtest::ViewSide>(*analysisView);
        inputPane->selected = side.get();
        analysisView->ShowObject(At(image), 0, false, false);
        ASSERT_TRUE(analysisView->GetCurrentImage());
        ASSERT_NE(analysisView->GetGraph(true), nullptr);
        series = analysisView->GetShownSeries().get();
        ASSERT_NE(series, nullptr);
        regions->ownSeries.insert(series);
        analyses->studyUid = image->GetDicomObject()->GetStudyInstanceUID();
    }

    // Input through the view's routing, as the host delivers it.
    void Deliver(platform::InputKind kind, POINT client, platform::MouseButton button = platform::MouseButton::None,
                 UINT key = 0)
    {
        platform::InputRecord record;
        record.kind = kind;
        record.point = client;
        ::ClientToScreen(analysisView->GetSafeHwnd(), &record.point);
        record.button = button;
        record.virtualKey = key;
        record.time = ++m_time;
        EXPECT_TRUE(platform::DeliverInput(record));
        qvtest::DrainQueue();
    }

    // A left-button drag from `from` to `to` through the routing, in steps of at most 4 pixels,
    // with `key` (VK_CONTROL, VK_SHIFT or 0) held throughout.
    void DragWithInput(POINT from, POINT to, UINT key = 0)
    {
        // Far apart in time from the last drag: no press makes a double click of two.
        m_time += 5000;
        if (key != 0)
            Deliver(platform::InputKind::KeyDown, from, platform::MouseButton::None, key);
        Deliver(platform::InputKind::MouseMove, from);
        Deliver(platform::InputKind::ButtonDown, from, platform::MouseButton::Left);
        POINT at = from;
        while (at.x != to.x || at.y != to.y) {
            at.x += std::clamp<LONG>(to.x - at.x, -4, 4);
            at.y += std::clamp<LONG>(to.y - at.y, -4, 4);
            Deliver(platform::InputKind::MouseMove, at);
        }
        Deliver(platform::InputKind::ButtonUp, to, platform::MouseButton::Left);
        if (key != 0)
            Deliver(platform::InputKind::KeyUp, to, platform::MouseButton::None, key);
    }

    // The routing (hooks, current view, input state) for the test's length.
    struct Routing {
        explicit Routing(CountingView& view) : view(view)
        {
            EXPECT_EQ(InstallViewMouseHooks(true), S_OK);
            view.SetCurrentView();
        }
        ~Routing()
        {
            // Teardown: a failed removal has no one left to report to.
            (void)InstallViewMouseHooks(false);
            view.LeaveCurrentView();
            platform::ResetInputState();
        }
        Routing(const Routing&) = delete;
        Routing& operator=(const Routing&) = delete;
        CountingView& view;
    };

    // Made before the main frame and gone after it: the frame's segment manager is theirs.
    viewstest::SegmentServicesScope segmentServices;
    FrameStandInsScope frameStandIns;
    CMainFrame mainFrame;
    workspacetest::ThreadFrame mainThread{&mainFrame};
    AnalysesStandIn* analyses = nullptr;
    RegionsStandIn* regions = nullptr;
    std::unique_ptr<CountingView> analysisView;
    ImagePtr image;
    const odm::Series* series = nullptr;

private:
    workspace::ViewStandIn m_cellViews;
    std::optional<app::ServiceOverride<workspace::ViewServices>> m_cellViewsOverride;
    std::unique_ptr<RegionsStandIn> m_regions;
    std::optional<app::ServiceOverride<views::QuantitativeAnalysisServices>> m_regionsOverride;
    DWORD m_time = 1000;
};

}
