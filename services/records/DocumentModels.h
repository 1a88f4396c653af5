/*
 * Holds the records for lesson activities and for the documents and videos that belong to them.
 * DocumentModelDto carries activities and categories side by side, while the two open-model
 * answers join the common response fields, the shared limits and one list of items. Data moves
 * through the static Fields templates, which hand a visitor one key and one member at a time. A
 * member without a line in Fields is not seen by that visitor and keeps its initial value, so
 * adding a member that is to be read takes two edits: the declaration and its line in Fields.
 */
#pragma once

#include "services/records/ServiceResponse.h"

#include "framework/utils/DateTime.h"
#include <optional>
#include <vector>

namespace AppServices {

using DateTime = Pleko::Utils::DateTime;

// jpg and jpeg are distinct values, 3 and 4, so a test for one misses the other. mpeg is 14, away
// from mp3 and mp4 at 5 and 6, so a range check over 5 to 6 does not cover it.
enum class DocumentMimeType : std::int32_t {
    None = 0, png = 1, gif = 2, jpg = 3, jpeg = 4, mp3 = 5, mp4 = 6, pdf = 7,
    doc = 8, docx = 9, xls = 10, xlsx = 11, ppt = 12, pptx = 13, mpeg = 14,
};

// The student's progress on one activity. The learning-package tracking values are not kept.
struct OgrenciDurum {
    // Id, EtkinlikId and EtkinlikOgrenciDurumId are three separate numbers; EtkinlikId is the one
    // whose name recurs in the opened document and video records.
    std::int32_t Id = 0;
    std::int32_t EtkinlikId = 0;
    std::int32_t OgrenciId = 0;
    std::int32_t Puan = 0;
    std::string KaldigiYer;
    std::int32_t Durum = 0;
    std::int32_t GecenSure = 0;
    std::int32_t EtkinlikOgrenciDurumId = 0;
    // Aktif and Silindi are independent: nothing here clears Aktif when Silindi is set, so a
    // caller that cares about both must test both.
    bool Aktif = false;
    bool Silindi = false;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Id", s.Id);
        v("EtkinlikId", s.EtkinlikId);
        v("OgrenciId", s.OgrenciId);
        v("Puan", s.Puan);
        v("KaldigiYer", s.KaldigiYer);
        v("Durum", s.Durum);
        v("GecenSure", s.GecenSure);
        v("EtkinlikOgrenciDurumId", s.EtkinlikOgrenciDurumId);
        v("Aktif", s.Aktif);
        v("Silindi", s.Silindi);
    }
};

