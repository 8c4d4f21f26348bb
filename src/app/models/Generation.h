#pragma once

#include <QUuid>

#include <string>

namespace tarnel {

// Which state of a model a piece of work belongs to. A model takes a fresh generation whenever its
// state is replaced (a reset, another sign-in); an answer for an older generation is stale.
class Generation {
public:
    Generation() = default;

    // A value no generation taken before has.
    static Generation fresh()
    {
        Generation generation;
        generation.id_ = QUuid::createUuid();
        return generation;
    }

    bool operator==(const Generation& other) const { return id_ == other.id_; }
    // Its text (a UUID in capitals), for keys that must change with it.
    std::string text() const { return id_.toString(QUuid::WithoutBraces).toUpper().toStdString(); }

private:
    QUuid id_;
};

}  // namespace tarnel
