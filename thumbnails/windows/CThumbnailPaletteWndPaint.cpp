// The palette's paint pass over its blocks, with the anchor it records for the scroll range, its
// size and timer handlers.
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "app/core/LanguagePacks.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "thumbnails/model/CThmbStudyInfo.h"
#include "ui/controls/CSkinnedControlColors.h"
#include "ui/controls/ControlColorQueries.h"
#include "ui/dialogs/animate/Animation.h"
#include "ui/dialogs/animate/Bitmap.h"

#include <algorithm>
#include <limits>

namespace {

// The extent of a rectangle along the palette's axis.
struct Span {
    LONG start;
    LONG end;
};

Span AlongAxis(const CRect& rect, bool vertical)
{
    return vertical ? Span{rect.top, rect.bottom} : Span{rect.left, rect.right};
}

// Whether the block spanning `block` becomes the anchor of the view spanning `view`, given the
// block taken so far (`anchor`, none while `haveAnchor` is false). A block reaching back over
// the view's start wins unless an earlier one does and still covers the view's first half; a
// block starting inside the view wins only when it starts before the one taken.
bool TakesAnchor(Span block, Span view, bool haveAnchor, Span anchor)
{
    if (block.start <= view.start) {
        if (block.end >= view.end || !haveAnchor || anchor.start > (view.start + view.end) / 2)
            return true;
        if (block.start < view.start)
            return false;
    }
    if (block.start >= view.end)
        return false;
    if (!haveAnchor)
        return true;
    return block.start < anchor.start;
}

}

void CThumbnailPaletteWnd::OnPaint()
{
    CPaintDC dc(this);
    if (m_layoutStale)
        RecalcLayout();
    CRect view = GetContentRect();
    view.OffsetRect(m_vertical ? CPoint(0, m_scrollPos) : CPoint(m_scrollPos, 0));
    CRect rest = view;
    const CPoint toClient = GetScrollOffset();

    m_anchorOffset = std::numeric_limits<std::int32_t>::max();
    m_anchorStudy = nullptr;
    bool haveAnchor = false;
    Span anchor{0, 0};
    bool headerPicture = false;

    for (CThmbStudyInfo* block : m_blocks) {
        CRect placed(block->m_rcBlock);
        placed.OffsetRect(block->m_origin);
        if (block->m_rcHeaderImage.right - block->m_rcHeaderImage.left > 0)
            headerPicture = true;
        CRect meeting;
        if (meeting.IntersectRect(&placed, &view) == FALSE) {
            // Hidden grids neither paint nor load.
            block->HideAll();
            continue;
        }
        if (m_frameAnimation != nullptr && !m_waiting->IsAnimated())
            m_frameAnimation->AddClient(m_waiting);
        block->Paint(dc, m_headerFont.get(), m_waiting);

        const Span span = AlongAxis(placed, m_vertical);
        const Span viewSpan = AlongAxis(view, m_vertical);
        if (TakesAnchor(span, viewSpan, haveAnchor, anchor)) {
            haveAnchor = true;
            anchor = span;
            m_anchorStudy = block->m_study;
            m_anchorOffset = viewSpan.start - span.start;
        }

        CRect separator = m_vertical ? CRect(placed.left, placed.bottom, placed.right, placed.bottom + 2)
                                     : CRect(placed.right, placed.top, placed.right + 2, placed.bottom);
        if (m_vertical)
            rest.top = std::min(separator.bottom, rest.bottom);
        else
            rest.left = std::min(separator.right, rest.right);
        separator.OffsetRect(toClient);
        PaintBackground(dc, separator, nullptr);
    }

    bool pending = false;
    {
        std::lock_guard guard(m_planLock);
        pending = !m_imageTasks.empty() || std::any_of(m_plannedTasks.begin(), m_plannedTasks.end(),
                                                       [](const PlannedTask& task) { return !task.m_objectsExamined; });
    }
    if (!headerPicture && !pending && m_frameAnimation != nullptr)
        m_frameAnimation->RemoveClient(*m_waiting);

    if (rest.IsRectEmpty() == FALSE) {
        rest.OffsetRect(toClient);
        PaintBackground(dc, rest, nullptr);
    }
    if (!m_blocks.empty())
        return;

    // An empty text (a pack without the string) draws nothing.
    const std::wstring text = LoadResourceStringPart(IDS_NO_IMAGES_LOADED, -1);
    if (text.empty())
        return;
    CGlobalData& global = GetGlobalData();
    COLORREF colour = GetControlFrameColor(this, 0);
    if (colour == kNoControlColor)
        colour = global.clrBtnText;
    const HFONT oldFont = dc.SelectObject(&global.fontRegular);
    const COLORREF oldColour = dc.SetTextColor(colour);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    CRect measured(0, 0, rest.Width() * 8 / 10, 0);
    dc.DrawText(text.c_str(), static_cast<int>(text.size()), &measured,
                DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
    measured.OffsetRect(rest.left + (rest.Width() - measured.Width()) / 2,
                        rest.top + (rest.Height() - measured.Height()) / 2);
    dc.DrawText(text.c_str(), static_cast<int>(text.size()), &measured, DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColour);
    dc.SelectObject(oldFont);
}

void CThumbnailPaletteWnd::OnSize(UINT, int, int)
{
    Default();
    InvalidateFrom(0);
}

void CThumbnailPaletteWnd::OnTimer(UINT_PTR id)
{
    Default();
    if (m_timerId == 0 || id != m_timerId)
        return;
    for (CThmbStudyInfo* block : BlockList(m_blocks))
        block->ProcessPendingSeries();
    ProcessLoadProgress();
}
