/*
 * Pins down how JSON answers from the service become records, and in one case how a record is
 * written back. Each test feeds a short literal body to the reader and checks the fields, mostly
 * at the edges: wrong types, missing keys, odd key spellings and large numbers. The common rule is
 * that a body that is not a complete JSON object gives no record, while a bad field inside a good
 * object just keeps its default. Callers must therefore test the pointer first and the status
 * second.
 */
#include "services/records/AnswerKeyModels.h"
#include "services/records/BookModels.h"
#include "services/records/DocumentModels.h"
#include "services/records/FmtModels.h"
#include "services/records/HomeworkModels.h"
#include "services/records/PrepModels.h"
#include "services/records/RecordReader.h"
#include "services/records/VideoTokenModels.h"
#include "services/records/VirtualClassModels.h"

#include <gtest/gtest.h>

using namespace AppServices;

namespace {

TEST(ServiceRecords, BaseFieldsOfAnAnswer) {
    auto r = ReadServiceRecord<LessonsDto>(
        R"({"statusMessage":"Tamam","status":true,"Exeption":"x","serverTime":"01.02.2026 10:00","statusId":3,"errorType":1,
            "Lessons":[{"Id":1,"lessonName":"Matematik","lessonId":11,"levelId":9,"subeDersTanimId":4,"subeId":2}]})");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->statusMessage, "Tamam");
    EXPECT_TRUE(r->status);
    EXPECT_EQ(r->statusId, 3);
    // The number 1 in the body maps to the enum value FAIL.
    EXPECT_EQ(r->errorType, WebServiceError::FAIL);
    ASSERT_EQ(r->Lessons.size(), 1u);
    EXPECT_EQ(r->Lessons[0].lessonName, "Matematik");
    EXPECT_EQ(r->Lessons[0].subeId, 2);
}

TEST(ServiceRecords, MalformedAnswersGiveNoRecordOrDefaults) {
    // An empty body, a cut-off object, an array at the root, HTML and a JSON null all give a null
    // pointer rather than a record with defaults.
    const char* noRecord[] = {"", "{\"status\":true", "[{\"status\":true}]", "<html>500</html>", "null"};
    for (const char* body : noRecord) {
        SCOPED_TRACE(body);
        EXPECT_EQ(ReadServiceRecord<ExamServiceData>(body), nullptr);
    }
    // Values are not converted: the text "true" is no boolean, an object is no text, and a single
    // object is no list. Each of these fields keeps its default and the record is still returned.
    auto wrongTypes = ReadServiceRecord<ExamServiceData>(R"({"status":"true","statusMessage":{"a":1},"Data":{"Id":1}})");
    ASSERT_TRUE(wrongTypes);
    EXPECT_FALSE(wrongTypes->status);
    EXPECT_TRUE(wrongTypes->statusMessage.empty());
    EXPECT_TRUE(wrongTypes->Data.empty());

    auto listForObject = ReadServiceRecord<PrepMiniReportServiceDto>(R"({"status":true,"Data":[{"SinavId":4}]})");
    ASSERT_TRUE(listForObject);
    EXPECT_TRUE(listForObject->status);
    // A list where an object is expected leaves the nested record at its defaults, while status
    // beside it is still read.
    EXPECT_EQ(listForObject->Data.SinavId, 0);

    // A 10 MB body: a huge text beside a few entries (many small entries only cost test time).
    const std::string big = R"({"status":true,"Data":[{"Id":7},{"Id":8,"Adi":")" + std::string(10u * 1024 * 1024, 'x') +
                            R"("}]})";
    auto large = ReadServiceRecord<ExamServiceData>(big);
    ASSERT_TRUE(large);
    ASSERT_EQ(large->Data.size(), 2u);
    EXPECT_EQ(large->Data[1].Adi.size(), 10u * 1024 * 1024);
}

