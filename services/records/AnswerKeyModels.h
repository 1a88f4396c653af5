/*
 * Carries answer keys and form sizes as plain records. A record lists its key and member pairs in
 * a static Fields template, and the visitor passed as v is called once per pair, so the record
 * itself knows nothing of the wire format. The envelopes hand over the pairs of their base first
 * and then a Data member, whose own type supplies the nested pairs. Two envelopes build on
 * WebResponseOLD, the FMT one on ServiceResponse.
 */
#pragma once

#include "services/records/ServiceResponse.h"

#include <vector>

namespace AppServices {

struct PrepAnswer {
    std::string CevapAnahtari;
    std::string OturumAdi;
    std::string OtikTuru;  // spelled so by the template service
    std::string SinavAdi;
    bool HasBrans = false;
    std::int32_t BransId = 0;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("CevapAnahtari", s.CevapAnahtari);
        v("OturumAdi", s.OturumAdi);
        // FMTExam lists the key OptikTuru instead, so the two key lists cannot be swapped or
        // merged.
        v("OtikTuru", s.OtikTuru);
        v("SinavAdi", s.SinavAdi);
        v("HasBrans", s.HasBrans);
        v("BransId", s.BransId);
    }
};

struct PreparationAnswers : WebResponseOLD {
    PrepAnswer Data;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        // The base call must be qualified: this Fields hides the inherited one, and a plain
        // Fields(s, v) would call itself without end.
        WebResponseOLD::Fields(s, v);
        v("Data", s.Data);
    }
};

struct OpticForm {
    std::int32_t SecenekSayisi = 0;
    std::int32_t SoruSayisi = 0;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("SecenekSayisi", s.SecenekSayisi);
        v("SoruSayisi", s.SoruSayisi);
    }
};

struct OpticForms : WebResponseOLD {
    OpticForm Data;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        WebResponseOLD::Fields(s, v);
        v("Data", s.Data);
    }
};

struct FMTExamAnswer {
    std::int32_t Id = 0;
    std::int32_t KitapcikTuru = 0;
    std::string TestKodu;
    std::string KitapcikSirasi;
    std::string CevapAnahtari;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Id", s.Id);
        v("KitapcikTuru", s.KitapcikTuru);
        v("TestKodu", s.TestKodu);
        v("KitapcikSirasi", s.KitapcikSirasi);
        v("CevapAnahtari", s.CevapAnahtari);
    }
};

struct FMTExam {
    std::string SinavAdi;
    std::string OturumAdi;
    std::string OptikTuru;
    bool HasBrans = false;
    std::int32_t BransId = 0;
    std::string QrOturumKodu;
    bool IsBilesik = false;
    // Each entry has its own TestKodu and CevapAnahtari, so there is no single answer key at exam
    // level.
    std::vector<FMTExamAnswer> Oturumlar;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("SinavAdi", s.SinavAdi);
        v("OturumAdi", s.OturumAdi);
        v("OptikTuru", s.OptikTuru);
        v("HasBrans", s.HasBrans);
        v("BransId", s.BransId);
        v("QrOturumKodu", s.QrOturumKodu);
        v("IsBilesik", s.IsBilesik);
        v("Oturumlar", s.Oturumlar);
    }
};

struct FMTPreparationAnswers : ServiceResponse {
    FMTExam Data;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ServiceResponse::Fields(s, v);
        v("Data", s.Data);
    }
};

}  // namespace AppServices
