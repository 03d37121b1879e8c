#include "platform/IcmpEcho.h"

#include "platform/IntegerText.h"

#include <optional>

namespace ruz {

EchoSent IcmpEchoClient::send(const std::string& host) {
    const std::optional<std::array<std::uint8_t, 4>> bytes = ParseDottedQuad(host);
    if (!bytes)
        return {EchoSent::Status::BadAddress, "\"" + host + "\" is not a numeric IPv4 address"};
    // A fresh socket per request, so that no late reply to an earlier one is waiting in it.
    reply_.reset();
    if (EchoSent opened = socket_.open(kind_); opened.status != EchoSent::Status::Sent)
        return opened;
    ++sequence_;
    target_ = *bytes;
    return socket_.send(target_, sequence_);
}

std::optional<std::size_t> IcmpEchoClient::poll() {
    if (reply_ || !socket_.isOpen())
        return reply_;
    while (const std::optional<EchoReply> reply = socket_.receive()) {
        // Any host can send a reply that looks like ours (on the loopback, every local address
        // answers): only the address asked speaks for the device.
        if (reply->source == target_ && reply->sequence == sequence_) {
            reply_ = reply->bytes;
            break;
        }
    }
    return reply_;
}

} // namespace ruz
