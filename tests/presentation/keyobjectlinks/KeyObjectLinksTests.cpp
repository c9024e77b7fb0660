// A key object selection linked to open studies: which references the images fulfil (plain
// images for their whole object, the frame images of enhanced objects by frame, re-keyed when the
// frames are filed under another UID), non-image objects marking references, the virtual slices
// per study and their cache, forgetting a study, and the frames' view of the slices.
#include "KeyObjectLinksFixture.h"

#include "core/events/Event.h"
#include "frames/neighbours/PresentationStates.h"
#include "presentation/keyobjects/KeyObjectFrameServices.h"

#include "tests/app/notify/NotifyTestSupport.h"

#include <array>
#include <atomic>
#include <future>
#include <map>

namespace keyobjectlinkstest {
namespace {

// Frames are read from the SOP instance key because the instance key may count from a
// concatenation source: with an offset of 10, frame 4 would show as 14. The set is not in frame
// order, hence the sort. Two images of one frame stay two entries, so {1, 1, 4} does not pass for
// {1, 4}.
std::vector<std::int32_t> ObjectFramesOf(const std::set<ImagePtr>& images)
{
    std::vector<std::int32_t> frames;
    frames.reserve(images.size());
    for (const ImagePtr& image : images)
        frames.push_back(image->GetSopInstanceKey().frame);
    std::sort(frames.begin(), frames.end());
    return frames;
}

// A slice list reduced to what the tests compare: images as a set, since their order is not at
// issue here, and the placeholders' UIDs.
struct SliceCounts {
    std::set<ImagePtr> images;
    std::vector<std::string> placeholders; // in list order
    // Starts true, so a list without images or without placeholders counts as well ordered.
    bool imagesFirst = true;
};

SliceCounts Describe(const kos::KeyObjectSelection::SliceContainerPtr& list)
{
    SliceCounts counts;
    // The image is asked for first, so a slice that answered both would count as an image; one
    // with neither is passed over. The list itself must not be null.
    for (const odm::VirtualSlice& slice : list->OwnElements()) {
        if (const ImagePtr image = slice.GetImage()) {
            // Judged before this image is inserted: an image that arrives after a placeholder
            // turns the flag false, and the && keeps it false. Image, placeholder, image gives
            // false at the third slice.
            counts.imagesFirst = counts.imagesFirst && counts.placeholders.empty();
            counts.images.insert(image);
        } else if (const auto placeholder = slice.GetVirtualImage()) {
            counts.placeholders.push_back(placeholder->GetSopInstanceUid());
        }
    }
    return counts;
}

// Counts the selection's link events, heard on the emitting thread. Each handler reads the
// selection from another thread and waits for it, as a receiver that asks the selection what
// changed does: a selection still locked while it raised the event would leave that read
// waiting, and the event is then counted as raised under the lock.
class EventCounter {
public:
    // The selection has to outlive the counter, because the handler and the reads it starts keep a
    // raw pointer to it. The tests therefore declare the selection first.
    explicit EventCounter(const SelectionPtr& selection)
        : m_handler(
              [this, watched = selection.get()](const utility::intrusive_ptr<kos::ObjectSelection>& raised) {
                  // The event is static and shared by all selections, so events raised for another
                  // one are sorted out by address.
                  if (raised.get() != watched)
                      return;
                  ++m_count;
                  // Kept rather than joined here: a read left waiting ends only once the
                  // selection is unlocked.
                  m_reads.push_back(std::async(std::launch::async, [watched] { watched->GetReferences(); }));
                  // launch::async matters here: a deferred task would not run during wait_for, and
                  // its status would be taken for a locked selection. The time limit turns a
                  // deadlock into a count, at the price of one full wait per locked event.
                  if (m_reads.back().wait_for(qvtest::kPatience) != std::future_status::ready)
                      ++m_raisedLocked;
              },
              nullptr)
    {
        // Subscribed in the body, once the counters, the list of reads and the handler are built,
        // as the handler uses them from the first event on.
        kos::ObjectSelection::event_KOSObjectLinkChanged.Subscribe(m_handler);
    }
    int Count() const { return m_count.load(); }
    int RaisedLocked() const { return m_raisedLocked.load(); }

private:
    std::atomic<int> m_count{0};
    std::atomic<int> m_raisedLocked{0};
    // A future from std::async waits for its task when it is destroyed, so the end of this vector
    // joins the reads still running.
    std::vector<std::future<void>> m_reads;
    events::handler<decltype(kos::ObjectSelection::event_KOSObjectLinkChanged)> m_handler;
};

class KeyObjectLinks : public ::testing::Test {
protected:
    // Members are initialised in this order: study needs world and studyUid, series needs study.
    // They are destroyed in reverse, so the fixture's own pointers are released before world goes.
    // GoogleTest builds a new fixture for each test, so tests may reuse UIDs.
    LinkWorld world;
    const std::string studyUid = kRoot + "1";
    const std::string seriesUid = kRoot + "1.1";
    StudyPtr study = world.Study(studyUid);
    SeriesPtr series = LinkWorld::Series(study, seriesUid);

