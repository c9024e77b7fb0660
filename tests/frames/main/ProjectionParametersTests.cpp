// The projection parameters of the active view: the volume, start image and stored projection
// the main frame takes from a view or a series, with the mode and region a stored projection
// recorded, over object-model series and fake views.
#include "frames/main/CMainFrame.h"
#include "tests/frames/main/DerivedViewTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using derivedviews::ImagePtr;
using derivedviews::Key;
using derivedviews::SeriesPtr;

// The enhanced CT class UID of DICOM. AddStack gives it to the images of `enhanced`; with such a
// start image the frame is expected to look through the series for a projectable position instead
// of giving up when the view's own selection is refused.
constexpr const char* kEnhancedCt = "1.2.840.10008.5.1.4.1.1.2.1";

// Fills the record field by field. The region comes by value and is moved in, so the caller's own
// pointer still holds its object and can be compared afterwards.
StoredProjectionParameters Recorded(std::int32_t mode, std::uint8_t hasRegion,
                                    utility::intrusive_ptr<IStructure> region, std::uint8_t regionFlag,
                                    float regionValue)
{
    StoredProjectionParameters recorded;
    recorded.mode = mode;
    recorded.hasRegion = hasRegion;
    recorded.region = std::move(region);
    recorded.regionFlag = regionFlag;
    recorded.regionValue = regionValue;
    return recorded;
}

// A CT stack of three slices at one time point, a series of projections computed from its
// slices, a multi-frame object, and an enhanced CT of two slices at two time points.
class ProjectionParameters : public derivedviews::DerivedViewTest {
public:
    // A test without a table works on the series made here; a test that loops over cases calls
    // MakeSeries again for each case.
    ProjectionParameters() { MakeSeries(); }

    // The series anew: a series keeps its projection answers until its images change.
    void MakeSeries()
    {
        // Emptied first because the tests address the images by index: ctImages[0] and
        // enhancedImages[0] must be the first slices of the newest stacks.
        ctImages.clear();
        enhancedImages.clear();
        ct = AddStack(3, 1, ctImages);
        // The sources are listed as slices 3, 1, 2, not in stack order, so the start image
        // expected for a stored projection is worked out by FirstSource and not read off this
        // list.
        projections = AddProjections({ctImages[2], ctImages[0], ctImages[1]}, projectionImage);
        // Another projection, of the first slice only: the series' first image decides.
        ImagePtr second = AddImage(projections, 2);
        second->AddSourceReference({second->GetSopClassUid(), ctImages[0]->GetInstanceKey().uid, -1});
        multiFrameSeries = AddSeries();
        seriesstandin::ImageSpec frames;
        // Three source frames within one image object make the multi-frame case, whose expected
        // volume is the series with an empty key.
        frames.sourceFrames = 3;
        multiFrame = AddImage(multiFrameSeries, 1, frames);
        enhanced = AddStack(2, 2, enhancedImages, kEnhancedCt);
    }

    // The view shows the selection with the image current.
    void Show(odm::SeriesSubset selection, ImagePtr image)
    {
        // Selection and current image are replaced together, so nothing of an earlier call stays
        // in the view. A null image stands for a view without a current image.
        view.selection = std::move(selection);
        view.image = std::move(image);
    }

    // Only the keys named are refused.
    void Refuse(std::set<Key> keys)
    {
        // The lambda owns the set, since it is asked later, while the frame searches, when the
        // argument of this call is gone.
        projection.SetAnswer([keys = std::move(keys)](const Key& key) { return !keys.contains(key); });
    }

    // The first image of the projection sources in reference order.
    ImagePtr FirstSource() const
    {
        // A plain search for the smallest instance UID; the test for null lets the first image in,
        // and an empty list would give null.
        ImagePtr first;
        for (const ImagePtr& image : ctImages) {
            if (!first || image->GetInstanceKey().uid < first->GetInstanceKey().uid)
                first = image;
        }
        return first;
    }

    // MakeSeries replaces all of these, so a pointer copied before the call names a series of the
    // former round. Tables built ahead of their loop therefore reach them through the fixture.
    SeriesPtr ct;
    std::vector<ImagePtr> ctImages; // (1, 1), (2, 1), (3, 1)
    SeriesPtr projections;
    ImagePtr projectionImage;
    SeriesPtr multiFrameSeries;
    ImagePtr multiFrame;
    SeriesPtr enhanced;
    std::vector<ImagePtr> enhancedImages; // (1, 1), (2, 1), (1, 2), (2, 2)
};

