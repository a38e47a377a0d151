// The localisation formatter over texts from string tables and servers: "{0}" and
// "{0:plural:a|b}" with any text, index and argument.
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "runtime/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    static const char* locales[] = {"en", "de", "pl", "ru", "ar", "ja", "xx"};
    const std::vector<rt::FormatArg> args = {1, 2.5, "name", -3, 1000000};
    const std::string formatted = rt::Localization::Format(locales[data[0] % 7], text, args);
    // Without a placeholder the text comes back as it was.
    if (text.find_first_of("{}") == std::string::npos) FUZZ_CHECK(formatted == text);
    return 0;
}
