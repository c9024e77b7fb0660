// Display shutters of a presentation state as the image view paints them with the application's
// drawing shapes: MR_small and a state made with dcmpsmk and given a rectangular and a circular
// shutter, shown at one view pixel per image pixel, against DCMTK's dcmp2pgm rendering of the
// image through the same state. dcmp2pgm renders the state's window but leaves the shutters to
// the display, so where the shutters close the image the view must show their presentation value
// (black) instead; which pixels they close follows the standard's definition (1-based, inclusive
// edges, the circle's pixels within its radius of the centre), away from the edges by a pixel,
// where the two placements of a pixel centre may differ.
#include "measurements/objects/CShutterFactory.h"
#include "objectmodel/CShutter.h"
#include "tests/TestProgramPaths.h"
#include "tests/presentation/PresentationImageViewScene.h"
#include "tests/presentation/ToolkitRendering.h"
#include "tests/presentation/annotationmodule/EditedPresentationStates.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace shutterdrawingtest {

using imageviewtest::ImagePtr;
using imageviewtest::PydicomFile;
using toolkitrendering::GreyPicture;
using toolkitrendering::RenderWithToolkit;

// A rectangle from column 10 to 60 and row 4 to 50, and a circle of radius 26 round row 30,
// column 32 (the file gives the centre as row\column): the rectangle shuts the left and bottom
// sides, the circle the corners and the right side. Shut pixels are black.
const editedstates::EditedState& RectangleAndCircle()
{
    static editedstates::StateFolder folder("shutterdrawing");
    static const editedstates::EditedState state =
        folder.Make("rectangle-and-circle", "MR_small.dcm", [](DcmDataset& data) {
            return data.putAndInsertString(DCM_ShutterShape, "RECTANGULAR\\CIRCULAR").good() &&
                   data.putAndInsertString(DCM_ShutterLeftVerticalEdge, "10").good() &&
                   data.putAndInsertString(DCM_ShutterRightVerticalEdge, "60").good() &&
                   data.putAndInsertString(DCM_ShutterUpperHorizontalEdge, "4").good() &&
                   data.putAndInsertString(DCM_ShutterLowerHorizontalEdge, "50").good() &&
                   data.putAndInsertString(DCM_CenterOfCircularShutter, "30\\32").good() &&
                   data.putAndInsertString(DCM_RadiusOfCircularShutter, "26").good() &&
                   data.putAndInsertUint16(DCM_ShutterPresentationValue, 0).good();
        });
    return state;
}

// Whether the state's shutters leave the pixel at 0-based (x, y) open: inside the rectangle of
// columns 10 to 60 and rows 4 to 50 and within 26 pixels of row 30, column 32, all 1-based.
bool OpenByTheStandard(int x, int y)
{
    const int column = x + 1;
    const int row = y + 1;
    const bool inRectangle = column >= 10 && column <= 60 && row >= 4 && row <= 50;
    const bool inCircle = (column - 32) * (column - 32) + (row - 30) * (row - 30) <= 26 * 26;
    return inRectangle && inCircle;
}

class ShutterDrawingImageView : public presentationviewtest::PresentationImageViewScene {
protected:
    ShutterDrawingImageView() { odm::InstallShutterFactory(CShutterFactory::Make()); }
    ~ShutterDrawingImageView() override
    {
        DestroyFactoryView();
        odm::InstallShutterFactory(nullptr);
    }
};

TEST_F(ShutterDrawingImageView, MrSmallEqualsTheToolkitsRenderingThroughTheSameState)
{
    const editedstates::EditedState& state = RectangleAndCircle();
    ASSERT_EQ(state.problem, "");
    const ImagePtr image = LoadWithState("MR_small.dcm", state.path, state.sopInstanceUid);
    ASSERT_TRUE(image);
    const RECT place = ShowAtUnitZoom(image);
    ASSERT_EQ(place.right - place.left, 64);
    ASSERT_EQ(place.bottom - place.top, 64);

    const std::string folder = std::filesystem::path(state.path).parent_path().string();
    const GreyPicture expected =
        RenderWithToolkit(PydicomFile("MR_small.dcm"), state.path, folder + "/rectangle-and-circle.pgm");
    const GreyPicture unshut = RenderWithToolkit(PydicomFile("MR_small.dcm"), "", folder + "/unshut.pgm");
    ASSERT_EQ(expected.width, 64);
    ASSERT_EQ(expected.height, 64);
    ASSERT_EQ(unshut.pixels.size(), expected.pixels.size());

    int largest = 0;
    int judgedOpen = 0;
    int judgedShut = 0;
    std::string report;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool open = OpenByTheStandard(x, y);
            bool edge = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    edge = edge || OpenByTheStandard(x + dx, y + dy) != open;
            if (edge)
                continue;
            COLORREF pixel = CLR_INVALID;
            ASSERT_TRUE(screen->ReadWindowPixel(host.window.m_hWnd, POINT{place.left + x, place.top + y}, pixel));
            const int wanted = open ? expected.At(x, y) : 0;
            int apart = 0;
            // Extended grey may lift one channel by a step to show levels between the greys.
            for (const int channel : {int{GetRValue(pixel)}, int{GetGValue(pixel)}, int{GetBValue(pixel)}})
                apart = std::max(apart, std::abs(channel - wanted));
            if (apart > 1 && report.size() < 2000)
                report += " (" + std::to_string(x) + ", " + std::to_string(y) +
                          "): " + std::to_string(GetRValue(pixel)) + " for " + std::to_string(wanted);
            largest = std::max(largest, apart);
            if (open)
                ++judgedOpen;
            else if (unshut.At(x, y) > 1)
                ++judgedShut;
        }
    EXPECT_LE(largest, 1) << report;
    // Both sides are seen: a good part of the image is open, and a good part that shows grey
    // without the state is shut.
    EXPECT_GT(judgedOpen, 64 * 64 / 3);
    EXPECT_GT(judgedShut, 64 * 64 / 8);

    const std::filesystem::path file = qvtest::BesideThisProgram("presentation-shutters-mr-small.png");
    std::string error;
    EXPECT_TRUE(screen->SaveWindowScreenshot(host.window.m_hWnd, file, error)) << error;
}

}
