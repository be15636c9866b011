/*
 * Sets or deletes the done mark of each tutorial that LoadShippedTutorials returns, keyed by its
 * level hash code.
 */
#include "core/tutorial/tutorial_marks.hpp"

#include "core/tutorial/tutorial_file.hpp"

namespace vexlo {

void MarkTutorialsDone(PlayerPreferences& preferences) {
    Result<std::vector<Tutorial>> tutorials = LoadShippedTutorials();
    // If loading fails, no mark changes and nothing is flushed.
    if (!tutorials) return;
    for (const Tutorial& tutorial : tutorials.value()) {
        preferences.SetTutorialDone(tutorial.levelDescriptionHashcode);
    }
    preferences.store().Flush();
}

void ClearTutorialMarks(PlayerPreferences& preferences) {
    Result<std::vector<Tutorial>> tutorials = LoadShippedTutorials();
    if (!tutorials) return;
    for (const Tutorial& tutorial : tutorials.value()) {
        // Removes the entry itself instead of storing a false value.
        preferences.store().DeleteKey(
            PlayerPreferences::TutorialKey(tutorial.levelDescriptionHashcode));
    }
    preferences.store().Flush();
}

}  // namespace vexlo
