#pragma once

#include "omr/classic/ClassicTemplates.h"

#include <string>

namespace quembry::OpticReads::TestSupport {

// A filled-in sheet of `d` that differs from type to type: some questions left empty, every
// option used.
inline std::string AnswersFor(const ClassicDesign& d) {
    std::string answers;
    const int seed = std::stoi(d.code);
    for (int q = 0; q < d.questions; ++q) {
        const int pick = (q * 7 + seed * 3 + q / 5) % (d.options + 1);
        answers += pick == d.options ? 'O' : static_cast<char>('A' + pick);
    }
    return answers;
}

inline std::string StudentFor(const ClassicDesign& d) {
    std::string digits;
    for (int k = 0; k < d.studentNo.length; ++k) digits += static_cast<char>('0' + (k * 3 + std::stoi(d.code)) % 10);
    return digits;
}

// The key every answer is read against: all "A", so that the letters read are what counts.
inline std::string KeyFor(const ClassicDesign& d) { return std::string(static_cast<std::size_t>(d.questions), 'A'); }

}  // namespace quembry::OpticReads::TestSupport
