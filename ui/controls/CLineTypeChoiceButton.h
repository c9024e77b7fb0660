#pragma once
// The choice of a line's dash pattern: solid, dotted, dashed and dash-dot, each shown as a line.
#include "ui/controls/CGraphicChoiceButton.h"

#include <map>

class CLineTypeChoiceButton : public CGraphicChoiceButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CLineTypeChoiceButton();
    ~CLineTypeChoiceButton() override;

    // The four line types as items, in the order solid, dotted, dashed, dash-dot, each with its
    // dash style (Gdiplus::DashStyle) as data.
    void FillLineTypes();

    void DrawItemGraphic(int index, Gdiplus::Graphics& graphics, const CRect& rect) override;
    void DrawEntryGraphic(int index, Gdiplus::Graphics& graphics, const CRect& rect) override;

private:
    std::map<int, int> m_dashStyles; // item index to dash style
};
