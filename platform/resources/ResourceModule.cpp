#include "platform/resources/ResourceModule.h"

#include "platform/base/LastError.h"
#include "platform/base/Utf8.h"
#include "platform/resources/ElfSection.h"
#include "platform/resources/PackBytes.h"
#include "platform/resources/ResourcePack.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <fcntl.h>
#include <link.h>
#include <map>
#include <memory>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A read-only mapping of part of a file, unmapped with its owner.
class Mapping {
public:
    Mapping() = default;
    Mapping(void* address, std::size_t length) : m_address(address), m_length(length) {}
    ~Mapping()
    {
        if (m_address != nullptr)
            ::munmap(m_address, m_length);
    }
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;

private:
    void* m_address = nullptr;
    std::size_t m_length = 0;
};

struct ModuleRecord {
    enum class Kind { Program, Pack, BuiltIn };
    Kind kind = Kind::Program;
    std::wstring name; // the pack's path, or the built-in module's name
    std::unique_ptr<Mapping> mapping;
    std::vector<std::uint32_t> copy; // the pack's bytes when they could not be mapped aligned
    std::optional<platform::ResourcePackView> pack;
    std::vector<std::pair<std::string, FARPROC>> exports;
    int references = 0;
};

struct BuiltInModule {
    std::wstring name;
    std::vector<std::pair<std::string, FARPROC>> exports;
};

// Opens `path` as a resource pack: maps `range` of it (the whole file when none) read-only and
// checks it. Sets the record's mapping and view; false (with the last error set) otherwise.
bool OpenPack(const std::string& path, std::optional<platform::FileRange> range, bool elfSection,
              ModuleRecord& record)
{
    platform::FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        SetLastError(errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_MOD_NOT_FOUND);
        return false;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return false;
    }
    const auto fileSize = static_cast<std::uint64_t>(info.st_size);
    if (elfSection) {
        range = platform::FindElfSection(file.Get(), fileSize, platform::kResourceSectionName);
        if (!range)
            return false;
    } else {
        range = platform::FileRange{0, fileSize};
    }
    SetLastError(ERROR_BAD_EXE_FORMAT);
    if (range->size < platform::kResourcePackHeaderSize || range->size > (std::uint64_t{1} << 32))
        return false;
    const auto page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    const std::uint64_t start = range->offset / page * page;
    const std::uint64_t lead = range->offset - start;
    const std::size_t length = static_cast<std::size_t>(lead + range->size);
    void* address = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, file.Get(), static_cast<off_t>(start));
    if (address == MAP_FAILED)
        return false;
    record.mapping = std::make_unique<Mapping>(address, length);
    std::span<const std::uint8_t> bytes(static_cast<const std::uint8_t*>(address) + lead, range->size);
    if (lead % 4 != 0) {
        // A section placed off a 4-byte boundary: read it from an aligned copy.
        record.copy.assign((bytes.size() + 3) / 4, 0);
        std::memcpy(record.copy.data(), bytes.data(), bytes.size());
        bytes = {reinterpret_cast<const std::uint8_t*>(record.copy.data()), bytes.size()};
        record.mapping.reset();
    }
    record.pack = platform::ResourcePackView::Open(bytes);
    if (!record.pack) {
        record.mapping.reset();
        record.copy.clear();
        return false;
    }
    return true;
}

// The address of the program's first loaded segment, which holds its ELF header.
HMODULE ProgramBase()
{
    ElfW(Addr) base = 0;
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            ElfW(Addr) lowest = ~ElfW(Addr){0};
            for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
                if (info->dlpi_phdr[i].p_type == PT_LOAD)
                    lowest = std::min(lowest, info->dlpi_phdr[i].p_vaddr);
            }
            *static_cast<ElfW(Addr)*>(data) = info->dlpi_addr + (lowest == ~ElfW(Addr){0} ? 0 : lowest);
            return 1; // the first object is the program itself
        },
        &base);
    return reinterpret_cast<HMODULE>(base);
}

class ModuleTable {
public:
    static ModuleTable& Instance()
    {
        static ModuleTable table;
        return table;
    }

    HMODULE Program()
    {
        std::call_once(m_programOnce, [this] {
            m_program = ProgramBase();
            auto record = std::make_unique<ModuleRecord>();
            record->kind = ModuleRecord::Kind::Program;
            // A program without an embedded pack simply has no resources.
            const DWORD error = GetLastError();
            OpenPack("/proc/self/exe", std::nullopt, true, *record);
            SetLastError(error);
            std::lock_guard lock(m_mutex);
            m_modules.emplace(m_program, std::move(record));
        });
        return m_program;
    }

