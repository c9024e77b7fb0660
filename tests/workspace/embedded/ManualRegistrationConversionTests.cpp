// The manual registration's view conversion: a view of the registration pair's first series, or
// of another one, becoming a fusion section view of the pair, and the way back.
#include "app/notify/CNotificationTarget.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/StateMembers.h"
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"
#include "frames/neighbours/ViewTypes.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/SeriesSubset.h"
#include "tests/workspace/SegmentStandIns.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/segments/ISectionView.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentView.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"
#include "workspace/embedded/CManualRegistrationWorkingArea.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A view that takes part in no segment; what the conversion asks of it is answered here.
class ConversionViewBase : public ISegmentView {
public:
    ISegmentPane* GetPane() const override { return nullptr; }
    PinState GetPinState() const override { return PinState::NotPinned; }
    bool IsSelectedInPane() const override { return selected; }
    std::int32_t GetViewKind() const override { return frames::ToKind(frames::ViewType::Image); }
    ISegmentView* GetHostView() const override { return nullptr; }
    bool IsEmpty() const override { return false; }
    bool HasWindow() const override { return false; }
    bool IsVisible() const override { return true; }
    void Invalidate(BOOL) override {}
    // Null unless a test sets the field, so by default the conversion meets a view without a
    // segment and has no image plane to read.
    CSegment* GetSegment() const override { return segment; }

    bool selected = false;
    CSegment* segment = nullptr;
};

// The segment an image view lies in: the plane of the image it shows there, when it has one.
class ConversionSegment final : public workspacetest::TestSegment {
public:
    // The asked view is noted before the plane is looked for, so a test can see the question even
    // when the answer is false. In that case `plane` is left as the caller passed it.
    bool GetImagePlaneOfView(const ISegmentView* view, zolib::Plane& plane) const override
    {
        askedView = view;
        if (!imagePlane)
            return false;
        plane = *imagePlane;
        return true;
    }

    std::unique_ptr<zolib::Plane> imagePlane;
    mutable const ISegmentView* askedView = nullptr;
};

// Offers the image interface but neither the section nor the fusion one, and has no image, shown
// frame or running cine to give. Its picture plane can therefore come only from the segment.
class ConversionImageView : public ConversionViewBase, public ISegmentImageView {
public:
    utility::intrusive_ptr<odm::Image> GetCurrentImage() const override { return nullptr; }
    utility::intrusive_ptr<odm::Image> GetShownImage() const override { return nullptr; }
    PackedPosition GetShownFramePosition() const override { return PackedPosition::None(); }
    bool IsCinePlaying() const override { return false; }
    bool IsCineRunning() const override { return false; }
    void SuspendCine(bool) override {}
    void ResumeCine() override {}
    void ForgetShownObject() override {}
};

// Plays two parts: tests pass it in as a view that is already a fusion section, and the services
// below hand it out as the result of a replacement. The view kind is inherited and still reads as
// an image view, so what sets it apart from the image view is the interfaces it implements.
class ConversionFusionSectionView : public ConversionViewBase, public ISectionView, public IFusionView {
public:
    zolib::Plane GetSectionPlane() const override { return plane; }
    std::int32_t GetSectionOrientation() const override { return orientation; }
    void GetLinePoints(zolib::Point3&, zolib::Point3&) const override {}
    COrthogonaler* GetOrthogonalGroup() const override { return nullptr; }
    void ResetOrientation() override {}
    bool IsOnline() const override { return online; }
    // Each call counts, even one that sets the value already held. That lets a test tell a flag
    // left alone from a flag written again with the same value.
    void SetOnlineSwitch(bool on) override
    {
        online = on;
        ++onlineSwitches;
    }
    const FusionSettings& GetFusionSettings() const override { return fusion; }
    utility::intrusive_ptr<odm::Image> GetFusedImage() const override { return nullptr; }
    bool HasCorrelationWithSeriesOf(const utility::intrusive_ptr<odm::Image>&) const override { return false; }

    zolib::Plane plane;
    std::int32_t orientation = 0;
    bool online = false;
    int onlineSwitches = 0;
    FusionSettings fusion;
};

// Maps planes and points onto themselves, so geometry passes through it unchanged. What varies
// between tests is the type: with 6 the converted view ends in view mode 18, with 8 its mode stays
// 0.
class ConversionCorrelation final : public odm::CorrelationBase_C {
public:
    explicit ConversionCorrelation(std::int32_t type) : odm::CorrelationBase_C("1.2.3.1", "1.2.3.2", 1), m_type(type) {}
    zolib::Plane MapPlane(const zolib::Plane& plane) const override { return plane; }
    zolib::Point3 MapPoint(const zolib::Point3& point) const override { return point; }
    zolib::Transformation3 GetTransformation() const override { return {}; }
    std::int32_t GetType() const override { return m_type; }

private:
    std::int32_t m_type;
};

