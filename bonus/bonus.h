#pragma once

class DocumentOutputs;
class WindowRegistry;

// The bonus windows, entered in the registry; `outputs` (not owned, may be null) prints them.
// Without outputs the commands that print stay disabled.
void registerBonusWindows(WindowRegistry& reg, DocumentOutputs* outputs = nullptr);
