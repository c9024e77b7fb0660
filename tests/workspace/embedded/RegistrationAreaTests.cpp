// The registration working areas: the manual registration's question before unsaved changes go,
// the tool window let go on close, the layout it opens with, and the automatic registration's one
// layout.
#include "app/state/Global_C.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/MessageBoxRecorder.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"
#include "workspace/embedded/CMIRWorkingArea.h"
#include "workspace/embedded/CManualRegistrationWorkingArea.h"
#include "workspace/embedded/COrthogonalMPRWorkingArea.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The manual registration's unsaved flag for one test.
class RegistrationModifiedScope {
public:
    // Writes the flag on the shared Global_C instance, so it has to run before the area under test
    // is asked whether it can close.
    explicit RegistrationModifiedScope(bool modified) { Global_C::Instance().SetManualRegistrationModified(modified); }
    // Puts the flag back to false, not to the value it had before, so an inner scope would clear
    // the flag of an outer one.
    ~RegistrationModifiedScope() { Global_C::Instance().SetManualRegistrationModified(false); }
    RegistrationModifiedScope(const RegistrationModifiedScope&) = delete;
    RegistrationModifiedScope& operator=(const RegistrationModifiedScope&) = delete;
};

// One row of the close test: modified and answer are the input, closes and questions the expected
// result. The answer is given to the message box recorder, and questions is the number of boxes it
// must have recorded.
struct RegistrationCloseCase {
    const char* name;
    bool modified;
    int answer;
    bool closes;
    std::size_t questions;
};

class RegistrationCloseTest : public ::testing::TestWithParam<RegistrationCloseCase> {};

TEST_P(RegistrationCloseTest, AsksOnceBeforeUnsavedChangesGo)
{
    const RegistrationCloseCase& c = GetParam();
    RegistrationModifiedScope modified(c.modified);
    qvtest::MessageBoxRecorder boxes(c.answer);
    CManualRegistrationWorkingArea area;

    EXPECT_EQ(area.CanClose(), c.closes);

    // Stops the test on a wrong count, so boxes[0] below is read only when a box was recorded.
    ASSERT_EQ(boxes.boxes.size(), c.questions);
    if (c.questions > 0) {
        EXPECT_EQ(boxes.boxes[0].text, LoadStringText(12413));
        // The mask keeps just the button bits of the style, so an icon or default button flag
        // would not make this fail.
        EXPECT_EQ(boxes.boxes[0].style & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    }
}

// The first row pairs a clean state with IDNO on purpose: if the question were asked and its
// answer obeyed, closing would be refused, and the expected count of 0 would fail too.
INSTANTIATE_TEST_SUITE_P(RegistrationArea, RegistrationCloseTest,
                         ::testing::Values(RegistrationCloseCase{"NothingUnsaved", false, IDNO, true, 0},
                                           RegistrationCloseCase{"UnsavedAnsweredYes", true, IDYES, true, 1},
                                           RegistrationCloseCase{"UnsavedAnsweredNo", true, IDNO, false, 1}),
                         [](const ::testing::TestParamInfo<RegistrationCloseCase>& caseInfo) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the suite and hold only letters, digits and underscores.
                             return std::string(caseInfo.param.name);
                         });

// The tool window as the registration services hold it.
class RegistrationToolServices : public workspacetest::WorkspaceNeighbours {
public:
    // There is no object to return a reference to, so a call ends the test program.
    IValueRatio& GetThreadValueRatio() override { std::abort(); }
    CWorkingAreaWnd* GetManualRegistrationWorkingArea() override { return toolArea; }
    // Counts each call, also one that passes null. Tests set toolArea directly to prepare a case,
    // which leaves sets untouched.
    void SetManualRegistrationWorkingArea(CWorkingAreaWnd* area) override
    {
        toolArea = area;
        ++sets;
    }
    CWorkingAreaWnd* toolArea = nullptr;
    int sets = 0;
};

class RegistrationToolTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so toolArea starts as null and sets as 0.
    void SetUp() override { workspacetest::UseWorkspaceNeighbours(services); }
    void TearDown() override { workspacetest::UseWorkspaceNeighbours(nullptr); }
    std::shared_ptr<RegistrationToolServices> services = std::make_shared<RegistrationToolServices>();
};

TEST_F(RegistrationToolTest, ClosingLetsTheToolWindowGoWhenItWorksOnThisArea)
{
    CManualRegistrationWorkingArea area;
    services->toolArea = area.GetInnerWorkingArea();
    // With a null inner area the check after closing would hold even if OnClose did nothing.
    ASSERT_NE(services->toolArea, nullptr);

    area.OnClose(true);

    EXPECT_EQ(services->toolArea, nullptr);
    EXPECT_EQ(services->sets, 1);
}

