// Label boxes drawn into memory DCs and measured on mapped views: the font height for the view,
// each background's pixels, the frame, the value-ratio texts, the automation record, and the
// boxes that measure nothing.
#include "frames/generic/DrawContextSwitch.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/LabelFont.h"
#include "platform/gdi/Png.h"
#include "platform/mfc/core/CDC.h"
#include "tests/TestProgramPaths.h"
#include "tests/measurements/label/LabelScene.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "views/drawers/ShadowDrawing.h"

#include <json/value.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

namespace {

using gditest::MemorySurface;
using gditest::SurfaceDc;
using labeltest::LabelImageView;
using measurementtest::TestMeasurementKind;

// Surfaces start out filled with this colour, so a pixel that still has it was not painted. As a
// middle grey it differs from the black of the solid fill, and it gives the transparent fill
// something to blend with.
constexpr COLORREF kGrey = RGB(128, 128, 128);

// Shared edges count as contained, so a rectangle contains itself.
bool Contains(const RECT& outer, const RECT& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Rectangles are compared through this text because RECT has no equality operator. A failed
// comparison then prints all four edges at once, such as "226,226,262,240".
std::string Describe(const RECT& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom);
}

class LabelBoxProbes : public labeltest::LabelScene {
protected:
    // A failed ASSERT here is fatal, so the test framework skips the test body and no test runs
    // with a null image or view.
    void SetUp() override
    {
        image = ImportFile("CT_small.dcm");
        ASSERT_TRUE(image);
        view = MakeImageView(image);
        ASSERT_NE(view, nullptr);
        // The line of the measurement from (206, 206) to (306, 306); a box placed 0.1 right of and
        // below point 0 has its top-left at (226, 226).
        measurement.SetLine({0.25, 0.25}, {0.75, 0.75});
        measurement.SetAllowsFixedFont(false);
    }

    // The text rectangle a box of `text` is drawn in at (226, 226) on the view.
    RECT ExpectedTextRect(const std::wstring& text)
    {
        // The expected size is measured with the program's own height and font helpers instead of
        // being written as pixel counts, so it holds whatever fonts the machine has. The height is
        // taken at the view's current zoom and settings, so call this after changing them.
        int height = 0;
        // An EXPECT, because the ASSERT macros can only be used in functions that return void.
        EXPECT_TRUE(ComputeMeasurementTextHeight(view, &measurement, measurement.GetSettings().GetFont(), height));
        const platform::GdiHandle<HFONT> font = LabelFont::Create(height);
        // The measured size starts at (0, 0), so its right and bottom are the width and height
        // that get added to the corner.
        const RECT size = LabelFont::Measure(nullptr, font.Get(), text);
        return RECT{226, 226, 226 + size.right, 226 + size.bottom};
    }

    // This goes into ComputeLabelFrame together with the text rectangle, so both must be taken at
    // the same zoom and font settings.
    int ShadowDistance() { return GetLabelShadowOffset(view, measurement); }

