#pragma once

namespace quembry {

// Command keys of the application; only RunApp is bound and dispatched.
enum class AppCMDKey { RunApp = 0, UpdateSchoolName = 1, ReadOpticForExam = 2 };

}  // namespace quembry
