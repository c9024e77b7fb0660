// The working areas the main frame knows: its own with the embedded area over it, then those of
// the extra monitors' frames, each with its embedded area's inner one when asked.
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/WorkingAreas.h"
#include "tests/frames/MainFrameTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace working_areas_tests {

template <class To, class From>
To* As(From* object)
{
    return reinterpret_cast<To*>(object);
}

// The owner an extra monitor's frame keeps for its embedded area.
class ExtraOwner final : public CEmbeddedWorkingAreaGenericOwner {
public:
    CWnd* GetHostWnd() override { return nullptr; }
    CGenericFrameWnd* GetOwnerFrame() override { return nullptr; }
    void OnEmbeddedAreaClosed() override {}
    CWorkingAreaWnd* GetMainWorkingArea() override { return nullptr; }
};

// An extra monitor's frame: its working area and its owner, with tokens for the areas.
struct ExtraFrame {
    int area = 0;
    ExtraOwner owner;
};

// Embedded areas by token, each with its inner working area.
struct Embedded {
    int area = 0;
    int inner = 0;
};

class ExtraFrameAreas final : public WorkingAreaStandIn {
public:
    CWorkingAreaWnd* GetFrameWorkingArea(CWorkingAreaFrameWnd& frame) override
    {
        return As<CWorkingAreaWnd>(&As<ExtraFrame>(&frame)->area);
    }
    CEmbeddedWorkingAreaGenericOwner* GetFrameEmbeddedOwner(CWorkingAreaFrameWnd& frame) override
    {
        return &As<ExtraFrame>(&frame)->owner;
    }
    CWorkingAreaWnd* GetInnerWorkingArea(CEmbeddedWorkingAreaWnd& area) override
    {
        return As<CWorkingAreaWnd>(&As<Embedded>(&area)->inner);
    }
};

class MainFrameWorkingAreas : public framestest::MainFrameTest {
protected:
    MainFrameWorkingAreas() { SetWorkingAreaServices(std::make_unique<ExtraFrameAreas>()); }
    ~MainFrameWorkingAreas() override { SetWorkingAreaServices(nullptr); }
};

TEST_F(MainFrameWorkingAreas, ExtraFramesAddTheirAreasAndTheirEmbeddedAreasWhenAsked)
{
    struct Case {
        std::string name;
        bool mainEmbedded;
        bool firstEmbedded;
        bool secondEmbedded;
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

        std::vector<CWorkingAreaWnd*> expected;
        if (test.mainEmbedded)
            expected.push_back(As<CWorkingAreaWnd>(&own.inner));
        expected.push_back(As<CWorkingAreaWnd>(&first.area));
        if (test.firstEmbedded)
            expected.push_back(As<CWorkingAreaWnd>(&firstArea.inner));
        expected.push_back(As<CWorkingAreaWnd>(&second.area));
        if (test.secondEmbedded)
            expected.push_back(As<CWorkingAreaWnd>(&secondArea.inner));
        std::vector<CWorkingAreaWnd*> areas{As<CWorkingAreaWnd>(&own.area)};
        frame.GetWorkingAreas(areas, true);
        EXPECT_EQ(areas, expected);

        const std::vector<CWorkingAreaWnd*> withoutEmbedded = {As<CWorkingAreaWnd>(&first.area),
                                                               As<CWorkingAreaWnd>(&second.area)};
        frame.GetWorkingAreas(areas, false);
        EXPECT_EQ(areas, withoutEmbedded);
    }
}

}
