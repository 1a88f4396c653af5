#pragma once

#include <functional>
#include <string>

namespace quembry::Forms {

enum class LogLevel { Info, Warning, Error };

// The one place where the form code writes its log lines ("[" + tag + "] " + text). Lines go
// nowhere until a sink is set: the application keeps them silent, tests and tools read them.
using LogSink = std::function<void(LogLevel level, const std::string& line)>;

void SetFormsLogSink(LogSink sink);
void FormsLog(LogLevel level, const std::string& tag, const std::string& text);
// Whether a sink is set, so that costly lines (matrix dumps) are built only when read.
bool FormsLogEnabled();

}  // namespace quembry::Forms
