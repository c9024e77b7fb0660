// Section views in the pane of a working area: made for the pane while the series' first image
// loads and shown once it is in, made in place of an image view, refused for what they cannot
// show; and the notifications they answer and send, and their context menus.
#include "app/notify/NotificationCode.h"
#include "workspace/segments/ISection.h"
#include "views/image/CImageSelection.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "mpr/sections/SectionLineRegistry.h"
#include "measurements/MeasurementNeighbours.h"
#include "imagedata/ColorMaps.h"
#include "app/notify/NotificationManagerHolder.h"
#include "dicom/OnDemandLoadStatus.h"
#include "frames/generic/DisplaySettingsApplied.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/SectionViews.h"
#include "imagedata/WindowLevelPreset.h"
#include "mpr/SectionsAndProjectionsRegistration.h"
#include "mpr/sections/SectionOrientation.h"
#include "mpr/views/CSectionView.h"
#include "objectmodel/SeriesSubset.h"
#include "objectmodel/Volume_C.h"
#include "platform/display/DisplayHeadless.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "studies/ViewLoadQueue.h"
#include "tests/SentMessageCounter.h"
#include "tests/WindowScreenshot.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/mpr/SectionPaneScene.h"
#include "tests/mpr/SectionScene.h"
#include "tests/views/SegmentServicesScope.h"
#include "tests/workspace/ThreadFrame.h"
#include "tests/workspace/WorkingAreaWindows.h"
#include "views/image/CImageView.h"
#include "views/neighbours/Sections.h"
#include "views/services/ViewsRegistration.h"
#include "workspace/neighbours/Sections.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/SegmentManagerCast.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mprtest {
namespace {

using LocalStudies::OnDemandLoadStatus;

// The measurement manager's answers: a manager, and a hot measurement in the view the test names.
class HotMeasurementIn final : public MeasurementManagerStandIn {
public:
    // The manager is no more than an address: the pointer refers to an int, so it serves for null
    // tests and comparisons and must not be dereferenced as a CMeasurementManager.
    CMeasurementManager* GetMeasurementManager() override { return reinterpret_cast<CMeasurementManager*>(&m_manager); }
    std::shared_ptr<CMeasurement> GetActiveMeasurementOf(CMeasurementManager&, IFrameView& view) override
    {
        // The views are compared by the address of their IFrameView part, so just the view stored
        // in hot gets a measurement. While hot is null, no view does.
        if (&view != hot)
            return nullptr;
        // The aliasing constructor of shared_ptr shares ownership of m_measurement and only
        // changes the type of the pointer handed out. The int is therefore never deleted as a
        // CMeasurement, and it lives on while a caller still holds the answer.
        return std::shared_ptr<CMeasurement>(m_measurement, reinterpret_cast<CMeasurement*>(m_measurement.get()));
    }
    IFrameView* hot = nullptr;

private:
    int m_manager = 0;
    std::shared_ptr<int> m_measurement = std::make_shared<int>(0);
};

// What the section views tell the section lines.
class RecordedSectionLines final : public mpr::SectionLineRegistry {
public:
    void SetSectionView(CSectionView* view, bool) override
    {
        // A call without a view is left out of the count, so updates tells how often a view was
        // named.
        if (view != nullptr)
            ++updates;
    }
    // The section is kept as an address to compare and is not looked into here, so an entry does
    // no harm once its section has gone.
    void RemoveSection(const mpr::CSection* section) override { removed.push_back(section); }
    void ResetHandles(const mpr::CSection*) override {}
    void RedrawSlabViews(CSectionView&) override {}
    int updates = 0;
    std::vector<const mpr::CSection*> removed;
};

// A working area's pane on the headless screen in an image segment of the frame's segment
// manager, with the views' and the section views' services registered; the frame is the test
// thread's main window and never gets a window of its own. The pane's cell holds an image view
// made by the views' services.
class SectionViewInPane : public SectionScene {
protected:
    void SetUp() override
    {
        // The order of the steps matters: the segment is looked up for the pane, and the cell is
        // made after the segment is there. Each ASSERT returns from SetUp on failure; gtest then
        // skips the test's body but still runs TearDown, which may find pane, segment or series
        // null.
        pane = ShowFirstPane(area, 400, 300);
        ASSERT_NE(pane, nullptr);
        segment = ImageSegmentFor(frame, pane);
        ASSERT_NE(segment, nullptr);
        // The cell's view is made anew by the segment.
        ASSERT_TRUE(pane->SetGrid(0, 0));
        // Going to no cells first makes this call create cell 0 from nothing; asking for one cell
        // straight away could leave the view from before the segment in place.
        ASSERT_TRUE(pane->SetGrid(1, 1));
        // The selection of cell 0 is needed later: the test on announcing a graph's window asserts
        // that the view put in this cell counts as the pane's selected one.
        ASSERT_TRUE(pane->SelectView(0));
        series = ImportCtVolume();
        ASSERT_TRUE(series);
    }
    // The scene is ended here and not in the destructor, while the area, the frame and the
    // services are all still alive.
    void TearDown() override { EndSectionPaneScene(area, m_madeOutsideCells); }
    // gtest calls this after TearDown, and the body runs before the members are destroyed, so the
    // standard display is back before the area, the frame and the services go.
    ~SectionViewInPane() override { qvtest::UseStandardHeadlessDisplay(); }

    // A section view made for the pane (outside its cells), which the test's end destroys.
    CSectionView* Create(const odm::SeriesSubset& selection, std::int32_t kind = 0)
    {
        CSectionView* view = CreateSectionView(pane, selection, kind, nullptr);
        // A refused creation returns null and adds nothing to the list, so tests can use this
        // helper for the refusals as well.
        if (view != nullptr)
            m_madeOutsideCells.push_back(view->GetSafeHwnd());
        return view;
    }

