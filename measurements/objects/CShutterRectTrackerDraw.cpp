// What the shutter tracker draws: the shutter's outline, the hatching and the handles, and the
// record of them that automation clients read from the view.
#include "measurements/objects/CShutterRectTracker.h"

#include "frames/generic/DrawContextSwitch.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/PenFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CPen.h"
#include "views/bitmap/CBitmapView.h"

#include <json/value.h>

#include <string>

namespace {

constexpr COLORREF kOutlineColour = RGB(0, 255, 0);
// The pattern inverted (Pn): the hatching shows on any background.
constexpr DWORD kNotPattern = 0x000F0001;

const char* ShapeName(int shape)
{
    switch (shape) {
    case CShutterRectTracker::rectangleShape:
        return "RECTANGLE_SHUTTER";
    case CShutterRectTracker::ellipseShape:
        return "ELLIPSE_SHUTTER";
    default:
        return "NONE";
    }
}

// Joins the names of the set bits in table order with a bar: solidLine with resizeInside gives
// "solidLine|resizeInside". Bits outside the table are dropped, and a style without known bits
// gives an empty string.
std::string StyleNames(UINT style)
{
    struct Name {
        UINT bit;
        const char* name;
    };
    static constexpr Name kNames[] = {
        {CShutterRectTracker::solidLine, "solidLine"},         {CShutterRectTracker::dottedLine, "dottedLine"},
        {CShutterRectTracker::hatchedBorder, "hatchedBorder"}, {CShutterRectTracker::resizeInside, "resizeInside"},
        {CShutterRectTracker::resizeOutside, "resizeOutside"}, {CShutterRectTracker::hatchInside, "hatchInside"},
    };
    std::string names;
    for (const Name& entry : kNames) {
        if ((style & entry.bit) == 0)
            continue;
        if (!names.empty())
            names += '|';
        names += entry.name;
    }
    return names;
}

Json::Value RectRecord(const RECT& rect)
{
    Json::Value record(Json::objectValue);
    record["left"] = Json::Int(rect.left);
    record["right"] = Json::Int(rect.right);
    record["top"] = Json::Int(rect.top);
    record["bottom"] = Json::Int(rect.bottom);
    return record;
}

// The closed outline through the rectangle's corners.
void DrawOutline(CDC& dc, const CRect& rect)
{
    // Polyline does not close a figure by itself, so the first corner is repeated as the fifth
    // point. It uses the pen only and leaves the inside unpainted.
    const POINT corners[] = {{rect.left, rect.bottom},
                             {rect.right, rect.bottom},
                             {rect.right, rect.top},
                             {rect.left, rect.top},
                             {rect.left, rect.bottom}};
    dc.Polyline(corners, 5);
}

}

