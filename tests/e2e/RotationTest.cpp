// A presentation state's rotation and flip in the real viewer: a 64 x 64 phantom written with
// DCMTK, bright in its top-left 16 x 16 square and mid-grey in its top-right one, and dcmpsmk's
// state of it given rotation 90 and flip "Y", in a store folder of their own, opened as a user
// opens the study. Turning a quarter clockwise and then flipping is a transpose: the bright square
// stays at the top-left and the grey one moves to the bottom-left, as DCMTK's dcmp2pgm renders
// the phantom through the state. Probes of the four corner squares of the view's image area
// tell a turned image from an unturned one.
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/ViewerEndToEnd.h"
#include "tests/e2e/StoreFolder.h"
#include "tests/e2e/ViewerSession.h"
#include "tests/presentation/rotation/RotationStates.h"
#include "tests/presentation/ToolkitRendering.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace e2e_rotation {

namespace fs = std::filesystem;

constexpr int kSide = 64;
constexpr int kSquare = 16;
// Stored values; the phantom's window (centre 2000, width 4000) shows them white, mid-grey and
// black.
constexpr Uint16 kBright = 4000;
constexpr Uint16 kMid = 2000;
constexpr Uint16 kDark = 0;

const std::string kRoot = "1.2.826.0.1.3680043.10.543.90270.";
const std::string kStudyUid = kRoot + "1";

// The phantom as a secondary capture image; false when it cannot be written.
bool WritePhantom(const fs::path& path)
{
    std::vector<Uint16> pixels(std::size_t(kSide) * kSide, kDark);
    for (int y = 0; y < kSquare; ++y)
        for (int x = 0; x < kSquare; ++x) {
            pixels[std::size_t(y) * kSide + std::size_t(x)] = kBright;
            pixels[std::size_t(y) * kSide + std::size_t(kSide - kSquare + x)] = kMid;
        }
    DcmFileFormat file;
    DcmDataset& data = *file.getDataset();
    const std::string instance = kRoot + "3";
    const bool written =
        data.putAndInsertString(DCM_SOPClassUID, UID_SecondaryCaptureImageStorage).good() &&
        data.putAndInsertString(DCM_SOPInstanceUID, instance.c_str()).good() &&
        data.putAndInsertString(DCM_StudyInstanceUID, kStudyUid.c_str()).good() &&
        data.putAndInsertString(DCM_SeriesInstanceUID, (kRoot + "2").c_str()).good() &&
        data.putAndInsertString(DCM_PatientName, "Phantom^Turned").good() &&
        data.putAndInsertString(DCM_PatientID, "ROT1").good() &&
        data.putAndInsertString(DCM_StudyDate, "20260101").good() &&
        data.putAndInsertString(DCM_StudyTime, "120000").good() && data.putAndInsertString(DCM_StudyID, "1").good() &&
        data.putAndInsertString(DCM_Modality, "OT").good() &&
        data.putAndInsertString(DCM_ConversionType, "WSD").good() &&
        data.putAndInsertString(DCM_SeriesNumber, "1").good() &&
        data.putAndInsertString(DCM_InstanceNumber, "1").good() &&
        data.putAndInsertUint16(DCM_SamplesPerPixel, 1).good() &&
        data.putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME2").good() &&
        data.putAndInsertUint16(DCM_Rows, kSide).good() && data.putAndInsertUint16(DCM_Columns, kSide).good() &&
        data.putAndInsertUint16(DCM_BitsAllocated, 16).good() && data.putAndInsertUint16(DCM_BitsStored, 12).good() &&
        data.putAndInsertUint16(DCM_HighBit, 11).good() && data.putAndInsertUint16(DCM_PixelRepresentation, 0).good() &&
        data.putAndInsertString(DCM_WindowCenter, "2000").good() &&
        data.putAndInsertString(DCM_WindowWidth, "4000").good() &&
        data.putAndInsertUint16Array(DCM_PixelData, pixels.data(), pixels.size()).good();
    return written && file.saveFile(path.c_str(), EXS_LittleEndianExplicit).good();
}

// The middles of the four corner squares, in display order: top-left, top-right, bottom-left,
// bottom-right.
constexpr std::array<std::array<int, 2>, 4> kCorners = {{{kSquare / 2, kSquare / 2},
                                                         {kSide - kSquare / 2, kSquare / 2},
                                                         {kSquare / 2, kSide - kSquare / 2},
                                                         {kSide - kSquare / 2, kSide - kSquare / 2}}};
const std::array<const char*, 4> kCornerNames = {"top-left", "top-right", "bottom-left", "bottom-right"};

