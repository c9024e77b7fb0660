/*
 * Exercises the core of an image: its SOP class, series and plane geometry, its links to replaced
 * and replacing images, and the graphs it keeps over a frame source. Ownership is checked through
 * reference counts, where 1 means that only the test still holds the object. A newer image holds
 * the one it replaced, while the older image finds its replacement without keeping it alive. Kept
 * graphs sit in slots chosen by key, and they go when the frame source is replaced or released.
 */
#include "ImageCoreTestObject.h"
#include "TestImage.h"

#include "imagedata/DICOM.h"
#include "imagedata/DataProperties.h"
#include "imagedata/Graph.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/Series.h"
#include "tests/imagedata/TestFrameSource.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcuid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

using imagecoretest::MakeRecordObject;
using odm::Image;
using qvtest::TestImage;

namespace {

// Each call makes a new stored object as well as a new image, so images from separate calls share
// nothing until a test links them.
utility::intrusive_ptr<TestImage> MakeImage(const std::string& sopClass = UID_SecondaryCaptureImageStorage)
{
    return TestImage::Make(MakeRecordObject(sopClass));
}

// A graph with only a frame selector over a source whose every sample is its frame number + 1.
struct KeptGraph {
    // The source has 4 x 3 samples and 5 frames. The struct keeps its own references to source and
    // graph, so a graph that no image keeps has a count of exactly 1.
    utility::intrusive_ptr<ImageDataTests::TestFrameSource> source{new ImageDataTests::TestFrameSource(4, 3, 5)};
    utility::intrusive_ptr<ImageData::Graph> graph;

    KeptGraph()
    {
        // The record must state the same size as the source. The other properties keep their
        // defaults.
        ImageData::DataProperties record;
        record.geometry.width = 4;
        record.geometry.height = 3;
        graph = new ImageData::Graph(record, source);
    }
};

int FirstSample(ImageData::Graph& graph)
{
    // The frame stays in a local variable while its first sample is read. The -1 for an invalid
    // frame cannot be mistaken for a sample, which lies between 0 and 255.
    const ImageData::FrameData frame = graph.GetOutputFrame();
    return frame.IsValid() ? static_cast<const std::uint8_t*>(frame.pixels)[0] : -1;
}

}

TEST(Image, TheEnhancedClassesAreExactlyTheFiveMultiFrameClasses)
{
    struct Case {
        std::string uid;
        bool enhanced;
    };
    const std::string tomosynthesis = UID_BreastTomosynthesisImageStorage;
    // The match has to be exact. The near misses would pass a comparison by prefix or one that
    // trims blanks.
    const Case cases[] = {
        {UID_EnhancedCTImageStorage, true},
        {UID_EnhancedMRImageStorage, true},
        {UID_EnhancedMRColorImageStorage, true},
        {UID_EnhancedPETImageStorage, true},
        {tomosynthesis, true},
        {UID_CTImageStorage, false},
        {std::string(UID_EnhancedMRImageStorage) + ".1", false},            // a longer text with the same start
        {tomosynthesis.substr(0, tomosynthesis.size() - 1), false},         // one digit short
        {std::string(UID_EnhancedPETImageStorage) + " ", false},            // padded
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uid);
        // The free function and the flag on the image are checked against the same table, so they
        // cannot drift apart.
        EXPECT_EQ(odm::IsEnhancedSOPClass(c.uid), c.enhanced);
        const auto image = MakeImage(c.uid);
        EXPECT_EQ(image->GetSopClassUid(), c.uid);
        EXPECT_EQ(image->IsEnhanced(), c.enhanced);
    }
}

