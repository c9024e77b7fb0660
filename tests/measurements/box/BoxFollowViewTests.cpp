// A box moved while the user scrolls follows the view: onto the next image of its series at frame
// 0, onto the frame scrolled to, and onto the plane a view steps to (whether moved or not), and
// stays where it is when the step does not concern it.
#include "tests/measurements/box/BoxScene.h"

#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace boxfollowviewtests {

using boxtest::BoxScene;

// Drives a finished box's view-change handlers directly and checks what its group then refers to.
// The fixture imports the images first; each test then shows one, draws a box with MakeBox, sets
// lineView->actionCode to the mode under test and hands the handler a new image, frame or plane.
// The tests do not step the view themselves, so the expectations rest on the handler's answer
// code, where it has one, and on the image, frame or plane the group holds afterwards. The mode
// has to be set before the handler is called, because the same step is taken or ignored depending
// on it.
class BoxFollowsView : public BoxScene {
protected:
    void ImportBeforeMainFrame() override
    {
        slices = ImportCopies("CT_small.dcm", 2);
        ASSERT_EQ(slices.size(), 2u);
        otherSeries = ImportCopies("CT_small.dcm", 1, [](DcmDataset& data) {
            data.putAndInsertString(DCM_SeriesInstanceUID, "1.2.826.0.1.3680043.8.498.7.180.2");
        });
        ASSERT_EQ(otherSeries.size(), 1u);
        fourFrames = ImportFourFrames();
        // ImportFourFramesBeside dereferences its argument, so a null phantom must end the import
        // here.
        ASSERT_TRUE(fourFrames);
        nextFourFrames = ImportFourFramesBeside(fourFrames);
        ASSERT_TRUE(nextFourFrames);
    }

    // A second four-frame phantom filed one millimetre further into the series of `first`; its image, or null.
    labeltest::ImagePtr ImportFourFramesBeside(const labeltest::ImagePtr& first)
    {
        const std::string path = framestest::WritePhantom(raw, "four-frames-next.dcm", framestest::PhantomSpec{});
        DcmFileFormat file;
        // An empty path means no file was written; it is tested first so that loadFile runs only
        // on a real path.
        if (path.empty() || file.loadFile(path.c_str()).bad())
            return nullptr;
        DcmDataset& data = *file.getDataset();
        // Kept as a copy because it is needed twice: written into the data set here and passed to
        // Load once the file is stored.
        const std::string study = first->GetDicomObject()->GetStudyInstanceUID();
        data.putAndInsertString(DCM_StudyInstanceUID, study.c_str());
        data.putAndInsertString(DCM_SeriesInstanceUID, first->GetDicomObject()->GetSeriesInstanceUID().c_str());
        // The backslash separates the values of a DICOM attribute, so this is x = 0, y = 0, z = 1.
        data.putAndInsertString(DCM_ImagePositionPatient, "0\\0\\1");
        data.putAndInsertString(DCM_InstanceNumber, "2");
        // The changes so far exist only in memory; they must be back in the file before Store is
        // given its path.
        if (file.saveFile(path.c_str(), EXS_LittleEndianExplicit).bad())
            return nullptr;
        const auto object = Store(path);
        if (!object)
            return nullptr;
        const std::string uid = object->GetSOPInstanceUID();
        // The image is picked by its UID rather than by position, so the result does not depend on
        // how many images Load returns or in which order.
        for (const labeltest::ImagePtr& image : Load(study, {uid}))
            if (image->GetDicomObject()->GetSOPInstanceUID() == uid)
                return image;
        return nullptr;
    }

    std::vector<labeltest::ImagePtr> slices;
    std::vector<labeltest::ImagePtr> otherSeries;
    labeltest::ImagePtr fourFrames;
    labeltest::ImagePtr nextFourFrames;
};

