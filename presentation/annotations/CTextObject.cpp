/*
 * Draws a text annotation with GDI+, either fitted into its bounding box or, when the box cannot
 * be used, beside its anchor point. Draw prepares the brush and font family once and hands them to
 * one of the two layouts, which turn stored points into client coordinates, choose a font, measure
 * the text and draw it. Both can add a leader line with an arrowhead at the anchor. The box layout
 * draws under a temporary world transform, so positions it uses after that have to be in the
 * transformed space, and the transform is reset at the end.
 */
#include "presentation/annotations/CTextObject.h"

#include "measurements/objects/LabelViewQueries.h"
#include "presentation/annotations/AnnotationGdiplus.h"
#include "presentation/annotations/AnnotationGraphics.h"
#include "presentation/annotations/GraphicLineStyle.h"
#include "views/base/CBaseView.h"
#include "views/base/CViewTransformation.h"
#include "views/drawers/DrawerMetrics.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace presentation {

namespace {

using FamilyOwner = GdiplusOwner<GpFontFamily, GdipDeleteFontFamily>;
using FontOwner = GdiplusOwner<GpFont, GdipDeleteFont>;
using FormatOwner = GdiplusOwner<GpStringFormat, GdipDeleteStringFormat>;
using PathOwner = GdiplusOwner<GpPath, GdipDeletePath>;
using PenOwner = GdiplusOwner<GpPen, GdipDeletePen>;

// Caps the font of boxed text at this share of the longer side of the displayed area: a side of
// 1000 pixels allows 30.
constexpr double kLargestFontShare = 0.03;
constexpr double kLineHeightAllowance = 1.2;
// The margins are shares of one line's height in the box: the tight one applies when the cap
// limits the font, the wide one when the box does.
constexpr double kTightMargin = 0.01;
constexpr double kWideMargin = 0.1;
constexpr double kAnchorGapShare = 0.05;
constexpr double kArrowShare = 0.01;
// Cosine and sine of 30 degrees, the angle between the leader and each arm of its arrowhead.
constexpr double kCos30 = 0.866025403784439;
constexpr double kSin30 = 0.5;
constexpr LANGID kNeutralLanguage = 0;

// Points from outside files may be infinite or not numbers, or lie beyond what GDI+ coordinates
// hold; such a point places nothing.
bool IsDrawable(const zolib::Point2& point)
{
    // A comparison with NaN is false, so this one test rejects NaN, infinity and values too large
    // for a float.
    return std::fabs(point.x) <= FLT_MAX && std::fabs(point.y) <= FLT_MAX;
}

GdiplusBrush MakeBrush(AnnotationGraphics& graphics, Gdiplus::ARGB colour)
{
    GpSolidFill* brush = nullptr;
    graphics.Check(GdipCreateSolidFill(colour, &brush));
    return GdiplusBrush(brush);
}

// The size is in pixels. The result is null when GDI+ cannot make the font, for instance for a
// size of 0, so callers test it before they measure or draw.
FontOwner MakeFont(AnnotationGraphics& graphics, const GpFontFamily* family, double size, INT style)
{
    GpFont* font = nullptr;
    graphics.Check(GdipCreateFont(family, static_cast<Gdiplus::REAL>(size), style, Gdiplus::UnitPixel, &font));
    return FontOwner(font);
}

// The style's family, else that of its generic CSS name, else the interface's sans-serif face. A
// fallback is made only when the face before it could not be: a family nobody draws with would
// only leave its failure in the graphics' status.
FamilyOwner MakeFamily(AnnotationGraphics& graphics, const GraphicTextStyle& style)
{
    const std::wstring names[] = {style.fontName, MapGenericFontFamily(style.cssFontName), L"Microsoft Sans Serif"};
    for (const std::wstring& name : names) {
        GpFontFamily* family = nullptr;
        graphics.Check(GdipCreateFontFamilyFromName(name.c_str(), nullptr, &family));
        if (family != nullptr)
            return FamilyOwner(family);
    }
    // Null when none of the three faces exists; both layouts then draw nothing.
    return nullptr;
}

FormatOwner MakeFormat(AnnotationGraphics& graphics, int alignment, int angle, int orientation)
{
    GpStringFormat* format = nullptr;
    graphics.Check(GdipCreateStringFormat(0, kNeutralLanguage, &format));
    // The alignment depends on the text's angle and the view's orientation as well as on the
    // style. When no value comes back, the format keeps GDI+'s default alignment.
    const std::optional<GpStringAlignment> align = CTextObject::GetFormatAlignment(alignment, angle, orientation);
    if (format != nullptr && align)
        graphics.Check(GdipSetStringFormatAlign(format, *align));
    return FormatOwner(format);
}

// Where the view shows a point of its unturned client space once it turns and flips the image.
zolib::Point2 ToOrientedPoint(CBaseView& view, const zolib::Point2& client)
{
    // A view that does not turn or flip its image shows the point where it already is.
    auto* transformation = dynamic_cast<CViewTransformation*>(&view);
    if (transformation == nullptr)
        return client;
    return transformation->NormalizedToView(transformation->UnturnedViewToNormalized(client), 0);
}

// Converts DISPLAY coordinates, where (0,0) and (1,1) are opposite corners of the displayed area.
// DrawInBox passes 1 for the layout that it turns itself later; positions used as they are shown,
// such as the anchor's, pass 0.
zolib::Point2 DisplayToClient(CBaseView& view, double x, double y, int flag)
{
    return CGraphicAnnotationObject::ToClientPoint(view, zolib::Point2{x, y}, kUnitsDisplay, flag);
}

}

