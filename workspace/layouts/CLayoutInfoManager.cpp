#include "workspace/layouts/CLayoutInfoManager.h"

#include "app/state/Global_C.h"
#include "workspace/layouts/BuiltInLayoutTables.h"

CLayoutInfoManager::CLayoutInfoManager()
{
    MigrateOldKeys();
    // The defaults come first, in table order; layouts stored under their names replace them at
    // load.
    ImportLayouts(::Layouts::DefaultLayoutTable(), false, 1, true, false);
    LoadDeletedDefaults();
}

CLayoutInfoManager::~CLayoutInfoManager()
{
    SaveRecent();
    SaveFavourites();
    SaveDeletedDefaults();
}

CLayoutInfoManager* CLayoutInfoManager::Get()
{
    // Another subsystem's maker could have made a different member: only ours is the store.
    return dynamic_cast<CLayoutInfoManager*>(Global_C::Instance().GetLayouts());
}

void RegisterLayoutInfoManagerMaker()
{
    state::MemberMaker<state::Layouts>::Register([] { return std::make_unique<CLayoutInfoManager>(); });
}
