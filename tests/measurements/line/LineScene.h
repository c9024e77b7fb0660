#pragma once
// The scene of the line-measurement tests: the editing scene's mapped image view of pydicom's
// CT_small (20 client pixels are a tenth of the image, 12.8 pixels of 0.661468 mm), the headless
// monitor at 1920 x 1080 and a main frame made on it, so that the hit tolerance is 4.8 pixels;
// the line kind under test; curved-reformation answers the tests choose.
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurement2DLine.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "tests/measurements/editing/EditingScene.h"
#include "tests/workspace/ThreadFrame.h"
#include "views/neighbours/CurvedReformation.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace linetest {

// The line base with the type under test; a copy is its clone.
class TestLine : public CMeasurement2DLine {
public:
    explicit TestLine(std::int32_t type = frames::DISTANCE) : CMeasurement2DLine(nullptr, type) {}
    TestLine(const TestLine& other) = default;

    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override
    {
        copy = utility::intrusive_ptr<CMeasurement>(new TestLine(*this));
    }
    // Shown on every view, as a measurement read from an item is before its first display.
    void MarkLoaded() { SetLoaded(true); }
    // Makes the point (or segment, past the points) hot as a hit test does.
    void GrabPoint(std::int32_t index)
    {
        std::int32_t flags = 0;
        SetHotPoint(index, flags, 0);
    }
};

// The main frame of the application: a generic frame window whose creation measured its monitor.
class LineTestFrame final : public CGenericFrameWnd {
public:
    LineTestFrame() : CGenericFrameWnd(1, 0) {}
    ~LineTestFrame() override
    {
        if (::IsWindow(m_hWnd) != FALSE)
            DestroyWindow();
    }
    int GetFrameKind() const override { return frames::kMainFrameKind; }

protected:
    // The scene owns the frame object; its window goes without taking the object along.
    void PostNcDestroy() override {}
};

// The mapped image view that also names the series of the image it shows, as a view showing a
// series does: the measurement's points are then shown on it.
class LineImageView final : public labeltest::LabelImageView {
public:
    utility::intrusive_ptr<odm::Series> GetCurrentSeries() override { return image ? image->GetSeries() : nullptr; }
    int GetActionCode(UINT, POINT) override { return actionCode; }
    // 21 while the user scrolls through the images.
    int actionCode = 0;
};

// Curved-reformation views with the projection mode and centring the test sets.
class CurvedViews : public views::CurvedReformationStandIn {
public:
    std::optional<int> GetCprProjectionMode(CBaseView&) override { return mode; }
    std::optional<bool> IsCprViewCentred(CBaseView&) override { return centred; }
    std::optional<int> mode;
    std::optional<bool> centred;
};

class LineScene : public editingtest::EditingScene {
protected:
    void SetUp() override
    {
        EditingScene::SetUp();
        imageView = std::make_unique<LineImageView>();
        ASSERT_TRUE(imageView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, pane,
                                      CImageView::kImageViewControlId));
        imageView->Show(image, 0);
        view = imageView.get();
        lineView = static_cast<LineImageView*>(view);
        ImportBeforeMainFrame();
        if (HasFatalFailure())
            return;
        const auto display = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
        ASSERT_TRUE(display);
        ASSERT_TRUE(display->SetMonitors({{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, true}}));
        m_mainFrame = std::make_unique<LineTestFrame>();
        m_asMain = std::make_unique<workspacetest::ThreadFrame>(m_mainFrame.get());
        ASSERT_TRUE(m_mainFrame->CreateEx(0, AfxRegisterWndClass(0), L"Main", WS_OVERLAPPEDWINDOW,
                                          CRect(0, 0, 640, 480), nullptr, 0));
    }
    void TearDown() override
    {
        // The views keep the frame they found as the thread's main window.
        standIns.clear();
        imageView.reset();
        view = nullptr;
        lineView = nullptr;
        m_asMain.reset();
        m_mainFrame.reset();
        EditingScene::TearDown();
    }

    // What a test imports beyond CT_small: before the main frame is made, which would take the
    // news of every image added as a message that a test thread waiting for the import never
    // reads.
    virtual void ImportBeforeMainFrame() {}

    // The main window of the thread becomes none until the scene ends.
    void WithoutMainFrame()
    {
        m_asMain.reset();
        m_asMain = std::make_unique<workspacetest::ThreadFrame>(nullptr);
    }

    // A line of the type made on the image view by clicks at the client points, as the manager
    // makes one: creation begun, then one click a point.
    std::unique_ptr<TestLine> MakeLine(std::int32_t type, const std::vector<POINT>& clicks)
    {
        auto line = std::make_unique<TestLine>(type);
        line->BeginCreation(view);
        std::int32_t creation = measurements::kHitCreating;
        for (const POINT& click : clicks)
            EXPECT_GT(line->AddPointOnClick(click, view, creation), 0);
        return line;
    }

    LineImageView* lineView = nullptr;
    CurvedViews curved;
    app::ServiceOverride<views::CurvedReformationServices> curvedOverride =
        views::OverrideCurvedReformationServices(curved);

private:
    std::unique_ptr<LineTestFrame> m_mainFrame;
    std::unique_ptr<workspacetest::ThreadFrame> m_asMain;
};

}