// Where the view's image lies on the screen, from its last paint: the box of the three image
// corners its draw context names, where the image's own corners land on the screen (a turned
// image's top-right corner lies at the bottom-left), as a place of display pixels of a `kSide` x
// `kSide` picture; nothing before a paint.
std::optional<qvtest::ImagePlace> DisplayedPlace(qvtest::Session& session, std::uint64_t view)
{
    const Json::Value description = session.Description(view);
    const Json::Value& position = description["drawContext"]["bitmapPosition"];
    if (!position.isObject())
        return std::nullopt;
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const char* corner : {"TopLeft", "TopRight", "BottomRight"}) {
        const Json::Value& point = position[corner];
        if (!point.isObject())
            return std::nullopt;
        left = std::min(left, point["x"].asDouble());
        right = std::max(right, point["x"].asDouble());
        top = std::min(top, point["y"].asDouble());
        bottom = std::max(bottom, point["y"].asDouble());
    }
    if (!(right > left) || !(bottom > top))
        return std::nullopt;
    const qvtest::ScreenRect at = session.Location(view);
    return qvtest::ImagePlace{at.left + left, at.top + top, (right - left) / kSide, (bottom - top) / kSide};
}

// The greys the screen shows at the corner squares once the screen stops changing.
std::optional<std::array<int, 4>> ShownCorners(const fs::path& store)
{
    qvtest::StudyStore studies;
    studies.folder = store;
    qvtest::Session session(studies, qvtest::WorkFolder() / "rotation");
    if (!session.Start({"/localstudies", store.string(), "/openstudy", kStudyUid}))
        return std::nullopt;
    const std::uint64_t view = session.SelectedView();
    EXPECT_NE(view, 0u) << "no selected image view";
    std::optional<qvtest::ImagePlace> place;
    qvtest::WaitUntil([&] { return (place = DisplayedPlace(session, view)).has_value(); });
    if (!place) {
        qvtest::KeepScreenNow("presentation-rotation-unplaced");
        ADD_FAILURE() << "the view never placed its bitmap";
        return std::nullopt;
    }
    qvtest::Screenshot shot = qvtest::TakeScreenshot();
    const bool settled = qvtest::WaitUntil([&] {
        qvtest::Screenshot next = qvtest::TakeScreenshot();
        const bool same = next.rgb == shot.rgb;
        shot = std::move(next);
        return same;
    });
    qvtest::KeepScreenNow("presentation-rotation-phantom");
    if (!settled) {
        ADD_FAILURE() << "the screen never stopped changing";
        return std::nullopt;
    }
    std::array<int, 4> greys{};
    for (std::size_t i = 0; i < kCorners.size(); ++i) {
        const POINT at = place->At(kCorners[i][0], kCorners[i][1]);
        if (at.x < 0 || at.y < 0 || at.x >= shot.width || at.y >= shot.height)
            return std::nullopt;
        greys[i] = qvtest::Grey(shot.At(at.x, at.y));
    }
    return greys;
}

}

using qvtest::ViewerEndToEnd;

TEST_F(ViewerEndToEnd, APresentationStatesRotationAndFlipTransposeThePhantom)
{
    using namespace e2e_rotation;
    const fs::path work = qvtest::WorkFolder() / "rotation-files";
    fs::create_directories(work);
    const fs::path phantom = work / "phantom.dcm";
    ASSERT_TRUE(WritePhantom(phantom));
    editedstates::StateFolder folder("e2e-rotation");
    const editedstates::EditedState state =
        folder.Make("turned-flipped", phantom.string(), rotationtest::Transformed({"90", "Y"}));
    ASSERT_EQ(state.problem, "");

    const toolkitrendering::GreyPicture rendered =
        toolkitrendering::RenderWithToolkit(phantom.string(), state.path, (work / "turned-flipped.pgm").string());
    ASSERT_EQ(rendered.width, kSide);
    ASSERT_EQ(rendered.height, kSide);
    std::array<int, 4> expected{};
    for (std::size_t i = 0; i < kCorners.size(); ++i)
        expected[i] = rendered.At(kCorners[i][0], kCorners[i][1]);
    // The toolkit transposes: white stays at the top-left, the grey square goes to the
    // bottom-left, and the top-right is black.
    EXPECT_GE(expected[0], 250);
    EXPECT_LE(expected[1], 5);
    EXPECT_NEAR(expected[2], 128, 8);
    EXPECT_LE(expected[3], 5);

    ASSERT_TRUE(e2etest::MakeStoreFolder(work / "store", "TURNED", {{phantom, "PHANTOM"}, {state.path, "STATE"}}));
    const std::optional<std::array<int, 4>> shown = ShownCorners(work / "store");
    ASSERT_TRUE(shown);
    for (std::size_t i = 0; i < kCorners.size(); ++i)
        EXPECT_NEAR((*shown)[i], expected[i], 8) << kCornerNames[i];
}
