#pragma once
// The control identifiers of the thumbnails bars, shared by the frames of every interface thread:
// each frame's main bar has 1000; each further bar takes the first free identifier of 1001 to 1999
// after the one handed out last, cycling; it gives it back when its palette is forgotten.
#include "platform/base/Types.h"

#include <mutex>
#include <optional>
#include <set>

namespace frames {

class FrameNumberRegistry {
public:
    static constexpr UINT kFirst = 1000;
    static constexpr UINT kLast = 1999;

    // The next free identifier, marked in use; nothing when every one is in use (a shared
    // identifier would let two bars answer for one control).
    [[nodiscard]] std::optional<UINT> Acquire();
    // Gives an identifier back; one not in use changes nothing.
    void Release(UINT id);

    // The registry of the process.
    static FrameNumberRegistry& Instance();

private:
    std::mutex m_lock; // guards m_inUse and m_last
    std::set<UINT> m_inUse;
    UINT m_last = kFirst;
};

}