// One activity of a lesson. The date-time and optional fields are not read from the service.
struct DocumentItemDto {
    std::int32_t Id = 0;
    std::int32_t KurumId = 0;
    std::int32_t SubeOgretmenDersId = 0;
    std::string EtkinlikAdi;
    std::string DosyaUrl;
    std::string DosyaUzanti;
    std::string SubeAdi;
    std::int32_t EtkinlikPuani = 0;
    std::int32_t EtkinlikKategoriId = 0;
    std::int32_t EtkinlikTuru = 0;
    std::string Aciklama;
    std::string OgretmenAdi;
    // Text, although the other ids of this record are int32, so comparing it with a numeric id
    // needs a conversion.
    std::string OgretmenId;
    std::int32_t Sira = 0;
    // What a read does deliver is the text in KayitTarihiString; code that needs a DateTime has to
    // convert that text itself.
    DateTime KayitTarihi{};
    std::int32_t Versiyon = 0;
    std::int32_t EtkinlikTamamlanmaSuresi = 0;
    std::int32_t EtkinlikMaxKullanimSuresi = 0;
    DateTime BaslangicTarihi{};
    DateTime BitisTarihi{};
    DateTime AjandaTarihi{};
    std::int32_t DersId = 0;
    std::int32_t SinifId = 0;
    std::int32_t DersAltAlanId = 0;
    std::int32_t DersAltAlanSira = 0;
    std::int32_t SeviyeId = 0;
    std::int32_t KutuphaneKategoriId = 0;
    std::int32_t SubeDersTanimId = 0;
    std::int32_t SubeId = 0;
    // One int32 despite the "List" in its name, so it holds a single number and not a sequence.
    std::int32_t SubeIdList = 0;
    // A number here, while BookData::DersAdi is text. Assigning this to a std::string compiles but
    // stores one character, so convert it explicitly.
    std::int32_t DersAdi = 0;
    std::string DersAltAlanBaslik;
    std::int32_t ToplamDokuman = 0;
    std::int32_t ToplamVideo = 0;
    // An empty optional is distinct from 0. Fields has no line for it, so it stays empty after a
    // read; test it first, because value() throws on an empty optional.
    std::optional<std::int32_t> ToplamVideoUzunlugu;
    // The type has to be qualified because the member has the same name: inside this struct a bare
    // OgrenciDurum would otherwise change its meaning from the type to the member.
    AppServices::OgrenciDurum OgrenciDurum;
    // These three flat members have counterparts in the nested record, Puan, GecenSure and Durum.
    // They are read under their own keys and nothing keeps the two sets equal, so updating one
    // leaves the other as it was.
    std::int32_t OgrenciDurumPuan = 0;
    std::int32_t OgrenciDurumGecenSure = 0;
    std::int32_t OgrenciDurumDurum = 0;
    std::int32_t TestPuani = 0;
    std::int32_t OnKosullar = 0;
    bool OnKosulDersSureTamamlama = false;
    bool OgretmenDersEtkinligiPasifDurumu = false;
    std::string EtkinlikTuruAdi;
    std::string KayitTarihiString;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Id", s.Id);
        v("KurumId", s.KurumId);
        v("SubeOgretmenDersId", s.SubeOgretmenDersId);
        v("EtkinlikAdi", s.EtkinlikAdi);
        v("DosyaUrl", s.DosyaUrl);
        v("DosyaUzanti", s.DosyaUzanti);
        v("SubeAdi", s.SubeAdi);
        v("EtkinlikPuani", s.EtkinlikPuani);
        v("EtkinlikKategoriId", s.EtkinlikKategoriId);
        v("EtkinlikTuru", s.EtkinlikTuru);
        v("Aciklama", s.Aciklama);
        v("OgretmenAdi", s.OgretmenAdi);
        v("OgretmenId", s.OgretmenId);
        v("Sira", s.Sira);
        // KayitTarihi is declared between Sira and Versiyon but has no line here; giving it one
        // would require the visitors in use to accept a DateTime.
        v("Versiyon", s.Versiyon);
        v("EtkinlikTamamlanmaSuresi", s.EtkinlikTamamlanmaSuresi);
        v("EtkinlikMaxKullanimSuresi", s.EtkinlikMaxKullanimSuresi);
        v("DersId", s.DersId);
        v("SinifId", s.SinifId);
        v("DersAltAlanId", s.DersAltAlanId);
        v("DersAltAlanSira", s.DersAltAlanSira);
        v("SeviyeId", s.SeviyeId);
        v("KutuphaneKategoriId", s.KutuphaneKategoriId);
        v("SubeDersTanimId", s.SubeDersTanimId);
        v("SubeId", s.SubeId);
        v("SubeIdList", s.SubeIdList);
        v("DersAdi", s.DersAdi);
        v("DersAltAlanBaslik", s.DersAltAlanBaslik);
        v("ToplamDokuman", s.ToplamDokuman);
        v("ToplamVideo", s.ToplamVideo);
        // Passes a whole record, so the visitor has to descend into OgrenciDurum::Fields; the
        // three similar keys that follow are on the level of this record.
        v("OgrenciDurum", s.OgrenciDurum);
        v("OgrenciDurumPuan", s.OgrenciDurumPuan);
        v("OgrenciDurumGecenSure", s.OgrenciDurumGecenSure);
        v("OgrenciDurumDurum", s.OgrenciDurumDurum);
        v("TestPuani", s.TestPuani);
        v("OnKosullar", s.OnKosullar);
        v("OnKosulDersSureTamamlama", s.OnKosulDersSureTamamlama);
        v("OgretmenDersEtkinligiPasifDurumu", s.OgretmenDersEtkinligiPasifDurumu);
        v("EtkinlikTuruAdi", s.EtkinlikTuruAdi);
        v("KayitTarihiString", s.KayitTarihiString);
    }
};