    // The same through the segments' call, its first image loaded.
    CSectionView* CreateThroughWorkspace(std::int32_t orientation)
    {
        // The cast gives null both when the services made nothing and when they made a view of
        // another class; the callers need only one check.
        auto* view = dynamic_cast<CSectionView*>(
            workspace::GetSectionServices().CreateSectionView(*pane, odm::SeriesSubset(series), orientation));
        if (view == nullptr)
            return nullptr;
        // The window is noted before the load is completed, so the end of the test knows of it
        // whatever the load does.
        m_madeOutsideCells.push_back(view->GetSafeHwnd());
        CompleteLoad(*view);
        return view;
    }

    // The cast gives null for an empty cell as well as for a view of another class, so callers
    // check the result before they use it.
    CImageView* ImageViewInCell() const { return dynamic_cast<CImageView*>(pane->GetView(0)); }

    // A section view of the series in place of the cell's image view, its first image loaded and
    // its section built: the pane's one visible view.
    CSectionView* ShownInCell(std::int32_t orientation = mpr::kOrientationAxial)
    {
        CImageView* old = ImageViewInCell();
        if (old == nullptr)
            return nullptr;
        // The two null arguments before the orientation are the view settings and the window/level
        // preset; the two zeros after it are the section kind and the link flags. The new view
        // thus starts with nothing carried over by the test.
        CSectionView* view =
            ReplaceWithSectionView(old, odm::SeriesSubset(series), nullptr, nullptr, orientation, 0, 0, nullptr);
        if (view == nullptr)
            return nullptr;
        // The load is finished here without a message loop, so callers get a view whose section
        // can be checked at once. It also leaves the images' status at Loaded, which later calls
        // of ShowSelection in a test rely on.
        CompleteLoad(*view);
        return view;
    }

    // The tick of the view's load-completion timer, as the message loop delivers it.
    static void Tick(CSectionView& view)
    {
        // The timer's id is the view's own window handle, the same id the creation test passes to
        // KillTimer. SendMessage runs the handler before it returns, so the tests neither wait nor
        // pump messages.
        view.SendMessage(WM_TIMER, reinterpret_cast<UINT_PTR>(view.GetSafeHwnd()), 0);
    }
    // The series' objects are in; the view hears it at its next tick.
    void CompleteLoad(CSectionView& view)
    {
        // The status has to change before the tick, because the tick is when the view looks at it.
        // The other way round the view would still find its image on the way and build no section.
        HoldImages(VolumeListOf(series), OnDemandLoadStatus::Loaded);
        Tick(view);
    }

    zolib::Point3 Centre() const
    {
        // A section bound only for this question supplies the volume, so the expected centre does
        // not come from the plane of the view under test.
        mpr::CSection probe;
        Bind(probe, series);
        odm::Volume_C* volume = probe.GetVolumeObject();
        // Without a volume or without bounds the origin is returned. A caller cannot tell this
        // from a real centre at the origin, so the helper is for a series that is known to give a
        // volume.
        return volume != nullptr && volume->HasBounds() ? volume->GetCenter() : zolib::Point3{};
    }

    // The view shows the series' section: its volume bound and an image computed.
    static bool ShowsSection(const CSectionView& view)
    {
        const mpr::CSection& section = view.GetSectionObject();
        // A bound volume alone is not enough, and neither are pixels left from before a change: a
        // dirty section counts as not shown. The tests use this to see that a view is waiting or
        // was emptied.
        return section.GetVolumeObject() != nullptr && section.GetCachedPixels() != nullptr && !section.IsDirty();
    }

    // CT_small without its plane geometry, in a study and series of its own: no volume can be
    // built from it.
    importtest::SeriesPtr ImportWithoutGeometry()
    {
        DcmFileFormat file;
        if (file.loadFile(kCtSmall.c_str()).bad())
            return nullptr;
        DcmDataset& data = *file.getDataset();
        // The new UIDs all lie under one branch of the root: study 9.1, series 9.2 and instance
        // 9.3. The object therefore cannot join the series of another import that keeps the file's
        // own UIDs.
        const std::string root = kCtUidRoot + "9.";
        // Position and orientation together place an image in space; with both gone there is
        // nothing to order slices by or to lay a plane through.
        data.findAndDeleteElement(DCM_ImagePositionPatient);
        data.findAndDeleteElement(DCM_ImageOrientationPatient);
        data.putAndInsertString(DCM_StudyInstanceUID, (root + "1").c_str());
        data.putAndInsertString(DCM_SeriesInstanceUID, (root + "2").c_str());
        data.putAndInsertString(DCM_SOPInstanceUID, (root + "3").c_str());
        // DICOM wants the instance UID in the file's meta header to equal the one in the data set,
        // so both are changed together.
        file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, (root + "3").c_str());
        const std::string path = raw.File("no-geometry.dcm");
        if (file.saveFile(path.c_str(), EXS_LittleEndianExplicit).bad())
            return nullptr;
        const auto object = Store(path);
        // A failed store ends in null like the failures above, which the tests catch with an
        // ASSERT before they use the series.
        return object ? LoadOnlySeries(root + "1", {object->GetSOPInstanceUID()}) : nullptr;
    }

    // The segment services make and delete the frame's segment manager: they outlive the frame.
    SectionPaneRegistration registered;
    viewstest::SegmentServicesScope segmentServices;
    workspacetest::KindFrame frame{frames::kMainFrameKind};
    // It holds a pointer to the frame and is declared after it, so it is destroyed first and never
    // points to a frame that has gone.
    workspacetest::ThreadFrame threadFrame{&frame};
    // Members are destroyed in reverse order, so this window goes before the frame and the
    // services. Moving it above them would turn that round.
    workspacetest::WorkingAreaWindow<> area{RECT{0, 0, 400, 300}};
    // The pane and the segment are plain pointers set by SetUp; the fixture does not delete them.
    CMultipleViewPane* pane = nullptr;
    CSegment* segment = nullptr;
    importtest::SeriesPtr series;

private:
    // Handles are kept instead of view pointers, because a handle can still be tested after its
    // view was destroyed during a test.
    std::vector<HWND> m_madeOutsideCells;
};

