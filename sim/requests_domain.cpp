/*
 * Serves the transport-request actions from a list in memory that starts with ten demo requests
 * for each customer entity. The handlers bound by install answer in XML; a refusal is an Error
 * element in the caller's language. Both save and update go through readForm, which fills a
 * request only when the whole form passes. The list and the number counter are shared and guarded
 * by one mutex, while the agreed prices are a constant table read without it. Requests refer to
 * prices by number, so a price in use must stay in that table.
 */
#include "requests_domain.h"

#include "action_table.h"
#include "call_context.h"
#include "sim_platform.h"
#include "soap_reply.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>

namespace {

// Strips blanks and line ends at both ends and keeps inner ones. Form values pass through here
// before they are checked, so " 24 " is accepted as "24".
std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    // Empty or all-blank text has to leave here, because substr with npos as its start would
    // throw.
    if (first == std::string::npos)
        return {};
    // Both positions are inclusive, hence the + 1: for "  ab " first is 2 and the last is 3, which
    // gives a length of 2.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A whole number of at most nine digits, or nothing.
std::optional<int> wholeNumber(const std::string& text)
{
    // Only digits pass, so signs and decimals are refused. The empty test is needed because all_of
    // is true for an empty range, and the unsigned char because isdigit is undefined for the
    // negative values that UTF-8 bytes can have as plain char.
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    // Nine digits are at most 999999999, which fits a 32-bit int, so stoi cannot overflow. Leading
    // zeros vanish: "007" gives 7.
    return std::stoi(text);
}

// Digits with at most one decimal point or comma, greater than zero.
bool positiveDecimal(const std::string& text)
{
    // One pass over the text sets these flags and no number is ever computed: "21,5" passes, while
    // ".5", "5." and "0,0" fail.
    bool separator = false;
    bool digitBefore = false;
    bool digitAfter = false;
    bool nonZero = false;
    for (const char c : text) {
        if (c == '.' || c == ',') {
            // A second separator is refused, so "1.250,00" with its thousands point is not a valid
            // quantity.
            if (separator || !digitBefore)
                return false;
            separator = true;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            (separator ? digitAfter : digitBefore) = true;
            nonZero = nonZero || c != '0';
        } else {
            return false;
        }
    }
    return digitBefore && (!separator || digitAfter) && nonZero;
}

// The amount as the platform writes it: "1.250,00" in Portuguese, "1250.00" in English.
std::string amountText(long long cents, bool english)
{
    // Integer arithmetic keeps the cents exact: 39550 splits into "395" and "50". The amount is
    // expected not to be negative.
    std::string units = std::to_string(cents / 100);
    // A remainder below 10 needs its leading zero, or 5 cents would read as ",5" instead of ",05".
    const std::string fraction = (cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100);
    if (english)
        return units + "." + fraction;
    // Works from right to left so that an inserted point does not shift the places still to come:
    // "1234567" becomes "1234.567", then "1.234.567". The index is signed because it starts below
    // zero for one or two digits, and the > 0 test keeps a point off the front of "480".
    for (int at = int(units.size()) - 3; at > 0; at -= 3)
        units.insert(std::size_t(at), ".");
    return units + "," + fraction;
}

std::string flag(bool on) { return on ? "true" : "false"; }

HttpAnswer errorAnswer(const std::string& text) { return xmlAnswer(SoapReply().element("Error", text).envelope()); }

// Only seed reads this, turning it into the flags of a request: requested sets submitted alone,
// while registered and rejected set submitted plus a flag of their own.
enum class Kind { draft, requested, registered, rejected };

// One demo request: dated `days` from today, on an agreed price.
struct SeedRequest {
    Kind kind;
    int days;
    // Must be the number of an entry in agreedPrices, since seed dereferences the lookup without
    // testing for null.
    int agreedPrice;
    const char* quantity;
    const char* freights;
    const char* originPhone;
    const char* destinationPhone;
    const char* guide;
    // Zero means no transport number. A draft needs zero here, or isDraft would no longer
    // recognise it.
    int transport;
    bool named = true; // false: the contact names are still to be filled in
};

// Requests are numbered in the order of these rows. For a fresh customer countsFor finds three
// drafts, two pending and four accepted; the rejected row appears in none of the counts.
const SeedRequest seedRequests[] = {
    {Kind::registered, -21, 310, "25", "2", "+351 259 419 220", "+351 22 938 4410", "GT 2611-0412", 24003},
    {Kind::registered, -12, 312, "24", "1", "+351 253 602 118", "+34 986 342 118", "GT 2611-0457", 24017},
    {Kind::rejected, -6, 315, "24", "3", "+351 245 745 030", "+34 954 220 761", "GT 2612-0031", 0},
    {Kind::registered, -3, 311, "22", "1", "+351 259 419 220", "+34 915 530 402", "GT 2612-0078", 24042},
    {Kind::registered, 1, 319, "24", "1", "+351 251 822 305", "+34 923 281 640", "GT 2612-0102", 24051},
    {Kind::requested, 2, 316, "22", "2", "+351 22 999 1034", "+34 944 157 220", "GT 2612-0115", 0},
    {Kind::requested, 4, 313, "21.5", "1", "+351 253 602 118", "+351 21 847 3390", "", 0},
    {Kind::draft, 3, 318, "28.5", "1", "+34 988 214 507", "", "", 0},
    {Kind::draft, 7, 320, "22", "4", "+351 259 419 220", "+34 933 186 574", "GT 2612-0140", 0},
    {Kind::draft, 10, 321, "23.5", "1", "", "", "", 0, false},
};

} // namespace

