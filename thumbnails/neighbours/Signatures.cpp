/*
 * Holds the signature index and the signature menus in two separate service slots, and works out
 * which signatures still wait for their source. IsAnySourcePending answers at once from the load
 * statuses. WaitForOnDemandSignatures blocks its thread instead, and reaches the verification
 * through the menus slot, so whatever is registered there at that moment gets the call.
 */
#include "thumbnails/neighbours/Signatures.h"

#include "studies/GlobalState.h"

#include <algorithm>
#include <thread>

namespace {

constinit app::ServiceSlot<sig::SignatureIndex, sig::SignatureIndexStandIn> g_signatureIndexSlot;
constinit app::ServiceSlot<sig::SignatureMenus, sig::SignatureMenusStandIn> g_signatureMenusSlot;

// How long the waiter waits at a time before it looks whether the palette still wants it.
constexpr std::chrono::milliseconds kWaiterPatience{100};
}

namespace sig {

utility::intrusive_ptr<SignatureRegistry> SignatureIndex::GetSignatureRegistry(const utility::intrusive_ptr<Signature>&)
{
    return nullptr;
}

void SetSignatureIndex(std::unique_ptr<SignatureIndex> index)
{
    g_signatureIndexSlot.Set(std::move(index));
}

SignatureIndex& GetSignatureIndex()
{
    return g_signatureIndexSlot.Get();
}

app::ServiceOverride<SignatureIndex> OverrideSignatureIndex(SignatureIndex& index)
{
    return g_signatureIndexSlot.Override(index);
}

bool IsAnySourcePending(const SignatureList& signatures)
{
    // An empty list gives false. A null entry or an ordinary signature fails the cast and counts
    // as not pending.
    return std::any_of(signatures.begin(), signatures.end(), [](const utility::intrusive_ptr<Signature>& signature) {
        const auto* onDemand = dynamic_cast<const SignatureFromOnDemand*>(signature.get());
        if (onDemand == nullptr)
            return false;
        const int status = onDemand->GetSourceLoadStatus();
        return status == SignatureFromOnDemand::kSourceNotRequested ||
               status == SignatureFromOnDemand::kSourceBeingFetched;
    });
}

void SetSignatureMenus(std::unique_ptr<SignatureMenus> menus)
{
    g_signatureMenusSlot.Set(std::move(menus));
}

SignatureMenus& GetSignatureMenus()
{
    return g_signatureMenusSlot.Get();
}

app::ServiceOverride<SignatureMenus> OverrideSignatureMenus(SignatureMenus& menus)
{
    return g_signatureMenusSlot.Override(menus);
}

// The list is taken by value, so the thread holds its own references to the signatures. The flag
// is held weakly, because a strong reference here would keep it alive and the walk would never see
// it expire.
void WaitForOnDemandSignatures(SignatureList signatures, std::weak_ptr<std::atomic<bool>> done)
{
    for (const utility::intrusive_ptr<Signature>& signature : signatures) {
        if (done.expired())
            return;
        auto* onDemand = dynamic_cast<SignatureFromOnDemand*>(signature.get());
        if (onDemand == nullptr)
            continue;
        const int status = onDemand->GetSourceLoadStatus();
        if (status == SignatureFromOnDemand::kSourceNotRequested) {
            // Only handed over, not waited for: the flag can be set before this verification has
            // finished.
            GetSignatureMenus().VerifySignature(utility::intrusive_ptr<SignatureFromOnDemand>(onDemand));
            continue;
        }
        if (status != SignatureFromOnDemand::kSourceBeingFetched)
            continue;
        while (!done.expired()) {
            // Asked for anew each round, since a fetch may have no wait object at first. Both
            // branches pause for at most 100 ms, which bounds the delay before an expired flag is
            // noticed.
            const std::shared_ptr<SignatureSourceWait> wait = onDemand->GetSourceWait();
            if (wait == nullptr)
                std::this_thread::sleep_for(kWaiterPatience);
            else if (wait->WaitFor(kWaiterPatience))
                break;
        }
    }
    // Locking keeps the flag alive between the test and the store, even if its owner lets go
    // meanwhile.
    if (const std::shared_ptr<std::atomic<bool>> flag = done.lock())
        flag->store(true);
}
}
