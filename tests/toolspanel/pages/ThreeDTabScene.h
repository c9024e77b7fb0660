#pragma once
// The 3D page's scene on a headless screen: a main frame whose active view the test chooses (a
// fake view with a window beside the frame, in a fake segment), the frames' fakes of the 3D views
// and of the structures, the views' volume answers the test gives, and Doe^Peter's CT series 5
// (study 98892001) and MR series 700 (study 98892003) imported at test time into the open
// studies, with a correlation from CT to MR. The page is made from its template in the English
// pack and shown in a popup that stands for its group.
#include "app/core/MainFrameServices.h"
#include "app/core/OpenStudies.h"
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/neighbours/Layouts.h"
#include "frames/neighbours/Rois.h"
#include "frames/neighbours/ThreeDViews.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/CachedGetters.h"
#include "studies/CDICOMServices.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "tests/MessageQueue.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/fakes/AsFake.h"
#include "tests/frames/fakes/FakeSegment.h"
#include "tests/frames/fakes/FakeStructures.h"
#include "tests/frames/fakes/FakeThreeDViews.h"
#include "tests/frames/fakes/FakeView.h"
#include "tests/objectmodel/IdentityCorrelation.h"
#include "tests/studies/ImportTestSupport.h"
#include "tests/toolspanel/ToolsTestScene.h"
#include "tests/toolspanel/pages/DoeSeriesScene.h"
#include "tests/toolspanel/pages/PageFrameScene.h"
#include "tests/views/base/BaseViewStandIn.h"
#include "toolspanel/pages/CTools3DTab.h"
#include "views/neighbours/Sections.h"
#include "workspace/layouts/LayoutRecordServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace threedtabtest {

using Tab = CTools3DTab;
using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

using toolstest::ListedCorrelations;

// The views' answers about volumes: a selection of a series is the series itself; the series of
// `volumes` make a volume for a 3D view. Each view's volume selection is that of its series.
class VolumeViews final : public ViewBaseStandIn {
public:
    std::shared_ptr<CImageSelection> BuildImageSelection(int, const SeriesPtr& series) override
    {
        if (!series)
            return nullptr;
        return std::shared_ptr<CImageSelection>(framestest::As<CImageSelection>(new SeriesPtr(series)),
                                                [](CImageSelection* made) { delete framestest::As<SeriesPtr>(made); });
    }
    bool CanBuildVolumeFromSelection(int purpose, const CImageSelection& selection) override
    {
        return purpose == static_cast<int>(frames::ToKind(frames::ViewType::ThreeD)) &&
               volumes.contains(SeriesOf(selection).get());
    }
    std::shared_ptr<CImageSelection> GetVolumeSelectionForView(int, IFrameView* view) override
    {
        return view != nullptr ? BuildImageSelection(0, view->GetCurrentSeriesBase()) : nullptr;
    }
    odm::SeriesSubset GetSelectionSubset(const CImageSelection& selection) override
    {
        odm::SeriesSubset subset;
        subset.series = SeriesOf(selection);
        return subset;
    }

    std::set<const odm::SeriesBase_C*> volumes;

private:
    static const SeriesPtr& SeriesOf(const CImageSelection& selection)
    {
        return *framestest::As<const SeriesPtr>(&selection);
    }
};

// The process's open studies, which the import fills.
class ImportedOpenStudies final : public IOpenStudies {
public:
    bool HasOpenStudies() override { return !OpenStudies().GetStudies()->empty(); }
    StudiesContainer_C* GetStudiesContainer() override { return &OpenStudies(); }
};

// A section view of the views' kind, in the segment given, and the 3D view it is linked with (a
// view of the views' kind that answers as a 3D view); neither has a window.
class SectionView final : public viewstest::BaseViewStandIn {
public:
    explicit SectionView(IFrameSegment& segment) : m_segment(segment) {}
    IFrameSegment* GetFrameSegment() override { return &m_segment; }

private:
    IFrameSegment& m_segment;
};
class Linked3DView final : public viewstest::BaseViewStandIn {
public:
    C3DView* As3DView() override { return reinterpret_cast<C3DView*>(this); }
};
// The views' section answers: the section view's linked 3D view; none for any other view.
class LinkedSections final : public views::SectionStandIn {
public:
    LinkedSections(CBaseView& section, CBaseView& threeD) : m_section(section), m_threeD(threeD) {}
    CBaseView* GetLinked3DViewOfSection(CBaseView& view) override { return &view == &m_section ? &m_threeD : nullptr; }

private:
    CBaseView& m_section;
    CBaseView& m_threeD;
};