// What both layouts share during one call of Draw. The style is held by reference and belongs to
// the text object, so this must not outlive the call. The family may be null.
struct CTextObject::Resources {
    const GraphicTextStyle& style;
    INT fontStyle;
    Gdiplus::ARGB colour;
    GdiplusBrush brush;
    FamilyOwner family;
};

void CTextObject::Draw(AnnotationGraphics& graphics, CBaseView& view, bool)
{
    if (text.empty() || textStyle == nullptr)
        return;
    const GraphicTextStyle& style = *textStyle;
    const Gdiplus::ARGB colour = ToOpaqueArgb(style.textColour);
    Resources resources{style, GetFontStyle(style), colour, MakeBrush(graphics, colour), MakeFamily(graphics, style)};
    // The box wins when both of its corners exist; the anchor then serves only for the leader. The
    // index checks here are what allow the layouts to index points directly.
    if (boundingBoxUnits != kUnitsOther && HasPoint(boundingBoxTopLeftIndex) && HasPoint(boundingBoxBottomRightIndex))
        DrawInBox(graphics, view, resources);
    else if (anchorUnits != kUnitsOther && HasPoint(anchorIndex))
        DrawAtAnchor(graphics, view, resources);
}

bool CTextObject::HasPoint(std::int32_t index) const noexcept
{
    // An index of -1 stands for a point that was not given. With three points, 0 to 2 pass.
    return index >= 0 && static_cast<std::size_t>(index) < points.size();
}

