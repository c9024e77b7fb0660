#pragma once
// The button at the right end of the dimension row that moves the row to the series' next
// splitting dimension. Instead of its text "*" it draws a double-headed diagonal arrow in the
// colour of its state; a focused or default button looks like a normal one.
#include "ui/controls/CButtonEx.h"
#include "workspace/areas/CWorkingAreaWnd.h"

#include <vector>

class CWorkingAreaWnd::CDimensionSwitchButton : public CButtonEx {
public:
    // Where the arrow of an item rectangle lies: its odd size m, the square of rows top to
    // bottom - 1 and columns left to right - 1 it occupies, the stroke and the head size.
    struct Glyph {
        int size = 0;
        RECT box{};
        int stroke = 0;
        int head = 0;
    };
    static Glyph MeasureGlyph(const RECT& item);
    // The rectangles the arrow is inked with: the rows of the lower-left and the upper-right
    // head, then the squares of the shaft. None for an item too small for an arrow.
    static std::vector<RECT> GlyphRects(const RECT& item);
    // The two glyph colours the state colour is chosen from (normal, then disabled).
    static void GlyphColors(bool darkLook, COLORREF background, COLORREF& normal, COLORREF& disabled);

    void GetKindAndState(int& kind, int& state) override;
    void DrawPushBackground(CDC& dc, const DRAWITEMSTRUCT& item, int state) override;
    void DrawPushText(CDC& dc, const DRAWITEMSTRUCT& item, int state) override;
};
