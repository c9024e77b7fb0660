#pragma once
// Draws the state images of a strip into rectangles of any size with 9-grid scaling: the four
// corners keep their size, the edges stretch along their length and the middle stretches both
// ways. The strip is a 32-bit picture with premultiplied alpha; drawing blends it over the DC.
//
// A renderer that could not be made (a missing resource, a strip that is no whole number of
// state images, a grid larger than the image) draws nothing. A rectangle narrower or lower than
// its two corners (or edges) together shrinks both in proportion, left' = width * left / (left +
// right) and right' = width - left', so they meet and never overlap.
#include "platform/base/Types.h"
#include "platform/mfc/looks/CMFCControlRendererInfo.h"
#include "platform/mfc/core/CObject.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CSize.h"

#include <memory>

class CArchive;
class CDC;

namespace platform {
class PixelBuffer;
}

class CMFCControlRenderer : public CObject {
public:
    static const CRuntimeClass kRuntimeClass;

    // Where FillInterior places the middle image along one axis: stretched over the rectangle,
    // or at its own size at the start, in the centre or at the end.
    enum Alignment : int { AlignStretch = 0, AlignStart = 1, AlignCenter = 2, AlignEnd = 3 };

    CMFCControlRenderer();
    ~CMFCControlRenderer() override;

    // Drawing hooks, in this order for the renderers that derive from this one.
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    // A renderer keeps nothing in an archive: it is made again from its resource.
    virtual void Serialize(CArchive& archive);
    // Loads the strip `params` names and keeps the grid. False, leaving the renderer empty, for
    // a missing or unreadable resource, a resource number above 0xFFFF, an empty image, a strip
    // that is no whole number of images, or a grid whose corners, edges or middle do not fit
    // the image.
    virtual BOOL Create(const CMFCControlRendererInfo& params);
    // The state image `index` over the whole of `rect`: middle, edges and corners. `alpha`
    // scales the strip's own opacity. An index outside the strip draws nothing.
    virtual void Draw(CDC* dc, CRect rect, UINT index = 0, BYTE alpha = 255);
    // The edges and corners only.
    virtual void DrawFrame(CDC* dc, CRect rect, UINT index = 0, BYTE alpha = 255);
    // The middle image stretched over `rect`.
    virtual void FillInterior(CDC* dc, CRect rect, UINT index = 0, BYTE alpha = 255);
    // The middle image placed in `rect` along each axis as the alignment says.
    virtual void FillInterior(CDC* dc, CRect rect, Alignment horizontal, Alignment vertical, UINT index = 0,
                              BYTE alpha = 255);

    // Empties the renderer.
    void CleanUp();
    BOOL IsValid() const { return m_strip != nullptr; }
    const CMFCControlRendererInfo& GetParams() const { return m_params; }
    // The state-image size and the number of state images in the strip.
    CSize GetImageSize() const { return m_imageSize; }
    UINT GetImageCount() const { return m_imageCount; }
    // The strip; it stays the renderer's.
    HBITMAP GetStripBitmap() const;
    // In right-to-left drawing the left and right pieces change places.
    void Mirror(BOOL mirror = TRUE) { m_mirror = mirror != FALSE; }
    BOOL IsMirror() const { return m_mirror; }

    // The destination pieces of the 9-grid in `rect` (after any shrinking): the corners'
    // widths and heights in left/top/right/bottom, the edges' likewise.
    struct GridSizes {
        CRect corners;
        CRect sides;
    };
    GridSizes GridSizesIn(const CRect& rect) const;

protected:
    // Takes over `strip` (a 32-bit top-down DIB section with premultiplied alpha) with the grid
    // of `params`, whose resource is not read; for renderers that make their strip themselves.
    // False, the strip deleted and the renderer empty, under the rules of Create.
    BOOL AttachStrip(HBITMAP strip, const CMFCControlRendererInfo& params);
    // The strip's pixels, for renderers that change them after making them.
    platform::PixelBuffer* Strip() const { return m_strip.get(); }
    // The grid itself, for renderers that turn their strip.
    CMFCControlRendererInfo& Params() { return m_params; }

private:
    // The state image's top left in the strip; false outside the strip.
    bool ImageOrigin(UINT index, POINT& origin) const;
    void Blend(CDC* dc, const RECT& target, POINT origin, const RECT& source, BYTE alpha) const;
    void DrawPieces(CDC* dc, const CRect& rect, UINT index, BYTE alpha, bool frame, bool interior);

    CMFCControlRendererInfo m_params;
    std::unique_ptr<platform::PixelBuffer> m_strip;
    CSize m_imageSize;
    UINT m_imageCount = 0;
    bool m_vertical = false;   // the states run downwards
    bool m_mirror = false;
};