// Lays the text out upright in unturned client space, then works out where the view's orientation
// puts that rectangle and draws there under a world transform. Every early return comes before the
// transform is changed, so none of them leaves the target turned.
void CTextObject::DrawInBox(AnnotationGraphics& graphics, CBaseView& view, Resources& resources)
{
    GpGraphics* target = graphics.Get();
    const GraphicTextStyle& style = resources.style;
    const zolib::Point2 first = DisplayToClient(view, 0, 0, 1);
    const zolib::Point2 second = DisplayToClient(view, 1, 1, 1);
    const double largest = kLargestFontShare * std::max(std::fabs(second.x - first.x), std::fabs(second.y - first.y));

    const zolib::Point2 topLeft = ToClientPoint(view, points[boundingBoxTopLeftIndex], boundingBoxUnits, 1);
    const zolib::Point2 bottomRight = ToClientPoint(view, points[boundingBoxBottomRightIndex], boundingBoxUnits, 1);
    if (!IsDrawable(topLeft) || !IsDrawable(bottomRight) || resources.family == nullptr)
        return;
    int angle = GetBoxAngle(topLeft, bottomRight);
    const Box box = FitBox(GetAlignment(), angle, Box{topLeft, bottomRight}, first, second);
    const int lines = CountLines(text);

    UINT16 lineSpacing = 0;
    UINT16 descent = 0;
    UINT16 emHeight = 0;
    const GpFontFamily* family = resources.family.get();
    graphics.Check(GdipGetLineSpacing(family, resources.fontStyle, &lineSpacing));
    graphics.Check(GdipGetCellDescent(family, resources.fontStyle, &descent));
    graphics.Check(GdipGetEmHeight(family, resources.fontStyle, &emHeight));
    // A box without height, or a face without metrics, sizes no font: nothing could be drawn.
    const double extent = box.bottomRight.y - box.topLeft.y;
    // Written as negated comparisons so that a NaN is turned away along with zero and negative
    // values.
    if (!(extent > 0) || !(largest > 0) || lineSpacing == 0 || emHeight == 0)
        return;

    // The height of the box is shared evenly among the lines, and this share is the size of a
    // trial font from which the real size is worked out.
    const double lineHeight = extent / lines;
    // Without a font nothing is measured: a shadow or leader would point at no text, and a size
    // read from no font would divide by zero.
    FontOwner trial = MakeFont(graphics, family, lineHeight, resources.fontStyle);
    if (trial == nullptr)
        return;
    Gdiplus::REAL trialSize = 0;
    graphics.Check(GdipGetFontSize(trial.get(), &trialSize));
    if (!(trialSize > 0))
        return;
    // Scales the trial size so that a line with its spacing and the allowance fills its share.
    // With a line height and trial size of 50, a spacing of 1150 and an em of 1000, a line needs
    // 50 * 1.15 * 1.2 = 69 pixels, so the fitted size is 50 / 69 * 50, about 36.2. A cap of 30
    // would then win.
    const double fitted = lineHeight / (lineSpacing * trialSize / emHeight * kLineHeightAllowance) * lineHeight;
    FontOwner font = MakeFont(graphics, family, std::min(largest, fitted), resources.fontStyle);
    if (font == nullptr)
        return;
    Gdiplus::REAL size = 0;
    graphics.Check(GdipGetFontSize(font.get(), &size));

    // For a box 100 pixels high with two lines this gives 0.5 pixels when the cap limits the font
    // and 5 when the box does.
    const double margin = extent * (largest < fitted ? kTightMargin : kWideMargin) / lines;
    // Converts the descent from font design units to pixels: 200 units of a 1000 unit em at size
    // 30 make 6 pixels. The text is later moved up by this much.
    const double descentShift = descent * static_cast<double>(size) / emHeight;
    const int orientation = LabelView::GetOrientationCode(&view);
    const int alignment = GetAlignment();
    FormatOwner format = MakeFormat(graphics, alignment, angle, orientation);
    if (!(box.bottomRight.x > box.topLeft.x))
        return;

    const GpRectF layout(static_cast<Gdiplus::REAL>(box.topLeft.x), static_cast<Gdiplus::REAL>(box.topLeft.y + margin),
                         static_cast<Gdiplus::REAL>(box.bottomRight.x - box.topLeft.x),
                         static_cast<Gdiplus::REAL>(extent + margin));
    // Measured in a rectangle at least as high as the view, so that a low box does not cut lines
    // out of the measurement. PlaceMeasured then sets the result against the real layout.
    GpRectF measureIn = layout;
    measureIn.Height = std::max(measureIn.Height, static_cast<Gdiplus::REAL>(views::ViewClientHeight(&view)));
    const auto length = static_cast<INT>(text.size());
    GpRectF placed;
    graphics.Check(GdipMeasureString(target, text.c_str(), length, font.get(), &measureIn, format.get(), &placed,
                                     nullptr, nullptr));

    placed = PlaceMeasured(alignment, style.verticalAlignment, angle, layout, placed);
    placed.Y -= static_cast<Gdiplus::REAL>(descentShift);

    // Both corners are converted, since a turned or flipped view may exchange which of them is
    // left or top; OrientRect gets both to find the final rectangle and angle.
    const zolib::Point2 corner{placed.X, placed.Y};
    const zolib::Point2 farCorner{placed.X + placed.Width, placed.Y + placed.Height};
    const OrientedRect oriented =
        OrientRect(angle, placed, orientation, ToOrientedPoint(view, corner), ToOrientedPoint(view, farCorner));
    placed = oriented.rect;
    angle = oriented.angle;

    // With prepended matrices the rotation acts first and the translation second, so the text
    // turns about its own corner. At (200,100) and 90 degrees, the local point (10,0) lands on
    // (200,110). Swapping the calls would turn the position as well.
    graphics.Check(GdipTranslateWorldTransform(target, placed.X, placed.Y, Gdiplus::MatrixOrderPrepend));
    graphics.Check(GdipRotateWorldTransform(target, static_cast<Gdiplus::REAL>(angle), Gdiplus::MatrixOrderPrepend));
    // The translation now carries the position; keeping it in the rectangle too would apply it
    // twice.
    placed.X = 0;
    placed.Y = 0;
    graphics.Check(GdipSetSmoothingMode(target, Gdiplus::SmoothingModeHighQuality));
    graphics.Check(GdipSetInterpolationMode(target, Gdiplus::InterpolationModeHighQualityBicubic));

    // The shadow offset is expressed in the anchor's units, so without usable anchor units there
    // is no shadow, even for a text that has its box.
    const bool shadowed = style.shadowStyle != GraphicLineStyle::kShadowOff && anchorUnits != kUnitsOther &&
                          style.shadowOffsetX != 0 && style.shadowOffsetY != 0;
    const zolib::Point2 offset =
        shadowed ? ToClientPoint(view, zolib::Point2{style.shadowOffsetX, style.shadowOffsetY}, anchorUnits, 0) -
                       DisplayToClient(view, 0, 0, 0)
                 : zolib::Point2{};
    // A style that names neither shadow draws the text plain.
    const bool drawShadow = shadowed && IsDrawable(offset) &&
                            (style.shadowStyle == GraphicLineStyle::kShadowNormal ||
                             style.shadowStyle == GraphicLineStyle::kShadowOutlined);
    const Gdiplus::ARGB shadowColour = ToOpaqueArgb(style.shadowColour);
    // The shadow is drawn first so that the text lies on top of it.
    if (drawShadow && style.shadowStyle == GraphicLineStyle::kShadowNormal) {
        GdiplusBrush shadowBrush = MakeBrush(graphics, shadowColour);
        GpRectF moved = placed;
        moved.X += static_cast<Gdiplus::REAL>(offset.x);
        moved.Y += static_cast<Gdiplus::REAL>(offset.y);
        graphics.Check(
            GdipDrawString(target, text.c_str(), length, font.get(), &moved, format.get(), shadowBrush.get()));
        graphics.Check(
            GdipDrawString(target, text.c_str(), length, font.get(), &placed, format.get(), resources.brush.get()));
    } else if (drawShadow) {
        // The outlined shadow strokes the letter shapes with a pen as wide as the offset is long:
        // an offset of (3,4) gives a width of 5.
        GpPath* path = nullptr;
        graphics.Check(GdipCreatePath(Gdiplus::FillModeAlternate, &path));
        const PathOwner outline(path);
        graphics.Check(
            GdipAddPathString(path, text.c_str(), length, family, resources.fontStyle, size, &placed, format.get()));
        GpPen* pen = nullptr;
        // Each coordinate of the offset fits a float, but its length can still exceed one, hence
        // the limit before the cast.
        graphics.Check(GdipCreatePen1(shadowColour,
                                      static_cast<Gdiplus::REAL>(std::min(offset.Norm(), double{FLT_MAX})),
                                      Gdiplus::UnitWorld, &pen));
        const PenOwner shadowPen(pen);
        graphics.Check(GdipDrawPath(target, pen, path));
        // Filling after stroking restores the letters, which the inner half of the stroke has
        // covered.
        graphics.Check(GdipFillPath(target, resources.brush.get(), path));
    } else {
        graphics.Check(
            GdipDrawString(target, text.c_str(), length, font.get(), &placed, format.get(), resources.brush.get()));
    }

    if (anchorUnits != kUnitsOther && HasPoint(anchorIndex) && anchorVisible) {
        const zolib::Point2 anchor = ToClientPoint(view, points[anchorIndex], anchorUnits, 0);
        if (IsDrawable(anchor)) {
            // The anchor is known in device coordinates, but the leader is drawn under the text's
            // transform and towards a rectangle at its origin. Under the transform of the example
            // above, device (200,150) becomes (50,0).
            GpPointF world = ToPointF(anchor);
            graphics.Check(
                GdipTransformPoints(target, Gdiplus::CoordinateSpaceWorld, Gdiplus::CoordinateSpaceDevice, &world, 1));
            DrawLeader(graphics, view, placed, zolib::Point2{world.X, world.Y}, resources.colour);
        }
    }
    // Sets the transform to identity, so whatever is drawn next is neither moved nor turned by
    // this text.
    graphics.Check(GdipResetWorldTransform(target));
}

