#pragma once
// The byte layout of an enhanced metafile: its header record and the records the layer reads
// and writes, with the platform's numbers. Every record starts with its type and its size in
// bytes (a multiple of 4, the record included); numbers are little-endian.
#include "platform/base/Types.h"

#include <cstddef>

// The records' 32-bit points are POINTs: the same two LONGs, and the rich-edit messages declare
// POINTL already.
using RECTL = RECT;
using SIZEL = SIZE;

// A point of the 16-bit records.
struct POINTS {
    SHORT x;
    SHORT y;
};
static_assert(sizeof(POINTS) == 4);

inline constexpr DWORD EMR_HEADER = 1;
inline constexpr DWORD EMR_POLYBEZIER = 2;
inline constexpr DWORD EMR_POLYGON = 3;
inline constexpr DWORD EMR_POLYLINE = 4;
inline constexpr DWORD EMR_SETWINDOWEXTEX = 9;
inline constexpr DWORD EMR_SETWINDOWORGEX = 10;
inline constexpr DWORD EMR_EOF = 14;
inline constexpr DWORD EMR_SETMAPMODE = 17;
inline constexpr DWORD EMR_SETBKMODE = 18;
inline constexpr DWORD EMR_SETPOLYFILLMODE = 19;
inline constexpr DWORD EMR_MOVETOEX = 27;
inline constexpr DWORD EMR_SAVEDC = 33;
inline constexpr DWORD EMR_RESTOREDC = 34;
inline constexpr DWORD EMR_SELECTOBJECT = 37;
inline constexpr DWORD EMR_CREATEPEN = 38;
inline constexpr DWORD EMR_CREATEBRUSHINDIRECT = 39;
inline constexpr DWORD EMR_DELETEOBJECT = 40;
inline constexpr DWORD EMR_ELLIPSE = 42;
inline constexpr DWORD EMR_RECTANGLE = 43;
inline constexpr DWORD EMR_LINETO = 54;
inline constexpr DWORD EMR_BEGINPATH = 59;
inline constexpr DWORD EMR_ENDPATH = 60;
inline constexpr DWORD EMR_CLOSEFIGURE = 61;
inline constexpr DWORD EMR_FILLPATH = 62;
inline constexpr DWORD EMR_STROKEANDFILLPATH = 63;
inline constexpr DWORD EMR_STROKEPATH = 64;
inline constexpr DWORD EMR_GDICOMMENT = 70;
inline constexpr DWORD EMR_POLYBEZIER16 = 85;
inline constexpr DWORD EMR_POLYGON16 = 86;
inline constexpr DWORD EMR_POLYLINE16 = 87;
inline constexpr DWORD EMR_POLYBEZIERTO16 = 88;
inline constexpr DWORD EMR_POLYLINETO16 = 89;
inline constexpr DWORD EMR_POLYPOLYGON16 = 91;

// " EMF" as the header's bytes spell it.
inline constexpr DWORD ENHMETA_SIGNATURE = 0x464D4520;
inline constexpr DWORD ENHMETA_VERSION = 0x00010000;
// An object index with this bit set names a stock object (WHITE_BRUSH, ..., NULL_PEN).
inline constexpr DWORD ENHMETA_STOCK_OBJECT = 0x80000000;

struct EMR {
    DWORD iType;
    DWORD nSize; // bytes, this record included
};

// The first record. Older writers stop after szlMillimeters (88 bytes); the fields after it are
// read only when the record's size holds them.
struct ENHMETAHEADER {
    DWORD iType;
    DWORD nSize;
    RECTL rclBounds; // device pixels, inclusive-inclusive
    RECTL rclFrame;  // hundredths of a millimetre, inclusive-inclusive
    DWORD dSignature;
    DWORD nVersion;
    DWORD nBytes;   // the whole metafile
    DWORD nRecords; // header and EMR_EOF included
    WORD nHandles;  // object slots, slot 0 (the metafile itself) included
    WORD sReserved;
    DWORD nDescription; // characters of the UTF-16 description; 0: none
    DWORD offDescription;
    DWORD nPalEntries;
    SIZEL szlDevice;      // the reference device in pixels
    SIZEL szlMillimeters; // and in millimetres
    DWORD cbPixelFormat;
    DWORD offPixelFormat;
    DWORD bOpenGL;
    SIZEL szlMicrometers;
};
static_assert(sizeof(ENHMETAHEADER) == 108);
inline constexpr std::size_t kEnhMetaHeaderMinimumSize = offsetof(ENHMETAHEADER, cbPixelFormat);
static_assert(kEnhMetaHeaderMinimumSize == 88);

struct EMREOF {
    EMR emr;
    DWORD nPalEntries;
    DWORD offPalEntries;
    DWORD nSizeLast; // the record's size again, as its last field
};
static_assert(sizeof(EMREOF) == 20);

struct EMRSETPOLYFILLMODE { // also EMR_SETBKMODE, EMR_SETMAPMODE
    EMR emr;
    DWORD iMode; // ALTERNATE or WINDING
};

struct EMRSAVEDC {
    EMR emr;
};

struct EMRRESTOREDC {
    EMR emr;
    LONG iRelative; // below 0: how many saved states back
};

// The brush description a metafile stores: 12 bytes, unlike LOGBRUSH in memory.
struct LOGBRUSH32 {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG lbHatch;
};
static_assert(sizeof(LOGBRUSH32) == 12);

struct EMRCREATEPEN {
    EMR emr;
    DWORD ihPen; // object slot
    UINT lopnStyle;
    POINT lopnWidth; // x: width in logical units, 0 for one device pixel
    COLORREF lopnColor;
};
static_assert(sizeof(EMRCREATEPEN) == 28);

struct EMRCREATEBRUSHINDIRECT {
    EMR emr;
    DWORD ihBrush;
    LOGBRUSH32 lb;
};
static_assert(sizeof(EMRCREATEBRUSHINDIRECT) == 24);

struct EMRSELECTOBJECT { // also EMR_DELETEOBJECT
    EMR emr;
    DWORD ihObject;
};

struct EMRMOVETOEX { // also EMR_LINETO
    EMR emr;
    POINT ptl;
};

// EMR_POLYLINE16, EMR_POLYGON16, EMR_POLYBEZIER16, EMR_POLYBEZIERTO16, EMR_POLYLINETO16: the
// points follow the fixed part.
struct EMRPOLYLINE16 {
    EMR emr;
    RECTL rclBounds;
    DWORD cpts;
    POINTS apts[1];
};
inline constexpr std::size_t kPoly16FixedSize = offsetof(EMRPOLYLINE16, apts);
static_assert(kPoly16FixedSize == 28);

// EMR_POLYPOLYGON16: the polygons' point counts, then all their points.
struct EMRPOLYPOLYGON16 {
    EMR emr;
    RECTL rclBounds;
    DWORD nPolys;
    DWORD cpts;
    DWORD aPolyCounts[1];
};
inline constexpr std::size_t kPolyPoly16FixedSize = offsetof(EMRPOLYPOLYGON16, aPolyCounts);
static_assert(kPolyPoly16FixedSize == 32);

struct EMRRECTANGLE { // also EMR_ELLIPSE
    EMR emr;
    RECTL rclBox; // inclusive-exclusive
};

struct EMRBEGINPATH { // also EMR_ENDPATH, EMR_CLOSEFIGURE
    EMR emr;
};

struct EMRFILLPATH { // also EMR_STROKEPATH, EMR_STROKEANDFILLPATH
    EMR emr;
    RECTL rclBounds;
};
