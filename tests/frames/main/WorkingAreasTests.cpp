// The working areas the main frame knows: its own with the embedded area over it, then those of
// the extra monitors' frames, each with its embedded area's inner one when asked.
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/WorkingAreas.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/ViewServiceFakes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace working_areas_tests {

using viewfakes::As;

// The owner an extra monitor's frame keeps for its embedded area.
class ExtraOwner final : public CEmbeddedWorkingAreaGenericOwner {
public:
    CWnd* GetHostWindow() override { return nullptr; }
    CFrameWnd* GetFrame() override { return nullptr; }
    void OnEmbeddedWorkingAreaClosed() override {}
    IFrameWorkingArea* GetMainWorkingArea() override { return nullptr; }
};

// An extra monitor's frame: its working area and its owner.
struct ExtraFrame {
    viewfakes::FakeWorkingArea area;
    ExtraOwner owner;
};

// Embedded areas by token, each with its inner working area.
struct Embedded {
    int area = 0;
    viewfakes::FakeWorkingArea inner;
};

// The window every embedded area answers (none: no window).
struct EmbeddedWindow {
    CWnd* window = nullptr;
};

// The frame asks these services for everything about its extra frames and embedded areas. The
// pointers it hands in are addresses of the test's own structs under another type, so each
// override casts back to the struct the test started from. A token made from any other struct
// would be read as the wrong object.
class ExtraFrameAreas final : public viewfakes::FakeWorkingAreas {
public:
    explicit ExtraFrameAreas(EmbeddedWindow& window) : m_window(window) {}
    // Ignores which area is asked about and reads the window at the time of the call, so it stays
    // null until a test puts one in.
    CWnd* GetEmbeddedAreaWindow(CEmbeddedWorkingAreaWnd&) override { return m_window.window; }
    IFrameWorkingArea* GetFrameWorkingArea(CWorkingAreaFrameWnd& frame) override
    {
        return &As<ExtraFrame>(&frame)->area;
    }
    CEmbeddedWorkingAreaGenericOwner* GetFrameEmbeddedOwner(CWorkingAreaFrameWnd& frame) override
    {
        return &As<ExtraFrame>(&frame)->owner;
    }
    IFrameWorkingArea* GetInnerWorkingArea(CEmbeddedWorkingAreaWnd& area) override
    {
        return &As<Embedded>(&area)->inner;
    }

private:
    // A reference, not a copy: the fixture hands the services over in its constructor, and a
    // window set later in a test body must still be seen.
    EmbeddedWindow& m_window;
};

class MainFrameWorkingAreas : public framestest::MainFrameTest {
protected:
    // Runs before the test body makes a frame, so each frame in these tests finds the fakes in
    // place.
    MainFrameWorkingAreas() { SetWorkingAreaServices(std::make_unique<ExtraFrameAreas>(m_window)); }
    viewfakes::FakeServices m_fakes;
    EmbeddedWindow m_window;
};

TEST_F(MainFrameWorkingAreas, ExtraFramesAddTheirAreasAndTheirEmbeddedAreasWhenAsked)
{
    struct Case {
        std::string name;
        bool mainEmbedded;
        bool firstEmbedded;
        bool secondEmbedded;
        // Each extra frame counts once either way, and each embedded area adds one only when
        // asked: 2 frames + 2 embedded areas = 4 in the first row, 2 frames + the main frame's
        // area + the second's = 4 in the second row.
        int withEmbedded;
        int withoutEmbedded;
    };
    const Case cases[] = {
        {"two extra frames with embedded areas", false, true, true, 4, 2},
        {"the main frame's embedded area and one extra", true, false, true, 4, 2},
        {"no embedded area anywhere", false, false, false, 2, 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh frame for each row, so no extra frame or embedded area carries over from the row
        // before.
        CMainFrame frame;
        ExtraFrame first;
        ExtraFrame second;
        Embedded own;
        Embedded firstArea;
        Embedded secondArea;
        if (test.mainEmbedded)
            frame.SetEmbeddedWorkingArea(As<CEmbeddedWorkingAreaWnd>(&own));
        if (test.firstEmbedded)
            first.owner.SetEmbeddedWorkingArea(As<CEmbeddedWorkingAreaWnd>(&firstArea));
        if (test.secondEmbedded)
            second.owner.SetEmbeddedWorkingArea(As<CEmbeddedWorkingAreaWnd>(&secondArea));
        frame.AddExtraScreenFrame(As<CWorkingAreaFrameWnd>(&first));
        frame.AddExtraScreenFrame(As<CWorkingAreaFrameWnd>(&second));

        // The frame made no working area of its own here, so the generic count is 0.
        EXPECT_EQ(frame.GetWorkingAreaCount(true), test.withEmbedded);
        EXPECT_EQ(frame.GetWorkingAreaCount(false), test.withoutEmbedded);

        // The order matters as well as the content: the main frame's embedded area first, then
        // each extra frame in the order it was added, with its embedded area directly behind it.
        std::vector<IFrameWorkingArea*> expected;
        if (test.mainEmbedded)
            expected.push_back(&own.inner);
        expected.push_back(&first.area);
        if (test.firstEmbedded)
            expected.push_back(&firstArea.inner);
        expected.push_back(&second.area);
        if (test.secondEmbedded)
            expected.push_back(&secondArea.inner);
        // The list starts with a leftover entry, so a call that appended instead of replacing
        // would fail: with no embedded area anywhere the result would have three entries instead
        // of two.
        std::vector<IFrameWorkingArea*> areas{&own.inner};
        frame.GetWorkingAreas(areas, true);
        EXPECT_EQ(areas, expected);

        // The same list goes in again, still holding up to four entries, and must come back with
        // just the two frames' areas.
        const std::vector<IFrameWorkingArea*> withoutEmbedded = {&first.area, &second.area};
        frame.GetWorkingAreas(areas, false);
        EXPECT_EQ(areas, withoutEmbedded);
    }
}

TEST_F(MainFrameWorkingAreas, TheFramesOwnWorkingAreaComesBeforeThoseOfTheExtraFrames)
{
    viewfakes::FakeWorkingArea own;
    // Set before the frame is loaded, because the frame picks up its own working area while
    // loading; the assertion on GetWorkingArea below checks that it did.
    viewfakes::TheWorld().areas = {&own};
    CMainFrame* frame = LoadMainFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->GetWorkingArea(), &own);
    ExtraFrame first;
    ExtraFrame second;
    Embedded firstArea;
    Embedded secondArea;
    first.owner.SetEmbeddedWorkingArea(As<CEmbeddedWorkingAreaWnd>(&firstArea));
    second.owner.SetEmbeddedWorkingArea(As<CEmbeddedWorkingAreaWnd>(&secondArea));
    frame->AddExtraScreenFrame(As<CWorkingAreaFrameWnd>(&first));
    frame->AddExtraScreenFrame(As<CWorkingAreaFrameWnd>(&second));

    // One for the frame's own area, then two extra frames with an embedded area each: 1 + 4 with
    // them, 1 + 2 without.
    EXPECT_EQ(frame->GetWorkingAreaCount(true), 1 + 4);
    EXPECT_EQ(frame->GetWorkingAreaCount(false), 1 + 2);
    std::vector<IFrameWorkingArea*> areas;
    frame->GetWorkingAreas(areas, true);
    EXPECT_EQ(areas,
              (std::vector<IFrameWorkingArea*>{&own, &first.area, &firstArea.inner, &second.area, &secondArea.inner}));
    frame->GetWorkingAreas(areas, false);
    EXPECT_EQ(areas, (std::vector<IFrameWorkingArea*>{&own, &first.area, &second.area}));
    // The extra frames are locals and the loaded frame is not destroyed in this body, so they are
    // taken out before they go out of scope; otherwise the frame would keep their addresses.
    frame->RemoveExtraScreenFrame(As<CWorkingAreaFrameWnd>(&first));
    frame->RemoveExtraScreenFrame(As<CWorkingAreaFrameWnd>(&second));
}

TEST_F(MainFrameWorkingAreas, TheEmbeddedAreasActiveViewIsItsFirstSelectionOrASectionOrWaveformFirstCell)
{
    viewfakes::FakeWorkingArea own;
    viewfakes::FakePane ownPane;
    viewfakes::View ownView;
    ownView.name = "own";
    ownPane.views = viewfakes::Cells({&ownView});
    // The view the main area has selected, which is the answer whenever the embedded area gives
    // none.
    ownPane.selected = 0;
    own.panes = {&ownPane};
    viewfakes::TheWorld().areas = {&own};
    CMainFrame frame;

    struct Case {
        std::string name;
        bool embedded;
        std::uint32_t firstCellType;
        // Index of the selected cell in the second pane, -1 for none. The first pane is never
        // given a selection, so only the type of its first cell can make it answer.
        int secondSelected;
        std::string expected;
    };
    // With type 0xb the first pane is passed over and selection 1 of the second pane gives "second
    // b". With 0x13, 0x93 or 0x2001 the first pane's first cell wins although the second pane has
    // a selection. With 0xb and -1 neither pane answers and the main area's view remains.
    const Case cases[] = {
        {"no embedded area", false, 0xb, 0, "own"},
        {"a later pane's selection after an image view's pane", true, 0xb, 1, "second b"},
        {"a section view's pane without selection", true, 0x13, 1, "first"},
        {"a fusion section view's pane without selection", true, 0x93, 1, "first"},
        {"a waveform view's pane without selection", true, 0x2001, 1, "first"},
        {"no pane answers", true, 0xb, -1, "own"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Embedded area;
        viewfakes::FakePane first, second;
        viewfakes::View firstView, secondA, secondB;
        firstView.name = "first";
        firstView.kind = test.firstCellType;
        secondA.name = "second a";
        secondB.name = "second b";
        first.views = viewfakes::Cells({&firstView});
        second.views = viewfakes::Cells({&secondA, &secondB});
        second.selected = test.secondSelected;
        area.inner.panes = {&first, &second};
        area.inner.hostMode = 2;
        frame.SetEmbeddedWorkingArea(test.embedded ? As<CEmbeddedWorkingAreaWnd>(&area) : nullptr);

        IFrameView* view = frame.GetEmbeddedAreaActiveView();

        ASSERT_NE(view, nullptr);
        EXPECT_EQ(As<viewfakes::View>(view)->name, test.expected);
        // The frame outlives the loop's locals, so the area is detached before it goes out of
        // scope.
        frame.SetEmbeddedWorkingArea(nullptr);
    }
}

TEST_F(MainFrameWorkingAreas, TheLayoutMovesTheEmbeddedAreaOverTheClientArea)
{
    CMainFrame* frame = LoadMainFrame();
    ASSERT_NE(frame, nullptr);
    CWnd area;
    ASSERT_TRUE(area.Create(nullptr, L"Embedded", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), frame, 4321));
    // The layout gets the embedded area's window from the services, so it has to be there before
    // the frame is resized.
    m_window.window = &area;
    // Any address will do as a token here, since the window query ignores its argument. It is no
    // Embedded, so its inner working area must not be used.
    int embedded = 0;
    frame->SetEmbeddedWorkingArea(As<CEmbeddedWorkingAreaWnd>(&embedded));

    frame->MoveWindow(0, 0, 700, 500);
    // Lets messages posted by the resize run before the rectangles are compared.
    qvtest::DrainQueue();

    CWnd* client = frame->GetHostWindow();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(framestest::WindowRectOf(area), framestest::WindowRectOf(*client));
    // The area was created 20 pixels wide; this rules out a match in which nothing grew.
    EXPECT_GT(framestest::WindowRectOf(area).Width(), 20);
    frame->SetEmbeddedWorkingArea(nullptr);
    area.DestroyWindow();
}

}
