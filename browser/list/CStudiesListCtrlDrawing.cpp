// How the studies list paints itself: the state and expander icons of column 0, the tree lines
// that tie an expanded row to its related-study rows and its series list, the faded texts of
// offline studies, the mark of signed studies, and the cell texts the virtual lists ask for.
//
// The skinned list composes each row off-screen and asks this list at every stage through the
// reflected custom-draw notification: the whole list, each row, then each cell. Lines are drawn
// into the row's context at the row's and the cell's stage; every row draws the part of a line
// that crosses it.
#include "browser/list/CStudiesListCtrl.h"

#include "browser/list/StudyTexts.h"
#include "core/dicomtext/DicomDateTime.h"
#include "dicom/Utf8Conversion.h"
#include "platform/base/BitmapInfo.h"
#include "platform/base/CodePages.h"
#include "platform/controls/CustomDraw.h"
#include "platform/controls/ImageListFunctions.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PenFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/controls/CHeaderCtrl.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CRect.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

namespace {
// The helpers have a namespace of their own, named where they are used: the list's other files
// share their unity batch and its anonymous namespace.
namespace listdraw {

// The strip of state and expander icons in the language pack: square pictures side by side.
constexpr WORD kStateIconsBitmap = 491;

constexpr int kLockedIcon = 8;
constexpr int kCollapsedIcon = 18;
constexpr int kExpandedIcon = 19;
constexpr int kJobIcon = 20;
constexpr int kJobStateIcon = 21;
constexpr int kSignedIcon = 22;
constexpr int kOnDemandIcon = 23;

// The part of the window-text colour in an offline study's text, in 256ths; the rest is the
// window colour.
constexpr int kOfflineTextShare = 76;

// Column 0 holds its icons and this many pixels more.
constexpr int kExpanderColumnMargin = 3;

// The reading state that carries the signed mark, exactly as stored.
constexpr char kSignedState[] = "signed";

// A series date or time prints into a buffer of this many characters.
constexpr std::size_t kSeriesTextSize = 64;

constexpr UINT kLabelFormat =
    DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_EDITCONTROL;

// The sizes every drawing step works with, read once per step.
struct DrawMetrics {
    int iconWidth = 0;
    int iconHeight = 0;
    int columnWidth = 0; // of column 0, as last read from the header
    int icons = 1;       // icons side by side in column 0
    double scale = 1.0;  // the interface image scale
    int halfScale = 0;   // scale / 2 truncated

