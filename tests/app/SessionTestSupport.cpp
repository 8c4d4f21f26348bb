#include "SessionTestSupport.h"

#include "support/PlanwrightClientFixture.h"
#include "core/planwright/PlanwrightAPI.h"
#include "core/planwright/PlanwrightTransports.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QUrl>
#include <QUrlQuery>

namespace tarnel::testing {

bool LoopbackBrowser::open(const std::string& url)
{
    ++opened;
    if (!answers) return true;
    const QUrlQuery query(QUrl(QString::fromStdString(url)));
    const std::string state = query.queryItemValue("state").toStdString();
    const QByteArray issuer = QUrl::toPercentEncoding(QString::fromStdString(PlanwrightAPI::origin(base_)));
    receiver_(std::string(PlanwrightAPI::callbackURI) + "?code=code-1&state=" + state + "&iss=" + issuer.toStdString());
    return true;
}

SessionFixture::SessionFixture() = default;

SessionFixture::~SessionFixture()
{
    session.reset();
    settle();
}

PlanwrightConnection SessionFixture::connection(const std::string& name) const
{
    PlanwrightConnection connection;
    connection.baseURL = server.baseURL();
    connection.refreshToken = "refresh-" + name;
    connection.accessToken = "access-" + name;
    connection.accessExpires = Clock::system().now().advanced(3600.0);
    connection.payments = connection.assistant = connection.designs = true;
    connection.salesOrders = connection.zoho = connection.leadloomCapture = true;
    return connection;
}

void SessionFixture::store(const PlanwrightConnection& connection)
{
    credentials.save(connection);
}

PlanwrightPaymentModel& SessionFixture::start(std::optional<std::string> preview)
{
    PlanwrightPaymentModel::Settings settings{credentials, {PlanwrightTransports::live(), nullptr}, server.baseURL(),
                                              &signInPage, std::move(preview)};
    session = std::make_unique<PlanwrightPaymentModel>(std::move(settings));
    return *session;
}

void SessionFixture::answerSignIn(const std::string& access, const std::string& refresh, const std::string& scope)
{
    server.on("POST", tokenPath, Answer::json(200, tokenBody(access, refresh, scope)));
    server.on("POST", revokePath, Answer::json(200, "{}"));
}

void SessionFixture::answerAccount(const std::string& email, const std::string& organizationID,
                                   const std::string& organizationName)
{
    server.on("GET", accountPath,
              Answer::json(200, R"({"email":")" + email + R"(","booksOrganizationId":")" + organizationID +
                                    R"(","booksOrganizationName":")" + organizationName + R"(","configured":true})"));
}

void SessionFixture::signIn()
{
    (void)session->signIn();
    QCoreApplication::processEvents();
    while (session->isSigningIn()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

std::vector<std::string> SessionFixture::revoked() const
{
    std::vector<std::string> tokens;
    for (const auto& request : server.requests()) {
        if (request.path != revokePath) continue;
        const QUrlQuery form(QString::fromStdString(request.body));
        tokens.push_back(form.queryItemValue("token").toStdString());
    }
    return tokens;
}

void SessionFixture::settle()
{
    for (int round = 0; round < 4; ++round) {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

}  // namespace tarnel::testing
