/*
 * Keeps the program's page factories in one registry for the whole process and hooks native code
 * to elements. Registering and finding both take the registry's lock, so threads may do them at
 * the same time. Clicks are built on the context's Subscribe, and element methods go to the window
 * that the element table names for the handle.
 */
#include "platform/html/PageBehaviour.h"

#include "platform/html/ElementTable.h"
#include "platform/html/EngineWindow.h"

#include <map>
#include <mutex>

namespace platform::html {

namespace {

class BehaviourRegistry {
public:
    static BehaviourRegistry& Instance()
    {
        // Never destroyed: windows on threads still running at exit may ask.
        static BehaviourRegistry* const registry = new BehaviourRegistry;
        return *registry;
    }
    void Set(const std::string& path, PageBehaviourFactory factory)
    {
        std::lock_guard lock(m_lock);
        if (factory)
            m_factories[path] = std::move(factory);
        else
            m_factories.erase(path);
    }
    // Answers a copy, so the caller runs the factory after the lock is released and a replacement
    // made meanwhile does not touch it.
    PageBehaviourFactory Find(const std::string& path)
    {
        std::lock_guard lock(m_lock);
        const auto found = m_factories.find(path);
        return found != m_factories.end() ? found->second : PageBehaviourFactory{};
    }

private:
    std::mutex m_lock; // Guards m_factories.
    std::map<std::string, PageBehaviourFactory> m_factories;
};

}

bool PageContext::OnClick(const std::string& selector, std::function<void(ElementHandle element)> callback)
{
    // Calling an empty function would throw at the first click, so it is refused here.
    if (!callback)
        return false;
    return Subscribe(selector, kHandleMouse,
                     [callback = std::move(callback)](ElementHandle element, UINT, LPVOID parameters) {
                         // Presses, moves and other buttons answer false and so stay unhandled.
                         const auto* mouse = static_cast<const MouseParameters*>(parameters);
                         if (mouse->cmd != kMouseUp || mouse->buttons != kMainMouseButton)
                             return false;
                         callback(element);
                         return true;
                     });
}

void RegisterPageBehaviour(const std::string& itemPath, PageBehaviourFactory factory)
{
    BehaviourRegistry::Instance().Set(itemPath, std::move(factory));
}

PageBehaviourFactory FindPageBehaviour(const std::string& itemPath)
{
    return BehaviourRegistry::Instance().Find(itemPath);
}

bool RegisterElementMethod(ElementHandle element, const std::string& name, NativeFunction method)
{
    ElementTable::Found found;
    if (ElementTable::Instance().Find(element, found) != kDomOk || !method)
        return false;
    // The table may know the handle while its window is not found; nothing is added then.
    const auto window = FindEngineWindow(found.window);
    if (!window)
        return false;
    window->AddMethod(found.element, name, std::move(method));
    return true;
}

}
