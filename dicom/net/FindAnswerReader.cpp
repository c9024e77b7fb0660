/*
 * Converts the data sets a device sends in answer to a C-FIND into study, series and instance
 * records with UTF-8 text. Each Read method wraps its data set in an Answer, which picks the
 * character set once and then serves the single values. The unique identifier of the level is read
 * first, and an answer without a well-formed one is refused; other missing or unreadable values
 * leave empty text or a fallback. Faults go through LogOnce, whose memory lasts as long as the
 * reader, so a long result list does not repeat them.
 */
#include "dicom/net/FindAnswerReader.h"

#include "core/diagnostics/LogFile.h"
#include "core/dicomtext/ConvertFromIR.h"
#include "core/dicomtext/DicomDateTime.h"
#include "core/dicomtext/TextPadding.h"
#include "dicom/net/WellFormedUid.h"
#include "platform/base/Utf8.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcelem.h"
#include "dcmtk/dcmdata/dcitem.h"
#include "dcmtk/dcmdata/dcvr.h"

#include <charconv>
#include <optional>
#include <string>
#include <utility>

namespace zodcm::net {

// One answer with the decoder bound to its character set.
class FindAnswerReader::Answer {
public:
    // Keeps references to both arguments, so it must not outlive the reader or the data set.
    Answer(FindAnswerReader& reader, DcmItem& item) : m_reader(reader), m_item(item)
    {
        // The device's configured set applies only when the answer names none. An attribute that
        // is present but empty still replaces it.
        std::string characterSet = reader.m_deviceCharacterSet;
        DcmElement* own = nullptr;
        if (item.findAndGetElement(DCM_SpecificCharacterSet, own, OFFalse).good() && own != nullptr &&
            own->isaString()) {
            OFString value;
            // Reads all values joined by backslashes, so a set that consists of several parts
            // reaches the decoder complete.
            if (own->getOFStringArray(value).good())
                characterSet = value.c_str();
        }
        m_decoder.SetCharacterSet(characterSet.c_str());
        m_unknownSet = !m_decoder.IsKnownCharacterSet();
        if (m_unknownSet)
            reader.LogOnce("names the unknown character set \"" + characterSet +
                           "\"; its characters beyond ASCII read as U+FFFD");
    }

    // The value in UTF-8 with its padding trimmed; empty when absent or not a text.
    std::string Text(const DcmTagKey& tag, DcmEVR evr)
    {
        const std::optional<std::string> raw = Raw(tag);
        if (!raw)
            return {};
        std::string text = m_decoder.Convert(raw->c_str(), evr);
        // Done for unknown sets only; private-use characters that a known set produced stay as
        // they are.
        if (m_unknownSet)
            text = ReplacePrivateUse(text);
        // In the long text types leading spaces can be part of the layout, so only their trailing
        // padding goes.
        const bool keepsLeadingSpaces = evr == EVR_LT || evr == EVR_ST || evr == EVR_UT;
        if (!keepsLeadingSpaces && evr != EVR_PN)
            return TextPadding::TrimSpaces(text);
        // Only person names get here with this condition true. They are trimmed by hand because
        // their end needs more than spaces removed.
        if (!keepsLeadingSpaces) {
            const std::size_t first = text.find_first_not_of(' ');
            text = first == std::string::npos ? std::string() : text.substr(first);
        }
        // Empty trailing groups of a person name ("Wang^XiaoDong=王^小東=") say nothing.
        const std::size_t last = text.find_last_not_of(evr == EVR_PN ? " =" : " ");
        // For the name "A^B= " the last character to keep is at index 2, so everything from index
        // 3 goes and "A^B" remains. A "=" between two filled groups stays. A value of nothing but
        // padding becomes empty.
        text.erase(last == std::string::npos ? 0 : last + 1);
        return text;
    }

    // A UID of the answer; empty when absent or not well formed.
    std::string Uid(const DcmTagKey& tag)
    {
        std::string uid = Text(tag, EVR_UI);
        // UIDs are padded with a NUL to an even length.
        while (!uid.empty() && uid.back() == '\0')
            uid.pop_back();
        // A malformed UID is treated like a missing one, so callers need to test for empty only.
        return IsWellFormedUid(uid) ? uid : std::string();
    }

    // An absent date or time reaches the parser as an empty text, so the record then holds what
    // the parser gives for that.
    std::int32_t Date(const DcmTagKey& tag) { return DicomDateTime::ParseDA(Text(tag, EVR_DA).c_str()); }
    std::int32_t Time(const DcmTagKey& tag) { return DicomDateTime::ParseTM(Text(tag, EVR_TM).c_str()); }

    // An integer string; `fallback` when absent or not a number.
    std::int32_t Integer(const DcmTagKey& tag, std::int32_t fallback)
    {
        const std::string text = Text(tag, EVR_IS);
        const char* begin = text.data();
        // std::from_chars does not accept a leading plus sign, which an integer string may carry.
        if (!text.empty() && text.front() == '+')
            ++begin;
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
        // The whole text has to be a number in range: "+7" gives 7, while "3.5", two values joined
        // by a backslash and 3000000000, too large for 32 bits, give the fallback.
        return error == std::errc() && end == text.data() + text.size() && begin != end ? value : fallback;
    }

private:
    // The undecoded bytes of a value at the top level of the answer; items of nested sequences are
    // not searched. A value that cannot be read as a string gives the same result as an absent
    // one.
    std::optional<std::string> Raw(const DcmTagKey& tag)
    {
        DcmElement* element = nullptr;
        if (m_item.findAndGetElement(tag, element, OFFalse).bad() || element == nullptr)
            return std::nullopt;
        if (!element->isaString()) {
            m_reader.LogOnce(std::string("sends ") + DcmTag(tag).getTagName() + " with the VR " +
                             DcmVR(element->ident()).getVRName() + "; it is read as absent");
            return std::nullopt;
        }
        OFString value;
        // OFFalse keeps the toolkit from normalising the value, so padding is still there and is
        // trimmed in Text, after decoding.
        if (element->getOFStringArray(value, OFFalse).bad())
            return std::nullopt;
        return std::string(value.c_str(), value.length());
    }

