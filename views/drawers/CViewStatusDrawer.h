#pragma once
// The corner-text icon that tells whether the view is pinned or which part its segment plays in
// segment synchronisation: leading a group, or following a primary automatically or by hand,
// with the link active or not.
#include "views/drawers/CInformationDrawer.h"

namespace views {

class CViewStatusDrawer : public CInformationDrawer {
public:
    // The icons, each 32 x 32 in the resource module.
    static constexpr int kPinnedIcon = 826;
    static constexpr int kLeaderIcon = 827;
    static constexpr int kAutomaticFollowerIcon = 828;
    static constexpr int kAutomaticFollowerInactiveIcon = 829;
    static constexpr int kManualFollowerIcon = 830;
    static constexpr int kManualFollowerInactiveIcon = 831;

    int GetType() const override { return static_cast<int>(InformationType::ViewStatus); }
    std::wstring GetTypeName() const override { return L"ViewStatusDrawer"; }
    // 20 x 21 for a pinned view, 22 x 22 when its segment leads or follows, else nothing.
    void GetSize(RECT& size, CDC* dc) override;
    void DrawAt(CDC* dc, const RECT& rect) override;
    void DrawAtGL(CDC* dc, const RECT& rect) override;

    // The icon the view shows now; 0 for none.
    int GetIconId() const;
};

}
