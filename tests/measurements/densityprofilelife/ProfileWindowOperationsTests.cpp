// The graph windows' operations on real views: where a window opens for each direction of the
// line and at another interface scale, its owner and the focus after it; the windows that close
// when the view is hidden, the profile no longer shown there, or a linked view changes; the unit
// text of a view's converter; entries handed to another view; the order of closing; the
// look's answer for the window's view.
#include "tests/measurements/densityprofile/ProfileScene.h"
#include "tests/ui/controls/InterfaceScale.h"

#include "measurements/objects/MeasurementObjectAnswers.h"
#include "objectmodel/Image.h"
#include "objectmodel/SuvConverter.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/WindowTree.h"
#include "tests/objectmodel/ValueUnitSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace densityprofilelifetest {

using densityprofiletest::CountingProfile;
using densityprofiletest::MakeProfile;
using densityprofiletest::Profile;
using densityprofiletest::ProfilePtr;

// A child window that notes its number in a shared list when it is destroyed.
class DestructionOrder final : public CWnd {
public:
    // The vector is held by reference and written to while the window is being destroyed, so it
    // must outlive this object.
    DestructionOrder(std::vector<int>& order, int number) : m_order(order), m_number(number) {}

protected:
    // Windows destroys the children together with their parent, so a witness placed in a graph
    // window tells when that window goes. The message still goes on to CWnd, which does its own
    // work on it.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_DESTROY)
            m_order.push_back(m_number);
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    std::vector<int>& m_order;
    int m_number;
};

// Adds to the scene the measuring that the placement test needs. The other tests use only the
// scene's views, images and profiles.
class ProfileWindowOperations : public densityprofiletest::ProfileScene {
protected:
    // Together with kGraphHeight this is the outer size the placement test expects a graph window
    // to be made with, the same at both interface scales.
    static constexpr int kGraphWidth = 200;
    static constexpr int kGraphHeight = 145;

    // The client rectangle starts at (0, 0) in its own coordinates. Both corners are moved to the
    // screen, so that it can be compared with the end's pixel there.
    static RECT ClientOnScreen(CWnd& window)
    {
        RECT client{};
        window.GetClientRect(&client);
        window.ClientToScreen(&client);
        return client;
    }

    // How far the client area of a graph window made at a known rectangle lies inside it: the
    // window's frame is laid around the client area again, so its outer rectangle is not the one
    // it was made with, but the client area keeps its place.
    static RECT FrameInsets(const Profile& profile, CImageView& view)
    {
        // The result is four margins, not a rectangle. With a client area from (103, 120) to (297,
        // 242) on the screen, the margins against (100, 100, 300, 245) would be 3, 20, 3 and 3.
        const RECT made{100, 100, 100 + kGraphWidth, 100 + kGraphHeight};
        CMeasurementDensityProfileWnd reference(profile);
        EXPECT_NE(reference.Create(L"Reference", made, view.GetPane()), FALSE);
        const RECT client = ClientOnScreen(reference);
        // The client area must be read before this, as the rectangle can only be asked of a living
        // window.
        reference.DestroyWindow();
        return RECT{client.left - made.left, client.top - made.top, made.right - client.right,
                    made.bottom - client.bottom};
    }
};

TEST_F(ProfileWindowOperations, TheWindowOpensBesideTheEndAwayFromTheStart)
{
    CImageView* view = ShowCtSmall();
    ASSERT_NE(view, nullptr);
    // Columns and rows are kept as doubles, so that dividing the end's image coordinates by them
    // below gives a fraction of the image.
    const double columns = view->GetCurrentImage()->GetColumns();
    const double rows = view->GetCurrentImage()->GetRows();
    // Each end lies 20 pixels from the start (64.5, 60.5) along both axes. Image rows grow
    // downwards, so an end at 80.5 lies below the start and one at 40.5 above it.
    const struct {
        const char* name;
        zolib::Point2 end;
        bool rightwards;
        bool upwards;
    } cases[] = {
        {"right and down", {84.5, 80.5}, true, false},
        {"left and down", {44.5, 80.5}, false, false},
        {"right and up", {84.5, 40.5}, true, true},
        {"left and up", {44.5, 40.5}, false, true},
    };
    for (const double scale : {1.0, 2.0}) {
        const uitest::InterfaceScale interfaceScale(scale);
        // The gap between the end and the window grows with the interface scale: 9 pixels at 1.0
        // and 18 at 2.0.
        const int offset = static_cast<int>(9 * scale);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at scale " << scale);
            const ProfilePtr profile = MakeProfile(view, {64.5, 60.5}, c.end);
            ASSERT_EQ(profile->OpenGraphWindow(view, 0), S_OK);
            CMeasurementDensityProfileWnd* window = profile->FindGraphWindow(view);
            ASSERT_NE(window, nullptr);
            // The end's pixel on the screen.
            POINT end = view->NormalizedToViewPoint(zolib::Point2{c.end.x / columns, c.end.y / rows});
            view->ClientToScreen(&end);
            const RECT placed = ClientOnScreen(*window);
            const RECT insets = FrameInsets(*profile, *view);
            // The margins are taken off the made size, because only the client area is known to
            // have kept its place.
            EXPECT_NEAR(placed.right - placed.left, kGraphWidth - insets.left - insets.right, 1);
            EXPECT_NEAR(placed.bottom - placed.top, kGraphHeight - insets.top - insets.bottom, 1);
            // Adding the margin back gives the edge the window was made with. For an end at x =
            // 300 and scale 2, a rightward line puts the left edge at 318, and a leftward one puts
            // the right edge at 282.
            if (c.rightwards)
                EXPECT_EQ(placed.left - insets.left, end.x + offset);
            else
                EXPECT_EQ(placed.right + insets.right, end.x - offset);
            // The same holds vertically: the near edge is the bottom one when the line runs
            // upwards and the top one when it runs downwards.
            if (c.upwards)
                EXPECT_EQ(placed.bottom + insets.bottom, end.y - offset);
            else
                EXPECT_EQ(placed.top - insets.top, end.y + offset);
            // The owner is the pane, not the view inside it. Windows keeps an owned window above
            // its owner and destroys it along with the owner.
            EXPECT_EQ(::GetWindow(window->GetSafeHwnd(), GW_OWNER), view->GetPane()->GetSafeHwnd());
            EXPECT_NE(window->IsWindowVisible(), FALSE);
            // Opening a graph must leave the keyboard focus in the view.
            EXPECT_EQ(::GetFocus(), view->GetSafeHwnd());
        }
    }
}

