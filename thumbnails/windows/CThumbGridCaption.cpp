// A cell's caption: rendered once per text and size in white with its shadow, kept in the
// process-wide caption cache and blended over the cell from there.
#include "thumbnails/windows/CThumbGrid.h"

#include "dicom/OnDemandLoadStatus.h"
#include "dicom/StoredObjectInterfaces.h"
#include "objectmodel/Image.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CPen.h"
#include "settings/CachedGetters.h"
#include "settings/DynamicTextFonts.h"
#include "settings/DynamicTexts.h"
#include "thumbnails/model/CaptionPixels.h"
#include "thumbnails/model/ThumbObject.h"
#include "views/drawers/TextShadowPass.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// The "Dynamic Text" font; the aliased form for captions whose pixels get a shadow, which
// anti-aliased edges would blur into the text's colour.
platform::GdiHandle<HFONT> DynamicTextFont(bool aliased)
{
    LOGFONTW font{};
    Settings::GetDynamicTextFont(&font);
    if (aliased)
        font.lfQuality = NONANTIALIASED_QUALITY;
    return platform::GdiHandle<HFONT>(::CreateFontIndirectW(&font));
}

constexpr UINT kCaptionFormat = DT_NOPREFIX | DT_EXPANDTABS;

void DrawWaveformCaption(CDC& dc, RECT rect, const ThumbObjectInfo& info)
{
    const utility::intrusive_ptr<LocalStudies::IDicomObject> object =
        info.waveform != nullptr ? info.waveform->GetDicomObject() : nullptr;
    if (object != nullptr) {
        const LocalStudies::OnDemandLoadStatus status = object->GetOnDemandLoadStatus();
        if (status == LocalStudies::OnDemandLoadStatus::Waiting || status == LocalStudies::OnDemandLoadStatus::Failed)
            return;
    }
    // Without its font the caption is not drawn: the DC's own font is no caption font.
    const platform::GdiHandle<HFONT> font = DynamicTextFont(false);
    if (!font)
        return;
    const HGDIOBJ oldFont = dc.SelectObject(font.Get());
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc.SetTextColor(static_cast<COLORREF>(Settings::GetWaveformWaveColor()));
    dc.DrawText(info.caption, &rect, kCaptionFormat);
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
    dc.SelectObject(oldFont);
}

// White text on zeroed pixels, then coloured and shadowed as the texts over images are; false,
// with no text drawn, when the DC to draw in or the caption font cannot be made.
bool RenderCaption(const Thumbs::CachedBitmap& bitmap, HDC like, const std::wstring& caption)
{
    const int width = bitmap.GetWidth();
    const int height = bitmap.GetHeight();
    std::memset(bitmap.GetBits(), 0, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    const platform::GdiHandle<HDC, &::DeleteDC> memory(::CreateCompatibleDC(like));
    const platform::GdiHandle<HFONT> font = DynamicTextFont(true);
    if (!memory || !font)
        return false;
    const HDC dc = memory.Get();
    const HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap.GetBitmap());
    const HGDIOBJ oldFont = ::SelectObject(dc, font.Get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(255, 255, 255));
    RECT text{0, 0, 0, 0};
    const int length = static_cast<int>(caption.size());
    ::DrawTextW(dc, caption.c_str(), length, &text, DT_CALCRECT | kCaptionFormat);
    ++text.left;
    ++text.right;
    ::DrawTextW(dc, caption.c_str(), length, &text, kCaptionFormat);
    ::GdiFlush();
    ::SelectObject(dc, oldFont);
    ::SelectObject(dc, oldBitmap);

    // Only the colour tells the text: what the drawing left in the fourth byte is dropped, or no
    // text pixel would be the white the shadow pass recolours.
    auto* pixels = static_cast<std::uint32_t*>(bitmap.GetBits());
    std::for_each(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                  [](std::uint32_t& pixel) { pixel &= 0x00FFFFFFu; });
    Settings::Colour textColour = 0;
    Settings::GetDynamicTextFontColor(textColour);
    views::ApplyTextShadow(width, height, pixels, static_cast<COLORREF>(textColour), 0,
                           Settings::GetDynamicTextStyle());
    return true;
}

}

void CThumbGrid::DrawCaption(CDC& dc, const RECT& rect, const ThumbObjectInfo& info)
{
    if (info.type == ThumbObjectType::Kos && info.image == nullptr && info.virtualImage == nullptr)
        return;
    if (info.caption.empty() || rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    if (IsPrivateClassImage(info.image)) {
        CPen white(PS_SOLID, 1, RGB(255, 255, 255));
        const HPEN oldPen = dc.SelectObject(&white);
        dc.MoveTo(rect.left, rect.bottom - 1);
        dc.LineTo(rect.right, rect.top - 1);
        dc.SelectObject(static_cast<HGDIOBJ>(oldPen));
        return;
    }
    if (info.type == ThumbObjectType::Waveform) {
        DrawWaveformCaption(dc, rect, info);
        return;
    }

    // A bitmap that cannot have exactly the rectangle's size takes no caption: its pixels would
    // not match the key, nor the copy the size of its section. Nor does a caption that could not
    // be rendered.
    const HDC target = dc.GetSafeHdc();
    Thumbs::CaptionInkRows ink;
    if (!Thumbs::PrepareCaptionPixels(
            m_captionBitmap, target, info.caption, rect,
            [&](const Thumbs::CachedBitmap& bitmap) { return RenderCaption(bitmap, target, info.caption); }, &ink))
        return;
    // The rows without ink are zero words, which blend to the cell's own pixels: only the text's
    // rows are blended, most of a cell's caption being empty.
    if (ink.first >= ink.last)
        return;
    CDC memory;
    if (!memory.CreateCompatibleDC(&dc))
        return;
    const HGDIOBJ oldBitmap = memory.SelectObject(m_captionBitmap.GetBitmap());
    const int width = m_captionBitmap.GetWidth();
    const int rows = ink.last - ink.first;
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::AlphaBlend(target, rect.left, rect.top + ink.first, width, rows, memory.GetSafeHdc(), 0, ink.first, width, rows,
                 blend);
    memory.SelectObject(oldBitmap);
}
