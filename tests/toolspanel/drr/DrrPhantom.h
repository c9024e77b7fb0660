#pragma once
// Slice stacks whose reprojections the tests know: axial slices of 16-bit samples, 1 mm apart,
// holding one value inside a box and another (the smallest) outside it, made through the image
// setters with a native frame source. The images' rows run along +x and their columns along +y,
// so volume and patient axes agree.
#include "objectmodel/PatientOrientation.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Volume_C.h"
#include "tests/objectmodel/SeriesStandIns.h"

#include <cstdint>
#include <string>
#include <vector>

namespace drrtest {

struct Box {
    std::int32_t firstColumn = 0, lastColumn = 15;
    std::int32_t firstRow = 4, lastRow = 11;
    std::int32_t firstSlice = 2, lastSlice = 5;
};

struct Phantom {
    std::int32_t slices = 8;
    std::int32_t width = 16;
    std::int32_t height = 16;
    double sliceGap = 1.0; // 0: every slice at one position
    std::uint32_t inside = 1100;
    std::uint32_t outside = 100;
    Box box;
};

inline std::vector<std::uint32_t> SliceSamples(const Phantom& phantom, std::int32_t slice)
{
    std::vector<std::uint32_t> samples(static_cast<std::size_t>(phantom.width * phantom.height), phantom.outside);
    const Box& b = phantom.box;
    if (slice < b.firstSlice || slice > b.lastSlice)
        return samples;
    for (std::int32_t row = b.firstRow; row <= b.lastRow; ++row)
        for (std::int32_t column = b.firstColumn; column <= b.lastColumn; ++column)
            samples[static_cast<std::size_t>(row * phantom.width + column)] = phantom.inside;
    return samples;
}

// An axial image at height z with the samples (row after row); loaded, with plane geometry and
// a valid orientation record unless the test changes it.
inline utility::intrusive_ptr<Slice_C> MakeSlice(const std::string& uid, std::int32_t number, double z,
                                                 std::int32_t width, std::int32_t height,
                                                 std::vector<std::uint32_t> samples,
                                                 const utility::intrusive_ptr<odm::SeriesBase_C>& series)
{
    seriesstandin::ImageSpec spec = seriesstandin::AxialSpec(uid, number, z);
    spec.columns = width;
    spec.rows = height;
    spec.sourceFrames = 1;
    spec.samples = std::move(samples);
    auto image = seriesstandin::MakeImage(spec, utility::intrusive_ptr<odm::Series>(series.get()));
    PatientOrientation orientation;
    orientation.Init(PatientOrientation::kRight, PatientOrientation::kAnterior);
    image->SetPatientOrientation(orientation);
    return image;
}

inline std::string SliceUid(std::int32_t number)
{
    return "1.2.826.0.1.3680043.10.543.210." + std::to_string(number);
}

// The series of the phantom's slices, numbered 1 up from the lowest.
inline utility::intrusive_ptr<odm::SeriesBase_C> MakePhantomSeries(const Phantom& phantom)
{
    auto series = odm::SeriesBase_C::Create(nullptr);
    for (std::int32_t k = 0; k < phantom.slices; ++k) {
        const auto image = MakeSlice(SliceUid(k + 1), k + 1, k * phantom.sliceGap, phantom.width, phantom.height,
                                     SliceSamples(phantom, k), series);
        series->AddImage(seriesstandin::AsImage(image), false);
    }
    return series;
}

inline zolib::Point3 CentreOf(const utility::intrusive_ptr<odm::SeriesBase_C>& series)
{
    const auto volume = series->GetVolumeAt({});
    return volume ? volume->GetCenter() : zolib::Point3{};
}

}
