#pragma once
// The display-shutter tests' scene: a shape factory whose rectangles and circles draw themselves
// (their corners in image pixels mapped through the graph), copies of CT_small with a display
// shutter module and an overlay plane of group 6000 written with the toolkit, and an image view of
// the pane that lets the tests switch its shutters and turn it.
#include "imagedata/Graph.h"
#include "objectmodel/COverlayPRObject.h"
#include "objectmodel/CPresentationStateOverlay.h"
#include "objectmodel/CShutter.h"
#include "objectmodel/CShutterBase.h"
#include "objectmodel/Image.h"
#include "platform/mfc/core/CRgn.h"
#include "tests/views/draw/ImageViewDrawScene.h"
#include "views/image/CImageView.h"
#include "views/bitmap/ShutterRegion.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace displayshuttertest {

// A corner in image pixels as a view pixel through the graph.
inline POINT MapThroughGraph(ImageData::Graph& graph, SIZE size, double x, double y)
{
    const ImageData::Graph::Vector view =
        graph.NormalizedToView(ImageData::Graph::Vector{x / double(size.cx), y / double(size.cy)}, false, false);
    return POINT{static_cast<LONG>(view.x), static_cast<LONG>(view.y)};
}

// B := B AND (A AND shape), the shape spanned by two mapped corners.
inline bool IntersectSpanned(ImageData::Graph* graph, SIZE size, double x1, double y1, double x2, double y2,
                             bool ellipse, CRgn* source, CRgn* target)
{
    if (graph == nullptr)
        return false;
    const POINT a = MapThroughGraph(*graph, size, x1, y1);
    const POINT b = MapThroughGraph(*graph, size, x2, y2);
    const RECT span{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    if (span.left >= span.right || span.top >= span.bottom)
        return true;
    CRgn shape, both;
    const BOOL made = ellipse ? shape.CreateEllipticRgn(span.left, span.top, span.right, span.bottom)
                              : shape.CreateRectRgnIndirect(&span);
    if (!made || !both.CreateRectRgn(0, 0, 0, 0) || source == nullptr || target == nullptr)
        return false;
    if (both.CombineRgn(source, &shape, RGN_AND) == ERROR)
        return false;
    return target->CombineRgn(target, &both, RGN_AND) != ERROR;
}

class DrawnRectangle : public odm::CRectangularShutter, public CShutterBase {
public:
    std::unique_ptr<odm::CShutterBase> Clone() const override { return std::make_unique<DrawnRectangle>(*this); }
    bool IntersectWithShape(SIZE size, ImageData::Graph* graph, CRgn* source, CRgn* target) override
    {
        return IntersectSpanned(graph, size, left, top, right, bottom, false, source, target);
    }
};

class DrawnCircle : public odm::CCircularShutter, public CShutterBase {
public:
    std::unique_ptr<odm::CShutterBase> Clone() const override { return std::make_unique<DrawnCircle>(*this); }
    bool IntersectWithShape(SIZE size, ImageData::Graph* graph, CRgn* source, CRgn* target) override
    {
        return IntersectSpanned(graph, size, centreX - radius, centreY - radius, centreX + radius, centreY + radius,
                                true, source, target);
    }
};

// Rectangles and circles that draw themselves; with `plainCircles` circles of the object model
// alone, which cannot be drawn.
class DrawingShapeFactory : public odm::shutter::factory::Interface {
public:
    explicit DrawingShapeFactory(bool plainCircles = false) : m_plainCircles(plainCircles) {}
    std::unique_ptr<odm::CRectangularShutter> CreateRectangular() override
    {
        return std::make_unique<DrawnRectangle>();
    }
    std::unique_ptr<odm::CPolygonalShutter> CreatePolygonal() override
    {
        return std::make_unique<odm::CPolygonalShutter>();
    }
    std::unique_ptr<odm::CCircularShutter> CreateCircular() override
    {
        if (m_plainCircles)
            return std::make_unique<odm::CCircularShutter>();
        return std::make_unique<DrawnCircle>();
    }
    std::unique_ptr<odm::CBitmapShutter> CreateBitmap() override { return std::make_unique<odm::CBitmapShutter>(); }

private:
    bool m_plainCircles;
};

// A presentation state's overlay module that owns its overlays.
class OwningOverlayModule final : public CPresentationStateOverlay {
public:
    explicit OwningOverlayModule(std::unique_ptr<odm::COverlayPRObject> overlay) : m_overlay(std::move(overlay)) {}
    odm::COverlayPRObject* GetOverlayObject() const override { return m_overlay.get(); }
    bool HasBitmapShutter() const override { return false; }
    bool ApplyToImage(const utility::intrusive_ptr<odm::Image>&, odm::NotificationSendCache_I*) override { return false; }

private:
    std::unique_ptr<odm::COverlayPRObject> m_overlay;
};

// The view with the switches the tests turn.
class ShutterView : public CImageView {
public:
    using CImageView::OverlayTileStore;
    void SetShuttersShown(bool on) { m_shuttersShown = on; }
    void SetOrientationCode(std::int32_t code)
    {
        m_processing.SetOrientation(&code, false, true);
        m_dataProperties.SetOrientation(code);
    }
    std::int32_t OrientationCode() const { return m_processing.orientation; }
    const OverlayTileStore& TileStore() const { return m_overlayTiles; }
};

// CT_small is 128 x 128.
constexpr int kImageSize = 128;

// The overlay plane's bit at (row, column): a pattern that differs from its own transpose.
inline bool OverlayBit(int row, int column)
{
    return (row * 3 + column * 7) % 11 < 4;
}

// A graphics plane of `group` of the image's size at the origin with the bits `set` answers
// true for (row, column), packed from the least significant bit of the first word.
inline void PutOverlayPlaneOf(DcmItem& data, Uint16 group, const std::function<bool(int, int)>& set)
{
    std::vector<Uint16> words(std::size_t(kImageSize * kImageSize / 16), 0);
    for (int row = 0; row < kImageSize; ++row)
        for (int column = 0; column < kImageSize; ++column)
            if (set(row, column)) {
                const int bit = row * kImageSize + column;
                words[std::size_t(bit / 16)] = Uint16(words[std::size_t(bit / 16)] | (1u << (bit % 16)));
            }
    data.putAndInsertUint16(DcmTagKey(group, 0x0010), kImageSize);
    data.putAndInsertUint16(DcmTagKey(group, 0x0011), kImageSize);
    data.putAndInsertString(DcmTagKey(group, 0x0040), "G");
    data.putAndInsertString(DcmTagKey(group, 0x0050), "1\\1");
    data.putAndInsertUint16(DcmTagKey(group, 0x0100), 1);
    data.putAndInsertUint16(DcmTagKey(group, 0x0102), 0);
    data.putAndInsertUint16Array(DcmTag(group, 0x3000, EVR_OW), words.data(), static_cast<unsigned long>(words.size()));
}

// Group 6000 with the pattern of OverlayBit.
inline void PutOverlayPlane(DcmDataset& data)
{
    PutOverlayPlaneOf(data, 0x6000, OverlayBit);
}

// A rectangular shutter from column 32 to 96 and row 40 to 100.
inline void PutRectangularShutter(DcmDataset& data)
{
    data.putAndInsertString(DCM_ShutterShape, "RECTANGULAR");
    data.putAndInsertString(DCM_ShutterLeftVerticalEdge, "32");
    data.putAndInsertString(DCM_ShutterRightVerticalEdge, "96");
    data.putAndInsertString(DCM_ShutterUpperHorizontalEdge, "40");
    data.putAndInsertString(DCM_ShutterLowerHorizontalEdge, "100");
}

// A circle of radius 40 round column 60, row 64.
inline void PutCircularShutter(DcmDataset& data)
{
    data.putAndInsertString(DCM_ShutterShape, "CIRCULAR");
    data.putAndInsertString(DCM_CenterOfCircularShutter, "64\\60");
    data.putAndInsertString(DCM_RadiusOfCircularShutter, "40");
}

class DisplayShutterScene : public drawtest::ImageViewDrawScene {
protected:
    DisplayShutterScene() { odm::InstallShutterFactory(std::make_unique<DrawingShapeFactory>()); }
    ~DisplayShutterScene() override
    {
        DestroyShutterView();
        odm::InstallShutterFactory(nullptr);
    }

    // One copy of CT_small changed by `edit`; its image, or null.
    imageviewtest::ImagePtr ImportCtSmall(const std::function<void(DcmDataset&)>& edit)
    {
        const std::vector<imageviewtest::ImagePtr> copies = ImportCopies("CT_small.dcm", 1, edit);
        return copies.empty() ? nullptr : copies.front();
    }

    // The image shown in a view of the pane's top left, painted once.
    ShutterView* ShowInView(const imageviewtest::ImagePtr& image, int width = kCellSize, int height = kCellSize,
                            int backgroundMode = 3)
    {
        DestroyShutterView();
        shutterView = std::make_unique<ShutterView>();
        if (pane == nullptr || !shutterView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, width, height},
                                                    pane, CImageView::kImageViewControlId))
            return nullptr;
        shutterView->SetPane(pane);
        shutterView->SetBackgroundMode(backgroundMode);
        shutterView->ShowObject(At(image), 0, false, false);
        Paint(*shutterView);
        return shutterView.get();
    }

    void DestroyShutterView() { shutterView.reset(); }

    std::unique_ptr<ShutterView> shutterView;
};

}
