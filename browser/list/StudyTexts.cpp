#include "browser/list/StudyTexts.h"

#include "browser/list/CStudiesListCtrl.h"
#include "browser/list/StudiesListItem.h"
#include "core/dicomtext/DicomDateTime.h"
#include "core/dicomtext/TextFolding.h"
#include "dicom/Utf8Conversion.h"
#include "platform/base/CodePages.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace {

// Dates and times print into buffers of this many characters.
constexpr std::size_t kDateTextSize = 64;

std::wstring DecodedStudyText(const std::string& value)
{
    std::wstring text;
    Utf8ToWide(value.data(), value.size(), text);
    return text;
}

std::wstring FromAnsiCodePage(const std::string& value)
{
    return platform::CodePageToWide(GetACP(), value);
}

std::wstring FormattedDate(int date, const wchar_t* pattern)
{
    if (date == -1)
        return {};
    wchar_t text[kDateTextSize] = {};
    const std::size_t length = DicomDateTime::FormatDateW(date, pattern, kDateTextSize, text);
    return std::wstring(text, length);
}

std::wstring FormattedTime(int time)
{
    if (time == -1)
        return {};
    wchar_t text[kDateTextSize] = {};
    const std::size_t length = DicomDateTime::FormatTimeW(time, L"%H:%M:%S", kDateTextSize, text);
    return std::wstring(text, length);
}

// The sign of the difference; the values come from files, so a subtraction could overflow.
int CompareValues(std::int64_t x, std::int64_t y)
{
    return (x > y) - (x < y);
}

int CompareUnits(std::wstring_view x, std::wstring_view y)
{
    const int order = x.compare(y);
    return (order > 0) - (order < 0);
}

// How a text comparison treats letter case.
enum class Folding {
    None,    // code unit by code unit
    Ascii,   // ASCII letters folded, every other character by its code unit
    Letters, // every letter the program's lower-case table folds
};

unsigned char FoldAscii(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

int CompareFoldedUnits(const std::wstring& x, const std::wstring& y, Folding folding)
{
    if (folding == Folding::Letters)
        return CompareUnits(TextFolding::LowerCase(x), TextFolding::LowerCase(y));
    if (folding == Folding::None)
        return CompareUnits(x, y);
    const std::size_t common = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < common; ++i) {
        const wchar_t a = x[i] < 0x80 ? static_cast<wchar_t>(FoldAscii(static_cast<unsigned char>(x[i]))) : x[i];
        const wchar_t b = y[i] < 0x80 ? static_cast<wchar_t>(FoldAscii(static_cast<unsigned char>(y[i]))) : y[i];
        if (a != b)
            return a < b ? -1 : 1;
    }
    return CompareValues(static_cast<std::int64_t>(x.size()), static_cast<std::int64_t>(y.size()));
}

