#pragma once

#include <QString>
#include <pugixml.hpp>

// One phone number or e-mail address of a profile contact.
struct EntityContactNumber {
    QString type;      // the platform's number type: "Tel", "Movel", "E_Mail"
    QString kind;      // "email" for an e-mail address, otherwise a phone number
    QString version;
    QString value;
    QString extension;

    static EntityContactNumber fromXml(const pugi::xml_node& element);

    bool isEmail() const { return kind == QLatin1String("email"); }
    bool isMobile() const { return type == QLatin1String("Movel"); }
};
