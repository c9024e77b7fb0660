/*
 * Routes setting, getting and overriding the signature services through one slot shared by all
 * callers.
 */
#include "frames/neighbours/Signatures.h"

#include "app/core/ServiceSlot.h"

namespace {

// Constant-initialized, so start-up code in another file can't reach the slot before it is
// constructed.
constinit app::ServiceSlot<SignatureServices, SignatureStandIn> g_signatureSlot;

}

void SetSignatureServices(std::unique_ptr<SignatureServices> services)
{
    g_signatureSlot.Set(std::move(services));
}

SignatureServices& GetSignatureServices()
{
    return g_signatureSlot.Get();
}

app::ServiceOverride<SignatureServices> OverrideSignatureServices(SignatureServices& services)
{
    return g_signatureSlot.Override(services);
}
