#pragma once
#include <source_location>
#include <string>
#include <string_view>

namespace engine {

// Reports a mistake of content or of a caller that the code steps around. The first time a place (file
// and line) reports one, the log gets one warning "<file>:<line>: <what was wrong>; <what happens
// instead>"; later reports from the same place stay quiet, so a mistake met every frame costs one line.
// Returns `ok`, so a guard reads
//
//   if (!engine::check(popup != nullptr, "template '" + path + "' has no popup", "nothing opens")) return;
//
bool check(bool ok, std::string_view what, std::string_view instead,
           std::source_location where = std::source_location::current());

// A number as a refusal shows it: "NaN", "+inf", "-inf", or its general text.
std::string number_text(float value);

// Forgets which places have reported: each engine starts with none.
void forget_reported_checks();

// A path as checks show it: from the top folder of the source tree on ("engine/core/Check.cpp").
std::string source_path(std::string_view file);

}  // namespace engine
