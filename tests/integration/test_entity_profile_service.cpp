/*
 * Exercises the profile service against a scripted local server, checking both the request it
 * sends and what each reply turns into. A test builds a PlatformFixture, queues the reply before
 * the call, and runs the coroutine to its end with Test::waitFor. Outcomes that may fail go
 * through failureOf, which turns exceptions into short strings that fit a data table. The
 * service's time limit is static and so shared by the tests, which is why the test that shortens
 * it also puts it back.
 */
#include "core/build_settings.h"
#include "core/connection_error.h"
#include "core/format_error.h"
#include "core/timeout_error.h"
#include "platform_fixture.h"
#include "profile/entity_profile_failure.h"
#include "profile/entity_profile_service.h"
#include "wait_for.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <pugixml.hpp>

namespace {

// One value serves the session map, the reply of readReply and the checks on the request body.
const QString sessionId = QStringLiteral("A1B2C3D4-0000-4abc-8def-0123456789ab");

StringMap session() { return StringMap{{"Sessao", sessionId}, {"Lingua", "GB"}}; }

// Ampersands go first: in the other order the & of a fresh &lt; would be escaped again and "<a"
// would end as "&amp;lt;a". The argument is taken by value because replace() changes it in place.
QByteArray escaped(QByteArray text) { return text.replace("&", "&amp;").replace("<", "&lt;"); }

// The profile travels as escaped text inside Profile, so it has to be parsed a second time after
// the envelope. That lets a test pass broken markup here and still get a well-formed outer reply.
QByteArray readReply(const QByteArray& profile, const QByteArray& canEdit = "1")
{
    // Two Error elements are sent, the first with the session id and the second with 0, and load()
    // must take the pair as success.
    return soapReply("<Error>" + sessionId.toUtf8() + "</Error><Error>0</Error><Name>Granitos do Norte</Name><CanEdit>"
                     + canEdit + "</CanEdit><Profile>" + escaped(profile) + "</Profile>");
}

// The code of the EntityProfileFailure a task ends with, or what else happened.
template <typename T>
QString failureOf(QCoro::Task<T>&& task)
{
    // The task's result is dropped; only the way it ends counts. Exceptions of other types are not
    // caught here and reach the calling test.
    try {
        Test::waitFor(std::move(task));
    } catch (const EntityProfileFailure& failure) {
        return failure.code();
    } catch (const TimeoutError&) {
        return QStringLiteral("timeout");
    } catch (const ConnectionError&) {
        return QStringLiteral("connection");
    } catch (const FormatError&) {
        return QStringLiteral("format");
    }
    // The angle brackets keep this apart from the failure codes.
    return QStringLiteral("<success>");
}

} // namespace

