/*
 * Routes a form log line to the application logger's method for its level; a value outside the
 * three enumerators matches no case and is dropped without a trace.
 */
#include "forms/qr/FormsLog.h"

#include "framework/utils/AppLogger.h"

namespace quembry::Forms {

using Pleko::Utils::AppLogger;

void FormsLog(LogLevel level, const std::string& tag, const std::string& text) {
    switch (level) {
        case LogLevel::Info:
            AppLogger::Info(tag, text);
            break;
        case LogLevel::Warning:
            AppLogger::Warning(tag, text);
            break;
        case LogLevel::Error:
            AppLogger::Error(tag, text);
            break;
    }
}

bool FormsLogEnabled() { return AppLogger::IsEnabled(); }

}  // namespace quembry::Forms
