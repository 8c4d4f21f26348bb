#pragma once

#include "core/storage/JsonFileDefaultsStore.h"

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace tarnel::testing {

// A private home for one test: XDG folders in a temporary folder, and a defaults file in it.
class AppTestHome {
public:
    AppTestHome();

    QString path() const { return folder_.path(); }
    JsonFileDefaultsStore& defaults() { return *defaults_; }
    // The environment a `tarnel` process started by the test gets: the same private XDG folders.
    QProcessEnvironment environment() const;
    // Points this process's XDG variables at the private folders.
    void useInThisProcess() const;

private:
    QTemporaryDir folder_;
    std::unique_ptr<JsonFileDefaultsStore> defaults_;
};

// The `tarnel` executable the build made.
QString tarnelExecutable();

// Runs each Qt Test object in turn; the number of failed functions, summed.
using TestRunner = int (*)(int argc, char** argv);

}  // namespace tarnel::testing
