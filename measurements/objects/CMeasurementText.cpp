/*
 * Sizes a measurement's text box, tests the pointer against it and keeps the places it remembers.
 * GetRect is the centre: it takes the font height from ComputeMeasurementTextHeight, measures the
 * text, then looks for a stored place before it falls back to a default one. HitTest widens that
 * rectangle with ComputeLabelFrame and records the outcome in the status, which together with the
 * drag origin is the state a drag relies on. Places per image live in a map whose order treats an
 * image and its replacement as one, so a place survives the exchange.
 */
#include "measurements/objects/CMeasurementText.h"

#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/LabelFont.h"
#include "measurements/objects/LabelViewQueries.h"
#include "objectmodel/Image.h"
#include "settings/CachedGetters.h"
#include "settings/MeasurementToolSettings.h"
#include "views/bitmap/CBitmapView.h"
#include "views/drawers/DrawerMetrics.h"
#include "views/image/CImageView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

namespace {

constexpr double kUnsetPlaneD = -100000.0;
// The font-block height is given for a view whose smaller side is this many pixels at zoom 1.
constexpr double kFontBlockReferenceSide = 400.0;
constexpr int kShadowDivisor = 20;

// A key's image stands for the image that replaced it, when there is one.
utility::intrusive_ptr<odm::Image> ResolvedImage(const utility::intrusive_ptr<odm::Image>& image)
{
    // One link is followed, and an image that reports a link but yields none stands for itself.
    if (image && image->HasLinkedImage())
        if (utility::intrusive_ptr<odm::Image> linked = image->GetLinkedImage())
            return linked;
    return image;
}

// The whole part of a computed font height. False when it is 0, or when an extreme setting or
// zoom puts it beyond what an int holds with its sign turned: such a box has no font and is not
// drawn.
bool TruncateHeight(double value, int& height)
{
    // The limit is 2147483648, exact in a double. Both ends are excluded, so the lowest int, which
    // has no positive counterpart, cannot come out. The negated test also turns away NaN, whose
    // comparisons are false.
    constexpr double kLimit = std::numeric_limits<int>::max() + 1.0;
    if (!(value > -kLimit && value < kLimit))
        return false;
    height = static_cast<int>(value);
    // A value such as -0.7 truncates to 0 and counts as no font.
    return height != 0;
}

const std::string& KeyUid(const LabelImageKey& key)
{
    // The UID in the key comes first. A key with only an image, such as RebindImage makes, borrows
    // the image's UID and so compares with keys that have no image.
    if (key.sopInstanceUid.empty() && key.image)
        return key.image->GetSopInstanceKey().uid;
    return key.sopInstanceUid;
}

}

bool LabelImageKey::operator<(const LabelImageKey& other) const
{
    if (image && other.image) {
        const utility::intrusive_ptr<odm::Image> mine = ResolvedImage(image);
        const utility::intrusive_ptr<odm::Image> theirs = ResolvedImage(other.image);
        // An image and its replacement may have different UIDs, so this test must come before the
        // UID comparison. The frame alone then separates the keys.
        if (mine == theirs || mine->IsSameOrReplacement(theirs.get()))
            return frame < other.frame;
        // Different images go by their UIDs first, as keys without an image do: ordered by
        // identity alone, a key without an image could sort after one image and before another
        // that sorts before the first, and the map of places would lose its order.
        const int order = KeyUid(*this).compare(KeyUid(other));
        if (order != 0)
            return order < 0;
        // std::less orders unrelated pointers consistently, which the built-in comparison does not
        // promise.
        return std::less<const odm::Image*>()(mine.get(), theirs.get());
    }
    const int order = KeyUid(*this).compare(KeyUid(other));
    if (order != 0)
        return order < 0;
    return frame < other.frame;
}

CMeasurementText::CMeasurementText() = default;

CMeasurementText::CMeasurementText(std::uint32_t anchorIndex, std::wstring text, std::int32_t kind)
    : m_text(std::move(text)), m_anchorIndex(anchorIndex), m_kind(kind)
{
}

CMeasurementText::~CMeasurementText() = default;

zolib::Plane CMeasurementText::UnsetSectionPlane()
{
    return zolib::Plane(1.0, 0.0, 0.0, kUnsetPlaneD);
}

