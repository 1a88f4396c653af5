// Feeds arbitrary bytes to the service record reader: it must never crash, whatever arrives.
#include "services/records/AnswerKeyModels.h"
#include "services/records/BookModels.h"
#include "services/records/DocumentModels.h"
#include "services/records/FmtModels.h"
#include "services/records/HomeworkModels.h"
#include "services/records/PrepModels.h"
#include "services/records/RecordReader.h"
#include "services/records/VideoTokenModels.h"
#include "services/records/VirtualClassModels.h"

#include <cstddef>
#include <cstdint>

namespace {

// Reads the body as a T and, when that succeeds, writes the record out again. The written text is
// thrown away, since the run only has to get through both directions without crashing.
template <class T>
void ReadAndWrite(std::string_view body) {
    if (auto record = AppServices::ReadServiceRecord<T>(body)) {
        (void)Engine::Json::WriteRecord(*record);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A view, not a copy: it points into the fuzzer's buffer and must not be kept after this call
    // returns.
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    using namespace AppServices;
    // The same bytes go to every type listed here, so one input tries all these readers. A new
    // record type is covered only once it has its own line.
    ReadAndWrite<LessonsDto>(body);
    ReadAndWrite<UnitsDto>(body);
    ReadAndWrite<DocumentModelDto>(body);
    ReadAndWrite<OpenVideoModelDto>(body);
    ReadAndWrite<HomeworksDto>(body);
    ReadAndWrite<BooksData>(body);
    ReadAndWrite<VirtualClassModel>(body);
    ReadAndWrite<VimeoTokenListData>(body);
    ReadAndWrite<ExamAnswerModel>(body);
    ReadAndWrite<MyOrderDto>(body);
    ReadAndWrite<PrepsServiceDto>(body);
    ReadAndWrite<OnlineSinavResponse>(body);
    ReadAndWrite<PrepMiniReportServiceDto>(body);
    ReadAndWrite<PreparationAnswers>(body);
    ReadAndWrite<FMTPreparationAnswers>(body);
    ReadAndWrite<FMTListServiceDto>(body);
    ReadAndWrite<WrongFMTs>(body);
    return 0;
}
