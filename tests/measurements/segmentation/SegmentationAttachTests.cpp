// Attaching the segmentation tool to a structure on the views of real series (CT_small and
// MR_small), what an attachment keeps, the views it counts as showing it, and its end by the
// structure's removal.
#include "tests/app/ReceiverMapTable.h"
#include "tests/measurements/segmentation/SegmentationScene.h"

#include "app/core/CViewContext.h"
#include "measurements/MeasurementNeighbours.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/measurements/label/MappedViews.h"
#include "tests/views/StandInHandle.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace segmentationattachtests {

using segmentationtest::ImagePtr;
using segmentationtest::SegmentationScene;
using segmentationtest::SegmentationView;
using segmentationtest::SeriesStructure;
using segmentationtest::StructurePtr;

// The fixture adds nothing to the scene; it only gives these tests a suite name of their own.
class SegmentationAttach : public SegmentationScene {};

// The image range is taken from the series, so with ctSmall alone in it the first and the last
// image are the same one.
TEST_F(SegmentationAttach, AttachingTakesTheStructureItsSeriesAndTheFullImageRange)
{
    SegmentationView* view = ShowInView(ctSmall);
    ASSERT_NE(view, nullptr);
    // Set before attaching, so that GetConstraintBox answering false further down shows that
    // Attach dropped a box, not that there never was one.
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

// Each failing call starts from a tool that is attached and active, so the false answers after it
// are the work of that failed Attach and not a state left by the case before.
TEST_F(SegmentationAttach, AnAttachmentThatCannotBeMadeEndsThePreviousOne)
{
    SegmentationView* ctView = ShowInView(ctSmall, RECT{0, 0, 256, 256});
    SegmentationView* mrView = ShowInView(mrSmall, RECT{256, 0, 512, 256});
    ASSERT_NE(ctView, nullptr);
    ASSERT_NE(mrView, nullptr);
    // This structure belongs to the series ctView shows. In the cases that use it, only the view
    // can be the reason for the refusal.
    const StructurePtr onCt(new SeriesStructure(ctSmall->GetSeries()));
    const StructurePtr withoutSeries(new SeriesStructure(nullptr));
    // A view of CT_small made while another frame of the main kind is the thread's main window:
    // its tools are that frame's, and its end would reach only them.
    workspacetest::KindFrame otherFrame(frames::kMainFrameKind);
    // Without this check the later comparison of the two views' handlers could pass with both of
    // them null.
    ASSERT_NE(otherFrame.GetToolsHandler(), nullptr);
    // Declared outside the block because the view is needed after the thread's main window is put
    // back. Being declared after otherFrame, it is also destroyed before the frame whose tools it
    // holds.
    auto otherFramesView = std::make_unique<SegmentationView>();
    {
        // The other frame is the main window only within this block, that is, while the view is
        // created. The view keeps that frame's tools handler afterwards, as the check below
        // confirms.
        const workspacetest::ThreadFrame otherAsMain(&otherFrame);
        ASSERT_TRUE(otherFramesView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 256, 256, 512}, pane,
                                            CImageView::kImageViewControlId));
    }
    otherFramesView->SetBackgroundMode(3);
    otherFramesView->ShowObject(At(ctSmall), 0, false, false);
    ASSERT_EQ(otherFramesView->GetToolsHandler(), otherFrame.GetToolsHandler());
    // The view shows the very image ctView shows, so the series matches and the last case can be
    // refused for its frame alone.
    ASSERT_EQ(otherFramesView->GetCurrentImage(), ctSmall);

    struct Case {
        const char* name;
        StructurePtr structure;
        CBaseView* view;
    };
    // Every row spoils one thing: the structure, its series, the view, the view's series or the
    // view's frame.
    const Case cases[] = {
        {"no structure", nullptr, ctView},
        {"a structure without series", withoutSeries, ctView},
        {"no view", onCt, nullptr},
        {"a view of another series", onCt, mrView},
        {"a view of another frame", onCt, otherFramesView.get()},
    };
    for (const Case& failing : cases) {
        SCOPED_TRACE(failing.name);
        ASSERT_TRUE(AttachTo(ctView));
        // Activated so that IsActive has something to lose; on an idle tool the check below would
        // hold whatever Attach did.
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
        // Rows run along (0, 1, 0) and columns along (0, 0, -1). Their cross product is (-1, 0,
        // 0), so the normal lies on the patient x axis, at right angles to the z normal of
        // CT_small.
        data.putAndInsertString(DCM_ImageOrientationPatient, "0\\1\\0\\0\\0\\-1");
    });
    ASSERT_EQ(sagittal.size(), 1u);
    SegmentationView* ctView = ShowInView(ctSmall, RECT{0, 0, 256, 256});
    SegmentationView* mrView = ShowInView(mrSmall, RECT{256, 0, 512, 256});
    SegmentationView* sagittalView = ShowInView(sagittal.front(), RECT{0, 256, 256, 512});
    ASSERT_NE(ctView, nullptr);
    ASSERT_NE(mrView, nullptr);
    ASSERT_NE(sagittalView, nullptr);
    // The sagittal row below means something only within one series; in a series of its own the
    // copy would be refused before its orientation mattered.
    ASSERT_EQ(sagittal.front()->GetSeries(), ctSmall->GetSeries()) << "the copy keeps CT_small's series instance UID";
    ASSERT_TRUE(AttachTo(ctView));

    struct Case {
        const char* name;
        SegmentationView* view;
        bool shown;
        bool shownParallel;
    };
    // Only the sagittal row answers differently with and without the orientation test; the others
    // show that the test neither hides the tool's own view nor lets a foreign one in.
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

    // It shares the series of the attached structure, so the tool has to compare the structure
    // itself; going by the series would detach it here.
    const StructurePtr other(new SeriesStructure(ctSmall->GetSeries()));
    segmentationtest::SendStructureRemoved(other.get());
    // Proves that the notification went out; otherwise a tool that stays attached would show
    // nothing.
    ASSERT_EQ(receiver.removed.size(), 1u);
    EXPECT_TRUE(tool->IsAttached());
    EXPECT_EQ(tool->m_structure, structure);

    segmentationtest::SendStructureRemoved(structure.get());
    ASSERT_EQ(receiver.removed.size(), 2u);
    EXPECT_FALSE(tool->IsAttached());
    EXPECT_FALSE(tool->m_structure);
    EXPECT_FALSE(tool->m_series);
    // The view still shows the series, but without an attachment it no longer counts as showing
    // the tool.
    EXPECT_FALSE(tool->IsShownIn(view, false));
}

