// The tab strip's accessible name and its state description for automation clients.
#include "thumbnails/windows/CThumbnailsTabCtrl.h"

#include "app/automation/CompactJson.h"
#include "platform/access/Bstr.h"
#include "studies/Study_C.h"
#include "thumbnails/model/CThmbStudyInfo.h"

#include <json/value.h>

HRESULT CThumbnailsTabCtrl::get_accName(VARIANT child, BSTR* name)
{
    if (name == nullptr)
        return E_INVALIDARG;
    if (child.vt == VT_I4 && child.lVal == 0) {
        *name = ::SysAllocString(GetControlName().c_str());
        return S_OK;
    }
    return CTabCtrl::get_accName(child, name);
}

HRESULT CThumbnailsTabCtrl::get_accDescription(VARIANT child, BSTR* description)
{
    if (description == nullptr)
        return E_INVALIDARG;
    if (child.vt != VT_I4 || child.lVal < 0 || child.lVal > static_cast<LONG>(m_items.size()))
        return CTabCtrl::get_accDescription(child, description);
    // The strip itself names its study; a tab has nothing of its own to tell.
    Json::Value state;
    if (child.lVal == 0) {
        state = Json::Value(Json::objectValue);
        const bool hasStudy = m_owner != nullptr && m_owner->m_study != nullptr;
        state["studyInstanceUID"] = hasStudy ? m_owner->m_study->GetStudyInstanceUID() : std::string();
    }
    *description = ::SysAllocString(automation::WriteCompactJsonWide(state).c_str());
    return S_OK;
}
