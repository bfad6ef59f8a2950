#pragma once

class WindowRegistry;

// The windows of the product registry: classes, colours, collections, products and the
// product's prices, colours and sizes.
void registerProductWindows(WindowRegistry& reg);
