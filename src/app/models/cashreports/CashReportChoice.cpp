#include "app/models/cashreports/CashReportChoice.h"
