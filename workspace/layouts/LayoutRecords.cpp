#include "workspace/layouts/Layouts.h"

namespace Layouts {

VIEW::VIEW() = default;

VIEW::VIEW(std::int32_t column, std::int32_t row, std::int32_t pinned, std::int32_t orientation,
           std::int32_t contentKind, std::int32_t displayMode)
    : column(column),
      row(row),
      pinned(pinned),
      orientation(orientation),
      contentKind(contentKind),
      displayMode(displayMode)
{
}

VIEW::VIEW(const VIEW& other) : CValidator(other) {}

SEGMENT::SEGMENT() = default;

SEGMENT::SEGMENT(std::int32_t& idCounter) : id(++idCounter) {}

SEGMENT::SEGMENT(const SEGMENT& other) : CValidator(other) {}

void SEGMENT::RegisterPane(PaneGroupTable&, CMultipleViewPane*) const {}

SCREEN::SCREEN(std::int32_t kind, std::int32_t monitorColumn, std::int32_t monitorRow, double aspectX, double aspectY,
               std::unique_ptr<SEGMENT> root)
    : monitorColumn(monitorColumn),
      monitorRow(monitorRow),
      aspectX(aspectX),
      aspectY(aspectY),
      kind(kind),
      root(std::move(root))
{
}

SCREEN::SCREEN(const SCREEN& other) : CValidator(other) {}

LAYOUTINFO::LAYOUTINFO(const LAYOUTINFO& other) : CValidator(other) {}

std::unique_ptr<LAYOUTINFO> LAYOUTINFO::Clone() const
{
    return nullptr;
}

bool LAYOUTINFO::CopyFrom(const LAYOUTINFO&)
{
    return false;
}

void LAYOUTINFO::AssignNewUid() {}

std::string LAYOUTINFO::GetUidText() const
{
    return {};
}

SCREEN* LAYOUTINFO::GetScreen(std::int32_t) const
{
    return nullptr;
}

std::int32_t LAYOUTINFO::CountUsedScreens() const
{
    return 0;
}

void LAYOUTINFO::AddMonitorConfig(CMonitorScreensConfig) {}

bool LAYOUTINFO::GetMonitorConfig(CMonitorScreensConfig&) const
{
    return false;
}

void LAYOUTINFO::ResetPaneIds() {}
}
