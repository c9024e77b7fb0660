// The corner-text container in real image views of pydicom's CT_small: the children made from
// the view kind's templates (the built-in ones and templates written by the tests), their grid
// layout from sizes and margins, what the texts paint, the mouse events handed to the children
// that take the mouse, and the container's answers to its view.
#include "core/dicomtext/DicomDateTime.h"
#include "platform/base/Utf8.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "settings/ViewKindNames.h"
#include "tests/TestProgramPaths.h"
#include "tests/views/drawers/CornerTextContainerScene.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace drawertest {
namespace {

using views::CInformationContainerDrawer;
using views::CInformationDrawer;

std::wstring ShortDate(const char* da)
{
    wchar_t buffer[50] = {};
    DicomDateTime::FormatDateW(DicomDateTime::ParseDA(da), L"%x", std::size(buffer), buffer);
    return buffer;
}

class CornerTextContainer : public CornerTextViewScene {
protected:
    void SetUp() override
    {
        CornerTextViewScene::SetUp();
        Settings::RestoreDefaultDynamicTexts(Settings::kImageViewKind);
    }

    // The view painted into a 32-bit target of its size.
    void PaintInto(PixelTarget& target) { ASSERT_EQ(view->DrawContent(&target.dc, views::kDrawStateReady), S_OK); }

    TextSettingsScope colours{kTextGreen};
};

TEST_F(CornerTextContainer, ShowsCtSmallsTextsInTheCornersOfAnImageView)
{
    // The view's container is made when the view is, from the templates then stored.
    view->RemoveAllDrawers();
    view->CreateDrawers();
    ASSERT_TRUE(ShowEditedCopy("CT_small.dcm", {}));
    CInformationContainerDrawer* container = ContainerOf(*view);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->GetTypeName(), L"InformationContainerDrawer");

    Json::Value json;
    ASSERT_TRUE(container->WriteJson(json));
    ASSERT_TRUE(json["visible"].asBool());
    const Json::Value& drawers = json["drawers"];
    ASSERT_TRUE(drawers.isArray());
    // The built-in "Image view" templates, cell by cell (column after column, the centre left
    // out), the items of a cell in order; the types still to come make nothing.
    struct Child {
        int column;
        int row;
        const char* format; // empty for a drawer that shows no text
        const char* type = "TextDrawer";
    };
    const Child expected[] = {
        {0, 0, "%image_identification"},
        {0, 0, "%orientation"},
        {0, 0, "%series_description"},
        {0, 0, "%body_part_examined"},
        {0, 0, "%contrast_bolus_agent"},
        {0, 0, "", "SlabsDrawer"},
        {0, 1, "%LEFT"},
        {0, 2, "%numOfDraws"},
        {0, 2, "%modality_specific"},
        {0, 2, "%pixel_size"},
        {0, 2, "%offset"},
        {0, 2, "%gantry_tilt"},
        {0, 2, "%window_and_level"},
        {1, 0, "%TOP"},
        {1, 2, "%BOTTOM"},
        {2, 0, "", "SwitchBaseSeriesDrawer"},
        {2, 0, "%institution_name"},
        {2, 0, "%patient_name"},
        {2, 0, "%patient_id"},
        {2, 0, "%birth_date"},
        {2, 0, "%patient_age_and_sex"},
        {2, 0, "%accession_number"},
        {2, 0, "%study_date"},
        {2, 0, "%study_time"},
        {2, 0, "", "KeyObjectSelectionDrawer"},
        {2, 1, "%RIGHT"},
        {2, 2, "", "Guideric"},
        {2, 2, "", "ViewStatus"},
        {2, 2, "%Z"},
        {2, 2, "%dfov"},
    };
    ASSERT_EQ(drawers.size(), std::size(expected));
    std::map<std::string, std::string> texts;
    for (Json::ArrayIndex i = 0; i < drawers.size(); ++i) {
        const Json::Value& child = drawers[i];
        SCOPED_TRACE(expected[i].format);
        EXPECT_EQ(child["format"].asString(), expected[i].format);
        EXPECT_EQ(child["type"].asString(), expected[i].type);
        EXPECT_EQ(child["x"].asInt(), expected[i].column);
        EXPECT_EQ(child["y"].asInt(), expected[i].row);
        for (const char* key : {"left", "top", "right", "bottom"})
            EXPECT_TRUE(child["rect"][key].isInt()) << key;
        if (*expected[i].format == '\0')
            continue;
        EXPECT_TRUE(child["text"].isString());
        texts[expected[i].format] = child["text"].asString();
    }
    EXPECT_EQ(texts["%patient_name"], "CompressedSamples^CT1");
    EXPECT_EQ(texts["%patient_id"], "1CT1");
    EXPECT_EQ(texts["%study_date"], platform::WideToUtf8(ShortDate("20040119")));
    EXPECT_EQ(texts["%LEFT"], "R");
    EXPECT_EQ(texts["%RIGHT"], "L");
    EXPECT_EQ(texts["%TOP"], "A");
    EXPECT_EQ(texts["%BOTTOM"], "P");
    // The window/level slot stands at the left bottom (above) whatever its formatter shows.

