// The editor driven by text, as the command line and the tests drive it: steps such as "C 1 2"
// (choose a tool and tap a cell), "undo" and "redo", and the editor's state written as lines.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor/level_editor_manager.hpp"
#include "core/editor/solvability_check.hpp"
#include "core/ui/level/level_scene.hpp"
#include "core/util/result.hpp"

namespace vexlo {

struct EditorStep {
    enum class Kind { Tap, Undo, Redo };
    Kind kind = Kind::Tap;
    LevelEditorTool tool = LevelEditorTool::DefaultCube;
    int x = 0;
    int z = 0;

    friend bool operator==(const EditorStep&, const EditorStep&) = default;
};

// Steps separated by ';': "C x z", "F x z", "T x z", "E x z", "D x z" (platform, falling
// platform, teleporter, end platform, delete), "undo", "redo". Blank steps are skipped.
Result<std::vector<EditorStep>> ParseEditorSteps(std::string_view text);

// The tool chosen (as the tool buttons choose it) and the cell tapped, or an undo or redo.
void ApplyEditorStep(LevelEditorManager& editor, const EditorStep& step);

// "counters: ...", one "platform X Z stone|wood|end[ teleport PX PZ]" line per platform but the
// start one, sorted by x then z, and "pending: X Z" while a pair's start waits.
std::string DescribeEditor(const LevelEditorManager& editor);

// The game scene's level screen on the created-levels page without a window: a new level, or a
// created level loaded as the game loads it, in edit mode.
class HeadlessEditor final {
  public:
    // `level` none: a new level. `check` none: no live check.
    explicit HeadlessEditor(std::shared_ptr<const LevelDescription> level = nullptr,
                            SolvabilityCheck* check = nullptr);

    LevelEditorManager& Editor() { return *scene_.Editor(); }
    LevelScene& Scene() { return scene_; }
    // Plays time forward until every animation has ended.
    void Settle();
    // Applies a step, then lets every animation end.
    void Apply(const EditorStep& step);
    // GetCurrentLevelSerialization(false) of the live level.
    std::string LevelString();

  private:
    static LevelSceneServices Services(std::shared_ptr<const LevelDescription> level,
                                       SolvabilityCheck* check);
    LevelScene scene_;
};

}  // namespace vexlo
