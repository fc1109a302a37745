#pragma once

#include <functional>
#include <string>
#include <vector>

namespace check {

/// A rule of content that the code takes for granted. It runs after every
/// file has loaded and reports each breach through `fail`, naming the file
/// and the place.
struct Rule {
    std::string name;
    std::function<void(const std::function<void(const std::string&)>& fail)> run;
};

std::vector<Rule>& Rules();

/// Rules register themselves from their own source file:
///   static const bool registered = check::AddRule("bounded maps are large enough", ...);
bool AddRule(std::string name, std::function<void(const std::function<void(const std::string&)>&)> run);

}  // namespace check
