// The authored tutorials as text: one block per tutorial, "[LIST INDEX]" (campaign 1, featured 3,
// new 2) or "[editor]", an "info:" line, then one line per step: its kind and its fields as
// name=value, with the flag "immediate" for a step that ends as soon as it has acted. The format
// is described in data/tutorials/README.md. Errors name the line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/tutorial/tutorial.hpp"
#include "core/util/result.hpp"

namespace vexlo {

// The level a tutorial belongs to: a shipped list and an index counting from 1, or the editor.
struct TutorialLevel {
    static constexpr std::string_view EDITOR = "editor";
    std::string list;
    int index = 0;  // 0 for the editor
    std::string Name() const;
};

struct AuthoredTutorial {
    TutorialLevel level;
    int line = 0;       // where its block starts
    Tutorial tutorial;  // its level hash code still 0
};

Result<std::vector<AuthoredTutorial>> ParseTutorialFile(std::string_view text);

// The hash code of a tutorial's level: 0 for the editor, else the shipped level's.
Result<std::int32_t> TutorialLevelHashCode(const TutorialLevel& level);

// The tutorials shipped with the game, each with its level hash code (an error names the first
// entry that does not parse or names no shipped level).
Result<std::vector<Tutorial>> LoadTutorials(std::string_view text);
Result<std::vector<Tutorial>> LoadShippedTutorials();

// A step written back as a line of the file, with every field.
std::string FormatTutorialStep(const TutorialStep& step);
std::string_view GameEventName(GameEvent gameEvent);

}  // namespace vexlo
