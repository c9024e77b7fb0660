/*
 * Builds the identifier of a C-FIND request one key at a time. MakeFindKeys checks that the UIDs
 * the level needs are present, creates a KeyWriter over the caller's data set, writes the
 * character set and hands over to the key list of the level. Each list is one chain of writes that
 * stops at the first failure, by which time the writer has put its reason into the caller's
 * string. A failed call can therefore leave some keys already written.
 */
#include "dicom/net/FindKeys.h"

#include "core/dicomtext/ConvertToIR.h"
#include "core/dicomtext/DicomDateTime.h"
#include "dicom/net/FindRequest.h"
#include "platform/base/Utf8.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdatset.h"
#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcvr.h"

#include <string>
#include <string_view>

namespace zodcm::net {
namespace {

// Encodes the texts of one request, refusing those the device could not be asked for exactly.
class KeyWriter {
public:
    // The data set, the character set and the reason are held by reference, so a writer must not
    // outlive the arguments of the MakeFindKeys call that creates it.
    KeyWriter(DcmDataset& keys, const std::string& characterSet, std::string& reason)
        : m_keys(keys), m_characterSet(characterSet), m_reason(reason)
    {
        m_encoder.SetCharacterSet(characterSet.c_str(), true);
    }

    // A text key (PN, LO, SH, CS) in the device's set; `what` names it in a refusal.
    bool PutText(const DcmTagKey& tag, DcmEVR evr, const std::string& utf8, const char* what)
    {
        if (utf8.find('\\') != std::string::npos)
            return Refuse(what, "holds a backslash");
        // Converting to wide text and back yields the same bytes only for well-formed UTF-8. A
        // lone byte 0xE9, for instance, cannot come back as itself, so the comparison fails and
        // the text is refused before the encoder sees it.
        if (platform::WideToUtf8(platform::Utf8ToWide(utf8)) != utf8)
            return Refuse(what, "is not UTF-8 text");
        // Code strings are ASCII whatever the set: the encoder would pass Latin-1 bytes on.
        if (evr == EVR_CS) {
            for (const char c : utf8) {
                // Printable ASCII passes, space to tilde. The first UTF-8 byte of an accented
                // letter, such as 0xC3 (195), lies above 0x7E (126) and is refused.
                if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
                    return Refuse(what, "holds a character a code string cannot carry");
            }
        }
        bool replaced = false;
        // The encoder reports through `replaced` that it substituted a character; its output is
        // then dropped and nothing is written for this key.
        const char* bytes = m_encoder.Convert(utf8.c_str(), evr, &replaced);
        if (replaced) {
            const std::string set = m_characterSet.empty() ? std::string("the default character set")
                                                           : "the character set \"" + m_characterSet + "\"";
            return Refuse(what, "holds a character " + set + " cannot carry");
        }
        return Put(tag, bytes);
    }

    // UIDs are plain ASCII and skip the encoder. A backslash is still refused, since it would turn
    // one UID into a list. An empty UID passes and becomes a key that matches any value, so a
    // level that requires one has to be checked beforehand.
    bool PutUid(const DcmTagKey& tag, const std::string& uid, const char* what)
    {
        if (uid.find('\\') != std::string::npos)
            return Refuse(what, "holds a backslash");
        return Put(tag, uid.c_str());
    }

    // An empty value still inserts the element, with zero length: in C-FIND that places no
    // restriction and asks the device to return the attribute.
    bool Put(const DcmTagKey& tag, const char* value)
    {
        if (m_keys.putAndInsertString(DcmTag(tag), value).good())
            return true;
        m_reason = std::string("the query key ") + DcmTag(tag).getTagName() + " cannot be written";
        return false;
    }

private:
    // Returns false in every case, so a check can report and leave in one statement, which also
    // ends the caller's chain.
    bool Refuse(const char* what, const std::string& why)
    {
        m_reason = std::string("the query's ") + what + " " + why;
        return false;
    }

