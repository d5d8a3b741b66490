/*
 * Builds the demo transports by arithmetic on each one's index, so a given day yields the same
 * list with no stored state. demoTransports() derives the loading day, cargo and places first,
 * then the status from the day's offset, and from these the vehicle, papers, weights, price and
 * invoice. That order matters, because later steps read the results of earlier ones. Cargo and
 * places are indexes into two fixed tables, which the enums below mirror.
 */
#include "demo_transports.h"

#include <cstdio>
#include <cstdint>

namespace {

// A fixed spread of values per transport and purpose, so the data looks varied
// but never changes between runs.
std::uint32_t spread(int number, std::uint32_t salt)
{
    // Unsigned arithmetic wraps, so the mixing is well defined. Different salts give one transport
    // separate draws for its weight, its weight loss and its price.
    std::uint32_t x = std::uint32_t(number) * 2654435761u ^ (salt * 40503u + 0x9E3779B9u);
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    return x;
}

// The values index demoCargoTypes(), so both must keep the same order.
enum Cargo { graniteBlocks, graniteSlabs, pallets, sand, cork, crushedStone };

// The values index demoPlaces(). Five origins come first, then nine customer places from 5 to 13,
// which puts bordeaux at 14. Inserting a place shifts these and affects the modulo 9 in
// demoTransports().
enum Place {
    quarryAlpendorada,
    factoryVilaPouca,
    sandPitBenavente,
    corkFeira,
    quarryPorrino,
    firstCustomerPlace, // the places below receive the cargo
    bordeaux = firstCustomerPlace + 9,
};

// demoTransports() picks from this list and the next with the literal sizes 5 and 6, so shortening
// either one would make it read past the end.
const char* const vehicles[] = {"45-XR-12", "AT-88-QD", "12-TV-90", "BG-03-LM", "67-PZ-41"};
const char* const trailers[] = {"L-145882", "L-201377", "L-098415", "L-177203", "L-230651", "L-119024"};

// Base freight price in cents by destination (distance from the quarries).
long long basePrice(int place)
{
    // Madrid is place 9, so it costs 112000 + 9000 * 1 = 121000 cents.
    const DemoPlace& p = demoPlaces()[std::size_t(place)];
    if (p.country == "FR")
        return 298000;
    if (p.country == "ES")
        return 112000 + 9000 * (place % 4);
    return 54000 + 6500 * (place % 5);
}

} // namespace

const std::vector<DemoCargo>& demoCargoTypes()
{
    static const std::vector<DemoCargo> types = {
        {"GRB", "Blocos de granito", "Granite blocks", "", ""},
        {"GRC", "Chapas de granito", "Granite slabs", "", ""},
        {"PAL", "Carga paletizada", "Palletised goods", "paletes", "pallets"},
        {"ARE", "Areia", "Sand", "", ""},
        {"COR", "Cortiça em fardos", "Baled cork", "fardos", "bales"},
        {"BRI", "Brita", "Crushed stone", "", ""},
    };
    return types;
}

