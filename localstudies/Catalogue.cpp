/*
 * Keeps the studies in one SQLite table, a row each, and turns STUDY records into rows and back.
 * Open comes first: it checks the schema version, makes the table if needed and hands over the
 * connection that the other non-static methods work on. Rows are looked up by the packed UID, and
 * a UID that cannot be packed matches none. PutStudy writes folded copies of some attributes
 * beside the originals, and searches test those copies and the study date. Size, order of use,
 * revision and access state have setters of their own and survive a repeated PutStudy.
 */
#include "localstudies/Catalogue.h"

#include "core/dicomtext/UidPack.h"
#include "dicom/STUDY.h"
#include "localstudies/SearchText.h"
#include "dicom/StudyQuery.h"

#include <sqlite3.h>

#include <functional>
#include <limits>

namespace LocalStudies {

namespace {

// KeyOf packs with this form, and ReadStudy and ListStudyInstanceUIDs unpack with it. Stored keys
// depend on it: after a change, lookups could miss the rows written before.
constexpr unsigned kKeyForm = UIDPACK_B121 | UIDPACK_NONE;

// The columns every read of a study returns, in the order ReadStudy takes them.
#define QV_STUDY_COLUMNS                                                                              \
    "studyKey, studyID, accessionNumber, studyDescription, referringPhysician, studyDate, studyTime, " \
    "patientID, patientName, patientSex, birthDate, modality, status "

void ReadStudy(const Statement& row, STUDY& study)
{
    study = STUDY();
    const std::string key = row.Text(0);
    // A key that does not unpack is returned as stored, so its row still shows up in results.
    if (!UidPack::Unpack<char, char>(key.c_str(), study.studyInstanceUID, kKeyForm))
        study.studyInstanceUID = key;
    study.studyID = row.Text(1);
    study.accessionNumber = row.Text(2);
    study.studyDescription = row.Text(3);
    study.referringPhysician = row.Text(4);
    study.studyDate = row.IsNull(5) ? -1 : static_cast<std::int32_t>(row.Int64(5));
    study.studyTime = row.IsNull(6) ? -1 : static_cast<std::int32_t>(row.Int64(6));
    study.patientID = row.Text(7);
    study.patientName = row.Text(8);
    study.patientSex = row.Text(9);
    study.birthDate = row.IsNull(10) ? -1 : static_cast<std::int32_t>(row.Int64(10));
    study.modality = row.Text(11);
    study.status = row.Text(12);
    study.sourceKey = {1, -1};  // listed from the local store
}

// A negative value means none and is written as NULL, which ReadStudy returns as -1; 0 is an
// ordinary value. In a search, the NULL switches that bound off.
void BindDay(Statement& statement, int index, std::int32_t value)
{
    if (value < 0)
        statement.BindNull(index);
    else
        statement.Bind(index, value);
}

// An empty text becomes NULL, which the search filter takes as not asked for. An empty pattern
// would instead match only rows whose column is empty.
void BindPattern(Statement& statement, int index, const std::string& folded)
{
    if (folded.empty())
        statement.BindNull(index);
    else
        statement.BindText(index, SearchText::ToGlob(folded));
}

}  // namespace

std::string Catalogue::KeyOf(const std::string& studyInstanceUID)
{
    std::string key;
    // The empty key stands for a UID that cannot be packed. PutStudy refuses it, so no row carries
    // it.
    if (!UidPack::Pack<char, char>(studyInstanceUID.c_str(), key, kKeyForm))
        key.clear();
    return key;
}

std::string Catalogue::FolderNameOf(const std::string& studyInstanceUID)
{
    // The letter form has capital letters only, so no UID can make a path climb or turn.
    std::string name;
    // Callers have to check for the empty name: appended to a path, it would name the parent
    // folder itself.
    if (!UidPack::Pack<char, char>(studyInstanceUID.c_str(), name, UIDPACK_B26))
        name.clear();
    return name;
}

std::unique_ptr<Catalogue> Catalogue::Open(const std::filesystem::path& root, std::string& error)
{
    auto database = Database::Open(root / kFileName, OpenMode::Create, error);
    if (!database)
        return nullptr;
    int version = 0;
    if (!database->GetUserVersion(version)) {
        error = "cannot read the catalogue's version: " + database->ErrorText();
        return nullptr;
    }
    // A new database file reports version 0, so it passes here and gets its tables below.
    if (version > kSchemaVersion) {
        error = "the catalogue was written by a newer program (version " + std::to_string(version) + ")";
        return nullptr;
    }
    if (version < kSchemaVersion) {
        // Tables, indexes and version are committed together; on an early return the transaction's
        // destructor rolls them back, so no half-made schema stays behind. The version was read
        // before the write lock was taken, so another instance may have made the tables meanwhile;
        // IF NOT EXISTS then lets the statements pass.
        Transaction transaction(*database);
        if (!transaction.IsActive() ||
            !database->Execute("CREATE TABLE IF NOT EXISTS studies("
                               " sequenceNumber INTEGER PRIMARY KEY,"
                               " studyKey BLOB NOT NULL UNIQUE,"
                               " studyID TEXT, accessionNumber TEXT, studyDescription TEXT, referringPhysician TEXT,"
                               " studyDate INTEGER, studyTime INTEGER,"
                               " patientID TEXT, patientName TEXT, patientSex TEXT, birthDate INTEGER,"
                               " modality TEXT, status TEXT NOT NULL DEFAULT '',"
                               " recentHangingProtocol TEXT, revision INTEGER NOT NULL DEFAULT 0,"
                               " accessState INTEGER NOT NULL DEFAULT 0, lastUsed INTEGER NOT NULL DEFAULT 0,"
                               " size INTEGER NOT NULL DEFAULT 0,"
                               " searchPatientName TEXT NOT NULL DEFAULT '', searchPatientID TEXT NOT NULL DEFAULT '',"
                               " searchAccessionNumber TEXT NOT NULL DEFAULT '', searchModality TEXT NOT NULL DEFAULT '')") ||
            !database->Execute("CREATE INDEX IF NOT EXISTS studiesByName ON studies(searchPatientName)") ||
            !database->Execute("CREATE INDEX IF NOT EXISTS studiesByID ON studies(searchPatientID)") ||
            !database->Execute("CREATE INDEX IF NOT EXISTS studiesByAccession ON studies(searchAccessionNumber)") ||
            !database->Execute("CREATE INDEX IF NOT EXISTS studiesByDate ON studies(studyDate)") ||
            !database->SetUserVersion(kSchemaVersion) || !transaction.Commit()) {
            // The text is fetched before the destructor's ROLLBACK runs, which would replace the
            // connection's last error.
            error = "cannot create the catalogue's tables: " + database->ErrorText();
            return nullptr;
        }
    }
    return std::unique_ptr<Catalogue>(new Catalogue(std::move(database)));
}

// One statement inserts or updates, and RETURNING gives the row's number either way. The status,
// ?13, is absent from the update part: it counts for a new study only, and a study already stored
// keeps its status until SetStatus changes it.
bool Catalogue::PutStudy(const STUDY& study, bool patientIDIsRC, std::int64_t& sequenceNumber)
{
    const std::string key = KeyOf(study.studyInstanceUID);
    if (key.empty())
        return false;
    Statement put = m_database->Prepare(
        "INSERT INTO studies(studyKey, studyID, accessionNumber, studyDescription, referringPhysician, studyDate,"
        " studyTime, patientID, patientName, patientSex, birthDate, modality, status,"
        " searchPatientName, searchPatientID, searchAccessionNumber, searchModality)"
        " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17)"
        " ON CONFLICT(studyKey) DO UPDATE SET studyID = ?2, accessionNumber = ?3, studyDescription = ?4,"
        " referringPhysician = ?5, studyDate = ?6, studyTime = ?7, patientID = ?8, patientName = ?9,"
        " patientSex = ?10, birthDate = ?11, modality = ?12, searchPatientName = ?14, searchPatientID = ?15,"
        " searchAccessionNumber = ?16, searchModality = ?17"
        " RETURNING sequenceNumber");
    if (!put.IsValid())
        return false;
    // The key has to be bound as a blob, here and in every lookup: SQLite never treats a text and
    // a blob as equal, so a key bound as text would match no row.
    put.BindBlob(1, key);
    put.BindText(2, study.studyID);
    put.BindText(3, study.accessionNumber);
    put.BindText(4, study.studyDescription);
    put.BindText(5, study.referringPhysician);
    BindDay(put, 6, study.studyDate);
    BindDay(put, 7, study.studyTime);
    put.BindText(8, study.patientID);
    put.BindText(9, study.patientName);
    put.BindText(10, study.patientSex);
    BindDay(put, 11, study.birthDate);
    put.BindText(12, study.modality);
    put.BindText(13, study.status);
    put.BindText(14, SearchText::Fold(study.patientName));
    put.BindText(15, SearchText::FoldPatientID(study.patientID, patientIDIsRC));
    put.BindText(16, SearchText::Fold(study.accessionNumber));
    // Each modality between backslashes, so a search can match one value whole.
    std::string modalities = SearchText::Fold(study.modality);
    modalities.insert(modalities.begin(), '\\');
    modalities.push_back('\\');
    put.BindText(17, modalities);
    if (put.Step() != SQLITE_ROW)
        return false;
    sequenceNumber = put.Int64(0);
    // The second step runs the statement to its end; outside a transaction, SQLite commits only
    // then. sequenceNumber is already filled in if this step fails.
    return put.Step() == SQLITE_DONE;
}

bool Catalogue::FindStudy(const std::string& studyInstanceUID, STUDY& study)
{
    Statement find = m_database->Prepare("SELECT " QV_STUDY_COLUMNS "FROM studies WHERE studyKey = ?1");
    if (!find.IsValid())
        return false;
    find.BindBlob(1, KeyOf(studyInstanceUID));
    if (find.Step() != SQLITE_ROW)
        return false;
    ReadStudy(find, study);
    return true;
}

// The whole row goes, and with it the size, revision and order of use; a study put again later
// starts from the column defaults.
bool Catalogue::RemoveStudy(const std::string& studyInstanceUID)
{
    Statement remove = m_database->Prepare("DELETE FROM studies WHERE studyKey = ?1");
    if (!remove.IsValid())
        return false;
    remove.BindBlob(1, KeyOf(studyInstanceUID));
    // A DELETE that matches nothing also ends with SQLITE_DONE, so the row count is what tells an
    // unknown study.
    return remove.Step() == SQLITE_DONE && m_database->Changes() > 0;
}

// The statement is chosen by the first of name, ID and accession number that begins with literal
// text, else by the date range, else it is the full scan. The range only narrows the rows read:
// the filter still tests each part of the query, so the choice affects speed and not the result.
Statement Catalogue::PrepareSearch(const StudyQuery& query, bool patientIDIsRC)
{
    const std::string name = SearchText::Fold(query.patientName);
    // patientIDIsRC has to be the value PutStudy was given, or the pattern and the stored ID may
    // be folded differently.
    const std::string id = SearchText::FoldPatientID(query.patientID, patientIDIsRC);
    const std::string accession = SearchText::Fold(query.accessionNumber);
    // Fixed statements: a part of the query that is not asked for is bound as NULL. Each
    // statement but the last also bounds one column by a range an index answers: the literal
    // start of a text pattern, else the date range.
#define QV_SEARCH_FILTER                                                                                     \
    " (?1 IS NULL OR searchPatientName GLOB ?1) AND (?2 IS NULL OR searchPatientID GLOB ?2)"                 \
    " AND (?3 IS NULL OR searchAccessionNumber GLOB ?3) AND (?4 IS NULL OR searchModality GLOB ?4)"          \
    " AND (?5 IS NULL OR studyDate >= ?5) AND (?6 IS NULL OR studyDate <= ?6)"
    // Database::Prepare keeps a compiled statement per distinct text, so values are bound and not
    // written into the SQL. The shared ORDER BY gives the same order whichever statement is
    // chosen.
    static constexpr SqlText kByName =
        "SELECT " QV_STUDY_COLUMNS "FROM studies WHERE searchPatientName >= ?7 AND searchPatientName < ?8 AND"
        QV_SEARCH_FILTER " ORDER BY sequenceNumber";
    static constexpr SqlText kByID =
        "SELECT " QV_STUDY_COLUMNS "FROM studies WHERE searchPatientID >= ?7 AND searchPatientID < ?8 AND"
        QV_SEARCH_FILTER " ORDER BY sequenceNumber";
    static constexpr SqlText kByAccession =
        "SELECT " QV_STUDY_COLUMNS "FROM studies WHERE searchAccessionNumber >= ?7 AND searchAccessionNumber < ?8 AND"
        QV_SEARCH_FILTER " ORDER BY sequenceNumber";
    // A study with a NULL date meets neither bound, so a search by date leaves it out.
    static constexpr SqlText kByDate =
        "SELECT " QV_STUDY_COLUMNS "FROM studies WHERE studyDate >= ?7 AND studyDate <= ?8 AND"
        QV_SEARCH_FILTER " ORDER BY sequenceNumber";
    static constexpr SqlText kScan = "SELECT " QV_STUDY_COLUMNS "FROM studies WHERE" QV_SEARCH_FILTER
                                     " ORDER BY sequenceNumber";
#undef QV_SEARCH_FILTER
    // The characters before the first wildcard; every match starts with them.
    const auto literalStart = [](const std::string& folded) { return folded.substr(0, folded.find_first_of("*?")); };
    std::string prefix;
    SqlText sql = kScan;
    bool byDate = false;
    // Each condition also assigns prefix, which ends up as the start of the column chosen, or
    // empty when no text has a literal start. A folded name smi*th gives smi; *son gives nothing
    // and passes the choice on to the ID.
    if (!(prefix = literalStart(name)).empty())
        sql = kByName;
    else if (!(prefix = literalStart(id)).empty())
        sql = kByID;
    else if (!(prefix = literalStart(accession)).empty())
        sql = kByAccession;
    else if (query.studyDateFrom >= 0 || query.studyDateTo >= 0) {
        sql = kByDate;
        byDate = true;
    }
    Statement search = m_database->Prepare(sql);
    if (!search.IsValid())
        return search;
    BindPattern(search, 1, name);
    BindPattern(search, 2, id);
    BindPattern(search, 3, accession);
    const std::string modality = SearchText::Fold(query.modality);
    BindPattern(search, 4, modality.empty() ? std::string() : "*\\" + modality + "\\*");
    BindDay(search, 5, query.studyDateFrom);
    BindDay(search, 6, query.studyDateTo);
    if (byDate) {
        // The range needs two values, so an open end is filled in. From 100 with no end binds ?5 =
        // 100, ?6 = NULL, ?7 = 100 and ?8 = the largest 64-bit integer. 0 can serve as the lowest
        // bound because BindDay stores no negative date.
        search.Bind(7, query.studyDateFrom >= 0 ? query.studyDateFrom : std::int64_t{0});
        search.Bind(8, query.studyDateTo >= 0 ? query.studyDateTo : std::numeric_limits<std::int64_t>::max());
    } else if (!prefix.empty()) {
        // Folded text is UTF-8, whose bytes never reach 0xFF: prefix + 0xFF lies above every
        // text that starts with the prefix.
        search.BindText(7, prefix);
        search.BindText(8, prefix + '\xFF');
    }
    return search;
}

// cancel may be null. It is read once per row returned, so it does not interrupt a step under way,
// and a search that yields no further row ends normally even when it is set.
bool Catalogue::Search(const StudyQuery& query, bool patientIDIsRC, const std::atomic<bool>* cancel,
                       std::vector<STUDY>& found)
{
    found.clear();
    Statement search = PrepareSearch(query, patientIDIsRC);
    if (!search.IsValid())
        return false;
    int rc = SQLITE_ROW;
    while ((rc = search.Step()) == SQLITE_ROW) {
        if (cancel && cancel->load())
            return false;
        ReadStudy(search, found.emplace_back());
    }
    // The loop ends on anything but a row; only SQLITE_DONE means the list is complete.
    return rc == SQLITE_DONE;
}

// take runs while the statement is still on its row. If it starts a search that uses the same
// text, Prepare finds the kept statement in use and compiles another, so this one keeps its place.
bool Catalogue::Search(const StudyQuery& query, bool patientIDIsRC, const std::atomic<bool>* cancel,
                       const std::function<void(STUDY&)>& take)
{
    Statement search = PrepareSearch(query, patientIDIsRC);
    if (!search.IsValid())
        return false;
    int rc = SQLITE_ROW;
    while ((rc = search.Step()) == SQLITE_ROW) {
        if (cancel && cancel->load())
            return false;
        STUDY record;
        ReadStudy(search, record);
        take(record);
    }
    return rc == SQLITE_DONE;
}

bool Catalogue::SetStatus(const std::string& studyInstanceUID, const std::string& status)
{
    Statement update = m_database->Prepare("UPDATE studies SET status = ?2 WHERE studyKey = ?1");
    if (!update.IsValid())
        return false;
    update.BindBlob(1, KeyOf(studyInstanceUID));
    update.BindText(2, status);
    // SQLite counts the rows matched, not the values altered: setting the status a study already
    // has returns true, an unknown study false.
    return update.Step() == SQLITE_DONE && m_database->Changes() > 0;
}

bool Catalogue::SetRecentHangingProtocol(const std::string& studyInstanceUID, const std::string& protocol)
{
    Statement update = m_database->Prepare("UPDATE studies SET recentHangingProtocol = ?2 WHERE studyKey = ?1");
    if (!update.IsValid())
        return false;
    update.BindBlob(1, KeyOf(studyInstanceUID));
    update.BindText(2, protocol);
    return update.Step() == SQLITE_DONE && m_database->Changes() > 0;
}

bool Catalogue::GetRecentHangingProtocol(const std::string& studyInstanceUID, std::string& protocol)
{
    Statement find = m_database->Prepare("SELECT recentHangingProtocol FROM studies WHERE studyKey = ?1");
    if (!find.IsValid())
        return false;
    find.BindBlob(1, KeyOf(studyInstanceUID));
    // NULL, for a study never given a protocol, and an empty text both count as none, so storing
    // an empty protocol clears the entry.
    if (find.Step() != SQLITE_ROW || find.IsNull(0) || find.Text(0).empty())
        return false;
    protocol = find.Text(0);
    return true;
}

}  // namespace LocalStudies

