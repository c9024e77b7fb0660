// A presentation state in the real viewer: MR_small and dcmpsmk's state of it, given a window of
// its own and a vertical polyline down the image's middle column in a layer of white, in a store
// folder of their own, opened as a user opens the study. The screen shows the line in white over
// most of the image's height, and the image's mean grey differs from that of a run on the image
// alone by what DCMTK's dcmp2pgm renderings through the state and without it differ by.
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/ViewerEndToEnd.h"
#include "tests/e2e/StoreFolder.h"
#include "tests/e2e/ViewerSession.h"
#include "tests/presentation/ToolkitRendering.h"
#include "tests/presentation/annotationmodule/EditedPresentationStates.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace e2e_presentation_state {

namespace fs = std::filesystem;

// MR_small is 64 x 64 pixels; the line runs down the middle of column 32 from row 2 to row 61.
constexpr int kSide = 64;
constexpr int kLineColumn = 32;
constexpr Float32 kLineTop = 2.5F;
constexpr Float32 kLineBottom = 61.5F;

// The state: its window 300/800 and the line in a layer of grey 65535 (white).
bool EditState(DcmDataset& data)
{
    DcmItem* voi = editedstates::ItemOf(data, DCM_SoftcopyVOILUTSequence, 0);
    DcmItem* layer = editedstates::AppendItem(data, DCM_GraphicLayerSequence);
    DcmItem* annotation = editedstates::AppendItem(data, DCM_GraphicAnnotationSequence);
    DcmItem* line = annotation != nullptr ? editedstates::AppendItem(*annotation, DCM_GraphicObjectSequence) : nullptr;
    const Float32 points[] = {kLineColumn + 0.5F, kLineTop, kLineColumn + 0.5F, kLineBottom};
    return voi != nullptr && layer != nullptr && line != nullptr &&
           voi->putAndInsertString(DCM_WindowCenter, "300").good() &&
           voi->putAndInsertString(DCM_WindowWidth, "800").good() &&
           layer->putAndInsertString(DCM_GraphicLayer, "LINE").good() &&
           layer->putAndInsertString(DCM_GraphicLayerOrder, "1").good() &&
           layer->putAndInsertUint16(DCM_GraphicLayerRecommendedDisplayGrayscaleValue, 65535).good() &&
           annotation->putAndInsertString(DCM_GraphicLayer, "LINE").good() &&
           line->putAndInsertString(DCM_GraphicAnnotationUnits, "PIXEL").good() &&
           line->putAndInsertUint16(DCM_GraphicDimensions, 2).good() &&
           line->putAndInsertUint16(DCM_NumberOfGraphicPoints, 2).good() &&
           line->putAndInsertFloat32Array(DCM_GraphicData, points, 4).good() &&
           line->putAndInsertString(DCM_GraphicType, "POLYLINE").good();
}

// A store folder of MR_small and, when given, the state, with its DICOMDIR.
qvtest::StudyStore MakeStore(const fs::path& folder, const std::string& state)
{
    qvtest::StudyStore store;
    store.folder = folder;
    std::vector<e2etest::StoreFile> files = {{qvtest::kPydicomFiles + "MR_small.dcm", "MRSMALL"}};
    if (!state.empty())
        files.push_back({state, "MRSTATE"});
    e2etest::MakeStoreFolder(folder, "SMALL", files);
    store.mrSmallStudyUID = qvtest::detail::StudyUIDOf(qvtest::kPydicomFiles + "MR_small.dcm");
    return store;
}

// The mean grey of dcmp2pgm's rendering of MR_small through `state` (none: the image's own
// window); nothing when the tool wrote no picture.
std::optional<double> RenderedMean(const std::string& state, const std::string& name)
{
    const toolkitrendering::GreyPicture picture = toolkitrendering::RenderWithToolkit(
        qvtest::kPydicomFiles + "MR_small.dcm", state, (qvtest::WorkFolder() / (name + ".pgm")).string());
    if (picture.pixels.empty())
        return std::nullopt;
    double sum = 0;
    for (const std::uint8_t value : picture.pixels)
        sum += value;
    return sum / static_cast<double>(picture.pixels.size());
}

struct Shown {
    double mean = 0;
    // Image rows whose middle column the screen shows white.
    int whiteRows = 0;
};

