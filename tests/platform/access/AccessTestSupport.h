#pragma once
// Windows for the accessibility tests: a parent with children, whose procedure can answer
// WM_GETOBJECT with an object a test gives it.
#include "platform/access/AccessibleBase.h"
#include "platform/access/AccessibleFunctions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace accesstest {

class AccessTest : public ::testing::Test {
protected:
    void TearDown() override;

    // A visible pop-up without a frame at `rect` (screen coordinates).
    HWND Popup(RECT rect, LPCWSTR text = L"");
    HWND Child(HWND parent, RECT rect, DWORD style, LPCWSTR text = L"");
    // From now on `window` answers WM_GETOBJECT for `objectId` with `object` (a reference is kept).
    static void AnswerWith(HWND window, LONG objectId, IAccessible* object);

    // The window and object id a dispatch reference stands for; released afterwards.
    static std::pair<HWND, LONG> OriginOf(IDispatch* object);
    static std::pair<HWND, LONG> OriginOf(const VARIANT& value);
    static platform::ComRef<IAccessible> ObjectOf(HWND window, LONG objectId);

    std::vector<HWND> m_windows;
};

inline VARIANT Self()
{
    return platform::VariantOfLong(CHILDID_SELF);
}

// An object of the layer that refuses every operation; tests override what they look at.
class RefusingObject : public platform::AccessibleBase {
public:
    RefusingObject(HWND window, LONG objectId) : AccessibleBase(window, objectId) {}

    HRESULT get_accParent(IDispatch**) override { return E_NOTIMPL; }
    HRESULT get_accChildCount(LONG*) override { return E_NOTIMPL; }
    HRESULT get_accChild(VARIANT, IDispatch**) override { return E_NOTIMPL; }
    HRESULT get_accName(VARIANT, BSTR*) override { return E_NOTIMPL; }
    HRESULT get_accValue(VARIANT, BSTR*) override { return E_NOTIMPL; }
    HRESULT get_accDescription(VARIANT, BSTR*) override { return E_NOTIMPL; }
    HRESULT get_accRole(VARIANT, VARIANT*) override { return E_NOTIMPL; }
    HRESULT get_accState(VARIANT, VARIANT*) override { return E_NOTIMPL; }
    HRESULT get_accHelp(VARIANT, BSTR*) override { return E_NOTIMPL; }
    HRESULT get_accHelpTopic(BSTR*, VARIANT, LONG*) override { return E_NOTIMPL; }
    HRESULT get_accKeyboardShortcut(VARIANT, BSTR*) override { return E_NOTIMPL; }
    HRESULT get_accFocus(VARIANT*) override { return E_NOTIMPL; }
    HRESULT get_accSelection(VARIANT*) override { return E_NOTIMPL; }
    HRESULT get_accDefaultAction(VARIANT, BSTR*) override { return E_NOTIMPL; }
    HRESULT accSelect(LONG, VARIANT) override { return E_NOTIMPL; }
    HRESULT accLocation(LONG*, LONG*, LONG*, LONG*, VARIANT) override { return E_NOTIMPL; }
    HRESULT accNavigate(LONG, VARIANT, VARIANT*) override { return E_NOTIMPL; }
    HRESULT accHitTest(LONG, LONG, VARIANT*) override { return E_NOTIMPL; }
    HRESULT accDoDefaultAction(VARIANT) override { return E_NOTIMPL; }
    HRESULT put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }
};

// The 4-byte little-endian header of a frame that says `length`.
inline std::string FrameHeader(std::uint32_t length)
{
    std::string header;
    for (int shift = 0; shift < 32; shift += 8)
        header.push_back(static_cast<char>((length >> shift) & 0xFF));
    return header;
}

}