    // Text-coloured pixels inside the rectangle of every child that shows a text, none outside.
    PixelTarget target(kViewSize, kViewSize);
    PaintInto(target);
    const std::uint32_t green = PixelOf(kTextGreen);
    std::vector<RECT> rects;
    for (const auto& child : container->GetChildren()) {
        const RECT rect = child->GetRect();
        rects.push_back(rect);
        // The view status icon of a view neither pinned nor synchronised shows nothing.
        auto* text = dynamic_cast<views::CTextDrawer*>(child.get());
        const bool shows = text != nullptr && !text->GetText().empty();
        SCOPED_TRACE(platform::WideToUtf8(PlaceholderOf(*child)));
        int inside = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                inside += target.At(x, y) == green ? 1 : 0;
        EXPECT_EQ(inside > 0, shows);
        // Every corner stack lies within the view.
        EXPECT_GE(rect.left, 0);
        EXPECT_LE(rect.right, kViewSize);
    }
    int outside = 0;
    for (int y = 0; y < kViewSize; ++y)
        for (int x = 0; x < kViewSize; ++x)
            if (target.At(x, y) == green &&
                std::none_of(rects.begin(), rects.end(), [&](const RECT& r) { return Contains(r, x, y); }))
                ++outside;
    EXPECT_EQ(outside, 0);

    // The corners: the patient's name at the right top, the window/level at the left bottom.
    const auto rectOf = [&](const wchar_t* placeholder) {
        for (const auto& child : container->GetChildren())
            if (PlaceholderOf(*child) == placeholder)
                return child->GetRect();
        return RECT{};
    };
    EXPECT_GT(rectOf(L"%patient_name").left, kViewSize / 2);
    EXPECT_LT(rectOf(L"%patient_name").bottom, kViewSize / 2);
    EXPECT_LT(rectOf(L"%window_and_level").right, kViewSize / 2);
    EXPECT_GT(rectOf(L"%window_and_level").top, kViewSize / 2);
    EXPECT_LT(rectOf(L"%LEFT").right, kViewSize / 4);
    EXPECT_GT(rectOf(L"%RIGHT").left, 3 * kViewSize / 4);

    // The screen shows the same; its shot is kept beside the test program.
    view->Invalidate(FALSE);
    ::UpdateWindow(view->GetSafeHwnd());
    auto screen = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    ASSERT_NE(screen, nullptr);
    std::string error;
    EXPECT_TRUE(screen->SaveWindowScreenshot(host->window.GetSafeHwnd(),
                                             qvtest::BesideThisProgram("views-corner-texts-ct-small.png"), error))
        << error;

