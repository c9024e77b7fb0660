// The print cell's identity, its drawers with their print font and colours, the drawers made
// again between mammography and other series, the colours its overlays print in, and the
// composer's display notification after every change but the quiet ones.
#include "objectmodel/OverlayTileContainer.h"
#include "platform/gdi/FaceName.h"
#include "platform/gdi/LogFont.h"
#include "settings/ViewKindNames.h"
#include "tests/app/ReceiverMapTable.h"
#include "tests/views/printcell/PrintCellScene.h"
#include "views/services/ViewWorkspaceServices.h"
#include "workspace/segments/ISegmentView.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace printcelltest;

// Exercises the print cell through its getters, its resizing and the calls that change what it
// shows, and reads the effects off the scene's recorders. The services log the drawers asked for,
// the text looks and the ruler colours; the notification target logs the cells that announced a
// change. The cell has to be made, with its drawer maker set, before a test touches it, and an
// image has to be shown before the view graph exists. gtest builds a new scene for each test, so
// these logs start empty, but within a test they grow from step to step.
class PrintCell : public PrintCellScene {};

TEST_F(PrintCell, IsAPrintViewOfItsOwnKindWithMenu486AndTheImageViewsNotifications)
{
    ASSERT_TRUE(MakeCell());
    EXPECT_EQ(cell->GetViewType(), 267U);
    EXPECT_EQ(cell->GetTitle(), L"DICOM print view");
    EXPECT_EQ(cell->GetViewKindName(), Settings::kDicomPrintViewKind);
    EXPECT_EQ(cell->GetContextCommand(), 486U);
    qvtest::ExpectOwnNotificationCodes("DPView", cell->GetNotificationMap());
    // The qualified call bypasses virtual dispatch and yields the image view's own map. Addresses
    // are compared, so the print cell's map has to chain to that very object, not to an equal
    // copy.
    EXPECT_EQ(cell->GetNotificationMap().base, &cell->CImageView::GetNotificationMap());
}

// MakeCell is not called here: the view goes into the drawing scene's pane, and the scene's own
// cell stays null, which its destructor allows for.
TEST_F(PrintCell, ThePaneFactoryOfTheViewsMakesAPrintCellThatGoesWithItsWindow)
{
    views::ViewWorkspaceServices services;
    ISegmentView* made = services.CreatePrintViewInPane(*pane);
    ASSERT_NE(made, nullptr);
    // The factory hands out only the segment interface, so the services turn it back into a base
    // view before the cast can prove that it is a DPView.
    auto* printCell = dynamic_cast<DPView*>(services.AsBaseView(*made));
    ASSERT_NE(printCell, nullptr);
    EXPECT_EQ(printCell->GetDlgCtrlID(), static_cast<int>(CImageView::kImageViewControlId));
    EXPECT_EQ(printCell->GetPane(), pane);
    // The test holds plain pointers, so the view is handed back to the services to be destroyed;
    // neither pointer may be used after this.
    services.DestroyView(*made);
}

TEST_F(PrintCell, ThePrintFontIsAFortiethOfTheSmallerSideTruncated)
{
    struct Case {
        int width;
        int height;
        LONG fontHeight;
    };
    // The height is negative, which GDI reads as character height rather than cell height. The
    // smaller side counts whichever way the cell is turned: 400 / 40 gives -10 for both 400 x 600
    // and 600 x 400, 79 / 40 is cut to 1, and 512 / 40 = 12.8 is cut to 12. Neighbouring rows
    // differ in font height, so a look left over from the row before cannot pass for a new one.
    const Case cases[] = {
        {400, 600, -10}, {79, 600, -1}, {600, 400, -10}, {39, 600, 0}, // under 40 pixels the division gives 0
        {512, 512, -12},
    };
    ASSERT_TRUE(MakeCell());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        cell->MoveWindow(0, 0, c.width, c.height, FALSE);
        LOGFONTW font{};
        // Set beforehand so that the check for 0 below proves the getter overwrites the field
        // instead of leaving what the caller had there.
        font.lfItalic = 1;
        cell->GetPrintTextFont(font);
        EXPECT_EQ(font.lfHeight, c.fontHeight);
        EXPECT_EQ(font.lfWidth, 0);
        EXPECT_EQ(font.lfWeight, 400);
        EXPECT_EQ(font.lfCharSet, 1);
        EXPECT_EQ(font.lfItalic, 0);
        EXPECT_EQ(platform::FaceNameToUtf8(font), "Arial");
        // Every size change gives the corner texts the font again, white on black.
        ASSERT_FALSE(scope.services->looks.empty());
        // The log is never cleared, so the last entry is the one the latest resize produced.
        const views::ContainerTextLook& look = scope.services->looks.back();
        EXPECT_EQ(look.fontHeight, c.fontHeight);
        EXPECT_EQ(look.fontFaceName, "Arial");
        EXPECT_EQ(look.textColour, 0xFFFFFFU);
        EXPECT_EQ(look.shadowColour, 0U);
        EXPECT_TRUE(look.setVisibility);
        ASSERT_FALSE(scope.services->rulerColours.empty());
        EXPECT_EQ(scope.services->rulerColours.back(), 0xFFFFFFU);
    }
}

