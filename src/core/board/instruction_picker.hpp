// The state of a platform's instruction picker as its view draws it: whether the panel is shown,
// and per button whether it is pressable, whether it shows as offered or greyed, and which one a
// tutorial makes pulse.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/level/cube_instruction.hpp"

namespace vexlo {

enum class PickerButton : std::uint8_t { Up, Down, Right, Left, Jump, Rewind, Remove };

inline constexpr std::size_t PICKER_BUTTON_COUNT = 7;

// The button that places `instruction`; None is the remove button.
PickerButton PickerButtonFor(CubeInstruction instruction);

struct PickerButtonState {
    bool enabled = true;
    // Drawn in its designed colour; otherwise at opacity 0.2 (greyed).
    bool available = true;
};

struct InstructionPicker {
    static constexpr float NOT_AVAILABLE_OPACITY = 0.2f;
    // A tutorial's pulse: 1.5 times the button's scale in 0.25 s and back, endlessly.
    static constexpr float FOCUS_PULSE_SCALE = 1.5f;
    static constexpr float FOCUS_PULSE_DURATION = 0.25f;

    bool shown = false;  // the panel's "Show" flag
    std::array<PickerButtonState, PICKER_BUTTON_COUNT> buttons{};
    std::optional<PickerButton> focusedButton;  // the pulsing button

    PickerButtonState& operator[](PickerButton button) {
        return buttons[static_cast<std::size_t>(button)];
    }
    const PickerButtonState& operator[](PickerButton button) const {
        return buttons[static_cast<std::size_t>(button)];
    }
};

}  // namespace vexlo
