// The window/level module through the program's own paths: MR_small and a presentation state
// whose window is centre 300 and width 800 imported into the local store with the registered
// presentation services, shown in an image view made by the panes' factory at one view pixel
// per image pixel, against DCMTK's dcmp2pgm rendering of the same image through the same state.
#include "frames/neighbours/PresentationStates.h"
#include "presentation/RegisterPresentationServices.h"
#include "presentation/states/PresentationStatesContainer_C.h"
#include "studies/StudyContainerFactory.h"
#include "tests/TestProgramPaths.h"
#include "tests/presentation/windowlevel/WindowLevelFixture.h"
#include "tests/views/draw/ImageViewDrawScene.h"
#include "views/neighbours/PresentationStates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace windowlevelviewtest {

using imageviewtest::ImagePtr;
using imageviewtest::PydicomFile;

// An 8-bit grey picture as dcmp2pgm writes it (binary PGM).
struct GreyPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// dcmp2pgm's rendering of the image, through the state when one is given; empty on failure.
GreyPicture RenderWithToolkit(const std::string& image, const std::string& state, const std::string& out)
{
    GreyPicture picture;
    std::string command = "dcmp2pgm";
    if (!state.empty())
        command += " -p '" + state + "'";
    command += " '" + image + "' '" + out + "' 2>&1";
    const std::string output = qvtest::CommandOutput(command);
    std::ifstream file(out, std::ios::binary);
    std::string magic;
    int maximum = 0;
    file >> magic >> picture.width >> picture.height >> maximum;
    file.get();
    EXPECT_EQ(magic, "P5") << output;
    EXPECT_EQ(maximum, 255) << output;
    if (magic != "P5" || maximum != 255 || picture.width <= 0 || picture.height <= 0)
        return {};
    picture.pixels.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    EXPECT_EQ(picture.pixels.size(), std::size_t(picture.width) * std::size_t(picture.height));
    return picture;
}

class WindowLevelImageView : public drawtest::ImageViewDrawScene {
protected:
    WindowLevelImageView() { presentation::RegisterPresentationServices(); }
    ~WindowLevelImageView() override
    {
        DestroyFactoryView();
        OpenStudies().RemoveAllStudies();
        views::SetPresentationStateServices(nullptr);
        SetPresentationStateServices(nullptr);
        StudyContainerFactory::RegisterPresentationStates({});
        PresentationStatesContainer_C::ClearModuleMakers();
    }

    const windowleveltest::WindowLevelFiles& files = windowleveltest::WindowLevelFiles::Get();
};

TEST_F(WindowLevelImageView, MrSmallEqualsTheToolkitsRenderingThroughTheSameState)
{
    ASSERT_EQ(files.error, "");
    const windowleveltest::StateFile& state = files.State("window-300-800");
    ASSERT_EQ(state.problem, "");
    const auto imageObject = Store(PydicomFile("MR_small.dcm"));
    const auto stateObject = Store(state.path);
    ASSERT_TRUE(imageObject && stateObject);
    const std::vector<ImagePtr> images =
        Load(imageObject->GetStudyInstanceUID(), {imageObject->GetSOPInstanceUID(), state.sopInstanceUid});
    ASSERT_EQ(images.size(), 1u);
    const ImagePtr& image = images.front();

    CImageView* view = MakeFactoryView();
    ASSERT_NE(view, nullptr);
    view->ShowObject(At(image), 0, false, false);
    Paint(*view);
    ImageData::Graph* graph = view->GetViewGraph();
    ASSERT_NE(graph, nullptr);
    graph->SetZoom(graph->GetUnitZoom());
    Paint(*view);
    const RECT place = BitmapRectOf(*graph);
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
