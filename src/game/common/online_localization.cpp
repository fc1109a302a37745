#include "game/common/online_localization.h"

#include <cctype>
#include <cstdlib>

namespace Drovenix {

namespace {

std::string LocaleCountry() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value) continue;
        std::string locale(value);
        auto underscore = locale.find('_');
        if (underscore == std::string::npos || locale.size() < underscore + 3) continue;
        std::string code = locale.substr(underscore + 1, 2);
        if (std::isalpha(static_cast<unsigned char>(code[0])) && std::isalpha(static_cast<unsigned char>(code[1]))) {
            for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return code;
        }
    }
    return "US";
}

}  // namespace

eng::Task<void> OnlineLocalization::Initialize() {
    if (ready) co_return;
    ip = "127.0.0.1";
    country = LocaleCountry();
    ready = true;
}

void OnlineLocalization::Forget() {
    ready = false;
    country = "Unknown";
    ip.clear();
}

}  // namespace Drovenix
