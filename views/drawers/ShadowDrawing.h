#pragma once
// Short-lived shapes painted over views with plain GDI: a line with shaped ends, a polyline, a
// rectangle, an ellipse and a text block. Callers build one on the stack for every shape they
// paint, draw it once and drop it. A shape may be preceded by a black shadow pass that outlines
// it and, for an ellipse, followed by a fill. While a primitives recorder is attached on the
// painting thread, every shape drawn first appends its JSON description to the recorder's array,
// so that automation clients can read what was painted.
#include "platform/base/Types.h"
#include "platform/gdi/LogFont.h"

#include <json/value.h>

#include <string>
#include <thread>

class CDC;

namespace ShadowDrawing {

// Draw modes: bits passed to Draw. Mode 0 draws and records nothing.
inline constexpr int MODE_OBJECT = 1; // the shape in its own colour
inline constexpr int MODE_SHADOW = 2; // the shadow pass, before the shape
inline constexpr int MODE_FILL = 4;   // a filled interior, after the shape; only ellipses have one

// A GDI pen style number. Any other value is passed to CreatePen unchanged.
enum class LineStyle : int {
    Solid = 0,
    Dash = 1,
    Dot = 2,
    DashDot = 3,
};

// The shape drawn at a line's end. Any other value draws nothing there.
enum class EndType : int {
    None = 0,
    Rectangle = 1, // hollow square
    Diamond = 2,   // hollow diamond of four strokes
    Ellipse = 3,   // hollow circle
    Arrow = 4,     // two barbs pointing back along the line
    TShape = 5,    // a bar across the line
};

// The names the JSON records use: "Solid", "Dash", "Dot", "DashDot", else "UNKNOWN".
std::string LineStyleName(LineStyle style);
// "None", "Rectangle", "Diamond", "Ellipse", "Arrow", "TShape", else "Unknown".
std::string EndTypeName(EndType type);
// The mode's bits as "Object", "Shadow" and "Fill" joined by commas, with "Unknown" last for a
// mode above 7: mode 3 gives "Object,Shadow", mode 9 "Object,Unknown", mode 0 "".
std::string DrawModeText(int mode);
// The width of the pen of a solid shadow pass: twice the shape's width, at least 3 pixels.
int ShadowPenWidth(int width);

// Coordinates are device pixels of the target DC; colours COLORREF values. A shape holds no GDI
// object between calls: each pass makes its pen or brush and deletes it at the end of the pass.
// Draw paints on the DC's thread and leaves its pen, brush, font, background mode and text
// colour as it found them; a null DC or mode 0 draws nothing. GDI failures are not reported.
class CShadowDrawing {
public:
    virtual ~CShadowDrawing() = default;
    virtual void Draw(CDC* dc, int mode) const = 0;

protected:
    CShadowDrawing() = default;
    CShadowDrawing(const CShadowDrawing&) = default;
    CShadowDrawing& operator=(const CShadowDrawing&) = default;

    // The colour of the shadow pass.
    COLORREF m_colorShadow = RGB(0, 0, 0);
};

// A line from point 1 to point 2 (the end point excluded, as GDI draws lines), then its ends.
class CLine final : public CShadowDrawing {
public:
    // Both ends take the line's colour and width.
    CLine(POINT point1, POINT point2, COLORREF color, int width, LineStyle style, EndType endType1, EndType endType2);

    // Callers build the line first, read its end size and points, then choose the ends.
    void SetEndTypes(EndType endType1, EndType endType2);

    void Draw(CDC* dc, int mode) const override;

    POINT m_point1;
    POINT m_point2;
    // Pixels, fixed by the width at construction: 5 below 4, twice the width below 6, else three
    // times the width.
    int m_endSize;

private:
    struct End {
        COLORREF color;
        int width;
        EndType endType;
    };

