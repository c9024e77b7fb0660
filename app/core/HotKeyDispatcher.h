#pragma once
// The dispatcher of keyboard shortcuts, which the message loop asks about every message. The
// options subsystem implements it and registers its maker; until then a dispatcher that knows no
// shortcut answers.
#include "platform/window/Messages.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// One command a shortcut runs, in its stored form: the command kind in the first byte (0 when
// empty), then what the kind needs. A layout command (kind 2) names its layout by UID.
class CHotKeyCMD {
public:
    static constexpr std::uint8_t kLayoutCommand = 2;

    CHotKeyCMD() = default;
    explicit CHotKeyCMD(std::vector<std::uint8_t> stored) : m_stored(std::move(stored)) {}
    std::uint8_t GetType() const;
    // The layout UID (ASCII) of a layout command; null for other kinds.
    const char* GetLayoutUid() const;
    const std::vector<std::uint8_t>& GetStored() const { return m_stored; }

private:
    std::vector<std::uint8_t> m_stored;
};

class CHotKeyInstance {
public:
    virtual ~CHotKeyInstance() = default;

    // Resets the two swallow flags as the message requires and tells whether the message
    // completes a shortcut.
    virtual bool FilterMessage(const MSG& message) = 0;
    // Carries out the shortcut the last filtered message completed.
    virtual void Execute() = 0;
    // Whether the message just filtered must not be handled further.
    virtual bool SwallowCurrentMessage() const = 0;
    // Whether the release of the Alt key must be dropped.
    virtual bool SwallowAltRelease() const = 0;

    // Removes every binding for which the predicate is true, from the stored bindings and from
    // the dispatcher, then rebuilds the keystroke tree. The stand-in holds no binding.
    using BindingPredicate = std::function<bool(const std::wstring& keys, const CHotKeyCMD& command)>;
    virtual void RemoveBindingsIf(const BindingPredicate& /*predicate*/) {}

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
bool HotKeyInstanceExists();