// The table is built on the first call and then stays unchanged, so pointers into it remain valid
// for the rest of the run.
const std::vector<RequestsDomain::AgreedPrice>& RequestsDomain::agreedPrices()
{
    // The values follow the member order of AgreedPrice. Amounts are in cents, so 48000 is shown
    // as "480,00". Numbers must be unique, because the lookup stops at the first match.
    static const std::vector<AgreedPrice> prices = {
        {310, "Vila Pouca de Aguiar", "5450-012 Vila Pouca de Aguiar", "PT", "Porto", "4100-320 Porto", "PT",
         "Granito em bloco", "Granite blocks", 48000, "25", "Pedreira da Serra do Alvão", "Obras do Douro, Lda."},
        {311, "Vila Pouca de Aguiar", "5450-012 Vila Pouca de Aguiar", "PT", "Madrid", "28045 Madrid", "ES",
         "Chapas de granito", "Granite slabs", 185000, "22", "Pedreira da Serra do Alvão", "Mármoles Castilla S.L."},
        {312, "Braga", "4705-025 Braga", "PT", "Vigo", "36201 Vigo", "ES", "Cubos para calçada", "Paving setts", 39550,
         "24", "Armazém de Braga", "Construcciones Atlántico S.A."},
        {313, "Braga", "4705-025 Braga", "PT", "Lisboa", "1950-130 Lisboa", "PT", "Chapas de granito", "Granite slabs",
         72000, "22", "Armazém de Braga", "Lisboa Pedra Decor, Lda."},
        {314, "Alpalhão", "6050-040 Alpalhão", "PT", "Badajoz", "06006 Badajoz", "ES", "Granito em bloco",
         "Granite blocks", 41000, "26", "Pedreira de Alpalhão", "Piedras Extremeñas S.L."},
        {315, "Alpalhão", "6050-040 Alpalhão", "PT", "Sevilla", "41007 Sevilla", "ES", "Lancis de granito",
         "Granite kerbstones", 86575, "24", "Pedreira de Alpalhão", "Urbanizaciones del Sur S.A."},
        {316, "Matosinhos", "4450-208 Matosinhos", "PT", "Bilbao", "48013 Bilbao", "ES", "Chapas de granito",
         "Granite slabs", 142000, "22", "Terminal de Leixões", "Cantera Vasca S.L."},
        {317, "O Porriño", "36400 O Porriño", "ES", "Vila Pouca de Aguiar", "5450-012 Vila Pouca de Aguiar", "PT",
         "Granito em bloco", "Granite blocks", 56000, "26", "Canteras del Louriña S.A.", "Granitos Norte — fábrica"},
        {318, "Ourense", "32002 Ourense", "ES", "Braga", "4705-025 Braga", "PT", "Pó de pedra a granel",
         "Stone dust in bulk", 33025, "28.5", "Áridos Miño S.L.", "Armazém de Braga"},
        {319, "Valença", "4930-681 Valença", "PT", "Salamanca", "37008 Salamanca", "ES", "Cubos para calçada",
         "Paving setts", 69000, "24", "Entreposto de Valença", "Pavimentos Tormes S.L."},
        {320, "Vila Pouca de Aguiar", "5450-012 Vila Pouca de Aguiar", "PT", "Barcelona", "08040 Barcelona", "ES",
         "Chapas de granito", "Granite slabs", 224000, "22", "Pedreira da Serra do Alvão", "Piedra Mediterránea S.A."},
        {321, "Porto", "4100-320 Porto", "PT", "Faro", "8005-146 Faro", "PT", "Lancis de granito", "Granite kerbstones",
         78040, "23.5", "Obras do Douro, Lda.", "Algarve Construções, S.A."},
    };
    return prices;
}

