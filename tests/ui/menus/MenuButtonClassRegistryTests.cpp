// The menu-button class registry: a text carrying a registered marker anywhere is created as the
// marker's class, the first marker registered wins, and only custom item classes are stored.
#include "ui/menus/MenuButtonClassRegistry.h"

#include "ui/menus/CQuenryCustomMenuButton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace menu_button_registry_tests {

// Two custom item classes, and a subclass of one, to tell the registered classes apart.
class FirstItem : public CQuenryCustomMenuButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
};
const CRuntimeClass FirstItem::kRuntimeClass =
    CreatableRuntimeClassFor<FirstItem, CQuenryCustomMenuButton>("RegistryTestsFirstItem");

class SecondItem : public CQuenryCustomMenuButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
};
const CRuntimeClass SecondItem::kRuntimeClass =
    CreatableRuntimeClassFor<SecondItem, CQuenryCustomMenuButton>("RegistryTestsSecondItem");

class DerivedItem : public FirstItem {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
};
const CRuntimeClass DerivedItem::kRuntimeClass =
    CreatableRuntimeClassFor<DerivedItem, FirstItem>("RegistryTestsDerivedItem");

// The registry lives for the process: every test uses markers of its own.
TEST(MenuButtonClassRegistry, FindsTheClassOfAMarkerAnywhereInTheText)
{
    RegisterMenuButtonClass(L"# FIND TEST #", &FirstItem::kRuntimeClass);
    RegisterMenuButtonClass(L"# FIND TEST DERIVED #", &DerivedItem::kRuntimeClass);
    const struct {
        const wchar_t* text;
        const CRuntimeClass* expected;
    } cases[] = {
        {L"# FIND TEST #", &FirstItem::kRuntimeClass},
        {L"# FIND TEST #12:Label", &FirstItem::kRuntimeClass},
        {L"Open\t# FIND TEST #", &FirstItem::kRuntimeClass},      // at the end
        {L"Left # FIND TEST # right", &FirstItem::kRuntimeClass}, // in the middle
        {L"# FIND TEST DERIVED #", &DerivedItem::kRuntimeClass},
        {L"# find test #", nullptr}, // case counts
        {L"# FIND TEST", nullptr},   // cut short
        {L"# FIND  TEST #", nullptr},
        {L"", nullptr},
        {L"Plain item", nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.text);
        EXPECT_EQ(FindMenuButtonClass(test.text), test.expected);
    }
    // Labels come from DICOM data and users, of any length: a marker far in is still found, and a
    // marker cut off by the text's end is none.
    const std::wstring longLabel(70000, L'x');
    EXPECT_EQ(FindMenuButtonClass(longLabel + L"# FIND TEST #"), &FirstItem::kRuntimeClass);
    EXPECT_EQ(FindMenuButtonClass(longLabel + L"# FIND TEST"), nullptr);
}

TEST(MenuButtonClassRegistry, TheFirstRegisteredMarkerInTheTextWinsAndReplacementKeepsItsPlace)
{
    RegisterMenuButtonClass(L"# ORDER A #", &FirstItem::kRuntimeClass);
    RegisterMenuButtonClass(L"# ORDER B #", &SecondItem::kRuntimeClass);
    // Wherever they stand in the text, A was registered first.
    EXPECT_EQ(FindMenuButtonClass(L"# ORDER B ## ORDER A #"), &FirstItem::kRuntimeClass);
    EXPECT_EQ(FindMenuButtonClass(L"# ORDER A ## ORDER B #"), &FirstItem::kRuntimeClass);
    EXPECT_EQ(FindMenuButtonClass(L"x # ORDER B #"), &SecondItem::kRuntimeClass);

    // Registering A again replaces its class and leaves it first; registering it again with the
    // same class changes nothing.
    RegisterMenuButtonClass(L"# ORDER A #", &DerivedItem::kRuntimeClass);
    EXPECT_EQ(FindMenuButtonClass(L"# ORDER B ## ORDER A #"), &DerivedItem::kRuntimeClass);
    RegisterMenuButtonClass(L"# ORDER A #", &DerivedItem::kRuntimeClass);
    EXPECT_EQ(FindMenuButtonClass(L"# ORDER A #"), &DerivedItem::kRuntimeClass);
    EXPECT_EQ(FindMenuButtonClass(L"# ORDER B #"), &SecondItem::kRuntimeClass);
}

TEST(MenuButtonClassRegistry, StoresOnlyCustomItemClasses)
{
    RegisterMenuButtonClass(L"# KEPT #", &FirstItem::kRuntimeClass);
    const struct {
        const char* what;
        const wchar_t* marker;
        const CRuntimeClass* runtimeClass;
        const CRuntimeClass* found; // for the marker afterwards
    } cases[] = {
        {"no class", L"# NULL CLASS #", nullptr, nullptr},
        {"a plain menu item class", L"# PLAIN CLASS #", &CQuenryToolBarMenuButton::kRuntimeClass, nullptr},
        {"the class library's menu button", L"# LIBRARY CLASS #", &CMFCToolBarMenuButton::kRuntimeClass, nullptr},
        {"an object that is no button", L"# OBJECT CLASS #", &CObject::kRuntimeClass, nullptr},
        {"the custom base itself", L"# CUSTOM BASE #", &CQuenryCustomMenuButton::kRuntimeClass,
         &CQuenryCustomMenuButton::kRuntimeClass},
        // A refused class leaves the stored one in place.
        {"no class for a known marker", L"# KEPT #", nullptr, &FirstItem::kRuntimeClass},
        {"a plain class for a known marker", L"# KEPT #", &CMFCToolBarMenuButton::kRuntimeClass,
         &FirstItem::kRuntimeClass},
        // An empty marker would be found in every text.
        {"an empty marker", L"", &SecondItem::kRuntimeClass, nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        RegisterMenuButtonClass(test.marker, test.runtimeClass);
        EXPECT_EQ(FindMenuButtonClass(std::wstring(L"<") + test.marker + L">"), test.found);
    }
    EXPECT_EQ(FindMenuButtonClass(L"A text with no marker"), nullptr);
}

// Interface threads of several frames fill and read the registry at once; the sanitizer build
// reports any access outside the lock.
TEST(MenuButtonClassRegistry, TwoThreadsRegisterAndLookUpAtOnce)
{
    constexpr int kRounds = 10000;
    std::atomic<int> misses{0};
    const auto work = [&misses](const wchar_t* marker, const CRuntimeClass* runtimeClass) {
        const std::wstring text = std::wstring(L"Item ") + marker + L"7:Label";
        for (int round = 0; round < kRounds; ++round) {
            RegisterMenuButtonClass(marker, runtimeClass);
            if (FindMenuButtonClass(text) != runtimeClass)
                ++misses;
        }
    };
    std::thread first(work, L"# THREAD ONE #", &FirstItem::kRuntimeClass);
    std::thread second(work, L"# THREAD TWO #", &SecondItem::kRuntimeClass);
    first.join();
    second.join();
    EXPECT_EQ(misses.load(), 0);
}

}