    // A quarter turn (display state 2) puts the former bottom letter at the left.
    std::int32_t quarterTurn = 2;
    view->GetProcessingType().SetOrientation(&quarterTurn, false, true);
    for (const auto& child : container->GetChildren()) {
        if (PlaceholderOf(*child) == L"%LEFT") {
            EXPECT_EQ(static_cast<views::CTextDrawer&>(*child).GetText(), L"P");
        }
    }
}

TEST_F(CornerTextContainer, MakesWhatTheTemplateItemsSayAndNothingMore)
{
    ASSERT_TRUE(ShowEditedCopy("CT_small.dcm", {}));
    struct Case {
        const char* name;
        int column;
        int row;
        const wchar_t* cell;
        // The items the container asks to be made, and the types of the children it keeps.
        std::vector<std::pair<int, std::wstring>> asked;
        std::vector<int> kept;
        std::vector<std::wstring> placeholders;
    };
    const Case cases[] = {
        {"the letter of the bottom edge, the ruler mark",
         1,
         2,
         L"1:%Patient_Orientation|9",
         {{1, L"%BOTTOM"}, {9, L""}},
         {1},
         {L"%BOTTOM"}},
        {"the letters of the other edges", 0, 1, L"1:%Patient_Orientation", {{1, L"%LEFT"}}, {1}, {L"%LEFT"}},
        {"", 2, 1, L"1:%Patient_Orientation", {{1, L"%RIGHT"}}, {1}, {L"%RIGHT"}},
        {"", 1, 0, L"1:%Patient_Orientation", {{1, L"%TOP"}}, {1}, {L"%TOP"}},
        {"a corner keeps the orientation item",
         0,
         0,
         L"1:%Patient_Orientation",
         {{1, L"%Patient_Orientation"}},
         {1},
         {L"%Patient_Orientation"}},
        {"two stand-ins in order", 2, 0, L"18|3", {{18, L""}, {3, L""}}, {18, 3}, {L"", L""}},
        {"a custom text by its name", 0, 2, L"4:MyText", {{4, L"MyText"}}, {4}, {L""}},
        {"the text is all after the first colon", 0, 0, L"1:%a:b:c", {{1, L"%a:b:c"}}, {1}, {L"%a:b:c"}},
        {"the image iterator is skipped", 0, 0, L"10|10:x|1:%patient_id", {{1, L"%patient_id"}}, {1}, {L"%patient_id"}},
        {"no number before the colon", 0, 0, L":x", {}, {}, {}},
        {"a letter", 0, 0, L"a:x", {}, {}, {}},
        {"a sign", 0, 0, L"-1:%patient_id|+1:%patient_id", {}, {}, {}},
        {"empty", 0, 0, L"", {}, {}, {}},
        {"empty items", 2, 2, L"|", {}, {}, {}},
        {"a number beyond int", 2, 2, L"99999999999:%patient_name|2147483648", {}, {}, {}},
        {"a trailing bar and empty items between",
         2,
         2,
         L"1:%patient_id||1:%patient_name|",
         {{1, L"%patient_id"}, {1, L"%patient_name"}},
         {1, 1},
         {L"%patient_id", L"%patient_name"}},
        {"the largest int is a number", 2, 2, L"2147483647:x", {{2147483647, L"x"}}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + platform::WideToUtf8(c.cell));
        TemplatesScope::Cells cells{};
        cells[c.column][c.row] = c.cell;
        const TemplatesScope templates(Settings::kImageViewKind, cells);
        RecordingContainer container(view);
        EXPECT_EQ(container.Attach(view), !c.kept.empty());
        EXPECT_EQ(container.asked, c.asked);
        std::vector<int> kept;
        std::vector<std::wstring> placeholders;
        for (const auto& child : container.GetChildren()) {
            kept.push_back(child->GetType());
            placeholders.push_back(PlaceholderOf(*child));
            EXPECT_EQ(child->GetColumn(), c.column);
            EXPECT_EQ(child->GetRow(), c.row);
        }
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(placeholders, c.placeholders);
        container.Detach();
    }
}

