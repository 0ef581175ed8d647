// libFuzzer harness: any bytes as a --script file; a bad line is an error message, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto script = app::Script::parse(text, "fuzz.txt", error)) (void)script->at(1);
    return 0;
}
