// The network's share of a sign-in: the two calls the app makes from Enter to
// the dashboard (the sign-in, then the dashboard summary in the session it
// opened), sent with a bare QNetworkAccessManager and nothing of the app but
// the request bodies. One warm-up pair, then RUNS timed pairs; prints the
// median ms of a pair.
// Usage: sign_in_floor SERVICE_URL USER PASSWORD [RUNS]

#include "service/soap_client.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QByteArray exchange(QNetworkAccessManager& manager, const QUrl& url, const QByteArray& body)
{
    QNetworkRequest request(url);
    request.setRawHeader("SOAPAction", CustomerSoap::soapAction());
    request.setRawHeader("Content-Type", "text/xml; charset=utf-8");
    QNetworkReply* reply = manager.post(request, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    reply->deleteLater();
    return reply->readAll();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 4) {
        std::fprintf(stderr, "usage: sign_in_floor SERVICE_URL USER PASSWORD [RUNS]\n");
        return 2;
    }
    const QUrl url(arguments[1]);
    const int runs = arguments.size() > 4 ? arguments[4].toInt() : 10;

    StringMap login;
    login.set(QStringLiteral("Services"), QStringLiteral("VardenoApp"));
    login.set(QStringLiteral("Email"), arguments[2]);
    login.set(QStringLiteral("Password"), arguments[3]);
    login.set(QStringLiteral("CelularId"), QStringLiteral("Mobile"));
    StringMap summary;
    summary.set(QStringLiteral("Language"), QStringLiteral("PT"));
    const QRegularExpression sessionPattern(QStringLiteral("<Session>([^<]+)</Session>"));

    QNetworkAccessManager manager;
    std::vector<double> pairs;
    QElapsedTimer clock;
    for (int run = 0; run <= runs; ++run) {
        clock.start();
        const QByteArray signedIn = exchange(
            manager, url, CustomerSoap::envelope(QStringLiteral("Entity.User.Login"), login, CustomerSoap::nilGuid, run));
        const QString session = sessionPattern.match(QString::fromUtf8(signedIn)).captured(1);
        const QByteArray figures =
            exchange(manager, url, CustomerSoap::envelope(QStringLiteral("Trans.Client.Summary"), summary, session, run));
        const double elapsed = double(clock.nsecsElapsed()) / 1e6;
        if (session.isEmpty() || !figures.contains("<Resumo>")) {
            std::fprintf(stderr, "sign_in_floor: the platform did not sign in or answer the summary\n");
            return 1;
        }
        if (run > 0)
            pairs.push_back(elapsed);
    }
    std::sort(pairs.begin(), pairs.end());
    std::printf("%.2f\n", pairs[pairs.size() / 2]);
    return 0;
}
