#include "workspace/layouts/CLayoutInfoManager.h"

CLayoutInfoManager::CLayoutInfoManager() = default;
CLayoutInfoManager::~CLayoutInfoManager() = default;

CLayoutInfoManager* CLayoutInfoManager::Get()
{
    return nullptr;
}

void RegisterLayoutInfoManagerMaker() {}
