#pragma once
// The flat interface of the anti-aliased drawing layer: start-up, and opaque graphics, pen and
// brush objects worked on by functions that answer with a status. Nothing works before
// GdiplusStartup or after the last GdiplusShutdown (GdiplusNotInitialized). An object is used
// by one thread at a time; a call on an object another thread is inside answers ObjectBusy.
// World units are pixels; integer coordinates are pixel centres.
#include "platform/base/Types.h"
#include "platform/gdiplus/GdiplusEnums.h"
#include "platform/gdiplus/GdiplusImaging.h"
#include "platform/gdiplus/GdiplusTypes.h"

namespace Gdiplus {

enum DebugEventLevel { DebugEventLevelFatal, DebugEventLevelWarning };
using DebugEventProc = void (*)(DebugEventLevel level, char* message);
using NotificationHookProc = Status (*)(ULONG_PTR* token);
using NotificationUnhookProc = void (*)(ULONG_PTR token);

struct GdiplusStartupInput {
    GdiplusStartupInput(DebugEventProc debugEventCallback = nullptr, BOOL suppressBackgroundThread = FALSE,
                        BOOL suppressExternalCodecs = FALSE)
        : DebugEventCallback(debugEventCallback), SuppressBackgroundThread(suppressBackgroundThread),
          SuppressExternalCodecs(suppressExternalCodecs)
    {
    }
    UINT GdiplusVersion = 1;
    DebugEventProc DebugEventCallback;
    BOOL SuppressBackgroundThread;
    BOOL SuppressExternalCodecs;
};

// Filled in when the background thread is suppressed: the layer has no thread of its own, so
// the hooks do nothing but answer Ok.
struct GdiplusStartupOutput {
    NotificationHookProc NotificationHook = nullptr;
    NotificationUnhookProc NotificationUnhook = nullptr;
};

// Counts the start-ups of the process; version 1 only (else UnsupportedGdiplusVersion).
[[nodiscard]] Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
// Undoes one start-up.
void GdiplusShutdown(ULONG_PTR token);

}

using Gdiplus::GdiplusShutdown;
using Gdiplus::GdiplusStartup;
using Gdiplus::GdiplusStartupInput;
using Gdiplus::GdiplusStartupOutput;

class GpGraphics;
class GpPen;
class GpPath;
class GpRegion;
class GpFontFamily;
class GpFont;
class GpStringFormat;
class GpFontCollection;
// No transform object is made here: the functions that take one accept only null.
class GpMatrix;

using LANGID = WORD;
using UINT16 = std::uint16_t;
struct LOGFONTW;
struct BITMAPINFO;
// Every kind of brush is a brush, as the functions that take any brush expect; the layer alone
// makes and frees them.
class GpBrush {
protected:
    GpBrush() = default;
    ~GpBrush() = default;
};
class GpSolidFill : public GpBrush {};
class GpHatch : public GpBrush {};
class GpLineGradient : public GpBrush {};
class GpTexture : public GpBrush {};

// Every kind of image is an image, for the functions that take any image.
class GpImage {
protected:
    GpImage() = default;
    ~GpImage() = default;
};
class GpBitmap : public GpImage {};
class GpMetafile : public GpImage {};
class GpImageAttributes;

// A graphics object drawing through the DC, with the DC's origins and clip as they are now;
// later changes to them are not seen. A DC deleted first leaves the graphics answering
// Win32Error.
[[nodiscard]] GpStatus GdipCreateFromHDC(HDC dc, GpGraphics** graphics);
GpStatus GdipDeleteGraphics(GpGraphics* graphics);
[[nodiscard]] GpStatus GdipSetSmoothingMode(GpGraphics* graphics, Gdiplus::SmoothingMode mode);
[[nodiscard]] GpStatus GdipSetInterpolationMode(GpGraphics* graphics, Gdiplus::InterpolationMode mode);
[[nodiscard]] GpStatus GdipTranslateWorldTransform(GpGraphics* graphics, Gdiplus::REAL dx, Gdiplus::REAL dy,
                                                   GpMatrixOrder order);
// Degrees; a positive angle turns +x towards +y.
[[nodiscard]] GpStatus GdipRotateWorldTransform(GpGraphics* graphics, Gdiplus::REAL angle, GpMatrixOrder order);
[[nodiscard]] GpStatus GdipResetWorldTransform(GpGraphics* graphics);
[[nodiscard]] GpStatus GdipTransformPoints(GpGraphics* graphics, GpCoordinateSpace destination,
                                           GpCoordinateSpace source, GpPointF* points, INT count);
