#pragma once
// What every thin class keeps: the last status other than Ok, handed out once.
#include "platform/gdiplus/GdiplusEnums.h"

namespace Gdiplus {

class LastStatus {
public:
    Status GetLastStatus()
    {
        const Status last = m_last;
        m_last = Ok;
        return last;
    }

protected:
    LastStatus() = default;
    ~LastStatus() = default;
    LastStatus(const LastStatus&) = delete;
    LastStatus& operator=(const LastStatus&) = delete;

    Status Keep(Status status) const
    {
        if (status != Ok)
            m_last = status;
        return status;
    }

private:
    mutable Status m_last = Ok;
};

}
