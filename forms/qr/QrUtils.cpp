/*
 * Reads fields out of parsed codes and assembles new 28-digit FMT codes from them. The getters ask
 * the classic code first and the FMT code second, and use a code only if it is valid. The
 * converters bring values to their field width with ConvertToQrProperty and join them in
 * GeneralCode, whose positions must match the layout that FmtQr reads.
 */
#include "forms/qr/QrUtils.h"

#include <charconv>

namespace quembry::QRCOde {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string Prop(const AbsQr& qr, QrProperty key) { return qr.GetProperty(key).value_or(""); }

std::string GeneralCode(const std::string& institution, const std::string& examType, const std::string& examId,
                        const std::string& opticType) {
    // The widths add up to 28: institution 3, exam type 2, exam id 9, student 7, optic type 3,
    // then 4 zeros for booklet, sitting and the spare digit. Only the optic type is padded here,
    // so callers must pass the first three parts at full width.
    return institution + examType + examId + "0000000" + QrUtils::ConvertToQrProperty(opticType, 3) + "0000";
}

}  // namespace

std::optional<std::int32_t> QrUtils::GetInt(const std::optional<std::string>& val) {
    if (!val) return std::nullopt;
    std::size_t b = 0;
    std::size_t e = val->size();
    while (b < e && IsSpace((*val)[b])) ++b;
    while (e > b && IsSpace((*val)[e - 1])) --e;
    // std::from_chars accepts a minus sign but no plus sign, so a leading plus is skipped by hand.
    if (b < e && (*val)[b] == '+') ++b;
    if (b == e) return std::nullopt;
    std::int32_t out = 0;
    const char* first = val->data() + b;
    const char* last = val->data() + e;
    const auto [ptr, ec] = std::from_chars(first, last, out);
    // Checking the end pointer rejects a text with a tail such as "12a"; a number beyond 32 bits
    // is reported through ec.
    if (ec != std::errc{} || ptr != last) return std::nullopt;
    return out;
}

std::string QrUtils::ConvertToQrProperty(const std::optional<std::string>& input, int length) {
    if (!input || input->empty()) return "";
    if (static_cast<int>(input->size()) >= length) return *input;
    return std::string(static_cast<std::size_t>(length) - input->size(), '0') + *input;
}

bool QrUtils::isFmtGeneralOptic(const std::string& qr, std::optional<std::int32_t>& examId) {
    // Clearing first keeps a caller's old value from surviving an unusable code. A valid code with
    // a nonzero exam id returns false but still hands that id back.
    examId.reset();
    const auto code = BaseQr::FromText(qr);
    if (!code || code->QrCode().size() != 28 || !code->IsValidQr()) return false;
    examId = GetInt(code->GetProperty(QrProperty::ExamId));
    return examId.has_value() && *examId == 0;
}

bool QrUtils::isFmtGeneralOptic(const std::string& qr) {
    std::optional<std::int32_t> examId;
    return isFmtGeneralOptic(qr, examId);
}

std::optional<std::string> QrUtils::GetExamId(const BaseQr& input) {
    if (input.classicQr() && input.classicQr()->IsValidQr()) return input.classicQr()->GetProperty(QrProperty::ExamId);
    if (input.fmtQr() && input.fmtQr()->IsValidQr()) return input.fmtQr()->GetProperty(QrProperty::ExamId);
    return std::nullopt;
}

std::optional<std::string> QrUtils::GetOpticType(const BaseQr& input) {
    if (input.classicQr() && input.classicQr()->IsValidQr()) {
        return input.classicQr()->GetProperty(QrProperty::OpticType);
    }
    if (input.fmtQr() && input.fmtQr()->IsValidQr()) return input.fmtQr()->GetProperty(QrProperty::OpticType);
    return std::nullopt;
}

// An invalid code has no fields to rebuild from: the zeroed student field alone would turn
// it into a 7-digit code that reads as valid.
std::optional<std::string> QrUtils::RemoveStudentId(BaseQr& input) {
    if (!input.fmtQr() || !input.fmtQr()->IsValidQr()) return std::nullopt;
    FmtQr& fmt = *input.fmtQr();
    // The order of the pieces is the field order of the code; only the student's seven digits are
    // replaced, and the institution alone is padded again.
    const std::string code = ConvertToQrProperty(fmt.GetProperty(QrProperty::Establishment), 3) +
                             Prop(fmt, QrProperty::ExamType) + Prop(fmt, QrProperty::ExamId) + "0000000" +
                             Prop(fmt, QrProperty::OpticType) + Prop(fmt, QrProperty::BookletId) +
                             Prop(fmt, QrProperty::SeanceId) + Prop(fmt, QrProperty::Joker);
    static_cast<AbsQr&>(fmt)._qrCode = code;
    return code;
}

std::string QrUtils::ConvertToGeneralOpticQrCode(const ClassicQr& input, const std::string& opticType) {
    // An exam type that does not parse counts as not a test and gives "22". A seven-digit classic
    // exam id such as "1234567" becomes "001234567" to fill the wider FMT field.
    const bool test = input.IsTest().value_or(false);
    return GeneralCode(ConvertToQrProperty(input.GetProperty(QrProperty::Establishment), 3), test ? "21" : "22",
                       ConvertToQrProperty(input.GetProperty(QrProperty::ExamId), 9), opticType);
}

std::string QrUtils::ConvertToGeneralOpticQrCode(const FmtQr& input, const std::string& opticType,
                                                 const std::string& examId) {
    const bool test = input.IsTest().value_or(false);
    return GeneralCode(ConvertToQrProperty(input.GetProperty(QrProperty::Establishment), 3), test ? "21" : "22",
                       ConvertToQrProperty(examId, 9), opticType);
}

// The exam-type field is two digits wide, so the test type 1 is written "01": a bare "1"
// would shift every later field and give a 27-digit code.
std::string QrUtils::ConvertGeneralToFmtQrCode(const FmtQr& input, const std::string& opticType,
                                               const std::string& examId, const std::string& businessId) {
    // Only the test flag comes from the input code. For a test with institution "7", exam id "42"
    // and optic type "5" the parts are "007", "01", "000000042", "0000000", "005" and "0000".
    const bool test = input.IsTest().value_or(false);
    return GeneralCode(ConvertToQrProperty(businessId, 3), test ? "01" : "11", ConvertToQrProperty(examId, 9),
                       opticType);
}

}  // namespace quembry::QRCOde
