/*
 * Carries homework in two forms: HomeworksDto is the list as answered, made of ServiceExam
 * entries, and HomeworkDto is the client's flattened view of one entry. Dates exist in the latter
 * both as text and as DateTime, and just the text is listed in Fields.
 */
#pragma once

#include "services/records/ExamModels.h"

#include "framework/utils/DateTime.h"

namespace AppServices {

struct HomeworksDto : ServiceResponse {
    std::vector<ServiceExam> Data;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ServiceResponse::Fields(s, v);
        v("Data", s.Data);
    }
};

// Built by the homework list from a ServiceExam for the homework popup; no answer is read into it.
struct HomeworkDto : ServiceResponse {
    std::int32_t examId = 0;
    std::string examName;
    std::string lessonName;
    std::string teacherName;
    std::string examQRCode;
    std::string startDate;
    std::string endDate;
    std::string description;
    bool isDone = false;
    std::string bookName;
    // Can be empty, unlike TurId, which starts at 0. The optional header comes in through
    // ExamModels.h.
    std::optional<std::int32_t> examType;
    std::string solutionDate;
    Pleko::Utils::DateTime solutionTime;
    Pleko::Utils::DateTime endTime;
    // A stored flag, not a live check: it does not follow endTime or the passing of time, so it is
    // as current as the moment it was set.
    bool isExpired = false;
    bool isDeneme = false;
    bool isOnline = false;
    std::int32_t TurId = 0;
    std::int32_t OdevSuresi = 0;
    std::string PdfUrl;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ServiceResponse::Fields(s, v);
        v("examId", s.examId);
        v("examName", s.examName);
        v("lessonName", s.lessonName);
        v("teacherName", s.teacherName);
        v("examQRCode", s.examQRCode);
        v("startDate", s.startDate);
        v("endDate", s.endDate);
        v("description", s.description);
        v("isDone", s.isDone);
        v("bookName", s.bookName);
        v("solutionDate", s.solutionDate);
        v("isExpired", s.isExpired);
        v("isDeneme", s.isDeneme);
        v("isOnline", s.isOnline);
        v("TurId", s.TurId);
        v("OdevSuresi", s.OdevSuresi);
        v("PdfUrl", s.PdfUrl);
    }
};

}  // namespace AppServices
