#pragma once
// A passive colour bar over the whole static: one map, or in pair mode a fusion map summed with
// its partner's opposite columns, with an optional label at the top. Shows a light beige area
// while it has no map.
#include "imagedata/ColorMap.h"
#include "platform/mfc/controls/CStatic.h"

#include <string>

class CColorMapIndicator : public CStatic {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    CColorMapIndicator();
    ~CColorMapIndicator() override;

    // In pair mode an inverted fusion form is taken as its normal form (the partner supplies the
    // other direction). Repaints, erasing, only when the map changes.
    void SetColorMap(const ColorMaps::ColorMap& map);
    // In pair mode the fusion partner of the map's normal form; else, and for a map without
    // partner, empty.
    ColorMaps::ColorMap GetPartner() const;

    const ColorMaps::ColorMap& GetColorMap() const { return colorMap; }

    // Set by the owner directly; a change shows on the next paint.
    bool pairMode = false;
    std::wstring label; // empty: no label

protected:
    void OnPaint();

private:
    ColorMaps::ColorMap colorMap; // set through SetColorMap, which repaints
};
