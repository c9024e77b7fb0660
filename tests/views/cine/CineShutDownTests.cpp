// Cine once the application has ended its cine threads: playing does nothing, and the view goes
// on painting what it shows.
#include "app/core/CQuenryApp.h"
#include "app/notify/NotificationManagerHolder.h"
#include "platform/resources/ResourceModule.h"
#include "settings/Profile.h"
#include "tests/MessageQueue.h"
#include "tests/views/cine/CineScene.h"
#include "views/cine/CineThreadMakers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace cinetest {
namespace {

// What the settings see of the application while the test's application object lives.
class ProfileApplication final : public Profile::IApplication {
public:
    std::wstring GetProfileName() const override { return L"Quenry Vada\\Cine Shut Down Tests"; }
    bool IsPreReleaseBuild() const override { return false; }
};

class CineShutDown : public CineScene {
protected:
    CineShutDown()
    {
        static ProfileApplication profile;
        Profile::RegisterApp(&profile);
        NotificationManagerHolder::Get().BindCurrentThread();
        views::RegisterCineThreadMakersOfViews();
        const HINSTANCE texts = AfxGetResourceHandle();
        application = std::make_unique<CQuenryApp>();
        AfxSetResourceHandle(texts);
    }
    ~CineShutDown() override
    {
        if (view)
            view->StopCine(false);
        application->StopCineThreads();
        RegisterCineThreadMakers(nullptr, nullptr);
        qvtest::DrainQueue();
        application.reset();
    }

    std::unique_ptr<CQuenryApp> application;
};

TEST_F(CineShutDown, AfterTheThreadsStoppedPlayingDoesNothingAndTheViewStillPaints)
{
    ASSERT_TRUE(ShowPhantom());
    view->SetCineSpeed(100);
    ASSERT_NE(application->GetCineThread(), nullptr);
    application->StopCineThreads();
    ASSERT_EQ(application->GetCineThread(), nullptr);

    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "forward" : "backward");
        if (forward)
            view->PlayCineForward(false);
        else
            view->PlayCineBackward(false);
        EXPECT_FALSE(view->IsCinePlaying());
        EXPECT_FALSE(view->IsCineRunning());
        const CImageView::CineState& cine = view->GetCineState();
        EXPECT_FALSE(cine.framePending) << "nothing waits for a frame that no thread brings";
    }

    // Its invalidation is not swallowed, and its paint shows the frame it is given.
    view->SetFrameIndex(2, true, false);
    view->Invalidate(FALSE);
    ::UpdateWindow(view->m_hWnd);
    EXPECT_LE(std::abs(CentreGrey() - GreyOfFrame(2)), 1) << CentreGrey();
}

}
}
