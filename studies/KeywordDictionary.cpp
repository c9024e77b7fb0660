/*
 * Loads keyword dictionaries from DICOM files into one process-wide list and resolves references
 * against it. LoadAll runs LoadFolder, which checks each file with IsKeywordDictionary and hands
 * it to Parse; Parse reads the private block, lets ParseBody build the keyword tree and puts the
 * result into the list. Lookup and Find search that list by dictionary name. The list is touched
 * only under g_listLock, and Parse replaces an entry of the same name, so a name occurs at most
 * once.
 */
#include "studies/KeywordDictionary.h"

#include "core/dicomtext/ConvertFromIR.h"
#include "dicom/PrivateTags.h"
#include "settings/ProtectedValues.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdatset.h"
#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcvr.h"

#include <algorithm>
#include <list>
#include <mutex>
#include <vector>

namespace {

// Offsets within the private block; InBlock turns them into full tags, as the block's place can
// differ between data sets.
constexpr std::uint16_t kEntityId = 0x22;
constexpr std::uint16_t kEntityRevision = 0x23;
constexpr std::uint16_t kEntityDescription = 0x26;
constexpr std::uint16_t kEntityData = 0x2D;
constexpr std::uint16_t kEntityType = 0x2E;
constexpr wchar_t kKeywordDictionaryType[] = L"KEYWORD DICTIONARY";
// Longer values are read from the file only when asked for.
constexpr Uint32 kOnDemandLength = 4096;

std::mutex g_listLock; // Guards g_dictionaries.
std::list<KeywordDictionary> g_dictionaries;

DcmTagKey InBlock(const DcmTagKey& block, std::uint16_t offset)
{
    // The reserved block number forms the high byte of the element: block 0x10 with offset 0x2D
    // gives 0x102D.
    return DcmTagKey(block.getGroup(), static_cast<Uint16>(block.getElement() * 0x100 + offset));
}

bool FindBlock(DcmItem& dataset, DcmTagKey& block)
{
    return PrivateTags::FindBlockInDataset(dataset, block, PrivateTags::kOwnCreator, PrivateTags::kOwnGroup);
}

// The value as stored, or nothing when the element is absent.
std::optional<std::string> Text(DcmItem& dataset, const DcmTagKey& tag)
{
    OFString value;
    if (dataset.findAndGetOFStringArray(tag, value).bad())
        return std::nullopt;
    return std::string(value.c_str(), value.length());
}

std::string CharacterSetOf(DcmItem& dataset)
{
    OFString value;
    if (dataset.findAndGetOFStringArray(DCM_SpecificCharacterSet, value).bad())
        return {};
    return std::string(value.c_str(), value.length());
}

std::wstring TrimTrailingSpaces(std::wstring_view text)
{
    const std::size_t end = text.find_last_not_of(L' ');
    // A text that is empty or all spaces gives npos and so an empty result; otherwise end + 1
    // keeps the last character that is no space.
    return std::wstring(text.substr(0, end == std::wstring_view::npos ? 0 : end + 1));
}

// Accepts a data set only with the right type text, an ID, a description and a data element. The
// revision is not tested here; Parse turns the data set down when it is missing.
bool IsKeywordDictionary(DcmItem& dataset)
{
    DcmTagKey block;
    if (!FindBlock(dataset, block))
        return false;
    const std::optional<std::string> type = Text(dataset, InBlock(block, kEntityType));
    if (!type)
        return false;
    const std::string characterSet = CharacterSetOf(dataset);
    dcmcs::ConvertIRToUTF16x<wchar_t> toWide(characterSet.empty() ? nullptr : characterSet.c_str());
    if (TrimTrailingSpaces(toWide.Convert(type->c_str(), EVR_LT)) != kKeywordDictionaryType)
        return false;
    DcmElement* data = nullptr;
    // Asks only whether the data element is there, so a long value is not read from the file for
    // this test.
    return Text(dataset, InBlock(block, kEntityId)) && Text(dataset, InBlock(block, kEntityDescription))
           && dataset.findAndGetElement(InBlock(block, kEntityData), data).good();
}

// A line is a keyword, one or more tabs, then the description. The number of tabs gives the depth:
// A with one tab is level 0, a following B with two tabs is level 1 and gets A as parent, and a C
// with one tab is top-level again.
void ParseBody(const Uint8* bytes, unsigned long length, std::map<std::string, KeywordDictionary::Entry>& keywords)
{
    // The last keyword of each level; a level without a line yet (and level -1) gives none.
    std::map<std::size_t, std::string> lastAtLevel;
    unsigned long at = 0;
    // A zero byte also ends the body, so the padding of a value to even length does not become a
    // keyword.
    const auto atEnd = [&] { return at >= length || bytes[at] == 0; };
    while (!atEnd()) {
        std::string keyword;
        while (!atEnd() && bytes[at] != '\t' && bytes[at] != '\n')
            keyword += static_cast<char>(bytes[at++]);
        std::size_t tabs = 0;
        while (!atEnd() && bytes[at] == '\t') {
            ++tabs;
            ++at;
        }
        // A line without a tab counts as level 0 and has an empty description.
        const std::size_t level = tabs >= 1 ? tabs - 1 : 0;
        std::string description;
        while (!atEnd() && bytes[at] != '\n')
            description += static_cast<char>(bytes[at++]);
        if (!atEnd())
            ++at; // the line feed
        lastAtLevel[level] = keyword;
        // A keyword that occurs twice keeps one entry, with the parent and description of its last
        // line.
        KeywordDictionary::Entry& entry = keywords[keyword];
        // Level 0 is handled apart because level - 1 would wrap around in an unsigned type.
        const auto parent = level == 0 ? lastAtLevel.end() : lastAtLevel.find(level - 1);
        entry.parent = parent == lastAtLevel.end() ? std::string() : parent->second;
        entry.description = std::move(description);
    }
}

}

