/*
 * Answers the customer's transport calls from one list in memory, built at construction for the
 * demo clock's date. install ties each action name to a method that locks the mutex, reads the
 * list and builds a SOAP reply; history and detail share one row builder, so they send the same
 * fields. advance alone changes the list, under the same mutex. The installed handlers hold this
 * object, so it must live as long as they can be called.
 */
#include "transports_domain.h"

#include "action_table.h"
#include "sim_platform.h"
#include "soap_reply.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <map>

namespace {

using Row = std::vector<std::pair<std::string, std::string>>;

// A refusal travels as an Error element inside the normal result envelope, not as a SOAP fault.
HttpAnswer errorAnswer(const std::string& text) { return xmlAnswer(SoapReply().element("Error", text).envelope()); }

// "24,5 t" in Portuguese, "24.5 t" in English.
std::string tonnes(int kilograms, bool english)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d%c%d t", kilograms / 1000, english ? '.' : ',', (kilograms % 1000 + 50) / 100 % 10);
    return text;
}

// A weight of 0 gives an empty text, so the field goes out blank instead of as "0 kg".
std::string kilograms(int weight) { return weight > 0 ? std::to_string(weight) + " kg" : std::string(); }

std::string quantity(const DemoTransport& t, bool english)
{
    const DemoCargo& cargo = demoCargoTypes()[std::size_t(t.cargo)];
    // A piece count takes precedence over the weight; only cargo without one is given in tonnes.
    if (t.pieces > 0)
        return std::to_string(t.pieces) + " " + (english ? cargo.unitEnglish : cargo.unitPortuguese);
    return tonnes(t.originWeightKg, english);
}

void addPlace(Row& row, const DemoPlace& place, const std::string& side, std::chrono::sys_days date)
{
    // side is the suffix that keeps the two places of a row apart: "Origem" gives Nome_Origem,
    // "Destino" gives Nome_Destino.
    row.emplace_back("Nome_" + side, place.name);
    row.emplace_back("Pais_" + side, place.country);
    row.emplace_back("Cidade_" + side, place.town);
    row.emplace_back("Morada_" + side, place.address);
    row.emplace_back("Data_" + side, DemoClock::iso(date));
    row.emplace_back("Telefone_" + side, place.phone);
    row.emplace_back("Telemovel_" + side, place.mobile);
}

// One transport as the agenda, history and detail send it.
Row transportRow(const DemoTransport& t, bool english)
{
    // cargo, origin and destination index the demo tables directly, so a transport must hold
    // positions that exist there.
    const DemoCargo& cargo = demoCargoTypes()[std::size_t(t.cargo)];
    // The order here is the order of the elements in the reply. Quantidade_Origem stays blank
    // until the transport is loaded, even where Quantidade already shows a figure, and
    // Quantidade_Destino until there is an arrival weight.
    Row row{
        {"Agenda", t.numberText()},
        {"Estado", t.status},
        {"Estado_Descricao", t.statusDescription},
        {"Tipo_Carga", cargo.code},
        {"Tipo_Carga_Descricao", english ? cargo.english : cargo.portuguese},
        {"Quantidade", quantity(t, english)},
        {"Quantidade_Origem", t.loaded ? kilograms(t.originWeightKg) : std::string()},
        {"Quantidade_Destino", kilograms(t.arrivalWeightKg)},
    };
    addPlace(row, demoPlaces()[std::size_t(t.origin)], "Origem", t.loading);
    addPlace(row, demoPlaces()[std::size_t(t.destination)], "Destino", t.unloading);
    row.insert(row.end(), {
                              {"Chave", t.vehicle},
                              {"Reboque", t.trailer},
                              {"Reboque2", t.trailer2},
                              {"Guia_Remessa", t.consignmentNote},
                              {"Guia_Transporte", t.guide},
                              {"Preco", demoAmount(t.priceCents)},
                              {"Documento_Cliente", t.customerDocument},
                          });
    return row;
}

