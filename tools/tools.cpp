#include "tools/tools.h"

#include "ui/window_registry.h"

void registerToolsWindows(WindowRegistry& reg, DocumentOutputs* outputs)
{
    Q_UNUSED(reg);
    Q_UNUSED(outputs);
}
