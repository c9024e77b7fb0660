// The view status drawer: its size and icon for every pin state and every part a real segment
// plays in a synchronisation group (leading, or following automatically or by hand with the link
// in effect or not, in and out of the grid, with "SyncAllViews" on and off), each icon compared
// with the pack's icon drawn by DrawIconEx; and a picture of the icons for a look.
#include "frames/roles/PinState.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/gdi/Png.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "tests/views/base/BaseViewStandIn.h"
#include "tests/views/drawers/DrawerTestSupport.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/SyncAllViewsScope.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "views/drawers/CInformationContainerDrawer.h"
#include "views/drawers/CViewStatusDrawer.h"
#include "workspace/segments/CSegmentSyncGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace drawertest {
namespace {

using views::CViewStatusDrawer;

// A view of a segment the test chooses, pinned as the test says.
class StatusView final : public viewstest::BaseViewStandIn {
public:
    CSegment* GetSegment() const override { return segment; }
    PinState GetPinState() const override { return pin; }

    // Borrowed from the fixture's `own`, which each Build replaces; TearDown sets it back to null
    // so that it is not left pointing at a dead segment.
    CSegment* segment = nullptr;
    PinState pin = PinState::NotPinned;
};

// The pack's icon drawn by DrawIconEx at the origin of a 32 x 32 target; all clear for 0.
std::vector<std::uint32_t> PackIcon(int id)
{
    // With id 0 nothing is drawn and the 1024 pixels stay 0, so the cases without an icon go
    // through the same comparison as the others.
    PixelTarget target(32, 32);
    if (id != 0) {
        const auto icon =
            static_cast<HICON>(LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_ICON, 32, 32, 0));
        // Not ASSERT: the fatal form returns without a value, which does not compile in a function
        // that returns one.
        EXPECT_NE(icon, nullptr) << id;
        if (icon != nullptr) {
            // Width and height 0 without DI_DEFAULTSIZE mean the icon's own size, here the 32 x 32
            // asked of LoadImageW. That call has no LR_SHARED, so the icon has to be destroyed
            // here.
            DrawIconEx(target.dc.GetSafeHdc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
            DestroyIcon(icon);
        }
    }
    return target.Pixels();
}

// The part of the segment under test: None makes no group, Leads lets it lead its own, and Follows
// links it into the group led by `primary`.
enum class Role { None, Leads, Follows };

// What a follower's primary has at the cell its group follows: a view with an image, a view
// that lies outside the primary's grid, or no view.
enum class Followed { Image, ViewOutsideGrid, NoView };

// `linkKind`, `synced` and `followed` are read for Role::Follows alone; other rows just fill them.
// `size` and `icon` are expected answers and vary separately: a view can take 22 x 22 with icon 0,
// room kept but nothing painted.
struct StatusCase {
    const char* name;
    PinState pin;
    Role role;
    std::int32_t linkKind;
    bool synced;
    PackedPosition cell; // of the view in its segment's 2 x 1 grid
    bool syncAllViews;
    Followed followed;
    SIZE size;
    int icon;
};

class ViewStatusDrawerScene : public ::testing::Test {
protected:
    // The segment of the case with its view placed, and its group or its primary.
    void Build(const StatusCase& c)
    {
        // New segments leave no group or placement over from the last case. The assignment
        // destroys the old `own` while the old `primary` still lives, so its group must have
        // forgotten its links by then.
        own = std::make_unique<workspacetest::TestSegment>();
        primary = std::make_unique<workspacetest::TestSegment>();
        own->SetGrid({2, 1});
        own->Place(view, c.cell);
        view.segment = own.get();
        view.pin = c.pin;
        if (c.role == Role::Leads) {
            // The key is {1, 0}, the second cell of the grid. With SyncAllViews off, a view at {1,
            // 0} then gets icon 827 and one at {0, 0} gets icon 0.
            own->LeadSyncGroup().SetSyncViewKey({1, 0});
        } else if (c.role == Role::Follows) {
            // The primary shows one image in its one cell; the group follows that cell or one
            // past its grid, where the primary's view may stand.
            const auto series = m_series.SeriesOf({workspacetest::Axial(workspacetest::Uid("status", 1), 1, 0.0)});
            primary->Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)), series);
            primary->SetGrid({1, 1});
            primary->RebuildPositionTable(-1, false);
            primary->Place(primaryView,
                           c.followed == Followed::ViewOutsideGrid ? PackedPosition{1, 0} : PackedPosition{0, 0});
            CSegmentSyncGroup& group = primary->LeadSyncGroup();
            group.RecordLink(*own, c.linkKind, c.synced);
            // Image: the primary's view and the key are both at {0, 0}. ViewOutsideGrid: both are
            // at {1, 0}, so a view is there but past the 1 x 1 grid. NoView: the view stays at {0,
            // 0} while the key is {1, 0}, where nothing stands.
            group.SetSyncViewKey(c.followed == Followed::Image ? PackedPosition{0, 0} : PackedPosition{1, 0});
        }
    }
    // Runs after each case of a loop and once more from the framework, also for tests that never
    // call Build; hence the checks for a missing primary or group.
    void TearDown() override
    {
        // The group lets its secondaries go before either segment dies.
        if (primary && primary->GetSyncGroup() != nullptr)
            primary->GetSyncGroup()->ForgetLinks();
        view.segment = nullptr;
    }

    // Declared before the segments, so the views are destroyed after the segments in which they
    // were placed.
    StatusView view;
    workspacetest::StandInView primaryView;
    std::unique_ptr<workspacetest::TestSegment> own;
    std::unique_ptr<workspacetest::TestSegment> primary;