TEST_F(CornerTextContainer, StacksTheItemsOfACornerDownwardsAndTheBottomRowOnItsMargin)
{
    ASSERT_TRUE(ShowEditedCopy("CT_small.dcm", {}));
    const MarginsScope margins(Settings::kImageViewKind, 3, 4, 5, 6);
    TemplatesScope::Cells cells{};
    cells[2][0] = L"18|3";
    cells[0][2] = L"18|3";
    const TemplatesScope templates(Settings::kImageViewKind, cells);
    RecordingContainer container(view);
    ASSERT_TRUE(container.Attach(view));
    ASSERT_EQ(container.GetChildren().size(), 4U);
    container.Layout(nullptr);
    const auto rect = [&](std::size_t i) { return container.GetChildren()[i]->GetRect(); };
    // The right top stack: the margin's top, right-aligned, the second below the first.
    EXPECT_EQ(rect(2).top, 4);
    EXPECT_EQ(rect(2).right, kViewSize - 5);
    EXPECT_EQ(rect(3).top, rect(2).bottom);
    // The left bottom stack ends on the bottom margin.
    EXPECT_EQ(rect(0).left, 3);
    EXPECT_EQ(rect(1).top, rect(0).bottom);
    EXPECT_EQ(rect(1).bottom, kViewSize - 6);
    container.Detach();
}

TEST_F(CornerTextContainer, AViewWhoseTemplatesAreAllEmptyKeepsNoContainer)
{
    const TemplatesScope templates(Settings::kImageViewKind, TemplatesScope::Cells{});
    view->RemoveAllDrawers();
    view->CreateDrawers();
    EXPECT_EQ(ContainerOf(*view), nullptr);
    EXPECT_EQ(view->GetTextFontHeight(), 0);
}

TEST_F(CornerTextContainer, TheViewsTextFontIsItsTexts)
{
    view->RemoveAllDrawers();
    view->CreateDrawers();
    CInformationContainerDrawer* container = ContainerOf(*view);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->GetDrawerClass(), views::DrawerClass::Texts);
    LOGFONTW font{};
    ASSERT_TRUE(Settings::GetDynamicTextFont(&font));
    EXPECT_NE(font.lfHeight, 0);
    EXPECT_EQ(view->GetTextFontHeight(), font.lfHeight);
}

// A 600 x 400 image view of a pane of its own, with a container of stand-ins that the test
// places itself (every template empty).
class ContainerLayout : public CornerTextContainer {
protected:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 400;

    void SetUp() override
    {
        CornerTextContainer::SetUp();
        CMultipleViewPane* pane = host->MakePane(0, 0, kWidth + 4, kHeight + 4);
        ASSERT_NE(pane, nullptr);
        wide = ImageViewOfCell(*pane, 0);
        ASSERT_NE(wide, nullptr);
        RECT client{};
        wide->GetClientRect(&client);
        ASSERT_EQ(client.right, kWidth);
        ASSERT_EQ(client.bottom, kHeight);
        noTemplates.emplace(Settings::kImageViewKind, TemplatesScope::Cells{});
    }

    // A stand-in of that size in the cell, kept by the container.
    SizedDrawer* Add(int column, int row, int width, int height)
    {
        auto child = std::make_unique<SizedDrawer>(3, width, height);
        SizedDrawer* made = child.get();
        EXPECT_TRUE(container.AddDrawer(std::move(child), column, row));
        return made;
    }
    static RECT At(int left, int top, int width, int height) { return RECT{left, top, left + width, top + height}; }
    static void ExpectRect(const CInformationDrawer& child, const RECT& expected)
    {
        const RECT& r = child.GetRect();
        EXPECT_EQ(r.left, expected.left);
        EXPECT_EQ(r.top, expected.top);
        EXPECT_EQ(r.right, expected.right);
        EXPECT_EQ(r.bottom, expected.bottom);
    }

    std::optional<TemplatesScope> noTemplates;
    CImageView* wide = nullptr;
    CInformationContainerDrawer container{nullptr};
};