    DcmDataset& m_keys;
    const std::string& m_characterSet;
    std::string& m_reason;
    dcmcs::ConvertUTF8ToIR m_encoder;
};

// Negative on both sides means no date limit, and the empty result makes the study date a mere
// return key. Otherwise the two dates are joined by a hyphen, the DICOM form of a range.
std::string DateRange(std::int32_t from, std::int32_t to)
{
    if (from < 0 && to < 0)
        return {};
    return DicomDateTime::DateToDA(from) + "-" + DicomDateTime::DateToDA(to);
}

// Criteria the user left empty turn into return keys by themselves, so no key needs a condition.
// The order of the calls does not matter for sending, as the data set keeps its elements sorted by
// tag.
bool StudyKeys(const FindRequest& request, KeyWriter& writer)
{
    const StudyQuery& query = request.query;
    return writer.Put(DCM_QueryRetrieveLevel, "STUDY") &&
           writer.PutText(DCM_PatientName, EVR_PN, query.patientName, "patient name") &&
           writer.PutText(DCM_PatientID, EVR_LO, query.patientID, "patient ID") &&
           writer.Put(DCM_PatientBirthDate, "") && writer.Put(DCM_PatientSex, "") &&
           writer.PutUid(DCM_StudyInstanceUID, request.studyInstanceUID, "study instance UID") &&
           writer.Put(DCM_StudyID, "") &&
           writer.PutText(DCM_AccessionNumber, EVR_SH, query.accessionNumber, "accession number") &&
           writer.Put(DCM_StudyDescription, "") && writer.Put(DCM_ReferringPhysicianName, "") &&
           writer.Put(DCM_StudyDate, DateRange(query.studyDateFrom, query.studyDateTo).c_str()) &&
           writer.Put(DCM_StudyTime, "") && writer.PutText(DCM_ModalitiesInStudy, EVR_CS, query.modality, "modality") &&
           writer.Put(DCM_NumberOfStudyRelatedInstances, "");
}

// The study criteria in `request.query` are not used below study level; the study UID alone
// narrows the search.
bool SeriesKeys(const FindRequest& request, KeyWriter& writer)
{
    return writer.Put(DCM_QueryRetrieveLevel, "SERIES") &&
           writer.PutUid(DCM_StudyInstanceUID, request.studyInstanceUID, "study instance UID") &&
           writer.Put(DCM_SeriesInstanceUID, "") && writer.Put(DCM_Modality, "") && writer.Put(DCM_SeriesNumber, "") &&
           writer.Put(DCM_SeriesDescription, "") && writer.Put(DCM_SeriesDate, "") && writer.Put(DCM_SeriesTime, "") &&
           writer.Put(DCM_NumberOfSeriesRelatedInstances, "");
}

bool ImageKeys(const FindRequest& request, KeyWriter& writer)
{
    return writer.Put(DCM_QueryRetrieveLevel, "IMAGE") &&
           writer.PutUid(DCM_StudyInstanceUID, request.studyInstanceUID, "study instance UID") &&
           writer.PutUid(DCM_SeriesInstanceUID, request.seriesInstanceUID, "series instance UID") &&
           writer.Put(DCM_SOPInstanceUID, "") && writer.Put(DCM_SOPClassUID, "") && writer.Put(DCM_InstanceNumber, "");
}

}

bool MakeFindKeys(const FindRequest& request, const std::string& characterSet, DcmDataset& keys, std::string& reason)
{
    reason.clear();
    // Both UID checks come before the first write, so a refusal here leaves `keys` untouched. An
    // image request lacking both UIDs is told about the study's first.
    if (request.level != QueryLevel::Study && request.studyInstanceUID.empty()) {
        reason = "a series or image query needs the study instance UID";
        return false;
    }
    if (request.level == QueryLevel::Image && request.seriesInstanceUID.empty()) {
        reason = "an image query needs the series instance UID";
        return false;
    }
    KeyWriter writer(keys, characterSet, reason);
    // The declared set is the same string the writer's encoder was given, so the device decodes
    // the texts by the set they were encoded in.
    if (!characterSet.empty() && !writer.Put(DCM_SpecificCharacterSet, characterSet.c_str()))
        return false;
    switch (request.level) {
    case QueryLevel::Study:
        return StudyKeys(request, writer);
    case QueryLevel::Series:
        return SeriesKeys(request, writer);
    case QueryLevel::Image:
        return ImageKeys(request, writer);
    }
    // Reached only for a level outside the three enumerators.
    return false;
}

}
