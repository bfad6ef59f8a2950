#pragma once

class DocumentOutputs;
class WindowRegistry;

// The bonus windows, entered in the registry; `outputs` (not owned, may be null) prints them.
// The look-up and the print of a bonus wait for their own: the commands over them stay disabled
// until those are registered.
void registerBonusWindows(WindowRegistry& reg, DocumentOutputs* outputs = nullptr);
