#pragma once
// Every row of the settings tables, with its descriptor and its getter and setter reached through
// one signature, and the helpers the tables of cases use to store a value of any type.
#include "settings/CachedSetting.h"

#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace qvtest {

// What a getter returned: switches as 0 or 1, integers, colours, numbers with a fraction, texts.
using Reading = std::variant<std::int64_t, double, std::wstring>;

enum class RowKind { Switch, Integer, Colour, Real, Text };

struct CatalogueRow {
    const char* name;
    RowKind kind;
    const Settings::IntSetting* integer; // switches and integers
    const Settings::ColourSetting* colour;
    const Settings::RealSetting* real;
    const Settings::TextSetting* text;
    Reading (*get)();
    void (*set)(const Reading& value); // null for a setting without a setter

    const wchar_t* Section() const;
    const wchar_t* Entry() const;
    bool IsCached() const;
    bool IsKept() const;
    bool IsGatedOff() const; // its gate keeps it at 0 in this build
};

std::span<const CatalogueRow> CatalogueRows();
// The rows of each table, one file each.
std::span<const CatalogueRow> AnalysisRows();
std::span<const CatalogueRow> BehaviourRows();
std::span<const CatalogueRow> GeneralColourRows();
std::span<const CatalogueRow> GeneralSwitchRows();
std::span<const CatalogueRow> GeneralTextRows();
std::span<const CatalogueRow> MammographyDisplayRows();
std::span<const CatalogueRow> MeasurementToolRows();
std::span<const CatalogueRow> PaneFrameRows();
std::span<const CatalogueRow> SectionLineRows();
std::span<const CatalogueRow> ThumbnailPaneRows();
std::span<const CatalogueRow> ViewToolRows();

inline std::int64_t AsInt(const Reading& value) { return std::get<std::int64_t>(value); }
inline double AsReal(const Reading& value) { return std::get<double>(value); }
inline const std::wstring& AsText(const Reading& value) { return std::get<std::wstring>(value); }
// Fails the test when no row has that name.
const CatalogueRow* FindRow(const std::string& name);

// A value as the store may hold it, of the right type or not.
struct Stored {
    enum class Type { Missing, Dword, Qword, Text, Binary } type = Type::Missing;
    std::int64_t number = 0;
    std::wstring text;
    std::vector<BYTE> bytes;
};
Stored Missing();
Stored Dword(std::int64_t value);
Stored Qword(std::int64_t value);
Stored Sz(const std::wstring& text);
Stored Bytes(std::vector<BYTE> bytes);
Stored ColourBytes(std::uint32_t colour);

// Writes (or for Missing deletes) the value below the profile root.
void PutStored(const wchar_t* section, const wchar_t* entry, const Stored& value);

// One case of a table: the row, what the store holds, what the getter returns after ResetCache.
struct StoredCase {
    const char* row;
    Stored stored;
    Reading expected;
};
// Runs each case from a reset cache; `what` names the table in failure messages.
void RunStoredCases(std::span<const StoredCase> cases);

std::string Describe(const Reading& reading);
void ExpectReading(const Reading& actual, const Reading& expected);

// The names of the rows whose getter does not return ExpectedAfterFreshRead; empty when all do.
std::vector<std::string> RowsNotReadingBack();
// The value a row's setter is tried with: one its getter's rule keeps and that differs from its
// default; and what a fresh read of it returns in this build.
Reading SetterSample(const CatalogueRow& row);
Reading ExpectedAfterFreshRead(const CatalogueRow& row);
}
