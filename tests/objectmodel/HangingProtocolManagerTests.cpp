// The criteria tags of the hanging-protocol manager: built once on demand, copied into the
// caller's set without duplicates.
#include "objectmodel/CHangingProtocolManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

using odm::CDcmTagEx;

// A manager whose protocols are named by number; number 0 stands for all of them.
class RecordingManager final : public CHangingProtocolManager {
public:
    // Tests edit this map directly between calls, so the next AddCriteriaTags works from whatever
    // it holds at that moment.
    std::map<const CHangingProtocol*, std::vector<CDcmTagEx>> protocols;
    // Counts the calls made with a null protocol, which ask for the criteria of the whole map. A
    // value that stays at 1 shows that a later collection reused the built set.
    int rebuilds = 0;
    int additions = 0;

protected:
    // Inserting into a set drops a tag that compares equal to one already there and keeps the
    // earlier one, so neither branch has to look for duplicates.
    void AddCriteriaTags(const CHangingProtocol* protocol, TagSet& tags) override
    {
        if (protocol == nullptr) {
            ++rebuilds;
            for (const auto& [key, criteria] : protocols)
                tags.insert(criteria.begin(), criteria.end());
            return;
        }
        // Counted before the lookup, so a protocol that the map does not know still counts as an
        // addition although it adds no tag.
        ++additions;
        const auto found = protocols.find(protocol);
        if (found != protocols.end())
            tags.insert(found->second.begin(), found->second.end());
    }
};

const CHangingProtocol* Protocol(int number)
{
    // The array is static so that the same number yields the same address in each call, which the
    // map lookups depend on. The pointers serve only as keys and are never dereferenced. The
    // number must lie between 0 and 3.
    static const char names[4] = {};
    return reinterpret_cast<const CHangingProtocol*>(&names[number]);
}

TEST(HangingProtocolManager, CollectsEachCriteriaTagOnce)
{
    RecordingManager manager;
    manager.protocols[Protocol(1)] = {CDcmTagEx(0x0008, 0x0060), CDcmTagEx(0x0019, 0x1010, "A")};
    // Tag (0019,1010) appears with creators A and B and must give two entries, because the creator
    // tells private tags of an odd group apart. In the even group 0010 the creator does not count.
    manager.protocols[Protocol(2)] = {CDcmTagEx(0x0019, 0x1010, "B"), CDcmTagEx(0x0010, 0x0010, "ignored")};

    // The caller's set already holds a corner-text tag, here with another (meaningless) creator.
    CHangingProtocolManager::TagSet tags = {CDcmTagEx(0x0010, 0x0010, "corner")};
    CHangingProtocolManager::CollectCriteriaTags(manager, tags);
    // One tag from the caller plus (0008,0060) and the two private tags make 4. The protocol's
    // (0010,0010) equals the caller's entry and is dropped, so that entry keeps its creator
    // "corner".
    EXPECT_EQ(tags.size(), 4u);
    EXPECT_EQ(manager.rebuilds, 1);
    EXPECT_EQ(tags.count(CDcmTagEx(0x0019, 0x1010, "A")), 1u);
    EXPECT_EQ(tags.count(CDcmTagEx(0x0019, 0x1010, "B")), 1u);
    EXPECT_EQ(tags.find(CDcmTagEx(0x0010, 0x0010))->GetPrivateCreator(), "corner");

    const CHangingProtocolManager::TagSet before = tags;
    CHangingProtocolManager::CollectCriteriaTags(manager, tags);
    EXPECT_EQ(tags.size(), before.size());
    EXPECT_EQ(manager.rebuilds, 1);  // built once

    // A copy keeps every part of the tag.
    RecordingManager functional;
    functional.protocols[Protocol(1)] = {CDcmTagEx(0x0028, 0x0030, {}, 3, 0x0028, 0x9110)};
    CHangingProtocolManager::TagSet copied;
    CHangingProtocolManager::CollectCriteriaTags(functional, copied);
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied.begin()->GetVr(), 3);
    EXPECT_EQ(copied.begin()->GetFunctionalGroupGroup(), 0x0028);
    EXPECT_EQ(copied.begin()->GetFunctionalGroupElement(), 0x9110);
}

TEST(HangingProtocolManager, ManagerWithoutCriteriaLeavesTheSetAlone)
{
    RecordingManager manager;
    // The protocol is known but has an empty list, so the set is built with nothing in it and the
    // caller's single tag must survive.
    manager.protocols[Protocol(1)] = {};
    CHangingProtocolManager::TagSet tags = {CDcmTagEx(0x0008, 0x0020)};
    CHangingProtocolManager::CollectCriteriaTags(manager, tags);
    EXPECT_EQ(tags.size(), 1u);
}

TEST(HangingProtocolManager, ReloadRebuildsWhenForcedAndOtherwiseAddsOneProtocol)
{
    RecordingManager manager;
    manager.protocols[Protocol(1)] = {CDcmTagEx(0x0008, 0x0060)};
    CHangingProtocolManager::TagSet tags;
    CHangingProtocolManager::CollectCriteriaTags(manager, tags);

    // A new protocol is added alone; the set is not rebuilt.
    manager.protocols[Protocol(2)] = {CDcmTagEx(0x0018, 0x0015)};
    manager.ReloadCriteria(false, Protocol(2));
    EXPECT_EQ(manager.rebuilds, 1);
    EXPECT_EQ(manager.additions, 1);
    // Collecting only adds to the caller's set, so it is emptied first. Otherwise tags from the
    // earlier collection could hide one that the manager lost.
    tags.clear();
    CHangingProtocolManager::CollectCriteriaTags(manager, tags);
    EXPECT_EQ(tags.size(), 2u);

    // Forced: rebuilt from the protocols as they are now.
    manager.protocols.erase(Protocol(1));
    // Only a rebuild can drop the tag of the erased protocol. Adding alone would leave 2 tags
    // instead of 1.
    manager.ReloadCriteria(true, nullptr);
    EXPECT_EQ(manager.rebuilds, 2);
    tags.clear();
    CHangingProtocolManager::CollectCriteriaTags(manager, tags);
    EXPECT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags.count(CDcmTagEx(0x0018, 0x0015)), 1u);
}

TEST(HangingProtocolManager, ApplicationManagerIsRegistered)
{
    EXPECT_EQ(CHangingProtocolManager::GetApplicationManager(), nullptr);
    const auto manager = std::make_shared<RecordingManager>();
    CHangingProtocolManager::Register(manager);
    EXPECT_EQ(CHangingProtocolManager::GetApplicationManager(), manager);
    // The registration is shared by the whole process, so it is cleared again. The first
    // expectation of this test relies on nobody being registered.
    CHangingProtocolManager::Register(nullptr);
    EXPECT_EQ(CHangingProtocolManager::GetApplicationManager(), nullptr);
}

}