struct DocumentCategoryItemDto {
    std::int32_t Id = 0;
    std::int32_t KurumId = 0;
    std::string KategoriAdi;
    bool Aktif = false;
    bool Silindi = false;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Id", s.Id);
        v("KurumId", s.KurumId);
        v("KategoriAdi", s.KategoriAdi);
        v("Aktif", s.Aktif);
        v("Silindi", s.Silindi);
    }
};

struct DocumentModelDto : ServiceResponse {
    // Nothing here checks that an activity's EtkinlikKategoriId occurs among the categories, so a
    // lookup by it has to cope with no match. Either list may also be empty.
    std::vector<DocumentItemDto> Etkinlikler;
    std::vector<DocumentCategoryItemDto> EtkinlikKategoriler;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ServiceResponse::Fields(s, v);
        v("Etkinlikler", s.Etkinlikler);
        v("EtkinlikKategoriler", s.EtkinlikKategoriler);
    }
};

struct OpenDocumentDto {
    std::int32_t Id = 0;
    std::int32_t EtkinlikId = 0;
    std::int32_t SubeOgretmenDersId = 0;
    std::string DokumanAdi;
    std::string DokumanUzantisi;
    std::string OrjinalDokumanAdi;
    std::int32_t DokumanBoyutu = 0;
    // Has no line in Fields, so it keeps its initial value after a read.
    DateTime KayitTarihi{};
    bool Aktif = false;
    bool Silindi = false;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Id", s.Id);
        v("EtkinlikId", s.EtkinlikId);
        v("SubeOgretmenDersId", s.SubeOgretmenDersId);
        v("DokumanAdi", s.DokumanAdi);
        v("DokumanUzantisi", s.DokumanUzantisi);
        v("OrjinalDokumanAdi", s.OrjinalDokumanAdi);
        v("DokumanBoyutu", s.DokumanBoyutu);
        v("Aktif", s.Aktif);
        v("Silindi", s.Silindi);
    }
};

// The activity limits shared by the document and the video answers.
struct ActivityLimits {
    bool timerAktif = false;
    bool clockAktif = false;
    // The three limit flags are carried as they come and are not worked out from the durations
    // below. Changing ogrenciEtkinlikSure or etkinlikMaxSure therefore leaves the flags as they
    // were.
    bool maxSiniriAsti = false;
    bool tamamlamaSiniriAsti = false;
    bool izlemeSiniriAsti = false;
    std::int32_t etkinlikId = 0;
    std::int32_t etkinlikTamamlamaSuresi = 0;
    std::int32_t etkinlikMaxSure = 0;
    std::int32_t ogrenciEtkinlikSure = 0;
    std::int32_t kacSaniyedebirCalissin = 0;
    // Dakika and Saniye are stored without carrying over: 75 in Saniye stays 75 and does not add 1
    // to Dakika.
    std::int32_t Dakika = 0;
    std::int32_t Saniye = 0;
    std::string etkinlikAdi;

