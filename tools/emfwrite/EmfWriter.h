#pragma once
// Writes enhanced metafiles of the records the layer's player draws: the header, pens and solid
// brushes in object slots, the stock objects, lines, polygons, Béziers, rectangles, ellipses and
// paths, and any other record as raw bytes. The same calls always give the same bytes: nothing
// of the time or the machine goes into them.
#include "platform/gdi/EnhMetaRecords.h"

#include <cstdint>
#include <vector>

namespace emfwrite {

class EmfWriter {
public:
    // `bounds`: the picture in logical units, which the writer takes as device pixels of a
    // 96-dpi reference device, inclusive-inclusive. `frame`: the same in hundredths of a
    // millimetre; the other constructor works it out from the bounds.
    explicit EmfWriter(const RECTL& bounds);
    EmfWriter(const RECTL& bounds, const RECTL& frame);

    void SetPolyFillMode(int mode); // ALTERNATE or WINDING
    void SaveDC();
    void RestoreDC(LONG relative); // below 0: how many saved states back

    // Objects live in slots 1, 2, ...; the header's handle count covers the highest slot used.
    // `width` in logical units, 0 for one device pixel.
    void CreatePen(DWORD slot, UINT style, LONG width, COLORREF color);
    void CreateBrush(DWORD slot, UINT style, COLORREF color);
    void SelectObject(DWORD slot);
    void SelectStockObject(int stockObject); // NULL_PEN, BLACK_BRUSH, ...
    void DeleteObject(DWORD slot);

    void MoveTo(LONG x, LONG y);
    void LineTo(LONG x, LONG y);
    // EMR_POLYLINE16, EMR_POLYGON16, EMR_POLYBEZIER16, EMR_POLYBEZIERTO16 or EMR_POLYLINETO16.
    void Poly16(DWORD type, const std::vector<POINTS>& points);
    void PolyPolygon16(const std::vector<std::vector<POINTS>>& polygons);
    // EMR_RECTANGLE or EMR_ELLIPSE; the box inclusive-exclusive.
    void Box(DWORD type, const RECTL& box);
    // EMR_BEGINPATH, EMR_ENDPATH, EMR_CLOSEFIGURE, EMR_SAVEDC.
    void Bare(DWORD type);
    // EMR_FILLPATH, EMR_STROKEPATH or EMR_STROKEANDFILLPATH.
    void PaintPath(DWORD type);
    // A record of any type: the values follow its type and size.
    void Record(DWORD type, const std::vector<DWORD>& values);

    // The whole metafile: the header, the records in the order written, EMR_EOF.
    std::vector<BYTE> Finish() const;

private:
    class RecordBytes;
    void Append(const RecordBytes& record);
    void UseSlot(DWORD slot);

    RECTL m_bounds;
    RECTL m_frame;
    std::vector<BYTE> m_records; // everything between the header and EMR_EOF
    DWORD m_recordCount = 0;
    DWORD m_highestSlot = 0;
};

}
