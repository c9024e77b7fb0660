// The projection label of mammograms in real print cells: copies of pydicom's CT_small made
// mammograms with dcmodify show their laterality in the heavy font and their view in the bold
// one on a shared baseline, always in white, in the cell's font and visibility; everywhere else
// the label takes no room.
#include "tests/views/drawers/mammolabel/MammoLabelScene.h"

#include "platform/base/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mammolabeltest {
namespace {

using drawertest::PixelOf;
using drawertest::PixelTarget;

constexpr std::uint32_t kGrey = 0x808080;
// A laterality no modality writes but a file can hold: in the heavy font far wider than the cell.
constexpr char kLongLaterality[] = "RIGHTRIGHTRIGHTRIGHTRIGHTRIGHTRIGHTRIGHTRIGHTRIGHTRIGHTRIGHT";

// The label's parts as the test works them out in fonts it makes of the drawer's description:
// each text's measured size and its font's ascent, and the padding before the first.
struct ExpectedLabel {
    RECT laterality{0, 0, 0, 0};
    RECT viewLabel{0, 0, 0, 0};
    int lateralityAscent = 0;
    int viewLabelAscent = 0;
    int padding = 0;
};

RECT Moved(const RECT& rect, int dx, int dy)
{
    return RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

// The white pixels of the label as it should look drawn at the origin: the laterality in the
// heavy font after the padding, the view label in the bold font right after it, moved down so
// that both stand on the laterality's baseline; without a laterality, the view label alone after
// the padding, unmoved.
void DrawExpected(PixelTarget& target, const LOGFONTW& base, const std::wstring& laterality,
                  const std::wstring& viewLabel, ExpectedLabel& expected)
{
    const platform::GdiHandle<HFONT> heavy = MakeScaledFont(base, 1.7, FW_HEAVY);
    const platform::GdiHandle<HFONT> bold = MakeScaledFont(base, 1.3, FW_BOLD);
    expected.padding = PaddingOf(base);
    TEXTMETRICW metrics{};
    target.dc.SetBkMode(TRANSPARENT);
    target.dc.SetTextColor(0xFFFFFF);
    HGDIOBJ previous = target.dc.SelectObject(heavy.Get());
    target.dc.GetTextMetrics(&metrics);
    expected.lateralityAscent = metrics.tmAscent;
    if (!laterality.empty()) {
        target.dc.DrawText(laterality, &expected.laterality, DT_CALCRECT | DT_NOPREFIX);
        RECT at = Moved(expected.laterality, expected.padding, 0);
        target.dc.DrawText(laterality, &at, DT_NOPREFIX);
    }
    target.dc.SelectObject(bold.Get());
    target.dc.GetTextMetrics(&metrics);
    expected.viewLabelAscent = metrics.tmAscent;
    target.dc.DrawText(viewLabel, &expected.viewLabel, DT_CALCRECT | DT_NOPREFIX);
    const int dy = laterality.empty() ? 0 : expected.lateralityAscent - expected.viewLabelAscent;
    RECT at = Moved(expected.viewLabel, expected.padding + expected.laterality.right, dy);
    target.dc.DrawText(viewLabel, &at, DT_NOPREFIX);
    target.dc.SelectObject(previous);
}

// The lowest row holding white in the columns [left, right); -1 for none.
int LowestWhiteRow(const PixelTarget& target, int left, int right)
{
    for (int y = target.Height() - 1; y >= 0; --y)
        for (int x = left; x < right; ++x)
            if (target.At(x, y) == kWhite)
                return y;
    return -1;
}

// Pixels of the rectangle of that colour.
int CountIn(const PixelTarget& target, const RECT& rect, std::uint32_t colour)
{
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            count += target.At(x, y) == colour ? 1 : 0;
    return count;
}

class MammoProjectionLabel : public MammoLabelScene {};

TEST_F(MammoProjectionLabel, NamesTheLateralityAndTheViewOfEachMammogram)
{
    struct Case {
        const char* name;
        std::vector<std::string> insertions;
        const wchar_t* laterality;
        const wchar_t* viewLabel;
        const char* json;
    };
    const std::vector<Case> cases{
        {"projection", RightCranioCaudal(), L"R", L"CC", "R CC"},
        {"tomosynthesis slice", RightCranioCaudalSlice(), L"R", L"CC TOMO", "R CC TOMO"},
        {"laterality only", MammogramInsertions(kDigitalMammogramClass, "L", nullptr), L"L", L"", "L "},
        {"view only", MammogramInsertions(kDigitalMammogramClass, nullptr, kCranioCaudal), L"", L"CC", " CC"},
        {"neither", MammogramInsertions(kDigitalMammogramClass, nullptr, nullptr), L"", L"", " "},
    };
    DPView* cell = MakeCell();
    ASSERT_NE(cell, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImagePtr image = ImportCopy(c.insertions, std::string(c.name) + ".dcm");
        ASSERT_TRUE(image);
        cell->ShowObject(At(image), 0, false, false);
        ASSERT_TRUE(cell->IsMammography());
        Paint(*cell);
        views::CMammoProjectionDrawer* label = LabelOf(*cell);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetPartText(0), c.laterality);
        EXPECT_EQ(label->GetPartText(1), c.viewLabel);
        const Json::Value json = ChildJson(*cell, "MammoProjection");
        EXPECT_EQ(json["text"].asString(), c.json);
        // The first item of the left-top cell, at the top margin; with nothing to show it takes
        // no room.
        const RECT rect = label->GetRect();
        EXPECT_EQ(label->GetColumn(), 0);
        EXPECT_EQ(label->GetRow(), 0);
        EXPECT_EQ(rect.top, 0);
        const bool shows = c.laterality[0] != L'\0' || c.viewLabel[0] != L'\0';
        EXPECT_EQ(WidthOf(rect) > 0, shows);
        EXPECT_EQ(HeightOf(rect) > 0, shows);
    }
}

TEST_F(MammoProjectionLabel, DrawsTheLateralityHeavyAndTheViewBoldOnOneBaseline)
{
    struct Case {
        const char* name;
        std::vector<std::string> insertions;
        const wchar_t* laterality;
        const wchar_t* viewLabel;
        const char* picture;
        // The label is wider than the cell, whose width the picture has: the picture cuts it.
        bool widerThanCell;
    };
    const std::wstring longLaterality = platform::Utf8ToWide(kLongLaterality);
    const std::vector<Case> cases{
        {"projection", RightCranioCaudal(), L"R", L"CC", "mammo-label-projection.png", false},
        {"tomosynthesis slice", RightCranioCaudalSlice(), L"R", L"CC TOMO", "mammo-label-tomosynthesis.png", false},
        {"view only", MammogramInsertions(kDigitalMammogramClass, nullptr, kCranioCaudal), L"", L"CC",
         "mammo-label-view-only.png", false},
        {"laterality longer than the cell", MammogramInsertions(kDigitalMammogramClass, kLongLaterality, kCranioCaudal),
         longLaterality.c_str(), L"CC", "mammo-label-long.png", true},
    };
    DPView* cell = MakeCell();
    ASSERT_NE(cell, nullptr);
    constexpr int kHeight = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImagePtr image = ImportCopy(c.insertions, std::string(c.name) + ".dcm");
        ASSERT_TRUE(image);
        cell->ShowObject(At(image), 0, false, false);
        Paint(*cell);
        views::CMammoProjectionDrawer* label = LabelOf(*cell);
        ASSERT_NE(label, nullptr);
        ASSERT_EQ(label->GetPartText(0), c.laterality);
        const LOGFONTW base = label->GetFontCache()->GetLogFont();

        // As wide as the cell: a longer label runs past the picture's right edge.
        PixelTarget drawn(kCellSize, kHeight);
        label->DrawAt(&drawn.dc, RECT{0, 0, kCellSize, kHeight});
        drawertest::SaveWhenAsked(drawn, c.picture);
        PixelTarget expected(kCellSize, kHeight);
        ExpectedLabel parts;
        DrawExpected(expected, base, c.laterality, c.viewLabel, parts);
        ASSERT_GT(expected.CountOf(kWhite), 0);
        // Exactly the white pixels of the texts in their fonts and places.
        int differing = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kCellSize; ++x)
                differing += (drawn.At(x, y) == kWhite) != (expected.At(x, y) == kWhite) ? 1 : 0;
        EXPECT_EQ(differing, 0);

