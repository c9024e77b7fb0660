// The concrete image's window/level presets: the numbered list (the window/level module's
// presets first, then the image's own), the full-range preset computed from the stored values,
// the two current presets and the searches by kind, name, number and table explanation.
//
// Every operation runs under the image lock, which is re-entrant, so the operations call each
// other freely. Operations that may build the list read the series' modality first, since the
// series lock is never taken under the image lock.
#include "objectmodel/Slice_C.h"

#include "dicom/StoredObjectInterfaces.h"
#include "objectmodel/Series.h"
#include "dicom/Utf8Conversion.h"
#include "imagedata/DICOM.h"
#include "imagedata/ImageProcessingType.h"
#include "imagedata/VoiLutData.h"
#include "objectmodel/CPresentationStateWL.h"
#include "objectmodel/PresentationState_C.h"
#include "settings/ModalitySettings.h"

#include <cstdio>
#include <cwchar>
#include <limits>
#include <mutex>
#include <string>

namespace {

using ImageData::IsSubtractedKind;
using ImageData::WindowLevelPreset;

// The grey-scale curve and its parameter a modality's settings give; shape 0 (no or an unknown
// name) is taken as linear.
void ModalityShape(const std::string& modality, std::uint32_t& shape, std::int32_t& shapeValue)
{
    // The sign test comes before the cast, since a negative result would turn into a huge unsigned
    // shape. Zero and negative results both end as linear, and the parameter is read from the
    // settings even then.
    const std::int32_t parsed = ImageData::ParseShapeName(Settings::GetModalityTypeGrayScale(modality));
    shape = parsed > 0 ? static_cast<std::uint32_t>(parsed) : WindowLevelPreset::kShapeLinear;
    shapeValue = Settings::GetModalityDefaultShapeVal(modality);
}

}

// Null means that the module map has no window/level entry or that the entry is of another class.
// Callers treat null as a module without presets, so the numbering then starts with the image's
// own.
utility::intrusive_ptr<CPresentationStateWL> Slice_C::GetWindowLevelModuleLocked() const
{
    const auto found = m_modules.find(PresentationState_C::kKindWindowLevel);
    if (found == m_modules.end())
        return nullptr;
    return utility::intrusive_ptr<CPresentationStateWL>(dynamic_cast<CPresentationStateWL*>(found->second.get()));
}

// Counts what exists now and does not build the list. GetDefaultWindowLevelPreset and
// GetCurrentWindowLevelPreset rely on that: 0 tells them that nothing was loaded yet.
std::uint32_t Slice_C::RawPresetCountLocked()
{
    auto count = static_cast<std::uint32_t>(m_presets.size());
    if (const auto module = GetWindowLevelModuleLocked())
        count += module->GetPresetCount(utility::intrusive_ptr<odm::Image>(this));
    return count;
}

// Looks at the image's own list only, so module presets do not stop the full-range preset from
// being built. Without a frame source the list stays empty and the next call tries again.
void Slice_C::EnsurePresetsLocked(const std::string& modality, bool hasSeries)
{
    if (m_presets.empty())
        LoadWindowLevelPresetsLocked(modality, hasSeries);
}

std::uint32_t Slice_C::GetWindowLevelPresetCount()
{
    const std::string modality = GetModality();
    const bool hasSeries = GetSeries() != nullptr;
    std::lock_guard guard(GetLock());
    EnsurePresetsLocked(modality, hasSeries);
    return RawPresetCountLocked();
}

bool Slice_C::GetWindowLevelPreset(std::uint32_t number, WindowLevelPreset& preset)
{
    const std::string modality = GetModality();
    const bool hasSeries = GetSeries() != nullptr;
    std::lock_guard guard(GetLock());
    return GetWindowLevelPresetLocked(number, preset, modality, hasSeries);
}