// Compares two UTF-8 texts as their decoded code units under the folding. A sort makes a great
// many of these, so the common ASCII start of both is compared in place: an ASCII byte is a whole
// character that each folding keeps within ASCII, and only the rest from the first other byte
// is decoded and folded.
int CompareUtf8(const std::string& x, const std::string& y, Folding folding)
{
    const std::size_t common = std::min(x.size(), y.size());
    std::size_t i = 0;
    for (; i < common; ++i) {
        auto a = static_cast<unsigned char>(x[i]);
        auto b = static_cast<unsigned char>(y[i]);
        if (a >= 0x80 || b >= 0x80)
            break;
        if (folding != Folding::None) {
            a = FoldAscii(a);
            b = FoldAscii(b);
        }
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (i == common)
        return CompareValues(static_cast<std::int64_t>(x.size()), static_cast<std::int64_t>(y.size()));
    std::wstring restX;
    std::wstring restY;
    Utf8ToWide(x.data() + i, x.size() - i, restX);
    Utf8ToWide(y.data() + i, y.size() - i, restY);
    return CompareFoldedUnits(restX, restY, folding);
}

const std::string* AsciiFoldedField(const STUDY& record, int kind)
{
    switch (kind) {
    case browser::kPatientIdColumn:
        return &record.patientID;
    case browser::kSexColumn:
        return &record.patientSex;
    case browser::kStudyIdColumn:
        return &record.studyID;
    case browser::kModalitiesColumn:
        return &record.modality; // the stored value, not its sorted text
    case browser::kAdditionalTextColumn:
        return &record.auxText0;
    default:
        return nullptr;
    }
}

const std::string* LetterFoldedField(const STUDY& record, int kind)
{
    switch (kind) {
    case browser::kPatientNameColumn:
        return &record.patientName;
    case browser::kDescriptionColumn:
        return &record.studyDescription;
    case browser::kAccessionNumberColumn:
        return &record.accessionNumber;
    case browser::kReferringPhysicianColumn:
        return &record.referringPhysician;
    default:
        return nullptr;
    }
}

// Whether the kind has a comparison; `order` is then the order of x and y by it alone.
bool CompareByKind(const STUDY& x, const STUDY& y, int kind, const browser::ReadingStateTexts& texts, int& order)
{
    if (const std::string* field = AsciiFoldedField(x, kind)) {
        order = CompareUtf8(*field, *AsciiFoldedField(y, kind), Folding::Ascii);
        return true;
    }
    if (const std::string* field = LetterFoldedField(x, kind)) {
        order = CompareUtf8(*field, *LetterFoldedField(y, kind), Folding::Letters);
        return true;
    }
    switch (kind) {
    case browser::kReadingStateColumn:
        order = CompareFoldedUnits(ReadingStateSortText(texts, x.status), ReadingStateSortText(texts, y.status),
                                   Folding::Ascii);
        return true;
    case browser::kStudyUidColumn:
        order = CompareUtf8(x.studyInstanceUID, y.studyInstanceUID, Folding::None);
        return true;
    case browser::kBirthDateColumn:
        order = CompareValues(x.birthDate, y.birthDate);
        return true;
    case browser::kStudyDateColumn:
        order = CompareValues(x.studyDate, y.studyDate);
        return true;
    case browser::kStudyTimeColumn:
        order = CompareValues(x.studyTime, y.studyTime);
        return true;
    default:
        return false;
    }
}

// The kinds compared in turn for a first kind of 1 ... 14: equal studies fall back on name, date,
// time and UID.
struct KindChain {
    std::array<int, 5> kinds{};
    std::size_t count = 0;
};

KindChain ChainOf(int first)
{
    using namespace browser;
    switch (first) {
    case kPatientNameColumn:
        return {{kPatientNameColumn, kStudyDateColumn, kStudyTimeColumn, kStudyUidColumn}, 4};
    case kStudyDateColumn:
        return {{kStudyDateColumn, kStudyTimeColumn, kPatientNameColumn, kStudyUidColumn}, 4};
    case kStudyTimeColumn:
        return {{kStudyTimeColumn, kPatientNameColumn, kStudyDateColumn, kStudyUidColumn}, 4};
    case kStudyUidColumn:
        return {{kStudyUidColumn, kPatientNameColumn, kStudyDateColumn, kStudyTimeColumn}, 4};
    default:
        return {{first, kPatientNameColumn, kStudyDateColumn, kStudyTimeColumn, kStudyUidColumn}, 5};
    }
}

// The units of `text` as CompareFoldedUnits folds them under Folding::Ascii.
void FoldAsciiUnits(std::wstring& text)
{
    for (wchar_t& c : text)
        c = c < 0x80 ? static_cast<wchar_t>(FoldAscii(static_cast<unsigned char>(c))) : c;
}

// The text a study sorts by under a kind whose texts fold, made once per study: the whole text
// decoded and folded. Two such keys compare as CompareUtf8 compares the stored texts, which
// folds an ASCII start in place and decodes only the rest: the lower-case table folds ASCII as
// FoldAscii does, and an ASCII byte decodes to itself wherever it stands.
std::wstring FoldedKey(const std::string& value, Folding folding)
{
    std::wstring key;
    Utf8ToWide(value.data(), value.size(), key);
    const bool beyondAscii = std::any_of(key.begin(), key.end(), [](wchar_t c) { return c >= 0x80; });
    // An ASCII text lower-cases as its ASCII letters fold, without another copy.
    if (folding == Folding::Letters && beyondAscii)
        return TextFolding::LowerCase(key);
    if (folding != Folding::None)
        FoldAsciiUnits(key);
    return key;
}

// How one step of a kind chain is compared in a keyed sort.
enum class StepValue {
    Number,  // a number made once per study
    Text,    // a folded text made once per study
    Records, // the records themselves, by CompareByKind: for a step that is seldom reached
};

StepValue ValueOfStep(int kind, std::size_t step)
{
    switch (kind) {
    case browser::kBirthDateColumn:
    case browser::kStudyDateColumn:
    case browser::kStudyTimeColumn:
        return StepValue::Number;
    case browser::kStudyUidColumn:
        // UIDs differ between studies: past the first step only studies equal in every other
        // kind reach them.
        return step == 0 ? StepValue::Text : StepValue::Records;
    default:
        return StepValue::Text;
    }
}

std::int64_t NumberOfKind(const STUDY& record, int kind)
{
    switch (kind) {
    case browser::kBirthDateColumn:
        return record.birthDate;
    case browser::kStudyDateColumn:
        return record.studyDate;
    default:
        return record.studyTime;
    }
}

std::wstring TextOfKind(const STUDY& record, int kind, const browser::ReadingStateTexts& texts)
{
    if (const std::string* field = AsciiFoldedField(record, kind))
        return FoldedKey(*field, Folding::Ascii);
    if (const std::string* field = LetterFoldedField(record, kind))
        return FoldedKey(*field, Folding::Letters);
    if (kind == browser::kReadingStateColumn) {
        std::wstring key = ReadingStateSortText(texts, record.status);
        FoldAsciiUnits(key);
        return key;
    }
    return FoldedKey(record.studyInstanceUID, Folding::None);
}

// The order of studies that no kind tells apart: by the places of their records.
int CompareByPlace(const STUDY& x, const STUDY& y, int key)
{
    if (&x == &y)
        return 0;
    const bool xLower = std::less<const STUDY*>()(&x, &y);
    return (key >= 1) == xLower ? -1 : 1;
}

} // namespace

