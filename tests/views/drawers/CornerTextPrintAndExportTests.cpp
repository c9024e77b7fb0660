// The corner texts of print cells and exported views: a real print cell and a real export view of
// pydicom's CT_small give their container's texts their own colours, font and visibility, while a
// screen view's texts keep the colour of the settings; and a print cell showing a mammogram whose
// left edge is posterior mirrors its grid of the mammography templates.
#include "settings/ViewKindSettings.h"
#include "tests/views/draw/ImageViewDrawScene.h"
#include "tests/views/drawers/CornerTextContainerScene.h"
#include "tests/views/drawers/CornerTextViewScene.h"
#include "tests/views/drawers/PrintCellTextsScene.h"
#include "tests/views/exportview/ExportViewScene.h"
#include "views/image/CExportedImageView.h"
#include "views/image/DPView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace drawertest {
namespace {

using imageviewtest::ImagePtr;

constexpr std::uint32_t kWhite = 0xFFFFFF;

// Texts of the view's container, and whether each shows something.
std::vector<views::CTextDrawer*> TextChildrenOf(CBaseView& view)
{
    std::vector<views::CTextDrawer*> texts;
    if (views::CInformationContainerDrawer* container = ContainerOf(view))
        for (const auto& child : container->GetChildren())
            if (auto* text = dynamic_cast<views::CTextDrawer*>(child.get());
                text != nullptr && !text->GetText().empty())
                texts.push_back(text);
    return texts;
}

// Pixels of that colour inside the rectangles of the texts, and outside them.
struct ColourCount {
    int inside = 0;
    int outside = 0;
};
template <typename Target>
ColourCount CountColour(const Target& target, int size, std::uint32_t colour,
                        const std::vector<views::CTextDrawer*>& texts)
{
    ColourCount count;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (target.At(x, y) != colour)
                continue;
            const bool inside = std::any_of(texts.begin(), texts.end(),
                                            [&](views::CTextDrawer* text) { return Contains(text->GetRect(), x, y); });
            ++(inside ? count.inside : count.outside);
        }
    return count;
}

class CornerTextLook : public PrintCellTextsScene {
protected:
    TextSettingsScope colours{kTextGreen};
};

TEST_F(CornerTextLook, APrintCellsTextsTakeItsColoursFontAndVisibility)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    CImageView* screenView = ShowOnScreen(image);
    ASSERT_NE(screenView, nullptr);
    auto* cell = dynamic_cast<DPView*>(CreatePrintViewInPane(pane));
    ASSERT_NE(cell, nullptr);
    factoryView = cell;
    cell->MoveWindow(0, 0, kCellSize, kCellSize, FALSE);
    cell->ShowWindow(SW_SHOW);
    cell->ShowObject(At(image), 0, false, false);
    Paint(*cell);

    const std::vector<views::CTextDrawer*> texts = TextChildrenOf(*cell);
    ASSERT_FALSE(texts.empty());
    LOGFONTW printFont{};
    cell->GetPrintTextFont(printFont);
    for (views::CTextDrawer* text : texts) {
        EXPECT_EQ(text->GetTextColor(), kWhite);
        EXPECT_EQ(text->GetShadowColor(), 0U);
        EXPECT_EQ(text->GetTextFontHeight(), printFont.lfHeight);
    }
    EXPECT_EQ(cell->GetTextFontHeight(), printFont.lfHeight);
    PixelTarget shown(kCellSize, kCellSize);
    ASSERT_EQ(cell->DrawContent(&shown.dc, views::kDrawStateReady), S_OK);
    // White texts, and nothing of the screen's colour.
    EXPECT_GT(CountColour(shown, kCellSize, kWhite, texts).inside, 0);
    EXPECT_EQ(shown.CountOf(PixelOf(kTextGreen)), 0);

    // The screen view's texts keep the settings' colour, and paint in it.
    const std::vector<views::CTextDrawer*> screenTexts = TextChildrenOf(*screenView);
    ASSERT_FALSE(screenTexts.empty());
    for (views::CTextDrawer* text : screenTexts)
        EXPECT_EQ(text->GetTextColor(), kTextGreen);
    PixelTarget screenPicture(256, 256);
    ASSERT_EQ(screenView->DrawContent(&screenPicture.dc, views::kDrawStateReady), S_OK);
    EXPECT_GT(CountColour(screenPicture, 256, PixelOf(kTextGreen), screenTexts).inside, 0);

    // The texts switch off hides them; the picture changes inside their rectangles only.
    Settings::SetTextsVisibile(false, nullptr, Settings::TouchMode::OwnKeys);
    cell->RefreshDrawerSettings();
    for (views::CTextDrawer* text : texts)
        EXPECT_FALSE(text->IsVisible());
    PixelTarget hidden(kCellSize, kCellSize);
    ASSERT_EQ(cell->DrawContent(&hidden.dc, views::kDrawStateReady), S_OK);
    int changedInside = 0;
    int changedOutside = 0;
    for (int y = 0; y < kCellSize; ++y)
        for (int x = 0; x < kCellSize; ++x)
            if (shown.At(x, y) != hidden.At(x, y)) {
                const bool inside = std::any_of(texts.begin(), texts.end(),
                                                [&](views::CTextDrawer* t) { return Contains(t->GetRect(), x, y); });
                ++(inside ? changedInside : changedOutside);
            }
    EXPECT_GT(changedInside, 0);
    EXPECT_EQ(changedOutside, 0);
    Settings::SetTextsVisibile(true, nullptr, Settings::TouchMode::OwnKeys);
}

