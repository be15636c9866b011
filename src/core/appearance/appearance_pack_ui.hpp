// One pack card of a carousel: which of its elements is selected.
#pragma once

#include <string>
#include <string_view>

namespace vexlo {

class AppearancePackUI final {
  public:
    AppearancePackUI(std::string packId, int elementCount)
        : packId_(std::move(packId)), elementCount_(elementCount) {}

    // Marks element `n` selected when the choice is this card's, none otherwise. True when the
    // card's element `n` is now the choice (the view grows it and shows the ring).
    bool SelectElement(std::string_view selectedPackId, int n) {
        if (elementCount_ <= 0) return false;
        const bool mine = selectedPackId == packId_;
        seletedElementNumber_ = mine ? n : -1;
        return mine;
    }

    const std::string& packId() const { return packId_; }
    int elementCount() const { return elementCount_; }
    int seletedElementNumber() const { return seletedElementNumber_; }

  private:
    std::string packId_;
    int elementCount_ = 0;
    int seletedElementNumber_ = -1;
};

}  // namespace vexlo
