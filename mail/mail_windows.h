#pragma once
class WindowRegistry;

// The e-mail windows: 002, 066, 071, 072, 077, 112, 113.
void registerMailWindows(WindowRegistry& reg);
