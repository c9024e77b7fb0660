#pragma once
// Drawing the pooled vector pictures into any rectangle, keeping their aspect ratio, and the
// lookups of the table of named pictures. Any interface thread.
#include "platform/base/Types.h"
#include "platform/gdiplus/GdiplusTypes.h"

#include <set>
#include <string>

namespace emf_utils {

// Bits of DrawPicture's flags.
inline constexpr UINT kPictureTaller = 0x1;    // a short destination grows by a third of its height
inline constexpr UINT kPictureFullWidth = 0x2; // a narrow destination is widened to the target

// Draws the picture into `target` (pixels of `dc`); true when drawn. With `darkLook` and the
// mammography look being the dark one, opaque black is drawn light grey. Identifiers above
// 65,535, missing pictures and targets without area draw nothing.
[[nodiscard]] bool DrawPicture(UINT resourceId, HDC dc, const Gdiplus::RectF& target, UINT flags, bool darkLook);
// The part of `target` the picture fills: the target narrowed to the picture's aspect ratio and
// centred; all zero for an identifier above 65,535, a missing picture, or a picture or target
// without area.
Gdiplus::RectF FitPicture(UINT resourceId, const Gdiplus::RectF& target);

const std::wstring& GetPictureName(UINT resourceId);
// -1 for a name the table does not hold.
int GetPictureId(const std::wstring& name);
std::set<UINT> GetPictureGroup(DWORD groupKey);
// The group key of a picture kind and its variant (a byte).
DWORD MakePictureGroupKey(int kind, BYTE variant);
// The pool keeps no renderers of its own: always false.
[[nodiscard]] bool RemovePictureRenderer(UINT resourceId);

}