std::wstring FormatStudyCell(const CStudiesListCtrl& control, int row, int kind, const STUDY& record)
{
    using namespace browser;
    switch (kind) {
    case kStateColumn: {
        std::wstring text;
        const auto add = [&text](const wchar_t* word) {
            if (!text.empty())
                text += L'&';
            text += word;
        };
        if (row >= 0 && static_cast<std::size_t>(row) < control.m_rows.size() &&
            control.m_rows[static_cast<std::size_t>(row)].state == StudiesListItem::kExpanded)
            add(L"expanded");
        if (record.offline)
            add(L"offline");
        if (record.locked)
            add(L"locked");
        if (record.onDemand || record.encrypted)
            add(L"onDemand");
        return text;
    }
    case kPatientIdColumn:
        return DecodedStudyText(record.patientID);
    case kPatientNameColumn:
        return DecodedStudyText(record.patientName);
    case kSexColumn:
        return DecodedStudyText(record.patientSex);
    case kBirthDateColumn:
        return FormattedDate(record.birthDate, L"%x ");
    case kStudyDateColumn:
        return FormattedDate(record.studyDate, L"%x");
    case kStudyTimeColumn:
        return FormattedTime(record.studyTime);
    case kStudyIdColumn:
        return DecodedStudyText(record.studyID);
    case kModalitiesColumn:
        return FromAnsiCodePage(FormatModalities(record.modality));
    case kDescriptionColumn:
        return DecodedStudyText(record.studyDescription);
    case kAccessionNumberColumn:
        return DecodedStudyText(record.accessionNumber);
    case kReferringPhysicianColumn:
        return DecodedStudyText(record.referringPhysician);
    case kStudyUidColumn:
        return FromAnsiCodePage(record.studyInstanceUID);
    case kReadingStateColumn:
        return control.GetReadingStateText(record.status);
    case kAdditionalTextColumn:
        return DecodedStudyText(record.auxText0);
    case kSourceNameColumn: {
        const auto name = control.m_sourceNames.find(record.sourceKey);
        return name == control.m_sourceNames.end() ? std::wstring() : name->second;
    }
    default:
        return {};
    }
}

