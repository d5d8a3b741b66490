#pragma once

#include <QString>
#include <cstddef>
#include <optional>

// Texts of the assistant page, a keyed list.
class TavioTexts {
public:
    enum class Key {
        title, welcome, model, fast, medium, question, send, waiting, copy, edit, like, dislike, comment,
        cancel, save, saved, clear, clearQuestion, document, error, answerTable,
    };
    static constexpr std::size_t keyCount = std::size_t(Key::answerTable) + 1;

    explicit TavioTexts(QString lingua) : lingua(std::move(lingua)) {}

    QString text(Key key) const;
    QString operator[](Key key) const { return text(key); }

    // The word after the company name in the page header; a table of its own,
    // looked up by the code itself with Portuguese for codes it lacks.
    QString transport() const;

    // The key spelled name ("clearQuestion"), if the table has one.
    static std::optional<Key> keyOf(const QString& name);

private:
    QString lingua;
};
