#include "measurements/objects/MeasurementUnits.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

struct MeasurementUnit {
    const char* key;
    const char* ucum;
};

// Sorted by the bytes of the key as strcmp orders them (upper case before lower case), so that a
// lower bound finds a key.
constexpr MeasurementUnit kMeasurementUnits[] = {
    {"/CM", "/cm"},
    {"BQML", "Bq/ml"},
    {"CM2", "cm^2"},
    {"CNT", "{counts}"},
    {"CPS", "{counts}/s"},
    {"GML", "g/ml"},
    {"HU", "[hnsf'U]"},
    {"MGMINML", "mg/min/ml"},
    {"MLG", "ml/g"},
    {"MLMING", "ml/min/g"},
    {"MLMINML", "ml/min/ml"},
    {"MLML", "ml/ml"},
    {"NONE", "1"},
    {"OD", "1"},
    {"PCNT", "%"},
    {"PROPCNTS", "{propcounts}"},
    {"PROPCPS", "{propcounts}/s"},
    {"STDDEV", "1"},
    {"SUV", "{SUVbw}"},
    {"UMOLMINML", "umol/min/ml"},
    {"UMOLML", "umol/ml"},
    {"US", "1"},
    {"cm", "cm"},
    {"cm2", "cm^2"},
    {"deg", "deg"},
    {"mm", "mm"},
    {"mm2", "mm^2"},
    {"px", "{pixels}"},
    {"px2", "{pixels}^2"},
};

constexpr const char* kPlainNumberUnit = "1";

bool KeyBefore(const MeasurementUnit& unit, const char* key)
{
    return std::strcmp(unit.key, key) < 0;
}

}

const char* FindMeasurementUnit(const char* key)
{
    if (key == nullptr)
        return kPlainNumberUnit;
    const auto found = std::lower_bound(std::begin(kMeasurementUnits), std::end(kMeasurementUnits), key, KeyBefore);
    if (found == std::end(kMeasurementUnits) || std::strcmp(found->key, key) != 0)
        return kPlainNumberUnit;
    return found->ucum;
}
