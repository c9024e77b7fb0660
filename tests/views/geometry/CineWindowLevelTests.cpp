// The preset the image view's graph applies: while this thread paints a frame cine prepared, the
// cine state's; for every other thread and once the frame is painted, the graph's own.
#include "tests/views/geometry/WindowLevelFixture.h"
#include "imagedata/Graph.h"

#include <mutex>
#include <thread>

#include <gtest/gtest.h>

namespace {

using geometrytest::ImagePtr;
using geometrytest::WindowLevelAnswersTest;
using geometrytest::WithTable;
using geometrytest::WithWindow;
using ImageData::WindowLevelPreset;

TEST_F(WindowLevelAnswersTest, ThePaintingThreadOfACineFrameGetsTheCineWindow)
{
    const ImagePtr image = Import("1.2.826.0.1.3680043.8.498.75.1", WithWindow("40", "80", "BRAIN"));
    ASSERT_TRUE(image);
    view->ShowObject(At(image), 0, false, false);
    ImageData::Graph* graph = view->GetGraph(true);
    ASSERT_NE(graph, nullptr);
    const WindowLevelPreset own = graph->GetWindowLevelPreset(-1);
    WindowLevelPreset cine = own;
    cine.width = own.width + 17;

    CImageView::CineState& state = view->GetCineState();
    {
        const std::lock_guard lock(state.cineLock);
        state.windowLevel = cine;
        state.framePending = true;
        state.paintThreadId = ::GetCurrentThreadId();
    }
    EXPECT_EQ(view->GetWindowLevelPreset().width, cine.width);
    // Another thread asking meanwhile gets the graph's own.
    double otherWidth = 0;
    std::thread([&] { otherWidth = view->GetWindowLevelPreset().width; }).join();
    EXPECT_EQ(otherWidth, own.width);
    {
        const std::lock_guard lock(state.cineLock);
        state.framePending = false;
    }
    EXPECT_EQ(view->GetWindowLevelPreset().width, own.width);
    {
        const std::lock_guard lock(state.cineLock);
        state.paintThreadId = 0;
    }
}

}