TEST_F(CornerTextLook, AnExportViewsTextsTakeItsColoursAndFont)
{
    ImageData::Graph* graph = ShowCtSmall();
    ASSERT_NE(graph, nullptr);
    CExportedImageView::Options options{};
    options[CExportedImageView::kInformationContainerOption] = 1;
    auto exported = std::make_unique<CExportedImageView>(options);
    ASSERT_NE(exported->Create(nullptr, L"", WS_CHILD, RECT{0, 0, kCellSize, kCellSize}, &host.window,
                               CImageView::kImageViewControlId),
              FALSE);
    exported->CopyFromView(*factoryView);
    exportviewtest::DibTarget target(kCellSize, kCellSize);
    ASSERT_TRUE(target.IsValid());
    ASSERT_EQ(exported->RenderWithAnnotations(&target.dc, nullptr), S_OK);

    const std::vector<views::CTextDrawer*> texts = TextChildrenOf(*exported);
    ASSERT_FALSE(texts.empty());
    LOGFONTW font{};
    exported->GetExportTextFont(font);
    for (views::CTextDrawer* text : texts) {
        EXPECT_EQ(text->GetTextColor(), kWhite);
        EXPECT_EQ(text->GetTextFontHeight(), font.lfHeight);
        EXPECT_TRUE(text->IsVisible());
    }
    EXPECT_GT(CountColour(target, kCellSize, RGB(255, 255, 255), texts).inside, 0);
    EXPECT_EQ(CountColour(target, kCellSize, kTextGreen, texts).inside, 0);
    EXPECT_EQ(CountColour(target, kCellSize, kTextGreen, texts).outside, 0);
    // The screen view it was copied from keeps its own colour.
    for (views::CTextDrawer* text : TextChildrenOf(*factoryView))
        EXPECT_EQ(text->GetTextColor(), kTextGreen);
    exported->DestroyWindow();
}

// A print cell of the pane, filling it, showing the image.
class PrintCellCornerTexts : public CornerTextLook {
protected:
    // The placeholders of the container's texts in each column, in creation order.
    static std::vector<std::vector<std::wstring>> Columns(CBaseView& view)
    {
        std::vector<std::vector<std::wstring>> columns(3);
        if (views::CInformationContainerDrawer* container = ContainerOf(view))
            for (const auto& child : container->GetChildren())
                columns[child->GetColumn()].push_back(PlaceholderOf(*child));
        return columns;
    }
    static std::wstring TextOf(CBaseView& view, const wchar_t* placeholder)
    {
        if (views::CInformationContainerDrawer* container = ContainerOf(view))
            for (const auto& child : container->GetChildren())
                if (PlaceholderOf(*child) == placeholder)
                    return static_cast<views::CTextDrawer&>(*child).GetText();
        return L"(none)";
    }
};

