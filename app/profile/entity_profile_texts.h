#pragma once

#include <QString>
#include <optional>

// Texts of the company profile page, a keyed list. The failure codes of the
// profile service are keys of this table too.
class EntityProfileTexts {
public:
    enum class Key {
        title, explain, pending, sent, send, loadError, saveError, readOnly, shared, empty, invalid, conflict,
        address, contact, name, Morada1, Numero, Morada2, Localidade, Codigo_Postal, Descricao_Postal,
        phone, mobile, email, extension, noChanges,
    };
    static constexpr std::size_t keyCount = std::size_t(Key::noChanges) + 1;

    explicit EntityProfileTexts(QString lingua) : lingua(std::move(lingua)) {}

    QString text(Key key) const;
    QString operator[](Key key) const { return text(key); }

    // The key spelled name ("invalid", "Morada1"), if the table has one.
    static std::optional<Key> keyOf(const QString& name);

private:
    QString lingua;
};
