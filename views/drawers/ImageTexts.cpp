#include "views/drawers/ImageTexts.h"

#include "localstudies/Studies.h"
#include "objectmodel/Image.h"
#include "objectmodel/Series.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Slice_C.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "views/base/CBaseView.h"
#include "views/drawers/PlaceholderDates.h"
#include "views/drawers/PlaceholderSources.h"
#include "views/drawers/ResourceText.h"
#include "views/image/CImageView.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <iterator>

namespace views {

namespace {

// The largest playback time in milliseconds that the minute count can show.
constexpr double kLargestPlaybackMilliseconds = 2147483647.0;

}

std::wstring FormatFrameText(const odm::Image& image, std::uint32_t frameIndex)
{
    // The object model counts a video as one image frame, since only its player delivers the
    // frames; the frames it plays are the stored object's.
    const std::int64_t videoFrames = image.GetVideoFrameCount();
    const bool video = videoFrames != 0;
    const std::int64_t frames = std::max<std::int64_t>(image.GetFrameCount(true), videoFrames);
    if (frames < 2)
        return {};
    const double frameTime = image.GetFrameTime();
    if (video && frameTime > 0) {
        // The frame time comes from the file: a product that is not finite or that no int holds
        // shows the frame number instead.
        const double product = static_cast<double>(frameIndex) * frameTime;
        if (product <= kLargestPlaybackMilliseconds) {
            const int milliseconds = static_cast<int>(product);
            wchar_t text[32] = {};
            std::swprintf(text, std::size(text), L"%d:%02d.%02d", milliseconds / 60000,
                          milliseconds / 1000 - (milliseconds / 60000) * 60, (milliseconds / 10) % 100);
            return text;
        }
    }
    return std::to_wstring(std::int64_t{frameIndex} + 1);
}

std::wstring GetFrameText(CImageView& view, const odm::Image& image)
{
    return FormatFrameText(image, view.GetCurrentFrame(false));
}

std::wstring GetFrameLine(CImageView& view, const odm::Image& image)
{
    const std::wstring frame = GetFrameText(view, image);
    if (frame.empty())
        return {};
    return resourcetext::Format(IDS_FR_X, {frame});
}

std::wstring ImageNumberText(CBaseView* view)
{
    const utility::intrusive_ptr<odm::Image> image = ImageShownIn(view);
    return image ? image->GetNumberText() : std::wstring();
}

std::wstring FrameNumberText(CBaseView* view)
{
    const utility::intrusive_ptr<odm::Image> image = ImageOfImageView(view);
    // An image only an image view gives.
    return image ? GetFrameLine(static_cast<CImageView&>(*view), *image) : std::wstring();
}

std::wstring ImageIdentificationText(CBaseView* view)
{
    const auto series = utility::dynamic_pointer_cast<odm::SeriesBase_C>(SeriesShownIn(view));
    if (!series)
        return {};
    const utility::intrusive_ptr<odm::Image> image = ImageShownIn(view);
    std::wstring text;
    if (image && image->GetSopClassUid() == LocalStudies::Studies::kKeptSOPClassUID) {
        // The program's own MIP images are named after the series they project, without a
        // number; while that series is not open they are not named at all.
        const auto slice = utility::dynamic_pointer_cast<Slice_C>(image);
        const utility::intrusive_ptr<odm::SeriesBase_C> source = slice ? slice->GetReferencedSeries() : nullptr;
        if (source)
            text = L"MIP " + odm::SeriesBase_C::FormatLabel(source.get(), 15, L" ");
    } else {
        text = odm::SeriesBase_C::FormatLabel(series.get(), 15, L"/");
        if (image)
            text += L"/" + image->GetNumberText();
    }
    if (auto* imageView = dynamic_cast<CImageView*>(view); imageView != nullptr && image) {
        if (const std::wstring line = GetFrameLine(*imageView, *image); !line.empty())
            text += L"\n" + line;
    }
    return text;
}

std::wstring AcquisitionDateAndTimeText(CBaseView* view)
{
    if (!SeriesShownIn(view))
        return {};
    const utility::intrusive_ptr<odm::Image> image = ImageShownIn(view);
    if (!image)
        return {};
    const std::int32_t date = image->GetAcquisitionDate();
    const std::int32_t time = image->GetAcquisitionTime();
    if (date == -1 || time == -1)
        return {};
    // The resource text is a prefix that a translator may give conversions of its own; the date
    // and the time follow it.
    const std::wstring format = resourcetext::LoadString(IDS_ACQ_XXX_XXX) + L"%s %s";
    return resourcetext::FormatText(format, {ShortDateText(date), ClockTimeText(time)});
}

}
