// A grid's header strip and label: their texts, extent and drawing.
#include "thumbnails/model/CThmbStudyInfo.h"

#include "app/core/LanguagePacks.h"
#include "objectmodel/SeriesBase_C.h"
#include "presentation/keyobjects/KeyObjectSelection.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMemDC.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/looks/CDrawingManager.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2003.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/CThumbItemInfo.h"
#include "thumbnails/model/LoadCountedWord.h"
#include "thumbnails/model/SeriesLabel.h"
#include "thumbnails/windows/CThumbGrid.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"
#include "thumbnails/windows/StripLook.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>

namespace {

// The result is empty for a null selection, or for one that From can't turn into a key object
// selection, so callers can test for empty without checking the kind first.
std::wstring KeyObjectDescription(const CThumbGridInfo::SelectionPtr& selection)
{
    // Only key object selections carry a description text.
    const auto keyObjects = kos::KeyObjectSelection::From(selection);
    if (keyObjects == nullptr)
        return {};
    // The description is copied into the return value while the lock is still held. Guard was
    // declared after keyObjects, so it unlocks before keyObjects goes out of scope.
    std::lock_guard guard(keyObjects->GetLock());
    return keyObjects->GetDescription();
}

// The strips' text: four parts of the bar text to one of the face, so that it reads a little
// softer than the labels.
COLORREF StripTextColour()
{
    const CGlobalData& global = GetGlobalData();
    // A bar text channel of 0 over a face channel of 240 gives 240 / 5 = 48. The sum is worked out
    // in int, so it can't wrap, and a weighted mean of two bytes stays within 255.
    const auto mix = [](BYTE text, BYTE face) { return static_cast<BYTE>(std::min((4 * text + face) / 5, 255)); };
    return RGB(mix(GetRValue(global.clrBarText), GetRValue(global.clrBarFace)),
               mix(GetGValue(global.clrBarText), GetGValue(global.clrBarFace)),
               mix(GetBValue(global.clrBarText), GetBValue(global.clrBarFace)));
}

// The font, text colour, background mode and alignment a strip draws with, given back to the
// device context at the end.
class TextState {
public:
    // Each call that sets a value hands back the one it replaced, and that is what the member
    // keeps. With a null font the device context keeps its own font and m_font stays null.
    TextState(CDC& dc, CFont* font, COLORREF colour, UINT align)
        : m_dc(dc),
          m_font(font != nullptr ? dc.SelectObject(font) : nullptr),
          m_colour(dc.SetTextColor(colour)),
          m_mode(dc.SetBkMode(TRANSPARENT)),
          m_align(dc.SetTextAlign(align))
    {
    }
    // The state goes back in the reverse order of the constructor. An object of this class has to
    // be declared after the buffer it draws into, so that it is destroyed while that device
    // context still exists.
    ~TextState()
    {
        m_dc.SetTextAlign(m_align);
        m_dc.SetBkMode(m_mode);
        m_dc.SetTextColor(m_colour);
        // Null here means that no font was selected, so there is none to put back.
        if (m_font != nullptr)
            m_dc.SelectObject(m_font);
    }
    // A copy would put the same state back twice, the second time perhaps over newer settings.
    TextState(const TextState&) = delete;
    TextState& operator=(const TextState&) = delete;

private:
    CDC& m_dc;
    HFONT m_font;
    COLORREF m_colour;
    int m_mode;
    UINT m_align;
};

// Both the header's text and its height are worked out from this, so a null series counts as one
// without a description in both places.
std::wstring SeriesDescription(const CThumbGridInfo::SeriesPtr& series)
{
    return series != nullptr ? series->GetSeriesDescription() : std::wstring();
}

}

