// Placeholders of objects not yet read: their replacement, and the series' set, snapshot and
// delegate.
#include "objectmodel/VirtualImage_C.h"

#include "objectmodel/SeriesBase_C.h"
#include "tests/objectmodel/SeriesStandIns.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
using PlaceholderPtr = utility::intrusive_ptr<odm::VirtualImage_C>;

// Without a series the placeholder stands alone, which is enough for the tests of its replacement.
// The store's series handle is left null, and the object carries the same UID as the placeholder.
PlaceholderPtr MakePlaceholder(const std::string& uid, std::int32_t instanceNumber, const SeriesPtr& series = nullptr)
{
    return PlaceholderPtr(new odm::VirtualImage_C(seriesstandin::kCtImageStorage, uid, instanceNumber, series, nullptr,
                                                  seriesstandin::MakeObject(uid)));
}

// Keeps the order of the list, which the snapshot tests compare. A null list and an empty one both
// give no UIDs, so a check on the result cannot tell them apart.
std::vector<std::string> UidsOf(const utility::intrusive_ptr<odm::VirtualImageList>& list)
{
    std::vector<std::string> uids;
    if (list) {
        for (const PlaceholderPtr& item : list->GetItems())
            uids.push_back(item->GetSopInstanceUid());
    }
    return uids;
}

TEST(VirtualImage, KeepsItsValuesAndStartsPending)
{
    // The placeholder below names this series but is never added to it. The two do not hold each
    // other, and no Clear is needed at the end.
    const SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
    auto reference = std::make_shared<int>(5);
    const auto object = seriesstandin::MakeObject("1.2.3");
    const PlaceholderPtr placeholder(
        new odm::VirtualImage_C(seriesstandin::kMrImageStorage, "1.2.3", 17, series, reference, object));
    EXPECT_EQ(placeholder->GetSopClassUid(), seriesstandin::kMrImageStorage);
    EXPECT_EQ(placeholder->GetSopInstanceUid(), "1.2.3");
    EXPECT_EQ(placeholder->GetInstanceNumber(), 17);
    EXPECT_EQ(placeholder->GetSeries(), series);
    EXPECT_EQ(placeholder->GetObject(), object);
    EXPECT_TRUE(placeholder->IsPending());
    EXPECT_EQ(placeholder->GetReplacementImage(), nullptr);
    EXPECT_EQ(placeholder->GetReplacementObject(), nullptr);
    // The store's series handle lives as long as the placeholder.
    EXPECT_EQ(reference.use_count(), 2);
}

