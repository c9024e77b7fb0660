// The study header band: its colours, rows, texts, glyphs, the waiting picture and the
// annotations filter box.
#include "thumbnails/model/CThmbStudyInfo.h"

#include "app/core/LanguagePacks.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/controls/ImageListFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/bars/ToolBarResource.h"
#include "platform/mfc/core/CBrush.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMemDC.h"
#include "platform/mfc/core/CPen.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/GeneralColourSettings.h"
#include "studies/SeriesDict_C.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"
#include "ui/controls/drawing/SymbolGlyphFont.h"
#include "ui/dialogs/animate/Bitmap.h"
#include "ui/themes/CVisualManagerFlat.h"

#include <algorithm>
#include <atomic>

namespace {

// The filter box's bitmap: two 11-pixel images side by side, "on" then "off".
constexpr int kFilterImageSide = 11;

// A header without a palette counts as vertical, so the layout methods that ask here need no null
// check of their own.
bool IsVertical(const CThumbnailPaletteWnd* palette)
{
    return palette == nullptr || palette->m_vertical;
}

COLORREF HiKOColour()
{
    return static_cast<COLORREF>(Settings::GetHiKOColor());
}

// The set of colours for one paint. DrawHeader takes it from ThemeColours and then adjusts it for
// the annotations filter and the hot part.
struct HeaderColours {
    COLORREF line;             // c
    COLORREF background;       // d
    COLORREF hotBackground;    // f
    COLORREF hotRowBackground; // e
    // ThemeColours leaves this at zero. DrawHeader blends it from the line and background colours
    // once those are final.
    COLORREF separator;        // g
};

// The three highlights are the flat theme's (a theme may change them); any other look takes the
// flat theme's defaults.
HeaderColours ThemeColours()
{
    HeaderColours colours{};
    // The cast gives null for any other look, and also when there is no visual manager, so both
    // end up with the defaults below.
    if (const auto* flat = dynamic_cast<const CVisualManagerFlat*>(CMFCVisualManager::GetInstance())) {
        colours.background = flat->m_clrItemHighlight;
        colours.hotBackground = flat->m_clrStrongHighlight;
        colours.hotRowBackground = flat->m_clrLightHighlight;
    } else {
        colours.background = CVisualManagerFlat::kItemHighlight;
        colours.hotBackground = CVisualManagerFlat::kStrongHighlight;
        colours.hotRowBackground = CVisualManagerFlat::kLightHighlight;
    }
    const CGlobalData& global = GetGlobalData();
    // Two parts of shadow to one of face: a shadow of 100 and a face of 240 give 440 / 3 = 146.
    // The parameters are int, so the sum can't overflow a byte before the division.
    const auto third = [](int shadow, int face) { return static_cast<BYTE>((2 * shadow + face) / 3); };
    colours.line = RGB(third(GetRValue(global.clrBarDkShadow), GetRValue(global.clrBarFace)),
                       third(GetGValue(global.clrBarDkShadow), GetGValue(global.clrBarFace)),
                       third(GetBValue(global.clrBarDkShadow), GetBValue(global.clrBarFace)));
    return colours;
}

// The toolbar image of a row command, kept for the process once found; -1 until then. Palettes of
// several frames may paint on their own threads.
std::int32_t CachedRowImage(std::atomic<std::int32_t>& cache, UINT commandId)
{
    // Two threads may both read -1 and both look the image up. They store the same index, so no
    // lock is needed. A command without an image leaves -1 behind and is looked up again on the
    // next paint.
    std::int32_t index = cache.load();
    if (index == -1) {
        index = CThmbStudyInfo::GetToolbarImageIndex(CThumbnailPaletteWnd::kToolbarBitmap, commandId);
        cache.store(index);
    }
    return index;
}

// Each command needs a cache of its own, as CachedRowImage doesn't check which command a stored
// index belongs to.
std::atomic<std::int32_t> g_reportImage{-1};
std::atomic<std::int32_t> g_signatureImage{-1};

}

