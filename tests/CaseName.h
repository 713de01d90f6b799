#pragma once
// Names of parameterised test cases: GoogleTest takes letters, digits and underscores only, and a
// case name must say in words which case it is and stay the same from build to build.

#include <string>
#include <string_view>

namespace zel::test {

// The words of a label as a case name: letters and digits kept, every other run of characters
// one underscore ("at the cap" -> "at_the_cap"); an empty label gives "Empty".
inline std::string CaseName(std::string_view words)
{
    std::string name;
    bool gap = false;
    for (const char ch : words) {
        const bool keep = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
        if (!keep) {
            gap = true;
            continue;
        }
        if (gap && !name.empty())
            name += '_';
        gap = false;
        name += ch;
    }
    return name.empty() ? std::string("Empty") : name;
}

} // namespace zel::test