void CThmbStudyInfo::GetGridHeaderLines(const GridPtr& grid, std::wstring& first, std::wstring& second) const
{
    // Both strings are emptied before any check, so a caller that reuses its strings gets two
    // empty lines, not old text, when the grid has no header.
    first.clear();
    second.clear();
    if (grid == nullptr || grid->GetGridInfo() == nullptr || IsAnnotationsFilterOn())
        return;
    const CThumbGridInfo& record = *grid->GetGridInfo();
    const std::int32_t kind = record.GetKind();
    // In the all mode just the key object grids have a header, unless key objects come first.
    // GetGridHeaderHeight makes the same test, and the two must change together, or a strip would
    // get room without text or text without room.
    if (kind != CThumbGridInfo::kKeyObjectGrid && GetSeriesDisplayMode() == kAllMode && !KeyObjectsFirst())
        return;

    const std::uint64_t shown = grid->GetShownItemCount();
    switch (kind) {
    case CThumbGridInfo::kWaveformsGrid:
        first = thumbnails::CountedLine(shown, IDS_DCMPQ_WAVEFORMS);
        break;
    case CThumbGridInfo::kReportsGrid:
        first = thumbnails::CountedLine(shown, IDS_DCMPQ_REPORTS);
        break;
    case CThumbGridInfo::kOtherObjectsGrid:
        first = thumbnails::CountedLine(shown, IDS_DCMPQ_OTHER_OBJECTS);
        break;
    case CThumbGridInfo::kMissingObjectsGrid:
        // A grid without items reads the empty item, whose missing count is 0.
        first = thumbnails::CountedLine(grid->GetItem(0).GetObject().GetMissingCount(), IDS_DCMPQ_MISSING_OBJECTS);
        break;
    case CThumbGridInfo::kSeriesGrid:
        // A series grid without a sub kind counts its images. One with a sub kind is named by its
        // series label instead, as a count alone would not tell it from its neighbours.
        if (record.GetSubKind() == CThumbGridInfo::kNoSubKind) {
            first = thumbnails::CountedLine(shown, IDS_DCMPQ_IMAGES);
        } else {
            // The local pointer keeps the series alive while SeriesLabel works on the raw pointer.
            const auto series = record.GetSeries();
            first = thumbnails::SeriesLabel(series.get());
        }
        break;
    // Key object grids and the all-images grid come through here, and their first line is an image
    // count too.
    default:
        first = thumbnails::CountedLine(shown, IDS_DCMPQ_IMAGES);
        break;
    }

    // The second line depends on the kind alone. It stays empty for waveforms, reports, other and
    // missing objects, and also when a series or selection has no description.
    switch (kind) {
    case CThumbGridInfo::kSeriesGrid:
        second = SeriesDescription(record.GetSeries());
        break;
    case CThumbGridInfo::kKeyObjectGrid:
        second = KeyObjectDescription(record.GetKeyObjectSelection());
        break;
    case CThumbGridInfo::kAllImagesGrid:
        second = LoadResourceStringPart(IDS_ALLIMAGES, -1);
        break;
    default:
        break;
    }
}

// A result of 0 means that the grid gets no header strip. DrawGridHeader in turn draws nothing for
// an empty rectangle.
std::int32_t CThmbStudyInfo::GetGridHeaderHeight(const GridPtr& grid) const
{
    if (IsAnnotationsFilterOn() || grid == nullptr || grid->GetGridInfo() == nullptr)
        return 0;
    const CThumbGridInfo& record = *grid->GetGridInfo();
    const std::int32_t kind = record.GetKind();
    if (kind == 0)
        return 0;
    const bool keyObjectsFirst = KeyObjectsFirst();
    if (kind != CThumbGridInfo::kKeyObjectGrid && GetSeriesDisplayMode() == kAllMode && !keyObjectsFirst)
        return 0;

    // A second line is counted only if there is text for it. The descriptions come from the same
    // helpers that GetGridHeaderLines uses.
    bool twoLines = false;
    switch (kind) {
    case CThumbGridInfo::kSeriesGrid:
        twoLines = !SeriesDescription(record.GetSeries()).empty();
        break;
    case CThumbGridInfo::kKeyObjectGrid:
        twoLines = !KeyObjectDescription(record.GetKeyObjectSelection()).empty();
        break;
    case CThumbGridInfo::kAllImagesGrid:
        twoLines = keyObjectsFirst;
        break;
    default:
        break;
    }
    // The 4 pixels are the margin around the lines and are added once. With a line height of 15,
    // one line needs 19 pixels and two lines need 34.
    return m_lineHeight + 4 + (twoLines ? m_lineHeight : 0);
}

