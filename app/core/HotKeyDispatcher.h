#pragma once
// The dispatcher of keyboard shortcuts, which the message loop asks about every message. The
// options subsystem implements it and registers its maker; until then a dispatcher that knows no
// shortcut answers.
#include "platform/window/Messages.h"

#include <memory>

class CHotKeyInstance {
public:
    virtual ~CHotKeyInstance() = default;

    // Resets the two swallow flags as the message requires and tells whether the message
    // completes a shortcut.
    virtual bool FilterMessage(const MSG& message) = 0;
    // Carries out the shortcut the last filtered message completed.
    virtual void Execute() = 0;
    // Whether the message just filtered must not be handled further.
    [[nodiscard]] virtual bool SwallowCurrentMessage() const = 0;
    // Whether the release of the Alt key must be dropped.
    [[nodiscard]] virtual bool SwallowAltRelease() const = 0;

    // The dispatcher, made on first use by the registered maker (or the stand-in). The
    // interface thread is its only user.
    static CHotKeyInstance& GetInstance();
};

using HotKeyInstanceMaker = std::unique_ptr<CHotKeyInstance> (*)();
// Registered at start-up (null: the stand-in that knows no shortcut).
void RegisterHotKeyInstanceMaker(HotKeyInstanceMaker maker);
// Deletes the dispatcher when it exists; the next GetInstance makes it again.
void DeleteHotKeyInstance();
// Whether a dispatcher exists now.
[[nodiscard]] bool HotKeyInstanceExists();
