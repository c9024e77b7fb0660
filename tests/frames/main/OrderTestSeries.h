#pragma once
// Series and images for the order tests, made as the object model's own tests make them:
// series of the concrete series class and concrete images over record-only stored objects.
// Everything made is let go when the maker goes (series and images hold each other).
#include "objectmodel/CompareImages.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/objectmodel/SeriesStandIns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ordertest {

using ImagePtr = utility::intrusive_ptr<odm::Image>;
using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

class SeriesMaker {
public:
    SeriesMaker() = default;
    SeriesMaker(const SeriesMaker&) = delete;
    SeriesMaker& operator=(const SeriesMaker&) = delete;
    ~SeriesMaker()
    {
        for (const SeriesPtr& series : m_series)
            series->Clear();
    }

    // A series of `owner` (may be null) with a modality and series number, in that series'
    // image sort mode.
    SeriesPtr Series(std::int32_t number, std::int32_t sortMode = odm::SortMode::kPosition,
                     utility::intrusive_ptr<odm::IStudy> owner = nullptr, const std::string& modality = "CT")
    {
        SeriesPtr series = odm::SeriesBase_C::Create(std::move(owner));
        series->SetModality(modality);
        series->SetSeriesNumber(number);
        series->SetOrdering(sortMode);
        m_series.push_back(series);
        return series;
    }

    // An image filed into the series: an instance number and, when given, a plane at height z,
    // a frame source of that many frames and an acquisition number.
    ImagePtr Image(const SeriesPtr& series, std::int32_t instance, std::optional<double> z = std::nullopt,
                   std::int32_t sourceFrames = 0, std::int32_t acquisition = -1)
    {
        seriesstandin::ImageSpec wanted;
        wanted.uid = NextUid();
        wanted.instanceNumber = instance;
        wanted.acquisitionNumber = acquisition;
        if (z)
            wanted.position = zolib::Point3{0.0, 0.0, *z};
        wanted.sourceFrames = sourceFrames;
        ImagePtr image = seriesstandin::AsImage(seriesstandin::MakeImage(wanted, series));
        EXPECT_GE(series->AddImage(image, false), 0);
        return image;
    }

    // A new image of the same object and number that takes `image`'s place in its series; the
    // old image then links to it.
    ImagePtr Replace(const SeriesPtr& series, const ImagePtr& image, std::int32_t instance)
    {
        seriesstandin::ImageSpec wanted;
        wanted.uid = image->GetInstanceKey().uid;
        wanted.instanceNumber = instance;
        ImagePtr replacing = seriesstandin::AsImage(seriesstandin::MakeImage(wanted, series));
        EXPECT_GE(series->AddImage(replacing, true), 0);
        return replacing;
    }

private:
    std::string NextUid() { return "1.2.826.0.1.3680043.10.543.142." + std::to_string(++m_uids); }

    std::vector<SeriesPtr> m_series;
    int m_uids = 0;
};

}