[[nodiscard]] GpStatus GdipTransformPointsI(GpGraphics* graphics, GpCoordinateSpace destination,
                                            GpCoordinateSpace source, GpPoint* points, INT count);

// Pens: a width in world units (scaled by the world transform) or pixels.
[[nodiscard]] GpStatus GdipCreatePen1(Gdiplus::ARGB color, Gdiplus::REAL width, GpUnit unit, GpPen** pen);
[[nodiscard]] GpStatus GdipCreatePen2(GpBrush* brush, Gdiplus::REAL width, GpUnit unit, GpPen** pen);
GpStatus GdipDeletePen(GpPen* pen);
[[nodiscard]] GpStatus GdipSetPenDashStyle(GpPen* pen, GpDashStyle style);
// Lengths in pen widths, alternately drawn and skipped; each above 0.
[[nodiscard]] GpStatus GdipSetPenDashArray(GpPen* pen, const Gdiplus::REAL* dashes, INT count);
[[nodiscard]] GpStatus GdipSetPenDashCap197819(GpPen* pen, GpDashCap cap);
[[nodiscard]] GpStatus GdipSetPenStartCap(GpPen* pen, GpLineCap cap);
[[nodiscard]] GpStatus GdipSetPenEndCap(GpPen* pen, GpLineCap cap);
[[nodiscard]] GpStatus GdipSetPenLineJoin(GpPen* pen, GpLineJoin join);

// Brushes.
[[nodiscard]] GpStatus GdipCreateSolidFill(Gdiplus::ARGB color, GpSolidFill** brush);
// Only HatchStyleDiagonalCross is drawn (NotImplemented for the others): an 8 x 8 pattern
// anchored at the device origin.
[[nodiscard]] GpStatus GdipCreateHatchBrush(GpHatchStyle style, Gdiplus::ARGB foreground, Gdiplus::ARGB background,
                                            GpHatch** brush);
[[nodiscard]] GpStatus GdipCreateLineBrush(const GpPointF* from, const GpPointF* to, Gdiplus::ARGB fromColor,
                                           Gdiplus::ARGB toColor, GpWrapMode wrap, GpLineGradient** brush);
// WrapModeClamp is refused.
[[nodiscard]] GpStatus GdipSetLineWrapMode(GpLineGradient* brush, GpWrapMode wrap);
GpStatus GdipDeleteBrush(GpBrush* brush);

// Primitives; compositing is source-over.
[[nodiscard]] GpStatus GdipDrawLine(GpGraphics* graphics, GpPen* pen, Gdiplus::REAL x1, Gdiplus::REAL y1,
                                    Gdiplus::REAL x2, Gdiplus::REAL y2);
[[nodiscard]] GpStatus GdipDrawLineI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2, INT y2);
// At least 2 points.
[[nodiscard]] GpStatus GdipDrawLines(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count);
[[nodiscard]] GpStatus GdipDrawLinesI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count);
[[nodiscard]] GpStatus GdipDrawRectangle(GpGraphics* graphics, GpPen* pen, Gdiplus::REAL x, Gdiplus::REAL y,
                                         Gdiplus::REAL width, Gdiplus::REAL height);
[[nodiscard]] GpStatus GdipDrawRectangleI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height);
[[nodiscard]] GpStatus GdipFillRectangle(GpGraphics* graphics, GpBrush* brush, Gdiplus::REAL x, Gdiplus::REAL y,
                                         Gdiplus::REAL width, Gdiplus::REAL height);
[[nodiscard]] GpStatus GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height);
[[nodiscard]] GpStatus GdipDrawEllipse(GpGraphics* graphics, GpPen* pen, Gdiplus::REAL x, Gdiplus::REAL y,
                                       Gdiplus::REAL width, Gdiplus::REAL height);
[[nodiscard]] GpStatus GdipDrawEllipseI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height);
[[nodiscard]] GpStatus GdipFillEllipse(GpGraphics* graphics, GpBrush* brush, Gdiplus::REAL x, Gdiplus::REAL y,
                                       Gdiplus::REAL width, Gdiplus::REAL height);
[[nodiscard]] GpStatus GdipFillEllipseI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height);
[[nodiscard]] GpStatus GdipDrawPolygon(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count);
[[nodiscard]] GpStatus GdipDrawPolygonI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count);
[[nodiscard]] GpStatus GdipFillPolygon(GpGraphics* graphics, GpBrush* brush, const GpPointF* points, INT count,
                                       GpFillMode mode);
[[nodiscard]] GpStatus GdipFillPolygonI(GpGraphics* graphics, GpBrush* brush, const GpPoint* points, INT count,
                                        GpFillMode mode);