class TestEntityProfileService : public QObject {
    Q_OBJECT

private slots:
    void loadSendsItsOwnEnvelopeAndReadsTheProfile()
    {
        PlatformFixture fixture;
        fixture.server->enqueueXml(readReply(
            "<EntityProfile><RequestOnly>1</RequestOnly><Pending>0</Pending><Addresses><Address><Id>17</Id>"
            "<Version>3</Version><Editable>1</Editable><Morada1>Rua da Pedreira</Morada1></Address></Addresses>"
            "<Contacts><Contact><Id>301</Id><Name>Ana Lopes</Name><Editable>1</Editable><Numbers><Number>"
            "<Type>Tel</Type><Kind>phone</Kind><Value>252 310 440</Value><Extension>21</Extension></Number>"
            "</Numbers></Contact></Contacts></EntityProfile>"));
        EntityProfileService service(session());
        // The ComId carries microseconds while the clock gives milliseconds, hence the factor of
        // 1000.
        const qint64 before = QDateTime::currentMSecsSinceEpoch() * 1000;
        const EntityProfile profile = Test::waitFor(service.load());
        const qint64 after = QDateTime::currentMSecsSinceEpoch() * 1000;

        QCOMPARE(profile.name, QStringLiteral("Granitos do Norte"));
        QVERIFY(profile.editable);
        // The lookup gives an optional, so a missing field would differ from an empty one.
        QCOMPARE(profile.addresses.at(0).fields.value("Morada1"), std::optional<QString>("Rua da Pedreira"));
        QCOMPARE(profile.contacts.at(0).numbers.at(0).extension, QStringLiteral("21"));

        QCOMPARE(fixture.server->requests().size(), 1);
        const auto& request = fixture.server->requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/service.asmx"));
        QCOMPARE(request.header("SOAPAction"), (BuildSettings::serviceNamespace() + "Mob").toUtf8());
        QCOMPARE(request.header("Content-Type"), QByteArray("text/xml; charset=utf-8"));
        // Pins the whole job element, so an extra child would fail the match. The captured digits
        // are the time stamp; xmlns="" takes the element out of any default namespace.
        static const QRegularExpression comId(QStringLiteral("<job><xml xmlns=\"\" ComId=\"profile-([0-9]+)\"><Action>Trans\\.Profile\\.Read</Action></xml></job>"));
        const auto match = comId.match(QString::fromUtf8(request.body));
        QVERIFY2(match.hasMatch(), request.body.constData());
        const qint64 micros = match.captured(1).toLongLong();
        // The later clock reading is cut to whole milliseconds: an id taken at 5,000,700 µs can be
        // followed by a reading of 5,000,000. The extra 1000 covers that; the earlier reading is
        // cut downwards and needs no slack.
        QVERIFY(micros >= before && micros <= after + 1000);
        QVERIFY(request.body.contains("<Session>" + sessionId.toUtf8() + "</Session>"));
    }