    // A selection of one image of the study and of a report of it.
    SelectionPtr ImageAndReport(const std::string& imageUid, const std::string& reportUid)
    {
        // Both references are to whole objects. The image's has no series UID, so these tests
        // match it by study and instance UID alone.
        return world.Selection(
            {Ref(studyUid, imageUid), Ref(studyUid, reportUid, -1, kRoot + "1.2", "COMPOSITE", kBasicTextReport)});
    }
    // The report filed and opened in the study; false when it could not be filed.
    bool OpenReport(const std::string& reportUid)
    {
        // Series 1.2 is the one ImageAndReport names. The && below stops before AddObject when
        // filing gave null.
        const ObjectPtr report = world.Copy(studyUid, kRoot + "1.2", reportUid, "test-SR.dcm");
        return report && study->AddObject(report, true);
    }

    // A second study beside the first, one image in each, and a selection of both images linked
    // to the studies given in `order` (0 the first study, 1 the second).
    struct TwoStudies {
        // Tests unpack this struct by position, so the order of its members matters to them; the
        // last test calls them second, first, other and selection.
        StudyPtr other;
        ImagePtr here;
        ImagePtr there;
        SelectionPtr selection;
    };
    TwoStudies LinkTwoStudies(const std::array<int, 2>& order = {0, 1})
    {
        TwoStudies two;
        // Opened after the fixture's study whatever the order argument says. That argument changes
        // the linking sequence alone: {1, 0} links this study first.
        two.other = world.Study(kRoot + "2");
        const SeriesPtr otherSeries = LinkWorld::Series(two.other, kRoot + "2.1");
        two.here = world.Image(series, kRoot + "1.1.12");
        two.there = world.Image(otherSeries, kRoot + "2.1.1");
        two.selection = world.Selection({Ref(studyUid, kRoot + "1.1.12"), Ref(kRoot + "2", kRoot + "2.1.1")});
        const StudyPtr studies[] = {study, two.other};
        // LinkStudies also answers true when nothing matched, so the images are compared as well
        // before a test builds on the links.
        EXPECT_TRUE(two.selection->LinkStudies({studies[order[0]], studies[order[1]]}));
        EXPECT_EQ(LinkedImages(two.selection), (std::set<ImagePtr>{two.here, two.there}));
        return two;
    }
};

// ------------------------------------------------------------------ matching images

TEST_F(KeyObjectLinks, PlainImageReferencedByFramesKeepsOneMatchedWholeObjectReference)
{
    // Frames 0 and 2 have keys of their own, hence two unresolved references at the start. Linking
    // folds them into one reference with frame -1, because a plain image stands for its whole
    // object.
    const std::string uid = kRoot + "1.1.1";
    const ImagePtr image = world.Image(series, uid);
    ASSERT_TRUE(image);
    const SelectionPtr selection = world.Selection({Ref(studyUid, uid, 0), Ref(studyUid, uid, 2)});
    ASSERT_EQ(selection->GetUnresolvedCount(), 2);

    EXPECT_TRUE(selection->LinkStudies({study}));

    // auto makes a copy, so the reference taken from it below points into this snapshot and not
    // into the selection.
    const auto references = selection->GetReferences();
    ASSERT_EQ(references.size(), 1u) << "the frame references are gone";
    const Reference& whole = references.begin()->second;
    EXPECT_EQ(whole.frameIndex, -1);
    EXPECT_TRUE(whole.matched);
    EXPECT_EQ(whole.valueType, "IMAGE") << "the copy keeps its fields";
    EXPECT_EQ(selection->GetUnresolvedCount(), 0);
    EXPECT_EQ(LinkedImages(selection), std::set<ImagePtr>{image});
    EXPECT_EQ(LinkedStudies(selection), std::set<StudyPtr>{study});
    // Frame 5 was never referenced, so the lookup has to fall back from the frame to the entry
    // with frame -1.
    const Reference* found = selection->FindReference(studyUid, {uid, 5, 1});
    ASSERT_NE(found, nullptr) << "the whole-object reference covers every frame";
    EXPECT_EQ(found->frameIndex, -1);
    ExpectSymmetric(selection, {study});
}

// Both ways in are tried, the single image and the whole study. LinkStudies answers true all the
// same, so its result does not tell whether anything matched.
TEST_F(KeyObjectLinks, AnImageNoReferenceNamesStaysUnlinked)
{
    const ImagePtr image = world.Image(series, kRoot + "1.1.2");
    const SelectionPtr selection = world.Selection({Ref(studyUid, kRoot + "1.1.99")});
    selection->LinkImage(image);
    EXPECT_TRUE(selection->LinkStudies({study}));
    EXPECT_TRUE(LinkedImages(selection).empty());
    EXPECT_TRUE(LinkedStudies(selection).empty()) << "a study without a matching image is not linked";
    EXPECT_EQ(selection->GetUnresolvedCount(), 1);
    ExpectSymmetric(selection, {study});
}

// The frame images of one enhanced object, filed under the object's own UID or under a
// concatenation source's: a whole-object reference links every frame image, frame references
// exactly the images of those object frames.
TEST_F(KeyObjectLinks, EnhancedObjectFramesMatchByObjectFrame)
{
    struct Case {
        const char* name;
        FrameKeying keying;
        // Counted from 0: the frame numbers 2 and 5 of the case names are 1 and 4 here.
        std::vector<std::int32_t> referencedFrames; // empty: the whole object
        std::vector<std::int32_t> linkedFrames;
    };
    // No object is filed under this UID; it appears in the instance keys, where object frame 1
    // becomes 11 and frame 4 becomes 14. The expected frames are object frames, so they read the
    // same for both keyings.
    const std::string source = kRoot + "9.9.9";
    const Case cases[] = {
        {"own UID, whole object", {}, {}, {0, 1, 2, 3, 4, 5}},
        {"own UID, frame numbers 2 and 5", {}, {1, 4}, {1, 4}},
        {"concatenation source, whole object", {source, 10}, {}, {0, 1, 2, 3, 4, 5}},
        {"concatenation source, frame numbers 2 and 5", {source, 10}, {1, 4}, {1, 4}},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a series and an object of its own, with UIDs ending in .101 to .104 for
        // the series, because the study keeps the images of earlier cases through the loop.
        const std::string ownSeries = seriesUid + ".10" + std::to_string(++made);
        const SeriesPtr frameSeries = LinkWorld::Series(study, ownSeries);
        const std::string uid = ownSeries + ".1";
        const ObjectPtr object = world.EnhancedCt(studyUid, ownSeries, uid, 6);
        ASSERT_TRUE(object);
        const std::vector<ImagePtr> frames = LinkWorld::FrameImages(frameSeries, object, 6, c.keying);
        ASSERT_TRUE(frames.front()->IsEnhancedMultiFrame()) << "by its SOP class";

        std::vector<Reference> references;
        // An empty list becomes one reference with frame -1, and the loop below then adds nothing.
        // References name the object's own UID here, even where the images are filed under the
        // source.
        if (c.referencedFrames.empty())
            references.push_back(Ref(studyUid, uid, -1, ownSeries, "IMAGE", kEnhancedCtImage));
        for (const std::int32_t frame : c.referencedFrames)
            references.push_back(Ref(studyUid, uid, frame, ownSeries, "IMAGE", kEnhancedCtImage));
        const SelectionPtr selection = world.Selection(references);

        // The study also holds the frame images of earlier cases. Were they drawn in, their frames
        // would turn up as duplicates in ObjectFramesOf.
        EXPECT_TRUE(selection->LinkStudies({study}));

        const std::set<ImagePtr> linked = LinkedImages(selection);
        EXPECT_EQ(ObjectFramesOf(linked), c.linkedFrames);
        for (const ImagePtr& image : linked)
            EXPECT_EQ(image->GetSopInstanceKey().uid, uid);
        EXPECT_EQ(selection->GetUnresolvedCount(), 0);
        // In the concatenation cases the references went in under uid and must now carry the
        // source's UID: linking re-keys them to agree with the images. Their frame after that is
        // printed on failure but not compared.
        const std::string keyUid = c.keying.keyUid.empty() ? uid : c.keying.keyUid;
        for (const auto& [key, reference] : selection->GetReferences()) {
            EXPECT_TRUE(reference.matched) << reference.frameIndex;
            EXPECT_EQ(reference.sopInstanceUid, keyUid) << "filed as the frame images are";
            EXPECT_EQ(reference.seriesUid, ownSeries);
        }
        ExpectSymmetric(selection, {study});
    }
}

// A frame image that joins after the selection was linked: the whole-object reference takes it.
TEST_F(KeyObjectLinks, EnhancedFrameImageLinkedOneByOne)
{
    // Frame 1 is covered twice, by the whole-object reference and by one of its own, so the test
    // can tell which of them remains.
    const std::string uid = seriesUid + ".5";
    const ObjectPtr object = world.EnhancedCt(studyUid, seriesUid, uid, 3);
    ASSERT_TRUE(object);
    const std::vector<ImagePtr> frames = LinkWorld::FrameImages(series, object, 3);
    const SelectionPtr selection =
        world.Selection({Ref(studyUid, uid, -1, seriesUid), Ref(studyUid, uid, 1, seriesUid)});
    // LinkStudies is not called in this test, so LinkImage has to link the study along with the
    // image.
    for (const ImagePtr& frame : frames)
        selection->LinkImage(frame);
    // Linking the same image a second time must change nothing.
    selection->LinkImage(frames[1]);
    EXPECT_EQ(LinkedImages(selection), std::set<ImagePtr>(frames.begin(), frames.end()));
    EXPECT_EQ(selection->GetReferences().size(), 1u) << "the whole-object reference replaces the frame's";
    EXPECT_EQ(LinkedStudies(selection), std::set<StudyPtr>{study});
    ExpectSymmetric(selection, {study});
}

// The series puts a new image of the same object in place of the linked one: the selection
// holds the new image alone, and the old one no longer holds the selection.
TEST_F(KeyObjectLinks, ReplacingImageTakesThePlaceOfTheLinkedOne)
{
    const std::string uid = kRoot + "1.1.16";
    const ImagePtr old = world.Image(series, uid);
    const SelectionPtr selection = world.Selection({Ref(studyUid, uid)});
    EXPECT_TRUE(selection->LinkStudies({study}));
    ASSERT_EQ(LinkedImages(selection), std::set<ImagePtr>{old});

    // The new slice takes the object and both keys of the old one, so the two images differ in
    // identity alone and a comparison by key could not tell them apart.
    const utility::intrusive_ptr<Slice_C> slice = Slice_C::Create(old->GetDicomObject(), nullptr);
    slice->SetInstanceKey(old->GetInstanceKey());
    slice->SetSopInstanceKey(old->GetSopInstanceKey());
    const ImagePtr replacement(slice);
    // The series has to take the image in first: after that the old image leads to its replacement
    // through GetLinkedImage, and LinkImage is tried in that state.
    ASSERT_GE(series->AddImage(replacement, true), 0);
    ASSERT_EQ(old->GetLinkedImage(), replacement);
    selection->LinkImage(replacement);

    EXPECT_EQ(LinkedImages(selection), std::set<ImagePtr>{replacement});
    // A cast to a reference throws when the image is no Slice_C, so a wrong type fails the test
    // instead of giving a null pointer.
    EXPECT_TRUE(dynamic_cast<Slice_C&>(*old).GetKeyObjectSelections().empty());
    EXPECT_TRUE(slice->IsInKeyObjectSelection(utility::intrusive_ptr<kos::ObjectSelection>(selection.get())));
    ExpectSymmetric(selection, {study});
}

// ------------------------------------------------------------------ other objects

TEST_F(KeyObjectLinks, ReportAddedAfterLinkingMarksItsReferenceWithOneEvent)
{
    const std::string imageUid = kRoot + "1.1.3";
    const std::string reportUid = kRoot + "1.2.1";
    const ImagePtr image = world.Image(series, imageUid);
    const SelectionPtr selection = ImageAndReport(imageUid, reportUid);
    // Subscribed before LinkStudies, so the count of 0 below covers the linking itself.
    EventCounter events(selection);
    EXPECT_TRUE(selection->LinkStudies({study}));
    ASSERT_EQ(selection->GetUnresolvedCount(), 1) << "the report is not open yet";
    EXPECT_EQ(events.Count(), 0);

    // Opening the report and telling the selection about it are two steps here; the mark names the
    // object by its UIDs.
    ASSERT_TRUE(OpenReport(reportUid));
    selection->MarkOtherObject(studyUid, reportUid);

    EXPECT_EQ(selection->GetUnresolvedCount(), 0);
    EXPECT_EQ(events.Count(), 1);
    const auto references = selection->GetReferences();
    // A mark sets otherObject and leaves matched false. Either flag settles a reference, which is
    // why the unresolved count is 0 with one of each.
    const auto marked = references.find({studyUid, reportUid, -1});
    ASSERT_NE(marked, references.end());
    EXPECT_TRUE(marked->second.otherObject);
    EXPECT_FALSE(marked->second.matched);
    EXPECT_EQ(LinkedImages(selection), std::set<ImagePtr>{image}) << "the links stay";
    // The image's reference was already settled by its match, so marking it must stay silent.
    selection->MarkOtherObject(studyUid, imageUid);
    EXPECT_EQ(events.Count(), 1) << "a matched reference changes nothing the user sees";

    selection->UnmarkOtherObject(studyUid, reportUid);
    EXPECT_EQ(selection->GetUnresolvedCount(), 1) << "the report left again";
    EXPECT_EQ(events.Count(), 2);
    // Asked last, so that it covers both events, the one from the mark and the one from its
    // removal.
    EXPECT_EQ(events.RaisedLocked(), 0) << "the selection stays locked while it raises the event";
}

TEST_F(KeyObjectLinks, ReportOpenWhenLinkingIsMarkedWithoutEvent)
{
    const std::string imageUid = kRoot + "1.1.4";
    const std::string reportUid = kRoot + "1.2.2";
    const ImagePtr image = world.Image(series, imageUid);
    // Opened before the selection is linked, and the test never calls MarkOtherObject: LinkStudies
    // has to find the report among the study's objects by itself.
    ASSERT_TRUE(OpenReport(reportUid));
    const SelectionPtr selection = ImageAndReport(imageUid, reportUid);
    EventCounter events(selection);

    EXPECT_TRUE(selection->LinkStudies({study}));

    EXPECT_EQ(selection->GetUnresolvedCount(), 0);
    EXPECT_EQ(events.Count(), 0);
    const auto references = selection->GetReferences();
    // at throws when the key is missing, which GoogleTest reports as a failure.
    EXPECT_TRUE(references.at({studyUid, reportUid, -1}).otherObject);
    EXPECT_FALSE(references.at({studyUid, imageUid, -1}).otherObject) << "an image's object is no other object";
    EXPECT_TRUE(references.at({studyUid, imageUid, -1}).matched);
}

// ------------------------------------------------------------------ virtual slices

TEST_F(KeyObjectLinks, VirtualSlicesAreKeptUntilANewImageLinks)
{
    const ImagePtr first = world.Image(series, kRoot + "1.1.5");
    // The second reference has no image yet, which leaves a later link that has to change the
    // list.
    const SelectionPtr selection = world.Selection({Ref(studyUid, kRoot + "1.1.5"), Ref(studyUid, kRoot + "1.1.6")});
    EXPECT_TRUE(selection->LinkStudies({study}));

    // Held through the whole test, so its address can't be reused and the pointer comparisons
    // below tell the containers apart.
    const auto built = kos::GetKeyObjectVirtualSlices(selection, study);
    ASSERT_TRUE(built);
    EXPECT_EQ(Describe(built).images, std::set<ImagePtr>{first});
    EXPECT_EQ(kos::GetKeyObjectVirtualSlices(selection, study), built) << "the same container twice";

    const ImagePtr second = world.Image(series, kRoot + "1.1.6");
    // The link drops the cached container, so the next request builds one with both images instead
    // of adding to the one already handed out.
    selection->LinkImage(second);
    const auto rebuilt = kos::GetKeyObjectVirtualSlices(selection, study);
    EXPECT_NE(rebuilt, built);
    EXPECT_EQ(Describe(rebuilt).images, (std::set<ImagePtr>{first, second}));
    EXPECT_EQ(Describe(built).images, std::set<ImagePtr>{first}) << "a holder's list never changes";

    // No image is new here, yet the container is dropped all the same, so a different container is
    // no sign of a different content.
    EXPECT_TRUE(selection->LinkStudies({study}));
    EXPECT_NE(kos::GetKeyObjectVirtualSlices(selection, study), rebuilt) << "linking the study again drops it";
}

// A study without links and a null study both get an empty container, so a caller may use the
// result without a null check.
TEST_F(KeyObjectLinks, VirtualSlicesAreNeverNull)
{
    const SelectionPtr selection = world.Selection({Ref(studyUid, kRoot + "1.1.7")});
    const StudyPtr empty = world.Study(kRoot + "2");
    for (const StudyPtr& asked : {empty, StudyPtr()}) {
        const auto list = kos::GetKeyObjectVirtualSlices(selection, asked);
        ASSERT_TRUE(list);
        EXPECT_EQ(list->Count(), 0u);
    }
}

TEST_F(KeyObjectLinks, UnresolvedVirtualImageFollowsTheImagesUntilItsImageLinks)
{
    // Three states in one series: an image already there, a placeholder whose image arrives later,
    // and a placeholder whose reference lacks a series.
    const std::string linkedUid = kRoot + "1.1.8";
    const std::string pendingUid = kRoot + "1.1.9";
    const std::string unlistedUid = kRoot + "1.1.10";
    const ImagePtr linked = world.Image(series, linkedUid);
    // Kept by UID because the placeholder and the real image that follows it are made from the
    // same filed object.
    std::map<std::string, ObjectPtr> objects;
    for (const std::string& uid : {pendingUid, unlistedUid}) {
        objects[uid] = world.Copy(studyUid, seriesUid, uid);
        ASSERT_TRUE(objects[uid]);
        series->AddVirtualImage(utility::intrusive_ptr<odm::VirtualImage_C>(
            new odm::VirtualImage_C(kCtImage, uid, 1, series, nullptr, objects[uid])));
    }
    // The second placeholder's reference has no series: the document's evidence did not list it.
    const SelectionPtr selection =
        world.Selection({Ref(studyUid, linkedUid, -1, seriesUid), Ref(studyUid, pendingUid, -1, seriesUid),
                         Ref(studyUid, unlistedUid)});
    EXPECT_TRUE(selection->LinkStudies({study}));
    EXPECT_EQ(selection->GetUnresolvedCount(), 2) << "a placeholder's object is no other object";

    // Of the two placeholders just the pending one is listed, because its reference names the
    // series. The other stays out of the list although it counts as unresolved.
    const SliceCounts before = Describe(kos::GetKeyObjectVirtualSlices(selection, study));
    EXPECT_EQ(before.images, std::set<ImagePtr>{linked});
    EXPECT_EQ(before.placeholders, std::vector<std::string>{pendingUid});
    EXPECT_TRUE(before.imagesFirst);

    // The steps follow an arriving image: it joins the series, the study resolves the placeholder
    // for it, and the selection links it. The unresolved count is then down from 2 to 1, the rest
    // being the reference without a series.
    const ImagePtr resolved = studytest::SampleStore::AddImage(series, objects[pendingUid]);
    EXPECT_TRUE(study->ResolveVirtualImagesForImage(resolved));
    selection->LinkImage(resolved);

    const SliceCounts after = Describe(kos::GetKeyObjectVirtualSlices(selection, study));
    EXPECT_EQ(after.images, (std::set<ImagePtr>{linked, resolved}));
    EXPECT_TRUE(after.placeholders.empty());
    EXPECT_EQ(selection->GetUnresolvedCount(), 1);
    ExpectSymmetric(selection, {study});
}

// ------------------------------------------------------------------ forgetting studies

TEST_F(KeyObjectLinks, UnlinkingTheOnlyStudyLeavesNothingOfIt)
{
    const std::string uid = kRoot + "1.1.11";
    const ImagePtr image = world.Image(series, uid);
    // Filed under the same study, so that unlinking the study has a document to drop besides the
    // image, the mark and the study link.
    const ObjectPtr document = world.KeyObjectDocument(studyUid, seriesUid, uid);
    ASSERT_TRUE(document);
    const SelectionPtr selection = world.Selection(
        {Ref(studyUid, uid, -1, seriesUid), Ref(studyUid, kRoot + "1.2.3", -1, kRoot + "1.2", "COMPOSITE")});
    selection->SetDocumentObject(document);
    EXPECT_TRUE(selection->LinkStudy(study));
    EXPECT_TRUE(selection->LinkStudies({study}));
    // No object with this UID is opened in the test: the mark goes by the UIDs alone.
    selection->MarkOtherObject(studyUid, kRoot + "1.2.3");
    ASSERT_EQ(selection->GetUnresolvedCount(), 0);
    // This call also has a list built before the unlinking, so the empty list asked for at the end
    // shows that no earlier one is handed out again.
    ASSERT_EQ(kos::GetKeyObjectVirtualSlices(selection, study)->Count(), 1u);
    ExpectSymmetric(selection, {study});

    // True here goes with the last link being removed; the second call below finds nothing to
    // remove and answers false.
    EXPECT_TRUE(selection->UnlinkStudy(study));

    EXPECT_TRUE(LinkedImages(selection).empty());
    EXPECT_TRUE(LinkedStudies(selection).empty());
    EXPECT_TRUE(selection->GetDocumentObjects().empty()) << "the study's document";
    // Both references are still there but open again: unlinking a study clears their flags and
    // keeps them, whereas UnlinkAll removes them.
    EXPECT_EQ(selection->GetUnresolvedCount(), 2) << "no mark of the study is left";
    for (const auto& [key, reference] : selection->GetReferences())
        EXPECT_FALSE(reference.matched || reference.otherObject);
    EXPECT_TRUE(study->GetObjectSelections().empty());
    EXPECT_TRUE(dynamic_cast<Slice_C&>(*image).GetKeyObjectSelections().empty());
    EXPECT_EQ(kos::GetKeyObjectVirtualSlices(selection, study)->Count(), 0u) << "no slice of it either";
    EXPECT_FALSE(selection->UnlinkStudy(study)) << "not linked any more";
}

TEST_F(KeyObjectLinks, UnlinkingOneOfTwoStudiesKeepsTheOther)
{
    const auto [other, here, there, selection] = LinkTwoStudies();

    // False although the study was unlinked: the answer is about the selection having lost its
    // last link, so it turns true with the second study.
    EXPECT_FALSE(selection->UnlinkStudy(other)) << "an image of the first study is still linked";
    EXPECT_EQ(LinkedImages(selection), std::set<ImagePtr>{here});
    EXPECT_EQ(LinkedStudies(selection), std::set<StudyPtr>{study});
    EXPECT_EQ(selection->GetUnresolvedCount(), 1) << "the closed study's reference is open again";
    // The study just unlinked is checked as well, to find a link left on its side.
    ExpectSymmetric(selection, {study, other});

    EXPECT_TRUE(selection->UnlinkStudy(study));
    ExpectSymmetric(selection, {study, other});
}

TEST_F(KeyObjectLinks, UnlinkAllDropsEveryLinkAndReference)
{
    const auto [other, here, there, selection] = LinkTwoStudies();
    ASSERT_EQ(LinkedStudies(selection).size(), 2u);

    // The unresolved count of 0 afterwards comes from having no references, not from matches. The
    // world's destructor calls UnlinkAll on this selection again, so a second call has to be
    // possible.
    selection->UnlinkAll();

    EXPECT_TRUE(LinkedImages(selection).empty());
    EXPECT_TRUE(selection->GetReferences().empty());
    EXPECT_EQ(selection->GetUnresolvedCount(), 0);
    ExpectSymmetric(selection, {study, other});
}

// A study the selection was read from is linked at once, before any image of it matched.
TEST_F(KeyObjectLinks, LinkStudyAnswersWhetherTheStudysLinkWasNew)
{
    // The reference names an image that is not there, so the study link can't come from a match.
    // LinkStudies would leave the study unlinked in this state.
    const SelectionPtr selection = world.Selection({Ref(studyUid, kRoot + "1.1.14")});
    EXPECT_TRUE(selection->LinkStudy(study));
    EXPECT_FALSE(selection->LinkStudy(study));
    EXPECT_EQ(LinkedStudies(selection), std::set<StudyPtr>{study});
    ExpectSymmetric(selection, {study});
}

// ------------------------------------------------------------------ the frames' slices

TEST_F(KeyObjectLinks, FramesGetTheSlicesOfTheKeyImagesStudyOrOfEveryLinkedStudy)
{
    // Linked in the other order: the slices follow the opening order of the studies.
    const auto [second, first, other, selection] = LinkTwoStudies({1, 0});

    // Declared before installed and so destroyed after it: the services are still there when the
    // result of the override goes away.
    kos::KeyObjectFrameServices services;
    const auto installed = OverridePresentationStateServices(services);
    const utility::intrusive_ptr<kos::ObjectSelection> owner(selection.get());
    // Keeps the order of the slices, since the cases compare vectors to pin down the opening
    // order. A placeholder counts as a failure, as both references have their images.
    const auto imagesOf = [](const std::vector<PresentationStateServices::SlicePtr>& slices) {
        std::vector<ImagePtr> images;
        for (const auto& slice : slices) {
            EXPECT_FALSE(slice->GetVirtualImage());
            images.push_back(slice->GetImage());
        }
        return images;
    };

    // The key image picks the study: with a key the slices of that image's study come back, with a
    // null key those of both studies, the fixture's first even though it was linked last.
    const struct {
        const char* name;
        ImagePtr key;
        std::vector<ImagePtr> images;
    } cases[] = {
        {"a key image of the first study", first, {first}},
        {"a key image of the second study", other, {other}},
        {"no key: every linked study", nullptr, {first, other}},
    };
    // Asked through the global accessor and not through the local object, so the installed
    // override is exercised too.
    for (const auto& c : cases)
        EXPECT_EQ(imagesOf(GetPresentationStateServices().GetKeyObjectVirtualSlices(owner, c.key)), c.images) << c.name;

    // A selection of another class gets an empty list and no failure, even with the null key that
    // asks for all linked studies.
    const utility::intrusive_ptr<kos::ObjectSelection> foreign(new studytest::TestSelection("other kind"));
    EXPECT_TRUE(GetPresentationStateServices().GetKeyObjectVirtualSlices(foreign, nullptr).empty());
}

}
}
