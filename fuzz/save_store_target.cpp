// A save file of any bytes. Loading answers a value or the default, never throws; an unreadable file is kept
// aside with its bytes; and saving over it afterwards succeeds and reads back.
#include <fstream>
#include <sstream>
#include <typeinfo>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "platform/content/type_builder.h"
#include "platform/save/save_error.h"
#include "platform/save/save_store.h"

namespace gripling::fuzz {
namespace {

// A record with a number, a list and a string. Its defaults are what the loads below pass as the
// fallback value.
struct SavedWallet {
    int totalCoins = 0;
    std::vector<bool> owned;
    std::string name;
    static void Reflect(platform::TypeBuilder<SavedWallet>& type) {
        type.Field("totalCoins", &SavedWallet::totalCoins).Field("owned", &SavedWallet::owned).Field("name", &SavedWallet::name);
    }
};

// Reads in binary, so the comparison with the fuzzed bytes is exact.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::stringstream buffer;
    buffer << stream.rdbuf();
    return buffer.str();
}

// Reports an escaping std::exception through Broken, with its type and message, so the finding
// names the step that failed.
template <class Call>
void NeverThrows(const char* what, Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Broken(std::string(what) + " let a " + typeid(error).name() + " escape: " + error.what());
    }
}

}  // namespace

int SaveFile(const std::uint8_t* data, std::size_t size) {
    FuzzEngine& fuzz = Engine();
    // The target is called many times in one process; the static initializer registers the type on
    // the first call only.
    static const bool registered = [] {
        platform::RegisterType<SavedWallet>("Fuzz.SavedWallet");
        return true;
    }();
    (void)registered;
    // The count of kept files further down looks at the whole folder, so copies left by an earlier
    // input would be added to it.
    ClearScratch();
    const auto file = fuzz.scratch / "work" / "save.json";
    const std::string bytes = Text(data, size);
    std::ofstream(file, std::ios::binary) << bytes;

    platform::SaveStore store;
    NeverThrows("loading", [&] {
        // The same key is asked for as a record and then as an integer, so a stored value meets a
        // request of another kind.
        store.Load("Coins.0", file, SavedWallet{});
        store.Load("Coins.0", file, 0);
        store.Load("name", file, std::string());
        store.Load("flags", file, std::vector<bool>{});
        store.HasKey("level", file);
    });
    for (const auto& line : fuzz.log.Lines()) CheckMessage(line.text);
    // If the file is still in place after the loads, there is nothing to compare. If it is gone,
    // the several loads together must have left a single copy.
    if (!std::filesystem::exists(file)) {
        // Kept aside: exactly one file holds the bytes as they were.
        int kept = 0;
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
            if (entry.path().filename().string().rfind("save.json.corrupt-", 0) == 0) {
                ++kept;
                if (ReadBytes(entry.path()) != bytes) Broken("an unreadable save was kept aside with other bytes");
            }
        if (kept != 1) Broken("an unreadable save was kept aside " + std::to_string(kept) + " times");
    }
    // Each field differs from its default, so a load that quietly fell back to SavedWallet{} would
    // fail the comparison below.
    NeverThrows("saving", [&] { store.Save("fuzzed", SavedWallet{7, {true, false}, "Ada"}, file); });
    SavedWallet back;
    NeverThrows("loading what was saved", [&] { back = store.Load("fuzzed", file, SavedWallet{}); });
    if (back.totalCoins != 7 || back.owned != std::vector<bool>{true, false} || back.name != "Ada")
        Broken("a record saved over the file does not read back");
    // Otherwise the next input would have its messages checked together with these.
    fuzz.log.Clear();
    return 0;
}

}  // namespace gripling::fuzz
