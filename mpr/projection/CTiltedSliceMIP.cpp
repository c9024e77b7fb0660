#include "mpr/projection/CSourceMIP.h"

#include "objectmodel/Image.h"

#include <algorithm>

CTiltedSliceMIP::CTiltedSliceMIP(std::unique_ptr<CSourceMIP> source) : CSourceSourceMIP(std::move(source)) {}

CTiltedSliceMIP::~CTiltedSliceMIP() = default;

bool CTiltedSliceMIP::Prepare(CMIPInfo&, std::atomic<std::int32_t>*, StackMessages)
{
    return false;
}

std::int32_t CTiltedSliceMIP::GetMaxDimension()
{
    return std::max(m_enlargedColumns, m_enlargedRows);
}

std::int32_t CTiltedSliceMIP::GetColumns()
{
    return m_enlargedColumns;
}

std::int32_t CTiltedSliceMIP::GetRows()
{
    return m_enlargedRows;
}

SourceSlice CTiltedSliceMIP::GetSlice(std::int32_t sliceIndex)
{
    return m_source->GetSlice(sliceIndex);
}
