/*
 * Exercises the Reg...W calls end to end against a database in the test process's private folders:
 * values, names, trees, enumeration, access rights, copying and concurrent writers. A static
 * initialiser sets up those folders before any test runs. In a process started by RunRole the same
 * initialiser hands over to RunChild and ends the process, so no test runs there, and parent and
 * child meet only through the shared database and the child's exit code. Tests that run in one
 * process share that database too, so those that write keep to paths of their own under
 * Software\Test.
 */
#include "platform/registry/Registry.h"

#include "tests/platform/registry/RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <latch>
#include <set>
#include <thread>

namespace {

int RunChild(const std::string& role);
// In a child this initialiser runs the whole role before main, and before the namespace-scope
// objects further down are built. Role code may therefore use constexpr constants and
// function-local statics, but not an ordinary global with a constructor that is defined below this
// line.
const bool kEnvironment = qvtest::PrepareRegistryEnvironment(&RunChild);

// Closes a key when the test leaves its scope.
class Key {
public:
    Key() = default;
    ~Key()
    {
        // A key that was never filled has nothing to close.
        if (m_key != nullptr)
            RegCloseKey(m_key);
    }
    // A copy would close the same handle a second time at the end of its own scope.
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    // The open and create calls write straight into m_key, and nothing closes what it held before,
    // so one Key should take one successful open.
    HKEY* Out() { return &m_key; }
    HKEY Get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

// Opens the key if it is already there and creates it otherwise, together with missing parents. A
// test that must know which of the two happened calls RegCreateKeyExW itself, because the
// disposition is dropped here.
LSTATUS Create(const wchar_t* path, Key& key, REGSAM access = KEY_ALL_ACCESS)
{
    return RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, key.Out(),
                           nullptr);
}

// Gives the characters as they lie in memory and adds no terminator; a caller that wants one puts
// it in the text. With the 4-byte wchar_t of Linux, L"OK" and its terminator are 3 units and 12
// bytes.
std::vector<BYTE> WideBytes(const std::wstring& text)
{
    std::vector<BYTE> bytes(text.size() * sizeof(wchar_t));
    std::memcpy(bytes.data(), text.data(), bytes.size());
    return bytes;
}

// One value of every type. `wide` is what a caller passes and gets back for string types;
// `storedHex` is the stored form worked by hand (UTF-16LE for strings, little-endian numbers).
struct TypedValue {
    const wchar_t* name;
    DWORD type;
    // When this is empty the bytes are taken from `raw` instead; CallerBytes chooses by that
    // alone.
    std::wstring wide;
    std::vector<BYTE> raw;
    const char* storedHex;
};

const std::vector<TypedValue>& TypedValues()
{
    // The explicit lengths keep the terminators, which a plain literal would lose from its first
    // zero on. Text is 4 units and 16 bytes for the caller, but 10 bytes when stored, because
    // U+1F600 becomes the surrogate pair D83D DE00, written 3DD8 00DE. Multi is 9 units: two words
    // of three, a terminator after each, and the one that closes the list.
    static const std::vector<TypedValue> values = {
        {L"Dword", REG_DWORD, {}, {0x78, 0x56, 0x34, 0x12}, "78563412"},
        {L"Qword", REG_QWORD, {}, {8, 7, 6, 5, 4, 3, 2, 1}, "0807060504030201"},
        {L"Text", REG_SZ, std::wstring(L"A\U0001F600\xE9", 4), {}, "41003DD800DEE9000000"},
        {L"Expand", REG_EXPAND_SZ, std::wstring(L"%HOME%\\x", 9), {}, "250048004F004D00450025005C0078000000"},
        {L"Multi", REG_MULTI_SZ, std::wstring(L"one\0two\0\0", 9), {}, "6F006E0065000000740077006F0000000000"},
        {L"Binary", REG_BINARY, {}, {0x00, 0xFF, 0x10}, "00FF10"},
        {L"Empty", REG_BINARY, {}, {}, ""},
    };
    return values;
}

std::vector<BYTE> CallerBytes(const TypedValue& value)
{
    return value.wide.empty() ? value.raw : WideBytes(value.wide);
}

constexpr const wchar_t* kTypesKey = L"Software\\Test\\TypesTest";

// Runs in the child. The exit code tells where it stopped: 2 for the open, 3 and 4 for the reply,
// and otherwise the step in tens plus the row counted from 1, so 23 is the second query of the
// third value. The codes stay distinct for up to ten rows.
int VerifyTypedValues()
{
    Key key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kTypesKey, 0, KEY_READ, key.Out()) != ERROR_SUCCESS)
        return 2;
    int row = 0;
    for (const TypedValue& value : TypedValues()) {
        ++row;
        DWORD type = 0;
        DWORD size = 0;
        if (RegQueryValueExW(key.Get(), value.name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            return 10 + row;
        // The extra byte keeps data() from being null for the empty value, since a null pointer
        // would make this read another size query. The resize below drops it again.
        std::vector<BYTE> data(size + 1);
        if (RegQueryValueExW(key.Get(), value.name, nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
            return 20 + row;
        data.resize(size);
        if (type != value.type || data != CallerBytes(value))
            return 30 + row;
    }
    // The first handle was opened with KEY_READ and cannot write, so the reply needs one of its
    // own. It is written only after every value has matched.
    Key writable;
    if (Create(kTypesKey, writable) != ERROR_SUCCESS)
        return 3;
    const std::wstring reply = L"from the child";
    const std::vector<BYTE> bytes = WideBytes(reply + L'\0');
    return RegSetValueExW(writable.Get(), L"Reply", 0, REG_SZ, bytes.data(), static_cast<DWORD>(bytes.size())) == ERROR_SUCCESS ? 0 : 4;
}

constexpr int kWritesPerProcess = 2000;
constexpr const wchar_t* kContendedKey = L"Software\\Test\\Contended";

int WriteMany(const std::string& tag)
{
    Key key;
    if (Create(kContendedKey, key) != ERROR_SUCCESS)
        return 2;
    // Widens character by character, which is right for ASCII tags only.
    const std::wstring prefix(tag.begin(), tag.end());
    for (int i = 0; i < kWritesPerProcess; ++i) {
        const std::wstring name = prefix + std::to_wstring(i);
        // The value repeats the number in its name, so a17 holds 17 and the parent can check the
        // data as well as the names.
        const DWORD value = static_cast<DWORD>(i);
        if (RegSetValueExW(key.Get(), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4) != ERROR_SUCCESS)
            return 3;
    }
    return 0;
}

int RunChild(const std::string& role)
{
    if (role == "verify-types")
        return VerifyTypedValues();
    // QV_WRITER_TAG must be set, because a std::string cannot be built from a null pointer; the
    // test passes it in RunRole's extra entries.
    if (role == "writer")
        return WriteMany(std::getenv("QV_WRITER_TAG"));
    // An unknown role gets a code that neither role function returns.
    return 99;
}

std::filesystem::path DatabaseFile()
{
    // Follows the folder that PrepareRegistryEnvironment put in XDG_CONFIG_HOME, so this is the
    // private database and not the user's own.
    return std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "Morvask Software" / "registry.db";
}

// The stored rows of one key as the sqlite3 program reads them: "name|type|HEX" in write order.
std::vector<std::string> StoredRows(const char* keySuffix)
{
    // Reading with a separate program shows the stored bytes without going through the Reg calls.
    // LIKE matches the end of the key, so rows of every key with that ending come back, and the
    // suffix has to be specific enough for one key. If sqlite3 cannot run, the list is empty and
    // the caller's size check fails.
    const std::string command = "sqlite3 -readonly '" + DatabaseFile().string()
                                + "' \"SELECT name || '|' || type || '|' || hex(data) FROM vals WHERE key LIKE '%"
                                + keySuffix + "' ORDER BY id\"";
    std::vector<std::string> rows;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return rows;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string row(line);
        while (!row.empty() && (row.back() == '\n' || row.back() == '\r'))
            row.pop_back();
        rows.push_back(row);
    }
    ::pclose(pipe);
    return rows;
}

// Asks for the size in bytes, then reads into a text of exactly that size, so a stored terminator
// stays in the result and the expected text has to include it. The two markers tell a missing
// value from a failed read.
std::wstring QueryString(HKEY key, const wchar_t* name)
{
    DWORD size = 0;
    DWORD type = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return L"<missing>";
    std::wstring text(size / sizeof(wchar_t), L'\0');
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS)
        return L"<failed>";
    return text;
}

TEST(Registry, TypedValuesRoundTripThroughAnotherProcessWithTheirStoredBytes)
{
    ASSERT_TRUE(kEnvironment);
    Key key;
    ASSERT_EQ(Create(kTypesKey, key), ERROR_SUCCESS);
    for (const TypedValue& value : TypedValues()) {
        const std::vector<BYTE> bytes = CallerBytes(value);
        ASSERT_EQ(RegSetValueExW(key.Get(), value.name, 0, value.type, bytes.empty() ? nullptr : bytes.data(),
                                 static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS);
    }
    // The child has to finish before its reply and the rows are read. A result other than 0 names
    // the failing step and row, as set out at VerifyTypedValues.
    EXPECT_EQ(qvtest::WaitRole(qvtest::RunRole("verify-types")), 0);
    // The child wrote this as Reply, so the lookup also crosses case. The 15 units are 14
    // characters and the terminator.
    EXPECT_EQ(QueryString(key.Get(), L"reply"), std::wstring(L"from the child\0", 15));

    const std::vector<std::string> rows = StoredRows("TYPESTEST");
    // At least, not exactly: the child's reply adds a row after the typed ones, and the loop
    // compares only as many as TypedValues has.
    ASSERT_GE(rows.size(), TypedValues().size());
    for (std::size_t i = 0; i < TypedValues().size(); ++i) {
        const TypedValue& value = TypedValues()[i];
        SCOPED_TRACE(rows[i]);
        const std::string name(value.name, value.name + std::wcslen(value.name));
        // For the first value the expected row is Dword|4|78563412.
        EXPECT_EQ(rows[i], name + "|" + std::to_string(value.type) + "|" + value.storedHex);
    }
}

TEST(Registry, EmptyBinaryValueIsPresentAndMissingValueIsNot)
{
    Key key;
    ASSERT_EQ(Create(L"Software\\Test\\Empty", key), ERROR_SUCCESS);
    // An empty value is written with a null pointer and size 0. It must then be found, with its
    // type and size 0, while a name that was never written gives ERROR_FILE_NOT_FOUND. The second
    // delete shows that the first one removed it.
    ASSERT_EQ(RegSetValueExW(key.Get(), L"Nothing", 0, REG_BINARY, nullptr, 0), ERROR_SUCCESS);
    DWORD type = 0;
    DWORD size = 99;
    BYTE buffer[4] = {};
    EXPECT_EQ(RegQueryValueExW(key.Get(), L"Nothing", nullptr, &type, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(size, 0u);
    size = 4;
    EXPECT_EQ(RegQueryValueExW(key.Get(), L"Absent", nullptr, &type, buffer, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValueW(key.Get(), L"Nothing"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(key.Get(), L"Nothing"), ERROR_FILE_NOT_FOUND);
}

TEST(Registry, NamesDifferingOnlyInCaseAreOneNameThatKeepsItsFirstCase)
{
    Key key;
    ASSERT_EQ(Create(L"Software\\Test\\Case\\MixedCase", key), ERROR_SUCCESS);
    const DWORD first = 1;
    const DWORD second = 2;
    ASSERT_EQ(RegSetValueExW(key.Get(), L"ValueName", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&first), 4), ERROR_SUCCESS);
    // This write must replace the data and leave the name alone, so the enumeration below finds a
    // single value that is called ValueName and holds 2.
    ASSERT_EQ(RegSetValueExW(key.Get(), L"VALUENAME", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&second), 4), ERROR_SUCCESS);

    Key again;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\test\\CASE\\mixedcase", 0, KEY_READ, again.Out()), ERROR_SUCCESS);
    wchar_t name[64];
    DWORD nameLength = 64;
    DWORD value = 0;
    DWORD size = 4;
    DWORD type = 0;
    ASSERT_EQ(RegEnumValueW(again.Get(), 0, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size), ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(name), L"ValueName");
    EXPECT_EQ(value, 2u);
    // The length goes in as the capacity and comes back as the length of the name, so it is set
    // again before each call.
    nameLength = 64;
    EXPECT_EQ(RegEnumValueW(again.Get(), 1, name, &nameLength, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

    Key parent;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"software\\TEST\\case", 0, KEY_READ, parent.Out()), ERROR_SUCCESS);
    nameLength = 64;
    ASSERT_EQ(RegEnumKeyExW(parent.Get(), 0, name, &nameLength, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(name), L"MixedCase");
    // Letters beyond ASCII fold too.
    Key accented;
    // The key is Été and is opened as éTÉ. The t ends the escape before it because it is no hex
    // digit; a letter from a to f would be taken into the number.
    ASSERT_EQ(Create(L"Software\\Test\\Case\\\xC9t\xE9", accented), ERROR_SUCCESS);
    Key folded;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Test\\Case\\\xE9T\xC9", 0, KEY_READ, folded.Out()), ERROR_SUCCESS);
}

TEST(Registry, DeletingAKeyWithSubkeysFailsAndDeletingItsTreeSucceeds)
{
    Key leaf;
    ASSERT_EQ(Create(L"Software\\Test\\Tree\\Branch\\Leaf", leaf), ERROR_SUCCESS);
    const BYTE byte = 7;
    ASSERT_EQ(RegSetValueExW(leaf.Get(), L"V", 0, REG_BINARY, &byte, 1), ERROR_SUCCESS);
    Key sibling;
    ASSERT_EQ(Create(L"Software\\Test\\TreeSibling", sibling), ERROR_SUCCESS);

    // The refusal must leave the whole branch in place, which opening the leaf confirms.
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Test\\Tree"), ERROR_ACCESS_DENIED);
    Key still;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Test\\Tree\\Branch\\Leaf", 0, KEY_READ, still.Out()), ERROR_SUCCESS);

    EXPECT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Test\\Tree"), ERROR_SUCCESS);
    Key gone;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Test\\Tree", 0, KEY_READ, gone.Out()), ERROR_FILE_NOT_FOUND);
    // A sibling whose name starts with the deleted name survives.
    Key kept;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Test\\TreeSibling", 0, KEY_READ, kept.Out()), ERROR_SUCCESS);
    // The open handle of a deleted key reports it.
    DWORD size = 1;
    BYTE out = 0;
    EXPECT_EQ(RegQueryValueExW(leaf.Get(), L"V", nullptr, nullptr, &out, &size), ERROR_KEY_DELETED);
    // With nothing left to delete, the call reports an error and not a quiet success.
    EXPECT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Test\\Tree"), ERROR_FILE_NOT_FOUND);
}

TEST(Registry, EnumerationListsSubkeysInStableOrderAndReportsShortBuffers)
{
    Key root;
    ASSERT_EQ(Create(L"Software\\Test\\Enum", root), ERROR_SUCCESS);
    // Created out of order, so the sorted list expected below cannot simply be the order of
    // creation.
    for (const wchar_t* name : {L"charlie", L"Alpha", L"bravo"}) {
        Key child;
        ASSERT_EQ(RegCreateKeyExW(root.Get(), name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, child.Out(), nullptr), ERROR_SUCCESS);
    }
    std::vector<std::wstring> names;
    for (DWORD index = 0;; ++index) {
        wchar_t name[32];
        DWORD length = 32;
        const LSTATUS status = RegEnumKeyExW(root.Get(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(status, ERROR_SUCCESS);
        EXPECT_EQ(length, std::wcslen(name));
        names.emplace_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Alpha", L"bravo", L"charlie"}));
    wchar_t tiny[5];
    DWORD length = 5;
    // Index 2 is charlie, which needs 8 units with its terminator and is offered 5.
    EXPECT_EQ(RegEnumKeyExW(root.Get(), 2, tiny, &length, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

    const std::wstring text = L"twelve chars";
    const std::vector<BYTE> bytes = WideBytes(text + L'\0');
    ASSERT_EQ(RegSetValueExW(root.Get(), L"S", 0, REG_SZ, bytes.data(), static_cast<DWORD>(bytes.size())), ERROR_SUCCESS);
    BYTE small[8];
    DWORD size = sizeof small;
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueExW(root.Get(), L"S", nullptr, &type, small, &size), ERROR_MORE_DATA);
    // The needed size is given in the caller's form: 13 units of 4 bytes are 52, not the 26 bytes
    // of the stored UTF-16 text.
    EXPECT_EQ(size, 13 * sizeof(wchar_t));
    EXPECT_EQ(type, REG_SZ);
}

TEST(Registry, ReadOnlyHandlesRefuseWritesAndMissingKeysAreNotCreatedByOpening)
{
    Key created;
    ASSERT_EQ(Create(L"Software\\Test\\ReadOnly", created), ERROR_SUCCESS);
    Key reader;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Test\\ReadOnly", 0, KEY_READ, reader.Out()), ERROR_SUCCESS);
    const DWORD value = 5;
    EXPECT_EQ(RegSetValueExW(reader.Get(), L"X", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4), ERROR_ACCESS_DENIED);
    // X does not exist, since the write above was refused. Getting ERROR_ACCESS_DENIED and not
    // ERROR_FILE_NOT_FOUND shows that the handle's rights count before the value is looked up.
    EXPECT_EQ(RegDeleteValueW(reader.Get(), L"X"), ERROR_ACCESS_DENIED);

    Key missing;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Test\\ReadOnly\\Missing", 0, KEY_READ, missing.Out()), ERROR_FILE_NOT_FOUND);
    // The same open again: had the first one created the key, this one would succeed.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Test\\ReadOnly\\Missing", 0, KEY_READ, missing.Out()), ERROR_FILE_NOT_FOUND);
    Key bad;
    // The doubled separator leaves an empty name in the middle of the path.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\\\Test", 0, KEY_READ, bad.Out()), ERROR_INVALID_PARAMETER);
    DWORD disposition = 0;
    Key fresh;
    // KEY_READ limits the handle that comes back, not the creation of the key.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Test\\ReadOnly\\New", 0, nullptr, 0, KEY_READ, nullptr, fresh.Out(), &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    Key existing;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Test\\ReadOnly\\New", 0, nullptr, 0, KEY_READ, nullptr, existing.Out(), &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    EXPECT_EQ(RegCloseKey(reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x1234))), ERROR_INVALID_HANDLE);
}

TEST(Registry, CopyTreeCopiesValuesAndSubkeysWithTheirCase)
{
    Key source;
    ASSERT_EQ(Create(L"Software\\Test\\CopySource\\Inner\\Deep", source), ERROR_SUCCESS);
    const BYTE bytes[2] = {1, 2};
    ASSERT_EQ(RegSetValueExW(source.Get(), L"Deep Value", 0, REG_BINARY, bytes, 2), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(source.Get(), L"Empty", 0, REG_BINARY, nullptr, 0), ERROR_SUCCESS);
    Key top;
    // Creating the deepest key above also made its parents, so this opens a key that already
    // exists.
    ASSERT_EQ(Create(L"Software\\Test\\CopySource", top), ERROR_SUCCESS);
    const DWORD number = 42;
    ASSERT_EQ(RegSetValueExW(top.Get(), L"Top", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);

    Key target;
    ASSERT_EQ(Create(L"Software\\Test\\CopyTarget", target), ERROR_SUCCESS);
    // The contents of CopySource are copied, not the key itself, so Inner and Top land directly in
    // the target.
    ASSERT_EQ(RegCopyTreeW(HKEY_CURRENT_USER, L"Software\\Test\\CopySource", target.Get()), ERROR_SUCCESS);

    Key deep;
    ASSERT_EQ(RegOpenKeyExW(target.Get(), L"inner\\deep", 0, KEY_READ, deep.Out()), ERROR_SUCCESS);
    BYTE out[4] = {};
    DWORD size = 4;
    EXPECT_EQ(RegQueryValueExW(deep.Get(), L"deep value", nullptr, nullptr, out, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 2u);
    EXPECT_EQ(out[1], 2);
    size = 4;
    EXPECT_EQ(RegQueryValueExW(deep.Get(), L"Empty", nullptr, nullptr, out, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 0u);
    DWORD copied = 0;
    size = 4;
    EXPECT_EQ(RegQueryValueExW(target.Get(), L"Top", nullptr, nullptr, reinterpret_cast<BYTE*>(&copied), &size), ERROR_SUCCESS);
    EXPECT_EQ(copied, 42u);
    wchar_t name[32];
    DWORD length = 32;
    ASSERT_EQ(RegEnumKeyExW(target.Get(), 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(name), L"Inner");
    EXPECT_EQ(RegCopyTreeW(HKEY_CURRENT_USER, L"Software\\Test\\NoSuchSource", target.Get()), ERROR_FILE_NOT_FOUND);
}

TEST(Registry, TwoProcessesWritingDifferentValuesAtOnceLoseNone)
{
    Key key;
    ASSERT_EQ(Create(kContendedKey, key), ERROR_SUCCESS);
    const pid_t first = qvtest::RunRole("writer", {"QV_WRITER_TAG=a"});
    // The second child starts before the first is waited for, so that their writes can overlap.
    const pid_t second = qvtest::RunRole("writer", {"QV_WRITER_TAG=b"});
    EXPECT_EQ(qvtest::WaitRole(first), 0);
    EXPECT_EQ(qvtest::WaitRole(second), 0);

    std::set<std::wstring> names;
    for (DWORD index = 0;; ++index) {
        wchar_t name[32];
        DWORD length = 32;
        DWORD value = 0;
        DWORD size = 4;
        const LSTATUS status = RegEnumValueW(key.Get(), index, name, &length, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(status, ERROR_SUCCESS);
        // Skips the one-letter tag, leaving the number that WriteMany stored.
        EXPECT_EQ(std::to_wstring(value), std::wstring(name + 1));
        names.insert(name);
    }
    // The names a0 to a1999 and b0 to b1999 make 4000. The set counts a name once even if the
    // enumeration were to list it twice.
    EXPECT_EQ(names.size(), 2u * kWritesPerProcess);
}

TEST(Registry, ThreadsWritingThroughOneConnectionLoseNothing)
{
    constexpr int kThreads = 4;
    constexpr int kWrites = 250;
    Key key;
    ASSERT_EQ(Create(L"Software\\Test\\Threads", key), ERROR_SUCCESS);
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Holds each thread until all four have arrived, so the writes compete and do not run
            // one thread after another.
            start.arrive_and_wait();
            for (int i = 0; i < kWrites; ++i) {
                const std::wstring name = std::to_wstring(t) + L"_" + std::to_wstring(i);
                const DWORD value = static_cast<DWORD>(i);
                // Failures are counted and checked after the join, because a fatal ASSERT in here
                // would only leave the lambda.
                if (RegSetValueExW(key.Get(), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4) != ERROR_SUCCESS)
                    ++failures;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    DWORD count = 0;
    while (true) {
        wchar_t name[32];
        DWORD length = 32;
        // Stops at any status but success. A stop that came too early would show in the count,
        // which must be 4 times 250, or 1000.
        if (RegEnumValueW(key.Get(), count, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        ++count;
    }
    EXPECT_EQ(count, static_cast<DWORD>(kThreads * kWrites));
}

TEST(Registry, TheDatabaseAndItsFolderBelongToTheUserAlone)
{
    Key key;
    // Opening a key first makes sure that there is a database to look at when this test runs
    // alone.
    ASSERT_EQ(Create(L"Software\\Test\\Private", key), ERROR_SUCCESS);
    struct stat info {};
    ASSERT_EQ(::stat(DatabaseFile().parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(DatabaseFile().c_str(), &info), 0);
    // Only the group and other bits have to be clear; the owner's bits are left open, unlike the
    // exact 0700 of the folder.
    EXPECT_EQ(info.st_mode & 0077, 0u);
}

TEST(Registry, MachineRootWithoutItsFileIsEmptyAndReadOnly)
{
    Key key;
    // The test takes it as given that the system has no machine-wide registry file. Such a root
    // reads as empty, and creating a key in it is refused although KEY_ALL_ACCESS is asked for.
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software", 0, KEY_READ, key.Out()), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.Out(), nullptr),
              ERROR_ACCESS_DENIED);
}

}