// A stable file name on the file server: hex groups, "_", digits.
std::string fileAddress(const std::string& host, int number, int index)
{
    // The name depends on number and index alone, so an attachment keeps its address from call to
    // call without being stored. Both are widened to 64 bits first, because unsigned arithmetic
    // may wrap where int must not overflow.
    std::uint64_t x = std::uint64_t(number) * 0x9E3779B97F4A7C15ull + std::uint64_t(index + 1) * 0xBF58476D1CE4E5B9ull;
    auto next = [&x] {
        x ^= x >> 31;
        x *= 0x94D049BB133111EBull;
        x ^= x >> 29;
        return x;
    };
    // next changes x, so the order of these two draws is part of the result. a fills the first
    // three groups of the name and b the last two, 36 characters in all with the hyphens.
    const std::uint64_t a = next();
    const std::uint64_t b = next();
    char name[64];
    std::snprintf(name, sizeof name, "%08x-%04x-%04x-%04x-%012llx", unsigned(a >> 32), unsigned(a >> 16) & 0xFFFFu,
                  unsigned(a) & 0xFFFFu, unsigned(b >> 48), static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
    // The number and the one-based index are joined without a separator: transport 24046 with
    // index 0 ends in "_240461.pdf".
    return "https://" + host + "/File/" + name + "_" + std::to_string(number) + std::to_string(index + 1) + ".pdf";
}

// The time of the figures: today's demo date at the current local time.
std::string computedAt(std::chrono::sys_days today)
{
    // Only the hour and minute come from the machine; the date is the demo's. localtime_r fills a
    // local struct instead of the C library's shared one, which matters with several request
    // threads.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DemoClock::isoDateTime(today, local.tm_hour, local.tm_min);
}

// The decimals are fixed text, not computed: 24500 becomes "24500.000".
std::string weightText(long long kilograms) { return std::to_string(kilograms) + ".000"; }

} // namespace

TransportsDomain::TransportsDomain(SimPlatform& platform)
    : platform(platform), list(demoTransports(platform.clock().today()))
{
}

void TransportsDomain::install(ActionTable& actions)
{
    actions.add("Trans.Client.History", [this](const CallContext& context) { return history(context); });
    actions.add("Trans.Client.Summary", [this](const CallContext& context) { return summary(context); });
    actions.add("Trans.Client.Files", [this](const CallContext& context) { return files(context); });
    actions.add("Trans.Client.Detail", [this](const CallContext& context) { return detail(context); });
    actions.add("Trans.Client.Invoice", [this](const CallContext& context) { return invoice(context); });
}

HttpAnswer TransportsDomain::history(const CallContext& context) const
{
    const std::lock_guard lock(mutex);
    std::chrono::sys_days start;
    std::chrono::sys_days end;
    // param returns "" for an absent parameter, so a missing date goes through the same parsing as
    // a mistyped one.
    if (!DemoClock::parse(context.request.param("Data_Inicio"), start) || !DemoClock::parse(context.request.param("Data_Fim"), end))
        return errorAnswer(context.text("Intervalo de datas inválido.", "Invalid date range."));
    SoapReply reply;
    for (const auto& t : list) {
        // The loading date alone decides, and both ends count: a range from one day to the same
        // day returns that day's loadings. A start after the end matches nothing and gives an
        // empty result, not an error.
        if (t.loading >= start && t.loading <= end)
            reply.row(transportRow(t, context.english()));
    }
    return xmlAnswer(reply.envelope());
}