// Runs every order of two replacements. Images are followed by their serial, since a handle kept
// by the test would itself keep them alive. Objects are held by the test and followed through
// their use count.
TEST(VirtualImage, EachReplacementReleasesThePreviousOne)
{
    struct Step {
        bool image; // an image, else an object
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"image twice", {{true}, {true}}},
        {"object after image", {{true}, {false}}},
        {"image after object", {{false}, {true}}},
        {"object twice", {{false}, {false}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const PlaceholderPtr placeholder = MakePlaceholder("1.2.4", 1);
        std::vector<std::int32_t> imageSerials;
        std::vector<const LocalStudies::IDicomObject*> objects;
        std::vector<utility::intrusive_ptr<LocalStudies::IDicomObject>> heldObjects;
        for (std::size_t i = 0; i < test.steps.size(); ++i) {
            if (test.steps[i].image) {
                seriesstandin::ImageSpec spec;
                spec.uid = "1.2.4." + std::to_string(i);
                auto image = seriesstandin::MakeImage(spec);
                // The local handle ends with this block. From then on the placeholder alone
                // decides whether FindById still finds the image under this serial.
                imageSerials.push_back(odm::Image::GetSerial(image.get()));
                placeholder->SetReplacementImage(seriesstandin::AsImage(image));
            } else {
                auto object = seriesstandin::MakeObject("1.2.4." + std::to_string(i));
                heldObjects.push_back(object);
                placeholder->SetReplacementObject(object);
            }
            // Either kind of replacement ends the pending state, and the second one does not bring
            // it back.
            EXPECT_FALSE(placeholder->IsPending());
        }
        // The last step decides which kind remains: setting an image drops a replacement object,
        // and setting an object drops a replacement image.
        const bool lastIsImage = test.steps.back().image;
        if (lastIsImage) {
            ASSERT_NE(placeholder->GetReplacementImage(), nullptr);
            EXPECT_EQ(odm::Image::GetSerial(placeholder->GetReplacementImage().get()), imageSerials.back());
            EXPECT_EQ(placeholder->GetReplacementObject(), nullptr);
        } else {
            EXPECT_EQ(placeholder->GetReplacementObject(), heldObjects.back());
            EXPECT_EQ(placeholder->GetReplacementImage(), nullptr);
        }
        // Only the last replacement is still held by the placeholder.
        for (std::size_t i = 0; i < imageSerials.size(); ++i) {
            // For an object after an image, no image may survive. For an image twice, serial 0
            // must be gone and serial 1 still be found.
            const bool kept = lastIsImage && i + 1 == imageSerials.size();
            EXPECT_EQ(odm::Image::FindById(imageSerials[i]) != nullptr, kept) << "image " << i;
        }
        for (std::size_t i = 0; i < heldObjects.size(); ++i) {
            const bool kept = !lastIsImage && i + 1 == heldObjects.size();
            // The list of held objects accounts for one use, the placeholder for a second one if
            // the object was its last replacement.
            EXPECT_EQ(heldObjects[i]->use_count(), kept ? 2 : 1) << "object " << i;
        }
    }
}

// A study and the series of one case; placeholders hold their series, so every series made is
// emptied at the end.
struct Placeholders {
    Placeholders() = default;
    // A copy would clear the same series and drop the same records a second time.
    Placeholders(const Placeholders&) = delete;
    Placeholders& operator=(const Placeholders&) = delete;
    // A series holds its placeholders and they hold the series, so none would be freed by letting
    // go of the handles alone. Removing the delegates and clearing each series undoes these links
    // while the study still exists.
    ~Placeholders()
    {
        for (const SeriesPtr& series : made) {
            series->SetDelegate(nullptr);
            series->Clear();
        }
        study->DropRecords();
    }

    SeriesPtr MakeSeries()
    {
        SeriesPtr series = odm::SeriesBase_C::Create(utility::intrusive_ptr<odm::IStudy>(study.get()));
        // Remembering each series here is what gets it cleared at the end, so the cases must
        // create their series through this method.
        made.push_back(series);
        return series;
    }

    // Returns the new placeholder even when the series keeps an earlier one of the same UID in its
    // set.
    PlaceholderPtr Add(const SeriesPtr& series, const std::string& uid, std::int32_t instanceNumber)
    {
        PlaceholderPtr placeholder = MakePlaceholder(uid, instanceNumber, series);
        series->AddVirtualImage(placeholder);
        return placeholder;
    }

    // Declared before the series, so the study handle is released after theirs.
    utility::intrusive_ptr<seriesstandin::RecordingStudy> study = seriesstandin::RecordingStudy::Make();
    std::vector<SeriesPtr> made;
};

// One named scenario, run on a fixture of its own. The checks sit inside the function, so a failed
// ASSERT leaves only that function.
struct PlaceholderCase {
    const char* name;
    std::function<void(Placeholders&)> run;
};

const PlaceholderCase kPlaceholderCases[] = {
    {"the snapshot lists the pending ones in UID byte order, not by instance number",
     [](Placeholders& p) {
         const SeriesPtr series = p.MakeSeries();
         // On an empty set the three queries answer false or null.
         EXPECT_FALSE(series->HasVirtualImages());
         EXPECT_EQ(series->GetFirstVirtualImage(), nullptr);
         EXPECT_EQ(series->FindVirtualImage("1.2.10"), nullptr);

         p.Add(series, "1.2.9", 1);
         p.Add(series, "1.2.10", 2);
         p.Add(series, "1.2.100", 3);
         const auto snapshot = series->GetVirtualImages(false);
         // UIDs compare as plain strings: "1.2.10" comes before "1.2.100" as its prefix, and
         // "1.2.9" comes last because '9' follows '1', although it was added first and has the
         // lowest instance number.
         EXPECT_EQ(UidsOf(snapshot), (std::vector<std::string>{"1.2.10", "1.2.100", "1.2.9"}));
         EXPECT_TRUE(series->HasVirtualImages());
         EXPECT_EQ(series->GetFirstVirtualImage()->GetSopInstanceUid(), "1.2.10");
         ASSERT_NE(series->FindVirtualImage("1.2.9"), nullptr);
         EXPECT_EQ(series->FindVirtualImage("1.2.9")->GetInstanceNumber(), 1);
         // "1.2.1" is only the beginning of two stored UIDs. The lookup needs the whole UID.
         EXPECT_EQ(series->FindVirtualImage("1.2.1"), nullptr);
         EXPECT_EQ(series->GetVirtualImagesAddedCount(), 3);
         // The study was told of each placeholder as it was added.
         EXPECT_EQ(p.study->virtualObjects.size(), 3u);
         // Asked again without a change: the same snapshot.
         EXPECT_EQ(series->GetVirtualImages(false), snapshot);

         // A later addition makes a new snapshot; the one handed out stays as it was.
         p.Add(series, "1.2.0", 4);
         EXPECT_EQ(snapshot->size(), 3u);
         EXPECT_EQ(UidsOf(series->GetVirtualImages(true)),
                   (std::vector<std::string>{"1.2.0", "1.2.10", "1.2.100", "1.2.9"}));
     }},
    {"a second placeholder of a UID leaves the first in the set but is counted",
     [](Placeholders& p) {
         const SeriesPtr series = p.MakeSeries();
         const PlaceholderPtr first = p.Add(series, "1.2.3", 1);
         p.Add(series, "1.2.3", 2);
         EXPECT_EQ(series->FindVirtualImage("1.2.3"), first);
         EXPECT_EQ(UidsOf(series->GetVirtualImages(false)), (std::vector<std::string>{"1.2.3"}));
         // The count follows the calls to AddVirtualImage and not the size of the set, which stays
         // at one.
         EXPECT_EQ(series->GetVirtualImagesAddedCount(), 2);
     }},
    {"replaced ones are found but not listed",
     [](Placeholders& p) {
         const SeriesPtr series = p.MakeSeries();
         const PlaceholderPtr first = p.Add(series, "1.2.1", 1);
         p.Add(series, "1.2.2", 2);
         // The replacement is set on the placeholder alone; the series is not called.
         first->SetReplacementObject(seriesstandin::MakeObject("1.2.1"));
         // Added after the replacement, so that the snapshot is built anew.
         p.Add(series, "1.2.3", 3);
         EXPECT_EQ(UidsOf(series->GetVirtualImages(false)), (std::vector<std::string>{"1.2.2", "1.2.3"}));
         // The first placeholder and the lookup by UID come from the whole set, replaced ones
         // included, while the snapshot keeps only those still pending.
         EXPECT_EQ(series->GetFirstVirtualImage(), first);
         EXPECT_EQ(series->FindVirtualImage("1.2.1"), first);
     }},
    {"one whose object is already an image of the series is found but not listed",
     [](Placeholders& p) {
         const SeriesPtr series = p.MakeSeries();
         const PlaceholderPtr placeholder = p.Add(series, "1.2.5", 1);
         // Makes sure that the change seen below comes from the image that is added next.
         ASSERT_TRUE(series->HasVirtualImages());
         seriesstandin::ImageSpec spec;
         spec.uid = "1.2.5";
         ASSERT_GE(series->AddImage(seriesstandin::AsImage(seriesstandin::MakeImage(spec)), false), 0);
         // No replacement was set on the placeholder. An image of the series with the same UID is
         // enough to take it off the list.
         EXPECT_FALSE(series->HasVirtualImages());
         EXPECT_TRUE(UidsOf(series->GetVirtualImages(false)).empty());
         EXPECT_EQ(series->FindVirtualImage("1.2.5"), placeholder);
         // A first placeholder that is not null thus does not mean that HasVirtualImages is true.
         EXPECT_EQ(series->GetFirstVirtualImage(), placeholder);
     }},
    {"a series with a delegate answers from it",
     [](Placeholders& p) {
         const SeriesPtr holder = p.MakeSeries();
         p.Add(holder, "1.2.8", 1);
         p.Add(holder, "1.2.7", 2);
         const SeriesPtr series = p.MakeSeries();
         series->SetDelegate(holder);

         // Its own set is empty.
         EXPECT_EQ(series->GetFirstVirtualImage()->GetSopInstanceUid(), "1.2.7");
         ASSERT_NE(series->FindVirtualImage("1.2.8"), nullptr);
         // The placeholder found still names the series it was added to, not the one that was
         // asked.
         EXPECT_EQ(series->FindVirtualImage("1.2.8")->GetSeries(), holder);
         EXPECT_TRUE(series->HasVirtualImages());
         EXPECT_EQ(UidsOf(series->GetVirtualImages(true)), (std::vector<std::string>{"1.2.7", "1.2.8"}));
         // Without following, the series' own (empty) snapshot.
         EXPECT_TRUE(UidsOf(series->GetVirtualImages(false)).empty());
         // So does the count of placeholders added.
         EXPECT_EQ(series->GetVirtualImagesAddedCount(), 2);

         // A chain of delegates is followed to its end.
         const SeriesPtr front = p.MakeSeries();
         // The chain now runs from front over series to holder, and only holder has placeholders.
         front->SetDelegate(series);
         EXPECT_EQ(UidsOf(front->GetVirtualImages(true)), (std::vector<std::string>{"1.2.7", "1.2.8"}));
         EXPECT_EQ(front->GetFirstVirtualImage()->GetSopInstanceUid(), "1.2.7");

         // Placeholders of its own do not change the answers.
         p.Add(series, "1.2.0", 3);
         EXPECT_EQ(series->GetFirstVirtualImage()->GetSopInstanceUid(), "1.2.7");
         EXPECT_EQ(series->FindVirtualImage("1.2.0"), nullptr);
         EXPECT_EQ(UidsOf(series->GetVirtualImages(false)), (std::vector<std::string>{"1.2.0"}));
         EXPECT_EQ(UidsOf(series->GetVirtualImages(true)), (std::vector<std::string>{"1.2.7", "1.2.8"}));
         // Holder's two additions are reported, neither the series' single one nor a sum of three.
         EXPECT_EQ(series->GetVirtualImagesAddedCount(), 2);
         EXPECT_EQ(front->GetVirtualImagesAddedCount(), 2);
     }},
    {"the listed count holds the images and the placeholders still waiting, the delegate's with one",
     [](Placeholders& p) {
         const SeriesPtr series = p.MakeSeries();
         p.Add(series, "1.2.5", 1);
         p.Add(series, "1.2.6", 2);
         EXPECT_EQ(series->GetListedImageCount(), 2);
         // The image that arrives for a placeholder is counted once.
         seriesstandin::ImageSpec spec;
         spec.uid = "1.2.5";
         ASSERT_GE(series->AddImage(seriesstandin::AsImage(seriesstandin::MakeImage(spec)), false), 0);
         // The image "1.2.5" and the waiting placeholder "1.2.6" make two; the placeholder "1.2.5"
         // no longer counts.
         EXPECT_EQ(series->GetListedImageCount(), 2);
         spec.uid = "1.2.9";
         ASSERT_GE(series->AddImage(seriesstandin::AsImage(seriesstandin::MakeImage(spec)), false), 0);
         // No placeholder was waiting for "1.2.9", so this image raises the count.
         EXPECT_EQ(series->GetListedImageCount(), 3);

         const SeriesPtr front = p.MakeSeries();
         spec.uid = "1.3.1";
         ASSERT_GE(front->AddImage(seriesstandin::AsImage(seriesstandin::MakeImage(spec)), false), 0);
         front->SetDelegate(series);
         // Front has one image and its delegate one waiting placeholder, "1.2.6". The delegate's
         // own two images are not counted, or the result would be four.
         EXPECT_EQ(front->GetListedImageCount(), 2) << "its image and the placeholder its delegate answers for it";
     }},
    {"clear empties the set",
     [](Placeholders& p) {
         const SeriesPtr series = p.MakeSeries();
         p.Add(series, "1.2.1", 1);
         const auto snapshot = series->GetVirtualImages(false);
         series->Clear();
         EXPECT_FALSE(series->HasVirtualImages());
         EXPECT_EQ(series->GetFirstVirtualImage(), nullptr);
         EXPECT_EQ(series->FindVirtualImage("1.2.1"), nullptr);
         // The snapshot handed out earlier keeps its placeholder although the set behind it is now
         // empty.
         EXPECT_EQ(snapshot->size(), 1u);
     }},
};

TEST(SeriesPlaceholders, Cases)
{
    for (const PlaceholderCase& c : kPlaceholderCases) {
        SCOPED_TRACE(c.name);
        // Created inside the loop, so each case starts with a new study and its series are cleared
        // before the next case, also when an ASSERT ended the case early.
        Placeholders placeholders;
        c.run(placeholders);
    }
}

}