void KeywordDictionary::LoadAll()
{
    static std::once_flag loaded;
    // Threads that call during the first load wait until it has finished. An empty folder name
    // also uses up the single run, as the lambda returns normally.
    std::call_once(loaded, [] {
        const std::wstring folder = Profile::GetDataFolder();
        if (folder.empty())
            return;
        LoadFolder(std::filesystem::path(folder) / "Keywords");
    });
}

void KeywordDictionary::LoadFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // With the error-code overloads a missing folder does not throw but ends the loop; files found
    // up to then are still loaded. The extension must match in lower case.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->path().extension() == ".kwd" && entry->is_regular_file(error))
            files.push_back(entry->path());
    }
    // Name order, so that which of two files of one name wins does not depend on the file system.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        DcmDataset dataset;
        // The files are read as bare data sets without a meta header, so the transfer syntax has
        // to be given here.
        if (dataset.loadFile(file.c_str(), EXS_LittleEndianExplicit, EGL_noChange, kOnDemandLength).bad())
            continue;
        if (IsKeywordDictionary(dataset))
            Parse(dataset);
    }
}

// Builds the whole dictionary before taking the lock, so an early return leaves the list unchanged
// and readers wait only for the exchange.
void KeywordDictionary::Parse(DcmItem& dataset)
{
    DcmTagKey block;
    if (!FindBlock(dataset, block))
        return;
    const std::string characterSet = CharacterSetOf(dataset);
    dcmcs::ConvertIRToUTF8 toUtf8(characterSet.empty() ? nullptr : characterSet.c_str());

    KeywordDictionary dictionary;
    const Uint8* bytes = nullptr;
    unsigned long length = 0;
    // The bytes belong to the data set; ParseBody copies what it keeps. Without them the
    // dictionary is still added, with no keywords.
    if (dataset.findAndGetUint8Array(InBlock(block, kEntityData), bytes, &length).good() && bytes != nullptr)
        ParseBody(bytes, length, dictionary.keywords);
    const std::optional<std::string> id = Text(dataset, InBlock(block, kEntityId));
    if (!id)
        return;
    dictionary.name = toUtf8.Convert(id->c_str(), EVR_LO);
    const std::optional<std::string> revision = Text(dataset, InBlock(block, kEntityRevision));
    if (!revision)
        return;
    dictionary.revision = toUtf8.Convert(revision->c_str(), EVR_LT);
    if (const std::optional<std::string> description = Text(dataset, InBlock(block, kEntityDescription)))
        dictionary.description = toUtf8.Convert(description->c_str(), EVR_LT);

    const std::lock_guard<std::mutex> guard(g_listLock);
    const auto earlier = std::find_if(g_dictionaries.begin(), g_dictionaries.end(),
                                      [&](const KeywordDictionary& other) { return other.name == dictionary.name; });
    if (earlier != g_dictionaries.end())
        g_dictionaries.erase(earlier);
    g_dictionaries.push_back(std::move(dictionary));
}

bool KeywordDictionary::Lookup(const std::string& reference, std::string& description, std::string& parent)
{
    description.clear();
    // Only the first colon separates, so a keyword may itself contain colons: D:a:b looks up a:b
    // in D.
    const std::size_t colon = reference.find(':');
    if (colon == std::string::npos)
        return false;
    const std::string name = reference.substr(0, colon);
    const std::string keyword = reference.substr(colon + 1);
    const std::lock_guard<std::mutex> guard(g_listLock);
    const auto dictionary = std::find_if(g_dictionaries.begin(), g_dictionaries.end(),
                                         [&](const KeywordDictionary& candidate) { return candidate.name == name; });
    if (dictionary == g_dictionaries.end())
        return false;
    // Compared byte for byte with the keyword as stored, since ParseBody converts no character
    // set.
    const auto entry = dictionary->keywords.find(keyword);
    if (entry == dictionary->keywords.end())
        return false;
    // The dictionary name is put in front so that the result can go straight back into Lookup to
    // climb one level; an empty parent ends the climb.
    parent = entry->second.parent.empty() ? std::string() : name + ":" + entry->second.parent;
    description = entry->second.description;
    return true;
}

std::optional<KeywordDictionary> KeywordDictionary::Find(const std::string& name)
{
    const std::lock_guard<std::mutex> guard(g_listLock);
    for (const KeywordDictionary& dictionary : g_dictionaries) {
        if (dictionary.name == name)
            return dictionary;
    }
    return std::nullopt;
}

void KeywordDictionary::Clear()
{
    const std::lock_guard<std::mutex> guard(g_listLock);
    // LoadFolder and Parse can fill the list again afterwards.
    g_dictionaries.clear();
}
