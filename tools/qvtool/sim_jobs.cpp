#include "sim_jobs.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sstream>

#include "platform/base/log.h"
#include "progress_line.h"
#include "tool_support.h"

namespace qvtool {
namespace {

// Every run's record is kept until the figures are made.
constexpr std::size_t kMaxRunsInAll = 10'000'000;

struct Worker {
    pid_t pid = -1;
    int fd = -1;                      // its reports
    int tasksFd = -1;                 // the tasks it is handed, one number a line
    std::vector<std::size_t> handed;  // the tasks handed to it, in order
    std::size_t reported = 0;         // how many of them it has reported
    std::string pending;              // text not yet ending in a line end
};

bool writeAll(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

sim::RunRecord playTask(const std::vector<sim::SimLevel>& levels, const SimTask& task, sim::BotKind bot) {
    return sim::playRun(levels[task.level], task.seed, bot);
}

// In the child: plays each task it is handed and reports it as "<task> <record>",
// until the parent hands no more.
[[noreturn]] void runWorker(const std::vector<sim::SimLevel>& levels, const std::vector<SimTask>& tasks,
                            sim::BotKind bot, int in, int out) {
    FILE* handed = ::fdopen(in, "r");
    unsigned long long t = 0;
    while (handed && std::fscanf(handed, "%llu", &t) == 1 && t < tasks.size()) {
        std::string line = std::to_string(t) + " " + encodeRecord(playTask(levels, tasks[t], bot)) + "\n";
        if (!writeAll(out, line)) ::_exit(3);
    }
    ::_exit(0);
}

// Hands the worker the next task, or tells it there are no more.
void handOut(Worker& worker, std::size_t& next, std::size_t count) {
    if (worker.tasksFd < 0) return;
    if (next < count && writeAll(worker.tasksFd, std::to_string(next) + "\n")) {
        worker.handed.push_back(next++);
        return;
    }
    ::close(worker.tasksFd);
    worker.tasksFd = -1;
}

// Takes the whole lines out of a worker's text; each finished run earns it the next task.
bool takeLines(Worker& worker, std::vector<sim::RunRecord>& records, std::vector<bool>& done,
               std::size_t& next, const TaskDone& onDone) {
    for (std::size_t end; (end = worker.pending.find('\n')) != std::string::npos;) {
        std::string line = worker.pending.substr(0, end);
        worker.pending.erase(0, end + 1);
        std::size_t space = line.find(' ');
        if (space == std::string::npos) return false;
        std::optional<long long> task = parseWholeNumber(line.substr(0, space));
        if (!task || *task < 0 || static_cast<std::size_t>(*task) >= records.size() ||
            !decodeRecord(line.substr(space + 1), records[*task]))
            return false;
        done[*task] = true;
        if (onDone) onDone(static_cast<std::size_t>(*task));
        ++worker.reported;
        handOut(worker, next, records.size());
    }
    return true;
}

// Reads every worker's reports until all have closed.
bool collect(std::vector<Worker>& workers, std::vector<sim::RunRecord>& records, std::vector<bool>& done,
             std::size_t& next, const TaskDone& onDone) {
    std::vector<pollfd> open;
    for (const Worker& w : workers) open.push_back({w.fd, POLLIN, 0});
    bool sound = true;
    for (std::size_t left = open.size(); left > 0;) {
        if (::poll(open.data(), open.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        for (std::size_t i = 0; i < open.size(); ++i) {
            if (open[i].fd < 0 || open[i].revents == 0) continue;
            char buffer[4096];
            ssize_t n = ::read(open[i].fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                workers[i].pending.append(buffer, static_cast<std::size_t>(n));
                sound = takeLines(workers[i], records, done, next, onDone) && sound;
                continue;
            }
            ::close(open[i].fd);
            open[i].fd = -1;
            if (workers[i].tasksFd >= 0) ::close(workers[i].tasksFd);
            workers[i].tasksFd = -1;
            --left;
        }
    }
    return sound;
}

std::string howItEnded(int status) {
    if (WIFSIGNALED(status))
        return std::string("signal ") + std::to_string(WTERMSIG(status)) + " (" +
               strsignal(WTERMSIG(status)) + ")";
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

bool playTasks(const std::vector<sim::SimLevel>& levels, const std::vector<SimTask>& tasks, sim::BotKind bot,
               int jobs, std::vector<sim::RunRecord>& records, std::string& why, const TaskDone& onDone) {
    records.assign(tasks.size(), {});
    std::size_t workerCount =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)), tasks.size());
    if (workerCount <= 1) {
        for (std::size_t t = 0; t < tasks.size(); ++t) {
            records[t] = playTask(levels, tasks[t], bot);
            if (onDone) onDone(t);
        }
        return true;
    }
    std::vector<Worker> workers(workerCount);
    // A worker's report pipe is closed in the parent only when it ends, and
    // no worker may hold another's pipes open.
    ::signal(SIGPIPE, SIG_IGN);
    for (std::size_t w = 0; w < workerCount; ++w) {
        int reports[2], handed[2];
        if (::pipe(reports) != 0 || ::pipe(handed) != 0) {
            why = std::string("no pipe for a worker: ") + std::strerror(errno);
            return false;
        }
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(reports[0]);
            ::close(handed[1]);
            for (std::size_t earlier = 0; earlier < w; ++earlier) {
                ::close(workers[earlier].fd);
                ::close(workers[earlier].tasksFd);
            }
            runWorker(levels, tasks, bot, handed[0], reports[1]);
        }
        ::close(reports[1]);
        ::close(handed[0]);
        if (pid < 0) {
            ::close(reports[0]);
            ::close(handed[1]);
            why = std::string("no worker process: ") + std::strerror(errno);
            workers.resize(w);
            break;
        }
        workers[w].pid = pid;
        workers[w].fd = reports[0];
        workers[w].tasksFd = handed[1];
    }
    // Each worker starts with one run and is handed the next as it reports one:
    // the runs are shared as they finish, not in fixed blocks.
    std::size_t next = 0;
    for (Worker& worker : workers) handOut(worker, next, tasks.size());
    std::vector<bool> done(tasks.size(), false);
    bool sound = collect(workers, records, done, next, onDone);
    for (const Worker& worker : workers) {
        int status = 0;
        while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (worker.reported >= worker.handed.size()) continue;
        // A worker plays its runs in order: the first one it did not report is the one it died in.
        std::size_t t = worker.handed[worker.reported];
        if (why.empty())
            why = "the run with seed " + std::to_string(tasks[t].seed) + " of " +
                  levels[tasks[t].level].file + " ended its worker (" + howItEnded(status) + ")";
        sound = false;
    }
    if (!why.empty() && sound) sound = false;
    if (sound && next < tasks.size()) why = "the workers ended before every run was played";
    if (!sound && why.empty()) why = "a worker sent a report that cannot be read";
    return sound && why.empty();
}

bool playLevels(const std::vector<sim::SimLevel>& levels, int runs, long long seed, sim::BotKind bot,
                int jobs, const std::string& verb, std::vector<std::vector<sim::RunRecord>>& records,
                std::string& why) {
    if (levels.size() * static_cast<std::size_t>(runs) > kMaxRunsInAll) {
        why = "that is over " + std::to_string(kMaxRunsInAll) + " runs in all; ask for fewer at once";
        return false;
    }
    // A board logs a line as it is built; runs by the thousand would keep them all.
    qv::setLogSink([](const std::string&) {});
    std::vector<SimTask> tasks;
    for (std::size_t l = 0; l < levels.size(); ++l) {
        for (int i = 0; i < runs; ++i) tasks.push_back({l, seed + i});
    }
    std::vector<sim::RunRecord> played;
    ProgressLine progress(verb, std::vector<std::size_t>(levels.size(), static_cast<std::size_t>(runs)));
    if (!playTasks(levels, tasks, bot, jobs, played, why,
                   [&](std::size_t t) { progress.runDone(tasks[t].level); }))
        return false;
    records.assign(levels.size(), {});
    for (std::size_t t = 0; t < tasks.size(); ++t) records[tasks[t].level].push_back(std::move(played[t]));
    return true;
}

std::string encodeRecord(const sim::RunRecord& r) {
    std::ostringstream out;
    out << r.seed << ' ' << r.result << ' ' << r.score << ' ' << r.stars << ' ' << r.movesLeft << ' '
        << r.shuffles << ' ' << r.swapsPlayed << ' ' << r.deadBoard << ' ' << r.wonWithMoreMoves << ' '
        << r.startingBoard << ' ' << r.swaps.size();
    for (const sim::Swap& s : r.swaps) out << ' ' << s.row << ' ' << s.col << ' ' << s.direction;
    std::string reason = r.stuckReason;
    for (char& c : reason) {
        if (c == '\n') c = ' ';
    }
    out << " |" << reason;
    return out.str();
}

bool decodeRecord(const std::string& line, sim::RunRecord& r) {
    std::size_t bar = line.find(" |");
    if (bar == std::string::npos) return false;
    std::istringstream in(line.substr(0, bar));
    int result = 0;
    std::size_t swaps = 0;
    in >> r.seed >> result >> r.score >> r.stars >> r.movesLeft >> r.shuffles >> r.swapsPlayed >>
        r.deadBoard >> r.wonWithMoreMoves >> r.startingBoard >> swaps;
    if (!in || result < sim::RunRecord::kWon || result > sim::RunRecord::kStuck) return false;
    r.result = static_cast<sim::RunRecord::Result>(result);
    r.swaps.clear();
    for (std::size_t i = 0; i < swaps; ++i) {
        int row = 0, col = 0, direction = 0;
        if (!(in >> row >> col >> direction) || direction < DRAG_NONE || direction > DRAG_DOWN) return false;
        r.swaps.push_back({row, col, static_cast<DragDirection>(direction)});
    }
    r.stuckReason = line.substr(bar + 2);
    return true;
}

}  // namespace qvtool