// Maps one number onto two lists: numbers below the module's count go to the module, the rest
// index m_presets after subtracting that count. With 3 module presets and 2 own, number 4 is
// m_presets[1], while number 5 fails but still hands back m_presets[0]. With no own preset even a
// module number fails, and the argument is left alone.
bool Slice_C::GetWindowLevelPresetLocked(std::uint32_t number, WindowLevelPreset& preset, const std::string& modality,
                                         bool hasSeries)
{
    EnsurePresetsLocked(modality, hasSeries);
    if (m_presets.empty())
        return false;
    const auto module = GetWindowLevelModuleLocked();
    const utility::intrusive_ptr<odm::Image> self(this);
    const std::uint32_t moduleCount = module != nullptr ? module->GetPresetCount(self) : 0;
    // Summed in 64 bits so that the total cannot wrap. This keeps the largest 32-bit number, which
    // ResolvePresetReference passes for an impossible reference, outside the list.
    const std::uint64_t count = std::uint64_t{moduleCount} + m_presets.size();
    if (number >= count) {
        preset = m_presets.front();
        return false;
    }
    if (number < moduleCount)
        return module->GetPreset(self, number, preset);
    preset = m_presets[number - moduleCount];
    return true;
}

// Takes the first match in list order, so a module preset wins over an own one of the same kind.
// On a miss neither output is written.
bool Slice_C::FindPresetOfKindLocked(std::int32_t kind, WindowLevelPreset& preset, std::uint32_t& number)
{
    // Walks what exists without building the list: the full-range preset is itself added only
    // when this finds no kind-0 preset.
    const utility::intrusive_ptr<odm::Image> self(this);
    // Runs on through both loops. It leaves the first one at the module's count, so the number
    // reported for an own preset is the one GetWindowLevelPresetLocked takes. A module preset that
    // cannot be read still uses up its number.
    std::uint32_t index = 0;
    if (const auto module = GetWindowLevelModuleLocked()) {
        const std::uint32_t moduleCount = module->GetPresetCount(self);
        for (; index < moduleCount; ++index) {
            WindowLevelPreset candidate;
            if (module->GetPreset(self, index, candidate) && candidate.kind == kind) {
                preset = candidate;
                number = index;
                return true;
            }
        }
    }
    for (const WindowLevelPreset& candidate : m_presets) {
        if (candidate.kind == kind) {
            preset = candidate;
            number = index;
            return true;
        }
        ++index;
    }
    return false;
}

void Slice_C::LoadWindowLevelPresets()
{
    const std::string modality = GetModality();
    const bool hasSeries = GetSeries() != nullptr;
    std::lock_guard guard(GetLock());
    LoadWindowLevelPresetsLocked(modality, hasSeries);
}

// Appends the full-range preset to the own list and makes it current. Nothing happens without a
// frame source or when the module or the image already lists a kKindImage preset, so repeated
// calls add no second one.
void Slice_C::LoadWindowLevelPresetsLocked(const std::string& modality, bool hasSeries)
{
    const utility::intrusive_ptr<ImageData::DICOM> source = GetFrameSource();
    if (source == nullptr)
        return;
    WindowLevelPreset existing;
    std::uint32_t number = 0;
    if (FindPresetOfKindLocked(WindowLevelPreset::kKindImage, existing, number))
        return;

    // One unknown end is enough to scan, and the range is read only afterwards, since the scan
    // supplies it.
    if (source->GetStoredMinimum() == ImageData::DICOM::kUnknownMinimum ||
        source->GetStoredMaximum() == ImageData::DICOM::kUnknownMaximum)
        source->ScanStoredRange();
    const double smallest = source->GetStoredMinimum();
    const double largest = source->GetStoredMaximum();

    WindowLevelPreset preset;
    // The range includes both ends, hence the + 1: stored values 0 to 4095 give width 4096 and
    // centre 2048 before the modality conversion. The width is a difference and goes through
    // ApplySlope; the centre is a position and goes through ToModalityValue.
    preset.width = ApplySlope(largest - smallest + 1);
    preset.centre = ToModalityValue((smallest + largest + 1) * 0.5);
    if (hasSeries) {
        ModalityShape(modality, preset.shape, preset.shapeValue);
    } else {
        preset.shape = WindowLevelPreset::kShapeLinear;
        preset.shapeValue = 0;
    }
    preset.kind = WindowLevelPreset::kKindImage;
    preset.valueForm = WindowLevelPreset::kFormWidthCentre;
    m_presets.push_back(preset);
    SetCurrentWindowLevelPresetLocked(preset, modality, hasSeries);
}

