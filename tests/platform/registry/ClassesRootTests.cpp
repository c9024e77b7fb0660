/*
 * Tests how HKEY_CLASSES_ROOT presents two stores as one tree: the user's Software\Classes laid
 * over the machine's. The first test writes through the merged root and reads the result back
 * through the user's path. The second runs twice: the parent builds a machine database beside a
 * link to this program and starts that link, and the child, told apart by an environment variable,
 * does the checking. The helpers turn registry answers into plain strings and lists, with failures
 * as marker texts, so that one comparison covers both status and content.
 */
#include "platform/registry/Registry.h"

#include "platform/registry/RegistryDatabase.h"
#include "platform/registry/RegistryText.h"
#include "tests/platform/registry/RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace {

// Being a namespace-scope constant, this makes its call during static initialisation, before a
// test body can touch the registry.
const bool kClassesEnvironment = qvtest::PrepareRegistryEnvironment(nullptr);

// Set in the copy of this program that runs beside a machine root of its own.
constexpr char kMachineChild[] = "QV_TEST_MACHINE_CLASSES";

// Owns one registry handle and closes it at the end of the scope, also when a failed ASSERT
// returns early.
class ScopedKey {
public:
    ScopedKey() = default;
    ~ScopedKey()
    {
        if (m_key != nullptr)
            RegCloseKey(m_key);
    }
    // A copy would close the same handle a second time.
    ScopedKey(const ScopedKey&) = delete;
    ScopedKey& operator=(const ScopedKey&) = delete;
    // Hands out the raw slot without closing what it already holds, so each open needs a fresh
    // ScopedKey.
    HKEY* Out() { return &m_key; }
    HKEY Get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

// Opens the key if it exists and otherwise creates it with any missing parents; the disposition
// tells which happened and may be left null.
LSTATUS CreateUnder(HKEY root, const wchar_t* path, ScopedKey& key, DWORD* disposition = nullptr)
{
    return RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.Out(), disposition);
}

LSTATUS SetText(HKEY key, const wchar_t* name, const std::wstring& text)
{
    // The stored size counts the terminator: "user" is written as 5 characters, and the size is
    // passed in bytes.
    const std::wstring terminated = text + L'\0';
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(terminated.data()),
                          static_cast<DWORD>(terminated.size() * sizeof(wchar_t)));
}

// Asks for the size first, then for the data. A failure comes back as a marker text in angle
// brackets, which no value written by these tests equals.
std::wstring QueryText(HKEY key, const wchar_t* name)
{
    DWORD size = 0;
    if (RegQueryValueExW(key, name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return L"<missing>";
    std::wstring text(size / sizeof(wchar_t), L'\0');
    if (RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS)
        return L"<failed>";
    // Drops the one terminator that SetText stored; a value without data gives an empty string, on
    // which back() must not be called.
    if (!text.empty() && text.back() == L'\0')
        text.pop_back();
    return text;
}

// Tells an absent key, "<no key>", from a key that is there but lacks the value, "<missing>".
std::wstring QueryPath(HKEY root, const wchar_t* path, const wchar_t* name)
{
    ScopedKey key;
    if (RegOpenKeyExW(root, path, 0, KEY_READ, key.Out()) != ERROR_SUCCESS)
        return L"<no key>";
    return QueryText(key.Get(), name);
}

std::vector<std::wstring> SubkeyNames(HKEY key)
{
    std::vector<std::wstring> names;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        // Set anew each round, since the call replaces the capacity with the length of the name it
        // returned.
        DWORD length = 256;
        const LSTATUS status = RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status != ERROR_SUCCESS) {
            // Running out of items is the one proper end; another status fails the test, but the
            // names gathered so far are still returned.
            EXPECT_EQ(status, ERROR_NO_MORE_ITEMS);
            return names;
        }
        names.emplace_back(name, length);
    }
}

// "name=text" of every value in enumeration order.
std::vector<std::wstring> ValueTexts(HKEY key)
{
    std::vector<std::wstring> values;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        DWORD length = 256;
        wchar_t text[64] = {};
        // In bytes, unlike the name's length, and likewise overwritten by each call.
        DWORD size = sizeof text;
        const LSTATUS status =
            RegEnumValueW(key, index, name, &length, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
        if (status != ERROR_SUCCESS) {
            EXPECT_EQ(status, ERROR_NO_MORE_ITEMS);
            return values;
        }
        // Going through c_str() cuts the text at its terminator, so a stored "user" with its null
        // reads as "Both=user".
        values.push_back(std::wstring(name, length) + L"=" + std::wstring(text, size / sizeof(wchar_t)).c_str());
    }
}

}

