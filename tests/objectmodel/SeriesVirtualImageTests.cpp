// Placeholders of objects not yet read: their replacement, and the series' set, snapshot and
// delegate.
#include "objectmodel/VirtualImage_C.h"

#include "objectmodel/SeriesBase_C.h"
#include "tests/objectmodel/SeriesStandIns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
using PlaceholderPtr = utility::intrusive_ptr<odm::VirtualImage_C>;

PlaceholderPtr MakePlaceholder(const std::string& uid, std::int32_t instanceNumber, const SeriesPtr& series = nullptr)
{
    return PlaceholderPtr(new odm::VirtualImage_C(seriesstandin::kCtImageStorage, uid, instanceNumber, series, nullptr,
                                                  seriesstandin::MakeObject(uid)));
}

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
                imageSerials.push_back(odm::Image::GetSerial(image.get()));
                placeholder->SetReplacementImage(seriesstandin::AsImage(image));
            } else {
                auto object = seriesstandin::MakeObject("1.2.4." + std::to_string(i));
                heldObjects.push_back(object);
                placeholder->SetReplacementObject(object);
            }
            EXPECT_FALSE(placeholder->IsPending());
        }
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
            const bool kept = lastIsImage && i + 1 == imageSerials.size();
            EXPECT_EQ(odm::Image::FindById(imageSerials[i]) != nullptr, kept) << "image " << i;
        }
        for (std::size_t i = 0; i < heldObjects.size(); ++i) {
            const bool kept = !lastIsImage && i + 1 == heldObjects.size();
            EXPECT_EQ(heldObjects[i]->use_count(), kept ? 2 : 1) << "object " << i;
        }
    }
}

// A series with placeholders; placeholders hold their series, so the fixture empties every
// series it made.
class SeriesPlaceholders : public testing::Test {
protected:
    void TearDown() override
    {
        for (const SeriesPtr& series : m_made) {
            series->SetDelegate(nullptr);
            series->Clear();
        }
        m_study->DropRecords();
    }

    SeriesPtr MakeSeries()
    {
        SeriesPtr series = odm::SeriesBase_C::Create(utility::intrusive_ptr<odm::IStudy>(m_study.get()));
        m_made.push_back(series);
        return series;
    }

    PlaceholderPtr Add(const SeriesPtr& series, const std::string& uid, std::int32_t instanceNumber)
    {
        PlaceholderPtr placeholder = MakePlaceholder(uid, instanceNumber, series);
        series->AddVirtualImage(placeholder);
        return placeholder;
    }

    utility::intrusive_ptr<seriesstandin::RecordingStudy> m_study = seriesstandin::RecordingStudy::Make();
    std::vector<SeriesPtr> m_made;
};

TEST_F(SeriesPlaceholders, TheSnapshotListsPendingOnesInUidByteOrder)
{
    const SeriesPtr series = MakeSeries();
    EXPECT_FALSE(series->HasVirtualImages());
    EXPECT_EQ(series->GetFirstVirtualImage(), nullptr);
    EXPECT_EQ(series->FindVirtualImage("1.2.10"), nullptr);

    Add(series, "1.2.9", 1);
    Add(series, "1.2.10", 2);
    Add(series, "1.2.100", 3);
    const auto snapshot = series->GetVirtualImages(false);
    EXPECT_EQ(UidsOf(snapshot), (std::vector<std::string>{"1.2.10", "1.2.100", "1.2.9"}));
    EXPECT_TRUE(series->HasVirtualImages());
    EXPECT_EQ(series->GetFirstVirtualImage()->GetSopInstanceUid(), "1.2.10");
    ASSERT_NE(series->FindVirtualImage("1.2.9"), nullptr);
    EXPECT_EQ(series->FindVirtualImage("1.2.9")->GetInstanceNumber(), 1);
    EXPECT_EQ(series->FindVirtualImage("1.2.1"), nullptr);
    EXPECT_EQ(series->GetVirtualImagesAddedCount(), 3);
    // Asked again without a change: the same snapshot.
    EXPECT_EQ(series->GetVirtualImages(false), snapshot);

    // A later addition makes a new snapshot; the one handed out stays as it was.
    Add(series, "1.2.0", 4);
    EXPECT_EQ(snapshot->size(), 3u);
    EXPECT_EQ(UidsOf(series->GetVirtualImages(true)), (std::vector<std::string>{"1.2.0", "1.2.10", "1.2.100", "1.2.9"}));
}

