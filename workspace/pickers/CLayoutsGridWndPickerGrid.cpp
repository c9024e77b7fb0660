#include "workspace/pickers/CLayoutsGridWndPickerGrid.h"

#include "platform/mfc/core/CRect.h"

#include <utility>

PickerLayoutsGrid::PickerLayoutsGrid() = default;

PickerLayoutsGrid::~PickerLayoutsGrid()
{
    if (m_grid.GetSafeHwnd() != nullptr)
        m_grid.DestroyWindow();
}

bool PickerLayoutsGrid::Create(CWnd& parent, DWORD style, UINT id)
{
    return m_grid.Create(nullptr, L"", style, CRect(0, 0, 0, 0), &parent, id) != FALSE;
}

void PickerLayoutsGrid::AddItem(const std::wstring& label, std::shared_ptr<Layouts::LAYOUTINFO> preview,
                                std::function<void()> action)
{
    m_grid.AddItem(label, preview.get(), std::move(action));
    if (preview != nullptr)
        m_layouts.push_back(std::move(preview));
}

int PickerLayoutsGrid::GetRowCount()
{
    m_grid.GetRowHeight();
    return static_cast<int>(m_grid.GetRows().size());
}
