// The image set of a key object selection as the main frame makes it through the registered
// answers: the selection's images of the study sorted series by series, each once and a replaced
// one as its replacement, nothing for images still to be loaded, a multi-frame object held as
// one image counted once, the series it shows, and a segment that recognises the set and the
// selection it holds.
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/PresentationStates.h"
#include "frames/neighbours/ScreenSegments.h"
#include "objectmodel/CompareImages.h"
#include "presentation/keyobjects/CObjectSelectionImageSet.h"
#include "presentation/keyobjects/KeyObjectFrameServices.h"
#include "presentation/keyobjects/PresentationScreenSegmentServices.h"
#include "tests/presentation/keyobjectcontainer/KeyObjectContainerFixture.h"
#include "tests/workspace/SegmentStandIns.h"

namespace keyobjectimagesettest {
namespace {

using keyobjectcontainertest::ImagePtr;
using keyobjectcontainertest::NumberedImage;
using keyobjectcontainertest::ObjectPtr;
using keyobjectcontainertest::Ref;
using keyobjectcontainertest::SelectionPtr;
using keyobjectcontainertest::SeriesPtr;
using keyobjectcontainertest::StudyPtr;
using keyobjectlinkstest::LinkWorld;

// The suffix gives this suite its own branch below the shared root, so its UIDs differ from those
// of a suite that appends another number, such as 190.
const std::string kRoot = keyobjectcontainertest::kRoot + "133.";

// The fixture registers both services before a test body runs, because the sets under test are
// made by the static CMainFrame::CreateKeyObjectImageSet, with no frame object to hand them to.
// Tests add series and images to the one study, link a selection to it, and then ask for the set;
// linking comes after the images exist, so that the references have something to match.
class KeyObjectImageSet : public ::testing::Test {
protected:
    KeyObjectImageSet()
    {
        SetPresentationStateServices(std::make_unique<kos::KeyObjectFrameServices>());
        SetScreenSegmentServices(std::make_unique<presentation::PresentationScreenSegmentServices>());
    }
    // The registrations are global and would outlive the fixture, so both are taken back here. The
    // members are destroyed only after this body, so the study and its images are still alive
    // while the services go.
    ~KeyObjectImageSet() override
    {
        SetPresentationStateServices(nullptr);
        SetScreenSegmentServices(nullptr);
    }

    // A series of the study in that display number and image sort mode.
    SeriesPtr Series(const std::string& uid, std::int32_t number, std::int32_t ordering = odm::SortMode::kPosition)
    {
        // The ordering is set while the series is still empty, so images added later meet the sort
        // mode the test asked for.
        SeriesPtr series = studytest::SampleStore::MakeSeries(study, uid, number);
        series->SetOrdering(ordering);
        return series;
    }
    // The copy takes its study UID from the fixture and its series UID from the series, so the
    // three levels agree and a reference built from the same strings can match. Callers assert
    // that the result is not null before they use it.
    ImagePtr Image(const SeriesPtr& series, const std::string& uid, std::int32_t number)
    {
        return NumberedImage(series, world.Copy(studyUid, series->GetSeriesUID(), uid), number);
    }
    // The set the frame makes for a drop of the selection that carried `key`.
    static std::shared_ptr<presentation::CObjectSelectionImageSet> SetOf(const SelectionPtr& selection,
                                                                         const ImagePtr& key)
    {
        std::shared_ptr<CImageSet> made = CMainFrame::CreateKeyObjectImageSet(selection, key);
        // The frame returns the base type, so the cast also checks which concrete set was made. A
        // failed cast is recorded here and null is returned, since a fatal assertion cannot be
        // used in a function that returns a value; each caller therefore asserts on the result
        // again.
        auto set = std::dynamic_pointer_cast<presentation::CObjectSelectionImageSet>(made);
        EXPECT_NE(set, nullptr) << "a set of the selection";
        return set;
    }
    static std::vector<ImagePtr> Entries(const CImageSet& set)
    {
        std::vector<ImagePtr> images;
        set.GetImages(images);
        return images;
    }