TEST_F(ContainerLayout, PlacesEachCellsChildrenFromTheirSizes)
{
    SizedDrawer* byDefault = Add(0, 0, -1, -1);
    SizedDrawer* leftFirst = Add(0, 1, 30, 20);
    SizedDrawer* leftSecond = Add(0, 1, 40, 11);
    SizedDrawer* rightFirst = Add(2, 1, 30, 20);
    SizedDrawer* rightSecond = Add(2, 1, 40, 11);
    SizedDrawer* top = Add(1, 0, 51, 10);
    SizedDrawer* bottomFirst = Add(1, 2, 20, 10);
    SizedDrawer* bottomSecond = Add(1, 2, 31, 15);
    SizedDrawer* rightTop = Add(2, 0, 25, 12);
    SizedDrawer* rightBottom = Add(2, 2, 25, 12);
    // Children added before the container is attached are attached with it.
    ASSERT_TRUE(container.Attach(wide));
    EXPECT_EQ(byDefault->GetView(), wide);
    container.Layout(nullptr);

    // The default size is 15 % of the smaller side: 60 x 60.
    ExpectRect(*byDefault, At(0, 0, 60, 60));
    // The middle row lies side by side, centred on the middle line (integer halves).
    ExpectRect(*leftFirst, At(0, 190, 30, 20));
    ExpectRect(*leftSecond, At(30, 195, 40, 11));
    // The right middle runs leftwards from the right edge.
    ExpectRect(*rightFirst, At(570, 190, 30, 20));
    ExpectRect(*rightSecond, At(530, 195, 40, 11));
    // The centre column is centred; the bottom row ends at the bottom.
    ExpectRect(*top, At(275, 0, 51, 10));
    ExpectRect(*bottomFirst, At(290, 375, 20, 10));
    ExpectRect(*bottomSecond, At(285, 385, 31, 15));
    ExpectRect(*rightTop, At(575, 0, 25, 12));
    ExpectRect(*rightBottom, At(575, 388, 25, 12));

    // The kind's margins move the stacks by exactly their values.
    {
        const MarginsScope margins(Settings::kImageViewKind, 7, 5, 11, 13);
        container.Layout(nullptr);
        ExpectRect(*byDefault, At(7, 5, 60, 60));
        ExpectRect(*leftFirst, At(7, 190, 30, 20));
        ExpectRect(*rightFirst, At(559, 190, 30, 20));
        ExpectRect(*top, At(275, 5, 51, 10));
        ExpectRect(*bottomSecond, At(285, 372, 31, 15));
        ExpectRect(*rightTop, At(564, 5, 25, 12));
        ExpectRect(*rightBottom, At(564, 375, 25, 12));
    }
    // Margins larger than the view are used as they are: the children lie outside, GDI clips.
    {
        const MarginsScope margins(Settings::kImageViewKind, -20, 1000, 700, -5);
        container.Layout(nullptr);
        ExpectRect(*byDefault, At(-20, 1000, 60, 60));
        ExpectRect(*rightTop, At(-125, 1000, 25, 12));
        ExpectRect(*rightBottom, At(-125, 393, 25, 12));
    }

    // A hidden child keeps its last rectangle and leaves its room to the others.
    container.Layout(nullptr);
    bottomFirst->SetVisible(false);
    bottomFirst->Resize(90, 90);
    container.Layout(nullptr);
    ExpectRect(*bottomFirst, At(290, 375, 20, 10));
    ExpectRect(*bottomSecond, At(285, 385, 31, 15));
    RECT rect{};
    EXPECT_FALSE(container.GetChildRect(nullptr, bottomFirst, rect));
    EXPECT_TRUE(container.GetChildRect(nullptr, bottomSecond, rect));
    EXPECT_EQ(rect.top, 385);
    container.Detach();
}

