// The overlay planes as 64 x 64 tiles: the view's store of turned copies for views that exchange
// rows and columns, and the two blits that paint a tile in its colour over the bitmap.
#include "views/image/CImageView.h"

#include "imagedata/Graph.h"
#include "objectmodel/COverlayForEmbeddedImages.h"
#include "objectmodel/COverlayPRObject.h"
#include "objectmodel/Image.h"
#include "objectmodel/OverlayTile.h"
#include "objectmodel/OverlayTileContainer.h"
#include "objectmodel/Slice_C.h"
#include "platform/base/BitmapInfo.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/mfc/core/CDC.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Edge length of a tile in pixels. It also sizes the blit header below, whose rows need no padding
// because 64 one-byte pixels already end on a four-byte boundary.
constexpr int kTile = odm::OverlayTile::kSize;
// Destination AND NOT source: the tile's set pixels clear what lies under them.
constexpr DWORD kClearUnderSetPixels = 0x00220326;
// The rotate stage's bit for a quarter turn: orientation codes 2, 3, 6 and 7.
constexpr std::int32_t kQuarterTurn = 2;

// Tests one bit, so code 6 (binary 110) answers true and code 5 (binary 101) false. The store and
// the blits share this test and must agree on it: the blits swap their measures in exactly the
// cases where the store supplies transposed tiles.
bool ExchangesRowsAndColumns(std::int32_t orientation)
{
    return (orientation & kQuarterTurn) != 0;
}

// The container's display attributes with every tile transposed (byte (r, c) of a copy is byte
// (c, r) of its source), each at its source's origin: a view turned by a quarter maps the origin
// through its own orientation and mirrors by its blit extents, but a blit cannot exchange a
// tile's rows and columns.
std::unique_ptr<odm::OverlayTileContainer> TransposedCopy(const odm::OverlayTileContainer& source)
{
    auto copy = std::make_unique<odm::OverlayTileContainer>(source);
    for (std::size_t index = 0; index < source.GetTileCount(); ++index) {
        const odm::OverlayTile& tile = source.GetTile(index);
        auto turned = std::make_unique<odm::OverlayTile>();
        for (int row = 0; row < kTile; ++row)
            for (int column = 0; column < kTile; ++column)
                turned->pixels[std::size_t(row * kTile + column)] = tile.pixels[std::size_t(column * kTile + row)];
        // The origin stays in stored columns and rows, unswapped, because DrawOverlayTiles sends
        // it through the graph, which applies the turn. Swapping it here as well would turn the
        // position twice.
        turned->x = tile.x;
        turned->y = tile.y;
        copy->AddTile(std::move(turned));
    }
    return copy;
}
}

// --- The store ---------------------------------------------------------------------------------------

struct CImageView::OverlayTileStore::Copies {
    // One list for each kind, owning its copies. Get hands out bare pointers into these lists.
    std::vector<std::unique_ptr<odm::OverlayTileContainer>> containers[kKindCount];
};

CImageView::OverlayTileStore::OverlayTileStore() : copies(std::make_unique<Copies>()) {}
CImageView::OverlayTileStore::~OverlayTileStore() = default;

// Drops the copies together with the image, frame and orientation they were made for. With a null
// image the key matches no real image, so the next request for a quarter-turned view builds the
// store again.
void CImageView::OverlayTileStore::Clear()
{
    for (auto& containers : copies->containers)
        containers.clear();
    image = nullptr;
    frame = -1;
    orientation = -1;
    std::fill(std::begin(stale), std::end(stale), false);
}

// Also true for a store that was filled from an image without overlays, so it tells nothing about
// whether the key is set.
bool CImageView::OverlayTileStore::IsEmpty() const
{
    return std::all_of(std::begin(copies->containers), std::end(copies->containers),
                       [](const auto& containers) { return containers.empty(); });
}

