#include "thumbnails/neighbours/Signatures.h"

namespace {

constinit app::ServiceSlot<sig::SignatureIndex, sig::SignatureIndexStandIn> g_signatureIndexSlot;

}

namespace sig {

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

}