// Paints from back to front: rows, the study part, texts, the waiting picture, then the
// annotations frame and box. Later steps draw over earlier ones, so the order matters.
void CThmbStudyInfo::DrawHeader(CDC& dc, CFont* font, utility::intrusive_ptr<Animate::CWaiting> waiting)
{
    if (m_palette == nullptr || ::IsWindow(m_palette->GetSafeHwnd()) == FALSE)
        return;
    const bool vertical = IsVertical(m_palette);
    const CRect band = GetHeaderRectInPalette(false, false);
    // All drawing goes into a buffer the size of the band, to avoid flicker. Fonts and modes
    // selected into it must be put back before it is destroyed at the end.
    CMemDC buffer(dc, band);
    CDC& memory = buffer.GetDC();
    const HFONT previousFont = font != nullptr ? memory.SelectObject(font) : nullptr;
    const int previousMode = memory.SetBkMode(TRANSPARENT);

    const bool annotations = HasAnnotations();
    const bool filterOn = IsAnnotationsFilterOn();
    const bool anyHot = m_hotStudyHeader || m_hotReportsHeader || m_hotSignaturesHeader;
    HeaderColours colours = ThemeColours();
    // With the filter on, the lines take the filter colour, but the background does so only while
    // nothing is hot. Otherwise the hot colours would be mixed with it. This must come before the
    // separator is blended from both.
    if (filterOn && annotations) {
        colours.line = HiKOColour();
        if (!anyHot)
            colours.background = HiKOColour();
    }
    colours.separator = BlendColors(colours.line, colours.background, 130);
    if (anyHot)
        colours.separator = BlendColors(colours.separator, colours.hotBackground, 100);

    // The frame leaves out the band's last pixel line, at the bottom or on the right. It is
    // painted with the palette's background further down and separates this header from what
    // follows.
    CRect frame = band;
    if (vertical)
        frame.bottom -= 1;
    else
        frame.right -= 1;
    // Starts as the whole frame and shrinks with each row drawn. What is left belongs to the study
    // part, so the rows must be drawn before it is filled.
    RECT remaining = frame;
    // The row is taken by value because DrawHeaderRowBackground moves its edge by one pixel. The
    // outline then follows the moved edge and the caller's rectangle is unaffected.
    const auto drawRow = [&](RECT row, bool hot) {
        DrawHeaderRowBackground(memory, row, remaining, hot, colours.hotBackground, colours.hotRowBackground,
                                colours.background, colours.separator);
        memory.Draw3dRect(&row, colours.line, colours.line);
    };
    if (HasReportsRow())
        drawRow(GetReportsRowInPalette(false, true), m_hotReportsHeader);
    if (HasSignaturesRow())
        drawRow(GetSignaturesRowInPalette(false, true), m_hotSignaturesHeader);
    // There are three states: the study part itself is hot, another part of the header is hot, or
    // none is. The middle one gives the whole header a weaker highlight while the mouse is over a
    // row.
    const COLORREF studyBackground = m_hotStudyHeader ? colours.hotBackground
                                     : anyHot         ? colours.hotRowBackground
                                                      : colours.background;
    memory.FillSolidRect(&remaining, studyBackground);
    memory.Draw3dRect(&frame, colours.line, colours.line);

    const COLORREF previousColour = memory.SetTextColor(GetGlobalData().clrBarText);
    DrawHeaderTexts(memory, font, band);
    if (HasProgressRow())
        DrawProgressRow(memory, font, GetProgressRowInPalette(false));
    memory.SetTextColor(previousColour);
    memory.SetBkMode(previousMode);

    bool waitingShown = false;
    if (m_study != nullptr) {
        // A single series that has virtual images, or whose image list is not fully loaded, is
        // enough to show the picture. A series without an image list doesn't count as loading.
        for (const SeriesPtr& series : m_study->GetSeriesDict().GetSeriesList(false)) {
            if (series == nullptr)
                continue;
            const utility::intrusive_ptr<odm::ImageList_C> images = series->GetImageList();
            if (series->HasVirtualImages() || (images != nullptr && !images->GetLoadState().first)) {
                waitingShown = true;
                break;
            }
        }
    }
    if (waitingShown) {
        const CRect box = annotations ? CRect(GetAnnotationsBoxRect(false)) : CRect();
        const CRect progress = GetProgressRowInPalette(false);
        CRect square = remaining;
        // The picture is a square at the right end, moved left by the annotations box. If
        // remaining is 200 by 40, the box is 15 wide and there is no progress row, the square runs
        // from 145 to 185 and shrinks to 149 to 181 after the margin.
        if (vertical) {
            square.OffsetRect(-box.Width(), 0);
            const int side = square.Height() - progress.Height();
            square = CRect(square.right - side, square.top, square.right, square.top + side);
        } else {
            // In a horizontal palette the box sits at the top left, so the picture moves down by
            // the box's height instead, and the progress row takes its share from the width.
            square.OffsetRect(0, box.Height());
            const int side = square.Width() - progress.Width();
            square = CRect(square.left, square.top, square.left + side, square.top + side);
        }
        square.DeflateRect(4, 4);
        // The place is stored even without an animation to draw, since a rectangle with some width
        // is the sign that this block shows the picture.
        m_rcHeaderImage = square;
        if (waiting != nullptr)
            waiting->Draw(&memory, square);
    } else {
        // The palette stops its animation once no block shows the picture.
        m_rcHeaderImage.left = m_rcHeaderImage.right;
    }

    // These come after the fills and the picture, which would otherwise paint over them.
    if (annotations) {
        if (filterOn)
            DrawAnnotationsFrame(memory, band);
        DrawAnnotationsBox(memory, filterOn);
    }
    const CRect edge = vertical ? CRect(band.left, band.bottom - 1, band.right, band.bottom)
                                : CRect(band.right - 1, band.top, band.right, band.bottom);
    m_palette->PaintBackground(memory, edge, nullptr);

    // The caller's font must not stay selected in the buffer. PreviousFont is null when no font
    // was given, hence the same test as at the start.
    if (font != nullptr)
        memory.SelectObject(previousFont);
    waiting = nullptr;
}

