/*
 * Runs a payment session against a local test server, with a sign-in page that can answer by
 * itself and a sellers object that follows the session. Stored credentials and server answers are
 * set first, because starting a session reads the stored sign-in. The waiting helpers then run the
 * event loop until the session's flags change or the network pool goes quiet. Gates of held
 * answers stay with the fixture, so teardown can open them all and let the workers finish.
 */
#include "SessionTestSupport.h"

#include "app/models/Blocking.h"
#include "app/models/session/SellersAccess.h"
#include "core/planwright/PlanwrightAPI.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightTransports.h"
#include "core/zoho/ZohoClient.h"
#include "support/PlanwrightClientFixture.h"

#include <QCoreApplication>
#include <QTest>
#include <QThreadPool>
#include <QUrl>
#include <QUrlQuery>

namespace tarnel::testing {

// The state is taken from the authorization URL, so the callback matches the sign-in that asked
// for it. The issuer is percent-encoded because it is itself a URL: its colon and slashes become
// %3A and %2F inside the query.
std::string callbackFor(const std::string& authorizationURL, const std::string& base)
{
    const QUrlQuery query(QUrl(QString::fromStdString(authorizationURL)));
    const std::string state = query.queryItemValue("state").toStdString();
    const QByteArray issuer = QUrl::toPercentEncoding(QString::fromStdString(PlanwrightAPI::origin(base)));
    return std::string(PlanwrightAPI::callbackURI) + "?code=code-1&state=" + state + "&iss=" + issuer.toStdString();
}

bool LoopbackBrowser::open(const std::string& url, NotOpened)
{
    // Counted before either flag is looked at, so a refused opening counts too.
    ++opened;
    if (!opens) return false;
    // The receiver runs before open returns. With opens set and answers unset, the page counts as
    // opened but no callback comes.
    if (answers) receiver_(callbackFor(url, base_));
    return true;
}

SessionFixture::SessionFixture() = default;

SessionFixture::~SessionFixture()
{
    // The session goes first, while the members it was built with still exist. The gates must open
    // before settling, or workers waiting on held answers would keep the pool busy until the bound
    // runs out.
    session.reset();
    for (const auto& gate : holds_) gate->open();
    settle();
}

std::shared_ptr<Gate> SessionFixture::hold(Answer& answer)
{
    auto gate = std::make_shared<Gate>();
    answer.holdUntil = gate;
    holds_.push_back(gate);
    return gate;
}

// The name tells tokens apart in later checks: "stored" gives refresh-stored and access-stored.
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

void SessionFixture::store(const PlanwrightConnection& connection) { credentials.save(connection); }

PlanwrightPaymentModel& SessionFixture::start(std::optional<std::string> preview, PlanwrightSignIn* signInBrowser)
{
    restored(begin(credentials, std::move(preview), signInBrowser));
    return *session;
}

// Returns without waiting for the restore, so a test can look at the session while it is still
// under way; start adds that wait. A null signInBrowser falls back to the fixture's own page.
PlanwrightPaymentModel& SessionFixture::begin(const PlanwrightCredentialStore& stored,
                                              std::optional<std::string> preview, PlanwrightSignIn* signInBrowser)
{
    PlanwrightPaymentModel::Settings settings{stored,             {PlanwrightTransports::live(), nullptr},
                                              server.baseURL(),   signInBrowser ? signInBrowser : &signInPage,
                                              std::move(preview), LegacyPaymentLinks(storage.path() / "payment-links")};
    return make(std::move(settings));
}

PlanwrightPaymentModel& SessionFixture::make(PlanwrightPaymentModel::Settings settings)
{
    // The new session is built before the assignment destroys the previous one, so references from
    // an earlier start, begin or make end here.
    session = std::make_unique<PlanwrightPaymentModel>(std::move(settings), sellers);
    sellers.follow(sellersSession(*session));
    return *session;
}

void SessionFixture::signInRead(const PlanwrightPaymentModel& model)
{
    if (!QTest::qWaitFor([&] { return !model.isReadingStoredSignIn(); }, hangPatienceMs))
        QFAIL("the stored sign-in was never read");
}

void SessionFixture::restored(const PlanwrightPaymentModel& model)
{
    if (!QTest::qWaitFor([&] { return !model.isRestoring(); }, hangPatienceMs))
        QFAIL("the stored sign-in was never read");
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

// The loop has no deadline and sleeps between events, so the sign-in must be able to end: the page
// has to answer or refuse to open.
void SessionFixture::signIn()
{
    (void)session->signIn();
    QCoreApplication::processEvents();
    while (session->isSigningIn()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void SessionFixture::configure(const std::string& organizationID, const std::string& organizationName)
{
    Organization chosen;
    chosen.id = organizationID;
    chosen.name = organizationName;
    // Signed out, the application may still hold a Zoho client of an earlier sign-in.
    auto planwright = session->client();
    if (!planwright)
        planwright = std::make_shared<PlanwrightClient>(connection("earlier"), PlanwrightTransports::live(), nullptr,
                                                        [](const std::optional<PlanwrightConnection>&) {});
    session->configure(std::make_shared<ZohoClient>(session->zohoTransport(planwright)), chosen, ZohoRegion::us);
}

std::size_t SessionFixture::requestsTo(const std::string& path) const
{
    std::size_t count = 0;
    for (const auto& request : server.requests())
        if (request.path == path) ++count;
    return count;
}

// Tokens come back in the order of the server's request list. A body of token=refresh-stored
// yields refresh-stored, and a request without a token adds an empty string.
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

bool SessionFixture::settle(std::chrono::milliseconds bound) { return settleAround(0, bound); }

// Here held is the number of workers allowed to stay busy, such as those waiting on gates. The
// deadline is checked only while the pool is busy, so a quiet pool gives true even with a bound of
// zero.
bool SessionFixture::settleAround(int held, std::chrono::milliseconds bound)
{
    const QDeadlineTimer deadline(bound);
    QThreadPool& pool = blocking::networkThreadPool();
    // Each look waits a little for the workers rather than spinning, as a held answer keeps some
    // busy for the whole bound.
    const auto busy = [&pool, held] {
        // Waiting for the whole pool works only when nothing is held; otherwise the active threads
        // are counted, and with held at 1 a second active worker means busy.
        if (held == 0) return !pool.waitForDone(5);
        if (pool.activeThreadCount() <= held) return false;
        QTest::qSleep(5);
        return pool.activeThreadCount() > held;
    };
    // A finished worker may have posted an event whose handler starts more work, so one quiet
    // moment is not enough. Each round drains the pool and then delivers events, and the next
    // round waits for whatever those started.
    for (int round = 0; round < 4; ++round) {
        while (busy()) {
            if (deadline.hasExpired()) return false;
            QCoreApplication::processEvents();
        }
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    return true;
}

PlanwrightPaymentModel& editingSession(SessionFixture& fixture)
{
    fixture.store(fixture.connection("stored"));
    fixture.answerAccount("sam@example.com", "200", "South Shop");
    auto& session = fixture.start();
    fixture.configure("200", "South Shop");
    // A timeout only warns, since QFAIL contains a plain return and cannot be used in a function
    // that returns a reference.
    if (!QTest::qWaitFor([&session] { return session.isAccountCurrent(); }, hangPatienceMs))
        qWarning("The account was not read.");
    return session;
}

// Every answer is constant and watch drops its function, so code using this service sees a demo
// without server access that never reports a change.
CheckoutService demoCheckoutService()
{
    CheckoutService service;
    service.isDemo = [] { return true; };
    service.isPreview = [] { return false; };
    service.message = [] { return std::optional<std::string>(); };
    service.access = [] { return std::optional<ServerAccess>(); };
    service.signInKey = [] { return std::string("demo"); };
    service.accountChecks = [] { return std::int64_t{0}; };
    service.signedOut = [](const std::shared_ptr<PlanwrightClient>&, const std::string&) {};
    service.watch = [](QObject*, std::function<void()>) {};
    return service;
}

}  // namespace tarnel::testing
