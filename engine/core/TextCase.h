#pragma once
#include <string>

namespace engine {

// Title case of a UTF-8 text by the casing rules of one language, given as a locale id ("en", "tr",
// "pt"). A word starts at a letter and runs over letters, digits and combining marks; any other
// character ends it. The first letter of a word takes its title form and the rest of the word goes to
// lower case, except that a word without a lower-case letter is kept as written (an acronym stays
// upper case). After an apostrophe the word goes on in lower case ("O'neil").
std::string title_case(const std::string& utf8, const std::string& locale);

// Upper case of a UTF-8 text by the casing rules of one language ("i" becomes a dotted capital in "tr").
std::string upper_case(const std::string& utf8, const std::string& locale);

}  // namespace engine
