/*
 * Checks how keyword dictionaries stored as DICOM data sets are read from a folder and how their
 * keywords are looked up. A test describes a file with DictionaryFile, Write stores it in the
 * fixture's folder, LoadFolder parses it into a store held by the KeywordDictionary class, and
 * Find or Lookup reads the result back. That store is shared by the whole process, so the fixture
 * clears it before and after each test. LoadAll is different: it takes the data folder and reads
 * it a single time per process, which Clear does not undo.
 */
#include "studies/KeywordDictionary.h"

#include "settings/ProtectedValues.h"
#include "tests/platform/registry/RegistryTestSupport.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdatset.h"
#include "dcmtk/dcmdata/dcdeftag.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// A namespace-scope constant, so the environment is prepared before any test body runs. The
// LoadAll test asserts the result before it asks for the data folder.
const bool kKeywordEnvironment = qvtest::PrepareRegistryEnvironment(nullptr);

// The defaults describe a file that loads, and a test overrides just what it is about. Designated
// initializers must follow the order of declaration, so moving a field here breaks callers such as
// the one giving .id, .body and .type.
struct DictionaryFile {
    std::string id = "Dict";
    // With nullopt the revision element is not written at all, which is not the same as an empty
    // revision.
    std::optional<std::string> revision = "1";
    std::string description = "Test keywords";
    std::string body;
    std::string type = "KEYWORD DICTIONARY";
    std::string characterSet;
};

// Written with the DCMTK API as the product ships them: a bare data set in Explicit VR Little
// Endian, the private block at 7EFF,10xx.
void Write(const fs::path& path, const DictionaryFile& file)
{
    // Each ASSERT below returns from this helper only. The calling test goes on after a failed
    // write and then fails a second time when the dictionary is missing.
    DcmDataset dataset;
    if (!file.characterSet.empty()) {
        ASSERT_TRUE(dataset.putAndInsertString(DCM_SpecificCharacterSet, file.characterSet.c_str()).good());
    }
    // The private creator reserves elements 1000 to 10FF of group 7EFF, the range in which the
    // elements below lie.
    ASSERT_TRUE(dataset.putAndInsertString(DcmTag(0x7EFF, 0x0010, EVR_LO), "ZODTK").good());
    ASSERT_TRUE(dataset.putAndInsertString(DcmTag(0x7EFF, 0x1022, EVR_LO), file.id.c_str()).good());
    if (file.revision) {
        ASSERT_TRUE(dataset.putAndInsertString(DcmTag(0x7EFF, 0x1023, EVR_LT), file.revision->c_str()).good());
    }
    ASSERT_TRUE(dataset.putAndInsertString(DcmTag(0x7EFF, 0x1026, EVR_LT), file.description.c_str()).good());
    // The body goes in as bytes with a length because it may contain a NUL. DICOM values have an
    // even length, so an odd body, such as the 19 bytes of the four-line case, is stored with a
    // padding byte at its end.
    ASSERT_TRUE(dataset
                    .putAndInsertUint8Array(DcmTag(0x7EFF, 0x102D, EVR_OB),
                                            reinterpret_cast<const Uint8*>(file.body.data()), file.body.size())
                    .good());
    ASSERT_TRUE(dataset.putAndInsertString(DcmTag(0x7EFF, 0x102E, EVR_LT), file.type.c_str()).good());
    ASSERT_TRUE(dataset.saveFile(path.c_str(), EXS_LittleEndianExplicit).good());
}

class KeywordDictionaries : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. A folder left behind under the same id is removed first.
        m_folder = fs::temp_directory_path() / ("qv-keywords-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        KeywordDictionary::Clear();
    }
    void TearDown() override
    {
        KeywordDictionary::Clear();
        fs::remove_all(m_folder);
    }
    fs::path m_folder;
};

