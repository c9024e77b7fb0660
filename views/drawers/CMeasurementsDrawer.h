#pragma once
// The place in a view's drawer list where the measurement manager paints the view's
// measurements, so that they keep the paint order and follow the view's measurement switch like
// any other overlay.
#include "views/drawers/CDrawer.h"

#include <cstdint>

namespace views {

class CMeasurementsDrawer : public CDrawer {
public:
    // Only a view whose window exists and that shows measurements; the drawer starts visible as
    // the measurements setting of the view's frame says.
    [[nodiscard]] bool Attach(CBaseView* view) override;
    void Draw(CDC* dc) override;
    // Hiding lets the linked measurements and the value ratio let go of the view first, so that
    // nothing they show for it outlives the switch.
    void SetVisible(bool visible) override;
    std::wstring GetTypeName() const override { return L"MeasurementDrawer"; }
    DrawerClass GetDrawerClass() const override { return DrawerClass::Measurements; }
    DrawerKind GetDrawerKind() const override { return DrawerKind::Measurements; }
};

}
