// The rotation and flip module through the program's own paths: MR_small and a presentation
// state of rotation 90 with flip "Y" imported into the local store with the registered
// presentation services, shown in an image view made by the panes' factory at one view pixel
// per image pixel, against DCMTK's dcmp2pgm rendering of the same image through the same state.
#include "tests/TestProgramPaths.h"
#include "tests/presentation/PresentationImageViewScene.h"
#include "tests/presentation/rotation/RotationStates.h"
#include "tests/presentation/ToolkitRendering.h"
#include "workspace/segments/CImageSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace rotationtest {
namespace {

using imageviewtest::ImagePtr;
using imageviewtest::PydicomFile;

constexpr int kSide = 64;

class RotationImageView : public presentationviewtest::PresentationImageViewScene {
protected:
    editedstates::StateFolder folder{"rotation-view"};
};

TEST_F(RotationImageView, MrSmallTurnedAndFlippedEqualsTheToolkitsRenderingThroughTheSameState)
{
    const editedstates::EditedState state = folder.Make("turned-flipped", "MR_small.dcm", Transformed({"90", "Y"}));
    ASSERT_EQ(state.problem, "");
    const ImagePtr image = LoadWithState("MR_small.dcm", state.path, state.sopInstanceUid);
    ASSERT_TRUE(image);

    // Shown as a segment shows the image: with the view settings of its entry in the segment's
    // image set, which carry the orientation of the image's processing description. The study's
    // states are applied here, before the settings are read; that showing an image applies its
    // states is the real viewer's test to show.
    const auto study = OpenStudies().FindStudy(image->GetDicomObject()->GetStudyInstanceUID());
    ASSERT_TRUE(study);
    study->ApplyPresentationStates();
    const CImageSet set(std::vector<ImagePtr>{image});
    ImageData::ViewSettings settings;
    set.GetImageViewSettings(settings, 0, true);
    const RECT place = ShowAtUnitZoom(image, &settings);
    ASSERT_GT(place.right, place.left);
    const std::string folderPath = std::filesystem::path(state.path).parent_path().string();
    const toolkitrendering::GreyPicture expected = toolkitrendering::RenderWithToolkit(
        PydicomFile("MR_small.dcm"), state.path, folderPath + "/turned-flipped.pgm");
    ASSERT_EQ(expected.width, kSide);
    ASSERT_EQ(expected.height, kSide);

    int largest = 0;
    // How far the screen is from the unturned image (dcmp2pgm's rendering read along rows
    // instead of columns): far, unless MR_small were its own transpose.
    int apartFromUnturned = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            COLORREF pixel = CLR_INVALID;
            ASSERT_TRUE(screen->ReadWindowPixel(host.window.m_hWnd, POINT{place.left + x, place.top + y}, pixel));
            const int wanted = expected.At(x, y);
            // Extended grey may lift one channel by a step to show levels between the greys.
            for (const int channel : {int{GetRValue(pixel)}, int{GetGValue(pixel)}, int{GetBValue(pixel)}})
                largest = std::max(largest, std::abs(channel - wanted));
            if (std::abs(int{GetGValue(pixel)} - expected.At(y, x)) > 1)
                ++apartFromUnturned;
        }
    EXPECT_LE(largest, 1);
    EXPECT_GT(apartFromUnturned, kSide * kSide / 2);

    const std::filesystem::path file = qvtest::BesideThisProgram("presentation-rotation-mr-small.png");
    std::string error;
    EXPECT_TRUE(screen->SaveWindowScreenshot(host.window.m_hWnd, file, error)) << error;
}

}
}
