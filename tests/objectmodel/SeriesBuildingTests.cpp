// How images enter a series: additions and replacements with their bookkeeping, biplane
// pairing, the acceptance test of the import, placeholders retired by images and by objects,
// placeholder images of failed loads, the adoption of a real series' information and the
// ordering code; the merge of a replaced image's annotations; the study forgetting the object of
// a destroyed image.
#include "objectmodel/CImageGraphicAnnotations.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Slice_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "settings/SettingsCache.h"
#include "tests/objectmodel/SeriesBuildingStandIns.h"
#include "tests/objectmodel/SeriesStandIns.h"
#include "tests/objectmodel/SigRecordingContainer.h"
#include "tests/objectmodel/SigTemporaryConfig.h"

#include "core/events/Event.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using odm::SeriesBase_C;
using seriesstandin::AsImage;
using seriesstandin::AxialSpec;
using seriesstandin::ImageSpec;
using seriesstandin::MakeImage;
using utility::intrusive_ptr;

// Default UID of World::Series. Several series of one case share it on purpose, to stand for the
// same series met twice.
constexpr const char* kSeriesUid = "1.2.826.0.1.3680043.10.543.5";
constexpr const char* kFrameOfReferenceUid = "1.2.826.0.1.3680043.10.543.6";

// A study with its series, recording services and signature container; every series made here
// is emptied at the end, so that images and placeholders holding their series can go.
struct World {
    // Members are built in this order and destroyed in reverse. `signatures` has to come before
    // `signatureScope`, whose initializer uses it.
    qvtest::TemporaryConfigFolder config;
    seriesstandin::ServicesGuard services;
    std::shared_ptr<buildingtest::UpdateRecordingContainer> signatures =
        std::make_shared<buildingtest::UpdateRecordingContainer>();
    qvtest::SigContainerScope signatureScope{signatures};
    intrusive_ptr<seriesstandin::RecordingStudy> study = seriesstandin::RecordingStudy::Make();
    // Holds every series made through Series, listed or not, until the destructor has emptied it.
    std::vector<intrusive_ptr<SeriesBase_C>> made;

