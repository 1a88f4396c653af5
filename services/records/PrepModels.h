/*
 * Covers preparation exams from the list through the sittings and solutions to the score report.
 * PrepDto and Datum are list entries that contain Oturumlar, and each of those contains its
 * questions and solutions. From such answers the client builds OnlineExamServiceDto and
 * PrepAnswersDto, which regroup the same kinds of items. Reading runs through the static Fields
 * templates, so client-side members such as prepMode, dateTimeForOrder and the maps have to be set
 * after the read.
 */
#pragma once

#include "services/records/ExamModels.h"

#include "framework/utils/DateTime.h"

namespace AppServices {

struct OtherOptic {
    std::string QrKodu;
    std::string OptikTuru;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("QrKodu", s.QrKodu);
        v("OptikTuru", s.OptikTuru);
    }
};

// One question of a sitting; its `Cevap` is not read.
struct Sorular {
    // Has the same four members as ServiceQuestions in another order, but the types are unrelated,
    // so convert member by member and not by position.
    std::int32_t Id = 0;
    std::string URL;
    std::int32_t Sira = 0;
    std::int32_t Width = 0;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Id", s.Id);
        v("URL", s.URL);
        v("Sira", s.Sira);
        v("Width", s.Width);
    }
};

struct PrepQuestionItem {
    std::int32_t id = 0;
    std::string Video;
    std::string Resim;
    // Named Cevap here and CevapAnahtari in QuestionAnswerLink; the other members of the two
    // records match.
    std::string Cevap;
    std::string OgrenciCevap;
    std::string VimeoId;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.id);
        v("Video", s.Video);
        v("Resim", s.Resim);
        v("Cevap", s.Cevap);
        v("OgrenciCevap", s.OgrenciCevap);
        v("VimeoId", s.VimeoId);
    }
};

// One sitting ("oturum") of a preparation exam.
struct Oturumlar {
    std::int32_t Id = 0;
    std::string Adi;
    // Qualified because the member shares the name of its type; a bare Sorular in this struct
    // could no longer mean the type after this declaration.
    std::vector<AppServices::Sorular> Sorular;
    // Not tied to the sizes of Sorular or Cozumler, and those two lists may differ in length as
    // well. Check the size of the list being indexed.
    std::int32_t SoruSayisi = 0;
    std::string Qr;
    // Starts at 0, so a 0 does not show whether a group was given.
    std::int32_t QrGrubu = 0;
    std::vector<PrepQuestionItem> Cozumler;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Id", s.Id);
        v("Adi", s.Adi);
        v("Sorular", s.Sorular);
        v("SoruSayisi", s.SoruSayisi);
        v("Qr", s.Qr);
        v("QrGrubu", s.QrGrubu);
        v("Cozumler", s.Cozumler);
    }
};

struct PrepDto : ServiceResponse {
    std::int32_t SinavId = 0;
    std::string SinavAdi;
    std::string QrKodu;
    std::int32_t SinavTurId = 0;
    bool OgrenciSinav = false;
    bool OgrenciGirdi = false;
    bool Kurumsal = false;
    std::string OptikTuru;
    // Starts empty and is separate from the single QrKodu above and from the Qr of each sitting;
    // nothing here keeps the three in agreement.
    std::vector<OtherOptic> OturumQRKodlari;
    bool OnlineDeneme = false;
    std::string SinavTarihi;
    std::string BitisTarihi;
    std::string GosterimTarihi;
    // The initial value is 0, which is no PrepMode enumerator, so set it on each entry after a
    // read and before anything branches on it.
    PrepMode prepMode{};  // set by the client, never sent by the service
    std::vector<AppServices::Oturumlar> Oturumlar;

