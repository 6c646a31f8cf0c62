/*
 * Holds a single lazily created InputState, freed by destroy, whose current and previous key and
 * button arrays let callers tell a fresh release from a hold. Each query compares the current
 * arrays with the copy that the last snapshot took.
 */
#include "app/input_state.h"

#include <cstring>

InputState* InputState::self = nullptr;

InputState* InputState::instance() {
    if (!self) self = new InputState();
    return self;
}

void InputState::destroy() {
    delete self;
    self = nullptr;
}

void InputState::snapshot() {
    std::memcpy(previousKeys, keys, sizeof keys);
    std::memcpy(previousButtons, buttons, sizeof buttons);
}

void InputState::forgetHeldKeys() {
    for (std::size_t key = 0; key < sizeof keys; ++key) {
        if (!keys[key]) continue;
        keys[key] = 0;
        previousKeys[key] = 0;
    }
}

bool InputState::keyReleased(unsigned virtualKey) const {
    // Codes of 256 or more return false rather than reading past the arrays.
    return virtualKey < 256 && previousKeys[virtualKey] && !keys[virtualKey];
}

bool InputState::keyHeld(unsigned virtualKey) const {
    return virtualKey < 256 && previousKeys[virtualKey] && keys[virtualKey];
}

bool InputState::buttonDown(unsigned button) const { return button < 3 && buttons[button]; }

bool InputState::buttonReleased(unsigned button) const {
    return button < 3 && previousButtons[button] && !buttons[button];
}