TEST(ServiceRecords, BookExamIdKeyHasADotlessI) {
    // The key is matched exactly, so the spelling with a plain i is ignored and the id stays 0.
    EXPECT_EQ(ReadServiceRecord<BookData>(R"({"SinavId":5})")->SinavId, 0);
    EXPECT_EQ(ReadServiceRecord<BookData>(R"({"SınavId":5,"DosyaBoyutu":6000000000})")->SinavId, 5);
    // Six billion does not fit in 32 bits, so this fails if the size field is narrowed.
    EXPECT_EQ(ReadServiceRecord<BookData>(R"({"DosyaBoyutu":6000000000})")->DosyaBoyutu, 6000000000);
}

TEST(ServiceRecords, BookSetFileName) {
    struct Case {
        const char* path;
        const char* name;
    };
    // The name is what follows the last slash: the whole text when there is none, and empty when
    // the path ends in one.
    const Case cases[] = {{"https://x.org/kitap/a.pdf", "a.pdf"}, {"a.pdf", "a.pdf"}, {"kitap/", ""}, {"", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(BookData::SetFileName(c.path), c.name) << c.path;
    }
}

TEST(ServiceRecords, DocumentDateTextIsNotRead) {
    auto r = ReadServiceRecord<DocumentModelDto>(
        R"({"Etkinlikler":[{"Id":3,"KayitTarihi":"01.02.2026","KayitTarihiString":"01.02.2026",
            "OgrenciDurum":{"Puan":40},"ToplamVideoUzunlugu":12}],"EtkinlikKategoriler":[{"KategoriAdi":"Ödev"}]})");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->Etkinlikler.size(), 1u);
    const DocumentItemDto& item = r->Etkinlikler[0];
    // The body does hold a date under this key, but the field stays at its default and only the
    // text twin is filled. The video length of 12 is left out in the same way.
    EXPECT_EQ(item.KayitTarihi, DateTime{});
    EXPECT_EQ(item.KayitTarihiString, "01.02.2026");
    EXPECT_EQ(item.OgrenciDurum.Puan, 40);
    EXPECT_FALSE(item.ToplamVideoUzunlugu.has_value());
    EXPECT_EQ(r->EtkinlikKategoriler[0].KategoriAdi, "Ödev");
}

TEST(ServiceRecords, VideoAnswerWithObjectMessageStillReadsStatus) {
    // The object in statusMessage comes first in the body, so this also shows that the reader
    // skips it and goes on to the later keys.
    auto r = ReadServiceRecord<OpenVideoModelDto>(
        R"({"statusMessage":{"text":"x"},"status":true,"TOKEN":"secret","timerAktif":true,"Videolar":[{"DosyaYolu":"v/1.mp4"}]})");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->status);
    EXPECT_TRUE(r->timerAktif);
    EXPECT_TRUE(r->statusMessage.empty());
    ASSERT_EQ(r->Videolar.size(), 1u);
    EXPECT_EQ(r->Videolar[0].DosyaYolu, "v/1.mp4");
}

TEST(ServiceRecords, VirtualClassVideosAbsentDiffersFromEmpty) {
    auto r = ReadServiceRecord<VirtualClassModel>(
        R"({"classes":[{"classId":1,"recordUrl":"r"},{"classId":2,"Videos":[]},{"classId":3,"Videos":[{"index":1,"vimeoId":"9"}]}]})");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->classes.size(), 3u);
    // A missing key leaves the optional unset, while an empty list sets it to a list with no
    // entries. Code that fills in videos must keep the two cases apart.
    EXPECT_FALSE(r->classes[0].Videos.has_value());
    ASSERT_TRUE(r->classes[1].Videos.has_value());
    EXPECT_TRUE(r->classes[1].Videos->empty());
    EXPECT_EQ(r->classes[2].Videos->at(0).vimeoId, "9");
}

