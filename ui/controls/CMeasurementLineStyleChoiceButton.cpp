#include "ui/controls/CMeasurementLineStyleChoiceButton.h"

#include "ui/controls/LineChoiceGraphics.h"

const CRuntimeClass CMeasurementLineStyleChoiceButton::kRuntimeClass =
    RuntimeClassFor<CMeasurementLineStyleChoiceButton, CGraphicChoiceButton>("CMeasurementLineStyleChoiceButton");

namespace {
constexpr int kLineStyleCount = 5;
}

CMeasurementLineStyleChoiceButton::CMeasurementLineStyleChoiceButton() = default;
CMeasurementLineStyleChoiceButton::~CMeasurementLineStyleChoiceButton() = default;

void CMeasurementLineStyleChoiceButton::FillLineStyles()
{
    m_lineStyles.clear();
    for (int style = 0; style < kLineStyleCount; ++style)
        m_lineStyles[style] = style;
    for (int index = 0; index < static_cast<int>(m_lineStyles.size()); ++index) {
        const int added = AddString(std::wstring{});
        SetItemData(added, static_cast<DWORD_PTR>(m_lineStyles[index]));
    }
}

void CMeasurementLineStyleChoiceButton::DrawItemGraphic(int index, Gdiplus::Graphics& graphics, const CRect& rect)
{
    const auto found = m_lineStyles.find(index);
    if (found != m_lineStyles.end())
        DrawMeasurementLineStylePicture(graphics, rect, found->second);
}

void CMeasurementLineStyleChoiceButton::DrawEntryGraphic(int index, Gdiplus::Graphics& graphics, const CRect& rect)
{
    // Entries show the style through the same map as the face.
    CMeasurementLineStyleChoiceButton::DrawItemGraphic(index, graphics, rect);
}
