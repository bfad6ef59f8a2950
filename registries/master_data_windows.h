#pragma once

class WindowRegistry;

// Cities, carriers, contacts (with their import) and segments entered in the registry.
void registerMasterDataWindows(WindowRegistry& reg);
