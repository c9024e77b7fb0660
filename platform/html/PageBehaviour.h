#pragma once
// Native page behaviours: what a page's own code does (toggling classes, opening popups,
// answering functions its host calls) written in C++. A behaviour is registered for a page of
// the program's archive; when a document loaded from "this://app/" + that path is ready, the
// factory makes one for it, with the document's context, and it lives until the window gets
// another document or goes.
#include "platform/html/SciterFunctions.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::html {

// A native function or element method: the arguments and an initialised value for the answer;
// TRUE: done.
using NativeFunction = std::function<bool(const SciterValue* arguments, UINT count, SciterValue* result)>;

// An event of an element matching a subscription's selector: the matched element (the target
// or the element around it that matches), the group and its parameters; TRUE: handled.
using PageEventCallback = std::function<bool(ElementHandle element, UINT group, LPVOID parameters)>;

// What a behaviour may do with its document. Handles it is given and answers stay valid while
// their elements are in the document. Calls come on the window's thread.
class PageContext {
public:
    virtual ~PageContext() = default;

    virtual HWND Window() const = 0;
    virtual ElementHandle Root() = 0;
    // The elements below `under` (the root for null) matching the selector, in document order.
    virtual std::vector<ElementHandle> Select(ElementHandle under, const std::string& selector) = 0;

    // Events of the groups for elements matching the selector, asked on their way back up from
    // the target, after the element's own handlers. FALSE for a selector that does not parse.
    virtual bool Subscribe(const std::string& selector, UINT groups, PageEventCallback callback) = 0;
    // A click (the main button released) on an element matching the selector or inside one.
    bool OnClick(const std::string& selector, std::function<void(ElementHandle element)> callback);

    // Functions the host calls with SciterCallScriptingFunction on any element of the document.
    virtual void RegisterFunction(const std::string& name, NativeFunction function) = 0;

    // Attributes and classes; a change styles the document again (at the next idle message or
    // paint), so rules on them follow.
    virtual std::optional<std::string> GetAttribute(ElementHandle element, const std::string& name) = 0;
    // None removes the attribute.
    virtual bool SetAttribute(ElementHandle element, const std::string& name,
                              const std::optional<std::string>& value) = 0;
    virtual bool HasClass(ElementHandle element, const std::string& name) = 0;
    virtual bool SetClass(ElementHandle element, const std::string& name, bool on) = 0;

    // Timer events (group kHandleTimer, with `id`) for the element every `milliseconds`, until
    // killed or the element leaves the document.
    virtual bool SetTimer(ElementHandle element, UINT milliseconds, UINT_PTR id) = 0;
    virtual bool KillTimer(ElementHandle element, UINT_PTR id) = 0;

    // Shows a <popup> element below the anchor (above it when there is no room below), inside
    // the window; the one popup shown before closes.
    virtual bool ShowPopup(ElementHandle popup, ElementHandle anchor) = 0;
};

// Element timers are timers of the element's window, with ids from this one on, one id a timer
// set, in the order they are set.
inline constexpr UINT_PTR kFirstElementTimer = 0x5C17E000;

class PageBehaviour {
public:
    virtual ~PageBehaviour() = default;
};

using PageBehaviourFactory = std::function<std::unique_ptr<PageBehaviour>(PageContext& context)>;

// The factory of the page at `itemPath` (relative, as in the archive); a second registration
// replaces the first, an empty factory removes it.
void RegisterPageBehaviour(const std::string& itemPath, PageBehaviourFactory factory);
// The factory registered for the path; empty when none.
PageBehaviourFactory FindPageBehaviour(const std::string& itemPath);

// A native method of the element for SciterCallScriptingMethod, kept while the element is in
// its document. FALSE for a handle that is not a live element.
bool RegisterElementMethod(ElementHandle element, const std::string& name, NativeFunction method);

}
