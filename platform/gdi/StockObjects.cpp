/*
 * Builds a fixed set of brushes, pens and one font through the ordinary object table and hands out
 * their handles by index. The first lookup fills the table; later ones only read it, so callers
 * share the same handles.
 */
#include "platform/gdi/StockObjects.h"

#include "platform/base/LastError.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/Pen.h"

#include <array>
#include <cstring>

namespace {

HGDIOBJ MarkStock(HGDIOBJ object)
{
    platform::LookUpGdiObject(object)->MarkStock();
    return object;
}

HGDIOBJ MakeBrush(UINT style, COLORREF color)
{
    return MarkStock(platform::InsertGdiObject(std::make_unique<platform::Brush>(LOGBRUSH{style, color, 0})));
}

HGDIOBJ MakePen(UINT style, COLORREF color)
{
    // A LOGPEN takes its width from the POINT's x, here 1; y is ignored.
    return MarkStock(platform::InsertGdiObject(std::make_unique<platform::Pen>(LOGPEN{style, POINT{1, 0}, color})));
}

HGDIOBJ MakeGuiFont()
{
    LOGFONTW description{};
    // Negative asks for a character height of 11, not a cell height.
    description.lfHeight = -11;
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    const char16_t face[] = u"MS Shell Dlg";
    // The size includes the terminating zero: 13 units, 26 bytes.
    std::memcpy(description.lfFaceName, face, sizeof face);
    return MarkStock(CreateFontIndirectW(&description));
}

struct StockTable {
    // Indices 0 to 17; unassigned ones, such as 1 to 3, stay null.
    std::array<HGDIOBJ, DEFAULT_GUI_FONT + 1> objects{};
    StockTable()
    {
        objects[WHITE_BRUSH] = MakeBrush(BS_SOLID, RGB(255, 255, 255));
        objects[BLACK_BRUSH] = MakeBrush(BS_SOLID, RGB(0, 0, 0));
        objects[NULL_BRUSH] = MakeBrush(BS_NULL, 0);
        objects[WHITE_PEN] = MakePen(PS_SOLID, RGB(255, 255, 255));
        objects[BLACK_PEN] = MakePen(PS_SOLID, RGB(0, 0, 0));
        objects[NULL_PEN] = MakePen(PS_NULL, 0);
        objects[DEFAULT_GUI_FONT] = MakeGuiFont();
    }
};

}

HGDIOBJ GetStockObject(int index)
{
    // Made at first use, under the initialisation guard, and kept for the whole process.
    static const StockTable& table = *new StockTable;
    // The range test must precede the null test, which indexes the array: 18 fails the first, 2
    // the second.
    if (index < 0 || index >= static_cast<int>(table.objects.size()) || table.objects[index] == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return table.objects[static_cast<std::size_t>(index)];
}