// Cardinal splines through every point; the default tension is 0.5, tension 0 draws the polygon.
[[nodiscard]] GpStatus GdipDrawCurve(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count);
[[nodiscard]] GpStatus GdipDrawCurveI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count);
[[nodiscard]] GpStatus GdipDrawCurve2(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count,
                                      Gdiplus::REAL tension);
[[nodiscard]] GpStatus GdipDrawCurve2I(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count,
                                       Gdiplus::REAL tension);
[[nodiscard]] GpStatus GdipDrawClosedCurve(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count);
[[nodiscard]] GpStatus GdipDrawClosedCurveI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count);
[[nodiscard]] GpStatus GdipDrawClosedCurve2(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count,
                                            Gdiplus::REAL tension);
[[nodiscard]] GpStatus GdipDrawClosedCurve2I(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count,
                                             Gdiplus::REAL tension);

// Paths: figures of lines and Béziers in world coordinates, each open or closed. A figure
// added with lines, Béziers or an open curve continues the open figure, joined to its last
// point, until a figure is started or closed; polygons, rectangles, ellipses, pies and closed
// curves are figures of their own. Filling closes open figures for the fill only.
[[nodiscard]] GpStatus GdipCreatePath(GpFillMode mode, GpPath** path);
GpStatus GdipDeletePath(GpPath* path);
// Empties the path, undoes a widening and sets the fill mode back to alternate.
[[nodiscard]] GpStatus GdipResetPath(GpPath* path);
[[nodiscard]] GpStatus GdipGetPointCount(GpPath* path, INT* count);
[[nodiscard]] GpStatus GdipStartPathFigure(GpPath* path);
[[nodiscard]] GpStatus GdipClosePathFigure(GpPath* path);
[[nodiscard]] GpStatus GdipAddPathLine(GpPath* path, Gdiplus::REAL x1, Gdiplus::REAL y1, Gdiplus::REAL x2,
                                       Gdiplus::REAL y2);
// A polyline of at least 2 points.
[[nodiscard]] GpStatus GdipAddPathLine2(GpPath* path, const GpPointF* points, INT count);
// At least 3 points.
[[nodiscard]] GpStatus GdipAddPathPolygon(GpPath* path, const GpPointF* points, INT count);
// A box without area adds nothing.
[[nodiscard]] GpStatus GdipAddPathRectangle(GpPath* path, Gdiplus::REAL x, Gdiplus::REAL y, Gdiplus::REAL width,
                                            Gdiplus::REAL height);
[[nodiscard]] GpStatus GdipAddPathEllipse(GpPath* path, Gdiplus::REAL x, Gdiplus::REAL y, Gdiplus::REAL width,
                                          Gdiplus::REAL height);
// The pie of the ellipse in the box: degrees from +x, the sweep turning towards +y.
[[nodiscard]] GpStatus GdipAddPathPie(GpPath* path, Gdiplus::REAL x, Gdiplus::REAL y, Gdiplus::REAL width,
                                      Gdiplus::REAL height, Gdiplus::REAL startAngle, Gdiplus::REAL sweepAngle);
// Cardinal splines as the curve drawing makes them, kept as Béziers.
[[nodiscard]] GpStatus GdipAddPathCurve2(GpPath* path, const GpPointF* points, INT count, Gdiplus::REAL tension);
[[nodiscard]] GpStatus GdipAddPathClosedCurve2(GpPath* path, const GpPointF* points, INT count,
                                               Gdiplus::REAL tension);
// The glyph outlines of the text laid out as GdipDrawString lays it out, as closed figures;
// the em size is in world units. The family must be one of ours; fonts come from the style.
[[nodiscard]] GpStatus GdipAddPathString(GpPath* path, const WCHAR* text, INT length, const GpFontFamily* family,
                                         INT style, Gdiplus::REAL emSize, const GpRectF* layout,
                                         const GpStringFormat* format);
// The path becomes the area the pen's stroke of it covers (the flatness is not used: curves
// are stroked as curves). Only a null matrix is taken (else NotImplemented); figures added to a
// widened path, and drawing its outline, answer NotImplemented.
[[nodiscard]] GpStatus GdipWidenPath(GpPath* path, GpPen* pen, GpMatrix* matrix, Gdiplus::REAL flatness);
// Without a pen: the bounds of the outline with its curves flattened (of a widened path, of
// the stroke); empty for no points. A matrix or a pen answers NotImplemented.
[[nodiscard]] GpStatus GdipGetPathWorldBounds(GpPath* path, GpRectF* bounds, const GpMatrix* matrix,
                                              const GpPen* pen);
