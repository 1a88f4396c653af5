#pragma once

#include "forms/fmt/FmtDto.h"

#include <optional>
#include <string>
#include <vector>

namespace quembry::OpticReads {

struct FmtParseResult {
    bool ok = true;
    std::string message;  // why the template was refused
};

// The template file grammar.
class FmtParser {
public:
    // The file's lines split at "\n", "\r" or "\r\n", each distinct line once in order of
    // first appearance, the empty line dropped. A leading UTF-8 byte-order mark is removed.
    static std::vector<std::string> SplitFmtLines(const std::string& text);

    // Parses `dto.raw` into the grid, panels and sittings. A refused template logs an error
    // line with the reason and leaves `dto` partly filled; it must not be used.
    static FmtParseResult ParseFmt(FmtDto& dto);
    // A template file's text split and parsed; none for an empty text or a refused template,
    // with the reason in `error`.
    static std::optional<FmtDto> FromText(const std::string& text, std::string& error);

    // Reads one sitting line ("/SEANCE=id,exam,exam.../"); other lines are ignored.
    static void SetSeace(FmtDto& dto, const std::string& s);

    // A template name is a plain file name: not empty, at most 64 characters, no slash,
    // backslash, colon, NUL or other control character, not "." and no "..". Checked before any file
    // of that name is opened.
    static bool IsPlainTemplateName(const std::string& name);
    // The stored file name of a downloaded template: the URL's last "/" piece with ".fmt"
    // replaced by ".txt"; none when that piece is not a plain file name.
    static std::optional<std::string> FmtFileNameFromUrl(const std::string& url);
};

}  // namespace quembry::OpticReads