    // The name differs from Fields so that a record with two bases can call it unqualified, while
    // its own Fields hides the one in ServiceResponse. Keys here mix cases, etkinlikId but Dakika,
    // and must be kept exactly as written.
    template <class S, class V>
    static void LimitFields(S& s, V& v) {
        v("timerAktif", s.timerAktif);
        v("clockAktif", s.clockAktif);
        v("maxSiniriAsti", s.maxSiniriAsti);
        v("tamamlamaSiniriAsti", s.tamamlamaSiniriAsti);
        v("izlemeSiniriAsti", s.izlemeSiniriAsti);
        v("etkinlikId", s.etkinlikId);
        v("etkinlikTamamlamaSuresi", s.etkinlikTamamlamaSuresi);
        v("etkinlikMaxSure", s.etkinlikMaxSure);
        v("ogrenciEtkinlikSure", s.ogrenciEtkinlikSure);
        v("kacSaniyedebirCalissin", s.kacSaniyedebirCalissin);
        v("Dakika", s.Dakika);
        v("Saniye", s.Saniye);
        v("etkinlikAdi", s.etkinlikAdi);
    }
};

struct OpenDocumentModelDto : ServiceResponse, ActivityLimits {
    std::vector<OpenDocumentDto> Dokumanlar;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        // Both base calls pass the same s and v, so the response fields, the limits and Dokumanlar
        // end up on one level of keys. A new key must not clash with a key of either base.
        ServiceResponse::Fields(s, v);
        LimitFields(s, v);
        v("Dokumanlar", s.Dokumanlar);
    }
};

struct OpenVideoDto {
    std::int32_t Id = 0;
    std::int32_t SubeOgretmenDersId = 0;
    std::string EtkinlikAdi;
    std::int32_t EtkinlikId = 0;
    std::string Baslik;
    std::string EmbedKodu;
    std::string DosyaYolu;
    std::int32_t ToplamIzlenme = 0;
    // Begen and Begenme are separate counters with nearly the same name and the same type, so
    // mixing them up compiles silently.
    std::int32_t Begen = 0;
    std::int32_t Begenme = 0;
    // EmbedKodu, DosyaYolu, YoutubeId and VimeoDirectLink all start empty, and no field tells
    // which of them was filled; code that picks one has to test for empty strings.
    std::string YoutubeId;
    std::string VimeoDirectLink;
    std::int32_t Sira = 0;
    std::string VideoUzantisi;
    std::string Thumbnail;
    std::int32_t VideoBoyutu = 0;
    std::int32_t VideoUzunlugu = 0;
    bool Aktif = false;
    bool Silindi = false;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Id", s.Id);
        v("SubeOgretmenDersId", s.SubeOgretmenDersId);
        v("EtkinlikAdi", s.EtkinlikAdi);
        v("EtkinlikId", s.EtkinlikId);
        v("Baslik", s.Baslik);
        v("EmbedKodu", s.EmbedKodu);
        v("DosyaYolu", s.DosyaYolu);
        v("ToplamIzlenme", s.ToplamIzlenme);
        v("Begen", s.Begen);
        v("Begenme", s.Begenme);
        v("YoutubeId", s.YoutubeId);
        v("VimeoDirectLink", s.VimeoDirectLink);
        v("Sira", s.Sira);
        v("VideoUzantisi", s.VideoUzantisi);
        v("Thumbnail", s.Thumbnail);
        v("VideoBoyutu", s.VideoBoyutu);
        v("VideoUzunlugu", s.VideoUzunlugu);
        v("Aktif", s.Aktif);
        v("Silindi", s.Silindi);
    }
};

// The answer repeats the base names status, statusMessage, statusId and serverTime; those keys
// fill the base fields, so a failure result of the sender and a service answer read alike.
struct OpenVideoModelDto : ServiceResponse, ActivityLimits {
    std::vector<OpenVideoDto> Videolar;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ServiceResponse::Fields(s, v);
        // S is deduced as the whole derived record, so the inherited limits are reached through s
        // without a cast.
        LimitFields(s, v);
        v("Videolar", s.Videolar);
    }
};

}  // namespace AppServices