// Whether the point (world coordinates) lies in the path by its fill mode (a widened path: in
// its stroke, dashes aside); with a graphics, point and path both go through its world
// transform first.
[[nodiscard]] GpStatus GdipIsVisiblePathPoint(GpPath* path, Gdiplus::REAL x, Gdiplus::REAL y, GpGraphics* graphics,
                                              BOOL* result);
[[nodiscard]] GpStatus GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path);
[[nodiscard]] GpStatus GdipFillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path);

// Regions: an infinite or empty start and the paths combined into it, evaluated only when
// filled. Complement answers NotImplemented.
[[nodiscard]] GpStatus GdipCreateRegion(GpRegion** region);
[[nodiscard]] GpStatus GdipCreateRegionPath(GpPath* path, GpRegion** region);
[[nodiscard]] GpStatus GdipCombineRegionPath(GpRegion* region, GpPath* path, GpCombineMode mode);
[[nodiscard]] GpStatus GdipFillRegion(GpGraphics* graphics, GpBrush* brush, GpRegion* region);
GpStatus GdipDeleteRegion(GpRegion* region);

// Font families: an installed family by its name (compared without regard to case), or one of
// the core names "Arial", "Times New Roman", "Courier New" and "Microsoft Sans Serif", which
// draw with the installed families the drawing module draws those faces with. Any other name
// answers FontFamilyNotFound, never a substitute. Only the installed collection (null) is
// taken.
[[nodiscard]] GpStatus GdipCreateFontFamilyFromName(const WCHAR* name, GpFontCollection* collection,
                                                    GpFontFamily** family);
// The "Microsoft Sans Serif" family.
[[nodiscard]] GpStatus GdipGetGenericFontFamilySansSerif(GpFontFamily** family);
GpStatus GdipDeleteFontFamily(GpFontFamily* family);
// Design units of the face for the style's bold and italic bits: units per em, the Windows
// ascent and descent, and their sum plus the line gap.
[[nodiscard]] GpStatus GdipGetEmHeight(const GpFontFamily* family, INT style, UINT16* emHeight);
[[nodiscard]] GpStatus GdipGetCellAscent(const GpFontFamily* family, INT style, UINT16* cellAscent);
[[nodiscard]] GpStatus GdipGetCellDescent(const GpFontFamily* family, INT style, UINT16* cellDescent);
[[nodiscard]] GpStatus GdipGetLineSpacing(const GpFontFamily* family, INT style, UINT16* lineSpacing);

// Fonts: an em size above 0 in world units, pixels or points (turned into pixels through the
// graphics' resolution when drawn); style bits FontStyle. A face without bold or italic is
// emboldened or slanted.
[[nodiscard]] GpStatus GdipCreateFont(const GpFontFamily* family, Gdiplus::REAL emSize, INT style, GpUnit unit,
                                      GpFont** font);
// The face name through the family rules, else the generic sans-serif family; the height in
// the DC's logical units (negative: the em height; positive: the cell height); weight 700 and
// above is bold. The font's unit is the world.
[[nodiscard]] GpStatus GdipCreateFontFromLogfontW(HDC dc, const LOGFONTW* logFont, GpFont** font);
// In the font's own unit.
[[nodiscard]] GpStatus GdipGetFontSize(GpFont* font, Gdiplus::REAL* size);
GpStatus GdipDeleteFont(GpFont* font);

// String formats: the flags are kept and change nothing.
[[nodiscard]] GpStatus GdipCreateStringFormat(INT flags, LANGID language, GpStringFormat** format);
[[nodiscard]] GpStatus GdipSetStringFormatAlign(GpStringFormat* format, GpStringAlignment align);
[[nodiscard]] GpStatus GdipSetStringFormatLineAlign(GpStringFormat* format, GpStringAlignment align);
GpStatus GdipDeleteStringFormat(GpStringFormat* format);

// Strings: a length of -1 runs to the terminating zero. The text breaks at line breaks and
// wraps at word boundaries within the layout rectangle's width; a width or height of 0 sets no
// limit there. Lines are aligned across the rectangle by the format's alignment, the block of
// lines along it by its line alignment (a null format: both Near), one family line spacing
// apart. Drawing is anti-aliased and clipped to the rectangle; measuring answers the box the
// same layout takes, with no padding around the text, and the characters and lines within the
// rectangle's height (each may be null).
[[nodiscard]] GpStatus GdipDrawString(GpGraphics* graphics, const WCHAR* text, INT length, const GpFont* font,
                                      const GpRectF* layout, const GpStringFormat* format, const GpBrush* brush);
[[nodiscard]] GpStatus GdipMeasureString(GpGraphics* graphics, const WCHAR* text, INT length, const GpFont* font,
                                         const GpRectF* layout, const GpStringFormat* format, GpRectF* bounds,
                                         INT* charactersFitted, INT* linesFilled);

