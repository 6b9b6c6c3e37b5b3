/*
 * Fetches requests on a single worker thread that drives all transfers through one curl multi
 * handle. A request enters in send, waits in a mutex-guarded queue, and run passes it to begin,
 * which checks, configures and starts it. When curl reports it done, finished either sends it back
 * to begin for a redirect or builds the response. Success and failure both leave through deliver,
 * which posts the callback to the frame loop. Teardown must join the worker before touching the
 * active transfers, since they have no lock.
 */
#include "platform/net/curl_http_client.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/base/log.h"
#include "platform/runtime/director.h"

namespace qv {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Global setup has to come before the first handle is made; the flag keeps it to one run however
// many clients are created.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One request on its way, across its redirect hops.
struct Transfer {
    HttpRequest request;
    HttpClient::Callback callback;
    std::string url;
    int redirectsLeft = 0;
    // Fixed once in send, so time in the queue and on earlier hops counts against it.
    SteadyClock::time_point deadline;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() { releaseHandle(); }
    // The easy handle goes first because it still refers to the header list. The pointers are
    // nulled so that begin can call this before each hop and the destructor can call it again.
    void releaseHandle() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
        easy = nullptr;
        headers = nullptr;
    }
};

size_t collectBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    // A body of exactly maxBodyBytes passes. With a limit of 1048576 and 1040000 bytes held, a
    // chunk of 16384 would make 1056384, so it is refused and nothing of it is stored.
    if (transfer->body.size() + bytes > transfer->request.maxBodyBytes) {
        transfer->tooLarge = true;
        return 0;  // curl stops the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// Names are compared in lower case up to the colon, so "COOKIE: a=1" goes too. The lines are
// erased from the request itself and stay gone for later hops, even one that returns to the first
// origin.
void dropCredentials(std::vector<std::string>& headers) {
    std::erase_if(headers, [](const std::string& line) {
        std::string name = line.substr(0, line.find(':'));
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name == "authorization" || name == "cookie";
    });
}

}  // namespace

struct CurlHttpClient::Impl {
    explicit Impl(CurlHttpClient* owner, Options o) : client(owner), options(std::move(o)) {}

    void run();
    void begin(std::unique_ptr<Transfer> transfer);
    bool configure(Transfer& transfer);
    void finished(CURL* easy, CURLcode result);
    void fail(std::unique_ptr<Transfer> transfer, long code, std::string why);
    void deliver(Transfer& transfer, HttpResponse response);

    CurlHttpClient* client;
    Options options;
    CURLM* multi = nullptr;
    // Read and written on the frame-loop thread only: answers already handed
    // to the frame loop check it before they call back.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    // Guards incoming and stopping, which the worker shares with the threads that send and
    // destroy.
    std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> incoming;
    bool stopping = false;
    std::thread worker;

    // The worker's own.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
};

CurlHttpClient::CurlHttpClient(Options options) : impl_(std::make_unique<Impl>(this, std::move(options))) {
    initCurlOnce();
    impl_->multi = curl_multi_init();
    if (!impl_->multi) {
        log("http: the transfer engine could not be started; every request will fail");
        return;
    }
    // Started last, because run uses multi straight away.
    impl_->worker = std::thread([impl = impl_.get()] { impl->run(); });
}

CurlHttpClient::~CurlHttpClient() {
    *impl_->alive = false;
    if (!impl_->multi) return;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    // Cuts the worker's poll short so that the join does not wait out its timeout.
    curl_multi_wakeup(impl_->multi);
    impl_->worker.join();
    // With the worker gone its map can be read here. Each handle must leave the multi handle
    // before clear frees it, and the multi handle is cleaned up last.
    for (auto& [easy, transfer] : impl_->active) curl_multi_remove_handle(impl_->multi, easy);
    impl_->active.clear();
    curl_multi_cleanup(impl_->multi);
}

void CurlHttpClient::send(HttpRequest request, Callback callback) {
    auto transfer = std::make_unique<Transfer>();
    transfer->url = request.url;
    transfer->redirectsLeft = impl_->options.maxRedirects;
    auto limit = request.totalTimeout.count() > 0 ? request.totalTimeout : impl_->options.totalTimeout;
    transfer->deadline = SteadyClock::now() + limit;
    transfer->request = std::move(request);
    transfer->callback = std::move(callback);
    if (!impl_->multi) {
        // Goes through fail so that the caller hears of it by the same callback as any other
        // failure.
        impl_->fail(std::move(transfer), 0, "the transfer engine is not running");
        return;
    }
    {
        std::lock_guard lock(impl_->mutex);
        impl_->incoming.push_back(std::move(transfer));
    }
    curl_multi_wakeup(impl_->multi);
}

void CurlHttpClient::Impl::run() {
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> arrived;
        {
            std::lock_guard lock(mutex);
            if (stopping) return;
            // Taking the whole queue in one swap keeps the lock short; begin then runs without it.
            arrived.swap(incoming);
        }
        for (auto& transfer : arrived) begin(std::move(transfer));
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            // The message's fields are passed by value because finished removes the handle, after
            // which curl may no longer keep the message.
            if (message->msg == CURLMSG_DONE) finished(message->easy_handle, message->data.result);
        }
        // Sleeps until there is socket activity, a curl timer or a wakeup, at most a second. A
        // wakeup sent before the poll starts still ends it at once, so a request queued just after
        // the swap is not left waiting.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
}