void Slice_C::InitCurrentWindowLevelPresets()
{
    const std::string modality = GetModality();
    const bool hasSeries = GetSeries() != nullptr;
    std::lock_guard guard(GetLock());
    InitCurrentWindowLevelPresetsLocked(modality, hasSeries);
}

// Sets both current presets. The plain one is the first listed kKindImage preset; if there is
// none, LoadWindowLevelPresetsLocked builds one and makes it current itself. The subtracted one
// comes from the list or, failing that, is a default preset marked automatic.
void Slice_C::InitCurrentWindowLevelPresetsLocked(const std::string& modality, bool hasSeries)
{
    // The current presets are stored unnumbered, so that they compare equal to their list
    // entries when GetCurrentWindowLevelPreset looks for their number.
    WindowLevelPreset preset;
    std::uint32_t number = 0;
    if (FindPresetOfKindLocked(WindowLevelPreset::kKindImage, preset, number))
        SetCurrentWindowLevelPresetLocked(preset, modality, hasSeries);
    else
        LoadWindowLevelPresetsLocked(modality, hasSeries);

    WindowLevelPreset subtracted;
    if (!FindPresetOfKindLocked(WindowLevelPreset::kKindImageSubtracted, subtracted, number)) {
        subtracted = WindowLevelPreset();
        subtracted.kind = WindowLevelPreset::kKindAutomaticSubtracted;
    }
    SetCurrentWindowLevelPresetLocked(subtracted, modality, hasSeries);
}

void Slice_C::SetCurrentWindowLevelPreset(WindowLevelPreset preset)
{
    const std::string modality = GetModality();
    const bool hasSeries = GetSeries() != nullptr;
    std::lock_guard guard(GetLock());
    SetCurrentWindowLevelPresetLocked(std::move(preset), modality, hasSeries);
}

// Files the preset by kind: subtracted kinds go to m_subtractionPreset, the others to
// m_plainPreset, so the two displays keep separate choices. The preset comes by value because its
// kind may change before it is stored.
void Slice_C::SetCurrentWindowLevelPresetLocked(WindowLevelPreset preset, const std::string& modality, bool hasSeries)
{
    if (IsSubtractedKind(preset.kind)) {
        // The listed entry is stored instead of the caller's version, which may carry a name.
        // GetCurrentWindowLevelPreset later finds the number by comparing the stored preset with
        // the list.
        if (preset.kind == WindowLevelPreset::kKindImageSubtracted) {
            WindowLevelPreset listed;
            std::uint32_t number = 0;
            if (FindPresetOfKindLocked(WindowLevelPreset::kKindImageSubtracted, listed, number)) {
                m_subtractionPreset = listed;
                return;
            }
        }
        // A user kind is stored as the matching list kind, here and for plain presets below.
        if (preset.kind == WindowLevelPreset::kKindUserSubtracted)
            preset.kind = WindowLevelPreset::kKindListSubtracted;
        m_subtractionPreset = std::move(preset);
        return;
    }

    if (preset.shape == WindowLevelPreset::kShapeData) {
        // A table preset is only taken when it is the table of the image's first preset: a
        // table belongs to the object it came with.
        WindowLevelPreset first;
        bool found = false;
        const std::uint32_t count = RawPresetCountLocked();
        // Stops at the first number that can be read, so an unreadable module preset is passed
        // over. When nothing is listed the loop does not run and the table preset is refused,
        // leaving m_plainPreset as it was.
        for (std::uint32_t number = 0; number < count && !found; ++number)
            found = GetWindowLevelPresetLocked(number, first, modality, hasSeries);
        if (!found || first.shape != WindowLevelPreset::kShapeData || first.voiLutData != preset.voiLutData)
            return;
    }
    if (preset.kind == WindowLevelPreset::kKindUser)
        preset.kind = WindowLevelPreset::kKindList;
    m_plainPreset = std::move(preset);
}