// Bitmaps: 32-bit straight-alpha pixels, the only format made (InvalidParameter for another).
// The stride is the bytes from one row to the next, a multiple of 4 and at least a row's
// worth; without `scan0` the bitmap starts transparent black. The caller's pixels are copied
// when the bitmap is made. Sides beyond 32,767 or more than 2^31 bytes: OutOfMemory.
[[nodiscard]] GpStatus GdipCreateBitmapFromScan0(INT width, INT height, INT stride, Gdiplus::PixelFormat format,
                                                 BYTE* scan0, GpBitmap** bitmap);
// A copy of an uncompressed 24-bit DIB, bottom-up or top-down, as an opaque bitmap.
[[nodiscard]] GpStatus GdipCreateBitmapFromGdiDib(const BITMAPINFO* info, void* bits, GpBitmap** bitmap);
// A graphics drawing into the bitmap (a metafile answers NotImplemented). Once the image is
// disposed of, the graphics answers Win32Error.
[[nodiscard]] GpStatus GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics);
// A 32-bit top-down DIB section of the bitmap composited over `background`; over a transparent
// background the pixels are premultiplied, as AlphaBlend with AC_SRC_ALPHA takes them.
[[nodiscard]] GpStatus GdipCreateHBITMAPFromBitmap(GpBitmap* bitmap, HBITMAP* result, Gdiplus::ARGB background);
// Frees a bitmap or a metafile.
GpStatus GdipDisposeImage(GpImage* image);

// Drawing an image: only metafiles are played (a bitmap answers NotImplemented); the source
// rectangle is in the image's own units, pixel units only; no abort callback is called.
[[nodiscard]] GpStatus GdipDrawImageRectRect(GpGraphics* graphics, GpImage* image, Gdiplus::REAL dstX,
                                             Gdiplus::REAL dstY, Gdiplus::REAL dstWidth, Gdiplus::REAL dstHeight,
                                             Gdiplus::REAL srcX, Gdiplus::REAL srcY, Gdiplus::REAL srcWidth,
                                             Gdiplus::REAL srcHeight, GpUnit srcUnit,
                                             const GpImageAttributes* attributes, Gdiplus::DrawImageAbort callback,
                                             void* callbackData);

// Image attributes: a remap table of exact colours, for every kind of drawing alike.
[[nodiscard]] GpStatus GdipCreateImageAttributes(GpImageAttributes** attributes);
[[nodiscard]] GpStatus GdipSetImageAttributesRemapTable(GpImageAttributes* attributes, Gdiplus::ColorAdjustType type,
                                                        BOOL enable, UINT mapSize, const Gdiplus::ColorMap* map);
GpStatus GdipDisposeImageAttributes(GpImageAttributes* attributes);

// Metafiles: a picture of an enhanced metafile handle, deleting the handle with it when asked.
[[nodiscard]] GpStatus GdipCreateMetafileFromEmf(HENHMETAFILE emf, BOOL deleteEmf, GpMetafile** metafile);
[[nodiscard]] GpStatus GdipGetMetafileHeaderFromMetafile(GpMetafile* metafile, Gdiplus::MetafileHeader* header);

// Texture brushes: the image repeated from the device origin, moved by the brush's transform.
// Only WrapModeTile is drawn (NotImplemented for the others); the image's pixels are copied.
[[nodiscard]] GpStatus GdipCreateTexture(GpImage* image, GpWrapMode wrap, GpTexture** texture);
[[nodiscard]] GpStatus GdipTranslateTextureTransform(GpTexture* texture, Gdiplus::REAL dx, Gdiplus::REAL dy,
                                                     GpMatrixOrder order);
[[nodiscard]] GpStatus GdipResetTextureTransform(GpTexture* texture);

// Image encoders: one, for PNG. The size query counts the array and the strings stored after
// it; the list is copied into a buffer of exactly that size and count.
[[nodiscard]] GpStatus GdipGetImageEncodersSize(UINT* count, UINT* size);
[[nodiscard]] GpStatus GdipGetImageEncoders(UINT count, UINT size, Gdiplus::ImageCodecInfo* encoders);
// Writes a bitmap made from a 24-bit DIB with the encoder named by its class id, without
// parameters; a 32-bit ARGB bitmap answers NotImplemented. A file that cannot be
// written answers Win32Error and is not left behind.
[[nodiscard]] GpStatus GdipSaveImageToFile(GpImage* image, const WCHAR* file, const CLSID* encoder,
                                           const Gdiplus::EncoderParameters* parameters);