    // One pass's line and ends, with pens of the pass made here.
    void DrawShadowPass(CDC& dc) const;
    void DrawObjectPass(CDC& dc) const;
    // The end's shape with the pen selected now; `point` is the end's point, `other` the line's
    // other point.
    void DrawEnd(CDC& dc, EndType endType, POINT point, POINT other) const;
    void Record(Json::Value& record, int mode) const;

    COLORREF m_color;
    int m_width;
    LineStyle m_style;
    End m_end1;
    End m_end2;
};

// An open polyline through the caller's points, which it borrows for its life and never writes.
// Fewer than two points paint nothing (the record is still written).
class CPolyLine final : public CShadowDrawing {
public:
    // `points` holds `count` points and outlives the polyline; null or a count below 1 means
    // no points.
    CPolyLine(const POINT* points, int count, COLORREF color, int width, LineStyle style);

    void Draw(CDC* dc, int mode) const override;

private:
    void Record(Json::Value& record, int mode) const;

    const POINT* m_points; // The caller's; not copied.
    int m_count;
    COLORREF m_color;
    int m_width;
    LineStyle m_style;
};

// A rectangle outline; the bounding rectangle is kept as given, not normalised. It has no fill.
class CRectangle final : public CShadowDrawing {
public:
    CRectangle(const RECT& rect, COLORREF color, int width, LineStyle style);

    void Draw(CDC* dc, int mode) const override;

private:
    void Record(Json::Value& record, int mode) const;

    COLORREF m_color;
    int m_width;
    LineStyle m_style;
    RECT m_rect;
};

// An ellipse in its bounding rectangle (kept as given), outlined, and filled in its colour with
// MODE_FILL.
class CEllipse final : public CShadowDrawing {
public:
    CEllipse(const RECT& rect, COLORREF color, int width, LineStyle style);

    void Draw(CDC* dc, int mode) const override;

private:
    void Record(Json::Value& record, int mode) const;

    COLORREF m_color;
    int m_width;
    LineStyle m_style;
    RECT m_rect;
};

// A text block laid out by DrawText in its rectangle, painted once in its colour for any non-zero
// mode: it has no shadow or fill pass, and the caller sets the background mode.
class CText final : public CShadowDrawing {
public:
    // DT_NOPREFIX is added to `format`, so that '&' shows as itself.
    CText(const RECT& rect, std::wstring text, UINT format, const LOGFONTW& font, COLORREF textColor);

    void Draw(CDC* dc, int mode) const override;

private:
    void Record(Json::Value& record, int mode) const;

    std::wstring m_text;
    RECT m_rect;
    UINT m_format;
    LOGFONTW m_font;
    COLORREF m_textColor;
};

// A scope object on the stack that collects the records of the shapes drawn on its thread while
// it is the innermost recorder there. Its constructor makes it the thread's innermost; its
// destructor, which runs on the same thread, makes the one before it innermost again. Only the
// innermost recorder records, and only once attached.
class CPrimitivesRecorder {
public:
    CPrimitivesRecorder();
    ~CPrimitivesRecorder();
    CPrimitivesRecorder(const CPrimitivesRecorder&) = delete;
    CPrimitivesRecorder& operator=(const CPrimitivesRecorder&) = delete;

    // The records go to `member` of `object` (an object, or null, which becomes one), which
    // must outlive the recorder's scope. A member that is neither null nor an array is replaced
    // by null first, so that the records form an array.
    void AttachTo(Json::Value& object, const std::string& member);

    // The array the calling thread's innermost recorder appends to; null when there is no
    // recorder or it is not attached.
    static Json::Value* CurrentTarget();
    // The object the calling thread's innermost recorder appends into (the draw record of the
    // thing being painted), so that drawers can add records of their own beside the shapes; null
    // when there is no recorder or it is not attached.
    static Json::Value* CurrentObject();

private:
    CPrimitivesRecorder* m_previous; // Outlives this one: recorders are nested scopes.
    Json::Value* m_object = nullptr; // The caller's object; null until attached.
    Json::Value* m_target = nullptr; // A member of the caller's object; null until attached.
    std::thread::id m_thread;
};

}