TEST_F(PrintCellCornerTexts, AMammogramWhoseLeftEdgeIsPosteriorShowsItsLeftColumnOnTheRight)
{
    TemplatesScope::Cells mammography{};
    mammography[0][0] = L"1:%patient_name";
    mammography[0][1] = L"1:%Patient_Orientation";
    mammography[2][0] = L"1:%patient_id";
    mammography[2][1] = L"1:%Patient_Orientation";
    const TemplatesScope templates(Settings::kMammographyViewKind, mammography);
    // The rows of the image run to the patient's front: its left edge is posterior.
    const ImagePtr posterior = ImportCopy({"(0008,0060)=MG", "(0020,0037)=0\\-1\\0\\0\\0\\-1"}, "mg-posterior.dcm");
    const ImagePtr anterior = ImportCopy({"(0008,0060)=MG", "(0020,0037)=0\\1\\0\\0\\0\\-1"}, "mg-anterior.dcm");
    ASSERT_TRUE(posterior && anterior);
    DPView* cell = MakeCell();
    ASSERT_NE(cell, nullptr);

    cell->ShowObject(At(posterior), 0, false, false);
    ASSERT_TRUE(cell->IsMammography());
    Paint(*cell);
    views::CInformationContainerDrawer* container = ContainerOf(*cell);
    ASSERT_NE(container, nullptr);
    EXPECT_TRUE(container->IsMirrored());
    // The mammography templates, the left column on the right; the letter moved to the left
    // reads the left edge.
    using Column = std::vector<std::wstring>;
    EXPECT_EQ(Columns(*cell), (std::vector<Column>{{L"%patient_id", L"%LEFT"}, {}, {L"%patient_name", L"%RIGHT"}}));
    EXPECT_EQ(TextOf(*cell, L"%LEFT"), L"P");
    EXPECT_EQ(TextOf(*cell, L"%RIGHT"), L"A");
    RECT rect{};
    for (const auto& child : container->GetChildren()) {
        if (PlaceholderOf(*child) == L"%patient_name") {
            ASSERT_TRUE(container->GetChildRect(nullptr, child.get(), rect));
            EXPECT_GT(rect.left, kCellSize / 2);
        }
    }

    // The next mammogram lies the other way round: the grid flips back at its paint.
    cell->ShowObject(At(anterior), 0, false, false);
    EXPECT_EQ(ContainerOf(*cell), container);
    Paint(*cell);
    EXPECT_FALSE(container->IsMirrored());
    EXPECT_EQ(Columns(*cell), (std::vector<Column>{{L"%patient_name", L"%LEFT"}, {}, {L"%patient_id", L"%RIGHT"}}));
    EXPECT_EQ(TextOf(*cell, L"%LEFT"), L"A");
}

TEST_F(PrintCellCornerTexts, OtherImagesInAPrintCellUseItsOwnTemplatesUnmirrored)
{
    TemplatesScope::Cells print{};
    print[0][1] = L"1:%Patient_Orientation";
    print[2][2] = L"1:%patient_name";
    const TemplatesScope templates(Settings::kDicomPrintViewKind, print);
    // A posterior left edge mirrors mammograms only.
    const ImagePtr image = ImportCopy({"(0020,0037)=0\\-1\\0\\0\\0\\-1"}, "ct-posterior.dcm");
    ASSERT_TRUE(image);
    DPView* cell = MakeCell();
    ASSERT_NE(cell, nullptr);
    cell->ShowObject(At(image), 0, false, false);
    Paint(*cell);
    views::CInformationContainerDrawer* container = ContainerOf(*cell);
    ASSERT_NE(container, nullptr);
    EXPECT_FALSE(container->IsMirrored());
    using Column = std::vector<std::wstring>;
    EXPECT_EQ(Columns(*cell), (std::vector<Column>{{L"%LEFT"}, {}, {L"%patient_name"}}));
    EXPECT_EQ(TextOf(*cell, L"%LEFT"), L"P");
}

}
}
