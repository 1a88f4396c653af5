/*
 * Models the answer that lists virtual classes: the answer holds items, and an item may hold a
 * list of its videos. The Fields templates name what a visitor sees at each level, and nested
 * records are reached through the lists that contain them.
 */
#pragma once

#include "services/records/ServiceResponse.h"

#include "framework/utils/DateTime.h"
#include <optional>
#include <vector>

namespace AppServices {

struct VirtualClassVideoDto {
    std::int32_t index = 0;
    std::string recordUrl;
    std::string vimeoId;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("index", s.index);
        v("recordUrl", s.recordUrl);
        v("vimeoId", s.vimeoId);
    }
};

struct VirtualClassItem {
    std::int32_t eventId = 0;
    std::int32_t classId = 0;
    std::string className;
    std::string eventName;
    std::string eventDate;
    std::string eventHours;
    std::int32_t eventDuration = 0;
    std::int32_t VideoId = 0;
    std::string url_path;
    std::string sco_id;
    std::int32_t totalVideo = 0;
    std::string recordUrl;
    std::int32_t ZoomSanalSinifTipi = 0;
    // Absent when the answer carries no list, so that the client can tell it from an empty one.
    std::optional<std::vector<VirtualClassVideoDto>> Videos;
    // Not listed in Fields, so reading an item leaves it at its default; code that needs it has to
    // set it afterwards. The date and hours that do travel are the texts eventDate and eventHours.
    Pleko::Utils::DateTime eventDateTime;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("eventId", s.eventId);
        v("classId", s.classId);
        v("className", s.className);
        v("eventName", s.eventName);
        v("eventDate", s.eventDate);
        v("eventHours", s.eventHours);
        v("eventDuration", s.eventDuration);
        v("VideoId", s.VideoId);
        v("url_path", s.url_path);
        v("sco_id", s.sco_id);
        v("totalVideo", s.totalVideo);
        v("recordUrl", s.recordUrl);
        v("ZoomSanalSinifTipi", s.ZoomSanalSinifTipi);
        v("Videos", s.Videos);
    }
};

struct VirtualClassModel : ServiceResponse {
    std::vector<VirtualClassItem> classes;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        // Without this call the answer's status and errorType would stay at their defaults after a
        // read.
        ServiceResponse::Fields(s, v);
        v("classes", s.classes);
    }
};

}  // namespace AppServices