TEST_F(PrintCell, MakesItsFiveDrawersInPaintingOrder)
{
    ASSERT_TRUE(MakeCell());
    // The vectors are compared whole, so a missing, extra or swapped drawer fails. What is painted
    // later covers what came before, which leaves the information container on top.
    const std::vector<DrawerKind> expected{DrawerKind::Ruler, DrawerKind::CutLines, DrawerKind::GraphicAnnotations,
                                           DrawerKind::Measurements, DrawerKind::InformationContainer};
    EXPECT_EQ(cell->DrawerKinds(), expected);
}

TEST_F(PrintCell, SwitchingBetweenMammographyAndOtherSeriesMakesTheDrawersAgain)
{
    ASSERT_TRUE(MakeCell());
    const ImagePtr other = Phantom(2, "CT");
    const ImagePtr mammo = Phantom(2, "MG");
    const ImagePtr secondMammo = Phantom(2, "MG");
    const ImagePtr last = Phantom(2, "OT");
    ASSERT_TRUE(other && mammo && secondMammo && last);
    struct Step {
        ImagePtr image;
        bool mammography;
        bool drawersMadeAgain;
    };
    // Only a change of the mammography state rebuilds the drawers. The cell starts without an
    // image and so as no mammography, which is why the CT series asks for none; MG asks for five,
    // the second MG for none, and OT for five again.
    const Step steps[] = {
        {other, false, false},
        {mammo, true, true},
        {secondMammo, true, false},
        {last, false, true},
    };
    int step = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(step++);
        // The log already holds the requests from making the cell, so each step is measured by the
        // difference.
        const std::size_t askedBefore = scope.services->asked.size();
        // The counter is static and shared by all drawers in the process, hence the comparison
        // with its value before the step rather than with 5.
        const int livingBefore = KindDrawer::living;
        cell->ShowObjectWithSettings(At(s.image), 0, nullptr, false);
        EXPECT_EQ(cell->IsMammography(), s.mammography);
        EXPECT_EQ(scope.services->asked.size() - askedBefore, s.drawersMadeAgain ? 5U : 0U);
        // The old drawers went with the new ones made: as many live as before.
        EXPECT_EQ(KindDrawer::living, livingBefore);
        EXPECT_EQ(cell->DrawerKinds().size(), 5U);
    }
}

TEST_F(PrintCell, WithoutAnImageItIsNoMammography)
{
    ASSERT_TRUE(MakeCell());
    EXPECT_FALSE(cell->IsMammography());
}

TEST_F(PrintCell, OverlaysPrintInTheFilmsColours)
{
    struct Case {
        const char* name;
        bool colourFilm;
        std::optional<std::uint32_t> colour;
        std::optional<std::uint32_t> grey;
        COLORREF expected;
    };
    // The overlay colour setting's default.
    constexpr COLORREF kSetting = 0xFF00FF;
    // The film type decides which value is tried first: colour, then grey, then white on a grey
    // film; grey, then colour, then the setting on a colour film. On a grey film the grey value is
    // averaged over its channels: 0x2040F0 gives (32 + 64 + 240) / 3 = 112, so 0x707070. The
    // result 0xCBCBCB is reserved and becomes 0xCCCBCB, one step up in blue, the high byte of a
    // COLORREF; this applies after averaging and on both kinds of film.
    const Case cases[] = {
        {"grey film: the colour first", false, 0x0000FF, 0x404040, 0x0000FF},
        {"grey film: the grey made neutral", false, std::nullopt, 0x2040F0, 0x707070},
        {"grey film: no colour at all is white", false, std::nullopt, std::nullopt, 0xFFFFFF},
        {"grey film: the reserved grey moves", false, 0xCBCBCB, std::nullopt, 0xCCCBCB},
        {"grey film: a grey that averages to it moves", false, std::nullopt, 0xCBCBCB, 0xCCCBCB},
        {"colour film: the grey first", true, 0x0000FF, 0x404040, 0x404040},
        {"colour film: else the colour", true, 0x00FF00, std::nullopt, 0x00FF00},
        {"colour film: else the setting", true, std::nullopt, std::nullopt, kSetting},
        {"colour film: the reserved grey moves", true, std::nullopt, 0xCBCBCB, 0xCCCBCB},
    };
    ASSERT_TRUE(MakeCell());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        odm::OverlayTileContainer container;
        container.colour = c.colour;
        container.grey = c.grey;
        cell->SetColorPrint(c.colourFilm);
        EXPECT_EQ(cell->GetOverlayColor(&container), c.expected);
    }
    // The last row left the cell on colour film. Without a container, the grey film falls back to
    // white.
    cell->SetColorPrint(false);
    EXPECT_EQ(cell->GetOverlayColor(nullptr), 0xFFFFFFU);
}