// Places the text next to the anchor with no angle and no world transform, so everything here
// stays in client coordinates. The font height comes from the style and the view, as there is no
// box to fit.
void CTextObject::DrawAtAnchor(AnnotationGraphics& graphics, CBaseView& view, Resources& resources)
{
    GpGraphics* target = graphics.Get();
    const zolib::Point2 anchor = ToClientPoint(view, points[anchorIndex], anchorUnits, 0);
    if (!IsDrawable(anchor) || resources.family == nullptr)
        return;
    // A view too small for a label height gives no font; a leader then would point at no text.
    FontOwner font =
        MakeFont(graphics, resources.family.get(), resources.style.GetFontHeight(view), resources.fontStyle);
    if (font == nullptr)
        return;
    const RECT client = LabelView::GetClientRect(&view);
    const GpRectF layout(static_cast<Gdiplus::REAL>(anchor.x), static_cast<Gdiplus::REAL>(anchor.y),
                         static_cast<Gdiplus::REAL>(client.right - client.left),
                         static_cast<Gdiplus::REAL>(client.bottom - client.top));
    const auto length = static_cast<INT>(text.size());
    // Measured without alignment: a far or centred one would place the measured text across the
    // whole client width instead of at the anchor.
    GpRectF placed;
    graphics.Check(
        GdipMeasureString(target, text.c_str(), length, font.get(), &layout, nullptr, &placed, nullptr, nullptr));

    // The text keeps to the side of the anchor towards the displayed area's middle, the gap a
    // distance: DISPLAY x grows leftwards on a mirrored view.
    const zolib::Point2 middle = DisplayToClient(view, 0.5, 0.5, 0);
    // The gap is 5 percent of the displayed area as measured along client x, so 50 pixels for
    // 1000, and is used for both directions.
    const double gap =
        std::fabs(DisplayToClient(view, kAnchorGapShare, kAnchorGapShare, 0).x - DisplayToClient(view, 0, 0, 0).x);
    double gapX = gap;
    double gapY = gap;
    // An anchor at 800 with the middle at 500 and a text 120 wide moves the left edge to 680. With
    // a gap of 50 it becomes 630, which leaves the right edge at 750, clear of the anchor.
    if (anchor.x > middle.x) {
        placed.X -= placed.Width;
        gapX = -gap;
    }
    if (anchor.y > middle.y) {
        placed.Y -= placed.Height;
        gapY = -gap;
    }
    FormatOwner format = MakeFormat(graphics, GetAlignment(), 0, LabelView::GetOrientationCode(&view));
    // The gap makes room for the leader; without a visible anchor the text starts right at the
    // point.
    if (anchorVisible) {
        placed.X += static_cast<Gdiplus::REAL>(gapX);
        placed.Y += static_cast<Gdiplus::REAL>(gapY);
        DrawLeader(graphics, view, placed, anchor, resources.colour);
    }
    graphics.Check(
        GdipDrawString(target, text.c_str(), length, font.get(), &placed, format.get(), resources.brush.get()));
}