    // The body runs after the members are built, so the temporary folder is already in place when
    // the settings cache is reset.
    World() { Settings::ResetCache(); }
    ~World()
    {
        // Runs before any member is destroyed, so the study, services and signature container
        // still exist while the series let go of their images.
        for (const auto& series : made)
            series->Clear();
        study->DropRecords();
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // A series of `owner` (this world's study by default), listed in its dictionary when
    // `listed`.
    intrusive_ptr<SeriesBase_C> Series(const std::string& uid = kSeriesUid, bool listed = true,
                                       intrusive_ptr<seriesstandin::RecordingStudy> owner = nullptr)
    {
        // A default argument cannot name a member, so null stands for this world's study.
        if (!owner)
            owner = study;
        intrusive_ptr<SeriesBase_C> series = SeriesBase_C::Create(intrusive_ptr<odm::IStudy>(owner.get()));
        series->SetSeriesUID(uid);
        series->SetFrameOfReferenceUID(kFrameOfReferenceUid);
        series->SetModality("CT");
        // An unlisted series has the study as its owner but is missing from its dictionary, like
        // the provisional series an incoming image carries before it is filed.
        if (listed)
            owner->seriesList.push_back(series);
        made.push_back(series);
        return series;
    }

    // Makes the placeholder without adding it; the caller passes it to AddVirtualImage. Its stored
    // object has the same UID and is what GetObject returns later.
    intrusive_ptr<odm::VirtualImage_C> Placeholder(const intrusive_ptr<SeriesBase_C>& series, const std::string& uid,
                                                   std::int32_t instanceNumber = -1)
    {
        return intrusive_ptr<odm::VirtualImage_C>(new odm::VirtualImage_C(
            seriesstandin::kCtImageStorage, uid, instanceNumber, series, nullptr, seriesstandin::MakeObject(uid)));
    }
};

// Gives distinct UIDs for distinct numbers, for example one ending in ".7.10" for 10. Cases can
// reuse numbers because each runs in its own World.
std::string Uid(int n)
{
    return "1.2.826.0.1.3680043.10.543.7." + std::to_string(n);
}

// The items carry no content. Tests tell them apart by pointer, which shows whether an item was
// shared or copied.
intrusive_ptr<CGraphicAnnotationItem> MakeItem()
{
    struct Item final : CGraphicAnnotationItem {};
    return intrusive_ptr<CGraphicAnnotationItem>(new Item());
}

// Compares by identity, so another image of the same UID does not count.
bool Contains(const std::vector<intrusive_ptr<odm::Image>>& images, const odm::Image* image)
{
    return std::any_of(images.begin(), images.end(), [image](const auto& entry) { return entry.get() == image; });
}

// A biplane XA acquisition: plane A (plane 1, 30 frames, naming B) into one series and the
// other plane into another, in either order. The fields after the first describe the other plane.
struct Biplane {
    // Pairing needs equal frame counts above one: 30 with 30 is paired, 30 with 31 and 1 with 1
    // are not.
    std::int32_t framesA = 30;
    std::int32_t frames = 30;
    // Need not be 2: plane 3 added after plane A is paired as well, while a second plane 1 is not.
    std::int32_t plane = 2;
    // The default equals plane A's time. A difference of 0.1, as in 66.8, already prevents the
    // pairing.
    double frameTime = 66.7;
    bool namesA = true; // its reference names plane A's image, else an image not in the study
    bool planeAFirst = true;
};

// Adds both planes in the wanted order and checks the links in both directions. `linked` is the
// expected outcome; if it is false, all four links must be null.
void RunBiplane(World& w, const Biplane& other, bool linked)
{
    const auto seriesA = w.Series(Uid(10));
    const auto seriesB = w.Series(Uid(11));
    ImageSpec a;
    a.uid = Uid(101);
    a.sopClass = seriesstandin::kXaImageStorage;
    a.rows = a.columns = 4;
    a.biplanePlane = 1;
    a.biplaneReference = Uid(102);
    a.frameTime = 66.7;
    a.sourceFrames = other.framesA;
    // Starts as a copy of plane A, so the planes differ just in the fields set below and a refused
    // pairing can be traced to one of them.
    ImageSpec b = a;
    b.uid = Uid(102);
    b.biplanePlane = other.plane;
    // Uid(103) belongs to no image here, so the reference leads nowhere.
    b.biplaneReference = other.namesA ? Uid(101) : Uid(103);
    b.frameTime = other.frameTime;
    b.sourceFrames = other.frames;
    const auto imageA = MakeImage(a);
    const auto imageB = MakeImage(b);
    if (other.planeAFirst) {
        // AddImage returns the position of the added image. Both planes get 0, each being the
        // first image of its own series.
        EXPECT_EQ(seriesA->AddImage(AsImage(imageA), false), 0);
        EXPECT_EQ(seriesB->AddImage(AsImage(imageB), false), 0);
    } else {
        EXPECT_EQ(seriesB->AddImage(AsImage(imageB), false), 0);
        EXPECT_EQ(seriesA->AddImage(AsImage(imageA), false), 0);
    }
    // The casts give both branches of the conditional one pointer type, which nullptr can join.
    EXPECT_EQ(imageA->GetBiplaneCounterpart().get(), linked ? static_cast<odm::Image*>(imageB.get()) : nullptr);
    EXPECT_EQ(imageB->GetBiplaneCounterpart().get(), linked ? static_cast<odm::Image*>(imageA.get()) : nullptr);
    // The two series become partners with their planes.
    EXPECT_EQ(seriesA->GetLinkedSeries().get(), linked ? static_cast<odm::Series*>(seriesB.get()) : nullptr);
    EXPECT_EQ(seriesB->GetLinkedSeries().get(), linked ? static_cast<odm::Series*>(seriesA.get()) : nullptr);
    // The pairing is no replacement: holders must not switch to the other plane.
    EXPECT_FALSE(imageA->HasLinkedImage());
    EXPECT_FALSE(imageB->HasLinkedImage());
}

// Two slice positions, each acquired twice: the geometric split numbers such a series.
std::vector<intrusive_ptr<Slice_C>> RepeatedPositions(int firstUid)
{
    // With firstUid 50 this gives UIDs 50 to 53 and instance numbers 1 to 4, the first two at
    // position 0.0 and the last two at 5.0. The images are not yet in any series.
    std::vector<intrusive_ptr<Slice_C>> images;
    for (int i = 0; i < 4; ++i)
        images.push_back(MakeImage(AxialSpec(Uid(firstUid + i), i + 1, i < 2 ? 0.0 : 5.0)));
    return images;
}

// One row of the table: `name` appears in failure messages, `run` does the work in a World of its
// own.
struct BuildingCase {
    const char* name;
    std::function<void(World&)> run;
};

const BuildingCase kBuildingCases[] = {
    {"the same object twice is refused without the replace flag and replaces the image with it",
     [](World& w) {
         const auto series = w.Series();
         ImageSpec spec = AxialSpec(Uid(1), 1, 0.0);
         // Differs from the {9, 9} given to the second image below, so the test can tell whose
         // index survives the replacement.
         spec.dimensionIndex = {2, 5};
         const auto first = MakeImage(spec);
         const auto kept = MakeItem();
         const auto shown = MakeItem();
         const CImageGraphicAnnotations::GroupKey key{1, 2, L"layer", L"frame"};
         // Item 1, the group and the texts exist on the first image alone, and item 2 later on the
         // second alone. After the merge all of them must be found on the second.
         first->GetGraphicAnnotations().SetCompoundItem(1, kept);
         first->GetGraphicAnnotations().SetGroupItem(key, {{L"layer"}, {3}, {{1, 2}}, {shown}});
         first->GetGraphicAnnotations().SetTexts(L"old", L"texts");

         EXPECT_EQ(series->AddImage(AsImage(first), false), 0);
         // Taken after the accepted addition, so the refused ones below can be shown to leave both
         // stamps alone.
         const std::int32_t addedStamp = series->GetClearCount();
         const std::int32_t addedContentStamp = series->GetLoadCount();
         // -1 is the answer for a refused image.
         EXPECT_EQ(series->AddImage(AsImage(first), false), -1);
         // The very image never replaces itself.
         EXPECT_EQ(series->AddImage(AsImage(first), true), -1);

         spec.dimensionIndex = {9, 9};
         // A different image object with the same UID, unlike the attempt just above.
         const auto second = MakeImage(spec);
         const auto own = MakeItem();
         second->GetGraphicAnnotations().SetCompoundItem(2, own);
         EXPECT_EQ(series->AddImage(AsImage(second), false), -1);
         EXPECT_EQ(series->GetImageCount(), 1);
         // Counts accepted changes: 1 after the first addition, still 1 after three refused
         // attempts, and 2 after the replacement.
         EXPECT_EQ(series->GetChangeCount(), 1);
         EXPECT_EQ(series->GetClearCount(), addedStamp);
         EXPECT_EQ(series->GetLoadCount(), addedContentStamp);
         // Without the flag the object the study already has stays filed.
         EXPECT_EQ(w.study->objects.at(Uid(1)), first->GetDicomObject());
         // A refused image must not come away attached to the series.
         EXPECT_EQ(second->GetSeries(), nullptr);

         const std::int32_t stamp = series->GetClearCount();
         const std::int32_t contentStamp = series->GetLoadCount();
         // The image count stays 1 while the change count goes up, since one image takes the place
         // of the other.
         EXPECT_EQ(series->AddImage(AsImage(second), true), 0);
         EXPECT_EQ(series->GetImageCount(), 1);
         EXPECT_EQ(series->GetChangeCount(), 2);
         // Asks for a higher stamp, not for an exact step, as a replacement may move it more than
         // once.
         EXPECT_GT(series->GetClearCount(), stamp);
         EXPECT_GT(series->GetLoadCount(), contentStamp);
         EXPECT_EQ(second->GetSeries().get(), static_cast<odm::Series*>(series.get()));
         EXPECT_EQ(series->GetImageList()->GetFirst().get(), static_cast<odm::Image*>(second.get()));
         // The replaced image points to its successor, so code still holding the old one can move
         // on to the new one.
         EXPECT_EQ(first->GetLinkedImage().get(), static_cast<odm::Image*>(second.get()));
         // The replacing image takes over the index, which no longer counts as read.
         EXPECT_EQ(second->GetDimensionIndexValues(), (std::vector<std::int32_t>{2, 5}));
         EXPECT_FALSE(second->HasDimensionIndexValues());
         // The annotations of the replaced image are merged in.
         const CImageGraphicAnnotations& merged = second->GetGraphicAnnotations();
         EXPECT_EQ(merged.GetCompoundItem(1), kept);
         EXPECT_EQ(merged.GetCompoundItem(2), own);
         CImageGraphicAnnotations::GroupItem group;
         // Stops the case here on failure, because `group` would hold nothing worth comparing.
         ASSERT_TRUE(merged.GetGroupItem(key, group));
         EXPECT_EQ(group.objects, (std::vector<intrusive_ptr<CGraphicAnnotationItem>>{shown}));
         std::wstring firstText;
         std::wstring secondText;
         merged.GetTexts(firstText, secondText);
         EXPECT_EQ(firstText, L"old");
         // The study files the new object and moves its image index to the new image.
         EXPECT_EQ(w.study->objects.at(Uid(1)), second->GetDicomObject());
         // Both halves are needed: if the old image stayed indexed, a lookup could still lead to
         // an image that has left the series.
         EXPECT_TRUE(Contains(w.study->unindexedImages, first.get()));
         EXPECT_TRUE(Contains(w.study->indexedImages, second.get()));
         // Two calls were accepted, so there are two of each record; the three refused calls must
         // have caused none.
         EXPECT_EQ(w.study->newImageEvents.size(), 2u);
         EXPECT_EQ(w.study->presentationStateImages.size(), 2u);
         EXPECT_EQ(w.services->linkedImages.size(), 2u);
     }},
    {"biplane planes of 30 and 30 frames are paired when plane A comes first",
     [](World& w) { RunBiplane(w, {}, true); }},
    {"biplane planes of 30 and 30 frames are paired when plane B comes first",
     [](World& w) { RunBiplane(w, {.planeAFirst = false}, true); }},
    {"biplane planes of 30 and 31 frames are not paired", [](World& w) { RunBiplane(w, {.frames = 31}, false); }},
    {"biplane planes with other frame times are not paired",
     [](World& w) { RunBiplane(w, {.frameTime = 66.8}, false); }},
    {"two images of plane A are not paired", [](World& w) { RunBiplane(w, {.plane = 1}, false); }},
    {"a biplane image that names another image is not paired",
     [](World& w) { RunBiplane(w, {.namesA = false, .planeAFirst = false}, false); }},
    {"single frames are not paired", [](World& w) { RunBiplane(w, {.framesA = 1, .frames = 1}, false); }},
    {"an image of another plane number added after plane A is paired with it",
     [](World& w) { RunBiplane(w, {.plane = 3}, true); }},
    {"the frames of one enhanced object stay together",
     [](World& w) {
         const auto series = w.Series();
         // Has the same UID and study as `series`, so a candidate held by it can be refused only
         // for what the image itself is.
         const auto provisional = w.Series(kSeriesUid, false);
         ImageSpec frame;
         frame.uid = Uid(20);
         frame.frame = 0;
         frame.sopClass = seriesstandin::kEnhancedCtImageStorage;
         frame.enhanced = true;
         frame.dimensionIndex = {1, 1};
         // This frame ties the series to the object Uid(20). Without it the candidates would have
         // nothing to be compared with.
         ASSERT_EQ(series->AddImage(AsImage(MakeImage(frame)), false), 0);

         // The fields that vary between the candidates, with the expected answer in `accepted`.
         struct Candidate {
             std::string uid;
             std::int32_t frame;
             std::vector<std::int32_t> index;
             bool enhanced;
             bool accepted;
         };
         const Candidate candidates[] = {
             {Uid(20), 1, {1, 2}, true, true},  // another frame of the same object
             {Uid(21), 0, {1, 1}, true, false}, // a frame of another object
             {Uid(21), 0, {}, true, false},     // an enhanced frame without index
             {Uid(21), -1, {}, false, false},   // a classic image
         };
         for (const Candidate& candidate : candidates) {
             SCOPED_TRACE(candidate.uid + " frame " + std::to_string(candidate.frame));
             // Everything not set below is kept from the first frame, so a refusal comes from the
             // UID, frame number, index or enhanced flag.
             ImageSpec spec = frame;
             spec.uid = candidate.uid;
             spec.frame = candidate.frame;
             spec.dimensionIndex = candidate.index;
             spec.enhanced = candidate.enhanced;
             // The candidates are not added, so each one is compared with the same series of one
             // frame.
             EXPECT_EQ(series->AcceptsImage(AsImage(MakeImage(spec, provisional))), candidate.accepted);
         }
     }},
    {"an axial series refuses a localizer of its Series Instance UID",
     [](World& w) {
         const auto series = w.Series();
         for (const auto& image : seriesstandin::MakeAxialStack(Uid(30), 3))
             ASSERT_GE(series->AddImage(AsImage(image), false), 0);
         // The three unlisted series differ from `series` in one point at most: this one in none,
         // the next in its UID, the last in its study.
         const auto provisional = w.Series(kSeriesUid, false);
         const auto otherSeries = w.Series(Uid(31), false);
         auto otherStudy = seriesstandin::RecordingStudy::Make();
         // Gives the second study a UID of its own, so the same Series Instance UID stands under
         // two different studies.
         otherStudy->studyInstanceUid = "1.2.826.0.1.3680043.10.543.99";
         const auto otherStudySeries = w.Series(kSeriesUid, false, otherStudy);

         ImageSpec localizer = AxialSpec(Uid(40), 10, 0.0);
         localizer.localizer = true;
         const ImageSpec axial = AxialSpec(Uid(41), 11, 10.0);
         // Study and series UID both match here, so it is the localizer among axial images that is
         // refused.
         EXPECT_FALSE(series->AcceptsImage(AsImage(MakeImage(localizer, provisional))));
         EXPECT_TRUE(series->AcceptsImage(AsImage(MakeImage(axial, provisional))));
         EXPECT_FALSE(series->AcceptsImage(AsImage(MakeImage(axial, otherSeries))));
         EXPECT_FALSE(series->AcceptsImage(AsImage(MakeImage(axial, otherStudySeries))));
         // An image without a series has no UIDs to compare and is refused.
         EXPECT_FALSE(series->AcceptsImage(AsImage(MakeImage(axial))));
         // An image that already belongs to this very series is accepted, even though it is a
         // localizer.
         EXPECT_TRUE(series->AcceptsImage(AsImage(MakeImage(localizer, series))));
         // Emptied while this case still holds the other study; the World would clear the series
         // only after that local pointer is gone.
         otherStudySeries->Clear();
     }},
    {"replacing the last placeholder by an image splits the series and tells it once",
     [](World& w) {
         const auto series = w.Series();
         // The images get the UIDs of the placeholders below, so image i matches placeholder i.
         // Two images at each position give the split something to number.
         const auto images = RepeatedPositions(50);
         std::vector<intrusive_ptr<odm::VirtualImage_C>> placeholders;
         for (int i = 0; i < 4; ++i) {
             placeholders.push_back(w.Placeholder(series, Uid(50 + i), i + 1));
             series->AddVirtualImage(placeholders.back());
         }
         // Adding a placeholder also registers its object with the study.
         EXPECT_EQ(w.study->virtualObjects.size(), 4u);
         EXPECT_TRUE(series->HasVirtualImages());

         using Handler = events::handler<decltype(odm::Series::OnDemandLoadStatusChanged)>;
         int statusEvents = 0;
         Handler handler([&statusEvents](intrusive_ptr<odm::Image>) { ++statusEvents; }, nullptr);
         // Checked, because a failed subscription would later look like missing events.
         ASSERT_TRUE(series->OnDemandLoadStatusChanged.Subscribe(handler));

         for (int i = 0; i < 4; ++i) {
             SCOPED_TRACE(i);
             // Stands before the step, so it also shows that rounds 0 to 2 sent nothing while
             // placeholders were left.
             EXPECT_EQ(w.services->NotificationsOf(odm::kNotifyLastVirtualImageReplaced).size(), 0u);
             // The image is added first and then retires its placeholder, so the series already
             // contains it when the last placeholder goes. It is appended, hence position i.
             EXPECT_EQ(series->AddImage(AsImage(images[i]), false), i);
             EXPECT_TRUE(series->ReplaceVirtualImageByImage(AsImage(images[i])));
             EXPECT_EQ(placeholders[i]->GetReplacementImage().get(), static_cast<odm::Image*>(images[i].get()));
         }
         const auto replaced = w.services->NotificationsOf(odm::kNotifyLastVirtualImageReplaced);
         // Four placeholders were replaced, but only the last one brings the notification.
         ASSERT_EQ(replaced.size(), 1u);
         EXPECT_EQ(replaced[0].sender, series.get());
         EXPECT_EQ(replaced[0].payload, 3);
         EXPECT_EQ(replaced[0].last, 1);
         EXPECT_EQ(w.services->NotificationsOf(odm::kNotifySeriesSplitByPlanePosition).size(), 1u);
         // The split gave the image an index of two values. The same kind of images keeps an empty
         // index in the next case, where no split takes place.
         EXPECT_EQ(images[0]->GetDimensionIndexValues().size(), 2u);
         // Unlike the notification, this event comes once for each replaced placeholder.
         EXPECT_EQ(statusEvents, 4);
         EXPECT_EQ(w.services->retainedObjects.size(), 4u);
         EXPECT_EQ(w.study->cadReportImages.size(), 4u);
         const auto updates = w.signatures->Updates();
         // Each replacement leads to a signature update of its own that names one object: the
         // fourth lists the fourth image's object and none of the earlier ones.
         ASSERT_EQ(updates.size(), 4u);
         EXPECT_EQ(updates[3].objects, (std::vector{images[3]->GetDicomObject()}));
         EXPECT_EQ(updates[3].reference, "");
         // A placeholder is retired once.
         EXPECT_FALSE(series->ReplaceVirtualImageByImage(AsImage(images[0])));
     }},
    {"replacing the last placeholder by an object neither splits nor tells",
     [](World& w) {
         const auto series = w.Series();
         const auto placeholder = w.Placeholder(series, Uid(60));
         series->AddVirtualImage(placeholder);
         // UIDs 61 to 64 do not match the placeholder's 60, so it stays pending although the
         // series now has images with repeated positions that could be split.
         for (const auto& image : RepeatedPositions(61))
             ASSERT_GE(series->AddImage(AsImage(image), false), 0);
         const auto unrelated = MakeImage(AxialSpec(Uid(70), 9, 0.0));
         // Neither UID 70 nor 71 has a placeholder here, so both calls answer false and leave the
         // pending one alone.
         EXPECT_FALSE(series->ReplaceVirtualImageByImage(AsImage(unrelated)));
         EXPECT_FALSE(series->ReplaceVirtualImageByObject(seriesstandin::MakeObject(Uid(71))));

         // The UID matches but the SOP class does not: a secondary capture may retire a
         // placeholder announced as CT.
         const auto object = seriesstandin::MakeObject(Uid(60), seriesstandin::kSecondaryCapture);
         EXPECT_TRUE(series->ReplaceVirtualImageByObject(object));
         EXPECT_EQ(placeholder->GetReplacementObject(), object);
         // This was the last placeholder, so the missing notification and split below come from
         // the kind of replacement and not from placeholders still left.
         EXPECT_FALSE(series->HasVirtualImages());
         EXPECT_TRUE(w.services->NotificationsOf(odm::kNotifyLastVirtualImageReplaced).empty());
         EXPECT_TRUE(w.services->NotificationsOf(odm::kNotifySeriesSplitByPlanePosition).empty());
         EXPECT_TRUE(series->GetImageList()->GetFirst()->GetDimensionIndexValues().empty());
         EXPECT_TRUE(w.study->cadReportImages.empty());
         EXPECT_EQ(w.study->objects.at(Uid(60)), object);
         const auto updates = w.signatures->Updates();
         // The two refused attempts asked for no signature update.
         ASSERT_EQ(updates.size(), 1u);
         EXPECT_EQ(updates[0].objects, (std::vector{object}));
         // It is the placeholder's own object that is retained, not the object that replaces it.
         EXPECT_EQ(w.services->retainedObjects, (std::vector{placeholder->GetObject()}));
         // The placeholder is already retired, so the same object finds nothing the second time.
         EXPECT_FALSE(series->ReplaceVirtualImageByObject(object));
     }},
    {"an object waiting for its replacement is replaced by the image's object",
     [](World& w) {
         const auto series = w.Series();
         series->AddVirtualImage(w.Placeholder(series, Uid(80)));
         const auto waiting = seriesstandin::MakeObject(Uid(80));
         // The status makes the difference. In the first case an object already filed stayed in
         // place when an image was added without the replace flag; one that is waiting gives way.
         waiting->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::WaitingForReplacement);
         // Put straight into the study's records, so the study knows the object before the image
         // arrives.
         w.study->objects[Uid(80)] = waiting;
         const auto image = MakeImage(AxialSpec(Uid(80), 1, 0.0));
         ASSERT_EQ(series->AddImage(AsImage(image), false), 0);
         EXPECT_TRUE(series->ReplaceVirtualImageByImage(AsImage(image)));
         // The old object leads to the new one, so whoever still holds the waiting object can
         // reach the loaded data.
         EXPECT_EQ(waiting->GetReplacement(), image->GetDicomObject());
         EXPECT_EQ(waiting->GetOnDemandLoadStatus(), LocalStudies::OnDemandLoadStatus::Replaced);
         EXPECT_EQ(w.study->objects.at(Uid(80)), image->GetDicomObject());
     }},
    {"an added image drops the placeholder list that still shows it",
     [](World& w) {
         const auto series = w.Series();
         series->AddVirtualImage(w.Placeholder(series, Uid(90)));
         series->AddVirtualImage(w.Placeholder(series, Uid(91)));
         // Reading the list here matters: it exists before the image arrives, so a list kept from
         // this call would still show two entries below.
         ASSERT_EQ(series->GetVirtualImages(false)->size(), 2u);
         // Adding the image is enough; ReplaceVirtualImageByImage is not called in this case.
         ASSERT_EQ(series->AddImage(AsImage(MakeImage(AxialSpec(Uid(90), 1, 0.0))), false), 0);
         const auto pending = series->GetVirtualImages(false);
         ASSERT_EQ(pending->size(), 1u);
         EXPECT_EQ(pending->GetItems()[0]->GetSopInstanceUid(), Uid(91));
         // A placeholder of an object the study already holds is not added.
         w.study->objects[Uid(92)] = seriesstandin::MakeObject(Uid(92));
         series->AddVirtualImage(w.Placeholder(series, Uid(92)));
         EXPECT_EQ(series->FindVirtualImage(Uid(92)), nullptr);
         // Counts accepted placeholders: 90 and 91 make 2. The refused 92 does not raise it, and
         // the image that arrived for 90 did not lower it.
         EXPECT_EQ(series->GetVirtualImagesAddedCount(), 2);
     }},
    {"the geometric count follows additions and replacements once known",
     [](World& w) {
         const auto series = w.Series();
         for (const auto& image : seriesstandin::MakeAxialStack(Uid(100), 2))
             ASSERT_GE(series->AddImage(AsImage(image), false), 0);
         // Asking makes the count known. From here on the series has to keep it right through each
         // addition and replacement.
         ASSERT_EQ(series->GetGeometricImageCount(), 2);
         ImageSpec localizer = AxialSpec(Uid(110), 3, 0.0);
         localizer.localizer = true;
         // The localizer is the third image, at position 2, but does not count as geometric.
         ASSERT_EQ(series->AddImage(AsImage(MakeImage(localizer)), false), 2);
         EXPECT_EQ(series->GetGeometricImageCount(), 2);
         ASSERT_EQ(series->AddImage(AsImage(MakeImage(AxialSpec(Uid(111), 4, 9.0))), false), 3);
         EXPECT_EQ(series->GetGeometricImageCount(), 3);
         // An axial image replaced by a localizer of the same object.
         localizer.uid = Uid(100) + ".1";
         // The series keeps four images. The replacing one is reported at 3, the last position,
         // although the replaced image was among the first two added.
         ASSERT_EQ(series->AddImage(AsImage(MakeImage(localizer)), true), 3);
         // The axial image leaves the count and the localizer does not enter it, so 3 becomes 2.
         EXPECT_EQ(series->GetGeometricImageCount(), 2);
         // The list is compared with the count so that the two cannot drift apart.
         EXPECT_EQ(series->GetGeometricImageList()->size(), 2u);
     }},
    {"an object whose load failed becomes a placeholder image",
     [](World& w) {
         const auto series = w.Series();
         const auto placeholder = w.Placeholder(series, Uid(120), 12);
         series->AddVirtualImage(placeholder);
         series->AddUnavailableImage(placeholder);
         // The failure is noted on the placeholder's stored object, which the new image then uses
         // as its own.
         EXPECT_EQ(placeholder->GetObject()->GetOnDemandLoadStatus(), LocalStudies::OnDemandLoadStatus::Failed);
         ASSERT_EQ(series->GetImageCount(), 1);
         EXPECT_EQ(series->GetUnavailableImageCount(), 1);
         const intrusive_ptr<odm::Image> image = series->GetImageList()->GetFirst();
         // Taken from the placeholder, as no loaded data could supply it.
         EXPECT_EQ(image->GetInstanceNumber(), 12);
         // The two keys have the same UID and differ in the last part, 0 here and 1 for the SOP
         // instance key.
         EXPECT_EQ(image->GetInstanceKey(), (odm::ImageInstanceKey{Uid(120), -1, 0}));
         EXPECT_EQ(image->GetSopInstanceKey(), (odm::ImageInstanceKey{Uid(120), -1, 1}));
         EXPECT_EQ(image->GetDicomObject(), placeholder->GetObject());
         // Even without pixel data the image needs a frame source. It describes a single frame
         // whose rescale leaves values as they are, with slope 1 and intercept 0.
         ASSERT_NE(image->GetFrameSource(), nullptr);
         EXPECT_EQ(image->GetFrameSource()->GetFrameCount(), 1);
         EXPECT_FALSE(image->GetFrameSource()->IsMultiFrame());
         EXPECT_EQ(image->GetFrameSource()->GetEncodingKind(), 0);
         EXPECT_EQ(image->GetFrameSource()->GetDatasetRescaleSlope(), 1.0);
         EXPECT_EQ(image->GetFrameSource()->GetDatasetRescaleIntercept(), 0.0);
         EXPECT_EQ(placeholder->GetReplacementImage(), image);
         // A failed load retires the last placeholder with the notification, as a real image does
         // and a plain object does not.
         EXPECT_EQ(w.services->NotificationsOf(odm::kNotifyLastVirtualImageReplaced).size(), 1u);
     }},
    {"a placeholder without a stored object gives no placeholder image",
     [](World& w) {
         const auto series = w.Series();
         // Built by hand because Placeholder supplies a stored object, and here the last argument
         // has to be null.
         const intrusive_ptr<odm::VirtualImage_C> placeholder(
             new odm::VirtualImage_C(seriesstandin::kCtImageStorage, Uid(125), 3, series, nullptr, nullptr));
         series->AddVirtualImage(placeholder);
         series->AddUnavailableImage(placeholder);
         EXPECT_EQ(series->GetImageCount(), 0);
         EXPECT_EQ(series->GetUnavailableImageCount(), 0);
         // With no object to build an image from, the call changes nothing: the placeholder stays
         // pending and can still be found.
         EXPECT_TRUE(placeholder->IsPending());
         EXPECT_EQ(series->FindVirtualImage(Uid(125)), placeholder);
     }},
    {"an image filed under a concatenation retires the placeholder of its object's UID",
     [](World& w) {
         const auto series = w.Series();
         const auto placeholder = w.Placeholder(series, Uid(126));
         series->AddVirtualImage(placeholder);
         ImageSpec spec = AxialSpec(Uid(126), 1, 0.0); // the object's UID
         spec.keyKind = 3;
         const auto image = MakeImage(spec);
         image->SetInstanceKey({Uid(127), -1, 3}); // filed under the concatenation UID
         ASSERT_EQ(series->AddImage(AsImage(image), false), 0);
         // The match has to go by the object's own UID 126. A search by the instance key would
         // look for 127 and find no placeholder.
         EXPECT_TRUE(series->ReplaceVirtualImageByImage(AsImage(image)));
         EXPECT_EQ(placeholder->GetReplacementImage().get(), static_cast<odm::Image*>(image.get()));
         EXPECT_EQ(series->FindVirtualImage(Uid(126)), nullptr);
     }},
    {"a series of placeholders adopts the information of a new series of its UID",
     [](World& w) {
         const auto series = w.Series();
         series->AddVirtualImage(w.Placeholder(series, Uid(130)));
         series->AddVirtualImage(w.Placeholder(series, Uid(131)));
         // The source of the information. Its description and number differ from those of the
         // placeholder series, so an adoption can be seen.
         const auto made = w.Series(kSeriesUid, false);
         made->SetSeriesDescription(L"Thorax");
         made->SetSeriesNumber(7);
         const auto otherUid = w.Series(Uid(132), false);
         auto otherStudy = seriesstandin::RecordingStudy::Make();
         const auto elsewhere = w.Series(kSeriesUid, false, otherStudy);
         // Same UID and study but no placeholders, so it is refused for that reason alone.
         const auto empty = w.Series();

         // In turn: the series itself, another UID, the same UID in another study.
         EXPECT_FALSE(series->AdoptSeriesInformation(series));
         EXPECT_FALSE(series->AdoptSeriesInformation(otherUid));
         EXPECT_FALSE(series->AdoptSeriesInformation(elsewhere));
         EXPECT_FALSE(empty->AdoptSeriesInformation(made)); // no placeholders
         // Still the unset value, so the refused attempts copied nothing.
         EXPECT_EQ(series->GetSeriesNumber(), -1);
         // Images of failed loads do not count as real images.
         series->AddUnavailableImage(series->FindVirtualImage(Uid(130)));
         EXPECT_TRUE(series->AdoptSeriesInformation(made));
         EXPECT_EQ(series->GetSeriesDescription(), L"Thorax");
         EXPECT_EQ(series->GetSeriesNumber(), 7);
         // A real image makes it a real series.
         const auto real = w.Series();
         // The image below has UID 134, so it does not retire this placeholder. The series then
         // has both, and the real image alone decides the refusal.
         real->AddVirtualImage(w.Placeholder(real, Uid(133)));
         ASSERT_EQ(real->AddImage(AsImage(MakeImage(AxialSpec(Uid(134), 1, 0.0))), false), 0);
         EXPECT_FALSE(real->AdoptSeriesInformation(made));
         // Cleared here because its study is held by a local pointer of this case.
         elsewhere->Clear();
     }},
    {"the ordering code with the current code changes nothing",
     [](World& w) {
         const auto series = w.Series();
         for (const auto& image : seriesstandin::MakeAxialStack(Uid(140), 3))
             ASSERT_GE(series->AddImage(AsImage(image), false), 0);
         // Both lists are kept to compare them by pointer later: the same pointer means that the
         // list was not built again.
         const auto list = series->GetImageList();
         const auto geometric = series->GetGeometricImageList();
         const std::int32_t stamp = series->GetClearCount();
         const std::int32_t contentStamp = series->GetLoadCount();
         const std::int64_t additions = series->GetChangeCount();
         // Setting the current code must be free of effect, since a new stamp would make holders
         // of the list refresh for nothing.
         series->SetOrdering(series->GetOrdering());
         EXPECT_EQ(series->GetClearCount(), stamp);
         EXPECT_EQ(series->GetImageList(), list);

         series->SetOrdering(SeriesBase_C::kOrderInstance + 1);
         EXPECT_EQ(series->GetOrdering(), SeriesBase_C::kOrderInstance + 1);
         // A real change of the code moves the stamp by exactly one.
         EXPECT_EQ(series->GetClearCount(), stamp + 1);
         // Only the image-set stamp moves.
         EXPECT_EQ(series->GetLoadCount(), contentStamp);
         EXPECT_EQ(series->GetChangeCount(), additions);
         const auto reversed = series->GetImageList();
         ASSERT_EQ(reversed->size(), 3u);
         // The code after kOrderInstance reverses the order, so instance numbers 1, 2, 3 now begin
         // with 3.
         EXPECT_EQ(reversed->GetFirst()->GetInstanceNumber(), 3);
         // The geometric list keeps its order until the images change.
         EXPECT_EQ(series->GetGeometricImageList(), geometric);
     }},
    {"the study, the signature container, events and notifications are called with no series lock held",
     [](World& w) {
         const auto watch = std::make_shared<buildingtest::LockWatch>();
         // Wraps the world's own study, so w.study still receives the calls and can be checked or
         // filled directly.
         const auto study = buildingtest::LockProbingStudy::Make(w.study, watch);
         // Takes the place of the recording services for this case and forwards to them.
         odm::ApplicationServices::Register(std::make_shared<buildingtest::LockProbingServices>(w.services.services, watch));
         w.signatures->SetWatch(watch);
         // Does the work of World::Series on the probing study. The series are also entered in
         // `made`, so the World empties them at the end.
         const auto make = [&](const std::string& uid) {
             auto series = SeriesBase_C::Create(intrusive_ptr<odm::IStudy>(study.get()));
             series->SetSeriesUID(uid);
             series->SetFrameOfReferenceUID(kFrameOfReferenceUid);
             w.study->seriesList.push_back(series);
             w.made.push_back(series);
             // Comes last, so the setup of a series does not probe its own lock.
             watch->Watch(series.get());
             return series;
         };
         const auto series = make(kSeriesUid);
         const auto other = make(Uid(160));
         const auto provisional = make(kSeriesUid);
         using Handler = events::handler<decltype(odm::Series::OnDemandLoadStatusChanged)>;
         // An event handler is outside code like the study, so it probes too and its name appears
         // among the calls.
         Handler handler([&watch](intrusive_ptr<odm::Image>) { watch->Probe("OnDemandLoadStatusChanged"); }, nullptr);
         ASSERT_TRUE(series->OnDemandLoadStatusChanged.Subscribe(handler));

         // Three placeholders, one for each way of retiring them below: by an image, by an object
         // and by a failed load.
         for (int i = 0; i < 3; ++i)
             series->AddVirtualImage(w.Placeholder(series, Uid(161 + i), i + 1));
         // Belongs to the provisional series, so AcceptsImage has to compare two different series.
         const auto first = MakeImage(AxialSpec(Uid(161), 1, 0.0), provisional);
         // Gives the replacement further down annotations to merge.
         first->GetGraphicAnnotations().SetCompoundItem(1, MakeItem());
         EXPECT_TRUE(series->AcceptsImage(AsImage(first)));
         ASSERT_EQ(series->AddImage(AsImage(first), false), 0);
         EXPECT_TRUE(series->ReplaceVirtualImageByImage(AsImage(first)));
         // A second image of UID 161 with the replace flag, which takes the path that removes the
         // old image from the study's index.
         ASSERT_EQ(series->AddImage(AsImage(MakeImage(AxialSpec(Uid(161), 1, 0.0))), true), 0);
         EXPECT_TRUE(series->ReplaceVirtualImageByObject(seriesstandin::MakeObject(Uid(162), seriesstandin::kSecondaryCapture)));
         // Retires the last placeholder, the step that also sends a notification.
         series->AddUnavailableImage(series->FindVirtualImage(Uid(163)));

         // A biplane pair across two series.
         ImageSpec a;
         a.uid = Uid(170);
         a.sopClass = seriesstandin::kXaImageStorage;
         a.biplanePlane = 1;
         a.biplaneReference = Uid(171);
         a.frameTime = 33.3;
         a.sourceFrames = 3;
         ImageSpec b = a;
         b.uid = Uid(171);
         b.biplanePlane = 2;
         b.biplaneReference = Uid(170);
         const auto planeA = MakeImage(a);
         // Both planes are filed in `other`, so they get positions 0 and 1.
         ASSERT_EQ(other->AddImage(AsImage(planeA), false), 0);
         ASSERT_EQ(other->AddImage(AsImage(MakeImage(b)), false), 1);
         // Makes sure the pairing took place; otherwise the check of the locks would say nothing
         // about that path.
         ASSERT_NE(planeA->GetBiplaneCounterpart(), nullptr);
         // Ends the watch before the World clears the series, whose bare pointers the watch holds.
         watch->Stop();

         // Compared with an empty list instead of testing for emptiness, so a failure prints the
         // names of the calls.
         EXPECT_EQ(watch->CallsUnderLock(), std::vector<std::string>{});
         // Kept in a variable because Calls returns a new copy each time, and begin and end must
         // come from the same vector.
         const std::vector<std::string> calls = watch->Calls();
         for (const char* expected :
              {"GetStudyInstanceUID", "FindObject", "AddObject", "RegisterVirtualObject", "IndexImage", "UnindexImage",
               "ApplyPresentationStates", "EmitNewImageAdded", "AttachImageToMammoCADReports", "GetSeriesList",
               "LinkNewImage", "RetainObject", "UpdateObjects", "OnDemandLoadStatusChanged", "SendNotification 126"}) {
             // Proves that the calls really happened. Without this, an empty list of calls under a
             // lock could just mean that a path was not taken.
             EXPECT_NE(std::find(calls.begin(), calls.end(), expected), calls.end()) << expected;
         }
     }},
};

