#pragma once
// An accessible element inside a window that is not a window of its own (a drawer of a view, the
// caption bar or a caption button of a pane). The window's accessible object resolves a client's
// child identifier to the element, so no operation here takes one.
#include "platform/access/Accessible.h"

#include <string>

class CAccessibleChild {
public:
    virtual ~CAccessibleChild() = default;

    // The element's own accessible object (one reference for the caller); null by default.
    virtual void GetAccessibleObject(IDispatch** object);
    virtual HRESULT get_accName(BSTR* name) = 0;
    // The text operations answer S_OK with no text by default.
    virtual HRESULT get_accValue(BSTR* value);
    virtual HRESULT get_accDescription(BSTR* description);
    virtual HRESULT get_accRole(VARIANT* role) = 0;
    virtual HRESULT get_accState(VARIANT* state) = 0;
    virtual HRESULT get_accHelp(BSTR* help);
    // S_OK with no file by default.
    virtual HRESULT get_accHelpTopic(BSTR* helpFile, LONG* topic);
    virtual HRESULT get_accKeyboardShortcut(BSTR* shortcut);
    virtual HRESULT get_accDefaultAction(BSTR* action);
    // S_FALSE by default.
    virtual HRESULT accSelect(LONG flags);
    // Screen pixels.
    virtual HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height) = 0;
    // S_FALSE by default.
    virtual HRESULT accDoDefaultAction();
};

namespace automation {

// Sets each of the four outputs that is given.
HRESULT WriteLocation(LONG* left, LONG* top, LONG* width, LONG* height, const RECT& rect);
// `number` as a VT_I4 value into `out`: E_INVALIDARG without `out`.
HRESULT WriteNumber(VARIANT* out, LONG number);
// A new string of `text` into `out`: E_INVALIDARG without `out`, E_OUTOFMEMORY when none can be made.
HRESULT WriteText(BSTR* out, const std::wstring& text);
// No text, which is no failure: a null string into `out`; E_INVALIDARG without `out`.
HRESULT WriteNoText(BSTR* out);
// Whether `child` names the element itself rather than one of its children.
bool IsSelf(const VARIANT& child);
}
