/*
 * Works as two stacks with the newest state at the back: each move trades the caller's current
 * state for the one it returns.
 */
#include "core/editor/editor_history.hpp"

namespace vexlo {

void EditorHistory::Push(EditorState before) {
    undo_.push_back(std::move(before));
    redo_.clear();
}

std::optional<EditorState> EditorHistory::Undo(EditorState current) {
    // With nothing to undo, `current` is dropped and both lists stay as they are.
    if (undo_.empty()) return std::nullopt;
    EditorState previous = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(std::move(current));
    return previous;
}

std::optional<EditorState> EditorHistory::Redo(EditorState current) {
    if (redo_.empty()) return std::nullopt;
    EditorState next = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(std::move(current));
    return next;
}

}  // namespace vexlo
