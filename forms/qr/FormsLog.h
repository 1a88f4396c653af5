#pragma once

#include <string>

namespace quembry::Forms {

enum class LogLevel { Info, Warning, Error };

// The one place where the form code writes its log lines: they go to the application's
// logger ("[" + tag + "] " + text), which is off unless the application turns it on.
void FormsLog(LogLevel level, const std::string& tag, const std::string& text);
// Whether lines are written, so that costly lines (matrix dumps) are built only when read.
bool FormsLogEnabled();

}  // namespace quembry::Forms