    HMODULE LoadPack(const std::wstring& path)
    {
        std::error_code failure;
        const std::filesystem::path canonical = std::filesystem::weakly_canonical(std::filesystem::path(path), failure);
        const std::wstring key = failure ? path : canonical.wstring();
        {
            std::lock_guard lock(m_mutex);
            for (auto& [handle, record] : m_modules) {
                if (record->kind == ModuleRecord::Kind::Pack && record->name == key) {
                    ++record->references;
                    return handle;
                }
            }
        }
        auto record = std::make_unique<ModuleRecord>();
        record->kind = ModuleRecord::Kind::Pack;
        record->name = key;
        if (!OpenPack(platform::WideToUtf8(key), std::nullopt, false, *record))
            return nullptr;
        record->references = 1;
        return Insert(std::move(record));
    }

    HMODULE LoadBuiltIn(std::wstring_view name)
    {
        std::lock_guard lock(m_mutex);
        for (auto& [handle, record] : m_modules) {
            if (record->kind == ModuleRecord::Kind::BuiltIn && platform::EqualNoCase(record->name, name)) {
                ++record->references;
                return handle;
            }
        }
        for (const BuiltInModule& module : m_builtIns) {
            if (platform::EqualNoCase(module.name, name)) {
                auto record = std::make_unique<ModuleRecord>();
                record->kind = ModuleRecord::Kind::BuiltIn;
                record->name = module.name;
                record->exports = module.exports;
                record->references = 1;
                return InsertLocked(std::move(record));
            }
        }
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }

    void Register(BuiltInModule module)
    {
        std::lock_guard lock(m_mutex);
        std::erase_if(m_builtIns, [&](const BuiltInModule& known) { return platform::EqualNoCase(known.name, module.name); });
        m_builtIns.push_back(std::move(module));
    }

    BOOL Free(HMODULE module)
    {
        if (module == Program())
            return TRUE;
        std::lock_guard lock(m_mutex);
        const auto found = m_modules.find(module);
        if (found == m_modules.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        if (--found->second->references == 0)
            m_modules.erase(found);
        return TRUE;
    }

    // Runs `use` on the record of `module` (null: the program's) under the table's lock; false
    // with ERROR_INVALID_HANDLE when there is no such module.
    template <typename Use>
    bool With(HMODULE module, Use&& use)
    {
        if (module == nullptr)
            module = Program();
        else
            Program();
        std::lock_guard lock(m_mutex);
        const auto found = m_modules.find(module);
        if (found == m_modules.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return false;
        }
        use(*found->second);
        return true;
    }

    HMODULE Find(std::wstring_view name)
    {
        std::lock_guard lock(m_mutex);
        for (auto& [handle, record] : m_modules) {
            if (record->kind != ModuleRecord::Kind::Program && platform::EqualNoCase(record->name, name))
                return handle;
        }
        return nullptr;
    }

    std::optional<std::span<const std::uint8_t>> BytesFrom(const std::uint8_t* address)
    {
        Program();
        std::lock_guard lock(m_mutex);
        for (const auto& [handle, record] : m_modules) {
            if (!record->pack)
                continue;
            for (const auto& entry : record->pack->Entries()) {
                const std::uint8_t* begin = entry.data.data();
                const std::uint8_t* end = begin + entry.data.size();
                if (std::less_equal<>()(begin, address) && std::less<>()(address, end))
                    return std::span<const std::uint8_t>(address, static_cast<std::size_t>(end - address));
            }
        }
        return std::nullopt;
    }

    HINSTANCE ResourceHandle()
    {
        std::lock_guard lock(m_mutex);
        return m_resourceHandle;
    }
    void SetResourceHandle(HINSTANCE module)
    {
        std::lock_guard lock(m_mutex);
        m_resourceHandle = module;
    }

private:
    HMODULE Insert(std::unique_ptr<ModuleRecord> record)
    {
        std::lock_guard lock(m_mutex);
        return InsertLocked(std::move(record));
    }
    // The handle is the record's own address: a heap address, 16-byte aligned (so its two low
    // bits are clear), and never the base address of a loaded file.
    HMODULE InsertLocked(std::unique_ptr<ModuleRecord> record)
    {
        const auto handle = reinterpret_cast<HMODULE>(record.get());
        m_modules.emplace(handle, std::move(record));
        return handle;
    }

    std::once_flag m_programOnce;
    HMODULE m_program = nullptr;
    std::mutex m_mutex;
    std::map<HMODULE, std::unique_ptr<ModuleRecord>> m_modules;
    std::vector<BuiltInModule> m_builtIns;
    HINSTANCE m_resourceHandle = nullptr;
};

// A type or name as the caller gives it: a number, a text "#123" (a number), or a text.
struct KeyArgument {
    WORD number = 0;
    std::wstring text;
};

std::optional<KeyArgument> ParseKey(LPCWSTR key)
{
    if (IS_INTRESOURCE(key)) {
        const auto number = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(key));
        if (number == 0)
            return std::nullopt;
        return KeyArgument{number, {}};
    }
    std::wstring_view text(key);
    if (text.empty())
        return std::nullopt;
    if (text.size() > 1 && text.size() <= 6 && text[0] == L'#' &&
        std::all_of(text.begin() + 1, text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; })) {
        const unsigned long value = std::stoul(std::wstring(text.substr(1)));
        if (value == 0 || value > 0xFFFF)
            return std::nullopt;
        return KeyArgument{static_cast<WORD>(value), {}};
    }
    return KeyArgument{0, std::wstring(text)};
}