// The rows of the middle column the screenshot shows white. The line is a pixel or two wide: a
// row counts when the screen pixel of the column's middle or one beside it is white.
int WhiteRows(const qvtest::Screenshot& shot, const qvtest::ImagePlace& place)
{
    int rows = 0;
    for (int row = 0; row < kSide; ++row) {
        const POINT middle = place.At(kLineColumn, row);
        bool white = false;
        for (int dx = -1; dx <= 1; ++dx)
            white = white || qvtest::Grey(shot.At(middle.x + dx, middle.y)) >= 250;
        rows += white ? 1 : 0;
    }
    return rows;
}

// The viewer on the store with MR_small's study open: the mean grey of the image's screen area
// and the rows of the middle column that are white. With `line` it waits for the line to show
// (the state may come after the image); then, as without, until the screen stops changing.
std::optional<Shown> ShowStudy(const qvtest::StudyStore& store, const std::string& name, bool line)
{
    qvtest::Session session(store, qvtest::WorkFolder() / name);
    if (!session.Start({"/localstudies", store.folder.string(), "/openstudy", store.mrSmallStudyUID}))
        return std::nullopt;
    const std::uint64_t view = session.SelectedView();
    EXPECT_NE(view, 0u) << "no selected image view";
    std::optional<qvtest::ImagePlace> place;
    qvtest::WaitUntil([&] { return (place = session.PlaceOf(view, kSide, kSide)).has_value(); });
    if (!place) {
        ADD_FAILURE() << "the view never placed its bitmap";
        return std::nullopt;
    }
    if (line)
        qvtest::WaitUntil([&] { return WhiteRows(qvtest::TakeScreenshot(), *place) >= kSide / 2; });
    // What the screen shows once it stops changing.
    qvtest::Screenshot shot = qvtest::TakeScreenshot();
    qvtest::WaitUntil([&] {
        qvtest::Screenshot next = qvtest::TakeScreenshot();
        const bool same = next.rgb == shot.rgb;
        shot = std::move(next);
        return same;
    });
    qvtest::KeepScreenNow("presentation-state-" + name);
    Shown shown;
    const int left = static_cast<int>(std::ceil(place->left));
    const int top = static_cast<int>(std::ceil(place->top));
    const int right = static_cast<int>(std::floor(place->left + kSide * place->scaleX));
    const int bottom = static_cast<int>(std::floor(place->top + kSide * place->scaleY));
    double sum = 0;
    long count = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, shot.height); ++y)
        for (int x = std::max(left, 0); x < std::min(right, shot.width); ++x) {
            sum += qvtest::Grey(shot.At(x, y));
            ++count;
        }
    if (count == 0)
        return std::nullopt;
    shown.mean = sum / static_cast<double>(count);
    shown.whiteRows = WhiteRows(shot, *place);
    return shown;
}

}

using qvtest::ViewerEndToEnd;

TEST_F(ViewerEndToEnd, APresentationStatesLineAndWindowOverMrSmall)
{
    using namespace e2e_presentation_state;
    editedstates::StateFolder folder("e2e-presentation-state");
    const editedstates::EditedState state = folder.Make("line", "MR_small.dcm", EditState);
    ASSERT_EQ(state.problem, "");

    const std::optional<double> renderedWith = RenderedMean(state.path, "with-state");
    const std::optional<double> renderedWithout = RenderedMean("", "without-state");
    ASSERT_TRUE(renderedWith && renderedWithout);

    const std::optional<Shown> with =
        ShowStudy(MakeStore(qvtest::WorkFolder() / "store-with-state", state.path), "with-state", true);
    const std::optional<Shown> without =
        ShowStudy(MakeStore(qvtest::WorkFolder() / "store-without-state", ""), "without-state", false);
    ASSERT_TRUE(with && without);

    // The line over most of the image's height (it spans rows 2 to 61), in white; without the
    // state only the few rows where MR_small itself is that bright.
    EXPECT_GE(with->whiteRows, kSide * 3 / 4);
    EXPECT_LT(without->whiteRows, kSide / 8);
    // The state's window changes the image as it changes dcmp2pgm's rendering.
    EXPECT_NEAR(with->mean - without->mean, *renderedWith - *renderedWithout, 3.0)
        << "screen " << with->mean << " and " << without->mean << ", rendered " << *renderedWith << " and "
        << *renderedWithout;
}
