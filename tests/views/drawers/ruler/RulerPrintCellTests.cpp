// The ruler of real print cells showing copies of pydicom's CT_small (0.661468 mm pixels): a film
// of 1500 x 1000 pixels draws it with pens 2 pixels wide and the shadow 1 pixel off, in the
// colour the cell gives its ruler; and a mammogram whose left edge is posterior has the scale of
// its left edge on the right and the reverse.
#include "tests/views/drawers/ruler/RulerScene.h"
#include "views/drawers/OrientationTexts.h"
#include "views/image/DPView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace rulertest {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
// The film around the image: neither the ruler's colours nor its shadow.
constexpr COLORREF kFilm = RGB(0x33, 0x66, 0x99);

// Five pixels across a line of the ruler drawn on the film, from (x, y) along x (or down y):
// film, the line's colour twice, its black shadow, film.
struct ProfileCase {
    const char* name;
    int x;
    int y;
    bool alongX;
};

void ExpectProfile(const PixelTarget& t, const ProfileCase& c, COLORREF colour)
{
    const std::uint32_t expected[] = {PixelOf(kFilm), PixelOf(colour), PixelOf(colour), 0U, PixelOf(kFilm)};
    for (int i = 0; i < 5; ++i) {
        const int x = c.alongX ? c.x + i : c.x;
        const int y = c.alongX ? c.y : c.y + i;
        EXPECT_EQ(t.At(x, y), expected[i]) << c.name << " at (" << x << ", " << y << ")";
    }
}

// A print cell that lets the test reach its ruler.
class RulerPrintCell : public DPView {
public:
    views::CRulerDrawer* Ruler()
    {
        for (const auto& drawer : m_drawers)
            if (auto* ruler = dynamic_cast<views::CRulerDrawer*>(drawer.get()))
                return ruler;
        return nullptr;
    }
};

class PrintCellRuler : public RulerScene {
protected:
    ~PrintCellRuler() override
    {
        if (cell != nullptr && ::IsWindow(cell->GetSafeHwnd()) != FALSE)
            cell->DestroyWindow();
    }

    // A copy of CT_small with dcmodify's insertions, a study of its own; its image, or null.
    bridgetest::ImagePtr ImportCopy(std::vector<std::string> insertions)
    {
        for (std::string& own : drawertest::OwnUidInsertions())
            insertions.push_back(std::move(own));
        return ImportEditedCopy("CT_small.dcm", insertions);
    }

    // A print cell of the given size made as the panes' factory makes them, on a film of its own
    // colour, showing the image at the cell's own zoom.
    RulerPrintCell* ShowInCell(const bridgetest::ImagePtr& image, int width, int height)
    {
        if (cell != nullptr && ::IsWindow(cell->GetSafeHwnd()) != FALSE)
            cell->DestroyWindow();
        cell = nullptr;
        CMultipleViewPane* cellPane = host->MakePane(0, 0, width, height);
        if (cellPane == nullptr)
            return nullptr;
        cell = dynamic_cast<RulerPrintCell*>(CreateCellViewInPane(
            cellPane, nullptr, []() -> CImageView* { return new (std::nothrow) RulerPrintCell(); }));
        if (cell == nullptr)
            return nullptr;
        cell->MoveWindow(0, 0, width, height, FALSE);
        cell->ShowWindow(SW_SHOW);
        cell->SetBackgroundColorValue(kFilm);
        cell->ShowObject(CImageView::ImagePosition{image, -1, -1}, 0, false, false);
        return cell;
    }

    void PaintCell(PixelTarget& target) { ASSERT_EQ(cell->DrawContent(&target.dc, views::kDrawStateReady), S_OK); }

    // The cell's templates of a view kind: the left and right edges carry the orientation letter,
    // the one named also the ruler; nothing at the top and bottom.
    static void AskForRulerAt(const wchar_t* kind, bool left)
    {
        Settings::SetDynamicTextLine(kind, 0, 1, left ? L"1:%Patient_Orientation|9" : L"1:%Patient_Orientation");
        Settings::SetDynamicTextLine(kind, 2, 1, left ? L"1:%Patient_Orientation" : L"1:%Patient_Orientation|9");
        Settings::SetDynamicTextLine(kind, 1, 0, L"");
        Settings::SetDynamicTextLine(kind, 1, 2, L"");
    }

    RulerPrintCell* cell = nullptr; // The pane's window owns it.
};

