#pragma once
// The palette beside a pane when the views make none (no views registered): a plain child window
// of the working area that paints nothing and reads its side ("Align" of the palette settings)
// when made.
#include "platform/mfc/core/CWnd.h"
#include "workspace/segments/IColorPaletteView.h"

#include <cstdint>

class CStandInColorPaletteView final : public CWnd, public IColorPaletteView {
public:
    CStandInColorPaletteView();

    CWnd& GetWnd() override { return *this; }
    std::int32_t GetAlign() const override { return m_align; }

private:
    std::int32_t m_align;
};