const std::vector<DemoPlace>& demoPlaces()
{
    static const std::vector<DemoPlace> places = {
        {"Granitos Norte — Pedreira de Alpendorada", "PT", "Marco de Canaveses", "Lugar da Pedreira, 4575-011 Alpendorada",
         "+351 255 610 420", "+351 912 345 118"},
        {"Granitos Norte — Fábrica de Vila Pouca", "PT", "Vila Pouca de Aguiar", "Zona Industrial, Lote 7, 5450-017",
         "+351 259 417 300", ""},
        {"Areeiro do Tejo", "PT", "Benavente", "Estrada da Lezíria, km 4, 2130-104", "+351 263 519 044", ""},
        {"Corticeira Feirense", "PT", "Santa Maria da Feira", "Rua da Cortiça 120, 4520-213", "", "+351 936 220 871"},
        {"Granitos Norte — Canteira de O Porriño", "ES", "O Porriño", "Polígono As Gándaras, 36400", "+34 986 330 112", ""},
        {"Construções Ribeiro & Filhos", "PT", "Porto", "Rua de Costa Cabral 850, 4200-212", "+351 225 081 377",
         "+351 917 440 102"},
        {"Obra Parque das Nações", "PT", "Lisboa", "Av. D. João II, 1990-096", "", "+351 917 003 450"},
        {"Mármores de Braga", "PT", "Braga", "Rua do Raio 311, 4710-923", "+351 253 201 915", ""},
        {"Mármoles Gallegos S.L.", "ES", "Vigo", "Rúa de Beiramar 58, 36202", "+34 986 441 208", ""},
        {"Piedra Natural Castilla", "ES", "Madrid", "Calle de Alcalá 512, 28027", "+34 913 770 645", "+34 655 210 334"},
        {"Almacenes Charro", "ES", "Salamanca", "Polígono Los Villares, parcela 12, 37184", "+34 923 190 077", ""},
        {"Construcciones Coruñesas", "ES", "A Coruña", "Avenida de Arteixo 40, 15008", "", "+34 681 902 447"},
        {"Cerâmica de Aveiro", "PT", "Aveiro", "Rua da Fábrica 9, 3800-120", "+351 234 380 611", ""},
        {"Armazém Central Évora", "PT", "Évora", "Parque Industrial, Rua C 14, 7005-639", "+351 266 702 118", ""},
        {"Pierres de Gironde", "FR", "Bordeaux", "12 quai de Bacalan, 33300", "+33 5 56 39 14 80", ""},
    };
    return places;
}

std::string demoAmount(long long cents)
{
    // The sign is written apart from the digits because -50 / 100 is 0 and would lose it; -50
    // cents becomes "-0.50".
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "", (cents < 0 ? -cents : cents) / 100,
                  (cents < 0 ? -cents : cents) % 100);
    return text;
}

