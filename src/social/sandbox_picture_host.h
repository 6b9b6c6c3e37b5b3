// The sandbox's picture server: an HTTP client that answers the sandbox's
// own picture addresses from the content files, with no network. The file
// is read off the frame loop; the answer comes on the frame loop like any
// HTTP answer (404 for an address it does not know). Destroying it drops
// the answers not yet delivered.
#pragma once

#include <memory>

#include "platform/net/http_client.h"
#include "platform/runtime/work_queue.h"

class SandboxPictureHost : public qv::HttpClient {
public:
    ~SandboxPictureHost() override { *alive_ = false; }

    void send(qv::HttpRequest request, Callback callback) override;

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    qv::WorkQueue files_;
};
