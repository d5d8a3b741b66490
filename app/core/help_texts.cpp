#include "help_texts.h"

#include "text_table.h"

namespace {

// Positions in each language's page list; the step texts follow the buttons.
constexpr std::size_t titlePosition = 0;
constexpr std::size_t nextPosition = 1;
constexpr std::size_t previousPosition = 2;
constexpr std::size_t finishPosition = 3;
constexpr std::size_t firstStepPosition = 4;

constexpr std::size_t pageTextCount = firstStepPosition + std::size_t(HelpTexts::stepCount);

constexpr TextTable::Rows<pageTextCount> rows = {{
    {"PT",
     {"Como utilizar", "Seguinte", "Anterior", "Concluir",
      "Início: resumo dos últimos 30 dias, gráficos de carga e indicadores financeiros, quando autorizado.\n\n"
      "Agenda: pesquise por estado, datas ou texto. Abra um transporte para ver os respetivos detalhes.",
      "Pesquise os preços acordados por origem, destino, carga ou número e, em seguida, selecione uma linha.\n\n"
      "Indique a quantidade, o número de transportes, o documento de transporte, os contactos e a data. "
      "A data sugerida é o próximo dia de semana, excluindo sábado e domingo.\n\n"
      "Os pedidos fora dos preços acordados têm de ser combinados com a transportadora.",
      "Pesquisa de rascunhos: continue, edite ou cancele um pedido que ainda não foi confirmado.\n\n"
      "A confirmação submete o pedido como Requerido e impede alterações posteriores. "
      "Registado significa que a transportadora o copiou para a agenda.\n\n"
      "Consulte o transporte e os documentos relacionados no histórico. "
      "A fatura aparece quando estiver disponível e o seu nível de acesso for 7.",
      "Conta Corrente: selecione as datas para ver os movimentos e os saldos inicial e final em EUR.\n\n"
      "Documentos em Dívida: veja os documentos por pagar e o saldo acumulado. "
      "O ícone do documento abre uma cópia.\n\n"
      "Os dados pertencem ao cliente e à empresa utilizados no início de sessão.",
      "Inteligência Artificial: envie perguntas no idioma selecionado e veja as respostas e as perguntas "
      "anteriores.\n\n"
      "Definições: escolha o idioma, o acesso biométrico e os avisos de atualização. "
      "As alterações de idioma aplicam-se de imediato.\n\n"
      "Use a seta para trás para regressar sem perder a navegação."}},
    {"GB",
     {"How to use", "Next", "Previous", "Finish",
      "Home: a summary of the last 30 days, cargo charts and financial indicators when authorised.\n\n"
      "Agenda: search by status, dates or text. Open a transport to view its details.",
      "Search agreed prices by origin, destination, cargo or number, then select a row.\n\n"
      "Enter quantity, number of transports, transport document, contacts and date. "
      "The suggested date is the next weekday, excluding Saturday and Sunday.\n\n"
      "Requests outside agreed prices must be arranged with the carrier.",
      "Draft search: continue, edit or cancel a request that has not been confirmed.\n\n"
      "Confirmation submits the request as Requested and prevents further edits. "
      "Registered means the carrier has copied it to the agenda.\n\n"
      "View the transport and related documents in history. "
      "An invoice appears when available and your access level is 7.",
      "Current account: select dates to view transactions, opening and closing balances in EUR.\n\n"
      "Outstanding documents: view unpaid documents and the running balance. "
      "The document icon opens a copy.\n\n"
      "Data belongs to the customer and company used at login.",
      "Artificial intelligence: send questions in the selected language and view answers and previous "
      "questions.\n\n"
      "Settings: choose language, biometric access and update notifications. "
      "Language changes apply immediately.\n\n"
      "Use the back arrow to return without losing your navigation."}},
    {"ES",
     {"Cómo usar", "Siguiente", "Anterior", "Finalizar",
      "Inicio: resumen de los últimos 30 días, gráficos de carga e indicadores financieros cuando esté "
      "autorizado.\n\n"
      "Agenda: busque por estado, fechas o texto. Abra un transporte para ver sus detalles.",
      "Busque precios acordados por origen, destino, carga o número y, a continuación, seleccione una fila.\n\n"
      "Introduzca la cantidad, el número de transportes, el documento de transporte, los contactos y la fecha. "
      "La fecha sugerida es el siguiente día entre semana, excluidos el sábado y el domingo.\n\n"
      "Las solicitudes fuera de los precios acordados deben gestionarse con el transportista.",
      "Buscar borradores: continúe, edite o cancele una solicitud que aún no se ha confirmado.\n\n"
      "La confirmación envía la solicitud como Solicitada e impide modificarla después. "
      "Registrada significa que el transportista la ha copiado en la agenda.\n\n"
      "Consulte el transporte y los documentos relacionados en el historial. "
      "La factura aparece cuando está disponible y su nivel de acceso es 7.",
      "Cuenta corriente: seleccione las fechas para ver los movimientos y los saldos inicial y final en EUR.\n\n"
      "Documentos pendientes: consulte los documentos impagados y el saldo acumulado. "
      "El icono del documento abre una copia.\n\n"
      "Los datos pertenecen al cliente y a la empresa utilizados al iniciar sesión.",
      "Inteligencia artificial: envíe preguntas en el idioma seleccionado y consulte las respuestas y las "
      "preguntas anteriores.\n\n"
      "Ajustes: elija el idioma, el acceso biométrico y los avisos de actualización. "
      "Los cambios de idioma se aplican de inmediato.\n\n"
      "Use la flecha atrás para volver sin perder su navegación."}},
    {"GL",
     {"Como usar", "Seguinte", "Anterior", "Rematar",
      "Inicio: resumo dos últimos 30 días, gráficos de carga e indicadores financeiros cando estea "
      "autorizado.\n\n"
      "Axenda: busque por estado, datas ou texto. Abra un transporte para ver os seus detalles.",
      "Busque prezos acordados por orixe, destino, carga ou número e, a seguir, seleccione unha fila.\n\n"
      "Introduza a cantidade, o número de transportes, o documento de transporte, os contactos e a data. "
      "A data suxerida é o seguinte día entre semana, excluídos o sábado e o domingo.\n\n"
      "As solicitudes fóra dos prezos acordados deben xestionarse co transportista.",
      "Buscar borradores: continúe, edite ou cancele unha solicitude que aínda non se confirmou.\n\n"
      "A confirmación envía a solicitude como Solicitada e impide modificala despois. "
      "Rexistrada significa que o transportista a copiou na axenda.\n\n"
      "Consulte o transporte e os documentos relacionados no historial. "
      "A factura aparece cando está dispoñible e o seu nivel de acceso é 7.",
      "Conta corrente: seleccione as datas para ver os movementos e os saldos inicial e final en EUR.\n\n"
      "Documentos pendentes: consulte os documentos sen pagar e o saldo acumulado. "
      "A icona do documento abre unha copia.\n\n"
      "Os datos pertencen ao cliente e á empresa empregados ao iniciar sesión.",
      "Intelixencia artificial: envíe preguntas no idioma seleccionado e consulte as respostas e as "
      "preguntas anteriores.\n\n"
      "Axustes: escolla o idioma, o acceso biométrico e os avisos de actualización. "
      "Os cambios de idioma aplícanse de inmediato.\n\n"
      "Use a frecha de volver para regresar sen perder a súa navegación."}},
    {"CA",
     {"Com s'utilitza", "Següent", "Anterior", "Finalitza",
      "Inici: resum dels últims 30 dies, gràfics de càrrega i indicadors financers quan hi tingueu "
      "autorització.\n\n"
      "Agenda: cerqueu per estat, dates o text. Obriu un transport per veure'n els detalls.",
      "Cerqueu preus acordats per origen, destinació, càrrega o número i, després, seleccioneu una fila.\n\n"
      "Introduïu la quantitat, el nombre de transports, el document de transport, els contactes i la data. "
      "La data suggerida és el proper dia entre setmana, llevat del dissabte i el diumenge.\n\n"
      "Les sol·licituds fora dels preus acordats s'han de gestionar amb el transportista.",
      "Cerca d'esborranys: continueu, editeu o cancel·leu una sol·licitud que encara no s'ha confirmat.\n\n"
      "La confirmació envia la sol·licitud com a Sol·licitada i n'impedeix més modificacions. "
      "Registrada vol dir que el transportista l'ha copiada a l'agenda.\n\n"
      "Consulteu el transport i els documents relacionats a l'historial. "
      "La factura apareix quan està disponible i el vostre nivell d'accés és 7.",
      "Compte corrent: seleccioneu les dates per veure els moviments i els saldos inicial i final en EUR.\n\n"
      "Documents pendents: consulteu els documents no pagats i el saldo acumulat. "
      "La icona del document n'obre una còpia.\n\n"
      "Les dades pertanyen al client i a l'empresa amb què heu iniciat la sessió.",
      "Intel·ligència artificial: envieu preguntes en l'idioma seleccionat i consulteu les respostes i les "
      "preguntes anteriors.\n\n"
      "Paràmetres: trieu l'idioma, l'accés biomètric i els avisos d'actualització. "
      "Els canvis d'idioma s'apliquen immediatament.\n\n"
      "Feu servir la fletxa enrere per tornar sense perdre la navegació."}},
    {"EU",
     {"Nola erabili", "Hurrengoa", "Aurrekoa", "Amaitu",
      "Hasiera: azken 30 egunetako laburpena, karga-grafikoak eta finantza-adierazleak, baimena baduzu.\n\n"
      "Agenda: bilatu egoeraren, daten edo testuaren arabera. Ireki garraio bat haren xehetasunak ikusteko.",
      "Bilatu hitzartutako prezioak jatorriaren, helmugaren, kargaren edo zenbakiaren arabera, eta hautatu "
      "errenkada bat.\n\n"
      "Idatzi kantitatea, garraio kopurua, garraio-agiria, kontaktuak eta data. "
      "Iradokitako data hurrengo asteguna da, larunbata eta igandea kanpo utzita.\n\n"
      "Hitzartutako prezioetatik kanpoko eskaerak garraiolariarekin adostu behar dira.",
      "Bilatu zirriborroak: jarraitu, editatu edo ezeztatu berretsi gabeko eskaera bat.\n\n"
      "Berrestean, eskaera Eskatua egoeran bidaltzen da, eta ezin da gehiago editatu. "
      "Erregistratua egoerak esan nahi du garraiolariak agendara kopiatu duela.\n\n"
      "Ikusi garraioa eta harekin lotutako agiriak historialean. "
      "Faktura eskuragarri dagoenean eta zure sarbide-maila 7 denean agertzen da.",
      "Kontu korrontea: hautatu datak mugimenduak eta hasierako eta amaierako saldoak EURetan ikusteko.\n\n"
      "Ordaintzeke dauden agiriak: ikusi ordaindu gabeko agiriak eta saldo metatua. "
      "Agiriaren ikonoak kopia bat irekitzen du.\n\n"
      "Datuak saioa hastean erabilitako bezeroarenak eta enpresarenak dira.",
      "Adimen artifiziala: bidali galderak hautatutako hizkuntzan, eta ikusi erantzunak eta aurreko "
      "galderak.\n\n"
      "Ezarpenak: aukeratu hizkuntza, sarbide biometrikoa eta eguneratze-jakinarazpenak. "
      "Hizkuntza-aldaketak berehala aplikatzen dira.\n\n"
      "Erabili atzera-gezia itzultzeko, nabigazioa galdu gabe."}},
    {"FR",
     {"Mode d'emploi", "Suivant", "Précédent", "Terminer",
      "Accueil\u00a0: synthèse des 30 derniers jours, graphiques des marchandises et indicateurs financiers "
      "si vous y êtes autorisé.\n\n"
      "Agenda\u00a0: recherchez par statut, dates ou texte. Ouvrez un transport pour en afficher le détail.",
      "Recherchez les prix convenus par origine, destination, marchandise ou numéro, puis sélectionnez une "
      "ligne.\n\n"
      "Saisissez la quantité, le nombre de transports, le document de transport, les contacts et la date. "
      "La date proposée est le prochain jour de semaine, hors samedi et dimanche.\n\n"
      "Les demandes hors prix convenus doivent être organisées avec le transporteur.",
      "Rechercher des brouillons\u00a0: poursuivez, modifiez ou annulez une demande qui n'a pas été "
      "confirmée.\n\n"
      "La confirmation soumet la demande avec le statut Demandée et empêche toute modification ultérieure. "
      "Enregistrée signifie que le transporteur l'a reportée dans l'agenda.\n\n"
      "Consultez le transport et les documents associés dans l'historique. "
      "Une facture apparaît lorsqu'elle est disponible et que votre niveau d'accès est 7.",
      "Compte courant\u00a0: sélectionnez des dates pour afficher les mouvements ainsi que les soldes "
      "d'ouverture et de clôture en EUR.\n\n"
      "Documents impayés\u00a0: consultez les documents non réglés et le solde progressif. "
      "L'icône du document en ouvre une copie.\n\n"
      "Les données appartiennent au client et à la société utilisés lors de la connexion.",
      "Intelligence artificielle\u00a0: posez vos questions dans la langue sélectionnée et consultez les "
      "réponses ainsi que les questions précédentes.\n\n"
      "Paramètres\u00a0: choisissez la langue, l'accès biométrique et les notifications de mise à jour. "
      "Les changements de langue s'appliquent immédiatement.\n\n"
      "Utilisez la flèche de retour pour revenir en arrière sans perdre votre navigation."}},
    {"DE",
     {"Anleitung", "Weiter", "Zurück", "Fertig",
      "Startseite: Übersicht der letzten 30 Tage, Ladungsdiagramme und Finanzkennzahlen, sofern Sie dazu "
      "berechtigt sind.\n\n"
      "Kalender: Suchen Sie nach Status, Datum oder Text. Öffnen Sie einen Transport, um seine Details "
      "anzuzeigen.",
      "Suchen Sie vereinbarte Preise nach Abgangsort, Zielort, Ladung oder Nummer und wählen Sie dann eine "
      "Zeile aus.\n\n"
      "Geben Sie Menge, Anzahl der Transporte, Transportdokument, Kontakte und Datum ein. "
      "Als Datum wird der nächste Wochentag vorgeschlagen, Samstag und Sonntag ausgenommen.\n\n"
      "Anfragen außerhalb der vereinbarten Preise müssen mit dem Frachtführer abgestimmt werden.",
      "Entwürfe suchen: Setzen Sie eine noch nicht bestätigte Anfrage fort, bearbeiten oder verwerfen Sie "
      "sie.\n\n"
      "Mit der Bestätigung wird die Anfrage mit dem Status Angefragt übermittelt und kann danach nicht mehr "
      "bearbeitet werden. Erfasst bedeutet, dass der Frachtführer sie in den Kalender übernommen hat.\n\n"
      "Im Verlauf sehen Sie den Transport und die zugehörigen Dokumente. "
      "Eine Rechnung erscheint, sobald sie verfügbar ist und Ihre Zugriffsstufe 7 beträgt.",
      "Kontokorrent: Wählen Sie einen Zeitraum, um Buchungen sowie Anfangs- und Endsaldo in EUR "
      "anzuzeigen.\n\n"
      "Offene Posten: Sehen Sie unbezahlte Dokumente und den laufenden Saldo ein. "
      "Das Dokumentsymbol öffnet eine Kopie.\n\n"
      "Die Daten gehören zu dem Kunden und dem Unternehmen, mit denen Sie sich angemeldet haben.",
      "Künstliche Intelligenz: Stellen Sie Fragen in der gewählten Sprache und sehen Sie Antworten und "
      "frühere Fragen ein.\n\n"
      "Einstellungen: Wählen Sie Sprache, biometrischen Zugang und Benachrichtigungen über Updates. "
      "Sprachänderungen gelten sofort.\n\n"
      "Mit dem Zurück-Pfeil kehren Sie zurück, ohne Ihre Navigation zu verlieren."}},
    {"IT",
     {"Come si usa", "Avanti", "Indietro", "Fine",
      "Inizio: riepilogo degli ultimi 30 giorni, grafici dei carichi e indicatori finanziari, se "
      "autorizzato.\n\n"
      "Agenda: cerca per stato, date o testo. Apri un trasporto per vederne i dettagli.",
      "Cerca i prezzi concordati per origine, destinazione, carico o numero, poi seleziona una riga.\n\n"
      "Inserisci quantità, numero di trasporti, documento di trasporto, contatti e data. "
      "La data proposta è il giorno successivo, saltando sabato e domenica.\n\n"
      "Le richieste al di fuori dei prezzi concordati vanno definite con il vettore.",
      "Cerca bozze: continua, modifica o annulla una richiesta non ancora confermata.\n\n"
      "La conferma invia la richiesta con lo stato Richiesta e impedisce ulteriori modifiche. "
      "Registrata significa che il vettore l'ha copiata nell'agenda.\n\n"
      "Visualizza il trasporto e i documenti correlati nella cronologia. "
      "La fattura compare quando è disponibile e il tuo livello di accesso è 7.",
      "Estratto conto: seleziona le date per vedere i movimenti e i saldi iniziale e finale in EUR.\n\n"
      "Documenti insoluti: visualizza i documenti non pagati e il saldo progressivo. "
      "L'icona del documento ne apre una copia.\n\n"
      "I dati appartengono al cliente e all'azienda usati per l'accesso.",
      "Intelligenza artificiale: invia domande nella lingua selezionata e consulta le risposte e le domande "
      "precedenti.\n\n"
      "Impostazioni: scegli la lingua, l'accesso biometrico e le notifiche di aggiornamento. "
      "Le modifiche della lingua si applicano subito.\n\n"
      "Usa la freccia indietro per tornare senza perdere la navigazione."}},
    {"NL",
     {"Zo werkt het", "Volgende", "Vorige", "Voltooien",
      "Start: een overzicht van de afgelopen 30 dagen, ladinggrafieken en financiële indicatoren als u "
      "daartoe bevoegd bent.\n\n"
      "Agenda: zoek op status, datum of tekst. Open een transport om de details te bekijken.",
      "Zoek afgesproken prijzen op herkomst, bestemming, lading of nummer en selecteer daarna een regel.\n\n"
      "Voer hoeveelheid, aantal transporten, transportdocument, contactpersonen en datum in. "
      "De voorgestelde datum is de eerstvolgende weekdag, zaterdag en zondag niet meegerekend.\n\n"
      "Aanvragen buiten de afgesproken prijzen moeten met de vervoerder worden geregeld.",
      "Concepten zoeken: ga verder met een aanvraag die nog niet is bevestigd, of bewerk of annuleer "
      "deze.\n\n"
      "Bij bevestiging wordt de aanvraag ingediend als Aangevraagd en kan deze niet meer worden bewerkt. "
      "Geregistreerd betekent dat de vervoerder de aanvraag in de agenda heeft overgenomen.\n\n"
      "Bekijk het transport en de bijbehorende documenten in de geschiedenis. "
      "Een factuur verschijnt zodra deze beschikbaar is en uw toegangsniveau 7 is.",
      "Rekening-courant: selecteer datums om de boekingen en het begin- en eindsaldo in EUR te bekijken.\n\n"
      "Openstaande documenten: bekijk onbetaalde documenten en het lopende saldo. "
      "Het documentpictogram opent een kopie.\n\n"
      "De gegevens horen bij de klant en het bedrijf waarmee u bent aangemeld.",
      "Kunstmatige intelligentie: stel vragen in de geselecteerde taal en bekijk antwoorden en eerdere "
      "vragen.\n\n"
      "Instellingen: kies taal, biometrische toegang en meldingen over updates. "
      "Taalwijzigingen worden direct toegepast.\n\n"
      "Gebruik de terugpijl om terug te gaan zonder uw navigatie kwijt te raken."}},
    {"GA",
     {"Conas é a úsáid", "Ar aghaidh", "Siar", "Críochnaigh",
      "Baile: achoimre ar na 30 lá deiridh, cairteacha lasta agus táscairí airgeadais má tá údarú "
      "agat.\n\n"
      "Féilire: cuardaigh de réir stádais, dátaí nó téacs. Oscail iompar chun a shonraí a fheiceáil.",
      "Cuardaigh praghsanna comhaontaithe de réir bunáite, cinn scríbe, lasta nó uimhreach, agus ansin "
      "roghnaigh ró.\n\n"
      "Cuir isteach an chainníocht, líon na n-iompar, an doiciméad iompair, na teagmhálaithe agus an dáta. "
      "Is é an dáta molta an chéad lá eile ó Luan go hAoine; ní áirítear an Satharn ná an Domhnach.\n\n"
      "Ní mór iarratais lasmuigh de na praghsanna comhaontaithe a shocrú leis an iompróir.",
      "Cuardaigh dréachtaí: lean ar aghaidh le hiarratas nach bhfuil deimhnithe fós, nó cuir in eagar nó "
      "cealaigh é.\n\n"
      "Nuair a dheimhnítear an t-iarratas, seoltar é leis an stádas Iarrtha agus ní féidir é a chur in eagar "
      "níos mó. Ciallaíonn Cláraithe gur chóipeáil an t-iompróir chuig an bhféilire é.\n\n"
      "Féach ar an iompar agus ar na doiciméid ghaolmhara sa stair. "
      "Feictear sonrasc nuair atá sé ar fáil agus nuair is é 7 do leibhéal rochtana.",
      "Cuntas reatha: roghnaigh dátaí chun idirbhearta agus iarmhéideanna tosaigh agus deiridh in EUR a "
      "fheiceáil.\n\n"
      "Doiciméid gan íoc: féach ar dhoiciméid nár íocadh agus ar an iarmhéid reatha. "
      "Osclaíonn deilbhín an doiciméid cóip.\n\n"
      "Baineann na sonraí leis an gcustaiméir agus leis an gcomhlacht a úsáideadh ag síniú isteach.",
      "Intleacht shaorga: seol ceisteanna sa teanga roghnaithe agus féach ar fhreagraí agus ar cheisteanna "
      "roimhe seo.\n\n"
      "Socruithe: roghnaigh an teanga, rochtain bhithmhéadrach agus fógraí nuashonraithe. "
      "Cuirtear athruithe teanga i bhfeidhm láithreach.\n\n"
      "Úsáid an tsaighead siar chun filleadh gan do nascleanúint a chailliúint."}},
    {"SV",
     {"Så fungerar det", "Nästa", "Föregående", "Slutför",
      "Hem: en sammanfattning av de senaste 30 dagarna, diagram över gods och finansiella nyckeltal om du "
      "har behörighet.\n\n"
      "Kalender: sök på status, datum eller text. Öppna en transport för att se detaljerna.",
      "Sök avtalade priser efter avsändningsort, destination, gods eller nummer och välj sedan en rad.\n\n"
      "Ange mängd, antal transporter, transportdokument, kontakter och datum. "
      "Det föreslagna datumet är nästa vardag, lördag och söndag undantagna.\n\n"
      "Beställningar utanför avtalade priser måste ordnas med transportören.",
      "Sök utkast: fortsätt med, redigera eller makulera en beställning som inte har bekräftats.\n\n"
      "Bekräftelsen skickar beställningen med status Beställd och förhindrar fler ändringar. "
      "Registrerad betyder att transportören har fört in den i kalendern.\n\n"
      "Se transporten och tillhörande dokument i historiken. "
      "En faktura visas när den finns tillgänglig och din behörighetsnivå är 7.",
      "Kontoutdrag: välj datum för att se transaktioner samt ingående och utgående saldo i EUR.\n\n"
      "Obetalda dokument: se obetalda dokument och löpande saldo. Dokumentikonen öppnar en kopia.\n\n"
      "Uppgifterna tillhör den kund och det företag som användes vid inloggningen.",
      "Artificiell intelligens: skicka frågor på det valda språket och se svar och tidigare frågor.\n\n"
      "Inställningar: välj språk, biometrisk inloggning och aviseringar om uppdateringar. "
      "Språkändringar gäller direkt.\n\n"
      "Använd bakåtpilen för att gå tillbaka utan att förlora din navigering."}},
    {"DA",
     {"Vejledning", "Næste", "Forrige", "Afslut",
      "Hjem: en oversigt over de seneste 30 dage, diagrammer over gods og finansielle nøgletal, hvis du har "
      "adgang.\n\n"
      "Kalender: søg efter status, datoer eller tekst. Åbn en transport for at se detaljerne.",
      "Søg efter aftalte priser ud fra afsendelsessted, destination, gods eller nummer, og vælg derefter en "
      "række.\n\n"
      "Angiv mængde, antal transporter, transportdokument, kontakter og dato. "
      "Den foreslåede dato er den næste hverdag, lørdag og søndag undtaget.\n\n"
      "Bestillinger uden for de aftalte priser skal aftales med transportøren.",
      "Søg i kladder: fortsæt, rediger eller annuller en bestilling, der ikke er bekræftet.\n\n"
      "Bekræftelsen sender bestillingen med status Bestilt og forhindrer yderligere ændringer. "
      "Registreret betyder, at transportøren har overført den til kalenderen.\n\n"
      "Se transporten og tilhørende dokumenter i historikken. "
      "En faktura vises, når den er tilgængelig, og dit adgangsniveau er 7.",
      "Kontoudtog: vælg datoer for at se posteringer samt primo- og ultimosaldo i EUR.\n\n"
      "Ubetalte dokumenter: se ubetalte dokumenter og den løbende saldo. Dokumentikonet åbner en kopi.\n\n"
      "Dataene tilhører den kunde og det firma, der blev brugt ved login.",
      "Kunstig intelligens: send spørgsmål på det valgte sprog, og se svar og tidligere spørgsmål.\n\n"
      "Indstillinger: vælg sprog, biometrisk adgang og beskeder om opdateringer. "
      "Sprogændringer træder i kraft med det samme.\n\n"
      "Brug tilbagepilen til at gå tilbage uden at miste din navigation."}},
    {"FI",
     {"Käyttöohjeet", "Seuraava", "Edellinen", "Valmis",
      "Etusivu: viimeisten 30 päivän yhteenveto, lastikaaviot ja taloudelliset tunnusluvut, jos sinulla on "
      "oikeus niihin.\n\n"
      "Kalenteri: hae tilan, päivämäärien tai tekstin perusteella. Avaa kuljetus nähdäksesi sen tiedot.",
      "Hae sovittuja hintoja lähtöpaikan, määränpään, lastin tai numeron perusteella ja valitse sitten "
      "rivi.\n\n"
      "Anna määrä, kuljetusten lukumäärä, kuljetusasiakirja, yhteyshenkilöt ja päivämäärä. "
      "Ehdotettu päivämäärä on seuraava arkipäivä lauantaita ja sunnuntaita lukuun ottamatta.\n\n"
      "Sovittujen hintojen ulkopuolisista tilauksista on sovittava kuljetusliikkeen kanssa.",
      "Hae luonnoksia: jatka vahvistamatonta tilausta, muokkaa sitä tai peru se.\n\n"
      "Vahvistus lähettää tilauksen tilassa Tilattu, eikä sitä voi sen jälkeen enää muokata. "
      "Kirjattu tarkoittaa, että kuljetusliike on kopioinut sen kalenteriin.\n\n"
      "Tarkastele kuljetusta ja siihen liittyviä asiakirjoja historiassa. "
      "Lasku näkyy, kun se on saatavilla ja käyttöoikeustasosi on 7.",
      "Tiliote: valitse päivämäärät nähdäksesi tapahtumat sekä alku- ja loppusaldon euroina.\n\n"
      "Avoimet asiakirjat: tarkastele maksamattomia asiakirjoja ja juoksevaa saldoa. "
      "Asiakirjakuvake avaa kopion.\n\n"
      "Tiedot kuuluvat asiakkaalle ja yritykselle, joilla kirjauduit sisään.",
      "Tekoäly: lähetä kysymyksiä valitulla kielellä ja tarkastele vastauksia ja aiempia kysymyksiä.\n\n"
      "Asetukset: valitse kieli, biometrinen kirjautuminen ja päivitysilmoitukset. "
      "Kielen muutokset tulevat voimaan heti.\n\n"
      "Palaa takaisin-nuolella menettämättä navigointiasi."}},
    {"NB",
     {"Bruksanvisning", "Neste", "Forrige", "Fullfør",
      "Hjem: en oversikt over de siste 30 dagene, diagrammer over gods og finansielle nøkkeltall hvis du har "
      "tilgang.\n\n"
      "Kalender: søk etter status, datoer eller tekst. Åpne en transport for å se detaljene.",
      "Søk opp avtalte priser etter avsendersted, destinasjon, gods eller nummer, og velg deretter en rad.\n\n"
      "Angi mengde, antall transporter, transportdokument, kontakter og dato. "
      "Den foreslåtte datoen er neste ukedag, lørdag og søndag unntatt.\n\n"
      "Bestillinger utenom de avtalte prisene må avtales med transportøren.",
      "Søk i utkast: fortsett, rediger eller annuller en bestilling som ikke er bekreftet.\n\n"
      "Bekreftelsen sender bestillingen med status Bestilt og hindrer videre endringer. "
      "Registrert betyr at transportøren har overført den til kalenderen.\n\n"
      "Se transporten og tilhørende dokumenter i historikken. "
      "En faktura vises når den er tilgjengelig og tilgangsnivået ditt er 7.",
      "Kontoutskrift: velg datoer for å se transaksjoner samt inngående og utgående saldo i EUR.\n\n"
      "Ubetalte dokumenter: se ubetalte dokumenter og løpende saldo. Dokumentikonet åpner en kopi.\n\n"
      "Dataene tilhører kunden og firmaet som ble brukt ved pålogging.",
      "Kunstig intelligens: send spørsmål på det valgte språket, og se svar og tidligere spørsmål.\n\n"
      "Innstillinger: velg språk, biometrisk tilgang og varsler om oppdateringer. "
      "Språkendringer trer i kraft umiddelbart.\n\n"
      "Bruk tilbakepilen for å gå tilbake uten å miste navigeringen din."}},
}};
static_assert(TextTable::complete(rows));

// One paragraph of advice per step, each opening with a heading line.
constexpr TextTable::Rows<std::size_t(HelpTexts::stepCount)> advice = {{
    {"PT",
     {"Antes de começar\n"
      "Verifique a entidade com que iniciou sessão e o idioma. "
      "O modo de teste é uma demonstração e não envia pedidos reais.\n\n"
      "Os fretes registados na agenda são distintos dos rascunhos e dos pedidos a aguardar análise. "
      "Verifique o intervalo de datas e os filtros antes de concluir que não há dados.",
      "Antes de submeter\n"
      "Selecione o acordo correto: origem, destino, carga e preço. "
      "A quantidade e o número de transportes são campos diferentes. Verifique as datas e os contactos. "
      "A data sugerida exclui fins de semana, mas não feriados.\n\n"
      "Guardar um rascunho permite continuar mais tarde. "
      "A confirmação envia o pedido para análise; por si só, não marca o frete na agenda.",
      "Estados do pedido\n"
      "Rascunho: editável. Requerido: submetido, a aguardar análise. "
      "Registado: aceite e associado à agenda. Rejeitado: não aceite. "
      "Estes estados não significam que o transporte esteja concluído.\n\n"
      "Depois de submeter, não altere nem volte a submeter o mesmo pedido. "
      "Se ocorrer um erro, atualize e procure-o primeiro para evitar duplicados. "
      "Os pedidos registados ficam bloqueados.",
      "Acesso e verificações\n"
      "As opções financeiras exigem o nível de acesso 7. "
      "Consulte apenas documentos da entidade com que iniciou sessão. "
      "O saldo acumulado é a soma progressiva das linhas apresentadas, não o valor de uma única linha.\n\n"
      "Se um documento não abrir, verifique a disponibilidade, as permissões e a ligação. "
      "Uma página em branco não prova que não existe dívida pendente.",
      "Utilização segura\n"
      "A IA ajuda a consultar informação; uma resposta não substitui a confirmação do pedido nem a "
      "verificação dos documentos. Verifique valores e datas antes de agir.\n\n"
      "Na aplicação, a biometria depende do dispositivo e as notificações dependem das permissões. "
      "No site, use as definições disponíveis. "
      "Para obter apoio, indique a opção do menu, o número do pedido ou do documento e a mensagem de erro; "
      "nunca envie a sua senha."}},
    {"GB",
     {"Before you start\n"
      "Check the login entity and language. Test mode is a demonstration and does not send real requests.\n\n"
      "Registered freight in the schedule is separate from drafts and requests awaiting review. "
      "Check the date range and filters before deciding there is no data.",
      "Before submitting\n"
      "Select the correct agreement: origin, destination, cargo and price. "
      "Quantity and number of transports are different fields. Check dates and contacts. "
      "The suggested date excludes weekends, not public holidays.\n\n"
      "Saving a draft lets you continue later. "
      "Confirmation sends the request for review; it does not itself book freight in the schedule.",
      "Request statuses\n"
      "Draft: editable. Requested: submitted, awaiting review. Registered: accepted and linked to the "
      "schedule. Rejected: not accepted. These statuses do not mean the transport is completed.\n\n"
      "After submission, do not edit or resubmit the same request. "
      "If an error occurs, refresh and look for it first to avoid duplicates. Registered requests are locked.",
      "Access and checks\n"
      "Financial options require access level 7. Only consult documents belonging to your login entity. "
      "The running balance is the progressive sum of displayed rows, not the amount of a single row.\n\n"
      "If a document will not open, check availability, permissions and connectivity. "
      "A blank page does not prove there is no outstanding debt.",
      "Safe use\n"
      "AI helps you consult information; an answer does not replace request confirmation or document "
      "verification. Check amounts and dates before acting.\n\n"
      "In the app, biometrics depend on the device and notifications on permissions. "
      "On the website, use the available settings. "
      "For support, provide the menu option, request or document number and error message; "
      "never send your password."}},
    {"ES",
     {"Antes de empezar\n"
      "Compruebe la entidad con la que ha iniciado sesión y el idioma. "
      "El modo de prueba es una demostración y no envía solicitudes reales.\n\n"
      "Los portes registrados en la agenda son distintos de los borradores y de las solicitudes pendientes "
      "de revisión. Compruebe el intervalo de fechas y los filtros antes de concluir que no hay datos.",
      "Antes de enviar\n"
      "Seleccione el acuerdo correcto: origen, destino, carga y precio. "
      "La cantidad y el número de transportes son campos distintos. Compruebe las fechas y los contactos. "
      "La fecha sugerida excluye los fines de semana, pero no los festivos.\n\n"
      "Guardar un borrador le permite continuar más tarde. "
      "La confirmación envía la solicitud para su revisión; por sí sola no reserva el porte en la agenda.",
      "Estados de la solicitud\n"
      "Borrador: editable. Solicitada: enviada, pendiente de revisión. "
      "Registrada: aceptada y vinculada a la agenda. Rechazada: no aceptada. "
      "Estos estados no significan que el transporte se haya completado.\n\n"
      "Después de enviarla, no edite ni vuelva a enviar la misma solicitud. "
      "Si se produce un error, actualice y búsquela primero para evitar duplicados. "
      "Las solicitudes registradas están bloqueadas.",
      "Acceso y comprobaciones\n"
      "Las opciones financieras requieren el nivel de acceso 7. "
      "Consulte solo documentos de la entidad con la que ha iniciado sesión. "
      "El saldo acumulado es la suma progresiva de las filas mostradas, no el importe de una sola fila.\n\n"
      "Si un documento no se abre, compruebe la disponibilidad, los permisos y la conexión. "
      "Una página en blanco no demuestra que no haya deuda pendiente.",
      "Uso seguro\n"
      "La IA le ayuda a consultar información; una respuesta no sustituye la confirmación de la solicitud "
      "ni la verificación de los documentos. Compruebe importes y fechas antes de actuar.\n\n"
      "En la aplicación, la biometría depende del dispositivo y las notificaciones, de los permisos. "
      "En el sitio web, use los ajustes disponibles. "
      "Para obtener asistencia, indique la opción del menú, el número de solicitud o de documento y el "
      "mensaje de error; nunca envíe su contraseña."}},
    {"GL",
     {"Antes de comezar\n"
      "Comprobe a entidade coa que iniciou sesión e o idioma. "
      "O modo de proba é unha demostración e non envía solicitudes reais.\n\n"
      "Os portes rexistrados na axenda son distintos dos borradores e das solicitudes pendentes de revisión. "
      "Comprobe o intervalo de datas e os filtros antes de concluír que non hai datos.",
      "Antes de enviar\n"
      "Seleccione o acordo correcto: orixe, destino, carga e prezo. "
      "A cantidade e o número de transportes son campos distintos. Comprobe as datas e os contactos. "
      "A data suxerida exclúe as fins de semana, pero non os festivos.\n\n"
      "Gardar un borrador permítelle continuar máis tarde. "
      "A confirmación envía a solicitude para a súa revisión; por si soa non reserva o porte na axenda.",
      "Estados da solicitude\n"
      "Borrador: editable. Solicitada: enviada, pendente de revisión. "
      "Rexistrada: aceptada e vinculada á axenda. Rexeitada: non aceptada. "
      "Estes estados non significan que o transporte estea completado.\n\n"
      "Despois de enviala, non edite nin volva enviar a mesma solicitude. "
      "Se se produce un erro, actualice e búsquea primeiro para evitar duplicados. "
      "As solicitudes rexistradas están bloqueadas.",
      "Acceso e comprobacións\n"
      "As opcións financeiras requiren o nivel de acceso 7. "
      "Consulte só documentos da entidade coa que iniciou sesión. "
      "O saldo acumulado é a suma progresiva das filas mostradas, non o importe dunha soa fila.\n\n"
      "Se un documento non se abre, comprobe a dispoñibilidade, os permisos e a conexión. "
      "Unha páxina en branco non demostra que non haxa débeda pendente.",
      "Uso seguro\n"
      "A IA axúdalle a consultar información; unha resposta non substitúe a confirmación da solicitude nin "
      "a verificación dos documentos. Comprobe importes e datas antes de actuar.\n\n"
      "Na aplicación, a biometría depende do dispositivo e as notificacións, dos permisos. "
      "No sitio web, use os axustes dispoñibles. "
      "Para obter asistencia, indique a opción do menú, o número de solicitude ou de documento e a mensaxe "
      "de erro; nunca envíe o seu contrasinal."}},
    {"CA",
     {"Abans de començar\n"
      "Comproveu l'entitat amb què heu iniciat la sessió i l'idioma. "
      "El mode de prova és una demostració i no envia sol·licituds reals.\n\n"
      "Els transports registrats a l'agenda són independents dels esborranys i de les sol·licituds "
      "pendents de revisió. Comproveu l'interval de dates i els filtres abans de concloure que no hi ha "
      "dades.",
      "Abans d'enviar\n"
      "Seleccioneu l'acord correcte: origen, destinació, càrrega i preu. "
      "La quantitat i el nombre de transports són camps diferents. Comproveu les dates i els contactes. "
      "La data suggerida exclou els caps de setmana, però no els festius.\n\n"
      "Desar un esborrany us permet continuar més tard. "
      "La confirmació envia la sol·licitud perquè es revisi; per si mateixa, no reserva el transport a "
      "l'agenda.",
      "Estats de la sol·licitud\n"
      "Esborrany: editable. Sol·licitada: enviada, pendent de revisió. "
      "Registrada: acceptada i vinculada a l'agenda. Rebutjada: no acceptada. "
      "Aquests estats no volen dir que el transport s'hagi completat.\n\n"
      "Després d'enviar-la, no modifiqueu ni torneu a enviar la mateixa sol·licitud. "
      "Si es produeix un error, actualitzeu i cerqueu-la primer per evitar duplicats. "
      "Les sol·licituds registrades estan bloquejades.",
      "Accés i comprovacions\n"
      "Les opcions financeres requereixen el nivell d'accés 7. "
      "Consulteu només documents de l'entitat amb què heu iniciat la sessió. "
      "El saldo acumulat és la suma progressiva de les files mostrades, no l'import d'una sola fila.\n\n"
      "Si un document no s'obre, comproveu-ne la disponibilitat, els permisos i la connexió. "
      "Una pàgina en blanc no demostra que no hi hagi deute pendent.",
      "Ús segur\n"
      "La IA us ajuda a consultar informació; una resposta no substitueix la confirmació de la sol·licitud "
      "ni la verificació dels documents. Comproveu els imports i les dates abans d'actuar.\n\n"
      "A l'aplicació, la biometria depèn del dispositiu i les notificacions, dels permisos. "
      "Al lloc web, feu servir els paràmetres disponibles. "
      "Per obtenir assistència, indiqueu l'opció del menú, el número de sol·licitud o de document i el "
      "missatge d'error; no envieu mai la contrasenya."}},
    {"EU",
     {"Hasi aurretik\n"
      "Egiaztatu saioa hasteko erabilitako entitatea eta hizkuntza. "
      "Proba modua erakustaldi bat da, eta ez du benetako eskaerarik bidaltzen.\n\n"
      "Agendan erregistratutako garraioak zirriborroetatik eta berrikusteko zain dauden eskaeretatik "
      "bereizita daude. Egiaztatu data-tartea eta iragazkiak, daturik ez dagoela erabaki aurretik.",
      "Bidali aurretik\n"
      "Hautatu akordio zuzena: jatorria, helmuga, karga eta prezioa. "
      "Kantitatea eta garraio kopurua eremu desberdinak dira. Egiaztatu datak eta kontaktuak. "
      "Iradokitako datak asteburuak baztertzen ditu, baina ez jaiegunak.\n\n"
      "Zirriborroa gordetzen baduzu, geroago jarraitu ahal izango duzu. "
      "Berrespenak eskaera berrikusteko bidaltzen du; berak bakarrik ez du garraioa agendan erreserbatzen.",
      "Eskaeren egoerak\n"
      "Zirriborroa: edita daiteke. Eskatua: bidalia, berrikusteko zain. "
      "Erregistratua: onartua eta agendari lotua. Baztertua: onartu gabea. "
      "Egoera hauek ez dute esan nahi garraioa amaitu denik.\n\n"
      "Bidali ondoren, ez editatu eta ez bidali berriro eskaera bera. "
      "Erroreren bat gertatzen bada, freskatu eta bilatu lehenik, bikoiztuak saihesteko. "
      "Erregistratutako eskaerak blokeatuta daude.",
      "Sarbidea eta egiaztapenak\n"
      "Finantza-aukerak erabiltzeko, sarbide-maila 7 behar da. "
      "Kontsultatu saioa hasteko erabilitako entitatearen agiriak soilik. "
      "Saldo metatua erakutsitako errenkaden batura progresiboa da, ez errenkada bakar baten zenbatekoa.\n\n"
      "Agiri bat irekitzen ez bada, egiaztatu erabilgarritasuna, baimenak eta konexioa. "
      "Orri zuri batek ez du frogatzen ordaintzeko zorrik ez dagoenik.",
      "Erabilera segurua\n"
      "Adimen artifizialak informazioa kontsultatzen laguntzen dizu; erantzun batek ez ditu ordezten "
      "eskaeraren berrespena eta agirien egiaztapena. Egiaztatu zenbatekoak eta datak ezer egin aurretik.\n\n"
      "Aplikazioan, biometria gailuaren araberakoa da, eta jakinarazpenak baimenen araberakoak. "
      "Webgunean, erabili eskuragarri dauden ezarpenak. "
      "Laguntza eskatzeko, adierazi menuko aukera, eskaeraren edo agiriaren zenbakia eta errore-mezua; "
      "ez bidali inoiz zure pasahitza."}},
    {"FR",
     {"Avant de commencer\n"
      "Vérifiez l'entité de connexion et la langue. "
      "Le mode test est une démonstration et n'envoie pas de demandes réelles.\n\n"
      "Les transports enregistrés dans l'agenda sont distincts des brouillons et des demandes en attente "
      "d'examen. Vérifiez la période et les filtres avant de conclure qu'il n'y a aucune donnée.",
      "Avant l'envoi\n"
      "Sélectionnez le bon accord\u00a0: origine, destination, marchandise et prix. "
      "La quantité et le nombre de transports sont deux champs différents. "
      "Vérifiez les dates et les contacts. "
      "La date proposée exclut les week-ends, mais pas les jours fériés.\n\n"
      "Enregistrer un brouillon vous permet de continuer plus tard. "
      "La confirmation envoie la demande pour examen\u00a0; elle ne réserve pas à elle seule le transport "
      "dans l'agenda.",
      "Statuts des demandes\n"
      "Brouillon\u00a0: modifiable. Demandée\u00a0: soumise, en attente d'examen. "
      "Enregistrée\u00a0: acceptée et liée à l'agenda. Refusée\u00a0: non acceptée. "
      "Ces statuts ne signifient pas que le transport est terminé.\n\n"
      "Après l'envoi, ne modifiez pas et ne soumettez pas de nouveau la même demande. "
      "En cas d'erreur, actualisez et recherchez-la d'abord pour éviter les doublons. "
      "Les demandes enregistrées sont verrouillées.",
      "Accès et vérifications\n"
      "Les options financières nécessitent le niveau d'accès 7. "
      "Ne consultez que les documents de votre entité de connexion. "
      "Le solde progressif est la somme cumulée des lignes affichées, et non le montant d'une seule "
      "ligne.\n\n"
      "Si un document ne s'ouvre pas, vérifiez sa disponibilité, les autorisations et la connexion. "
      "Une page vide ne prouve pas l'absence de dette impayée.",
      "Utilisation sûre\n"
      "L'IA vous aide à consulter des informations\u00a0; une réponse ne remplace ni la confirmation d'une "
      "demande ni la vérification des documents. Vérifiez les montants et les dates avant d'agir.\n\n"
      "Dans l'application, la biométrie dépend de l'appareil et les notifications, des autorisations. "
      "Sur le site web, utilisez les paramètres disponibles. "
      "Pour obtenir de l'aide, indiquez l'option du menu, le numéro de la demande ou du document et le "
      "message d'erreur\u00a0; n'envoyez jamais votre mot de passe."}},
    {"DE",
     {"Bevor Sie beginnen\n"
      "Prüfen Sie das bei der Anmeldung verwendete Unternehmen und die Sprache. "
      "Der Testmodus dient der Vorführung und sendet keine echten Anfragen.\n\n"
      "Im Kalender erfasste Frachten sind von Entwürfen und Anfragen, die auf Prüfung warten, getrennt. "
      "Prüfen Sie Zeitraum und Filter, bevor Sie davon ausgehen, dass keine Daten vorhanden sind.",
      "Vor dem Absenden\n"
      "Wählen Sie die richtige Vereinbarung: Abgangsort, Zielort, Ladung und Preis. "
      "Menge und Anzahl der Transporte sind verschiedene Felder. "
      "Prüfen Sie Datumsangaben und Kontakte. "
      "Das vorgeschlagene Datum schließt Wochenenden aus, aber keine Feiertage.\n\n"
      "Wenn Sie einen Entwurf speichern, können Sie später fortfahren. "
      "Die Bestätigung sendet die Anfrage zur Prüfung; sie bucht die Fracht nicht selbst im Kalender ein.",
      "Status von Anfragen\n"
      "Entwurf: bearbeitbar. Angefragt: übermittelt, wartet auf Prüfung. "
      "Erfasst: angenommen und mit dem Kalender verknüpft. Abgelehnt: nicht angenommen. "
      "Diese Status bedeuten nicht, dass der Transport abgeschlossen ist.\n\n"
      "Bearbeiten Sie dieselbe Anfrage nach dem Absenden nicht und senden Sie sie nicht erneut. "
      "Tritt ein Fehler auf, aktualisieren Sie zuerst die Ansicht und suchen Sie nach der Anfrage, um "
      "Duplikate zu vermeiden. Erfasste Anfragen sind gesperrt.",
      "Zugriff und Prüfungen\n"
      "Finanzfunktionen erfordern die Zugriffsstufe 7. "
      "Sehen Sie nur Dokumente des Unternehmens ein, mit dem Sie angemeldet sind. "
      "Der laufende Saldo ist die fortlaufende Summe der angezeigten Zeilen, nicht der Betrag einer "
      "einzelnen Zeile.\n\n"
      "Wenn sich ein Dokument nicht öffnen lässt, prüfen Sie Verfügbarkeit, Berechtigungen und Verbindung. "
      "Eine leere Seite beweist nicht, dass keine offenen Posten bestehen.",
      "Sichere Nutzung\n"
      "Die KI hilft Ihnen beim Abrufen von Informationen; eine Antwort ersetzt weder die Bestätigung einer "
      "Anfrage noch die Prüfung von Dokumenten. Prüfen Sie Beträge und Datumsangaben, bevor Sie handeln.\n\n"
      "In der App hängt die Biometrie vom Gerät ab, Benachrichtigungen von den Berechtigungen. "
      "Auf der Website nutzen Sie die dort verfügbaren Einstellungen. "
      "Geben Sie für den Support den Menüpunkt, die Anfrage- oder Dokumentnummer und die Fehlermeldung an; "
      "senden Sie niemals Ihr Passwort."}},
    {"IT",
     {"Prima di iniziare\n"
      "Controlla l'entità con cui hai effettuato l'accesso e la lingua. "
      "La modalità di prova è una dimostrazione e non invia richieste reali.\n\n"
      "I trasporti registrati in agenda sono distinti dalle bozze e dalle richieste in attesa di verifica. "
      "Controlla l'intervallo di date e i filtri prima di concludere che non ci sono dati.",
      "Prima dell'invio\n"
      "Seleziona l'accordo corretto: origine, destinazione, carico e prezzo. "
      "Quantità e numero di trasporti sono campi diversi. Controlla date e contatti. "
      "La data proposta esclude i fine settimana, ma non i giorni festivi.\n\n"
      "Salvare una bozza ti consente di continuare in seguito. "
      "La conferma invia la richiesta per la verifica; di per sé non prenota il trasporto in agenda.",
      "Stati della richiesta\n"
      "Bozza: modificabile. Richiesta: inviata, in attesa di verifica. "
      "Registrata: accettata e collegata all'agenda. Rifiutata: non accettata. "
      "Questi stati non indicano che il trasporto sia stato completato.\n\n"
      "Dopo l'invio, non modificare né inviare di nuovo la stessa richiesta. "
      "Se si verifica un errore, aggiorna e cercala prima per evitare duplicati. "
      "Le richieste registrate sono bloccate.",
      "Accesso e controlli\n"
      "Le funzioni finanziarie richiedono il livello di accesso 7. "
      "Consulta solo i documenti dell'entità con cui hai effettuato l'accesso. "
      "Il saldo progressivo è la somma cumulativa delle righe visualizzate, non l'importo di una singola "
      "riga.\n\n"
      "Se un documento non si apre, controlla disponibilità, autorizzazioni e connessione. "
      "Una pagina vuota non dimostra che non ci siano debiti insoluti.",
      "Uso sicuro\n"
      "L'IA ti aiuta a consultare le informazioni; una risposta non sostituisce la conferma della richiesta "
      "né la verifica dei documenti. Controlla importi e date prima di agire.\n\n"
      "Nell'app, la biometria dipende dal dispositivo e le notifiche dalle autorizzazioni. "
      "Sul sito web, usa le impostazioni disponibili. "
      "Per ricevere assistenza, indica l'opzione del menu, il numero della richiesta o del documento e il "
      "messaggio di errore; non inviare mai la tua password."}},
    {"NL",
     {"Voordat u begint\n"
      "Controleer de entiteit waarmee u bent aangemeld en de taal. "
      "De testmodus is een demonstratie en verstuurt geen echte aanvragen.\n\n"
      "Geregistreerde vrachten in de agenda staan los van concepten en aanvragen die op beoordeling wachten. "
      "Controleer de datumperiode en de filters voordat u concludeert dat er geen gegevens zijn.",
      "Voor het indienen\n"
      "Selecteer de juiste afspraak: herkomst, bestemming, lading en prijs. "
      "Hoeveelheid en aantal transporten zijn verschillende velden. Controleer datums en contactpersonen. "
      "De voorgestelde datum slaat weekenden over, maar geen feestdagen.\n\n"
      "Als u een concept opslaat, kunt u later verdergaan. "
      "Bij bevestiging wordt de aanvraag ter beoordeling verstuurd; daarmee wordt de vracht nog niet in de "
      "agenda ingepland.",
      "Status van aanvragen\n"
      "Concept: bewerkbaar. Aangevraagd: ingediend, wacht op beoordeling. "
      "Geregistreerd: geaccepteerd en gekoppeld aan de agenda. Afgewezen: niet geaccepteerd. "
      "Deze statussen betekenen niet dat het transport is voltooid.\n\n"
      "Bewerk dezelfde aanvraag na het indienen niet en dien deze niet opnieuw in. "
      "Treedt er een fout op, vernieuw dan eerst en zoek de aanvraag op om dubbele aanvragen te voorkomen. "
      "Geregistreerde aanvragen zijn vergrendeld.",
      "Toegang en controles\n"
      "Financiële opties vereisen toegangsniveau 7. "
      "Raadpleeg alleen documenten van de entiteit waarmee u bent aangemeld. "
      "Het lopende saldo is de cumulatieve som van de getoonde regels, niet het bedrag van één regel.\n\n"
      "Als een document niet opent, controleer dan de beschikbaarheid, de rechten en de verbinding. "
      "Een lege pagina bewijst niet dat er geen openstaande schuld is.",
      "Veilig gebruik\n"
      "AI helpt u informatie te raadplegen; een antwoord vervangt niet de bevestiging van een aanvraag of "
      "de controle van documenten. Controleer bedragen en datums voordat u actie onderneemt.\n\n"
      "In de app hangt biometrie af van het apparaat en hangen meldingen af van de machtigingen. "
      "Gebruik op de website de beschikbare instellingen. "
      "Vermeld voor ondersteuning de menuoptie, het aanvraag- of documentnummer en de foutmelding; "
      "stuur nooit uw wachtwoord."}},
    {"GA",
     {"Sula dtosaíonn tú\n"
      "Seiceáil an t-eintiteas lenar shínigh tú isteach agus an teanga. "
      "Taispeántas is ea an mód tástála agus ní sheolann sé fíor-iarratais.\n\n"
      "Tá lastais chláraithe san fhéilire ar leith ó dhréachtaí agus ó iarratais atá ag fanacht le "
      "hathbhreithniú. Seiceáil an raon dátaí agus na scagairí sula gcinneann tú nach bhfuil aon sonraí ann.",
      "Sula seolann tú\n"
      "Roghnaigh an comhaontú ceart: bunáit, ceann scríbe, lasta agus praghas. "
      "Réimsí éagsúla iad an chainníocht agus líon na n-iompar. "
      "Seiceáil na dátaí agus na teagmhálaithe. "
      "Fágann an dáta molta an deireadh seachtaine as an áireamh, ach ní fhágann sé laethanta saoire poiblí "
      "as.\n\n"
      "Má shábhálann tú dréacht, is féidir leat leanúint ar aghaidh níos déanaí. "
      "Seolann an deimhniú an t-iarratas lena athbhreithniú; ní chuireann sé féin an lastas in áirithe san "
      "fhéilire.",
      "Stádais iarratais\n"
      "Dréacht: is féidir é a chur in eagar. Iarrtha: seolta, ag fanacht le hathbhreithniú. "
      "Cláraithe: glactha agus nasctha leis an bhféilire. Diúltaithe: níor glacadh leis. "
      "Ní chiallaíonn na stádais seo go bhfuil an t-iompar críochnaithe.\n\n"
      "Tar éis duit é a sheoladh, ná cuir an t-iarratas céanna in eagar agus ná seol arís é. "
      "Má tharlaíonn earráid, athnuaigh agus cuardaigh é ar dtús chun dúbailt a sheachaint. "
      "Tá iarratais chláraithe faoi ghlas.",
      "Rochtain agus seiceálacha\n"
      "Teastaíonn leibhéal rochtana 7 le haghaidh na roghanna airgeadais. "
      "Ná féach ach ar dhoiciméid a bhaineann leis an eintiteas lenar shínigh tú isteach. "
      "Is é an t-iarmhéid reatha suim charnach na rónna a thaispeántar, ní méid ró aonair.\n\n"
      "Mura n-osclaíonn doiciméad, seiceáil an infhaighteacht, na ceadanna agus an nascacht. "
      "Ní chruthaíonn leathanach bán nach bhfuil aon fhiach gan íoc ann.",
      "Úsáid shábháilte\n"
      "Cabhraíonn an intleacht shaorga leat faisnéis a cheadú; ní thagann freagra in ionad dheimhniú an "
      "iarratais ná fhíorú na ndoiciméad. Seiceáil méideanna agus dátaí sula ndéanann tú aon rud.\n\n"
      "San aip, braitheann an bhithmhéadracht ar an ngléas agus na fógraí ar na ceadanna. "
      "Ar an suíomh gréasáin, úsáid na socruithe atá ar fáil. "
      "Chun tacaíocht a fháil, luaigh rogha an roghchláir, uimhir an iarratais nó an doiciméid agus an "
      "teachtaireacht earráide; ná seol do phasfhocal choíche."}},
    {"SV",
     {"Innan du börjar\n"
      "Kontrollera vilket företag du är inloggad för och vilket språk som är valt. "
      "Testläget är en demonstration och skickar inga riktiga beställningar.\n\n"
      "Registrerade frakter i kalendern hålls isär från utkast och beställningar som väntar på granskning. "
      "Kontrollera datumintervallet och filtren innan du drar slutsatsen att det saknas data.",
      "Innan du skickar\n"
      "Välj rätt avtal: avsändningsort, destination, gods och pris. "
      "Mängd och antal transporter är olika fält. Kontrollera datum och kontakter. "
      "Det föreslagna datumet hoppar över lördagar och söndagar, men inte helgdagar.\n\n"
      "När du sparar ett utkast kan du fortsätta senare. "
      "Bekräftelsen skickar beställningen för granskning; den bokar inte i sig frakten i kalendern.",
      "Beställningsstatus\n"
      "Utkast: kan redigeras. Beställd: skickad, väntar på granskning. "
      "Registrerad: godkänd och kopplad till kalendern. Avvisad: inte godkänd. "
      "Dessa statusar betyder inte att transporten är slutförd.\n\n"
      "Redigera inte och skicka inte om samma beställning efter att den har skickats. "
      "Om ett fel uppstår, uppdatera och sök efter beställningen först för att undvika dubbletter. "
      "Registrerade beställningar är låsta.",
      "Behörighet och kontroller\n"
      "Finansiella funktioner kräver behörighetsnivå 7. "
      "Se bara dokument som tillhör det företag du är inloggad för. "
      "Det löpande saldot är den ackumulerade summan av de visade raderna, inte beloppet på en enskild "
      "rad.\n\n"
      "Om ett dokument inte öppnas, kontrollera tillgänglighet, behörigheter och anslutning. "
      "En tom sida bevisar inte att det saknas obetalda skulder.",
      "Säker användning\n"
      "AI hjälper dig att söka information; ett svar ersätter inte bekräftelsen av en beställning eller "
      "kontrollen av dokument. Kontrollera belopp och datum innan du agerar.\n\n"
      "I appen beror biometrin på enheten och aviseringarna på behörigheterna. "
      "På webbplatsen använder du de tillgängliga inställningarna. "
      "Ange menyval, beställnings- eller dokumentnummer och felmeddelande när du kontaktar support; "
      "skicka aldrig ditt lösenord."}},
    {"DA",
     {"Før du starter\n"
      "Kontrollér, hvilket firma du er logget ind for, og hvilket sprog der er valgt. "
      "Testtilstand er en demonstration og sender ikke rigtige bestillinger.\n\n"
      "Registrerede fragter i kalenderen holdes adskilt fra kladder og bestillinger, der afventer "
      "gennemgang. Kontrollér datointervallet og filtrene, før du konkluderer, at der ingen data er.",
      "Før du sender\n"
      "Vælg den rigtige aftale: afsendelsessted, destination, gods og pris. "
      "Mængde og antal transporter er forskellige felter. Kontrollér datoer og kontakter. "
      "Den foreslåede dato springer weekender over, men ikke helligdage.\n\n"
      "Når du gemmer en kladde, kan du fortsætte senere. "
      "Bekræftelsen sender bestillingen til gennemgang; den booker ikke i sig selv fragten i kalenderen.",
      "Bestillingsstatusser\n"
      "Kladde: kan redigeres. Bestilt: sendt, afventer gennemgang. "
      "Registreret: accepteret og knyttet til kalenderen. Afvist: ikke accepteret. "
      "Disse statusser betyder ikke, at transporten er afsluttet.\n\n"
      "Når bestillingen er sendt, må du ikke redigere den eller sende den igen. "
      "Hvis der opstår en fejl, så opdater og søg efter den først for at undgå dubletter. "
      "Registrerede bestillinger er låst.",
      "Adgang og kontrol\n"
      "Finansielle funktioner kræver adgangsniveau 7. "
      "Se kun dokumenter, der tilhører det firma, du er logget ind for. "
      "Den løbende saldo er den akkumulerede sum af de viste rækker, ikke beløbet på en enkelt række.\n\n"
      "Hvis et dokument ikke kan åbnes, så kontrollér tilgængelighed, tilladelser og forbindelse. "
      "En tom side beviser ikke, at der ikke er udestående gæld.",
      "Sikker brug\n"
      "AI hjælper dig med at slå oplysninger op; et svar erstatter ikke bekræftelsen af en bestilling eller "
      "kontrollen af dokumenter. Kontrollér beløb og datoer, før du handler.\n\n"
      "I appen afhænger biometri af enheden og notifikationer af tilladelserne. "
      "På webstedet skal du bruge de tilgængelige indstillinger. "
      "Angiv menupunkt, bestillings- eller dokumentnummer og fejlmeddelelse, når du kontakter support; "
      "send aldrig din adgangskode."}},
    {"FI",
     {"Ennen kuin aloitat\n"
      "Tarkista kirjautumisessa käytetty yritys ja kieli. "
      "Testitila on esittelytila, eikä se lähetä oikeita tilauksia.\n\n"
      "Kalenteriin kirjatut rahdit ovat erillään luonnoksista ja tarkistusta odottavista tilauksista. "
      "Tarkista aikaväli ja suodattimet ennen kuin päättelet, ettei tietoja ole.",
      "Ennen lähettämistä\n"
      "Valitse oikea sopimus: lähtöpaikka, määränpää, lasti ja hinta. "
      "Määrä ja kuljetusten lukumäärä ovat eri kenttiä. Tarkista päivämäärät ja yhteyshenkilöt. "
      "Ehdotettu päivämäärä ohittaa viikonloput mutta ei juhlapyhiä.\n\n"
      "Kun tallennat luonnoksen, voit jatkaa myöhemmin. "
      "Vahvistus lähettää tilauksen tarkistettavaksi; se ei itsessään varaa rahtia kalenteriin.",
      "Tilausten tilat\n"
      "Luonnos: muokattavissa. Tilattu: lähetetty, odottaa tarkistusta. "
      "Kirjattu: hyväksytty ja liitetty kalenteriin. Hylätty: ei hyväksytty. "
      "Nämä tilat eivät tarkoita, että kuljetus olisi suoritettu.\n\n"
      "Älä muokkaa tai lähetä samaa tilausta uudelleen lähettämisen jälkeen. "
      "Jos tapahtuu virhe, päivitä näkymä ja etsi tilaus ensin, jotta vältät kaksoiskappaleet. "
      "Kirjatut tilaukset on lukittu.",
      "Käyttöoikeudet ja tarkistukset\n"
      "Taloustoiminnot edellyttävät käyttöoikeustasoa 7. "
      "Tarkastele vain kirjautumisessa käyttämäsi yrityksen asiakirjoja. "
      "Juokseva saldo on näytettyjen rivien kertyvä summa, ei yksittäisen rivin arvo.\n\n"
      "Jos asiakirja ei aukea, tarkista sen saatavuus, käyttöoikeudet ja yhteys. "
      "Tyhjä sivu ei todista, ettei avoimia velkoja ole.",
      "Turvallinen käyttö\n"
      "Tekoäly auttaa tietojen hakemisessa; vastaus ei korvaa tilauksen vahvistamista eikä asiakirjojen "
      "tarkistamista. Tarkista summat ja päivämäärät ennen kuin toimit.\n\n"
      "Sovelluksessa biometria riippuu laitteesta ja ilmoitukset käyttöoikeuksista. "
      "Käytä verkkosivustolla saatavilla olevia asetuksia. "
      "Kerro tukea pyytäessäsi valikon kohta, tilauksen tai asiakirjan numero ja virheilmoitus; "
      "älä koskaan lähetä salasanaasi."}},
    {"NB",
     {"Før du begynner\n"
      "Kontroller hvilket firma du er logget på for, og hvilket språk som er valgt. "
      "Testmodus er en demonstrasjon og sender ingen ekte bestillinger.\n\n"
      "Registrerte frakter i kalenderen holdes atskilt fra utkast og bestillinger som venter på "
      "gjennomgang. Kontroller datoperioden og filtrene før du konkluderer med at det ikke finnes data.",
      "Før du sender\n"
      "Velg riktig avtale: avsendersted, destinasjon, gods og pris. "
      "Mengde og antall transporter er ulike felt. Kontroller datoer og kontakter. "
      "Den foreslåtte datoen hopper over helger, men ikke helligdager.\n\n"
      "Når du lagrer et utkast, kan du fortsette senere. "
      "Bekreftelsen sender bestillingen til gjennomgang; den booker ikke i seg selv frakten i kalenderen.",
      "Bestillingsstatuser\n"
      "Utkast: kan redigeres. Bestilt: sendt, venter på gjennomgang. "
      "Registrert: godtatt og knyttet til kalenderen. Avvist: ikke godtatt. "
      "Disse statusene betyr ikke at transporten er fullført.\n\n"
      "Når bestillingen er sendt, må du ikke redigere den eller sende den på nytt. "
      "Hvis det oppstår en feil, oppdater og søk etter den først for å unngå duplikater. "
      "Registrerte bestillinger er låst.",
      "Tilgang og kontroller\n"
      "Finansielle funksjoner krever tilgangsnivå 7. "
      "Se bare dokumenter som tilhører firmaet du er logget på for. "
      "Den løpende saldoen er den akkumulerte summen av de viste radene, ikke beløpet på én enkelt rad.\n\n"
      "Hvis et dokument ikke åpnes, kontroller tilgjengelighet, tillatelser og tilkobling. "
      "En tom side beviser ikke at det ikke finnes utestående gjeld.",
      "Trygg bruk\n"
      "KI hjelper deg med å slå opp informasjon; et svar erstatter ikke bekreftelsen av en bestilling eller "
      "kontrollen av dokumenter. Kontroller beløp og datoer før du handler.\n\n"
      "I appen avhenger biometri av enheten og varsler av tillatelsene. "
      "På nettstedet bruker du de tilgjengelige innstillingene. "
      "Oppgi menyvalg, bestillings- eller dokumentnummer og feilmelding når du kontakter brukerstøtte; "
      "send aldri passordet ditt."}},
}};
static_assert(TextTable::complete(advice));

} // namespace

QString HelpTexts::title() const
{
    return TextTable::lookup(rows, lingua, titlePosition);
}

QString HelpTexts::next() const
{
    return TextTable::lookup(rows, lingua, nextPosition);
}

QString HelpTexts::previous() const
{
    return TextTable::lookup(rows, lingua, previousPosition);
}

QString HelpTexts::finish() const
{
    return TextTable::lookup(rows, lingua, finishPosition);
}

QString HelpTexts::body(int step) const
{
    const auto position = std::size_t(step);
    return TextTable::lookup(rows, lingua, firstStepPosition + position) + QStringLiteral("\n\n")
        + TextTable::lookup(advice, lingua, position);
}

QString HelpTexts::code() const
{
    return TextTable::listKey(lingua);
}
