/*
 * Checks the steps that turn service answers into the records the app works with, using small
 * hand-built inputs and no network. Two builders supply exams and sittings, and the tests compare
 * the ids, indexes, order and grouping that come out. Some calls return a new record and others
 * change their argument in place, so a test looks at either the result or the input afterwards.
 */
#include "services/PostProcessing.h"

#include <gtest/gtest.h>

using namespace AppServices;
namespace P = AppServices::PostProcessing;

namespace {

// The declared count and the number of real questions are separate arguments, so a test can make
// them disagree or leave the question list empty.
ServiceExam Exam(int turId, int soruSayisi, int questions) {
    ServiceExam exam;
    exam.status = true;
    exam.TurId = turId;
    exam.Id = 9;
    exam.Adi = "Test";
    exam.SoruSayisi = soruSayisi;
    exam.SecenekSayisi = 5;
    for (int i = 0; i < questions; ++i) {
        exam.Sorular.push_back({100 + i, 360, i + 1, "u" + std::to_string(i)});
    }
    return exam;
}

TEST(PostProcessing, OnlineExamFromBarcodeAndQuestionTests) {
    LessonDto lesson;
    lesson.lessonName = "Fizik";
    // Type 7 carries no question list here, so the 20 entries come from SoruSayisi alone, with id
    // and index counted from 1.
    const OnlineExamModel barcode = P::BuildOnlineExam(Exam(7, 20, 0), 7, lesson);
    ASSERT_TRUE(barcode.status);
    const auto& numbered = barcode.questionGroups.at(0);
    ASSERT_EQ(numbered.size(), 20u);
    EXPECT_EQ(numbered.front().id, 1);
    EXPECT_EQ(numbered.front().index, 1);
    EXPECT_EQ(numbered.back().index, 20);
    EXPECT_EQ(numbered.back().oturumName, "Fizik");
    EXPECT_EQ(numbered.back().studentAnswer, "O");
    EXPECT_FALSE(barcode.examTime.has_value());

    // With real questions the list wins over the declared 25: the count is 20, indexes run from 0
    // to 19, and the last id is 100 + 19 = 119.
    const OnlineExamModel test = P::BuildOnlineExam(Exam(1, 25, 20), 1, lesson);
    ASSERT_TRUE(test.status);
    const auto& pictured = test.questionGroups.at(0);
    ASSERT_EQ(pictured.size(), 20u);
    EXPECT_EQ(pictured.front().index, 0);
    EXPECT_EQ(pictured.back().index, 19);
    EXPECT_EQ(pictured.back().id, 119);
    EXPECT_EQ(pictured.back().imagePath, "u19");
    EXPECT_EQ(test.questionCount, 20);

    // Type 1 needs its questions, so an empty list fails even though SoruSayisi is 10.
    EXPECT_FALSE(P::BuildOnlineExam(Exam(1, 10, 0), 1, lesson).status);
    ServiceExam failed = Exam(7, 10, 0);
    failed.status = false;
    EXPECT_FALSE(P::BuildOnlineExam(failed, 7, lesson).status);
}

Oturumlar Sitting(const char* name, const char* qr, int group, int questions) {
    Oturumlar s;
    s.Adi = name;
    s.Qr = qr;
    s.QrGrubu = group;
    for (int i = 0; i < questions; ++i) {
        s.Sorular.push_back({i, std::string(name) + std::to_string(i), i + 1, 0});
        // One empty solution per question keeps both lists the same length.
        s.Cozumler.push_back({});
    }
    return s;
}

TEST(PostProcessing, SittingsOfOneQrGroupShareTheFirstSittingsQr) {
    Datum answer;
    answer.status = true;
    answer.SinavId = 8;
    // Group 1 gets 2 + 3 = 5 questions from T and M, group 2 gets one from F, and the running
    // index ends at 5 because it starts at 0 and crosses sittings.
    answer.Oturumlar = {Sitting("T", "QR-A", 1, 2), Sitting("M", "QR-B", 1, 3), Sitting("F", "QR-C", 2, 1)};
    const OnlineExamServiceDto dto = P::BuildOnlinePrep(answer);
    ASSERT_TRUE(dto.status);
    EXPECT_EQ(dto.Data.Id, 8);
    ASSERT_EQ(dto.questions.size(), 6u);
    EXPECT_EQ(dto.questions.back().questionIndex, 5);
    ASSERT_EQ(dto.questionGroups.size(), 2u);
    EXPECT_EQ(dto.questionGroups.at(1).size(), 5u);
    EXPECT_EQ(dto.qrs.at(1), "QR-A");
    EXPECT_EQ(dto.qrs.at(2), "QR-C");

    answer.status = false;
    const OnlineExamServiceDto failed = P::BuildOnlinePrep(answer);
    EXPECT_FALSE(failed.status);
    EXPECT_TRUE(failed.questions.empty());
}

TEST(PostProcessing, SolutionLinksAreNumberedAcrossSittings) {
    PrepDto answer;
    answer.status = true;
    answer.SinavAdi = "Deneme";
    answer.Oturumlar = {Sitting("T", "QR-A", 1, 2), Sitting("M", "QR-B", 2, 3)};
    const PrepAnswersDto links = P::BuildPrepAnswerLinks(answer);
    ASSERT_TRUE(links.status());
    ASSERT_EQ(links.Data.size(), 2u);
    EXPECT_EQ(links.Data[1].BolumQr, "QR-B");
    EXPECT_EQ(links.Data[0].Cozumler[0].id, 1);
    // Numbering does not restart per sitting: the first uses 1 and 2, so the third solution of the
    // second is 5.
    EXPECT_EQ(links.Data[1].Cozumler[2].id, 5);
}

TEST(PostProcessing, PrepListLatestFirstWithUnreadableDatesAsNow) {
    OnlineSinavResponse list;
    list.status = true;
    // The empty text and 31 February cannot be read and count as now, which puts them in places 1
    // and 2, between 2099 and 2021. Those two places are not compared.
    for (const char* date : {"01.01.2020 10:00", "", "01.01.2099 10:00", "31.02.2024 10:00", "05.05.2021 09:30"}) {
        Datum d;
        d.SinavTarihi = date;
        list.Data.push_back(d);
    }
    P::OrderPrepList(list);
    EXPECT_EQ(list.Data[0].SinavTarihi, "01.01.2099 10:00");
    EXPECT_EQ(list.Data[3].SinavTarihi, "05.05.2021 09:30");
    EXPECT_EQ(list.Data[4].SinavTarihi, "01.01.2020 10:00");
    EXPECT_EQ(list.Data[3].dateTimeForOrder.year, 2021);
}

TEST(PostProcessing, VirtualClassRecordingBecomesItsOnlyVideo) {
    VirtualClassModel model;
    model.status = true;
    // The three classes cover a recording without videos, a recording beside an existing list that
    // must be kept, and neither, where the list stays absent.
    model.classes.resize(3);
    model.classes[0].eventDate = "02.03.2026";
    model.classes[0].recordUrl = "rec";
    model.classes[1].recordUrl = "rec";
    model.classes[1].Videos = std::vector<VirtualClassVideoDto>{{1, "", "v"}};
    P::FillVirtualClasses(model);
    EXPECT_EQ(model.classes[0].eventDateTime.day, 2);
    ASSERT_TRUE(model.classes[0].Videos.has_value());
    EXPECT_EQ(model.classes[0].Videos->at(0).recordUrl, "rec");
    EXPECT_EQ(model.classes[1].Videos->at(0).vimeoId, "v");
    EXPECT_FALSE(model.classes[2].Videos.has_value());
}

TEST(PostProcessing, TestVideoNumbersAndUniqueSubjects) {
    ExamAnswerModel videos;
    videos.status = true;
    videos.Data.resize(3);
    P::NumberTestVideos(videos);
    EXPECT_EQ(videos.Data[2].id, 3);

    UnitDto unit;
    for (int id : {5, 3, 5, 7, 3}) {
        SubjectMaterial m;
        m.subjectId = id;
        unit.materials.push_back(m);
    }
    // Repeats are dropped and the order of first appearance stays, so the result is not sorted.
    EXPECT_EQ(P::UniqueSubjectIds(unit), (std::vector<std::int32_t>{5, 3, 7}));
}

}  // namespace
