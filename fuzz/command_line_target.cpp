// Arguments separated by NUL bytes, parsed as the game parses its command line. A bad line exits 2 with exactly
// one line on stderr; help and version exit 0; a good line gives values inside their ranges.
#include <iostream>
#include <sstream>
#include <typeinfo>
#include <vector>

#include "app/command_line.h"
#include "fuzz/fuzz_targets.h"

namespace gripling::fuzz {
namespace {

// Sends std::cout and std::cerr into strings for its lifetime.
class CapturedOutput {
public:
    CapturedOutput() : m_Out(std::cout.rdbuf(m_OutText.rdbuf())), m_Err(std::cerr.rdbuf(m_ErrText.rdbuf())) {}
    ~CapturedOutput() {
        std::cout.rdbuf(m_Out);
        std::cerr.rdbuf(m_Err);
    }
    std::string Errors() const { return m_ErrText.str(); }

private:
    std::ostringstream m_OutText, m_ErrText;
    std::streambuf* m_Out;
    std::streambuf* m_Err;
};

}  // namespace

int CommandLine(const std::uint8_t* data, std::size_t size) {
    const std::string text = Text(data, size);
    std::vector<std::string> arguments{"gripling"};
    std::size_t start = 0;
    while (start <= text.size() && arguments.size() < 64) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        arguments.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::vector<const char*> argv;
    for (const auto& argument : arguments) argv.push_back(argument.c_str());

    ParseResult result;
    std::string errors;
    {
        CapturedOutput output;
        try {
            result = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        } catch (const std::exception& error) {
            Broken(std::string("the command line let a ") + typeid(error).name() + " escape: " + error.what());
        }
        errors = output.Errors();
    }
    if (!result.commandLine) {
        if (result.exitCode != 0 && result.exitCode != 2) Broken("exit code " + std::to_string(result.exitCode));
        if (result.exitCode == 2 && (errors.empty() || errors.find('\n') != errors.size() - 1))
            Broken("a refused command line did not say why in one line: " + errors);
        return 0;
    }
    const auto& line = *result.commandLine;
    if (line.width < 16 || line.width > 16384 || line.height < 16 || line.height > 16384)
        Broken("a screen of " + std::to_string(line.width) + "x" + std::to_string(line.height));
    if (line.frames && *line.frames < 1) Broken("a run of " + std::to_string(*line.frames) + " frames");
    return 0;
}

}  // namespace gripling::fuzz
