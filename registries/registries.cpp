#include "registries/registries.h"

void registerRegistryWindows(WindowRegistry&)
{
}
