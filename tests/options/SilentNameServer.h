#pragma once

#include <optional>
#include <string>

namespace ruz::test {

// Moves the calling thread, and every thread it starts from then on, into network and mount
// namespaces of its own: only loopback, switched on, and an /etc/resolv.conf whose one name
// server, on 127.0.0.1:53, takes every query and never answers. The host's files stay untouched.
// Nothing on success, else why it cannot be done (it needs root). Later calls repeat the first
// call's answer.
std::optional<std::string> EnterSilentNameServerSandbox();

// Waits until the silent name server has been asked something.
void WaitForNameQuery();

// A host name that only the name server could resolve.
inline constexpr const char* UnresolvedHost = "versions.example.test";

} // namespace ruz::test