TEST_F(ProfileWindowOperations, TheWindowClosesWhenTheViewIsHiddenOrNoLongerShowsTheProfile)
{
    const bridgetest::ImagePtr ct = ImportFile("CT_small.dcm");
    const bridgetest::ImagePtr mr = ImportFile("MR_small.dcm");
    ASSERT_TRUE(ct);
    ASSERT_TRUE(mr);
    CImageView* view = Show(ct, 0);
    CImageView* other = Show(mr, kCellSize);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(other, nullptr);

    // A view of another image does not show the profile: its entries close at its refresh and
    // at its update, the other view's entry stays.
    for (const bool update : {false, true}) {
        SCOPED_TRACE(update ? "view updated" : "view refreshed");
        const ProfilePtr profile = MakeProfile(view, {10.5, 20.5}, {19.5, 20.5});
        ASSERT_EQ(profile->OpenGraphWindow(view, 0), S_OK);
        // Hands the entry over: the first view loses it and the other view has it, although that
        // view shows another image.
        profile->ReplaceView(view, other);
        EXPECT_FALSE(profile->HasProfileForView(view));
        ASSERT_TRUE(profile->HasProfileForView(other));
        // The first view gets an entry again, so the profile holds two. Only then can the checks
        // tell closing one entry from closing them all.
        ASSERT_EQ(profile->OpenGraphWindow(view, 0), S_OK);
        // The plain handle is kept because the window object must not be used once its entry is
        // closed, while IsWindow can still be asked about the handle.
        const HWND handle = profile->FindGraphWindow(other)->GetSafeHwnd();
        if (update)
            profile->OnViewUpdated(other, 0);
        else
            profile->RefreshView(other, 0);
        EXPECT_FALSE(profile->HasProfileForView(other));
        EXPECT_FALSE(::IsWindow(handle));
        EXPECT_TRUE(profile->HasProfileForView(view));
    }

    // A hidden view loses its window at its update.
    const ProfilePtr profile = MakeProfile(view, {10.5, 20.5}, {19.5, 20.5});
    ASSERT_EQ(profile->OpenGraphWindow(view, 0), S_OK);
    // An update of the visible view keeps the entry, so the loss after the next update comes from
    // hiding the view.
    profile->OnViewUpdated(view, 0);
    EXPECT_TRUE(profile->HasProfileForView(view));
    view->ShowWindow(SW_HIDE);
    profile->OnViewUpdated(view, 0);
    EXPECT_FALSE(profile->HasProfileForView(view));
    view->ShowWindow(SW_SHOW);
}

TEST_F(ProfileWindowOperations, ALinkedViewsChangeClosesThatViewsWindowsOrAllOfThem)
{
    const bridgetest::ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    CImageView* first = Show(image, 0);
    CImageView* second = Show(image, kCellSize);
    CImageView* third = Show(image, 2 * kCellSize);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    const ProfilePtr profile = MakeProfile(first, {10.5, 20.5}, {19.5, 20.5});
    ASSERT_EQ(profile->OpenGraphWindow(first, 0), S_OK);
    ASSERT_EQ(profile->OpenGraphWindow(second, 0), S_OK);

    // The third view shows the same image but has no graph window, so its change must close
    // nothing.
    profile->OnLinkedViewUpdate(third, 0);
    EXPECT_EQ(profile->GetGraphWindows().size(), 2u);
    profile->OnLinkedViewUpdate(first, 0);
    EXPECT_FALSE(profile->HasProfileForView(first));
    EXPECT_TRUE(profile->HasProfileForView(second));
    // Opened again so that two windows are there when the null view, which stands for all views,
    // closes them.
    ASSERT_EQ(profile->OpenGraphWindow(first, 0), S_OK);
    profile->OnLinkedViewUpdate(nullptr, 0);
    EXPECT_TRUE(profile->GetGraphWindows().empty());
}

