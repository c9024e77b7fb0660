// The frames' questions about a measurement, asked through the frames' slot after the
// measurements registered, of measurements on real image views of pydicom's CT_small and
// MR_small.
#include "app/state/StateMembers.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/MeasurementObjects.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/RegisterMeasurementServices.h"
#include "measurements/manager/MeasurementContainer.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/MeasurementObjectAnswers.h"
#include "objectmodel/Image.h"
#include "objectmodel/Series.h"
#include "studies/Study_C.h"
#include "tests/measurements/TestMeasurementKind.h"
#include "tests/views/base/BaseViewStandIn.h"
#include "tests/views/bridge/BridgeScene.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/PackedPosition.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <string>
#include <vector>

namespace {

using bridgetest::ImagePtr;

// A value of a pydicom file as DCMTK reads it.
std::string FileValue(const std::string& name, const DcmTagKey& tag)
{
    DcmFileFormat file;
    OFString value;
    const std::string path = std::string(QV_PYDICOM_TEST_FILES) + "/" + name;
    // A file that fails to load is recorded and the function still returns, so the comparison
    // built on the value fails too rather than the test stopping here.
    EXPECT_TRUE(file.loadFile(path.c_str()).good()) << path;
    file.getDataset()->findAndGetOFString(tag, value);
    return value.c_str();
}

// The test kind with group 0 on the first image and a second group on another image; it asks
// the base for its visible points, as every kind that keeps the base's visibility does.
class TwoImageMeasurement : public measurementtest::TestMeasurementKind {
public:
    // Group 0 is given its line and the first image, so the object can be asked about straight
    // after construction. With a null second image it stays a measurement of one group.
    TwoImageMeasurement(const ImagePtr& first, const ImagePtr& second, std::int32_t type = frames::DISTANCE)
        : TestMeasurementKind(type)
    {
        SetLine(zolib::Point2{0.25, 0.25}, zolib::Point2{0.75, 0.75});
        AttachToImage(first, 0);
        if (second) {
            auto group = std::make_unique<CMeasurementPointGroup>(1);
            // The group is bound to its image here because the next line moves it into the
            // measurement and leaves this pointer null.
            group->AttachToImage(zolib::Point3{0.5, 0.5, 0}, second, 0, *this);
            AddGroup(std::move(group));
        }
    }

    std::int32_t GetVisiblePoints(CBaseView* view, std::int32_t flags) override
    {
        // The base's visibility, past the test kind's fixed mask.
        return CMeasurement::GetVisiblePoints(view, flags); // NOLINT(bugprone-parent-virtual-call)
    }
};

// Each test starts with the measurement services registered, both images imported and one pane
// whose cell 0 is selected. The answers are reached through the services' slot, as the frames
// reach them.
class MeasurementObjectAnswersTest : public bridgetest::BridgeScene {
protected:
    void SetUp() override
    {
        measurements::RegisterMeasurementServices();
        ct = ImportFile("CT_small.dcm");
        mr = ImportFile("MR_small.dcm");
        // A failed assertion here skips the test body but not TearDown, which therefore touches
        // the pane only when a test has made another view.
        ASSERT_TRUE(ct && mr);
        pane = MakePane();
        ASSERT_NE(pane, nullptr);
        // ShowInView answers false for a pane with no selected view, so the tests that expect it
        // to succeed depend on this selection.
        ASSERT_TRUE(pane->SelectView(0));
    }
    void TearDown() override
    {
        // A view the test made goes while its pane lives: its cell takes an image view again.
        if (otherView != nullptr && otherView->m_hWnd != nullptr)
            pane->ReplaceView(0, services->CreateImageViewInPane(*pane, nullptr), true, true);
        // Destroyed after the cell has taken another view, so the pane is not left with a pointer
        // to a deleted one. Where ShowInView already replaced the view, its window handle is null
        // and the step above is skipped.
        otherView.reset();
        // The slots and the state maker outlive the fixture, so what SetUp registered is taken out
        // again and the next test starts without it.
        SetMeasurementObjectServices(nullptr);
        SetMeasurementManagerServices(nullptr);
        state::MemberMaker<state::Measurements>::Register(nullptr);
    }

