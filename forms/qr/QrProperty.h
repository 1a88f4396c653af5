#pragma once

#include <cstdint>

namespace quembry::QRCOde {

// Keys of a code's `qrProperties`.
enum class QrProperty : std::int32_t {
    Establishment = 0,
    ExamType = 1,
    ExamId = 2,
    StudentDbId = 3,
    OpticType = 4,
    BookletId = 5,
    SeanceId = 6,
    Joker = 7,
};

// Keys of `QrResult::decodedQRCodeDict` for codes that are not test codes.
enum class QRCodeField : std::int32_t { KURUM_ID = 0, EXAM_TYPE = 1, EXAM_ID = 2, BOOKLET_ID = 3, OTURUM_ID = 4 };

// Keys of `QrResult::decodedQRCodeDict` for test codes.
enum class QRCodeFieldOffline : std::int32_t { KURUM_ID = 0, DENEME_ID = 1, OPTIC_ID = 2, OPTIC_TURU = 3, SONRAKAM = 4 };

// The exam-type field of an FMT code.
enum class FmtExamType : std::int32_t {
    ExamEstablishment = 1,
    ExamTeacher = 2,
    ExamStudent = 3,
    PdfTest = 4,
    WorkPlan = 5,
    PreparationEstablishment = 11,
    PreparationTeacher = 12,
    PreparationStudent = 13,
    DenemeIdare = 14,
    PdfPreparation = 15,
    KonuTarama = 16,
    ExamGeneralForm = 21,
    PreparationGeneralForm = 22,
};

}  // namespace quembry::QRCOde