private:
    workspacetest::SeriesKeeper m_series;
};

// The table fixes an order of precedence: a pin by the user gives 826 whatever the role; otherwise
// the role decides, and PinState::ByOtherView counts like no pin.
TEST_F(ViewStatusDrawerScene, SizeAndIconFollowThePinAndTheSegmentsPartInItsGroup)
{
    constexpr SIZE kNone{0, 0};
    constexpr SIZE kPinned{20, 21};
    constexpr SIZE kSynced{22, 22};
    constexpr PackedPosition kFirst{0, 0};
    constexpr PackedPosition kSecond{1, 0};
    constexpr PackedPosition kOutside{2, 0};
    // For followers, link kind 1 gives 828 or 829 and kind 2 gives 830 or 831, the lower number
    // when the link is in effect. A synced link still gets the higher one when the view is outside
    // its grid. With SyncAllViews off, the view at {0, 0} carries the icon and needs an image at
    // the primary's followed cell: NoView turns 828 into 829. The view at {1, 0} then gets 0.
    const StatusCase cases[] = {
        {"alone", PinState::NotPinned, Role::None, 1, true, kFirst, true, Followed::Image, kNone, 0},
        {"pinned", PinState::ByUser, Role::None, 1, true, kFirst, true, Followed::Image, kPinned, 826},
        {"pinned leader", PinState::ByUser, Role::Leads, 1, true, kFirst, true, Followed::Image, kPinned, 826},
        {"pinned follower", PinState::ByUser, Role::Follows, 2, false, kOutside, false, Followed::NoView, kPinned, 826},
        {"kept for another class", PinState::ByOtherView, Role::None, 1, true, kFirst, true, Followed::Image, kNone, 0},
        {"kept, leads", PinState::ByOtherView, Role::Leads, 1, true, kFirst, true, Followed::Image, kSynced, 827},
        {"leads, all views", PinState::NotPinned, Role::Leads, 1, true, kFirst, true, Followed::Image, kSynced, 827},
        {"leads, outside the grid", PinState::NotPinned, Role::Leads, 1, true, kOutside, true, Followed::Image, kSynced,
         827},
        {"leads, at the followed cell", PinState::NotPinned, Role::Leads, 1, true, kSecond, false, Followed::Image,
         kSynced, 827},
        {"leads, another cell", PinState::NotPinned, Role::Leads, 1, true, kFirst, false, Followed::Image, kSynced, 0},
        {"automatic, synced", PinState::NotPinned, Role::Follows, 1, true, kSecond, true, Followed::Image, kSynced,
         828},
        {"automatic, not synced", PinState::NotPinned, Role::Follows, 1, false, kSecond, true, Followed::Image, kSynced,
         829},
        {"manual, synced", PinState::NotPinned, Role::Follows, 2, true, kSecond, true, Followed::Image, kSynced, 830},
        {"manual, not synced", PinState::NotPinned, Role::Follows, 2, false, kSecond, true, Followed::Image, kSynced,
         831},
        {"automatic, outside the grid", PinState::NotPinned, Role::Follows, 1, true, kOutside, true, Followed::Image,
         kSynced, 829},
        {"manual, outside the grid", PinState::NotPinned, Role::Follows, 2, true, kOutside, true, Followed::Image,
         kSynced, 831},
        {"one view, automatic, first cell", PinState::NotPinned, Role::Follows, 1, true, kFirst, false, Followed::Image,
         kSynced, 828},
        {"one view, manual, first cell", PinState::NotPinned, Role::Follows, 2, true, kFirst, false, Followed::Image,
         kSynced, 830},
        {"one view, not synced", PinState::NotPinned, Role::Follows, 2, false, kFirst, false, Followed::Image, kSynced,
         831},
        {"one view, primary shows nothing there", PinState::NotPinned, Role::Follows, 1, true, kFirst, false,
         Followed::NoView, kSynced, 829},
        {"one view, manual, primary shows nothing", PinState::NotPinned, Role::Follows, 2, true, kFirst, false,
         Followed::NoView, kSynced, 831},
        {"one view, primary's view outside its grid", PinState::NotPinned, Role::Follows, 1, true, kFirst, false,
         Followed::ViewOutsideGrid, kSynced, 829},
        {"one view, another cell", PinState::NotPinned, Role::Follows, 1, true, kSecond, false, Followed::Image,
         kSynced, 0},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        const workspacetest::SyncAllViewsScope syncAll(c.syncAllViews);
        Build(c);
        CViewStatusDrawer drawer;
        ASSERT_TRUE(drawer.Attach(&view));
        // Starting at -1 shows that GetSize writes all four fields; from a zeroed rectangle an
        // untouched left or top would pass.
        RECT size{-1, -1, -1, -1};
        drawer.GetSize(size, nullptr);
        EXPECT_EQ(size.left, 0);
        EXPECT_EQ(size.top, 0);
        EXPECT_EQ(size.right, c.size.cx);
        EXPECT_EQ(size.bottom, c.size.cy);
        EXPECT_EQ(drawer.GetIconId(), c.icon);
        // Painted at the rectangle's top-left corner in the icon's own size.
        PixelTarget target(40, 40);
        // The rectangle is at most 22 wide, yet the icon is expected over 8 to 39 on both axes,
        // which just reaches the edge of the 40 x 40 target.
        drawer.DrawAt(&target.dc, RECT{8, 8, 8 + c.size.cx, 8 + c.size.cy});
        const std::vector<std::uint32_t> expected = PackIcon(c.icon);
        int differing = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const bool inIcon = x >= 8 && x < 40 && y >= 8 && y < 40;
                // Target pixel (8, 8) is icon index 0 and (39, 39) is 31 * 32 + 31 = 1023; the
                // margin of 8 above and to the left must stay 0.
                const std::uint32_t want = inIcon ? expected[static_cast<std::size_t>((y - 8) * 32 + (x - 8))] : 0;
                differing += target.At(x, y) != want ? 1 : 0;
            }
        EXPECT_EQ(differing, 0);
        if (c.icon != 0) {
            // Two blank pictures would also compare equal, so more than 40 of the icon's 1024
            // pixels must be non-zero.
            EXPECT_GT(32 * 32 - std::count(expected.begin(), expected.end(), 0u), 40) << "the icon has ink";
        }
        // Unlinks this case before the next Build replaces its segments. `drawer` is still
        // attached to `view`, which lives on in the fixture.
        TearDown();
    }
}