    static DrawMetrics Of(const CStudiesListCtrl& list)
    {
        DrawMetrics metrics;
        metrics.iconWidth = list.m_iconWidth;
        metrics.iconHeight = list.m_iconHeight;
        metrics.columnWidth = list.m_expanderColumnWidth;
        metrics.icons = list.m_twoIconColumn ? 2 : 1;
        metrics.scale = GetGlobalData().GetImageScale();
        metrics.halfScale = static_cast<int>(metrics.scale * 0.5);
        return metrics;
    }
};

// What the drawing reads of a study, taken under the study's lock.
struct StudyFlags {
    bool locked = false;
    bool offline = false;
    bool job = false;
    std::int32_t jobState = 0;
    bool onDemandOrEncrypted = false;
    bool signedMark = false;
};

StudyFlags FlagsOf(const DicomServices::Study& study)
{
    StudyFlags flags;
    study.Read([&flags](const STUDY& record) {
        flags.locked = record.locked;
        flags.offline = record.offline;
        flags.job = record.job != nullptr;
        flags.jobState = record.jobState;
        flags.onDemandOrEncrypted = record.onDemand || record.encrypted;
        flags.signedMark = record.status == kSignedState;
    });
    return flags;
}

// The one state icon of column 0, the first that applies; -1 for none. An offline study shows
// none at all; a job's state shows on top-level rows only.
int StateIconOf(const StudyFlags& flags, std::int32_t level)
{
    if (flags.offline)
        return -1;
    if (flags.locked)
        return kLockedIcon;
    if (flags.jobState != 0 && level == 0)
        return kJobStateIcon;
    if (flags.job)
        return kJobIcon;
    if (flags.onDemandOrEncrypted)
        return kOnDemandIcon;
    return -1;
}

int ExpanderIconOf(const StudiesListItem& row)
{
    return row.state == StudiesListItem::kExpanded ? kExpandedIcon : kCollapsedIcon;
}

// A solid black pen s pixels wide, selected for one drawing; the context gets its previous pen
// back and the pen is deleted when the drawing ends.
class BlackPen {
public:
    BlackPen(HDC dc, double scale) : m_dc(dc), m_pen(CreatePen(PS_SOLID, static_cast<int>(scale), RGB(0, 0, 0)))
    {
        m_previous = m_pen != nullptr ? SelectObject(m_dc, m_pen) : nullptr;
    }
    ~BlackPen()
    {
        if (m_previous != nullptr)
            SelectObject(m_dc, m_previous);
        if (m_pen != nullptr)
            DeleteObject(m_pen);
    }
    BlackPen(const BlackPen&) = delete;
    BlackPen& operator=(const BlackPen&) = delete;
    bool Made() const { return m_previous != nullptr; }

private:
    HDC m_dc;
    HPEN m_pen;
    HGDIOBJ m_previous = nullptr;
};

void DrawBlackPolyline(HDC dc, double scale, const POINT* points, int count)
{
    const BlackPen pen(dc, scale);
    if (pen.Made())
        Polyline(dc, points, count);
}

// W0 follows header item 0 whenever the header can tell.
void ReadExpanderColumnWidth(CStudiesListCtrl& list)
{
    CHeaderCtrl* header = list.GetHeaderCtrl();
    if (header == nullptr || header->GetSafeHwnd() == nullptr)
        return;
    RECT item{};
    if (header->GetItemRect(0, &item))
        list.m_expanderColumnWidth = item.right - item.left;
}

RECT RowBounds(const CStudiesListCtrl& list, int row)
{
    RECT bounds{};
    list.GetItemRect(row, &bounds, LVIR_BOUNDS);
    return bounds;
}

// The horizontal extent of a row's expander box (top and bottom those of the row).
RECT ExpanderBox(const RECT& bounds, std::int32_t level, const DrawMetrics& m)
{
    if (level == 1) {
        const int left = m.icons * m.iconWidth + bounds.left + 1;
        return RECT{left, bounds.top, left + m.iconWidth, bounds.bottom};
    }
    return RECT{bounds.left + m.columnWidth - m.iconWidth - kExpanderColumnMargin, bounds.top,
                bounds.left + m.columnWidth, bounds.bottom};
}

int Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

bool Intersects(const RECT& a, const RECT& b)
{
    CRect both;
    return both.IntersectRect(&a, &b);
}

bool Contains(const RECT& rect, POINT point)
{
    return CRect(rect).PtInRect(point);
}

// The rectangle of the series list of an expanded row, as the list's paint places it.
RECT SeriesRectOf(const CStudiesListCtrl& list, int row, const DrawMetrics& m)
{
    const StudiesListItem& item = list.m_rows[static_cast<std::size_t>(row)];
    RECT target{};
    list.GetRowsRect(item.childRows, &target, row + 1, m.columnWidth + (item.level == 1 ? m.iconWidth : 0));
    return target;
}

// The vertical line from the bottom of the parent of a related-study or spacer row down to the
// middle of the parent's last study row.
void DrawParentLine(const CStudiesListCtrl& list, HDC dc, int row, const RECT& bounds, const DrawMetrics& m)
{
    const int parent = FindParentRow(list.m_rows, row);
    if (parent < 0)
        return;
    const StudiesListItem& parentRow = list.m_rows[static_cast<std::size_t>(parent)];
    const auto rowCount = static_cast<std::int64_t>(list.m_rows.size());
    const std::int64_t end =
        std::min<std::int64_t>(static_cast<std::int64_t>(parent) + parentRow.childRows, rowCount - 1);
    std::int64_t last = -1;
    for (std::int64_t candidate = end; candidate > parent; --candidate) {
        if (list.m_rows[static_cast<std::size_t>(candidate)].HasState()) {
            last = candidate;
            break;
        }
    }
    if (last < 0)
        return;
    const RECT parentBounds = RowBounds(list, parent);
    const int parentHeight = Height(parentBounds);
    const int x = (parentBounds.left + m.columnWidth - m.iconWidth - kExpanderColumnMargin) +
                  (m.iconWidth + kExpanderColumnMargin) / 2 + m.halfScale;
    const auto endY = static_cast<int>(static_cast<std::int64_t>(parentHeight) * (last - parent) + parentBounds.top +
                                       parentHeight / 2 + 1);
    const bool across = bounds.left <= x && x <= bounds.right + m.scale;
    if (!across || parentBounds.bottom >= bounds.bottom || bounds.top > endY)
        return;
    const POINT line[] = {{x, parentBounds.bottom}, {x, endY}};
    DrawBlackPolyline(dc, m.scale, line, 2);
}

// The bracket that ties the expander of the row holding a series list to the list beside it.
void DrawSeriesBracket(const CStudiesListCtrl& list, HDC dc, int row, const RECT& bounds, const DrawMetrics& m)
{
    int holder = row - 1;
    while (holder >= 0) {
        const StudiesListItem& above = list.m_rows[static_cast<std::size_t>(holder)];
        if (above.seriesList && above.HasState())
            break;
        --holder;
    }
    // Without icons there is no expander for the bracket to start from.
    if (holder < 0 || m.iconWidth <= 0 || m.columnWidth < m.iconWidth + kExpanderColumnMargin)
        return;
    const StudiesListItem& q = list.m_rows[static_cast<std::size_t>(holder)];
    if (q.state != StudiesListItem::kExpanded)
        return;
    const auto next = static_cast<std::size_t>(holder) + 1;
    const bool followsDirectly = q.level == 1 || q.childRows == 0 || next >= list.m_rows.size() ||
                                 !list.m_rows[next].study || !list.m_rows[next].HasState();
    if (!followsDirectly)
        return;
    const RECT series = SeriesRectOf(list, holder, m);
    if (series.top >= bounds.bottom || bounds.top >= series.bottom)
        return;
    const RECT holderBounds = RowBounds(list, holder);
    const RECT box = ExpanderBox(holderBounds, q.level, m);
    const int x0 = box.left + (box.right - box.left) / 2;
    const int y0 = holderBounds.bottom - m.halfScale;
    const int x1 = x0 + m.icons * m.iconWidth + 13;
    const auto y1 = static_cast<int>(static_cast<std::int64_t>(Height(holderBounds)) * q.childRows / 2 +
                                     holderBounds.bottom + m.halfScale + 1);
    if (!Intersects(RECT{x0, y0, x1, y1}, bounds))
        return;
    const POINT bracket[] = {{x0 + m.halfScale, y0}, {x0 + m.halfScale, y1 - m.halfScale}, {x1, y1 - m.halfScale}};
    DrawBlackPolyline(dc, m.scale, bracket, 3);
}

// The stub from the parent's line to a related-study row's expander and, under an expanded row,
// the line from its expander down to the row's bottom, in whichever cell holds their points.
void DrawConnector(HDC dc, const StudiesListItem& row, const RECT& bounds, const RECT& cell, const DrawMetrics& m)
{
    const bool related = row.level == 1;
    const bool expanded = row.state == StudiesListItem::kExpanded;
    if (!row.study || !(expanded || related))
        return;
    const RECT box = ExpanderBox(bounds, row.level, m);
    const int cx = box.left + (box.right - box.left) / 2;
    const int cy = bounds.top + Height(bounds) / 2;
    const int xl = bounds.left + m.columnWidth - (m.iconWidth + kExpanderColumnMargin) / 2;
    if (!Contains(cell, POINT{cx, cy}) && !(related && Contains(cell, POINT{xl, cy})))
        return;
    const POINT all[] = {
        {xl, cy + m.halfScale}, {cx + m.halfScale, cy + m.halfScale}, {cx + m.halfScale, bounds.bottom}};
    const int first = related ? 0 : 1;
    const int count = 1 + (related ? 1 : 0) + (expanded ? 1 : 0);
    DrawBlackPolyline(dc, m.scale, all + first, count);
}

void DrawStateIcon(const CStudiesListCtrl& list, HDC dc, int index, int x, int y)
{
    ImageList_Draw(list.m_stateIcons.GetSafeHandle(), index, dc, x, y, ILD_TRANSPARENT);
}

int IconTop(const RECT& bounds, const DrawMetrics& m)
{
    return bounds.top + (Height(bounds) - m.iconHeight) / 2;
}

int BlendChannel(COLORREF a, COLORREF b, int shift)
{
    const int x = static_cast<int>((a >> shift) & 0xFF);
    const int y = static_cast<int>((b >> shift) & 0xFF);
    return (x * kOfflineTextShare + y * (256 - kOfflineTextShare)) / 256;
}

COLORREF OfflineTextColour()
{
    const COLORREF text = GetGlobalData().clrWindowText;
    const COLORREF window = GetGlobalData().clrWindow;
    return RGB(BlendChannel(text, window, 0), BlendChannel(text, window, 8), BlendChannel(text, window, 16));
}

// The text into the list view's buffer: at most its size - 1 characters, terminated.
void CopyToBuffer(const std::wstring& text, LVITEMW& item)
{
    if (item.pszText == nullptr || item.cchTextMax <= 0)
        return;
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(item.cchTextMax) - 1);
    std::wmemcpy(item.pszText, text.data(), count);
    item.pszText[count] = L'\0';
}

std::wstring SeriesCellText(const SERIES& series, int column)
{
    wchar_t text[kSeriesTextSize] = {};
    switch (column) {
    case 0:
        return series.seriesNumber >= 0 ? std::to_wstring(series.seriesNumber) : std::wstring();
    case 1: {
        std::wstring description;
        Utf8ToWide(series.seriesDescription.data(), series.seriesDescription.size(), description);
        return description;
    }
    case 2:
        if (series.seriesDate <= 0)
            return {};
        return std::wstring(text, DicomDateTime::FormatDateW(series.seriesDate, L"%x", kSeriesTextSize, text));
    case 3:
        if (series.seriesTime <= 0)
            return {};
        return std::wstring(text, DicomDateTime::FormatTimeW(series.seriesTime, L"%H:%M:%S", kSeriesTextSize, text));
    case 4:
        return platform::CodePageToWide(GetACP(), series.modality);
    case 5:
        return series.imageCount > 0 ? std::to_wstring(series.imageCount) : std::wstring();
    default:
        return {};
    }
}

// A copy of a 32-bit picture `factor` times as large, each pixel a block of factor x factor;
// null when it cannot be made.
HBITMAP EnlargedBitmap(HBITMAP source, int width, int height, int factor)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    BITMAPINFO read = platform::DibInfo(width, -height, 32);
    const HDC dc = CreateCompatibleDC(nullptr);
    const int lines =
        dc != nullptr ? GetDIBits(dc, source, 0, static_cast<UINT>(height), pixels.data(), &read, DIB_RGB_COLORS) : 0;
    if (dc != nullptr)
        DeleteDC(dc);
    if (lines != height)
        return nullptr;
    const int bigWidth = width * factor;
    const int bigHeight = height * factor;
    const BITMAPINFO made = platform::DibInfo(bigWidth, -bigHeight, 32);
    void* bits = nullptr;
    const HBITMAP enlarged = CreateDIBSection(nullptr, &made, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (enlarged == nullptr || bits == nullptr)
        return enlarged;
    auto* target = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < bigHeight; ++y)
        for (int x = 0; x < bigWidth; ++x)
            target[static_cast<std::size_t>(y) * static_cast<std::size_t>(bigWidth) + static_cast<std::size_t>(x)] =
                pixels[static_cast<std::size_t>(y / factor) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x / factor)];
    return enlarged;
}

} // namespace listdraw
} // namespace

