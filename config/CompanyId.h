#pragma once

namespace quembry::AppConfigs {

// One value per client institution; a value only selects a Company record of the configuration.
enum class CompanyId : int {
    None = 0,
    DemoInstitution = 1,
    Institution2,
    Institution3,
    Institution4,
    Institution5,
    Institution6,
    Institution7,
    Institution8,
    Institution9,
    Institution10,
    Institution11,
    Institution12,
    Institution13,
    Institution14,
    Institution15,
    Institution16,
    Institution17,
    Institution18,
    Institution19,
    Institution20,
    Institution21,
};

}  // namespace quembry::AppConfigs
