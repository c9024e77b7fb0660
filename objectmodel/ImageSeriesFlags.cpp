// The image's owning series and the flags that follow from the series' modality.
#include "objectmodel/Image.h"

#include "objectmodel/Series.h"

#include <string_view>

namespace odm {

namespace {

constexpr std::string_view kCtImageStorage = "1.2.840.10008.5.1.4.1.1.2";
constexpr std::string_view kBreastTomosynthesisImageStorage = "1.2.840.10008.5.1.4.1.1.13.1.3";

// A type text names a synthesized 2D view; only texts long enough to hold more than the first
// values are searched.
bool NamesGenerated2D(const OptionalValue<std::wstring>& type)
{
    return type.present && type.value.size() > 12 && type.value.find(L"\\GENERATED_2D") != std::wstring::npos;
}

}

utility::intrusive_ptr<Series> Image::GetSeries() const
{
    std::lock_guard guard(m_lock);
    return m_series;
}

void Image::SetSeries(utility::intrusive_ptr<Series> series)
{
    {
        std::lock_guard guard(m_lock);
        m_series.swap(series);
        m_seriesIdentity.store(m_series.get(), std::memory_order_release);
    }
    // The previous series goes here, outside the image lock: its destruction takes the series
    // lock, which comes before ours.
    series = nullptr;
    UpdateSeriesDerivedFlags();
}

void Image::UpdateSeriesDerivedFlags()
{
    // GetModality reads the series under the series lock; the image lock is not held then.
    const std::string modality = GetModality();
    bool tomosynthesis = false;
    if (modality == "MG") {
        const std::string& sopClass = GetSopClassUid();
        tomosynthesis = sopClass == kCtImageStorage ||
                        (sopClass == kBreastTomosynthesisImageStorage && !NamesGenerated2D(GetImageType()) &&
                         !NamesGenerated2D(GetFrameType()));
    }
    m_tomosynthesis = tomosynthesis;
}

}