TEST(ServiceRecords, PrepExamEdgeCases) {
    auto prep = ReadServiceRecord<PrepDto>(R"({"SinavId":3,"OgrenciGirdi":true,"prepMode":2})");
    ASSERT_TRUE(prep);
    EXPECT_TRUE(prep->OturumQRKodlari.empty());
    // OgrenciGirdi set to true is enough here for the exam to count as done.
    EXPECT_TRUE(prep->isDone());
    EXPECT_EQ(static_cast<int>(prep->prepMode), 0) << "the mode is the client's, never the service's";

    auto datum = ReadServiceRecord<Datum>(
        R"({"QrKodu":"QR-LIST","SinavZamani":{"Hours":1,"Minutes":30,"Ticks":54000000000,"TotalHours":1.5},
            "Oturumlar":[{"Adi":"TYT","Qr":"QR-1","QrGrubu":1,"Sorular":[{"Id":1,"URL":"u","Cevap":"A"}]}]})");
    ASSERT_TRUE(datum);
    // One and a half hours is 5400 seconds, and at ten million ticks per second that makes
    // 54000000000, which needs a 64-bit field.
    EXPECT_EQ(datum->SinavZamani.Ticks, 54000000000);
    EXPECT_DOUBLE_EQ(datum->SinavZamani.TotalHours, 1.5);
    ASSERT_EQ(datum->Oturumlar.size(), 1u);
    EXPECT_EQ(datum->Oturumlar[0].Qr, "QR-1");
    EXPECT_EQ(datum->Oturumlar[0].Sorular[0].URL, "u");
    // The list-level code is left out when the record is written, so a saved copy does not carry
    // it.
    EXPECT_EQ(Engine::Json::WriteRecord(*datum).find("QR-LIST"), std::string::npos);

    EXPECT_FLOAT_EQ(ReadServiceRecord<MyOrderDto>(R"({"net":12.75})")->net, 12.75f);
}

TEST(ServiceRecords, AnswerKeyTypeKeyIsSpelledOtik) {
    // Success and CevapAnahtari show that the rest of the record is read; only the type is lost,
    // because its key must be spelled OtikTuru.
    auto wrong = ReadServiceRecord<PreparationAnswers>(R"({"Success":true,"Data":{"OptikTuru":"X","CevapAnahtari":"AB"}})");
    ASSERT_TRUE(wrong);
    EXPECT_TRUE(wrong->status());
    EXPECT_TRUE(wrong->Data.OtikTuru.empty());
    EXPECT_EQ(wrong->Data.CevapAnahtari, "AB");
    EXPECT_EQ(ReadServiceRecord<PreparationAnswers>(R"({"Data":{"OtikTuru":"X"}})")->Data.OtikTuru, "X");
}

TEST(ServiceRecords, OlderShapeAccessorsMapToMessageAndSuccess) {
    OpticForms forms;
    // The setters write through to Success and Message, so there is one stored value behind both
    // names.
    forms.status(true);
    forms.statusMessage("RESPONSE NULL");
    EXPECT_TRUE(forms.Success);
    EXPECT_EQ(forms.Message, "RESPONSE NULL");
}

TEST(ServiceRecords, NewQuestionsStartUnanswered) {
    // The default is the letter O and not an empty text, so code that looks for unanswered
    // questions must compare with that letter.
    EXPECT_EQ(OnlineQuestionItem{}.studentAnswer, "O");
    EXPECT_EQ(ServiceQuestionDto{}.studentAnswer, "O");
}

TEST(ServiceRecords, WrittenRecordReadsBackWithKeysInOrder) {
    WrongFMTs wrong;
    wrong.status = true;
    wrong.QrKodlari = {{"002", "QR", 5}};
    const std::string text = Engine::Json::WriteRecord(wrong);
    // Position 0 is the opening brace, so position 1 means that the shared base fields are written
    // before the record's own and without any whitespace.
    EXPECT_EQ(text.find("\"statusMessage\""), 1u);
    auto back = ReadServiceRecord<WrongFMTs>(text);
    ASSERT_TRUE(back);
    // The code is text, so its leading zeros survive the round trip.
    EXPECT_EQ(back->QrKodlari.at(0).HataliOptikKodu, "002");
    EXPECT_EQ(back->QrKodlari.at(0).TestId, 5);
}

}  // namespace
