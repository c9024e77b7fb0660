#pragma once
// Which monitors show which screens of a layout or a hanging protocol: the monitors (work area,
// in-use flag, number) and, per monitor, the ordered indexes of the screens it shows. Layouts keep
// one per arrangement of monitors they were set up for; protocols carry one.
#include "platform/base/Types.h"
#include "workspace/layouts/CValidator.h"

#include <cstdint>
#include <memory>
#include <vector>

class CRLTBuffer;

class CMonitorScreensConfig : public CValidator {
public:
    struct Monitor {
        RECT rect{};             // the work area, in virtual-desktop pixels
        bool inUse = true;       // the viewer may put screens on it
        std::int32_t number = 0; // the number shown to the user; 0 when read from a record
    };

    // Tags of the stored record.
    static constexpr std::uint32_t kRecordTag = 43;
    static constexpr std::uint32_t kMonitorRectTag = 44;
    static constexpr std::uint32_t kMonitorCountTag = 45;
    static constexpr std::uint32_t kListIndexTag = 46;
    static constexpr std::uint32_t kScreenIndexTag = 23;
    static constexpr std::uint32_t kInUseTag = 96;

    // Empty and valid.
    CMonitorScreensConfig() = default;
    // Both lists copied; the copy is valid whatever the source is.
    CMonitorScreensConfig(const CMonitorScreensConfig& other);
    CMonitorScreensConfig& operator=(const CMonitorScreensConfig& other);
    // A move keeps the validity, so that a configuration read from a damaged record stays
    // invalid when it is handed on (AddMonitorConfig) or moved by its vector.
    CMonitorScreensConfig(CMonitorScreensConfig&& other) noexcept = default;
    CMonitorScreensConfig& operator=(CMonitorScreensConfig&& other) noexcept = default;
    ~CMonitorScreensConfig() override = default;

    // From a tag 43 record; damaged or foreign records give an invalid configuration that keeps
    // what could be read.
    static CMonitorScreensConfig FromRLT(const CRLTBuffer& record);
    // The tag 43 record; null when there are no monitors or the two lists differ in length.
    std::unique_ptr<CRLTBuffer> ToRLT() const;
    // Same length, and entry by entry the same in-use flag and areas that differ by at most
    // 0x100000 pixels; positions and numbers are not compared.
    bool SameScreens(const std::vector<Monitor>& other) const;

    // The active monitors of the monitor list with the work areas of the displays nearest to
    // them, ordered top and left first; no screen lists.
    static void FromCurrentMonitors(CMonitorScreensConfig& config);
    // Moves the block of screen lists of the used monitors towards the main frame's monitor as
    // "LayoutScreensPlacingMode" says; the index of the monitor the main frame must move to, or
    // -1 when it stays. With `keep`, a main-frame monitor that already has screens keeps all.
    std::int32_t AlignScreensToMainFrame(bool keep);

    std::vector<Monitor> monitors;
    std::vector<std::vector<std::int32_t>> screenLists; // one per monitor, in monitor order

private:
    // FromRLT's body; a constructor, so that the result's validity is never lost to a copy.
    explicit CMonitorScreensConfig(const CRLTBuffer& record);
};
