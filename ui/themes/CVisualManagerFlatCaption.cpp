// The flat caption's painting: its background, icon, buttons and text.
#include "ui/themes/CVisualManagerFlat.h"

void CVisualManagerFlat::DrawFlatCaption(CDC* /*dc*/, CWnd* /*window*/,
                                         const std::vector<CMFCCaptionButton*>& /*captionButtons*/,
                                         const CRect& /*rectCaption*/, HICON /*icon*/, const FlatCaptionText& /*text*/,
                                         BOOL /*active*/, BOOL /*maximized*/)
{
}

void CVisualManagerFlat::DrawCaptionButton(CDC* /*dc*/, CRect /*rect*/, UINT /*command*/, CaptionButtonState /*state*/,
                                           BOOL /*active*/)
{
}

COLORREF CVisualManagerFlat::GetCaptionButtonBackColor(UINT /*command*/, CaptionButtonState /*state*/,
                                                       BOOL /*active*/) const
{
    return m_clrCaption;
}

COLORREF CVisualManagerFlat::GetCaptionButtonGlyphColor(UINT /*command*/, CaptionButtonState /*state*/,
                                                        BOOL /*active*/) const
{
    return m_clrActiveGlyph;
}

CSkinnedControlRenderer* CVisualManagerFlat::GetCaptionButtonRenderer()
{
    return nullptr;
}

CFont* CVisualManagerFlat::GetCaptionFont()
{
    return &m_flatCaptionFont;
}

void CVisualManagerFlat::DrawCaptionTitle(CDC* /*dc*/, CRect /*rectText*/, const FlatCaptionText& /*text*/,
                                          BOOL /*active*/)
{
}

void CVisualManagerFlat::DrawCaptionText(CDC* /*dc*/, CRect /*rect*/, std::wstring_view /*text*/, COLORREF /*color*/,
                                         UINT /*format*/)
{
}

CRect CVisualManagerFlat::GetCaptionIconRect(const CRect& rectCaption) const
{
    return {rectCaption.left, rectCaption.top, rectCaption.left, rectCaption.top};
}

HICON CVisualManagerFlat::GetWindowIconHandle(CWnd* /*window*/, WPARAM /*size*/) const
{
    return nullptr;
}

HICON CVisualManagerFlat::GetCaptionIcon(CWnd* /*window*/, platform::GdiHandle<HICON, &DestroyIcon>& /*copy*/) const
{
    return nullptr;
}