void CStudiesListCtrl::LoadStateIcons()
{
    if ((m_iconWidth != 0 && m_iconHeight != 0) || GetSafeHwnd() == nullptr)
        return;
    HBITMAP strip =
        static_cast<HBITMAP>(LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(listdraw::kStateIconsBitmap),
                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (strip == nullptr)
        return;
    BITMAP size{};
    const bool measured = GetObjectW(strip, sizeof(size), &size) == sizeof(size);
    const int width = measured ? size.bmWidth : 0;
    const int height = measured ? std::abs(size.bmHeight) : 0;
    // A strip without one whole square picture gives no icons: the size stays 0.
    if (width <= 0 || height <= 0 || width < height) {
        DeleteObject(strip);
        return;
    }
    const int factor = static_cast<int>(GetGlobalData().GetImageScale());
    if (factor > 1) {
        const HBITMAP enlarged = listdraw::EnlargedBitmap(strip, width, height, factor);
        DeleteObject(strip);
        strip = enlarged;
        if (strip == nullptr)
            return;
    }
    const int side = height * std::max(factor, 1);
    m_stateIcons.DeleteImageList();
    const bool made = m_stateIcons.Create(side, side, ILC_COLOR32 | ILC_MASK, width / height, 1) != FALSE &&
                      ImageList_AddMasked(m_stateIcons.GetSafeHandle(), strip, RGB(0, 0, 0)) >= 0;
    DeleteObject(strip);
    if (!made) {
        m_stateIcons.DeleteImageList();
        return;
    }
    m_iconWidth = side;
    m_iconHeight = side;
    SetImageList(&m_stateIcons, LVSIL_SMALL);
}

void CStudiesListCtrl::UpdateExpanderColumnWidth()
{
    m_twoIconColumn = HasLockedOrOnDemandStudies() || m_sourceKey.kind == zodcm::StudiesSourceKey::kWorklist;
    LoadStateIcons();
    if (GetSafeHwnd() == nullptr)
        return;
    const int width = (m_twoIconColumn ? 2 : 1) * m_iconWidth + listdraw::kExpanderColumnMargin;
    if (GetColumnWidth(0) != width)
        SetColumnWidth(0, width);
}

void CStudiesListCtrl::OnCustomDraw(NMHDR* header, LRESULT* result)
{
    *result = CDRF_DODEFAULT;
    auto& draw = *reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    const DWORD stage = draw.nmcd.dwDrawStage;

    if (stage == CDDS_PREPAINT) {
        LoadStateIcons();
        listdraw::ReadExpanderColumnWidth(*this);
        const listdraw::DrawMetrics m = listdraw::DrawMetrics::Of(*this);
        RECT client{};
        GetClientRect(&client);
        for (std::size_t row = 0; row < m_rows.size(); ++row) {
            if (m_rows[row].state != StudiesListItem::kExpanded)
                continue;
            const RECT target = listdraw::SeriesRectOf(*this, static_cast<int>(row), m);
            PlaceSeriesList(static_cast<int>(row), target, client);
        }
        *result = CDRF_NOTIFYITEMDRAW;
        return;
    }

    if (stage != CDDS_ITEMPREPAINT && stage != (CDDS_ITEMPREPAINT | CDDS_SUBITEM))
        return;
    // A data cell starts from the list's text colour, whatever it shows.
    if (stage != CDDS_ITEMPREPAINT && draw.iSubItem != 0)
        draw.clrText = GetTextColor();
    const int item = static_cast<int>(draw.nmcd.dwItemSpec);
    const StudiesListItem* row = GetRow(item);
    if (row == nullptr)
        return;
    const HDC dc = draw.nmcd.hdc;
    const RECT bounds = listdraw::RowBounds(*this, item);

    if (stage == CDDS_ITEMPREPAINT) {
        listdraw::ReadExpanderColumnWidth(*this);
        const listdraw::DrawMetrics m = listdraw::DrawMetrics::Of(*this);
        const bool spacer = !row->study;
        if (spacer || row->level == 1)
            listdraw::DrawParentLine(*this, dc, item, bounds, m);
        if (spacer)
            listdraw::DrawSeriesBracket(*this, dc, item, bounds, m);
        *result = spacer ? CDRF_SKIPDEFAULT : CDRF_NOTIFYSUBITEMDRAW;
        return;
    }

    // A cell.
    const listdraw::DrawMetrics m = listdraw::DrawMetrics::Of(*this);
    const RECT& cell = draw.nmcd.rc;
    listdraw::DrawConnector(dc, *row, bounds, cell, m);
    const listdraw::StudyFlags flags = row->study ? listdraw::FlagsOf(*row->study) : listdraw::StudyFlags{};

    if (draw.iSubItem == 0) {
        if (m.columnWidth < m.iconWidth + listdraw::kExpanderColumnMargin)
            return;
        if (row->study) {
            if (row->level == 0 && row->HasState()) {
                const RECT box = listdraw::ExpanderBox(bounds, row->level, m);
                listdraw::DrawStateIcon(*this, dc, listdraw::ExpanderIconOf(*row),
                                        box.left + (box.right - box.left - m.iconWidth) / 2,
                                        listdraw::IconTop(bounds, m));
            }
            const int state = listdraw::StateIconOf(flags, row->level);
            if (state >= 0)
                listdraw::DrawStateIcon(*this, dc, state, bounds.left + 1, listdraw::IconTop(bounds, m));
        }
        *result = CDRF_SKIPDEFAULT;
        return;
    }

    if (!row->study)
        return;
    if (flags.offline) {
        draw.clrText = listdraw::OfflineTextColour();
        *result = CDRF_NEWFONT;
    }
    const int kind = VisibleToColumn(draw.iSubItem);
    if (kind == browser::kReadingStateColumn && flags.signedMark) {
        RECT sub{};
        if (GetSubItemRect(item, draw.iSubItem, LVIR_BOUNDS, sub))
            listdraw::DrawStateIcon(*this, dc, listdraw::kSignedIcon, sub.left, listdraw::IconTop(sub, m));
    }
    if (row->level != 1 || !row->HasState())
        return;
    const RECT box = listdraw::ExpanderBox(bounds, row->level, m);
    if (!listdraw::Intersects(box, cell))
        return;
    listdraw::DrawStateIcon(*this, dc, listdraw::ExpanderIconOf(*row), box.left, listdraw::IconTop(bounds, m));
    RECT label{};
    GetSubItemRect(item, draw.iSubItem, LVIR_LABEL, label);
    if (flags.offline)
        ApplyItemColors(dc, draw);
    label.left = std::min(label.right, box.right + 2);
    const std::wstring text = GetCellText(item, kind);
    RECT measured = label;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, listdraw::kLabelFormat | DT_CALCRECT);
    if (listdraw::Intersects(measured, cell))
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &label, listdraw::kLabelFormat);
    *result = CDRF_SKIPDEFAULT;
}

