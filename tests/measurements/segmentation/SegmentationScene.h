#pragma once
// The scene of the segmentation-tool tests: the measurements' services registered as the program
// registers them, a frame of the main kind made afterwards (so it holds a tools handler) with the
// segmentation tool made and inserted as the main frame does it, and the thread's main window, so
// that the image views made in the drawing scene's 512 x 512 pane take it as their frame.
// pydicom's CT_small (128 x 128) and MR_small (64 x 64) are imported, each its own series; a
// stand-in structure answers the series it is given; a receiver records the removals of
// structures that reach it. The views paint through their real paint path on the headless screen,
// whose pixels the tests read.
#include "app/notify/CNotificationTarget.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/MeasurementManager.h"
#include "measurements/tools/CRoiSegmentationTool.h"
#include "measurements/tools/CToolsHandler.h"
#include "objectmodel/Image.h"
#include "objectmodel/Series.h"
#include "studies/StudyContainers.h"
#include "tests/TestProgramPaths.h"
#include "tests/measurements/tools/MainFrameTools.h"
#include "tests/views/draw/ImageViewDrawScene.h"
#include "tests/views/imageview/ImageViewScene.h"
#include "tests/workspace/ThreadFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace segmentationtest {

using imageviewtest::ImagePtr;
using StructurePtr = utility::intrusive_ptr<IStructure>;

// A structure drawn on the series it is given.
class SeriesStructure final : public IStructure {
public:
    explicit SeriesStructure(utility::intrusive_ptr<odm::Series> series) : m_series(std::move(series)) {}
    std::wstring GetName() override { return L"Segmented"; }
    utility::intrusive_ptr<odm::Series> GetSeries() override { return m_series; }

private:
    utility::intrusive_ptr<odm::Series> m_series;
};

// Registered on the test thread for the removal of structures; notes each payload it receives.
class RemovalReceiver final : public CNotificationTarget {
public:
    RemovalReceiver() { NotificationManagerHolder::Get().Register(*this); }
    ~RemovalReceiver() override
    {
        if (CNotificationManager* manager = NotificationManagerHolder::Existing())
            manager->Unregister(*this);
    }
    RemovalReceiver(const RemovalReceiver&) = delete;
    RemovalReceiver& operator=(const RemovalReceiver&) = delete;

    const NotificationMap& GetNotificationMap() const override
    {
        static constexpr NotificationMapEntry entries[] = {
            NotificationEntry<&RemovalReceiver::OnStructureDeleted>(NotificationCode::StructureDeleted),
            kEndOfNotificationMap,
        };
        static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
        return map;
    }
    void OnStructureDeleted(UINT_PTR structure, UINT_PTR) { removed.push_back(structure); }

    std::vector<UINT_PTR> removed;
};

// The structure's removal as the structures container announces it.
inline void SendStructureRemoved(IStructure* structure)
{
    NotificationManagerHolder::Get().Send(NotificationCode::StructureDeleted, reinterpret_cast<UINT_PTR>(structure));
}

// An image view whose orientation the tests turn, which hides its current image on demand (as one
// does while its image is still on its way) and keeps the message-box requests it is sent instead
// of showing a modal box.
class SegmentationView final : public imageviewtest::ImageViewUnderTest {
public:
    struct MessageBoxRequest {
        WPARAM text = 0;
        LPARAM style = 0;
    };

    // Turned or flipped by the code (0 to 7) from the next paint on.
    void SetOrientationCode(std::int32_t code)
    {
        m_processing.SetOrientation(&code, false, true);
        m_dataProperties.SetOrientation(code);
        RebuildGraph(0, 0);
    }
    using ImageViewUnderTest::GetCurrentImage;
    ImagePtr GetCurrentImage() override { return hideImage ? nullptr : ImageViewUnderTest::GetCurrentImage(); }

    bool hideImage = false;
    std::vector<MessageBoxRequest> messageBoxes;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == 1054) {
            messageBoxes.push_back({wParam, lParam});
            return 0;
        }
        return ImageViewUnderTest::WindowProc(message, wParam, lParam);
    }
};

