/*
 * Defines the tests, their questions and their results as they pass between the service and the
 * answering screens. ExamData and ServiceExam describe a test, the latter with its question
 * pictures; OnlineExamModel is the client's own form, with questions grouped in maps. The
 * remaining records carry solutions per question and a student's ranking. Reading goes through the
 * static Fields templates, and members they leave out, such as the maps, must be filled by client
 * code.
 */
#pragma once

#include "services/records/LessonModels.h"
#include "services/records/ServiceResponse.h"

#include <map>
#include <optional>
#include <vector>

namespace AppServices {

// Values start at 1, while the TurId members of the records are plain int32 starting at 0. An
// unset TurId thus matches no enumerator, and comparing one with this scoped enum needs a cast.
enum class TurID : std::int32_t {
    OgrenciHazirTesti = 1,
    OgretmenHazirTesti = 2,
    OgretmenSoruBankasiTesti = 3,
    OgretmenKazanimTesti = 4,
    OgrenciKisiselTesti = 5,
    PdfTesti = 6,
    BarkodTesti = 7,
    BagimsizOdev = 8,
};

// A test as listed or looked up by id, QR text or form id.
struct ExamData : ServiceResponse {
    std::int32_t Id = 0;
    std::string CevapAnahtari;
    std::string Adi;
    std::int32_t SoruSayisi = 0;
    std::string QrKodu;
    bool isStudentAnswer = false;
    std::string studentAnswer;
    std::int32_t totalCorrect = 0;
    std::int32_t totalWrong = 0;
    std::int32_t totalEmpty = 0;
    std::int32_t DenemeId = 0;
    std::int32_t SecenekSayisi = 0;
    std::int32_t KitapId = 0;
    // An int32 here but text in ServiceExam, so copying between the two records needs a
    // conversion.
    std::int32_t OptikTuru = 0;
    std::string OptikKodu;
    bool isHomeWork = false;
    bool YetenekSinavi = false;
    std::int32_t TurId = 0;
    std::int32_t OdevSuresi = 0;
    std::string PdfUrl;

    // Depends on the flag alone: with isStudentAnswer false the result is false even if
    // studentAnswer holds "ABC".
    bool IsDone() const { return isStudentAnswer; }

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ServiceResponse::Fields(s, v);
        v("Id", s.Id);
        v("CevapAnahtari", s.CevapAnahtari);
        v("Adi", s.Adi);
        v("SoruSayisi", s.SoruSayisi);
        v("QrKodu", s.QrKodu);
        v("isStudentAnswer", s.isStudentAnswer);
        v("studentAnswer", s.studentAnswer);
        v("totalCorrect", s.totalCorrect);
        v("totalWrong", s.totalWrong);
        v("totalEmpty", s.totalEmpty);
        v("DenemeId", s.DenemeId);
        v("SecenekSayisi", s.SecenekSayisi);
        v("KitapId", s.KitapId);
        v("OptikTuru", s.OptikTuru);
        v("OptikKodu", s.OptikKodu);
        v("isHomeWork", s.isHomeWork);
        v("YetenekSinavi", s.YetenekSinavi);
        v("TurId", s.TurId);
        v("OdevSuresi", s.OdevSuresi);
        v("PdfUrl", s.PdfUrl);
    }
};

struct ExamServiceData : ServiceResponse {
    // Each entry is a ServiceResponse itself, so the status of the whole answer and the status
    // inside an entry are different fields; check the outer one for the request.
    std::vector<ExamData> Data;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ServiceResponse::Fields(s, v);
        v("Data", s.Data);
    }
};

struct ServiceQuestions {
    std::int32_t Id = 0;
    std::int32_t Width = 0;
    std::int32_t Sira = 0;
    std::string URL;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Id", s.Id);
        v("Width", s.Width);
        v("Sira", s.Sira);
        v("URL", s.URL);
    }
};

