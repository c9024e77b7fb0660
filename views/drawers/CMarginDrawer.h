#pragma once
// The margins (grown or shrunk copies) of the structures of the view's series, in a fine dotted pen.
#include "views/drawers/CStructureDrawer.h"

namespace views {

class CMarginDrawer : public CStructureDrawer {
public:
    std::wstring GetTypeName() const override { return L"MarginDrawer"; }
    DrawerKind GetDrawerKind() const override { return DrawerKind::Margin; }

    // The margins of the structures of all open studies that belong to the series.
    void DrawSeriesStructures(const utility::intrusive_ptr<odm::Series>& series, CDC& dc,
                              const odm::CorrelationBase_C* correlation) override;
    // The margin pen whatever the kind and width: one unit wide, dotted, dark.
    platform::GdiHandle<HPEN> CreatePen(std::uint32_t colorValue, StructurePenKind kind, int width) override;

    // The structure's margin, only in the view's own series and while the structure and its
    // margin are both visible.
    void DrawMargin(CDC& dc, IStructure& structure, const odm::CorrelationBase_C* correlation);
};

}