TEST(Image, DestructionLetsGoOfEverythingTheImageHeld)
{
    const auto object = MakeRecordObject();
    const utility::intrusive_ptr<odm::Series> series(new odm::Series());
    const utility::intrusive_ptr<ImageData::DICOM> source(new ImageData::DICOM());
    KeptGraph kept;
    const auto older = MakeImage();
    {
        // The image lives only in this block, so the counts read after it show what its destructor
        // let go.
        auto image = TestImage::Make(object, series);
        older->LinkReplacement(image);
        image->SetFrameSource(source);
        image->SetCachedGraph(kept.graph, 7);
        EXPECT_EQ(image->GetDicomObject(), object);
        EXPECT_EQ(image->GetDataSource(), source.get());
        // Proves that the image really held the object. Without this, the count of 1 below would
        // also be met by an image that never took a reference.
        EXPECT_GT(object->use_count(), 1);
    }
    EXPECT_EQ(object->use_count(), 1);
    EXPECT_EQ(series->use_count(), 1);
    EXPECT_EQ(source->use_count(), 1);
    EXPECT_EQ(kept.graph->use_count(), 1);
    EXPECT_EQ(older->use_count(), 1) << "the replaced image is released";
    // The older image still knows that it was replaced, although the replacement can no longer be
    // fetched. Callers must therefore check the result of GetLinkedImage even when HasLinkedImage
    // is true.
    EXPECT_TRUE(older->HasLinkedImage());
    EXPECT_FALSE(older->GetLinkedImage()) << "the newer image is gone";
}

TEST(Image, TheSeriesComparesAsTheOneLastSet)
{
    const utility::intrusive_ptr<odm::Series> first(new odm::Series());
    const utility::intrusive_ptr<odm::Series> second(new odm::Series());
    const auto image = TestImage::Make(MakeRecordObject(), first);
    struct Step {
        const char* name;
        utility::intrusive_ptr<odm::Series> set;
        bool inFirst;
        bool inSecond;
        bool inNone;
    };
    // The first step sets the series that the image already has, so setting the same one again
    // must change nothing. Asking for null is true only while the image is in no series.
    const Step steps[] = {
        {"made in the first series", first, true, false, false},
        {"moved to the second series", second, false, true, false},
        {"taken out of every series", nullptr, false, false, true},
        {"back in the first series", first, true, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        image->SetSeries(step.set);
        // Read after SetSeries, which may itself change the count, so that only the three
        // comparisons are measured.
        const long firstCount = first->use_count();
        EXPECT_EQ(image->IsInSeries(first.get()), step.inFirst);
        EXPECT_EQ(image->IsInSeries(second.get()), step.inSecond);
        EXPECT_EQ(image->IsInSeries(nullptr), step.inNone);
        EXPECT_EQ(first->use_count(), firstCount) << "comparing takes no reference";
    }
}

TEST(Image, ThePlaneGeometryIsTheRecordLastSet)
{
    const auto image = MakeImage();
    EXPECT_EQ(image->GetPlaneGeometry(), nullptr);
    EXPECT_FALSE(image->HasPlaneGeometry());
    auto first = std::make_unique<ImagePlaneGeometry>();
    ASSERT_TRUE(first->SetFromPositionAndOrientation(10, 10, 1.0, 1.0, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}));
    // The raw address is kept because ownership moves to the image on the next line. The image
    // must hand out this very record, not a copy.
    const ImagePlaneGeometry* firstRecord = first.get();
    image->SetPlaneGeometry(std::move(first));
    EXPECT_EQ(image->GetPlaneGeometry(), firstRecord);
    EXPECT_TRUE(image->HasPlaneGeometry());
    auto second = std::make_unique<ImagePlaneGeometry>();
    // This plane lies at z = 5, parallel to the first one at z = 0. The origin is therefore 5 away
    // from it, and the distance below tells the two records apart.
    ASSERT_TRUE(second->SetFromPositionAndOrientation(10, 10, 1.0, 1.0, {0, 0, 5}, {1, 0, 0}, {0, 1, 0}));
    const ImagePlaneGeometry* secondRecord = second.get();
    image->SetPlaneGeometry(std::move(second));
    ASSERT_EQ(image->GetPlaneGeometry(), secondRecord);
    EXPECT_DOUBLE_EQ(image->GetPlaneGeometry()->GetPlane().DistanceTo({0, 0, 0}), 5.0);
    // A record that is not valid is handed out, but the image has no plane geometry.
    auto invalid = std::make_unique<ImagePlaneGeometry>();
    const ImagePlaneGeometry* invalidRecord = invalid.get();
    image->SetPlaneGeometry(std::move(invalid));
    EXPECT_EQ(image->GetPlaneGeometry(), invalidRecord);
    EXPECT_FALSE(image->HasPlaneGeometry());
    image->SetPlaneGeometry(nullptr);
    EXPECT_EQ(image->GetPlaneGeometry(), nullptr);
    EXPECT_FALSE(image->HasPlaneGeometry());
}

