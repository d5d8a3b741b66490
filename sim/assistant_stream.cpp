/*
 * Plays the assistant's streaming service: one POST gets an answer that arrives as JSON lines.
 * Assistant::answer() checks the request, compose() picks a ready text by keywords and notes the
 * question under its session, and prefixes() cuts that text into partial lines. The lines and any
 * fault are put into a shared Stream, which the chunked provider sends one at a time after
 * answer() has returned. One Assistant serves all requests, so its mutex guards the conversations
 * and the answer counter.
 */
#include "assistant_stream.h"

#include "sim_platform.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <chrono>
#include <httplib.h>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;

constexpr auto linePause = 40ms;
// How long a stalled stream stays open after its last line.
constexpr auto stallLimit = std::chrono::minutes(10);
constexpr auto stallTick = 100ms;

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    // For " a b " the first and last characters found are at 1 and 3, which gives 3 characters, "a
    // b".
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Finds parts of words, so "transport" also matches "transportes". The words are in lower case,
// and the question must be too.
bool mentions(const std::string& question, std::initializer_list<const char*> words)
{
    return std::any_of(words.begin(), words.end(), [&](const char* word) { return question.find(word) != std::string::npos; });
}

// Without an indent the object stays on one line, and breaks inside strings are escaped, so the
// newline marks the end of a record. Invalid UTF-8 is replaced instead of throwing.
std::string line(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n"; }

// The answer cut into growing prefixes at spaces outside markup, as the
// assistant sends it while it writes.
std::vector<std::string> prefixes(const std::string& text, int parts)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    for (int part = 1; part < parts; ++part) {
        // For 200 bytes in 4 parts the cuts aim at 50, 100 and 150, and each moves on to the next
        // space outside a tag. Starting at least one past the last cut keeps the prefixes growing
        // when that cut already went beyond the next aim. When no such space is left, fewer
        // prefixes come out; the full text is not among them.
        std::size_t cut = std::max(from + 1, text.size() * std::size_t(part) / std::size_t(parts));
        bool inTag = false;
        // Scans from the start for every part, so that inTag is right by the time the cut is
        // reached.
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '<')
                inTag = true;
            else if (text[i] == '>')
                inTag = false;
            else if (i >= cut && text[i] == ' ' && !inTag) {
                out.push_back(text.substr(0, i));
                from = i;
                break;
            }
        }
    }
    return out;
}

// The parts of a final line. Attachments and document address are sent only when they are not
// empty.
struct Answer {
    std::string text;
    std::string type = "resposta";
    Json attachments = Json::array();
    std::string documentUrl;
};

// The assistant's state for one simulator run: the conversations by session.
class Assistant {
public:
    explicit Assistant(SimPlatform& platform) : platform(platform) {}

    void answer(const httplib::Request& request, httplib::Response& response);

private:
    Answer compose(const std::string& session, const std::string& question, bool english);
    std::string nextRequestId();

    SimPlatform& platform;
    std::mutex mutex;
    // The questions asked in each session; only their count goes into an answer.
    std::map<std::string, std::vector<std::string>> conversations;
    int answered = 0;
};

// Builds an id from the demo date without hyphens and a counter: 2026-03-14 and the seventh answer
// give "tv-20260314-0007". The counter runs on through the whole run and does not start again with
// a new date.
std::string Assistant::nextRequestId()
{
    std::lock_guard lock(mutex);
    std::string date = DemoClock::iso(platform.clock().today());
    date.erase(std::remove(date.begin(), date.end(), '-'), date.end());
    char number[8];
    std::snprintf(number, sizeof number, "%04d", ++answered);
    return "tv-" + date + "-" + number;
}