TEST_F(SeriesPlaceholders, ReplacedOnesAreFoundButNotListed)
{
    const SeriesPtr series = MakeSeries();
    const PlaceholderPtr first = Add(series, "1.2.1", 1);
    Add(series, "1.2.2", 2);
    first->SetReplacementObject(seriesstandin::MakeObject("1.2.1"));
    // Added after the replacement, so that the snapshot is built anew.
    Add(series, "1.2.3", 3);
    EXPECT_EQ(UidsOf(series->GetVirtualImages(false)), (std::vector<std::string>{"1.2.2", "1.2.3"}));
    EXPECT_EQ(series->GetFirstVirtualImage(), first);
    EXPECT_EQ(series->FindVirtualImage("1.2.1"), first);
}

TEST_F(SeriesPlaceholders, OneWhoseObjectIsAlreadyAnImageIsNotListed)
{
    const SeriesPtr series = MakeSeries();
    const PlaceholderPtr placeholder = Add(series, "1.2.5", 1);
    ASSERT_TRUE(series->HasVirtualImages());
    seriesstandin::ImageSpec spec;
    spec.uid = "1.2.5";
    ASSERT_GE(series->AddImage(seriesstandin::AsImage(seriesstandin::MakeImage(spec)), false), 0);
    EXPECT_FALSE(series->HasVirtualImages());
    EXPECT_TRUE(UidsOf(series->GetVirtualImages(false)).empty());
    EXPECT_EQ(series->FindVirtualImage("1.2.5"), placeholder);
    EXPECT_EQ(series->GetFirstVirtualImage(), placeholder);
}

TEST_F(SeriesPlaceholders, ASeriesWithADelegateAnswersFromIt)
{
    const SeriesPtr holder = MakeSeries();
    Add(holder, "1.2.8", 1);
    Add(holder, "1.2.7", 2);
    const SeriesPtr series = MakeSeries();
    series->SetDelegate(holder);

    EXPECT_EQ(series->GetFirstVirtualImage()->GetSopInstanceUid(), "1.2.7");
    ASSERT_NE(series->FindVirtualImage("1.2.8"), nullptr);
    EXPECT_EQ(series->FindVirtualImage("1.2.8")->GetSeries(), holder);
    EXPECT_TRUE(series->HasVirtualImages());
    EXPECT_EQ(UidsOf(series->GetVirtualImages(true)), (std::vector<std::string>{"1.2.7", "1.2.8"}));
    // Without following, the series' own (empty) snapshot.
    EXPECT_TRUE(UidsOf(series->GetVirtualImages(false)).empty());
    EXPECT_EQ(series->GetVirtualImagesAddedCount(), 0);

    // A chain of delegates is followed to its end.
    const SeriesPtr front = MakeSeries();
    front->SetDelegate(series);
    EXPECT_EQ(UidsOf(front->GetVirtualImages(true)), (std::vector<std::string>{"1.2.7", "1.2.8"}));
    EXPECT_EQ(front->GetFirstVirtualImage()->GetSopInstanceUid(), "1.2.7");
}

TEST_F(SeriesPlaceholders, ClearEmptiesTheSet)
{
    const SeriesPtr series = MakeSeries();
    Add(series, "1.2.1", 1);
    const auto snapshot = series->GetVirtualImages(false);
    series->Clear();
    EXPECT_FALSE(series->HasVirtualImages());
    EXPECT_EQ(series->GetFirstVirtualImage(), nullptr);
    EXPECT_EQ(series->FindVirtualImage("1.2.1"), nullptr);
    EXPECT_EQ(snapshot->size(), 1u);
}

}
