#pragma once
// A key held down for the life of the object, as the keyboard delivers it to the thread: to the
// window given focus first. What the key's press and release post is handled before the object
// is made and before it is gone.
#include "platform/window/InputFunctions.h"
#include "tests/MessageQueue.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"

namespace measurementtest {

class HeldKey {
public:
    HeldKey(HWND focus, UINT key) : m_key(key)
    {
        ::SetFocus(focus);
        qvtest::DeliverKey(platform::InputKind::KeyDown, m_key);
        qvtest::DrainQueue();
    }
    ~HeldKey()
    {
        qvtest::DeliverKey(platform::InputKind::KeyUp, m_key);
        qvtest::DrainQueue();
    }
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;

private:
    UINT m_key;
};

}