// The pointers stay owned by the store and dangle after the next Clear, MarkStale or Fill that
// drops their kind. An unknown kind gives an empty list.
std::vector<const odm::OverlayTileContainer*> CImageView::OverlayTileStore::Get(Kind kind) const
{
    std::vector<const odm::OverlayTileContainer*> containers;
    if (kind >= 0 && kind < kKindCount)
        for (const auto& container : copies->containers[kind])
            containers.push_back(container.get());
    return containers;
}

// Frees the affected copies at once and leaves the refill to the next OverlayContainersOf, so
// several changes between two paints cost one rebuild. The key is kept, which lets the other
// collection's copies live on.
void CImageView::OverlayTileStore::MarkStale(Collection collection)
{
    if (collection < 0 || collection >= kCollectionCount)
        return;
    // A collection is not the same as a kind: the state collection feeds one kind, while the image
    // collection feeds two, the image's own overlays and the separate containers of its state
    // objects.
    if (collection == kStateOverlayCollection) {
        copies->containers[kStateLayers].clear();
    } else {
        copies->containers[kImageOverlays].clear();
        copies->containers[kStateSeparate].clear();
    }
    stale[collection] = true;
}

// Refills one collection with transposed copies for the given frame. It does not touch the store's
// key, so the caller must have set image, frame and orientation to match.
void CImageView::OverlayTileStore::Fill(Collection collection, const ImagePtr& source, std::int32_t tileFrame)
{
    if (collection < 0 || collection >= kCollectionCount)
        return;
    const bool stateOverlays = collection == kStateOverlayCollection;
    const auto add = [this](Kind kind, const std::vector<const odm::OverlayTileContainer*>& list) {
        for (const odm::OverlayTileContainer* container : list)
            if (container != nullptr)
                copies->containers[kind].push_back(TransposedCopy(*container));
    };
    // The old copies go first.
    MarkStale(collection);
    // Reset before the check for a null source: a collection with nothing to copy counts as up to
    // date and is not filled again on each request.
    stale[collection] = false;
    if (!source)
        return;
    if (!stateOverlays)
        if (odm::COverlayForEmbeddedImages* own = source->GetEmbeddedOverlays())
            add(kImageOverlays, own->GetTileContainers(tileFrame));
    // Only a Slice_C carries state overlay objects; for another image class the cast gives null
    // and just the embedded overlays are copied.
    if (const Slice_C* slice = dynamic_cast<Slice_C*>(source.get()))
        for (odm::COverlayPRObject* state : slice->GetOverlayObjects()) {
            if (stateOverlays)
                add(kStateLayers, state->GetTileContainers(tileFrame));
            else
                add(kStateSeparate, state->GetSeparateTileContainers(tileFrame));
        }
}

// Without a current image the store is left as it was. Otherwise it is emptied first, so a view
// that returns to an upright orientation keeps no turned copies.
void CImageView::RebuildOverlayTiles(std::int32_t frame)
{
    const ImagePtr image = GetCurrentImage();
    if (!image)
        return;
    m_overlayTiles.Clear();
    const std::int32_t orientation = m_processing.orientation;
    // Other orientations draw the image's containers as they are.
    if (!ExchangesRowsAndColumns(orientation))
        return;
    m_overlayTiles.image = image;
    m_overlayTiles.frame = frame;
    m_overlayTiles.orientation = orientation;
    m_overlayTiles.Fill(OverlayTileStore::kImageOverlayCollection, image, frame);
    m_overlayTiles.Fill(OverlayTileStore::kStateOverlayCollection, image, frame);
}

