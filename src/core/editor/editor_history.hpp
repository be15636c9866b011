// The editor's undo and redo: two lists of whole editor states. A step pushes the state before
// it and empties the redo list; undo and redo only move states between the two lists.
#pragma once

#include <optional>
#include <vector>

#include "core/editor/editor_state.hpp"

namespace vexlo {

class EditorHistory final {
  public:
    // The state before a change; the changes undone so far can no longer be redone.
    void Push(EditorState before);
    // The state to put back, given the state now (which redo then returns to); none when there
    // is nothing to undo.
    std::optional<EditorState> Undo(EditorState current);
    std::optional<EditorState> Redo(EditorState current);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }

  private:
    std::vector<EditorState> undo_;
    std::vector<EditorState> redo_;
};

}  // namespace vexlo
