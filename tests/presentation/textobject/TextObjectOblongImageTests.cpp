// A text annotation over images that are not square, 256 x 128 and 128 x 256 pixels, painted by a
// real image view of 512 x 512 pixels as stored and turned a quarter either way (orientation codes
// 2 and 6). The view fits either image at two view pixels per image pixel whatever the turn, so
// the text must come out the same size on every code, only turned, and inside its box as the view
// shows it. Laid out in a space that spreads the stored image over the turned one, the text would
// be drawn into a rectangle stretched by the image's aspect along one axis and squeezed along the
// other: cut to half its height, or wrapped into half its length.
#include "measurements/objects/LabelViewQueries.h"
#include "tests/TestProgramPaths.h"
#include "tests/presentation/PresentationImageViewScene.h"
#include "tests/presentation/textobject/TextObjectState.h"
#include "ui/controls/drawing/CUseGDIPlus.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace textobjecttest {

using Turn = ImageData::ImageProcessingType::OrientationOperation;
using textobjectstate::ImagePoint;

struct Oblong {
    int columns;
    int rows;
    textobjectstate::TextPlacement placement;
};

class TextObjectOverOblongImages : public presentationviewtest::PresentationImageViewScene {
protected:
    // CT_small made `columns` x `rows` in a study of its own, every pixel black under a fixed
    // window; its file, or empty.
    std::string WritePhantom(const std::string& name, int columns, int rows)
    {
        DcmFileFormat file;
        if (file.loadFile((editedstates::kPydicomFiles + "CT_small.dcm").c_str()).bad())
            return {};
        DcmDataset& data = *file.getDataset();
        const std::vector<Uint16> pixels(std::size_t(columns) * std::size_t(rows), 0);
        char uid[100];
        data.putAndInsertString(DCM_StudyInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_STUDY_UID_ROOT));
        data.putAndInsertString(DCM_SeriesInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_SERIES_UID_ROOT));
        data.putAndInsertString(DCM_SOPInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT));
        file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, uid);
        data.putAndInsertUint16(DCM_Columns, static_cast<Uint16>(columns));
        data.putAndInsertUint16(DCM_Rows, static_cast<Uint16>(rows));
        data.putAndInsertUint16Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()));
        data.putAndInsertString(DCM_WindowCenter, "500");
        data.putAndInsertString(DCM_WindowWidth, "1000");
        const std::string path = folder.PathOf(name);
        return file.saveFile(path.c_str(), EXS_LittleEndianExplicit).good() ? path : std::string();
    }

    // The box of the magenta pixels the view shows; empty when there are none.
    RECT MagentaBox() const
    {
        RECT box{kCellSize, kCellSize, 0, 0};
        for (LONG y = 0; y < kCellSize; ++y)
            for (LONG x = 0; x < kCellSize; ++x) {
                COLORREF colour = CLR_INVALID;
                if (!screen->ReadWindowPixel(host.window.m_hWnd, POINT{x, y}, colour) ||
                    !textobjectstate::IsMagenta(colour))
                    continue;
                box = RECT{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                           std::max(box.bottom, y + 1)};
            }
        return box;
    }

    emf_utils::CUseGDIPlus gdiplus;
    editedstates::StateFolder folder{"textobject-oblong"};
};

// Where the view shows image point `point` of a `columns` x `rows` image under orientation code
// 0, 2 (a quarter turn clockwise) or 6 (a quarter turn anticlockwise), in the image's place.
zolib::Point2 Shown(int code, const RECT& place, int columns, int rows, ImagePoint point)
{
    double x = point.x;
    double y = point.y;
    double shownColumns = columns;
    if (code == 2) {
        x = rows - point.y;
        y = point.x;
        shownColumns = rows;
    } else if (code == 6) {
        x = point.y;
        y = columns - point.x;
        shownColumns = rows;
    }
    const double scale = (place.right - place.left) / shownColumns;
    return {place.left + x * scale, place.top + y * scale};
}

TEST_F(TextObjectOverOblongImages, TheTextKeepsItsSizeAndItsBoxOnQuarterTurns)
{
    const Oblong oblongs[] = {
        {256, 128, {{16, 16}, {240, 64}, std::nullopt}},
        {128, 256, {{8, 16}, {120, 64}, std::nullopt}},
    };
    struct Case {
        int code;
        Turn turn;
    };
    const Case cases[] = {{0, Turn::Reset}, {2, Turn::TurnRight}, {6, Turn::TurnLeft}};
    for (const Oblong& oblong : oblongs) {
        const std::string size = std::to_string(oblong.columns) + "x" + std::to_string(oblong.rows);
        SCOPED_TRACE(size);
        const std::string phantom = WritePhantom("phantom-" + size, oblong.columns, oblong.rows);
        ASSERT_FALSE(phantom.empty());
        const editedstates::EditedState state =
            folder.Make("text-" + size, phantom, textobjectstate::AddTextObjectAt(oblong.placement));
        ASSERT_EQ(state.problem, "");
        const imageviewtest::ImagePtr image = LoadWithState(phantom, state.path, state.sopInstanceUid);
        ASSERT_TRUE(image);
        DestroyFactoryView();
        CImageView* view = MakeFactoryView();
        ASSERT_NE(view, nullptr);
        view->ShowObject(At(image), 0, false, false);
        Paint(*view);
        ImageData::Graph* graph = view->GetViewGraph();
        ASSERT_NE(graph, nullptr);

        RECT stored{};
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "orientation " << c.code);
            view->Rotate(Turn::Reset, false);
            if (c.turn != Turn::Reset)
                view->Rotate(c.turn, false);
            Paint(*view);
            ASSERT_EQ(LabelView::GetOrientationCode(view), c.code);
            std::string error;
            const std::string picture = "text-object-" + size + "-" + std::to_string(c.code) + ".png";
            EXPECT_TRUE(
                screen->SaveWindowScreenshot(host.window.m_hWnd, qvtest::BesideThisProgram(picture.c_str()), error))
                << error;

            const RECT place = BitmapRectOf(*graph);
            const bool quarter = c.code != 0;
            const int shownColumns = quarter ? oblong.rows : oblong.columns;
            ASSERT_EQ(place.right - place.left, 2 * shownColumns);
            const zolib::Point2 a = Shown(c.code, place, oblong.columns, oblong.rows, oblong.placement.boxTopLeft);
            const zolib::Point2 b = Shown(c.code, place, oblong.columns, oblong.rows, oblong.placement.boxBottomRight);
            const RECT ink = MagentaBox();
            ASSERT_GT(ink.right, ink.left);
            EXPECT_GE(ink.left, std::floor(std::min(a.x, b.x)) - 1);
            EXPECT_GE(ink.top, std::floor(std::min(a.y, b.y)) - 1);
            EXPECT_LE(ink.right, std::ceil(std::max(a.x, b.x)) + 1);
            EXPECT_LE(ink.bottom, std::ceil(std::max(a.y, b.y)) + 1);
            if (!quarter) {
                stored = ink;
                continue;
            }
            // The line's length and its glyphs' height as on the stored view, only turned; a
            // pixel of blended edge may differ.
            EXPECT_NEAR(ink.bottom - ink.top, stored.right - stored.left, 2);
            EXPECT_NEAR(ink.right - ink.left, stored.bottom - stored.top, 2);
        }
    }
}

}
