// gripling_fuzz: runs a fuzz target over files, then over mutations of them, without libFuzzer (any compiler,
// any build; the sanitizer build is where it earns its keep). Deterministic: the same seed makes the same inputs.
//
//   gripling_fuzz TARGET [--mutations N] [--seed S] PATH...   (PATH: files, or folders read recursively)
//
// An input that stops the run is named on stderr; a mutated one is also left in fuzz-TARGET-input in the current
// folder, to replay with `gripling_fuzz TARGET fuzz-TARGET-input`.
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_targets.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with __SANITIZE_ADDRESS__, Clang through __has_feature. The Clang
// test is nested because a preprocessor without __has_feature could not parse the call, even
// behind a defined() in the same condition.
#define GRIPLING_FUZZ_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GRIPLING_FUZZ_SANITIZED 1
#endif
#endif
#ifdef GRIPLING_FUZZ_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

// ReadBytes keeps at most the first 1,048,576 bytes of a file; what follows is neither run nor
// mutated.
constexpr std::size_t kLongestInput = 1 << 20;
// Mutate cuts its result to this length, while MutateJson gives up on a longer one, since JSON cut
// short would no longer parse.
constexpr std::size_t kLongestMutation = 64 * 1024;

// What is running, for the last words of a crashed run (written with write(2) from a signal handler).
char s_Current[4096] = "";

// Runs inside a signal handler and as the sanitizer's death callback, so it uses only write(2) and
// strlen on static text: no allocation, no streams, nothing that could hang on a lock the stopped
// code holds.
void SayWhatStopped() {
    const char* prefix = "fuzz: the input that stopped the run: ";
    [[maybe_unused]] auto a = ::write(2, prefix, std::strlen(prefix));
    [[maybe_unused]] auto b = ::write(2, s_Current, std::strlen(s_Current));
    [[maybe_unused]] auto c = ::write(2, "\n", 1);
}

