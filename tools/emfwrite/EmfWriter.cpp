/*
 * Builds the bytes of an enhanced metafile in memory. Each drawing call composes a RecordBytes and
 * hands it to Append, which adds it to one growing buffer and counts it; the create calls also
 * note the highest slot. Finish runs after the drawing calls, because the header stands first but
 * states the total size, record count and handle count. Numbers are written byte by byte, so the
 * layout does not depend on the host's byte order or struct padding.
 */
#include "tools/emfwrite/EmfWriter.h"

#include <algorithm>
#include <cstring>

namespace emfwrite {
namespace {

// The reference device: 96 dots an inch both ways, so that the header's dpi comes out whole.
constexpr SIZEL kDevicePixels{960, 960};
// 254 millimetres are ten inches, which makes 960 pixels 96 to the inch. HundredthsOfMillimetre
// has the same ratio written out as 2540 and 96, so a change here needs one there.
constexpr SIZEL kDeviceMillimetres{254, 254};

LONG HundredthsOfMillimetre(LONG pixels)
{
    // 2540 hundredths of a millimetre an inch, rounded half away from zero.
    const long long scaled = static_cast<long long>(pixels) * 2540;
    // Division truncates towards zero, so half the divisor is added with the sign of the value: 1
    // pixel gives 2588 / 96 = 26 and -1 gives -26. The product is 64-bit because it passes 32 bits
    // from about 845,000 pixels on.
    return static_cast<LONG>(scaled >= 0 ? (scaled + 48) / 96 : (scaled - 48) / 96);
}

// Lowest byte first: 0x0102 is stored as 02 01 00 00.
void PutDword(std::vector<BYTE>& out, DWORD value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<BYTE>((value >> shift) & 0xFF));
}

void PutRect(std::vector<BYTE>& out, const RECTL& rect)
{
    for (const LONG value : {rect.left, rect.top, rect.right, rect.bottom})
        PutDword(out, static_cast<DWORD>(value));
}

// The smallest inclusive rectangle around the points: (3, 5) and (-2, 9) give -2, 5, 3, 9. No
// points give a right edge left of the left one, which marks an empty rectangle. For Bézier
// records it covers the control points, and the curve lies within their hull.
RECTL PointBounds(const std::vector<POINTS>& points)
{
    if (points.empty())
        return {0, 0, -1, -1};
    RECTL bounds{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const POINTS& p : points) {
        bounds.left = std::min<LONG>(bounds.left, p.x);
        bounds.top = std::min<LONG>(bounds.top, p.y);
        bounds.right = std::max<LONG>(bounds.right, p.x);
        bounds.bottom = std::max<LONG>(bounds.bottom, p.y);
    }
    return bounds;
}

}

// One record being put together; its size is filled in when it is appended.
class EmfWriter::RecordBytes {
public:
    explicit RecordBytes(DWORD type)
    {
        PutDword(m_bytes, type);
        // Holds the place of the size, bytes 4 to 7, which Bytes fills in.
        PutDword(m_bytes, 0);
    }
    RecordBytes& Dword(DWORD value)
    {
        PutDword(m_bytes, value);
        return *this;
    }
    RecordBytes& Long(LONG value) { return Dword(static_cast<DWORD>(value)); }
    RecordBytes& Rect(const RECTL& rect)
    {
        PutRect(m_bytes, rect);
        return *this;
    }
    RecordBytes& Points(const std::vector<POINTS>& points)
    {
        // x goes in the low half and y in the high half: (1, -1) becomes 0xFFFF0001. Passing
        // through WORD first keeps a negative x from spreading its sign bits over y.
        for (const POINTS& p : points)
            Dword(static_cast<DWORD>(static_cast<WORD>(p.x)) | (static_cast<DWORD>(static_cast<WORD>(p.y)) << 16));
        return *this;
    }
    // Patches a copy, so the record itself can still grow. The size counts the type and size
    // fields too: a MoveTo is 16 bytes. As everything is added in whole DWORDs, it is a multiple
    // of four, as the format demands.
    std::vector<BYTE> Bytes() const
    {
        std::vector<BYTE> bytes = m_bytes;
        const auto size = static_cast<DWORD>(bytes.size());
        for (int i = 0; i < 4; ++i)
            bytes[4 + i] = static_cast<BYTE>((size >> (8 * i)) & 0xFF);
        return bytes;
    }

private:
    std::vector<BYTE> m_bytes;
};

EmfWriter::EmfWriter(const RECTL& bounds)
    : EmfWriter(bounds, RECTL{HundredthsOfMillimetre(bounds.left), HundredthsOfMillimetre(bounds.top),
                              HundredthsOfMillimetre(bounds.right), HundredthsOfMillimetre(bounds.bottom)})
{
}

EmfWriter::EmfWriter(const RECTL& bounds, const RECTL& frame) : m_bounds(bounds), m_frame(frame) {}

// The drawing calls all end here, which keeps the record count in step with the buffer.
void EmfWriter::Append(const RecordBytes& record)
{
    const std::vector<BYTE> bytes = record.Bytes();
    m_records.insert(m_records.end(), bytes.begin(), bytes.end());
    ++m_recordCount;
}

// The mark never goes down, not even on a delete, since the handle table must have room for the
// largest slot of the whole picture.
void EmfWriter::UseSlot(DWORD slot)
{
    m_highestSlot = std::max(m_highestSlot, slot);
}

void EmfWriter::SetPolyFillMode(int mode)
{
    Append(RecordBytes(EMR_SETPOLYFILLMODE).Dword(static_cast<DWORD>(mode)));
}

void EmfWriter::SaveDC()
{
    Append(RecordBytes(EMR_SAVEDC));
}