// Collects the containers to paint, from the store for a quarter turn and straight from the
// image's objects otherwise. Both paths list the image's own overlays before the separate state
// ones, so the order does not depend on the orientation. The caller gets borrowed pointers and
// should use them before overlays or store change.
std::vector<const odm::OverlayTileContainer*> CImageView::OverlayContainersOf(const ImagePtr& image, bool stateOverlays)
{
    std::vector<const odm::OverlayTileContainer*> containers;
    if (!image)
        return containers;
    const std::int32_t frame = GetOverlayFrame();
    const std::int32_t orientation = m_processing.orientation;
    const auto append = [&containers](const auto& list) {
        for (const auto* container : list)
            if (container != nullptr)
                containers.push_back(container);
    };
    if (ExchangesRowsAndColumns(orientation)) {
        // All three parts of the key must match. RebuildGraph fills the store for m_frameIndex
        // while this method asks for GetOverlayFrame, so a difference between the two is caught
        // here and leads to a rebuild.
        if (m_overlayTiles.image != image || m_overlayTiles.frame != frame ||
            m_overlayTiles.orientation != orientation) {
            // RebuildOverlayTiles asks for the current image: the store then holds nothing else.
            m_overlayTiles.Clear();
            if (image.get() == GetCurrentImage().get())
                RebuildOverlayTiles(frame);
        }
        // Reached with a null key when the asked image is not the current one. The result is then
        // empty, as untransposed tiles would show wrongly in a turned view.
        if (m_overlayTiles.image != image)
            return containers;
        const OverlayTileStore::Collection collection =
            stateOverlays ? OverlayTileStore::kStateOverlayCollection : OverlayTileStore::kImageOverlayCollection;
        // The key can match while one collection was marked stale; only that collection is copied
        // again.
        if (m_overlayTiles.IsStale(collection))
            m_overlayTiles.Fill(collection, image, frame);
        if (stateOverlays) {
            append(m_overlayTiles.Get(OverlayTileStore::kStateLayers));
        } else {
            append(m_overlayTiles.Get(OverlayTileStore::kImageOverlays));
            append(m_overlayTiles.Get(OverlayTileStore::kStateSeparate));
        }
        return containers;
    }
    const Slice_C* slice = dynamic_cast<Slice_C*>(image.get());
    if (stateOverlays) {
        if (slice != nullptr)
            for (odm::COverlayPRObject* state : slice->GetOverlayObjects())
                append(state->GetTileContainers(frame));
        return containers;
    }
    if (odm::COverlayForEmbeddedImages* own = image->GetEmbeddedOverlays())
        append(own->GetTileContainers(frame));
    if (slice != nullptr)
        for (odm::COverlayPRObject* state : slice->GetOverlayObjects())
            append(state->GetSeparateTileContainers(frame));
    return containers;
}

// --- Painting ---------------------------------------------------------------------------------------