// Appends the records without clearing the list, so a second call with the same records lists them
// twice. The modality passed in only shapes records that bring no curve; the full-range and
// current presets use the series' modality. A null pointer returns false, while an empty vector
// still goes through loading and returns true.
bool Slice_C::AddDatasetWindowLevelPresets(const std::vector<WindowLevelPreset>* records, const std::string& modality)
{
    if (records == nullptr)
        return false;
    const std::string seriesModality = GetModality();
    const bool hasSeries = GetSeries() != nullptr;

    // The settings are read at the first record without a shape and reused for later ones, at most
    // once per call.
    bool modalityRead = false;
    std::uint32_t modalityShape = WindowLevelPreset::kShapeLinear;
    std::int32_t modalityShapeValue = 0;
    std::lock_guard guard(GetLock());
    for (const WindowLevelPreset& record : *records) {
        WindowLevelPreset preset(record.width, record.centre, record.gamma, record.shapeValue, record.name,
                                 record.kind, record.shape, WindowLevelPreset::kFormWidthCentre, record.voiLutData);
        if (record.shape == WindowLevelPreset::kShapeNone) {
            if (!modalityRead) {
                ModalityShape(modality, modalityShape, modalityShapeValue);
                modalityRead = true;
            }
            preset.shape = modalityShape;
            preset.shapeValue = modalityShapeValue;
        }
        m_presets.push_back(std::move(preset));
    }
    // Must follow the loop: a record of kind kKindImage makes the full-range preset unnecessary.
    LoadWindowLevelPresetsLocked(seriesModality, hasSeries);
    InitCurrentWindowLevelPresetsLocked(seriesModality, hasSeries);
    return true;
}

// Returns a copy named by its number when a listed preset fits. Otherwise the result is unnamed: a
// fresh automatic preset for subtracted display, a default one for native display.
WindowLevelPreset Slice_C::GetDefaultWindowLevelPreset(bool subtracted)
{
    const std::string modality = GetModality();
    const bool hasSeries = GetSeries() != nullptr;
    std::lock_guard guard(GetLock());
    if (RawPresetCountLocked() == 0) {
        // No preset yet: the stored range is determined again, since it may have been scanned
        // while the pixel data was still arriving.
        if (const utility::intrusive_ptr<ImageData::DICOM> source = GetFrameSource())
            source->ResetStoredRange();
        InitCurrentWindowLevelPresetsLocked(modality, hasSeries);
    }

    WindowLevelPreset preset;
    std::uint32_t number = 0;
    if (subtracted) {
        if (FindPresetOfKindLocked(WindowLevelPreset::kKindImageSubtracted, preset, number)) {
            NamePresetByIndex(number, preset);
            return preset;
        }
        WindowLevelPreset fallback;
        fallback.kind = WindowLevelPreset::kKindAutomaticSubtracted;
        return fallback;
    }

    // Native display: the first preset meant for it; when none is of kind 0, 2 or 4, the first
    // one that is not for subtracted display; else the default preset, which leaves the window
    // to the window/level stage.
    const std::uint32_t count = RawPresetCountLocked();
    bool haveFallback = false;
    WindowLevelPreset fallback;
    for (number = 0; number < count; ++number) {
        if (!GetWindowLevelPresetLocked(number, preset, modality, hasSeries))
            continue;
        if (preset.kind == WindowLevelPreset::kKindImage || preset.kind == WindowLevelPreset::kKindList ||
            preset.kind == WindowLevelPreset::kKindUser) {
            NamePresetByIndex(number, preset);
            return preset;
        }
        // Remembered rather than returned, since a later preset may still be of a preferred kind.
        // It is named here because number moves on with the loop.
        if (!haveFallback && !IsSubtractedKind(preset.kind)) {
            fallback = preset;
            NamePresetByIndex(number, fallback);
            haveFallback = true;
        }
    }
    return haveFallback ? fallback : WindowLevelPreset();
}

// One subtraction flag is enough to choose the subtracted default; with null the image's own
// processing decides. No lock is held here, because GetProcessingType reads the series and must
// come before the image lock.
WindowLevelPreset Slice_C::GetDefaultWindowLevelPresetFor(const ImageData::ImageProcessingType* processing)
{
    if (processing != nullptr)
        return GetDefaultWindowLevelPreset((processing->flags & ImageData::ImageProcessingType::kSubtractionFlags) != 0);
    ImageData::ImageProcessingType own;
    GetProcessingType(own);
    return GetDefaultWindowLevelPreset((own.flags & ImageData::ImageProcessingType::kSubtractionFlags) != 0);
}