TEST_F(ContainerLayout, ChildrenThatRefuseTheViewGo)
{
    // A refusing child added before the container is attached goes with the attach; one offered
    // to the attached container is refused at once.
    struct Refusing : SizedDrawer {
        Refusing() : SizedDrawer(3, 10, 10) {}
        bool Attach(CBaseView*) override { return false; }
    };
    EXPECT_TRUE(container.AddDrawer(std::make_unique<Refusing>(), 0, 0));
    Add(0, 0, 10, 10);
    ASSERT_TRUE(container.Attach(wide));
    EXPECT_EQ(container.GetChildren().size(), 1U);
    EXPECT_FALSE(container.AddDrawer(std::make_unique<Refusing>(), 0, 0));
    EXPECT_EQ(container.GetChildren().size(), 1U);
    // Detached, the container lays out nothing and paints nothing.
    container.Detach();
    const RECT before = container.GetChildren()[0]->GetRect();
    container.Layout(nullptr);
    EXPECT_EQ(container.GetChildren()[0]->GetRect().right, before.right);
}

TEST_F(ContainerLayout, ShowingAndHidingReachesEveryChild)
{
    SizedDrawer* first = Add(0, 0, 10, 10);
    container.SetVisible(false);
    SizedDrawer* second = Add(2, 2, 10, 10);
    // A child takes the container's flag when it is added.
    EXPECT_FALSE(first->IsVisible());
    EXPECT_FALSE(second->IsVisible());
    container.SetVisible(true);
    EXPECT_TRUE(first->IsVisible());
    EXPECT_TRUE(second->IsVisible());
    Json::Value json;
    ASSERT_TRUE(container.WriteJson(json));
    EXPECT_EQ(json["drawers"].size(), 2U);
    EXPECT_EQ(json["drawers"][1]["type"].asString(), "Guideric");
    EXPECT_TRUE(json["visible"].asBool());
}

TEST_F(ContainerLayout, PaintsItsVisibleChildrenInOrderAndOnlyTheTypesAsked)
{
    // Each child records where and into what it was painted.
    struct Painted : SizedDrawer {
        Painted(int type, std::vector<std::string>& log, const char* name)
            : SizedDrawer(type, 10, 10), m_log(log), m_name(name)
        {
        }
        void DrawAt(CDC*, const RECT& rect) override { m_log.push_back(m_name + " at " + std::to_string(rect.left)); }
        void DrawAtGL(CDC*, const RECT& rect) override
        {
            m_log.push_back(m_name + " GL at " + std::to_string(rect.left));
        }
        std::vector<std::string>& m_log;
        std::string m_name;
    };
    std::vector<std::string> log;
    container.AddDrawer(std::make_unique<Painted>(5, log, "status"), 0, 0);
    container.AddDrawer(std::make_unique<Painted>(1, log, "text"), 2, 0);
    container.AddDrawer(std::make_unique<Painted>(18, log, "switch"), 0, 1);
    auto hidden = std::make_unique<Painted>(5, log, "hidden");
    CInformationDrawer* hiddenChild = hidden.get();
    container.AddDrawer(std::move(hidden), 0, 2);
    // Hidden after it took the container's flag.
    hiddenChild->SetVisible(false);
    // Detached, nothing paints.
    PixelTarget target(kWidth, kHeight);
    container.Draw(&target.dc);
    EXPECT_TRUE(log.empty());
    ASSERT_TRUE(container.Attach(wide));
    container.Draw(&target.dc);
    EXPECT_EQ(log, (std::vector<std::string>{"status at 0", "text at 590", "switch at 0"}));
    log.clear();
    container.DrawTypes(&target.dc, {5, 18});
    EXPECT_EQ(log, (std::vector<std::string>{"status at 0", "switch at 0"}));
    log.clear();
    container.DrawGLTexts(&target.dc);
    EXPECT_EQ(log, (std::vector<std::string>{"status GL at 0", "text GL at 590", "switch GL at 0"}));
    container.Detach();
}