// Row and remaining are both changed for the caller: row grows by one pixel towards the study
// part, and remaining is cut back to the row's new edge.
void CThmbStudyInfo::DrawHeaderRowBackground(CDC& dc, RECT& row, RECT& remaining, bool hot, COLORREF hotBackground,
                                             COLORREF hotRowBackground, COLORREF background, COLORREF separator)
{
    const bool anyHot = m_hotStudyHeader || m_hotReportsHeader || m_hotSignaturesHeader;
    dc.FillSolidRect(&row, hot ? hotBackground : anyHot ? hotRowBackground : background);
    if (IsVertical(m_palette)) {
        // The row is moved out by one pixel to make room for the separator line. A row whose top
        // is at 41 gets its line at 40, and remaining then ends at 40.
        row.top -= 1;
        const RECT line{row.left, row.top, row.right, row.top + 1};
        dc.FillSolidRect(&line, separator);
        // Taking the minimum makes the result independent of the order in which rows are drawn,
        // and a row further out can't enlarge the area again.
        remaining.bottom = std::min(remaining.bottom, row.top);
    } else {
        row.left -= 1;
        const RECT line{row.left, row.top, row.left + 1, row.bottom};
        dc.FillSolidRect(&line, separator);
        remaining.right = std::min(remaining.right, row.left);
    }
}

