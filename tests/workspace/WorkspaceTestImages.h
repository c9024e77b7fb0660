#pragma once
// Images and series for the segment tests: concrete images over record-only stored objects with
// known plane positions and dimension indexes, filed into a series of the object model, and a
// guard that empties the series at the end (images hold their series).
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Plane.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Slice_C.h"
#include "tests/objectmodel/SeriesStandIns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace workspacetest {

using ImagePtr = utility::intrusive_ptr<odm::Image>;
using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

// The axial plane at height z, as the images above lie in it.
inline zolib::Plane AxialPlane(double z)
{
    return zolib::Plane(0.0, 0.0, 1.0, -z);
}

inline std::string Uid(const std::string& prefix, std::int32_t number)
{
    return "1.2.826.0.1.3680043.10.543.121." + prefix + "." + std::to_string(number);
}

// An axial image at height z; `index` gives its dimension index (none when empty); without a
// height the image has no plane geometry.
inline seriesstandin::ImageSpec Axial(const std::string& uid, std::int32_t number, std::optional<double> z,
                                      std::vector<std::int32_t> index = {})
{
    seriesstandin::ImageSpec spec;
    spec.uid = uid;
    spec.instanceNumber = number;
    if (z)
        spec.position = zolib::Point3{0.0, 0.0, *z};
    spec.dimensionIndex = std::move(index);
    return spec;
}

// Owns the series a test makes and empties them at the end.
class SeriesKeeper {
public:
    SeriesKeeper() = default;
    SeriesKeeper(const SeriesKeeper&) = delete;
    SeriesKeeper& operator=(const SeriesKeeper&) = delete;
    ~SeriesKeeper()
    {
        for (const SeriesPtr& series : m_series)
            series->Clear();
    }

    SeriesPtr NewSeries(utility::intrusive_ptr<odm::IStudy> study = nullptr)
    {
        m_series.push_back(odm::SeriesBase_C::Create(std::move(study)));
        return m_series.back();
    }

    // A series of the images in order; each image's series is the new series.
    SeriesPtr SeriesOf(const std::vector<seriesstandin::ImageSpec>& specs,
                       utility::intrusive_ptr<odm::IStudy> study = nullptr)
    {
        const SeriesPtr series = NewSeries(std::move(study));
        for (const auto& spec : specs) {
            const auto image = seriesstandin::MakeImage(spec, utility::intrusive_ptr<odm::Series>(series.get()));
            EXPECT_GE(series->AddImage(seriesstandin::AsImage(image), false), 0) << spec.uid;
        }
        return series;
    }

private:
    std::vector<SeriesPtr> m_series;
};

// The series' images in its current order.
inline std::vector<ImagePtr> ImagesOf(const SeriesPtr& series)
{
    std::vector<ImagePtr> images;
    if (const auto list = series->GetImageList())
        images.assign(list->begin(), list->end());
    return images;
}

// A stack of `count` axial images `spacing` apart from z = `first`, numbered 1 up.
inline std::vector<seriesstandin::ImageSpec> AxialStack(const std::string& prefix, std::int32_t count, double spacing,
                                                        double first = 0.0)
{
    std::vector<seriesstandin::ImageSpec> specs;
    for (std::int32_t i = 0; i < count; ++i)
        specs.push_back(Axial(Uid(prefix, i + 1), i + 1, first + spacing * i));
    return specs;
}

}