    // Looks at OgrenciGirdi alone; OgrenciSinav is a different flag and does not affect the
    // result.
    bool isDone() const { return OgrenciGirdi; }

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ServiceResponse::Fields(s, v);
        v("SinavId", s.SinavId);
        v("SinavAdi", s.SinavAdi);
        v("QrKodu", s.QrKodu);
        v("SinavTurId", s.SinavTurId);
        v("OgrenciSinav", s.OgrenciSinav);
        v("OgrenciGirdi", s.OgrenciGirdi);
        v("Kurumsal", s.Kurumsal);
        v("OptikTuru", s.OptikTuru);
        v("OturumQRKodlari", s.OturumQRKodlari);
        v("OnlineDeneme", s.OnlineDeneme);
        v("SinavTarihi", s.SinavTarihi);
        v("BitisTarihi", s.BitisTarihi);
        v("GosterimTarihi", s.GosterimTarihi);
        v("Oturumlar", s.Oturumlar);
    }
};

struct PrepsServiceDto : ServiceResponse {
    // Entries have their own response base, so their status fields are not those of the list
    // answer.
    std::vector<PrepDto> Data;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ServiceResponse::Fields(s, v);
        v("Data", s.Data);
    }
};

// A duration as the service writes a time span.
struct SinavZamani {
    // Hours, Minutes, Seconds, Milliseconds and Days are parts of the span, while the Total
    // members give the whole span in one unit. For 90 minutes, Hours is 1, Minutes is 30,
    // TotalMinutes is 90 and TotalHours is 1.5. Using Minutes as the length of an exam would lose
    // the hour.
    std::int32_t Hours = 0;
    std::int32_t Minutes = 0;
    std::int32_t Seconds = 0;
    std::int32_t Milliseconds = 0;
    // Needs 64 bits: with the .NET tick of 100 nanoseconds, 90 minutes are 5400 seconds or
    // 54000000000 ticks, far above the int32 limit.
    std::int64_t Ticks = 0;
    std::int32_t Days = 0;
    double TotalDays = 0;
    double TotalHours = 0;
    // As an int32 it reaches 2147483647 at most, which is a little under 25 days.
    std::int32_t TotalMilliseconds = 0;
    std::int32_t TotalMinutes = 0;
    std::int32_t TotalSeconds = 0;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Hours", s.Hours);
        v("Minutes", s.Minutes);
        v("Seconds", s.Seconds);
        v("Milliseconds", s.Milliseconds);
        v("Ticks", s.Ticks);
        v("Days", s.Days);
        v("TotalDays", s.TotalDays);
        v("TotalHours", s.TotalHours);
        v("TotalMilliseconds", s.TotalMilliseconds);
        v("TotalMinutes", s.TotalMinutes);
        v("TotalSeconds", s.TotalSeconds);
    }
};

// One entry of a preparation exam list. `QrKodu`, `OturumQRKodlari` and `Datas` are not read:
// the QR texts of the sittings come from `Oturumlar`.
struct Datum : ServiceResponse {
    std::int32_t SinavId = 0;
    std::string SinavAdi;
    std::string SinavTarihi;
    std::string BitisTarihi;
    // The qualification keeps the type apart from the member of the same name, as with Oturumlar
    // below.
    AppServices::SinavZamani SinavZamani;
    std::string GosterimTarihi;
    std::int32_t SinavTurId = 0;
    std::string TurAdi;
    std::int32_t KitapId = 0;
    std::int32_t DersId = 0;
    bool OgrenciSinav = false;
    bool Kurumsal = false;
    std::string OptikTuru;
    bool OgrenciGirdi = false;
    std::int32_t SecenekSayisi = 0;
    std::vector<AppServices::Oturumlar> Oturumlar;
    // Has no line in Fields, so it must be set from another member before a list is ordered by it;
    // until then the entries have nothing here to tell them apart.
    Pleko::Utils::DateTime dateTimeForOrder;
    // Read besides SinavTurId and under its own key; the two are independent numbers.
    std::int32_t TurId = 0;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ServiceResponse::Fields(s, v);
        v("SinavId", s.SinavId);
        v("SinavAdi", s.SinavAdi);
        v("SinavTarihi", s.SinavTarihi);
        v("BitisTarihi", s.BitisTarihi);
        v("SinavZamani", s.SinavZamani);
        v("GosterimTarihi", s.GosterimTarihi);
        v("SinavTurId", s.SinavTurId);
        v("TurAdi", s.TurAdi);
        v("KitapId", s.KitapId);
        v("DersId", s.DersId);
        v("OgrenciSinav", s.OgrenciSinav);
        v("Kurumsal", s.Kurumsal);
        v("OptikTuru", s.OptikTuru);
        v("OgrenciGirdi", s.OgrenciGirdi);
        v("SecenekSayisi", s.SecenekSayisi);
        v("Oturumlar", s.Oturumlar);
        v("TurId", s.TurId);
    }
};