// Only the returned copy is given a name. The stored preset stays unnumbered and so keeps matching
// its list entry on the next call.
WindowLevelPreset Slice_C::GetCurrentWindowLevelPreset(bool subtracted)
{
    const std::string modality = GetModality();
    const bool hasSeries = GetSeries() != nullptr;
    std::lock_guard guard(GetLock());
    if (RawPresetCountLocked() == 0) {
        LoadWindowLevelPresetsLocked(modality, hasSeries);
        InitCurrentWindowLevelPresetsLocked(modality, hasSeries);
    }
    WindowLevelPreset preset = subtracted ? m_subtractionPreset : m_plainPreset;
    if ((preset.kind == WindowLevelPreset::kKindImage || preset.kind == WindowLevelPreset::kKindImageSubtracted) &&
        preset.name.empty()) {
        const std::uint32_t count = RawPresetCountLocked();
        for (std::uint32_t number = 0; number < count; ++number) {
            WindowLevelPreset listed;
            // If the list holds equal entries, the lowest number wins; without a match the name
            // stays empty.
            if (GetWindowLevelPresetLocked(number, listed, modality, hasSeries) && listed == preset) {
                NamePresetByIndex(number, preset);
                break;
            }
        }
    }
    return preset;
}

// Builds the list first, so a search for kKindImage can succeed on an image that had no preset
// yet, provided it has a frame source. A miss leaves the argument untouched.
bool Slice_C::FindWindowLevelPresetByKind(std::int32_t kind, WindowLevelPreset& preset)
{
    const std::string modality = GetModality();
    const bool hasSeries = GetSeries() != nullptr;
    std::lock_guard guard(GetLock());
    EnsurePresetsLocked(modality, hasSeries);
    std::uint32_t number = 0;
    if (!FindPresetOfKindLocked(kind, preset, number))
        return false;
    NamePresetByIndex(number, preset);
    return true;
}

// The preset argument works both ways: its shape says which curve is wanted, and it receives the
// result. A preset with the name and that shape wins, then the first with the name in another
// shape. Asked for linear, with the name at number 1 in another shape and at number 3 in linear,
// it returns number 3. If no name matches, preset 0 is handed back with false.
bool Slice_C::FindWindowLevelPresetByName(const wchar_t* name, WindowLevelPreset& preset)
{
    if (name == nullptr)
        return false;
    const std::string wanted = WideToUtf8Ptr(name);
    const std::uint32_t wantedShape = preset.shape;
    const std::string modality = GetModality();
    const bool hasSeries = GetSeries() != nullptr;
    std::lock_guard guard(GetLock());
    EnsurePresetsLocked(modality, hasSeries);

    const std::uint32_t count = RawPresetCountLocked();
    bool haveOtherShape = false;
    WindowLevelPreset otherShape;
    for (std::uint32_t number = 0; number < count; ++number) {
        WindowLevelPreset candidate;
        if (!GetWindowLevelPresetLocked(number, candidate, modality, hasSeries) || candidate.name != wanted)
            continue;
        // kShapeNone accepts whatever curve comes first under the name.
        if (wantedShape == WindowLevelPreset::kShapeNone || candidate.shape == wantedShape) {
            preset = candidate;
            return true;
        }
        if (!haveOtherShape) {
            otherShape = candidate;
            haveOtherShape = true;
        }
    }
    if (haveOtherShape) {
        preset = otherShape;
        return true;
    }
    WindowLevelPreset first;
    if (GetWindowLevelPresetLocked(0, first, modality, hasSeries)) {
        NamePresetByIndex(0, first);
        preset = first;
    }
    return false;
}

