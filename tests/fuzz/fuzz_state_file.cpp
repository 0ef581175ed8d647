// libFuzzer harness: any bytes as a --load-state file. What parses must fit the store, and the dump
// of that store must load back to the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/StateJson.hpp"
#include "platform/log/Log.hpp"
#include "platform/store/Store.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static platform::Log& log = *[] {
        auto* l = new platform::Log;
        l->setEcho(false);
        return l;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto entries = app::parseState(text, error);
    if (!entries) return 0;
    platform::Store store({}, log);
    store.replaceAll(*entries);
    const auto back = app::parseState(app::dumpState(store), error);
    if (!back) std::abort();  // the game would refuse its own dump
    platform::Store copy({}, log);
    copy.replaceAll(*back);
    if (copy.entries() != store.entries()) std::abort();
    return 0;
}
