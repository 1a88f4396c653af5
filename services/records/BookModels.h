#pragma once

#include "services/records/ServiceResponse.h"

#include <string_view>
#include <vector>

namespace AppServices {

enum class BookState : std::int32_t { None = 0, Downloded = 1, Update = 2, Installing = 3 };

struct BookData : ServiceResponse {
    std::int32_t EtkinlikId = 0;
    std::int32_t Id = 0;
    std::string Kapak;
    std::string Adi;
    bool Deneme = false;
    bool Favori = false;
    std::int32_t SeviyeId = 0;
    std::int32_t SinavId = 0;  // the service spells the key with a dotless ı
    std::int32_t DersId = 0;
    std::string DersAdi;
    std::string KlasorYolu;
    std::int64_t DosyaBoyutu = 0;
    std::int32_t Versiyon = 0;
    // Kept by the client; no answer fills them.
    BookState state = BookState::None;
    std::string coverFileName;
    std::string fileName;
    std::string pdfPath;

    // The part of `path` after its last "/" (all of it when there is none).
    static std::string SetFileName(std::string_view path);

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ServiceResponse::Fields(s, v);
        v("EtkinlikId", s.EtkinlikId);
        v("Id", s.Id);
        v("Kapak", s.Kapak);
        v("Adi", s.Adi);
        v("Deneme", s.Deneme);
        v("Favori", s.Favori);
        v("SeviyeId", s.SeviyeId);
        v("SınavId", s.SinavId);
        v("DersId", s.DersId);
        v("DersAdi", s.DersAdi);
        v("KlasorYolu", s.KlasorYolu);
        v("DosyaBoyutu", s.DosyaBoyutu);
        v("Versiyon", s.Versiyon);
    }
};

struct BooksData : ServiceResponse {
    std::vector<BookData> Data;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ServiceResponse::Fields(s, v);
        v("Data", s.Data);
    }
};

}  // namespace AppServices
