#pragma once
// A computed look-up table, shared by counted reference. The table object does the work; a
// LUT without one (its computation failed) answers 0 and refuses every frame.
#include "imagedata/LutTransformation.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace ImageData {
class FrameData;
}

namespace ImageDataLut {
class LutDescriptor;

class Lut {
public:
    Lut(const Lut&) = delete;
    Lut& operator=(const Lut&) = delete;
    virtual ~Lut();

    // The entry at min(index, entries - 1); 0 without a table.
    virtual std::uint32_t GetValue(std::uint32_t index) const;
    // Transforms the source frame into the target frame; false, with the target untouched,
    // without a table or when the formats do not fit the table.
    [[nodiscard]] virtual bool Apply(const ImageData::FrameData& source, const ImageData::FrameData& target) const;
    [[nodiscard]] bool Apply(const LutFrame& source, const LutFrame& target) const;
    virtual const LutDescriptor& GetDescriptor() const = 0;

    const LutTransformation* GetTable() const { return m_table.get(); }
    std::int32_t UseCount() const { return m_count.load(); }

    void AddReference() const noexcept { m_count.fetch_add(1); }
    // Drops one reference; the last one runs OnLastRelease.
    virtual void ReleaseReference() const noexcept;

protected:
    Lut() = default;
    // Called when the count has dropped to 0: a plain LUT deletes itself.
    virtual void OnLastRelease() const noexcept;

    std::unique_ptr<LutTransformation> m_table; // null until computed, or when computing failed
    mutable std::atomic<std::int32_t> m_count{0};

    friend void intrusive_ptr_add_ref(const Lut* lut) noexcept { lut->AddReference(); }
    friend void intrusive_ptr_release(const Lut* lut) noexcept { lut->ReleaseReference(); }
};

}