// Mouse children of a container in the real view.
class ContainerMouse : public CornerTextContainer {
protected:
    void SetUp() override
    {
        CornerTextContainer::SetUp();
        view->RemoveAllDrawers();
        auto made = std::make_unique<CInformationContainerDrawer>(view);
        container = made.get();
        auto one = std::make_unique<ClickableDrawer>();
        auto two = std::make_unique<ClickableDrawer>(16);
        first = one.get();
        second = two.get();
        ASSERT_TRUE(container->AddDrawer(std::move(one), 0, 0));
        ASSERT_TRUE(container->AddDrawer(std::move(two), 2, 0));
        ASSERT_TRUE(view->AddDrawer(std::move(made)));
    }

    CInformationContainerDrawer* container = nullptr;
    ClickableDrawer* first = nullptr;
    ClickableDrawer* second = nullptr;
};

TEST_F(ContainerMouse, AClickBothChildrenClaimGoesToTheFirstOnly)
{
    using views::MOUSE_HANDLED;
    using views::MOUSE_HOT;
    using views::MOUSE_REDRAW;
    struct Case {
        UINT firstBits;
        UINT secondBits;
        UINT result;
        int secondPresses;
    };
    const Case cases[] = {
        {MOUSE_HANDLED, MOUSE_HANDLED, MOUSE_HANDLED, 0},
        {MOUSE_HANDLED | MOUSE_REDRAW, MOUSE_HOT, MOUSE_HANDLED | MOUSE_REDRAW, 0},
        {MOUSE_REDRAW, MOUSE_HANDLED, MOUSE_HANDLED | MOUSE_REDRAW, 1},
        {MOUSE_HOT, 0, MOUSE_HOT, 1},
        {0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstBits) + " then " + std::to_string(c.secondBits));
        first->events.clear();
        second->events.clear();
        first->bits = c.firstBits;
        second->bits = c.secondBits;
        EXPECT_EQ(container->OnLButtonDown(MK_LBUTTON, POINT{5, 5}), c.result);
        EXPECT_EQ(first->events["press"], 1);
        EXPECT_EQ(second->events["press"], c.secondPresses);
        // The last result's repaint bit is what the shutter logic asks.
        EXPECT_EQ(container->WantsRedraw(), (c.result & MOUSE_REDRAW) != 0);
    }
    // Every event is handed on the same way.
    first->bits = MOUSE_HANDLED;
    second->events.clear();
    EXPECT_EQ(container->OnLButtonUp(0, POINT{}), MOUSE_HANDLED);
    EXPECT_EQ(container->OnLButtonDblClk(0, POINT{}), MOUSE_HANDLED);
    EXPECT_EQ(container->OnMouseMove(0, POINT{}), MOUSE_HANDLED);
    EXPECT_EQ(container->OnTimer(4), MOUSE_HANDLED);
    EXPECT_TRUE(second->events.empty());
}

TEST_F(ContainerMouse, IsHotWhileEitherChildIsAndTheViewRedrawsWhenTheMouseLeaves)
{
    struct Case {
        bool firstHot;
        bool secondHot;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::to_string(c.firstHot) + " " + std::to_string(c.secondHot));
        first->hot = c.firstHot;
        second->hot = c.secondHot;
        const bool hot = c.firstHot || c.secondHot;
        EXPECT_EQ(container->IsHot(), hot);
        EXPECT_EQ(container->HasActiveItem(), hot);
        EXPECT_EQ(container->GetInformationState() & CInformationContainerDrawer::kHoverStateBit,
                  hot ? CInformationContainerDrawer::kHoverStateBit : 0U);

        // The mouse leaving reaches both; while a child is hot the view repaints.
        first->events.clear();
        second->events.clear();
        view->SetCurrentView();
        ::ValidateRect(view->GetSafeHwnd(), nullptr);
        view->LeaveCurrentView();
        EXPECT_EQ(first->events["leave"], 1);
        EXPECT_EQ(second->events["leave"], 1);
        EXPECT_EQ(::GetUpdateRect(view->GetSafeHwnd(), nullptr, FALSE) != FALSE, hot);
    }
}

}
}
