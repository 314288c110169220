// Peak resident memory of headless runs: the game as it starts (its first scene, then the one it opens) and
// every shipped scene, 600 frames each, as `/usr/bin/time -v gripling --headless --frames 600 [--scene NAME]`
// measures them. Each run is a process of its own (a peak cannot be told apart from another run's inside one
// process), started from a small one that reports it (peak_memory/peak_memory_run.cpp).
//
// "peak_MB" is in thousands of the kernel's kilobytes (the figure /usr/bin/time prints, divided by 1000), so 25
// reads 25,000 kB. The budget is 25 MB for every run; a run over it says so in its label. The time is the run's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

constexpr double kBudgetMegabytes = 25.0;

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

struct RunOutcome {
    bool ran = false;
    double peakKilobytes = 0;
    std::string error;
};

// Runs the game headless for 600 frames (on `scene`, or as it starts when empty) in a fresh data folder.
RunOutcome RunGame(const std::string& scene) {
    RunOutcome outcome;
    char folderTemplate[] = "/tmp/gripling-peak-XXXXXX";
    if (!mkdtemp(folderTemplate)) {
        outcome.error = "cannot make a data folder";
        return outcome;
    }
    const fs::path dataFolder = folderTemplate;
    std::string command = Quoted(GRIPLING_PEAK_MEMORY_RUN) + " " + Quoted(GRIPLING_GAME_EXECUTABLE) +
                          " --headless --frames 600 --no-watch --data-dir " + Quoted(dataFolder.string());
    if (!scene.empty()) command += " --scene " + Quoted(scene);
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        const int status = pclose(pipe);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) outcome.error = "the run failed: " + command;
    } else {
        outcome.error = "cannot start the game";
    }
    std::error_code ignored;
    fs::remove_all(dataFolder, ignored);
    if (outcome.error.empty() && output.empty()) outcome.error = "the run reported no peak memory";
    if (!outcome.error.empty()) return outcome;
    outcome.peakKilobytes = std::stod(output);
    outcome.ran = true;
    return outcome;
}

void BM_HeadlessPeakMemory(benchmark::State& state, const std::string& scene) {
    double peak = 0;
    for (auto _ : state) {
        const RunOutcome outcome = RunGame(scene);
        if (!outcome.ran) {
            state.SkipWithError(outcome.error.c_str());
            return;
        }
        peak = std::max(peak, outcome.peakKilobytes);
    }
    state.counters["peak_MB"] = peak / 1000.0;
    if (peak / 1000.0 > kBudgetMegabytes) state.SetLabel("over the 25 MB budget");
}

// One benchmark for the game and one for each scene in the content folder, so a new scene is measured too.
const bool kRegistered = [] {
    std::vector<std::string> scenes;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fs::path(GRIPLING_CONTENT_DIR) / "scenes", error))
        if (entry.path().extension() == ".json") scenes.push_back(entry.path().stem().string());
    std::sort(scenes.begin(), scenes.end());
    scenes.insert(scenes.begin(), "");
    for (const std::string& scene : scenes)
        benchmark::RegisterBenchmark(("BM_HeadlessPeakMemory/" + (scene.empty() ? "game" : scene)).c_str(),
                                     BM_HeadlessPeakMemory, scene)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    return true;
}();

}  // namespace