HttpAnswer TransportsDomain::summary(const CallContext& context) const
{
    const std::lock_guard lock(mutex);
    const auto today = platform.clock().today();
    // If today is 31 March, these are 1 March and 30 April. Recent runs from 1 to 31 March with
    // both ends included, upcoming from 1 to 30 April, so no transport falls into both.
    const auto monthAgo = today - std::chrono::days(30);
    const auto monthAhead = today + std::chrono::days(30);
    const std::size_t types = demoCargoTypes().size();

    int recent = 0;
    int upcoming = 0;
    int completed = 0;
    int notInvoiced = 0;
    long long notInvoicedCents = 0;
    std::vector<int> allByCargo(types, 0);
    std::vector<int> recentByCargo(types, 0);
    std::vector<long long> recentWeight(types, 0);
    for (const auto& t : list) {
        // Skipped before the first counter, so cancelled transports are absent from totals and
        // charts alike, though history still lists them.
        if (t.isCancelled())
            continue;
        const auto cargo = std::size_t(t.cargo);
        ++allByCargo[cargo];
        if (t.loading > today && t.loading <= monthAhead)
            ++upcoming;
        if (t.loading < monthAgo || t.loading > today)
            continue;
        ++recent;
        ++recentByCargo[cargo];
        // A recent transport that is not loaded yet is counted but adds no weight.
        recentWeight[cargo] += t.loaded ? t.originWeightKg : 0;
        if (t.isCompleted()) {
            // Nested in the recent window: three recent completed transports at 50000 cents each,
            // one of them invoiced, give completed 3, notInvoiced 2 and 100000 cents. Summing
            // whole cents avoids rounding before demoAmount makes the text.
            ++completed;
            if (!t.isInvoiced()) {
                ++notInvoiced;
                notInvoicedCents += t.priceCents;
            }
        }
    }

    // Without a source, the defaults of OutsideFigures are sent. The source runs while the mutex
    // is held, so it must not call back into a method of this object that locks it: std::mutex is
    // not recursive.
    const OutsideFigures other = outside ? outside(*context.account) : OutsideFigures{};
    SoapReply figures;
    figures.row({
        {"Resumo", context.account->entity},
        {"Transportes", std::to_string(recent)},
        {"Proximos", std::to_string(upcoming)},
        {"Rascunhos", other.drafts},
        {"Pendentes", other.pending},
        {"Aceites", other.accepted},
        {"Realizados", std::to_string(completed)},
        {"NaoFacturados", std::to_string(notInvoiced)},
        {"Divida", other.debt},
        {"PorFacturar", demoAmount(notInvoicedCents)},
        {"Actualizado", computedAt(today)},
    });

    // Every cargo type in every chart, so a type keeps its colour from chart to chart.
    SoapReply charts;
    // The rows are flat, each repeating the chart's name, and value turns a type's index into the
    // figure's text. With five cargo types, the three calls below append fifteen rows, zeros
    // included.
    auto chart = [&](const std::string& name, auto value) {
        for (std::size_t i = 0; i < types; ++i) {
            const DemoCargo& cargo = demoCargoTypes()[i];
            charts.row({{"Grafico", name}, {"Carga", context.english() ? cargo.english : cargo.portuguese}, {"Valor", value(i)}});
        }
    };
    chart("Todos", [&](std::size_t i) { return std::to_string(allByCargo[i]); });
    chart("Dias30", [&](std::size_t i) { return std::to_string(recentByCargo[i]); });
    chart("Peso30", [&](std::size_t i) { return weightText(recentWeight[i]); });

    SoapReply reply;
    // Both parts were escaped when they were built, so they go in raw; element would escape their
    // tags as well.
    reply.raw("<Sumario>" + figures.inner() + "</Sumario><Graficos>" + charts.inner() + "</Graficos>");
    return xmlAnswer(reply.envelope());
}