// Expects the caller to have selected the font, the text colour and a transparent background. The
// font is passed in as well because its description is needed for the glyphs.
void CThmbStudyInfo::DrawHeaderTexts(CDC& dc, CFont* font, const RECT& band)
{
    const bool vertical = IsVertical(m_palette);
    const int line = m_lineHeight;
    CRect clip = band;
    // Keeps long names off the frame by 2 pixels on each side.
    clip.DeflateRect(2, 2);
    const bool reports = HasReportsRow();
    const bool signatures = HasSignaturesRow();
    const std::wstring reportsWord = reports ? LoadResourceStringPart(IDS_REPORTS, -1) : std::wstring();
    const std::wstring signaturesWord = signatures ? LoadResourceStringPart(IDS_SIGNATURES, -1) : std::wstring();

    // In a vertical palette name and date stand one below the other, both set in by one line
    // height to leave room for the expand glyph. In a horizontal one the lines are turned and
    // stand side by side, and the same gap is left at the bottom.
    if (vertical) {
        dc.ExtTextOut(band.left + line, band.top + 2, ETO_CLIPPED, &clip, m_studyName);
        dc.ExtTextOut(band.left + line, band.top + 2 + line, ETO_CLIPPED, &clip, m_studyDateTime);
    } else {
        dc.ExtTextOut(band.left, band.bottom - line, ETO_CLIPPED, &clip, m_studyName);
        dc.ExtTextOut(band.left + line, band.bottom - line, ETO_CLIPPED, &clip, m_studyDateTime);
    }
    const RECT reportsRow = reports ? GetReportsRowInPalette(false, true) : RECT{};
    const RECT signaturesRow = signatures ? GetSignaturesRowInPalette(false, true) : RECT{};
    if (reports)
        DrawHeaderRowLabel(dc, reportsWord, CachedRowImage(g_reportImage, ID_THUMBNAILS_REPORT), reportsRow, vertical);
    if (signatures)
        DrawHeaderRowLabel(dc, signaturesWord, CachedRowImage(g_signatureImage, ID_THUMBNAILS_SIGNATURE), signaturesRow,
                           vertical);

    // The glyphs come from the symbol face at the header font's size, turned with it.
    LOGFONTW description{};
    // Without a font from the caller, the one now selected in the device context serves as the
    // pattern.
    const HGDIOBJ current = font != nullptr ? font->GetSafeHandle() : ::GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT);
    // By now the texts are drawn, so a failure here or below costs only the glyphs.
    if (current == nullptr || ::GetObjectW(current, sizeof description, &description) == 0)
        return;
    const HFONT glyphFont = ui::GetSymbolGlyphFont(description);
    if (glyphFont == nullptr)
        return;
    const HGDIOBJ previousFont = dc.SelectObject(glyphFont);
    // A block with no shown grids has nothing to expand, so it gets no glyph.
    if (CountShownGrids() > 0) {
        const std::wstring glyph = m_expanded ? L"6" : L"4";
        const CSize size = dc.GetTextExtent(glyph);
        // Centres the glyph over the two text lines: with a line height of 15 and a glyph 12 high,
        // it starts (30 - 12) / 2 = 9 pixels below top + 1.
        if (vertical)
            dc.TextOut(band.left + 2, band.top + 1 + (2 * line - size.cy) / 2, glyph);
        else
            dc.TextOut(band.left + (band.right - size.cx - band.left) / 2, band.bottom - 2, glyph);
    }
    const auto menuGlyph = [&](const RECT& row) {
        const std::wstring glyph = L"4";
        const CSize size = dc.GetTextExtent(glyph);
        // In the horizontal case the glyph is centred in the last line + 6 pixels of the band.
        // With a line height of 14 and a glyph 10 wide, it starts 15 pixels before the right edge,
        // with 5 free on either side.
        if (vertical)
            dc.TextOut(row.right - size.cx - 2, (row.bottom - size.cy + row.top) / 2 + 1, glyph);
        else
            dc.TextOut(band.right + (line + 6 - size.cx) / 2 - (line + 6), row.top + line, glyph);
    };
    if (reports)
        menuGlyph(reportsRow);
    if (signatures)
        menuGlyph(signaturesRow);
    // Selects the earlier font again, because DrawHeader goes on using the same device context.
    dc.SelectObject(previousFont);
}

void CThmbStudyInfo::DrawHeaderRowLabel(CDC& dc, const std::wstring& text, std::int32_t imageIndex, const RECT& row,
                                        bool vertical)
{
    const int line = m_lineHeight;
    const int x = vertical ? row.right - line : row.left + 1;
    const int y = vertical ? row.top + 1 : row.top + line;
    // With right alignment the text ends at the reference point, so the image can be placed just
    // beyond its start by using the measured width.
    const UINT previousAlign = dc.SetTextAlign(TA_RIGHT);
    const int textWidth = dc.GetTextExtent(text).cx;
    dc.ExtTextOut(x, y, ETO_CLIPPED, &row, text);
    dc.SetTextAlign(previousAlign);

    if (m_palette == nullptr)
        return;
    CImageList& images = m_palette->GetImageList();
    if (images.GetSafeHandle() != nullptr && images.GetImageCount() == 0)
        return;
    // The scale is cut to a whole number, so 1.5 still gives 16 pixels and 2 gives 32.
    const int side = 16 * static_cast<int>(GetGlobalData().GetRibbonImageScale());
    // In a vertical row from 0 to 200 with a line height of 15, the text ends at 185. If it is 60
    // wide and the image 16, the image starts at 109, right before the text.
    const POINT at = vertical ? POINT{x - textWidth - side, row.top + (row.bottom - row.top - side) / 2}
                              : POINT{row.left + (row.right - row.left - side) / 2, y + textWidth};
    if (imageIndex != -1)
        ::ImageList_Draw(images.GetSafeHandle(), imageIndex, dc.GetSafeHdc(), at.x, at.y, ILD_TRANSPARENT);
}