TEST_F(PrintCellRuler, AFilmOf1500By1000DrawsTwoPixelPensWithTheShadowOnePixelOff)
{
    AskForRulerAt(Settings::kDicomPrintViewKind, true);
    const bridgetest::ImagePtr image = ImportCopy({});
    ASSERT_TRUE(image);
    ASSERT_NE(ShowInCell(image, 1500, 1000), nullptr);
    ASSERT_FALSE(cell->IsMammography());
    views::CRulerDrawer* ruler = cell->Ruler();
    ASSERT_NE(ruler, nullptr);
    PixelTarget t(1500, 1000);
    PaintCell(t);
    drawertest::SaveWhenAsked(t, "ruler-print-cell.png");
    // The cell's own colour replaced the corner texts' green the drawer was made with.
    EXPECT_EQ(ruler->GetRulerColour(), kWhite);
    EXPECT_EQ(t.CountOf(PixelOf(kGreen)), 0);
    // The film shows the 128 rows of the image over its 1000: 0.661468 x 128 / 1000 = 0.08467 mm
    // a pixel. The left scale, x = 0.05 W = 75 from y = 0.2 H = 200 to 0.8 H = 800, is 50.8 mm
    // long: 5 whole centimetres of 118.11 pixels, ticks at 200, 318, 436, 554, 672 and 791; long
    // ticks (L = 40) at 0 and 5 cm, short ones of 20. A pen 2 wide on coordinate c covers c - 1
    // and c; its shadow, 1 off, shows at c + 1 only.
    const ProfileCase baseline{"the baseline across, at y = 260", 73, 260, true};
    ExpectProfile(t, baseline, kWhite);
    for (int y : {200, 318, 436, 554, 672, 791}) {
        SCOPED_TRACE(y);
        // Every tick reaches 15 pixels in; down its column: film, 2 rows of colour, the shadow.
        ExpectProfile(t, ProfileCase{"a tick down", 90, y - 2, false}, kWhite);
    }
    // Only the long ones reach 30 pixels in, and they end at x = 115 with the shadow at 116.
    EXPECT_EQ(RulerInColumn(t, 105, 0, 999, kWhite), 4);
    EXPECT_EQ(t.At(114, 200), PixelOf(kWhite));
    EXPECT_EQ(t.At(116, 201), 0U);
    EXPECT_EQ(t.At(117, 201), PixelOf(kFilm));
    // No other edge asks for a scale.
    int rightOfTheImage = 0;
    for (int x = 1300; x < 1500; ++x)
        rightOfTheImage += RulerInColumn(t, x, 0, 999, kWhite);
    EXPECT_EQ(rightOfTheImage, 0);

    // A colour set on the ruler is the one it paints in.
    ruler->SetRulerColour(kMagenta);
    PixelTarget recoloured(1500, 1000);
    PaintCell(recoloured);
    ExpectProfile(recoloured, baseline, kMagenta);
    EXPECT_EQ(RulerInColumn(recoloured, 90, 0, 999, kMagenta), 12);
    EXPECT_EQ(RulerInColumn(recoloured, 90, 0, 999, kWhite), 0);
}

TEST_F(PrintCellRuler, AMammogramWhoseLeftEdgeIsPosteriorHasItsLeftScaleOnTheRight)
{
    // The rows run to the patient's front (left edge "P") or back (left edge "A").
    const char* const posterior = "(0020,0037)=0\\-1\\0\\0\\0\\-1";
    const char* const anterior = "(0020,0037)=0\\1\\0\\0\\0\\-1";
    struct Case {
        const char* name;
        const char* modality;
        const char* orientation;
        // The edge the templates name, and the one that shows the scale.
        bool templateLeft;
        bool scaleLeft;
    };
    const Case cases[] = {
        {"a mammogram, posterior left edge, left scale", "MG", posterior, true, false},
        {"a mammogram, posterior left edge, right scale", "MG", posterior, false, true},
        {"a mammogram, anterior left edge, left scale", "MG", anterior, true, true},
        {"a mammogram, anterior left edge, right scale", "MG", anterior, false, false},
        {"a CT image, posterior left edge, left scale", "CT", posterior, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool mammogram = std::string(c.modality) == "MG";
        // The templates of the kind the cell reads: its own, or the mammography view's.
        const wchar_t* kind = mammogram ? Settings::kMammographyViewKind : Settings::kDicomPrintViewKind;
        AskForRulerAt(kind, c.templateLeft);
        const bridgetest::ImagePtr image = ImportCopy({std::string("(0008,0060)=") + c.modality, c.orientation});
        ASSERT_TRUE(image);
        ASSERT_NE(ShowInCell(image, 600, 400), nullptr);
        ASSERT_EQ(cell->IsMammography(), mammogram);
        EXPECT_EQ(views::IsLeftEdgePosterior(cell), c.orientation == posterior);
        PixelTarget t(600, 400);
        PaintCell(t);
        // Ticks 10 pixels in from x = 0.05 W = 30 and 0.95 W = 570, on the film beside the image.
        const int left = RulerInColumn(t, 40, 0, 399, kWhite);
        const int right = RulerInColumn(t, 560, 0, 399, kWhite);
        EXPECT_EQ(left > 0, c.scaleLeft) << left;
        EXPECT_EQ(right > 0, !c.scaleLeft) << right;
    }
}

}
}