// A leading tab marks a number, anything else a name. The number counts from 0 over the whole
// list, module presets included. Text after the digits is ignored, as swscanf stops there. A
// number beyond the list returns false, with the fallback of GetWindowLevelPreset in the argument.
bool Slice_C::FindWindowLevelPreset(const std::wstring& text, WindowLevelPreset& preset)
{
    if (text.empty() || text.front() != L'\t')
        return FindWindowLevelPresetByName(text.c_str(), preset);
    unsigned long number = 0;
    // Where unsigned long has 64 bits, the range test keeps the cast below from wrapping:
    // 4294967296 would become number 0.
    if (std::swscanf(text.c_str() + 1, L"%lu", &number) != 1 || number > std::numeric_limits<std::uint32_t>::max())
        return false;
    const auto index = static_cast<std::uint32_t>(number);
    if (!GetWindowLevelPreset(index, preset))
        return false;
    NamePresetByIndex(index, preset);
    return true;
}

// Compares the whole explanation as UTF-8 and takes the first match in list order; a miss leaves
// the argument untouched.
bool Slice_C::FindLutWindowLevelPreset(const std::wstring& explanation, WindowLevelPreset& preset)
{
    const std::string wanted = WideToUtf8String(explanation);
    const std::string modality = GetModality();
    const bool hasSeries = GetSeries() != nullptr;
    std::lock_guard guard(GetLock());
    EnsurePresetsLocked(modality, hasSeries);
    const std::uint32_t count = RawPresetCountLocked();
    for (std::uint32_t number = 0; number < count; ++number) {
        WindowLevelPreset candidate;
        if (!GetWindowLevelPresetLocked(number, candidate, modality, hasSeries))
            continue;
        NamePresetByIndex(number, candidate);
        // The null test must stay ahead of the explanation, which is read through that pointer.
        if (candidate.shape == WindowLevelPreset::kShapeData && candidate.voiLutData != nullptr &&
            candidate.voiLutData->GetExplanation() == wanted) {
            preset = candidate;
            return true;
        }
    }
    return false;
}

// Replaces a preset whose name is a number reference with the listed preset it points to.
// References count from 1, the list from 0: reference 3 reads entry 2 and is renamed to a tab and
// 2, the form FindWindowLevelPreset reads. A name that is no reference returns true with the
// preset untouched.
bool Slice_C::ResolvePresetReference(WindowLevelPreset& preset)
{
    long reference = 0;
    if (!ImageData::ParsePresetNumber(preset.name, reference))
        return true;
    // Both read the series first; neither may run under the image lock.
    ImageData::ImageProcessingType processing;
    GetProcessingType(processing);
    const std::string modality = GetModality();
    const bool hasSeries = GetSeries() != nullptr;
    const bool subtraction = (processing.flags & ImageData::ImageProcessingType::kSubtractionFlags) != 0;

    std::lock_guard guard(GetLock());
    // A reference below 1 or beyond the count asks for a number that does not exist, which gives
    // the first own preset.
    const long wanted = reference - 1;
    // The range is checked before the cast so that a stray value cannot wrap onto an existing
    // entry. With a 64-bit long, reference 4294967297 gives 4294967296, which would otherwise
    // become number 0.
    const std::uint32_t number = wanted >= 0 && wanted <= std::numeric_limits<std::uint32_t>::max()
                                     ? static_cast<std::uint32_t>(wanted)
                                     : std::numeric_limits<std::uint32_t>::max();
    if (!GetWindowLevelPresetLocked(number, preset, modality, hasSeries))
        return false;
    // Only the two image kinds are tied to one display; other kinds pass for both. The argument
    // already holds the listed entry here, so a mismatch hands that back with its own name and
    // kind.
    const bool wrongSide = (preset.kind == WindowLevelPreset::kKindImageSubtracted && !subtraction) ||
                           (preset.kind == WindowLevelPreset::kKindImage && subtraction);
    if (wrongSide)
        return false;
    // The lookup has succeeded, so the value has at most 10 digits; with the tab and the
    // terminator 12 characters are enough.
    char name[32];
    std::snprintf(name, sizeof name, "\t%li", wanted);
    preset.name = name;
    // The entry's curve parameter gives way to the modality's default, and its kind to the image
    // kind of the display in use. Shape, width and centre stay as listed.
    preset.shapeValue = Settings::GetModalityDefaultShapeVal(modality);
    preset.kind = subtraction ? WindowLevelPreset::kKindImageSubtracted : WindowLevelPreset::kKindImage;
    return false;
}
