#include "AccessTestSupport.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

// An object that counts the references it is given, to show who releases what.
class CountedObject final : public accesstest::RefusingObject {
public:
    explicit CountedObject(int& destroyed) : RefusingObject(nullptr, OBJID_CLIENT), m_destroyed(destroyed) {}
    ~CountedObject() override { ++m_destroyed; }


private:
    int& m_destroyed;
};

}

TEST(Bstr, KeepsTheCountAndTellsNullFromEmpty)
{
    const wchar_t withNul[] = {L'a', L'\0', L'b'};
    const struct {
        const wchar_t* text;
        UINT length;
        bool byLength;
        std::wstring expected;
    } cases[] = {
        {L"", 0, false, L""},
        {L"Wx\U0001F600", 0, false, L"Wx\U0001F600"},
        {withNul, 3, true, std::wstring(withNul, 3)},   // the count, not the terminator, ends it
        {nullptr, 2, true, std::wstring(2, L'\0')},     // zeroed room of the given length
    };
    for (const auto& c : cases) {
        BSTR text = c.byLength ? SysAllocStringLen(c.text, c.length) : SysAllocString(c.text);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::wstring(text, SysStringLen(text)), c.expected);
        EXPECT_EQ(text[SysStringLen(text)], L'\0') << "terminated for readers of plain wide strings";
        SysFreeString(text);
    }
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
}

TEST(Variant, ClearFreesItsStringAndReleasesItsObject)
{
    int destroyed = 0;
    VARIANT value;
    VariantInit(&value);
    EXPECT_EQ(value.vt, VT_EMPTY);
    value.vt = VT_DISPATCH;
    value.pdispVal = new CountedObject(destroyed);
    EXPECT_EQ(VariantClear(&value), S_OK);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(value.vt, VT_EMPTY);

    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(L"text");   // the sanitizer build shows a leak if not freed
    EXPECT_EQ(VariantClear(&value), S_OK);
    EXPECT_EQ(value.vt, VT_EMPTY);
    EXPECT_EQ(VariantClear(nullptr), E_INVALIDARG);
}

TEST(ComRef, HoldsOneReferenceAndHandsItOn)
{
    int destroyed = 0;
    {
        platform::ComRef<IAccessible> first(new CountedObject(destroyed));
        platform::ComRef<IAccessible> copy = first;
        first.Reset();
        EXPECT_EQ(destroyed, 0);
        IAccessible* raw = copy.Detach();
        EXPECT_FALSE(copy);
        EXPECT_EQ(destroyed, 0);
        platform::ComRef<IAccessible> again(raw);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(AccessibleBase, AnswersItsInterfacesAndRefusesLateBinding)
{
    int destroyed = 0;
    platform::ComRef<IAccessible> object(new CountedObject(destroyed));
    for (const GUID* iid : {&IID_IUnknown, &IID_IDispatch, &IID_IAccessible}) {
        platform::ComRef<IUnknown> other;
        EXPECT_EQ(object->QueryInterface(*iid, reinterpret_cast<void**>(other.Out())), S_OK);
        EXPECT_TRUE(other);
    }
    const GUID unknown = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    void* none = &destroyed;
    EXPECT_EQ(object->QueryInterface(unknown, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(object->QueryInterface(IID_IAccessible, nullptr), E_POINTER);
    UINT count = 7;
    EXPECT_EQ(object->GetTypeInfoCount(&count), E_NOTIMPL);
    EXPECT_EQ(object->Invoke(0, IID_IUnknown, 0, 0, nullptr, nullptr, nullptr, nullptr), E_NOTIMPL);

    HWND window = nullptr;
    LONG objectId = 0;
    EXPECT_FALSE(platform::AccessibleOriginOf(object.Get(), window, objectId)) << "it stands for no window";
}

TEST(ObjectCookies, AreRedeemedOnceAndHoldTheirReference)
{
    int destroyed = 0;
    auto* object = new CountedObject(destroyed);
    const LRESULT cookie = LresultFromObject(IID_IAccessible, 0, static_cast<IAccessible*>(object));
    ASSERT_GT(cookie, 0);
    object->Release();
    EXPECT_EQ(destroyed, 0) << "the cookie holds a reference";

    platform::ComRef<IAccessible> redeemed;
    EXPECT_EQ(ObjectFromLresult(cookie, IID_IAccessible, 0, reinterpret_cast<void**>(redeemed.Out())), S_OK);
    EXPECT_EQ(redeemed.Get(), static_cast<IAccessible*>(object));
    platform::ComRef<IAccessible> twice;
    EXPECT_EQ(ObjectFromLresult(cookie, IID_IAccessible, 0, reinterpret_cast<void**>(twice.Out())), E_INVALIDARG);
    EXPECT_EQ(ObjectFromLresult(12345678, IID_IAccessible, 0, reinterpret_cast<void**>(twice.Out())), E_INVALIDARG);
    redeemed.Reset();
    EXPECT_EQ(destroyed, 1);

    const GUID unknown = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    platform::ComRef<IAccessible> another(new CountedObject(destroyed));
    EXPECT_EQ(LresultFromObject(unknown, 0, another.Get()), E_NOINTERFACE);
}