std::vector<DemoTransport> demoTransports(std::chrono::sys_days today)
{
    std::vector<DemoTransport> list;
    const int count = lastDemoTransport - firstDemoTransport + 1;
    int guideSerial = 400;
    int cmrSerial = 118200;
    for (int i = 0; i < count; ++i) {
        DemoTransport t;
        t.number = firstDemoTransport + i;
        // About one transport every other day, from 90 days ago to 28 days ahead;
        // number 24046 loads today.
        const int offset = -90 + (i * 121) / 60;
        // Index 45 gives 5445 / 60 = 90 and so offset 0; the last index, 59, gives 118 and so 28
        // days ahead.
        t.loading = today + std::chrono::days(offset);

        const int cargoCycle[] = {graniteBlocks, graniteSlabs, graniteBlocks, pallets, sand,
                                  graniteBlocks, cork, crushedStone, graniteSlabs, pallets};
        // Three and ten share no factor, so each run of ten transports visits every slot of the
        // cycle once, and i / 10 shifts the start of the next run.
        t.cargo = cargoCycle[(i * 3 + i / 10) % 10];
        switch (t.cargo) {
        case graniteBlocks: t.origin = (i % 4 == 1) ? quarryPorrino : quarryAlpendorada; break;
        case graniteSlabs:
        case pallets: t.origin = factoryVilaPouca; break;
        case sand: t.origin = sandPitBenavente; break;
        case cork: t.origin = corkFeira; break;
        default: t.origin = quarryAlpendorada; break;
        }
        // Seven and nine share no factor, so nine transports in a row reach nine different
        // customer places. Index 19 is the exception and the only one sent to Bordeaux.
        t.destination = (i == 19) ? bordeaux : firstCustomerPlace + (i * 7) % 9;
        const DemoPlace& destination = demoPlaces()[std::size_t(t.destination)];
        const int travelDays = destination.country == "FR" ? 2 : destination.country == "ES" ? 1 : (i % 3 == 0 ? 1 : 0);
        t.unloading = t.loading + std::chrono::days(travelDays);

        // Cancellation is tested first and so overrides the date. Journeys last at most two days,
        // so a transport loaded four or more days ago is past its unloading day.
        if (i % 11 == 6) {
            t.status = DemoStatus::cancelled;
            t.statusDescription = "Anulado";
        } else if (offset <= -4) {
            t.status = DemoStatus::completed;
            t.statusDescription = "Finalizado";
        } else if (offset <= 0) {
            t.status = i % 2 == 0 ? DemoStatus::inTransit : DemoStatus::inProgress;
            t.statusDescription = i % 2 == 0 ? "Em trânsito" : "Em curso";
        } else if (offset <= 7) {
            t.status = DemoStatus::confirmed;
            t.statusDescription = "Confirmado";
        } else if (offset <= 18) {
            t.status = DemoStatus::planned;
            t.statusDescription = "Em planeamento";
        } else {
            t.status = DemoStatus::pending;
            t.statusDescription = "Pendente";
        }

        // Vehicle, trailer and guide exist from seven days before loading, the same limit as the
        // confirmed status; the consignment note waits for the loading day. Cancelled transports
        // get none of them.
        const bool assigned = !t.isCancelled() && offset <= 7;
        const bool loaded = assigned && offset <= 0;
        if (assigned) {
            t.vehicle = vehicles[(i * 3) % 5];
            t.trailer = trailers[(i * 5) % 6];
            // Adding 2 before the modulo 6 keeps the second trailer different from the first.
            if (i % 9 == 4)
                t.trailer2 = trailers[(i * 5 + 2) % 6];
            char text[32];
            const int year = int(std::chrono::year_month_day(t.loading).year()) % 100;
            std::snprintf(text, sizeof text, "GT %02d/%04d", year, guideSerial + i);
            t.guide = text;
        }

        // One draw sets both the piece count and the unit weight: 18 to 26 pallets of 480 to 569
        // kg each.
        const std::uint32_t s = spread(t.number, 1);
        switch (t.cargo) {
        case graniteBlocks: t.originWeightKg = 24000 + int(s % 4000); break;
        case graniteSlabs: t.originWeightKg = 18000 + int(s % 4000); break;
        case pallets: t.pieces = 18 + int(s % 9); t.originWeightKg = t.pieces * (480 + int(s % 90)); break;
        case sand: t.originWeightKg = 26000 + int(s % 3000); break;
        case cork: t.pieces = 30 + int(s % 12); t.originWeightKg = t.pieces * 210; break;
        default: t.originWeightKg = 27000 + int(s % 3000); break;
        }
        t.loaded = loaded;
        if (loaded) {
            char text[32];
            std::snprintf(text, sizeof text, "CMR %07d", cmrSerial + i * 7);
            t.consignmentNote = text;
        }
        // The arrival weight is 0 to 59 kg below the origin weight, and stays 0 for transports
        // that are not completed.
        if (t.isCompleted())
            t.arrivalWeightKg = t.originWeightKg - int(spread(t.number, 2) % 60);

        // Adds 0 to 195.00 to the base price, in steps of 5.00.
        t.priceCents = basePrice(t.destination) + 500 * long(spread(t.number, 3) % 40);
        if (t.cargo == cork)
            t.priceCents -= 8000;

        // Completed transports are invoiced after about two weeks; a few older ones still wait.
        t.customerDocument = (t.isCompleted() && offset < -12 && i % 5 != 3) ? std::to_string(1480 + i) : "0";

        if (t.isCompleted())
            t.attachments = t.number % 4;
        else if (loaded)
            t.attachments = 1;
        list.push_back(t);
    }
    return list;
}

const DemoTransport* findDemoTransport(const std::vector<DemoTransport>& transports, const std::string& number)
{
    // Numbers are compared as text, so "024046" finds nothing. The result points into the caller's
    // vector and is valid only as long as that element is.
    for (const auto& transport : transports) {
        if (transport.numberText() == number)
            return &transport;
    }
    return nullptr;
}
