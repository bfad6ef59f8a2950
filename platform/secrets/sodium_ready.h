#pragma once

namespace Secrets {
// libsodium's start, once per process; throws std::runtime_error when it cannot run.
void ensureSodium();
}
