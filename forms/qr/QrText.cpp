/*
 * Cuts texts by position without checking that they are digits; callers that need digits must ask
 * IsNumericQr themselves.
 */
#include "forms/qr/QrText.h"

#include <algorithm>

namespace quembry::QRCOde {

std::string LastQrPiece(const std::string& text) {
    const auto slash = text.rfind('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

bool IsNumericQr(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<ClassicFields> CutClassicFields(const std::string& code) {
    if (code.size() < 4) return std::nullopt;
    ClassicFields f;
    f.kurumID = code.substr(0, 3);
    f.examType = code.substr(3, 1);
    // A short code such as "12345" gives "123" and "4"; isShortQr keeps its default of true and
    // the other fields stay empty.
    if (code.size() <= 6) return f;
    if (code.size() < 14) return std::nullopt;
    f.examID = code.substr(4, 7);
    f.bookletId = code.substr(11, 1);
    f.oturumType = code.substr(12, 2);
    // This overlaps the booklet and sitting fields; the exam type decides which reading applies.
    f.opticType = code.substr(11, 2);
    f.sonRakam = code.substr(13, 1);
    f.isShortQr = false;
    return f;
}

bool IsClassicTestType(const std::string& examType) {
    return examType == "1" || examType == "2" || examType == "6" || examType == "8";
}

}  // namespace quembry::QRCOde
