#include "app/web/WebTarget.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "app/GameApp.hpp"
#include "platform/log/Log.hpp"
#include "platform/web/BrowserBackKey.hpp"
#include "platform/web/BrowserLoop.hpp"
#include "platform/web/BrowserNotifications.hpp"

namespace app {

namespace {

// The page packs scenes/ and assets/ here, and mounts its lasting storage at kSaveFolder.
constexpr const char* kContentFolder = "/content";
constexpr const char* kSaveFolder = "/save";
// Commits about every 100 ms, as the desktop's writer thread does.
constexpr long long kFramesPerCommit = 6;

// The one game of the page, for the functions the page calls.
GameApp* pageGame = nullptr;

// The page's side (JavaScript; clang-format would split its === and => apart).
// clang-format off
// Why the page has no lasting storage; empty when the save folder is mounted and read back.
EM_JS(char*, storageProblem, (), {
    const why = Module.orbitHopStorageProblem;
    return why === undefined ? 0 : allocateUTF8(String(why));
});

EM_JS(void, tellPageSaved, (), {
    if (Module.orbitHopSaved) Module.orbitHopSaved();
});

EM_JS(void, tellPageFirstFrame, (), {
    if (Module.orbitHopFirstFrame) Module.orbitHopFirstFrame();
});
// clang-format on

std::string& lastText() {
    static std::string text;
    return text;
}

}  // namespace

std::unique_ptr<Target> Target::make() {
    return std::make_unique<WebTarget>();
}

ContentDir WebTarget::content(const std::string& option) const {
    return findContentDir(option.empty() ? kContentFolder : option, nullptr);
}

std::optional<std::filesystem::path> WebTarget::dataFolder(platform::Log& log) const {
    char* problem = storageProblem();
    if (!problem) return std::filesystem::path(kSaveFolder);
    log.error(std::string("saved state: the browser keeps no storage for this page (") + problem +
              "); this session's state is kept in memory only");
    free(problem);
    return std::nullopt;
}

platform::StoreOptions WebTarget::storeOptions() {
    // One copy per origin: no folder lock (the page's file system has none to take).
    platform::StoreOptions options;
    options.writerThread = false;
    options.committed = [] { tellPageSaved(); };
    return options;
}

std::unique_ptr<platform::NotificationService> WebTarget::notifications(platform::NotificationRecord record,
                                                                        platform::Log& log,
                                                                        std::filesystem::path,
                                                                        const platform::Clock& clock) {
    return std::make_unique<platform::BrowserNotifications>(std::move(record), log, clock);
}

std::unique_ptr<platform::LoopDriver> WebTarget::loop() {
    return std::make_unique<platform::BrowserLoop>();
}

void WebTarget::started(GameApp& app) {
    pageGame = &app;
}

void WebTarget::frameDone(GameApp& app) {
    if (++frames_ == 1) tellPageFirstFrame();
    if (frames_ % kFramesPerCommit == 0) app.flushSave();
}

}  // namespace app

// What the page calls (window.orbitHop and its lifecycle handlers). The texts stay valid until the
// next call.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* orbit_hop_dump_ui() {
    app::lastText() = app::pageGame ? app::pageGame->uiJson() : "{}";
    return app::lastText().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* orbit_hop_dump_state() {
    app::lastText() = app::pageGame ? app::pageGame->stateJson() : "{}";
    return app::lastText().c_str();
}

// The page is hidden or closing: everything written goes to the file now (the page then copies it
// to its lasting storage at once).
EMSCRIPTEN_KEEPALIVE void orbit_hop_page_hidden() {
    if (app::pageGame) app::pageGame->flushSave();
}

// The browser's back action: the back key goes down (1) or up (0).
EMSCRIPTEN_KEEPALIVE void orbit_hop_back(int down) {
    platform::BrowserBackKey::send(down != 0);
}
}