        const int split = parts.padding + WidthOf(parts.laterality);
        if (c.laterality[0] == L'\0') {
            // Alone, the view label stands on its own baseline at the top of the rectangle.
            EXPECT_EQ(LowestWhiteRow(drawn, 0, kCellSize), parts.viewLabelAscent - 1);
        } else {
            // R and C end on the row above the baseline of the heavy font, the view label being
            // moved down by the difference of the ascents.
            const int baselineRow = parts.lateralityAscent - 1;
            EXPECT_GT(parts.lateralityAscent, parts.viewLabelAscent);
            EXPECT_EQ(LowestWhiteRow(drawn, 0, split), baselineRow);
            if (!c.widerThanCell) {
                EXPECT_EQ(LowestWhiteRow(drawn, split, kCellSize), baselineRow);
            }
        }

        // The size the container lays out: both texts as measured, padded on each side, also
        // when that is wider than the cell.
        RECT size{};
        label->GetSize(size, &drawn.dc);
        EXPECT_EQ(WidthOf(size), WidthOf(parts.laterality) + WidthOf(parts.viewLabel) + 2 * parts.padding);
        EXPECT_EQ(HeightOf(size), std::max(HeightOf(parts.laterality), HeightOf(parts.viewLabel)));
        EXPECT_EQ(WidthOf(size) > kCellSize, c.widerThanCell);

