#include "app/models/app/AppModel.h"
#include "app/models/pictures/PhotoLibrary.h"

namespace tarnel {

PhotoLibrary* AppModel::photos()
{
    if (isDemo_) return nullptr;
    // Made on first use outside demo mode, whose catalog has no storefront.
    if (!photos_ && settings_.photoLibrary) {
        photos_ = settings_.photoLibrary(clock_, this);
        if (photos_) models_.push_back(photos_);
    }
    return photos_;
}

}  // namespace tarnel
