// The settings store with a full player's worth of entries (160 levels with
// stars and open flags, boosters, counters): one setter's flush, which the
// game makes on the frame-loop thread after every change, and a getter
// through the shared store, which the level map calls hundreds of times.
// Run it with QUORVALE_DATA on the disk you care about (default: /tmp).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/io/file_utils.h"
#include "platform/io/settings_store.h"

namespace {

std::string benchFolder() {
    auto dir = std::filesystem::temp_directory_path() / "qv-bench-settings";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string() + "/";
}

void fill(qv::SettingsStore& store) {
    for (int level = 1; level <= 160; ++level) {
        store.setInt("level_" + std::to_string(level), level % 4);
        store.setBool("level" + std::to_string(level), true);
        store.setBool("setShouldGuide" + std::to_string(level), level < 4);
    }
    for (const char* key : {"propone", "proptwo", "propthree", "propfour", "usergoals", "nextlevel"}) {
        store.setInt(key, 3);
    }
    store.setFloat("1setTotalSpendMoney", 3.98f);
    store.flush();
}

void BM_FlushAfterOneChange(benchmark::State& state) {
    qv::SettingsStore store(benchFolder());
    fill(store);
    int gems = 0;
    for (auto _ : state) {
        store.setInt("usergoals", ++gems);
        benchmark::DoNotOptimize(store.flush());
    }
}
BENCHMARK(BM_FlushAfterOneChange)->Unit(benchmark::kMicrosecond);

void BM_GetThroughTheSharedStore(benchmark::State& state) {
    qv::FileUtils::getInstance()->setWritablePath(benchFolder());
    fill(*qv::SettingsStore::getInstance());
    int level = 0;
    for (auto _ : state) {
        level = level % 160 + 1;
        benchmark::DoNotOptimize(qv::SettingsStore::getInstance()->getInt("level_" + std::to_string(level)));
    }
}
BENCHMARK(BM_GetThroughTheSharedStore);

}  // namespace
