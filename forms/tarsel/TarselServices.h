#pragma once

#include "services/records/ExamModels.h"
#include "services/records/ServiceResponse.h"

#include <functional>
#include <memory>
#include <string>

namespace quembry::OpticReads {

// What the Tarsel reader needs from outside the reading: the two service operations, the top
// notification and the answer review. The application fills it with the real managers; tools and
// tests with their own. An empty function is "not available": a missing service call answers as
// a refused one.
struct TarselServices {
    template <class T>
    using Reply = std::function<void(std::shared_ptr<T>)>;

    // The exam that belongs to a form identifier.
    std::function<void(int formId, Reply<AppServices::ExamData>)> GetTarselTestByFormId;
    // Sends a read exam with its studentAnswer.
    std::function<void(std::shared_ptr<AppServices::ExamData>, Reply<AppServices::ServiceResponse>)> SaveOnlineTest;
    // A top-aligned message that closes by itself.
    std::function<void(const std::string& msg)> showTopNotification;
    // Opens the answer review of a saved test on top of the reader.
    std::function<void(std::shared_ptr<AppServices::ExamData>)> openExamAnswerMenu;
};

}  // namespace quembry::OpticReads