TEST_F(KeywordDictionaries, LevelsAndParentsFollowTheTabs)
{
    struct Case {
        const char* what;
        std::string body;
        std::map<std::string, KeywordDictionary::Entry> keywords;
    };
    // The number of TABs after a keyword gives its level. In the first case D has two, one level
    // below the top, so its parent is A, the last keyword of the level above, and not C just
    // before it. In the repeated case the last line of B has one TAB, so B loses its parent A too.
    // The NUL case passes its length because a plain literal would stop at the NUL.
    const Case cases[] = {
        {"four lines", "A\tx\nB\t\ty\nC\t\t\tz\nD\t\tw",
         {{"A", {"", "x"}}, {"B", {"A", "y"}}, {"C", {"B", "z"}}, {"D", {"A", "w"}}}},
        {"no TAB, a leading TAB", "E\n\tonly a description\n", {{"E", {"", ""}}, {"", {"", "only a description"}}}},
        {"carriage return kept", "F\tdescription\r\nG\t\tchild\r\n", {{"F", {"", "description\r"}}, {"G", {"F", "child\r"}}}},
        {"a repeated keyword takes its last line", "A\tx\nB\t\ty\nB\tz\n", {{"A", {"", "x"}}, {"B", {"", "z"}}}},
        {"a NUL ends the body", std::string("A\tx\n\0B\ty\n", 10), {{"A", {"", "x"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both the store and the file are reset, so a case cannot pass on what the one before it
        // left.
        KeywordDictionary::Clear();
        fs::remove_all(m_folder / "one.kwd");
        Write(m_folder / "one.kwd", {.body = c.body});
        KeywordDictionary::LoadFolder(m_folder);
        const std::optional<KeywordDictionary> dictionary = KeywordDictionary::Find("Dict");
        ASSERT_TRUE(dictionary.has_value());
        EXPECT_EQ(dictionary->revision, "1");
        EXPECT_EQ(dictionary->description, "Test keywords");
        // The loop below looks only for expected keywords; the size check is what catches extra
        // ones.
        ASSERT_EQ(dictionary->keywords.size(), c.keywords.size());
        for (const auto& [keyword, entry] : c.keywords) {
            SCOPED_TRACE(keyword);
            ASSERT_TRUE(dictionary->keywords.contains(keyword));
            EXPECT_EQ(dictionary->keywords.at(keyword).parent, entry.parent);
            EXPECT_EQ(dictionary->keywords.at(keyword).description, entry.description);
        }
    }
}

TEST_F(KeywordDictionaries, LookupGivesTheDescriptionAndTheParentsReference)
{
    Write(m_folder / "one.kwd", {.body = "A\tx\nB\t\ty\nC\t\t\tz\n"});
    KeywordDictionary::LoadFolder(m_folder);
    std::string description = "old";
    std::string parent = "old";
    EXPECT_TRUE(KeywordDictionary::Lookup("Dict:C", description, parent));
    EXPECT_EQ(description, "z");
    // The parent comes back with the dictionary's id in front, so it can be given to Lookup again
    // to climb from C to B to A.
    EXPECT_EQ(parent, "Dict:B");
    EXPECT_TRUE(KeywordDictionary::Lookup("Dict:A", description, parent));
    EXPECT_EQ(parent, "") << "a top-level keyword has no parent";
    parent = "kept";
    // Without a colon there is no dictionary id to split off. The failed lookup empties the
    // description, which held x, but leaves the parent as it was.
    EXPECT_FALSE(KeywordDictionary::Lookup("DictC", description, parent));
    EXPECT_EQ(parent, "kept");
    EXPECT_EQ(description, "");
    EXPECT_FALSE(KeywordDictionary::Lookup("Other:A", description, parent));
    EXPECT_FALSE(KeywordDictionary::Lookup("Dict:Q", description, parent));
}

TEST_F(KeywordDictionaries, TheFileReadLaterWinsAndIncompleteFilesAreDropped)
{
    // Both files carry the id Dict. The later one replaces the earlier as a whole and is not
    // merged with it, so keyword A is gone afterwards.
    Write(m_folder / "a.kwd", {.description = "first", .body = "A\tx\n"});
    Write(m_folder / "b.kwd", {.description = "second", .body = "B\ty\n"});
    // The next three files have ids of their own, so a file that was wrongly accepted would show
    // up under its id. The one named e.dcm has complete contents and is left out for its extension
    // alone.
    Write(m_folder / "c.kwd", {.id = "NoRevision", .revision = std::nullopt, .body = "C\tz\n"});
    Write(m_folder / "d.kwd", {.id = "OtherType", .body = "D\tz\n", .type = "SOMETHING ELSE"});
    Write(m_folder / "e.dcm", {.id = "NotAKeywordFile", .body = "E\tz\n"});
    std::ofstream(m_folder / "f.kwd") << "not DICOM at all";
    KeywordDictionary::LoadFolder(m_folder);
    const std::optional<KeywordDictionary> dictionary = KeywordDictionary::Find("Dict");
    ASSERT_TRUE(dictionary.has_value());
    EXPECT_EQ(dictionary->description, "second");
    EXPECT_TRUE(dictionary->keywords.contains("B"));
    EXPECT_FALSE(dictionary->keywords.contains("A"));
    EXPECT_FALSE(KeywordDictionary::Find("NoRevision").has_value());
    EXPECT_FALSE(KeywordDictionary::Find("OtherType").has_value());
    EXPECT_FALSE(KeywordDictionary::Find("NotAKeywordFile").has_value());
}

TEST_F(KeywordDictionaries, TextsAreTakenInTheFilesCharacterSet)
{
    // In Latin-1 the bytes F6 and DF are single letters; after loading they are the UTF-8 pairs C3
    // B6 and C3 9F, in the id as well as in the description. The literal is split before the e
    // because e is a hex digit and would be taken into the escape.
    Write(m_folder / "latin.kwd", {.id = "W\xF6rter", .description = "Stra\xDF" "e", .body = "K\tx\n", .characterSet = "ISO_IR 100"});
    KeywordDictionary::LoadFolder(m_folder);
    const std::optional<KeywordDictionary> dictionary = KeywordDictionary::Find("W\xC3\xB6rter");
    ASSERT_TRUE(dictionary.has_value());
    EXPECT_EQ(dictionary->description, "Stra\xC3\x9F" "e");
}

TEST_F(KeywordDictionaries, LoadAllReadsTheDataFoldersKeywordsOnce)
{
    ASSERT_TRUE(kKeywordEnvironment);
    const fs::path folder = fs::path(Profile::GetDataFolder()) / "Keywords";
    fs::create_directories(folder);
    Write(folder / "shipped.kwd", {.id = "Shipped", .body = "S\tx\n"});
    KeywordDictionary::LoadAll();
    EXPECT_TRUE(KeywordDictionary::Find("Shipped").has_value());
    // The file is still in the folder here, so the second LoadAll finds nothing only because it
    // does not read again. For the same reason this test needs to make the first LoadAll call of
    // its process.
    KeywordDictionary::Clear();
    KeywordDictionary::LoadAll();
    EXPECT_FALSE(KeywordDictionary::Find("Shipped").has_value()) << "read once per process";
    fs::remove_all(folder);
}

}