// A view of the scene: a fake view with a window beside the frame, in its own fake segment.
struct SceneView {
    SceneView() { view.frameSegment = &segment; }
    framestest::FakeView view;
    framefakes::FakeSegment segment;
    CWnd window;
};

class ThreeDTabScene : public framestest::MainFrameTest {
protected:
    ThreeDTabScene() { m_guard.state->localStudies = m_store.GetStore(); }

    void SetUp() override
    {
        Global_C::Destroy();
        state::MemberMaker<state::Registrations>::Register([] { return std::make_unique<ListedCorrelations>(); });
        Global_C::Instance();
        framestest::MainFrameTest::SetUp();
        UseScreen({{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}, true}});
        AfxSetResourceHandle(m_texts);
        frames::RegisterFrameServices();
        toolstest::ClearSettings();
        auto views = std::make_unique<VolumeViews>();
        m_volumes = views.get();
        SetViewBaseServices(std::move(views));
        m_ct = Import("98892001/CT5N/", {"2062", "2392", "2693", "3023", "3353"});
        m_mr = Import("98892003/MR700/", {"4467", "4528", "4558", "4588", "4618", "4648", "4678"});
        ASSERT_TRUE(m_ct && m_mr);
        m_volumes->volumes = {m_ct.get(), m_mr.get()};
        ListedCorrelations::known = {{m_ct, m_mr}};
        m_openBefore = GetOpenStudies();
        RegisterOpenStudies(&m_open);
        m_frame = LoadFrameFrom<toolstest::ActiveViewFrame>(kMainFrameResourceId);
        ASSERT_NE(m_frame, nullptr);
    }
    void TearDown() override
    {
        if (m_page && m_page->GetSafeHwnd() != nullptr)
            m_page->DestroyWindow();
        m_page.reset();
        if (m_pageHost.GetSafeHwnd() != nullptr)
            m_pageHost.DestroyWindow();
        if (m_frame != nullptr)
            m_frame->activeView = nullptr;
        for (auto& view : m_views) {
            if (view->window.GetSafeHwnd() != nullptr)
                view->window.DestroyWindow();
        }
        m_views.clear();
        framestest::MainFrameTest::TearDown();
        // The frame's built-in layouts go back to the services that made them, with the frame.
        if (m_layoutRecords)
            SetLayoutServices(nullptr);
        RegisterMainFrameMaker(nullptr);
        RegisterOpenStudies(m_openBefore);
        ListedCorrelations::known.clear();
        OpenStudies().RemoveAllStudies();
        Global_C::Destroy();
        state::MemberMaker<state::Registrations>::Register(nullptr);
        // This switch is kept for the whole run; the next test starts with it off again.
        Settings::Set3DViewShowVoisFromCorrelatedSeries(false);
        toolstest::ClearSettings();
    }

    // The files of one folder of Doe^Peter's studies stored and loaded; their one series, or null.
    SeriesPtr Import(const std::string& folder, const std::vector<std::string>& names)
    {
        return toolstest::ImportDoeSeries(m_store, folder, names);
    }

    // The layout records of the workspace, for the frame's built-in layouts, until the frame is
    // gone.
    void UseLayoutRecords()
    {
        SetLayoutServices(MakeLayoutRecordServices());
        m_layoutRecords = true;
    }

    // A view with a window showing `series`, a 3D view when `rendering`; not yet active.
    framestest::FakeView& AddView(const SeriesPtr& series, bool rendering)
    {
        m_views.push_back(std::make_unique<SceneView>());
        SceneView& made = *m_views.back();
        const int index = static_cast<int>(m_views.size());
        EXPECT_TRUE(made.window.CreateEx(0, AfxRegisterWndClass(0), L"view", WS_POPUP | WS_VISIBLE, 700 + 60 * index,
                                         700, 50, 50, nullptr, nullptr));
        made.view.window = &made.window;
        made.view.series = series;
        made.view.rendering = rendering;
        made.view.name = "view " + std::to_string(index);
        if (rendering)
            m_threeD.Of(made.view).series = series;
        return made.view;
    }
    // The view's fake segment.
    framefakes::FakeSegment& SegmentOf(framestest::FakeView& view)
    {
        return *static_cast<framefakes::FakeSegment*>(view.frameSegment);
    }
    void Activate(framestest::FakeView* view) { m_frame->activeView = view; }

    // The page made from its template and shown in its host; it reads the active view on showing.
    ::testing::AssertionResult MakePage()
    {
        if (m_pageHost.GetSafeHwnd() == nullptr &&
            !m_pageHost.CreateEx(0, AfxRegisterWndClass(0), L"3D page", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 700,
                                 40, 300, 560, nullptr, nullptr))
            return ::testing::AssertionFailure() << "no host";
        m_page = std::make_unique<Tab>();
        if (m_page->Create(IDD_TOOLS_3D_TAB, &m_pageHost) == FALSE)
            return ::testing::AssertionFailure() << "the page's window is not made from its template";
        m_page->ShowWindow(SW_SHOW);
        qvtest::DrainQueue();
        return ::testing::AssertionSuccess();
    }
    // The page reads the active view again, as on notification 3.
    void Reread()
    {
        m_page->ReadViewState(m_frame->activeView);
        m_page->UpdateFromView();
    }

    CWnd& Control(int id) { return *m_page->GetDlgItem(id); }
    bool IsEnabled(int id) { return Control(id).IsWindowEnabled() != FALSE; }
    bool IsChecked(int id) { return Control(id).SendMessage(BM_GETCHECK) == BST_CHECKED; }
    // As a click of the button: a check box changes its check first.
    void Click(int id)
    {
        Control(id).SendMessage(BM_CLICK);
        qvtest::DrainQueue();
    }
    CSeriesSelectionCtrl& Selector(int id) { return static_cast<CSeriesSelectionCtrl&>(Control(id)); }
    std::vector<SeriesPtr> ItemsOf(int id)
    {
        CSeriesSelectionCtrl& selector = Selector(id);
        std::vector<SeriesPtr> items;
        items.reserve(static_cast<std::size_t>(std::max(selector.GetCount(), 0)));
        for (int index = 0; index < selector.GetCount(); ++index)
            items.push_back(selector.GetSeriesAt(index));
        return items;
    }
    std::vector<std::wstring> ClipTexts()
    {
        auto& clip = static_cast<CChoiceButton&>(Control(Tab::IDC_CMB_CLIP_VOI));
        std::vector<std::wstring> texts;
        texts.reserve(static_cast<std::size_t>(std::max(clip.GetCount(), 0)));
        for (int index = 0; index < clip.GetCount(); ++index)
            texts.push_back(clip.GetLBText(index));
        return texts;
    }

    importtest::CleanImportState m_clean;
    studytest::GlobalStateGuard m_guard;
    studytest::SampleStore m_store;
    ImportedOpenStudies m_open;
    IOpenStudies* m_openBefore = nullptr;
    framefakes::FakeThreeDViews m_threeD;
    app::ServiceOverride<ThreeDViewServices> m_threeDInPlace = OverrideThreeDViewServices(m_threeD);
    framefakes::FakeStructures m_structures;
    app::ServiceOverride<RoiServices> m_structuresInPlace = OverrideRoiServices(m_structures);
    VolumeViews* m_volumes = nullptr;
    bool m_layoutRecords = false;
    SeriesPtr m_ct;
    SeriesPtr m_mr;
    toolstest::ActiveViewFrame* m_frame = nullptr;
    std::vector<std::unique_ptr<SceneView>> m_views;
    CWnd m_pageHost;
    std::unique_ptr<Tab> m_page;
};

}
