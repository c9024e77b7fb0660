#include "platform/access/AccessibleFunctions.h"

#include <mutex>
#include <unordered_map>

namespace {

// Objects handed out through a message result, each holding one reference until redeemed.
struct CookieTable {
    std::mutex lock;
    std::unordered_map<LRESULT, IUnknown*> objects;
    LRESULT last = 0;
};

CookieTable& Cookies()
{
    static CookieTable table;
    return table;
}

}

LRESULT LresultFromObject(REFIID iid, WPARAM, LPUNKNOWN object)
{
    if (!object)
        return E_INVALIDARG;
    IUnknown* held = nullptr;
    const HRESULT hr = object->QueryInterface(iid, reinterpret_cast<void**>(&held));
    if (FAILED(hr) || !held)
        return FAILED(hr) ? hr : E_NOINTERFACE;
    CookieTable& table = Cookies();
    std::lock_guard guard(table.lock);
    // Cookies are positive and never reused while the process lives (a 64-bit counter).
    const LRESULT cookie = ++table.last;
    table.objects.emplace(cookie, held);
    return cookie;
}

HRESULT ObjectFromLresult(LRESULT result, REFIID iid, WPARAM, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    IUnknown* held = nullptr;
    {
        CookieTable& table = Cookies();
        std::lock_guard guard(table.lock);
        const auto found = table.objects.find(result);
        if (found == table.objects.end())
            return E_INVALIDARG;
        held = found->second;
        table.objects.erase(found);
    }
    const HRESULT hr = held->QueryInterface(iid, object);
    held->Release();
    return hr;
}
