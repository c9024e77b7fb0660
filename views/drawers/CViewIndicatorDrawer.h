#pragma once
// The overview of the visible part of a zoomed mammogram, which only image views of a
// mammography frame window would show; no window of that kind exists, so the drawer holds its
// template place and takes no room.
#include "views/drawers/CTextDrawer.h"

namespace views {

class CViewIndicatorDrawer : public CTextDrawer {
public:
    int GetType() const override { return static_cast<int>(InformationType::ViewIndicator); }
    std::wstring GetTypeName() const override { return L"ViewIndicatorDrawer"; }
    void GetSize(RECT& size, CDC* dc) override;
    void DrawAt(CDC* dc, const RECT& rect) override;
    // "isVisible": false (the overview is never shown), then the text drawer's keys.
    bool WriteJson(Json::Value& object) override;
};

}
