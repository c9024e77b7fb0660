// The cine page in the viewer the tree builds, on an Xvfb screen of 1280 x 1024 with a fresh
// home: a 10-frame 16-bit MR image whose frames hold distinct grey levels, written with the DCMTK
// API into a store folder made at test time and opened from the command line. The cine tool's
// command shows the Tools page with the cine group, whose position text reads "1/10"; a click on the slider's thumb and two
// Right keys step the view to the third frame: the text reads "3/10" and the view shows another
// picture. The screenshots stay as PNG files in "cine-page-viewer-screens" beside this program.
#include "platform/access/AutomationJson.h"
#include "tests/TestProgramPaths.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/StoreFolder.h"
#include "tests/e2e/ViewerSession.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace cine_page_in_viewer_test {

namespace fs = std::filesystem;
using qvtest::ScreenRect;

constexpr int kFrames = 10;
constexpr int kSide = 64;
// The page's slider and position text (IDC_SLIDER_SPEED, IDC_STATIC_ACT_FRAME).
constexpr int kSliderId = 1016;
constexpr int kPositionTextId = 17922;
constexpr const char* kStudyUID = "1.2.826.0.1.3680043.10.1172.207.1";

// The MR image: frame f holds the value 100 f everywhere, shown through a window over 0 ... 900.
bool WriteCineImage(const fs::path& file)
{
    DcmFileFormat dicom;
    DcmDataset& data = *dicom.getDataset();
    const std::string series = std::string(kStudyUID) + ".1";
    const std::string sop = series + ".1";
    bool good =
        data.putAndInsertString(DCM_SOPClassUID, UID_MRImageStorage).good() &&
        data.putAndInsertString(DCM_SOPInstanceUID, sop.c_str()).good() &&
        data.putAndInsertString(DCM_StudyInstanceUID, kStudyUID).good() &&
        data.putAndInsertString(DCM_SeriesInstanceUID, series.c_str()).good() &&
        data.putAndInsertString(DCM_Modality, "MR").good() &&
        data.putAndInsertString(DCM_PatientName, "Cine^Frames").good() &&
        data.putAndInsertString(DCM_PatientID, "CINE10").good() &&
        data.putAndInsertString(DCM_StudyDate, "20240105").good() &&
        data.putAndInsertString(DCM_StudyID, "207").good() && data.putAndInsertString(DCM_SeriesNumber, "1").good() &&
        data.putAndInsertString(DCM_InstanceNumber, "1").good() &&
        data.putAndInsertString(DCM_SeriesDescription, "Ten frames").good() &&
        data.putAndInsertUint16(DCM_SamplesPerPixel, 1).good() &&
        data.putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME2").good() &&
        data.putAndInsertUint16(DCM_Rows, kSide).good() && data.putAndInsertUint16(DCM_Columns, kSide).good() &&
        data.putAndInsertUint16(DCM_BitsAllocated, 16).good() && data.putAndInsertUint16(DCM_BitsStored, 16).good() &&
        data.putAndInsertUint16(DCM_HighBit, 15).good() && data.putAndInsertUint16(DCM_PixelRepresentation, 0).good() &&
        data.putAndInsertString(DCM_NumberOfFrames, std::to_string(kFrames).c_str()).good() &&
        data.putAndInsertString(DCM_FrameTime, "100").good() &&
        data.putAndInsertString(DCM_WindowCenter, "450").good() &&
        data.putAndInsertString(DCM_WindowWidth, "900").good();
    std::vector<Uint16> pixels;
    for (int frame = 0; frame < kFrames; ++frame)
        pixels.insert(pixels.end(), static_cast<std::size_t>(kSide * kSide), static_cast<Uint16>(100 * frame));
    good = good &&
           data.putAndInsertUint16Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size())).good();
    const OFCondition saved = good ? dicom.saveFile(file.c_str(), EXS_LittleEndianExplicit) : EC_IllegalCall;
    EXPECT_TRUE(saved.good()) << file << ": " << saved.text();
    return saved.good();
}

// The visible window below `top` holding a visible child with `id`, and that child; zeros for
// none.
struct Found {
    std::uint64_t parent = 0;
    Json::Value child;
};
Found FindChildWithId(qvtest::Session& session, std::uint64_t top, int id)
{
    std::vector<std::uint64_t> open{top};
    while (!open.empty()) {
        const std::uint64_t window = open.back();
        open.pop_back();
        Json::Value reply;
        if (!session.Viewer().TryAsk("children " + std::to_string(window), reply))
            continue;
        for (const Json::Value& child : reply["children"]) {
            if (!child["visible"].asBool())
                continue;
            if (child["id"].asInt64() == id)
                return {window, child};
            open.push_back(child["hwnd"].asUInt64());
        }
    }
    return {};
}

