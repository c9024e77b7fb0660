// The overlay module through the program's own paths: MR_small and a presentation state with an
// overlay plane written with DCMTK, imported into the local store with the registered
// presentation services and shown in an image view made by the panes' factory at one view pixel
// per image pixel, against DCMTK's dcmp2pgm rendering of the image and of the plane through the
// same state.
#include "tests/TestProgramPaths.h"
#include "tests/presentation/PresentationImageViewScene.h"
#include "tests/presentation/ToolkitRendering.h"
#include "tests/presentation/overlay/OverlayStates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace overlayviewtest {
namespace {

using imageviewtest::ImagePtr;
using imageviewtest::PydicomFile;

class OverlayImageView : public presentationviewtest::PresentationImageViewScene {
protected:
    editedstates::StateFolder folder{"overlayview"};
};

TEST_F(OverlayImageView, ThePlaneShowsOverMrSmallWhereItsBitsAreSetAsTheToolkitRendersIt)
{
    // The plane is activated in a layer whose recommended grey is white: the views draw a layer's
    // planes in its grey, and the toolkit's picture of a plane is white where its bits are set.
    const editedstates::EditedState state = folder.Make("block-and-diagonal", "MR_small.dcm", [](DcmDataset& data) {
        return overlaytest::AddLayer(data, "OVERLAYS", Uint16{0xFFFF}) &&
               overlaytest::AddPlanes({{.set = overlaytest::InBlockOrDiagonal, .layer = "OVERLAYS"}})(data);
    });
    ASSERT_EQ(state.problem, "");
    const ImagePtr image = LoadWithState("MR_small.dcm", state.path, state.sopInstanceUid);
    ASSERT_TRUE(image);

    const RECT place = ShowAtUnitZoom(image);
    ASSERT_EQ(place.right - place.left, 64);
    ASSERT_EQ(place.bottom - place.top, 64);

    const toolkitrendering::ToolkitOverlayRendering expected = toolkitrendering::RenderOverlayWithToolkit(
        PydicomFile("MR_small.dcm"), state.path, std::filesystem::path(state.path).parent_path());
    ASSERT_EQ(expected.image.width, 64);
    ASSERT_EQ(expected.image.height, 64);
    ASSERT_EQ(expected.plane.width, 64);
    ASSERT_EQ(expected.plane.height, 64);

    int largest = 0;
    int wrongPlanePixels = 0;
    int setPixels = 0;
    int overlayChangesImage = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool set = overlaytest::InBlockOrDiagonal(y, x);
            setPixels += set ? 1 : 0;
            // The toolkit reads the plane as it was written.
            if ((expected.plane.At(x, y) == 255) != set)
                ++wrongPlanePixels;
            const int wanted = expected.plane.At(x, y) == 255 ? 255 : expected.image.At(x, y);
            overlayChangesImage += set && expected.image.At(x, y) < 254 ? 1 : 0;
            COLORREF pixel = CLR_INVALID;
            ASSERT_TRUE(screen->ReadWindowPixel(host.window.m_hWnd, POINT{place.left + x, place.top + y}, pixel));
            for (const int channel : {int{GetRValue(pixel)}, int{GetGValue(pixel)}, int{GetBValue(pixel)}})
                largest = std::max(largest, std::abs(channel - wanted));
        }
    EXPECT_EQ(wrongPlanePixels, 0);
    EXPECT_LE(largest, 1);
    // The probes tell the overlay apart: nearly every set pixel is darker than white beneath it.
    EXPECT_GT(overlayChangesImage, setPixels * 3 / 4);

    const std::filesystem::path file = qvtest::BesideThisProgram("presentation-overlay-mr-small.png");
    std::string error;
    EXPECT_TRUE(screen->SaveWindowScreenshot(host.window.m_hWnd, file, error)) << error;
}

}
}
