#include "workspace/layouts/CLayoutInfoManager.h"

std::unique_ptr<::Layouts::LAYOUTINFO> CLayoutInfoManager::CaptureLayout(const std::wstring&, bool, bool,
                                                                         const CaptureCallback&)
{
    return nullptr;
}
