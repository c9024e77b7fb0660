/*
 * Keeps what one study folder holds: a checksummed text description, an SQLite database of
 * objects, series and thumbnails, and the naming of the files beside them. The description is
 * written whole to a temporary file and renamed into place, and is read back only when its
 * checksum holds. OpenObjects has to come first for the database functions, since it creates or
 * upgrades the tables they query. Objects and thumbnails are keyed by the packed form of the SOP
 * Instance UID that Catalogue::KeyOf gives, and a UID without such a key is refused or skipped.
 * The name tests decide which files Remove may delete, so they must stay in step with the names
 * the other functions create.
 */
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

// Lies in the study folder itself, so the rename stays within one file system. IsStoreFileName
// knows the name too, which lets Remove clear a copy left by an interrupted write.
constexpr char kDescriptionTempName[] = "study.ini.new";
// A description is a few hundred bytes; anything far larger is not one of ours.
constexpr std::uintmax_t kMaxDescriptionSize = 1u << 20;
// Exactly 32 characters, one for each value of five bits. IsObjectFileName tests for this same
// set, so the two have to change together.
constexpr char kBase32[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";

// A value in the quoted form of the description text: quotes, backslashes and control
// characters escaped, so that no value can end its line or start another entry.
void AppendQuoted(std::string& out, std::string_view value)
{
    out += '"';
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // Where char is signed, bytes from 0x80 up would compare as negative and be taken for
        // control characters. Through the unsigned value they pass unescaped, so UTF-8 text is
        // kept as it is.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            // Always three octal digits: a line feed, 0x0A, gives 0, 1 and 2 and is written as
            // \012, and 0x7F becomes \177. A line feed followed by the digit 5 is written as \012"
            // "5.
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

// Numbers are quoted like text, because GetNumber reads them back through GetText. An unknown date
// of -1 is written as "-1".
void AppendEntry(std::string& out, const char* name, std::int32_t value) { AppendEntry(out, name, std::to_string(value)); }

// The checksum section the core library's text reader checks: the SHA-1 digest of everything
// before it, in hexadecimal.
bool AppendChecksum(std::string& text)
{
    // The digest covers the text exactly as it stands on entry, so this must be the last step; an
    // entry appended later would lie outside the checked part.
    CryptoHash* hash = nullptr;
    if (!CryptoHashCreate(kCryptoHashSha1, &hash))
        return false;
    std::uint8_t digest[20];
    std::uint32_t size = sizeof digest;
    // The length is checked as well as the result, so that a digest of another size than SHA-1's
    // 20 bytes is not written out.
    const bool hashed = CryptoHashUpdate(hash, text.data(), static_cast<std::uint32_t>(text.size())) &&
                        CryptoHashGetParam(hash, kCryptoHashParamDigest, digest, &size) && size == sizeof digest;
    CryptoHashFree(hash);
    if (!hashed)
        return false;
    // The first call has no buffer and only asks for the length needed; the second fills the
    // string.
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
    // The reported size counts one byte after the value, so an empty value has size 1 and is
    // accepted as "". Size 0 must be turned away before the subtraction below, which would wrap
    // around. On failure the value keeps what it held.
    if (ini.GetValue(nullptr, name, &kind, &bytes, &size, nullptr) != 0 || kind != kIniKindValue || size == 0)
        return false;
    value.assign(bytes, size - 1);
    return true;
}

// Gives -1 for an entry that is missing, does not start with a number or does not fit 32 bits, so
// a damaged date reads the same as an unknown one.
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
    // The mode lets only the owner read the file, which matters because it carries patient data.
    // O_TRUNC lets a file left by an earlier attempt be written over.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot create " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    std::size_t written = 0;
    // write may take fewer bytes than offered, so the loop goes on from where it stopped. A call
    // interrupted by a signal before it wrote anything is simply repeated.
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
    // The bytes have to be on the disk before the caller renames the file. Otherwise a crash could
    // leave the final name on a file whose contents never arrived.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

// A reader sees either the former description or the complete new one, because the final name is
// touched only by the rename. When any earlier step fails, the existing description stays as it
// was.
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
    // On POSIX systems rename replaces an existing target in one step, so there is no moment
    // without a description.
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
    // The limit is checked before the buffer is allocated, so a huge file under this name costs no
    // memory. The error has to be tested too, since size means nothing when file_size failed.
    if (sizeError || size > kMaxDescriptionSize) {
        error = file.string() + (sizeError ? ": " + sizeError.message() : std::string(" is too long"));
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    // Asks for exactly the measured number of bytes; a file that became shorter in between fails
    // here and is not parsed with trailing zero bytes.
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
    // Cleared only once the text is accepted, so the failures above leave the caller's study
    // untouched. Clearing also keeps old values from showing through where an entry is absent.
    study = STUDY();
    if (!GetText(ini, "studyInstanceUID", study.studyInstanceUID) || study.studyInstanceUID.empty()) {
        error = file.string() + " names no Study Instance UID";
        return false;
    }
    // From here on a missing entry is no error: the text keeps its default and a number becomes
    // -1. Only the Study Instance UID is required.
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

// Brings the database to the current schema before handing it out, so the other functions can rely
// on all the columns. Gives null, with the reason in error, when it cannot be opened or upgraded
// or its version is higher than this code knows.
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
    // A newer schema is refused before anything is written, since its tables may not fit the
    // statements used here.
    if (version > kObjectsSchemaVersion) {
        error = database->Path().string() + " was written by a newer program";
        return nullptr;
    }
    if (version < kObjectsSchemaVersion) {
        // Another program may be upgrading the same new database right now: what it did shows
        // only inside the write transaction, so the version read before it decides nothing.
        Transaction transaction(*database);
        bool ok = transaction.IsActive() && database->GetUserVersion(version);
        if (ok && version >= kObjectsSchemaVersion) {
            if (version > kObjectsSchemaVersion) {
                error = database->Path().string() + " was written by a newer program";
                return nullptr;
            }
            // The other program has already finished the upgrade. Nothing was changed here, so
            // there is nothing to commit.
            return database;
        }
        // Steps build on each other: a new database at version 0 gets the first table here and
        // then the added columns, while one at version 1 goes straight to the additions. The
        // columns added as NOT NULL carry a default because SQLite demands one, and existing rows
        // take it.
        if (ok && version < 1)
            ok = database->Execute("CREATE TABLE IF NOT EXISTS objects("
                                   " sopInstanceKey BLOB PRIMARY KEY, sopClassUID TEXT NOT NULL,"
                                   " fileName TEXT NOT NULL UNIQUE, size INTEGER NOT NULL)");
        // Version 2: the object's identity beyond its UIDs, its key, attached data and origin;
        // the series and thumbnail tables.
        if (ok)
            ok = database->Execute("ALTER TABLE objects ADD COLUMN seriesInstanceUID TEXT NOT NULL DEFAULT ''") &&
                 database->Execute("ALTER TABLE objects ADD COLUMN transferSyntaxUID TEXT NOT NULL DEFAULT ''") &&
                 database->Execute("ALTER TABLE objects ADD COLUMN instanceNumber TEXT NOT NULL DEFAULT ''") &&
                 database->Execute("ALTER TABLE objects ADD COLUMN objectDate INTEGER NOT NULL DEFAULT -1") &&
                 database->Execute("ALTER TABLE objects ADD COLUMN objectTime INTEGER NOT NULL DEFAULT -1") &&
                 database->Execute("ALTER TABLE objects ADD COLUMN keyBlob BLOB") &&
                 database->Execute("ALTER TABLE objects ADD COLUMN attachedData BLOB") &&
                 database->Execute("ALTER TABLE objects ADD COLUMN origin TEXT NOT NULL DEFAULT ''") &&
                 database->Execute("ALTER TABLE objects ADD COLUMN originPath TEXT NOT NULL DEFAULT ''") &&
                 database->Execute("ALTER TABLE objects ADD COLUMN studySourceGUID TEXT NOT NULL DEFAULT ''") &&
                 database->Execute("ALTER TABLE objects ADD COLUMN accessUri TEXT NOT NULL DEFAULT ''") &&
                 database->Execute("ALTER TABLE objects ADD COLUMN tunnelTokenPath TEXT NOT NULL DEFAULT ''") &&
                 database->Execute("ALTER TABLE objects ADD COLUMN onDemandStatus INTEGER NOT NULL DEFAULT 0") &&
                 database->Execute("CREATE TABLE IF NOT EXISTS series(seriesInstanceUID TEXT PRIMARY KEY,"
                                   " seriesNumber TEXT NOT NULL, modality TEXT NOT NULL, seriesDate INTEGER NOT NULL,"
                                   " seriesTime INTEGER NOT NULL, seriesDescription TEXT NOT NULL)") &&
                 database->Execute("CREATE TABLE IF NOT EXISTS thumbnails(sopInstanceKey BLOB NOT NULL,"
                                   " frame INTEGER NOT NULL, kind INTEGER NOT NULL, record BLOB NOT NULL,"
                                   " PRIMARY KEY(sopInstanceKey, frame, kind))") &&
                 database->Execute("CREATE INDEX IF NOT EXISTS objectsBySeries ON objects(seriesInstanceUID)");
        // The version is raised in the same transaction as the tables. If it were stored
        // separately, a stop in between could leave the new columns under the old version, and the
        // next open would fail on adding them again.
        if (!ok || !database->SetUserVersion(kObjectsSchemaVersion) || !transaction.Commit()) {
            error = "cannot create the tables of " + database->Path().string() + ": " + database->ErrorText();
            return nullptr;
        }
    }
    return database;
}

namespace {
// Reads columns by position, so the SELECT lists of ListObjects and FindObject must both keep this
// order. A new column has to be added in both lists and here.
void ReadObjectRow(const Statement& row, ObjectEntry& entry)
{
    // A key that cannot be unpacked leaves the UID empty, but the row is still delivered with its
    // file name and size.
    if (!UidPack::Unpack<char, char>(row.Text(0).c_str(), entry.sopInstanceUID, UIDPACK_B121 | UIDPACK_NONE))
        entry.sopInstanceUID.clear();
    entry.sopClassUID = row.Text(1);
    entry.fileName = row.Text(2);
    entry.size = row.Int64(3);
    entry.seriesInstanceUID = row.Text(4);
    entry.transferSyntaxUID = row.Text(5);
    entry.instanceNumber = row.Text(6);
    entry.objectDate = static_cast<std::int32_t>(row.Int64(7));
    entry.objectTime = static_cast<std::int32_t>(row.Int64(8));
    entry.keyBlob = row.Text(9);
    entry.attachedData = row.Text(10);
    entry.origin = row.Text(11);
    entry.originPath = row.Text(12);
    entry.studySourceGUID = row.Text(13);
    entry.accessUri = row.Text(14);
    entry.tunnelTokenPath = row.Text(15);
    entry.onDemandStatus = static_cast<std::int32_t>(row.Int64(16));
}

// The one number a query of the objects gives.
bool QueryNumber(Database& objects, SqlText sql, std::int64_t& number)
{
    Statement query = objects.Prepare(sql);
    if (!query.IsValid() || query.Step() != SQLITE_ROW)
        return false;
    number = query.Int64(0);
    return true;
}

}  // namespace

bool CountEncryptedObjects(Database& objects, std::int64_t& count)
{
    // In SQL the length of NULL is NULL, which does not pass the comparison, so rows with no key
    // and rows with an empty one are both left out.
    return QueryNumber(objects, "SELECT count(*) FROM objects WHERE length(keyBlob) > 0", count);
}

// An empty table gives true and an empty list. When a step fails midway the rows read so far stay
// in the list, so the result has to be checked before the list is used.
bool ListObjects(Database& objects, std::vector<ObjectEntry>& entries)
{
    entries.clear();
    Statement list = objects.Prepare(
        "SELECT sopInstanceKey, sopClassUID, fileName, size, seriesInstanceUID, transferSyntaxUID, instanceNumber,"
        " objectDate, objectTime, keyBlob, attachedData, origin, originPath, studySourceGUID, accessUri,"
        " tunnelTokenPath, onDemandStatus FROM objects ORDER BY fileName");
    if (!list.IsValid())
        return false;
    int rc = SQLITE_ROW;
    while ((rc = list.Step()) == SQLITE_ROW)
        ReadObjectRow(list, entries.emplace_back());
    return rc == SQLITE_DONE;
}

// False covers both an object that is not there and a query that failed. FindObjectFile tells the
// two apart.
bool FindObject(Database& objects, const std::string& sopInstanceUID, ObjectEntry& entry)
{
    Statement find = objects.Prepare(
        "SELECT sopInstanceKey, sopClassUID, fileName, size, seriesInstanceUID, transferSyntaxUID, instanceNumber,"
        " objectDate, objectTime, keyBlob, attachedData, origin, originPath, studySourceGUID, accessUri,"
        " tunnelTokenPath, onDemandStatus FROM objects WHERE sopInstanceKey = ?1");
    const std::string key = Catalogue::KeyOf(sopInstanceUID);
    if (!find.IsValid() || key.empty())
        return false;
    // Parameters are numbered from 1, whereas the columns of a result row are numbered from 0.
    find.BindBlob(1, key);
    if (find.Step() != SQLITE_ROW)
        return false;
    ReadObjectRow(find, entry);
    return true;
}

// True means the question was answered, and found then holds the answer; fileName and size are set
// only when found is true. False means the query failed or the UID has no key, and found may then
// be unset.
bool FindObjectFile(Database& objects, const std::string& sopInstanceUID, bool& found, std::string& fileName,
                    std::int64_t& size)
{
    Statement find = objects.Prepare("SELECT fileName, size FROM objects WHERE sopInstanceKey = ?1");
    const std::string key = Catalogue::KeyOf(sopInstanceUID);
    if (!find.IsValid() || key.empty())
        return false;
    find.BindBlob(1, key);
    const int rc = find.Step();
    found = rc == SQLITE_ROW;
    if (found) {
        fileName = find.Text(0);
        size = find.Int64(1);
    }
    return found || rc == SQLITE_DONE;
}

bool TotalSize(Database& objects, std::int64_t& size)
{
    // sum over no rows is NULL in SQL; coalesce makes the size of an empty study 0.
    return QueryNumber(objects, "SELECT coalesce(sum(size), 0) FROM objects", size);
}

// Replaces the whole row, so the entry must be complete: a field left blank overwrites what was
// stored. As fileName is UNIQUE too, the insert also removes the row of a different object that
// has the same file name. Thumbnails are in their own table and stay.
bool PutObject(Database& objects, const ObjectEntry& entry)
{
    Statement put = objects.Prepare(
        "INSERT OR REPLACE INTO objects(sopInstanceKey, sopClassUID, fileName, size, seriesInstanceUID,"
        " transferSyntaxUID, instanceNumber, objectDate, objectTime, keyBlob, attachedData, origin, originPath,"
        " studySourceGUID, accessUri, tunnelTokenPath, onDemandStatus)"
        " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17)");
    const std::string key = Catalogue::KeyOf(entry.sopInstanceUID);
    if (!put.IsValid() || key.empty())
        return false;
    put.BindBlob(1, key);
    put.BindText(2, entry.sopClassUID);
    put.BindText(3, entry.fileName);
    put.Bind(4, entry.size);
    put.BindText(5, entry.seriesInstanceUID);
    put.BindText(6, entry.transferSyntaxUID);
    put.BindText(7, entry.instanceNumber);
    put.Bind(8, entry.objectDate);
    put.Bind(9, entry.objectTime);
    // An object without a key is stored as NULL, the value that rows from before the column was
    // added also have.
    if (entry.keyBlob.empty())
        put.BindNull(10);
    else
        put.BindBlob(10, entry.keyBlob);
    put.BindBlob(11, entry.attachedData);
    put.BindText(12, entry.origin);
    put.BindText(13, entry.originPath);
    put.BindText(14, entry.studySourceGUID);
    put.BindText(15, entry.accessUri);
    put.BindText(16, entry.tunnelTokenPath);
    put.Bind(17, entry.onDemandStatus);
    return put.Step() == SQLITE_DONE;
}

// All the objects change together or none does, as the single commit comes after the last one. A
// UID that has no key is skipped, and one that has no row updates nothing; neither makes the call
// fail.
bool SetOrigin(Database& objects, const std::vector<std::string>& sopInstanceUIDs, const std::string& origin,
               const std::string& originPath)
{
    Transaction transaction(objects);
    Statement set = objects.Prepare("UPDATE objects SET origin = ?2, originPath = ?3 WHERE sopInstanceKey = ?1");
    if (!transaction.IsActive() || !set.IsValid())
        return false;
    for (const std::string& uid : sopInstanceUIDs) {
        const std::string key = Catalogue::KeyOf(uid);
        if (key.empty())
            continue;
        set.BindBlob(1, key);
        set.BindText(2, origin);
        set.BindText(3, originPath);
        if (set.Step() != SQLITE_DONE)
            return false;
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
        // next round depends on this.
        set.Reset();
    }
    return transaction.Commit();
}

// A series is stored once per Series Instance UID, and a second call for the same UID replaces the
// earlier values.
bool PutSeries(Database& objects, const SeriesEntry& entry)
{
    Statement put = objects.Prepare(
        "INSERT OR REPLACE INTO series(seriesInstanceUID, seriesNumber, modality, seriesDate, seriesTime,"
        " seriesDescription) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    if (!put.IsValid())
        return false;
    put.BindText(1, entry.seriesInstanceUID);
    put.BindText(2, entry.seriesNumber);
    put.BindText(3, entry.modality);
    put.Bind(4, entry.seriesDate);
    put.Bind(5, entry.seriesTime);
    put.BindText(6, entry.seriesDescription);
    return put.Step() == SQLITE_DONE;
}

// The order is that of text and not of numbers, so a UID ending in .10 comes before one ending in
// .9. As in ListObjects, a false result may leave a partial list.
bool ListSeries(Database& objects, std::vector<SeriesEntry>& entries)
{
    entries.clear();
    Statement list = objects.Prepare(
        "SELECT seriesInstanceUID, seriesNumber, modality, seriesDate, seriesTime, seriesDescription FROM series"
        " ORDER BY seriesInstanceUID");
    if (!list.IsValid())
        return false;
    int rc = SQLITE_ROW;
    while ((rc = list.Step()) == SQLITE_ROW) {
        SeriesEntry& entry = entries.emplace_back();
        entry.seriesInstanceUID = list.Text(0);
        entry.seriesNumber = list.Text(1);
        entry.modality = list.Text(2);
        entry.seriesDate = static_cast<std::int32_t>(list.Int64(3));
        entry.seriesTime = static_cast<std::int32_t>(list.Int64(4));
        entry.seriesDescription = list.Text(5);
    }
    return rc == SQLITE_DONE;
}

// One record is kept per object, frame and kind; writing the same three again replaces it. The
// table has no reference to objects, so a thumbnail can be stored for an object that has no row.
bool PutThumbnail(Database& objects, const std::string& sopInstanceUID, const ThumbnailEntry& entry)
{
    Statement put = objects.Prepare(
        "INSERT OR REPLACE INTO thumbnails(sopInstanceKey, frame, kind, record) VALUES (?1, ?2, ?3, ?4)");
    const std::string key = Catalogue::KeyOf(sopInstanceUID);
    if (!put.IsValid() || key.empty())
        return false;
    put.BindBlob(1, key);
    put.Bind(2, entry.frame);
    put.Bind(3, entry.kind);
    put.BindBlob(4, entry.record);
    return put.Step() == SQLITE_DONE;
}

// An object without thumbnails gives true and an empty list; false is for a failed query or a UID
// without a key.
bool ListThumbnails(Database& objects, const std::string& sopInstanceUID, std::vector<ThumbnailEntry>& entries)
{
    entries.clear();
    Statement list = objects.Prepare(
        "SELECT frame, kind, record FROM thumbnails WHERE sopInstanceKey = ?1 ORDER BY frame, kind");
    const std::string key = Catalogue::KeyOf(sopInstanceUID);
    if (!list.IsValid() || key.empty())
        return false;
    list.BindBlob(1, key);
    int rc = SQLITE_ROW;
    while ((rc = list.Step()) == SQLITE_ROW)
        entries.push_back({static_cast<std::int32_t>(list.Int64(0)), static_cast<std::int32_t>(list.Int64(1)),
                           list.Text(2)});
    return rc == SQLITE_DONE;
}

// Does not check whether the name is already taken in the folder or the database; that is left to
// the caller.
std::string MakeObjectFileName()
{
    // Five random bytes are forty bits, eight base-32 characters.
    std::uint8_t bytes[5];
    CryptoGetRandomBytes(bytes, sizeof bytes);
    std::uint64_t bits = 0;
    for (const std::uint8_t b : bytes)
        bits = (bits << 8) | b;
    std::string name(8, 'A');
    // Fills the name from its end, taking the lowest five bits each time. If the bytes were 0, 0,
    // 0, 0 and 33, the last character is 33 & 31 = 1, a B, the one before it is again 1, and the
    // name is AAAAAABB.
    for (int i = 7; i >= 0; --i, bits >>= 5)
        name[static_cast<std::size_t>(i)] = kBase32[bits & 31];
    return name;
}

// Tests only the form, not whether such an object exists. Lower case, the digits 0, 1, 8 and 9 and
// names with an extension do not pass.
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
    // Beside the database stand the files SQLite keeps next to it: the write-ahead log, its shared
    // memory index and the rollback journal. The database name is spelled out here while
    // OpenObjects uses kObjectsFileName, so the two have to agree.
    constexpr std::string_view kOwn[] = {kDescriptionFileName, kDescriptionTempName, "objects.db", "objects.db-wal",
                                         "objects.db-shm", "objects.db-journal"};
    for (const std::string_view own : kOwn)
        if (name == own)
            return true;
    return IsObjectFileName(name);
}

namespace {
constexpr std::string_view kAsidePrefix = "deleted-";
}

// A folder 1.2.3 might become deleted-ABCDEFG2-1.2.3. The random part lets a folder of the same
// name be set aside more than once.
std::string MakeAsideName(std::string_view folderName)
{
    return std::string(kAsidePrefix) + MakeObjectFileName() + "-" + std::string(folderName);
}

bool IsAsideName(std::string_view name)
{
    const std::size_t random = kAsidePrefix.size();
    // The prefix has 8 characters, the random part takes positions 8 to 15 and the dash stands at
    // 16. A length above 17 therefore means that at least one character of the folder name
    // follows, and as it is tested first, the later accesses stay in range.
    return name.size() > random + 9 && name.substr(0, random) == kAsidePrefix &&
           IsObjectFileName(name.substr(random, 8)) && name[random + 8] == '-';
}

// Deletes only files whose names the store itself uses. True means those are gone; the folder may
// still be there. After a failure some files may already be removed, and a further call goes on
// with the rest.
bool Remove(const fs::path& folder, std::string& error)
{
    std::error_code listError;
    std::vector<fs::path> own;
    // The paths are collected first and removed afterwards, because it is unspecified whether a
    // directory iterator notices entries deleted during the walk. Subfolders are passed over
    // whatever their name.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, listError))
        if (entry.is_regular_file() && IsStoreFileName(entry.path().filename().string()))
            own.push_back(entry.path());
    if (listError) {
        error = "cannot list " + folder.string() + ": " + listError.message();
        return false;
    }
    for (const fs::path& file : own) {
        std::error_code removeError;
        // remove also returns false when the file no longer exists, but then without an error, so
        // a file that vanished in the meantime does not count as a failure.
        if (!fs::remove(file, removeError) && removeError) {
            error = "cannot remove " + file.string() + ": " + removeError.message();
            return false;
        }
    }
    // Fails, and leaves the folder, when it holds files that are not the store's.
    std::error_code folderError;
    // Unlike remove_all, this deletes a directory only when it is empty. Its error is deliberately
    // not passed on to the caller.
    fs::remove(folder, folderError);
    return true;
}

}  // namespace LocalStudies::StudyFolder