Answer Assistant::compose(const std::string& session, const std::string& question, bool english)
{
    const std::string asked = lower(question);
    Answer answer;
    // Returns before the question is noted, so the command itself does not count and the next
    // question is the first of a new conversation.
    if (trimmed(asked) == "command clear history") {
        std::lock_guard lock(mutex);
        conversations.erase(session);
        answer.type = "history_cleared";
        answer.text = english ? "The conversation history was cleared." : "O histórico da conversa foi apagado.";
        return answer;
    }

    std::size_t earlier = 0;
    {
        std::lock_guard lock(mutex);
        auto& conversation = conversations[session];
        // Taken before the question is added, so it counts only the earlier ones. The lock ends
        // with this block, and the text is put together without it.
        earlier = conversation.size();
        conversation.push_back(question);
    }

    const DemoClock& clock = platform.clock();
    const std::string files = "https://" + platform.settings().fileHost + "/documentos/";
    // Tested before the transport words: a question that mentions both an invoice and a delivery
    // gets the table.
    if (mentions(asked, {"tabela", "table", "fatura", "factura", "invoice"})) {
        const std::string head = english ? "<tr><th>Invoice</th><th>Date</th><th>Amount</th><th>Status</th></tr>"
                                         : "<tr><th>Fatura</th><th>Data</th><th>Valor</th><th>Estado</th></tr>";
        const std::string paid = english ? "Paid" : "Paga";
        const std::string open = english ? "Open" : "Em aberto";
        answer.text = std::string(english ? "These are your latest invoices:" : "Estas são as suas últimas faturas:")
            + "<table border=\"1\">" + head
            + "<tr><td>FT 2026/1184</td><td>" + DemoClock::iso(clock.plusDays(-3)) + "</td><td>1 245,60 €</td><td>" + open + "</td></tr>"
            + "<tr><td>FT 2026/1102</td><td>" + DemoClock::iso(clock.plusDays(-17)) + "</td><td>860,00 €</td><td>" + open + "</td></tr>"
            + "<tr><td>FT 2026/0987</td><td>" + DemoClock::iso(clock.plusDays(-41)) + "</td><td>2 310,15 €</td><td>" + paid + "</td></tr>"
            + "</table>"
            + (english ? "The documents are attached below." : "Os documentos seguem em anexo.");
        // The service repeats a document now and then; readers keep the first.
        answer.attachments = Json::array({
            {{"url", files + "FT-2026-1184.pdf"}, {"label", "FT 2026/1184"}},
            {{"url", files + "FT-2026-1102.pdf"}, {"label", "FT 2026/1102"}},
            {{"url", files + "FT-2026-1102.pdf"}, {"label", "FT 2026/1102"}},
        });
        answer.documentUrl = files + "extrato-conta-corrente.pdf";
        return answer;
    }
    if (mentions(asked, {"transport", "entrega", "delivery", "carga", "cargo", "camião", "truck"})) {
        answer.text = english
            ? "You have 2 transports planned for the next days: loading in Vila Nova de Famalicão on "
                + DemoClock::iso(clock.plusDays(1)) + " for Madrid, and on " + DemoClock::iso(clock.plusDays(3))
                + " for Lyon. The last delivery, to Vigo, was completed on " + DemoClock::iso(clock.plusDays(-2)) + "."
            : "Tem 2 transportes previstos para os próximos dias: carga em Vila Nova de Famalicão a "
                + DemoClock::iso(clock.plusDays(1)) + " com destino a Madrid, e a " + DemoClock::iso(clock.plusDays(3))
                + " com destino a Lyon. A última entrega, em Vigo, foi concluída a " + DemoClock::iso(clock.plusDays(-2)) + ".";
        return answer;
    }
    answer.text = english
        ? "I am Tavio, the transport assistant. I can help with your transports, requests and invoices & statements. "
          "Ask, for example, for a table of your open invoices."
        : "Sou o Tavio, o assistente de transportes. Posso ajudar com os seus transportes, pedidos e faturas & extratos. "
          "Peça, por exemplo, uma tabela das faturas em aberto.";
    // With two earlier questions this adds "Question 3". Questions answered by the branches above
    // count as well.
    if (earlier > 0)
        answer.text += english ? " (Question " + std::to_string(earlier + 1) + " of this conversation.)"
                               : " (Pergunta n.º " + std::to_string(earlier + 1) + " desta conversa.)";
    return answer;
}

void reject(httplib::Response& response, int status, const std::string& detail)
{
    response.status = status;
    response.set_content(Json{{"detail", detail}}.dump(), "application/json");
}

