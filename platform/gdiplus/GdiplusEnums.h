/*
 * Supplies the numeric vocabulary that the flat functions and the thin classes share. The
 * enumerations are unscoped, so their names land directly in the namespace and convert to integers
 * by themselves, while the aliases at the end give the flat functions global names for the same
 * types. Values are written out because callers may pass them as plain numbers.
 */
#pragma once
// The status codes and enumerations of the anti-aliased drawing layer, with the platform's
// names and numbers.
#include "platform/base/Types.h"

#include <cstdint>

namespace Gdiplus {

using REAL = float;
using ARGB = std::uint32_t;

enum Status {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
    FontFamilyNotFound = 14,
    FontStyleNotFound = 15,
    NotTrueTypeFont = 16,
    UnsupportedGdiplusVersion = 17,
    GdiplusNotInitialized = 18,
    PropertyNotFound = 19,
    PropertyNotSupported = 20,
};

enum SmoothingMode {
    SmoothingModeInvalid = -1,
    SmoothingModeDefault = 0,
    SmoothingModeHighSpeed = 1,
    SmoothingModeHighQuality = 2,
    SmoothingModeNone = 3,
    SmoothingModeAntiAlias = 4,
};

enum InterpolationMode {
    InterpolationModeInvalid = -1,
    InterpolationModeDefault = 0,
    InterpolationModeLowQuality = 1,
    InterpolationModeHighQuality = 2,
    InterpolationModeBilinear = 3,
    InterpolationModeBicubic = 4,
    InterpolationModeNearestNeighbor = 5,
    InterpolationModeHighQualityBilinear = 6,
    InterpolationModeHighQualityBicubic = 7,
};

enum Unit {
    UnitWorld = 0,
    UnitDisplay = 1,
    UnitPixel = 2,
    UnitPoint = 3,
    UnitInch = 4,
    UnitDocument = 5,
    UnitMillimeter = 6,
};

enum DashStyle {
    DashStyleSolid = 0,
    DashStyleDash = 1,
    DashStyleDot = 2,
    DashStyleDashDot = 3,
    DashStyleDashDotDot = 4,
    DashStyleCustom = 5,
};

// Numbered to agree with LineCap for round and triangle; 1, the square cap there, has no
// counterpart here.
enum DashCap {
    DashCapFlat = 0,
    DashCapRound = 2,
    DashCapTriangle = 3,
};

enum LineCap {
    LineCapFlat = 0,
    LineCapSquare = 1,
    LineCapRound = 2,
    LineCapTriangle = 3,
};

enum LineJoin {
    LineJoinMiter = 0,
    LineJoinBevel = 1,
    LineJoinRound = 2,
};

// For two nested squares wound the same way, a point in the inner one is enclosed twice: alternate
// leaves it unfilled (even count), winding fills it (nonzero).
enum FillMode {
    FillModeAlternate = 0,
    FillModeWinding = 1,
};

// Exclude keeps the existing area outside the new one; complement keeps the new area outside the
// existing one, so operand order matters for these two.
enum CombineMode {
    CombineModeReplace = 0,
    CombineModeIntersect = 1,
    CombineModeUnion = 2,
    CombineModeXor = 3,
    CombineModeExclude = 4,
    CombineModeComplement = 5,
};

// Bits to be combined: bold italic is 1 | 2 = 3, and bold underlined is 1 | 4 = 5, which has no
// name of its own. Test single bits rather than comparing whole values.
enum FontStyle {
    FontStyleRegular = 0,
    FontStyleBold = 1,
    FontStyleItalic = 2,
    FontStyleBoldItalic = 3,
    FontStyleUnderline = 4,
    FontStyleStrikeout = 8,
};

enum StringAlignment {
    StringAlignmentNear = 0,
    StringAlignmentCenter = 1,
    StringAlignmentFar = 2,
};

// The flips combine as bits: 1 | 2 = 3 flips both ways. Clamp, 4, stands apart from them.
enum WrapMode {
    WrapModeTile = 0,
    WrapModeTileFlipX = 1,
    WrapModeTileFlipY = 2,
    WrapModeTileFlipXY = 3,
    WrapModeClamp = 4,
};

// The last value also widens the enumeration's range to 0 to 63, so a cast from an unnamed number
// such as 20 is well defined.
enum HatchStyle {
    HatchStyleHorizontal = 0,
    HatchStyleVertical = 1,
    HatchStyleForwardDiagonal = 2,
    HatchStyleBackwardDiagonal = 3,
    HatchStyleCross = 4,
    HatchStyleDiagonalCross = 5,
    // The platform numbers its styles up to this one; only the diagonal cross is drawn here.
    HatchStyleSolidDiamond = 52,
};

// Prepend applies the new transform to points before the existing one, append after it; with a
// rotation present, a translation gives different results.
enum MatrixOrder {
    MatrixOrderPrepend = 0,
    MatrixOrderAppend = 1,
};

enum CoordinateSpace {
    CoordinateSpaceWorld = 0,
    CoordinateSpacePage = 1,
    CoordinateSpaceDevice = 2,
};

}

using GpStatus = Gdiplus::Status;
using GpUnit = Gdiplus::Unit;
using GpDashStyle = Gdiplus::DashStyle;
using GpDashCap = Gdiplus::DashCap;
using GpLineCap = Gdiplus::LineCap;
using GpLineJoin = Gdiplus::LineJoin;
using GpFillMode = Gdiplus::FillMode;
using GpCombineMode = Gdiplus::CombineMode;
using GpStringAlignment = Gdiplus::StringAlignment;
using GpWrapMode = Gdiplus::WrapMode;
using GpHatchStyle = Gdiplus::HatchStyle;
using GpMatrixOrder = Gdiplus::MatrixOrder;
using GpCoordinateSpace = Gdiplus::CoordinateSpace;
