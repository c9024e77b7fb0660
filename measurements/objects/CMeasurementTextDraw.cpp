// How a label box paints itself: its text over one of four backgrounds, its frame and the leader
// line to its anchor point, and the record automation clients read of it.
#include "measurements/objects/CMeasurementText.h"

#include "frames/generic/DrawContextSwitch.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/LabelFont.h"
#include "measurements/objects/LabelOrientation.h"
#include "measurements/objects/LabelViewQueries.h"
#include "platform/base/Utf8.h"
#include "platform/gdi/FaceName.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdiplus/GdiplusFlat.h"
#include "platform/mfc/core/CDC.h"
#include "settings/CachedGetters.h"
#include "settings/MeasurementToolSettings.h"
#include "views/base/CBaseView.h"
#include "views/drawers/DrawerMetrics.h"
#include "views/drawers/ShadowDrawing.h"

#include <json/value.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

constexpr COLORREF kShadowColor = RGB(0, 0, 0);

// These deleters let unique_ptr release the GDI+ objects on each way out of FillTranslucent, early
// returns included.
struct GraphicsRelease {
    void operator()(GpGraphics* graphics) const noexcept { GdipDeleteGraphics(graphics); }
};
struct BrushRelease {
    void operator()(GpSolidFill* brush) const noexcept { GdipDeleteBrush(brush); }
};

// Black at the alpha of the opacity setting, blended over what lies under `rect`.
void FillTranslucent(CDC& dc, const RECT& rect)
{
    GpGraphics* madeGraphics = nullptr;
    if (GdipCreateFromHDC(dc.GetSafeHdc(), &madeGraphics) != Gdiplus::Ok || madeGraphics == nullptr)
        return;
    const std::unique_ptr<GpGraphics, GraphicsRelease> graphics(madeGraphics);
    // Only the low eight bits of the setting count, so 256 would act as 0.
    const auto alpha = static_cast<Gdiplus::ARGB>(Settings::GetMeasurementTextBackroundOpacity() & 0xFF);
    GpSolidFill* madeBrush = nullptr;
    // The shift puts the alpha in the top byte and leaves red, green and blue at 0, which is
    // black: 128 becomes 0x80000000.
    if (GdipCreateSolidFill(alpha << 24, &madeBrush) != Gdiplus::Ok || madeBrush == nullptr)
        return;
    const std::unique_ptr<GpSolidFill, BrushRelease> brush(madeBrush);
    // The text stays readable without the fill: a failed fill is not the box's failure.
    (void)GdipFillRectangle(graphics.get(), brush.get(), static_cast<Gdiplus::REAL>(rect.left),
                            static_cast<Gdiplus::REAL>(rect.top), static_cast<Gdiplus::REAL>(rect.right - rect.left),
                            static_cast<Gdiplus::REAL>(rect.bottom - rect.top));
}

void DrawTextAt(CDC& dc, const std::wstring& text, const RECT& rect, int dx, int dy)
{
    // DrawText takes a rectangle it may write to, so it gets a shifted copy and the caller's
    // rectangle stays as it was for the next pass.
    RECT moved{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
    dc.DrawText(text, &moved, LabelFont::kTextFormat);
}

void DrawBackground(CDC& dc, const std::wstring& text, const RECT& rect, int shadow, int backgroundType)
{
    // The background passes draw in the shadow colour; the former text colour is put back at the
    // end, whichever style was chosen.
    const COLORREF previous = dc.SetTextColor(kShadowColor);
    switch (backgroundType) {
    case kLabelBackgroundExtended: {
        // Eight copies of the text, one towards each neighbour, leave a black outline once the
        // coloured text lies on top. They reach out by `shadow` on all four sides, which is why
        // ComputeLabelFrame grows this style evenly.
        static constexpr std::array<std::array<int, 2>, 8> kDirections{
            {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}}};
        for (const auto& [dx, dy] : kDirections)
            DrawTextAt(dc, text, rect, dx * shadow, dy * shadow);
        break;
    }
    case kLabelBackgroundSolid: {
        // FillSolidRect leaves its colour behind as the DC's background colour, so the former one
        // is saved and put back.
        const COLORREF background = dc.GetBkColor();
        dc.FillSolidRect(&rect, kShadowColor);
        dc.SetBkColor(background);
        break;
    }
    case kLabelBackgroundTransparent:
        FillTranslucent(dc, rect);
        DrawTextAt(dc, text, rect, shadow, shadow);
        break;
    default:
        DrawTextAt(dc, text, rect, shadow, shadow);
        break;
    }
    dc.SetTextColor(previous);
}