namespace {

// A linear search that gives null for an unknown number. readForm uses the null to refuse a form;
// seed and requests dereference the result at once, because the numbers they hold are already
// known to be in the table.
const RequestsDomain::AgreedPrice* agreedPriceNumbered(int number)
{
    for (const auto& price : RequestsDomain::agreedPrices()) {
        if (price.number == number)
            return &price;
    }
    return nullptr;
}

} // namespace

RequestsDomain::RequestsDomain(SimPlatform& platform) : platform(platform)
{
    // Every customer starts with the same story; request numbers run across customers.
    lastNumber = 7300;
    // Accounts of the same entity share one set of requests: insert reports false for an entity
    // already seen, so it is not seeded twice. The first entity gets numbers 7301 to 7310, the
    // second 7311 to 7320.
    std::set<std::string> seeded;
    for (const auto& account : platform.accounts().all()) {
        if (seeded.insert(account.entity).second)
            seed(account.entity);
    }
}

// Takes the mutex itself, so it must not be called by code that already holds it; std::mutex is
// not recursive.
RequestsDomain::Counts RequestsDomain::countsFor(const std::string& entity)
{
    std::lock_guard lock(mutex);
    Counts counts;
    for (const auto& request : stored) {
        if (request.entity != entity)
            continue;
        // The order settles overlaps: a registered request is also submitted, so validated is
        // tested before pending. A rejected request falls through and is not counted.
        if (request.isDraft())
            ++counts.drafts;
        else if (request.validated)
            ++counts.accepted;
        else if (request.submitted && !request.rejected)
            ++counts.pending;
    }
    return counts;
}

// Takes no lock, because only the constructor calls it, before install can register a handler.
void RequestsDomain::seed(const std::string& entity)
{
    for (const auto& demo : seedRequests) {
        const AgreedPrice& price = *agreedPriceNumbered(demo.agreedPrice);
        Request request;
        // Incremented before use: lastNumber is the number last given out, not the next free one.
        request.number = ++lastNumber;
        request.entity = entity;
        request.agreedPrice = demo.agreedPrice;
        request.quantity = demo.quantity;
        request.freights = demo.freights;
        request.loadingDate = platform.clock().plusDays(demo.days);
        // When named is false both names stay empty, even though the agreed price has them.
        request.originName = demo.named ? price.originName : std::string();
        request.destinationName = demo.named ? price.destinationName : std::string();
        request.originPhone = demo.originPhone;
        request.destinationPhone = demo.destinationPhone;
        request.guide = demo.guide;
        // Rejected requests count as submitted too, and that is enough for cancel and update to
        // refuse them.
        request.submitted = demo.kind != Kind::draft;
        request.validated = demo.kind == Kind::registered;
        request.rejected = demo.kind == Kind::rejected;
        request.transport = demo.transport;
        stored.push_back(request);
    }
}

void RequestsDomain::install(ActionTable& actions)
{
    // The handlers capture this, so the domain must stay alive at the same address for as long as
    // the table can call them.
    actions.add("Trans.Client.Requests", [this](const CallContext& context) { return requests(context); });
    actions.add("Trans.Client.Cancel", [this](const CallContext& context) { return cancel(context); });
    actions.add("Trans.CustomerRequest.Save", [this](const CallContext& context) { return save(context); });
    actions.add("Trans.Client.Update", [this](const CallContext& context) { return update(context); });
    actions.add("Trans.Combined", [this](const CallContext& context) { return combined(context); });
}

