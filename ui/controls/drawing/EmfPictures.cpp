/*
 * Turns a picture number and a target rectangle into one GDI+ draw call, and forwards name, number
 * and group lookups to the pool. Fitting and drawing both take the pool's lock before fetching the
 * picture and hold it until they are done with it. Drawing starts from the same fitted rectangle
 * that the fit query returns, but its flags may then enlarge it, so the two can differ.
 */
#include "ui/controls/drawing/EmfPictures.h"

#include "platform/gdiplus/GdiplusFlat.h"
#include "settings/MammographyDisplaySettings.h"
#include "ui/controls/drawing/CPoolEMFs.h"

#include <memory>

namespace {

// Sides at or below this are taken as no area at all.
constexpr Gdiplus::REAL kNoArea = 1.1920929e-7f;
constexpr UINT kLargestResourceId = 65535;
constexpr int kDarkLook = 5;

bool HasArea(Gdiplus::REAL width, Gdiplus::REAL height)
{
    return width > kNoArea && height > kNoArea;
}

struct GraphicsRelease {
    void operator()(GpGraphics* graphics) const noexcept { GdipDeleteGraphics(graphics); }
};

Gdiplus::RectF Fit(const RECT& source, const Gdiplus::RectF& target)
{
    const auto w = static_cast<Gdiplus::REAL>(source.right - source.left);
    const auto h = static_cast<Gdiplus::REAL>(source.bottom - source.top);
    if (!HasArea(w, h) || !HasArea(target.Width, target.Height))
        return {};
    // A picture relatively wider than the target takes the full width and is centred vertically:
    // 2000 by 1000 units in a 100 by 100 target gives a height of 50, placed 25 down. Otherwise it
    // takes the full height and is centred horizontally.
    if (w / h > target.Width / target.Height) {
        const Gdiplus::REAL height = target.Width * h / w;
        return {target.X, target.Y + (target.Height - height) / 2, target.Width, height};
    }
    const Gdiplus::REAL width = target.Height * w / h;
    return {target.X + (target.Width - width) / 2, target.Y, width, target.Height};
}

}

namespace emf_utils {

Gdiplus::RectF FitPicture(UINT resourceId, const Gdiplus::RectF& target)
{
    // Turned away before the pool is asked, which would otherwise keep an empty entry for each
    // such number.
    if (resourceId > kLargestResourceId)
        return {};
    CPoolEMFs& pool = CPoolEMFs::Instance();
    const auto lock = pool.Lock();
    const CEMF& picture = pool.GetPicture(resourceId);
    if (!picture.HasPicture())
        return {};
    return Fit(picture.GetSourceRect(), target);
}

bool DrawPicture(UINT resourceId, HDC dc, const Gdiplus::RectF& target, UINT flags, bool darkLook)
{
    if (resourceId > kLargestResourceId)
        return false;
    // Read before the pool's lock is taken, so that it never nests with the settings lock.
    const bool mapBlack = darkLook && Settings::GetMammoLook() == kDarkLook;

    CPoolEMFs& pool = CPoolEMFs::Instance();
    const auto lock = pool.Lock();
    const CEMF& picture = pool.GetPicture(resourceId);
    if (!picture.HasPicture() || !HasArea(target.Width, target.Height))
        return false;
    const RECT& source = picture.GetSourceRect();
    Gdiplus::RectF destination = Fit(source, target);
    if (!HasArea(destination.Width, destination.Height))
        return false;
    // Grows only when the target is more than one and a half times as high as the fitted picture,
    // so the new height, four thirds of the old, still fits. With a target height of 100 and a
    // fitted height of 50, 200 exceeds 150: the height becomes about 66.7 and the top moves up by
    // about 8.3, which keeps the centre.
    if ((flags & kPictureTaller) != 0 && target.Height * 2 > destination.Height * 3) {
        const Gdiplus::REAL grown = destination.Height / 3;
        destination.Y -= grown / 2;
        destination.Height += grown;
    }
    // Only the width changes, so the aspect ratio is given up here.
    if ((flags & kPictureFullWidth) != 0 && destination.Width < target.Width) {
        destination.X = target.X;
        destination.Width = target.Width;
    }

    GpGraphics* made = nullptr;
    if (GdipCreateFromHDC(dc, &made) != Gdiplus::Ok || made == nullptr)
        return false;
    const std::unique_ptr<GpGraphics, GraphicsRelease> graphics(made);
    GpImageAttributes* attributes = nullptr;
    if (mapBlack) {
        // Takes the pool's lock a second time on this thread, which works because the mutex is
        // recursive. Without the remap nothing is drawn, rather than black on a dark surface.
        attributes = pool.GetDarkLookRemap();
        if (attributes == nullptr)
            return false;
    }
    return GdipDrawImageRectRect(graphics.get(), picture.GetPicture(), destination.X, destination.Y, destination.Width,
                                 destination.Height, static_cast<Gdiplus::REAL>(source.left),
                                 static_cast<Gdiplus::REAL>(source.top),
                                 static_cast<Gdiplus::REAL>(source.right - source.left),
                                 static_cast<Gdiplus::REAL>(source.bottom - source.top), Gdiplus::UnitPixel, attributes,
                                 nullptr, nullptr) == Gdiplus::Ok;
}

const std::wstring& GetPictureName(UINT resourceId)
{
    return CPoolEMFs::Instance().GetName(resourceId);
}

int GetPictureId(const std::wstring& name)
{
    return CPoolEMFs::Instance().GetId(name);
}

std::set<UINT> GetPictureGroup(DWORD groupKey)
{
    return CPoolEMFs::Instance().GetGroup(groupKey);
}

DWORD MakePictureGroupKey(int kind, BYTE variant)
{
    DWORD base = 0;
    switch (kind) {
    case -1:
        return 0x80000;
    case 1:
    case 3:
        base = 0x20000;
        break;
    case 2:
    case 4:
    case 7:
    case 8:
    case 9:
    case 10:
        base = 0x40000;
        break;
    case 5:
    case 6:
    case 11:
        base = 0x10000;
        break;
    default:
        return 0;
    }
    // The variant sits above the base bits, so the two cannot collide: kind 5 with variant 2 gives
    // 0x200000 + 0x10000 = 0x210000. Kind -1 and unknown kinds have returned already and ignore
    // the variant.
    return (static_cast<DWORD>(variant) << 20) + base;
}

bool RemovePictureRenderer([[maybe_unused]] UINT resourceId)
{
    return false;
}

}