void CImageView::DrawOverlayTiles(CDC* dc, COLORREF colour, const odm::OverlayTileContainer* container,
                                  ImageData::Graph* graph)
{
    if (dc == nullptr || container == nullptr || graph == nullptr)
        return;
    // The 64 x 64 top-down 8-bit header the tiles are blitted with; only entry 255 ever changes.
    if (m_overlayTileHeader != nullptr &&
        (m_overlayTileHeader->bmiHeader.biWidth != kTile || m_overlayTileHeader->bmiHeader.biHeight != -kTile))
        m_overlayTileHeader.reset();
    if (m_overlayTileHeader == nullptr) {
        m_overlayTileHeader = std::make_unique<BITMAPINFO256>();
        // The zeroed colour table makes every index but 255 black, and black changes nothing in
        // either blit. Pixels of other values therefore stay invisible.
        std::memset(m_overlayTileHeader.get(), 0, sizeof(BITMAPINFO256));
        BITMAPINFOHEADER& header = m_overlayTileHeader->bmiHeader;
        header.biSize = sizeof(BITMAPINFOHEADER);
        header.biWidth = kTile;
        // A negative height means top-down rows: the first 64 bytes of a tile are its top row.
        header.biHeight = -kTile;
        header.biPlanes = 1;
        header.biBitCount = 8;
        header.biCompression = BI_RGB;
    }
    const RGBQUAD maskEntry{0xFF, 0xFF, 0xFF, 0xFF};
    // RGBQUAD runs blue, green, red, the reverse of COLORREF, hence the order of the three calls.
    const RGBQUAD colourEntry{GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};

    std::int32_t width = 0, height = 0;
    graph->GetScaledImageSize(width, height);
    double scaleX = graph->GetAspectScaleX();
    double scaleY = graph->GetAspectScaleY();
    // The zoom/pan stage measures the turned image: stored columns run along its rows.
    std::int32_t orientation = 0;
    if (graph->GetOrientation(orientation) && ExchangesRowsAndColumns(orientation)) {
        std::swap(scaleX, scaleY);
        // A stored image of 512 columns and 256 rows measures 256 x 512 after a quarter turn; the
        // swap brings back 512 x 256, the measure in which tile origins are given.
        std::swap(width, height);
    }
    // Width and height are divisors below.
    if (width <= 0 || height <= 0)
        return;

    HDC hdc = dc->GetSafeHdc();
    // When tiles shrink, this mode combines the dropped pixels with the kept ones by OR, so thin
    // overlay lines survive instead of vanishing with their row or column.
    const int oldMode = dc->SetStretchBltMode(WHITEONBLACK);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(m_overlayTileHeader.get());
    for (std::size_t index = 0; index < container->GetTileCount(); ++index) {
        const odm::OverlayTile& tile = container->GetTile(index);
        // Corners in scaled image pixels: a tile at x = 128 with scaleX 0.5 runs from 64 to 96.
        const double left = tile.x * scaleX;
        const double top = tile.y * scaleY;
        const double right = left + kTile * scaleX;
        const double bottom = top + kTile * scaleY;
        // A tile that lies wholly outside the image shows nothing (and its corners need not fit
        // an int).
        if (!(std::max(left, right) > 0 && std::min(left, right) < width && std::max(top, bottom) > 0 &&
              std::min(top, bottom) < height))
            continue;
        const double x1 = static_cast<int>(left), y1 = static_cast<int>(top);
        const double x2 = static_cast<int>(right), y2 = static_cast<int>(bottom);
        // Sorting the corners leaves a negative extent further down to mean one thing, a mirroring
        // view. The values may pass 1: at scale 1 the tile at x = 448 of a 500-column image ends
        // at 512 / 500 = 1.024.
        const ImageData::Graph::Vector corner1{std::min(x1, x2) / width, std::min(y1, y2) / height};
        const ImageData::Graph::Vector corner2{std::max(x1, x2) / width, std::max(y1, y2) / height};
        const ImageData::Graph::Vector view1 = graph->NormalizedToView(corner1, false, false);
        const ImageData::Graph::Vector view2 = graph->NormalizedToView(corner2, false, false);
        const int viewX1 = static_cast<int>(view1.x), viewY1 = static_cast<int>(view1.y);
        const int viewX2 = static_cast<int>(view2.x), viewY2 = static_cast<int>(view2.y);
        // Negative when the view mirrors, which makes StretchDIBits flip the tile. With viewX1 =
        // 100 and viewX2 = 36 the width is -64 and the blit starts at 99, covering 36 to 99.
        const int destWidth = viewX2 - viewX1;
        const int destHeight = viewY2 - viewY1;
        // A mirrored blit covers x + width + 1 to x: one pixel to the left (or up) it covers the
        // pixels the unmirrored tile would.
        const int destX = destWidth < 0 ? viewX1 - 1 : viewX1;
        const int destY = destHeight < 0 ? viewY1 - 1 : viewY1;
        // First pass of two. Over grey 128 a red tile pixel is first cleared to 0, and the second
        // pass then ORs in pure (255, 0, 0). Without the clearing the result would be (255, 128,
        // 128).
        m_overlayTileHeader->bmiColors[255] = maskEntry;
        ::StretchDIBits(hdc, destX, destY, destWidth, destHeight, 0, 0, kTile, kTile, tile.pixels.data(), info,
                        DIB_RGB_COLORS, kClearUnderSetPixels);
        // The header that info points to is changed in place, so the second blit reads the same
        // pixels with the new colour.
        m_overlayTileHeader->bmiColors[255] = colourEntry;
        ::StretchDIBits(hdc, destX, destY, destWidth, destHeight, 0, 0, kTile, kTile, tile.pixels.data(), info,
                        DIB_RGB_COLORS, SRCPAINT);
    }
    dc->SetStretchBltMode(oldMode);
}