// Records what the conversion asks of the view folders; the fusion section view it makes is
// one of its own.
class ConversionServices : public workspacetest::WorkspaceNeighbours {
public:
    // The conversion is not expected to ask for this; a call ends the test program at once instead
    // of returning a made-up ratio.
    IValueRatio& GetThreadValueRatio() override { std::abort(); }
    // Notes the requested kind and returns a selection that carries the series but no images. The
    // series pointer is passed on, so tests can compare the base and fused series by identity.
    ImageSelection BuildImageSelection(std::int32_t kind, const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                                       const std::vector<utility::intrusive_ptr<odm::Image>>&) override
    {
        selectionModes.push_back(kind);
        return ImageSelection(series, {});
    }
    // A view without an entry shows no series and yields null. `find` is used so that asking does
    // not add an entry.
    utility::intrusive_ptr<odm::SeriesBase_C> GetViewSeriesObject(const ISegmentView& view, bool) override
    {
        const auto shown = shownSeries.find(&view);
        return shown != shownSeries.end() ? shown->second : nullptr;
    }
    // Only the series set as `volumeSeries` has a centre; the match is by object, not by UID. For
    // another series `center` stays untouched and the answer is false.
    bool GetSelectionVolumeCenter(const ImageSelection& selection, zolib::Point3& center) override
    {
        if (selection.series != volumeSeries)
            return false;
        center = volumeCenter;
        return true;
    }
    // Records the view before `makesViews` is checked, so a refused replacement still leaves a
    // trace. The new view belongs to `made`: the returned pointer is valid until the next
    // successful replacement or the end of the services, whichever comes first.
    ISegmentView* ReplaceWithFusionSectionView(ISegmentView& view, const zolib::Plane& plane,
                                               const FusionSettings& fusion, const ImageData::ViewSettings&,
                                               std::int32_t orientation) override
    {
        replaced = &view;
        if (!makesViews)
            return nullptr;
        made = std::make_unique<ConversionFusionSectionView>();
        made->plane = plane;
        made->orientation = orientation;
        made->fusion = fusion;
        made->selected = view.IsSelectedInPane();
        return made.get();
    }
    // Indexing the map adds a false entry for an unknown view. An empty map after a conversion
    // therefore shows that the fusion display was neither set nor asked for.
    bool IsFusionDisplayOn(const ISegmentView& view) override { return fusionShown[&view]; }
    void SetFusionShown(ISegmentView& view, bool shown) override { fusionShown[&view] = shown; }
    // An unknown view reads as mode 0 and gets an entry by being read, so an empty map means the
    // mode was not even looked at.
    std::int32_t GetViewMode(const ISegmentView& view) override { return viewModes[&view]; }
    void SetViewMode(ISegmentView& view, std::int32_t mode) override { viewModes[&view] = mode; }

    std::vector<std::int32_t> selectionModes;
    std::map<const ISegmentView*, utility::intrusive_ptr<odm::SeriesBase_C>> shownSeries;
    utility::intrusive_ptr<odm::SeriesBase_C> volumeSeries;
    zolib::Point3 volumeCenter;
    bool makesViews = true;
    ISegmentView* replaced = nullptr;
    std::unique_ptr<ConversionFusionSectionView> made;
    std::map<const ISegmentView*, bool> fusionShown;
    std::map<const ISegmentView*, std::int32_t> viewModes;
};

// Every call makes a new object, so two series with the same UID would still differ in the pointer
// comparisons of these tests.
utility::intrusive_ptr<odm::SeriesBase_C> ConversionSeries(const std::string& uid)
{
    auto series = odm::SeriesBase_C::Create(nullptr);
    series->SetSeriesUID(uid);
    return series;
}

