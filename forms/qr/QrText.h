#pragma once

#include <optional>
#include <string>

namespace quembry::QRCOde {

// Text helpers shared by the code classes.

// The last "/"-separated piece of a decoded text.
std::string LastQrPiece(const std::string& text);

// Not empty and ASCII digits only.
bool IsNumericQr(const std::string& text);

// A classic code's fields cut at their fixed positions (see ClassicQr).
struct ClassicFields {
    std::string kurumID;
    std::string examType;
    std::string examID;
    std::string bookletId;
    std::string oturumType;
    std::string opticType;
    std::string sonRakam;
    bool isShortQr = true;
};

// Fewer than 4 characters, or 7 to 13, cannot be cut; 6 or fewer give a short code.
std::optional<ClassicFields> CutClassicFields(const std::string& code);

// Exam types "1", "2", "6" and "8" mark a classic test code.
bool IsClassicTestType(const std::string& examType);

}  // namespace quembry::QRCOde
