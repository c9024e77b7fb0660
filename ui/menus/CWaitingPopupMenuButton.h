#pragma once
// A menu item that shows the animated waiting picture while a menu's content is still on its way.
// Its text is made by FormatWaitingButtonName: the marker, the number of the bitmap's entry in
// the thread's menu-payload table and ":WAITTING"; the item keeps its own reference to the bitmap.
#include "core/events/intrusive_ptr.h"
#include "ui/dialogs/animate/Bitmap.h"
#include "ui/menus/CQuenryCustomMenuButton.h"

#include <string_view>

class CWaitingPopupMenuButton : public CQuenryCustomMenuButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    static constexpr std::wstring_view kMarker = L"# WAITTING BUTTON #";

    CWaitingPopupMenuButton() = default;
    ~CWaitingPopupMenuButton() override;

    // Copies the item, then takes a reference to the bitmap of the payload entry whose number
    // follows the marker (an unknown number leaves the item without one: nothing is drawn).
    void CopyFrom(const CMFCToolBarButton& source) override;
    // The bitmap's current frame over the whole item; no text.
    void OnDraw(CDC* dc, const CRect& rect, CMFCToolBarImages* images, BOOL horizontal = TRUE,
                BOOL customizeMode = FALSE, BOOL highlighted = FALSE, BOOL drawBorder = TRUE,
                BOOL grayDisabledButtons = TRUE) override;

    const utility::intrusive_ptr<Animate::Bitmap>& GetBitmap() const { return m_bitmap; }

private:
    utility::intrusive_ptr<Animate::Bitmap> m_bitmap;
};
