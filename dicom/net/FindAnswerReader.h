#pragma once
// Turns the answers of a C-FIND into the records of the study lists: STUDY at study level,
// SERIES and INSTANCE below it. Texts come out in UTF-8, decoded by each answer's own Specific
// Character Set (0008,0005), else by the device's.
//
// Peers are not trusted to send what was asked: an answer without a well-formed UID of its
// level is left out; an attribute of a binary VR where a text was asked is read as absent; a
// text of another string VR is read by the VR the attribute should have; an unknown character
// set leaves its non-ASCII characters as U+FFFD. Each of these writes a log line (once per kind
// of fault and character set for one reader). One thread at a time.
#include "dicom/STUDY.h"

#include <memory>
#include <set>
#include <string>

class DcmItem;

namespace zodcm::net {

class FindAnswerReader {
public:
    // deviceName: how log lines name the device. sourceKey: the key the STUDY records carry.
    FindAnswerReader(std::string deviceCharacterSet, STUDY::Key sourceKey, std::string deviceName);
    ~FindAnswerReader();
    FindAnswerReader(const FindAnswerReader&) = delete;
    FindAnswerReader& operator=(const FindAnswerReader&) = delete;

    // Each false, with `record` unspecified, for an answer that is left out.
    [[nodiscard]] bool ReadStudy(DcmItem& answer, STUDY& record);
    [[nodiscard]] bool ReadSeries(DcmItem& answer, SERIES& record);
    [[nodiscard]] bool ReadInstance(DcmItem& answer, INSTANCE& record);

private:
    class Answer;
    void LogOnce(const std::string& fault);

    std::string m_deviceCharacterSet;
    STUDY::Key m_sourceKey;
    std::string m_deviceName;
    std::set<std::string> m_logged; // faults already logged
};

}
