#include "settings/DynamicTexts.h"

#include "settings/DynamicTextDefaults.h"
#include "settings/DynamicTextFonts.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

namespace Settings {
namespace {

constexpr const wchar_t* kDynamicText = L"Dynamic Text";
constexpr const wchar_t* kFontKind = L"Font";
constexpr const wchar_t* kMammographyFontKind = L"Mammography Font";

// Guarded by the settings lock; the load mark is also read without it, then again under it.
struct CornerTexts {
    std::atomic<bool> loaded{false};
    // Per view kind, the templates keyed by column + 4 x row.
    std::map<std::wstring, std::map<int, std::wstring>> lines;
    std::map<std::wstring, DynamicTextMargins> margins;
    int sensorMargin = -1;
    int style = -1;
};

CornerTexts& TheTexts()
{
    static auto* texts = new CornerTexts; // Lives until the process ends.
    return *texts;
}

const CacheResetStep g_forgetTexts{[] {
    CornerTexts& texts = TheTexts();
    texts.loaded = false;
    texts.lines.clear();
    texts.margins.clear();
    texts.sensorMargin = -1;
    texts.style = -1;
}};

std::wstring CellSection(const std::wstring& viewKind, int column)
{
    return L"Dynamic Text\\" + viewKind + L"\\" + std::to_wstring(column);
}

bool IsBuiltInKind(const std::wstring& kind)
{
    for (const wchar_t* builtIn : kDynamicTextViewKinds) {
        if (kind == builtIn)
            return true;
    }
    return false;
}

bool StartsWith(const std::wstring& text, const wchar_t* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

bool EndsWith(const std::wstring& text, const std::wstring& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool Contains(const std::wstring& text, const wchar_t* part)
{
    return text.find(part) != std::wstring::npos;
}

// Whether the template shows the item of that type code on its own.
bool HoldsItem(const std::wstring& text, const std::wstring& item)
{
    return text == item || StartsWith(text, (item + L"|").c_str()) || Contains(text, (L"|" + item + L"|").c_str()) ||
           EndsWith(text, L"|" + item);
}

constexpr int kCorners[4][2] = {{0, 0}, {0, 2}, {2, 0}, {2, 2}};

bool AnyCornerHoldsItem(const std::wstring& kind, const std::wstring& item)
{
    for (const auto& corner : kCorners) {
        if (HoldsItem(GetDynamicTextLine(kind, corner[0], corner[1]), item))
            return true;
    }
    return false;
}

// The top-left cell counts as holding item 14 even when "|14" starts a longer item: older
// versions tested it that way, and changing the test would add the item a second time.
void EnsureItem14(const std::wstring& kind)
{
    std::wstring text = GetDynamicTextLine(kind, 0, 0);
    if (text.empty())
        text = L"14";
    else if (text != L"14" && !StartsWith(text, L"14|") && !Contains(text, L"|14"))
        text += L"|14";
    SetDynamicTextLine(kind, 0, 0, text);
}

void WriteVersion(int version)
{
    Profile::WriteInt(kDynamicText, L"Version", version);
}

void UpgradeBottomRightItems()
{
    const auto prefix = [](const wchar_t* kind, const wchar_t* item, bool emptyTakesBareItem) {
        const std::wstring text = GetDynamicTextLine(kind, 2, 2);
        const std::wstring bare = std::wstring(item).substr(0, std::wcslen(item) - 1);
        if (StartsWith(text, item) || (emptyTakesBareItem && text == bare))
            return;
        SetDynamicTextLine(kind, 2, 2, emptyTakesBareItem && text.empty() ? bare : item + text);
    };
    prefix(k3DViewKind, L"5|", true);
    prefix(kImageViewKind, L"6|5|", false);
    prefix(L"Exported view", L"6|", false);
    for (const wchar_t* kind : {kReprojectionViewKind, kFusionOnImageViewKind, kFusionOnSectionViewKind, kSectionViewKind})
        prefix(kind, L"5|", false);
    WriteVersion(1);
}

void UpgradeEdgeCells()
{
    const std::wstring orientation = L"1:%Patient_Orientation";
    const std::wstring orientationBelow = L"1:%Patient_Orientation|9";
    const auto write = [](const wchar_t* kind, const std::wstring& left, const std::wstring& top,
                          const std::wstring& bottom, const std::wstring& right) {
        SetDynamicTextLine(kind, 0, 1, left);
        SetDynamicTextLine(kind, 1, 0, top);
        SetDynamicTextLine(kind, 1, 2, bottom);
        SetDynamicTextLine(kind, 2, 1, right);
    };
    write(k3DViewKind, L"", L"", L"", L"");
    for (const wchar_t* kind :
         {kDicomPrintViewKind, kFusionOnImageViewKind, kFusionOnSectionViewKind, kImageViewKind, kExportedImageViewKind})
        write(kind, orientation, orientation, orientationBelow, orientationBelow);
    write(kReprojectionViewKind, L"", L"", L"", L"");
    write(kSectionViewKind, orientation, orientation, orientationBelow, orientationBelow);
    write(kMammographyViewKind, L"", L"", L"", L"");
    write(kThumbnailViewKind, L"", L"", L"", L"");
    WriteVersion(2);
}

void UpgradeSeriesSwitchItem()
{
    for (const wchar_t* kind : {kImageViewKind, kFusionOnImageViewKind, kSectionViewKind, kFusionOnSectionViewKind}) {
        if (!AnyCornerHoldsItem(kind, L"18"))
            SetDynamicTextLine(kind, 2, 0, L"18|" + GetDynamicTextLine(kind, 2, 0));
    }
    WriteVersion(5);
}

void UpgradeCprPathLength()
{
    const wchar_t* kItem = L"1:%CPR_path_length";
    bool present = false;
    for (const auto& corner : kCorners)
        present = present || Contains(GetDynamicTextLine(kCprViewKind, corner[0], corner[1]), kItem);
    if (!present) {
        std::wstring text = GetDynamicTextLine(kCprViewKind, 0, 0);
        const std::size_t slabs = text.find(L"14|");
        if (slabs != std::wstring::npos)
            text.insert(slabs + 3, std::wstring(kItem) + L"|");
        else
            text = std::wstring(kItem) + L"|" + text;
        SetDynamicTextLine(kCprViewKind, 0, 0, text);
    }
    WriteVersion(6);
}

void EnsureKeyObjectItems()
{
    const struct {
        const wchar_t* kind;
        int column, row;
    } places[] = {{kImageViewKind, 2, 0}, {kFusionOnImageViewKind, 2, 0}, {kMammographyViewKind, 0, 0}};
    for (const auto& place : places) {
        if (!AnyCornerHoldsItem(place.kind, L"17"))
            SetDynamicTextLine(place.kind, place.column, place.row,
                               GetDynamicTextLine(place.kind, place.column, place.row) + L"|17");
    }
}

}

void LoadDynamicTexts()
{
    CornerTexts& texts = TheTexts();
    if (texts.loaded)
        return;
    std::lock_guard lock(GetSettingsLock());
    if (texts.loaded)
        return;
    // Marked first: the steps below read and write cells through functions that load first.
    texts.loaded = true;

    texts.sensorMargin = static_cast<int>(Profile::ReadRegistryInt(L"Settings", L"SensorMargin", 0));

    std::vector<std::wstring> kinds;
    Profile::EnumSubKeys(kDynamicText, kinds);
    for (const std::wstring& kind : kinds) {
        if (kind == kFontKind || kind == kMammographyFontKind)
            continue;
        const std::wstring section = L"Dynamic Text\\" + kind;
        const auto read = [&](const wchar_t* entry) {
            return static_cast<int>(Profile::ReadInt(section.c_str(), entry, 0));
        };
        DynamicTextMargins margins;
        margins.bottom = read(L"BottomMargin");
        margins.right = read(L"RightMargin");
        margins.top = read(L"TopMargin");
        margins.left = read(L"LeftMargin");
        texts.margins[kind] = margins;
        for (int column = 0; column <= 2; ++column) {
            for (int row = 0; row <= 2; ++row)
                GetDynamicTextLine(kind, column, row);
        }
    }

    for (const wchar_t* kind : kDynamicTextViewKinds) {
        if (texts.lines.find(kind) == texts.lines.end())
            RestoreDefaultDynamicTexts(kind);
    }

    std::vector<BYTE> font;
    if (!Profile::ReadBinary(L"Dynamic Text\\Font", L"LogFont", font))
        RestoreDefaultDynamicTexts(kFontKind);
    if (!Profile::ReadBinary(L"Dynamic Text\\Mammography Font", L"LogFont", font))
        RestoreDefaultDynamicTexts(kMammographyFontKind);

    const int version = static_cast<int>(Profile::ReadInt(kDynamicText, L"Version", 0));
    if (version < 1)
        UpgradeBottomRightItems();
    if (version < 2)
        UpgradeEdgeCells();
    if (version < 3) {
        for (const wchar_t* kind : {kFusionOnImageViewKind, kFusionOnSectionViewKind, kImageViewKind, kSectionViewKind})
            EnsureItem14(kind);
        WriteVersion(3);
    }
    if (version < 4) {
        EnsureItem14(kMammographyViewKind);
        WriteVersion(4);
    }
    if (version < 5)
        UpgradeSeriesSwitchItem();
    if (version < 6)
        UpgradeCprPathLength();

    EnsureKeyObjectItems();
}

std::wstring GetDynamicTextLine(const std::wstring& viewKind, int column, int row)
{
    LoadDynamicTexts();
    std::lock_guard lock(GetSettingsLock());
    auto& cells = TheTexts().lines[viewKind];
    const int key = column + 4 * row;
    const auto found = cells.find(key);
    if (found != cells.end())
        return found->second;

    std::wstring text;
    if (viewKind == kCprTransversalViewKind) {
        if (column == 0 && row == 0)
            text = L"1:%TransversalView_Number";
        else if ((column == 1 && row == 2) || (column == 2 && row == 1))
            text = L"1:%Patient_Orientation";
    } else {
        const wchar_t* fallback = viewKind == kThumbnailViewKind && column == 0 && row == 0 ? L"1:%image_number" : L"";
        text = Profile::ReadString(CellSection(viewKind, column).c_str(), std::to_wstring(row).c_str(), fallback);
    }
    cells[key] = text;
    return text;
}

void SetDynamicTextLine(const std::wstring& viewKind, int column, int row, const std::wstring& text)
{
    LoadDynamicTexts();
    std::lock_guard lock(GetSettingsLock());
    TheTexts().lines[viewKind][column + 4 * row] = text;
    Profile::WriteString(CellSection(viewKind, column).c_str(), std::to_wstring(row).c_str(), text.c_str());
}

void RestoreDefaultDynamicTexts(const std::wstring& what)
{
    if (what.empty()) {
        for (const wchar_t* kind : {k3DViewKind, kDicomPrintViewKind, kFusionOnImageViewKind, kFusionOnSectionViewKind,
                                    kImageViewKind, kExportedImageViewKind, kReprojectionViewKind, kSectionViewKind,
                                    kMammographyViewKind, kThumbnailViewKind, kCprViewKind})
            RestoreDefaultDynamicTexts(kind);
        RestoreDefaultDynamicTexts(kFontKind);
        RestoreDefaultDynamicTexts(kMammographyFontKind);
        return;
    }
    if (IsBuiltInKind(what)) {
        for (int row = 0; row <= 2; ++row) {
            for (int column = 0; column <= 2; ++column)
                SetDynamicTextLine(what, column, row, GetDefaultDynamicTextLine(what, column, row));
        }
    } else if (what == kFontKind) {
        LOGFONTW font{};
        GetDefaultDynamicTextFont(&font);
        SetDynamicTextFont(&font);
    } else if (what == kMammographyFontKind) {
        LOGFONTW font{};
        GetDefaultDynamicTextMammographyFont(&font);
        SetDynamicTextMammographyFont(&font);
    }
}

DynamicTextMargins GetDynamicTextMargins(const std::wstring& viewKind)
{
    LoadDynamicTexts();
    std::lock_guard lock(GetSettingsLock());
    const auto& margins = TheTexts().margins;
    const auto found = margins.find(viewKind);
    return found != margins.end() ? found->second : DynamicTextMargins{};
}

int GetSensorMargin()
{
    LoadDynamicTexts();
    std::lock_guard lock(GetSettingsLock());
    return TheTexts().sensorMargin;
}

int GetDynamicTextStyle()
{
    std::lock_guard lock(GetSettingsLock());
    int& style = TheTexts().style;
    if (style == -1)
        style = static_cast<int>(Profile::ReadInt(kDynamicText, L"Style", 0));
    return style;
}

bool SetDynamicTextStyle(int style)
{
    std::lock_guard lock(GetSettingsLock());
    TheTexts().style = style;
    return Profile::WriteInt(kDynamicText, L"Style", style);
}

}