bool CMeasurementText::HasSectionPlane() const
{
    // Exact comparison is enough here: the member starts from the same four numbers, with no
    // arithmetic in between.
    const zolib::Plane unset = UnsetSectionPlane();
    return !(m_sectionPlane.A() == unset.A() && m_sectionPlane.B() == unset.B() && m_sectionPlane.C() == unset.C() &&
             m_sectionPlane.D() == unset.D());
}

bool CMeasurementText::IsDragging() const
{
    // Both coordinates must hold the marker; a single one equal to it still counts as a drag.
    return !(m_dragOrigin.x == kNoDrag && m_dragOrigin.y == kNoDrag);
}

void CMeasurementText::RebindImage(utility::intrusive_ptr<odm::Image> oldImage,
                                   utility::intrusive_ptr<odm::Image> newImage)
{
    // With a null old image the first entry is taken, and in an empty map that is end(), so
    // nothing happens.
    auto found = m_imagePositions.begin();
    if (oldImage)
        found = std::find_if(m_imagePositions.begin(), m_imagePositions.end(),
                             [&](const auto& entry) { return entry.first.image == oldImage; });
    if (found != m_imagePositions.end()) {
        // Place and frame are copied out first, since erasing invalidates the iterator.
        const LabelPosition position = found->second;
        LabelImageKey key;
        key.image = newImage;
        key.frame = found->first.frame;
        // The old entry has to go before the insertion: if both keys compare equal,
        // insert_or_assign would keep the old key with its old image. A place already held for the
        // new image is overwritten.
        m_imagePositions.erase(found);
        m_imagePositions.insert_or_assign(std::move(key), position);
    }
    oldImage.reset();
    newImage.reset();
}

void CMeasurementText::SetEditStatus()
{
    m_status = EDIT;
}

void CMeasurementText::ClearEditStatus()
{
    m_status = NONE;
}

void CMeasurementText::ResetDragOrigin()
{
    m_dragOrigin = zolib::Point2{kNoDrag, kNoDrag};
}

void CMeasurementText::CopyPositions(const CMeasurementText& other)
{
    if (&other == this)
        return;
    m_imagePositions = other.m_imagePositions;
    m_sectionPlane = other.m_sectionPlane;
    m_sectionPosition = other.m_sectionPosition;
    m_bitmapIndex = other.m_bitmapIndex;
    m_bitmapPosition = other.m_bitmapPosition;
    m_status = other.m_status;
    m_dragOrigin = other.m_dragOrigin;
    m_lastDragPosition = other.m_lastDragPosition;
}

namespace {

// An image view showing an image, a section view, or a bitmap view with an image of its own.
bool CanPlaceOn(CBaseView* view)
{
    CBitmapView* bitmap = LabelView::AsBitmapView(view);
    if (bitmap == nullptr)
        return false;
    // An image view is judged by its shown image alone; the tests below are not tried for it.
    if (dynamic_cast<CImageView*>(view) != nullptr)
        return LabelView::GetShownImage(view) != nullptr;
    return LabelView::IsSectionView(view) || bitmap->HasImageGraph();
}

}

bool CMeasurementText::GetRect(CBaseView* view, CMeasurement& measurement, int groupIndex, int flags,
                               RectPlacement placement, RECT& rect)
{
    // Every failure returns before `rect` is written, so the caller's rectangle changes only on
    // success.
    if (!CanPlaceOn(view))
        return false;
    int height = 0;
    if (!ComputeMeasurementTextHeight(view, &measurement, measurement.GetSettings().GetFont(), height))
        return false;
    if (LabelFont::GetThreadFont(height) == nullptr)
        return false;
    RECT measured = LabelFont::MeasureWithThreadFont(height, m_text);
    if (placement == RectPlacement::Placed) {
        zolib::Point2 topLeft;
        // A stored place wins. The default is worked out only without one, and its record is held
        // in a local.
        if (!GetStoredTopLeft(view, measurement, groupIndex, flags, topLeft)) {
            LabelPosition fallback;
            if (!ComputeDefaultPosition(view, measurement, groupIndex, flags, fallback) ||
                !TopLeftFromPosition(view, measurement, groupIndex, flags, fallback, topLeft))
                return false;
        }
        const zolib::Point2 client = LabelView::ImageToClient(view, topLeft);
        // Only the corner is rounded and the measured size is added to it, so the box keeps its
        // width wherever it lies: left 10.6 with width 40 gives 11 to 51.
        const LONG left = std::lround(client.x);
        const LONG top = std::lround(client.y);
        measured = RECT{left, top, left + measured.right - measured.left, top + measured.bottom - measured.top};
    }
    rect = measured;
    return true;
}

