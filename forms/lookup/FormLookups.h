#pragma once

#include <string>

#include "forms/catalog/Models.h"
#include "framework/core/GameManager.h"
#include "services/records/PrepModels.h"

namespace quembry::OpticReads {

// The lookups the application object offers over the forms state it holds: they live here
// because the framework below cannot see the records they read.

// The first classic form of the catalogue whose code equals `opticType`, or null.
const OpticalForm* GetOpticForm(const Pleko::Core::GameManager& game, const std::string& opticType);

// The first preparation exam, in list order, one of whose sitting codes equals `qrCode`;
// `opticTuru` is then that sitting's form type. Null, with `opticTuru` empty, otherwise.
const AppServices::PrepDto* GetPreparationExam(const Pleko::Core::GameManager& game, std::string& opticTuru,
                                               const std::string& qrCode);

}  // namespace quembry::OpticReads
