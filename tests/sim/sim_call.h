#pragma once

#include "sim_platform.h"
#include "soap_reply.h"

#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

// Builds a request the way the app sends it and reads the answer, for the
// simulator's own tests.
namespace SimCall {

inline std::string envelope(const std::string& action, const std::vector<std::pair<std::string, std::string>>& parameters,
                            const std::string& session = "00000000-0000-0000-0000-000000000000")
{
    std::string body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                       "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\n"
                       "<soap:Body><Mob xmlns=\"http://platform.vardeno.example/\">\n"
                       "<Session>" + SoapReply::escape(session) + "</Session><job><xml xmlns=\"\" ComId=\"vardeno-1\">\n"
                       "<Action>" + SoapReply::escape(action) + "</Action>";
    for (const auto& [name, value] : parameters)
        body += "<" + name + ">" + SoapReply::escape(value) + "</" + name + ">";
    return body + "</xml></job>\n</Mob></soap:Body></soap:Envelope>";
}

inline HttpAnswer call(SimPlatform& platform, const std::string& action,
                       const std::vector<std::pair<std::string, std::string>>& parameters, const std::string& session = {})
{
    return platform.answerSoap("http://platform.vardeno.example/Mob",
                               envelope(action, parameters, session.empty() ? "00000000-0000-0000-0000-000000000000" : session));
}

// The text of the first element with this local name, or "" (the way the app reads values).
inline std::string value(const std::string& xml, const std::string& name)
{
    pugi::xml_document document;
    if (!document.load_string(xml.c_str()))
        return "<not xml>";
    for (auto node : document.select_nodes(("//*[local-name()='" + name + "']").c_str())) {
        if (!node.node().first_child() || node.node().first_child().type() != pugi::node_element)
            return node.node().text().get();
    }
    return {};
}

// How many elements with this local name the answer holds.
inline int count(const std::string& xml, const std::string& name)
{
    pugi::xml_document document;
    if (!document.load_string(xml.c_str()))
        return -1;
    return int(document.select_nodes(("//*[local-name()='" + name + "']").c_str()).size());
}

// Signs in the level-7 demo user and returns the session.
inline std::string signIn(SimPlatform& platform, const std::string& email = "ana.lopes@granitos-norte.example",
                          const std::string& password = "demo-7")
{
    const HttpAnswer answer = call(platform, "Entity.User.Login",
                                   {{"Services", "VardenoApp"}, {"Email", email}, {"Password", password}, {"CelularId", "Mobile"}});
    return value(answer.body, "Session");
}

} // namespace SimCall
