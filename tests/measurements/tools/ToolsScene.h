#pragma once
// The scene of the mouse-tool tests: the measurements' services registered as the program
// registers them, a frame of the main kind made afterwards (so it holds a tools handler) and made
// the thread's main window, which the image views made in the image-view scene's pane take as
// their frame; two stand-in tools of different classes in the frame's handler, recording what
// they are told in one journal; and the region brush of the views' structure answers, which is
// the brush stand-in.
#include "frames/neighbours/MeasurementManager.h"
#include "measurements/tools/CMouseTool.h"
#include "measurements/tools/CToolsHandler.h"
#include "tests/measurements/tools/MainFrameTools.h"
#include "tests/views/imageview/ImageViewScene.h"
#include "tests/workspace/ThreadFrame.h"
#include "views/neighbours/Structures.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace toolstest {

// Every call the stand-in tools were given, in order, as "<tool>: <call>".
struct ToolJournal {
    std::vector<std::string> calls;

    // The calls of one tool, without its name.
    std::vector<std::string> Of(const std::string& tool) const
    {
        const std::string prefix = tool + ": ";
        std::vector<std::string> own;
        for (const std::string& call : calls)
            if (call.rfind(prefix, 0) == 0)
                own.push_back(call.substr(prefix.size()));
        return own;
    }
};

// A tool that notes its calls and otherwise behaves as the base does.
class RecordingTool : public CMouseTool {
public:
    RecordingTool(CToolsHandler& owner, ToolJournal& journal, std::string name)
        : CMouseTool(owner), m_journal(journal), m_name(std::move(name))
    {
    }
    ~RecordingTool() override { Note("deleted"); }

    void CancelDrag() override { Note("cancel drag"); }
    void OnActionChanged(int oldCode, int newCode) override
    {
        Note("action " + std::to_string(oldCode) + " > " + std::to_string(newCode));
    }
    void OnButtonDown(POINT point) override
    {
        Note("button down " + std::to_string(point.x) + "," + std::to_string(point.y));
    }
    bool Activate() override
    {
        const bool activated = CMouseTool::Activate();
        Note(activated ? "activate" : "activate refused");
        return activated;
    }
    void Deactivate() override
    {
        Note("deactivate");
        CMouseTool::Deactivate();
    }

private:
    void Note(const std::string& call) { m_journal.calls.push_back(m_name + ": " + call); }

    ToolJournal& m_journal;
    std::string m_name;
};

// Two tool classes, so that the handler keeps one of each.
class BrushStandIn final : public RecordingTool {
public:
    BrushStandIn(CToolsHandler& owner, ToolJournal& journal, std::string name = "brush")
        : RecordingTool(owner, journal, std::move(name))
    {
    }
};

class SegmentationStandIn final : public RecordingTool {
public:
    SegmentationStandIn(CToolsHandler& owner, ToolJournal& journal, std::string name = "segmentation")
        : RecordingTool(owner, journal, std::move(name))
    {
    }
};

// The structure answers with the frame's brush: the stand-in the handler keeps under its class.
class BrushAnswers final : public views::StructureStandIn {
public:
    CMouseTool* GetRoiBrushTool(CToolsHandler& handler) override { return handler.FindTool<BrushStandIn>(); }
};

using ToolsImageView = imageviewtest::ImageViewUnderTest;

class ToolsScene : public imageviewtest::ImageViewScene {
protected:
    void SetUp() override
    {
        m_mainFrame.emplace();
        toolsFrame = m_mainFrame->frame.get();
        handler = m_mainFrame->handler;
        ASSERT_NE(handler, nullptr);
        MeasurementManagerServices& services = GetMeasurementManagerServices();
        ASSERT_TRUE(services.InsertToolOnce(*handler, new BrushStandIn(*handler, journal)));
        ASSERT_TRUE(services.InsertToolOnce(*handler, new SegmentationStandIn(*handler, journal)));
        brush = handler->FindTool<BrushStandIn>();
        segmentation = handler->FindTool<SegmentationStandIn>();
        ASSERT_NE(brush, nullptr);
        ASSERT_NE(segmentation, nullptr);
    }
    void TearDown() override
    {
        // The views go while their frame and its tools live; the frame's handler goes with the
        // frame, through the registered services.
        views.clear();
        brush = nullptr;
        segmentation = nullptr;
        handler = nullptr;
        toolsFrame = nullptr;
        m_mainFrame.reset();
    }

    // A new image view filling the pane and showing CT_small; its frame is the tools frame, the
    // thread's main window when it was made. Null when its window cannot be made.
    ToolsImageView* MakeImageView()
    {
        if (!ctSmall)
            ctSmall = ImportFile("CT_small.dcm");
        auto made = std::make_unique<ToolsImageView>();
        if (!ctSmall || pane == nullptr ||
            !made->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, pane,
                          CImageView::kImageViewControlId))
            return nullptr;
        made->ShowObject(At(ctSmall), 0, true, false);
        views.push_back(std::move(made));
        return views.back().get();
    }
    // The view's object and window go, as a pane drops a view.
    void DestroyView(ToolsImageView* view)
    {
        std::erase_if(views, [view](const std::unique_ptr<ToolsImageView>& held) { return held.get() == view; });
    }

    ToolJournal journal;
    workspacetest::KindFrame* toolsFrame = nullptr;
    CToolsHandler* handler = nullptr;
    BrushStandIn* brush = nullptr;
    SegmentationStandIn* segmentation = nullptr;
    BrushAnswers brushAnswers;
    app::ServiceOverride<views::StructureServices> brushOverride = views::OverrideStructureServices(brushAnswers);
    imageviewtest::ImagePtr ctSmall;
    std::vector<std::unique_ptr<ToolsImageView>> views;

private:
    std::optional<toolstest::MainFrameTools> m_mainFrame;
};

}
