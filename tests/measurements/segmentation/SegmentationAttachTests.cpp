// Attaching the segmentation tool to a structure on the views of real series (CT_small and
// MR_small), what an attachment keeps, the views it counts as showing it, and its end by the
// structure's removal.
#include "tests/app/ReceiverMapTable.h"
#include "tests/measurements/segmentation/SegmentationScene.h"

#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>

#include <gtest/gtest.h>

#include <string>

namespace segmentationattachtests {

using segmentationtest::ImagePtr;
using segmentationtest::SegmentationScene;
using segmentationtest::SegmentationView;
using segmentationtest::SeriesStructure;
using segmentationtest::StructurePtr;

class SegmentationAttach : public SegmentationScene {};

TEST_F(SegmentationAttach, AttachingTakesTheStructureItsSeriesAndTheFullImageRange)
{
    SegmentationView* view = ShowInView(ctSmall);
    ASSERT_NE(view, nullptr);
    tool->SetConstraintBox(zolib::Rectangle(0.2, 0.2, 0.6, 0.6));
    ASSERT_TRUE(AttachTo(view));

    EXPECT_TRUE(tool->IsAttached());
    EXPECT_EQ(tool->m_structure, structure);
    EXPECT_EQ(tool->m_series, ctSmall->GetSeries());
    EXPECT_EQ(tool->m_firstImage, ctSmall);
    EXPECT_EQ(tool->m_lastImage, ctSmall);
    EXPECT_TRUE(tool->m_planeValid);
    EXPECT_FALSE(tool->m_inSectionView);
    // The box of an earlier attachment does not carry over.
    zolib::Rectangle box;
    EXPECT_FALSE(tool->GetConstraintBox(box));
    // CT_small is an axial slice: its plane's normal is the patient z axis.
    EXPECT_NEAR(std::abs(tool->m_plane.C()), 1.0, 1e-6);
    EXPECT_EQ(tool->GetView(), view);
}

TEST_F(SegmentationAttach, AnAttachmentThatCannotBeMadeEndsThePreviousOne)
{
    SegmentationView* ctView = ShowInView(ctSmall, RECT{0, 0, 256, 256});
    SegmentationView* mrView = ShowInView(mrSmall, RECT{256, 0, 512, 256});
    ASSERT_NE(ctView, nullptr);
    ASSERT_NE(mrView, nullptr);
    const StructurePtr onCt(new SeriesStructure(ctSmall->GetSeries()));
    const StructurePtr withoutSeries(new SeriesStructure(nullptr));

    struct Case {
        const char* name;
        StructurePtr structure;
        CBaseView* view;
    };
    const Case cases[] = {
        {"no structure", nullptr, ctView},
        {"a structure without series", withoutSeries, ctView},
        {"no view", onCt, nullptr},
        {"a view of another series", onCt, mrView},
    };
    for (const Case& failing : cases) {
        SCOPED_TRACE(failing.name);
        ASSERT_TRUE(AttachTo(ctView));
        ASSERT_TRUE(tool->ActivateExclusively());
        EXPECT_FALSE(tool->Attach(failing.structure, failing.view));
        EXPECT_FALSE(tool->IsAttached());
        EXPECT_FALSE(tool->m_structure);
        EXPECT_FALSE(tool->IsActive());
        EXPECT_FALSE(tool->IsShownIn(ctView, false));
    }
}

TEST_F(SegmentationAttach, OnlyViewsOfTheSeriesShowTheToolAndOnlyParallelOnesWithTheOrientationTest)
{
    // A copy of CT_small in its own series, turned to a sagittal plane.
    const std::vector<ImagePtr> sagittal = ImportCopies("CT_small.dcm", 1, [](DcmDataset& data) {
        data.putAndInsertString(DCM_ImageOrientationPatient, "0\\1\\0\\0\\0\\-1");
    });
    ASSERT_EQ(sagittal.size(), 1u);
    SegmentationView* ctView = ShowInView(ctSmall, RECT{0, 0, 256, 256});
    SegmentationView* mrView = ShowInView(mrSmall, RECT{256, 0, 512, 256});
    SegmentationView* sagittalView = ShowInView(sagittal.front(), RECT{0, 256, 256, 512});
    ASSERT_NE(ctView, nullptr);
    ASSERT_NE(mrView, nullptr);
    ASSERT_NE(sagittalView, nullptr);
    ASSERT_EQ(sagittal.front()->GetSeries(), ctSmall->GetSeries()) << "the copy keeps CT_small's series instance UID";
    ASSERT_TRUE(AttachTo(ctView));

    struct Case {
        const char* name;
        SegmentationView* view;
        bool shown;
        bool shownParallel;
    };
    const Case cases[] = {
        {"the attached view", ctView, true, true},
        {"a view of another series", mrView, false, false},
        {"the series on a plane across the tool's", sagittalView, true, false},
        {"no view", nullptr, false, false},
    };
    for (const Case& shown : cases) {
        SCOPED_TRACE(shown.name);
        EXPECT_EQ(tool->IsShownIn(shown.view, false), shown.shown);
        EXPECT_EQ(tool->IsShownIn(shown.view, true), shown.shownParallel);
    }
}

TEST_F(SegmentationAttach, TheRemovalOfItsOwnStructureDetachesTheToolAndOfAnotherChangesNothing)
{
    qvtest::ExpectOwnNotificationCodes("CRoiSegmentationTool", tool->GetNotificationMap());
    SegmentationView* view = ShowInView(ctSmall);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(AttachTo(view));
    segmentationtest::RemovalReceiver receiver;

    const StructurePtr other(new SeriesStructure(ctSmall->GetSeries()));
    segmentationtest::SendStructureRemoved(other.get());
    ASSERT_EQ(receiver.removed.size(), 1u);
    EXPECT_TRUE(tool->IsAttached());
    EXPECT_EQ(tool->m_structure, structure);

    segmentationtest::SendStructureRemoved(structure.get());
    ASSERT_EQ(receiver.removed.size(), 2u);
    EXPECT_FALSE(tool->IsAttached());
    EXPECT_FALSE(tool->m_structure);
    EXPECT_FALSE(tool->m_series);
    EXPECT_FALSE(tool->IsShownIn(view, false));
}

}
