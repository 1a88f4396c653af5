/*
 * Converts the feature switches from and to JSON. ForEachField holds the one list of key and
 * member pairs, and both FromJson and AppendTo walk it, so reading and writing use the same keys.
 */
#include "config/GlobalSettings.h"

namespace quembry::AppConfigs {

namespace {

// A new member needs a line here to be read and written. The order of the lines is the order of
// new keys in the output, since ordered_json keeps insertion order.
template <class Visitor>
void ForEachField(GlobalSettings& s, Visitor&& visit) {
    visit("OlcmeDeneme", s.OlcmeDeneme);
    visit("OgrenciHazirTest", s.OgrenciHazirTest);
    visit("OgrenciKisiselTest", s.OgrenciKisiselTest);
    visit("OgrenciKisiselDeneme", s.OgrenciKisiselDeneme);
    visit("OgretmenHazirTest", s.OgretmenHazirTest);
    visit("OgretmenOgrenciKisiselTest", s.OgretmenOgrenciKisiselTest);
    visit("IdareKurumsalDeneme", s.IdareKurumsalDeneme);
    visit("RaporKazanim", s.RaporKazanim);
    visit("KonuAnlatimGoster", s.KonuAnlatimGoster);
    visit("BenzerSoruSayisi", s.BenzerSoruSayisi);
    visit("SozlesmeOnay", s.SozlesmeOnay);
    visit("OdevSekmeGoster", s.OdevSekmeGoster);
    visit("IcerikSekmeGoster", s.IcerikSekmeGoster);
    visit("SanalSinifSekmeGoster", s.SanalSinifSekmeGoster);
    visit("KilavuzGoster", s.KilavuzGoster);
    visit("useTarselOptics", s.useTarselOptics);
}

}  // namespace

GlobalSettings GlobalSettings::FromJson(const nlohmann::json& j) {
    GlobalSettings s;
    if (!j.is_object()) return s;
    ForEachField(s, [&j](const char* key, auto& field) {
        auto it = j.find(key);
        if (it == j.end()) return;
        using T = std::decay_t<decltype(field)>;
        // The member's type decides which JSON type is accepted, without conversion: 1 for a bool
        // or 3.0 for the int is ignored.
        if constexpr (std::is_same_v<T, bool>) {
            if (it->is_boolean()) field = it->template get<bool>();
        } else {
            if (it->is_number_integer()) field = it->template get<int>();
        }
    });
    return s;
}

void GlobalSettings::AppendTo(nlohmann::ordered_json& j) const {
    // ForEachField takes a non-const reference, so this const method visits a copy.
    GlobalSettings copy = *this;
    ForEachField(copy, [&j](const char* key, const auto& field) { j[key] = field; });
}

}  // namespace quembry::AppConfigs
