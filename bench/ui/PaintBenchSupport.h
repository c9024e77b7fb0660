#pragma once
// What the control benchmarks of this folder share: the English pack with the shipped styles as
// the current resource module's source, and an owner that asks for item stages at every paint,
// whether the control hands the stage on through the command routing (the skinned controls) or
// sends it (the platform's own controls): both records begin with the common custom-draw part.
#include "platform/base/Utf8.h"
#include "platform/controls/CustomDraw.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/resources/ResourceModule.h"

#include <stdexcept>

namespace paintbench {

struct EnglishPack {
    EnglishPack()
        : module(LoadLibraryExW(platform::Utf8ToWide(QV_ENGLISH_PACK).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE))
    {
        if (module == nullptr)
            throw std::runtime_error("the English pack did not load");
    }
    ~EnglishPack() { FreeLibrary(module); }
    EnglishPack(const EnglishPack&) = delete;
    EnglishPack& operator=(const EnglishPack&) = delete;
    HMODULE module;
};

class ItemStageOwner : public CWnd {
public:
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override
    {
        if (extra != nullptr && handlerInfo == nullptr &&
            code == static_cast<int>(MAKELONG(static_cast<WORD>(NM_CUSTOMDRAW), WM_NOTIFY))) {
            auto* notify = static_cast<AFX_NOTIFY*>(extra);
            const auto& draw = *reinterpret_cast<const NMCUSTOMDRAW*>(notify->pNMHDR);
            *notify->pResult = draw.dwDrawStage == CDDS_PREPAINT ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
            return TRUE;
        }
        return CWnd::OnCmdMsg(id, code, extra, handlerInfo);
    }
};

}