TEST(ClassesRoot, WritesGoToTheUsersClassesAndReadBackThroughEitherPath)
{
    constexpr wchar_t kServer[] = L"WOW6432Node\\CLSID\\{00000000-0000-0000-0000-00000000C1A5}\\LocalServer32";
    ScopedKey root;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, nullptr, 0, KEY_READ, root.Out()), ERROR_SUCCESS);
    ScopedKey missing;
    // Shows that the key is absent beforehand, which gives the "created" disposition below its
    // meaning.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, kServer, 0, KEY_READ, missing.Out()), ERROR_FILE_NOT_FOUND);

    DWORD disposition = 0;
    ScopedKey server;
    ASSERT_EQ(CreateUnder(HKEY_CLASSES_ROOT, kServer, server, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    ASSERT_EQ(SetText(server.Get(), nullptr, L"\"/opt/sender/qvsender.exe\" -Embedding"), ERROR_SUCCESS);

    EXPECT_EQ(QueryPath(HKEY_CLASSES_ROOT, kServer, L""), L"\"/opt/sender/qvsender.exe\" -Embedding");
    const std::wstring userPath = std::wstring(L"Software\\Classes\\") + kServer;
    // A null name and an empty one both stand for the default value; the two reads use one each.
    EXPECT_EQ(QueryPath(HKEY_CURRENT_USER, userPath.c_str(), nullptr), L"\"/opt/sender/qvsender.exe\" -Embedding");
    EXPECT_EQ(QueryText(server.Get(), L"NoSuchValue"), L"<missing>");
    // The parent level was created along the way and opens in another case, but has no default
    // value: "<missing>", not "<no key>".
    EXPECT_EQ(QueryPath(HKEY_CLASSES_ROOT, L"wow6432node\\clsid", L""), L"<missing>");

    ScopedKey again;
    ASSERT_EQ(CreateUnder(HKEY_CLASSES_ROOT, kServer, again, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    const std::vector<std::wstring> top = SubkeyNames(HKEY_CLASSES_ROOT);
    EXPECT_NE(std::find(top.begin(), top.end(), L"WOW6432Node"), top.end());

    // Deletes from the top level down while the server handle is still open, which the last check
    // relies on.
    ASSERT_EQ(RegDeleteTreeW(HKEY_CLASSES_ROOT, L"WOW6432Node"), ERROR_SUCCESS);
    EXPECT_EQ(QueryPath(HKEY_CURRENT_USER, userPath.c_str(), nullptr), L"<no key>");
    ScopedKey gone;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L"WOW6432Node", 0, KEY_READ, gone.Out()), ERROR_FILE_NOT_FOUND);
    // The handle opened before the delete now stands for a key that is not there.
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(server.Get(), nullptr, nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
}

namespace {

// Writes the machine's classes that the child reads: a key the user's root holds too, with a
// value of each side and one of both, subkeys of each side and one of both, and a key of the
// machine's alone.
void WriteMachineClasses(const std::filesystem::path& file)
{
    DWORD error = ERROR_SUCCESS;
    {
        // The block ends this database's use before the plain connection below: SQLite cannot
        // leave write-ahead logging while another connection has the file open.
        auto machine =
            platform::RegistryDatabase::Open(file.string(), platform::RegistryDatabase::Access::ReadWrite, error);
        ASSERT_NE(machine, nullptr) << error;
        bool created = false;
        const std::vector<std::wstring> shared = {L"Software", L"Classes", L"Shared"};
        // "COMMON" differs only in case from the "Common" the user's side gets, so the merged list
        // must show it once.
        for (const wchar_t* child : {L"COMMON", L"FromMachine"}) {
            std::vector<std::wstring> path = shared;
            path.emplace_back(child);
            ASSERT_EQ(machine->CreateKeys("", path, created), ERROR_SUCCESS);
        }
        ASSERT_EQ(machine->CreateKeys("", {L"Software", L"Classes", L"MachineOnly"}, created), ERROR_SUCCESS);
        // SetValue is given the key's path in upper case, whereas CreateKeys took the levels as
        // they are spelled.
        const std::string sharedFold = "SOFTWARE\\CLASSES\\SHARED";
        // The explicit length keeps the terminator in the data: 7 letters and the null make 8.
        ASSERT_EQ(
            machine->SetValue(sharedFold, L"Both", REG_SZ, platform::WideToUtf16Le(std::wstring(L"machine\0", 8))),
            ERROR_SUCCESS);
        ASSERT_EQ(machine->SetValue(sharedFold, L"Machine", REG_SZ, platform::WideToUtf16Le(std::wstring(L"m\0", 2))),
                  ERROR_SUCCESS);
        ASSERT_EQ(machine->SetValue("SOFTWARE\\CLASSES\\MACHINEONLY", L"", REG_SZ,
                                    platform::WideToUtf16Le(std::wstring(L"kept\0", 5))),
                  ERROR_SUCCESS);
    }
    // The machine's root is opened read only: it must not need a write-ahead log beside it.
    sqlite3* connection = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &connection), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(connection, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(connection);
}

// What the child checks, with the machine's classes above and the user's below it.
void CheckMergedClasses()
{
    ScopedKey userShared;
    ASSERT_EQ(CreateUnder(HKEY_CURRENT_USER, L"Software\\Classes\\Shared", userShared), ERROR_SUCCESS);
    ASSERT_EQ(SetText(userShared.Get(), L"Both", L"user"), ERROR_SUCCESS);
    ASSERT_EQ(SetText(userShared.Get(), L"User", L"u"), ERROR_SUCCESS);
    for (const wchar_t* child : {L"Common", L"FromUser"}) {
        ScopedKey key;
        ASSERT_EQ(RegCreateKeyExW(userShared.Get(), child, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.Out(), nullptr),
                  ERROR_SUCCESS);
    }

    ScopedKey shared;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L"shared", 0, KEY_READ, shared.Out()), ERROR_SUCCESS);
    struct Case {
        const wchar_t* name;
        const wchar_t* text;
    };
    const Case reads[] = {
        {L"Both", L"user"}, // the user's value wins
        {L"machine", L"m"},
        {L"User", L"u"},
        {L"Neither", L"<missing>"},
    };
    for (const Case& c : reads) {
        SCOPED_TRACE(platform::RegistryNameToUtf8(c.name));
        EXPECT_EQ(QueryText(shared.Get(), c.name), c.text);
    }
    // Both sides' names come in one sorted list, and the shared key appears once, in the user's
    // spelling.
    EXPECT_EQ(SubkeyNames(shared.Get()), (std::vector<std::wstring>{L"Common", L"FromMachine", L"FromUser"}));
    // The user's values come first, then those of the machine that no user value hides; the
    // machine's "Both" is left out.
    EXPECT_EQ(ValueTexts(shared.Get()), (std::vector<std::wstring>{L"Both=user", L"User=u", L"Machine=m"}));
    ScopedKey machineChild;
    EXPECT_EQ(RegOpenKeyExW(shared.Get(), L"FromMachine", 0, KEY_READ, machineChild.Out()), ERROR_SUCCESS);

    // A key of the machine's alone: readable, and a write lands in the user's root with the
    // levels it lacked, leaving the machine's root as it was.
    DWORD disposition = 0;
    ScopedKey machineOnly;
    // Creating a key that only the machine holds merely opens it; the user's root stays without it
    // until a value is written.
    ASSERT_EQ(CreateUnder(HKEY_CLASSES_ROOT, L"MachineOnly", machineOnly, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    EXPECT_EQ(QueryText(machineOnly.Get(), nullptr), L"kept");
    EXPECT_EQ(QueryPath(HKEY_CURRENT_USER, L"Software\\Classes\\MachineOnly", nullptr), L"<no key>");
    ASSERT_EQ(SetText(machineOnly.Get(), L"Added", L"mine"), ERROR_SUCCESS);
    EXPECT_EQ(QueryPath(HKEY_CURRENT_USER, L"Software\\Classes\\MachineOnly", L"Added"), L"mine");
    EXPECT_EQ(QueryPath(HKEY_LOCAL_MACHINE, L"Software\\Classes\\MachineOnly", L"Added"), L"<missing>");
    // The handle predates the user's key, yet it sees the new value and still falls back to the
    // machine's default value.
    EXPECT_EQ(QueryText(machineOnly.Get(), L"Added"), L"mine");
    EXPECT_EQ(QueryText(machineOnly.Get(), nullptr), L"kept");

    // The machine's values cannot be deleted from here; the user's can, uncovering the machine's.
    ScopedKey writable;
    ASSERT_EQ(CreateUnder(HKEY_CLASSES_ROOT, L"Shared", writable), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(writable.Get(), L"Machine"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(QueryText(writable.Get(), L"Machine"), L"m");
    EXPECT_EQ(RegDeleteValueW(writable.Get(), L"User"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(writable.Get(), L"Neither"), ERROR_FILE_NOT_FOUND);

    // A copy takes the tree as it reads.
    ScopedKey copy;
    // Must come before the deletes below, which take away the user's part of the tree.
    ASSERT_EQ(CreateUnder(HKEY_CURRENT_USER, L"Software\\Test\\ClassesCopy", copy), ERROR_SUCCESS);
    ASSERT_EQ(RegCopyTreeW(HKEY_CLASSES_ROOT, L"Shared", copy.Get()), ERROR_SUCCESS);
    EXPECT_EQ(SubkeyNames(copy.Get()), (std::vector<std::wstring>{L"Common", L"FromMachine", L"FromUser"}));
    EXPECT_EQ(QueryText(copy.Get(), L"Both"), L"user");
    EXPECT_EQ(QueryText(copy.Get(), L"Machine"), L"m");

    // Keys: the user's part goes; a key the machine's root holds would still open, so its delete
    // is denied whether the user's root held it too or not.
    struct DeleteCase {
        const char* name;
        bool tree;
        const wchar_t* path;
        LSTATUS answer;
        bool opensAfter;
    };
    // The rows run in order on one tree, so the single keys precede the tree that contains them. A
    // denied answer does not mean nothing happened: for "Shared\Common" the user's key is gone,
    // while the machine's keeps the path open.
    const DeleteCase deletes[] = {
        {"the user's alone", false, L"Shared\\FromUser", ERROR_SUCCESS, false},
        {"both roots'", false, L"Shared\\Common", ERROR_ACCESS_DENIED, true},
        {"the machine's alone", false, L"Shared\\FromMachine", ERROR_ACCESS_DENIED, true},
        {"neither root's", false, L"Nowhere", ERROR_FILE_NOT_FOUND, false},
        {"a tree of both roots", true, L"Shared", ERROR_ACCESS_DENIED, true},
        {"a tree of the machine's alone", true, L"Shared\\FromMachine", ERROR_ACCESS_DENIED, true},
    };
    for (const DeleteCase& c : deletes) {
        SCOPED_TRACE(c.name);
        const LSTATUS answer =
            c.tree ? RegDeleteTreeW(HKEY_CLASSES_ROOT, c.path) : RegDeleteKeyW(HKEY_CLASSES_ROOT, c.path);
        EXPECT_EQ(answer, c.answer);
        ScopedKey after;
        EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, c.path, 0, KEY_READ, after.Out()) == ERROR_SUCCESS, c.opensAfter);
        ScopedKey users;
        const std::wstring userPath = std::wstring(L"Software\\Classes\\") + c.path;
        // Holds too for paths the user's root never had, such as "Nowhere".
        EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, userPath.c_str(), 0, KEY_READ, users.Out()), ERROR_SUCCESS)
            << "the user's part is gone";
    }
    EXPECT_EQ(QueryPath(HKEY_CLASSES_ROOT, L"Shared", L"Machine"), L"m") << "the machine's root as it was";
}

}

TEST(ClassesRoot, ReadsTheUsersClassesOverTheMachines)
{
    // Has to come first: the child runs this same test and would otherwise start a child of its
    // own.
    if (std::getenv(kMachineChild) != nullptr) {
        CheckMergedClasses();
        return;
    }
    // The machine's root is the file beside the program: a link to this program in a folder
    // of its own gets one.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    // The process id keeps concurrent runs apart, and the removal below clears what an earlier run
    // with the same id left. Lying beside the program, the folder is normally on the same file
    // system, as a hard link requires.
    const std::filesystem::path folder = self.parent_path() / ("classes-root-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    const std::filesystem::path program = folder / self.filename();
    std::error_code failure;
    // A symbolic link would not do, because /proc/self/exe resolves it back to the original
    // program's folder. Where hard links are refused, a full copy serves.
    std::filesystem::create_hard_link(self, program, failure);
    if (failure)
        std::filesystem::copy_file(self, program);
    WriteMachineClasses(folder / "registry-machine.db");
    // Started only once the machine's database is complete; the filter limits the child to this
    // one test.
    const pid_t child = qvtest::RunProgram(program, {"--gtest_filter=ClassesRoot.ReadsTheUsersClassesOverTheMachines"},
                                           {std::string(kMachineChild) + "=1"});
    // A gtest program exits with a nonzero code when a check fails, which carries the child's
    // failures over to the parent.
    EXPECT_EQ(qvtest::WaitRole(child), 0);
    std::filesystem::remove_all(folder);
}