// Puts the default action back before raising the signal again, so the process still dies of the
// original signal, with its usual exit status. With this handler left in place the raise would
// only come back here.
void OnFatalSignal(int signal) {
    SayWhatStopped();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Must be called before the target runs, since the handler can only print what is already in the
// buffer. A label longer than 4095 characters is cut, and the "%s" keeps a percent sign in a path
// from being read as a format.
void SetCurrent(const std::string& label) {
    std::snprintf(s_Current, sizeof s_Current, "%s", label.c_str());
}

// Appends to files, so several PATH arguments add up. A folder gives the regular files at any
// depth below it; a path that is neither file nor folder ends the program with status 2, like the
// usage errors in main.
void Collect(const fs::path& path, std::vector<fs::path>& files) {
    std::error_code error;
    if (fs::is_directory(path, error)) {
        for (auto it = fs::recursive_directory_iterator(path, error); !error && it != fs::recursive_directory_iterator();
             it.increment(error))
            if (it->is_regular_file()) files.push_back(it->path());
    } else if (fs::is_regular_file(path, error)) {
        files.push_back(path);
    } else {
        std::cerr << "fuzz: " << path.string() << " is neither a file nor a folder\n";
        std::exit(2);
    }
}

Bytes ReadBytes(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::stringstream buffer;
    buffer << stream.rdbuf();
    return buffer.str().substr(0, kLongestInput);
}

// Pieces that change what JSON and the loaders see: structure, the edges of number types, names the content uses.
const std::vector<std::string> kTokens = {
    "{", "}", "[", "]", "\"", ",", ":", "null", "true", "false", "0", "-1", "1e400", "-1e400", "2147483648",
    "4294967296", "18446744073709551616", "-9223372036854775809", "1.5", "1e-400", "\"\\u0000\"", "\"\\n\"",
    "\"\\ud800\"", "\xff", "\"type\"", "\"template\"", "\"children\"", "\"components\"", "\"id\"", "\"asset\"",
    "\"overrides\"", "\"args\"", "\"target\"", "\"operation\"", "\"frames\"", "\"events\"", "\"width\"", "\"height\"",
    "--seed", "--size", "--scene", "--frames", "--replay", "--record", "--data-dir", "--content", "--validate",
    "--headless", "--level", "\"#BoxCollider\"", "\"MeshRenderer\"", "\"Creature\"", "[[[[[[[[", "]]]]]]]]",
};

// Applies one to four random edits to a copy of the input, treating it as plain bytes, so the
// result need not parse. All choices come from the given generator, which is why an added or
// removed draw changes every later input of a seed.
Bytes Mutate(const Bytes& input, const std::vector<Bytes>& corpus, std::mt19937_64& random) {
    Bytes out = input;
    // Zero is answered without a draw, because a remainder by zero is undefined.
    auto below = [&](std::size_t n) { return n == 0 ? std::size_t{0} : static_cast<std::size_t>(random() % n); };
    const int steps = 1 + static_cast<int>(below(4));
    for (int step = 0; step < steps; ++step) {
        // The + 1 lets an insertion land at the very end, and makes 0 a valid place in an empty
        // input.
        const std::size_t at = below(out.size() + 1);
        switch (below(8)) {
            case 0:  // flip a bit
                if (!out.empty()) out[below(out.size())] ^= static_cast<char>(1 << below(8));
                break;
            case 1:  // a random byte
                out.insert(at, 1, static_cast<char>(below(256)));
                break;
            case 2:  // drop a run
                // The run may reach past the end: erase stops there, as substr does in the cases
                // below.
                if (!out.empty()) out.erase(below(out.size()), 1 + below(16));
                break;
            case 3: {  // repeat a run
                if (out.empty()) break;
                const std::size_t from = below(out.size());
                // Copied out first, because each insertion shifts the bytes of out. At most 8
                // copies of 64 bytes are added, 512 in all.
                const Bytes piece = out.substr(from, 1 + below(64));
                for (std::size_t times = 1 + below(8); times > 0; --times) out.insert(at, piece);
                break;
            }
            case 4:  // a token
            case 5:
                out.insert(at, kTokens[below(kTokens.size())]);
                break;
            case 6: {  // a piece of another input
                const Bytes& other = corpus[below(corpus.size())];
                if (other.empty()) break;
                const std::size_t from = below(other.size());
                out.insert(at, other.substr(from, 1 + below(256)));
                break;
            }
            default: {  // a number changed to an edge
                // The search starts anywhere, so it may land inside a number: in "12345", starting
                // at index 2, the run is "345", and the edge "0" gives "120". When no digit
                // follows the start, the step does nothing.
                const std::size_t digit = out.find_first_of("0123456789", below(out.size() + 1));
                if (digit == Bytes::npos) break;
                std::size_t end = digit;
                while (end < out.size() && std::isdigit(static_cast<unsigned char>(out[end]))) ++end;
                // Values on both sides of a limit: 255 and 256 for a byte, 2147483647 and
                // 2147483648 for a signed 32-bit integer, 1e38 and 1e39 for a float. The row of
                // nines is beyond 64 bits.
                static const char* const kEdges[] = {"0", "-1", "255", "256", "65536", "2147483647", "2147483648",
                                                     "99999999999999999999", "1e38", "1e39", "3"};
                out.replace(digit, end - digit, kEdges[below(std::size(kEdges))]);
                break;
            }
        }
        // Cut after each step rather than once at the end, so the following steps work on a
        // bounded string even when the input was a 1 MiB file.
        if (out.size() > kLongestMutation) out.resize(kLongestMutation);
    }
    return out;
}

using Json = nlohmann::json;

// Lists the node itself before its children, so the list is never empty and its first entry is the
// root. The pointers lead into the tree and last only until it is changed.
void CollectNodes(Json& node, std::vector<Json*>& nodes) {
    nodes.push_back(&node);
    if (node.is_structured())
        for (auto& child : node) CollectNodes(child, nodes);
}

std::optional<Json> ParsedOrNothing(const Bytes& text) {
    try {
        // A callback that returns false makes the parser discard that value, which keeps deep
        // nesting out of the tree and so bounds the recursion of CollectNodes.
        const auto limit = [](int depth, Json::parse_event_t, Json&) { return depth <= 64; };
        Json parsed = Json::parse(text, limit);
        if (parsed.is_discarded()) return std::nullopt;
        return parsed;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Mutates a JSON input as JSON: values to the edges of their kinds, keys dropped or brought in from another
// input, list items repeated, parts of other inputs grafted in. The result still parses, so it reaches the loaders.
std::optional<Bytes> MutateJson(const Bytes& input, const std::vector<Bytes>& corpus, std::mt19937_64& random) {
    auto below = [&](std::size_t n) { return n == 0 ? std::size_t{0} : static_cast<std::size_t>(random() % n); };
    std::optional<Json> tree = ParsedOrNothing(input);
    // Not JSON: main then falls back to Mutate for this round.
    if (!tree) return std::nullopt;
    static const Json kValues[] = {-1, 0, 1, 2, 5, 6, 255, 1000, 2147483647, 2147483648LL, -2147483649LL,
                                   10000000, 1.5, -0.0, 1e30, 1e-30, "", "x", "#FF00", "#GGGGGG", "Cube",
                                   std::string(300, 'w'), true, false, nullptr, Json::array(), Json::object(),
                                   Json::array({0, 0, 0}), Json::array({1, 2, 3, 4}), Json{{"id", "nobody"}},
                                   Json{{"asset", "CoinsData"}}, Json{{"template", "Creature"}}};
    const int steps = 1 + static_cast<int>(below(3));
    for (int step = 0; step < steps; ++step) {
        // Collected anew in each step, because the step before may have erased, replaced or moved
        // the nodes that older pointers led to.
        std::vector<Json*> nodes;
        CollectNodes(*tree, nodes);
        // The root can be picked too, so the whole document may turn into a single number or
        // string.
        Json& node = *nodes[below(nodes.size())];
        switch (below(6)) {
            case 0:
            case 1:
                node = kValues[below(std::size(kValues))];
                break;
            case 2:  // drop a key or an item
                if (node.is_object() && !node.empty()) {
                    auto it = node.begin();
                    std::advance(it, static_cast<long>(below(node.size())));
                    node.erase(it);
                } else if (node.is_array() && !node.empty()) {
                    node.erase(below(node.size()));
                }
                break;
            case 3:  // repeat an item
                // The size limit stops arrays from growing step after step: one of 63 items can
                // reach 71, and is then left alone.
                if (node.is_array() && !node.empty() && node.size() < 64) {
                    // A copy, not a reference: push_back may move the items of the array while it
                    // grows.
                    const Json item = node[below(node.size())];
                    for (std::size_t times = 1 + below(8); times > 0; --times) node.push_back(item);
                }
                break;
            default: {  // graft a part of another input, under a key it had there when it can
                // Parsed into a tree of its own, so the donor stays intact while node changes,
                // even when the corpus pick is the very input being mutated.
                std::optional<Json> other = ParsedOrNothing(corpus[below(corpus.size())]);
                if (!other) break;
                std::vector<Json*> donors;
                CollectNodes(*other, donors);
                const Json& donor = *donors[below(donors.size())];
                if (node.is_object() && other->is_object() && !other->empty()) {
                    auto it = other->begin();
                    std::advance(it, static_cast<long>(below(other->size())));
                    // The key comes from the top level of the other input, while the donor may
                    // come from anywhere in it, so a known key often receives a value of the wrong
                    // kind. A key that node already has is overwritten.
                    node[it.key()] = donor;
                } else {
                    node = donor;
                }
                break;
            }
        }
    }
    // With the replace handler, bytes that are not valid UTF-8 become the replacement character;
    // the default handler would throw.
    Bytes out = tree->dump(-1, ' ', false, Json::error_handler_t::replace);
    if (out.size() > kLongestMutation) return std::nullopt;
    return out;
}

}  // namespace

// Runs each file as it is, then the mutations, and returns 0 only if none of them stopped the
// process. Bad usage returns 2.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: gripling_fuzz TARGET [--mutations N] [--seed S] PATH...\n";
        return 2;
    }
    const std::string name = argv[1];
    gripling::fuzz::Target target = nullptr;
    for (const auto& named : gripling::fuzz::Targets())
        if (name == named.name) target = named.target;
    if (!target) {
        std::cerr << "fuzz: no target " << name << '\n';
        return 2;
    }
    long mutations = 0;
    std::uint64_t seed = 1;
    std::vector<fs::path> files;
    // An option given last, without its value, fails the i + 1 test and is taken for a path.
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--mutations" && i + 1 < argc)
            mutations = std::stol(argv[++i]);
        else if (argument == "--seed" && i + 1 < argc)
            seed = std::stoull(argv[++i]);
        else
            Collect(argument, files);
    }
    // Folders are walked in no specified order, and mutations pick corpus entries by index, so
    // without the sort one seed could give different inputs on different machines.
    std::sort(files.begin(), files.end());
    for (const int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, OnFatalSignal);
