#pragma once
// The corner texts of the thread's main frame switched off while the object lives, for tests
// that compare a view's whole picture with its bitmap alone; the switch as it was afterwards.
#include "settings/SettingsCache.h"
#include "settings/ViewKindSettings.h"

namespace viewstest {

class CornerTextsHidden {
public:
    CornerTextsHidden() : m_before(Settings::GetTextsVisibile(nullptr, Settings::TouchMode::OwnKeys))
    {
        Settings::SetTextsVisibile(false, nullptr, Settings::TouchMode::OwnKeys);
    }
    ~CornerTextsHidden() { Settings::SetTextsVisibile(m_before, nullptr, Settings::TouchMode::OwnKeys); }
    CornerTextsHidden(const CornerTextsHidden&) = delete;
    CornerTextsHidden& operator=(const CornerTextsHidden&) = delete;

private:
    bool m_before;
};

}