void CShutterRectTracker::Draw(CDC* dc)
{
    if (dc == nullptr || dc->GetSafeHdc() == nullptr)
        return;
    static constexpr const char* kHandleNames[] = {"TopLeft", "TopRight", "BottomRight", "BottomLeft",
                                                   "Top",     "Right",    "Bottom",      "Left"};
    Json::Value* record = nullptr;
    // The record stays null unless the switch is on, the style is not zero and there is a view;
    // every later write to it checks for that.
    if (m_nStyle != 0 && m_view != nullptr && frames::IsDrawContextEnabled()) {
        Json::Value fresh(Json::objectValue);
        fresh["type"] = ShapeName(m_nShape);
        fresh["style"] = StyleNames(m_nStyle);
        // Assigning a fresh object drops the rectangle and handles of the previous drawing. The
        // pointer refers to the entry inside the view's own JSON, so the parts added below land
        // there directly.
        record = &(m_view->GetDrawContextJson()["shutterTracker"] = fresh);
    }

    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    ::SetViewportOrgEx(dc->GetSafeHdc(), 0, 0, nullptr);
    ::SetWindowOrgEx(dc->GetSafeHdc(), 0, 0, nullptr);
    // Works on a normalised copy: m_rect may be inverted in the middle of a drag, and the strip
    // sizes below count on left before right and top before bottom.
    CRect rect(m_rect);
    rect.NormalizeRect();
    const HGDIOBJ oldPen = dc->SelectObject(::GetStockObject(BLACK_PEN));
    const HGDIOBJ oldBrush = dc->SelectObject(::GetStockObject(NULL_BRUSH));
    // Pens made here must outlive their selection: the stock objects go back in before they die.
    CPen outlinePen(PS_SOLID, 2, kOutlineColour);
    // A dotted GDI pen has to be one pixel wide; a wider one would draw a solid line.
    CPen dottedPen(PS_DOT, 1, kOutlineColour);

    if ((m_nStyle & (solidLine | dottedLine)) != 0) {
        if (record != nullptr)
            (*record)["rect"] = RectRecord(rect);
        if (m_nShape == rectangleShape) {
            dc->SelectObject(&outlinePen);
            DrawOutline(*dc, rect);
        } else if (m_nShape == ellipseShape) {
            dc->SelectObject(&outlinePen);
            // Ellipse fills with the current brush, so the hollow one keeps the image inside
            // visible. The dotted rectangle drawn afterwards shows the bounds that the handles sit
            // on.
            dc->SelectObject(::GetStockObject(NULL_BRUSH));
            dc->Ellipse(&rect);
            dc->SelectObject(&dottedPen);
            DrawOutline(*dc, rect);
        }
    }

    const HBRUSH hatch = Shared().hatchBrush;
    // Without a hatch brush only the hatching is left out; the outline and the handles are still
    // drawn.
    if ((m_nStyle & (hatchedBorder | hatchInside)) != 0 && hatch != nullptr) {
        ::UnrealizeObject(hatch);
        if ((m_nStyle & hatchInside) != 0) {
            dc->SelectObject(::GetStockObject(NULL_PEN));
            dc->SelectObject(hatch);
            const int oldMode = dc->SetBkMode(TRANSPARENT);
            // Combines the picture with the inverse of the brush: black brush pixels leave it as
            // it is and white ones turn it black.
            const int oldMix = dc->SetROP2(R2_MASKNOTPEN);
            dc->Rectangle(rect.left + 1, rect.top + 1, rect.right, rect.bottom);
            dc->SetROP2(oldMix);
            dc->SetBkMode(oldMode);
        }
        if ((m_nStyle & hatchedBorder) != 0) {
            dc->SelectObject(hatch);
            const int oldMode = dc->SetBkMode(OPAQUE);
            const CRect outer(GetTrueRect());
            // Four strips fill the frame between the outer rectangle and the inner one without
            // overlapping. For an inner rectangle from (10, 10) to (50, 40) and a frame 4 wide,
            // the top and bottom strips are 48 by 4 and the left and right ones 4 by 30.
            dc->PatBlt(outer.left, outer.top, outer.Width(), rect.top - outer.top, kNotPattern);
            dc->PatBlt(outer.left, rect.bottom, outer.Width(), outer.bottom - rect.bottom, kNotPattern);
            dc->PatBlt(outer.left, rect.top, rect.left - outer.left, rect.Height(), kNotPattern);
            dc->PatBlt(rect.right, rect.top, outer.right - rect.right, rect.Height(), kNotPattern);
            dc->SetBkMode(oldMode);
        }
    }

    if ((m_nStyle & (resizeInside | resizeOutside)) != 0) {
        Json::Value handles(Json::arrayValue);
        // The same mask goes into the hit test, so the squares drawn here match the handles
        // offered to the mouse.
        const UINT mask = GetHandleMask();
        // The handle number serves as both the bit in the mask and the index into kHandleNames, so
        // that table has to keep the order of TrackerHit.
        for (int handle = hitTopLeft; handle <= hitLeft; ++handle) {
            if ((mask & (1u << handle)) == 0)
                continue;
            const CRect square(GetHandleRect(handle));
            dc->PatBlt(square.left, square.top, square.Width(), square.Height(), BLACKNESS);
            if (record != nullptr) {
                Json::Value entry = RectRecord(square);
                entry["pos"] = kHandleNames[handle];
                handles.append(entry);
            }
        }
        if (record != nullptr)
            (*record)["handles"] = handles;
    }

    // The hatch brush may still be selected here; it is shared with other trackers and must not
    // stay behind in this DC.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    // Brings back the caller's mapping mode and origins, which were changed after the matching
    // SaveDC.
    dc->RestoreDC(saved);
}