// The text of the child with `id` of `page`; empty when it is not there.
std::string ChildText(qvtest::Session& session, std::uint64_t page, int id)
{
    Json::Value reply;
    if (!session.Viewer().TryAsk("children " + std::to_string(page), reply))
        return {};
    for (const Json::Value& child : reply["children"])
        if (child["id"].asInt64() == id)
            return child["text"].asString();
    return {};
}

// The screen's pixels inside `rect`.
std::vector<COLORREF> PixelsIn(const qvtest::Screenshot& shot, const ScreenRect& rect)
{
    std::vector<COLORREF> pixels;
    for (int y = rect.top; y < rect.Bottom(); ++y)
        for (int x = rect.left; x < rect.Right(); ++x)
            pixels.push_back(shot.At(x, y));
    return pixels;
}

TEST(CinePageInViewer, TheSliderAndTheKeysStepTheViewThroughTheFrames)
{
    const fs::path image = qvtest::WorkFolder() / "cine-mr.dcm";
    ASSERT_TRUE(WriteCineImage(image));
    qvtest::StudyStore store;
    store.folder = qvtest::WorkFolder() / "store";
    ASSERT_TRUE(e2etest::MakeStoreFolder(store.folder, "CINE", {{image, "MR10"}}));
    const fs::path screens = qvtest::BesideThisProgram("cine-page-viewer-screens");
    fs::remove_all(screens);
    fs::create_directories(screens);

    qvtest::Session session(store, qvtest::WorkFolder() / "home");
    ASSERT_TRUE(session.Start({"--localstudies", store.folder.string(), "--openstudy", kStudyUID}));
    const std::uint64_t view = session.SelectedView();
    ASSERT_NE(view, 0u) << "no selected image view" << session.Viewer().Log();

    // The Tools page with its cine group, brought up as the menu's command for the cine tool does:
    // a fresh home starts on the Thumbnails page. The position is that of the first frame.
    session.Viewer().Command(session.Frame(), "DO_ACTION", "{\"id\":\"ID_PLAY_IMG\",\"post\":true}");
    Found position;
    const bool shown = qvtest::WaitUntil([&] {
        position = FindChildWithId(session, session.Frame(), kPositionTextId);
        return position.parent != 0 && position.child["text"].asString() == "1/10";
    });
    qvtest::TakeScreenshot();
    qvtest::KeepLastScreenshot(screens / "frame-1.png");
    ASSERT_TRUE(shown) << "the cine page's position text: " << platform::WriteJson(position.child)
                       << session.Viewer().Log();
    const std::uint64_t page = position.parent;
    const ScreenRect viewRect = session.Location(view);
    ASSERT_TRUE(viewRect.HasRoom());
    const std::vector<COLORREF> first = PixelsIn(qvtest::TakeScreenshot(), viewRect);

    // The thumb lies at the slider's left end on the first frame: a click there takes the focus
    // without moving it, then each Right key is one frame on.
    std::uint64_t slider = 0;
    Json::Value children = session.Viewer().Ask("children " + std::to_string(page));
    for (const Json::Value& child : children["children"])
        if (child["id"].asInt64() == kSliderId)
            slider = child["hwnd"].asUInt64();
    ASSERT_NE(slider, 0u) << platform::WriteJson(children);
    const ScreenRect sliderRect = session.Location(slider);
    qvtest::XDo("mousemove " + qvtest::At(POINT{sliderRect.left + 4, sliderRect.top + sliderRect.height / 2}));
    qvtest::XDo("click 1");
    qvtest::XDo("key Right");
    qvtest::XDo("key Right");

    std::string text;
    const bool stepped =
        qvtest::WaitUntil([&] { return (text = ChildText(session, page, kPositionTextId)) == "3/10"; });
    EXPECT_TRUE(stepped) << "the position text reads " << text;
    std::vector<COLORREF> third;
    const bool changed = qvtest::WaitUntil([&] {
        third = PixelsIn(qvtest::TakeScreenshot(), viewRect);
        return third != first;
    });
    qvtest::KeepLastScreenshot(screens / "frame-3.png");
    EXPECT_TRUE(changed) << "the view at " << viewRect.left << "," << viewRect.top << " shows the first frame still";

    session.Viewer().Command(session.Frame(), "DO_ACTION", "{\"id\":\"ID_APP_EXIT\",\"post\":true}");
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0) << session.Viewer().Log();
}

}

int main(int argc, char** argv)
{
    return qvtest::RunViewerTests(argc, argv);
}