        // The whole cell paints with the label laid out past its edge.
        PixelTarget shown(kCellSize, kCellSize);
        EXPECT_EQ(cell->DrawContent(&shown.dc, views::kDrawStateReady), S_OK);
    }
}

TEST_F(MammoProjectionLabel, IsWhiteWhateverTheTextColourOfTheSettingsOrOfTheCell)
{
    DPView* cell = ShowInCell(ImportCopy(RightCranioCaudal(), "right-cc.dcm"));
    ASSERT_NE(cell, nullptr);
    views::CMammoProjectionDrawer* label = LabelOf(*cell);
    ASSERT_NE(label, nullptr);
    PixelTarget shown(kCellSize, kCellSize);
    ASSERT_EQ(cell->DrawContent(&shown.dc, views::kDrawStateReady), S_OK);
    drawertest::SaveWhenAsked(shown, "mammo-label-print-cell.png");
    const RECT rect = label->GetRect();
    ASSERT_GT(WidthOf(rect), 0);
    EXPECT_GT(CountIn(shown, rect, kWhite), 0);
    // The scale bar below takes the colour of the settings; the label does not.
    EXPECT_EQ(CountIn(shown, rect, PixelOf(drawertest::kTextGreen)), 0);

    // A cell that gives its texts a colour of its own leaves the label white too.
    views::CInformationContainerDrawer* container = drawertest::ContainerOf(*cell);
    ASSERT_NE(container, nullptr);
    views::ContainerTextLook red;
    red.textColour = RGB(255, 0, 0);
    red.fontHeight = label->GetTextFontHeight();
    red.fontFaceName = "Arial";
    red.setVisibility = false;
    container->SetTextLook(red);
    PixelTarget reddened(kCellSize, kCellSize);
    container->Draw(&reddened.dc);
    EXPECT_GT(reddened.CountOf(PixelOf(RGB(255, 0, 0))), 0);
    EXPECT_GT(CountIn(reddened, rect, kWhite), 0);
    EXPECT_EQ(CountIn(reddened, rect, PixelOf(RGB(255, 0, 0))), 0);
}