// The sign is left open: a plane facing (0, 0, -1) passes for the normal (0, 0, 1). Where the side
// matters, a test compares with a dot product instead.
bool PlaneHasNormal(const zolib::Plane& plane, const zolib::Point3& normal)
{
    return zolib::IsSameOrOppositeDirection(plane.GetNormal(), normal, 1e-9);
}

// --- Creation ---------------------------------------------------------------------------------

TEST_F(SectionViewInPane, ShowsNothingWhileTheFirstImageLoadsThenTheAxialSectionThroughTheCentre)
{
    const struct {
        const char* what;
        bool held;
    } cases[] = {{"the objects still on their way", true}, {"the objects loaded already", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The status is set before the view is made, because making it already asks for the first
        // image: with Loaded the section is there when Create returns, with Waiting it is not.
        HoldImages(VolumeListOf(series), c.held ? OnDemandLoadStatus::Waiting : OnDemandLoadStatus::Loaded);
        CSectionView* view = Create(odm::SeriesSubset(series));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetDlgCtrlID(), 99);
        EXPECT_EQ(view->GetParent(), pane);
        // Only the bits of the mask are compared, so other style bits may be set without failing
        // the test.
        EXPECT_EQ(view->GetStyle() & 0x56000000u, 0x56000000u);
        EXPECT_EQ(view->GetPane(), pane);

        // The series' first image is the object the view waits for; while it is on its way the
        // view shows no section. An image that is in already builds the section at once.
        EXPECT_EQ(view->GetPendingObject().GetImage(), series->GetFirstImage());
        EXPECT_EQ(ShowsSection(*view), !c.held);
        if (c.held) {
            EXPECT_EQ(view->GetShownObject(false), nullptr);
            EXPECT_TRUE(view->IsWaitingForData());
            // A tick that finds the image still missing must change nothing; the view goes on
            // waiting for a later one.
            Tick(*view);
            EXPECT_FALSE(ShowsSection(*view)) << "the image is still on its way";
        }

        // In the second case the section exists already, so this load is a repeat that must leave
        // the view as it is.
        CompleteLoad(*view);
        ASSERT_TRUE(ShowsSection(*view));
        EXPECT_FALSE(view->IsWaitingForData());
        // The two pointers may have different static types, so they are compared as plain
        // addresses.
        EXPECT_EQ(static_cast<const void*>(view->GetShownObject(false).get()), static_cast<const void*>(series.get()));
        EXPECT_TRUE(PlaneHasNormal(view->GetSectionPlane(), {0.0, 0.0, 1.0}));
        EXPECT_EQ(view->GetSectionOrientation(), mpr::kOrientationAxial);
        EXPECT_NEAR(view->GetSectionPlane().DistanceTo(Centre()), 0.0, 1e-9);

        // Built once: no second load of the first image follows, and the timer has ended.
        const std::uint8_t* pixels = view->GetSectionObject().GetCachedPixels();
        // KillTimer succeeds only if a timer with that id exists, so a false result proves that
        // the view has ended its own. The call would also stop a timer left running, which is why
        // the result is checked at this point.
        EXPECT_FALSE(view->KillTimer(reinterpret_cast<UINT_PTR>(view->GetSafeHwnd())))
            << "the load-completion timer still runs";
        Tick(*view);
        // The same buffer address after one more tick shows that the section was not computed into
        // a new buffer.
        EXPECT_EQ(view->GetSectionObject().GetCachedPixels(), pixels);
        EXPECT_TRUE(ShowsSection(*view));
        EXPECT_FALSE(view->IsWaitingForData());
    }
}

TEST_F(SectionViewInPane, ReplacesAnImageViewInItsCellWithTheSegmentFlagsPresetAndPlane)
{
    CImageView* old = ImageViewInCell();
    ASSERT_NE(old, nullptr);
    // The handle is taken now because the replacement destroys the old view; after it, old must
    // not be used any more, while the handle can still be asked about.
    const HWND oldWindow = old->GetSafeHwnd();
    // Starting from zero, the 0x5 found on the segment afterwards can only come from the
    // replacement.
    segment->SetLinkFlags(0);
    ImageData::WindowLevelPreset preset;
    preset.kind = ImageData::WindowLevelPreset::kKindUser;
    preset.centre = 40.0;
    preset.width = 400.0;

    CSectionView* view = ReplaceWithSectionView(old, odm::SeriesSubset(series), nullptr, &preset,
                                                mpr::kOrientationSagittal, mpr::kSectionKindB, 0x5, nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(pane->GetView(0), view);
    EXPECT_FALSE(::IsWindow(oldWindow)) << "the image view went with its cell";
    EXPECT_EQ(view->GetDlgCtrlID(), 99);
    // The view is pinned to an MPR segment of its own in the image segment's pane.
    CSegment* own = view->GetSegment();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->IsMprSegment());
    // The flags given to the call end up on both segments, that of the replaced view and the new
    // view's own.
    EXPECT_EQ(segment->GetLinkFlags(), 0x5);
    EXPECT_EQ(own->GetLinkFlags(), 0x5);
    EXPECT_EQ(view->GetSectionKind(), mpr::kSectionKindB);
    // The preset is read while the first image is still to be completed, so it must have been
    // taken over when the view was made and not when its section was built.
    const ImageData::WindowLevelPreset shown = view->GetWindowLevelPreset();
    EXPECT_DOUBLE_EQ(shown.centre, 40.0);
    EXPECT_DOUBLE_EQ(shown.width, 400.0);

    CompleteLoad(*view);
    ASSERT_TRUE(ShowsSection(*view));
    EXPECT_TRUE(PlaneHasNormal(view->GetSectionPlane(), {1.0, 0.0, 0.0}));
    EXPECT_EQ(view->GetSectionOrientation(), mpr::kOrientationSagittal);
    EXPECT_NEAR(view->GetSectionPlane().DistanceTo(Centre()), 0.0, 1e-9);
    view->RedrawWindow();
    qvtest::SaveWhenAsked(view->GetSafeHwnd(), "section-view-replacing-an-image-view.png");
}