class SegmentationScene : public drawtest::ImageViewDrawScene {
protected:
    void SetUp() override
    {
        m_mainFrame.emplace();
        toolsFrame = m_mainFrame->frame.get();
        handler = m_mainFrame->handler;
        ASSERT_NE(handler, nullptr);
        MeasurementManagerServices& services = GetMeasurementManagerServices();
        CMouseTool* made = services.CreateRoiSegmentationTool(*handler);
        ASSERT_NE(made, nullptr);
        ASSERT_TRUE(services.InsertToolOnce(*handler, made));
        tool = dynamic_cast<CRoiSegmentationTool*>(made);
        ASSERT_NE(tool, nullptr);
        ctSmall = ImportFile("CT_small.dcm");
        mrSmall = ImportFile("MR_small.dcm");
        ASSERT_TRUE(ctSmall);
        ASSERT_TRUE(mrSmall);
        ASSERT_NE(ctSmall->GetSeries(), mrSmall->GetSeries());
    }
    void TearDown() override
    {
        // The views go while their frame and its tools live; the tool goes with the frame's
        // handler, through the registered services.
        views.clear();
        tool = nullptr;
        handler = nullptr;
        toolsFrame = nullptr;
        m_mainFrame.reset();
    }

    // A new image view at `place` in the pane showing the image, painted once; null when its
    // window cannot be made.
    SegmentationView* ShowInView(const ImagePtr& image, RECT place = RECT{0, 0, kCellSize, kCellSize})
    {
        auto made = std::make_unique<SegmentationView>();
        if (!image || pane == nullptr ||
            !made->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, place, pane, CImageView::kImageViewControlId))
            return nullptr;
        made->SetPane(pane);
        made->SetBackgroundMode(3);
        made->ShowObject(At(image), 0, false, false);
        Paint(*made);
        views.push_back(std::move(made));
        return views.back().get();
    }
    // The view's object and window go, as a pane drops a view.
    void DestroyView(SegmentationView* view)
    {
        std::erase_if(views, [view](const std::unique_ptr<SegmentationView>& held) { return held.get() == view; });
    }

    // The view becomes the tools' view, as its activation makes it, and the tool is attached to a
    // new structure on the series of the view's image; the attachment's answer.
    bool AttachTo(CImageView* view)
    {
        if (view == nullptr || !view->GetCurrentImage())
            return false;
        handler->SetViewForAllTools(view);
        structure = StructurePtr(new SeriesStructure(view->GetCurrentImage()->GetSeries()));
        return tool->Attach(structure, view);
    }

    // The frame's current mouse action, which every view of the frame reads as its action code;
    // `underlying` is the action a pending press (86, 87) will start.
    void SetAction(int code, int underlying = 0)
    {
        toolsFrame->SetLastViewMode(underlying);
        toolsFrame->SetFrameViewMode(code);
    }

    // A pixel of the pane's host window (the pane lies at its origin).
    COLORREF PixelAt(LONG x, LONG y) const
    {
        COLORREF read = CLR_INVALID;
        EXPECT_TRUE(screen && screen->ReadWindowPixel(host.window.m_hWnd, POINT{x, y}, read));
        return read;
    }
    // The host window saved beside the test program, to be looked at.
    void SaveScreenshot(const char* name) const
    {
        std::string error;
        ASSERT_TRUE(screen);
        EXPECT_TRUE(screen->SaveWindowScreenshot(host.window.m_hWnd, qvtest::BesideThisProgram(name), error)) << error;
    }

    workspacetest::KindFrame* toolsFrame = nullptr;
    CToolsHandler* handler = nullptr;
    CRoiSegmentationTool* tool = nullptr;
    ImagePtr ctSmall;
    ImagePtr mrSmall;
    StructurePtr structure;
    std::vector<std::unique_ptr<SegmentationView>> views;

private:
    std::optional<toolstest::MainFrameTools> m_mainFrame;
};

}
