#pragma once

namespace quembry::Tools::Omr {

// `quembry-omr scan --family classic ...`: reads classic sheets; `argv` as main's.
int ScanClassic(int argc, char** argv);

}  // namespace quembry::Tools::Omr