const platform::ResourcePackView::Entry* FindEntry(HMODULE module, WORD typeNumber, std::wstring_view typeText,
                                                   WORD nameNumber, std::wstring_view nameText)
{
    const platform::ResourcePackView::Entry* found = nullptr;
    DWORD error = ERROR_SUCCESS;
    if (!ModuleTable::Instance().With(module, [&](ModuleRecord& record) {
            if (!record.pack || !record.pack->HasType(typeNumber, typeText)) {
                error = ERROR_RESOURCE_TYPE_NOT_FOUND;
                return;
            }
            found = record.pack->Find(typeNumber, typeText, nameNumber, nameText);
            if (found == nullptr)
                error = ERROR_RESOURCE_NAME_NOT_FOUND;
        }))
        return nullptr;
    if (found == nullptr)
        SetLastError(error);
    return found;
}

// The entry `resource` of `module`, when it is one of that module's entries.
const platform::ResourcePackView::Entry* CheckEntry(HMODULE module, HRSRC resource)
{
    const auto* wanted = reinterpret_cast<const platform::ResourcePackView::Entry*>(resource);
    const platform::ResourcePackView::Entry* found = nullptr;
    if (!ModuleTable::Instance().With(module, [&](ModuleRecord& record) {
            if (!record.pack)
                return;
            const auto entries = record.pack->Entries();
            if (!entries.empty() && std::less_equal<>()(entries.data(), wanted) &&
                std::less<>()(wanted, entries.data() + entries.size()))
                found = wanted;
        }))
        return nullptr;
    if (found == nullptr)
        SetLastError(ERROR_INVALID_HANDLE);
    return found;
}

class FilterList {
public:
    static FilterList& Instance()
    {
        static FilterList list;
        return list;
    }
    void Add(platform::ResourceFilter* filter)
    {
        std::lock_guard lock(m_mutex);
        m_filters.push_back(filter);
    }
    void Remove(platform::ResourceFilter* filter)
    {
        std::lock_guard lock(m_mutex);
        std::erase(m_filters, filter);
    }
    // A copy, so that filters run without the lock and may look resources up themselves.
    std::vector<platform::ResourceFilter*> Filters()
    {
        std::lock_guard lock(m_mutex);
        return m_filters;
    }

private:
    std::mutex m_mutex;
    std::vector<platform::ResourceFilter*> m_filters;
};

}

HMODULE GetModuleHandleW(LPCWSTR name)
{
    if (name == nullptr)
        return ModuleTable::Instance().Program();
    HMODULE found = ModuleTable::Instance().Find(name);
    if (found == nullptr)
        SetLastError(ERROR_MOD_NOT_FOUND);
    return found;
}

HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE, DWORD)
{
    if (fileName == nullptr || *fileName == L'\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::wstring_view name(fileName);
    if (name.find(L'/') == std::wstring_view::npos)
        return ModuleTable::Instance().LoadBuiltIn(name);
    return ModuleTable::Instance().LoadPack(std::wstring(name));
}

HMODULE LoadLibraryW(LPCWSTR fileName)
{
    return LoadLibraryExW(fileName, nullptr, 0);
}

HMODULE LoadLibraryA(LPCSTR fileName)
{
    if (fileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return LoadLibraryW(platform::Utf8ToWide(fileName).c_str());
}

BOOL FreeLibrary(HMODULE module)
{
    if (module == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return ModuleTable::Instance().Free(module);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name)
{
    FARPROC found = nullptr;
    if (!ModuleTable::Instance().With(module, [&](ModuleRecord& record) {
            for (const auto& [exportName, address] : record.exports) {
                if (name != nullptr && !IS_INTRESOURCE(reinterpret_cast<LPCWSTR>(name)) && exportName == name)
                    found = address;
            }
        }))
        return nullptr;
    if (found == nullptr)
        SetLastError(ERROR_PROC_NOT_FOUND);
    return found;
}

HINSTANCE AfxGetResourceHandle()
{
    HINSTANCE module = ModuleTable::Instance().ResourceHandle();
    return module != nullptr ? module : ModuleTable::Instance().Program();
}

void AfxSetResourceHandle(HINSTANCE module)
{
    ModuleTable::Instance().SetResourceHandle(module);
}

HINSTANCE AfxGetInstanceHandle()
{
    return ModuleTable::Instance().Program();
}

HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD)
{
    const std::optional<KeyArgument> typeKey = type != nullptr ? ParseKey(type) : std::nullopt;
    if (!typeKey) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    const std::optional<KeyArgument> nameKey = name != nullptr ? ParseKey(name) : std::nullopt;
    if (!nameKey) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    const auto* entry = FindEntry(module, typeKey->number, typeKey->text, nameKey->number, nameKey->text);
    HRSRC found = reinterpret_cast<HRSRC>(const_cast<platform::ResourcePackView::Entry*>(entry));
    for (platform::ResourceFilter* filter : FilterList::Instance().Filters())
        found = filter->Found(module, type, name, found);
    return found;
}

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type)
{
    return FindResourceExW(module, type, name, 0);
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource)
{
    const auto* entry = resource != nullptr ? CheckEntry(module, resource) : nullptr;
    if (entry == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // An empty resource still answers a handle: the place where its bytes would start.
    HGLOBAL loaded = const_cast<std::uint8_t*>(entry->data.data());
    // The type's text lies in the pack, terminated.
    const LPCWSTR type = entry->typeText.empty() ? MAKEINTRESOURCEW(entry->typeNumber) : entry->typeText.data();
    for (platform::ResourceFilter* filter : FilterList::Instance().Filters())
        loaded = filter->Loaded(module, resource, type, loaded);
    return loaded;
}

LPVOID LockResource(HGLOBAL resource)
{
    return resource;
}

DWORD SizeofResource(HMODULE module, HRSRC resource)
{
    const auto* entry = resource != nullptr ? CheckEntry(module, resource) : nullptr;
    if (entry == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return static_cast<DWORD>(entry->data.size());
}

namespace platform {

HRSRC ResourceFilter::Found(HMODULE, LPCWSTR, LPCWSTR, HRSRC found)
{
    return found;
}

HGLOBAL ResourceFilter::Loaded(HMODULE, HRSRC, LPCWSTR, HGLOBAL loaded)
{
    return loaded;
}

void AddResourceFilter(ResourceFilter* filter)
{
    if (filter != nullptr)
        FilterList::Instance().Add(filter);
}

void RemoveResourceFilter(ResourceFilter* filter)
{
    FilterList::Instance().Remove(filter);
}

void RegisterBuiltInModule(std::wstring name, std::vector<std::pair<std::string, FARPROC>> exports)
{
    ModuleTable::Instance().Register({std::move(name), std::move(exports)});
}

std::optional<std::filesystem::path> LanguagePackPath(std::wstring_view code)
{
    if (code.size() != 3 || !std::all_of(code.begin(), code.end(), [](wchar_t c) {
            return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
        }))
        return std::nullopt;
    std::error_code failure;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failure);
    if (failure)
        return std::nullopt;
    std::string name = "xqv_";
    for (const wchar_t c : code)
        name.push_back(static_cast<char>(c));
    name += ".pack";
    return program.parent_path() / name;
}

std::optional<std::wstring> PackModulePath(HMODULE module)
{
    if (module == nullptr)
        return std::nullopt;
    std::optional<std::wstring> path;
    const DWORD error = GetLastError();
    ModuleTable::Instance().With(module, [&](ModuleRecord& record) {
        if (record.kind == ModuleRecord::Kind::Pack)
            path = record.name;
    });
    SetLastError(error);
    return path;
}

std::optional<std::span<const std::uint8_t>> ResourceBytesFrom(const void* address)
{
    return ModuleTable::Instance().BytesFrom(static_cast<const std::uint8_t*>(address));
}

std::optional<std::span<const std::uint8_t>> FindResourceBytes(HMODULE module, WORD typeNumber,
                                                               std::wstring_view typeText, WORD nameNumber,
                                                               std::wstring_view nameText)
{
    const auto* entry = FindEntry(module, typeNumber, typeText, nameNumber, nameText);
    if (entry == nullptr)
        return std::nullopt;
    return entry->data;
}

}