TEST_F(SectionViewInPane, NoPaneNoSeriesOrASelectionWithoutVolumeMakesNothing)
{
    const importtest::SeriesPtr single = ImportWithoutGeometry();
    ASSERT_TRUE(single);
    CImageView* old = ImageViewInCell();
    ASSERT_NE(old, nullptr);
    // Counts the pane's direct child windows by stepping from sibling to sibling, so a view that
    // was made and then not used shows up as one child too many.
    const auto children = [this] {
        int count = 0;
        for (CWnd* child = pane->GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT))
            ++count;
        return count;
    };
    const int before = children();
    // The refused calls below pass 0x5. With zero here, a call that set the flags before it
    // noticed it could not go on would be caught by the last check.
    segment->SetLinkFlags(0);

    EXPECT_EQ(CreateSectionView(nullptr, odm::SeriesSubset(series), 0, nullptr), nullptr);
    EXPECT_EQ(Create(odm::SeriesSubset()), nullptr);
    EXPECT_EQ(Create(odm::SeriesSubset(single)), nullptr);
    EXPECT_EQ(ReplaceWithSectionView(old, odm::SeriesSubset(single), nullptr, nullptr, 2, 0, 0x5, nullptr), nullptr);
    EXPECT_EQ(ReplaceWithSectionView(old, odm::SeriesSubset(), nullptr, nullptr, 2, 0, 0x5, nullptr), nullptr);
    // This view was never given a window or a place in a pane, so there is no cell that a new view
    // could take over, although the series itself could be shown.
    CImageView windowless;
    EXPECT_EQ(ReplaceWithSectionView(&windowless, odm::SeriesSubset(series), nullptr, nullptr, 2, 0, 0x5, nullptr),
              nullptr);

    EXPECT_EQ(children(), before);
    // The old view must still be in its cell: a replacement has to know that the new view can show
    // something before it gives the old one up.
    EXPECT_EQ(pane->GetView(0), old);
    EXPECT_EQ(segment->GetLinkFlags(), 0);
}

TEST_F(SectionViewInPane, AViewOutsideTheCellsIsNotReplacedAndLeavesNoStrayChild)
{
    CSectionView* outsider = Create(odm::SeriesSubset(series));
    ASSERT_NE(outsider, nullptr);
    // The view is a child window of the pane but in none of its cells, for which FindView answers
    // with a negative index. Being a child is thus not enough to be replaced.
    ASSERT_LT(pane->FindView(outsider), 0);
    const auto children = [this] {
        int count = 0;
        for (CWnd* child = pane->GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT))
            ++count;
        return count;
    };
    // Counted after the outsider was made, so the number includes it, and only a window left by
    // the refused replacement can change it.
    const int before = children();
    CImageView* old = ImageViewInCell();

    EXPECT_EQ(ReplaceWithSectionView(outsider, odm::SeriesSubset(series), nullptr, nullptr, 1, 0, 0, nullptr), nullptr);
    EXPECT_EQ(children(), before) << "the view made for the replacement stays a child of the pane";
    EXPECT_TRUE(::IsWindow(outsider->GetSafeHwnd()));
    EXPECT_EQ(pane->GetView(0), old);
}

TEST_F(SectionViewInPane, TheReplacementsViewSettingsAreTheSegments)
{
    CImageView* old = ImageViewInCell();
    ASSERT_NE(old, nullptr);
    ImageData::ViewSettings given;
    given.SetZoom(2.5);
    given.SetInverted(true);
    CSectionView* view =
        ReplaceWithSectionView(old, odm::SeriesSubset(series), &given, nullptr, mpr::kOrientationAxial, 0, 0, nullptr);
    ASSERT_NE(view, nullptr);
    CSegment* own = view->GetSegment();
    ASSERT_NE(own, nullptr);

    // Kept by the segment, its next update gives them to the view again.
    ImageData::ViewSettings stored;
    // The settings are read from the segment and not from the view, since a view could show them
    // without the segment knowing of them.
    own->GetViewSettingsOfView(stored, view, false);
    double zoom = 0.0;
    bool inverted = false;
    // The getter tells whether a value was stored at all. The variables start at 0.0 and false, so
    // 2.5 and true can only have come from the store.
    EXPECT_TRUE(stored.GetZoom(zoom));
    EXPECT_DOUBLE_EQ(zoom, 2.5);
    EXPECT_TRUE(stored.GetInverted(inverted));
    EXPECT_TRUE(inverted);
    CompleteLoad(*view);
    EXPECT_TRUE(ShowsSection(*view));
}

TEST_F(SectionViewInPane, AFailedShowLeavesTheViewEmpty)
{
    const importtest::SeriesPtr single = ImportWithoutGeometry();
    ASSERT_TRUE(single);
    const struct {
        const char* what;
        odm::SeriesSubset selection;
    } cases[] = {
        // A key that picks no image group of the series.
        {"no images", odm::SeriesSubset(series, {987654})},
        {"images without plane geometry", odm::SeriesSubset(single)},
    };
    CSectionView* view = ShownInCell();
    ASSERT_NE(view, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a section that is shown. Without this, the second case would begin
        // with the view emptied by the first and would prove nothing. No load has to be completed
        // here, as ShownInCell left the images' status at Loaded.
        ASSERT_TRUE(view->ShowSelection(odm::SeriesSubset(series), true));
        ASSERT_TRUE(ShowsSection(*view));

        EXPECT_FALSE(view->ShowSelection(c.selection, true));
        // A load of the old series that was still pending would deliver it at this tick and bring
        // its section back.
        Tick(*view);
        EXPECT_FALSE(ShowsSection(*view)) << "the old series is still drawn";
        EXPECT_EQ(view->GetSectionObject().GetVolumeObject(), nullptr);
    }
}