std::string FormatModalities(const std::string& value)
{
    std::vector<std::string_view> pieces;
    const std::string_view whole(value);
    std::size_t start = 0;
    while (start <= whole.size()) {
        std::size_t end = whole.find('\\', start);
        if (end == std::string_view::npos)
            end = whole.size();
        if (end > start)
            pieces.push_back(whole.substr(start, end - start));
        start = end + 1;
    }
    // One value, or nothing but separators: shown as stored.
    if (pieces.empty() || pieces.front().size() == whole.size())
        return value;
    // Views compare their bytes as unsigned characters: the order of strcmp.
    std::sort(pieces.begin(), pieces.end());
    std::string text;
    for (const std::string_view piece : pieces) {
        if (!text.empty())
            text += ',';
        text.append(piece);
    }
    return text;
}

int CompareStudies(const STUDY& x, const STUDY& y, int key, const browser::ReadingStateTexts& texts)
{
    // A stored key is outside input: its magnitude is taken without overflow.
    const std::int64_t first = key < 0 ? -static_cast<std::int64_t>(key) : key;
    const int direction = key > 0 ? 1 : -1;
    if (first >= 1 && first <= browser::kAdditionalTextColumn) {
        const KindChain chain = ChainOf(static_cast<int>(first));
        for (std::size_t step = 0; step < chain.count; ++step) {
            const int kind = chain.kinds[step];
            int order = 0;
            if (CompareByKind(x, y, kind, texts, order) && order != 0)
                return direction * order;
        }
    }
    // Otherwise equal studies keep the order of their records in memory, which do not move
    // within one sort.
    return CompareByPlace(x, y, key);
}

void OrderStudies(std::span<const STUDY* const> records, int key, const browser::ReadingStateTexts& texts,
                  std::vector<std::size_t>& order)
{
    const std::int64_t first = key < 0 ? -static_cast<std::int64_t>(key) : key;
    const int direction = key > 0 ? 1 : -1;
    const KindChain chain =
        first >= 1 && first <= browser::kAdditionalTextColumn ? ChainOf(static_cast<int>(first)) : KindChain{};

    // Each study's values, made once: by step, then by study.
    const std::size_t count = records.size();
    std::array<StepValue, 5> values{};
    std::array<std::vector<std::int64_t>, 5> numbers;
    std::array<std::vector<std::wstring>, 5> keyTexts;
    for (std::size_t step = 0; step < chain.count; ++step) {
        const int kind = chain.kinds[step];
        values[step] = ValueOfStep(kind, step);
        if (values[step] == StepValue::Number) {
            numbers[step].reserve(count);
            for (const STUDY* record : records)
                numbers[step].push_back(NumberOfKind(*record, kind));
        } else if (values[step] == StepValue::Text) {
            keyTexts[step].reserve(count);
            for (const STUDY* record : records)
                keyTexts[step].push_back(TextOfKind(*record, kind, texts));
        }
    }

    // The order of CompareStudies, step by step.
    const auto compare = [&](std::size_t x, std::size_t y) {
        for (std::size_t step = 0; step < chain.count; ++step) {
            int byStep = 0;
            switch (values[step]) {
            case StepValue::Number:
                byStep = CompareValues(numbers[step][x], numbers[step][y]);
                break;
            case StepValue::Text:
                byStep = CompareUnits(keyTexts[step][x], keyTexts[step][y]);
                break;
            case StepValue::Records:
                CompareByKind(*records[x], *records[y], chain.kinds[step], texts, byStep);
                break;
            }
            if (byStep != 0)
                return direction * byStep;
        }
        return CompareByPlace(*records[x], *records[y], key);
    };
    order.resize(count);
    for (std::size_t position = 0; position < count; ++position)
        order[position] = position;
    std::stable_sort(order.begin(), order.end(),
                     [&compare](std::size_t x, std::size_t y) { return compare(x, y) < 0; });
}

