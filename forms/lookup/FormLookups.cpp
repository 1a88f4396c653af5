/*
 * Linear searches over the lists held by the game manager; the pointers returned point into those
 * lists, so they last only while the lists stay unchanged.
 */
#include "forms/lookup/FormLookups.h"

namespace quembry::OpticReads {

const OpticalForm* GetOpticForm(const Pleko::Core::GameManager& game, const std::string& opticType) {
    if (!game.OpticalSheets) return nullptr;
    for (const auto& form : game.OpticalSheets->Data)
        if (form.OpticCode == opticType) return &form;
    return nullptr;
}

const AppServices::PrepDto* GetPreparationExam(const Pleko::Core::GameManager& game, std::string& opticTuru,
                                               const std::string& qrCode) {
    // Cleared before the search, so a miss leaves it empty; qrCode must not refer to the same
    // string, or it would be emptied too.
    opticTuru.clear();
    if (!game.PrepExams) return nullptr;
    for (const auto& exam : game.PrepExams->Data)
        for (const auto& sitting : exam.OturumQRKodlari)
            if (sitting.QrKodu == qrCode) {
                opticTuru = sitting.OptikTuru;
                return &exam;
            }
    return nullptr;
}

}  // namespace quembry::OpticReads