// A test with its question pictures; also one homework of a homework list.
struct ServiceExam : ServiceResponse {
    std::int32_t TurId = 0;
    std::int32_t Id = 0;
    std::string CevapAnahtari;
    std::string Adi;
    // Carried separately from Sorular, and nothing makes it equal Sorular.size(). Bound an index
    // into the list by the size of the list.
    std::int32_t SoruSayisi = 0;
    std::string QrKodu;
    bool isStudentAnswer = false;
    std::string studentAnswer;
    std::int32_t SecenekSayisi = 0;
    std::string OptikTuru;
    std::string OptikKodu;
    std::int32_t SeviyeId = 0;
    bool isHomeWork = false;
    // The dates stay as text in this record, so comparing or sorting by time needs parsing first.
    std::string BaslangicTarihi;
    std::string BitisTarihi;
    std::string CevapTarihi;
    std::int32_t OdevSuresi = 0;
    std::string PdfUrl;
    std::int32_t TestId = 0;
    std::vector<ServiceQuestions> Sorular;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ServiceResponse::Fields(s, v);
        v("TurId", s.TurId);
        v("Id", s.Id);
        v("CevapAnahtari", s.CevapAnahtari);
        v("Adi", s.Adi);
        v("SoruSayisi", s.SoruSayisi);
        v("QrKodu", s.QrKodu);
        v("isStudentAnswer", s.isStudentAnswer);
        v("studentAnswer", s.studentAnswer);
        v("SecenekSayisi", s.SecenekSayisi);
        v("OptikTuru", s.OptikTuru);
        v("OptikKodu", s.OptikKodu);
        v("SeviyeId", s.SeviyeId);
        v("isHomeWork", s.isHomeWork);
        v("BaslangicTarihi", s.BaslangicTarihi);
        v("BitisTarihi", s.BitisTarihi);
        v("CevapTarihi", s.CevapTarihi);
        v("OdevSuresi", s.OdevSuresi);
        v("PdfUrl", s.PdfUrl);
        v("TestId", s.TestId);
        v("Sorular", s.Sorular);
    }
};

struct OnlineQuestionItem {
    std::string oturumName;
    std::int32_t id = 0;
    std::int32_t index = 0;
    std::string imagePath;
    std::string videoPath;
    std::string correct;
    // Starts as the letter "O" and not as an empty string, so an emptiness test does not find
    // items that were left at the default. ServiceQuestionDto starts the same way.
    std::string studentAnswer = "O";

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("oturumName", s.oturumName);
        v("id", s.id);
        v("index", s.index);
        v("imagePath", s.imagePath);
        v("videoPath", s.videoPath);
        v("correct", s.correct);
        v("studentAnswer", s.studentAnswer);
    }
};

// No enumerator has the value 0, yet a member written as PrepMode prepMode{} starts at 0. A switch
// over the mode needs a path for that unset value.
enum class PrepMode : std::int32_t { Private = 1, Corporate = 2, General = 3, Pdf = 4, UniteDeger = 5 };

// The exam handed to the answering screens; built by the client, never read from the service.
struct OnlineExamModel : ServiceResponse {
    std::int32_t examId = 0;
    std::int32_t optionLength = 0;
    // Empty means no time was set, as opposed to a time of 0. It has no line in Fields, so a
    // visitor does not carry it.
    std::optional<double> examTime;
    std::string examName;
    bool isPreparation = false;
    std::int32_t questionCount = 0;
    // Iteration runs in ascending key order. Looking up a missing group with operator[] would
    // insert an empty one, so use find for reading.
    std::map<std::int32_t, std::vector<OnlineQuestionItem>> questionGroups;
    std::map<std::int32_t, std::string> qrs;
    std::int32_t turId = 0;
    PrepMode prepMode{};
    LessonDto lesson;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ServiceResponse::Fields(s, v);
        v("examId", s.examId);
        v("optionLength", s.optionLength);
        v("examName", s.examName);
        v("isPreparation", s.isPreparation);
        v("questionCount", s.questionCount);
        v("turId", s.turId);
        // Hands the enum itself to the visitor, which therefore has to accept an enum type and not
        // just numbers and text.
        v("prepMode", s.prepMode);
        v("lesson", s.lesson);
    }
};

struct QuestionAnswerLink {
    std::int32_t id = 0;
    std::string Video;
    std::string Resim;
    // PrepQuestionItem is nearly the same record but names this member and its key Cevap, so one
    // cannot be read in place of the other.
    std::string CevapAnahtari;
    std::string OgrenciCevap;
    std::string VimeoId;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.id);
        v("Video", s.Video);
        v("Resim", s.Resim);
        v("CevapAnahtari", s.CevapAnahtari);
        v("OgrenciCevap", s.OgrenciCevap);
        v("VimeoId", s.VimeoId);
    }
};

struct ExamAnswerModel : ServiceResponse {
    std::vector<QuestionAnswerLink> Data;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ServiceResponse::Fields(s, v);
        v("Data", s.Data);
    }
};

struct MyOrderDto : ServiceResponse {
    std::int32_t adayId = 0;
    std::int32_t correct = 0;
    std::int32_t wrong = 0;
    std::int32_t empty = 0;
    // Read as sent, not computed from correct and wrong; changing those counts leaves net
    // unchanged. It is a float, so avoid exact comparison.
    float net = 0;
    std::int32_t total = 0;
    std::int32_t myOrder = 0;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ServiceResponse::Fields(s, v);
        v("adayId", s.adayId);
        v("correct", s.correct);
        v("wrong", s.wrong);
        v("empty", s.empty);
        v("net", s.net);
        v("total", s.total);
        v("myOrder", s.myOrder);
    }
};

}  // namespace AppServices
