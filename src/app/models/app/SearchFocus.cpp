/*
 * Makes every focus request distinct with a fresh UUID, stored before the signal goes out.
 */
#include "app/models/app/SearchFocus.h"

namespace tarnel {

void SearchFocus::renew(bool selectsText)
{
    request_ = QUuid::createUuid();
    selectsText_ = selectsText;
    Q_EMIT requested();
}

}  // namespace tarnel

#include "moc_SearchFocus.cpp"
