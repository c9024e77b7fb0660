#include "workspace/layouts/CLayoutInfoManager.h"

#include "app/state/Global_C.h"

CLayoutInfoManager::CLayoutInfoManager() = default;
CLayoutInfoManager::~CLayoutInfoManager() = default;

CLayoutInfoManager* CLayoutInfoManager::Get()
{
    // Another subsystem's maker could have made a different member: only ours is the store.
    return dynamic_cast<CLayoutInfoManager*>(Global_C::Instance().GetLayouts());
}

void RegisterLayoutInfoManagerMaker()
{
    state::MemberMaker<state::Layouts>::Register([] { return std::make_unique<CLayoutInfoManager>(); });
}
