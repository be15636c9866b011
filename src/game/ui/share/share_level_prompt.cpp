#include "game/ui/share/share_level_prompt.hpp"

#include "core/level/qr_code_utilities.hpp"

#include <algorithm>
#include <cmath>

namespace vexlo {

namespace {

constexpr glm::vec2 PROMPT_SIZE{1000.0f, 860.0f};
constexpr glm::vec2 PANEL_SIZE{900.0f, 490.0f};
constexpr float QR_SIDE = 420.0f;
constexpr float QR_MAX_SIDE = 470.0f;  // what the panel holds beside the tile

Image ToImage(const RgbaPicture& picture) {
    Image image(picture.width, picture.height);
    std::copy(picture.pixels.begin(), picture.pixels.end(), image.data());
    return image;
}

}  // namespace

void FitPopupToWindow(PopupPrompt& popup, const ui::UiSystem& ui) {
    const glm::vec2 window = ui.windowSize();
    popup.canvas.referenceResolution = window.x > window.y
                                           ? glm::vec2(ui::REFERENCE_RESOLUTION.y, ui::REFERENCE_RESOLUTION.x)
                                           : ui::REFERENCE_RESOLUTION;
}

ShareLevelPrompt::ShareLevelPrompt(Services services) : services_(services) {
    popup_ = std::make_unique<PopupPrompt>(services.popups, "sharePuzzlePrompt", AppearFrom::Bottom,
                                           true);
    PopupPrompt& popup = *popup_;
    // Sharing captures the panel from the screen, so the prompt stays up until that is done.
    popup.dontHideWhenAccepted = true;
    popup.acceptImage->name = "acceptButton";
    ui::Image& prompt = popup.popupPanelRectTransform;
    prompt.rect.sizeDelta = PROMPT_SIZE;
    popup.promptText.rect =
        ui::RectTransform::Anchored({0.5f, 1.0f}, {0.0f, -95.0f}, {880.0f, 120.0f});
    popup.promptText.fontSize = 72.0f;
    services.texts.Add(popup.promptText, "Share Puzzle");

    // The shared picture: a plain white card, so the code reads on any screen it is shown on.
    ui::Image& panel = prompt.Add<ui::Image>(PANEL_NAME);
    panel.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, 50.0f}, PANEL_SIZE);
    panel.color = {1.0f, 1.0f, 1.0f, 1.0f};
    panel.cornerRadius = 36.0f;
    panel.raycastTarget = false;
    panel_ = &panel;

    ui::Widget& tileHolder = panel.Add<ui::Widget>("");
    tileHolder.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {-215.0f, 0.0f}, {400.0f, 420.0f});
    tile_ = std::make_unique<LevelTileView>(
        LevelTileView::Services{services.popups.tweens, services.tileFont, services.icons},
        tileHolder, 0, false);
    tile_->root().name = "sharePuzzleLevelPanelUI";
    tile_->SetRest({0.0f, 0.0f}, 1.0f);
    tile_->SetButtonsActive(false);

    ui::Image& qr = panel.Add<ui::Image>("sharePuzzleQrCodeRawImage");
    qr.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {225.0f, 0.0f}, glm::vec2(QR_SIDE));
    qr.color = {1.0f, 1.0f, 1.0f, 1.0f};
    qr.raycastTarget = false;
    qrImage_ = &qr;

    ui::Widget& extra = prompt.Add<ui::Widget>("extraButtons");
    extra.rect = ui::RectTransform::Anchored({0.5f, 0.0f}, {0.0f, 200.0f}, {900.0f, 110.0f});
    extraButtons_ = &extra;

    popup.onAccept = [this] {
        if (onShare) onShare(shown_);
    };
}

ShareLevelPrompt::~ShareLevelPrompt() = default;

bool ShareLevelPrompt::Show(const LevelTileUpdate& preview, SharedLevel level) {
    const Result<RgbaPicture> code =
        QRCodeUtilities::GenerateQRCode(level.levelString, QRCodeUtilities::DEFAULT_QUIET_ZONE);
    if (!code) return false;
    tile_->Apply(preview);
    tile_->SetVisible(true);
    if (services_.icons != nullptr) {
        // One texel a module, drawn large without smoothing so every module keeps sharp edges.
        if (qrTexture_) {
            qrTexture_->Update(ToImage(code.value()));
        } else {
            qrTexture_ = Texture::FromImage(ToImage(code.value()), TextureFilter::Point);
        }
        qrImage_->texture = &*qrTexture_;
    }
    shown_ = std::move(level);
    FitPopupToWindow(*popup_, services_.popups.ui);
    SnapCodeToPixels(code.value().width);
    PopupPrompt::Show(*popup_, 0);
    return true;
}

void ShareLevelPrompt::SnapCodeToPixels(int modules) {
    ui::UiSystem& ui = services_.popups.ui;
    popup_->canvas.LayoutForWindow(ui.windowSize());
    const float scale = popup_->canvas.scale();
    if (scale <= 0.0f || modules <= 0) return;
    float pixels = std::max(1.0f, std::round(QR_SIDE * scale / static_cast<float>(modules)));
    if (pixels > 1.0f && pixels * static_cast<float>(modules) / scale > QR_MAX_SIDE) pixels -= 1.0f;
    qrImage_->rect.sizeDelta = glm::vec2(pixels * static_cast<float>(modules) / scale);
}

}  // namespace vexlo
