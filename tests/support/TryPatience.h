#pragma once

#include <QTest>

#include "support/Patience.h"
#include "support/TryPatience.h"

// Qt Test's QTRY_ checks give up after five seconds, which a loaded machine outlasts for a state a
// working build reaches: every check that includes this waits as the suite's other waits do
// (tryPatienceMs). One that fails still fails with its own message, only later.
#undef QTRY_VERIFY
#undef QTRY_VERIFY2
#undef QTRY_COMPARE
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, ::tarnel::testing::tryPatienceMs)
#define QTRY_VERIFY2(expr, messageExpression) \
    QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, ::tarnel::testing::tryPatienceMs)
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, ::tarnel::testing::tryPatienceMs)
