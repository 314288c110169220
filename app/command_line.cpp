/*
 * Turns the program's arguments into a CommandLine, or into an exit code when the run should end
 * at once. The options are declared first, most of them bound straight to fields of one local
 * CommandLine, which parsing then fills. Seed and size are taken as text and converted after
 * parsing, inside the same try block, so their refusals and the checks across options reach the
 * same handlers as the parser's own errors.
 */
#include "app/command_line.h"

#include <iostream>
#include <regex>

#include <CLI/CLI.hpp>

#include "platform/core/message_text.h"

namespace gripling {
namespace {

// Both limits are inclusive. The help text of --size spells them out by hand, so change the two
// together.
constexpr int kSmallestSide = 16;
constexpr int kLargestSide = 16384;

// A seed is written in decimal digits only: no sign (-1 must not wrap round to the largest seed), no blanks, not
// empty, and at most the largest 64-bit number.
std::uint64_t ParseSeed(const std::string& text) {
    const auto refuse = [&] {
        return CLI::ValidationError("--seed", "expected a whole number from 0 to 18446744073709551615, got " +
                                                  platform::Quoted(text));
    };
    // The largest 64-bit number has 20 digits; longer text is refused even when the extra digits
    // are leading zeros.
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos) throw refuse();
    std::uint64_t value = 0;
    for (const char digit : text) {
        const auto next = static_cast<std::uint64_t>(digit - '0');
        // Tested before multiplying, because unsigned arithmetic wraps silently. After
        // 1844674407370955161, a last digit 5 gives the limit 1844674407370955161 and passes,
        // while a 6 gives 1844674407370955160 and is refused.
        if (value > (UINT64_MAX - next) / 10) throw refuse();
        value = value * 10 + next;
    }
    return value;
}

}  // namespace

ParseResult ParseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    CLI::App app("Gripling: fling the limbs of a soft creature from wall to wall.", "gripling");
    app.set_version_flag("--version", std::string("gripling ") + GRIPLING_VERSION);
    app.add_flag("--headless", line.headless, "Run without a window (simulated 1/60 s frames)");
    app.add_option("--scene", line.scene, "Scene to open (default: Loading, the game, else the Sandbox)");
    // The range here only rules out numbers below 1 and absurdly large ones; UnlistedLevel
    // compares the number with the real list once the game has loaded it.
    app.add_option("--level", line.level, "Play level N (1 is the first) in testing mode")
        ->check(CLI::Range(1, 1000000000));
    app.add_option("--frames", line.frames, "Frames to run, then exit")->check(CLI::Range(1, 1000000000));
    // Read as text so that ParseSeed alone decides what counts as a number; without the option,
    // line.seed stays unset and the run picks its own default.
    std::optional<std::string> seed;
    app.add_option("--seed", seed, "Seed of the random source, 0 to 18446744073709551615 (headless default: 1)");
    app.add_option("--data-dir", line.dataDirectory, "Folder for saves and logs (default: XDG data folder)");
    app.add_option("--content", line.contentDirectory, "Content folder (default: the built-in one)")
        ->check(CLI::ExistingDirectory);
    std::string size;
    app.add_option("--size", size, "Window size WxH, each from 16 to 16384 (default 540x960)");
    app.add_option("--screenshot", line.screenshot, "Write a PNG of the last frame to FILE");
    auto* replay = app.add_option("--replay", line.replay, "Play back the pointer events of FILE")
                       ->check(CLI::ExistingFile);
    auto* record = app.add_option("--record", line.record, "Record the pointer events of this run to FILE");
    replay->excludes(record);
    app.add_option("--audio-out", line.audioOut, "Write the run's sound to FILE as a 16-bit WAV (headless)");
    app.add_option("--trace", line.trace, "Write every physics body's pose and speed to FILE, one JSON line a frame");
    app.add_flag("--validate", line.validate, "Load every piece of content and report every error");
    app.add_flag("--bench", line.bench, "Report the frame cost of the run (headless)");
    app.add_flag("--until-outcome", line.untilOutcome,
                 "End the run a second after the level is won or lost (headless)");
    auto* watch = app.add_flag("--watch", line.watch,
                               "Restart the level when its content changes on disk (default: in a window on the "
                               "source tree's content, unless recording or replaying)");
    // Since the two flags exclude each other, both being false is what leaves the choice to
    // WatchesContent.
    app.add_flag("--no-watch", line.noWatch, "Never reload changed content")->excludes(watch);
    try {
        app.parse(argc, argv);
        if (seed) line.seed = ParseSeed(*seed);
        if (!size.empty()) {
            // Five digits a side keep std::stoi far from overflow: 99999 at most.
            static const std::regex shape(R"((\d{1,5})x(\d{1,5}))");
            std::smatch match;
            const auto fits = [](int pixels) { return pixels >= kSmallestSide && pixels <= kLargestSide; };
            // The shape must be tested first, as the groups are filled only by a match. 540x960
            // passes; 8x960 matches the shape but fails because 8 is below 16.
            if (!std::regex_match(size, match, shape) || !fits(std::stoi(match[1])) || !fits(std::stoi(match[2])))
                throw CLI::ValidationError("--size", "expected WxH such as 540x960, each from " +
                                                         std::to_string(kSmallestSide) + " to " +
                                                         std::to_string(kLargestSide) + ", got " + platform::Quoted(size));
            line.width = std::stoi(match[1]);
            line.height = std::stoi(match[2]);
        }
        // With a window the device plays the sound; only a headless run mixes every frame itself.
        if (!line.audioOut.empty() && !line.headless)
            throw CLI::ValidationError("--audio-out", "needs --headless");
        if (line.untilOutcome && !line.headless) throw CLI::ValidationError("--until-outcome", "needs --headless");
    } catch (const CLI::CallForHelp&) {
        // CLI11 reports help and version by throwing types derived from CLI::Error, so these two
        // handlers must stay ahead of the general one, or both would exit with 2.
        std::cout << app.help();
        return {std::nullopt, 0};
    } catch (const CLI::CallForVersion& version) {
        std::cout << version.what() << '\n';
        return {std::nullopt, 0};
    } catch (const CLI::Error& error) {
        std::cerr << "gripling: " << platform::OneLine(error.what(), 300) << " (see --help)\n";
        return {std::nullopt, 2};
    }
    return {line, 0};
}

}  // namespace gripling
