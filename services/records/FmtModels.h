/*
 * Describes the optical forms an institution offers and reports the QR codes tied to a wrong form.
 * FMTListServiceDto heads a list of form entries with the institution's own fields, and WrongFMTs
 * wraps a list of faulty pairings. Both pass the response fields to the visitor before their own.
 */
#pragma once

#include "services/records/ServiceResponse.h"

#include <vector>

namespace AppServices {

struct FMTServiceDto {
    std::string Adi;
    std::string Kodu;
    std::string DosyaYolu;
    std::string GuncellemeTarihi;
    bool isFMT = false;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Adi", s.Adi);
        v("Kodu", s.Kodu);
        v("DosyaYolu", s.DosyaYolu);
        // Kept as text, so deciding which of two entries is newer needs parsing unless the text
        // format sorts by time.
        v("GuncellemeTarihi", s.GuncellemeTarihi);
        v("isFMT", s.isFMT);
    }
};

struct FMTListServiceDto : ServiceResponse {
    std::string UstKurumKodu;
    std::int32_t UstKurumID = 0;
    std::string UstKurumAdi;
    std::vector<FMTServiceDto> Optikler;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ServiceResponse::Fields(s, v);
        v("UstKurumKodu", s.UstKurumKodu);
        // The key ends in a capital "ID", unlike UstKurumId in OnlineServiceData.
        v("UstKurumID", s.UstKurumID);
        v("UstKurumAdi", s.UstKurumAdi);
        v("Optikler", s.Optikler);
    }
};

struct WrongFmtQr {
    std::string HataliOptikKodu;
    std::string QrKodu;
    std::int32_t TestId = 0;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("HataliOptikKodu", s.HataliOptikKodu);
        v("QrKodu", s.QrKodu);
        v("TestId", s.TestId);
    }
};

struct WrongFMTs : ServiceResponse {
    std::vector<WrongFmtQr> QrKodlari;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ServiceResponse::Fields(s, v);
        v("QrKodlari", s.QrKodlari);
    }
};

}  // namespace AppServices
