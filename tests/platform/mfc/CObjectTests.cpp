/*
 * Checks runtime class records three ways: walking the chain of bases, making objects by class
 * name, and swapping the classes held in replaceable slots. Each local class owns a static record
 * that its GetRuntimeClass returns, and the record's template arguments tie it to its base's
 * record. Registration of CCreatableView happens during static initialisation, before a test body
 * runs. The name list, the slots and the two switches outlive a single test, so the tests either
 * put values back or allow for what is already there.
 */
#include "platform/mfc/core/CObject.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/mfc/core/ReplaceableClasses.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// Stand-ins for the bases of the replaceable classes, which later modules define.
class CFrameImpl : public CObject {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
};

class CFlatFrameImpl : public CFrameImpl {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
};

class CDockingManager : public CObject {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
};

// Made by name: registered in the list of creatable classes below.
class CCreatableView : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
};

// Has a factory but is never registered.
class CUnlistedView : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
};

// Within one source file, static objects are initialised in the order they are defined. These
// records therefore exist before the registration further down reads one of them.
const CRuntimeClass CFrameImpl::kRuntimeClass = CreatableRuntimeClassFor<CFrameImpl, CObject>("CFrameImpl");
const CRuntimeClass CFlatFrameImpl::kRuntimeClass =
    CreatableRuntimeClassFor<CFlatFrameImpl, CFrameImpl>("CFlatFrameImpl");
// Built without the Creatable helper, so this record has no factory. The tests rely on that to see
// registration refused.
const CRuntimeClass CDockingManager::kRuntimeClass = RuntimeClassFor<CDockingManager, CObject>("CDockingManager");
const CRuntimeClass CCreatableView::kRuntimeClass =
    CreatableRuntimeClassFor<CCreatableView, CWnd>("CCreatableView");
const CRuntimeClass CUnlistedView::kRuntimeClass = CreatableRuntimeClassFor<CUnlistedView, CWnd>("CUnlistedView");

// Registers as a side effect of initialising a constant. It must stay below the definition of
// CCreatableView's record, and the kept result lets a test tell a failed registration from a
// failed lookup.
const bool g_creatableViewListed = AfxClassInit(RuntimeClassOf<CCreatableView>());

TEST(RuntimeClass, KindFollowsTheChainOfBases)
{
    CFlatFrameImpl flat;
    // The calls go through a base reference, so the answers depend on the virtual GetRuntimeClass
    // and not on the static type.
    const CObject& object = flat;
    struct Case {
        const CRuntimeClass* runtimeClass;
        bool kind;
    };
    // The chain is CFlatFrameImpl, CFrameImpl, CObject. CDockingManager and CWnd share only the
    // root with it, which is not enough, and null is answered with false.
    const Case cases[] = {
        {RuntimeClassOf<CFlatFrameImpl>(), true},
        {RuntimeClassOf<CFrameImpl>(), true},
        {RuntimeClassOf<CObject>(), true},
        {RuntimeClassOf<CDockingManager>(), false},
        {RuntimeClassOf<CWnd>(), false},
        {nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runtimeClass != nullptr ? c.runtimeClass->m_lpszClassName : "null");
        EXPECT_EQ(object.IsKindOf(c.runtimeClass), c.kind);
    }
    EXPECT_EQ(object.GetRuntimeClass(), RuntimeClassOf<CFlatFrameImpl>());
    EXPECT_STREQ(RuntimeClassOf<CWnd>()->m_pBaseClass->m_lpszClassName, "CCmdTarget");
    // Derivation runs one way: a base is not derived from its own subclass.
    EXPECT_FALSE(RuntimeClassOf<CFrameImpl>()->IsDerivedFrom(RuntimeClassOf<CFlatFrameImpl>()));
}

