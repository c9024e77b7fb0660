#pragma once
// What the frames use of the hanging protocols beyond the application state's member: reading the
// user's protocols into a frame's protocol manager, the manager's lists, whether a
// protocol fits, its layout and screen configurations, laying panes out by a protocol, and the
// protocol and layout dialogs. Until hanging/ registers the subsystem's services at start-up, no
// protocol is read, so there is nothing to step through or apply.
#include "app/core/ServiceSlot.h"
#include "core/events/intrusive_ptr.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CHangingProtocol;
class CImageSet;
class CLayoutInfo;
class CMonitorScreensConfig;
class CWnd;
class IFramePane;
class IFrameWorkingArea;
class Study_C;
struct ProtocolViewport;

namespace state {
class HangingProtocols;
}
namespace Layouts {
struct LAYOUTINFO;
}

// The two callables the main frame hands the protocol engine while it lays panes out: one sorts
// a slot's image set by the slot's ordering type and answers the start index, the other shows
// the set from that index in the slot.
using ProtocolImageSetOrder = std::function<std::int32_t(CImageSet&, std::int32_t)>;
using ProtocolImageSetShow = std::function<void(CImageSet&, std::int32_t, ProtocolViewport&)>;

class HangingProtocolServices {
public:
    virtual ~HangingProtocolServices() = default;

    // Reads the user protocols from the manager's settings section.
    virtual void LoadUserProtocols(state::HangingProtocols& manager) = 0;

    // --- The main frame's hanging-protocol commands
    // Reloads the user protocols; then whether one is enabled (`enabledOnly`) or any exists.
    virtual bool HasUserProtocols(state::HangingProtocols& manager, bool enabledOnly) = 0;
    // The user protocols in their stored order (empty: none); the caller holds the manager's lock
    // while it uses them.
    virtual std::vector<CHangingProtocol*> GetProtocols(state::HangingProtocols& manager) = 0;
    // Whether the protocol fits the studies (enough monitors, its criteria); cached by the manager.
    virtual bool IsApplicable(state::HangingProtocols& manager, CHangingProtocol& protocol,
                              const std::vector<utility::intrusive_ptr<Study_C>>& studies) = 0;
    // The protocol's offered flag: a protocol is offered unless its stored record says otherwise;
    // only offered protocols count as applicable.
    virtual bool IsEnabled(CHangingProtocol& protocol) = 0;
    // Whether every sequence of the protocol asks for mammography images (an action entry always
    // counts as one); the answer is cached by the protocol, `recompute` drops the cache first.
    virtual bool IsMammography(state::HangingProtocols& manager, CHangingProtocol& protocol, bool recompute) = 0;
    virtual std::string GetName(CHangingProtocol& protocol) = 0;
    virtual std::string GetUID(CHangingProtocol& protocol) = 0;
    // The protocol's layout in the manager's protocol-to-layout map, or null.
    virtual CLayoutInfo* GetProtocolLayout(state::HangingProtocols& manager, CHangingProtocol& protocol) = 0;
    // The protocol's own screen configurations in their stored order.
    virtual std::vector<std::shared_ptr<CMonitorScreensConfig>> GetScreenConfigs(CHangingProtocol& protocol) = 0;
    // Lays the panes of the areas out by the protocol with the studies and the configuration,
    // calling `order` for each slot's image set under the manager's lock and `show` after it;
    // the pane to select, or null.
    virtual IFramePane* ApplyToPane(state::HangingProtocols& manager, CHangingProtocol& protocol,
                                    const std::vector<utility::intrusive_ptr<Study_C>>& studies,
                                    const std::vector<IFrameWorkingArea*>& areas, CMonitorScreensConfig& config,
                                    const ProtocolImageSetShow& show, const ProtocolImageSetOrder& order) = 0;
    // The modal protocol manager dialog and the two modal layout dialogs, over `parent`.
    virtual void RunManagerDialog(CWnd& parent, state::HangingProtocols& manager) = 0;
    virtual void RunAddLayoutDialog(CWnd& parent) = 0;
    virtual void RunListLayoutsDialog(CWnd& parent) = 0;
    // --- Applying a protocol by its name
    // The user protocol of that name (with `builtInFallback` also a built-in one), its sequences
    // read into the manager's container for it; null when none has the name. The caller holds
    // the lock.
    virtual CHangingProtocol* FindOrLoadByKey(state::HangingProtocols& manager, const std::string& name,
                                              bool builtInFallback) = 0;
    // --- The hanging-protocol picker
    // A copy of the layout the application state keeps as the protocol's preview; null: none.
    virtual std::shared_ptr<Layouts::LAYOUTINFO> CopyPreviewLayout(state::HangingProtocols& manager,
                                                                   CHangingProtocol& protocol) = 0;
};

// The subsystem's answers before it registers: no object, false, 0, no action. A partial
// implementation derives from it and overrides only what it answers.
class HangingProtocolStandIn : public HangingProtocolServices {
public:
    void LoadUserProtocols(state::HangingProtocols&) override {}

    // The main frame's hanging-protocol commands.
    bool HasUserProtocols(state::HangingProtocols&, bool) override { return false; }
    std::vector<CHangingProtocol*> GetProtocols(state::HangingProtocols&) override { return {}; }
    bool IsApplicable(state::HangingProtocols&, CHangingProtocol&,
                      const std::vector<utility::intrusive_ptr<Study_C>>&) override
    {
        return false;
    }
    bool IsEnabled(CHangingProtocol&) override { return false; }
    bool IsMammography(state::HangingProtocols&, CHangingProtocol&, bool) override { return false; }
    std::string GetName(CHangingProtocol&) override { return {}; }
    std::string GetUID(CHangingProtocol&) override { return {}; }
    CLayoutInfo* GetProtocolLayout(state::HangingProtocols&, CHangingProtocol&) override { return nullptr; }
    std::vector<std::shared_ptr<CMonitorScreensConfig>> GetScreenConfigs(CHangingProtocol&) override { return {}; }
    IFramePane* ApplyToPane(state::HangingProtocols&, CHangingProtocol&,
                            const std::vector<utility::intrusive_ptr<Study_C>>&, const std::vector<IFrameWorkingArea*>&,
                            CMonitorScreensConfig&, const ProtocolImageSetShow&, const ProtocolImageSetOrder&) override
    {
        return nullptr;
    }
    void RunManagerDialog(CWnd&, state::HangingProtocols&) override {}
    void RunAddLayoutDialog(CWnd&) override {}
    void RunListLayoutsDialog(CWnd&) override {}
    // Applying a protocol by its name.
    CHangingProtocol* FindOrLoadByKey(state::HangingProtocols&, const std::string&, bool) override { return nullptr; }
    // The hanging-protocol picker.
    std::shared_ptr<Layouts::LAYOUTINFO> CopyPreviewLayout(state::HangingProtocols&, CHangingProtocol&) override
    {
        return nullptr;
    }
};

// Null returns to the stand-in.
void SetHangingProtocolServices(std::unique_ptr<HangingProtocolServices> services);
HangingProtocolServices& GetHangingProtocolServices();
// A test's answers while the override lives.
app::ServiceOverride<HangingProtocolServices> OverrideHangingProtocolServices(HangingProtocolServices& services);
