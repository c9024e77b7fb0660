/*
 * Turns the coded and textual view descriptions of DICOM data sets into small integer kinds, and
 * those kinds back into labels and search texts. Constant row tables hold the raw pairs; on first
 * use they are loaded into one set of maps, which parsing and the Find functions share read-only.
 * Labels come from arrays indexed by kind, while the listing functions walk the rows directly,
 * because several codes or texts can stand for one kind. Kind 0 means not found, so no table row
 * may use it.
 */
#include "objectmodel/MammographyView.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcitem.h"
#include "dcmtk/dcmdata/dcsequen.h"

#include <algorithm>
#include <map>

namespace odm {

namespace {

struct CodeRow {
    const char* code;
    std::int32_t kind;
};

struct TextRow {
    const char* text;
    std::int32_t kind;
};

// Codes of the schemes "SRT" and "SNM3", which share one table.
constexpr CodeRow kViewCodes[] = {
    {"R-10224", 1},  {"R-10226", 2},  {"R-10228", 3},  {"R-10230", 4},  {"R-10242", 5},  {"R-10244", 6},
    {"R-102D0", 7},  {"R-40AAA", 8},  {"R-1024A", 9},  {"Y-X1770", 9},  {"R-1024B", 10}, {"Y-X1771", 10},
    {"R-102CF", 11}, {"R-10206", 12}, {"R-10208", 13}, {"R-10210", 14}, {"R-10212", 15}, {"R-10214", 16},
    {"R-10216", 17}, {"R-10218", 18}, {"R-10220", 19}, {"R-10222", 20}, {"R-40783", 21}, {"R-40782", 22},
    {"R-10232", 23}, {"R-10234", 24}, {"R-10236", 25}, {"R-10238", 26}, {"R-10241", 27}, {"R-10246", 28},
    {"R-10248", 29}, {"R-10250", 30}, {"R-102CD", 31}, {"R-102C2", 32}, {"R-10256", 33}, {"R-10257", 34},
    {"R-102C3", 35}, {"R-102C4", 36}, {"R-102C1", 37}, {"R-10252", 38}, {"R-10254", 39}, {"R-10202", 40},
    {"R-10204", 41}, {"R-102C5", 42}, {"R-102C6", 43}, {"R-102C7", 44}, {"R-102C8", 45}, {"G-8300", 46},
    {"G-8310", 47},
};

// Several texts may share a kind, as AP and ANTERO_POSTERIOR both give 12. Kinds 24, 26, 37 and 40
// to 47 have no text here and can be reached only through a code.
constexpr TextRow kViewPositions[] = {
    {"ML", 1},          {"MLO", 2},          {"LM", 3},
    {"LMO", 4},         {"CC", 5},           {"FB", 6},
    {"SIO", 7},         {"ISO", 8},          {"XCCL", 9},
    {"XCCM", 10},       {"XCC", 11},         {"AP", 12},
    {"ANTERO_POSTERIOR", 12}, {"APO", 13},   {"RPO", 14},
    {"LPO", 15},        {"PA", 16},          {"POSTERO_ANTERIOR", 16},
    {"PAO", 17},        {"RAO", 18},         {"LAO", 19},
    {"SAGITTAL", 20},   {"LO", 21},          {"MO", 22},
    {"RL", 23},         {"LL", 25},          {"AXIAL", 27},
    {"OBLIQUE_AXIAL", 28}, {"CCO", 29},      {"FBO", 30},
    {"LATERAL", 31},    {"TANGENTIAL", 32},  {"SMV", 33},
    {"VSM", 34},        {"PLANTODORSAL", 35}, {"DORSOPLANTAR", 36},
    {"FOA", 38},        {"SAO", 39},
};

// Labels by view kind; kinds 37 and above have none.
constexpr const char* kViewLabels[] = {
    "",    "ML",  "MLO", "LM",  "LMO",      "CC",  "FB",  "SIO",   "ISO", "XCCL", "XCCM", "XCC",
    "AP",  "APO", "RPO", "LPO", "PA",       "PAO", "RAO", "LAO",   "Sagittal", "LO", "MO", "RL",
    "RtO", "LL",  "LeO", "Axial", "AxO",    "CCO", "FBO", "Lateral", "TAN", "SMV", "VSM", "PlD",
    "DPl",
};

// A code can be in the view and the modifier table with different kinds: R-10242 is view kind 5
// but modifier kind 2. The two lookups must therefore stay separate.
constexpr CodeRow kModifierCodes[] = {
    {"R-10244", 1},  {"R-10242", 2},  {"R-40885", 3},  {"R-4087B", 4},  {"G-D00B", 5},   {"R-40554", 6},
    {"R-421A4", 8},  {"R-102D2", 9},  {"R-102D1", 10}, {"R-102D3", 11}, {"R-102D4", 12}, {"R-102CA", 13},
    {"R-102C9", 14}, {"R-102D5", 15}, {"R-102D6", 16}, {"R-102D7", 17}, {"R-102C2", 18}, {"R-40AB3", 19},
    {"P2-00161", 20}, {"R-40ABE", 21}, {"R-40AB2", 22},
};

constexpr CodeRow kDcmModifierCodes[] = {
    {"111069", 7},
};

// Indexed by modifier kind, so the position of an entry matters: CV is 9 and AX is 22. A new
// modifier kind that reaches the label needs its entry here.
constexpr const char* kModifierLabels[] = {
    "", "", "", "", "", "", "", "", "", "CV", "AT", "RL", "RM", "RI", "RS", "ID", "M", "S", "TAN", "NP", "AC", "MF", "AX",
};

constexpr std::int32_t kMammographyViewFirst = 1;
constexpr std::int32_t kMammographyViewLast = 11;
// Narrower than the table: kinds 1 to 8 and 19 to 22 are parsed and stored, but
// FindMammographyModifierKind reports them as 0.
constexpr std::int32_t kProtocolModifierFirst = 9;
constexpr std::int32_t kProtocolModifierLast = 18;

using CodeTable = std::map<std::string, std::int32_t, std::less<>>;

// The maps keyed by scheme hold pointers to the code tables of the same object, so a copied
// Dictionaries would still point into the first one. Use the single instance by reference.
struct Dictionaries {
    std::map<std::string, const CodeTable*, std::less<>> viewSchemes;
    std::map<std::string, const CodeTable*, std::less<>> modifierSchemes;
    CodeTable viewCodes;
    CodeTable modifierCodes;
    CodeTable dcmModifierCodes;
    CodeTable viewPositions;

