#pragma once
// The bonus order as a kind of the print framework: its tables, links, prefix and noun, the
// profile of its entry (the user's own e-mail folder, its folder message) and its recipes,
// each derived from the order's recipe of the same layout by the bonus's step differences,
// each template an overlay of the order template of the same number.
#include "printing/print_kind.h"

namespace printkind {

// Registers the kind and its recipes on first use.
const DocKind& bonus();
const PrintProfile& bonusProfile();

} // namespace printkind

namespace bonusprint {

// The layouts the bonus prints (the rows of its dispatch).
bool printsLayout(int layout);

// The bonus's fill steps over the order's of the same layout.
void adjustSteps(const Recipe& r, QVector<RecipeStep>& steps);

} // namespace bonusprint