    // Reads the slot anew at each call, so a test sees whatever is installed at that moment.
    static MeasurementObjectServices& Answers() { return GetMeasurementObjectServices(); }

    // The pane's one view, showing the image.
    CImageView* ShowInCell(const ImagePtr& image)
    {
        // The cell must hold an image view. With any other class the cast gives null, the
        // expectation fails and nothing is shown.
        auto* side = dynamic_cast<ISegmentImageView*>(pane->GetView(0));
        EXPECT_NE(side, nullptr);
        if (side != nullptr)
            side->ShowObject(image, PackedPosition{0, 0}, 0);
        // Looked up from the cell after showing, and null when the cell holds no image view, which
        // is why callers check it before use.
        return ImageViewOfCell(*pane, 0);
    }

    utility::intrusive_ptr<TwoImageMeasurement> MakeMeasurement(std::int32_t type = frames::DISTANCE)
    {
        return utility::intrusive_ptr<TwoImageMeasurement>(new TwoImageMeasurement(ct, mr, type));
    }

    // A view that is no image view, put into the pane's cell in place of its image view.
    viewstest::BaseViewStandIn* PutOtherViewInCell()
    {
        // The fixture keeps ownership and the pane gets a plain pointer. The object thus survives
        // the closing of its window, and a test can still read its window handle afterwards.
        otherView = std::make_unique<viewstest::BaseViewStandIn>();
        // The pane places the view in its cell when it takes it.
        if (!otherView->CreateEx(0, nullptr, L"other", WS_CHILD | WS_VISIBLE, 0, 0, kCellSize, kCellSize, pane->m_hWnd,
                                 nullptr) ||
            !pane->ReplaceView(0, otherView.get(), true, true) || !pane->SelectView(0))
            return nullptr;
        return otherView.get();
    }

