/*
 * Starts an FS.syncfs run after each write below the data folder, or on an explicit flush. Both
 * ways share Module.griplingStorage, which must exist before the first call.
 */
#include "web/browser_storage.h"

#include <emscripten.h>

#include "platform/core/file_io.h"

namespace gripling {
namespace {

// One syncfs at a time; what is saved during one is carried by the next, started when it ends.
EM_JS(void, SyncBrowserStorage, (), {
    var state = Module.griplingStorage;
    if (state.running) {
        // One flag is enough: three writes during a run cause a single further run.
        state.pending = true;
        return;
    }
    state.running = true;
    var run = function() {
        FS.syncfs(false, function(error) {
            if (error) {
                state.failed++;
                err('saves: the browser storage refused a write: ' + error);
            } else {
                state.written++;
            }
            // Waiters stay queued through a pending run, so they get the last run's result.
            if (state.pending) {
                state.pending = false;
                run();
                return;
            }
            state.running = false;
            var waiting = state.waiting;
            state.waiting = [];
            waiting.forEach(function(resolve) { resolve(!error); });
        });
    };
    run();
});

bool UnderDataFolder(const std::filesystem::path& file) {
    // The comparison is purely lexical: "/data/../x" normalizes to "/x", whose relative path
    // starts with "..", and is refused.
    const auto relative = file.lexically_normal().lexically_relative(kBrowserDataFolder);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

void PersistSavesToBrowserStorage() {
    platform::SetAfterWriteHook([](const std::filesystem::path& file) {
        if (UnderDataFolder(file)) SyncBrowserStorage();
    });
}

void FlushBrowserStorage() { SyncBrowserStorage(); }

}  // namespace gripling
