#pragma once
// The data set of a stored rotating projection: every attribute of the one multi-frame object of
// the new series but its pixel data. The copied patient, study and series values come first, in
// the character set that holds them all, then the fixed identification and image attributes, the
// projection's parameters in the program's own private block, the source images and the plane of
// every frame. The caller writes the encoded data set and the frames after it.
#include "core/dicomtext/ConvertToIR.h"

#include <memory>
#include <string>

class CMIPInfo;
class DcmDataset;
class DcmItem;
class DcmTagKey;
class ProjectionSeriesInfo;

// The class of the program's own projection objects.
inline constexpr char kProjectionSopClassUid[] = "1.3.6.1.4.1.32473.1.14";

using SeriesInfoConverter = dcmcs::ConvertUTF16xToIR<wchar_t>;

// Whether a text the converter's repertoire cannot hold ends the pass.
enum class SeriesInfoPass {
    Strict,  // stops at the first such text and answers false
    Lenient, // writes it as converted
};

// The new data set, owned by the caller; null when it cannot be made: no source images, no
// private block, or a parameter or reference that cannot be written.
std::unique_ptr<DcmDataset> BuildProjectionDataSet(const ProjectionSeriesInfo& info, const CMIPInfo& mip,
                                                   const std::string& sourceSeriesUid);

// The copied values and Specific Character Set: the record's texts in its own repertoire when
// that holds them, else the whole data set in UTF-8 ("ISO_IR 192"). Always true.
bool ApplySeriesInfo(const ProjectionSeriesInfo& info, DcmItem& dataset);
// The converter's target: the data set's own Specific Character Set when it has one, else the
// record's when present (even when empty), else "ISO_IR 100".
void ChooseInitialCharacterSet(const ProjectionSeriesInfo& info, DcmItem& dataset, SeriesInfoConverter& converter);
// Writes the copied values in table order and then (0008,0005) as the converter reports it
// (removed when empty). False only in the strict pass, at the first text the converter's
// repertoire cannot hold; the values before it stay written.
bool WriteSeriesInfoElements(const ProjectionSeriesInfo& info, DcmItem& dataset, SeriesInfoConverter& converter,
                             SeriesInfoPass pass);
// Re-encodes every non-empty SH, LO, LT, PN, ST and UT value of the data set, inside sequence
// items too, from its current Specific Character Set into `characterSet`, and writes the new
// (0008,0005). Nothing when the data set is in that character set already.
void ConvertDataSetCharacterSet(DcmItem& dataset, const char* characterSet);
// Removes and deletes the element of that tag, if the item has one.
void RemoveElement(DcmItem& item, const DcmTagKey& tag);

// The later steps of the builder, each on a data set of its own too.
// Identification, device and image description; failed writes are left out.
void WriteFixedAttributes(DcmItem& dataset, const CMIPInfo& mip);
// The parameter sequence in the program's private block; false when the block cannot be had or
// a sequence, item or value cannot be written.
bool WriteProjectionParameters(DcmItem& dataset, const CMIPInfo& mip);
// Referenced Series Sequence with the source images; false when there are none or a sequence
// or item cannot be made.
bool WriteSourceReferences(DcmItem& dataset, const CMIPInfo& mip, const std::string& sourceSeriesUid);
// One per-frame item with the frame's plane for every frame whose plane can be defined; nothing
// without valid geometry.
void WriteFramePlanes(DcmItem& dataset, const CMIPInfo& mip);