void CStudiesListCtrl::OnGetDispInfo(NMHDR* header, LRESULT* result)
{
    *result = 0;
    LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(header)->item;
    const StudiesListItem* row = GetRow(item.iItem);
    if (row == nullptr)
        return;
    if (row->state == StudiesListItem::kCollapsed || row->state == StudiesListItem::kExpanded) {
        item.mask |= LVIF_INDENT;
        item.iIndent = m_twoIconColumn ? row->level + 1 : row->level;
    }
    if ((item.mask & LVIF_TEXT) != 0)
        listdraw::CopyToBuffer(GetCellText(item.iItem, VisibleToColumn(item.iSubItem)), item);
}

void CStudiesListCtrl::OnSeriesListGetDispInfo(NMLVDISPINFOW& info)
{
    LVITEMW& item = info.item;
    const CWnd* window = CWnd::FromHandlePermanent(info.hdr.hwndFrom);
    const auto* seriesList = dynamic_cast<const CListCtrlPlus*>(window);
    if (seriesList == nullptr || (item.mask & LVIF_TEXT) == 0)
        return;
    const StudiesListItem* row = GetRow(seriesList->m_ownerRow);
    if (row == nullptr || item.iItem < 0 || static_cast<std::size_t>(item.iItem) >= row->seriesOrder.size())
        return;
    const std::int64_t index = row->seriesOrder[static_cast<std::size_t>(item.iItem)];
    if (index < 0 || static_cast<std::size_t>(index) >= row->series.size())
        return;
    listdraw::CopyToBuffer(listdraw::SeriesCellText(row->series[static_cast<std::size_t>(index)], item.iSubItem), item);
}