// Counts notification 3 while it lives.
class ConversionNotificationCount : public CNotificationTarget {
public:
    // The target is registered for exactly its own lifetime, so a test must create it before the
    // conversion it watches. Copying is ruled out because a copy would unregister in its
    // destructor without ever having registered.
    ConversionNotificationCount() { NotificationManagerHolder::Get().Register(*this); }
    ~ConversionNotificationCount() override { NotificationManagerHolder::Get().Unregister(*this); }
    ConversionNotificationCount(const ConversionNotificationCount&) = delete;
    ConversionNotificationCount& operator=(const ConversionNotificationCount&) = delete;
    // Entries and map are static because the map is returned by reference and must outlive the
    // call. The end marker closes the table, and the root map is linked in as the parent.
    const NotificationMap& GetNotificationMap() const override
    {
        static constexpr NotificationMapEntry entries[] = {
            NotificationEntry<&ConversionNotificationCount::OnActiveViewChanged>(NotificationCode::ActiveViewChanged),
            kEndOfNotificationMap,
        };
        static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
        return map;
    }
    INT_PTR OnActiveViewChanged(UINT_PTR, UINT_PTR)
    {
        ++count;
        return 0;
    }
    int count = 0;
};

class ManualRegistrationConversionTest : public testing::Test {
protected:
    void SetUp() override
    {
        services = std::make_shared<ConversionServices>();
        // Installs the services for the code under test to reach; each test gets a fresh object,
        // so records do not carry over from one test to the next.
        workspacetest::UseWorkspaceNeighbours(services);
        parameters.firstSeries = first;
        parameters.secondSeries = second;
        parameters.correlation = utility::intrusive_ptr<odm::CorrelationBase_C>(new ConversionCorrelation(6));
        services->volumeSeries = first;
        // Three different non-zero coordinates, so a swapped axis or a default origin would show
        // up in the expected plane.
        services->volumeCenter = zolib::Point3{10.0, -20.0, 35.5};
    }
    void TearDown() override { workspacetest::UseWorkspaceNeighbours(nullptr); }

    utility::intrusive_ptr<odm::SeriesBase_C> first = ConversionSeries("1.2.3.1");
    utility::intrusive_ptr<odm::SeriesBase_C> second = ConversionSeries("1.2.3.2");
    utility::intrusive_ptr<odm::SeriesBase_C> other = ConversionSeries("1.2.3.9");
    std::shared_ptr<ConversionServices> services;
    CRegistrationParams parameters;
    ConversionSegment segment;
};

TEST_F(ManualRegistrationConversionTest, AnImageViewOfAnotherSeriesBecomesAnAxialFusionSectionThroughTheBaseCentre)
{
    ConversionImageView view;
    view.selected = true;
    services->shownSeries[&view] = other;
    view.segment = &segment;
    // A plane the result must not take: the view shows another series, so its image plane, with
    // its normal along x, has no bearing on the base series.
    segment.imagePlane = std::make_unique<zolib::Plane>(zolib::Point3{0.0, 0.0, 0.0}, zolib::Point3{1.0, 0.0, 0.0});
    ConversionNotificationCount notifications;

    ConvertViewForManualRegistration(&view, &parameters);

    ASSERT_EQ(services->replaced, &view);
    ASSERT_NE(services->made, nullptr);
    ConversionFusionSectionView& made = *services->made;
    EXPECT_EQ(made.orientation, 1);
    // Expected coefficients are A = 0, B = 0, C = 1 and D = -35.5, since D is minus the normal
    // times the point. Only the z of the centre counts for an axial plane.
    const zolib::Plane axial(zolib::Point3{10.0, -20.0, 35.5}, zolib::Point3{0.0, 0.0, 1.0});
    EXPECT_DOUBLE_EQ(made.plane.A(), axial.A());
    EXPECT_DOUBLE_EQ(made.plane.B(), axial.B());
    EXPECT_DOUBLE_EQ(made.plane.C(), axial.C());
    EXPECT_DOUBLE_EQ(made.plane.D(), axial.D());
    // One selection for the base series and one for the fused series, both of the same kind.
    EXPECT_EQ(services->selectionModes, (std::vector<std::int32_t>{147, 147}));
    EXPECT_EQ(made.fusion.GetBaseSeries().series, first);
    EXPECT_EQ(made.fusion.GetFusedSeries().series, second);
    EXPECT_EQ(made.fusion.GetFusedCorrelation(), parameters.correlation);
    EXPECT_EQ(made.fusion.GetDisplayType(), 4);
    EXPECT_EQ(made.fusion.GetRegistrationSwitch1(), 1);
    // An image view follows the selected point.
    EXPECT_TRUE(made.online);
    EXPECT_TRUE(services->fusionShown[&made]);
    EXPECT_EQ(services->viewModes[&made], 18);
    // The source view was selected in its pane and the new view takes that over, so the change of
    // active view is announced exactly once.
    EXPECT_EQ(notifications.count, 1);
}