// A section view of the series it is given, with an image on its graph.
class SeriesSectionView final : public labeltest::LabelSectionView, public CViewContext {
public:
    explicit SeriesSectionView(utility::intrusive_ptr<odm::Series> series) : m_series(std::move(series)) {}
    bool HasImageGraph() override { return true; }
    // With no current image, the series is to be had from GetShownObject, not by way of an image
    // as in the other views.
    ImagePtr GetCurrentImage() override { return nullptr; }
    utility::intrusive_ptr<odm::Series> GetShownObject(bool) override { return m_series; }

private:
    utility::intrusive_ptr<odm::Series> m_series;
};

// The section of the one section view: its volume's slices lie from -12 to 30 along the normal,
// answered in the order the test gives.
class OneSection final : public measurements::SectionStandIn {
public:
    // Views are told apart by address: only sectionView has a section, and any other view gets
    // null.
    ISection* GetSectionOfView(CBaseView& view) override
    {
        return &view == sectionView ? viewstest::StandInHandle<ISection>(&m_section) : nullptr;
    }
    // The limits are handed out as they are set, without sorting, so a test can answer them in
    // either order.
    bool GetDepthRange(const ISection&, double& first, double& last) override
    {
        first = depthFirst;
        last = depthLast;
        return true;
    }
    utility::intrusive_ptr<odm::ImageList_C> GetSectionImages(const ISection&) override { return images; }

    CBaseView* sectionView = nullptr;
    utility::intrusive_ptr<odm::ImageList_C> images;
    double depthFirst = 30;
    double depthLast = -12;

private:
    // Only its address is used, as the identity of the section; its value has no meaning.
    int m_section = 0;
};

TEST_F(SegmentationAttach, InASectionViewTheRangeRunsBetweenTheSectionsDepthLimitsOnItsPlane)
{
    SeriesSectionView section(ctSmall->GetSeries());
    ASSERT_TRUE(section.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 256, 256}, pane, 0x5152));
    labeltest::SectionPlanes planes;
    planes.sectionView = &section;
    planes.plane = zolib::Plane(0, 0, 2, -10); // z = 5, normalised to (0, 0, 1, -5)
    // Held in a local declared after planes, so it is destroyed before the object it refers to;
    // the same goes for sections and volume below.
    const auto viewSections = views::OverrideSectionServices(planes);
    OneSection volume;
    volume.sectionView = &section;
    volume.images = utility::intrusive_ptr<odm::ImageList_C>(new odm::ImageList_C({ctSmall}));
    const auto sections = measurements::OverrideSectionServices(volume);

    handler->SetViewForAllTools(&section);
    structure = StructurePtr(new SeriesStructure(ctSmall->GetSeries()));
    // Both orders must give the same planes, so the tool has to sort the limits itself. The second
    // pass also attaches over the attachment of the first.
    for (const auto& [first, last] : {std::pair{30.0, -12.0}, std::pair{-12.0, 30.0}}) {
        SCOPED_TRACE(testing::Message() << "depth range answered as " << first << ", " << last);
        volume.depthFirst = first;
        volume.depthLast = last;
        ASSERT_TRUE(tool->Attach(structure, &section));
        EXPECT_TRUE(tool->m_inSectionView);
        EXPECT_EQ(tool->m_sectionImages, volume.images);
        EXPECT_EQ(tool->m_interval, 3.0);
        struct Expected {
            const char* name;
            const zolib::Plane& plane;
            // A plane with normal (0, 0, 1) at height z has D = -z: the view's plane at 5 gives
            // -5, the limit at 30 gives -30 and the one at -12 gives 12.
            double d;
        };
        // The first plane at the largest offset, the last at the smallest.
        const Expected expected[] = {
            {"plane", tool->m_plane, -5},
            {"first plane", tool->m_firstPlane, -30},
            {"last plane", tool->m_lastPlane, 12},
            {"first limit", tool->m_firstPlaneLimit, -30},
            {"last limit", tool->m_lastPlaneLimit, 12},
        };
        for (const Expected& plane : expected) {
            SCOPED_TRACE(plane.name);
            EXPECT_EQ(plane.plane.GetNormal(), (zolib::Point3{0, 0, 1}));
            EXPECT_DOUBLE_EQ(plane.plane.D(), plane.d);
        }
        EXPECT_TRUE(tool->IsShownIn(&section, true));
    }
    // The handler was given the address of this local view above, so it has to let go of it before
    // the view is destroyed at the end of the test.
    handler->ReleaseView(section);
}
}
