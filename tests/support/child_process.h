// A forked child for crash tests: the child runs a body that reports its
// progress as integers through a pipe, and the parent kills it with SIGKILL
// at the moment it chooses, then looks at what is left on disk. The child
// never returns into the test framework; it ends with _exit.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace qv::test {

class ChildProcess {
public:
    // `body` runs in the child; `report(n)` sends n to the parent.
    using Report = std::function<void(int)>;
    explicit ChildProcess(const std::function<void(const Report&)>& body) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            int out = fds[1];
            body([out](int n) {
                if (::write(out, &n, sizeof n) != sizeof n) ::_exit(3);
            });
            ::_exit(0);
        }
        ::close(fds[1]);
        in_ = fds[0];
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() {
        kill();
        if (in_ >= 0) ::close(in_);
    }

    bool started() const { return pid_ > 0; }

    // The next report; nothing once the child has gone.
    std::optional<int> next() {
        int n = 0;
        std::size_t got = 0;
        auto* bytes = reinterpret_cast<char*>(&n);
        while (got < sizeof n) {
            ssize_t r = ::read(in_, bytes + got, sizeof n - got);
            if (r <= 0) return std::nullopt;
            got += static_cast<std::size_t>(r);
        }
        return n;
    }

    // Kills the child at once (if it still runs) and reaps it.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int in_ = -1;
};

}  // namespace qv::test
