#include "localstudies/StudyFolder.h"

#include "core/crypto/CryptoHash.h"
#include "core/crypto/CryptoRandom.h"
#include "core/crypto/CryptoText.h"
#include "core/dicomtext/UidPack.h"
#include "core/records/IniFile.h"
#include "localstudies/Catalogue.h"
#include "dicom/STUDY.h"

#include <sqlite3.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

namespace LocalStudies::StudyFolder {

namespace {

namespace fs = std::filesystem;

constexpr char kDescriptionTempName[] = "study.ini.new";
// A description is a few hundred bytes; anything far larger is not one of ours.
constexpr std::uintmax_t kMaxDescriptionSize = 1u << 20;
constexpr char kBase32[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";

// A value in the quoted form of the description text: quotes, backslashes and control
// characters escaped, so that no value can end its line or start another entry.
void AppendQuoted(std::string& out, std::string_view value)
{
    out += '"';
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            const char octal[] = {'\\', static_cast<char>('0' + (byte >> 6)), static_cast<char>('0' + ((byte >> 3) & 7)),
                                  static_cast<char>('0' + (byte & 7))};
            out.append(octal, sizeof octal);
            // The reader takes every octal digit that follows; a digit of the value after the
            // escape goes into a new quoted part, which the reader joins to this one.
            if (i + 1 < value.size() && value[i + 1] >= '0' && value[i + 1] <= '7')
                out += "\" \"";
        } else {
            out += c;
        }
    }
    out += "\"\n";
}

void AppendEntry(std::string& out, const char* name, std::string_view value)
{
    out += name;
    out += " = ";
    AppendQuoted(out, value);
}

void AppendEntry(std::string& out, const char* name, std::int32_t value) { AppendEntry(out, name, std::to_string(value)); }

// The checksum section the core library's text reader checks: the SHA-1 digest of everything
// before it, in hexadecimal.
bool AppendChecksum(std::string& text)
{
    CryptoHash* hash = nullptr;
    if (!CryptoHashCreate(kCryptoHashSha1, &hash))
        return false;
    std::uint8_t digest[20];
    std::uint32_t size = sizeof digest;
    const bool hashed = CryptoHashUpdate(hash, text.data(), static_cast<std::uint32_t>(text.size())) &&
                        CryptoHashGetParam(hash, kCryptoHashParamDigest, digest, &size) && size == sizeof digest;
    CryptoHashFree(hash);
    if (!hashed)
        return false;
    std::uint32_t hexSize = 0;
    CryptoBinToHex(digest, size, nullptr, &hexSize);
    std::string hex(hexSize, '\0');
    if (hexSize == 0 || !CryptoBinToHex(digest, size, hex.data(), &hexSize))
        return false;
    hex.resize(hexSize - 1);
    text += "\n#----CHECKSUM BEGIN----\n# Hash:SHA1\n#\n# ";
    text += hex;
    text += "\n#-----CHECKSUM END-----\n";
    return true;
}

bool GetText(const IniFile& ini, const char* name, std::string& value)
{
    const char* bytes = nullptr;
    std::uint32_t size = 0;
    std::uint32_t kind = 0;
    if (ini.GetValue(nullptr, name, &kind, &bytes, &size, nullptr) != 0 || kind != kIniKindValue || size == 0)
        return false;
    value.assign(bytes, size - 1);
    return true;
}

std::int32_t GetNumber(const IniFile& ini, const char* name)
{
    std::string text;
    std::int32_t value = -1;
    if (!GetText(ini, name, text) ||
        std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc())
        return -1;
    return value;
}

bool WriteNewFile(const fs::path& file, std::string_view bytes, std::string& error)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot create " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = "cannot write " + file.string() + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

bool WriteDescription(const fs::path& folder, const STUDY& study, std::string& error)
{
    std::string text = "# The description of one study of the local study store.\n";
    AppendEntry(text, "studyInstanceUID", study.studyInstanceUID);
    AppendEntry(text, "studyID", study.studyID);
    AppendEntry(text, "accessionNumber", study.accessionNumber);
    AppendEntry(text, "studyDescription", study.studyDescription);
    AppendEntry(text, "referringPhysician", study.referringPhysician);
    AppendEntry(text, "studyDate", study.studyDate);
    AppendEntry(text, "studyTime", study.studyTime);
    AppendEntry(text, "patientID", study.patientID);
    AppendEntry(text, "patientName", study.patientName);
    AppendEntry(text, "patientSex", study.patientSex);
    AppendEntry(text, "birthDate", study.birthDate);
    AppendEntry(text, "modality", study.modality);
    AppendEntry(text, "status", study.status);
    if (!AppendChecksum(text)) {
        error = "cannot compute the checksum of a study's description";
        return false;
    }
    const fs::path temp = folder / kDescriptionTempName;
    if (!WriteNewFile(temp, text, error))
        return false;
    std::error_code renameError;
    fs::rename(temp, folder / kDescriptionFileName, renameError);
    if (renameError) {
        error = "cannot replace " + (folder / kDescriptionFileName).string() + ": " + renameError.message();
        return false;
    }
    return true;
}

bool ReadDescription(const fs::path& folder, STUDY& study, std::string& error)
{
    const fs::path file = folder / kDescriptionFileName;
    std::error_code sizeError;
    const std::uintmax_t size = fs::file_size(file, sizeError);
    if (sizeError || size > kMaxDescriptionSize) {
        error = file.string() + (sizeError ? ": " + sizeError.message() : std::string(" is too long"));
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        error = "cannot read " + file.string();
        return false;
    }
    IniFile ini;
    const std::int32_t parsed = ini.Parse(text, {});
    // Only a text whose checksum holds is ours as it was written.
    if (parsed != kTrailerChecksumVerified) {
        error = file.string() + " fails its checksum or cannot be read (" + std::to_string(parsed) + ")";
        return false;
    }
    study = STUDY();
    if (!GetText(ini, "studyInstanceUID", study.studyInstanceUID) || study.studyInstanceUID.empty()) {
        error = file.string() + " names no Study Instance UID";
        return false;
    }
    GetText(ini, "studyID", study.studyID);
    GetText(ini, "accessionNumber", study.accessionNumber);
    GetText(ini, "studyDescription", study.studyDescription);
    GetText(ini, "referringPhysician", study.referringPhysician);
    study.studyDate = GetNumber(ini, "studyDate");
    study.studyTime = GetNumber(ini, "studyTime");
    GetText(ini, "patientID", study.patientID);
    GetText(ini, "patientName", study.patientName);
    GetText(ini, "patientSex", study.patientSex);
    study.birthDate = GetNumber(ini, "birthDate");
    GetText(ini, "modality", study.modality);
    GetText(ini, "status", study.status);
    return true;
}

std::unique_ptr<Database> OpenObjects(const fs::path& folder, std::string& error)
{
    auto database = Database::Open(folder / kObjectsFileName, OpenMode::Create, error);
    if (!database)
        return nullptr;
    int version = 0;
    if (!database->GetUserVersion(version)) {
        error = "cannot read the version of " + database->Path().string() + ": " + database->ErrorText();
        return nullptr;
    }
    if (version > kObjectsSchemaVersion) {
        error = database->Path().string() + " was written by a newer program";
        return nullptr;
    }
    if (version < kObjectsSchemaVersion) {
        Transaction transaction(*database);
        if (!transaction.IsActive() ||
            !database->Execute("CREATE TABLE IF NOT EXISTS objects("
                               " sopInstanceKey BLOB PRIMARY KEY, sopClassUID TEXT NOT NULL,"
                               " fileName TEXT NOT NULL UNIQUE, size INTEGER NOT NULL)") ||
            !database->SetUserVersion(kObjectsSchemaVersion) || !transaction.Commit()) {
            error = "cannot create the tables of " + database->Path().string() + ": " + database->ErrorText();
            return nullptr;
        }
    }
    return database;
}

bool ListObjects(Database& objects, std::vector<ObjectEntry>& entries)
{
    entries.clear();
    Statement list = objects.Prepare("SELECT sopInstanceKey, sopClassUID, fileName, size FROM objects ORDER BY fileName");
    if (!list.IsValid())
        return false;
    int rc = SQLITE_ROW;
    while ((rc = list.Step()) == SQLITE_ROW) {
        ObjectEntry& entry = entries.emplace_back();
        if (!UidPack::Unpack<char, char>(list.Text(0).c_str(), entry.sopInstanceUID, UIDPACK_B121 | UIDPACK_NONE))
            entry.sopInstanceUID.clear();
        entry.sopClassUID = list.Text(1);
        entry.fileName = list.Text(2);
        entry.size = list.Int64(3);
    }
    return rc == SQLITE_DONE;
}

std::string MakeObjectFileName()
{
    // Five random bytes are forty bits, eight base-32 characters.
    std::uint8_t bytes[5];
    CryptoGetRandomBytes(bytes, sizeof bytes);
    std::uint64_t bits = 0;
    for (const std::uint8_t b : bytes)
        bits = (bits << 8) | b;
    std::string name(8, 'A');
    for (int i = 7; i >= 0; --i, bits >>= 5)
        name[static_cast<std::size_t>(i)] = kBase32[bits & 31];
    return name;
}

bool IsObjectFileName(std::string_view name)
{
    if (name.size() != 8)
        return false;
    for (const char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= '2' && c <= '7')))
            return false;
    return true;
}

bool IsStoreFileName(std::string_view name)
{
    constexpr std::string_view kOwn[] = {kDescriptionFileName, kDescriptionTempName, "objects.db", "objects.db-wal",
                                         "objects.db-shm", "objects.db-journal"};
    for (const std::string_view own : kOwn)
        if (name == own)
            return true;
    return IsObjectFileName(name);
}

bool Remove(const fs::path& folder, std::string& error)
{
    std::error_code listError;
    std::vector<fs::path> own;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, listError))
        if (entry.is_regular_file() && IsStoreFileName(entry.path().filename().string()))
            own.push_back(entry.path());
    if (listError) {
        error = "cannot list " + folder.string() + ": " + listError.message();
        return false;
    }
    for (const fs::path& file : own) {
        std::error_code removeError;
        if (!fs::remove(file, removeError) && removeError) {
            error = "cannot remove " + file.string() + ": " + removeError.message();
            return false;
        }
    }
    // Fails, and leaves the folder, when it holds files that are not the store's.
    std::error_code folderError;
    fs::remove(folder, folderError);
    return true;
}

}  // namespace LocalStudies::StudyFolder
