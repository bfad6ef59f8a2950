#pragma once

class WindowRegistry;

// The windows of the payables and receivables.
void registerPayablesWindows(WindowRegistry& reg);
