/*
 * Routes a SOAP call to the action it names, and can turn a finished answer into a faulty one.
 * answerSoap checks the SOAPAction header, parses the body, looks the action up in the table and
 * resolves the session to an account before it runs the handler. The constructor fills that table,
 * first with the sign-in actions and then with those of the domains, which the platform keeps
 * alive. withFault is a separate step that cuts, re-encodes, swells or replaces an answer
 * according to the kind of fault.
 */
#include "sim_platform.h"

#include "domain.h"
#include "domains.h"
#include "soap_reply.h"

#include <algorithm>
#include <string>

namespace {

// Gives one byte per character. Whatever Latin-1 cannot hold, and any byte that does not start a
// valid sequence, becomes a question mark.
std::string toLatin1(const std::string& utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += char(c);
        } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            // Joins five bits of the lead byte with six of the next: the bytes C3 A3, the letter
            // ã, give 3 << 6 | 0x23 = 0xE3.
            const unsigned code = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
            out += code < 0x100 ? char(code) : '?';
            ++i;
        } else {
            out += '?';
            // Skips the continuation bytes, so a three-byte character such as the euro sign leaves
            // one question mark and not three.
            while (i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80)
                ++i;
        }
    }
    return out;
}

HttpAnswer serviceMessage(const std::string& text)
{
    return xmlAnswer(SoapReply().element("Error", text).envelope());
}

// The bulk is a single XML comment, so the elements and texts of the answer stay as they were.
HttpAnswer grownPastFiveMegabytes(HttpAnswer answer)
{
    // An XML declaration must stay at the very start, so the comment goes behind its "?>". The
    // search runs backwards from position 200, which keeps it near the top; if nothing is found,
    // the comment goes in front.
    const std::size_t declarationEnd = answer.body.rfind("?>", 200);
    const std::size_t at = declarationEnd == std::string::npos ? 0 : declarationEnd + 2;
    std::string comment = "<!--";
    comment.append(5 * 1024 * 1024, 'x');
    comment += "-->";
    answer.body.insert(at, comment);
    return answer;
}

// The result's content repeated until its first element has started `rows` times.
HttpAnswer withManyRows(HttpAnswer answer, int rows)
{
    const std::string open = "<MobResult>";
    const std::size_t start = answer.body.find(open);
    const std::size_t end = answer.body.rfind("</MobResult>");
    // An answer without a MobResult pair, or with nothing between the tags, has no content to
    // repeat and is returned unchanged.
    if (start == std::string::npos || end == std::string::npos || end <= start + open.size())
        return answer;
    const std::string inner = answer.body.substr(start + open.size(), end - start - open.size());
    const std::size_t nameStart = inner.find('<');
    const std::size_t nameEnd = inner.find_first_of("> /", nameStart + 1);
    if (nameStart == std::string::npos || nameEnd == std::string::npos)
        return answer;
    // Keeps the opening bracket but not the end of the tag, as in "<Row", so tags with attributes
    // match and closing tags do not.
    const std::string firstTag = inner.substr(nameStart, nameEnd - nameStart);
    std::size_t perCopy = 0;
    for (std::size_t at = inner.find(firstTag); at != std::string::npos; at = inner.find(firstTag, at + 1))
        ++perCopy;
    // Rounds up to whole copies: with 12 rows per copy, 50000 rows need (50000 + 11) / 12 = 4167
    // copies, which hold 50004. The max guards against a division by zero.
    const std::size_t copies = (std::size_t(rows) + perCopy - 1) / std::max<std::size_t>(perCopy, 1);
    std::string repeated;
    repeated.reserve(inner.size() * copies);
    for (std::size_t i = 0; i < copies; ++i)
        repeated += inner;
    answer.body.replace(start + open.size(), inner.size(), repeated);
    return answer;
}