// Line points handed to a view whose MPR segment leads a group reach the section through the
// segment as the direction they span: right along them, the plane's normal kept.
TEST_F(SectionViewInPane, LinePointsThroughTheSegmentKeepTheirDirection)
{
    CSectionView* view = ShownInCell();
    ASSERT_NE(view, nullptr);
    CSegment* own = view->GetSegment();
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(own->IsMprSegment());
    const struct {
        const char* what;
        bool leads;
    } cases[] = {{"a segment of its own", false}, {"a segment that leads a group", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Nothing undoes this, so the case without a group has to come first in the table.
        if (c.leads)
            own->LeadSyncGroup();
        // The plane is put back to axial in each pass; otherwise the second pass would find the
        // result of the first and pass without any change.
        view->SetPlaneWithDirections(mpr::MakeStandardSectionPlane(mpr::kOrientationAxial, Centre()), true);
        // Along +y: a section left to itself runs its rows along -y in this plane.
        const zolib::Point3 start = Centre();
        // From the centre c to c + (0, 10, 0) the points span (0, 10, 0), which at unit length is
        // the (0, 1, 0) expected of GetRight below.
        const zolib::Point3 end = start + zolib::Point3{0.0, 10.0, 0.0};
        // The cast picks the interface's SetPlane, which takes the two line points by address.
        // They are locals and outlive the call.
        static_cast<ISectionView&>(*view).SetPlane(zolib::Plane(start, {1.0, 0.0, 0.0}), true, &start, &end);

        EXPECT_TRUE(ShowsSection(*view));
        // The side counts here: a plane turned to (-1, 0, 0) gives -1 and fails, where
        // PlaneHasNormal would accept it.
        EXPECT_GT(zolib::Point3::Dot(view->GetSectionPlane().GetNormal(), {1.0, 0.0, 0.0}), 1.0 - 1e-9);
        // A right direction along -y would lie 2 away from the expected one, so the default
        // direction cannot pass by mistake.
        EXPECT_NEAR(zolib::Point3::Distance(view->GetSectionObject().GetRight(), {0.0, 1.0, 0.0}), 0.0, 1e-9);
    }
}

// --- Notifications and menus ----------------------------------------------------------------------

TEST_F(SectionViewInPane, AnImageOfTheShownSeriesShowsTheSelectionAgain)
{
    CSectionView* view = ShownInCell();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(ShowsSection(*view));
    const importtest::SeriesPtr other = ImportCT5N();
    ASSERT_TRUE(other);
    const struct {
        const char* what;
        utility::intrusive_ptr<odm::Image> image;
        bool again;
    } cases[] = {
        {"an image of another series", other->GetFirstImage(), false},
        {"no image", nullptr, false},
        {"an image of the shown series", VolumeListOf(series)->GetAt(3), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Shown again, the view loads the series' first image before it builds the section anew:
        // while the series' objects are on their way it shows none.
        HoldImages(VolumeListOf(series), OnDemandLoadStatus::Waiting);
        // The image travels as the second parameter, with zero as the first. Send answers within
        // the call, so its effect can be checked on the next line.
        NotificationManagerHolder::Get().Send(NotificationCode::ObjectReplaced, 0,
                                              reinterpret_cast<UINT_PTR>(c.image.get()));
        // For an image of the other series the section stays although the objects are marked as
        // waiting, which shows that no load was begun. For the fourth image of the shown series
        // the section is gone until the load completes.
        EXPECT_EQ(ShowsSection(*view), !c.again);
        // Finishes the load that the last case may have started, so that the next case again
        // begins with a section on show.
        CompleteLoad(*view);
        EXPECT_TRUE(ShowsSection(*view));
        EXPECT_EQ(pane->GetView(0), view);
    }
}

TEST_F(SectionViewInPane, DisplaySettingsOfTheShownSeriesRedrawWhenTheDefaultsAreInPlace)
{
    CSectionView* view = ShownInCell();
    ASSERT_NE(view, nullptr);
    const importtest::SeriesPtr other = ImportCT5N();
    ASSERT_TRUE(other);
    const struct {
        const char* what;
        std::uint32_t groups;
        bool otherSeries;
        bool localizer;
        int paints;
    } cases[] = {
        {"nothing asked: in place", 0, false, false, 1},
        {"window/level asked, none carried", frames::kGroupWindowLevel, false, false, 0},
        {"another series", 0, true, false, 0},
        {"localizer images", 0, false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The notification carries the address of this local, which is enough because the
        // receivers are called before Send returns.
        frames::DisplaySettingsApplied applied;
        applied.groups = c.groups;
        applied.series = c.otherSeries ? other : series;
        applied.localizer = c.localizer;
        // A counter per case starts at zero and exists before the notification goes out, so it
        // counts just the paints this case causes.
        qvtest::SentMessageCounter paints(view->GetSafeHwnd(), WM_PAINT);
        ASSERT_TRUE(paints.IsSet());
        NotificationManagerHolder::Get().Send(frames::kDisplaySettingsAppliedCode,
                                              reinterpret_cast<UINT_PTR>(&applied));
        // No messages are pumped between Send and this check, so a paint counted here was carried
        // out during the notification and not left for later.
        EXPECT_EQ(paints.Count(), c.paints);
    }
}

TEST_F(SectionViewInPane, AChangeOfWhatA3DViewShowsRedrawsAViewOfItsSeries)
{
    CSectionView* view = ShownInCell();
    ASSERT_NE(view, nullptr);
    const importtest::SeriesPtr other = ImportCT5N();
    ASSERT_TRUE(other);
    // Windowless views that show the series, or another, stand for the 3D view and the sender.
    CSectionView sameSeries(nullptr, 0, nullptr);
    // Binding the section is all these views get: no window, pane or segment. The assertion on
    // otherSeries shows that GetShownObject answers from the bound section alone.
    Bind(sameSeries.GetSectionObject(), series);
    CSectionView otherSeries(nullptr, 0, nullptr);
    Bind(otherSeries.GetSectionObject(), other);
    ASSERT_TRUE(otherSeries.GetShownObject(false));
    // The parameter type converts to CBaseView first. With several base classes, the address of
    // that part can differ from the address of the whole view, and the receiver reads the number
    // as a CBaseView.
    const auto asView = [](CBaseView* shown) { return reinterpret_cast<UINT_PTR>(shown); };
    const struct {
        const char* what;
        // The sender decides how second is read: with one, second is a view whose series counts;
        // with none, it is the series itself. In the first case the sender shows another series
        // and the view is still redrawn, so the sender's own series plays no part.
        UINT_PTR sender;
        UINT_PTR second;
        int paints;
    } cases[] = {
        {"a 3D view of the series, another sender", asView(&otherSeries), asView(&sameSeries), 1},
        {"a 3D view of the series, the view itself", asView(view), asView(&sameSeries), 1},
        {"a 3D view of another series", asView(&sameSeries), asView(&otherSeries), 0},
        {"no 3D view", asView(&otherSeries), 0, 0},
        {"no sender, the shown series", 0, reinterpret_cast<UINT_PTR>(series.get()), 1},
        {"no sender, another series", 0, reinterpret_cast<UINT_PTR>(other.get()), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qvtest::SentMessageCounter paints(view->GetSafeHwnd(), WM_PAINT);
        ASSERT_TRUE(paints.IsSet());
        NotificationManagerHolder::Get().Send(NotificationCode::ViewModeChanged, c.sender, c.second);
        EXPECT_EQ(paints.Count(), c.paints);
    }
}

TEST_F(SectionViewInPane, ClearingEmptiesTheViewAndAnnouncesIt)
{
    CSectionView* view = ShownInCell();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetShownObject(false), nullptr);
    RecordedSectionLines lines;
    // The returned object is kept in a variable until the test ends. Being declared after lines,
    // it is destroyed first, while the recorder is still there.
    const auto recorded = mpr::OverrideSectionLineRegistry(lines);
    // Made after the view was shown, so it records what clearing sends and nothing from the
    // set-up.
    framestest::NotificationRecorder<NotificationCode::ViewFrameChanged> cleared;
    view->ClearView(true);
    ASSERT_EQ(cleared.received.size(), 1u);
    EXPECT_EQ(cleared.received[0].first, reinterpret_cast<UINT_PTR>(static_cast<CBaseView*>(view)));
    // With false, GetGraph only asks for the graph that is there; with true, it builds a missing
    // one. The check must not make what it looks for.
    EXPECT_EQ(view->GetGraph(false), nullptr);
    EXPECT_EQ(view->GetShownObject(false), nullptr);
    EXPECT_FALSE(view->GetShownSelection().series);
    // Comparing the whole list asserts both things at once: the section was removed exactly one
    // time, and no other section was.
    EXPECT_EQ(lines.removed, (std::vector<const mpr::CSection*>{&view->GetSectionObject()}));
    // Nothing is left for the next paint to build the section from.
    view->Invalidate(FALSE);
    // Forces the paint of the invalidated window now, so the checks after it see the view as
    // painting leaves it.
    view->UpdateWindow();
    EXPECT_EQ(view->GetGraph(true), nullptr);
    EXPECT_FALSE(ShowsSection(*view));

    // Without a segment, action 80 needs the series the view shows: none once it is cleared.
    CSectionView alone(nullptr, 0, nullptr);
    Bind(alone.GetSectionObject(), series);
    // Holding before the clearing, this makes the later refusal a result of ClearView and not of
    // the missing segment.
    ASSERT_TRUE(alone.IsActionAvailable(80));
    alone.ClearView(true);
    EXPECT_EQ(alone.GetShownObject(false), nullptr);
    EXPECT_FALSE(alone.IsActionAvailable(80));
}

TEST_F(SectionViewInPane, TheSectionLineFollowsOnlyATurnOrFlipThatChangesTheOrientation)
{
    CSectionView* view = ShownInCell();
    ASSERT_NE(view, nullptr);
    RecordedSectionLines lines;
    const auto recorded = mpr::OverrideSectionLineRegistry(lines);
    using Operation = ImageData::ImageProcessingType::OrientationOperation;
    // The cases build on each other and must keep their order: the reset after the turn and the
    // flip changes something and counts 1, the one after that finds an unturned view and counts 0.
    const struct {
        const char* what;
        Operation operation;
        int updates;
    } cases[] = {
        {"a reset of an unturned view", Operation::Reset, 0},
        {"a quarter turn", Operation::TurnRight, 1},
        {"a flip", Operation::FlipLeftRight, 1},
        {"a reset of the turned view", Operation::Reset, 1},
        {"a reset again", Operation::Reset, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The count is set back for each case, so that a number in the table stands for one
        // operation.
        lines.updates = 0;
        view->Rotate(c.operation, false);
        EXPECT_EQ(lines.updates, c.updates);
    }
}

TEST_F(SectionViewInPane, ANewContentOfTheSeriesRebuildsTheSectionOrDropsItsGraph)
{
    CSectionView* view = ShownInCell();
    ASSERT_NE(view, nullptr);
    // A graph has to exist here, or its absence after the first case would not show that it was
    // dropped.
    ASSERT_NE(view->GetGraph(true), nullptr);
    const struct {
        const char* what;
        ISegmentView::SeriesContentChange change;
        bool graph;
        std::size_t announced;
    } cases[] = {
        {"derived data dropped: only the graph goes", ISegmentView::SeriesContentChange::DerivedDataDropped, false, 0},
        {"images taken again: the graph is built over them", ISegmentView::SeriesContentChange::ImagesTakenAgain, true,
         1},
    };
    // The second case starts without a graph, as the first one dropped it. Finding one afterwards
    // proves that it was built anew and not just left alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        framestest::NotificationRecorder<NotificationCode::SectionChanged> changed;
        view->OnSeriesContentChanged(c.change);
        // Asked with false, so that the check itself does not build the graph it looks for.
        EXPECT_EQ(view->GetGraph(false) != nullptr, c.graph);
        EXPECT_TRUE(ShowsSection(*view));
        EXPECT_EQ(changed.received.size(), c.announced);
    }
    // The frame's refresh of the series reaches the view as images taken again.
    view->OnSeriesContentChanged(ISegmentView::SeriesContentChange::DerivedDataDropped);
    CSegmentManager* manager = AsSegmentManager(frame.GetSegmentManager());
    ASSERT_NE(manager, nullptr);
    // The graph was dropped just before, so a graph on the next line can only come from the
    // refresh having reached the view through its segment.
    manager->RefreshSegmentsShowingSeries(series.get());
    EXPECT_NE(view->GetGraph(false), nullptr);
}

TEST_F(SectionViewInPane, TheSegmentsCallTurnsTheNewViewToTheOrientationAskedFor)
{
    const struct {
        const char* what;
        std::int32_t orientation;
        std::int32_t kind;
        zolib::Point3 normal;
    } cases[] = {
        {"axial", mpr::kOrientationAxial, mpr::kOrientationAxial, {0, 0, 1}},
        {"sagittal", mpr::kOrientationSagittal, mpr::kOrientationSagittal, {1, 0, 0}},
        {"coronal", mpr::kOrientationCoronal, mpr::kOrientationCoronal,
         mpr::MakeStandardSectionPlane(mpr::kOrientationCoronal, {}).GetNormal()},
        {"another code: kind 0 in the starting plane", mpr::kOrientationArbitrary, 0, {0, 0, 1}},
    };
    // For the three standard orientations the kind equals the orientation's code. The last case
    // asks for the arbitrary one and gets kind 0 in the axial plane.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass adds one more view beside the cells; they stay until TearDown, so no case
        // relies on the pane having a single section view.
        CSectionView* view = CreateThroughWorkspace(c.orientation);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetSectionKind(), c.kind);
        const zolib::Point3 normal = view->GetSectionPlane().GetNormal();
        // Components are compared by size only, so a plane seen from its other side passes as
        // well.
        EXPECT_NEAR(std::abs(normal.x), std::abs(c.normal.x), 1e-9);
        EXPECT_NEAR(std::abs(normal.y), std::abs(c.normal.y), 1e-9);
        EXPECT_NEAR(std::abs(normal.z), std::abs(c.normal.z), 1e-9);
    }
}

TEST_F(SectionViewInPane, TheCurrentImageOfTheViewIsTheMiddleSliceOfItsVolume)
{
    CSectionView* view = ShownInCell();
    ASSERT_NE(view, nullptr);
    CViewContext& context = *view;
    const mpr::CSection& section = view->GetSectionObject();
    // The division is a whole-number one: of 5 slices it picks index 2, and of 4 also index 2, the
    // later of the two in the middle.
    const utility::intrusive_ptr<odm::Image> middle = section.GetSlice(section.GetSliceCount() / 2);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(context.GetCurrentImage(), middle);
    view->ClearView(true);
    EXPECT_EQ(context.GetCurrentImage(), nullptr);
}

TEST_F(SectionViewInPane, TheMeasurementsReachTheSectionOfASectionViewThroughTheirSlot)
{
    measurements::SectionServices& sections = measurements::GetSectionServices();
    CImageView* imageView = ImageViewInCell();
    ASSERT_NE(imageView, nullptr);
    // Asked before ShownInCell, which destroys this image view; imageView must not be used after
    // that.
    EXPECT_EQ(sections.GetSectionOfView(*imageView), nullptr) << "an image view has no section";
    CSectionView* view = ShownInCell();
    ASSERT_NE(view, nullptr);
    const mpr::CSection& own = view->GetSectionObject();
    const ISection* section = sections.GetSectionOfView(*view);
    // The section is matched by address, so the measurements work on the view's own section and
    // not on one made for them.
    ASSERT_EQ(section, view->GetSection());

    std::int32_t width = 0;
    std::int32_t height = 0;
    ASSERT_TRUE(sections.GetSectionSize(*section, width, height));
    EXPECT_EQ(width, own.GetWidth());
    EXPECT_EQ(height, own.GetHeight());
    measurements::SectionPixels pixels;
    ASSERT_TRUE(sections.GetSectionPixels(*section, pixels));
    // The data is the section's own buffer and not a copy, so it is good only as long as the
    // section keeps that buffer.
    EXPECT_EQ(pixels.data, own.GetCachedPixels());
    EXPECT_EQ(pixels.stride, own.GetCachedStride());
    // The service counts in bits and the section in bytes: 2 bytes per sample become 16 bits.
    EXPECT_EQ(pixels.bitsAllocated, own.GetBytesPerSample() * 8);
    EXPECT_EQ(sections.GetSourceSeries(*section), series);
    EXPECT_EQ(sections.GetSliceCount(*section), own.GetSliceCount());
    EXPECT_EQ(sections.GetSlice(*section, 0), own.GetSlice(0));

    // The section a plane group on the view's plane would be shown on is the view's own.
    ImagePlaneGeometry geometry;
    std::int32_t groupWidth = 0;
    std::int32_t groupHeight = 0;
    double spacingX = 0;
    double spacingY = 0;
    const utility::intrusive_ptr<odm::Image> first = own.GetSlice(0);
    // The plane and the image are those of the view's own section, so the size and the spacing
    // given back have to match the view's exactly.
    ASSERT_TRUE(sections.GetPlaneSection(own.GetPlane(), first.get(), nullptr, geometry, groupWidth, groupHeight,
                                         spacingX, spacingY));
    EXPECT_TRUE(geometry.IsValid());
    EXPECT_EQ(groupWidth, own.GetWidth());
    EXPECT_EQ(groupHeight, own.GetHeight());
    EXPECT_DOUBLE_EQ(spacingX, own.GetRowPixelSpacing());
    EXPECT_DOUBLE_EQ(spacingY, own.GetColumnPixelSpacing());
}

TEST_F(SectionViewInPane, AReplacementKeepsTheColourMapTheOldViewShowedWith)
{
    // Unlike the index operator, at() throws if the list holds fewer than three maps, so a shorter
    // list fails the test instead of reading past its end.
    const ColorMaps::ColorMap hotIron = ColorMaps::GetColorMapList().at(2);
    ASSERT_TRUE(hotIron);
    SectionViewServices& sections = GetSectionViewServices();
    const auto selection = std::make_shared<CImageSelection>(odm::SeriesSubset(series));
    const struct {
        const char* what;
        // The case without maps comes first and shows that the default is not this map, so finding
        // it in the second case means that the request was followed.
        std::vector<std::int32_t> maps;
        bool kept;
    } cases[] = {
        {"no map asked for: the modality's default", {}, false},
        {"the map the frame asks to keep", {hotIron.GetIdentifier()}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fetched anew in each pass, because the replacement before it destroyed the earlier view:
        // it is an image view the first time and a section view the second.
        auto* old = dynamic_cast<CBaseView*>(pane->GetView(0));
        ASSERT_NE(old, nullptr);
        ImageData::ViewSettings settings;
        IFrameView* made = sections.ReplaceWithOrientedSectionView(*old, selection, settings, c.maps,
                                                                   mpr::kOrientationSagittal, 0, nullptr);
        auto* view = dynamic_cast<CSectionView*>(made);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->GetSegment(), nullptr);
        EXPECT_EQ(view->GetSegment()->GetBaseColorMap() == hotIron, c.kept);
    }
    // The services' own replacement carries the choice of the old view's segment.
    auto* old = dynamic_cast<CBaseView*>(pane->GetView(0));
    ASSERT_NE(old, nullptr);
    // No colour map is named in this call. The cell now holds the view from the second case above,
    // so the map can only have come from the segment of the view being replaced.
    IFrameView* made = sections.ReplaceWithSectionView(*old, nullptr, series, nullptr, mpr::kOrientationCoronal);
    auto* view = dynamic_cast<CSectionView*>(made);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetSegment(), nullptr);
    EXPECT_TRUE(view->GetSegment()->GetBaseColorMap() == hotIron);
}

