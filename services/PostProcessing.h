#pragma once

#include "services/records/ExamModels.h"
#include "services/records/LessonModels.h"
#include "services/records/PrepModels.h"
#include "services/records/VirtualClassModels.h"

#include <vector>

// What the operations do with an answer before the caller gets it. A list that a successful answer
// lacks is taken as empty.
namespace AppServices::PostProcessing {

// GetOnlineTest: the exam model for the test screens; status false when the answer has neither a
// barcode/PDF type nor questions.
OnlineExamModel BuildOnlineExam(const ServiceExam& answer, int turID, const LessonDto& currentLesson);

// GetOnlinePrepById: the questions of every sitting, grouped by QR group; the first sitting of a
// group gives the group's QR text.
OnlineExamServiceDto BuildOnlinePrep(const Datum& answer);

// GetPrepAnswerLinks: one session per sitting, solutions numbered 1.. across sittings.
PrepAnswersDto BuildPrepAnswerLinks(const PrepDto& answer);

// The preparation lists: each entry dated from SinavTarihi (now when it is empty or does not
// parse), latest first.
void OrderPrepList(OnlineSinavResponse& answer);

// GetVirtualClassList: the date of each class, and its recording as the only video when it has no list.
void FillVirtualClasses(VirtualClassModel& answer);

// GetTestVideos: each solution link numbered by position from 1.
void NumberTestVideos(ExamAnswerModel& answer);

// GetSubjectMaterials: the subject ids of a unit, each once, in order of first appearance.
std::vector<std::int32_t> UniqueSubjectIds(const UnitDto& unit);

}  // namespace AppServices::PostProcessing