HttpAnswer RequestsDomain::requests(const CallContext& context)
{
    // Copies are taken under the lock so that sorting and building the reply can run without it,
    // unaffected by a save or update in another call.
    std::vector<Request> mine;
    {
        std::lock_guard lock(mutex);
        for (const auto& request : stored) {
            if (request.entity == context.account->entity)
                mine.push_back(request);
        }
    }
    std::sort(mine.begin(), mine.end(), [](const Request& a, const Request& b) { return a.number > b.number; });

    const bool english = context.english();
    SoapReply reply;
    for (const auto& request : mine) {
        const AgreedPrice& price = *agreedPriceNumbered(request.agreedPrice);
        reply.row({
            {"Pedido", std::to_string(request.number)},
            {"Combinado", std::to_string(price.number)},
            {"Agenda", std::to_string(request.transport)},
            {"Marcado", flag(request.submitted)},
            {"Validado", flag(request.validated)},
            {"Rejeitado", flag(request.rejected)},
            {"Data_Origem", DemoClock::iso(request.loadingDate)},
            {"Cidade_Origem", price.originCity},
            {"Origem", price.originPlace},
            {"Pais_Origem", price.originCountry},
            {"Nome_Origem", request.originName},
            {"Telefone_Origem", request.originPhone},
            {"Cidade_Destino", price.destinationCity},
            {"Destino", price.destinationPlace},
            {"Pais_Destino", price.destinationCountry},
            {"Nome_Destino", request.destinationName},
            {"Telefone_Destino", request.destinationPhone},
            {"Tipo_Carga_Descricao", english ? price.cargoEn : price.cargoPt},
            {"Quantidade", request.quantity},
            {"Quantidade_Fretes", request.freights},
            {"Guia_Transporte", request.guide},
            {"Preco", amountText(price.cents, english)},
        });
    }
    return xmlAnswer(reply.envelope());
}

HttpAnswer RequestsDomain::cancel(const CallContext& context)
{
    // The untrimmed text is kept because the success answer echoes it as sent; the lookup and the
    // error messages use the trimmed form.
    const std::string sent = context.request.param("Pedido");
    const auto number = wholeNumber(trimmed(sent));
    // Held from the search to the erase, because an insertion or removal by another call could
    // invalidate the iterator.
    std::lock_guard lock(mutex);
    // Text that is not a number matches nothing, and neither does a request of another entity, so
    // both cases are answered as unknown.
    const auto found = std::find_if(stored.begin(), stored.end(), [&](const Request& request) {
        return number && request.number == *number && request.entity == context.account->entity;
    });
    if (found == stored.end())
        return errorAnswer(context.text("Pedido desconhecido: " + trimmed(sent) + ".", "Unknown request: " + trimmed(sent) + "."));
    if (!found->isDraft())
        return errorAnswer(context.text("O pedido #" + std::to_string(found->number) + " já foi submetido e não pode ser cancelado.",
                                        "Request #" + std::to_string(found->number) + " has already been submitted and cannot be cancelled."));
    // The number is not freed: save counts on from lastNumber, so a cancelled number is not given
    // out again.
    stored.erase(found);
    return xmlAnswer(SoapReply().element("Pedido", sent).envelope());
}