bool CMeasurementText::HitTest(CBaseView* view, POINT point, CMeasurement& measurement, int groupIndex, int flags)
{
    RECT box{};
    if (GetRect(view, measurement, groupIndex, flags, RectPlacement::Placed, box)) {
        // The hit area is the frame, not the bare text. Left and top edges belong to it, right and
        // bottom do not: for a Simple box with text from x 10 to 50 and shadow 1, x 9 hits and x
        // 52 misses.
        const RECT frame = ComputeLabelFrame(box, GetLabelShadowOffset(view, measurement),
                                             Settings::GetMeasurementTextBackroundType());
        if (point.x >= frame.left && point.x < frame.right && point.y >= frame.top && point.y < frame.bottom) {
            m_status = EDIT;
            return true;
        }
    }
    // A box that could not be placed ends up here like a miss. The drag origin is cleared only
    // when the box was in EDIT.
    if (m_status == EDIT) {
        ResetDragOrigin();
        m_status = NONE;
    }
    return false;
}

RECT ComputeLabelFrame(const RECT& text, int shadow, int backgroundType)
{
    // For text (100, 50, 180, 70) and shadow 2, Extended gives (97, 47, 183, 73), Solid and
    // Transparent (99, 49, 181, 71), and the default (99, 49, 183, 73).
    RECT frame = text;
    switch (backgroundType) {
    case kLabelBackgroundExtended:
        frame = RECT{text.left - shadow - 1, text.top - shadow - 1, text.right + shadow + 1, text.bottom + shadow + 1};
        break;
    case kLabelBackgroundSolid:
    case kLabelBackgroundTransparent:
        frame = RECT{text.left - 1, text.top - 1, text.right + 1, text.bottom + 1};
        break;
    default:
        frame = RECT{text.left - 1, text.top - 1, text.right + shadow + 1, text.bottom + shadow + 1};
        break;
    }
    return frame;
}

bool ComputeMeasurementTextHeight(CBaseView* view, CMeasurement* measurement, const LOGFONTW& fontBlock, int& height)
{
    height = 0;
    if (measurement != nullptr && Settings::GetIsMeasurementFixedFontEnabled()) {
        const LOGFONTW textFont = views::GetTextFontForView(view);
        const double tenths = std::fabs(static_cast<double>(Settings::GetMeasurementFixedFontHeight()));
        // The setting counts tenths of the view's text font and its sign is dropped, so the result
        // takes the sign of that font's height: 15 with a height of -12 gives -18.
        return TruncateHeight(tenths / 10.0 * textFont.lfHeight, height);
    }
    double zoom = 0;
    if (!LabelView::GetZoom(view, zoom))
        return false;
    const RECT client = LabelView::GetClientRect(view);
    const int side = std::min(client.right - client.left, client.bottom - client.top);
    // A 1000 by 800 client area, a block height of -25 and zoom 1.5 give 800 * (-25 / 400 * 1.5) =
    // -75.
    return TruncateHeight(side * (fontBlock.lfHeight / kFontBlockReferenceSide * zoom), height);
}

int LabelShadowOffsetForHeight(int height)
{
    // Font heights may be negative, hence the absolute value. A height of -45 gives 2, and
    // anything below 40 gives 1.
    return std::max(1, std::abs(height) / kShadowDivisor);
}

int GetLabelShadowOffset(CBaseView* view, CMeasurement& measurement)
{
    int height = 0;
    // A height that cannot be computed leaves the smallest shadow.
    if (!ComputeMeasurementTextHeight(view, &measurement, measurement.GetSettings().GetFont(), height))
        height = 0;
    return LabelShadowOffsetForHeight(height);
}

bool IsFixedScale(CMeasurement& measurement)
{
    // The setting alone is not enough; the measurement must allow it too.
    return measurement.AllowsFixedFont() && Settings::GetIsMeasurementFixedFontEnabled();
}
