#pragma once
// Room for an icon in a corner-text cell while the image view moves or pans its image (view
// modes 4 and 5). The drawer keeps the icon loaded but paints nothing in the room it reserves.
#include "platform/gdi/IconFunctions.h"
#include "views/drawers/CInformationDrawer.h"

namespace views {

class CIconDrawer : public CInformationDrawer {
public:
    static constexpr int kIconId = 10238;

    // Loads the shared icon of the resource module at the default size and takes its bitmaps.
    CIconDrawer();
    // Deletes the icon's bitmaps; the shared icon stays.
    ~CIconDrawer() override;

    int GetType() const override { return static_cast<int>(InformationType::IconDrawer); }
    std::wstring GetTypeName() const override { return L"IconDrawer"; }
    // 32 x 32 while visible in view mode 4 or 5 on a 2D image view with a current image; else
    // nothing.
    void GetSize(RECT& size, CDC* dc) override;

    // Whether the last size asked for reserved room.
    bool IsShown() const { return m_shown; }
    HICON GetIcon() const { return m_icon; }

private:
    bool m_shown = false;
    HICON m_icon = nullptr; // shared: never destroyed
    ICONINFO m_iconInfo{};
};

}
