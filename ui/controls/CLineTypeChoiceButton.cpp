#include "ui/controls/CLineTypeChoiceButton.h"

#include "platform/gdiplus/Gdiplus.h"
#include "ui/controls/LineChoiceGraphics.h"

const CRuntimeClass CLineTypeChoiceButton::kRuntimeClass =
    RuntimeClassFor<CLineTypeChoiceButton, CGraphicChoiceButton>("CLineTypeChoiceButton");

CLineTypeChoiceButton::CLineTypeChoiceButton() = default;
CLineTypeChoiceButton::~CLineTypeChoiceButton() = default;

void CLineTypeChoiceButton::FillLineTypes()
{
    // Solid, dotted, dashed, dash-dot: the order users read from lightest change to most.
    m_dashStyles = {{0, Gdiplus::DashStyleSolid},
                    {1, Gdiplus::DashStyleDot},
                    {2, Gdiplus::DashStyleDash},
                    {3, Gdiplus::DashStyleDashDot}};
    for (int index = 0; index < static_cast<int>(m_dashStyles.size()); ++index) {
        const int added = AddString(std::wstring{});
        SetItemData(added, static_cast<DWORD_PTR>(m_dashStyles[index]));
    }
}

void CLineTypeChoiceButton::DrawItemGraphic(int index, Gdiplus::Graphics& graphics, const CRect& rect)
{
    const auto found = m_dashStyles.find(index);
    if (found != m_dashStyles.end())
        DrawLineTypePicture(graphics, rect, found->second);
}

void CLineTypeChoiceButton::DrawEntryGraphic(int index, Gdiplus::Graphics& graphics, const CRect& rect)
{
    DrawLineTypePicture(graphics, rect, static_cast<int>(GetItemData(index)));
}
