// The series information of the provisional series: one table of rows, read by one loop.
#include "studies/ImportReaders.h"

#include "core/dicomtext/DicomDateTime.h"
#include "core/dicomtext/TextPadding.h"
#include "objectmodel/DateTimeRecord.h"
#include "objectmodel/SeriesBaseInfo_C.h"
#include "platform/base/Utf8.h"
#include "studies/DatasetValues.h"

#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcitem.h>

#include <variant>

namespace ImportReaders {
namespace {

using Info = odm::SeriesBaseInfo_C;
using SeriesWideSetter = void (Info::*)(const std::wstring&);
using SeriesTextSetter = void (Info::*)(const std::string&);
using SeriesRecordSetter = void (Info::*)(const odm::DateTimeRecord&);
using SeriesIntegerSetter = void (Info::*)(std::int32_t);

// The conversion fixes which setter type a row must carry: Wide needs a wide-string setter, Utf8
// and Text a std::string setter, Date and Time a DateTimeRecord setter, and Integer an integer
// setter. Utf8 differs from Text in its source: it goes through the object's text reader and is
// then encoded as UTF-8, while Text takes the string that DatasetValues returns.
enum class SeriesConversion { Wide, Utf8, Text, Date, Time, Integer };

struct SeriesRow {
    DcmTagKey tag;
    // The alternative is chosen by the setter's signature when the table is built. A row whose
    // conversion does not fit it still compiles, but std::get throws std::bad_variant_access once
    // the setter is about to be called.
    std::variant<SeriesWideSetter, SeriesTextSetter, SeriesRecordSetter, SeriesIntegerSetter> setter;
    SeriesConversion conversion;
    // Only Wide and Text look at this flag. Utf8 calls its setter in either case, and Date, Time
    // and Integer leave the series untouched when there is no value, whatever the flag says.
    bool onlyWhenPresent;
};

const SeriesRow kSeriesRows[] = {
    {DCM_SpecificCharacterSet, &Info::SetCharacterSet, SeriesConversion::Text, false},
    {DCM_SeriesInstanceUID, &Info::SetSeriesUID, SeriesConversion::Text, false},
    {DCM_StudyInstanceUID, &Info::SetStudyInstanceUID, SeriesConversion::Text, false},
    {DCM_StudyDate, &Info::SetStudyDate, SeriesConversion::Date, false},
    {DCM_SeriesDate, &Info::SetSeriesDate, SeriesConversion::Date, false},
    {DCM_StudyTime, &Info::SetStudyTime, SeriesConversion::Time, false},
    {DCM_SeriesTime, &Info::SetSeriesTime, SeriesConversion::Time, false},
    {DCM_AccessionNumber, &Info::SetAccessionNumber, SeriesConversion::Wide, false},
    {DCM_Modality, &Info::SetModality, SeriesConversion::Utf8, false},
    {DCM_InstitutionName, &Info::SetInstitutionName, SeriesConversion::Wide, false},
    {DCM_InstitutionAddress, &Info::SetInstitutionAddress, SeriesConversion::Wide, false},
    {DCM_ReferringPhysicianName, &Info::SetReferringPhysicianName, SeriesConversion::Wide, true},
    {DCM_StudyDescription, &Info::SetStudyDescription, SeriesConversion::Wide, false},
    {DCM_SeriesDescription, &Info::SetSeriesDescription, SeriesConversion::Wide, false},
    {DCM_PerformingPhysicianName, &Info::SetPerformingPhysicianName, SeriesConversion::Wide, true},
    {DCM_OperatorsName, &Info::SetOperatorsName, SeriesConversion::Wide, true},
    {DCM_AdmittingDiagnosesDescription, &Info::SetAdmittingDiagnosesDescription, SeriesConversion::Wide, true},
    {DCM_PatientName, &Info::SetPatientName, SeriesConversion::Wide, false},
    {DCM_PatientID, &Info::SetPatientID, SeriesConversion::Wide, false},
    {DCM_PatientBirthDate, &Info::SetPatientBirthDate, SeriesConversion::Date, false},
    {DCM_PatientSex, &Info::SetPatientSex, SeriesConversion::Wide, false},
    {DCM_PatientAge, &Info::SetPatientAge, SeriesConversion::Wide, true},
    {DCM_PatientComments, &Info::SetPatientComments, SeriesConversion::Wide, true},
    {DCM_PatientPosition, &Info::SetPatientPosition, SeriesConversion::Wide, true},
    {DCM_StudyID, &Info::SetStudyID, SeriesConversion::Wide, false},
    {DCM_SeriesNumber, &Info::SetSeriesNumber, SeriesConversion::Integer, false},
    // Only when present and not empty: an empty UID would join unrelated series in one frame.
    {DCM_FrameOfReferenceUID, &Info::SetFrameOfReferenceUID, SeriesConversion::Text, true},
};

// Reads one attribute and passes it to the row's setter. For a missing attribute the outcome
// depends on the row: either the setter gets an empty text, which replaces what the series held,
// or it is not called and the earlier value stays.
void ApplySeriesRow(const ImportObjectValues& values, const SeriesRow& row, Info& info)
{
    const DcmItem* data = values.data;
    switch (row.conversion) {
    case SeriesConversion::Wide: {
        const auto text = values.text.Read(data, row.tag);
        // A present but empty value still reaches the setter here, unlike in the Text case. With
        // the flag off, a missing Study Description is written as an empty text.
        if (text || !row.onlyWhenPresent)
            (info.*std::get<SeriesWideSetter>(row.setter))(text.value_or(std::wstring()));
        break;
    }
    case SeriesConversion::Utf8: {
        const auto text = values.text.Read(data, row.tag);
        (info.*std::get<SeriesTextSetter>(row.setter))(
            TextPadding::TrimSpaces(platform::WideToUtf8(text.value_or(std::wstring()))));
        break;
    }
    case SeriesConversion::Text: {
        const auto text = DatasetValues::ReadText(data, row.tag);
        // Blank counts as missing for a flagged row: a Frame of Reference UID of two spaces trims
        // to nothing and the setter is skipped. An unflagged row such as Series Instance UID is
        // set to the empty string instead.
        if (row.onlyWhenPresent && (!text || TextPadding::TrimSpaces(*text).empty()))
            break;
        (info.*std::get<SeriesTextSetter>(row.setter))(TextPadding::TrimSpaces(text.value_or(std::string())));
        break;
    }
    case SeriesConversion::Date:
    case SeriesConversion::Time: {
        const auto text = DatasetValues::ReadTextValue(data, row.tag);
        // A missing date or time keeps the record the series already has; no empty record is
        // written.
        if (!text)
            break;
        if (row.conversion == SeriesConversion::Date) {
            // A negative result means the text gave no date, so the row is dropped. Zero is
            // accepted as a day number, which is why the test is not for a positive value; the
            // time branch below follows the same rule.
            const int day = DicomDateTime::ParseDA(text->c_str());
            if (day >= 0)
                (info.*std::get<SeriesRecordSetter>(row.setter))(odm::DateRecordFromDay(day));
        } else {
            const int time = DicomDateTime::ParseTM(text->c_str());
            if (time >= 0)
                (info.*std::get<SeriesRecordSetter>(row.setter))(odm::TimeRecordFromTime(time));
        }
        break;
    }
    case SeriesConversion::Integer:
        if (const auto value = DatasetValues::ReadInteger(data, row.tag))
            (info.*std::get<SeriesIntegerSetter>(row.setter))(*value);
        break;
    }
}

}

void ReadSeriesInformation(const ImportObjectValues& values, odm::SeriesBaseInfo_C& series)
{
    // The lock is held over the whole table, so other code that takes it sees the series before or
    // after all the rows, not half filled. The guard also releases it if a setter throws.
    std::lock_guard guard(series.GetLock());
    for (const SeriesRow& row : kSeriesRows)
        ApplySeriesRow(values, row, series);
}

}
