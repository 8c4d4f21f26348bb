#include "app/models/app/AppModel.h"
#include "app/models/pictures/PhotoLibrary.h"

namespace tarnel {

PhotoLibrary* AppModel::photos()
{
    if (isDemo_) return nullptr;
    if (!photos_ && settings_.photoLibrary) photos_ = settings_.photoLibrary(clock_, this);
    return photos_;
}

}  // namespace tarnel
