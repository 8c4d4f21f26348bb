#include "app/models/cashreports/CashReportChoice.h"

#include "moc_CashReportChoice.cpp"
