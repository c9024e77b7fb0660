#include "measurements/objects/LabelFont.h"

#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/Text.h"

namespace LabelFont {

namespace {
// The default clipping precision of font requests.
constexpr BYTE kClipDefaultPrecision = 0;
}

platform::GdiHandle<HFONT> Create(int height)
{
    return platform::GdiHandle<HFONT>(::CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                                    OUT_DEFAULT_PRECIS, kClipDefaultPrecision, DEFAULT_QUALITY,
                                                    FF_SWISS, L"Microsoft Sans Serif"));
}

const std::wstring& MeasuredText(const std::wstring& text)
{
    static const std::wstring kPlaceholder = L"_";
    return text.empty() ? kPlaceholder : text;
}

RECT Measure(HDC dc, HFONT font, const std::wstring& text)
{
    platform::GdiHandle<HDC, &::DeleteDC> own;
    if (dc == nullptr) {
        own.Reset(::CreateCompatibleDC(nullptr));
        dc = own.Get();
    }
    RECT rect{0, 0, 0, 0};
    if (dc == nullptr)
        return rect;
    const HGDIOBJ previous = ::SelectObject(dc, font);
    const std::wstring& measured = MeasuredText(text);
    ::DrawTextW(dc, measured.c_str(), static_cast<int>(measured.size()), &rect, DT_CALCRECT | kTextFormat);
    ::SelectObject(dc, previous);
    return rect;
}

}
