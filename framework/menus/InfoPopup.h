/*
 * Describes a question box as plain data, pairing the buttons' switches with their actions and
 * parameters.
 */
#pragma once

#include <any>
#include <functional>
#include <string>

#include "framework/menus/MenuBase.h"

namespace Pleko::Extensions::MenuSystem {

// A general question box the menu manager holds; no screen opens it today.
class InfoPopup : public MenuBase {
public:
    struct PopupArgs {
        std::string message;
        std::string title;
        bool useOkBtn = false;
        bool useCancelBtn = false;
        bool useCloseBtn = false;
        bool useBtn3 = false;
        // The actions start empty, and calling an empty std::function throws, so whoever runs one
        // must check it first.
        std::function<void(std::any)> okBtnAction;
        std::function<void(std::any)> cancelBtnAction;
        std::function<void(std::any)> closeBtnAction;
        std::function<void(std::any)> btn3Action;
        std::any okBtnParam;
        std::any cancelBtnParam;
        std::any closeBtnParam;
        std::any btn3Param;
        // Only the OK and cancel texts have defaults; a caller that uses btn3 supplies its text.
        std::string okBtnText = "Tamam";
        std::string cancelBtnText = "İptal";
        std::string btn3Text;
    };
};

}  // namespace Pleko::Extensions::MenuSystem