TEST_F(ViewStatusDrawerScene, WithoutAViewOrWhileHiddenItNeitherTakesRoomNorPaints)
{
    CViewStatusDrawer drawer;
    RECT size{-1, -1, -1, -1};
    drawer.GetSize(size, nullptr);
    EXPECT_EQ(size.right, 0);
    EXPECT_EQ(size.bottom, 0);
    EXPECT_EQ(drawer.GetIconId(), 0);

    // A user's pin gives icon 826 for each role in the table above, so hiding is tried on a pinned
    // view, though one without a segment.
    view.pin = PinState::ByUser;
    ASSERT_TRUE(drawer.Attach(&view));
    drawer.SetVisible(false);
    PixelTarget target(32, 32);
    drawer.DrawAt(&target.dc, RECT{0, 0, 20, 21});
    EXPECT_EQ(target.CountOf(0), 32 * 32);
}

TEST_F(ViewStatusDrawerScene, TheCornerTextsMakeTheStatusAndIconDrawersByTheirTypes)
{
    views::CInformationContainerDrawer container(nullptr);
    const auto status = container.CreateDrawer(5, L"");
    // The cast checks the class itself; the icon drawer below is told by its type number and name
    // only.
    ASSERT_NE(dynamic_cast<CViewStatusDrawer*>(status.get()), nullptr);
    EXPECT_EQ(status->GetType(), 5);
    EXPECT_EQ(status->GetTypeName(), L"ViewStatusDrawer");
    const auto icon = container.CreateDrawer(11, L"");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetType(), 11);
    EXPECT_EQ(icon->GetTypeName(), L"IconDrawer");
}