    // Declaration order matters: the initialiser of `study` uses both `world` and `studyUid`,
    // which must be constructed before it.
    LinkWorld world;
    const std::string studyUid = kRoot + "1";
    StudyPtr study = world.Study(studyUid);
};

TEST_F(KeyObjectImageSet, MatchedImagesComeSortedSeriesBySeriesEachOnce)
{
    // The later series sorts its images descending.
    const SeriesPtr late = Series(kRoot + "1.2", 2, odm::SortMode::kPosition + 1);
    // The series with the lower display number is created second, and the images below are created
    // alternately, so a set that merely kept creation order would fail.
    const SeriesPtr early = Series(kRoot + "1.1", 1);
    const SeriesPtr other = Series(kRoot + "1.3", 3);
    const ImagePtr l1 = Image(late, kRoot + "1.2.1", 1);
    const ImagePtr e2 = Image(early, kRoot + "1.1.2", 2);
    const ImagePtr l2 = Image(late, kRoot + "1.2.2", 2);
    const ImagePtr e1 = Image(early, kRoot + "1.1.1", 1);
    // An image that no reference names, in a series that does have selected images: it must not
    // come along with its neighbours.
    const ImagePtr unselected = Image(early, kRoot + "1.1.3", 3);
    // Gives the third series an image, so that its absence from the set comes from the selection
    // and not from the series being empty.
    const ImagePtr elsewhere = Image(other, kRoot + "1.3.1", 1);
    ASSERT_TRUE(l1 && e2 && l2 && e1 && unselected && elsewhere);
    // Two frames of one image: one image stands for all of its frames.
    const SelectionPtr selection = world.Selection({Ref(studyUid, kRoot + "1.2.1"), Ref(studyUid, kRoot + "1.1.2", 0),
                                                    Ref(studyUid, kRoot + "1.1.2", 1), Ref(studyUid, kRoot + "1.2.2"),
                                                    Ref(studyUid, kRoot + "1.1.1")});
    ASSERT_TRUE(selection->LinkStudies({study}));

    const auto set = SetOf(selection, l2);
    ASSERT_NE(set, nullptr);
    // Series 1 sorts ascending and gives e1, e2; series 2 sorts descending and gives l2, l1. The
    // references were listed as l1, e2, e2, l2, e1, so neither their order nor the repeated e2
    // shows. The key l2 does not move to the front either.
    EXPECT_EQ(Entries(*set), (std::vector<ImagePtr>{e1, e2, l2, l1}));
    EXPECT_EQ(set->GetSelection(), SelectionPtr(selection));
    // Two references with frame numbers do not make e2 a multi-frame image; the count stays at
    // zero.
    EXPECT_EQ(set->GetMultiFrameCount(), 0);
    EXPECT_TRUE(set->ContainsSeries(early.get()));
    EXPECT_TRUE(set->ContainsSeries(late.get()));
    EXPECT_FALSE(set->ContainsSeries(other.get())) << "no image of it is selected";

    // Each entry starts from default view settings.
    ImageData::ViewSettings settings;
    ASSERT_TRUE(set->GetInitialViewSettings(e1, settings));
    EXPECT_FALSE(settings.alignmentPresent);
    EXPECT_FALSE(settings.processingPresent);
}

TEST_F(KeyObjectImageSet, ImagesStillToBeLoadedGiveNoEntryAndShowNoSeries)
{
    const SeriesPtr series = Series(kRoot + "1.1", 1);
    const std::vector<std::string> uids{kRoot + "1.1.1", kRoot + "1.1.2"};
    for (const std::string& uid : uids) {
        const ObjectPtr object = world.Copy(studyUid, kRoot + "1.1", uid);
        ASSERT_TRUE(object);
        series->AddVirtualImage(utility::intrusive_ptr<odm::VirtualImage_C>(
            new odm::VirtualImage_C(keyobjectlinkstest::kCtImage, uid, 1, series, nullptr, object)));
    }
    const SelectionPtr selection =
        world.Selection({Ref(studyUid, uids[0], -1, kRoot + "1.1"), Ref(studyUid, uids[1], -1, kRoot + "1.1")});
    ASSERT_TRUE(selection->LinkStudy(study));
    ASSERT_TRUE(selection->LinkStudies({study}));
    // Guards the test: the link did find both virtual images, so the empty set below cannot be
    // blamed on references that matched nothing.
    ASSERT_EQ(kos::GetKeyObjectVirtualSlices(selection, study)->Count(), 2u) << "the selection shows the series";

    // No image is carried here, so the key is null; a set must still be made.
    const auto set = SetOf(selection, nullptr);
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(set->IsEmpty());
    EXPECT_FALSE(set->ContainsSeries(series.get())) << "a set without a first image shows nothing";
}

TEST_F(KeyObjectImageSet, TwoFramesOfAMultiFrameObjectHeldAsOneImageGiveOneEntryCountedOnce)
{
    studytest::SampleStore store;
    studytest::CopySpec spec;
    spec.studyUid = studyUid;
    spec.seriesUid = kRoot + "1.1";
    spec.sopUid = kRoot + "1.1.1";
    spec.frames = 3;
    const ObjectPtr object = store.Add(spec);
    ASSERT_TRUE(object);
    const ImagePtr image = NumberedImage(Series(kRoot + "1.1", 1), object, 1);
    ASSERT_TRUE(image);
    // Without this check, a copy written with a single frame would make the count at the end fail
    // for a misleading reason.
    ASSERT_TRUE(IsMultiFrameImage(image.get())) << "three frames in one object";
    // Frame numbers 1 and 3.
    const SelectionPtr selection =
        world.Selection({Ref(studyUid, kRoot + "1.1.1", 0), Ref(studyUid, kRoot + "1.1.1", 2)});
    ASSERT_TRUE(selection->LinkStudies({study}));

    const auto set = SetOf(selection, image);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(Entries(*set), std::vector<ImagePtr>{image});
    // The count goes by image, not by reference: two referenced frames of one object give 1.
    EXPECT_EQ(set->GetMultiFrameCount(), 1);
}

TEST_F(KeyObjectImageSet, AReplacedImageAppearsAsItsReplacement)
{
    const SeriesPtr series = Series(kRoot + "1.1", 1);
    const ImagePtr first = Image(series, kRoot + "1.1.1", 1);
    const ImagePtr second = Image(series, kRoot + "1.1.2", 2);
    ASSERT_TRUE(first && second);
    const SelectionPtr selection = world.Selection({Ref(studyUid, kRoot + "1.1.1"), Ref(studyUid, kRoot + "1.1.2")});
    // Linked before the reload, so the selection has matched the old image and the set has to get
    // from there to the new one.
    ASSERT_TRUE(selection->LinkStudies({study}));
    // Reloaded: the new image takes the old one's place in the series.
    const ObjectPtr reloaded = world.Copy(studyUid, kRoot + "1.1", kRoot + "1.1.1");
    const utility::intrusive_ptr<Slice_C> replacing = Slice_C::Create(reloaded, nullptr);
    replacing->SetInstanceKey({kRoot + "1.1.1", -1, 1});
    replacing->SetSopInstanceKey({kRoot + "1.1.1", -1, 1});
    replacing->SetInstanceNumber(1);
    ASSERT_GE(series->AddImage(ImagePtr(replacing), true), 0);
    // The old image now leads to its replacement.
    ASSERT_EQ(first->GetLinkedImage(), ImagePtr(replacing));

    const auto set = SetOf(selection, second);
    ASSERT_NE(set, nullptr);
    // The replacement carries instance number 1, so it sorts ahead of `second`, just as the old
    // image did.
    EXPECT_EQ(Entries(*set), (std::vector<ImagePtr>{ImagePtr(replacing), second}));
}

TEST_F(KeyObjectImageSet, TheFramesSetIsRecognisedBySegmentsAndHoldsItsSelection)
{
    const SeriesPtr series = Series(kRoot + "1.1", 1);
    const ImagePtr image = Image(series, kRoot + "1.1.1", 1);
    ASSERT_TRUE(image);
    const SelectionPtr selection = world.Selection({Ref(studyUid, kRoot + "1.1.1")});
    ASSERT_TRUE(selection->LinkStudies({study}));
    const std::shared_ptr<CImageSet> set = CMainFrame::CreateKeyObjectImageSet(selection, image);
    ASSERT_NE(set, nullptr);

    // The segment shows a clone of it.
    workspacetest::TestSegment segment;
    ImagePtr shown = image;
    segment.SetImageSet(set.get(), PackedPosition{}, shown, 0, -1.0, true);
    IObjectSelectionImageSet* recognised = segment.GetObjectSelectionImageSet();
    ASSERT_NE(recognised, nullptr);
    // The cast goes sideways, from the selection interface to the image set base, so that both
    // pointers have the same type and can be compared.
    EXPECT_NE(dynamic_cast<CImageSet*>(recognised), set.get()) << "a clone";
    // The clone refers to the same selection object, not to a copy of it.
    EXPECT_EQ(recognised->GetObjectSelection(), selection.get());
    const auto* clone = dynamic_cast<const presentation::CObjectSelectionImageSet*>(recognised);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(Entries(*clone), std::vector<ImagePtr>{image});
    EXPECT_TRUE(clone->ContainsSeries(series.get()));

    // A filler that has nothing to fill from leaves the set as it is.
    const std::shared_ptr<CImageSet> without = CMainFrame::CreateKeyObjectImageSet(nullptr, image);
    ASSERT_NE(without, nullptr);
    EXPECT_TRUE(without->IsEmpty());
    // Takes the clone off the segment; `recognised` and `clone` are raw pointers obtained from it
    // and are not used after this.
    segment.SetImageSet(nullptr, PackedPosition{}, shown, 0, -1.0, true);
}

}
}