// Every text of an element named Nome…, Cidade…, Morada… or Descricao, when
// not empty, as a 66-character name: the longest a screen must show whole or
// cut with a sign.
HttpAnswer withLongNames(HttpAnswer answer)
{
    static const std::string longName = "Sociedade Transformadora de Granitos e Mármores do Alto Minho, Lda";
    std::string out;
    out.reserve(answer.body.size() * 2);
    std::size_t at = 0;
    // Each round copies everything up to and including the next tag, then decides whether the text
    // behind that tag is to be replaced. Without a further complete tag the rest is copied as it
    // is.
    while (true) {
        const std::size_t open = answer.body.find('<', at);
        if (open == std::string::npos) {
            out.append(answer.body, at, std::string::npos);
            break;
        }
        const std::size_t close = answer.body.find('>', open);
        if (close == std::string::npos) {
            out.append(answer.body, at, std::string::npos);
            break;
        }
        out.append(answer.body, at, close + 1 - at);
        at = close + 1;
        const std::string name = answer.body.substr(open + 1, close - open - 1);
        const bool stretched = name.rfind("Nome", 0) == 0 || name.rfind("Cidade", 0) == 0 || name.rfind("Morada", 0) == 0
            || name == "Descricao";
        const std::size_t end = answer.body.find("</" + name + ">", at);
        // The text is replaced only when the matching end tag is the very next tag, so an element
        // with children is left alone; end == at means the element is empty.
        if (!stretched || end == std::string::npos || end == at || answer.body.find('<', at) != end)
            continue;
        out += longName;
        // Jumping to the end tag drops the old text; the next round copies the end tag itself.
        at = end;
    }
    answer.body = std::move(out);
    return answer;
}

HttpAnswer deeplyNested(int depth)
{
    std::string inner;
    inner.reserve(std::size_t(depth) * 8);
    for (int i = 0; i < depth; ++i)
        inner += "<Row>";
    inner += "<Error>0</Error>";
    for (int i = 0; i < depth; ++i)
        inner += "</Row>";
    return xmlAnswer(SoapReply::envelopeAround(inner));
}

// Nine levels of ten references each: a billion "lol"s if anything expanded them.
HttpAnswer entityBomb()
{
    std::string declarations = "<!DOCTYPE soap:Envelope [<!ENTITY lol \"lol\">";
    for (int level = 1; level <= 9; ++level) {
        declarations += "<!ENTITY lol" + std::to_string(level) + " \"";
        // Each level refers ten times to the one below, so lol1 stands for 10 copies, lol2 for 100
        // and lol9 for 10 to the ninth, while the text sent holds only 90 such references.
        const std::string below = level == 1 ? "&lol;" : "&lol" + std::to_string(level - 1) + ";";
        for (int i = 0; i < 10; ++i)
            declarations += below;
        declarations += "\">";
    }
    declarations += "]>";
    std::string body = SoapReply::envelopeAround("<Error>&lol9;</Error>");
    // A DOCTYPE has to stand after the XML declaration and before the root element.
    const std::size_t declarationEnd = body.find("?>");
    body.insert(declarationEnd == std::string::npos ? 0 : declarationEnd + 2, declarations);
    return xmlAnswer(body);
}

} // namespace

// settings has been moved from by the time users is built, so the passwords are read from config.
// Members are initialised in the order of their declaration, so config must be declared before
// users.
SimPlatform::SimPlatform(SimSettings settings, DemoClock clock)
    : config(std::move(settings)), today(clock),
      users(Accounts::demo(config.managerPassword, config.clerkPassword, config.testWord))
{
    SoapReply::serviceNamespace = config.serviceNamespace;
    installAccountActions();
    // The domains receive the platform while its constructor is still running. RequestsDomain
    // already reads the accounts and the clock at that point, so both must be set up before this
    // loop.
    for (auto& domain : makeDomains(*this))
        addDomain(std::move(domain));
}

void SimPlatform::addDomain(std::unique_ptr<Domain> domain)
{
    // The handlers registered here may hold the domain's address, as those of RequestsDomain do.
    // Moving the unique_ptr afterwards does not move the object.
    domain->install(actions);
    domains.push_back(std::move(domain));
}

// Defined here, where domain.h is included, because destroying the owned domains needs the
// complete type.
SimPlatform::~SimPlatform() = default;

