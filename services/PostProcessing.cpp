/*
 * Turns parsed service answers into the records that the screens use. Some functions build a new
 * model from an answer, others complete the answer in place. They work on their arguments alone
 * and share no state, so the order of calls does not matter. An answer with a false status yields
 * a model with a false status or is left untouched.
 */
#include "services/PostProcessing.h"

#include "framework/utils/StringUtils.h"

#include <algorithm>

namespace AppServices::PostProcessing {

namespace {

OnlineQuestionItem NewQuestion(const LessonDto& lesson) {
    OnlineQuestionItem item;
    item.oturumName = lesson.lessonName;
    return item;
}

// The format must match the text for the parsed value to be used; otherwise the moment of the call
// stands in, so the result is usable for sorting either way.
Pleko::Utils::DateTime ParseOrNow(const std::string& text, const char* format) {
    bool valid = false;
    const auto parsed = Pleko::Utils::StringUtils::GetDateTime(text, format, valid);
    return valid ? parsed : Pleko::Utils::DateTime::Now();
}

}  // namespace

OnlineExamModel BuildOnlineExam(const ServiceExam& answer, int turID, const LessonDto& currentLesson) {
    OnlineExamModel model;
    model.status = false;
    // For these two types the answer needs no question list, because the questions are generated
    // from SoruSayisi. The test uses the type in the answer, not the turID argument, which is only
    // copied into the model.
    const bool numbered = answer.TurId == static_cast<int>(TurID::BarkodTesti) || answer.TurId == static_cast<int>(TurID::PdfTesti);
    if (!answer.status || (!numbered && answer.Sorular.empty())) {
        return model;
    }
    model.turId = turID;
    model.status = true;
    model.examId = answer.Id;
    model.examName = answer.Adi;
    model.isPreparation = false;
    model.optionLength = answer.SecenekSayisi;
    model.questionCount = answer.SoruSayisi;
    std::vector<OnlineQuestionItem> group;
    if (numbered) {
        // With SoruSayisi 3 this gives questions with id and index 1, 2 and 3 and no image path. A
        // count of 0 gives an empty group while the status stays true.
        for (int k = 1; k <= answer.SoruSayisi; ++k) {
            OnlineQuestionItem item = NewQuestion(currentLesson);
            item.id = k;
            item.index = k;
            group.push_back(std::move(item));
        }
    } else {
        for (std::size_t i = 0; i < answer.Sorular.size(); ++i) {
            OnlineQuestionItem item = NewQuestion(currentLesson);
            item.id = answer.Sorular[i].Id;
            // Here the index is the position from 0 and the id comes from the service, unlike the
            // generated questions, which count from 1.
            item.index = static_cast<int>(i);
            item.imagePath = answer.Sorular[i].URL;
            group.push_back(std::move(item));
        }
        // The real length of the list replaces the count that the answer stated, so the count and
        // the group agree.
        model.questionCount = static_cast<int>(answer.Sorular.size());
    }
    // An online test has a single group, stored under key 0.
    model.questionGroups[0] = std::move(group);
    return model;
}

OnlineExamServiceDto BuildOnlinePrep(const Datum& answer) {
    OnlineExamServiceDto result;
    result.status = answer.status;
    if (!answer.status) {
        return result;
    }
    OnlineServiceData& data = result.Data;
    data.Adi = answer.SinavAdi;
    data.serverTime = answer.serverTime;
    data.BasTarihi = answer.SinavTarihi;
    data.BitTarihi = answer.BitisTarihi;
    data.GosTarihi = answer.GosterimTarihi;
    data.Oturumlar = answer.Oturumlar;
    data.OgrenciCevapladi = answer.OgrenciGirdi;
    data.Id = answer.SinavId;
    data.DersId = answer.DersId;
    data.KitapId = answer.KitapId;
    data.SecenekSayisi = answer.SecenekSayisi;
    data.SinavZamani = answer.SinavZamani;
    for (const auto& sitting : answer.Oturumlar) {
        for (const auto& question : sitting.Sorular) {
            ServiceQuestionDto dto;
            dto.imagePath = question.URL;
            dto.group = sitting.QrGrubu;
            // The size before the push is the question's position from 0 across all sittings.
            // After a first sitting of 20 questions, the next sitting starts at 20.
            dto.questionIndex = static_cast<int>(result.questions.size());
            result.questions.push_back(dto);
            // The group is created by its first question, so a sitting without questions leaves no
            // group and no QR text. A later sitting with the same QrGrubu adds its questions but
            // does not replace the QR text.
            if (!result.questionGroups.contains(sitting.QrGrubu)) {
                result.questionGroups[sitting.QrGrubu] = {};
                result.qrs[sitting.QrGrubu] = sitting.Qr;
            }
            result.questionGroups[sitting.QrGrubu].push_back(dto);
        }
    }
    return result;
}

PrepAnswersDto BuildPrepAnswerLinks(const PrepDto& answer) {
    PrepAnswersDto result;
    result.status(false);
    if (!answer.status) {
        return result;
    }
    result.status(true);
    result.Adi = answer.SinavAdi;
    // Declared outside the loop so that numbering runs on: sittings with 3 and 2 solutions get 1
    // to 3 and 4 to 5.
    int number = 0;
    for (const auto& sitting : answer.Oturumlar) {
        PrepSession session;
        session.BolumAdi = sitting.Adi;
        session.BolumQr = sitting.Qr;
        session.Cozumler = sitting.Cozumler;
        for (auto& solution : session.Cozumler) {
            solution.id = ++number;
        }
        result.Data.push_back(std::move(session));
    }
    return result;
}

void OrderPrepList(OnlineSinavResponse& answer) {
    if (!answer.status) {
        return;
    }
    for (auto& entry : answer.Data) {
        entry.dateTimeForOrder = ParseOrNow(entry.SinavTarihi, "dd.MM.yyyy HH:mm");
    }
    // The dates must be filled in before this sort. Being stable, it keeps entries with equal
    // dates in the order the service sent them.
    std::stable_sort(answer.Data.begin(), answer.Data.end(),
                     [](const Datum& a, const Datum& b) { return a.dateTimeForOrder > b.dateTimeForOrder; });
}

void FillVirtualClasses(VirtualClassModel& answer) {
    if (!answer.status) {
        return;
    }
    for (auto& item : answer.classes) {
        bool valid = false;
        item.eventDateTime = Pleko::Utils::StringUtils::GetDateTime(item.eventDate, "dd.MM.yyyy", valid);
        // A missing list and an empty list are treated alike. A class with videos keeps them, and
        // one without a recording address gets none.
        if ((!item.Videos || item.Videos->empty()) && !item.recordUrl.empty()) {
            VirtualClassVideoDto video;
            video.recordUrl = item.recordUrl;
            item.Videos = std::vector<VirtualClassVideoDto>{video};
        }
    }
}

void NumberTestVideos(ExamAnswerModel& answer) {
    if (!answer.status) {
        return;
    }
    for (std::size_t i = 0; i < answer.Data.size(); ++i) {
        answer.Data[i].id = static_cast<int>(i) + 1;
    }
}

std::vector<std::int32_t> UniqueSubjectIds(const UnitDto& unit) {
    std::vector<std::int32_t> ids;
    for (const auto& material : unit.materials) {
        // The linear search keeps the order of first appearance, which a sorted set would lose: 7,
        // 4, 7 gives 7, 4.
        if (std::find(ids.begin(), ids.end(), material.subjectId) == ids.end()) {
            ids.push_back(material.subjectId);
        }
    }
    return ids;
}

}  // namespace AppServices::PostProcessing
