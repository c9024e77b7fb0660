/*
 * Joins the rows of the separate settings tables into one list and supplies what table-driven
 * tests need around it. A case finds its row by name, PutStored writes a raw value past the cache,
 * the cache is reset, and the row's getter is compared with the expected reading. For setters,
 * SetterSample picks a value that a correct getter must return unchanged, and
 * ExpectedAfterFreshRead corrects it for rows that are gated off. The list is built once and never
 * changed, so spans and pointers into it stay valid.
 */
#include "tests/settings/SettingCatalogue.h"

#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include "tests/settings/SettingsTestSupport.h"

#include <cstring>

namespace qvtest {
namespace {

using namespace Settings;

const std::vector<CatalogueRow>& AllRows()
{
    // Built on the first call, so it does not depend on the order in which the statics of other
    // files are initialized; the language lets only one thread build it.
    static const std::vector<CatalogueRow> rows = [] {
        std::vector<CatalogueRow> all;
        for (const auto part : {AnalysisRows, BehaviourRows, GeneralColourRows, GeneralSwitchRows, GeneralTextRows,
                                MammographyDisplayRows, MeasurementToolRows, PaneFrameRows, SectionLineRows,
                                ThumbnailPaneRows, ViewToolRows}) {
            const std::span<const CatalogueRow> partRows = part();
            all.insert(all.end(), partRows.begin(), partRows.end());
        }
        return all;
    }();
    return rows;
}

bool KeepsInteger(const IntSetting& setting, int value)
{
    if (setting.rule != nullptr && setting.rule(value) != value)
        return false;
    if (setting.returnRule != nullptr && setting.returnRule(value) != value)
        return false;
    // The default is turned down because a getter that ignored the store would return it as well,
    // and the test would prove nothing.
    return value != setting.defaultValue;
}

bool KeepsReal(const RealSetting& setting, double value)
{
    if (setting.rule != nullptr && setting.rule(value) != value)
        return false;
    // Depending on the setting, either everything outside the inclusive range or just the one
    // reset value counts as unread. Such a value is no use as a sample, as the getter would go
    // back to the store for it.
    if (setting.unreadOutsideRange ? value < setting.lowestKept || value > setting.highestKept : value == setting.resetValue)
        return false;
    return value != TextToReal(setting.defaultText);
}

}

const wchar_t* CatalogueRow::Section() const
{
    // The text descriptor is used without a test when the others are null, so a row must carry at
    // least one descriptor.
    return integer ? integer->section : colour ? colour->section : real ? real->section : text->section;
}

const wchar_t* CatalogueRow::Entry() const
{
    return integer ? integer->entry : colour ? colour->entry : real ? real->entry : text->entry;
}

bool CatalogueRow::IsCached() const
{
    // Integers and switches tell by their mark and texts by a flag; colours and reals have no
    // uncached form here and count as cached.
    if (integer)
        return integer->mark != UnreadMark::NoCache;
    return text ? text->cached : true;
}

bool CatalogueRow::IsKept() const
{
    // A text has no lifetime of its own here and counts as lasting until the reset.
    const CacheLifetime lifetime = integer ? integer->lifetime : colour ? colour->lifetime : real ? real->lifetime : CacheLifetime::UntilReset;
    return lifetime == CacheLifetime::Process;
}

bool CatalogueRow::IsGatedOff() const
{
    return integer != nullptr && integer->gate != nullptr && !integer->gate();
}

std::span<const CatalogueRow> CatalogueRows()
{
    return AllRows();
}

const CatalogueRow* FindRow(const std::string& name)
{
    for (const CatalogueRow& row : AllRows()) {
        if (name == row.name)
            return &row;
    }
    // This failure does not stop the test, so callers must check for null, as RunStoredCases does.
    ADD_FAILURE() << "no setting named " << name;
    return nullptr;
}

Stored Missing() { return {}; }
Stored Dword(std::int64_t value) { return {Stored::Type::Dword, value, {}, {}}; }
Stored Qword(std::int64_t value) { return {Stored::Type::Qword, value, {}, {}}; }
Stored Sz(const std::wstring& text) { return {Stored::Type::Text, 0, text, {}}; }
Stored Bytes(std::vector<BYTE> bytes) { return {Stored::Type::Binary, 0, {}, std::move(bytes)}; }

Stored ColourBytes(std::uint32_t colour)
{
    // Low byte first, each cast keeping the lowest eight bits: 0x123456 becomes 56 34 12 00.
    return Bytes({BYTE(colour), BYTE(colour >> 8), BYTE(colour >> 16), BYTE(colour >> 24)});
}

void PutStored(const wchar_t* section, const wchar_t* entry, const Stored& value)
{
    switch (value.type) {
    case Stored::Type::Missing:
        Profile::DeleteValue(section, entry);
        break;
    case Stored::Type::Dword: {
        // Keeps the low 32 bits, so -1 is stored as 0xFFFFFFFF. The variable must stay four bytes
        // wide to match the size passed with it.
        const auto number = static_cast<std::uint32_t>(value.number);
        PutValue(section, entry, REG_DWORD, &number, 4);
        break;
    }
    case Stored::Type::Qword: {
        const auto number = static_cast<std::uint64_t>(value.number);
        PutValue(section, entry, REG_QWORD, &number, 8);
        break;
    }
    case Stored::Type::Text:
        // The size is in bytes and includes the terminating null: "2.5" takes 4 * sizeof(wchar_t).
        PutValue(section, entry, REG_SZ, value.text.c_str(), static_cast<DWORD>((value.text.size() + 1) * sizeof(wchar_t)));
        break;
    case Stored::Type::Binary:
        PutValue(section, entry, REG_BINARY, value.bytes.data(), static_cast<DWORD>(value.bytes.size()));
        break;
    }
}

std::string Describe(const Reading& reading)
{
    if (const auto* number = std::get_if<std::int64_t>(&reading))
        return std::to_string(*number);
    if (const auto* real = std::get_if<double>(&reading))
        return std::to_string(*real);
    // Prints the text quoted and escaped, so an empty one or one with spaces can be seen in a
    // message.
    return testing::PrintToString(std::get<std::wstring>(reading));
}

void ExpectReading(const Reading& actual, const Reading& expected)
{
    // Ends only this function when the types differ, which keeps std::get below from throwing; the
    // caller goes on.
    ASSERT_EQ(actual.index(), expected.index()) << Describe(actual) << " against " << Describe(expected);
    if (std::holds_alternative<double>(expected))
        EXPECT_DOUBLE_EQ(std::get<double>(actual), std::get<double>(expected));
    else
        EXPECT_EQ(actual, expected) << Describe(actual) << " against " << Describe(expected);
}

void RunStoredCases(std::span<const StoredCase> cases)
{
    for (const StoredCase& test : cases) {
        const CatalogueRow* row = FindRow(test.row);
        if (row == nullptr)
            continue;
        SCOPED_TRACE(std::string(test.row) + " stored " +
                     (test.stored.type == Stored::Type::Missing ? std::string("nothing") : std::to_string(test.stored.number) + " " + testing::PrintToString(test.stored.text)));
        PutStored(row->Section(), row->Entry(), test.stored);
        // The getter may hold the reading of an earlier case for the same row, so the reset has to
        // come between storing and reading.
        Settings::ResetCache();
        ExpectReading(row->get(), test.expected);
    }
}

Reading SetterSample(const CatalogueRow& row)
{
    switch (row.kind) {
    case RowKind::Switch:
        // The opposite of what the default means under the switch's own truth rule.
        return std::int64_t(IsTrue(row.integer->truth, row.integer->defaultValue) ? 0 : 1);
    case RowKind::Integer:
        // The first candidate that passes is taken. With a rule that raises small values to 24,
        // the candidates 2, 1, 3 and 5 are turned down and 30 is the next one tried.
        for (const int candidate : {2, 1, 3, 5, 30, 40, 64, 100, 0}) {
            if (KeepsInteger(*row.integer, candidate))
                return std::int64_t(candidate);
        }
        break;
    case RowKind::Colour:
        return std::int64_t(0x123456);
    case RowKind::Real:
        for (const double candidate : {2.5, 0.25, 12.5, 20.0}) {
            if (KeepsReal(*row.real, candidate))
                return candidate;
        }
        break;
    case RowKind::Text:
        return std::wstring(L"sample text");
    }
    // Reached when no candidate passed; a new setting with a narrow range may need another
    // candidate in the lists above. The 0 returned only lets the caller go on.
    ADD_FAILURE() << row.name << " keeps none of the sample values";
    return std::int64_t(0);
}

Reading ExpectedAfterFreshRead(const CatalogueRow& row)
{
    // A gated-off row reads 0 whatever was stored.
    return row.IsGatedOff() ? Reading(std::int64_t(0)) : SetterSample(row);
}

std::vector<std::string> RowsNotReadingBack()
{
    std::vector<std::string> names;
    for (const CatalogueRow& row : AllRows()) {
        // Compares exactly, without the tolerance of ExpectReading. That works for reals because
        // 2.5, 0.25, 12.5 and 20.0 have exact binary forms. Nothing is stored or reset here: the
        // samples must already be in the store.
        if (row.set != nullptr && row.get() != ExpectedAfterFreshRead(row))
            names.push_back(std::string(row.name) + " read back as " + Describe(row.get()));
    }
    return names;
}

}
