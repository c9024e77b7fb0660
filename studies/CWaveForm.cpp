#include "studies/CWaveForm.h"

#include "core/dicomtext/DicomDateTime.h"
#include "platform/base/Utf16.h"
#include "studies/DatasetValues.h"
#include "studies/ImportText.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"
#include "studies/ThumbnailStudyOrder.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dctk.h"

#include <optional>
#include <tuple>
#include <utility>

using LocalStudies::OnDemandLoadStatus;

CWaveForm::CWaveForm(utility::intrusive_ptr<LocalStudies::IDicomObject> object) : m_object(std::move(object)) {}

utility::intrusive_ptr<LocalStudies::IDicomObject> CWaveForm::GetDicomObject() { return m_object; }

utility::intrusive_ptr<IWaveform> CWaveForm::GetReplacementWaveform()
{
    std::lock_guard guard(m_lock);
    return m_replacement;
}

void CWaveForm::SetReplacementWaveform(utility::intrusive_ptr<IWaveform> replacement)
{
    utility::intrusive_ptr<IWaveform> previous;
    std::lock_guard guard(m_lock);
    // The previous replacement is released after the lock.
    previous = std::exchange(m_replacement, std::move(replacement));
}

std::int32_t CWaveForm::GetOnDemandLoadStatus(IWaveform& waveform)
{
    const utility::intrusive_ptr<LocalStudies::IDicomObject> object = waveform.GetDicomObject();
    if (object == nullptr)
        return static_cast<std::int32_t>(OnDemandLoadStatus::Failed);
    const OnDemandLoadStatus status = object->GetOnDemandLoadStatus();
    if (status != OnDemandLoadStatus::Replaced)
        return static_cast<std::int32_t>(status);
    if (waveform.GetReplacementWaveform() == nullptr)
        return static_cast<std::int32_t>(OnDemandLoadStatus::Failed);
    return static_cast<std::int32_t>(object->GetOnDemandLoadStatus());
}