const char* BackgroundName(int backgroundType)
{
    switch (backgroundType) {
    case kLabelBackgroundExtended:
        return "Extended";
    case kLabelBackgroundSolid:
        return "Solid";
    case kLabelBackgroundTransparent:
        return "Transparent";
    // Unknown values fall to the same style as in DrawBackground and ComputeLabelFrame, so the
    // record names what was painted.
    default:
        return "Simple";
    }
}

// Value boxes of these kinds sit inside or beside a region, where a leader line would only cross it.
bool HasLeaderLine(std::int32_t type)
{
    switch (type) {
    case frames::AREA:
    case frames::TEXT:
    case frames::RECTANGLE:
    case frames::ELLIPSE:
    case frames::ELLIPSE_RATIO:
    case frames::RECTANGLE_RATIO:
        return false;
    default:
        return true;
    }
}

Json::Value PointRecord(const zolib::Point2& point)
{
    Json::Value record(Json::objectValue);
    record["x"] = point.x;
    record["y"] = point.y;
    return record;
}

}

POINT LabelLeaderLineEnd(const RECT& frame, POINT anchor)
{
    // For a frame from x 100 to 180, an anchor at x 130 is 30 from the left and 50 from the right
    // and gives 100; one at x 140 is equally far from both and gives 180.
    return POINT{std::abs(anchor.x - frame.left) < std::abs(anchor.x - frame.right) ? frame.left : frame.right,
                 std::abs(anchor.y - frame.top) < std::abs(anchor.y - frame.bottom) ? frame.top : frame.bottom};
}