namespace LocalStudies {

// Replaces the stored size and does not add to it. GetTotalSize sums these values, so the total is
// only as current as the last call for each study.
bool Catalogue::SetSize(const std::string& studyInstanceUID, std::int64_t size)
{
    Statement update = m_database->Prepare("UPDATE studies SET size = ?2 WHERE studyKey = ?1");
    if (!update.IsValid())
        return false;
    update.BindBlob(1, KeyOf(studyInstanceUID));
    update.Bind(2, size);
    return update.Step() == SQLITE_DONE && m_database->Changes() > 0;
}

bool Catalogue::GetSize(const std::string& studyInstanceUID, std::int64_t& size)
{
    Statement find = m_database->Prepare("SELECT size FROM studies WHERE studyKey = ?1");
    if (!find.IsValid())
        return false;
    find.BindBlob(1, KeyOf(studyInstanceUID));
    if (find.Step() != SQLITE_ROW)
        return false;
    size = find.Int64(0);
    return true;
}

// Gives the study the largest lastUsed plus one: with 0, 3 and 7 in the table it gets 8, even if
// it is the one that held 7. Reading and writing in one statement keeps two instances from taking
// the same number.
bool Catalogue::MarkUsed(const std::string& studyInstanceUID)
{
    // A counter rather than the clock: the order of use stays exact when the clock jumps.
    Statement update = m_database->Prepare(
        "UPDATE studies SET lastUsed = (SELECT coalesce(max(lastUsed), 0) + 1 FROM studies) WHERE studyKey = ?1");
    if (!update.IsValid())
        return false;
    update.BindBlob(1, KeyOf(studyInstanceUID));
    return update.Step() == SQLITE_DONE && m_database->Changes() > 0;
}

bool Catalogue::GetTotalSize(std::int64_t& size)
{
    // The sum over no rows is NULL, which coalesce turns into 0 for an empty catalogue.
    Statement total = m_database->Prepare("SELECT coalesce(sum(size), 0) FROM studies");
    if (!total.IsValid() || total.Step() != SQLITE_ROW)
        return false;
    size = total.Int64(0);
    return true;
}

// Studies never marked as used still hold 0 and come first, the lowest sequence number among them
// winning. With lastUsed 3, 0 and 0 for the sequence numbers 1, 2 and 3, number 2 is returned.
bool Catalogue::FindLeastRecentlyUsed(const std::string& keepStudyInstanceUID, STUDY& study)
{
    // IS NOT also holds for each row when the key is NULL, where <> would select none. A UID that
    // cannot be packed therefore holds no study back.
    Statement find = m_database->Prepare("SELECT " QV_STUDY_COLUMNS "FROM studies WHERE studyKey IS NOT ?1"
                                         " ORDER BY lastUsed, sequenceNumber LIMIT 1");
    if (!find.IsValid())
        return false;
    find.BindBlob(1, KeyOf(keepStudyInstanceUID));
    if (find.Step() != SQLITE_ROW)
        return false;
    ReadStudy(find, study);
    return true;
}

bool Catalogue::ListStudyInstanceUIDs(std::vector<std::string>& studyInstanceUIDs)
{
    studyInstanceUIDs.clear();
    Statement list = m_database->Prepare("SELECT studyKey FROM studies ORDER BY sequenceNumber");
    if (!list.IsValid())
        return false;
    int rc = SQLITE_ROW;
    while ((rc = list.Step()) == SQLITE_ROW) {
        std::string uid;
        // A key that does not unpack is left out without failing the call, unlike in ReadStudy, so
        // the list can be shorter than the table.
        if (UidPack::Unpack<char, char>(list.Text(0).c_str(), uid, kKeyForm))
            studyInstanceUIDs.push_back(uid);
    }
    return rc == SQLITE_DONE;
}

}  // namespace LocalStudies

