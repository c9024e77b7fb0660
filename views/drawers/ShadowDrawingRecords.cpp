// The JSON records the shapes append while a recorder is attached.
#include "views/drawers/ShadowDrawing.h"

#include "platform/base/Utf8.h"
#include "platform/gdi/FaceName.h"
#include "views/drawers/RectJson.h"
#include "views/drawers/ShadowDrawingPasses.h"

#include <utility>

namespace ShadowDrawing {

namespace {

// The number keeps the COLORREF byte order, red lowest: RGB(255, 0, 0) is recorded as 255 and
// RGB(0, 0, 255) as 16711680.
Json::Value ColorValue(COLORREF color)
{
    return Json::Value(static_cast<Json::UInt>(color));
}

Json::Value PointRecord(POINT point)
{
    Json::Value record(Json::objectValue);
    record["x"] = point.x;
    record["y"] = point.y;
    return record;
}

}

// Null tells the Draw methods that nothing is recording, and they then skip Record. Otherwise the
// result points at the element inside the target array, so what Record fills in needs no storing
// afterwards.
Json::Value* NewRecord()
{
    Json::Value* target = CPrimitivesRecorder::CurrentTarget();
    if (target == nullptr)
        return nullptr;
    Json::Value& record = target->append(Json::Value());
    record = Json::Value(Json::objectValue);
    return &record;
}

// Writes the fields that the line, polyline, rectangle and ellipse records share; each caller then
// adds its own geometry.
void RecordOutline(Json::Value& record, const char* type, int mode, LineStyle style, COLORREF color,
                   COLORREF colorShadow, int width)
{
    record["type"] = type;
    record["mode"] = DrawModeText(mode);
    record["style"] = LineStyleName(style);
    record["color"] = ColorValue(color);
    record["colorShadow"] = ColorValue(colorShadow);
    record["width"] = width;
}

void CLine::Record(Json::Value& record, int mode) const
{
    RecordOutline(record, "LINE", mode, m_style, m_color, m_colorShadow, m_width);
    record["endSize"] = m_endSize;
    Json::Value& ends = record["ends"] = Json::Value(Json::arrayValue);
    // The pairs refer to the ends without copying them and fix the order of the array: the first
    // end with its point, then the second.
    const std::pair<const End&, POINT> both[] = {{m_end1, m_point1}, {m_end2, m_point2}};
    for (const auto& [end, point] : both) {
        Json::Value entry = PointRecord(point);
        entry["endType"] = EndTypeName(end.endType);
        entry["color"] = ColorValue(end.color);
        entry["width"] = end.width;
        ends.append(std::move(entry));
    }
}

void CPolyLine::Record(Json::Value& record, int mode) const
{
    RecordOutline(record, "POLYLINE", mode, m_style, m_color, m_colorShadow, m_width);
    // Set to an array explicitly, so that a polyline without points records an empty list and not
    // null. CPolyLine::Draw records before it turns away fewer than two points, so such records do
    // occur.
    Json::Value& points = record["points"] = Json::Value(Json::arrayValue);
    // The constructor makes the count 0 when the points are null, so the loop never reads through
    // a null pointer. The points are borrowed and must still be alive here.
    for (int i = 0; i < m_count; ++i)
        points.append(PointRecord(m_points[i]));
}

void CRectangle::Record(Json::Value& record, int mode) const
{
    RecordOutline(record, "RECTANGLE", mode, m_style, m_color, m_colorShadow, m_width);
    record["rect"] = views::RectJson(m_rect);
}

void CEllipse::Record(Json::Value& record, int mode) const
{
    RecordOutline(record, "ELLIPSE", mode, m_style, m_color, m_colorShadow, m_width);
    record["rect"] = views::RectJson(m_rect);
}

// Text has no line style or width, so it writes its common fields itself instead of calling
// RecordOutline.
void CText::Record(Json::Value& record, int mode) const
{
    record["type"] = "TEXT";
    record["mode"] = DrawModeText(mode);
    record["text"] = platform::WideToUtf8(m_text);
    // This is the format as drawn, with the DT_NOPREFIX (0x800) the constructor added: DT_CENTER
    // (1) is recorded as 2049.
    record["format"] = static_cast<Json::UInt>(m_format);
    record["color"] = ColorValue(m_textColor);
    record["colorShadow"] = ColorValue(m_colorShadow);
    record["rect"] = views::RectJson(m_rect);
    Json::Value font(Json::objectValue);
    font["faceName"] = platform::FaceNameToUtf8(m_font);
    // The sign is kept because GDI gives it a meaning: a negative height is the character height,
    // a positive one the cell height.
    font["height"] = m_font.lfHeight;
    font["weight"] = m_font.lfWeight;
    font["orientation"] = m_font.lfOrientation;
    // Italic and underline are written only when set, so a reader must take a missing member as
    // false.
    if (m_font.lfItalic != 0)
        font["italic"] = true;
    if (m_font.lfUnderline != 0)
        font["underline"] = true;
    record["font"] = std::move(font);
}

}
