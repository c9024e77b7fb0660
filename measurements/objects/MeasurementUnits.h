#pragma once
// The units a measurement value is stored with: the program's short unit keys ("mm2", "HU",
// "SUV", ...) and the UCUM code each one stands for, which the value map keeps beside the number
// so that other programs reading the stored values know what it measures.

// The UCUM code of the unit key ("mm2" gives "mm^2", "HU" gives "[hnsf'U]"); "1", the unit of a
// plain number, for a null key and for any key the table does not hold. Keys are matched exactly
// (case counts: "MM2" is not "mm2"). The text is static.
const char* FindMeasurementUnit(const char* key);
