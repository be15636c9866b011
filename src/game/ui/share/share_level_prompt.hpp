// The share prompt of a created level: the level's tile beside its QR code on one panel (the
// part of the screen that becomes the shared picture), with the accept button that shares it.
// Other buttons (sending the level to the developer) go into `extraButtons`.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/browse/level_panel_ui.hpp"
#include "engine/gfx/texture.hpp"
#include "game/ui/browse/level_tile_view.hpp"
#include "game/ui/localized_texts.hpp"
#include "game/ui/menu/popup_prompt.hpp"

namespace vexlo {

// What the prompt shares.
struct SharedLevel {
    std::string levelString;
    std::string title;
    std::int32_t levelHashCode = 0;
};

// Lays a popup out on a landscape reference in a landscape window, so that it is seen as large
// as in portrait; called before each show.
void FitPopupToWindow(PopupPrompt& popup, const ui::UiSystem& ui);

class ShareLevelPrompt final {
  public:
    struct Services {
        PopupPrompt::Services popups;
        LocalizedTexts& texts;
        const Font* tileFont = nullptr;
        UiIcons* icons = nullptr;  // none without a window: no textures then
    };

    static constexpr const char* PANEL_NAME = "PreviewAndQrPanel";

    explicit ShareLevelPrompt(Services services);
    ~ShareLevelPrompt();
    ShareLevelPrompt(const ShareLevelPrompt&) = delete;
    ShareLevelPrompt& operator=(const ShareLevelPrompt&) = delete;

    // Fills the tile and the code of `level` (a code of the level string with a quiet zone of
    // five modules) and shows the prompt; false when the string makes no code.
    bool Show(const LevelTileUpdate& preview, SharedLevel level);

    PopupPrompt& popup() { return *popup_; }
    ui::Widget& panel() { return *panel_; }
    ui::Widget& extraButtons() { return *extraButtons_; }
    const SharedLevel& shown() const { return shown_; }
    // Runs when the player accepts; the prompt stays up until the owner hides it.
    std::function<void(const SharedLevel& level)> onShare;

  private:
    // The code's image as a whole number of screen pixels per module, so that every module of the
    // captured picture is as sharp as the others.
    void SnapCodeToPixels(int modules);

    Services services_;
    std::unique_ptr<PopupPrompt> popup_;
    ui::Widget* panel_ = nullptr;
    std::unique_ptr<LevelTileView> tile_;
    ui::Image* qrImage_ = nullptr;
    ui::Widget* extraButtons_ = nullptr;
    std::optional<Texture> qrTexture_;
    SharedLevel shown_;
};

}  // namespace vexlo