// Draws from the anchor to the end that GetLeaderEnd picks for the rectangle, with the arrowhead
// at the anchor. The rectangle and the point must be in the target's current world space, which
// differs between the two layouts.
void CTextObject::DrawLeader(AnnotationGraphics& graphics, CBaseView& view, const GpRectF& rect,
                             const zolib::Point2& point, Gdiplus::ARGB colour)
{
    GpGraphics* target = graphics.Get();
    const zolib::Point2 end = GetLeaderEnd(rect, point);
    GpPen* pen = nullptr;
    graphics.Check(GdipCreatePen1(colour, static_cast<Gdiplus::REAL>(views::GetLineWidthForView(&view)),
                                  Gdiplus::UnitWorld, &pen));
    const PenOwner owner(pen);
    const GpPointF from = ToPointF(point);
    const GpPointF to = ToPointF(end);
    graphics.Check(GdipDrawLine(target, pen, from.X, from.Y, to.X, to.Y));

    // A leader of no length points nowhere: it gets no arrowhead, and the line itself may leave
    // no ink.
    const zolib::Point2 direction = end - point;
    const double length = direction.Norm();
    if (!(length > 0))
        return;
    const zolib::Point2 origin = DisplayToClient(view, 0, 0, 0);
    const zolib::Point2 right = DisplayToClient(view, 1, 0, 0);
    // Adding the horizontal and vertical extent of the DISPLAY x axis gives its length even when a
    // quarter turn makes it run vertically. An axis of 1000 pixels gives arms of 10.
    const double arm = kArrowShare * (std::fabs(std::trunc(right.x) - std::trunc(origin.x)) +
                                      std::fabs(std::trunc(right.y) - std::trunc(origin.y)));
    // The length is above zero here, so the division holds: (30,40) with length 50 becomes
    // (0.6,0.8).
    const zolib::Point2 unit = direction / length;
    // Turns the direction 30 degrees to either side. For a leader running along (1,0) with arms of
    // 10, the tips lie at about (8.66,5) and (8.66,-5) from the anchor, so the head opens towards
    // the text and points at the anchor.
    for (const double sine : {kSin30, -kSin30}) {
        const zolib::Point2 turned{unit.x * kCos30 - unit.y * sine, unit.x * sine + unit.y * kCos30};
        const GpPointF tip = ToPointF(point + turned * arm);
        graphics.Check(GdipDrawLine(target, pen, from.X, from.Y, tip.X, tip.Y));
    }
}

}
