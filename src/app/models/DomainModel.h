#pragma once

#include "app/models/ModelContext.h"

namespace tarnel {

// A model the application model owns and registers once: configured with each new context,
// emptied when the application's work resets, and switched to demo data.
class DomainModel {
public:
    virtual ~DomainModel() = default;

    virtual void configure(const ModelContext& context) = 0;
    virtual void reset() = 0;
    // `context.demoCatalog` holds the catalog demo mode shows.
    virtual void useDemo(const ModelContext& context) = 0;

protected:
    DomainModel() = default;
    DomainModel(const DomainModel&) = default;
    DomainModel& operator=(const DomainModel&) = default;
};

}  // namespace tarnel
