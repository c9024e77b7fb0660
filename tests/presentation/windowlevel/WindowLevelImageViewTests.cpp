// The window/level module through the program's own paths: MR_small and a presentation state
// whose window is centre 300 and width 800 imported into the local store with the registered
// presentation services, shown in an image view made by the panes' factory at one view pixel
// per image pixel, against DCMTK's dcmp2pgm rendering of the same image through the same state.
#include "tests/TestProgramPaths.h"
#include "tests/presentation/PresentationImageViewScene.h"
#include "tests/presentation/ToolkitRendering.h"
#include "tests/presentation/windowlevel/WindowLevelFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace windowlevelviewtest {

using imageviewtest::ImagePtr;
using imageviewtest::PydicomFile;

using toolkitrendering::GreyPicture;
using toolkitrendering::RenderWithToolkit;

class WindowLevelImageView : public presentationviewtest::PresentationImageViewScene {
protected:
    const windowleveltest::WindowLevelFiles& files = windowleveltest::WindowLevelFiles::Get();
};

TEST_F(WindowLevelImageView, MrSmallEqualsTheToolkitsRenderingThroughTheSameState)
{
    ASSERT_EQ(files.error, "");
    const windowleveltest::StateFile& state = files.State("window-300-800");
    ASSERT_EQ(state.problem, "");
    const ImagePtr image = LoadWithState("MR_small.dcm", state.path, state.sopInstanceUid);
    ASSERT_TRUE(image);

    const RECT place = ShowAtUnitZoom(image);
    ASSERT_EQ(place.right - place.left, 64);
    ASSERT_EQ(place.bottom - place.top, 64);
    // The state's window is the one shown, not the image's own (centre 600, width 1600).
    const ImageData::WindowLevelPreset shown = image->GetCurrentWindowLevelPreset(false);
    EXPECT_EQ(shown.centre, 300);
    EXPECT_EQ(shown.width, 800);

    const std::string folder = std::filesystem::path(state.path).parent_path().string();
    const GreyPicture expected =
        RenderWithToolkit(PydicomFile("MR_small.dcm"), state.path, folder + "/window-300-800.pgm");
    const GreyPicture ownWindow = RenderWithToolkit(PydicomFile("MR_small.dcm"), "", folder + "/own-window.pgm");
    ASSERT_EQ(expected.width, 64);
    ASSERT_EQ(expected.height, 64);
    ASSERT_EQ(ownWindow.pixels.size(), expected.pixels.size());

    int largest = 0;
    int apartFromOwnWindow = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            COLORREF pixel = CLR_INVALID;
            ASSERT_TRUE(screen->ReadWindowPixel(host.window.m_hWnd, POINT{place.left + x, place.top + y}, pixel));
            const int wanted = expected.pixels[std::size_t(y) * 64 + std::size_t(x)];
            // Extended grey may lift one channel by a step to show levels between the greys.
            for (const int channel : {int{GetRValue(pixel)}, int{GetGValue(pixel)}, int{GetBValue(pixel)}})
                largest = std::max(largest, std::abs(channel - wanted));
            if (std::abs(int{ownWindow.pixels[std::size_t(y) * 64 + std::size_t(x)]} - wanted) > 1)
                ++apartFromOwnWindow;
        }
    EXPECT_LE(largest, 1);
    // The comparison tells the two windows apart: most pixels differ between them.
    EXPECT_GT(apartFromOwnWindow, 64 * 64 / 2);

    const std::filesystem::path file = qvtest::BesideThisProgram("presentation-window-level-mr-small.png");
    std::string error;
    EXPECT_TRUE(screen->SaveWindowScreenshot(host.window.m_hWnd, file, error)) << error;
}

}