namespace LocalStudies {

// Writes to bookkeeping only once the row is found; otherwise the caller's values stay.
bool Catalogue::GetBookkeeping(const std::string& studyInstanceUID, Bookkeeping& bookkeeping)
{
    Statement find = m_database->Prepare("SELECT sequenceNumber, revision, accessState FROM studies WHERE studyKey = ?1");
    if (!find.IsValid())
        return false;
    find.BindBlob(1, KeyOf(studyInstanceUID));
    if (find.Step() != SQLITE_ROW)
        return false;
    bookkeeping.sequenceNumber = find.Int64(0);
    bookkeeping.revision = find.Int64(1);
    bookkeeping.accessState = static_cast<std::int32_t>(find.Int64(2));
    return true;
}

bool Catalogue::SetAccessState(const std::string& studyInstanceUID, std::int32_t state)
{
    Statement update = m_database->Prepare("UPDATE studies SET accessState = ?2 WHERE studyKey = ?1");
    if (!update.IsValid())
        return false;
    update.BindBlob(1, KeyOf(studyInstanceUID));
    update.Bind(2, state);
    // The step is tested first because after a failed one Changes would still give the count of an
    // earlier statement.
    return update.Step() == SQLITE_DONE && m_database->Changes() > 0;
}

// Stores the value as given, even if lower than before. With -1 or 0, BumpRevision passes the
// study over until another value is set here.
bool Catalogue::SetRevision(const std::string& studyInstanceUID, std::int64_t revision)
{
    Statement update = m_database->Prepare("UPDATE studies SET revision = ?2 WHERE studyKey = ?1");
    if (!update.IsValid())
        return false;
    update.BindBlob(1, KeyOf(studyInstanceUID));
    update.Bind(2, revision);
    return update.Step() == SQLITE_DONE && m_database->Changes() > 0;
}

// False means the statement failed; an unknown study, or one at revision -1 or 0, gives true with
// changed false. With revisions 0, 4 and 9 in the table, bumping the study at 4 makes it 10, while
// the one at 0 stays.
bool Catalogue::BumpRevision(const std::string& studyInstanceUID, bool& changed)
{
    Statement update = m_database->Prepare(
        "UPDATE studies SET revision = (SELECT max(revision) + 1 FROM studies)"
        " WHERE studyKey = ?1 AND revision NOT IN (-1, 0)");
    if (!update.IsValid())
        return false;
    update.BindBlob(1, KeyOf(studyInstanceUID));
    if (update.Step() != SQLITE_DONE)
        return false;
    changed = m_database->Changes() > 0;
    return true;
}

}  // namespace LocalStudies
