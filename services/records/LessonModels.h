/*
 * Models lessons, units and subjects with their study materials. LessonDto and UnitDto are bare
 * list entries, and LessonsDto and UnitsDto wrap them in a response. SubjectMaterial hangs below
 * both a unit and a subject, and SubjectDto can serve as a whole answer because it has the
 * response fields itself.
 */
#pragma once

#include "services/records/ServiceResponse.h"

#include <vector>

namespace AppServices {

struct LessonDto {
    // Id and lessonId are two different numbers read under two keys; do not use one for the other.
    std::int32_t Id = 0;
    std::string lessonName;
    std::int32_t lessonId = 0;
    std::int32_t levelId = 0;
    std::int32_t subeDersTanimId = 0;
    std::int32_t subeId = 0;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("Id", s.Id);
        v("lessonName", s.lessonName);
        v("lessonId", s.lessonId);
        v("levelId", s.levelId);
        v("subeDersTanimId", s.subeDersTanimId);
        v("subeId", s.subeId);
    }
};

struct LessonsDto : ServiceResponse {
    std::vector<LessonDto> Lessons;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ServiceResponse::Fields(s, v);
        v("Lessons", s.Lessons);
    }
};

// Has the response base although it is used as a list entry, so each material has status fields of
// its own, apart from those of the answer around it.
struct SubjectMaterial : ServiceResponse {
    std::int32_t Id = 0;
    std::int32_t subjectId = 0;
    std::string name;
    std::string videoPath;
    std::string vimeoId;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ServiceResponse::Fields(s, v);
        v("Id", s.Id);
        v("subjectId", s.subjectId);
        v("name", s.name);
        v("videoPath", s.videoPath);
        v("vimeoId", s.vimeoId);
    }
};

struct UnitDto {
    std::int32_t unitId = 0;
    std::string unitName;
    std::vector<SubjectMaterial> materials;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("unitId", s.unitId);
        v("unitName", s.unitName);
        v("materials", s.materials);
    }
};

struct UnitsDto : ServiceResponse {
    std::vector<UnitDto> Units;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ServiceResponse::Fields(s, v);
        v("Units", s.Units);
    }
};

struct SubjectDto : ServiceResponse {
    std::int32_t subjectId = 0;
    std::string name;
    std::vector<SubjectMaterial> materials;

    template <class S, class V>
    static void Fields(S& s, V& v) {
        ServiceResponse::Fields(s, v);
        v("subjectId", s.subjectId);
        v("name", s.name);
        v("materials", s.materials);
    }
};

}  // namespace AppServices
