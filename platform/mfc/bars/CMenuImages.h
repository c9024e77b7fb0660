#pragma once
// The small glyphs that bars, menus and their buttons draw: arrows, the check mark, the radio
// dot, close and pin marks. Each glyph is a shape drawn in one colour into a square cell, so it
// stays sharp at every interface scale; nothing is read from bitmaps.
//
// A glyph's cell is Size(id) at the interface scale S, or the size at an explicit scale. Draw
// centres the cell in the given rectangle (its top left at the given point) and inks nothing
// outside the cell. The state colours are process-wide: the visual manager of the main interface
// thread sets them (SetColor) when its colours change; every interface thread reads them.
#include "platform/base/Types.h"
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CSize.h"

class CDC;

class CMenuImages {
public:
    // The glyphs. The numbers are the ones the visual managers name in their drawing hooks.
    enum IMAGES_IDS : int {
        IdArrowDown = 0,          // the drop-down arrow of buttons and combo boxes
        IdArrowRight = 1,         // the sub-menu arrow
        IdCheck = 2,              // the check mark of a menu item
        IdRadio = 3,              // the radio dot of a menu item
        IdClose = 4,              // the close cross of tabs and panes
        IdPinHorz = 5,            // a pin lying on its side: the pane slides in and out
        IdPinVert = 6,            // a pin standing upright: the pane stays put
        IdArrowUp = 7,
        IdArrowDownLarge = 8,
        IdArrowLeft = 9,
        IdArrowUpLarge = 10,
        IdArrowLeftLarge = 11,    // pointing into a frame from the right edge
        IdArrowRightLarge = 12,   // pointing into a frame from the left edge
        IdCustomizeArrowDown = 29,      // the customise mark at the end of a horizontal bar
        IdCustomizeArrowLeft = 30,      // the same at the end of a vertical bar
        IdCustomizeMoreButtonsHorz = 31,   // ">>": more buttons than fit a horizontal bar
        IdCustomizeMoreButtonsVert = 32,   // the same turned for a vertical bar
    };

    // The colour states the visual managers choose from; each has a colour (SetColor).
    enum IMAGE_STATE : int {
        ImageBlack = 0,
        ImageGray = 1,     // disabled
        ImageLtGray = 2,
        ImageWhite = 3,
        ImageDkGray = 4,
        ImageBlack2 = 5,
    };
    static constexpr int StateCount = 6;

    // The cell of a glyph at scale 1: 9 x 9 for the small glyphs, 16 x 16 for the large arrows.
    static CSize BaseSize(IMAGES_IDS id);
    // The cell at the interface scale S (the global data's), and at an explicit scale; each side
    // is at least 1 pixel.
    static CSize Size(IMAGES_IDS id = IdArrowDown);
    static CSize Size(IMAGES_IDS id, double scale);

    // Draws the glyph in `color`, its cell of Size(id, scale) centred in `rect` (a scale of 0 or
    // less means S). Unknown ids draw nothing.
    static void Draw(CDC* dc, IMAGES_IDS id, const CRect& rect, COLORREF color, double scale);
    // The same with the cell's top left at `point`.
    static void Draw(CDC* dc, IMAGES_IDS id, CPoint point, COLORREF color, double scale);
    // In the colour of a state, at S (or at `scale`).
    static void Draw(CDC* dc, IMAGES_IDS id, const CRect& rect, IMAGE_STATE state = ImageBlack, double scale = 0);
    static void Draw(CDC* dc, IMAGES_IDS id, CPoint point, IMAGE_STATE state = ImageBlack, double scale = 0);

    // The state colours. By default black, grey (128), light grey (192), white, dark grey (64)
    // and black. Writes happen on the main interface thread.
    static COLORREF GetColor(IMAGE_STATE state);
    static void SetColor(IMAGE_STATE state, COLORREF color);
    // Back to the default colours.
    static void ResetColors();
};
