// The element that stands for a window: its answers are the window's own object's, about itself.
#include "app/automation/CAccessibleChildWnd.h"
#include "platform/access/AccessibleBase.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/MessageFunctions.h"

#include "tests/app/automation/TakenText.h"

#include <gtest/gtest.h>

namespace {

// Each operation with all its outputs given, or with one left out.
std::vector<std::pair<const char*, std::function<HRESULT(CAccessibleChildWnd&)>>> Operations(bool withOutputs)
{
    // These are static because the returned lambdas keep copies of the pointers and run after this
    // function has returned. Plain locals would leave them dangling.
    static BSTR text;
    static VARIANT value;
    static LONG number;
    BSTR* t = withOutputs ? &text : nullptr;
    VARIANT* v = withOutputs ? &value : nullptr;
    LONG* n = withOutputs ? &number : nullptr;
    // Without outputs, the help topic and location rows lose just one pointer and still pass a
    // real `number` for the rest, so one missing output has to be enough for a refusal.
    return {
        {"name", [=](CAccessibleChildWnd& e) { return e.get_accName(t); }},
        {"value", [=](CAccessibleChildWnd& e) { return e.get_accValue(t); }},
        {"description", [=](CAccessibleChildWnd& e) { return e.get_accDescription(t); }},
        {"role", [=](CAccessibleChildWnd& e) { return e.get_accRole(v); }},
        {"state", [=](CAccessibleChildWnd& e) { return e.get_accState(v); }},
        {"help", [=](CAccessibleChildWnd& e) { return e.get_accHelp(t); }},
        {"help topic", [=](CAccessibleChildWnd& e) { return e.get_accHelpTopic(t, &number); }},
        {"shortcut", [=](CAccessibleChildWnd& e) { return e.get_accKeyboardShortcut(t); }},
        {"default action", [=](CAccessibleChildWnd& e) { return e.get_accDefaultAction(t); }},
        {"location", [=](CAccessibleChildWnd& e) { return e.accLocation(&number, &number, n, &number); }},
    };
}

TEST(AccessibleChildWindow, WithoutAWindowNothingIsFoundAndMissingOutputsAreRefused)
{
    CAccessibleChildWnd nobody(nullptr);
    // The outputs are all valid here, so the only thing wrong is the missing window.
    for (const auto& [what, call] : Operations(true))
        EXPECT_EQ(call(nobody), DISP_E_MEMBERNOTFOUND) << what;
    EXPECT_EQ(nobody.accSelect(SELFLAG_TAKEFOCUS), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(nobody.accDoDefaultAction(), DISP_E_MEMBERNOTFOUND);
    // Both faults are present now, no window and no output. E_INVALIDARG shows that the outputs
    // are checked before the window is looked for.
    for (const auto& [what, call] : Operations(false))
        EXPECT_EQ(call(nobody), E_INVALIDARG) << what;
    // A non-null marker that is never dereferenced. The null found afterwards must have been
    // written by the call.
    IDispatch* object = reinterpret_cast<IDispatch*>(1);
    nobody.GetAccessibleObject(&object);
    EXPECT_EQ(object, nullptr);
}

TEST(AccessibleChildWindow, AnswersAsTheWindowsObjectOfItsIdentifier)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), L"Series", WS_POPUP | WS_VISIBLE, 20, 30, 40, 50, nullptr,
                                nullptr, nullptr));
    CAccessibleChildWnd element(&window);
    BSTR name = nullptr;
    ASSERT_EQ(element.get_accName(&name), S_OK);
    EXPECT_EQ(automationtest::TakeText(name), L"Series");
    LONG left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(element.accLocation(&left, &top, &width, &height), S_OK);
    // A pop-up without border or parent fills exactly the rectangle it was created with, in screen
    // coordinates, so the numbers given to CreateEx come back unchanged.
    EXPECT_EQ((std::vector<LONG>{left, top, width, height}), (std::vector<LONG>{20, 30, 40, 50}));

    // Asks the element for its object and returns the identifier that object was made for.
    // `origin` and `objectId` start at values that no expected answer has, so an output left
    // unwritten fails the comparison.
    auto originOf = [&] {
        IDispatch* object = nullptr;
        element.GetAccessibleObject(&object);
        HWND origin = nullptr;
        LONG objectId = 1;
        EXPECT_TRUE(platform::AccessibleOriginOf(object, origin, objectId));
        // The object came with a reference that belongs to the caller.
        if (object != nullptr)
            object->Release();
        EXPECT_EQ(origin, window.m_hWnd);
        return objectId;
    };
    EXPECT_EQ(originOf(), OBJID_CLIENT);
    // The same element is asked again, so the identifier must be applied when the object is
    // requested and not fixed at construction.
    element.SetObjectId(OBJID_WINDOW);
    EXPECT_EQ(element.GetObjectId(), OBJID_WINDOW);
    EXPECT_EQ(originOf(), OBJID_WINDOW);
    window.DestroyWindow();
}

}
