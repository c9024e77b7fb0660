#pragma once
// Four stored measurements over two studies, two images and one section, with the objects they
// are compared with and others that no measurement refers to:
//   0: study 1, image 1 frame 0, series 1
//   1: study 1, image 2 frame 0, series 1
//   2: study 2, image 1 frame 1, series 2
//   3: study 2, section 1, series 2, bound to the section
#include "measurements/manager/CMeasurementManager.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/Study_C.h"
#include "tests/measurements/manager/StoreTestMeasurement.h"
#include "tests/studies/StudyTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace storetest {

// Public, as the cases of a table reach the scene through their arguments.
class StoreScene : public ::testing::Test {
public:
    void SetUp() override
    {
        for (int index = 0; index < 3; ++index) {
            studies[index] = closer.Keep(
                Study_C::Create(studytest::MakeRecord(studytest::kRoot + "176.1." + std::to_string(index + 1)), false));
            series[index] = odm::SeriesBase_C::Create(utility::intrusive_ptr<odm::IStudy>(studies[index].get()));
        }
    }

    // A new manager holding the four measurements, with the notifications of the adding taken.
    std::unique_ptr<CMeasurementManager> MakeStore()
    {
        auto manager = std::make_unique<CMeasurementManager>();
        AddFour(*manager);
        return manager;
    }
    // Four new measurements into the manager.
    void AddFour(CMeasurementManager& manager)
    {
        stored = {Make(0, images[0].get(), 0, nullptr, 0), Make(0, images[1].get(), 0, nullptr, 0),
                  Make(1, images[0].get(), 1, nullptr, 1), Make(1, nullptr, 0, sections[0].get(), 1)};
        stored[3]->SetStorageMode(kStoredOnPlanes);
        for (const MeasurementPtr& measurement : stored)
            manager.AddMeasurement(measurement);
        notifications.Take();
    }

    MeasurementPtr Make(int study, const odm::Image* image, std::int32_t frame, const ISection* section,
                        int seriesIndex)
    {
        MeasurementPtr measurement(new StoreTestMeasurement(studies[study]));
        measurement->image = image;
        measurement->frame = frame;
        measurement->section = section;
        measurement->series = series[seriesIndex].get();
        return measurement;
    }

    // The indices of the four that the store still holds, in store order.
    std::vector<int> Remaining(CMeasurementManager& manager) const
    {
        std::vector<int> indices;
        manager.GetContainer().ForEachAll([&](CMeasurement& measurement) {
            for (int index = 0; index < static_cast<int>(stored.size()); ++index) {
                if (stored[index].get() == &measurement)
                    indices.push_back(index);
            }
        });
        return indices;
    }

    MeasurementNotifications notifications;
    studytest::StudyCloser closer;
    std::array<utility::intrusive_ptr<Study_C>, 3> studies;          // the third owns nothing
    std::array<utility::intrusive_ptr<odm::SeriesBase_C>, 3> series; // the third is referred to by none
    std::array<Token<odm::Image>, 3> images;                         // the third is shown by none
    std::array<Token<ISection>, 2> sections;                         // the second is shown by none
    std::vector<MeasurementPtr> stored;
};

}
