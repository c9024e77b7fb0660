/*
 * Gives a concrete drawer its default behaviour: a plain pointer to its view, a visibility flag,
 * empty painting and the accessibility answers. Name, description and state are worked out at each
 * call through the virtual GetTypeName, WriteJson and IsVisible, so overriding those changes what
 * automation clients read.
 */
#include "views/drawers/CDrawer.h"

#include "app/automation/CompactJson.h"

namespace views {

namespace {

// Success with a null string, so the caller has nothing to free.
HRESULT NoDrawerText(BSTR* out)
{
    if (out == nullptr)
        return E_INVALIDARG;
    *out = nullptr;
    return S_OK;
}

}

CDrawer::~CDrawer()
{
    // A derived drawer is gone by now: only the base's own detach can run here.
    if (m_view != nullptr)
        CDrawer::Detach();
}

void CDrawer::GetAccessibleObject(IDispatch** object)
{
    // The view's accessible object answers for its drawers.
    if (object != nullptr)
        *object = nullptr;
}

HRESULT CDrawer::get_accName(BSTR* name)
{
    return automation::WriteText(name, GetTypeName());
}

HRESULT CDrawer::get_accValue(BSTR* value)
{
    return NoDrawerText(value);
}

HRESULT CDrawer::get_accDescription(BSTR* description)
{
    // Cleared before the JSON is built, so the S_FALSE return below still leaves the caller a
    // defined pointer.
    if (description == nullptr)
        return E_INVALIDARG;
    *description = nullptr;
    Json::Value state;
    if (!WriteJson(state))
        return S_FALSE;
    // A string that cannot be made is an answer (E_OUTOFMEMORY), never an exception: nothing
    // may cross the accessibility interface but its result.
    return automation::WriteText(description, automation::WriteCompactJsonWide(state));
}

HRESULT CDrawer::get_accRole(VARIANT* role)
{
    return automation::WriteNumber(role, ROLE_SYSTEM_STATICTEXT);
}

HRESULT CDrawer::get_accState(VARIANT* state)
{
    return automation::WriteNumber(state, IsVisible() ? 0 : STATE_SYSTEM_INVISIBLE);
}

HRESULT CDrawer::get_accHelp(BSTR* help)
{
    return NoDrawerText(help);
}

HRESULT CDrawer::get_accHelpTopic(BSTR* helpFile, LONG* topic)
{
    // Both pointers are checked before either is written: when one is null, the other's target
    // stays untouched.
    if (helpFile == nullptr || topic == nullptr)
        return E_INVALIDARG;
    *topic = 0;
    *helpFile = nullptr;
    return S_OK;
}

HRESULT CDrawer::get_accKeyboardShortcut(BSTR* shortcut)
{
    return NoDrawerText(shortcut);
}

HRESULT CDrawer::get_accDefaultAction(BSTR* action)
{
    return NoDrawerText(action);
}

HRESULT CDrawer::accSelect(LONG)
{
    return S_FALSE;
}

HRESULT CDrawer::accLocation(LONG* left, LONG* top, LONG* width, LONG* height)
{
    return automation::WriteLocation(left, top, width, height, RECT{0, 0, 0, 0});
}

HRESULT CDrawer::accDoDefaultAction()
{
    return S_FALSE;
}

bool CDrawer::Attach(CBaseView* view)
{
    // Overwrites a view set earlier without running Detach for it.
    m_view = view;
    return true;
}

bool CDrawer::Detach()
{
    m_view = nullptr;
    return true;
}

void CDrawer::Draw(CDC*) {}

void CDrawer::DrawGL(unsigned) {}

void CDrawer::SetVisible(bool visible)
{
    // Changes the flag alone; no repaint is requested here.
    m_visible = visible ? TRUE : FALSE;
}

bool CDrawer::IsVisible() const
{
    return m_visible != FALSE;
}

bool CDrawer::WriteJson(Json::Value& object)
{
    // Sets one key and keeps the object's other members, so an override can call this and add its
    // own.
    object["visible"] = IsVisible();
    return true;
}

}
