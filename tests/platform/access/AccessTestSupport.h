#pragma once
// Windows for the accessibility tests: a parent with children, whose procedure can answer
// WM_GETOBJECT with an object a test gives it.
#include "platform/access/AccessibleBase.h"
#include "platform/access/AccessibleFunctions.h"

#include <gtest/gtest.h>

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

}