struct OnlineSinavResponse : ServiceResponse {
    std::vector<Datum> Data;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ServiceResponse::Fields(s, v);
        v("Data", s.Data);
    }
};

// `SoruSayilariArray` is not read.
struct OnlineServiceData : ServiceResponse {
    std::int32_t Id = 0;
    std::string Adi;
    std::int32_t UstKurumId = 0;
    std::int32_t TurId = 0;
    std::string TurAdi;
    std::string Tarihi;
    std::int32_t SecenekSayisi = 0;
    // One text and not a list, so getting single counts out of it means splitting it.
    std::string SoruSayilari;
    AppServices::SinavZamani SinavZamani;
    std::int32_t TestKitapId = 0;
    bool OgrenciCevapladi = false;
    std::int32_t KitapId = 0;
    std::int32_t DersId = 0;
    std::vector<AppServices::Oturumlar> Oturumlar;
    std::string BasTarihi;
    std::string BitTarihi;
    std::string GosTarihi;
    std::string OgrCevapTarihi;
    std::string QrKodu;
    // Questions can sit here as well as inside each entry of Oturumlar, so code that gathers
    // questions has to decide which of the two it reads and must not add them up blindly.
    std::vector<AppServices::Sorular> Sorular;
    std::int32_t TestId = 0;

    // `serverTime` repeats the base name; the base field is the one the client fills.
    template <class S, class V>
    static void Fields(S& s, V& v) {
        ServiceResponse::Fields(s, v);
        v("Id", s.Id);
        v("Adi", s.Adi);
        v("UstKurumId", s.UstKurumId);
        v("TurId", s.TurId);
        v("TurAdi", s.TurAdi);
        v("Tarihi", s.Tarihi);
        v("SecenekSayisi", s.SecenekSayisi);
        v("SoruSayilari", s.SoruSayilari);
        v("SinavZamani", s.SinavZamani);
        v("TestKitapId", s.TestKitapId);
        v("OgrenciCevapladi", s.OgrenciCevapladi);
        v("KitapId", s.KitapId);
        v("DersId", s.DersId);
        v("Oturumlar", s.Oturumlar);
        v("BasTarihi", s.BasTarihi);
        v("BitTarihi", s.BitTarihi);
        v("GosTarihi", s.GosTarihi);
        v("OgrCevapTarihi", s.OgrCevapTarihi);
        v("QrKodu", s.QrKodu);
        v("Sorular", s.Sorular);
        v("TestId", s.TestId);
    }
};

struct ServiceQuestionDto {
    std::int32_t group = 0;
    std::int32_t questionIndex = 0;
    std::string examAnswer;
    std::string imagePath;
    // The default "O" equals that of OnlineQuestionItem, so an untouched answer looks the same in
    // both records; change the two together.
    std::string studentAnswer = "O";

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("group", s.group);
        v("questionIndex", s.questionIndex);
        v("examAnswer", s.examAnswer);
        v("imagePath", s.imagePath);
        v("studentAnswer", s.studentAnswer);
    }
};

// Built by the client from a `Datum` answer.
struct OnlineExamServiceDto : ServiceResponse {
    OnlineServiceData Data;
    std::vector<ServiceQuestionDto> questions;
    // Holds copies, so editing an item in questions does not change the one in its group. Fields
    // lists questions but neither map, so a visitor does not carry the grouping. The map header
    // comes in through ExamModels.h.
    std::map<std::int32_t, std::vector<ServiceQuestionDto>> questionGroups;
    std::map<std::int32_t, std::string> qrs;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ServiceResponse::Fields(s, v);
        v("Data", s.Data);
        v("questions", s.questions);
    }
};

