// libFuzzer target: any decoded text through the form code parsers.
#include "forms/qr/BaseQr.h"
#include "forms/qr/ClassicQr.h"
#include "forms/qr/FmtQr.h"
#include "forms/qr/QrResult.h"
#include "forms/qr/QrUtils.h"

#include <cstdint>
#include <string>

using namespace quembry::QRCOde;

namespace {

// Traps instead of using assert, so a broken rule also stops the run in builds that define NDEBUG.
void Check(bool holds) {
    if (!holds) __builtin_trap();
}

// The first calls only have to return without crashing; the later checks tie the results of
// different methods to each other.
void Exercise(BaseQr& qr) {
    (void)qr.IsTest();
    (void)qr.ExamType();
    (void)qr.IsStudentForm();
    (void)qr.IsGeneralOptic();
    (void)qr.Establishment();
    // Starts at -1 so that a negative key is tried too.
    for (std::int32_t key = -1; key <= 8; ++key) (void)qr.GetProperty(key);
    (void)QrUtils::GetExamId(qr);
    (void)QrUtils::GetOpticType(qr);
    if (qr.IsValidQr()) Check(qr.fmtQr() != nullptr || qr.classicQr() != nullptr);
    if (const auto& fmt = qr.fmtQr()) {
        Check(qr.QrCode().size() == 28);
        const std::string general = QrUtils::ConvertToGeneralOpticQrCode(*fmt, "101", "5");
        // The length of 28 is demanded only for a valid code; for others the conversion just has
        // to return.
        if (fmt->IsValidQr()) Check(general.size() == 28);
        (void)QrUtils::ConvertGeneralToFmtQrCode(*fmt, "101", "5", "1");
        // Read before RemoveStudentId, which changes the code that fmt holds.
        const bool valid = fmt->IsValidQr();
        const auto removed = QrUtils::RemoveStudentId(qr);
        Check(removed.has_value() == valid);
        // The returned text and the code now held by fmt must agree, which shows that the removal
        // was applied in place.
        if (removed) Check(removed->size() == 28 && fmt->QrCode() == *removed);
    }
    if (const auto& classic = qr.classicQr()) {
        Check(classic->IsTest().has_value());
        (void)QrUtils::ConvertToGeneralOpticQrCode(*classic, "7");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built from pointer and length, so zero bytes inside the input are kept.
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto qr = BaseQr::FromText(text)) Exercise(*qr);
    if (auto fmt = FmtQr::FromText(text)) (void)fmt->IsTest();
    if (auto classic = ClassicQr::FromText(text)) (void)classic->GetProperty(QrProperty::OpticType);
    if (auto result = QrResult::FromText(text)) (void)result->ToString();
    (void)QrUtils::GetInt(text);
    (void)QrUtils::ConvertToQrProperty(text, 9);
    std::optional<std::int32_t> examId;
    (void)QrUtils::isFmtGeneralOptic(text, examId);
    return 0;
}
