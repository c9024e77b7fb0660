#pragma once
// What one grid window of a study block shows: a series, a key object selection, the waveforms,
// reports or other objects of a study, all images or the annotated images. Blocks find the grid
// of a series or selection by record equality and order their grids by `Less`.
//
// A record is shared by counted references between the block, its grids and the tab strip, and
// never changes once shared: the maker of a series or key-object grid sets that reference first.
// It therefore needs no lock of its own; the referenced objects are read under their own locks.
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"

#include <cstdint>

class Study_C;

namespace kos {
class ObjectSelection;
}

namespace odm {
class SeriesBase_C;
}

class CThumbGridInfo : public counted_base<CThumbGridInfo> {
public:
    using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
    using StudyPtr = utility::intrusive_ptr<Study_C>;
    using SelectionPtr = utility::intrusive_ptr<kos::ObjectSelection>;
    using RecordPtr = utility::intrusive_ptr<CThumbGridInfo>;

    // The kinds of grid, with the reference each uses. Kinds 4, 7 and 8 occur only in the
    // signature mode.
    enum Kind : std::int32_t {
        // Every series and the waveforms of the study in one grid; no reference.
        kAllImagesGrid = 1,
        // Images and MPR objects that carry measurements; no reference.
        kAnnotationsGrid = 2,
        // One series: the series.
        kSeriesGrid = 3,
        // The reports of a study: the object.
        kReportsGrid = 4,
        // The waveforms of a study: the object.
        kWaveformsGrid = 5,
        // One key object selection: the selection.
        kKeyObjectGrid = 6,
        // The other objects of a study: the object.
        kOtherObjectsGrid = 7,
        // The missing objects of a study: the object.
        kMissingObjectsGrid = 8,
    };
    // Sub-kinds 1, 2 and 3 mark the grids of the signature mode; every other grid has none.
    static constexpr std::int32_t kNoSubKind = -1;

    // Series and key object selection start null.
    CThumbGridInfo(StudyPtr object, std::int32_t kind, std::int32_t subKind);

    // Only before the record is shared.
    void SetSeries(SeriesPtr series);
    void SetKeyObjectSelection(SelectionPtr selection);

    std::int32_t GetKind() const noexcept { return m_kind; }
    std::int32_t GetSubKind() const noexcept { return m_subKind; }
    // The series of a series grid; null for every other kind.
    SeriesPtr GetSeries() const;
    StudyPtr GetObject() const;
    SelectionPtr GetKeyObjectSelection() const;

    // Records of kinds 1 and 2 are never equal, not even to themselves, so that no grid is ever
    // found by an all-images or annotations record; kind 8 records of one sub-kind always are.
    friend bool operator==(const CThumbGridInfo& a, const CThumbGridInfo& b);
    // False for a null record.
    bool EqualsRecord(const RecordPtr& other) const;

    // Kind 3 of that sub-kind showing this very series.
    bool IsSeriesGrid(const SeriesPtr& series, std::int32_t subKind) const;
    // Kind 6 without sub-kind showing this very selection.
    bool IsKeyObjectGrid(const SelectionPtr& selection) const;
    // That kind and sub-kind for this very object.
    bool IsObjectGrid(std::int32_t kind, std::int32_t subKind, const StudyPtr& object) const;

    // Whether a's grid comes before b's: grids without sub-kind first, then by kind (key-object
    // grids first while "ThumbnailsKOTabFirst" is on), then by the thumbnail series order, the
    // studies' opening order or the key object order (newest content first).
    static bool Less(const CThumbGridInfo& a, const CThumbGridInfo& b);

private:
    ~CThumbGridInfo() override;

    std::int32_t m_kind;
    std::int32_t m_subKind;
    SeriesPtr m_series;
    StudyPtr m_object;
    SelectionPtr m_keyObjectSelection;
};
