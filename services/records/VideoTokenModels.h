/*
 * Holds the token records of the video services: one token with its number, and an answer that
 * adds a list of such tokens to the common members.
 */
#pragma once

#include "services/records/ServiceResponse.h"

#include <vector>

namespace AppServices {

enum class VimeoTokenEnum : std::int32_t { None = 0, Parvex = 1, KonuAnlatim = 2, SanalSinif = 3, All = 100 };

struct VideoToken {
    std::string Token;
    // A plain integer, so a number without an enumerator is kept too.
    std::int32_t Tur = 0;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Token", s.Token);
        v("Tur", s.Tur);
    }
};

struct VimeoTokenListData : ServiceResponse {
    std::vector<VideoToken> VimeoTokenList;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ServiceResponse::Fields(s, v);
        v("VimeoTokenList", s.VimeoTokenList);
    }
};

}  // namespace AppServices