void CurlHttpClient::Impl::begin(std::unique_ptr<Transfer> transfer) {
    std::string why;
    if (!options.policy.allows(transfer->url, &why)) {
        fail(std::move(transfer), 0, "refused address: " + why);
        return;
    }
    auto remaining =
        std::chrono::duration_cast<std::chrono::milliseconds>(transfer->deadline - SteadyClock::now());
    // Zero must stop here as well, since curl reads a timeout of 0 as no limit. With 30 s in all
    // and 12 s spent on the first hop, the second gets 18 s.
    if (remaining.count() <= 0) {
        fail(std::move(transfer), 0, "timed out");
        return;
    }
    transfer->releaseHandle();
    // Discards whatever body came with the redirect answer.
    transfer->body.clear();
    transfer->easy = curl_easy_init();
    if (!transfer->easy || !configure(*transfer)) {
        fail(std::move(transfer), 0, "the request could not be prepared");
        return;
    }
    curl_easy_setopt(transfer->easy, CURLOPT_TIMEOUT_MS, static_cast<long>(remaining.count()));
    if (curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
        fail(std::move(transfer), 0, "the request could not be started");
        return;
    }
    CURL* easy = transfer->easy;
    // Moving the pointer leaves the Transfer where it is, so the addresses configure gave to curl
    // stay good.
    active[easy] = std::move(transfer);
}

bool CurlHttpClient::Impl::configure(Transfer& t) {
    CURL* e = t.easy;
    for (const std::string& line : t.request.headers) t.headers = curl_slist_append(t.headers, line.c_str());
    // Following is turned off in curl so that each redirect comes back to finished and is checked;
    // signals are off because this runs on a worker thread. The chain stops at the first option
    // curl refuses.
    bool ok = curl_easy_setopt(e, CURLOPT_URL, t.url.c_str()) == CURLE_OK &&
              curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR,
                               options.policy.allowLoopbackHttp ? "http,https" : "https") == CURLE_OK &&
              curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
              curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
              curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,::1") == CURLE_OK &&
              curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                               static_cast<long>(options.connectTimeout.count())) == CURLE_OK &&
              curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                               static_cast<curl_off_t>(t.request.maxBodyBytes)) == CURLE_OK &&
              curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, collectBody) == CURLE_OK &&
              curl_easy_setopt(e, CURLOPT_WRITEDATA, &t) == CURLE_OK &&
              curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error) == CURLE_OK &&
              curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers) == CURLE_OK;
    if (ok && t.request.method == HttpRequest::Method::Post) {
        // The size must be set before the copy, which takes that many bytes and so keeps any zero
        // bytes in the body.
        ok = curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                              static_cast<curl_off_t>(t.request.body.size())) == CURLE_OK &&
             curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, t.request.body.c_str()) == CURLE_OK;
    }
    return ok;
}

void CurlHttpClient::Impl::finished(CURL* easy, CURLcode result) {
    auto found = active.find(easy);
    if (found == active.end()) return;
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    active.erase(found);
    curl_multi_remove_handle(multi, easy);

    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    // Tested before the general error, because stopping in collectBody shows up as a mere write
    // error. The other code comes when curl itself finds the size over the limit.
    if (transfer->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        std::string why =
            "the answer is larger than " + std::to_string(transfer->request.maxBodyBytes) + " bytes";
        fail(std::move(transfer), code, std::move(why));
        return;
    }
    if (result != CURLE_OK) {
        std::string why = transfer->error[0] ? transfer->error : curl_easy_strerror(result);
        fail(std::move(transfer), code, why);
        return;
    }
    char* location = nullptr;
    // A redirected post, or a 3xx without a target, falls through and fails with its status, such
    // as "HTTP status 302".
    bool redirect = code >= 300 && code < 400 && transfer->request.method == HttpRequest::Method::Get &&
                    curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location;
    if (redirect) {
        // With maxRedirects at 3, three hops are followed and a fourth redirect fails.
        if (transfer->redirectsLeft <= 0) {
            fail(std::move(transfer), code, "too many redirects");
            return;
        }
        --transfer->redirectsLeft;
        // Credentials go to the address they were meant for, not wherever it points on to.
        if (originOf(location) != originOf(transfer->url)) dropCredentials(transfer->request.headers);
        // Copies the text, which belongs to the easy handle that begin is about to release.
        transfer->url = location;
        begin(std::move(transfer));  // checks the new address against the policy
        return;
    }
    HttpResponse response;
    response.tag = transfer->request.tag;
    response.responseCode = code;
    response.succeeded = code >= 200 && code < 300;
    if (!response.succeeded) response.errorBuffer = "HTTP status " + std::to_string(code);
    response.body = std::move(transfer->body);
    deliver(*transfer, std::move(response));
}

void CurlHttpClient::Impl::fail(std::unique_ptr<Transfer> transfer, long code, std::string why) {
    HttpResponse response;
    response.tag = transfer->request.tag;
    response.responseCode = code;
    response.errorBuffer = std::move(why);
    deliver(*transfer, std::move(response));
}

void CurlHttpClient::Impl::deliver(Transfer& transfer, HttpResponse response) {
    if (!transfer.callback) return;
    // The copied pointer keeps the flag readable after the client is gone; owner is used only once
    // the flag says it still exists.
    Director::getInstance()->performOnFrameThread([alive = alive, owner = client,
                                                   callback = std::move(transfer.callback),
                                                   response = std::move(response)] {
        if (*alive) callback(owner, response);
    });
}

}  // namespace qv
