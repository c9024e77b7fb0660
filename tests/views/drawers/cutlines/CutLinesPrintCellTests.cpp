// The cut lines of B over A's image in a real print cell: the label font grows with the cell's
// smaller side, and a film that does not print in colour takes white lines and labels over their
// black shadows, where a colour film takes the settings' colours.
#include "tests/views/drawers/cutlines/CutLinesScene.h"
#include "views/image/DPView.h"
#include "views/neighbours/PrintingExport.h"

#include <algorithm>
#include <string>

namespace cutlinestest {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kFilm = RGB(128, 128, 128);

// The print frame's answer for every cell.
class FilmServices final : public views::PrintingExportServices {
public:
    bool GetPrintFrameColourFlag(CBaseView&, bool& colour) override
    {
        colour = colourFilm;
        return onPrintFrame;
    }
    bool onPrintFrame = true;
    bool colourFilm = false;
};

class PrintCellCutLines : public CutLinesScene {
protected:
    // A print cell of `width` x `height` showing A's first image with B as its source, under the
    // drawer; false when a step failed.
    [[nodiscard]] bool MakeCell(int width, int height)
    {
        if (!ShowAAndB())
            return false;
        CMultipleViewPane* pane = host->MakePane(0, 0, kPaneSize, kPaneSize);
        cell = pane != nullptr ? dynamic_cast<DPView*>(CreatePrintViewInPane(pane)) : nullptr;
        EXPECT_NE(cell, nullptr);
        if (cell == nullptr)
            return false;
        cell->MoveWindow(0, 0, width, height, FALSE);
        cell->ShowWindow(SW_SHOW);
        cell->ShowObject(CImageView::ImagePosition{a.images.front(), -1, -1}, 0, false, false);
        RegisterIdentity(b.series, a.series);
        cell->AddCutLineSource(b.series);
        return drawer.Attach(cell);
    }

    FilmServices film;
    DPView* cell = nullptr; // deleted with its pane's window

private:
    app::ServiceOverride<views::PrintingExportServices> m_film = views::OverridePrintingExportServices(film);
};

TEST_F(PrintCellCutLines, TheLabelFontFollowsTheCellsSmallerSide)
{
    struct Case {
        int width;
        int height;
        int fontHeight;
    };
    // One in 70 of the smaller side, never below 8; made again at every paint.
    const Case cases[] = {{1400, 2100, 20}, {300, 300, 8}, {2100, 1400, 20}, {700, 840, 10}};
    ASSERT_TRUE(MakeCell(cases[0].width, cases[0].height));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        cell->MoveWindow(0, 0, c.width, c.height, FALSE);
        drawertest::PixelTarget target(64, 64);
        drawer.Paint(target.dc);
        EXPECT_EQ(drawer.LabelFontHeight(), c.fontHeight);
    }
    // A screen view's drawer keeps the 8-pixel font whatever the view's size.
    RecordingDrawer screen;
    ASSERT_TRUE(screen.Attach(a.view));
    a.view->AddCutLineSource(b.series);
    a.view->MoveWindow(0, 0, 1400, 2100, FALSE);
    drawertest::PixelTarget target(64, 64);
    screen.Paint(target.dc);
    EXPECT_EQ(screen.LabelFontHeight(), 8);
    screen.Detach();
}

TEST_F(PrintCellCutLines, AGreyFilmTakesWhiteLinesOverBlackShadowsAndAColourFilmTheSettings)
{
    struct Case {
        const char* name;
        bool onPrintFrame;
        bool colourFilm; // the print frame's answer, else the cell's own flag
        bool coloured;
    };
    const Case cases[] = {
        {"a grey film of the print frame", true, false, false},
        {"a colour film of the print frame", true, true, true},
        {"a grey cell without print frame", false, false, false},
        {"a colour cell without print frame", false, true, true},
    };
    ASSERT_TRUE(MakeCell(kPaneSize, kPaneSize));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        film.onPrintFrame = c.onPrintFrame;
        film.colourFilm = c.colourFilm;
        if (c.onPrintFrame) {
            // The cell's paint copies the print frame's answer over its own flag before its
            // drawers paint: the flag starts out the other way.
            cell->SetColorPrint(!c.colourFilm);
            drawertest::PixelTarget cellPaint(kPaneSize, kPaneSize);
            ASSERT_EQ(cell->DrawContent(&cellPaint.dc, views::kDrawStateReady), S_OK);
            ASSERT_EQ(cell->GetColorPrint(), c.colourFilm);
        } else {
            cell->SetColorPrint(c.colourFilm);
        }
        drawertest::PixelTarget target(kPaneSize, kPaneSize);
        target.dc.FillSolidRect(0, 0, kPaneSize, kPaneSize, kFilm);
        drawer.Paint(target.dc);

        ASSERT_EQ(drawer.lines.size(), 10u);
        for (std::size_t i = 0; i < drawer.lines.size(); ++i) {
            const COLORREF kind = i == 0 ? kLast : i == 1 ? kFirst : kOrdinary;
            EXPECT_EQ(drawer.lines[i].colour, c.coloured ? kind : kWhite) << i;
        }
        ASSERT_FALSE(drawer.labels.empty());
        for (const RecordingDrawer::Label& label : drawer.labels)
            EXPECT_TRUE(c.coloured ? label.colour != kWhite : label.colour == kWhite) << label.text;
        // The film shows the lines' colours and the shadows' black only.
        EXPECT_GT(target.CountOf(drawertest::PixelOf(RGB(0, 0, 0))), 0);
        EXPECT_EQ(target.CountOf(drawertest::PixelOf(kWhite)) > 0, !c.coloured);
        for (const COLORREF kind : {kLast, kFirst, kOrdinary})
            EXPECT_EQ(target.CountOf(drawertest::PixelOf(kind)) > 0, c.coloured);
        // At the middle of the "last" line: its colour, and the black of its shadow beside it.
        const RecordingDrawer::Line& last = drawer.lines.front();
        const int y = (last.a.y + last.b.y) / 2;
        EXPECT_TRUE(ColourNear(target, last.a.x, y, c.coloured ? kLast : kWhite));
        bool shadow = false;
        for (int dx = 0; dx <= 8 && !shadow; ++dx)
            shadow = target.At(last.a.x + dx, y) == 0;
        EXPECT_TRUE(shadow);

        if (!c.coloured && c.onPrintFrame) {
            drawertest::SaveWhenAsked(target, "cutlines-grey-film.png");
        }
    }
}

}
}
