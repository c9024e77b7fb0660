// The palette's state: the view it follows among its pane's cells, the maps it keeps without
// one, the notifications that make it read them again (only for its own pane's senders where a
// sender counts), the closing of a study, its JSON description and accessible answers, and the
// views' services making it for every pane.
#include "tests/views/palette/PaletteScene.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "platform/access/AccessibleFunctions.h"
#include "views/services/ViewWorkspaceServices.h"
#include "workspace/neighbours/Views.h"
#include "workspace/panes/CStandInColorPaletteView.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace palettetest {
namespace {

// Drives a CColorPaletteView over a pane whose cells hold scripted test views. A test changes a
// view's maps behind the palette's back, then sets off a refresh directly, by a notification or by
// an event. It reads the outcome through the JSON description and the window's update region. The
// description reports the maps the palette last read and not the view's present ones, so an old
// type in it shows that no refresh took place.
class PaletteState : public PaletteScene {
protected:
    // The type the description gives the first bar; empty without one.
    std::string FirstType()
    {
        // A description without maps has no "colormaps" member. The lookup then gives a null
        // value, and the isArray test turns that into an empty string.
        const Json::Value maps = Description()["colormaps"];
        return maps.isArray() && !maps.empty() ? maps[0]["type"].asString() : std::string();
    }
    // Whether the palette asks to be painted again.
    bool WaitsForPaint() const
    {
        RECT update{};
        // Passing FALSE for the erase flag keeps the query free of side effects: the update region
        // stays pending and can be asked for again.
        return ::GetUpdateRect(palette->GetSafeHwnd(), &update, FALSE) != FALSE;
    }
};

TEST_F(PaletteState, FollowsTheSelectedViewThenAPinnedOnlyViewThenTheSegmentsFirstShowingView)
{
    // Both lists are indexed by cell, so each needs at least `columns` entries.
    struct Case {
        const char* name;
        int columns;
        int selected;              // -1: none
        std::vector<bool> showing; // per cell
        std::vector<bool> pinned;  // per cell
        int followed;              // cell, -1: none
    };
    const Case cases[] = {
        {"the selected view showing something", 2, 1, {true, true}, {false, false}, 1},
        {"the selected view pinned", 2, 1, {true, false}, {false, true}, 1},
        {"the selected view empty: the segment's first showing view", 2, 1, {true, false}, {false, false}, 0},
        {"nothing selected, the only view pinned", 1, -1, {false}, {true}, 0},
        {"nothing selected, nothing shown: the first view", 2, -1, {false, false}, {false, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeGrid(c.columns, 1, false);
        pane->SelectView(c.selected);
        // The segment keeps its views from one round to the next, so emptiness and pin state are
        // written for each cell; otherwise a pin from the second case would still hold in the
        // third.
        for (int cell = 0; cell < c.columns; ++cell) {
            PaletteTestView& view = View(static_cast<std::size_t>(cell));
            view.empty = !c.showing[static_cast<std::size_t>(cell)];
            view.SetPinState(c.pinned[static_cast<std::size_t>(cell)] ? PinState::ByUser : PinState::NotPinned,
                             &segment);
        }
        // One palette serves all the rounds and the loop never calls Refresh on it, so its answer
        // has to match the pane as it stands now. In the third case cell 1 is selected but empty
        // and unpinned, so the answer moves to cell 0, which shows something.
        if (!palette)
            MakePalette(1, 12, 258);
        EXPECT_EQ(palette->GetFollowedView(), c.followed < 0 ? nullptr : &View(static_cast<std::size_t>(c.followed)));
    }
    CColorPaletteView alone(nullptr);
    EXPECT_EQ(alone.GetFollowedView(), nullptr);
}

TEST_F(PaletteState, WithoutAViewToFollowTheLastMapsStay)
{
    MakeGrid(1, 1);
    // The image is null but Show still clears `empty`, so the view counts as showing something and
    // its maps can be read without any pixels.
    View(0).Show(nullptr, ColorMaps::GetColorMap(kHotIron));
    View(0).inverted = true;
    MakePalette(1, 12, 258);
    EXPECT_EQ(FirstType(), "HotIron");
    EXPECT_TRUE(Description()["invert"].asBool());
    // An empty grid leaves no view to follow. The maps stay as last read, while the inversion
    // falls back to false.
    ASSERT_TRUE(pane->SetGrid(0, 0));
    palette->Refresh();
    EXPECT_EQ(FirstType(), "HotIron");
    EXPECT_FALSE(Description()["invert"].asBool());
}

TEST_F(PaletteState, NotificationsRefreshOnlyForTheirPanesSenders)
{
    // MakeGrid selects cell 0, so the view in cell 1, used below as the pane's own sender, is not
    // the followed one. Belonging to the pane is what counts.
    MakeGrid(2, 1);
    View(0).Show(nullptr, ColorMaps::GetColorMap(kGrey));
    MakePalette(1, 12, 258);
    // Another pane with a view of its own, and a view outside both panes pinned to this pane's
    // segment.
    CMultipleViewPane* other = host.MakePane(0, 0, 100, 100);
    ASSERT_NE(other, nullptr);
    PaletteTestView otherView;
    otherView.SetPane(other);
    PaletteTestView pinnedHere;
    // This view never gets a pane; the pin to the segment is its only tie to the palette's pane.
    pinnedHere.SetPinState(PinState::ByUser, &segment);

    const auto sender = [](const void* object) { return reinterpret_cast<UINT_PTR>(object); };
    // The cast to CBaseView comes before the conversion to a number: a test view has several
    // bases, and the address of the whole object need not be that of its CBaseView part.
    const UINT_PTR ownView = sender(static_cast<CBaseView*>(&View(1)));
    const UINT_PTR otherPanesView = sender(static_cast<CBaseView*>(&otherView));
    struct Case {
        const char* name;
        NotificationCode code;
        UINT_PTR sender;
        bool refreshed;
    };
    // Codes 41 and 24 differ only for the view pinned to the segment: the pin is enough for a
    // window level change but not for a frame change. The last three rows refresh even with
    // another pane's view or a plain number as the sender.
    const Case cases[] = {
        {"3 without a sender", NotificationCode::ActiveViewChanged, 0, true},
        {"3 from the pane", NotificationCode::ActiveViewChanged, sender(pane), true},
        {"3 from another pane", NotificationCode::ActiveViewChanged, sender(other), false},
        {"67 without a sender", NotificationCode::StudyContentChanged, 0, true},
        {"67 with a number", NotificationCode::StudyContentChanged, 1, false},
        {"41 without a sender", NotificationCode::ViewFrameChanged, 0, true},
        {"41 from a view of the pane", NotificationCode::ViewFrameChanged, ownView, true},
        {"41 from another pane's view", NotificationCode::ViewFrameChanged, otherPanesView, false},
        {"41 from a view pinned to the segment", NotificationCode::ViewFrameChanged,
         sender(static_cast<CBaseView*>(&pinnedHere)), false},
        {"24 without a sender", NotificationCode::ViewWindowLevelChanged, 0, true},
        {"24 from a view of the pane", NotificationCode::ViewWindowLevelChanged, ownView, true},
        {"24 from another pane's view", NotificationCode::ViewWindowLevelChanged, otherPanesView, false},
        {"24 from a view pinned to the segment", NotificationCode::ViewWindowLevelChanged,
         sender(static_cast<CBaseView*>(&pinnedHere)), true},
        {"27", NotificationCode::VolumeRenderingChanged, otherPanesView, true},
        {"72", NotificationCode::OptionsChanged, 5, true},
        {"74", NotificationCode::GeneralOptionsChanged, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View(0).maps.first = ColorMaps::GetColorMap(kGrey);
        palette->Refresh();
        ASSERT_EQ(FirstType(), "GRAY");
        // This must follow the Refresh above, which itself asks for a paint. Without it the rows
        // that expect no refresh would still find an update region.
        palette->ValidateRect(nullptr);
        // Writing the member tells the palette nothing, so only the notification can turn GRAY
        // into HotIron.
        View(0).maps.first = ColorMaps::GetColorMap(kHotIron);
        NotificationManagerHolder::Get().Send(c.code, c.sender);
        // No messages are pumped after Send, so a paint the palette asked for is still pending
        // here.
        EXPECT_EQ(WaitsForPaint(), c.refreshed);
        EXPECT_EQ(FirstType(), c.refreshed ? "HotIron" : "GRAY");
    }

    // Without a pane, the pane notifications count from any sender and the view notifications
    // from none but the senderless ones.
    CColorPaletteView alone(nullptr);
    ASSERT_TRUE(alone.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{600, 0, 612, 100}, &host.window, 3));
    for (const auto& [code, from, refreshed] :
         {std::tuple{NotificationCode::ActiveViewChanged, sender(other), true},
          std::tuple{NotificationCode::ViewWindowLevelChanged, ownView, false},
          std::tuple{NotificationCode::ViewWindowLevelChanged, UINT_PTR{0}, false},
          std::tuple{NotificationCode::ViewFrameChanged, ownView, false}}) {
        SCOPED_TRACE(static_cast<int>(code));
        // Paints what is pending from the creation or from the round before, so that an update
        // region found after Send comes from that Send.
        alone.UpdateWindow();
        NotificationManagerHolder::Get().Send(code, from);
        RECT update{};
        EXPECT_EQ(::GetUpdateRect(alone.GetSafeHwnd(), &update, FALSE) != FALSE, refreshed);
    }
}

TEST_F(PaletteState, AStudyAboutToCloseRefreshesAndAGonePaletteHearsNoMore)
{
    MakeGrid(1, 1);
    // The view holds no image, so the refresh below does not depend on the closing study being the
    // one shown.
    View(0).Show(nullptr, ColorMaps::GetColorMap(kGrey));
    MakePalette(1, 12, 258);
    ASSERT_EQ(FirstType(), "GRAY");
    palette->ValidateRect(nullptr);
    View(0).maps.first = ColorMaps::GetColorMap(kHotIron);
    // The event comes on this thread's turn; the pump paints what it marked.
    Global_C::Instance().BeforeCloseStudy.Emit("1.2.826.0.1.3680043.8.498.1");
    qvtest::PumpWithPopups();
    EXPECT_EQ(FirstType(), "HotIron");

    // Once its window is gone, neither the event nor a notification reaches it.
    palette->DestroyWindow();
    // The C++ object outlives its window and can still describe itself. The view now offers grey,
    // so HotIron at the end means that neither signal made the palette read again.
    View(0).maps.first = ColorMaps::GetColorMap(kGrey);
    Global_C::Instance().BeforeCloseStudy.Emit("1.2.826.0.1.3680043.8.498.1");
    NotificationManagerHolder::Get().Send(NotificationCode::GeneralOptionsChanged);
    qvtest::PumpWithPopups();
    EXPECT_EQ(FirstType(), "HotIron");
}

TEST_F(PaletteState, TheDescriptionNamesTheShownFormsAndLeavesOutMapsWithoutAType)
{
    const std::uint32_t table[] = {0x00FF0000, 0x000000FF};
    const ColorMap fromTable = ColorMaps::CreateColorMap(2, table);
    struct Case {
        const char* name;
        ColorMap first;
        ColorMap second;
        bool inverted;
        std::vector<std::string> types;
    };
    // A first map without a type empties the whole list, even when the second has one: the table
    // map with HotIron gives no types. A second map without a type drops only itself. Flipping a
    // map adds "Inv" to its type, as in FUSION1AInv.
    const Case cases[] = {
        {"no map", {}, {}, false, {}},
        {"grey inverted", ColorMaps::GetColorMap(kGreyInverted), {}, false, {"GRAYInv"}},
        // The view's inversion flips what the bar shows, not the type.
        {"grey in an inverted view", ColorMaps::GetColorMap(kGrey), {}, true, {"GRAY"}},
        {"a map made from a table", fromTable, ColorMaps::GetColorMap(kHotIron), false, {}},
        {"a pair",
         ColorMaps::GetColorMap(kFusion1B),
         ColorMaps::GetColorMap(kFusion1A).Flipped(),
         false,
         {"FUSION1B", "FUSION1AInv"}},
        {"a second map without a type", ColorMaps::GetColorMap(kHotIron), fromTable, false, {"HotIron"}},
    };
    MakeGrid(1, 1);
    MakePalette(3, 12, 258);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View(0).Show(nullptr, c.first, c.second);
        View(0).inverted = c.inverted;
        palette->Refresh();
        const Json::Value description = Description();
        // With nothing to list the member is missing altogether; it is not an empty array.
        EXPECT_EQ(description.isMember("colormaps"), !c.types.empty());
        std::vector<std::string> types;
        // The description is const, so asking for a missing member gives a null value, and the
        // loop then runs zero times.
        for (const Json::Value& map : description["colormaps"])
            types.push_back(map["type"].asString());
        EXPECT_EQ(types, c.types);
        EXPECT_EQ(description["invert"].asBool(), c.inverted);
        EXPECT_TRUE(description["vertical"].asBool());
        // The window was created with WS_VISIBLE, yet this is false: the answer follows the
        // ShowColorPalette setting, which is written only further down.
        EXPECT_FALSE(description["visible"].asBool());
        EXPECT_EQ(description["segmentHandle"].asInt64(), reinterpret_cast<std::intptr_t>(pane->GetSafeHwnd()));
    }
    // A single bar is described over the whole inner rectangle.
    View(0).Show(nullptr, ColorMaps::GetColorMap(kGrey));
    palette->Refresh();
    // The client area is 12 x 258 and one pixel is left free on each side, so the bar runs from 1
    // to 11 across and from 1 to 257 down, which makes 256 rows.
    const Json::Value rect = Description()["colormaps"][0]["rect"];
    EXPECT_EQ(
        (std::vector<int>{rect["left"].asInt(), rect["top"].asInt(), rect["right"].asInt(), rect["bottom"].asInt()}),
        (std::vector<int>{1, 1, 11, 257}));

    const IntSettingScope shown(kPaletteKey, L"ShowColorPalette", 1);
    const IntSettingScope side(kPaletteKey, L"Align", 2);
    EXPECT_TRUE(Description()["visible"].asBool());
    // The side was read when the palette was made.
    EXPECT_TRUE(Description()["vertical"].asBool());
    // A palette made now reads side 2 and lies flat, while the existing one keeps the side 3 it
    // was made with.
    EXPECT_FALSE(CColorPaletteView(pane).IsVertical());
}

TEST_F(PaletteState, AnswersItsNameAndDescriptionForItselfAlone)
{
    MakeGrid(1, 1);
    View(0).Show(nullptr, ColorMaps::GetColorMap(kHotIron));
    MakePalette(1, 12, 258);
    EXPECT_EQ(palette->GetControlName(), L"ColorPalette");
    IAccessible* object = nullptr;
    // The call hands over a reference, which the Release at the end gives back.
    ASSERT_EQ(AccessibleObjectFromWindow(palette->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                         reinterpret_cast<void**>(&object)),
              S_OK);
    ASSERT_NE(object, nullptr);
    // The object itself is addressed by a VT_I4 variant holding CHILDID_SELF; the other variants
    // below are refused.
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    ASSERT_EQ(object->get_accName(self, &text), S_OK);
    EXPECT_EQ(std::wstring(text), L"ColorPalette");
    SysFreeString(text);
    text = nullptr;
    ASSERT_EQ(object->get_accDescription(self, &text), S_OK);
    EXPECT_EQ(std::wstring(text), palette->GetDescription());
    // The text is searched as it stands, so the JSON has to be compact, with no space after the
    // colon.
    EXPECT_NE(std::wstring(text).find(L"\"type\":\"HotIron\""), std::wstring::npos);
    SysFreeString(text);

    VARIANT first{};
    first.vt = VT_I4;
    first.lVal = 1;
    VARIANT named{};
    named.vt = VT_BSTR;
    // One child is a number other than the object's own, the other has the wrong variant type.
    // Both must be refused without touching the output, hence the null set before each round.
    for (const VARIANT& child : {first, named}) {
        text = nullptr;
        EXPECT_EQ(object->get_accName(child, &text), E_INVALIDARG);
        EXPECT_EQ(object->get_accDescription(child, &text), E_INVALIDARG);
        EXPECT_EQ(text, nullptr);
    }
    EXPECT_EQ(object->get_accDescription(self, nullptr), E_INVALIDARG);
    object->Release();
}

TEST_F(PaletteState, TheViewsMakeItForEveryPaneAndTheStandInStaysWithoutThem)
{
    const IntSettingScope side(kPaletteKey, L"Align", 3);
    {
        views::ViewWorkspaceServices services;
        const auto override = workspace::OverrideViewServices(services);
        const std::unique_ptr<IColorPaletteView> made = CreateColorPaletteView(*pane);
        ASSERT_NE(dynamic_cast<CColorPaletteView*>(made.get()), nullptr);
        EXPECT_EQ(made->GetAlign(), 3);
        // The interface has to hand out the window part of the very same object, not of some other
        // window.
        EXPECT_EQ(&made->GetWnd(), dynamic_cast<CWnd*>(made.get()));
    }
    workspace::ViewStandIn withoutViews;
    const auto override = workspace::OverrideViewServices(withoutViews);
    const std::unique_ptr<IColorPaletteView> standIn = CreateColorPaletteView(*pane);
    EXPECT_NE(dynamic_cast<CStandInColorPaletteView*>(standIn.get()), nullptr);
}

}
}
