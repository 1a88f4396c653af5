#pragma once

#include <nlohmann/json.hpp>

namespace quembry::AppConfigs {

// The feature switches of the student's programme, sent with the login answer and stored with the session.
struct GlobalSettings {
    bool OlcmeDeneme = false;
    bool OgrenciHazirTest = false;
    bool OgrenciKisiselTest = false;
    bool OgrenciKisiselDeneme = false;
    bool OgretmenHazirTest = false;
    bool OgretmenOgrenciKisiselTest = false;
    bool IdareKurumsalDeneme = false;
    bool RaporKazanim = false;
    bool KonuAnlatimGoster = false;
    int BenzerSoruSayisi = 0;
    bool SozlesmeOnay = false;
    bool OdevSekmeGoster = false;
    bool IcerikSekmeGoster = false;
    bool SanalSinifSekmeGoster = false;
    bool KilavuzGoster = false;
    bool useTarselOptics = false;

    // Lenient: a missing member or one of the wrong type keeps its default.
    static GlobalSettings FromJson(const nlohmann::json& j);
    // The sixteen members in declaration order, to follow the common response members in the stored session.
    void AppendTo(nlohmann::ordered_json& j) const;

    bool operator==(const GlobalSettings&) const = default;
};

}  // namespace quembry::AppConfigs
