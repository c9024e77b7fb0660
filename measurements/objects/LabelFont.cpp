/*
 * Makes the label font for a height and measures text in it, keeping recent fonts, one memory DC
 * and measured sizes per thread, so the caches need no lock. A measurement by height looks for a
 * stored size first and only on a miss fetches the font, measures and stores the result.
 */
#include "measurements/objects/LabelFont.h"

#include "core/events/ThreadLocal.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/Text.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>

namespace LabelFont {

namespace {
// The few heights a thread drew boxes with last (a view's zoom changes the height only when
// fixed fonts are off), most recent first, and a DC to measure text in.
struct ThreadFonts {
    static constexpr std::size_t kHeights = 4;
    std::array<std::pair<int, platform::GdiHandle<HFONT>>, kHeights> fonts;
    platform::GdiHandle<HDC, &::DeleteDC> measuringDc;
    // Measured sizes by height and text; dropped whole when it grows past kMeasuredTexts.
    static constexpr std::size_t kMeasuredTexts = 1024;
    std::map<std::pair<int, std::wstring>, RECT> measured;
};

threadlocal::ThreadLocal<ThreadFonts> t_fonts;
}

platform::GdiHandle<HFONT> Create(int height)
{
    return platform::GdiHandle<HFONT>(::CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS,
                                                    L"Microsoft Sans Serif"));
}

const std::wstring& MeasuredText(const std::wstring& text)
{
    static const std::wstring kPlaceholder = L"_";
    return text.empty() ? kPlaceholder : text;
}

// The cache keeps ownership of the returned font: the caller must not delete it, and it can be
// replaced once four other heights have been asked for on this thread.
HFONT GetThreadFont(int height)
{
    auto& fonts = t_fonts.Get().fonts;
    std::size_t found = 0;
    // An unused slot holds height 0 and no font, so the handle is tested too; otherwise a request
    // for height 0 would match it.
    while (found < fonts.size() && !(fonts[found].second && fonts[found].first == height))
        ++found;
    if (found == fonts.size()) {
        platform::GdiHandle<HFONT> made = Create(height);
        if (!made)
            return nullptr;
        // The least recent font goes; the new one comes first.
        found = fonts.size() - 1;
        fonts[found] = {height, std::move(made)};
    }
    // Moves the slot to the front and shifts the earlier ones back: with heights 12, 10, 9, 8,
    // asking for 9 gives 9, 12, 10, 8.
    std::rotate(fonts.begin(), fonts.begin() + static_cast<std::ptrdiff_t>(found),
                fonts.begin() + static_cast<std::ptrdiff_t>(found) + 1);
    return fonts.front().second.Get();
}

RECT Measure(HDC dc, HFONT font, const std::wstring& text)
{
    if (dc == nullptr) {
        auto& own = t_fonts.Get().measuringDc;
        if (!own)
            own.Reset(::CreateCompatibleDC(nullptr));
        dc = own.Get();
    }
    RECT rect{0, 0, 0, 0};
    if (dc == nullptr)
        return rect;
    // The previous font is put back afterwards, because GDI cannot properly delete a font still
    // selected into a DC.
    const HGDIOBJ previous = ::SelectObject(dc, font);
    const std::wstring& measured = MeasuredText(text);
    ::DrawTextW(dc, measured.c_str(), static_cast<int>(measured.size()), &rect, DT_CALCRECT | kTextFormat);
    ::SelectObject(dc, previous);
    return rect;
}

RECT MeasureWithThreadFont(int height, const std::wstring& text)
{
    auto& measured = t_fonts.Get().measured;
    // Empty text and "_" share one entry.
    const auto key = std::make_pair(height, MeasuredText(text));
    if (const auto found = measured.find(key); found != measured.end())
        return found->second;
    const HFONT font = GetThreadFont(height);
    // Returns before storing, so a later call tries to make the font again.
    if (font == nullptr)
        return RECT{0, 0, 0, 0};
    const RECT rect = Measure(nullptr, font, text);
    if (measured.size() >= ThreadFonts::kMeasuredTexts)
        measured.clear();
    measured.emplace(key, rect);
    return rect;
}

}
