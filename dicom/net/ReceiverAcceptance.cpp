/*
 * Tests a peer's titles, address and port against the registered devices, narrowing the list step
 * by step until one device is left or a step leaves none. The peer's texts reach the refusal
 * reasons only through the escaping function, while comparisons use the raw texts. Host names are
 * looked up afresh on each decision through a resolver the caller can replace. Nothing is kept
 * between calls, so the caller supplies the device list and the count of running associations.
 */
#include "dicom/net/ReceiverAcceptance.h"

#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace zodcm::net {

namespace {

// AE titles are compared without their padding spaces.
std::string_view Trimmed(std::string_view text)
{
    // Only spaces are stripped, so "  CT1 " becomes "CT1" and a title of nothing but spaces
    // becomes empty. The view points into the caller's text and must not outlive it.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// An IPv4 peer on a dual-stack socket reads as "::ffff:a.b.c.d".
std::string_view Unmapped(std::string_view address)
{
    constexpr std::string_view kMapped = "::ffff:";
    if (address.size() > kMapped.size() && address.substr(0, kMapped.size()) == kMapped &&
        address.find('.') != std::string_view::npos)
        address.remove_prefix(kMapped.size());
    return address;
}

}

std::string EscapeForLog(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        // The backslash is escaped too, so that a \x in the result always comes from here: a line
        // feed becomes \x0A and a typed backslash becomes \x5C. The unsigned byte keeps values
        // from 0x80 up at two hex digits where char is signed.
        if (byte >= 0x20 && byte < 0x7F && character != '\\') {
            escaped.push_back(character);
        } else {
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02X", byte);
            escaped += code;
        }
    }
    return escaped;
}

std::vector<std::string> ResolveHostAddresses(const std::string& host)
{
    std::vector<std::string> addresses;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Naming one socket type keeps the lookup from listing the same address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // An empty host or a failed lookup gives an empty list, which the decision below treats as an
    // address that does not match.
    if (host.empty() || ::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0)
        return addresses;
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        char text[NI_MAXHOST];
        if (::getnameinfo(entry->ai_addr, entry->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) == 0)
            addresses.emplace_back(Unmapped(text));
    }
    ::freeaddrinfo(found);
    return addresses;
}

AcceptanceDecision DecideAcceptance(const AssociationFacts& facts, const std::string& localAeTitle,
                                    const std::vector<StudiesSource>& devices, const AddressResolver& resolve)
{
    AcceptanceDecision decision;
    const std::string calling = EscapeForLog(facts.callingAeTitle);
    const std::string peer = calling + "@" + EscapeForLog(facts.peerAddress);
    if (Trimmed(facts.calledAeTitle) != Trimmed(localAeTitle)) {
        decision.refusal = ReceiverRefusal::CalledAeTitle;
        decision.reason = peer + " called the AE \"" + EscapeForLog(facts.calledAeTitle) + "\", not \"" +
                          EscapeForLog(localAeTitle) + "\"";
        return decision;
    }
    std::vector<const StudiesSource*> known;
    for (const StudiesSource& device : devices) {
        // The blank title is excluded explicitly, otherwise a peer calling with only spaces would
        // match a device that has no title set. Several devices may share a title, so all of them
        // go on to the address step.
        if (!device.isGroup && device.storeSCP && !Trimmed(device.aeTitle).empty() &&
            Trimmed(device.aeTitle) == Trimmed(facts.callingAeTitle))
            known.push_back(&device);
    }
    if (known.empty()) {
        decision.refusal = ReceiverRefusal::CallingAeTitle;
        decision.reason = peer + ": no device that may send has the AE title \"" + calling + "\"";
        return decision;
    }
    const std::string_view address = Unmapped(facts.peerAddress);
    std::vector<const StudiesSource*> placed;
    for (const StudiesSource* device : known) {
        // Only devices whose title matched are looked up, since resolving may block on the
        // network.
        const std::vector<std::string> addresses = resolve(device->hostname);
        if (std::find(addresses.begin(), addresses.end(), address) != addresses.end())
            placed.push_back(device);
    }
    if (placed.empty()) {
        decision.refusal = ReceiverRefusal::Address;
        decision.reason = peer + ": the address is not that of the device \"" + known.front()->description + "\" (" +
                          known.front()->hostname + ")";
        return decision;
    }
    const bool tlsPort = facts.port == ReceiverPort::Tls;
    const auto onItsPort = std::find_if(placed.begin(), placed.end(),
                                        [&](const StudiesSource* device) { return device->useTLS == tlsPort; });
    if (onItsPort == placed.end()) {
        decision.refusal = ReceiverRefusal::Port;
        decision.reason = peer + ": the device \"" + placed.front()->description + "\" sends over " +
                          (placed.front()->useTLS ? "TLS" : "plain TCP") + " only, not to the " +
                          (tlsPort ? "TLS" : "plain") + " port";
        return decision;
    }
    // Tested last, so a peer that breaks a lasting rule gets that refusal and not the transient
    // one. With a maximum of 4, the fourth association passes (3 running) and the fifth does not.
    if (facts.activeAssociations >= facts.maxAssociations) {
        decision.refusal = ReceiverRefusal::Limit;
        decision.reason = peer + ": " + std::to_string(facts.maxAssociations) +
                          " associations are running, the most allowed (StoreSCPMaxAssociations)";
        return decision;
    }
    // Copied by value, because the pointer leads into the caller's device list.
    decision.device = **onItsPort;
    return decision;
}

std::vector<StudiesSource> ReadRegisteredDevices()
{
    std::vector<std::string> order;
    StudiesSource::ReadDevicesOrder(order);
    std::vector<StudiesSource> devices;
    for (const std::string& identifier : order) {
        StudiesSource device;
        // An identifier in the order whose device cannot be read is skipped, and the others keep
        // their order.
        if (StudiesSource::ReadDevice(identifier, device))
            devices.push_back(std::move(device));
    }
    return devices;
}

}