void CThmbStudyInfo::DrawGridHeader(CDC& dc, const GridPtr& grid, const RECT& header, std::int32_t cut, CFont* font,
                                    POINT offset)
{
    if (CRect(header).IsRectEmpty() || m_palette == nullptr)
        return;
    std::wstring first;
    std::wstring second;
    GetGridHeaderLines(grid, first, second);
    const bool vertical = m_palette->m_vertical;
    // The offset moves the header into the coordinates of dc. Everything below works from strip,
    // not from header.
    const CRect strip = CRect(header) + offset;
    // The text starts where the strip would start unclipped, so that it scrolls with the grid.
    RECT text = strip;
    if (vertical)
        text.top -= cut;
    else
        text.left -= cut;

    // Drawing goes into a buffer of the strip's size, which keeps the strip from flickering. Saved
    // is declared later and so is destroyed first, which puts the buffer's state back while the
    // buffer still exists.
    CMemDC memory(dc, strip);
    CDC& target = memory.GetDC();
    m_palette->PaintBackground(target, strip, this);
    const TextState saved(target, font, StripTextColour(), TA_LEFT);
    // With strip.top at 100 and a cut of 10, the text rectangle starts at 90 and the first line at
    // 92. The part of the line above 100 falls outside the strip.
    if (vertical) {
        text.top += 2;
        text.left += 5;
        text.right -= 3;
        target.ExtTextOut(text.left, text.top, ETO_CLIPPED, &text, first);
        if (!second.empty()) {
            // Moving the top also moves the clipping rectangle, so the second line can't run up
            // into the first.
            text.top += m_lineHeight;
            target.ExtTextOut(text.left, text.top, ETO_CLIPPED, &text, second);
        }
    } else {
        // The palette's header font is turned there: the lines run upwards from the bottom.
        text.left += 2;
        text.top += 3;
        text.bottom -= 5;
        target.ExtTextOut(text.left, text.bottom, ETO_CLIPPED, &text, first);
        if (!second.empty()) {
            text.left += m_lineHeight;
            target.ExtTextOut(text.left, text.bottom, ETO_CLIPPED, &text, second);
        }
    }
}