    // Group 0 of a measurement from MakeMeasurement lies on this image and group 1 on the next
    // one, so an answer shows which group it was taken from.
    ImagePtr ct;
    ImagePtr mr;
    CMultipleViewPane* pane = nullptr;
    // Null unless PutOtherViewInCell ran; TearDown goes by this to decide whether the cell needs
    // an image view back.
    std::unique_ptr<viewstest::BaseViewStandIn> otherView;
};

// The views' factory, except that it makes no image view.
class NoImageViews : public views::ViewWorkspaceServices {
public:
    // A null view stands for a failed creation, which ShowInView has to survive without having
    // emptied the cell.
    ISegmentView* CreateImageViewInPane(ISegmentPane&, const ImageData::ViewSettings*) override { return nullptr; }
};

TEST_F(MeasurementObjectAnswersTest, RegisteringInstallsTheMeasurementsOwnAnswers)
{
    EXPECT_NE(dynamic_cast<MeasurementObjectAnswers*>(&Answers()), nullptr);
}

TEST_F(MeasurementObjectAnswersTest, ATwoGroupImageMeasurementAnswersWhatItRefersTo)
{
    const auto measurement = MakeMeasurement();
    EXPECT_EQ(Answers().GetKind(*measurement), MeasurementObjectAnswers::kImageKind);
    EXPECT_TRUE(Answers().HasAllGroupImageLists(*measurement));
    // The vectors are compared in order, so the UIDs must come in group order, CT_small's before
    // MR_small's, with no further entries.
    EXPECT_EQ(Answers().GetReferencedUIDs(*measurement),
              (std::vector<std::string>{FileValue("CT_small.dcm", DCM_SOPInstanceUID),
                                        FileValue("MR_small.dcm", DCM_SOPInstanceUID)}));
    ASSERT_EQ(Answers().GetGroupCount(*measurement), 2);
    EXPECT_EQ(Answers().GetGroupSeries(*measurement, 0).get(), ct->GetSeries().get());
    EXPECT_EQ(Answers().GetGroupSeries(*measurement, 1).get(), mr->GetSeries().get());
    // The groups are numbered 0 and 1, so index 2 is the first one past the end and gives null.
    EXPECT_EQ(Answers().GetGroupSeries(*measurement, 2), nullptr);
    // The two groups lie on images of different files; the study expected is that of group 0's
    // image.
    const utility::intrusive_ptr<Study_C> study = Answers().GetStudy(*measurement);
    ASSERT_NE(study, nullptr);
    EXPECT_EQ(study->GetStudyInstanceUID(), FileValue("CT_small.dcm", DCM_StudyInstanceUID));
}

TEST_F(MeasurementObjectAnswersTest, AnUnboundMeasurementRefersToNothing)
{
    // A measurement whose only group was never bound has no image, no series and no study.
    measurementtest::TestMeasurementKind unbound;
    EXPECT_FALSE(Answers().HasAllGroupImageLists(unbound));
    EXPECT_TRUE(Answers().GetReferencedUIDs(unbound).empty());
    EXPECT_EQ(Answers().GetStudy(unbound), nullptr);
}

TEST_F(MeasurementObjectAnswersTest, TheKindFollowsTheTypeAndWhatTheGroupsAreStoredOn)
{
    struct Case {
        std::int32_t type;
        std::int32_t storageMode;
        int kind;
    };
    // Both columns matter. DISTANCE and INTERVAL are both stored on images, yet the first is of
    // the image kind and the second of neither. An undecided mode counts as images for ANGLE,
    // UNKNOWN on planes is still of the plane kind, and MARKER on a series is neither.
    const Case cases[] = {
        {frames::DISTANCE, kStoredOnImages, MeasurementObjectAnswers::kImageKind},
        {frames::AREA, kStoredOnPlanes, MeasurementObjectAnswers::kPlaneKind},
        {frames::ANGLE, kStorageUndecided, MeasurementObjectAnswers::kImageKind},
        {frames::MARKER, kStoredOnSeries, MeasurementObjectAnswers::kNeitherKind},
        {frames::UNKNOWN, kStoredOnPlanes, MeasurementObjectAnswers::kPlaneKind},
        {frames::NONE, kStoredOnImages, MeasurementObjectAnswers::kNeitherKind},
        {frames::INTERVAL, kStoredOnImages, MeasurementObjectAnswers::kNeitherKind},
        {99, kStoredOnImages, MeasurementObjectAnswers::kNeitherKind},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", storage mode " << c.storageMode);
        measurementtest::TestMeasurementKind measurement(c.type);
        // Set by hand on a measurement that is never attached to an image, so the kind must come
        // from type and mode without any image to look at.
        measurement.SetStorageMode(c.storageMode);
        EXPECT_EQ(Answers().GetKind(measurement), c.kind);
    }
}

TEST_F(MeasurementObjectAnswersTest, OnlyTheViewShowingGroupZerosImageShowsTheMeasurement)
{
    const auto measurement = MakeMeasurement();
    CImageView* view = ShowInCell(ct);
    ASSERT_NE(view, nullptr);
    // This depends on TwoImageMeasurement asking the base for its visible points: with the test
    // kind's fixed mask the answer could not differ between the two images.
    EXPECT_TRUE(Answers().IsVisibleInView(*measurement, *view));
    EXPECT_TRUE(Answers().HasPointsOnView(*measurement, *view));
    // Group 1 lies on MR_small, but only group 0 places the measurement.
    view = ShowInCell(mr);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Answers().IsVisibleInView(*measurement, *view));
    EXPECT_FALSE(Answers().HasPointsOnView(*measurement, *view));
}

