#pragma once

class QKeyEvent;
class QWidget;

// Enter or the keypad's Enter that reached `window` unused while one of its push buttons has
// the focus presses that button, as Space does; true when it did.
bool pressFocusedButton(QWidget* window, const QKeyEvent* key);

// The same for a window without the styled conventions (which do it themselves): installed
// on `window`, for as long as it lives.
void pressButtonsOnEnter(QWidget* window);
