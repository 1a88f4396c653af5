/*
 * Decides whether the form code and the data code of one sheet belong together, and routes saving
 * by reader state. CoherenceQR reduces both codes to flags, hands the form's flags to the reader,
 * runs the separate checks and lets the state pick the verdict that counts. A refusal is shown
 * through the services' pop-up, whose buttons answer with dispatched events.
 */
#include "omr/read/OpticReadUtils.h"

#include "framework/observer/DispatchManager.h"
#include "framework/utils/AppLogger.h"
#include "omr/read/FMTReadUtils.h"
#include "omr/read/OpticReadModule.h"

namespace quembry::OpticReads {

using Pleko::Utils::AppLogger;

FormQRData OpticReadUtils::GetFormQRData(const QRCOde::BaseQr& qr) {
    FormQRData data;
    // The test flag has three states; an unknown one is stored as isTest false with hasIsTest
    // false, so isTest means something only after hasIsTest is checked.
    const auto isTest = qr.IsTest();
    data.isTest = isTest.value_or(false);
    data.hasIsTest = isTest.has_value();
    data.isGeneralOptic = qr.IsGeneralOptic();
    data.isStudentForm = qr.IsStudentForm();
    return data;
}

bool OpticReadUtils::CoherenceEstablishment(const std::string& establishment, const std::string& businessId) {
    // An empty establishment never matches, not even an empty businessId.
    return !establishment.empty() && establishment == businessId;
}

CoherenceVerdict OpticReadUtils::CheckEstablishmentCoherence(QrState state, const std::string& establishment,
                                                             const FormQRData& formOptic,
                                                             const std::string& businessId) {
    // Classic forms are judged on the establishment alone, before any flag is looked at. The
    // message is filled in even on success here, so test ok first.
    if (state == QrState::Classic) {
        return {CoherenceEstablishment(establishment, businessId), "NOT_COHERENCE_ESTABLISHMENT"};
    }
    if (!formOptic.hasIsTest) return {false, "NOT_FOUND_EXAM_DATA"};
    // A test on a general form passes whatever establishment it names.
    const bool testOnGeneralForm = formOptic.isTest && formOptic.isGeneralOptic;
    if (testOnGeneralForm) return {true, ""};
    const bool same = CoherenceEstablishment(establishment, businessId);
    return {same, same ? "" : "NOT_COHERENCE_ESTABLISHMENT_FORM"};
}

CoherenceVerdict OpticReadUtils::CheckExamTypeCohorence(const FormQRData& formOptic, const FormQRData& dataOptic) {
    if (formOptic.isStudentForm) return {false, "NOT_FOR_TEACHER_STUDENT_FORM"};
    // Types are compared only if both codes state one and the form is not general. A form with
    // isTest true against data with false gives NOT_EQUAL_EXAM_TYPE_EXAM; an unknown flag on
    // either side passes.
    if (!formOptic.isGeneralOptic && formOptic.hasIsTest && dataOptic.hasIsTest &&
        formOptic.isTest != dataOptic.isTest) {
        return {false, formOptic.isTest ? "NOT_EQUAL_EXAM_TYPE_EXAM" : "NOT_EQUAL_EXAM_TYPE_PREPARATION"};
    }
    return {true, ""};
}

CoherenceVerdict OpticReadUtils::CheckExamQRs(const QRCOde::BaseQr& eFormQr, const QRCOde::BaseQr& eDataQr) {
    if (eFormQr.QrCode() == eDataQr.QrCode()) return {true, ""};
    return {false, "NOT_EQUAL_QRS"};
}

bool OpticReadUtils::CoherenceQR(OpticReadModule& reader, const CoherenceArgs& e) {
    if (!e.dataQr || !e.formQr) return false;
    const FormQRData data = GetFormQRData(*e.dataQr);
    const FormQRData form = GetFormQRData(*e.formQr);
    // Set before any verdict, so the reader holds these flags even when the sheet is refused.
    reader.SetFormFlags(form.IsTest(), form.isGeneralOptic, form.isStudentForm);

    const CoherenceVerdict examType = CheckExamTypeCohorence(form, data);
    const CoherenceVerdict codes = CheckExamQRs(*e.formQr, *e.dataQr);
    const auto& services = reader.Services();
    // Computed and logged; whether it should refuse a sheet is not settled, so it decides nothing.
    const CoherenceVerdict establishment = CheckEstablishmentCoherence(
        e.state, e.formQr->Establishment().value_or(""), form, services.businessId ? services.businessId() : "");
    AppLogger::Info("OpticReadUtils", "establishment", establishment.ok, establishment.message);

    // FMT sheets need identical code texts; in other states only the exam type decides.
    const CoherenceVerdict& verdict = e.state == QrState::FMT ? codes : examType;
    if (verdict.ok) return true;
    if (services.showPopup) {
        // The user's choice does not come back through the return value: each button raises an
        // event that listeners must handle.
        services.showPopup(
            verdict.message, "ReTryBtn", "CancelBtn",
            [] { Pleko::Observer::DispatchManager::Instance()->Dispatch(OpticReadEvent::ReTry); },
            [] { Pleko::Observer::DispatchManager::Instance()->Dispatch(OpticReadEvent::CloseMenu); });
    }
    return false;
}

void OpticReadUtils::SaveExam(OpticReadModule& reader, QrState state) {
    if (!reader.IsTest()) return;
    if (state == QrState::FMT) {
        FMTReadUtils::SaveExamFMT(reader);
    } else if (state == QrState::Classic && reader.Services().SaveClassicExam) {
        reader.Services().SaveClassicExam(reader);
    }
}

}  // namespace quembry::OpticReads