    void failuresOfTheExchange_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("expected");
        QTest::newRow("read, 500 with a fault") << 500 << soapReply("<soap:Fault><faultstring>x</faultstring></soap:Fault>") << false << "loadError";
        // The same body as the row above, but with status 200 the code is saveError even for a
        // read.
        QTest::newRow("read, fault with 200") << 200 << soapReply("<soap:Fault><faultstring>x</faultstring></soap:Fault>") << false << "saveError";
        QTest::newRow("read, no Error") << 200 << soapReply("<Name>x</Name>") << false << "loadError";
        // The envelope parses and only the inner profile is broken, which gives loadError. When
        // the body itself is not XML, as two rows below, a FormatError comes out instead.
        QTest::newRow("read, Profile not XML") << 200 << readReply("<Addresses>") << false << "loadError";
        QTest::newRow("read, no Profile") << 200 << soapReply("<Error>0</Error><Name>x</Name>") << false << "loadError";
        QTest::newRow("read, body not XML") << 200 << QByteArray("<html>") << false << "format";
        // Codes 4 and 7 have failure codes of their own, while 6 ends in the general saveError.
        QTest::newRow("save, code 4") << 200 << soapReply("<Error>4</Error>") << true << "invalid";
        QTest::newRow("save, code 6") << 200 << soapReply("<Error>6</Error>") << true << "saveError";
        QTest::newRow("save, code 7") << 200 << soapReply("<Error>7</Error>") << true << "pending";
        QTest::newRow("save, zero") << 200 << soapReply("<Error>0</Error>") << true << "<success>";
    }
    void failuresOfTheExchange()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, save);
        QFETCH(QString, expected);
        PlatformFixture fixture;
        // The content type stays XML in each row, even for the HTML body, so the status and the
        // body alone decide the outcome.
        fixture.server->enqueue({status, {{"Content-Type", "text/xml; charset=utf-8"}}, body, 0, {}, 0});
        EntityProfileService service(session());
        // An empty Profile element is enough, since the rows vary the reply and not what is saved.
        const QString outcome = save ? failureOf(service.save(ProfileElement(QStringLiteral("Profile"))))
                                     : failureOf(service.load());
        QCOMPARE(outcome, expected);
    }

    void saveCarriesTheTreeEscapedAndItArrivesIntact()
    {
        PlatformFixture fixture;
        fixture.server->enqueueXml(soapReply("<Error>0</Error>"));
        // Mixes characters that need escaping, a "]]>" that may not stand raw in XML text,
        // accented letters, and an emoji that takes two UTF-16 units but must arrive as one
        // character.
        const QString street = QStringLiteral("Rua & Filhos <Lda> — São João ]]> 🚚");
        ProfileElement address(QStringLiteral("Address"));
        address.append(profileElement(QStringLiteral("Id"), QStringLiteral("17")));
        address.append(profileElement(QStringLiteral("Morada1"), street));
        // A leaf with null text must still be written as an open and close tag, unlike the
        // childless Contacts element, which is written as a single empty tag.
        address.append(profileElement(QStringLiteral("Morada2"), QString()));
        ProfileElement addresses(QStringLiteral("Addresses"));
        addresses.append(address);
        ProfileElement profile(QStringLiteral("Profile"));
        profile.append(addresses);
        profile.append(ProfileElement(QStringLiteral("Contacts")));

        EntityProfileService service(session());
        QCOMPARE(failureOf(service.save(profile)), QStringLiteral("<success>"));

        const QByteArray body = fixture.server->requests().at(0).body;
        // The cast matters where char is signed: byte 0xC3 would read as -61 and pass the
        // comparison.
        for (char c : body)
            QVERIFY2(uchar(c) < 128, "the body is pure ASCII");
        QVERIFY(body.contains("<Morada2></Morada2>"));
        QVERIFY(body.contains("<Contacts/>"));
        QVERIFY(body.contains("<Action>Trans.Profile.Save</Action><Profile>"));

        pugi::xml_document document;
        QVERIFY(document.load_buffer(body.constData(), std::size_t(body.size())));
        // The local-name() test finds the xml element whatever prefix it has. Unlike in a reply,
        // the profile is real markup here, so one parse reaches the street.
        const pugi::xml_node arrived = document.select_node("//*[local-name()='xml']/Profile/Addresses/Address/Morada1").node();
        QCOMPARE(QString::fromUtf8(arrived.text().get()), street);
    }

    void timeLimitRaisesTimeout()
    {
        PlatformFixture fixture;
        EntityProfileService::timeLimit = std::chrono::milliseconds(200);
        // The reply is held back well past the 200 ms limit, so the limit has to end the call.
        fixture.server->enqueue({200, {}, soapReply("<Error>0</Error>"), 3000, {}, 0});
        EntityProfileService service(session());
        const QString outcome = failureOf(service.load());
        // Restored before the comparison, because a failing QCOMPARE returns at once and would
        // leave the short limit to later tests.
        EntityProfileService::timeLimit = std::chrono::seconds(30);
        QCOMPARE(outcome, QStringLiteral("timeout"));
    }

    void unreachableServerRaisesConnectionError()
    {
        PlatformFixture fixture;
        // The address is copied first, since the server that supplies it is destroyed on the next
        // line. Nothing then listens on that port.
        QUrl closed = fixture.server->url();
        fixture.server.reset();
        ApiEndpoint::current().set(closed);
        EntityProfileService service(session());
        QCOMPARE(failureOf(service.load()), QStringLiteral("connection"));
    }

    void disposeAbortsTheExchangeInFlight()
    {
        PlatformFixture fixture;
        fixture.server->enqueue({200, {}, soapReply("<Error>0</Error>"), 5000, {}, 0});
        auto service = std::make_shared<EntityProfileService>(session());
        // The timer fires only once waitFor runs the event loop, so dispose() comes after load()
        // has begun. The lambda's shared pointer keeps the service alive until then, and the abort
        // shows as a connection error rather than a timeout.
        QTimer::singleShot(0, [service] { service->dispose(); });
        QCOMPARE(failureOf(service->load()), QStringLiteral("connection"));
    }

    void factoryMakesThePlainService()
    {
        PlatformFixture fixture;
        // The root is named P here and EntityProfile in the first test: its name does not matter
        // to the reader.
        fixture.server->enqueueXml(readReply("<P><RequestOnly>1</RequestOnly></P>", "0"));
        const auto service = EntityProfileService::factory(session());
        QVERIFY(service);
        const EntityProfile profile = Test::waitFor(service->load());
        QVERIFY(!profile.editable);
        QVERIFY(fixture.server->requests().at(0).body.contains(sessionId.toUtf8()));
    }
};

QTEST_GUILESS_MAIN(TestEntityProfileService)
#include "test_entity_profile_service.moc"
