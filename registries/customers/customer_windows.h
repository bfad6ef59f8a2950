#pragma once

class WindowRegistry;

// The customer windows entered in the registry.
void registerCustomerWindows(WindowRegistry& reg);
