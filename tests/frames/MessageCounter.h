#pragma once
// A window of any class that counts how often it receives one message, then handles it as its
// class does. The message is its number, or the address of a registered message's number.
#include "platform/base/Types.h"

#include <type_traits>

namespace framestest {

template <class Base, auto Message>
class MessageCounter final : public Base {
public:
    int count = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == Counted())
            ++count;
        return Base::WindowProc(message, wParam, lParam);
    }

private:
    static UINT Counted()
    {
        if constexpr (std::is_pointer_v<decltype(Message)>)
            return *Message;
        else
            return Message;
    }
};

} // namespace framestest