TEST(RuntimeClass, CreationByNameTakesOnlyListedCreatableClasses)
{
    ASSERT_TRUE(g_creatableViewListed);
    // The created object comes back as a raw pointer that the caller has to delete, hence the
    // unique_ptr.
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CCreatableView"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), RuntimeClassOf<CCreatableView>());

    EXPECT_EQ(CRuntimeClass::CreateObject("CUnlistedView"), nullptr);     // never listed
    EXPECT_EQ(CRuntimeClass::CreateObject("ccreatableview"), nullptr);    // names are exact
    EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject(nullptr), nullptr);
    EXPECT_FALSE(AfxClassInit(RuntimeClassOf<CDockingManager>()));        // no factory
    // The refused registration on the line before must not leave an entry behind.
    EXPECT_EQ(CRuntimeClass::FromName("CDockingManager"), nullptr);
    EXPECT_TRUE(AfxClassInit(RuntimeClassOf<CCreatableView>()));          // twice: one entry
}

TEST(ReplaceableClasses, AClassOfTheWrongBaseIsRefusedAndTheOldOneKept)
{
    SetReplaceableClass(ReplaceableClass::FrameImplementation, RuntimeClassOf<CFlatFrameImpl>());
    EXPECT_EQ(GetReplaceableClass(ReplaceableClass::FrameImplementation), RuntimeClassOf<CFlatFrameImpl>());

    // The candidate is checked before the slot is written, so after the throw the slot still holds
    // CFlatFrameImpl.
    EXPECT_THROW(SetReplaceableClass(ReplaceableClass::FrameImplementation, RuntimeClassOf<CDockingManager>()),
                 std::invalid_argument);
    EXPECT_EQ(GetReplaceableClass(ReplaceableClass::FrameImplementation), RuntimeClassOf<CFlatFrameImpl>());
    // Null puts the slot back to none: the base class is made again.
    SetReplaceableClass(ReplaceableClass::FrameImplementation, nullptr);
    EXPECT_EQ(GetReplaceableClass(ReplaceableClass::FrameImplementation), nullptr);
    const auto made = CreateReplaceableObject<CFrameImpl>(ReplaceableClass::FrameImplementation, "frame implementation");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), RuntimeClassOf<CFrameImpl>());

    // The base itself is accepted; a slot of another base refuses it.
    SetReplaceableClass(ReplaceableClass::FrameImplementation, RuntimeClassOf<CFrameImpl>());
    EXPECT_EQ(GetReplaceableClass(ReplaceableClass::FrameImplementation), RuntimeClassOf<CFrameImpl>());
    // Other tests of this program may have set the slot already: whatever it held stays.
    const CRuntimeClass* const before = GetReplaceableClass(ReplaceableClass::DockingManager);
    // CFrameImpl would fit the other slot, but it does not descend from CDockingManager.
    EXPECT_THROW(SetReplaceableClass(ReplaceableClass::DockingManager, RuntimeClassOf<CFrameImpl>()),
                 std::invalid_argument);
    EXPECT_EQ(GetReplaceableClass(ReplaceableClass::DockingManager), before);
    SetReplaceableClass(ReplaceableClass::DockingManager, RuntimeClassOf<CDockingManager>());
    EXPECT_EQ(GetReplaceableClass(ReplaceableClass::DockingManager), RuntimeClassOf<CDockingManager>());
}

TEST(ReplaceableClasses, SwitchesKeepWhatWasSet)
{
    // Expects the starting values, scaling on and threaded images off, then flips each switch and
    // puts it back so that later tests find the same state.
    EXPECT_TRUE(GetAutomaticImageScaling());
    SetAutomaticImageScaling(false);
    EXPECT_FALSE(GetAutomaticImageScaling());
    SetAutomaticImageScaling(true);

    EXPECT_FALSE(GetMultiThreadedToolbarImages());
    SetMultiThreadedToolbarImages(true);
    EXPECT_TRUE(GetMultiThreadedToolbarImages());
    SetMultiThreadedToolbarImages(false);
}

}