struct PrepSession {
    std::string BolumAdi;
    std::string BolumQr;
    // Same item type as Cozumler in Oturumlar, so a sitting's solutions can be copied over as a
    // whole list.
    std::vector<PrepQuestionItem> Cozumler;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("BolumAdi", s.BolumAdi);
        v("BolumQr", s.BolumQr);
        v("Cozumler", s.Cozumler);
    }
};

// Built by the client from a `PrepDto` answer.
struct PrepAnswersDto : WebResponseOLD {
    std::vector<PrepSession> Data;
    std::string Adi;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        // The base here is WebResponseOLD, unlike the ServiceResponse base of PrepDto, so the
        // response fields are not copied by a plain base assignment.
        WebResponseOLD::Fields(s, v);
        v("Data", s.Data);
        v("Adi", s.Adi);
    }
};

// `Mesaj` is not read.
struct PrepLesson {
    std::int32_t Id = 0;
    std::string Adi;
    std::string OturumAdi;
    std::int32_t PuanTuru = 0;
    std::int32_t Dogru = 0;
    std::int32_t Yanlis = 0;
    // Net is a double while Puan below is an int32; PrepScore has a Puan of type double, so moving
    // a score from there to here drops its fraction, 71.8 becoming 71.
    double Net = 0;
    std::int32_t Puan = 0;
    std::int32_t SinavNetOrtalamasi = 0;
    // The rank members start at 0, so treat 0 as no rank given instead of sorting it ahead of 1.
    std::int32_t KurumSirasi = 0;
    std::int32_t OkulSirasi = 0;
    std::int32_t IlceSirasi = 0;
    std::int32_t Siralama = 0;
    bool HasBrans = false;
    std::int32_t BransKurumSirasi = 0;
    std::int32_t BransSiralama = 0;
    std::int32_t GenelSayi = 0;
    std::int32_t KurumSayisi = 0;
    bool Aktif = false;
    std::int32_t DonemId = 0;
    bool Silindi = false;
    // A bool here, while OgrenciDurum::Durum is an int32 that can hold more than two states.
    bool Durum = false;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Id", s.Id);
        v("Adi", s.Adi);
        v("OturumAdi", s.OturumAdi);
        v("PuanTuru", s.PuanTuru);
        v("Dogru", s.Dogru);
        v("Yanlis", s.Yanlis);
        v("Net", s.Net);
        v("Puan", s.Puan);
        v("SinavNetOrtalamasi", s.SinavNetOrtalamasi);
        v("KurumSirasi", s.KurumSirasi);
        v("OkulSirasi", s.OkulSirasi);
        v("IlceSirasi", s.IlceSirasi);
        v("Siralama", s.Siralama);
        v("HasBrans", s.HasBrans);
        v("BransKurumSirasi", s.BransKurumSirasi);
        v("BransSiralama", s.BransSiralama);
        v("GenelSayi", s.GenelSayi);
        v("KurumSayisi", s.KurumSayisi);
        v("Aktif", s.Aktif);
        v("DonemId", s.DonemId);
        v("Silindi", s.Silindi);
        v("Durum", s.Durum);
    }
};

struct PrepScore {
    std::string Adi;
    double Puan = 0;
    std::int32_t Siralama = 0;
    std::int32_t KurumSirasi = 0;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Adi", s.Adi);
        v("Puan", s.Puan);
        v("Siralama", s.Siralama);
        v("KurumSirasi", s.KurumSirasi);
    }
};

struct PrepMiniReportDto {
    // Dersler and Puanlar are independent lists of different types; nothing pairs an entry of one
    // with an entry of the other, so do not walk them with one index.
    std::vector<PrepLesson> Dersler;
    std::vector<PrepScore> Puanlar;
    std::string SinavAdi;
    std::int32_t SinavId = 0;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Dersler", s.Dersler);
        v("Puanlar", s.Puanlar);
        v("SinavAdi", s.SinavAdi);
        v("SinavId", s.SinavId);
    }
};

struct PrepMiniReportServiceDto : ServiceResponse {
    // The report is held by value and exists even when the request failed, with empty lists and
    // SinavId 0. Look at the response fields first.
    PrepMiniReportDto Data;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ServiceResponse::Fields(s, v);
        v("Data", s.Data);
    }
};

}  // namespace AppServices