// The six icons as the drawer paints them on mid grey, written for a look.
TEST_F(ViewStatusDrawerScene, APictureOfTheIconsAsDrawn)
{
    const workspacetest::SyncAllViewsScope syncAll(true);
    const StatusCase shown[] = {
        {"pinned", PinState::ByUser, Role::None, 1, true, {0, 0}, true, Followed::Image, {20, 21}, 826},
        {"leads", PinState::NotPinned, Role::Leads, 1, true, {0, 0}, true, Followed::Image, {22, 22}, 827},
        {"automatic", PinState::NotPinned, Role::Follows, 1, true, {0, 0}, true, Followed::Image, {22, 22}, 828},
        {"automatic off", PinState::NotPinned, Role::Follows, 1, false, {0, 0}, true, Followed::Image, {22, 22}, 829},
        {"manual", PinState::NotPinned, Role::Follows, 2, true, {0, 0}, true, Followed::Image, {22, 22}, 830},
        {"manual off", PinState::NotPinned, Role::Follows, 2, false, {0, 0}, true, Followed::Image, {22, 22}, 831},
    };
    // Columns of 36 leave each 32 pixel icon a margin of 2 on both sides: the lefts are 2, 38, 74,
    // 110, 146 and 182, and the last icon ends at 214 of 216.
    PixelTarget target(6 * 36, 36);
    const HBRUSH grey = CreateSolidBrush(RGB(96, 96, 96));
    const RECT all{0, 0, target.Width(), target.Height()};
    FillRect(target.dc.GetSafeHdc(), &all, grey);
    DeleteObject(grey);
    int column = 0;
    for (const StatusCase& c : shown) {
        Build(c);
        CViewStatusDrawer drawer;
        ASSERT_TRUE(drawer.Attach(&view));
        const int left = 2 + 36 * column++;
        drawer.DrawAt(&target.dc, RECT{left, 2, left + c.size.cx, 2 + c.size.cy});
        TearDown();
    }
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "view-status-icons.png";
    std::string error;
    ASSERT_TRUE(platform::WritePng(target.Bitmap(), file, platform::PngAlpha::Opaque, error)) << error;
    std::fprintf(stderr, "picture: %s\n", file.c_str());
}

}
}