// Each case sets up the view and the answers about projectable keys, calls UpdateMIPCreateInfo
// with the view and no series, and compares the returned flag and the filled fields with one
// Expected value.
TEST_F(ProjectionParameters, AViewFillsTheVolumeAndStartImageByWhatItShows)
{
    using T = ProjectionParameters;
    // Without a volume the call fails.
    struct Expected {
        // Null here also means that the call must return false.
        SeriesPtr series; // of the volume
        Key key;
        ImagePtr start;
        bool stored = false;          // the stored projection is the projection series' first image
        bool buildsSelection = false; // for the image view type, from the data source's image
    };
    struct Case {
        const char* name;
        // Functions instead of values: the table is built once, but the series are made anew for
        // each case, so arranging and expecting must read the fixture after MakeSeries.
        std::function<void(T&)> arrange;
        std::function<Expected(T&)> expected;
    };
    // A default Expected: no series, an empty key, no start image and both flags false.
    const auto nothing = [](T&) { return Expected{}; };
    const Case cases[] = {
        {"a stored projection series: the source's stack, its first source image",
         [](T& t) { t.Show({t.projections}, t.projectionImage); },
         [](T& t) {
             // The view shows `projections`, yet the volume is the CT stack its images were
             // computed from. The start image is the source with the smallest UID, and `true` asks
             // for the projection itself in storedProjection.
             return Expected{t.ct, {-1, 1}, t.FirstSource(), true};
         }},
        {"a plain stack that can be projected: the view's selection and current image",
         [](T& t) {
             t.Show({t.ct, {-1, 1}}, t.ctImages[1]);
         },
         [](T& t) {
             return Expected{t.ct, {-1, 1}, t.ctImages[1]};
         }},
        {"a multi-frame object: its whole series, though the view shows one position",
         [](T& t) {
             t.Show({t.multiFrameSeries, {1}}, t.multiFrame);
             // Both the empty key and the shown position are refused and the volume is still
             // expected, so a refused key must not stop a multi-frame object.
             t.Refuse({{}, {1}});
         },
         [](T& t) {
             return Expected{t.multiFrameSeries, {}, t.multiFrame};
         }},
        {"an enhanced start image: the series' first projectable position instead",
         [](T& t) {
             t.Show({t.enhanced, {-1, 1}}, t.enhancedImages[0]);
             // With {-1, 1} refused, the next stack of the series is {-1, 2}, which is the
             // expected key.
             t.Refuse({{-1, 1}});
         },
         [](T& t) {
             // The volume moves to the second time point while the start image stays the view's
             // current one, from the first.
             return Expected{t.enhanced, {-1, 2}, t.enhancedImages[0]};
         }},
        {"an enhanced start image and no projectable position: nothing",
         [](T& t) {
             t.Show({t.enhanced, {-1, 1}}, t.enhancedImages[0]);
             t.projection.SetAnswer([](const Key&) { return false; });
         },
         nothing},
        {"another start image with an unprojectable selection: nothing",
         [](T& t) {
             // The same refusal as in the enhanced case, but a plain CT image as the start: no
             // other position is looked for.
             t.Show({t.ct, {-1, 1}}, t.ctImages[0]);
             t.Refuse({{-1, 1}});
         },
         nothing},
        {"no start image with an unprojectable selection: nothing",
         [](T& t) {
             // The stack {-1, 2} of this series would be accepted, but without a start image the
             // frame is not to search for it.
             t.Show({t.enhanced, {-1, 1}}, nullptr);
             t.view.seriesView = false;
             t.Refuse({{-1, 1}});
         },
         nothing},
        {"an image view without a selection: the stack of its data source's image",
         [](T& t) {
             t.Show({}, t.ctImages[2]);
             // With an empty selection, the data source's image is what leads to the series and
             // its stack; the last `true` expects the key selection built on the way.
             t.view.dataSourceImage = t.ctImages[2];
         },
         [](T& t) {
             return Expected{t.ct, {-1, 1}, t.ctImages[2], false, true};
         }},
        {"a view that is no series view and shows nothing: nothing",
         [](T& t) {
             t.view.seriesView = false;
             t.view.imageView = false;
             // The data source has an image here too, but a view that is neither a series view nor
             // an image view must not use it.
             t.view.dataSourceImage = t.ctImages[0];
         },
         nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case may change the view, the projection answers and the recorded selection types, so
        // all are reset. Arranging comes after MakeSeries because it picks images from the new
        // series.
        view = viewfakes::View{};
        view.name = "view";
        projection.SetAnswer({});
        MakeSeries();
        viewfakes::TheWorld().keySelectionTypes.clear();
        c.arrange(*this);
        const Expected expected = c.expected(*this);
        CMIPCreateInfo info;
        // What an earlier call left is cleared.
        info.startImage = enhancedImages[3];
        info.storedProjection = projectionImage;
        info.volume = {enhanced, {2, 2}};

        // The checks below run for failing cases too: the view is recorded even then, while
        // volume, start image and stored projection must be empty.
        EXPECT_EQ(frame->UpdateMIPCreateInfo(info, viewfakes::As<IFrameView>(&view), nullptr),
                  expected.series != nullptr);
        EXPECT_EQ(info.view, viewfakes::As<IFrameView>(&view));
        // The context is filled for a series view and null for other views.
        EXPECT_EQ(info.viewContext, view.seriesView ? &view : nullptr);
        EXPECT_EQ(info.volume.series, expected.series);
        EXPECT_EQ(info.volume.key, expected.key);
        EXPECT_EQ(info.startImage, expected.start);
        EXPECT_EQ(info.storedProjection, expected.stored ? projectionImage : nullptr);
        EXPECT_EQ(viewfakes::TheWorld().keySelectionTypes,
                  expected.buildsSelection ? std::vector<int>{11} : std::vector<int>{});
    }
}

TEST_F(ProjectionParameters, AGivenSeriesTakesItsFirstProjectablePositionAndItsFirstImage)
{
    // The refusal goes by key and not by series, so it applies to the first stack of `enhanced` as
    // well as to that of `ct`.
    Refuse({{-1, 1}});
    Show({ct, {-1, 1}}, ctImages[1]);
    // The view shows the CT stack with its second image; a series passed explicitly must win over
    // both, so the two rounds expect the same result.
    for (IFrameView* from : {static_cast<IFrameView*>(nullptr), viewfakes::As<IFrameView>(&view)}) {
        SCOPED_TRACE(from != nullptr ? "with a view" : "without a view");
        CMIPCreateInfo info;
        ASSERT_TRUE(frame->UpdateMIPCreateInfo(info, from, enhanced));
        EXPECT_EQ(info.volume.series, enhanced);
        EXPECT_EQ(info.volume.key, (Key{-1, 2}));
        // The view's current image is not the series' own.
        EXPECT_EQ(info.startImage, enhancedImages[2]);
        EXPECT_EQ(info.storedProjection, nullptr);
    }
    CMIPCreateInfo info;
    EXPECT_FALSE(frame->UpdateMIPCreateInfo(info, nullptr, nullptr)) << "neither a view nor a series";
    EXPECT_EQ(info.view, nullptr);
    EXPECT_EQ(info.volume.series, nullptr);
}

TEST_F(ProjectionParameters, AStoredProjectionGivesItsModeAndRegionOthersKeepThoseOfAnEarlierCall)
{
    // Two separate objects, so that comparing pointers tells which region the record ended up
    // with.
    const utility::intrusive_ptr<IStructure> earlierRegion(new derivedviews::Region());
    const utility::intrusive_ptr<IStructure> storedRegion(new derivedviews::Region());
    const StoredProjectionParameters limited = Recorded(1, 1, storedRegion, 1, 7.5f);
    // The region object is not taken without a region.
    const StoredProjectionParameters whole = Recorded(0, 0, storedRegion, 0, 3.2f);

    struct Case {
        const char* name;
        // Points to the constants above, which outlive the loop; null chooses the plain stack.
        const StoredProjectionParameters* stored; // none: the view shows the plain stack
        std::int32_t mode;
        std::uint8_t hasRegion;
        bool storedRegionTaken; // else the earlier region when `hasRegion`, else none
        std::uint8_t regionFlag;
        float regionValue;
    };
    const Case cases[] = {
        {"limited to a region: all five", &limited, 1, 1, true, 1, 7.5f},
        {"without a region: mode and region byte, no region object, the earlier flag and value", &whole, 0, 0, false, 1,
         9.3f},
        {"no stored projection: all five of the earlier call", nullptr, 1, 1, false, 1, 9.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeSeries();
        sections.stored.clear();
        if (c.stored != nullptr) {
            // The entry is keyed by the address of the projection image, which MakeSeries has just
            // replaced; it can be written only after that call.
            sections.stored[projectionImage.get()] = *c.stored;
            Show({projections}, projectionImage);
        } else {
            Show({ct, {-1, 1}}, ctImages[0]);
        }
        CMIPCreateInfo info;
        // What an earlier call left. The flag and value 9.3 must survive in the second and third
        // case, where 3.2 from the record would show that too much was taken.
        info.projectionMode = 1;
        info.hasRegion = 1;
        info.region = earlierRegion;
        info.regionFlag = 1;
        info.regionValue = 9.3f;
        ASSERT_TRUE(frame->UpdateMIPCreateInfo(info, viewfakes::As<IFrameView>(&view), nullptr));
        EXPECT_EQ(info.projectionMode, c.mode);
        EXPECT_EQ(info.hasRegion, c.hasRegion);
        // Limited projection: the stored region. Plain stack: the earlier region. Projection
        // without a region: null, although its record holds a region object.
        const utility::intrusive_ptr<IStructure> region = c.storedRegionTaken   ? storedRegion
                                                          : c.stored == nullptr ? earlierRegion
                                                                                : utility::intrusive_ptr<IStructure>();
        EXPECT_EQ(info.region, region);
        EXPECT_EQ(info.regionFlag, c.regionFlag);
        EXPECT_EQ(info.regionValue, c.regionValue);
    }
}

TEST_F(ProjectionParameters, ActivatingAViewRefillsTheFramesRecord)
{
    Show({projections}, projectionImage);
    frame->OnViewActivated(viewfakes::As<IFrameView>(&view));
    // A reference to the frame's own record, so it is read here before the next activation refills
    // it.
    const CMIPCreateInfo& info = frame->GetMIPCreateInfo();
    EXPECT_EQ(info.view, viewfakes::As<IFrameView>(&view));
    EXPECT_EQ(info.volume.series, ct);
    EXPECT_EQ(info.storedProjection, projectionImage);

    // A view that shows nothing empties it.
    viewfakes::View waveform;
    waveform.seriesView = false;
    waveform.imageView = false;
    frame->OnViewActivated(viewfakes::As<IFrameView>(&waveform));
    // The record names the newly active view even though there is nothing to project; only its
    // contents are empty.
    EXPECT_EQ(frame->GetMIPCreateInfo().view, viewfakes::As<IFrameView>(&waveform));
    EXPECT_EQ(frame->GetMIPCreateInfo().volume.series, nullptr);
    EXPECT_EQ(frame->GetMIPCreateInfo().startImage, nullptr);
    EXPECT_EQ(frame->GetMIPCreateInfo().storedProjection, nullptr);
}

TEST_F(ProjectionParameters, TheRecordFollowsItsViewWhenTheImagesOfItsSeriesArrive)
{
    struct Case {
        const char* what;
        bool recordKept;                          // false: the record is let go of its view before the change
        // A pointer to a member, resolved in the loop, because the series it names is replaced by
        // MakeSeries in each round.
        SeriesPtr ProjectionParameters::*changed; // null member: every series changed
        int changeKind;
        bool refilled;
    };
    // The kinds of change the open studies report to the frame.
    constexpr int kOpenStudiesChanged = 1;
    constexpr int kImagesArrived = 3;
    const Case cases[] = {
        {"images of the shown series arrived", true, &ProjectionParameters::ct, kImagesArrived, true},
        {"every series changed", true, nullptr, kOpenStudiesChanged, true},
        {"images of another series arrived", true, &ProjectionParameters::multiFrameSeries, kImagesArrived, false},
        {"the record was emptied since (its study closed)", false, &ProjectionParameters::ct, kImagesArrived, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeSeries();
        // The view becomes active while its series has no images yet: nothing to project.
        Show({}, nullptr);
        // Starts from an empty record with mode 1, so that the mode found after the refill can be
        // traced back to here.
        frame->GetMIPCreateInfo() = CMIPCreateInfo();
        frame->GetMIPCreateInfo().projectionMode = 1;
        frame->OnViewActivated(viewfakes::As<IFrameView>(&view));
        // Makes sure the volume seen later comes from OnSeriesChanged and not from the activation.
        ASSERT_EQ(frame->GetMIPCreateInfo().volume.series, nullptr);
        if (!c.recordKept)
            frame->GetMIPCreateInfo() = CMIPCreateInfo();

        Show({ct, {-1, 1}}, ctImages[0]);
        // The view has its images by now, but the frame learns of them through this call. A null
        // series stands for a change to all of them.
        frame->OnSeriesChanged(c.changed != nullptr ? this->*c.changed : SeriesPtr(), c.changeKind);
        const CMIPCreateInfo& info = frame->GetMIPCreateInfo();
        // Without a refill the record stays without volume and start image, although the view
        // itself could now fill both.
        EXPECT_EQ(info.volume.series, c.refilled ? ct : SeriesPtr());
        EXPECT_EQ(info.startImage, c.refilled ? ctImages[0] : ImagePtr());
        if (c.refilled) {
            EXPECT_EQ(info.projectionMode, 1) << "the mode the user chose stays";
        }
    }
}
}