// Runs the whole table in one test. A failed ASSERT leaves only the lambda of its case, so the
// later cases still run.
TEST(SeriesBuilding, Cases)
{
    for (const BuildingCase& c : kBuildingCases) {
        SCOPED_TRACE(c.name);
        // A new World for each case, so no records, series or settings carry over.
        World world;
        c.run(world);
    }
}

// ------------------------------------------------------------------ annotations of a replaced image

using GroupKey = CImageGraphicAnnotations::GroupKey;
using GroupItem = CImageGraphicAnnotations::GroupItem;

TEST(SeriesBuildingAnnotations, MergeFromKeepsWhatTheTargetHasAndTakesTheRest)
{
    // Three distinct items, compared by pointer to show whose item ended up in the target.
    const auto a = MakeItem();
    const auto b = MakeItem();
    const auto c = MakeItem();
    const GroupKey layer{1, 0, L"layer", L""};
    const GroupKey other{2, 0, L"other", L""};

    // `fill` prepares both sides before the merge and `check` looks at the result.
    struct Case {
        const char* name;
        std::function<void(CImageGraphicAnnotations& source, CImageGraphicAnnotations& target)> fill;
        std::function<void(const CImageGraphicAnnotations& source, const CImageGraphicAnnotations& target)> check;
    };
    // The lambdas capture the items and keys by reference, which works because the table does not
    // outlive this test.
    const Case cases[] = {
        {"a compound item the target lacks is shared",
         [&](CImageGraphicAnnotations& source, CImageGraphicAnnotations&) { source.SetCompoundItem(4, a); },
         [&](const CImageGraphicAnnotations&, const CImageGraphicAnnotations& target) {
             EXPECT_EQ(target.GetCompoundItem(4), a);
         }},
        {"a compound item the target has stays",
         [&](CImageGraphicAnnotations& source, CImageGraphicAnnotations& target) {
             source.SetCompoundItem(4, a);
             target.SetCompoundItem(4, b);
         },
         [&](const CImageGraphicAnnotations&, const CImageGraphicAnnotations& target) {
             // The target's own item wins for a key that both sides have.
             EXPECT_EQ(target.GetCompoundItem(4), b);
         }},
        {"a group item is copied with its objects shared",
         [&](CImageGraphicAnnotations& source, CImageGraphicAnnotations&) {
             source.SetGroupItem(layer, {{L"name", L"description"}, {7, 8}, {{1, 2, 3}}, {a, b}});
         },
         [&](const CImageGraphicAnnotations&, const CImageGraphicAnnotations& target) {
             GroupItem copy;
             ASSERT_TRUE(target.GetGroupItem(layer, copy));
             EXPECT_EQ(copy.texts, (std::vector<std::wstring>{L"name", L"description"}));
             EXPECT_EQ(copy.numbers, (std::vector<std::int32_t>{7, 8}));
             EXPECT_EQ(copy.lists, (std::vector<std::vector<std::int32_t>>{{1, 2, 3}}));
             // The entry is a copy, but its objects are the very items of the source.
             EXPECT_EQ(copy.objects, (std::vector<intrusive_ptr<CGraphicAnnotationItem>>{a, b}));
         }},
        {"a copied group item does not follow later changes of the source",
         [&](CImageGraphicAnnotations& source, CImageGraphicAnnotations&) {
             // The loop below overwrites this entry in the source after the merge; the target must
             // still say "name".
             source.SetGroupItem(layer, {{L"name"}, {7}, {}, {a}});
         },
         [&](const CImageGraphicAnnotations&, const CImageGraphicAnnotations& target) {
             GroupItem copy;
             ASSERT_TRUE(target.GetGroupItem(layer, copy));
             EXPECT_EQ(copy.texts, std::vector<std::wstring>{L"name"});
         }},
        {"a group item the target has stays",
         [&](CImageGraphicAnnotations& source, CImageGraphicAnnotations& target) {
             source.SetGroupItem(layer, {{L"source"}, {}, {}, {a}});
             source.SetGroupItem(other, {{L"other"}, {}, {}, {c}});
             target.SetGroupItem(layer, {{L"target"}, {}, {}, {b}});
         },
         [&](const CImageGraphicAnnotations&, const CImageGraphicAnnotations& target) {
             GroupItem kept;
             ASSERT_TRUE(target.GetGroupItem(layer, kept));
             EXPECT_EQ(kept.texts, std::vector<std::wstring>{L"target"});
             EXPECT_EQ(kept.objects, std::vector<intrusive_ptr<CGraphicAnnotationItem>>{b});
             // The decision is made key by key: `layer` stays the target's, `other` is taken over
             // because it was missing.
             EXPECT_EQ(target.GetGroupKeys(), (std::vector<GroupKey>{layer, other}));
         }},
        {"texts and numbers of the source overwrite the target's",
         [&](CImageGraphicAnnotations& source, CImageGraphicAnnotations& target) {
             // The empty second text matters: it replaces "too" as well, so empty source texts are
             // not skipped.
             source.SetTexts(L"label", L"");
             source.SetNumbers(3, 4);
             target.SetTexts(L"mine", L"too");
             target.SetNumbers(1, 2);
         },
         [&](const CImageGraphicAnnotations&, const CImageGraphicAnnotations& target) {
             std::wstring first;
             std::wstring second;
             target.GetTexts(first, second);
             EXPECT_EQ(first, L"label");
             EXPECT_EQ(second, L"");
             std::int32_t one = 0;
             std::int32_t two = 0;
             target.GetNumbers(one, two);
             // Unlike keyed items, the numbers 1 and 2 of the target do not survive; the source's
             // 3 and 4 replace them.
             EXPECT_EQ(one, 3);
             EXPECT_EQ(two, 4);
         }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        CImageGraphicAnnotations source;
        CImageGraphicAnnotations target;
        testCase.fill(source, target);
        target.MergeFrom(source);
        // Done for all cases after the merge, so an entry still shared with the source would show
        // "changed".
        source.SetGroupItem(layer, {{L"changed"}, {}, {}, {}});
        testCase.check(source, target);
    }
}

TEST(SeriesBuildingAnnotations, GroupKeysOrderByFirstNumberFirstTextSecondNumberSecondText)
{
    // Listed in the expected order; the first text decides before the second number.
    const std::vector<GroupKey> ordered = {
        {1, 9, L"a", L"z"},
        {1, 0, L"b", L"a"},
        {1, 5, L"b", L"a"},
        {1, 5, L"b", L"b"},
        {1, 5, L"b\u00e9", L""},
        {2, 0, L"", L""},
    };
    CImageGraphicAnnotations annotations;
    // Inserted back to front, so a container that merely kept the order of insertion would fail
    // the comparison.
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it)
        annotations.SetGroupItem(*it, {});
    EXPECT_EQ(annotations.GetGroupKeys(), ordered);
    for (std::size_t i = 0; i + 1 < ordered.size(); ++i) {
        // Neighbours are compared in both directions, so the order must be strict. For example,
        // {1, 9, "a"} comes before {1, 0, "b"} although its second number is larger, and "b" comes
        // before the longer text that begins with it.
        EXPECT_TRUE(ordered[i] < ordered[i + 1]) << i;
        EXPECT_FALSE(ordered[i + 1] < ordered[i]) << i;
    }
}

