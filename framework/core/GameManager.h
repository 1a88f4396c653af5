#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/core/IContext.h"
#include "framework/core/ScriptOrder.h"
#include "framework/core/SharedRecords.h"
#include "framework/core/Singleton.h"

namespace Pleko::Core {

// The application object: state shared between screens, the registered contexts, and the link
// between the service client and the loading animation.
class GameManager : public Singleton<GameManager> {
public:
    using ServiceAction = std::function<void()>;

    int ExecutionOrder() const override { return ScriptOrders::GameManager.Order; }

    Engine::Handle<quembry::AppMenu::AppVideoPlayers::QuembryVimeoPlayer> vimeoPlayer;
    std::shared_ptr<AppServices::LessonDto> CurrentLesson;
    std::vector<std::shared_ptr<AppServices::LessonDto>> Lessons;
    std::shared_ptr<AppServices::PrepsServiceDto> PrepExams;
    std::shared_ptr<quembry::OpticReads::OpticalForms> OpticalSheets;
    Engine::Handle<Engine::GameObject> DetectPaperObj;
    std::shared_ptr<quembry::AppMenu::Login::Models::UserDataModel> ClientDetail;
    Engine::Handle<quembry::OpticReads::OpticReadModule> OpticReader;
    std::shared_ptr<AppServices::ExamData> ReadExamData;
    Engine::Handle<quembry::OpticReads::TarselReadModule> TarselReader;
    std::shared_ptr<AppServices::VimeoTokenListData> VimeoTokens;

    // Hook points, filled by the pieces that own them:
    // - the service client sets setServiceActions (InitServiceManager hands it the two actions to
    //   call when a request is registered and when one ends) and isServiceQueueEmpty (true when no
    //   request is running);
    // - the menu manager sets showLoadingAnimation and hideLoadingAnimation.
    // Unset hooks are skipped; with no service client there is no queue, so it counts as empty.
    std::function<void(ServiceAction call, ServiceAction complete)> setServiceActions;
    std::function<bool()> isServiceQueueEmpty;
    std::function<void()> showLoadingAnimation;
    std::function<void()> hideLoadingAnimation;

    void AddContext(IContext& controller);
    void RemoveContext(IContext& controller);
    template <class T>
    T* GetContext() const {
        auto it = _contexts.find(typeid(T));
        return it == _contexts.end() ? nullptr : dynamic_cast<T*>(it->second);
    }

    void InitServiceManager();
    void CallServiceAction();
    void CompleteServiceAction();

    // folderName under the persistent data folder: "{0}/{1}".
    std::string GetPath(const std::string& folderName) const;
    // Read from the platform each time; not stored.
    std::string DeviceId() const;

private:
    std::unordered_map<std::type_index, IContext*> _contexts;
};

}  // namespace Pleko::Core