// Decides first whether the box shows at all, and returns S_OK for a hidden one before it touches
// the DC. It then selects the font, places the box, paints background, text and frame in that
// order, and last writes the automation record. The font, background mode and text colour it
// changes are put back, and the failure path after the font is selected restores the font as well.
HRESULT CMeasurementText::Draw(CDC* dc, CBaseView* view, CMeasurement& measurement, int groupIndex, int flags)
{
    std::wstring text = m_text;
    // Region A wins if both bits are set. The added lines make the text non-empty, so a ratio
    // region passes the empty test below even when it has no text of its own.
    if ((flags & LabelDrawFlags::kValueRatioRegionA) != 0)
        text = L"A\n" + measurements::GetValueRatioServices().FormatValueRatioText() + L"\n" + m_text;
    else if ((flags & LabelDrawFlags::kValueRatioRegionB) != 0)
        text = L"B\n" + measurements::GetValueRatioServices().FormatValueRatioText() + L"\n" + m_text;
    if (text.empty() || dc == nullptr)
        return S_OK;
    const bool editing = (flags & (LabelDrawFlags::kDrawingWorkingCopy | LabelDrawFlags::kNeedsInput)) != 0;
    // While the measurement is being created or edited, a value box is hidden unless the setting
    // asks for it or the pointer is on it. Labels are not affected by this test.
    if (m_kind == TEXT && !Settings::GetShowMeasurementValueWhileEditing() &&
        (flags & LabelDrawFlags::kPointerOnLabel) == 0 && editing)
        return S_OK;
    // The user's label gives way to the box where the user types its new text.
    if (m_kind == LABEL && (flags & (LabelDrawFlags::kDrawingWorkingCopy | LabelDrawFlags::kDrawingSelected)) != 0 &&
        LabelView::IsLabelEntryOpen(view))
        return S_OK;

    int height = 0;
    if (!ComputeMeasurementTextHeight(view, &measurement, measurement.GetSettings().GetFont(), height))
        return E_FAIL;
    const HFONT font = LabelFont::GetThreadFont(height);
    if (font == nullptr)
        return E_FAIL;
    // The font must be in the DC before GetTopLeft, which expects it there, and before the
    // measuring call below, which depends on it.
    const HGDIOBJ previousFont = dc->SelectObject(font);
    POINT topLeft{};
    if (!GetTopLeft(view, measurement, groupIndex, flags, topLeft)) {
        dc->SelectObject(previousFont);
        return E_FAIL;
    }
    RECT rect{0, 0, 0, 0};
    // DT_CALCRECT only measures and paints nothing. It measures the text with any ratio lines
    // added, and the result is then shifted to the placed corner.
    dc->DrawText(text, &rect, DT_CALCRECT | LabelFont::kTextFormat);
    rect = RECT{topLeft.x, topLeft.y, topLeft.x + rect.right - rect.left, topLeft.y + rect.bottom - rect.top};
    // In opaque mode each text pass would also fill its character cells and cover the shadow
    // copies beneath.
    const int previousMode = dc->SetBkMode(TRANSPARENT);
    const int shadow = LabelShadowOffsetForHeight(height);
    const int backgroundType = Settings::GetMeasurementTextBackroundType();
    // The background comes before the coloured text; the other way round, the shadow or fill would
    // lie over it.
    DrawBackground(*dc, text, rect, shadow, backgroundType);
    const COLORREF color = measurement.GetSettings().GetColorForView(view);
    const COLORREF previousColor = dc->SetTextColor(color);
    DrawTextAt(*dc, text, rect, 0, 0);
    dc->SetTextColor(previousColor);

    // The object is fetched before the box's own recorder is made, so it is the enclosing one that
    // the finished record joins. It stays null when recording is off, and then neither a recorder
    // nor a record is made.
    Json::Value* element =
        frames::IsDrawContextEnabled() ? ShadowDrawing::CPrimitivesRecorder::CurrentObject() : nullptr;
    Json::Value primitives(Json::nullValue);
    {
        // The box's own shapes go to its record, not to the measurement's.
        std::unique_ptr<ShadowDrawing::CPrimitivesRecorder> recorder;
        // The recorder lives only within this block, so it is gone before its shapes are read for
        // the record.
        if (element != nullptr) {
            recorder = std::make_unique<ShadowDrawing::CPrimitivesRecorder>();
            recorder->AttachTo(primitives, "shapes");
        }
        constexpr int kFrameFlags =
            LabelDrawFlags::kPointerOnLabel | LabelDrawFlags::kValueRatioRegionA | LabelDrawFlags::kValueRatioRegionB;
        // A box with no flags and no EDIT status gets no frame. Otherwise the pointer and ratio
        // bits force one, while other flags need the cursor over the view: 0x2000 alone draws it
        // only then, 0x10000 wherever the cursor is.
        if ((flags != 0 || m_status == EDIT) && ((flags & kFrameFlags) != 0 || LabelView::IsCursorOverView(view))) {
            const RECT frame = ComputeLabelFrame(rect, shadow, backgroundType);
            const int width = views::GetLineWidthForView(view);
            // On print cells and in the mammography frame the line and frame are drawn with a
            // shadow as well as the object itself.
            const bool printed = LabelView::IsPrintCell(view) || (view != nullptr && view->IsInMammoFrame());
            const int mode =
                printed ? ShadowDrawing::MODE_OBJECT | ShadowDrawing::MODE_SHADOW : ShadowDrawing::MODE_OBJECT;
            POINT anchor{};
            // The type is tested first, so no anchor is computed for kinds without a line. An
            // anchor that cannot be given costs only the line; the frame is still drawn.
            if (HasLeaderLine(measurement.GetType()) &&
                measurement.GetScreenPoint(static_cast<std::int32_t>(m_anchorIndex), groupIndex, view, anchor, flags)) {
                const POINT corner = LabelLeaderLineEnd(frame, anchor);
                ShadowDrawing::CLine(anchor, corner, color, width, ShadowDrawing::LineStyle::Solid,
                                     ShadowDrawing::EndType::None, ShadowDrawing::EndType::None)
                    .Draw(dc, mode);
            }
            ShadowDrawing::CRectangle(frame, color, width, ShadowDrawing::LineStyle::Solid).Draw(dc, mode);
        }
    }
    // If nothing was drawn, "shapes" reads as null here, and RecordDrawing turns that into an
    // empty list.
    if (element != nullptr)
        RecordDrawing(*element, view, measurement, groupIndex, flags, text, font, rect, color, backgroundType,
                      primitives["shapes"]);
    dc->SetBkMode(previousMode);
    // Only the selection is undone. The font belongs to the thread's font store and is not deleted
    // here.
    dc->SelectObject(previousFont);
    return S_OK;
}

