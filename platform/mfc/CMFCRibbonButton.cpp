/*
 * Measures and draws a ribbon button as an optional image followed by an optional text.
 * GetRegularSize and OnDraw share the same margins and image room, so a change to one layout must
 * be made in the other. The visual manager fills the button, supplies the text colour and draws
 * the border, while DrawImage finds the image list through the parent group or category.
 */
#include "platform/mfc/CMFCRibbonButton.h"

#include "platform/mfc/CDC.h"
#include "platform/mfc/CGlobalData.h"
#include "platform/mfc/CMFCToolBarImages.h"
#include "platform/mfc/CMFCRibbonButtonsGroup.h"
#include "platform/mfc/CMFCRibbonCategory.h"
#include "platform/mfc/CMFCVisualManager.h"

#include <algorithm>

const CRuntimeClass CMFCRibbonButton::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCRibbonButton, CMFCRibbonBaseElement>("CMFCRibbonButton");

CMFCRibbonButton::CMFCRibbonButton(UINT id, LPCWSTR text, int smallImage) : m_nSmallImageIndex(smallImage)
{
    m_nID = id;
    SetText(text);
}

CMFCRibbonButton::~CMFCRibbonButton() = default;

CSize CMFCRibbonButton::GetImageSize()
{
    // The fraction is cut off: a scale of 1.5 gives 24 pixels, and 1.3 gives 20 (from 20.8).
    const int side = static_cast<int>(kSmallImageSize * GetGlobalData().GetRibbonImageScale());
    return CSize{side, side};
}

void CMFCRibbonButton::CopyFrom(const CMFCRibbonBaseElement& source)
{
    CMFCRibbonBaseElement::CopyFrom(source);
    // A source of another element type passes on its base part only, and this button keeps its own
    // image index.
    if (const auto* button = dynamic_cast<const CMFCRibbonButton*>(&source))
        m_nSmallImageIndex = button->m_nSmallImageIndex;
}

CSize CMFCRibbonButton::GetRegularSize(CDC* dc)
{
    const CSize image = GetImageSize();
    const bool showsImage = m_nSmallImageIndex >= 0 || m_strText.empty();
    // At scale 1, an image with a text 40 wide and 13 high gives 3 + 16 + 3 + 40 + 3 = 65 by 22;
    // without the image the width is 46. A null DC leaves the text unmeasured.
    int width = 2 * kMargin + (showsImage ? image.cx : 0);
    int height = image.cy + 2 * kMargin;
    if (!m_strText.empty() && dc != nullptr) {
        const CSize text = dc->GetTextExtent(m_strText);
        width += text.cx + (showsImage ? kMargin : 0);
        height = std::max(height, static_cast<int>(text.cy) + 2 * kMargin);
    }
    return CSize{width, height};
}

void CMFCRibbonButton::DrawImage(CDC* dc, const CRect& rect)
{
    CMFCToolBarImages* images = nullptr;
    bool greyed = m_bIsDisabled != FALSE;
    // The group's images take precedence; a button with neither group nor category has no image
    // list and draws nothing.
    if (m_pParentGroup != nullptr)
        images = m_pParentGroup->GetImagesFor(*this, greyed);
    else if (m_pParentCategory != nullptr)
        images = &m_pParentCategory->GetSmallImages();
    if (dc == nullptr || images == nullptr)
        return;
    // Centred in the image's room; an index the images do not hold draws nothing.
    const CSize size = images->GetImageSize();
    (void)images->Draw(dc, rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2,
                       m_nSmallImageIndex, m_bIsHighlighted, greyed ? TRUE : FALSE);
}

void CMFCRibbonButton::OnDraw(CDC* dc)
{
    if (dc == nullptr || m_rect.IsRectEmpty())
        return;
    CMFCVisualManager* manager = CMFCVisualManager::GetInstance();
    // The fill comes first, since it would cover anything drawn earlier and its result is the text
    // colour.
    const COLORREF textColour = manager->OnFillRibbonButton(dc, this);
    CRect inside = m_rect;
    inside.DeflateRect(kMargin, kMargin);
    const CSize image = GetImageSize();
    // A button with neither image nor text still reserves the image room, as in GetRegularSize.
    if (m_nSmallImageIndex >= 0 || m_strText.empty()) {
        const CRect imageRect{inside.left, m_rect.top + (m_rect.Height() - image.cy) / 2, inside.left + image.cx,
                              m_rect.top + (m_rect.Height() - image.cy) / 2 + image.cy};
        if (m_nSmallImageIndex >= 0)
            DrawImage(dc, imageRect);
        inside.left = imageRect.right + kMargin;
    }
    if (!m_strText.empty() && !inside.IsRectEmpty()) {
        // The old mode and colour are put back below, so the DC leaves with the text settings it
        // came with.
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        const COLORREF oldColour = dc->SetTextColor(textColour);
        dc->DrawText(m_strText, &inside, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        dc->SetTextColor(oldColour);
        dc->SetBkMode(oldMode);
    }
    manager->OnDrawRibbonButtonBorder(dc, this);
}

void CMFCRibbonButton::DrawPlainText(CDC* dc)
{
    if (dc == nullptr || m_rect.IsRectEmpty() || m_strText.empty())
        return;
    CRect inside = m_rect;
    // Only the sides are narrowed, so the text is centred over the full height even in a low bar.
    inside.DeflateRect(kMargin, 0);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc->SetTextColor(CMFCVisualManager::GetInstance()->GetRibbonStatusBarTextColor(this));
    dc->DrawText(m_strText, &inside, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
}
