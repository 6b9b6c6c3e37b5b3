// Plays journeys through the real game, headless, as `quorvale --script`
// plays them, each in a data folder of its own, and keeps what the run
// wrote: its exit status, its output and its trace.
//
//   Run run = play(journey("round_won.journey"), "--level 2 --seed 11");
//   EXPECT_EQ(only(run, {"scene"}).front(), R"("event":"scene","name":"GameFightScene"})");
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"

class JourneyTest : public qv::test::EngineTest {
protected:
    struct Run {
        int status = -1;
        std::string output;
        std::vector<std::string> trace;  // each line without its time
    };

    Run play(const std::string& script, const std::string& more = "") {
        std::string command = std::string("\"") + QV_GAME_BINARY + "\" --headless --script \"" + script +
                              "\" --trace \"" + dataDir() + "trace.jsonl\" --data \"" + dataDir() +
                              "game\" " + more + " > \"" + dataDir() + "out.txt\" 2>&1";
        int status = std::system(command.c_str());
        Run run;
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream out(dataDir() + "out.txt");
        std::stringstream text;
        text << out.rdbuf();
        run.output = text.str();
        std::ifstream trace(dataDir() + "trace.jsonl");
        for (std::string line; std::getline(trace, line);)
            run.trace.push_back(line.substr(line.find(",\"event\"") + 1));
        return run;
    }
    std::string journey(const std::string& name) {
        return std::string(QV_SOURCE_DIR) + "/tests/app/journeys/" + name;
    }
    std::string written(const std::string& text) {
        std::string path = dataDir() + "script.journey";
        std::ofstream(path) << text;
        return path;
    }

    // The lines of the trace that are of these events, in order.
    static std::vector<std::string> only(const Run& run, std::initializer_list<const char*> events) {
        std::vector<std::string> kept;
        for (const std::string& line : run.trace) {
            for (const char* event : events) {
                if (line.rfind(std::string("\"event\":\"") + event + "\"", 0) == 0) kept.push_back(line);
            }
        }
        return kept;
    }
    // Whether `wanted` appear among `lines` in this order (others may come between).
    static bool inOrder(const std::vector<std::string>& lines, std::initializer_list<std::string> wanted) {
        auto at = lines.begin();
        for (const std::string& line : wanted) {
            at = std::find(at, lines.end(), line);
            if (at == lines.end()) return false;
            ++at;
        }
        return true;
    }
};