TEST(ImageLinks, AnImageReplacedTwiceKeepsTheNewestReplacement)
{
    const auto old = MakeImage();
    const auto newer = MakeImage();
    const auto newest = MakeImage();
    EXPECT_FALSE(old->HasLinkedImage());
    EXPECT_FALSE(old->GetLinkedImage());
    old->LinkReplacement(newer);
    old->LinkReplacement(newest);
    EXPECT_TRUE(old->HasLinkedImage());
    // The second link overwrites the first: the old image leads to the newest one and no longer to
    // the one in between.
    EXPECT_EQ(old->GetLinkedImage(), newest);
    EXPECT_EQ(newest->GetReplacedImageOrSelf(), old);
}

TEST(ImageLinks, ANewerImageReplacingTwoInTurnKeepsOnlyTheMostRecent)
{
    auto first = MakeImage();
    const auto second = MakeImage();
    const auto newer = MakeImage();
    first->LinkReplacement(newer);
    second->LinkReplacement(newer);
    EXPECT_EQ(newer->GetReplacedImageOrSelf(), second);
    // A newer image has room for one replaced image, so linking the second gives up its reference
    // to the first. Only the test's own reference is left.
    EXPECT_EQ(first->use_count(), 1) << "the first replaced image was released";
    EXPECT_EQ(first->GetLinkedImage(), newer) << "the older link stays";
    EXPECT_EQ(second->GetReplacedImageOrSelf(), second) << "an image that replaced nothing answers itself";
}

TEST(ImageLinks, SameOrReplacementHoldsForTheImageAndItsDirectReplacementOnly)
{
    const auto old = MakeImage();
    const auto newer = MakeImage();
    const auto newest = MakeImage();
    const auto stranger = MakeImage();
    old->LinkReplacement(newer);
    // Builds a chain of three. The comparison looks one link forward or back and does not walk the
    // chain, so old and newest count as different.
    newer->LinkReplacement(newest);
    struct Case {
        const char* what;
        const Image* image;
        const Image* other;
        bool same;
    };
    // The table holds plain pointers, which stay valid because the four references above outlive
    // it.
    const Case cases[] = {
        {"itself", old.get(), old.get(), true},
        {"its replacement", old.get(), newer.get(), true},
        {"the image it replaced", newer.get(), old.get(), true},
        {"a replacement of its replacement", old.get(), newest.get(), false},
        {"an unrelated image", old.get(), stranger.get(), false},
        {"no image", old.get(), nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.image->IsSameOrReplacement(c.other), c.same);
    }
}

TEST(ImageLinks, OnlyAnImageThatReplacedAnotherSaysItDid)
{
    const auto old = MakeImage();
    const auto newer = MakeImage();
    EXPECT_FALSE(old->HasReplacedImage());
    EXPECT_FALSE(newer->HasReplacedImage());
    // Linking an image to itself must be ignored. An image that held a reference to itself would
    // never be destroyed.
    old->LinkReplacement(old);
    EXPECT_FALSE(old->HasReplacedImage()) << "an image never replaces itself";
    old->LinkReplacement(newer);
    EXPECT_TRUE(newer->HasReplacedImage());
    EXPECT_FALSE(old->HasReplacedImage()) << "the replaced image was replaced, it replaced nothing";
    EXPECT_TRUE(old->HasLinkedImage());
    EXPECT_FALSE(newer->HasLinkedImage());
}