HttpAnswer TransportsDomain::files(const CallContext& context) const
{
    const std::lock_guard lock(mutex);
    SoapReply reply;
    const DemoTransport* t = findDemoTransport(list, context.request.param("Agenda"));
    // An unknown transport gives an empty result here and in detail; only invoice answers it with
    // an error.
    if (!t)
        return xmlAnswer(reply.envelope());
    const std::string names[][2] = {
        {"CMR assinado", "Signed CMR"},
        {"Talão de pesagem", "Weighbridge ticket"},
        {"Guia de transporte", "Transport document"},
    };
    // i also indexes names, so attachments must not exceed its three entries; a fourth kind of
    // file needs a name there first. The reply numbers files from 1, while fileAddress takes the
    // zero-based index and adds the 1 itself.
    for (int i = 0; i < t->attachments; ++i) {
        reply.row({
            {"Ficheiro", std::to_string(i + 1)},
            {"Nome_Ficheiro", context.text(names[i][0], names[i][1]) + " " + t->numberText() + ".pdf"},
            {"URL", fileAddress(platform.settings().fileHost, t->number, i)},
        });
    }
    return xmlAnswer(reply.envelope());
}

HttpAnswer TransportsDomain::detail(const CallContext& context) const
{
    // The lock has to cover the building of the row as well as the search, since advance can
    // rewrite the status texts of the same transport.
    const std::lock_guard lock(mutex);
    SoapReply reply;
    if (const DemoTransport* t = findDemoTransport(list, context.request.param("Agenda")))
        reply.row(transportRow(*t, context.english()));
    return xmlAnswer(reply.envelope());
}

HttpAnswer TransportsDomain::invoice(const CallContext& context) const
{
    const std::lock_guard lock(mutex);
    const std::string number = context.request.param("Agenda");
    const DemoTransport* t = findDemoTransport(list, number);
    if (!t)
        return errorAnswer(context.text("Transporte " + number + " não encontrado.", "Transport " + number + " not found."));
    // Tested apart from the unknown number, so the user can tell a transport without an invoice
    // from a mistyped one.
    if (!t->isInvoiced())
        return errorAnswer(context.text("O transporte " + number + " ainda não foi faturado.",
                                        "Transport " + number + " has not been invoiced yet."));
    const Account& account = *context.account;
    // Sends no document, just the fields that identify it: print server, report, company, customer
    // document and the caller's own session. An account without a country is sent as "PT".
    SoapReply reply;
    reply.element("Servidor", platform.settings().printServer)
        .element("Relatorio", "FacturaCliente")
        .element("Empresa", account.enterprise)
        .element("Documento", t->customerDocument)
        .element("Tipo_Documento", "FT")
        .element("Pais", account.country.empty() ? "PT" : account.country)
        .element("Sessao", context.request.session);
    return xmlAnswer(reply.envelope());
}

// Moves a transport by one status per call: from pending it takes four calls to reach completed,
// and a fifth returns final. The number must equal numberText exactly, and the first match ends
// the search.
SimPlatform::StatusChange TransportsDomain::advance(const std::string& number)
{
    using Outcome = SimPlatform::StatusChange::Outcome;
    const std::lock_guard lock(mutex);
    for (auto& t : list) {
        if (t.numberText() != number)
            continue;
        // The else-if chain keeps it to one step; separate ifs would carry a pending transport
        // through to completed in a single call. Code and description are set together because
        // transportRow sends both as stored, whatever the caller's language.
        if (t.status == DemoStatus::pending) {
            t.status = DemoStatus::planned;
            t.statusDescription = "Em planeamento";
        } else if (t.status == DemoStatus::planned) {
            t.status = DemoStatus::confirmed;
            t.statusDescription = "Confirmado";
        } else if (t.status == DemoStatus::confirmed) {
            t.status = DemoStatus::inProgress;
            t.statusDescription = "Em curso";
        } else if (t.status == DemoStatus::inProgress || t.status == DemoStatus::inTransit) {
            // No branch here sets inTransit; a transport that already has it completes just like
            // one in progress.
            t.status = DemoStatus::completed;
            t.statusDescription = "Finalizado";
        } else {
            // Catches completed and cancelled, and would also treat a status added later as final
            // until it gets a branch above.
            return {Outcome::final, t.status, t.statusDescription};
        }
        return {Outcome::moved, t.status, t.statusDescription};
    }
    // A default StatusChange has the outcome unknown, which the control route turns into a 404.
    return {};
}
