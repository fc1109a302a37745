// The lists that bakers and verbs add themselves to from their own files.

#include <string>
#include <vector>

#include "baker.h"

namespace bake {

std::vector<BakerEntry>& Bakers() {
    static std::vector<BakerEntry> bakers;
    return bakers;
}

bool Register(std::string name, Baker run) {
    Bakers().push_back({std::move(name), std::move(run)});
    return true;
}

std::vector<VerbEntry>& Verbs() {
    static std::vector<VerbEntry> verbs;
    return verbs;
}

bool RegisterVerb(std::string name, std::string usage, Verb run) {
    Verbs().push_back({std::move(name), std::move(usage), std::move(run)});
    return true;
}

}  // namespace bake