// ------------------------------------------------------------------ the study forgets a destroyed image's object

TEST(SeriesBuildingImageLifetime, ADestroyedImageMakesItsStudyForgetItsObject)
{
    World w;
    const auto series = w.Series();
    auto image = MakeImage(AxialSpec(Uid(150), 1, 0.0));
    // Held separately so that it can still be compared after the image is gone.
    const intrusive_ptr<LocalStudies::IDicomObject> object = image->GetDicomObject();
    ASSERT_EQ(series->AddImage(AsImage(image), false), 0);
    ASSERT_EQ(w.study->objects.at(Uid(150)), object);
    w.study->DropRecords(); // the records no longer hold the image
    // The services' record of linked images is another holder that would keep the image alive.
    w.services->linkedImages.clear();
    image = nullptr;
    // The test's own pointer is gone but the series still holds the image, so the study must not
    // have been asked yet.
    EXPECT_TRUE(w.study->forgottenObjects.empty());
    series->Clear(); // the series lets go of its last reference
    // Exactly one request, for the object of this image.
    EXPECT_EQ(w.study->forgottenObjects, (std::vector{object}));
    EXPECT_EQ(w.study->objects.count(Uid(150)), 0u);

    // Without a concrete series, or with a series without a study, nobody is asked.
    const auto loose = seriesstandin::RecordingStudy::Make();
    // An image without any series is destroyed at once, as this is its one holder.
    auto alone = MakeImage(AxialSpec(Uid(151), 1, 0.0));
    alone = nullptr;
    // A plain odm::Series, not the concrete SeriesBase_C.
    auto plain = MakeImage(AxialSpec(Uid(152), 1, 0.0), intrusive_ptr<odm::Series>(new odm::Series()));
    plain = nullptr;
    // The concrete series type this time, but created without a study, so there is nobody to tell.
    auto studyless = MakeImage(AxialSpec(Uid(153), 1, 0.0), SeriesBase_C::Create(nullptr));
    studyless = nullptr;
    // Still the one entry from the first image; the three others added none.
    EXPECT_EQ(w.study->forgottenObjects.size(), 1u);
}

}
