#pragma once
// A ribbon button: an optional small image (by index in its group's images) and an optional
// text, framed and filled by the visual manager in its state. A click sends its command.
#include "platform/mfc/CMFCRibbonBaseElement.h"

class CMFCRibbonButton : public CMFCRibbonBaseElement {
public:
    static const CRuntimeClass kRuntimeClass;
    [[nodiscard]] const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // Room around the image and the text, at the standard size.
    static constexpr int kMargin = 3;
    // The side of a small image at the standard size.
    static constexpr int kSmallImageSize = 16;

    CMFCRibbonButton() = default;
    // `smallImage` -1: no image.
    CMFCRibbonButton(UINT id, LPCWSTR text, int smallImage = -1);
    ~CMFCRibbonButton() override;

    void SetImageIndex(int index) { m_nSmallImageIndex = index; }
    [[nodiscard]] int GetImageIndex() const { return m_nSmallImageIndex; }
    // The room an image takes: kSmallImageSize times the ribbon image scale, square.
    [[nodiscard]] static CSize GetImageSize();

    void CopyFrom(const CMFCRibbonBaseElement& source) override;
    // The image's room (when it has an image or no text), the text's width and the margins.
    CSize GetRegularSize(CDC* dc) override;
    void OnDraw(CDC* dc) override;

protected:
    // The image of the button into `rect`; nothing for an index its images do not hold.
    virtual void DrawImage(CDC* dc, const CRect& rect);
    // The text alone, as a status bar's texts are drawn (a label, a static pane).
    void DrawPlainText(CDC* dc);

    int m_nSmallImageIndex = -1;
};