    // An unknown set keeps bytes above 0x7F as U+E000-U+E07F; those are no characters of the
    // text, so they show as the replacement character.
    static std::string ReplacePrivateUse(const std::string& utf8)
    {
        std::wstring wide = platform::Utf8ToWide(utf8);
        // U+E044 becomes U+FFFD, for example, while U+E080 lies outside the range and stays.
        for (wchar_t& unit : wide)
            if (unit >= 0xE000 && unit <= 0xE07F)
                unit = 0xFFFD;
        return platform::WideToUtf8(wide);
    }

    FindAnswerReader& m_reader;
    DcmItem& m_item;
    // Belongs to the single answer, since two answers of one device may name different character
    // sets.
    dcmcs::ConvertIRToUTF8 m_decoder;
    bool m_unknownSet = false;
};

FindAnswerReader::FindAnswerReader(std::string deviceCharacterSet, STUDY::Key sourceKey, std::string deviceName)
    : m_deviceCharacterSet(std::move(deviceCharacterSet)), m_sourceKey(sourceKey), m_deviceName(std::move(deviceName))
{
}

FindAnswerReader::~FindAnswerReader() = default;

// The text of the fault is the key: the same fault is logged once per reader, but one that names
// another character set or attribute is logged again.
void FindAnswerReader::LogOnce(const std::string& fault)
{
    if (m_logged.insert(fault).second)
        eventlog::TheLogger().Print(eventlog::kLevelWarning, "DICOM: an answer of %s %s", m_deviceName.c_str(),
                                    fault.c_str());
}

bool FindAnswerReader::ReadStudy(DcmItem& item, STUDY& record)
{
    Answer answer(*this, item);
    // Cleared first, so a caller that reuses one record for many answers sees no values of the
    // previous one, not even when this answer is refused.
    record = STUDY();
    record.studyInstanceUID = answer.Uid(DCM_StudyInstanceUID);
    if (record.studyInstanceUID.empty()) {
        LogOnce("has no well-formed study instance UID; such answers are left out");
        return false;
    }
    // Taken from the reader and not from the answer: it ties the study to the source that was
    // asked.
    record.sourceKey = m_sourceKey;
    record.patientName = answer.Text(DCM_PatientName, EVR_PN);
    record.patientID = answer.Text(DCM_PatientID, EVR_LO);
    record.birthDate = answer.Date(DCM_PatientBirthDate);
    record.patientSex = answer.Text(DCM_PatientSex, EVR_CS);
    record.studyID = answer.Text(DCM_StudyID, EVR_SH);
    record.accessionNumber = answer.Text(DCM_AccessionNumber, EVR_SH);
    record.studyDescription = answer.Text(DCM_StudyDescription, EVR_LO);
    record.referringPhysician = answer.Text(DCM_ReferringPhysicianName, EVR_PN);
    record.studyDate = answer.Date(DCM_StudyDate);
    record.studyTime = answer.Time(DCM_StudyTime);
    record.modality = answer.Text(DCM_ModalitiesInStudy, EVR_CS);
    // A device may leave out the study-level list of modalities and send the single modality
    // instead.
    if (record.modality.empty())
        record.modality = answer.Text(DCM_Modality, EVR_CS);
    return true;
}

bool FindAnswerReader::ReadSeries(DcmItem& item, SERIES& record)
{
    Answer answer(*this, item);
    record = SERIES();
    record.seriesInstanceUID = answer.Uid(DCM_SeriesInstanceUID);
    if (record.seriesInstanceUID.empty()) {
        LogOnce("has no well-formed series instance UID; such answers are left out");
        return false;
    }
    record.seriesDescription = answer.Text(DCM_SeriesDescription, EVR_LO);
    // 0 stands both for a number that was sent as 0 and for one that is missing or unreadable; the
    // image count below works the same way.
    record.seriesNumber = answer.Integer(DCM_SeriesNumber, 0);
    record.seriesDate = answer.Date(DCM_SeriesDate);
    record.seriesTime = answer.Time(DCM_SeriesTime);
    record.modality = answer.Text(DCM_Modality, EVR_CS);
    record.imageCount = answer.Integer(DCM_NumberOfSeriesRelatedInstances, 0);
    return true;
}

bool FindAnswerReader::ReadInstance(DcmItem& item, INSTANCE& record)
{
    Answer answer(*this, item);
    record = INSTANCE();
    record.sopInstanceUID = answer.Uid(DCM_SOPInstanceUID);
    if (record.sopInstanceUID.empty()) {
        LogOnce("has no well-formed SOP instance UID; such answers are left out");
        return false;
    }
    // May stay empty: a missing or malformed class UID does not make the answer fail, unlike the
    // instance UID above.
    record.sopClassUID = answer.Uid(DCM_SOPClassUID);
    return true;
}

}
