#pragma once
// A strip of equally sized button images, as the bars draw them: 32-bit pixels with
// premultiplied alpha, the images side by side from the left. Strips come from bitmap or PNG
// resources of a module. A strip without any transparent pixel (one saved without alpha) takes
// the pixels of its transparent colour (magenta, 0xFF00FF, unless set) as transparent.
//
// Drawing blends an image over the DC. A strip drawn by several interface threads at once (the
// process-wide images of the bars) must be switched to multi-threaded use
// (SetMultiThreadedToolbarImages): then one process-wide lock is held around every use of a
// strip's drawing context (drawing, loading, greying, copying), since a memory DC is not shared
// between threads without it. Without the switch a strip belongs to one thread.
#include "platform/base/Types.h"
#include "platform/mfc/core/CObject.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CSize.h"

#include <memory>

class CDC;

namespace platform {
class PixelBuffer;
}

class CMFCToolBarImages : public CObject {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // The size of the images until set: 16 x 15.
    static constexpr CSize kDefaultImageSize{16, 15};
    // The transparent colour of strips saved without alpha until set.
    static constexpr COLORREF kDefaultTransparentColor = RGB(255, 0, 255);

    CMFCToolBarImages();
    ~CMFCToolBarImages() override;

    // The image size the strip is cut by. Changing it keeps the pixels and recounts the images.
    void SetImageSize(CSize size);
    CSize GetImageSize() const { return m_sizeImage; }
    // Whole images in the strip: its width over the image width.
    int GetCount() const;
    BOOL IsValid() const { return GetCount() > 0 ? TRUE : FALSE; }
    void SetTransparentColor(COLORREF color) { m_clrTransparent = color; }
    COLORREF GetTransparentColor() const { return m_clrTransparent; }

    // Loads the bitmap (or, failing that, the "PNG" resource) `resourceId` of `module` (null: the
    // current resource module). With `add` the images are added after the ones held, cut to the
    // image size; otherwise they replace them. A strip lower than the image size is padded with
    // transparent rows; a strip whose width is no whole number of images loses its last partial
    // image. When automatic image scaling is on and the image scale is not 1, the loaded strip is
    // scaled by it (and so is the image size, when nothing was added). FALSE, nothing changed,
    // for a missing or unreadable resource.
    BOOL Load(UINT resourceId, HINSTANCE module = nullptr, BOOL add = FALSE);
    // The same from a bitmap (32-bit, 24-bit or any the GDI reads); the caller keeps it.
    BOOL AddBitmap(HBITMAP bitmap, BOOL add = TRUE);
    // Adds `count` empty (transparent) images.
    void AddEmptyImages(int count);
    // Drops every image (the image size stays).
    void Clear();
    // Makes this strip a copy of `source` (images, size, transparent colour).
    BOOL CopyTo(CMFCToolBarImages& destination) const;
    // Copies the images of `source` over this strip's from index `first` on, adding images
    // where the strip ends. When the image sizes differ, this strip is first scaled to the
    // source's image size, so that all its images keep one size. FALSE for a first index below
    // 0 or beyond the count, or an empty source.
    BOOL ReplaceImages(int first, const CMFCToolBarImages& source);
    // Scales the strip and the image size by `scale` (smoothly). FALSE for a scale of 0 or less.
    BOOL SmoothResize(double scale);
    // The factor the images were scaled by since loading (1 unless scaled).
    double GetScale() const { return m_dblScale; }

    // Turns every image grey: a pixel's luminance (299 r + 587 g + 114 b) / 1000 moved
    // `luminancePercent` (0..100) of the way towards white; alpha stays. FALSE when empty.
    BOOL GrayImages(int luminancePercent);
    // The grey that GrayImages gives an opaque colour.
    static BYTE GrayOf(COLORREF color, int luminancePercent);

    // Blends image `index` with its top left at (x, y). `disabled` draws it grey at the
    // process-wide disabled luminance (CMFCToolBar's, 50 % unless set) from a grey copy made on
    // first need; `alpha` scales its opacity. An index outside the strip draws nothing (FALSE).
    BOOL Draw(CDC* dc, int x, int y, int index, BOOL highlighted = FALSE, BOOL disabled = FALSE, BYTE alpha = 255);
    // An icon of image `index` (the caller destroys it); null outside the strip.
    [[nodiscard]] HICON ExtractIcon(int index);
    // The pixel (x, y) of image `index` as 0xAARRGGBB (premultiplied); 0 outside it.
    DWORD GetImagePixel(int index, int x, int y) const;

    // The luminance the generated disabled images are drawn at (process-wide, 0..100).
    static void SetDisabledImageLuminance(int percent);
    static int GetDisabledImageLuminance();

private:
    // Takes over `strip` (a 32-bit top-down premultiplied picture) as the images after the held
    // ones (`add`) or in their place. Caller holds the lock.
    void TakeStrip(std::unique_ptr<platform::PixelBuffer> strip, bool add);
    void DropGrayCopy();
    void MakeTransparent(platform::PixelBuffer& strip) const;

    std::unique_ptr<platform::PixelBuffer> m_strip;
    std::unique_ptr<platform::PixelBuffer> m_grayStrip;   // made on first disabled draw
    int m_grayLuminance = -1;                              // of m_grayStrip
    CSize m_sizeImage = kDefaultImageSize;
    COLORREF m_clrTransparent = kDefaultTransparentColor;
    double m_dblScale = 1.0;
};
