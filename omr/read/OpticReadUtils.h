#pragma once

#include "forms/qr/BaseQr.h"
#include "omr/read/OpticReadEvent.h"

#include <memory>
#include <optional>
#include <string>

namespace quembry::OpticReads {

class OpticReadModule;

// The three flags of a form code, packed in this order.
struct FormQRData {
    bool isTest = false;     // the test flag's value
    bool hasIsTest = false;  // whether the test flag is known
    bool isGeneralOptic = false;
    bool isStudentForm = false;

    std::optional<bool> IsTest() const { return hasIsTest ? std::optional<bool>(isTest) : std::nullopt; }
};

// What the reader hands to the coherence check: its state, its form code and its data code.
struct CoherenceArgs {
    QrState state = QrState::None;
    std::shared_ptr<QRCOde::BaseQr> formQr;
    std::shared_ptr<QRCOde::BaseQr> dataQr;
};

struct CoherenceVerdict {
    bool ok = false;
    std::string message;  // a word key when not ok
};

// Whether the codes on a found sheet belong together, and the save button's entry point.
class OpticReadUtils {
public:
    // Runs the checks; on a failed verdict shows the notice (retry or cancel) and returns false.
    // Without a data code there is nothing to check: false, and nothing is shown.
    static bool CoherenceQR(OpticReadModule& reader, const CoherenceArgs& e);
    static FormQRData GetFormQRData(const QRCOde::BaseQr& qr);
    static CoherenceVerdict CheckEstablishmentCoherence(QrState state, const std::string& establishment,
                                                        const FormQRData& formOptic, const std::string& businessId);
    static CoherenceVerdict CheckExamTypeCohorence(const FormQRData& formOptic, const FormQRData& dataOptic);
    static CoherenceVerdict CheckExamQRs(const QRCOde::BaseQr& eFormQr, const QRCOde::BaseQr& eDataQr);
    static bool CoherenceEstablishment(const std::string& establishment, const std::string& businessId);
    static void SaveExam(OpticReadModule& reader, QrState state);
};

}  // namespace quembry::OpticReads