    labeltest::ImagePtr image;
    // Neither the fixture nor its tests delete the view that MakeImageView returns.
    labeltest::LabelImageView* view = nullptr;
    TestMeasurementKind measurement{frames::AREA};
};

// The same zoom step from 1 to 2 is made twice. Under the settings the fixture leaves, the height
// stays put; with the fixed font setting switched off, it doubles.
TEST_F(LabelBoxProbes, FontHeightFollowsTheZoomOnlyWithoutFixedFonts)
{
    // The sides differ so that a height computed from the wrong one would show: 800 would give -80
    // at zoom 1, where 600 gives -60.
    LabelImageView* wide = MakeImageView(image, 0, 800, 600);
    ASSERT_NE(wide, nullptr);
    LOGFONTW block{};
    block.lfHeight = -40;
    int height = 0;

    wide->zoom = 1;
    ASSERT_TRUE(ComputeMeasurementTextHeight(wide, &measurement, block, height));
    const int fixedHeight = height;
    // Without this check, a height of 0 at both zooms would pass as a fixed height.
    EXPECT_NE(fixedHeight, 0);
    wide->zoom = 2;
    ASSERT_TRUE(ComputeMeasurementTextHeight(wide, &measurement, block, height));
    EXPECT_EQ(height, fixedHeight);

    Settings::SetIsMeasurementFixedFontEnabled(false);
    wide->zoom = 1;
    ASSERT_TRUE(ComputeMeasurementTextHeight(wide, &measurement, block, height));
    EXPECT_EQ(height, -60); // 600 x (-40 / 400 x 1)
    wide->zoom = 2;
    ASSERT_TRUE(ComputeMeasurementTextHeight(wide, &measurement, block, height));
    // 600 x (-40 / 400 x 2): the sign of the font setting is kept and the zoom enters as a plain
    // factor.
    EXPECT_EQ(height, -120);
}

// Each row is followed from the height computation, which must refuse and clear its output, to
// Draw, which must then fail before it paints a pixel.
TEST_F(LabelBoxProbes, AnExtremeFontSettingOrZoomGivesNoFont)
{
    // A height beyond an int's range would wrap to a huge font of either sign.
    struct Row {
        const char* name;
        bool fixedFont;
        // The rows that vary the zoom keep an ordinary 14 here, and the rows that vary this height
        // keep a zoom of 1, so each row has a single extreme value.
        int fixedHeight;
        double zoom;
    };
    const Row rows[] = {
        {"largest fixed height", true, std::numeric_limits<int>::max(), 1},
        {"smallest fixed height", true, std::numeric_limits<int>::min(), 1},
        {"huge zoom", false, 14, 1e10},
        {"zoom not a number", false, 14, std::numeric_limits<double>::quiet_NaN()},
    };
    // The setting is kept in the program's own store: it goes back even when a row fails.
    struct RestoreFixedHeight {
        // Read when `restore` is constructed, which is before the first row overwrites the
        // setting. The destructor also runs when a failed ASSERT returns from the test early.
        int stored = Settings::GetMeasurementFixedFontHeight();
        ~RestoreFixedHeight() { (void)Settings::SetMeasurementFixedFontHeight(stored); }
    } restore;
    CMeasurementText box(0, L"88 mm", CMeasurementText::TEXT);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Settings::SetIsMeasurementFixedFontEnabled(row.fixedFont);
        ASSERT_TRUE(Settings::SetMeasurementFixedFontHeight(row.fixedHeight));
        view->zoom = row.zoom;
        // Starts at neither 0 nor a likely height, so the 0 checked below proves that the failing
        // call wrote its output.
        int height = 7;
        EXPECT_FALSE(ComputeMeasurementTextHeight(view, &measurement, measurement.GetSettings().GetFont(), height));
        EXPECT_EQ(height, 0);
        MemorySurface surface(512, 512, kGrey);
        {
            SurfaceDc dc(surface);
            // The pointer flag asks for the frame as well, so the untouched surface below shows
            // that the missing font stops the frame too, not just the text.
            EXPECT_EQ(box.Draw(dc.get(), view, measurement, 0, LabelDrawFlags::kPointerOnLabel), E_FAIL);
        }
        EXPECT_EQ(surface.Count(kGrey), 512 * 512);
    }
}

