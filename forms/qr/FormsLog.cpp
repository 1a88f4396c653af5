#include "forms/qr/FormsLog.h"

#include <utility>

namespace quembry::Forms {
namespace {

LogSink& Sink() {
    static LogSink sink;
    return sink;
}

}  // namespace

void SetFormsLogSink(LogSink sink) { Sink() = std::move(sink); }

void FormsLog(LogLevel level, const std::string& tag, const std::string& text) {
    if (Sink()) Sink()(level, "[" + tag + "] " + text);
}

bool FormsLogEnabled() { return static_cast<bool>(Sink()); }

}  // namespace quembry::Forms