void CMeasurementText::RecordDrawing(Json::Value& element, CBaseView* view, CMeasurement& measurement, int groupIndex,
                                     int flags, const std::wstring& text, HFONT font, const RECT& rect, COLORREF color,
                                     int backgroundType, Json::Value primitives)
{
    Json::Value record(Json::objectValue);
    // Readers of the record find an array in any case, empty when the box had neither frame nor
    // line.
    record["drawPrimitives"] = primitives.isArray() ? std::move(primitives) : Json::Value(Json::arrayValue);
    record["groupIndex"] = groupIndex;
    record["type"] = m_kind == TEXT ? "TEXT" : m_kind == LABEL ? "LABEL" : "UNKNOWN";
    record["status"] = m_status == NONE ? "NONE" : m_status == EDIT ? "EDIT" : "UNKNOWN";
    // Face and height are read back from the font in use rather than from the settings, so the
    // record holds the height after scaling.
    LOGFONTW description{};
    ::GetObjectW(font, sizeof(description), &description);
    Json::Value fontRecord(Json::objectValue);
    fontRecord["faceName"] = platform::FaceNameToUtf8(description);
    fontRecord["height"] = description.lfHeight;
    record["font"] = fontRecord;
    record["background"] = BackgroundName(backgroundType);
    record["text"] = platform::WideToUtf8(text);
    // The colour goes out as one number with red in the lowest byte, so pure red reads 255.
    record["color"] = static_cast<Json::UInt>(color);
    Json::Value rectRecord(Json::objectValue);
    rectRecord["left"] = rect.left;
    rectRecord["top"] = rect.top;
    rectRecord["right"] = rect.right;
    rectRecord["bottom"] = rect.bottom;
    record["rect"] = rectRecord;
    const bool fixedScale = IsFixedScale(measurement);
    record["fixedScale"] = fixedScale;
    // The two anchor points appear only for a fixed-scale box whose stored place has a fixed
    // anchor. For other boxes the keys are absent, so a reader must not count on them.
    if (fixedScale)
        if (const LabelPosition* position = FindStoredRecord(view, measurement);
            position != nullptr && position->hasFixedAnchor) {
            record["measurementAnchorPoint"] = PointRecord(measurement.GetPointAlong(
                view, position->measurementParameter, groupIndex, static_cast<std::int32_t>(m_anchorIndex), flags));
            // The stored fraction is applied to the rectangle just drawn, with the view's
            // orientation taken into account, so the point follows the current size of the box.
            record["textAnchorPoint"] = PointRecord(
                LabelOrientation::BoxPointAtFraction(LabelView::GetOrientationCode(view), rect, position->boxFraction));
        }
    // Asking for a missing key creates a null entry. The first box turns it into an array, and
    // later boxes of the same object append to it.
    Json::Value& texts = element["texts"];
    if (!texts.isArray())
        texts = Json::Value(Json::arrayValue);
    texts.append(std::move(record));
}
