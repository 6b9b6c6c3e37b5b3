/*
 * Answers picture requests from content files. send moves the request to the work queue, where
 * answer looks up the address and reads the file; the response then goes to the frame loop for the
 * callback.
 */
#include "social/sandbox_picture_host.h"

#include "platform/io/file_utils.h"
#include "platform/runtime/director.h"
#include "social/sandbox_friends.h"

namespace {

qv::HttpResponse answer(const qv::HttpRequest& request) {
    qv::HttpResponse response;
    response.tag = request.tag;
    for (const SandboxPerson& person : sandboxPeople()) {
        if (request.url != sandboxPictureUrl(person.id)) continue;
        if (auto bytes = qv::FileUtils::getInstance()->getStringFromFile(person.picture)) {
            response.responseCode = 200;
            // A file of exactly maxBodyBytes still passes; a larger one keeps status 200 but
            // counts as failed, with no body.
            response.succeeded = bytes->size() <= request.maxBodyBytes;
            if (response.succeeded)
                response.body = std::move(*bytes);
            else
                response.errorBuffer = "the answer is larger than the request allows";
            return response;
        }
    }
    // Also reached when the address is known but its file cannot be read.
    response.responseCode = 404;
    response.errorBuffer = "HTTP status 404";
    return response;
}

}  // namespace

void SandboxPictureHost::send(qv::HttpRequest request, Callback callback) {
    files_.post([this, alive = alive_, request = std::move(request), callback = std::move(callback)] {
        qv::HttpResponse response = answer(request);
        qv::Director::getInstance()->performOnFrameThread(
            [this, alive, callback, response = std::move(response)] {
                // The flag is shared, so it can still be read after the host has gone, when this
                // must not be touched.
                if (*alive) callback(this, response);
            });
    });
}