TEST_F(ManualRegistrationConversionTest, AnImageViewOfTheBaseSeriesKeepsItsImagePlane)
{
    ConversionImageView view;
    services->shownSeries[&view] = first;
    view.segment = &segment;
    // A plane at y = 4 with its normal along y gives B = 1 and D = -4. The volume centre would
    // have given an axial plane instead, with B = 0.
    segment.imagePlane = std::make_unique<zolib::Plane>(zolib::Point3{0.0, 4.0, 0.0}, zolib::Point3{0.0, 1.0, 0.0});
    ConversionNotificationCount notifications;

    ConvertViewForManualRegistration(&view, &parameters);

    ASSERT_NE(services->made, nullptr);
    EXPECT_DOUBLE_EQ(services->made->plane.B(), 1.0);
    EXPECT_DOUBLE_EQ(services->made->plane.D(), -4.0);
    EXPECT_EQ(segment.askedView, &view);
    // Not the selected view of its pane: nothing is announced.
    EXPECT_EQ(notifications.count, 0);
}

TEST_F(ManualRegistrationConversionTest, AnAutomaticRegistrationLeavesTheViewModeAtZero)
{
    parameters.correlation = utility::intrusive_ptr<odm::CorrelationBase_C>(new ConversionCorrelation(8));
    // This view has neither a shown series nor a segment; the conversion must still produce a
    // fusion section view from it.
    ConversionImageView view;

    ConvertViewForManualRegistration(&view, &parameters);

    ASSERT_NE(services->made, nullptr);
    // Zero is also what the map gives for a view whose mode was not set, so this holds whether the
    // conversion writes 0 or writes nothing.
    EXPECT_EQ(services->viewModes[services->made.get()], 0);
    EXPECT_TRUE(services->fusionShown[services->made.get()]);
}

TEST_F(ManualRegistrationConversionTest, AFusionSectionViewIsKeptAndTakesTheOnlineFlagOfItsOwn)
{
    ConversionFusionSectionView view;
    services->shownSeries[&view] = first;
    view.online = true;

    ConvertViewForManualRegistration(&view, &parameters);

    EXPECT_EQ(services->replaced, nullptr);
    // The view was online before and its switch is not touched, while the fusion display and the
    // view mode are still set as for a newly made view.
    EXPECT_EQ(view.onlineSwitches, 0);
    EXPECT_TRUE(services->fusionShown[&view]);
    EXPECT_EQ(services->viewModes[&view], 18);
}

TEST_F(ManualRegistrationConversionTest, AViewThatCannotBeReplacedStaysAsItIs)
{
    services->makesViews = false;
    ConversionImageView view;
    ConversionNotificationCount notifications;

    ConvertViewForManualRegistration(&view, &parameters);

    // The replacement was tried and returned null. From there on nothing may be set on the old
    // view and nothing announced.
    EXPECT_EQ(services->replaced, &view);
    EXPECT_TRUE(services->fusionShown.empty());
    EXPECT_TRUE(services->viewModes.empty());
    EXPECT_EQ(notifications.count, 0);
}

TEST_F(ManualRegistrationConversionTest, WithoutParametersTheFusionGoesOffAndViewModeEighteenReturnsToZero)
{
    ConversionFusionSectionView view;
    services->fusionShown[&view] = true;
    services->viewModes[&view] = 18;

    // Null parameters ask for the way back: the view itself is kept, its fusion display is
    // switched off and mode 18 is undone.
    ConvertViewForManualRegistration(&view, nullptr);

    EXPECT_FALSE(services->fusionShown[&view]);
    EXPECT_EQ(services->viewModes[&view], 0);
    EXPECT_EQ(services->replaced, nullptr);
}

TEST_F(ManualRegistrationConversionTest, WithoutParametersAnotherViewModeStays)
{
    ConversionImageView view;
    // A mode other than 18 did not come from the conversion, so the way back must leave it as it
    // is.
    services->viewModes[&view] = 7;

    ConvertViewForManualRegistration(&view, nullptr);

    EXPECT_EQ(services->viewModes[&view], 7);
    // Not a fusion view: its fusion display is not touched.
    EXPECT_EQ(services->fusionShown.count(&view), 0u);
}

TEST_F(ManualRegistrationConversionTest, NothingHappensWithoutAView)
{
    // A null view is tried both ways, with and without parameters, and must return before a
    // selection is built or a replacement asked for.
    ConvertViewForManualRegistration(nullptr, &parameters);
    ConvertViewForManualRegistration(nullptr, nullptr);
    EXPECT_EQ(services->replaced, nullptr);
    EXPECT_TRUE(services->selectionModes.empty());
}

}
