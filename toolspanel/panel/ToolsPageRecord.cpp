/*
 * Defines the record's special members here, where the window and sub-dialog types are complete,
 * as destroying its unique_ptr members requires.
 */
#include "toolspanel/panel/ToolsPageRecord.h"

#include "platform/mfc/core/CWnd.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"

ToolsPageRecord::ToolsPageRecord() = default;
ToolsPageRecord::ToolsPageRecord(ToolsPageRecord&&) noexcept = default;
ToolsPageRecord& ToolsPageRecord::operator=(ToolsPageRecord&&) noexcept = default;
ToolsPageRecord::~ToolsPageRecord() = default;
