#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <string>

class QUrl;

namespace tarnel {

// Links of the application's URL scheme that reach the running copy: from its own command line or
// handed over by a later start (the browser starts `tarnel <link>` for the sign-in callback).
class IncomingLinks final : public QObject {
    Q_OBJECT
public:
    // Gives a sign-in callback address to the waiting browser sign-in; true when one was waiting
    // and took it. Connected to the sign-in when it exists.
    using SignInReceiver = std::function<bool(const std::string& callback)>;

    explicit IncomingLinks(QObject* parent = nullptr);

    void setSignInReceiver(SignInReceiver receiver) { signInReceiver_ = std::move(receiver); }

    // Whether `url` is the sign-in callback: the scheme, host "planwright" and path "/callback".
    static bool isSignInCallback(const QUrl& url);

    // What a start's arguments ask for: every design hand-off in order, and the last search link
    // (earlier ones are dropped); `rest` keeps the other arguments as they came.
    struct Sorted {
        QStringList designs;
        QString search;
        QStringList rest;
    };
    static Sorted sort(const QStringList& arguments);

    // Takes the arguments of a start: each argument that is a link of the scheme is received; others
    // are ignored. Answers whether any argument was such a link.
    bool receive(const QStringList& arguments);

Q_SIGNALS:
    // A sign-in callback arrived and was taken by a waiting sign-in, or dropped because none waited.
    void signInCallbackTaken();
    void signInCallbackDropped();
    // A design hand-off of the Planwright, one signal per link in the order given; before the search.
    void designLinkReceived(const QString& url);
    // The last search link of a start's arguments: its raw text, to be read by the shell.
    void searchLinkReceived(const QString& url);

private:
    SignInReceiver signInReceiver_;
};

}  // namespace tarnel
