#pragma once

#include <QPointer>

#include <functional>

class QObject;

namespace tarnel {

class PlanwrightPaymentModel;

// Calls `changed` after each change of the session's connection, demo mode, account, settings
// message, access or sign-in, on a later turn of the GUI thread, for as long as `receiver` lives.
void watchSession(const QPointer<PlanwrightPaymentModel>& session, QObject* receiver, std::function<void()> changed);

}  // namespace tarnel
