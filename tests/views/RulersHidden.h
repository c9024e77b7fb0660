#pragma once
// The scale rulers of the views made while the object lives switched off (a ruler takes the
// switch when its view attaches it), for tests that compare a view's whole picture with its bitmap
// and corner texts alone; the switch as it was afterwards.
#include "settings/SettingsCache.h"
#include "settings/ViewKindSettings.h"

namespace viewstest {

class RulersHidden {
public:
    RulersHidden() : m_before(Settings::GetRulersVisibile(nullptr, Settings::TouchMode::OwnKeys))
    {
        Settings::SetRulersVisibile(false, nullptr, Settings::TouchMode::OwnKeys);
    }
    ~RulersHidden() { Settings::SetRulersVisibile(m_before, nullptr, Settings::TouchMode::OwnKeys); }
    RulersHidden(const RulersHidden&) = delete;
    RulersHidden& operator=(const RulersHidden&) = delete;

private:
    bool m_before;
};

}
