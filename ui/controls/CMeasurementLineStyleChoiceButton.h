#pragma once
// The choice of how measurement lines end: plain, arrow, bar, square or diamond, each shown as a
// line with that end.
#include "ui/controls/CGraphicChoiceButton.h"

#include <map>

class CMeasurementLineStyleChoiceButton : public CGraphicChoiceButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CMeasurementLineStyleChoiceButton();
    ~CMeasurementLineStyleChoiceButton() override;

    // The five line styles as items, each with its style number as data.
    void FillLineStyles();

    void DrawItemGraphic(int index, Gdiplus::Graphics& graphics, const CRect& rect) override;
    void DrawEntryGraphic(int index, Gdiplus::Graphics& graphics, const CRect& rect) override;

private:
    std::map<int, int> m_lineStyles; // item index to style
};
