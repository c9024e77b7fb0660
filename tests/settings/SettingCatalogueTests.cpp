#include "tests/settings/SettingCatalogue.h"

#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include "tests/RunThisProgramFor.h"
#include "tests/platform/registry/RegistryTestSupport.h"
#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <latch>
#include <thread>
#include <cwchar>

namespace {

using qvtest::CatalogueRow;
using qvtest::Reading;
using qvtest::RowKind;

class Catalogue : public qvtest::EmptyProfile {
protected:
    void SetUp() override
    {
        EmptyProfile::SetUp();
        Settings::ResetCache();
    }
};

// The stored form of a value the getter returns unchanged.
qvtest::Stored StoredFormOf(const CatalogueRow& row, const Reading& value)
{
    switch (row.kind) {
    case RowKind::Switch:
    case RowKind::Integer:
        return qvtest::Dword(std::get<std::int64_t>(value));
    case RowKind::Colour:
        return qvtest::ColourBytes(static_cast<std::uint32_t>(std::get<std::int64_t>(value)));
    case RowKind::Real: {
        wchar_t text[64];
        std::swprintf(text, 64, L"%g", std::get<double>(value));
        return qvtest::Sz(text);
    }
    case RowKind::Text:
        break;
    }
    return qvtest::Sz(std::get<std::wstring>(value));
}

constexpr const char* kReadBackMarker = "QV_CATALOGUE_READ_BACK";

// Every setter stores into its getter's cache first and then writes the store: the getter
// answers the new value at once, again after the caches are reset, and in another process.
TEST_F(Catalogue, SettersAgreeThroughTheCacheTheResetAndAnotherProcess)
{
    int setters = 0;
    for (const CatalogueRow& row : qvtest::CatalogueRows()) {
        if (row.set == nullptr)
            continue;
        SCOPED_TRACE(row.name);
        ++setters;
        row.get(); // the cache holds what the empty profile gave
        const Reading sample = qvtest::SetterSample(row);
        row.set(sample);
        qvtest::ExpectReading(row.get(), sample);
    }
    EXPECT_GT(setters, 0);
    Settings::ResetCache();
    for (const CatalogueRow& row : qvtest::CatalogueRows()) {
        if (row.set == nullptr)
            continue;
        SCOPED_TRACE(row.name);
        qvtest::ExpectReading(row.get(), qvtest::ExpectedAfterFreshRead(row));
    }
    EXPECT_EQ(qvtest::RunThisProgramFor("CatalogueReadBack.InAnotherProcess", kReadBackMarker), 0);
}

// Runs only as the second process of the test above.
TEST(CatalogueReadBack, InAnotherProcess)
{
    if (std::getenv(kReadBackMarker) == nullptr)
        GTEST_SKIP() << "runs as the second process of the setter test";
    for (const std::string& mismatch : qvtest::RowsNotReadingBack())
        ADD_FAILURE() << mismatch;
}

// A cached getter answers from its cache until the reset (or for the whole run), an uncached
// one follows the store at once.
TEST_F(Catalogue, GettersReadOnceUntilTheResetExceptUncachedAndKept)
{
    for (const CatalogueRow& row : qvtest::CatalogueRows()) {
        if (row.IsGatedOff())
            continue;
        SCOPED_TRACE(row.name);
        const wchar_t* section = row.Section();
        const wchar_t* entry = row.Entry();
        if (row.IsKept()) {
            const Reading before = row.get();
            qvtest::PutStored(section, entry, StoredFormOf(row, qvtest::SetterSample(row)));
            Settings::ResetCache();
            qvtest::ExpectReading(row.get(), before);
            continue;
        }
        Settings::ResetCache();
        const Reading defaultReading = row.get();
        const Reading sample = qvtest::SetterSample(row);
        ASSERT_NE(defaultReading, sample);
        qvtest::PutStored(section, entry, StoredFormOf(row, sample));
        qvtest::ExpectReading(row.get(), row.IsCached() ? defaultReading : sample);
        Settings::ResetCache();
        qvtest::ExpectReading(row.get(), sample);
        qvtest::PutStored(section, entry, qvtest::Missing());
        qvtest::ExpectReading(row.get(), row.IsCached() ? sample : defaultReading);
        Settings::ResetCache();
        qvtest::ExpectReading(row.get(), defaultReading);
    }
}

// Threads that find the caches unread at the same time read the same stored values.
TEST_F(Catalogue, ThreadsReadingAfterTheResetAgree)
{
    const std::span<const CatalogueRow> rows = qvtest::CatalogueRows();
    for (const CatalogueRow& row : rows) {
        if (!row.IsKept() && !row.IsGatedOff())
            qvtest::PutStored(row.Section(), row.Entry(), StoredFormOf(row, qvtest::SetterSample(row)));
    }
    Settings::ResetCache();
    constexpr int kThreads = 4;
    std::vector<std::vector<Reading>> readings(kThreads);
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int index = 0; index < kThreads; ++index) {
        threads.emplace_back([&, index] {
            start.arrive_and_wait();
            for (const CatalogueRow& row : rows)
                readings[index].push_back(row.get());
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (std::size_t position = 0; position < rows.size(); ++position) {
        SCOPED_TRACE(rows[position].name);
        const Reading single = rows[position].get();
        for (const std::vector<Reading>& reading : readings)
            qvtest::ExpectReading(reading[position], single);
    }
}

}