bool CompareRelatedStudies(const STUDY& x, const STUDY& y)
{
    static const browser::ReadingStateTexts kNoTexts;
    return CompareStudies(x, y, -browser::kStudyDateColumn, kNoTexts) < 0;
}

std::wstring ReadingStateSortText(const browser::ReadingStateTexts& texts, const std::string& value)
{
    const auto entry = texts.find(value);
    if (entry != texts.end() && !entry->second.empty())
        return entry->second;
    return DecodedStudyText(value);
}

bool CompareSeries(const StudiesListItem& row, std::int64_t i, std::int64_t j)
{
    const auto count = static_cast<std::int64_t>(row.series.size());
    if (i < 0 || j < 0 || i >= count || j >= count)
        return false;
    const SERIES& a = row.series[static_cast<std::size_t>(i)];
    const SERIES& b = row.series[static_cast<std::size_t>(j)];
    const std::int64_t magnitude = row.seriesSort < 0 ? -static_cast<std::int64_t>(row.seriesSort) : row.seriesSort;
    int column = static_cast<int>(std::min<std::int64_t>(magnitude, 7)) - 1; // 6: no series column
    int order = 0;
    const auto lowerOrder = [&order](const std::string& x, const std::string& y) {
        const int byBytes = std::strcmp(TextFolding::LowerCaseUtf8(x).c_str(), TextFolding::LowerCaseUtf8(y).c_str());
        order = (byBytes > 0) - (byBytes < 0);
    };
    for (int pass = 0; pass < 3 && column >= 0 && order == 0; ++pass) {
        switch (column) {
        case 0: // the series identification: number, date, time
            order = CompareValues(a.seriesNumber, b.seriesNumber);
            if (order == 0)
                order = CompareValues(a.seriesDate, b.seriesDate);
            if (order == 0)
                order = CompareValues(a.seriesTime, b.seriesTime);
            if (order == 0)
                column = -1;
            break;
        case 1:
            lowerOrder(a.seriesDescription, b.seriesDescription);
            if (order == 0)
                column = 0;
            break;
        case 2:
            order = CompareValues(a.seriesDate, b.seriesDate);
            if (order == 0)
                column = 3;
            break;
        case 3:
            order = CompareValues(a.seriesTime, b.seriesTime);
            if (order == 0)
                column = 0;
            break;
        case 4:
            lowerOrder(a.modality, b.modality);
            if (order == 0)
                column = 0;
            break;
        case 5:
            order = CompareValues(a.imageCount, b.imageCount);
            if (order == 0)
                column = 0;
            break;
        default: // not a series column: the UID alone decides
            column = -1;
            break;
        }
    }
    if (order == 0)
        order = std::strcmp(a.seriesInstanceUID.c_str(), b.seriesInstanceUID.c_str());
    return row.seriesSort >= 0 ? order < 0 : order > 0;
}

bool NameBeginsWith(const STUDY& record, std::wstring_view typed)
{
    // A type-ahead runs over every row: as far as the name starts with ASCII, its bytes are its
    // first characters, which lower-case as ASCII letters; only a name with a character beyond
    // ASCII within the typed length is decoded.
    const std::string& name = record.patientName;
    std::size_t index = 0;
    for (; index < typed.size() && index < name.size(); ++index) {
        const auto byte = static_cast<unsigned char>(name[index]);
        if (byte >= 0x80)
            break;
        if (static_cast<wchar_t>(FoldAscii(byte)) != typed[index])
            return false;
    }
    if (index == typed.size())
        return true;
    if (index == name.size())
        return false;
    const std::wstring folded = TextFolding::LowerCase(DecodedStudyText(name));
    return folded.size() >= typed.size() && folded.compare(0, typed.size(), typed) == 0;
}

void MatchesTypedPrefix(const CStudiesListCtrl& control, const STUDY& record, bool& found)
{
    if (NameBeginsWith(record, TextFolding::LowerCase(control.m_typedText)))
        found = true;
}