TEST_F(BoxFollowsView, AGrabbedBoxTakesTheImageScrolledToOnlyWhileScrolling)
{
    struct Case {
        const char* name;
        int action;
        std::int32_t flags;
        bool otherSeriesImage;
        std::int32_t code;
        bool taken;
    };
    const Case cases[] = {
        {"a grabbed box while scrolling", 21, measurements::kHitHandle, false, 0, true},
        {"a grabbed box while browsing", 20, measurements::kHitHandle, false, 0, false},
        {"a box not grabbed", 21, measurements::kHitNothing, false, 0, false},
        {"a label being moved", 21, measurements::kHitLabel, false, 0, false},
        // Not shown on another series' image: the step is not this box's.
        {"an image of another series", 21, measurements::kHitHandle, true, 520, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The box is drawn in mode 0, so the case's action code bears only on the step that
        // follows.
        lineView->actionCode = 0;
        view->Show(slices[0], 0);
        const auto box = MakeBox({200, 220}, {300, 300});
        ASSERT_EQ(box->GetGroupImage(0), slices[0]);
        const std::vector<zolib::Point3> points = box->GetGroup(0)->GetPoints();
        lineView->actionCode = c.action;
        const labeltest::ImagePtr next = c.otherSeriesImage ? otherSeries[0] : slices[1];
        // No case expects -1, so a handler that left the code unwritten would fail the check.
        std::int32_t code = -1;
        box->OnImageChanged(view, next, c.flags, code);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(box->GetGroupImage(0), c.taken ? next : slices[0]);
        EXPECT_EQ(box->GetGroupFrame(0), 0);
        // Taking another image changes only the reference: the corners keep their exact
        // coordinates.
        EXPECT_EQ(box->GetGroup(0)->GetPoints(), points);
    }
}

TEST_F(BoxFollowsView, ABoxScrolledFromALaterFrameOntoTheNextImageLandsOnItsFirstFrame)
{
    view->Show(fourFrames, 1);
    const auto box = MakeBox({200, 220}, {300, 300});
    // Starting on frame 1 makes the later frame 0 a real change and not a value left over from
    // creation.
    ASSERT_EQ(box->GetGroupFrame(0), 1);
    // Without a common series the step would be refused, as for the image of another series above.
    ASSERT_EQ(nextFourFrames->GetSeries(), fourFrames->GetSeries());
    const std::vector<zolib::Point3> points = box->GetGroup(0)->GetPoints();
    lineView->actionCode = 21;
    std::int32_t code = -1;
    box->OnImageChanged(view, nextFourFrames, measurements::kHitHandle, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(box->GetGroupImage(0), nextFourFrames);
    EXPECT_EQ(box->GetGroupFrame(0), 0);
    EXPECT_EQ(box->GetGroup(0)->GetPoints(), points);
}

TEST_F(BoxFollowsView, AGrabbedBoxTakesTheFrameScrolledToOnlyWhileScrolling)
{
    view->Show(fourFrames, 1);
    const auto box = MakeBox({200, 220}, {300, 300});
    ASSERT_EQ(box->GetGroupFrame(0), 1);
    // Three calls on one box, each adding to the last: a handle without mode 21, mode 21 without a
    // handle, then both. Only the third moves the box, and from frame 1 straight to 3: it takes
    // the frame it is given and does not count steps.
    box->OnFrameChanged(view, 3, measurements::kHitHandle);
    EXPECT_EQ(box->GetGroupFrame(0), 1);
    lineView->actionCode = 21;
    box->OnFrameChanged(view, 3, measurements::kHitNothing);
    EXPECT_EQ(box->GetGroupFrame(0), 1);
    box->OnFrameChanged(view, 3, measurements::kHitHandle);
    EXPECT_EQ(box->GetGroupFrame(0), 3);
    EXPECT_EQ(box->GetGroupImage(0), fourFrames);
    EXPECT_EQ(box->GetPointCount(), 2);
}

TEST_F(BoxFollowsView, TheBoxTakesThePlaneSteppedToWhetherGrabbedOrNotUnlessTheStepIsNotItsOwn)
{
    // What a new box's group holds before any step. It differs from the stepped plane in both
    // normal and distance, so either check below tells the two apart.
    const zolib::Plane unset(1.0, 0.0, 0.0, 0.00001);
    const zolib::Plane stepped(0, 0, 1, -42);
    struct Case {
        const char* name;
        int action;
        std::int32_t flags;
        std::int32_t code;
        bool taken;
    };
    // Unlike an image or frame step, a plane step does not need a grabbed handle: the second row
    // has none and is taken, the third has one and is refused for its mode. Code 8 comes with a
    // plane that was taken, so a non-zero code does not mean the box stayed.
    const Case cases[] = {
        // The image view shows no section: the base answers 8 to a step with a box in hand.
        {"a grabbed box while scrolling", 21, measurements::kHitHandle, 8, true},
        {"a box not grabbed while browsing", 20, measurements::kHitNothing, 0, true},
        {"outside the stepping modes", 0, measurements::kHitHandle, 512, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lineView->actionCode = 0;
        view->Show(slices[0], 0);
        const auto box = MakeBox({200, 220}, {300, 300});
        ASSERT_EQ(box->GetGroupPlane(0).D(), unset.D());
        lineView->actionCode = c.action;
        std::int32_t code = -1;
        box->OnPlaneChanged(view, stepped, c.flags, code);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(box->GetGroupPlane(0).GetNormal(), (c.taken ? stepped : unset).GetNormal());
        EXPECT_EQ(box->GetGroupPlane(0).D(), (c.taken ? stepped : unset).D());
    }
}

}