TEST_F(PrintCell, EveryDisplayChangeButTheQuietOnesTellsTheComposer)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    ASSERT_TRUE(MakeCell());
    cell->ShowObject(At(image), 0, false, false);
    ASSERT_NE(cell->GetViewGraph(), nullptr);
    ImageData::WindowLevelPreset preset;
    preset.width = 400;
    preset.centre = 40;
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything and
        // receive the preset as an argument.
        void (*change)(DPView& view, const ImageData::WindowLevelPreset& preset);
        bool tells;
    };
    // The rows run in turn on the same cell, so each starts from the display the previous one
    // left; the quiet invert, for instance, undoes the earlier invert.
    const Case cases[] = {
        {"zoom", [](DPView& v, const ImageData::WindowLevelPreset&) { v.SetZoom(2); }, true},
        {"invert", [](DPView& v, const ImageData::WindowLevelPreset&) { v.SetInvert(true, true); }, true},
        {"window/level",
         [](DPView& v, const ImageData::WindowLevelPreset& p) { v.ApplyWindowLevelPreset(p, true, true); }, true},
        {"pan", [](DPView& v, const ImageData::WindowLevelPreset&) { v.SetPan(0.1, 0.2); }, true},
        {"zoom and pan", [](DPView& v, const ImageData::WindowLevelPreset&) { v.SetZoomAndPan(1.5, 0.1, 0.1); }, true},
        {"quiet invert", [](DPView& v, const ImageData::WindowLevelPreset&) { v.SetInvertQuiet(false); }, false},
        {"quiet window/level",
         [](DPView& v, const ImageData::WindowLevelPreset& p) { v.ApplyWindowLevelPresetQuiet(p); }, false},
        {"quiet zoom and pan", [](DPView& v, const ImageData::WindowLevelPreset&) { v.SetZoomAndPanQuiet(0, 0, 1); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops whatever showing the image or the previous row sent, so the count below belongs to
        // this change alone.
        notifications.cells.clear();
        c.change(*cell, preset);
        if (c.tells) {
            // Exactly one, also where zoom and pan change together. The assertion stops the test
            // before front() could be called on an empty list.
            ASSERT_EQ(notifications.cells.size(), 1U);
            // The notification carries the cell as a number, and an object's address can differ
            // between its base classes, so the pointer is taken as DPView before the conversion.
            EXPECT_EQ(notifications.cells.front(), reinterpret_cast<UINT_PTR>(static_cast<DPView*>(cell.get())));
        } else {
            EXPECT_TRUE(notifications.cells.empty());
        }
    }
}

TEST_F(PrintCell, TheQuietSettersChangeTheDisplayWithoutScope)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    ASSERT_TRUE(MakeCell());
    cell->ShowObject(At(image), 0, false, false);
    ImageData::Graph* graph = cell->GetViewGraph();
    ASSERT_NE(graph, nullptr);
    cell->SetInvertQuiet(true);
    EXPECT_TRUE(graph->IsInverted());
    ImageData::WindowLevelPreset preset;
    preset.width = 321;
    preset.centre = 55;
    cell->ApplyWindowLevelPresetQuiet(preset);
    const ImageData::WindowLevelPreset shown = cell->GetWindowLevelPreset();
    EXPECT_DOUBLE_EQ(shown.width, 321);
    EXPECT_DOUBLE_EQ(shown.centre, 55);
    // The quiet setter takes pan x, pan y and then zoom, whereas SetZoomAndPan takes the zoom
    // first.
    cell->SetZoomAndPanQuiet(0.25, -0.125, 2);
    double x = 0, y = 0;
    cell->GetPan(x, y);
    EXPECT_DOUBLE_EQ(cell->GetZoom(), 2);
    EXPECT_DOUBLE_EQ(x, 0.25);
    EXPECT_DOUBLE_EQ(y, -0.125);
    // The recorder has listened since the scene was built and is not cleared in this test, so
    // showing the image has to stay silent as well.
    EXPECT_TRUE(notifications.cells.empty());
}

}