HttpAnswer SimPlatform::withFault(HttpAnswer answer, const Fault& fault)
{
    switch (fault.kind) {
    case Fault::Kind::soapFault500:
        return HttpAnswer{500, "text/xml; charset=utf-8", SoapReply::fault("soap:Server", fault.text)};
    case Fault::Kind::html500:
        return HttpAnswer{500, "text/html",
                          "<!DOCTYPE html><html><head><title>Runtime Error</title><meta charset=utf-8></head>"
                          "<body><h1>Server Error in '/' Application.<br></h1></body></html>"};
    case Fault::Kind::truncated:
        // The cut is made by bytes, so it can fall inside a tag or a multi-byte character.
        answer.body = answer.body.substr(0, answer.body.size() / 2);
        return answer;
    case Fault::Kind::latin1:
        answer.body = toLatin1(answer.body);
        // The charset is dropped along with the encoding, while an XML declaration in the body,
        // being ASCII, passes through unchanged.
        answer.contentType = "text/xml";
        return answer;
    case Fault::Kind::errorText:
        return serviceMessage(fault.text);
    case Fault::Kind::huge:
        return grownPastFiveMegabytes(std::move(answer));
    case Fault::Kind::manyRows:
        return withManyRows(std::move(answer), 50000);
    case Fault::Kind::deepNesting:
        return deeplyNested(100000);
    case Fault::Kind::entityBomb:
        return entityBomb();
    case Fault::Kind::longNames:
        return withLongNames(std::move(answer));
    default:
        return answer;
    }
}

HttpAnswer SimPlatform::answerSoap(const std::string& soapAction, const std::string& body)
{
    // The header value is accepted with or without surrounding quotes; otherwise it must match
    // exactly.
    if (soapAction != config.serviceNamespace + "Mob" && soapAction != "\"" + config.serviceNamespace + "Mob\"")
        return HttpAnswer{500, "text/xml; charset=utf-8",
                          SoapReply::fault("soap:Client", "Server did not recognize the value of HTTP Header SOAPAction: " + soapAction + ".")};

    std::string error;
    const auto request = SoapRequest::parse(body, error);
    if (!request)
        return HttpAnswer{500, "text/xml; charset=utf-8", SoapReply::fault("soap:Client", error)};

    const ActionTable::Entry* entry = actions.find(request->action);
    if (!entry)
        return HttpAnswer{500, "text/xml; charset=utf-8",
                          SoapReply::fault("soap:Server", "Ação desconhecida: " + request->action)};

    std::optional<Account> account;
    // Handlers such as those of RequestsDomain read context.account without testing it, so their
    // actions must be registered as needing a session.
    if (entry->needsSession) {
        account = users.bySession(request->session);
        if (!account) {
            const CallContext context{*request, nullptr};
            return serviceMessage(context.text("Sessão inválida ou expirada. Entre novamente.",
                                               "Invalid or expired session. Please sign in again."));
        }
    }
    // The context points into the local account, so a handler must not keep it after returning.
    const CallContext context{*request, account ? &*account : nullptr};
    return entry->handler(context);
}

void SimPlatform::installAccountActions()
{
    auto signIn = [this](const CallContext& context, bool test) {
        const auto account = users.find(context.request.param("Email"), context.request.param("Password"), test);
        // A failed sign-in answers with code 1 alone and does not tell whether the email or the
        // password was wrong.
        if (!account)
            return xmlAnswer(SoapReply().element("Error", "1").envelope());
        const std::string session = users.open(*account);
        SoapReply reply;
        reply.element("Error", "0")
            .element("Session", session)
            .element("Entity", account->entity)
            .element("user", account->user)
            .element("Enterprise", account->enterprise)
            .element("Server", account->server)
            .element("Name", account->name)
            .element("level", account->level)
            .element("Country", account->country);
        if (!test)
            reply.element("VatNumber", account->vatNumber);
        reply.element("Langue", account->langue);
        return xmlAnswer(reply.envelope());
    };
    // The final false lets these run without a session, which the caller does not have yet. signIn
    // is captured by copy, because the local is gone when the handlers run.
    actions.add("Entity.User.Login", [signIn](const CallContext& context) { return signIn(context, false); }, false);
    actions.add("Trans.Test.Login", [signIn](const CallContext& context) { return signIn(context, true); }, false);
}
