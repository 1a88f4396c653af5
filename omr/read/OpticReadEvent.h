#pragma once

#include <cstdint>

namespace quembry::OpticReads {

// What the optic reader tells the reader screen through the dispatcher.
enum class OpticReadEvent : std::int32_t {
    ReTry = 0,
    CloseMenu = 1,
    UpdateProcessMessage = 2,
    ShowSaveBtn = 3,  // data: the game manager's ReadExamData
    HideSaveBtn = 4,
    SaveSuccess = 5,
    SaveFail = 6,  // data: the service's status message (std::string), or none
    ShowForm = 7,  // data: the sheet picture (std::shared_ptr<Engine::Texture>)
    PrepSaveSuccess = 8,
};

// The form family found in the frame.
enum class QrState : std::int32_t { None = 0, Classic = 1, FMT = 2, Barcode = 3, Tarsel = 4 };

}  // namespace quembry::OpticReads