TEST_F(MammoProjectionLabel, TakesTheFontAndVisibilityOfTheCellsTexts)
{
    DPView* cell = ShowInCell(ImportCopy(RightCranioCaudal(), "right-cc.dcm"));
    ASSERT_NE(cell, nullptr);
    views::CMammoProjectionDrawer* label = LabelOf(*cell);
    ASSERT_NE(label, nullptr);
    LOGFONTW printFont{};
    cell->GetPrintTextFont(printFont);
    EXPECT_EQ(label->GetTextFontHeight(), printFont.lfHeight);
    PixelTarget target(240, 80);
    RECT printSize{};
    label->GetSize(printSize, &target.dc);

    // A larger font of the cell's look makes a larger label.
    views::CInformationContainerDrawer* container = drawertest::ContainerOf(*cell);
    ASSERT_NE(container, nullptr);
    views::ContainerTextLook larger;
    larger.fontHeight = 2 * label->GetTextFontHeight();
    larger.fontWeight = FW_NORMAL;
    larger.fontFaceName = "Arial";
    container->SetTextLook(larger);
    EXPECT_EQ(label->GetTextFontHeight(), larger.fontHeight);
    RECT largerSize{};
    label->GetSize(largerSize, &target.dc);
    EXPECT_GT(WidthOf(largerSize), WidthOf(printSize));
    EXPECT_GT(HeightOf(largerSize), HeightOf(printSize));

    // The cell's texts switch hides it with the other texts: no room, no paint.
    Settings::SetTextsVisibile(false, nullptr, Settings::TouchMode::OwnKeys);
    cell->RefreshDrawerSettings();
    EXPECT_EQ(label->GetTextFontHeight(), printFont.lfHeight);
    EXPECT_FALSE(label->IsVisible());
    RECT hiddenSize{1, 2, 3, 4};
    label->GetSize(hiddenSize, &target.dc);
    EXPECT_EQ(WidthOf(hiddenSize), 0);
    EXPECT_EQ(HeightOf(hiddenSize), 0);
    EXPECT_EQ(WidthOf(label->MeasurePart(&target.dc, 0)), 0);
    label->DrawAt(&target.dc, RECT{0, 0, 240, 80});
    EXPECT_EQ(target.CountOf(0), 240 * 80);
    Settings::SetTextsVisibile(true, nullptr, Settings::TouchMode::OwnKeys);
    cell->RefreshDrawerSettings();
    EXPECT_TRUE(label->IsVisible());
}

TEST_F(MammoProjectionLabel, OutlinesAsTheStyleOfTheCornerTextsSaysAtThePaint)
{
    DPView* cell = ShowInCell(ImportCopy(RightCranioCaudal(), "right-cc.dcm"));
    ASSERT_NE(cell, nullptr);
    views::CMammoProjectionDrawer* label = LabelOf(*cell);
    ASSERT_NE(label, nullptr);
    // A font 40 pixels high moves the shadow by o = 40 / 20 = 2 pixels (the padding being
    // 40 / 8 = 5), so that one pixel more or less shows.
    views::CInformationContainerDrawer* container = drawertest::ContainerOf(*cell);
    ASSERT_NE(container, nullptr);
    views::ContainerTextLook look;
    look.fontHeight = -40;
    look.fontWeight = FW_NORMAL;
    look.fontFaceName = "Arial";
    container->SetTextLook(look);
    ASSERT_EQ(label->GetTextFontHeight(), -40);
    constexpr int kOffset = 2;
    constexpr int kWidth = 400;
    constexpr int kHeight = 120;
    for (const int style : {0, 1}) {
        SCOPED_TRACE(style);
        // Stored after the label was made: the paint reads it.
        ASSERT_TRUE(Settings::SetDynamicTextStyle(style));
        PixelTarget target(kWidth, kHeight);
        target.dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(0x80, 0x80, 0x80));
        label->DrawAt(&target.dc, RECT{0, 0, kWidth, kHeight});
        // The stem of the R is its leftmost ink: only an outline darkens the column before it;
        // a drop shadow lies below and right of the text.
        int stem = -1;
        for (int x = 0; x < kWidth && stem < 0; ++x)
            for (int y = 0; y < kHeight && stem < 0; ++y)
                if (target.At(x, y) == kWhite)
                    stem = x;
        ASSERT_GT(stem, kOffset);
        int darkBefore = 0;
        int greyBefore = 0;
        for (int y = 0; y < kHeight; ++y) {
            if (target.At(stem, y) != kWhite)
                continue;
            darkBefore += target.At(stem - 1, y) == 0 ? 1 : 0;
            greyBefore += target.At(stem - 1, y) == kGrey ? 1 : 0;
        }
        EXPECT_EQ(darkBefore > 0, style != 0);
        EXPECT_EQ(greyBefore > 0, style == 0);
        // Both the drop shadow and the outline's lower copy reach o rows below the text, no
        // further.
        const int lowest = LowestWhiteRow(target, 0, kWidth);
        ASSERT_GT(lowest, 0);
        ASSERT_LT(lowest + kOffset + 1, kHeight);
        EXPECT_GT(CountIn(target, RECT{0, lowest + kOffset, kWidth, lowest + kOffset + 1}, 0), 0);
        EXPECT_EQ(CountIn(target, RECT{0, lowest + kOffset + 1, kWidth, lowest + kOffset + 2}, 0), 0);
        // The outline's left copy reaches o columns left of the stem, no further; the drop
        // shadow none.
        const RECT column{stem - kOffset, 0, stem - kOffset + 1, kHeight};
        const RECT beyond{stem - kOffset - 1, 0, stem - kOffset, kHeight};
        EXPECT_EQ(CountIn(target, column, 0) > 0, style != 0);
        EXPECT_EQ(CountIn(target, beyond, 0), 0);
    }
}