namespace {

// Reads the form's values into `request`; the reason in the reply language when one is refused.
std::optional<std::string> readForm(const CallContext& context, const DemoClock& clock, RequestsDomain::Request& request)
{
    const auto& in = context.request;
    const std::string combined = trimmed(in.param("Combinado"));
    const auto priceNumber = wholeNumber(combined);
    // The test for a missing number must come first, since the lookup dereferences it.
    if (!priceNumber || !agreedPriceNumbered(*priceNumber))
        return context.text("Preço combinado desconhecido: " + combined + ".", "Unknown agreed price: " + combined + ".");

    const std::string quantity = trimmed(in.param("Quantidade"));
    if (!positiveDecimal(quantity))
        return context.text("A quantidade tem de ser um número positivo.", "The quantity must be a positive number.");

    const std::string freights = trimmed(in.param("Quantidade_Fretes"));
    const auto freightCount = wholeNumber(freights);
    if (!freightCount || *freightCount < 1 || *freightCount > 99)
        return context.text("O número de fretes tem de ser um número inteiro de 1 a 99.",
                            "The number of shipments must be a whole number from 1 to 99.");

    std::chrono::sys_days loading;
    if (!DemoClock::parse(trimmed(in.param("Data_Origem")), loading))
        return context.text("Data de carga inválida.", "Invalid loading date.");
    // Today itself is accepted.
    if (loading < clock.today())
        return context.text("A data de carga não pode ser anterior a hoje.", "The loading date cannot be before today.");

    // Nothing is written before this point, so a refused form leaves the request untouched. Number
    // and entity are left to the caller. Names, phones and guide are not checked and may be empty.
    request.agreedPrice = *priceNumber;
    request.quantity = quantity;
    // Written back from the parsed number, so "03" is stored as "3". The quantity keeps the text
    // as typed, with its comma or point.
    request.freights = std::to_string(*freightCount);
    request.loadingDate = loading;
    request.originName = trimmed(in.param("Nome_Origem"));
    request.destinationName = trimmed(in.param("Nome_Destino"));
    request.originPhone = trimmed(in.param("Telefone_Origem"));
    request.destinationPhone = trimmed(in.param("Telefone_Destino"));
    request.guide = trimmed(in.param("Guia_Transporte"));
    // Exactly "1" submits the request; any other value leaves a draft that can still be changed or
    // cancelled.
    request.submitted = trimmed(in.param("Marcar")) == "1";
    return std::nullopt;
}

} // namespace

HttpAnswer RequestsDomain::save(const CallContext& context)
{
    Request request;
    request.entity = context.account->entity;
    // The form is checked before a number is drawn, so a refusal leaves no gap in the numbering.
    if (const auto refused = readForm(context, platform.clock(), request))
        return errorAnswer(*refused);
    std::lock_guard lock(mutex);
    request.number = ++lastNumber;
    stored.push_back(request);
    return xmlAnswer(SoapReply().element("Pedido", std::to_string(request.number)).envelope());
}

HttpAnswer RequestsDomain::update(const CallContext& context)
{
    const std::string sent = trimmed(context.request.param("Pedido"));
    const auto number = wholeNumber(sent);
    Request changed;
    // The form is read outside the lock, but its refusal is held back until the request has been
    // checked: a bad form for a submitted request is answered with "already submitted".
    const auto refused = readForm(context, platform.clock(), changed);

    std::lock_guard lock(mutex);
    const auto found = std::find_if(stored.begin(), stored.end(), [&](const Request& request) {
        return number && request.number == *number && request.entity == context.account->entity;
    });
    if (found == stored.end())
        return errorAnswer(context.text("Pedido desconhecido: " + sent + ".", "Unknown request: " + sent + "."));
    if (!found->isDraft())
        return errorAnswer(context.text("O pedido #" + sent + " já foi submetido e não pode ser alterado.",
                                        "Request #" + sent + " has already been submitted and cannot be changed."));
    if (refused)
        return errorAnswer(*refused);
    // The whole record is replaced, so number and entity must be carried over or they would become
    // 0 and empty. The remaining flags and the transport number can keep their defaults, because
    // only a draft gets this far and a draft has none of them set.
    changed.number = found->number;
    changed.entity = found->entity;
    *found = changed;
    return xmlAnswer(SoapReply().element("Pedido", std::to_string(changed.number)).envelope());
}

// Needs no lock, as it reads only the constant price table. The language decides the cargo text
// and the amount's format: 142000 cents go out as "1420.00" or "1.420,00".
HttpAnswer RequestsDomain::combined(const CallContext& context) const
{
    const bool english = context.english();
    SoapReply reply;
    for (const auto& price : agreedPrices()) {
        reply.row({
            {"Combinado", std::to_string(price.number)},
            {"Cidade_Origem", price.originCity},
            {"Origem", price.originPlace},
            {"Pais_Origem", price.originCountry},
            {"Nome_Origem", price.originName},
            {"Cidade_Destino", price.destinationCity},
            {"Destino", price.destinationPlace},
            {"Pais_Destino", price.destinationCountry},
            {"Nome_Destino", price.destinationName},
            {"Tipo_Carga_Descricao", english ? price.cargoEn : price.cargoPt},
            {"Quantidade", price.quantity},
            {"Preco", amountText(price.cents, english)},
        });
    }
    return xmlAnswer(reply.envelope());
}
