/*
 * Owns the one installed host. install() destroys the previous one, so a pointer from current()
 * must not be kept across it.
 */
#include "services/host.h"

#include "services/desktop_host.h"

namespace {
std::unique_ptr<Host>& installed() {
    static std::unique_ptr<Host> host;
    return host;
}
}  // namespace

Host* Host::current() {
    auto& host = installed();
    if (!host) host = std::make_unique<DesktopHost>();
    return host.get();
}

void Host::install(std::unique_ptr<Host> host) {
    installed() = std::move(host);
}