TEST_F(MammoProjectionLabel, TakesNoRoomOutsidePrintCellsOfMammograms)
{
    // The label first in the templates of print cells of other images and of screen image
    // views, which lay a mammogram out by the margins of the mammography kind.
    drawertest::TemplatesScope::Cells labelled{};
    labelled[0][0] = L"8|1:%patient_name";
    const drawertest::TemplatesScope print(Settings::kDicomPrintViewKind, labelled);
    const drawertest::TemplatesScope screen(Settings::kImageViewKind, labelled);
    const drawertest::MarginsScope printMargins(Settings::kDicomPrintViewKind, 5, 7, 9, 11);
    const drawertest::MarginsScope screenMargins(Settings::kMammographyViewKind, 5, 7, 9, 11);

    DPView* cell = ShowInCell(ImportFile("CT_small.dcm"));
    ASSERT_NE(cell, nullptr);
    ASSERT_FALSE(cell->IsMammography());
    CImageView* screenView = ShowOnScreen(ImportCopy(RightCranioCaudal(), "right-cc.dcm"));
    ASSERT_NE(screenView, nullptr);
    ASSERT_EQ(screenView->GetViewKindName(), Settings::kMammographyViewKind);
    for (CImageView* view : {static_cast<CImageView*>(cell), screenView}) {
        SCOPED_TRACE(view == cell ? "print cell of a CT image" : "screen view of a mammogram");
        views::CMammoProjectionDrawer* label = LabelOf(*view);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetPartText(0), L"");
        EXPECT_EQ(label->GetPartText(1), L"");
        EXPECT_EQ(ChildJson(*view, "MammoProjection")["text"].asString(), " ");
        PixelTarget target(240, 60);
        RECT size{};
        label->GetSize(size, &target.dc);
        EXPECT_EQ(WidthOf(size), 0);
        EXPECT_EQ(HeightOf(size), 0);
        label->DrawAt(&target.dc, RECT{0, 0, 240, 60});
        EXPECT_EQ(target.CountOf(0), 240 * 60);
        // The patient's name starts at the top margin as without the label.
        views::CInformationContainerDrawer* container = drawertest::ContainerOf(*view);
        ASSERT_NE(container, nullptr);
        int names = 0;
        for (const auto& child : container->GetChildren()) {
            RECT rect{};
            if (drawertest::PlaceholderOf(*child) == L"%patient_name") {
                ++names;
                ASSERT_TRUE(container->GetChildRect(nullptr, child.get(), rect));
                EXPECT_EQ(rect.top, 7);
                EXPECT_EQ(rect.left, 5);
            }
        }
        EXPECT_EQ(names, 1);
    }
}

}
}