TEST_F(MeasurementObjectAnswersTest, TheLookIsWhatTheMeasurementCarries)
{
    struct Case {
        std::int32_t type;
        bool densityProfile;
        bool ctr;
    };
    // PROFILE must raise the density profile flag alone and CTR the ctr flag alone; DISTANCE
    // raises neither.
    const Case cases[] = {
        {frames::DISTANCE, false, false},
        {frames::PROFILE, true, false},
        {frames::CTR, false, true},
    };
    // Zeroed first, so the eleven characters copied into the face name below are followed by a
    // terminator and can be read back as a string.
    LOGFONTW font{};
    font.lfHeight = -17;
    const std::u16string face = u"DejaVu Sans";
    std::copy(face.begin(), face.end(), font.lfFaceName);
    // The pattern reads differently backwards and inverted, so switches returned in the wrong
    // order or sense would not compare equal.
    const std::array<bool, 6> switches{true, false, true, false, false, true};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const auto measurement = MakeMeasurement(c.type);
        measurement->GetSettings().SetColor(RGB(12, 34, 56));
        measurement->GetSettings().SetFont(font);
        measurement->GetSettings().SetSwitches(switches);
        measurement->Lock();
        CImageView* view = ShowInCell(ct);
        const MeasurementLook look = Answers().ReadLook(*measurement, view);
        EXPECT_EQ(look.colour, RGB(12, 34, 56));
        EXPECT_EQ(look.labelFont.lfHeight, -17);
        EXPECT_TRUE(std::u16string(look.labelFont.lfFaceName) == face);
        EXPECT_EQ(look.valueSwitches, switches);
        EXPECT_TRUE(look.locked);
        EXPECT_EQ(look.densityProfile, c.densityProfile);
        EXPECT_EQ(look.ctr, c.ctr);
        // Stays false even for PROFILE, whose densityProfile is true: the two flags are separate
        // answers.
        EXPECT_FALSE(look.profileForView);
    }
}

TEST_F(MeasurementObjectAnswersTest, AnOwnCalibrationIsReported)
{
    const auto measurement = MakeMeasurement();
    // Being attached to images does not count as a calibration of its own; the answer turns true
    // once one is set.
    EXPECT_FALSE(Answers().HasOwnCalibration(*measurement));
    measurement->SetOwnCalibration(0.5, 0.25, nullptr, 0);
    EXPECT_TRUE(Answers().HasOwnCalibration(*measurement));
}

TEST_F(MeasurementObjectAnswersTest, WorkRunsUnderTheStoresMutexOrAtOnceWithoutOne)
{
    const auto measurement = MakeMeasurement();
    bool ran = false;
    // No container holds the measurement yet. The work must have run by the time the call returns,
    // since the flag is read on the next line.
    Answers().RunUnderContainerLock(*measurement, [&ran] { ran = true; });
    EXPECT_TRUE(ran);

    MeasurementContainer store;
    store.Add(measurement);
    bool heldElsewhere = false;
    Answers().RunUnderContainerLock(*measurement, [&] {
        // Another thread finds the store locked while the work runs.
        heldElsewhere = !std::async(std::launch::async, [&store] {
                             // Tried from a second thread because the thread that holds the mutex
                             // cannot test it on itself. It has to be try_lock: the work waits for
                             // this result while the mutex is held, so a blocking lock would never
                             // return. A refused lock gives false, which the negation turns into
                             // heldElsewhere being true.
                             const bool taken = store.GetMutex()->try_lock();
                             // A lock that was obtained must be released on this same thread, or
                             // the mutex would stay locked after the thread ends.
                             if (taken)
                                 store.GetMutex()->unlock();
                             return taken;
                         }).get();
    });
    // Also fails when the work never ran, as the flag starts out false.
    EXPECT_TRUE(heldElsewhere);
}