void Assistant::answer(const httplib::Request& request, httplib::Response& response)
{
    // Taken before the checks, so a refused request takes its fault too, although the fault only
    // affects a stream.
    const Fault fault = platform.faults().take();

    // Parsing without exceptions gives a discarded value for broken JSON, which the object check
    // below turns into a 400.
    const Json body = Json::parse(request.body, nullptr, false);
    const auto text = [&](const char* key) {
        return body.contains(key) && body[key].is_string() ? body[key].get<std::string>() : std::string();
    };
    if (!body.is_object()) {
        reject(response, 400, "Pedido inválido: o corpo não é um objeto JSON.");
        return;
    }
    // An empty string passes here; only the prompt, the model and the session are looked at
    // further.
    for (const char* key : {"prompt", "user", "empresa", "sessao", "nivel", "servidor", "lingua", "modelo", "quem"}) {
        if (!body.contains(key) || !body[key].is_string()) {
            reject(response, 400, std::string("Pedido inválido: falta o campo ") + key + ".");
            return;
        }
    }
    const std::string question = trimmed(text("prompt"));
    if (question.empty()) {
        reject(response, 400, "Pedido inválido: pergunta vazia.");
        return;
    }
    if (text("modelo") != "rapido" && text("modelo") != "medio") {
        reject(response, 400, "Pedido inválido: modelo desconhecido.");
        return;
    }
    if (!platform.accounts().bySession(text("sessao"))) {
        reject(response, 401, "Sessão inválida ou expirada.");
        return;
    }
    // Tests the beginning only, so "en", "EN" and "en-GB" give English and anything else
    // Portuguese.
    const bool english = lower(text("lingua")).rfind("en", 0) == 0;

    // The question is noted in the conversation here, before anything is sent, so it counts even
    // when the stream is then cut short.
    const Answer composed = compose(text("sessao"), question, english);
    Json final = {{"resposta", composed.text}, {"fim", 1}, {"request_id", nextRequestId()}, {"tipo", composed.type}};
    if (!composed.attachments.empty())
        final["attachments"] = composed.attachments;
    if (!composed.documentUrl.empty())
        final["document_url"] = composed.documentUrl;

    // Held by a shared pointer, because the provider runs after answer() has returned and needs
    // its place in the lines from call to call.
    struct Stream {
        std::vector<std::string> lines;
        std::size_t sent = 0;
        int firstDelayMs = 0;
        bool stall = false;
        std::chrono::steady_clock::time_point stallEnd;
    };
    auto stream = std::make_shared<Stream>();
    stream->firstDelayMs = fault.delayMs;
    // Up to three partial lines with "fim" 0 come before the final one with "fim" 1. A cleared
    // history has only the final line.
    if (composed.type != "history_cleared") {
        for (const auto& partial : prefixes(composed.text, 4))
            stream->lines.push_back(line({{"resposta", partial}, {"fim", 0}}));
    }
    // Keeps at most one partial line and ends with the detail, so the reader gets no line with
    // "fim" 1.
    if (fault.kind == Fault::Kind::streamDetail) {
        stream->lines.resize(std::min<std::size_t>(stream->lines.size(), 1));
        stream->lines.push_back(line({{"detail", fault.text}}));
    } else if (fault.kind == Fault::Kind::streamStall) {
        // A cleared history has no partial line, so its final line is sent before the stall;
        // resize(1) would otherwise add an empty one.
        if (stream->lines.empty())
            stream->lines.push_back(line(final));
        stream->lines.resize(1);
        stream->stall = true;
    } else {
        stream->lines.push_back(line(final));
    }

    response.set_header("Cache-Control", "no-cache");
    // httplib calls the provider again and again until it is done, and stops
    // calling it when the server shuts down; so a stalled stream only waits in
    // short ticks here and never holds the server's shutdown.
    response.set_chunked_content_provider("application/x-ndjson; charset=utf-8",
                                          [stream](std::size_t, httplib::DataSink& sink) {
        if (stream->sent < stream->lines.size()) {
            // The fault's delay comes before the first line, the short pause before each later
            // one: four lines take three pauses, 120 ms.
            if (stream->sent == 0 && stream->firstDelayMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(stream->firstDelayMs));
            else if (stream->sent > 0)
                std::this_thread::sleep_for(linePause);
            const std::string& next = stream->lines[stream->sent++];
            // A failed write means the reader can no longer be reached; returning false ends the
            // response.
            if (!sink.write(next.data(), next.size()))
                return false;
            // The stall is timed from the last line sent, so a first delay does not shorten it.
            if (stream->stall && stream->sent == stream->lines.size())
                stream->stallEnd = std::chrono::steady_clock::now() + stallLimit;
            return true;
        }
        if (stream->stall && std::chrono::steady_clock::now() < stream->stallEnd) {
            std::this_thread::sleep_for(stallTick);
            return true;
        }
        // Reached when the lines are out and no stall is left to wait for; done() closes the
        // chunked body.
        sink.done();
        return true;
    });
}

} // namespace

void installAssistantRoutes(httplib::Server& server, SimPlatform& platform)
{
    // The route's handler shares ownership, so the conversations live as long as the route. The
    // platform is held by reference and must outlive the server.
    auto assistant = std::make_shared<Assistant>(platform);
    server.Post("/stream", [assistant](const httplib::Request& request, httplib::Response& response) {
        assistant->answer(request, response);
    });
}
