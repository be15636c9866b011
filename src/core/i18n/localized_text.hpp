// One row of the localization table: a key's text in each of the seven languages.
#pragma once

#include <string>

#include "core/i18n/language.hpp"

namespace vexlo {

class LocalizationManager;

class LocalizedText final {
  public:
    std::string text_FR;
    std::string text_EN;
    std::string text_JA;
    std::string text_GE;
    std::string text_SP;
    std::string text_PO;
    std::string text_IT;

    // The text of the current game language (English for a row that no manager holds).
    const std::string& GetLocalizedText() const;
    // Replaces the text of the current game language only.
    void SetLocalizedText(std::string newText);

    // The text of `language`; any language outside the seven reads and writes the English text.
    const std::string& TextFor(Language language) const;
    std::string& TextFor(Language language);

  private:
    friend class LocalizationManager;
    const Language* gameLanguage_ = nullptr;  // the language of the manager holding the row
};

}  // namespace vexlo
