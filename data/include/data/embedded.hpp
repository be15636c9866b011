// Data files compiled into the binaries. Each is declared here and defined by a source that the
// build generates from the file in data/.
#pragma once

#include <string_view>

namespace vexlo::embedded {}  // namespace vexlo::embedded
