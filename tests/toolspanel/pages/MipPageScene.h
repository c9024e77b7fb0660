#pragma once
// The intensity projection page's scene on a headless screen: the page's frame (a main frame
// whose active view the test chooses, with its projection parameters), a view of the frames'
// tests showing a series entered from files (pydicom's single-slice CT_small, or Doe^Peter's
// five-slice CT series 5 of dicomdirtests) in a segment of its own, structures of the frames'
// fakes, and the page made from its template in the English pack, shown in a popup that stands
// for its Sections page. Every series counts as one a projection can be computed from, as the
// projection subsystem would answer for these.
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/main/CMainFrame.h"
#include "objectmodel/ProjectionTest.h"
#include "platform/controls/ComboBoxMessages.h"
#include "platform/controls/TrackbarMessages.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "tests/frames/fakes/FakeSegment.h"
#include "tests/frames/fakes/FakeStructures.h"
#include "tests/frames/fakes/FakeView.h"
#include "tests/imagedata/DicomSourceFixture.h"
#include "tests/toolspanel/pages/CineTabScene.h"
#include "tests/views/frames/FramePhantom.h"
#include "toolspanel/pages/CToolsMipTab.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace miptest {

using cinetest::kPydicomFiles;

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
using P = CToolsMipTab;

// The views are the scene's own fake views.
class MipPageScene : public cinetest::PageScene<CToolsMipTab, framestest::FakeView> {
protected:
    void SetUp() override
    {
        cinetest::PageScene<CToolsMipTab, framestest::FakeView>::SetUp();
        odm::RegisterProjectionSourceTest(
            [](const utility::intrusive_ptr<odm::SeriesBase_C>&, const std::vector<std::int32_t>&) { return true; });
    }
    void TearDown() override
    {
        if (m_frame != nullptr)
            m_frame->GetMIPCreateInfo() = CMIPCreateInfo();
        odm::RegisterProjectionSourceTest({});
        cinetest::PageScene<CToolsMipTab, framestest::FakeView>::TearDown();
    }

    // A series of `modality` holding the files' images in their order; a failure is the test's.
    SeriesPtr EnterSeries(const std::vector<std::string>& paths, const std::string& modality = "CT")
    {
        SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
        series->SetModality(modality);
        for (const std::string& path : paths)
            EXPECT_TRUE(framestest::EnterImage(m_store, path, series)) << path;
        return series;
    }
    SeriesPtr CtSmall() { return EnterSeries({kPydicomFiles + "CT_small.dcm"}); }
    // Doe^Peter's CT series 5: five slices.
    SeriesPtr DoeFiveSlices()
    {
        std::vector<std::string> paths;
        for (const char* file : {"2062", "2392", "2693", "3023", "3353"})
            paths.push_back(kPydicomFiles + "dicomdirtests/98892001/CT5N/" + file);
        return EnterSeries(paths);
    }

    // The view shows the series (its first image current) and becomes the active view, which the
    // page hears (notification 3) as it would from the frame.
    void Show(const SeriesPtr& series)
    {
        m_view.series = series;
        m_view.image = series ? series->GetImageList()->GetFirst() : nullptr;
        m_view.selection = odm::SeriesSubset(series);
        m_view.frameSegment = &m_segment;
        m_frame->activeView = &m_view;
        NotificationManagerHolder::Get().Send(NotificationCode::ActiveViewChanged);
    }

    ::testing::AssertionResult MakePage() { return MakePageIn(IDD_TOOLS_MIP_TAB, L"mip page", SIZE{300, 200}); }

    CColoredChoiceButton& Roi() { return static_cast<CColoredChoiceButton&>(Control(P::IDC_CMB_ROI)); }
    CSliderCtrl& Slider() { return static_cast<CSliderCtrl&>(Control(P::IDC_SLD_MARGIN)); }
    // The user's choice of ROI item `index`, as the choice button reports it.
    void Choose(int index)
    {
        Roi().SetCurSel(index);
        m_page->SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(P::IDC_CMB_ROI, CBN_SELCHANGE)),
                            reinterpret_cast<LPARAM>(Roi().GetSafeHwnd()));
    }
    void Click(int id) { Control(id).SendMessage(BM_CLICK); }
    // The slider's thumb dropped at `position`: the track bar's own scroll message to the page.
    void ScrollTo(int position)
    {
        Slider().SetPos(position);
        m_page->SendMessage(WM_HSCROLL, MAKELONG(TB_THUMBPOSITION, static_cast<WORD>(position)),
                            reinterpret_cast<LPARAM>(Slider().GetSafeHwnd()));
    }
    // The enabled states of the margin label, value and slider and of the region separator.
    std::vector<bool> RegionGroupStates()
    {
        return {IsEnabled(P::IDC_LBL_MARGIN), IsEnabled(P::kMarginTextId), IsEnabled(P::IDC_SLD_MARGIN),
                IsEnabled(P::IDC_STATIC_CLIP)};
    }
    CMIPCreateInfo& Parameters() { return m_frame->GetMIPCreateInfo(); }

    framefakes::FakeStructures m_structures;
    app::ServiceOverride<RoiServices> m_structuresInPlace = OverrideRoiServices(m_structures);
    framefakes::FakeSegment m_segment;
    framestest::FakeView m_view{"projected"};
};
}