TEST(ImageLinks, ABiplaneCounterpartFollowsItsReplacementAndKeepsIt)
{
    const auto planeA = MakeImage();
    auto planeB = MakeImage();
    EXPECT_FALSE(planeA->GetBiplaneCounterpart()) << "not paired";
    // The pair is stored as a serial number and not as a reference, so being paired does not keep
    // the other plane alive.
    planeA->SetBiplaneCounterpartSerial(Image::GetSerial(planeB));
    EXPECT_EQ(planeA->GetBiplaneCounterpart(), planeB);

    const auto newB = MakeImage();
    planeB->LinkReplacement(newB);
    // The stored number is still that of the old plane B, so the lookup has to follow that image's
    // link to reach its replacement.
    EXPECT_EQ(planeA->GetBiplaneCounterpart(), newB);
    // The old plane B is gone: the pair now goes straight to its replacement.
    planeB = nullptr;
    EXPECT_EQ(planeA->GetBiplaneCounterpart(), newB);

    // A replacement that no longer exists leaves no counterpart.
    auto replacedAgain = MakeImage();
    const auto pairedWithIt = MakeImage();
    pairedWithIt->SetBiplaneCounterpartSerial(Image::GetSerial(replacedAgain));
    {
        // Nothing but this block holds the replacement, and the link from the older image does not
        // keep it. It is destroyed at the closing brace.
        const auto gone = MakeImage();
        replacedAgain->LinkReplacement(gone);
    }
    EXPECT_FALSE(pairedWithIt->GetBiplaneCounterpart());
    // Asked twice because the first call clears the stored number, so the second takes the path of
    // an image without a pair and must also answer null.
    EXPECT_FALSE(pairedWithIt->GetBiplaneCounterpart()) << "the counterpart number was cleared";
}

TEST(ImageCachedGraphs, AThirdKeyIsNotKeptAndReleasingAllKeepsTheKeys)
{
    const auto image = MakeImage();
    KeptGraph a, b, c;
    image->SetCachedGraph(a.graph, 7);
    image->SetCachedGraph(b.graph, 9);
    // There are two slots, taken by keys 7 and 9 in order of arrival. A further key is refused
    // instead of pushing out an older graph.
    image->SetCachedGraph(c.graph, 11);
    EXPECT_EQ(image->GetCachedGraph(0, 7), a.graph);
    EXPECT_EQ(image->GetCachedGraph(0, 9), b.graph);
    EXPECT_FALSE(image->GetCachedGraph(0, 11));
    EXPECT_EQ(c.graph->use_count(), 1) << "the third graph is not kept";

    // A null graph with key -1 lets go of all kept graphs at once. Both counts fall back to the
    // one reference held by KeptGraph.
    image->SetCachedGraph(nullptr, -1);
    EXPECT_EQ(a.graph->use_count(), 1);
    EXPECT_EQ(b.graph->use_count(), 1);
    EXPECT_FALSE(image->GetCachedGraph(0, 7));
    // The keys stay: 9 still has its slot, and 11 still finds none.
    image->SetCachedGraph(c.graph, 11);
    EXPECT_FALSE(image->GetCachedGraph(0, 11));
    // Key 9 still owns its slot, so the graph refused under 11 is accepted here.
    image->SetCachedGraph(c.graph, 9);
    EXPECT_EQ(image->GetCachedGraph(0, 9), c.graph);
}

TEST(ImageCachedGraphs, AKeptGraphShowsTheAskedFrameAndTurnsStaleWithTheDisplayState)
{
    const auto image = MakeImage();
    KeptGraph kept;
    image->SetCachedGraph(kept.graph, 7);
    EXPECT_FALSE(image->IsCachedGraphStale(7));
    // The first argument is the frame and the second the key. The frame is selected on the kept
    // graph itself, so its first sample becomes 3 + 1 = 4.
    const auto graph = image->GetCachedGraph(3, 7);
    ASSERT_EQ(graph, kept.graph);
    EXPECT_EQ(FirstSample(*graph), 4) << "frame 3 selected and computed";
    // The same graph is moved back to frame 1, giving 1 + 1 = 2. Callers share one graph per key
    // and must not expect an earlier frame to stay selected.
    EXPECT_EQ(FirstSample(*image->GetCachedGraph(1, 7)), 2);

    image->MarkCachedGraphsStale();
    EXPECT_TRUE(image->IsCachedGraphStale(7));
    // Here -1 does not stand for all keys as it does when releasing. A key without a slot is
    // simply not stale, whatever the marks on the others.
    EXPECT_FALSE(image->IsCachedGraphStale(-1));
    EXPECT_FALSE(image->IsCachedGraphStale(8)) << "a key without a slot";
    image->SetCachedGraph(kept.graph, 7);
    EXPECT_FALSE(image->IsCachedGraphStale(7)) << "storing the graph again clears its mark";
}

