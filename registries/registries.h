#pragma once

class WindowRegistry;

// The master-data windows entered in the registry.
void registerRegistryWindows(WindowRegistry& reg);
