/*
 * The constructors ask the flat layer for a handle, the destructors give it back, and the methods
 * between pass that handle to flat calls. A constructor has no result to return, so its failure is
 * read from GetLastStatus, through the status Keep stored. A Font is made from a FontFamily or
 * straight from a LOGFONTW; other code reaches the handles through Handle, which lends them
 * without giving up ownership.
 */
#pragma once
// Thin classes over the flat font family, font and string format: each owns its handle and
// keeps its last failing status.
#include "platform/gdiplus/GdiplusFlat.h"
#include "platform/gdiplus/GdiplusLastStatus.h"

namespace Gdiplus {

class FontFamily : public LastStatus {
public:
    explicit FontFamily(const WCHAR* name) { Keep(GdipCreateFontFamilyFromName(name, nullptr, &m_family)); }
    ~FontFamily()
    {
        if (m_family != nullptr)
            GdipDeleteFontFamily(m_family);
    }
    // A copy would hold the same handle, and the second destructor would delete it again.
    FontFamily(const FontFamily&) = delete;
    FontFamily& operator=(const FontFamily&) = delete;

    BOOL IsAvailable() const { return m_family != nullptr ? TRUE : FALSE; }
    UINT16 GetEmHeight(INT style) const { return Metric(&GdipGetEmHeight, style); }
    UINT16 GetCellAscent(INT style) const { return Metric(&GdipGetCellAscent, style); }
    UINT16 GetCellDescent(INT style) const { return Metric(&GdipGetCellDescent, style); }
    UINT16 GetLineSpacing(INT style) const { return Metric(&GdipGetLineSpacing, style); }

    GpFontFamily* Handle() const { return m_family; }

private:
    // The four metric getters differ only in the flat function handed in as `read`. The value
    // starts at 0, so a failed read that writes nothing answers 0, and GetLastStatus tells that
    // from a real result.
    UINT16 Metric(GpStatus (*read)(const GpFontFamily*, INT, UINT16*), INT style) const
    {
        UINT16 value = 0;
        Keep(read(m_family, style, &value));
        return value;
    }
    GpFontFamily* m_family = nullptr;
};

class Font : public LastStatus {
public:
    Font(const FontFamily* family, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint)
    {
        // The family is looked at only here: the Font stores no pointer to the FontFamily object.
        Keep(GdipCreateFont(family != nullptr ? family->Handle() : nullptr, emSize, style, unit, &m_font));
    }
    Font(HDC dc, const LOGFONTW* logFont) { Keep(GdipCreateFontFromLogfontW(dc, logFont, &m_font)); }
    ~Font()
    {
        if (m_font != nullptr)
            GdipDeleteFont(m_font);
    }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    BOOL IsAvailable() const { return m_font != nullptr ? TRUE : FALSE; }
    // In the font's own unit.
    REAL GetSize() const
    {
        REAL size = 0;
        Keep(GdipGetFontSize(m_font, &size));
        return size;
    }

    GpFont* Handle() const { return m_font; }

private:
    GpFont* m_font = nullptr;
};

class StringFormat : public LastStatus {
public:
    // Unlike the two classes above there is no IsAvailable, so a failed creation shows in
    // GetLastStatus or a null Handle.
    explicit StringFormat(INT flags = 0, LANGID language = 0) { Keep(GdipCreateStringFormat(flags, language, &m_format)); }
    ~StringFormat()
    {
        if (m_format != nullptr)
            GdipDeleteStringFormat(m_format);
    }
    StringFormat(const StringFormat&) = delete;
    StringFormat& operator=(const StringFormat&) = delete;

    Status SetAlignment(StringAlignment align) { return Keep(GdipSetStringFormatAlign(m_format, align)); }
    Status SetLineAlignment(StringAlignment align) { return Keep(GdipSetStringFormatLineAlign(m_format, align)); }

    GpStringFormat* Handle() const { return m_format; }

private:
    GpStringFormat* m_format = nullptr;
};

}
