/*
 * Maps a language to one of a row's seven strings. The getter and setter for the current language
 * read through the language pointer on each call, so a change to the language it points at shows
 * on the next read without touching the row. Both go through TextFor, whose two overloads share
 * one switch.
 */
#include "core/i18n/localized_text.hpp"

#include <utility>

namespace vexlo {

namespace {

// Serves both the const and the mutable TextFor.
template <typename Row>
auto& TextOf(Row& row, Language language) {
    switch (language) {
        case Language::French:
            return row.text_FR;
        case Language::German:
            return row.text_GE;
        case Language::Italian:
            return row.text_IT;
        case Language::Japanese:
            return row.text_JA;
        case Language::Portuguese:
            return row.text_PO;
        case Language::Spanish:
            return row.text_SP;
        // Leaves the switch so that English and values outside the list share the final return.
        case Language::English:
            break;
    }
    return row.text_EN;
}

}  // namespace

const std::string& LocalizedText::GetLocalizedText() const {
    return TextFor(gameLanguage_ != nullptr ? *gameLanguage_ : Language::English);
}

void LocalizedText::SetLocalizedText(std::string newText) {
    TextFor(gameLanguage_ != nullptr ? *gameLanguage_ : Language::English) = std::move(newText);
}

const std::string& LocalizedText::TextFor(Language language) const {
    return TextOf(*this, language);
}

std::string& LocalizedText::TextFor(Language language) {
    return TextOf(*this, language);
}

}  // namespace vexlo
