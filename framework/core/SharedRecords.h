#pragma once

// Records and modules of other subsystems that the application object holds. Declared here so
// that the framework does not depend on the subsystems that define them.
namespace quembry::AppMenu::Login::Models {
struct UserDataModel;
}
namespace quembry::AppMenu::AppVideoPlayers {
class QuembryVimeoPlayer;
}
namespace quembry::OpticReads {
struct OpticalForms;
class OpticReadModule;
class TarselReadModule;
}  // namespace quembry::OpticReads
namespace AppServices {
struct LessonDto;
struct PrepsServiceDto;
struct ExamData;
struct VimeoTokenListData;
}  // namespace AppServices
