// The drawing page's automatic contour on a main frame whose tools panel holds the AutoROI page:
// a series in full begins the segmentation at once; a series with placeholders is read behind a
// progress window first and announced (notification 126 with the series) before it begins; a
// cancelled reading begins nothing and leaves the AutoROI page hidden.
#include "tests/toolspanel/pages/RoiSegmentationTabScene.h"

#include "objectmodel/Series.h"
#include "objectmodel/VirtualImage_C.h"
#include "studies/CProgressDlg.h"
#include "studies/HeadlessProgressDlg.h"
#include "tests/MessageQueue.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/toolspanel/pages/StandInSeriesLoader.h"
#include "toolspanel/pages/CToolsRoiDrawingTab.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace roi_drawing_auto_contour_tests {

using autoroitest::P;
using autoroitest::SeriesPtr;

class RoiDrawingAutoContour : public autoroitest::RoiSegmentationTabScene {
protected:
    void TearDown() override
    {
        // The maker refers to locals of the test body, so it must not outlast the test even when
        // the body is left early, by an exception for instance.
        CProgressDlg::RegisterMaker(nullptr);
        // Each of these series was given a placeholder that was itself made with the series, so
        // they are emptied before the base scene goes down.
        for (const SeriesPtr& series : m_withPlaceholders)
            series->Clear();
        autoroitest::RoiSegmentationTabScene::TearDown();
    }

    // CT_small with a placeholder of an image not read yet beside its image.
    SeriesPtr CtSmallWithPlaceholder()
    {
        // A new series on each call, so no placeholder is carried over from an earlier case.
        SeriesPtr series = CtSmall();
        series->AddVirtualImage(utility::intrusive_ptr<odm::VirtualImage_C>(new odm::VirtualImage_C(
            "1.2.840.10008.5.1.4.1.1.2", "1.2.826.0.1.3680043.10.543.211.9", 1, series, nullptr, nullptr)));
        m_withPlaceholders.push_back(series);
        return series;
    }

    std::vector<SeriesPtr> m_withPlaceholders;
};

TEST_F(RoiDrawingAutoContour, ASeriesIsReadWhenNeededThenAnnouncedAndItsSegmentationBegun)
{
    // The expectations of one pass: how many progress windows open, whether the series is
    // announced, and whether the segmentation begins. userCancels matters only with a placeholder,
    // since otherwise no window opens that could be cancelled.
    struct Case {
        const char* name;
        bool placeholders;
        bool userCancels;
        std::size_t windows;
        bool announced;
        bool begun;
    };
    const Case cases[] = {
        {"loaded in full: at once", false, false, 0, false, true},
        {"with a placeholder, read", true, false, 1, true, true},
        {"with a placeholder, cancelled", true, true, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t windows = 0;
        // Counts the windows and hands out headless ones. The lambda holds `windows` and `c` by
        // reference, so it is valid for this pass only and is unregistered at its end.
        CProgressDlg::RegisterMaker(
            [&](const std::wstring& caption, CWorkerThread& worker, bool cancellable, HWND parent) {
                ++windows;
                auto window = std::make_unique<HeadlessProgressDlg>(caption, worker, cancellable, parent);
                // The cancel is pressed as soon as the window opens, so the cancelled case needs
                // no input from outside.
                if (c.userCancels)
                    window->onOpened = [](HeadlessProgressDlg& dialog) { dialog.PressCancel(); };
                return std::unique_ptr<CProgressDlg>(std::move(window));
            });
        const SeriesPtr series = c.placeholders ? CtSmallWithPlaceholder() : CtSmall();
        ShowActive(series);
        CurrentStructureOf(series);
        CToolsRoiDrawingTab drawing;
        drawing.SetSeriesLoader(roidrawingtest::StandInSeriesLoader(!c.userCancels));
        // Made after the series is shown and made anew in each pass, so it holds only what is sent
        // from here on.
        framestest::NotificationRecorder<NotificationCode::ObjectDisplayChanged> announcements;

        drawing.PrepareSeriesAndStartAutoContour();
        // Messages still waiting in the queue are handled first, so the checks see the final
        // state.
        qvtest::DrainQueue();

        EXPECT_EQ(windows, c.windows);
        // An announcement carries the series' address as an odm::Series and a zero. The cast comes
        // before the conversion to a number because a base class part may lie at another address
        // than the object. Comparing whole lists also catches a second announcement.
        const std::vector<std::pair<UINT_PTR, UINT_PTR>> announcedSeries =
            c.announced ? std::vector<std::pair<UINT_PTR, UINT_PTR>>{{reinterpret_cast<UINT_PTR>(
                                                                          static_cast<odm::Series*>(series.get())),
                                                                      0}}
                        : std::vector<std::pair<UINT_PTR, UINT_PTR>>{};
        EXPECT_EQ(announcements.received, announcedSeries);
        // Pending state, tab and visibility must agree: all three hold when the segmentation has
        // begun, and none when the reading was cancelled.
        EXPECT_EQ(m_page->IsPending(), c.begun);
        EXPECT_EQ(Strip().HasTab(P::kAutoRoiPage), c.begun);
        EXPECT_EQ(m_page->IsWindowVisible() != FALSE, c.begun);
        if (c.begun) {
            EXPECT_EQ(Strip().GetSelectedPage(), P::kAutoRoiPage);
            // Ends the segmentation so that the next pass starts clean: after the second case
            // began one, the third expects no AutoROI tab and a hidden page.
            m_page->EndSegmentation();
            qvtest::DrainQueue();
        }
        CProgressDlg::RegisterMaker(nullptr);
    }
}

}