void CThmbStudyInfo::DrawGridLabel(CDC& dc, const GridPtr& grid, const RECT& label, CFont* normal, CFont* bold,
                                   POINT offset)
{
    const std::int32_t mode = GetSeriesDisplayMode();
    // Tabbed and signature modes have no grid labels. The null checks must come before the record
    // is read below.
    if (mode == kTabbedMode || mode == kSignatureMode || CRect(label).IsRectEmpty() || m_palette == nullptr ||
        grid == nullptr || grid->GetGridInfo() == nullptr)
        return;
    const CThumbGridInfo& record = *grid->GetGridInfo();
    const bool vertical = m_palette->m_vertical;
    const CRect strip = CRect(label) + offset;
    CGlobalData& global = GetGlobalData();

    CMemDC memory(dc, strip);
    CDC& target = memory.GetDC();
    m_palette->PaintBackground(target, strip, this);
    // The label is drawn as the current one when its record equals the palette's displayed series.
    // That decides both the bold font and the highlight.
    const bool current = record.EqualsRecord(m_palette->m_displayedSeries);
    // The font has to be selected before the text is measured, because bold and normal text differ
    // in width and the highlight and position below rely on that width.
    const TextState saved(target, current ? bold : normal, global.clrBarText, vertical ? TA_RIGHT : TA_LEFT);

    const bool keyObjects = record.GetKind() == CThumbGridInfo::kKeyObjectGrid;
    // The leading space keeps the text off the strip's edge. Kinds without a case below keep just
    // this space, so they show no words.
    std::wstring text = L" ";
    if (record.GetKind() == CThumbGridInfo::kSeriesGrid) {
        const auto series = record.GetSeries();
        text += thumbnails::SeriesLabel(series.get()) + L" ";
    } else if (record.GetKind() == CThumbGridInfo::kWaveformsGrid) {
        text = LoadResourceStringPart(IDS_WAVEFORM, -1);
    } else if (keyObjects) {
        // Measured only: the icon stands in its place.
        text += L"KOS";
    }
    const int width = target.GetTextExtent(text).cx;

    // The highlight must be filled before the text or icon is drawn, as it would cover them
    // otherwise.
    if (current) {
        COLORREF highlight = global.clrBarFace;
        if (const CMFCVisualManagerOffice2003* look = thumbnails::ToolbarLook(); look != nullptr)
            highlight = CDrawingManager::PixelAlpha(look->GetToolbarGradientDarkColor(m_palette), 90);
        // The mark ends 2 pixels past the text's width but stops 4 pixels short of the strip's
        // end. In a vertical strip from 100 to 160 with a text width of 70, it would end at 172
        // and is held to 156. The inner max keeps a strip shorter than 4 pixels from giving an
        // inverted rectangle.
        const RECT marked =
            vertical ? RECT{strip.left, strip.top, strip.right - 1,
                            std::min(strip.top + 2 + width, std::max(strip.top, strip.bottom - 4))}
                     : RECT{strip.left, strip.top,
                            std::min(strip.left + 2 + width, std::max(strip.left, strip.right - 4)), strip.bottom - 1};
        target.FillSolidRect(&marked, highlight);
        // The bar lies over the first 2 pixels of the mark, along its left side in a vertical
        // palette and along its top in a horizontal one, so it has to be filled after the mark.
        const RECT bar = vertical ? RECT{marked.left, marked.top, marked.left + 2, marked.bottom}
                                  : RECT{marked.left, marked.top, marked.right, marked.top + 2};
        target.FillSolidRect(&bar, thumbnails::SelectedWindowFrameColour());
    }

    // Turned text ends at its reference point, so in a vertical palette it runs down from y.
    const int x = vertical ? strip.left + 2 : std::min<int>(strip.left, strip.right - width - 6);
    // A text too long for the strip is moved back so that its end stays in view and its beginning
    // is cut off. In a vertical strip from 100 to 160 with a width of 70, y is the smaller of 101
    // and 84, so the text ends at 154, 6 pixels before the bottom. The horizontal case does the
    // same with x.
    const int y =
        vertical ? std::min<int>(strip.top + 1, strip.bottom - width - 6) : strip.bottom - global.GetTextHeight() - 2;
    if (!keyObjects) {
        target.TextOut(x, y, text);
        return;
    }
    // The icon is loaded on first use and kept for later draws. If loading fails the member stays
    // null, the label shows no icon, and the next draw tries again.
    if (m_headerIcon == nullptr)
        m_headerIcon = thumbnails::CommandIcon(ID_KOS);
    if (m_headerIcon == nullptr)
        return;
    // Rounds down to an even number, also below zero: 7 becomes 6 and -3 becomes -4. The extra + 2
    // is needed because % gives -1 for negative odd numbers.
    const int evenY = y - (((y % 2) + 2) % 2);
    // The side leaves the same gap after the icon as before it. A vertical strip from 10 to 30 has
    // x at 12, so the side is 40 - 24 = 16 and 2 pixels stay free on the right.
    const int side = vertical ? strip.left + strip.right - 2 * x : strip.top + strip.bottom - 2 * evenY;
    ::DrawIconEx(target.GetSafeHdc(), x, y, m_headerIcon, side, side, 0, nullptr, DI_NORMAL);
}
