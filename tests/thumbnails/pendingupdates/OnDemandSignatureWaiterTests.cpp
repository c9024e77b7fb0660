// The waiter of the signatures popup on its own thread: it waits for each source being fetched,
// hands each source not requested yet to the verification, and sets the palette's flag at the
// end; a flag the palette dropped stops the walk.
#include "tests/thumbnails/SignatureDoubles.h"
#include "tests/thumbnails/StudyBlockPtr.h"

#include "thumbnails/neighbours/Signatures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace pendingupdatestest {
namespace {

using thumbnailstest::OnDemandSignature;

// The verifications asked for, from the waiter's thread.
class VerifyingMenus final : public sig::SignatureMenusStandIn {
public:
    void VerifySignature(const utility::intrusive_ptr<sig::SignatureFromOnDemand>& signature) override
    {
        const std::lock_guard lock(mutex);
        verified.push_back(signature.get());
    }
    std::vector<const sig::Signature*> Verified()
    {
        const std::lock_guard lock(mutex);
        return verified;
    }
    std::mutex mutex;
    std::vector<const sig::Signature*> verified;
};

class OnDemandSignatureWaiter : public ::testing::Test {
protected:
    const utility::intrusive_ptr<OnDemandSignature> fetching{
        new OnDemandSignature(sig::SignatureFromOnDemand::kSourceBeingFetched)};
    const utility::intrusive_ptr<OnDemandSignature> unrequested{
        new OnDemandSignature(sig::SignatureFromOnDemand::kSourceNotRequested)};
    const utility::intrusive_ptr<OnDemandSignature> fetched{new OnDemandSignature(2)};
    const sig::SignatureList signatures{
        fetching, unrequested, utility::intrusive_ptr<sig::Signature>(new thumbnailstest::FilterSignature()), fetched};
    VerifyingMenus menus;
    const app::ServiceOverride<sig::SignatureMenus> menusOverride = sig::OverrideSignatureMenus(menus);
    std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);
};

// The source being fetched holds the walk until its fetch ends; then the unrequested source is
// handed to the verification, the finished one and the plain signature are passed over, and the
// flag is set.
TEST_F(OnDemandSignatureWaiter, WaitsForTheFetchRequestsTheUnrequestedSourceAndSetsTheFlag)
{
    std::thread waiter(sig::WaitForOnDemandSignatures, signatures, std::weak_ptr<std::atomic<bool>>(done));
    fetching->wait->waiting.get_future().wait();
    EXPECT_THAT(menus.Verified(), ::testing::IsEmpty()) << "nothing is requested while the fetch runs";
    EXPECT_FALSE(done->load());
    fetching->wait->End();
    waiter.join();

    EXPECT_THAT(menus.Verified(), ::testing::ElementsAre(unrequested.get()));
    EXPECT_TRUE(done->load());
    EXPECT_EQ(unrequested->waitsAsked.load(), 0) << "a source not requested has nothing to wait on";
    EXPECT_EQ(fetched->waitsAsked.load(), 0) << "a finished source is passed over";
}

// The palette lets go of the flag while the waiter waits: the walk stops without requesting the
// next source, and nothing is set.
TEST_F(OnDemandSignatureWaiter, ADroppedFlagStopsTheWalk)
{
    std::weak_ptr<std::atomic<bool>> watched = done;
    std::thread waiter(sig::WaitForOnDemandSignatures, signatures, watched);
    fetching->wait->waiting.get_future().wait();
    done.reset();
    fetching->wait->End();
    waiter.join();

    EXPECT_THAT(menus.Verified(), ::testing::IsEmpty());
    EXPECT_TRUE(watched.expired());
}

}
}
