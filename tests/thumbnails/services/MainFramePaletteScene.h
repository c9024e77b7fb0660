#pragma once
// The palette as the viewer holds it: the application's main frame, loaded from the English
// pack's frame resource 128 as the thread's main window on a headless monitor, whose main
// thumbnails bar makes its palette through the thumbnails' own services; and open studies of the
// palette blocks' store, whose blocks the frames' calls make.
#include "tests/thumbnails/paletteblocks/PaletteBlocksScene.h"

#include "app/core/MainFrameServices.h"
#include "app/state/Global_C.h"
#include "frames/docking/CImageThumbnailsBar.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "studies/StudiesContainer_C.h"
#include "tests/MessageBoxRecorder.h"
#include "tests/MessageQueue.h"
#include "thumbnails/ThumbnailServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace servicestest {

using paletteblockstest::SeriesPtr;
using paletteblockstest::StudyPtr;

// The application's main frame with the palette of its main thumbnails bar, made and destroyed
// on the test's thread.
class ViewerPalette {
public:
    ~ViewerPalette()
    {
        Destroy();
        RegisterMainFrameMaker(nullptr);
    }

    ::testing::AssertionResult Load()
    {
        m_host = platform::UseHeadlessDisplay({{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}, true}});
        if (!m_host)
            return ::testing::AssertionFailure() << "no headless screen";
        SetReplaceableClass(ReplaceableClass::FrameImplementation, RuntimeClassOf<CFrameImpl>());
        SetReplaceableClass(ReplaceableClass::DockingManager, RuntimeClassOf<CDockingManager>());
        SetReplaceableClass(ReplaceableClass::PaneDivider, RuntimeClassOf<CPaneDivider>());
        frames::RegisterFrameServices();
        frame = new CMainFrame();
        m_application.m_pMainWnd = frame;
        if (frame->LoadFrame(kMainFrameResourceId, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE) == FALSE) {
            m_application.m_pMainWnd = nullptr;
            frame = nullptr;
            return ::testing::AssertionFailure() << "the main frame does not load";
        }
        frame->ShowWindow(SW_SHOWNORMAL);
        frame->MoveWindow(0, 0, 1024, 768);
        qvtest::DrainQueue();
        bar = frame->GetMainThumbnailsBar();
        shown = bar != nullptr ? bar->GetPaletteWnd() : nullptr;
        if (shown == nullptr)
            return ::testing::AssertionFailure() << "the main thumbnails bar holds no palette";
        return ::testing::AssertionSuccess();
    }

    void Destroy()
    {
        if (frame != nullptr && ::IsWindow(frame->GetSafeHwnd()) != FALSE)
            frame->DestroyWindow();
        frame = nullptr;
        bar = nullptr;
        shown = nullptr;
        m_application.m_pMainWnd = nullptr;
        qvtest::DrainQueue();
    }

    ThumbnailPaletteServices& Services() { return GetThumbnailPaletteServices(); }

    // The thumbnails' answers for the test's life; made before the frame, whose bars delete
    // their palettes through them.
    thumbnails::PaletteServices services;
    const app::ServiceOverride<ThumbnailPaletteServices> realPalettes = OverrideThumbnailPaletteServices(services);
    qvtest::MessageBoxRecorder boxes{IDCANCEL};
    CWinApp m_application{L"Palette Services Tests"};
    std::shared_ptr<platform::DisplayHeadless> m_host;
    CMainFrame* frame = nullptr;
    CImageThumbnailsBar* bar = nullptr;
    // The palette the bar made.
    CThumbnailPaletteWnd* shown = nullptr;
};

class MainFramePaletteScene : public paletteblockstest::PaletteBlocksScene {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(viewer.Load());
        m_host = viewer.m_host;
        frame = viewer.frame;
        bar = viewer.bar;
        shown = viewer.shown;
    }
    void TearDown() override
    {
        viewer.Destroy();
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
    }

    // A loaded study with `seriesCount` series of one CT_small copy each, made one of the
    // application's open studies.
    StudyPtr OpenLoadedStudy(const std::string& suffix, int seriesCount = 1)
    {
        StudyPtr made = LoadedStudy(suffix);
        for (int number = 1; number <= seriesCount; ++number)
            AddSeries(made, number);
        EXPECT_TRUE(Global_C::Instance().GetOpenStudies().InsertStudy(made));
        return made;
    }

    ThumbnailPaletteServices& Services() { return viewer.Services(); }

    ViewerPalette viewer;
    std::shared_ptr<platform::DisplayHeadless> m_host;
    CMainFrame* frame = nullptr;
    CImageThumbnailsBar* bar = nullptr;
    CThumbnailPaletteWnd* shown = nullptr;
};
}
