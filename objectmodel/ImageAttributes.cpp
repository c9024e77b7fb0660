#include "objectmodel/ImageAttributes.h"

#include <cwctype>
#include <string_view>

namespace odm {

namespace {

// Case-insensitive prefix test of wide texts.
bool StartsWithIgnoringCase(std::wstring_view text, std::wstring_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::towupper(static_cast<wint_t>(text[i])) != std::towupper(static_cast<wint_t>(prefix[i])))
            return false;
    }
    return true;
}

// The value at `index` (0-based) of a backslash-separated text; empty when there are fewer.
std::wstring_view NthValue(std::wstring_view text, std::size_t index)
{
    for (std::size_t i = 0; i < index; ++i) {
        const std::size_t separator = text.find(L'\\');
        if (separator == std::wstring_view::npos)
            return {};
        text.remove_prefix(separator + 1);
    }
    return text.substr(0, text.find(L'\\'));
}

}

void ImageAttributes::SetPixelSpacingFrom(const PixelSpacingSources& sources)
{
    // Stored pairs are (rows, columns): the second value is the horizontal spacing. A pair with
    // a 0 in it counts as missing and the next source replaces it whole.
    double horizontal = 0;
    double vertical = 0;
    const auto missing = [&] { return horizontal == 0 || vertical == 0; };
    const auto take = [&](const std::array<double, 2>& pair, double divisor) {
        horizontal = pair[1] / divisor;
        vertical = pair[0] / divisor;
    };
    if (sources.pixelSpacing)
        take(*sources.pixelSpacing, 1.0);
    if (missing() && sources.imagerPixelSpacing)
        take(*sources.imagerPixelSpacing,
             sources.magnification && *sources.magnification > 0 ? *sources.magnification : 1.0);
    if (missing() && sources.detectorSpacing)
        take(*sources.detectorSpacing, 1.0);
    if (missing() && sources.aspectRatio) {
        // An aspect ratio gives proportions only; negative values tell every reader that these
        // are no lengths.
        horizontal = -(*sources.aspectRatio)[1];
        vertical = -(*sources.aspectRatio)[0];
    }
    SetPixelSpacing(horizontal, vertical);
}

bool ImageAttributes::GetSpacingBetweenSlices(double& value) const
{
    if (!m_spacingBetweenSlices.present)
        return false;
    value = m_spacingBetweenSlices.value;
    return true;
}

void ImageAttributes::SetPositionFromDetector(const std::string& text)
{
    if (!text.empty())
        m_positionFromDetector = true;
}

void ImageAttributes::SetOrientationFromDetector(const std::string& text)
{
    if (!text.empty())
        m_orientationFromDetector = true;
}

void ImageAttributes::UpdateLocalizerFlag(const std::wstring& seriesDescription)
{
    const OptionalValue<std::wstring>& type = m_frameType.present ? m_frameType : m_imageType;
    const bool byType = type.present && NthValue(type.value, 2).starts_with(L"LOCALIZER");
    const bool byDescription = (seriesDescription.size() == 9 && StartsWithIgnoringCase(seriesDescription, L"LOCALIZER")) ||
                               StartsWithIgnoringCase(seriesDescription, L"PosDisp:") ||
                               StartsWithIgnoringCase(seriesDescription, L"localizer_");
    if (byType || byDescription)
        m_localizer = true;
}

}
