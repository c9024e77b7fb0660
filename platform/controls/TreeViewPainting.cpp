// How a tree view draws its rows: dotted lines joining items to their parents and siblings,
// plus and minus buttons, state and normal images (the selected image for the selection), and the
// label, in highlight colours while selected and focused; the parent may change each item's
// colours or draw it itself through custom draw.
#include "platform/controls/TreeViewControl.h"

#include "platform/controls/ControlDrawing.h"
#include "platform/gdi/ControlDrawingFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowGeometry.h"

namespace platform {

namespace {

// Every other pixel, starting on an even coordinate so that lines of neighbouring rows meet.
void DottedLine(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour)
{
    if (x0 == x1) {
        for (int y = y0 + (y0 & 1); y < y1; y += 2)
            SetPixel(dc, x0, y, colour);
    } else {
        for (int x = x0 + (x0 & 1); x < x1; x += 2)
            SetPixel(dc, x, y0, colour);
    }
}

}

void TreeViewControl::PaintLines(HDC dc, HTREEITEM item, const RowParts& parts) const
{
    if ((Style() & TVS_HASLINES) == 0 || parts.buttonLeft < -m_indent)
        return;
    const COLORREF colour = LineColour();
    const int middle = (parts.row.top + parts.row.bottom) / 2;
    const Node& node = m_nodes.at(item);
    auto hasNextSibling = [this](HTREEITEM of) {
        const Node& entry = m_nodes.at(of);
        const std::vector<HTREEITEM>& siblings = entry.parent != nullptr ? m_nodes.at(entry.parent).children : m_roots;
        return !siblings.empty() && siblings.back() != of;
    };
    if (parts.buttonLeft >= -m_indent && (node.parent != nullptr || (Style() & TVS_LINESATROOT) != 0)) {
        const int x = parts.buttonLeft + m_indent / 2;
        const bool first = node.parent == nullptr && !m_roots.empty() && m_roots.front() == item;
        DottedLine(dc, x, first ? middle : parts.row.top, x, hasNextSibling(item) ? parts.row.bottom : middle + 1, colour);
        DottedLine(dc, x, middle, parts.buttonLeft + m_indent, middle, colour);
    }
    // The lines of the ancestors that have more items below.
    int x = parts.buttonLeft + m_indent / 2;
    for (HTREEITEM up = node.parent; up != nullptr; up = m_nodes.at(up).parent) {
        x -= m_indent;
        if (m_nodes.at(up).parent == nullptr && (Style() & TVS_LINESATROOT) == 0)
            break;
        if (hasNextSibling(up))
            DottedLine(dc, x, parts.row.top, x, parts.row.bottom, colour);
    }
}

void TreeViewControl::PaintButton(HDC dc, const Node& node, const RowParts& parts) const
{
    if ((Style() & TVS_HASBUTTONS) == 0 || parts.buttonLeft < -m_indent || !HasChildren(node))
        return;
    if (node.parent == nullptr && (Style() & TVS_LINESATROOT) == 0)
        return;
    const int x = parts.buttonLeft + (m_indent - kTreeButtonSide) / 2;
    const int y = (parts.row.top + parts.row.bottom - kTreeButtonSide) / 2;
    const RECT box{x, y, x + kTreeButtonSide, y + kTreeButtonSide};
    FillSolid(dc, box, GetSysColor(COLOR_BTNSHADOW));
    FillSolid(dc, RECT{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, BackgroundColour());
    const int centreX = x + kTreeButtonSide / 2;
    const int centreY = y + kTreeButtonSide / 2;
    FillSolid(dc, RECT{x + 2, centreY, box.right - 2, centreY + 1}, TextColour());
    if (!Expanded(node))
        FillSolid(dc, RECT{centreX, y + 2, centreX + 1, box.bottom - 2}, TextColour());
}

void TreeViewControl::Paint(HDC dc)
{
    RECT client{};
    GetClientRect(Window(), &client);
    NMTVCUSTOMDRAW record{};
    CustomDrawPass pass(Window(), record.nmcd);
    pass.Begin(dc, client);
    FillSolid(dc, client, BackgroundColour());
    if (!pass.DrawsDefault())
        return;
    const HGDIOBJ font = SelectFont(dc);
    // The rows taken before the erase, unless a message since may have changed the tree.
    std::vector<HTREEITEM> made;
    const std::vector<HTREEITEM>& rows = CurrentRows(made);
    const KeptRows kept(*this, rows);
    const bool focused = GetFocus() == Window();
    const int last = std::min<int>(static_cast<int>(rows.size()), m_top + VisibleCount() + 1);
    for (int row = m_top; row < last; ++row) {
        const HTREEITEM item = rows[static_cast<std::size_t>(row)];
        if (Find(item) == nullptr)
            continue;
        const RowParts parts = Parts(item, row);
        const Node& node = m_nodes.at(item);
        const bool selected = (node.state & TVIS_SELECTED) != 0;
        const bool highlighted = selected && (focused || (Style() & TVS_SHOWSELALWAYS) != 0);
        record.nmcd.dwItemSpec = reinterpret_cast<DWORD_PTR>(item);
        record.nmcd.rc = parts.row;
        record.nmcd.uItemState = (selected ? CDIS_SELECTED : 0) | (selected && focused ? CDIS_FOCUS : 0);
        record.nmcd.lItemlParam = node.param;
        record.clrText = highlighted ? GetSysColor(COLOR_HIGHLIGHTTEXT) : TextColour();
        record.clrTextBk = highlighted ? GetSysColor(COLOR_HIGHLIGHT) : BackgroundColour();
        record.iLevel = Level(item);
        const LRESULT answer = pass.BeginItem();
        // The handler may have deleted items; the rows are taken again at the next paint.
        if (Find(item) == nullptr)
            break;
        if ((answer & CDRF_SKIPDEFAULT) == 0) {
            PaintLines(dc, item, parts);
            PaintButton(dc, node, parts);
            const UINT stateIndex = (node.state & TVIS_STATEIMAGEMASK) >> 12;
            if (stateIndex > 0 && m_stateImages != nullptr)
                ImageList_Draw(m_stateImages, static_cast<int>(stateIndex), dc, parts.stateIcon.left, parts.stateIcon.top,
                               ILD_TRANSPARENT);
            if (m_images != nullptr) {
                const int image = selected ? node.selectedImage : node.image;
                ImageList_Draw(m_images, image, dc, parts.icon.left, parts.icon.top,
                               ILD_TRANSPARENT | (node.state & TVIS_OVERLAYMASK));
            }
            RECT label = parts.label;
            if ((Style() & TVS_FULLROWSELECT) != 0 && highlighted)
                label.right = parts.row.right;
            if (highlighted || record.clrTextBk != BackgroundColour())
                FillSolid(dc, label, record.clrTextBk);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, record.clrText);
            RECT text{parts.label.left + 2, parts.label.top, parts.label.right, parts.label.bottom};
            DrawTextW(dc, node.text.c_str(), static_cast<int>(node.text.size()), &text, DT_SINGLELINE | DT_VCENTER);
            if (selected && focused)
                DrawFocusRect(dc, &label);
        }
        pass.EndItem(answer);
        if ((answer & CDRF_NEWFONT) != 0)
            SelectFont(dc);
    }
    if (font != nullptr)
        SelectObject(dc, font);
    pass.End();
}

}
