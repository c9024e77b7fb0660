// The slab control of an image view in the real viewer: a study of 20 CT slices 1 mm apart opened
// from a store folder of its own, the control read among the corner-text container's drawers
// through the automation channel, and its plus button clicked with xdotool where that reading
// places it. With slices 1 mm apart the slab steps by 1 mm: from off the first '+' gives 2.0 mm
// in the segment's default mode.
#include "platform/access/AutomationJson.h"
#include "platform/base/Utf8.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/ViewerEndToEnd.h"
#include "tests/e2e/ViewerSession.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

namespace e2e_slab_control {

using qvtest::ScreenRect;
using qvtest::Session;
using qvtest::StudyStore;

constexpr int kSlices = 20;

// Fixed UIDs below the root the other made series use, on a branch of their own.
const std::string kStudyUID = "1.2.826.0.1.3680043.10.1172.3";

// Slice `slice` of the series from CT_small's data set: its position moved `slice` millimetres
// along the normal of its orientation, 1 mm thick, with its own instance number and location.
bool WriteSlice(const DcmFileFormat& source, const StudyStore& store, int slice, const std::filesystem::path& file)
{
    DcmFileFormat copy(source);
    DcmDataset& data = *copy.getDataset();
    double position[3] = {};
    double orientation[6] = {};
    bool good = true;
    for (unsigned long i = 0; i < 3; ++i)
        good = good && data.findAndGetFloat64(DCM_ImagePositionPatient, position[i], i).good();
    for (unsigned long i = 0; i < 6; ++i)
        good = good && data.findAndGetFloat64(DCM_ImageOrientationPatient, orientation[i], i).good();
    const double normal[3] = {orientation[1] * orientation[5] - orientation[2] * orientation[4],
                              orientation[2] * orientation[3] - orientation[0] * orientation[5],
                              orientation[0] * orientation[4] - orientation[1] * orientation[3]};
    char text[128];
    std::snprintf(text, sizeof text, "%.6f\\%.6f\\%.6f", position[0] + slice * normal[0],
                  position[1] + slice * normal[1], position[2] + slice * normal[2]);
    const std::string moved = text;
    // The location along the normal, as the position gives it.
    std::snprintf(text, sizeof text, "%.6f",
                  (position[0] + slice * normal[0]) * normal[0] + (position[1] + slice * normal[1]) * normal[1] +
                      (position[2] + slice * normal[2]) * normal[2]);
    const std::string location = text;
    const std::string sop = store.SliceUID(slice);
    good = good && data.putAndInsertString(DCM_ImagePositionPatient, moved.c_str()).good() &&
           data.putAndInsertString(DCM_SliceLocation, location.c_str()).good() &&
           data.putAndInsertString(DCM_SliceThickness, "1").good() &&
           data.putAndInsertString(DCM_SpacingBetweenSlices, "1").good() &&
           data.putAndInsertString(DCM_StudyInstanceUID, store.seriesStudyUID.c_str()).good() &&
           data.putAndInsertString(DCM_StudyID, "20").good() &&
           data.putAndInsertString(DCM_StudyDescription, "Slab slices").good() &&
           data.putAndInsertString(DCM_SeriesInstanceUID, store.seriesUID.c_str()).good() &&
           data.putAndInsertString(DCM_SeriesNumber, "3").good() &&
           data.putAndInsertString(DCM_SeriesDescription, "20 slices").good() &&
           data.putAndInsertString(DCM_InstanceNumber, std::to_string(slice + 1).c_str()).good() &&
           data.putAndInsertString(DCM_SOPInstanceUID, sop.c_str()).good() &&
           copy.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, sop.c_str()).good();
    const OFCondition saved = good ? copy.saveFile(file.c_str(), EXS_LittleEndianExplicit) : EC_IllegalCall;
    EXPECT_TRUE(saved.good()) << file << ": " << saved.text();
    return saved.good();
}

// The store in `folder` (emptied first): the slices DATA/CT20/IM00 to IM19 and the DICOMDIR over
// DATA. A failure fails the test.
StudyStore MakeSlabStore(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    StudyStore store;
    store.folder = folder;
    store.seriesStudyUID = kStudyUID;
    store.seriesUID = kStudyUID + ".2";
    fs::remove_all(folder);
    fs::create_directories(folder / "DATA" / "CT20");
    DcmFileFormat source;
    const OFCondition loaded = source.loadFile((qvtest::kPydicomFiles + "CT_small.dcm").c_str());
    EXPECT_TRUE(loaded.good()) << loaded.text();
    if (loaded.bad())
        return store;
    for (int slice = 0; slice < kSlices; ++slice) {
        char name[16];
        std::snprintf(name, sizeof name, "IM%02d", slice);
        if (!WriteSlice(source, store, slice, folder / "DATA" / "CT20" / name))
            return store;
    }
    int status = 0;
    const std::string output =
        qvtest::Run("cd '" + folder.string() + "' && dcmmkdir +r -Pgp +I +D DICOMDIR DATA", status);
    EXPECT_EQ(status, 0) << output;
    EXPECT_TRUE(fs::exists(folder / "DICOMDIR")) << output;
    return store;
}