// Every background is drawn twice on fresh surfaces, first without and then with the frame. Both
// results are held against the rectangle that ComputeLabelFrame gives for the same text, shadow
// distance and background.
TEST_F(LabelBoxProbes, EachBackgroundCoversItsRectangleAndTheFrameEnclosesAll)
{
    struct Row {
        int background;
        const char* name;
        bool fillsText; // every pixel of the text rectangle changes
    };
    const Row rows[] = {
        {kLabelBackgroundSimple, "simple", false},
        {kLabelBackgroundExtended, "extended", false},
        {kLabelBackgroundSolid, "solid", true},
        {kLabelBackgroundTransparent, "transparent", true},
    };
    CMeasurementText box(0, L"88 mm", CMeasurementText::TEXT);
    // Worked out once for all rows: the background changes what lies behind and around the text,
    // not the text's own rectangle.
    const RECT text = ExpectedTextRect(L"88 mm");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Settings::SetMeasurementTextBackroundType(row.background));
        // The background decides how far the frame reaches. At a shadow distance of 3, for
        // example, the simple one ends 4 pixels beyond the text's right and bottom edges, and the
        // solid one 1 pixel beyond.
        const RECT frame = ComputeLabelFrame(text, ShadowDistance(), row.background);

        // Without flags and status no frame is drawn: the ink stays within the frame's rectangle.
        MemorySurface plain(512, 512, kGrey);
        {
            SurfaceDc dc(plain);
            ASSERT_EQ(box.Draw(dc.get(), view, measurement, 0, 0), S_OK);
        }
        const RECT inked = plain.InkedBox(kGrey);
        EXPECT_TRUE(Contains(frame, inked)) << Describe(inked) << " in " << Describe(frame);
        if (row.fillsText) {
            // No grey may be left anywhere in the text rectangle, so the fill has to reach its
            // edges and corners and not only the area around the glyphs.
            EXPECT_EQ(plain.Count(kGrey, text), 0);
        }
        if (row.background == kLabelBackgroundTransparent) {
            // Black at alpha 102 over grey 128: 128 x (255 - 102) / 255 = 76.8.
            const COLORREF corner = plain.At(text.left, text.top);
            // The exact 76.8 may be cut or rounded when the blend is stored in whole numbers, and
            // the tolerance admits either result.
            EXPECT_NEAR(GetRValue(corner), 77, 1);
            EXPECT_NEAR(GetGValue(corner), 77, 1);
            EXPECT_NEAR(GetBValue(corner), 77, 1);
        }
        if (row.background == kLabelBackgroundSolid) {
            // No shadow text: the fill is all there is outside the glyphs.
            EXPECT_EQ(Describe(inked), Describe(text));
            // The corner is a place that no glyph covers, so it shows the colour of the fill
            // itself.
            EXPECT_EQ(plain.At(text.left, text.top), RGB(0, 0, 0));
        }

        // With the pointer on the box the frame is drawn, and the ink is exactly the frame.
        MemorySurface framed(512, 512, kGrey);
        {
            SurfaceDc dc(framed);
            ASSERT_EQ(box.Draw(dc.get(), view, measurement, 0, LabelDrawFlags::kPointerOnLabel), S_OK);
        }
        // Equality, where the plain drawing only had to stay inside: the frame is the outermost
        // ink, so its edges set the bounds of everything painted.
        EXPECT_EQ(Describe(framed.InkedBox(kGrey)), Describe(frame));
        std::string error;
        // Each background leaves a picture beside the program, such as label-box-solid.png, for
        // looking at by eye. The temporary string behind c_str() lives until the end of the whole
        // expression, so the pointer is valid during the call.
        EXPECT_TRUE(platform::WritePng(
            framed.Bitmap(), qvtest::BesideThisProgram(("label-box-" + std::string(row.name) + ".png").c_str()),
            platform::PngAlpha::Opaque, error))
            << error;
    }
}

// The region flag puts "A" and an empty line ahead of the label's own text. The record made during
// the same Draw call is then checked field by field.
TEST_F(LabelBoxProbes, ARegionOfTheValueRatioShowsThreeLinesAndTheRecordDescribesTheBox)
{
    TestMeasurementKind distance(frames::DISTANCE);
    distance.SetLine({0.25, 0.25}, {0.75, 0.75});
    distance.SetAllowsFixedFont(false);
    CMeasurementText box(0, L"Label", CMeasurementText::LABEL);
    frames::EnableDrawContext();
    Json::Value element(Json::objectValue);
    MemorySurface surface(512, 512, kGrey);
    {
        // Destruction runs in reverse order, so the DC goes before the recorder, and both are gone
        // by the time the record is read.
        ShadowDrawing::CPrimitivesRecorder recorder;
        recorder.AttachTo(element, "drawPrimitives");
        SurfaceDc dc(surface);
        ASSERT_EQ(box.Draw(dc.get(), view, distance, 0, LabelDrawFlags::kValueRatioRegionA), S_OK);
    }
    ASSERT_TRUE(element["texts"].isArray());
    // Fatal, because the element at index 0 is used from here on.
    ASSERT_EQ(element["texts"].size(), 1u);
    const Json::Value& record = element["texts"][0];
    EXPECT_EQ(record["text"].asString(), "A\n\nLabel");
    EXPECT_EQ(record["type"].asString(), "LABEL");
    EXPECT_EQ(record["status"].asString(), "NONE");
    EXPECT_EQ(record["background"].asString(), "Simple");
    EXPECT_EQ(record["groupIndex"].asInt(), 0);
    EXPECT_FALSE(record["fixedScale"].asBool());
    EXPECT_EQ(record["font"]["faceName"].asString(), "Microsoft Sans Serif");
    EXPECT_EQ(record["color"].asUInt(), distance.GetSettings().GetColorForView(view));
    // The helper measures with the fixture's measurement, not with `distance`. The two agree
    // because both are shown on the same view and neither allows a fixed font.
    const RECT oneLine = ExpectedTextRect(L"Label");
    EXPECT_EQ(record["rect"]["left"].asInt(), 226);
    EXPECT_EQ(record["rect"]["top"].asInt(), 226);
    // The empty middle line counts at full height, so the box is exactly three single lines high.
    EXPECT_EQ(record["rect"]["bottom"].asInt() - record["rect"]["top"].asInt(), 3 * (oneLine.bottom - oneLine.top));
    // The leader line from point 0 at (206, 206) to the frame's top-left corner, then the frame.
    const Json::Value& shapes = record["drawPrimitives"];
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0]["type"].asString(), "LINE");
    EXPECT_EQ(shapes[1]["type"].asString(), "RECTANGLE");
    // The shapes went to the box's record, not to the measurement's.
    EXPECT_TRUE(element["drawPrimitives"].isNull() || element["drawPrimitives"].empty());
}