TEST_F(SectionViewInPane, AGraphMadeForThePanesSelectedViewAnnouncesItsWindow)
{
    CSectionView* selected = ShownInCell();
    ASSERT_NE(selected, nullptr);
    ASSERT_TRUE(selected->IsSelectedInPane());
    CSectionView* outside = Create(odm::SeriesSubset(series));
    ASSERT_NE(outside, nullptr);
    CompleteLoad(*outside);
    // The outside view is complete like the selected one, so the selection is the difference that
    // explains why it announces nothing.
    ASSERT_FALSE(outside->IsSelectedInPane());
    struct Case {
        const char* name;
        CSectionView* view;
        std::size_t announced;
    };
    const Case cases[] = {{"the selected view", selected, 1}, {"a view outside the cells", outside, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the old graph released, the GetGraph call below has to make a new one; the recorder
        // starts in between and so counts the making alone.
        c.view->ReleaseGraph();
        framestest::NotificationRecorder<NotificationCode::WindowLevelPresetChanged> announced;
        ASSERT_NE(c.view->GetGraph(true), nullptr);
        EXPECT_EQ(announced.received.size(), c.announced);
    }
}

TEST_F(SectionViewInPane, TheContextMenuIsTheMeasurementsWhileTheHotMeasurementIsTheViews)
{
    CSectionView* view = ShownInCell();
    ASSERT_NE(view, nullptr);
    // Made with the shown view as its host and without a window of its own. The last case reaches
    // the host's measurement through this link.
    CSectionView nested(view, 0, nullptr);
    HotMeasurementIn measurements;
    const auto answered = OverrideMeasurementManagerServices(measurements);
    const struct {
        const char* what;
        // The link works one way: asked of the nested view, the host's hot measurement gives 628,
        // while the nested view's measurement leaves the host at 238.
        IFrameView* hot;
        CSectionView* asked;
        UINT menu;
    } cases[] = {
        {"no hot measurement", nullptr, view, 238},
        {"the view's", view, view, 628},
        {"another view's", &nested, view, 238},
        {"the host view's, asked of the nested view", view, &nested, 628},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        measurements.hot = c.hot;
        EXPECT_EQ(c.asked->GetContextCommand(), c.menu);
    }
}

TEST_F(SectionViewInPane, ARedrawOrRefreshWithoutWindowAsksNothingOfTheWindowSystem)
{
    const struct {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers, and one table
        // can hold both calls.
        void (*call)(CSectionView&);
    } cases[] = {
        {"redraw", [](CSectionView& view) { view.Redraw(); }},
        {"refresh", [](CSectionView& view) { view.Refresh(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSectionView view(nullptr, 0, nullptr);
        ::SetLastError(0);
        // The error code was cleared after the view was made, so whatever is read next was left by
        // this call and not by the constructor.
        c.call(view);
        EXPECT_EQ(::GetLastError(), 0u) << "a redraw of no window was asked for";
    }
}

}
}
