/*
 * Windows made here look up their answer to WM_GETOBJECT in one table keyed by window and object
 * id, which AnswerWith fills and WM_NCDESTROY clears. A request without an entry falls through to
 * the default procedure. The table is shared by all tests and threads, so each access takes the
 * lock. Pop-ups are remembered and destroyed at tear-down, and children go with their parents.
 */
#include "AccessTestSupport.h"

#include "tests/WindowClassOnce.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"

#include <map>
#include <mutex>

namespace accesstest {
namespace {

std::mutex g_lock;   // windows of other threads answer too
std::map<std::pair<HWND, LONG>, platform::ComRef<IAccessible>> g_objects;

LRESULT Answering(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETOBJECT) {
        platform::ComRef<IAccessible> object;
        {
            // The lock covers only the lookup. The copied reference keeps the object alive
            // afterwards, so it can be marshalled without holding up windows of other threads.
            std::lock_guard guard(g_lock);
            const auto found = g_objects.find({window, static_cast<LONG>(lParam)});
            if (found != g_objects.end())
                object = found->second;
        }
        if (object)
            return LresultFromObject(IID_IAccessible, wParam, object.Get());
    }
    if (message == WM_NCDESTROY) {
        std::lock_guard guard(g_lock);
        // Drops the references held for the window and keeps a later window with a reused handle
        // from inheriting its answers.
        std::erase_if(g_objects, [window](const auto& entry) { return entry.first.first == window; });
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LPCWSTR AnsweringClass()
{
    return qvtest::WindowClassOnce(L"QvAccessAnswering", Answering);
}

}

void AccessTest::TearDown()
{
    // Last made goes first, so a pop-up is destroyed before those created ahead of it.
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
        DestroyWindow(*it);
}

HWND AccessTest::Popup(RECT rect, LPCWSTR text)
{
    const HWND window = CreateWindowExW(0, AnsweringClass(), text, WS_POPUP | WS_VISIBLE, rect.left, rect.top,
                                        rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr, nullptr,
                                        nullptr);
    EXPECT_NE(window, nullptr);
    m_windows.push_back(window);
    return window;
}

HWND AccessTest::Child(HWND parent, RECT rect, DWORD style, LPCWSTR text)
{
    const HWND window = CreateWindowExW(0, AnsweringClass(), text, WS_CHILD | style, rect.left, rect.top,
                                        rect.right - rect.left, rect.bottom - rect.top, parent, nullptr, nullptr,
                                        nullptr);
    EXPECT_NE(window, nullptr);
    return window;
}

void AccessTest::AnswerWith(HWND window, LONG objectId, IAccessible* object)
{
    std::lock_guard guard(g_lock);
    g_objects[{window, objectId}] = platform::ComRef<IAccessible>::Share(object);
}

std::pair<HWND, LONG> AccessTest::OriginOf(IDispatch* object)
{
    // Takes over the caller's reference, which is released on both return paths.
    platform::ComRef<IDispatch> held(object);
    HWND window = nullptr;
    LONG objectId = 12345;
    if (!platform::AccessibleOriginOf(held.Get(), window, objectId))
        return {nullptr, 12345};
    return {window, objectId};
}

std::pair<HWND, LONG> AccessTest::OriginOf(const VARIANT& value)
{
    if (value.vt != VT_DISPATCH)
        return {nullptr, 12345};
    // The overload called next releases one reference. This extra one pays for that, so the
    // variant still owns its own.
    value.pdispVal->AddRef();
    return OriginOf(value.pdispVal);
}

platform::ComRef<IAccessible> AccessTest::ObjectOf(HWND window, LONG objectId)
{
    platform::ComRef<IAccessible> object;
    EXPECT_EQ(AccessibleObjectFromWindow(window, static_cast<DWORD>(objectId), IID_IAccessible,
                                         reinterpret_cast<void**>(object.Out())),
              S_OK);
    return object;
}

}