// A box without text must still be possible to find with the mouse, so it is measured as if it
// held "_", while Draw paints nothing, not even the frame the pointer flag asks for.
TEST_F(LabelBoxProbes, AnEmptyTextDrawsNothingButIsHitWithTheSizeOfAnUnderscore)
{
    CMeasurementText box(0, L"", CMeasurementText::TEXT);
    MemorySurface surface(512, 512, kGrey);
    {
        SurfaceDc dc(surface);
        // Having nothing to draw is a success, unlike a font that comes to no height, for which
        // Draw returns E_FAIL.
        EXPECT_EQ(box.Draw(dc.get(), view, measurement, 0, LabelDrawFlags::kPointerOnLabel), S_OK);
    }
    EXPECT_EQ(surface.Count(kGrey), 512 * 512);

    RECT size{};
    ASSERT_TRUE(box.GetRect(view, measurement, 0, 0, CMeasurementText::RectPlacement::SizeOnly, size));
    const RECT underscore = ExpectedTextRect(L"_");
    EXPECT_EQ(size.right, underscore.right - underscore.left);
    EXPECT_EQ(size.bottom, underscore.bottom - underscore.top);
    // Rules out that the two widths above agree only because both are 0.
    EXPECT_GT(size.right, 0);

    // One pixel inside the corner at (226, 226). HitTest also changes the box: a hit sets the EDIT
    // status and the miss that follows takes it back to NONE, so the order of these calls matters.
    EXPECT_TRUE(box.HitTest(view, POINT{227, 227}, measurement, 0, 0));
    EXPECT_EQ(box.GetStatus(), CMeasurementText::EDIT);
    EXPECT_FALSE(box.HitTest(view, POINT{100, 100}, measurement, 0, 0));
    EXPECT_EQ(box.GetStatus(), CMeasurementText::NONE);
}

TEST_F(LabelBoxProbes, ABoxWhoseFontComesToNoHeightIsNeitherDrawnNorHitNorDragged)
{
    Settings::SetIsMeasurementFixedFontEnabled(false);
    // The view's height enters the font height as a factor, so a view of 10 pixels brings even a
    // valid font setting down to nothing.
    LabelImageView* tiny = MakeImageView(image, 0, 10, 10);
    ASSERT_NE(tiny, nullptr);
    LOGFONTW block{};
    block.lfHeight = -4; // 10 x (-4 / 400) truncates to 0
    measurement.GetSettings().SetFont(block);
    CMeasurementText box(0, L"Label", CMeasurementText::TEXT);
    MemorySurface surface(16, 16, kGrey);
    {
        SurfaceDc dc(surface);
        EXPECT_EQ(box.Draw(dc.get(), tiny, measurement, 0, 0), E_FAIL);
    }
    EXPECT_EQ(surface.Count(kGrey), 16 * 16);
    EXPECT_FALSE(box.HitTest(tiny, POINT{5, 5}, measurement, 0, 0));
    // A move that took effect would have stored a place for the image, so the empty map shows that
    // it was refused.
    box.MoveTo(POINT{5, 5}, tiny, measurement, 0, 0, 0);
    EXPECT_TRUE(box.GetImagePositions().empty());
}

TEST_F(LabelBoxProbes, ABoxThatMeasuresNoWidthIsNotDragged)
{
    // A line break alone measures one line's height and no width.
    CMeasurementText box(0, L"\n", CMeasurementText::TEXT);
    RECT size{};
    // These checks are the premise of the test: the box must measure successfully and have a real
    // height, so that the missing width alone is left to refuse the drag.
    ASSERT_TRUE(box.GetRect(view, measurement, 0, 0, CMeasurementText::RectPlacement::SizeOnly, size));
    ASSERT_EQ(size.right - size.left, 0);
    ASSERT_GT(size.bottom - size.top, 0);

    box.MoveTo(POINT{230, 230}, view, measurement, 0, 0, 0);

    // Both traces of a drag are checked, the running state and the stored place, since a refused
    // move must leave neither.
    EXPECT_FALSE(box.IsDragging());
    EXPECT_TRUE(box.GetImagePositions().empty());
}

}
