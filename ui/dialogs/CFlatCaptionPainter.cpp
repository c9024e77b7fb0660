#include "ui/dialogs/CFlatCaptionPainter.h"

#include "ui/controls/CSkinnedControlRenderer.h"

CFlatCaptionPainter::CFlatCaptionPainter() = default;
CFlatCaptionPainter::~CFlatCaptionPainter() = default;

void CFlatCaptionPainter::Paint(const FlatCaptionPaintInput& input)
{
    (void)input;
}

COLORREF CFlatCaptionPainter::CaptionBackground(const FlatCaptionPaintInput& input)
{
    if (input.captionColor != CLR_INVALID)
        return input.captionColor;
    return input.darkCaption ? kDarkCaption : kLightCaption;
}

CRect CFlatCaptionPainter::TitleRect(const CRect& caption, const CRect& icon, int buttonWidth, bool hasMinimizeBox,
                                     bool hasMaximizeBox)
{
    const int left = icon.IsRectEmpty() ? caption.left : icon.right;
    const int right = caption.right - (1 + (hasMaximizeBox ? 1 : 0) + (hasMinimizeBox ? 1 : 0)) * buttonWidth;
    if (caption.IsRectEmpty() || right < left)
        return CRect();
    return CRect(left, caption.top, right, caption.bottom);
}

LPCWSTR CFlatCaptionPainter::ButtonStyleName(double scale)
{
    if (scale >= 2.0)
        return L"CAPTION_BUTTON_200";
    if (scale >= 1.5)
        return L"CAPTION_BUTTON_150";
    if (scale >= 1.25)
        return L"CAPTION_BUTTON_125";
    return L"CAPTION_BUTTON_100";
}