// A graph is kept only over the frame source it was built on: one built before another thread
// replaced or released the source is dropped, so that the next user builds over the current one.
TEST(ImageCachedGraphs, AGraphIsKeptOnlyOverTheSourceItWasBuiltOn)
{
    struct Case {
        const char* name;
        bool replaced;
        bool released;
        bool kept;
    };
    const Case cases[] = {
        {"the source is still the image's", false, false, true},
        {"the source was replaced", true, false, false},
        {"the source was released", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto image = MakeImage();
        // The test keeps its own reference, so the source passed to SetCachedGraph below is still
        // alive after the image has replaced or released it.
        const utility::intrusive_ptr<ImageData::DICOM> builtOn(new ImageData::DICOM());
        image->SetFrameSource(builtOn);
        // This graph really runs over a test source of its own. The image goes by the source named
        // in the call, not by looking inside the graph.
        KeptGraph built;
        if (c.replaced)
            image->SetFrameSource(utility::intrusive_ptr<ImageData::DICOM>(new ImageData::DICOM()));
        if (c.released)
            image->ReleaseFrameSource();
        // This form takes the source that the graph was built on and tells whether the graph was
        // kept. A caller that gets false still holds a usable graph, but the next lookup finds
        // none.
        EXPECT_EQ(image->SetCachedGraph(built.graph, 7, *builtOn), c.kept);
        EXPECT_EQ(image->GetCachedGraph(0, 7) == built.graph, c.kept);
        // A kept graph counts 2, one reference from KeptGraph and one from the image. A refused
        // graph must stay at 1.
        EXPECT_EQ(built.graph->use_count(), c.kept ? 2 : 1) << "a graph not kept is let go";
    }
}

// Using a kept graph runs the caller's work on the graph of that key only, and tells whether
// there was one.
TEST(ImageCachedGraphs, UsingAKeptGraphRunsOnTheGraphOfTheKey)
{
    const auto image = MakeImage();
    int runs = 0;
    const auto count = [&](ImageData::Graph&) { ++runs; };
    // Nothing is kept yet, so the call answers false and must not run the work. The run count is
    // checked after the wrong key has been tried as well.
    EXPECT_FALSE(image->UseCachedGraph(7, count));
    KeptGraph kept;
    image->SetCachedGraph(kept.graph, 7);
    EXPECT_FALSE(image->UseCachedGraph(9, count)) << "another key";
    EXPECT_EQ(runs, 0);

    const ImageData::Graph* used = nullptr;
    int sample = -1;
    EXPECT_TRUE(image->UseCachedGraph(7, [&](ImageData::Graph& graph) {
        used = &graph;
        // UseCachedGraph is given no frame, so the work selects one itself before it reads. Frame
        // 2 gives 2 + 1 = 3.
        graph.SetCurrentFrame(2);
        sample = FirstSample(graph);
    }));
    EXPECT_EQ(used, kept.graph.get());
    EXPECT_EQ(sample, 3) << "frame 2 selected and computed";
}

TEST(ImageFrameSource, ReplacingOrReleasingTheSourceDropsTheKeptGraphsAndTheOldSource)
{
    const auto image = MakeImage();
    const utility::intrusive_ptr<ImageData::DICOM> first(new ImageData::DICOM());
    const utility::intrusive_ptr<ImageData::DICOM> second(new ImageData::DICOM());
    KeptGraph kept;
    image->SetFrameSource(first);
    image->SetCachedGraph(kept.graph, 7);
    // A kept graph belongs to the source that was current when it was stored. Replacing the source
    // must drop the graph too, or key 7 would go on showing frames of the old one.
    image->SetFrameSource(second);
    EXPECT_EQ(image->GetFrameSource(), second);
    EXPECT_EQ(first->use_count(), 1);
    EXPECT_EQ(kept.graph->use_count(), 1);
    EXPECT_FALSE(image->GetCachedGraph(0, 7));

    image->ReleaseFrameSource();
    // Both ways of asking must agree after the release: the counted reference is empty and the
    // plain pointer is null.
    EXPECT_FALSE(image->GetFrameSource());
    EXPECT_EQ(image->GetDataSource(), nullptr);
    // The image held the only other reference, so a count of 1 shows that the release really let
    // the source go.
    EXPECT_EQ(second->use_count(), 1);
}