TEST_F(RegistrationToolTest, ClosingLeavesAToolWindowOnAnotherAreaAlone)
{
    CManualRegistrationWorkingArea area;
    CManualRegistrationWorkingArea other;
    services->toolArea = other.GetInnerWorkingArea();

    area.OnClose(true);

    EXPECT_EQ(services->toolArea, other.GetInnerWorkingArea());
    EXPECT_EQ(services->sets, 0);
    // Without a tool window nothing is let go either.
    services->toolArea = nullptr;
    area.OnClose(false);
    // The count runs on from the first close, so 0 here covers both calls, one with true and one
    // with false.
    EXPECT_EQ(services->sets, 0);
}

// "LastManualRegistrationLayoutIdx" removed before and after the test.
class RegistrationIndexScope {
public:
    // Clearing at the start matters as well, since an index left in the profile by an earlier run
    // would break the expected 0.
    RegistrationIndexScope() { Clear(); }
    ~RegistrationIndexScope() { Clear(); }
    RegistrationIndexScope(const RegistrationIndexScope&) = delete;
    RegistrationIndexScope& operator=(const RegistrationIndexScope&) = delete;

private:
    static void Clear()
    {
        Profile::DeleteValue(L"Settings", L"LastManualRegistrationLayoutIdx");
        // Comes after the delete so that a cached copy of the index does not outlive the stored
        // one.
        Settings::ResetCache();
    }
};

TEST(RegistrationArea, TheManualRegistrationOpensWithLayoutZeroFirstThenWithTheLastOne)
{
    RegistrationIndexScope scope;
    CManualRegistrationWorkingArea area;
    EXPECT_EQ(area.GetInitialLayoutIndex(), 0);

    area.OnLayoutApplied(5);

    // A new area answers 5, so the index is not kept in the object that received OnLayoutApplied.
    EXPECT_EQ(CManualRegistrationWorkingArea().GetInitialLayoutIndex(), 5);
    // The default of -1 tells a missing value apart from a stored one.
    EXPECT_EQ(static_cast<int>(Profile::ReadInt(L"Settings", L"LastManualRegistrationLayoutIdx", -1)), 5);
    // With the cache dropped, the 5 expected next has to come from the profile.
    Settings::ResetCache();
    EXPECT_EQ(area.GetInitialLayoutIndex(), 5);
}

TEST(RegistrationArea, TheManualRegistrationShowsTheSixOrthogonalLayoutsAndTheAutomaticOneTheFirst)
{
    const auto& orthogonal = COrthogonalMPRWorkingArea::GetOrthogonalLayouts();
    // The exact count also guarantees that front() below has an element to return.
    ASSERT_EQ(orthogonal.size(), 6u);
    CManualRegistrationWorkingArea manual;
    EXPECT_EQ(manual.GetLayouts(), orthogonal);
    CMIRWorkingArea automatic;
    ASSERT_EQ(automatic.GetLayouts().size(), 1u);
    EXPECT_EQ(automatic.GetLayouts().front(), orthogonal.front());
}

TEST(RegistrationArea, TheKindsAnswerTheirTitlesKindsMenusAndFactories)
{
    CManualRegistrationWorkingArea manual;
    EXPECT_EQ(manual.GetTitle(), LoadStringText(12508));
    // Two empty strings would pass the comparison above, so the title must also have text.
    EXPECT_FALSE(manual.GetTitle().empty());
    EXPECT_EQ(manual.GetKind(), 2);
    EXPECT_EQ(manual.GetContextMenuId(), 887u);
    CMIRWorkingArea automatic;
    EXPECT_EQ(automatic.GetTitle(), LoadStringText(11996));
    EXPECT_FALSE(automatic.GetTitle().empty());
    EXPECT_EQ(automatic.GetKind(), 3);
    EXPECT_EQ(automatic.GetInitialLayoutIndex(), 0);
    EXPECT_EQ(automatic.GetContextMenuId(), 888u);

    const CManualRegistrationWorkingArea::Factory manualFactory;
    // The unique_ptr deletes the created area through its base class when the test ends.
    const std::unique_ptr<CEmbeddedWorkingAreaWnd> made(manualFactory.Create());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(manualFactory.IsKindOf(*made));
    // The same object is offered to the other factory, so an IsKindOf that accepted everything
    // would fail here.
    EXPECT_FALSE(CMIRWorkingArea::Factory().IsKindOf(*made));
    const std::unique_ptr<CEmbeddedWorkingAreaWnd> madeMir(CMIRWorkingArea::Factory().Create());
    ASSERT_NE(madeMir, nullptr);
    EXPECT_EQ(madeMir->GetKind(), 3);
}

}