// The slab control among the container's drawers; null when it lists none.
Json::Value SlabControl(const Json::Value& drawers)
{
    for (const Json::Value& drawer : drawers) {
        if (drawer["type"].asString() == "SlabsDrawer")
            return drawer;
    }
    return {};
}

// Whether the control shows its plus button, enabled and laid out.
bool PlusReady(const Json::Value& control)
{
    return control["plusButton"]["enabled"].asBool() && Session::RectOfDrawer(control["plusButton"]["rect"]).HasRoom();
}

std::string Text(UINT id)
{
    return platform::WideToUtf8(LoadStringText(id));
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}

using qvtest::ViewerEndToEnd;

// The slab of a 20-slice series 1 mm apart starts off, with the plus button enabled; a click on
// the plus button, a press and a release where the control's description places it, turns on
// a slab of 2.0 mm with a mode line.
TEST_F(ViewerEndToEnd, TheSlabControlOfACtSeries)
{
    using namespace e2e_slab_control;
    const StudyStore store = MakeSlabStore(qvtest::WorkFolder() / "slab-store");
    ASSERT_TRUE(std::filesystem::exists(store.folder / "DICOMDIR"));
    const std::string label = Text(IDS_SLAB_THICKNESS);
    const std::string off = label + " " + Text(IDS_SLAB_OFF);
    ASSERT_FALSE(Text(IDS_SLAB_OFF).empty()) << "no off text in the English pack";

    Session session(store, qvtest::WorkFolder() / "slab-control");
    ASSERT_TRUE(session.Start({"/localstudies", store.folder.string(), "/openstudy", store.seriesStudyUID}));
    const std::uint64_t view = session.SelectedView();
    ASSERT_NE(view, 0u) << "no selected image view";
    EXPECT_EQ(session.SliceOfView(view), 0) << "the study opens on its first slice";

    // The buttons are laid out once the view has painted the control. The reading is looked at
    // through a const reference, which adds no null members to what a failure prints.
    Json::Value found;
    const Json::Value& control = found;
    qvtest::WaitUntil([&] {
        found = SlabControl(session.CornerTextDrawers(view));
        return control["thickness"].asString() == off && PlusReady(control);
    });
    qvtest::KeepScreenNow("slab-control-off");
    ASSERT_TRUE(control.isObject()) << "the container lists no slab control";
    EXPECT_EQ(control["thickness"].asString(), off);
    EXPECT_EQ(control["mode"].asString(), "") << "a mode line with the slab off";
    ASSERT_TRUE(PlusReady(control)) << platform::WriteJson(control);

    // The pointer comes onto the button from beside it, so that the view sees it arrive; then a
    // press and a release without a move between them.
    const ScreenRect at = session.Location(view);
    const POINT centre = Session::RectOfDrawer(control["plusButton"]["rect"]).Centre();
    const POINT plus{at.left + centre.x, at.top + centre.y};
    qvtest::XDo("mousemove " + qvtest::At(POINT{plus.x - 4, plus.y + 4}));
    qvtest::XDo("mousemove " + qvtest::At(plus));
    qvtest::XDo("mousedown 1");
    qvtest::XDo("mouseup 1");

    const bool stepped = qvtest::WaitUntil([&] {
        found = SlabControl(session.CornerTextDrawers(view));
        return EndsWith(control["thickness"].asString(), " 2.0 mm") && !control["mode"].asString().empty();
    });
    qvtest::KeepScreenNow("slab-control-2mm");
    EXPECT_TRUE(stepped) << "the click at (" << plus.x << ", " << plus.y
                         << ") on the screen left the control at: " << platform::WriteJson(control);
    EXPECT_EQ(control["thickness"].asString(), label + " 2.0 mm");
    // The segment's default mode is one of the three the pack names.
    const std::string mode = control["mode"].asString();
    EXPECT_TRUE(mode == Text(IDS_MIP) || mode == Text(IDS_MINIP) || mode == Text(IDS_AVGIP))
        << "the mode line with a slab of 2.0 mm: \"" << mode << "\"";

    session.Viewer().Signal(SIGTERM);
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0) << "the viewer did not end with 0 on SIGTERM";
}