TEST_F(ProfileWindowOperations, WindowsCloseFromTheLastToTheFirst)
{
    const bridgetest::ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    std::vector<CImageView*> views;
    for (int cell = 0; cell < 3; ++cell) {
        views.push_back(Show(image, cell * kCellSize));
        ASSERT_NE(views.back(), nullptr);
    }
    const ProfilePtr profile = MakeProfile(views[0], {10.5, 20.5}, {19.5, 20.5});
    // Declared before the witnesses and so destroyed after them, which keeps their reference to it
    // valid.
    std::vector<int> order;
    std::vector<std::unique_ptr<DestructionOrder>> witnesses;
    for (int k = 0; k < 3; ++k) {
        ASSERT_EQ(profile->OpenGraphWindow(views[std::size_t(k)], 0), S_OK);
        // The pointer owns the C++ object only. The window itself goes with its parent, and the
        // object must still be there to receive WM_DESTROY.
        witnesses.push_back(std::make_unique<DestructionOrder>(order, k));
        ASSERT_NE(witnesses.back()->Create(nullptr, L"Witness", WS_CHILD, RECT{0, 0, 4, 4},
                                           profile->FindGraphWindow(views[std::size_t(k)]), 1),
                  FALSE);
    }
    profile->CloseGraphWindows(nullptr);
    // The windows were opened as 0, 1, 2, so closing from the last notes 2, 1, 0.
    EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
    EXPECT_TRUE(profile->GetGraphWindows().empty());
}

TEST_F(ProfileWindowOperations, TheUnitTextIsTheConvertersAndTheCurveIsComputedAgain)
{
    const valueunittest::ValueUnitSettings units(true, true);
    // Turns the CT slice into a PET one with the attributes body-weight SUV rests on: values in
    // Bq/ml, weight, injected dose, half-life, and the times of injection, series and acquisition.
    const bridgetest::ImagePtr image = ImportEditedCopy(
        "CT_small.dcm",
        {"(0008,0016)=1.2.840.10008.5.1.4.1.1.128", "(0008,0060)=PT", "(0054,1001)=BQML", "(0028,0051)=ATTN\\DECY",
         "(0054,1102)=START", "(0008,0021)=20240102", "(0008,0031)=095000", "(0008,0022)=20240102",
         "(0008,0032)=100000", "(0010,1030)=70", "(0054,0016)[0].(0018,1078)=20240102083000",
         "(0054,0016)[0].(0018,1074)=370000000", "(0054,0016)[0].(0018,1075)=6586.2"});
    ASSERT_TRUE(image);
    CImageView* view = Show(image);
    ASSERT_NE(view, nullptr);
    const auto profile = MakeProfile<CountingProfile>(view, {10.5, 20.5}, {19.5, 20.5});
    ASSERT_EQ(profile->OpenGraphWindow(view, 0), S_OK);
    CMeasurementDensityProfileWnd* window = profile->FindGraphWindow(view);
    ASSERT_NE(window, nullptr);
    // The title without a unit is kept for comparison. A unit text already set when the window
    // opened could otherwise hide that the label update did nothing.
    window->SetUnitText(L"");
    const std::wstring none = window->GetTitle();

    // Drops computations noted so far, so that the list then holds just the one the label update
    // causes.
    profile->calls.clear();
    EXPECT_TRUE(profile->UpdateValueLabel(view, 0));
    EXPECT_EQ(profile->calls, (std::vector<CBaseView*>{view}));
    std::wstring unit;
    {
        // The image's lock is held while its converter is evaluated and read. The unit is copied
        // out, so the block can release the lock before the checks.
        std::lock_guard lock(image->GetLock());
        odm::SuvConverter& converter = image->GetSuvConverter();
        converter.Evaluate();
        unit = converter.GetChosenUnit().text;
    }
    // An empty text is found in any title, so the search below would prove nothing without this.
    ASSERT_FALSE(unit.empty());
    EXPECT_NE(window->GetTitle(), none);
    EXPECT_NE(window->GetTitle().find(unit), std::wstring::npos) << window->GetTitle();
}

TEST_F(ProfileWindowOperations, TheLookTellsWhetherTheProfileHoldsAWindowForTheView)
{
    const bridgetest::ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    CImageView* first = Show(image, 0);
    CImageView* second = Show(image, kCellSize);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const ProfilePtr profile = MakeProfile(first, {10.5, 20.5}, {19.5, 20.5});
    ASSERT_EQ(profile->OpenGraphWindow(first, 0), S_OK);
    MeasurementObjectAnswers answers;
    // One profile is asked about two views of the same image, so the answer has to depend on the
    // window and not on the image shown.
    EXPECT_TRUE(answers.ReadLook(*profile, first).profileForView);
    EXPECT_FALSE(answers.ReadLook(*profile, second).profileForView);
}

}
