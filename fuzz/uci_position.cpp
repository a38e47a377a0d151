// The native engine's "position" command reader: "fen ..." or "startpos", then "moves ...". The
// position it sets up stays a consistent board whatever the text.
#include <cstring>
#include <string>

#include "FuzzCheck.h"
#include "engine/Engine.h"
#include "engine/uci_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = (main_tms(), true);
    (void)started;
    std::string args(reinterpret_cast<const char*>(data), size);
    args = args.substr(0, args.find('\0'));  // the engine reads C strings
    for (const char* prefix : {"position ", "position startpos moves "}) {
        uci_parse_cmd((prefix + args).c_str());
        const engine::EnginePosition* pos = engine::CurrentPosition();
        FUZZ_CHECK(pos != nullptr);
        FUZZ_CHECK((pos->occupancy[0] & pos->occupancy[1]) == 0);
        FUZZ_CHECK(pos->all == (pos->occupancy[0] | pos->occupancy[1]));
    }
    return 0;
}