namespace {

void ReadDate(const DcmDataset* data, const DcmTagKey& tag, ImportText& text, std::tm& record)
{
    const std::optional<std::wstring> value = text.Read(data, tag);
    const int date = value ? DicomDateTime::ParseDAW(value->c_str()) : -1;
    if (date >= 0)
        DicomDateTime::DateToTm(date, record);
}

void ReadTime(const DcmDataset* data, const DcmTagKey& tag, ImportText& text, std::tm& record)
{
    const std::optional<std::wstring> value = text.Read(data, tag);
    const int time = value ? DicomDateTime::ParseTMW(value->c_str()) : -1;
    if (time >= 0)
        DicomDateTime::TimeToTm(time, record);
}

// `complete` tells whether the data set was read: an object whose data set cannot be had yet
// (its file still to arrive) gives only its UIDs and is read again next time.
CWaveForm::OrderValues ReadOrderValues(LocalStudies::IDicomObject* object, bool& complete)
{
    CWaveForm::OrderValues values;
    complete = object == nullptr;
    if (object == nullptr)
        return values;
    values.studyInstanceUid = object->GetStudyInstanceUID();
    values.sopInstanceUid = object->GetSOPInstanceUID();
    const utility::intrusive_ptr<LocalStudies::IDataset> dataset = object->GetDataset(true);
    const DcmDataset* data = dataset ? dataset->GetDcmDataset() : nullptr;
    if (data == nullptr)
        return values;
    complete = true;
    ImportText text(DatasetValues::ReadText(data, DCM_SpecificCharacterSet).value_or(std::string()));
    values.modality = DatasetValues::ReadText(data, DCM_Modality).value_or(std::string());
    values.seriesNumberText = platform::WideToUtf16(text.Read(data, DCM_SeriesNumber).value_or(std::wstring()));
    ReadDate(data, DCM_StudyDate, text, values.studyDate);
    ReadTime(data, DCM_StudyTime, text, values.studyTime);
    ReadDate(data, DCM_SeriesDate, text, values.seriesDate);
    ReadTime(data, DCM_SeriesTime, text, values.seriesTime);
    if (const std::optional<std::string> moment = DatasetValues::ReadText(data, DCM_AcquisitionDateTime)) {
        const double parsed = DicomDateTime::ParseDT(moment->c_str());
        values.acquisitionDateTime = parsed < 0.0 ? -1.0 : parsed;
    }
    return values;
}

CWaveForm::OrderValues OrderValuesOf(IWaveform& waveform)
{
    if (auto* own = dynamic_cast<CWaveForm*>(&waveform))
        return own->GetOrderValues();
    bool complete = false;
    return ReadOrderValues(waveform.GetDicomObject().get(), complete);
}

// -1, 0 or 1 as a is before, level with or after b.
template <typename T>
int Compare(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Years, months and days of month, or hours, minutes and seconds: the later record first.
int CompareDateLaterFirst(const std::tm& a, const std::tm& b)
{
    return Compare(std::tie(b.tm_year, b.tm_mon, b.tm_mday), std::tie(a.tm_year, a.tm_mon, a.tm_mday));
}

int CompareTimeLaterFirst(const std::tm& a, const std::tm& b)
{
    return Compare(std::tie(b.tm_hour, b.tm_min, b.tm_sec), std::tie(a.tm_hour, a.tm_min, a.tm_sec));
}

// The studies' thumbnail order. A waveform whose study is not open has no place in that order:
// waveforms of open studies come first, in that order, then those of studies that are not open
// by their Study Instance UIDs byte-wise, so that a mix of both still sorts strictly.
int CompareStudies(const std::string& uidA, const std::string& uidB)
{
    if (uidA == uidB)
        return 0;
    const utility::intrusive_ptr<Study_C> studyA = OpenStudies().FindStudy(uidA);
    const utility::intrusive_ptr<Study_C> studyB = OpenStudies().FindStudy(uidB);
    if (studyA && studyB) {
        if (ThumbnailStudyOrder::Less(studyA, studyB))
            return -1;
        if (ThumbnailStudyOrder::Less(studyB, studyA))
            return 1;
        return Compare(uidA, uidB);
    }
    if (studyA || studyB)
        return studyA ? -1 : 1;
    return Compare(uidA, uidB);
}
}

CWaveForm::OrderValues CWaveForm::GetOrderValues()
{
    {
        std::lock_guard guard(m_lock);
        if (m_orderValuesRead)
            return m_orderValues;
    }
    // Read outside the lock, which also guards the replacement that painting asks for.
    bool complete = false;
    OrderValues values = ReadOrderValues(m_object.get(), complete);
    std::lock_guard guard(m_lock);
    if (!m_orderValuesRead && complete) {
        m_orderValues = values;
        m_orderValuesRead = true;
    }
    return m_orderValuesRead ? m_orderValues : values;
}

bool CWaveForm::LessByDateTime(const utility::intrusive_ptr<IWaveform>& a, const utility::intrusive_ptr<IWaveform>& b)
{
    if (!a || !b)
        return false;
    const OrderValues valuesA = OrderValuesOf(*a);
    const OrderValues valuesB = OrderValuesOf(*b);
    // Each rule is worked out only when those before it left the two level; the study rule may
    // look the studies up.
    int rule = CompareStudies(valuesA.studyInstanceUid, valuesB.studyInstanceUid);
    if (rule == 0)
        rule = Compare(valuesA.modality, valuesB.modality);
    if (rule == 0)
        rule = Compare(valuesA.seriesNumberText, valuesB.seriesNumberText);
    if (rule == 0)
        rule = CompareDateLaterFirst(valuesA.studyDate, valuesB.studyDate);
    if (rule == 0)
        rule = CompareTimeLaterFirst(valuesA.studyTime, valuesB.studyTime);
    if (rule == 0)
        rule = CompareDateLaterFirst(valuesA.seriesDate, valuesB.seriesDate);
    if (rule == 0)
        rule = CompareTimeLaterFirst(valuesA.seriesTime, valuesB.seriesTime);
    if (rule == 0)
        rule = Compare(valuesA.acquisitionDateTime, valuesB.acquisitionDateTime);
    if (rule == 0)
        rule = Compare(valuesA.sopInstanceUid, valuesB.sopInstanceUid);
    return rule < 0;
}
