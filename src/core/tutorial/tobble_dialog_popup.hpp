// The tobble's speech bubble: which text it shows, whether it catches every tap, and when a tap
// may move the tutorial on (once the bubble has fully appeared). Its view plays the growing and
// shrinking with the same durations and reads the state here.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/time/scheduler.hpp"
#include "core/tutorial/game_event.hpp"
#include "core/util/vector3.hpp"

namespace vexlo {

struct TobbleDialogServices {
    Scheduler* scheduler = nullptr;
    GameEventSink* tutorial = nullptr;
    std::function<void()> ignoreInput;
    std::function<void()> allowInput;
    std::function<void()> playTobbleSound;
    std::function<void()> playButtonSound;
};

class TobbleDialogPopup final {
  public:
    static constexpr float defaultLineSpacing = 0.7f;
    static constexpr double scaleDuration = 0.15;
    // The three small bubbles start growing 0, 0.05 and 0.1 s after Show, the body after 0.15 s.
    static constexpr double BODY_DELAY = 0.15;

    enum class Phase { Hidden, Appearing, Shown, Swapping, Hiding };

    explicit TobbleDialogPopup(TobbleDialogServices services);
    ~TobbleDialogPopup();
    TobbleDialogPopup(const TobbleDialogPopup&) = delete;
    TobbleDialogPopup& operator=(const TobbleDialogPopup&) = delete;

    void Show(std::string_view textKey, bool blocking, const Vector3& tobblePositionOffset,
              int dialogWidth);
    void Hide();
    // A tap on the full-screen panel of a blocking bubble. `clickFocusedButton` taps the
    // highlighted level-screen button when it is under the pointer.
    void ClickAnywhere(const std::function<void()>& clickFocusedButton = {});

    Phase phase() const { return phase_; }
    bool visible() const { return phase_ != Phase::Hidden; }
    // The full-screen panel catches taps.
    bool catchesTaps() const { return visible() && blocking_ && phase_ != Phase::Hiding; }
    bool canGoNext() const { return canGoNext_; }
    // The key of the text in the body now; during a swap it changes when the body is gone.
    const std::string& textKey() const { return textKey_; }
    const Vector3& tobblePositionOffset() const { return offset_; }
    int dialogWidth() const { return width_; }
    // Counts the Show calls, so a view notices a new bubble or a swap.
    int showCount() const { return showCount_; }

  private:
    void After(double delay, std::function<void()> call);

    TobbleDialogServices services_;
    Phase phase_ = Phase::Hidden;
    bool blocking_ = false;
    bool canGoNext_ = false;
    std::string textKey_;
    Vector3 offset_;
    int width_ = 400;
    int showCount_ = 0;
};

}  // namespace vexlo