#ifdef GRIPLING_FUZZ_SANITIZED
    // A sanitizer report can end the process without raising any of the signals above, so it needs
    // its own way to name the input.
    __sanitizer_set_death_callback(SayWhatStopped);
#endif

    std::vector<Bytes> corpus;
    for (const auto& file : files) {
        corpus.push_back(ReadBytes(file));
        SetCurrent(file.string());
        target(reinterpret_cast<const std::uint8_t*>(corpus.back().data()), corpus.back().size());
    }
    // Without files, mutations start from one empty input; this also keeps the remainder by
    // corpus.size() below from dividing by zero.
    if (corpus.empty()) corpus.emplace_back();
    const std::string inputFile = "fuzz-" + name + "-input";
    std::mt19937_64 random(seed);
    for (long i = 0; i < mutations; ++i) {
        const Bytes& original = corpus[static_cast<std::size_t>(random() % corpus.size())];
        std::optional<Bytes> structured;
        // About half of the rounds try the JSON mutation. Those where it gives nothing use the
        // byte mutation as well.
        if (random() % 2 == 0) structured = MutateJson(original, corpus, random);
        const Bytes input = structured ? *structured : Mutate(original, corpus, random);
        // The temporary stream closes at the end of this statement, so the bytes are handed to the
        // system before the target can crash.
        std::ofstream(inputFile, std::ios::binary | std::ios::trunc) << input;
        SetCurrent(inputFile + " (mutation " + std::to_string(i + 1) + " of seed " + std::to_string(seed) + ")");
        target(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    }
    std::error_code error;
    // Reached only when every input held, so a stopped run leaves its file behind. The error_code
    // form does not throw when there is nothing to remove.
    fs::remove(inputFile, error);
    std::cout << "fuzz " << name << ": " << files.size() << " inputs and " << mutations << " mutations held\n";
    return 0;
}