TEST_F(MeasurementObjectAnswersTest, AnImageMeasurementMovesTheViewToGroupZerosImage)
{
    const auto measurement = MakeMeasurement();
    CImageView* view = ShowInCell(mr);
    ASSERT_NE(view, nullptr);
    // The view has to start on MR_small, otherwise finding CT_small in the cell later would not
    // prove that ShowInView moved it.
    ASSERT_EQ(view->GetCurrentImage(), mr);
    EXPECT_TRUE(Answers().ShowInView(*measurement, *pane, *view));
    CImageView* shown = ImageViewOfCell(*pane, 0);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetCurrentImage(), ct);
    EXPECT_TRUE(Answers().IsVisibleInView(*measurement, *shown));
}

TEST_F(MeasurementObjectAnswersTest, AViewOfAnotherClassGivesWayToAnImageView)
{
    const auto measurement = MakeMeasurement();
    viewstest::BaseViewStandIn* other = PutOtherViewInCell();
    ASSERT_NE(other, nullptr);
    // Confirms that the cell holds no image view beforehand, so the one found after the call was
    // put there by it.
    ASSERT_EQ(ImageViewOfCell(*pane, 0), nullptr);
    EXPECT_TRUE(Answers().ShowInView(*measurement, *pane, *other));
    CImageView* shown = ImageViewOfCell(*pane, 0);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetCurrentImage(), ct);
    // The replaced view's window is gone while the object itself still belongs to the fixture, so
    // reading its handle here is valid.
    EXPECT_EQ(other->m_hWnd, nullptr);
}

TEST_F(MeasurementObjectAnswersTest, AnImageViewThatCannotBeMadeLeavesTheCellAlone)
{
    const auto measurement = MakeMeasurement();
    viewstest::BaseViewStandIn* other = PutOtherViewInCell();
    ASSERT_NE(other, nullptr);
    // Swapped in after the other view is in its cell and taken out right after the call, so that
    // ShowInView alone meets the factory that makes nothing.
    workspacetest::UseViewAnswers(std::make_shared<NoImageViews>());
    EXPECT_FALSE(Answers().ShowInView(*measurement, *pane, *other));
    workspacetest::UseViewAnswers(services);
    // The pane hands out its view as an ISegmentView, so the pointer is converted to that base
    // before the two are compared.
    EXPECT_EQ(pane->GetView(0), static_cast<ISegmentView*>(other));
    EXPECT_NE(other->m_hWnd, nullptr);
}

TEST_F(MeasurementObjectAnswersTest, APlaneMeasurementWithoutSectionViewsLeavesThePaneAlone)
{
    const auto measurement = MakeMeasurement();
    // The storage mode alone turns this from the image kind into the plane kind; its groups remain
    // attached to the same images.
    measurement->SetStorageMode(kStoredOnPlanes);
    ASSERT_EQ(Answers().GetKind(*measurement), MeasurementObjectAnswers::kPlaneKind);
    CImageView* view = ShowInCell(mr);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Answers().ShowInView(*measurement, *pane, *view));
    // Both the view and its image are compared, since a view could be kept and yet be moved to
    // another image.
    EXPECT_EQ(ImageViewOfCell(*pane, 0), view);
    EXPECT_EQ(view->GetCurrentImage(), mr);
}

TEST_F(MeasurementObjectAnswersTest, APaneWithoutASelectedViewAnswersFalse)
{
    const auto measurement = MakeMeasurement();
    CImageView* view = ShowInCell(mr);
    ASSERT_NE(view, nullptr);
    // Index -1 clears the selection. The measurement and the view are otherwise as in the test
    // where ShowInView succeeds, so the missing selection is what makes it answer false.
    ASSERT_TRUE(pane->SelectView(-1));
    EXPECT_FALSE(Answers().ShowInView(*measurement, *pane, *view));
    EXPECT_EQ(ImageViewOfCell(*pane, 0), view);
    EXPECT_EQ(view->GetCurrentImage(), mr);
}

}
