/*
 * Checks that keys holding the same UID share one number and that the number goes back to the
 * process-wide MappedUIDTable with its last holder. The tests change keys and then ask the table
 * which UID stands behind a number, so both sides of the reference count are seen. Since the table
 * outlives a test, numbers are compared with one another and the tests use different UIDs.
 */
#include "dicom/MappedUIDKey_C.h"
#include "dicom/MappedUIDTable.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using odm::MappedUIDKey_C;
using odm::MappedUIDTable;

TEST(MappedUIDKey, EmptyUidHoldsNumberZero)
{
    MappedUIDKey_C key;
    EXPECT_EQ(key.GetMappedNumber(), 0u);
    key.SetUID("");
    EXPECT_EQ(key.GetMappedNumber(), 0u);
    MappedUIDKey_C other;
    EXPECT_EQ(key, other);
}

TEST(MappedUIDKey, KeysOfOneUidShareTheNumberUntilTheLastGoes)
{
    auto first = std::make_unique<MappedUIDKey_C>("1.2.840.99.1");
    auto second = std::make_unique<MappedUIDKey_C>(*first);
    // Kept in a local because the table is still asked about the number after both keys are gone.
    const std::uint32_t number = first->GetMappedNumber();
    EXPECT_NE(number, 0u);
    EXPECT_EQ(second->GetMappedNumber(), number);
    EXPECT_EQ(*first, *second);

    first.reset();
    EXPECT_EQ(MappedUIDTable::Instance().GetUID(number), "1.2.840.99.1");
    // Setting the UID it already holds takes no second reference.
    second->SetUID("1.2.840.99.1");
    second.reset();
    EXPECT_EQ(MappedUIDTable::Instance().GetUID(number), "");
    EXPECT_FALSE(MappedUIDTable::Instance().ReleaseMappedNumber(number));
}

TEST(MappedUIDKey, NewNumbersStartAtTheLastOneHandedOut)
{
    // Relative to the first number: the process may have handed out numbers before.
    auto a = std::make_unique<MappedUIDKey_C>("1.2.3.100");
    const std::uint32_t n = a->GetMappedNumber();
    auto b = std::make_unique<MappedUIDKey_C>("1.2.3.101");
    EXPECT_EQ(b->GetMappedNumber(), n + 1);
    // Here a holds n and b held n + 1, the last number handed out. So c gets n + 1 again, while n,
    // freed later by a, is passed over and d gets n + 2.
    b.reset();
    MappedUIDKey_C c("1.2.3.102");
    EXPECT_EQ(c.GetMappedNumber(), n + 1); // the released last number comes back at once
    a.reset();
    MappedUIDKey_C d("1.2.3.103");
    EXPECT_EQ(d.GetMappedNumber(), n + 2); // the earlier released one does not
    EXPECT_LT(c, d);
}

TEST(MappedUIDKey, ResettingTheOnlyHolderMayGetItsNumberBack)
{
    MappedUIDKey_C key("1.2.3.200");
    const std::uint32_t number = key.GetMappedNumber();
    key.SetUID("1.2.3.201");
    // The number can only be the same if the old reference was given back before the new UID was
    // mapped.
    EXPECT_EQ(key.GetMappedNumber(), number);
    EXPECT_EQ(MappedUIDTable::Instance().GetUID(number), "1.2.3.201");
    key.SetUID("");
    EXPECT_EQ(key.GetMappedNumber(), 0u);
    EXPECT_EQ(MappedUIDTable::Instance().GetUID(number), "");
}

TEST(MappedUIDKey, AssignmentTakesAReferenceOfItsOwn)
{
    MappedUIDKey_C source("1.2.3.300");
    MappedUIDKey_C target("1.2.3.301");
    const std::uint32_t targetNumber = target.GetMappedNumber();
    target = source;
    EXPECT_EQ(target, source);
    // target was the sole holder of its old number, so the assignment has to release it.
    EXPECT_EQ(MappedUIDTable::Instance().GetUID(targetNumber), "");
    {
        MappedUIDKey_C drop(std::move(source)); // a copy, not a move of the number
    }
    // drop has already given its reference back; the UID must still be mapped for target.
    EXPECT_EQ(MappedUIDTable::Instance().GetUID(target.GetMappedNumber()), "1.2.3.300");
}

}
