#pragma once
// An application that records the count of each idle pass it is asked to run, for the commands
// that run one so that the command states follow at once.
#include "platform/mfc/core/CWinApp.h"

#include <vector>

namespace framestest {

class IdleCountingApplication final : public CWinApp {
public:
    explicit IdleCountingApplication(const wchar_t* name) : CWinApp(name) {}
    BOOL OnIdle(LONG count) override
    {
        idlePasses.push_back(count);
        return FALSE;
    }
    std::vector<LONG> idlePasses;
};

}