    Dictionaries()
    {
        for (const CodeRow& row : kViewCodes)
            viewCodes.emplace(row.code, row.kind);
        for (const CodeRow& row : kModifierCodes)
            modifierCodes.emplace(row.code, row.kind);
        for (const CodeRow& row : kDcmModifierCodes)
            dcmModifierCodes.emplace(row.code, row.kind);
        for (const TextRow& row : kViewPositions)
            viewPositions.emplace(row.text, row.kind);
        viewSchemes = {{"SRT", &viewCodes}, {"SNM3", &viewCodes}};
        modifierSchemes = {{"SRT", &modifierCodes}, {"SNM3", &modifierCodes}, {"DCM", &dcmModifierCodes}};
    }
};

const Dictionaries& GetDictionaries()
{
    static const Dictionaries dictionaries;
    return dictionaries;
}

// The scheme picks a table and the code is then sought in it; an unknown scheme and an unknown
// code both give 0. Matching is exact, including case. The transparent std::less<> lets a
// string_view be sought without building a std::string.
std::int32_t Lookup(const std::map<std::string, const CodeTable*, std::less<>>& schemes, std::string_view scheme,
                    std::string_view code)
{
    const auto table = schemes.find(scheme);
    if (table == schemes.end())
        return 0;
    const auto entry = table->second->find(code);
    return entry == table->second->end() ? 0 : entry->second;
}

// Scheme and code of a code item; false when either cannot be read.
bool ReadCode(DcmItem& item, std::string& scheme, std::string& code)
{
    OFString schemeText;
    OFString codeText;
    if (item.findAndGetOFString(DCM_CodingSchemeDesignator, schemeText).bad() ||
        item.findAndGetOFString(DCM_CodeValue, codeText).bad())
        return false;
    scheme.assign(schemeText.c_str(), schemeText.length());
    code.assign(codeText.c_str(), codeText.length());
    return true;
}

bool Contains(const std::vector<std::int32_t>& modifiers, std::int32_t kind)
{
    return std::find(modifiers.begin(), modifiers.end(), kind) != modifiers.end();
}

}

// A known code wins and returns before the text is looked at. An empty sequence, an unreadable
// first item or an unknown code falls through to viewPosition, and then no modifiers are set. SRT
// with R-10226 and the modifier R-102D6 gives kind 2 with modifiers {16}; no sequence and the text
// CC give kind 5 with none.
void ParseMammographyView(MammographyView& view, DcmSequenceOfItems* viewCodes, const char* viewPosition)
{
    view = {};
    const Dictionaries& dictionaries = GetDictionaries();
    if (viewCodes != nullptr && viewCodes->card() > 0) {
        DcmItem* item = viewCodes->getItem(0);
        std::string scheme;
        std::string code;
        if (item != nullptr && ReadCode(*item, scheme, code)) {
            const std::int32_t kind = Lookup(dictionaries.viewSchemes, scheme, code);
            if (kind != 0) {
                view.kind = kind;
                DcmSequenceOfItems* modifiers = nullptr;
                if (item->findAndGetSequence(DCM_ViewModifierCodeSequence, modifiers).good() && modifiers) {
                    for (unsigned long i = 0; i < modifiers->card(); ++i) {
                        DcmItem* modifier = modifiers->getItem(i);
                        if (modifier == nullptr || !ReadCode(*modifier, scheme, code))
                            continue;
                        // An unknown modifier is dropped without discarding the view or the other
                        // modifiers. Repeated ones are kept.
                        if (const std::int32_t found = Lookup(dictionaries.modifierSchemes, scheme, code); found != 0)
                            view.modifiers.push_back(found);
                    }
                }
                // GetMammographyViewLabel takes the first match in this order, so 9 is preferred
                // to 18 whatever order the items had.
                std::sort(view.modifiers.begin(), view.modifiers.end());
                return;
            }
        }
    }
    if (viewPosition != nullptr) {
        const auto entry = dictionaries.viewPositions.find(std::string_view(viewPosition));
        if (entry != dictionaries.viewPositions.end())
            view.kind = entry->second;
    }
}

// Builds the label in stages: a base by kind, which certain modifiers replace, then prefixes, then
// suffixes. Kind 5 with modifiers {15, 16} goes from CC to MCC and ends as MCCID. Kinds from 37 up
// start from an empty base but still take prefixes and suffixes.
std::string GetMammographyViewLabel(const MammographyView& view)
{
    std::string label;
    // Kinds run to 47 but the array ends at 36, so the index must be checked.
    if (view.kind > 0 && view.kind < static_cast<std::int32_t>(std::size(kViewLabels)))
        label = kViewLabels[view.kind];
    if (view.kind == 2 && Contains(view.modifiers, 10)) {
        label = kModifierLabels[10];
    } else if (view.kind == 5 || view.kind == 6) {
        for (std::int32_t modifier : view.modifiers) {
            if (modifier == 9 || modifier == 18) {
                label = kModifierLabels[modifier];
                break;
            }
        }
    }
    // S is put on before M, so kind 5 with both modifiers reads MSCC.
    if (Contains(view.modifiers, 17))
        label = kModifierLabels[17] + label;
    if (Contains(view.modifiers, 16))
        label = kModifierLabels[16] + label;
    // The list fixes the suffix order as AC, AX, ID, MF, NP, independent of the ascending modifier
    // order.
    for (std::int32_t suffix : {20, 22, 15, 21, 19})
        if (Contains(view.modifiers, suffix))
            label += kModifierLabels[suffix];
    return label;
}

// The text CC gives 5; AP is known as 12 but lies past the last mammography view and gives 0.
std::int32_t FindMammographyViewKind(std::string_view scheme, std::string_view value)
{
    const Dictionaries& dictionaries = GetDictionaries();
    std::int32_t kind = 0;
    if (!scheme.empty()) {
        kind = Lookup(dictionaries.viewSchemes, scheme, value);
    } else {
        const auto entry = dictionaries.viewPositions.find(value);
        kind = entry == dictionaries.viewPositions.end() ? 0 : entry->second;
    }
    return kind >= kMammographyViewFirst && kind <= kMammographyViewLast ? kind : 0;
}

std::int32_t FindMammographyModifierKind(std::string_view scheme, std::string_view code)
{
    const std::int32_t kind = Lookup(GetDictionaries().modifierSchemes, scheme, code);
    return kind >= kProtocolModifierFirst && kind <= kProtocolModifierLast ? kind : 0;
}

// Neither view may point into text, which is overwritten before code is appended.
bool FormatCodeCriterion(std::string_view scheme, std::string_view code, std::string& text)
{
    if (scheme.empty() || code.empty())
        return false;
    text.assign(scheme);
    text += " \\ ";
    text += code;
    return true;
}

namespace {

void AppendBothSchemes(std::vector<std::string>& texts, const char* code)
{
    for (const char* scheme : {"SRT", "SNM3"}) {
        std::string text;
        if (FormatCodeCriterion(scheme, code, text))
            texts.push_back(std::move(text));
    }
}

}

// Appends in table order, not in order of kinds, and keeps what texts already holds. Coded, kind 9
// yields four entries, because R-1024A and Y-X1770 each appear under both schemes.
void ListMammographyViewTexts(std::vector<std::string>& texts, const std::set<std::int32_t>& kinds, bool coded)
{
    if (coded) {
        for (const CodeRow& row : kViewCodes)
            if (kinds.count(row.kind) != 0)
                AppendBothSchemes(texts, row.code);
        return;
    }
    for (const TextRow& row : kViewPositions)
        if (kinds.count(row.kind) != 0)
            texts.emplace_back(row.text);
}

// Walks only the table shared by SRT and SNM3, so kind 7, which is known under DCM, adds nothing.
void ListMammographyModifierTexts(std::vector<std::string>& texts, const std::set<std::int32_t>& kinds)
{
    for (const CodeRow& row : kModifierCodes)
        if (kinds.count(row.kind) != 0)
            AppendBothSchemes(texts, row.code);
}

}