RECT CThmbStudyInfo::GetAnnotationsBoxRect(bool screen) const
{
    // Placed in palette coordinates first: a mirrored palette moves the box with its corner.
    CRect study = GetHeaderRectInPalette(false, true);
    // Keeps the box inside the one-pixel frame line.
    study.DeflateRect(1, 1);
    // The box follows the line height but takes no more than about half of a narrow header: with a
    // line height of 15 the side is 16 at a width of 100, and 11 at a width of 20.
    const int side = std::min(study.Width() / 2, m_lineHeight) + 1;
    const RECT box = IsVertical(m_palette) ? RECT{study.right - side, study.top, study.right, study.top + side}
                                           : RECT{study.left, study.top, study.left + side, study.top + side};
    return screen ? GetPaletteRectOnScreen(box) : box;
}

void CThmbStudyInfo::DrawAnnotationsBox(CDC& dc, bool on)
{
    CRect box = GetAnnotationsBoxRect(false);
    if (!m_hotStudyHeader && !m_hotReportsHeader && !on) {
        CBrush brush(HiKOColour());
        dc.FillRect(&box, &brush);
    }
    if (m_palette == nullptr)
        return;
    // The palette loads the filter box's two images when its window is made.
    CBitmap& images = m_palette->m_bitmap;
    // The source context is only created if the bitmap exists. Without it the box keeps its plain
    // background.
    CDC source;
    if (images.GetSafeHandle() == nullptr || source.CreateCompatibleDC(&dc) == FALSE)
        return;
    // The bitmap belongs to the palette and can be selected into one device context at a time, so
    // it must be taken out again before source is destroyed.
    const HBITMAP previousBitmap = source.SelectObject(&images);
    // This mode averages pixels, so the 11-pixel image stays readable when it is stretched to the
    // box's size.
    const int previousMode = dc.SetStretchBltMode(HALFTONE);
    box.DeflateRect(2, 2);
    dc.StretchBlt(box.left, box.top, box.Width(), box.Height(), &source, on ? 0 : kFilterImageSide, 0, kFilterImageSide,
                  kFilterImageSide, SRCCOPY);
    dc.SetStretchBltMode(previousMode);
    source.SelectObject(previousBitmap);
}

void CThmbStudyInfo::DrawAnnotationsFrame(CDC& dc, const RECT& band)
{
    CPen pen(PS_SOLID, 1, HiKOColour());
    const HPEN previousPen = dc.SelectObject(&pen);
    dc.MoveTo(band.right - 1, band.top);
    dc.LineTo(band.right - 1, band.bottom - 1);
    dc.LineTo(band.left, band.bottom - 1);
    dc.LineTo(band.left, band.top);
    // LineTo leaves out its end point, so this line has to run to band.right to cover the corner
    // pixel at band.right - 1.
    dc.LineTo(band.right, band.top);
    // The pen is a local object and must be out of the device context before it is deleted at the
    // end of the method.
    dc.SelectObject(previousPen);
}

// The index is the command's position in the toolbar's list of items. Both a missing toolbar and
// an unknown command give -1, which DrawHeaderRowLabel takes as a row without an image.
std::int32_t CThmbStudyInfo::GetToolbarImageIndex(UINT toolbarId, UINT commandId)
{
    const std::optional<platform::ToolBarResource> toolbar = platform::ReadToolBarResource(nullptr, toolbarId);
    if (!toolbar)
        return -1;
    const auto found = std::find(toolbar->items.begin(), toolbar->items.end(), commandId);
    return found != toolbar->items.end() ? static_cast<std::int32_t>(found - toolbar->items.begin()) : -1;
}
