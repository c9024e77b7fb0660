/*
 * Turns a frame index and a frame count into either a time pair or a frame-number pair. The time
 * form is tried first and needs a video encoding, more than one frame and a finite positive frame
 * time; whatever fails one of these tests, or is too long for the time fields, drops through to
 * the numbers.
 */
#include "toolspanel/pages/CinePositionText.h"

#include "imagedata/DICOM.h"
#include "objectmodel/Image.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace toolspanel {

namespace {

// The encoding kinds of video streams (MPEG-2, and the MPEG-4 family).
constexpr std::int32_t kMpeg2Encoding = 4;
constexpr std::int32_t kMpeg4Encoding = 6;

// The milliseconds of `frames` frames of `frameTime` ms, truncated; none when they overflow
// what the text can show (its minutes are an int).
bool Milliseconds(int frames, double frameTime, std::int64_t& milliseconds)
{
    // The limit is INT_MAX minutes in milliseconds, so the minutes FormatTime casts to int always
    // fit. Both tests are negated so that NaN, for which every comparison is false, is refused
    // too, before the cast to an integer.
    const double total = static_cast<double>(frames) * frameTime;
    constexpr double kLargest = static_cast<double>(std::numeric_limits<int>::max()) * 60000.0;
    if (!(total >= 0) || !(total < kLargest))
        return false;
    milliseconds = static_cast<std::int64_t>(total);
    return true;
}

std::wstring FormatTime(std::int64_t d, std::int64_t n)
{
    // Each field is the count of its unit less what the larger unit already covers: 83456 ms gives
    // 1 minute, 83 - 60 = 23 seconds and 8345 - 8300 = 45 hundredths, shown as 1:23.45. Hundredths
    // are cut off, not rounded.
    wchar_t text[96];
    std::swprintf(text, std::size(text), L"%d:%02d.%02d/%d:%02d.%02d", static_cast<int>(d / 60000),
                  static_cast<int>(d / 1000 - (d / 60000) * 60), static_cast<int>(d / 10 - (d / 1000) * 100),
                  static_cast<int>(n / 60000), static_cast<int>(n / 1000 - (n / 60000) * 60),
                  static_cast<int>(n / 10 - (n / 1000) * 100));
    return text;
}

}

std::wstring FormatCinePositionText(const odm::Image* image, int current, int count)
{
    if (image == nullptr)
        return {};
    const double frameTime = image->GetFrameTime();
    const utility::intrusive_ptr<ImageData::DICOM> source = image->GetFrameSource();
    // Without a frame source the kind is 0, which matches neither video kind, so the frame numbers
    // are shown.
    const std::int32_t kind = source ? source->GetEncodingKind() : 0;
    if (count > 1 && (kind == kMpeg2Encoding || kind == kMpeg4Encoding) && std::isfinite(frameTime) && frameTime > 0) {
        std::int64_t shown = 0;
        std::int64_t total = 0;
        // The shown time is the start of the frame: of 250 frames at 40 ms the last, index 249,
        // reads 0:09.96/0:10.00.
        if (Milliseconds(current, frameTime, shown) && Milliseconds(count, frameTime, total))
            return FormatTime(shown, total);
    }
    wchar_t text[32];
    std::swprintf(text, std::size(text), L"%d/%d", current + 1, count);
    return text;
}

}
