#pragma once

namespace quembry::OpticReads {

// Which reader the optic form screen hosts.
enum class OpticSystem { Fmt_Classic = 0, Tarsel = 1 };

// The optic form screen's open parameter.
struct OpticReadParam {
    OpticSystem opticSystem = OpticSystem::Fmt_Classic;
};

}  // namespace quembry::OpticReads