void EmfWriter::RestoreDC(LONG relative)
{
    Append(RecordBytes(EMR_RESTOREDC).Long(relative));
}

void EmfWriter::CreatePen(DWORD slot, UINT style, LONG width, COLORREF color)
{
    UseSlot(slot);
    // The pen's width is stored as a point, of which only x counts; the 0 is its y.
    Append(RecordBytes(EMR_CREATEPEN).Dword(slot).Dword(style).Long(width).Long(0).Dword(color));
}

void EmfWriter::CreateBrush(DWORD slot, UINT style, COLORREF color)
{
    UseSlot(slot);
    // The last 0 is the hatch, which solid and null brushes do not use.
    Append(RecordBytes(EMR_CREATEBRUSHINDIRECT).Dword(slot).Dword(style).Dword(color).Dword(0));
}

void EmfWriter::SelectObject(DWORD slot)
{
    Append(RecordBytes(EMR_SELECTOBJECT).Dword(slot));
}

void EmfWriter::SelectStockObject(int stockObject)
{
    // The flag is the top bit, which tells a stock object from a slot: BLACK_PEN, 7, is stored as
    // 0x80000007.
    Append(RecordBytes(EMR_SELECTOBJECT).Dword(ENHMETA_STOCK_OBJECT | static_cast<DWORD>(stockObject)));
}

void EmfWriter::DeleteObject(DWORD slot)
{
    Append(RecordBytes(EMR_DELETEOBJECT).Dword(slot));
}

void EmfWriter::MoveTo(LONG x, LONG y)
{
    Append(RecordBytes(EMR_MOVETOEX).Long(x).Long(y));
}

void EmfWriter::LineTo(LONG x, LONG y)
{
    Append(RecordBytes(EMR_LINETO).Long(x).Long(y));
}

void EmfWriter::Poly16(DWORD type, const std::vector<POINTS>& points)
{
    Append(RecordBytes(type).Rect(PointBounds(points)).Dword(static_cast<DWORD>(points.size())).Points(points));
}

// The points are stored as one flat list behind the length of each polygon, and a player needs
// those lengths to cut the list up again. Two triangles take 8 + 16 + 4 + 4 + 8 + 24 = 64 bytes.
void EmfWriter::PolyPolygon16(const std::vector<std::vector<POINTS>>& polygons)
{
    std::vector<POINTS> all;
    for (const auto& polygon : polygons)
        all.insert(all.end(), polygon.begin(), polygon.end());
    RecordBytes record(EMR_POLYPOLYGON16);
    record.Rect(PointBounds(all)).Dword(static_cast<DWORD>(polygons.size())).Dword(static_cast<DWORD>(all.size()));
    for (const auto& polygon : polygons)
        record.Dword(static_cast<DWORD>(polygon.size()));
    Append(record.Points(all));
}

void EmfWriter::Box(DWORD type, const RECTL& box)
{
    Append(RecordBytes(type).Rect(box));
}

void EmfWriter::Bare(DWORD type)
{
    Append(RecordBytes(type));
}

void EmfWriter::PaintPath(DWORD type)
{
    // The writer does not track what a path covers, so it gives the whole picture's bounds.
    Append(RecordBytes(type).Rect(m_bounds));
}

void EmfWriter::Record(DWORD type, const std::vector<DWORD>& values)
{
    RecordBytes record(type);
    for (const DWORD value : values)
        record.Dword(value);
    Append(record);
}

// Leaves the writer unchanged, so it may be called again after more records. The header fields
// below must stay in this order and add up to kHeaderSize, as `total` and the stated header size
// rely on it.
std::vector<BYTE> EmfWriter::Finish() const
{
    constexpr DWORD kHeaderSize = sizeof(ENHMETAHEADER);
    const DWORD total = kHeaderSize + static_cast<DWORD>(m_records.size()) + sizeof(EMREOF);
    std::vector<BYTE> out;
    out.reserve(total);
    PutDword(out, EMR_HEADER);
    PutDword(out, kHeaderSize);
    PutRect(out, m_bounds);
    PutRect(out, m_frame);
    PutDword(out, ENHMETA_SIGNATURE);
    PutDword(out, ENHMETA_VERSION);
    PutDword(out, total);
    // The header and the end record count as records too, so a picture without any drawing has 2.
    PutDword(out, m_recordCount + 2);
    // One more than the highest slot, because slot 0 counts as a handle: no objects give 1, slots
    // up to 3 give 4. The mask keeps the reserved upper half 0.
    PutDword(out, (m_highestSlot + 1) & 0xFFFF); // nHandles, then sReserved as 0
    PutDword(out, 0);                            // no description
    PutDword(out, 0);
    PutDword(out, 0); // no palette
    PutDword(out, static_cast<DWORD>(kDevicePixels.cx));
    PutDword(out, static_cast<DWORD>(kDevicePixels.cy));
    PutDword(out, static_cast<DWORD>(kDeviceMillimetres.cx));
    PutDword(out, static_cast<DWORD>(kDeviceMillimetres.cy));
    PutDword(out, 0); // no pixel format
    PutDword(out, 0);
    PutDword(out, 0); // not OpenGL
    // The device size again, in micrometres: 254000 each way.
    PutDword(out, static_cast<DWORD>(kDeviceMillimetres.cx * 1000));
    PutDword(out, static_cast<DWORD>(kDeviceMillimetres.cy * 1000));
    out.insert(out.end(), m_records.begin(), m_records.end());
    PutDword(out, EMR_EOF);
    PutDword(out, sizeof(EMREOF));
    PutDword(out, 0);
    PutDword(out, 0);
    // The size is repeated as the very last field, so that a reader can find the start of this
    // record from the end of the file.
    PutDword(out, sizeof(EMREOF));
    return out;
}

}
