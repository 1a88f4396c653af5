/*
 * Describes the login answer as plain records that list their members once, in a static Fields
 * template. Fields hands the visitor v a name and a reference for one member after another, and S
 * is deduced, so the same list can serve a mutable or a const record. A derived record runs the
 * list of its ServiceResponse base before its own, and a nested record goes to the visitor whole,
 * under a single name.
 */
#pragma once

#include "config/GlobalSettings.h"
#include "services/records/ServiceResponse.h"
#include "services/records/VideoTokenModels.h"

#include <cstdint>
#include <string>

namespace quembry::AppMenu::Login::Models {

// The programme's feature switches as the login answer nests them: the common answer members
// first, then the sixteen switches.
struct ProgramSettings : AppServices::ServiceResponse, quembry::AppConfigs::GlobalSettings {
    // Hides the Fields of the ServiceResponse base, so that list has to be called by hand. The
    // switches live in the GlobalSettings base; one added there is not visited here until it gets
    // a line of its own.
    template <class S, class V>
    static void Fields(S& s, V& v) {
        AppServices::ServiceResponse::Fields(s, v);
        v("OlcmeDeneme", s.OlcmeDeneme);
        v("OgrenciHazirTest", s.OgrenciHazirTest);
        v("OgrenciKisiselTest", s.OgrenciKisiselTest);
        v("OgrenciKisiselDeneme", s.OgrenciKisiselDeneme);
        v("OgretmenHazirTest", s.OgretmenHazirTest);
        v("OgretmenOgrenciKisiselTest", s.OgretmenOgrenciKisiselTest);
        v("IdareKurumsalDeneme", s.IdareKurumsalDeneme);
        v("RaporKazanim", s.RaporKazanim);
        v("KonuAnlatimGoster", s.KonuAnlatimGoster);
        // Takes a number, such as 4, where neighbours such as OgrenciHazirTest take true or false.
        v("BenzerSoruSayisi", s.BenzerSoruSayisi);
        v("SozlesmeOnay", s.SozlesmeOnay);
        v("OdevSekmeGoster", s.OdevSekmeGoster);
        v("IcerikSekmeGoster", s.IcerikSekmeGoster);
        v("SanalSinifSekmeGoster", s.SanalSinifSekmeGoster);
        v("KilavuzGoster", s.KilavuzGoster);
        v("useTarselOptics", s.useTarselOptics);
    }
};

// The session record: the login answer, kept as the current user for the whole run.
struct UserDataModel : AppServices::ServiceResponse {
    // Static, so it belongs to the type and not to a record's data; Fields does not list it.
    static constexpr const char* USER_DATA_KEY = "USER_DATA_KEY";

    std::int32_t userId = 0;
    std::string name;
    std::string surName;
    std::string loginName;
    std::string loginPass;
    std::string email;
    std::string telephone;
    std::int32_t classLevelId = 0;
    bool rememberMe = false;
    std::string sessionId;
    std::string mobileDeviceId;
    std::int32_t branchId = 0;
    std::int32_t companyId = 0;
    bool privateUser = false;
    std::string TOKEN;
    std::string schoolName;
    std::string K12ClassLevel;
    std::int32_t schoolId = 0;
    std::string programName;
    std::int32_t programId = 0;
    // A full answer record in itself: its status and errorType are separate from those of the user
    // record around it.
    ProgramSettings programAyar;
    AppServices::VideoToken zoomToken;
    std::string domain;

    // The quoted names are independent of the C++ member names: renaming a member changes nothing
    // outside, while changing a string changes what is read or written.
    template <class S, class V>
    static void Fields(S& s, V& v) {
        AppServices::ServiceResponse::Fields(s, v);
        v("userId", s.userId);
        v("name", s.name);
        v("surName", s.surName);
        v("loginName", s.loginName);
        v("loginPass", s.loginPass);
        v("email", s.email);
        v("telephone", s.telephone);
        v("classLevelId", s.classLevelId);
        v("rememberMe", s.rememberMe);
        v("sessionId", s.sessionId);
        v("mobileDeviceId", s.mobileDeviceId);
        v("branchId", s.branchId);
        v("companyId", s.companyId);
        v("privateUser", s.privateUser);
        v("TOKEN", s.TOKEN);
        v("schoolName", s.schoolName);
        v("K12ClassLevel", s.K12ClassLevel);
        v("schoolId", s.schoolId);
        v("programName", s.programName);
        v("programId", s.programId);
        v("programAyar", s.programAyar);
        v("zoomToken", s.zoomToken);
        v("domain", s.domain);
    }
};

}  // namespace quembry::AppMenu::Login::Models
